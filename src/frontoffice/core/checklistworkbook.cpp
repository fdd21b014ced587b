/*
 * The definition workbook is read cell by cell through TChecklistWorkbookCells and turned into
 * groups, items, denial reasons, preselections and master data. Nearly all cells pass through
 * ChecklistCellText, so numbers and texts compare alike, and an empty text is what ends a list.
 * MissingChecklistSheet and ChecklistInputStartsRight are checks that report on the workbook
 * without reading its content into lists; the Read functions do not call them. Rows and columns
 * count from 1.
 */
#include "frontoffice/core/checklistworkbook.h"

#include <QDateTime>
#include <QMetaType>
#include <QPair>

#include <cmath>

namespace qiro::frontoffice {

namespace {

const QString kInput = QStringLiteral("Checklist_input");
const QString kNotVisible = QStringLiteral("NOT VISIBLE ITEMS");
// A damaged sheet never runs past the format's last row.
constexpr int kLastRow = 1048576;

// Starts at 1 to match the cell interface. Columns beyond E are written as plain numbers, 6 being
// F.
enum Column
{
    A = 1,
    B,
    C,
    D,
    E
};

QString cwText(TChecklistWorkbookCells &cells, const QString &sheet, int col, int row)
{
    return ChecklistCellText(cells.Cell(sheet, col, row));
}

// The cells of a row from column E up to the first empty one, when D holds the word.
QStringList cwListRow(TChecklistWorkbookCells &cells, int row, const QString &word)
{
    QStringList out;
    if (cwText(cells, kInput, D, row) != word)
        return out;
    for (int col = E;; ++col) {
        const QString text = cwText(cells, kInput, col, row);
        if (text.isEmpty())
            break;
        out << text;
    }
    return out;
}

// Rows of a sheet from a first row down to the first empty column A.
template <class F> void cwEachRow(TChecklistWorkbookCells &cells, const QString &sheet, int first, F &&f)
{
    for (int row = first; row <= kLastRow && !cwText(cells, sheet, A, row).isEmpty(); ++row)
        f(row);
}

} // namespace

// The order matters to MissingChecklistSheet, which reports the first name not found. Master_Data
// is not listed, so passing that check says nothing about it.
const QStringList &RequiredChecklistSheets()
{
    static const QStringList sheets{QStringLiteral("PrintOut1"),      QStringLiteral("PrintOut2"),
                                    kInput,                           QStringLiteral("Vehicle"),
                                    QStringLiteral("Customer"),       QStringLiteral("Owner"),
                                    QStringLiteral("Contact"),        QStringLiteral("Other_output"),
                                    QStringLiteral("Denial_reasons"), QStringLiteral("Maintance_FCJ")};
    return sheets;
}

QString MissingChecklistSheet(TChecklistWorkbookCells &cells)
{
    for (const QString &sheet : RequiredChecklistSheets())
        if (!cells.HasSheet(sheet))
            return sheet;
    return QString();
}

QString ChecklistCellText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        // Whole numbers lose their decimal part, so 12.0 reads as "12"; below 1e15 the cast to
        // qint64 is exact. Other values keep 15 digits, which hides binary noise such as 0.1 + 0.2
        // and gives "0.3".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

int ChecklistItemTypeOf(const QString &text)
{
    if (text.size() < 2)
        return 0;
    bool ok = false;
    // Only the first two characters count: "07 Text" gives 7. Shorter text or one without a
    // leading number gives 0.
    const int type = text.left(2).toInt(&ok);
    return ok ? type : 0;
}

QDate ChecklistDateOfCell(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QDate)
        return value.toDate();
    if (type == QMetaType::QDateTime)
        return value.toDateTime().date();
    bool ok = false;
    const double serial = ChecklistCellText(value).toDouble(&ok);
    // The range is checked before the cast below, so a huge or non-numeric cell ends as an invalid
    // date. Text that spells out a date is not converted either.
    if (!ok || !std::isfinite(serial) || serial < 1 || serial > 2958465) // up to 9999-12-31
        return QDate();
    // Counting from 1899-12-30 makes up for the 29 February 1900 that spreadsheet serials contain
    // but the calendar does not: 61 gives 1900-03-01. The fraction is the time of day and is
    // dropped.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
}

bool ChecklistInputStartsRight(TChecklistWorkbookCells &cells)
{
    const QString first = QStringLiteral("0/01");
    for (int row = 2; row <= kLastRow; ++row) {
        const QString ident = cwText(cells, kInput, A, row);
        // An empty column C marks a group's header row, and the first one met must carry the ident
        // "0/01". Rows with C filled are passed over, and an empty sheet fails at once because its
        // ident is empty.
        if (cwText(cells, kInput, C, row).isEmpty() || ident == first)
            return ident == first;
    }
    return false;
}

QList<TImportedChecklistGroup> ReadChecklistInput(TChecklistWorkbookCells &cells)
{
    QList<TImportedChecklistGroup> groups;
    int row = 2;
    while (row <= kLastRow) {
        // The header row of a group; a sheet with nothing below its headings has none.
        if (cwText(cells, kInput, A, row).isEmpty() && cwText(cells, kInput, B, row).isEmpty() &&
            cwText(cells, kInput, C, row).isEmpty())
            break;
        TImportedChecklistGroup group;
        group.ident = cwText(cells, kInput, A, row);
        group.name = cwText(cells, kInput, B, row);
        group.visible = group.name != kNotVisible;
        // Stepping past the header before looking at items guarantees progress even for a group
        // without any.
        ++row;
        while (row <= kLastRow && !cwText(cells, kInput, C, row).isEmpty()) {
            TImportedChecklistItem item;
            item.ident = cwText(cells, kInput, A, row);
            item.name = cwText(cells, kInput, C, row);
            item.type = ChecklistItemTypeOf(cwText(cells, kInput, 6, row));
            // An item takes three rows: its own, then the job codes, then the memos. With a header
            // in row 2, items start in rows 3 and 6 and the next header may stand in row 9. A row
            // lacking its word in D gives an empty list, but the step stays 3.
            item.jobCodes = cwListRow(cells, row + 1, QStringLiteral("FCJ"));
            item.memos = cwListRow(cells, row + 2, QStringLiteral("Memo"));
            group.items << item;
            row += 3;
        }
        groups << group;
        // A later group needs an ident in A to be read, while the first may have just a name.
        if (cwText(cells, kInput, A, row).isEmpty())
            break;
    }
    return groups;
}

QStringList ReadChecklistDenialReasons(TChecklistWorkbookCells &cells)
{
    QStringList reasons;
    const QString sheet = QStringLiteral("Denial_reasons");
    cwEachRow(cells, sheet, 2, [&](int row) { reasons << cwText(cells, sheet, A, row); });
    return reasons;
}

QList<TImportedPreselect> ReadChecklistPreselects(TChecklistWorkbookCells &cells)
{
    QList<TImportedPreselect> rows;
    const QString sheet = QStringLiteral("Maintance_FCJ");
    cwEachRow(cells, sheet, 2, [&](int row) {
        TImportedPreselect p;
        // Empty cells are kept, so the position in texts is always the column number less one.
        for (int col = A; col <= 9; ++col)
            p.texts << cwText(cells, sheet, col, row);
        // Dates are read from the raw cell, since going through text would lose a real date type.
        p.regFrom = ChecklistDateOfCell(cells.Cell(sheet, 10, row));
        p.regTo = ChecklistDateOfCell(cells.Cell(sheet, 11, row));
        rows << p;
    });
    return rows;
}

QList<QPair<QString, QString>> ReadChecklistMasterData(TChecklistWorkbookCells &cells)
{
    QList<QPair<QString, QString>> rows;
    const QString sheet = QStringLiteral("Master_Data");
    // Reading starts in row 1, so this sheet has no heading row to skip. An empty B is kept as an
    // empty value; only an empty A ends the list.
    cwEachRow(cells, sheet, 1,
              [&](int row) { rows << qMakePair(cwText(cells, sheet, A, row), cwText(cells, sheet, B, row)); });
    return rows;
}

} // namespace qiro::frontoffice
