// The sales invoice's money without a screen: the totals with the shipment fee, stock
// overhead and one-sum discount, the order reference, the head's discount code, the
// amounts of a non-article line, currency conversion, the deposit offset and the error
// table of the final write.
#include "invoicing/core/selltotals.h"
#include "invoicing/core/sellwriteerrors.h"

#include <gtest/gtest.h>

using namespace qiro::invoicing;

namespace {

// Amounts are built from text so that values such as 376.65 or 390.55 reach Decimal as written,
// with no detour through a binary floating-point number that could break the exact EXPECT_EQ
// comparisons below.
Decimal D(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// The VAT is passed in beside the net, not worked out from it, so a test can give a row whatever
// stored VAT it needs. Quantity is 1; fields not set here keep the defaults of TSellItemRow, and
// tests that need a serial number, store price or menu type set it afterwards.
TSellItemRow Row(int type, const char *net, const char *vat)
{
    TSellItemRow r;
    r.tempTypeId = type;
    r.currNetto = D(net);
    r.currVat = D(vat);
    r.quantity = Decimal(1);
    return r;
}

} // namespace

TEST(SellTotals, ComputedLinesFollowTheirBaseAndRoundPerTotal)
{
    const struct
    {
        // The name is streamed into every expectation of the loop, since a failing line number
        // alone would not tell which row of the table broke.
        const char *name;
        int shipmentType;
        const char *fixed, *percent, *discount;
        // Kind 0 is the one-sum discount that becomes a computed line; kind 1 belongs to the items
        // and must leave discountNet and discountVat at zero even though a value of 10 is set.
        int discountKind, decimals;
        const char *fee, *feeVat, *discountNet, *discountVat, *net, *vat;
    } cases[] = {
        // The percentage fee is taken of the article net only (the 500 of the service line is not in it).
        {"percent fee", 1, "0", "5", "0", 0, 2, "50", "13.5", "0", "0", "1550", "418.5"},
        {"fixed fee", 1, "50", "5", "0", 0, 2, "50", "13.5", "0", "0", "1550", "418.5"},
        // 10 % one-sum discount after a fee of 50 on 1000 + 500: −(10 % of 1550).
        {"discount after fee", 1, "50", "0", "10", 0, 2, "50", "13.5", "-155", "-41.85", "1395", "376.65"},
        // A discount of every item is no computed line.
        {"discount on items", 1, "50", "0", "10", 1, 2, "50", "13.5", "0", "0", "1550", "418.5"},
        {"no shipment", 0, "50", "5", "-10", 0, 2, "0", "0", "-150", "-40.5", "1350", "364.5"},
        // Forints: the fee's 3 % of 1000.40 rounds to 30, its VAT 8.1 to 8.
        {"forint rounding", 1, "0", "3", "0", 0, 0, "30", "8", "0", "0", "1530.4", "413"},
    };
    for (const auto &c : cases) {
        // The memo row is there to be ignored by both counts. With zero decimals the article net
        // becomes 1000.4, which shows that only computed amounts are rounded: the fee is rounded
        // to 30 while the net stays 1000.4 + 500 + 30 = 1530.4.
        QList<TSellItemRow> rows{Row(kItemArticle, c.decimals == 0 ? "1000.4" : "1000", "270"),
                                 Row(kItemNonArticle, "500", "135"), Row(kItemMemo, "0", "0")};
        TSellTotalsSettings s;
        s.currencyDecimals = c.decimals;
        // Type 0 switches the fee off even when a fixed price and a percentage are both set. In
        // the "fixed fee" case both are set too, and the fee is 50, not 100, so the two are never
        // added together.
        s.shipmentTypeId = c.shipmentType;
        s.shipmentFixedPrice = D(c.fixed);
        s.shipmentPercent = D(c.percent);
        s.shipmentTaxRate = Decimal(27);
        s.headDiscountHasTax = true;
        s.headDiscountTaxRate = Decimal(27);
        // The sign of the value does not matter to the total: 10 and -10 both reduce it. In the
        // "no shipment" case -10 gives -150 on 1500, with a VAT of -40.5.
        s.discountValue = D(c.discount);
        s.discountKind = c.discountKind;
        const TSellTotals t = ComputeSellTotals(rows, s);
        EXPECT_EQ(t.shipmentFeeNet, D(c.fee)) << c.name;
        EXPECT_EQ(t.shipmentFeeVat, D(c.feeVat)) << c.name;
        EXPECT_EQ(t.discountNet, D(c.discountNet)) << c.name;
        EXPECT_EQ(t.discountVat, D(c.discountVat)) << c.name;
        EXPECT_EQ(t.net, D(c.net)) << c.name;
        EXPECT_EQ(t.vat, D(c.vat)) << c.name;
        // Gross has to be the plain sum of the two totals; rounding it separately could make the
        // three figures disagree.
        EXPECT_EQ(t.gross, D(c.net) + D(c.vat)) << c.name;
        EXPECT_EQ(t.itemCount, 2) << c.name;
        EXPECT_EQ(t.articleCount, 1) << c.name;
    }
}

TEST(SellTotals, TheWorkedDiscountExampleAndTheComputedLines)
{
    // Net 1000 with a shipment fee of 50 and a one-sum discount of 10 %: −105.
    TSellTotalsSettings s;
    s.shipmentTypeId = 2;
    s.shipmentFixedPrice = Decimal(50);
    s.headDiscountHasTax = true;
    s.headDiscountTaxRate = Decimal(27);
    s.discountValue = Decimal(10);
    // The discount base includes the fee: 10 % of 1000 + 50 is 105, and 27 % of that is the 28.35
    // expected on the discount line further down.
    const TSellTotals t = ComputeSellTotals({Row(kItemArticle, "1000", "270")}, s);
    EXPECT_EQ(t.discountNet, D("-105"));
    const QList<TComputedLine> lines = ComputedLines(t, s);
    // This is an ASSERT because the following lines index into the list; with fewer than two
    // entries they would read past its end. The order matters as well: the fee comes before the
    // discount that is taken on it.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].kind, TComputedLine::ShipmentFee);
    EXPECT_EQ(lines[1].kind, TComputedLine::HeadDiscount);
    EXPECT_EQ(lines[1].vat, D("-28.35"));
    // A head discount without a tax code makes no line and no discount.
    s.headDiscountHasTax = false;
    EXPECT_TRUE(ComputeSellTotals({Row(kItemArticle, "1000", "270")}, s).discountNet.IsZero());
}

TEST(SellTotals, StockOverheadAndItsMissingSetting)
{
    TSellItemRow article = Row(kItemArticle, "1000", "270");
    // The value works as a percentage of the line net: 3 % of 1000 is 30, with 8.1 VAT at 27 %.
    // The quantity of 2 does not double it, because the net already covers the whole line; the
    // store value does multiply, 2 × 412.5 = 825.
    article.rezsi = Decimal(3);
    article.storePrice = D("412.5");
    article.quantity = Decimal(2);
    TSellTotalsSettings s;
    s.stockTaxRate = Decimal(27);
    TSellTotals t = ComputeSellTotals({article}, s);
    EXPECT_EQ(t.stockOverheadNet, Decimal(30));
    EXPECT_EQ(t.stockOverheadVat, D("8.1"));
    EXPECT_EQ(t.net, Decimal(1030));
    EXPECT_EQ(t.storeValue, Decimal(825));
    // An incomplete setting withholds the net altogether instead of returning 1000 without the
    // overhead, so a caller has to look at overheadSettingMissing before using the totals.
    s.stockSettingComplete = false;
    t = ComputeSellTotals({article}, s);
    EXPECT_TRUE(t.overheadSettingMissing);
    EXPECT_TRUE(t.net.IsZero());
    // A viewed final invoice computes nothing of its own.
    s.temporary = false;
    t = ComputeSellTotals({article}, s);
    EXPECT_FALSE(t.overheadSettingMissing);
    EXPECT_TRUE(t.stockOverheadNet.IsZero());
    EXPECT_EQ(t.net, Decimal(1000));
}

TEST(SellTotals, AuthorityFeesAndTheVatSummary)
{
    // The row is a memo line by type but carries money. Its menuType sends the 3500 to
    // authorityFees, while itemCount still leaves it out.
    TSellItemRow fee = Row(kItemMemo, "3500", "0");
    fee.menuType = kMenuTypeAuthorityFee;
    TSellTotalsSettings s;
    s.useVatSummary = true;
    // One hundredth more than the row's own 270, so the assertion can tell that the summary total
    // replaces the summed VAT.
    s.vatSummaryTotal = D("270.01");
    const TSellTotals t = ComputeSellTotals({Row(kItemArticle, "1000", "270"), fee}, s);
    EXPECT_EQ(t.authorityFees, Decimal(3500));
    EXPECT_EQ(t.vat, D("270.01"));
    EXPECT_EQ(t.itemCount, 1);
}

TEST(SellTotals, OrderReference)
{
    // A buyerOrder of 0 makes the row refer by its serial number, trimmed of blanks; a non-zero
    // one makes it refer by orderNo and cusOrdNum joined with a space. Rows that disagree give an
    // empty reference.
    const auto ref = [](int buyerOrder, const char *serial, const char *order, const char *cusOrder) {
        TSellItemRow r = Row(kItemArticle, "1", "0");
        r.buyerOrder = buyerOrder;
        r.serialNumber = QString::fromUtf8(serial);
        r.orderNo = QString::fromUtf8(order);
        r.cusOrdNum = QString::fromUtf8(cusOrder);
        return r;
    };
    // Its serial number differs from RB-17 on purpose: if memo rows were compared, the reference
    // would come out empty.
    TSellItemRow memo = ref(0, "X-9", "", "");
    memo.tempTypeId = kItemMemo;
    const struct
    {
        const char *name;
        QList<TSellItemRow> rows;
        bool czOrSk;
        const char *reference;
    } cases[] = {
        {"one reference", {ref(0, " RB-17 ", "", ""), ref(0, "RB-17", "", "")}, false, "RB-17"},
        {"two references", {ref(0, "RB-17", "", ""), ref(0, "RB-18", "", "")}, false, ""},
        {"memo lines do not count", {ref(0, "RB-17", "", ""), memo}, false, "RB-17"},
        {"buyer order", {ref(5, "", "VR-1", "PO 77")}, false, "VR-1 PO 77"},
        // The second row is compared by its order number alone.
        {"same order twice", {ref(5, "", "VR-1", "PO 77"), ref(5, "", "VR-1", "PO 77")}, false, ""},
        {"same order twice, CZ", {ref(5, "", "VR-1", "PO 77"), ref(5, "", "VR-1", "PO 77")}, true, "VR-1"},
    };
    for (const auto &c : cases) {
        TSellTotalsSettings s;
        // With this flag the reference is the order number alone, so a second row with the same
        // order matches. Without it the first row yields "VR-1 PO 77", which never equals the bare
        // "VR-1" of the second.
        s.czOrSk = c.czOrSk;
        EXPECT_EQ(ComputeSellTotals(c.rows, s).orderReference, QString::fromUtf8(c.reference)) << c.name;
    }
}

TEST(SellTotals, DiscountCode)
{
    const struct
    {
        const char *value;
        int kind;
        const char *code;
    } cases[] = {{"-5", 1, "-1005"}, {"5", 1, "1005"}, {"7.5", 0, "7.5"}, {"-10", 0, "-10"}, {"0", 1, "0"}};
    for (const auto &c : cases) {
        // Kind 1 is packed into the number by moving it 1000 away from zero, keeping the sign: -5
        // becomes -1005 and 5 becomes 1005. Kind 0 is stored unchanged.
        EXPECT_EQ(EncodeDiscount(D(c.value), c.kind), D(c.code)) << c.value;
        Decimal value;
        // Starting from -1, which is no valid kind, proves that DecodeDiscount writes the result
        // itself.
        int kind = -1;
        DecodeDiscount(D(c.code), value, kind);
        EXPECT_EQ(value, D(c.value)) << c.code;
        // A zero value is stored as plain 0, so its kind cannot be recovered and comes back as 0
        // even when it was 1.
        EXPECT_EQ(kind, D(c.value).IsZero() ? 0 : c.kind) << c.code;
    }
}

TEST(SellTotals, LineAmountsAndConversions)
{
    TLineAmounts line;
    line.quantity = Decimal(3);
    line.price = D("33.333");
    line.discountPercent = Decimal(10);
    line.taxRate = Decimal(27);
    // 3 × 33.333 is 99.999, less 10 % is 89.9991, which rounds to 90; VAT and gross then follow
    // from that net.
    ComputeLineAmountsNetDriven(line, 2);
    EXPECT_EQ(line.net, D("90"));
    EXPECT_EQ(line.vat, D("24.3"));
    EXPECT_EQ(line.gross, D("114.3"));
    // Gross-driven in forints: 1000 at 27 % is 787 + 213; the price follows the net.
    line = {};
    line.quantity = Decimal(2);
    line.price = Decimal(1);
    line.taxRate = Decimal(27);
    line.gross = Decimal(1000);
    // 1000 / 1.27 rounds to 787 and the VAT is the remainder, 213; taking 27 % of 787 would round
    // to 212 and lose one forint of the gross. The price of 1 set above is overwritten with 787 /
    // 2 = 393.5, rounded to 394.
    ComputeLineAmountsGrossDriven(line, 0);
    EXPECT_EQ(line.net, Decimal(787));
    EXPECT_EQ(line.vat, Decimal(213));
    EXPECT_EQ(line.price, Decimal(394));
    // A value-only line: no quantity, the typed net stands.
    line = {};
    line.net = D("1500.004");
    line.taxRate = Decimal(5);
    ComputeLineAmountsNetDriven(line, 2);
    EXPECT_EQ(line.net, D("1500"));
    EXPECT_EQ(line.vat, D("75"));

    EXPECT_EQ(ConvertFromCurrency(D("1270"), D("390.5"), false), D("495935"));
    // The last argument turns the rate round: false multiplies on the way out of the currency,
    // true divides. ConvertToCurrency does the opposite, so each pair of calls returns to its
    // starting amount.
    EXPECT_EQ(ConvertFromCurrency(D("1000"), D("4"), true), D("250"));
    EXPECT_EQ(ConvertToCurrency(D("495935"), D("390.5"), false), D("1270"));
    EXPECT_EQ(ConvertToCurrency(D("250"), D("4"), true), D("1000"));
    // An unset rate gives zero, not the unconverted amount.
    EXPECT_TRUE(ConvertFromCurrency(D("1270"), Decimal(), false).IsZero());
    // 99.99 EUR at 390.55 in forints: 39050.5945 rounds to 39051.
    EXPECT_EQ(ConvertFromCurrency(D("99.99"), D("390.55"), false).Rounded(0), Decimal(39051));

    EXPECT_TRUE(HasTooManyDecimals(D("12.345"), 2));
    // Trailing zeros do not count as decimals; the value is judged, not the way it was typed.
    EXPECT_FALSE(HasTooManyDecimals(D("12.3400"), 2));
}

// The bank charge of a card payment: rounded in the sale's currency first, the home amount
// converted from that rounded charge, each VAT of its own amount.
TEST(SellTotals, BankCardChargeIsRoundedPerCurrency)
{
    struct Case
    {
        const char *gross, *percent, *taxRate, *rate;
        bool inverse;
        int decimals, homeDecimals;
        const char *amount, *vat, *homeAmount, *homeVat;
    };
    const Case cases[] = {
        {"12700", "1.5", "27", "1", false, 0, 0, "191", "52", "191", "52"},
        {"100.10", "1.5", "27", "390.5", false, 2, 0, "1.50", "0.41", "586", "158"},
        {"1000", "2", "0", "4", true, 2, 2, "20", "0", "5", "0"},
        {"-12700", "1.5", "27", "1", false, 0, 0, "-191", "-52", "-191", "-52"},
        {"12700", "0", "27", "1", false, 0, 0, "0", "0", "0", "0"},
    };
    for (const Case &c : cases) {
        // In the 390.5 case the charge is 1.5015, rounded to 1.50, then 585.75 at home, rounded to
        // 586. Its home VAT is 27 % of 586, so 158; converting the rounded 0.41 instead would give
        // 160. The negative case shows halves rounding away from zero: -190.5 becomes -191.
        const TBankCardCharge got =
            ComputeBankCardCharge(D(c.gross), D(c.percent), D(c.taxRate), D(c.rate), c.inverse, c.decimals, c.homeDecimals);
        EXPECT_EQ(got.amount, D(c.amount)) << c.gross << " " << c.rate;
        EXPECT_EQ(got.vat, D(c.vat)) << c.gross << " " << c.rate;
        EXPECT_EQ(got.homeAmount, D(c.homeAmount)) << c.gross << " " << c.rate;
        EXPECT_EQ(got.homeVat, D(c.homeVat)) << c.gross << " " << c.rate;
    }
}

TEST(SellTotals, DepositOffsetIsCappedByAbsoluteValue)
{
    const struct
    {
        const char *start, *typed, *result;
        bool capped;
    } cases[] = {{"1270", "-2000", "1270", true}, {"100", "150", "100", true},  {"100", "-80", "80", false},
                 {"-1270", "635", "635", false},  {"100", "100", "100", false}, {"100", "0", "0", false}};
    for (const auto &c : cases) {
        // Preset to the opposite of the expected flag, so the test fails if the function leaves it
        // untouched.
        bool capped = !c.capped;
        // Both signs are dropped and the smaller magnitude is returned, hence -1270 with 635 gives
        // 635. An amount equal to the start is not reported as capped.
        EXPECT_EQ(DepositOffsetAmount(D(c.start), D(c.typed), &capped), D(c.result)) << c.start << " " << c.typed;
        EXPECT_EQ(capped, c.capped) << c.start << " " << c.typed;
    }
}

TEST(SellTotals, ADepositsNewGrossIsSplitAtItsRateAndConvertedAtItsOwnRate)
{
    const struct
    {
        const char *gross, *taxRate;
        int decimals;
        const char *invoiceRate, *depositRate;
        const char *net, *vat, *homeNet, *homeVat;
    } cases[] = {
        // Forints at 27 %: 635 is 500 + 135, 1270 is 1000 + 270.
        {"635", "27", 0, "1", "1", "500", "135", "500", "135"},
        {"1270", "27", 0, "1", "1", "1000", "270", "1000", "270"},
        // The net is rounded, the VAT takes the rest.
        {"1000", "27", 0, "1", "1", "787", "213", "787", "213"},
        // No VAT: all net.
        {"800", "0", 0, "1", "1", "800", "0", "800", "0"},
        // Euro at 27 % on a euro invoice of rate 390: the home amounts at the deposit's
        // rate 385.5, rounded to forints.
        {"127", "27", 2, "390", "385.5", "100", "27", "38550", "10409"},
        {"100.01", "27", 2, "390", "385.5", "78.75", "21.26", "30358", "8196"},
    };
    for (const auto &c : cases) {
        // The invoice rate and the deposit rate differ in the euro cases so that a mix-up shows:
        // 100 at 385.5 is 38550, at 390 it would be 39000. Home net and home VAT are each
        // converted and rounded by themselves.
        const TDepositSplit d = SplitDepositGross(D(c.gross), D(c.taxRate), c.decimals, D(c.invoiceRate),
                                                  D(c.depositRate), 0, false);
        EXPECT_EQ(d.net, D(c.net)) << c.gross;
        EXPECT_EQ(d.vat, D(c.vat)) << c.gross;
        EXPECT_EQ(d.homeNet, D(c.homeNet)) << c.gross;
        EXPECT_EQ(d.homeVat, D(c.homeVat)) << c.gross;
        // The split may not gain or lose a unit, whichever way the net was rounded.
        EXPECT_EQ(d.net + d.vat, D(c.gross)) << c.gross;
    }
}

TEST(SellTotals, WriteErrorTable)
{
    const struct
    {
        int code;
        TSellWriteError::Kind kind;
        int textId;
    } cases[] = {{100, TSellWriteError::OnlineInvoice, 0},   {-20999, TSellWriteError::FirstFourArgs, 1013133},
                 {-20006, TSellWriteError::Formatted, 1011547}, {-20199, TSellWriteError::ByTextId, 1013008},
                 {-20873, TSellWriteError::Text, 1013149},     {-20100, TSellWriteError::Text, 1011476},
                 {-20901, TSellWriteError::Text, 0},           {-1, TSellWriteError::ServerTextOnly, 0},
                 {-20001, TSellWriteError::ServerTextOnly, 0}};
    for (const auto &c : cases) {
        // The kind and the text id are checked separately because a textId of 0 does not settle
        // the kind: -20901 is Text without an id, while -1 and -20001 are ServerTextOnly.
        const TSellWriteError e = SellWriteErrorFor(c.code);
        EXPECT_EQ(e.kind, c.kind) << c.code;
        EXPECT_EQ(e.textId, c.textId) << c.code;
    }
    // Having a message depends on the exact code, not on its sign: -3 has a text, -2 has none.
    EXPECT_EQ(ExciseMessageFor(-3).textId, 1012680);
    EXPECT_EQ(ExciseMessageFor(-2).textId, 0);
    EXPECT_EQ(ExciseMessageFor(1).textId, 0);
}
