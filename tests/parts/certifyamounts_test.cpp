// The supplier invoice's sums and the receipt line's amount rules on exact decimals:
// lines of 0.1 and 0.2 sum to a stated 0.3 without a rounding difference, the common
// order number skips memo lines and empties when two lines differ, the reference invoice
// is kept only when every line names the same one, and the receipt line's price, net,
// VAT and gross follow each other as typed; the open quantity of a received move bounds
// a line with its tolerance.

#include "parts/core/certifyamounts.h"

#include <gtest/gtest.h>

using qiro::Decimal;
using namespace qiro::parts;

namespace {

Decimal certDec(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

TCertifyLine line(int type, const char *net, const char *vat, const char *order = "", int book = 0, int reference = 0)
{
    TCertifyLine l;
    l.tempType = type;
    l.net = l.homeNet = certDec(net);
    l.vat = l.homeVat = certDec(vat);
    l.orderNo = QString::fromLatin1(order);
    l.bookId = book;
    l.originalInvoiceId = reference;
    return l;
}

} // namespace

TEST(CertifySums, DecimalLinesMatchTheStatedGrossExactly)
{
    const TCertifySums s = SumCertifyLines({line(1, "0.1", "0"), line(1, "0.2", "0")}, certDec("0.3"), 0);
    EXPECT_EQ(s.gross, certDec("0.3"));
    EXPECT_TRUE(s.round.IsZero());
    EXPECT_EQ(s.articleLines, 2);
    const TCertifySums none = SumCertifyLines({}, certDec("1270"), 0);
    EXPECT_EQ(none.round, certDec("1270"));
    EXPECT_TRUE(none.gross.IsZero());
}

TEST(CertifySums, OrderNumberSubcontractorAndReference)
{
    struct Case
    {
        const char *name;
        QList<TCertifyLine> lines;
        QString order;
        const char *subcontractor;
        int reference;
        bool same;
    } cases[] = {
        {"memo lines do not count", {line(8, "0", "0", "X"), line(1, "10", "2.7", " R-1 "), line(7, "5", "0", "R-1")},
         QStringLiteral("R-1"), "0", 0, true},
        {"two order numbers", {line(1, "10", "0", "R-1"), line(1, "5", "0", "R-2")}, QString(), "0", 0, true},
        {"subcontractor title", {line(7, "100", "27", "", 55), line(7, "40", "0", "", 9)}, QString(), "100", 0, true},
        {"one reference", {line(1, "-10", "-2.7", "", 0, -31), line(1, "-5", "0", "", 0, 31)}, QString(), "0", 31, true},
        {"two references", {line(1, "-10", "0", "", 0, 31), line(1, "-5", "0", "", 0, 32)}, QString(), "0", 0, false},
    };
    for (const Case &c : cases) {
        const TCertifySums s = SumCertifyLines(c.lines, Decimal(), 55);
        EXPECT_EQ(s.orderNo, c.order) << c.name;
        EXPECT_EQ(s.subcontractor, certDec(c.subcontractor)) << c.name;
        EXPECT_EQ(s.referenceInvoiceId, c.reference) << c.name;
        EXPECT_EQ(s.sameReference, c.same) << c.name;
    }
}

TEST(ReceiptAmounts, TypedAmountsDriveTheOthers)
{
    TReceiptAmounts a;
    a.decimals = 2;
    a.taxRate = Decimal(27);
    a.quantity = Decimal(3);
    a.price = certDec("-12.345");
    ReceiptPriceEntered(a);
    EXPECT_EQ(a.price, certDec("12.345"));
    EXPECT_EQ(a.net, certDec("37.04"));
    EXPECT_EQ(a.vat, certDec("10"));
    EXPECT_EQ(a.gross, certDec("47.04"));

    // A typed net turns the quantity to its sign and sets the unit price.
    a.net = certDec("-30");
    ReceiptNetEntered(a);
    EXPECT_EQ(a.quantity, Decimal(-3));
    EXPECT_EQ(a.price, Decimal(10));
    EXPECT_EQ(a.vat, certDec("-8.1"));

    // The gross gives the price only on a line without one.
    TReceiptAmounts g;
    g.decimals = 0;
    g.taxRate = Decimal(27);
    g.quantity = Decimal(2);
    g.gross = Decimal(2540);
    ReceiptGrossEntered(g);
    EXPECT_EQ(g.price, Decimal(1000));
    EXPECT_EQ(g.net, Decimal(2000));
    EXPECT_EQ(g.vat, Decimal(540));
    g.gross = Decimal(9999);
    ReceiptGrossEntered(g);
    EXPECT_EQ(g.price, Decimal(1000));

    // An import line never carries VAT.
    TReceiptAmounts i;
    i.import = true;
    i.taxRate = Decimal(27);
    i.quantity = Decimal(1);
    i.price = Decimal(100);
    i.vat = Decimal(27);
    ReceiptTotals(i);
    EXPECT_TRUE(i.vat.IsZero());
    EXPECT_EQ(i.gross, Decimal(100));
}

TEST(ReceiptAmounts, ChecksOfALine)
{
    EXPECT_TRUE(ReceiptQuantityFitsMove(certDec("5.0009"), Decimal(5)));
    EXPECT_FALSE(ReceiptQuantityFitsMove(certDec("5.002"), Decimal(5)));
    EXPECT_FALSE(ReceiptQuantityFitsMove(Decimal(-1), Decimal(5)));
    EXPECT_TRUE(ReceiptQuantityFitsMove(Decimal(-2), Decimal(-3)));
    EXPECT_FALSE(ReceiptQuantityFitsMove(Decimal(1), Decimal(-3)));

    TReceiptAmounts a;
    a.quantity = Decimal(2);
    a.price = Decimal(10);
    a.net = Decimal(21);
    EXPECT_TRUE(ReceiptNetMatchesPrice(a));
    a.net = certDec("21.01");
    EXPECT_FALSE(ReceiptNetMatchesPrice(a));

    a.net = Decimal(100);
    a.taxRate = Decimal(27);
    a.vat = certDec("27.9");
    EXPECT_TRUE(ReceiptVatPlausible(a));
    a.vat = certDec("28.5");
    EXPECT_FALSE(ReceiptVatPlausible(a));
    a.vat = Decimal(-27);
    EXPECT_FALSE(ReceiptVatPlausible(a));

    EXPECT_EQ(VariableSymbolDigits(QStringLiteral("VS 12-34/5")), QStringLiteral("12345"));
}

// Characters other than digits go as they are typed and the caret stays where it was
// among the digits; a Czech symbol is a number without leading zeros.
TEST(VariableSymbol, KeepsItsDigitsAndTheCaret)
{
    struct Case
    {
        const char *typed;
        int caret;
        bool czech;
        const char *text;
        int caretAfter;
    } cases[] = {
        {"12a3", 4, false, "123", 3},  {"1a23", 2, false, "123", 1}, {"a123", 1, false, "123", 0},
        {"00123", 5, false, "00123", 5}, {"00123", 5, true, "123", 3}, {"00123", 1, true, "123", 0},
        {"0", 1, true, "0", 1},         {"x", 1, true, "", 0},       {"12", 9, false, "12", 2},
    };
    for (const Case &c : cases) {
        const TTypedDigits out = VariableSymbolTyped(QString::fromLatin1(c.typed), c.caret, c.czech);
        EXPECT_EQ(out.text, QString::fromLatin1(c.text)) << c.typed << " " << c.caret << " " << c.czech;
        EXPECT_EQ(out.caret, c.caretAfter) << c.typed << " " << c.caret << " " << c.czech;
    }
}

TEST(CertifyRows, StyleOfALine)
{
    const auto fact = [](int type, const char *net, const char *price) {
        TCertifyRowFacts r;
        r.tempType = type;
        r.net = certDec(net);
        r.price = certDec(price);
        r.toId = 1;
        return r;
    };
    struct Case
    {
        const char *name;
        TCertifyRowFacts row;
        bool hungarian;
        int style;
    } cases[] = {
        {"plain article line", fact(1, "100", "50"), true, 0},
        {"zero price", fact(1, "100", "0"), true, 43},
        {"zero net cost line", fact(7, "0", "0"), true, 43},
        {"memo line", fact(8, "0", "0"), true, 0},
        {"import status", [&] { auto r = fact(1, "100", "50"); r.importStatus = true; return r; }(), false, 43},
        {"credit with analytics", [&] { auto r = fact(7, "-10", "10"); r.taxAnalytic = true; return r; }(), true, 43},
        {"credit with analytics outside HU", [&] { auto r = fact(7, "-10", "10"); r.taxAnalytic = true; return r; }(),
         false, 0},
        {"terms short", [&] { auto r = fact(7, "100", "100"); r.termType = true; r.terms = certDec("90"); r.value = certDec("100"); return r; }(),
         true, 61},
        {"received move without locator", [&] { auto r = fact(1, "100", "50"); r.storeMoveId = 5; return r; }(), true, 64},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CertifyRowStyle(c.row, c.hungarian), c.style) << c.name;
}
