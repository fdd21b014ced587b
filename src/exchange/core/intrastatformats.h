#pragma once
// The Czech Intrastat statement's reported values and its submission file: weights,
// quantities and values written with three decimals, and the lines of the full and of
// the simplified statement.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::exchange {

// A weight of 1 or more rounded to whole kilograms (halves to the even neighbour), a
// smaller one to grams; nothing below a gram is reported, so such a weight becomes 0.002.
QString FormatIntrastatWeight(double weight, QChar decimalPoint);
// Counted units ("PCE", "NPR", "NEL") are whole numbers, "ZZZ" reports no quantity, any
// other unit (or none) the quantity as it is.
QString FormatIntrastatQuantity(double quantity, const QString &unit, QChar decimalPoint);
// An invoice value is reported as a whole number, like a counted quantity.
QString FormatIntrastatValue(double value, QChar decimalPoint);

// One item as the submission file takes it.
struct TIntrastatLine
{
    QString month, year, taxNumber, direction, partnerVat, country, originRegion, originCountry, transaction,
        transport, deliveryTerms, movement, goodsCode, supplementaryCode, description, weight, quantity, value,
        memo1, memo2;
};

// One line per item, every field followed by ";" and the texts in double quotes.
QStringList IntrastatFullLines(const QList<TIntrastatLine> &items);
// At most two lines: dispatches ("D") first, then arrivals ("A"), each marked "ZH".
QStringList IntrastatSimplifiedLines(const QList<TIntrastatLine> &items);
// The proposed file name: "intra_<year><month>_<yyyyMMdd_HHmmss>.csv".
QString IntrastatFileName(const QString &year, const QString &month, const QString &stamp);

} // namespace qiro::exchange
