/*
 * Runs a window over an export queue of invoices: it lists the queue by filters, blocks or
 * releases single entries, opens an invoice and starts the export as a job on the server. The
 * filter controls are packed into one JSON document, Search sends it and loads the answer into the
 * dataset behind the grid. A changed filter passes through resetResult, which drops the listed
 * rows, so the grid does not show rows found by other criteria. The m_loading flag holds that
 * reset back while code fills the controls. Saved criteria sets go through numbered items that the
 * saving and the loading side must number alike.
 */
#include "interfaces/manufacturer_runs/ceipqueue.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QShowEvent>

namespace {

QString ceTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// Put before the remote method names called below. It already ends with the dot, so the bare
// method name is appended.
const QString Ceip = QStringLiteral("RodiviDOVAVuraviziv.");
// The saved criteria's form.
constexpr int kCeipForm = 154;
// The number under which the grid layout is stored in a criteria set. Saving and loading both use
// it, so sets saved earlier lose their layout if it changes.
constexpr int kCeipLayout = 100;

// Gives one end of a date interval as text for the filter document. NoDate gives an empty string,
// which the caller takes as "leave the key out". The hours run to 24, so five past two in the
// afternoon ends in 14:05:00.
QString intervalEnd(TDateTime value)
{
    return value == NoDate ? QString()
                                 : qiro::ToQDateTime(value).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

} // namespace

// Builds the window in an order that matters: resetResult closes the dataset and touches the
// search, block and view buttons, so nothing may trigger it before those exist. Signals connected
// earlier are either raised by user action only, connected after the start value is set, or
// guarded by a check of the pointers.
Tjaguar_ceip_export_frm::Tjaguar_ceip_export_frm(QWidget *owner, bool runFlag) : TUnattendedRunForm(owner, runFlag)
{
    setObjectName(QStringLiteral("jaguar_ceip_export_frm"));
    setWindowTitle(ceTxt(9960090, "Jaguar-Lanrower CEIP export"));
    okbtn->setText(ceTxt(9890029, "Export"));
    rows = std::make_unique<TZRpcClientDBDataset>();
    m_layout = std::make_unique<TZMemTable>();
    dsRows = std::make_unique<TDataSource>();
    dsRows->SetDataSet(rows.get());

    auto *customerRow = new QWidget(pMain);
    auto *customerLayout = new QHBoxLayout(customerRow);
    customerLayout->setContentsMargins(0, 0, 0, 0);
    edCustomer = new TZComboEdit(customerRow);
    edCustomer->setObjectName(QStringLiteral("edCustomer"));
    mCustomer = new QPlainTextEdit(customerRow);
    mCustomer->setObjectName(QStringLiteral("mCustomer"));
    mCustomer->setReadOnly(true);
    mCustomer->setMaximumHeight(48);
    customerLayout->addWidget(edCustomer, 1);
    customerLayout->addWidget(mCustomer, 2);
    AddRow(ceTxt(9960091, "Vevő"), customerRow);
    // The start value is set before OnChange is connected, so it cannot call resetResult while the
    // buttons are still to be made.
    const auto interval = [this](const char *name, int id, const char *caption) {
        auto *edit = new TZDateIntervalEdit(pMain);
        edit->setObjectName(QLatin1String(name));
        edit->SetIntervalType(itNull);
        AddRow(ceTxt(id, caption), edit);
        connect(edit, &TZDateIntervalEdit::OnChange, this, [this] { resetResult(); });
        return edit;
    };
    diPerform = interval("diPerform", 9960092, "Teljesítés d.");
    diBlock = interval("diBlock", 9960093, "Blokkolás dátuma");
    diSend = interval("diSend", 9960094, "Feladás dátuma");

    // The invoice kinds the report knows (normal, vehicle and deposit invoices), named in
    // the default language, read once as the window opens.
    invoiceTypeRows = std::make_unique<TZRpcClientDBQuery>();
    invoiceTypeRows->SetSession(qiro::runs::RunSession());
    invoiceTypeRows->SetSql(
        {QStringLiteral("select t.inv_type_id, nvl(paramsname('inv_type', null, t.inv_type_id), "
                        "t.description) description from inv_type t where t.inv_type_id in (2, "
                        "8, 9) order by t.inv_type_id")});
    invoiceTypeRows->Open();
    dsInvoiceTypes = std::make_unique<TDataSource>();
    dsInvoiceTypes->SetDataSet(invoiceTypeRows.get());
    ccbInvoiceType = new TZDBCheckComboBox(pMain);
    ccbInvoiceType->SetName(QStringLiteral("ccbInvoiceType"));
    ccbInvoiceType->SetKeyField(QStringLiteral("INV_TYPE_ID"));
    ccbInvoiceType->SetListField(QStringLiteral("DESCRIPTION"));
    ccbInvoiceType->SetListSource(dsInvoiceTypes.get());
    connect(ccbInvoiceType, &TZDBCheckComboBox::OnCloseUp, this, [this] { resetResult(); });
    // Also a check set from a saved set or by the keyboard; not while the window is made.
    connect(ccbInvoiceType, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (rows && btnSearch && btnBlock && btnView)
            resetResult();
    });
    QWidget *types = ccbInvoiceType;
    AddRow(ceTxt(9960095, "Számla típusa"), types);
    eInvoiceNumber = new TZEdit(pMain);
    eInvoiceNumber->setObjectName(QStringLiteral("eInvoiceNumber"));
    AddRow(ceTxt(9960096, "Számla száma"), eInvoiceNumber);
    connect(eInvoiceNumber, &QLineEdit::textEdited, this, [this] { resetResult(); });

    // The pointer comes in by reference so that the member itself is filled. The inner handlers
    // capture a copy of the pointer, so they stay valid after this helper has returned. The
    // worker's id lives in the custom value, with 0 for no worker. Typing sets it back to 0, so a
    // changed name never keeps the id of the worker chosen before.
    const auto user = [this](TZComboEdit *&edit, const char *name, int id, const char *caption) {
        edit = new TZComboEdit(pMain);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        AddRow(ceTxt(id, caption), edit);
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, edit] { chooseUser(edit); });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            edit->SetCustomValue(0);
            resetResult();
        });
        // Left with a name but no worker: the chooser (not on the way out of the window).
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_loading && !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() == 0 &&
                QApplication::focusWidget() != cancelbtn)
                chooseUser(edit);
        });
    };
    user(edCreateUser, "edCreateUser", 9960106, "Kiállította");
    user(edBlockUser, "edBlockUser", 9960108, "Blokkolta");
    user(edSendUser, "edSendUser", 9960107, "Feladta");

    auto *states = new QGroupBox(ceTxt(9960097, "Állapot"), pMain);
    auto *statesLayout = new QHBoxLayout(states);
    cbPrepared = new QCheckBox(ceTxt(9960098, "Előkészített"), states);
    cbBlocked = new QCheckBox(ceTxt(9960099, "Blokkolt"), states);
    cbSent = new QCheckBox(ceTxt(9960100, "Feladott"), states);
    cbPrepared->setChecked(true);
    for (QCheckBox *box : {cbPrepared, cbBlocked, cbSent}) {
        statesLayout->addWidget(box);
        // Connected to clicked, which Qt raises for the user's clicks but not for setChecked.
        // Ticking Prepared again here therefore does not call the handler a second time, but code
        // that sets the boxes must keep the rule itself, as loadCriteria does. Example: with only
        // Blocked ticked, unticking it ticks Prepared.
        connect(box, &QCheckBox::clicked, this, [this] {
            // At least one state stays chosen.
            if (!cbPrepared->isChecked() && !cbBlocked->isChecked() && !cbSent->isChecked())
                cbPrepared->setChecked(true);
            resetResult();
        });
    }
    statesLayout->addStretch();
    MainGrid()->addWidget(states, MainGrid()->rowCount(), 0, 1, 2);

    auto *actions = new QWidget(pMain);
    auto *actionsLayout = new QHBoxLayout(actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    btnSearch = NamedButton(actions, "btnSearch", 9960101, "Keresés");
    btnClear = NamedButton(actions, "btnClear", 9960102, "Feltétel &törlés");
    btnBlock = NamedButton(actions, "btnBlock", 1013079, "Blokkolás");
    btnView = NamedButton(actions, "btnView", 9960103, "Megtekintés");
    btnCriteria = NamedButton(actions, "btnCriteria", 1002286, "Feltételek");
    btnSaveCriteria = NamedButton(actions, "btnSaveCriteria", 1002285, "Feltétel &mentése");
    for (TZButton *b : {btnSearch, btnClear, btnCriteria, btnSaveCriteria, btnBlock, btnView})
        actionsLayout->addWidget(b);
    actionsLayout->addStretch();
    MainGrid()->addWidget(actions, MainGrid()->rowCount(), 0, 1, 2);

    grid = new TZcxGrid(pMain);
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("FILING_PREFIX"), 9960058, QStringLiteral("Számlaszám"), true},
         {QStringLiteral("CUS_NAME"), 9960104, QStringLiteral("partner")},
         {QStringLiteral("PERFORM_DATE"), 0, QString()},
         {QStringLiteral("INV_TYPE"), 9960105, QStringLiteral("Számla típus")},
         {QStringLiteral("CREATE_USER"), 9960106, QStringLiteral("Kiállította")},
         {QStringLiteral("STATE"), 9960097, QStringLiteral("Állapot")},
         {QStringLiteral("SEND_DATE"), 9960094, QStringLiteral("Feladás dátuma")},
         {QStringLiteral("SEND_USER"), 9960107, QStringLiteral("Feladta")},
         {QStringLiteral("DELETE_DATE"), 9960093, QStringLiteral("Blokkolás dátuma")},
         {QStringLiteral("DELETE_USER"), 9960108, QStringLiteral("Blokkolta")}},
        dsRows.get());
    MainGrid()->addWidget(grid, MainGrid()->rowCount(), 0, 1, 2);
    MainGrid()->setRowStretch(MainGrid()->rowCount() - 1, 1);

    connect(edCustomer, &TZComboEdit::OnButtonClick, this, [this] { chooseCustomer(); });
    // Typed text no longer belongs to the chosen customer, so the id and the details go at once.
    // The filter uses the id alone, and text without an id leads to the chooser when the field is
    // left.
    connect(edCustomer, &QLineEdit::textEdited, this, [this] {
        customerId = 0;
        mCustomer->clear();
        resetResult();
    });
    connect(btnSearch, &QPushButton::clicked, this, &Tjaguar_ceip_export_frm::Search);
    connect(btnClear, &QPushButton::clicked, this, &Tjaguar_ceip_export_frm::ClearCriteria);
    connect(btnBlock, &QPushButton::clicked, this, &Tjaguar_ceip_export_frm::ToggleBlock);
    connect(btnView, &QPushButton::clicked, this, &Tjaguar_ceip_export_frm::ViewInvoice);
    connect(btnCriteria, &QPushButton::clicked, this, &Tjaguar_ceip_export_frm::ChooseCriteria);
    connect(btnSaveCriteria, &QPushButton::clicked, this, &Tjaguar_ceip_export_frm::SaveCriteria);
    connect(edCustomer, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && !edCustomer->text().trimmed().isEmpty() && customerId == 0 &&
            QApplication::focusWidget() != cancelbtn)
            chooseCustomer();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateRowButtons(); });
    // Only to learn early that the interface is missing or misconfigured.
    Guarded(QStringLiteral("jaguar-ceip"), Ceip + QStringLiteral("get_env_data"),
            [] { qiro::runs::RunSession()->Call(Ceip + QStringLiteral("get_env_data")); });
    // Sets the start state, with no rows, the row buttons hidden and Search as the default button.
    // It has to follow the making of all the buttons.
    resetResult();
    resize(1100, 700);
}

// The members are destroyed after this body but before the base class deletes the child widgets,
// so the box would outlive its data source. It is detached here for that reason. The disconnect
// comes first, so a signal raised by the detaching does not reach the handlers of a window being
// torn down.
Tjaguar_ceip_export_frm::~Tjaguar_ceip_export_frm()
{
    // The type list goes with the window's data: the box no longer tells of it.
    if (ccbInvoiceType) {
        QObject::disconnect(ccbInvoiceType, nullptr, this, nullptr);
        ccbInvoiceType->SetListSource(nullptr);
    }
}

// The chooser works on a copy of the id, so customerId changes only when a choice is confirmed. A
// confirmed choice drops the result even if it is the same customer.
void Tjaguar_ceip_export_frm::chooseCustomer()
{
    int id = customerId;
    if (ChooseCustomer(id, edCustomer, mCustomer, nullptr, false, false)) {
        customerId = id;
        resetResult();
    }
}

// An id of 0 means nobody was chosen and leaves the field as it is. The same worker again is no
// change and keeps the listed rows. After typing the stored id is 0, so picking the former worker
// again does count as a change. The reset is called directly because setText does not raise
// textEdited.
void Tjaguar_ceip_export_frm::chooseUser(TZComboEdit *edit)
{
    QString name;
    const int id = TNeighbourServices::ChooseWorker(this, edit->text(), name);
    if (id != 0 && id != edit->CustomValue().toInt()) {
        edit->setText(name);
        edit->SetCustomValue(id);
        resetResult();
    }
}

// The keys of the ticked types joined by commas, for example "2,9", or an empty string when none
// is ticked. The filter and the saved criteria use the same form.
QString Tjaguar_ceip_export_frm::CheckedInvoiceTypes() const
{
    return CheckComboSelectedKeys(ccbInvoiceType).join(u',');
}

// Builds the one argument of the search call. A criterion that is not set is left out instead of
// being sent as zero or as empty text, and an interval may send only one of its ends. The saved
// text of a user field is not sent, only the worker's id.
QVariant Tjaguar_ceip_export_frm::FilterDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    if (customerId != 0)
        JsonPut(doc, QStringLiteral("customer"), customerId);
    if (!eInvoiceNumber->text().isEmpty())
        JsonPut(doc, QStringLiteral("filing_prefix"), eInvoiceNumber->text());
    const std::pair<const char *, TZDateIntervalEdit *> intervals[] = {
        {"perform_date", diPerform}, {"delete_date", diBlock}, {"send_date", diSend}};
    for (const auto &[name, edit] : intervals) {
        const QString from = intervalEnd(edit->FromDate()), to = intervalEnd(edit->ToDate());
        if (!from.isEmpty())
            JsonPut(doc, QLatin1String(name) + QStringLiteral("_from"), from);
        if (!to.isEmpty())
            JsonPut(doc, QLatin1String(name) + QStringLiteral("_to"), to);
    }
    const QString types = CheckedInvoiceTypes();
    if (!types.isEmpty())
        JsonPut(doc, QStringLiteral("inv_type"), types);
    const std::pair<const char *, TZComboEdit *> users[] = {
        {"create_user", edCreateUser}, {"send_user", edSendUser}, {"delete_user", edBlockUser}};
    for (const auto &[name, edit] : users)
        if (edit->CustomValue().toInt() != 0)
            JsonPut(doc, QLatin1String(name), edit->CustomValue().toInt());
    // One letter for each ticked state, always in the order E, D, S: Prepared and Sent together
    // give "ES".
    QString state;
    if (cbPrepared->isChecked())
        state += u'E';
    if (cbBlocked->isChecked())
        state += u'D';
    if (cbSent->isChecked())
        state += u'S';
    if (!state.isEmpty())
        JsonPut(doc, QStringLiteral("state"), state);
    // These three keys carry the captions of the boxes in the current language, not whether they
    // are ticked. The ticks travel in "state" alone.
    JsonPut(doc, QStringLiteral("deleted"), cbBlocked->text());
    JsonPut(doc, QStringLiteral("sent"), cbSent->text());
    JsonPut(doc, QStringLiteral("to_send"), cbPrepared->text());
    return doc;
}

// Loads the queue with the current filters. Search is then disabled until resetResult enables it
// on the next change of a filter. ToggleBlock calls this directly, so it does not depend on the
// button being enabled.
void Tjaguar_ceip_export_frm::Search()
{
    rows->LoadJsonResult(qiro::runs::RunSession()->Call(Ceip + QStringLiteral("get_export_queue_datas"),
                                                        {FilterDocument()}));
    tv->ApplyArrangement();
    // The layout table has rows only after a criteria set with a layout was loaded. It is applied
    // after the view's own arrangement, so the saved layout has the last word.
    if (m_layout->Active() && m_layout->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tv, m_layout.get());
    rows->First();
    btnSearch->setEnabled(false);
    btnSearch->setDefault(false);
    // Called directly as well as from the row change signal, so the buttons are also right when
    // the result is empty or the focused row did not change.
    UpdateRowButtons();
}

// The common answer to a changed criterion: the rows go and Search becomes available again. It
// does nothing while m_loading is set, so code that fills the controls under that flag must call
// it once after clearing the flag.
void Tjaguar_ceip_export_frm::resetResult()
{
    if (m_loading)
        return;
    rows->Close();
    btnBlock->hide();
    btnView->hide();
    btnSearch->setEnabled(true);
    btnSearch->setDefault(true);
}

// Fits the row buttons to the focused row. The fields are read only when the dataset is open and
// has a row, which the short-circuit conditions ensure, so the order of the checks matters. A row
// with INV_ID 0 gets no buttons, and one with a send date can be viewed but not blocked. A filled
// DELETE_DATE marks a blocked row, whose button then offers the release.
void Tjaguar_ceip_export_frm::UpdateRowButtons()
{
    const bool row = rows->Active() && !rows->IsEmpty() && rows->FieldByName(QStringLiteral("INV_ID"))->AsInteger() != 0;
    btnView->setVisible(row);
    btnBlock->setVisible(row && rows->FieldByName(QStringLiteral("SEND_DATE"))->AsString().isEmpty());
    if (row)
        btnBlock->setText(rows->FieldByName(QStringLiteral("DELETE_DATE"))->AsString().isEmpty()
                              ? ceTxt(1013079, "Blokkolás")
                              : ceTxt(1013080, "Blokkolás feloldása"));
}

// Turns the block of the current row round: a row with a DELETE_DATE is sent with "U", one without
// with "D". The entry is named by its INV_GUID, not by the INV_ID used for viewing. The new search
// fetches the changed state, and the cursor goes back to the first row.
void Tjaguar_ceip_export_frm::ToggleBlock()
{
    if (!rows->Active() || rows->IsEmpty())
        return;
    const bool blocked = !rows->FieldByName(QStringLiteral("DELETE_DATE"))->AsString().isEmpty();
    qiro::runs::RunSession()->Call(Ceip + QStringLiteral("delete_export_queue"),
                                   {rows->FieldByName(QStringLiteral("INV_GUID"))->AsString(),
                                    blocked ? QStringLiteral("U") : QStringLiteral("D")});
    Search();
}

void Tjaguar_ceip_export_frm::ViewInvoice()
{
    if (!rows->Active() || rows->IsEmpty())
        return;
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = rows->FieldByName(QStringLiteral("INV_ID"))->AsInteger();
    ShowSellForm(args);
}

// Empties the filters, then loads the user's default set if there is one, so clearing ends at the
// default criteria and not always at empty ones. The flag keeps the changes to the controls from
// resetting the result one by one.
void Tjaguar_ceip_export_frm::ClearCriteria()
{
    m_loading = true;
    customerId = 0;
    edCustomer->clear();
    mCustomer->clear();
    for (TZComboEdit *edit : {edCreateUser, edBlockUser, edSendUser}) {
        edit->clear();
        edit->SetCustomValue(0);
    }
    m_layout->Close();
    cbPrepared->setChecked(true);
    cbBlocked->setChecked(false);
    cbSent->setChecked(false);
    ccbInvoiceType->GetCheckedList()->Clear();
    ccbInvoiceType->update();
    eInvoiceNumber->clear();
    for (TZDateIntervalEdit *edit : {diPerform, diBlock, diSend})
        edit->SetIntervalType(itNull);
    m_loading = false;
    // Forgets the set loaded last, so a later save is not opened with its id. loadSet fills both
    // again when a default set is loaded.
    m_setId.clear();
    m_setName.clear();
    if (!m_defaultSetId.isEmpty())
        loadSet(m_defaultSetId);
    // Needed when no default set was loaded, since the resets raised above were held back by the
    // flag.
    resetResult();
}

void Tjaguar_ceip_export_frm::showEvent(QShowEvent *event)
{
    // The user's default set before an unattended start reads the filters.
    if (!m_defaultsLoaded && !event->spontaneous()) {
        m_defaultsLoaded = true;
        const QString setId = DefaultSavedSearchSetId(kCeipForm);
        if (!setId.isEmpty() && loadSet(setId))
            m_defaultSetId = setId;
    }
    TUnattendedRunForm::showEvent(event);
}

// Loads a set without showing the dialog. If it cannot be opened, false is returned and the
// criteria and the remembered set stay untouched.
bool Tjaguar_ceip_export_frm::loadSet(const QString &setId)
{
    Tsscload_frm load(this);
    if (!load.open_ssc(setId))
        return false;
    m_setId = setId;
    m_setName = SavedSearchSetName(setId);
    loadCriteria(load);
    return true;
}

// Fills the controls from an opened set. Items: 1 customer, 2 to 7 the three users as pairs of id
// and name, 8 to 10 the states, 11 the invoice types, 12 the invoice number, 13 to 15 the interval
// types. SaveCriteria writes the same numbers, so the two must change together.
void Tjaguar_ceip_export_frm::loadCriteria(Tsscload_frm &load)
{
    {
        m_loading = true;
        // The guard clears the flag on every way out of this block, also by an exception. The
        // inner braces end its life before the resetResult below, which would otherwise return
        // without doing anything.
        const auto done = qScopeGuard([this] { m_loading = false; });
        customerId = load.get_int(1, 0);
        if (customerId > 0) {
            DisplayCustomer(customerId, 0, edCustomer, mCustomer);
        } else {
            customerId = 0;
            edCustomer->clear();
            mCustomer->clear();
        }
        const std::pair<int, TZComboEdit *> users[] = {{2, edCreateUser}, {4, edBlockUser}, {6, edSendUser}};
        for (const auto &[item, edit] : users) {
            const int id = load.get_int(item, 0);
            // The name is shown only with a valid id. A stored name without one would look like a
            // filter but take no part in the search.
            edit->setText(id > 0 ? load.get_str(item + 1) : QString());
            edit->SetCustomValue(id > 0 ? id : 0);
        }
        cbPrepared->setChecked(load.get_bool(8, true));
        cbBlocked->setChecked(load.get_bool(9, false));
        cbSent->setChecked(load.get_bool(10, false));
        // The stored boxes may all be off, and setChecked does not run the click handler, so the
        // rule of at least one state is kept here again.
        if (!cbPrepared->isChecked() && !cbBlocked->isChecked() && !cbSent->isChecked())
            cbPrepared->setChecked(true);
        ccbInvoiceType->GetCheckedList()->Clear();
        ccbInvoiceType->update();
        CheckComboSelectKeys(ccbInvoiceType, load.get_str(11), QStringLiteral(","), true);
        eInvoiceNumber->setText(load.get_str(12));
        const std::pair<int, TZDateIntervalEdit *> intervals[] = {{13, diPerform}, {14, diBlock}, {15, diSend}};
        for (const auto &[item, edit] : intervals)
            edit->SetIntervalType(TIntervalType(load.get_int(item, int(itNull))));
        m_layout->Close();
        // Only stored here. The layout reaches the grid at the next Search, once there are rows.
        load.load_layout_table(kCeipLayout, m_layout.get());
    }
    resetResult();
}

// A cancelled dialog changes nothing. The chosen set becomes the current one but not the default,
// so ClearCriteria still returns to the default set.
void Tjaguar_ceip_export_frm::ChooseCriteria()
{
    Tsscload_frm load(this);
    load.Set_formid(kCeipForm);
    if (load.exec() != QDialog::Accepted)
        return;
    m_setId = load.SelectedSetId();
    m_setName = load.SelectedSetName();
    loadCriteria(load);
    btnSearch->setEnabled(true);
}

// Writes the criteria under the item numbers loadCriteria reads. A user takes two neighbouring
// numbers, the id at the even one and the name after it: the blocking user is 4 and 5. Intervals
// are stored as the number of their type.
void Tjaguar_ceip_export_frm::SaveCriteria()
{
    Tssc_saveform save(this);
    save.Set_formid(kCeipForm, m_setId);
    save.add_int(1, customerId);
    const std::pair<int, TZComboEdit *> users[] = {{2, edCreateUser}, {4, edBlockUser}, {6, edSendUser}};
    for (const auto &[item, edit] : users) {
        save.add_int(item, edit->CustomValue().toInt());
        save.add_str(item + 1, edit->text());
    }
    save.add_checkbox(8, cbPrepared->isChecked(), false);
    save.add_checkbox(9, cbBlocked->isChecked(), false);
    save.add_checkbox(10, cbSent->isChecked(), false);
    save.add_str(11, CheckedInvoiceTypes());
    save.add_str(12, eInvoiceNumber->text());
    save.add_int(13, int(diPerform->IntervalType()));
    save.add_int(14, int(diBlock->IntervalType()));
    save.add_int(15, int(diSend->IntervalType()));
    save.add_grid_layout(kCeipLayout, tv);
    save.exec();
}

// Starts the export job with the terminal and the logged-in user as its only data. Neither the
// filters nor the listed rows are passed on. The returned text is empty, and FinishRun ignores its
// argument.
QString Tjaguar_ceip_export_frm::ExecuteRun()
{
    const QString method = Ceip + QStringLiteral("execute");
    QVariant doc;
    JsonNewObject(doc);
    Tdata_mod *dm = Tdata_mod::Instance();
    JsonPut(doc, QStringLiteral("terminal_id"), dm->TerminalId());
    JsonPut(doc, QStringLiteral("user_id"), dm->LoggedUserData().id);
    Guarded(QStringLiteral("qiro-psa_webconnect"), method, [&] { StartAndFollowJob(method, {doc}); });
    return QString();
}

// Only an unattended run counts down and closes. A window opened by hand stays open after the
// export.
void Tjaguar_ceip_export_frm::FinishRun(const QString &)
{
    if (RunFlag())
        CountdownAndClose(ceTxt(4000363, "Feldolgozás befejeződött!"));
}

bool ShowJaguarCeipExport(bool runFlag)
{
    Tjaguar_ceip_export_frm w(QApplication::activeWindow(), runFlag);
    return w.Run();
}

// Registers two ways to open the window by name. The first opens it for manual use and reports
// true whatever the run returned. The second takes the unattended flag from its first argument,
// false when there is none, and hands back the result of the run.
void RegisterCeipQueue()
{
    TModuleOpeners::Register(QStringLiteral("Open_jaguar_ceip_export"), [](QWidget *, const QVariantList &) {
        ShowJaguarCeipExport(false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tjaguar_ceip_export_frm"), [](QWidget *, const QVariantList &args) {
        return ShowJaguarCeipExport(args.value(0, false).toBool());
    });
}
