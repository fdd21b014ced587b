#pragma once
// The weekly service report without widgets: the week arithmetic (Monday to Sunday), the
// rates and quotients of its figures, the lines of its sheet and the cells a spreadsheet
// gets. Qt Core only.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <vector>

namespace qiro::serviceadmin {

// Last week seen from the day: its Monday and Sunday.
QPair<QDate, QDate> WeekReportLastWeek(const QDate &today);
// A typed first day moved to the Monday of its week; a Sunday goes on to the next Monday.
QDate WeekReportMonday(const QDate &day);

// r(a, b): a / b * 100 to six significant digits with two decimals and " %"; "0" when a
// or b is 0. q(a, b) the same without " %".
QString WeekReportRate(double a, double b);
QString WeekReportQuotient(double a, double b);

enum class TWeekLineKind { Title, Field, Rate, Quotient, Zero };

// One line of the sheet (spreadsheet rows 6 to 50): its caption and how its value comes
// from a row of the read-back.
struct TWeekReportLine
{
    int row;
    int textId;
    const char *caption;
    TWeekLineKind kind;
    const char *a = nullptr, *b = nullptr;
};
const std::vector<TWeekReportLine> &WeekReportLines();

// The value of a line for one row (column names in any case); empty for a title.
QString WeekReportValue(const TWeekReportLine &line, const QVariantMap &row);

// The read-back rows placed by their day: Monday to Saturday in columns 0 to 5 and the
// total row ("Összesen") in column 6; a day without its row stays empty.
std::array<QVariantMap, 7> WeekReportColumns(const QList<QVariantMap> &rows);

} // namespace qiro::serviceadmin
