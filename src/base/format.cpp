#include "base/format.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/formatsettings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// A day or a moment in a message reads as the user's dates do (the short date, the time
// after it only where there is one), never as the wire's ISO text.
QString variantText(const QVariant &value)
{
    const TFormatSettings fs = TFormatSettings::Current();
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate day = value.toDate();
        return day.isValid() ? qiro::FormatDateText(QDateTime(day, QTime(0, 0)), fs.ShortDateFormat, fs) : QString();
    }
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            return QString();
        // Midnight counts as having no time, so a moment at exactly 00:00 shows its date alone.
        return qiro::FormatDateText(moment,
                              moment.time() == QTime(0, 0) ? fs.ShortDateFormat
                                                           : fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat,
                              fs);
    }
    return value.toString();
}

const QLatin1StringView kLineBreak("\r\n");

// The argument kinds of the platform's open argument lists that a QVariant can carry.
enum class ArgKind {
    Integer,   // 32-bit
    Int64,     // 64-bit (also the unsigned Qt types)
    Boolean,   // accepted by no directive
    Character, // one 8-bit character
    Extended,  // floating value
    String,    // 8-bit text
    WideString,
    Pointer,
    Variant,
    Rejected, // object, wide character and the like: no directive takes them
};

// What classify found out about one argument. The integer is filled for whole numbers and void
// pointers; for the other kinds it stays 0 and convert reads the QVariant itself.
struct Arg
{
    ArgKind kind = ArgKind::Variant;
    qint64 integer = 0;
    bool isUnsigned = false; // a 64-bit value beyond qint64 travels as its bit pattern
};

// Goes by the exact metatype, not by what the value could be converted to: the string "12" is a
// WideString and fails under %d. Types without a case of their own, such as QDate or an invalid
// variant, end as Variant, which only %s takes.
Arg classify(const QVariant &v)
{
    Arg a;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        a.kind = ArgKind::Integer;
        a.integer = v.toInt();
        break;
    // An unsigned 32-bit value may not fit the signed Integer kind, so it widens to Int64 and
    // 4294967295 stays positive.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        a.kind = ArgKind::Int64;
        a.integer = v.toLongLong();
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        a.kind = ArgKind::Int64;
        // Above 2^63-1 the cast keeps the bits but turns the number negative; isUnsigned makes
        // convert read them back as quint64 for %d.
        a.integer = qint64(v.toULongLong());
        a.isUnsigned = true;
        break;
    case QMetaType::Bool:
        a.kind = ArgKind::Boolean;
        break;
    case QMetaType::Char:
        a.kind = ArgKind::Character;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        a.kind = ArgKind::Extended;
        break;
    case QMetaType::QByteArray:
        a.kind = ArgKind::String;
        break;
    case QMetaType::QString:
        a.kind = ArgKind::WideString;
        break;
    case QMetaType::VoidStar:
        a.kind = ArgKind::Pointer;
        a.integer = qint64(reinterpret_cast<quintptr>(v.value<void *>()));
        break;
    // The integer stays 0, so %p writes 00000000.
    case QMetaType::Nullptr:
        a.kind = ArgKind::Pointer;
        break;
    case QMetaType::QChar:
    case QMetaType::QObjectStar:
        a.kind = ArgKind::Rejected;
        break;
    default:
        if (v.metaType().flags() & (QMetaType::PointerToQObject | QMetaType::PointerToGadget |
                                    QMetaType::IsPointer))
            a.kind = ArgKind::Rejected;
        else
            a.kind = ArgKind::Variant;
        break;
    }
    return a;
}

// A decimal floating value as digits and the position of the decimal point:
// value = 0.d1d2d3... * 10^exponent. No trailing zeros; empty digits mean zero.
struct DecimalRec
{
    bool negative = false;
    QByteArray digits;
    // 123.45 has the digits 12345 and exponent 3; 0.05 has the digit 5 and exponent -1.
    int exponent = 0;
};

// 18 significant digits, as an extended value carries them.
DecimalRec toDecimal(double value)
{
    DecimalRec r;
    // signbit also sees the sign of -0.0; the layouts drop it again when no digits are left.
    r.negative = std::signbit(value);
    const double mag = std::fabs(value);
    if (mag == 0.0)
        return r;
    char buf[64];
    // 17 digits after the point and the one before it make up the 18.
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 17);
    const char *p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            r.digits.append(*p);
    }
    int exp10 = 0;
    // from_chars reads a minus but refuses a plus, so a plus has to be stepped over along with the
    // e.
    if (p < res.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp10);
    // Scientific notation has one digit before the point and DecimalRec none, hence the extra one:
    // 1.5e+02 becomes digits 15 with exponent 3.
    r.exponent = exp10 + 1;
    while (r.digits.endsWith('0'))
        r.digits.chop(1);
    return r;
}

// Keeps the first keep digits, rounding half away from zero on the decimal digits.
void roundDigits(DecimalRec &r, int keep)
{
    if (keep >= r.digits.size())
        return;
    // Here even the first digit lies more than one place below the last one wanted, so nothing can
    // round up: 0.001 at no decimals has exponent -2 and keeps -2 digits, which is zero.
    if (keep < 0) {
        r.digits.clear();
        return;
    }
    // The first dropped digit decides alone. The digits are those of the stored binary value:
    // 1.005 is held as 1.00499999999999989, so at two decimals it gives 1.00, not 1.01.
    const bool up = r.digits.at(keep) >= '5';
    r.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.digits.at(i) == '9') {
            // A 9 that takes the carry becomes a trailing zero, and those are not stored, so it is
            // cut off instead of being set to 0.
            r.digits.truncate(i);
            --i;
        }
        // Each kept digit was a 9, or none was kept, so the carry becomes a new leading 1 one
        // place higher: 9.96 at two digits turns into 10, and 0.5 at no decimals into 1.
        if (i < 0) {
            r.digits = "1";
            ++r.exponent;
        } else {
            r.digits[i] = char(r.digits.at(i) + 1);
        }
    }
    // Cutting can bare zeros inside the number: 1.204 at three digits leaves 120, stored as 12.
    while (r.digits.endsWith('0'))
        r.digits.chop(1);
}

// minDigits is a minimum, not a fixed width, and the sign does not count towards it: 5 with three
// digits and plusSign gives +005, -12 gives -012.
QString exponentText(int exp, int minDigits, bool plusSign)
{
    QString s;
    if (exp < 0)
        s += QLatin1Char('-');
    else if (plusSign)
        s += QLatin1Char('+');
    s += QString::number(std::abs(exp)).rightJustified(minDigits, QLatin1Char('0'));
    return s;
}

// Callers pass only values that are not finite; anything that is neither NaN nor negative comes
// out as INF.
QString specialText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// precision counts all significant digits, including the one before the decimal separator, and
// must be at least 1: 1234.5 at precision 3 gives 1.23E+003.
QString exponentFormat(double value, int precision, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialText(value);
    DecimalRec r = toDecimal(value);
    roundDigits(r, precision);
    QString s;
    if (r.negative && !r.digits.isEmpty())
        s += QLatin1Char('-');
    const QByteArray digits = r.digits.isEmpty() ? QByteArray("0") : r.digits;
    s += QLatin1Char(digits.at(0));
    if (precision > 1) {
        s += fs.DecimalSeparator;
        QString rest = QString::fromLatin1(digits.mid(1));
        // roundDigits has stripped the trailing zeros, so they are put back here: 2 at precision 4
        // gives 2.000E+000.
        s += rest.leftJustified(precision - 1, QLatin1Char('0'), true);
    }
    s += QLatin1Char('E');
    // DecimalRec has its point before the first digit and this layout after it, hence the one
    // less; zero has no digits and takes exponent 0.
    s += exponentText(r.digits.isEmpty() ? 0 : r.exponent - 1, 3, true);
    return s;
}

// Integer digits and fraction digits of a rounded decimal, without sign.
void splitFixed(const DecimalRec &r, int decimals, QString &intPart, QString &fracPart)
{
    const QString digits = QString::fromLatin1(r.digits);
    // Below 1 the negated exponent is the number of zeros after the point: digit 5 with exponent
    // -1 splits into 0 and 05.
    if (r.exponent <= 0 || digits.isEmpty()) {
        intPart = QStringLiteral("0");
        fracPart = digits.isEmpty() ? QString() : QString(-r.exponent, QLatin1Char('0')) + digits;
    } else {
        // Digits 12345 with exponent 3 split into 123 and 45; digits 12 with exponent 4 are filled
        // up to 1200 and leave no fraction.
        intPart = digits.left(r.exponent).leftJustified(r.exponent, QLatin1Char('0'));
        fracPart = digits.mid(r.exponent);
    }
    // A negative count leaves the fraction at its natural length, which generalFormat needs in
    // order to show no trailing zeros.
    if (decimals >= 0)
        fracPart = fracPart.leftJustified(decimals, QLatin1Char('0'), true);
}

// Here precision limits the significant digits but never pads them, so 2.5 stays 2.5 at precision
// 15.
QString generalFormat(double value, int precision, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialText(value);
    DecimalRec r = toDecimal(value);
    roundDigits(r, precision);
    if (r.digits.isEmpty())
        return QStringLiteral("0");
    QString s;
    if (r.negative)
        s += QLatin1Char('-');
    // At precision 15, 1E15 has exponent 16 and is written 1E015. 0.0001 has exponent -3 and stays
    // in fixed form, while 0.00001 has -4 and becomes 1E-005.
    if (r.exponent > precision || r.exponent < -3) {
        s += QLatin1Char(r.digits.at(0));
        if (r.digits.size() > 1) {
            s += fs.DecimalSeparator;
            s += QString::fromLatin1(r.digits.mid(1));
        }
        s += QLatin1Char('E');
        s += exponentText(r.exponent - 1, 3, false);
        return s;
    }
    QString intPart, fracPart;
    splitFixed(r, -1, intPart, fracPart);
    s += intPart;
    if (!fracPart.isEmpty()) {
        s += fs.DecimalSeparator;
        s += fracPart;
    }
    return s;
}

// Expects bare digits without a sign, since every character counts towards the groups of three. A
// null separator turns grouping off.
QString groupThousands(const QString &intPart, QChar separator)
{
    if (separator.isNull() || intPart.size() <= 3)
        return intPart;
    QString s;
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Groups are counted from the right: in 1234567 the separator goes before positions 1 and
        // 4, giving 1, 234 and 567.
        if (i > 0 && (n - i) % 3 == 0)
            s += separator;
        s += intPart.at(i);
    }
    return s;
}

// The layouts of %f, %n and %m: plain digits, digits in groups of three, and grouped digits with
// the currency text around them.
enum class FixedStyle { Fixed, Number, Currency };

// The number comes in without its sign; this function alone places the minus or the parentheses.
// For the number 5 and currency text X, NegCurrFormat 0 gives (X5), 5 gives -5X and 8 gives -5 X.
// Settings outside the listed cases fall to the defaults, the number followed by a blank and the
// currency text.
QString currencyLayout(const QString &number, bool negative, const TFormatSettings &fs)
{
    const QString &c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 0:
            return c + number;
        case 1:
            return number + c;
        case 2:
            return c + QLatin1Char(' ') + number;
        default:
            return number + QLatin1Char(' ') + c;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0:
        return QLatin1Char('(') + c + number + QLatin1Char(')');
    case 1:
        return QLatin1Char('-') + c + number;
    case 2:
        return c + QLatin1Char('-') + number;
    case 3:
        return c + number + QLatin1Char('-');
    case 4:
        return QLatin1Char('(') + number + c + QLatin1Char(')');
    case 5:
        return QLatin1Char('-') + number + c;
    case 6:
        return number + QLatin1Char('-') + c;
    case 7:
        return number + c + QLatin1Char('-');
    case 9:
        return QLatin1Char('-') + c + QLatin1Char(' ') + number;
    case 10:
        return number + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11:
        return c + QLatin1Char(' ') + number + QLatin1Char('-');
    case 12:
        return c + QLatin1String(" -") + number;
    case 13:
        return number + QLatin1String("- ") + c;
    case 14:
        return QLatin1String("(") + c + QLatin1Char(' ') + number + QLatin1Char(')');
    case 15:
        return QLatin1Char('(') + number + QLatin1Char(' ') + c + QLatin1Char(')');
    default: // 8
        return QLatin1Char('-') + number + QLatin1Char(' ') + c;
    }
}

QString fixedFormat(double value, int decimals, FixedStyle style, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialText(value);
    DecimalRec r = toDecimal(value);
    // More integer digits than an extended value holds: the platform falls back to the
    // general form.
    if (r.exponent > 18)
        return generalFormat(value, 15, fs);
    // The exponent plus the decimals is the count of digits up to the last decimal wanted:
    // 1234.567 at two decimals keeps 4 + 2 = 6 digits, 123457, and reads 1234.57.
    roundDigits(r, r.exponent + decimals);
    // The sign is settled only after rounding, so -0.004 at two decimals reads 0.00 without a
    // minus.
    const bool negative = r.negative && !r.digits.isEmpty();
    QString intPart, fracPart;
    splitFixed(r, decimals, intPart, fracPart);
    if (style != FixedStyle::Fixed)
        intPart = groupThousands(intPart, fs.ThousandSeparator);
    QString number = intPart;
    if (decimals > 0) {
        number += fs.DecimalSeparator;
        number += fracPart;
    }
    if (style == FixedStyle::Currency)
        return currencyLayout(number, negative, fs);
    return negative ? QLatin1Char('-') + number : number;
}

QString hexText(quint64 v)
{
    return QString::number(v, 16).toUpper();
}

// A single pass over one format text. It keeps a pointer to the text and a reference to the
// arguments, so both must outlive it. run does not reset the argument position, so each object
// serves one run.
class Formatter
{
public:
    Formatter(const QChar *format, qsizetype length, const QVariantList &args)
        : m_fmt(format), m_len(length), m_args(args)
    {
    }

    QString run();

private:
    // convert relies on the raise functions never returning: its default branch ends in one of
    // them without giving a value.
    [[noreturn]] void raiseInvalid(qsizetype start, qsizetype end) const;
    [[noreturn]] void raiseNoArgument(qsizetype start, qsizetype end) const;
    QString directiveText(qsizetype start, qsizetype end) const;
    // Reads decimal digits or '*'; nullopt when neither stands at the position.
    std::optional<qint64> readNumber(qsizetype &pos);
    const TFormatSettings &settings();
    QString convert(QChar type, const Arg &arg, const QVariant &value, int precision, qsizetype start,
                    qsizetype end);

    // The text is counted, not terminated: each read must be preceded by a check against m_len.
    const QChar *m_fmt;
    qsizetype m_len;
    const QVariantList &m_args;
    // The next argument to take. An index prefix sets it, a '*' moves it on, and later directives
    // continue from wherever it stands.
    qsizetype m_argIndex = 0;
    std::optional<TFormatSettings> m_settings;
};

QString Formatter::directiveText(qsizetype start, qsizetype end) const
{
    // An error message quotes at most 31 UTF-16 units of the directive.
    qsizetype n = qMin<qsizetype>(end - start, 31);
    // Never cut a character in half.
    if (n == 31 && m_fmt[start + 30].isHighSurrogate())
        n = 30;
    return QString(m_fmt + start, n);
}

void Formatter::raiseInvalid(qsizetype start, qsizetype end) const
{
    throw EConvertError(
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(directiveText(start, end)));
}

void Formatter::raiseNoArgument(qsizetype start, qsizetype end) const
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(directiveText(start, end)));
}

const TFormatSettings &Formatter::settings()
{
    // Read at the first floating directive and kept, so a format without one never asks for the
    // settings and all floating directives of a run use the same ones.
    if (!m_settings)
        m_settings = TFormatSettings::Current();
    return *m_settings;
}

std::optional<qint64> Formatter::readNumber(qsizetype &pos)
{
    if (pos >= m_len)
        return std::nullopt;
    if (m_fmt[pos] == QLatin1Char('*')) {
        ++pos;
        qint64 value = 0;
        if (m_argIndex < m_args.size()) {
            const Arg a = classify(m_args.at(m_argIndex));
            if (a.kind == ArgKind::Integer || a.kind == ArgKind::Int64)
                value = a.integer;
        }
        // A '*' uses up its argument even if that is missing or not a whole number, in which case
        // it counts as 0. With the arguments 5 and 42, %*d writes 42 in a width of 5.
        ++m_argIndex;
        return value;
    }
    if (m_fmt[pos].unicode() < '0' || m_fmt[pos].unicode() > '9')
        return std::nullopt;
    qint64 value = 0;
    while (pos < m_len && m_fmt[pos].unicode() >= '0' && m_fmt[pos].unicode() <= '9') {
        // Once past 2^40 the value stops growing, so a long run of digits cannot overflow it; the
        // remaining digits are still skipped, as the caller expects to stand behind the number.
        if (value < (qint64(1) << 40))
            value = value * 10 + (m_fmt[pos].unicode() - '0');
        ++pos;
    }
    return value;
}

// Renders one argument by its directive letter, in either case. The kind has to fit, as nothing is
// converted between kinds: an int under %f throws, and so does a double under %d or %s. start and
// end serve only the error message; padding to the width is left to run.
QString Formatter::convert(QChar type, const Arg &arg, const QVariant &value, int precision, qsizetype start,
                           qsizetype end)
{
    switch (type.toLower().unicode()) {
    case 'd':
    case 'u':
    case 'x': {
        if (arg.kind != ArgKind::Integer && arg.kind != ArgKind::Int64)
            raiseInvalid(start, end);
        const QChar t = type.toLower();
        bool negative = false;
        QString digits;
        if (t == QLatin1Char('d')) {
            if (arg.isUnsigned) {
                digits = QString::number(quint64(arg.integer));
            } else {
                negative = arg.integer < 0;
                // Subtracting in unsigned arithmetic avoids the overflow that negating the lowest
                // qint64 would cause; that value gives 9223372036854775808.
                digits = QString::number(negative ? 0 - quint64(arg.integer) : quint64(arg.integer));
            }
        } else {
            // A 32-bit value was sign-extended when it was stored, so it is cut back to 32 bits
            // first: an int of -1 gives FFFFFFFF under %x, a 64-bit -1 gives sixteen F.
            const quint64 bits = arg.kind == ArgKind::Integer ? quint64(quint32(arg.integer)) : quint64(arg.integer);
            digits = t == QLatin1Char('u') ? QString::number(bits) : hexText(bits);
        }
        // For whole numbers the precision is the least number of digits, not counting the sign: -5
        // under %.3d gives -005. A precision above 16 is ignored.
        if (precision >= 0 && precision <= 16)
            digits = digits.rightJustified(precision, QLatin1Char('0'));
        return negative ? QLatin1Char('-') + digits : digits;
    }
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm': {
        if (arg.kind != ArgKind::Extended)
            raiseInvalid(start, end);
        const double d = value.toDouble();
        const QChar t = type.toLower();
        if (t == QLatin1Char('e') || t == QLatin1Char('g')) {
            // A missing precision or one above 18 means 15 digits; 0 is raised to 1 so that a
            // leading digit remains.
            const int p = (precision < 0 || precision > 18) ? 15 : qMax(precision, 1);
            return t == QLatin1Char('e') ? exponentFormat(d, p, settings()) : generalFormat(d, p, settings());
        }
        // Unlike the digit count above, 0 is valid here and leaves out the decimal separator as
        // well; a missing precision or one above 18 means two decimals.
        const int decimals = (precision < 0 || precision > 18) ? 2 : precision;
        const FixedStyle style = t == QLatin1Char('f')   ? FixedStyle::Fixed
                                 : t == QLatin1Char('n') ? FixedStyle::Number
                                                         : FixedStyle::Currency;
        return fixedFormat(d, decimals, style, settings());
    }
    case 'p': {
        if (arg.kind != ArgKind::Pointer)
            raiseInvalid(start, end);
        // At least eight digits; a 64-bit address keeps all of its digits.
        return hexText(quint64(arg.integer)).rightJustified(8, QLatin1Char('0'));
    }
    case 's': {
        QString text;
        switch (arg.kind) {
        case ArgKind::Character:
            // A single char maps to one character as Latin-1, whereas a byte array is decoded as
            // UTF-8 and may hold characters of several bytes.
            text = QString(QChar::fromLatin1(value.value<char>()));
            break;
        case ArgKind::String:
            text = QString::fromUtf8(value.toByteArray());
            break;
        case ArgKind::WideString:
            text = value.toString();
            break;
        case ArgKind::Variant:
            text = value.isNull() ? QString() : variantText(value);
            break;
        default:
            raiseInvalid(start, end);
        }
        // For text the precision is an upper limit, counted in UTF-16 units: %.3s turns abcdef
        // into abc.
        if (precision >= 0 && precision < text.size())
            text.truncate(precision);
        return text;
    }
    default:
        raiseInvalid(start, end);
    }
}

// A directive reads as %, an optional index with a colon, an optional minus, a width, a point with
// a precision, and the type letter; a '*' may stand for any of the numbers. So %1:-8.2f takes the
// second argument, with two decimals, left-justified in eight places.
QString Formatter::run()
{
    QString out;
    out.reserve(m_len + 16);
    qsizetype pos = 0;
    while (pos < m_len) {
        qsizetype next = pos;
        while (next < m_len && m_fmt[next] != QLatin1Char('%'))
            ++next;
        out.append(m_fmt + pos, next - pos);
        if (next >= m_len)
            break;
        const qsizetype start = next;
        pos = next + 1;
        if (pos >= m_len)
            break; // a lone "%" at the end ends the output
        const QChar c = m_fmt[pos];
        if (c == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++pos;
            continue;
        }
        // Handled before any number is read, so a line break takes no argument and accepts no
        // width or index.
        if (c == QLatin1Char('b') || c == QLatin1Char('B')) {
            out += kLineBreak;
            ++pos;
            continue;
        }

        // The first number may be an index or a width, and only a colon after it tells which: in
        // %2:5d the 2 is the index and the 5 the width.
        std::optional<qint64> number = readNumber(pos);
        if (number && pos < m_len && m_fmt[pos] == QLatin1Char(':')) {
            // Indexes count from 0, and the jump lasts: after %0:s a plain %s takes argument 1.
            m_argIndex = *number;
            ++pos;
            number.reset();
        }
        bool leftJustify = false;
        // No number is left if none was written or if it was the index. A minus is recognised only
        // here, before the width; in %5-d it would be taken for the type letter and throw.
        if (!number) {
            if (pos < m_len && m_fmt[pos] == QLatin1Char('-')) {
                leftJustify = true;
                ++pos;
            }
            number = readNumber(pos);
        }
        // A '*' can supply a negative width; it counts as no width and does not switch the
        // alignment.
        const qint64 width = number ? qMax<qint64>(*number, 0) : 0;
        int precision = -1;
        if (pos < m_len && m_fmt[pos] == QLatin1Char('.')) {
            ++pos;
            const std::optional<qint64> prec = readNumber(pos);
            // A point without a number means precision 0. A negative value from a '*' becomes -1,
            // the mark for no precision, and the upper bound keeps the result within an int.
            precision = prec ? int(qBound(qint64(-1), *prec, qint64(1) << 30)) : 0;
        }
        if (pos >= m_len)
            return out; // a directive cut off by the end of the format
        const QChar type = m_fmt[pos++];

        // Tested only now because '*' has already used up its arguments. The lower end needs the
        // test too, since an index given by '*' can be negative.
        if (m_argIndex < 0 || m_argIndex >= m_args.size())
            raiseNoArgument(start, pos);
        const QVariant &value = m_args.at(m_argIndex++);
        QString text = convert(type, classify(value), value, precision, start, pos);
        // The width only pads; longer text is never cut.
        if (text.size() < width) {
            const QString pad(width - text.size(), QLatin1Char(' '));
            text = leftJustify ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

// Replaces lower-case %b alone. A doubled percent sign stays doubled and other directives remain
// as written, so a plain text such as "100% done" passes through without an error.
QString formatNoArgs(const QString &format)
{
    if (!format.contains(QLatin1String("%b")))
        return format;
    QString s = format;
    s.replace(QLatin1String("%b"), kLineBreak);
    return s;
}

} // namespace

QString AdvFormat(const QString &format)
{
    return formatNoArgs(format);
}

// An empty list means the text is not parsed at all, so %d in it stays in the output instead of
// raising a missing argument.
QString AdvFormat(const QString &format, const QVariantList &args)
{
    if (args.isEmpty())
        return formatNoArgs(format);
    return Formatter(format.constData(), format.size(), args).run();
}

// Writes at most room characters, without a terminator, and returns how many; longer text is cut
// silently. Even an empty argument list goes through the parser here, so %% shrinks to one sign
// and %d throws. A null buffer or no room gives 0 before anything is parsed.
qsizetype AdvFormatBuf(QChar *buffer, qsizetype room, const QChar *format, qsizetype formatLength,
                       const QVariantList &args)
{
    if (!buffer || room <= 0)
        return 0;
    const QString text = Formatter(format, qMax<qsizetype>(formatLength, 0), args).run();
    const qsizetype n = qMin(room, text.size());
    std::copy_n(text.constData(), n, buffer);
    return n;
}

QString FormatB(const QString &format)
{
    return AdvFormat(format);
}

QString FormatB(const QString &format, const QVariantList &args)
{
    return AdvFormat(format, args);
}
