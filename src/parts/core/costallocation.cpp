/*
 * Splits a cost into one share per weight, keeping a running total of the shares already given.
 */
#include "parts/core/costallocation.h"

using qiro::Decimal;

namespace qiro::parts {

QList<Decimal> SplitAllocation(TAllocationPrinciple principle, const Decimal &value,
                               const QList<Decimal> &weights, int decimals)
{
    QList<Decimal> shares;
    if (weights.isEmpty())
        return shares;
    Decimal total;
    for (const Decimal &w : weights)
        total += w;
    if (principle != TAllocationPrinciple::Even && total.IsZero())
        return shares;
    Decimal given;
    for (int i = 0; i < weights.size(); ++i) {
        Decimal share;
        // The last share absorbs the rounding: 100 split evenly three ways at two decimals gives
        // 33.33, 33.33 and 33.34.
        if (i == weights.size() - 1)
            share = value - given;
        else if (principle == TAllocationPrinciple::Even)
            share = (value / Decimal(int(weights.size()))).Rounded(decimals);
        else
            share = (value / total * weights.at(i)).Rounded(decimals);
        given += share;
        shares << share;
    }
    return shares;
}

} // namespace qiro::parts
