/*
 * Plain decimal arithmetic without rounding or state: a rate of 400 with a charge of 2 gives 408.
 */
#include "vehiclesales/core/vhcdeposit.h"

namespace qiro::vhc {

Decimal VhcDepositCalculationRate(Decimal rate, Decimal chargePercent)
{
    return rate + chargePercent * rate / Decimal(100);
}

Decimal VhcDepositSteppedCharge(int position, Decimal currentCharge)
{
    // Stepping 2.75 to position 3 gives 3.75, and stepping -2.75 to -3 gives -2.25.
    const Decimal fraction = (currentCharge - currentCharge.Truncated(0)).Abs();
    return Decimal(position) + fraction;
}

} // namespace qiro::vhc
