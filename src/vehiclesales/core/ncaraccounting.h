#pragma once
// The customer settlement of a deal: what the buyer still has to pay once the credit,
// deposits, trade-in and the other incomings are set against the full price and the fees,
// and the discounts granted (shown beside the payable amount, not taken from it).

#include "base/decimal.h"

namespace qiro::vhc {

struct TNcarAccountingAmounts
{
    // Added: the full sell price, separately invoiced accessories, the compulsory and the
    // comprehensive insurance's one-off fees, the trade-in's debt, official dues, other
    // costs and the property acquisition duty.
    Decimal sellPriceFull, accessoriesExcluded, tpiInitial, cascoInitial, tradeInCredit, officialDues,
        otherOutgoings, propertyTax;
    // Taken off: the credit amount, deposits, the trade-in's agreed price, vouchers and
    // other incomings.
    Decimal creditAmount, deposit, tradeInAgreed, paymentVoucher, otherIncomings;
    // The discounts: on the vehicle, on the trade-in and on the accessories.
    Decimal vehicleDiscount, tradeInDiscount, accessoryDiscount;
};

struct TNcarAccountingSums
{
    Decimal discountTotal, payable;
};

TNcarAccountingSums SumNcarAccounting(const TNcarAccountingAmounts &a);

} // namespace qiro::vhc
