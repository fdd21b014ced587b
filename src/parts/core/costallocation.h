#pragma once
// The split of a cost over the article lines it belongs to, on exact decimals: evenly, in
// proportion to the lines' values or to their quantities. Every share but the last is
// rounded to the home currency's decimals; the last takes what remains, so the shares
// always add up to the cost.

#include "base/decimal.h"

#include <QList>

namespace qiro::parts {

enum class TAllocationPrinciple
{
    Even,
    ByValue,
    ByQuantity
};

// One share per weight (the lines' values or quantities; unused when even). Empty when
// there is nothing to split over: no lines, or weights that total 0 for a proportional
// principle.
QList<qiro::Decimal> SplitAllocation(TAllocationPrinciple principle, const qiro::Decimal &value,
                                     const QList<qiro::Decimal> &weights, int decimals);

} // namespace qiro::parts
