/*
 * Runs the notification loop of one server job on a background worker and hands what arrives to
 * the thread that owns the follower. Run waits, subscribes and starts follow, which tests the
 * status and then listens, pass after pass. handle sorts a notification by kind, and for "state"
 * readJob fetches the status that can end the loop. The worker writes status, encoding, options,
 * log and result while getters read them, so both sides take m_lock; the stop and close flags are
 * atomics instead.
 */
#include "exchange/core/jobfollow.h"

#include "base/backgroundtask.h"
#include "base/jsondoc.h"
#include "rpc/rpcsession.h"

#include <QCoreApplication>
#include <QThread>

namespace qiro::exchange {

const QString JobRunning = QStringLiteral("running");
const QString JobFinished = QStringLiteral("finished");

// Any std::exception from the first listen is taken as a missing subscription, so a broken
// connection surfaces when the subscribe or the second listen throws as well.
QVariant ListenJobNotifications(TZRpcClientDBSession *session, const QString &jobId)
{
    try {
        return session->Call(QStringLiteral("notifications.listen"));
    } catch (const std::exception &) {
        // A session that has not subscribed yet (or lost its subscriptions) is refused.
        session->Call(QStringLiteral("notifications.subscribe"), {jobId});
        return session->Call(QStringLiteral("notifications.listen"));
    }
}

TJobFollower::TJobFollower(TZRpcClientDBSession *session, const QString &jobId, const QString &status,
                           QObject *parent)
    : QObject(parent), m_session(session), m_jobId(jobId), m_status(status)
{
    // Set as a member, not fixed in Run, so a caller can replace it after construction; Run skips
    // the wait when it is empty.
    sleep = [](int ms) { QThread::msleep(ulong(ms)); };
}

TJobFollower::~TJobFollower() = default;

// Returns a copy made under the lock, because readJob can replace the string on the worker during
// the read. The getters below work the same way.
QString TJobFollower::Status() const
{
    std::lock_guard guard(m_lock);
    return m_status;
}

QString TJobFollower::LogEncoding() const
{
    std::lock_guard guard(m_lock);
    return m_logEncoding;
}

QVariant TJobFollower::Options() const
{
    std::lock_guard guard(m_lock);
    return m_options;
}

QString TJobFollower::Log() const
{
    std::lock_guard guard(m_lock);
    return m_log;
}

QVariant TJobFollower::Result() const
{
    std::lock_guard guard(m_lock);
    return m_result;
}

// Raises a flag and makes no server call itself: the session may be held by a pending listen, so
// follow sends the request once that returns.
void TJobFollower::Stop()
{
    m_stop = true;
}

void TJobFollower::Close()
{
    m_closed = true;
}

// Queued delivery runs the call on the follower's own thread and keeps the order of posting.
// Lambdas passed here capture their values by copy, since they run after the worker has moved on.
void TJobFollower::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void TJobFollower::Run()
{
    if (startWaitMs > 0 && sleep)
        sleep(startWaitMs);
    // A job that had already ended in the start reply needs no subscription; follow then goes
    // straight to its log.
    if (Status() == JobRunning)
        m_session->Call(QStringLiteral("notifications.subscribe"), {m_jobId});
    try {
        RunBlockingBackgroundTask([this] { follow(); });
    } catch (...) {
        // Delivers what was queued before the failure, so the callbacks see it before the caller
        // sees the exception.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        throw;
    }
    // What the worker handed over last reaches the callbacks before Run returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TJobFollower::follow()
{
    while (!m_closed) {
        // Tested before listening, because a listen for a job that has ended could wait for news
        // that does not come.
        if (Status() != JobRunning) {
            bool lineCame = false;
            QString encoding;
            {
                // Copied out in a short block so that the lock is not held during the server call
                // below, which would stall the getters.
                std::lock_guard guard(m_lock);
                lineCame = m_logLineCame;
                encoding = m_logEncoding;
            }
            if (!lineCame) {
                const QString log = JsonToStrDef(m_session->Call(
                    QStringLiteral("ClientSupportInterface.get_job_log"), {m_jobId, encoding}));
                {
                    std::lock_guard guard(m_lock);
                    m_log = log;
                }
                post([this, log] {
                    if (onWholeLog)
                        onWholeLog(log);
                });
            }
            return;
        }
        // Stands outside the try: a failed listen leaves the loop and reaches the caller of Run,
        // while a failure in handling one notification does not.
        const QVariant notifications = ListenJobNotifications(m_session, m_jobId);
        const int count = JsonCount(notifications);
        try {
            for (int i = 0; i < count; ++i) {
                QVariant item;
                JsonGetItem(notifications, i, item);
                // The file-format runner reads the sender, other windows the channel: either names the job.
                if (JsonReadStr(item, QStringLiteral("sender")) != m_jobId &&
                    JsonReadStr(item, QStringLiteral("channel")) != m_jobId)
                    continue;
                const QVariant data = JsonReadVar(item, QStringLiteral("data"));
                QVariant kind, payload;
                JsonGetItem(data, 0, kind);
                // A notification may carry a kind without a payload; the payload then stays an
                // invalid QVariant.
                if (JsonCount(data) > 1)
                    JsonGetItem(data, 1, payload);
                handle(JsonToStrDef(kind), payload);
            }
        } catch (const std::exception &) {
            // A notification that cannot be handled ends this pass over the array; the
            // job's state is asked again on the next one.
        }
        // The status is tested again because a "state" handled in this pass may already have ended
        // the job.
        if (m_stop && Status() == JobRunning)
            m_session->Call(QStringLiteral("jobs.stop"), {m_jobId});
    }
}

void TJobFollower::readJob()
{
    const QVariant job = m_session->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {m_jobId});
    // Locked after the reply is in, so the three fields change together and keep their old values
    // if the call throws.
    std::lock_guard guard(m_lock);
    m_status = JsonReadStr(job, QStringLiteral("status"));
    m_logEncoding = JsonReadStr(job, QStringLiteral("logfile_encoding"));
    m_options = JsonReadVar(job, QStringLiteral("options"));
}

void TJobFollower::handle(const QString &kind, const QVariant &payload)
{
    // Posted before the kind is examined, so kinds without a branch below, such as "fileend",
    // still reach onNotification, and so does a "state" whose readJob then throws.
    post([this, kind, payload] {
        if (onNotification)
            onNotification(kind, payload);
    });
    if (kind == QLatin1String("state")) {
        readJob();
        const QString status = Status();
        post([this, status] {
            if (onStatus)
                onStatus(status);
        });
    } else if (kind == QLatin1String("log")) {
        const QString line = JsonToStrDef(payload);
        {
            std::lock_guard guard(m_lock);
            m_log += m_log.isEmpty() ? line : QLatin1Char('\n') + line;
            // Kept apart from the log text because an empty line leaves m_log empty and yet counts
            // as a line received, which spares the whole-log read.
            m_logLineCame = true;
        }
        post([this, line] {
            if (onLogLine)
                onLogLine(line);
        });
    } else if (kind == QLatin1String("filestart") || kind == QLatin1String("filepos")) {
        const int maximum = JsonReadInt(payload, QStringLiteral("max"));
        // The count is read as text and converted, giving 0 if it is no number: "filepos" with max
        // 10 and count "4" reports (10, 4).
        const int position =
            kind == QLatin1String("filepos") ? JsonReadStr(payload, QStringLiteral("count")).toInt() : 0;
        post([this, maximum, position] {
            if (onProgress)
                onProgress(maximum, position);
        });
    } else if (kind == QLatin1String("result")) {
        std::lock_guard guard(m_lock);
        m_result = payload;
    }
}

} // namespace qiro::exchange
