#pragma once
// The names other accounting windows know some of the shared helpers by; each forwards
// to the one implementation.

#include "accounting/core/kmcalc.h"
#include "accounting/core/kmtexthelpers.h"
#include "finance/core/datetexts.h"

inline qiro::Decimal KMRoundAmount(int decimals, qiro::Decimal value)
{
    return KMRoundTo(decimals, value);
}

inline bool KMIsBlankDateText(const QString &text)
{
    return IsEmptyDateText(text);
}
