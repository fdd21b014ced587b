#pragma once
// The other billable items of a lend without widgets: which item buttons the lend window
// offers in which states, and the amounts of one item (quantity, unit price, discount,
// net, VAT and gross), either worked forward from the price or back from a typed gross.

#include "base/decimal.h"

namespace qiro::fleet {

struct TLendItemContext
{
    bool lendSaved = false;
    int contractState = 0;
    int lendState = 0;
    bool hasItems = false;
    bool hasCurrent = false;
    // None of invoice line, internal voucher line or temporary voucher line holds it.
    bool currentUninvoiced = true;
    bool invoiceBeforeReturn = false;
};

struct TLendItemButtons
{
    bool newItem = false, modify = false, view = false, remove = false;
    // The current item may still go to billing.
    bool bill = false;
};

TLendItemButtons LendItemButtons(const TLendItemContext &c);

struct TLendItemAmounts
{
    Decimal quantity, price, discount, net, vat, gross, rate;
};

// Forward: net = quantity x price less the discount (the typed net when either is zero),
// VAT from the rate, gross = net + VAT. Gross-driven: net = gross / (1 + rate), the rest of
// the gross is VAT, a zero quantity becomes 1 and the unit price follows. Rounded to
// `decimals` places.
void CalcLendItemAmounts(TLendItemAmounts &a, bool grossDriven, int decimals);

// What is stored of an item: a zero quantity is one piece, a negative one counts
// positive, and a zero unit price takes the net value.
void NormaliseLendItemForSave(TLendItemAmounts &a);

} // namespace qiro::fleet
