#pragma once
// The records of the importer's fixed-width files: "NHD" headers, "N10" part prices,
// "N11" replacements and "N70" delivery-note lines. Positions are 1-based; an amount is
// an integer field, a point and a two-digit decimals field.

#include <QString>

namespace qiro::exchange {

// The record kind: the line's first three characters.
QString VolvoRecordKind(const QString &line);
// The text at 1-based positions from..to (inclusive), shorter when the line ends first.
QString VolvoField(const QString &line, int from, int to);
// The amount of an integer field and a decimals field; 0 when it does not read.
double VolvoAmount(const QString &line, int intFrom, int intTo, int decFrom, int decTo);

struct TVolvoPartPrice
{
    QString partNumber, partGroup, partName;
    double grossPrice = 0, purchasePrice = 0, purchasePrice1 = 0, priceUnit = 1;
};
TVolvoPartPrice ParseVolvoN10(const QString &line);

struct TVolvoReplacement
{
    QString oldPart, newPart;
    // Imported only when position 24 holds "1" or "2".
    bool imported = false;
};
TVolvoReplacement ParseVolvoN11(const QString &line);

struct TVolvoDeliveryLine
{
    QString partNumber, quantity, noteNumber, orderReference, lineReference;
    double netAmount = 0, priceUnit = 1;
};
TVolvoDeliveryLine ParseVolvoN70(const QString &line);

// A price per the quantity the file's prices refer to; a price unit of 0 (or none) is
// taken as 1, so that a damaged unit never divides by zero.
double VolvoUnitPrice(double amount, double priceUnit);

} // namespace qiro::exchange
