#include "rpc/rpcsession.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "rpc/clientidentity.h"
#include "rpc/httpclient.h"
#include "rpc/servercopy.h"

#include <QMutexLocker>

#include <atomic>

namespace qiro {

namespace {

QMutex &valuesLock()
{
    static QMutex lock;
    return lock;
}

struct ProcessValues
{
    RpcSessionHooks hooks;
    ClientVersionValues version;
    QVariant serverInfo;
    QVariant clientPackageList;
    bool automaticErrorReports = false;
    int sessionTimeout = 0;
    QDateTime globalSessionExpires;
    QVariant clientAppData;
};

ProcessValues &values()
{
    static ProcessValues v;
    return v;
}

RpcSessionHooks withDefaults(RpcSessionHooks hooks)
{
    if (!hooks.terminateApplication)
        hooks.terminateApplication = [] {
            Logger->SafeLogSource(LevelWarning, QStringLiteral("TZRpcClientDBSession"),
                                  QStringLiteral("Nothing is installed to terminate the application"));
            return false;
        };
    if (!hooks.showMessage)
        hooks.showMessage = [](const QString &text) {
            Logger->SafeLogSource(LevelWarning, QStringLiteral("TZRpcClientDBSession"), text);
        };
    if (!hooks.confirm)
        hooks.confirm = [](const QString &text) {
            Logger->SafeLogSource(LevelWarning, QStringLiteral("TZRpcClientDBSession"), text);
            return false;
        };
    if (!hooks.pushScreenCursor)
        hooks.pushScreenCursor = [](int) {};
    if (!hooks.popScreenCursor)
        hooks.popScreenCursor = [] {};
    return hooks;
}

std::atomic<int> sessionNameCounter{0};

// The value at a dotted path of nested documents; null when a step is missing.
QVariant valueAtPath(const QVariant &document, const QStringList &path)
{
    QVariant v = document;
    for (const QString &name : path) {
        if (!holdsDocument(v))
            return QVariant();
        v = documentOf(v).value(name);
    }
    return v;
}

} // namespace

RpcSessionHooks SetRpcSessionHooks(RpcSessionHooks hooks)
{
    QMutexLocker locker(&valuesLock());
    RpcSessionHooks previous = values().hooks;
    values().hooks = std::move(hooks);
    return previous;
}

RpcSessionHooks CurrentRpcSessionHooks()
{
    QMutexLocker locker(&valuesLock());
    return withDefaults(values().hooks);
}

void SetClientVersionValues(const ClientVersionValues &v)
{
    QMutexLocker locker(&valuesLock());
    values().version = v;
}

ClientVersionValues CurrentClientVersionValues()
{
    QMutexLocker locker(&valuesLock());
    return values().version;
}

QVariant ProcessServerInfo()
{
    QMutexLocker locker(&valuesLock());
    return values().serverInfo;
}

void SetProcessServerInfo(const QVariant &serverInfo)
{
    QMutexLocker locker(&valuesLock());
    values().serverInfo = serverInfo;
}

QVariant ClientPackageList()
{
    QMutexLocker locker(&valuesLock());
    return values().clientPackageList;
}

void SetClientPackageList(const QVariant &list)
{
    QMutexLocker locker(&valuesLock());
    values().clientPackageList = list;
}

bool AutomaticErrorReports()
{
    QMutexLocker locker(&valuesLock());
    return values().automaticErrorReports;
}

void SetAutomaticErrorReports(bool on)
{
    QMutexLocker locker(&valuesLock());
    values().automaticErrorReports = on;
}

NamedValueDocument SessionDocument(const TZRpcClientDBSession &session)
{
    const ClientVersionValues version = CurrentClientVersionValues();
    NamedValueDocument doc;
    doc.add(QStringLiteral("version"), version.version);
    doc.add(QStringLiteral("feature_level"), version.featureLevel);
    doc.add(QStringLiteral("patch_release"), version.patchRelease);
    doc.add(QStringLiteral("site_id"), GetSessionSiteId());
    doc.add(QStringLiteral("authentication_data"), GetAuthenticationData());
    doc.add(QStringLiteral("language_id"), GetSessionLanguageId());
    doc.add(QStringLiteral("brand_id"), GetSessionBrandId());
    doc.add(QStringLiteral("local_computer_data"), GetLocalComputerData());
    doc.add(QStringLiteral("local_printer_data"), GetLocalPrinterData());
    QVariant appData;
    if (session.IsPollSession()) {
        appData = NamedValueDocument::arrayOf({session.DatabaseName(), QString(), QString()});
    } else {
        appData = ClientAppData();
        if (!holdsDocument(appData))
            appData = NamedValueDocument(NamedValueDocument::Kind::Array);
    }
    doc.add(QStringLiteral("client_app_data"), appData);
    return doc;
}

} // namespace qiro

using namespace qiro;

int SessionTimeout()
{
    QMutexLocker locker(&valuesLock());
    return values().sessionTimeout;
}

void SetSessionTimeout(int seconds)
{
    QMutexLocker locker(&valuesLock());
    values().sessionTimeout = seconds;
}

QDateTime GlobalSessionExpires()
{
    QMutexLocker locker(&valuesLock());
    return values().globalSessionExpires;
}

void SetGlobalSessionExpires(const QDateTime &expires)
{
    QMutexLocker locker(&valuesLock());
    values().globalSessionExpires = expires;
}

QVariant ClientAppData()
{
    QMutexLocker locker(&valuesLock());
    return values().clientAppData;
}

void SetClientAppData(const QVariant &data)
{
    QMutexLocker locker(&valuesLock());
    values().clientAppData = data;
}

namespace {

int wholeNumber(const QStringList &parts, int index)
{
    const QString text = index < parts.size() ? parts.at(index) : QString();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int lastPart(const QStringList &parts)
{
    if (parts.size() < 4)
        return -1;
    bool ok = false;
    const int value = parts.at(3).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

bool IsNewerVersion(const QString &Offered, const QString &Installed)
{
    const QStringList offered = Offered.split(QLatin1Char('.'));
    const QStringList installed = Installed.split(QLatin1Char('.'));
    auto part = [](const QStringList &parts, int i) { return i < parts.size() ? parts.at(i) : QString(); };

    if (wholeNumber(installed, 0) < wholeNumber(offered, 0))
        return true;
    if (part(offered, 0) != part(installed, 0))
        return false;
    if (wholeNumber(installed, 1) < wholeNumber(offered, 1))
        return true;
    if (part(offered, 1) != part(installed, 1))
        return false;
    if (wholeNumber(installed, 2) < wholeNumber(offered, 2))
        return true;
    if (part(offered, 2) != part(installed, 2))
        return false;
    const int offeredLast = lastPart(offered);
    const int installedLast = lastPart(installed);
    if (offeredLast == -1 || installedLast == -1) {
        if (offered.size() < 4)
            throw EConvertError(QStringLiteral("Version \"%1\" has no fourth part").arg(Offered));
        if (installed.size() < 4)
            throw EConvertError(QStringLiteral("Version \"%1\" has no fourth part").arg(Installed));
        // Byte order of the texts, as the workstation's code page has them.
        return offered.at(3).toLatin1() > installed.at(3).toLatin1();
    }
    return installedLast < offeredLast;
}

// ---------------------------------------------------------------------------
// TZRpcClientDBSession

TZRpcClientDBSession::TZRpcClientDBSession(QObject *owner)
    : QObject(owner), m_pipeReader(std::make_unique<TPipeReader>(this)),
      m_cookies(std::make_unique<CookieStore>())
{
    SetDatabaseName(QStringLiteral("Session") + QString::number(++sessionNameCounter));
}

TZRpcClientDBSession::~TZRpcClientDBSession()
{
    SetGlobal(false);
    Disconnect();
    TZRpcClientDBSessionList::Instance().Remove(this);
    m_copy.reset();
    m_httpClient.reset();
    closeSocket();
    m_pipeReader->Terminate();
    m_pipeReader->wait();
    m_pipeReader.reset();
    m_cookies.reset();
}

void TZRpcClientDBSession::ForgetServerSession()
{
    // The client holds the store: it goes first.
    releaseHttpClient();
    m_cookies = std::make_unique<CookieStore>();
}

void TZRpcClientDBSession::SetConnected(bool value)
{
    if (value == m_connected)
        return;
    if (value)
        Connect();
    else
        Disconnect();
}

void TZRpcClientDBSession::SetDatabaseName(const QString &value)
{
    if (value.isEmpty())
        return;
    TZRpcClientDBSessionList &list = TZRpcClientDBSessionList::Instance();
    QMutexLocker locker(&list.m_lock);
    if (!list.IsNameFree(value, this))
        throw EZClientError(
            FormatB(QStringLiteral("TZRpcClientDBSession.SetSessionName: SessionName \"%s\" is not uniqe."),
                    {value}));
    m_databaseName = value;
    list.Rename(this);
}

void TZRpcClientDBSession::SetServerUrl(const QString &value)
{
    if (value == m_serverUrl)
        return;
    m_serverUrl = value;
    releaseHttpClient();
    Logger->DebugObjFmt(this, QStringLiteral("ServerUrl has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetUseSocketCommunication(bool value)
{
    if (value == m_useSocketCommunication)
        return;
    m_useSocketCommunication = value;
    Logger->DebugObjFmt(this, QStringLiteral("UseSocketCommunication has been changed to %s"),
                        {value ? QStringLiteral("True") : QStringLiteral("False")});
}

void TZRpcClientDBSession::SetSocketHost(const QString &value)
{
    if (value == m_socketHost)
        return;
    m_socketHost = value;
    closeSocket();
    Logger->DebugObjFmt(this, QStringLiteral("SocketHost has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetSocketPort(int value)
{
    if (value == m_socketPort)
        return;
    m_socketPort = value;
    closeSocket();
    Logger->DebugObjFmt(this, QStringLiteral("SocketPort has been changed to %d"), {value});
}

void TZRpcClientDBSession::SetTabId(const QString &value)
{
    if (value == m_tabId)
        return;
    m_tabId = value;
    Logger->DebugObjFmt(this, QStringLiteral("TabId has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetKerberosUserName(const QString &value)
{
    if (value == m_kerberosUserName)
        return;
    m_kerberosUserName = value;
    Logger->DebugObjFmt(this, QStringLiteral("KerberosUserName has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetProxyUrl(const QString &value)
{
    if (value == m_proxyUrl)
        return;
    m_proxyUrl = value;
    releaseHttpClient();
    Logger->DebugObjFmt(this, QStringLiteral("ProxyUrl has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetProxyByPass(const QString &value)
{
    if (value == m_proxyByPass)
        return;
    m_proxyByPass = value;
    releaseHttpClient();
    Logger->DebugObjFmt(this, QStringLiteral("ProxyByPass has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetProxyUsername(const QString &value)
{
    if (value == m_proxyUsername)
        return;
    m_proxyUsername = value;
    releaseHttpClient();
    Logger->DebugObjFmt(this, QStringLiteral("FProxyUsername has been changed to %s"), {value});
}

void TZRpcClientDBSession::SetProxyPassword(const QString &value)
{
    if (value == m_proxyPassword)
        return;
    m_proxyPassword = value; // never logged
    releaseHttpClient();
}

QStringList TZRpcClientDBSession::ReceivedCommands() const
{
    QMutexLocker locker(&m_receivedLock);
    return m_receivedCommands;
}

void TZRpcClientDBSession::AddReceivedCommand(const QString &command)
{
    QMutexLocker locker(&m_receivedLock);
    m_receivedCommands.append(command);
}

void TZRpcClientDBSession::SetGlobal(bool value)
{
    if (value == m_global)
        return;
    m_global = value;
    TZRpcClientDBSessionList &list = TZRpcClientDBSessionList::Instance();
    QMutexLocker locker(&list.m_lock);
    if (value) {
        for (const auto &item : std::as_const(list.m_items)) {
            if (item.second != this)
                item.second->m_global = false; // directly: their setters do not run
        }
        list.SetGlobalSession(this);
    } else if (list.m_globalSession == this) {
        list.SetGlobalSession(nullptr);
    }
}

bool TZRpcClientDBSession::IsPollSession() const
{
    return m_databaseName == QLatin1String("PollDB") || m_databaseName.contains(QLatin1String("Lp")) ||
           m_databaseName.contains(QLatin1String("Lq"));
}

void TZRpcClientDBSession::Connect()
{
    if (m_connected)
        return;
    try {
        Logger->InfoObjFmt(this, QStringLiteral("Trying to connect to server: %s"), {m_serverUrl});
        m_serverInfo = QVariant();
        m_connected = true;
        const QVariant info = ProcessServerInfo();
        if (info.isValid() && !info.isNull()) {
            m_serverInfo = info;
            Logger->InfoObjFmt(
                this, QStringLiteral("Connected to server %s-%s at %s"),
                {JsonToStrDef(valueAtPath(info, {QStringLiteral("meta"), QStringLiteral("name")})),
                 JsonToStrDef(valueAtPath(info, {QStringLiteral("meta"), QStringLiteral("version")})),
                 m_serverUrl});
        } else {
            Logger->InfoObjFmt(this, QStringLiteral("Connected to server %s without serverinfo"),
                               {m_serverUrl});
        }
    } catch (const Exception &e) {
        Logger->ErrorObjFmt(
            this,
            QStringLiteral("Unable to connect to server due to invalid address or network error: %s: %s: %s"),
            {m_serverUrl, QString::fromLatin1(e.ClassName()), e.Message()});
        throw;
    }
}

void TZRpcClientDBSession::Disconnect()
{
    m_connected = false;
}

QVariant TZRpcClientDBSession::Call(const QString &Method, const QVariantList &Params, bool NoRetry)
{
    return sendAndRenew(rpcRequestText(Method, Params), true, NoRetry, true);
}

QString TZRpcClientDBSession::GetJSONResult(const QString &RequestText, bool NoRetry)
{
    if (!m_connected)
        throw EZClientError(QStringLiteral("TZRpcClientDBSession.GetJSONResult: Session is not Connected."));
    return rpcDecodeReplyText(GetJSONReply(RequestText, NoRetry));
}

QByteArray TZRpcClientDBSession::GetJSONReply(const QString &RequestText, bool NoRetry)
{
    if (!m_connected)
        throw EZClientError(QStringLiteral("TZRpcClientDBSession.GetJSONReply: Session is not Connected."));
    const QVariant reply = sendAndRenew(RequestText, false, NoRetry, false);
    return reply.isNull() ? QByteArray() : reply.toByteArray();
}

QVariant TZRpcClientDBSession::sendAndRenew(const QString &requestText, bool parseResult, bool noRetry,
                                            bool logReconnect)
{
    int status = 0;
    QVariant result = SendRequest(status, requestText, parseResult, noRetry, false, 3);
    if (status == ExpiredSessionStatus) {
        if (logReconnect)
            Logger->ErrorFmt(QStringLiteral("Need reconnect"), {});
        Reconnect();
        status = 0;
        result = SendRequest(status, requestText, parseResult, noRetry, false, 3);
        // A session the server still calls expired after re-authentication is an error,
        // not a result.
        if (status == ExpiredSessionStatus)
            throw EZClientDBError(result.toString(), m_lastErrorCode);
    }
    renewExpiry();
    return result;
}

void TZRpcClientDBSession::renewExpiry()
{
    m_sessionExpires = qiro::ClockNow().addSecs(SessionTimeout());
    if (m_databaseName == QLatin1String("GlobalDB"))
        SetGlobalSessionExpires(m_sessionExpires);
}

void TZRpcClientDBSession::Reconnect(const QString &AuthToken, const QString &Mode,
                                     const QString &ComputerName, const QString &WindowsUserName,
                                     const QString &IpAddress)
{
    // A routine step (every login and every expired session runs it): not an error.
    Logger->InfoObjFmt(this, QStringLiteral("======================="), {});
    Logger->InfoObjFmt(this, QStringLiteral("Reconnect session start"), {});
    const RpcSessionHooks hooks = CurrentRpcSessionHooks();
    // Sends without re-authenticating again: an expired reply here is a failure.
    auto call = [this](const QString &method, const QVariantList &params) {
        int status = 0;
        const QVariant result = SendRequest(status, rpcRequestText(method, params), true, false, false, 3);
        if (status == ExpiredSessionStatus)
            throw EZClientDBError(result.toString(), m_lastErrorCode);
        return result;
    };
    try {
        const bool poll = IsPollSession();
        if (poll && !AuthToken.isEmpty() && !Mode.isEmpty())
            call(QStringLiteral("SecurityInterface.check_zsm_auth_token"),
                 {AuthToken, Mode, ComputerName, WindowsUserName, IpAddress});
        // A Kerberos login has no password to send: the poll session proves its
        // principal first, as the login did.
        else if (poll && AuthToken.isEmpty() && !KerberosUserName().isEmpty())
            call(QStringLiteral("SecurityInterface.check_zsm_kerb_user_name"), {KerberosUserName()});
        const QVariant result =
            call(QStringLiteral("ClientSupportInterface.check_session"), {QVariant(SessionDocument(*this))});
        Logger->InfoObjFmt(this, QStringLiteral("Reconnect session end"), {});
        Logger->InfoObjFmt(this, QStringLiteral("======================="), {});
        if (poll)
            return;
        SetAutomaticErrorReports(JsonReadStr(result, QStringLiteral("exception_send_auto"),
                                             QStringLiteral("False"), true) == QLatin1String("True"));
        const QVariant packages = JsonReadVar(result, QStringLiteral("msi_client_list"), true);
        if (!JsonIsNone(packages))
            SetClientPackageList(packages);
        const QVariant serverInfo = JsonReadVar(result, QStringLiteral("server_info"), true);
        if (!JsonIsNone(serverInfo))
            SetProcessServerInfo(serverInfo);
        const QString offered = JsonToStrDef(
            valueAtPath(ProcessServerInfo(), {QStringLiteral("clients"), QStringLiteral("qiro"),
                                              QStringLiteral("meta"), QStringLiteral("version")}));
        if (!offered.isEmpty() && IsNewerVersion(offered, CurrentClientVersionValues().version) &&
            hooks.confirm(GetLangText(1013287, QStringLiteral("Új verziójú qiro program érkezett. "
                                                              "Újraindítja a programot most?"))))
            hooks.terminateApplication();
    } catch (const Exception &e) {
        const QString message = e.Message();
        if (message.contains(QLatin1String("reason: O")))
            hooks.showMessage(GetLangText(
                1013278,
                QStringLiteral("Ezt a munkamenetet leállítottuk, mert Ön belépett egy másik terminálon!")));
        else if (message.contains(QLatin1String("does not match client version")))
            hooks.showMessage(GetLangText(
                9001135, QStringLiteral("A szerver verziója megváltozott. indítsa újra az alkalmazást.")));
        else
            hooks.showMessage(message);
        if (!hooks.terminateApplication())
            Logger->SafeLogObj(LevelError, this, QStringLiteral("The application did not terminate"));
    }
}

TZCopy *TZRpcClientDBSession::GetCopy()
{
    if (!m_copy)
        m_copy = std::make_unique<TZCopy>(this);
    return m_copy.get();
}

QString TZRpcClientDBSession::GetServerInfo(const QString &ServerUrl, bool Quiet, const QString &ProxyUrl,
                                            const QString &ProxyByPass, const QString &ProxyUsername,
                                            const QString &ProxyPassword, const QString &Method)
{
    QString answer;
    try {
        TZRpcClientDBSession session;
        session.SetServerUrl(ServerUrl);
        if (!ProxyUrl.isEmpty()) {
            session.SetProxyUrl(ProxyUrl);
            session.SetProxyUsername(ProxyUsername);
            session.SetProxyPassword(ProxyPassword);
        }
        if (!ProxyByPass.isEmpty())
            session.SetProxyByPass(ProxyByPass);
        QString method = Method;
        if (method.isEmpty()) {
            QString base = ServerUrl;
            if (!base.startsWith(QLatin1String("http")))
                base = QStringLiteral("http://") + base;
            if (!base.endsWith(QLatin1Char('/')))
                base += QLatin1Char('/');
            try {
                QVariant text;
                TZRpcHttp http(nullptr);
                http.SetProxy(session.ProxyUrl(), session.ProxyUsername(), session.ProxyPassword(),
                              session.ProxyByPass());
                http.Download(base + QStringLiteral("clients/ServerInfo.json"), QString(), text);
                answer = text.toString();
            } catch (const Exception &) {
                method = QStringLiteral("serverinfo.get");
            }
        }
        if (answer.isEmpty()) {
            if (method.isEmpty())
                method = QStringLiteral("serverinfo.get");
            session.Connect();
            try {
                const QVariant result = session.Call(method, {}, true);
                answer = holdsDocument(result) ? documentOf(result).toJson() : JsonToStrDef(result);
            } catch (const EZClientDBError &) {
                // The server answered, only not to this method: what the session knows.
                const QVariant info = session.ServerInfo();
                answer = holdsDocument(info) ? documentOf(info).toJson() : QString();
            } catch (const Exception &) {
                // Nothing answered. The session's information is a copy of the server
                // this program is logged in to, and must not make this one look alive.
                answer.clear();
            }
        }
    } catch (const Exception &) {
        if (!Quiet)
            throw;
    }
    return answer;
}

// ---------------------------------------------------------------------------
// TZRpcClientDBSessionList

TZRpcClientDBSessionList::TZRpcClientDBSessionList() : m_channel(std::make_unique<TAdvSignalChannel>(this)) {}

TZRpcClientDBSessionList &TZRpcClientDBSessionList::Instance()
{
    static TZRpcClientDBSessionList list;
    return list;
}

void TZRpcClientDBSessionList::Add(TZRpcClientDBSession *session)
{
    QMutexLocker locker(&m_lock);
    const QString name = session->DatabaseName();
    qsizetype i = 0;
    while (i < m_items.size() && m_items.at(i).first.compare(name, Qt::CaseInsensitive) < 0)
        ++i;
    m_items.insert(i, {name, session});
}

TZRpcClientDBSession *TZRpcClientDBSessionList::Find(const QString &name) const
{
    QMutexLocker locker(&m_lock);
    for (const auto &item : m_items) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    }
    return nullptr;
}

TZRpcClientDBSession *TZRpcClientDBSessionList::Items(int index) const
{
    QMutexLocker locker(&m_lock);
    return m_items.at(index).second;
}

int TZRpcClientDBSessionList::Count() const
{
    QMutexLocker locker(&m_lock);
    return int(m_items.size());
}

bool TZRpcClientDBSessionList::IsNameFree(const QString &name, const TZRpcClientDBSession *session) const
{
    const TZRpcClientDBSession *holder = Find(name);
    return !holder || holder == session;
}

void TZRpcClientDBSessionList::Remove(TZRpcClientDBSession *session)
{
    QMutexLocker locker(&m_lock);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).second == session) {
            m_items.removeAt(i);
            break;
        }
    }
    if (m_globalSession == session)
        m_globalSession = nullptr;
}

void TZRpcClientDBSessionList::Rename(TZRpcClientDBSession *session)
{
    QMutexLocker locker(&m_lock);
    const bool wasGlobal = m_globalSession == session;
    Remove(session);
    Add(session);
    if (wasGlobal)
        m_globalSession = session;
}

TZRpcClientDBSession *TZRpcClientDBSessionList::GlobalSession() const
{
    QMutexLocker locker(&m_lock);
    return m_globalSession;
}

void TZRpcClientDBSessionList::SetGlobalSession(TZRpcClientDBSession *session)
{
    QMutexLocker locker(&m_lock);
    m_globalSession = session;
}

// ---------------------------------------------------------------------------
// TZRpcClientDBSessionLink

TZRpcClientDBSessionLink::TZRpcClientDBSessionLink(void *owner)
    : TAdvSignalChannel(owner, TZRpcClientDBSessionList::Instance().Channel())
{
    if (TZRpcClientDBSession *global = TZRpcClientDBSessionList::Instance().GlobalSession())
        SetDatabaseName(global->DatabaseName());
}

TZRpcClientDBSessionLink::~TZRpcClientDBSessionLink()
{
    DisconnectFrom(TZRpcClientDBSessionList::Instance().Channel());
}

void TZRpcClientDBSessionLink::SetDatabaseName(const QString &name)
{
    m_databaseName = name;
    // A name the list does not hold binds nothing; the old binding stays untouched.
    if (TZRpcClientDBSession *session = TZRpcClientDBSessionList::Instance().Find(name))
        Bind(session);
}

void TZRpcClientDBSessionLink::AssignSession(TZRpcClientDBSession *session)
{
    if (session)
        m_databaseName = session->DatabaseName();
    Bind(session);
}

void TZRpcClientDBSessionLink::Bind(TZRpcClientDBSession *session)
{
    if (session && session == m_session && session->Connected())
        return;
    if (m_session)
        m_session->Disconnect();
    m_session = session;
    if (session)
        session->Connect();
}
