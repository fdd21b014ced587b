#pragma once
// Dates as the user types and reads them: the platform's date and time format
// letters (y m d h n s z, "/" and ":" for the separators, quoted literals) and its
// lenient scanner of numbers between separators. Only the settings passed in are
// read, never the process locale.

#include <QDateTime>
#include <QString>

struct TFormatSettings;

namespace qiro {

// Formats with the platform's date-time letters: yy/yyyy, m/mm/mmm/mmmm (minutes
// right after an hour), d/dd/ddd/dddd, h/hh, n/nn, s/ss, z/zzz, "/" the date
// separator, ":" the time separator, text in quotes copied as it stands.
QString FormatDateText(const QDateTime &value, const QString &format, const TFormatSettings &settings);

// Two or three numbers separated by the date separator, ordered as the short date
// format orders year, month and day; two numbers take the current year; a year of
// one or two digits falls in the 100 years around now. Blanks around are allowed,
// and one trailing date separator. Returns a null date when the text is no date.
QDate ScanDateText(const QString &text, const TFormatSettings &settings);

// A date, a time, or a date followed by a time (hours, minutes, optional seconds and
// milliseconds, optional AM/PM marker). A time alone lies on 1899-12-30, the zero
// day. Returns an invalid value when the text is neither.
QDateTime ScanDateTimeText(const QString &text, const TFormatSettings &settings);

// The zero day of the day-count date-times that the server and older files use.
QDate ZeroDay();

// The program's short date, short date and time, and long time (empty for an invalid
// value). Every date a user reads, in a grid, a message or a print, goes through these.
QString ShortDateText(const QDate &date);
// The current short date format as a QDate::toString format: its letters in either case
// ("YYYY.MM.DD" as "yyyy.mm.dd"), "mm" the month.
QString ShortDateQtFormat();
QString ShortDateTimeText(const QDateTime &value);
QString LongTimeText(const QTime &time);
// The settings' name of a weekday (1 Monday to 7 Sunday) and of a month (1 to 12).
QString DayNameText(int dayOfWeek, bool longName = true);
QString MonthNameText(int month, bool longName = true);

} // namespace qiro
