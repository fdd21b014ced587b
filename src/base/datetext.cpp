/*
 * Writes dates and times by walking a format string, and reads them back with a small cursor over
 * the typed text. The scan functions try a date, then a time, and refuse the text if anything but
 * blanks is left over. Formatting and scanning work from the settings handed in; the short helpers
 * at the end fetch the current settings themselves and pass them on. Apart from the settings, the
 * clock matters: it supplies a missing year and the century of a short one.
 */
#include "base/datetext.h"
#include "base/clock.h"

#include "base/formatsettings.h"

namespace qiro {
namespace {

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// An invalid date has month 0 and so asks for index -1, which gives an empty text here instead of
// an out-of-range access.
QString nameAt(const QStringList &names, int index)
{
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

// A cursor over the text. It keeps references, so text and settings must outlive it. Its matching
// methods skip blanks first and do not step back when they fail; callers that need the old place
// save pos and restore it.
class Scanner
{
public:
    Scanner(const QString &text, const TFormatSettings &fs) : m_text(text), m_fs(fs) {}

    qsizetype pos = 0;

    void skipBlanks()
    {
        while (pos < m_text.size() && m_text.at(pos) == QLatin1Char(' '))
            ++pos;
    }
    bool atEnd() const { return pos >= m_text.size(); }

    // Digits after optional blanks; digits tells how many were read.
    bool number(int &value, int &digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos < m_text.size() && m_text.at(pos).unicode() >= '0' && m_text.at(pos).unicode() <= '9') {
            // Nine digits fit an int. Further digits are consumed and counted but not added, so a
            // longer number makes the call fail rather than overflow.
            if (digits < 9)
                value = value * 10 + (m_text.at(pos).unicode() - '0');
            ++digits;
            ++pos;
        }
        return digits > 0 && digits <= 9;
    }

    bool character(QChar c)
    {
        skipBlanks();
        if (!c.isNull() && pos < m_text.size() && m_text.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }

    bool text(const QString &word)
    {
        skipBlanks();
        // An empty word would match everywhere, so a blank AM or PM setting would count as found
        // in every time.
        if (!word.isEmpty() &&
            QStringView(m_text).mid(pos).startsWith(word, Qt::CaseInsensitive)) {
            pos += word.size();
            return true;
        }
        return false;
    }

    QDate date();
    bool time(QTime &result);

private:
    const QString &m_text;
    const TFormatSettings &m_fs;
};

enum class DateOrder { MDY, DMY, YMD };

// The first y, m or d in the format decides alone: "dd/mm/yyyy" gives DMY. A format without these
// letters gives MDY.
DateOrder dateOrder(const QString &shortDateFormat)
{
    for (QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case 'Y':
            return DateOrder::YMD;
        case 'M':
            return DateOrder::MDY;
        case 'D':
            return DateOrder::DMY;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

// Moves a short year into the range from now - 49 to now + 50. With now 2024, 74 stays 2074 and 75
// becomes 1975; with now 2060, 10 becomes 2110.
int windowedYear(int year)
{
    const int now = qiro::ClockToday().year();
    int y = now / 100 * 100 + year;
    if (y > now + 50)
        y -= 100;
    else if (y <= now - 50)
        y += 100;
    return y;
}

QDate Scanner::date()
{
    int n1 = 0, n2 = 0, n3 = 0, d1 = 0, d2 = 0, d3 = 0;
    const QChar sep = m_fs.DateSeparator;
    if (!number(n1, d1) || !character(sep) || !number(n2, d2))
        return QDate();
    const DateOrder order = dateOrder(m_fs.ShortDateFormat);
    int y = 0, m = 0, d = 0, yearDigits = 4;
    const qsizetype afterTwo = pos;
    const bool thirdSeparator = character(sep);
    if (thirdSeparator && number(n3, d3)) {
        switch (order) {
        case DateOrder::YMD:
            y = n1, m = n2, d = n3, yearDigits = d1;
            break;
        case DateOrder::MDY:
            m = n1, d = n2, y = n3, yearDigits = d3;
            break;
        case DateOrder::DMY:
            d = n1, m = n2, y = n3, yearDigits = d3;
            break;
        }
        // "2024.02.29." keeps the separator after the day
        const qsizetype before = pos;
        if (!character(sep))
            pos = before;
    } else {
        if (!thirdSeparator)
            pos = afterTwo;
        // Only two numbers were read. A year-first format leaves month then day, so it shares the
        // month-first branch. yearDigits stays 4, which keeps the current year out of the
        // windowing below.
        y = qiro::ClockToday().year();
        if (order == DateOrder::DMY)
            d = n1, m = n2;
        else
            m = n1, d = n2;
    }
    // The digits typed count, not the value: "24" is windowed, while "0024" stays the year 24.
    if (yearDigits <= 2)
        y = windowedYear(y);
    if (y < 1)
        return QDate();
    return QDate(y, m, d);
}

bool Scanner::time(QTime &result)
{
    int h = 0, m = 0, s = 0, ms = 0, digits = 0;
    const QChar sep = m_fs.TimeSeparator;
    if (!number(h, digits) || !character(sep) || !number(m, digits))
        return false;
    const qsizetype afterMinutes = pos;
    if (character(sep) && number(s, digits)) {
        const qsizetype afterSeconds = pos;
        if ((character(QLatin1Char('.')) || character(m_fs.DecimalSeparator)) && number(ms, digits) &&
            digits <= 3) {
            // The digits are a decimal fraction, so they are scaled to thousandths: ".5" gives 500
            // and ".05" gives 50.
            for (; digits < 3; ++digits)
                ms *= 10;
        } else {
            pos = afterSeconds;
            ms = 0;
        }
    } else {
        // Going back leaves a dangling separator unread, so "10:30:" is refused by the caller's
        // end check.
        pos = afterMinutes;
        s = 0;
    }
    const bool pm = text(m_fs.TimePMString) || text(QStringLiteral("PM"));
    const bool am = !pm && (text(m_fs.TimeAMString) || text(QStringLiteral("AM")));
    if (am || pm) {
        if (h < 1 || h > 12)
            return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12, 1
        // PM is 13.
        h = (h % 12) + (pm ? 12 : 0);
    }
    result = QTime(h, m, s, ms);
    return result.isValid();
}

} // namespace

QDate ZeroDay()
{
    return QDate(1899, 12, 30);
}

// Takes the format one run of equal letters at a time, in either case; the length of the run picks
// the form. Each case may change run, which must end as the number of format characters consumed,
// because i advances by it.
QString FormatDateText(const QDateTime &value, const QString &format, const TFormatSettings &fs)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format.at(i);
        const char16_t u = c.toLower().unicode();
        qsizetype run = 1;
        while (i + run < n && format.at(i + run).toLower() == c.toLower())
            ++run;
        switch (u) {
        case 'y':
            out += run <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'm':
            // After an hour, "m" and "mm" mean minutes; "mmm" and longer remain month names.
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += twoDigits(date.month());
            else
                out += nameAt(run == 3 ? fs.ShortMonthNames : fs.LongMonthNames, date.month() - 1);
            break;
        case 'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += twoDigits(date.day());
            else if (run <= 4)
                out += nameAt(run == 3 ? fs.ShortDayNames : fs.LongDayNames, date.dayOfWeek() % 7);
            else
                out += FormatDateText(value, run == 5 ? fs.ShortDateFormat : fs.LongDateFormat, fs);
            break;
        case 'h':
            out += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            break;
        case 'n':
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case 'z':
            out += run < 3 ? QString::number(time.msec())
                           : QString::number(time.msec()).rightJustified(3, QLatin1Char('0'));
            break;
        case '/':
            // One separator for each slash, so the run is cut back to a single character.
            run = 1;
            out += fs.DateSeparator;
            break;
        case ':':
            run = 1;
            out += fs.TimeSeparator;
            break;
        case '\'':
        case '"': {
            // The literal ends at the next quote of the same kind, or at the end of the format
            // when there is none.
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += QStringView(format).mid(i + 1, end - i - 1);
            run = (close < 0 ? n : close + 1) - i;
            break;
        }
        default:
            out += QStringView(format).mid(i, run);
            break;
        }
        // Separators, minutes and seconds keep the flag; a date letter clears it, and so does "mm"
        // used as minutes. In "hh:mm mm" the second "mm" is therefore the month.
        if (u == 'h')
            afterHour = true;
        else if (u == 'y' || u == 'm' || u == 'd')
            afterHour = false;
        i += run;
    }
    return out;
}

QDate ScanDateText(const QString &text, const TFormatSettings &settings)
{
    Scanner s(text, settings);
    const QDate date = s.date();
    s.skipBlanks();
    return s.atEnd() ? date : QDate();
}

QDateTime ScanDateTimeText(const QString &text, const TFormatSettings &settings)
{
    Scanner s(text, settings);
    QDate date = s.date();
    QTime time(0, 0);
    if (date.isValid()) {
        // Trailing blanks must go before the end test, or they would be taken for the start of a
        // time. A date alone keeps midnight.
        s.skipBlanks();
        if (!s.atEnd() && !s.time(time))
            return QDateTime();
    } else {
        // The failed date attempt has moved the cursor: in "10:30" it has already read the 10.
        s.pos = 0;
        if (!s.time(time))
            return QDateTime();
        date = ZeroDay();
    }
    s.skipBlanks();
    if (!s.atEnd())
        return QDateTime();
    return QDateTime(date, time);
}

QString ShortDateQtFormat()
{
    QString format = TFormatSettings::Current().ShortDateFormat.toLower();
    // QDate::toString tells M from m, so the month is raised after everything was lowered:
    // "YYYY.MM.DD" becomes "yyyy.MM.dd".
    format.replace(QLatin1String("mm"), QLatin1String("MM"));
    return format;
}

QString ShortDateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const TFormatSettings fs = TFormatSettings::Current();
    return FormatDateText(QDateTime(date, QTime(0, 0)), fs.ShortDateFormat, fs);
}

QString ShortDateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const TFormatSettings fs = TFormatSettings::Current();
    return FormatDateText(value, fs.ShortDateFormat + QLatin1Char(' ') + fs.ShortTimeFormat, fs);
}

QString LongTimeText(const QTime &time)
{
    if (!time.isValid())
        return QString();
    const TFormatSettings fs = TFormatSettings::Current();
    // The zero day only carries the time; it would show if the time format held date letters.
    return FormatDateText(QDateTime(ZeroDay(), time), fs.LongTimeFormat, fs);
}

// Sunday, 7, wraps to index 0. A list without the index gives an empty text.
QString DayNameText(int dayOfWeek, bool longName)
{
    const TFormatSettings fs = TFormatSettings::Current();
    // The settings' day names start with Sunday.
    return (longName ? fs.LongDayNames : fs.ShortDayNames).value(dayOfWeek % 7);
}

// Month 1 is index 0; a month outside the list, such as 0, gives an empty text.
QString MonthNameText(int month, bool longName)
{
    const TFormatSettings fs = TFormatSettings::Current();
    return (longName ? fs.LongMonthNames : fs.ShortMonthNames).value(month - 1);
}

} // namespace qiro
