/*
 * Cuts fixed-layout code texts into trimmed cells and builds the texts again from such cells.
 * Reading and writing share the same width tables, so a changed width moves both sides together.
 * One blank separates neighbouring cells, but nothing separates the rows of codes 1 to 6.
 */
#include "interfaces/core/gwediagnostics.h"

#include "serviceadmin/core/gwefields.h"

#include <QStringList>

namespace qiro::interfaces {

namespace {

// Six cells of 5 and the five blanks between them make 35; the two numbers have to change
// together.
constexpr int kRowCellWidth = 5, kRowLength = 35;
constexpr std::array<int, 3> kCode7Widths{4, 4, 5};
constexpr std::array<int, 2> kCode8Widths{3, 3};

// Cells of the given widths, one blank after each but the last.
template <std::size_t N>
std::array<QString, N> readCells(const QString &text, int start, const std::array<int, N> &widths)
{
    std::array<QString, N> cells;
    int at = start;
    for (std::size_t i = 0; i < N; ++i) {
        cells[i] = text.mid(at, widths[i]).trimmed();
        // The extra 1 steps over the blank: widths 4, 4, 5 start at 0, 5 and 10.
        at += widths[i] + 1;
    }
    return cells;
}

// The cells are trimmed before padding, so that stray blanks do not use up the width.
template <std::size_t N> QString writeCells(const std::array<QString, N> &cells, const std::array<int, N> &widths)
{
    QStringList parts;
    for (std::size_t i = 0; i < N; ++i)
        parts << serviceadmin::PadLeftTo(widths[i], cells[i].trimmed());
    return parts.join(u' ');
}

constexpr std::array<int, 6> kRowWidths{kRowCellWidth, kRowCellWidth, kRowCellWidth,
                                        kRowCellWidth, kRowCellWidth, kRowCellWidth};

} // namespace

TGweDiagnosticCells ReadGweDiagnosticCells(const QString &codes1to6, const QString &code7, const QString &code8)
{
    TGweDiagnosticCells cells;
    // Padding fills a short text but does not cut a long one; whatever lies past character 210 is
    // not read. Row 1, cell 2 starts at 35 + 2 * 6 = 47.
    const QString codes = codes1to6.leftJustified(6 * kRowLength, u' ');
    for (int r = 0; r < 6; ++r)
        cells.rows[r] = readCells(codes, r * kRowLength, kRowWidths);
    cells.code7 = readCells(code7.leftJustified(16, u' '), 0, kCode7Widths);
    cells.code8 = readCells(code8.leftJustified(8, u' '), 0, kCode8Widths);
    return cells;
}

void WriteGweDiagnosticTexts(const TGweDiagnosticCells &cells, QString &codes1to6, QString &code7, QString &code8)
{
    // The rows are appended below, so an old text has to go first.
    codes1to6.clear();
    for (const auto &row : cells.rows)
        codes1to6 += writeCells(row, kRowWidths);
    code7 = writeCells(cells.code7, kCode7Widths);
    code8 = writeCells(cells.code8, kCode8Widths);
}

} // namespace qiro::interfaces
