/*
 * Tests the start first, so an invalid one fails even without a latest start.
 */
#include "finance/core/interestperiods.h"

bool InterestPeriodStartAllowed(bool newPeriod, const QDate &start, const QDate &latestStart)
{
    if (!start.isValid())
        return false;
    if (!latestStart.isValid())
        return true;
    return newPeriod ? start > latestStart : start >= latestStart;
}
