#pragma once
// The three discounts of a quotation (action, fleet and the dealer's own), each a
// percentage and an amount on the gross and on the net side. Editing one field works out
// the others: by the list-price method every discount is taken from the discount base; by
// the combined method the action comes off the base, the fleet discount off what remains
// and the own discount off what remains after both. Amounts are rounded to the currency's
// decimals (3 means halves), percentages to 2.

#include "base/decimal.h"

namespace qiro::vhc {

enum TBidDiscountKind { bdAction = 0, bdFleet = 1, bdOwn = 2 };

struct TBidDiscountPair
{
    Decimal percent, amount;
};

struct TBidDiscountSide
{
    TBidDiscountPair d[3];
    Decimal base;
};

struct TBidDiscounts
{
    TBidDiscountSide gross, net;
};

struct TBidDiscountRules
{
    bool combined = false;
    // With the combined method: the amounts stay and the percentages follow (else the
    // percentages stay and the amounts follow).
    bool fixValue = false;
    Decimal vatPercent;
    int amountDecimals = 0;
};

struct TBidDiscountEdit
{
    bool gross = true;
    TBidDiscountKind kind = bdOwn;
    bool percent = true;
};

// The other fields after the edited one (already holding its new value) changed. An
// amount edited while the other side's base is 0, or against a remaining base of 0, changes
// no percentage.
void ApplyBidDiscountEdit(TBidDiscounts &discounts, const TBidDiscountEdit &edit, const TBidDiscountRules &rules);

Decimal RoundBidAmount(const Decimal &value, int decimals);

// Which of the twelve discount fields (by side 0 net / 1 gross, kind, percent or amount)
// is `sender`; false when it is none of them.
template <class T>
bool FindBidDiscountEdit(T *const (&percent)[2][3], T *const (&amount)[2][3], const T *sender, bool gross,
                         TBidDiscountEdit &edit)
{
    edit.gross = gross;
    for (int kind = 0; kind < 3; ++kind)
        for (const bool isPercent : {true, false})
            if ((isPercent ? percent : amount)[gross ? 1 : 0][kind] == sender) {
                edit.kind = TBidDiscountKind(kind);
                edit.percent = isPercent;
                return true;
            }
    return false;
}

} // namespace qiro::vhc
