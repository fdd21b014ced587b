// The make files byte for byte: Volvo's batch (the header counting every row, two item
// texts a line, an odd last item alone) appended after what the day's file held, and the
// SAP lines (a decimal point, the location by the installation's setting); Volvo's
// numbering of its range.

#include "parts/orderfiles/makefiles.h"
#include "parts/orderfiles/makeorderforms.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

namespace pc = qiro::parts;

// Four rows with the third one cancelled, so its number 3 is missing between 2 and 4. This shows
// whether a writer keeps the rows' own numbers or counts again. One row has a location, the others
// have none.
QList<pc::TMakeFileItem> threeItemsAndACancelledOne()
{
    return {{QStringLiteral("31262048"), QString(), QString(), 2, 1, false},
            {QStringLiteral("30757567"), QString(), QString(), 10, 2, false},
            {QStringLiteral("VOE11110683"), QString(), QString(), 1, 3, true},
            {QStringLiteral("32140129"), QStringLiteral("A-01"), QString(), 4, 4, false}};
}

TEST(MakeFiles, VolvoBatchTwoItemsALine)
{
    // The header ends in 4 although three items are written. The items keep their row numbers, so
    // the last one ends in 0000000004, and it stands alone on its line because the cancelled row
    // is not paired with it.
    const QByteArray expected = "DHD00H123452612200000004\r\n"
                                "D2031262048            0300002V-1234    0000000001D2030757567            "
                                "0300010V-1234    0000000002\r\n"
                                "D2032140129            0300004V-1234    0000000004\r\n";
    EXPECT_EQ(pc::WriteVolvoBatch(QStringLiteral("H12345"), QDate(2026, 12, 20), threeItemsAndACancelledOne(),
                                  QStringLiteral("V-1234")),
              expected);

    // The batch goes after what the day's file already holds.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HH12345D20.DAT"));
    {
        // The inner block closes the file, and so writes out its contents, before the batch is
        // appended to it.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("DHD00H123452612200000001\r\n");
    }
    ASSERT_TRUE(AppendWhole(path, expected));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("DHD00H123452612200000001\r\n") + expected);
    // The folder does not exist, so the file cannot be opened. The failure has to come back as
    // false, and the folder is not made on the way.
    EXPECT_FALSE(AppendWhole(dir.filePath(QStringLiteral("missing/x.DAT")), expected));
}

TEST(MakeFiles, SapLinesAndNumbers)
{
    // A copy of its own, so the changes below give one fractional quantity and one memo with
    // spaces around it.
    QList<pc::TMakeFileItem> items = threeItemsAndACancelledOne();
    items[0].quantity = 1.5;
    items[1].memo = QStringLiteral(" POLC 3 ");
    // With setting 2 the location comes from the memo, trimmed to "POLC 3", or from the row's own
    // location "A-01". The first row has neither and ends right after the semicolon.
    EXPECT_EQ(pc::WriteSapOrder(items, 2),
              QByteArray("31262048;1.5;\r\n30757567;10;POLC 3\r\n32140129;4;A-01\r\n"));
    // With setting 0 the location is six spaces in each line, whatever the row holds.
    EXPECT_EQ(pc::WriteSapOrder(items, 0),
              QByteArray("31262048;1.5;      \r\n30757567;10;      \r\n32140129;4;      \r\n"));
    bool none = false;
    // The check gives back the part number of the row it refuses, here the one with 1.5 pieces, as
    // the others are whole.
    EXPECT_EQ(pc::MakeFileQuantityRefusal(items, &none), QStringLiteral("31262048"));
    QList<pc::TMakeFileItem> cancelled{{QStringLiteral("1"), QString(), QString(), 1, 1, true}};
    EXPECT_TRUE(pc::MakeFileQuantityRefusal(cancelled, &none).isEmpty());
    // Nothing is refused when the only row is cancelled, so the flag has to tell the caller that
    // there is nothing to order.
    EXPECT_TRUE(none);

    QString number = QStringLiteral("1998");
    // The number is raised in place and starts again at the lower end after the upper one: 1998,
    // 1999, then 1000.
    EXPECT_TRUE(pc::IncStrNum(number, 1000, 1999));
    EXPECT_EQ(number, QStringLiteral("1999"));
    EXPECT_TRUE(pc::IncStrNum(number, 1000, 1999));
    EXPECT_EQ(number, QStringLiteral("1000"));
    number = QStringLiteral("V12");
    // A text that is not a number gives false and must stay as it was, so the caller does not lose
    // it.
    EXPECT_FALSE(pc::IncStrNum(number, 1000, 1999));
    EXPECT_EQ(number, QStringLiteral("V12"));
}

TEST(MakeFiles, PeugeotLinesOfEveryRow)
{
    // The halves are chosen to show the rounding to the even neighbour: 2.5 is written as 00002
    // and 3.5 as 00004. The second row is cancelled and written all the same.
    const QList<pc::TMakeFileItem> items{{QStringLiteral("123456"), QString(), QString(), 2.5, 1, false},
                                         {QStringLiteral("1234567"), QString(), QString(), 3.5, 2, true}};
    EXPECT_EQ(pc::PeugeotFileDate(QStringLiteral("2026.12.20")), QStringLiteral("261220"));
    // The six digit part number is filled with zeros to ten, while the seven digit one stays as it
    // is and is followed by spaces up to the same width.
    EXPECT_EQ(pc::WritePeugeotOrder(u'P', QStringLiteral("00042"), QStringLiteral("261220"),
                                    QStringLiteral("12345"), items),
              QByteArray("HUAP  00042 26122012345  0000123456   00002\r\n"
                         "HUAP  00042 26122012345  1234567      00004\r\n"));
}

TEST(MakeFiles, SuzukiFilesOfAHundredRows)
{
    QList<pc::TMakeFileItem> items;
    // 250 rows fill two files of a hundred and leave fifty for the third. The first has a
    // fractional quantity and the second is cancelled, so the start of the first file shows both
    // cases.
    for (int i = 0; i < 250; ++i)
        items << pc::TMakeFileItem{QStringLiteral("09111-%1").arg(i, 5, 10, QLatin1Char('0')), QString(), QString(),
                                   i == 0 ? 2.5 : 1, i + 1, i == 1};
    const auto files = pc::WriteSuzukiFiles(QStringLiteral("SZR/2026/5"), items);
    // The files are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(files.size(), 3);
    // The slashes of the order number become underscores, and the number of the file follows,
    // counted from 1.
    EXPECT_EQ(files.at(0).first, QStringLiteral("SZR_2026_5_1.txt"));
    EXPECT_EQ(files.at(2).first, QStringLiteral("SZR_2026_5_3.txt"));
    EXPECT_EQ(files.at(0).second.count("\r\n"), 100);
    EXPECT_EQ(files.at(1).second.count("\r\n"), 100);
    EXPECT_EQ(files.at(2).second.count("\r\n"), 50);
    // Every row, the cancelled one too, with a decimal point.
    EXPECT_TRUE(files.at(0).second.startsWith("09111-00000\t2.5\r\n09111-00001\t1\r\n"));
    // An order number that would leave the folder gives no file at all.
    EXPECT_TRUE(pc::WriteSuzukiFiles(QStringLiteral("../x"), items).isEmpty());
    // A backslash is refused, not replaced as the slashes of an ordinary order number are.
    EXPECT_TRUE(pc::WriteSuzukiFiles(QStringLiteral("a\\b"), items).isEmpty());
}

TEST(MakeFiles, NissanRecordsAndTheirFileName)
{
    pc::TNissanOrder order;
    order.siteName = QStringLiteral("Demo Autóház Kft. Budapest XI");
    order.fileOrderNumber = QStringLiteral("D123-20261220-001");
    order.dealerCode = QStringLiteral("N0042");
    order.siteCode = QStringLiteral("D123");
    order.userName = QStringLiteral("Kovács Péter");
    order.version = QStringLiteral("3.972.02");
    order.ownNumber = QStringLiteral("2026122001");
    order.orderType = 8;
    // 28 characters: the number whole, the name cut.
    EXPECT_EQ(pc::NissanFileName(order), QStringLiteral("Demo AutóháD123_20261220_001.dat"));
    // The part numbers x, y and z must not appear in the output, as the records carry the
    // catalogue number given last. The cancelled row is left out.
    const QList<pc::TMakeFileItem> items{
        {QStringLiteral("x"), QString(), QString(), 3, 1, false, -1, QString(), QStringLiteral("KE90090134")},
        {QStringLiteral("y"), QString(), QString(), 1, 2, true, -1, QString(), QStringLiteral("CANCELLED")},
        {QStringLiteral("z"), QString(), QString(), 1.5, 3, false, -1, QString(), QStringLiteral("16546ED000")}};
    // The accented letters are single bytes of the code page. The literals are split after \xe1
    // because a hex escape would take the following D123 or c as more of its digits. Quantities
    // end in the same column before "00J-", so 3 and 1.5 give lines of equal length, and the
    // user's name is filled to 30 characters.
    const QByteArray expected = QByteArray("ADemo Aut\xf3h\xe1" "D123_20261220_001.datN00421\r\n") +
                                "BD1232  202612207 " + QByteArray("Kov\xe1" "cs P\xe9ter") + QByteArray(18, ' ') +
                                "3.972.02  2026122001\r\n"
                                "CKE90090134          300J-\r\n"
                                "C16546ED000        1.500J-\r\n";
    EXPECT_EQ(pc::WriteNissanOrder(order, items), expected);
    QString number, fileNumber;
    // With no earlier number the day starts at 1. The own number has two digits for the counter
    // and the file's has three, so 2026122007 is followed by 2026122008 and by 008 in the file
    // number.
    pc::NissanNextNumbers(QString(), QDate(2026, 12, 20), QStringLiteral("D123"), number, fileNumber);
    EXPECT_EQ(number, QStringLiteral("2026122001"));
    EXPECT_EQ(fileNumber, QStringLiteral("D123-20261220-001"));
    pc::NissanNextNumbers(QStringLiteral("2026122007"), QDate(2026, 12, 20), QStringLiteral("D123"), number, fileNumber);
    EXPECT_EQ(number, QStringLiteral("2026122008"));
    EXPECT_EQ(fileNumber, QStringLiteral("D123-20261220-008"));
    order.fileOrderNumber = QStringLiteral("D1/../x");
    // The order number becomes part of a file name, so one with a path in it gives no name at all.
    EXPECT_TRUE(pc::NissanFileName(order).isEmpty());
}

TEST(MakeFiles, TextsTheCodePageCannotHoldAreFound)
{
    // The capital omega is not in the code page, while the Hungarian letters of the plain item
    // below are and must pass.
    const QString greek = QStringLiteral("\u03a9-77");
    pc::TMakeFileItem plain;
    plain.partNumber = QStringLiteral("Őrző-01");
    plain.catalogueNumber = QStringLiteral("KE900");
    plain.quantity = 1;
    EXPECT_TRUE(pc::UnwritableMakeFileText({plain}, {QStringLiteral("Kovács Péter")}).isEmpty());
    // A pointer to member lets one loop put the bad text into each of the four text fields in
    // turn.
    struct Case {
        QString pc::TMakeFileItem::*field;
        const char *what;
    };
    for (const Case &c : {Case{&pc::TMakeFileItem::partNumber, "part"}, Case{&pc::TMakeFileItem::catalogueNumber, "catalogue"},
                          Case{&pc::TMakeFileItem::locator, "locator"}, Case{&pc::TMakeFileItem::memo, "memo"}}) {
        // A fresh copy each time, so one field at a time is wrong and the result can come from
        // that field alone.
        pc::TMakeFileItem bad = plain;
        bad.*c.field = greek;
        // The good item stands first, so the check has to go on past it to find the bad one.
        EXPECT_EQ(pc::UnwritableMakeFileText({plain, bad}), greek) << c.what;
    }
    // The texts of the order's header are checked like those of the items, and here too the bad
    // one stands behind a good one.
    EXPECT_EQ(pc::UnwritableMakeFileText({plain}, {QStringLiteral("N0042"), greek}), greek);
}

} // namespace
