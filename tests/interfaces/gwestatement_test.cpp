// The GWE statement reader: the line kinds, the six sections and their following lines,
// every conversion's refusal with its text, and the two tests the import makes first.

#include "gwefixture.h"

#include "base/exception.h"
#include "interfaces/ford/gwe/gwestatement.h"
#include "rpc/memtable.h"
#include "serviceadmin/warranty/gweexport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace qiro::ford;
using namespace gwetest;

namespace {

// Writes a generated statement to a temporary folder, has ReadGweStatementFile read it into six
// memory tables, and checks the rows, the counters or the refusal's text. read() turns a thrown
// Exception into its message, so a case compares success and refusal alike as one string, and
// cell() fetches single values afterwards. The tables and the state behind GweReader() outlast a
// read, so a case that reads several statements calls SetUp between them.
class GweStatementReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Assigning a new table frees the previous one, so after a repeated SetUp the pointers in
        // tables are stale until the assignment below renews them.
        for (auto *table : {&paid, &returned, &review, &deleted, &scheduled, &held})
            *table = std::make_unique<TZMemTable>();
        // The values are matched by position, so their order must follow the members of
        // TGweRepairTables. The unique_ptr members keep the ownership.
        tables = {paid.get(), returned.get(), review.get(), deleted.get(), scheduled.get(), held.get()};
        DefineGweRepairTables(tables);
        // The counters are reached through a global function, not through this fixture. Without
        // the reset, the repairs of an earlier case would be added to the totals checked here.
        GweReader().ResetCounters();
    }
    // Reads the statement; the error text, or empty when it read.
    QString read(const QStringList &details, const QString &number = QStringLiteral("512001"))
    {
        const QString file = writeFile(folder, QStringLiteral("st.txt"), {Statement(number, details)});
        try {
            ReadGweStatementFile(file, tables);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
    // Rows count from 0: it goes to the first record and steps forward row times, so calls may
    // come in any order. The table's current record moves with it. Nothing checks the row against
    // the record count, so cases assert RecordCount first.
    static QVariant cell(TZMemTable &table, int row, const char *column)
    {
        table.First();
        for (int i = 0; i < row; ++i)
            table.Next();
        return table.FieldByName(QLatin1String(column))->Value();
    }

    QTemporaryDir folder;
    std::unique_ptr<TZMemTable> paid, returned, review, deleted, scheduled, held;
    TGweRepairTables tables;
};

// Checks that following lines are written into the repair they belong to and add no records of
// their own, and that a second repair in the same statement starts with its own values.
TEST_F(GweStatementReader, PaidRepairWithItsFollowingLines)
{
    const QDate day = RepairDay();
    // The order of the lines is part of the input: the same record type is read differently
    // depending on the line before it, so moving an entry changes what is tested.
    const QStringList lines = {
        Paid(QStringLiteral("100001"), day, QStringLiteral("1000.50"), QStringLiteral("27"),
             QStringLiteral("270.14")),
        // A heading between two E lines leaves the second one a participation line.
        Detail(QStringLiteral("01"), 'H', QStringLiteral("CLAIM HEADING")),
        Participation(QStringLiteral("  -12.50  "), QStringLiteral("1013.00")),
        CostMemo(QStringLiteral("600.25"), QStringLiteral("350"), QStringLiteral("50.25")),
        Memo(QStringLiteral("Olajszivattyu csereje")),
        Memo(QString()),
        Memo(QStringLiteral("Ujraellenorizve")),
        Adjustment(QStringLiteral("Munkaido csokkentve"), QStringLiteral("-20.5")),
        // Lines of another length are skipped whatever they hold.
        Detail(QStringLiteral("07"), 'E', QString()).left(107),
        Detail(QStringLiteral("07"), 'E', QString()) + u'X',
        Total(QStringLiteral("1000.50")),
        Paid(QStringLiteral("100002"), day, QStringLiteral("80"), QStringLiteral("27"),
             QStringLiteral("21.6")),
        // Directly after an E line an M line is a cost line.
        CostMemo(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")),
    };
    // An empty string means that nothing was thrown. It is an ASSERT because the cell checks below
    // need the rows to be there.
    ASSERT_EQ(read(lines), QString());
    ASSERT_EQ(paid->RecordCount(), 2);
    EXPECT_EQ(cell(*paid, 0, "STATEMENT_NO").toString(), QStringLiteral("512001"));
    EXPECT_EQ(cell(*paid, 0, "RO_NUMBER").toString(), QStringLiteral("100001"));
    EXPECT_EQ(cell(*paid, 0, "DEALER_CODE").toString(), QStringLiteral("H1234"));
    EXPECT_EQ(cell(*paid, 0, "SECTION").toString(), QStringLiteral("01"));
    // The columns hold date-times, so the checks compare just the date half, or the time half for
    // FILE_CREATION_TIME.
    EXPECT_EQ(cell(*paid, 0, "REPAIR_DATE").toDateTime().date(), day);
    EXPECT_EQ(cell(*paid, 0, "PROC_DATE").toDateTime().date(), ProcDay());
    EXPECT_EQ(cell(*paid, 0, "FILE_CREATION_DATE").toDateTime().date(), CreationDay());
    EXPECT_EQ(cell(*paid, 0, "FILE_CREATION_TIME").toDateTime().time(), QTime(14, 35));
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "REPAIR_AMOUNT").toDouble(), 1000.5);
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "VAT_AMOUNT").toDouble(), 270.14);
    // The participation amount was given as "  -12.50  ": the blanks around it are dropped and the
    // minus sign is kept.
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "COST_CUSTOMER").toDouble(), -12.5);
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "COST_FORD").toDouble(), 1013.0);
    // Part, labour and other add up to the repair amount, 600.25 + 350 + 50.25 = 1000.50, as do
    // the two participations, -12.50 + 1013.00. The reader does not insist on it: the second
    // repair is accepted with 80 against 1 + 2 + 3.
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "COST_PART").toDouble(), 600.25);
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "COST_LABOUR").toDouble(), 350);
    EXPECT_DOUBLE_EQ(cell(*paid, 0, "COST_OTHER").toDouble(), 50.25);
    // Three memo lines were given, the middle one empty. It leaves no blank line, and no line
    // break follows the last text.
    EXPECT_EQ(cell(*paid, 0, "PAID_MEMO").toString(),
              QStringLiteral("Olajszivattyu csereje\r\nUjraellenorizve"));
    // The comment is joined from the text, a tab and the amount. The two checks leave out the
    // character between "-20" and "5", so a decimal point and a decimal comma both pass.
    const QString adjustment = cell(*paid, 0, "ADJUSTMENT_COMMENT").toString();
    EXPECT_TRUE(adjustment.startsWith(QStringLiteral("Munkaido csokkentve\t-20")))
        << adjustment.toStdString();
    EXPECT_TRUE(adjustment.endsWith(u'5')) << adjustment.toStdString();
    // The second repair's cost line reached its own row; the first row still had 50.25 above.
    EXPECT_DOUBLE_EQ(cell(*paid, 1, "COST_OTHER").toDouble(), 3);
    EXPECT_EQ(GweReader().paidRepairs, 2);
    EXPECT_EQ(GweReader().allRepairs, 2);
}

// Gives each section other than paid one valid repair and checks that it lands in its own table
// and raises its own counter.
TEST_F(GweStatementReader, TheOtherSectionsAndTheirCounters)
{
    const QDate day = RepairDay();
    const QStringList lines = {
        Returned(QStringLiteral("200001"), QStringLiteral("01"), day),
        ErrorLine(QStringLiteral("E104"), QStringLiteral("Hianyzo munkalapszam")),
        ErrorLine(QStringLiteral("E211"), QStringLiteral("Normaido tullepve")),
        // Without both numbers the returned repair and its error lines are skipped.
        Returned(QString(), QStringLiteral("01"), day),
        ErrorLine(QStringLiteral("E999"), QStringLiteral("nem tartozik sehova")),
        UnderReview(QStringLiteral("300001"), day, QStringLiteral("455.5")),
        Detail(QStringLiteral("03"), 'T',
               Place({{14, QStringLiteral("TOTAL")}, {50, QStringLiteral("455.5")}})),
        Deleted(QStringLiteral("400001"), day, QStringLiteral("DEALER")),
        Scheduled(QStringLiteral("500001"), day, day.addDays(30)),
        Held(QStringLiteral("600001"), day),
        // Section 09 is accepted whatever its record type.
        Detail(QStringLiteral("09"), 'Q', QString()),
    };
    ASSERT_EQ(read(lines), QString());
    // Two returned lines went in, but the one without a repair order number makes no row.
    ASSERT_EQ(returned->RecordCount(), 1);
    // The exact text also proves that the E999 line was not added to the previous returned repair,
    // which was the last one stored when that line came.
    EXPECT_EQ(cell(*returned, 0, "ERROR_MEMO").toString(),
              QStringLiteral("E104\tHianyzo munkalapszam\r\nE211\tNormaido tullepve"));
    ASSERT_EQ(review->RecordCount(), 1);
    // The section's T line repeats 455.5. It adds neither a row nor a second amount to the repair.
    EXPECT_DOUBLE_EQ(cell(*review, 0, "REPAIR_AMOUNT").toDouble(), 455.5);
    ASSERT_EQ(deleted->RecordCount(), 1);
    EXPECT_EQ(cell(*deleted, 0, "SYSTEM_OR_DEALER").toString(), QStringLiteral("DEALER"));
    ASSERT_EQ(scheduled->RecordCount(), 1);
    // The deletion date lies 30 days after the repair date, so a mix-up of the two date fields
    // would show.
    EXPECT_EQ(cell(*scheduled, 0, "SCHED_DELETE_DATE").toDateTime().date(), day.addDays(30));
    ASSERT_EQ(held->RecordCount(), 1);
    EXPECT_EQ(cell(*held, 0, "VIN").toString(), QStringLiteral("WF0AXXWPMAKA60001"));
    const TGweReaderState &s = GweReader();
    // One repair from each of the five sections. The skipped returned line, the total line and the
    // section 09 line are not counted.
    EXPECT_EQ(s.allRepairs, 5);
    EXPECT_EQ((QList<int>{s.paidRepairs, s.returnedRepairs, s.underReviewRepairs, s.deletedRepairs,
                          s.scheduledRepairs, s.heldRepairs}),
              (QList<int>{0, 1, 1, 1, 1, 1}));
}

// Runs one refused statement after another and compares the whole message, so any change of
// wording, quoting or spacing in the reader's texts has to be made here too.
TEST_F(GweStatementReader, EveryBadFieldIsRefusedWithItsText)
{
    const QDate day = RepairDay();
    // A valid line, used where the refusal must come from the line after it: the reader has a
    // parent repair by then.
    const QString paidLine = Paid(QStringLiteral("100001"), day, QStringLiteral("10"), QStringLiteral("27"),
                                  QStringLiteral("2.7"));
    // The layout that the repair date is accepted in. The deleted repair below carries the same
    // day as dd.MM.yyyy and is refused.
    const QString dayText = day.toString(QStringLiteral("yyyy.MM.dd"));
    // A refused field is quoted as it stands in the line, blanks included: "12,50" appears as six
    // blanks and five characters, the full width of 11. In the last entry both the amount and a
    // date with month 13 are bad; the text names the amount, so that is converted first.
    const struct
    {
        QStringList lines;
        QString expected;
    } cases[] = {
        {{Detail(QStringLiteral("07"), 'E', QString())}, QStringLiteral("Invalid GWE Section \"07\"")},
        {{Detail(QStringLiteral("03"), 'X', QString())}, QStringLiteral("Invalid GWE Record type: \"X\"")},
        {{Paid(QStringLiteral("100001"), day, QStringLiteral("12,50"), QStringLiteral("27"),
               QStringLiteral("1"))},
         QStringLiteral("Invalid GWE data (f_foe_repair_amount: \"      12,50\")")},
        {{Paid(QStringLiteral("100001"), day, QStringLiteral("1"), QString(), QStringLiteral("1"))},
         QStringLiteral("Invalid GWE data (f_foe_vat_rate: \"           \")")},
        {{Detail(QStringLiteral("04"), 'D',
                 Place({{2, QStringLiteral("400001")},
                        {9, QStringLiteral("01")},
                        {34, day.toString(QStringLiteral("dd.MM.yyyy"))}}))},
         QStringLiteral("Invalid GWE data (f_repair_date: \"") + day.toString(QStringLiteral("dd.MM.yyyy")) +
             QStringLiteral("\")")},
        {{paidLine, Participation(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("H9999"))},
         QStringLiteral(
             "PAID_REPAIR_PARTICIPATION found, but parent not found.\r\ndealer_code: \"H9999\", "
             "subdealer_code: \"\", ro_number: \"100001\", rpr_seq_number: \"01\", repair_date: \"") +
             dayText + QStringLiteral(".\"")},
        {{paidLine, Detail(QStringLiteral("01"), 'M', QStringLiteral(" nincs kettospont"))},
         QStringLiteral("Invalid firstmemoline (P:)")},
        {{paidLine, Detail(QStringLiteral("01"), 'M', QStringLiteral(" P: 10; L: 20 O: 1"))},
         QStringLiteral("Invalid firstmemoline (L;)")},
        {{Memo(QStringLiteral("szulo nelkul"))},
         QStringLiteral(
             "PAID_MEMO found, but parent not found.\r\ndealer_code: \"H1234\", subdealer_code: \"\", "
             "ro_number: \"\", rpr_seq_number: \"\", repair_date: \"\"")},
        {{Detail(QStringLiteral("03"), 'U', Place({{2, QStringLiteral("300001")}, {37, dayText}}),
                 QStringLiteral("H1234"), QStringLiteral("2024-13-01"))},
         QStringLiteral("Invalid GWE data (f_repair_amount: \"") + QString(11, u' ') + QStringLiteral("\")")},
    };
    for (const auto &c : cases) {
        // Gives every entry empty tables and zeroed counters, so a repair stored before one
        // refusal cannot serve as a parent in the next entry.
        SetUp();
        // The joined lines are printed on failure, since nothing else tells which entry of the
        // loop it was.
        EXPECT_EQ(read(c.lines), c.expected) << c.lines.join(u'|').toStdString();
    }
    // The processing date of a paid repair line is named without its closing parenthesis.
    SetUp();
    EXPECT_EQ(read({Paid(QStringLiteral("100001"), day, QStringLiteral("1"), QStringLiteral("1"),
                         QStringLiteral("1"), QStringLiteral("2024/02/30"))}),
              QStringLiteral("Invalid GWE data (f_proc_date: \"2024/02/30\""));
    // A fourth line without the label is refused, quoting the whole line.
    SetUp();
    // Index 3 is the fourth line of the file, the one that carries the statement number.
    QStringList file = Statement(QStringLiteral("512001"), {}).split(QStringLiteral("\r\n"));
    // Both texts are 13 characters long, so the line keeps its length and columns and differs in
    // the label alone.
    file[3].replace(QStringLiteral("STATEMENT NO:"), QStringLiteral("KIVONAT SZ.: "));
    const QString path =
        writeFile(folder, QStringLiteral("nolabel.txt"), {file.join(QStringLiteral("\r\n"))});
    try {
        ReadGweStatementFile(path, tables);
        // Reached when the read returns normally, which would otherwise let the case pass without
        // any check.
        ADD_FAILURE() << "read";
    } catch (const E_GWE_Invalid_Data_Error &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid GWE data (statement_no): \"") + file[3] + u'"');
    }
    // A bad creation date in the transmission header.
    SetUp();
    QString header = Statement(QStringLiteral("512001"), {});
    // Columns are counted from 1 and string positions from 0, hence 16 - 1. In 321399 the pairs
    // are 32, 13 and 99, which give no date whether the year, the month or the day stands first.
    header.replace(16 - 1, 6, QStringLiteral("321399"));
    const QString badHeader = writeFile(folder, QStringLiteral("header.txt"), {header});
    EXPECT_THROW(ReadGweStatementFile(badHeader, tables), E_GWE_Invalid_Data_Error);
    try {
        IsGweStatementFile(badHeader, QStringLiteral("GWE"));
    } catch (const E_GWE_Invalid_Data_Error &e) {
        // Here the parenthesis closes before the colon, unlike in the messages for the fields of a
        // repair line.
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid GWE data (f_file_creation_date): \"321399\""));
    }
}

// Covers the two questions asked about a file before it is read in full: whether it is a
// statement, and what number it has.
TEST_F(GweStatementReader, StatementFileAndNumberTests)
{
    const QString statement =
        writeFile(folder, QStringLiteral("a.txt"), {Statement(QStringLiteral("512077"), {})});
    EXPECT_TRUE(IsGweStatementFile(statement, QStringLiteral("GWE")));
    // The same file is turned down once the identifier passed in differs, so the layout alone is
    // not enough.
    EXPECT_FALSE(IsGweStatementFile(statement, QStringLiteral("XYZ")));
    EXPECT_EQ(ReadGweStatementNo(statement), QStringLiteral("512077"));
    const QString other =
        writeFile(folder, QStringLiteral("b.txt"), {QStringLiteral("szamla\r\nmasodik sor")});
    // A readable file of another kind is an ordinary "no" and its number is empty; neither call
    // throws.
    EXPECT_FALSE(IsGweStatementFile(other, QStringLiteral("GWE")));
    EXPECT_EQ(ReadGweStatementNo(other), QString());
    // A file that does not exist is reported by an exception, not by false, so callers can tell it
    // from a file of another kind.
    const QString missing = folder.filePath(QStringLiteral("nincs.txt"));
    try {
        IsGweStatementFile(missing, QStringLiteral("GWE"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File \"") + missing + QStringLiteral("\" does not found"));
    }
}

} // namespace
