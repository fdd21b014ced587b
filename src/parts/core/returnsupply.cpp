/*
 * Derives the missing amounts of a return item and checks its quantity against stock and receipt.
 * The amounts depend on each other in the order net, VAT, gross, and each is rounded before the
 * next uses it. The two checks have opposite senses: ReturnItemQuantityFits is true for an
 * acceptable item, ReturnItemOverStock for one that must be stopped.
 */
#include "parts/core/returnsupply.h"

#include "parts/core/mixmoverules.h"

namespace qiro::parts {

namespace {


qiro::Decimal percentOf(qiro::Decimal value, qiro::Decimal rate)
{
    return value * rate / qiro::Decimal(100);
}

} // namespace

TReturnItemValues CompleteReturnItemValues(qiro::Decimal quantity, TReturnItemValues v, qiro::Decimal taxRate,
                                           bool manualTax, int decimals)
{
    // Values other than 0 are kept. 3 × 9.99 at 20 % gives net 29.97, VAT 5.99 (from 5.994) and
    // gross 35.96.
    if (v.net.IsZero())
        v.net = (quantity * v.price).Rounded(decimals);
    if (v.tax.IsZero() && !manualTax)
        v.tax = percentOf(v.net, taxRate).Rounded(decimals);
    if (v.gross.IsZero())
        v.gross = v.net + v.tax;
    return v;
}

std::optional<qiro::Decimal> ReturnPriceFromNet(qiro::Decimal net, qiro::Decimal quantity, int decimals)
{
    if (quantity.IsZero())
        return std::nullopt;
    return (net / quantity).Rounded(decimals);
}

std::optional<TReturnItemValues> ReturnValuesFromGross(qiro::Decimal gross, qiro::Decimal quantity,
                                                       qiro::Decimal taxRate, int decimals)
{
    if (quantity.IsZero())
        return std::nullopt;
    TReturnItemValues v;
    v.gross = gross;
    // The typed gross stays exact and the VAT absorbs the rounding: 100 for 3 pieces at 20 % gives
    // price 27.78, net 83.34 and VAT 16.66.
    v.price = (gross / (quantity * (qiro::Decimal(1) + taxRate / qiro::Decimal(100)))).Rounded(decimals);
    v.net = (quantity * v.price).Rounded(decimals);
    v.tax = gross - v.net;
    return v;
}

bool ReturnItemQuantityFits(const TReturnItemQuantity &q)
{
    if (q.quantity == 0)
        return false;
    if (!q.stockCheckOff) {
        if (q.quantity > q.rowQuantity + StoreQuantityTolerance)
            return false;
        if (q.ownStore && q.quantity > q.freeStock + StoreQuantityTolerance)
            return false;
    }
    // The receipt limit holds even with the stock check off.
    return !(q.fromReceipt && q.quantity > q.received + StoreQuantityTolerance);
}

bool ReturnItemOverStock(double quantity, double freeStock, int targetKind, double held)
{
    // Compared without the tolerance used above.
    return (targetKind == 1 && quantity > freeStock) || quantity > held;
}

} // namespace qiro::parts
