/*
 * Lets the user pick a date, shows the latest store closing up to it with its item counts, and
 * books that closing's stock changes on the server. A search fills the read-only fields and
 * remembers the closing's id; changing the date throws both away. The Ok button is enabled for a
 * found closing that is not yet booked, so the booking works on the closing on screen and not on
 * the typed date. The entry function checks the user's right and runs the window modally.
 */
#include "parts/elabe/sendcost.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/master/moves/movelist.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"
#include "shell/shareddatamod.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The listed closings are written in this format and chosenDate tries it first, so a picked entry
// comes back with its time to the second. Without the seconds a picked closing would be read as
// earlier than itself, and the search, which looks for dates up to the chosen one, would miss it.
const char *const scDateFormat = "yyyy.MM.dd HH:mm:ss";

// Returns the query unopened, so that a caller can set parameters before Open. NewPartsQuery wants
// a slot for a data source, but no grid is bound here, so the slot stays local.
std::unique_ptr<TZRpcClientDBQuery> scQuery(const QString &sql)
{
    std::unique_ptr<TDataSource> unused;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, unused);
    q->SetSql({sql});
    return q;
}

} // namespace

Tsend_cost_frm::Tsend_cost_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("send_cost_frm"));
    setWindowTitle(StText(1075063, "Költségek (LAB) zárása"));
    Tdata_mod *dm = Tdata_mod::Instance();
    dbc_date = new QComboBox(this);
    dbc_date->setObjectName(QStringLiteral("dbc_date"));
    dbc_date->setEditable(true);
    // A typed date stays as typed: no completion to a listed closing, no new entries.
    dbc_date->setInsertPolicy(QComboBox::NoInsert);
    dbc_date->setCompleter(nullptr);
    e_igazolt = StReadOnlyEdit(this, "e_igazolt", true);
    e_igazolatlan = StReadOnlyEdit(this, "e_igazolatlan", true);
    e_feladott = StReadOnlyEdit(this, "e_feladott", true);
    e_feladhato = StReadOnlyEdit(this, "e_feladhato", true);
    e_memo = StReadOnlyEdit(this, "e_memo");
    cb_store = new QCheckBox(StText(1075064, "&Raktári készletváltozások"), this);
    cb_store->setObjectName(QStringLiteral("cb_store"));
    cb_store->setChecked(true);
    cb_alv = new QCheckBox(StText(1075065, "Igazolt alvállakozói tétlek (ELÁBÉ) is"), this);
    cb_alv->setObjectName(QStringLiteral("cb_alv"));
    // Without a data module or with the parameter off the box is hidden, and b_okClick then sends
    // an empty flag, because it tests visibility as well as the check mark.
    cb_alv->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("alv_booking")));
    b_search = StButton(this, "b_search", 1008309, "Keresés");
    b_ok = StButton(this, "b_ok", 1000035, "Ok");
    b_ok->setEnabled(false);
    b_uncertified = StButton(this, "b_uncertified", 1075066, "Igazolatlan bevételek");
    b_details = StButton(this, "b_details", 1075067, "&Feladott készletváltozások (ELÁBÉ)");
    b_close = StButton(this, "b_close", 1000037, "&Bezárás");

    auto *grid = new QGridLayout;
    int r = 0;
    grid->addWidget(new QLabel(StText(1075068, "Zárás dátuma"), this), r, 0);
    grid->addWidget(dbc_date, r, 1);
    grid->addWidget(b_search, r++, 2);
    for (const auto &[id, text, edit] : std::initializer_list<std::tuple<int, const char *, QLineEdit *>>{
             {1075069, "Igazolt (db)", e_igazolt},
             {1075070, "Igazolatlen", e_igazolatlan},
             {1075071, "Fealadott", e_feladott},
             {1075072, "Feladható", e_feladhato},
             {1075073, "Megjegyzés", e_memo}}) {
        grid->addWidget(new QLabel(StText(id, text), this), r, 0);
        grid->addWidget(edit, r++, 1, 1, 2);
    }
    grid->addWidget(cb_store, r++, 0, 1, 3);
    grid->addWidget(cb_alv, r++, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_uncertified);
    buttons->addWidget(b_details);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The closing dates, newest first; the last booking's date, else now, to start from.
    m_loading = true;
    StGuarded(this, [this, dm] {
        std::unique_ptr<TZRpcClientDBQuery> dates =
            scQuery(QStringLiteral("select distinct close_date from store_close_head order by close_date desc"));
        dates->Open();
        for (int i = 0; i < dates->RecordCount(); ++i)
            dbc_date->addItem(
                dates->ValueAt(i, dates->FieldByName(QStringLiteral("close_date"))).toDateTime().toString(
                    QLatin1String(scDateFormat)));
        std::unique_ptr<TZRpcClientDBQuery> last =
            scQuery(QStringLiteral("select max(booking_date) bdate from booking_head"));
        last->Open();
        const TField *f = last->FieldByName(QStringLiteral("bdate"));
        // max() over an empty table still gives one row, holding null, so the field is tested and
        // not the row count. Without a server time the invalid date becomes an empty text, which
        // chosenDate takes as no date.
        const QDateTime start = !f->IsNull() ? f->AsDateTime() : dm ? dm->GetServerDateTime() : QDateTime();
        dbc_date->setEditText(start.toString(QLatin1String(scDateFormat)));
    })();
    m_loading = false;
    b_search->setDefault(true);

    connect(b_search, &QPushButton::clicked, this, StGuarded(this, [this] { b_searchClick(); }));
    connect(b_ok, &QPushButton::clicked, this, StGuarded(this, [this] { b_okClick(); }));
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the date box belongs to the box; the list of dates closing hands it back.
    dbc_date->installEventFilter(this);
    dbc_date->view()->window()->installEventFilter(this);
    connect(dbc_date, &QComboBox::editTextChanged, this, [this](const QString &text) {
        // The text last searched already has its results on screen, so a signal carrying the same
        // text must not clear them.
        if (text != m_searchedText)
            dateChanged();
    });
    connect(b_uncertified, &QPushButton::clicked, this, StGuarded(this, [this] {
                // Receipts not certified, stornoed or not, original and storno items alike.
                TStoreMovesPresets presets;
                presets.moveTypes = QStringLiteral("1,2,15");
                presets.certified = 2;
                presets.stornoed = 3;
                presets.originalStorno = 3;
                presets.fieldItems = {17, 16, 9, 18};
                ShowArticleStoreMovesFull(this, presets);
                // The counts come from the server at search time, so they are read again after the
                // receipts window. The one case left out is a finished search that found no
                // closing.
                if (m_closingId > 0 || b_search->isEnabled())
                    b_searchClick();
            }));
    connect(b_details, &QPushButton::clicked, this,
            [this] { TModuleOpeners::Call(this, QStringLiteral("Tcost_details_frm"), {}, QStringLiteral("parts")); });
}

// Watches two objects, the date box and the window of its drop-down list, and moves the default
// role of the search button accordingly. Losing the focus to the box's own popup does not count as
// leaving; the hiding of that popup is handled separately. The events themselves are passed on.
bool Tsend_cost_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Given back also when the box is left, so that a window opening in the box still
    // searches on Enter elsewhere.
    const bool left = watched == dbc_date && event->type() == QEvent::FocusOut &&
                      static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
    const bool listClosed = watched == dbc_date->view()->window() && event->type() == QEvent::Hide;
    if (watched == dbc_date && event->type() == QEvent::FocusIn)
        b_search->setDefault(false);
    else if ((left || listClosed) && b_search->isEnabled())
        b_search->setDefault(true);
    return TZForm::eventFilter(watched, event);
}

QDateTime Tsend_cost_frm::chosenDate() const
{
    const QString typed = dbc_date->currentText().trimmed();
    for (const char *format : {scDateFormat, "yyyy.MM.dd", "yyyy-MM-dd"}) {
        const QDateTime value = QDateTime::fromString(typed, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime() : qiro::ClockNow();
}

void Tsend_cost_frm::dateChanged()
{
    if (m_loading)
        return;
    // A zero id makes b_okClick return at once, so a closing found for the former date cannot be
    // booked after the date has changed.
    m_closingId = 0;
    for (QLineEdit *e : {e_igazolt, e_igazolatlan, e_feladott, e_feladhato, e_memo})
        e->clear();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_ok->setEnabled(false);
}

// Looks for the newest closing date not after the chosen one. With closings on 01.31 and 02.29 and
// 02.15 chosen, it shows the one of 01.31. If several closings share that date, the sort puts the
// highest store_close_id first and that row is taken.
void Tsend_cost_frm::b_searchClick()
{
    std::unique_ptr<TZRpcClientDBQuery> q = scQuery(QStringLiteral(
        "select h.store_close_id, h.close_date, h.booked, get_count_certified_v(h.close_date) igazolt, "
        "get_count_noncertified_v(h.close_date) igazolatlan, get_booked_items(h.close_date) feladott, "
        "get_may_booking_items(h.store_close_id, h.close_date) feladhato from store_close_head h where "
        "h.close_date = (select max(x.close_date) from store_close_head x where x.close_date <= :pdate) "
        "order by h.store_close_id desc"));
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pdate"), chosenDate());
    {
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(GetLangText(1004800, QStringLiteral("Zárási adatok lekérdezése...")));
        q->Open();
    }
    const bool found = q->RecordCount() > 0;
    // Gives an empty text for an empty result, so the same assignments fill the fields after a hit
    // and clear them after a miss.
    const auto text = [&q, found](const char *field) {
        return found ? q->FieldByName(QLatin1String(field))->AsString() : QString();
    };
    m_closingId = found ? q->FieldByName(QStringLiteral("store_close_id"))->AsInteger() : 0;
    e_igazolt->setText(text("igazolt"));
    e_igazolatlan->setText(text("igazolatlan"));
    e_feladott->setText(text("feladott"));
    e_feladhato->setText(text("feladhato"));
    const bool booked = text("booked").trimmed() == QLatin1String("x");
    e_memo->setText(booked ? StText(1003950, "A zárás készletváltozásai már fel vannak adva!") : QString());
    b_ok->setEnabled(found && !booked);
    // After a bookable hit Ok takes over the default role, so Enter leads from the search on to
    // the booking.
    b_ok->setDefault(found && !booked);
    b_search->setEnabled(false);
    b_search->setDefault(false);
    m_searchedText = dbc_date->currentText();
}

void Tsend_cost_frm::b_okClick()
{
    if (m_closingId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    std::unique_ptr<TZRpcClientDBStoredProc> proc = StNewProc(this, QStringLiteral("WRITE_STOREMOVE_BOOKING"));
    TZRpcClientDBStoredProc &sp = *proc;
    const auto put = [&sp](const char *name, TFieldType type, const QVariant &value, qiro::ParamType kind) {
        StPut(sp, name, type, value, kind);
    };
    put("chead", ftInteger, m_closingId, qiro::ParamType::Input);
    put("puser", ftInteger, dm ? dm->LoggedUserData().id : 0, qiro::ParamType::Input);
    // The procedure takes its switches as texts: y for on, empty for off.
    put("pstore", ftString, cb_store->isChecked() ? QStringLiteral("y") : QString(), qiro::ParamType::Input);
    put("palvcost", ftString, cb_alv->isVisible() && cb_alv->isChecked() ? QStringLiteral("y") : QString(),
        qiro::ParamType::Input);
    // The output parameter has to be declared before the call; the receipt number shown at the end
    // is read from it.
    put("vnumber", ftString, QVariant(), qiro::ParamType::Output);
    try {
        // The wait window goes with the call, refused or not, before any message shows.
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(GetLangText(1004801, QStringLiteral("Készletváltozások feladása...")));
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        // Code -20010 says that the closing is booked already, which can happen after the search
        // has shown it as open. The window then stays; other errors go on to the guarded click
        // handler.
        if (StShowRefusal(e, {{-20010, 1003950, "A zárás készletváltozásai már fel vannak adva!"}}))
            return;
        throw;
    }
    AppMessageDlg(StText(1003510, "A feladás megtörtént. Bizonylatszám:") + u'\r' +
                      sp.ParamByName(QStringLiteral("vnumber")).value.toString(),
                  mtInformation, mbOK);
    accept();
}

// True says that the window was shown, not that something was booked: the dialog's result is
// dropped.
bool ShowSendCost(QWidget *owner)
{
    if (!HasRight(QStringLiteral("send_elabe"), false))
        return false;
    Tsend_cost_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
    return true;
}
