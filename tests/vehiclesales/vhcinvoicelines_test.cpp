// The arithmetic of the vehicle invoice: the rate surcharge, the payable amount in the
// three currencies, the deposit rules in their order, the prefix and booking settings by
// kind, and the deposit and offset lines.

#include "decimaltext.h"
#include "vehiclesales/core/vhcinvoicelines.h"

#include <gtest/gtest.h>

using qiro::Decimal;
using namespace qiro::vhc;

namespace {


constexpr int HUF = 1, EUR = 2, USD = 3;

TEST(VhcInvoiceLines, RateSurchargeAppliesOnlyForAForeignContractCurrencyInvoicedOtherwise)
{
    struct Case
    {
        int contract, invoice;
        const char *surcharge, *defaultSurcharge;
        bool applies;
        const char *surchargeOut, *fullRate;
    } cases[] = {
        // EUR contract invoiced in forints: 400 with 1.5 % is 406.
        {EUR, HUF, "1.5", "0", true, "1.5", "406"},
        // A surcharge of 0 takes the default.
        {EUR, HUF, "0", "2", true, "2", "408"},
        // Contract and invoice both in EUR: no surcharge, whatever was typed.
        {EUR, EUR, "1.5", "2", false, "0", "400"},
        // A forint contract never takes one.
        {HUF, EUR, "3", "2", false, "0", "400"},
        {EUR, USD, "-1", "2", true, "-1", "396"},
    };
    for (const Case &c : cases) {
        const TVhcRateCharge r = VhcRateCharge(c.contract, c.invoice, HUF, d("400"), d(c.surcharge), d(c.defaultSurcharge));
        EXPECT_EQ(r.applies, c.applies) << c.contract << "/" << c.invoice;
        EXPECT_EQ(r.surcharge, d(c.surchargeOut)) << c.contract << "/" << c.invoice;
        EXPECT_EQ(r.fullRate, d(c.fullRate)) << c.contract << "/" << c.invoice;
    }
    // The up-down from 2 to 3 keeps the fraction of 2.25.
    EXPECT_EQ(VhcSurchargeFromPosition(3, d("2.25")), d("3.25"));
    EXPECT_EQ(VhcSurchargeFromPosition(-1, d("-0.5")), d("-0.5"));
}

TVhcPayableInput forintInvoice()
{
    TVhcPayableInput in;
    in.contract = {HUF, Decimal(1), 0};
    in.invoice = {HUF, Decimal(1), 0};
    in.localCurrencyId = HUF;
    in.localDecimals = 0;
    return in;
}

TEST(VhcInvoiceLines, PayableIsVehicleAccessoriesRegistrationTaxLessDepositsAndCreditPlusCharges)
{
    TVhcPayableInput in = forintInvoice();
    in.vehicleGross = d("12446000");
    in.accessories = d("50800");
    in.regTax = d("300000");
    in.deposit = d("127000");
    in.credit = d("2000000");
    in.officialCharges = d("18000");
    const TVhcPayable p = CalcVhcPayable(in);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.payable, d("10687800"));
    EXPECT_TRUE(p.depositDifference.IsZero());

    // No vehicle price: only the other amounts count, the deposit is not deducted.
    in.vehicleGross = Decimal();
    EXPECT_EQ(CalcVhcPayable(in).payable, d("50800") + d("300000") - d("2000000") + d("18000"));
}

TEST(VhcInvoiceLines, PayableConvertsTheContractAndLocalAmountsIntoTheInvoiceCurrency)
{
    // A EUR contract (full rate 406) invoiced in forints; the charges stay forints.
    TVhcPayableInput in = forintInvoice();
    in.contract = {EUR, d("406"), 2};
    in.vehicleGross = d("30000");
    in.officialCharges = d("18000");
    TVhcPayable p = CalcVhcPayable(in);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.payable, d("12180000") + d("18000"));

    // Invoiced in EUR at 400: the forint charges become 45 EUR.
    in.invoice = {EUR, d("400"), 2};
    in.contract = {EUR, d("400"), 2};
    p = CalcVhcPayable(in);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.payable, d("30045"));

    // A missing invoice rate: nothing to pay is shown and the currency is named.
    in.invoice = {USD, Decimal(), 2};
    in.contract = {EUR, d("400"), 2};
    p = CalcVhcPayable(in);
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.payable.IsZero());
    EXPECT_EQ(p.missingRateCurrencyId, USD);
}

TEST(VhcInvoiceLines, DepositsOffsetInTheContractCurrencyKeepTheRateDifference)
{
    // EUR contract of 10 000 at a full rate of 410 invoiced in forints; a deposit of
    // 1 000 EUR was invoiced at 400 (400 000 Ft assigned) and is deducted in EUR.
    TVhcPayableInput in = forintInvoice();
    in.contract = {EUR, d("410"), 2};
    in.vehicleGross = d("10000");
    in.deposit = d("1000");
    in.assignedDeposits = d("400000");
    in.depositInContractCurrency = true;
    const TVhcPayable p = CalcVhcPayable(in);
    ASSERT_TRUE(p.ok);
    // 4 100 000 − 400 000 − 3 690 000 = 10 000 Ft, back in EUR at 410.
    EXPECT_EQ(p.payable, d("3690000"));
    EXPECT_EQ(p.depositDifference, d("24.39"));

    // The difference goes back to euros the way the installation keeps its rates: as forints
    // of one euro, or (inverse) as euros of one forint.
    const struct
    {
        bool inverse;
        const char *rate;
    } kept[] = {{false, "400"}, {true, "0.0025"}};
    for (const auto &k : kept) {
        SCOPED_TRACE(k.inverse);
        in.contract = {EUR, d(k.rate), 2};
        in.inverseRate = k.inverse;
        in.assignedDeposits = d("390000");
        const TVhcPayable q = CalcVhcPayable(in);
        ASSERT_TRUE(q.ok);
        // 4 000 000 − 390 000 − 3 600 000 = 10 000 Ft, 25 EUR.
        EXPECT_EQ(q.payable, d("3600000"));
        EXPECT_EQ(q.depositDifference, d("25"));
    }
}

TEST(VhcInvoiceLines, DepositRowsAreRefusedInTheOrderOfTheChecks)
{
    TVhcDepositContext ctx;
    ctx.direction = QStringLiteral("Belföld");
    ctx.invoiceCurrencyId = HUF;
    ctx.taxId = 1;
    ctx.contractCurrencyId = EUR;
    TVhcDepositRow ok;
    ok.direction = ctx.direction;
    ok.currencyId = HUF;
    ok.taxId = 1;
    ok.calculationCurrencyId = EUR;
    ok.free = ok.gross = d("127000");
    ok.calculationValue = d("317.5");
    struct Case
    {
        const char *name;
        bool inContract;
        std::function<void(TVhcDepositRow &)> change;
        TVhcDepositRefusal expected;
    } cases[] = {
        {"fits", true, [](TVhcDepositRow &) {}, TVhcDepositRefusal::None},
        {"export", false, [](TVhcDepositRow &r) { r.direction = QStringLiteral("Export"); r.currencyId = EUR; },
         TVhcDepositRefusal::Direction},
        {"currency", false, [](TVhcDepositRow &r) { r.currencyId = EUR; r.taxId = 2; }, TVhcDepositRefusal::Currency},
        // Without contract-currency offsetting the VAT code and partial offsets pass.
        {"invoice currency", false, [](TVhcDepositRow &r) { r.taxId = 2; r.free = d("1"); }, TVhcDepositRefusal::None},
        {"tax", true, [](TVhcDepositRow &r) { r.taxId = 2; r.free = d("1"); }, TVhcDepositRefusal::TaxCode},
        {"partly", true, [](TVhcDepositRow &r) { r.free = d("63500"); r.calculationValue = Decimal(); },
         TVhcDepositRefusal::PartlyOffset},
        {"no calculation", true, [](TVhcDepositRow &r) { r.calculationValue = Decimal(); r.calculationCurrencyId = USD; },
         TVhcDepositRefusal::NoCalculationValue},
        {"no calculation currency", true, [](TVhcDepositRow &r) { r.calculationCurrencyId = 0; },
         TVhcDepositRefusal::NoCalculationValue},
        {"calculation currency", true, [](TVhcDepositRow &r) { r.calculationCurrencyId = USD; },
         TVhcDepositRefusal::CalculationCurrency},
    };
    for (const Case &c : cases) {
        TVhcDepositRow row = ok;
        c.change(row);
        ctx.inContractCurrency = c.inContract;
        EXPECT_EQ(CheckVhcDepositRow(row, ctx), c.expected) << c.name;
    }
    EXPECT_TRUE(IsVhcAssignedAmountValid(Decimal(), d("127000")));
    EXPECT_TRUE(IsVhcAssignedAmountValid(d("127000"), d("127000")));
    EXPECT_FALSE(IsVhcAssignedAmountValid(d("127000.01"), d("127000")));
    EXPECT_FALSE(IsVhcAssignedAmountValid(d("-1"), d("127000")));
}

TEST(VhcInvoiceLines, PrefixAndBookingSettingFollowKindFleetAssetAndFactoryStatus)
{
    constexpr int STOCK = 2, DEMO = 3, ORDER = 1;
    struct Case
    {
        int kind;
        bool fleet, fleetSet, asset;
        int status;
        bool depositWithVat;
        const char *locality, *prefix, *book;
    } cases[] = {
        {VhcInvNewFinal, true, true, true, STOCK, false, "HU", "ncar_final_invoice_prefix_fleet",
         "ncar_final_invoice_book_id_asset"},
        {VhcInvNewFinal, true, false, false, STOCK, false, "HU", "ugk_pref", "inv_booking_code_UGK"},
        {VhcInvNewFinal, false, false, true, STOCK, false, "HU", "ncar_final_invoice_prefix_asset",
         "ncar_final_invoice_book_id_asset"},
        {VhcInvNewFinal, false, false, true, DEMO, false, "HU", "demo_prefix", "demo_book"},
        {VhcInvNewFinal, false, false, true, ORDER, false, "HU", "ugk_pref", "inv_booking_code_UGK"},
        {VhcInvUsedFinal, false, false, true, 0, false, "HU", "ucar_final_invoice_prefix_asset",
         "ucar_final_invoice_book_id_asset"},
        {VhcInvUsedFinal, false, false, false, 0, false, "HU", "hgk_pref", "inv_booking_code_HGK"},
        {VhcInvAccessory, false, false, false, 0, false, "HU", "tart_pref", "inv_booking_code_TART"},
        {VhcInvNewDeposit, false, false, false, 0, false, "HU", "deposit_prefix", "inv_booking_code_ELO"},
        {VhcInvNewDeposit, false, false, false, 0, true, "HU", "dep_pref", "inv_booking_code_ELO"},
        {VhcInvNewDeposit, false, false, false, 0, false, "SK", "dep_pref", "inv_booking_code_ELO"},
        {VhcInvUsedDeposit, false, false, false, 0, false, "CZ", "dep_pref_usedcar", "inv_booking_code_ELO"},
        {VhcInvUsedDeposit, false, false, false, 0, false, "HU", "deposit_prefix", "inv_booking_code_ELO"},
    };
    for (const Case &c : cases) {
        TVhcPrefixChoice choice;
        choice.kind = c.kind;
        choice.fleet = c.fleet;
        choice.fleetSettingSet = c.fleetSet;
        choice.asset = c.asset;
        choice.factoryStatusId = c.status;
        choice.stockStatusId = STOCK;
        choice.demoStatusId = DEMO;
        choice.depositWithVat = c.depositWithVat;
        choice.locality = QString::fromLatin1(c.locality);
        EXPECT_EQ(VhcInvoicePrefixSetting(choice), QString::fromLatin1(c.prefix)) << c.kind << " " << c.prefix;
        EXPECT_EQ(VhcInvoiceBookSetting(choice), QString::fromLatin1(c.book)) << c.kind << " " << c.book;
    }
}

TEST(VhcInvoiceLines, DepositAndOffsetLinesSplitTheGrossByTheVatRate)
{
    // A deposit invoice of 127 000 at 27 %.
    TVhcNetVat line = VhcDepositInvoiceLine(d("127000"), d("27"), 0);
    EXPECT_EQ(line.net, d("100000"));
    EXPECT_EQ(line.vat, d("27000"));
    // The net is rounded first; the VAT takes the rest.
    line = VhcDepositInvoiceLine(d("1000"), d("27"), 2);
    EXPECT_EQ(line.net, d("787.40"));
    EXPECT_EQ(line.vat, d("212.60"));

    // The whole free amount keeps the deposit's VAT less what earlier offsets took.
    line = VhcDepositOffsetLine(d("63500"), d("63500"), d("27"), d("27000"), d("13500"), 0);
    EXPECT_EQ(line.vat, d("13500"));
    EXPECT_EQ(line.net, d("50000"));
    // A part of it is split by the rate.
    line = VhcDepositOffsetLine(d("50000"), d("127000"), d("27"), d("27000"), Decimal(), 0);
    EXPECT_EQ(line.net, d("39370"));
    EXPECT_EQ(line.vat, d("10630"));
}

TEST(VhcInvoiceLines, RoundingLineOnlyForAForeignCurrencyInvoiceThatNeedsIt)
{
    EXPECT_TRUE(VhcNeedsRoundingLine(true, d("400"), d("30045.37"), 0));
    EXPECT_FALSE(VhcNeedsRoundingLine(false, d("400"), d("30045.37"), 0));
    EXPECT_FALSE(VhcNeedsRoundingLine(true, Decimal(1), d("30045.37"), 0));
    EXPECT_FALSE(VhcNeedsRoundingLine(true, d("400"), Decimal(), 0));
    // Already whole: nothing to round.
    EXPECT_FALSE(VhcNeedsRoundingLine(true, d("400"), d("30045"), 0));
    EXPECT_TRUE(VhcNeedsRoundingLine(true, d("400"), d("30045"), -1));
}

} // namespace
