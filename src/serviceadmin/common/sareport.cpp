/*
 * Prints lists made of bands and switches on grid totals. SaPrintBands gives the report two
 * callbacks, one building the page header and one handing out the body bands in order, and then
 * passes it to the print dialog. Its date and page cells come from SaReportText.
 */
#include "serviceadmin/common/sareport.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"

#include <QDate>
#include <QFont>
#include <QMarginsF>

qiro::report::TBandElement SaReportText(const QRect &rect, const QString &text, bool bold, int alignment)
{
    qiro::report::TBandElement e;
    e.rect = rect;
    e.text = text;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(7);
    font.setBold(bold);
    e.font = font;
    e.alignment = alignment;
    return e;
}

void SaPrintBands(QObject *owner, bool landscape, const qiro::report::TBand &header,
                  const QList<qiro::report::TBand> &bands)
{
    qiro::report::TZBandReport report;
    report.Landscape = landscape;
    report.MarginsMm = QMarginsF(10, 10, 10, 10);
    const QString printed = GetLangText(1008342, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") +
                            qiro::ShortDateText(qiro::ClockToday());
    const QString pageText = GetLangText(1008530, QStringLiteral("Lapszám"));
    // The cells are 240 wide, so they end at 1040 in landscape and at 700 in portrait.
    const int right = landscape ? 800 : 460;
    // Each page starts from a fresh copy of the header, so the added cells do not pile up. Page
    // index 0 prints as 1.
    report.PageHeader = [=](qiro::report::TBand &band, int pageIndex, int) {
        band = header;
        band.elements << SaReportText(QRect(right, 0, 240, 12), printed, false, 1);
        band.elements << SaReportText(QRect(right, 12, 240, 12),
                                      pageText + QStringLiteral(": ") + QString::number(pageIndex + 1), false, 1);
    };
    int next = 0;
    // bands and next are captured by reference, so this callback is valid only while SaPrintBands
    // runs.
    report.NeedData = [&bands, &next](qiro::report::TBand &band) {
        if (next >= bands.size())
            return false;
        band = bands.at(next++);
        return true;
    };
    PrintQuickReport(owner, &report, true);
}

void SaSumFooters(TZcxGridDBTableView *view, const QStringList &fields, const QString &format)
{
    view->SetFooterVisible(true);
    // Fields without a column in the view are skipped.
    for (const QString &field : fields)
        if (TZcxGridDBColumn *column = view->ColumnByFieldName(field)) {
            column->FooterKind = qiro::grid::skSum;
            // The column's display format is copied now, so it has to be set before this call.
            column->FooterFormat = format.isEmpty() ? column->DisplayFormat : format;
        }
}
