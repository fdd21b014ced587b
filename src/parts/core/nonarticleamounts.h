#pragma once
// The amounts of a non-article line of a supplier invoice (services, freight, costs,
// credits) on exact decimals: how quantity, unit price, net, VAT and gross follow each
// other as each is left, the plausibility of net and VAT, and the state shown on the
// vehicle claim button. Unlike an article line the unit price is always kept positive
// (the sign lives in quantity and net), a quantity of 0 means 1, and a cash receipt of a
// Czech or Slovak installation is driven by its gross.

#include "base/decimal.h"
#include "parts/core/lineamounts.h"

#include <QChar>
#include <QString>

namespace qiro::parts {

struct TNonArticleAmounts : TLineAmounts
{
    // An import line: no VAT is computed.
    bool noVat = false;
    // The gross re-derives net and price even when a price was typed.
    bool grossDriven = false;
};

// Fills what is empty: the net from quantity and price, the VAT from the net, the gross.
void NonArticleTotals(TNonArticleAmounts &a);
// The quantity left: 0 means 1.
void NonArticleQuantityLeft(TNonArticleAmounts &a);
void NonArticlePriceLeft(TNonArticleAmounts &a);
// The net left: the quantity takes its sign, a missing price follows it.
void NonArticleNetLeft(TNonArticleAmounts &a);
void NonArticleVatLeft(TNonArticleAmounts &a);
void NonArticleGrossLeft(TNonArticleAmounts &a);
// The gross is typed only while neither price nor net is known.
bool NonArticleGrossLocked(const TNonArticleAmounts &a);

// The net deviates from round(quantity × price) by more than 5 % of it. A product of 0
// with a net other than 0 deviates too (nothing to divide by).
bool NonArticleNetDeviates(const TNonArticleAmounts &a);
// The VAT, as a percentage of the net, is within one point of the rate and of the net's
// sign (always so without a rate, without VAT, or when the rate gives no VAT).
bool NonArticleVatPlausible(const TNonArticleAmounts &a);

// The claim division is settled (the button shows nothing pending) when the absolute net
// and the absolute divided total agree in whole units, or when nothing is divided.
bool NonArticleClaimSettled(const qiro::Decimal &net, const qiro::Decimal &claimTotal);

// The vehicle kind the order-number search offers: 'U' new, 'H' used, '*' any. The claim
// flags of a title with a claim division decide over its special code; used comes last.
QChar NonArticleVehicleKind(const QString &spCode, bool claimButtonShown, bool newCarClaims,
                            bool usedCarClaims);

} // namespace qiro::parts
