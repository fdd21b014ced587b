/*
 * One filter window and one band report serve four stock lists, with the report kind deciding
 * which controls exist, which server method is called and which columns are printed. Print checks
 * the dates, sends them to the server and hands the reply to BuildReport, which lays the rows out
 * as bands and adds the totals. The column tables drive both the captions in the page header and
 * the cells of the rows, so the two stay aligned. The checked brands are only printed in the
 * heading and are not sent with the request.
 */
#include "exchange/reports/stockreports.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::exchange;
using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// The captions in this file hold accented letters as UTF-8 bytes, so they have to go through
// fromUtf8 before the lookup by id.
QString vsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Rounds to whole report units. Each width is rounded by itself and then added up, so every band
// that uses the same column table gets identical left edges.
int vsMm(double v)
{
    return int(std::lround(qiro::report::MmToUnits(v)));
}

// The second section of the pattern is for negative amounts and keeps their minus sign; both
// sections print two decimals.
QString vsMoney(double v)
{
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), v);
}

// This is the form in which the days go to the server, independent of how the date edits show
// them. An invalid date gives an empty string.
QString vsDay(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// One printed column. The tables below are the single place to change a column, because the header
// and the rows both read them.
struct VsColumn
{
    // The field looked up in the server's rows. A name the reply does not contain prints as an
    // empty cell and counts as zero in the sums.
    const char *field;
    int id;
    const char *caption;
    // The distance to the next column; the cell itself is drawn 1 mm narrower.
    double widthMm;
    // Switches both the money format and the alignment code, 1 instead of 0, of the row cells and
    // of their caption.
    bool amount;
};

// The two lines of the voucher lists and of the on-stock list.
const VsColumn kVoucherLine1[] = {{"vou_number", 9616031, "Bizonylatszám", 42, false},
                                {"vin_number", 9616032, "VIN", 48, false},
                                {"lic_plate_num", 9616033, "Rendszám", 30, false},
                                {"invoice", 9616034, "Számla", 60, false}};
// The widths add up to 180 mm like those of the first line (42 + 98 + 40 against 42 + 48 + 30 +
// 60), so both lines of a voucher end at the same edge. Keep the sums equal when changing a width.
const VsColumn kVoucherLine2[] = {{"order_num", 9616035, "Rendelés", 42, false},
                                {"cartype_desc", 9616036, "Jármű leírás", 98, false},
                                {"NETTO", 9616037, "Biz.Nettó érték", 40, true}};
// Again 180 mm in both lines: 38 + 46 + 28 + 40 + 28 here and 140 + 40 below.
const VsColumn kOnStockLine1[] = {{"order_num", 9616035, "Rendelés", 38, false},
                                {"vin_number", 9616032, "VIN", 46, false},
                                {"lic_plate_num", 9616033, "Rendszám", 28, false},
                                {"invoice", 9616034, "Számla", 40, false},
                                {"days_on_stock", 9616038, "Napok száma", 28, false}};
const VsColumn kOnStockLine2[] = {{"cartype_desc", 9616036, "Jármű leírás", 140, false},
                                {"NETTO", 9616037, "Biz.Nettó érték", 40, true}};
// The order matters beyond the layout: BuildReport sums by position and picks positions 1
// (state_before) and 13 (state_after_counted) for the closing block. The widths come to 31 + 14 *
// 17 = 269 mm, which is why this list is printed in landscape.
const VsColumn kMonthClose[] = {{"art_group_name", 9616040, "Cikkcsoport", 31, false},
                              {"state_before", 9616041, "Előző zárás", 17, true},
                              {"income_supplier", 9616042, "Bevét szállítótól", 17, true},
                              {"income_supplier_storno", 9616043, "Bevétel szállítótól storno", 17, true},
                              {"income_others", 9616044, "Egyébb bevétel", 17, true},
                              {"other_out", 9616045, "Egébb kiadás", 17, true},
                              {"invetory_moves", 9616046, "Leltár töblett,hijány", 17, true},
                              {"sell_conter", 9616047, "Pulti eladás", 17, true},
                              {"sell_conter_storno", 9616048, "Pulti eladás storno", 17, true},
                              {"sell_service", 9616049, "Szervíz eladás", 17, true},
                              {"sell_service_storno", 9616050, "Szerviz eladás stono", 17, true},
                              {"intvo_sell", 9616051, "Belső kiadás", 17, true},
                              {"price_diff", 9616052, "Árkülömbség", 17, true},
                              {"state_after_counted", 9616053, "Kiszámolt végösszeg", 17, true},
                              {"state_after", 9616054, "Zárás", 17, true}};

// Lays one line of cells side by side from the left edge. The value callback decides what is
// printed, a caption for the header or a field for a row, while position and alignment come from
// the table. N is deduced from the array, so the tables must be passed as arrays and not as
// pointers.
template <size_t N> void vsCells(TBand &band, const VsColumn (&columns)[N], int top, int height, int points,
                                  const std::function<QString(const VsColumn &)> &value, bool bold = false)
{
    int left = 0;
    for (const VsColumn &c : columns) {
        const int width = vsMm(c.widthMm);
        // The millimetre taken off the width is the gap that keeps a right-hand amount from
        // touching the next column's text; left still advances by the full width.
        band.elements << TextElement(QRect(left, top, width - vsMm(1), height), value(c), points, bold, c.amount ? 1 : 0);
        left += width;
    }
}

// Gives the printed text of one field of the current row. Text columns show the field as it came,
// amounts pass through vsMoney.
QString vsCell(TDataSet *rows, const VsColumn &c)
{
    const TField *f = rows->FindField(QLatin1String(c.field));
    if (!f)
        return QString();
    return c.amount ? vsMoney(f->AsFloat()) : f->AsString();
}

// The number behind a field for the totals; a missing field adds nothing, just as vsCell prints
// nothing for it.
double vsNumber(TDataSet *rows, const char *field)
{
    const TField *f = rows->FindField(QLatin1String(field));
    return f ? f->AsFloat() : 0;
}

} // namespace

// Steps back one day from the first of the month, so month lengths and the turn of the year need
// no cases of their own: 2024-03-15 becomes 2024-03-01 and then 2024-02-29, and a day in January
// gives 31 December of the year before.
QDate LastDayOfPreviousMonth(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

// Builds the window for the given kind. The controls come first, then the brand list and its
// preselection, then the proposed dates and the connections. The starting date and its interval
// button are created for the two voucher lists only; for the other kinds both pointers stay null,
// and BuildReport relies on that.
Tvhc_stock_report_frm::Tvhc_stock_report_frm(TStockReportKind kind, QWidget *owner) : TZForm(owner), m_kind(kind)
{
    const bool period = kind == TStockReportKind::StockIn || kind == TStockReportKind::StockOut;
    switch (kind) {
    case TStockReportKind::StockIn:
        SetName(QStringLiteral("vhc_store_in_voucher_report_frm"));
        setWindowTitle(vsText(2060756, "Bevétjegy bizonylatok listája"));
        break;
    case TStockReportKind::StockOut:
        SetName(QStringLiteral("vhc_store_out_voucher_report_frm"));
        setWindowTitle(vsText(2060757, "Kivétel bizonylatok listája"));
        break;
    case TStockReportKind::OnStock:
        SetName(QStringLiteral("vhc_store_onstore_report_frm"));
        setWindowTitle(vsText(2060758, "Raktákészlet riport"));
        break;
    case TStockReportKind::MonthClose:
        SetName(QStringLiteral("store_close_month_report_frm"));
        setWindowTitle(vsText(2060758, "Raktákészlet riport"));
        break;
    }
    ZPanel1 = new QWidget(this);
    ZPanel1->setObjectName(QStringLiteral("ZPanel1"));
    auto *filters = new QHBoxLayout(ZPanel1);
    if (period) {
        dattol = new TZDateEdit(ZPanel1);
        dattol->setObjectName(QStringLiteral("dattol"));
        // The mark is evaluated by the RequiredFieldsFilled check in Print, which is given
        // ZPanel1, so a required edit belongs on that panel.
        dattol->Required()->SetRequired(true);
        filters->addWidget(new QLabel(vsText(9616055, "Dátumtól"), ZPanel1));
        filters->addWidget(dattol);
    }
    datig = new TZDateEdit(ZPanel1);
    datig->setObjectName(QStringLiteral("datig"));
    datig->Required()->SetRequired(true);
    filters->addWidget(new QLabel(vsText(9616056, "Dátumig"), ZPanel1));
    filters->addWidget(datig);
    if (period) {
        ZButton14 = ExchangeButton(ZPanel1, "ZButton14", QStringLiteral("&---"));
        filters->addWidget(ZButton14);
    }
    l_brand = new QLabel(vsText(2102554, "Márka"), ZPanel1);
    l_brand->setObjectName(QStringLiteral("l_brand"));
    dbc_brands = ExchangeCheckCombo(ZPanel1, "dbc_brands", "BRAND_ID", "BRAND");
    filters->addWidget(l_brand);
    filters->addWidget(dbc_brands, 1);
    reszletes = ExchangeButton(this, "reszletes", vsText(9616057, "Lista"));
    reszletes->setDefault(true);
    btn_exit = ExchangeButton(this, "btn_exit", vsText(1005009, "Kilép"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(reszletes);
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ZPanel1);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(period ? 640 : 520, 130);

    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the list module the combo keeps no source, and BrandLine then returns an empty line.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        dbc_brands->SetListSource(lists->GetSystemBrandsDS(0));
        OpenLookupListQuiet(dbc_brands);
    }
    // Proposes the brand the user currently works with; an id of zero or less leaves the list
    // unchecked.
    if (dm && dm->CurrentBrandId() > 0)
        CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the main form's brand field was hidden itself; isVisible would also
    // be false while just a parent is not shown. The combo here follows that field. When it is
    // hidden, the preselected brand still gets into the printed heading, because BrandLine does
    // not look at visibility.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    dbc_brands->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    // Without the right, the brand checked above cannot be changed and is the one printed.
    dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));

    // Voucher lists start with the interval of m_preset, which is also what the button's dialog is
    // given; the other kinds propose a single closing day.
    if (period) {
        ApplyDateIntervalPreset(dattol, datig, m_preset);
        connect(ZButton14, &QPushButton::clicked, this,
                [this] { ShowDateIntervalDialog(QString(), dattol, datig, m_preset); });
    } else {
        datig->SetDate(qiro::ToDateTime(LastDayOfPreviousMonth(qiro::ClockToday())));
    }
    connect(reszletes, &QPushButton::clicked, this, [this] { Print(); });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Called last, when all controls exist, carry their object names and are connected.
    FinishCreate();
}

Tvhc_stock_report_frm::~Tvhc_stock_report_frm() = default;

// Walks the list by record index instead of moving the dataset's cursor, and compares keys as text
// because the combo hands them out as strings. With brands A, B and C in the list and A and C
// checked the result is "A C ", trailing blank included. A closed or missing list gives an empty
// line.
QString Tvhc_stock_report_frm::BrandLine() const
{
    QString line;
    TDataSource *source = dbc_brands->ListSource();
    TDataSet *brands = source ? source->DataSet() : nullptr;
    if (!brands || !brands->Active())
        return line;
    const QStringList checked = CheckComboSelectedKeys(dbc_brands);
    const TField *key = brands->FindField(QStringLiteral("BRAND_ID"));
    const TField *name = brands->FindField(QStringLiteral("BRAND"));
    // The field pointers are tested in the loop condition, so a list without either field skips
    // the loop and yields an empty line.
    for (int i = 0; key && name && i < brands->RecordCount(); ++i)
        if (checked.contains(brands->ValueAt(i, key).toString()))
            line += brands->ValueAt(i, name).toString() + u' ';
    return line;
}

// Runs one request and one printout. Everything the server needs is put into a single named-value
// document whose parameter names differ by kind, so each case fills in its own.
void Tvhc_stock_report_frm::Print()
{
    // An empty required date stops here, before anything is sent, so the days read below come from
    // filled edits.
    if (!RequiredFieldsFilled(ZPanel1))
        return;
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    qiro::NamedValueDocument doc;
    QString method;
    switch (m_kind) {
    case TStockReportKind::StockIn:
    case TStockReportKind::StockOut:
        method = m_kind == TStockReportKind::StockIn ? QStringLiteral("NewVehicleInterface.get_stock_in_voucher_report")
                                                     : QStringLiteral("NewVehicleInterface.get_stock_out_voucher_report");
        doc.add(QStringLiteral("pfrom_date"), vsDay(DeskDay(dattol)));
        doc.add(QStringLiteral("pto_date"), vsDay(DeskDay(datig)));
        break;
    // The vehicles on stock are asked for as of one day, so the ending date is the only parameter;
    // BuildReport sends the same day again for each vehicle's items.
    case TStockReportKind::OnStock:
        method = QStringLiteral("NewVehicleInterface.get_onstock_report");
        doc.add(QStringLiteral("pdate"), vsDay(DeskDay(datig)));
        break;
    case TStockReportKind::MonthClose:
        method = QStringLiteral("StoreCloseMonthReportInterface.StoreCloseMonthReport");
        doc.add(QStringLiteral("pclose_date"), vsDay(DeskDay(datig)));
        break;
    }
    // The unique_ptr owns the report until PrintQuickReport has returned; the dialog gets a plain
    // pointer and must not keep it.
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildReport(session->Call(method, {QVariant(doc)}));
    PrintQuickReport(this, report.get(), false);
}

// Turns the server's reply into a finished report. The rows become bands right away, while the
// page header is a callback that the report runs for each page. Dates and brands are read from the
// window at this moment, so they have to be the ones the request was made with.
std::unique_ptr<qiro::report::TZBandReport> Tvhc_stock_report_frm::BuildReport(const QVariant &reply)
{
    TZRpcClientDBDataset q_report;
    q_report.LoadJsonResult(reply);
    auto report = std::make_unique<qiro::report::TZBandReport>();
    // Set before PrintableRect is read, because all full-width elements below take their width
    // from it.
    report->Landscape = m_kind == TStockReportKind::MonthClose;
    // A reply without rows still prints: the header appears and the summary band shows zero
    // totals.
    report->PrintIfEmpty = true;
    const int width = int(report->PrintableRect().width());
    const int row = vsMm(4.5);

    // The header of every page: site, print date and page, title, period, brands.
    QStringList site;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        dm->FillReportSiteHeader(site);
    QString title, periodLine;
    switch (m_kind) {
    case TStockReportKind::StockIn:
        title = vsText(2060756, "Bevétjegy bizonylatok listája");
        break;
    case TStockReportKind::StockOut:
        title = vsText(2060757, "Kivétel bizonylatok listája");
        break;
    case TStockReportKind::OnStock:
        title = vsText(2060758, "Raktákészlet riport");
        break;
    case TStockReportKind::MonthClose:
        title = vsText(2060763, "Havi zárás riport");
        break;
    }
    // dattol exists for the voucher lists only, so it doubles as the test for a period. The
    // heading shows the dates as the edits display them, not in the form sent to the server.
    if (dattol)
        periodLine = FormatB(vsText(9616065, "%s-%s. dátumok között."), {dattol->text(), datig->text()});
    else
        periodLine = datig->text();
    const QString brands = BrandLine();
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    const bool monthClose = m_kind == TStockReportKind::MonthClose;
    // Reserves at least three lines at the top, so the title does not move up when the site has
    // fewer; with five site lines it starts below the fifth. The print date and page number on the
    // right need two of them.
    const int siteRows = std::max<int>(3, int(site.size()));
    // The month-close captions get three lines because long texts have to wrap in columns of 17
    // mm.
    const int headerRows = monthClose ? 3 : m_kind == TStockReportKind::OnStock ? 2 : 2;
    // Must match the steps of top in the callback: the site lines, one line each for title, period
    // and brands, 2 mm extra after the title, then the captions. With three site lines and two
    // caption lines that is 6 * 4.5 + 2 * 4.5 + 2 = 38 mm. Adding a header line means changing
    // both places, or captions and rows overlap.
    const int headerHeight = row * (siteRows + 3) + row * headerRows + vsMm(2);
    // A local copy lets the callback capture the kind by value without capturing this.
    const TStockReportKind kind = m_kind;
    // Captures by value because it runs after BuildReport has returned and its locals are gone.
    // The page index counts from zero, hence the page + 1 in the text.
    report->PageHeader = [=](TBand &band, int page, int) {
        band.height = headerHeight;
        for (int i = 0; i < site.size(); ++i)
            band.elements << TextElement(QRect(0, i * row, width / 2, row), site.at(i));
        band.elements << TextElement(QRect(width - vsMm(70), 0, vsMm(70), row),
                                     vsText(9616058, "Nyomtatás dátuma") + QStringLiteral(": ") + printed, 8, false, 1)
                      << TextElement(QRect(width - vsMm(70), row, vsMm(70), row),
                                     vsText(9616059, "Lapszám") + QStringLiteral(": ") + QString::number(page + 1), 8,
                                     false, 1);
        int top = siteRows * row;
        qiro::report::TBandElement heading = TextElement(QRect(0, top, width, vsMm(7)), title, 12, true, 2);
        band.elements << heading;
        top += row + vsMm(2);
        band.elements << TextElement(QRect(0, top, width, row), periodLine, 8, false, 2);
        top += row;
        band.elements << TextElement(QRect(0, top, width, row), brands, 8, false, 2);
        top += row;
        // The same cell routine prints captions here and values in the rows, so a caption always
        // stands above its own column.
        const auto caption = [](const VsColumn &c) { return vsText(c.id, c.caption); };
        if (kind == TStockReportKind::StockIn || kind == TStockReportKind::StockOut) {
            vsCells(band, kVoucherLine1, top, row, 8, caption, true);
            vsCells(band, kVoucherLine2, top + row, row, 8, caption, true);
        } else if (kind == TStockReportKind::OnStock) {
            vsCells(band, kOnStockLine1, top, row, 8, caption, true);
            vsCells(band, kOnStockLine2, top + row, row, 8, caption, true);
        } else {
            vsCells(band, kMonthClose, top, row * 3, 6, caption, true);
        }
        // The rule sits two units above the lower edge of the header and separates the captions
        // from the first row.
        qiro::report::TBandElement rule;
        rule.kind = qiro::report::TBandElement::Line;
        rule.rect = QRect(0, headerHeight - 2, width, 1);
        band.elements << rule;
    };

    QList<TBand> bands;
    double total = 0;
    // Indexed like kMonthClose. Element 0 belongs to the article group's name and stays zero.
    double sums[std::size(kMonthClose)] = {};
    double sumIn = 0, sumOut = 0, sumAll = 0;
    const QString memoCaption = vsText(9616039, "Megjegyzés");
    for (q_report.First(); !q_report.Eof(); q_report.Next()) {
        TBand band;
        // Holding the dataset by reference is fine here, since vsCells calls it at once and always
        // for the current row.
        const auto value = [&q_report](const VsColumn &c) { return vsCell(&q_report, c); };
        if (kind == TStockReportKind::StockIn || kind == TStockReportKind::StockOut) {
            vsCells(band, kVoucherLine1, 0, row, 8, value);
            vsCells(band, kVoucherLine2, row, row, 8, value);
            band.height = 2 * row;
            // The third line exists only for a memo with visible text. The band then grows from
            // two to three rows; otherwise no blank line is left behind.
            const TField *memo = q_report.FindField(QStringLiteral("invoicing_memo"));
            if (memo && !memo->AsString().trimmed().isEmpty()) {
                band.elements << TextElement(QRect(0, 2 * row, vsMm(30), row), memoCaption, 8, true)
                              << TextElement(QRect(vsMm(30), 2 * row, width - vsMm(30), row), memo->AsString());
                band.height += row;
            }
            total += vsNumber(&q_report, "NETTO");
            bands << band;
        } else if (kind == TStockReportKind::OnStock) {
            vsCells(band, kOnStockLine1, 0, row, 8, value);
            vsCells(band, kOnStockLine2, row, row, 8, value);
            band.height = 2 * row;
            total += vsNumber(&q_report, "NETTO");
            // The vehicle's band goes in before its items are fetched, because the bands print in
            // the order in which they are added.
            bands << band;
            // The vehicle's voucher lines follow it.
            qiro::NamedValueDocument doc;
            // The items are looked up by own_order_number, while the printed column shows
            // order_num. This costs one server call per vehicle, so 200 vehicles mean 200 further
            // calls while the report is being built.
            doc.add(QStringLiteral("porder_no"), RowText(&q_report, QStringLiteral("own_order_number")));
            doc.add(QStringLiteral("pdate"), vsDay(DeskDay(datig)));
            TZRpcClientDBDataset q_items;
            q_items.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
                QStringLiteral("NewVehicleInterface.get_onstock_report_items"), {QVariant(doc)}));
            for (q_items.First(); !q_items.Eof(); q_items.Next()) {
                TBand item;
                item.height = row;
                // Items are indented by 10 mm and set smaller. Their amount is printed as the
                // server's text and is not added to total, which sums the vehicles' NETTO only.
                item.elements << TextElement(QRect(vsMm(10), 0, vsMm(50), row), RowText(&q_items, QStringLiteral("vou_number")), 7)
                              << TextElement(QRect(vsMm(60), 0, vsMm(35), row), RowText(&q_items, QStringLiteral("netto")), 7,
                                             false, 1);
                bands << item;
            }
        } else {
            vsCells(band, kMonthClose, 0, row, 6, value);
            band.height = row;
            // Starts at 1 to skip the name column. Every other column is summed, so a new amount
            // column gets its total without further code.
            for (size_t i = 1; i < std::size(kMonthClose); ++i)
                sums[i] += vsNumber(&q_report, kMonthClose[i].field);
            // These three come ready from the server and have no column of their own; they are
            // collected only for the block at the end.
            sumIn += vsNumber(&q_report, "sum_in");
            sumOut += vsNumber(&q_report, "sum_out");
            sumAll += vsNumber(&q_report, "sum_all");
            bands << band;
        }
    }
    TBand summary;
    qiro::report::TBandElement rule;
    rule.kind = qiro::report::TBandElement::Line;
    rule.rect = QRect(0, 0, width, 1);
    summary.elements << rule;
    const QString totalCaption = vsText(9616060, "Összesen");
    if (!monthClose) {
        summary.height = row + vsMm(1);
        summary.elements << TextElement(QRect(0, vsMm(1), vsMm(40), row), totalCaption, 8, true)
                         << TextElement(QRect(width - vsMm(60), vsMm(1), vsMm(60) - vsMm(1), row), vsMoney(total), 8, true, 1);
    } else {
        int left = 0;
        // Repeats the column steps of vsCells by hand, because the values come from sums and not
        // from a row. The first cell holds the caption, the others stand under their columns.
        for (size_t i = 0; i < std::size(kMonthClose); ++i) {
            const int w = vsMm(kMonthClose[i].widthMm);
            summary.elements << TextElement(QRect(left, vsMm(1), w - vsMm(1), row), i == 0 ? totalCaption : vsMoney(sums[i]), 6,
                                            true, i == 0 ? 0 : 1);
            left += w;
        }
        // The closing block takes the opening state and the computed final state from sums by
        // position, so inserting a column into kMonthClose shifts the 1 and the 13. The difference
        // is the server's sum_all added up, not sumIn less sumOut.
        const std::pair<QString, double> block[] = {{vsText(9616041, "Előző zárás"), sums[1]},
                                                    {vsText(9616061, "Összes bevétel raktárra"), sumIn},
                                                    {vsText(9616062, "Összes kiadás raktárból"), sumOut},
                                                    {vsText(9616063, "Külömbség"), sumAll},
                                                    {vsText(9616064, "Maradék"), sums[13]}};
        // The totals line ends at row + 1 mm, which leaves 3 mm before the block. Five lines later
        // top is the band's height: 4.5 + 4 + 5 * 4.5 = 31 mm.
        int top = row + vsMm(4);
        for (const auto &[caption, amount] : block) {
            summary.elements << TextElement(QRect(0, top, vsMm(60), row), caption, 8, true)
                             << TextElement(QRect(vsMm(60), top, vsMm(40), row), vsMoney(amount), 8, false, 1);
            top += row;
        }
        summary.height = top;
    }
    // Added after the loop so that the totals close the list, and added even when there were no
    // rows.
    bands << summary;
    qiro::report::SetReportBands(*report, bands);
    return report;
}

// Without an owner the main form becomes the parent of the modal window. The three functions below
// work the same way for their own window.
void ShowVhcStoreInVoucherReport(QWidget *owner)
{
    ShowExchangeModal<Tvhc_store_in_voucher_report_frm>(owner ? owner : TMainForm::Instance());
}

void ShowVhcStoreOutVoucherReport(QWidget *owner)
{
    ShowExchangeModal<Tvhc_store_out_voucher_report_frm>(owner ? owner : TMainForm::Instance());
}

void ShowVhcStoreOnstoreReport(QWidget *owner)
{
    ShowExchangeModal<Tvhc_store_onstore_report_frm>(owner ? owner : TMainForm::Instance());
}

void ShowStoreCloseMonthReport(QWidget *owner)
{
    ShowExchangeModal<Tstore_close_month_report_frm>(owner ? owner : TMainForm::Instance());
}

// Callers reach the windows through these names, so a changed string breaks them without a compile
// error.
void RegisterStockReports()
{
    RegisterExchangeOpener(QStringLiteral("Open_vhc_store_in_voucher_report"), &ShowVhcStoreInVoucherReport);
    RegisterExchangeOpener(QStringLiteral("Open_vhc_store_out_voucher_report"), &ShowVhcStoreOutVoucherReport);
    RegisterExchangeOpener(QStringLiteral("Open_vhc_store_onstore_report"), &ShowVhcStoreOnstoreReport);
    RegisterExchangeOpener(QStringLiteral("Open_store_close_month_report"), &ShowStoreCloseMonthReport);
}
