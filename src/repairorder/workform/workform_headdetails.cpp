// The smaller head areas of the repair order: the vehicle's arrival and the completion it
// brings, the expected and maximum price, the project field, the memo tabs that show
// which memos hold text, and the main window's part search key.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "crm/customerevents.h"
#include "masterdata/contacts/memostrings.h"
#include "repairorder/neighbours.h"
#include "workshop/repairorderparts.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/recordlock.h"
#include "shell/texteditordialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTimeEdit>

#include <cmath>
#include <exception>

using namespace qiro::repairorder;

// Connects the head's controls once they all exist; BuildFordPage has to come first, since
// e_project_1 is used here. The event filters set here serve HeadDetailsEvent, which handles the
// keys, clicks and focus changes that have no signal of their own.
void Tworkform_frm::WatchHeadDetails()
{
    // clicked is used rather than toggled, so that de_car_arrivedExit can set the tick without
    // stamping the arrival with the present time.
    connect(chk_car_arrived, &QCheckBox::clicked, this, [this] { chk_car_arrivedClick(); });
    connect(de_car_arrived, &QLineEdit::editingFinished, this, [this] { de_car_arrivedExit(); });
    // textChanged also fires when the program sets the date. The status caption is renewed for
    // status 2 alone.
    connect(de_car_arrived, &QLineEdit::textChanged, this, [this] {
        if (m_state.status == 2)
            status_caption();
    });
    for (TZCustomNumEdit *price : {ne_estameted_price, ce_estameted_price2, ne_maxprice, ne_maxprice_2}) {
        // The filter notes the price when the field gets the focus, and ne_estameted_priceExit
        // compares with it on leaving.
        price->installEventFilter(this);
        connect(price, &QLineEdit::editingFinished, this, [this, price] { ne_estameted_priceExit(price); });
    }
    // The two editors of the estimate show one value, whichever is typed into or filled.
    for (auto [from, to] : {std::pair{ne_estameted_price, ce_estameted_price2},
                            std::pair{ce_estameted_price2, ne_estameted_price},
                            std::pair{ne_maxprice, ne_maxprice_2}, std::pair{ne_maxprice_2, ne_maxprice}})
        connect(from, &QLineEdit::textChanged, this, [to](const QString &text) {
            // The comparison ends the exchange. A new text in one editor is set in the other,
            // whose own signal then finds both equal; it also spares the typed editor a needless
            // setText() that would move its cursor.
            if (to->text() != text)
                to->setText(text);
        });
    // Goes one way, from the base field to the Ford page. Code that changes the project sets
    // e_project, and the copy follows.
    connect(e_project, &QLineEdit::textChanged, this, [this](const QString &text) { e_project_1->setText(text); });
    e_project->installEventFilter(this);
    e_project_1->installEventFilter(this);
    // textChanged also fires when a memo is loaded, so the tabs are marked without a separate call
    // after reading an order.
    for (TZMemo *memo : {mCustomerMemo, mServiceMemo, mCarMemo})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { MarkMemoTabs(); });
    // The tabs are painted by Pagectrl_memoDrawTab, because a tab bar has one font and cannot make
    // a single caption bold by itself.
    Pagectrl_memo->SetZOwnerDraw(true);
    Pagectrl_memo->SetOnDrawTab([this](QPainter &painter, int index, const QRect &rect, bool) {
        Pagectrl_memoDrawTab(painter, index, rect);
    });
    // Another payment type changes which commands and sheets the order offers.
    connect(dbc_wptype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        // Skipped while an order is being read, when the payment type is set by the program and
        // not by the user.
        if (!m_state.loading)
            button_enabled();
    });
    for (TZButton *memoButton : {btn_car_memo, btn_payer_memo, btn_owner_memo})
        connect(memoButton, &QPushButton::clicked, this, [this, memoButton] { btn_memoClick(memoButton); });
    for (TZEdit *field : {e_demage, e_carmemo})
        field->installEventFilter(this);
    // A click on the vehicle's make, equipment, model, design or type caption (and on the
    // head's make) is the base page's OK, where OK may be pressed.
    for (QWidget *field : {static_cast<QWidget *>(TBrand), static_cast<QWidget *>(TType),
                           static_cast<QWidget *>(TModel), static_cast<QWidget *>(TDesign),
                           static_cast<QWidget *>(dbc_fcj_model), static_cast<QWidget *>(e_show_brand)})
        if (QLabel *label = LabelOf(field)) {
            // The property marks the label for HeadDetailsEvent, which can then recognise a click
            // without a list of labels. A field with no label is passed over.
            label->setProperty("runsOk", true);
            label->installEventFilter(this);
        }
    // The responsible worker is the head's like the reception's other fields.
    connect(dbc_responsible_worker, &TZDBLookupControl::OnKeyValueChanged, this, [this] { base_change(); });
}

// Returns true when an event has been dealt with and should go no further, false to let the
// control have it. The memo keys are tried first.
bool Tworkform_frm::HeadDetailsEvent(QObject *watched, QEvent *event)
{
    if (MemoKeyEvent(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && watched->property("runsOk").toBool() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Where OK cannot be pressed the click does nothing, but it still counts as handled.
        if (b_ok1->isEnabled() && b_ok1->isVisibleTo(this))
            b_ok1Click();
        return true;
    }
    // Remembers the price the user found on entering the field. The cast holds because watched has
    // just been compared with the four price editors. The event is not consumed, as the editor
    // needs it to take the focus.
    if (event->type() == QEvent::FocusIn && !m_state.loading &&
        (watched == ne_estameted_price || watched == ce_estameted_price2 || watched == ne_maxprice ||
         watched == ne_maxprice_2))
        m_state.priceAtEntry = static_cast<TZCustomNumEdit *>(watched)->Value();
    // Delete in the project field lets the order's project go.
    if (event->type() == QEvent::KeyPress && (watched == e_project || watched == e_project_1) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && !e_project->SoftDisabled()) {
        // The identifier and the shown name go together, otherwise the save could keep a project
        // the user no longer sees. Clearing e_project empties e_project_1 through its textChanged
        // connection. The base field's disabled state decides for both editors.
        m_state.projectGuid.clear();
        e_project->clear();
        base_change();
        return true;
    }
    return false;
}

void Tworkform_frm::chk_car_arrivedClick()
{
    // Taking the tick away changes nothing here; the date and time stay as they are.
    if (m_state.loading || !chk_car_arrived->isChecked())
        return;
    // The vehicle arrived now; a completion planned before that moves to the arrival plus
    // the order's usual repair time.
    const QDateTime now = WfDm()->GetServerDateTime();
    // Date and time have separate editors, so one server time is split between them. Reading it
    // once keeps the two halves from straddling midnight.
    de_car_arrived->SetDate(qiro::ToDateTime(now.date()));
    dtp_car_arrived->setTime(now.time());
    const QDateTime planned = WfDateTime(de_closedate, dtp_closedate);
    // A plan without a valid date is also replaced. One at or after the arrival is the user's and
    // is kept.
    if (!planned.isValid() || planned < now) {
        // autoRepairTime is in days, so 0.5 becomes 43200 seconds: an arrival at 14:00 gives 02:00
        // on the next day, and the date has to be set with the time. Rounding keeps a fraction
        // such as 1/24 from falling a second short of 3600.
        const QDateTime done = now.addSecs(qint64(std::llround(m_state.autoRepairTime * 86400.0)));
        de_closedate->SetDate(qiro::ToDateTime(done.date()));
        dtp_closedate->setTime(done.time());
    }
}

// The tick follows the date: a date typed in sets it, an emptied field clears it. The loading flag
// quiets handlers meanwhile and is then put back to its former value.
void Tworkform_frm::de_car_arrivedExit()
{
    const bool was = m_state.loading;
    m_state.loading = true;
    chk_car_arrived->setChecked(WfHasDate(de_car_arrived));
    m_state.loading = was;
}

// Serves the four price editors. Each pair holds one value, so the check may read either editor of
// the maximum against ne_estameted_price and reach the same answer.
void Tworkform_frm::ne_estameted_priceExit(TZCustomNumEdit *field)
{
    if (m_state.loading)
        return;
    // The refused maximum is typed again where the user is: beside the jobs' sums while they
    // are shown, else on the base page.
    const bool jobsSums = PageControl1->currentWidget() == ts_jobs && pg_job_footer->currentWidget() == jobssumtab;
    // A refusal ends the method before the change is marked, so a maximum below the estimate does
    // not count as an accepted edit.
    if (WfRefuseBelow(jobsSums ? ne_maxprice_2 : ne_maxprice, ne_estameted_price->Value(),
                      WfText(1012143, "A maximális ár nem lehet kisebb a várható költségnél!")))
        return;
    // Passing through the field without altering the number leaves the order unmarked, because the
    // value is compared with the one noted on entry.
    if (field->Value() != m_state.priceAtEntry)
        m_state.unsavedDateChange = true;
}

void Tworkform_frm::MarkMemoTabs()
{
    // A memo with text has its tab highlighted: the caption red and bold.
    const TZMemo *memos[] = {mCustomerMemo, mServiceMemo, mCarMemo};
    // The memos are listed in the order of the tabs, since the loop index serves for both. Moving
    // a tab means moving its memo in the list.
    QTabBar *tabs = Pagectrl_memo->tabBar();
    for (int i = 0; i < 3; ++i) {
        // Spaces and blank lines alone count as no text.
        const bool filled = !memos[i]->toPlainText().trimmed().isEmpty();
        // The flag is kept with the tab, where Pagectrl_memoDrawTab reads it while painting
        // without looking at the memos again.
        tabs->setTabData(i, filled);
        // An emptied memo gets the normal text colour back, otherwise its tab would stay red.
        tabs->setTabTextColor(i, filled ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::WindowText));
    }
    tabs->update();
}

void Tworkform_frm::Pagectrl_memoDrawTab(QPainter &painter, int index, const QRect &rect)
{
    const bool highlighted = Pagectrl_memo->tabBar()->tabData(index).toBool();
    QFont font = Pagectrl_memo->tabBar()->font();
    // Works on a copy of the tab bar's font, so bold set for one tab does not carry over to the
    // next.
    font.setBold(highlighted);
    painter.setFont(font);
    painter.setPen(highlighted ? QColor(255, 0, 0) : Pagectrl_memo->palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(font);
    // drawText() with a point places the baseline there, not the top of the letters. Adding the
    // ascent leaves a margin of 2 pixels above: with an ascent of 11 the baseline is 13 below the
    // tab's top.
    painter.drawText(rect.left() + 4, rect.top() + 2 + metrics.ascent(), Pagectrl_memo->tabText(index));
}

void Tworkform_frm::btn_memoClick(TZButton *button)
{
    // The vehicle's technical memo, the payer's or the owner's memo, edited in the large
    // editor; editable like the vehicle panel.
    QString text = button == btn_car_memo     ? e_carmemo->text()
                   : button == btn_payer_memo ? m_state.payerMemo
                                              : m_state.ownerMemo;
    // The editor works on a memo of its own, so the form's text is untouched until the user
    // confirms and the save succeeds.
    TZMemo memo;
    memo.setPlainText(text);
    const bool editable = m_state.modify && !m_commandStates.baseDataSoftDisabled;
    memo.SetSoftDisabled(!editable);
    const bool confirmed = ShowTextEditor(&memo, editable, button->text()) == 1;
    const QString edited = memo.toPlainText();
    // An unchanged text is not sent, which spares the server call and the record lock.
    if (confirmed && editable && edited != text) {
        bool written = false;
        try {
            // The server is written before the form, so the form does not show a memo that was
            // refused.
            written = write_memo(button, edited);
        } catch (const std::exception &e) {
            // The server's refusal is shown; the memo stays as it was.
            if (!Tdata_mod::ShowRecordLockRefusal(QString::fromUtf8(e.what())))
                WfWarn(QString::fromUtf8(e.what()));
        }
        if (!written) {
            // The button is marked by the old text, which is still the valid one.
            SetAlertFont(button, !text.trimmed().isEmpty());
            return;
        }
        text = edited;
        if (button == btn_car_memo) {
            e_carmemo->setText(edited);
        } else {
            // One customer can be both payer and owner, and then both memos and both buttons take
            // the new text. The test against 0 keeps two empty ids from passing as the same
            // customer.
            const bool same = m_state.payerId != 0 && m_state.payerId == m_state.ownerId;
            if (button == btn_payer_memo || same) {
                m_state.payerMemo = edited;
                SetAlertFont(btn_payer_memo, !edited.trimmed().isEmpty());
            }
            if (button == btn_owner_memo || same) {
                m_state.ownerMemo = edited;
                SetAlertFont(btn_owner_memo, !edited.trimmed().isEmpty());
            }
        }
    }
    // Also reached when the editor was cancelled or nothing changed; text then still holds the old
    // memo.
    SetAlertFont(button, !text.trimmed().isEmpty());
}

// Returns false when another user holds the record, and true when the memo was written or there is
// no record to write to. Server errors leave as exceptions, which btn_memoClick catches.
bool Tworkform_frm::write_memo(TZButton *button, const QString &text)
{
    // The repair order locks itself, not its vehicle or partners: the record is held
    // for the save, and one another user holds is not written.
    const QString info = WfText(1000124, "Jármű adatok") + QStringLiteral(" - ") + e_wkf_number->text();
    TZRpcClientDBStoredProc *sp = WfDm()->stpCommon();
    // The procedure object is shared, so parameters of an earlier call are removed before new ones
    // are added.
    sp->Params().clear();
    const auto param = [sp](const char *name, TFieldType type, const QVariant &value, qiro::ParamType kind) {
        sp->ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, kind, value};
    };
    if (button == btn_car_memo && m_state.carId != 0) {
        // The lock is a local object and lives until the return, that is, past ExecProc(). Moving
        // the call out of this block would leave the write outside the lock.
        const TSaveLock lock(QStringLiteral("CAR"), TSaveLock::CarLockKey(m_state.carId), info);
        if (lock.Refused())
            return false;
        sp->SetStoredProcName(QStringLiteral("PKG_CAR.UPDATE_CAR"));
        param("pCAR_ID", ftInteger, m_state.carId, qiro::ParamType::Input);
        param("pCAR_MEMO", ftString, text, qiro::ParamType::Input);
        param("pCOMMIT", ftString, QStringLiteral("y"), qiro::ParamType::Input);
        param("pNEW_ID", ftInteger, QVariant(), qiro::ParamType::Output);
        sp->ExecProc();
        const int newId = sp->ParamByName(QStringLiteral("pNEW_ID")).value.toInt();
        // The update can answer with another vehicle id. The order then goes on with it, so that a
        // later write does not address the former record.
        if (newId > 0)
            m_state.carId = newId;
        return true;
    }
    // A vehicle memo without a vehicle id also arrives here and gives 0, as neither customer
    // button matches. With nothing to write, the text is accepted on the form alone.
    const int customer = button == btn_payer_memo ? m_state.payerId : button == btn_owner_memo ? m_state.ownerId : 0;
    if (customer <= 0)
        return true;
    const TSaveLock lock(QStringLiteral("CUSTOMER"), QString::number(customer), info);
    if (lock.Refused())
        return false;
    sp->SetStoredProcName(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"));
    param("pCUS_ID", ftInteger, customer, qiro::ParamType::Input);
    param("pMEMO", ftString, text, qiro::ParamType::Input);
    param("pCOMMIT", ftString, QStringLiteral("y"), qiro::ParamType::Input);
    sp->ExecProc();
    return true;
}

// Builds the buttons of the memo tabs and customer panel and connects them. The tables hold
// addresses of the member pointers, so the loops can create the buttons and store them in the
// members.
void Tworkform_frm::BuildMemoButtons()
{
    // Each memo tab: a template to add, the large editor; the complaint's reclamation text.
    const struct
    {
        QWidget *page;
        TZMemo *memo;
        TZButton **add, **more;
        const char *addName, *moreName;
    } tabs[] = {{ts_cus_memo, mCustomerMemo, &btnCustomerMemoAdd, &btnCustomerMemoMore, "btnCustomerMemoAdd",
                 "btnCustomerMemoMore"},
                {ts_service_memo, mServiceMemo, &btnServiceMemoAdd, &btnServiceMemoMore, "btnServiceMemoAdd",
                 "btnServiceMemoMore"},
                {ts_car_memo, mCarMemo, &btnCarMemoAdd, &btnCarMemoMore, "btnCarMemoAdd", "btnCarMemoMore"}};
    for (const auto &t : tabs) {
        auto *row = new QHBoxLayout;
        *t.add = WfMake<TZButton>(t.page, t.addName);
        (*t.add)->setText(WfText(2212179, "Sablon"));
        *t.more = WfMake<TZButton>(t.page, t.moreName);
        (*t.more)->setText(QStringLiteral("..."));
        for (TZButton *b : {*t.add, *t.more}) {
            b->setAutoDefault(false);
            row->addWidget(b);
        }
        // The reclamation button belongs to the customer memo alone and is made in the same row as
        // that tab's other two.
        if (t.page == ts_cus_memo) {
            btnReklamationStr = WfMake<TZButton>(t.page, "btnReklamationStr");
            btnReklamationStr->setText(WfText(2212180, "Rekl."));
            btnReklamationStr->setAutoDefault(false);
            row->addWidget(btnReklamationStr);
        }
        row->addStretch();
        qobject_cast<QBoxLayout *>(t.page->layout())->addLayout(row);
        // The lambdas outlive the local table, so they capture the memo pointer by value and not
        // the table entry.
        TZMemo *memo = t.memo;
        connect(*t.add, &QPushButton::clicked, this, [this, memo] { MemoTemplateClick(memo); });
        connect(*t.more, &QPushButton::clicked, this, [memo] { EditMemoInTextEditor(memo); });
        memo->installEventFilter(this);
    }
    m_user_notes->installEventFilter(this);
    connect(btnReklamationStr, &QPushButton::clicked, this, [this] { btnReklamationStrClick(); });
    // Without a reclamation text set there is nothing for the button to insert, so it is hidden.
    if (Tdata_mod *dm = WfDm())
        btnReklamationStr->setVisible(!dm->GetSysParamStr(QStringLiteral("wkf_reclamation_memo")).isEmpty());
    // The customers' event histories.
    QWidget *customers = findChild<QWidget *>(QStringLiteral("gb_customers"));
    auto *grid = qobject_cast<QGridLayout *>(customers->layout());
    const struct
    {
        TZButton **button;
        const char *name;
        int column;
        int TWorkformState::*customer;
    } events[] = {{&ZSpeedButton1, "ZSpeedButton1", 2, &TWorkformState::payerId},
                  {&ZSpeedButton2, "ZSpeedButton2", 5, &TWorkformState::ownerId},
                  {&ZSpeedButton3, "ZSpeedButton3", 8, &TWorkformState::orderCustomerId}};
    for (const auto &e : events) {
        *e.button = WfMake<TZButton>(customers, e.name);
        (*e.button)->setText(QStringLiteral("!"));
        (*e.button)->setAutoDefault(false);
        grid->addWidget(*e.button, 1, e.column);
        // Keeps which id to read, not the id itself. The value is fetched at the click, so the
        // button follows the customer the order has then; 0 means none and opens nothing.
        const auto customer = e.customer;
        connect(*e.button, &QPushButton::clicked, this, [this, customer] {
            if (m_state.*customer != 0)
                ShowCustomerEvents(m_state.*customer);
        });
    }
    connect(btn_tires, &QPushButton::clicked, this, [this] {
        TRepairOrderNeighbours::ShowTyreStorageForVehicle(this, eb_lic_plate_num->text().trimmed(),
                                                          eb_vin->text().trimmed());
    });
    connect(btn_close_without_v, &QPushButton::clicked, this, [this] { btn_close_without_vClick(); });
    // The service advisors' notes on the order, where the site keeps them.
    bServiceAdvisorMemo = WfMake<TZButton>(ts_cus_memo, "bServiceAdvisorMemo");
    bServiceAdvisorMemo->setText(WfText(2212181, "Megjegyzések"));
    bServiceAdvisorMemo->setAutoDefault(false);
    bServiceAdvisorMemo->hide();
    ts_cus_memo->layout()->addWidget(bServiceAdvisorMemo);
    connect(bServiceAdvisorMemo, &QPushButton::clicked, this, [this] {
        // The notes hang on the order's id, which an order not yet saved does not have.
        if (m_state.workOrderId > 0)
            ShowServiceAdvisorMemo(m_state.workOrderId, this);
    });
}

// Relies on the buddy link, so a caption finds its field even after both have been moved to
// another parent. Gives null when no label names the field.
QLabel *Tworkform_frm::LabelOf(const QWidget *field) const
{
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

QString Tworkform_frm::MemoCaption(const QWidget *field) const
{
    // A memo tab's caption, else the label standing for the field.
    for (int i = 0; i < Pagectrl_memo->count(); ++i)
        if (Pagectrl_memo->widget(i)->isAncestorOf(field))
            return Pagectrl_memo->tabText(i);
    const QLabel *label = LabelOf(field);
    // The & marks the shortcut letter on the label and would show as a stray sign in a window
    // title.
    return label ? label->text().remove(u'&').trimmed() : QString();
}

bool Tworkform_frm::MemoKeyEvent(QObject *watched, QEvent *event)
{
    // Alt+Down opens a memo, or the damages and the vehicle memo fields, in the large
    // editor under the field's caption.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Down || !(key->modifiers() & Qt::AltModifier))
        return false;
    if (auto *memo = qobject_cast<TZMemo *>(watched)) {
        // Here the editor gets the form's own memo, so no text has to be copied back. A memo that
        // may not be changed is still opened, for reading.
        ShowTextEditor(memo, memo->isEnabled() && !memo->isReadOnly() && !memo->SoftDisabled(),
                       MemoCaption(memo));
        return true;
    }
    auto *edit = qobject_cast<TZEdit *>(watched);
    // The other watched editors, such as the prices, fall out here and keep their usual handling
    // of the key.
    if (!edit || (edit != e_demage && edit != e_carmemo))
        return false;
    // The one-line field is edited as a memo of its length; its text stays one line.
    TZMemo memo;
    memo.SetWantReturns(false);
    memo.setProperty("MaxLength", edit->maxLength());
    memo.setPlainText(edit->text());
    const bool editable = edit->isEnabled() && !edit->isReadOnly() && !edit->SoftDisabled();
    if (ShowTextEditor(&memo, editable, MemoCaption(edit)) == 1 && editable) {
        // A pasted line break becomes a space, so "a" and "b" on two lines come back as "a b". The
        // length stays the same and still fits the field's limit.
        const QString text = memo.toPlainText().replace(u'\n', u' ');
        if (text != edit->text()) {
            edit->setText(text);
            base_change();
        }
    }
    return true;
}

void Tworkform_frm::base_change()
{
    // Values set while an order is being read are not the user's changes, so handlers can call
    // this without testing the flag themselves.
    if (!m_state.loading)
        m_state.baseDataChanged = true;
}

void Tworkform_frm::MemoTemplateClick(TZMemo *memo)
{
    QString text;
    ChooseMemoTemplate(6, 0, false, false, false, text);
    // An empty text means no template was chosen; the memo and the changed mark stay as they are.
    if (text.isEmpty())
        return;
    // The template follows the existing text directly, with no separator put between them.
    // Trimming takes blanks from both ends of the whole.
    memo->setPlainText((memo->toPlainText() + text).trimmed());
    base_change();
}

void Tworkform_frm::btnReklamationStrClick()
{
    // The button does not follow the memo's state by itself, so a locked memo is checked here
    // before text is added.
    if (!mCustomerMemo->isEnabled() || mCustomerMemo->SoftDisabled())
        return;
    const QString reclamation = WfDm()->GetSysParamStr(QStringLiteral("wkf_reclamation_memo"));
    mCustomerMemo->setPlainText((mCustomerMemo->toPlainText() + reclamation).trimmed());
    base_change();
}

void Tworkform_frm::btn_close_without_vClick()
{
    // Closing without a voucher is the editors' step.
    if (!WfDm()->CheckRight(QStringLiteral("workform_edit")))
        return;
    setstatus(14);
    // The jobs still to divide are read again on the job that was current.
    const int job = WfField(q_jobstodivide, "JOB_ID").toInt();
    refresh_jobstodivide();
    if (job > 0 && WfHasRows(q_jobstodivide))
        q_jobstodivide->Locate(QStringLiteral("JOB_ID"), job, 0);
    // The status is looked at again instead of being taken for granted, so the jobs page opens
    // only when the order really stands at 13 or 14.
    if (m_state.status == 13 || m_state.status == 14)
        ShowPage(ts_jobs);
}

// Has to follow BuildFordPage, which creates e_project_1 and moves e_project together with its
// label. Afterwards the editor's parent is the small box made here, where wfpMove would not find
// that label.
void Tworkform_frm::BuildProjectChooser()
{
    // "..." beside each project field chooses the order's project.
    const auto attach = [this](TZEdit *edit, const char *name) {
        auto *button = new TZButton(QStringLiteral("..."), edit->parentWidget());
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        button->setMaximumWidth(28);
        auto *box = new QWidget(edit->parentWidget());
        // The box takes over the editor's place in the layout. replaceWidget() hands back the old
        // layout item, which is then the caller's to delete; the editor itself is not deleted with
        // it.
        if (QLayout *layout = edit->parentWidget()->layout())
            delete layout->replaceWidget(edit, box);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit, 1);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { b_prjselClick(); });
        return button;
    };
    b_prjsel = attach(e_project, "b_prjsel");
    b_prjsel_1 = attach(e_project_1, "b_prjsel_1");
    // Typing is blocked because a name without its identifier would name no project. setText()
    // still works and carries the name to the Ford page.
    e_project->setReadOnly(true);
}

void Tworkform_frm::b_prjselClick()
{
    if (e_project->SoftDisabled() || !m_state.modify)
        return;
    // The present project goes in and the chosen one comes back in the same variable. Local copies
    // are used, so a cancelled choice leaves the order's project alone.
    QString guid = m_state.projectGuid, name;
    if (!TNeighbourServices::SelectProject(this, 0, guid, name))
        return;
    m_state.projectGuid = guid;
    e_project->setText(name);
    e_project_1->setText(name);
    m_state.baseDataChanged = true;
}

void Tworkform_frm::keyPressEvent(QKeyEvent *event)
{
    // The shortcut is asked of the main menu's entry, so this window follows whatever key that
    // entry has. Other keys go to the base form.
    if (!IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        TZForm::keyPressEvent(event);
        return;
    }
    // The current part row of the jobs page, of the payer sheet shown or of the invoice
    // shown; none gives an empty search.
    const TDataSet *rows = nullptr;
    QWidget *page = PageControl1->currentWidget();
    if (page == ts_jobs) {
        rows = q_jobitem;
    } else if (page == ts_toinvoice) {
        for (int kind : {1, 10, 4, 3, 6, 7})
            if (pg_jobs_to_inv->currentWidget() == m_payerSheets[kind].page)
                rows = m_payerSheets[kind].items;
    } else if (page == ts_invoices) {
        rows = q_invitem;
    }
    QString number;
    // Rows of another type may hold an article number that is not a part's, so just type 1 passes
    // one on.
    if (rows && WfField(rows, "WITYPE_ID").toInt() == 1)
        number = WfField(rows, "ART_NUMBER").toString().trimmed();
    if (Tdata_mod *dm = WfDm())
        dm->ShowPartInfoSearch(number);
    // The key is marked as used, so it does not travel on to a parent widget.
    event->accept();
}

void Tworkform_frm::padvisor_memoResize()
{
    // Keeps the advisor memo panel from being squeezed below 30 pixels. A larger minimum is left
    // alone, and the panel may not exist yet when the first resize comes.
    if (padvisor_memo && padvisor_memo->minimumHeight() < 30)
        padvisor_memo->setMinimumHeight(30);
}
