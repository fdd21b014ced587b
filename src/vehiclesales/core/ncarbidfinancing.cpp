/*
 * Recalculates the dependent financing amounts after one field was edited, with one switch branch
 * for each field. Credit and own source always add up to the total when that is not 0, and the
 * commission is worked out from the credit.
 */
#include "vehiclesales/core/ncarbidfinancing.h"

#include "vehiclesales/core/ncarbiddiscounts.h"

namespace qiro::vhc {

namespace {

Decimal abs(const Decimal &v)
{
    return v < Decimal() ? Decimal() - v : v;
}

// The whole must not be 0; the callers test that first.
Decimal percentOf(const Decimal &part, const Decimal &whole)
{
    return (part / whole * Decimal(100)).Rounded(2);
}

} // namespace

void ApplyBidFinancingEdit(TBidFinancing &f, TBidFinancingField field, const Decimal &total, int amountDecimals)
{
    // Reads the credit when called, so it has to run after the branch has set the new credit.
    const auto commission = [&] {
        f.commissionAmount = f.credit.IsZero()
                                 ? Decimal()
                                 : RoundBidAmount(f.credit * f.commissionPercent / Decimal(100), amountDecimals);
    };
    switch (field) {
    case bfCredit:
        f.credit = abs(f.credit);
        commission();
        if (!total.IsZero()) {
            // With a total of 10000, a credit of 7500 leaves 2500 as own source, which is 25
            // percent.
            f.selfAmount = total - f.credit;
            f.selfPercent = percentOf(f.selfAmount, total);
        }
        break;
    case bfSelfPercent:
        if (!total.IsZero()) {
            f.selfAmount = RoundBidAmount(total * f.selfPercent / Decimal(100), amountDecimals);
            f.credit = total - f.selfAmount;
        }
        commission();
        break;
    case bfSelfAmount:
        if (!total.IsZero()) {
            f.selfPercent = percentOf(f.selfAmount, total);
            f.credit = total - f.selfAmount;
        }
        commission();
        break;
    case bfCommissionPercent:
        f.commissionPercent = abs(f.commissionPercent);
        f.commissionAmount = RoundBidAmount(f.credit * f.commissionPercent / Decimal(100), amountDecimals);
        break;
    case bfCommissionAmount:
        f.commissionAmount = abs(f.commissionAmount);
        f.commissionPercent = f.credit.IsZero() ? Decimal() : percentOf(f.commissionAmount, f.credit);
        break;
    }
}

} // namespace qiro::vhc
