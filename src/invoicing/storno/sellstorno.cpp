/*
 * Runs the credit note window: the head fields, the lines kept in a draft on the server, and the
 * writing of that draft as an invoice. ShowSellStornoForm prepares the form, locks an existing
 * draft and runs the dialog. Lines come from the item editors or from picked invoice lines;
 * refresh then reads them back and v_sum totals them. temp_head_id ties it together: 0 means no
 * draft, and it returns to 0 once the draft is written or dropped. The loading flag mutes the
 * field handlers while code fills the fields.
 */
#include "invoicing/storno/sellstorno.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "invoicing/storno/stockissueprint.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/controlhelpers.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/items/sellstornoitem.h"
#include "invoicing/search/billlist.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::ShowRegisterError;

namespace {

// Locking and unlocking must use the same name with the same draft id, or the lock would stay
// behind after the window has gone.
const QString kStornoDraftLock = QStringLiteral("MOVE_TEMP_HEAD");

// An empty date field gives a null date and time, so it stays empty in the head; a filled one is
// sent as midnight of its day.
QDateTime StornoDateTime(const QDate &d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// The text has two decimals whatever the currency; the totals themselves stay Decimal.
QString StornoMoney(const Decimal &d)
{
    return qiro::AmountText(d.ToDouble(), 2);
}

} // namespace

// Builds the controls and leaves their values to ShowSellStornoForm, which knows whether a draft,
// a buyer or a currency was given. The lists are filled before the signals are connected, so
// filling them runs no handler.
Tsell_storno_frm::Tsell_storno_frm(QWidget *owner) : TSellVoucherForm(owner)
{
    SetName(QStringLiteral("sell_storno_frm"));
    setWindowTitle(GetLangText(1003141, QStringLiteral("Sale return")));
    loading = true;
    Q_head = std::make_unique<TZRpcClientDBDataset>();
    Q_head->SetOwner(this);
    Q_item = std::make_unique<TZRpcClientDBDataset>();
    Q_item->SetOwner(this);
    ds_item = std::make_unique<TDataSource>();
    ds_item->SetDataSet(Q_item.get());

    auto *seller = new QGroupBox(GetLangText(1003064, QStringLiteral("Seller")), this);
    ce_own_data = new QLineEdit(seller);
    ce_own_data->setObjectName(QStringLiteral("ce_own_data"));
    ce_own_data->setReadOnly(true);
    memo_own_data = new QPlainTextEdit(seller);
    memo_own_data->setObjectName(QStringLiteral("memo_own_data"));
    memo_own_data->setReadOnly(true);
    memo_own_data->setMaximumHeight(48);
    auto *sellerLayout = new QVBoxLayout(seller);
    sellerLayout->addWidget(ce_own_data);
    sellerLayout->addWidget(memo_own_data);

    auto *buyer = new QGroupBox(GetLangText(1003065, QStringLiteral("Buyer")), this);
    ce_customer = new QLineEdit(buyer);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ce_customerButton = new QToolButton(buyer);
    ce_customerButton->setObjectName(QStringLiteral("ce_customerButton"));
    ce_customerButton->setText(QStringLiteral("..."));
    m_customer = new QPlainTextEdit(buyer);
    m_customer->setObjectName(QStringLiteral("m_customer"));
    m_customer->setReadOnly(true);
    m_customer->setMaximumHeight(48);
    auto *buyerRow = new QHBoxLayout;
    buyerRow->addWidget(ce_customer, 1);
    buyerRow->addWidget(ce_customerButton);
    Label47 = new QLabel(GetLangText(0, QStringLiteral("Ügynök")), buyer);
    ce_agent = new QLineEdit(buyer);
    ce_agent->setObjectName(QStringLiteral("ce_agent"));
    ce_agentButton = new QToolButton(buyer);
    ce_agentButton->setObjectName(QStringLiteral("ce_agentButton"));
    ce_agentButton->setText(QStringLiteral("..."));
    m_agent = new QPlainTextEdit(buyer);
    m_agent->setObjectName(QStringLiteral("m_agent"));
    m_agent->setReadOnly(true);
    m_agent->setMaximumHeight(36);
    auto *agentRow = new QHBoxLayout;
    agentRow->addWidget(Label47);
    agentRow->addWidget(ce_agent, 1);
    agentRow->addWidget(ce_agentButton);
    auto *buyerLayout = new QVBoxLayout(buyer);
    buyerLayout->addLayout(buyerRow);
    buyerLayout->addWidget(m_customer);
    buyerLayout->addLayout(agentRow);
    buyerLayout->addWidget(m_agent);

    auto *gb_head = new QGroupBox(this);
    // b_OkClick finds this box by its object name to check the required fields, so the name has to
    // stay the same in both places.
    gb_head->setObjectName(QStringLiteral("gb_head"));
    const auto combo = [gb_head](const char *name) {
        auto *c = new QComboBox(gb_head);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto line = [gb_head](const char *name) {
        auto *e = new QLineEdit(gb_head);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    cdb_paytype = combo("cdb_paytype");
    cdb_currency = combo("cdb_currency");
    export_type = combo("export_type");
    dbc_defstore = combo("dbc_defstore");
    de_deadline_d = inv::NewOptionalDateEdit(gb_head, "de_deadline_d");
    de_create_d = inv::NewOptionalDateEdit(gb_head, "de_create_d");
    de_perform_d = inv::NewOptionalDateEdit(gb_head, "de_perform_d");
    de_vat_d = inv::NewOptionalDateEdit(gb_head, "de_vat_d");
    e_invnumber = line("e_invnumber");
    e_memo = line("e_memo");
    e_memo->setMaxLength(60);
    e_original_invoice = line("e_original_invoice");
    ne_rate = line("ne_rate");
    // The rate comes from the draft's head, from cdb_currencyKeyValueChanged or from the 1 set at
    // opening, so the field takes no typing.
    ne_rate->setEnabled(false);
    auto *grid = new QGridLayout(gb_head);
    // The caption is handed back because some are needed later: l_credate and l_vat_date are
    // hidden with their fields, and write_head puts the text of Label10 or l_vat_date into its
    // closing date message.
    const auto add = [grid](int row, int col, int textId, const char *caption, QWidget *w) {
        return addHeadField(grid, row, col, textId, caption, w);
    };
    add(0, 0, 1003132, "Bill number", e_invnumber);
    add(0, 1, 0, "Eredeti számla", e_original_invoice);
    l_credate = add(1, 0, 0, "Kelte", de_create_d);
    Label10 = add(1, 1, 0, "Teljesítés", de_perform_d);
    l_vat_date = add(2, 0, 0, "ÁFA dátum", de_vat_d);
    add(2, 1, 0, "Fizetési határidő", de_deadline_d);
    add(3, 0, 0, "Fizetési mód", cdb_paytype);
    add(3, 1, 0, "Deviza", cdb_currency);
    add(4, 0, 0, "Árfolyam", ne_rate);
    add(4, 1, 0, "Export típus", export_type);
    add(5, 0, 0, "Alapértelmezett raktár", dbc_defstore);
    add(5, 1, 0, "Megjegyzés", e_memo);
    // The head fields the write needs carry the required marking; OK checks them in order.
    for (QWidget *w : std::initializer_list<QWidget *>{de_create_d, de_perform_d, de_vat_d, de_deadline_d, cdb_paytype,
                                                       cdb_currency, export_type})
        inv::MarkRequired(w);

    auto *head = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(seller);
    left->addWidget(buyer);
    head->addLayout(left, 2);
    head->addWidget(gb_head, 3);

    DBGrid1 = new TZcxGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    tv_items = qiro::masterdata::CreateRegisterView(
        DBGrid1,
        {{.field = QStringLiteral("TEMPTYPE"), .textId = 0, .caption = QStringLiteral("Item type")},
         {.field = QStringLiteral("ART_NUMBER"), .textId = 0, .caption = QStringLiteral("Finis code")},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 0, .caption = QStringLiteral("Part description"),
          .width = 220},
         {.field = QStringLiteral("QUANTITY"), .textId = 0, .caption = QStringLiteral("Quantity")},
         {.field = QStringLiteral("UNITNAME"), .textId = 0, .caption = QStringLiteral("Unit of meas.")},
         {.field = QStringLiteral("CURR_PRICE"), .textId = 0, .caption = QStringLiteral("Net price")},
         {.field = QStringLiteral("CURR_NETTO"), .textId = 0, .caption = QStringLiteral("Net value")},
         {.field = QStringLiteral("CURR_VAT"), .textId = 0, .caption = QStringLiteral("VAT value")},
         {.field = QStringLiteral("CURR_BRUTTO"), .textId = 0, .caption = QStringLiteral("Total value")},
         {.field = QStringLiteral("STOCKNAME"), .textId = 0, .caption = QStringLiteral("Store")},
         {.field = QStringLiteral("SERIAL_NUMBER"), .textId = 0, .caption = QStringLiteral("Order numbe")},
         {.field = QStringLiteral("COSTCOVER"), .textId = 0, .caption = QStringLiteral("Costcover")}},
        ds_item.get());
    ce_nettosum = new QLineEdit(this);
    ce_nettosum->setObjectName(QStringLiteral("ce_nettosum"));
    ce_vatsum = new QLineEdit(this);
    ce_vatsum->setObjectName(QStringLiteral("ce_vatsum"));
    ce_brutto = new QLineEdit(this);
    ce_brutto->setObjectName(QStringLiteral("ce_brutto"));
    dbc_itemtype = new QComboBox(this);
    dbc_itemtype->setObjectName(QStringLiteral("dbc_itemtype"));
    // The box stays hidden and serves as storage: prefix_settings ticks it from the prefix's
    // autoprint setting, and b_OkClick reads it to decide on printing.
    chk_print_after_write = new QCheckBox(this);
    chk_print_after_write->setObjectName(QStringLiteral("chk_print_after_write"));
    chk_print_after_write->hide();
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(GetLangText(0, QStringLiteral("Tételtípus"))));
    sums->addWidget(dbc_itemtype);
    sums->addStretch(1);
    for (auto [edit, id, text] : {std::tuple{ce_nettosum, 0, "Nettó"}, std::tuple{ce_vatsum, 0, "ÁFA"},
                                  std::tuple{ce_brutto, 0, "Bruttó"}}) {
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        sums->addWidget(new QLabel(GetLangText(id, QString::fromLatin1(text))));
        sums->addWidget(edit);
    }

    B_new_rec = inv::NewButton(this, "B_new_rec", 2212708, "Új tétel");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1003923, "Delete");
    btn_old_invitems = inv::NewButton(this, "btn_old_invitems", 0, "Régi számla adatai");
    b_insert_handling_fee = inv::NewButton(this, "b_insert_handling_fee", 0, "Manipulačný poplatok");
    b_print = inv::NewButton(this, "b_print", 1006024, "Print");
    b_Ok = inv::NewButton(this, "b_Ok", 1000582, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000583, "Cancel");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, btn_old_invitems, b_insert_handling_fee, b_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(sums);
    layout->addLayout(buttons);
    resize(1050, 680);

    Tdata_mod *dm = Tdata_mod::Instance();
    // The creation date is the performance date where the installation keeps them one.
    const bool createShown = !(dm && dm->GetSysParamFlag(QStringLiteral("inv_credate_perform_date")));
    // With the system flag set, the creation and VAT dates disappear together with their captions.
    // de_perform_dExit looks at their visibility and copies the performance date into them, so
    // hiding them here also switches that copying on.
    for (QWidget *w : std::initializer_list<QWidget *>{de_create_d, l_credate, de_vat_d, l_vat_date})
        w->setVisible(createShown);
    b_insert_handling_fee->setVisible(dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4);
    const bool agents = dm && dm->GetSysParamFlag(QStringLiteral("use_agent"));
    for (QWidget *w : std::initializer_list<QWidget *>{Label47, ce_agent, ce_agentButton, m_agent})
        w->setVisible(agents);
    fillLists();

    connect(ce_customerButton, &QToolButton::clicked, this, [this] { ce_customerButtonClick(); });
    connect(ce_customer, &QLineEdit::returnPressed, this, [this] { ce_customerButtonClick(); });
    // textEdited comes from the user's typing and not from setText, so showing a buyer's name from
    // code does not count as typing over it.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] { customerChanged(); });
    connect(ce_agentButton, &QToolButton::clicked, this, [this] { ce_agentButtonClick(); });
    connect(ce_agent, &QLineEdit::returnPressed, this, [this] { ce_agentButtonClick(); });
    // Typing over the agent forgets the chosen one. With agent_id at 0 and text in the field,
    // ce_agentExit then opens the chooser.
    connect(ce_agent, &QLineEdit::textEdited, this, [this] {
        if (!loading)
            agent_id = 0;
    });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(btn_old_invitems, &QPushButton::clicked, this, [this] { btn_old_invitemsClick(); });
    connect(b_insert_handling_fee, &QPushButton::clicked, this, [this] { b_insert_handling_feeClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    // currentIndexChanged also fires when code selects an entry. Code that wants no reaction sets
    // loading first, while cus_data leaves it off to get the new currency's rate through this very
    // signal.
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { cdb_currencyKeyValueChanged(); });
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] { export_typeKeyValueChanged(); });
    // activated comes from the user's own choice, even of the entry already selected, and not from
    // a selection made by code.
    connect(cdb_paytype, &QComboBox::activated, this, [this] { cdb_paytypeCloseUp(); });
    connect(de_perform_d, &QDateEdit::editingFinished, this, [this] { de_perform_dExit(); });
    // A new creation date moves the deadline along by the agreed number of days: with
    // deadline_days at 8, 1 March gives 9 March.
    connect(de_create_d, &QDateEdit::editingFinished, this, [this] {
        if (!loading && inv::OptionalDate(de_create_d).isValid())
            inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d).addDays(deadline_days));
    });
    // eventFilter handles the item keys of the first three, the leaving of the buyer, agent and
    // deadline fields, and the entering of the performance date. A widget not listed here would
    // get none of that.
    for (QObject *o : std::initializer_list<QObject *>{tv_items, dbc_defstore, dbc_itemtype, ce_customer, ce_agent,
                                                       de_deadline_d, de_perform_d})
        o->installEventFilter(this);
    connect(tv_items, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && b_mod_rec->isEnabled())
            b_mod_recClick();
    });
    // current_item_id follows the focused line, and the buttons follow it. refresh moves the focus
    // with loading on and reads the id itself afterwards, so the passing rows are ignored.
    connect(tv_items, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!loading) {
            current_item_id = itemValue(QStringLiteral("TEMP_ID")).toInt();
            updateButtons();
        }
    });
    loading = false;
    FinishCreate();
}

// Releases the lock if the form goes while it still holds a draft. The other ways out set
// temp_head_id to 0 after unlocking, so the lock is not released twice.
Tsell_storno_frm::~Tsell_storno_frm()
{
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && temp_head_id > 0)
        dm->UnlockRecord(kStornoDraftLock, temp_head_id);
    // The members ds_item and Q_item are destroyed right after this body, the child widgets later
    // by the base class. The view has to let go of its source first, or it would be left pointing
    // at a destroyed one.
    tv_items->SetDataSource(nullptr);
}

// Fills the payment method, currency, export type and store lists. Without a session they stay
// empty.
void Tsell_storno_frm::fillLists()
{
    if (!Tdata_mod::Instance() || !Tdata_mod::Instance()->GetAppSession())
        return;
    // Each entry carries its key as the item data and the whole row one role further. Other
    // methods read DEC, DEF_DEADLINE and STORETYPE_ID from that row without asking the server
    // again, so a column dropped from a select here would read as 0 there.
    const auto fill = [](QComboBox *box, const QString &sql, const char *key, const char *text) {
        box->clear();
        for (const QVariantMap &row : RegisterQueryRows(sql)) {
            box->addItem(row.value(QString::fromLatin1(text)).toString(), row.value(QString::fromLatin1(key)));
            box->setItemData(box->count() - 1, row, Qt::UserRole + 1);
        }
    };
    fill(cdb_paytype,
         QStringLiteral("select paytype_id, description, ptype_type, def_deadline from paytype order by paytype_id"),
         "PAYTYPE_ID", "DESCRIPTION");
    fill(cdb_currency,
         QStringLiteral("select currency_id, iso_code, dec from currency where deleted is null order by currency_id"),
         "CURRENCY_ID", "ISO_CODE");
    fill(export_type,
         QStringLiteral("select item_id, description from code_list where list_name = 'export_type' and deleted is "
                        "null order by item_id"),
         "ITEM_ID", "DESCRIPTION");
    // The site id is written into the text as a number, because fill runs its SQL without
    // parameters.
    fill(dbc_defstore,
         QStringLiteral("select stock_id, name, storetype_id from stock where deleted is null and site_id = :s order "
                        "by name")
             .replace(QStringLiteral(":s"), QString::number(Tdata_mod::Instance()->OwnSiteId())),
         "STOCK_ID", "NAME");
    inv::SelectByKey(dbc_defstore, Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_store")));
}

// Reads a field of the focused line. The view's row is turned into a dataset position first, as
// the two orders need not agree. With no focused row, a closed dataset or an unknown field the
// result is an empty value, whose toInt is 0; callers take that 0 as no line.
QVariant Tsell_storno_frm::itemValue(const QString &field) const
{
    const int row = tv_items->FocusedRowIndex();
    const int p = row >= 0 ? tv_items->RowPosition(row) : -1;
    const TField *f = Q_item->Active() ? Q_item->FindField(field) : nullptr;
    return p >= 0 && f ? Q_item->ValueAt(p, f) : QVariant();
}

// Sets the buttons from editable, the focused line, the original invoice and the buyer. It has to
// run after each change of these, and refresh therefore calls it after v_sum, which may change
// original_id.
void Tsell_storno_frm::updateButtons()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool outInv = dm && dm->GetSysParamFlag(QStringLiteral("OUT_INV"));
    // Once the credit note names an original invoice, new lines come from the picker behind
    // btn_old_invitems and not from the item editors.
    B_new_rec->setEnabled(editable && original_id == 0);
    b_mod_rec->setEnabled(editable && current_item_id > 0);
    b_del_rec->setEnabled(editable && current_item_id > 0);
    b_print->setEnabled(current_item_id != 0);
    // OK needs a focused line, except where OUT_INV is set and an original invoice is named: there
    // a credit note without lines may be written too.
    b_Ok->setEnabled(editable && (current_item_id > 0 || (outInv && original_id != 0)));
    btn_old_invitems->setEnabled(customer_id > 0);
}

// Takes the decimals from the row fillLists stored with the currency. With nothing selected the
// result is 0.
void Tsell_storno_frm::setCurrencyDecimals()
{
    currency_decimals =
        cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("DEC")).toInt();
}

// Asked before lines are added, changed or picked, since their amounts depend on this currency and
// rate.
bool Tsell_storno_frm::checkCurrency()
{
    return Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(),
                                           Decimal::FromString(ne_rate->text()).ToDouble(), cdb_currency);
}

// ---------------------------------------------------------------------------------------
// Opening

bool Tsell_storno_frm::prefix_settings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset settings;
    // The reply is read as one row per item type of the prefix. The settings of the prefix as a
    // whole are taken from row 0.
    settings.LoadJsonResult(
        dm->GetAppSession()->Call(QStringLiteral("invoice_document.sell_prefix_datas"), {prefix}));
    // A column missing from the reply reads as empty, which the settings below take as off.
    const auto cell = [&settings](int row, const char *name) {
        const TField *f = settings.FindField(QString::fromLatin1(name));
        return f ? settings.ValueAt(row, f) : QVariant();
    };
    QList<int> types;
    for (int row = 0; row < settings.RecordCount(); ++row) {
        // Keeps each type once and leaves out empty ones and type 20: rows with 1, 1, 20 and 3
        // leave 1 and 3.
        const QVariant type = cell(row, "temptype_id");
        if (!type.isNull() && type.toInt() != 20 && !types.contains(type.toInt()))
            types << type.toInt();
    }
    if (settings.RecordCount() > 0) {
        // These settings are on when their text is not empty, whatever the text says. A filled
        // cre_date_sysdate thus locks the creation date.
        chk_print_after_write->setChecked(!cell(0, "autoprint").toString().isEmpty());
        def_book_id = cell(0, "def_inv_book_id").toInt();
        is_export = !cell(0, "is_export").toString().isEmpty();
        is_receipt = !cell(0, "is_receipt").toString().isEmpty();
        de_create_d->setEnabled(cell(0, "cre_date_sysdate").toString().isEmpty());
    }
    // Without an item type no line could be added, so the false makes ShowSellStornoForm release
    // the draft and open nothing.
    if (types.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(1003507, QStringLiteral("A(z) %s prefixhez nincs tételtípus beállítva!")),
                              {prefix}),
                      mtError, mbOK);
        return false;
    }
    static const struct
    {
        int type;
        int textId;
        const char *text;
    } kTypeNames[] = {{inv::kItemArticle, 0, "Cikk tétel"},
                      {inv::kItemNonArticle, 0, "Nem cikk tétel"},
                      {inv::kItemMemo, 0, "Megjegyzés sor"}};
    dbc_itemtype->clear();
    // A type not in the name table is listed by its number. It can be selected, but B_new_recClick
    // has no editor for it and says so.
    for (int type : std::as_const(types)) {
        QString name = QString::number(type);
        for (const auto &n : kTypeNames)
            if (n.type == type)
                name = GetLangText(n.textId, QString::fromUtf8(n.text));
        dbc_itemtype->addItem(name, type);
    }
    dbc_itemtype->setCurrentIndex(0);
    return true;
}

// Fills the head fields from the draft on the server. The lines are not touched; callers run
// refresh after it for those.
void Tsell_storno_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("langid"), dm->GetDefLangIndex() + 1);
    JsonPut(doc, QStringLiteral("headid"), temp_head_id);
    Q_head->LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("invoice_document.sell_read_head"), {doc}));
    // Without a reply row each field reads as empty and the head comes out blank.
    // ShowSellStornoForm looks at the record count afterwards to tell that case.
    const auto v = [this](const char *name) {
        const TField *f = Q_head->Active() ? Q_head->FindField(QString::fromLatin1(name)) : nullptr;
        return f && Q_head->RecordCount() > 0 ? Q_head->ValueAt(0, f) : QVariant();
    };
    // The former value is put back at the end, so a caller that had already muted the handlers
    // stays muted.
    const bool wasLoading = std::exchange(loading, true);
    prefix = v("prefix_id").toString();
    // A draft not numbered yet shows its prefix.
    QString number;
    if (v("prefix_serial").toInt() > 0)
        dm->GetPrefixStr(prefix, v("prefix_year").toInt(), v("prefix_serial").toInt(), number);
    e_invnumber->setText(number.isEmpty() ? prefix : number);
    customer_id = v("customer").toInt();
    ce_customer->setText(v("cus_name").toString());
    m_customer->setPlainText(CusPostCodeCityLine(v("cus_postcode").toString(), v("city").toString()) +
                             QLatin1Char('\n') + v("cus_address").toString());
    inv::SetOptionalDate(de_create_d, inv::ReplyDate(v("cre_date")));
    inv::SetOptionalDate(de_perform_d, inv::ReplyDate(v("perform_date")));
    // Kept as the date to go back to when a changed performance date turns out to have no rate.
    perform_before_edit = inv::OptionalDate(de_perform_d);
    inv::SetOptionalDate(de_vat_d, inv::ReplyDate(v("vat_date")));
    inv::SetOptionalDate(de_deadline_d, inv::ReplyDate(v("deadline")));
    if (!v("original_inv").toString().isEmpty())
        e_original_invoice->setText(v("original_inv").toString());
    e_memo->setText(v("memo").toString());
    // The draft holds the original invoice with a minus and the window holds it without: -512
    // becomes 512 here, and write_head sends -512 again.
    original_id = std::abs(v("original_id").toInt());
    inv::SelectByKey(cdb_currency, v("currency_id"));
    setCurrencyDecimals();
    previous_currency = cdb_currency->currentData().toInt();
    ne_rate->setText(Decimal::FromVariant(v("rate")).ToString());
    // A draft without an export type is shown as type 1, which the test two lines on does not
    // count as export.
    inv::SelectByKey(export_type, v("export_type").isNull() ? QVariant(1) : v("export_type"));
    inv::SelectByKey(cdb_paytype, v("paytypeid"));
    is_export = export_type->currentData().toInt() > 1;
    is_receipt = !v("is_receipt").toString().isEmpty();
    showAgent(v("agent_id").toInt());
    loading = wasLoading;
    // The buyer's payment terms.
    if (customer_id > 0) {
        const QVariantMap c = RegisterQueryRow(
            QStringLiteral("select c.def_paytype_id, c.deadline_default, nvl(c.def_deadline, p.def_deadline) "
                           "cus_deadline from customer c left join paytype p on p.paytype_id = c.def_paytype_id "
                           "where c.cus_id = :cusid"),
            {{QStringLiteral("cusid"), customer_id}});
        deadline_default = !c.value(QStringLiteral("DEADLINE_DEFAULT")).toString().isEmpty();
        cus_def_paytype = c.value(QStringLiteral("DEF_PAYTYPE_ID")).toInt();
        cus_deadline_days = c.value(QStringLiteral("CUS_DEADLINE")).toInt();
    }
    // A payment method other than the buyer's default brings its own deadline, the default one the
    // buyer's. With 30 days for the buyer and 8 for another method, a draft with that other method
    // gets 8.
    deadline_days = cdb_paytype->currentData().toInt() != cus_def_paytype
                        ? cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("DEF_DEADLINE")).toInt()
                        : cus_deadline_days;
    updateButtons();
}

// Reads the draft's lines again, totals them and puts the focus back on the line current_item_id
// names. A caller that added a line sets that id first, so the new line ends up focused. loading
// keeps the focus signals quiet meanwhile.
void Tsell_storno_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    loading = true;
    if (temp_head_id > 0) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("langid"), dm->GetDefLangIndex() + 1);
        JsonPut(doc, QStringLiteral("headid"), temp_head_id);
        JsonPut(doc, QStringLiteral("pe"), 1);
        Q_item->LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("invoice_document.sell_read_q_item"), {doc}));
    } else {
        // Without a draft there are no lines, and the closed dataset makes v_sum come out at zero.
        Q_item->Close();
    }
    v_sum();
    const TField *id = Q_item->Active() ? Q_item->FindField(QStringLiteral("TEMP_ID")) : nullptr;
    // The first line is the fallback when the wanted one is gone, and -1 stands for an empty list.
    // The loop goes through the view's rows and asks RowPosition for each, so a sorted list finds
    // the right line too.
    int focus = tv_items->RowCount() > 0 ? 0 : -1;
    for (int row = 0; id && row < tv_items->RowCount(); ++row)
        if (Q_item->ValueAt(tv_items->RowPosition(row), id).toInt() == current_item_id)
            focus = row;
    if (focus >= 0)
        tv_items->SetFocusedRowIndex(focus);
    loading = false;
    // Read anew from the line that really has the focus: after a delete that is the first line,
    // and in an empty list the id becomes 0, which switches the line buttons off.
    current_item_id = itemValue(QStringLiteral("TEMP_ID")).toInt();
    updateButtons();
}

// Totals the loaded lines and settles which original invoice the credit note names. Two lines with
// net -100 and -50 and VAT -27 and -13.5 give net -150, VAT -40.5 and gross -190.5. A column
// missing from the dataset counts as zero.
void Tsell_storno_frm::v_sum()
{
    net_total = vat_total = stock_value_total = Decimal();
    original_inv_ids.clear();
    const auto f = [this](const char *name) {
        return Q_item->Active() ? Q_item->FindField(QString::fromLatin1(name)) : nullptr;
    };
    const TField *fNet = f("CURR_NETTO"), *fVat = f("CURR_VAT"), *fQ = f("QUANTITY"), *fStore = f("STOREPRICE"),
                 *fOrig = f("ORIGINAL_INV_ID");
    for (int row = 0; Q_item->Active() && row < Q_item->RecordCount(); ++row) {
        const auto num = [&](const TField *field) {
            return field ? Decimal::FromVariant(Q_item->ValueAt(row, field)) : Decimal();
        };
        net_total += num(fNet);
        vat_total += num(fVat);
        // Quantity times store price, kept for the stock issue voucher that print_after_write
        // prints.
        stock_value_total += num(fQ) * num(fStore);
        // A line without an original invoice gives 0 and is passed over, so a memo line beside the
        // lines of one invoice does not stop that invoice from being named.
        const int orig = fOrig ? Q_item->ValueAt(row, fOrig).toInt() : 0;
        if (orig != 0 && !original_inv_ids.contains(QString::number(orig)))
            original_inv_ids << QString::number(orig);
    }
    gross_total = net_total + vat_total;
    ce_nettosum->setText(StornoMoney(net_total));
    ce_vatsum->setText(StornoMoney(vat_total));
    ce_brutto->setText(StornoMoney(gross_total));
    // Lines of one invoice name it as the original; lines of several name none.
    if (original_inv_ids.size() == 1 && original_inv_ids.first().toInt() != original_id) {
        // Reached when the lines point to an invoice other than the one named so far, so the
        // number is not asked for again at each refresh.
        original_id = original_inv_ids.first().toInt();
        e_original_invoice->setText(RegisterQueryRow(QStringLiteral("select filing_prefix from invoice where "
                                                                    "inv_id = :id"),
                                                     {{QStringLiteral("id"), original_id}})
                                        .value(QStringLiteral("FILING_PREFIX"))
                                        .toString());
    } else if (original_inv_ids.size() != 1 && !net_total.IsZero()) {
        // With a net total of zero, as in a list still empty, this is skipped and the original
        // invoice given at opening or by the draft stays in place.
        original_id = 0;
        e_original_invoice->clear();
    }
}

// Takes over the buyer's details as the head's defaults: address, payment method and deadline,
// export type, currency and agent. customer_id must be set before the call.
void Tsell_storno_frm::cus_data()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The deadline depends on DEADLINE_DEFAULT. If it is empty, the buyer's own days count, or the
    // payment method's where the buyer has none; if it is filled, the method's days count. With 30
    // for the buyer and 8 for the method that gives 30 or 8.
    const QVariantMap c = RegisterQueryRow(
        QStringLiteral("select c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, c.def_paytype_id, "
                       "c.deadline_default, decode(c.deadline_default, null, nvl(c.def_deadline, p.def_deadline), "
                       "p.def_deadline) cus_deadline, c.def_currency def_curr, get_cus_agent(c.cus_id) def_agent "
                       "from customer c left join paytype p on p.paytype_id = c.def_paytype_id where c.cus_id = "
                       ":cusid"),
        {{QStringLiteral("cusid"), customer_id}});
    loading = true;
    ce_customer->setText(c.value(QStringLiteral("CUS_NAME")).toString());
    m_customer->setPlainText((c.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                              c.value(QStringLiteral("CUS_CITY")).toString())
                                 .trimmed() +
                             QLatin1Char('\n') + c.value(QStringLiteral("CUS_ADDRESS")).toString());
    inv::SelectBuyerPaytype(cdb_paytype, is_receipt, false, c, cus_deadline_days, deadline_default);
    cus_def_paytype = cdb_paytype->currentData().toInt();
    inv::SelectByKey(export_type, dm->GetDefaultExportType(customer_id));
    loading = false;
    deadline_days = cus_deadline_days;
    // The deadline is counted from the creation date: 3 May and 30 days give 2 June. Without a
    // creation date it is left alone.
    if (inv::OptionalDate(de_create_d).isValid())
        inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d).addDays(deadline_days));
    // A buyer without a currency of their own gets the home currency.
    const int currency = c.value(QStringLiteral("DEF_CURR")).toInt() > 0 ? c.value(QStringLiteral("DEF_CURR")).toInt()
                                                                         : dm->DefaultCurrencyData().currency_id;
    // loading is off here on purpose: the selection has to reach cdb_currencyKeyValueChanged,
    // which fetches the rate and converts the draft's lines. previous_currency is set first, so a
    // currency without a rate can be taken back.
    if (currency != cdb_currency->currentData().toInt()) {
        previous_currency = cdb_currency->currentData().toInt();
        inv::SelectByKey(cdb_currency, currency);
    }
    // A buyer without an agent leaves the agent field as it is.
    if (const int agent = c.value(QStringLiteral("DEF_AGENT")).toInt(); agent > 0) {
        loading = true;
        showAgent(agent);
        loading = false;
    }
    updateButtons();
}

// Sets agent_id, which write_head sends, together with the name and address shown for it. An id of
// 0 or less clears all three.
void Tsell_storno_frm::showAgent(int agentId)
{
    agent_id = agentId;
    if (agentId <= 0) {
        ce_agent->clear();
        m_agent->clear();
        return;
    }
    const QVariantMap a = RegisterQueryRow(
        QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address from customer where cus_id = :id"),
        {{QStringLiteral("id"), agentId}});
    ce_agent->setText(a.value(QStringLiteral("CUS_NAME")).toString());
    m_agent->setPlainText((a.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                           a.value(QStringLiteral("CUS_CITY")).toString())
                              .trimmed() +
                          QLatin1Char('\n') + a.value(QStringLiteral("CUS_ADDRESS")).toString());
}

// Writes the head fields to the draft, making the draft if there is none yet. Adding a line starts
// with this, because a line needs the id of the head it belongs to.
bool Tsell_storno_frm::new_head()
{
    int id = temp_head_id;
    if (!write_head(id) || id == 0)
        return false;
    // A new draft is locked once, right after it got its id. On later calls the lock is already
    // held and the head is just written again.
    if (temp_head_id == 0) {
        if (!Tdata_mod::Instance()->LockRecord(kStornoDraftLock, id, e_invnumber->text(),
                                               GetLangText(1003455, QStringLiteral("Számla"))))
            return false;
    }
    // Set after the lock was granted; when it is refused, the window goes on without a draft.
    temp_head_id = id;
    return true;
}

// ---------------------------------------------------------------------------------------
// Items

void Tsell_storno_frm::fillStornoItemArgs(TSellStornoItemArgs &a) const
{
    // The head values an article line needs, the same for a new line and for a changed one. What
    // belongs to the line itself is up to the caller.
    a.tempHeadId = temp_head_id;
    a.customerId = customer_id;
    a.exportType = export_type->currentData().toInt();
    a.isExport = is_export;
    a.currencyId = cdb_currency->currentData().toInt();
    a.currencyName = cdb_currency->currentText();
    a.currencyDecimals = currency_decimals;
    a.rate = Decimal::FromString(ne_rate->text());
}

// Adds a line of the type chosen in dbc_itemtype. The head is written before the editor opens, so
// a cancelled editor can leave a draft without lines, and closing then asks about it.
void Tsell_storno_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || !checkCurrency())
        return;
    onItems([this] {
        if (!new_head())
            return;
        const int type = dbc_itemtype->currentData().toInt();
        // New lines go to the end: with 5 as the highest item number the next one gets 6, even if
        // numbers below are free.
        const int nextNo = Tdata_mod::MaxItemNo(Q_item.get()) + 1;
        bool written = false;
        int id = 0;
        if (type == inv::kItemArticle) {
            TSellStornoItemArgs a;
            fillStornoItemArgs(a);
            a.itemNo = nextNo;
            a.stockId = dbc_defstore->currentData().toInt();
            const int storeType =
                dbc_defstore->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("STORETYPE_ID")).toInt();
            // The store's type goes along as the source; 1 stands in when no store is selected or
            // it has no type.
            a.fromType = storeType > 0 ? storeType : 1;
            written = EditSellStornoItem(this, a);
            id = a.tempItemId;
        } else if (type == inv::kItemNonArticle) {
            TSellNonArticleItemArgs a;
            startNonArticleLine(a, temp_head_id, nextNo, customer_id, export_type->currentData().toInt(),
                                currency_decimals, cdb_currency->currentText(), ne_rate->text());
            a.bookId = def_book_id;
            a.sign = -1;
            a.printOnlyValue = true;
            written = EditSellNonArticleItem(this, a);
            id = a.tempItemId;
            // The book chosen for this line is offered for the next one, but a cancelled editor
            // does not change it.
            if (written)
                def_book_id = a.bookId;
        } else if (type == inv::kItemMemo) {
            written = addMemoLine(temp_head_id, nextNo, id);
        } else {
            // Types listed by prefix_settings without an editor end here, with nothing added.
            ShowProgramError(QStringLiteral("Cannot add this itemtype !!"));
            return;
        }
        if (written) {
            // Set before refresh, which looks for this id to focus the new line.
            current_item_id = id;
            refresh();
        }
    });
}

// Runs a change of the lines, shows what it throws as a message and gives the focus back to the
// list. A return inside the action leaves the action alone, so the focus is set then as well.
void Tsell_storno_frm::onItems(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    tv_items->setFocus();
}

void Tsell_storno_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || !checkCurrency())
        return;
    // The editor is picked by the line's own type and not by the choice in dbc_itemtype, which is
    // for new lines. A type without a branch below changes nothing.
    const int type = itemValue(QStringLiteral("TEMPTYPE_ID")).toInt();
    const auto num = [this](const char *field) { return Decimal::FromVariant(itemValue(QLatin1String(field))); };
    const auto whole = [this](const char *field) { return itemValue(QLatin1String(field)).toInt(); };
    onItems([&] {
        bool written = false;
        if (type == inv::kItemArticle) {
            TSellStornoItemArgs a;
            fillStornoItemArgs(a);
            // The head values are filled in first and the line's own values after them. The free
            // stock is asked for last, because it needs the article id the line brings.
            LoadStornoItemArgs(a, [this](const QString &field) { return itemValue(field); });
            a.freeStock = Decimal::FromDouble(Tdata_mod::Instance()->GetPartFreeStock(a.articleId));
            written = EditSellStornoItem(this, a);
        } else if (type == inv::kItemNonArticle) {
            TSellNonArticleItemArgs a;
            a.tempHeadId = temp_head_id;
            // The id and number of the existing line go along, where a new line would have no id
            // yet and the next free number.
            a.tempItemId = whole("TEMP_ID");
            a.itemNo = whole("ITEM_NO");
            a.customerId = customer_id;
            a.exportType = export_type->currentData().toInt();
            a.discountId = whole("DISCOUNT_ID");
            a.taxId = whole("TAX_ID");
            a.unitId = whole("UNIT_ID");
            a.bookId = whole("BOOKID");
            a.costCoverId = whole("COSTCOVERID");
            a.kshId = whole("KSH_ID");
            a.agentId = whole("AGENT_ID");
            a.price = num("CURR_PRICE");
            a.quantity = num("QUANTITY");
            a.net = num("CURR_NETTO");
            a.vat = num("CURR_VAT");
            // The discount is shown without its sign, so -10 appears as 10.
            a.discountPercent = num("DISCOUNT").Abs();
            a.taxRate = num("TAX_RATE");
            a.description = itemValue(QStringLiteral("DESCRIPTION")).toString();
            a.memo = itemValue(QStringLiteral("MEMO")).toString();
            a.orderNo = itemValue(QStringLiteral("SERIAL_NUMBER")).toString();
            a.printOnlyValue = !itemValue(QStringLiteral("LST_HIDE")).toString().isEmpty();
            a.originalItemId = whole("ORIGINAL_ID");
            a.refInvoiceId = whole("ORIGINAL_INV_ID");
            a.notPrevInvoice = !itemValue(QStringLiteral("NOT_PREV_INVOICE")).toString().isEmpty();
            a.projectGuid = itemValue(QStringLiteral("PROJECTGUID")).toString();
            a.variableSymbol = itemValue(QStringLiteral("VARIABLE_SYMBOL")).toString();
            // A line taken from an invoice passes its present net value as the original value too.
            // A line entered by hand has no original, and its value is left at the default.
            if (a.originalItemId > 0)
                a.originalValue = a.net;
            a.sign = -1;
            a.currencyDecimals = currency_decimals;
            a.currencyCode = cdb_currency->currentText();
            a.rate = Decimal::FromString(ne_rate->text());
            written = EditSellNonArticleItem(this, a);
        } else if (type == inv::kItemMemo) {
            TSellMemoArgs a;
            a.tempHeadId = temp_head_id;
            a.tempItemId = whole("TEMP_ID");
            a.itemNo = whole("ITEM_NO");
            a.memo = itemValue(QStringLiteral("MEMO")).toString();
            // In a memo line SERIAL_NUMBER works as a mark: when it is null, the editor starts
            // with toList on.
            a.toList = itemValue(QStringLiteral("SERIAL_NUMBER")).isNull();
            written = EditSellMemo(this, a);
        }
        // current_item_id is unchanged, so the edited line keeps the focus after reloading.
        if (written)
            refresh();
    });
}

void Tsell_storno_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled())
        return;
    if (AppMessageDlg(GetLangText(1003450, QStringLiteral("Biztos hogy törli a rekordot?")), mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        return;
    // The list is read again when the delete was carried out. The deleted id is then not found,
    // and refresh goes to the first line.
    onItems([this] {
        if (Tdata_mod::Instance()->DeleteMoveTempItem(current_item_id, false))
            refresh();
    });
}

// Lets the user pick lines from the buyer's invoices and copies them into the draft. The search
// covers the buyer and the currency of this window, so both have to be set before.
void Tsell_storno_frm::btn_old_invitemsClick()
{
    if (!btn_old_invitems->isEnabled() || !checkCurrency())
        return;
    TInvoiceItemSearchArgs a;
    a.owner = this;
    a.customerId = customer_id;
    a.invoiceTypeId = 1;
    a.valueColumns = inv::ivQuantity | inv::ivNetto;
    a.chooseItems = true;
    a.multiSelect = true;
    a.searchAtOnce = true;
    a.creditMode = true;
    a.articleCriteria = true;
    a.fields = {16, 3, 17, 10, 18, 11};
    // The search starts from the original invoice's number if one is shown, and from the prefix
    // otherwise.
    a.documentNumber = e_original_invoice->text().isEmpty() ? prefix : e_original_invoice->text();
    a.currencyFilter = cdb_currency->currentData().toInt();
    if (ShowInvoiceItemSearch(a) && !a.chosenItems.isEmpty()) {
        try {
            // The head is read again as well as the lines, so the window shows the draft as the
            // server left it after the copying.
            if (insert_invoice_items(a.chosenItems) && temp_head_id > 0) {
                read_head();
                refresh();
            }
        } catch (const std::exception &e) {
            // When a later chunk fails, the lines of the earlier ones may already be in the draft.
            // Reading the list again shows what really got in.
            ShowRegisterError(this, e);
            if (temp_head_id > 0)
                refresh();
        }
    }
    tv_items->setFocus();
}

// Copies the picked invoice lines into the draft chunk by chunk and returns true when every chunk
// went through. False means the reason was already shown or the head could not be written; other
// errors are thrown on to the caller.
bool Tsell_storno_frm::insert_invoice_items(const QStringList &ids)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Many lines take a while: the wait window says so, and closes on every way out.
    const std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(GetLangText(1003564, QStringLiteral("Tételek betöltése...")));
    for (const QString &chunk : InvoiceIdChunks(ids)) {
        // The draft is made for the first chunk if there is none. The later chunks find
        // temp_head_id set and go into the same draft.
        if (temp_head_id <= 0 && !new_head())
            return false;
        QVariantMap out;
        try {
            out = RunRegisterProc(QStringLiteral("READ_INVOICE_STORNO_ITEMS_1"),
                                  {{QStringLiteral("pstore_id_s"), chunk},
                                   {QStringLiteral("phead"), temp_head_id},
                                   {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}},
                                  {QStringLiteral("INVENTORY_BUSY")});
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            // -20900 lies in the range Oracle leaves to an application's own errors; here its text
            // is shown as the procedure wrote it. Anything else is passed on.
            if (Tdata_mod::ExtractOraErrorCode(message) != -20900)
                throw;
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            return false;
        }
        // A filled INVENTORY_BUSY is a refusal without an exception: the locations it names are
        // reported, and the remaining chunks are not sent.
        if (!out.value(QStringLiteral("INVENTORY_BUSY")).toString().isEmpty()) {
            int none = 0;
            dm->ReportInventoryLocationBusy(none, out.value(QStringLiteral("INVENTORY_BUSY")).toString());
            return false;
        }
    }
    return true;
}

// Opens the non-article editor with a fee worked out from the net total, so the user can still
// change or cancel it. The total is the one v_sum last computed.
void Tsell_storno_frm::b_insert_handling_feeClick()
{
    if (!checkCurrency())
        return;
    try {
        if (!new_head())
            return;
        TSellNonArticleItemArgs a;
        a.tempHeadId = temp_head_id;
        a.itemNo = Tdata_mod::MaxItemNo(Q_item.get()) + 1;
        a.customerId = customer_id;
        a.exportType = export_type->currentData().toInt();
        // The credit note's total is negative, so the fee comes out positive.
        a.quantity = Decimal(1);
        // Minus 15 per cent of the net total, rounded to the currency's decimals: a total of
        // -123.45 gives 18.5175, which is 18.52 at two decimals.
        a.price = (Decimal::FromString(QStringLiteral("-0.15")) * net_total).Rounded(currency_decimals);
        a.bookId = Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("shipment_rezsi"));
        a.sign = -1;
        a.currencyDecimals = currency_decimals;
        a.currencyCode = cdb_currency->currentText();
        a.rate = Decimal::FromString(ne_rate->text());
        a.printOnlyValue = true;
        if (EditSellNonArticleItem(this, a)) {
            current_item_id = a.tempItemId;
            refresh();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    tv_items->setFocus();
}

// ---------------------------------------------------------------------------------------
// Head fields

void Tsell_storno_frm::ce_customerButtonClick()
{
    if (loading)
        return;
    // The text in the field goes to the chooser as well. A result of 0 or less means nobody was
    // chosen, and the head stays as it is.
    QString text = ce_customer->text();
    const int chosen = Tsell_frm::BuyerChooser()(this, customer_id, text);
    if (chosen <= 0)
        return;
    if (chosen != customer_id) {
        customer_id = chosen;
        customerChanged();
    }
    cus_data();
}

void Tsell_storno_frm::customerChanged()
{
    if (loading)
        return;
    // Typing over the buyer forgets the chosen one; lines of another buyer's invoices go.
    if (ce_customer->isModified())
        customer_id = 0;
    btn_old_invitems->setEnabled(customer_id > 0);
    if (temp_head_id <= 0 || !Q_item->Active())
        return;
    const TField *id = Q_item->FindField(QStringLiteral("TEMP_ID")), *orig = Q_item->FindField(QStringLiteral("ORIGINAL_ID"));
    try {
        // Lines with an ORIGINAL_ID come from an invoice and are deleted; those entered by hand
        // stay. Q_item is not reloaded during the loop, so the row numbers stay valid. A delete
        // that is refused ends the loop, and refresh then shows what is left.
        for (int row = 0; id && orig && row < Q_item->RecordCount(); ++row)
            if (Q_item->ValueAt(row, orig).toInt() != 0 &&
                !Tdata_mod::Instance()->DeleteMoveTempItem(Q_item->ValueAt(row, id).toInt(), false))
                break;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    refresh();
}

// Fetches the rate for the selected currency and converts the draft's lines to it. byPerformDate
// says that a changed date and not a changed currency led here, which decides what is taken back
// when there is no rate.
void Tsell_storno_frm::cdb_currencyKeyValueChanged(bool byPerformDate)
{
    if (loading)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    if (currency <= 0)
        return;
    // The home currency has rate 1 and asks the server nothing. Other currencies take the rate of
    // the performance date.
    double rate = 1;
    if (currency != dm->DefaultCurrencyData().currency_id) {
        rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, inv::OptionalDate(de_perform_d),
                                   cdb_currency->currentText());
        if (rate == 0) {
            // No rate: the date or the currency that asked for it goes back to what it was.
            loading = true;
            // loading is on at this point, since putting the old currency back fires the change
            // signal and would run this method again. The rate, the decimals and the lines have
            // not been touched yet, so nothing else needs restoring.
            if (byPerformDate) {
                inv::SetOptionalDate(de_perform_d, perform_before_edit);
                loading = false;
                de_perform_d->setFocus();
            } else {
                inv::SelectByKey(cdb_currency, previous_currency);
                loading = false;
                cdb_currency->setFocus();
            }
            return;
        }
    }
    // The decimals have to follow the new currency before the procedure below, which is given them
    // as pcdec.
    setCurrencyDecimals();
    ne_rate->setText(Decimal::FromDouble(rate).ToString());
    // A draft without lines has nothing to convert; the currency reaches it with the next
    // write_head.
    if (temp_head_id > 0 && Q_item->Active() && Q_item->RecordCount() > 0) {
        try {
            RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"),
                            {{QStringLiteral("pid"), temp_head_id},
                             {QStringLiteral("pcurrency_id"), currency},
                             {QStringLiteral("prate"), rate},
                             {QStringLiteral("pcdec"), currency_decimals},
                             {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
            refresh();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    // The currency now has a rate, so it becomes the one a later failed change falls back to.
    previous_currency = currency;
}

void Tsell_storno_frm::export_typeKeyValueChanged()
{
    if (loading || export_type->currentIndex() < 0)
        return;
    int type = export_type->currentData().toInt();
    if (customer_id > 0) {
        // The check may hand back another type for this buyer. The list is then set to that type
        // with loading on, so this method does not run a second time for it.
        Tdata_mod::Instance()->CheckExportTypeForPartner(customer_id, type, export_type->currentText(), is_export,
                                                         false);
        if (type != export_type->currentData().toInt()) {
            loading = true;
            inv::SelectByKey(export_type, type);
            loading = false;
        }
    }
    // Runs after the correction above, so the lines get the type that was accepted in the end.
    set_to_export();
}

void Tsell_storno_frm::set_to_export()
{
    // Without a draft there are no lines to change, and the type goes out with the head when one
    // is written.
    if (temp_head_id <= 0)
        return;
    const int type = export_type->currentData().toInt();
    try {
        // The export mark is sent as 1 for types 2 to 5 and as an empty text for the others: type
        // 3 sends 1, type 1 sends nothing. The type itself goes along in either case.
        RunRegisterProc(QStringLiteral("SET_TMP_EXPORT_TAX"),
                        {{QStringLiteral("pdec"), Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal},
                         {QStringLiteral("ptmp"), temp_head_id},
                         {QStringLiteral("export"), type >= 2 && type <= 5 ? QStringLiteral("1") : QString()},
                         {QStringLiteral("pexport_type"), type}});
    } catch (const std::exception &e) {
        // -20001 is how the procedure says that no export VAT code is set up, so it gets its own
        // warning in place of the general error message.
        if (Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what())) == -20001) {
            AppMessageDlg(GetLangText(1011486, QStringLiteral("Az export ÁFA kód nincs beállítva!")), mtWarning, mbOK);
            return;
        }
        ShowRegisterError(this, e);
        return;
    }
    // The procedure works on the draft's lines on the server, so the list and the totals have to
    // be read again.
    refresh();
}

void Tsell_storno_frm::cdb_paytypeCloseUp()
{
    if (loading || customer_id <= 0)
        return;
    const int paytype = cdb_paytype->currentData().toInt();
    // The buyer's own days apply when the buyer's default method is chosen and deadline_default is
    // off. With 30 for the buyer and 8 for the chosen method, another method gives 8 and the
    // default one 30.
    const int days = paytype != cus_def_paytype || deadline_default
                         ? cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("DEF_DEADLINE")).toInt()
                         : cus_deadline_days;
    // An accepted deadline moves the date and is remembered for later changes of the creation
    // date. A refused one puts the list back to the buyer's default method, quietly.
    if (Tdata_mod::Instance()->CheckPaymentDeadline(cus_deadline_days, days)) {
        deadline_days = days;
        if (inv::OptionalDate(de_create_d).isValid())
            inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d).addDays(days));
    } else {
        loading = true;
        inv::SelectByKey(cdb_paytype, cus_def_paytype);
        loading = false;
    }
}

void Tsell_storno_frm::ce_customerExit()
{
    // A typed name with nobody chosen opens the chooser, unless the user is leaving.
    if (loading || customer_id > 0 || ce_customer->text().trimmed().isEmpty() || b_close->hasFocus())
        return;
    ce_customerButtonClick();
}

void Tsell_storno_frm::ce_agentButtonClick()
{
    if (loading)
        return;
    QString text = ce_agent->text();
    const int chosen = Tsell_frm::BuyerChooser()(this, agent_id, text);
    // With nobody chosen the former agent stays.
    if (chosen > 0)
        showAgent(chosen);
}

void Tsell_storno_frm::ce_agentExit()
{
    // The same rule as for the buyer: a typed name without a chosen agent leads to the chooser,
    // while an empty field simply means no agent.
    if (loading || agent_id > 0 || ce_agent->text().trimmed().isEmpty() || b_close->hasFocus())
        return;
    ce_agentButtonClick();
}

void Tsell_storno_frm::de_deadline_dExit()
{
    if (loading || customer_id <= 0)
        return;
    const QDate created = inv::OptionalDate(de_create_d), due = inv::OptionalDate(de_deadline_d);
    if (!created.isValid() || !due.isValid())
        return;
    // The deadline is judged by its distance from the creation date: 10 May to 25 May is 15 days.
    // If accepted, the 15 is kept, so moving the creation date later moves the deadline along with
    // it.
    const int days = int(created.daysTo(due));
    if (Tdata_mod::Instance()->CheckPaymentDeadline(cus_deadline_days, days)) {
        deadline_days = days;
        return;
    }
    loading = true;
    // A refused deadline becomes the creation date plus the buyer's days, and the former
    // deadline_days stays in force.
    inv::SetOptionalDate(de_deadline_d, created.addDays(cus_deadline_days));
    loading = false;
}

void Tsell_storno_frm::de_perform_dExit()
{
    if (loading)
        return;
    // Where the VAT and creation dates are hidden they follow the performance date.
    if (!de_vat_d->isVisible())
        inv::SetOptionalDate(de_vat_d, inv::OptionalDate(de_perform_d));
    if (!de_create_d->isVisible()) {
        inv::SetOptionalDate(de_create_d, inv::OptionalDate(de_perform_d));
        // The deadline hangs on the creation date, so it has to move too when that one follows the
        // performance date.
        if (inv::OptionalDate(de_create_d).isValid())
            inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d).addDays(deadline_days));
    }
    // The rate is fetched for a date that really changed, so walking through the field converts
    // nothing. The date to compare with was taken when the focus came in, by eventFilter.
    if (inv::OptionalDate(de_perform_d) != perform_before_edit) {
        cdb_currencyKeyValueChanged(true);
        // Reads the field again, because without a rate the call above has put the old date back.
        perform_before_edit = inv::OptionalDate(de_perform_d);
    }
}

// ---------------------------------------------------------------------------------------
// Writing and printing

bool Tsell_storno_frm::write_head(int &draftId)
{
    // Checks the dates and the number, then writes the fields as the head of draftId. An id of 0
    // asks for a new draft, and its id comes back in draftId. False means the head was not
    // written.
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate perform = inv::OptionalDate(de_perform_d), vat = inv::OptionalDate(de_vat_d);
    // A date on or before a closing date is refused: the date must be later.
    const auto closed = [&](const QDateTime &closing, const QDate &date, const QLabel *label) {
        // With a closing date of 31 March, 31 March is refused and 1 April passes. Without a
        // closing date, or with the field empty, there is nothing to compare and the date passes.
        if (!closing.isValid() || !date.isValid() || date > closing.date())
            return false;
        AppMessageDlg(FormatB(GetLangText(1011206, QStringLiteral("A %s kisebb, mint a legnagyobb zárás dátum! (%s)")),
                              {label->text(), qiro::ShortDateText(closing.date())}),
                      mtWarning, mbOK);
        if (de_perform_d->isEnabled())
            de_perform_d->setFocus();
        return true;
    };
    // The VAT date is looked at when the performance date has passed, so there is one message at
    // the most.
    if (closed(dm->CloseDateOutInv(), perform, Label10) || closed(dm->CloseDateVat(), vat, l_vat_date))
        return false;
    if (de_perform_d->isEnabled() && perform.isValid() && !dm->ConfirmDateInCurrentYear(perform))
        de_perform_d->setFocus();
    if (de_vat_d->isEnabled() && vat.isValid() && !dm->ConfirmDateInCurrentYear(vat))
        de_vat_d->setFocus();
    QString voucherPrefix;
    int year = 0, serial = 0;
    // The number must yield a prefix. Year and serial may be 0, as in a draft not numbered yet,
    // whose field shows the prefix alone.
    if (!dm->SplitVoucherNumber(e_invnumber->text(), voucherPrefix, year, serial, false) || voucherPrefix.isEmpty()) {
        AppMessageDlg(QStringLiteral("Bad prefix!"), mtError, mbOK);
        return false;
    }
    // A number without a year gets the current one.
    if (year == 0)
        year = dm->CurrentYear();
    // This works on the memo field itself, so it has to come before head.memo is taken from it.
    dm->EditSetVatDateNote(e_memo, l_vat_date->text(), perform, vat);
    TMoveTempHead head;
    head.memo = e_memo->text();
    head.prefix = voucherPrefix;
    head.prefixYear = year;
    head.prefixSerial = serial;
    head.customer = customer_id;
    // The credit note names the invoice it takes back from with a negative id.
    head.originalId = -std::abs(original_id);
    head.paytypeId = cdb_paytype->currentData().toInt();
    head.currencyId = cdb_currency->currentData().toInt();
    head.rate = Decimal::FromString(ne_rate->text()).ToDouble();
    head.siteId = dm->OwnSiteId();
    head.bankId = dm->OwnSiteData().default_bank_id;
    head.agentId = agent_id;
    head.pexport = export_type->currentData().toInt();
    head.cashSettlement = dm->OwnSiteData().cash_settlement;
    // The dates pass through StornoDateTime, which keeps an empty field empty.
    head.creDate = StornoDateTime(inv::OptionalDate(de_create_d));
    head.performDate = StornoDateTime(perform);
    head.vatDate = StornoDateTime(vat);
    head.deadline = StornoDateTime(inv::OptionalDate(de_deadline_d));
    // The original's number also goes along as text, so it is kept where no original_id is known,
    // for example when the number was given at opening.
    head.supplyVoucher = e_original_invoice->text();
    return dm->WriteMoveTempHead(draftId, dm->LoggedUserData().id, head);
}

// Writes the head once more and has the server turn the draft into the invoice, leaving the new
// ids in new_invoice_id, stock_voucher_id and cash_doc_id for printing. False means that no
// invoice came about and the draft is still there. Errors of the steps before the final call are
// thrown to the caller.
bool Tsell_storno_frm::write_invoice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int id = temp_head_id;
    if (!write_head(id))
        return false;
    // Taken over at once, because write_head may just have made the draft. If a later step fails,
    // the window still knows it and can ask about it on closing.
    temp_head_id = id;
    if (is_receipt) {
        const QString country = dm->LocalityVersion();
        // In these two countries the receipt's draft is passed to UPDATE_PARAGON_NETTO before the
        // cash desk question and the final write.
        if (country == QLatin1String("CZ") || country == QLatin1String("SK"))
            RunRegisterProc(QStringLiteral("UPDATE_PARAGON_NETTO"), {{QStringLiteral("phead"), temp_head_id}});
        // Unless the cashier makes the cash document, the user picks the cash desk now. Backing
        // out of that choice stops the writing.
        if (!dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")) &&
            !ChooseCashDesk(temp_head_id, StornoMoney(gross_total), 2, cash_desk_id,
                            cdb_currency->currentData().toInt(), inv::OptionalDate(de_create_d), false))
            return false;
    }
    // Emptied before the call, so an id from an earlier attempt cannot be taken for this
    // invoice's.
    cash_doc_id.clear();
    QVariant doc = inv::TempVoucherWriteDoc(temp_head_id);
    // The server deletes the draft as part of the write. That is why the callers set temp_head_id
    // to 0 after success and do not delete anything themselves.
    JsonPut(doc, QStringLiteral("delete_temp"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal);
    JsonPut(doc, QStringLiteral("plang"), dm->GetDefLangIndex() + 1);
    QVariant reply;
    try {
        reply = dm->GetAppSession()->Call(QStringLiteral("invoice_document.write_buyer_invoice"), {doc});
    } catch (const std::exception &e) {
        // A refused write gets its own message here, and the false then keeps the caller's general
        // one from appearing as well.
        ShowSellWriteError(QString::fromUtf8(e.what()));
        return false;
    }
    // An id missing from the reply becomes 0, a missing cash document an empty text; b_OkClick
    // tests for both before using them.
    new_invoice_id = JsonReadInt(reply, QStringLiteral("INVID"), 0, false);
    stock_voucher_id = JsonReadInt(reply, QStringLiteral("VOUID"), 0, false);
    cash_doc_id = JsonReadStr(reply, QStringLiteral("PTAR_FEJ_ID"), QString(), false);
    return true;
}

// Checks the buyer, the dates, the required fields and the rate in that order, stopping at the
// first that fails, then writes the invoice, reports its number, prints it if so set and closes
// the window.
void Tsell_storno_frm::b_OkClick()
{
    // Taking the focus ends the editing of the field the user was in, so its exit handling is done
    // before the values are read. The button is tested after that, as the handling may have
    // changed its state.
    b_Ok->setFocus();
    if (!b_Ok->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (customer_id <= 0) {
        AppMessageDlg(GetLangText(1004409, QStringLiteral("Nincs vevő kiválasztva!")), mtWarning, mbOK);
        return;
    }
    if (!dm->VerifyInvoiceDates(prefix, 0, false, inv::OptionalDate(de_create_d), inv::OptionalDate(de_perform_d))) {
        if (de_create_d->isEnabled())
            de_create_d->setFocus();
        return;
    }
    // The required head fields, then a rate (which is never typed) the currency gave.
    if (!RequiredFieldsFilled(findChild<QGroupBox *>(QStringLiteral("gb_head"))))
        return;
    // A rate of zero would pass as a filled field but make the home currency amounts worthless, so
    // it is tested apart.
    if (Decimal::FromString(ne_rate->text()).IsZero()) {
        AppMessageDlg(GetLangText(0, QStringLiteral("Kötelező mező kitöltetlen!")), mtWarning, mbOK);
        return;
    }
    bool ok = false;
    try {
        ok = write_invoice();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // The failed attempt may have made or changed the draft, so the lines are read again and the
    // window stays open for another try.
    if (!ok) {
        if (temp_head_id > 0)
            refresh();
        return;
    }
    // The server removed the draft with the write.
    dm->UnlockRecord(kStornoDraftLock, temp_head_id);
    // With 0 here, neither closeproc nor the destructor deals with a draft that no longer exists.
    temp_head_id = 0;
    // The reply of the write brings ids, so the number shown to the user is looked up by the new
    // id.
    const QString filing = RegisterQueryRow(QStringLiteral("select filing_prefix from invoice where inv_id = :id"),
                                            {{QStringLiteral("id"), new_invoice_id}})
                               .value(QStringLiteral("FILING_PREFIX"))
                               .toString();
    // The receipt's cash document goes to the Czech electronic sales records.
    if (!cash_doc_id.isEmpty() && dm->LocalityVersion() == QLatin1String("CZ") &&
        dm->CheckInterface(QStringLiteral("cz_eet_interface"), QString(), QStringLiteral("rpc")))
        TModuleOpeners::Call(this, QStringLiteral("RunCzEetCommunication"), {cash_doc_id}, QStringLiteral("cash"));
    AppMessageDlg(GetLangText(1003510, QStringLiteral("A következő bizonylat keletkezett:")) + QLatin1Char('\r') +
                      filing.trimmed() + QLatin1Char('\r'),
                  mtInformation, mbOK);
    if (new_invoice_id > 0 && chk_print_after_write->isChecked())
        print_after_write();
    // ShowSellStornoForm returns this flag to its caller. The one after it keeps the closing from
    // asking about a draft.
    result_written = true;
    close_silently = true;
    accept();
}

// Printing goes through the sales invoice window, opened on the new id in its print mode. The cash
// desk and the cash document go along, as the draft that led to them is gone.
void Tsell_storno_frm::printWrittenInvoice()
{
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = new_invoice_id;
    args.printOnly = true;
    args.printParam = true;
    args.readPostalAddress = true;
    args.cashDeskId = cash_desk_id;
    args.cashDocId = cash_doc_id;
    ShowSellForm(args);
}

void Tsell_storno_frm::print_after_write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The cashier prints the invoice where the installation says so; the issue voucher
    // is printed here either way.
    if (!dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))
        printWrittenInvoice();
    TStockIssuePrint issue;
    issue.invoiceId = new_invoice_id;
    issue.stockVoucherId = stock_voucher_id;
    issue.memo = e_memo->text();
    // This total was summed from the lines before the write. It is still valid because the list
    // has not been reloaded since, which b_printClick does after its own printing.
    issue.stockValueTotal = stock_value_total.ToDouble();
    PrintStockIssueVoucher(this, issue);
}

// Writes the credit note and prints it, but leaves the window open with an empty list. The draft
// is turned into an invoice by this, so printing cannot be undone by closing the window.
void Tsell_storno_frm::b_printClick()
{
    // As with OK, the focus leaves the edited field first so that its handling is done.
    b_print->setFocus();
    if (!b_print->isEnabled() || temp_head_id <= 0)
        return;
    bool ok = false;
    try {
        ok = write_invoice();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    if (!ok)
        return;
    // The draft became the credit note: the window no longer holds one.
    Tdata_mod::Instance()->UnlockRecord(kStornoDraftLock, temp_head_id);
    temp_head_id = 0;
    result_written = true;
    int printed = new_invoice_id;
    ShowSellInvoice(this, 0, printed, QString(), false, true, true, false, false, false, 0, false, false, QString());
    // The lines belonged to the draft. Closing the dataset and clearing the current line bring the
    // totals to zero and switch the line buttons off.
    Q_item->Close();
    current_item_id = 0;
    v_sum();
    updateButtons();
    // Has to come after updateButtons, which would switch the button on again for a credit note
    // without an original invoice.
    B_new_rec->setEnabled(false);
}

bool Tsell_storno_frm::closeproc()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A window opened for viewing, or one without a draft, has nothing to drop or keep and closes
    // without a question.
    if (!editable || temp_head_id <= 0 || !dm)
        return true;
    const int answer = AskDiscardTempVoucher(this);
    // Answer 6 drops the draft and 7 keeps it. Any other answer keeps the window open with the
    // draft untouched.
    if (answer != 6 && answer != 7)
        return false;
    try {
        if (answer == 6) {
            RunRegisterProc(QStringLiteral("DELETEMOVETEMP"), {{QStringLiteral("tempid"), temp_head_id},
                                                               {QStringLiteral("border"), QVariant()},
                                                               {QStringLiteral("sorder"), QVariant()},
                                                               {QStringLiteral("ptender"), QVariant()},
                                                               {QStringLiteral("pcommit"), QStringLiteral("y")}});
        } else {
            // Keeping the draft writes the head once more, so that changes made in the fields
            // since the last write get into it.
            int id = temp_head_id;
            write_head(id);
        }
    } catch (const std::exception &e) {
        // After an error the window stays open and the draft stays locked, so the user can try
        // again.
        ShowRegisterError(this, e);
        return false;
    }
    // Reached for a dropped draft and for a kept one: from here the kept one can be opened
    // elsewhere, and the destructor finds nothing to release.
    dm->UnlockRecord(kStornoDraftLock, temp_head_id);
    temp_head_id = 0;
    return true;
}

bool Tsell_storno_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Remembers the date on entry, so that de_perform_dExit can tell a change and go back to this
    // date if there is no rate.
    if (event->type() == QEvent::FocusIn && watched == de_perform_d && !loading)
        perform_before_edit = inv::OptionalDate(de_perform_d);
    // Leaving a field by the user's own move, not because a chooser or a message took the focus.
    if (event->type() == QEvent::FocusOut && !in_exit &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // The exit handlers may open a chooser or a message, which moves the focus again and would
        // bring another exit in here. The guard blocks that and is lifted on every way out of the
        // method.
        const QScopedValueRollback guard(in_exit, true);
        if (watched == ce_customer)
            ce_customerExit();
        else if (watched == ce_agent)
            ce_agentExit();
        else if (watched == de_deadline_d)
            de_deadline_dExit();
    }
    // The item keys of the list and of the two item choices beside it.
    if (event->type() == QEvent::KeyPress &&
        (watched == tv_items || watched == dbc_defstore || watched == dbc_itemtype)) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // The key is swallowed even when its button is disabled, so the list or the combo box does
        // not act on it in its own way. The same goes for the two keys below.
        if (k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
            if (B_new_rec->isEnabled())
                B_new_recClick();
            return true;
        }
        // Both Enter keys count, and Ctrl may be held together with other modifiers, unlike Insert
        // and Delete, which must come alone.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            if (b_mod_rec->isEnabled())
                b_mod_recClick();
            return true;
        }
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            if (b_del_rec->isEnabled())
                b_del_recClick();
            return true;
        }
    }
    // The focus events are passed on too, so the fields still do their own handling after the exit
    // methods have run.
    return TSellVoucherForm::eventFilter(watched, event);
}

// A window with a buyer starts in the list of lines, one without starts in the buyer field, which
// is the first thing to fill.
void Tsell_storno_frm::showEvent(QShowEvent *e)
{
    TSellVoucherForm::showEvent(e);
    if (customer_id > 0)
        tv_items->setFocus();
    else
        ce_customer->setFocus();
}

// ---------------------------------------------------------------------------------------
// Opening

bool ShowSellStornoForm(QWidget *owner, int draftId, int customerId, int &newInvoiceId,
                        const QString &originalInvoiceText, bool editable, int currencyId)
{
    // Opens the window on the draft draftId, or on a new credit note when the id is below 1. It
    // returns true when an invoice was written, with its id in newInvoiceId. On the failures below
    // the window is not shown and newInvoiceId is left as it was.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    Q_UNUSED(owner)
    Tsell_storno_frm form(QApplication::activeWindow());
    form.editable = editable;
    form.loading = true;
    const int home = dm->DefaultCurrencyData().currency_id;
    // The given currency counts when no buyer is given. With a buyer, the window starts in the
    // home currency and cus_data changes to the buyer's own.
    inv::SelectByKey(form.cdb_currency, currencyId > 0 && customerId <= 0 ? currencyId : home);
    form.setCurrencyDecimals();
    form.previous_currency = form.cdb_currency->currentData().toInt();
    form.ne_rate->setText(QStringLiteral("1"));
    inv::SelectByKey(form.export_type, 1);
    const TOwnSiteData &site = dm->OwnSiteData();
    form.ce_own_data->setText(site.name);
    form.memo_own_data->setPlainText(site.postcode + QLatin1Char(' ') + site.city + QLatin1Char('\n') + site.address);
    form.loading = false;
    // The selection above was muted by loading, so the handler is called by hand to get the rate.
    // The home currency needs no call, its rate of 1 being set already.
    if (currencyId > 0 && customerId <= 0 && currencyId != home)
        form.cdb_currencyKeyValueChanged();
    try {
        if (draftId < 1) {
            form.original_id = 0;
            QString textPrefix;
            int year = 0, serial = 0;
            if (!originalInvoiceText.isEmpty()) {
                dm->SplitVoucherNumber(originalInvoiceText, textPrefix, year, serial, false);
                // A text with both a year and a serial is a full invoice number and is shown as
                // the original. A bare prefix just sets the prefix of the new credit note.
                if (year != 0 && serial != 0)
                    form.e_original_invoice->setText(originalInvoiceText);
            }
            form.prefix = textPrefix;
            form.e_invnumber->setText(textPrefix);
            form.loading = true;
            const QDate today = dm->GetServerDateTime().date();
            for (QDateEdit *d : {form.de_perform_d, form.de_create_d, form.de_vat_d})
                inv::SetOptionalDate(d, today);
            form.perform_before_edit = today;
            form.loading = false;
            if (customerId > 0) {
                form.customer_id = customerId;
                // Comes after the dates were set, because cus_data counts the deadline from the
                // creation date.
                form.cus_data();
            }
        } else {
            form.temp_head_id = draftId;
            // The head is read before locking, as the lock is given the number that read_head puts
            // into the field.
            form.read_head();
            // A draft that is not there (written or dropped meanwhile) opens no empty window.
            if (form.Q_head->RecordCount() == 0) {
                // No lock was taken yet, so the id is cleared to keep the destructor from
                // releasing one.
                form.temp_head_id = 0;
                AppMessageDlg(GetLangText(6300001, QStringLiteral("A számla nem található.")), mtError, mbOK);
                return false;
            }
            if (!dm->LockRecord(kStornoDraftLock, draftId, form.e_invnumber->text(),
                                GetLangText(1003455, QStringLiteral("Számla")))) {
                // The lock was refused, so it is not this window's to release; with the id cleared
                // the destructor leaves it alone.
                form.temp_head_id = 0;
                return false;
            }
            form.refresh();
        }
        // Where credit notes have their own prefix, the database gives the one that belongs to the
        // prefix found so far. It also replaces the number shown, for a new credit note and for a
        // draft alike.
        if (dm->GetSysParamFlag(QStringLiteral("diferent_storno_prefix"))) {
            form.prefix = RegisterQueryRow(QStringLiteral("select get_storno_prefix_for_prefix(:prefix) p from dual"),
                                           {{QStringLiteral("prefix"), form.prefix}})
                              .value(QStringLiteral("P"))
                              .toString();
            form.e_invnumber->setText(form.prefix);
        }
        // Asked after the prefix is final, since the item types and settings depend on it.
        if (!form.prefix_settings()) {
            if (form.temp_head_id > 0)
                dm->UnlockRecord(kStornoDraftLock, form.temp_head_id);
            form.temp_head_id = 0;
            return false;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(&form, e);
        // The error may have come after the draft was locked. Unlocking and clearing the id here
        // leave nothing for the destructor to do.
        if (form.temp_head_id > 0)
            dm->UnlockRecord(kStornoDraftLock, form.temp_head_id);
        form.temp_head_id = 0;
        return false;
    }
    form.updateButtons();
    form.exec();
    // closeproc leaves a draft opened for viewing alone, so its lock is released here after the
    // window has closed.
    if (form.temp_head_id > 0)
        dm->UnlockRecord(kStornoDraftLock, form.temp_head_id);
    form.temp_head_id = 0;
    newInvoiceId = form.new_invoice_id;
    return form.result_written;
}

// The plain way in, without a buyer or a currency: the zeros make the window start in the home
// currency with an empty buyer, or with what the draft holds.
bool ShowSellStorno(QWidget *owner, int draftId, int &newInvoiceId, const QString &originalInvoiceText,
                    bool editable)
{
    return ShowSellStornoForm(owner, draftId, 0, newInvoiceId, originalInvoiceText, editable, 0);
}
