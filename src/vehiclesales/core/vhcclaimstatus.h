#pragma once
// The status rules of a vehicle claim or cost: the status its plan and fact amounts give
// when either changes, the check a chosen status must pass, and the checks of saving.
// Status 1 is recorded, 2/3/4 credited below, equal to and above the plan, 5 and 6 take
// no fact amount (6 is the deleted claim).
//
// The automatic status compares the amounts rounded to whole units (halves to even), the
// checks compare them exactly: plan 1000.4 with fact 1000.2 gives status 3 on leaving the
// field, and saving that status is then refused as the amounts differ.

#include "base/decimal.h"

namespace qiro::vhc {

struct TVhcClaimAmounts
{
    Decimal plan, fact;
    int status = 1;
};

// Leaving the plan or the fact field (and after the invoice links changed): both amounts
// made absolute, the status following them; nothing changes in status 5 or 6.
TVhcClaimAmounts VhcClaimAutoStatus(TVhcClaimAmounts amounts);

// Why a status does not fit the amounts: 0 when it does, else the text id of the refusal
// (2204606 a fact in status 1/5/6, 2204602 a fact not below the plan, 2204603 no fact yet,
// 2204604 fact and plan differ, 2204605 a fact not above the plan).
int VhcClaimStatusRefusal(int status, Decimal plan, Decimal fact);

// The whole number nearest to the value, halves to the even one.
Decimal VhcWholeHalfEven(Decimal value);

} // namespace qiro::vhc
