/*
 * Computes profit and margin for three cost kinds and for the whole order.
 */
#include "repairorder/core/pricingrules.h"

namespace qiro::repairorder {

TOrderProfit OrderProfit(const TKindTotals (&kinds)[3])
{
    TOrderProfit out;
    // The total margin comes from the summed nets: profits 50 of 100 and 30 of 300 give 20
    // percent, not an average.
    double allNet = 0;
    for (int k = 0; k < 3; ++k) {
        const double net = kinds[k].customerNet + kinds[k].warrantyNet + kinds[k].ownNet;
        out.kinds[k].profit = net - kinds[k].cost;
        out.kinds[k].margin = net > 0 ? out.kinds[k].profit / net * 100 : 0;
        out.total.profit += out.kinds[k].profit;
        allNet += net;
    }
    out.total.margin = allNet > 0 ? out.total.profit / allNet * 100 : 0;
    return out;
}

} // namespace qiro::repairorder
