/*
 * Tests run in a fixed order: claim count, then the single claim's kind, then whether a claim is
 * wanted, then the amounts. The kind and price are read only after counts of zero and above one
 * have returned.
 */
#include "vehiclesales/core/ncarclaimsteps.h"

namespace qiro::vhc {

TNcarClaimStep NcarClaimStep(TNcarClaimKind kind, const TVhcActionClaims &claims, Decimal amount, bool box,
                             bool noCreate)
{
    using S = TNcarClaimStep;
    const bool commission = kind == TNcarClaimKind::Commission;
    // A commission's "box" is whether the card holds an amount.
    const bool wanted = commission ? !(amount == Decimal()) : box;
    if (claims.count == 0) {
        if (commission)
            return noCreate ? S::Nothing : S::OfferNew;
        return box ? S::OfferNew : S::BoxNotTicked;
    }
    if (claims.count > 1)
        return S::Several;
    if (claims.kindId != 1) {
        if (kind == TNcarClaimKind::Fleet && box)
            return S::OfferView;
        return wanted ? S::NotRecordedManual : S::NotRecordedNoDelete;
    }
    if (!wanted)
        return S::OfferDelete;
    if (kind == TNcarClaimKind::Fleet)
        return S::OfferModify;
    // Rounding both sides makes 1000.4 against a recorded 1000 Equal, so nothing is asked.
    return amount.Rounded(0) == claims.netPrice.Rounded(0) ? S::Equal : S::OfferUpdate;
}

} // namespace qiro::vhc
