#pragma once
// The manufacturer's VISTA order report as a workbook: row 1 names the columns (from A
// rightwards to the first blank name, at most 100), the orders follow from row 2 down to
// the first row whose column A is blank. Each order row becomes the parameters of the
// server's VISTA order procedure, every field found by its exact column name.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace qiro::vistareport {

// The block the import reads: A1:CX10000.
constexpr int VistaReportLastRow = 10000;
constexpr int VistaReportMaxHeaders = 100;

enum class TVistaField { Text, Date, Vin };

struct TVistaReportColumn
{
    const char *header; // for the VIN: the VIN column (its prefix is "VIN_PREFIX")
    const char *param;
    TVistaField kind;
};

const std::vector<TVistaReportColumn> &VistaReportColumns();

using TVistaWarn = std::function<void(const QString &)>;

// The column names of the header row.
QStringList VistaReportHeaders(const QVariantList &headerRow);
// The 0-based column of the first header equal to the name; when none is, says
// "Header '<name>' not found !" and gives the column right after the last header.
int FindHeaderColumn(const QString &name, const QStringList &headers, const TVistaWarn &warn);
// How many order rows follow the header (rows[0]).
int VistaReportOrderRows(const QList<QVariantList> &rows);
// The procedure's parameters of an order row: texts as the cells show them (an empty
// cell an empty text), dates as days or null for an empty, zero or non-date cell.
QList<QPair<QString, QVariant>> VistaReportRowParams(const QVariantList &row, const QStringList &headers,
                                                     const TVistaWarn &warn);

} // namespace qiro::vistareport
