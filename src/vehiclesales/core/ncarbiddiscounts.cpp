#include "vehiclesales/core/ncarbiddiscounts.h"

namespace qiro::vhc {

Decimal RoundBidAmount(const Decimal &value, int decimals)
{
    // Three decimals stand for halves of the unit.
    if (decimals == 3)
        return (value * Decimal(2)).Rounded(0) / Decimal(2);
    return value.Rounded(decimals);
}

namespace {

struct TSides
{
    TBidDiscountSide &own, &other;
    const TBidDiscountRules &rules;
    bool gross;

    Decimal round(const Decimal &v) const { return RoundBidAmount(v, rules.amountDecimals); }
    // The amount seen from the other side: net of a gross amount, gross of a net one.
    Decimal mirror(const Decimal &v) const
    {
        const Decimal factor = Decimal(1) + rules.vatPercent / Decimal(100);
        return gross ? v / factor : v * factor;
    }
    // What the discount is taken from: the base, less the earlier discounts when combined.
    Decimal remaining(int kind) const
    {
        Decimal rest = own.base;
        if (rules.combined)
            for (int k = 0; k < kind; ++k)
                rest -= own.d[k].amount;
        return rest;
    }
    void percentOf(int kind)
    {
        const Decimal rest = remaining(kind);
        if (!rest.IsZero())
            own.d[kind].percent = (own.d[kind].amount / rest * Decimal(100)).Rounded(2);
    }
    // The other side of one discount follows: its amount from the unrounded one.
    void follow(int kind, const Decimal &rawAmount)
    {
        other.d[kind].amount = round(mirror(rawAmount));
        other.d[kind].percent = own.d[kind].percent;
    }
    void amountFromPercent(int kind)
    {
        const Decimal raw = own.d[kind].percent / Decimal(100) * remaining(kind);
        own.d[kind].amount = round(raw);
        follow(kind, raw);
    }
    void recalcCombined(int kept)
    {
        for (int k = bdAction; k <= bdOwn; ++k) {
            if (k == kept)
                continue;
            if (rules.fixValue) {
                percentOf(k);
                follow(k, own.d[k].amount);
            } else {
                amountFromPercent(k);
            }
        }
    }
};

} // namespace

void ApplyBidDiscountEdit(TBidDiscounts &discounts, const TBidDiscountEdit &edit, const TBidDiscountRules &rules)
{
    TSides s{edit.gross ? discounts.gross : discounts.net, edit.gross ? discounts.net : discounts.gross, rules,
             edit.gross};
    const int kind = edit.kind;
    if (edit.percent) {
        if (rules.combined) {
            // The fleet discount comes off the base less the action as its percentage gives it.
            if (kind == bdFleet)
                s.own.d[bdAction].amount = s.round(s.own.base * s.own.d[bdAction].percent / Decimal(100));
            if (kind == bdOwn)
                s.recalcCombined(kind);
            s.amountFromPercent(kind);
            if (kind != bdOwn)
                s.recalcCombined(kind);
        } else {
            s.amountFromPercent(kind);
        }
        return;
    }
    if (s.other.base.IsZero())
        return;
    if (rules.combined)
        s.recalcCombined(kind);
    s.percentOf(kind);
    s.follow(kind, s.own.d[kind].amount);
}

} // namespace qiro::vhc
