/*
 * Shifts a profit analysis row by the registration tax: ProfitRowTax chooses the tax by row
 * number, and AdjustProfitAmounts adds the taxes it is given.
 */
#include "vehiclesales/core/vhcprofitcalc.h"

namespace qiro::vehiclesales {

TProfitAmounts AdjustProfitAmounts(const TProfitAmounts &read, Decimal planTax, Decimal actualTax)
{
    TProfitAmounts out = read;
    out.plan = read.plan + planTax;
    if (read.actual != Decimal())
        out.actual = read.actual + actualTax;
    // Compared with the plan as read, before tax: plan 100 and accepted 100 both gain planTax.
    if (read.accepted)
        out.accepted = *read.accepted + (*read.accepted == read.plan ? planTax : actualTax);
    return out;
}

TProfitRowTax ProfitRowTax(int row, const TProfitRegistrationTax &tax)
{
    if (row == 1)
        return {-tax.plan, -tax.invoiced};
    if (row == 4)
        return {tax.plan, tax.plan};
    return {};
}

} // namespace qiro::vehiclesales
