/*
 * Runs the rental contract window, from ShowRentalContract through load, edit and save to the ids
 * handed back to the caller. LoadContract fills the fields from the data module's selected
 * contract, then ApplyRules sets the buttons by state, and LoadLends and the invoice frame fill
 * the tabs. The actions that write run inside Guarded, set m_changed and mostly end in
 * LoadContract, so the screen follows the server. The Save button's enabled state doubles as the
 * mark of unsaved edits, and m_loading silences the signal handlers while code sets values. A
 * stored contract is held under a record lock until the window closes.
 */
#include "fleet/rental/facontract.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dotproviders.h"
#include "fleet/rental/fabilling.h"
#include "fleet/rental/facontractsearch.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/fainvoicesframe.h"
#include "fleet/rental/falend.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/gridlayouts.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// The literals hold accented letters in UTF-8, so they must go through fromUtf8; fromLatin1, used
// elsewhere here for plain ASCII names, would garble them.
QString Ct(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

void CtSay(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

// True only for an explicit Yes; closing the box in any other way counts as no.
bool CtAsk(const QString &text)
{
    return AppMessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == mrYes;
}

// The result can be null, which is why the destructor, closeEvent and CtRight test it before use.
// ShowRentalContract refuses to open the window without it.
Tdata_mod *CtDm()
{
    return Tdata_mod::Instance();
}

// Borrowed from the data module, which keeps ownership. It holds the right row only after
// OpenSelectedContract has run for a stored contract, so nothing may read it for a new one.
TZRpcClientDBQuery *CtContract()
{
    return FaDataMod()->qry_selectedContract.get();
}

// Without a data module the right counts as missing, so the callers stop before they write
// anything.
bool CtRight(const char *code)
{
    return CtDm() && CtDm()->CheckRight(QString::fromLatin1(code));
}

QPushButton *CtButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A Qt dialog lets Enter click an auto-default button. Here Enter in a partner field has to
    // open its chooser, so no button may claim the key.
    b->setAutoDefault(false);
    return b;
}

// A height of 0 leaves the memo free to grow with the layout; the address boxes pass 44 to stay
// small.
QPlainTextEdit *CtMemo(QWidget *parent, const char *name, bool readOnly, int height = 0)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(readOnly);
    if (height > 0)
        m->setMaximumHeight(height);
    return m;
}

TZCurrencyEdit *CtTotal(QWidget *parent, const char *name)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimalPlaces(2);
    e->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    e->setReadOnly(true);
    return e;
}

// The name the lend list's column layout is kept under for each user.
const char kContractGridLayout[] = "FA_CONTRACT";

// One row for each undeleted lend of the contract. The left joins keep a lend that has no asset or
// car, and the test for a deleted car sits in the join, so such a lend loses only its plate
// number. Gross is net plus VAT with null as zero: disc_price 100 and disc_price_vat 27 give 127,
// and a null VAT gives 100. The grid, SignClick and CopyLendClick read the columns by these
// aliases, so a renamed one must change there too.
const char *const kContractLendsSql =
    "select l.lend_id, l.lend_number, l.lend_state_id, l.fa_asset_id asset_id, paramsname('FA_LEND_STATE', :langid, "
    "l.lend_state_id) lend_state, a.name, paramsname('FA_ASSET_GROUP', :langid, l.asset_group_id) asset_group, "
    "paramsname('FA_ASSET_GROUP', :langid, l.real_asset_group_id) real_asset_group, l.contract_price netto, "
    "coalesce(l.contract_price, 0) + coalesce(l.contract_price_vat, 0) brutto, l.start_date, l.end_date, l.in_date, "
    "l.out_date, l.expected_date, l.disc_price disc_netto, coalesce(l.disc_price, 0) + coalesce(l.disc_price_vat, 0) "
    "disc_brutto, l.discount, fa_get_lend_vouchers(l.lend_id) end_voucher, fa_get_fact_price(l.lend_id) inv_netto, "
    "c.lic_plate_num, (select count(*) from fa_lend_item i where i.lend_id = l.lend_id) lend_items from fa_lend l "
    "left join fa_asset a on a.fa_asset_id = l.fa_asset_id left join car c on c.car_guid = a.car_guid and "
    "coalesce(c.deleted, 'N') <> 'Y' where l.contract_id = :contractid and l.deleted is null order by l.out_date, "
    "l.start_date, l.lend_id";

} // namespace

// The order matters: the lend query and its source exist before BuildLayout binds the grid to
// them, and Connect needs the finished widgets. No contract is loaded here; InitContract does
// that.
Tfa_contract::Tfa_contract(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fa_contract"));
    setWindowTitle(Ct(9618001, "Kölcsönzési szerződés"));
    qry_lends = std::make_unique<TZRpcClientDBQuery>();
    qry_lends->SetSession(TFaDataMod::Session());
    qry_lends->SetSql({QString::fromLatin1(kContractLendsSql)});
    m_lendSource = std::make_unique<TDataSource>();
    m_lendSource->SetDataSet(qry_lends.get());
    TFaDataMod *fa = FaDataMod();
    // Opened ahead of BuildLayout, which hangs the borrow type combo on the data module's lookup
    // source.
    fa->OpenContractLookups();
    BuildLayout();
    Connect();
    FinishCreate();
    // An enabled Save means unsaved edits to EnsureSaved and closeEvent, so the window starts with
    // it off.
    btn_save->setEnabled(false);
    resize(1180, 660);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // The user's stored column layout can only be applied once BuildLayout has created the view.
    LoadGridLayout(QString::fromLatin1(kContractGridLayout), tv_lends);
}

// Covers a window destroyed without passing through closeEvent. That method clears m_locked after
// unlocking, so the lock is not released twice.
Tfa_contract::~Tfa_contract()
{
    if (m_locked && CtDm())
        CtDm()->UnlockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId), true);
}

// Builds the widgets only; values come from LoadContract and enabled states mostly from
// ApplyRules. Object names are set to match the member names.
void Tfa_contract::BuildLayout()
{
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    auto *root = new QVBoxLayout(this);
    auto *head = new QWidget(this);
    auto *hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    e_contractnumber = new QLineEdit(head);
    e_contractnumber->setObjectName(QStringLiteral("e_contractnumber"));
    e_contractnumber->setReadOnly(true);
    l_state = new QLabel(head);
    l_state->setObjectName(QStringLiteral("l_state"));
    lcb_borrow_type = new TZDBLookupComboBox(head);
    lcb_borrow_type->setObjectName(QStringLiteral("lcb_borrow_type"));
    lcb_borrow_type->SetKeyField(QStringLiteral("BORROW_TYPE_ID"));
    lcb_borrow_type->SetListField(QStringLiteral("DESCRIPTION"));
    lcb_borrow_type->SetNullValue(0);
    lcb_borrow_type->SetListSource(FaDataMod()->ds_borrow_types.get());
    // The user cannot change the borrow type here. It comes from the stored contract or, for a new
    // one, from the request in InitContract.
    lcb_borrow_type->setEnabled(false);
    export_type = new TZDBLookupComboBox(head);
    export_type->setObjectName(QStringLiteral("export_type"));
    export_type->SetKeyField(QStringLiteral("ID"));
    export_type->SetListField(QStringLiteral("DESCRIPTION"));
    export_type->SetNullValue(0);
    m_loading = true;
    export_type->SetListSource(base ? base->GetExportTypeDS(1) : nullptr);
    m_loading = false;
    // Builds one partner picker: edit with button, read-only address and events button. The
    // pointers are taken by reference because the lambda fills the class members themselves.
    const auto picker = [&](const char *name, const char *memo, const char *events, TZComboEdit *&edit,
                            QPlainTextEdit *&address, QToolButton *&button) {
        edit = new TZComboEdit(head);
        edit->setObjectName(QString::fromLatin1(name));
        address = CtMemo(head, memo, true, 44);
        button = new QToolButton(head);
        button->setObjectName(QString::fromLatin1(events));
        button->setText(QStringLiteral("!"));
    };
    picker("cbe_customer", "m_customer_adress", "btn_customer_events", cbe_customer, m_customer_adress,
           btn_customer_events);
    picker("cbe_contact", "m_contact_adress", "btn_contact_events", cbe_contact, m_contact_adress,
           btn_contact_events);
    // What the save asks for one by one, and the sales direction, are marked before it is asked.
    for (QWidget *w : std::initializer_list<QWidget *>{cbe_customer, lcb_borrow_type, export_type})
        MarkRequiredControl(w);
    hg->addWidget(new QLabel(Ct(2001654, "AZONOSÍTÓ:"), head), 0, 0);
    hg->addWidget(e_contractnumber, 0, 1, 1, 2);
    hg->addWidget(new QLabel(Ct(2001655, "ÁLLAPOT:"), head), 0, 3);
    hg->addWidget(l_state, 0, 4, 1, 2);
    hg->addWidget(new QLabel(Ct(2001513, "Kölcsönzés típus"), head), 1, 0);
    hg->addWidget(lcb_borrow_type, 1, 1, 1, 2);
    hg->addWidget(new QLabel(Ct(1011981, "Értékesítés iránya"), head), 1, 3);
    hg->addWidget(export_type, 1, 4, 1, 2);
    hg->addWidget(new QLabel(Ct(2001453, "Vevő"), head), 2, 0);
    hg->addWidget(cbe_customer, 2, 1);
    hg->addWidget(btn_customer_events, 2, 2);
    hg->addWidget(m_customer_adress, 3, 1, 1, 2);
    hg->addWidget(new QLabel(Ct(2001656, "Kapcsolat"), head), 2, 3);
    hg->addWidget(cbe_contact, 2, 4);
    hg->addWidget(btn_contact_events, 2, 5);
    hg->addWidget(m_contact_adress, 3, 4, 1, 2);
    hg->setColumnStretch(1, 1);
    hg->setColumnStretch(4, 1);
    root->addWidget(head);

    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    ts_lends = new QWidget(pc_main);
    ts_lends->setObjectName(QStringLiteral("ts_lends"));
    auto *lv = new QVBoxLayout(ts_lends);
    grid = new TZcxGrid(ts_lends);
    grid->setObjectName(QStringLiteral("grid"));
    const QString stamp = QStringLiteral("yyyy.MM.dd HH:mm");
    // The field names must match the aliases of kContractLendsSql. Not each selected column is
    // shown; LEND_ID, ASSET_ID and LEND_ITEMS are there for the code.
    tv_lends = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("LEND_NUMBER"), .textId = 2001449, .caption = QStringLiteral("Kölcsönzés szám"),
          .width = 130},
         {.field = QStringLiteral("REAL_ASSET_GROUP"), .textId = 2001074, .caption = QStringLiteral("Eszközcsoport"),
          .width = 110},
         {.field = QStringLiteral("NAME"), .textId = 2001385, .caption = QStringLiteral("Eszköz"), .width = 170},
         {.field = QStringLiteral("START_DATE"), .textId = 2001387, .caption = QStringLiteral("Kezdete"),
          .width = 110, .displayFormat = stamp},
         {.field = QStringLiteral("END_DATE"), .textId = 2001389, .caption = QStringLiteral("Vége"), .width = 110,
          .displayFormat = stamp},
         {.field = QStringLiteral("OUT_DATE"), .textId = 2001392, .caption = QStringLiteral("Kiadás"), .width = 110,
          .displayFormat = stamp},
         {.field = QStringLiteral("IN_DATE"), .textId = 2001394, .caption = QStringLiteral("Visszavétel"),
          .width = 110, .displayFormat = stamp},
         {.field = QStringLiteral("DISC_NETTO"), .textId = 2001402, .caption = QStringLiteral("Nettó"), .width = 80,
          .displayFormat = QStringLiteral(",0.00")},
         {.field = QStringLiteral("DISC_BRUTTO"), .textId = 2001403, .caption = QStringLiteral("Bruttó"), .width = 80,
          .displayFormat = QStringLiteral(",0.00")},
         {.field = QStringLiteral("DISCOUNT"), .textId = 2001404, .caption = QStringLiteral("Kedvezmény"),
          .width = 70},
         {.field = QStringLiteral("END_VOUCHER"), .textId = 1010794, .caption = QStringLiteral("Számlaszám"),
          .width = 110},
         {.field = QStringLiteral("INV_NETTO"), .textId = 9618002, .caption = QStringLiteral("Számlázott nettó"),
          .width = 90, .displayFormat = QStringLiteral(",0.00")},
         {.field = QStringLiteral("LEND_STATE"), .textId = 2001799, .caption = QStringLiteral("Tétel állapota"),
          .width = 100},
         {.field = QStringLiteral("LIC_PLATE_NUM"), .textId = 2001795, .caption = QStringLiteral("Rendszám"),
          .width = 80}},
        m_lendSource.get());
    tv_lends->setObjectName(QStringLiteral("tv_lends"));
    lv->addWidget(grid, 1);
    auto *bottom = new QHBoxLayout;
    auto *gbContract = new QGroupBox(Ct(2001680, "Szerződés"), ts_lends);
    gbContract->setObjectName(QStringLiteral("gb_contract"));
    auto *cg = new QGridLayout(gbContract);
    btn_sign = CtButton(gbContract, "btn_sign", Ct(2001684, "Szerződés"));
    e_contract_datas = new QLineEdit(gbContract);
    e_contract_datas->setObjectName(QStringLiteral("e_contract_datas"));
    e_contract_datas->setReadOnly(true);
    btn_unsign = CtButton(gbContract, "btn_unsign", Ct(2001685, "Szerz. törlés"));
    chk_word = new QCheckBox(Ct(1010388, "Szerződés generálás WORD-ben"), gbContract);
    chk_word->setObjectName(QStringLiteral("chk_word"));
    cg->addWidget(btn_sign, 0, 0);
    cg->addWidget(e_contract_datas, 0, 1);
    cg->addWidget(btn_unsign, 0, 2);
    cg->addWidget(chk_word, 1, 0, 1, 3);
    auto *gbTotals = new QGroupBox(Ct(2001670, "Összesen"), ts_lends);
    gbTotals->setObjectName(QStringLiteral("gb_totals"));
    auto *tg = new QGridLayout(gbTotals);
    ce_netto = CtTotal(gbTotals, "ce_netto");
    ce_brutto = CtTotal(gbTotals, "ce_brutto");
    tg->addWidget(new QLabel(Ct(2001671, "Nettó"), gbTotals), 0, 0);
    tg->addWidget(ce_netto, 0, 1);
    tg->addWidget(new QLabel(Ct(2001672, "Bruttó"), gbTotals), 1, 0);
    tg->addWidget(ce_brutto, 1, 1);
    // Shares its handler with btn_copy; the flag passed in Connect is what makes this one copy to
    // the next month.
    btn_copy_next = CtButton(ts_lends, "btn_copy_next", Ct(2002774, "Másolás követk. hónapra visszavéttel"));
    bottom->addWidget(gbContract, 2);
    bottom->addWidget(gbTotals, 1);
    bottom->addWidget(btn_copy_next, 0, Qt::AlignBottom);
    lv->addLayout(bottom);
    pc_main->addTab(ts_lends, Ct(2001657, "Kölcsönzések"));

    ts_invoices = new QWidget(pc_main);
    ts_invoices->setObjectName(QStringLiteral("ts_invoices"));
    auto *iv = new QVBoxLayout(ts_invoices);
    // The frame loads nothing by itself here; LoadContract hands it the contract id, and it
    // reports back through DocumentsChanged.
    invoices = new Tfa_invoices_frame(ts_invoices);
    iv->addWidget(invoices);
    pc_main->addTab(ts_invoices, Ct(2001659, "Számlák"));

    ts_memos = new QWidget(pc_main);
    ts_memos->setObjectName(QStringLiteral("ts_memos"));
    auto *mv = new QVBoxLayout(ts_memos);
    m_contract = CtMemo(ts_memos, "m_contract", false);
    m_memo = CtMemo(ts_memos, "m_memo", false);
    mv->addWidget(new QLabel(Ct(2001678, "Szerződés megjegyzés"), ts_memos));
    mv->addWidget(m_contract);
    mv->addWidget(new QLabel(Ct(2001677, "Megjegyzés"), ts_memos));
    mv->addWidget(m_memo);
    pc_main->addTab(ts_memos, Ct(2001676, "Megjegyzések"));
    root->addWidget(pc_main, 1);

    auto *buttons = new QHBoxLayout;
    btn_new = CtButton(this, "btn_new", Ct(2001661, "Új kölcsönzés"));
    btn_edit = CtButton(this, "btn_edit", Ct(2001662, "Módosít"));
    btn_delete = CtButton(this, "btn_delete", Ct(2001663, "Töröl"));
    btn_copy = CtButton(this, "btn_copy", Ct(2001940, "Kölcsönzés másolás"));
    btn_change_contract = CtButton(this, "btn_change_contract", Ct(2001491, "Másik szerződésre"));
    btn_billing = CtButton(this, "btn_billing", Ct(2001660, "Számlázás"));
    btn_storno = CtButton(this, "btn_storno", Ct(2001809, "Storno"));
    btn_save = CtButton(this, "btn_save", Ct(2001416, "&Mentés"));
    btn_close = CtButton(this, "btn_close", Ct(2001415, "&Bezár"));
    for (QPushButton *b : {btn_new, btn_edit, btn_delete, btn_copy, btn_change_contract, btn_billing, btn_storno})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_close);
    root->addLayout(buttons);
}

// Called once, after BuildLayout. Handlers that react to value changes test m_loading first, so
// that filling the window from code is not taken for the user's work.
void Tfa_contract::Connect()
{
    connect(btn_save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_new, &QPushButton::clicked, this, [this] { NewLendClick(); });
    connect(btn_edit, &QPushButton::clicked, this, [this] { EditLendClick(); });
    // A double click does the same as the edit button; EditLendClick tests that button's state
    // itself, because this path does not pass through it.
    connect(tv_lends, &QAbstractItemView::doubleClicked, this, [this] { EditLendClick(); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { DeleteLendClick(); });
    connect(btn_billing, &QPushButton::clicked, this, [this] { BillingClick(); });
    connect(btn_sign, &QPushButton::clicked, this, [this] { SignClick(); });
    connect(btn_unsign, &QPushButton::clicked, this, [this] { UnsignClick(); });
    connect(btn_storno, &QPushButton::clicked, this, [this] { StornoClick(); });
    connect(btn_copy, &QPushButton::clicked, this, [this] { CopyLendClick(false); });
    connect(btn_copy_next, &QPushButton::clicked, this, [this] { CopyLendClick(true); });
    connect(btn_change_contract, &QPushButton::clicked, this, [this] { ChangeContractClick(); });
    // A cancelled or credited document changes the lends' and the contract's states.
    connect(invoices, &Tfa_invoices_frame::DocumentsChanged, this, [this] {
        m_changed = true;
        Guarded([this] { LoadContract(); });
    });
    // Follows the focused row into m_currentLendId, on which the lend actions work. While the
    // query is reopened or walked through, m_loading is set; without that test the passing rows
    // would overwrite the lend to return to.
    connect(tv_lends, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading && FaHasRow(qry_lends.get()))
            m_currentLendId = FaInt(qry_lends.get(), "LEND_ID");
    });
    // Changing tabs reads the lends and totals again, so changes made on the invoice tab show up
    // on the lend tab.
    connect(pc_main, &QTabWidget::currentChanged, this, [this] {
        if (!m_loading)
            Guarded([this] { LoadLends(); });
    });
    // A typed name drops the chosen partner until one is chosen again.
    connect(cbe_customer, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        m_customer_adress->clear();
        SetSaveEnabled(true);
    });
    connect(cbe_contact, &QLineEdit::textEdited, this, [this] {
        m_contactId = 0;
        m_contact_adress->clear();
        SetSaveEnabled(true);
    });
    connect(cbe_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseCustomerClick(false); });
    connect(cbe_contact, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseCustomerClick(true); });
    // Enter, or leaving the picker with a typed name and nobody chosen, opens its chooser.
    for (TZComboEdit *edit : {cbe_customer, cbe_contact})
        connect(edit, &QLineEdit::editingFinished, edit, [this, edit] {
            // The id is read when the signal comes, not when it is connected. Since typing sets it
            // to 0, a positive id means the shown name belongs to a chosen partner and no chooser
            // is needed.
            const int id = edit == cbe_customer ? m_customerId : m_contactId;
            if (!m_loading && edit->isEnabled() && edit->ButtonVisible() && id <= 0 &&
                !edit->text().trimmed().isEmpty())
                emit edit->OnButtonClick();
        });
    // Checks a direction picked by the user against the chosen customer. With no customer or no
    // direction there is nothing to check.
    connect(export_type, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (m_loading || !export_type->ListSource() || export_type->KeyValue().toInt() == 0 || m_customerId <= 0)
            return;
        // Setting the key below would raise this same signal again; the flag stops the handler
        // from calling itself.
        m_loading = true;
        int type = export_type->KeyValue().toInt();
        if (CtDm())
            CtDm()->CheckExportTypeForPartner(m_customerId, type, export_type->Text(), false, false);
        // The variable goes back into the combo after the check, so a type changed by the check is
        // what the user sees.
        export_type->SetKeyValue(type);
        m_loading = false;
    });
    // Does nothing while no partner is chosen. The id is passed at click time, since it changes
    // during the window's life.
    const auto events = [this](int id) {
        if (id > 0)
            TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {id, false}, QStringLiteral("crm"));
    };
    connect(btn_customer_events, &QToolButton::clicked, this, [this, events] { events(m_customerId); });
    connect(btn_contact_events, &QToolButton::clicked, this, [this, events] { events(m_contactId); });
}

// A refused write shows the server's message and the window shows again what the server
// holds; false when the action did not run through.
bool Tfa_contract::Guarded(const std::function<void()> &action, bool reload)
{
    try {
        action();
        return true;
    } catch (const Exception &e) {
        ShowFaWriteError(this, e);
    }
    try {
        // Callers pass reload as false when the edits must survive the failure, as SaveClick does.
        // A new contract has nothing on the server to reload.
        if (reload && m_contractId > 0) {
            // LoadContract turns Save off for a stored contract, so its state is remembered and
            // put back after the reload.
            const bool save = btn_save->isEnabled();
            LoadContract();
            SetSaveEnabled(save);
        }
    } catch (const Exception &again) {
        // An error in the reload is reported on its own here instead of travelling on into the Qt
        // signal that started the action.
        TZAppEventsList::HandleException(this, again);
    }
    return false;
}

// For changes that come from the user. During a load the call is ignored, so filling the fields
// cannot mark the contract as edited.
void Tfa_contract::SetSaveEnabled(bool on)
{
    if (!m_loading)
        btn_save->setEnabled(on);
}

// Takes the record lock under the table name and contract id; closeEvent and the destructor must
// release it with the same pair. When it is refused, m_locked stays false, so another user's lock
// is not released by this window.
bool Tfa_contract::Lock(const QString &info)
{
    if (!CtDm()->LockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId), info,
                              Ct(9618003, "A kiválasztott szerződést más szerkeszti.")))
        return false;
    m_locked = true;
    return true;
}

// Must run once before exec. False means that the contract is locked elsewhere, and
// ShowRentalContract then does not show the window. A new contract has no id to lock yet, so
// SaveClick locks it after the insert.
bool Tfa_contract::InitContract(const TContractRequest &request)
{
    m_request = request;
    // Negative ids are cut to 0, and 0 stands for a new contract.
    m_contractId = std::max(0, request.contractId);
    m_currentLendId = std::max(0, request.lendId);
    pc_main->setCurrentWidget(ts_lends);
    m_existing = m_contractId != 0;
    LoadContract();
    if (!m_existing) {
        m_loading = true;
        // Set after LoadContract, which clears the combo for a new contract and would wipe an
        // earlier value.
        lcb_borrow_type->SetKeyValue(request.borrowTypeId);
        m_loading = false;
        return true;
    }
    // Locked only after the load, because the contract number given as the lock's info comes from
    // the loaded row.
    return Lock(FaText(CtContract(), "CONTRACT_NUMBER"));
}

// Replaces all that the window shows with the server's state, or with blanks for a new contract.
// Unsaved edits are lost, so callers save first or accept that. m_currentLendId is kept, and
// LoadLends uses it to find the same lend again.
void Tfa_contract::LoadContract()
{
    m_loading = true;
    TFaDataMod *fa = FaDataMod();
    const bool stored = m_contractId > 0;
    if (stored) {
        // What follows is the stored state, so nothing is left to save.
        btn_save->setEnabled(false);
        fa->OpenSelectedContract(m_contractId, true);
        TZRpcClientDBQuery *c = CtContract();
        e_contractnumber->setText(FaText(c, "CONTRACT_NUMBER"));
        l_state->setText(FaText(c, "STATE"));
        m_customerId = FaInt(c, "CUS_ID");
        DisplayCustomer(m_customerId, 0, cbe_customer, m_customer_adress);
        m_contactId = FaInt(c, "CONTACT_ID");
        if (m_contactId > 0) {
            DisplayCustomer(m_contactId, 0, cbe_contact, m_contact_adress);
        } else {
            cbe_contact->clear();
            m_contact_adress->clear();
        }
        lcb_borrow_type->SetKeyValue(FaInt(c, "BORROW_TYPE_ID"));
        m_memo->setPlainText(FaText(c, "MEMO"));
        m_contract->setPlainText(FaText(c, "MEMO_CONTRACT"));
        const QDateTime signedAt = FaDateTime(c, "CONTRACT_DATE");
        const QString serial = FaText(c, "CONTRACT_SERIAL");
        // Serial and date are joined by a dash: serial 15 without a valid date shows as "15 - ",
        // and only when both are missing is the field empty.
        e_contract_datas->setText(serial.isEmpty() && !signedAt.isValid()
                                      ? QString()
                                      : serial + QStringLiteral(" - ") +
                                            (signedAt.isValid() ? signedAt.toString(QStringLiteral("yyyy.MM.dd"))
                                                                : QString()));
        export_type->SetKeyValue(FaInt(c, "EXPORT_TYPE"));
    } else {
        // A new contract counts as unsaved from the start, so closing the window asks about it and
        // the lend actions cannot skip the save.
        btn_save->setEnabled(true);
        for (QLineEdit *e : {static_cast<QLineEdit *>(e_contractnumber), static_cast<QLineEdit *>(cbe_customer),
                             static_cast<QLineEdit *>(cbe_contact), e_contract_datas})
            e->clear();
        l_state->clear();
        m_customerId = m_contactId = 0;
        for (QPlainTextEdit *m : {m_customer_adress, m_contact_adress, m_memo, m_contract})
            m->clear();
        ce_netto->SetValue(0);
        ce_brutto->SetValue(0);
        lcb_borrow_type->SetKeyValue(0);
        export_type->SetKeyValue(0);
    }
    m_loading = false;
    // Runs after the contract row is open, because the state and the invoiced flag are read from
    // it.
    ApplyRules();
    LoadLends();
    invoices->LoadInvoices(m_contractId);
}

// What the contract's state allows: below 3 it is edited, signed and cancelled; from 3 it
// is billed and its partners are fixed; a cancelled one (5) allows nothing.
void Tfa_contract::ApplyRules()
{
    const bool stored = m_contractId > 0;
    // The query is read only for a stored contract; for a new one it may still hold the row of
    // another.
    const int state = stored ? FaInt(CtContract(), "CONTRACT_STATE_ID") : 0;
    const bool unbilled = stored && FaInt(CtContract(), "INVOICED") == 0;
    bool newLend = false, billing = false, pickers = false, storno = false, sign = false, unsign = false;
    if (!stored) {
        // In mode 2 the save itself creates the lend from the request's period and asset, so
        // adding one by hand is held back until then.
        newLend = m_request.mode != 2;
        // The handlers behind these buttons check the contract id again, so billing or signing a
        // new contract first leads to the save.
        billing = pickers = sign = unsign = true;
    } else if (state == 5) {
    } else if (state < 3) {
        // For example state 2 with INVOICED 0 enables new lend, pickers, cancel, sign and unsign,
        // but not billing.
        newLend = pickers = storno = sign = true;
        unsign = unbilled;
    } else {
        // From state 3 a further lend needs this system parameter. State 3 with INVOICED 1 and the
        // flag off leaves only billing enabled of the six.
        newLend = CtDm() && CtDm()->GetSysParamFlag(QStringLiteral("rentcar_always_enable_new_lend"));
        billing = true;
        unsign = unbilled;
    }
    btn_new->setEnabled(newLend);
    btn_billing->setEnabled(billing);
    for (QWidget *w : {static_cast<QWidget *>(cbe_customer), static_cast<QWidget *>(cbe_contact)})
        w->setEnabled(pickers);
    btn_storno->setEnabled(storno);
    btn_sign->setEnabled(sign);
    btn_unsign->setEnabled(unsign);
}

// Reopens the lend list and totals without touching the contract fields, so edits there survive.
// m_loading covers the whole method, because opening and locating move the focused row.
void Tfa_contract::LoadLends()
{
    m_loading = true;
    qry_lends->Close();
    TFaDataMod::SetParam(*qry_lends, QStringLiteral("langid"), TFaDataMod::LangId());
    TFaDataMod::SetParam(*qry_lends, QStringLiteral("contractid"), m_contractId);
    qry_lends->Open();
    const bool rows = FaHasRow(qry_lends.get());
    if (!rows) {
        m_currentLendId = 0;
    } else {
        // If the remembered lend is gone, after a delete or a move to another contract, the query
        // stays on the row where it stands.
        if (m_currentLendId > 0)
            qry_lends->Locate(QStringLiteral("LEND_ID"), m_currentLendId, {});
        // Read back from the row instead of trusting the old value, so the id always names a lend
        // that is in the list.
        m_currentLendId = FaInt(qry_lends.get(), "LEND_ID");
    }
    // These three need a lend to work on; ApplyRules leaves them alone.
    for (QPushButton *b : {btn_edit, btn_delete, btn_change_contract})
        b->setEnabled(rows);
    const auto [net, gross] = FaDataMod()->ContractTotals(m_contractId);
    ce_netto->SetValue(net.ToDouble());
    ce_brutto->SetValue(gross.ToDouble());
    m_loading = false;
}

// Returns true once the server has taken the write. The two checks stop at the first missing value
// and put the focus there. Because Guarded is called without reload, a refused write leaves the
// typed values in place.
bool Tfa_contract::SaveClick()
{
    if (m_customerId <= 0) {
        CtSay(Ct(2001928, "Partner kötelező!"));
        cbe_customer->setFocus();
        return false;
    }
    if (lcb_borrow_type->KeyValue().toInt() <= 0) {
        CtSay(Ct(2001929, "A kölcsönzés típus megadása kötelező!"));
        lcb_borrow_type->setFocus();
        return false;
    }
    // A refused save keeps the edits on screen (and Save enabled) for another try.
    bool saved = false;
    Guarded(
        [&] {
        TFaDataMod *fa = FaDataMod();
        const TFaParams params = {{QStringLiteral("pCUS_ID"), m_customerId},
                                  {QStringLiteral("pCONTACT_ID"), FaIdParam(m_contactId)},
                                  {QStringLiteral("pBORROW_TYPE_ID"), lcb_borrow_type->KeyValue().toInt()},
                                  {QStringLiteral("pMEMO"), m_memo->toPlainText()},
                                  {QStringLiteral("pMEMO_CONTRACT"), m_contract->toPlainText()},
                                  {QStringLiteral("pexport_type"), FaIdParam(export_type->KeyValue().toInt())}};
        // m_existing chooses between the two procedures, which share the parameters; the update
        // only has the contract id put in front.
        if (m_existing) {
            TFaParams update = params;
            update.prepend({QStringLiteral("pCONTRACT_ID"), m_contractId});
            fa->RunProc(QStringLiteral("FA_UPDATE_CONTRACT"), update);
            btn_save->setEnabled(false);
        } else {
            const int id = fa->RunProc(QStringLiteral("FA_INSERT_CONTRACT"), params, {QStringLiteral("pCONTRACT_ID")})
                               .value(QStringLiteral("pCONTRACT_ID"))
                               .toInt();
            if (id <= 0) {
                // Without the contract prefix the server makes no contract; the edits stay.
                CtDm()->ShowSysParamNotSet(QStringLiteral("rent_contract_prefix"));
                return;
            }
            // Set before the lend is created below, so that a failure there cannot make a later
            // save insert a second contract.
            m_existing = true;
            m_contractId = id;
            btn_save->setEnabled(false);
            if (m_request.mode == 2) {
                // The new lend becomes the current one, so the reload at the end selects it.
                m_currentLendId = fa->RunProc(QStringLiteral("fa_insert_lend_cal"),
                                              {{QStringLiteral("pContract_id"), m_contractId},
                                               {QStringLiteral("pSTART"), FaDateParam(m_request.start)},
                                               {QStringLiteral("pEND"), FaDateParam(m_request.end)},
                                               {QStringLiteral("pASSET_ID"), m_request.assetId}},
                                              {QStringLiteral("pLEND_ID")})
                                      .value(QStringLiteral("pLEND_ID"))
                                      .toInt();
            }
            m_changed = true;
            // From here on the contract is a stored record and needs the same lock that
            // InitContract takes for an existing one.
            Lock(QString::number(m_contractId));
        }
        m_changed = true;
        saved = true;
        // Fetches what the server filled in, such as the contract number and state, and lets
        // ApplyRules open the buttons for a stored contract.
        LoadContract();
        },
        false);
    return saved;
}

// Gate in front of the actions that work on the stored contract. With Save disabled nothing is
// pending and it passes at once; a No to the question stops the action instead of dropping the
// edits.
bool Tfa_contract::EnsureSaved()
{
    if (!btn_save->isEnabled())
        return true;
    if (!CtAsk(Ct(9618005, "Menti a szerződés módosításait?")))
        return false;
    // Both conditions are needed: the save must succeed and must leave nothing marked as unsaved.
    return SaveClick() && !btn_save->isEnabled();
}

// Asks about edits first and only then unlocks and stores the layout, so a window that stays open
// keeps its lock.
void Tfa_contract::closeEvent(QCloseEvent *event)
{
    if (btn_save->isEnabled()) {
        if (CtAsk(Ct(9618005, "Menti a szerződés módosításait?")))
            SaveClick();
        else
            btn_save->setEnabled(false);
        // A refused save keeps the window open with the edits.
        if (btn_save->isEnabled()) {
            event->ignore();
            return;
        }
    }
    if (m_locked && CtDm()) {
        CtDm()->UnlockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId), true);
        // Keeps the destructor from releasing the lock a second time.
        m_locked = false;
    }
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    SaveGridLayout(QString::fromLatin1(kContractGridLayout), tv_lends);
    TZForm::closeEvent(event);
}

// Sends the close button through closeEvent, with its question and unlocking. An ignored close
// event makes close() return false, and the dialog stays open.
void Tfa_contract::reject()
{
    if (close())
        TZForm::reject();
}

// Serves both pickers. The id is worked on in a local copy and reaches the member only after a
// successful choice, so a cancelled chooser keeps the earlier partner.
void Tfa_contract::ChooseCustomerClick(bool contact)
{
    TZComboEdit *edit = contact ? cbe_contact : cbe_customer;
    QPlainTextEdit *address = contact ? m_contact_adress : m_customer_adress;
    int id = contact ? m_contactId : m_customerId;
    if (ChooseCustomer(id, edit, address, contact ? btn_contact_events : btn_customer_events) && id > 0) {
        if (contact) {
            m_contactId = id;
        } else {
            m_customerId = id;
            // The customer's default direction is set by code; the flag keeps the combo's handler
            // from checking it as if the user had picked it.
            m_loading = true;
            export_type->SetKeyValue(CtDm()->GetDefaultExportType(id));
            m_loading = false;
        }
        SetSaveEnabled(true);
    } else if ((contact ? m_contactId : m_customerId) <= 0) {
        // Nobody was chosen and nobody was set before, so the focus returns to the empty picker.
        edit->setFocus();
    }
}

namespace {

// Builds the request shared by new and edit; a lendId of 0 asks for a new lend. The contract's
// contact is handed over as the lend's driver.
TLendRequest CtLendRequest(Tfa_contract *window, int contractId, int lendId, int borrowTypeId, int customerId,
                         int contactId, bool workOrderRequired)
{
    TLendRequest r;
    r.owner = window;
    r.mode = 1;
    r.contractId = contractId;
    r.lendId = lendId;
    r.borrowTypeId = borrowTypeId;
    r.kind = QStringLiteral("K");
    r.customerId = customerId;
    r.driverId = contactId;
    r.workOrderRequired = workOrderRequired;
    return r;
}

} // namespace

// A lend needs a stored contract, so a new one is saved here without asking first. For an existing
// one EnsureSaved asks only when edits are pending.
void Tfa_contract::NewLendClick()
{
    if (!CtRight("rent_jour_new"))
        return;
    if (!m_existing && !SaveClick())
        return;
    if (m_contractId <= 0 || !EnsureSaved())
        return;
    TLendRequest r = CtLendRequest(this, m_contractId, 0, lcb_borrow_type->KeyValue().toInt(), m_customerId,
                                 m_contactId, m_request.workOrderRequired);
    Guarded([&] {
        if (!ShowLend(r))
            return;
        // ShowLend leaves the id of the lend in the request; taken over before the reload, it
        // becomes the selected row.
        m_currentLendId = r.lendId;
        m_changed = true;
        LoadContract();
    });
}

void Tfa_contract::EditLendClick()
{
    // The button's state is tested because a double click arrives here even when the list is empty
    // and the button is off.
    if (!btn_edit->isEnabled() || !CtRight("rent_jour_edit") || !EnsureSaved())
        return;
    TLendRequest r = CtLendRequest(this, m_contractId, m_currentLendId, lcb_borrow_type->KeyValue().toInt(),
                                 m_customerId, m_contactId, m_request.workOrderRequired);
    Guarded([&] {
        if (!ShowLend(r))
            return;
        m_changed = true;
        LoadContract();
    });
}

// Acts on m_currentLendId, and asks for confirmation only after the right has been checked.
void Tfa_contract::DeleteLendClick()
{
    if (m_currentLendId <= 0 || !CtRight("rent_jour_del"))
        return;
    if (!CtAsk(Ct(2001056, "Biztosan törli a kölcsönzést?")))
        return;
    Guarded([this] {
        FaDataMod()->DeleteLend(m_currentLendId);
        m_changed = true;
        // The deleted id must not be searched for again; with 0 LoadLends takes the row on which
        // the reopened query stands.
        m_currentLendId = 0;
        LoadContract();
    });
}

void Tfa_contract::BillingClick()
{
    if (m_contractId <= 0 || !EnsureSaved())
        return;
    Guarded([this] {
        // A default currency parameter of 0 or less becomes 1, so billing gets a positive currency
        // id.
        ShowLendBilling(m_contractId, m_currentLendId, std::max(1, CtDm()->GetSysParamInt(QStringLiteral("def_currency"))),
                        this);
        // Set whatever happened in the billing window, so the caller refreshes even if nothing was
        // billed.
        m_changed = true;
        LoadContract();
    });
}

// Signs in steps: check that the assets are free, give the contract a serial and a user if it
// lacks them, print the document when asked for, then ask whether it was signed. Each step can end
// the run, and what earlier steps wrote stays written.
void Tfa_contract::SignClick()
{
    if (!CtRight("rent_contract_sign") || !EnsureSaved() || m_contractId <= 0)
        return;
    Guarded([this] {
        TFaDataMod *fa = FaDataMod();
        TZRpcClientDBQuery *lends = qry_lends.get();
        // Every lend's asset must be free for its period; the list stops on the first busy one.
        m_loading = true;
        for (lends->First(); !lends->Eof(); lends->Next()) {
            if (!fa->IsAssetFree(m_contractId, FaInt(lends, "ASSET_ID"), FaDateTime(lends, "START_DATE"),
                                 FaDateTime(lends, "END_DATE"), 1)) {
                // The busy lend becomes the current one, so the message and the lend actions refer
                // to the same row.
                m_currentLendId = FaInt(lends, "LEND_ID");
                m_loading = false;
                CtSay(Ct(2001068, "A következő eszköz nem szabad:") + u' ' + FaText(lends, "NAME"));
                return;
            }
        }
        // The walk ended behind the last row, so the query returns to the first one and the
        // current lend follows it.
        lends->First();
        m_currentLendId = FaHasRow(lends) ? FaInt(lends, "LEND_ID") : 0;
        m_loading = false;
        TZRpcClientDBQuery *c = CtContract();
        TZRpcClientDBQuery *q = fa->qry.get();
        // Runs a one-column update on this contract through the data module's shared query. It is
        // closed first because other code may have left it open; the SQL must name its parameters
        // v and c.
        const auto update = [&](const char *sql, const QVariant &value) {
            q->Close();
            q->SetSql({QString::fromLatin1(sql)});
            TFaDataMod::SetParam(*q, QStringLiteral("v"), value);
            TFaDataMod::SetParam(*q, QStringLiteral("c"), m_contractId);
            q->ExecSQL();
        };
        if (FaText(c, "CONTRACT_SERIAL").isEmpty()) {
            // The number is drawn for the year of the server's clock, not of the local machine,
            // and only when the contract has none.
            const int serial =
                fa->RunProc(QStringLiteral("GET_BIZSZAM_CAR_CONTRACT"),
                            {{QStringLiteral("pprefix"), QStringLiteral("RENTSZER")},
                             {QStringLiteral("pyear"), CtDm()->GetServerDateTime().date().year()},
                             {QStringLiteral("pref_is"), QStringLiteral("N")}},
                            {QStringLiteral("result")})
                    .value(QStringLiteral("result"))
                    .toInt();
            update("update fa_contract set contract_serial = :v where contract_id = :c", serial);
            e_contract_datas->setText(QString::number(serial));
        }
        // Only a contract without a user gets the logged-in one, so signing again does not replace
        // the first.
        if (FaInt(c, "CONTRACT_USR") < 1)
            update("update fa_contract set contract_usr = :v where contract_id = :c", CtDm()->LoggedUserData().id);
        // The signed contract's document; without it the signing waits.
        if (chk_word->isChecked() &&
            !PrintFaLendContractTemplate(m_contractId, 3, 0, QStringLiteral("facontr"),
                                         Ct(2001313, "Bérleti szerződés"), 0))
            return;
        // The tick counts for one printing; the next signing prints only if it is set again.
        chk_word->setChecked(false);
        if (CtAsk(Ct(1008616, "Aláírták a szerződést?"))) {
            fa->RunProc(QStringLiteral("FA_DO_CONTRACT"), {{QStringLiteral("pContract_id"), m_contractId},
                                                            {QStringLiteral("pdate"),
                                                             FaDateParam(CtDm()->GetServerDateTime())}});
            m_changed = true;
        }
        // Runs after a No as well, because the serial and the user may already have been written.
        LoadContract();
    });
}

// Takes back the signature on the server. ApplyRules offers it on a stored contract only while
// INVOICED is 0, and the reload then enables what the new state allows.
void Tfa_contract::UnsignClick()
{
    if (!CtRight("rent_contract_del") || !EnsureSaved() || m_contractId <= 0)
        return;
    if (!CtAsk(Ct(2001101, "Biztosan visszavonja a szerződés aláírását?")))
        return;
    Guarded([this] {
        FaDataMod()->RunProc(QStringLiteral("FA_UNDO_CONTRACT"), {{QStringLiteral("pContract_id"), m_contractId}});
        m_changed = true;
        LoadContract();
    });
}

// Cancels the whole contract. The reload brings the new state, and at state 5 ApplyRules switches
// off all of its six controls.
void Tfa_contract::StornoClick()
{
    if (!CtRight("rent_contract_del") || m_contractId <= 0)
        return;
    if (!CtAsk(Ct(2001808, "Biztosan sztornózza a szerződést?")))
        return;
    Guarded([this] {
        FaDataMod()->StornoContract(m_contractId);
        m_changed = true;
        LoadContract();
    });
}

// Copies the current lend on the server, which does the date arithmetic; this method only gathers
// the answers. An option that is not wanted is passed as a null value, a wanted one as "y".
void Tfa_contract::CopyLendClick(bool toNextMonth)
{
    if (!CtRight("rent_jour_new") || m_contractId <= 0 || m_currentLendId <= 0)
        return;
    // The start day and the number of items are read from the query's row, so it must stand on the
    // current lend first.
    qry_lends->Locate(QStringLiteral("LEND_ID"), m_currentLendId, {});
    TFaParams params = {{QStringLiteral("pLEND_ID"), m_currentLendId}};
    QVariant sameStart, nextMonth;
    if (toNextMonth) {
        nextMonth = QStringLiteral("y");
        const QDateTime out = FaDateTime(qry_lends.get(), "OUT_DATE");
        // A lend handed out on the first needs no question. One handed out on the 17th asks with
        // 17 in the text, and a Yes sends "y" in pSAME_START.
        if (out.isValid() && out.date().day() > 1 &&
            CtAsk(Ct(2003107, "Az autó kiadása %s. napon volt. A következő időszak a következő hónap első napján "
                              "kezdődjön?")
                       .replace(QStringLiteral("%s"), QString::number(out.date().day()))))
            sameStart = QStringLiteral("y");
    }
    params.append({QStringLiteral("pSAME_START"), sameStart});
    params.append({QStringLiteral("pTO_NEXT_MOUNT"), nextMonth});
    QVariant copyItems;
    const int items = FaInt(qry_lends.get(), "LEND_ITEMS");
    // A lend without items is copied with no question, and pCOPY_ITEMS stays null.
    if (items > 0 &&
        CtAsk(Ct(2060783, "Az eredeti kölcsönzésnek „%s” tétele van.%b A következő időszakra ezeket is másolja?")
                   .replace(QStringLiteral("%s"), QString::number(items))
                   .replace(QStringLiteral("%b"), QStringLiteral("\n"))))
        copyItems = QStringLiteral("y");
    params.append({QStringLiteral("pCOPY_ITEMS"), copyItems});
    Guarded([&] {
        TFaDataMod *fa = FaDataMod();
        const int id = fa->RunProc(QStringLiteral("FA_COPY_LEND"), params, {QStringLiteral("RESULT")})
                           .value(QStringLiteral("RESULT"))
                           .toInt();
        // The copy becomes the current lend, so after the reload the user stands on it and not on
        // the original.
        m_currentLendId = id;
        fa->OpenSelectedLend(id);
        m_changed = true;
        LoadContract();
    });
}

// Moves the current lend to another contract of the same customer and kind. The server's reply
// tells how many lends the old contract has left, and that decides what must be reloaded.
void Tfa_contract::ChangeContractClick()
{
    if (m_currentLendId <= 0)
        return;
    const int chosen = ChooseContract(m_customerId, ContractKindIndex(m_request.kind));
    if (chosen <= 0)
        return;
    // Choosing the same contract is stopped here, before any call to the server.
    if (chosen == m_contractId) {
        CtSay(Ct(2001450, "Ugyanazt a szerződést választotta!"));
        return;
    }
    Guarded([&] {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("new_contract_id"), chosen);
        JsonPut(doc, QStringLiteral("plend_id"), m_currentLendId);
        const QVariant reply =
            TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.change_lend_contract"), {doc});
        // A missing reply becomes -1, which matches neither branch, so it is not mistaken for 0,
        // an emptied contract.
        const int left = JsonIsNone(reply) ? -1 : JsonToIntDef(reply, 0);
        if (left == 0) {
            CtSay(Ct(2001452, "Az eredeti szerződésnek nem maradt kölcsönzése, ezért sztornózva lett."));
            m_changed = true;
            // An emptied contract has been cancelled, so its state and buttons change too and the
            // full reload is needed.
            LoadContract();
        } else if (left > 0) {
            m_changed = true;
            // With, say, 2 lends left the contract itself is unchanged and only the list and
            // totals are read again. The moved lend is no longer found, so another row becomes
            // current.
            LoadLends();
        }
    });
}

// Entry point for callers. The request is both input and output: its ids are overwritten only when
// true is returned, so on false the caller keeps what it passed in.
bool ShowRentalContract(TContractRequest &request)
{
    if (!EnsureFaDataMod() || !EnsureDotDM() || !CtDm())
        return false;
    // Checked before any window opens, because FA_INSERT_CONTRACT returns no contract id without
    // this prefix and the user's typing would be in vain.
    if (CtDm()->GetSysParamStr(QStringLiteral("rent_contract_prefix")).trimmed().isEmpty()) {
        CtDm()->ShowSysParamNotSet(QStringLiteral("rent_contract_prefix"));
        return false;
    }
    // Other kinds have no contract window here; the request is passed field by field to the lend
    // window, and both ids come back from there.
    if (request.kind != u"K") {
        TLendRequest lend;
        lend.owner = request.owner;
        lend.mode = request.mode;
        lend.contractId = request.contractId;
        lend.lendId = request.lendId;
        lend.workOrderRequired = request.workOrderRequired;
        lend.assetId = request.assetId;
        lend.start = request.start;
        lend.end = request.end;
        lend.kind = request.kind;
        lend.borrowTypeId = request.borrowTypeId;
        const bool changed = ShowLend(lend);
        if (changed) {
            request.contractId = lend.contractId;
            request.lendId = lend.lendId;
        }
        return changed;
    }
    Tfa_contract window(request.owner);
    // A contract locked by someone else ends here without being shown.
    if (!window.InitContract(request))
        return false;
    window.exec();
    // The dialog's own result is not used: a user can save, sign or bill and then simply close, so
    // m_changed decides.
    if (!window.Changed())
        return false;
    request.contractId = window.ContractId();
    // The lend selected at closing goes back too, letting the caller stand on the same one.
    request.lendId = window.CurrentLendId();
    return true;
}

} // namespace qiro::fleet
