// The make files byte for byte: Volvo's batch (the header counting every row, two item
// texts a line, an odd last item alone) appended after what the day's file held, and the
// SAP lines (a decimal point, the location by the installation's setting); Volvo's
// numbering of its range.

#include "parts/orderfiles/makefiles.h"
#include "parts/orderfiles/makeorderforms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

namespace pc = qiro::parts;

QList<pc::TMakeFileItem> threeItemsAndACancelledOne()
{
    return {{QStringLiteral("31262048"), QString(), QString(), 2, 1, false},
            {QStringLiteral("30757567"), QString(), QString(), 10, 2, false},
            {QStringLiteral("VOE11110683"), QString(), QString(), 1, 3, true},
            {QStringLiteral("32140129"), QStringLiteral("A-01"), QString(), 4, 4, false}};
}

TEST(MakeFiles, VolvoBatchTwoItemsALine)
{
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
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("DHD00H123452612200000001\r\n");
    }
    ASSERT_TRUE(AppendWhole(path, expected));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("DHD00H123452612200000001\r\n") + expected);
    EXPECT_FALSE(AppendWhole(dir.filePath(QStringLiteral("missing/x.DAT")), expected));
}

TEST(MakeFiles, SapLinesAndNumbers)
{
    QList<pc::TMakeFileItem> items = threeItemsAndACancelledOne();
    items[0].quantity = 1.5;
    items[1].memo = QStringLiteral(" POLC 3 ");
    EXPECT_EQ(pc::WriteSapOrder(items, 2),
              QByteArray("31262048;1.5;\r\n30757567;10;POLC 3\r\n32140129;4;A-01\r\n"));
    EXPECT_EQ(pc::WriteSapOrder(items, 0),
              QByteArray("31262048;1.5;      \r\n30757567;10;      \r\n32140129;4;      \r\n"));
    bool none = false;
    EXPECT_EQ(pc::MakeFileQuantityRefusal(items, &none), QStringLiteral("31262048"));
    QList<pc::TMakeFileItem> cancelled{{QStringLiteral("1"), QString(), QString(), 1, 1, true}};
    EXPECT_TRUE(pc::MakeFileQuantityRefusal(cancelled, &none).isEmpty());
    EXPECT_TRUE(none);

    QString number = QStringLiteral("1998");
    EXPECT_TRUE(pc::IncStrNum(number, 1000, 1999));
    EXPECT_EQ(number, QStringLiteral("1999"));
    EXPECT_TRUE(pc::IncStrNum(number, 1000, 1999));
    EXPECT_EQ(number, QStringLiteral("1000"));
    number = QStringLiteral("V12");
    EXPECT_FALSE(pc::IncStrNum(number, 1000, 1999));
    EXPECT_EQ(number, QStringLiteral("V12"));
}

TEST(MakeFiles, PeugeotLinesOfEveryRow)
{
    const QList<pc::TMakeFileItem> items{{QStringLiteral("123456"), QString(), QString(), 2.5, 1, false},
                                         {QStringLiteral("1234567"), QString(), QString(), 3.5, 2, true}};
    EXPECT_EQ(pc::PeugeotFileDate(QStringLiteral("2026.12.20")), QStringLiteral("261220"));
    EXPECT_EQ(pc::WritePeugeotOrder(u'P', QStringLiteral("00042"), QStringLiteral("261220"),
                                    QStringLiteral("12345"), items),
              QByteArray("HUAP  00042 26122012345  0000123456   00002\r\n"
                         "HUAP  00042 26122012345  1234567      00004\r\n"));
}

} // namespace
