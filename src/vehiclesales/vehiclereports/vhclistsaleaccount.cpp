/*
 * Shows a dialog that lists the vehicle vouchers of a period, incoming amounts as they are and
 * outgoing ones with the sign turned. OpenReport takes the statement from VhcTurnoverSql, binds
 * the dates, the translated texts, the brand and the values of VhcTurnoverModeParams, and opens
 * qry_report, which feeds the grid through ds_report. A change of date, brand or price choice
 * closes the query, so the rows on screen belong to the filters beside them.
 * ShowVehicleTurnoverList sets mode, 1 for new and 2 for used vehicles, before the dialog runs; it
 * selects the parameter values and the card opened by a double click.
 */
#include "vehiclesales/vehiclereports/vhclistsaleaccount.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "framework/appevents.h"
#include "framework/searchconditions.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::vehiclesales {

// Returns the lines of one statement: four selects joined by union, for incoming and outgoing
// invoices and then incoming and outgoing internal vouchers. The flag changes only the outgoing
// invoices. An outgoing item of 100 net gives -100 at the sale price; otherwise the amount is the
// negated purchase value that the database function returns for the order at the end of the
// period.
QStringList VhcTurnoverSql(bool salePrice)
{
    // Ends each of the four select lists. The numeric status is selected along with its display
    // text because the double click passes the number on to the deal card.
    const QString status = QStringLiteral(
        "GET_CAR_STAT_BY_ORDERNO(i.ORDER_NO, :pcar_modul_type) cus_status, "
        "PARAMSNAME(:pcus_status_tbl_name, NULL, GET_CAR_STAT_BY_ORDERNO(i.ORDER_NO, :pcar_modul_type)) customer_status");
    // The shared fragments rely on the aliases h for the voucher head and i for its item, so each
    // select has to use these two names.
    const QString invoice = QStringLiteral(
        "i.ORDER_NO voucher_order_no, h.filing_prefix voucher_number, "
        "prefix_str(h.inv_prefix, h.inv_year, h.inv_serial) docketing_number, h.perform_date voucher_date, ");
    // Must give the same four columns in the same order as the invoice fragment, since union
    // matches columns by position. An internal voucher has a single number here, so it fills both
    // the voucher number and the docketing number.
    const QString internal = QStringLiteral(
        "i.ORDER_NO voucher_order_no, prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) voucher_number, "
        "prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) docketing_number, h.voucher_date voucher_date, ");
    // A null brand lets everything through. The text begins without a space, so the text put
    // before it has to end with one, as "is not null " does.
    const QString brand = QStringLiteral("and (:pbrand_id is null or i.brand_id = :pbrand_id)");
    // Limits the internal vouchers to four types whose numbers come from VhcTurnoverModeParams,
    // and leaves out items that have no order number.
    const QString internalTypes =
        QStringLiteral("and h.internal_voucher_type_id in (:pivt_vhc, :pivt_stock_inout, :pivt_asset_inout, "
                       ":pivt_vhc_devalue) and i.ORDER_NO is not null ");
    // The four selects must keep the same number and order of columns: type, direction, the four
    // voucher columns, the net amount, the two status columns. The closing order by uses column
    // aliases and applies to the joined result. Proforma invoices are left out of both invoice
    // selects, and the condition from UncancelledInvoiceSql is added only for the book value, not
    // for the sale price.
    return {
        // Incoming invoices: the vehicle's cost-of-goods items.
        QStringLiteral("select :pvoucher_type_inv voucher_type, :pvoucher_direction_in voucher_direction, ") +
            invoice + QStringLiteral("nvl(i.netto, 0) voucher_netto, ") + status,
        QStringLiteral("from invoice h, inv_item i where i.inv_id = h.inv_id and h.proforma is null "
                       "and h.perform_date between :pfrom_date and :pto_date "
                       "and i.book_id in (select g.book_id from gk_elabe_jogcimek g where g.gk_jogc_type = "
                       ":pGK_JOGC_TYPE) "
                       "and i.ORDER_NO is not null ") +
            brand,
        QStringLiteral("union"),
        // Outgoing invoices: at the book value (not cancelled) or at the sale price.
        QStringLiteral(
            "select :pvoucher_type_inv voucher_type, :pvoucher_direction_out voucher_direction, ") +
            invoice +
            (salePrice ? QStringLiteral("- nvl(i.netto, 0) voucher_netto, ")
                       : QStringLiteral(
                             "- VHC_PRICE_PCK.VHC_PURCHASE_PRICE_INV_VALUE(1, i.ORDER_NO, NULL, :pto_date) "
                             "voucher_netto, ")) +
            status,
        QStringLiteral("from invoice h, inv_item i where i.inv_id = h.inv_id and h.proforma is null "
                       "and h.perform_date between :pfrom_date and :pto_date and h.inv_type_id = :pinvtype "
                       "and i.ORDER_NO is not null ") +
            brand +
            (salePrice ? QString()
                       : QStringLiteral(" and ") +
                             UncancelledInvoiceSql(QStringLiteral("h"),
                                                   QStringLiteral("nvl(h.stornoflag, '-') in ('*', '-')"))),
        QStringLiteral("union"),
        QStringLiteral("select :pvoucher_type_int voucher_type, :pvoucher_direction_in voucher_direction, ") +
            internal + QStringLiteral("nvl(i.netto, 0) voucher_netto, ") + status,
        QStringLiteral(
            "from internal_voucher_head h, internal_voucher_item i where i.voucher_id = h.voucher_id "
            "and h.voucher_date between :pfrom_date and :pto_date and h.in_out_flag = :pin ") +
            internalTypes + brand,
        QStringLiteral("union"),
        QStringLiteral(
            "select :pvoucher_type_int voucher_type, :pvoucher_direction_out voucher_direction, ") +
            internal + QStringLiteral("- nvl(i.netto, 0) voucher_netto, ") + status,
        QStringLiteral(
            "from internal_voucher_head h, internal_voucher_item i where i.voucher_id = h.voucher_id "
            "and h.voucher_date between :pfrom_date and :pto_date and h.in_out_flag = :pout ") +
            internalTypes + brand,
        QStringLiteral("order by voucher_order_no, voucher_date, voucher_type, voucher_direction")};
}

// Values for the parameters that VhcTurnoverSql names, so a name changed in one has to be changed
// in the other. Only mode 2 gives the used-vehicle set, and any other number falls to the
// new-vehicle one: pinvtype, for example, is 9 for mode 2 and 8 otherwise. The devaluation type
// and the two direction flags do not depend on the mode.
QList<QPair<QString, QVariant>> VhcTurnoverModeParams(int mode)
{
    const bool used = mode == 2;
    return {{QStringLiteral("pinvtype"), used ? 9 : 8},
            {QStringLiteral("pivt_vhc"), used ? 4 : 3},
            {QStringLiteral("pivt_stock_inout"), used ? 10 : 9},
            {QStringLiteral("pivt_asset_inout"), used ? 12 : 11},
            {QStringLiteral("pivt_vhc_devalue"), 8},
            {QStringLiteral("pGK_JOGC_TYPE"), used ? QStringLiteral("U") : QStringLiteral("N")},
            {QStringLiteral("pcar_modul_type"), used ? QStringLiteral("U") : QStringLiteral("N")},
            {QStringLiteral("pcus_status_tbl_name"),
             used ? QStringLiteral("UCAR_CUSTOMER_STATUS") : QStringLiteral("NCAR_CUSTOMER_STATUS")},
            {QStringLiteral("pin"), 1},
            {QStringLiteral("pout"), 2}};
}

} // namespace qiro::vehiclesales

namespace {

// Decodes the literal as UTF-8, which its accented letters need.
QString vtText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tvhc_list_sale_account_frm::Tvhc_list_sale_account_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vhc_list_sale_account_frm"));
    setWindowTitle(vtText(2204430, "Jármű forgalom lista"));
    // Made before the widgets, because the grid view takes ds_report when it is created below.
    qry_report = std::make_unique<TZRpcClientDBQuery>();
    qry_report->Name = QStringLiteral("qry_report");
    qry_report->SetOwner(this);
    qry_report->SetSession(RegisterSession());
    ds_report = std::make_unique<TDataSource>();
    ds_report->SetDataSet(qry_report.get());
    // Takes the member pointer by reference, so one call both stores the new button in the form
    // and gives it its object name.
    const auto button = [this](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(vtText(id, caption), this);
        b->setObjectName(QLatin1String(name));
    };
    lbDate = new QLabel(vtText(1008160, "Időintervallum :"), this);
    deDateFrom = new TZDateEdit(this);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(this);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    button(btn_set_date, "btn_set_date", 0, "&---");
    dbc_brand = CreateVhcReportBrand(this, lbBrand);
    rgrpOutDirectionPrice = new TZRadioGroup(this);
    rgrpOutDirectionPrice->setObjectName(QStringLiteral("rgrpOutDirectionPrice"));
    rgrpOutDirectionPrice->setTitle(vtText(2204457, "Kimenő forgalom esetén"));
    // The order matters: OpenReport takes index 1 as the sale price, and index 0, the book value,
    // is preselected below.
    rgrpOutDirectionPrice->SetItems({vtText(2204458, "Nyilv. tart. ár"), vtText(0, "Eladási ár")});
    rgrpOutDirectionPrice->SetColumns(2);
    rgrpOutDirectionPrice->SetItemIndex(0);
    button(okbtn, "okbtn", 1005045, "OK");
    okbtn->setDefault(true);
    button(btnPrint, "btnPrint", 1010063, "Nyomtatás");
    button(btnExport, "btnExport", 2204459, "Export");
    button(cancelbtn, "cancelbtn", -103, "Cancel");
    cxGridReport = new TZcxGrid(this);
    cxGridReport->setObjectName(QStringLiteral("cxGridReport"));
    // The field names are the column aliases of VhcTurnoverSql in capitals, so an alias renamed
    // there has to be renamed here too. CUS_STATUS is selected by the statement but has no column
    // here.
    tvReport = CreateRegisterView(cxGridReport,
                                  {{QStringLiteral("VOUCHER_ORDER_NO"), 2204431, QStringLiteral("Rendelés szám")},
                                   {QStringLiteral("VOUCHER_DATE"), 2204432, QStringLiteral("Telj.dátum")},
                                   {QStringLiteral("VOUCHER_DIRECTION"), 2204433, QStringLiteral("Irány")},
                                   {QStringLiteral("VOUCHER_TYPE"), 2204434, QStringLiteral("Biz. típus")},
                                   {QStringLiteral("VOUCHER_NUMBER"), 2204435, QStringLiteral("Biz. szám")},
                                   {QStringLiteral("DOCKETING_NUMBER"), 2204436, QStringLiteral("Ikt. szám")},
                                   {QStringLiteral("VOUCHER_NETTO"), 2204437, QStringLiteral("Nettó össz.")},
                                   {QStringLiteral("CUSTOMER_STATUS"), 2204438, QStringLiteral("Vevői státusz")}},
                                  ds_report.get());
    tvReport->setObjectName(QStringLiteral("tvReport"));
    tvReport->ColumnByFieldName(QStringLiteral("VOUCHER_NETTO"))->SetPropertiesClassName(
        QStringLiteral("TcxCalcEditProperties"));

    auto *filters = new QGridLayout;
    filters->addWidget(lbDate, 0, 0);
    filters->addWidget(deDateFrom, 0, 1);
    filters->addWidget(deDateTo, 0, 2);
    filters->addWidget(btn_set_date, 0, 3);
    filters->addWidget(lbBrand, 1, 0);
    filters->addWidget(dbc_brand, 1, 1, 1, 2);
    filters->addWidget(rgrpOutDirectionPrice, 0, 4, 2, 1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {okbtn, btnPrint, btnExport})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(cxGridReport, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    // The preset is a local variable, so each press starts from the same choice whatever was
    // picked the time before.
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        int preset = 2; // this week
        ShowDateIntervalDialog(lbDate->text().remove(u'&'), deDateFrom, deDateTo, preset);
    });
    // Rows found with other filters must not stay in the grid, so an edit in either date field
    // closes the list until OK is pressed again. The price choice and the brand below do the same.
    for (TZDateEdit *e : {deDateFrom, deDateTo})
        connect(e, &QLineEdit::textChanged, this, [this] { CloseReport(); });
    connect(rgrpOutDirectionPrice, &TZRadioGroup::OnChange, this, [this] { CloseReport(); });
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] { CloseReport(); });
    connect(tvReport, &QAbstractItemView::doubleClicked, this, [this] { cxGridReportDBTableView1DblClick(); });
}

Tvhc_list_sale_account_frm::~Tvhc_list_sale_account_frm()
{
    // Members are destroyed before the QWidget base deletes the child widgets, so the view would
    // outlive ds_report. Detaching it first avoids a dangling pointer.
    tvReport->SetDataSource(nullptr);
}

void Tvhc_list_sale_account_frm::CloseReport()
{
    qry_report->Close();
}

void Tvhc_list_sale_account_frm::OpenReport()
{
    qry_report->Close();
    // The statement depends on the price choice, so it is set again at each opening, after the
    // close and before any parameter is bound.
    qry_report->SetSql(qiro::vehiclesales::VhcTurnoverSql(rgrpOutDirectionPrice->ItemIndex() == 1));
    // The period starts at midnight, so that vouchers from any hour of the first day are included.
    SetRegisterParam(*qry_report, QStringLiteral("pfrom_date"), QDateTime(VhcReportDay(deDateFrom), QTime(0, 0)));
    // The end of the last day.
    SetRegisterParam(*qry_report, QStringLiteral("pto_date"), QDateTime(VhcReportDay(deDateTo), QTime(0, 0)).addSecs(86391));
    // The translated words are bound as values and come back as the content of the type and
    // direction columns, so the grid needs no translation of its own. It also means that rows of
    // one order and date are sorted by these words in the current language.
    SetRegisterParam(*qry_report, QStringLiteral("pvoucher_type_inv"), vtText(4000917, "Számla"));
    SetRegisterParam(*qry_report, QStringLiteral("pvoucher_type_int"), vtText(4000918, "Belső bizonylat"));
    SetRegisterParam(*qry_report, QStringLiteral("pvoucher_direction_in"), vtText(2204460, "bejövő"));
    SetRegisterParam(*qry_report, QStringLiteral("pvoucher_direction_out"), vtText(2204461, "kimenő"));
    for (const auto &p : qiro::vehiclesales::VhcTurnoverModeParams(mode))
        SetRegisterParam(*qry_report, p.first, p.second);
    // The brand is used for new vehicles only. In mode 2, or with nothing chosen, a null is bound,
    // and the brand condition of the statement then holds for every row.
    SetRegisterParam(*qry_report, QStringLiteral("pbrand_id"),
                     mode == 2 || LookupValueIsEmpty(dbc_brand) ? QVariant() : QVariant(dbc_brand->KeyValue().toInt()));
    qry_report->Open();
    FormatGridColumns(tvReport, 2);
}

void Tvhc_list_sale_account_frm::okbtnClick()
{
    try {
        // OpenReport closes the list before it does anything else, so when the server call fails
        // the rows of the previous search are already gone and the error is shown in their place.
        OpenReport();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tvhc_list_sale_account_frm::btnPrintClick()
{
    ShowGridExportPrint(this, cxGridReport, QString(), QString(), true, true, QString(), QString(), 2, 0);
}

void Tvhc_list_sale_account_frm::btnExportClick()
{
    // The grid's own text export: the file chosen, a TAB between the columns, then opened.
    tvReport->ExportWithDialog(qiro::grid::SheetFormat::Text);
}

// Opens the card of the focused row's order, and does nothing when no order number can be read. A
// used vehicle needs just the order number, while a new one is opened through a request that also
// carries the customer status.
void Tvhc_list_sale_account_frm::cxGridReportDBTableView1DblClick()
{
    const QString order =
        GridFocusedFieldValue(tvReport, qry_report.get(), QStringLiteral("VOUCHER_ORDER_NO")).toString();
    if (order.isEmpty())
        return;
    if (mode == 2) {
        TVehicleSalesServices::OpenUsedVehicleCard(this, order);
        return;
    }
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = order;
    request.kind = QStringLiteral("new");
    request.page = 2;
    // Read from the query by name, as the status number has no column in the grid. A null value
    // turns into 0.
    request.dealState = GridFocusedFieldValue(tvReport, qry_report.get(), QStringLiteral("CUS_STATUS")).toInt();
    TVehicleSalesServices::ShowNcarDealCard(request);
}

// The right is checked before the window is built, so a refused user sees no dialog. The mode has
// to be set before exec, because the constructor leaves the member as the class declares it.
void ShowVehicleTurnoverList(int mode)
{
    if (!CheckVhcReportRight(mode))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    Tvhc_list_sale_account_frm window(VhcReportOwner());
    window.mode = mode;
    BindVhcReportBrand(window.dbc_brand, window.lbBrand, mode);
    // The server's date is preferred, so a wrong clock on the workstation does not shift the
    // period; the local clock serves only when there is no data module.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    // The period offered runs from the first of the current month to today: opened on the 17th, it
    // covers the 1st to the 17th. The list itself is not opened until the user presses OK.
    window.deDateFrom->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
    window.deDateTo->SetDate(qiro::ToDateTime(today));
    window.exec();
}

void ShowNewVehicleTurnoverList()
{
    ShowVehicleTurnoverList(1);
}

// Mode 2 also makes OpenReport ignore the brand box and sends a double click to the used-vehicle
// card.
void ShowUsedVehicleTurnoverList()
{
    ShowVehicleTurnoverList(2);
}
