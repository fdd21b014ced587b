/*
 * Converts between flags, numbers, texts, dates and variants, mostly through small functions
 * without state of their own. Integer parsing goes through one shared parser, and callers differ
 * in whether a failure throws, gives zero or is handled in place. Date output follows either the
 * process-wide format settings or a fixed ISO pattern. Variant readers hand blank values and
 * simple types to the JSON helpers, while the date readers do their own scanning. Character
 * positions taken as arguments count from 1.
 */
#include "base/conversions.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/datetext.h"
#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"

#include <QUuid>

namespace {

const QLatin1StringView kHexDigits("0123456789ABCDEF");

QChar upperAsciiLetter(QChar c)
{
    // Works on a to z only: 'a' is 97 and becomes 97 - 32 = 65, 'A'. Accented letters stay as they
    // are.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

bool isNoDate(const QDateTime &value)
{
    // Midnight of the zero day stands for "no date"; one second later on that day is already a
    // real value.
    return !value.isValid() || value == QDateTime(qiro::ZeroDay(), QTime(0, 0));
}

// Builds the exception without throwing it, so each caller decides when to raise it.
EConvertError notAnInteger(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// The strict variant: unlike StrToIntSafe, it also rejects a blank text.
int toInteger(const QString &text)
{
    bool ok = false;
    const int value = qiro::detail::parseInteger(text, ok);
    if (!ok)
        throw notAnInteger(text);
    return value;
}

} // namespace

QString BoolToYFlag(bool flag)
{
    // False gives an empty text, not "N".
    return flag ? QStringLiteral("Y") : QString();
}

QString BoolToLowerYFlag(bool flag)
{
    return flag ? QStringLiteral("y") : QString();
}

QString RegisteredMark(bool flag)
{
    return flag ? QStringLiteral("(R)") : QString();
}

QString IfThenStr(bool condition, const QString &a, const QString &b)
{
    return condition ? a : b;
}

QString NonEmptyStr(const QString &text, bool trim)
{
    // With trim set, the trimmed text is also what is returned, and a text of blanks only becomes
    // a single blank.
    const QString s = trim ? TrimControl(text) : text;
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

double NonZeroFloat(double value, bool minusOneForZero)
{
    // Zero is replaced by -1 only on request; other values pass through.
    return value != 0 ? value : (minusOneForZero ? -1 : 0);
}

int NonZeroInt(int value, bool minusOneForZero)
{
    return value != 0 ? value : (minusOneForZero ? -1 : 0);
}

bool IsAllDigits(const QString &text)
{
    // Without this test an empty text would pass, as the loop would find no offending character.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QChar FirstCharUpper(const QString &text, QChar defaultChar)
{
    // The default character is upper-cased too.
    return upperAsciiLetter(text.isEmpty() ? defaultChar : text.at(0));
}

bool CharAtIs(const QString &text, int position, QChar c)
{
    // Positions outside the text answer false, which also keeps at() within its range.
    if (position < 1 || position > text.size())
        return false;
    return upperAsciiLetter(text.at(position - 1)) == upperAsciiLetter(c);
}

QString LeftChars(const QString &text, int count)
{
    // A negative count is raised to 0, since QString::left would return the whole text for it.
    return text.left(qMax(count, 0));
}

QString TwoDigits(int value)
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

QString PadLeftZeros(const QString &text, int length)
{
    // An empty text stays empty instead of turning into a row of zeros.
    if (text.isEmpty())
        return text;
    return PadLeftChar(QLatin1Char('0'), text, length);
}

QString FixWidth(const QString &text, QChar fill, int width, bool padLeft)
{
    const qsizetype w = qMax(width, 0);
    QString s = text;
    // Cutting keeps the side opposite the padding: "12345" at width 3 gives "345" when padding
    // left and "123" otherwise.
    if (s.size() > w)
        s = padLeft ? s.right(w) : s.left(w);
    return padLeft ? PadLeftChar(fill, s, int(w)) : PadRightChar(fill, s, int(w));
}

QString InsertEvery(QChar c, const QString &text, int n)
{
    if (n <= 0)
        return text;
    QString s = text;
    // The bound is read afresh as s grows. With n = 4, "1234567" becomes "123-4567" and then
    // "123-456-7", so groups have n - 1 characters. The second condition stops n = 1, where each
    // insertion would otherwise allow another.
    for (qsizetype i = 1; i <= s.size() / n && i <= text.size(); ++i)
        s.insert(n * i - 1, c);
    return s;
}

QString TrimTrailingChar(const QString &text, QChar c)
{
    QString s = TrimControl(text);
    // One character at most is removed: "a,," becomes "a,".
    if (s.endsWith(c))
        s.chop(1);
    return s;
}

QString MaskAlternateChars(const QString &text, bool mask)
{
    if (!mask)
        return text;
    QString s = text;
    // Counts back from the end, so the last character is masked whatever the length: "12345"
    // becomes "#2#4#".
    for (qsizetype i = s.size() - 1; i >= 0; i -= 2)
        s[i] = QLatin1Char('#');
    return s;
}

QString JoinNonEmpty(const QString &a, const QString &b, const QString &separator)
{
    // Trimming only decides whether a text counts as empty; the texts are joined untrimmed.
    const bool hasA = !TrimControl(a).isEmpty();
    const bool hasB = !TrimControl(b).isEmpty();
    if (hasA && hasB)
        return a + separator + b;
    if (hasA)
        return a;
    if (hasB)
        return b;
    return QString();
}

QString JoinFourLines(const QString &a, const QString &b, const QString &c, const QString &d)
{
    const QLatin1StringView crlf("\r\n");
    return a + crlf + b + crlf + c + crlf + d + crlf;
}

void SplitToStrings(const QString &text, QStringList *list, const QString &separator)
{
    if (!list)
        return;
    list->clear();
    // An empty separator cannot divide anything, so the whole text becomes the single item.
    if (separator.isEmpty()) {
        if (!text.isEmpty())
            list->append(text);
        return;
    }
    qsizetype pos = 0;
    // A separator at the very end adds no empty item, while one at the start or a doubled one
    // does: "a;;b;" gives "a", "" and "b".
    while (pos < text.size()) {
        const qsizetype p = text.indexOf(separator, pos);
        if (p < 0) {
            list->append(text.mid(pos));
            break;
        }
        list->append(text.mid(pos, p - pos));
        pos = p + separator.size();
    }
}

QStringList SplitToNewList(const QString &text, const QString &separator)
{
    QStringList list;
    SplitToStrings(text, &list, separator);
    return list;
}

int IndexOfString(const QString &text, const QStringList &items)
{
    // Gives -1 when the text is missing; the comparison is case-sensitive.
    return int(items.indexOf(text));
}

int StrToIntSafe(const QString &text, bool quiet)
{
    // A blank text counts as 0 even when quiet is false; only other unreadable texts throw.
    if (TrimControl(text).isEmpty())
        return 0;
    bool ok = false;
    const int value = qiro::detail::parseInteger(text, ok);
    if (ok)
        return value;
    if (quiet)
        return 0;
    throw notAnInteger(text);
}

QChar HexDigit(int value)
{
    // The mask keeps the index between 0 and 15 for any value.
    return kHexDigits.at(value & 0xF);
}

QString ByteToHex(quint8 value)
{
    return QString(HexDigit(value >> 4)) + HexDigit(value & 0xF);
}

QString EncodeHighBytes(const QString &text)
{
    const QByteArray bytes = UnicodeToCp1250(text);
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const quint8 b = quint8(ch);
        // Bytes from 0x80 up become "=" and two hex digits, so 0xE1 is written "=E1".
        if (b >= 0x80)
            out += QLatin1Char('=') + ByteToHex(b);
        else
            out += QLatin1Char(ch);
    }
    return out;
}

QString ToUsAscii(const QString &text)
{
    // Compatibility decomposition splits "é" into "e" and a combining accent, which the loop then
    // drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        if (c.unicode() < 0x80) {
            out += c;
        } else if (c.category() == QChar::Mark_NonSpacing) {
            continue; // the accent of a decomposed letter
        } else {
            // Both halves of a surrogate pair are consumed, so one such character yields a single
            // "?".
            if (c.isHighSurrogate() && i + 1 < decomposed.size())
                ++i;
            out += QLatin1Char('?');
        }
    }
    return out;
}

QString NewGuidString()
{
    const QUuid id = QUuid::createUuid();
    return id.isNull() ? QString() : id.toString(QUuid::WithBraces).toUpper();
}

QString DecodeServerText(const QString &text)
{
    // Unescaping comes first, so a "u'" that only appears through it is replaced as well.
    QString s = UnescapeJsonText(text);
    s.replace(QLatin1String("u'"), QLatin1String("'"));
    return s;
}

QString DateText(const QDateTime &value)
{
    if (isNoDate(value))
        return QString();
    const TFormatSettings fs = TFormatSettings::Current();
    return qiro::FormatDateText(value, fs.ShortDateFormat, fs);
}

QString MonthDayText(int month, int day, const QString &countryCode)
{
    // Either part being zero means there is no day to show.
    if (month == 0 || day == 0)
        return QString();
    const QChar sep = TFormatSettings::Current().DateSeparator;
    // March 15 gives month first for "HU", as 03 and 15, and day first for other codes.
    if (countryCode == QLatin1String("HU"))
        return TwoDigits(month) + sep + TwoDigits(day);
    return TwoDigits(day) + sep + TwoDigits(month);
}

QString DateTimeToIsoText(const QDateTime &value)
{
    // No date gives a single blank, while a date before the zero day gives an empty text.
    if (isNoDate(value))
        return QStringLiteral(" ");
    if (value < QDateTime(qiro::ZeroDay(), QTime(0, 0)))
        return QString();
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant DateToIsoVariant(const QDateTime &value)
{
    // Both branches are strings, so the variant holds an empty text for no date.
    return isNoDate(value) ? QString() : value.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant DateTimeToIsoVariant(const QDateTime &value)
{
    return isNoDate(value) ? QString() : value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate YyyymmddToDate(const QString &text)
{
    bool okY = false, okM = false, okD = false;
    // The parts sit at fixed places: "20240315" is read as 2024, 03 and 15, and anything after the
    // eighth character is ignored.
    const int y = qiro::detail::parseInteger(text.mid(0, 4), okY);
    const int m = qiro::detail::parseInteger(text.mid(4, 2), okM);
    const int d = qiro::detail::parseInteger(text.mid(6, 2), okD);
    // Year 1 is treated as no date.
    if (!okY || !okM || !okD || y == 1)
        return QDate();
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

QDate StrToDateFmt(const QString &text, const QString &shortDateFormat, QChar dateSeparator,
                   const QString &longDateFormat)
{
    // Starts from default settings, not the current ones; empty arguments leave the matching
    // default in place.
    TFormatSettings fs;
    if (!shortDateFormat.isEmpty())
        fs.ShortDateFormat = shortDateFormat;
    if (!longDateFormat.isEmpty())
        fs.LongDateFormat = longDateFormat;
    if (!dateSeparator.isNull())
        fs.DateSeparator = dateSeparator;
    const QDate date = qiro::ScanDateText(text, fs);
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

bool VarIsBlank(const QVariant &value)
{
    return JsonIsBlank(value);
}

QString VarToStrDefault(const QVariant &value, const QString &defaultValue)
{
    return JsonToStrDef(value, defaultValue);
}

int VarToIntDefault(const QVariant &value, int defaultValue)
{
    return JsonToIntDef(value, defaultValue);
}

double VarToFloatDefault(const QVariant &value, double defaultValue)
{
    return JsonToFloatDef(value, defaultValue);
}

bool VarToBoolDefault(const QVariant &value, bool defaultValue)
{
    return JsonToBoolDef(value, defaultValue);
}

QDateTime VarToDateTimeDefault(const QVariant &value, const QDateTime &defaultValue)
{
    if (VarIsBlank(value))
        return defaultValue;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Double: {
        // A day count from the zero day, the fraction being the time of day.
        const double days = value.toDouble();
        // Rounded to whole milliseconds: 1.5 days is 129600000 ms, which is noon on the day after
        // the zero day.
        const qint64 ms = qRound64(days * 86400000.0);
        return QDateTime(qiro::ZeroDay(), QTime(0, 0)).addMSecs(ms);
    }
    default:
        break;
    }
    const QString text = value.toString();
    // The process-wide format is tried first, so it decides for a text that could also be read as
    // ISO.
    QDateTime result = qiro::ScanDateTimeText(text, TFormatSettings::Current());
    if (!result.isValid())
        result = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!result.isValid())
        throw EConvertError(QStringLiteral("Could not convert variant of type (String) into type (Date)"));
    return result;
}

QDateTime VarToDateFmt(const QVariant &value, const QString &format, QChar dateSeparator, QChar timeSeparator,
                       const QDateTime &defaultValue)
{
    if (VarIsBlank(value))
        return defaultValue;
    // Names, separators and time formats are emptied so that scanning depends on the arguments
    // alone.
    TFormatSettings fs;
    fs.CurrencyString.clear();
    fs.DecimalSeparator = QChar();
    fs.ThousandSeparator = QChar();
    fs.TimeAMString.clear();
    fs.TimePMString.clear();
    fs.ShortTimeFormat.clear();
    fs.LongTimeFormat.clear();
    fs.DateSeparator = dateSeparator;
    fs.TimeSeparator = timeSeparator;
    fs.ShortDateFormat = format;
    fs.LongDateFormat = format;
    const QDateTime result = qiro::ScanDateTimeText(value.toString(), fs);
    // An unreadable text gives the default here, whereas VarToDateTimeDefault throws.
    return result.isValid() ? result : defaultValue;
}

bool VersionIsGreater(const QString &v, const QString &w)
{
    // The fourth part is the rest after the third dot.
    const QStringList pv = v.split(QLatin1Char('.'));
    const QStringList pw = w.split(QLatin1Char('.'));
    // The first three parts are required and must be integers, otherwise an exception is raised.
    if (pv.size() < 3)
        throw notAnInteger(v);
    if (pw.size() < 3)
        throw notAnInteger(w);
    const int majorV = toInteger(pv.at(0)), minorV = toInteger(pv.at(1)), releaseV = toInteger(pv.at(2));
    const int majorW = toInteger(pw.at(0)), minorW = toInteger(pw.at(1)), releaseW = toInteger(pw.at(2));
    // In "1.2.3.4.5" this is "4.5", which is no integer, so the number is set to -1 and the texts
    // are compared instead.
    const QString fourthTextV = pv.mid(3).join(QLatin1Char('.'));
    const QString fourthTextW = pw.mid(3).join(QLatin1Char('.'));
    bool okV = false, okW = false;
    int fourthV = qiro::detail::parseInteger(fourthTextV, okV);
    int fourthW = qiro::detail::parseInteger(fourthTextW, okW);
    if (!okV)
        fourthV = -1;
    if (!okW)
        fourthW = -1;

    if (majorV > majorW)
        return true;
    if (majorV < majorW)
        return false;
    // From here on, a part is compared only when the parts before it are identical as text.
    // "1.10.0" beats "1.9.5" because 10 > 9.
    const bool sameMajor = pv.at(0) == pw.at(0);
    if (sameMajor && minorV > minorW)
        return true;
    const bool sameMinor = sameMajor && pv.at(1) == pw.at(1);
    if (sameMinor && releaseV > releaseW)
        return true;
    if (sameMinor && pv.at(2) == pw.at(2)) {
        // As numbers, 10 beats 9, which a text comparison would reverse. With no fourth part the
        // text is empty and sorts before any other.
        if (fourthV == -1 || fourthW == -1)
            return QString::compare(fourthTextV, fourthTextW, Qt::CaseSensitive) > 0;
        return fourthV > fourthW;
    }
    return false;
}
