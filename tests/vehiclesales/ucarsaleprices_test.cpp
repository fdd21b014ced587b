// The used-vehicle card's sale amounts: the discount both ways, the price calculation
// before and after the contract, the consignment commission, the whole-number rounding
// of the shown amounts and which contract and invoice commands each state allows.

#include "decimaltext.h"
#include "vehiclesales/core/ucarsaleprices.h"

#include <gtest/gtest.h>

#include <optional>

using namespace qiro::vehiclesales;
using qiro::Decimal;

namespace {


TEST(UcarSalePrices, TheDiscountFollowsItsPercentAndThePercentItsAmount)
{
    const TUcarDiscount ten = UcarDiscountFromPercent(d("1000000"), d("10"));
    EXPECT_EQ(ten.amount, d("100000"));
    EXPECT_EQ(ten.discounted, d("900000"));
    EXPECT_EQ(UcarDiscountPercent(d("1000000"), d("250000")), std::optional<Decimal>(d("25")));
    // A base of 0 leaves the percent as it is.
    EXPECT_FALSE(UcarDiscountPercent(Decimal(), d("5000")).has_value());
}

TEST(UcarSalePrices, BeforeTheContractTheDiscountMovesTheSalePriceAfterItThePlannedPrice)
{
    struct Case
    {
        int status;
        const char *planned, *sale, *discount, *minimum;
        const char *expectPlanned, *expectSale, *expectRemainder;
        bool belowMinimum;
    } cases[] = {
        {1, "1000000", "0", "100000", "950000", "1000000", "900000", "850000", true},
        {2, "1000000", "0", "0", "900000", "1000000", "1000000", "950000", false},
        // From the contract on the sale price stands; the planned price takes the discount.
        {3, "1000000", "800000", "100000", "950000", "900000", "800000", "750000", false},
        {5, "0", "800000", "0", "950000", "800000", "800000", "750000", false},
    };
    for (const Case &c : cases) {
        TUcarSalePrices in;
        in.status = c.status;
        in.planned = d(c.planned);
        in.sale = d(c.sale);
        in.discount = d(c.discount);
        in.deposit = d("20000");
        in.depositsSoFar = d("30000");
        in.minimum = d(c.minimum);
        const TUcarSalePricesResult r = UcarSalePriceCalc(in);
        EXPECT_EQ(r.planned, d(c.expectPlanned)) << c.status;
        EXPECT_EQ(r.sale, d(c.expectSale)) << c.status;
        EXPECT_EQ(r.remainder, d(c.expectRemainder)) << c.status;
        EXPECT_EQ(r.base, r.planned) << c.status;
        EXPECT_EQ(r.discounted, r.planned - in.discount) << c.status;
        EXPECT_EQ(r.belowMinimum, c.belowMinimum) << c.status;
    }
}

TEST(UcarSalePrices, TheSellerReceivesThePriceLessCommissionFixedCostAndPdi)
{
    const auto whole = [](Decimal v) { return UcarWhole(v); };
    const TUcarCommission planned =
        UcarCommissionRow(d("1000000"), d("10"), d("50000"), d("30000"), false, whole);
    EXPECT_EQ(planned.commission, d("100000"));
    EXPECT_EQ(planned.sellerReceives, d("850000"));
    const TUcarCommission withPdi = UcarCommissionRow(d("1000000"), d("10"), d("50000"), d("30000"), true, whole);
    EXPECT_EQ(withPdi.sellerReceives, d("820000"));
    // The commission takes the currency's rounding.
    EXPECT_EQ(UcarCommissionRow(d("999995"), d("10"), Decimal(), Decimal(), false, whole).commission, d("100000"));
}

TEST(UcarSalePrices, ShownAmountsAreWholeNumbersAHalfToTheEvenOne)
{
    EXPECT_EQ(UcarWhole(d("1234.6")), d("1235"));
    EXPECT_EQ(UcarWhole(d("1234.5")), d("1234"));
    EXPECT_EQ(UcarWhole(d("1235.5")), d("1236"));
    EXPECT_EQ(UcarWhole(d("1234.4")), d("1234"));
}

TEST(UcarSalePrices, TheStatusDecidesTheContractAndInvoiceCommands)
{
    struct Case
    {
        int status;
        bool marginVat;
        int marginInvoices;
        bool missing, depositZero, consignment;
        std::optional<bool> contract, deposit, finalInvoice, deletion;
    } cases[] = {
        {0, false, 0, false, false, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {1, false, 0, false, false, false, true, false, false, false},
        {2, false, 0, false, false, false, true, true, false, false},
        {3, false, 0, false, false, false, false, true, true, true},
        // A margin-VAT vehicle waits for its incoming margin invoice.
        {3, true, 0, false, false, false, false, true, false, true},
        {3, true, 2, false, false, false, false, true, true, true},
        {4, false, 0, false, false, false, false, false, false, false},
        // Missing sale data stop the contract and the final invoice in any status.
        {2, false, 0, true, false, false, false, false, false, false},
        {5, false, 0, true, false, false, false, false, false, std::nullopt},
        // No deposit, or a consigned vehicle: no deposit invoice.
        {2, false, 0, false, true, false, true, false, false, false},
        {3, false, 0, false, false, true, false, false, true, true},
    };
    for (const Case &c : cases) {
        TUcarContractState s;
        s.status = c.status;
        s.marginVat = c.marginVat;
        s.marginInvoices = c.marginInvoices;
        s.saleDataMissing = c.missing;
        s.depositZero = c.depositZero;
        s.consignmentKind = c.consignment;
        const TUcarContractCommands r = UcarContractCommands(s);
        EXPECT_EQ(r.contract, c.contract) << c.status;
        EXPECT_EQ(r.deposit, c.deposit) << c.status << c.missing << c.depositZero;
        EXPECT_EQ(r.finalInvoice, c.finalInvoice) << c.status << c.marginVat << c.marginInvoices;
        EXPECT_EQ(r.contractDeletion, c.deletion) << c.status;
        EXPECT_EQ(r.rounding, !c.consignment) << c.status;
    }
}

} // namespace
