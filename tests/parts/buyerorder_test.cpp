// The buyer order's rules without a window: sums and proposed deposit, covered rows and
// when the order may be written, the line value with the discount applied or built into
// the price, the quantity checks of a line and the texts of the write's refusals.

#include "parts/core/buyerorder.h"

#include <gtest/gtest.h>

using qiro::Decimal;
using namespace qiro::parts;

namespace {

// Takes the number as text, so a value such as 1000.333 reaches Decimal without passing through a
// binary double, whose error could tip the rounding cases below to the other side.
Decimal d(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// Fills only the three quantities. Everything else keeps the defaults of TBuyerOrderRow, and the
// tests count on a default row being live: the ones that want a removed row clear that flag
// themselves.
TBuyerOrderRow row(const char *ordered, const char *received, const char *reserved)
{
    TBuyerOrderRow r;
    r.ordered = d(ordered);
    r.received = d(received);
    r.reserved = d(reserved);
    return r;
}

TEST(BuyerOrderSums, DepositCoverageAndTotals)
{
    // 2 pads at 10 000 net, 10 % off, 27 % VAT, 50 % deposit: 2 × 0.9 × 10000 × 1.27 × 0.5.
    TBuyerOrderRow pads = row("2", "0", "0");
    pads.discount = d("10");
    pads.currPrice = d("10000");
    pads.taxRate = d("27");
    pads.defDeposit = d("50");
    // Net and VAT are handed over ready made and agree with the price here: 2 × 10000 × 0.9 =
    // 18000, and 27 % of it is 4860.
    pads.currNetto = d("18000");
    pads.currVat = d("4860");
    // Five filters, two received and three reserved: covered; its deposit is for none.
    TBuyerOrderRow filters = row("5", "2", "3");
    filters.currPrice = d("1000.333");
    filters.taxRate = d("27");
    filters.defDeposit = d("100");
    // Deliberately not 5 × 1000.333 = 5001.665. The expected net of 23000.01 comes out only if the
    // sums add up currNetto as stored and do not work it out again from price and quantity.
    filters.currNetto = d("5000.005");
    filters.currVat = d("1350.001");
    // The large amounts make a slip visible: if the removed row were counted, net and deposit
    // would be far off in every case.
    TBuyerOrderRow removed = row("1", "0", "0");
    removed.live = false;
    removed.currPrice = d("99999");
    removed.defDeposit = d("100");
    removed.currNetto = d("99999");

    struct Case
    {
        const char *name;
        TBuyerOrderSumRules rules;
        const char *deposit;
    };
    // Each of the other rule sets changes one field of this one, so a deposit of zero can be put
    // down to that field alone. The totals and coverage flags are expected to be the same under
    // all four.
    TBuyerOrderSumRules plain;
    TBuyerOrderSumRules noDepositType = plain;
    noDepositType.prefixOrderType = 13;
    TBuyerOrderSumRules unpermitted = plain;
    unpermitted.depositUnpermitted = true;
    TBuyerOrderSumRules noHead = plain;
    noHead.headOpen = false;
    // (5 − 2) × 1000.333 × 1.27 = 3811.26873 on top of the pads' 11430.
    const QList<Case> cases{{"deposit", plain, "15241.27"},
                            {"order type 13", noDepositType, "0.00"},
                            {"buyer without deposit", unpermitted, "0.00"},
                            {"no head row", noHead, "0.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TBuyerOrderSums sums = BuyerOrderSums({pads, filters, removed}, c.rules);
        // The pads give 11430 and the filters 3811.26873, together 15241.26873, rounded to
        // 15241.27 at the end. The filters count with the three pieces not yet received, although
        // all three are reserved.
        EXPECT_EQ(sums.deposit.ToString(2), QString::fromLatin1(c.deposit));
        // The removed row is left out of the sums, which round to the home decimals.
        EXPECT_EQ(sums.net.ToString(), QStringLiteral("23000.01"));
        // 4860 + 1350.001 = 6210.001 rounds to 6210.00, and ToString() without a number of
        // decimals prints it without the trailing zeros. Net is 18000 + 5000.005 = 23000.005,
        // where the half goes up to 23000.01.
        EXPECT_EQ(sums.vat.ToString(), QStringLiteral("6210"));
        EXPECT_EQ(sums.gross.ToString(), QStringLiteral("29210.01"));
        EXPECT_TRUE(sums.arrivedAny);
        // The pads have nothing received or reserved, and one such live row is enough to make this
        // false. The filters, with two received, are what makes anyReceived true.
        EXPECT_FALSE(sums.allCovered);
        EXPECT_TRUE(sums.anyReceived);
    }
}

TEST(BuyerOrderSums, CoveredRowsAndWhenTheOrderMayBeWritten)
{
    // A row is covered when received and reserved together reach the ordered quantity: 2 + 3 = 5
    // does, 2 + 2 = 4 does not, and a fully received row needs no reservation.
    EXPECT_TRUE(BuyerOrderRowCovered(row("5", "2", "3")));
    EXPECT_FALSE(BuyerOrderRowCovered(row("5", "2", "2")));
    EXPECT_TRUE(BuyerOrderRowCovered(row("1", "1", "0")));

    TBuyerOrderRow complete = row("1", "1", "0");
    // State 80 makes the row count as complete. A list of nothing but such rows is covered, yet
    // gives no reason to write the order.
    complete.state = 80;
    TBuyerOrderRow open = row("2", "0", "2");
    struct Case
    {
        const char *name;
        QList<TBuyerOrderRow> rows;
        bool edit, permit, reserve;
        int headState;
        // The two answers are independent of each other: a fully covered order can be closed to
        // writing, as in view mode, and a writable one can be uncovered, as with one row short.
        // For permit mode the cases fix head state 20 as still writable and 60 as no longer so.
        bool okAllowed, allCovered;
    };
    // Copied from the covered open row, so only the cleared live flag can explain why allCovered
    // turns false for it.
    TBuyerOrderRow storno = open;
    storno.live = false;
    const QList<Case> cases{
        {"no rows", {}, true, false, false, 0, false, false},
        {"open row", {open}, true, false, false, 10, true, true},
        {"view mode", {open}, false, false, false, 10, false, true},
        {"permit mode after permission", {open}, true, true, false, 60, false, true},
        {"permit mode before", {open}, true, true, false, 20, true, true},
        {"reserve mode", {open}, true, false, true, 10, false, true},
        {"only complete rows", {complete}, true, false, false, 10, false, true},
        // A removed row still makes the order writable (the removal is to be written),
        // yet without live rows nothing is covered.
        {"only a removed row", {storno}, true, false, false, 10, true, false},
        {"one row short", {open, row("3", "0", "1")}, true, false, false, 10, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the fields not set here keep their defaults and nothing
        // carries over from the case before.
        TBuyerOrderSumRules rules;
        rules.editMode = c.edit;
        rules.permitMode = c.permit;
        rules.reserveMode = c.reserve;
        rules.headState = c.headState;
        const TBuyerOrderSums sums = BuyerOrderSums(c.rows, rules);
        EXPECT_EQ(sums.okAllowed, c.okAllowed);
        EXPECT_EQ(sums.allCovered, c.allCovered);
    }
}

TEST(BuyerOrderLine, ValueDiscountInPriceAndGross)
{
    struct Case
    {
        const char *quantity, *price, *discount, *tax;
        // With inPrice the price already contains the discount and must not be reduced again: 3 ×
        // 1111.05 gives the same 3333.15 as 3 × 1234.5 × 0.9. The gross price is that of one unit
        // and ignores a discount that is not in the price: 1234.5 × 1.27 = 1567.815.
        bool inPrice;
        const char *net, *vat, *gross;
    };
    const Case cases[] = {
        {"3", "1234.5", "10", "27", false, "3333.15", "899.95", "1567.815"},
        {"3", "1111.05", "10", "27", true, "3333.15", "899.95", "1411.0335"},
        {"1", "0.015", "0", "27", false, "0.02", "0.01", "0.01905"},
        {"2.5", "100", "100", "27", false, "0.00", "0.00", "127"},
    };
    for (const Case &c : cases) {
        // The final 2 is the number of decimals for net and VAT. VAT is taken from the rounded
        // net: for 0.015 the net becomes 0.02 and 27 % of it, 0.0054, rounds to 0.01, while 27 %
        // of the unrounded 0.015 would round to 0.00. The gross price stays unrounded, as 0.01905
        // shows.
        const TBuyerOrderLineValue v =
            BuyerOrderLineValue(d(c.quantity), d(c.price), d(c.discount), d(c.tax), c.inPrice, 2);
        EXPECT_EQ(v.net.ToString(2), QString::fromLatin1(c.net)) << c.price;
        EXPECT_EQ(v.vat.ToString(2), QString::fromLatin1(c.vat)) << c.price;
        EXPECT_EQ(v.grossPrice.ToString(), QString::fromLatin1(c.gross)) << c.price;
    }
    // List price 100 with 10 % built into the price gives 90.00; halves round away.
    EXPECT_EQ(DiscountedUnitPrice(d("100"), d("10")).ToString(2), QStringLiteral("90.00"));
    // Half of 10.05 is 5.025, exactly between two cents. Rounding to even would give 5.02, so this
    // case holds the rule apart from RoundHalfEven.
    EXPECT_EQ(DiscountedUnitPrice(d("10.05"), d("50")).ToString(2), QStringLiteral("5.03"));
    // Divides the tax out again, 1270 / 1.27 = 1000. With a tax rate of zero the price comes back
    // unchanged.
    EXPECT_EQ(NetFromGrossPrice(d("1270"), d("27")).ToString(), QStringLiteral("1000"));
    EXPECT_EQ(NetFromGrossPrice(d("100"), d("0")).ToString(), QStringLiteral("100"));
}

TEST(BuyerOrderLine, QuantityChecks)
{
    struct Case
    {
        const char *name;
        const char *quantity, *free, *start, *open, *reserved;
        int orderType;
        // Zero means the quantity is accepted. Both kinds of refusal by amount, above the stock
        // and below what is already committed, share the text 1004387, so the case name has to
        // tell which one is meant.
        int refusal;
    };
    const Case cases[] = {
        {"zero quantity", "0", "10", "0", "0", "0", 1, 1003457},
        {"new line of an ordinary order above the stock", "7", "3", "0", "0", "0", 1, 0},
        {"type 13: 5 against free 3 and its own 2", "5", "3", "2", "0", "0", 13, 0},
        {"type 15 just within the play", "5.001", "3", "2", "0", "0", 15, 0},
        {"type 15 beyond the play", "5.002", "3", "2", "0", "0", 15, 1004387},
        {"lowered below received and reserved", "2", "10", "5", "3", "1", 1, 1004387},
        {"lowered to received and reserved", "3", "10", "5", "3", "1", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBuyerOrderQuantityCheck check;
        // For types 13 and 15 the ceiling is the free stock plus the line's own starting quantity,
        // 3 + 2 = 5, with a small tolerance that lets 5.001 through and stops 5.002. The floor is
        // what was received plus what is reserved: start 5 with 3 open means 2 received, plus 1
        // reserved makes 3, so 2 is refused and 3 passes.
        check.quantity = d(c.quantity);
        check.freeStock = d(c.free);
        check.startQuantity = d(c.start);
        check.openQuantity = d(c.open);
        check.reserved = d(c.reserved);
        check.prefixOrderType = c.orderType;
        EXPECT_EQ(BuyerOrderQuantityRefusal(check), c.refusal);
    }
}

TEST(BuyerOrderWrite, RefusalTexts)
{
    struct Case
    {
        int error;
        // The flag decides only for some codes: -200001 has a text with it and none without it,
        // while -20562 keeps its own text even when the flag is set. A code without a text, such
        // as -20122, gives the id 0.
        bool deposit;
        int textId;
        bool formatted;
    };
    const Case cases[] = {
        {-200001, true, 1012362, false}, {-20001, true, 1012362, false},  {-200001, false, 0, false},
        {-20900, false, 1000996, true},  {-20562, true, 1011224, true},   {-20555, false, 1011749, false},
        {-20101, false, 1011221, true},  {-20003, false, 1012990, false}, {-20122, false, 0, false},
    };
    for (const Case &c : cases) {
        const TBuyerOrderWriteRefusal r = BuyerOrderWriteRefusal(c.error, c.deposit);
        EXPECT_EQ(r.textId, c.textId) << c.error;
        EXPECT_EQ(r.formatted, c.formatted) << c.error;
    }
}

TEST(BuyerOrderActions, HalfToEvenRounding)
{
    // Only an exact half goes to the even neighbour: 2.5 falls to 2 and 3.5 rises to 4, but 2.51
    // is past the half and becomes 3. The sign does not matter, so -2.5 becomes -2.
    const std::pair<const char *, const char *> cases[] = {{"2.5", "2"},   {"3.5", "4"}, {"2.51", "3"},
                                                           {"-2.5", "-2"}, {"0.5", "0"}, {"7.49", "7"}};
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(d(value), 0).ToString(), QString::fromLatin1(rounded)) << value;
    // The same rule at two decimals: 1.245 lies between 1.24 and 1.25, and the 4 is even.
    EXPECT_EQ(RoundHalfEven(d("1.245"), 2).ToString(), QStringLiteral("1.24"));
}

TEST(BuyerOrderActions, ArrivalMessagesListCoveredRowsOnly)
{
    const auto arrival = [](const char *ordered, const char *received, const char *reserved,
                            const char *price, const char *netto, const char *vat, const char *part, int id) {
        TArrivalRow r;
        r.ordered = d(ordered);
        r.received = d(received);
        r.reserved = d(reserved);
        r.price = d(price);
        r.currNetto = d(netto);
        r.currVat = d(vat);
        r.partNumber = QString::fromLatin1(part);
        r.description = QStringLiteral("leírás");
        r.buyerOrderId = id;
        return r;
    };
    // 0.5 received, the other 2.5 reserved, at 10: 20 per item (the quantity rounded), 25
    // for the order.
    const TArrivalRow half = arrival("3", "0.5", "2.5", "10", "30", "8.1", "A-1", 11);
    // Fully reserved: its own gross.
    const TArrivalRow full = arrival("2", "0", "2", "100", "200", "54", "B-2", 12);
    // Not covered: left out.
    const TArrivalRow waiting = arrival("4", "0", "1", "50", "200", "54", "C-3", 13);
    TArrivalRow removed = full;
    removed.live = false;
    const QList<TArrivalRow> rows{half, full, waiting, removed};

    // The second argument holds row indexes. Of the three chosen, 2 is not covered and 3 is
    // removed, so only row 0 remains. Its value is the open quantity 2.5, rounded half to even to
    // 2, times the price 10.
    const TArrivalMessage perItem = BuildArrivalMessage(rows, {0, 2, 3}, true, false, 900);
    EXPECT_EQ(perItem.kind, 5);
    EXPECT_FALSE(perItem.nothingSelected);
    EXPECT_EQ(perItem.parts, QStringList{QStringLiteral("A-1")});
    EXPECT_EQ(perItem.values, QStringList{QStringLiteral("20")});
    EXPECT_EQ(perItem.descriptions, QStringList{QStringLiteral("A-1 leírás")});
    EXPECT_EQ(perItem.ids, QStringLiteral("11"));

    const TArrivalMessage both = BuildArrivalMessage(rows, {0, 1}, true, true, 900);
    EXPECT_EQ(both.kind, 12);
    // A row with nothing received yet is told with its stored gross, 200 + 54 = 254. The fourth
    // argument changes the kind, here from 5 to 12, and for a whole order from 6 to 13.
    EXPECT_EQ(both.values, (QStringList{QStringLiteral("20"), QStringLiteral("254")}));
    EXPECT_EQ(both.ids, QStringLiteral("11,12"));

    // For the whole order the selection is not used and the id is the order's own 900. The total
    // takes the open quantity unrounded: 2.5 × 10 = 25, plus 254 for the reserved row, makes 279;
    // the uncovered and the removed row add nothing.
    const TArrivalMessage whole = BuildArrivalMessage(rows, {}, false, false, 900);
    EXPECT_EQ(whole.kind, 6);
    EXPECT_EQ(whole.total.ToString(), QStringLiteral("279"));
    EXPECT_EQ(whole.ids, QStringLiteral("900"));
    EXPECT_EQ(BuildArrivalMessage(rows, {}, false, true, 900).kind, 13);

    // An empty selection per item is reported by a flag and empty lists; it does not fall back to
    // the whole order.
    const TArrivalMessage none = BuildArrivalMessage(rows, {}, true, false, 900);
    EXPECT_TRUE(none.nothingSelected);
    EXPECT_TRUE(none.parts.isEmpty());
}

TEST(BuyerOrderActions, ReservationProposalAndRowStyles)
{
    struct Case
    {
        // The proposal is the new total reservation, not the increase. With 5 ordered, 1 received
        // and 1 reserved, 3 are missing: 10 free give 1 + 3 = 4, while 2 free give only 1 + 2 = 3.
        const char *ordered, *received, *reserved, *free, *multiplier, *proposal;
    };
    const Case cases[] = {
        {"5", "1", "1", "10", "1", "4"},  // the missing 3 on top of the reserved 1
        {"5", "1", "1", "2", "1", "3"},   // only 2 free
        {"5", "1", "1", "2", "10", "21"}, // free stock in order units
        {"5", "1", "4", "10", "1", "4"},  // nothing missing
        {"5", "0", "0", "0", "1", "0"},   // nothing free
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProposedReservation(d(c.ordered), d(c.received), d(c.reserved), d(c.free), d(c.multiplier))
                      .ToString(),
                  QString::fromLatin1(c.proposal))
            << c.ordered << '/' << c.received << '/' << c.reserved << '/' << c.free;

    struct Style
    {
        int state;
        bool permit;
        int art;
        bool rule, zero;
        // Several conditions can hold at once, so the order of the tests matters. State 80 wins
        // over verify 1, the rule flag wins over the zero flag (148, not 70), and the zero flag
        // wins over verify 1. Verify 2 and 3 show through only when none of the others applies.
        int verify, style;
    };
    const Style styles[] = {{80, false, 1, false, false, 1, 40}, {10, true, 1, false, false, 0, 40},
                            {10, false, 0, false, false, 0, 43}, {10, false, 1, true, true, 1, 148},
                            {10, false, 1, false, true, 1, 70},  {10, false, 1, false, false, 2, 67},
                            {10, false, 1, false, false, 3, 73}, {10, false, 1, false, false, 0, 0}};
    for (const Style &s : styles)
        EXPECT_EQ(BuyerOrderRowStyle(s.state, s.permit, s.art, s.rule, s.zero, s.verify), s.style)
            << s.state << '/' << s.art << '/' << s.verify;
}

} // namespace
