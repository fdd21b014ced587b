/*
 * The page lists one partner's satisfaction surveys in a grid, and a dialog creates, changes or
 * shows a single survey. Loading stores the card's context, fetches the rows through the customer
 * module and then sets the buttons, whose enabled state also guards the keyboard and double-click
 * paths. Editing copies the focused row into a plain record for the dialog, which checks the
 * input, sends it to the server as a named-value document and hands back the written id. The list
 * is then fetched again and positioned on that id. Deleting goes another way: it flips a flag on
 * the row by direct SQL under a record lock, so the same button also restores.
 */
#include "partners/customercsipage.h"

#include "admin/worker.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// Refills the list so that its first entry is blank and carries the id 0, which b_okClick treats
// as nothing chosen. A null source, or a data set without an id or name field, leaves just that
// blank entry.
void csiFill(QComboBox *box, TDataSource *source)
{
    box->clear();
    box->addItem(QString(), 0);
    TDataSet *ds = source ? source->DataSet() : nullptr;
    const TField *id = ds ? ds->FindField(QStringLiteral("id")) : nullptr;
    const TField *name = ds ? ds->FindField(QStringLiteral("name")) : nullptr;
    // Rows are read by position through ValueAt, so filling the list does not move the data set's
    // cursor.
    for (int r = 0; id && name && r < ds->RecordCount(); ++r)
        box->addItem(ds->ValueAt(r, name).toString(), ds->ValueAt(r, id).toInt());
}

} // namespace

Tcus_csi_insupd_frm::Tcus_csi_insupd_frm(TdmCustomer *module, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_csi_insupd_frm"));
    setWindowTitle(GetLangText(4300626, QStringLiteral("Ügyfél elégedettség (CSI)")));
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    dbcmb_branch = combo("dbcmb_branch");
    dbcmb_category = combo("dbcmb_category");
    dbcmb_channel = combo("dbcmb_channel");
    // Without a module the three lists stay empty; currentData() then converts to 0 and b_okClick
    // refuses the survey.
    if (module) {
        csiFill(dbcmb_category, module->GetCsiCategorySource(this));
        csiFill(dbcmb_branch, module->GetCsiBranchSource(this));
        csiFill(dbcmb_channel, module->GetGdprChannelSource(this));
    }
    cmbe_user = new TZComboEdit(this);
    cmbe_user->setObjectName(QStringLiteral("cmbe_user"));
    // The custom value holds the chosen worker's id; 0 means the text is not tied to a worker.
    cmbe_user->SetCustomValue(0);
    de_date = new TZDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    rb_satisfied_yes = new TZRadioButton(this);
    rb_satisfied_yes->setText(GetLangText(0, QStringLiteral("Igen")));
    rb_satisfied_yes->setObjectName(QStringLiteral("rb_satisfied_yes"));
    rb_satisfied_no = new TZRadioButton(this);
    rb_satisfied_no->setText(GetLangText(0, QStringLiteral("Nem")));
    rb_satisfied_no->setObjectName(QStringLiteral("rb_satisfied_no"));
    e_rate = new TZEdit(this);
    e_rate->setObjectName(QStringLiteral("e_rate"));
    e_rate->setMaxLength(1);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    b_ok = CardPageButton(this, "b_ok", 1000035, "&Rendben");
    b_ok->setDefault(true);
    b_cancel = CardPageButton(this, "b_cancel", 1000036, "Mégsem");
    auto *g = new QGridLayout;
    int row = 0;
    // The label takes its object name from the field's, so a field must be named before it is
    // added. Each call uses up one grid row, which makes the order of the calls the order on
    // screen.
    const auto add = [&](const char *caption, QWidget *field) {
        auto *label = new QLabel(GetLangText(0, QString::fromUtf8(caption)), this);
        label->setObjectName(QStringLiteral("l_") + field->objectName());
        label->setBuddy(field);
        g->addWidget(label, row, 0);
        g->addWidget(field, row++, 1);
    };
    add("Ágazat", dbcmb_branch);
    add("Jármű kategória", dbcmb_category);
    add("Megkeresési csatorna", dbcmb_channel);
    add("Ügyintéző", cmbe_user);
    add("Dátum", de_date);
    // The two radio buttons share one named container so that add() can place them in a single
    // grid cell under one label.
    auto *satisfied = new QWidget(this);
    satisfied->setObjectName(QStringLiteral("p_satisfied"));
    auto *radios = new QHBoxLayout(satisfied);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->addWidget(rb_satisfied_yes);
    radios->addWidget(rb_satisfied_no);
    radios->addStretch(1);
    add("Elégedettség", satisfied);
    add("Osztályzat", e_rate);
    add("Megjegyzés", m_memo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    resize(460, 420);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmbe_user, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbe_userButtonClick(); });
    // Typing breaks the tie between text and worker, so an old id can't be saved under a new name.
    // textEdited is not emitted by setText, so the assignments in Prepare and cmbe_userButtonClick
    // keep their id.
    connect(cmbe_user, &QLineEdit::textEdited, this, [this] { cmbe_user->SetCustomValue(0); });
    cmbe_user->installEventFilter(this);
}

Tcus_csi_insupd_frm::~Tcus_csi_insupd_frm() = default;

// Loads the record into the fields and keeps a copy, because id, guid and customerId have no field
// of their own and b_okClick takes them from that copy. It must run before the dialog is shown.
void Tcus_csi_insupd_frm::Prepare(const TCustomerCsi &csi, int mode)
{
    m_csi = csi;
    m_mode = mode;
    // findData gives -1 for an id that is not in the list, and qMax turns that into 0, the blank
    // entry. A survey whose branch 7 is no longer listed thus opens with no branch, and one must
    // be picked before saving.
    const auto select = [](QComboBox *box, int id) { box->setCurrentIndex(qMax(0, box->findData(id))); };
    select(dbcmb_branch, csi.branchId);
    select(dbcmb_category, csi.categoryId);
    select(dbcmb_channel, csi.channelId);
    cmbe_user->setText(csi.userName);
    cmbe_user->SetCustomValue(csi.userId);
    de_date->SetDate(csi.date.isValid() ? qiro::ToDateTime(csi.date) : NoDate);
    // Any value other than Y or N checks neither button here, so a new survey starts without an
    // answer and b_okClick insists on one.
    rb_satisfied_yes->setChecked(csi.satisfied == QLatin1String("Y"));
    rb_satisfied_no->setChecked(csi.satisfied == QLatin1String("N"));
    e_rate->setText(QString::number(csi.rate));
    m_memo->setPlainText(csi.memo);
    // View mode disables every child widget except the labels and the two buttons, which are
    // needed to close the dialog. A field added later is covered without further work as long as
    // it is created before this runs.
    if (mode == 2)
        for (QWidget *w : findChildren<QWidget *>())
            if (w != b_ok && w != b_cancel && !qobject_cast<QLabel *>(w))
                w->setEnabled(false);
}

// Offers the typed text to the worker chooser. Name and id are replaced together, and a result of
// 0 or less leaves both as they were, so an unmatched text is still refused on Ok.
void Tcus_csi_insupd_frm::cmbe_userButtonClick()
{
    QString name;
    const int id = ChooseWorker(0, cmbe_user->text(), false, false, &name, nullptr, nullptr, false, false, 0, QString());
    if (id > 0) {
        cmbe_user->setText(name);
        cmbe_user->SetCustomValue(id);
    }
}

// Typing a name sets the id to 0, so tabbing out of the field afterwards opens the chooser with
// that text. An empty field, an already chosen worker, view mode and a hidden dialog do not
// trigger it. The event is still passed on, so the field handles its own loss of focus.
bool Tcus_csi_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the employee with text but no worker opens the chooser.
    if (watched == cmbe_user && event->type() == QEvent::FocusOut && LeftWithinWindow(event) && isVisible() &&
        m_mode != 2 &&
        !cmbe_user->text().trimmed().isEmpty() && cmbe_user->CustomValue().toInt() <= 0)
        cmbe_userButtonClick();
    return TZForm::eventFilter(watched, event);
}

// Names the missing or wrong field in a message and then puts the focus on it. The result is
// always false; b_okClick ignores it and returns by itself.
bool Tcus_csi_insupd_frm::refuse(const QString &label, QWidget *focus)
{
    AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s kötelező!")), {label}), mtWarning, mbOK);
    focus->setFocus();
    return false;
}

// Checks the fields in turn and stops at the first one refused, so the user sees one message at a
// time. In view mode the button just closes the dialog as a rejection, and nothing is written.
void Tcus_csi_insupd_frm::b_okClick()
{
    if (m_mode == 2) {
        reject();
        return;
    }
    const struct
    {
        QComboBox *box;
        const char *label;
    } lists[] = {{dbcmb_branch, "Ágazat"}, {dbcmb_category, "Jármű kategória"}, {dbcmb_channel, "Megkeresési csatorna"}};
    // Both the blank entry and an empty list yield 0 here, so one test covers them.
    for (const auto &l : lists)
        if (l.box->currentData().toInt() <= 0) {
            refuse(GetLangText(0, QString::fromUtf8(l.label)), l.box);
            return;
        }
    // Both parts are needed: the text may name nobody, and the id alone would not show that the
    // field is empty.
    if (cmbe_user->text().trimmed().isEmpty() || cmbe_user->CustomValue().toInt() <= 0) {
        refuse(GetLangText(0, QStringLiteral("Ügyintéző")), cmbe_user);
        return;
    }
    const QDate date = CardPageDate(de_date);
    if (!date.isValid()) {
        refuse(GetLangText(0, QStringLiteral("Dátum")), de_date);
        return;
    }
    if (!rb_satisfied_yes->isChecked() && !rb_satisfied_no->isChecked()) {
        refuse(GetLangText(0, QStringLiteral("Elégedettség")), rb_satisfied_yes);
        return;
    }
    // toInt is not called for an empty field, so numeric stays false there and the check must test
    // for text separately. Empty passes as 0, "x" fails as not numeric, "7" fails as above 5, and
    // "0" passes and is later left out like an empty grade.
    bool numeric = false;
    const int rate = e_rate->text().trimmed().isEmpty() ? 0 : e_rate->text().trimmed().toInt(&numeric);
    if ((!numeric && !e_rate->text().trimmed().isEmpty()) || rate < 0 || rate > 5) {
        refuse(GetLangText(0, QStringLiteral("Osztályzat")), e_rate);
        return;
    }
    qiro::NamedValueDocument doc;
    // The id and guid are sent only when the record has them, so a new survey goes out without an
    // id and a modified one carries the id it was opened with.
    if (m_csi.id != 0)
        doc.put(QStringLiteral("id"), m_csi.id);
    if (!m_csi.guid.isEmpty())
        doc.put(QStringLiteral("guid"), m_csi.guid);
    doc.put(QStringLiteral("customer_id"), m_csi.customerId);
    doc.put(QStringLiteral("user_id"), cmbe_user->CustomValue().toInt());
    doc.put(QStringLiteral("customer_gdpr_channel_id"), dbcmb_channel->currentData().toInt());
    doc.put(QStringLiteral("customer_csi_category_id"), dbcmb_category->currentData().toInt());
    doc.put(QStringLiteral("customer_csi_branch_id"), dbcmb_branch->currentData().toInt());
    doc.put(QStringLiteral("customer_csi_date"), date.toString(Qt::ISODate));
    doc.put(QStringLiteral("customer_csi_satisfied"),
            rb_satisfied_yes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // A grade of 0 means none.
    if (rate != 0)
        doc.put(QStringLiteral("customer_csi_rate"), rate);
    doc.put(QStringLiteral("memo"), m_memo->toPlainText());
    // A failed call returns 0, which leaves the dialog open with everything the user entered,
    // ready for another try.
    WrittenId = SetCustomerCsiData(QVariant::fromValue(doc));
    if (WrittenId > 0)
        accept();
}

// Runs the dialog modally. outId is set only when true is returned, and it is then positive
// because b_okClick accepts on nothing less. View mode returns false however the dialog is closed,
// so the caller does not reload.
bool EditCustomerCsi(const TCustomerCsi &csi, int mode, int &outId, TdmCustomer *module, QWidget *owner)
{
    Tcus_csi_insupd_frm f(module, owner);
    f.Prepare(csi, mode);
    if (f.exec() != QDialog::Accepted || mode == 2)
        return false;
    outId = f.WrittenId;
    return true;
}

// Sends the document and returns the written row's id. An Exception is shown to the user here and
// turned into 0, so callers test for a positive id instead of catching; a reply that is not a
// number gives 0 as well.
int SetCustomerCsiData(const QVariant &document)
{
    const QString method = QStringLiteral("PartyInterface.set_customer_csi_data");
    try {
        return CardPageSession()->Call(method, {document}).toInt();
    } catch (const Exception &error) {
        ShowProgramError(FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                                 {method, QString::fromLatin1(error.ClassName()), error.Message()}));
    }
    return 0;
}

// --- The card page -----------------------------------------------------------------------

TCusCsiPage::TCusCsiPage(QWidget *parent) : TCusCardPage(parent)
{
    setObjectName(QStringLiteral("ts_customer_csi_data"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    tv_customer_csi_data = new TZcxGridDBTableView(this);
    tv_customer_csi_data->setObjectName(QStringLiteral("tv_customer_csi_data"));
    tv_customer_csi_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, caption] :
         {std::pair{"customer_csi_date", "Dátum"}, std::pair{"customer_csi_satisfied", "Elégedettség"},
          std::pair{"customer_csi_rate", "Osztályzat"}, std::pair{"customer_csi_branch_name", "Ágazat"},
          std::pair{"customer_csi_category_name", "Jármű kategória"},
          std::pair{"customer_gdpr_channel_name", "Csatorna"}, std::pair{"user_name", "Ügyintéző"},
          std::pair{"memo", "Megjegyzés"}, std::pair{"deleted_flag", "Törölt"}}) {
        TZcxGridDBColumn *c = tv_customer_csi_data->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(GetLangText(0, QString::fromUtf8(caption)));
    }
    // Columns are addressed by their place in the list above: 0 is the date, sorted newest first,
    // and 8 is the deleted flag, which is hidden. Inserting or moving a column there means
    // adjusting these indexes.
    tv_customer_csi_data->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Descending);
    tv_customer_csi_data->GetColumn(8)->SetVisible(false);
    tv_customer_csi_data->SetDataSource(m_source.get());
    tv_customer_csi_data->installEventFilter(this);
    btn_customer_csi_data_ins = CardPageButton(this, "btn_customer_csi_data_ins", 1000032, "Új");
    btn_customer_csi_data_mod = CardPageButton(this, "btn_customer_csi_data_mod", 1000033, "Módosít");
    btn_customer_csi_data_del = CardPageButton(this, "btn_customer_csi_data_del", 1000034, "Töröl");
    btn_customer_csi_data_view = CardPageButton(this, "btn_customer_csi_data_view", 0, "Megtekint");
    btn_customer_csi_data_log = CardPageButton(this, "btn_customer_csi_data_log", 1000352, "Eseménynapló");
    chk_customer_csi_data_deleted = new TZCheckBox(GetLangText(0, QStringLiteral("&Törölttek is")), this);
    chk_customer_csi_data_deleted->setObjectName(QStringLiteral("chk_customer_csi_data_deleted"));
    auto *buttons = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btn_customer_csi_data_ins, btn_customer_csi_data_mod,
                                                        btn_customer_csi_data_del, btn_customer_csi_data_view,
                                                        btn_customer_csi_data_log, chk_customer_csi_data_deleted})
        buttons->addWidget(w, 0, Qt::AlignLeft);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_customer_csi_data, 1);
    layout->addLayout(buttons);
    connect(btn_customer_csi_data_ins, &QPushButton::clicked, this, [this] { EditSurvey(0); });
    connect(btn_customer_csi_data_mod, &QPushButton::clicked, this, [this] { EditSurvey(1); });
    connect(btn_customer_csi_data_view, &QPushButton::clicked, this, [this] { EditSurvey(2); });
    connect(btn_customer_csi_data_del, &QPushButton::clicked, this, [this] { btn_customer_csi_data_delClick(); });
    connect(btn_customer_csi_data_log, &QPushButton::clicked, this, [this] { btn_customer_csi_data_logClick(); });
    // The reload must be forced, since the partner is unchanged and the rows already loaded would
    // otherwise be kept.
    connect(chk_customer_csi_data_deleted, &QCheckBox::toggled, this, [this] { ReloadCustomerCsiData(true); });
    connect(tv_customer_csi_data, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { SetButtons(); });
    connect(tv_customer_csi_data, &QAbstractItemView::doubleClicked, this, [this] { EditSurvey(2); });
    // No rows are loaded yet, so this starts the buttons that need a survey as disabled.
    SetButtons();
}

TCusCsiPage::~TCusCsiPage() = default;

// The context is stored first because the reload takes the partner's id from it and SetButtons its
// editing rights.
void TCusCsiPage::Load(const TCardPageContext &context, bool force)
{
    m_context = context;
    ReloadCustomerCsiData(force);
}

// Reads a field of the focused survey. The grid can order rows differently from the data set, so
// the focused index is first translated into a data set position. With no open data, no focused
// row or an unknown field the result is an invalid QVariant, which callers read as 0 or an empty
// string.
QVariant TCusCsiPage::rowValue(const char *field) const
{
    if (!m_rows->Active() || tv_customer_csi_data->RowCount() == 0 || tv_customer_csi_data->FocusedRowIndex() < 0)
        return QVariant();
    const int at = tv_customer_csi_data->RowPosition(tv_customer_csi_data->FocusedRowIndex());
    const TField *f = m_rows->FindField(QString::fromLatin1(field));
    return f && at >= 0 ? m_rows->ValueAt(at, f) : QVariant();
}

// Keeps the loaded rows when they belong to the same partner and no reload is forced. Otherwise it
// fetches them again and returns to positionOn if given, or else to the survey that was focused.
// After saving a survey with id 57 the cursor goes to 57, while toggling the deleted filter tries
// to stay on the current one.
void TCusCsiPage::ReloadCustomerCsiData(bool force, int positionOn)
{
    if (!force && m_rows->Active() && m_loadedFor == m_context.cusId) {
        SetButtons();
        return;
    }
    // This must come before Close, because rowValue finds nothing once the data set is closed.
    const int wanted = positionOn > 0 ? positionOn : rowValue("id").toInt();
    m_rows->Close();
    m_loadedFor = m_context.cusId;
    qiro::NamedValueDocument filter;
    filter.put(QStringLiteral("customer_id"), m_context.cusId);
    filter.put(QStringLiteral("deleted_flag"),
               chk_customer_csi_data_deleted->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    QVariant reply;
    TdmCustomer *module = Module;
    // With no partner id, no module or a failed request the data set stays closed. The early
    // return above requires it to be active, so the next Load tries again even for the same
    // partner.
    if (m_context.cusId != 0 && module && module->GetCustomerCsiData(QVariant::fromValue(filter), reply, false))
        m_rows->LoadJsonResult(reply);
    // The grid follows the data set's cursor.
    if (m_rows->Active() && wanted > 0)
        m_rows->Locate(QStringLiteral("id"), wanted, TLocateOptions());
    SetButtons();
}

// New surveys need an editable card, a partner id other than 0 and a card that is not in linked
// mode. Changing and deleting need an editable card and a focused row, while viewing and the log
// need just the row.
void TCusCsiPage::SetButtons()
{
    const bool row = rowValue("id").toInt() > 0;
    btn_customer_csi_data_ins->setEnabled(m_context.editable && !m_context.linkedMode && m_context.cusId != 0);
    btn_customer_csi_data_mod->setEnabled(m_context.editable && row);
    btn_customer_csi_data_del->setEnabled(m_context.editable && row);
    btn_customer_csi_data_view->setEnabled(row);
    btn_customer_csi_data_log->setEnabled(row);
}

// Serves new (0), modify (1) and view (2).
void TCusCsiPage::EditSurvey(int mode)
{
    TZButton *button = mode == 0 ? btn_customer_csi_data_ins
                       : mode == 1 ? btn_customer_csi_data_mod
                                   : btn_customer_csi_data_view;
    // Keys and double-clicks call this directly without passing through the button, so the
    // button's state is checked here as the permission.
    if (!button->isEnabled())
        return;
    TCustomerCsi csi;
    csi.customerId = m_context.cusId;
    csi.customerName = m_context.fullName;
    if (mode == 0) {
        // A new survey starts with today's date and a worker; the remaining fields keep the
        // record's defaults.
        csi.date = qiro::ClockToday();
        // The logged-in user's own worker asks.
        const QVariantMap me = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select cus_link_id, cus_link_name from cus_link where cus_link_id = (select "
                           "min(cus_link_id) from cus_link where usr_id = get_aktusr_id)"));
        // If the user is tied to several workers, the query picks the lowest id. A missing value
        // gives 0 and an empty name, and the dialog then requires a worker to be chosen.
        csi.userId = me.value(QStringLiteral("CUS_LINK_ID")).toInt();
        csi.userName = me.value(QStringLiteral("CUS_LINK_NAME")).toString();
    } else {
        csi.id = rowValue("id").toInt();
        csi.guid = rowValue("guid").toString();
        csi.userId = rowValue("user_id").toInt();
        csi.userName = rowValue("user_name").toString();
        csi.channelId = rowValue("customer_gdpr_channel_id").toInt();
        csi.categoryId = rowValue("customer_csi_category_id").toInt();
        csi.branchId = rowValue("customer_csi_branch_id").toInt();
        // Just the date part is parsed: "2024-05-17T00:00:00" is cut to "2024-05-17". Text that
        // can't be parsed gives an invalid date, which Prepare shows as no date.
        csi.date = QDate::fromString(rowValue("customer_csi_date").toString().left(10), Qt::ISODate);
        csi.satisfied = rowValue("customer_csi_satisfied").toString();
        csi.rate = rowValue("customer_csi_rate").toInt();
        csi.memo = rowValue("memo").toString();
    }
    int written = 0;
    if (EditCustomerCsi(csi, mode, written, Module, this))
        ReloadCustomerCsiData(true, written);
    tv_customer_csi_data->setFocus();
}

// Marks the focused survey as deleted, or takes the mark back if it already has one; the row
// itself stays in the table. The question asked follows the current state.
void TCusCsiPage::btn_customer_csi_data_delClick()
{
    if (!btn_customer_csi_data_del->isEnabled())
        return;
    const bool deleted = rowValue("deleted_flag").toString() == QLatin1String("Y");
    const QString question =
        deleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    // The id is read once, so the lock, the update, the unlock and the final positioning all
    // concern the same row even if the focus moves meanwhile.
    const int id = rowValue("id").toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    // If the lock is not obtained, the method ends before anything is changed.
    if (!dm || !dm->LockRecord(QStringLiteral("customer_csi_data"), id,
                               CardCaption + QStringLiteral(" - ") + m_context.fullName + QStringLiteral(" - ") +
                                   GetLangText(4300626, QStringLiteral("Ügyfél elégedettség (CSI)")),
                               GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    TZRpcClientDBQuery q;
    q.SetSession(CardPageSession());
    q.SetSql({QStringLiteral("BEGIN UPDATE customer_csi_data SET DELETED = :pdeleted WHERE id = :pid; COMMIT; END;")});
    // The column holds y for a deleted row and null for a live one, while the list's deleted_flag
    // is compared with Y. Since a null has no type of its own, the parameter is declared as a
    // string on the next line.
    CardPageBind(&q, "pdeleted", deleted ? QVariant() : QVariant(QStringLiteral("y")));
    q.ParamByName(QStringLiteral("pdeleted"))->dataType = ftString;
    CardPageBind(&q, "pid", id);
    // The exception is handled here so that the unlock below still runs after a failed update. The
    // list is reloaded in either case and shows what was actually stored.
    try {
        q.ExecSQL();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    dm->UnlockRecord(QStringLiteral("customer_csi_data"), id);
    ReloadCustomerCsiData(true, id);
}

void TCusCsiPage::btn_customer_csi_data_logClick()
{
    if (btn_customer_csi_data_log->isEnabled())
        qiro::masterdata::ShowRegisterLog(QStringLiteral("customer_csi_data"), rowValue("id").toInt(),
                                          m_context.fullName + QStringLiteral(" - ") + rowValue("id").toString());
}

// Enter views the focused survey, Ctrl+Enter modifies it, Insert starts a new one and Delete
// deletes or restores. Returning true keeps the grid from also acting on the key, even when the
// called method does nothing because its button is disabled.
bool TCusCsiPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_customer_csi_data && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditSurvey(k->modifiers() & Qt::ControlModifier ? 1 : 2);
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            EditSurvey(0);
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            btn_customer_csi_data_delClick();
            return true;
        }
    }
    return TCusCardPage::eventFilter(watched, event);
}
