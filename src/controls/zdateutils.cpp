/*
 * Dates are carried as a double whose whole part counts days from 30 December 1899 and whose
 * fraction, taken by size, is the time of day. The conversions in qiro turn that number into Qt's
 * types and back, while the calendar functions split it into year, month and day and rebuild it
 * through EncodeDateParts, which throws on an impossible date. Text is read first by the letter
 * positions of a format mask and, if that gives no valid date, by a looser scan of numbers and
 * separators. The present day and year come from ClockNow, the separator and month names from the
 * current TFormatSettings.
 */
#include "controls/zdateutils.h"
#include "base/sessionlocale.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"

#include <QLocale>
#include <cmath>

namespace {

QDate zeroDay()
{
    return QDate(1899, 12, 30);
}

// Truncation goes towards zero, so the fraction keeps the sign of the value: -1.25 gives -0.25.
double fraction(TDateTime value)
{
    return value - std::trunc(value);
}

// The whole part of a date-time as a calendar date.
void decodeDate(TDateTime value, int &year, int &month, int &day)
{
    // No range check is made here, so the value must be finite and of calendar size; ToQDate is
    // the checked counterpart.
    const QDate date = zeroDay().addDays(qint64(std::trunc(value)));
    year = date.year();
    month = date.month();
    day = date.day();
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

namespace qiro {

TDateTime ToDateTime(const QDate &value)
{
    if (!value.isValid())
        return NoDate;
    return double(zeroDay().daysTo(value));
}

TDateTime ToDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return NoDate;
    const double time = value.time().msecsSinceStartOfDay() / 86400000.0;
    const double day = ToDateTime(value.date());
    // Before day 0 the time is subtracted, because its size counts and not its sign: 29 December
    // 1899 06:00 is day -1 and becomes -1.25. Adding it would give -0.75, which reads back as day
    // 0 at 18:00.
    return day >= 0 ? day + time : day - time;
}

QDate ToOptionalQDate(TDateTime value)
{
    return value == NoDate ? QDate() : ToQDate(value);
}

QDate ToQDate(TDateTime value)
{
    // This test must precede the cast below, since converting NaN or a huge double to an integer
    // is undefined. The bound loses no usable date: 31 December 9999 is day 2958465.
    if (!std::isfinite(value) || std::fabs(value) > 3000000.0)
        return QDate();
    const QDate date = zeroDay().addDays(qint64(std::trunc(value)));
    if (date.year() < 1 || date.year() > 9999)
        return QDate();
    return date;
}

QDateTime ToQDateTime(TDateTime value)
{
    const QDate date = ToQDate(value);
    if (!date.isValid())
        return QDateTime();
    const qint64 ms = qint64(std::llround(std::fabs(fraction(value)) * 86400000.0));
    // The cap keeps a fraction such as 0.999999999, which rounds to a full 86400000 ms, from
    // moving into the next day.
    return QDateTime(date, QTime(0, 0)).addMSecs(qMin<qint64>(ms, 86399999));
}

} // namespace qiro

TDateTime NowDateTime()
{
    return qiro::ToDateTime(qiro::ClockNow());
}

TDateTime TodayDate()
{
    return qiro::ToDateTime(qiro::ClockNow().date());
}

// Times are ignored because both ends are truncated first: 10.9 to 11.1 is one day.
int DaysBetween(TDateTime from, TDateTime to)
{
    return int(std::trunc(to) - std::trunc(from));
}

int DaysInclusive(TDateTime from, TDateTime to)
{
    // Both ends count, so a single day gives 1. A reversed range gives 0 rather than a negative
    // count.
    const int days = DaysBetween(from, to) + 1;
    return days < 0 ? 0 : days;
}

TDateTime FirstDayOfYear(int year)
{
    return EncodeDateParts(year, 1, 1);
}

TDateTime FirstDayOfMonth(TDateTime value)
{
    int y, m, d;
    decodeDate(value, y, m, d);
    return EncodeDateParts(y, m, 1) + fraction(value);
}

int DayOfWeekNumber(TDateTime value)
{
    // 30 December 1899 was a Saturday (7).
    const qint64 day = qint64(std::trunc(value));
    // The result runs from 1 for Sunday to 7 for Saturday. The added 7 keeps the sum positive when
    // the remainder is negative: day -1 gives (-1 + 13) % 7 + 1 = 6, a Friday.
    return int(((day % 7) + 7 + 6) % 7) + 1;
}

// Gives the Sunday on or before the value; a Sunday has number 1 and so stays where it is.
TDateTime WeekStart(TDateTime value)
{
    return value - DayOfWeekNumber(value) + 1;
}

int WeekOfYear(TDateTime value)
{
    const TDateTime first = FirstDayOfYear(YearOfDate(value));
    // This is the first Sunday after 1 January, even if 1 January is itself a Sunday. In 2024,
    // which starts on a Monday, it is 7 January: the 6th is in week 1, the 7th in week 2 and the
    // 14th in week 3.
    const TDateTime firstSunday = WeekStart(first) + 7;
    if (std::trunc(value) < firstSunday)
        return 1;
    return 2 + int(std::trunc(WeekStart(value)) - firstSunday) / 7;
}

bool IsSameDay(TDateTime a, TDateTime b)
{
    return std::trunc(a) == std::trunc(b);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The check guards the table index; a month outside 1 to 12 has 0 days.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

int DayOfDate(TDateTime value)
{
    int y, m, d;
    decodeDate(value, y, m, d);
    return d;
}

int MonthOfDate(TDateTime value)
{
    int y, m, d;
    decodeDate(value, y, m, d);
    return m;
}

int YearOfDate(TDateTime value)
{
    int y, m, d;
    decodeDate(value, y, m, d);
    return y;
}

TDateTime ShiftDate(TDateTime value, int days, int months, int years)
{
    int y, m, d;
    decodeDate(value, y, m, d);
    // The remainder keeps the sign of months, so month lies between -10 and 23 and one correction
    // by 12 is enough. For January 2024 less 14 months: month is 1 - 2 = -1, year is 2023, and the
    // correction gives November 2022.
    int month = m + months % 12;
    int year = y + years + months / 12;
    if (month <= 0) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    // The day is cut to the length of the target month before the days are added. So 31 January
    // 2023 shifted by one month and one day becomes 28 February, then 1 March.
    const int day = qMin(d, DaysInMonth(year, month));
    return EncodeDateParts(year, month, day) + days + fraction(value);
}

TDateTime AddDays(TDateTime value, int days)
{
    return value + days;
}

TDateTime AddWeeks(TDateTime value, int weeks)
{
    return ShiftDate(value, 7 * weeks, 0, 0);
}

// The shortened day is not restored by later calls: 31 January 2023 plus one month twice gives 28
// March, while plus two months at once gives 31 March.
TDateTime AddMonths(TDateTime value, int months)
{
    return ShiftDate(value, 0, months, 0);
}

TDateTime AddYears(TDateTime value, int years)
{
    return ShiftDate(value, 0, 0, years);
}

TDateTime ShiftTime(TDateTime value, int hours, int minutes, int seconds, int milliseconds)
{
    // Whole days are split off the hours, so 25 hours add 1 day and 3600000 ms. The double factors
    // keep large minute and second counts from overflowing int.
    const double ms = double(hours % 24) * 3600000.0 + minutes * 60000.0 + seconds * 1000.0 + milliseconds;
    return value + hours / 24 + ms / 86400000.0;
}

TDateTime AddMinutes(TDateTime value, int minutes)
{
    return ShiftTime(value, 0, minutes, 0, 0);
}

bool IsValidDateParts(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidDate(TDateTime value)
{
    // ToQDate comes first because it rejects NaN and out-of-range values that decodeDate must not
    // receive.
    if (!qiro::ToQDate(value).isValid())
        return false;
    int y, m, d;
    decodeDate(value, y, m, d);
    return IsValidDateParts(y, m, d);
}

TDateTime EncodeDateParts(int year, int month, int day)
{
    if (!IsValidDateParts(year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return qiro::ToDateTime(QDate(year, month, day));
}

int YearNow()
{
    return qiro::ClockNow().date().year();
}

// The first day, year or month letter decides the order, with E counting as a year letter:
// "yyyy-mm-dd" gives orderYMD. A format with none of them falls back to orderDMY.
TDatePartOrder DateOrderOf(const QString &format)
{
    for (const QChar c : format) {
        const QChar u = c.toUpper();
        if (u == QLatin1Char('D'))
            return orderDMY;
        if (u == QLatin1Char('E') || u == QLatin1Char('Y'))
            return orderYMD;
        if (u == QLatin1Char('M'))
            return orderMDY;
    }
    return orderDMY;
}

// Compares only the first n characters, and the earliest month wins: with English names "ma" and n
// = 2 give 3, March. No match gives 0.
int MonthByName(const QString &text, int n)
{
    if (n <= 0)
        return 0;
    const QString wanted = text.left(n);
    const QStringList names = TFormatSettings::Current().LongMonthNames;
    const QLocale locale = qiro::SessionLocale();
    for (int i = 0; i < names.size() && i < 12; ++i) {
        if (QString::compare(locale.toLower(names.at(i).left(n)), locale.toLower(wanted), Qt::CaseSensitive) == 0)
            return i + 1;
    }
    return 0;
}

// Reads the characters of text that stand under the first run of letter in format, skipping
// spaces: "dd.mm.yyyy" with " 5.03.2024" gives 5 for d. A count of 1 reads a number, a larger
// count a month name. A missing run or a text longer than the format gives defaultValue, an empty
// part blankValue, and unreadable characters -1.
int MaskPartValue(const QString &format, const QString &text, QChar letter, int defaultValue, int blankValue,
                  int count)
{
    if (text.size() > format.size())
        return defaultValue;
    const QChar upper = letter.toUpper();
    const QString upperFormat = format.toUpper();
    const qsizetype examined = text.size();
    const qsizetype start = upperFormat.indexOf(QString(count, upper));
    if (start < 0)
        return defaultValue;
    QString collected;
    for (qsizetype i = start; i < upperFormat.size() && upperFormat.at(i) == upper && i < examined; ++i) {
        if (text.at(i) != QLatin1Char(' ') && collected.size() < 20)
            collected += text.at(i);
    }
    if (collected.isEmpty())
        return blankValue;
    if (count == 1) {
        bool ok = false;
        const int value = collected.toInt(&ok);
        return ok ? value : -1;
    }
    const int month = MonthByName(collected, int(collected.size()));
    return month > 0 ? month : -1;
}

// Position is 1-based on entry and exit. Success needs a valid date and a text read to its end, so
// a time after the date gives false. If two numbers with a separator are not found, position is
// unchanged and the parts are 0.
bool ScanFreeDate(const QString &text, const QString &format, int &position, int &day, int &month, int &year)
{
    day = month = year = 0;
    const TFormatSettings fs = TFormatSettings::Current();
    const QChar separator = fs.DateSeparator;
    const TDatePartOrder order = DateOrderOf(format);
    qsizetype pos = qMax(0, position - 1);
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (pos < n && text.at(pos) == QLatin1Char(' '))
            ++pos;
    };
    const auto readNumber = [&](int &value) {
        while (pos < n && !isDigit(text.at(pos)))
            ++pos;
        if (pos >= n)
            return false;
        value = 0;
        int digits = 0;
        while (pos < n && isDigit(text.at(pos))) {
            // Only nine digits are added up, which keeps value within int; further digits are
            // consumed but ignored.
            if (digits < 9)
                value = value * 10 + (text.at(pos).unicode() - '0');
            ++digits;
            ++pos;
        }
        return true;
    };
    const auto readSeparator = [&] {
        skipBlanks();
        if (pos < n && text.at(pos) == separator) {
            ++pos;
            return true;
        }
        return false;
    };
    if (fs.ShortDateFormat.startsWith(QLatin1Char('g'), Qt::CaseInsensitive)) {
        while (pos < n && !isDigit(text.at(pos)))
            ++pos;
    }
    int n1 = 0, n2 = 0, n3 = 0;
    if (!readNumber(n1) || !readSeparator() || !readNumber(n2))
        return false;
    const qsizetype afterTwo = pos;
    bool three = false;
    if (readSeparator()) {
        skipBlanks();
        if (pos < n && isDigit(text.at(pos)) && readNumber(n3))
            three = true;
    }
    // Without a third number the scan returns to just after the second, so a closing separator is
    // consumed further down. "5.3." thus passes as 5 March of the current year under orderDMY with
    // "." as separator.
    if (!three)
        pos = afterTwo;
    if (three) {
        switch (order) {
        case orderMDY:
            month = n1, day = n2, year = n3;
            break;
        case orderDMY:
            day = n1, month = n2, year = n3;
            break;
        case orderYMD:
            year = n1, month = n2, day = n3;
            break;
        }
        if (year < 100)
            year += YearNow() / 100 * 100;
    } else {
        year = YearNow();
        if (order == orderDMY)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    skipBlanks();
    if (pos < n && text.at(pos) == separator)
        ++pos;
    skipBlanks();
    const bool farEast = fs.NamesLanguage == QLocale::Chinese || fs.NamesLanguage == QLocale::Japanese ||
                         fs.NamesLanguage == QLocale::Korean;
    if (farEast && fs.ShortDateFormat.contains(QLatin1String("ddd"), Qt::CaseInsensitive) && pos < n) {
        // The weekday written after the date is skipped up to the time.
        if (!fs.ShortTimeFormat.isEmpty() && isDigit(fs.ShortTimeFormat.at(0))) {
            while (pos < n && !isDigit(text.at(pos)))
                ++pos;
        } else {
            const auto atMarker = [&](const QString &marker) {
                return !marker.isEmpty() && text.mid(pos, marker.size()).compare(marker, Qt::CaseInsensitive) == 0;
            };
            // The blanks before this loop are already skipped, so each round passes at least one
            // character and the loop ends. It stops at an AM or PM marker or at the end of the
            // text.
            do {
                while (pos < n && text.at(pos) != QLatin1Char(' '))
                    ++pos;
                skipBlanks();
            } while (pos < n && !atMarker(fs.TimeAMString) && !atMarker(fs.TimePMString));
        }
    }
    position = int(pos) + 1;
    return IsValidDateParts(year, month, day) && pos >= n;
}

bool ParseDateByMask(const QString &format, const QString &text, int &day, int &month, int &year)
{
    month = MaskPartValue(format, text, QLatin1Char('m'), 0, -1, 3);
    // Zero means the format has no readable MMM run, so the month is tried as a number. A blank or
    // unknown name gives -1 instead, which skips this and fails the validity test.
    if (month == 0)
        month = MaskPartValue(format, text, QLatin1Char('m'), 1, -1, 1);
    day = MaskPartValue(format, text, QLatin1Char('d'), 1, -1, 1);
    year = MaskPartValue(format, text, QLatin1Char('y'), YearNow(), -1, 1);
    // Two-digit years join the current century, so 24 becomes 2024 in the 2000s. The -1 of an
    // unreadable year stays as it is and leads to the free scan.
    if (year >= 0 && year <= 99)
        year += YearNow() / 100 * 100;
    if (IsValidDateParts(year, month, day))
        return true;
    // Catches text that does not line up with the mask: "5.3.2024" under "dd.mm.yyyy" yields "5."
    // for the day, hence -1, but scans as three numbers when the separator is ".".
    int position = 1;
    return ScanFreeDate(text, format, position, day, month, year);
}

// Empty text succeeds with NoDate, so a true result does not prove that a date was entered. On
// failure value is left untouched.
bool TryDateFromText(const QString &format, const QString &text, TDateTime &value)
{
    if (text.isEmpty()) {
        value = NoDate;
        return true;
    }
    int day = 0, month = 0, year = 0;
    if (!ParseDateByMask(format, text, day, month, year) || !IsValidDateParts(year, month, day))
        return false;
    value = EncodeDateParts(year, month, day);
    return true;
}

TDateTime DateFromText(const QString &format, const QString &text)
{
    TDateTime value = NoDate;
    if (!TryDateFromText(format, text, value)) {
        const QString message = GetLangText(-10047, QStringLiteral("\"%s\" is not a valid date"));
        throw EConvertError(FormatB(message, {text}));
    }
    return value;
}

QString InvalidDateMessage(const QString &text)
{
    return FormatB(GetLangText(-10047, QStringLiteral("'%s' is not a valid date")), {text});
}

QString FormatDateTimeText(const QString &format, TDateTime value)
{
    // A value outside the years 1 to 9999 reaches FormatDateText as an invalid QDateTime.
    return qiro::FormatDateText(qiro::ToQDateTime(value), format, TFormatSettings::Current());
}
