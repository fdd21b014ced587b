// The commands of a fiscal receipt per register type, read as texts: item lines with
// their VAT codes and fixed columns, cash item lines, the openings of sales, deposits
// and withdrawals, the payments with their card and cash parts, the footer, the closing
// and the copy of a printed receipt.

#include "invoicing/cashreg/receiptlines.h"

#include <gtest/gtest.h>

using namespace qiro::invoicing;

namespace {

// The escape character stands apart and is joined with + because a C++ hex escape swallows every
// hex digit that follows it: written in one literal, "\x1b" and then "1B" would read as the single
// character 0x1b1b. The command letters b, e and C are hex digits as well.
const QString Esc = QStringLiteral("\x1b");

// The three rates differ so that the code in an expected line shows which rate was matched: 20
// gives 1 or A, 10 gives 2 or B, 5 gives 3. A rate of 0 matches none of them and comes out as 7 on
// type 1.
TReceiptSettings rlSettings(int type)
{
    TReceiptSettings s;
    s.type = type;
    s.rateA = 20;
    s.rateB = 10;
    s.rateC = 5;
    s.cashName = QStringLiteral("Hotovosť");
    s.cardName = QStringLiteral("Karta");
    return s;
}

// The card amount is a part of the amount, not an addition to it: 100 with 40 by card leaves 60 in
// cash. An invoice of 0 stands for a voucher without one, and the direction is "J" for incoming
// and "T" for outgoing money.
TReceiptVoucher rlVoucher(double amount, double card, int invoice, const char *direction = "J")
{
    TReceiptVoucher v;
    v.amount = amount;
    v.cardAmount = card;
    v.invoiceId = invoice;
    v.direction = QString::fromLatin1(direction);
    v.voucherNumber = QStringLiteral("PB-2024/000012");
    v.customerName = QStringLiteral("Dunakanyar Flotta Kft.");
    return v;
}

// The net value is that of the whole line and the VAT is worked out from it: net 10 at 20 percent
// gives VAT 2 and 12 with VAT. Price and quantity are taken as given and not checked against the
// net value, so a new case has to keep them consistent itself.
TReceiptInvoiceItem rlItem(double net, double rate, double quantity, double price, const QString &unit)
{
    TReceiptInvoiceItem i;
    i.netto = net;
    i.taxRate = rate;
    i.vat = net * rate / 100;
    i.withVat = net + i.vat;
    i.quantity = quantity;
    i.price = price;
    // QString::number writes a decimal point whatever the locale, which is why the type 4 line
    // expects 10.5 where the type 2 refund expects 10,5.
    i.quantityText = QString::number(quantity);
    i.priceText = QString::number(price);
    i.unit = unit;
    i.name = QStringLiteral("Olajszűrő");
    return i;
}

// A Dll command keeps its method name and its parameter apart, and the parentheses in the expected
// texts are added here. An empty parameter still gives a pair, as in printDuplicateReceipt().
QString rlLine(const TReceiptCommand &c)
{
    return c.kind == TReceiptCommand::Dll ? c.text + u'(' + c.parameter + u')' : c.text;
}

// The order of the commands is kept, so comparing the lists also checks their sequence and number,
// not just the texts.
QStringList rlLines(const TReceiptCommands &commands)
{
    QStringList out;
    for (const TReceiptCommand &c : commands)
        out << rlLine(c);
    return out;
}

} // namespace

TEST(ReceiptLines, InvoiceItemLinesPerType)
{
    // The sign of the voucher and that of the line together choose the type 3 command: both
    // positive is a sale, both negative a return, and a negative line on a positive voucher a
    // discount. The discount's 2,2 is net -2 with 10 percent VAT, written without its sign and
    // with a decimal comma.
    const struct
    {
        int type;
        double amount, net, rate, quantity, price;
        const char *unit;
        // On types 1 and 6 the total after the VAT code is right-aligned in nine characters: net
        // 10.42 at 20 percent is 12.504 and prints as four spaces and 12.50. An empty unit prints
        // as ks, and type 7 yields no commands.
        QStringList lines;
    } cases[] = {
        // The fixed columns: 20 characters padded to 23, then the VAT code and the side.
        {1, 12.5, 10.42, 20, 1, 12.5, "ks",
         {QStringLiteral("Olajszűrő"), QStringLiteral("   1.000 ks x  12.50   ") + Esc + QStringLiteral("1B    12.50 EUR")}},
        // A refund's credit line at level A: 4 followed by A.
        {1, -50, -41.67, 20, -1, 50, "",
         {QStringLiteral("Olajszűrő"), QStringLiteral("  -1.000 ks x  50.00   ") + Esc + QStringLiteral("4A   -50.00 EUR")}},
        {1, 10, 10, 0, 1, 10, "ks",
         {QStringLiteral("Olajszűrő"), QStringLiteral("   1.000 ks x  10.00   ") + Esc + QStringLiteral("7B    10.00 EUR")}},
        {6, 24, 10, 10, 2, 5.5, "l",
         {QStringLiteral("^DOlajszűrő^k"), QStringLiteral("^Q2^kl  x ^J5,5^k      ") + Esc + QStringLiteral("2NNN    11.00 EUR")}},
        {2, 12, 10, 20, 1, 12, "ks", {QStringLiteral("printRecItem(Olajszűrő\t12\t1\t1\t12\tks\t\t)")}},
        {2, -12, -10, 5, -2, 6, "ks", {QStringLiteral("printRecItemRefund(Olajszűrő\t10,5\t2\t3\t6\tks\t\t)")}},
        {3, 12, 10, 20, 1, 12, "ks", {QStringLiteral("ItemSale:1,Olajszűrő,12,A,1,12,ks")}},
        {3, 12, -2, 10, 1, 2.2, "ks", {QStringLiteral("itemDiscount:1,Olajszűrő,0,2,2,B")}},
        {3, -12, -10, 20, -1, 12, "ks", {QStringLiteral("ItemReturn:1,Olajszűrő,12,A,-1,12,ks")}},
        {4, 12, 10, 5, 1, 10.5, "ks", {QStringLiteral("S,1,______,_,__;Olajszűrő;10.5;1;1;1;3;0;0;ks;")}},
        {7, 12, 10, 20, 1, 12, "ks", {}},
    };
    for (const auto &c : cases) {
        // The counter numbers the type 3 lines and is raised by the call, so each case starts
        // again from 0 to get the 1 in its expected text.
        int counter = 0;
        const TReceiptCommands commands =
            InvoiceItemCommands(rlSettings(c.type), rlVoucher(c.amount, 0, 5), rlItem(c.net, c.rate, c.quantity, c.price,
                                                                                        QString::fromLatin1(c.unit)),
                                counter);
        // The check does not stop the loop; the type and net value added to the message tell which
        // row failed.
        EXPECT_EQ(rlLines(commands), c.lines) << c.type << " " << c.net;
    }
}

TEST(ReceiptLines, NamesAreCutToFortyForTypeThreeOnly)
{
    // Forty-five characters are five over the limit. The comma expected right after the fortieth x
    // proves that the name was cut there, since a longer name would have another x in that place.
    TReceiptInvoiceItem item = rlItem(10, 20, 1, 12, QStringLiteral("ks"));
    item.name = QString(45, u'x');
    int counter = 0;
    EXPECT_TRUE(InvoiceItemCommands(rlSettings(3), rlVoucher(12, 0, 5), item, counter)
                    .first()
                    .text.startsWith(QStringLiteral("ItemSale:1,") + QString(40, u'x') + u','));
    EXPECT_EQ(InvoiceItemCommands(rlSettings(1), rlVoucher(12, 0, 5), item, counter).first().text, QString(45, u'x'));
    // Both calls share the counter: the type 3 line raised it from 0 to 1 and the type 1 line left
    // it alone.
    EXPECT_EQ(counter, 1);
}

TEST(ReceiptLines, CashItemLinesPerType)
{
    TReceiptCashItem item{QStringLiteral("Befizetés SZ-2024/000118"), QStringLiteral("Befizetés"),
                          QStringLiteral("SZ-2024/000118"), 127.5};
    const struct
    {
        int type;
        bool customer;
        // The customer's name goes to a different place per type: a line of its own on type 1, the
        // last field of the same command on type 2. Type 4 prints it even with the setting off,
        // while types 3 and 6 expect no name here.
        QStringList lines;
    } cases[] = {
        {1, true,
         {item.name, QStringLiteral("Dunakanyar Flotta Kft."), QString(23, u' ') + Esc + QStringLiteral("0   127.50 EUR")}},
        {6, false,
         {QStringLiteral("Befizetés ^ISZ-2024/000118^k"), QString(23, u' ') + Esc + QStringLiteral("0NNN   127.50 EUR")}},
        {2, true, {QStringLiteral("printRecItem(Befizetés SZ-2024/000118\t127,5\t1\t6\t\t\t\tDunakanyar Flotta Kft.)")}},
        {3, false, {QStringLiteral("ItemSale:1,Befizetés SZ-2024/000118,127,5,A,1,1,ks")}},
        {4, false, {item.name, QStringLiteral("Dunakanyar Flotta Kft.")}},
    };
    for (const auto &c : cases) {
        TReceiptSettings s = rlSettings(c.type);
        s.printCustomerName = c.customer;
        int counter = 0;
        EXPECT_EQ(rlLines(CashItemCommands(s, rlVoucher(127.5, 0, 0), item, counter)), c.lines) << c.type;
    }
}

TEST(ReceiptLines, OpeningsOfSalesDepositsAndWithdrawals)
{
    const struct
    {
        int type;
        double amount, card;
        int invoice;
        const char *direction;
        // An outgoing voucher opens a withdrawal even when it has an invoice, as the type 1 and 3
        // rows with invoice 5 show; the invoice separates a sale from a deposit only for incoming
        // money. Deposits split the amount, but in different orders: type 2 gives cash 60 before
        // card 40, type 3 gives card 20 before cash 30.
        QStringList lines;
    } cases[] = {
        {1, 100, 0, 5, "J", {Esc + u'b'}},
        {6, 100, 0, 0, "J", {Esc + QStringLiteral("V^t")}}, // no invoice, no account: a deposit
        {2, -100, 0, 5, "J", {QStringLiteral("beginFiscalReceipt(2\tPB-2024/000012)")}},
        {3, 100, 0, 5, "J", {QStringLiteral("paragonbegin:0,0,0,0,0,0,")}},
        {4, 80, 0, 0, "J", {QStringLiteral("I,1,______,_,__;0;80;;;;")}},
        {2, 100, 40, 0, "J",
         {QStringLiteral("beginFiscalReceipt(3\tPB-2024/000012)"), QStringLiteral("printRecCash(60\t1)"),
          QStringLiteral("printRecCash(40\t2)")}},
        {3, 50, 20, 0, "J",
         {QStringLiteral("paragonbegin:0,5,0,0,0,0,"), QStringLiteral("depositeInDrawer:1,Vklad Karta,0,20,1"),
          QStringLiteral("depositeInDrawer:2,Vklad,0,30,16")}},
        // A withdrawal of 30, 10 of it by card: counters 1 and 2.
        {3, 30, 10, 5, "T",
         {QStringLiteral("paragonbegin:0,5,0,0,0,0,"), QStringLiteral("depositeInDrawer:1,Výber Karta,1,10,1"),
          QStringLiteral("depositeInDrawer:2,Výber,1,20,16")}},
        {1, 30, 0, 5, "T", {Esc + u'v'}},
        {4, 30, 0, 0, "T", {QStringLiteral("I,1,______,_,__;1;30;;;;")}},
    };
    for (const auto &c : cases) {
        // A counter carried over from an earlier case would shift the numbers in the type 3 drawer
        // lines, which are expected to begin at 1.
        int counter = 0;
        EXPECT_EQ(rlLines(OpeningCommands(rlSettings(c.type), rlVoucher(c.amount, c.card, c.invoice, c.direction),
                                          counter)),
                  c.lines)
            << c.type << " " << c.direction << " " << c.amount;
    }
}

TEST(ReceiptLines, PaymentsSplitIntoCardAndCash)
{
    const struct
    {
        int type;
        double amount, card;
        const char *direction;
        // Type 1 prints payments only with this setting on: the same kind of voucher gives no
        // lines without it. The other types in the table print theirs with it off.
        bool paytypeOnPrint;
        // A card part of 0 adds no card line. Type 2 repeats the full total beside each part, 100
        // with 60 and 100 with 40, and a negative total goes out with 0 as its part. Type 3 puts
        // the card first, with the same codes 1 for card and 16 for cash as its drawer lines.
        QStringList lines;
    } cases[] = {
        {2, 100, 40, "J", false,
         {QStringLiteral("printRecTotal(100\t60\tHotovosť\t\t)"), QStringLiteral("printRecTotal(100\t40\tKarta\t\t)")}},
        {2, -100, 0, "J", false, {QStringLiteral("printRecTotal(-100\t0\tHotovosť\t\t)")}},
        // Type 6 outgoing: both the payment and the total turned negative.
        {6, 20, 0, "T", false, {Esc + QStringLiteral("P1-20"), Esc + QStringLiteral("k-20")}},
        {1, 100, 40, "J", false, {}},
        {1, 100, 40.5, "J", true, {Esc + QStringLiteral("P159,5"), Esc + QStringLiteral("P240,5")}},
        {3, 100, 40, "J", false,
         {QStringLiteral("Payment:1,1,100,40,0,Karta"), QStringLiteral("Payment:2,16,100,60,0,Hotovosť")}},
        {4, 100, 40, "J", false,
         {QStringLiteral("T,1,______,_,__;1;60;;;;"), QStringLiteral("T,1,______,_,__;2;40;;;;")}},
    };
    for (const auto &c : cases) {
        TReceiptSettings s = rlSettings(c.type);
        s.paytypeOnPrint = c.paytypeOnPrint;
        int counter = 0;
        EXPECT_EQ(rlLines(PaymentCommands(s, rlVoucher(c.amount, c.card, 5, c.direction), counter)), c.lines)
            << c.type << " " << c.amount << " " << c.card;
    }
}

TEST(ReceiptLines, FooterClosingAndCopies)
{
    TReceiptSettings s = rlSettings(1);
    s.printUserName = true;
    s.printDelegate = true;
    TReceiptVoucher v = rlVoucher(30, 0, 5, "T");
    v.orderNumber = QStringLiteral("R-77");
    v.userName = QStringLiteral("Kiss Anna");
    v.delegate = QStringLiteral("Nagy Béla");
    const QStringList footer = rlLines(FooterCommands(s, v, QStringLiteral("Kifizetés")));
    // A shorter footer ends the test here, before the reads by index below could go past the end
    // of the list.
    ASSERT_EQ(footer.size(), 11);
    EXPECT_EQ(footer.at(0), QStringLiteral("Belső biz.száma PB-2024/000012"));
    EXPECT_EQ(footer.at(1), QStringLiteral("Rendelés szám  : R-77"));
    EXPECT_EQ(footer.at(2), QStringLiteral("Kiálította  : Kiss Anna"));
    // An empty line is expected between the user and the delegate, so it counts as one of the
    // eleven.
    EXPECT_EQ(footer.at(3), QString());
    EXPECT_EQ(footer.at(4), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(footer.at(5), QStringLiteral("Kifizetés"));
    // Not documented, or an outgoing type 3 document: no footer.
    EXPECT_TRUE(FooterCommands(s, rlVoucher(30, 0, 0), QString()).isEmpty());
    // This is the voucher that gave eleven lines on type 1, so its invoice and number are not what
    // empties the footer.
    EXPECT_TRUE(FooterCommands(rlSettings(3), v, QString()).isEmpty());

    EXPECT_EQ(rlLines(ClosingCommands(rlSettings(1))), QStringList{Esc + u'e'});
    EXPECT_EQ(rlLines(ClosingCommands(rlSettings(2))), QStringList{QStringLiteral("endFiscalReceipt(1)")});
    EXPECT_EQ(rlLines(ClosingCommands(rlSettings(3))), QStringList{QStringLiteral("paragonend:0,0")});
    // The copy of receipt 123 of 5 January 2024.
    EXPECT_EQ(rlLines(CopyCommands(1, QStringLiteral("20240105"), QStringLiteral("123"))),
              QStringList{Esc + QStringLiteral("CB20240105123")});
    // Type 6 leaves the date out and ends the copy in the same command, with the escape sequence
    // that type 1 sends as its closing.
    EXPECT_EQ(rlLines(CopyCommands(6, QStringLiteral("20240105"), QStringLiteral("123"))),
              QStringList{Esc + QStringLiteral("C123CR") + Esc + u'e'});
    EXPECT_EQ(rlLines(CopyCommands(2, QString(), QString())), QStringList{QStringLiteral("printDuplicateReceipt()")});
    // The default unit is put in before the padding, so an empty unit becomes ks and two spaces
    // rather than four spaces.
    EXPECT_EQ(PadUnit(QString(), 4), QStringLiteral("ks  "));
}
