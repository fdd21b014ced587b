/*
 * Decides a claim's status in two ways: the automatic status compares rounded copies but returns
 * the amounts unrounded, while the refusal check does not round at all. The functions keep no
 * state, so the caller has to store the returned amounts itself.
 */
#include "vehiclesales/core/vhcclaimstatus.h"

namespace qiro::vhc {

namespace {

Decimal absolute(Decimal value)
{
    return value < Decimal() ? Decimal() - value : value;
}

} // namespace

Decimal VhcWholeHalfEven(Decimal value)
{
    const Decimal whole = value.Truncated(0);
    const Decimal rest = absolute(value - whole);
    const Decimal half = Decimal::FromDouble(0.5);
    const Decimal step = value < Decimal() ? Decimal(-1) : Decimal(1);
    if (rest > half)
        return whole + step;
    if (rest < half)
        return whole;
    // Exactly half: the even one of the two neighbours.
    const bool wholeIsEven = (whole.units() / Decimal(1).units()) % 2 == 0;
    // 2.5 stays 2, 3.5 becomes 4 and -3.5 becomes -4, since step points away from zero on either
    // side.
    return wholeIsEven ? whole : whole + step;
}

TVhcClaimAmounts VhcClaimAutoStatus(TVhcClaimAmounts amounts)
{
    if (amounts.status == 5 || amounts.status == 6)
        return amounts;
    amounts.plan = absolute(amounts.plan);
    amounts.fact = absolute(amounts.fact);
    // Tested before rounding: a fact of 0.3 is not zero here, and against a plan of 1000 it gives
    // status 2.
    if (amounts.fact == Decimal()) {
        amounts.status = 1;
        return amounts;
    }
    const Decimal plan = VhcWholeHalfEven(amounts.plan);
    const Decimal fact = VhcWholeHalfEven(amounts.fact);
    amounts.status = fact < plan ? 2 : fact == plan ? 3 : 4;
    return amounts;
}

int VhcClaimStatusRefusal(int status, Decimal plan, Decimal fact)
{
    switch (status) {
    case 1:
    case 5:
    case 6:
        return fact > Decimal() ? 2204606 : 0;
    case 2:
        // Comes before the zero test, so plan 0 with fact 0 gives 2204602, not 2204603.
        if (fact >= plan)
            return 2204602;
        return fact == Decimal() ? 2204603 : 0;
    case 3:
        return fact != plan ? 2204604 : 0;
    case 4:
        return fact <= plan ? 2204605 : 0;
    default:
        return 0;
    }
}

} // namespace qiro::vhc
