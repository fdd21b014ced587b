#pragma once
// The printed pages of the preliminary BMI statistics, drawn from page tables: every
// page has the own site, the print date, the report and page titles and the period
// line at its head, then its tables, each with its title, its column headings and its
// rows (code, name, the row's cells under their headings).

#include "statistics/core/bmipages.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace qiro::report {
class TZBandReport;
}

namespace qiro::statistics {

struct TBmiPrintPage
{
    int titleId = 0;
    QString title;
    QList<TBmiTable> tables;
};

struct TBmiPrintSetup
{
    bool letter = false;   // Letter instead of A4
    bool landscape = false;
    bool rowCodes = true;  // the rows' codes are printed before their names
    QStringList siteMemo;
    QString periodLine;
    // The name of a row and the text of a row's cell.
    std::function<QString(const TBmiRow &row)> rowName;
    std::function<QString(const TBmiRow &row, const QString &key)> cellText;
};

// One report holding the pages in order, each page starting a new sheet.
std::unique_ptr<qiro::report::TZBandReport> BuildBmiReport(const QList<TBmiPrintPage> &pages,
                                                           const TBmiPrintSetup &setup);

} // namespace qiro::statistics
