/*
 * Keeps the quantity, price, net, VAT and gross of one item consistent by recomputing, in place,
 * the fields that depend on the one just changed. Zero stands for "not given": NonArticleTotals
 * fills only zero fields, while a changed price overwrites net, VAT and gross. The later functions
 * only judge amounts or choose a code and change nothing.
 */
#include "parts/core/nonarticleamounts.h"

#include "parts/core/buyerorder.h"

using qiro::Decimal;

namespace qiro::parts {

namespace {

Decimal rounded(const TNonArticleAmounts &a, const Decimal &value)
{
    return value.Rounded(a.decimals);
}

Decimal product(const TNonArticleAmounts &a)
{
    // Without a quantity the price itself serves as the net.
    return rounded(a, a.quantity.IsZero() ? a.price : a.quantity * a.price);
}

Decimal vatOf(const TNonArticleAmounts &a)
{
    return a.noVat ? Decimal() : rounded(a, a.net * a.taxRate / Decimal(100));
}

bool signsDiffer(const Decimal &x, const Decimal &y)
{
    return (x < Decimal() && y > Decimal()) || (x > Decimal() && y < Decimal());
}

} // namespace

void NonArticleTotals(TNonArticleAmounts &a)
{
    // The order matters: VAT is derived from net, and gross from both. With net 100 and rate 27,
    // empty fields become 27 and 127; amounts already given stay.
    if (a.net.IsZero())
        a.net = product(a);
    if (a.vat.IsZero() && !a.noVat)
        a.vat = vatOf(a);
    if (a.gross.IsZero())
        a.gross = a.net + a.vat;
}

void NonArticleQuantityLeft(TNonArticleAmounts &a)
{
    if (a.quantity.IsZero())
        a.quantity = Decimal(1);
    NonArticleTotals(a);
}

void NonArticlePriceLeft(TNonArticleAmounts &a)
{
    // The quantity carries the sign, not the price: -2 at -50 becomes -2 at 50, net -100.
    a.price = a.price.Abs();
    a.net = product(a);
    a.vat = vatOf(a);
    a.gross = a.net + a.vat;
}

void NonArticleNetLeft(TNonArticleAmounts &a)
{
    a.net = rounded(a, a.net);
    // The quantity takes the sign of the net before the division below, so a derived price is not
    // negative.
    if (!a.quantity.IsZero() && signsDiffer(a.quantity, a.net))
        a.quantity = -a.quantity;
    if (!a.quantity.IsZero() && a.price.IsZero())
        a.price = a.net / a.quantity;
    NonArticleTotals(a);
}

void NonArticleVatLeft(TNonArticleAmounts &a)
{
    a.vat = rounded(a, a.vat);
    a.gross = a.vat + a.net;
}

void NonArticleGrossLeft(TNonArticleAmounts &a)
{
    if (!a.quantity.IsZero() && signsDiffer(a.quantity, a.gross))
        a.quantity = -a.quantity;
    // With a price given and grossDriven off, price and net stay and only the VAT absorbs the new
    // gross.
    if (a.price.IsZero() || a.grossDriven) {
        const Decimal factor = Decimal(1) + a.taxRate / Decimal(100);
        const bool single = a.quantity.IsZero() || a.quantity.Abs() == Decimal(1);
        if (!single) {
            // Gross 254 for quantity 2 at rate 27 gives price 254 / (2 * 1.27) = 100, net 200 and
            // VAT 54.
            a.price = a.noVat ? a.gross / a.quantity : a.gross / (a.quantity * factor);
            a.net = a.taxRate.IsZero() || a.noVat ? a.gross : rounded(a, a.quantity * a.price);
        } else {
            a.net = a.noVat ? a.gross : rounded(a, a.gross / factor);
            a.price = a.quantity.IsZero() ? a.net : a.net / a.quantity;
        }
    }
    // VAT is the remainder, so net and VAT add up to the gross exactly, whatever rounding did to
    // the net.
    a.vat = a.gross - a.net;
}

bool NonArticleGrossLocked(const TNonArticleAmounts &a)
{
    return !a.price.IsZero() || !a.net.IsZero();
}

bool NonArticleNetDeviates(const TNonArticleAmounts &a)
{
    if (a.net.IsZero())
        return false;
    const Decimal expected = rounded(a, a.quantity * a.price);
    if (expected.IsZero())
        return true;
    // The tolerance is 5 percent: for 2 at 100 a net of 210 passes and 211 deviates.
    return (a.net - expected).Abs() > expected.Abs() * Decimal(5) / Decimal(100);
}

bool NonArticleVatPlausible(const TNonArticleAmounts &a)
{
    // A zero net also returns here, so the division by net below never meets zero.
    if (a.taxRate.IsZero() || a.noVat || rounded(a, a.net * a.taxRate / Decimal(100)).IsZero())
        return true;
    if (signsDiffer(a.vat, a.net))
        return false;
    // The implied rate may differ by one percentage point: at net 100 and rate 27, VAT from 26 to
    // 28 passes.
    return (a.vat / a.net * Decimal(100) - a.taxRate).Abs() <= Decimal(1);
}

bool NonArticleClaimSettled(const Decimal &net, const Decimal &claimTotal)
{
    // Signs are ignored and both sides compared as whole numbers, so -199.6 settles a claim of
    // 200; a claim rounding to zero counts as settled.
    const Decimal total = RoundHalfEven(claimTotal.Abs(), 0);
    return total.IsZero() || RoundHalfEven(net.Abs(), 0) == total;
}

QChar NonArticleVehicleKind(const QString &spCode, bool claimButtonShown, bool newCarClaims,
                            bool usedCarClaims)
{
    QChar kind = u'*';
    if (spCode == QLatin1String("inv_booking_code_UGK_IN"))
        kind = u'U';
    else if (spCode == QLatin1String("inv_booking_code_HGK_IN"))
        kind = u'H';
    if (claimButtonShown) {
        if (newCarClaims)
            kind = u'U';
        // Tested last, so H wins when both claim flags are set; with neither, the kind from the
        // code stays.
        if (usedCarClaims)
            kind = u'H';
    }
    return kind;
}

} // namespace qiro::parts
