#pragma once
// Conversion of an amount by an exchange rate, for every amount type (double, Decimal).
// A rate is home-currency units per foreign unit; where the system keeps its rates the
// other way round (the inverse-rate setting) the operations swap. A rate of 0 converts
// to 0 instead of dividing by it.

namespace qiro {

// A foreign amount in the home currency.
template <typename T> T FromCurrency(T amount, T rate, bool inverseRate)
{
    if (rate == T(0))
        return T(0);
    return inverseRate ? amount / rate : amount * rate;
}

// A home amount in the foreign currency.
template <typename T> T ToCurrency(T amount, T rate, bool inverseRate)
{
    if (rate == T(0))
        return T(0);
    return inverseRate ? amount * rate : amount / rate;
}

} // namespace qiro
