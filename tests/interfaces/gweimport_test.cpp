// "GWE importálás" on the reference server: its refusals, the log file it proposes, a run
// over a folder (new statements asked for, stored ones dropped, a refused row logged and
// counted, the input left as it was), a second run finding nothing new, and a statement
// that fails to read ending the program without writing.

#include "chooserfixture.h"
#include "gwefixture.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/gwe/gweimport.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;
using namespace gwetest;

// Fixture that drives the import window as a user would. folder holds the input files and the log,
// temp takes the statement parts, and both are deleted with the fixture. Cases hand runWindow the
// steps to do while the window is open, then check the database and the files.
class GweImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The statement parts go to a temporary folder of this case's own.
        m_previousTemp = qgetenv("TMPDIR");
        // Qt takes its temporary folder from this variable on Unix, so it is set before any window
        // opens.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        RegisterInterfacesModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // Put back here, since the folder it names is deleted together with this fixture and later
        // cases must not be pointed at it.
        qputenv("TMPDIR", m_previousTemp);
        ChooserSessionTest::TearDown();
    }
    // The action is registered first, because the opener returns only when the window has closed.
    // Pass false for close when the run is expected to close the window itself.
    void runWindow(const std::function<void(Tford_gwe_import_frm *)> &action, bool close = true)
    {
        OnModal<Tford_gwe_import_frm> user([&](Tford_gwe_import_frm *w) {
            // The cases leave fields by moving the focus, which runs the fields' exit handlers
            // only while the window is the active one.
            EXPECT_TRUE(qiro::test::showAndActivate(w));
            action(w);
            // The action may have closed the window already, and then there is nothing left to
            // click.
            if (close && w->isVisible())
                QTest::mouseClick(w->bClose, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_gwe_import"), {},
                             QStringLiteral("interfaces"));
        // Without this, a window that never opened would skip all the checks inside the action
        // unnoticed.
        EXPECT_TRUE(user.answered());
    }
    // Replaces the whole text but stays in the field. The field's exit handler runs only when the
    // caller moves the focus on.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    int storedRows(const QString &statements)
    {
        // The argument goes into the SQL as it is, so each number needs its own quotes, as in
        // '522001', '522003'.
        return serverValue(QStringLiteral("select count(*) from gwe_repairs_temp where statement_no in (%1)")
                               .arg(statements))
            .toInt();
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString logPath() const
    {
        // The name is built from the test clock: on 5 March 2024 it is gwe_20240305.LOG, inside
        // the input folder.
        return QDir(folder.path())
            .filePath(QStringLiteral("gwe_") + qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral(".LOG"));
    }

    QTemporaryDir folder, temp;
    QByteArray m_previousTemp;
};

TEST_F(GweImportTest, RefusesAMissingFolderAndABlankLogAndProposesTheLog)
{
    runWindow([&](Tford_gwe_import_frm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("GWE importálás"));
        // The window has to fit a screen of 1366 by 768.
        EXPECT_LE(w->minimumSizeHint().width(), 1366);
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        const QString missing = folder.filePath(QStringLiteral("nincs"));
        type(w->deInputFileDir, missing);
        dialogs.clear();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Directory \"") + missing +
                                                  QStringLiteral("\" does not found.")});
        // A folder that does not exist gives no proposal for the log.
        EXPECT_TRUE(w->feLogFilePath->text().isEmpty());
        // Leaving the folder edit with an existing folder proposes the log file.
        type(w->deInputFileDir, folder.path());
        // Moving the focus is what makes the folder edit propose the log.
        w->feLogFilePath->setFocus();
        EXPECT_EQ(w->feLogFilePath->text(), logPath());
        // A typed log name stays.
        type(w->feLogFilePath, QStringLiteral("   "));
        // The folder edit is entered and left once more, so its exit handler runs with a log text
        // already there. The message below then shows that the blanks were neither replaced by a
        // proposal nor taken as a name.
        w->deInputFileDir->setFocus();
        w->feLogFilePath->setFocus();
        dialogs.clear();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Please set the logfile name.")});
        // A refusal leaves the window ready for another try, with no run to break off.
        EXPECT_TRUE(w->bNewImport->isEnabled());
        EXPECT_FALSE(w->bBreak->isEnabled());
        // No run wrote anything.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from gwe_repairs_temp where id >= 100000")),
                  QStringLiteral("0"));
    });
    // The folder is kept for the next window.
    runWindow([&](Tford_gwe_import_frm *w) { EXPECT_EQ(w->deInputFileDir->text(), folder.path()); });
}

TEST_F(GweImportTest, ImportsTheNewStatementsOnceAndLogsARefusedRow)
{
    const QDate day = RepairDay();
    // Three statements in one file, the second already stored; the first twice in another.
    serverSql(QStringLiteral(
        "insert into gwe_repairs_temp (id, statement_no, ro_number) values (40790, '522002', '1')"));
    // Seven detail lines but three repairs: the payment with its participation and two memos is
    // one, the returned repair with its error line is the second, and the held one is the third.
    const QString first =
        Statement(QStringLiteral("522001"),
                  {Paid(QStringLiteral("110001"), day, QStringLiteral("1500.00"), QStringLiteral("27"),
                        QStringLiteral("405")),
                   Participation(QStringLiteral("0"), QStringLiteral("1500")),
                   CostMemo(QStringLiteral("900"), QStringLiteral("500"), QStringLiteral("100")),
                   Memo(QStringLiteral("Vizpumpa csere")),
                   Returned(QStringLiteral("210001"), QStringLiteral("01"), day),
                   ErrorLine(QStringLiteral("E104"), QStringLiteral("Hianyzo munkalapszam")),
                   // The stand-in refuses this repair order.
                   Held(QStringLiteral("999999"), day)});
    // The repair order differs from the row stored under this number, so the statement can only be
    // dropped by its number, not by comparing rows.
    const QString stored = Statement(QStringLiteral("522002"), {Held(QStringLiteral("610001"), day)});
    const QString third = Statement(QStringLiteral("522003"),
                                    {UnderReview(QStringLiteral("310001"), day, QStringLiteral("99.5")),
                                     Deleted(QStringLiteral("410001"), day, QStringLiteral("SYSTEM")),
                                     Scheduled(QStringLiteral("510001"), day, day.addDays(10))});
    const QString input = writeFile(folder, QStringLiteral("statement.txt"), {first, stored, third});
    // A file that is no statement lies beside the input; the run must pass over it without a
    // message.
    writeFile(folder, QStringLiteral("readme.txt"), {QStringLiteral("nem kivonat\r\n")});
    // Kept to show at the end that the run did not change its input.
    const QByteArray before = bytesOf(input);
    // The handler can be replaced, and here any call of it fails the case: one refused row must
    // not end the program.
    Tdata_mod::TerminateApplication() = [] { ADD_FAILURE() << "the program was ended"; };
    takeSent();
    runWindow([&](Tford_gwe_import_frm *w) {
        type(w->deInputFileDir, folder.path());
        w->feLogFilePath->setFocus();
        dialogs.clear();
        // Queued before the click, since the click returns only when the run and its messages are
        // over.
        dialogs.answerNext(mrYes);
        // The window, as each message finds it: the run ends once the summary is read.
        QStringList windowAtMessage;
        // Setting a hook returns the one before it. The new hook notes the state of the window and
        // passes the record on, so the fixture goes on recording and answering. The variable is
        // declared first because the lambda refers to it.
        qiro::MessageDialogHook recorder;
        recorder = qiro::SetMessageDialogHook([&](const qiro::MessageDialogRecord &record) {
            windowAtMessage << w->l_processed_phase->text() +
                                   (w->bNewImport->isEnabled() ? QStringLiteral("|idle") : QStringLiteral("|running"));
            return recorder(record);
        });
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        // The former hook goes back before the locals used by the lambda go out of scope.
        qiro::SetMessageDialogHook(recorder);
        // The first entry, the question, is skipped. The summary and the error count both have to
        // appear while the run still counts as running.
        EXPECT_EQ(windowAtMessage.mid(1), (QStringList{QStringLiteral("Writing datas to database ...|running"),
                                                       QStringLiteral("Writing datas to database ...|running")}));
        const QStringList shown = dialogs.messages();
        ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
        // The dialog shows the CR LF line ends as line breaks.
        EXPECT_EQ(shown.at(0),
                  QStringLiteral("These new datas found:\n\nGWE_522001\nGWE_522003\n\nAre you sure to "
                                 "import it?"));
        // Six repairs: three from 522001 and three from 522003. The refused one is counted as
        // processed here and again as the one error below.
        EXPECT_EQ(shown.at(1),
                  QStringLiteral("Processed repairs in GWE import: 6\n\n\t- paid repairs: 1\n\t- returned "
                                 "repairs: 1\n\t- repairs under review: 1\n\t- deleted repairs: 1\n\t- "
                                 "repairs scheduled for deletion: 1\n\t- repairs held by dealer: 1\n\n"));
        EXPECT_EQ(shown.at(2), QStringLiteral("There was \"1\" error, for more information see the \"") +
                                   logPath() + QStringLiteral("\" log file."));
        EXPECT_EQ(w->l_processed_phase->text(), QStringLiteral("Ready"));
        EXPECT_TRUE(w->bNewImport->isEnabled());
    });
    // Six processed less the refused one: two rows of 522001 and three of 522003.
    EXPECT_EQ(storedRows(QStringLiteral("'522001', '522003'")), 5);
    // Still just the row inserted by this case.
    EXPECT_EQ(storedRows(QStringLiteral("'522002'")), 1);
    // One row gathers several lines: 900 from the cost memo, 1500 from the participation, and the
    // text from the plain memo. Joining with || makes the whole result null if one of them is
    // null.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select cost_part || '/' || cost_ford || '/' || paid_memo from gwe_repairs_temp "
                  "where statement_no = '522001' and section = '01'")),
              QStringLiteral("900/1500/Vizpumpa csere"));
    // Code and text of the error line are joined by a tab.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select error_memo from gwe_repairs_temp where statement_no = '522001' and "
                                 "section = '02'")),
              QStringLiteral("E104\tHianyzo munkalapszam"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from gwe_repairs_temp where ro_number = '999999'")),
              QStringLiteral("0"));
    const QString log = QString::fromLatin1(bytesOf(logPath()));
    EXPECT_TRUE(log.contains(QStringLiteral(" - Error ")) &&
                log.contains(QStringLiteral("INSERT_GWE_REPAIRS_TEMP")))
        << log.toStdString();
    // The debug fields are empty because the error arose while writing to the database, not while
    // reading a line of a statement.
    EXPECT_TRUE(log.contains(
        QStringLiteral(" - Debug info - filename: \"\", statement_no: \"\", line: \"0\", buffer: \"\"")));
    // The log's stamp: year, day, month.
    EXPECT_TRUE(log.startsWith(qiro::ClockNow().toString(QStringLiteral("yyyy.dd.MM "))))
        << log.toStdString();
    EXPECT_EQ(bytesOf(input), before);
    // The parts split off for the run are gone from the temporary folder once it is over.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty())
        << QDir(temp.path()).entryList().join(u' ').toStdString();

    // The same file again: nothing new, nothing written.
    runWindow([&](Tford_gwe_import_frm *w) {
        // The folder is not typed again, as the window remembers it, so no exit handler proposes a
        // log and the name is set directly.
        w->feLogFilePath->SetFileName(logPath());
        dialogs.clear();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        // The only message: no question and no summary follow it.
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("There are no new data found.")});
    });
    // Statement 522001 counts as known through its stored rows, so its refused row is not tried
    // again.
    EXPECT_EQ(storedRows(QStringLiteral("'522001', '522003'")), 5);
}

TEST_F(GweImportTest, TheSameStatementTwiceIsReadOnceAndADeclinedRunWritesNothing)
{
    const QDate day = RepairDay();
    const QString once = Statement(QStringLiteral("533001"), {Held(QStringLiteral("620001"), day)});
    // The same statement text is written twice into one file.
    writeFile(folder, QStringLiteral("twice.txt"), {once, once});
    runWindow([&](Tford_gwe_import_frm *w) {
        type(w->deInputFileDir, folder.path());
        w->feLogFilePath->setFocus();
        dialogs.clear();
        // The first run is declined, the second, in the same window, accepted.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        // With a blank line on both sides, the number can be listed only once.
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("\n\nGWE_533001\n\n")));
        // Checked between the two runs, because the accepted one stores the row.
        EXPECT_EQ(storedRows(QStringLiteral("'533001'")), 0);
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        // Makes sure that at(1), the summary after the question, exists.
        ASSERT_GE(dialogs.messages().size(), 2);
        // One repair and not two, so the repeated statement was not read a second time.
        EXPECT_TRUE(
            dialogs.messages().at(1).startsWith(QStringLiteral("Processed repairs in GWE import: 1\n")));
    });
    EXPECT_EQ(storedRows(QStringLiteral("'533001'")), 1);
}

TEST_F(GweImportTest, AStatementThatFailsToReadEndsTheProgramUnwritten)
{
    const QDate day = RepairDay();
    const QString bad = Statement(QStringLiteral("544001"), {Held(QStringLiteral("630001"), day),
                                                             Detail(QStringLiteral("07"), 'E', QString())});
    writeFile(folder, QStringLiteral("bad.txt"), {bad});
    int ended = 0;
    // Counts the calls instead of ending the test process.
    Tdata_mod::TerminateApplication() = [&ended] { ++ended; };
    runWindow(
        [&](Tford_gwe_import_frm *w) {
            type(w->deInputFileDir, folder.path());
            w->feLogFilePath->setFocus();
            dialogs.clear();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->bNewImport, Qt::LeftButton);
            // The question comes first and the error second, so the bad section is found only
            // after the import was confirmed.
            ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
            const QString error = dialogs.messages().at(1);
            EXPECT_TRUE(error.startsWith(QStringLiteral("Error E_GWE_Invalid_Data_Error with message Invalid "
                                                        "GWE Section \"07\"\n\nDebug info - filename: \"")))
                << error.toStdString();
            // The file named is the part GWE_544001 split off for this statement, not the bad.txt
            // it came from.
            EXPECT_TRUE(error.contains(
                QStringLiteral("GWE_544001\", statement_no: \"544001\", line: \"6\", buffer: \"")));
            // The run has closed the window itself, which is why runWindow is told not to.
            EXPECT_FALSE(w->isVisible());
        },
        false);
    EXPECT_EQ(ended, 1);
    // Not even the valid repair before the bad line is stored: a statement that fails to read
    // leaves nothing in the table.
    EXPECT_EQ(storedRows(QStringLiteral("'544001'")), 0);
    const QString log = QString::fromLatin1(bytesOf(logPath()));
    // Exactly two line ends, so nothing more is logged after this error.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 2) << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral(" - Error E_GWE_Invalid_Data_Error with message Invalid GWE Section")));
}

} // namespace
