#pragma once
// The profit figures of a repair order's totals: per cost kind (parts, labour, other) the
// net the customer, the warranty and the own account pay, less the cost.

namespace qiro::repairorder {

struct TKindTotals
{
    double customerNet = 0, warrantyNet = 0, ownNet = 0, cost = 0;
};
struct TKindProfit
{
    double profit = 0, margin = 0;
};
struct TOrderProfit
{
    TKindProfit kinds[3];
    TKindProfit total;
};
// The margin is the profit in percent of the kind's net; 0 without a positive net.
TOrderProfit OrderProfit(const TKindTotals (&kinds)[3]);

} // namespace qiro::repairorder
