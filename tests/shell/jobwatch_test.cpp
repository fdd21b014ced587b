// The main window's timer switching and the server job watch, against the reference
// server's jobs and notifications.

#include "shell/jobwatch.h"

#include "base/jsondoc.h"
#include "shellfixture.h"

#include <QTimer>

#include <deque>

namespace {

// What the watch told the rest of the program.
struct Recorder
{
    QList<QPair<QString, double>> debtWarnings;
    QStringList questions;
    QStringList jobViews;
    std::deque<bool> answers; // No when empty
    int idleArmed = 0;
    int idleStopped = 0;
};

// The main window's timers with the intervals of the form.
struct FormTimers
{
    FormTimers()
    {
        timer.setInterval(300000);
        Timer_c.setInterval(300000);
        timer_ZCFM.setInterval(100000);
        timer_session.setInterval(1000);
        timer_job.setInterval(1000);
    }
    QTimer timer, Timer_c, timer_ZCFM, timer_session, timer_job;
};

struct Settings
{
    bool runMode = false;
    bool crmVisible = false;
    bool zcfmVisible = false;
    int alertSeconds = 0;
    int zcfmSeconds = 0;
};

TMainFormTimers hooksFor(FormTimers &t, Recorder &r, const Settings &s)
{
    TMainFormTimers h;
    h.timer = &t.timer;
    h.Timer_c = &t.Timer_c;
    h.timer_ZCFM = &t.timer_ZCFM;
    h.timer_session = &t.timer_session;
    h.timer_job = &t.timer_job;
    h.crmMenuVisible = [s] { return s.crmVisible; };
    h.zcfmMenuVisible = [s] { return s.zcfmVisible; };
    h.runModeGiven = [s] { return s.runMode; };
    h.sysParamInt = [s](const QString &code) {
        if (code == QLatin1String("alert_timer_interval"))
            return s.alertSeconds;
        if (code == QLatin1String("ZCFM_alert_timer_interval"))
            return s.zcfmSeconds;
        return 0;
    };
    h.armIdleTimer = [&r] { ++r.idleArmed; };
    h.stopIdleTimer = [&r] { ++r.idleStopped; };
    h.showExpiredDebtWarning = [&r](const QString &name, double amount) {
        r.debtWarnings.append({name, amount});
    };
    h.showServerJobsView = [&r](const QString &jobId) { r.jobViews.append(jobId); };
    h.askYesNo = [&r](const QString &text) {
        r.questions.append(text);
        if (r.answers.empty())
            return false;
        const bool yes = r.answers.front();
        r.answers.pop_front();
        return yes;
    };
    return h;
}

// The state of one timer: off, or on with its interval.
struct TimerState
{
    bool active;
    int interval;
    bool operator==(const TimerState &o) const
    {
        return active == o.active && (!active || interval == o.interval);
    }
};
std::ostream &operator<<(std::ostream &os, const TimerState &s)
{
    return os << (s.active ? "on " + std::to_string(s.interval) : std::string("off"));
}
TimerState stateOf(const QTimer &t)
{
    return {t.isActive(), t.interval()};
}
const TimerState Off{false, 0};
TimerState on(int ms)
{
    return {true, ms};
}

TEST(MainFormTimers, RestartFollowsRunModeMenusAndIntervals)
{
    const struct
    {
        const char *name;
        Settings settings;
        TimerState timer, timerC, zcfm, session;
        int idleArmed;
    } cases[] = {
        {"run mode", {true, false, true, 60, 30}, Off, Off, Off, Off, 0},
        {"run mode with CRM", {true, true, true, 60, 30}, Off, Off, Off, Off, 0},
        {"CRM hidden", {false, false, false, 60, 30}, on(60000), Off, Off, on(1000), 1},
        {"CRM visible", {false, true, false, 45, 30}, Off, on(45000), Off, on(1000), 1},
        {"no alert interval", {false, false, false, 0, 0}, Off, Off, Off, on(1000), 1},
        {"negative alert interval", {false, true, false, -5, 0}, Off, Off, Off, on(1000), 1},
        {"queue menu visible", {false, false, true, 0, 30}, Off, Off, on(30000), on(1000), 1},
        {"queue menu without interval", {false, false, true, 60, 0}, on(60000), Off, Off, on(1000), 1},
        {"queue interval, menu hidden", {false, false, false, 60, 30}, on(60000), Off, Off, on(1000), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FormTimers t;
        Recorder r;
        TServerJobWatch watch(nullptr, nullptr, hooksFor(t, r, c.settings));
        watch.RestartMainFormTimers();
        EXPECT_EQ(stateOf(t.timer), c.timer);
        EXPECT_EQ(stateOf(t.Timer_c), c.timerC);
        EXPECT_EQ(stateOf(t.timer_ZCFM), c.zcfm);
        EXPECT_EQ(stateOf(t.timer_session), c.session);
        EXPECT_EQ(r.idleArmed, c.idleArmed);
        EXPECT_FALSE(t.timer_job.isActive());
    }
}

TEST(MainFormTimers, RestartSwitchesTheAlertTimerWhenTheCrmMenuAppears)
{
    FormTimers t;
    Recorder r;
    Settings s{false, false, false, 60, 0};
    {
        TServerJobWatch watch(nullptr, nullptr, hooksFor(t, r, s));
        watch.RestartMainFormTimers();
    }
    ASSERT_TRUE(t.timer.isActive());
    s.crmVisible = true;
    TServerJobWatch watch(nullptr, nullptr, hooksFor(t, r, s));
    watch.RestartMainFormTimers();
    EXPECT_FALSE(t.timer.isActive());
    EXPECT_EQ(stateOf(t.Timer_c), on(60000));
}

TEST(MainFormTimers, StopSwitchesEverythingOffButTheJobTimer)
{
    FormTimers t;
    Recorder r;
    TServerJobWatch watch(nullptr, nullptr, hooksFor(t, r, {false, false, true, 60, 30}));
    watch.RestartMainFormTimers();
    t.Timer_c.start();
    t.timer_job.start();
    watch.StopMainFormTimers();
    EXPECT_EQ(r.idleStopped, 1);
    for (QTimer *timer : {&t.timer, &t.Timer_c, &t.timer_ZCFM, &t.timer_session})
        EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(t.timer_job.isActive());

    // The pair restores what was running.
    watch.RestartMainFormTimers();
    EXPECT_EQ(stateOf(t.timer), on(60000));
    EXPECT_EQ(stateOf(t.timer_ZCFM), on(30000));
    EXPECT_TRUE(t.timer_session.isActive());
    EXPECT_EQ(r.idleArmed, 2);
}

TEST(MainFormTimers, TimersTheWindowAlreadyFreedAreLeftAlone)
{
    Recorder r;
    auto t = std::make_unique<FormTimers>();
    TServerJobWatch watch(nullptr, nullptr, hooksFor(*t, r, {false, true, true, 60, 30}));
    t.reset();
    watch.RestartMainFormTimers();
    watch.StopMainFormTimers();
    watch.AddJob(QStringLiteral("job"));
    EXPECT_EQ(watch.ServerJobList, QStringList{QStringLiteral("job")});
}

TEST(MainFormTimers, AddJobWatchesEachJobOnceAndStartsTheJobTimer)
{
    FormTimers t;
    Recorder r;
    TServerJobWatch watch(nullptr, nullptr, hooksFor(t, r, {}));
    watch.AddJob(QString());
    EXPECT_FALSE(t.timer_job.isActive());
    watch.AddJob(QStringLiteral("a"));
    watch.AddJob(QStringLiteral("b"));
    watch.AddJob(QStringLiteral("a"));
    EXPECT_EQ(watch.ServerJobList, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(stateOf(t.timer_job), on(TServerJobWatch::JobPollInterval));
}

class JobWatchTest : public shelltest::ShellServerTest
{
protected:
    void SetUp() override
    {
        ShellServerTest::SetUp();
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        main = clients.back().session.get();
    }

    // A job of the logged-in user that reports `states` in turn and then `result`.
    void createJob(TZRpcClientDBSession *session, const QString &id, const QStringList &states,
                   const QVariant &result)
    {
        QVariantList list;
        for (const QString &s : states)
            list << s;
        session->Call(QStringLiteral("test.create_job"),
                      {id, qiro::NamedValueDocument::arrayOf(list), result});
    }
    void createJob(const QString &id, const QStringList &states, const QVariant &result = 0)
    {
        createJob(main, id, states, result);
    }

    static QVariant creditResult(const QString &name, double amount)
    {
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("cus_name"), name);
        doc.put(QStringLiteral("expired_debit_amount"), amount);
        return doc;
    }

    // "method@app" of the requests since the last look.
    QStringList callsSinceLastLook()
    {
        QStringList calls;
        for (const auto &entry : server.journal(true)) {
            const QJsonObject o = entry.toObject();
            calls << o.value(QStringLiteral("method")).toString() + QLatin1Char('@') +
                         o.value(QStringLiteral("app_name")).toString();
        }
        return calls;
    }

    TZRpcClientDBSession *main = nullptr;
    FormTimers timers;
    Recorder recorder;
};

const QString FordQuestion = QStringLiteral("Ellenőrző lista küldése \"Ford Central Reporting\" rendszerbe "
                                            "sikertelen! Kívánja megtekinteni a napló adatokat?");
const QString ZizQuestion =
    QStringLiteral("Az ZIZ küldése sikertelen!\nKívánja megtekinteni a napló adatokat?");

TEST_F(JobWatchTest, AnEmptyListAsksNothingAndLeavesTheJobTimerOff)
{
    TServerJobWatch watch(main, nullptr, hooksFor(timers, recorder, {}));
    timers.timer_job.start();
    server.journal(true);
    watch.PollServerJobs();
    EXPECT_FALSE(timers.timer_job.isActive());
    EXPECT_EQ(callsSinceLastLook(), QStringList());
}

TEST_F(JobWatchTest, RunningJobsStayAndOtherStatesDisappearSilently)
{
    createJob(QStringLiteral("long"),
              {QStringLiteral("running"), QStringLiteral("running"), QStringLiteral("cancelled")});
    createJob(QStringLiteral("odd"), {QStringLiteral("paused")});
    TServerJobWatch watch(main, nullptr, hooksFor(timers, recorder, {}));
    watch.AddJob(QStringLiteral("long"));
    watch.AddJob(QStringLiteral("odd"));
    watch.AddJob(QStringLiteral("never-started"));
    callsSinceLastLook();

    const struct
    {
        QStringList listAfter;
        bool timerOn;
    } ticks[] = {
        {{QStringLiteral("long")}, true},
        {{QStringLiteral("long")}, true},
        {{}, false},
    };
    for (const auto &tick : ticks) {
        watch.PollServerJobs();
        EXPECT_EQ(watch.ServerJobList, tick.listAfter);
        EXPECT_EQ(stateOf(timers.timer_job), tick.timerOn ? on(TServerJobWatch::JobPollInterval) : Off);
    }
    EXPECT_TRUE(recorder.debtWarnings.isEmpty());
    EXPECT_TRUE(recorder.questions.isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Only the job states were asked (three, then the running one twice): nothing
    // finished, so nothing was collected.
    EXPECT_EQ(callsSinceLastLook(), QStringList(5, QStringLiteral("jobs.state@qiro-client")));
}

TEST_F(JobWatchTest, FinishedJobsTellWhatTheirResultMeans)
{
    const struct
    {
        const char *jobId;
        QVariant result;
        std::deque<bool> answers;
        QList<QPair<QString, double>> debtWarnings;
        QStringList questions;
        bool viewOpened;
    } cases[] = {
        {"1:getCustomerCredit", creditResult(QStringLiteral("Minta Kft."), 0), {}, {}, {}, false},
        {"2:getCustomerCredit", creditResult(QStringLiteral("Minta Kft."), -3), {}, {}, {}, false},
        {"3:getCustomerCredit",
         creditResult(QStringLiteral("Minta Kft."), 1250.5),
         {},
         {{QStringLiteral("Minta Kft."), 1250.5}},
         {},
         false},
        {"4:getCustomerCredit", QStringLiteral("failed"), {}, {}, {}, false},
        {"5:send_echeck_to_ford_central_reporting_system",
         QStringLiteral("failed"),
         {true},
         {},
         {FordQuestion},
         true},
        {"6:send_echeck_to_ford_central_reporting_system",
         QStringLiteral("stuck"),
         {false},
         {},
         {FordQuestion},
         false},
        {"7:send_echeck_to_ford_central_reporting_system",
         QStringLiteral("warning"),
         {true},
         {},
         {FordQuestion},
         true},
        {"8:send_echeck_to_ford_central_reporting_system", QStringLiteral("success"), {}, {}, {}, false},
        {"9:ziz_job", QStringLiteral("terminated"), {true}, {}, {ZizQuestion}, true},
        {"10:ziz_job", QStringLiteral("warning"), {false}, {}, {ZizQuestion}, false},
        {"11:ziz_job", QStringLiteral("Failed"), {}, {}, {}, false},
        {"12:ziz_job", creditResult(QStringLiteral("x"), 5), {}, {}, {}, false},
        {"13:other", QStringLiteral("failed"), {}, {}, {}, false},
    };
    for (const auto &c : cases) {
        const QString id = QString::fromLatin1(c.jobId);
        SCOPED_TRACE(c.jobId);
        Recorder r;
        r.answers = c.answers;
        createJob(id, {QStringLiteral("finished")}, c.result);
        TServerJobWatch watch(main, nullptr, hooksFor(timers, r, {}));
        watch.AddJob(id);
        watch.PollServerJobs();
        EXPECT_EQ(r.debtWarnings, c.debtWarnings);
        EXPECT_EQ(r.questions, c.questions);
        EXPECT_EQ(r.jobViews, c.viewOpened ? QStringList{id} : QStringList());
        EXPECT_TRUE(watch.ServerJobList.isEmpty());
        EXPECT_FALSE(timers.timer_job.isActive());
    }
}

TEST_F(JobWatchTest, EveryMarkerOfAJobIdApplies)
{
    const QString id = QStringLiteral("send_echeck_to_ford_central_reporting_system+ziz_job");
    createJob(id, {QStringLiteral("finished")}, QStringLiteral("stuck"));
    recorder.answers = {false, true};
    TServerJobWatch watch(main, nullptr, hooksFor(timers, recorder, {}));
    watch.AddJob(id);
    watch.PollServerJobs();
    EXPECT_EQ(recorder.questions, (QStringList{FordQuestion, ZizQuestion}));
    EXPECT_EQ(recorder.jobViews, QStringList{id});
}

TEST_F(JobWatchTest, StatesAreAskedOnThePollSessionAndResultsCollectedOnTheMainSession)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZRpcClientDBSession *poll = clients.back().session.get();
    poll->SetDatabaseName(QStringLiteral("PollDB"));
    createJob(QStringLiteral("c:getCustomerCredit"), {QStringLiteral("running"), QStringLiteral("finished")},
              creditResult(QStringLiteral("Minta Kft."), 99));
    TServerJobWatch watch(main, poll, hooksFor(timers, recorder, {}));
    watch.AddJob(QStringLiteral("c:getCustomerCredit"));
    callsSinceLastLook();

    watch.PollServerJobs();
    EXPECT_EQ(callsSinceLastLook(), QStringList{QStringLiteral("jobs.state@qiro-client-POLL")});
    watch.PollServerJobs();
    EXPECT_EQ(callsSinceLastLook(), (QStringList{QStringLiteral("jobs.state@qiro-client-POLL"),
                                                 QStringLiteral("notifications.subscribe@qiro-client-POLL"),
                                                 QStringLiteral("notifications.listen@qiro-client")}));
    EXPECT_EQ(recorder.debtWarnings, (QList<QPair<QString, double>>{{QStringLiteral("Minta Kft."), 99}}));
    EXPECT_TRUE(watch.ServerJobList.isEmpty());
}

TEST_F(JobWatchTest, ListeningSubscribesTheMainSessionWhenTheFirstListenFails)
{
    // A fresh user has no subscription yet: the server refuses the first listen.
    Tdata_mod &other = login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    TZRpcClientDBSession *session = other.GetAppSession();
    createJob(session, QStringLiteral("z:ziz_job"), {QStringLiteral("finished")}, QStringLiteral("failed"));
    ASSERT_EQ(session->Call(QStringLiteral("jobs.state"), {QStringLiteral("z:ziz_job")}).toString(),
              QStringLiteral("finished"));
    TServerJobWatch watch(session, nullptr, hooksFor(timers, recorder, {}));
    callsSinceLastLook();

    const QVariant reply = watch.ListenNotifications(QStringLiteral("z:ziz_job"));
    EXPECT_EQ(callsSinceLastLook(), (QStringList{QStringLiteral("notifications.listen@qiro-client"),
                                                 QStringLiteral("notifications.subscribe@qiro-client"),
                                                 QStringLiteral("notifications.listen@qiro-client")}));
    ASSERT_EQ(JsonCount(reply), 1);
    const QVariant item = qiro::documentOf(reply).value(0);
    EXPECT_EQ(JsonReadStr(item, QStringLiteral("channel")), QStringLiteral("z:ziz_job"));

    // When the second try fails too, the caller hears of it.
    server.injectFault(QStringLiteral("error"), 3, 0, QStringLiteral("listener gone"));
    EXPECT_THROW(watch.ListenNotifications(QStringLiteral("z:ziz_job")), Exception);
}

TEST_F(JobWatchTest, AFailingStateCallKeepsTheJobsAndBacksOff)
{
    createJob(QStringLiteral("a"), {QStringLiteral("running")});
    createJob(QStringLiteral("b:getCustomerCredit"), {QStringLiteral("finished")},
              creditResult(QStringLiteral("Minta Kft."), 10));
    TServerJobWatch watch(main, nullptr, hooksFor(timers, recorder, {}));
    watch.AddJob(QStringLiteral("a"));
    watch.AddJob(QStringLiteral("b:getCustomerCredit"));
    const QStringList both{QStringLiteral("a"), QStringLiteral("b:getCustomerCredit")};

    const int expectedIntervals[] = {2000, 4000, 8000, 16000, 32000, 60000, 60000};
    int failures = 0;
    for (const int interval : expectedIntervals) {
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("server busy"));
        watch.PollServerJobs();
        ++failures;
        EXPECT_EQ(watch.ServerJobList, both);
        EXPECT_EQ(stateOf(timers.timer_job), on(interval));
        EXPECT_EQ(watch.FailedPolls(), failures);
    }
    EXPECT_TRUE(recorder.debtWarnings.isEmpty());

    // The server is back: the finished job is reported and the pace returns to normal.
    watch.PollServerJobs();
    EXPECT_EQ(watch.ServerJobList, QStringList{QStringLiteral("a")});
    EXPECT_EQ(stateOf(timers.timer_job), on(TServerJobWatch::JobPollInterval));
    EXPECT_EQ(watch.FailedPolls(), 0);
    EXPECT_EQ(recorder.debtWarnings, (QList<QPair<QString, double>>{{QStringLiteral("Minta Kft."), 10}}));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(JobWatchTest, AFailingSubscriptionLosesNoResult)
{
    createJob(QStringLiteral("f:getCustomerCredit"), {QStringLiteral("finished")},
              creditResult(QStringLiteral("Minta Kft."), 42));
    TServerJobWatch watch(main, nullptr, hooksFor(timers, recorder, {}));
    watch.AddJob(QStringLiteral("f:getCustomerCredit"));
    // The state call goes through (a delay of 0 ms), the subscription fails.
    server.injectFault(QStringLiteral("delay"), 1, 0);
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("subscription refused"));
    watch.PollServerJobs();
    EXPECT_EQ(watch.ServerJobList, QStringList{QStringLiteral("f:getCustomerCredit")});
    EXPECT_EQ(stateOf(timers.timer_job), on(2000));
    EXPECT_TRUE(recorder.debtWarnings.isEmpty());

    watch.PollServerJobs();
    EXPECT_TRUE(watch.ServerJobList.isEmpty());
    EXPECT_FALSE(timers.timer_job.isActive());
    EXPECT_EQ(recorder.debtWarnings, (QList<QPair<QString, double>>{{QStringLiteral("Minta Kft."), 42}}));
}

TEST_F(JobWatchTest, AJobAddedWhileAQuestionIsOpenWaitsForTheRunningTick)
{
    createJob(QStringLiteral("q:ziz_job"), {QStringLiteral("finished")}, QStringLiteral("failed"));
    createJob(QStringLiteral("later"), {QStringLiteral("running")});
    TMainFormTimers hooks = hooksFor(timers, recorder, {});
    TServerJobWatch *watchPtr = nullptr;
    // The question's event loop lets a job starter add a job and the job timer tick.
    hooks.askYesNo = [&](const QString &text) {
        recorder.questions.append(text);
        watchPtr->AddJob(QStringLiteral("later"));
        watchPtr->PollServerJobs();
        return false;
    };
    TServerJobWatch watch(main, nullptr, hooks);
    watchPtr = &watch;
    watch.AddJob(QStringLiteral("q:ziz_job"));
    callsSinceLastLook();
    watch.PollServerJobs();
    // The inner tick did nothing; the running tick asked for the new job once.
    EXPECT_EQ(callsSinceLastLook().filter(QStringLiteral("jobs.state")).size(), 2);
    EXPECT_EQ(recorder.questions, QStringList{ZizQuestion});
    EXPECT_EQ(watch.ServerJobList, QStringList{QStringLiteral("later")});
    EXPECT_TRUE(timers.timer_job.isActive());
}

} // namespace
