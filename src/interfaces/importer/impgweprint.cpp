/*
 * Prints one claim as a report made of bands. Prepare loads the head and the labour, part and
 * other expense lines, turns them into texts at once and stores one drawing function for each
 * band; while printing, the report fetches the bands one by one through NeedData. The functions
 * hold copies of their texts, so they do not read the datasets again. PrintGweClaim runs the whole
 * course and closes the head at the end.
 */
#include "interfaces/importer/impgweprint.h"
#include "base/datetext.h"

#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/report/reportunits.h"
#include "interfaces/importer/impgwedm.h"
#include "rpc/rpcdataset.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDate>
#include <QLocale>

#include <cmath>
#include <exception>
#include <functional>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

// Rounds to the nearest whole report unit, since the rectangles take integers.
int gpMm(double mm)
{
    return int(std::lround(qiro::report::MmToUnits(mm)));
}

// Gives an empty text when the field is missing, the dataset is closed or the row is out of range,
// so callers need no checks of their own.
QString gpValue(const TDataSet &set, int row, const char *field)
{
    const TField *f = set.FindField(QString::fromLatin1(field));
    return f && set.Active() && row >= 0 && row < set.RecordCount() ? set.ValueAt(row, f).toString() : QString();
}

// An empty or unreadable value counts as 0 and prints as a zero amount, not as a blank.
QString gpAmount(const QString &value)
{
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value.toDouble());
}

QString gpPercent(const QString &value)
{
    return FormatNumberText(QStringLiteral(",##0;-,##0"), value.toDouble());
}

// Only the first ten characters are read, so a time after an ISO date is ignored. A text that is
// no such date is returned unchanged, and an empty one stays empty.
QString gpDay(const QString &value)
{
    const QDate day = QDate::fromString(value.left(10), Qt::ISODate);
    return day.isValid() ? qiro::ShortDateText(day) : value;
}

// One column of a line band: field, caption, width in millimetres, an amount or not.
struct GpColumn
{
    // Both point to string literals, so a column may be copied into the drawing functions and used
    // after Prepare has returned.
    const char *field, *caption;
    double width;
    bool amount;
};

} // namespace

TIMP_GWE_Print_WKF_frm::TIMP_GWE_Print_WKF_frm(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("IMP_GWE_Print_WKF_frm"));
}

TIMP_GWE_Print_WKF_frm::~TIMP_GWE_Print_WKF_frm() = default;

// Has to run before printing, as it creates the report. A failed load leaves by exception before
// that, and PrintGweClaim shows the error.
void TIMP_GWE_Print_WKF_frm::Prepare(int visitId, int repairDetailId)
{
    TIMP_GWEDM &dm = *EnsureImpGweDataModule();
    dm.ImpGweLoadPrintData(visitId, repairDetailId);
    const TZRpcClientDBDataset &head = dm.mem_print_head;
    const auto h = [&head](const char *field) { return gpValue(head, 0, field); };
    report = std::make_unique<qiro::report::TZBandReport>();
    report->PrintIfEmpty = true;
    const int width = int(report->PrintableRect().width());
    const int row = gpMm(5);

    // The page header on every page.
    const QString dealer = h("dealercode"), customer = h("cus_name"), order = h("repair_order_number"),
                  repairDate = gpDay(h("repair_date"));
    // Everything but the page number is captured by value. The header takes five rows of 5 mm: two
    // for the heading, two for dealer and order, and the last for the page number.
    report->PageHeader = [=](TBand &band, int page, int) {
        band.height = row * 5;
        band.elements << TextElement(QRect(0, 0, width, row * 2), QStringLiteral("Hlásenie garančného prípadu"), 14,
                                     true, 2)
                      << TextElement(QRect(0, row * 2, gpMm(30), row), QStringLiteral("Dealer Code"), 8, true)
                      << TextElement(QRect(gpMm(30), row * 2, gpMm(70), row), dealer, 8)
                      << TextElement(QRect(gpMm(30), row * 3, gpMm(70), row), customer, 8)
                      << TextElement(QRect(gpMm(105), row * 2, gpMm(30), row), QStringLiteral("RO Number"), 8, true)
                      << TextElement(QRect(gpMm(135), row * 2, gpMm(40), row), order, 8)
                      << TextElement(QRect(gpMm(105), row * 3, gpMm(30), row), QStringLiteral("Repair Date"), 8, true)
                      << TextElement(QRect(gpMm(135), row * 3, gpMm(40), row), repairDate, 8)
                      << TextElement(QRect(width - gpMm(30), row * 4, gpMm(30), row),
                                     QStringLiteral("Strana: %1").arg(page), 8, false, 1);
    };

    // One entry for each printed band, in printing order; each function sets the height and adds
    // the texts.
    std::vector<std::function<void(TBand &)>> bands;
    // The title: the vehicle and the repair's codes as the repair type has them.
    const QString type = h("record_type_ind");
    QList<QPair<QString, QString>> title{{QStringLiteral("VIN"), h("vin")},
                                         {QStringLiteral("Model Code"), h("model_code")},
                                         {QStringLiteral("Distance"), h("no_distance")},
                                         {QStringLiteral("Service Advisor"), h("receptionist")},
                                         {QStringLiteral("Approval Code 1"), h("approval_code_1")},
                                         {QStringLiteral("Condition Code"), h("condition_code")}};
    // Type 02 prints campaign and operation code in place of program code and CCC. Type 03 keeps
    // the latter two and adds the three service part lines below.
    if (type == QLatin1String("02"))
        title << qMakePair(QStringLiteral("Campaign Code"), h("campaign_code"))
              << qMakePair(QStringLiteral("Operation Code"), h("operation_code"));
    else
        title << qMakePair(QStringLiteral("Program Code"), h("program_code"))
              << qMakePair(QStringLiteral("CCC"), h("customer_detail_code"));
    if (type == QLatin1String("03"))
        title << qMakePair(QStringLiteral("Rev/Inv No."), h("ref_ro_invoice_number"))
              << qMakePair(QStringLiteral("Service Part Date"), gpDay(h("service_part_date")))
              << qMakePair(QStringLiteral("Service Part Distance"), h("service_part_distance"));
    title << qMakePair(QStringLiteral("Customer Comments"), h("customer_comments"))
          << qMakePair(QStringLiteral("Dealer Comments"), h("dealer_comments"));
    // An empty value still prints its caption, so the title has the same lines for every claim of
    // a type.
    for (const auto &[caption, value] : title)
        bands.push_back([=](TBand &band) {
            band.height = row;
            band.elements << TextElement(QRect(0, 0, gpMm(45), row), caption, 8, true)
                          << TextElement(QRect(gpMm(45), 0, width - gpMm(45), row), value, 8);
        });

    // A block of lines: header, rows and the footer with its totals; nothing without lines.
    const auto block = [&](const TZRpcClientDBDataset &lines, const QList<GpColumn> &columns, const char *total,
                           const char *dawa, const char *totalDawa) {
        if (!lines.Active() || lines.IsEmpty())
            return;
        // Draws the caption row and the value rows alike, so that they line up. It captures the
        // columns by value, because the list passed to block is a temporary.
        const auto cells = [=](TBand &band, const std::function<QString(const GpColumn &)> &text, bool bold) {
            band.height = row;
            int x = 0;
            for (const GpColumn &c : columns) {
                const int w = gpMm(c.width);
                // Each cell is 1 mm narrower than its column, which keeps neighbours apart: the
                // second labour column starts at 25 mm, is drawn 49 mm wide, and the third starts
                // at 75 mm.
                band.elements << TextElement(QRect(x, 0, w - gpMm(1), row), text(c), 8, bold, c.amount ? 1 : 0);
                x += w;
            }
        };
        bands.push_back([=](TBand &band) {
            cells(band, [](const GpColumn &c) { return QString::fromUtf8(c.caption); }, true);
        });
        for (int r = 0; r < lines.RecordCount(); ++r) {
            // The texts are read now, one list for each line, and not when the band is drawn.
            QStringList values;
            for (const GpColumn &c : columns)
                values << (c.amount ? gpAmount(gpValue(lines, r, c.field)) : gpValue(lines, r, c.field));
            bands.push_back([=](TBand &band) {
                int i = 0;
                // Works because cells asks for the columns once each and from left to right. The
                // counter starts at 0 on every call, so a band can be drawn again.
                cells(band, [&](const GpColumn &) { return values.value(i++); }, false);
            });
        }
        // The totals come from the head and are not added up from the printed lines.
        const QString sum = gpAmount(h(total)), percent = h(dawa), sumDawa = gpAmount(h(totalDawa));
        bands.push_back([=](TBand &band) {
            band.height = row;
            band.elements << TextElement(QRect(gpMm(100), 0, gpMm(40), row), QStringLiteral("Celkom:"), 8, true, 1)
                          << TextElement(QRect(gpMm(140), 0, width - gpMm(140), row), sum, 8, true, 1);
            // Without a percentage the footer is one row high; otherwise a second row shows the
            // percentage and the DAWA total. An empty percentage counts as 0.
            if (percent.toDouble() != 0) {
                band.height = row * 2;
                band.elements << TextElement(QRect(0, row, gpMm(20), row), QStringLiteral("DAWA%:"), 8, true)
                              << TextElement(QRect(gpMm(20), row, gpMm(20), row), gpPercent(percent), 8)
                              << TextElement(QRect(gpMm(100), row, gpMm(40), row), QStringLiteral("Celkom DAWA:"), 8,
                                             true, 1)
                              << TextElement(QRect(gpMm(140), row, width - gpMm(140), row), sumDawa, 8, true, 1);
            }
        });
    };
    // In each of the three blocks the column widths add up to 185 mm, so widening one column means
    // narrowing another.
    block(dm.mem_print_labour,
          {{"labour_code", "Kód operácie", 25, false},
           {"labour_description", "Názov operácie", 50, false},
           {"labour_hours", "Čas", 15, true},
           {"technician", "Mechanik", 30, false},
           {"bill_invoice_number", "Č.faktúry", 20, false},
           {"labour_rate", "Normoh.", 20, true},
           {"netto", "Celkom", 25, true}},
          "total_labs", "labour_dawa", "total_labs_dawa");
    block(dm.mem_print_parts,
          {{"part_number_base", "Číslo ND", 30, false},
           {"part_description", "Názov ND", 60, false},
           {"part_quantity", "Množstvo", 20, true},
           {"causal_part_ind", "Príčinný", 15, false},
           {"bill_invoice_number", "Č.faktúry", 30, false},
           {"netto", "Celkom", 30, true}},
          "total_parts", "part_dawa", "total_parts_dawa");
    block(dm.mem_print_misc,
          {{"expense_code", "Kód", 25, false},
           {"expense_description", "Popis", 80, false},
           {"bill_invoice_number", "Č.faktúry", 40, false},
           {"expense_total", "Celkom", 40, true}},
          "total_misc", "misc_dawa", "total_misc_dawa");
    // One percentage other than 0 is enough to print the DAWA total of the whole repair.
    const bool anyDawa = h("labour_dawa").toDouble() != 0 || h("part_dawa").toDouble() != 0 ||
                         h("misc_dawa").toDouble() != 0;
    const QString total = gpAmount(h("total")), totalDawa = gpAmount(h("total_dawa"));
    bands.push_back([=](TBand &band) {
        // The first row stays blank to set the total apart, hence two rows for one total and three
        // for both.
        band.height = row * (anyDawa ? 3 : 2);
        band.elements << TextElement(QRect(gpMm(60), row, gpMm(80), row), QStringLiteral("Celkom za opravu:"), 9, true, 1)
                      << TextElement(QRect(gpMm(140), row, width - gpMm(140), row), total + QStringLiteral(" €"), 9,
                                     true, 1);
        if (anyDawa)
            band.elements << TextElement(QRect(gpMm(60), row * 2, gpMm(80), row),
                                         QStringLiteral("Celkom za opravu DAWA:"), 9, true, 1)
                          << TextElement(QRect(gpMm(140), row * 2, width - gpMm(140), row),
                                         totalDawa + QStringLiteral(" €"), 9, true, 1);
    });
    // The counter is shared by both callbacks and outlives Prepare. BeforePrint sets it to 0, so a
    // repeated run starts again with the first band.
    auto next = std::make_shared<std::size_t>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [next, bands](TBand &band) {
        if (*next >= bands.size())
            return false;
        // Moves the counter on before the band is drawn; once it reaches the number of bands,
        // false ends the report.
        bands[(*next)++](band);
        return true;
    };
}

// The form is local and owns the report, so the report lasts only until this function returns.
// Errors from loading and printing end in the same message.
void PrintGweClaim(int visitId, int repairDetailId)
{
    QWidget *owner = QApplication::activeWindow();
    TIMP_GWE_Print_WKF_frm form(owner);
    try {
        form.Prepare(visitId, repairDetailId);
        PrintQuickReport(owner, form.report.get(), false);
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(owner, e);
    }
    // Reached after success and after an error alike. The data module may not exist if creating it
    // failed, hence the test.
    if (TIMP_GWEDM *dm = TIMP_GWEDM::Instance())
        dm->mem_print_head.Close();
}
