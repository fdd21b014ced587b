#pragma once
// The arithmetic of a warranty claim item: value = quantity x unit price x share / 100 x
// (1 + margin / 100), and the back-computation when a field is left empty. Qt Core only.

namespace qiro::repairorder {

struct TClaimItemValues
{
    double quantity = 0, unitPrice = 0, value = 0;
    // The quantity share in percent and the warranty margin in percent.
    double share = 100, margin = 0;
};

enum class TClaimField
{
    UnitPrice,
    Quantity,
    Value
};

// What leaving the field changes (a field left with 0 changes nothing).
void ClaimFieldLeft(TClaimItemValues &v, TClaimField field);

// The margin the value uses: the part margin for parts, 1 percent otherwise.
double ClaimMargin(int itemType, double partMargin);

} // namespace qiro::repairorder
