/*
 * Follows jobs that run on the server and tells the user about their results, and stops and
 * restarts the main form's timers. Job ids wait in ServerJobList; each poll asks the server for
 * their states, drops those no longer running and passes the results of finished ones to
 * handleJobResult. States are asked on the poll session if there is one, while notifications are
 * read on the main session. The job timer is stopped during a poll and started again at its end if
 * ids remain, with a longer interval after a failure. Windows and questions are reached through
 * the callbacks in m_timers, which may be unset.
 */
#include "shell/jobwatch.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "rpc/rpcsession.h"

#include <QTimer>

using qiro::documentOf;
using qiro::holdsDocument;

#include <algorithm>
#include <exception>
#include <limits>

namespace {

const QString RunningState = QStringLiteral("running");
const QString FinishedState = QStringLiteral("finished");

// Values of a manufacturer or ZIZ sending that did not get through.
bool isFailedSending(const QVariant &value)
{
    static const QStringList failed{QStringLiteral("terminated"), QStringLiteral("failed"),
                                    QStringLiteral("warning"), QStringLiteral("stuck")};
    // A structured value is a proper result and not a status word, so it doesn't count as failed.
    return !holdsDocument(value) && failed.contains(JsonToStrDef(value));
}

void startWithSeconds(QTimer *timer, int seconds)
{
    if (!timer)
        return;
    // The product is computed in 64 bits and capped at the largest int. 3,000,000 seconds would be
    // 3,000,000,000 ms, beyond the 2,147,483,647 a timer can take.
    timer->setInterval(int(std::min<qint64>(qint64(seconds) * 1000, std::numeric_limits<int>::max())));
    timer->start();
}

void stop(QTimer *timer)
{
    if (timer)
        timer->stop();
}

QString errorText(const std::exception &e)
{
    // The program's own exceptions are shown with their class name, others with their plain what()
    // text.
    if (const auto *ours = dynamic_cast<const Exception *>(&e))
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(ours->ClassName()), ours->Message());
    return QString::fromUtf8(e.what());
}

} // namespace

TServerJobWatch::TServerJobWatch(TZRpcClientDBSession *mainSession, TZRpcClientDBSession *pollSession,
                                 const TMainFormTimers &timers, QObject *parent)
    : QObject(parent), m_mainSession(mainSession), m_pollSession(pollSession), m_timers(timers),
      m_timer(timers.timer), m_timerC(timers.Timer_c), m_timerZcfm(timers.timer_ZCFM),
      m_timerSession(timers.timer_session), m_timerJob(timers.timer_job)
{}

TServerJobWatch::~TServerJobWatch() = default;

void TServerJobWatch::SetPollSession(TZRpcClientDBSession *pollSession)
{
    m_pollSession = pollSession;
}

TZRpcClientDBSession *TServerJobWatch::pollSession() const
{
    return m_pollSession ? m_pollSession.data() : m_mainSession.data();
}

// The job timer is left running, so server jobs are still followed while the other timers rest.
void TServerJobWatch::StopMainFormTimers()
{
    if (m_timers.stopIdleTimer)
        m_timers.stopIdleTimer();
    stop(m_timer);
    stop(m_timerC);
    stop(m_timerZcfm);
    stop(m_timerSession);
}

void TServerJobWatch::RestartMainFormTimers()
{
    // An unattended job must not be interrupted by reminders or a re-login.
    if (m_timers.runModeGiven && m_timers.runModeGiven())
        return;
    // Without the callback a parameter reads as 0, which leaves the timers that depend on it off.
    auto param = [this](const QString &code) {
        return m_timers.sysParamInt ? m_timers.sysParamInt(code) : 0;
    };

    // Both alert timers are stopped before one is chosen, because the visible menu may have
    // changed since the last start and only one of them may run.
    stop(m_timer);
    stop(m_timerC);
    QTimer *alert = m_timers.crmMenuVisible && m_timers.crmMenuVisible() ? m_timerC.data() : m_timer.data();
    const int alertSeconds = param(QStringLiteral("alert_timer_interval"));
    if (alertSeconds > 0)
        startWithSeconds(alert, alertSeconds);

    if (m_timerSession)
        m_timerSession->start();

    if (m_timers.armIdleTimer)
        m_timers.armIdleTimer();

    if (m_timers.zcfmMenuVisible && m_timers.zcfmMenuVisible()) {
        const int queueSeconds = param(QStringLiteral("ZCFM_alert_timer_interval"));
        if (queueSeconds > 0)
            startWithSeconds(m_timerZcfm, queueSeconds);
    }
}

// A known id isn't added twice, but the timer is started even then. It takes the current interval,
// so a new job doesn't cut short the longer wait set after failed polls.
void TServerJobWatch::AddJob(const QString &jobId)
{
    if (!jobId.isEmpty() && !ServerJobList.contains(jobId))
        ServerJobList.append(jobId);
    if (m_timerJob && !ServerJobList.isEmpty()) {
        m_timerJob->setInterval(m_pollInterval);
        m_timerJob->start();
    }
}

QVariant TServerJobWatch::ListenNotifications(const QString &channel)
{
    TZRpcClientDBSession *session = m_mainSession.data();
    if (!session)
        throw EZClientError(QStringLiteral("TServerJobWatch.ListenNotifications: no session"));
    try {
        return session->Call(QStringLiteral("notifications.listen"));
    } catch (const std::exception &) {
        // The main session may not listen on the channel yet (the poll session subscribed).
        session->Call(QStringLiteral("notifications.subscribe"), {channel});
        return session->Call(QStringLiteral("notifications.listen"));
    }
}

void TServerJobWatch::armJobTimer(int interval)
{
    m_pollInterval = interval;
    if (m_timerJob)
        m_timerJob->setInterval(interval);
}

void TServerJobWatch::PollServerJobs()
{
    // A question of an earlier job runs its own event loop, in which a job starter may
    // start `timer_job` again: that tick waits for this one.
    if (m_polling)
        return;
    m_polling = true;
    // The destructor clears the flag on every way out, exceptions included. Otherwise one thrown
    // error would block all later polls.
    struct PollingEnd
    {
        bool &polling;
        ~PollingEnd() { polling = false; }
    } pollingEnd{m_polling};
    stop(m_timerJob);

    QString failure;
    int i = 0;
    // The index moves on only past running jobs. With A running, B finished and C behind it, B is
    // removed at index 1 and C takes its place there. The size is read anew each round because
    // showing a result may add jobs.
    while (i < ServerJobList.size()) {
        const QString jobId = ServerJobList.at(i);
        QString state;
        QVariant notifications;
        try {
            TZRpcClientDBSession *session = pollSession();
            if (!session)
                throw EZClientError(QStringLiteral("no session"));
            state = JsonToStrDef(session->Call(QStringLiteral("jobs.state"), {jobId}));
            if (state == FinishedState) {
                session->Call(QStringLiteral("notifications.subscribe"), {jobId});
                notifications = ListenNotifications(jobId);
            }
        } catch (const std::exception &e) {
            failure = QStringLiteral("%1: %2").arg(jobId, errorText(e));
            // The failed job and those after it stay in the list for the next poll. This also
            // holds for a finished job whose notifications couldn't be read.
            break;
        }
        if (state == RunningState) {
            ++i;
            continue;
        }
        // Removed before its result is shown: a question may run an event loop meanwhile, and an
        // error in showing must not bring the same result up again. Jobs in a state other than
        // running or finished are dropped here without a message.
        ServerJobList.removeAt(i);
        if (state != FinishedState)
            continue;
        const int n = JsonCount(notifications);
        for (int k = 0; k < n; ++k) {
            const QVariant item = documentOf(notifications).value(k);
            if (!holdsDocument(item) || JsonReadStr(item, QStringLiteral("channel")) != jobId)
                continue;
            // The data is a list with the word "result" first and the value second, such as
            // ["result", "failed"]. Entries that begin otherwise are passed over.
            const QVariant data = JsonReadVar(item, QStringLiteral("data"));
            if (JsonCount(data) < 1 || JsonToStrDef(documentOf(data).value(0)) != QLatin1String("result"))
                continue;
            const QVariant value = JsonCount(data) > 1 ? documentOf(data).value(1) : QVariant();
            try {
                handleJobResult(jobId, value);
            } catch (const std::exception &e) {
                // Only logged, so one result that can't be shown doesn't hold up the remaining
                // notifications and jobs.
                Logger->ErrorObjFmt(this, QStringLiteral("Showing the result of server job %s failed: %s"),
                                    {jobId, errorText(e)});
            }
        }
    }

    if (!failure.isEmpty()) {
        ++m_failedPolls;
        // Each failed poll doubles the wait up to MaxJobPollInterval, for example from 5000 to
        // 10000 ms; the next poll without a failure returns to JobPollInterval.
        armJobTimer(std::min(m_pollInterval * 2, int(MaxJobPollInterval)));
        Logger->ErrorObjFmt(this,
                            QStringLiteral("Server job poll failed (%s); %d job(s) kept, next try in %d ms"),
                            {failure, int(ServerJobList.size()), m_pollInterval});
    } else {
        m_failedPolls = 0;
        armJobTimer(JobPollInterval);
    }
    if (m_timerJob && !ServerJobList.isEmpty())
        m_timerJob->start();
}

void TServerJobWatch::handleJobResult(const QString &jobId, const QVariant &value)
{
    // One job id may carry several markers; each applies.
    if (jobId.contains(QLatin1String("getCustomerCredit")) && holdsDocument(value)) {
        const double amount = JsonReadFloat(value, QStringLiteral("expired_debit_amount"));
        if (amount > 0 && m_timers.showExpiredDebtWarning)
            m_timers.showExpiredDebtWarning(JsonReadStr(value, QStringLiteral("cus_name")), amount);
    }
    // Opens the job's log view only after a yes, and does nothing when no question callback is
    // set.
    auto offerLog = [this, &jobId](const QString &question) {
        if (m_timers.askYesNo && m_timers.askYesNo(question) && m_timers.showServerJobsView)
            m_timers.showServerJobsView(jobId);
    };
    if (jobId.contains(QLatin1String("send_echeck_to_ford_central_reporting_system")) &&
        isFailedSending(value))
        offerLog(GetLangText(4300280,
                             QStringLiteral("Ellenőrző lista küldése \"Ford Central Reporting\" rendszerbe "
                                            "sikertelen! Kívánja megtekinteni a napló adatokat?")));
    if (jobId.contains(QLatin1String("ziz_job")) && isFailedSending(value))
        offerLog(GetLangText(1104530, QStringLiteral("Az ZIZ küldése sikertelen!")) + QLatin1Char('\n') +
                 GetLangText(1012934, QStringLiteral("Kívánja megtekinteni a napló adatokat?")));
}
