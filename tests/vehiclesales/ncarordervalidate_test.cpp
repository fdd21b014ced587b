// The checks before an order is placed: the first failing one in the fixed order with its
// message, tab and focus; the rate checks only for a fixed rate; the list price questions
// with their tolerance of 10 and of 0 without a VAT rate.

#include "vehiclesales/core/ncarordervalidate.h"

#include "decimaltext.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using qiro::Decimal;
using namespace qiro::vhc;

// An order that passes every check.
TNcarOrderCheckInput CompleteOrder()
{
    // Fields not set here keep the struct's defaults, and the cases lean on that. Setting
    // sellFixedRate alone makes check 5 fail, so the default sell rate has to count as missing,
    // while a daily rate leaves it unasked.
    TNcarOrderCheckInput in;
    in.listBaseNet = d("10000000");
    // The gross is the net plus 27 percent: 10000000 * 1.27 = 12700000.
    in.listBaseGross = d("12700000");
    in.sellTaxSet = in.sellCurrencySet = in.purcTaxSet = in.purcCurrencySet = true;
    // Class 0 counts as chosen; a missing class is -1, as its case sets it. The responsible user
    // works the other way round, with 0 for nobody.
    in.vehicleClass = 0;
    in.responsibleUserId = 7;
    in.expectedArrivalSet = true;
    in.colourRows = 1;
    return in;
}

TEST(NcarOrderValidate, TheFirstFailingCheckNamesItsMessageTabAndFocus)
{
    const struct
    {
        const char *name;
        std::function<void(TNcarOrderCheckInput &)> change;
        int number, messageId;
        TNcarOrderTab tab;
        const char *argument, *focus;
    } cases[] = {
        {"no base list net before anything else",
         [](TNcarOrderCheckInput &i) {
             // Three gaps at once, belonging to checks 1, 3 and 15. The result has to name check
             // 1, which shows that the fixed order decides which one is reported.
             i.listBaseNet = {};
             i.sellTaxSet = false;
             i.colourRows = 0;
         },
         1, 2205198, TNcarOrderTab::None, "Alap lista ár", "ceLIST_PRICE_BASE_NE"},
        {"no base list gross", [](TNcarOrderCheckInput &i) { i.listBaseGross = {}; }, 2, 2205198,
         TNcarOrderTab::None, "Alap lista ár", "ceLIST_PRICE_BASE_BR"},
        {"no sell VAT", [](TNcarOrderCheckInput &i) { i.sellTaxSet = false; }, 3, 2205198,
         TNcarOrderTab::Sell, "Eladás - ÁFA kód", "cmbeSellTax"},
        {"a fixed sell rate of 0", [](TNcarOrderCheckInput &i) { i.sellFixedRate = true; }, 5, 2205198,
         TNcarOrderTab::Sell, "Eladás - Árfolyam", "cueSellCurrencyRate"},
        {"no purchase currency", [](TNcarOrderCheckInput &i) { i.purcCurrencySet = false; }, 7, 2205198,
         TNcarOrderTab::Purchase, "Beszerzés - Devizanem", "dblcmbPurcCurrency"},
        {"a registration tax without its VAT code",
         [](TNcarOrderCheckInput &i) { i.regTaxNet = d("300000"); }, 9, 4000070, TNcarOrderTab::RegTax, "",
         "cmbeRegVatTax"},
        {"a registration-tax VAT code without a currency",
         [](TNcarOrderCheckInput &i) { i.regVatTaxSet = true; }, 10, 4200208, TNcarOrderTab::RegTax, "",
         "dblcmbRegVatCurrency"},
        {"a fixed registration-tax rate of 0",
         [](TNcarOrderCheckInput &i) { i.regVatTaxSet = i.regVatCurrencySet = i.regVatFixedRate = true; }, 11,
         2205198, TNcarOrderTab::RegTax, "Regadó - Árfolyam", "cueRegVatCurrencyRate"},
        {"no vehicle class", [](TNcarOrderCheckInput &i) { i.vehicleClass = -1; }, 12, 2205198,
         TNcarOrderTab::Other, "Jármű jelleg", "dblcmbVehicleClass"},
        {"no responsible person", [](TNcarOrderCheckInput &i) { i.responsibleUserId = 0; }, 13, 2205198,
         TNcarOrderTab::Other, "Rendelés felelőse", "cmbeResponsibleUser"},
        {"no arrival date", [](TNcarOrderCheckInput &i) { i.expectedArrivalSet = false; }, 14, 2205198,
         TNcarOrderTab::Other, "Várható beérkezés", "deExpectedArrival"},
        {"no colour", [](TNcarOrderCheckInput &i) { i.colourRows = 0; }, 15, 2205198, TNcarOrderTab::None,
         "Szín", "cmbeColor"},
    };
    for (const auto &c : cases) {
        // A fresh order for each case, so that what one case takes away cannot make the next one
        // fail at an earlier check.
        TNcarOrderCheckInput in = CompleteOrder();
        c.change(in);
        const std::optional<TNcarOrderCheck> failed = FirstFailingNcarOrderCheck(in);
        // The optional is dereferenced below, so an order that passes unexpectedly has to end the
        // test here. The remaining cases are then not run.
        ASSERT_TRUE(failed.has_value()) << c.name;
        EXPECT_EQ(failed->number, c.number) << c.name;
        EXPECT_EQ(failed->messageId, c.messageId) << c.name;
        EXPECT_EQ(failed->tab, c.tab) << c.name;
        // The two other message numbers, 4000070 and 4200208, have an empty argument in the table,
        // and their captions are not compared.
        if (c.messageId == 2205198) {
            // The argument is put together from the tab and label captions, as in "Eladás - ÁFA
            // kód"; the rows on the Other tab expect the label alone. The expected text holds
            // accented letters and has to be read as UTF-8.
            EXPECT_EQ(NcarOrderCheckArgument(failed->tabCaption, failed->labelCaption),
                      QString::fromUtf8(c.argument))
                << c.name;
        }
        EXPECT_EQ(failed->focus, QLatin1String(c.focus)) << c.name;
    }
}

TEST(NcarOrderValidate, DailyRatesAndNoRegistrationTaxPass)
{
    const struct
    {
        const char *name;
        std::function<void(TNcarOrderCheckInput &)> change;
    } cases[] = {
        {"complete", [](TNcarOrderCheckInput &) {}},
        {"daily rates of 0", [](TNcarOrderCheckInput &i) { i.regVatTaxSet = i.regVatCurrencySet = true; }},
        {"a registration tax with its code, currency and rate",
         [](TNcarOrderCheckInput &i) {
             // The tax alone would fail check 9, its VAT code without a currency check 10, and a
             // fixed rate of 0 check 11. With all four given, the three checks are satisfied
             // together.
             i.regTaxNet = d("300000");
             i.regVatTaxSet = i.regVatCurrencySet = i.regVatFixedRate = true;
             i.regVatRate = d("1");
         }},
        {"colour variants", [](TNcarOrderCheckInput &i) { i.colourRows = 3; }},
    };
    for (const auto &c : cases) {
        TNcarOrderCheckInput in = CompleteOrder();
        c.change(in);
        EXPECT_FALSE(FirstFailingNcarOrderCheck(in).has_value()) << c.name;
    }
}

TEST(NcarOrderValidate, TheListPriceAsksWhenItsGrossOrVatStraysTooFar)
{
    const struct
    {
        const char *name;
        const char *net, *gross, *rate;
        int decimals;
        std::vector<int> asked;
        const char *firstDifference, *firstLimit;
    } cases[] = {
        {"consistent", "1000000", "1270000", "27", 0, {}, "", ""},
        {"10 off is within the tolerance", "1000000", "1270010", "27", 0, {}, "", ""},
        {"11 off asks for the gross and the VAT",
         "1000000",
         "1270011",
         "27",
         0,
         {2205690, 2205691},
         "11",
         "10"},
        {"no rate and no VAT", "1000000", "1000000", "0", 0, {}, "", ""},
        {"no rate but a VAT asks with the limit 0", "1000000", "1000005", "0", 0, {2205691}, "5", "0"},
        {"rounded to the currency before comparing", "1000.004", "1270.014", "27", 2, {}, "", ""},
    };
    for (const auto &c : cases) {
        // With 27 percent, a net of 1000000 gives a gross of 1270000 and a VAT of 270000. A
        // recorded gross of 1270010 is 10 off and passes; 1270011 is 11 off in both gross and VAT,
        // so both questions come. With rate 0, a gross of 1000005 leaves a VAT of 5 against the
        // limit 0, and the VAT question comes alone.
        const std::vector<TNcarListPriceQuestion> q =
            NcarListPriceQuestions(d(c.net), d(c.gross), d(c.rate), c.decimals);
        std::vector<int> asked;
        for (const TNcarListPriceQuestion &one : q)
            asked.push_back(one.textId);
        // The vectors are compared in order, so the gross question (2205690) has to come before
        // the VAT question (2205691).
        EXPECT_EQ(asked, c.asked) << c.name;
        // Cases that expect no question have empty difference and limit texts, which must not be
        // read as numbers. Where there are questions, the first one's figures are checked.
        if (!q.empty()) {
            EXPECT_EQ(q.front().difference, d(c.firstDifference)) << c.name;
            EXPECT_EQ(q.front().limit, d(c.firstLimit)) << c.name;
        }
    }
    // The gross question shows the recorded and the computed gross.
    const auto q = NcarListPriceQuestions(d("1000000"), d("1270011"), d("27"), 0);
    // front() on an empty vector is undefined behaviour, so the test ends here if no question
    // came.
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.front().recorded, d("1270011"));
    EXPECT_EQ(q.front().computed, d("1270000"));
}

} // namespace
