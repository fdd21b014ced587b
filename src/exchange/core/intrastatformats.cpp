/*
 * Formats Intrastat weights, quantities and values as text with three decimals and joins items
 * into semicolon-separated lines. The line builders take each item's members as they stand, so
 * figures must be formatted before they are put into an item.
 */
#include "exchange/core/intrastatformats.h"

#include <cmath>

namespace qiro::exchange {

namespace {

QString threeDecimals(double value, QChar decimalPoint)
{
    QString text = QString::number(value, 'f', 3);
    // A tiny negative such as -0.0004 would otherwise print with a minus sign.
    if (text == QLatin1String("-0.000"))
        text = QStringLiteral("0.000");
    text.replace(u'.', decimalPoint);
    return text;
}

} // namespace

QString FormatIntrastatWeight(double weight, QChar decimalPoint)
{
    // From 1 upwards the weight is rounded to a whole number, halves going to the even neighbour
    // in the default rounding mode: 2.5 gives 2.000, 3.5 gives 4.000.
    if (weight >= 1)
        return threeDecimals(std::nearbyint(weight), decimalPoint);
    const double grams = std::nearbyint(weight * 1000) / 1000;
    // A weight that rounds to nothing, such as 0.0004, is reported as 0.002 instead of zero;
    // negative weights end here too.
    if (grams <= 0)
        return QStringLiteral("0") + decimalPoint + QStringLiteral("002");
    return threeDecimals(grams, decimalPoint);
}

QString FormatIntrastatQuantity(double quantity, const QString &unit, QChar decimalPoint)
{
    // These units are counted whole, still printed with three zeros: 11.7 becomes 11.000 plus one,
    // that is 12.000.
    if (unit == QLatin1String("PCE") || unit == QLatin1String("NPR") || unit == QLatin1String("NEL"))
        return threeDecimals(std::nearbyint(quantity), decimalPoint);
    // For this unit the quantity passed in is ignored.
    if (unit == QLatin1String("ZZZ"))
        return QStringLiteral("0") + decimalPoint + QStringLiteral("000");
    return threeDecimals(quantity, decimalPoint);
}

QString FormatIntrastatValue(double value, QChar decimalPoint)
{
    // Borrows the rounding of PCE, so 99.6 becomes 100.000.
    return FormatIntrastatQuantity(value, QStringLiteral("PCE"), decimalPoint);
}

QStringList IntrastatFullLines(const QList<TIntrastatLine> &items)
{
    const auto quoted = [](const QString &t) { return QStringLiteral("\"") + t + QStringLiteral("\""); };
    QStringList lines;
    for (const TIntrastatLine &i : items) {
        const QStringList fields{i.month,         i.year,         i.taxNumber,     i.direction,
                                 i.partnerVat,    i.country,      i.originRegion,  i.originCountry,
                                 i.transaction,   i.transport,    i.deliveryTerms, i.movement,
                                 i.goodsCode,     i.supplementaryCode, quoted(i.description), i.weight,
                                 i.quantity,      i.value,        quoted(i.memo1), quoted(i.memo2)};
        // The last field gets a semicolon as well, so twenty fields carry twenty separators.
        lines.append(fields.join(u';') + u';');
    }
    return lines;
}

QStringList IntrastatSimplifiedLines(const QList<TIntrastatLine> &items)
{
    QStringList lines;
    // Gives at most one line per direction, D before A, filled from the first item of that
    // direction; a direction without items gives none.
    for (const QString &direction : {QStringLiteral("D"), QStringLiteral("A")})
        for (const TIntrastatLine &i : items)
            if (i.direction == direction) {
                // Twenty empty texts keep the columns where IntrastatFullLines has them; index 11
                // is the movement column.
                QStringList fields(20);
                fields[0] = i.month;
                fields[1] = i.year;
                fields[2] = i.taxNumber;
                fields[3] = i.direction;
                fields[11] = QStringLiteral("ZH");
                lines.append(fields.join(u';') + u';');
                break;
            }
    return lines;
}

QString IntrastatFileName(const QString &year, const QString &month, const QString &stamp)
{
    // Year and month are joined without padding, so the caller decides their width.
    return QStringLiteral("intra_") + year + month + QStringLiteral("_") + stamp + QStringLiteral(".csv");
}

} // namespace qiro::exchange
