#pragma once
// The receipt without a bill's row colours: the style of the shared style sheet a line
// of the receipt is drawn in, by what is wrong with it first.

namespace qiro::parts {

struct TSupplyRowState
{
    int tempId = 0;            // 0: not yet on the server
    bool hasPart = true;
    int supplierOrder = 0;     // below 0: a wrong supplier order
    int moveType = 0;
    bool qrMode = false;
    bool fromBillingData = false;
    bool hasDestination = true, hasLocator = true;
    bool zeroPrice = false;
    bool unitDiffers = false;  // the line's unit is not the part's store unit
};

// 91 not yet written, 43 without a part, 103 a wrong supplier order; for purchases (move
// type 2): 106 scanned in QR mode without billing data, 64 without a destination or its
// locator, 148 at price 0; 160 in another unit than the part's; 0 for a plain line.
int SupplyRowStyle(const TSupplyRowState &row);

} // namespace qiro::parts
