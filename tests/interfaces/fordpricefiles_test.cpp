// The price files of the older parts system: the rules of a row (FINIS code, period,
// gross price, markup, part number, the DOS code page) as a table, and the export on the
// reference server's price list, read back through the dBase reader.

#include "chooserfixture.h"

#include "base/clock.h"
#include "framework/ddbase.h"
#include "interfaces/ford/core/fordpricefiles.h"
#include "interfaces/ford/edifact/fordpriceexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qiro::ford;

// Calls the row functions directly, with no server or session. The cases build on one another: the
// known flag is shared by the markup and VAT checks, and one row object is changed step by step,
// so a new case has to mind what the earlier ones left behind.
TEST(FordPriceRules, RowValues)
{
    // A seven-character code gets a 0 appended, an eleven-character one is cut to ten, and an
    // eight-character one passes unchanged.
    EXPECT_EQ(FordFinisCode(QStringLiteral("1856721")), QStringLiteral("18567210"));
    EXPECT_EQ(FordFinisCode(QStringLiteral("2135432AB99")), QStringLiteral("2135432AB9"));
    EXPECT_EQ(FordFinisCode(QStringLiteral("12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(FordPartNumber(QStringLiteral("  XS6E   6714  AA ")), QStringLiteral("XS6E 6714 AA"));
    // The markup is the margin seen from the purchase side: 20 / (100 - 20) * 100 = 25. At a
    // margin of 100 the divisor would be zero, so the result is 0 and the flag tells that it is no
    // real markup.
    EXPECT_DOUBLE_EQ(FordMarkup(20), 25);
    // Starts as true, so the false expected below can only come from the call itself.
    bool known = true;
    EXPECT_DOUBLE_EQ(FordMarkup(100, &known), 0); // no markup gives a margin of the whole price
    EXPECT_FALSE(known);
    struct Vat
    {
        const char *code;
        double gross;
        bool known;
    };
    // Code A adds 25 % and B adds 12 %. An unlisted or empty code still gets the 25 % price but
    // clears the flag. The flag is false when the loop starts, so the first row also proves that a
    // good code sets it back to true.
    for (const Vat &v : {Vat{"A", 125, true}, Vat{"B", 112, true}, Vat{"C", 125, false}, Vat{"", 125, false}}) {
        EXPECT_DOUBLE_EQ(FordGrossPrice(100, QString::fromLatin1(v.code), &known), v.gross) << v.code;
        EXPECT_EQ(known, v.known) << v.code;
    }
    // The text has a decimal point, exactly the asked number of decimals and no thousands
    // separator.
    EXPECT_EQ(FordNumberText(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(FordNumberText(20, 8), QStringLiteral("20.00000000"));

    // The future prices apply from their day on.
    const QDate day = qiro::ClockNow().date();
    TFordPriceRow row;
    row.artNumber = QStringLiteral("1888108");
    row.currentRecommended = 96500;
    row.futureRecommended = 98000;
    row.currentMarginCode = QStringLiteral("D3");
    row.futureMarginCode = QStringLiteral("D4");
    struct Period
    {
        QDate from;
        double recommended;
        const char *code;
    };
    // The start day itself already counts as the future period and the day after it does not. A
    // null date means that no future price is set, so the current one stays. Price and margin code
    // have to switch together, which is why each case checks both.
    for (const Period &p : {Period{day, 98000, "D4"}, Period{day.addDays(1), 96500, "D3"},
                            Period{QDate(), 96500, "D3"}, Period{day.addDays(-30), 98000, "D4"}}) {
        row.futureValidFrom = p.from;
        const TFordPriceValues v = FordPriceValues(row, day);
        EXPECT_DOUBLE_EQ(v.recommended, p.recommended) << p.from.toString().toStdString();
        EXPECT_EQ(v.marginCode, QString::fromLatin1(p.code));
    }
    // A description of nothing but spaces counts as missing and is replaced by a default word. The
    // check goes through ToCwi2 because the accented letter has to come out as one DOS byte.
    row.description = QStringLiteral("   ");
    EXPECT_EQ(ToCwi2(FordPriceValues(row, day).description), QByteArray("ALKATR\x90SZ"));
}

TEST(FordPriceRules, DosCodePage)
{
    // Letters and bytes are matched by position, so an addition to one has to go to the same place
    // in the other.
    const QString letters = QStringLiteral("áÁéÉíÍóÓöÖőŐúÚüÜűŰ");
    const QByteArray bytes("\xA0\x8F\x82\x90\xA1\x8D\xA2\x95\x94\x99\x93\xA7\xA3\x97\x81\x9A\x96\x98");
    EXPECT_EQ(ToCwi2(letters), bytes);
    int lost = 0;
    // The question mark already in the text and the one put in for the unmappable character look
    // the same in the result. Only the second is counted, hence lost is 1 and not 2.
    EXPECT_EQ(ToCwi2(QStringLiteral("Ford-7 €?\u4e2d"), &lost), QByteArray("Ford-7 \x80??"));
    EXPECT_EQ(lost, 1);
}

// Checks the tab-separated lines field by field, empty columns included, since a reader finds a
// value only by its position. The stray spaces in the part number, MLI code and motor code are
// there to show which fields get tidied.
TEST(FordPriceRules, PriceFileLines)
{
    TFordPriceRow row;
    row.artNumber = QStringLiteral("1888108");
    row.description = QStringLiteral("Önindító");
    row.ePartNumber = QStringLiteral("AV6N  11000 BA");
    row.mliCode = QStringLiteral("M03 ");
    row.euroCode = QStringLiteral("12345");
    row.returnPrice = 38000;
    row.vat1 = QStringLiteral("B");
    row.cstTarCode = QStringLiteral("85114000");
    row.motorCode = QStringLiteral("ECO ");
    row.currentRecommended = 100;
    row.currentPurchase = 61.2;
    row.currentMarginCode = QStringLiteral("D3");
    row.currentMarginValue = 20;
    // No start date is set for the future prices, so the current ones are taken and the future
    // columns of the line below stay empty.
    const TFordPriceValues values = FordPriceValues(row, qiro::ClockNow().date());
    // This line carries the extended FINIS code and whole prices, 61.2 becoming 61. The MLI code
    // is trimmed, while the motor code keeps its trailing space.
    EXPECT_EQ(FordPriceListLine(row, values),
              QStringLiteral("18881080\tM03\tD3\tÖnindító\tECO \t100\t61\t\t\t12345\t38000\tAV6N 11000 BA\t85114000\tB\t\t"));
    int unknownVat = 0;
    // The first line has the article number as stored and the trimmed motor code; VAT code B makes
    // 100 into 112.00, and margin 20 gives markup 25. The second line is the exchange part: the
    // number with a 1 appended, priced at the return price, so 38000 * 1.12 = 42560.00.
    EXPECT_EQ(FordStraussLines(row, values, &unknownVat),
              (QStringList{QStringLiteral("1888108\tÖnindító\t100.00\t112.00\tECO\t61.20\tD3\t20.0000\tM03\t25.0000\t\t\t\tB\t"
                                          "85114000"),
                           QStringLiteral("18881081\tÖnindító\t38000.00\t42560.00\t\t38000.00\t\t0.0000\t\t0.0000\t12345"
                                          "\t\t\t\t\t")}));
    EXPECT_EQ(unknownVat, 0);
    // The return price is still 38000 here, so a price alone does not bring the second line.
    row.euroCode.clear();
    row.vat1 = QStringLiteral("X");
    EXPECT_EQ(FordStraussLines(row, values, &unknownVat).size(), 1);
    EXPECT_EQ(unknownVat, 1);
    const QDate day(qiro::ClockNow().date());
    // Codes and names are given with stray spaces and come out trimmed. Both dates are the one day
    // passed in, and each margin is followed by its markup with eight decimals.
    EXPECT_EQ(FordPriceFileHead(day, {{QStringLiteral(" D1"), 20}}, {{QStringLiteral("M01"), QStringLiteral(" Motor ")}}),
              (QStringList{QStringLiteral("[HEADER]"),
                           QStringLiteral("ERVENYES_DATE=") + day.toString(QStringLiteral("yyyy.MM.dd")),
                           QStringLiteral("BESZERZAR_DATE=") + day.toString(QStringLiteral("yyyy.MM.dd")),
                           QStringLiteral("[DC]"), QStringLiteral("D1\t20.00000000\t25.00000000"), QStringLiteral("[MLI]"),
                           QStringLiteral("M01\t\tMotor"), QStringLiteral("[CHGCIKKSZAM]")}));
}

// Adds nothing to the session fixture; the separate class gives these tests a suite name of their
// own.
class FordPriceExportTest : public choosertest::ChooserSessionTest
{
};

TEST_F(FordPriceExportTest, WritesTheTablesAndTextFilesOfThePriceList)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir folder;
    QStringList messages;
    // The -1 cannot equal a row count, so a progress callback that is never called fails the
    // checks below.
    int lastMaximum = -1, lastPosition = -1;
    TFordPriceExportView view;
    view.message = [&messages](const QString &text) { messages << text; };
    view.progress = [&](int maximum, int position) {
        // Calls without a positive maximum are passed over, so they cannot overwrite the last real
        // position.
        if (maximum > 0) {
            lastMaximum = maximum;
            lastPosition = position;
        }
    };
    const QDate day = qiro::ClockNow().date();
    // An empty folder name is refused with a single message and a false result.
    EXPECT_FALSE(ExportFordPriceFiles(QString(), day, view));
    EXPECT_EQ(messages, QStringList{QStringLiteral("NA DE HOVA KREALJAM A DBF-EKET ????")});
    messages.clear();
    ASSERT_TRUE(ExportFordPriceFiles(folder.path(), day, view));
    // Parts of other suppliers without a VAT code are named; the seeded Ford parts all have one.
    for (const QString &m : messages) {
        EXPECT_TRUE(m.startsWith(QStringLiteral("invalis afacode on "))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("on 1")) || m.contains(QStringLiteral("on 2"))) << m.toStdString();
    }
    // This count is the measure for the rest of the test: the last progress step, the records of
    // both tables and the lines of STRAUSS.TXT are all compared with it.
    const int rows = serverValue(QStringLiteral("select count(*) from supplier_ref_temp")).toInt();
    EXPECT_EQ(lastMaximum, rows);
    EXPECT_EQ(lastPosition, rows);

    // The seeded parts as the dBase reader finds them.
    QMap<QString, QStringList> fohar, dealer;
    TDDBASE table;
    table.OpenDBF(folder.filePath(QStringLiteral("fohar.dbf")));
    ASSERT_EQ(int(table.RecordCount()), rows);
    for (quint32 i = 0; i < table.RecordCount(); ++i) {
        // The reader has to be advanced before each Record call, the first one included.
        table.GetNextDBFRecord();
        const QByteArray r = table.Record();
        // Byte 0 of a dBase record is the deletion mark, so the first field starts at 1. The
        // description is kept as hex because its DOS bytes are not Latin-1 text; it is turned back
        // only where it is compared.
        fohar[QString::fromLatin1(r.mid(1, 10)).trimmed()] = {QString::fromLatin1(r.mid(11, 30).toHex()),
                                                             QString::fromLatin1(r.mid(41, 15)).trimmed(),
                                                             QString::fromLatin1(r.mid(56, 3)).trimmed()};
    }
    table.CloseDBF();
    // mid(1) leaves out the hex description. A code that is not in the file gives an empty list,
    // so the comparison fails without a crash.
    EXPECT_EQ(fohar.value(QStringLiteral("18567210")).mid(1), (QStringList{"2800.00", "D1"}));  // future not yet valid
    EXPECT_EQ(fohar.value(QStringLiteral("18881080")).mid(1), (QStringList{"62300.00", "D3"})); // future valid
    EXPECT_EQ(fohar.value(QStringLiteral("2135432AB9")).mid(1), (QStringList{"3400.00", "D1"}));
    EXPECT_EQ(QByteArray::fromHex(fohar.value(QStringLiteral("17271740")).value(0).toLatin1()).trimmed(),
              QByteArray("ALKATR\x90SZ"));
    table.OpenDBF(folder.filePath(QStringLiteral("dealer.dbf")));
    ASSERT_EQ(int(table.RecordCount()), rows);
    for (quint32 i = 0; i < table.RecordCount(); ++i) {
        table.GetNextDBFRecord();
        dealer[table.GetFieldAsString(QStringLiteral("FINISCODE")).trimmed()] = {
            QString::fromLatin1(table.Record().mid(41, 15)).trimmed(), QString::fromLatin1(table.Record().mid(56, 15)).trimmed(),
            table.GetFieldAsString(QStringLiteral("PARTNUMBER")).trimmed(),
            QString::fromLatin1(table.Record().mid(104, 8)).trimmed()};
    }
    // The second value is the gross of the first: 5600 * 1.12 = 6272 here and 4200 * 1.25 = 5250
    // below.
    EXPECT_EQ(dealer.value(QStringLiteral("2135432AB9")), (QStringList{"5600", "6272", "BM51 17528 AB", "25.0000"}));
    EXPECT_EQ(dealer.value(QStringLiteral("18567210")), (QStringList{"4200", "5250", "XS6E 6714 AA", "25.0000"}));

    // The split is at the line feed alone, so each line keeps its carriage return, as the expected
    // texts show. The open is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    const auto lines = [&folder](const char *name) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().split('\n');
    };
    const QList<QByteArray> price = lines("FPRICEEX.DAT");
    ASSERT_GT(price.size(), 4);
    EXPECT_EQ(price.at(0), QByteArray("[HEADER]\r"));
    EXPECT_EQ(price.at(1), "ERVENYES_DATE=" + day.toString(QStringLiteral("yyyy.MM.dd")).toLatin1() + "\r");
    // The margin of D3 is 32 here: 32 / 68 * 100 = 47.05882353.
    EXPECT_TRUE(price.contains("D3\t32.00000000\t47.05882353\r"));
    EXPECT_TRUE(price.contains(QByteArray("M05\t\tKl\xA1ma \x82s f\x96t\x82s\r")));
    const QList<QByteArray> strauss = lines("STRAUSS.TXT");
    int exchangeLines = 0;
    for (const QByteArray &line : strauss)
        exchangeLines += line.startsWith("18881081\t") || line.startsWith("20226541\t") ? 1 : 0;
    EXPECT_EQ(exchangeLines, 2);
    // One line for each row, plus the two exchange lines counted above.
    EXPECT_EQ(strauss.size() - 1, rows + 2); // the last line end leaves one empty piece
}

} // namespace
