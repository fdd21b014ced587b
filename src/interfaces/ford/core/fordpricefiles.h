#pragma once
// The rules of the price files of the dealer's older parts system, written from an
// imported Ford price list: the FINIS code, the period whose prices apply, gross prices
// by VAT code, markups, the number texts and the lines of FPRICEEX.DAT and STRAUSS.TXT,
// and the older Hungarian DOS code page (CWI-2) those files use. Qt Core only.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace qiro::ford {

// One row of the imported price list (supplier_ref_temp), both periods.
struct TFordPriceRow
{
    QString artNumber, description, ePartNumber, mliCode, mliDesc, euroCode, vat1, replTypeCode, refArtNumber,
        cstTarCode, motorCode;
    double returnPrice = 0;
    QDate futureValidFrom;
    double currentRecommended = 0, futureRecommended = 0, currentPurchase = 0, futurePurchase = 0;
    QString currentMarginCode, futureMarginCode;
    double currentMarginValue = 0, futureMarginValue = 0;
};

// The values of a row for a validity day: the future prices once they are valid.
struct TFordPriceValues
{
    QString finisCode, description, partNumber, marginCode;
    double recommended = 0, purchase = 0, marginValue = 0, markup = 0;
};

// The text in the DOS code page: the 18 Hungarian accented letters by the CWI-2 table,
// other characters as Windows-1250; a character neither holds becomes "?" and is counted.
QByteArray ToCwi2(const QString &text, int *lost = nullptr);
// The first 10 characters; a code of 7 characters gets a "0".
QString FordFinisCode(const QString &artNumber);
// Trimmed, every run of blanks inside made one blank.
QString FordPartNumber(const QString &ePartNumber);
// A margin of the selling price as a margin of the cost: (1 / (1 - m/100) - 1) * 100.
// A margin of 100 or more has no such markup: 0 (known false).
double FordMarkup(double marginPercent, bool *known = nullptr);
// "A" 1.25, "B" 1.12; another code 1.25 with known false (the caller tells the user).
double FordGrossPrice(double net, const QString &vatCode, bool *known = nullptr);
// Fixed notation with the decimals, "." as separator, rounded to nearest.
QString FordNumberText(double value, int decimals);
TFordPriceValues FordPriceValues(const TFordPriceRow &row, const QDate &validity);

// The sections of FPRICEEX.DAT before the price list, line by line (without line ends):
// header, margins ([DC], code and value pairs), MLI codes and the empty change section.
QStringList FordPriceFileHead(const QDate &validity, const QList<std::pair<QString, double>> &margins,
                              const QList<std::pair<QString, QString>> &mliCodes);
// The [ARLISTA] line of a row.
QString FordPriceListLine(const TFordPriceRow &row, const TFordPriceValues &values);
// The STRAUSS.TXT lines of a row: one, and one more for the exchange part when the row
// has a Ford euro code. Gross prices whose VAT code is unknown are counted in unknownVat.
QStringList FordStraussLines(const TFordPriceRow &row, const TFordPriceValues &values, int *unknownVat = nullptr);

} // namespace qiro::ford
