/*
 * Converts dates, numbers and short texts by character position and by removing characters, and
 * keeps no state between calls. A typed date can take two paths: normalising fills the gaps and
 * yields a text in every case, while parsing reads fixed positions and answers an invalid QDate as
 * soon as one part fails. The number readers strip blanks first and fall back to 0, so a caller
 * cannot tell an unreadable text from a real zero.
 */
#include "accounting/core/kmtexthelpers.h"

#include "base/conversions.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"

namespace {

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// A part of a typed date: the characters from..from+len-1 (1-based), blanks removed.
QString part(const QString &text, int from, int len)
{
    // Past the end of the text mid gives an empty text, so short input needs no length check. The
    // trim lets a month typed as " 3" read as 3.
    return text.mid(from - 1, len).trimmed();
}

bool wholeNumber(const QString &text, int &value)
{
    if (text.isEmpty())
        return false;
    // toInt alone would also take a sign, so "+5" and "-1" are refused here.
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

} // namespace

QString KMDateToStr(const QDate &date)
{
    // A negative year would break the four-digit layout that the position readers count on.
    if (!date.isValid() || date.year() < 0)
        return QString();
    return padded(date.year(), 4) + u'.' + padded(date.month(), 2) + u'.' + padded(date.day(), 2) + u'.';
}

QString KMDateToStr(const QDateTime &date)
{
    return date.isValid() ? KMDateToStr(date.date()) : QString();
}

QDate KMStrToDate(const QString &text, const QString &shortDateFormat)
{
    if (KMIsBlankDate(text))
        return QDate();
    const QString format =
        shortDateFormat.isEmpty() ? TFormatSettings::Current().ShortDateFormat : shortDateFormat;
    QString y, m, d;
    // Only positions count, the separators are not looked at: "2024/02/29" reads the same as
    // "2024.02.29.".
    if (format.compare(QLatin1String("dd.mm.yyyy"), Qt::CaseInsensitive) == 0) {
        d = part(text, 1, 2);
        m = part(text, 4, 2);
        y = part(text, 7, 4);
    } else {
        y = part(text, 1, 4);
        m = part(text, 6, 2);
        d = part(text, 9, 2);
    }
    int year = 0, month = 0, day = 0;
    if (!wholeNumber(y, year) || !wholeNumber(m, month) || !wholeNumber(d, day))
        return QDate();
    // QDate refuses the 30th of February rather than moving it to March.
    return QDate(year, month, day);
}

QString KMNormalizeDateStr(const QString &text)
{
    QString year = part(text, 1, 4);
    // The year always leaves here with four characters; the first-day and last-day helpers rely on
    // that when they cut it off. An empty text becomes "1997.01.01.".
    if (year.isEmpty())
        year = QStringLiteral("1997");
    else
        year = year.leftJustified(4, u'0');
    auto monthOrDay = [](QString p) {
        if (p.isEmpty() || p == QLatin1String("0"))
            return QStringLiteral("01");
        if (p.size() == 1)
            return p + u'0';
        return p;
    };
    return year + u'.' + monthOrDay(part(text, 6, 2)) + u'.' + monthOrDay(part(text, 9, 2)) + u'.';
}

QString KMYearFirstDayStr(const QString &text)
{
    // Five characters are the year and its point: "2024.07.15." gives "2024." and then
    // "2024.01.01.".
    return KMNormalizeDateStr(text).left(5) + QStringLiteral("01.01.");
}

QString KMYearLastDayStr(const QString &text)
{
    return KMNormalizeDateStr(text).left(5) + QStringLiteral("12.31.");
}

bool KMIsBlankDate(const QString &text)
{
    // An empty text never enters the loop and so counts as blank too.
    for (QChar c : text)
        if (c != u' ' && c != u'.' && c != u':')
            return false;
    return true;
}

TKMShortDateParts KMSplitShortDate(const QString &text)
{
    // The offsets step over the separators: "2024.03.05. 14:30" gives "2024", "03", "05" and
    // "14:30". A part beyond the end of the text is empty.
    return {text.mid(0, 4), text.mid(5, 2), text.mid(8, 2), text.mid(12, 5)};
}

int KMShortStrToInt(const QString &text)
{
    bool ok = false;
    const int value = KMDeleteChars(text, QStringLiteral(" ")).toInt(&ok);
    return ok ? value : 0;
}

double KMShortStrToFloat(const QString &text, QChar thousandSeparator)
{
    const TFormatSettings fs = TFormatSettings::Current();
    const QChar thousands = thousandSeparator.isNull() ? fs.ThousandSeparator : thousandSeparator;
    QString clean = KMDeleteChars(text, QStringLiteral(" \u00a0"));
    // Thousand separators must go before the comma becomes a point. With a point as separator
    // "1.234,5" turns into "1234,5" and then "1234.5"; the other way round both points would be
    // removed and 12345 would result.
    if (!thousands.isNull())
        clean.remove(thousands);
    clean.replace(u',', u'.');
    bool ok = false;
    const double value = clean.toDouble(&ok);
    return ok ? value : 0.0;
}

QString KMFloatToShortStr(double value)
{
    return FormatNumberText(QStringLiteral(",0.00"), value);
}

QString KMDeleteChars(const QString &text, const QString &characters)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!characters.contains(c))
            out += c;
    return out;
}

QString KMReplaceChar(const QString &text, QChar oldChar, QChar newChar)
{
    QString out = text;
    out.replace(oldChar, newChar);
    return out;
}

QString KMPadLeft(const QString &text, int length, QChar fill)
{
    if (text.size() >= length)
        return text.left(length);
    return QString(length - text.size(), fill) + text;
}

QString KMTrimLeftShort(const QString &text)
{
    // Only the plain blank is cut; tabs and no-break blanks stay, unlike with QString::trimmed.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString KMTrimRightShort(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

QString KMTrimShort(const QString &text)
{
    return KMTrimLeftShort(KMTrimRightShort(text));
}

QString StripChar(QChar c, const QString &text)
{
    QString out = text;
    out.remove(c);
    return out;
}

QString InsertSeparatorEvery(QChar separator, const QString &text, int n)
{
    return InsertEvery(separator, text, n);
}

int KMBeginWait()
{
    return 0;
}

void KMEndWait(int) {}
