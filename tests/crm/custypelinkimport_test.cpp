// The link import's steps: counted lines, links in step, one lookup per group name,
// refused lines reported and skipped, batches split below 4000 characters, a refused
// batch reported; and the file run of the window against the reference server.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "crm/custypelinkimport.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTest>
#include <QTemporaryDir>

using namespace crmregistertest;

namespace {

// Runs the import without a server: the two callbacks record what they are asked and answer from
// fixed values. They capture this, so a CliRun has to stay where it was built and must not be
// copied or moved.
struct CliRun
{
    TCustypeLinkImport import;
    QStringList lookups;
    QList<QPair<QString, QString>> batches;
    CliRun()
    {
        import.lookupGroup = [this](const QString &name) {
            // Each call is noted, repeated names included, so the list shows whether the import
            // remembers its answers. The result 0 stands for an unknown group.
            lookups << name;
            return name == QLatin1String("Flotta") ? 3 : name == QStringLiteral("Cég") ? 2 : 0;
        };
        import.writeBatch = [this](const QString &c, const QString &t) { batches.append({c, t}); };
    }
};

} // namespace

// Of the eleven lines two are blank and not counted, which leaves 9. Three are refused, for the
// missing semicolon, the partner id "1x" and the unknown group, which leaves 6 links and 3 errors.
TEST(CustypeLinkImport, CountsLinesKeepsTheListsInStepAndLooksEachGroupUpOnce)
{
    CliRun run;
    for (const char *line : {"11;Flotta", "  ", "12 ; Flotta ", "no semicolon", "13;Cég", "1x;Flotta", "14;Nincs ilyen",
                             "15;Flotta", "16;Cég", "17;Flotta", ""})
        run.import.ImportLine(QString::fromUtf8(line));
    // Links wait until a batch is full or Flush() is called. These six are far below the limit, so
    // without this call nothing would be written.
    run.import.Flush();
    EXPECT_EQ(run.import.linesProcessed, 9);
    EXPECT_EQ(run.import.linksQueued, 6);
    EXPECT_EQ(run.import.linksSent, 6);
    // Names are trimmed before they are looked up, or " Flotta " from the third line would appear
    // as a lookup of its own.
    EXPECT_EQ(run.lookups, (QStringList{"Flotta", "Cég", "Nincs ilyen"}));
    ASSERT_EQ(run.batches.size(), 1);
    EXPECT_EQ(run.batches.first().first, QStringLiteral("11,12,13,15,16,17"));
    EXPECT_EQ(run.batches.first().second, QStringLiteral("3,3,2,3,2,3"));
    EXPECT_EQ(run.import.errors.size(), 3) << run.import.errors.join(u'|').toStdString();
}

TEST(CustypeLinkImport, SplitsBatchesBelowTheLimitAndReportsARefusedOne)
{
    CliRun run;
    // A thousand ids with their commas make 6999 characters and need at least two batches, while
    // the group list has only 1999. The ids therefore force the split, and the groups must be cut
    // at the same place.
    for (int i = 0; i < 1000; ++i)
        run.import.ImportLine(QStringLiteral("%1;Flotta").arg(100000 + i)); // 7 characters each with its comma
    run.import.Flush();
    ASSERT_GE(run.batches.size(), 2);
    int sent = 0;
    for (const auto &b : run.batches) {
        EXPECT_LE(b.first.size(), 4000);
        EXPECT_LE(b.second.size(), 4000);
        // Equal numbers of commas mean equally long lists, so every partner id still has its
        // group. A list has one entry more than it has commas.
        EXPECT_EQ(b.first.count(u','), b.second.count(u','));
        sent += int(b.first.count(u',')) + 1;
    }
    EXPECT_EQ(sent, 1000);

    // An exception from writeBatch must not leave Flush(). It becomes an error that starts with
    // the input line, and the link is not counted as sent.
    CliRun refused;
    refused.import.writeBatch = [](const QString &, const QString &) { throw std::runtime_error("ORA-20001: refused"); };
    refused.import.ImportLine(QStringLiteral("11;Flotta"));
    refused.import.Flush();
    EXPECT_EQ(refused.import.linksSent, 0);
    EXPECT_EQ(refused.import.errors, QStringList{"11;Flotta: ORA-20001: refused"});

    // A refused batch is logged as its input line and the message, in a log written anew
    // at each start.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("custypelink.log"));
    // The second round uses the same path: a log that was appended to would then hold the two
    // lines twice.
    for (int run = 0; run < 2; ++run) {
        CliRun logged;
        logged.import.writeBatch = [](const QString &, const QString &) { throw std::runtime_error("ORA-20001: refused"); };
        logged.import.logPath = log;
        QString error;
        ASSERT_TRUE(logged.import.StartLog(error)) << error.toStdString();
        logged.import.ImportLine(QStringLiteral("12;Flotta"));
        logged.import.Flush();
        // The importer is still alive here, so the entry must have reached the disk by the end of
        // Flush() and not only when the log is closed.
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("12;Flotta\nORA-20001: refused\n")) << "run " << run;
    }
}

class CustypeLinkImportWindow : public CrmRegisterSuite
{
};

TEST_F(CustypeLinkImportWindow, AFileIsImportedAndTheWindowClosesByItselfWithoutErrors)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("links.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The Windows line ends and the blank line belong to the test: a carriage return left on the
    // group name would spoil the lookup, and the blank line must not raise the count above 2.
    file.write(QStringLiteral("4;Flottaügyfél\r\n\r\n5;Flottaügyfél\r\n").toUtf8());
    // Closed before the import starts, because QFile buffers what is written and the window opens
    // the file by its name.
    file.close();
    Tcustype_link_import_frm window;
    window.logPath = dir.filePath(QStringLiteral("custypelink.log"));
    window.Edit7->setText(file.fileName());
    window.show();
    // The whole import runs inside this click; the result is read straight after it, with no
    // waiting.
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted) << window.Memo1->toPlainText().toStdString();
    EXPECT_EQ(window.Edit2->text(), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from custype_link where custype_id = 3 and cus_id in (4, 5) and "
                                    "deleted is null")),
              QStringLiteral("2"));
    EXPECT_EQ(QFileInfo(window.logPath).size(), 0) << "the log is written anew, and nothing was refused";
}
