#pragma once
// Writes the rows of a grid to a file: CSV, a spreadsheet workbook (XLSX), fixed-width
// text, HTML or XML. A file is first written beside its target under a temporary
// name and renamed into place only when complete, so a failed export leaves no
// half-written file; the failure is raised as ESheetExportError with the reason.

#include "base/exception.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

QIRO_DECLARE_EXCEPTION(ESheetExportError, Exception)

namespace qiro::grid {

struct SheetData
{
    QStringList captions;
    int rowCount = 0;
    // The value of a cell (numbers and dates keep their type for the workbook).
    std::function<QVariant(int row, int column)> value;
    // The text of a cell as the grid shows it (text formats).
    std::function<QString(int row, int column)> text;
    QString sheetName = QStringLiteral("Sheet1");
    // What stands between the fields of the CSV text.
    QChar separator = QLatin1Char(';');
    // The spreadsheet number format of each column (see SpreadsheetNumberFormat),
    // empty or missing for the default.
    QStringList numberFormats;
    // The footer row of summaries below the rows, one cell per column (empty: no
    // footer row); the value goes to the workbook, the text to the text formats.
    struct FooterCell
    {
        QVariant value;
        QString text;
    };
    QList<FooterCell> footer;
    // Told of every block of rows written (the rows in it); false stops the export,
    // which then raises ESheetExportError and leaves no file.
    std::function<bool(int rows)> progress;
};

enum class SheetFormat { Csv, Xlsx, Text, Html, Xml };

// The spreadsheet number format of a grid display format such as ",0.00" or
// "#,##0.000": its decimals, with thousands grouping when it has a comma; empty
// for an empty format.
QString SpreadsheetNumberFormat(const QString &displayFormat);

// Raises ESheetExportError when the file cannot be written.
void WriteSheet(const SheetData &data, SheetFormat format, const QString &fileName);

// Tab-separated text of the rows, lines joined by CR LF, no break after the last;
// the captions as the first line when asked.
QString SheetClipboardText(const SheetData &data, bool withCaptions);

} // namespace qiro::grid
