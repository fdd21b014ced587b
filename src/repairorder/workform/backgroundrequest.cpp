/*
 * Runs one server call on a worker thread with a session of its own and hands the reply or an
 * error text to a callback on the main thread. The constructor opens the session on the creating
 * thread, StartFreeing gives it to the worker and starts it, and run makes the call, drops the
 * session and queues the callback. The derived classes fix the session name and the method, and
 * may turn a reply into an error through ReplyError.
 */
#include "repairorder/workform/backgroundrequest.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "rpc/rpcsession.h"
#include "shell/xentrycalls.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <exception>
#include <utility>

namespace qiro::repairorder {

TWorkformRequestThread::TWorkformRequestThread(const QString &serverUrl, const QString &sessionName,
                                               const QString &method, const QVariant &document,
                                               QObject *receiver, TDone done)
    : m_method(method), m_document(document), m_receiver(receiver), m_done(std::move(done))
{
    setObjectName(sessionName);
    auto session = std::make_unique<TZRpcClientDBSession>();
    session->SetServerUrl(serverUrl);
    // Raises while a worker of the same kind still holds the name.
    session->SetDatabaseName(sessionName);
    session->SetMaxReconnectCount(0);
    // Connects on the creating thread, so an exception raised here reaches the code that
    // constructs the worker and not the done callback.
    session->Reconnect();
    m_session = std::move(session);
}

TWorkformRequestThread::~TWorkformRequestThread()
{
    // A QThread must not be destroyed while it runs; the wait returns at once if it was never
    // started.
    wait();
}

// The object deletes itself after the run, so it must be created with new and not be touched by
// the caller afterwards.
void TWorkformRequestThread::StartFreeing()
{
    // The session is used and released on the worker only.
    m_session->moveToThread(this);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

// An empty text means success. It is called on the worker thread, so an override must not touch
// widgets.
QString TWorkformRequestThread::ReplyError(const QVariant &) const
{
    return QString();
}

void TWorkformRequestThread::run()
{
    QVariant reply;
    QString error;
    try {
        reply = m_session->Call(m_method, {m_document});
        error = ReplyError(reply);
    } catch (const Exception &e) {
        error = FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                        {m_method, QString::fromLatin1(e.ClassName()), e.Message()});
    } catch (const std::exception &e) {
        error = FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                        {m_method, QStringLiteral("Exception"), QString::fromUtf8(e.what())});
    } catch (...) {
        // Nothing may leave run, since an exception escaping a thread ends the program.
        error = FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                        {m_method, QStringLiteral("Exception"), QString()});
    }
    // Freed here so that the name is free again before the window hears of the end.
    m_session.reset();
    QPointer<QObject> target(m_receiver);
    TDone done = m_done;
    // The closure holds copies because the worker may already be deleted when it runs. The
    // receiver is tested on the main thread, where windows are destroyed, so it cannot vanish
    // between test and call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, done, reply, error] {
            if (target && done)
                done(reply, error);
        },
        Qt::QueuedConnection);
}

TFsaThread::TFsaThread(const QString &serverUrl, const QVariant &document, QObject *receiver, TDone done)
    : TWorkformRequestThread(serverUrl, QStringLiteral("Lp_FSA"), QStringLiteral("ford_fsa.write_ford_fsa"),
                             document, receiver, std::move(done))
{
}

TXentryThread::TXentryThread(const QString &serverUrl, const QVariant &document, const QString &errorCaption,
                             QObject *receiver, TDone done)
    : TWorkformRequestThread(serverUrl, QStringLiteral("Lp_XENTRY"),
                             QStringLiteral("MercedesXentryDmsInterface.send_work_order"), document, receiver,
                             std::move(done)),
      m_errorCaption(errorCaption)
{
}

// A reply that arrived can still count as failed here; the callback then gets both the reply and
// the text.
QString TXentryThread::ReplyError(const QVariant &reply) const
{
    return XentryErrorText(reply, m_errorCaption);
}

// One value shared by all callers until the program ends; it is a null date-time until somebody
// assigns through the reference.
QDateTime &LastRecallCheck()
{
    // Read and written on the main thread only.
    static QDateTime last;
    return last;
}

} // namespace qiro::repairorder
