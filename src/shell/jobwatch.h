#pragma once
// The main window's timers and the server job watch, kept apart from the window so
// that they can be driven without a screen.
//
// Long imports and editors switch the reminder, queue and session timers (and the
// idle timer) off with StopMainFormTimers and on again with RestartMainFormTimers, so
// that nothing pops up in the middle of their work.
//
// Calls that start a job on the server without waiting for it (the customer credit
// check, sending a check list to the manufacturer, the ZIZ sending) hand the job id
// to AddJob. Every tick of `timer_job` runs PollServerJobs: it asks the server for
// the state of each listed job, collects the results of finished jobs from the
// server's notifications and tells the user what they mean. A failing server call
// keeps the jobs and tries again later, waiting twice as long each time (up to a
// minute), so a server that is briefly away never loses a job's result.
//
// Main thread only. The window connects the ticks of `timer_job` to PollServerJobs;
// nothing here raises out of a tick.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class QTimer;
class TZRpcClientDBSession;

// The main window's timers and what the timer switching and the job results need to
// know of the rest of the program. Empty hooks count as false, 0 or nothing to do;
// null timers are left alone.
struct TMainFormTimers
{
    QTimer *timer = nullptr;         // task alarms (CRM menu hidden)
    QTimer *Timer_c = nullptr;       // CRM reminders (CRM menu visible)
    QTimer *timer_ZCFM = nullptr;    // customer-queue panel
    QTimer *timer_session = nullptr; // session indicator
    QTimer *timer_job = nullptr;     // server job poll

    std::function<bool()> crmMenuVisible;  // `CRMmodul2` visible
    std::function<bool()> zcfmMenuVisible; // `mi_ZCFM` visible
    std::function<bool()> runModeGiven;    // the program runs a `--mode` job
    std::function<int(const QString &code)> sysParamInt;
    std::function<void()> armIdleTimer;  // the idle-timer step of the post-login chain
    std::function<void()> stopIdleTimer; // interval 0, disabled
    // The partner module's expired-debt warning.
    std::function<void(const QString &customerName, double amount)> showExpiredDebtWarning;
    // Opens the server job log of a job.
    std::function<void(const QString &jobId)> showServerJobsView;
    // A Yes/No question; true for Yes.
    std::function<bool(const QString &text)> askYesNo;
};

class TServerJobWatch : public QObject
{
    Q_OBJECT
public:
    // The first poll interval of `timer_job` and the longest wait after failures (ms).
    static constexpr int JobPollInterval = 1000;
    static constexpr int MaxJobPollInterval = 60000;

    // `mainSession` answers "notifications.listen"; `pollSession` (the core's
    // "PollDB") asks for the job states, the main session when it is null. The timers
    // stay the window's.
    TServerJobWatch(TZRpcClientDBSession *mainSession, TZRpcClientDBSession *pollSession,
                    const TMainFormTimers &timers, QObject *parent = nullptr);
    ~TServerJobWatch() override;

    void SetPollSession(TZRpcClientDBSession *pollSession);

    // Ids of the jobs being watched, in the order they were added.
    QStringList ServerJobList;

    // Idle timer off, then `timer`, `Timer_c`, `timer_ZCFM` and `timer_session` off.
    void StopMainFormTimers();
    // Nothing in a run mode. Otherwise the alert timer (`Timer_c` with the CRM menu
    // visible, else `timer`) runs every "alert_timer_interval" seconds when that is
    // above 0, `timer_session` runs, the idle timer is armed again, and `timer_ZCFM`
    // runs every "ZCFM_alert_timer_interval" seconds when the queue menu is visible
    // and that is above 0. `timer_job` is not touched.
    void RestartMainFormTimers();

    // Watches the job (an empty or already listed id is ignored) and starts `timer_job`.
    void AddJob(const QString &jobId);

    // The tick of `timer_job`: "jobs.state" for every listed job; "running" stays,
    // "finished" has its result collected and shown, any other state drops the job.
    // `timer_job` runs again while jobs remain. A failing call is logged, keeps every
    // job and re-arms `timer_job` with twice the last interval (at most
    // MaxJobPollInterval); a tick that gets through resets it to JobPollInterval.
    void PollServerJobs();

    // "notifications.listen" on the main session; when that fails, subscribes the main
    // session to `channel` and listens once more (a failure then raises).
    QVariant ListenNotifications(const QString &channel);

    // The interval `timer_job` was last armed with by the poll (ms).
    int CurrentPollInterval() const { return m_pollInterval; }
    // Failed ticks in a row.
    int FailedPolls() const { return m_failedPolls; }

private:
    TZRpcClientDBSession *pollSession() const;
    // Tells the user what a finished job's result means.
    void handleJobResult(const QString &jobId, const QVariant &value);
    void armJobTimer(int interval);

    QPointer<TZRpcClientDBSession> m_mainSession;
    QPointer<TZRpcClientDBSession> m_pollSession;
    TMainFormTimers m_timers;
    // The window may go before the watch: its timers are followed, not owned.
    QPointer<QTimer> m_timer, m_timerC, m_timerZcfm, m_timerSession, m_timerJob;
    int m_pollInterval = JobPollInterval;
    int m_failedPolls = 0;
    bool m_polling = false;
};
