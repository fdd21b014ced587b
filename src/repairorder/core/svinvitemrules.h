#pragma once
// The arithmetic of the service invoice item dialog without a window: the line's net and
// VAT from its quantity and price (or its price from the net), the amounts in the draft's
// currency, and the price check against the list price and the maximum discount.

namespace qiro::repairorder {

struct TSvInvItemAmounts
{
    // Which control the user changed last decides the direction.
    enum class TLast
    {
        Quantity,
        Price,
        Net,
        Vat,
        Other
    };
    TLast last = TLast::Price;
    double quantity = 0, multiplier = 1, reserved = 0;
    double price = 0, currencyPrice = 0, discount = 0;
    double net = 0, currencyNet = 0, vatRate = 0, vat = 0, currencyVat = 0;
    double rate = 1;
    int amountDecimals = 2, currencyDecimals = 2;
};

// The amount in the draft's currency: converted by the rate and rounded, unless the rate
// is 0 or 1.
double SvInvItemConvert(double amount, double rate, int currencyDecimals);
// Net and VAT after a change of quantity or price; price after a change of the net.
void SvInvItemRecalculate(TSvInvItemAmounts &a);
// The price may stand: no quantity; the list price with no discount or a discount not
// given by hand; else not below the list price less the maximum discount.
bool SvInvItemPriceAllowed(double quantity, double price, double listPrice, double discount, int discountId,
                           int handDiscountId, double maxDiscount);

} // namespace qiro::repairorder
