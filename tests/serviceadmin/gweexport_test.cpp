// The Ford GWE warranty file: the field rules and keys of the manufacturer's examples,
// the record lines' fixed widths, and the export against the reference server (one
// closed Ford order with a part, a labour and an expense line, a job without items, an
// order of another make, one already exported, one not divided to warranty): the file,
// the orders marked only after it stands, the question, nothing eligible, and a file
// that cannot be written (no file, no mark). Counts only the orders it seeds (148xx).

#include "chooserfixture.h"

#include "serviceadmin/core/gwefields.h"
#include "serviceadmin/warranty/gweexport.h"
#include "shell/datamod.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qiro::serviceadmin;

namespace {

// Pure functions, tested without a login or a server.
TEST(GweFields, TheManufacturersExamples)
{
    // The prefix letter, the serial filled to four digits and the last digit of the year: G, 0012,
    // 4.
    EXPECT_EQ(GweIdentificationNumber(QStringLiteral("G"), 12, 2024), QStringLiteral("G00124"));
    // Type, date and the seconds since midnight: 9 * 3600 + 5 * 60 + 3 = 32703. An empty type
    // becomes 01.
    EXPECT_EQ(GweRepairDetailKey(GweRepairDataType(QString()), QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))),
              QStringLiteral("010703202432703"));
    EXPECT_EQ(GweRepairDataType(QStringLiteral("03")), QStringLiteral("03"));
    // Day and month, the seconds since midnight without filling, and the row in two digits: 0703,
    // 9, 03. The key's length therefore varies with the time of day.
    EXPECT_EQ(GweLineKey(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 9)), 3), QStringLiteral("0703903"));
    // Dealer code, date and time of day run together without separators, nineteen characters for a
    // five-character code.
    EXPECT_EQ(GweRepairVisitKey(QStringLiteral("12345"), QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3))),
              QStringLiteral("1234507032024090503"));
    // The dealer code is the first five of the code without its blanks around it.
    for (const auto &[code, dealer] :
         {std::pair{" 12345678", "12345"}, std::pair{"12345678", "12345"}, std::pair{"  12345 ", "12345"},
          std::pair{" 1234 567", "1234"}, std::pair{"   ", ""}})
        EXPECT_EQ(GweDealerCode(QString::fromLatin1(code)), QLatin1String(dealer)) << code;
    // The cases fix the rounding and the overflow. Halves go to the even neighbour, so 12.5 gives
    // 12 and 13.5 gives 14. A number wider than its field is not cut, which would shift the rest
    // of a record, and the zeros go in front of a minus sign.
    const struct
    {
        double value;
        int width;
        const char *text;
    } numbers[] = {{1.25 * 10, 8, "00000012"}, {13.5, 3, "014"}, {12.5 * 100, 9, "000001250"},
                   {1000, 3, "1000"},       {0, 8, "00000000"},  {-5, 3, "0-5"}};
    for (const auto &n : numbers)
        EXPECT_EQ(GwePadNumber(n.value, n.width), QLatin1String(n.text)) << n.value;
    // Unlike a number, a text is cut to its width, and a null text still fills the field with
    // blanks.
    EXPECT_EQ(GwePadText(QStringLiteral("ABCDEFG"), 5), QStringLiteral("ABCDE"));
    EXPECT_EQ(GwePadText(QString(), 3), QStringLiteral("   "));
}

TEST(GweFields, RecordLinesKeepTheirWidthsAndTheDetailRecordSpansFiveLines)
{
    TGweVisit v;
    v.visitKey = QStringLiteral("1234507032024090503");
    const QString visit = GweVisitLine(v);
    // Eleven fields with one blank after each; the visit key takes the first 22 characters.
    EXPECT_EQ(visit.size(), 22 + 5 + 5 + 8 + 6 + 2 + 1 + 17 + 2 + 6 + 1 + 11);
    EXPECT_TRUE(visit.endsWith(QStringLiteral("N ")));
    TGweDetail d;
    // Eleven characters, to show that the field cuts to six.
    d.identificationNumber = QStringLiteral("LONGCLAIM42");
    d.row = 2;
    d.created = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3));
    d.repairDataType = QStringLiteral("01");
    const QStringList lines = GweDetailRecord(d).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(lines.at(i), QString(200, u' '));
    // Fields 1-46, each with its blank; the identification number cut to six.
    const int widths = 22 + 15 + 6 + 2 + (5 + 6 + 2 + 5 + 5 + 9 + 9 + 2 + 5 + 6 + 8 + 6 + 5 + 3 + 10 + 8 + 9 + 3 + 9) +
                       2 + 5 + 2 + 210 + 15 + 7 + 3 + 8 + 8 + 9 + 8 + 8 + 8 + 48;
    // The 46 is one separating blank for each field.
    EXPECT_EQ(lines.at(0).size(), widths + 46);
    // Skips the visit key and the detail key with their blanks; then come six characters of
    // identification number, a blank and the row in a field of two.
    EXPECT_EQ(lines.at(0).mid(22 + 1 + 15 + 1, 9), QStringLiteral("LONGCL 2 "));
    // One-letter keys show that the lines pad the keys themselves, to 22, 15 and 11 characters.
    const TGweItemKeys k{QStringLiteral("K"), QStringLiteral("D"), QStringLiteral("L")};
    EXPECT_EQ(GwePartLine(k, QStringLiteral("P"), 1, QString()).size(), 22 + 15 + 11 + 1 + 1 + 6 + 6 + 8 + 8 + 3 + 9 + 40 + 3 + 15);
    // The place of the one-character flag after the first four fields and their blanks. With all
    // texts empty it is N; the export test expects E there for an item with a labour code.
    EXPECT_EQ(GweLabourLine(k, QString(), 1, 1, QString(), QString()).mid(22 + 15 + 11 + 4 + 6, 1), QStringLiteral("N"));
    EXPECT_EQ(GweExpenseLine(k, 1, QString()).size(), 22 + 15 + 11 + 6 + 6 + 3 + 3 + 9 + 9 + 40 + 2 + 12);
}

// Seeds four orders of which one may be exported. Each of the others breaks one condition only, so
// an order that turns up wrongly points at the condition that failed.
class GweExport : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Runs before the login, so the session starts with these codes. The dealer code has six
        // characters on purpose: the file must show 12345 without the X.
        serverSql(QStringLiteral("update site set self_dealer_code = '12345X', self_dealer_code_suffix = 'AB' where "
                                 "site_id = 1"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The variable symbol G becomes the first letter of the identification number G00124.
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, variable_symbol) values (14801, "
                                 "'T14', 1, 'G')"));
        serverSql(QStringLiteral("insert into car_type (cartype_id, code, description) values (14801, 'FO', 'Focus')"));
        serverSql(QStringLiteral("insert into car (car_id, vin_number, cartype_id, brand_id) values (14801, "
                                 "'WF0AXXGCBA1234567', 14801, 1)"));
        // The advisor has a GWE user id, which the visit line shows. The mechanic has none and is
        // identified by the worker code T77 of brand 1 in the labour line.
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, gwe_user_id) values "
                                 "(14801, 1, 'Szabó Gábor', 'GWU01'), (14802, 1, 'Kiss Ádám', NULL)"));
        serverSql(QStringLiteral("insert into worker_codes (cus_link_id, brand_id, worker_code) values (14802, 1, 'T77')"));
        // 14811 eligible; 14812 another make; 14813 exported already; 14814 nothing divided to warranty.
        for (const auto &[wkf, brand, flag] : {std::tuple{14811, 1, "NULL"}, std::tuple{14812, 2, "NULL"},
                                               std::tuple{14813, 1, "'y'"}, std::tuple{14814, 1, "NULL"}})
            serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                                     "close_date, wkstat_id, km_no, site_id, brand_id, advisor, gwe_export_flag) values "
                                     "(%1, 14801, 'T14', 2024, 12, '2024-03-07 09:05:03', '2024-03-11 16:00:00', 12, "
                                     "61200, 1, %2, 14801, %3)")
                          .arg(wkf)
                          .arg(brand)
                          .arg(QLatin1String(flag)));
        // Two jobs for each order, numbered order + 100 and order + 200, so 14811 has 14911 and
        // 15011. The creation time of the first job supplies the 32703 in the detail key.
        for (int wkf : {14811, 14812, 14813, 14814})
            serverSql(QStringLiteral("insert into job (job_id, wkf_id, gwe_repair_data_type, cre_date) values (%1, %2, "
                                     "'', '2024-03-07 09:05:03'), (%3, %2, NULL, '2024-03-07 10:00:00')")
                          .arg(wkf + 100)
                          .arg(wkf)
                          .arg(wkf + 200));
        // Gives the first job of each order the type 11, so the detail key in the file starts with
        // 11 and not with the default 01.
        serverSql(QStringLiteral("update job set gwe_repair_data_type = '11' where job_id in (14911, 14912, 14913, "
                                 "14914)"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (14801, 'XS4Z1107', 'Kerékcsapágy')"));
        // The last argument is raw SQL for the six columns from art_id to item_date, so texts in
        // it bring their own quotes.
        const auto item = [&](int id, int job, int type, const char *rest) {
            serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                                     "price, labour_code, item_date) values (%1, %2, %3, %4)")
                          .arg(id)
                          .arg(job)
                          .arg(type)
                          .arg(QString::fromUtf8(rest)));
        };
        // The item times feed the line keys: 10:15 is second 36900, 10:20 is 37200 and 10:30 is
        // 37800.
        item(14821, 14911, 1, "14801, 'Kerékcsapágy', 2, 12000, NULL, '2024-03-07 10:15:00'");
        item(14822, 14911, 2, "NULL, 'Csapágy csere', 1.25, 12.5, '1107A', '2024-03-07 10:20:00'");
        item(14823, 14911, 3, "NULL, 'Vontatás', 1, 45.5, NULL, '2024-03-07 10:30:00'");
        item(14824, 15011, 2, "NULL, 'Nem garanciális', 1, 10, NULL, '2024-03-07 11:00:00'");
        item(14825, 14912, 2, "NULL, 'Más márka', 1, 10, NULL, '2024-03-07 11:00:00'");
        item(14826, 14913, 2, "NULL, 'Már kiadva', 1, 10, NULL, '2024-03-07 11:00:00'");
        item(14827, 14914, 2, "NULL, 'Ügyfél fizeti', 1, 10, NULL, '2024-03-07 11:00:00'");
        // Type 3 divides an item to warranty, type 1 does not. Item 14824 takes only the second
        // job out of order 14811, while 14827 takes out order 14814 altogether.
        serverSql(QStringLiteral("insert into witem_divide (witem_id, invitem_id, wptype_id) values (14821, 0, 3), "
                                 "(14822, 0, 3), (14823, 0, 3), (14824, 0, 1), (14825, 0, 3), (14826, 0, 3), "
                                 "(14827, 0, 1)"));
        // Ties the labour item to the mechanic; this is the way the worker code reaches the labour
        // line.
        serverSql(QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id) values (14801, "
                                 "14822, 14802)"));
    }

    // One text for the state of all four orders, as id, export flag and request number. The nvl
    // calls matter, because a null part would make the whole entry null and drop the order from
    // the list.
    QString flags()
    {
        return serverValue(QStringLiteral("select group_concat(wkf_id || ':' || nvl(gwe_export_flag, '-') || ':' || "
                                          "nvl(guar_request, '-')) from (select * from workform where wkf_id between "
                                          "14811 and 14814 order by wkf_id)"));
    }

    // The eligible order was closed on 2024-03-11, inside this month.
    const QDateTime from{QDate(2024, 3, 1), QTime(0, 0)}, to{QDate(2024, 3, 31), QTime(23, 59)};
};

TEST_F(GweExport, TheFileHoldsTheEligibleOrderAndTheOrderIsMarkedAfterwards)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("12345AB240311160000_gwe.imp"));
    // Without the right to change repair orders the file stands, and the error names the
    // orders left unmarked, so they are exported again.
    dialogs.answerNext(mrYes);
    // The failure comes after the file is written, so the test expects both the exception and the
    // file.
    try {
        GweExportWorkforms(file, 0, from, to);
        ADD_FAILURE() << "no error without the right";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("G00124"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(flags(), QStringLiteral("14811:-:-,14812:-:-,14813:y:-,14814:-:-"));
    serverSql(QStringLiteral("insert into zsm_user_right values (1, 'workform_edit')"));
    // Removes the first file, so that what is read below must come from the second export.
    ASSERT_TRUE(QFile::remove(file));
    dialogs.answerNext(mrYes);
    GweExportWorkforms(file, 0, from, to);
    // Message 0 is the question of the first export; it names the number of orders found, here
    // one.
    ASSERT_TRUE(dialogs.messages().value(0).contains(QLatin1String("\"1\""))) << dialogs.messages().join(u'|').toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("DLREOF\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    // The nineteen-character visit key filled to its 22.
    const QString key = QStringLiteral("1234507032024090503   ");
    // leftJustified only fills and does not cut, so the texts passed here must fit their width.
    const auto pad = [](const QString &text, int width) { return text.leftJustified(width) + u' '; };
    QStringList expected{
        "DLRHDR", "RVHDR",
        key + u' ' + pad(QStringLiteral("12345"), 5) + pad(QStringLiteral("AB"), 5) + pad(QStringLiteral("11032024"), 8) + "061200 " + "R1 " + "K " +
            "WF0AXXGCBA1234567 " + "FO " + pad(QStringLiteral("GWU01"), 6) + "N ",
        "RVEOF", "RDHDR"};
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 5), expected);
    EXPECT_TRUE(lines.at(5).startsWith(key + u' ' + QStringLiteral("110703202432703 ") + QStringLiteral("G00124 1  ")));
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(lines.at(i), QString(200, u' '));
    const QStringList rest = lines.mid(10);
    const QString itemStart = key + u' ' + QStringLiteral("110703202432703 ");
    // Each kind of item has its own section between a header and an end line, and the row in the
    // line key starts at 01 in each. Quantity 1.25 is 12.5 tenths and rounds to 12; the price 12.5
    // gives 1250 hundredths and the expense 45.5 gives 4550. The part's price field stays zero
    // although the item costs 12000.
    const QStringList expectedRest{
        "RDEOF", "PRTHDR",
        itemStart + pad(QStringLiteral("07033690001"), 11) + "F " + "  " + pad(QStringLiteral(""), 6) + pad(QStringLiteral(""), 6) + pad(QStringLiteral("XS4Z1107"), 8) + pad(QStringLiteral(""), 8) +
            "002 " + "000000000 " + pad(QStringLiteral("Kerékcsapágy"), 40) + "      ",
        "PRTEOF", "LABHDR",
        itemStart + pad(QStringLiteral("07033720001"), 11) + pad(QStringLiteral(""), 6) + "E " + pad(QStringLiteral("1107A"), 11) + "00000012 " + "000001250 " +
            pad(QStringLiteral("Csapágy csere"), 40) + pad(QStringLiteral("T77"), 6) + "    ",
        "LABEOF", "EXPHDR",
        itemStart + pad(QStringLiteral("07033780001"), 11) + pad(QStringLiteral(""), 6) + pad(QStringLiteral("E005"), 6) + "000 000 " + "000004550 " + "000000000 " +
            pad(QStringLiteral("Vontatás"), 40) + "    ",
        "EXPEOF",
        // The second job has no warranty item: it is no repair detail of the file.
        "DLREOF"};
    EXPECT_EQ(rest, expectedRest);
    // Marked once the file stood, with the identification number; the others untouched.
    EXPECT_EQ(flags(), QStringLiteral("14811:y:G00124,14812:-:-,14813:y:-,14814:-:-"));
    // Exported orders are not eligible again.
    const qsizetype shown = dialogs.messages().size();
    // Same period but a new file name, so a file left from the earlier run cannot hide the result.
    GweExportWorkforms(dir.filePath(QStringLiteral("again.imp")), 0, from, to);
    EXPECT_EQ(dialogs.messages().value(shown), QStringLiteral("There is no workform to export !"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("again.imp"))));
}

TEST_F(GweExport, NoAnswerOrNoOrderOrAnUnwritableFileLeavesNoFileAndNoMark)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("x_gwe.imp"));
    dialogs.answerNext(mrNo);
    // A number other than 0 limits the export to that order. It is eligible, so the question is
    // asked, and the answer no must end the export before a file appears.
    GweExportWorkforms(file, 14811, from, to);
    EXPECT_FALSE(QFile::exists(file));
    // Outside the period, or another order only: nothing eligible.
    // (A bounded month after the orders' close, so that the seed's own recent orders stay out.)
    GweExportWorkforms(file, 0, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), QDateTime(QDate(2024, 4, 30), QTime(23, 59)));
    // Named directly and without a period, the order is still refused for its make.
    GweExportWorkforms(file, 14812, QDateTime(), QDateTime());
    // Skips the question of the declined export; the two empty runs must have asked nothing.
    EXPECT_EQ(dialogs.messages().mid(1), (QStringList{"There is no workform to export !", "There is no workform to export !"}));
    EXPECT_FALSE(QFile::exists(file));
    // A folder that does not exist: the error reaches the caller, nothing is marked.
    serverSql(QStringLiteral("insert into zsm_user_right values (1, 'workform_edit')"));
    // The question comes before the file is opened, so it needs an answer for the export to reach
    // the bad path.
    dialogs.answerNext(mrYes);
    EXPECT_THROW(GweExportWorkforms(dir.filePath(QStringLiteral("nincs/x_gwe.imp")), 0, QDateTime(), QDateTime()),
                 Exception);
    // The right to change orders was granted above, so the missing marks come from the failed
    // write and not from a missing right.
    EXPECT_EQ(flags(), QStringLiteral("14811:-:-,14812:-:-,14813:y:-,14814:-:-"));
}

} // namespace
