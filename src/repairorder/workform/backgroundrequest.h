#pragma once
// Manufacturer requests of the repair order that run on a worker thread with a session
// of their own, so that the window stays usable while the manufacturer's system answers.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

#include <functional>
#include <memory>

class TZRpcClientDBSession;

namespace qiro::repairorder {

// One server call on its own session. The session is made, named and logged in on the
// calling thread: a name still in use (a worker of the same kind still runs) raises
// there, so the trigger learns of it. The worker touches nothing of the window; its
// outcome reaches the receiver by a queued call, and is lost when the receiver is gone.
class TWorkformRequestThread : public QThread
{
    Q_OBJECT
public:
    // The reply and the error text (empty on success), on the receiver's thread.
    using TDone = std::function<void(const QVariant &reply, const QString &error)>;

    TWorkformRequestThread(const QString &serverUrl, const QString &sessionName, const QString &method,
                           const QVariant &document, QObject *receiver, TDone done);
    ~TWorkformRequestThread() override;

    // Starts the worker; it frees itself and its session when the call has ended.
    void StartFreeing();

protected:
    void run() override;
    // The error text of a reply that reports one in its own fields; empty otherwise.
    virtual QString ReplyError(const QVariant &reply) const;

private:
    std::unique_ptr<TZRpcClientDBSession> m_session;
    QString m_method;
    QVariant m_document;
    QObject *m_receiver;
    TDone m_done;
};

// The recall check of a Ford vehicle ("Lp_FSA").
class TFsaThread : public TWorkformRequestThread
{
    Q_OBJECT
public:
    TFsaThread(const QString &serverUrl, const QVariant &document, QObject *receiver, TDone done);
};

// The background sending of a repair order to the diagnostic system ("Lp_XENTRY"); an
// error reply carries `ErrorId`, `ErrorText`, `TechnicalDetails` and `remediation`, in an
// `error` object or at the top.
class TXentryThread : public TWorkformRequestThread
{
    Q_OBJECT
public:
    TXentryThread(const QString &serverUrl, const QVariant &document, const QString &errorCaption,
                  QObject *receiver, TDone done);

protected:
    QString ReplyError(const QVariant &reply) const override;

private:
    QString m_errorCaption;
};

// The time of the last recall check, one for the whole client session (invalid: none).
QDateTime &LastRecallCheck();

} // namespace qiro::repairorder
