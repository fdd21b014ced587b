#pragma once
// The financing section's arithmetic: the credit amount, the buyer's own contribution and
// the dealer's commission recomputed from the field the user edited, and who may change
// the financier of an invoiced deal.

namespace qiro::vhc {

struct TNcarFinancingAmounts
{
    double sellPrice = 0;       // S: the full gross sell price
    double credit = 0;          // C
    double selfAmount = 0;      // A
    double selfPercent = 0;     // P
    double commission = 0;      // K
    double commissionPercent = 0; // Q
};

// Each recomputes the others from the edited one; decimals is the sell currency's.
void NcarFinancingFromCredit(TNcarFinancingAmounts &f, int decimals);
void NcarFinancingFromSelfPercent(TNcarFinancingAmounts &f, int decimals);
void NcarFinancingFromSelfAmount(TNcarFinancingAmounts &f, int decimals);
void NcarFinancingFromCommissionPercent(TNcarFinancingAmounts &f, int decimals);
void NcarFinancingFromCommissionAmount(TNcarFinancingAmounts &f);

// An insurance's commission: from the yearly premium or its percent the amount, from the
// amount the percent; each edited value taken without its sign.
struct TNcarInsuranceCommission
{
    double premium = 0, percent = 0, amount = 0;
};
void NcarInsuranceFromPremium(TNcarInsuranceCommission &c, int decimals);
void NcarInsuranceFromPercent(TNcarInsuranceCommission &c, int decimals);
void NcarInsuranceFromAmount(TNcarInsuranceCommission &c);

// An invoiced (or later) deal's financier changes only with the financing right, and never
// in leasing (1) or long-term rental (3).
bool NcarFinancierChangeAllowed(int dealState, int salesType, bool financialRight);

// A sales type change (0 cash, 1 leasing, 2 credit, 3 long-term rental) by the order's
// modification level: from level 8 on only with the financing right, and above 8 never away
// from leasing or long-term rental nor to them from cash or credit. A deal without a sales
// type yet (-1) may be given one.
bool NcarSalesTypeChangeAllowed(int modificationLevel, bool financialRight, int previous, int next);

} // namespace qiro::vhc
