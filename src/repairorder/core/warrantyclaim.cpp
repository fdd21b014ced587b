/*
 * Fills in the one of quantity, unit price and value that follows from the other two, in place,
 * when the user leaves a field; share and margin are only read.
 */
#include "repairorder/core/warrantyclaim.h"

namespace qiro::repairorder {

namespace {

double wcFactor(const TClaimItemValues &v)
{
    return v.share / 100 * (1 + v.margin / 100);
}

} // namespace

void ClaimFieldLeft(TClaimItemValues &v, TClaimField field)
{
    const double factor = wcFactor(v);
    switch (field) {
    case TClaimField::UnitPrice:
        if (v.unitPrice == 0)
            return;
        // A known quantity wins and the value is overwritten: 2 x 100 at share 50 and margin 10
        // (factor 0.55) gives 110.
        if (v.quantity != 0)
            v.value = v.quantity * v.unitPrice * factor;
        else if (factor != 0)
            v.quantity = v.value / v.unitPrice / factor;
        return;
    case TClaimField::Quantity:
        if (v.quantity == 0)
            return;
        if (v.unitPrice != 0)
            v.value = v.quantity * v.unitPrice * factor;
        else if (factor != 0)
            v.unitPrice = v.value / v.quantity / factor;
        return;
    case TClaimField::Value:
        if (v.value == 0 || factor == 0)
            return;
        // With quantity and unit price both filled, a typed value stands and neither is changed.
        if (v.quantity == 0 && v.unitPrice != 0)
            v.quantity = v.value / v.unitPrice / factor;
        else if (v.unitPrice == 0 && v.quantity != 0)
            v.unitPrice = v.value / v.quantity / factor;
        return;
    }
}

double ClaimMargin(int itemType, double partMargin)
{
    return itemType == 1 ? partMargin : 1;
}

} // namespace qiro::repairorder
