/*
 * Builds amount display masks, rounds amounts in whole decimal units, searches and replaces lines
 * of SQL texts, converts small codes both ways and computes two depreciation methods. Nothing is
 * kept between calls; the masks read the ledger decimals and the currency text from program-wide
 * settings each time. The double rounding runs through the decimal one, and the ORDER search
 * through the general line search.
 */
#include "accounting/core/kmcalc.h"

#include "accounting/core/kmglobals.h"

#include "base/conversions.h"
#include "base/formatsettings.h"

QString KMAmountFormatEx(bool withCurrency, const QString &currency, int decimals)
{
    // A negative count gives no zeros. The dot stays in any case, so 0 decimals without currency
    // yields ",##0.;-,##0.".
    const QString zeros(qMax(0, decimals), u'0');
    QString suffix;
    if (withCurrency)
        suffix = u' ' + (currency.isEmpty() ? TFormatSettings::Current().CurrencyString : currency);
    const QString body = QStringLiteral(",##0.") + zeros + suffix;
    return body + QStringLiteral(";-") + body;
}

QString KMAmountFormat(bool withCurrency)
{
    return KMAmountFormatEx(withCurrency, QString(), KMGlobals().ledgerDecimals);
}

QString KMGridAmountFormat(int ledgerDecimals)
{
    return ledgerDecimals != 0 ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
}

qiro::Decimal KMRoundTo(int n, qiro::Decimal value)
{
    using Units = qiro::Decimal::Units;
    if (n >= qiro::Decimal::Scale)
        return value;
    // The step is the number of units in one unit of digit n: were Scale 4, n = 2 would give 100,
    // and n = -1 would give 100000.
    Units step = 1;
    for (int i = n; i < qiro::Decimal::Scale; ++i)
        step *= 10;
    const Units units = value.units();
    // The magnitude is rounded and the sign put back, so that -x rounds to the mirror image of x
    // and the remainder is not negative.
    const bool negative = units < 0;
    const Units magnitude = negative ? -units : units;
    Units q = magnitude / step;
    const Units r = magnitude % step;
    // With step 100, 250 units leave q = 2 and r = 50 and stay at 200, while 350 units leave q = 3
    // and go up to 400.
    if (r * 2 > step || (r * 2 == step && q % 2 != 0))
        ++q;
    const Units rounded = q * step;
    return qiro::Decimal::FromUnits(negative ? -rounded : rounded);
}

double KMRoundTo(int n, double value)
{
    return KMRoundTo(n, qiro::Decimal::FromDouble(value)).ToDouble();
}

bool KMCharAt(const QString &text, int pos, QChar c)
{
    return CharAtIs(text, pos, c);
}

int KMFindLine(const QStringList &lines, const QString &text)
{
    // Searching from the end makes the last match win, so an ORDER line in an earlier subquery is
    // passed over.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(text, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

int KMFindOrderLine(const QStringList &lines)
{
    return KMFindLine(lines, QStringLiteral("ORDER"));
}

void KMReplaceLineAfterMatch(QStringList &lines, const QString &text, const QString &newLine, int offset)
{
    // Lines are tested as they stand now, including those replaced earlier in this pass.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).contains(text, Qt::CaseInsensitive))
            continue;
        const qsizetype target = i + offset;
        if (target < 0 || target >= lines.size() || lines.at(target).contains(QLatin1String("--")))
            continue;
        lines[target] = newLine;
    }
}

QChar KMOperatorChar(int code)
{
    switch (code) {
    case 1:
        return u'-';
    case 2:
        return u'*';
    case 3:
        return u'/';
    default:
        return u'+';
    }
}

int KMOperatorCode(const QString &text)
{
    const QString t = text.isEmpty() ? QStringLiteral("+") : text;
    if (t == QLatin1String("*"))
        return 2;
    if (t == QLatin1String("-"))
        return 1;
    if (t == QLatin1String("/"))
        return 3;
    return 0;
}

QChar KMSignChar(int code)
{
    return code == 1 ? u'N' : (code == 2 ? u'X' : u' ');
}

int KMSignCode(const QString &text)
{
    const QString t = text.isEmpty() ? QStringLiteral(" ") : text;
    if (t == QLatin1String("N"))
        return 1;
    if (t == QLatin1String("X"))
        return 2;
    return 0;
}

QString KMApplyReportCurrencyMask(const QString &mask, const QString &amountFormat, bool containing)
{
    static const QString token = QStringLiteral("gl_currency_short");
    if (mask.compare(token, Qt::CaseInsensitive) == 0)
        return amountFormat;
    if (!containing)
        return mask;
    // Just the first placeholder is replaced; a later one stays in the mask.
    const qsizetype at = mask.indexOf(token, 0, Qt::CaseInsensitive);
    if (at < 0)
        return mask;
    return mask.left(at) + amountFormat + mask.mid(at + token.size());
}

bool KMLocalDepreciation(int method, const QDate &periodStart, const QDate &lastDepreciation,
                         const QDate &putIntoUse, qiro::Decimal value, qiro::Decimal &amount)
{
    if (method == 1) {
        amount = value;
        return true;
    }
    if (method == 2) {
        // An invalid date counts as another year and leads to half the value. For a 2023 period
        // and an asset put into use on 10 March 2023, a last depreciation on that day gives half,
        // one on 30 June 2023 gives 0.
        const bool sameYear = periodStart.isValid() && lastDepreciation.isValid() &&
                              periodStart.year() == lastDepreciation.year();
        amount = sameYear && lastDepreciation != putIntoUse ? qiro::Decimal() : value / qiro::Decimal(2);
        return true;
    }
    // The amount is left untouched here, so the caller must look at the result first.
    return false;
}

int KMClampRowIndex(int index, int rowCount)
{
    // qBound needs an upper bound not below the lower one, so an empty grid is answered before it.
    if (rowCount <= 0)
        return -1;
    return qBound(0, index, rowCount - 1);
}
