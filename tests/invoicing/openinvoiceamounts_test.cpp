// The amount rules of the purchase voucher and of the opening invoices without a
// screen: which amount follows the one typed, the modes chosen on entering a field, the
// rounding to the currency's decimals and the rate taken from two amounts.
#include "invoicing/core/openinvoiceamounts.h"

#include <gtest/gtest.h>

using namespace qiro::invoicing;
using qiro::Decimal;

namespace {

// Amounts are given as text, so a value such as 392.1 or 0.0025 does not pass through a binary
// double before it is compared for equality.
Decimal OiD(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

} // namespace

TEST(PurchaseVoucherAmounts, TheLastTypedAmountLeads)
{
    // A zero amount counts as not given and is converted from the other: 10.37 * 392.1 = 4066.077,
    // rounded to 4066. With both given the rate is taken from them, 3900 / 10 = 390. Rate 1 comes
    // before that rule: the 17 already in the home amount is overwritten by 2350000.
    const struct
    {
        const char *name;
        const char *currency, *home, *rate;
        // With homeLast the home amount leads and the rate stays as it is: 4001 / 400 = 10.0025,
        // rounded to 10. An inverse rate divides on the way home, so 4000 at 400 gives 10, and two
        // given amounts give 10 / 4000 = 0.0025.
        bool homeLast, inverse;
        // The decimals decide the result when home leads: 7850 / 392.1 is about 20.02, which
        // becomes 20 in a currency without decimals.
        int currencyDecimals, homeDecimals;
        const char *wantCurrency, *wantHome, *wantRate;
    } cases[] = {
        {"rate 1 copies the currency amount home", "2350000", "17", "1", false, false, 0, 0, "2350000", "2350000", "1"},
        {"empty home amount converted", "10", "0", "400", false, false, 2, 0, "10", "4000", "400"},
        {"empty home amount, inverse rate", "4000", "0", "400", false, true, 2, 0, "4000", "10", "400"},
        {"home rounded to its decimals", "10.37", "0", "392.1", false, false, 2, 0, "10.37", "4066", "392.1"},
        {"both given: the rate follows", "10", "3900", "400", false, false, 2, 0, "10", "3900", "390"},
        {"both given, inverse: the rate follows", "10", "4000", "400", false, true, 2, 0, "10", "4000", "0.0025"},
        {"home typed: currency follows, rounded", "10", "4001", "400", true, false, 2, 0, "10", "4001", "400"},
        {"home typed: currency follows", "0", "7842", "392.1", true, false, 2, 0, "20", "7842", "392.1"},
        {"home typed in a currency without decimals", "0", "7850", "392.1", true, false, 0, 0, "20", "7850", "392.1"},
    };
    for (const auto &c : cases) {
        TPurchaseVoucherAmounts a{OiD(c.currency), OiD(c.home), OiD(c.rate)};
        // The call changes the amounts in place. All three are compared afterwards, so a leading
        // amount that was altered by mistake fails as well.
        PurchaseVoucherAmountChanged(a, c.homeLast, c.inverse, c.currencyDecimals, c.homeDecimals);
        EXPECT_EQ(a.currency, OiD(c.wantCurrency)) << c.name << ": " << a.currency.ToString().toStdString();
        EXPECT_EQ(a.home, OiD(c.wantHome)) << c.name << ": " << a.home.ToString().toStdString();
        EXPECT_EQ(a.rate, OiD(c.wantRate)) << c.name << ": " << a.rate.ToString().toStdString();
    }
}

TEST(OpenInvoiceAmounts, ModesChosenOnEnteringAndLeavingFields)
{
    // The modes say what is held while the third amount is worked out: 1 the net, 2 the VAT, 3
    // neither, so the tax rate decides. Entering the net gives 3 while VAT and gross are both
    // zero, otherwise 2. Leaving the VAT gives 3 for a gross standing alone, otherwise 1. Entering
    // the gross prefers a net (1), then a VAT (2), then 3.
    const struct
    {
        const char *net, *vat, *gross;
        int onNetEnter, onVatExit, onGrossEnter;
    } cases[] = {
        {"0", "0", "0", 3, 1, 3},
        {"100", "0", "0", 3, 1, 1},
        {"0", "27", "0", 2, 1, 2},
        {"0", "0", "127", 2, 3, 3},
        {"100", "27", "127", 2, 1, 1},
    };
    for (const auto &c : cases) {
        TOpenInvoiceAmounts a;
        a.net = OiD(c.net);
        a.vat = OiD(c.vat);
        a.gross = OiD(c.gross);
        EXPECT_EQ(OpenInvoiceModeOnNetEnter(a), c.onNetEnter) << c.net << '/' << c.vat << '/' << c.gross;
        EXPECT_EQ(OpenInvoiceModeOnVatExit(a), c.onVatExit) << c.net << '/' << c.vat << '/' << c.gross;
        EXPECT_EQ(OpenInvoiceModeOnGrossEnter(a), c.onGrossEnter) << c.net << '/' << c.vat << '/' << c.gross;
    }
}

TEST(OpenInvoiceAmounts, CurrencyTriadFollowsTheFieldTypedAndTheHomeTriadTheRate)
{
    // 27 is the percentage added to a net, 0.2126 the part of a gross that is VAT: 127 * 0.2126 =
    // 27.0002, rounded to 27, which leaves a net of 100.
    const TOpenInvoiceTax vat27{true, OiD("27"), OiD("0.2126")};
    const struct
    {
        const char *name;
        TAmountField field;
        int mode;
        bool withTax;
        const char *net, *vat, *gross, *rate;
        int decimals;
        // In the euro case the VAT 10.50 * 0.27 = 2.835 becomes 2.84 before it goes home: 2.84 *
        // 392.1 = 1113.564 gives 1114, while the unrounded VAT would give 1112.
        const char *wantNet, *wantVat, *wantGross, *wantHomeNet, *wantHomeVat, *wantHomeGross;
    } cases[] = {
        {"net 100 at 27 %", TAmountField::Net, 3, true, "100", "0", "0", "1", 0, "100", "27", "127", "100", "27", "127"},
        {"net with the VAT given only adds up", TAmountField::Net, 2, true, "100", "30", "0", "1", 0, "100", "30", "130",
         "100", "30", "130"},
        {"net without a VAT code", TAmountField::Net, 3, false, "100", "0", "0", "1", 0, "100", "0", "100", "100", "0",
         "100"},
        {"gross 127 by the VAT share", TAmountField::Gross, 3, true, "0", "0", "127", "1", 0, "100", "27", "127", "100",
         "27", "127"},
        {"gross against the net", TAmountField::Gross, 1, true, "100", "0", "130", "1", 0, "100", "30", "130", "100",
         "30", "130"},
        {"gross against the VAT", TAmountField::Gross, 2, true, "0", "27", "127", "1", 0, "100", "27", "127", "100", "27",
         "127"},
        {"VAT typed", TAmountField::Vat, 1, true, "100", "5", "0", "1", 0, "100", "5", "105", "100", "5", "105"},
        {"euro net at a rate", TAmountField::Net, 3, true, "10.50", "0", "0", "392.1", 2, "10.50", "2.84", "13.34", "4117",
         "1114", "5231"},
    };
    for (const auto &c : cases) {
        TOpenInvoiceAmounts a;
        a.net = OiD(c.net);
        a.vat = OiD(c.vat);
        a.gross = OiD(c.gross);
        a.rate = OiD(c.rate);
        // An empty TOpenInvoiceTax stands for a missing VAT code: the VAT stays 0 and the gross
        // equals the net. The home amounts are rounded to whole units.
        OpenInvoiceCurrencyChanged(a, c.field, c.mode, c.withTax ? vat27 : TOpenInvoiceTax{}, false, c.decimals, 0);
        EXPECT_EQ(a.net, OiD(c.wantNet)) << c.name << ": " << a.net.ToString().toStdString();
        EXPECT_EQ(a.vat, OiD(c.wantVat)) << c.name << ": " << a.vat.ToString().toStdString();
        EXPECT_EQ(a.gross, OiD(c.wantGross)) << c.name << ": " << a.gross.ToString().toStdString();
        EXPECT_EQ(a.homeNet, OiD(c.wantHomeNet)) << c.name << ": " << a.homeNet.ToString().toStdString();
        EXPECT_EQ(a.homeVat, OiD(c.wantHomeVat)) << c.name << ": " << a.homeVat.ToString().toStdString();
        EXPECT_EQ(a.homeGross, OiD(c.wantHomeGross)) << c.name << ": " << a.homeGross.ToString().toStdString();
    }
}

TEST(OpenInvoiceAmounts, HomeTriadLeadsOrGivesTheRate)
{
    // Home net typed with an empty currency triad: the currency amounts follow.
    TOpenInvoiceAmounts a;
    // The steps on this object build on each other: the currency amounts worked out here are the
    // ones the later home gross is set against.
    a.rate = OiD("400");
    a.homeNet = OiD("4000");
    a.homeVat = OiD("1080");
    OpenInvoiceHomeChanged(a, TAmountField::Net, 0, false, 2);
    EXPECT_EQ(a.homeGross, OiD("5080"));
    EXPECT_EQ(a.net, OiD("10"));
    // 5080 / 400 = 12.7, and the VAT 1080 / 400 = 2.7 keeps the currency triad adding up with the
    // net of 10.
    EXPECT_EQ(a.gross, OiD("12.7"));
    EXPECT_EQ(a.vat, OiD("2.7"));
    // Home gross typed against a currency gross already there: the rate follows.
    a.homeGross = OiD("5207");
    // Mode 1 holds the home net, so the VAT takes the difference, 5207 - 4000 = 1207. The rate
    // becomes 5207 / 12.7 = 410 and the currency gross is left alone.
    OpenInvoiceHomeChanged(a, TAmountField::Gross, 1, false, 2);
    EXPECT_EQ(a.homeVat, OiD("1207"));
    EXPECT_EQ(a.rate, OiD("410"));
    EXPECT_EQ(a.gross, OiD("12.7"));
    // Inverse rates are currency per home unit.
    OpenInvoiceHomeChanged(a, TAmountField::Gross, 1, true, 2);
    // The quotient is 1 / 410, which has no finite decimal form, so the expected value is made by
    // the same division and shares its rounding.
    EXPECT_EQ(a.rate, OiD("12.7") / OiD("5207"));
    // Home gross typed with mode 2 (no home net): the net is the gross less the VAT.
    TOpenInvoiceAmounts b;
    b.homeVat = OiD("27");
    b.homeGross = OiD("127");
    // The rate of this object is not set, and the home amounts are expected to come over one to
    // one.
    OpenInvoiceHomeChanged(b, TAmountField::Gross, 2, false, 0);
    EXPECT_EQ(b.homeNet, OiD("100"));
    EXPECT_EQ(b.net, OiD("100"));
    EXPECT_EQ(b.gross, OiD("127"));
}
