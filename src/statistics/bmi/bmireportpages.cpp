/*
 * Turns page tables into a flat list of bands for one band report. BuildBmiReport fixes one column
 * geometry for all pages, then adds a head band for each page and, for each table, a title band, a
 * headings band and one band per row. Row names and cell texts come from the callbacks in the
 * setup, so both have to be set when there are rows. The bands are handed to the report in a
 * single call at the end.
 */
#include "statistics/bmi/bmireportpages.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"

#include <QFontMetrics>

#include <algorithm>

namespace qiro::statistics {

namespace {

using qiro::report::TBand;
using qiro::report::TextElement;

// The page's layout: row code, name, and the value columns (five at least) on the rest
// of the width.
struct TPageGeometry
{
    int width = 0;
    int codeWidth = 40;
    int slotCount = 5;
    static constexpr int nameWidth = 270;
    static constexpr int rowHeight = 15;
    // Integer division, so a few units may stay unused at the right edge. With a width of 700, no
    // codes and 5 slots, a slot is (700 - 0 - 270) / 5 = 86 wide.
    int slotWidth() const { return (width - codeWidth - nameWidth) / slotCount; }
    // The 4 units taken off keep neighbouring values apart. With slots of 86 and no codes, slot 2
    // starts at 270 + 172 = 442 and is 82 wide.
    QRect slot(int index) const
    {
        return QRect(codeWidth + nameWidth + index * slotWidth(), 0, slotWidth() - 4, rowHeight);
    }
};

// A heading wider than its column breaks at the blank nearest its middle.
QString FitHeading(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // In "Br. nyereség" the middle is 6 and the one blank is at 3, giving "Br." over "nyereség".
    // Of two blanks equally near the middle the earlier one wins. There is one break at most, and
    // a heading without a blank stays whole.
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == u' ' && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = i;
    if (best < 0)
        return text;
    return text.left(best) + u'\n' + text.mid(best + 1);
}

} // namespace

std::unique_ptr<qiro::report::TZBandReport> BuildBmiReport(const QList<TBmiPrintPage> &pages,
                                                           const TBmiPrintSetup &setup)
{
    auto report = std::make_unique<qiro::report::TZBandReport>();
    if (setup.letter)
        report->PageSizeMm = QSizeF(215.9, 279.4);
    report->Landscape = setup.landscape;
    TPageGeometry g;
    // The widest table of all pages sets the slot count, so columns line up from table to table.
    // Fewer than five columns still get the width of five.
    for (const TBmiPrintPage &page : pages)
        for (const TBmiTable &table : page.tables)
            g.slotCount = std::max(g.slotCount, int(table.columns.size()));
    // Read after the page size and the orientation are set, because the printable width depends on
    // them.
    g.width = int(report->PrintableRect().width());
    // Without codes the names move to the left edge and the value columns share the freed width.
    if (!setup.rowCodes)
        g.codeWidth = 0;
    // Taken once, so all pages carry the same print date.
    const QString printed = PrintDate(qiro::ClockNow(), TFormatSettings::Current());
    QList<TBand> bands;
    for (int p = 0; p < pages.size(); ++p) {
        const TBmiPrintPage &page = pages.at(p);
        TBand head;
        // The first page starts on the report's first sheet; a break before it would leave an
        // empty one.
        head.forceNewPage = p > 0;
        head.height = 120;
        head.elements = {
            TextElement(QRect(0, 0, g.width / 2, 56), setup.siteMemo.join(u'\n'), 8),
            TextElement(QRect(g.width / 2, 0, g.width / 2, 16),
                        GetLangText(1011179, QStringLiteral("Nyomtatás dátuma")) + QStringLiteral(": ") + printed, 8,
                        false, 1),
            TextElement(QRect(0, 58, g.width, 20), GetLangText(1003741, QStringLiteral("BMI Előzetes statisztika ")),
                        12, true, 2),
            TextElement(QRect(0, 80, g.width, 18), GetLangText(page.titleId, page.title), 10, true, 2),
            TextElement(QRect(0, 100, g.width, 16), setup.periodLine, 8, false, 2),
        };
        bands << head;
        for (const TBmiTable &table : page.tables) {
            TBand title;
            title.height = 22;
            title.elements = {TextElement(QRect(0, 6, g.width, 16), GetLangText(table.titleId, table.title), 9, true)};
            TBand headings;
            // Room for two lines of 15 and a gap of 2, as FitHeading may break a caption once.
            headings.height = 2 * g.rowHeight + 2;
            for (int i = 0; i < table.columns.size(); ++i) {
                QRect rect = g.slot(i);
                rect.setHeight(2 * g.rowHeight);
                qiro::report::TBandElement e = TextElement(
                    rect, GetLangText(table.columns.at(i).captionId, table.columns.at(i).caption), 8, true, 1);
                // Measured in the element's own font, since the break depends on the width the
                // text has when printed.
                e.text = FitHeading(e.text, e.font, rect.width());
                headings.elements << e;
            }
            bands << title << headings;
            for (const TBmiRow &row : table.rows) {
                TBand line;
                line.height = g.rowHeight;
                if (setup.rowCodes)
                    line.elements << TextElement(QRect(0, 0, g.codeWidth - 2, g.rowHeight), row.code, 8);
                line.elements << TextElement(QRect(g.codeWidth, 0, g.nameWidth - 2, g.rowHeight), setup.rowName(row),
                                             8);
                for (int i = 0; i < table.columns.size(); ++i) {
                    // A column the row has no key for stays blank. The other cells keep their
                    // places, because a slot goes by the column's index and not by the cells
                    // printed so far.
                    const QString &key = table.columns.at(i).key;
                    if (row.keys.contains(key))
                        line.elements << TextElement(g.slot(i), setup.cellText(row, key), 8, false, 1);
                }
                bands << line;
            }
        }
    }
    qiro::report::SetReportBands(*report, bands);
    return report;
}

} // namespace qiro::statistics
