/*
 * Keeps the four numbers of a discount in step after one is typed, adds up the dealer margin and
 * chooses how to go on with a supplier claim. No state is kept between calls; the edit changes its
 * value in place, while the other two functions only return a result.
 */
#include "vehiclesales/core/vhcdiscountvalue.h"

#include "vehiclesales/core/ncarbiddiscounts.h"
#include "vehicles/sales/core/vhcmoney.h"

namespace qiro::vhc {

void ApplyVhcDiscountValueEdit(TVhcDiscountValue &value, TVhcDiscountValueField edited, Decimal baseNe, Decimal baseBr,
                               Decimal taxPercent, int decimals)
{
    const Decimal hundred(100);
    switch (edited) {
    case TVhcDiscountValueField::PercentNe:
    case TVhcDiscountValueField::PercentBr: {
        const Decimal percent =
            edited == TVhcDiscountValueField::PercentNe ? value.percentNe : value.percentBr;
        // 5 percent on bases of 1000 and 1270 gives 50 and 63.5; the tax percent plays no part in
        // this branch.
        value.amountNe = RoundBidAmount(percent * baseNe / hundred, decimals);
        value.amountBr = RoundBidAmount(percent * baseBr / hundred, decimals);
        value.percentNe = value.percentBr = percent;
        break;
    }
    case TVhcDiscountValueField::AmountNe:
        if (baseNe == Decimal())
            return;
        value.percentNe = value.percentBr = value.amountNe * hundred / baseNe;
        // The gross comes from the typed net and the tax, not from percent times baseBr, so baseBr
        // is not read here.
        value.amountBr = RoundBidAmount(VhcGrossFromNet(value.amountNe, taxPercent), decimals);
        break;
    case TVhcDiscountValueField::AmountBr:
        if (baseBr == Decimal())
            return;
        value.percentNe = value.percentBr = value.amountBr * hundred / baseBr;
        value.amountNe = RoundBidAmount(VhcNetFromGross(value.amountBr, taxPercent), decimals);
        break;
    }
}

Decimal VhcMarginTotal(Decimal margin, Decimal variableMargin, bool variableAllowed)
{
    return variableAllowed ? margin + variableMargin : margin;
}

TVhcActionClaimStep VhcActionClaimStep(const TVhcActionClaims &claims, Decimal initialNet, Decimal supplierDiscount)
{
    const int count = initialNet == Decimal() ? 0 : claims.count;
    if (count == 0)
        return TVhcActionClaimStep::OfferNew;
    if (count > 1)
        return TVhcActionClaimStep::Several;
    // kindId and netPrice describe a single claim, so they are read only after the count tests.
    if (claims.kindId != 1)
        return TVhcActionClaimStep::NotRecorded;
    // 1000.4 and 1000.2 both round to 1000 and count as in line.
    return claims.netPrice.Rounded(0) == supplierDiscount.Rounded(0) ? TVhcActionClaimStep::InLine
                                                                      : TVhcActionClaimStep::OfferUpdate;
}

} // namespace qiro::vhc
