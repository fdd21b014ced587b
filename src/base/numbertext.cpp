#include "base/numbertext.h"

#include "base/formatsettings.h"

#include <QStringList>
#include <cmath>

namespace {

bool isBlankLike(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007);
}

// A pattern of the given decimals: ",0.00" grouped, "0.00" plain.
QString fixedPattern(int decimals, bool grouped)
{
    QString pattern = grouped ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return pattern;
}

} // namespace

namespace qiro::detail {


// 2.675 is stored as 2.67499999...; on 15 significant digits it is 2.675 and rounds to 2.68,
// as users expect.
QString RoundedFixedText(double value, int decimals)
{
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value)) {
        return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                            : QStringLiteral("0");
    }
    const QString sci = QString::number(value, 'e', 14);
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(ePos);
    digits.remove(QLatin1Char('.'));
    qsizetype point = sci.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    if (point <= 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    const qsizetype keep = point + decimals;
    if (digits.size() < keep + 1)
        digits.append(QString(keep + 1 - digits.size(), QLatin1Char('0')));
    QString kept = digits.left(keep);
    if (digits.at(keep) >= QLatin1Char('5')) {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept.at(i) == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++point;
        }
    }
    QString integer = kept.left(point);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    if (decimals <= 0)
        return integer;
    return integer + QLatin1Char('.') + kept.mid(point);
}

QString PlainNumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const QString text = QString::number(value, 'g', 15);
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    if (ePos < 0)
        return text;
    QString digits = text.left(ePos);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('.'));
    const int integerLength = 1 + text.mid(ePos + 1).toInt();
    QString plain;
    if (integerLength >= digits.size())
        plain = digits + QString(integerLength - digits.size(), QLatin1Char('0'));
    else if (integerLength <= 0)
        plain = QStringLiteral("0.") + QString(-integerLength, QLatin1Char('0')) + digits;
    else
        plain = digits.left(integerLength) + QLatin1Char('.') + digits.mid(integerLength);
    return negative ? QLatin1Char('-') + plain : plain;
}

} // namespace qiro::detail

namespace qiro {

QString FormatFloatPattern(const QString &pattern, double value, QChar decimalSeparator,
                           QChar thousandSeparator)
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    const bool negative = value < 0;

    const auto render = [&](const QString &section, double v, bool minusSign, bool *isZero) {
        const auto isPlace = [](QChar c) {
            return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
                   c == QLatin1Char(',');
        };
        // Text in single or double quotes is copied as it stands (without the quotes);
        // other characters that are no digit places are copied too.
        QString prefix, body, suffix;
        QChar quote;
        for (const QChar c : section) {
            const bool literal = !quote.isNull() || !isPlace(c);
            if (!quote.isNull() && c == quote) {
                quote = QChar();
                continue;
            }
            if (quote.isNull() && (c == QLatin1Char('\'') || c == QLatin1Char('"'))) {
                quote = c;
                continue;
            }
            if (!literal)
                body += c;
            else if (body.isEmpty())
                prefix += c;
            else
                suffix += c;
        }

        const qsizetype point = body.indexOf(QLatin1Char('.'));
        const QString intPart = point < 0 ? body : body.left(point);
        const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
        const int minInt = int(intPart.count(QLatin1Char('0')));
        const int minDec = int(fracPart.count(QLatin1Char('0')));
        const int maxDec = minDec + int(fracPart.count(QLatin1Char('#')));
        const bool grouped = body.contains(QLatin1Char(','));

        const QString fixed = detail::RoundedFixedText(v, maxDec);
        const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
        QString digits = dot < 0 ? fixed : fixed.left(dot);
        QString decimals = dot < 0 ? QString() : fixed.mid(dot + 1);
        *isZero = true;
        for (QChar c : digits + decimals)
            *isZero = *isZero && c == QLatin1Char('0');
        while (decimals.size() > minDec && decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        if (digits == QLatin1String("0") && minInt == 0)
            digits.clear();
        if (digits.size() < minInt)
            digits = digits.rightJustified(minInt, QLatin1Char('0'));
        if (grouped && !thousandSeparator.isNull()) {
            for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
                digits.insert(i, thousandSeparator);
        }
        QString out = prefix + (minusSign ? QStringLiteral("-") : QString()) + digits;
        if (!decimals.isEmpty())
            out += decimalSeparator + decimals;
        return out + suffix;
    };

    bool isZero = false;
    QString text;
    if (negative && sections.size() > 1)
        text = render(sections.at(1), value, false, &isZero);
    else
        text = render(sections.at(0), value, negative, &isZero);
    if (isZero && negative) {
        // A negative value that rounds to nothing is shown as zero, without a sign.
        const QString &zeroSection = sections.size() > 2 ? sections.at(2) : sections.at(0);
        text = render(zeroSection, 0, false, &isZero);
    }
    return text;
}

QString AmountText(double value, int decimals)
{
    return FormatNumberText(fixedPattern(decimals, true), value);
}

QString GroupedNumberText(double value)
{
    const TFormatSettings fs = TFormatSettings::Current();
    QString text = FormatNumberText(QString(), value);
    if (fs.ThousandSeparator.isNull() || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    const qsizetype digits = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(fs.DecimalSeparator);
    if (end < 0)
        end = text.size();
    for (qsizetype at = end - 3; at > digits; at -= 3)
        text.insert(at, fs.ThousandSeparator);
    return text;
}

QString FixedNumberText(double value, int decimals)
{
    return FormatNumberText(fixedPattern(decimals, false), value);
}

double ReadNumberText(const QString &text, bool *ok)
{
    bool read = false;
    const double value = NumberTextToFloat(NormalizeNumberText(text), &read);
    if (ok)
        *ok = read;
    return value;
}

} // namespace qiro

QString NormalizeNumberText(const QString &text)
{
    const TFormatSettings fs = TFormatSettings::Current();
    const QChar decimal = fs.DecimalSeparator;
    const QChar thousands = fs.ThousandSeparator;
    QString result = text.trimmed();
    if (decimal != thousands && !thousands.isNull()) {
        if (isBlankLike(thousands)) {
            // A pasted "1 234,50" carries ordinary blanks where the settings have a
            // no-break space: every blank separates thousands.
            QString kept;
            for (const QChar c : std::as_const(result)) {
                if (!isBlankLike(c))
                    kept += c;
            }
            result = kept;
        } else {
            result.remove(thousands);
        }
    }
    if (decimal != QLatin1Char('.') && thousands != QLatin1Char('.'))
        result.replace(QLatin1Char('.'), decimal);
    if (decimal != QLatin1Char(',') && thousands != QLatin1Char(','))
        result.replace(QLatin1Char(','), decimal);
    if (result.isEmpty())
        return QStringLiteral("0");
    if (result == QLatin1String("-"))
        return QStringLiteral("-0");
    return result;
}

double NumberTextToFloat(const QString &text, bool *ok)
{
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    QString plain = text.trimmed();
    if (decimal != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.'))) {
            *ok = false;
            return 0;
        }
        plain.replace(decimal, QLatin1Char('.'));
    }
    for (const QChar c : std::as_const(plain)) {
        const bool allowed = c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                             c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('.');
        if (!allowed || c.unicode() > 127) {
            *ok = false;
            return 0;
        }
    }
    const double value = plain.toDouble(ok);
    if (*ok && !std::isfinite(value))
        *ok = false;
    return *ok ? value : 0;
}

bool IsNumberText(const QString &text)
{
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    for (const QChar c : text) {
        if (!(c == QLatin1Char('+') || c == QLatin1Char('-') || (c.isDigit() && c.unicode() < 128) ||
              c == QLatin1Char('E') || c == QLatin1Char('e') || c == decimal))
            return false;
    }
    bool ok = false;
    NumberTextToFloat(text.left(63), &ok);
    return ok;
}

QString FormatNumberText(const QString &format, double value)
{
    const TFormatSettings fs = TFormatSettings::Current();
    if (format.isEmpty()) {
        QString text = QString::number(value, 'g', 15);
        text.replace(QLatin1Char('.'), fs.DecimalSeparator);
        return text;
    }
    QStringList sections = format.split(QLatin1Char(';'));
    // A zero takes the third section when there is one.
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        return qiro::FormatFloatPattern(sections.at(2), 0, fs.DecimalSeparator, fs.ThousandSeparator);
    return qiro::FormatFloatPattern(format, value, fs.DecimalSeparator, fs.ThousandSeparator);
}
