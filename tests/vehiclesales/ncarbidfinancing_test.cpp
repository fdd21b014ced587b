// The quotation's financing: credit, own source and commission following one another
// against the gross total.

#include "vehiclesales/core/ncarbidfinancing.h"

#include <gtest/gtest.h>

namespace {

using qiro::Decimal;
using namespace qiro::vhc;

// Each call names the field just edited, and ApplyBidFinancingEdit works out the others from it
// and the total. The same record runs through the steps, so their order matters: the 2% set first
// still gives the 15000 after the own source changes.
TEST(NcarBidFinancing, CreditOwnSourceAndCommissionFollowOneAnother)
{
    const Decimal total(1000000);
    TBidFinancing f;
    f.commissionPercent = Decimal(2);
    // The minus sign is dropped: the credit becomes 700000, the own source is the remaining 300000
    // or 30%, and 2% of the credit is 14000.
    f.credit = Decimal(-700000);
    ApplyBidFinancingEdit(f, bfCredit, total, 0);
    EXPECT_EQ(f.credit, Decimal(700000));
    EXPECT_EQ(f.selfAmount, Decimal(300000));
    EXPECT_EQ(f.selfPercent, Decimal(30));
    EXPECT_EQ(f.commissionAmount, Decimal(14000));
    f.selfPercent = Decimal(25);
    ApplyBidFinancingEdit(f, bfSelfPercent, total, 0);
    EXPECT_EQ(f.selfAmount, Decimal(250000));
    EXPECT_EQ(f.credit, Decimal(750000));
    EXPECT_EQ(f.commissionAmount, Decimal(15000));
    f.selfAmount = Decimal(333333);
    ApplyBidFinancingEdit(f, bfSelfAmount, total, 0);
    EXPECT_EQ(f.selfPercent, Decimal::FromString(u"33.33"));
    EXPECT_EQ(f.credit, Decimal(666667));
    // 6666 of 666667 is 0.9999%, which rounds to 1. The 3% further down gives 20000.01, kept as
    // 20000.
    f.commissionAmount = Decimal(-6666);
    ApplyBidFinancingEdit(f, bfCommissionAmount, total, 0);
    EXPECT_EQ(f.commissionAmount, Decimal(6666));
    EXPECT_EQ(f.commissionPercent, Decimal(1));
    f.commissionPercent = Decimal(-3);
    ApplyBidFinancingEdit(f, bfCommissionPercent, total, 0);
    EXPECT_EQ(f.commissionPercent, Decimal(3));
    EXPECT_EQ(f.commissionAmount, Decimal(20000));
}

TEST(NcarBidFinancing, NoCreditGivesNoCommissionAndNoTotalLeavesTheOwnSource)
{
    TBidFinancing f;
    f.commissionPercent = Decimal(2);
    f.selfPercent = Decimal(100);
    ApplyBidFinancingEdit(f, bfCredit, Decimal(), 0);
    EXPECT_EQ(f.commissionAmount, Decimal(0));
    EXPECT_EQ(f.selfPercent, Decimal(100));
    // A commission on a credit of 0 has no percentage, so 0 is expected and nothing is divided.
    f.commissionAmount = Decimal(5000);
    ApplyBidFinancingEdit(f, bfCommissionAmount, Decimal(), 0);
    EXPECT_EQ(f.commissionPercent, Decimal(0));
    // With a zero total the credit stops at 0 and does not become -1000.
    f.selfAmount = Decimal(1000);
    ApplyBidFinancingEdit(f, bfSelfAmount, Decimal(), 0);
    EXPECT_EQ(f.credit, Decimal(0));
}

} // namespace
