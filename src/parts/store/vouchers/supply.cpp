/*
 * Runs the window in which goods are received from a supplier ahead of the bill. Prepare opens a
 * written voucher, a temporary one or an empty receipt; lines are then edited, pasted, scanned or
 * taken from orders and billing data. Until OK they live on a temporary head on the server, made
 * by ensureHead when a line first needs it, and m_headId and m_voucherId tell the stages apart.
 * Line changes go to the server and reread brings grid, sums and buttons back in step. b_okClick
 * checks the rows, saves the head and has it posted; done releases the lock.
 */
#include "parts/store/vouchers/supply.h"
#include "base/numbertext.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "crm/customerevents.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/articleprices.h"
#include "parts/core/movevoucher.h"
#include "parts/core/supplyrules.h"
#include "parts/receipt/receitem.h"
#include "parts/store/print/storeprints.h"
#include "parts/store/vouchers/miscmoveimport.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <initializer_list>
#include <utility>

using qiro::parts::PartsText;
using qiro::parts::TextArray;
namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;

namespace {

// Temporary receipts are locked under this name, written ones under VOUCHER. Taking and releasing
// a lock have to name the same table and id, which is why done and closeproc look at the stage the
// receipt is in.
constexpr char kSupplyLockTable[] = "MOVE_TEMP_HEAD";

void spWarn(int id, const char *text)
{
    AppMessageDlg(PartsText(id, text), mtWarning, mbOK);
}

// The lines of a temporary receipt. The column aliases are the same as in spWrittenItemsSql, so
// the grid, the row colours and the checks read either result by one set of names; a column added
// here is needed there too. AKT_MARGIN is the gain over the purchase price: a selling price of 120
// against 100 gives 20, and a price of zero or null gives 0 instead of a division by zero.
QStringList spTempItemsSql()
{
    // The article is outer joined, so a line whose part is not known still appears and b_okClick
    // can stop at it. Lines marked deleted are left out, and a missing to_type counts as 1. SQ
    // sums the stock of the part in the line's destination, which later decides whether a locator
    // has to be given.
    return {QStringLiteral(
        "select i.item_no ITEM_NO, a.art_number ART_NUMBER, i.description DESCRIPTION, i.quantity QUANTITY, "
        "unitname(:langid, i.art_id) UNITNAME, i.curr_price CURR_PRICE, case when nvl(i.curr_price, 0) = 0 then 0 "
        "else round((sellprice_n(i.art_id, sysdate) - i.curr_price) / i.curr_price * 100, 2) end AKT_MARGIN, "
        "i.curr_netto CURR_NETTO, nvl(i.curr_vat, 0) CURR_VAT, placename(i.to_type, i.to_id, null, null, :langid) "
        "PLACENAME, i.complete_quantity COMPLETE_QUANTITY, unitname(:langid, i.art_id) STORE_UNITNAME, i.curr_netto "
        "NET_VALUE, i.temp_id TEMP_ID, i.to_id TO_ID, i.to_type TO_TYPE, i.sup_order SUP_ORDER, i.art_id ART_ID, "
        "i.locator LOCATOR_TO, case when i.unit_id is not null and a.art_unit_id is not null and i.unit_id <> "
        "a.art_unit_id then 1 else 0 end UNIT_DIFFERS, i.shipment_note_num SHIPMENT_NOTE_NUM, i.supplier_invoice_number "
        "SUPPLIER_INVOICE_NUMBER, '' FILING_PREFIX, 0 CERTIFIED_QUANTITY, 0 ST_STD_ID, i.billing_data_id "
        "BILLING_DATA_ID, a.groupped_barcode GROUPPED_BARCODE, i.unit_id UNIT_ID, i.tax_id TAX_ID, i.tax_rate TAX_RATE, i.memo MEMO, i.ksh_id KSH_ID, "
        "i.projectguid PROJECTGUID, i.item_date ITEM_DATE, i.original_id ORIGINAL_ID, i.serial_number SERIAL_NUMBER, "
        "i.order_reference_num ORDER_REFERENCE_NUM, i.change_part_item CHANGE_PART_ITEM, i.curr_price PRICE, "
        "i.curr_netto VALUE, placename(i.from_type, i.from_id, null, null, :langid) FROM_STOCK, (select "
        "prefix_str(h.order_prefix, h.order_year, h.order_serial) from supplier_order o join supplier_order_head h on "
        "h.supplier_order_head_id = o.supplier_order_head_id where o.supplier_order_id = i.sup_order) "
        "SUPPLIER_ORDER_NUMBER, g.changepart IS_CHANGEPART, g.need_inv_partnumber NEED_INV_PARTNUMBER, (select "
        "count(*) from art_inv_partnumbers p where p.art_id = i.art_id) INV_PARTNUMBERS, nvl((select "
        "sum(s.quantyty) from store s where s.art_id = i.art_id and s.stock_id = i.to_id), 0) SQ from move_temp_item "
        "i left join article a on a.art_id = i.art_id left join artgroup g on g.artgroup_id = a.artgroup_id where i.temp_head_id = :headid and i.temptype_id = 1 and "
        "i.deleted is null and nvl(i.to_type, 1) in (1, 4, 6) order by i.item_no")};
}

// The lines of a posted receipt, read from the stock movements. TEMP_ID carries the storemove id
// here, so m_currentTempId means a movement on a written receipt and a temporary line otherwise.
QStringList spWrittenItemsSql()
{
    // Columns that matter before posting get fixed values: LOCATOR_TO 'x' and SQ 1 make the row
    // count as having a locator, INV_PARTNUMBERS 1 as having an invoicing number. The net value is
    // worked out from the certified price, so 3 pieces at 2.335 give 7.01, and a missing price
    // gives 0.
    return {QStringLiteral(
        "select m.item_no ITEM_NO, a.art_number ART_NUMBER, a.art_name DESCRIPTION, m.quantity QUANTITY, "
        "unitname(:langid, m.art_id) UNITNAME, m.certified_purchprice CURR_PRICE, 0 AKT_MARGIN, "
        "round(m.quantity * nvl(m.certified_purchprice, 0), 2) CURR_NETTO, 0 CURR_VAT, "
        "placename(m.to_storetype_id, m.to_stock_id, m.to_cus_link_id, m.to_cus_id, :langid) PLACENAME, "
        "m.certified_quantity COMPLETE_QUANTITY, unitname(:langid, m.art_id) STORE_UNITNAME, "
        "round(m.quantity * nvl(m.certified_purchprice, 0), 2) NET_VALUE, "
        "m.storemove_id TEMP_ID, m.to_stock_id TO_ID, m.to_storetype_id TO_TYPE, m.supplier_order_id SUP_ORDER, "
        "m.art_id ART_ID, 'x' LOCATOR_TO, 0 UNIT_DIFFERS, m.shipment_note_num SHIPMENT_NOTE_NUM, "
        "m.supplier_invoice_number "
        "SUPPLIER_INVOICE_NUMBER, get_storemove_filing_prefix(m.storemove_id) FILING_PREFIX, nvl(m.certified_quantity, "
        "0) CERTIFIED_QUANTITY, nvl(m.original_id, 0) ST_STD_ID, m.billing_data_id BILLING_DATA_ID, a.groupped_barcode "
        "GROUPPED_BARCODE, m.art_unit_id "
        "UNIT_ID, null TAX_ID, m.tax_rate TAX_RATE, m.memo MEMO, null KSH_ID, m.projectguid PROJECTGUID, null "
        "ITEM_DATE, m.original_id ORIGINAL_ID, null SERIAL_NUMBER, m.order_reference_num ORDER_REFERENCE_NUM, null "
        "CHANGE_PART_ITEM, m.certified_purchprice PRICE, round(m.quantity * nvl(m.certified_purchprice, 0), 2) VALUE, "
        "placename(m.from_storetype_id, m.from_stock_id, m.from_cus_link_id, m.from_cus_id, :langid) FROM_STOCK, "
        "(select prefix_str(h.order_prefix, h.order_year, h.order_serial) from supplier_order o join "
        "supplier_order_head h on h.supplier_order_head_id = o.supplier_order_head_id where o.supplier_order_id = "
        "m.supplier_order_id) SUPPLIER_ORDER_NUMBER, "
        "g.changepart IS_CHANGEPART, null NEED_INV_PARTNUMBER, 1 INV_PARTNUMBERS, 1 SQ from storemove m join article "
        "a on a.art_id = m.art_id left join artgroup g on g.artgroup_id = a.artgroup_id where m.voucher_id = :headid order by m.item_no")};
}

} // namespace

// Builds the widgets for the three ways in which Prepare can open the window; what one of them
// does not need is hidden or disabled there. The combos are filled before the signals are
// connected, so filling them does not set off currencyChanged.
Tsupply_frm::Tsupply_frm(QWidget *owner) : TStoreMoveVoucherForm(owner)
{
    SetName(QStringLiteral("supply_frm"));
    setWindowTitle(PartsText(1003124, "Receipt without bill"));
    // m_source is handed over here and read as the grid's data source further down, so this has to
    // come before the grid view is made.
    m_items = NewPartsQuery(this, m_source);
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto check = [this](const char *name, int id, const char *text) {
        auto *c = new QCheckBox(PartsText(id, text), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ZSpb_cusevents = inv::NewButton(this, "ZSpb_cusevents", 0, "!");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    ce_own_data = edit("ce_own_data");
    ce_own_data->setReadOnly(true);
    memo_own_data = new QPlainTextEdit(this);
    memo_own_data->setObjectName(QStringLiteral("memo_own_data"));
    memo_own_data->setReadOnly(true);
    memo_own_data->setMaximumHeight(60);
    de_date = new QDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setCalendarPopup(true);
    e_voucher_number = edit("e_voucher_number");
    // The number is shown, not typed: a new receipt starts with the bare prefix, and readHead puts
    // the full number in once the head has a year and a serial. write_head splits this text again,
    // so it must stay in a form that SplitVoucherNumber understands.
    e_voucher_number->setEnabled(false);
    e_supply_number = edit("e_supply_number");
    e_invnumber = edit("e_invnumber");
    e_ord_num = edit("e_ord_num");
    cdb_currency = combo("cdb_currency");
    ne_rate = edit("ne_rate");
    e_memo = edit("e_memo");
    cdb_def_store = combo("cdb_def_store");
    ce_netto = edit("ce_netto");
    ce_vat = edit("ce_vat");
    ce_brutto = edit("ce_brutto");
    for (QLineEdit *e : {ce_netto, ce_vat, ce_brutto}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    chk_print_after_write = check("chk_print_after_write", 1003529, "Print after write");
    chk_warning_if_buyorder = check("chk_warning_if_buyorder", 1013097, "Vevői rendelésre tételenként figyelmeztet");
    chk_qrcode_input = check("chk_qrcode_input", 1013016, "QR kód rögzítés");
    // TakeSupplier shows the box for a supplier with a QR code type, as long as the receipt is not
    // written yet.
    chk_qrcode_input->hide();
    gr_verify = new QGroupBox(PartsText(1012360, "Vonalkódos ellenőrzés"), this);
    gr_verify->setObjectName(QStringLiteral("gr_verify"));
    {
        auto *h = new QHBoxLayout(gr_verify);
        h->addWidget(new QLabel(PartsText(1010980, "Article"), gr_verify));
        ce_part = new QLineEdit(gr_verify);
        ce_part->setObjectName(QStringLiteral("ce_part"));
        h->addWidget(ce_part, 1);
        b_ok_1 = inv::NewButton(gr_verify, "b_ok_1", 1000035, "Ok");
        h->addWidget(b_ok_1);
    }
    gr_verify->hide();

    DBGrid1 = new TZcxGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Hidden columns are not spare: the label button looks up ART_ID, TO_ID and GROUPPED_BARCODE
    // by field name and prints from what the grid holds. Removing one would make its index -1.
    tv = md::CreateRegisterView(
        DBGrid1,
        {{.field = QStringLiteral("ITEM_NO"), .textId = 1003102, .caption = QStringLiteral("Item no.")},
         {.field = QStringLiteral("ART_NUMBER"), .textId = 1003103, .caption = QStringLiteral("Finis code")},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 1003104, .caption = QStringLiteral("Part description")},
         {.field = QStringLiteral("QUANTITY"), .textId = 1003161, .caption = QStringLiteral("Quantity")},
         {.field = QStringLiteral("COMPLETE_QUANTITY"), .textId = 1011692, .caption = QStringLiteral("Ellenőrzött"),
          .visible = false},
         {.field = QStringLiteral("UNITNAME"), .textId = 1003107, .caption = QStringLiteral("Unit of meas.")},
         {.field = QStringLiteral("CURR_PRICE"), .textId = 1003108, .caption = QStringLiteral("Net price")},
         {.field = QStringLiteral("AKT_MARGIN"), .textId = 1005507, .caption = QStringLiteral("Akt nyereség")},
         {.field = QStringLiteral("NET_VALUE"), .textId = 1003155, .caption = QStringLiteral("Net value"),
          .visible = false},
         {.field = QStringLiteral("CURR_VAT"), .textId = 1003156, .caption = QStringLiteral("VAT value"),
          .visible = false},
         {.field = QStringLiteral("CURR_NETTO"), .textId = 1003072, .caption = QStringLiteral("Netto")},
         {.field = QStringLiteral("PLACENAME"), .textId = 1003158, .caption = QStringLiteral("Store")},
         {.field = QStringLiteral("FROM_STOCK"), .textId = 1003283, .caption = QStringLiteral("Honnan")},
         {.field = QStringLiteral("FILING_PREFIX"), .textId = 1004220, .caption = QStringLiteral("Inv. no")},
         {.field = QStringLiteral("CERTIFIED_QUANTITY"), .textId = 1003935, .caption = QStringLiteral("Igazolt meny")},
         {.field = QStringLiteral("SHIPMENT_NOTE_NUM"), .textId = 0, .caption = QStringLiteral("Szállev szám")},
         {.field = QStringLiteral("SUPPLIER_ORDER_NUMBER"), .textId = 1003010, .caption = QStringLiteral("Rendelés szám")},
         {.field = QStringLiteral("SUPPLIER_INVOICE_NUMBER"), .textId = 1003132, .caption = QStringLiteral("Számla szám")},
         {.field = QStringLiteral("STORE_UNITNAME"), .caption = QStringLiteral("Store unit"), .visible = false},
         {.field = QStringLiteral("ART_ID"), .caption = QStringLiteral("art_id"), .visible = false},
         {.field = QStringLiteral("TO_ID"), .caption = QStringLiteral("TO_ID"), .visible = false},
         {.field = QStringLiteral("GROUPPED_BARCODE"), .caption = QStringLiteral("groupped_barcode"), .visible = false}},
        m_source.get());
    // Pasted rows exist just in the local dataset until AfterPaste sends them to the server and
    // reads the lines back.
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { AfterPaste(); };

    B_new_rec = inv::NewButton(this, "B_new_rec", 1000032, "New itm");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000034, "Delete");
    b_orders = inv::NewButton(this, "b_orders", 1003138, "Open orders");
    b_certify = inv::NewButton(this, "b_certify", 1003903, "Igazol");
    b_billing = inv::NewButton(this, "b_billing", 1003617, "Billing data");
    b_billing_import = inv::NewButton(this, "b_billing_import", 0, "Számlázási adatok importálása");
    b_print = inv::NewButton(this, "b_print", 1000070, "Print");
    b_barcode = inv::NewButton(this, "b_barcode", 0, "Vonalkód ny.");
    b_help = inv::NewButton(this, "b_help", 0, "?");
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    // Comes into view when TakeSupplier meets a supplier whose QR code type is UNIQUE_IDENTIFIER.
    b_billing_import->hide();

    p_head = new QWidget(this);
    auto *head = new QGridLayout(p_head);
    head->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](int id, const char *text) { return new QLabel(PartsText(id, text), this); };
    auto *seller = new QGroupBox(PartsText(1003064, "Seller"), p_head);
    {
        auto *g = new QGridLayout(seller);
        g->addWidget(ce_customer, 0, 0);
        g->addWidget(ZSpb_cusevents, 0, 1);
        g->addWidget(Memo1, 1, 0, 1, 2);
    }
    auto *buyer = new QGroupBox(PartsText(1003065, "Buyer"), p_head);
    {
        auto *g = new QVBoxLayout(buyer);
        g->addWidget(ce_own_data);
        g->addWidget(memo_own_data);
    }
    head->addWidget(seller, 0, 0, 1, 2);
    head->addWidget(buyer, 0, 2, 1, 2);
    int row = 1;
    // Places a label and its field side by side in the current row: column 0 uses grid columns 0
    // and 1, column 1 uses 2 and 3. The lambda captures row by reference, so raising row moves the
    // following pairs down.
    const auto add = [&](QLabel *l, QWidget *w, int column) {
        head->addWidget(l, row, column * 2);
        head->addWidget(w, row, column * 2 + 1);
    };
    add(label(1003142, "Date"), de_date, 0);
    add(label(1003148, "Bizonylat szám"), e_voucher_number, 1);
    ++row;
    add(label(1003496, "Szállítói biz. szám"), e_supply_number, 0);
    add(label(1003615, "Számla szám"), e_invnumber, 1);
    ++row;
    add(label(1003397, "Darev (saját) rendelés szám"), e_ord_num, 0);
    add(label(1003068, "Memo"), e_memo, 1);
    ++row;
    // These labels are kept as members because Prepare shows or hides them together with their
    // fields.
    l_currency = label(1005017, "Devizanem");
    l_rate = label(1000286, "Árfolyam");
    l_def_store = label(1003133, "Def. warehouse");
    add(l_currency, cdb_currency, 0);
    add(l_rate, ne_rate, 1);
    ++row;
    add(l_def_store, cdb_def_store, 0);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    auto *sums = new QGroupBox(PartsText(1003069, "Item sum values"), this);
    // Kept as a member so that qrModeChanged can disable the sums while labels are being scanned.
    gb_sums = sums;
    {
        auto *h = new QHBoxLayout(sums);
        h->addWidget(new QLabel(PartsText(1003072, "Netto"), sums));
        h->addWidget(ce_netto);
        h->addWidget(new QLabel(PartsText(1003073, "Áfa"), sums));
        h->addWidget(ce_vat);
        h->addWidget(new QLabel(PartsText(1003074, "Brutto"), sums));
        h->addWidget(ce_brutto);
    }
    auto *checks = new QHBoxLayout;
    for (QCheckBox *c : {chk_print_after_write, chk_warning_if_buyorder, chk_qrcode_input})
        checks->addWidget(c);
    checks->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, b_orders, b_certify, b_billing, b_billing_import, b_print,
                           b_barcode, b_help})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_head);
    layout->addLayout(checks);
    layout->addWidget(gr_verify);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(sums);
    layout->addLayout(buttons);

    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        inv::FillComboFromQuery(cdb_currency,
                                QStringLiteral("select currency_id, iso_code from currency where deleted is null order "
                                               "by iso_code"),
                                "CURRENCY_ID", "ISO_CODE", true);
        // Just the undeleted stocks of the own site are offered. A default warehouse from
        // elsewhere is therefore not found by selectId, which then falls back to the first entry.
        inv::FillComboFromRows(cdb_def_store,
                               md::RegisterQueryRows(QStringLiteral("select stock_id, code || ' - ' || name n from stock "
                                                                    "where deleted is null and site_id = :psite order "
                                                                    "by code"),
                                                     {{QStringLiteral("psite"), dm->OwnSiteData().id}}),
                               "STOCK_ID", "N", true);
        ce_own_data->setText(dm->OwnSiteData().name);
        memo_own_data->setPlainText((dm->OwnSiteData().postcode + u' ' + dm->OwnSiteData().city).trimmed() + u'\n' +
                                    dm->OwnSiteData().address);
        // Labels are printed only where the label layout has columns.
        b_barcode->setVisible(dm->GetSysParamInt(QStringLiteral("barcodelist_colno")) > 0);
        // A scanner types its prefix, the code and its suffix.
        if (const int scanPrefix = dm->GetSysParamInt(QStringLiteral("barcode_prefix")); scanPrefix != 0) {
            // A barcode_prefix of 0 means that no scanner framing is set, and the suffix is then
            // not read either. Otherwise both parameters are character codes: 35, for example,
            // would make "#" the prefix.
            SetScanPrefix(QString(QChar(scanPrefix)));
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        }
    }

    // The filters feed eventFilter: the grid for its item keys, ce_part for the default button,
    // and the four head fields for what happens when the user leaves them.
    tv->installEventFilter(this);
    ce_part->installEventFilter(this);
    ce_customer->installEventFilter(this);
    ne_rate->installEventFilter(this);
    e_supply_number->installEventFilter(this);
    e_invnumber->installEventFilter(this);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_mod_recClick(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    // A click starts an empty item, so a part left over from an earlier scan is forgotten. Scanned
    // calls B_new_recClick directly instead, because there the scanned part has to reach the
    // dialog.
    connect(B_new_rec, &QPushButton::clicked, this, [this] {
        m_lastScannedPart.clear();
        B_new_recClick();
    });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_orders, &QPushButton::clicked, this, [this] { b_ordersClick(); });
    connect(b_certify, &QPushButton::clicked, this, [this] { b_certifyClick(); });
    connect(b_billing, &QPushButton::clicked, this, [this] { b_billingClick(); });
    connect(b_billing_import, &QPushButton::clicked, this,
            [this] { StartImportByFormatCode(QStringLiteral("UNIX_BILLINGDATA"), this); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_ok_1, &QPushButton::clicked, this, [this] { WriteQrLabel(); });
    connect(ce_part, &QLineEdit::returnPressed, this, [this] { WriteQrLabel(); });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseSupplier(); });
    connect(ce_customer, &QLineEdit::textEdited, this, [this] { supplierTyped(); });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_supplierId > 0)
            ShowCustomerEvents(m_supplierId);
    });
    // This also fires when code selects a currency. Such code sets m_busy where no rate should be
    // looked up, and currencyChanged then returns early.
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { currencyChanged(false); });
    // editingFinished also comes when the field is left without a change; currencyChanged sorts
    // that out by comparing with m_previousDate.
    connect(de_date, &QDateEdit::editingFinished, this, [this] { currencyChanged(false, true); });
    // In QR mode the scanner's edit keeps the focus.
    connect(cdb_def_store, &QComboBox::activated, this, [this] {
        if (chk_qrcode_input->isChecked())
            ce_part->setFocus();
    });
    connect(chk_qrcode_input, &QCheckBox::toggled, this, [this] { qrModeChanged(); });
    connect(b_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {43, 103, 64, 106, 148, 91, 160}, {});
    });
    // The labels of the chosen rows: their part, quantity, destination and grouping.
    connect(b_barcode, &QPushButton::clicked, this, [this] {
        // Gives the view's index for a field, or -1 when the view has no such column.
        const auto index = [this](const char *field) {
            const TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(field));
            return c ? c->Index() : -1;
        };
        if (m_currentTempId > 0)
            PrintArticleBarcodesFromGrid(this, tv, index("ART_ID"), index("QUANTITY"), index("GROUPPED_BARCODE"),
                                         index("TO_ID"));
    });
    // The lines' colours by what is wrong with them first ("?" lists them).
    tv->OnCustomDrawCell = [this](int row, int, bool selected, QColor &textColor, QColor &brush) {
        // The display row is mapped to its dataset position first, since sorting can make the two
        // differ. A repaint that arrives while reread has the dataset closed finds it inactive and
        // leaves the colours as they are.
        const int p = tv->RowPosition(row);
        if (!m_items->Active() || p < 0 || p >= m_items->RecordCount())
            return;
        const auto cell = [&](const char *name) {
            const TField *f = m_items->FindField(QLatin1String(name));
            return f ? m_items->ValueAt(p, f) : QVariant();
        };
        // Gathers what SupplyRowStyle needs to know about the line. The rules for which problem
        // wins are kept there, so this code only translates columns into flags.
        qiro::parts::TSupplyRowState state;
        state.tempId = cell("TEMP_ID").toInt();
        state.hasPart = cell("ART_ID").toInt() > 0;
        state.supplierOrder = cell("SUP_ORDER").toInt();
        state.moveType = m_moveType;
        state.qrMode = chk_qrcode_input->isChecked();
        state.fromBillingData = cell("BILLING_DATA_ID").toInt() > 0;
        state.hasDestination = cell("TO_ID").toInt() > 0;
        // Stock of the part already in the destination counts like a locator on the line, the same
        // condition by which b_okClick lets the row pass.
        state.hasLocator = !cell("LOCATOR_TO").toString().trimmed().isEmpty() || cell("SQ").toDouble() != 0;
        state.zeroPrice = cell("CURR_PRICE").toDouble() == 0;
        state.unitDiffers = cell("UNIT_DIFFERS").toInt() != 0;
        // A style of 0 or less means that nothing is to be marked, and the cell keeps its normal
        // colours.
        if (const int style = qiro::parts::SupplyRowStyle(state); style > 0)
            ApplyGridRowStyle(textColor, brush, style, selected, tv->hasFocus());
    };
    // A scanner typing into the window: a QR label in QR mode, else a part or quantity.
    OnScan = [this](QObject *, const QString &code) { Scanned(code); };
    resize(1100, 680);
    FinishCreate();
}

Tsupply_frm::~Tsupply_frm() = default;

int Tsupply_frm::comboId(const QComboBox *box) const
{
    return box->currentData().toInt();
}

// Selects the entry holding the id. An id that is not in the list, or a null one that turns into 0
// and is not found, selects index 0, so code that depends on the choice has to read comboId
// afterwards.
void Tsupply_frm::selectId(QComboBox *box, const QVariant &id)
{
    const int index = box->findData(id.toInt());
    box->setCurrentIndex(index < 0 ? 0 : index);
}

// Returns dataset positions, not display rows. Without a selection it falls back to the focused
// row, and that position can be negative when no row has the focus, so callers have to skip values
// below 0.
QList<int> Tsupply_frm::chosenPositions() const
{
    QList<int> rows;
    for (int displayRow : tv->SelectedRows())
        if (const int p = tv->RowPosition(displayRow); p >= 0)
            rows << p;
    if (rows.isEmpty())
        rows << tv->RowPosition(tv->FocusedRowIndex());
    return rows;
}

// Takes the movement type and the print settings from the voucher's prefix. An unknown or deleted
// prefix gives an empty row: the numbers become 0 and printing after writing is unticked.
// m_moveType must be known before Prepare decides which fields are shown.
void Tsupply_frm::readPrefix(const QString &prefix)
{
    m_prefix = prefix;
    const QVariantMap p =
        md::RegisterQueryRow(QStringLiteral("select movetype_id, def_store_book_id, autoprint, print_barcode_list, "
                                            "voucher_format_id from prefix where prefix_value = :p and deleted is null"),
                             {{QStringLiteral("p"), prefix}});
    m_moveType = p.value(QStringLiteral("MOVETYPE_ID")).toInt();
    m_printBarcodeList = p.value(QStringLiteral("PRINT_BARCODE_LIST")).toInt();
    m_voucherFormat = p.value(QStringLiteral("VOUCHER_FORMAT_ID")).toInt();
    chk_print_after_write->setChecked(!p.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
}

// Loads the receipt before the window is shown. A voucherId opens a written receipt, otherwise a
// tempHeadId reopens a temporary one, otherwise an empty receipt starts from the prefix. False
// means that the data module is absent or the record could not be locked, and the window must then
// not be run.
bool Tsupply_frm::Prepare(const TReceiptVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Editing needs voucher_edit together with at least one of the five movement rights. Without
    // it the window still opens, but updateButtons keeps the editing buttons disabled and closing
    // asks nothing.
    m_editable = HasRight(QStringLiteral("voucher_edit"), false) &&
                 (HasRight(QStringLiteral("MOVETYPE_besz"), false) || HasRight(QStringLiteral("MOVETYPE_bizvetel"), false) ||
                  HasRight(QStringLiteral("MOVETYPE_bizadas"), false) ||
                  HasRight(QStringLiteral("MOVETYPE_biz_besz"), false) ||
                  HasRight(QStringLiteral("MOVETYPE_Tarol_atv"), false));
    // While the head is being filled, changes of currency and date must not look up rates or
    // rewrite lines. The guard clears the flag on the early returns as well.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    if (request.voucherId > 0) {
        m_voucherId = request.voucherId;
        // The head is read before the lock is taken, because the lock is registered with the
        // voucher number shown in the window.
        readWrittenHead();
        if (!dm->LockRecord(QStringLiteral("VOUCHER"), m_voucherId, e_voucher_number->text(),
                            PartsText(1003455, "Számla rögzítése")))
            return false;
        m_locked = true;
        ce_own_data->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{cdb_def_store, l_def_store, B_new_rec, b_orders, b_del_rec,
                                                           b_billing})
            w->hide();
        for (const char *f : {"AKT_MARGIN", "FROM_STOCK"})
            if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(f)))
                c->SetVisible(false);
        cdb_currency->setEnabled(false);
        // Certifying is offered for movement types 1, 2 and 15; readWrittenHead has settled the
        // type by now.
        b_certify->setVisible(m_moveType == 1 || m_moveType == 2 || m_moveType == 15);
    } else if (request.tempHeadId > 0) {
        m_headId = request.tempHeadId;
        readHead();
        if (!dm->LockRecord(QString::fromLatin1(kSupplyLockTable), m_headId, e_voucher_number->text(),
                            PartsText(1003455, "Számla rögzítése")))
            return false;
        m_locked = true;
        // A reopened temporary receipt gets the server's current day, replacing the stored date
        // that readHead has just put in.
        de_date->setDate(dm->GetServerDateTime().date());
        b_certify->hide();
        for (const char *f : {"FILING_PREFIX", "CERTIFIED_QUANTITY"})
            if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(f)))
                c->SetVisible(false);
    } else {
        b_certify->hide();
        for (const char *f : {"FILING_PREFIX", "CERTIFIED_QUANTITY"})
            if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(f)))
                c->SetVisible(false);
        de_date->setDate(dm->GetServerDateTime().date());
        // No head is written here. A new receipt reaches the server when ensureHead is first
        // called, so opening the window and leaving it at once creates nothing there.
        e_voucher_number->setText(request.prefix);
        readPrefix(request.prefix);
        if (request.supplierId > 0)
            TakeSupplier(request.supplierId);
    }
    // Currency and rate belong to purchases, so does the default warehouse.
    const bool purchase = m_moveType == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{cdb_currency, ne_rate, l_currency, l_rate})
        w->setVisible(purchase);
    if (m_voucherId <= 0)
        for (QWidget *w : std::initializer_list<QWidget *>{cdb_def_store, l_def_store})
            w->setVisible(purchase);
    // The currency falls back in two steps: a purchase without one takes def_supplier_currency,
    // and if none is selected after that, the own currency is taken with a rate of 1.
    if (purchase && comboId(cdb_currency) <= 0)
        selectId(cdb_currency, dm->GetSysParamInt(QStringLiteral("def_supplier_currency")));
    if (comboId(cdb_currency) <= 0) {
        selectId(cdb_currency, dm->DefaultCurrencyData().currency_id);
        ne_rate->setText(QStringLiteral("1"));
    }
    if (ne_rate->text().trimmed().isEmpty())
        ne_rate->setText(QStringLiteral("1"));
    // These are the values currencyChanged goes back to when no rate is found, so they have to be
    // stored once the starting currency and date are final.
    m_previousCurrency = comboId(cdb_currency);
    m_previousDate = de_date->date();
    selectId(cdb_def_store, dm->GetSysParamInt(QStringLiteral("def_store")));
    // Cleared before the rows are read, so that the window answers changes normally from here on;
    // the guard above then has nothing left to do.
    m_busy = false;
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadGridLayout(QStringLiteral("SUPPLY_GRID"), tv);
        crm->LoadFormDimensions(this);
    }
    reread();
    return true;
}

// Fills the head fields from the temporary head. It runs on opening and again after server calls
// that may have changed the head, such as taking over order items, so it overwrites what the
// window shows.
void Tsupply_frm::readHead()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral("select t.prefix, t.prefix_year, t.prefix_serial, t.customer, t.cre_date, t.memo, "
                       "t.supply_voucher, t.currency_id, t.rate from move_temp_head t where t.temp_head_id = :h"),
        {{QStringLiteral("h"), m_headId}});
    readPrefix(h.value(QStringLiteral("PREFIX")).toString());
    QString number;
    // A head without a year has no number assigned yet. The field then shows the bare prefix,
    // which write_head can split again.
    if (h.value(QStringLiteral("PREFIX_YEAR")).toInt() > 0)
        dm->GetPrefixStr(m_prefix, h.value(QStringLiteral("PREFIX_YEAR")).toInt(),
                         h.value(QStringLiteral("PREFIX_SERIAL")).toInt(), number);
    e_voucher_number->setText(number.isEmpty() ? m_prefix : number);
    const QDate day = h.value(QStringLiteral("CRE_DATE")).toDate();
    if (day.isValid())
        de_date->setDate(day);
    m_entryDate = de_date->date();
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    // The entry values record what was loaded. eventFilter compares the supplier voucher number
    // with its entry value and does not check an unchanged one for duplicates.
    m_entryMemo = e_memo->text();
    e_supply_number->setText(h.value(QStringLiteral("SUPPLY_VOUCHER")).toString());
    m_entrySupplyNumber = e_supply_number->text();
    // The currency goes in before the rate. A currency change outside Prepare can make
    // currencyChanged write a rate of its own, and the stored rate set afterwards is the one that
    // must remain.
    if (h.value(QStringLiteral("CURRENCY_ID")).toInt() > 0)
        selectId(cdb_currency, h.value(QStringLiteral("CURRENCY_ID")));
    if (h.value(QStringLiteral("RATE")).toDouble() > 0)
        ne_rate->setText(QString::number(h.value(QStringLiteral("RATE")).toDouble()));
    // The flag tells TakeSupplier that this supplier comes from storage. Otherwise the supplier's
    // default currency would replace the one stored with the head.
    m_readingHead = true;
    TakeSupplier(h.value(QStringLiteral("CUSTOMER")).toInt());
    m_readingHead = false;
}

// Fills the head of a posted receipt and remembers date, supplier, supplier number and memo as
// they were. modifyWrittenVoucher compares with these four to decide whether the server has to be
// called at all.
void Tsupply_frm::readWrittenHead()
{
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral("select v.voucher_prefix, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) n, "
                       "v.voucher_date, v.cus_id, v.memo, v.supply_voucher_number, v.movetype from voucher v where "
                       "v.voucher_id = :v"),
        {{QStringLiteral("v"), m_voucherId}});
    readPrefix(h.value(QStringLiteral("VOUCHER_PREFIX")).toString());
    // The movement type stored with the voucher takes precedence over the one its prefix has now,
    // so this has to follow readPrefix.
    if (h.value(QStringLiteral("MOVETYPE")).toInt() > 0)
        m_moveType = h.value(QStringLiteral("MOVETYPE")).toInt();
    e_voucher_number->setText(h.value(QStringLiteral("N")).toString());
    de_date->setDate(h.value(QStringLiteral("VOUCHER_DATE")).toDate());
    m_entryDate = de_date->date();
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    m_entryMemo = e_memo->text();
    e_supply_number->setText(h.value(QStringLiteral("SUPPLY_VOUCHER_NUMBER")).toString());
    m_entrySupplyNumber = e_supply_number->text();
    TakeSupplier(h.value(QStringLiteral("CUS_ID")).toInt());
    m_entrySupplier = m_supplierId;
}

// Makes a partner the receipt's supplier and derives what depends on it: address, QR type, part
// supplier, EU status, currency and buttons. An id of 0 or less just clears the address and
// returns; the typed name is left alone.
void Tsupply_frm::TakeSupplier(int supplierId)
{
    // Compared before m_supplierId is overwritten, so the notice about open orders appears for a
    // changed supplier and not when the same one is loaded again.
    const bool newSupplier = supplierId != m_supplierId;
    m_supplierId = supplierId;
    if (supplierId <= 0) {
        Memo1->clear();
        return;
    }
    // The previous state is kept instead of plainly clearing the flag, because Prepare calls this
    // with m_busy already set and needs it to stay set.
    const bool wasBusy = std::exchange(m_busy, true);
    const auto restore = qScopeGuard([this, wasBusy] { m_busy = wasBusy; });
    Tdata_mod *dm = Tdata_mod::Instance();
    // One query brings the partner data together with the count of order lines still open, meaning
    // lines ordered in a larger quantity than delivered. With 10 ordered and 4 complete a line
    // counts; with 10 and 10 it does not.
    const QVariantMap c = md::RegisterQueryRow(
        QStringLiteral("select c.cus_name, c.cus_code, c.cus_postcode, c.cus_city, c.cus_address, c.def_currency, "
                       "c.cus_eu_cessnum, c.vip, c.cus_tel, c.main_email, c.country_code_id, (select k.eu from country_code k "
                       "where k.country_code_id = c.country_code_id) eu, (select ps.qr_code_type_id from part_suppliers ps where ps.supplier_id "
                       "= c.cus_id and ps.deleted is null and ps.qr_code_type_id is not null) qr_code_type_id, (select "
                       "min(ps.sup_id) from part_suppliers ps where ps.supplier_id = c.cus_id and ps.deleted is null) "
                       "part_supplier, (select "
                       "count(*) from supplier_order o, supplier_order_head h where h.supplier_order_head_id = "
                       "o.supplier_order_head_id and h.cus_id = c.cus_id and h.order_state_id in (30, 40, 70) and h.site_id = "
                       "nvl((select m.site_id from site m, site s where :pmain = 'y' and s.site_id = :psite and m.code "
                       "= s.sprint_main_site_code and m.deleted is null), :psite) and "
                       "nvl(o.ordered_quantity, 0) > nvl(o.complete_quantity, 0)) open_orders from customer c where "
                       "c.cus_id = :cusid"),
        {{QStringLiteral("cusid"), supplierId},
         {QStringLiteral("psite"), dm ? dm->OwnSiteData().id : 0},
         // A sub-site's orders are placed by its main site where the billing data are shared.
         {QStringLiteral("pmain"), dm && dm->GetSysParamFlag(QStringLiteral("sprint_subsite_site_billing_data"))
                                       ? QStringLiteral("y")
                                       : QStringLiteral("n")}});
    const QString code = c.value(QStringLiteral("CUS_CODE")).toString().trimmed();
    ce_customer->setText(JoinCusCodeName(c.value(QStringLiteral("CUS_NAME")).toString(), code).trimmed());
    ce_customer->SetCustomValue(supplierId);
    // The address with phone and e-mail as every partner box shows it; the events button
    // takes the VIP colour.
    const auto cv = [&c](const char *name) { return c.value(QLatin1String(name)).toString(); };
    ShowCusAddressText(Memo1, ZSpb_cusevents, cv("CUS_POSTCODE"), cv("CUS_ADDRESS"), cv("CUS_CITY"), cv("CUS_TEL"),
                       QString(), QString(), cv("MAIN_EMAIL"), cv("VIP"), QString(), QString());
    m_qrCodeType = c.value(QStringLiteral("QR_CODE_TYPE_ID")).toString();
    m_partSupplierId = c.value(QStringLiteral("PART_SUPPLIER")).toInt();
    // Intra-EU: a supplier of another member country with an EU VAT number.
    const int country = c.value(QStringLiteral("COUNTRY_CODE_ID")).toInt();
    m_euSupplier = country > 0 && dm && country != dm->DefaultCountryData().country_code_id &&
                   PartsFlagSet(c.value(QStringLiteral("EU"))) &&
                   !c.value(QStringLiteral("CUS_EU_CESSNUM")).toString().trimmed().isEmpty();
    // Remembered to find out at the end whether the supplier brought another currency.
    const int currencyBefore = comboId(cdb_currency);
    // The supplier's currency and open orders come with a supplier chosen, not with the
    // head read again.
    if (!m_readingHead && !B_new_rec->isHidden() && m_voucherId <= 0) {
        // A hit at index 0 does not count, so a supplier without a usable currency goes on to the
        // system-wide default. There index 0 is accepted, because the id has already been checked
        // to be above 0.
        if (cdb_currency->findData(c.value(QStringLiteral("DEF_CURRENCY")).toInt()) > 0) {
            selectId(cdb_currency, c.value(QStringLiteral("DEF_CURRENCY")));
        } else if (const int fallback = dm ? dm->GetSysParamInt(QStringLiteral("def_supplier_currency")) : 0;
                   fallback > 0 && cdb_currency->findData(fallback) >= 0) {
            selectId(cdb_currency, fallback);
            ne_rate->setText(QStringLiteral("1"));
        }
        // Prepare calls this before the window is visible, so a supplier given in the request
        // raises no message over a window that is not there yet.
        if (newSupplier && c.value(QStringLiteral("OPEN_ORDERS")).toInt() > 0 && isVisible())
            AppMessageDlg(PartsText(1003539, "A szállítónak nyitott rendelései vannak."), mtInformation,
                          mbOK);
    }
    chk_qrcode_input->setVisible(!m_qrCodeType.isEmpty() && m_voucherId <= 0);
    if (m_qrCodeType == QLatin1String("UNIQUE_IDENTIFIER")) {
        chk_qrcode_input->setText(QStringLiteral("Unix vonalkód rögzítés"));
        b_billing_import->show();
    }
    updateButtons();
    // A currency the supplier brought takes its rate, as a chosen one does.
    if (!wasBusy && comboId(cdb_currency) != currencyBefore) {
        // m_busy has to be off, or currencyChanged would return without fetching a rate. This is
        // reached just when the flag was off on entry, so the guard restores the same value.
        m_busy = false;
        currencyChanged(false);
    }
}

// Lets the user pick the supplier, either from the part suppliers of the current brand or from the
// customers, depending on the system parameter. Cancelling, or choosing the supplier already set,
// changes nothing.
void Tsupply_frm::chooseSupplier()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int chosen = 0;
    // Where part numbers are unique per supplier, the supplier is one of the brand's part
    // suppliers; the receipt takes the partner behind it.
    if (dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"))) {
        TPartSupplierChoice choice;
        choice.owner = this;
        choice.brandId = dm->CurrentBrandId();
        choice.currentSupplierId = m_partSupplierId;
        // With a supplier already set the chooser starts from its id; the typed text serves as a
        // search text while there is none.
        choice.searchText = m_supplierId > 0 ? QString() : ce_customer->text().trimmed();
        const int partSupplier = TPartsServices::ChoosePartSupplier(choice);
        if (partSupplier > 0)
            chosen = md::RegisterQueryRow(QStringLiteral("select supplier_id from part_suppliers where sup_id = :s"),
                                          {{QStringLiteral("s"), partSupplier}})
                         .value(QStringLiteral("SUPPLIER_ID"))
                         .toInt();
    } else {
        QString text = ce_customer->text();
        chosen = TNeighbourServices::ChooseCustomer(this, m_supplierId, text, 0);
    }
    if (chosen > 0 && chosen != m_supplierId)
        TakeSupplier(chosen);
}

// Typing a name breaks the link to the chosen partner at once, so that the text and the id can
// never disagree. The new supplier is set when the user chooses one, which eventFilter asks for
// when the field is left.
void Tsupply_frm::supplierTyped()
{
    if (m_busy)
        return;
    m_supplierId = 0;
    ce_customer->SetCustomValue(QVariant());
    b_orders->setEnabled(false);
    b_billing->setEnabled(false);
    chk_qrcode_input->hide();
    // The items taken from the former supplier's orders go with the supplier.
    if (m_headId > 0 && m_items->Active()) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The ids are collected before the first removal, since removing rows from the dataset
        // shifts the positions the loop is walking over.
        QList<int> fromOrders;
        const TField *order = m_items->FindField(QStringLiteral("SUP_ORDER"));
        const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
        for (int r = 0; order && id && r < m_items->RecordCount(); ++r)
            if (m_items->ValueAt(r, order).toInt() > 0)
                fromOrders << m_items->ValueAt(r, id).toInt();
        // The first line that cannot be removed ends the loop; the reread below then shows which
        // lines are left.
        for (int item : fromOrders)
            if (!dm->RemoveMoveTempItemRow(m_items.get(), item, false))
                break;
        if (!fromOrders.isEmpty())
            reread();
    }
}

// Fits the rate to the current currency and date and converts the lines on the server. rateLeft
// means that the user typed the rate and it is to be kept; dateChanged means that the date caused
// the call, which decides what is put back when there is no rate.
void Tsupply_frm::currencyChanged(bool rateLeft, bool dateChanged)
{
    if (dateChanged && de_date->date() == m_previousDate)
        return;
    // During loading, or without a currency, no rate is fetched, but the date is still noted so
    // that a later return does not go back to an outdated day.
    if (m_busy || comboId(cdb_currency) == 0) {
        m_previousDate = de_date->date();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = comboId(cdb_currency);
    // A decimal comma is accepted: "1,5" is read as 1.5. Text that is no number gives 0 and is
    // treated as a missing rate.
    double rate = ne_rate->text().replace(u',', u'.').toDouble();
    // The own currency has a rate of 1 whatever was typed, and this test comes first so that it
    // also wins over rateLeft.
    if (currency == dm->DefaultCurrencyData().currency_id)
        rate = 1;
    else if (!rateLeft)
        rate = dm->GetCurrencyRate(currency, QString(), false, de_date->date(), cdb_currency->currentText());
    // Without a rate the change is taken back: the date, or the currency.
    if (rate <= 0) {
        // Putting the old value back fires the change signals again; m_busy keeps them from
        // starting another rate lookup.
        const bool wasBusy = std::exchange(m_busy, true);
        if (dateChanged) {
            de_date->setDate(m_previousDate);
            m_busy = wasBusy;
            de_date->setFocus();
            return;
        }
        selectId(cdb_currency, m_previousCurrency);
        m_busy = wasBusy;
        cdb_currency->setFocus();
        return;
    }
    ne_rate->setText(QString::number(rate));
    // Without lines there is nothing to convert. A head that exists without lines gets its new
    // currency and rate from the next write_head.
    if (m_headId > 0 && m_items->Active() && m_items->RecordCount() > 0) {
        md::RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"),
                            {{QStringLiteral("pid"), m_headId},
                             {QStringLiteral("pcurrency_id"), currency},
                             {QStringLiteral("prate"), rate},
                             {QStringLiteral("pcdec"), 2},
                             {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
        reread();
    }
    // Stored after the server call has succeeded, so that a later failure goes back to a currency
    // and date the lines really have.
    m_previousCurrency = currency;
    m_previousDate = de_date->date();
}

// Warns when the supplier's voucher number is already used on another voucher of the same supplier
// in the same year, and puts the focus on the field. An empty number or a missing supplier passes
// here; b_okClick refuses those itself.
bool Tsupply_frm::CheckSupplyNumber()
{
    const QString number = e_supply_number->text().trimmed();
    if (number.isEmpty() || m_supplierId <= 0)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = de_date->date();
    // The year is that of the receipt's date, as a half-open range from its 1 January up to, but
    // not including, the next one. The receipt's own id is left out, so a written receipt does not
    // collide with itself; on an unwritten one that id is not yet set.
    const QVariantMap same = md::RegisterQueryRow(
        QStringLiteral("select voucher_id from voucher where supply_voucher_number = :vnumber and cus_id = :akt_cus "
                       "and voucher_date >= :pfrom and voucher_date < :pto and voucher_id <> :pself and (:psite_id is null "
                       "or site_id = :psite_id)"),
        {{QStringLiteral("vnumber"), number},
         {QStringLiteral("akt_cus"), m_supplierId},
         {QStringLiteral("pfrom"), QDateTime(QDate(day.year(), 1, 1), QTime())},
         {QStringLiteral("pto"), QDateTime(QDate(day.year() + 1, 1, 1), QTime())},
         {QStringLiteral("pself"), m_voucherId},
         // Sites keep their own numbers only where there are several.
         {QStringLiteral("psite_id"), dm && dm->IsMultiSite() ? QVariant(dm->OwnSiteData().id) : QVariant()}});
    if (same.isEmpty())
        return true;
    spWarn(1011828, "Ez a szállítói bizonylatszám már szerepel a szállító egy idei bizonylatán!");
    e_supply_number->setFocus();
    return false;
}

// Saves the head fields to the temporary head, creating it when m_headId is still 0. It is called
// again before printing, before posting and when a receipt is kept on closing, because changes to
// fields such as memo and date reach the server just through this call.
bool Tsupply_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(e_voucher_number->text().trimmed(), prefix, year, serial, true))
        return false;
    // A bare prefix carries no year, so the current year of the server is used, not the year of
    // the receipt's date.
    if (year == 0)
        year = dm->GetServerDateTime().date().year();
    m_prefix = prefix;
    TMoveTempHead h;
    h.memo = e_memo->text();
    h.prefix = prefix;
    h.prefixYear = year;
    h.prefixSerial = serial;
    h.customer = m_supplierId;
    h.siteId = dm->OwnSiteData().id;
    h.creDate = QDateTime(de_date->date(), QTime());
    h.supplyVoucher = e_supply_number->text().trimmed();
    h.currencyId = comboId(cdb_currency);
    h.rate = ne_rate->text().replace(u',', u'.').toDouble();
    const bool isNew = m_headId <= 0;
    int id = m_headId;
    // The id goes in as a local variable and m_headId is set after success, so a failed write
    // leaves the window as it was, with no head or the old one.
    if (!dm->WriteMoveTempHeadStd(id, dm->LoggedUserData().id, h) || id <= 0)
        return false;
    m_headId = id;
    // A new head can be locked only now that it has an id. If the lock is not obtained, the head
    // is kept and m_locked stays false, so done does not try to release it.
    if (isNew && !m_locked)
        m_locked = dm->LockRecord(QString::fromLatin1(kSupplyLockTable), m_headId, e_voucher_number->text(),
                                  PartsText(1003455, "Számla rögzítése"));
    return true;
}

// Called by each action that puts lines on the receipt. The head is written the first time, and
// later calls return at once without saving changed head fields.
bool Tsupply_frm::ensureHead()
{
    return m_headId > 0 || write_head();
}

// Reads the lines again from the table that fits the stage and brings focus, sums and buttons in
// line with them. Changes to lines end here, since the grid shows the server's state and not the
// window's own edits. A caller that wants a certain line focused sets m_currentTempId first.
void Tsupply_frm::reread()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Taken before closing, because focus changes during the reload can run updateButtons, which
    // overwrites m_currentTempId.
    const int keep = m_currentTempId;
    m_items->Close();
    m_items->SetSql(m_voucherId > 0 ? spWrittenItemsSql() : spTempItemsSql());
    md::SetRegisterParam(*m_items, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    md::SetRegisterParam(*m_items, QStringLiteral("headid"), m_voucherId > 0 ? m_voucherId : m_headId);
    try {
        m_items->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // Pasting adds rows as long as new items may be added.
    tv->OptionsData.Pasting = m_editable && m_voucherId <= 0 && !B_new_rec->isHidden();
    // The first row gets the focus unless the remembered id is found again, and -1 stands for an
    // empty grid. After a deletion the callers set the id to 0, which lands on the first row.
    int focus = tv->RowCount() > 0 ? 0 : -1;
    const TField *id = m_items->Active() ? m_items->FindField(QStringLiteral("TEMP_ID")) : nullptr;
    for (int row = 0; id && keep > 0 && row < tv->RowCount(); ++row)
        if (const int p = tv->RowPosition(row); p >= 0 && m_items->ValueAt(p, id).toInt() == keep)
            focus = row;
    if (focus >= 0)
        tv->SetFocusedRowIndex(focus);
    // The sums and buttons read the dataset and the focused row, so both have to follow the reload
    // and the focus.
    refreshTotals();
    updateButtons();
}

// Adds up the rows of the dataset, not those displayed. If the dataset is closed, because opening
// it failed, the fields are null, the loop does not run and the sums show zero.
void Tsupply_frm::refreshTotals()
{
    double net = 0, vat = 0;
    const TField *n = m_items->Active() ? m_items->FindField(QStringLiteral("CURR_NETTO")) : nullptr;
    const TField *v = m_items->Active() ? m_items->FindField(QStringLiteral("CURR_VAT")) : nullptr;
    for (int r = 0; n && v && r < m_items->RecordCount(); ++r) {
        net += m_items->ValueAt(r, n).toDouble();
        vat += m_items->ValueAt(r, v).toDouble();
    }
    // An intra-EU supplier's goods carry no VAT on the receipt; the gross adds the rows'.
    ce_netto->setText(qiro::AmountText(net, 2));
    ce_vat->setText(qiro::AmountText(m_euSupplier ? 0.0 : vat, 2));
    ce_brutto->setText(qiro::AmountText(net + vat, 2));
}

// Decides whether billing data can be taken over, by brand and in some cases by country setting,
// currency or rate. If none of the brand rules fits, a supplier that is registered as a part
// supplier is enough.
bool Tsupply_frm::billingDataAllowed() const
{
    if (!m_editable || chk_qrcode_input->isChecked())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString brand = dm ? dm->CurrentBrandName().toUpper() : QString();
    const QString currency = cdb_currency->currentText().toUpper();
    // A typed or computed rate is a floating point value, so it is compared with 1 within a tiny
    // tolerance.
    const bool rateOne = std::abs(ne_rate->text().replace(u',', u'.').toDouble() - 1) < 1e-9;
    if (brand == QLatin1String("FORD"))
        return true;
    // dm can be used without a test here: without the data module the brand is empty, and the
    // comparison before it already fails.
    if (brand == QLatin1String("HYUNDAI") && dm->GetSysParamStr(QStringLiteral("locality_version")) == QLatin1String("SK"))
        return true;
    if (brand == QLatin1String("VOLVO") && currency.contains(QLatin1String("EUR")))
        return true;
    if ((brand == QLatin1String("PEUGEOT") || brand == QLatin1String("CITROEN") || brand == QLatin1String("SUZUKI") ||
         brand.contains(QLatin1String("MERCEDES"))) &&
        rateOne)
        return true;
    return m_partSupplierId > 0;
}

double Tsupply_frm::rate() const
{
    return ne_rate->text().replace(u',', u'.').toDouble();
}

// Sets m_currentTempId from the focused row and derives from it what can be done. It runs on focus
// changes, after rereads and on mode changes; code that moves the focus itself and then uses
// m_currentTempId calls it first.
void Tsupply_frm::updateButtons()
{
    m_currentTempId = current("TEMP_ID").toInt();
    const bool written = m_voucherId > 0;
    const bool row = m_currentTempId > 0 && !current("ART_NUMBER").toString().trimmed().isEmpty();
    const bool qr = chk_qrcode_input->isChecked();
    // A written line counts as settled once some of it is certified or it came from billing data;
    // its price can then no longer be changed here.
    const bool certified =
        written && (current("CERTIFIED_QUANTITY").toDouble() != 0 || current("BILLING_DATA_ID").toInt() > 0);
    Tdata_mod *dm = Tdata_mod::Instance();
    // A change part received from the brand's own supplier keeps its pairing: not changed here.
    const bool changePart = dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) && m_supplierId > 0 &&
                            m_supplierId == dm->GetSysParamInt(QStringLiteral("def_sup")) &&
                            PartsFlagSet(current("IS_CHANGEPART"));
    b_mod_rec->setEnabled(m_editable && row && !certified && !qr && !changePart);
    b_del_rec->setEnabled(m_editable && row && !written && !qr && !changePart);
    // Part numbers unique per supplier belong to the supplier the items came with.
    ce_customer->setReadOnly(dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier")) &&
                             m_voucherId <= 0 && m_items->Active() && m_items->RecordCount() > 0);
    // On a written receipt OK saves head changes, so no line is needed. An unwritten one needs a
    // line that is saved on the server.
    b_ok->setEnabled(m_editable && (written || m_currentTempId > 0));
    // Certifying is blocked for a line that already has an invoice number in FILING_PREFIX or that
    // refers to an original movement.
    b_certify->setEnabled(m_editable && written && !qr && row && current("FILING_PREFIX").toString().isEmpty() &&
                          current("ST_STD_ID").toInt() == 0);
    B_new_rec->setEnabled(m_editable && !written);
    b_orders->setEnabled(m_editable && m_supplierId > 0 && !written);
    b_billing->setEnabled(billingDataAllowed() && !written);
    b_barcode->setEnabled(m_currentTempId > 0);
    b_print->setEnabled(m_items->Active() && m_items->RecordCount() > 0);
}

// While QR labels are read, the head, the grid and the sums are disabled, so that a scan cannot
// land in another field. updateButtons has to run too, since it blocks changing, deleting and
// certifying in this mode.
void Tsupply_frm::qrModeChanged()
{
    const bool on = chk_qrcode_input->isChecked();
    gr_verify->setVisible(on);
    p_head->setEnabled(!on);
    DBGrid1->setEnabled(!on);
    gb_sums->setEnabled(!on);
    updateButtons();
    if (on)
        ce_part->setFocus();
}

// Opens the item dialog for a saved line, or for a new one when tempId is 0. An existing line is
// read from the focused row, so tempId has to be that row's id. With next set, new items follow
// one another until the dialog is cancelled or returns without asking for another.
void Tsupply_frm::openItem(int tempId, bool next)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    for (;;) {
        TReceiptItemEdit item;
        item.owner = this;
        item.headId = m_headId;
        item.tempId = tempId;
        // A receipt without a movement type is treated like type 2.
        item.destinationKind = m_moveType > 0 ? m_moveType : 2;
        item.supplierId = m_supplierId;
        item.partnerName = ce_customer->text();
        item.storeId = comboId(cdb_def_store);
        item.currencyId = comboId(cdb_currency);
        item.currencyName = cdb_currency->currentText();
        item.rate = rate();
        item.vatDate = item.itemDate = de_date->date();
        item.voucherNumber = e_voucher_number->text();
        // The field can hold several numbers separated by commas; the last one belongs to the
        // delivery being entered. "A1,B2" gives B2, and a single number gives itself.
        item.shipmentNoteNumber = e_supply_number->text().section(u',', -1).trimmed();
        item.supplierInvoiceNumber = e_invnumber->text().trimmed();
        item.rapidOrderNumber = e_ord_num->text().trimmed();
        item.siteId = dm ? dm->OwnSiteData().id : 0;
        // Goods of an intra-EU supplier carry no VAT.
        item.import = m_euSupplier;
        item.invoiceMode = false;
        item.editable = m_editable;
        item.buyerOrderCheck = chk_warning_if_buyorder->isChecked();
        item.writeChangePart = dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
        item.next = next;
        if (tempId > 0) {
            TakeReceiptItemLine(item, [this](const char *f) { return current(f); });
            // A quantity label read for the item is the dialog's automatic quantity: it
            // replaces the line's quantity and confirms the line at once.
            item.autoQuantity = m_scannedQuantity;
            if (!item.itemDate.isValid())
                item.itemDate = de_date->date();
            item.changePart = current("CHANGE_PART_ITEM").toInt() > 0;
            // A written receipt's line changes only its price.
            if (m_voucherId > 0) {
                // On a written receipt the row's id is a stock movement, so it is passed on as
                // such as well.
                item.storeMoveId = tempId;
                item.priceChangeMode = true;
            }
        } else {
            item.itemNo = m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1;
            // A part just scanned is prefilled. B_new_rec's click handler has cleared it when the
            // item was started by hand.
            item.partText = m_lastScannedPart;
            item.quantity = m_scannedQuantity;
        }
        // A cancelled dialog ends the loop without a reread, since the lines stored before it have
        // already been read back.
        if (!TPartsServices::EditReceiptItem(item))
            break;
        // Set before the reread so that the line just stored gets the focus.
        m_currentTempId = item.tempId;
        m_modified = true;
        reread();
        if (!item.next || tempId > 0)
            break;
        // The scanned values belong to the item they were read for; without clearing them, the
        // next new item would open with the same part and quantity.
        m_lastScannedPart.clear();
        m_scannedQuantity = 0;
    }
    // Cleared on cancel too, or the quantity would be applied to whichever line is opened next.
    m_scannedQuantity = 0;
    if (chk_qrcode_input->isChecked())
        ce_part->setFocus();
    else
        tv->setFocus();
}

// Starts entering new lines. The state of the button is checked again here because a scan calls
// this method directly, without a click that a disabled button would swallow.
void Tsupply_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || B_new_rec->isHidden())
        return;
    // Currency and rate have to be usable before the head is written, since both are stored with
    // it and given to the item dialog.
    if (!Tdata_mod::CheckCurrencyAndRate(comboId(cdb_currency), ne_rate->text().replace(u',', u'.').toDouble(),
                                         cdb_currency))
        return;
    if (!ensureHead())
        return;
    openItem(0, true);
}

// Reached from the button, a double click on the grid and a scan, so the enabled state set by
// updateButtons is checked here and holds for all three.
void Tsupply_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || m_currentTempId <= 0)
        return;
    openItem(m_currentTempId, false);
}

// Deletes the chosen lines, or the focused one without a selection, after a confirmation. The ids
// are gathered first and deleted afterwards, so the positions stay valid while they are being
// read.
void Tsupply_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled() || m_currentTempId <= 0)
        return;
    if (AppMessageDlg(PartsText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    // Each chosen line with the change part linked to it.
    QList<int> ids;
    const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
    const TField *linked = m_items->FindField(QStringLiteral("CHANGE_PART_ITEM"));
    const QList<int> rows = chosenPositions();
    for (int p : rows) {
        if (p < 0 || !id)
            continue;
        ids << m_items->ValueAt(p, id).toInt();
        // The linked change part has to go with its line, even when the user did not select it. A
        // link of 0 means that there is none.
        if (const int link = linked ? m_items->ValueAt(p, linked).toInt() : 0; link > 0 && !ids.contains(link))
            ids << link;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    bool headChanged = false;
    try {
        // The head's voucher number follows its items; the first refusal stops.
        for (int item : std::as_const(ids)) {
            // The server reports for each line whether the head was altered; one such report is
            // enough to have the head read again below.
            bool changed = false;
            if (item <= 0 || !dm->DeleteMoveTempItemSrv(item, changed, true))
                break;
            headChanged = headChanged || changed;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The focused line may be gone, so no id is remembered and reread puts the focus on the first
    // row.
    m_currentTempId = 0;
    // Read again so that the number field does not show a voucher number the head no longer has.
    if (headChanged)
        readHead();
    reread();
    tv->setFocus();
}

// Turns pasted rows into receipt lines. The four columns are taken from the local dataset before
// anything is read again, because reread replaces the pasted rows with the server's lines.
void Tsupply_frm::AfterPaste()
{
    const QStringList numbers = qiro::parts::PastedColumn(m_items.get(), "ART_NUMBER", false);
    const QStringList quantities = qiro::parts::PastedColumn(m_items.get(), "QUANTITY", true);
    const QStringList prices = qiro::parts::PastedColumn(m_items.get(), "CURR_PRICE", true);
    const QStringList units = qiro::parts::PastedColumn(m_items.get(), "UNITNAME", false);
    // Without part numbers, or without a head to put them on, reread removes the pasted rows from
    // the grid.
    if (numbers.isEmpty() || !ensureHead()) {
        reread();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    QVariant reply;
    try {
        // The columns travel as parallel arrays, so entry n of numbers, quantities, prices and
        // units has to describe the same row. For movement type 10 no store is given, and the
        // supplier is passed as the last argument instead.
        reply = md::RegisterSession()->Call(
            QStringLiteral("stock.write_article_temp_items"),
            {m_headId, m_supplierId, TextArray(numbers), TextArray(quantities), 1,
             m_moveType == 10 ? QVariant() : QVariant(comboId(cdb_def_store)), decimals,
             ne_rate->text().replace(u',', u'.').toDouble(), 2, dm->CurrentBrandId(), QVariant(), QString(),
             QVariant(), QVariant(), QStringLiteral("B"), QString(), TextArray(prices), TextArray(units),
             m_moveType == 10 ? QVariant(m_supplierId) : QVariant()});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        reread();
        return;
    }
    // Part numbers the server did not recognise are listed for the user; the reread below then
    // shows the lines that were made.
    qiro::parts::TellUnknownPartNumbers(reply, false);
    m_modified = true;
    reread();
}

// Takes chosen lines of the supplier's open orders onto the receipt. They are read by the server
// in chunks of ids, and after the last one, or after a refusal, both head and lines are read
// again.
void Tsupply_frm::b_ordersClick()
{
    if (!b_orders->isEnabled() || m_supplierId <= 0)
        return;
    // Either right is enough, and the edit right is asked for just when the view right is missing.
    if (!HasRight(QStringLiteral("supplier_order_view"), false) && !HasRight(QStringLiteral("supplier_order_edit"), true))
        return;
    TSupplierOrdersChoice choice;
    choice.owner = this;
    choice.supplierId = m_supplierId;
    choice.supplierName = ce_customer->text();
    if (!TPartsServices::ChooseSupplierOrders(choice) || choice.chosen.isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The grid is not repainted while lines are loaded; the guard turns painting on again on each
    // way out, including an exception.
    DBGrid1->setUpdatesEnabled(false);
    const auto repaint = qScopeGuard([this] { DBGrid1->setUpdatesEnabled(true); });
    // The line ids in calls of at most 1999 characters each.
    for (const QString &chunk : ::ChunkIds(choice.chosen, 1999)) {
        // The first round creates the head if there is none, and later rounds find it at once.
        if (!ensureHead())
            return;
        const bool purchase = m_moveType == 2;
        std::optional<TItemsLoadingNotice> loading(std::in_place);
        // A purchase receives into the default warehouse with kind 1. For other movement types the
        // destination is the supplier's id with kind 6, so the two parameters have to change
        // together.
        const QVariantMap out = md::RunRegisterProc(
            QStringLiteral("READ_SUPPLIER_ORDER_ITEMS"),
            {{QStringLiteral("pstore_id_s"), chunk},
             {QStringLiteral("phead"), m_headId},
             {QStringLiteral("langid"), dm->GetDefLangIndex() + 1},
             {QStringLiteral("pstock"), purchase ? QVariant(comboId(cdb_def_store)) : QVariant(m_supplierId)},
             {QStringLiteral("pstype"), purchase ? 1 : 6},
             {QStringLiteral("pdec"), 2},
             {QStringLiteral("pcurrency_id"), comboId(cdb_currency)},
             {QStringLiteral("pcdec"), 2},
             {QStringLiteral("pRATE"), ne_rate->text().replace(u',', u'.').toDouble()},
             {QStringLiteral("pimport"), QVariant()}},
            {QStringLiteral("INVENTORY_BUSY")});
        // Ended by hand before the busy message, which would otherwise appear together with the
        // progress window.
        loading.reset();
        const QString busy = out.value(QStringLiteral("INVENTORY_BUSY")).toString();
        if (!busy.isEmpty()) {
            int item = 0;
            dm->ReportInventoryLocationBusy(item, busy);
            // A location being counted stops the remaining chunks. The code after the loop still
            // runs, so lines taken over by earlier calls show up.
            break;
        }
    }
    m_modified = true;
    readHead();
    reread();
    tv->setFocus();
}

// Takes chosen billing data lines onto the receipt. Their delivery note and invoice numbers are
// first added to the head fields, because the delivery notes are sent along with each chunk; then
// the ids go to the server in chunks.
void Tsupply_frm::b_billingClick()
{
    if (!b_billing->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const double rate = ne_rate->text().replace(u',', u'.').toDouble();
    if (!Tdata_mod::CheckCurrencyAndRate(comboId(cdb_currency), rate, cdb_currency))
        return;
    if (!HasRight(QStringLiteral("biling_data_view"), true))
        return;
    TBillingDataRequest request;
    request.owner = this;
    request.invoiceNumber = e_invnumber->text().trimmed();
    // The last of the supplier voucher numbers the receipt collects, "," between them.
    request.shipmentNoteNumber = e_supply_number->text().section(u',', -1).trimmed();
    // With an invoice or delivery note number at hand the window can search immediately; otherwise
    // the user has to enter something first.
    request.searchAtOnce = !request.invoiceNumber.isEmpty() || !request.shipmentNoteNumber.isEmpty();
    request.notReceived = true;
    if (!TPartsServices::ShowBillingData(request) || request.chosen.isEmpty())
        return;
    // A delivery note or invoice number of the chosen lines joins the receipt's own.
    for (const QString &note : std::as_const(request.shipmentNoteNumbers))
        if (!note.trimmed().isEmpty() && !e_supply_number->text().split(u',').contains(note.trimmed())) {
            // The number is added to the comma separated list unless it is already one of its
            // entries: "A1" and "B2" become "A1,B2".
            e_supply_number->setText(e_supply_number->text().isEmpty() ? note.trimmed()
                                                                       : e_supply_number->text() + u',' + note.trimmed());
            // Only a warning at this point, as the result is not used; b_okClick runs the same
            // check again and stops on it.
            CheckSupplyNumber();
        }
    for (const QString &invoice : std::as_const(request.invoiceNumbers))
        if (!invoice.trimmed().isEmpty() && !e_memo->text().contains(invoice.trimmed())) {
            // The first chosen invoice fills an empty invoice field, and further ones are
            // collected in the memo.
            if (e_invnumber->text().trimmed().isEmpty())
                e_invnumber->setText(invoice.trimmed());
            e_memo->setText(e_memo->text().isEmpty() ? invoice.trimmed() : e_memo->text() + u',' + invoice.trimmed());
        }
    DBGrid1->setUpdatesEnabled(false);
    const auto repaint = qScopeGuard([this] { DBGrid1->setUpdatesEnabled(true); });
    for (const QString &chunk : ::ChunkIds(request.chosen, 1999)) {
        if (!ensureHead())
            return;
        QVariantMap out;
        std::optional<TItemsLoadingNotice> loading(std::in_place);
        try {
            out = md::RunRegisterProc(
                QStringLiteral("READ_BILLING_DATA_ITEMS"),
                {{QStringLiteral("pstore_id_s"), chunk},
                 {QStringLiteral("shipmentnumber"), e_supply_number->text()},
                 {QStringLiteral("tempheadid"), m_headId},
                 {QStringLiteral("plang"), dm->GetDefLangIndex() + 1},
                 {QStringLiteral("pstock_id"), cdb_def_store->isVisibleTo(this) ? QVariant(comboId(cdb_def_store))
                                                                                 : QVariant()},
                 {QStringLiteral("def_suplier"), m_supplierId},
                 {QStringLiteral("pcurrency"), comboId(cdb_currency) > 0 ? QVariant(comboId(cdb_currency)) : QVariant()},
                 {QStringLiteral("pbrand_id"), QVariant()},
                 {QStringLiteral("prate"), rate},
                 {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}},
                {QStringLiteral("INVENTORY_BUSY"), QStringLiteral("tempitemid")});
            // Closed on both paths before a message can follow, here and at the start of the
            // handler.
            loading.reset();
        } catch (const Exception &e) {
            loading.reset();
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            // Only -20010 is explained to the user, and it ends the loop; other errors are passed
            // on.
            if (code != -20010)
                throw;
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1011551, e.Message());
            break;
        }
        const QString busy = out.value(QStringLiteral("INVENTORY_BUSY")).toString();
        if (!busy.isEmpty()) {
            int item = 0;
            dm->ReportInventoryLocationBusy(item, busy);
            break;
        }
        if (out.value(QStringLiteral("tempitemid")).toInt() < 0)
            spWarn(1011645, "A szállítói számla tételei között van már bevételezett tétel!");
        // Asked per chunk and after its lines were taken over, so that the ids are exactly those
        // the server has just handled.
        askCancelledOrders(chunk);
    }
    m_modified = true;
    // The head takes what the billing data brought where the receipt had none.
    if (m_supplierId <= 0 || e_supply_number->text().trimmed().isEmpty())
        readHead();
    reread();
}

// Certifies the chosen lines of a written receipt or takes the certification back, line by line.
// Ids and flags are built in the same order, and that order is what pairs them on the server.
void Tsupply_frm::b_certifyClick()
{
    if (!b_certify->isEnabled() || m_voucherId <= 0)
        return;
    if (AppMessageDlg(PartsText(1003905, "Igazolja a kijelölt tételeket?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
    const TField *q = m_items->FindField(QStringLiteral("QUANTITY"));
    const TField *cq = m_items->FindField(QStringLiteral("CERTIFIED_QUANTITY"));
    QList<int> ids;
    QStringList flags;
    const QList<int> rows = chosenPositions();
    for (int p : rows) {
        if (p < 0 || !id)
            continue;
        ids << m_items->ValueAt(p, id).toInt();
        // A row certified in full is taken back ("Y"), any other is certified ("N").
        const bool full = std::abs(std::abs(m_items->ValueAt(p, q).toDouble()) - m_items->ValueAt(p, cq).toDouble()) <
                          1e-9;
        flags << (full ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const QStringList idChunks = ::ChunkIds(ids, 1999);
    int done = 0;
    for (const QString &chunk : idChunks) {
        // The number of ids in a chunk is its commas plus one: "11,12,13" holds 3. The flags for
        // the same lines are then cut out of the full list.
        const int count = int(chunk.count(u',')) + 1;
        try {
            md::RunRegisterProc(QStringLiteral("CERTIFY_STOREMOVES"),
                                {{QStringLiteral("pstore_id_s"), chunk},
                                 {QStringLiteral("pstorno_s"), flags.mid(done, count).join(u',')},
                                 {QStringLiteral("psite"), dm->OwnSiteData().id}});
        } catch (const Exception &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code == -20900)
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, e.Message());
            else if (code == -20122)
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1011361, e.Message());
            else if (code == -20100)
                spWarn(1011476, "Zárás megsértése");
            else
                throw;
            // A refused chunk ends the work; the reread below shows how far the certification got.
            break;
        }
        // Moves the start of the next flag slice. If the first chunk held 3 ids, the second one
        // takes its flags from index 3.
        done += count;
    }
    m_changed = true;
    const int first = ids.isEmpty() ? 0 : ids.first();
    // The first of the chosen lines gets the focus back after the reread.
    m_currentTempId = first;
    reread();
}

// Sends one scanned label to the server, which writes the line itself; the item dialog is not
// opened. It is called from the scanner, the Ok button and the Enter key, and an empty field is
// ignored quietly.
void Tsupply_frm::WriteQrLabel()
{
    QString text = ce_part->text();
    if (text.trimmed().isEmpty())
        return;
    // Disabled until the label is dealt with, so that a second scan does not mix into the text
    // being processed. The guard gives the field back with the focus, ready for the next label,
    // however the method ends.
    ce_part->setEnabled(false);
    const auto restore = qScopeGuard([this] {
        ce_part->setEnabled(true);
        ce_part->setFocus();
    });
    // A keyboard set to Hungarian types the scanner's ";" and "0" as "é" and "ö".
    for (QChar &c : text) {
        if (c == u'é' || c == u'É')
            c = u';';
        else if (c == u'ö' || c == u'Ö')
            c = u'0';
    }
    // The corrected text is shown, so after a refusal the user sees what was sent: "12éö5" has
    // become "12;05".
    ce_part->setText(text);
    if (!ensureHead())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = md::RegisterSession();
    // The description of the label's parts depends on the supplier's QR type. It is fetched with
    // the first label and reused for the following ones.
    if (m_qrItems.isEmpty())
        m_qrItems = session->Call(QStringLiteral("stock.get_qrcode_items"), {m_qrCodeType}).toString();
    const QVariant out = session->Call(QStringLiteral("stock.write_qrcode_item_to_tmp"),
                                       {text, m_qrItems, dm->OwnSiteData().id, m_headId, comboId(cdb_def_store)});
    const auto reply = [&out](const char *name) { return JsonReadVar(out, QLatin1String(name)); };
    const QString error = reply("error").toString();
    if (!error.isEmpty()) {
        const int code = Tdata_mod::ExtractOraErrorCode(error);
        if (code == -11)
            spWarn(1013262, "A tételt már bevételezték!");
        else if (code == -10)
            spWarn(1013261, "Ismeretlen vonalkód a cikk nem vételezhető be!");
        else if (code >= -4 && code <= -1)
            Tdata_mod::ShowOraErrorByTextId(error, code, 1013016 - code);
        // After an error the field keeps its text, unlike after a busy location or a stored line,
        // so the label can be looked at or corrected.
        return;
    }
    const QString busy = reply("inventory_busy").toString();
    if (!busy.isEmpty()) {
        int item = 0;
        dm->ReportInventoryLocationBusy(item, busy);
        ce_part->clear();
        return;
    }
    if (!reply("eurocode").toString().trimmed().isEmpty())
        AppMessageDlg(PartsText(1013060, "A cikknek eurokódja van!"), mtInformation, mbOK);
    // The new line becomes the current one, and the reread focuses it. The search for buyer orders
    // below reads that focused row.
    m_currentTempId = reply("tmpitemid").toInt();
    m_modified = true;
    // The server tells when writing the line altered the head; the number and the other fields are
    // then read again.
    if (!reply("head_updated").toString().isEmpty())
        readHead();
    reread();
    ce_part->clear();
    if (chk_warning_if_buyorder->isChecked())
        showBuyerOrdersToReserve();
}

// Offers the buyer orders that are waiting for the part of the focused line. The data come from
// the grid row, so the line has to be stored, reread and focused before the call.
void Tsupply_frm::showBuyerOrdersToReserve()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_currentTempId <= 0 || current("ART_ID").toInt() <= 0)
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pART_ID"), current("ART_ID").toInt());
    JsonPut(doc, QStringLiteral("site_id"), dm->OwnSiteData().id);
    JsonPut(doc, QStringLiteral("brand_id"), dm->OwnSiteData().brand_id);
    JsonPut(doc, QStringLiteral("pQUANTITY"), current("QUANTITY").toDouble());
    JsonPut(doc, QStringLiteral("psuporder"), current("SUP_ORDER").toInt());
    JsonPut(doc, QStringLiteral("stock_id"), current("TO_ID").toInt());
    TPartsServices::ShowBuyerOrdersToReserve(this, doc);
}

// Looks for billing lines with shipment code 4 that belong to a still open order line of this
// supplier, and offers to cancel each such order line. The ids come as the same comma separated
// text that was sent to the take-over.
void Tsupply_frm::askCancelledOrders(const QString &billingIds)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_supplierId <= 0)
        return;
    // The billing line names the part ordered, its replacement or (outside mixed stores)
    // any part of the same original number.
    QString parts = QStringLiteral("(upper(b.art_number) = upper(a.art_number) or upper(b.art_number) = (select "
                                   "upper(r.art_number) from article r where r.art_id = a.replacement_id)");
    if (!dm->GetSysParamFlag(QStringLiteral("store_mix")))
        parts += QStringLiteral(" or original_artnumber(b.art_number) = original_artnumber(a.art_number)");
    parts += u')';
    // The id list is searched with commas around both sides so that whole ids match: in ",12,345,"
    // the id 345 is found and 34 is not. The order is recognised by its own number or by its rapid
    // order number.
    const QList<QVariantMap> lines = md::RegisterQueryRows(
        QStringLiteral("select o.supplier_order_id, o.item_no, prefix_str(h.order_prefix, h.order_year, "
                       "h.order_serial) order_number, b.order_reference, b.art_number, b.quantity from billing_data b, "
                       "supplier_order o, supplier_order_head h, article a where h.supplier_order_head_id = "
                       "o.supplier_order_head_id and a.art_id = o.art_id and h.cus_id = :supplier and h.site_id = "
                       ":psite and o.storno is null and nvl(o.ordered_quantity, 0) > nvl(o.complete_quantity, 0) and "
                       "nvl(b.shipment_code, 0) = 4 and instr(',' || :ids || ',', ',' || b.billing_data_id || ',') > 0 "
                       "and (b.order_reference = prefix_str(h.order_prefix, h.order_year, h.order_serial) or "
                       "b.order_reference = h.rapid_ord_num) and ") +
            parts + QStringLiteral(" order by o.supplier_order_id"),
        {{QStringLiteral("supplier"), m_supplierId},
         {QStringLiteral("psite"), dm->OwnSiteData().id},
         {QStringLiteral("ids"), billingIds}});
    for (const QVariantMap &line : lines) {
        const QString question =
            FormatB(PartsText(1013247,
                              "Base on related Darev order no. \"%s\" je objednávka ND \"%s\" is in state "
                              "\"Order cancelled\""),
                    {line.value(QStringLiteral("ORDER_REFERENCE")).toString(),
                     line.value(QStringLiteral("ART_NUMBER")).toString()}) +
            u'\r' +
            FormatB(PartsText(1013248, "Do you want Cancel item no. \"%s\" from supply order \"%s\" ?"),
                    {line.value(QStringLiteral("ITEM_NO")).toString(),
                     line.value(QStringLiteral("ORDER_NUMBER")).toString().trimmed()}) +
            u'\r' +
            PartsText(1013249,
                      "(If exist related open customer orders, would be assign to next supply order)");
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
            continue;
        // The quantity of the billing line is cancelled, not the whole order line.
        md::RunRegisterProc(QStringLiteral("storno_supplier_order"),
                            {{QStringLiteral("pordid"), line.value(QStringLiteral("SUPPLIER_ORDER_ID"))},
                             {QStringLiteral("pquantity"), line.value(QStringLiteral("QUANTITY")).toDouble()}});
    }
}

// Offers to order a part again when it was received into a reclamation stock, since the buyers
// waiting for it do not get this delivery. On yes, each buyer order line tied to the supplier
// order line gets a new order item for what is still open.
void Tsupply_frm::repeatReclamationOrder(int supplierOrderId, const QString &partNumber, const QString &stockName)
{
    const QString question =
        FormatB(PartsText(1013226, "Attention! Item \"%s\" is received to reclamtion stock \"%s\". "
                                   "Do you want repeat order to supplier ?"),
                {partNumber, stockName});
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The open quantity is what was ordered less what was delivered and what is reserved: 10
    // ordered, 4 complete and 1 reserved leave 5 to order again.
    const QList<QVariantMap> lines = md::RegisterQueryRows(
        QStringLiteral("select b.buyer_order_id, b.buyer_order_head_id, b.art_id, nvl(b.ordered_quantity, 0) - "
                       "nvl(b.complete_quantity, 0) - nvl(b.reserved_quantity, 0) open_quantity, b.order_price, "
                       "b.discount_id, b.discount, b.memo, b.unit_id, b.witem_id, b.sup_order_type, b.sup_order_cus, "
                       "b.sell_price_1, b.add_charge, b.projectguid, nvl(b.reserved_quantity, 0) reserved from "
                       "buyer_order b where b.supplier_order_id = :so order by b.buyer_order_id"),
        {{QStringLiteral("so"), supplierOrderId}});
    const int defaultOrderType = dm->GetSysParamInt(QStringLiteral("default_sup_order_type"));
    for (const QVariantMap &line : lines) {
        const auto v = [&line](const char *name) { return line.value(QLatin1String(name)); };
        // Optional values are passed on as null when they are missing or empty, so that the new
        // item does not get an empty text or a zero in their place.
        const auto orNull = [&v](const char *name) {
            const QVariant value = v(name);
            return value.isNull() || value.toString().isEmpty() ? QVariant() : value;
        };
        // The new item goes onto the same buyer order head and copies price, discount and links
        // from the old line. The memo gets a leading note about the reclamation, and a line
        // without an order type takes the system's default.
        const QVariantMap out = md::RunRegisterProc(
            QStringLiteral("write_buyer_order_item"),
            {{QStringLiteral("wtmp"), v("BUYER_ORDER_HEAD_ID")},
             {QStringLiteral("pdeleted"), QVariant()},
             {QStringLiteral("poriginal_id"), QVariant()},
             {QStringLiteral("pITEM_NO"), QVariant()},
             {QStringLiteral("pART_ID"), v("ART_ID")},
             {QStringLiteral("pQUANTITY"), v("OPEN_QUANTITY").toDouble()},
             {QStringLiteral("pPRICE"), v("ORDER_PRICE").toDouble()},
             {QStringLiteral("pDISCOUNT_ID"), orNull("DISCOUNT_ID")},
             {QStringLiteral("pDISCOUNT"), v("DISCOUNT").toDouble()},
             {QStringLiteral("pMEMO"),
              PartsText(1013227, "Reclamation - order repeated") + u'\r' + v("MEMO").toString()},
             {QStringLiteral("punit_id"), orNull("UNIT_ID")},
             {QStringLiteral("pdate"), dm->GetServerDateTime()},
             {QStringLiteral("nstate"), 20},
             {QStringLiteral("pworkitem"), orNull("WITEM_ID")},
             {QStringLiteral("pagent_id"), QVariant()},
             {QStringLiteral("pprojectguid"), orNull("PROJECTGUID")},
             {QStringLiteral("psup_order_type"),
              v("SUP_ORDER_TYPE").toInt() > 0 ? v("SUP_ORDER_TYPE") : QVariant(defaultOrderType)},
             {QStringLiteral("psup_order_cus"), orNull("SUP_ORDER_CUS")},
             {QStringLiteral("psell_price_1"), orNull("SELL_PRICE_1")},
             {QStringLiteral("prefence_supl_price"), QVariant()},
             {QStringLiteral("padd_charge"), orNull("ADD_CHARGE")},
             {QStringLiteral("ppm_discount_id"), QVariant()},
             {QStringLiteral("pitem_date"), QVariant()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("witem")});
        if (out.value(QStringLiteral("witem")).toInt() > 0)
            AppMessageDlg(PartsText(1013228, "A vevői rendelés tétele újra megrendelésre került."),
                          mtInformation, mbOK);
        // The line keeps what it holds reserved from stock (no change); the rest waits for the new order.
        dm->WriteBuyerReserve(v("BUYER_ORDER_ID").toInt(), v("ART_ID").toInt(), true, 0, false, 1);
    }
}

// Prints the receipt as it stands. A written one is printed from its voucher id; an unwritten one
// has no voucher yet, so the print head is put together here from the window, the supplier and the
// prefix.
void Tsupply_frm::b_printClick()
{
    if (!m_items->Active() || m_items->RecordCount() == 0)
        return;
    if (m_voucherId > 0) {
        TPartsServices::PrintMoveVoucher(this, m_voucherId, false, QStringLiteral("locator_to, item_no"));
        return;
    }
    // An unwritten receipt prints from its head as it stands now.
    if (!m_editable || !write_head())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap c = md::RegisterQueryRow(
        QStringLiteral("select c.cus_name, c.cus_code, c.cus_postcode, (select y.description from county y where "
                       "y.county_id = c.county_id) county, c.cus_city, c.cus_address, c.cus_cessnum, c.cus_tel, "
                       "c.ksh_ico, c.excise_number, c.business_license_number, nvl(c.inv_lang_id, 0) inv_lang_id from "
                       "customer c where c.cus_id = :c"),
        {{QStringLiteral("c"), m_supplierId}});
    const QVariantMap p = md::RegisterQueryRow(
        QStringLiteral("select prefix_group_id, default_format_id, voucher_format_id, paramsname('PREFIX', :plang, "
                       "prefix_id) prefix_text from prefix where prefix_value = :p and deleted is null"),
        {{QStringLiteral("p"), m_prefix}, {QStringLiteral("plang"), dm->GetDefLangIndex() + 1}});
    const auto cv = [&c](const char *name) { return c.value(QLatin1String(name)).toString().trimmed(); };
    tvheadrec h;
    // The supplier's own invoice language is used when one is set, otherwise the language of the
    // program.
    h.printLanguage = m_supplierId > 0 && c.value(QStringLiteral("INV_LANG_ID")).toInt() > 0
                          ? c.value(QStringLiteral("INV_LANG_ID")).toInt()
                          : dm->GetDefLangIndex() + 1;
    // The format read by readPrefix comes first, and the one from the query above fills in when
    // there is none.
    h.voucherFormatId = m_voucherFormat > 0 ? m_voucherFormat : p.value(QStringLiteral("VOUCHER_FORMAT_ID")).toInt();
    h.defaultFormatId = p.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    // A prefix without a group is printed as group 5.
    h.prefixGroup = p.value(QStringLiteral("PREFIX_GROUP_ID")).toInt() > 0 ? p.value(QStringLiteral("PREFIX_GROUP_ID")).toInt()
                                                                         : 5;
    h.prefix = m_prefix;
    h.voucherNumber = e_voucher_number->text().trimmed();
    h.direction = 1;
    h.voucherDate = QDateTime(de_date->date(), QTime());
    h.customerName = cv("CUS_NAME");
    h.customerCode = cv("CUS_CODE");
    h.customerZip = cv("CUS_POSTCODE");
    h.customerCounty = cv("COUNTY");
    h.customerCity = cv("CUS_CITY");
    h.customerStreet = cv("CUS_ADDRESS");
    h.customerTaxNumber = cv("CUS_CESSNUM");
    h.customerPhone = cv("CUS_TEL");
    FillOwnCompany(h);
    h.memo = e_memo->text();
    h.documentNumber = e_supply_number->text().trimmed();
    h.prefixText = p.value(QStringLiteral("PREFIX_TEXT")).toString().trimmed();
    h.proforma = true; // "temporary": not yet a stock voucher
    const QString excise = cv("EXCISE_NUMBER"), licence = cv("BUSINESS_LICENSE_NUMBER");
    if (dm->GetSysParamFlag(QStringLiteral("customer_excise_number_enabled"))) {
        // Whether the receipt holds excise goods is worked out by the server from the saved head,
        // another reason for write_head to come first.
        const QVariantMap verified =
            md::RunRegisterProc(QStringLiteral("verify_excise_temp"), {{QStringLiteral("pid"), m_headId}},
                                {QStringLiteral("result")});
        h.exciseGoods = verified.value(QStringLiteral("result")).toInt() > 0;
    }
    h.extraFields.insert(QStringLiteral("cus_ksh_ico"), cv("KSH_ICO"));
    // The business licence number stands in where the supplier has no excise number; the label is
    // chosen from the same two values so that it fits the number printed.
    h.extraFields.insert(QStringLiteral("excise_number"), excise.isEmpty() ? licence : excise);
    h.extraFields.insert(QStringLiteral("excise_label"), qiro::parts::MoveVoucherExciseLabel(1, excise, licence));
    h.extraFields.insert(QStringLiteral("supply_voucher_number"), h.documentNumber);
    h.extraFields.insert(QStringLiteral("rate"), QString::number(rate()));
    // An own-currency receipt prints its home-currency total without a currency name.
    const bool ownCurrency = comboId(cdb_currency) <= 0 || comboId(cdb_currency) == dm->DefaultCurrencyData().currency_id;
    double net = 0;
    const TField *value = m_items->FindField(QStringLiteral("CURR_NETTO"));
    for (int r = 0; value && r < m_items->RecordCount(); ++r)
        net += m_items->ValueAt(r, value).toDouble();
    // The home total is rounded to two decimals: a net of 10.01 at a rate of 1.25 is 12.5125 and
    // prints as 12.51. In the own currency the net is taken unchanged.
    const double homeNet = ownCurrency ? net : std::round(net * rate() * 100) / 100;
    h.currencyName = ownCurrency ? QString() : cdb_currency->currentText();
    h.extraFields.insert(QStringLiteral("currname"), h.currencyName);
    h.rate = rate();
    h.homeTotal = homeNet;
    h.documentTotal = net;
    h.documentCurrency = h.currencyName;
    h.customerStatNumber = cv("KSH_ICO");
    h.customerExciseNumber = excise.isEmpty() ? licence : excise;
    h.customerExciseLabel = qiro::parts::MoveVoucherExciseLabel(1, excise, licence);
    TDataSource *copyTexts =
        Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(m_prefix) : nullptr;
    // A temporary voucher's print is not counted: its id is no stock voucher's.
    PrintVoucher(h, m_items.get(), copyTexts ? copyTexts->DataSet() : nullptr, 0, 6, ownCurrency ? homeNet : net, 0,
                 false, true, false, h.currencyName, 1, homeNet, false);
    // The print was given the grid's own dataset, so the lines are read again afterwards and the
    // focus is put back on the current one.
    reread();
}


// Handles a scan made anywhere in the window. In QR mode the text is a label to store; otherwise
// it is a quantity for the current line if it contains NUM, or else a barcode that is turned into
// a part number.
void Tsupply_frm::Scanned(const QString &text)
{
    if (chk_qrcode_input->isChecked()) {
        ce_part->setText(text);
        WriteQrLabel();
        return;
    }
    if (!text.contains(QLatin1String("NUM"))) {
        const QString number = TPartsServices::BarcodeToPartNumber(text, true);
        if (number.isEmpty())
            return;
        // Kept for openItem, which prefills it if the part is not on the receipt yet.
        m_lastScannedPart = number;
        const TField *art = m_items->Active() ? m_items->FindField(QStringLiteral("ART_NUMBER")) : nullptr;
        for (int row = 0; art && row < tv->RowCount(); ++row) {
            const int p = tv->RowPosition(row);
            // Part numbers are compared without regard to case or surrounding blanks, and the
            // first matching line wins when a part occurs more than once.
            if (p >= 0 && m_items->ValueAt(p, art).toString().trimmed().compare(number, Qt::CaseInsensitive) == 0) {
                tv->SetFocusedRowIndex(row);
                // Refreshes m_currentTempId and the button state for the row found; the test and
                // the call below depend on both.
                updateButtons();
                if (b_mod_rec->isEnabled()) {
                    // An older quantity scan must not be applied to this line, because openItem
                    // would hand it over as the automatic quantity.
                    m_scannedQuantity = 0;
                    b_mod_recClick();
                }
                // A line that is there but cannot be changed is merely focused; no second line is
                // started for the part.
                return;
            }
        }
        // Called directly, not through the button, so that m_lastScannedPart survives.
        B_new_recClick();
        return;
    }
    // A quantity label: "NUM" and the number with a decimal point.
    if (m_currentTempId <= 0)
        return;
    bool ok = false;
    // The first three characters are cut off: "NUM12.5" gives 12.5. A comma is refused, so
    // "NUM12,5" brings the warning instead of a wrong quantity.
    const double quantity = text.mid(3).trimmed().toDouble(&ok);
    if (!ok || text.mid(3).contains(u',')) {
        spWarn(1013263, "Hibás szám!");
        return;
    }
    m_scannedQuantity = quantity;
    openItem(m_currentTempId, false);
}

// Has the server turn the temporary head into a stock voucher and delete the temporary data. True
// means that m_voucherId now holds the new voucher, and from then on reread and closeproc treat
// the receipt as written. On false the user has been told of the known refusals and the receipt
// stays temporary.
bool Tsupply_frm::writeVoucher()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), m_headId);
    JsonPut(doc, QStringLiteral("puser"), dm->LoggedUserData().id);
    JsonPut(doc, QStringLiteral("psite"), dm->OwnSiteData().id);
    JsonPut(doc, QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal);
    JsonPut(doc, QStringLiteral("plang"), dm->GetDefLangIndex() + 1);
    JsonPut(doc, QStringLiteral("delete_temp"), QStringLiteral("y"));
    QVariant out;
    try {
        out = md::RegisterSession()->Call(QStringLiteral("stock.write_stock_vouchers"), {doc});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // Each known error code is paired with the text shown for it: -20900, for instance, is
        // explained by text 1000996. A code that is neither here nor in the two tests below is
        // thrown on.
        const struct
        {
            int code, text;
        } known[] = {{-20900, 1000996}, {-20444, 1003838}, {-20170, 2204729}, {-20122, 1011361},
                     {-20121, 1011464}, {-20102, 1011222}, {-20101, 1011221}, {-20050, 1011543}};
        for (const auto &k : known)
            if (k.code == code) {
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, k.text, e.Message());
                return false;
            }
        if (code == -20051) {
            Tdata_mod::ShowOraErrorByTextId(e.Message(), code, 1012676);
            return false;
        }
        if (code == -20100) {
            spWarn(1011476, "Zárás megsértése");
            return false;
        }
        throw;
    }
    // The excise result comes in a normal reply and not as an error. A positive value marks an
    // excise voucher, which b_okClick may export; a negative one is a refusal.
    const int excise = JsonReadVar(out, QStringLiteral("EXCISE_VOUCHER")).toInt();
    m_exciseVoucher = excise > 0;
    if (excise == -7)
        spWarn(1012915, "Jövedéki terméket csak jövedéki partnertől vételezhet be ");
    else if (excise == -3)
        spWarn(1012681, "Jövedéki cikk mozgatása jövedéki partnertől csak jövedéki raktárba lehetséges");
    else if (excise == -1)
        spWarn(1012677, "Jövedéki raktárba nem jövedéki partnertől nem mozgathat");
    // Tested before the voucher id is read, so m_voucherId stays 0 after a refusal and the user
    // can correct the lines and try again.
    if (excise < 0)
        return false;
    m_voucherId = JsonReadVar(out, QStringLiteral("VOUID")).toInt();
    return m_voucherId > 0;
}

// Saves the head of a written receipt, which is its date, supplier, supplier number and memo.
// Price changes of lines were stored by the item dialog already and are not sent again.
bool Tsupply_frm::modifyWrittenVoucher()
{
    // With the four values unchanged the window closes without a server call, and m_changed still
    // reports lines edited meanwhile.
    if (de_date->date() == m_entryDate && m_supplierId == m_entrySupplier &&
        e_supply_number->text() == m_entrySupplyNumber && e_memo->text() == m_entryMemo) {
        m_closing = true;
        m_changed = m_changed || m_modified;
        accept();
        return true;
    }
    if (!CheckSupplyNumber())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        md::RunRegisterProc(QStringLiteral("MODIFY_VOUCHER_DATE"),
                            {{QStringLiteral("vouid"), m_voucherId},
                             {QStringLiteral("pdate"), QDateTime(de_date->date(), QTime())},
                             {QStringLiteral("psite"), dm->OwnSiteData().id},
                             {QStringLiteral("pcus_id"), m_supplierId > 0 ? QVariant(m_supplierId) : QVariant()},
                             {QStringLiteral("psupply_voucher_number"), e_supply_number->text().trimmed()},
                             {QStringLiteral("pmemo"), e_memo->text()}});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // These refusals are explained and leave the window open with the entries untouched; an
        // unknown error is thrown on.
        if (code == -20900 || code == -20122 || code == -20121) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code,
                                             code == -20900 ? 1000996 : code == -20122 ? 1011361 : 1011464, e.Message());
            return false;
        }
        if (code == -20100) {
            spWarn(1011476, "Zárás megsértése");
            return false;
        }
        throw;
    }
    m_changed = true;
    // Set before accept(), so that nothing on the way out treats the receipt as unfinished.
    m_closing = true;
    accept();
    return true;
}

// Finishes the receipt. On a written one the head is saved; on a temporary one the head fields and
// then each row are checked, the head is written, the voucher posted and the prints are run. The
// order counts: posting works from the saved head, and the prints need the new voucher id.
void Tsupply_frm::b_okClick()
{
    if (!b_ok->isEnabled())
        return;
    if (m_voucherId > 0) {
        modifyWrittenVoucher();
        return;
    }
    // The messages and server calls below let events through, so both buttons are disabled against
    // a second start. The guard enables them again by the current state unless the window is
    // closing.
    b_ok->setEnabled(false);
    B_new_rec->setEnabled(false);
    const auto again = qScopeGuard([this] {
        if (!m_closing)
            updateButtons();
    });
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_supplierId <= 0) {
        spWarn(1004409, "Nincs szállító kiválasztva!");
        ce_customer->setFocus();
        return;
    }
    if (e_supply_number->text().trimmed().isEmpty()) {
        spWarn(1011225, "A szállítói bizonylatszám megadása kötelező!");
        e_supply_number->setFocus();
        return;
    }
    if (!VoucherDateAfterStoreClosing(de_date))
        return;
    // The date may be today but not later, measured by the server's clock and not the
    // workstation's.
    if (de_date->date() > dm->GetServerDateTime().date()) {
        qiro::parts::RefuseVoucherDateAhead(de_date);
        return;
    }
    if (!CheckSupplyNumber())
        return;
    // Every row, in order: the first one that cannot be received stops the writing.
    const bool needLocator = dm->GetSysParamFlag(QStringLiteral("need_locator"));
    const bool uniqueParts = dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"));
    const auto field = [this](const char *name) { return m_items->FindField(QLatin1String(name)); };
    // The rows are checked in the order shown, so the user is led from top to bottom when several
    // need correcting.
    for (int row = 0; m_items->Active() && row < tv->RowCount(); ++row) {
        const int p = tv->RowPosition(row);
        if (p < 0)
            continue;
        const auto value = [&](const char *name) {
            const TField *f = field(name);
            return f ? m_items->ValueAt(p, f) : QVariant();
        };
        // Focuses the faulty row and updates m_currentTempId before the message, so that the
        // dialog opened afterwards edits that row and not the one focused before.
        const auto stopAt = [&](int id, const char *text, bool dialog) {
            tv->SetFocusedRowIndex(row);
            updateButtons();
            spWarn(id, text);
            if (dialog && m_currentTempId > 0)
                openItem(m_currentTempId, false);
        };
        // A row without an id is not stored on the server, so there is nothing the item dialog
        // could open.
        if (value("TEMP_ID").toInt() <= 0) {
            stopAt(1003468, "A tétel nincs rögzítve!", false);
            return;
        }
        // A locator is demanded when the system asks for it, the destination holds no stock of the
        // part and the line names none. With stock already there the line passes without one.
        if (needLocator && value("SQ").toDouble() == 0 && value("LOCATOR_TO").toString().trimmed().isEmpty()) {
            stopAt(1011555, "A célraktárban a cikknek nincs készlete: lokátor megadása kötelező!", true);
            return;
        }
        if (value("SUP_ORDER").toInt() < 0) {
            stopAt(1003616, "Hibás szállítói rendelés!", true);
            return;
        }
        if (value("ART_ID").toInt() <= 0) {
            stopAt(1003468, "A tétel nincs rögzítve!", true);
            return;
        }
        // The price is checked here just for lines from billing data; other lines may be received
        // at a price of zero.
        if (value("BILLING_DATA_ID").toInt() > 0 && value("CURR_PRICE").toDouble() == 0) {
            stopAt(1004419, "Egységár megadása kötelező!", false);
            return;
        }
        // The part is invoiced under a number of its own: the receipt needs one linked.
        if (uniqueParts && PartsFlagSet(value("NEED_INV_PARTNUMBER")) && value("INV_PARTNUMBERS").toInt() == 0) {
            tv->SetFocusedRowIndex(row);
            updateButtons();
            AppMessageDlg(FormatB(PartsText(1013260, "A %s cikkszámhoz nincs számlázási cikkszám rendelve!"),
                                  {value("ART_NUMBER").toString().trimmed()}),
                          mtWarning, mbOK);
            return;
        }
        // Destination kind 4 is the reclamation stock, as the question in repeatReclamationOrder
        // words it. It is asked for lines that came from a supplier order.
        if (value("SUP_ORDER").toInt() > 0 && value("TO_TYPE").toInt() == 4)
            repeatReclamationOrder(value("SUP_ORDER").toInt(), value("ART_NUMBER").toString().trimmed(),
                                   value("PLACENAME").toString().trimmed());
    }
    // Posting reads the head on the server, so the last edits of date, memo and supplier number
    // have to be saved first.
    if (!write_head())
        return;
    if (!writeVoucher())
        return;
    if (m_exciseVoucher && dm->GetSysParamFlag(QStringLiteral("kompakt_zoll_auto_export")))
        TPartsServices::RunKompaktZollExport(this, true);
    // The lock is released under the temporary head's name while that id is at hand. m_locked is
    // then false, so done does not release it a second time.
    if (m_locked)
        dm->UnlockRecord(QString::fromLatin1(kSupplyLockTable), m_headId);
    m_locked = false;
    // The final number is given during posting, so it is read back from the voucher instead of
    // taken from the window.
    const QVariantMap number = md::RegisterQueryRow(
        QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from voucher where "
                       "voucher_id = :id"),
        {{QStringLiteral("id"), m_voucherId}});
    AppMessageDlg(PartsText(1003510, "A következő bizonylat keletkezett:") + u'\r' +
                      number.value(QStringLiteral("N")).toString().trimmed(),
                  mtInformation, mbOK);
    m_changed = true;
    if (chk_print_after_write->isChecked())
        TPartsServices::PrintMoveVoucher(this, m_voucherId, false, QStringLiteral("locator_to, item_no"));
    // A setting of 0 prints no labels, while 1 and above do; whether it is exactly 1 is passed on
    // to the print.
    if (m_printBarcodeList >= 1)
        PrintArticleBarcodeLabels(this, nullptr, nullptr, nullptr, m_voucherId, m_printBarcodeList == 1);
    if (dm->GetSysParamFlag(QStringLiteral("reservlist_after_supply")))
        PrintReservationsAfterReceipt(this, m_voucherId);
    m_closing = true;
    accept();
}

// Asks what is to become of an unfinished temporary receipt and returns false if the window has to
// stay open. done calls it when the window is closed other than by accepting.
bool Tsupply_frm::closeproc()
{
    // Nothing is asked when the user may not edit, when the receipt is posted, or when no head was
    // ever written.
    if (!m_editable || m_voucherId > 0 || m_headId <= 0)
        return true;
    const int answer = AskDiscardTempVoucher(this);
    if (answer == 2 || answer == mrCancel)
        return false;
    if (answer == 6 || answer == mrYes) {
        // Discarding deletes the lines together with the head on the server.
        DeleteTempStoreVoucher(m_headId);
    } else {
        // Keeping the receipt saves the head fields once more, as edits made since the last write
        // exist just in the window. It can be opened again later by its temporary head id.
        write_head();
    }
    Tdata_mod::Instance()->UnlockRecord(QString::fromLatin1(kSupplyLockTable), m_headId);
    m_locked = false;
    return true;
}

// Reacts to keys in the grid and to head fields being entered or left. Apart from the item keys
// the events are passed on to the base class, so the fields behave as usual.
bool Tsupply_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (itemGridKey(watched, event))
        return true;
    if (watched == ce_part && event->type() == QEvent::FocusIn)
        b_ok_1->setDefault(true);
    // Focus is also lost when code disables or fills fields; during such work m_busy keeps the
    // checks below from running.
    if (event->type() == QEvent::FocusOut && !m_busy) {
        // A supplier typed but not chosen opens the chooser (not on the way to Cancel).
        if (watched == ce_customer && m_supplierId <= 0 && !ce_customer->text().trimmed().isEmpty() &&
            QApplication::focusWidget() != b_cancel)
            QMetaObject::invokeMethod(this, [this] { chooseSupplier(); }, Qt::QueuedConnection);
        if (watched == ne_rate)
            QMetaObject::invokeMethod(this, [this] { currencyChanged(true); }, Qt::QueuedConnection);
        // A number that is still the loaded one is not questioned again each time the field is
        // left.
        if (watched == e_supply_number && e_supply_number->text() != m_entrySupplyNumber)
            CheckSupplyNumber();
        // The supplier's invoice number goes to the memo as well.
        if (watched == e_invnumber) {
            const QString number = e_invnumber->text().trimmed();
            // The number is added once; leaving the field again finds it in the memo and changes
            // nothing.
            if (!number.isEmpty() && !e_memo->text().contains(number))
                e_memo->setText(e_memo->text().isEmpty() ? number : e_memo->text() + u',' + number);
        }
    }
    return TZForm::eventFilter(watched, event);
}

// The listed fields keep the keypad "+" as text. Keys the base form's item handling does not use
// go on to the normal dialog handling.
void Tsupply_frm::keyPressEvent(QKeyEvent *event)
{
    if (!itemWindowKey(event, {ce_customer, e_memo, ce_part}))
        TZForm::keyPressEvent(event);
}

void Tsupply_frm::partLookedUp(bool changed)
{
    // A change reported for a written item shows at once.
    if (changed && m_voucherId > 0)
        reread();
}

// The first field to work in depends on the stage: the label field in QR mode, the supplier on an
// empty receipt, otherwise the lines.
void Tsupply_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (chk_qrcode_input->isChecked())
        ce_part->setFocus();
    else if (m_supplierId <= 0 && m_voucherId <= 0)
        ce_customer->setFocus();
    else
        tv->setFocus();
}

// The one exit of the window, for OK, Cancel and the close button alike. It lets closeproc veto,
// releases the lock, closes the lines and stores the layout before the base class ends the dialog.
void Tsupply_frm::done(int result)
{
    // An accepted receipt is already posted or saved, so it is not asked about. Returning here
    // leaves the dialog running.
    if (result != QDialog::Accepted && !m_closing && !closeproc())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_locked && dm) {
        // A receipt opened as written has no temporary head, and its lock is on the voucher. Where
        // a head id exists the lock was taken on the head, even if posting has since added a
        // voucher id.
        if (m_voucherId > 0 && m_headId <= 0)
            dm->UnlockRecord(QStringLiteral("VOUCHER"), m_voucherId);
        else if (m_headId > 0)
            dm->UnlockRecord(QString::fromLatin1(kSupplyLockTable), m_headId);
    }
    m_locked = false;
    m_items->Close();
    try {
        if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
            crm->SaveFormDimensions(this, QString(), true);
            crm->SaveGridLayout(QStringLiteral("SUPPLY_GRID"), tv);
        }
    } catch (const Exception &) {
        // The window closes all the same; only its size and layout are not kept.
    }
    TZForm::done(result);
}

// Runs the receipt window modally and reports whether something was changed. The request is also
// an output: after a successful posting its voucherId holds the new voucher.
bool OpenReceiptVoucherWindow(TReceiptVoucherRequest &request)
{
    Tsupply_frm form(request.owner ? request.owner : QApplication::activeWindow());
    // If the record is locked by someone else or cannot be prepared, the window is not shown and
    // the request stays as it was.
    if (!form.Prepare(request))
        return false;
    form.exec();
    if (form.VoucherId() > 0)
        request.voucherId = form.VoucherId();
    return form.Changed();
}
