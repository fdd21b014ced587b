/*
 * Adds up a deal's settlement in one pass without checks or rounding of its own; payable goes
 * below zero when the deductions exceed the price and charges.
 */
#include "vehiclesales/core/ncaraccounting.h"

namespace qiro::vhc {

TNcarAccountingSums SumNcarAccounting(const TNcarAccountingAmounts &a)
{
    TNcarAccountingSums sums;
    sums.discountTotal = a.vehicleDiscount + a.tradeInDiscount + a.accessoryDiscount;
    sums.payable = a.sellPriceFull - a.creditAmount + a.accessoriesExcluded - a.deposit + a.tpiInitial +
                   a.cascoInitial - a.tradeInAgreed + a.tradeInCredit + a.officialDues - a.paymentVoucher -
                   a.otherIncomings + a.otherOutgoings + a.propertyTax;
    return sums;
}

} // namespace qiro::vhc
