/*
 * Works out the money of a sales invoice without a screen. ComputeSellTotals adds up the grid rows
 * and then, on a temporary invoice, adds the shipment fee and stock overhead before the head
 * discount, because the discount is taken from a net that already holds both. ComputedLines turns
 * those three results into voucher lines and needs the same settings. The remaining functions keep
 * no state between calls and each handle one discount code, line, deposit, card charge or
 * conversion.
 */
#include "invoicing/core/selltotals.h"

#include "base/exchangerate.h"

namespace qiro::invoicing {

namespace {

const Decimal kHundred(100);
const Decimal kThousand(1000);

} // namespace

TSellTotals ComputeSellTotals(const QList<TSellItemRow> &rows, const TSellTotalsSettings &s)
{
    TSellTotals t;
    Decimal net, vat, fees, articleNet, stockOverhead;
    bool referenceSet = false;
    for (const TSellItemRow &row : rows) {
        if (row.tempTypeId != kItemMemo)
            ++t.itemCount;
        if (row.tempTypeId == kItemArticle)
            ++t.articleCount;
        net += row.currNetto;
        vat += row.currVat;
        // The fee is already in net as well, so authorityFees is a part of net and must not be
        // added to it again.
        if (row.menuType == kMenuTypeAuthorityFee)
            fees += row.currNetto;
        t.storeValue += row.quantity * row.storePrice;
        if (row.tempTypeId == kItemArticle)
            articleNet += row.currNetto;
        if (s.temporary) {
            if (row.buyerOrder != 0)
                t.orderIds << QString::number(row.buyerOrder);
            if (row.tender != 0)
                t.tenderIds << QString::number(row.tender);
            if (!row.stored.isEmpty())
                t.storedArticles << row.artNumber;
            if (row.rezsi > Decimal()) {
                if (!s.stockSettingComplete) {
                    // A fresh result goes back, so the sums gathered so far are dropped and only
                    // the flag is set.
                    TSellTotals stopped;
                    stopped.overheadSettingMissing = true;
                    return stopped;
                }
                // Summed unrounded and rounded once after the loop: two rows of 10.25 at 5 % give
                // 0.5125 each and 1.025 together, so 1.03, where rounding each row would give
                // 1.02.
                stockOverhead += row.currNetto * row.rezsi / kHundred;
            }
        }
        // The order reference: one common reference of the counted items, else empty.
        if (row.tempTypeId == kItemMemo)
            continue;
        if (row.buyerOrder == 0) {
            const QString ref = row.serialNumber.trimmed();
            // referenceSet stays true after the first counted row, so a reference cleared by a
            // mismatch stays empty whatever follows. A blank reference counts as a value too.
            if (!referenceSet) {
                t.orderReference = ref;
                referenceSet = true;
            } else if (ref != t.orderReference) {
                t.orderReference.clear();
            }
        } else {
            const QString order = row.orderNo.trimmed();
            if (!referenceSet) {
                t.orderReference =
                    s.czOrSk ? order : (order + QLatin1Char(' ') + row.cusOrdNum.trimmed()).trimmed();
                referenceSet = true;
            } else if (order != t.orderReference) {
                // Compared by the order number alone, as the reference was made.
                t.orderReference.clear();
            }
        }
    }
    // Must come before the computed lines, whose VAT is added on top of the summary's total.
    if (s.useVatSummary)
        vat = s.vatSummaryTotal;
    if (s.temporary) {
        const int d = s.currencyDecimals;
        if (s.shipmentTypeId > 0) {
            // A fixed price wins over the percentage, which applies to the article rows alone.
            // With 1234.56 of articles and 5 %, the fee is 61.728, rounded to 61.73; its VAT at 27
            // % is taken from the rounded fee, 16.6671, so 16.67.
            t.shipmentFeeNet = !s.shipmentFixedPrice.IsZero()
                                   ? s.shipmentFixedPrice
                                   : (s.shipmentPercent * articleNet / kHundred).Rounded(d);
            t.shipmentFeeVat = (t.shipmentFeeNet * s.shipmentTaxRate / kHundred).Rounded(d);
        }
        if (!stockOverhead.IsZero()) {
            t.stockOverheadNet = stockOverhead.Rounded(d);
            t.stockOverheadVat = (t.stockOverheadNet * s.stockTaxRate / kHundred).Rounded(d);
        }
        vat += t.shipmentFeeVat + t.stockOverheadVat;
        net += t.shipmentFeeNet + t.stockOverheadNet;
        // The percentage is used without its sign and the result is always a reduction of a
        // positive net: 10 on 1000 gives -100, with -27 VAT at 27 %.
        if (s.discountKind == 0 && !s.discountValue.IsZero() && s.headDiscountHasTax) {
            t.discountNet = -(s.discountValue.Abs() * net / kHundred).Rounded(d);
            t.discountVat = (t.discountNet * s.headDiscountTaxRate / kHundred).Rounded(d);
            vat += t.discountVat;
            net += t.discountNet;
        }
    }
    t.net = net;
    t.vat = vat;
    t.gross = net + vat;
    t.authorityFees = fees;
    return t;
}

// The thousands carry the kind: -5 becomes -1005 with kind 1 and stays -5 with kind 0.
// DecodeDiscount gives a kind 0 value back only up to 1000 in size, since anything larger reads as
// kind 1.
Decimal EncodeDiscount(Decimal value, int kind)
{
    // No discount stays 0 whatever its kind (the sign of 0 is 0).
    if (value.IsZero())
        return {};
    const Decimal magnitude = value.Abs() + kThousand * Decimal(kind);
    return value.Sign() < 0 ? -magnitude : magnitude;
}

void DecodeDiscount(Decimal code, Decimal &value, int &kind)
{
    const Decimal magnitude = code.Abs();
    // Strictly above, so exactly 1000 is still kind 0, while 1000.5 is 0.5 of kind 1.
    if (magnitude > kThousand) {
        kind = 1;
        value = magnitude - kThousand;
    } else {
        kind = 0;
        value = magnitude;
    }
    if (code.Sign() < 0)
        value = -value;
}

Decimal ConvertFromCurrency(Decimal amount, Decimal rate, bool inverseRate)
{
    return qiro::FromCurrency(amount, rate, inverseRate);
}

TBankCardCharge ComputeBankCardCharge(Decimal gross, Decimal percent, Decimal taxRate, Decimal rate, bool inverseRate,
                                      int currencyDecimals, int homeDecimals)
{
    TBankCardCharge c;
    c.amount = (gross * percent / Decimal(100)).Rounded(currencyDecimals);
    // A sale in the home currency has no rate to convert by.
    const bool home = rate.IsZero() || rate == Decimal(1);
    c.homeAmount = home ? c.amount : ConvertFromCurrency(c.amount, rate, inverseRate).Rounded(homeDecimals);
    c.vat = (c.amount * taxRate / Decimal(100)).Rounded(currencyDecimals);
    // Taken from the rounded home amount, not converted from vat, so the home pair agrees at the
    // tax rate.
    c.homeVat = (c.homeAmount * taxRate / Decimal(100)).Rounded(homeDecimals);
    return c;
}

Decimal ConvertToCurrency(Decimal amount, Decimal rate, bool inverseRate)
{
    return qiro::ToCurrency(amount, rate, inverseRate);
}

// Example: 3 pieces at 19.99 less 10 % are 53.973, so net 53.97; at 27 % the VAT is 14.57 and the
// gross 68.54.
void ComputeLineAmountsNetDriven(TLineAmounts &line, int decimals)
{
    if (!line.quantity.IsZero() && !line.price.IsZero())
        line.net = (line.quantity * line.price * (Decimal(1) - line.discountPercent / kHundred)).Rounded(decimals);
    else
        line.net = line.net.Rounded(decimals);
    line.vat = (line.taxRate * line.net / kHundred).Rounded(decimals);
    line.gross = line.vat + line.net;
}

// Example: a gross of 100 at 27 % gives net 78.74 and, as the remainder, VAT 21.26, so the two
// always add up to the gross.
void ComputeLineAmountsGrossDriven(TLineAmounts &line, int decimals)
{
    line.gross = line.gross.Rounded(decimals);
    line.net = (line.gross / (line.taxRate / kHundred + Decimal(1))).Rounded(decimals);
    line.vat = line.gross - line.net;
    // The quantity test also keeps the division off zero.
    if (!line.quantity.IsZero() && !line.price.IsZero())
        line.price = (line.net / line.quantity).Rounded(decimals);
}

// Both signs are ignored, and an amount equal to the start amount is not capped.
Decimal DepositOffsetAmount(Decimal startAmount, Decimal typed, bool *capped)
{
    const bool over = typed.Abs() > startAmount.Abs();
    if (capped)
        *capped = over;
    return over ? startAmount.Abs() : typed.Abs();
}

// Example: 1270 at 27 % splits into 1000 net and 270 VAT. The home net and VAT are rounded
// separately, so their sum can differ slightly from the converted gross.
TDepositSplit SplitDepositGross(Decimal gross, Decimal taxRate, int currencyDecimals, Decimal invoiceRate,
                                Decimal depositRate, int homeDecimals, bool inverseRate)
{
    TDepositSplit d;
    d.net = gross;
    if (!taxRate.IsZero()) {
        d.net = (gross / (taxRate / Decimal(100) + Decimal(1))).Rounded(currencyDecimals);
        d.vat = gross - d.net;
    }
    const bool foreign = !(invoiceRate == Decimal(1));
    d.homeNet = foreign ? ConvertFromCurrency(d.net, depositRate, inverseRate).Rounded(homeDecimals) : d.net;
    d.homeVat = foreign ? ConvertFromCurrency(d.vat, depositRate, inverseRate).Rounded(homeDecimals) : d.vat;
    return d;
}

// Zero amounts make no line. Outside a temporary invoice ComputeSellTotals leaves all three at
// zero, so the list is then empty.
QList<TComputedLine> ComputedLines(const TSellTotals &t, const TSellTotalsSettings &s)
{
    QList<TComputedLine> lines;
    if (!t.shipmentFeeNet.IsZero())
        lines.append({TComputedLine::ShipmentFee, t.shipmentFeeNet, t.shipmentFeeVat});
    if (!t.stockOverheadNet.IsZero())
        lines.append({TComputedLine::StockOverhead, t.stockOverheadNet, t.stockOverheadVat});
    if (s.discountKind == 0 && !s.discountValue.IsZero() && !t.discountNet.IsZero())
        lines.append({TComputedLine::HeadDiscount, t.discountNet, t.discountVat});
    return lines;
}

bool HasTooManyDecimals(Decimal value, int allowed)
{
    return value.DecimalPlaces() > allowed;
}

} // namespace qiro::invoicing
