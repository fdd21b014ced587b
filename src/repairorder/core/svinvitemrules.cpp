/*
 * Keeps the net, VAT and unit price of an invoice line consistent in two currencies. The caller
 * sets last, then SvInvItemRecalculate works in place: quantity or price drives the net, the other
 * values of last drive the price back from the net. SvInvItemPriceAllowed is a separate check that
 * changes nothing.
 */
#include "repairorder/core/svinvitemrules.h"

#include "base/decimal.h"
#include "framework/amounts.h"

namespace qiro::repairorder {

namespace {

double sviRound(double value, int decimals)
{
    return Decimal::FromDouble(value).Rounded(decimals).ToDouble();
}

// value × (1 − discount / 100), exact before rounding.
Decimal sviDiscounted(Decimal value, double discount)
{
    return value * (Decimal(100) - Decimal::FromDouble(discount)) / Decimal(100);
}

} // namespace

double SvInvItemConvert(double amount, double rate, int currencyDecimals)
{
    if (rate == 0 || rate == 1)
        return amount;
    return sviRound(ConvertToCurrency(amount, rate), currencyDecimals);
}

void SvInvItemRecalculate(TSvInvItemAmounts &a)
{
    using TLast = TSvInvItemAmounts::TLast;
    if (a.last == TLast::Quantity || a.last == TLast::Price) {
        Decimal base = Decimal::FromDouble(a.price), currencyBase = Decimal::FromDouble(a.currencyPrice);
        // With quantity and reserved both 0 the net is that of one unit: price 50 at 10 percent
        // discount gives 45. With only reserved set, units is 0 and so is the net.
        if (a.quantity != 0 || a.reserved != 0) {
            const Decimal units = Decimal::FromDouble(a.quantity) * Decimal::FromDouble(a.multiplier);
            base = units * base;
            currencyBase = units * currencyBase;
        }
        a.net = sviDiscounted(base, a.discount).Rounded(a.amountDecimals).ToDouble();
        a.currencyNet = sviDiscounted(currencyBase, a.discount).Rounded(a.currencyDecimals).ToDouble();
    } else {
        // A quantity of 0 cannot be divided by, so the net itself becomes the unit price.
        const double unit = a.quantity != 0 ? a.net / a.quantity : a.net;
        a.price = sviRound(unit, 2);
        a.currencyPrice = SvInvItemConvert(a.price, a.rate, a.currencyDecimals);
    }
    // A VAT amount the user typed is kept.
    if (a.last != TLast::Vat) {
        a.vat = (Decimal::FromDouble(a.net) * Decimal::FromDouble(a.vatRate) / Decimal(100))
                    .Rounded(a.amountDecimals)
                    .ToDouble();
        a.currencyVat = (Decimal::FromDouble(a.currencyNet) * Decimal::FromDouble(a.vatRate) / Decimal(100))
                            .Rounded(a.currencyDecimals)
                            .ToDouble();
    }
}

bool SvInvItemPriceAllowed(double quantity, double price, double listPrice, double discount, int discountId,
                           int handDiscountId, double maxDiscount)
{
    if (quantity == 0)
        return true;
    if (Decimal::FromDouble(price) == Decimal::FromDouble(listPrice) &&
        (discount == 0 || discountId != handDiscountId))
        return true;
    // Compared unrounded, and equality passes: list price 100 and maximum 10 set 90, so 95 less 5
    // percent (90.25) passes, 95 less 6 percent (89.30) does not.
    return sviDiscounted(Decimal::FromDouble(price), discount) >=
           sviDiscounted(Decimal::FromDouble(listPrice), maxDiscount);
}

} // namespace qiro::repairorder
