#pragma once
// The application's sessions on top of the RPC client session. TZSession takes its
// transport settings from the core's configuration and offers the hooks a product
// builds its modules and its login on; TZApplicationSession adds the version rules
// between client and server and the session's main form.
//
// A session is freed through TZApplicationCore::FreeSession, which runs the
// finalisation hooks first (a destructor cannot reach the product's overrides).

#include "base/loggedexception.h"
#include "rpc/rpcsession.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class TZApplicationCore;

QIRO_DECLARE_LOGGED_EXCEPTION(EZSessionError, ELoggedException)
QIRO_DECLARE_LOGGED_EXCEPTION(EZIncompatibleServer, EZSessionError)
QIRO_DECLARE_LOGGED_EXCEPTION(EZIncompatibleClient, EZSessionError)

class TZSession : public TZRpcClientDBSession
{
    Q_OBJECT

public:
    // Links the core and takes the URL and the transport settings of its configuration.
    TZSession(const QString &serverUrl, TZApplicationCore *core);
    ~TZSession() override;

    TZApplicationCore *Core() const { return m_core; }

    // The server information of url into info (null in socket mode); EZSessionError
    // when the server does not answer.
    static void CheckServer(const QString &serverUrl, TZApplicationCore *core, QVariant &info);

    // Called once after the session connected.
    virtual void InitSession() {}
    // Called after InitSession.
    virtual void Login() {}
    // Called first and second while the session is freed.
    virtual void FinalizeSession() {}
    virtual void DestroySession() {}

    // Set by a login that was given up: the core frees the session afterwards.
    bool GivenUp() const { return m_givenUp; }
    void GiveUp() { m_givenUp = true; }

private:
    friend class TZApplicationCore;
    TZApplicationCore *m_core;
    bool m_givenUp = false;
};

class TZApplicationSession : public TZSession
{
    Q_OBJECT

public:
    using TZSession::TZSession;

    // The server information and the version rules: EZIncompatibleServer when major,
    // minor and patch differ, EZIncompatibleClient when the server offers a newer client.
    static void CheckServer(const QString &serverUrl, TZApplicationCore *core, QVariant &info);

    void DestroySession() override;
    // Called when the core has opened the poll session that goes with this one, after
    // the login: the session hands it to whatever polls and tells it the session state.
    virtual void PollSessionOpened(TZApplicationSession *poll) { Q_UNUSED(poll); }

    QWidget *MainForm() const { return m_mainForm; }
    // A form is maximised and the core window's status bar hidden; none shows it again.
    void SetMainForm(QWidget *form);

private:
    QPointer<QWidget> m_mainForm;
};

// What CreateSession needs of a session class: its server check and its constructor.
struct TZSessionClass
{
    std::function<void(const QString &serverUrl, TZApplicationCore *core, QVariant &info)> CheckServer;
    std::function<TZSession *(const QString &serverUrl, TZApplicationCore *core)> Create;

    template <class TSession> static TZSessionClass Of()
    {
        return {&TSession::CheckServer,
                [](const QString &url, TZApplicationCore *core) -> TZSession * { return new TSession(url, core); }};
    }
};

namespace qiro {
// The server information read last (null before the first and after a hand-over).
QVariant LastServerInfo();
void SetLastServerInfo(const QVariant &info);
// True when the first three dot-separated parts of both versions are equal texts.
bool SameServerVersion(const QString &serverVersion, const QString &clientVersion);
} // namespace qiro
