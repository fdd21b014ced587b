#pragma once
// The value of one discount item: its percent on the net and on the gross side and its
// net and gross amount, against the item's net and gross base. A typed percent takes each
// amount from its own base; a typed amount gives the percent from its base and the other
// amount through the tax percent, so the two percents are always equal afterwards.
// Amounts are rounded to the currency's decimals (3 means halves), percents to 10
// decimals. Qt Core only.

#include "base/decimal.h"

namespace qiro::vhc {

struct TVhcDiscountValue
{
    Decimal percentNe, percentBr, amountNe, amountBr;
};

enum class TVhcDiscountValueField
{
    PercentNe,
    PercentBr,
    AmountNe,
    AmountBr
};

// The other three values after `edited` (already holding its new value) changed. An
// amount typed against a base of 0 changes nothing.
void ApplyVhcDiscountValueEdit(TVhcDiscountValue &value, TVhcDiscountValueField edited, Decimal baseNe, Decimal baseBr,
                               Decimal taxPercent, int decimals);

// The dealer margin in all: the margin, plus the customer's variable margin where the deal
// allows it.
Decimal VhcMarginTotal(Decimal margin, Decimal variableMargin, bool variableAllowed);

// What keeping an action discount's supplier claim in line comes to, from the deal's
// claims of the action type (kind 6 left out).
enum class TVhcActionClaimStep
{
    OfferNew,   // none (or the item had no value yet): offer to record one
    InLine,     // the single recorded claim already has the supplier discount
    OfferUpdate, // the single recorded claim has another amount: offer to change it
    NotRecorded, // the single claim is past "recorded": only a change by hand
    Several     // more than one: only a change by hand
};

struct TVhcActionClaims
{
    int count = 0;
    // Of the single claim.
    int kindId = 0;
    Decimal netPrice;
};

// `initialNet`: the item's net value when the dialog opened; 0 counts as no claim yet.
// Amounts are compared in whole units.
TVhcActionClaimStep VhcActionClaimStep(const TVhcActionClaims &claims, Decimal initialNet, Decimal supplierDiscount);

} // namespace qiro::vhc
