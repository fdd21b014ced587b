#pragma once
// The financing of a quotation against its gross total: the credit, the buyer's own source
// (amount and percent) and the dealer's commission from the financier follow one another.

#include "base/decimal.h"

namespace qiro::vhc {

struct TBidFinancing
{
    Decimal credit, selfPercent, selfAmount, commissionPercent, commissionAmount;
};

enum TBidFinancingField { bfCredit, bfSelfPercent, bfSelfAmount, bfCommissionPercent, bfCommissionAmount };

// The others after the field (already holding its new value) changed; a typed negative
// credit or commission counts as positive, a total of 0 leaves the own source alone.
void ApplyBidFinancingEdit(TBidFinancing &f, TBidFinancingField field, const Decimal &grossTotal,
                           int amountDecimals);

} // namespace qiro::vhc
