// The quotation's discounts: a percentage or an amount edited on either side works out the
// others by the list-price or the combined method, and a zero base divides nothing.

#include "vehiclesales/core/ncarbiddiscounts.h"

#include <gtest/gtest.h>

namespace {

using qiro::Decimal;
using namespace qiro::vhc;

Decimal Num(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

TBidDiscounts discountBase(const char *gross, const char *net)
{
    TBidDiscounts d;
    d.gross.base = Num(gross);
    d.net.base = Num(net);
    return d;
}

TEST(NcarBidDiscounts, TheListPriceMethodTakesEachDiscountFromTheBaseAndTheOtherSideFollows)
{
    TBidDiscountRules rules;
    rules.vatPercent = Decimal(27);
    TBidDiscounts d = discountBase("1000000", "787402");
    d.gross.d[bdOwn].percent = Decimal(10);
    ApplyBidDiscountEdit(d, {true, bdOwn, true}, rules);
    EXPECT_EQ(d.gross.d[bdOwn].amount, Num("100000"));
    EXPECT_EQ(d.net.d[bdOwn].amount, Num("78740"));
    EXPECT_EQ(d.net.d[bdOwn].percent, Decimal(10));
    // A net amount typed gives its percentage of the net base, the gross amount follows.
    d.net.d[bdAction].amount = Num("39370");
    ApplyBidDiscountEdit(d, {false, bdAction, false}, rules);
    EXPECT_EQ(d.net.d[bdAction].percent, Num("5"));
    EXPECT_EQ(d.gross.d[bdAction].percent, Num("5"));
    EXPECT_EQ(d.gross.d[bdAction].amount, Num("50000"));
    // The own discount is untouched by the action's edit.
    EXPECT_EQ(d.gross.d[bdOwn].amount, Num("100000"));
    // Halves of the unit where the currency says three decimals; percentages to two.
    rules.amountDecimals = 3;
    d.gross.d[bdFleet].percent = Num("3.33");
    ApplyBidDiscountEdit(d, {true, bdFleet, true}, rules);
    EXPECT_EQ(d.gross.d[bdFleet].amount, Num("33300"));
    d.gross.d[bdFleet].amount = Num("12345.3");
    ApplyBidDiscountEdit(d, {true, bdFleet, false}, rules);
    EXPECT_EQ(d.gross.d[bdFleet].percent, Num("1.23"));
    EXPECT_EQ(d.net.d[bdFleet].amount, Num("9720.5"));
}

TEST(NcarBidDiscounts, TheCombinedMethodTakesActionThenFleetThenOwnEachFromWhatRemains)
{
    TBidDiscountRules rules;
    rules.combined = true;
    rules.vatPercent = Decimal(25);
    TBidDiscounts d = discountBase("1000000", "800000");
    d.gross.d[bdAction].percent = Decimal(10);
    d.gross.d[bdFleet].percent = Decimal(5);
    d.gross.d[bdOwn].percent = Decimal(2);
    ApplyBidDiscountEdit(d, {true, bdOwn, true}, rules);
    EXPECT_EQ(d.gross.d[bdAction].amount, Num("100000"));
    EXPECT_EQ(d.gross.d[bdFleet].amount, Num("45000"));
    EXPECT_EQ(d.gross.d[bdOwn].amount, Num("17100"));
    EXPECT_EQ(d.net.d[bdAction].amount, Num("80000"));
    EXPECT_EQ(d.net.d[bdFleet].amount, Num("36000"));
    EXPECT_EQ(d.net.d[bdOwn].amount, Num("13680"));
    // A higher action percentage shrinks what the later discounts are taken from.
    d.gross.d[bdAction].percent = Decimal(20);
    ApplyBidDiscountEdit(d, {true, bdAction, true}, rules);
    EXPECT_EQ(d.gross.d[bdAction].amount, Num("200000"));
    EXPECT_EQ(d.gross.d[bdFleet].amount, Num("40000"));
    EXPECT_EQ(d.gross.d[bdOwn].amount, Num("15200"));
    // With the amounts fixed a typed fleet amount turns the others' percentages.
    rules.fixValue = true;
    d.gross.d[bdFleet].amount = Num("80000");
    ApplyBidDiscountEdit(d, {true, bdFleet, false}, rules);
    EXPECT_EQ(d.gross.d[bdFleet].percent, Decimal(10));
    EXPECT_EQ(d.gross.d[bdAction].amount, Num("200000"));
    EXPECT_EQ(d.gross.d[bdOwn].amount, Num("15200"));
    EXPECT_EQ(d.gross.d[bdOwn].percent, Num("2.11"));
    EXPECT_EQ(d.net.d[bdOwn].percent, Num("2.11"));
}

TEST(NcarBidDiscounts, AZeroBaseChangesNoPercentage)
{
    TBidDiscountRules rules;
    rules.vatPercent = Decimal(27);
    for (const bool combined : {false, true}) {
        rules.combined = combined;
        // The other side's base is 0: the typed amount stands alone.
        TBidDiscounts d = discountBase("1000000", "0");
        d.gross.d[bdOwn].percent = Num("4");
        d.gross.d[bdOwn].amount = Num("50000");
        ApplyBidDiscountEdit(d, {true, bdOwn, false}, rules);
        EXPECT_EQ(d.gross.d[bdOwn].percent, Num("4")) << combined;
        EXPECT_EQ(d.net.d[bdOwn].amount, Num("0")) << combined;
        // Nothing left after the action: the own percentage stays, nothing divides by 0.
        d = discountBase("100000", "78740");
        d.gross.d[bdAction].percent = Num("100");
        d.gross.d[bdAction].amount = Num("100000");
        d.gross.d[bdOwn].percent = Num("3");
        d.gross.d[bdOwn].amount = Num("500");
        ApplyBidDiscountEdit(d, {true, bdOwn, false}, rules);
        EXPECT_EQ(d.gross.d[bdOwn].percent, combined ? Num("3") : Num("0.5")) << combined;
    }
}

} // namespace
