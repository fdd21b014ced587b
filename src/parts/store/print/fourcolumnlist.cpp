/*
 * Turns a stock result into a report with four articles side by side and sends it to the print
 * window. The rows are copied out of the dataset first, then packed into lines by PackFourColumns,
 * and the report's callbacks draw one band per packed line. The callbacks hold their own copies of
 * the lines and widths, so the dataset is no longer needed once FourColumnLines has returned. A
 * shared counter is the one piece of state that changes while printing, and BeforePrint has to
 * rewind it before NeedData is asked for lines.
 */
#include "parts/store/print/fourcolumnlist.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include <QApplication>

#include <cmath>

using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

// Rounds to the nearest whole unit instead of cutting the fraction: 12.7 units become 13, where a
// plain cast would give 12.
int fcMm(double mm)
{
    return int(std::lround(qiro::report::MmToUnits(mm)));
}

TBandElement fcText(const QRect &rect, const QString &text, bool bold = false, int alignment = 0)
{
    return qiro::report::TextElement(rect, text, 8, bold, alignment);
}

} // namespace

// A null or closed result gives an empty list. A column the result lacks does not stop the list:
// its text stays empty or its number 0, and the builder leaves a 0 blank.
QList<qiro::parts::TFourColumnLine> FourColumnLines(TDataSet *result)
{
    QList<qiro::parts::TFourColumnRow> rows;
    if (!result || !result->Active())
        return {};
    const TField *group = result->FindField(QStringLiteral("ARTGROUP"));
    const TField *number = result->FindField(QStringLiteral("ARTNUMBER"));
    const TField *price = result->FindField(QStringLiteral("sellprice"));
    const TField *free = result->FindField(QStringLiteral("FREE_STORE"));
    for (int r = 0; r < result->RecordCount(); ++r)
        rows.append({group ? result->ValueAt(r, group).toString() : QString(),
                     number ? result->ValueAt(r, number).toString().trimmed() : QString(),
                     price ? result->ValueAt(r, price).toDouble() : 0,
                     free ? result->ValueAt(r, free).toDouble() : 0});
    return qiro::parts::PackFourColumns(rows);
}

std::unique_ptr<qiro::report::TZBandReport>
BuildFourColumnReport(const QList<qiro::parts::TFourColumnLine> &lines)
{
    auto report = std::make_unique<qiro::report::TZBandReport>();
    report->MarginsMm = QMarginsF(10, 10, 10, 10);
    report->PrintIfEmpty = true;
    const int width = int(report->PrintableRect().width());
    const int slot = width / 4;
    // Integer percentages lose fractions, so the stock column takes what is left and the three
    // widths add up to the slot. With a slot of 450 they are 202, 135 and 113. The header and the
    // lines both use these values and stay aligned.
    const int wNumber = slot * 45 / 100, wPrice = slot * 30 / 100, wQ = slot - wNumber - wPrice;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString firm = dm ? dm->OwnSiteData().name : QString();
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    report->PageHeader = [=](TBand &band, int page, int pageCount) {
        band.height = fcMm(22);
        band.elements << fcText(QRect(0, 0, width / 2, fcMm(5)), firm, true)
                      << fcText(QRect(width / 2, 0, width / 2, fcMm(5)),
                                GetLangText(2000023, QStringLiteral("Nyomtatás dátuma")) + u' ' + printed,
                                false, 1)
                      << fcText(QRect(width / 2, fcMm(5), width / 2, fcMm(5)),
                                GetLangText(2000024, QStringLiteral("Lapszám:")) + u' ' +
                                    QString::number(page + 1) + u'/' + QString::number(pageCount),
                                false, 1);
        // fcText fixes the size at 8 points, so the title is built as a named element and enlarged
        // before it is added.
        TBandElement title = fcText(QRect(0, fcMm(8), width, fcMm(7)),
                                    GetLangText(1003865, QStringLiteral("Készlet lista")), true, 2);
        title.font.setPointSize(13);
        band.elements << title;
        for (int i = 0; i < 4; ++i) {
            const int x = i * slot;
            band.elements << fcText(QRect(x, fcMm(16), wNumber, fcMm(5)),
                                    GetLangText(1003103, QStringLiteral("Cikk")), true)
                          << fcText(QRect(x + wNumber, fcMm(16), wPrice, fcMm(5)), QStringLiteral("Net.ár."),
                                    true, 1)
                          << fcText(QRect(x + wNumber + wPrice, fcMm(16), wQ, fcMm(5)),
                                    GetLangText(1003241, QStringLiteral("Készl")), true, 1);
        }
    };
    // The callbacks run after this function has returned, so the counter lives on the heap and
    // both lambdas share ownership of it. A plain int captured by value would give each its own
    // copy, and the rewind would not reach NeedData.
    auto next = std::make_shared<int>(0);
    report->BeforePrint = [next] { *next = 0; };
    report->NeedData = [=](TBand &band) {
        if (*next >= lines.size())
            return false;
        const qiro::parts::TFourColumnLine &line = lines.at((*next)++);
        band.height = fcMm(4.5);
        for (int i = 0; i < 4; ++i) {
            const int x = i * slot;
            band.elements << fcText(QRect(x, 0, wNumber, fcMm(4.5)), line.art[i], line.isHeader());
            // A price or stock of 0 is left blank.
            if (line.price[i] != 0)
                band.elements << fcText(QRect(x + wNumber, 0, wPrice, fcMm(4.5)),
                                        qiro::AmountText(line.price[i], 2), false, 1);
            if (line.q[i] != 0)
                band.elements << fcText(QRect(x + wNumber + wPrice, 0, wQ, fcMm(4.5)),
                                        qiro::AmountText(line.q[i], 2), false, 1);
            // The upright rule sits two units left of its slot, between neighbouring articles. The
            // first slot has no neighbour on its left, and a header line stays undivided.
            if (i > 0 && !line.isHeader()) {
                TBandElement bar;
                bar.kind = TBandElement::Line;
                bar.horizontal = false;
                bar.rect = QRect(x - 2, 0, 1, fcMm(4.5));
                band.elements << bar;
            }
        }
        if (line.isHeader()) {
            // The lower rule starts one unit above the band's end, so its thickness of 1 still
            // falls inside the band.
            for (int top : {0, fcMm(4.5) - 1}) {
                TBandElement frame;
                frame.kind = TBandElement::Line;
                frame.rect = QRect(0, top, width, 1);
                band.elements << frame;
            }
        }
        return true;
    };
    return report;
}

void PrintFourColumnStockList(QObject *owner, TDataSet *result)
{
    // The report is owned here and lent to the print call as a raw pointer; it is destroyed when
    // this function returns.
    const std::unique_ptr<qiro::report::TZBandReport> report = BuildFourColumnReport(FourColumnLines(result));
    PrintQuickReport(owner ? owner : QApplication::activeWindow(), report.get(), true);
}
