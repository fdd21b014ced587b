#pragma once
// The arithmetic of a month calendar grid: seven columns, a header row of weekday
// names and six rows of days; the first row holds day FirstCellDay in column 0.

#include <QDate>

namespace qiro::calendar {

bool LeapYear(int year);
int MonthDayCount(int year, int month);
// From -5 to 1; startOfWeek 0 is Sunday.
int FirstCellDay(const QDate &date, int startOfWeek);
// The day number in a cell of rows 1 to 6 (may be outside the month).
inline int CellDay(int firstCellDay, int column, int row)
{
    return firstCellDay + column + (row - 1) * 7;
}
// The previous (delta -1) or next (+1) month, the day kept where the month has it.
QDate ShiftMonth(const QDate &date, int delta);
// Year, month or day (part 1, 2, 3) replaced; a day the new month lacks becomes its last
// day. An invalid value gives the date unchanged.
QDate WithDatePart(const QDate &date, int part, int value);

} // namespace qiro::calendar
