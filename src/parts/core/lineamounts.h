#pragma once
// The amounts a line editor of a supplier invoice shows, on exact decimals: quantity, unit
// price, net, VAT, gross and the VAT rate, rounded to the decimals of the invoice currency.

#include "base/decimal.h"

namespace qiro::parts {

struct TLineAmounts
{
    qiro::Decimal quantity, price, net, vat, gross, taxRate;
    // Decimals of the invoice currency; the net, VAT and gross are rounded to them.
    int decimals = 2;
};

} // namespace qiro::parts
