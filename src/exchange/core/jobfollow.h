#pragma once
// Following a background job that a window has started on the server, until it ends.
//
// A job is known by its id (text); its status is "running" while it works and
// "finished" when it ended normally; any other status ends the following. The server
// reports on the job's channel with notifications {sender, channel, data: [kind,
// payload]}: "state" (the status changed: the follower reads the job again with
// ClientSupportInterface.get_server_job), "log" (a line of the log), "filestart" {max},
// "filepos" {max, count}, "fileend", "abort", "result" (outcome and result file) and
// "error" (a code). notifications.listen waits on the server until there is news, so
// the loop has no pause of its own.
//
// The follow runs on the poll session in a blocking background task: the main thread
// keeps processing events (the window's buttons stay usable) and issues no server call
// of its own meanwhile. Every notification is handed to the main thread in the order it
// came; Stop and Close are asked from the main thread and read on every pass.

#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <mutex>

class TZRpcClientDBSession;

namespace qiro::exchange {

extern const QString JobRunning;
extern const QString JobFinished;

// notifications.listen; when that fails, subscribes to the job's channel and listens once
// more (a failure then raises). The array of notifications the server had.
QVariant ListenJobNotifications(TZRpcClientDBSession *session, const QString &jobId);

class TJobFollower : public QObject
{
    Q_OBJECT
public:
    // The session the job is followed on (the core's poll session), the job id and the
    // status the start reply gave.
    TJobFollower(TZRpcClientDBSession *session, const QString &jobId, const QString &status,
                 QObject *parent = nullptr);
    ~TJobFollower() override;

    // Main-thread callbacks. Every notification of the job, in order, goes to
    // onNotification first; "state" then reads the job and calls onStatus, "log" calls
    // onLogLine, "filestart" and "filepos" call onProgress (maximum and position; the
    // position is 0 at a file's start).
    std::function<void(const QString &kind, const QVariant &payload)> onNotification;
    std::function<void(const QString &status)> onStatus;
    std::function<void(const QString &line)> onLogLine;
    std::function<void(int maximum, int position)> onProgress;
    // The whole log, read when the job ended without sending a line of it.
    std::function<void(const QString &log)> onWholeLog;

    // The waits: before the follow starts (5 seconds by default, the time a job takes to
    // report), and the sleep that serves it; tests give their own.
    int startWaitMs = 5000;
    std::function<void(int ms)> sleep;

    // Waits, subscribes to a running job and follows it until its status leaves
    // "running" or Close is asked; blocks while the main thread processes events.
    void Run();
    // Asks the job to stop (jobs.stop on every pass until its status changes).
    void Stop();
    // Ends the following after the pending listen returns; the job goes on on the server.
    void Close();

    QString JobId() const { return m_jobId; }
    QString Status() const;
    QString LogEncoding() const;
    // The options the job was started with, as get_server_job last gave them.
    QVariant Options() const;
    // The log as it came: the lines of "log" notifications, else the whole log read at the end.
    QString Log() const;
    // The payload of the job's "result" notification; null until one came.
    QVariant Result() const;

private:
    void follow();
    void handle(const QString &kind, const QVariant &payload);
    void readJob();
    void post(std::function<void()> call);

    TZRpcClientDBSession *m_session;
    const QString m_jobId;
    mutable std::mutex m_lock;
    QString m_status, m_logEncoding, m_log;
    QVariant m_options, m_result;
    bool m_logLineCame = false;
    std::atomic_bool m_stop{false}, m_closed{false};
};

} // namespace qiro::exchange
