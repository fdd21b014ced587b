// Following a server job from its start to its end on the reference server: the
// notifications in the order they came, the job read again on "state", the log, the
// progress, stopping, another user's job, and the windowless wait for a job's result.

#include "../shell/shellfixture.h"

#include "base/jsondoc.h"
#include "exchange/common/jobresultwait.h"
#include "exchange/core/jobfollow.h"
#include "parts/common/partsservices.h"
#include "rpc/servercopy.h"
#include "shell/runslot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using qiro::exchange::TJobFollower;

// Starts scripted jobs on the server through test.start_job and records what the follower reports
// about them. The follower's callbacks are the only link between the two, so a test can compare
// whole lists after Run() returns.
class JobFollowTest : public shelltest::ShellServerTest
{
protected:
    void SetUp() override
    {
        ShellServerTest::SetUp();
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        // Taken right after the login, so it goes on meaning this user's session when a test logs
        // in a second one.
        session = clients.back().session.get();
    }

    // A job of the logged-in user that walks through the steps ([kind, payload] each).
    QString startJob(TZRpcClientDBSession *on, const QString &stepsJson,
                     const QString &resultFile = QString(), const QString &resultText = QString())
    {
        QVariant steps, options;
        JsonParseVar(stepsJson, steps);
        // The "test" entry is there to be found again: the first test reads it back through the
        // follower's options.
        JsonParseVar(QStringLiteral("{\"test\": \"y\", \"report_line_no\": 1000}"), options);
        const QVariant reply =
            on->Call(QStringLiteral("test.start_job"),
                     {QStringLiteral("UNI_EXPIMP"), options, steps, resultFile, resultText});
        // The reply is an array with the job's id first and its status second. A job has to be
        // reported as running at the start, since the followers are created with that status.
        QVariant id, status;
        JsonGetItem(reply, 0, id);
        JsonGetItem(reply, 1, status);
        EXPECT_EQ(JsonToStrDef(status), qiro::exchange::JobRunning);
        return JsonToStrDef(id);
    }

    // Every callback has a list of its own, so the order is kept within a list but not between
    // them; only kinds shows how different notifications followed each other.
    struct Seen
    {
        QStringList kinds, statuses, lines, wholeLogs;
        QList<QPair<int, int>> progress;
    };
    // The callbacks hold a reference to seen, so it has to stay alive for as long as the follower
    // runs.
    void watch(TJobFollower &follower, Seen &seen)
    {
        follower.onNotification = [&](const QString &kind, const QVariant &) { seen.kinds << kind; };
        follower.onStatus = [&](const QString &status) { seen.statuses << status; };
        follower.onLogLine = [&](const QString &line) { seen.lines << line; };
        follower.onProgress = [&](int maximum, int position) { seen.progress.append({maximum, position}); };
        follower.onWholeLog = [&](const QString &log) { seen.wholeLogs << log; };
    }

    // Only borrowed from the client that logged in; the fixture does not delete it.
    TZRpcClientDBSession *session = nullptr;
};

TEST_F(JobFollowTest, FollowsAJobThroughItsStepsToTheEnd)
{
    // The steps cover a log line at each end and a file's start, position and end between them,
    // and the job leaves a result file behind.
    const QString jobId = startJob(
        session,
        QStringLiteral("[[\"log\", \"Beolvasás indul\"], [\"filestart\", {\"max\": 3, \"filelen\": 120, "
                       "\"filename\": \"arlista.txt\"}], [\"filepos\", {\"max\": 3, \"count\": \"2\", "
                       "\"bytecount\": 80}], [\"fileend\", null], [\"log\", \"Kész: 3 sor\"]]"),
        QStringLiteral("expimp/output/arlista_ki.txt"), QStringLiteral("A;B;C\n"));
    TJobFollower follower(session, jobId, qiro::exchange::JobRunning);
    QList<int> waits;
    // Replaces the real pause, so the test records the requested time and does not spend it.
    follower.sleep = [&](int ms) { waits << ms; };
    Seen seen;
    watch(follower, seen);
    follower.Run();

    // Only one pause is asked for in the whole follow, of five seconds.
    EXPECT_EQ(waits, QList<int>{5000});
    // The five steps arrive in their order, followed by "state" and "result", which the steps did
    // not name.
    EXPECT_EQ(seen.kinds,
              (QStringList{QStringLiteral("log"), QStringLiteral("filestart"), QStringLiteral("filepos"),
                           QStringLiteral("fileend"), QStringLiteral("log"), QStringLiteral("state"),
                           QStringLiteral("result")}));
    // Only the change to finished is reported; the running status the follower was created with is
    // not.
    EXPECT_EQ(seen.statuses, QStringList{qiro::exchange::JobFinished});
    // The start of the file gives its maximum of 3 at position 0, and the position step gives 2 of
    // 3 although its count came as text. The end of the file adds no entry.
    EXPECT_EQ(seen.progress, (QList<QPair<int, int>>{{3, 0}, {3, 2}}));
    EXPECT_EQ(seen.lines, (QStringList{QStringLiteral("Beolvasás indul"), QStringLiteral("Kész: 3 sor")}));
    // The lines came one by one: the whole log is not read again.
    EXPECT_TRUE(seen.wholeLogs.isEmpty());
    EXPECT_EQ(follower.Status(), qiro::exchange::JobFinished);
    EXPECT_EQ(follower.LogEncoding(), QStringLiteral("UTF-8"));
    EXPECT_EQ(JsonReadStr(follower.Options(), QStringLiteral("test")), QStringLiteral("y"));
    EXPECT_EQ(JsonReadStr(follower.Result(), QStringLiteral("file_name")),
              QStringLiteral("expimp/output/arlista_ki.txt"));
    // The log put together from the single lines has to equal the one the server keeps, with the
    // same line breaks.
    EXPECT_EQ(
        JsonToStrDef(session->Call(QStringLiteral("ClientSupportInterface.get_job_log"), {jobId, QString()})),
        follower.Log());
    EXPECT_TRUE(session->GetCopy()->ExistsOnServer(QStringLiteral("expimp/output/arlista_ki.txt")));
}

TEST_F(JobFollowTest, AJobThatFailsWithoutLogLinesHasItsWholeLogRead)
{
    const QString jobId =
        startJob(session, QStringLiteral("[[\"filestart\", {\"max\": 1}], [\"error\", 17]]"));
    TJobFollower follower(session, jobId, qiro::exchange::JobRunning);
    // No pause before the first look at the job, as sleep is not replaced here.
    follower.startWaitMs = 0;
    Seen seen;
    watch(follower, seen);
    follower.Run();

    // There is no "log" among the notifications, so the follower has no lines of its own when the
    // job ends.
    EXPECT_EQ(seen.kinds, (QStringList{QStringLiteral("filestart"), QStringLiteral("error"),
                                       QStringLiteral("state"), QStringLiteral("result")}));
    EXPECT_EQ(follower.Status(), QStringLiteral("failed"));
    // The log is read once, as a whole, and its text holds the 17 given in the error step.
    EXPECT_EQ(seen.wholeLogs, QStringList{QStringLiteral("Error 17")});
    EXPECT_EQ(follower.Log(), QStringLiteral("Error 17"));
}

TEST_F(JobFollowTest, StopEndsARunningJob)
{
    // Three lines, so there is still work left when the stop arrives.
    const QString jobId = startJob(
        session, QStringLiteral("[[\"log\", \"sor 1\"], [\"log\", \"sor 2\"], [\"log\", \"sor 3\"]]"));
    TJobFollower follower(session, jobId, qiro::exchange::JobRunning);
    follower.startWaitMs = 0;
    Seen seen;
    watch(follower, seen);
    // Asked before the follow starts: the first pass already sends the stop.
    follower.Stop();
    follower.Run();

    EXPECT_EQ(follower.Status(), QStringLiteral("stopped"));
    // The first line still comes through before "abort"; the second and third do not, and the job
    // closes with "state" and "result" like one that ran to its end.
    EXPECT_EQ(seen.kinds, (QStringList{QStringLiteral("log"), QStringLiteral("abort"),
                                       QStringLiteral("state"), QStringLiteral("result")}));
    EXPECT_EQ(seen.lines, QStringList{QStringLiteral("sor 1")});
}

TEST_F(JobFollowTest, AnotherUsersJobIsInvisible)
{
    // Nobody follows this job, so it is still running while the other user tries to reach it.
    const QString jobId = startJob(session, QStringLiteral("[[\"log\", \"titkos\"]]"));
    Tdata_mod &other = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    TZRpcClientDBSession *theirs = other.GetAppSession();

    EXPECT_THROW(theirs->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {jobId}),
                 EZClientDBError);
    EXPECT_THROW(theirs->Call(QStringLiteral("ClientSupportInterface.get_job_log"), {jobId, QString()}),
                 EZClientDBError);
    // Caught by hand because the error code is checked too; a call that returns normally is
    // reported as a failure.
    try {
        theirs->Call(QStringLiteral("jobs.stop"), {jobId});
        ADD_FAILURE() << "another user stopped the job";
    } catch (const EZClientDBError &e) {
        EXPECT_EQ(e.ErrorCode(), -20900);
    }
    // Subscribing raises no error for a foreign job, but no notification is delivered, so the
    // other user learns nothing from it.
    theirs->Call(QStringLiteral("notifications.subscribe"), {jobId});
    EXPECT_EQ(JsonCount(theirs->Call(QStringLiteral("notifications.listen"))), 0);
    // The owner's job went on untouched.
    EXPECT_EQ(JsonReadStr(session->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {jobId}),
                          QStringLiteral("status")),
              qiro::exchange::JobRunning);
}

TEST_F(JobFollowTest, TheWindowlessResultWaitGivesStatusAndResultFile)
{
    // The slot is reached through a static call and so is shared beyond this test. The scoped
    // override therefore comes before the install that fills the slot.
    TSlotOverride keep(TPartsServices::ShowServerJobResultSlot(), nullptr);
    InstallServerJobResultWait();
    const QString finished = startJob(session, QStringLiteral("[[\"log\", \"egy\"], [\"log\", \"kettő\"]]"),
                                      QStringLiteral("expimp/output/navexport.xml"), QStringLiteral("<x/>"));
    // The same object carries the question and the answer: jobId is set here, and status and
    // fileName are filled in by the wait.
    TServerJobWait wait;
    wait.jobId = finished;
    TPartsServices::ShowServerJobResult(wait);
    EXPECT_EQ(wait.status, qiro::exchange::JobFinished);
    EXPECT_EQ(wait.fileName, QStringLiteral("expimp/output/navexport.xml"));

    const QString failed = startJob(session, QStringLiteral("[[\"error\", 3]]"));
    // A fresh object, so the empty file name checked below cannot be hidden by the one left from
    // the finished job.
    TServerJobWait failedWait;
    failedWait.jobId = failed;
    TPartsServices::ShowServerJobResult(failedWait);
    EXPECT_EQ(failedWait.status, QStringLiteral("failed"));
    EXPECT_TRUE(failedWait.fileName.isEmpty());

    // A job the server does not show leaves the status empty.
    TServerJobWait unknown;
    // An id the server has no job for: the wait returns normally, so a caller has to look at the
    // empty status to notice it.
    unknown.jobId = QStringLiteral("999999999");
    TPartsServices::ShowServerJobResult(unknown);
    EXPECT_TRUE(unknown.status.isEmpty());
}

} // namespace
