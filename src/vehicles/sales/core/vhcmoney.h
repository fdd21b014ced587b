#pragma once
// The money rules of vehicle deals: net and gross from a tax percentage and the
// conversion of a deal amount between the contracted, the invoiced and the local
// currency. Amounts are qiro::Decimal (exact; rounding half away from zero), so a
// converted price is the same whichever window computes it. Qt Core only.

#include "base/decimal.h"

namespace qiro::vhc {

// gross / (1 + percent / 100), unrounded.
Decimal VhcNetFromGross(Decimal gross, Decimal percent);
// net * (1 + percent / 100), unrounded.
Decimal VhcGrossFromNet(Decimal net, Decimal percent);

// An amount rounded to a currency's decimals as the program rounds: half away from zero,
// and three decimals mean whole or half units (a fraction below .25 down, below .75 to
// .5, else up), not thousandths.
Decimal VhcRoundAmount(int decimals, const Decimal &value);

// An amount in a currency from one in the local currency and back, by a rate that is
// the value of one unit in the local currency (or its inverse when the installation
// keeps inverse rates). A rate of 0 gives 0: it never divides.
Decimal VhcFromCurrency(Decimal amount, Decimal rate, bool inverseRate);
Decimal VhcToCurrency(Decimal amount, Decimal rate, bool inverseRate);

// A deal amount in the contracted currency, to be shown in the local currency and
// invoiced in the invoiced one.
struct TVhcConversionInput
{
    int contractedCurrencyId = 0;
    Decimal amount;
    Decimal contractedRate;
    int invoicedCurrencyId = 0;
    Decimal invoicedRate;
    int invoicedDecimals = 0;
    int localCurrencyId = 0;
    int localDecimals = 0;
    bool inverseRate = false;
    // 0 both amounts, 1 only the local one, 2 only the invoiced one (where the
    // contracted and invoiced currencies are the same foreign one).
    int mode = 0;
};

struct TVhcConversionResult
{
    bool ok = false;
    Decimal local, invoiced;
    // When not ok: the currency whose rate is missing.
    int missingRateCurrencyId = 0;
};

TVhcConversionResult ConvertVhcCurrency(const TVhcConversionInput &in);

} // namespace qiro::vhc
