/*
 * Counts a period's days, 0 for an invalid date, and its interest by 365-day years.
 */
#include "finance/core/lateinterest.h"

int LateInterestDays(const QDate &from, const QDate &to)
{
    return from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0;
}

double LateInterest(double base, double yearlyPercent, int days)
{
    return base / 100.0 * yearlyPercent / 365.0 * days;
}
