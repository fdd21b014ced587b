// The RAPID order files byte for byte: the EDIFACT ORDERS message of one item (80-character
// lines, the segment count in UNT), five items giving UNT 30, an interchange of exactly four
// lines with no empty fifth, the in-house records and the rush line; the numbering of the
// site's range and the reference number; what is refused before a file is written.

#include "parts/orderfiles/rapidfiles.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

namespace pc = qiro::parts;

// Every test starts from this valid order and changes its own copy, so a refusal or a different
// byte comes from that one change. The item's values are part number, locator, an empty note and
// the quantity. The store quantity is left unset, and the in-house record then carries the
// quantity of 2.
pc::TRapidOrder oneItemOrder()
{
    pc::TRapidOrder o;
    o.iln = QStringLiteral("5998765432109");
    o.dealerCode = QStringLiteral("12345");
    o.shipToDealerCode = QStringLiteral("54321");
    o.selfCountry = o.mainCountry = QStringLiteral("HU");
    o.rapidNumber = QStringLiteral("00042");
    o.reference = 77;
    o.now = QDateTime(QDate(2026, 12, 20), QTime(8, 15));
    o.items = {{QStringLiteral("1234567"), QStringLiteral("A1.2"), QString(), 2}};
    return o;
}

TEST(RapidFiles, EdifactOrdersOfOneItem)
{
    // Lines break at 80 characters wherever that falls: the reference 00077 is cut after its third
    // digit, so the text cannot be searched line by line. UNT counts UNH and itself: ten fixed
    // segments and LIN, PIA, QTY and LOC for the item make 14. The locator is right-aligned to six
    // characters, its dot turned into an underscore.
    const QByteArray expected =
        "UNA:+.? 'UNB+UNOC:3+5998765432109:14+5022629105000:14:PARTSSO1+20261220:0815+000\r\n"
        "77'UNH+1+ORDERS:D:96A:UN:EAN008'BGM+220+00042+9'DTM+137:202612200815:203'NAD+SU+\r\n"
        "5022629105000::9'NAD+BY+5998765432109::9'LOC+8+HU54321'RFF+API:HU12345'LIN+1'PIA\r\n"
        "+5+1234567:SA'QTY+21:2'LOC+7+  A1_2'UNS+S'CNT+2:1'UNT+14+1'UNZ+1+00077'\r\n";
    EXPECT_EQ(pc::WriteEdifactOrders(oneItemOrder()), expected);
}

TEST(RapidFiles, SegmentCountLinesAndTestFlag)
{
    pc::TRapidOrder o = oneItemOrder();
    // Five items: UNH to UNT are 30 segments.
    o.items.clear();
    // The numbers run from 7654320 to 7654324, all of the seven characters an item may have. Ten
    // fixed segments and 5 x 4 make the 30.
    for (int i = 0; i < 5; ++i)
        o.items << pc::TRapidItem{QStringLiteral("765432%1").arg(i), QString(), QString(), 2.5};
    // The breaks are taken out first, since a searched segment may lie across the end of a line.
    const QString five = QString::fromLatin1(pc::WriteEdifactOrders(o)).remove(QStringLiteral("\r\n"));
    EXPECT_TRUE(five.contains(QStringLiteral("'UNT+30+1'"))) << five.toStdString();
    EXPECT_TRUE(five.contains(QStringLiteral("CNT+2:5'")));
    // 2.5 goes to the even 2; no locator gives an empty value.
    EXPECT_TRUE(five.contains(QStringLiteral("QTY+21:2'LOC+7+'"))) << five.toStdString();

    // Nine characters more make exactly 320: four full lines and nothing after them.
    o = oneItemOrder();
    // The one-item interchange is 311 characters: three full lines and 71. This code grows by five
    // and the next by four, which gives 320.
    o.dealerCode = QStringLiteral("1234567890");
    o.shipToDealerCode = QStringLiteral("543219876");
    const QByteArray exact = pc::WriteEdifactOrders(o);
    const QList<QByteArray> lines = exact.split('\n');
    // The last CR LF leaves one empty piece after the split, so four lines give five pieces; an
    // empty fifth line would give six.
    ASSERT_EQ(lines.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines.at(i).size(), 81) << i; // 80 and the CR
    EXPECT_TRUE(lines.at(4).isEmpty());

    o = oneItemOrder();
    o.test = true;
    // The flag is the last element of UNB: six separators leave five empty elements between the
    // reference and the 1. Without the flag the segment ends at the reference.
    EXPECT_TRUE(pc::WriteEdifactOrders(o).replace("\r\n", "").contains("+00077++++++1'UNH"));
}

TEST(RapidFiles, InHouseAndRushRecords)
{
    // The fields stand side by side without separators, so each must keep its width: three
    // characters for the country, seven for the dealer code, six for the order number, four for
    // the quantity.
    const QByteArray expected =
        "01059987654321095022629105000PARTSSO1      20261220081500077"
        "0\r\n"
        "020000001ORDERS22000042 9  20261220081550226291050005998765432109HU 54321  HU 12345  \r\n"
        "0300000011234567               SA0002                                 A1_2\r\n"
        "040000001\r\n"
        "05000000001000001\r\n"
        "06000000100077\r\n";
    EXPECT_EQ(pc::WriteRapidInHouse(oneItemOrder()), expected);

    QString refusal;
    // The first character is the last number given plus one: 1, 0 and 2 give 2, 1 and 3. With 7
    // the record ends in the locator, left-aligned in six characters and with its dot kept.
    EXPECT_EQ(pc::WriteFpoRush(oneItemOrder(), 7, 1, &refusal),
              QByteArray("2K0000000000077123456700002A1.2  \r\n"));
    // With 17 the same six characters stay blank, although the item has a locator.
    EXPECT_EQ(pc::WriteFpoRush(oneItemOrder(), 17, 0, &refusal), QByteArray("1K000000000007712345670000"
                                                                            "2      \r\n"));
    pc::TRapidOrder memo = oneItemOrder();
    // The note is written whole at the end of the record, beyond the six characters of the
    // locator.
    memo.items[0].memo = QStringLiteral("POLC-12-FELSO");
    EXPECT_EQ(pc::WriteFpoRush(memo, 5, 2, &refusal), QByteArray("3K000000000007712345670000"
                                                                 "2POLC-12-FELSO\r\n"));
    // A quantity of six digits does not fit the record.
    pc::TRapidOrder big = oneItemOrder();
    big.items[0].quantity = 123456;
    // One item that does not fit leaves the whole file empty, and the refusal names its part
    // number.
    EXPECT_TRUE(pc::WriteFpoRush(big, 5, 0, &refusal).isEmpty());
    EXPECT_EQ(refusal, QStringLiteral("1234567"));

    // An in-house field would carry a longer value cut: 12000 pieces as 1200, another dealer.
    struct Case
    {
        void (*change)(pc::TRapidOrder &);
        const char *field;
    } tooLong[] = {
        {[](pc::TRapidOrder &x) { x.items[0].storeQuantity = 12000; }, "1234567"},
        {[](pc::TRapidOrder &x) { x.dealerCode = QStringLiteral("12345678"); }, "Dealercode"},
        {[](pc::TRapidOrder &x) { x.shipToDealerCode = QStringLiteral("ABCDEFGH"); }, "Szállítási Dealercode"},
        {[](pc::TRapidOrder &x) { x.mainCountry = QStringLiteral("HUNG"); }, "Country"},
        {[](pc::TRapidOrder &x) { x.rapidNumber = QStringLiteral("1234567"); }, "RAPID order number"},
    };
    for (const Case &c : tooLong) {
        pc::TRapidOrder x = oneItemOrder();
        c.change(x);
        // Cleared so that the text of the case before cannot pass for this one's.
        refusal.clear();
        EXPECT_TRUE(pc::WriteRapidInHouse(x, &refusal).isEmpty()) << c.field;
        // Header fields are named by their label, an item by its part number. The labels have
        // accented letters, hence UTF-8.
        EXPECT_EQ(refusal, QString::fromUtf8(c.field));
    }
    // The widest values that fit are written whole.
    pc::TRapidOrder full = oneItemOrder();
    full.items[0].storeQuantity = 9999;
    full.dealerCode = QStringLiteral("1234567");
    const QByteArray fitting = pc::WriteRapidInHouse(full, &refusal);
    EXPECT_TRUE(fitting.contains("SA9999 ")) << fitting.toStdString();
    EXPECT_TRUE(fitting.contains("HU 1234567\r\n")) << fitting.toStdString();
}

TEST(RapidFiles, NumbersOfTheSiteRange)
{
    // After the maximum the numbering starts again at the minimum: 500 with the range 100 to 500
    // gives 00100. Shorter results are filled with zeros to five digits, longer ones keep their
    // length.
    struct Case
    {
        const char *in;
        int min, max;
        bool ok;
        const char *out;
    } cases[] = {
        {"00041", 1, 99999, true, "00042"},  {"99999", 100, 99999, true, "00100"},
        {"500", 100, 500, true, "00100"},    {"123456", 1, 999999, true, "123457"},
        {"12a45", 1, 99999, false, "12a45"},
    };
    for (const Case &c : cases) {
        QString number = QString::fromLatin1(c.in);
        EXPECT_EQ(pc::NextRapidOrderNumber(number, c.min, c.max), c.ok) << c.in;
        // The number is changed in place; one with a letter in it returns false and stays as it
        // was.
        EXPECT_EQ(number, QString::fromLatin1(c.out)) << c.in;
    }
    // 99990 + 20 would need six digits, so the second number is returned alone, not the remainder
    // 10.
    EXPECT_EQ(pc::RapidReferenceNumber(99990, 20), 20);
    EXPECT_EQ(pc::RapidReferenceNumber(120, 3), 123);
    EXPECT_EQ(pc::RapidLocCnv(QStringLiteral("  A1.2")), QStringLiteral("  A1_2"));
    // The separators of EDIFACT each become one underscore, so the length and the alignment stay.
    EXPECT_EQ(pc::RapidLocCnv(QStringLiteral("a'b+c:d?")), QStringLiteral("a_b_c_d_"));
    EXPECT_EQ(pc::RapidLocCnv(QStringLiteral("      ")), QString());
}

TEST(RapidFiles, RefusedBeforeWriting)
{
    pc::TRapidOrder o = oneItemOrder();
    EXPECT_TRUE(pc::RapidItemRefusal(o).isEmpty());
    EXPECT_TRUE(pc::RapidValueRefusal(o).isEmpty());
    o.items[0].partNumber = QStringLiteral("12345678");
    // The number before the bar tells the reason, here a part number of eight characters, and the
    // part follows it.
    EXPECT_EQ(pc::RapidItemRefusal(o), QStringLiteral("1003489|12345678"));
    o = oneItemOrder();
    // The EDIFACT writer rounds a fraction without a word, as 2.5 to 2 above, so this check has to
    // come before it.
    o.items[0].quantity = 1.5;
    EXPECT_EQ(pc::RapidItemRefusal(o), QStringLiteral("1003490|1234567"));

    struct Case
    {
        // A separator inside a value would end its element or segment early, and the Greek letter
        // is not in the Latin-1 set that UNOC declares. A bad locator or note is reported by the
        // item's part number.
        void (*change)(pc::TRapidOrder &);
        const char *field;
    } cases[] = {
        {[](pc::TRapidOrder &x) { x.dealerCode = QStringLiteral("12'45"); }, "Dealercode"},
        {[](pc::TRapidOrder &x) { x.shipToDealerCode = QStringLiteral("54+21"); }, "Szállítási Dealercode"},
        {[](pc::TRapidOrder &x) { x.iln = QStringLiteral("59987654321:9"); }, "FORD ILN number"},
        {[](pc::TRapidOrder &x) { x.items[0].partNumber = QStringLiteral("12?4567"); }, "12?4567"},
        {[](pc::TRapidOrder &x) { x.dealerCode = QStringLiteral("12Ω45"); }, "Dealercode"},
        {[](pc::TRapidOrder &x) { x.items[0].locator = QStringLiteral("Ω1"); }, "1234567"},
        // A line break in the item's note would split its record of the rush file.
        {[](pc::TRapidOrder &x) { x.items[0].memo = QStringLiteral("POLC\r\n12"); }, "1234567"},
        {[](pc::TRapidOrder &x) { x.shipToDealerCode = QStringLiteral("54\t21"); }, "Szállítási Dealercode"},
    };
    for (const Case &c : cases) {
        pc::TRapidOrder x = oneItemOrder();
        c.change(x);
        EXPECT_EQ(pc::RapidValueRefusal(x), QString::fromUtf8(c.field)) << c.field;
    }
}

} // namespace
