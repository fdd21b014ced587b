#pragma once
// The manufacturer's vehicle invoices as the import stored them: the hit list's
// conditions (invoice number, order number and VIN contained in any case, the invoice
// date from the start of the from-day to the end of the to-day) and the description of
// an invoice's document type code.

#include "vehiclesales/core/vhcclaimsearch.h"

namespace qiro::vhcbilling {

struct TVehicleBillingCriteria
{
    qiro::TSearchTextFilter invoiceNumber, orderNumber, vin;
    qiro::TSearchDateFilter invoiceDate;
};

// Every invoice head when nothing is filled; the values are bound, never spliced.
vhcclaim::TVhcClaimQuery VehicleBillingSearch(const TVehicleBillingCriteria &criteria);

// "Vehicle invoice" for 380 and so on; empty for a code the import does not know.
QString VehicleBillingTypeText(const QString &code);

} // namespace qiro::vhcbilling
