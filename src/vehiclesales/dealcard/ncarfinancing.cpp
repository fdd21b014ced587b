/*
 * Keeps a deal's financing amounts and an insurance's commission consistent after one of their
 * fields is edited. Each routine takes the edited field as given, overwrites the dependent ones in
 * the caller's struct and keeps no state between calls. Products and quotients are formed in
 * Decimal and go back to double through one rounding helper, amounts to the currency's decimals
 * and derived percents to two. Two separate predicates decide whether the financier or the sales
 * type may change.
 */
#include "vehiclesales/dealcard/ncarfinancing.h"

#include "base/decimal.h"
#include "shell/datamod.h"

#include <cmath>

namespace qiro::vhc {

namespace {

// The amounts are worked out on their exact decimal values (a product such as
// 1,000,005 x 4.1 % is 41,000.205 and rounds up, where its binary neighbour would not)
// and rounded by the program's own rule.
Decimal fiDec(double value)
{
    return Decimal::FromDouble(value);
}

double fiRound(int decimals, Decimal value)
{
    return Tdata_mod::RoundDecimals(decimals, value.ToDouble());
}

Decimal fiPercentOf(Decimal base, Decimal percent)
{
    return base * percent / Decimal(100);
}

double fiCommission(const TNcarFinancingAmounts &f, int decimals)
{
    return f.credit != 0 ? fiRound(decimals, fiPercentOf(fiDec(f.credit), fiDec(f.commissionPercent))) : 0;
}

// The own contribution's percent of the sell price, to two decimals.
double fiSelfPercent(const TNcarFinancingAmounts &f)
{
    // Divides by the sell price, so callers must first check that it is not 0.
    return fiRound(2, fiDec(f.selfAmount) * Decimal(100) / fiDec(f.sellPrice));
}

} // namespace

void NcarFinancingFromCredit(TNcarFinancingAmounts &f, int decimals)
{
    f.credit = std::fabs(f.credit);
    f.commission = fiCommission(f, decimals);
    // Without a sell price the own contribution's amount and percent stay as they were.
    if (f.sellPrice != 0) {
        f.selfAmount = (fiDec(f.sellPrice) - fiDec(f.credit)).ToDouble();
        f.selfPercent = fiSelfPercent(f);
    }
}

void NcarFinancingFromSelfPercent(TNcarFinancingAmounts &f, int decimals)
{
    if (f.sellPrice != 0) {
        f.selfAmount = fiRound(decimals, fiPercentOf(fiDec(f.sellPrice), fiDec(f.selfPercent)));
        // The credit is the remainder after the rounded contribution, so the two add up to the
        // price: 33 % of 1,000,005 at 0 decimals is 330,002, leaving 670,003.
        f.credit = (fiDec(f.sellPrice) - fiDec(f.selfAmount)).ToDouble();
    }
    f.commission = fiCommission(f, decimals);
}

void NcarFinancingFromSelfAmount(TNcarFinancingAmounts &f, int decimals)
{
    if (f.sellPrice != 0) {
        f.selfPercent = fiSelfPercent(f);
        f.credit = (fiDec(f.sellPrice) - fiDec(f.selfAmount)).ToDouble();
    }
    f.commission = fiCommission(f, decimals);
}

void NcarFinancingFromCommissionPercent(TNcarFinancingAmounts &f, int decimals)
{
    f.commissionPercent = std::fabs(f.commissionPercent);
    f.commission = fiRound(decimals, fiPercentOf(fiDec(f.credit), fiDec(f.commissionPercent)));
}

void NcarFinancingFromCommissionAmount(TNcarFinancingAmounts &f)
{
    f.commission = std::fabs(f.commission);
    // The typed amount stays even where the rounded percent cannot reproduce it: 100,000 on a
    // credit of 3,000,000 gives 3.33 %, which would be 99,900 when worked back.
    f.commissionPercent =
        f.credit != 0 ? fiRound(2, fiDec(f.commission) * Decimal(100) / fiDec(f.credit)) : 0;
}

void NcarInsuranceFromPremium(TNcarInsuranceCommission &c, int decimals)
{
    c.premium = std::fabs(c.premium);
    c.amount = c.premium != 0 ? fiRound(decimals, fiPercentOf(fiDec(c.premium), fiDec(c.percent))) : 0;
}

void NcarInsuranceFromPercent(TNcarInsuranceCommission &c, int decimals)
{
    c.percent = std::fabs(c.percent);
    c.amount = fiRound(decimals, fiPercentOf(fiDec(c.premium), fiDec(c.percent)));
}

void NcarInsuranceFromAmount(TNcarInsuranceCommission &c)
{
    c.amount = std::fabs(c.amount);
    // A zero premium resets the percent to 0 but keeps the entered amount.
    c.percent = c.premium != 0 ? fiRound(2, fiDec(c.amount) * Decimal(100) / fiDec(c.premium)) : 0;
}

bool NcarFinancierChangeAllowed(int dealState, int salesType, bool financialRight)
{
    return dealState < 4 || (financialRight && salesType != 1 && salesType != 3);
}

bool NcarSalesTypeChangeAllowed(int modificationLevel, bool financialRight, int previous, int next)
{
    if (previous == next)
        return true;
    // Options 0 cash, 1 leasing, 2 credit, 3 long-term rental; a deal without a sales type
    // yet may be given one.
    const auto chosen = [](int option) { return option >= 0 && option <= 3; };
    const auto contracted = [](int option) { return option == 1 || option == 3; };
    if (modificationLevel >= 8 && !financialRight && chosen(previous) && chosen(next))
        return false;
    // Applies even with the financing right: at level 9 cash to credit passes with it, while
    // leasing to credit is refused.
    if (modificationLevel > 8 &&
        (contracted(previous) || ((previous == 0 || previous == 2) && contracted(next))))
        return false;
    return true;
}

} // namespace qiro::vhc
