/*
 * Decides the item buttons from the lend's states and works out an item's amounts in place,
 * keeping nothing between calls.
 */
#include "fleet/core/lenditems.h"

namespace qiro::fleet {

TLendItemButtons LendItemButtons(const TLendItemContext &c)
{
    TLendItemButtons b;
    if (!c.lendSaved || c.contractState == 5)
        return b;
    b.newItem = c.lendState != 10;
    b.view = c.hasItems;
    // Without a current item only the new and view buttons can be on.
    if (!c.hasCurrent)
        return b;
    const bool fixedByInvoice = c.lendState > 5 || c.invoiceBeforeReturn;
    b.modify = b.remove = !fixedByInvoice || c.currentUninvoiced;
    b.bill = c.currentUninvoiced;
    return b;
}

void CalcLendItemAmounts(TLendItemAmounts &a, bool grossDriven, int decimals)
{
    const Decimal hundred(100);
    if (grossDriven) {
        a.net = (a.gross / (a.rate / hundred + Decimal(1))).Rounded(decimals);
        // Taken as the remainder and not from the rate, so that net and VAT add up to the typed
        // gross exactly.
        a.vat = a.gross - a.net;
        if (a.quantity.IsZero())
            a.quantity = Decimal(1);
        a.price = (a.net / a.quantity).Rounded(decimals);
        return;
    }
    if (!a.quantity.IsZero() && !a.price.IsZero())
        a.net = (a.quantity * a.price * (Decimal(1) - a.discount / hundred)).Rounded(decimals);
    a.vat = (a.rate * a.net / hundred).Rounded(decimals);
    a.gross = a.vat + a.net;
}

void NormaliseLendItemForSave(TLendItemAmounts &a)
{
    a.quantity = a.quantity.IsZero() ? Decimal(1) : a.quantity.Abs();
    if (a.price.IsZero())
        a.price = a.net;
}

} // namespace qiro::fleet
