/*
 * Runs the counter voucher window, where a seller collects lines on a temporary voucher held on
 * the server and Ok turns them into an invoice, a buyer order, a tender or a quick repair's order.
 * OpenCounterVoucher opens the window and start_form either clears it for a new voucher or reads
 * and locks a kept one. The line editors write to the server, after which qmem_reread loads the
 * rows again and refresh brings the totals and buttons up to date. The methods share temp_head_id
 * (the written head, 0 before there is one), current_temp_id (the focused line) and loading, which
 * holds back handlers while code fills the controls. A head must exist before a line is added, so
 * newLines goes through new_head first. b_OkClick runs its checks in a fixed order and leaves the
 * voucher open at any refusal.
 */
#include "parts/counter/counter.h"
#include "base/datetext.h"
#include "base/clock.h"

#include <algorithm>

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "crm/coupons.h"
#include "crm/customerevents.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/appevents.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stockissueprint.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "partners/creditcheck.h"
#include "partners/shipmentaddress.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/countercompletion.h"
#include "parts/core/counterpayment.h"
#include "parts/temp/tempchose.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using qiro::Decimal;
using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// The voucher's lines by the kind each goes to, as the totals count them.
QList<qiro::parts::TCounterLine> CounterLines(TDataSet *rows)
{
    // A null or closed dataset gives an empty list, so v_sum can be called at any time, also from
    // form_clear right after the rows were closed.
    QList<qiro::parts::TCounterLine> lines;
    if (!rows || !rows->Active())
        return lines;
    // The fields are looked up once, before the loop over the rows. A field the reply does not
    // carry gives an empty value for every row: the integer columns then read as 0 and the part
    // number as an empty text, instead of the sum failing.
    const auto f = [rows](const char *name) { return rows->FindField(QString::fromLatin1(name)); };
    const TField *type = f("TEMPTYPE_ID"), *net = f("CURR_NETTO"), *vat = f("CURR_VAT"), *rezsi = f("REZSI"),
                 *order = f("BUYER_ORDER"), *tender = f("TENDER"), *toId = f("TO_ID"), *stored = f("STORED"),
                 *number = f("ART_NUMBER");
    const auto at = [rows](int r, const TField *field) { return field ? rows->ValueAt(r, field) : QVariant(); };
    for (int r = 0; r < rows->RecordCount(); ++r) {
        qiro::parts::TCounterLine line;
        line.itemType = at(r, type).toInt();
        line.currNet = Decimal::FromVariant(at(r, net));
        line.currVat = Decimal::FromVariant(at(r, vat));
        line.overheadPercent = Decimal::FromVariant(at(r, rezsi));
        line.buyerOrderId = at(r, order).toInt();
        line.tenderId = at(r, tender).toInt();
        line.toId = at(r, toId).toInt();
        line.stored = PartsFlagSet(at(r, stored));
        line.partNumber = at(r, number).toString();
        lines << line;
    }
    return lines;
}

} // namespace

// Builds the controls, fills the choice lists and connects the signals, but opens no voucher:
// start_form has to run before the window is shown. The order matters in two places: the dataset
// and its source exist before the grid that is bound to them, and loading stays on until the last
// statement.
Tcounter_frm::Tcounter_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("counter_frm"));
    setWindowTitle(PartsText(1003123, "Counter voucher"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_voucher = std::make_unique<TTempVoucherSession>(dm);
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_head = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());
    // Filling the combos below sends currentIndexChanged and similar signals. Handlers that test
    // loading ignore them until the constructor switches it off at its end.
    loading = true;

    const auto lineEdit = [this](const char *name, bool readOnly) { return inv::NewNamedLineEdit(this, name, readOnly); };
    // Read-only, right-aligned boxes that start at 0. v_sum writes them through showMoney with the
    // decimals of the voucher's currency.
    const auto money = [&](const char *name) {
        QLineEdit *edit = lineEdit(name, true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setText(QStringLiteral("0"));
        return edit;
    };
    const auto combo = [this](const char *name) { return inv::NewNamedCombo(this, name); };
    e_inv_number = combo("e_inv_number");
    cb_customer = new TZComboEdit(this);
    cb_customer->setObjectName(QStringLiteral("cb_customer"));
    ZSpeedButton1 = inv::NewButton(this, "ZSpeedButton1", 0, "!");
    ZSpeedButton1->setMaximumWidth(28);
    m_cus_address = new QPlainTextEdit(this);
    m_cus_address->setObjectName(QStringLiteral("m_cus_address"));
    m_cus_address->setReadOnly(true);
    m_cus_address->setMaximumHeight(48);
    cdb_paytype = combo("cdb_paytype");
    de_perform_d = inv::NewOptionalDateEdit(this, "de_perform_d");
    de_create_d = inv::NewOptionalDateEdit(this, "de_create_d");
    de_vat_date = inv::NewOptionalDateEdit(this, "de_vat_date");
    de_deadline_d = inv::NewOptionalDateEdit(this, "de_deadline_d");
    e_memo = lineEdit("e_memo", false);
    e_order_number = lineEdit("e_order_number", false);
    cdb_currency = combo("cdb_currency");
    ne_rate = lineEdit("ne_rate", false);
    ne_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    export_type = combo("export_type");
    cdb_itemtype = combo("cdb_itemtype");
    cdb_defstore = combo("cdb_defstore");
    chk_print_after_write = new QCheckBox(PartsText(1094630, "Print after write"), this);
    chk_print_after_write->setObjectName(QStringLiteral("chk_print_after_write"));
    ce_own_data = lineEdit("ce_own_data", true);
    memo_own_data = qiro::parts::OwnDataMemo(this);

    DbGrid1 = PartsListGrid(this, "DbGrid1", m_source.get(),
                            {{"ITEM_NO", 0, "Tétel"}, {"TEMPTYPE", 1004271, "Tétel típus"},
                             {"ART_NUMBER", 1003103, "Finis kód"}, {"DESCRIPTION", 1003104, "Cikk megnevezés"},
                             {"QUANTITY", 1003161, "Mennyiség"}, {"UNITNAME", 0, "Mértékegység"},
                             {"CURR_PRICE", 1003108, "Nettó ár"}, {"DISCOUNT", 0, "Eng. %"},
                             {"CURR_NETTO", 9800007, "Nettó érték"}, {"MARGIN_NAME", 0, "Árréscsoport"},
                             {"CURR_VAT", 9800010, "ÁFA érték"}, {"CURR_BRUTTO", 1011930, "Összérték"},
                             {"STOCKNAME", 0, "Raktár"}, {"LOCATOR_FROM", 0, "Lokátor"},
                             {"COSTCOVER", 1003168, "Költséghely"}});
    DbGrid1->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->ContentBold = true;
    // A part line stands out at a zero price where the prefix warns of one, else by the
    // server's check of it; one of no quantity in a unit of one as a faulty line.
    DbGrid1->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        // The grid's row is turned into a position in the dataset before any cell is read. A
        // closed dataset or a position outside the rows leaves the default colours, which covers a
        // repaint that comes while the rows are being replaced.
        const int position = DbGrid1->RowPosition(row);
        if (!m_items->Active() || position < 0 || position >= m_items->RecordCount())
            return;
        const auto cell = [this, position](const char *name) {
            const TField *f = m_items->FindField(QString::fromLatin1(name));
            return f ? m_items->ValueAt(position, f) : QVariant();
        };
        const int type = cell("TEMPTYPE_ID").toInt();
        // Either zero-price setting of the prefix, the warning or the prohibition, switches the
        // zero-price look on; both are read in prefix_datas.
        int style = SellItemRowStyle(type, cell("VERIFY").toInt(), Decimal::FromVariant(cell("CURR_PRICE")).IsZero(),
                                     warn_zero_price || forbid_zero_price);
        // This test comes last and overrides the style found above: a type 1 line with QUANTITY 0
        // and Q_MULTIPLAYER 1 gets style 43 whatever SellItemRowStyle answered. With Q_MULTIPLAYER
        // 10 the earlier style stays.
        if (type == 1 && Decimal::FromVariant(cell("QUANTITY")).IsZero() &&
            Decimal::FromVariant(cell("Q_MULTIPLAYER")) == Decimal(1))
            style = 43;
        if (style > 0)
            ApplyGridRowStyle(text, brush, style, selected, DbGrid1->hasFocus());
    };
    Number_edit6 = money("Number_edit6");
    Number_edit7 = money("Number_edit7");
    ce_inv_brutto = money("ce_inv_brutto");
    CurrencyEdit2 = money("CurrencyEdit2");
    CurrencyEdit3 = money("CurrencyEdit3");
    ce_order_btutto = money("ce_order_btutto");
    CurrencyEdit5 = money("CurrencyEdit5");
    CurrencyEdit6 = money("CurrencyEdit6");
    CurrencyEdit7 = money("CurrencyEdit7");
    B_new_rec = inv::NewButton(this, "B_new_rec", 2212708, "Új tétel");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000141, "Delete");
    ZButton1 = inv::NewButton(this, "ZButton1", 0, "Félretesz");
    b_load = inv::NewButton(this, "b_load", 0, "Beolvas");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");
    btn_receipt_invoice = inv::NewButton(this, "btn_receipt_invoice", 1003704, "Blokkot készít számla helyett");
    b_store = inv::NewButton(this, "b_store", 1002044, "Store");
    b_orders = inv::NewButton(this, "b_orders", 1003138, "Open orders");
    b_tender = inv::NewButton(this, "b_tender", 1000566, "Tender");
    b_old_invoice = inv::NewButton(this, "b_old_invoice", 0, "Régi számla adatai");
    btn_style_help = inv::NewButton(this, "btn_style_help", 0, "?");
    btn_style_help->setMaximumWidth(28);
    // The bank list starts disabled. cdb_paytypeChange enables it for payment kind 2 and disables
    // it again for the other kinds.
    dbc_bank = new QComboBox(this);
    dbc_bank->setObjectName(QStringLiteral("dbc_bank"));
    dbc_bank->setEnabled(false);
    btn_sales = inv::NewButton(this, "btn_sales", 0, "Eladás");
    btn_orders = inv::NewButton(this, "btn_orders", 0, "Rendelés");
    btn_tenders = inv::NewButton(this, "btn_tenders", 1000566, "Tender");
    // These three start disabled. The state of btn_sales is more than looks: saleHeadChecks asks
    // for the buyer's tax data and data-protection statement when that button is enabled.
    for (QPushButton *b : {btn_sales, btn_orders, btn_tenders})
        b->setEnabled(false);

    auto *head = new QGridLayout;
    int row = 0;
    const auto label = [this](const char *caption) { return new QLabel(PartsText(0, caption), this); };
    // Every caption and field pair takes two grid columns: column 1 puts the caption in grid
    // column 2 and the field in 3. The row is captured by reference, so each ++row below moves the
    // following pairs down.
    const auto add = [&](int column, const char *caption, QWidget *field) {
        head->addWidget(label(caption), row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
    };
    add(0, "Vevő", cb_customer);
    // Three pairs fill the grid columns 0 to 5, so the events button goes into the free column 6
    // of the buyer's row.
    head->addWidget(ZSpeedButton1, row, 6);
    add(1, "Bizonylatszám", e_inv_number);
    add(2, "Eladó", ce_own_data);
    ++row;
    head->addWidget(m_cus_address, row, 1);
    add(1, "Fizetési mód", cdb_paytype);
    head->addWidget(memo_own_data, row, 5);
    ++row;
    add(0, "Megjegyzés", e_memo);
    add(1, "Teljesítés d.", de_perform_d);
    add(2, "Létrehozás dátuma", de_create_d);
    ++row;
    add(0, "Rendelésszám", e_order_number);
    add(1, "Fizetési határidő", de_deadline_d);
    add(2, "ÁFA dátum", de_vat_date);
    ++row;
    add(0, "Értékesítés iránya", export_type);
    add(1, "Devizanem", cdb_currency);
    add(2, "Árfolyam", ne_rate);
    ++row;
    add(0, "Akt. tételtípus", cdb_itemtype);
    add(1, "Alap raktár", cdb_defstore);
    head->addWidget(chk_print_after_write, row, 5);
    ++row;
    add(0, "Bank", dbc_bank);
    ++row;
    // The head rule controls start at the current row and the head fields two rows lower, so the
    // first group has the rows row and row + 1 to itself. A third row in it would run into the
    // second group.
    createHeadRuleControls(head, row);
    createHeadFieldControls(head, row + 2);

    auto *sums = new QGroupBox(PartsText(0, "Tételösszegek"), this);
    auto *sumGrid = new QGridLayout(sums);
    int sumRow = 0;
    for (const auto &[id, caption, net, vat, gross] :
         {std::tuple{2204374, "Számla", Number_edit6, Number_edit7, ce_inv_brutto},
          std::tuple{1003136, "Rendelés", CurrencyEdit2, CurrencyEdit3, ce_order_btutto},
          std::tuple{1000566, "Árajánlat", CurrencyEdit5, CurrencyEdit6, CurrencyEdit7}}) {
        sumGrid->addWidget(new QLabel(PartsText(id, caption), this), sumRow, 0);
        sumGrid->addWidget(net, sumRow, 1);
        sumGrid->addWidget(vat, sumRow, 2);
        sumGrid->addWidget(gross, sumRow, 3);
        ++sumRow;
    }
    // The line buttons in one row, the document's own under them, so that the counter fits
    // a 1366 px screen.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_style_help, B_new_rec, b_mod_rec, b_del_rec, b_store, b_orders, b_tender, b_old_invoice, b_load})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *documentButtons = new QHBoxLayout;
    documentButtons->addStretch(1);
    for (QPushButton *b : {btn_sales, btn_orders, btn_tenders, btn_receipt_invoice, ZButton1, b_Ok, b_close})
        documentButtons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(DbGrid1, 1);
    layout->addWidget(sums);
    layout->addLayout(buttons);
    layout->addLayout(documentButtons);
    // The default size is set before the kept layout is loaded, so that a kept size wins and this
    // one stands when nothing was kept.
    resize(1150, 680);
    // The size and the columns the seller last left the counter in.
    LoadVoucherLayout(this, QStringLiteral("COUNTER_GRID"), DbGrid1);
    // The margin group only to those who may see it, whatever layout was kept.
    DbGrid1->ColumnByFieldName(QStringLiteral("MARGIN_NAME"))
        ->SetVisible(HasRight(QStringLiteral("view_rabbat_code"), false));

    inv::FillCurrencyNames(cdb_currency);
    inv::FillExportTypes(export_type);
    inv::FillComboFromQuery(dbc_bank,
                            QStringLiteral("select bank_id, name, deviza from bank where deleted is null order by name"),
                            "BANK_ID", "NAME", true);
    inv::FillComboFromQuery(cdb_paytype,
                            QStringLiteral("select paytype_id, description from paytype order by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    // Without the shared lists or a stock list for the own site the store combo just stays empty.
    // Brand 0 is asked for when there is no data module.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *stocks = lists->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("1"),
                                                        dm ? dm->OwnSiteData().brand_id : 0, QStringLiteral("y"));
            stocks)
            FillPartsCombo(cdb_defstore, stocks, "ID", "DESCRIPTION");
    if (dm) {
        ce_own_data->setText(dm->OwnSiteData().site_name);
        memo_own_data->setPlainText((dm->OwnSiteData().postcode + u' ' + dm->OwnSiteData().city).trimmed() + u'\n' +
                                    dm->OwnSiteData().address);
        inv::SelectByKey(cdb_defstore, dm->GetSysParamInt(QStringLiteral("def_store")));
        // Where the creation date is the performance date, neither it nor the VAT date is asked.
        if (dm->GetSysParamFlag(QStringLiteral("inv_credate_perform_date"))) {
            de_create_d->hide();
            de_vat_date->hide();
        }
    }

    connect(cb_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { cb_customerButtonClick(); }); });
    // QLineEdit sends textEdited for typing and not for setText, so filling in a chosen buyer does
    // not land here. After the first keystroke customer_id is 0 and the rest return at once.
    // discount_customer_id is left alone: choosing the same buyer again then re-prices no lines.
    connect(cb_customer, &QLineEdit::textEdited, this, [this] {
        if (loading || customer_id <= 0)
            return;
        // Typing over the buyer forgets him, his shipment address and his sources.
        customer_id = 0;
        shipment_address_id = 0;
        m_cus_address->clear();
        m_shipment_address->clear();
        run([this] { customer_datas(); });
        b_orders->setEnabled(false);
        b_tender->setEnabled(false);
    });
    connect(cdb_paytype, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading)
            run([this] { cdb_paytypeChange(); });
    });
    // There is no test of loading here, so the store box also follows the item type while
    // prefix_datas fills the list. The store is asked for type 1 lines alone.
    connect(cdb_itemtype, &QComboBox::currentIndexChanged, this,
            [this] { cdb_defstore->setVisible(cdb_itemtype->currentData().toInt() == 1); });
    // Focus moves made by code under loading are skipped; refresh calls rowChanged itself once it
    // has put the focus where it belongs.
    connect(DbGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!loading)
            rowChanged();
    });
    connect(DbGrid1, &QAbstractItemView::doubleClicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { run([this] { b_del_recClick(); }); });
    connect(ZButton1, &QPushButton::clicked, this, [this] { run([this] { ZButton1Click(); }); });
    connect(b_load, &QPushButton::clicked, this, [this] { run([this] { b_loadClick(); }); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { run([this] { b_OkClick(); }); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(ZSpeedButton1, &QPushButton::clicked, this, [this] {
        if (customer_id > 0)
            run([this] { ShowCustomerEvents(customer_id); });
    });
    connect(b_store, &QPushButton::clicked, this, [this] { run([this] { b_storeClick(); }); });
    connect(btn_receipt_invoice, &QPushButton::clicked, this, [this] { run([this] { btn_receipt_invoiceClick(); }); });
    connect(btn_sales, &QPushButton::clicked, this, [this] { run([this] { change_to_sales(); }); });
    connect(btn_orders, &QPushButton::clicked, this, [this] { run([this] { btn_ordersClick(); }); });
    connect(btn_tenders, &QPushButton::clicked, this, [this] { run([this] { btn_tendersClick(); }); });
    connect(b_orders, &QPushButton::clicked, this, [this] { run([this] { b_ordersClick(true); }); });
    connect(b_tender, &QPushButton::clicked, this, [this] { run([this] { b_tenderClick(); }); });
    connect(b_old_invoice, &QPushButton::clicked, this, [this] { run([this] { b_old_invoiceClick(); }); });
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        run([this] { TPartsServices::ShowStyleHelp(this, {43, 67, 70, 73, 148}, {}); });
    });
    // A scanner types the characters of the codes barcode_prefix and barcode_suffix around
    // what it read.
    if (dm && dm->GetSysParamInt(QStringLiteral("barcode_prefix")) != 0) {
        SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
    }
    OnScan = [this](QObject *, const QString &code) { run([this, code] { ZFormScan(code); }); };
    // The grid needs two filters: key presses arrive at the grid itself, while an item view gets
    // its mouse events on the viewport. eventFilter tells them apart by the watched object.
    DbGrid1->installEventFilter(this);
    DbGrid1->viewport()->installEventFilter(this);
    cb_customer->installEventFilter(this);
    loading = false;
}

Tcounter_frm::~Tcounter_frm() = default;

void Tcounter_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// The value comes from the row the grid stands on, not from the row current_temp_id names. Code
// that changes current_temp_id therefore calls refresh before it reads cells of that line.
QVariant Tcounter_frm::itemValue(const char *field) const
{
    return FocusedRowValue(DbGrid1, m_items.get(), field);
}

// Without a data module currency 1 stands for the home currency.
int Tcounter_frm::homeCurrency() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 1;
}

// The query runs at every call, so the answer follows the currency combo at once. A currency that
// is not found counts as one with 2 decimals. v_sum keeps the result in m_decimals for the boxes
// and the written lines.
int Tcounter_frm::decimals() const
{
    const QVariantMap c = RegisterQueryRow(QStringLiteral("select dec curr_decimal from currency where currency_id = :c"),
                                           {{QStringLiteral("c"), cdb_currency->currentData()}});
    return c.contains(QStringLiteral("CURR_DECIMAL")) ? c.value(QStringLiteral("CURR_DECIMAL")).toInt() : 2;
}

// A rate that reads as zero counts as 1, so amounts multiplied by it stay what they were instead
// of becoming 0.
Decimal Tcounter_frm::rate() const
{
    const Decimal value = qiro::parts::EditDecimal(ne_rate);
    return value.IsZero() ? Decimal(1) : value;
}

// m_decimals has to be current here, which is why v_sum sets it before it shows any total.
void Tcounter_frm::showMoney(QLineEdit *edit, const Decimal &value) const
{
    edit->setText(qiro::AmountText(value.ToDouble(), m_decimals));
}

// Opens a new voucher for a head id of 0 or less, else continues the given one. False means that
// the window must not be shown: the prefix was refused, or the kept voucher could not be locked.
// The flags of an earlier voucher, result among them, are reset first.
bool Tcounter_frm::start_form(int headId, const QString &prefix)
{
    loading = true;
    const auto done = qScopeGuard([this] { loading = false; });
    customer_id = discount_customer_id = temp_head_id = current_temp_id = vehicle_id = 0;
    logged_out = overhead_warned = result = modified = false;
    opening_prefix = prefix;
    if (headId <= 0) {
        current_prefix = prefix;
        form_clear();
        // Clearing read the prefix's settings: a refused prefix was told there.
        if (!current_prefix.isEmpty() && !prefix_accepted)
            return false;
    } else {
        // Another kept voucher cannot be loaded over one with a written head; form_clear enables
        // the button again.
        temp_head_id = headId;
        b_load->setEnabled(false);
        // The head is read before it is locked, because the lock information is the voucher number
        // that read_head puts into the box.
        read_head();
        m_voucher->SetLockInfo(e_inv_number->currentText().trimmed());
        // A failed lock also clears temp_head_id, so nothing later writes to or drops a voucher
        // that this window does not hold.
        if (!m_voucher->lockHead(temp_head_id)) {
            m_voucher->release();
            temp_head_id = 0;
            return false;
        }
        // From now on the voucher's own prefix is the one form_clear returns to, so after this
        // sale the window goes on with the same kind of document.
        opening_prefix = current_prefix;
    }
    // Runs for a new voucher too, with head id 0: the grid gets its dataset and refresh sets the
    // totals and the buttons.
    qmem_reread();
    // A foreign-currency voucher continued later takes the rate of its performance date;
    // its lines (read now) follow the new rate.
    if (headId > 0 && rate() != Decimal(1)) {
        // The handler is called with loading off, as customer_datas does as well, so it works as
        // for a change made by the user. The guard above sets the flag to false once more on
        // leaving, which changes nothing.
        loading = false;
        cdb_currencyKeyValueChanged(true);
    }
    return true;
}

// Reads the settings of a prefix and fits the whole window to it: title, flags, the paired
// prefixes, what may be edited and which line types may be added. The reply holds one row per line
// type, and the settings that belong to the prefix itself are read from the first row. It runs
// when a voucher is opened or cleared and when the sale changes between receipt and invoice.
bool Tcounter_frm::prefix_datas(const QString &prefix)
{
    // Taken back first and given again just before the successful return, so every early return
    // leaves the prefix refused. start_form reads this flag, because form_clear does not pass the
    // result on.
    prefix_accepted = false;
    // A voucher without a head shows the bare prefix as its number. One that is already written
    // keeps the number read_head gave it.
    if (temp_head_id <= 0) {
        e_inv_number->clear();
        e_inv_number->addItem(prefix);
        addListPriceEntry();
        e_inv_number->setCurrentIndex(0);
    }
    current_prefix = prefix;
    TZRpcClientDBDataset settings;
    settings.LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.sell_prefix_datas"), {prefix}));
    // A missing field or a row beyond the reply reads as an empty value, so an unknown prefix
    // gives zeros and empty texts here and ends at the refusal for having no line types.
    const auto cell = [&settings](int row, const char *name) {
        const TField *f = settings.FindField(QString::fromLatin1(name));
        return f && row < settings.RecordCount() ? settings.ValueAt(row, f) : QVariant();
    };
    default_book_id = cell(0, "DEF_INV_BOOK_ID").toInt();
    inv_type_id = cell(0, "INV_TYPE_ID").toInt();
    // The prefix's bank is a default only: a bank already chosen, or read with the voucher, is
    // left as it is.
    if (const int bank = cell(0, "DEF_BANK_ID").toInt(); bank > 0 && dbc_bank->currentData().toInt() <= 0)
        inv::SelectByKey(dbc_bank, bank);
    setWindowTitle(inv_type_id == 2 ? PartsText(1004817, "Gyors javítás - Munkalap felvétel")
                                    : PartsText(1003123, "Counter voucher"));
    chk_print_after_write->setChecked(PartsFlagSet(cell(0, "AUTOPRINT")));
    warn_zero_price = PartsFlagSet(cell(0, "WARNING_IF_NULLPRICE"));
    forbid_zero_price = PartsFlagSet(cell(0, "PROHIBIT_IF_NULLPRICE"));
    sprint_not_needed = PartsFlagSet(cell(0, "SPRINT_NOT_NEED"));
    is_receipt = PartsFlagSet(cell(0, "IS_RECEIPT"));
    is_export = PartsFlagSet(cell(0, "IS_EXPORT"));
    // The limit stands in a differently named field on a receipt prefix, so is_receipt has to be
    // read before this line.
    receipt_limit = Decimal::FromVariant(cell(0, is_receipt ? "RECEIPT_LIMIT" : "RECEIPTLIMIT"));
    // Both members of the receipt and invoice pair are known afterwards, whichever one was opened.
    // Opened on invoice prefix A whose RECEIPT_PREFIX is B, receipt_prefix becomes B and
    // invoice_prefix A; opened on B with INVOICE_PREFIX A, the result is the same.
    // btn_receipt_invoiceClick changes over with these two.
    receipt_prefix = is_receipt ? prefix : cell(0, "RECEIPT_PREFIX").toString();
    invoice_prefix = is_receipt ? cell(0, "INVOICE_PREFIX").toString() : prefix;
    domestic_prefix = is_export ? cell(0, "INVOICE_PREFIX_E").toString().trimmed() : prefix;
    export_prefix = is_export ? prefix : cell(0, "EXPORT_PREFIX").toString().trimmed();
    prefix_paytype_id = cell(0, "DEFAULT_PAYTYPE_ID").toInt();
    prefix_days = cell(0, "DEF_DEADLINE").toInt();
    // The prefix's payment type is preset on a voucher without a head. A continued voucher keeps
    // the payment type it was stored with.
    if (prefix_paytype_id > 0 && temp_head_id <= 0) {
        deadline_days = prefix_days;
        inv::SelectByKey(cdb_paytype, prefix_paytype_id);
    }
    btn_receipt_invoice->setText(is_receipt ? PartsText(1003705, "Számlát készít blokk helyett")
                                            : PartsText(1003704, "Blokkot készít számla helyett"));
    // The button stays off when the prefix has no partner to change to.
    btn_receipt_invoice->setEnabled(is_receipt ? !invoice_prefix.trimmed().isEmpty()
                                               : !receipt_prefix.trimmed().isEmpty());
    // The voucher number's colour tells the kind of document it becomes.
    QPalette palette = e_inv_number->palette();
    palette.setColor(QPalette::ButtonText, is_receipt ? Qt::darkGreen : (is_export ? Qt::magenta : Qt::red));
    palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
    e_inv_number->setPalette(palette);
    Tdata_mod *dm = Tdata_mod::Instance();
    // A Hungarian receipt names its buyer where he is known; elsewhere a receipt without a
    // buyer is made out to the installation's receipt customer, whom the clerk may change
    // only where the installation lets him.
    const bool hungarian = !dm || dm->LocalityVersion().isEmpty() || dm->LocalityVersion() == QLatin1String("HU");
    const int receiptCustomer = dm ? dm->GetSysParamInt(QStringLiteral("receipt_customer")) : 0;
    if (is_receipt) {
        if (customer_id <= 0 && !hungarian && receiptCustomer > 0) {
            takeCustomer(receiptCustomer);
            // A receipt needs payment kind 1, the kind cashPayType looks for. It is tested after
            // the receipt customer was taken over, since the payment type may have changed with
            // him.
            if (payKind() != 1) {
                AppMessageDlg(PartsText(1003708, "Nincs alapértelmezett készpénzes fizetési mód!"), mtWarning, mbOK);
                // The invoice of the pair is made instead (a new voucher opens on it).
                if (!invoice_prefix.trimmed().isEmpty())
                    prefix_datas(invoice_prefix.trimmed());
                // The nested call has already left current_prefix and prefix_accepted as they are
                // for the invoice prefix. start_form looks at those, so a new voucher opens on the
                // invoice although this call returns false.
                return false;
            }
        }
        // A receipt is paid in cash on the spot.
        inv::SelectByKey(cdb_paytype, cashPayType());
        deadline_days = 0;
        cdb_paytype->setEnabled(false);
        // A receipt is given on the day it is made.
        for (QDateEdit *date : {de_perform_d, de_create_d, de_deadline_d})
            date->setEnabled(false);
        cb_customer->SetSoftDisabled(
            !hungarian && !(dm && dm->GetSysParamFlag(QStringLiteral("receipt_customer_change"))));
        inv::SelectByKey(export_type, 1);
        export_type->setEnabled(false);
    } else {
        cdb_paytype->setEnabled(true);
        export_type->setEnabled(true);
        cb_customer->SetSoftDisabled(false);
        de_perform_d->setEnabled(true);
        de_deadline_d->setEnabled(true);
        // An invoice made out on the server's day, or reported online as it is written,
        // takes the day it is written.
        de_create_d->setEnabled(!(dm && dm->GetSysParamFlag(QStringLiteral("inv_cre_date_sysdate"))) &&
                                !TNeighbourServices::IsNavOnlineInvoiceActive());
        // The receipt customer stands for no buyer: an invoice asks for the real one.
        if (customer_id > 0 && customer_id == receiptCustomer) {
            ClearCustomerControls(cb_customer, m_cus_address, nullptr);
            customer_id = 0;
            shipment_address_id = 0;
            customer_datas();
            cb_customer->setFocus();
        }
        // The direction follows the prefix as long as there is no buyer; with a buyer the one
        // chosen for him stays.
        if (customer_id <= 0)
            inv::SelectByKey(export_type, is_export ? 2 : 1);
    }
    QStringList allowed;
    // Type 20 never becomes a choice of its own but switches deposit_allowed on, and type 12 is
    // offered when INV_TYPE_ID is 2. Rows 1, 20, 12 and 1 on an invoice prefix with INV_TYPE_ID 1
    // leave the single type 1 and deposit_allowed true.
    deposit_allowed = false;
    for (int r = 0; r < settings.RecordCount(); ++r) {
        const int type = cell(r, "TEMPTYPE_ID").toInt();
        // Deposits are offset on the sale, never a line of their own; a receipt offsets
        // none where the installation forbids it.
        deposit_allowed = deposit_allowed || (type == 20 && !(is_receipt && dm &&
                                                              dm->GetSysParamFlag(QStringLiteral("paragon_deposit_disabled"))));
        if (type <= 0 || type == 20 || (type == 12 && inv_type_id != 2))
            continue;
        if (!allowed.contains(QString::number(type)))
            allowed << QString::number(type);
    }
    cdb_itemtype->clear();
    if (allowed.isEmpty()) {
        AppMessageDlg(
            AdvFormat(PartsText(1003507, "A(z) %s prefixhez nincs tételtípus beállítva!"), {prefix}),
            mtWarning, mbOK);
        // prefix_accepted is still false here, and start_form turns that into a refusal to open a
        // new voucher.
        return false;
    }
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *types = lists->GetMoveTempTypeDS(allowed.join(u',')); types && types->DataSet()) {
            // The names come from a shared list, which is filtered by the allowed types once more.
            // A list without the ID or DESCRIPTION field adds nothing, and the loop after it then
            // fills in the bare numbers.
            TDataSet *set = types->DataSet();
            const TField *id = set->FindField(QStringLiteral("ID"));
            const TField *name = set->FindField(QStringLiteral("DESCRIPTION"));
            for (int r = 0; id && name && r < set->RecordCount(); ++r)
                if (allowed.contains(set->ValueAt(r, id).toString()))
                    cdb_itemtype->addItem(set->ValueAt(r, name).toString(), set->ValueAt(r, id).toInt());
        }
    // Without the list's names the kinds still stand by their number.
    for (const QString &type : std::as_const(allowed))
        if (cdb_itemtype->findData(type.toInt()) < 0)
            cdb_itemtype->addItem(type, type.toInt());
    cdb_itemtype->setCurrentIndex(0);
    // The first entry is usually current already, and setCurrentIndex sends no signal when nothing
    // changes. The store box is therefore set here directly.
    cdb_defstore->setVisible(cdb_itemtype->currentData().toInt() == 1);
    sourcesChanged();
    prefix_accepted = true;
    return true;
}

// Makes the window ready for the next voucher. The old one has to be dealt with before:
// ZButton1Click keeps it through closeproc and b_OkClick has finished it.
void Tcounter_frm::form_clear()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The earlier value is put back rather than false, because start_form calls this with loading
    // already on and needs it to stay on.
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    m_items->Close();
    m_head->Close();
    release_other_forms();
    m_voucher->release();
    m_voucher = std::make_unique<TTempVoucherSession>(dm);
    // The head id must be 0 before prefix_datas runs below: that is how it knows to show the bare
    // prefix and to preset the prefix's payment type.
    customer_id = discount_customer_id = temp_head_id = current_temp_id = vehicle_id = shipment_address_id = deadline_days = 0;
    buyer_paytype_id = buyer_days = open_orders = 0;
    exceptional_customer = false;
    buyer_deadline_default = false;
    cb_customer->clear();
    m_cus_address->clear();
    e_memo->clear();
    e_order_number->clear();
    clearHeadFields();
    // The date is the server's where there is a data module, so a wrong clock on the workstation
    // does not get onto the voucher.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    for (QDateEdit *d : {de_perform_d, de_create_d, de_vat_date, de_deadline_d})
        inv::SetOptionalDate(d, today);
    cdb_paytype->setCurrentIndex(-1);
    cdb_paytype->setEnabled(true);
    if (dm && dbc_bank->currentData().toInt() <= 0)
        inv::SelectByKey(dbc_bank, dm->OwnSiteData().default_bank_id);
    sums = {};
    // A voucher completed earlier in this window stays the caller's result.
    overhead_warned = modified = overhead_known = false;
    b_load->setEnabled(true);
    // The opening prefix is taken and not the current one: a sale changed from invoice to receipt
    // on the way does not turn the next sale into a receipt as well.
    current_prefix = opening_prefix;
    if (!current_prefix.isEmpty())
        prefix_datas(current_prefix);
    // The currency, the rate of 1 and last_currency_id are reset together, so the next change of
    // currency starts from the home currency.
    inv::SelectByKey(cdb_currency, homeCurrency());
    ne_rate->setText(qiro::parts::VoucherRateText(Decimal(1)));
    last_currency_id = homeCurrency();
    perform_on_enter = today;
    vehicle_guid.clear();
    for (QLineEdit *edit : {static_cast<QLineEdit *>(eb_lic_plate_num), static_cast<QLineEdit *>(eb_vin),
                            static_cast<QLineEdit *>(eb_fin)}) {
        edit->clear();
        edit->setReadOnly(false);
    }
    m_shipment_address->clear();
    showShipmentAddress();
    b_mod_quick_workform->hide();
    catalogue = TPartsCatalogueLink();
    if (chk_uses_xentry->isVisible())
        chk_uses_xentry->setChecked(true);
    chk_uses_xentryClick();
    showXentryList();
    // The rows are closed by now, so the sum runs over an empty list, and rowChanged then finds no
    // line and disables what needs one.
    v_sum();
    rowChanged();
    open_other_windows();
}

// Fills the controls from a kept voucher's head. It changes nothing on the server and takes no
// lock; start_form does that afterwards. The prefix's settings are not read here either, just its
// name.
void Tcounter_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_head->LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.counter_read_head"), {temp_head_id}));
    // An empty reply leaves the window as it is, with current_prefix unchanged.
    if (m_head->RecordCount() == 0)
        return;
    const auto v = [this](const char *name) {
        const TField *f = m_head->FindField(QString::fromLatin1(name));
        return f ? m_head->ValueAt(0, f) : QVariant();
    };
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    current_prefix = v("PREFIX_ID").toString();
    QString number = current_prefix;
    // A serial below 1 means that no number has been given yet, and the box then shows the prefix
    // alone. btn_receipt_invoiceClick relies on this when it compares the text with
    // current_prefix.
    if (v("PREFIX_SERIAL").toInt() >= 1 && dm)
        dm->GetPrefixStr(current_prefix, v("PREFIX_YEAR").toInt(), v("PREFIX_SERIAL").toInt(), number);
    e_inv_number->clear();
    e_inv_number->addItem(number.trimmed());
    addListPriceEntry();
    e_inv_number->setCurrentIndex(0);
    readHeadFields(v);
    customer_id = v("CUSTOMER").toInt();
    // The lines read were priced for the voucher's own buyer.
    discount_customer_id = customer_id;
    const QString code = v("CUS_CODE").toString().trimmed();
    cb_customer->setText((code.isEmpty() ? QString() : code + u' ') + v("CUS_NAME").toString().trimmed());
    QVariantMap address;
    address.insert(QStringLiteral("CUS_POSTCODE"), v("CUS_POSTCODE"));
    address.insert(QStringLiteral("CUS_CITY"), v("CITY"));
    address.insert(QStringLiteral("CUS_ADDRESS"), v("CUS_ADDRESS"));
    m_cus_address->setPlainText(customer_id > 0 ? qiro::parts::VoucherAddressText(address) : QString());
    shipment_address_id = v("SHIPMENT_ADDRESS_ID").toInt();
    inv::SelectByKey(cdb_paytype, v("PAYTYPEID"));
    if (v("BANK_ID").toInt() > 0)
        inv::SelectByKey(dbc_bank, v("BANK_ID"));
    inv::SetOptionalDate(de_perform_d, inv::ReplyDate(v("PERFORM_DATE")));
    inv::SetOptionalDate(de_create_d, inv::ReplyDate(v("CRE_DATE")));
    inv::SetOptionalDate(de_vat_date, inv::ReplyDate(v("VAT_DATE")));
    inv::SetOptionalDate(de_deadline_d, inv::ReplyDate(v("DEADLINE")));
    e_memo->setText(v("MEMO").toString());
    e_order_number->setText(v("ORDER_NO").toString());
    inv::SelectByKey(cdb_currency, v("CURRENCY_ID").toInt() > 0 ? v("CURRENCY_ID").toInt() : homeCurrency());
    const Decimal headRate = Decimal::FromVariant(v("RATE"));
    // A stored rate of zero is shown as 1, in line with what rate() makes of it.
    ne_rate->setText(qiro::parts::VoucherRateText(headRate.IsZero() ? Decimal(1) : headRate));
    inv::SelectByKey(export_type, v("EXPORT_TYPE").toInt());
    vehicle_id = v("CAR_ID").toInt();
    // The currency and the performance date as read are remembered as the state that later changes
    // are compared with.
    last_currency_id = cdb_currency->currentData().toInt();
    perform_on_enter = inv::OptionalDate(de_perform_d);
    eb_lic_plate_num->setText(v("LIC_PLATE_NUM").toString());
    eb_vin->setText(v("VIN_NUMBER").toString());
    // A quick repair's vehicle is the repair's: changed only through the repair.
    const bool quickRepair = !v("LIC_PLATE_NUM_Q").toString().trimmed().isEmpty();
    eb_lic_plate_num->setReadOnly(quickRepair);
    eb_vin->setReadOnly(quickRepair);
    b_mod_quick_workform->setVisible(quickRepair);
    m_shipment_address->setPlainText(shipment_address_id > 0 ? ShipmentAddressText(shipment_address_id) : QString());
    shipment_address_id = v("SHIPMENT_ADDRESS_ID").toInt();
    catalogue.partsListId = v("PARTSLISTID").toString().trimmed();
    catalogue.browserUrl = v("BROWSERURL").toString().trimmed();
    showXentryList();
}

// Checks the dates and writes all head controls to the server. The id is passed by reference: for
// an existing head the callers hand in a copy of temp_head_id, while a new one is written inside
// ensureHead, so that the session learns its id. False means that nothing was written.
bool Tcounter_frm::write_head(int &headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // An empty VAT date counts as the performance date, both in the check below and in what is
    // stored.
    const QDate vatDate = inv::OptionalDate(de_vat_date).isValid() ? inv::OptionalDate(de_vat_date)
                                                                   : inv::OptionalDate(de_perform_d);
    // The closing day itself is closed too: with a closing date of 31 March a VAT date of 31 March
    // is refused and 1 April is the first that passes. Without a valid closing date there is no
    // check.
    const QDate closed = dm->CloseDateVat().date();
    // A VAT date on or before the VAT closing writes nothing.
    if (closed.isValid() && vatDate.isValid() && vatDate <= closed) {
        AppMessageDlg(AdvFormat(PartsText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                                {PartsText(0, "ÁFA dátum"),
                                 qiro::ShortDateText(closed)}),
                      mtWarning, mbOK);
        if (de_perform_d->isEnabled())
            de_perform_d->setFocus();
        return false;
    }
    const QDate perform = inv::OptionalDate(de_perform_d);
    if (de_perform_d->isEnabled() && perform.isValid() && !dm->ConfirmDateInCurrentYear(perform))
        de_perform_d->setFocus();
    QString prefix;
    int year = 0, serial = 0;
    // The prefix and the serial are taken apart from the number on the screen, so the text in the
    // box decides where the voucher is stored. A number that cannot be split stops the writing.
    if (!dm->SplitVoucherNumber(e_inv_number->currentText().trimmed(), prefix, year, serial, true))
        return false;
    // A VAT date other than the performance date is named in front of the memo.
    dm->EditSetVatDateNote(e_memo, PartsText(0, "ÁFA dátum"), perform, vatDate);
    TMoveTempHead head;
    head.prefix = prefix;
    // The year goes with the performance date; the current year stands in when that date is empty.
    head.prefixYear = perform.isValid() ? perform.year() : dm->CurrentYear();
    head.prefixSerial = serial;
    head.creDate = inv::VoucherDay(inv::OptionalDate(de_create_d));
    head.performDate = inv::VoucherDay(perform);
    head.vatDate = inv::VoucherDay(vatDate);
    head.deadline = inv::VoucherDay(inv::OptionalDate(de_deadline_d));
    head.customer = customer_id;
    head.paytypeId = cdb_paytype->currentData().toInt();
    head.bankId = dbc_bank->currentData().toInt();
    head.orderNo = e_order_number->text();
    head.siteId = dm->OwnSiteId();
    head.currencyId = cdb_currency->currentData().toInt();
    head.rate = rate().ToDouble();
    head.shipmentAddressId = shipment_address_id;
    head.pexport = export_type->currentData().toInt();
    head.carId = vehicle_id;
    // The memo is read after EditSetVatDateNote has worked on the box. Read earlier, it would be
    // stored without the note.
    head.memo = e_memo->text();
    writeHeadFields(head);
    head.counter = true;
    if (!dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head))
        return false;
    b_load->setEnabled(false);
    return true;
}

// Makes sure there is a head that lines can be attached to, and costs nothing when there is one
// already. False tells the caller to add no line: the head was refused, or another user has taken
// over.
bool Tcounter_frm::new_head()
{
    if (temp_head_id > 0)
        return true;
    m_voucher->SetLockInfo(e_inv_number->currentText().trimmed());
    const bool ok = m_voucher->ensureHead([this](int &id) { return write_head(id); });
    // The id is taken over even when ensureHead reports a failure, so that a head which did get
    // written is not lost to the window and can still be closed properly.
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    // The change of user is asked about last, because handing the voucher over needs a written
    // head.
    if (!ok || temp_head_id <= 0 || leftForAnotherUser())
        return false;
    resumed = false;
    return true;
}

// Asks for the login again where the installation wants it for every transaction. True means that
// another user came: the voucher is stored, noted as the pending document, and this window closes.
// Callers must then stop at once.
bool Tcounter_frm::leftForAnotherUser()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A voucher reopened after a user change has just had its user confirmed.
    if (!dm || resumed || temp_head_id <= 0 || !dm->IniFileValues().quick_login_on_transactions ||
        dm->RequireReLogin(true))
        return false;
    Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    pending.kind = Tdata_mod::pdCounterVoucher;
    // The id is noted before closeproc, which sets temp_head_id to 0. The id and the line type are
    // values that OpenCounterVoucher takes when it is called with resumed set.
    pending.documentId = temp_head_id;
    pending.type = cdb_itemtype->currentData().toInt();
    pending.text.clear();
    // Kept for the next user: the head written, the lock and the linked windows let go.
    closeproc(true);
    // reject() tests this flag and would start the closing question without it, so it is set
    // before the reject below.
    logged_out = true;
    // Kept while the user who arranged them is still logged in.
    saveSizeAndLayout();
    dm->LogoutSessionUser();
    // The window goes with the user, without its closing question.
    if (isVisible())
        reject();
    return true;
}

// Loads all lines of the voucher from the server again. The editors store their changes there, so
// this is what makes a change visible; it also runs after an edit that was given up. The language
// is sent counted from 1, so index 0 goes out as 1.
void Tcounter_frm::qmem_reread()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    JsonPut(doc, QStringLiteral("headid"), temp_head_id);
    JsonPut(doc, QStringLiteral("pcus"), customer_id);
    JsonPut(doc, QStringLiteral("pbrandid"), dm ? dm->CurrentBrandId() : 0);
    m_items->LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.counter_read_items"), {doc}));
    refresh();
    followOrderLines();
}

// Brings totals, focus and buttons into line with the rows as they are, without reading them
// again. It is also the way to show a certain line: set current_temp_id, then call this.
void Tcounter_frm::refresh()
{
    const bool was = loading;
    // Moving the focus would call rowChanged, which overwrites current_temp_id. Under loading that
    // is held back, and rowChanged runs once, after the focus has arrived.
    loading = true;
    v_sum();
    if (current_temp_id > 0)
        inv::FocusRowWithKey(DbGrid1, m_items.get(), QStringLiteral("TEMP_ID"), current_temp_id);
    loading = was;
    rowChanged();
    open_other_windows();
}

// Adds the lines up by invoice, order and tender and shows the nine totals. The result stays in
// sums, from which the checks and the written overhead line take their amounts, so it has to be up
// to date before Ok goes on.
void Tcounter_frm::v_sum()
{
    m_decimals = decimals();
    const QList<qiro::parts::TCounterLine> lines = CounterLines(m_items.get());
    // The overhead booking is read once a line carries an overhead percentage.
    if (!overhead_known &&
        std::any_of(lines.begin(), lines.end(), [](const auto &l) { return l.overheadPercent > Decimal(); }))
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            // The overhead settings are read at most once per voucher when they are complete;
            // form_clear makes the next voucher read them afresh. Vouchers without an overhead
            // percentage never ask for them.
            double taxValue = 0;
            QString account, number;
            dm->GetPrefixTaxAndBooking(QStringLiteral("stock_rezsi"), overhead_book_id, overhead_tax_id,
                                       overhead_ksh_id, taxValue, account, number, overhead_description,
                                       !export_flag_text.isEmpty(), export_type->currentData().toInt(), 7);
            overhead_tax_rate = Decimal::FromDouble(taxValue);
            // Both ids are needed. With a booking id of 5 and a tax id of 0 this stays false, the
            // settings are read again at the next sum, and the warning names the missing VAT code.
            overhead_known = overhead_book_id > 0 && overhead_tax_id > 0;
        }
    sums = qiro::parts::CounterSums(lines, overhead_known, overhead_tax_rate, m_decimals);
    if (sums.overheadMissing && !overhead_warned) {
        // Set before the dialog opens: v_sum runs after every reading of the lines, and the
        // message should come once per voucher.
        overhead_warned = true;
        AppMessageDlg(PartsText(1011420, "A készletkezelési rezsi beállítása hiányos!") + u'\n' +
                          (overhead_book_id <= 0 ? PartsText(1011384, "Nincs jogcím megadva")
                                                 : PartsText(1008041, "Nincs ÁFA kód megadva!")),
                      mtWarning, mbOK);
    }
    showMoney(Number_edit6, sums.invoiceNet);
    showMoney(Number_edit7, sums.invoiceVat);
    showMoney(ce_inv_brutto, sums.invoiceGross());
    showMoney(CurrencyEdit2, sums.orderNet);
    showMoney(CurrencyEdit3, sums.orderVat);
    showMoney(ce_order_btutto, sums.orderGross());
    showMoney(CurrencyEdit5, sums.tenderNet);
    showMoney(CurrencyEdit6, sums.tenderVat);
    showMoney(CurrencyEdit7, sums.tenderGross());
}

// Counts on the server and not in the grid's rows, so the answer holds for what is stored. No
// result row gives 0.
int Tcounter_frm::itemno(int itemType) const
{
    return RegisterQueryRow(QStringLiteral("select count(*) db from move_temp_item where temp_head_id = :akt_head "
                                           "and temptype_id = :ttype"),
                            {{QStringLiteral("akt_head"), temp_head_id}, {QStringLiteral("ttype"), itemType}})
        .value(QStringLiteral("DB"))
        .toInt();
}

// Takes current_temp_id from the focused line and sets the buttons to match. It runs after a move
// of the focus, after refresh and when the writing guard of b_OkClick ends.
void Tcounter_frm::rowChanged()
{
    const bool rows = m_items->Active() && m_items->RecordCount() > 0 && DbGrid1->FocusedRowIndex() >= 0;
    current_temp_id = rows ? itemValue("TEMP_ID").toInt() : 0;
    // A type-2 voucher's lines are priced as the list says: none is added or changed by hand.
    const bool secondType = chk_vt_2->isChecked();
    B_new_rec->setEnabled(!m_writing && !secondType);
    // A line with a value in OLD_NETTO or NEW_ITEM cannot be modified. It can still be deleted,
    // since the delete button asks for a current line and nothing else.
    b_mod_rec->setEnabled(current_temp_id > 0 && !secondType && itemValue("OLD_NETTO").isNull() &&
                          itemValue("NEW_ITEM").toString().trimmed().isEmpty());
    b_del_rec->setEnabled(current_temp_id > 0);
    // closeproc reads this button's state too: when it is off, the voucher is dropped without the
    // long question. A change of the condition changes what closing does.
    b_Ok->setEnabled(temp_head_id > 0 && current_temp_id > 0 && !m_writing);
    ZButton1->setEnabled(temp_head_id > 0);
    sourcesChanged();
}

void Tcounter_frm::cb_customerButtonClick()
{
    int chosen = customer_id;
    if (!inv::ChooseVoucherPartnerQuietly(this, loading, chosen, cb_customer, m_cus_address))
        return;
    // Choosing the same buyer again ends here, so his payment type, deadline and currency do not
    // overwrite what was changed by hand since.
    if (chosen == customer_id)
        return;
    customer_id = chosen;
    // The shipment address belonged to the former buyer.
    shipment_address_id = 0;
    customer_datas();
    // The buyer's usable coupons are told after the search.
    if (customer_id > 0)
        CheckCustomerCoupons(customer_id);
    DbGrid1->setFocus();
}

// True while the box holds a text that no chosen buyer stands behind. eventFilter uses it to start
// the search when the box is left.
bool Tcounter_frm::customerTyped() const
{
    return !loading && customer_id <= 0 && cb_customer->isEnabled() && !cb_customer->isReadOnly() &&
           !cb_customer->text().trimmed().isEmpty();
}

// Applies the buyer to the voucher: payment type and days, currency, direction, then the prices of
// the lines already there, and at last his open orders. It also runs with customer_id 0 after a
// buyer was taken off, when the buyer's part is skipped but the payment type and the sources are
// still looked at again.
void Tcounter_frm::customer_datas()
{
    exceptional_customer = false;
    if (customer_id > 0) {
        const bool was = loading;
        loading = true;
        const auto restore = qScopeGuard([this, was] { loading = was; });
        TZRpcClientDBDataset c;
        c.LoadJsonResult(
            RegisterSession()->Call(QStringLiteral("PartyInterface.get_cus_datas_for_counter"), {customer_id}));
        const auto v = [&c](const char *name) {
            const TField *f = c.FindField(QString::fromLatin1(name));
            return f && c.RecordCount() > 0 ? c.ValueAt(0, f) : QVariant();
        };
        // The prefix's payment type goes before the buyer's. Without one a receipt takes cash and
        // 0 days, and an invoice the buyer's own type and days.
        if (prefix_paytype_id <= 0) {
            if (is_receipt) {
                inv::SelectByKey(cdb_paytype, cashPayType());
                buyer_days = 0;
                buyer_deadline_default = true;
            } else {
                inv::SelectByKey(cdb_paytype, v("DEF_PAYTYPE_ID"));
                buyer_days = v("CUS_DEADLINE").toInt();
                buyer_deadline_default = !v("DEADLINE_DEFAULT").isNull() && !v("DEADLINE_DEFAULT").toString().isEmpty();
            }
        }
        // The buyer's own days count only for the payment type he brought, not the prefix's.
        buyer_paytype_id = prefix_paytype_id > 0 ? 0 : cdb_paytype->currentData().toInt();
        // With a prefix that brings its own payment type and 8 days, a buyer with 30 days gets 8;
        // without it he gets 30. cdb_paytypeChange, called further down, may still replace the
        // number.
        deadline_days = prefix_paytype_id > 0 ? prefix_days : buyer_days;
        if (const QDate created = inv::OptionalDate(de_create_d); created.isValid())
            inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
        open_orders = v("BDB").toInt();
        exceptional_customer = v("SPRINT_EXCEPTIONAL_CUS").toInt() > 0;
        if (const int currency = v("DEF_CURR").toInt(); currency > 0 && currency != cdb_currency->currentData().toInt()) {
            // The currency is selected under loading and its handler is then called by hand with
            // loading off, so the change is handled at one known point. loading goes back on for
            // the rest of the block.
            inv::SelectByKey(cdb_currency, currency);
            loading = false;
            cdb_currencyKeyValueChanged(false);
            loading = true;
        }
        if (domesticBuyerRefused(v("ISO_CODE").toString())) {
            AppMessageDlg(PartsText(1011954, "Belföldi vevő nem választható export prefixen!"), mtWarning,
                          mbOK);
            cb_customer->clear();
            m_cus_address->clear();
            customer_id = 0;
            open_orders = 0;
            return;
        }
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && export_type->isEnabled())
            if (const int type = dm->GetDefaultExportType(customer_id); type > 0)
                inv::SelectByKey(export_type, type);
    }
    // Called directly, because the selections above were made under loading and the combo's own
    // signal was ignored.
    cdb_paytypeChange();
    // The lines are priced again only when the buyer differs from discount_customer_id, the one
    // they were last priced for. Without a head or without lines there is nothing to do.
    if (customer_id > 0 && customer_id != discount_customer_id && temp_head_id > 0 && m_items->Active() &&
        m_items->RecordCount() > 0) {
        // Lines sold from another buyer's order or tender do not go over to this one; a line
        // that cannot be taken off stops the change, to be tried again with the next buyer.
        QList<int> foreign;
        // The ids are collected first and the lines removed afterwards, because every removal
        // shifts the positions this loop walks over.
        for (int r = 0; r < DbGrid1->RowCount(); ++r) {
            const int position = DbGrid1->RowPosition(r);
            const auto cell = [this, position](const char *name) {
                const TField *f = m_items->FindField(QString::fromLatin1(name));
                return f && position >= 0 ? m_items->ValueAt(position, f) : QVariant();
            };
            if (cell("TEMPTYPE_ID").toInt() == 1 && (cell("BUYER_ORDER").toInt() > 0 || cell("TENDER").toInt() > 0))
                foreign << cell("TEMP_ID").toInt();
        }
        Tdata_mod *dm = Tdata_mod::Instance();
        for (const int line : std::as_const(foreign))
            if (!dm || !dm->RemoveMoveTempItemRow(m_items.get(), line, false)) {
                // discount_customer_id still names the former buyer at this return, and that is
                // what makes the next choice come through here again. The rows are reread because
                // some lines may be gone already.
                qmem_reread();
                return;
            }
        // The head gets the new buyer first, then the discounts are worked out on the server, and
        // the rows are read last to show the new prices.
        int id = temp_head_id;
        write_head(id);
        qiro::parts::UpdateTempVoucherDiscounts(temp_head_id, customer_id, decimals(), chk_vt_2->isChecked());
        qmem_reread();
    }
    if (customer_id > 0)
        discount_customer_id = customer_id;
    sourcesChanged();
    // The buyer's open orders are told and offered at once, on a written head.
    if (customer_id > 0 && open_orders > 0) {
        AppMessageDlg(PartsText(1003538, "A vevőnek számlázatlan nyitott rendelése van!"), mtInformation,
                      mbOK);
        if (b_orders->isEnabled() && new_head())
            b_ordersClick(false);
    }
}

// The lowest id among the default payment types of kind 1: with 4 and 9 marked as default it is 4.
// Without any the minimum is null and the result 0.
int Tcounter_frm::cashPayType() const
{
    return RegisterQueryRow(QStringLiteral("select min(paytype_id) paytype_id from paytype where ptype_type = 1 and "
                                           "nvl(default_flg, 'n') = 'y'"))
        .value(QStringLiteral("PAYTYPE_ID"))
        .toInt();
}

// Looked up for current_prefix at every call, so the answer changes along with a change between
// receipt and invoice.
bool Tcounter_frm::creditCheckOff() const
{
    return PartsFlagSet(
        RegisterQueryRow(
            QStringLiteral("select check_customer_credit_off from prefix where prefix_value = :p"),
            {{QStringLiteral("p"), current_prefix}})
            .value(QStringLiteral("CHECK_CUSTOMER_CREDIT_OFF")));
}

// Works out the days and the deadline for the chosen payment type and may put another type in its
// place. Without a buyer and without a payment type of the prefix it does nothing. It can run for
// a signal or be called directly, and its own selections must not start it again.
void Tcounter_frm::cdb_paytypeChange()
{
    if (customer_id <= 0 && prefix_paytype_id <= 0)
        return;
    const QVariantMap p = RegisterQueryRow(
        QStringLiteral("select ptype_type, nvl(def_deadline, 0) def_deadline, banktech from paytype where paytype_id = :p"),
        {{QStringLiteral("p"), cdb_paytype->currentData()}});
    // No payment type is chosen, or it is not in the table: days and deadline stay as they are.
    if (p.isEmpty())
        return;
    qiro::parts::TCounterPayment pay;
    pay.kind = p.value(QStringLiteral("PTYPE_TYPE")).toInt();
    pay.bankAutomat = PartsFlagSet(p.value(QStringLiteral("BANKTECH")));
    pay.payTypeDays = p.value(QStringLiteral("DEF_DEADLINE")).toInt();
    // customer_datas sets buyer_paytype_id to 0 when the prefix has its own payment type, so a
    // chosen type does not count as the buyer's in that case.
    pay.buyersDefaultType = cdb_paytype->currentData().toInt() == buyer_paytype_id;
    pay.buyersDeadlineIsDefault = buyer_deadline_default;
    pay.buyerDays = buyer_days;
    pay.prefixHasPayType = prefix_paytype_id > 0;
    pay.prefixDays = prefix_days;
    pay.currencyCode = RegisterQueryRow(QStringLiteral("select iso_code from currency where currency_id = :c"),
                                        {{QStringLiteral("c"), cdb_currency->currentData()}})
                           .value(QStringLiteral("ISO_CODE"))
                           .toString();
    const qiro::parts::TCounterPaymentResult r = qiro::parts::CounterPaymentDays(pay);
    const bool was = loading;
    // The selections below would send currentIndexChanged and run this method again from within;
    // under loading that signal is ignored.
    loading = true;
    auto restore = qScopeGuard([this, was] { loading = was; });
    if (r.refused) {
        AppMessageDlg(QStringLiteral("Készpénz/Bank automata fizetési mód csak HUF devizanem esetén választható!"),
                      mtWarning, mbOK);
        cdb_paytype->setCurrentIndex(-1);
        return;
    }
    // Set before the next branch, which already counts the deadline from it although it puts the
    // payment type back.
    deadline_days = r.days;
    // A payment type asking more days than the prefix allows gives way to the prefix's own.
    if (r.overPrefix) {
        AppMessageDlg(
            PartsText(1012984, "Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!"),
            mtWarning, mbOK);
        if (const QDate created = inv::OptionalDate(de_create_d); created.isValid())
            inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
        inv::SelectByKey(cdb_paytype, prefix_paytype_id);
        return;
    }
    // Without a payment type of the prefix the days are the buyer's, or what the user may
    // grant: a payment type asking more gives way to the buyer's own.
    if (!pay.prefixHasPayType && pay.kind != 1 && !verify_deadline()) {
        inv::SelectByKey(cdb_paytype, buyer_paytype_id);
        return;
    }
    // The own bank account is chosen for a transfer only.
    dbc_bank->setEnabled(pay.kind == 2);
    // For cash the creation date moves to today. This has to come before the deadline is set,
    // which is counted from it.
    if (pay.kind == 1) {
        Tdata_mod *dm = Tdata_mod::Instance();
        inv::SetOptionalDate(de_create_d, dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
    }
    // Created on 10 May with 8 days gives 18 May. An empty creation date leaves the deadline
    // alone.
    if (const QDate created = inv::OptionalDate(de_create_d); created.isValid())
        inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
    // A transfer is weighed against the buyer's credit at once: refused, the payment type the
    // check offers (cash, for a buyer with too old debts) takes its place with its own days.
    if (pay.kind == 2 && customer_id > 0 && !creditCheckOff()) {
        const int chosen = cdb_paytype->currentData().toInt();
        int offered = chosen;
        // The amount and the rate are sent as 0 here, while saleHeadChecks repeats the check with
        // the voucher's real figures. The payment type goes in by reference and comes back as the
        // one offered.
        if (!CheckCustomerCreditLimit(customer_id, 1, offered, 0, 0, true, false) && offered > 0 &&
            offered != chosen) {
            inv::SelectByKey(cdb_paytype, offered);
            // The guard is dismissed and loading put back by hand, so the second run starts from
            // the same state as the first. That run then gives the offered type its own days, bank
            // box and credit check.
            restore.dismiss();
            loading = was;
            cdb_paytypeChange();
        }
    }
}

// Opens the editor that belongs to the line type: 7 the non-article line, 8 the memo, anything
// else the part line. An itemId of 0 adds a line. It returns true when the editor stored something
// and current_temp_id names that line; next tells whether the user wants to add another one
// straight away.
bool Tcounter_frm::editLine(int itemId, int itemType, bool &next)
{
    // The current line is read before the numbering walks the lines (and the grid with them).
    TSellNonArticleItemArgs args;
    if (itemType == 7) {
        if (itemId > 0) {
            TakeSellNonArticleLine(args,
                                   [this](const QString &f) { return itemValue(f.toLatin1().constData()); });
        } else if (itemValue("TEMPTYPE_ID").toInt() == 7) {
            // A new line takes the title and cost cover of the non-article line it stands on.
            args.bookId = itemValue("BOOKID").toInt();
            args.costCoverId = itemValue("COSTCOVERID").toInt();
        } else {
            args.bookId = default_book_id;
        }
    }
    const int itemNo = itemId > 0 ? itemValue("ITEM_NO").toInt()
                                  : (m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1);
    // Cleared before any editor opens, so a cancelled editor ends the loop in newLines.
    next = false;
    if (itemType == 7) {
        args.tempHeadId = temp_head_id;
        args.tempItemId = itemId;
        args.itemNo = itemNo;
        args.customerId = customer_id;
        args.exportType = export_type->currentData().toInt();
        args.currencyDecimals = decimals();
        args.rate = rate();
        args.currencyCode = cdb_currency->currentText();
        args.vatDate = inv::OptionalDate(de_perform_d);
        args.vatExemption = !export_flag_text.isEmpty();
        if (!EditSellNonArticleItem(this, args))
            return false;
        // The editor hands back the id of the stored line; the reread that follows puts the focus
        // on it.
        current_temp_id = args.tempItemId;
        next = itemId <= 0 && args.addNext;
        return true;
    }
    // A memo line has a text and no amounts. next stays false for it, so memos are added one at a
    // time.
    if (itemType == 8) {
        TSellMemoArgs args;
        args.tempHeadId = temp_head_id;
        args.tempItemId = itemId;
        args.itemNo = itemNo;
        if (itemId > 0)
            args.memo = itemValue("DESCRIPTION").toString();
        if (!EditSellMemo(this, args))
            return false;
        current_temp_id = args.tempItemId;
        return true;
    }
    TSaleArticleItemRequest request;
    request.owner = this;
    request.tempHeadId = temp_head_id;
    request.customerId = customer_id;
    request.itemId = itemId;
    request.itemNo = itemNo;
    request.editable = request.pricesEditable = true;
    request.warnOnZeroPrice = warn_zero_price;
    request.unitPriceMandatory = forbid_zero_price;
    request.exchangeRate = rate().ToDouble();
    request.voucherCurrency = cdb_currency->currentText();
    request.exportTypeId = export_type->currentData().toInt();
    request.voucherDate = inv::OptionalDate(de_perform_d);
    request.priceType = 1;
    // The default store is a start for new lines. An existing line overwrites it below with the
    // stock it was taken from.
    request.stockId = cdb_defstore->currentData().toInt();
    request.stockBound = true;
    // A counter sale takes a negative quantity (a part brought back) only where the
    // installation sells negative quantities at all.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        request.negativeQuantitiesAllowed = dm->GetSysParamFlag(QStringLiteral("negative_part_sale_enabled"));
    // The text of a scan is searched for in a new line only; an existing line already has its
    // part.
    if (itemId <= 0)
        request.lookupText = scanned_text;
    // The reader stays empty for a new line, which leaves PresetSprintSaleType without stored
    // values to go by.
    std::function<QVariant(const QString &)> line;
    if (itemId > 0)
        line = [this](const QString &field) { return itemValue(field.toLatin1().constData()); };
    PresetSprintSaleType(request, exceptional_customer, sprint_not_needed, true, line);
    if (itemId > 0) {
        request.partId = itemValue("ART_ID").toInt();
        request.partText = itemValue("ART_NUMBER").toString() + u' ' + itemValue("DESCRIPTION").toString();
        request.quantity = itemValue("QUANTITY").toDouble();
        request.unitPrice = itemValue("PRICE").toDouble();
        request.currencyUnitPrice = itemValue("CURR_PRICE").toDouble();
        request.discountPercent = itemValue("DISCOUNT").toDouble();
        request.discountId = itemValue("DISCOUNT_ID").toInt();
        request.vatId = itemValue("TAX_ID").toInt();
        request.vatRate = itemValue("TAX_RATE").toDouble();
        request.unitId = itemValue("UNIT_ID").toInt();
        request.storeType = itemValue("FROM_TYPE").toInt();
        request.stockId = itemValue("FROM_ID").toInt();
        request.netValue = itemValue("VALUE").toDouble();
        request.vatValue = itemValue("TAX_VALUE").toDouble();
        request.currencyNetValue = itemValue("CURR_NETTO").toDouble();
        request.currencyVatValue = itemValue("CURR_VAT").toDouble();
        request.memo = itemValue("MEMO").toString();
        // What the line may take is the part's free stock in the line's unit: without it
        // the editor took nothing as free and refused every change of a stock line.
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && request.partId > 0) {
            const double free = dm->GetPartFreeStock(request.partId);
            // Without a unit on the line the free stock is passed on unconverted.
            request.freeQuantity = request.unitId > 0
                                       ? dm->ConvertArtUnitQuantity(request.partId, request.unitId, 0, free)
                                       : free;
        }
    }
    if (!TInvoicingServices::EditSaleArticleItem(request))
        return false;
    next = itemId <= 0 && request.nextLine;
    if (request.itemId > 0)
        current_temp_id = request.itemId;
    return true;
}

void Tcounter_frm::B_new_recClick()
{
    newLines(false);
}

// Adds lines until the editor no longer asks for another. A press of the button empties
// scanned_text, so that a code read earlier does not turn up in the editor; a scan keeps it.
void Tcounter_frm::newLines(bool byScan)
{
    if (!byScan)
        scanned_text.clear();
    // The button's state is tested here as well, because a scan gets here without a click.
    // new_head comes after it, so no head is written when no line may be added.
    if (!B_new_rec->isEnabled() || !new_head())
        return;

    bool next = false;
    // The rows are reread after every pass, also a cancelled one: the next pass needs the new
    // highest line number and the new current line.
    do {
        if (editLine(0, cdb_itemtype->currentData().toInt(), next))
            modified = true;
        qmem_reread();
    } while (next);
    DbGrid1->setFocus();
}

void Tcounter_frm::b_mod_recClick()
{
    if (current_temp_id <= 0)
        return;
    bool next = false;
    if (editLine(current_temp_id, itemValue("TEMPTYPE_ID").toInt(), next))
        modified = true;
    qmem_reread();
    DbGrid1->setFocus();
}

void Tcounter_frm::b_del_recClick()
{
    // A null answer means that nothing is to be deleted, so no further question is needed here.
    Tdata_mod *dm = qiro::parts::ConfirmedItemDelete(current_temp_id, b_del_rec);
    if (!dm)
        return;
    dm->DeleteMoveTempItem(current_temp_id, false);
    // The line is gone, so refresh must not look for it; rowChanged then takes over the line the
    // grid stands on.
    current_temp_id = 0;
    modified = true;
    qmem_reread();
}

// Lets go of the voucher. With keep it is stored without a question; else the session asks, or
// drops it when there is nothing to sell. False means that the user stays with the voucher, which
// then keeps its head id and its lock, and the caller must not go on.
bool Tcounter_frm::closeproc(bool keep)
{
    // Whatever the answer, the order window lets the voucher go first.
    release_other_forms();
    // Nothing has been written yet, so there is nothing to ask about.
    if (temp_head_id <= 0) {
        m_voucher->release();
        return true;
    }
    const auto writeHead = [this](int &id) { return write_head(id); };
    int answer = TTempVoucherSession::caNothing;
    if (keep) {
        // The head is written before the lock is released, so what was last typed goes along with
        // the kept voucher.
        int id = temp_head_id;
        write_head(id);
        m_voucher->release();
        answer = TTempVoucherSession::caKeep;
    } else {
        // Before a voucher with a XENTRY parts list is dropped the user confirms; the list goes with it.
        const bool list = e_xentry_id->isVisible() && !catalogue.partsListId.isEmpty();
        // Handed to the session as its last question before a drop. Without a parts list it agrees
        // at once, so the user is asked no second time.
        const auto mayDrop = [this, list] {
            return !list ||
                   AppMessageDlg(
                       PartsText(1012971,
                                 "A rendeléshez XENTRY bevásárló lista tartozik. Törli a listát és a "
                                 "bizonylatot?"),
                       mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        };
        // Without a line to sell there is nothing worth keeping: the voucher is dropped.
        answer = m_voucher->close(this, b_Ok->isEnabled() ? TTempVoucherSession::cqLong
                                                          : TTempVoucherSession::cqDropWithoutAsking,
                                  writeHead, mayDrop);
        if (answer == TTempVoucherSession::caDrop && list)
            b_del_xentry_listClick();
    }
    // temp_head_id stays set on this path; on the others it is cleared below, so a second call
    // finds nothing to close.
    if (answer == TTempVoucherSession::caStay)
        return false;
    temp_head_id = 0;
    return true;
}

// Puts the voucher aside and goes on with an empty one in the same window. closeproc has to come
// before form_clear, which forgets the head id; the last reread runs with head id 0.
void Tcounter_frm::ZButton1Click()
{
    if (temp_head_id <= 0)
        return;
    AppMessageDlg(PartsText(1003571, "Igen: az ideiglenes bizonylat törlése, Nem: megtartása") + u'\n' +
                      PartsText(1003572, "Mégsem: vissza a bizonylathoz"),
                  mtInformation, mbOK);
    closeproc(true);
    form_clear();
    qmem_reread();
}

void Tcounter_frm::b_loadClick()
{
    bool counter = true;
    // The voucher is chosen before the present one is closed: leaving the list without a choice
    // changes nothing.
    const int head = ChooseSuspendedVoucher(this, 2, 1, counter);
    if (head <= 0)
        return;
    // The user may still decide to stay with the present voucher; the chosen one is then not
    // opened.
    if (!closeproc(false))
        return;
    start_form(head, opening_prefix);
}

void Tcounter_frm::b_closeClick()
{
    // Set by a closeproc that ran to its end and agreed. If the work is cut short, the value stays
    // false and the window stays open.
    bool closed = false;
    run([this, &closed] { closed = closeproc(false); });
    if (!closed)
        return;
    // The flag means that closing needs no more questions, whether or not anyone logged out. The
    // base class is called directly, so the override below is not entered again.
    logged_out = true;
    TZForm::reject();
}

// Esc and the title bar's close button of a dialog end up here, so they take the same way as the
// Cancel button. m_closing ignores another press while the closing question is open.
void Tcounter_frm::reject()
{
    if (m_closing)
        return;
    if (logged_out) {
        TZForm::reject();
        return;
    }
    m_closing = true;
    const auto done = qScopeGuard([this] { m_closing = false; });
    b_closeClick();
}

// Qt sends show events again when a window is restored, so the first focus and the resumed sale
// are tied to m_shown and run once.
void Tcounter_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (customer_id > 0)
        DbGrid1->setFocus();
    else
        cb_customer->setFocus();
    if (!resumed)
        return;
    // Reopened after a user change: the sale goes on where it stopped, once the window is up.
    const bool lines = m_items->Active() && m_items->RecordCount() > 0;
    // Without lines the sale goes on by adding one, for the line type the voucher was left with.
    // With lines resumed stays on until b_OkClick, where it lets the seller past the login
    // question once.
    if (!lines) {
        resumed = false;
        if (preselect_item_type > 0)
            inv::SelectByKey(cdb_itemtype, preselect_item_type);
    }
    // The zero timer waits for the event loop, so the dialogs that follow open over a window that
    // is already visible. click() does nothing on a disabled button, so a voucher that cannot be
    // sold just stays open.
    QTimer::singleShot(0, this, [this, lines] {
        if (lines)
            b_Ok->click();
        else
            B_new_rec->click();
    });
}

// Checks the voucher, writes its documents in one server call, names and prints them, and clears
// the window. The cheap checks on the window come first, then the head is stored so that the
// server checks see it, and the lines added by the sale come last, so few steps have to be undone.
// Every return before the voucher is finished leaves it open for another try.
void Tcounter_frm::b_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_Ok->isEnabled() || m_writing)
        return;
    // A second press while the sale is written does nothing.
    const inv::TWritingGuard writing(m_writing, b_Ok, [this] { rowChanged(); });
    // Gives one field of all lines in the order of the dataset. A field that is missing still
    // yields a value for every row, so all lists have the same length and the loop below can read
    // them with one index.
    const auto column = [this](const char *name, auto convert) {
        QList<decltype(convert(QVariant()))> values;
        const TField *f = m_items->FindField(QString::fromLatin1(name));
        for (int r = 0; m_items->Active() && r < m_items->RecordCount(); ++r)
            values << convert(f ? m_items->ValueAt(r, f) : QVariant());
        return values;
    };
    const auto toInt = [](const QVariant &v) { return v.toInt(); };
    // Another user logging in takes the voucher over: it is reopened for him.
    if (leftForAnotherUser())
        return;
    resumed = false;
    // Read after the change of user was dealt with; these types decide which of the later steps
    // the sale needs.
    const QList<int> types = column("TEMPTYPE_ID", toInt);
    if (qiro::parts::CounterMemoLinesOnly(types)) {
        AppMessageDlg(QStringLiteral("Nincs számlázható tétel, memo sor nem írható fel!"), mtWarning, mbOK);
        return;
    }
    if (customer_id <= 0) {
        AppMessageDlg(PartsText(1004409, "Nincs vevő kiválasztva!"), mtWarning, mbOK);
        cb_customer->setFocus();
        return;
    }
    // The head checks can change the payment type or put the focus on a date, so they run before
    // the head is written.
    if (!saleHeadChecks())
        return;
    int id = temp_head_id;
    if (!write_head(id))
        return;
    // The lines, in order: the first one that cannot be sold is shown.
    QList<qiro::parts::TCounterLineCheck> checks;
    const QList<int> verify = column("VERIFY", toInt), states = column("ORDER_STATE_ID", toInt);
    const auto toDec = [](const QVariant &v) { return Decimal::FromVariant(v); };
    const QList<Decimal> prices = column("CURR_PRICE", toDec), values = column("VALUE", toDec),
                         quantities = column("QUANTITY", toDec), storePrices = column("STOREPRICE", toDec);
    const QList<int> discounts = column("DISCOUNT_ID", toInt);
    for (int r = 0; r < types.size(); ++r)
        checks << qiro::parts::TCounterLineCheck{types.at(r),  verify.at(r), states.at(r),     prices.at(r),
                                                 discounts.at(r), values.at(r), quantities.at(r), storePrices.at(r)};
    qiro::parts::TCounterMarginRule margin;
    margin.handDiscountId = dm->HandDiscountId();
    margin.minMarginPercent = Decimal::FromDouble(dm->LoggedUserData().service_min_margin);
    qiro::parts::TLineRefusal refusal = qiro::parts::TLineRefusal::None;
    // Where the prefix warns of a part without a price, the seller says whether it is sold so.
    const TField *partNumber = m_items->FindField(QStringLiteral("ART_NUMBER"));
    std::function<bool(int)> zeroPriceAccepted;
    if (warn_zero_price)
        zeroPriceAccepted = [this, partNumber](int row) {
            return Tdata_mod::CheckDocumentSalePrices(
                true, false, partNumber ? m_items->ValueAt(row, partNumber).toString().trimmed() : QString(), 0);
        };
    if (const int refused = qiro::parts::CounterRefusedLine(checks, forbid_zero_price, refusal, margin, zeroPriceAccepted);
        refused >= 0) {
        // The refused index counts rows of the dataset, while the grid is focused by key, so it is
        // turned into the line's TEMP_ID.
        const TField *idField = m_items->FindField(QStringLiteral("TEMP_ID"));
        current_temp_id = idField ? m_items->ValueAt(refused, idField).toInt() : 0;
        // Moves the focus to the refused line. The message for a zero price and b_mod_recClick
        // below both read the focused row and would otherwise get another line.
        refresh();
        if (refusal == qiro::parts::TLineRefusal::Faulty)
            AppMessageDlg(PartsText(1003468, "Hibás tétel!"), mtWarning, mbOK);
        else if (refusal == qiro::parts::TLineRefusal::DeletedOrder)
            AppMessageDlg(PartsText(1013073, "Törölt állapotú rendelésre nem lehet hivatkozni!"), mtWarning,
                          mbOK);
        else if (refusal == qiro::parts::TLineRefusal::BelowMargin)
            AppMessageDlg(AdvFormat(PartsText(1011501, "A kézi engedmény után az árrés kisebb, mint %s!"),
                                    {margin.minMarginPercent.ToString(2) + u'%'}),
                          mtWarning, mbOK);
        else if (refusal == qiro::parts::TLineRefusal::ZeroPrice)
            Tdata_mod::CheckDocumentSalePrices(warn_zero_price, true, itemValue("ART_NUMBER").toString().trimmed(), 0);
        // A faulty line, or a part whose price must be given, is put right at once.
        if (refusal == qiro::parts::TLineRefusal::Faulty || refusal == qiro::parts::TLineRefusal::ZeroPrice)
            b_mod_recClick();
        return;
    }
    // The server's check of the voucher, then a back-dated sale's lines against the later
    // movements of their parts: the line that stops the sale is shown.
    const auto stopAt = [this](int line) {
        current_temp_id = line;
        refresh();
        DbGrid1->setFocus();
    };
    if (const int line = dm->VerifyMoveTempOnServer(temp_head_id, true, false,
                                                    inv::VoucherDay(inv::OptionalDate(de_perform_d)));
        line != 0) {
        // Any answer other than 0 stops the sale. A positive one is the TEMP_ID of the line to
        // show; a negative one names no line, and the focus stays where it is.
        stopAt(line > 0 ? line : current_temp_id);
        return;
    }
    const QDate perform = inv::OptionalDate(de_perform_d);
    if (types.contains(1) && perform.isValid() && perform < dm->GetServerDateTime().date())
        if (const int line = dm->VerifyMoveTemp(temp_head_id); line != 0) {
            B_new_rec->setEnabled(true);
            stopAt(line);
            return;
        }
    // The order and tender lines become documents of their own: their prefixes first.
    const bool orderLines = types.contains(3), tenderLines = types.contains(6);
    // The prefixes are kept in the window, so an Ok pressed again after a later refusal does not
    // ask for them a second time. They are cleared once the documents are written.
    if ((orderLines && !temp_prefix(2, order_prefix)) || (tenderLines && !temp_prefix(1, tender_prefix)))
        return;
    // Decided on the invoice total alone; order and tender lines do not count towards the limit.
    switch (qiro::parts::CounterReceiptLimit(is_receipt, receipt_limit, sums.invoiceGross(), !invoice_prefix.isEmpty())) {
    case qiro::parts::TReceiptLimit::Within:
        break;
    case qiro::parts::TReceiptLimit::SwitchToInvoice:
        // The sale goes on as an invoice: the user presses Ok again.
        AppMessageDlg(
            PartsText(1003706, "A nyugta összege meghaladja a nyugtalimitet, a bizonylat számla lesz!"),
            mtWarning, mbOK);
        btn_receipt_invoiceClick();
        return;
    case qiro::parts::TReceiptLimit::Refused:
        AppMessageDlg(PartsText(1003707, "A nyugta összege meghaladja a nyugtalimitet!"), mtWarning, mbOK);
        return;
    }
    // A sale to an EU buyer with a tax number needs the own site's EU tax number.
    if (export_type->currentData().toInt() == 2 && dm->OwnSiteData().eu_tax_number.trimmed().isEmpty()) {
        AppMessageDlg(PartsText(1011275, "A saját telephelynek nincs közösségi adószáma!"), mtWarning, mbOK);
        return;
    }
    // The buyer's open deposits are offered on the sale before it is written.
    if (deposit_allowed && sums.invoiceGross() > Decimal() && !types.contains(20) &&
        (types.contains(1) || types.contains(7) || types.contains(8)) &&
        RegisterSession()
                ->Call(QStringLiteral("stock.get_deposit_count"),
                       {temp_head_id, cdb_currency->currentData().toInt(), QVariant()})
                .toInt() > 0 &&
        AppMessageDlg(Tdata_mod::Instance()->DepositOffsetQuestion(temp_head_id, cdb_currency->currentData().toInt()),
                      mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
        // The sale stops here so that deposits can be picked. Once a type 20 line is on the
        // voucher the question above is skipped, and the next Ok goes through.
        change_to_sales(true);
        return;
    }
    // The cash desk that takes the money; a receipt's net corrected where the country asks.
    TDocumentCashDesk desk;
    desk.tempHeadId = temp_head_id;
    desk.payKind = payKind();
    desk.receipt = is_receipt;
    // The total is handed over as text with the currency's decimals, so no rounding of a
    // floating-point number can change it.
    desk.grossText = sums.invoiceGross().ToString(m_decimals);
    desk.currencyId = cdb_currency->currentData().toInt();
    desk.created = inv::OptionalDate(de_create_d);
    if (!SettleDocumentCashDesk(desk, [this, dm] {
            const QString country = dm->LocalityVersion();
            if (country != QLatin1String("CZ") && country != QLatin1String("SK"))
                return;
            qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_PARAGON_NETTO"),
                                              {{QStringLiteral("phead"), temp_head_id}});
            // The net amounts were changed on the server. Reading them again also renews sums,
            // which the overhead and bank card lines below are worked out from.
            qmem_reread();
        }))
        return;
    // The overhead becomes a non-article line of the sale; a refused sale takes it back.
    int overheadLine = 0;
    if (!sums.overheadNet.IsZero() && !write_overhead_line(overheadLine))
        return;
    // The guard holds overheadLine by reference: any return or exception from here on deletes the
    // line again, and setting the variable to 0 after the sale switches the guard off.
    // bankCardLine works in the same way.
    const auto dropOverhead = qScopeGuard([dm, &overheadLine] {
        if (overheadLine > 0)
            dm->DeleteMoveTempItem(overheadLine, false);
    });
    // A card payment's bank charge becomes a line of the sale as on the sales invoice; a
    // refused sale takes it back too.
    int bankCardLine = 0;
    if (!write_bcarditem(bankCardLine))
        return;
    const auto dropBankCard = qScopeGuard([dm, &bankCardLine] {
        if (bankCardLine > 0)
            dm->DeleteMoveTempItem(bankCardLine, false);
    });
    // Open reporting warnings are shown; they never stop the sale.
    CheckNavOnlineInvoiceWarnings(temp_head_id);
    QVariant doc = qiro::invoicing::TempVoucherWriteDoc(temp_head_id);
    JsonPut(doc, QStringLiteral("pmemo1"), PartsText(1003692, "Számla"));
    JsonPut(doc, QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal);
    JsonPut(doc, QStringLiteral("plang"), dm->GetDefLangIndex() + 1);
    // A quick repair's voucher becomes its repair order; a sale its invoice, order and tender.
    const bool repairOrder = inv_type_id == 2;
    if (rustFeeAsked())
        JsonPut(doc, QStringLiteral("prust_fee"), QStringLiteral("y"));
    // The two prefixes are always sent for a sale, empty when it has no such lines, and not at all
    // for a quick repair.
    if (!repairOrder) {
        JsonPut(doc, QStringLiteral("ordprefix"), orderLines ? order_prefix : QString());
        JsonPut(doc, QStringLiteral("tenprefix"), tenderLines ? tender_prefix : QString());
    }
    QVariant reply;
    try {
        reply = RegisterSession()->Call(repairOrder ? QStringLiteral("service.write_quick_workform")
                                                    : QStringLiteral("stock.write_counter_vouchers"),
                                        {doc});
    } catch (const Exception &e) {
        // A refusal the sale knows is told; the voucher stays open with its rows.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // Code 100 has a handler of its own, so it is sorted out before the table of known
        // refusals is asked.
        if (code == 100) {
            TInvoicingServices::HandleNavOnlineInvoiceError(e.Message());
            return;
        }
        const qiro::parts::TCounterWriteRefusal refusal = qiro::parts::CounterWriteRefusal(code);
        // An unknown code is thrown on unchanged. The guards above still run then, so the overhead
        // and card lines do not stay on the voucher.
        if (refusal.textId == 0)
            throw;
        if (refusal.formatted)
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, refusal.textId, QStringLiteral("%s"));
        else
            AppMessageDlg(GetLangText(refusal.textId, QString()), mtWarning, mbOK);
        return;
    }
    // The automatic cash desk's posting failed: the documents are written all the same.
    if (const QString banktech = JsonReadVar(reply, QStringLiteral("banktech_error")).toString().trimmed();
        !repairOrder && !banktech.isEmpty())
        AppMessageDlg(QStringLiteral("A hiba az pénztár automata feladásnál: ") + banktech, mtError, mbOK);
    // The excise rules refuse the sale: the voucher stays open.
    const int exciseVoucher = JsonReadVar(reply, QStringLiteral("EXCISE_VOUCHER")).toInt();
    if (qiro::parts::ExciseVoucherRefused(exciseVoucher))
        return;
    // In the Czech Republic the cash document of the sale goes to the sales records.
    if (const QString cashDocument = JsonReadVar(reply, QStringLiteral("PTAR_FEJ_ID")).toString().trimmed();
        !cashDocument.isEmpty() && dm->LocalityVersion() == QLatin1String("CZ") &&
        dm->CheckInterface(QStringLiteral("cz_eet_interface"), QString(), QStringLiteral("rpc")))
        run([this, cashDocument] { TInvoicingServices::RunCzEetCommunication(this, cashDocument); });
    // Each document written is named: the movement voucher and the repair order of a quick
    // repair; the invoice, the internal voucher, the buyer order, the tender of a sale.
    // Each number is told with the kind of its document: a quick repair's stock voucher and
    // repair order share one prefix.
    QStringList numbers;
    // Adds a row of the form kind, colon, number. An empty number adds nothing, so the message
    // lists just what was written.
    const auto name = [&numbers, &reply](const QString &kind, const char *key) {
        if (const QString n = JsonReadVar(reply, QString::fromLatin1(key)).toString().trimmed(); !n.isEmpty())
            numbers << kind + QStringLiteral(": ") + n;
    };
    if (repairOrder) {
        name(PartsText(0, "Raktári bizonylat"), "VOUCHERNUMBER");
        name(PartsText(0, "Munkalap"), "WKFNUMBER");
    }
    if (JsonReadVar(reply, QStringLiteral("INVID")).toInt() > 0)
        name(PartsText(0, "Számla"), "INVNUMBER");
    if (JsonReadVar(reply, QStringLiteral("INTVOUID")).toInt() > 0)
        name(PartsText(0, "Belső bizonylat"), "INTVNUMBER");
    if (JsonReadVar(reply, QStringLiteral("ORDID")).toInt() > 0)
        name(PartsText(0, "Vevői rendelés"), "ORDNUMBER");
    if (JsonReadVar(reply, QStringLiteral("TENID")).toInt() > 0)
        name(PartsText(0, "Árajánlat"), "TENNUMBER");
    const QString number = numbers.join(u'\n');
    // From here on the added lines belong to the written documents, so both guards are switched
    // off by clearing their ids. The prefixes are forgotten as well: the next sale asks for its
    // own.
    overheadLine = 0;
    bankCardLine = 0;
    order_prefix.clear();
    tender_prefix.clear();
    // The rows are gone with the written documents: nothing is left to unlock or drop.
    m_voucher->finish();
    result = true;
    // The sale is made: the voucher's XENTRY parts list is done with.
    b_del_xentry_listClick();
    temp_head_id = 0;
    AppMessageDlg(AdvFormat(PartsText(1003509, "A bizonylat elkészült: %s"), {number}), mtInformation, mbOK);
    // The documents printed after writing: the invoice where "Print after write" asks, the
    // buyer order and the tender where their prefixes print too.
    const int invoiceId = JsonReadVar(reply, QStringLiteral("INVID")).toInt();
    const int orderId = JsonReadVar(reply, QStringLiteral("ORDID")).toInt();
    const int tenderId = JsonReadVar(reply, QStringLiteral("TENID")).toInt();
    if (chk_print_after_write->isChecked()) {
        // As the sales invoice prints after writing: the invoice with the issue ticket of
        // the parts it took from stock, and an internal voucher in its window's print mode.
        if (invoiceId > 0) {
            run([this, invoiceId] { TInvoicingServices::PrintInvoice(this, invoiceId, true); });
            if (const int movement = JsonReadVar(reply, QStringLiteral("VOUID")).toInt(); movement > 0 && !repairOrder)
                run([this, invoiceId, movement] {
                    PrintSaleIssueVoucher(this, invoiceId, movement, e_memo->text());
                });
        }
        if (int internal = JsonReadVar(reply, QStringLiteral("INTVOUID")).toInt(); internal > 0 && !repairOrder)
            run([this, internal]() mutable {
                ShowInternalVoucherForm(this, 0, internal, QString(), false, true, false, 0, QString(), false);
            });
        if (orderId > 0 && PartsFlagSet(JsonReadVar(reply, QStringLiteral("OAUTOPRINT"))))
            run([this, orderId] { TPartsServices::PrintBuyerOrder(this, orderId); });
        if (tenderId > 0 && PartsFlagSet(JsonReadVar(reply, QStringLiteral("TAUTOPRINT"))))
            run([this, tenderId] { TPartsServices::PrintWrittenTender(this, tenderId); });
        // The order's deposit invoices, unless the cash desk prints them.
        if (orderId > 0 && PartsFlagSet(JsonReadVar(reply, QStringLiteral("INVPRINT"))) &&
            !dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))
            for (const QString &deposit :
                 JsonReadVar(reply, QStringLiteral("E_INVOICES")).toString().split(u',', Qt::SkipEmptyParts))
                if (const int depositId = deposit.trimmed().toInt(); depositId > 0)
                    run([this, depositId] { TInvoicingServices::PrintInvoice(this, depositId, true); });
    }
    // The excise voucher goes to the customs export where the installation sends it at once.
    if (exciseVoucher > 0 && dm->GetSysParamFlag(QStringLiteral("kompakt_zoll_auto_export")))
        run([this] { TPartsServices::RunKompaktZollExport(this, true); });
    // A cash or card invoice (not a receipt) is paid at the card terminal of the
    // installation's automatic desk.
    if (!is_receipt)
        run([this, invoiceId, kind = payKind()] { PayWrittenInvoiceAtCardTerminal(this, invoiceId, kind, m_decimals); });
    // A quick repair ends the window, while a counter sale clears it for the next buyer.
    // logged_out is set before accept so that closing asks nothing.
    if (repairOrder) {
        const int movement = JsonReadVar(reply, QStringLiteral("VOUID")).toInt();
        if (movement > 0 && PartsFlagSet(JsonReadVar(reply, QStringLiteral("PRINT_VOUCHER"))))
            run([this, movement] { TPartsServices::PrintMoveVoucher(this, movement, true, QStringLiteral("item_no")); });
        temp_head_id = 0;
        logged_out = true;
        accept();
        return;
    }
    form_clear();
    qmem_reread();
}

// Gives the kind and not the id of the payment type: 1 is handled as cash and 2 as a transfer in
// this window. With nothing chosen it is 0, which passes neither the cash nor the credit check.
int Tcounter_frm::payKind() const
{
    return RegisterQueryRow(QStringLiteral("select ptype_type from paytype where paytype_id = :p"),
                            {{QStringLiteral("p"), cdb_paytype->currentData()}})
        .value(QStringLiteral("PTYPE_TYPE"))
        .toInt();
}

// Adds the overhead from sums as one type 7 line with quantity 1, so price and value are equal.
// The new id goes back to the caller, who deletes the line if the sale is refused.
bool Tcounter_frm::write_overhead_line(int &itemId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const int home = dm->DefaultCurrencyData().currency_decimal;
    TMoveTempItem item;
    item.description = overhead_description;
    item.quantity = 1;
    item.currPrice = item.currNetto = sums.overheadNet.ToDouble();
    item.currVat = sums.overheadVat.ToDouble();
    // The home currency's amounts at the voucher's rate.
    item.price = item.value = (sums.overheadNet * rate()).Rounded(home).ToDouble();
    // An overhead VAT of 2.70 at a rate of 400 is stored as 1080, rounded to the home currency's
    // decimals. The net value is treated alike, and the amounts in the voucher's currency stay
    // unrounded here.
    item.taxValue = (sums.overheadVat * rate()).Rounded(home).ToDouble();
    item.taxId = overhead_tax_id;
    item.taxRate = overhead_tax_rate.ToDouble();
    item.arvId = overhead_book_id;
    item.kshId = overhead_ksh_id;
    item.currDecimal = m_decimals;
    // Starts from 0, so a failed writing leaves no id that the caller might delete.
    itemId = 0;
    return dm->WriteMoveTempItem1(itemId, temp_head_id, 7, item) && itemId > 0;
}

// Works out what the bank card charge is based on and which number its line gets, then lets
// WriteBankCardLine decide and write. The id comes back so that b_OkClick can remove the line
// after a refusal.
bool Tcounter_frm::write_bcarditem(int &itemId)
{
    TBankCardLineRequest request;
    request.tempHeadId = temp_head_id;
    request.payKind = payKind();
    request.invoiceType = inv_type_id;
    request.exportType = export_type->currentData().toInt();
    request.rate = rate();
    request.currencyDecimals = m_decimals;
    // The charge is taken of what the buyer pays: the sale less the deposits it offsets.
    request.gross = sums.invoiceGross();
    const TField *type = m_items->Active() ? m_items->FindField(QStringLiteral("TEMPTYPE_ID")) : nullptr;
    const TField *net = m_items->FindField(QStringLiteral("CURR_NETTO"));
    const TField *vat = m_items->FindField(QStringLiteral("CURR_VAT"));
    const TField *no = m_items->FindField(QStringLiteral("ITEM_NO"));
    // Type 20 lines carry negative amounts and are added to the total. A sale of 10000 with a
    // deposit line of net -2000 and VAT -540 is charged on 7460. When the rows are closed the loop
    // is skipped and the invoice total stands.
    for (int r = 0; type && r < m_items->RecordCount(); ++r) {
        if (m_items->ValueAt(r, type).toInt() == 20 && net && vat)
            request.gross += Decimal::FromVariant(m_items->ValueAt(r, net)) + Decimal::FromVariant(m_items->ValueAt(r, vat));
        if (no)
            request.itemNo = std::max(request.itemNo, m_items->ValueAt(r, no).toInt());
    }
    // The charge comes last on the invoice.
    ++request.itemNo;
    return WriteBankCardLine(request, itemId);
}

// The checks that concern the buyer, the dates and the money, run before anything is written. The
// first one that fails ends the method with false, and where a control can be put right, the focus
// goes there.
bool Tcounter_frm::saleHeadChecks()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The buyer's address where the installation prints it on every invoice.
    if (dm->GetSysParamFlag(QStringLiteral("need_address_in_invoice"))) {
        // The address is read from the buyer's record and not from the box on the window, so a
        // correction made in the register counts at the next Ok.
        const QVariantMap c =
            RegisterQueryRow(QStringLiteral("select cus_postcode, cus_city, cus_address from customer where cus_id = :c"),
                             {{QStringLiteral("c"), customer_id}});
        for (const char *field : {"CUS_POSTCODE", "CUS_CITY", "CUS_ADDRESS"})
            if (c.value(QString::fromLatin1(field)).toString().trimmed().isEmpty()) {
                AppMessageDlg(PartsText(1005415, "A vevő címe hiányos!"), mtWarning, mbOK);
                cb_customer->setFocus();
                return false;
            }
    }
    const QDate created = inv::OptionalDate(de_create_d), perform = inv::OptionalDate(de_perform_d);
    // The date, transfer credit and cash limit checks apply to a positive invoice total. A voucher
    // with order or tender lines alone passes them by.
    const bool billed = sums.invoiceGross() > Decimal();
    if (billed && !dm->VerifyInvoiceDates(current_prefix, 0, false, created, perform)) {
        if (de_create_d->isEnabled() && de_create_d->isVisible())
            de_create_d->setFocus();
        return false;
    }
    // Parts kept for the buyer are invoiced when they are handed over, not later.
    if (!sums.storedParts.isEmpty() && perform.isValid() && created.isValid() && perform > created) {
        AppMessageDlg(PartsText(1013209, "Alkatrész számla jövő időbe nem állítható ki"), mtWarning, mbOK);
        if (de_create_d->isEnabled() && de_create_d->isVisible())
            de_create_d->setFocus();
        return false;
    }
    // The brand's CRM contact of a company buyer; the check tells its own refusal.
    if (!CheckMercedesCrmContact(customer_id, 0, current_prefix, dm->CurrentBrandName()))
        return false;
    // A sale invoiced now needs the buyer's tax data and his data-protection statement.
    if (btn_sales->isEnabled() && (!dm->CheckPartnerTaxDataForInvoice(customer_id, false) ||
                                   !CheckCusPdpBeforeVouchering(customer_id, current_prefix, dm->CurrentBrandName()))) {
        cb_customer->setFocus();
        return false;
    }
    const bool creditOff = creditCheckOff();
    const int kind = payKind();
    const bool withOrder = dm->GetSysParamFlag(QStringLiteral("stock_credit_with_order"));
    // With an invoice total of 50000 and an order total of 20000 the buyer's credit is checked for
    // 70000 where orders count, else for 50000.
    const Decimal credit = sums.invoiceGross() + (withOrder ? sums.orderGross() : Decimal());
    if (billed && !creditOff && kind == 2) {
        int paytype = cdb_paytype->currentData().toInt();
        if (!CheckCustomerCreditLimit(customer_id, 1, paytype, credit.ToDouble(), rate().ToDouble(), true, false)) {
            // The check names the payment type the buyer may have instead.
            const QScopedValueRollback guard(loading, true);
            // Selected under loading, so cdb_paytypeChange does not run for it. The sale stops
            // with the offered type on the screen, and the user decides whether to press Ok again.
            inv::SelectByKey(cdb_paytype, paytype);
            return false;
        }
    }
    if (billed && kind == 1) {
        const Decimal amount = sums.invoiceGross();
        if (!dm->CheckCashLimit(customer_id, amount > Decimal() ? QStringLiteral("J") : QStringLiteral("T"),
                                inv::OptionalDate(de_deadline_d), amount.ToDouble()))
            return false;
    }
    // A transfer to a bank account of another currency is asked about: Yes lets the bank be chosen.
    if (inv::ChooseOtherCurrencyBank(dbc_bank, cdb_currency->currentData().toInt()))
        return false;
    // The buyer order counts towards the parts credit where the installation says so.
    if (sums.orderGross() > Decimal() && withOrder) {
        // The check wants a payment type it can replace. An order is just accepted or refused
        // here, so what comes back in it is not used.
        int none = 0;
        if (!CheckCustomerCreditLimit(customer_id, 1, none, credit.ToDouble(), rate().ToDouble(), true, true))
            return false;
    }
    return true;
}

// Changes the sale between the invoice and the receipt prefix of the pair. It is pressed by the
// user or called by b_OkClick when a receipt goes over its limit. Without a partner prefix nothing
// happens.
void Tcounter_frm::btn_receipt_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString other = (is_receipt ? invoice_prefix : receipt_prefix).trimmed();
    if (!dm || other.isEmpty())
        return;
    // Where receipts offset no deposits, the deposits chosen on the invoice would be lost.
    if (!is_receipt && temp_head_id > 0 && dm->GetSysParamFlag(QStringLiteral("paragon_deposit_disabled")) &&
        itemno(20) > 0 &&
        AppMessageDlg(QStringLiteral("Blokkba előleget nem számíthat be!\nA kiválasztott előlegek törlódnek, Folytatja "
                                     "a blokk készítést? "),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // A voucher not numbered yet shows its prefix as its number: the other one now.
    if (e_inv_number->currentText().trimmed() == current_prefix)
        e_inv_number->setItemText(0, other);
    // This call turns is_receipt over: above it the flag tells the kind the voucher had, below it
    // the kind it now has.
    prefix_datas(other);
    // Without a head the new prefix lives in the window alone and is stored with the first line.
    if (temp_head_id <= 0)
        return;
    int id = temp_head_id;
    write_head(id);
    // A receipt takes no deposit, order or tender lines.
    if (is_receipt) {
        dm->DeleteMoveTempItemsByType(temp_head_id, {20, 3, 6});
        qmem_reread();
    }
}

bool Tcounter_frm::temp_prefix(int kind, QString &prefix)
{
    // A prefix chosen for an earlier try is used again. An empty one after the choice means that
    // the user gave up, and the sale stops there.
    if (!prefix.trimmed().isEmpty())
        return true;
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
    // A buyer order's prefix of any direction, a tender's of the outgoing ones.
    prefix = kind == 2 ? ChoosePrefix(2, 0, 0, 1, 0, QString(), QString(), prefixId, movementType, payType, invoiceType)
                       : ChoosePrefix(1, 2, 0, 0, 0, QString(), QString(), prefixId, movementType, payType, invoiceType);
    prefix = prefix.trimmed();
    return !prefix.isEmpty();
}

// Handles the companion windows first, then dragging of lines, the search for a typed buyer and
// the keys of the grid. True keeps the event from the watched control, so it is returned just
// where the event has been used up.
bool Tcounter_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (companionHidden(watched, event))
        return true;
    // A line dragged onto another takes its place, while lines may be changed and added.
    if (watched == DbGrid1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease)) {
        // Stays false unless the drag reports that it used the event, so ordinary clicks still
        // reach the grid and select lines.
        bool used = false;
        run([&] {
            used = m_drag.MouseEvent(
                event, DbGrid1, m_items.get(), [this] { return b_mod_rec->isEnabled() && B_new_rec->isEnabled(); },
                [this](int moved) {
                    // The moved line becomes the current one, and the reread then finds it at its
                    // new place.
                    current_temp_id = moved;
                    modified = true;
                    qmem_reread();
                });
        });
        if (used)
            return true;
    }
    // A buyer's name typed and left with Enter or Tab is looked up, as the partner choosers
    // of the other vouchers do; another window taking the focus (the chooser) is no leaving.
    if (watched == cb_customer && customerTyped()) {
        const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
        // Ctrl+Enter is left out, so it does not start the search in the buyer's box.
        const bool enter = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           !(key->modifiers() & Qt::ControlModifier);
        // Leaving the box for the Cancel button does not open the search either: someone who wants
        // to close is not asked for a buyer first.
        const bool left = event->type() == QEvent::FocusOut &&
                          static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
                          static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && !b_close->hasFocus();
        if (enter || left) {
            run([this] { cb_customerButtonClick(); });
            // Enter is used up by the search, but a focus change is passed on, because the box has
            // to learn that it lost the focus.
            if (enter)
                return true;
        }
    }
    // On the lines: Insert adds one, Ctrl+Enter changes the current one, Delete removes it.
    if (watched == DbGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                               (key->modifiers() & Qt::ControlModifier);
        QPushButton *button = key->key() == Qt::Key_Insert   ? B_new_rec
                              : ctrlEnter                    ? b_mod_rec
                              : key->key() == Qt::Key_Delete ? b_del_rec
                                                             : nullptr;
        // The key is used up even when its button is disabled; otherwise the grid would do
        // something of its own with it.
        if (button) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tcounter_frm::keyPressEvent(QKeyEvent *event)
{
    // The main window's part-information key asks about the current line's part.
    if (ShowPartInfoOnShortcut(event, [this] {
            return m_items->Active() ? itemValue("ART_NUMBER").toString().trimmed() : QString();
        }))
        return;
    // Insert, or the keypad's plus outside the buyer and memo boxes, adds a line.
    const bool keypadPlus = event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) &&
                            !cb_customer->hasFocus() && !e_memo->hasFocus();
    // Insert arrives here when the focus is outside the grid, whose own key presses are handled in
    // eventFilter. The event is accepted even when no line can be added.
    if (event->key() == Qt::Key_Insert || keypadPlus) {
        if (B_new_rec->isEnabled())
            B_new_rec->click();
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Opens the window modally for a new voucher (head id 0) or a kept one. Both rights are needed. It
// returns true when at least one voucher was completed while the window was open, also if a later
// one was given up.
bool OpenCounterVoucher(QWidget *owner, int tempHeadId, const QString &prefix, int itemType, bool resumed)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")) || !dm->CheckRight(QStringLiteral("W-INV_TYPE_Raktari")))
        return false;
    Tcounter_frm form(owner ? owner : QApplication::activeWindow());
    // Both values are set before the window starts: showEvent reads them, and resumed also decides
    // whether the first Ok asks for a login.
    form.resumed = resumed;
    form.preselect_item_type = itemType;
    QString openingPrefix = prefix;
    if (tempHeadId > 0 && openingPrefix.isEmpty())
        openingPrefix = RegisterQueryRow(QStringLiteral("select prefix from move_temp_head where temp_id = :h"),
                                         {{QStringLiteral("h"), tempHeadId}})
                            .value(QStringLiteral("PREFIX"))
                            .toString();
    // For a kept voucher this takes over the name of the prefix but not its settings, so they are
    // read right after it. temp_head_id is set by then, which makes prefix_datas leave the
    // voucher's number and payment type alone.
    if (!form.start_form(tempHeadId, openingPrefix))
        return false;
    // A new voucher has its prefix's settings from the opening already.
    if (tempHeadId > 0 && !form.prefix_datas(form.current_prefix))
        return false;
    // The line type can be chosen only now, because prefix_datas fills the list and sets it to its
    // first entry.
    if (itemType > 0)
        inv::SelectByKey(form.cdb_itemtype, itemType);
    form.exec();
    // Has no effect when the layout was already saved for a user who logged out on the way.
    form.saveSizeAndLayout();
    return form.result;
}

void Tcounter_frm::saveSizeAndLayout()
{
    // Saves once per window, so the layout is not stored a second time under the user who logged
    // in afterwards.
    if (m_layoutSaved)
        return;
    m_layoutSaved = true;
    SaveVoucherLayout(this, QStringLiteral("COUNTER_GRID"), DbGrid1);
}

// Starts a new voucher from the menu: the right to this kind of invoice first, then the brand,
// then the prefix. Giving up at any of them returns false before a window is built.
bool NewCounterVoucher(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), 1, false))
        return false;
    // A counter sells the parts of a make: without one the seller is told so and may choose
    // it at once, instead of finding the menu item greyed.
    if (!TMainForm::RequireBrand(owner))
        return false;
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(3, 2, 1, 0, 0, QStringLiteral("(4)"), QString(), prefixId, movementType,
                                        payType, invoiceType);
    // An empty prefix means that none was chosen.
    if (prefix.isEmpty())
        return false;
    return OpenCounterVoucher(owner, 0, prefix, 0, false);
}
