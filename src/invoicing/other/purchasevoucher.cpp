/*
 * Shows the purchase vouchers written for one vehicle order and lets the user enter, change,
 * cancel or print them. ShowPurchaseVoucher builds the window, Open fills the lists and reads the
 * vouchers, and an order without a voucher goes straight into entry through b_newClick. The
 * selected list row feeds the fields while GroupBox4 is disabled; once setEditing enables it, the
 * fields belong to the user and scrolling no longer overwrites them. Writing goes through
 * verify_before_write and voucherParams to the database procedures, and closeWith ends the window.
 * The flags loading and in_amount keep amounts set by code from starting another calculation.
 */
#include "invoicing/other/purchasevoucher.h"

#include "base/datetext.h"
#include "base/decimal.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "invoicing/core/openinvoiceamounts.h"
#include "invoicing/core/openinvoiceerrors.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;

namespace {

// The kind passed when a voucher is inserted. kVoucherListSql has the same 15 written into both
// halves of its union, so the two must change together or new vouchers would not appear in the
// list.
constexpr int kPurchaseVoucherKind = 15;

// The vouchers of the order number: the own ones (the seller as the voucher recorded
// him, with the numbers of the cancelling and cancelled invoices) and those received
// from another site's system, each with the vehicle's buyer status.
const char *const kVoucherListSql =
    "select i.inv_id, i.prefix inv_prefix, i.filing_prefix, i.inv_value, i.curr_netto, i.currency_id, i.rate, "
    "i.perform_date, i.create_date, i.deadline_date, i.memo1, i.paytype_id, i.cus_id, i.inv_st_id, i.inv_std_id, "
    "cu.name akt_dev, i.order_no, i.export_type, 'y' ownsite, nvl(i.print_count, 0) nyomtatas_sz, "
    "nvl(h.cus_h_name, c.cus_name) cus_h_name, nvl(h.cus_h_postcode, c.cus_postcode) cus_h_postcode, "
    "nvl(h.cus_h_city, c.cus_city) cus_h_city, nvl(h.cus_h_address, c.cus_address) cus_h_address, "
    "st.filing_prefix cancel_invoice, sd.filing_prefix cancalled_invoice, v.customer_status "
    "from invoice i join customer c on c.cus_id = i.cus_id "
    "left join cus_history h on h.cus_version_id = i.cus_version_id "
    "left join currency cu on cu.currency_id = i.currency_id "
    "left join invoice st on st.inv_id = i.inv_st_id left join invoice sd on sd.inv_id = i.inv_std_id "
    "left join vehicle_order v on v.own_order_number = i.order_no "
    "where i.inv_type_id = 15 and i.proforma is null and i.order_no = :porder_no "
    "union all "
    "select r.inv_id, r.prefix inv_prefix, r.filing_prefix, r.inv_value, r.curr_netto, cu.currency_id, r.rate, "
    "r.perform_date, r.create_date, r.deadline_date, r.memo1, r.paytype_id, r.cus_id, null inv_st_id, "
    "null inv_std_id, cu.name akt_dev, r.order_no, r.export_type, null ownsite, 0 nyomtatas_sz, "
    "c.cus_name cus_h_name, c.cus_postcode cus_h_postcode, c.cus_city cus_h_city, c.cus_address cus_h_address, "
    "null cancel_invoice, null cancalled_invoice, v.customer_status "
    "from invoice_received r left join customer c on c.cus_id = r.cus_id "
    "left join currency cu on cu.iso_code = r.curr_iso "
    "left join vehicle_order v on v.own_order_number = r.order_no "
    "where r.inv_type_id = 15 and r.order_no = :porder_no order by 3";

QString pvMoney(double value, int decimals)
{
    return qiro::AmountText(value, decimals);
}

} // namespace

// Builds the widgets first and connects the signals last, so no slot runs while a field it uses is
// still null. No voucher data is read here; that waits for Open.
Tpurchase_voucher_frm::Tpurchase_voucher_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("purchase_voucher_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Vételi jegy")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The home amount field gets its decimals here once. The currency amount field starts with two
    // and is adjusted later to the selected currency.
    const int homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;

    auto *seller = new QGroupBox(GetLangText(1003064, QStringLiteral("Eladó")), this);
    GVevonev = new TZCustomComboEdit(seller);
    GVevonev->setObjectName(QStringLiteral("GVevonev"));
    GVevonev->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    GVevonev->setEnabled(false);
    gMemoCustomer = new QPlainTextEdit(seller);
    gMemoCustomer->setObjectName(QStringLiteral("gMemoCustomer"));
    gMemoCustomer->setReadOnly(true);
    gMemoCustomer->setMaximumHeight(60);
    ZSpb_cusevents = new QToolButton(seller);
    ZSpb_cusevents->setObjectName(QStringLiteral("ZSpb_cusevents"));
    ZSpb_cusevents->setText(QStringLiteral("!"));
    auto *sellerRow = new QHBoxLayout;
    sellerRow->addWidget(GVevonev, 1);
    sellerRow->addWidget(ZSpb_cusevents);
    auto *sellerLayout = new QVBoxLayout(seller);
    sellerLayout->addLayout(sellerRow);
    sellerLayout->addWidget(gMemoCustomer);

    auto *buyer = new QGroupBox(GetLangText(1003065, QStringLiteral("Vevő")), this);
    dbc_selfsite = new QComboBox(buyer);
    dbc_selfsite->setObjectName(QStringLiteral("dbc_selfsite"));
    dbc_selfsite->setEnabled(false);
    Memo3 = new QPlainTextEdit(buyer);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setMaximumHeight(60);
    auto *buyerLayout = new QVBoxLayout(buyer);
    buyerLayout->addWidget(dbc_selfsite);
    buyerLayout->addWidget(Memo3);

    // The enabled state of this box is the edit mode itself: Editing reads it and setEditing sets
    // it. Enabling or disabling it elsewhere would switch the mode without updating the buttons.
    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(GroupBox4);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    dbc_paytype = combo("dbc_paytype");
    cdb_currency = combo("cdb_currency");
    export_type = combo("export_type");
    Edit2 = new QLineEdit(GroupBox4);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEnabled(false);
    edit5 = new QLineEdit(GroupBox4);
    edit5->setObjectName(QStringLiteral("edit5"));
    edit5->setMaxLength(60);
    eOrderNumber = new TZCustomComboEdit(GroupBox4);
    eOrderNumber->setObjectName(QStringLiteral("eOrderNumber"));
    eOrderNumber->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    eOrderNumber->setEnabled(false);
    de_create_date = inv::NewOptionalDateEdit(GroupBox4, "de_create_date");
    de_perform_date = inv::NewOptionalDateEdit(GroupBox4, "de_perform_date");
    de_deadline_date = inv::NewOptionalDateEdit(GroupBox4, "de_deadline_date");
    // These marks are what RequiredFieldsFilled looks at in verify_before_write. A field left out
    // of this list must get its own check there if it has to be filled.
    for (QWidget *required : std::initializer_list<QWidget *>{dbc_paytype, de_create_date, de_perform_date,
                                                             de_deadline_date, export_type})
        inv::MarkRequired(required);
    ne_rate = inv::NewAmountEdit(GroupBox4, "ne_rate", 5);
    ne_rate->SetSoftDisabled(true);
    eNetto = inv::NewAmountEdit(GroupBox4, "eNetto", 2);
    eNetto->setEnabled(false);
    enetto_defcurr = inv::NewAmountEdit(GroupBox4, "enetto_defcurr", homeDecimals);
    enetto_defcurr->setEnabled(false);
    l_akt_dev = new QLabel(GroupBox4);
    l_akt_dev->setObjectName(QStringLiteral("l_akt_dev"));
    l_def_dev = new QLabel(GroupBox4);
    l_def_dev->setObjectName(QStringLiteral("l_def_dev"));
    chk_print_after_write = new QCheckBox(GetLangText(1094630, QStringLiteral("Print after write")), GroupBox4);
    chk_print_after_write->setObjectName(QStringLiteral("chk_print_after_write"));
    auto *data = new QGridLayout(GroupBox4);
    // A field's label names it where the field is refused (a required one left empty).
    const auto label = [this](int id, const char *text, QWidget *field = nullptr) {
        auto *caption = new QLabel(GetLangText(id, QString::fromUtf8(text)), GroupBox4);
        caption->setBuddy(field);
        return caption;
    };
    data->addWidget(label(1000090, "Fizetési mód", dbc_paytype), 0, 0);
    data->addWidget(dbc_paytype, 0, 1);
    data->addWidget(label(0, "Vételi jegy szám"), 0, 2);
    data->addWidget(Edit2, 0, 3);
    data->addWidget(label(2204372, "Rendelés szám"), 1, 0);
    data->addWidget(eOrderNumber, 1, 1);
    data->addWidget(label(2102166, "Megjegyzés"), 1, 2);
    data->addWidget(edit5, 1, 3);
    data->addWidget(label(0, "Kelte", de_create_date), 2, 0);
    data->addWidget(de_create_date, 2, 1);
    data->addWidget(label(1003210, "Teljesítés", de_perform_date), 2, 2);
    data->addWidget(de_perform_date, 2, 3);
    data->addWidget(label(2102043, "Fizetési határidő", de_deadline_date), 3, 0);
    data->addWidget(de_deadline_date, 3, 1);
    data->addWidget(label(1000287, "Pénznem"), 3, 2);
    auto *currencyRow = new QHBoxLayout;
    currencyRow->addWidget(cdb_currency, 1);
    currencyRow->addWidget(ne_rate, 1);
    data->addLayout(currencyRow, 3, 3);
    data->addWidget(label(0, "Számla összeg"), 4, 0);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(eNetto, 1);
    amountRow->addWidget(l_akt_dev);
    data->addLayout(amountRow, 4, 1);
    auto *homeRow = new QHBoxLayout;
    homeRow->addWidget(enetto_defcurr, 1);
    homeRow->addWidget(l_def_dev);
    data->addLayout(homeRow, 4, 3);
    data->addWidget(label(0, "Értékesítés iránya", export_type), 5, 0);
    data->addWidget(export_type, 5, 1);
    data->addWidget(chk_print_after_write, 5, 3);

    auto *listBox = new QGroupBox(GetLangText(0, QStringLiteral("Elkészült kivétjegyek")), this);
    grid = new QTableWidget(0, 6, listBox);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({GetLangText(1003132, QStringLiteral("Számla szám")),
                                     GetLangText(4000704, QStringLiteral("Teljesítés dátum")),
                                     GetLangText(1003735, QStringLiteral("Netto")),
                                     GetLangText(0, QStringLiteral("Akt. dev")),
                                     GetLangText(0, QStringLiteral("Storno szla")),
                                     GetLangText(1003225, QStringLiteral("Stornozott"))});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(grid);

    b_new = inv::NewButton(this, "b_new", 1000032, "Új");
    b_mod = inv::NewButton(this, "b_mod", 1000355, "Módosít");
    b_storno = inv::NewButton(this, "b_storno", 0, "Storno");
    b_print = inv::NewButton(this, "b_print", 1000070, "Print");
    b_invoice = inv::NewButton(this, "b_invoice", 0, "Számlázás");
    ZButton2 = inv::NewButton(this, "ZButton2", 1000036, "Mégsem");
    MarkCancelButton(ZButton2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_mod, b_storno, b_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_invoice);
    buttons->addWidget(ZButton2);

    auto *parties = new QHBoxLayout;
    parties->addWidget(seller, 1);
    parties->addWidget(buyer, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(parties);
    layout->addWidget(GroupBox4);
    layout->addWidget(listBox, 1);
    layout->addLayout(buttons);
    resize(760, 620);

    // Selecting another row shows that voucher. openList blocks this signal while it fills the
    // grid and calls the slot itself at the end.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { Q_INVOICEAfterScroll(); });
    connect(b_new, &QPushButton::clicked, this, &Tpurchase_voucher_frm::b_newClick);
    connect(b_mod, &QPushButton::clicked, this, &Tpurchase_voucher_frm::b_modClick);
    connect(b_storno, &QPushButton::clicked, this, &Tpurchase_voucher_frm::b_stornoClick);
    connect(b_print, &QPushButton::clicked, this, &Tpurchase_voucher_frm::b_printClick);
    connect(b_invoice, &QPushButton::clicked, this, &Tpurchase_voucher_frm::b_invoiceClick);
    connect(ZButton2, &QPushButton::clicked, this, &Tpurchase_voucher_frm::ZButton2Click);
    connect(ZSpb_cusevents, &QToolButton::clicked, this, &Tpurchase_voucher_frm::ZSpb_cuseventsClick);
    connect(GVevonev, &TZCustomComboEdit::OnButtonClick, this, &Tpurchase_voucher_frm::GVevonevButtonClick);
    // textEdited comes only from typing, not from setText, so filling in the name by code keeps
    // cus_id. A name typed by hand drops the partner, and verify_before_write then refuses the
    // voucher until one is chosen.
    connect(GVevonev, &QLineEdit::textEdited, this, [this] { cus_id = 0; });
    connect(eOrderNumber, &TZCustomComboEdit::OnButtonClick, this, &Tpurchase_voucher_frm::eOrderNumberButtonClick);
    // The items carry their query row as a map under Qt::UserRole + 1, keyed by column name;
    // currencyDecimals reads DEC from the same map.
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] {
        l_akt_dev->setText(cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("NAME")).toString());
    });
    // textChanged also fires when code sets a value. The handler therefore relies on loading and
    // in_amount to tell a calculation that is wanted from one caused by filling the fields.
    connect(eNetto, &QLineEdit::textChanged, this, [this] { changed_invoice_defcurr_value(false); });
    connect(enetto_defcurr, &QLineEdit::textChanged, this, [this] { changed_invoice_defcurr_value(true); });
    FinishCreate();
}

// There is no separate mode flag, so the answer cannot differ from what the user sees: the entry
// fields are usable exactly while this is true.
bool Tpurchase_voucher_frm::Editing() const
{
    return GroupBox4->isEnabled();
}

// With no currency selected the map is empty and the result is 0 decimals.
int Tpurchase_voucher_frm::currencyDecimals() const
{
    return cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("DEC")).toInt();
}

// Prepares the window before it is shown. False means that starting a new voucher ended early, and
// the caller must then not show the window. An exception leaves through here to
// ShowPurchaseVoucher, which reports it.
bool Tpurchase_voucher_frm::Open(const QString &orderNo, int sellerId, int buyerStatus, double purchasePrice)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Stays true for the whole opening. It stops the amount handlers while fields are filled, and
    // together with the hidden window it makes closeWith record the outcome instead of ending a
    // dialog that is not running.
    loading = true;
    order_no = orderNo;
    buyer_status = buyerStatus;
    purchase_price = purchasePrice;
    inv_id = 0;
    inv::FillComboFromQuery(dbc_selfsite, QStringLiteral("select site_id, name from site where deleted is null order by site_id"),
                            "SITE_ID", "NAME", false);
    inv::FillComboFromQuery(export_type,
                            QStringLiteral("select item_id, description from code_list where list_name = 'export_type' "
                                           "and deleted is null order by item_id"),
                            "ITEM_ID", "DESCRIPTION", false);
    inv::FillComboFromQuery(dbc_paytype,
                            QStringLiteral("select paytype_id, description, def_deadline from paytype where deleted is "
                                           "null order by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    inv::FillComboFromQuery(cdb_currency,
                            QStringLiteral("select currency_id, iso_code, name, dec from currency where deleted is null "
                                           "order by currency_id"),
                            "CURRENCY_ID", "ISO_CODE", false);
    const TCurrencyData &home = dm->DefaultCurrencyData();
    // The home currency goes with rate 1, the starting point for a new voucher. A selected
    // existing voucher replaces both with its own stored values in Q_INVOICEAfterScroll.
    inv::SelectByKey(cdb_currency, home.currency_id);
    ne_rate->SetValue(1);
    inv::SelectByKey(dbc_selfsite, dm->CurrentSiteId());
    l_def_dev->setText(home.currency_name.isEmpty() ? home.currency_iso_code : home.currency_name);
    dm->LoadSiteAddressMemo(dm->CurrentSiteId(), Memo3);
    eOrderNumber->setText(orderNo);
    eOrderNumber->SetCustomValue(orderNo);
    // View mode has to be set before the list is read, because openList ends in
    // Q_INVOICEAfterScroll, which shows a row only when not editing.
    setEditing(false);
    openList(0);
    // No voucher yet: the seller handed in becomes the partner. If the creation date is still
    // empty, the payment defaults only leave their number of days in deadline_days, and b_newClick
    // works out the deadline from it.
    if (rows.isEmpty() && sellerId > 0) {
        showSeller(sellerId);
        Set_ugyfel_fizmod_dates();
        inv::SelectByKey(export_type, dm->GetDefaultExportType(sellerId));
    }
    // With vouchers present, openList has already set cus_id from the selected row, and that
    // partner wins over the sellerId passed in.
    cus_id = rows.isEmpty() ? sellerId : cus_id;
    if (rows.isEmpty()) {
        // The empty list lets this call pass the button check in b_newClick. A missing right,
        // booking or prefix ends it through closeWith(false), which sets cancelled_early.
        b_newClick();
        if (cancelled_early)
            return false;
    }
    loading = false;
    return true;
}

// Reads the vouchers again and selects the one whose id is focusId. With 0, or an id that is not
// in the result, the first row is selected. The query sorts by its third column, the filing
// prefix.
void Tpurchase_voucher_frm::openList(int focusId)
{
    rows = RegisterQueryRows(QString::fromLatin1(kVoucherListSql), {{QStringLiteral("porder_no"), order_no}});
    // Without the block, resizing the grid and moving the current cell would run
    // Q_INVOICEAfterScroll against a half-filled grid. The call at the end replaces those signals
    // with a single one.
    const QSignalBlocker block(grid);
    grid->setRowCount(int(rows.size()));
    int focusRow = 0;
    // Grid row r always shows rows.at(r). currentRow depends on this match, so sorting the grid by
    // itself would make the buttons act on the wrong voucher.
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap &row = rows.at(r);
        const auto cell = [&](int column, const QString &text, bool number = false) {
            auto *item = new QTableWidgetItem(text);
            if (number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, column, item);
        };
        cell(0, row.value(QStringLiteral("FILING_PREFIX")).toString());
        cell(1, qiro::ShortDateText(inv::ReplyDate(row.value(QStringLiteral("PERFORM_DATE")))));
        cell(2, pvMoney(row.value(QStringLiteral("CURR_NETTO")).toDouble(), 2), true);
        cell(3, row.value(QStringLiteral("AKT_DEV")).toString());
        cell(4, row.value(QStringLiteral("CANCEL_INVOICE")).toString());
        cell(5, row.value(QStringLiteral("CANCALLED_INVOICE")).toString());
        if (focusId > 0 && row.value(QStringLiteral("INV_ID")).toInt() == focusId)
            focusRow = r;
    }
    grid->resizeColumnsToContents();
    // An empty list gets row -1, meaning no current cell, so currentRow returns an empty map.
    grid->setCurrentCell(rows.isEmpty() ? -1 : focusRow, 0);
    Q_INVOICEAfterScroll();
}

// Returns an empty map when nothing is selected or the index lies outside rows. Callers then read
// an id of 0 and empty texts, which they treat as no voucher.
QVariantMap Tpurchase_voucher_frm::currentRow() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < rows.size() ? rows.at(r) : QVariantMap();
}

// Keeps three things in step: cus_id, which is written to the database, the displayed name and
// address, and the custom value of the name field. Change the seller through this method rather
// than by setting one of them.
void Tpurchase_voucher_frm::showSeller(int id)
{
    cus_id = id;
    DisplayCustomer(id, 0, GVevonev, gMemoCustomer, ZSpb_cusevents);
    GVevonev->SetCustomValue(id);
}

// Selects the partner's payment method and remembers the payment days for later. With a creation
// date of 10 March and 8 days the deadline becomes 18 March; without a valid creation date only
// the days are kept.
void Tpurchase_voucher_frm::Set_ugyfel_fizmod_dates()
{
    if (cus_id <= 0)
        return;
    deadline_days = inv::ApplyPartnerPaymentDefaults(dbc_paytype, cus_id);
    const QDate created = inv::OptionalDate(de_create_date);
    if (created.isValid())
        inv::SetOptionalDate(de_deadline_date, created.addDays(deadline_days));
}

// Brings fields and buttons in line with the selected voucher. While a voucher is being entered or
// changed it touches neither, so moving through the list cannot overwrite the input.
void Tpurchase_voucher_frm::Q_INVOICEAfterScroll()
{
    const QVariantMap row = currentRow();
    const int id = row.value(QStringLiteral("INV_ID")).toInt();
    // The query gives 'y' for vouchers of the own system and null for received ones, so a
    // non-empty text is the whole test.
    const bool own = !row.value(QStringLiteral("OWNSITE")).toString().isEmpty();
    // Either link is enough to lock the voucher: one is set when it is tied to a cancelling
    // invoice, the other when it is tied to a cancelled one.
    const bool cancelling = row.value(QStringLiteral("INV_ST_ID")).toInt() != 0;
    const bool cancelled = row.value(QStringLiteral("INV_STD_ID")).toInt() != 0;
    const bool printed = row.value(QStringLiteral("NYOMTATAS_SZ")).toInt() != 0;
    if (id > 0 && !Editing()) {
        // Stored amounts and the stored rate must appear as written, so the recalculation is held
        // off while they are set. The former value is restored rather than false, because during
        // Open the flag is already true and has to stay so.
        const bool wasLoading = std::exchange(loading, true);
        const auto restore = qScopeGuard([&] { loading = wasLoading; });
        cus_id = row.value(QStringLiteral("CUS_ID")).toInt();
        GVevonev->setText(row.value(QStringLiteral("CUS_H_NAME")).toString());
        GVevonev->SetCustomValue(cus_id);
        gMemoCustomer->setPlainText(row.value(QStringLiteral("CUS_H_POSTCODE")).toString() + QLatin1Char(' ') +
                                    row.value(QStringLiteral("CUS_H_CITY")).toString() + QLatin1Char('\n') +
                                    row.value(QStringLiteral("CUS_H_ADDRESS")).toString());
        inv::SelectByKey(cdb_currency, row.value(QStringLiteral("CURRENCY_ID")));
        // The order counts: the decimals come from the currency selected just above, and they must
        // be in place before the amount is set.
        eNetto->SetDecimalPlaces(currencyDecimals());
        eNetto->SetValue(row.value(QStringLiteral("CURR_NETTO")).toDouble());
        enetto_defcurr->SetValue(row.value(QStringLiteral("INV_VALUE")).toDouble());
        inv::SelectByKey(dbc_paytype, row.value(QStringLiteral("PAYTYPE_ID")));
        inv::SetOptionalDate(de_perform_date, inv::ReplyDate(row.value(QStringLiteral("PERFORM_DATE"))));
        inv::SetOptionalDate(de_create_date, inv::ReplyDate(row.value(QStringLiteral("CREATE_DATE"))));
        inv::SetOptionalDate(de_deadline_date, inv::ReplyDate(row.value(QStringLiteral("DEADLINE_DATE"))));
        ne_rate->SetValue(row.value(QStringLiteral("RATE")).toDouble());
        inv::SelectByKey(export_type, row.value(QStringLiteral("EXPORT_TYPE")));
        eOrderNumber->setText(row.value(QStringLiteral("ORDER_NO")).toString());
        edit5->setText(row.value(QStringLiteral("MEMO1")).toString());
        Edit2->setText(row.value(QStringLiteral("FILING_PREFIX")).toString());
    }
    if (Editing())
        return;
    // A voucher stays changeable while the vehicle is not further than status 3 and the
    // voucher is neither part of a cancellation nor printed; a printed one may still be
    // cancelled. Vouchers received from elsewhere are only listed.
    const bool changeable = id > 0 && own && buyer_status <= 3 && !cancelling && !cancelled;
    // An own voucher at status 3, not printed and not cancelled, can be changed and cancelled;
    // once printed it can only be cancelled; at status 4 it can be neither. The status tested here
    // is the one handed to Open.
    b_mod->setEnabled(changeable && !printed);
    b_storno->setEnabled(changeable);
    b_print->setEnabled(id > 0 && own);
    // b_newClick gives this button another text during entry, so the usual one is put back on
    // return to view mode.
    b_print->setText(GetLangText(1000070, QStringLiteral("Print")));
    // An empty list always allows a new voucher. Otherwise the vehicle status read with the row
    // decides: 3 allows another one, 4 does not.
    b_new->setEnabled(rows.isEmpty() || row.value(QStringLiteral("CUSTOMER_STATUS")).toInt() < 4);
}

// Switching on disables the list actions, but switching off does not enable them again, since that
// depends on the selected voucher. Call Q_INVOICEAfterScroll after leaving edit mode, as
// ZButton2Click does.
void Tpurchase_voucher_frm::setEditing(bool editing)
{
    GroupBox4->setEnabled(editing);
    b_invoice->setEnabled(editing);
    if (editing) {
        b_new->setEnabled(false);
        b_mod->setEnabled(false);
        b_storno->setEnabled(false);
    }
}

// The common way out for success and refusal. Accepted is what makes ShowPurchaseVoucher return
// true, so pass true only after something was written.
void Tpurchase_voucher_frm::closeWith(bool ok)
{
    if (loading && !isVisible()) {
        // Still opening: the window is not shown at all.
        cancelled_early = !ok;
        return;
    }
    done(ok ? Accepted : Rejected);
}

// Starts a new voucher, either from the button or from Open. It fills the amounts, booking data,
// prefix and dates, and enters edit mode only after every check has passed, so a refusal never
// leaves the fields open for entry.
void Tpurchase_voucher_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The button state counts only when vouchers exist; with an empty list the call goes through,
    // which Open relies on.
    if (!b_new->isEnabled() && !rows.isEmpty())
        return;
    if (!dm->CheckRight(QStringLiteral("ucar_func_invoice_create"))) {
        closeWith(false);
        return;
    }
    if (cdb_currency->currentIndex() < 0) {
        inv::SelectByKey(cdb_currency, dm->DefaultCurrencyData().currency_id);
        ne_rate->SetValue(1);
    }
    // The amount calculation below needs loading to be false. Each later exit restores the former
    // value before calling closeWith, because closeWith uses the flag to recognise the opening
    // phase; without that, a refusal during Open would not reach cancelled_early.
    const bool wasLoading = std::exchange(loading, false);
    // The purchase price goes into the currency field, so that side counts as the entered one and
    // the home amount follows from it.
    home_entered_last = false;
    eNetto->SetDecimalPlaces(currencyDecimals());
    eNetto->SetValue(purchase_price);
    // Called directly because setting the price sends no textChanged when the field already shows
    // the same text, and the home amount would then keep its old value.
    changed_invoice_defcurr_value(false);
    // A further voucher for the same order takes over the seller of the selected one, with his
    // current address and payment defaults in place of those stored with the voucher. For an empty
    // list Open has already done this.
    if (!rows.isEmpty() && cus_id > 0) {
        showSeller(cus_id);
        Set_ugyfel_fizmod_dates();
        inv::SelectByKey(export_type, dm->GetDefaultExportType(cus_id));
    }
    edit_new = true;
    double taxValue = 0;
    // The booking comes from the system parameter named here, and the call fills the booking, tax
    // and line text that voucherParams later sends.
    dm->GetPrefixTaxAndBooking(QStringLiteral("purchase_voucher_bookid"), book_id, tax_id, ksh_id, taxValue,
                               account_code, ksh_number, line_text, false, 0, 0);
    tax_value = taxValue;
    // Both ids are needed for the voucher's line. The message names the booking first and mentions
    // the tax code only when a booking exists; the ids are then cleared so that no half-filled set
    // stays behind.
    if (book_id <= 0 || tax_id <= 0) {
        AppMessageDlg(GetLangText(1011658, QStringLiteral("A vételi jegy jogcíme nincs beállítva!")) + QLatin1Char('\n') +
                          (book_id <= 0 ? GetLangText(1011384, QStringLiteral("Nincs jogcím megadva"))
                                        : GetLangText(1008041, QStringLiteral("Nincs ÁFA kód megadva!"))),
                      mtWarning, mbOK);
        book_id = tax_id = ksh_id = 0;
        line_text.clear();
        loading = wasLoading;
        closeWith(false);
        return;
    }
    inv_id = 0;
    cdb_currency->setEnabled(true);
    inv::SelectByKey(dbc_selfsite, dm->CurrentSiteId());
    const QString prefix = dm->GetSysParamStr(QStringLiteral("purchase_voucher_prefix"));
    // For a new voucher this field holds the bare prefix, which insert_invoice passes on. For a
    // written one Q_INVOICEAfterScroll puts the filing number in the same field.
    Edit2->setText(prefix);
    if (prefix.isEmpty()) {
        dm->ShowSysParamNotSet(QStringLiteral("purchase_voucher_prefix"));
        loading = wasLoading;
        closeWith(false);
        return;
    }
    const QList<QVariantMap> prefixRows =
        RegisterQueryRows(QStringLiteral("select autoprint, default_format_id from prefix where prefix_value = :p"),
                          {{QStringLiteral("p"), prefix}});
    const QVariantMap prefixRow = prefixRows.isEmpty() ? QVariantMap() : prefixRows.first();
    // The box starts ticked when the prefix row has a non-empty autoprint value. An unknown prefix
    // gives an empty row, which leaves it unticked and format_id at 0.
    chk_print_after_write->setChecked(!prefixRow.value(QStringLiteral("AUTOPRINT")).isNull() &&
                                      !prefixRow.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    format_id = prefixRow.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    setEditing(true);
    // Printing stays possible during entry; b_printClick then writes a proforma instead of
    // printing the selected voucher.
    b_print->setEnabled(true);
    b_print->setText(GetLangText(1006024, QStringLiteral("Print")));
    const QDate today = dm->GetServerDateTime().date();
    // All three dates start from the server's day, not the workstation's. With 3 May and
    // deadline_days of 15 the deadline is 18 May; with 0 it is the same day.
    inv::SetOptionalDate(de_perform_date, today);
    inv::SetOptionalDate(de_create_date, today);
    inv::SetOptionalDate(de_deadline_date, today.addDays(deadline_days));
    loading = wasLoading;
    dbc_paytype->setFocus();
}

// Changes the selected voucher. Its header is already in the fields from Q_INVOICEAfterScroll, so
// only the booking, tax and text of its line are read here, taken from the first item by item
// number.
void Tpurchase_voucher_frm::b_modClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_mod->isEnabled() || !dm->CheckRight(QStringLiteral("ucar_func_invoice_create")))
        return;
    const QVariantMap row = currentRow();
    const QList<QVariantMap> items = RegisterQueryRows(
        QStringLiteral("select invitem_id, temptype_id item_type, art_name, book_id, tax_id, curr_netto + curr_vat "
                       "curr_brutto, order_no serial_number from inv_item where inv_id = :PINV_ID order by item_no"),
        {{QStringLiteral("PINV_ID"), row.value(QStringLiteral("INV_ID"))}});
    edit_new = false;
    // Kept separately from the grid selection, because the user can still move through the list
    // while editing; UPDATE_OPEN_INVOICE gets this id.
    inv_id = row.value(QStringLiteral("INV_ID")).toInt();
    if (!items.isEmpty()) {
        book_id = items.first().value(QStringLiteral("BOOK_ID")).toInt();
        tax_id = items.first().value(QStringLiteral("TAX_ID")).toInt();
        line_text = items.first().value(QStringLiteral("ART_NAME")).toString();
    }
    setEditing(true);
    // The currency of a written voucher cannot be changed. b_newClick enables the list again.
    cdb_currency->setEnabled(false);
    dbc_paytype->setFocus();
}

// Brings the amounts and the rate back into agreement after either amount changes. Typing in
// eNetto, for example, sets enetto_defcurr, whose own textChanged comes back here and returns at
// once because in_amount is set.
void Tpurchase_voucher_frm::changed_invoice_defcurr_value(bool homeEntered)
{
    if (loading || in_amount)
        return;
    in_amount = true;
    const auto done = qScopeGuard([this] { in_amount = false; });
    // Only a field with the focus can become the entered side. Values set by code therefore leave
    // the last choice standing, and the calculation keeps starting from the amount the user typed.
    if (homeEntered && enetto_defcurr->hasFocus())
        home_entered_last = true;
    else if (!homeEntered && eNetto->hasFocus())
        home_entered_last = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The calculation works on Decimal values and changes them in place; doubles are used only to
    // read from and write to the fields. All three are written back, since the rate may change as
    // well as the amounts.
    inv::TPurchaseVoucherAmounts a{Decimal::FromDouble(eNetto->Value()), Decimal::FromDouble(enetto_defcurr->Value()),
                                   Decimal::FromDouble(ne_rate->Value())};
    inv::PurchaseVoucherAmountChanged(a, home_entered_last, dm->GetSysParamFlag(QStringLiteral("inverse_rate")),
                                      currencyDecimals(), dm->DefaultCurrencyData().currency_decimal);
    eNetto->SetValue(a.currency.ToDouble());
    enetto_defcurr->SetValue(a.home.ToDouble());
    ne_rate->SetValue(a.rate.ToDouble());
}

// Stops at the first missing item, so the user sees one message at a time. Both writing and the
// proforma print go through it, since both end in a database insert.
bool Tpurchase_voucher_frm::verify_before_write()
{
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(id, QString::fromUtf8(text)), mtWarning, mbOK);
        // Some of these fields are disabled and cannot take the focus; the message alone has to do
        // then.
        if (focus->isEnabled())
            focus->setFocus();
        return false;
    };
    if (Edit2->text().trimmed().isEmpty())
        return refuse(1003631, "Nincs számlaszám megadva!", Edit2);
    if (cus_id <= 0)
        return refuse(1003633, "Nincs partner megadva!", GVevonev);
    if (eOrderNumber->text().trimmed().isEmpty())
        return refuse(1003634, "Nincs rendelési szám megadva!", eOrderNumber);
    // With nothing selected the key converts to 0, which falls under the same refusal.
    if (dbc_paytype->currentData().toInt() <= 0)
        return refuse(1003636, "Nincs fizetési mód megadva!", dbc_paytype);
    // The dates and the sales direction are required: an emptied deadline is refused by
    // its name, not written as a voucher without a deadline.
    return RequiredFieldsFilled(GroupBox4);
}

// The values shared by insert and update. Each caller appends what only its own procedure takes,
// so a parameter added here reaches both procedures.
QList<QPair<QString, QVariant>> Tpurchase_voucher_frm::voucherParams() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Net and gross are always equal, so no tax is shown separately. With 1000 in eNetto and
    // 400000 in enetto_defcurr, both currency parameters are 1000 and both home parameters are
    // 400000.
    return {{QStringLiteral("pperform_date"), inv::VoucherDay(inv::OptionalDate(de_perform_date))},
            {QStringLiteral("pcreate_date"), inv::VoucherDay(inv::OptionalDate(de_create_date))},
            {QStringLiteral("pDeadline_date"), inv::VoucherDay(inv::OptionalDate(de_deadline_date))},
            {QStringLiteral("pPAYTYPE_ID"), dbc_paytype->currentData()},
            {QStringLiteral("pcustomer"), cus_id},
            {QStringLiteral("pcusver"), QString()},
            {QStringLiteral("puser"), dm->LoggedUserData().id},
            {QStringLiteral("psite"), dbc_selfsite->currentData()},
            {QStringLiteral("porder_no"), eOrderNumber->text().trimmed().toUpper()},
            {QStringLiteral("pmemo1"), edit5->text()},
            {QStringLiteral("pbrutto"), enetto_defcurr->Value()},
            {QStringLiteral("pNetto"), enetto_defcurr->Value()},
            {QStringLiteral("pcurr_brutto"), eNetto->Value()},
            {QStringLiteral("pcurr_Netto"), eNetto->Value()},
            {QStringLiteral("pcurrency_id"), cdb_currency->currentData()},
            {QStringLiteral("prate"), ne_rate->Value()},
            {QStringLiteral("pVIN"), QString()},
            {QStringLiteral("pbookid"), book_id},
            {QStringLiteral("pCikknev"), line_text},
            {QStringLiteral("ptax_id"), tax_id},
            {QStringLiteral("pexport_type"), export_type->currentData()}};
}

// Returns the new id, or 0 when the database refused for a known reason that has already been
// shown to the user. A proforma is stored with 'P', and kVoucherListSql leaves such rows of the
// own system out of the list.
int Tpurchase_voucher_frm::insert_invoice(bool proforma)
{
    const QString prefix = Edit2->text().trimmed();
    try {
        QList<QPair<QString, QVariant>> params = voucherParams();
        params << qMakePair(QStringLiteral("PINV_TYPE_ID"), QVariant(kPurchaseVoucherKind))
               << qMakePair(QStringLiteral("pszlaszam"), QVariant(QString()))
               << qMakePair(QStringLiteral("piktatszam"), QVariant(prefix))
               << qMakePair(QStringLiteral("pproforma"), QVariant(proforma ? QStringLiteral("P") : QString()));
        const QVariantMap out = RunRegisterProc(QStringLiteral("INSERT_OPEN_INVOICE"), params, {QStringLiteral("OINVID")});
        return out.value(QStringLiteral("OINVID")).toInt();
    } catch (const Exception &e) {
        // The error number decides how the refusal is shown: by a text id, as a fixed text, or as
        // a text in which %s is replaced by the prefix that was tried.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        const inv::TPurchaseVoucherError err = inv::PurchaseVoucherInsertErrorFor(code);
        switch (err.kind) {
        case inv::TPurchaseVoucherError::Unhandled:
            // Passes the original exception on to b_invoiceClick or b_printClick, which both give
            // it to the general handler.
            throw;
        case inv::TPurchaseVoucherError::ByTextId:
            Tdata_mod::ShowOraErrorByTextId(e.Message(), code, err.textId);
            break;
        case inv::TPurchaseVoucherError::Text:
            AppMessageDlg(GetLangText(err.textId, QString::fromUtf8(err.defaultText)), mtError, mbOK);
            break;
        case inv::TPurchaseVoucherError::PrefixFormat:
            AppMessageDlg(GetLangText(err.textId, QString::fromUtf8(err.defaultText)).replace(QStringLiteral("%s"), prefix),
                          mtError, mbOK);
            break;
        }
        return 0;
    }
}

// Ignores ids of 0 and below, so the result of a refused insert can be passed in directly.
void Tpurchase_voucher_frm::printinvoice(int invoiceId)
{
    if (invoiceId <= 0)
        return;
    int id = invoiceId;
    ShowSellInvoice(this, 0, id, QString(), false, false, true, false, false, false, 0, false, false, QString());
}

// Writes the voucher, as a new one or as a change depending on edit_new. The window closes only
// after a successful write; each refusal returns with the input still in place.
void Tpurchase_voucher_frm::b_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_invoice->isEnabled())
        return;
    // Takes the focus away from the field being edited, so that it handles losing the focus before
    // its value is read.
    b_invoice->setFocus();
    try {
        if (!verify_before_write())
            return;
        // For a written voucher Edit2 shows the filing number, so the plain prefix has to come
        // from the list row.
        const QString prefix = edit_new ? Edit2->text().trimmed() : currentRow().value(QStringLiteral("INV_PREFIX")).toString();
        // The id is 0 for a new voucher, which has none yet. A failed date check puts the user on
        // the creation date.
        if (!dm->VerifyInvoiceDates(prefix, edit_new ? 0 : inv_id, true, inv::OptionalDate(de_create_date),
                                    inv::OptionalDate(de_perform_date))) {
            de_create_date->setFocus();
            return;
        }
        if (edit_new) {
            // A refused voucher keeps the window open with what was entered: nothing was
            // written, so the caller must not read the vehicle back as bought.
            const int id = insert_invoice(false);
            if (id <= 0)
                return;
            inv_id = id;
            // Printing comes after the insert because it needs the id, and before closing because
            // the print uses this window as its owner.
            if (chk_print_after_write->isChecked())
                printinvoice(id);
            closeWith(true);
            return;
        }
        try {
            QList<QPair<QString, QVariant>> params = voucherParams();
            params << qMakePair(QStringLiteral("pinv_id"), QVariant(inv_id))
                   << qMakePair(QStringLiteral("pszlaszam"), QVariant(Edit2->text().trimmed()));
            RunRegisterProc(QStringLiteral("UPDATE_OPEN_INVOICE"), params);
        } catch (const Exception &e) {
            // Only the closed-period error is answered here. Any other one is thrown again and
            // caught by the outer handler of this method.
            if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20100)
                throw;
            // Nothing was changed: the window stays in edit mode.
            AppMessageDlg(GetLangText(1011476, QStringLiteral("Zárás megsértése")), mtError, mbOK);
            return;
        }
        AppMessageDlg(GetLangText(1005629, QStringLiteral("A számla módosítása megtörtént.")), mtInformation, mbOK);
        closeWith(true);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Cancels the voucher selected in the list, not the one in inv_id. The button is off during
// editing, so the two cannot be mixed up. Success closes the window as accepted, so the caller
// learns that the vouchers changed.
void Tpurchase_voucher_frm::b_stornoClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_storno->isEnabled() || !dm->CheckRight(QStringLiteral("ucar_func_invoice_create")))
        return;
    if (AppMessageDlg(GetLangText(1003603, QStringLiteral("Biztosan stornózza a számlát?")), mtConfirmation,
                      mbYes | mbNo) == mrNo)
        return;
    try {
        RunRegisterProc(QStringLiteral("INVOICE_STORNO"),
                        {{QStringLiteral("pinv"), currentRow().value(QStringLiteral("INV_ID"))},
                         {QStringLiteral("puser"), dm->LoggedUserData().id},
                         {QStringLiteral("pstornodat"), QString()},
                         {QStringLiteral("pcashier_id"), QString()},
                         {QStringLiteral("plock"), QStringLiteral("y")}},
                        {QStringLiteral("end_inv")});
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // A missing right and a closed period have their own messages; anything else goes to the
        // general handler. In each case the window stays open with the list unchanged.
        if (code == -20111) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1012609, QStringLiteral("Nincs jogosultsága: %s"));
            return;
        }
        if (code == -20100) {
            AppMessageDlg(GetLangText(1011476, QStringLiteral("Zárás megsértése")), mtError, mbOK);
            return;
        }
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The list no longer matches the database after the cancellation. rows is emptied before the
    // grid, so a selection signal sent while the grid shrinks finds no voucher to show.
    rows.clear();
    grid->setRowCount(0);
    closeWith(true);
}

// In view mode prints the selected voucher; during entry it checks the input and prints a proforma
// made from it, leaving the entry open.
void Tpurchase_voucher_frm::b_printClick()
{
    if (!b_print->isEnabled())
        return;
    const int id = currentRow().value(QStringLiteral("INV_ID")).toInt();
    if (!Editing() && id > 0) {
        printinvoice(id);
        // Printing can raise the print count, which takes away the right to change the voucher.
        // Reading the list again updates the buttons and keeps the same voucher selected.
        openList(id);
        return;
    }
    if (!Editing())
        return;
    // A voucher being entered prints as a proforma written for the print alone.
    try {
        if (!verify_before_write())
            return;
        printinvoice(insert_invoice(true));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// The first press during editing only goes back to view mode and shows the selected voucher again,
// dropping the input. The next press closes the window. With an empty list there is no voucher to
// show, so the entered values stay visible but locked.
void Tpurchase_voucher_frm::ZButton2Click()
{
    if (Editing()) {
        setEditing(false);
        Q_INVOICEAfterScroll();
        return;
    }
    closeWith(false);
}

void Tpurchase_voucher_frm::ZSpb_cuseventsClick()
{
    if (cus_id > 0)
        TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {cus_id, false}, QStringLiteral("crm"));
}

// The choice works on a copy of cus_id, so a cancelled selection leaves the current seller as he
// was.
void Tpurchase_voucher_frm::GVevonevButtonClick()
{
    int id = cus_id;
    if (inv::ChooseVoucherPartner(this, id, GVevonev, gMemoCustomer, export_type))
        showSeller(id);
}

void Tpurchase_voucher_frm::eOrderNumberButtonClick()
{
    inv::ChooseOrderNumberInto(eOrderNumber);
}

// Returns true only when a voucher was written, changed or cancelled. A missing right, an early
// end in Open, an error while opening, or a window that was only used for viewing or printing
// gives false, so the caller can take true as a sign to read the vehicle's data again.
bool ShowPurchaseVoucher(const QString &orderNo, int sellerId, int buyerStatus, double purchasePrice, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("W-INV_TYPE_veteli_jegy")))
        return false;
    Tpurchase_voucher_frm form(owner);
    try {
        // Open runs before exec so that a refusal never shows the window. An error during opening
        // is reported here and treated like a refusal.
        if (!form.Open(orderNo, sellerId, buyerStatus, purchasePrice))
            return false;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&form, e);
        return false;
    }
    return form.exec() == QDialog::Accepted;
}
