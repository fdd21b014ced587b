#pragma once
// The in-memory workbook of the file-based package and its XLSX file form: written
// with libxlsxwriter (beside the target under a temporary name, renamed into place
// only when complete), read back with libzip and QXmlStreamReader. Workbooks of the
// old binary form (.xls) and delimited text (.csv) are read too, never written.

#include "base/exception.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

QIRO_DECLARE_EXCEPTION(EWorkbookFileError, Exception)

namespace qiro::office {

// The limits of a sheet of the file format.
constexpr int WorkbookMaxRows = 1048576;
constexpr int WorkbookMaxColumns = 16384;
constexpr int WorkbookMaxSheetName = 31;
// Widths and heights are kept in the office library's units: a column width of 57 is
// ten characters, a row height is in points.
constexpr double WorkbookWidthFactor = 5.7;
constexpr double WorkbookDefaultColumnWidth = 8.43 * WorkbookWidthFactor;
constexpr double WorkbookDefaultRowHeight = 15.0;

struct WorkbookCell
{
    QVariant value;
    QString formula; // without the leading "="
    bool wrap = false;
    bool IsEmpty() const { return !value.isValid() && formula.isEmpty() && !wrap; }
};

struct WorkbookSheet
{
    QString name;
    bool visible = true;
    std::vector<std::vector<WorkbookCell>> rows;
    QMap<int, double> columnWidths;
    QMap<int, double> rowHeights;
    QSet<int> autoFitColumns;
    QList<QRect> merges; // x = column, y = row

    const WorkbookCell *Cell(int row, int col) const;
    WorkbookCell &CellRef(int row, int col);
    int RowCount() const { return int(rows.size()); }
};

struct WorkbookName
{
    QString name;
    WorkbookSheet *sheet = nullptr;
    QRect area;
};

// The form a workbook was read from; only the XLSX form is written back.
enum class WorkbookSourceForm { Xlsx, Xls, Text };

struct WorkbookData
{
    std::vector<std::unique_ptr<WorkbookSheet>> sheets;
    QList<WorkbookName> names;
    int activeSheet = 0;
    QString author, title, subject, company, lastModifier;
    QList<QPair<QString, QString>> custom;
    WorkbookSourceForm sourceForm = WorkbookSourceForm::Xlsx;

    int IndexOf(const WorkbookSheet *sheet) const;
    WorkbookSheet *SheetByName(const QString &name) const; // case-insensitive
    WorkbookSheet *AddSheet(const QString &name, int index = -1);
};

// The reason a sheet name cannot be used (empty when it can); `self` is the sheet
// being renamed, which may keep its own name.
QString WorkbookSheetNameProblem(const WorkbookData &data, const QString &name, const WorkbookSheet *self);
// "AB12" gives column 27 and row 11 (any number of letters); false when not a cell.
bool WorkbookParseCell(const QString &ref, int &col, int &row);

// Raises EWorkbookFileError: the file is missing, not a workbook, or damaged. The form
// is told by the content: an XLSX package, an old binary workbook, or else (for a file
// named .csv or .txt) delimited text.
void ReadWorkbookFile(const QString &fileName, WorkbookData &data);
void ReadXlsWorkbookFile(const QString &fileName, WorkbookData &data);
void ReadCsvWorkbookFile(const QString &fileName, WorkbookData &data);
// Raises EWorkbookFileError; on failure the target is left as it was.
void WriteWorkbookFile(const WorkbookData &data, const QString &fileName);

} // namespace qiro::office
