/*
 * Turns texts, amounts and dates into the forms an EDIFACT interchange accepts.
 * FormatEdifactAmount leaves the arithmetic to EdifactAmountValue, which in turn uses
 * LimitToDigits, and FormatDTMSegment builds on the two date formatters. The functions keep no
 * state of their own, so they can be called in any order.
 */
#include "interfaces/ford/react/edifacthelpers.h"

#include "base/exception.h"
#include "base/numbertext.h"
#include "shell/datamod.h"

#include <cmath>

namespace qiro::ford {

QString EdifactSafeText(const QString &text)
{
    bool blank = true;
    for (const QChar c : text) {
        if (c.unicode() > 0x20) {
            blank = false;
            break;
        }
    }
    if (blank)
        return QString();
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // These four are EDIFACT's default service characters; left in, a "+" would end the data
        // element early. "O'K:" comes out as "O_K_".
        case '\'':
        case '+':
        case ':':
        case '?':
            result.append(QLatin1Char('_'));
            break;
        case '\n':
            result.append(QLatin1Char(' '));
            break;
        case '\r':
            break;
        default:
            // A TAB or another control character would make a strict reader refuse the
            // whole interchange at the UNB's syntax level: it is a blank, as a line feed is.
            result.append(c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(QLatin1Char(' ')) : c);
        }
    }
    return result;
}

double LimitToDigits(int intDigits, int decimals, double value)
{
    const int digits = int(QString::number(std::trunc(std::fabs(value)), 'f', 0).size());
    int allowance = intDigits;
    // With 3 digits and 2 decimals, -123.4 has 2 places for its 3 digits and becomes -99.99, while
    // 123.4 fits and stays.
    if (value < 0) {
        allowance = intDigits - 1;
        if (allowance == 0)
            return value;
    }
    if (allowance >= digits)
        return value;
    const QString largest = QString(qMax(allowance, 0), QLatin1Char('9')) + QLatin1Char('.') +
                            (decimals > 0 ? QString(decimals, QLatin1Char('9')) : QStringLiteral("0"));
    const double limit = largest.toDouble();
    return value < 0 ? -limit : limit;
}

double EdifactAmountValue(int intDigits, int decimals, bool divideBy1000, double value)
{
    // The division comes first, so the limit counts the digits of the divided amount: 1234567 with
    // 3 digits and 2 decimals becomes 1234.567 and then 999.99.
    if (divideBy1000)
        value /= 1000;
    if (intDigits != 0)
        value = LimitToDigits(intDigits, decimals, value);
    if (decimals != 0)
        value = Tdata_mod::RoundDecimals(decimals, value);
    return value;
}

QString FormatEdifactAmount(int intDigits, int decimals, bool divideBy1000, double value)
{
    const double amount = EdifactAmountValue(intDigits, decimals, divideBy1000, value);
    // The test follows the rounding, so 0.004 at two decimals also gives the row of zeros.
    if (amount == 0)
        return QStringLiteral("0000000000");
    return qiro::detail::PlainNumberText(amount);
}

QString FormatWholeAmountPadded(int width, double value)
{
    // nearbyint rounds in the default mode, to the even neighbour on a half.
    const QString text = QString::number(std::nearbyint(value), 'f', 0) + QStringLiteral("00");
    return text.rightJustified(width, QLatin1Char(' '));
}

QString FormatDateCCYYMMDD(TDateTime value)
{
    return ToQDate(value).toString(QStringLiteral("yyyyMMdd"));
}

QString FormatTimeHHMM(TDateTime value)
{
    return ToQDateTime(value).time().toString(QStringLiteral("HHmm"));
}

QString FormatDTMSegment(int functionQualifier, const QString &tag, int formatQualifier, TDateTime value)
{
    // An absent date returns before the format is looked at, so a wrong qualifier raises only when
    // there is a date.
    if (value == NoDate)
        return QString();
    const QString head = tag + u'+' + QString::number(functionQualifier) + u':' + FormatDateCCYYMMDD(value);
    switch (formatQualifier) {
    case 102:
        return head + QStringLiteral(":102'");
    case 203:
        return head + FormatTimeHHMM(value) + QStringLiteral(":203'");
    default:
        throw Exception(QStringLiteral("Invalid Date/time/period format qualifier: %1 ").arg(formatQualifier));
    }
}

} // namespace qiro::ford
