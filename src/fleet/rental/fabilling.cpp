/*
 * Builds the window that bills rental lends: open items of a contract or customer are put on a
 * temporary customer invoice or internal voucher kept on the server, or their lend is handed to
 * the workshop. LoadLendBilling fills the window; PayClick then writes a voucher head and its
 * lines, and GenerateClick checks and turns the vouchers into final documents. After a change the
 * lists are read back from the server by LoadTempVouchers, LoadOpenItems and LoadDeposits, and the
 * grids show them row for row. The shared state is the two head ids, the lend's state and
 * m_loading, which silences field handlers while code sets the fields.
 */
#include "fleet/rental/fabilling.h"

#include "base/exception.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/controlhelpers.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "documents/output/bigquestion.h"
#include "fleet/rental/fabillingadvance.h"
#include "fleet/rental/fabillinginsupd.h"
#include "fleet/rental/fadatamod.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/sell/sellform.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace qiro::fleet {

namespace {

// Amounts, quantities and dates as the session writes them, whatever the machine's locale.
QString LbMoney(double value)
{
    return qiro::AmountText(value, 2);
}

// An emptied or invalid field becomes an invalid QDateTime instead of some default day, so the
// voucher heads carry "no date" on. The time part is midnight, which LbShortDateTime shows as the
// day alone.
QDateTime LbDay(TZDateEdit *e)
{
    const QDate d = FaBillDate(e);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// A null or unreadable value gives an empty text, so a lend without a return date shows an empty
// cell.
QString LbShortDateTime(const QVariant &value)
{
    const QDateTime t = value.toDateTime();
    if (!t.isValid())
        return {};
    // A lend runs from day to day: a midnight is the day alone.
    return t.time() == QTime(0, 0) ? qiro::ShortDateText(t.date()) : qiro::ShortDateTimeText(t);
}

// A missing column, a null and a zero all read as 0 here, since an invalid QVariant converts to 0.
// Where that difference matters, as with deadline_default or the currency amounts in
// VoucherLineEdit, the code tests the QVariant for null itself.
double LbNum(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toDouble();
}

// Gives 0 for a missing or null column, which the callers use as "no id": a lend_item_id below 1,
// for instance, marks the rental line of the lend itself.
int LbInt(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toInt();
}

// Column names are matched exactly, capitals included, as the rows are plain maps; a misspelt name
// gives an empty text and no error.
QString LbText(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString();
}

// Makes an empty, read-only list that selects whole rows. The column order of the captions is a
// contract with the code that fills the grid by column number, so a new column has to be added in
// both places.
QTableWidget *LbTable(QWidget *parent, const char *name, const QStringList &captions)
{
    auto *t = new QTableWidget(0, int(captions.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(captions);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table takes over the new cell and deletes the one it replaces, so no pointer to a cell may
// be kept across a refill. Clearing the editable flag matters in grid_deposit, where editing is
// turned on for the grid as a whole: there it keeps the number and free amount columns fixed.
void LbCell(QTableWidget *t, int row, int column, const QString &text, bool number = false)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    if (number)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(row, column, cell);
}

// The description choices of a rental line, their text ids kept as the profile stores them.
struct LbChoice
{
    // The value stored in the profile and tested when a line is described. It is kept apart from
    // the caption's text id because the two can differ, as they do for the contract number;
    // changing a tag would lose the choices users have saved.
    int tag;
    int textId;
    const char *hungarian;
};
constexpr LbChoice kLbItemNameChoices[] = {{1011977, 1011977, "Jogcím megnevezése"},
                                         {2001654, 9609004, "Szerződésszám"},
                                         {1004577, 1004577, "Gar. eng.szám"},
                                         {1005678, 1005678, "Rendszám"}};

} // namespace

// Splits the part of an advance that is taken off into net and VAT. An advance used in full
// returns its invoiced net and VAT, so no rounding difference arises against the advance invoice.
// For a part, the net is calculated back from the gross and the VAT is the remainder, so the two
// add up to the part: 100 at 27% with two decimals gives 100 / 1.27 = 78.74 net and 21.26 VAT.
std::pair<double, double> DepositOffsetAmounts(const TFaDeposit &deposit, int decimals)
{
    if (deposit.assigned == deposit.gross)
        return {deposit.net, deposit.vat};
    const double net = Tdata_mod::RoundDecimals(decimals, deposit.assigned / (deposit.taxRate / 100 + 1));
    return {net, deposit.assigned - net};
}

// Sets how much of an advance is taken off and returns true when the amount was out of range and
// had to be replaced. With 500 free, 200 is taken as it is, 0 clears the selection, and both 600
// and -1 select the whole 500 and return true, upon which DepositEdited warns the user.
bool SetDepositOffset(TFaDeposit &deposit, double amount)
{
    if (amount > deposit.free || amount < 0) {
        deposit.selected = true;
        deposit.assigned = deposit.free;
        return true;
    }
    deposit.assigned = amount;
    deposit.selected = amount != 0;
    return false;
}

// Builds the controls, reads the saved choices and connects the handlers; no voucher data is read
// here. The window is usable only after LoadLendBilling, which sets the contract, lend and
// currency.
Tfa_billing::Tfa_billing(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fa_billing"));
    setWindowTitle(FaBillT(2001209, "Kölcsönzés számlázása"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The pay types are opened before the combo box is made, because the combo is built on their
    // data source. The same data set also serves PayKind and PaytypeChanged, so it has to live as
    // long as the window.
    m_paytypes = FaOpenPaytypes();
    m_paytypeSource = std::make_unique<TDataSource>();
    m_paytypeSource->SetDataSet(m_paytypes.get());

    // Column numbers here are used three times: LoadOpenItems fills them, cb_filter_column lists
    // them in the same order, and ApplyOpenItemsFilter takes the combo's index as the column.
    tv = LbTable(this, "tv",
                 {FaBillT(1003018, "Megnevezés"), FaBillT(9609004, "Szerződésszám"), FaBillT(9609012, "Sofőr"),
                  FaBillT(9609013, "Állapot"), FaBillT(9609014, "Kezdete"), FaBillT(9609015, "Vége"), FaBillT(9800005, "Mennyiség"),
                  FaBillT(9800013, "Egység"), FaBillT(9800014, "Nettó")});
    // Several rows can be picked at once; PayClick puts the picked rows on the voucher and looks
    // at "All items" when none is picked.
    tv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tv_cuspay = LbTable(this, "tv_cuspay",
                        {FaBillT(9609020, "Sor"), FaBillT(1003018, "Megnevezés"), FaBillT(9800005, "Mennyiség"),
                         FaBillT(9800013, "Egység"), FaBillT(9800014, "Nettó"), FaBillT(9800015, "Bruttó")});
    // The filter sits on the viewport because a Qt item view receives its mouse events there and
    // not on the table widget itself.
    tv_cuspay->viewport()->installEventFilter(this);
    grid_deposit = LbTable(this, "grid_deposit",
                           {QString(), FaBillT(9609005, "Előlegszámla"), FaBillT(9609006, "Szabad előleg"),
                            FaBillT(9609007, "Összeg")});
    // LbTable turned editing off; the deposit grid needs it back for the amount column. Which
    // cells can really be edited is decided cell by cell in ShowDeposits.
    grid_deposit->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_deposit->horizontalHeader()->hide();
    grid_deposit->setMaximumHeight(90);
    l_no_deposit = new QLabel(FaBillT(2001688, "Nincs szabad előlegszámla"), this);
    l_no_deposit->setObjectName(QStringLiteral("l_no_deposit"));

    chk_beszerzesiis = new QCheckBox(FaBillT(2001934, "Beszerzési adatok is"), this);
    chk_beszerzesiis->setObjectName(QStringLiteral("chk_beszerzesiis"));
    chk_print_details = new QCheckBox(FaBillT(1010756, "Részletek nyomtatása"), this);
    chk_print_details->setObjectName(QStringLiteral("chk_print_details"));
    chk_all_items = new QCheckBox(FaBillT(1012209, "Minden tétel"), this);
    chk_all_items->setObjectName(QStringLiteral("chk_all_items"));
    chk_all_items->setChecked(true);
    chk_all_contracts = new QCheckBox(FaBillT(1003823, "Gyűjtő számlát készít"), this);
    chk_all_contracts->setObjectName(QStringLiteral("chk_all_contracts"));
    chk_print = new QCheckBox(FaBillT(1003529, "Nyomtatás írás után"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    chk_print->setChecked(true);
    chk_preview = new QCheckBox(FaBillT(1003530, "Nyomtatási kép"), this);
    chk_preview->setObjectName(QStringLiteral("chk_preview"));
    cb_filter_column = new QComboBox(this);
    cb_filter_column->setObjectName(QStringLiteral("cb_filter_column"));
    // One entry for each grid column, in grid order, so that the chosen index is the column to
    // search.
    for (int c = 0; c < tv->columnCount(); ++c)
        cb_filter_column->addItem(tv->horizontalHeaderItem(c)->text());
    e_filter = new QLineEdit(this);
    e_filter->setObjectName(QStringLiteral("e_filter"));
    e_filter->setPlaceholderText(FaBillT(1010224, "Szűrés"));
    e_filter->setClearButtonEnabled(true);

    dbc_paytype = FaPaytypeCombo(this, m_paytypeSource.get());
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    dbc_bank = FaLookupCombo(this, "dbc_bank", lists ? lists->GetBankDS({}, {}, {}, QStringLiteral("*")) : nullptr,
                             QStringLiteral("BANK_ID"), QStringLiteral("NAME"));
    dbc_currency = FaLookupCombo(this, "dbc_currency", lists ? lists->GetCurrencyDS() : nullptr,
                                 QStringLiteral("CURRENCY_ID"), QStringLiteral("NAME"));
    dbc_export_type = FaLookupCombo(this, "dbc_export_type", lists ? lists->GetExportTypeDS(1) : nullptr,
                                    QStringLiteral("ID"), QStringLiteral("DESCRIPTION"));
    // The rate is read-only for the user: it is set from the currency and the performance date by
    // LoadBillingData and CurrencyOrPerformChanged, so that it cannot drift away from them.
    ne_rate = new TZCurrencyEdit(this);
    ne_rate->setObjectName(QStringLiteral("ne_rate"));
    ne_rate->SetDecimalPlaces(6);
    ne_rate->SetDisplayFormat(QStringLiteral("0.000000"));
    ne_rate->setReadOnly(true);
    de_create = new TZDateEdit(this);
    de_create->setObjectName(QStringLiteral("de_create"));
    de_perform = new TZDateEdit(this);
    de_perform->setObjectName(QStringLiteral("de_perform"));
    de_vat = new TZDateEdit(this);
    de_vat->setObjectName(QStringLiteral("de_vat"));
    de_deadline = new TZDateEdit(this);
    de_deadline->setObjectName(QStringLiteral("de_deadline"));
    m_cuspay = new QPlainTextEdit(this);
    m_cuspay->setObjectName(QStringLiteral("m_cuspay"));
    m_cuspay->setMaximumHeight(48);
    cbe_customer = new TZComboEdit(this);
    cbe_customer->setObjectName(QStringLiteral("cbe_customer"));
    m_inv_adress = new QPlainTextEdit(this);
    m_inv_adress->setObjectName(QStringLiteral("m_inv_adress"));
    m_inv_adress->setReadOnly(true);
    m_inv_adress->setMaximumHeight(44);
    l_prefix = new QLabel(this);
    l_prefix->setObjectName(QStringLiteral("l_prefix"));
    const auto total = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    ce_s_all_n = total("ce_s_all_n");
    ce_s_all_b = total("ce_s_all_b");
    ce_s_adv_n = total("ce_s_adv_n");
    ce_s_adv_b = total("ce_s_adv_b");
    ce_s_topay_n = total("ce_s_topay_n");
    ce_s_topay_b = total("ce_s_topay_b");

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btn_custpay = button("btn_custpay", FaBillT(1004138, "Vevő fizet"));
    btn_selfpay = button("btn_selfpay", FaBillT(1004141, "Saját elsz.belső bizonylat"));
    btn_serpay = button("btn_serpay", FaBillT(2001411, "Munkalapra"));
    btn_close = button("btn_close", FaBillT(1000037, "&Bezárás"));
    btn_generate = button("btn_generate", FaBillT(1004153, "Számlák generálása"));
    btn_proforma = button("btn_proforma", FaBillT(9800028, "Díjbekérő nyomtatása"));
    btn_drop = button("btn_drop", FaBillT(9609001, "Elvetés"));
    btn_new = button("btn_new", FaBillT(1000032, "Új"));
    btn_delete = button("btn_delete", FaBillT(1000034, "Töröl"));
    btn_modify = button("btn_modify", FaBillT(1000033, "Módosít"));
    btn_memo = button("btn_memo", FaBillT(1000044, "Memo"));

    // Layout: open items on top, the customer invoice below with its head and totals.
    auto *choices = new QHBoxLayout;
    // The saved value is a list of tags separated by semicolons, as GenerateClick writes it. A
    // plain text search is enough to find a tag, since the tags all have seven digits and the
    // separator keeps two neighbours from forming a third.
    const QString saved = dm ? dm->ProfileReadString(QStringLiteral("FA_BILLING"), QStringLiteral("item_name"),
                                                     QStringLiteral("1011977;2001654"))
                             : QStringLiteral("1011977;2001654");
    for (const LbChoice &c : kLbItemNameChoices) {
        auto *box = new QCheckBox(FaBillT(c.textId, c.hungarian), this);
        box->setObjectName(QStringLiteral("item_name_%1").arg(c.tag));
        // AddItemToHead and GenerateClick read the tag back from this property, so the boxes are
        // recognised by it and not by their order in item_name.
        box->setProperty("tag", c.tag);
        box->setChecked(saved.contains(QString::number(c.tag)));
        item_name << box;
        choices->addWidget(box);
    }
    choices->addStretch(1);
    auto *open = new QGroupBox(FaBillT(9609016, "Nyitott tételek"), this);
    auto *openLayout = new QVBoxLayout(open);
    openLayout->addWidget(tv, 1);
    auto *openFlags = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(chk_all_items), static_cast<QWidget *>(chk_all_contracts),
                       static_cast<QWidget *>(chk_print_details), static_cast<QWidget *>(chk_beszerzesiis)})
        openFlags->addWidget(w);
    openFlags->addWidget(new QLabel(FaBillT(1010224, "Szűrés"), this));
    openFlags->addWidget(cb_filter_column);
    openFlags->addWidget(e_filter);
    openFlags->addStretch(1);
    openFlags->addWidget(btn_custpay);
    openFlags->addWidget(btn_selfpay);
    openFlags->addWidget(btn_serpay);
    openLayout->addLayout(openFlags);
    openLayout->addLayout(choices);

    PageControlMain = new QTabWidget(this);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    PageCustomer = new QWidget;
    PageCustomer->setObjectName(QStringLiteral("PageCustomer"));
    PageInternal = new QWidget;
    PageInternal->setObjectName(QStringLiteral("PageInternal"));
    PageControlMain->addTab(PageCustomer, FaBillT(1004138, "Vevő fizet"));
    PageControlMain->addTab(PageInternal, FaBillT(9636001, "Belső bizonylat"));
    PageService = new QWidget;
    PageService->setObjectName(QStringLiteral("PageService"));
    PageControlMain->addTab(PageService, FaBillT(2001414, "Szervizre"));
    auto *invoice = new QGroupBox(FaBillT(9609017, "Vevő számlájának tételei"), PageCustomer);
    auto *invLayout = new QGridLayout(invoice);
    invLayout->addWidget(tv_cuspay, 0, 0, 1, 2);
    auto *head = new QFormLayout;
    head->addRow(FaBillT(9609021, "Vevő"), cbe_customer);
    head->addRow(QString(), m_inv_adress);
    head->addRow(FaBillT(9800026, "Bizonylat előtag"), l_prefix);
    head->addRow(FaBillT(9800021, "Fizetési mód"), dbc_paytype);
    // The sale direction shares the bank's row, so that the window keeps fitting the screen.
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(dbc_bank, 1);
    bankRow->addWidget(new QLabel(FaBillT(1011981, "Értékesítés iránya"), this));
    bankRow->addWidget(dbc_export_type, 1);
    head->addRow(FaBillT(9653001, "Bank"), bankRow);
    auto *currencyRow = new QHBoxLayout;
    currencyRow->addWidget(dbc_currency, 1);
    currencyRow->addWidget(new QLabel(FaBillT(9653002, "Árfolyam"), this));
    currencyRow->addWidget(ne_rate, 1);
    head->addRow(FaBillT(9653003, "Pénznem"), currencyRow);
    head->addRow(FaBillT(9800023, "Kiállítás dátuma"), de_create);
    head->addRow(FaBillT(9800024, "Teljesítés dátuma"), de_perform);
    head->addRow(FaBillT(9609011, "ÁFA dátuma"), de_vat);
    head->addRow(FaBillT(9800025, "Fizetési határidő"), de_deadline);
    head->addRow(FaBillT(9800022, "Közlemény"), m_cuspay);
    invLayout->addLayout(head, 1, 0);
    auto *right = new QVBoxLayout;
    right->addWidget(grid_deposit);
    right->addWidget(l_no_deposit);
    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(FaBillT(9800014, "Nettó"), this), 0, 1);
    totals->addWidget(new QLabel(FaBillT(9800015, "Bruttó"), this), 0, 2);
    const struct
    {
        int id;
        const char *text;
        QLabel *net, *gross;
    } lines[] = {{9609008, "Összesen", ce_s_all_n, ce_s_all_b},
                 {9609009, "Előleg", ce_s_adv_n, ce_s_adv_b},
                 {9609010, "Fizetendő", ce_s_topay_n, ce_s_topay_b}};
    int r = 1;
    for (const auto &line : lines) {
        totals->addWidget(new QLabel(FaBillT(line.id, line.text), this), r, 0);
        totals->addWidget(line.net, r, 1);
        totals->addWidget(line.gross, r, 2);
        ++r;
    }
    right->addLayout(totals);
    right->addStretch(1);
    invLayout->addLayout(right, 1, 1);

    (new QVBoxLayout(PageCustomer))->addWidget(invoice);

    // The internal voucher: its items, the receiving cost centre and the head.
    tv_intpay = LbTable(PageInternal, "tv_intpay",
                        {FaBillT(9609020, "Sor"), FaBillT(1003018, "Megnevezés"), FaBillT(9800005, "Mennyiség"),
                         FaBillT(9800013, "Egység"), FaBillT(9800014, "Nettó")});
    dbc_self_costcover = new TZDBLookupComboBox(PageInternal);
    dbc_self_costcover->setObjectName(QStringLiteral("dbc_self_costcover"));
    dbc_self_costcover->SetKeyField(QStringLiteral("ID"));
    dbc_self_costcover->SetListField(QStringLiteral("DESCRIPTION"));
    // Zero stands for no cost centre: LoadBillingData sets it when there are no open items, and
    // CheckIntVoucherInput refuses a voucher with it.
    dbc_self_costcover->SetNullValue(0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_self_costcover->SetListSource(base->GetCostcoverDS());
    m_intpay = new QPlainTextEdit(PageInternal);
    m_intpay->setObjectName(QStringLiteral("m_intpay"));
    m_intpay->setMaximumHeight(48);
    de_int_create = new TZDateEdit(PageInternal);
    de_int_create->setObjectName(QStringLiteral("de_int_create"));
    l_int_prefix = new QLabel(PageInternal);
    l_int_prefix->setObjectName(QStringLiteral("l_int_prefix"));
    ce_s_int = total("ce_s_int");
    chk_int_print = new QCheckBox(FaBillT(1003529, "Nyomtatás írás után"), PageInternal);
    chk_int_print->setObjectName(QStringLiteral("chk_int_print"));
    auto *intLayout = new QGridLayout(PageInternal);
    intLayout->addWidget(tv_intpay, 0, 0, 1, 2);
    auto *intHead = new QFormLayout;
    intHead->addRow(FaBillT(1004246, "Költséghely"), dbc_self_costcover);
    intHead->addRow(FaBillT(9800026, "Bizonylat előtag"), l_int_prefix);
    intHead->addRow(FaBillT(9800023, "Kiállítás dátuma"), de_int_create);
    intHead->addRow(FaBillT(9800022, "Közlemény"), m_intpay);
    intLayout->addLayout(intHead, 1, 0);
    auto *intRight = new QFormLayout;
    intRight->addRow(FaBillT(9636002, "Belső bizonylat összesen"), ce_s_int);
    intRight->addRow(chk_int_print);
    intLayout->addLayout(intRight, 1, 1);

    // The lends handed to the workshop.
    tv_serpay = LbTable(PageService, "tv_serpay",
                        {FaBillT(1003018, "Megnevezés"), FaBillT(9800014, "Nettó"), FaBillT(9800015, "Bruttó")});
    ce_s_sert_n = total("ce_s_sert_n");
    ce_s_sert_b = total("ce_s_sert_b");
    auto *serLayout = new QGridLayout(PageService);
    serLayout->addWidget(tv_serpay, 0, 0, 1, 3);
    serLayout->addWidget(new QLabel(FaBillT(9609008, "Összesen"), PageService), 1, 0);
    serLayout->addWidget(ce_s_sert_n, 1, 1);
    serLayout->addWidget(ce_s_sert_b, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_print);
    buttons->addWidget(chk_preview);
    buttons->addStretch(1);
    for (QPushButton *b : {btn_new, btn_modify, btn_memo, btn_delete, btn_drop, btn_proforma, btn_generate, btn_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(open, 1);
    layout->addWidget(PageControlMain, 1);
    layout->addLayout(buttons);

    if (dm) {
        // With detailed printing set for the system, the purchase data box is hidden.
        // AddItemToHead tests isHidden() before it looks at the box, so a hidden box has no effect
        // even if it were checked.
        const bool details = dm->GetSysParamFlag(QStringLiteral("rent_invoice_print_details"));
        chk_beszerzesiis->setVisible(!details);
        chk_print_details->setChecked(details);
        chk_preview->setChecked(dm->ProfileReadBool(QStringLiteral("FA_BILLING"), QStringLiteral("print_preview"), false));
    }

    // The guard keeps PaytypeChanged from running while the window is being filled, when the
    // customer's deadline data may not be read yet.
    connect(dbc_paytype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            PaytypeChanged();
    });
    // Typing drops the chosen customer; the button, or leaving with a name not chosen, looks it up.
    connect(cbe_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { CustomerClick(); });
    connect(cbe_customer, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        // A name typed by hand no longer belongs to the customer id held by the field. With the id
        // at 0, leaving the field starts the search; the invoice itself keeps m_customerId until
        // another partner is really chosen.
        cbe_customer->SetCustomValue(0);
        m_inv_adress->clear();
    });
    // Opens the search only for a name that has been typed but not chosen. An empty field or one
    // with a valid id is left alone, so moving through the window with the Tab key opens nothing.
    connect(cbe_customer, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && !cbe_customer->text().trimmed().isEmpty() && cbe_customer->CustomValue().toInt() <= 0)
            CustomerClick();
    });
    // The deadline moves along with the date of issue by the number of days last accepted: with
    // m_deadlineDays at 8, moving the issue one day later moves the deadline one day later too. An
    // incomplete date is ignored.
    connect(de_create, &TZCustomDateEdit::OnChange, this, [this] {
        if (!m_loading && FaBillDate(de_create).isValid())
            de_deadline->SetDate(ToDateTime(FaBillDate(de_create).addDays(m_deadlineDays)));
    });
    // Checked on leaving the field and not at each change, because DeadlineLeft may replace the
    // date, which would disturb someone still typing it.
    connect(de_deadline, &TZCustomDateEdit::OnExit, this, [this] {
        if (!m_loading)
            DeadlineLeft();
    });
    // Both signals go to one method, since the rate depends on the currency and the performance
    // date together. The flag says which of the two to take back when there is no rate; the
    // m_loading test is inside the method.
    connect(de_perform, &TZCustomDateEdit::OnChange, this, [this] { CurrencyOrPerformChanged(true); });
    connect(dbc_currency, &TZDBLookupControl::OnKeyValueChanged, this, [this] { CurrencyOrPerformChanged(false); });
    // The invoice's sale direction is the one shown, whoever set it.
    connect(dbc_export_type, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { m_exportType = dbc_export_type->KeyValue().toInt(); });
    // True tells the method that the user changed the filter, so the selection follows it. After a
    // mere reload LoadOpenItems passes false and no row is selected by the filter.
    connect(e_filter, &QLineEdit::textChanged, this, [this] { ApplyOpenItemsFilter(true); });
    connect(cb_filter_column, &QComboBox::currentIndexChanged, this, [this] {
        if (!e_filter->text().isEmpty())
            ApplyOpenItemsFilter(true);
    });
    connect(chk_all_contracts, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            LoadOpenItems();
    });
    // Comes from the user's edits only: ShowDeposits blocks the grid's signals while it fills the
    // cells, otherwise each cell written would land in DepositEdited again.
    connect(grid_deposit, &QTableWidget::cellChanged, this, [this](int row, int column) { DepositEdited(row, column); });
    // Wraps a button's method so that a server or data error ends in a message. An exception must
    // not leave a slot, as Qt's event loop does not support exceptions passing through it. The
    // inner lambda copies the member pointer, so it stays valid after the constructor returns.
    const auto guarded = [this](void (Tfa_billing::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const Exception &e) {
                FaBillSay(e.Message());
            }
        };
    };
    connect(btn_custpay, &QPushButton::clicked, this, guarded(&Tfa_billing::CustomerPayClick));
    connect(btn_selfpay, &QPushButton::clicked, this, guarded(&Tfa_billing::SelfPayClick));
    connect(btn_serpay, &QPushButton::clicked, this, guarded(&Tfa_billing::ServicePayClick));
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] {
        if (!m_loading)
            UpdateButtons();
    });
    connect(btn_generate, &QPushButton::clicked, this, guarded(&Tfa_billing::GenerateClick));
    connect(btn_proforma, &QPushButton::clicked, this, guarded(&Tfa_billing::ProformaClick));
    connect(btn_drop, &QPushButton::clicked, this, guarded(&Tfa_billing::DropClick));
    connect(btn_new, &QPushButton::clicked, this, guarded(&Tfa_billing::NewClick));
    connect(btn_delete, &QPushButton::clicked, this, guarded(&Tfa_billing::DeleteClick));
    connect(btn_modify, &QPushButton::clicked, this, guarded(&Tfa_billing::ModifyClick));
    connect(btn_memo, &QPushButton::clicked, this, guarded(&Tfa_billing::MemoClick));
    // reject() leads to done(), which asks CloseQuery about vouchers not yet billed. A collective
    // invoice is dropped beforehand and without a question.
    connect(btn_close, &QPushButton::clicked, this, [this] {
        if (chk_all_contracts->isChecked())
            DropClick();
        reject();
    });
    FinishCreate();
    // The default size comes first, so that dimensions saved by done() can replace it.
    resize(1000, 700);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

Tfa_billing::~Tfa_billing() = default;

// Packs the named arguments into one JSON document and passes it as the call's single parameter;
// the RentcarInterface methods called through here are given their arguments that way. The reply
// is returned raw, and the callers turn it into rows with CashReplyRows. Errors are not caught
// here and reach the caller.
QVariant Tfa_billing::Call(const QString &method, const QVariantMap &args)
{
    QVariant doc;
    JsonNewObject(doc);
    for (auto it = args.begin(); it != args.end(); ++it)
        JsonPut(doc, it.key(), it.value());
    return TFaDataMod::Session()->Call(method, {doc});
}

int Tfa_billing::NextItemNo(int headId)
{
    return ++m_lastItemNo[headId];
}

// Returns 0 when no line is current, or when the grid's row has no counterpart in the list.
int Tfa_billing::CurrentCustomerTempId() const
{
    const int row = tv_cuspay->currentRow();
    return row >= 0 && row < m_cusItems.size() ? LbInt(m_cusItems.at(row), "temp_id") : 0;
}

bool Tfa_billing::eventFilter(QObject *watched, QEvent *event)
{
    // The customer invoice's lines are reordered by dragging one onto another.
    if (watched == tv_cuspay->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease)) {
        // Tells the drag helper which line a grid row stands for, as its temp_id and line number.
        // A row outside the list gives a pair of zeros, which stands for no line.
        const auto line = [this](int row) -> std::pair<int, int> {
            if (row < 0 || row >= m_cusItems.size())
                return {0, 0};
            return {LbInt(m_cusItems.at(row), "temp_id"), LbInt(m_cusItems.at(row), "item_no")};
        };
        try {
            return m_drag.MouseEvent(
                event, tv_cuspay, line, [this] { return m_cusHeadId > 0; },
                [this](int moved) {
                    // The order has changed on the voucher, so the list is read again. The dragged
                    // line is now in another row and is found by its temp_id, which the move
                    // leaves alone, to make it current again.
                    LoadTempVouchers();
                    for (int i = 0; i < m_cusItems.size(); ++i)
                        if (LbInt(m_cusItems.at(i), "temp_id") == moved)
                            tv_cuspay->setCurrentCell(i, 1);
                });
        } catch (const Exception &e) {
            // The error is told here and the event is reported as handled, because an exception
            // must not pass through Qt's event delivery.
            ShowFaWriteError(this, e);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// The entry point after construction, to be called before the window is shown. A lend id of 0
// skips reading the lend, and a currency id of 0 means the home currency.
void Tfa_billing::LoadLendBilling(int contractId, int lendId, int currencyId)
{
    m_contractId = contractId;
    m_lendId = lendId;
    m_currencyId = currencyId;
    LoadBillingData();
}

// Fills the whole window from the server. The order matters: the open items come first because the
// performance date and the cost centre are taken from the first of them; the rate needs the
// performance date; the temporary vouchers decide at the end whether a kept voucher is shown again
// or an empty one is started. m_loading stays on meanwhile, so the field handlers do not
// recalculate or reload halfway.
void Tfa_billing::LoadBillingData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_loading = true;
    // Forgets everything belonging to an earlier load. The head ids must be 0 here, since a stale
    // one would send new lines to a voucher that is not this contract's.
    m_customerId = m_defPaytype = m_cusDeadline = m_deadlineDays = m_cusHeadId = m_intHeadId = 0;
    m_deadlineDefault = true;
    const QDateTime now = dm->GetServerDateTime();
    dbc_bank->SetKeyValue(dm->OwnSiteData().default_bank_id);
    for (TZDateEdit *e : {de_create, de_perform, de_vat, de_int_create})
        e->SetDate(ToDateTime(now.date()));
    {
        const QSignalBlocker block(chk_all_contracts);
        chk_all_contracts->setChecked(false);
    }
    LoadOpenItems();
    if (m_lendId > 0)
        LoadLendData(m_lendId);
    // By this setting the service counts as performed when the asset came back, so the return day
    // of the first open item replaces today. The VAT date is set separately, because
    // CurrencyOrPerformChanged, which otherwise copies it, does nothing while loading.
    if (dm->GetSysParamFlag(QStringLiteral("rent_performdate_is_receivedate")) && !m_openItems.isEmpty()) {
        const QDateTime in = m_openItems.first().value(QStringLiteral("in_date")).toDateTime();
        if (in.isValid()) {
            de_perform->SetDate(ToDateTime(in.date()));
            de_vat->SetDate(ToDateTime(in.date()));
        }
    }
    // The lend's currency with the rate of the performance date.
    const int home = dm->DefaultCurrencyData().currency_id;
    const int currency = m_currencyId > 0 ? m_currencyId : home;
    dbc_currency->SetKeyValue(currency);
    // The home currency has the rate 1 without a look-up; any other is looked up for the
    // performance date, which is why that date has to be settled by now.
    ne_rate->SetValue(currency == home ? 1
                                       : dm->GetCurrencyRate(currency, QStringLiteral("N"), false, FaBillDate(de_perform),
                                                             dbc_currency->Text()));
    // The last accepted currency and performance date, to which CurrencyOrPerformChanged returns
    // when a new choice has no rate.
    m_prevCurrencyId = currency;
    m_prevPerform = de_perform->Date();
    // For this kind of lend the details start unchecked, whatever the system setting gave in the
    // constructor. AddItemToHead then writes a line naming the period above the lend's items.
    if (m_borrowType == u"K")
        chk_print_details->setChecked(false);
    // Cleared first, so that a prefix that is not found leaves an empty text, which
    // CheckInvoiceInput refuses.
    m_finalPrefix.clear();
    const QList<QVariantMap> prefix = qiro::invoicing::CashReplyRows(
        Call(QStringLiteral("RentcarInterface.get_prefix_data"),
             {{QStringLiteral("prefix"), dm->GetSysParamStr(QStringLiteral("rent_final_prefix"))}}));
    if (!prefix.isEmpty()) {
        m_finalPrefix = LbText(prefix.first(), "prefix_value");
        // A bank given with the prefix takes the place of the site's default bank set above;
        // without one the site's stays.
        if (LbInt(prefix.first(), "def_bank_id") > 0)
            dbc_bank->SetKeyValue(LbInt(prefix.first(), "def_bank_id"));
        if (!LbText(prefix.first(), "autoprint").isEmpty())
            chk_print->setChecked(true);
    }
    l_prefix->setText(m_finalPrefix);
    m_intPrefix.clear();
    const QList<QVariantMap> intPrefix = qiro::invoicing::CashReplyRows(
        Call(QStringLiteral("RentcarInterface.get_prefix_data"),
             {{QStringLiteral("prefix"), dm->GetSysParamStr(QStringLiteral("rent_intvoucher_prefix"))}}));
    if (!intPrefix.isEmpty()) {
        m_intPrefix = LbText(intPrefix.first(), "prefix_value");
        if (!intPrefix.first().value(QStringLiteral("autoprint")).isNull())
            chk_int_print->setChecked(true);
    }
    l_int_prefix->setText(m_intPrefix);
    // Has to run before the branch below, which decides by the lists it fills. It also fills the
    // workshop list, whose page is shown when it has rows, unless a kept voucher is found and
    // brings its own page forward.
    LoadTempVouchers();
    if (!m_serItems.isEmpty())
        PageControlMain->setCurrentWidget(PageService);
    if (m_cusItems.isEmpty() && m_intItems.isEmpty()) {
        // No voucher was begun: the cost centre is suggested by the first open item, and customer
        // 0 asks for the contract's own customer.
        dbc_self_costcover->SetKeyValue(m_openItems.isEmpty() ? 0 : LbInt(m_openItems.first(), "other_costcover_id"));
        LoadBillingCustomer(0);
    } else {
        // A kept internal voucher comes back with its head; a kept invoice is shown first.
        if (!m_intItems.isEmpty()) {
            const QVariantMap &first = m_intItems.first();
            dbc_self_costcover->SetKeyValue(LbInt(first, "costcover"));
            // Taking the head id over makes the window go on with the kept voucher. Without it
            // PayClick would write a second head and the buttons that need a head would stay
            // disabled.
            m_intHeadId = LbInt(first, "temp_head_id");
            m_intpay->setPlainText(LbText(first, "memo_head"));
            PageControlMain->setCurrentWidget(PageInternal);
        }
        if (!m_cusItems.isEmpty()) {
            // The head id is set before the customer is loaded, because LoadBillingCustomer ends
            // in LoadDeposits, which sends this id along with the query.
            m_cusHeadId = LbInt(m_cusItems.first(), "temp_head_id");
            LoadBillingCustomer(LbInt(m_cusItems.first(), "cus_id"));
            m_cuspay->setPlainText(LbText(m_cusItems.first(), "memo_head"));
            PageControlMain->setCurrentWidget(PageCustomer);
        } else {
            LoadBillingCustomer(0);
        }
    }
    m_loading = false;
    // Called by hand because the handler of the page change skips it while m_loading is on.
    UpdateButtons();
}

// Reads the items still to be billed, by customer for a collective invoice and otherwise by
// contract. Unless billing before return is allowed, the query is limited to the lend states
// listed. Grid row i is m_openItems[i] afterwards: PayClick and ServicePayClick index the list by
// grid row, so the grid must not be sorted, and filtering hides rows instead of removing them.
void Tfa_billing::LoadOpenItems()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantMap args{{QStringLiteral("not_move_items"), QStringLiteral("y")},
                     {QStringLiteral("not_invoiced"), QStringLiteral("y")}};
    if (chk_all_contracts->isChecked())
        args.insert(QStringLiteral("cus_id"), m_customerId);
    else
        args.insert(QStringLiteral("contractid"), m_contractId);
    if (!dm->GetSysParamFlag(QStringLiteral("rent_invoice_before_return")))
        args.insert(QStringLiteral("lend_state_id"), QStringLiteral("5, 9, 11"));
    // The list and the grid are replaced together, and the old selection is cleared because its
    // row numbers would now point at other items.
    m_openItems = qiro::invoicing::CashReplyRows(Call(QStringLiteral("RentcarInterface.get_open_items"), args));
    tv->clearSelection();
    tv->setRowCount(int(m_openItems.size()));
    for (int i = 0; i < m_openItems.size(); ++i) {
        const QVariantMap &row = m_openItems.at(i);
        LbCell(tv, i, 0, LbText(row, "description"));
        LbCell(tv, i, 1, LbText(row, "contract_number"));
        LbCell(tv, i, 2, LbText(row, "driver"));
        LbCell(tv, i, 3, LbText(row, "lend_state"));
        LbCell(tv, i, 4, LbShortDateTime(row.value(QStringLiteral("out_date"))));
        LbCell(tv, i, 5, LbShortDateTime(row.value(QStringLiteral("in_date"))));
        LbCell(tv, i, 6, qiro::GroupedNumberText(LbNum(row, "quantity")), true);
        LbCell(tv, i, 7, LbText(row, "unitname"));
        LbCell(tv, i, 8, LbMoney(LbNum(row, "value")), true);
    }
    // Makes the first row current without selecting it. A selected row would count as the user's
    // choice in PayClick and override "All items".
    if (!m_openItems.isEmpty())
        tv->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    btn_custpay->setEnabled(!m_openItems.isEmpty());
    btn_selfpay->setEnabled(!m_openItems.isEmpty());
    btn_serpay->setEnabled(!m_openItems.isEmpty());
    ApplyOpenItemsFilter(false);
}

// Hides the rows whose cell in the chosen column does not contain the text, capitals ignored; an
// empty text shows every row. Only when the user changed the filter, and it is not empty, are the
// visible rows selected as well. Clearing the filter therefore leaves the selection as it is.
void Tfa_billing::ApplyOpenItemsFilter(bool filterChanged)
{
    const QString text = e_filter->text().trimmed();
    const int column = std::max(0, cb_filter_column->currentIndex());
    for (int row = 0; row < tv->rowCount(); ++row) {
        const QTableWidgetItem *cell = tv->item(row, column);
        tv->setRowHidden(row, !text.isEmpty() && !(cell && cell->text().contains(text, Qt::CaseInsensitive)));
    }
    if (!filterChanged || text.isEmpty())
        return;
    // A filter set chooses the rows it shows, in place of "All items".
    tv->clearSelection();
    for (int row = 0; row < tv->rowCount(); ++row)
        if (!tv->isRowHidden(row))
            tv->selectionModel()->select(tv->model()->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // PayClick takes all open rows, hidden ones too, when nothing is selected and this box is
    // checked. Unchecking it keeps a filter that matches no row from billing everything.
    chk_all_items->setChecked(false);
}

// Reads one lend and makes it the window's current one: m_lendId, its state, kind, contract
// number, order number and repair order are replaced. Methods that walk through several lends call
// it for each, so the last one read stays current, and SetLendState compares with that one.
void Tfa_billing::LoadLendData(int lendId)
{
    const QList<QVariantMap> rows = qiro::invoicing::CashReplyRows(
        Call(QStringLiteral("RentcarInterface.get_lend_data"),
             {{QStringLiteral("lendid"), lendId}, {QStringLiteral("lang_id"), TFaDataMod::LangId()}}));
    m_lendId = lendId;
    if (rows.isEmpty())
        return;
    const QVariantMap &lend = rows.first();
    m_lendState = LbInt(lend, "lend_state_id");
    m_borrowType = LbText(lend, "borrow_type");
    m_contractNumber = LbText(lend, "contract_number");
    // The control's change handler copies the value to m_exportType, so the member is not set
    // here.
    dbc_export_type->SetKeyValue(LbInt(lend, "export_type"));
    m_orderNumber = LbText(lend, "own_order_number");
    m_witemId = LbInt(lend, "witem_id");
}

// Loads the partner the invoice goes to, by id or, for 0, by the contract, and then what depends
// on the partner: pay type, deadline, address and deposits. When no row comes back the previous
// values stay and are shown again.
void Tfa_billing::LoadBillingCustomer(int customerId)
{
    QVariantMap args{{QStringLiteral("lang_id"), TFaDataMod::LangId()}};
    if (customerId > 0)
        args.insert(QStringLiteral("cus_id"), customerId);
    else
        args.insert(QStringLiteral("contract_id"), m_contractId);
    const QList<QVariantMap> rows =
        qiro::invoicing::CashReplyRows(Call(QStringLiteral("RentcarInterface.get_customer_data"), args));
    if (!rows.isEmpty()) {
        const QVariantMap &c = rows.first();
        m_customerId = LbInt(c, "cus_id");
        m_defPaytype = LbInt(c, "def_paytype_id");
        // m_cusDeadline is what the customer is granted and serves as the limit in later checks;
        // m_deadlineDays is what this invoice uses and may change with the pay type or a typed
        // deadline.
        m_cusDeadline = m_deadlineDays = LbInt(c, "cus_deadline");
        m_deadlineDefault = !c.value(QStringLiteral("deadline_default")).isNull();
    }
    dbc_paytype->SetKeyValue(m_defPaytype);
    // Comes after the pay type because, outside of loading, setting that runs PaytypeChanged,
    // which may change m_deadlineDays. During loading the handler is off and this is the step that
    // sets the deadline.
    if (FaBillDate(de_create).isValid())
        de_deadline->SetDate(ToDateTime(FaBillDate(de_create).addDays(m_deadlineDays)));
    ShowBillingCustomer();
    LoadDeposits();
}

// Shows the customer held in m_customerId, whatever was typed over it. The earlier value of
// m_loading is put back instead of false, since this also runs inside LoadBillingData, where false
// would wake the handlers too early.
void Tfa_billing::ShowBillingCustomer()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    DisplayCustomer(m_customerId, 0, cbe_customer, m_inv_adress);
    cbe_customer->SetCustomValue(m_customerId);
    m_loading = wasLoading;
}

// Lets the user choose the partner, starting from the one in the field. ChooseCustomer changes the
// id through its reference; the invoice moves to another customer only when it returns true with a
// positive id.
void Tfa_billing::CustomerClick()
{
    int id = cbe_customer->CustomValue().toInt();
    if (!ChooseCustomer(id, cbe_customer, m_inv_adress, nullptr, false, false) || id <= 0) {
        // Nothing chosen: the edit shows again the customer the invoice goes to.
        ShowBillingCustomer();
        cbe_customer->setFocus();
        return;
    }
    // The invoice goes to the chosen partner, with its pay type, deadline, deposits and export.
    LoadBillingCustomer(id);
    // The lend's export type set by LoadLendData belongs to the contract's customer, so it gives
    // way to the default of the partner now chosen.
    dbc_export_type->SetKeyValue(Tdata_mod::Instance()->GetDefaultExportType(id));
}

// Works out the days to pay for the chosen pay type and checks them against what the customer is
// granted. Say 8 days are granted and the pay type gives 30: if that is refused, a customer with a
// default pay type gets it back and nothing else changes; one without it keeps the chosen type,
// and the days become the larger of 8 and the user's own maximum.
void Tfa_billing::PaytypeChanged()
{
    const int paytype = dbc_paytype->KeyValue().toInt();
    if (m_customerId <= 0 || paytype <= 0)
        return;
    int days = FaPaytypeDeadline(m_paytypes.get(), paytype, m_defPaytype, m_deadlineDefault, m_cusDeadline);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->CheckPaymentDeadline(m_cusDeadline, days)) {
        // A deadline beyond what the customer is granted takes the customer's pay type back.
        // A customer without a pay type of his own keeps the one chosen, due on the last day
        // allowed: emptying it would only ask for a pay type again.
        if (m_defPaytype > 0) {
            // The guard stops this assignment from starting the same handler again. It restores
            // the old value when the block is left, also on an exception.
            const QScopedValueRollback<bool> loading(m_loading, true);
            dbc_paytype->SetKeyValue(m_defPaytype);
            return;
        }
        days = std::max(m_cusDeadline, dm->LoggedUserData().service_max_payment_deadline);
    }
    // Remembered so that a later change of the issue date moves the deadline by the same number of
    // days.
    m_deadlineDays = days;
    if (FaBillDate(de_create).isValid())
        de_deadline->SetDate(ToDateTime(FaBillDate(de_create).addDays(days)));
    // A bank is named only for a transfer.
    SoftEnableControl(PayKind(paytype) == 2, dbc_bank);
}

// Turns a typed deadline into days after the issue date and keeps them if they are allowed. With 8
// days granted, a deadline 30 days after issue that is refused becomes the eighth day after issue.
// If either date is incomplete nothing is changed, and CheckInvoiceInput asks for the deadline
// later.
void Tfa_billing::DeadlineLeft()
{
    const QDate created = FaBillDate(de_create), deadline = FaBillDate(de_deadline);
    if (!created.isValid() || !deadline.isValid())
        return;
    const int days = int(created.daysTo(deadline));
    // A typed deadline beyond what the customer is granted gives way to the customer's own.
    if (!Tdata_mod::Instance()->CheckPaymentDeadline(m_cusDeadline, days)) {
        const QScopedValueRollback<bool> loading(m_loading, true);
        de_deadline->SetDate(ToDateTime(created.addDays(m_cusDeadline)));
        m_deadlineDays = m_cusDeadline;
        return;
    }
    m_deadlineDays = days;
}

// Gives the kind of a pay type, or 0 when it is not in the list. Locate moves the current row of
// the shared pay type data set, so no caller may count on that row staying put. Kind 2 opens the
// bank field and kind 1 brings the cash limit check.
int Tfa_billing::PayKind(int paytype) const
{
    return m_paytypes->Locate(QStringLiteral("PAYTYPE_ID"), paytype, {}) ? FaInt(m_paytypes.get(), "PTYPE_TYPE") : 0;
}

// The currency in the field comes first, then the one the window was opened with, then the home
// currency, so the callers get an id even with an emptied field.
int Tfa_billing::InvoiceCurrencyId() const
{
    const int chosen = dbc_currency->KeyValue().toInt();
    if (chosen > 0)
        return chosen;
    return m_currencyId > 0 ? m_currencyId : Tdata_mod::Instance()->DefaultCurrencyData().currency_id;
}

// Decimals of the invoice's currency, used to round the net of a partly used advance. The home
// currency's own setting also serves when the currency list is missing or has no entry for the
// chosen currency, as Lookup then gives a null.
int Tfa_billing::InvoiceDecimals() const
{
    const int currency = InvoiceCurrencyId();
    const TCurrencyData &home = Tdata_mod::Instance()->DefaultCurrencyData();
    TDataSet *list = dbc_currency->ListDataSet();
    const QVariant decimals = currency != home.currency_id && list
                                  ? list->Lookup(QStringLiteral("currency_id"), currency, QStringLiteral("dec"))
                                  : QVariant();
    return decimals.isNull() ? home.currency_decimal : decimals.toInt();
}

bool Tfa_billing::ForeignCurrencyInvoice() const
{
    return InvoiceCurrencyId() != Tdata_mod::Instance()->DefaultCurrencyData().currency_id;
}

// Converts at the invoice's rate; on a home-currency invoice the amount is returned untouched.
double Tfa_billing::HomeAmount(double amount) const
{
    return ForeignCurrencyInvoice() ? FaHomeAmount(amount, ne_rate->Value()) : amount;
}

// Finds the rate for the new currency or performance date. If there is none, GetCurrencyRate gives
// 0 and the field that was changed, and only that one, returns to its last accepted value, while
// the rate shown stays as it was. With no currency chosen no rate is looked up and the change is
// accepted.
void Tfa_billing::CurrencyOrPerformChanged(bool performChanged)
{
    if (m_loading)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = dbc_currency->KeyValue().toInt();
    bool taken = true;
    if (currency > 0 && currency == dm->DefaultCurrencyData().currency_id) {
        ne_rate->SetValue(1);
    } else if (currency > 0) {
        // No rate for the day (the warning names the currency): the change is taken back.
        const double rate =
            dm->GetCurrencyRate(currency, QStringLiteral("N"), false, FaBillDate(de_perform), dbc_currency->Text());
        if (rate != 0)
            ne_rate->SetValue(rate);
        taken = rate != 0;
    }
    {
        // Writing the old value back raises the same signals as a user's change; the guard keeps
        // this method from being entered again.
        const QScopedValueRollback<bool> loading(m_loading, true);
        if (!taken && performChanged) {
            de_perform->SetDate(m_prevPerform);
            if (isVisible())
                de_perform->setFocus();
        } else if (!taken) {
            dbc_currency->SetKeyValue(m_prevCurrencyId);
            if (isVisible())
                dbc_currency->setFocus();
        }
        // The VAT date follows the performance date on either change, also after one that was
        // taken back. A VAT date that differs therefore has to be typed last.
        de_vat->SetDate(de_perform->Date());
    }
    if (taken && performChanged)
        m_prevPerform = de_perform->Date();
    // Read from the field after a possible undo, so a currency that was taken back counts as
    // unchanged and the deposits, with what was selected among them, are not reloaded.
    const bool currencyChanged = dbc_currency->KeyValue().toInt() != m_prevCurrencyId;
    m_prevCurrencyId = dbc_currency->KeyValue().toInt();
    // The deposits offered are those kept in the invoice's currency.
    if (currencyChanged)
        LoadDeposits();
}

// Reads the contract's temporary voucher lines and splits them between the customer invoice and
// the internal voucher, then reads the lends at the workshop, refills the three grids and renews
// the totals. It replaces m_cusItems and m_intItems, so code that still needs the old lines, such
// as DropTempVouchers or CloseBilledLends, has to run before it.
void Tfa_billing::LoadTempVouchers()
{
    const QList<QVariantMap> rows = qiro::invoicing::CashReplyRows(
        Call(QStringLiteral("RentcarInterface.get_move_temp_items"),
             {{QStringLiteral("lang_id"), TFaDataMod::LangId()}, {QStringLiteral("contract_id"), m_contractId}}));
    m_cusItems.clear();
    m_intItems.clear();
    m_lastItemNo.clear();
    m_allNet = m_allGross = m_intTotal = 0;
    for (const QVariantMap &row : rows) {
        // Counted before any row is skipped, so the numbers of deposit lines, which are not shown
        // in the grid, are kept too and NextItemNo cannot give one of them again.
        int &last = m_lastItemNo[LbInt(row, "temp_head_id")];
        last = std::max(last, LbInt(row, "item_no"));
        const int group = LbInt(row, "prefix_group_id");
        // Group 7 lines form the internal voucher and group 3 lines the customer invoice; other
        // groups are left out. Lines of type 20 are the offsets written by WriteDepositItems: they
        // appear in the deposit grid and its total, and counting them here would take them off
        // twice.
        if (group == 7) {
            m_intItems << row;
            m_intTotal += LbNum(row, "value");
            continue;
        }
        if (group != 3 || LbInt(row, "temptype_id") == 20)
            continue;
        m_cusItems << row;
        m_allNet += LbNum(row, "value");
        m_allGross += LbNum(row, "brutto");
    }
    tv_intpay->setRowCount(int(m_intItems.size()));
    for (int i = 0; i < m_intItems.size(); ++i) {
        const QVariantMap &row = m_intItems.at(i);
        // A line of type 8 is a text line: its memo is shown in place of the description, and
        // quantity and amount stay blank instead of showing zeros.
        const bool memo = LbInt(row, "temptype_id") == 8;
        LbCell(tv_intpay, i, 0, QString::number(LbInt(row, "item_no")), true);
        LbCell(tv_intpay, i, 1, memo ? LbText(row, "memo").trimmed() : LbText(row, "description"));
        LbCell(tv_intpay, i, 2, memo ? QString() : qiro::GroupedNumberText(LbNum(row, "quantity")), true);
        LbCell(tv_intpay, i, 3, LbText(row, "unitname"));
        LbCell(tv_intpay, i, 4, memo ? QString() : LbMoney(LbNum(row, "value")), true);
    }
    ce_s_int->setText(LbMoney(m_intTotal));
    // The workshop page has no temporary voucher of its own. Its rows are the contract's open
    // items whose lend is in state 8, the state ServicePayClick gives.
    m_serItems = qiro::invoicing::CashReplyRows(
        Call(QStringLiteral("RentcarInterface.get_open_items"), {{QStringLiteral("contractid"), m_contractId},
                                                                 {QStringLiteral("not_move_items"), QStringLiteral("y")},
                                                                 {QStringLiteral("not_invoiced"), QStringLiteral("y")},
                                                                 {QStringLiteral("lend_state_id"), 8}}));
    double serNet = 0, serGross = 0;
    tv_serpay->setRowCount(int(m_serItems.size()));
    for (int i = 0; i < m_serItems.size(); ++i) {
        const QVariantMap &row = m_serItems.at(i);
        serNet += LbNum(row, "value");
        // The gross is added up from net and VAT: 10000 and 2700 show as 12700.
        serGross += LbNum(row, "value") + LbNum(row, "tax_value");
        LbCell(tv_serpay, i, 0, LbText(row, "description"));
        LbCell(tv_serpay, i, 1, LbMoney(LbNum(row, "value")), true);
        LbCell(tv_serpay, i, 2, LbMoney(LbNum(row, "value") + LbNum(row, "tax_value")), true);
    }
    ce_s_sert_n->setText(LbMoney(serNet));
    ce_s_sert_b->setText(LbMoney(serGross));
    // Row i of the grid is m_cusItems[i]; CurrentVoucherItem, the drag and CurrentCustomerTempId
    // rely on it.
    tv_cuspay->setRowCount(int(m_cusItems.size()));
    for (int i = 0; i < m_cusItems.size(); ++i) {
        const QVariantMap &row = m_cusItems.at(i);
        const bool memo = LbInt(row, "temptype_id") == 8;
        LbCell(tv_cuspay, i, 0, QString::number(LbInt(row, "item_no")), true);
        LbCell(tv_cuspay, i, 1, memo ? LbText(row, "memo").trimmed() : LbText(row, "description"));
        LbCell(tv_cuspay, i, 2, memo ? QString() : qiro::GroupedNumberText(LbNum(row, "quantity")), true);
        LbCell(tv_cuspay, i, 3, LbText(row, "unitname"));
        LbCell(tv_cuspay, i, 4, memo ? QString() : LbMoney(LbNum(row, "value")), true);
        LbCell(tv_cuspay, i, 5, memo ? QString() : LbMoney(LbNum(row, "brutto")), true);
    }
    // A lend left in a billing state with nothing on a voucher was billed by its last bill.
    if (m_cusItems.isEmpty() && m_intItems.isEmpty() && m_serItems.isEmpty() && m_lendState >= 6 && m_lendState <= 8 && m_lendId > 0)
        SetLendState(m_lendId, 9);
    // The line totals have changed, so the amount to pay has to be worked out again, even with
    // unchanged deposits.
    RecalcTotals();
}

// Reads the customer's advances that can still be taken off in the invoice's currency. The list is
// built afresh, so what the user had selected is lost; it is therefore called when the customer,
// the currency or the voucher changes and not on each refresh. Without a customer the list is
// empty.
void Tfa_billing::LoadDeposits()
{
    m_deposits.clear();
    if (m_customerId > 0) {
        const QList<QVariantMap> rows = qiro::invoicing::CashReplyRows(
            Call(QStringLiteral("RentcarInterface.get_deposits"),
                 {{QStringLiteral("cus_id"), m_customerId},
                  {QStringLiteral("currency_id"), InvoiceCurrencyId()},
                  {QStringLiteral("temp_head_id"), m_cusHeadId}}));
        for (const QVariantMap &row : rows) {
            TFaDeposit d;
            d.number = LbText(row, "szlaszam");
            d.invId = LbInt(row, "inv_id");
            // The amount still free is the upper limit SetDepositOffset enforces; it can be less
            // than the gross when part of the advance has been used.
            d.free = LbNum(row, "beszamitando");
            d.gross = LbNum(row, "brutto");
            d.net = LbNum(row, "inv_value");
            d.vat = LbNum(row, "tax_value");
            d.taxId = LbInt(row, "tax_id");
            d.taxRate = LbNum(row, "tax_rate");
            d.ownOrderNumber = LbText(row, "own_order_number");
            // A missing or zero rate counts as 1, so that the conversion in RecalcTotals has a
            // usable rate.
            d.rate = LbNum(row, "rate") > 0 ? LbNum(row, "rate") : 1;
            m_deposits << d;
        }
    }
    ShowDeposits();
    // A fresh list starts at its first deposit.
    if (!m_deposits.isEmpty())
        grid_deposit->setCurrentCell(0, 0);
    RecalcTotals();
}

// Draws m_deposits into the grid; the list is the truth and the cells only show it. The blocker is
// needed because writing a cell emits cellChanged, which would call DepositEdited and through it
// this method again.
void Tfa_billing::ShowDeposits()
{
    const QSignalBlocker block(grid_deposit);
    grid_deposit->setRowCount(int(m_deposits.size()));
    for (int i = 0; i < m_deposits.size(); ++i) {
        const TFaDeposit &d = m_deposits.at(i);
        auto *check = new QTableWidgetItem;
        // Can be checked but not edited as text, since the grid opens an editor on any editable
        // cell.
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        check->setCheckState(d.selected ? Qt::Checked : Qt::Unchecked);
        grid_deposit->setItem(i, 0, check);
        LbCell(grid_deposit, i, 1, d.number);
        LbCell(grid_deposit, i, 2, LbMoney(d.free), true);
        // The one cell left with its default flags, which include editing: here the user types the
        // amount to take off.
        auto *amount = new QTableWidgetItem(LbMoney(d.assigned));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_deposit->setItem(i, 3, amount);
    }
    l_no_deposit->setVisible(m_deposits.isEmpty());
    grid_deposit->setVisible(!m_deposits.isEmpty());
}

// Carries an edit over to m_deposits and redraws. Checking an advance takes all that is free,
// unchecking takes nothing. With 50000 free, typing 20000 takes 20000, typing 0 unchecks the row,
// and 60000 or a text that is no number brings a warning and 50000.
void Tfa_billing::DepositEdited(int row, int column)
{
    if (row < 0 || row >= m_deposits.size())
        return;
    TFaDeposit &d = m_deposits[row];
    if (column == 0) {
        d.selected = grid_deposit->item(row, 0)->checkState() == Qt::Checked;
        d.assigned = d.selected ? d.free : 0;
    } else if (column == 3) {
        bool ok = false;
        const double amount = qiro::ReadNumberText(grid_deposit->item(row, 3)->text(), &ok);
        if (!ok || SetDepositOffset(d, amount))
            FaBillSay(FormatB(FaBillT(2001687, "Hibás összeget adott meg ! Legfeljebb %s használható fel."),
                              {LbMoney(d.free)}));
        if (!ok)
            SetDepositOffset(d, d.free);
    }
    // Redrawn even after a refused entry, so that the cell shows the amount really taken, in the
    // usual number format, and the check mark agrees with it.
    ShowDeposits();
    RecalcTotals();
}

// Adds up the selected advances and shows the lines' total, the advances and what is left to pay.
// On a home-currency invoice with 1270 gross, an advance of 127 at 27% counts as 100 net and 27
// VAT, which leaves 1143 gross. m_depGross is used again by CheckInvoiceInput for the cash limit.
void Tfa_billing::RecalcTotals()
{
    // The deposits are in the invoice's currency; the totals, like the lines, in the home one.
    const int decimals = InvoiceDecimals();
    m_depNet = m_depGross = 0;
    for (const TFaDeposit &d : std::as_const(m_deposits)) {
        if (!d.selected)
            continue;
        // An advance is taken off at home with what it was invoiced with: at its own rate.
        const auto [net, vat] = DepositOffsetAmounts(d, decimals);
        const auto home = [&](double amount) {
            return ForeignCurrencyInvoice() ? FaHomeAmount(amount, d.rate) : amount;
        };
        m_depNet += home(net);
        // Net and VAT are converted one by one and then added, so that the gross shown is the sum
        // of the two converted parts.
        m_depGross += home(net) + home(vat);
    }
    ce_s_all_n->setText(LbMoney(m_allNet));
    ce_s_all_b->setText(LbMoney(m_allGross));
    ce_s_adv_n->setText(LbMoney(m_depNet));
    ce_s_adv_b->setText(LbMoney(m_depGross));
    ce_s_topay_n->setText(LbMoney(m_allNet - m_depNet));
    ce_s_topay_b->setText(LbMoney(m_allGross - m_depGross));
}

// Changes a lend's state on the server and, if it is the window's current lend, in m_lendState
// too. The lists are not reloaded, so the caller does that once all its changes are made. In this
// window 5 puts a lend back among the open ones, 6 and 7 mean it is on an invoice or an internal
// voucher, 8 that it is at the workshop and 9 that it is billed.
void Tfa_billing::SetLendState(int lendId, int state)
{
    QVariantMap args{{QStringLiteral("lang_id"), TFaDataMod::LangId()},
                     {QStringLiteral("lend_id"), lendId},
                     {QStringLiteral("lend_state_id"), state}};
    if (chk_print_details->isChecked())
        args.insert(QStringLiteral("print_details"), QStringLiteral("y"));
    Call(QStringLiteral("RentcarInterface.fa_change_lend_state"), args);
    if (lendId == m_lendId)
        m_lendState = state;
    m_changed = true;
}

bool Tfa_billing::InternalPageShown() const
{
    return PageControlMain->currentWidget() == PageInternal;
}

// Sets the buttons from the lists and head ids, so it must come after they are reloaded. On the
// workshop page "items" still speaks of the customer invoice, since that page is not the internal
// one; hence the separate test for it on the buttons that act on voucher lines.
void Tfa_billing::UpdateButtons()
{
    // The buttons work on the shown page's voucher.
    const bool internal = InternalPageShown();
    const bool items = internal ? !m_intItems.isEmpty() : !m_cusItems.isEmpty();
    const bool head = internal ? m_intHeadId > 0 : m_cusHeadId > 0;
    const bool service = PageControlMain->currentWidget() == PageService;
    const bool anyHead = m_cusHeadId > 0 || m_intHeadId > 0 || !m_serItems.isEmpty();
    btn_generate->setEnabled(items && !service);
    btn_proforma->setEnabled(!internal && !service && items && head);
    btn_drop->setEnabled(anyHead);
    btn_delete->setEnabled(service ? !m_serItems.isEmpty() : items);
    btn_modify->setEnabled(!service && items && head);
    btn_memo->setEnabled(anyHead);
    btn_new->setEnabled(anyHead);
    // Offsets are written as lines of the invoice, so they can be chosen only once it has a head.
    grid_deposit->setEnabled(m_cusHeadId > 0);
    btn_custpay->setEnabled(!m_openItems.isEmpty());
    btn_selfpay->setEnabled(!m_openItems.isEmpty());
    btn_serpay->setEnabled(!m_openItems.isEmpty());
}

// Writes the fields of the customer page to the temporary invoice's head. PayClick calls it to
// start an invoice, and WriteCustomerInvoice calls it again before billing, because the user may
// have changed the fields since.
bool Tfa_billing::WriteInvoiceHead()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TMoveTempHead head;
    head.memo = m_cuspay->toPlainText();
    if (!chk_all_contracts->isChecked())
        head.orderNo = m_orderNumber;
    head.cashSettlement = dm->OwnSiteData().cash_settlement;
    head.pexport = m_exportType;
    head.bankId = dbc_bank->KeyValue().toInt();
    // A rate that is empty or zero is sent as 1.
    head.rate = ne_rate->Value() > 0 ? ne_rate->Value() : 1;
    head.currencyId = InvoiceCurrencyId();
    head.siteId = dm->OwnSiteId();
    head.paytypeId = dbc_paytype->KeyValue().toInt();
    // The head's original id names the invoice a credit note corrects: the contract's
    // vouchers are found through their lends instead.
    head.prefix = m_finalPrefix;
    head.customer = m_customerId;
    head.deadline = LbDay(de_deadline);
    head.vatDate = LbDay(de_vat);
    head.performDate = LbDay(de_perform);
    head.creDate = LbDay(de_create);
    // The id is passed as a copy and taken over after success, so a failed write leaves
    // m_cusHeadId as it was.
    int headId = m_cusHeadId;
    if (!dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head))
        return false;
    m_cusHeadId = headId;
    return true;
}

// The internal voucher's counterpart of WriteInvoiceHead: it has a cost centre and no customer,
// pay type or currency. The cost centre may still be empty when the head is first written;
// CheckIntVoucherInput asks for it before billing.
bool Tfa_billing::WriteIntVoucherHead()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TMoveTempHead head;
    head.memo = m_intpay->toPlainText();
    if (!chk_all_contracts->isChecked())
        head.orderNo = m_orderNumber;
    head.counter = true;
    head.siteId = dm->OwnSiteId();
    head.prefix = m_intPrefix;
    head.costCover = dbc_self_costcover->KeyValue().toInt();
    head.creDate = LbDay(de_int_create);
    int headId = m_intHeadId;
    if (!dm->WriteMoveTempHeadStd(headId, dm->LoggedUserData().id, head))
        return false;
    m_intHeadId = headId;
    return true;
}

// Adds a text line, type 8, to a voucher. It carries the lend in "tender" like the item lines, but
// its own type keeps it from changing a lend's state when it is deleted or billed.
bool Tfa_billing::AddMemoItem(int lendId, const QString &text, int headId)
{
    TMoveTempItem item;
    item.tender = lendId;
    item.memo = text;
    item.qMultiplayer = 1;
    item.itemNo = NextItemNo(headId);
    int tempId = 0;
    return Tdata_mod::Instance()->WriteMoveTempItem1(tempId, headId, 8, item);
}

// Puts one open item on a voucher, with the lend's text lines above it when a new lend begins.
// previousLend is kept by the caller between calls: for rows of lends 12, 12 and 15 the text lines
// come before the first and the third. This works only if the rows of a lend follow each other.
// False means that a line was not written, and the callers then drop the voucher.
bool Tfa_billing::AddItemToHead(const QVariantMap &row, int &previousLend, bool internal)
{
    const int headId = internal ? m_intHeadId : m_cusHeadId;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int lendId = LbInt(row, "lend_id");
    if (lendId != previousLend) {
        previousLend = lendId;
        // isHidden() tells whether the box itself was hidden in the constructor; isVisible() would
        // also be false while the window is not on screen.
        if (!chk_beszerzesiis->isHidden() && chk_beszerzesiis->isChecked()) {
            const QDate bought = row.value(QStringLiteral("beszerz_date")).toDate();
            if (!AddMemoItem(lendId,
                             FormatB(FaBillT(2001935, "Beszerzés dátum: %s Beszerzési érték: %s"),
                                     {qiro::ShortDateText(bought),
                                      LbMoney(LbNum(row, "beszerz_value"))}) +
                                 QLatin1Char('\r'),
                             headId))
                return false;
        }
        if (!chk_print_details->isChecked() &&
            !AddMemoItem(lendId, FormatB(FaBillT(2001933, "Kölcsönzés kiszámlázása %s kategóriára %s-tól %s-ig időszakra"),
                                         {LbText(row, "asset_group"), LbShortDateTime(row.value(QStringLiteral("out_date"))),
                                          LbShortDateTime(row.value(QStringLiteral("in_date")))}),
                             headId))
            return false;
    }
    // An open item without a lend item id is the rental fee of the lend itself; the others are
    // extra items recorded on the lend, which keep their own description.
    const bool rentalLine = LbInt(row, "lend_item_id") < 1;
    QString description = LbText(row, "description");
    if (rentalLine) {
        QStringList parts;
        const auto checked = [this](int tag) {
            for (QCheckBox *box : std::as_const(item_name))
                if (box->property("tag").toInt() == tag)
                    return box->isChecked();
            return false;
        };
        // The parts follow this fixed order, joined by dashes, and an empty approval or plate
        // number is left out so that no stray dash remains. With the item's name and the contract
        // number checked, "Bérlet" and "K-12" give "Bérlet - K-12".
        if (checked(1011977))
            parts << description;
        if (checked(2001654))
            parts << LbText(row, "contract_number");
        if (checked(1004577) && !LbText(row, "cus_approval").isEmpty())
            parts << LbText(row, "cus_approval");
        if (checked(1005678) && !LbText(row, "lic_plate_num").isEmpty())
            parts << LbText(row, "lic_plate_num");
        description = parts.join(QStringLiteral(" - "));
    }
    TMoveTempItem line = TempItemOf(row, description);
    line.itemNo = NextItemNo(headId);
    int tempId = 0;
    if (!dm->WriteMoveTempItem1(tempId, headId, 7, line))
        return false;
    // The state follows the rental line alone, since extra items may be billed at another time
    // than the rental. It is changed after the line is written, so a failed write does not mark
    // the lend as being billed.
    if (rentalLine && LbInt(row, "lend_state_id") > 4)
        SetLendState(lendId, internal ? 7 : 6);
    return true;
}

// Turns an open item into a voucher line; AddItemToHead uses it for new lines and ModifyClick to
// renew an existing one. The caller still has to set the line number.
TMoveTempItem Tfa_billing::TempItemOf(const QVariantMap &row, const QString &description) const
{
    // The open item's amounts are in the invoice's currency; the line keeps them and their
    // home-currency value at the invoice's rate.
    const double rate = ne_rate->Value();
    const auto home = [rate](double amount) { return FaHomeAmount(amount, rate); };
    TMoveTempItem item;
    // The line's "tender" holds the lend id. DeleteClick, DropTempVouchers and CloseBilledLends
    // read it back to find the lend whose state they change.
    item.tender = LbInt(row, "lend_id");
    item.description = description;
    item.quantity = LbNum(row, "quantity");
    item.qMultiplayer = 1;
    item.price = home(LbNum(row, "price"));
    item.value = home(LbNum(row, "value"));
    item.taxValue = home(LbNum(row, "tax_value"));
    item.currPrice = LbNum(row, "price");
    item.currNetto = LbNum(row, "value");
    item.currVat = LbNum(row, "tax_value");
    item.discount = LbNum(row, "discount");
    item.discountId = LbInt(row, "discount_id");
    item.taxId = LbInt(row, "tax_id");
    item.taxRate = LbNum(row, "tax_rate");
    item.unitId = LbInt(row, "unit_id");
    item.kshId = LbInt(row, "ksh_id");
    item.costCoverId = LbInt(row, "costcover_id");
    item.arvId = LbInt(row, "book_id");
    item.orderNo = LbText(row, "own_order_number");
    item.projectGuid = LbText(row, "projectguid");
    item.lstHide = LbText(row, "onlyvalue");
    item.variableSymbol = LbText(row, "lic_plate_num");
    // These two fields take the ids of the lend item and of its maintenance item, whatever their
    // names suggest; the ids tie the line to the record it was made from.
    item.witemDivide = LbInt(row, "lend_item_id");
    item.supOrderType = LbInt(row, "invitem_maintance_id");
    item.mayReturnVat = true;
    return item;
}

// Fills the item editor from a voucher line, in edit mode; the caller adds the ids that say what
// is to be saved. The field names differ from those of an open item: here the lend is in "tender".
TLendItemEdit Tfa_billing::VoucherLineEdit(const QVariantMap &item) const
{
    TLendItemEdit e;
    e.mode = 1;
    e.lendId = LbInt(item, "tender");
    e.maintanceId = LbInt(item, "invitem_maintance_id");
    e.kshId = LbInt(item, "ksh_id");
    e.costcoverId = LbInt(item, "costcover_id");
    e.bookId = LbInt(item, "book_id");
    e.unitId = LbInt(item, "unit_id");
    e.taxId = LbInt(item, "tax_id");
    e.exportType = m_exportType;
    e.decimals = InvoiceDecimals();
    e.rate = ne_rate->Value() > 0 ? ne_rate->Value() : 1;
    e.currencyName = dbc_currency->Text();
    // On a foreign-currency invoice the line is changed in that currency: its home amounts
    // follow from the currency ones at the invoice's rate.
    e.foreignCurrency = ForeignCurrencyInvoice();
    // Picks the amount to edit: the currency one on a foreign invoice, or the home one when the
    // invoice is in home currency or the line has no currency amount. It reads e.foreignCurrency
    // through a reference, so that has to be set before the first call.
    const auto amount = [&item, &e](const char *home, const char *currency) {
        const QVariant value = item.value(QLatin1String(currency));
        return Decimal::FromDouble(e.foreignCurrency && !value.isNull() ? value.toDouble() : LbNum(item, home));
    };
    e.projectGuid = LbText(item, "projectguid");
    e.memo = LbText(item, "memo");
    e.description = LbText(item, "description");
    e.onlyValue = LbText(item, "onlyvalue").toLower() == u"y";
    e.taxRate = Decimal::FromDouble(LbNum(item, "tax_rate"));
    e.discount = Decimal::FromDouble(LbNum(item, "discount"));
    e.taxValue = amount("tax_value", "curr_vat");
    e.value = amount("value", "curr_netto");
    e.quantity = Decimal::FromDouble(LbNum(item, "quantity"));
    e.price = amount("price", "curr_price");
    return e;
}

// Edits the current line in one of three ways. A text line goes to the memo editor. A rental line
// is changed on the temporary voucher only, so the lend keeps its own data. An extra item is
// changed on the lend, which needs a right of its own, and its voucher line is then rebuilt from
// it.
void Tfa_billing::ModifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantMap item;
    if (!CurrentVoucherItem(item))
        return;
    const int type = LbInt(item, "temptype_id"), lendItem = LbInt(item, "lend_item_id");
    bool saved = false;
    if (type == 8) {
        TSellMemoArgs args;
        args.tempHeadId = LbInt(item, "temp_head_id");
        args.itemNo = LbInt(item, "item_no");
        args.memo = LbText(item, "memo");
        // A text line is shown in the list when its "onlyvalue" mark is empty.
        args.toList = LbText(item, "onlyvalue").isEmpty();
        args.tempItemId = LbInt(item, "temp_id");
        args.tenderId = LbInt(item, "tender");
        saved = EditSellMemo(this, args);
    } else if (type == 7 && lendItem < 1) {
        // The rental line is changed on the voucher itself.
        TLendItemEdit e = VoucherLineEdit(item);
        e.tempHeadId = LbInt(item, "temp_head_id");
        e.itemId = LbInt(item, "temp_id");
        e.itemNo = LbInt(item, "item_no");
        e.orderNo = LbText(item, "own_order_number");
        saved = EditLendBillingItem(e, this);
    } else if (type == 7 && lendItem > 0) {
        if (!dm->CheckRight(QStringLiteral("rent_billing_edit")))
            return;
        // The lend item itself is changed; its line on the voucher follows it.
        TLendItemEdit e = VoucherLineEdit(item);
        e.itemId = lendItem;
        if (!EditLendBillingItem(e, this))
            return;
        // The item is read back instead of using the editor's values, so that the voucher line
        // gets what was really stored. If it is no longer among the open items, the voucher line
        // is left as it is.
        const QList<QVariantMap> changed = qiro::invoicing::CashReplyRows(
            Call(QStringLiteral("RentcarInterface.get_open_items"), {{QStringLiteral("lend_item_id"), lendItem}}));
        if (!changed.isEmpty()) {
            TMoveTempItem line = TempItemOf(changed.first(), LbText(changed.first(), "description"));
            line.itemNo = LbInt(item, "item_no");
            // Passing the line's own id and number writes over that line, where 0 is what the code
            // passes for a new one.
            int tempId = LbInt(item, "temp_id");
            dm->WriteMoveTempItem1(tempId, LbInt(item, "temp_head_id"), 7, line);
        }
        saved = true;
    }
    if (!saved)
        return;
    // The lists are read again after the change, and the buttons last, because they depend on
    // both.
    LoadTempVouchers();
    LoadOpenItems();
    UpdateButtons();
}

void Tfa_billing::CustomerPayClick()
{
    PayClick(false);
}

void Tfa_billing::SelfPayClick()
{
    PayClick(true);
}

// Takes the current row and not the selected ones. The state is changed before the reloads:
// LoadTempVouchers then finds the lend in state 8 for the workshop list. A lend in state 4 or
// lower keeps its state.
void Tfa_billing::ServicePayClick()
{
    // The current open row's lend goes to the workshop, to be billed on its repair order.
    const int row = tv->currentRow();
    if (row < 0 || row >= m_openItems.size())
        return;
    const QVariantMap &open = m_openItems.at(row);
    if (LbInt(open, "lend_state_id") > 4)
        SetLendState(LbInt(open, "lend_id"), 8);
    PageControlMain->setCurrentWidget(PageService);
    LoadTempVouchers();
    LoadOpenItems();
    UpdateButtons();
}

// Puts the chosen open items on the customer invoice or the internal voucher. The settings it
// depends on are checked before anything is written. An existing head is used again, so a second
// click adds lines to the same voucher; without one a head is written first, since lines need its
// id.
void Tfa_billing::PayClick(bool internal)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (internal)
        PageControlMain->setCurrentWidget(PageInternal);
    const QString prefixParam = internal ? QStringLiteral("rent_intvoucher_prefix") : QStringLiteral("rent_final_prefix");
    if (dm->GetSysParamStr(prefixParam).isEmpty()) {
        dm->ShowSysParamNotSet(prefixParam);
        return;
    }
    if (dm->GetSysParamInt(QStringLiteral("rent_final_book_id")) <= 0) {
        dm->ShowSysParamNotSet(QStringLiteral("rent_final_book_id"));
        return;
    }
    if (!internal && m_customerId <= 0)
        LoadBillingCustomer(0);
    const bool written = internal ? (m_intHeadId > 0 || WriteIntVoucherHead()) : (m_cusHeadId > 0 || WriteInvoiceHead());
    if (!written) {
        DropTempVouchers();
        return;
    }
    // The rows come from the selection; without one, from all open items if "All items" is
    // checked; and failing that, from the current row.
    QList<int> rows;
    for (const QModelIndex &index : tv->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && chk_all_items->isChecked())
        for (int i = 0; i < m_openItems.size(); ++i)
            rows << i;
    if (rows.isEmpty() && tv->currentRow() >= 0)
        rows << tv->currentRow();
    // The selection model gives rows in no promised order. Sorting restores the order of the list,
    // which sets the line numbers and keeps the neighbouring rows of a lend together for
    // AddItemToHead.
    std::sort(rows.begin(), rows.end());
    int previousLend = 0;
    // The row numbers belong to the list as it is now, so this copy is used until the loop ends
    // and the reloads come after it.
    const QList<QVariantMap> items = m_openItems;
    for (int row : std::as_const(rows)) {
        if (!AddItemToHead(items.at(row), previousLend, internal)) {
            // One failed line drops the vouchers as a whole, so that no half-filled one can be
            // billed.
            DropTempVouchers();
            break;
        }
    }
    LoadTempVouchers();
    LoadOpenItems();
    // Loaded after the head exists, because the query for the deposits names it.
    LoadDeposits();
    if (!internal)
        PageControlMain->setCurrentWidget(PageCustomer);
    UpdateButtons();
}

// Deletes both temporary vouchers on the server and puts the lends on them back to state 5. The
// lends are taken from the lists in memory, so it has to run before LoadTempVouchers refills
// those. A voucher without a head is skipped, which makes a second call harmless.
void Tfa_billing::DropTempVouchers()
{
    const struct
    {
        // A reference to the member, so that setting v.head to 0 below resets m_cusHeadId or
        // m_intHeadId itself, even though the array is const.
        int &head;
        const QList<QVariantMap> &items;
    } vouchers[] = {{m_cusHeadId, m_cusItems}, {m_intHeadId, m_intItems}};
    for (const auto &v : vouchers) {
        if (v.head <= 0)
            continue;
        // This method takes the bare head id, so the call goes to the session directly and not
        // through Call, which would wrap it in a document.
        TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.deletemovetemp"), {v.head});
        // Collects each lend once, from the rental lines only: extra items and text lines do not
        // set a lend's state. A voucher without a rental line falls back on the window's current
        // lend.
        QList<int> lends;
        for (const QVariantMap &row : v.items)
            if (LbInt(row, "temptype_id") == 7 && LbInt(row, "lend_item_id") < 1 && !lends.contains(LbInt(row, "tender")))
                lends << LbInt(row, "tender");
        if (lends.isEmpty() && m_lendId > 0)
            lends << m_lendId;
        for (int lend : std::as_const(lends)) {
            // The state is read afresh, since m_lendState may belong to another lend. A lend in
            // state 6 goes back to 5; one in state 4 or lower, or already in 5, is left alone.
            LoadLendData(lend);
            if (m_lendState > 4 && m_lendState != 5)
                SetLendState(lend, 5);
        }
        v.head = 0;
    }
}

// Drops everything begun in the window. On the workshop page the lend of the current row, or of
// the first row if none is current, is also taken back from the workshop, and the contract's own
// customer is loaded again. The vouchers are dropped before the lists are read again.
void Tfa_billing::DropClick()
{
    e_filter->clear();
    const int serRow = tv_serpay->currentRow() >= 0 ? tv_serpay->currentRow() : 0;
    if (PageControlMain->currentWidget() == PageService && serRow < m_serItems.size()) {
        SetLendState(LbInt(m_serItems.at(serRow), "lend_id"), 5);
        LoadBillingCustomer(0);
    }
    DropTempVouchers();
    LoadTempVouchers();
    LoadOpenItems();
    LoadDeposits();
    UpdateButtons();
}

// Records a new extra item on a lend and puts it on the voucher being built. It needs a voucher
// head, or on the workshop page a lend there, and the user's right to add items.
void Tfa_billing::NewClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // On the workshop's page the item goes on the lend of its current row, and onto a voucher
    // being built only when there is one.
    const bool service = PageControlMain->currentWidget() == PageService;
    // The shown page decides, with a fallback: on the customer or the workshop page, when there is
    // no invoice but an internal voucher exists, the item goes on the internal voucher.
    const bool internal = InternalPageShown() ? m_intHeadId > 0 : m_cusHeadId <= 0 && m_intHeadId > 0;
    const int head = internal ? m_intHeadId : m_cusHeadId;
    if ((head <= 0 && !(service && !m_serItems.isEmpty())) || !dm->CheckRight(QStringLiteral("rent_billing_new")))
        return;
    const QTableWidget *grid = service ? tv_serpay : internal ? tv_intpay : tv_cuspay;
    const QList<QVariantMap> &list = service ? m_serItems : internal ? m_intItems : m_cusItems;
    const int row = grid->currentRow();
    const QVariantMap current = row >= 0 && row < list.size() ? list.at(row) : QVariantMap();
    // The rows of the two kinds of list name the lend differently: open items have "lend_id" and
    // voucher lines "tender". Without a current row the window's own lend is used.
    int lend = LbInt(current, service ? "lend_id" : "tender");
    if (lend <= 0)
        lend = m_lendId;
    if (lend <= 0)
        return;
    TLendItemEdit e;
    // Mode 0 records a new item, whereas VoucherLineEdit uses 1 for an existing one.
    e.mode = 0;
    e.lendId = lend;
    e.exportType = m_exportType;
    e.decimals = InvoiceDecimals();
    e.rate = ne_rate->Value() > 0 ? ne_rate->Value() : 1;
    e.currencyName = dbc_currency->Text();
    e.projectGuid = LbText(current, "projectguid");
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        TDataSet *types = base->GetExportTypeDS(2) ? base->GetExportTypeDS(2)->DataSet() : nullptr;
        if (types && m_exportType > 0 && types->Locate(QStringLiteral("ID"), m_exportType, {}))
            if (TField *flag = types->FindField(QStringLiteral("EXPORT")))
                e.exportFlag = flag->AsString().trimmed();
    }
    // After a successful save e.itemId holds the new item's id, by which it is looked up below.
    if (!EditLendBillingItem(e, this))
        return;
    // The new item goes on the invoice at once, after the lend's rows; from the workshop's
    // page only when it is open for billing there.
    QList<QVariantMap> added;
    // On the workshop page the new item is looked for among the open items just reloaded, so it
    // goes on a voucher only if the billing rules list it there. Elsewhere it is asked for by its
    // id.
    if (service) {
        LoadTempVouchers();
        LoadOpenItems();
        for (const QVariantMap &open : m_openItems)
            if (LbInt(open, "lend_item_id") == e.itemId)
                added.append(open);
    } else {
        added = qiro::invoicing::CashReplyRows(
            Call(QStringLiteral("RentcarInterface.get_open_items"), {{QStringLiteral("lend_item_id"), e.itemId}}));
    }
    // Starting from the item's own lend tells AddItemToHead that the lend has already begun, so
    // its text lines are not written a second time.
    int previousLend = lend;
    if (head > 0 && !added.isEmpty() && !AddItemToHead(added.first(), previousLend, internal))
        DropTempVouchers();
    LoadTempVouchers();
    LoadOpenItems();
    UpdateButtons();
}

// Copies the current line of the internal voucher when its page is shown, and of the customer
// invoice otherwise. It is a copy because the callers go on using the line after changes that may
// replace the list. False means there is no current line and the caller stops.
bool Tfa_billing::CurrentVoucherItem(QVariantMap &item) const
{
    const bool internal = InternalPageShown();
    const QList<QVariantMap> &list = internal ? m_intItems : m_cusItems;
    const int row = (internal ? tv_intpay : tv_cuspay)->currentRow();
    if (row < 0 || row >= list.size())
        return false;
    item = list.at(row);
    return true;
}

// Deletes a voucher line. Without its rental line the lend is no longer being billed, so its state
// returns to 5 and it can be chosen again. For an extra item the user decides whether it is
// deleted from the lend as well; if not, only the voucher line goes. A text line needs nothing
// further.
void Tfa_billing::DeleteClick()
{
    if (PageControlMain->currentWidget() == PageService) {
        DeleteServiceRow();
        return;
    }
    QVariantMap item;
    if (!CurrentVoucherItem(item))
        return;
    Tdata_mod::Instance()->DeleteMoveTempItem(LbInt(item, "temp_id"), false);
    if (LbInt(item, "temptype_id") == 7) {
        const int lendItem = LbInt(item, "lend_item_id");
        if (lendItem < 1)
            SetLendState(LbInt(item, "tender"), 5);
        else if (AppMessageDlg(FaBillT(9609023, "Törli a kölcsönzés tételét is?"), mtConfirmation, mbYes | mbNo) == mrYes)
            FaDataMod()->RunProc(QStringLiteral("FA_DELETE_LEND_ITEM"), {{QStringLiteral("pITEM_ID"), lendItem}});
    }
    LoadTempVouchers();
    LoadOpenItems();
    UpdateButtons();
}

// Takes a row back from the workshop. The rental row returns its lend to state 5; an extra item is
// deleted from the lend after a question, as the workshop list has no lines of its own to delete.
void Tfa_billing::DeleteServiceRow()
{
    const int row = tv_serpay->currentRow();
    if (row < 0 || row >= m_serItems.size())
        return;
    const QVariantMap item = m_serItems.at(row);
    const int lend = LbInt(item, "lend_id"), lendItem = LbInt(item, "lend_item_id");
    // Refreshes m_witemId, which tells whether the lend is already on a repair order; the value in
    // memory may be that of another lend.
    LoadLendData(lend);
    // What a repair order already carries stays there.
    if (m_witemId > 0) {
        FaBillSay(FaBillT(2001410, "Néhány kölcsönzés már munkalapon van!"));
        return;
    }
    if (lendItem < 1)
        SetLendState(lend, 5);
    else if (AppMessageDlg(FaBillT(9609023, "Törli a kölcsönzés tételét is?"), mtConfirmation, mbYes | mbNo) == mrYes)
        FaDataMod()->RunProc(QStringLiteral("FA_DELETE_LEND_ITEM"), {{QStringLiteral("pITEM_ID"), lendItem}});
    LoadTempVouchers();
    LoadOpenItems();
    UpdateButtons();
}

// Adds a text line to the voucher of the shown page. If that page has no voucher the other one is
// used, the customer invoice being preferred on the workshop page.
void Tfa_billing::MemoClick()
{
    const int head = InternalPageShown() && m_intHeadId > 0 ? m_intHeadId : m_cusHeadId > 0 ? m_cusHeadId : m_intHeadId;
    if (head <= 0)
        return;
    TSellMemoArgs args;
    args.tempHeadId = head;
    args.itemNo = NextItemNo(head);
    args.tenderId = m_lendId;
    args.toList = true;
    if (EditSellMemo(this, args))
        LoadTempVouchers();
}

// Writes the selected advances as lines of type 20 on the invoice. The loop takes the deposits by
// reference because the write stores the new line's id in d.tempId. After a pro-forma the deposits
// are not reloaded, so the final invoice finds that id and writes the same line again instead of
// adding a second offset. If a write fails, the vouchers are dropped.
bool Tfa_billing::WriteDepositItems()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = InvoiceDecimals();
    for (TFaDeposit &d : m_deposits) {
        if (!d.selected)
            continue;
        // The offset in the deposit's (the invoice's) currency, and its home value.
        const auto [net, vat] = DepositOffsetAmounts(d, decimals);
        TMoveTempItem item;
        item.currNetto = net;
        item.currVat = vat;
        item.value = HomeAmount(net);
        item.taxValue = HomeAmount(vat);
        item.taxId = d.taxId;
        item.taxRate = d.taxRate;
        item.qMultiplayer = 1;
        item.depositId = d.invId;
        item.variableSymbol = d.number;
        item.orderNo = d.ownOrderNumber;
        item.mayReturnVat = true;
        // A line number is drawn only for an offset that has no line yet.
        if (d.tempId == 0)
            item.itemNo = NextItemNo(m_cusHeadId);
        if (!dm->WriteMoveTempItem1(d.tempId, m_cusHeadId, 20, item)) {
            DropTempVouchers();
            return false;
        }
    }
    return true;
}

// Checks the customer invoice before it is written. The checks stop at the first that fails, after
// telling the user why, so one problem is shown at a time; nothing is written to the voucher here.
bool Tfa_billing::CheckInvoiceInput()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The fields a check names are on the customer page.
    PageControlMain->setCurrentWidget(PageCustomer);
    UpdateButtons();
    if (m_finalPrefix.isEmpty()) {
        FaBillSay(FaBillT(2001553, "Nincs megadva az előlegszámla előtagja!"));
        return false;
    }
    // The two dates are checked against different closing dates: the performance date against that
    // of outgoing invoices and the VAT date against that of the VAT.
    const QDate perform = FaBillDate(de_perform), vat = FaBillDate(de_vat);
    const auto dated = [](int id, const char *caption, const QDate &date) {
        return FaBillT(id, caption) + QStringLiteral(" (") + qiro::ShortDateText(date) + QLatin1Char(')');
    };
    if (!FaPerformAfterClose(perform, dated(9800024, "Teljesítés dátuma", perform), dm->CloseDateOutInv(), de_create) ||
        !FaPerformAfterClose(vat, dated(9609011, "ÁFA dátuma", vat), dm->CloseDateVat(), de_vat))
        return false;
    if (dbc_paytype->KeyValue().toInt() <= 0) {
        FaBillSay(FaBillT(1000876, "Fizetési mód megadása kötelező!"), dbc_paytype);
        return false;
    }
    // The invoice is due on a day: an emptied deadline, or one that names no day (already
    // told by the field), is not sent on for the server to refuse without naming it.
    if (!FaBillDate(de_deadline).isValid()) {
        FaBillSay(FormatB(FaBillT(2205198, "%s kötelező!"), {FaBillT(9800025, "Fizetési határidő")}), de_deadline);
        return false;
    }
    if (!dm->ConfirmDateInCurrentYear(FaBillDate(de_create)) || !dm->ConfirmDateInCurrentYear(perform))
        return false;
    if (!dm->VerifyInvoiceDates(m_finalPrefix, 0, false, FaBillDate(de_create), perform)) {
        de_create->setFocus();
        return false;
    }
    // Zero or a missing setting turns this check off. With 30, a performance date 30 days after
    // the server's day still passes and the 31st day is refused; the server's date is used so that
    // the workstation's clock does not matter.
    const int maxDiff = dm->GetSysParamInt(QStringLiteral("max_date_diff"));
    if (maxDiff > 0 && perform > dm->GetServerDateTime().date().addDays(maxDiff)) {
        FaBillSay(FormatB(FaBillT(1011441, "A teljesítés dátuma legfeljebb %s nappal lehet később!"), {QString::number(maxDiff)}),
              de_perform);
        return false;
    }
    // What is left after the advances decides the direction for the cash limit: a positive amount
    // is checked one way, zero or a negative one the other way, with the amount itself passed
    // without its sign. Other kinds of payment skip the check.
    const double toPay = m_allGross - m_depGross;
    if (PayKind(dbc_paytype->KeyValue().toInt()) == 1 &&
        !dm->CheckCashLimit(m_customerId, toPay > 0 ? QStringLiteral("J") : QStringLiteral("T"), FaBillDate(de_deadline),
                            std::abs(toPay)))
        return false;
    // Tests the lines before the advances are taken off, so an invoice of 1000 fully covered by an
    // advance of 1000 is still accepted although nothing is left to pay.
    if (m_allNet == 0) {
        FaBillSay(FaBillT(1003632, "Nincs összeg megadva!"));
        return false;
    }
    // A true result means that the bank has to be chosen again, so the writing stops.
    if (FaChooseOtherCurrencyBank(dbc_bank, dbc_currency->KeyValue().toInt()))
        return false;
    return true;
}

// Writes the temporary invoice as a final or a pro-forma one. The head goes first because the
// checks and lines that follow need its id, then come the advances, and the conversion last. False
// at any step leaves the window open. A final invoice closes its lends; a pro-forma leaves head,
// lines and lend states alone, so that the final one can follow.
bool Tfa_billing::WriteCustomerInvoice(bool proforma)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!WriteInvoiceHead())
        return false;
    if (!dm->ConfirmInvoiceNotificationEmail(m_cusHeadId)) {
        // The address is the customer's: another partner is chosen for the invoice.
        CustomerClick();
        return false;
    }
    if (!WriteDepositItems())
        return false;
    CheckNavOnlineInvoiceWarnings(m_cusHeadId);
    QVariant reply;
    if (!FaWriteBuyerInvoice(m_cusHeadId, proforma, reply))
        return false;
    m_invoiceId = JsonReadInt(reply, QStringLiteral("invid"));
    int id = m_invoiceId;
    if (proforma) {
        // The temporary invoice and its deductions stay for the final invoice; the pro-forma
        // printed from them is kept, which the user is told.
        const bool printed =
            ShowSellInvoice(this, 0, id, QString(), false, true, true, false, false, false, 0, false, true, QString());
        TellProformaKept(this, printed);
    } else {
        // The cash desk prints its invoices itself.
        if (!chk_print->isChecked())
            ShowSellInvoice(this, 0, id, QString(), true, true, false, false, false, false, 0, false, false, QString());
        else if (!dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))
            ShowSellInvoice(this, 0, id, QString(), false, true, true, false, !chk_preview->isChecked(), false, 0,
                            false, true, QString());
        // The final number exists only after the conversion, so it is read back for the message;
        // if nothing is found the message appears without a number.
        const QList<QVariantMap> filed = qiro::invoicing::CashReplyRows(
            Call(QStringLiteral("RentcarInterface.get_final_document"), {{QStringLiteral("inv_id"), m_invoiceId}}));
        const QString number = filed.isEmpty() ? QString() : LbText(filed.first(), "filing_prefix");
        AppMessageDlg(FaBillT(1008077, "Az elkészült számla száma: ") + QLatin1Char(' ') + number, mtInformation, mbOK);
        // The temporary head has become a document. Forgetting its id keeps DropTempVouchers from
        // deleting by it and makes the next billing start a new head.
        m_cusHeadId = 0;
        TInvoicingServices::OfferInvoiceAtAutomaticCashDesk(this, m_invoiceId, PayKind(dbc_paytype->KeyValue().toInt()),
                                                            InvoiceCurrencyId());
        // Has to come before the reload below, because it finds the billed lends in the lines
        // still held in m_cusItems.
        CloseBilledLends(m_cusItems);
    }
    LoadTempVouchers();
    LoadOpenItems();
    UpdateButtons();
    return true;
}

// The internal voucher's checks, with its page brought to the front so that the field in question
// can be seen. An empty date of issue is not refused but filled with the server's day.
bool Tfa_billing::CheckIntVoucherInput()
{
    PageControlMain->setCurrentWidget(PageInternal);
    if (!FaBillDate(de_int_create).isValid())
        de_int_create->SetDate(ToDateTime(Tdata_mod::Instance()->GetServerDateTime().date()));
    if (m_intPrefix.isEmpty()) {
        FaBillSay(FaBillT(2001554, "Nincs megadva a belső bizonylat előtagja!"));
        return false;
    }
    if (dbc_self_costcover->KeyValue().toInt() <= 0) {
        FaBillSay(FaBillT(1004550, "Költséghely kötelező!"), dbc_self_costcover);
        return false;
    }
    if (m_intTotal == 0) {
        FaBillSay(FaBillT(1003632, "Nincs összeg megadva!"));
        return false;
    }
    return true;
}

// The head is written again first, so that the cost centre, date and memo typed since PayClick
// reach the voucher. The lends are closed while m_intItems still holds the billed lines;
// GenerateClick reloads the lists afterwards.
bool Tfa_billing::WriteIntVoucher()
{
    if (!WriteIntVoucherHead())
        return false;
    // The writer's errors reach the caller: the temporary voucher stays.
    QVariant reply;
    if (!FaWriteBuyerInvoice(m_intHeadId, false, reply))
        return false;
    m_intVoucherId = JsonReadInt(reply, QStringLiteral("INTVOUID"));
    const QList<QVariantMap> filed = qiro::invoicing::CashReplyRows(
        Call(QStringLiteral("RentcarInterface.get_final_document"), {{QStringLiteral("voucher_id"), m_intVoucherId}}));
    const QString number = filed.isEmpty() ? QString() : LbText(filed.first(), "filing_prefix");
    AppMessageDlg(FaBillT(1003510, "A bizonylat elkészült:") + QLatin1Char(' ') + number, mtInformation, mbOK);
    if (chk_int_print->isChecked()) {
        int voucher = m_intVoucherId;
        ShowInternalVoucherForm(this, 0, voucher, QString(), false, true, false, 0, QString(), false);
    }
    CloseBilledLends(m_intItems);
    m_intHeadId = 0;
    return true;
}

// Marks the lends of a billed voucher as billed, each once and only through its rental line: lines
// of lends 12, 12 and 15 close two lends. A voucher with extra items alone changes no lend's
// state. The list is passed by reference, so it must not be reloaded while this runs.
void Tfa_billing::CloseBilledLends(const QList<QVariantMap> &items)
{
    QList<int> done;
    for (const QVariantMap &row : items) {
        const int lend = LbInt(row, "tender");
        if (LbInt(row, "temptype_id") != 7 || LbInt(row, "lend_item_id") != 0 || done.contains(lend))
            continue;
        done << lend;
        // Gives the state, kind and contract number of this lend to the steps below, which would
        // otherwise work with those of the previous one.
        LoadLendData(lend);
        // A contract lend billed with all open contracts may go on into the next month.
        if (chk_all_contracts->isChecked() && m_borrowType == u"K" &&
            AppMessageDlg(FaBillT(2003109, "A(z) „%s” szerződést a következő hónapra is átmásolja?")
                              .replace(QStringLiteral("%s"), m_contractNumber),
                          mtConfirmation, mbYes | mbNo) == mrYes)
            FaDataMod()->RunProc(QStringLiteral("FA_COPY_LEND"),
                                 {{QStringLiteral("pLEND_ID"), lend},
                                  {QStringLiteral("pTO_NEXT_MOUNT"), QStringLiteral("y")},
                                  {QStringLiteral("pSAME_START"), QStringLiteral("y")}},
                                 {QStringLiteral("RESULT")});
        // States 4 to 8 and 11 become 9; a lend already billed, or in an earlier state, is not
        // touched.
        if ((m_lendState >= 4 && m_lendState <= 8) || m_lendState == 11)
            SetLendState(lend, 9);
        // The contract is read from the lend itself, since a collective invoice can hold lends of
        // contracts other than the window's. Its billing state is set after the lend's, so that it
        // can take the new state into account.
        TZRpcClientDBQuery q;
        q.SetSession(TFaDataMod::Session());
        q.SetSql({QStringLiteral("select contract_id from fa_lend where lend_id = :l")});
        TFaDataMod::SetParam(q, QStringLiteral("l"), lend);
        q.Open();
        FaDataMod()->SetContractBillState(FaInt(&q, "CONTRACT_ID"));
    }
}

// Bills everything on the vouchers, not just the page shown. Both vouchers are checked before
// either is written, so a missing cost centre cannot leave the invoice issued and the voucher
// behind. If the internal voucher then fails to be written the window stays open, with the invoice
// already made.
void Tfa_billing::GenerateClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->CheckRight(QStringLiteral("rent_billing_bill")))
        return;
    const bool customer = !m_cusItems.isEmpty(), internal = !m_intItems.isEmpty();
    if (!customer && !internal)
        return;
    if ((customer && !CheckInvoiceInput()) || (internal && !CheckIntVoucherInput()))
        return;
    if ((customer && !WriteCustomerInvoice(false)) || (internal && !WriteIntVoucher()))
        return;
    // Saved in the form the constructor reads, each tag followed by a semicolon, for example
    // "1011977;2001654;". The choices are remembered only after a successful billing.
    QString tags;
    for (QCheckBox *box : std::as_const(item_name))
        if (box->isChecked())
            tags += QString::number(box->property("tag").toInt()) + QLatin1Char(';');
    dm->ProfileWriteString(QStringLiteral("FA_BILLING"), QStringLiteral("item_name"), tags);
    dm->ProfileWriteBool(QStringLiteral("FA_BILLING"), QStringLiteral("print_preview"), chk_preview->isChecked());
    LoadTempVouchers();
    LoadOpenItems();
    LoadDeposits();
    m_changed = true;
    // Closes the window as accepted, so done() does not ask about leftover vouchers.
    accept();
}

// The window stays open afterwards, as the temporary invoice is still there to be billed.
void Tfa_billing::ProformaClick()
{
    if (!m_cusItems.isEmpty())
        WriteCustomerInvoice(true);
}

// Decides whether the window may close. With no lines on either voucher, or for a collective
// invoice, what was begun is dropped without a question. Otherwise the answer decides: 2 keeps the
// window open, 6 drops the vouchers, and any other closes it and leaves them on the server, where
// LoadBillingData finds them when the contract is opened again.
bool Tfa_billing::CloseQuery()
{
    if ((m_cusItems.isEmpty() && m_intItems.isEmpty()) || chk_all_contracts->isChecked()) {
        DropTempVouchers();
        return true;
    }
    const int answer = AskDiscardTempVoucher(this);
    if (answer == 2)
        return false;
    if (answer == 6)
        DropTempVouchers();
    return true;
}

// QDialog closes through here for accept() and reject() alike. Returning without calling the base
// method is what keeps the window open when CloseQuery says no. An error while dropping the
// vouchers is shown and the closing goes on, so a server that does not answer cannot lock the user
// in.
void Tfa_billing::done(int result)
{
    if (result != QDialog::Accepted) {
        try {
            if (!CloseQuery())
                return;
        } catch (const Exception &e) {
            FaBillSay(e.Message());
        }
    }
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// Opens the billing window for a lend and returns when it is closed. The rental data module has to
// be there first, because the window's constructor and its calls use its session; without it
// nothing is opened.
void ShowLendBilling(int contractId, int lendId, int currencyId, QWidget *owner)
{
    if (!EnsureFaDataMod())
        return;
    Tfa_billing dialog(owner);
    dialog.LoadLendBilling(contractId, lendId, currencyId);
    dialog.exec();
}

} // namespace qiro::fleet
