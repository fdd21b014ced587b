#pragma once
// Date routines of the control library. Dates are date-time numbers: whole days since
// 30 December 1899 with the time of day as the fraction; NoDate (0) stands for a
// missing date everywhere. Calendar arithmetic (month lengths, steps with the day
// clipped, Sunday-based weeks), validity tests and the reading of a typed date by a
// date format. The format settings are read at the moment of use.
//
// "Today" comes from the program's one clock (base/clock.h), so every editor, preset
// and default date of a test sees the same controllable day.

#include "base/clock.h"

#include <QDateTime>
#include <QString>
#include <functional>

using TDateTime = double;

inline constexpr TDateTime NoDate = 0.0;

enum TDatePartOrder
{
    orderMDY,
    orderDMY,
    orderYMD
};

namespace qiro {
TDateTime ToDateTime(const QDateTime &value);
TDateTime ToDateTime(const QDate &value);
// The day of a date-time number (its whole part); an invalid date for a value out
// of the years 1 to 9999.
QDate ToQDate(TDateTime value);
QDateTime ToQDateTime(TDateTime value);
// The day of a date edit's value: an invalid date for an empty one (NoDate).
QDate ToOptionalQDate(TDateTime value);
} // namespace qiro

// The current date and time, and the current date without time.
TDateTime NowDateTime();
TDateTime TodayDate();

int DaysBetween(TDateTime from, TDateTime to);
// 0 when the end lies before the start.
int DaysInclusive(TDateTime from, TDateTime to);
TDateTime FirstDayOfYear(int year);
TDateTime FirstDayOfMonth(TDateTime value);
// Sunday = 1 ... Saturday = 7.
int DayOfWeekNumber(TDateTime value);
// The Sunday on or before the date.
TDateTime WeekStart(TDateTime value);
// Sunday-based: week 1 runs from 1 January to the Saturday before the first Sunday
// after it, so it holds 1 to 7 days.
int WeekOfYear(TDateTime value);
bool IsSameDay(TDateTime a, TDateTime b);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
int DayOfDate(TDateTime value);
int MonthOfDate(TDateTime value);
int YearOfDate(TDateTime value);
// Months and years first (the day clipped to the new month's length), then the days;
// the time of day is kept.
TDateTime ShiftDate(TDateTime value, int days, int months, int years);
TDateTime AddDays(TDateTime value, int days);
TDateTime AddWeeks(TDateTime value, int weeks);
TDateTime AddMonths(TDateTime value, int months);
TDateTime AddYears(TDateTime value, int years);
TDateTime ShiftTime(TDateTime value, int hours, int minutes, int seconds, int milliseconds);
TDateTime AddMinutes(TDateTime value, int minutes);
bool IsValidDateParts(int year, int month, int day);
bool IsValidDate(TDateTime value);
// Raises EConvertError for parts that form no date.
TDateTime EncodeDateParts(int year, int month, int day);
int YearNow();
TDatePartOrder DateOrderOf(const QString &format);
// The month whose long name's first n characters equal the text's first n
// characters (letter case ignored); 0 when none.
int MonthByName(const QString &text, int n);
// One part of a masked date text whose characters stand where the format's do:
// the blank value when the part's positions are empty, -1 when they hold no number
// (count 1) or no month name (count 2 or more), the default when the format has no
// run of count letters or the text is longer than the format.
int MaskPartValue(const QString &format, const QString &text, QChar letter, int defaultValue, int blankValue,
                  int count);
// Free-form reading: two or three numbers separated by the date separator, in the
// order of the format. A year below 100 takes the current century.
bool ScanFreeDate(const QString &text, const QString &format, int &position, int &day, int &month, int &year);
bool ParseDateByMask(const QString &format, const QString &text, int &day, int &month, int &year);
// An empty text succeeds with NoDate.
bool TryDateFromText(const QString &format, const QString &text, TDateTime &value);
// Raises EConvertError with the text "'%s' is not a valid date" (text id -10047).
TDateTime DateFromText(const QString &format, const QString &text);
// The message of an unreadable date text.
QString InvalidDateMessage(const QString &text);
// The date-time formatted with the platform's format letters and the current settings.
QString FormatDateTimeText(const QString &format, TDateTime value);
