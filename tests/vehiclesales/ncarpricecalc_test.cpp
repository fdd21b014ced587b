// The order's price chain: list from purchase with the margin, purchase from list, the
// margins from both prices, the with-registration-tax prices and their currency rule, the
// half-unit rounding of three-decimal currencies and the inverse-rate conversions.

#include "vehiclesales/core/ncarpricecalc.h"

#include "decimaltext.h"

#include <gtest/gtest.h>

namespace {

using qiro::Decimal;
using namespace qiro::vhc;

// The two ids only have to differ. Whether a price and the registration tax share an id decides
// which with-tax prices may be typed in; the missing-rate test adds a third id of its own.
constexpr int kHuf = 1, kEur = 2;

// Home-currency order (HUF, 0 decimals), sell and purchase VAT 27 %.
TNcarOrderPrices HufOrder(TNcarCalcField calculated)
{
    // Amounts not set here start at zero, and several expectations lean on that: a gross that the
    // calculation leaves alone is still zero afterwards.
    TNcarOrderPrices p;
    p.homeCurrencyId = kHuf;
    // All three sides share one currency at rate 1, so a conversion changes no amount unless a
    // test replaces a side or supplies its own conversion.
    p.sell = p.purchase = p.regVat = TNcarOrderCurrency{kHuf, d("1"), 0};
    // With 27 % a gross is the net times 1.27, for example 1,100,000 net gives 1,397,000 gross.
    p.sellTaxRate = p.purcTaxRate = p.regVatTaxRate = d("27");
    // Must be true wherever a test has a registration tax, because a recalculation after a change
    // of that VAT code drops the tax when it is false.
    p.regVatTaxSet = true;
    p.calculated = calculated;
    return p;
}

// The field named by `calculated` is the result and the other two are inputs. Margin from below is
// the profit over the purchase price, margin from above the profit over the list price: 1,000,000
// bought and 1,100,000 listed gives 100,000 / 1,000,000 = 10 % below and 100,000 / 1,100,000 =
// 9.090909 % above.
TEST(NcarPriceCalc, TheCalculatedFieldFollowsTheChangedValue)
{
    const struct
    {
        const char *name;
        TNcarCalcField calculated;
        TNcarPriceField changed;
        // Starting values. The margins 7 and 6 in the last case are there to be wiped, since
        // without a purchase price both must become 0 rather than keep an old figure.
        const char *purchaseNet, *listNet, *marginBelow, *marginAbove;
        // A wanted gross of 0 beside a non-zero net means that the change does not touch that
        // side's gross. With 150 % from above the purchase is 2,000,000 * (1 - 1.5) = -1,000,000,
        // and the margin from below is set to 0.
        const char *wantPurchaseNet, *wantPurchaseGross, *wantListNet, *wantListGross, *wantBelow, *wantAbove;
    } cases[] = {
        {"list from purchase and margin", TNcarCalcField::ListPrice, TNcarPriceField::MarginBelow, "1000000",
         "0", "10", "0", "1000000", "0", "1100000", "1397000", "10", "9.090909"},
        {"purchase from list and margin", TNcarCalcField::PurchasePrice, TNcarPriceField::ListBaseNet, "0",
         "2000000", "25", "20", "1600000", "2032000", "2000000", "2540000", "25", "20"},
        {"margin of 100 % or more from above has none from below", TNcarCalcField::PurchasePrice,
         TNcarPriceField::MarginAbove, "0", "2000000", "5", "150", "-1000000", "-1270000", "2000000", "0",
         "0", "150"},
        {"margins from both prices", TNcarCalcField::Margin, TNcarPriceField::PurchaseBaseNet, "1000000",
         "1250000", "0", "0", "1000000", "1270000", "1250000", "0", "25", "20"},
        {"no purchase price gives no margin", TNcarCalcField::Margin, TNcarPriceField::PurchaseBaseNet, "0",
         "1250000", "7", "6", "0", "0", "1250000", "0", "0", "0"},
    };
    for (const auto &c : cases) {
        TNcarOrderPrices p = HufOrder(c.calculated);
        p.purchaseBaseNet = d(c.purchaseNet);
        p.listBaseNet = d(c.listNet);
        p.marginBelow = d(c.marginBelow);
        p.marginAbove = d(c.marginAbove);
        // Empty hooks, so the result has to come from the fields of `p` alone.
        RecalculateNcarPrices(p, c.changed, {});
        EXPECT_EQ(p.purchaseBaseNet, d(c.wantPurchaseNet)) << c.name;
        EXPECT_EQ(p.purchaseBaseGross, d(c.wantPurchaseGross)) << c.name;
        EXPECT_EQ(p.listBaseNet, d(c.wantListNet)) << c.name;
        EXPECT_EQ(p.listBaseGross, d(c.wantListGross)) << c.name;
        EXPECT_EQ(p.marginBelow, d(c.wantBelow)) << c.name;
        EXPECT_EQ(p.marginAbove, d(c.wantAbove)) << c.name;
    }
}

// Typing 1,300,000 with tax gives a base of 1,300,000 - 200,000 tax - 100,000 options = 1,000,000
// when the currencies agree, and the margin follows: 250,000 / 1,000,000 = 25 %. With the tax in
// another currency the base stays at 900,000 and the typed price is replaced by the sum of its
// parts.
TEST(NcarPriceCalc, AWithRegistrationTaxPriceMovesTheBaseOnlyWhenTheTaxIsInThatCurrency)
{
    // Options 100,000 net; tax 200,000 net, 254,000 gross, in HUF or EUR (rate 400).
    const struct
    {
        const char *name;
        int regCurrency;
        const char *wantBaseNet, *wantWithRegNet, *wantBelow;
    } cases[] = {
        {"tax in the purchase currency", kHuf, "1000000", "1300000", "25"},
        {"tax in another currency", kEur, "900000", "1080000", "0"},
    };
    for (const auto &c : cases) {
        TNcarOrderPrices p = HufOrder(TNcarCalcField::Margin);
        p.regVat = c.regCurrency == kHuf ? TNcarOrderCurrency{kHuf, d("1"), 0}
                                         : TNcarOrderCurrency{kEur, d("400"), 2};
        p.purchaseBaseNet = d("900000");
        p.optionsPurchaseNet = d("100000");
        p.listBaseNet = d("1250000");
        // 200 in the foreign currency at rate 400 adds 80,000, so the price with tax comes back as
        // 900,000 + 100,000 + 80,000 = 1,080,000.
        p.regTaxNet = c.regCurrency == kHuf ? d("200000") : d("200");
        p.regTaxGross = c.regCurrency == kHuf ? d("254000") : d("254");
        p.purchaseWithRegNet = d("1300000");
        RecalculateNcarPrices(p, TNcarPriceField::PurchaseWithRegNet, {});
        EXPECT_EQ(p.purchaseBaseNet, d(c.wantBaseNet)) << c.name;
        // The full price is the base plus the options, whether the base moved or not.
        EXPECT_EQ(p.purchaseFullNet, d(c.wantBaseNet) + d("100000")) << c.name;
        EXPECT_EQ(p.purchaseWithRegNet, d(c.wantWithRegNet)) << c.name;
        // In the second case the margin keeps its starting zero, although the prices 900,000 and
        // 1,250,000 differ: an ignored entry does not start the margin calculation.
        EXPECT_EQ(p.marginBelow, d(c.wantBelow)) << c.name;
        EXPECT_FALSE(p.purchaseWithRegFailed) << c.name;
    }
}

// With three decimals the amount is first rounded to three places and then to the nearest half.
// That is why 10.2496 becomes 10.250 and then 10.5, while 10.249 goes down to 10. Halfway values
// move away from zero, also below zero: -0.005 at two decimals is -0.01.
TEST(NcarPriceCalc, ThreeDecimalCurrenciesRoundToWholeOrHalfUnits)
{
    const struct
    {
        int decimals;
        const char *value, *want;
    } cases[] = {
        {3, "10.2", "10"},      {3, "10.249", "10"},         {3, "10.25", "10.5"},   {3, "10.7449", "10.5"},
        {3, "10.75", "11"},     {3, "-10.3", "-10.5"},       {3, "-10.8", "-11"},    {3, "10.2496", "10.5"},
        {2, "10.245", "10.25"}, {0, "1396999.5", "1397000"}, {2, "-0.005", "-0.01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundNcarAmount(c.decimals, d(c.value)), d(c.want)) << c.decimals << " " << c.value;

    // The chain rounds with the same rule: 1000.1 + 10 % is 1100.11, in half units 1100.
    TNcarOrderPrices p = HufOrder(TNcarCalcField::ListPrice);
    // Both sides get three decimals, so the half-unit rule applies wherever the chain rounds.
    p.sell.decimals = p.purchase.decimals = 3;
    p.purchaseBaseNet = d("1000.1");
    p.marginBelow = d("10");
    RecalculateNcarPrices(p, TNcarPriceField::MarginBelow, {});
    EXPECT_EQ(p.listBaseNet, d("1100"));
    // The gross is taken from the rounded net: 1100 * 1.27 = 1397.
    EXPECT_EQ(p.listBaseGross, d("1397"));
}

// Rate 400 is home units for one foreign unit and 0.0025 is foreign units for one home unit, so
// both rows describe the same exchange and must give equal prices.
TEST(NcarPriceCalc, TheInverseRateSwapsMultiplyingAndDividing)
{
    // Sell in EUR (2 decimals), purchase in the home currency; the rate kept either way round.
    const struct
    {
        bool inverse;
        const char *rate;
    } cases[] = {{false, "400"}, {true, "0.0025"}};
    for (const auto &c : cases) {
        TNcarOrderPrices p = HufOrder(TNcarCalcField::ListPrice);
        p.inverseRate = c.inverse;
        p.sell = TNcarOrderCurrency{kEur, d(c.rate), 2};
        p.purchaseBaseNet = d("400000");
        p.marginBelow = d("10");
        RecalculateNcarPrices(p, TNcarPriceField::MarginBelow, {});
        // 400,000 + 10 % is 440,000 at home, and 440,000 / 400 = 1,100.
        EXPECT_EQ(p.listBaseNet, d("1100")) << c.rate;

        // The same order is used on, so the margin from below of the first step is still in it.
        p.calculated = TNcarCalcField::PurchasePrice;
        p.listBaseNet = d("1000");
        p.marginAbove = d("20");
        RecalculateNcarPrices(p, TNcarPriceField::ListBaseNet, {});
        // After a list price change the margin from above counts: 1000 * 0.8 = 800, times 400 is
        // 320,000. The 10 % from below left by the first step would give about 363,636.
        EXPECT_EQ(p.purchaseBaseNet, d("320000")) << c.rate;

        // Margins compared in the purchase currency after a purchase change.
        p.calculated = TNcarCalcField::Margin;
        p.purchaseBaseNet = d("320000");
        RecalculateNcarPrices(p, TNcarPriceField::PurchaseBaseNet, {});
        // The list price 1000 is 400,000 in the purchase currency, and 80,000 / 320,000 = 25 %.
        EXPECT_EQ(p.marginBelow, d("25")) << c.rate;
    }
}

// A rate of zero means unknown. The list price with tax needs the rates of both the tax and the
// sell currency, the purchase price with tax only that of the tax, because purchase is in the home
// currency. Hence a missing sell rate spoils the list side alone.
TEST(NcarPriceCalc, AMissingRateLeavesTheWithTaxPricesZeroAndTheLabelsRed)
{
    // Sell in EUR, purchase in the home currency, the tax in a third currency.
    constexpr int kChf = 3;
    const struct
    {
        const char *name;
        const char *regRate, *sellRate;
        bool listFailed, purchaseFailed, listRed, listWithRegRed, regRed, ratesUsable;
    } cases[] = {
        {"all rates known", "400", "400", false, false, false, false, false, true},
        {"no rate for the tax", "0", "400", true, true, false, true, true, false},
        {"no rate for the sell currency", "400", "0", true, false, true, true, false, false},
    };
    for (const auto &c : cases) {
        TNcarOrderPrices p = HufOrder(TNcarCalcField::PurchasePrice);
        p.sell = TNcarOrderCurrency{kEur, d(c.sellRate), 2};
        p.regVat = TNcarOrderCurrency{kChf, d(c.regRate), 2};
        p.listBaseNet = d("10000");
        p.regTaxNet = d("500");
        p.regTaxGross = d("635");
        // Only the totals are worked out here. The purchase base is still zero, so its gross with
        // tax is the tax alone: 635 * 400 = 254,000.
        CalcNcarTotals(p, {});
        EXPECT_EQ(p.listWithRegFailed, c.listFailed) << c.name;
        // A failed sum is zero, not the 10,000 without the tax. With both rates 400 the tax of 500
        // converts to 500, giving 10,500.
        EXPECT_EQ(p.listWithRegNet, c.listFailed ? Decimal() : d("10500")) << c.name;
        EXPECT_EQ(p.purchaseWithRegFailed, c.purchaseFailed) << c.name;
        EXPECT_EQ(p.purchaseWithRegGross, c.purchaseFailed ? Decimal() : d("254000")) << c.name;
        const TNcarPriceLabels l = NcarPriceLabels(p);
        EXPECT_EQ(l.listRed, c.listRed) << c.name;
        EXPECT_EQ(l.listWithRegRed, c.listWithRegRed) << c.name;
        EXPECT_FALSE(l.purchaseRed) << c.name;
        EXPECT_EQ(l.regTaxRed, c.regRed) << c.name;
        // One unknown rate, on either side, is enough to lock the list price box and the extra
        // buttons.
        const TNcarOrderEditState e = NcarOrderEditState(p);
        EXPECT_EQ(e.ratesUsable, c.ratesUsable) << c.name;
        EXPECT_EQ(e.extraButtons, c.ratesUsable) << c.name;
        EXPECT_EQ(e.listBase, c.ratesUsable) << c.name;
    }
}

// The three steps share one order, and each starts from the amounts the step before left behind.
TEST(NcarPriceCalc, TheHooksCarryTheVatChangeTheOptionSumsAndTheConversion)
{
    TNcarOrderPrices p = HufOrder(TNcarCalcField::PurchasePrice);
    p.listBaseNet = d("1000000");
    p.sellTaxRate = d("5");
    p.regTaxNet = d("10");
    p.regTaxGross = d("12");
    TNcarPriceField taxBox = TNcarPriceField::None;
    TNcarRecalcHooks hooks;
    // This hook only notes which box it was called for; the new VAT rate is already in the order.
    hooks.applyTaxChange = [&](TNcarPriceField box) { taxBox = box; };
    // The first pair is the list side's net and gross, the second the purchase side's. The
    // purchase pair must not appear in the order after a sell VAT change.
    hooks.optionTotals = [] { return TNcarOptionTotals{d("100"), d("127"), d("80"), d("101.6")}; };
    // Doubling makes the hook visible: all currencies are equal here, so a conversion that
    // bypassed it would add 10 and 12 instead of 20 and 24.
    hooks.convertRegTax = [](const Decimal &amount, const TNcarOrderCurrency &) -> std::optional<Decimal> {
        return amount * d("2");
    };
    RecalculateNcarPrices(p, TNcarPriceField::SellTax, hooks);
    EXPECT_EQ(taxBox, TNcarPriceField::SellTax);
    EXPECT_EQ(p.listBaseGross, d("1050000"));
    // Only the sell side's sums are taken after a sell VAT change.
    EXPECT_EQ(p.optionsListGross, d("127"));
    EXPECT_EQ(p.optionsPurchaseGross, Decimal());
    // 1,000,000 * 1.05 = 1,050,000, plus the options' gross of 127.
    EXPECT_EQ(p.listFullGross, d("1050127"));
    EXPECT_EQ(p.listWithRegNet, d("1000100") + d("20"));
    EXPECT_EQ(p.listWithRegGross, d("1050127") + d("24"));

    // Without a registration-tax VAT code the tax is gone.
    p.regVatTaxSet = false;
    RecalculateNcarPrices(p, TNcarPriceField::RegVatTax, hooks);
    EXPECT_EQ(p.regTaxNet, Decimal());
    EXPECT_EQ(p.listWithRegNet, d("1000100"));

    // A read-only order is not recalculated.
    p.editAllowed = false;
    p.listBaseNet = d("5");
    RecalculateNcarPrices(p, TNcarPriceField::ListBaseNet, hooks);
    // The new net of 5 would give 5.25; the gross of the first step shows that nothing was worked
    // out.
    EXPECT_EQ(p.listBaseGross, d("1050000"));
}

} // namespace
