#include "shell/remoteexecute.h"

#include "base/exception.h"
#include "base/rpcmessage.h"
#include "rpc/rpcsession.h"

TRemoteExecuteThread::TRemoteExecuteThread(const QString &serverUrl, const QString &method,
                                           const QVariant &parameters)
    : m_serverUrl(serverUrl), m_method(method), m_parameters(parameters)
{
    setObjectName(QStringLiteral("TRemoteExecuteThread"));
}

TRemoteExecuteThread::~TRemoteExecuteThread()
{
    Stop();
    wait();
}

void TRemoteExecuteThread::Stop()
{
    m_stop.storeRelease(1);
    requestInterruption();
}

void TRemoteExecuteThread::run()
{
    bool ok = false;
    if (!m_stop.loadAcquire()) {
        // The session lives and dies in this thread.
        TZRpcClientDBSession session;
        session.SetServerUrl(m_serverUrl);
        session.SetMaxReconnectCount(0);
        session.SetAbortCheck([this] { return m_stop.loadAcquire() != 0; });
        try {
            // A new server session: it authenticates with the session's credentials, as
            // the application session did at login, and is sent as it is, without the
            // session's re-login (that one may ask the user, and this thread has no
            // window to ask in).
            int status = 0;
            session.SendRequest(status,
                                qiro::rpcRequestText(QStringLiteral("ClientSupportInterface.check_session"),
                                                     {QVariant::fromValue(qiro::SessionDocument(session))}),
                                true, true, false, 3);
            if (status != qiro::ExpiredSessionStatus && !m_stop.loadAcquire())
                session.SendRequest(status, qiro::rpcRequestText(m_method, {m_parameters}), true, true, false,
                                    3);
            ok = status != qiro::ExpiredSessionStatus;
        } catch (const Exception &) {
            // Nobody waits for the answer: a failure is only told by the signal.
        } catch (const std::exception &) {
        }
    }
    emit Executed(m_method, ok);
}
