#pragma once
// What a checklist definition workbook holds, read through a small cell interface so
// that any spreadsheet back end (or a table in a test) can stand behind it. Columns
// and rows count from 1 ("A1" is column 1, row 1); every cell is read as text.
//
// "Checklist_input" from row 2 is a series of groups: a header row (A identifier, B
// name or "NOT VISIBLE ITEMS", C empty), then blocks of three rows per item: the item
// (A identifier, C name, F type), a job row (D "FCJ", codes from E on) and a memo row
// (D "Memo", templates from E on). A row with C empty ends a group: the next header
// when its A is filled, else the end of the sheet.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::frontoffice {

class TChecklistWorkbookCells
{
public:
    virtual ~TChecklistWorkbookCells() = default;
    virtual bool HasSheet(const QString &name) = 0;
    // The value of a cell of a sheet (invalid when empty).
    virtual QVariant Cell(const QString &sheet, int col, int row) = 0;
};

struct TImportedChecklistItem
{
    QString ident, name;
    int type = 0;
    QStringList jobCodes, memos;
};

struct TImportedChecklistGroup
{
    bool visible = true; // false: "NOT VISIBLE ITEMS", no header item
    QString ident, name;
    QList<TImportedChecklistItem> items;
};

struct TImportedPreselect
{
    QStringList texts; // A to I: code, name, year, km, CSP, SARA, Major, Std, Int
    QDate regFrom, regTo; // null: the cell was no date number
};

// The sheets a definition workbook must have, in the order they are checked.
const QStringList &RequiredChecklistSheets();
// The first required sheet the workbook lacks; empty when it has them all.
QString MissingChecklistSheet(TChecklistWorkbookCells &cells);

// A cell as text: whole numbers without decimals, empty for an empty cell.
QString ChecklistCellText(const QVariant &value);
// The item type of a type cell: its first two characters as a whole number, 0 when
// shorter or not a number.
int ChecklistItemTypeOf(const QString &text);
// A registration date cell: a date number (days after 1899-12-30) or a date; null
// for anything else.
QDate ChecklistDateOfCell(const QVariant &value);

// The start check: scanning from row 2 while column C is filled, the first row with C
// empty or "0/01" in A must have "0/01" in A.
bool ChecklistInputStartsRight(TChecklistWorkbookCells &cells);
QList<TImportedChecklistGroup> ReadChecklistInput(TChecklistWorkbookCells &cells);
// "Denial_reasons" and "Maintance_FCJ" from row 2, down to the first empty A.
QStringList ReadChecklistDenialReasons(TChecklistWorkbookCells &cells);
QList<TImportedPreselect> ReadChecklistPreselects(TChecklistWorkbookCells &cells);
// "Master_Data" from row 1, down to the first empty A: key and value.
QList<QPair<QString, QString>> ReadChecklistMasterData(TChecklistWorkbookCells &cells);

} // namespace qiro::frontoffice
