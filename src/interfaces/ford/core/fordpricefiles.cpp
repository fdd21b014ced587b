/*
 * Turns price rows into the lines of two tab-separated price files and converts text to the byte
 * encoding ToCwi2 produces. FordPriceValues comes first for a row: it settles which prices hold on
 * the validity day, and both line builders take its result beside the row. Columns are known by
 * position alone, so empty ones are written too. Inputs that can't be handled properly are
 * reported through optional counters and flags, not by failing.
 */
#include "interfaces/ford/core/fordpricefiles.h"

#include "base/cp1250.h"

#include <QRegularExpression>

namespace qiro::ford {

namespace {

const QChar Tab = QLatin1Char('\t');

// The accented letters of Hungarian and their CWI-2 bytes.
struct Cwi2Letter
{
    char16_t letter;
    unsigned char byte;
};
// This table is searched before the CP1250 conversion, so a letter listed here never reaches that
// conversion and is never counted as lost.
constexpr Cwi2Letter Cwi2Letters[] = {
    {u'á', 0xA0}, {u'Á', 0x8F}, {u'é', 0x82}, {u'É', 0x90}, {u'í', 0xA1}, {u'Í', 0x8D},
    {u'ó', 0xA2}, {u'Ó', 0x95}, {u'ö', 0x94}, {u'Ö', 0x99}, {u'ő', 0x93}, {u'Ő', 0xA7},
    {u'ú', 0xA3}, {u'Ú', 0x97}, {u'ü', 0x81}, {u'Ü', 0x9A}, {u'ű', 0x96}, {u'Ű', 0x98},
};

QString joinTab(const QStringList &columns)
{
    return columns.join(Tab);
}

} // namespace

// The counter is added to and never reset, so one variable can sum up several calls if the caller
// starts it at 0. Null means that nobody wants the count.
QByteArray ToCwi2(const QString &text, int *lost)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        bool mapped = false;
        for (const Cwi2Letter &l : Cwi2Letters) {
            if (c.unicode() == l.letter) {
                out.append(char(l.byte));
                mapped = true;
                break;
            }
        }
        if (mapped)
            continue;
        const QString one(c);
        if (!IsCp1250Representable(one) && lost)
            ++*lost;
        out.append(UnicodeToCp1250(one, '?'));
    }
    return out;
}

QString FordFinisCode(const QString &artNumber)
{
    // The cut to ten comes first, then a code of exactly seven characters gets a zero: "1234567"
    // becomes "12345670", while eight characters stay as they are. Nothing is trimmed, so blanks
    // count towards the length.
    const QString code = artNumber.left(10);
    return code.size() == 7 ? code + QLatin1Char('0') : code;
}

QString FordPartNumber(const QString &ePartNumber)
{
    // Single blanks inside the number are kept and longer runs shrink to one: "AB  12 C" becomes
    // "AB 12 C".
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return ePartNumber.trimmed().replace(blanks, QStringLiteral(" "));
}

double FordMarkup(double marginPercent, bool *known)
{
    // The margin is a share of the selling price, the markup a share of the purchase price: a
    // margin of 20 gives 1 / 0.8 - 1, a markup of 25. At 100 the formula would divide by zero and
    // above it turn negative, so the result is 0 and known is false.
    if (known)
        *known = marginPercent < 100;
    if (marginPercent >= 100)
        return 0;
    return (1 / (1 - marginPercent / 100) - 1) * 100;
}

double FordGrossPrice(double net, const QString &vatCode, bool *known)
{
    const QString code = vatCode.trimmed();
    // A net 100 becomes 112 with code B and 125 with A. Any other code is also calculated with
    // 1.25, and only known tells the caller that the rate was assumed.
    if (known)
        *known = code == QLatin1String("A") || code == QLatin1String("B");
    return code == QLatin1String("B") ? net * 1.12 : net * 1.25;
}

QString FordNumberText(double value, int decimals)
{
    // QString::number ignores the user's locale, so the decimal sign is a point on every machine.
    return QString::number(value, 'f', decimals);
}

TFordPriceValues FordPriceValues(const TFordPriceRow &row, const QDate &validity)
{
    // The future values hold from their first day on, that day included; without a date the
    // current ones stay. This one flag switches both prices, margin code and margin value, so old
    // and new are never mixed in a row.
    const bool future = row.futureValidFrom.isValid() && row.futureValidFrom <= validity;
    TFordPriceValues v;
    v.finisCode = FordFinisCode(row.artNumber);
    v.description = row.description.trimmed().isEmpty() ? QStringLiteral("ALKATRÉSZ") : row.description;
    v.partNumber = FordPartNumber(row.ePartNumber);
    v.recommended = future ? row.futureRecommended : row.currentRecommended;
    v.purchase = future ? row.futurePurchase : row.currentPurchase;
    v.marginCode = future ? row.futureMarginCode : row.currentMarginCode;
    v.marginValue = future ? row.futureMarginValue : row.currentMarginValue;
    v.markup = FordMarkup(v.marginValue);
    return v;
}

QStringList FordPriceFileHead(const QDate &validity, const QList<std::pair<QString, double>> &margins,
                              const QList<std::pair<QString, QString>> &mliCodes)
{
    const QString day = validity.toString(QStringLiteral("yyyy.MM.dd"));
    QStringList lines{QStringLiteral("[HEADER]"), QStringLiteral("ERVENYES_DATE=") + day,
                      QStringLiteral("BESZERZAR_DATE=") + day, QStringLiteral("[DC]")};
    for (const auto &[code, value] : margins)
        lines << joinTab({code.trimmed(), FordNumberText(value, 8), FordNumberText(FordMarkup(value), 8)});
    lines << QStringLiteral("[MLI]");
    // The empty second column keeps the description in third place.
    for (const auto &[code, description] : mliCodes)
        lines << joinTab({code.trimmed(), QString(), description.trimmed()});
    lines << QStringLiteral("[CHGCIKKSZAM]");
    return lines;
}

QString FordPriceListLine(const TFordPriceRow &row, const TFordPriceValues &values)
{
    // Sixteen columns, two of them empty to hold their places. Prices are rounded to whole numbers
    // here, so 1234.6 is written as 1235.
    return joinTab({values.finisCode.trimmed(), row.mliCode.trimmed(), values.marginCode.trimmed(),
                    values.description.trimmed(), row.motorCode, FordNumberText(values.recommended, 0),
                    FordNumberText(values.purchase, 0), QString(), QString(), row.euroCode.trimmed(),
                    FordNumberText(row.returnPrice, 0), values.partNumber, row.cstTarCode.trimmed(),
                    row.vat1.trimmed(), row.replTypeCode.trimmed(), row.refArtNumber.trimmed()});
}

QStringList FordStraussLines(const TFordPriceRow &row, const TFordPriceValues &values, int *unknownVat)
{
    // Each call counts an unknown VAT code, so a row that also gets the second line below adds 2
    // to unknownVat, not 1.
    const auto gross = [&](double net) {
        bool known = true;
        const double value = FordGrossPrice(net, row.vat1, &known);
        if (!known && unknownVat)
            ++*unknownVat;
        return FordNumberText(value, 2);
    };
    QStringList lines{joinTab({row.artNumber.trimmed(), values.description.trimmed(),
                               FordNumberText(values.recommended, 2), gross(values.recommended),
                               row.motorCode.trimmed(), FordNumberText(values.purchase, 2),
                               values.marginCode.trimmed(), FordNumberText(values.marginValue, 4),
                               row.mliCode.trimmed(), FordNumberText(values.markup, 4), QString(), QString(),
                               QString(), row.vat1.trimmed(), row.cstTarCode.trimmed()})};
    // A euro code gives the row a second line under the article number with "1" appended. The
    // return price serves there as both recommended and purchase price, and margin and markup are
    // zero.
    if (!row.euroCode.trimmed().isEmpty()) {
        const QString returnPrice = FordNumberText(row.returnPrice, 2);
        lines << joinTab({row.artNumber.trimmed() + QLatin1Char('1'), values.description.trimmed(), returnPrice,
                          gross(row.returnPrice), QString(), returnPrice, QString(), FordNumberText(0, 4),
                          QString(), FordNumberText(0, 4), row.euroCode.trimmed()}) +
                     QString(5, Tab);
    }
    return lines;
}

} // namespace qiro::ford
