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

} // namespace qiro
