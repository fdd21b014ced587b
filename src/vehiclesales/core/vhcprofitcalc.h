#pragma once
// The arithmetic of the vehicle profit analysis, widget-free: the registration tax moved
// between its rows when the analysis is shown "with registration tax", and which tax
// each row takes. Money is qiro::Decimal.

#include "base/decimal.h"

#include <optional>

namespace qiro::vehiclesales {

// One amount kind (net or gross) of an analysis row: plan, actual and the accepted
// amount, none while the row is not accepted.
struct TProfitAmounts
{
    Decimal plan, actual;
    std::optional<Decimal> accepted;
};

// The plan and actual tax a row takes: the plan always, the actual only on an actual
// amount that is not 0, the accepted amount the plan's tax when it was the plan as read,
// else the actual's.
TProfitAmounts AdjustProfitAmounts(const TProfitAmounts &read, Decimal planTax, Decimal actualTax);

// The deal's registration tax as the server gives it: planned and invoiced.
struct TProfitRegistrationTax
{
    Decimal plan, invoiced;
};
// The plan and actual tax of a row: row 1 (the sale) gives the tax away, row 4 (the
// registration tax row) takes the planned tax for both; every other row none.
struct TProfitRowTax
{
    Decimal plan, actual;
};
TProfitRowTax ProfitRowTax(int row, const TProfitRegistrationTax &tax);

} // namespace qiro::vehiclesales
