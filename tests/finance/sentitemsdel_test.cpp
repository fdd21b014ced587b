// Clearing the sent marks of exported records: which lines of the receiving side's file
// name a record, and the window against the reference server clearing exactly those
// records' marks, one block each, with the marks of other records and tables kept.

#include "chooserfixture.h"

#include "finance/core/sentitemlines.h"
#include "finance/vouchers/sentitemsdel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;

TEST(SentItemLineTest, OnlyACodeABlankAndAWholeNumberNameARecord)
{
    // Leading blanks are accepted, but a second blank after the code, a trailing blank or any
    // further word makes the line name nothing. The code is case sensitive, and a longer word such
    // as SZLA gives the same table as S.
    const struct
    {
        const char *line;
        // A null table marks a line that must be refused; its id is then not compared.
        const char *table;
        qint64 id;
    } cases[] = {
        {"S 12345", "INVOICE", 12345},
        {"B 7", "BANK_FEJ_ROGZ", 7},
        {"K 70", "KOMPENZAL", 70},
        {"P 19", "PENZTAR_FEJ_ROGZ", 19},
        {"   S 12345", "INVOICE", 12345},
        {"SZLA 88", "INVOICE", 88},
        {"S 12345 hiba", nullptr, 0},
        {"S  12345", nullptr, 0},
        {"S 12345 ", nullptr, 0},
        {"X 12345", nullptr, 0},
        {"s 12345", nullptr, 0},
        {"S12345", nullptr, 0},
        {"S 12a", nullptr, 0},
        {"", nullptr, 0},
        {"    ", nullptr, 0},
    };
    for (const auto &c : cases) {
        const std::optional<TSentItemLine> item = ParseSentItemLine(QString::fromLatin1(c.line));
        // Checks acceptance and refusal in one comparison. Past this point a parsed item always
        // has a table to compare with.
        ASSERT_EQ(item.has_value(), c.table != nullptr) << c.line;
        if (item) {
            EXPECT_EQ(item->tableName, QLatin1String(c.table)) << c.line;
            EXPECT_EQ(item->id, c.id) << c.line;
        }
    }
}

namespace {

class SentItemsDelWindowTest : public ChooserSessionTest
{
protected:
    // The mark is stored under the server's own id for the table name, with the record id as text.
    // Any existing organization will do, so the lowest one is taken.
    void seedMark(const char *table, int id)
    {
        serverSql(
            QStringLiteral("insert into items_sent (org_id, table_id, identifier, sent_date) values ((select "
                           "min(org_id) from organization), get_table_id('%1'), '%2', sysdate)")
                .arg(QLatin1String(table))
                .arg(id));
    }
    // The count comes back as text: "1" for a mark still there, "0" for a cleared one.
    QString marks(const char *table, int id)
    {
        return serverValue(
            QStringLiteral("select count(*) from items_sent where table_id = get_table_id('%1') and "
                           "identifier = '%2'")
                .arg(QLatin1String(table))
                .arg(id));
    }
};

} // namespace

TEST_F(SentItemsDelWindowTest, TheListedRecordsLoseTheirMarkAndOthersKeepIt)
{
    seedMark("INVOICE", 930001);
    seedMark("INVOICE", 930002);
    // Shares its number with the first invoice, so clearing by number without the table would
    // remove this mark too.
    seedMark("BANK_FEJ_ROGZ", 930001);
    seedMark("PENZTAR_FEJ_ROGZ", 930003);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("elutasitott.err"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first two lines name a record. The third has a word after the number, the fourth an
    // unknown code, and the last is empty. The line ends are CR LF, so the count of 2 also shows
    // that they do not spoil a line.
    file.write("S 930001\r\n  P 930003\r\nS 930002 ujra\r\nX 930001\r\n\r\n");
    // Closing writes out the buffered text before the window opens the same file.
    file.close();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TFrmsentitemdel w;
    w.show();
    EXPECT_FALSE(w.b_process->isEnabled());
    w.e_file->setText(path);
    // Setting the path is enough to enable the button; no file dialog is involved.
    ASSERT_TRUE(w.b_process->isEnabled());
    QTest::mouseClick(w.b_process, Qt::LeftButton);
    EXPECT_EQ(w.ClearedCount(), 2);
    EXPECT_EQ(marks("INVOICE", 930001), QStringLiteral("0"));
    EXPECT_EQ(marks("PENZTAR_FEJ_ROGZ", 930003), QStringLiteral("0"));
    EXPECT_EQ(marks("INVOICE", 930002), QStringLiteral("1"));
    EXPECT_EQ(marks("BANK_FEJ_ROGZ", 930001), QStringLiteral("1"));
    // One message for the whole run, not one for each record or refused line.
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The buttons are back in their idle state, so another file could be processed.
    EXPECT_TRUE(w.b_process->isEnabled());
    EXPECT_FALSE(w.b_cancel->isEnabled());
}

TEST_F(SentItemsDelWindowTest, AMissingFileClearsNothing)
{
    seedMark("INVOICE", 930011);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TFrmsentitemdel w;
    QTemporaryDir dir;
    // filePath() only builds the name, so the folder exists but the file does not.
    w.e_file->setText(dir.filePath(QStringLiteral("nincs.err")));
    QTest::mouseClick(w.b_process, Qt::LeftButton);
    EXPECT_EQ(w.ClearedCount(), 0);
    // The message must name the file that could not be read.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nincs.err")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(marks("INVOICE", 930011), QStringLiteral("1"));
}
