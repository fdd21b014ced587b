#pragma once
// What the deal card's claim buttons do with the deal's claims of one type (kind 6 left
// out): a commission keeps its claim in line with the card's amount, the action claim
// with the action's supplier discount while the sale is an action sale, the fleet claim is
// offered while the sale is a fleet sale. Only a single claim of kind 1 is changed from
// the card; amounts are compared in whole units.

#include "base/decimal.h"
#include "vehiclesales/core/vhcdiscountvalue.h"

namespace qiro::vhc {

enum class TNcarClaimKind
{
    Commission,
    Action,
    Fleet
};

enum class TNcarClaimStep
{
    Nothing,             // no claim and none to propose
    OfferNew,            // ask to record one
    BoxNotTicked,        // no claim, and the card's box is clear: how to get one
    Equal,               // the claim already holds the amount
    OfferUpdate,         // ask to set the claim to the amount
    OfferDelete,         // ask to give the claim the deleted kind
    OfferModify,         // ask to open the claim for a change
    OfferView,           // ask to open the claim to look at
    NotRecordedManual,   // the single claim is past "recorded": a change by hand only
    NotRecordedNoDelete, // the same, and it cannot be deleted from here
    Several              // more than one: a change by hand only
};

// amount: the commission or the supplier discount; box: the card's action or fleet box;
// noCreate: a commission claim is never proposed (the sales type's change).
TNcarClaimStep NcarClaimStep(TNcarClaimKind kind, const TVhcActionClaims &claims, Decimal amount, bool box,
                             bool noCreate);

} // namespace qiro::vhc
