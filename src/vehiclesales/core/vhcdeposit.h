#pragma once
// The calculation rate of a vehicle deposit: the day's rate of the contracted currency
// raised (or lowered) by a percentage charge; and the charge stepped by whole percents
// with its fraction kept. Qt Core only.

#include "base/decimal.h"

namespace qiro::vhc {

// rate + charge / 100 × rate.
Decimal VhcDepositCalculationRate(Decimal rate, Decimal chargePercent);
// The charge after its up-down moved to a whole position: the position plus the
// fraction of the current charge (taken as positive).
Decimal VhcDepositSteppedCharge(int position, Decimal currentCharge);

} // namespace qiro::vhc
