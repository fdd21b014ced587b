#include "vehiclesales/dealcard/ncarfinancing.h"

#include "shell/datamod.h"

#include <cmath>

namespace qiro::vhc {

namespace {

double fiCommission(const TNcarFinancingAmounts &f, int decimals)
{
    return f.credit != 0 ? Tdata_mod::RoundDecimals(decimals, f.credit * f.commissionPercent / 100) : 0;
}

} // namespace

void NcarFinancingFromCredit(TNcarFinancingAmounts &f, int decimals)
{
    f.credit = std::fabs(f.credit);
    f.commission = fiCommission(f, decimals);
    if (f.sellPrice != 0) {
        f.selfAmount = f.sellPrice - f.credit;
        f.selfPercent = Tdata_mod::RoundDecimals(2, f.selfAmount / f.sellPrice * 100);
    }
}

void NcarFinancingFromSelfPercent(TNcarFinancingAmounts &f, int decimals)
{
    if (f.sellPrice != 0) {
        f.selfAmount = Tdata_mod::RoundDecimals(decimals, f.sellPrice * f.selfPercent / 100);
        f.credit = f.sellPrice - f.selfAmount;
    }
    f.commission = fiCommission(f, decimals);
}

void NcarFinancingFromSelfAmount(TNcarFinancingAmounts &f, int decimals)
{
    if (f.sellPrice != 0) {
        f.selfPercent = Tdata_mod::RoundDecimals(2, f.selfAmount / f.sellPrice * 100);
        f.credit = f.sellPrice - f.selfAmount;
    }
    f.commission = fiCommission(f, decimals);
}

void NcarFinancingFromCommissionPercent(TNcarFinancingAmounts &f, int decimals)
{
    f.commissionPercent = std::fabs(f.commissionPercent);
    f.commission = Tdata_mod::RoundDecimals(decimals, f.credit * f.commissionPercent / 100);
}

void NcarFinancingFromCommissionAmount(TNcarFinancingAmounts &f)
{
    f.commission = std::fabs(f.commission);
    f.commissionPercent = f.credit != 0 ? Tdata_mod::RoundDecimals(2, f.commission / f.credit * 100) : 0;
}

void NcarInsuranceFromPremium(TNcarInsuranceCommission &c, int decimals)
{
    c.premium = std::fabs(c.premium);
    c.amount = c.premium != 0 ? Tdata_mod::RoundDecimals(decimals, c.premium * c.percent / 100) : 0;
}

void NcarInsuranceFromPercent(TNcarInsuranceCommission &c, int decimals)
{
    c.percent = std::fabs(c.percent);
    c.amount = Tdata_mod::RoundDecimals(decimals, c.premium * c.percent / 100);
}

void NcarInsuranceFromAmount(TNcarInsuranceCommission &c)
{
    c.amount = std::fabs(c.amount);
    c.percent = c.premium != 0 ? Tdata_mod::RoundDecimals(2, c.amount / c.premium * 100) : 0;
}

bool NcarFinancierChangeAllowed(int dealState, int salesType, bool financialRight)
{
    return dealState < 4 || (financialRight && salesType != 1 && salesType != 3);
}

bool NcarSalesTypeChangeAllowed(int modificationLevel, bool financialRight, int previous, int next)
{
    if (previous == next)
        return true;
    if (modificationLevel >= 8 && !financialRight)
        return false;
    const auto contracted = [](int option) { return option == 1 || option == 3; };
    return modificationLevel <= 8 || (!contracted(previous) && !contracted(next));
}

} // namespace qiro::vhc
