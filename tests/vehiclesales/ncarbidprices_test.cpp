// The quotation's price chain: the discount base with and without the registration tax,
// the discounted and total prices, the option sums and the profit left alone without a
// purchase price.

#include "vehiclesales/core/ncarbidprices.h"

#include <gtest/gtest.h>

namespace {

using qiro::Decimal;
using namespace qiro::vhc;

Decimal D(long long v)
{
    return Decimal(v);
}

TEST(NcarBidPrices, TheRegistrationTaxEntersTheDiscountBaseOnlyWhenAskedAndLeavesTheDiscountedPriceAgain)
{
    // With the tax in the base: 10000000 + 500000 + 200000 = 10700000, less the 300000 discount
    // 10400000, less the tax again 10200000. The total adds the tax and the 50000 of accessories
    // and gives 10450000. Both rows must end in the same sellBase and total, since the flag moves
    // just the base and the discounted list price.
    const struct
    {
        const char *name;
        bool taxInBase;
        long long base, listWithDiscount, sellBase, total;
    } cases[] = {
        {"tax in the base", true, 10700000, 10400000, 10200000, 10450000},
        {"tax outside the base", false, 10500000, 10200000, 10200000, 10450000},
    };
    for (const auto &c : cases) {
        TBidPriceInput in;
        in.listBaseGross = D(10000000);
        in.options.listGross = D(500000);
        in.dealerGross = D(300000);
        in.regTaxGross = in.regTaxSellGross = D(200000);
        in.accessoriesGross = D(50000);
        in.regTaxInDiscountBase = c.taxInBase;
        const TBidPriceChain chain = CalcBidPriceChain(in);
        EXPECT_EQ(chain.listFullGross, D(10500000)) << c.name;
        EXPECT_EQ(chain.discountBaseGross, D(c.base)) << c.name;
        EXPECT_EQ(chain.discountTotalGross, D(300000)) << c.name;
        EXPECT_EQ(chain.listWithDiscountGross, D(c.listWithDiscount)) << c.name;
        EXPECT_EQ(chain.sellBaseGross, D(c.sellBase)) << c.name;
        EXPECT_EQ(chain.sellFullGross, D(c.total)) << c.name;
        EXPECT_TRUE(chain.positive) << c.name;
    }
}

TEST(NcarBidPrices, NetAndGrossRunApartAndAnUnconvertedTaxLeavesNoTotal)
{
    TBidPriceInput in;
    in.listBaseNet = D(800);
    in.listBaseGross = D(1016);
    // Each option gives its purchase figures first and its list net and gross last. The list sums
    // are 120 and 152, so the full list prices are 800 + 120 = 920 and 1016 + 152 = 1168.
    in.options = SumBidOptions({{D(10), D(0), D(100), D(127)}, {D(5), D(0), D(20), D(25)}}, Decimal(27));
    in.purchaseBaseNet = D(600);
    in.purchaseBaseGross = D(762);
    in.dealerNet = D(50);
    in.dealerGross = D(60);
    in.actionNet = D(7);
    in.fleetGross = D(3);
    // A tax held in another currency: converted for the total, kept out of the base.
    in.regTaxNet = D(40);
    // The two pairs of tax figures differ on purpose: 40 goes into the purchase price with tax
    // (615 + 40 = 655), 4 into the selling total (863 + 4 + 2 = 869). A mix-up of the two would
    // show in either sum.
    in.regTaxGross = D(40);
    in.regTaxSellNet = D(4);
    in.regTaxSellGross = D(4);
    in.accessoriesNet = D(2);
    in.accessoriesGross = D(3);
    TBidPriceChain chain = CalcBidPriceChain(in);
    EXPECT_EQ(chain.listFullNet, D(920));
    EXPECT_EQ(chain.listFullGross, D(1168));
    EXPECT_EQ(chain.discountBaseNet, D(920));
    EXPECT_EQ(chain.discountTotalNet, D(57));
    EXPECT_EQ(chain.discountTotalGross, D(63));
    EXPECT_EQ(chain.sellBaseNet, D(863));
    EXPECT_EQ(chain.sellBaseGross, D(1105));
    EXPECT_EQ(chain.sellFullNet, D(869));
    EXPECT_EQ(chain.sellFullGross, D(1112));
    EXPECT_EQ(chain.purchaseFullNet, D(615));
    EXPECT_EQ(chain.purchaseFullWithRegNet, D(655));
    ASSERT_TRUE(chain.profit.has_value());
    // The profit is net and leaves out tax and accessories: 863 - 615 = 248.
    EXPECT_EQ(*chain.profit, D(248));
    EXPECT_FALSE(chain.profitBySupplier.has_value());
    // Without a converted tax the totals are 0 and not a sum that lacks the tax.
    in.regTaxConverted = false;
    chain = CalcBidPriceChain(in);
    EXPECT_EQ(chain.sellFullNet, D(0));
    EXPECT_EQ(chain.sellFullGross, D(0));
    // A discount eating the whole price.
    in.dealerGross = D(1168);
    // The fleet discount of 3 still stands, so 1171 is taken from 1168 and the price falls below
    // zero.
    EXPECT_FALSE(CalcBidPriceChain(in).positive);
}

TEST(NcarBidPrices, OptionPurchaseGrossIsGrossedUpWithTheSellVatAndNoPurchasePriceGivesNoProfit)
{
    // The gross purchase sum comes from the second figure of each option, (100 + 50) * 1.27 =
    // 190.5. The net sum comes from the first, 80 + 40 = 120, so the gross is not the net with tax
    // added.
    const TBidOptionSums sums =
        SumBidOptions({{D(80), D(100), D(0), D(0)}, {D(40), D(50), D(0), D(0)}}, Decimal(27));
    EXPECT_EQ(sums.purchaseGross, Decimal::FromString(u"190.5"));
    EXPECT_EQ(sums.purchaseNet, D(120));
    EXPECT_EQ(SumBidOptions({}, Decimal(27)).purchaseGross, D(0));

    TBidPriceInput in;
    in.listBaseNet = D(1000);
    in.listBaseGross = D(1270);
    const TBidPriceChain noPurchase = CalcBidPriceChain(in);
    EXPECT_FALSE(noPurchase.profit.has_value());
    // A supplier's price fills its own profit, 1000 - 900 = 100, and does not stand in for the
    // missing purchase price.
    in.supplierPurchaseNet = D(900);
    const TBidPriceChain bySupplier = CalcBidPriceChain(in);
    EXPECT_FALSE(bySupplier.profit.has_value());
    ASSERT_TRUE(bySupplier.profitBySupplier.has_value());
    EXPECT_EQ(*bySupplier.profitBySupplier, D(100));
}

} // namespace
