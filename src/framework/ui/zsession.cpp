/*
 * Applies the core's configuration to a new RPC session, fetches a server's information document
 * and holds it against the client's version. The application-level check runs the base check first
 * and keeps the document in a process-wide variable before it compares versions, so the document
 * can still be read after a version error has been thrown. A session's main form goes into the
 * core window when there is one and is shown on its own otherwise.
 */
#include "framework/ui/zsession.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/logger.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/rpcappmainform.h"
#include "framework/updatingclientmanager.h"

#include <QStatusBar>
#include <QWidget>

namespace {
QVariant g_lastServerInfo;

QString proxyAddress(const TZAppConfig &config)
{
    // Port 0 or an empty server name each mean no proxy. A server "gate" with port 8080 gives
    // "gate:8080".
    if (config.ProxyPort == 0 || config.ProxyServer.isEmpty())
        return QString();
    return config.ProxyServer + QLatin1Char(':') + QString::number(config.ProxyPort);
}
} // namespace

QVariant qiro::LastServerInfo()
{
    return g_lastServerInfo;
}

void qiro::SetLastServerInfo(const QVariant &info)
{
    g_lastServerInfo = info;
}

bool qiro::SameServerVersion(const QString &serverVersion, const QString &clientVersion)
{
    const QStringList server = serverVersion.split(QLatin1Char('.'));
    const QStringList client = clientVersion.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i)
        if (server.value(i) != client.value(i))
            return false;
    return true;
}

TZSession::TZSession(const QString &serverUrl, TZApplicationCore *core)
    : TZRpcClientDBSession(nullptr), m_core(core)
{
    SetServerUrl(serverUrl);
    // Without a core there is no configuration to read, and the session keeps only its URL.
    if (!core)
        return;
    const TZAppConfig &config = core->Config();
    // The Kerberos login reads the name from the session in either transport.
    SetKerberosUserName(config.KerberosUserName);
    if (config.SocketMode) {
        SetSocketHost(config.SocketHost);
        SetSocketPort(config.SocketPort);
        SetTabId(config.TabId);
        SetUseSocketCommunication(true);
    }
    // The proxy's user name and password are set only together with an address, while the bypass
    // list below is passed on even without one.
    const QString proxy = proxyAddress(config);
    if (!proxy.isEmpty()) {
        SetProxyUrl(proxy);
        SetProxyUsername(config.ProxyUsername);
        SetProxyPassword(config.ProxyPassword);
    }
    if (!config.ProxyByPass.isEmpty())
        SetProxyByPass(config.ProxyByPass);
}

TZSession::~TZSession() = default;

void TZSession::CheckServer(const QString &serverUrl, TZApplicationCore *core, QVariant &info)
{
    // Cleared first, so that the early return below leaves a null document, which the derived
    // check takes as nothing to compare.
    info = QVariant();
    if (!core || core->Config().SocketMode)
        return;
    const TZAppConfig &config = core->Config();
    const QString text =
        TZRpcClientDBSession::GetServerInfo(serverUrl, true, proxyAddress(config), config.ProxyByPass,
                                            config.ProxyUsername, config.ProxyPassword);
    if (text.trimmed().isEmpty())
        throw EZSessionError(QStringLiteral("TZSession.CheckServer"), qiro::LevelError,
                             AdvFormat(QStringLiteral("Server %s is not available."), {serverUrl}));
    // Text that does not parse to a document gets the same error as an empty answer.
    if (!JsonParseVar(text, info) || !qiro::holdsDocument(info))
        throw EZSessionError(QStringLiteral("TZSession.CheckServer"), qiro::LevelError,
                             AdvFormat(QStringLiteral("Server %s is not available."), {serverUrl}));
}

void TZApplicationSession::CheckServer(const QString &serverUrl, TZApplicationCore *core, QVariant &info)
{
    TZSession::CheckServer(serverUrl, core, info);
    // Null here means there is no core or the core is in socket mode, so past this line core is
    // not null.
    if (info.isNull())
        return;
    qiro::SetLastServerInfo(info);
    const TZAppConfig &config = core->Config();
    const QString serverName = qiro::DocumentPathValue(info, QStringLiteral("meta.name")).toString();
    const QString serverVersion = qiro::DocumentPathValue(info, QStringLiteral("meta.version")).toString();
    const QString offered =
        qiro::DocumentPathValue(info, QStringLiteral("clients.qiro.meta.version")).toString();
    // The offered client version is copied to a top-level member, and the extended document is
    // stored again before either version rule can throw.
    qiro::PutDocumentPath(info, QStringLiteral("server_client_version"), offered);
    qiro::SetLastServerInfo(info);
    bool newer = false;
    if (!offered.isEmpty()) {
        // An offered version that cannot be compared counts as not newer, so it does not stop the
        // connection.
        try {
            newer = IsNewerVersion(offered, config.Version);
        } catch (const Exception &) {
            newer = false;
        }
    }
    const QString format =
        QStringLiteral("This client: %s-%s is not compatible with the selected server: %s-%s.");
    // This rule comes first: when both are broken, the caller gets EZIncompatibleServer.
    if (!qiro::SameServerVersion(serverVersion, config.Version))
        throw EZIncompatibleServer(
            QStringLiteral("TZApplicationSession.CheckServer"), qiro::LevelError,
            AdvFormat(format, {config.AppName, config.Version, serverName, serverVersion}));
    if (newer)
        throw EZIncompatibleClient(
            QStringLiteral("TZApplicationSession.CheckServer"), qiro::LevelError,
            AdvFormat(format,
                      {config.AppName, config.Version,
                       qiro::DocumentPathValue(info, QStringLiteral("clients.qiro.meta.name")).toString(),
                       offered}));
}

void TZApplicationSession::DestroySession()
{
    // The form leaves the core window before the base class takes the session down. The core's
    // current session is cleared only if it is still this one.
    SetMainForm(nullptr);
    if (Core() && Core()->CurrentSession() == this)
        Core()->SetCurrentSession(nullptr);
    TZSession::DestroySession();
}

void TZApplicationSession::SetMainForm(QWidget *form)
{
    // The QPointer turns null by itself when the widget is destroyed elsewhere. A null form is
    // still passed to the core window, so that it lets go of the earlier one.
    m_mainForm = form;
    TZRPCApplicationMainForm *coreWindow = Core() ? Core()->RpcMainForm() : nullptr;
    // The session's window fills the core window (the program's frame).
    if (coreWindow)
        coreWindow->SetClientForm(form);
    else if (form)
        form->showMaximized();
}
