/*
 * Hands out the function slots through which other areas plug their choosers into the partner
 * search. Each slot is a static local, created empty on the first call and returned by reference,
 * so the area that fills it and the code that calls it share one object.
 */
#include "partners/partnersearchhooks.h"
#include "base/serviceslots.h"

namespace qiro::partners {

TPartnerSearchHooks::VehicleCodeChooser &TPartnerSearchHooks::VehicleCode()
{
    // Calling an empty std::function throws, so callers test the slot first.
    static VehicleCodeChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TPartnerSearchHooks::CountyChooser &TPartnerSearchHooks::County()
{
    static CountyChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TPartnerSearchHooks::PostcodeChooser &TPartnerSearchHooks::Postcode()
{
    static PostcodeChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TPartnerSearchHooks::SettlementChooser &TPartnerSearchHooks::Settlement()
{
    static SettlementChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TPartnerSearchHooks::SalutationChooser &TPartnerSearchHooks::Salutation()
{
    static SalutationChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TPartnerSearchHooks::ClosingDateSource &TPartnerSearchHooks::AccountingClosingDate()
{
    static ClosingDateSource hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

} // namespace qiro::partners
