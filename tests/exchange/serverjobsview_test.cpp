// The server job log over the reference server: the waiting mode of a job starter (a job
// finished at the first look, a job followed until it finishes, a job that vanishes), the
// log opened from the menu with its search, stopping selected jobs and a stop the server
// refuses, and where a job's result file is fetched from.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "framework/appevents.h"
#include "exchange/jobs/jobshelpers.h"
#include "exchange/jobs/serverjobsview.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QPlainTextEdit>

using namespace choosertest;

namespace {

// Only the pairing of the generic runner with a name that has no slash changes the path; the other
// rows must come back exactly as given.
TEST(ServerJobResultPath, BareNamesOfTheGenericRunnerLieInItsOutputFolder)
{
    // Each row varies one condition. UNI_EXPIMP with the bare name szamlak.txt gains
    // expimp/output/, the same job with a folder in the name does not, a bare name of NAV_EXPORT
    // stays bare, and an empty job name leaves a/b.csv alone.
    const struct
    {
        const char *job, *file, *path;
    } cases[] = {
        {"UNI_EXPIMP", "szamlak.txt", "expimp/output/szamlak.txt"},
        {"UNI_EXPIMP", "export/szamlak.txt", "export/szamlak.txt"},
        {"NAV_EXPORT", "szamlak.txt", "szamlak.txt"},
        {"", "a/b.csv", "a/b.csv"},
    };
    // All rows share one expectation, so the job and file are streamed to tell which row failed.
    for (const auto &c : cases)
        EXPECT_EQ(ServerJobResultPath(QString::fromLatin1(c.job), QString::fromLatin1(c.file)),
                  QString::fromLatin1(c.path))
            << c.job << " " << c.file;
}

// Swaps the window's wait function and refresh interval for test values, so a case can check how
// long a wait was asked for without sitting through it, and a followed job is polled quickly. Both
// are reached through static accessors and would outlive the test, so the former values are kept
// and put back.
class ServerJobsViewTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // A user without jobs of the demo: the list holds only what the case starts.
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        RegisterExchangeModule();
        // The replacement returns at once and only notes the milliseconds. It captures this
        // fixture, so it must not stay installed after the test.
        m_wait = std::exchange(Tserver_jobs_view_frm::StartWait(), [this](int ms) { waits << ms; });
        // With 20 ms between refreshes, a job of two or three steps is followed to its end in a
        // fraction of a second.
        m_interval = std::exchange(Tserver_jobs_view_frm::RefreshIntervalMs(), 20);
    }
    void TearDown() override
    {
        // The recording function goes first, while the list it writes to still exists.
        Tserver_jobs_view_frm::StartWait() = m_wait;
        Tserver_jobs_view_frm::RefreshIntervalMs() = m_interval;
        ChooserSessionTest::TearDown();
    }

    // A job of the user that walks through the steps ([kind, payload] each).
    QString startJob(const QString &stepsJson, const QString &resultFile = QString())
    {
        // The steps and options travel as parsed JSON values, not as text, so a case can write its
        // steps as a short JSON literal.
        QVariant steps, options;
        JsonParseVar(stepsJson, steps);
        JsonParseVar(QStringLiteral("{}"), options);
        QVariant id;
        // Each job is started under the name UNI_EXPIMP with empty options; the cases differ only
        // in steps and result file. The new job's id is the first item of the reply.
        JsonGetItem(dm->GetAppSession()->Call(QStringLiteral("test.start_job"),
                                              {QStringLiteral("UNI_EXPIMP"), options, steps, resultFile,
                                               QStringLiteral("A;B\n1;2\n")}),
                    0, id);
        // The id is handed on as text, the form the cases compare and put into SQL.
        return JsonToStrDef(id);
    }

    // Reads the server's own table, so a check does not depend on what the window believes the
    // status to be.
    QString jobStatus(const QString &jobId)
    {
        return serverValue(QStringLiteral("select status from server_job where job_id = '%1'").arg(jobId));
    }

    // Milliseconds asked for through the replaced wait function, in call order. An empty list
    // means that no wait was requested.
    QList<int> waits;

private:
    // The wait function found at set-up, kept for TearDown.
    std::function<void(int)> m_wait;
    int m_interval = 0;
};

TEST_F(ServerJobsViewTest, WaitingForAJobFinishedAtTheFirstLookShowsNoWindow)
{
    // With no steps to walk through, the job is already finished when it is first looked at.
    const QString job = startJob(QStringLiteral("[]"), QStringLiteral("expimp/output/arlista.txt"));
    // A safeguard: if the window did open, rejecting it lets the call below return, and answered()
    // then reports the failure.
    OnModal<Tserver_jobs_view_frm> shown([](Tserver_jobs_view_frm *w) { w->reject(); }, 3000);
    TServerJobWait wait;
    // The id is the input of the structure; status and file name come back in the same object.
    wait.jobId = job;
    TPartsServices::ShowServerJobResult(wait);
    EXPECT_FALSE(shown.answered());
    EXPECT_EQ(wait.status, QStringLiteral("finished"));
    EXPECT_EQ(wait.fileName, QStringLiteral("expimp/output/arlista.txt"));
    EXPECT_EQ(wait.jobId, job);
    // Waiting mode asks for a single wait of 10000 ms before its first look; a job shown outside
    // that mode gets 5000.
    EXPECT_EQ(waits, QList<int>{10000});
}

TEST_F(ServerJobsViewTest, WaitingFollowsARunningJobUntilItFinishes)
{
    // Two log steps keep the job unfinished at the first look, which is what makes the window
    // open.
    const QString job = startJob(QStringLiteral("[[\"log\", \"Beolvasás: 1. fájl\"], [\"log\", \"Beolvasás: 2. fájl\"]]"),
                                 QStringLiteral("expimp/output/szall.txt"));
    bool autoRefresh = false, searchOff = false;
    int rows = 0;
    // This handler only reads and never closes the window. The call below returns because waiting
    // mode ends by itself once the job is finished.
    OnModal<Tserver_jobs_view_frm> shown([&](Tserver_jobs_view_frm *w) {
        autoRefresh = w->cb_auto_refresh->isChecked();
        searchOff = w->e_file_name->SoftDisabled() && w->dbc_state->SoftDisabled();
        rows = w->tv->RowCount();
    });
    // A copy is passed, so the original id stays available for the comparison with the requests
    // sent.
    QString jobId = job, fileName, status;
    ShowServerJobResult(nullptr, jobId, fileName, status);
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(autoRefresh);
    EXPECT_TRUE(searchOff);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(status, QStringLiteral("finished"));
    EXPECT_EQ(fileName, QStringLiteral("expimp/output/szall.txt"));
    // The list of one job was asked for that job only.
    for (const QJsonArray &p : paramsOf(takeSent(), QStringLiteral("expimp.expimp_jobs")))
        EXPECT_EQ(p.at(0).toString(), job);
}

// Opened on a job outside waiting mode (a starter that shows its job): the shorter wait,
// the one job, automatic refresh following it and its log until it ends; the window then
// stays for the user, who closes it.
TEST_F(ServerJobsViewTest, AJobShownOutsideWaitingIsFollowedUntilItEndsAndTheWindowStays)
{
    const QString job = startJob(QStringLiteral("[[\"log\", \"Export: 1. lap\"], [\"log\", \"Export: 2. lap\"]]"));
    // Each flag starts at the opposite of the expected value, so a step that never ran cannot pass
    // as a success.
    bool autoRefresh = false, searchOff = false, stayed = false, stopShown = false, stopAfter = true;
    int rows = 0;
    QString log, status;
    OnModal<Tserver_jobs_view_frm> shown([&](Tserver_jobs_view_frm *w) {
        autoRefresh = w->cb_auto_refresh->isChecked();
        searchOff = w->e_file_name->SoftDisabled() && w->dbc_file_type->SoftDisabled();
        rows = w->tv->RowCount();
        stopShown = w->b_stop->isVisible();
        // The automatic refresh goes on during this wait and updates the row being read. The state
        // above had to be captured earlier, while the job was still running.
        QIRO_WAIT_EQ(qiro::exchange::RowText(w->qryHistory(), QStringLiteral("status")), QStringLiteral("finished"),
                     10000);
        // Read only after the finish, when the last step's line must have arrived.
        log = w->m_log->toPlainText();
        stopAfter = w->b_stop->isVisible();
        // Taken after the job ended and before the click on close, which is what proves that the
        // window did not close itself.
        stayed = w->isVisible();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    QString jobId = job;
    ShowServerJobsView(nullptr, jobId, QString(), QString(), QString(), 0, false, status);
    ASSERT_TRUE(shown.answered());
    // The shorter first wait, asked for once; later refreshes do not go through this function.
    EXPECT_EQ(waits, QList<int>{5000});
    EXPECT_TRUE(autoRefresh);
    EXPECT_TRUE(searchOff);
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(stopShown);
    EXPECT_FALSE(stopAfter);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(log.contains(QStringLiteral("Export: 2. lap"))) << log.toStdString();
    EXPECT_EQ(status, QStringLiteral("finished"));
    EXPECT_EQ(jobId, job);
}

TEST_F(ServerJobsViewTest, AJobThatVanishesEndsTheWaitWithAnEmptyStatus)
{
    // Three steps leave the job unfinished when the window appears, so it can be deleted in
    // mid-run.
    const QString job = startJob(QStringLiteral("[[\"log\", \"a\"], [\"log\", \"b\"], [\"log\", \"c\"]]"));
    // Nothing here closes the window: the wait has to end by itself when a refresh no longer finds
    // the job.
    OnModal<Tserver_jobs_view_frm> shown([&](Tserver_jobs_view_frm *) {
        serverSql(QStringLiteral("delete from server_job where job_id = '%1'").arg(job));
    });
    TServerJobWait wait;
    wait.jobId = job;
    TPartsServices::ShowServerJobResult(wait);
    ASSERT_TRUE(shown.answered());
    // An empty status is how a caller tells a vanished job from one that ended as "finished".
    EXPECT_TRUE(wait.status.isEmpty()) << wait.status.toStdString();
    EXPECT_TRUE(wait.fileName.isEmpty());
}

TEST_F(ServerJobsViewTest, FromTheMenuItSearchesOnlyOnKeresAndShowsTheLog)
{
    // The order of the two starts matters: the rows are addressed by position below, the running
    // job at 0 and the finished one at 1.
    const QString running = startJob(QStringLiteral("[[\"log\", \"Export indult\"], [\"log\", \"x\"]]"));
    const QString done = startJob(QStringLiteral("[]"), QStringLiteral("export/kesz.txt"));
    // The running job is looked at once before the window opens, as the check below expects its
    // first log line alone, without the "x" of the second step.
    dm->GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {running});
    dm->GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {done});
    // Drops the requests recorded so far, so that the list requests counted at the end are the
    // window's own.
    takeSent();
    // No grid can report -1 rows, so a handler that never ran is not mistaken for an empty list.
    int rowsBefore = -1, rowsAfter = -1;
    bool autoRefresh = true, stopVisible = false, fetchVisible = false;
    QString log, title;
    OnModal<Tserver_jobs_view_frm> shown([&](Tserver_jobs_view_frm *w) {
        title = w->windowTitle();
        autoRefresh = w->cb_auto_refresh->isChecked();
        rowsBefore = w->tv->RowCount();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        rowsAfter = w->tv->RowCount();
        // The first job (started first) is the running one with its log.
        w->tv->SetFocusedRowIndex(0);
        // Moving the focus is enough to bring in that job's log and to decide which of the stop
        // and fetch buttons shows.
        log = w->m_log->toPlainText();
        stopVisible = w->b_stop->isVisible();
        w->tv->SetFocusedRowIndex(1);
        fetchVisible = w->b_fetch->isVisible();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_server_jobs_view_1"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(title.startsWith(QStringLiteral("Általános háttérfolyamat eseménynapló")));
    EXPECT_FALSE(autoRefresh);
    EXPECT_EQ(rowsBefore, 0);
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_EQ(log, QStringLiteral("Export indult"));
    EXPECT_TRUE(stopVisible);
    EXPECT_TRUE(fetchVisible);
    // Without a job to follow there is nothing to wait for, so the wait function is not called.
    EXPECT_TRUE(waits.isEmpty());
    const QList<QJsonArray> lists = paramsOf(takeSent(), QStringLiteral("expimp.expimp_jobs"));
    // Exactly one request also shows that opening the window sent none; the assertion guards the
    // indexing that follows.
    ASSERT_EQ(lists.size(), 1);
    ASSERT_EQ(lists.at(0).size(), 7);
    // The first parameter is the job id, left empty when the search is not for a single job.
    EXPECT_EQ(lists.at(0).at(0).toString(), QString());
    // The previous 30 days, as the server reads them.
    EXPECT_TRUE(QDateTime::fromString(lists.at(0).at(1).toString(), QStringLiteral("yyyy.MM.dd HH:mm:ss")).isValid())
        << lists.at(0).at(1).toString().toStdString();
    EXPECT_TRUE(QDateTime::fromString(lists.at(0).at(2).toString(), QStringLiteral("yyyy.MM.dd HH:mm:ss")).isValid());
    // The interval used is remembered for the next opening.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from user_profile where profile_key = 'uni_expimp_intervaltype'")),
              QStringLiteral("1"));
}

TEST_F(ServerJobsViewTest, StoppingSelectedJobsStopsAndClosesEachThenReloads)
{
    const QString first = startJob(QStringLiteral("[[\"log\", \"a\"], [\"log\", \"b\"]]"));
    const QString second = startJob(QStringLiteral("[[\"log\", \"c\"], [\"log\", \"d\"]]"));
    int rows = 0;
    OnModal<Tserver_jobs_view_frm> shown([&](Tserver_jobs_view_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        rows = w->tv->RowCount();
        // Both rows are selected, so one click on stop has to work through two jobs.
        w->tv->SelectAll();
        QTest::mouseClick(w->b_stop, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // An empty id opens the window for searching, so the list has to be filled with the search
    // button first.
    QString job, status;
    ShowServerJobsView(nullptr, job, QString(), QString(), QString(), 0, false, status);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(jobStatus(first), QStringLiteral("terminated"));
    EXPECT_EQ(jobStatus(second), QStringLiteral("terminated"));
    // One closing message for the whole selection, not one for each job.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Feldolgozás befejeződött")).size(), 1);
    // Taken once and kept, because taking the requests empties the record and three counts are
    // made from it.
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(paramsOf(sent, QStringLiteral("jobs.stop")).size(), 2);
    EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.close_server_job")).size(), 2);
    // The list was read again after the stop: the search and the reload.
    EXPECT_EQ(paramsOf(sent, QStringLiteral("expimp.expimp_jobs")).size(), 2);
}

TEST_F(ServerJobsViewTest, AStopTheServerRefusesIsShownAndNothingIsClosed)
{
    const QString job = startJob(QStringLiteral("[[\"log\", \"a\"], [\"log\", \"b\"]]"));
    QStringList errors;
    // Collects the errors that would otherwise be displayed. The function refers to the local
    // list, so it is removed again before the test ends.
    TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &e) { errors << e.Message(); });
    OnModal<Tserver_jobs_view_frm> shown([&](Tserver_jobs_view_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Meanwhile the job became another user's.
        serverSql(QStringLiteral("update server_job set user_id = 1 where job_id = '%1'").arg(job));
        // The row was read before the owner changed, so it is still listed and can be selected;
        // the refusal can come only from the server.
        w->tv->SelectAll();
        QTest::mouseClick(w->b_stop, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    QString id, status;
    ShowServerJobsView(nullptr, id, QString(), QString(), QString(), 0, false, status);
    ASSERT_TRUE(shown.answered());
    // The refused stop left the job as it was.
    EXPECT_EQ(jobStatus(job), QStringLiteral("running"));
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Feldolgozás befejeződött")).isEmpty());
    // Removes the collecting function before the list it refers to goes out of scope.
    TZAppEventsList::SetStandardExceptionDisplay(nullptr);
    EXPECT_EQ(errors.filter(QStringLiteral("no such job")).size(), 1) << errors.join(u'|').toStdString();
}

} // namespace
