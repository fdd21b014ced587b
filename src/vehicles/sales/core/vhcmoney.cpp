/*
 * Computes tax and currency conversions on exact decimals, without any state. The single-step
 * functions leave their results unrounded; ConvertVhcCurrency chains them, rounds with
 * VhcRoundAmount and reports a missing rate in its result instead of dividing by zero.
 */
#include "vehicles/sales/core/vhcmoney.h"

namespace qiro::vhc {

namespace {

const Decimal kHundred(100);

} // namespace

// The percentage is a whole number, not a fraction: 127 at 27 gives 127 / 1.27 = 100.
Decimal VhcNetFromGross(Decimal gross, Decimal percent)
{
    return gross / (Decimal(1) + percent / kHundred);
}

Decimal VhcGrossFromNet(Decimal net, Decimal percent)
{
    return net * (Decimal(1) + percent / kHundred);
}

Decimal VhcRoundAmount(int decimals, const Decimal &value)
{
    // Rounding to the decimals comes first and can lift a value over a limit: 0.2496 becomes 0.250
    // and ends as 0.5, not 0.
    const Decimal fixed = value.Rounded(decimals);
    if (decimals != 3)
        return fixed;
    const Decimal whole = fixed.Truncated(0);
    const Decimal fraction = (fixed - whole).Abs();
    // Taken from the whole value, since the truncated part loses the sign: -0.3 has whole 0 and
    // fraction 0.3, and must give -0.5.
    const Decimal sign(fixed.Sign() < 0 ? -1 : 1);
    if (fraction < Decimal::FromString(u"0.25"))
        return whole;
    if (fraction < Decimal::FromString(u"0.75"))
        return whole + sign * Decimal::FromString(u"0.5");
    return whole + sign;
}

Decimal VhcFromCurrency(Decimal amount, Decimal rate, bool inverseRate)
{
    if (rate.IsZero())
        return {};
    // 100 at a rate of 400 gives 40000; the inverse rate 0.0025 gives the same by division.
    return inverseRate ? amount / rate : amount * rate;
}

Decimal VhcToCurrency(Decimal amount, Decimal rate, bool inverseRate)
{
    if (rate.IsZero())
        return {};
    return inverseRate ? amount * rate : amount / rate;
}

TVhcConversionResult ConvertVhcCurrency(const TVhcConversionInput &in)
{
    TVhcConversionResult r;
    // A zero amount succeeds even when no rate is known.
    if (in.amount.IsZero()) {
        r.ok = true;
        return r;
    }
    const int a = in.contractedCurrencyId, b = in.invoicedCurrencyId, l = in.localCurrencyId;
    Decimal contractedRate = in.contractedRate, invoicedRate = in.invoicedRate;
    if (contractedRate.IsZero() && a == l)
        contractedRate = Decimal(1);
    if (invoicedRate.IsZero() && b == l)
        invoicedRate = Decimal(1);
    // Leaves ok false; callers below return before any amount is set.
    auto missing = [&r](int currencyId) {
        r.missingRateCurrencyId = currencyId;
        return r;
    };
    if (a == b && a == l) {
        r.local = VhcRoundAmount(in.localDecimals, in.amount);
        r.invoiced = r.local;
    } else if (a == b) {
        // Mode 2 needs no rate, because the invoiced amount is the input itself, passed on
        // unrounded.
        if (in.mode <= 1 && contractedRate.IsZero())
            return missing(a);
        r.local = in.mode <= 1
                      ? VhcRoundAmount(in.localDecimals, VhcFromCurrency(in.amount, contractedRate, in.inverseRate))
                      : Decimal();
        r.invoiced = in.mode == 0 || in.mode == 2 ? in.amount : Decimal();
    } else if (b == l) {
        if (contractedRate.IsZero())
            return missing(a);
        r.local = VhcRoundAmount(in.localDecimals, VhcFromCurrency(in.amount, contractedRate, in.inverseRate));
        r.invoiced = r.local;
    } else if (a == l) {
        if (invoicedRate.IsZero())
            return missing(b);
        r.local = VhcRoundAmount(in.localDecimals, in.amount);
        r.invoiced = VhcRoundAmount(in.invoicedDecimals, VhcToCurrency(in.amount, invoicedRate, in.inverseRate));
    } else {
        // With both rates missing, the contracted currency is the one reported.
        if (contractedRate.IsZero())
            return missing(a);
        if (invoicedRate.IsZero())
            return missing(b);
        // With 0 local decimals, 1 at 2.4 becomes 2; an invoiced rate of 0.5 then gives 4, not
        // 4.8.
        r.local = VhcRoundAmount(in.localDecimals, VhcFromCurrency(in.amount, contractedRate, in.inverseRate));
        // From the rounded local amount, as the invoice shows it.
        r.invoiced = VhcRoundAmount(in.invoicedDecimals, VhcToCurrency(r.local, invoicedRate, in.inverseRate));
    }
    r.ok = true;
    return r;
}

} // namespace qiro::vhc
