/*
 * Picks the style by early returns, so a line with several faults shows only the first one tested,
 * and reordering the tests changes which fault wins.
 */
#include "parts/core/supplyrules.h"

namespace qiro::parts {

int SupplyRowStyle(const TSupplyRowState &r)
{
    if (r.tempId == 0)
        return 91;
    if (!r.hasPart)
        return 43;
    if (r.supplierOrder < 0)
        return 103;
    if (r.moveType == 2) {
        if (r.qrMode && !r.fromBillingData)
            return 106;
        if (!r.hasDestination || !r.hasLocator)
            return 64;
        if (r.zeroPrice)
            return 148;
    }
    return r.unitDiffers ? 160 : 0;
}

} // namespace qiro::parts
