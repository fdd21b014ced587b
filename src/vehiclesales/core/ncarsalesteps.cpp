/*
 * Decides which sale steps a deal offers, how the two-way steps are captioned, and whether a
 * reservation period or a list price is acceptable. The steps come in two stages: deal state,
 * buyer and date set the allowed flags, then the server's modification level narrows these to the
 * buttons. The functions keep no state, and the rounding rule comes from the caller.
 */
#include "vehiclesales/core/ncarsalesteps.h"

#include <cmath>

namespace qiro::vhc {

namespace {

bool oneOf(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

} // namespace

TNcarSaleSteps NcarSaleSteps(const TNcarSaleStepInput &in)
{
    TNcarSaleSteps s;
    const bool ownSite = in.mode == u'0' || in.mode == u'1';
    // In state 6 reserveSet stays false, which tells the caller to leave the button as it is
    // instead of disabling it.
    if (ownSite && in.state != 6) {
        s.reserveSet = true;
        s.reserve = in.state == 0 || in.state == 1;
    }
    if (in.mode == u'2' || in.mode == u'3' || in.mode == u'4') {
        s.otherSiteMode = true;
        return s;
    }
    // Without a buyer, or without a promised date where the importer's own functions do
    // not stand in for it, nothing is contracted or invoiced.
    if (in.customer && (in.expectedReleaseDate || in.importerFunctions)) {
        s.preContractAllowed = in.state == 0 || in.state == 1;
        s.contractAllowed = in.state >= 0 && in.state <= 2;
        s.preInvoiceAllowed = in.state == 2 || in.state == 3;
        s.invoiceAllowed = in.state == 3;
    }
    const int l = in.canModify;
    s.rounding = s.contractAllowed;
    // The modification level can only take away here: state 1 with level 5 still allows the
    // contract but no longer the pre-contract.
    s.preContract = s.preContractAllowed && !oneOf(l, {1, 2, 3, 5, 6, 8});
    s.contract = s.contractAllowed && !oneOf(l, {2, 3, 6, 8});
    s.preInvoice = s.preInvoiceAllowed && in.depositToInvoice > 0 && l < 8;
    // For system type 4 a buyer is enough, whatever the state; level 8 and up blocks the invoice
    // in either case.
    s.invoice = l < 8 && (s.invoiceAllowed || (in.systemType == 4 && in.customer));
    // Levels 1, 2, 3 and 7 permit deletion in both cases; the setting adds 5 and 6.
    s.contractDelete = in.deleteContractWhenPreinvoice ? (oneOf(l, {1, 2, 3}) || oneOf(l, {5, 6, 7}))
                                                       : (oneOf(l, {1, 2, 3}) || l == 7);
    return s;
}

TNcarCaption NcarSaleStepCaption(TNcarTwoWayStep step, int state)
{
    switch (step) {
    case TNcarTwoWayStep::Reserve:
        return state == 1 ? TNcarCaption{1008647, "Felszabadítás"} : TNcarCaption{1002219, "Foglalás"};
    case TNcarTwoWayStep::ReleaseCertificate:
        return state == 5 ? TNcarCaption{2204704, "Átadás-átvételi jkv. törlés"}
                          : TNcarCaption{2204703, "Átadás-átvételi jkv. készítése"};
    case TNcarTwoWayStep::Closing:
        return state == 6 ? TNcarCaption{2204668, "Visszanyitás"} : TNcarCaption{2204667, "Lezárás"};
    case TNcarTwoWayStep::SendToOtherDealer:
        return state == 100 ? TNcarCaption{2204711, "Visszavét más dealertől"}
                            : TNcarCaption{2204710, "Átadás más dealernek"};
    }
    return {};
}

TNcarReserveRefusal NcarCheckReservation(int reservingUserId, const QDateTime &from, const QDateTime &to,
                                         const QDateTime &now, int limitDays, int fallbackDays, int *limitUsed,
                                         QDateTime *limitEnd)
{
    if (reservingUserId <= 0)
        return TNcarReserveRefusal::NoUser;
    // An empty end is no date at all, which would always lie in the past.
    if (!to.isValid())
        return TNcarReserveRefusal::NoEndDate;
    // The end day counts whole: a reservation ending today holds until midnight.
    const QDateTime endOfLastDay = to.addMSecs(qint64(0.9999 * 86400000.0));
    if (endOfLastDay < now || (from.isValid() && to < from))
        return TNcarReserveRefusal::BadDate;
    // Both outputs are optional and are written only once the earlier checks have passed, also
    // when the result is None.
    const int days = limitDays < 1 ? fallbackDays : limitDays;
    const QDateTime end = now.addDays(days);
    if (limitUsed)
        *limitUsed = days;
    if (limitEnd)
        *limitEnd = end;
    // Compared to the moment, not by day: from 10 June 14:00 with 5 days, an end of 15 June 00:00
    // passes and 16 June 00:00 is refused.
    if (end < to)
        return TNcarReserveRefusal::BeyondLimit;
    return TNcarReserveRefusal::None;
}

// With net 1000, 27 % tax and gross 1285, the recorded VAT is 285 and the computed one 270; both
// differences are 15 and raise both questions. A difference of exactly 10 raises none.
TNcarListPriceCheck NcarCheckListPrice(double grossList, double netList, double taxPercent,
                                       const std::function<double(double)> &round)
{
    TNcarListPriceCheck c;
    c.recordedVat = round(grossList - netList);
    c.computedVat = round(netList * taxPercent / 100);
    c.recordedGross = round(grossList);
    c.computedGross = round(netList + c.computedVat);
    if (c.computedGross != 0 || c.recordedGross != 0)
        c.grossDiff = std::fabs(c.computedGross - c.recordedGross);
    if (c.computedVat != 0 || c.recordedVat != 0)
        c.vatDiff = std::fabs(c.computedVat - c.recordedVat);
    c.askGross = c.grossDiff > NcarListPriceTolerance;
    if (taxPercent != 0 && c.vatDiff > NcarListPriceTolerance) {
        c.askVat = true;
        c.vatShownLimit = NcarListPriceTolerance;
    } else if (taxPercent == 0 && c.recordedVat != 0) {
        c.askVat = true;
        c.vatShownLimit = 0;
    }
    return c;
}

} // namespace qiro::vhc
