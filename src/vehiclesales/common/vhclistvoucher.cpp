/*
 * Sets up a report's page header and data callbacks from a voucher description. The geometry is
 * worked out once in report units, and the callbacks keep copies of it and of the voucher, so the
 * caller's voucher need not outlive the call. The data callback hands out one band per line, then
 * a single foot band, then ends. The foot is sized from the page space below the header, so both
 * callbacks rely on the same header height.
 */
#include "vehiclesales/common/vhclistvoucher.h"
#include "base/datetext.h"

#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <memory>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

int lvMm(double mm)
{
    return int(std::lround(qiro::report::MmToUnits(mm)));
}

TBandElement lvLine(int width, int top)
{
    TBandElement line;
    line.kind = TBandElement::Line;
    line.rect = QRect(0, top, width, 1);
    line.penWidth = 2;
    return line;
}

} // namespace

// Reads the first ten characters as an ISO date, so the time in "2024-03-05T10:30:00" is ignored.
// Text that does not start with a date, or is empty, comes back unchanged.
QString VhcVoucherDay(const QVariant &value)
{
    const QString text = value.toString();
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    return day.isValid() ? qiro::ShortDateText(day) : text;
}

void BuildVhcListVoucher(qiro::report::TZBandReport &report, const TVhcListVoucher &voucher)
{
    report.PrintIfEmpty = true;
    const QRectF area = report.PrintableRect();
    const int width = int(area.width());
    const int row = lvMm(5);
    const int columns = int(voucher.columnLeftMm.size());
    QList<int> left;
    for (const double mm : voucher.columnLeftMm)
        left << lvMm(mm);
    // A column ends 1 mm before the next one's left edge, and the last runs to the full width.
    // With edges at 0, 20 and 50 mm, columns 0 to 1 span 0 to 49 mm. first must be a valid column
    // index.
    const auto columnRect = [=](int first, int last, int top) {
        const int end = last + 1 < columns ? left[last + 1] - lvMm(1) : width;
        return QRect(left[first], top, end - left[first], row);
    };
    const auto cell = [=](int column, const TVhcListVoucherCell &c, int points, bool bold) {
        TBandElement e = TextElement(columnRect(column, column, 0), c.text, points, bold || c.bold,
                                     column < voucher.columnAlignments.size() ? voucher.columnAlignments[column] : 0);
        e.font.setStrikeOut(c.struck);
        return e;
    };
    const int fields = int(voucher.headFields.size());
    // The title takes rows 0 and 1, then each head field one row. With two fields the list title
    // is on row 4, the column headings on row 5, and the header is 7 rows high.
    const int listRow = 2 + fields, headingRow = listRow + 1;
    const int headerHeight = row * (headingRow + 2);
    report.PageHeader = [=](TBand &band, int, int) {
        band.height = headerHeight;
        const int titleTop = voucher.topLine ? lvMm(1) : 0;
        if (voucher.topLine)
            band.elements << lvLine(width, 0);
        band.elements << TextElement(QRect(0, titleTop, width / 2, row * 2), voucher.title, 14, true)
                      << TextElement(QRect(width / 2, titleTop, width / 2, row * 2), voucher.number, 14, true, 1);
        for (int f = 0; f < fields; ++f) {
            const int top = row * (2 + f);
            band.elements << TextElement(QRect(0, top, lvMm(20), row), voucher.headFields[f].first, 9, true)
                          << TextElement(QRect(lvMm(20), top, width / 2, row), voucher.headFields[f].second, 9);
        }
        band.elements << TextElement(voucher.listTitleCentred ? QRect(0, row * listRow, width, row)
                                                              : QRect(0, row * listRow, lvMm(60), row),
                                     voucher.listTitle, 10, true, voucher.listTitleCentred ? 2 : 0);
        for (const TVhcListVoucher::TGroupHeading &g : voucher.groupHeadings)
            band.elements << TextElement(columnRect(g.first, g.last, row * listRow), g.text, voucher.headingPoints, true, 2);
        for (int c = 0; c < columns; ++c) {
            TBandElement e = cell(c, {voucher.columnHeadings.value(c)}, voucher.headingPoints, true);
            e.rect.moveTop(row * headingRow);
            band.elements << e;
        }
        band.elements << lvLine(width, row * (headingRow + 1) + lvMm(1));
    };
    const QList<QList<TVhcListVoucherCell>> lines = voucher.lines;
    // The counter is shared because each callback holds its own copies; without the reset a second
    // run would start past the foot and yield no bands.
    auto next = std::make_shared<int>(0);
    report.BeforePrint = [next] { *next = 0; };
    const int body = int(area.height()) - headerHeight;
    // The signature places end 33 mm down (a 5 mm gap plus 28 mm), within the 35 mm; a form mark
    // adds a row below them.
    const int foot = lvMm(35) + (voucher.formMark.isEmpty() ? 0 : row);
    report.NeedData = [=](TBand &band) {
        const int index = (*next)++;
        if (index < lines.size()) {
            band.height = row;
            for (int c = 0; c < columns && c < lines[index].size(); ++c)
                band.elements << cell(c, lines[index][c], 8, false);
            return true;
        }
        // The call right after the last line builds the foot, and the one after that ends the
        // data.
        if (index > lines.size())
            return false;
        // The foot takes what the lines leave of the last page.
        const int perPage = std::max(1, body / row);
        // With body 1000, row 50 and 45 lines, perPage is 20, so 5 lines stand on the last page
        // and 750 is left. An exact multiple, or no lines, gives the full body.
        int height = body - (int(lines.size()) % perPage) * row;
        // With too little room the foot moves to a new page and fills it, so the signatures still
        // stand at the bottom.
        if (height < foot) {
            band.forceNewPage = true;
            height = body;
        }
        band.height = height;
        const int top = height - foot;
        band.elements << lvLine(width, top);
        const int boxWidth = lvMm(70), boxTop = top + lvMm(5), boxHeight = lvMm(28);
        const QString captions[2] = {voucher.leftSignature, voucher.rightSignature};
        for (int b = 0; b < 2; ++b) {
            const int x = b == 0 ? 0 : width - boxWidth;
            if (voucher.signatureBoxes) {
                TBandElement box = TextElement(QRect(x, boxTop, boxWidth, boxHeight), captions[b], 9, true, 2);
                box.frameWidth = 1;
                box.frameTop = box.frameBottom = box.frameLeft = box.frameRight = true;
                band.elements << box;
            } else {
                TBandElement signLine = lvLine(boxWidth, boxTop + boxHeight - row);
                signLine.rect.moveLeft(x);
                signLine.penWidth = 1;
                band.elements << signLine
                              << TextElement(QRect(x, boxTop + boxHeight - row + lvMm(1), boxWidth, row), captions[b],
                                             9, true, 2);
            }
        }
        if (!voucher.formMark.isEmpty())
            band.elements << TextElement(QRect(0, height - row, width, row), voucher.formMark, 8, false);
        return true;
    };
}
