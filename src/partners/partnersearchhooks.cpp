#include "partners/partnersearchhooks.h"

namespace qiro::partners {

TPartnerSearchHooks::VehicleCodeChooser &TPartnerSearchHooks::VehicleCode()
{
    static VehicleCodeChooser hook;
    return hook;
}

TPartnerSearchHooks::CountyChooser &TPartnerSearchHooks::County()
{
    static CountyChooser hook;
    return hook;
}

TPartnerSearchHooks::PostcodeChooser &TPartnerSearchHooks::Postcode()
{
    static PostcodeChooser hook;
    return hook;
}

TPartnerSearchHooks::SettlementChooser &TPartnerSearchHooks::Settlement()
{
    static SettlementChooser hook;
    return hook;
}

TPartnerSearchHooks::SalutationChooser &TPartnerSearchHooks::Salutation()
{
    static SalutationChooser hook;
    return hook;
}

TPartnerSearchHooks::ClosingDateSource &TPartnerSearchHooks::AccountingClosingDate()
{
    static ClosingDateSource hook;
    return hook;
}

} // namespace qiro::partners
