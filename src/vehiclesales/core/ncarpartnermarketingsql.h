#pragma once
// The partner marketing list: the buyers of the new vehicles the own site sold and that
// were put into service within a period, with their postal address (else their own),
// the vehicle and the dealer codes. The dealer code is always the session brand's, while
// the brand criterion narrows the orders.

#include "vehiclesales/core/vhcclaimsearch.h"

#include <QDate>

namespace qiro::vhcpartnermkt {

struct TPartnerMarketingCriteria
{
    QDate installFrom, installTo;
    // 0: every brand.
    int brandId = 0;
    int sessionBrandId = 0;
    int languageId = 1;
};

vhcclaim::TVhcClaimQuery PartnerMarketingQuery(const TPartnerMarketingCriteria &criteria);

} // namespace qiro::vhcpartnermkt
