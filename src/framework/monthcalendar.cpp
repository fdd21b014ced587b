/*
 * Computes the dates behind a month grid: which day number stands in the first cell, and where a
 * date lands when its month, year or day changes. MonthDayCount gives the month lengths by which
 * both date changers shorten a day that the target month lacks.
 */
#include "framework/monthcalendar.h"

namespace qiro::calendar {

bool LeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthDayCount(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return days[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
}

int FirstCellDay(const QDate &date, int startOfWeek)
{
    const QDate first(date.year(), date.month(), 1);
    const int weekday = first.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    // With a start of 0 and a first on Wednesday, weekday is 4 and w is 4, giving -2, so column 3
    // holds day 1.
    const int w = (weekday - startOfWeek + 7) % 7;
    return w == 0 ? -5 : 2 - w;
}

QDate ShiftMonth(const QDate &date, int delta)
{
    const int day = date.day();
    const QDate edge = delta <= 0 ? QDate(date.year(), date.month(), 1)
                                  : QDate(date.year(), date.month(), MonthDayCount(date.year(), date.month()));
    // The step counts days from the month's edge: 31 March less one month goes from 1 March to the
    // last of February, which caps the day.
    const QDate landed = edge.addDays(delta);
    const int length = MonthDayCount(landed.year(), landed.month());
    return QDate(landed.year(), landed.month(), day < length ? day : length);
}

QDate WithDatePart(const QDate &date, int part, int value)
{
    if (value < 1)
        return date;
    int y = date.year(), m = date.month(), d = date.day();
    switch (part) {
    case 1:
        y = value;
        break;
    case 2:
        if (value > 12)
            return date;
        m = value;
        break;
    case 3:
        if (value > MonthDayCount(y, m))
            return date;
        d = value;
        break;
    default:
        return date;
    }
    // 29 February towards a common year, or the 31st towards a 30-day month: the last day.
    d = qMin(d, MonthDayCount(y, m));
    return QDate(y, m, d);
}

} // namespace qiro::calendar
