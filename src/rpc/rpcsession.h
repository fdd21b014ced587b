#pragma once
// The connection to one application server: `Call` and `GetJSONResult` carry every
// request over HTTP(S), a local TCP socket or the process's standard handles, keep
// the server's session cookie for as long as the session lives and re-authenticate
// when the server reports an expired session. Every session is filed in the one
// session list under a unique database name; data components find it through a link.
//
// A session is used by one thread at a time. The session list and the process-wide
// values below are guarded by locks, since worker threads make poll sessions.

#include "base/advsignals.h"
#include "base/rpcmessage.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <functional>
#include <memory>

class TZCopy;
class TPipeReader;
class TZAdvCustomProgressReceiver;
class TZRpcClientDBSession;

namespace qiro {
class CookieStore;
class HttpClient;

// Hooks into the application above this library. The defaults log and refuse, so
// nothing here ever opens a window or ends the process by itself.
struct RpcSessionHooks
{
    // Asks the application to terminate; true when it agreed.
    std::function<bool()> terminateApplication;
    // Shows a message to the user.
    std::function<void(const QString &text)> showMessage;
    // A Yes/No question; true for Yes.
    std::function<bool(const QString &text)> confirm;
    // The screen cursor during a request (push a cursor number, pop the last one).
    std::function<void(int cursor)> pushScreenCursor;
    std::function<void()> popScreenCursor;
};
// Installs hooks (empty members take the defaults) and returns the previous ones.
RpcSessionHooks SetRpcSessionHooks(RpcSessionHooks hooks);
RpcSessionHooks CurrentRpcSessionHooks();

// The client's version texts of the application configuration, sent by every
// re-authentication (the identity values come from clientidentity.h).
struct ClientVersionValues
{
    QString version; // e.g. "3.972.02.01"
    QString featureLevel;
    QString patchRelease;
};
void SetClientVersionValues(const ClientVersionValues &values);
ClientVersionValues CurrentClientVersionValues();

// The document "ClientSupportInterface.check_session" sends for a session.
NamedValueDocument SessionDocument(const TZRpcClientDBSession &session);

// The process-wide results of re-authentication.
QVariant ProcessServerInfo();
void SetProcessServerInfo(const QVariant &serverInfo);
QVariant ClientPackageList();
void SetClientPackageList(const QVariant &list);
bool AutomaticErrorReports();
void SetAutomaticErrorReports(bool on);

// The request text as log lines and messages may quote it: the method name alone for
// requests that carry credentials or tokens.
QString MaskedRequestText(const QString &requestText);

// The App-Name and App-Secret headers of this build.
QByteArray ClientAppName(bool pollSession);
QByteArray ClientAppSecret();

// Seconds allowed for making a connection to the server.
inline constexpr int ConnectTimeoutSeconds = 30;
// Seconds a request may go without a byte from the server before it fails as timed
// out, as an unreachable server does (and is retried as one): as long as the retries
// wait for a server to come back at the default delay and count (20 x 3 s).
inline constexpr int DefaultStallTimeoutSeconds = 60;
// 401 replies answered by sending again before the call fails.
inline constexpr int MaxUnauthorizedResends = 3;
// The status a send reports for an expired server session.
inline constexpr int ExpiredSessionStatus = -10000;
// `SocketPort` value that selects the standard handles.
inline constexpr int PipeSocketPort = 1000000;

} // namespace qiro

// Process-wide values of the start-up data (seconds of the server session's life,
// the global session's expiry, the client application data array).
int SessionTimeout();
void SetSessionTimeout(int seconds);
QDateTime GlobalSessionExpires();
void SetGlobalSessionExpires(const QDateTime &expires);
QVariant ClientAppData();
void SetClientAppData(const QVariant &data);

// True when the dotted version Offered is newer than Installed; EConvertError when a
// part it has to compare as a number is missing or no whole number.
bool IsNewerVersion(const QString &Offered, const QString &Installed);

class TZRpcClientDBSession : public QObject
{
    Q_OBJECT
public:
    explicit TZRpcClientDBSession(QObject *owner = nullptr);
    ~TZRpcClientDBSession() override;

    bool HttpActive() const { return m_httpActive; }
    bool Connected() const { return m_connected; }
    void SetConnected(bool value);
    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &value);
    QString SessionId() const { return m_sessionId; }
    void SetSessionId(const QString &value) { m_sessionId = value; }
    QDateTime SessionExpires() const { return m_sessionExpires; }
    QVariant ServerInfo() const { return m_serverInfo; }
    QString ServerUrl() const { return m_serverUrl; }
    void SetServerUrl(const QString &value);
    bool UseSocketCommunication() const { return m_useSocketCommunication; }
    void SetUseSocketCommunication(bool value);
    QString SocketHost() const { return m_socketHost; }
    void SetSocketHost(const QString &value);
    int SocketPort() const { return m_socketPort; }
    void SetSocketPort(int value);
    QString TabId() const { return m_tabId; }
    void SetTabId(const QString &value);
    QString KerberosUserName() const { return m_kerberosUserName; }
    void SetKerberosUserName(const QString &value);
    QString ProxyUrl() const { return m_proxyUrl; }
    void SetProxyUrl(const QString &value);
    QString ProxyByPass() const { return m_proxyByPass; }
    void SetProxyByPass(const QString &value);
    QString ProxyUsername() const { return m_proxyUsername; }
    void SetProxyUsername(const QString &value);
    QString ProxyPassword() const { return m_proxyPassword; }
    void SetProxyPassword(const QString &value);
    // File descriptors of the pipe transport (standard input and output by default).
    int StdIn() const { return m_stdIn; }
    void SetStdIn(int fd) { m_stdIn = fd; }
    int StdOut() const { return m_stdOut; }
    void SetStdOut(int fd) { m_stdOut = fd; }
    int StdErr() const { return m_stdErr; }
    void SetStdErr(int fd) { m_stdErr = fd; }
    TPipeReader *PipeReader() const { return m_pipeReader.get(); }
    QStringList ReceivedCommands() const;
    void AddReceivedCommand(const QString &command);
    QString LastRPCCallJSON() const { return m_lastRPCCallJSON; }
    quint32 LastRPCCallProcessingTime() const { return m_lastRPCCallProcessingTime; }
    bool Global() const { return m_global; }
    void SetGlobal(bool value);
    int ReconnectDelay() const { return m_reconnectDelay; }
    void SetReconnectDelay(int milliseconds) { m_reconnectDelay = milliseconds; }
    int ReconnectCount() const { return m_reconnectCount; }
    int MaxReconnectCount() const { return m_maxReconnectCount; }
    void SetMaxReconnectCount(int value) { m_maxReconnectCount = value; }
    // Seconds without a byte from the server before a request fails as timed out; 0: none.
    int StallTimeout() const { return m_stallTimeoutMs / 1000; }
    void SetStallTimeout(int seconds) { m_stallTimeoutMs = seconds * 1000; }
    // The same in milliseconds.
    int StallTimeoutMs() const { return m_stallTimeoutMs; }
    void SetStallTimeoutMs(int milliseconds) { m_stallTimeoutMs = milliseconds; }
    // Every request of the session ends by the deadline, without network retries; one
    // that would start after it fails at once as timed out (a program on its way out
    // must not wait for a silent server). A forever deadline, the default, lifts it.
    QDeadlineTimer Deadline() const { return m_deadline; }
    void SetDeadline(const QDeadlineTimer &deadline) { m_deadline = deadline; }
    // Forgets the server session's cookies: the next request starts a new server
    // session (after a change of user the old id must not reach the new user's data).
    void ForgetServerSession();

    // "PollDB", or a name containing "Lp" or "Lq".
    bool IsPollSession() const;

    virtual void Connect();
    virtual void Disconnect();
    // The reply's `result`: a document for an object or array, null for null, else its text.
    virtual QVariant Call(const QString &Method, const QVariantList &Params = QVariantList(),
                          bool NoRetry = false);
    // Sends a prepared request text and returns the whole reply text.
    QString GetJSONResult(const QString &RequestText, bool NoRetry = false);
    // The same reply as the bytes that came (UTF-8, or the code page of a server that
    // writes its own): what a query reads its rows from, never held as text.
    virtual QByteArray GetJSONReply(const QString &RequestText, bool NoRetry = false);

    // Re-authenticates the server session; never raises.
    void Reconnect(const QString &AuthToken = QString(), const QString &Mode = QString(),
                   const QString &ComputerName = QString(), const QString &WindowsUserName = QString(),
                   const QString &IpAddress = QString());

    TZCopy *GetCopy();

    // The server information text: "clients/ServerInfo.json", else the method (by
    // default "serverinfo.get") through a temporary session.
    static QString GetServerInfo(const QString &ServerUrl, bool Quiet, const QString &ProxyUrl = QString(),
                                 const QString &ProxyByPass = QString(),
                                 const QString &ProxyUsername = QString(),
                                 const QString &ProxyPassword = QString(), const QString &Method = QString());

    // One request over the session's transport (see the .cpp); Status is set to the HTTP
    // status, or to -10000 for an expired server session.
    QVariant SendRequest(int &Status, const QString &RequestText, bool ParseResult, bool NoRetry, bool Nested,
                         int Cursor);

    // Asked while an HTTP request is under way: true ends the request with a network
    // error (a background thread's session is stopped so without waiting for the server).
    void SetAbortCheck(std::function<bool()> check) { m_abortCheck = std::move(check); }

    // The HTTP client of the last request; null before the first one and after a change
    // of the URL or the proxy.
    qiro::HttpClient *HttpClient() const { return m_httpClient.get(); }

private:
    friend class TZRpcClientDBSessionList;

    QVariant sendAndRenew(const QString &requestText, bool parseResult, bool noRetry, bool logReconnect);
    QByteArray httpExchange(int &status, const QString &requestText, bool noRetry, bool parseResult,
                            bool nested, QVariant &nestedResult, bool &answeredByNested);
    QByteArray pipeExchange(const QString &envelope, bool isRpc);
    QByteArray socketExchange(const QString &envelope);
    void closeSocket();
    void releaseHttpClient();
    void renewExpiry();
    void retryNotice(const QString &address, const QString &errorMessage);
    void endRetryNotice();

    bool m_httpActive = false;
    bool m_connected = false;
    QString m_databaseName;
    QString m_sessionId;
    QDateTime m_sessionExpires;
    QVariant m_serverInfo;
    QString m_serverUrl;
    bool m_useSocketCommunication = false;
    QString m_socketHost;
    int m_socketPort = 0;
    QString m_tabId;
    QString m_kerberosUserName;
    QString m_proxyUrl;
    QString m_proxyByPass;
    QString m_proxyUsername;
    QString m_proxyPassword;
    int m_stdIn = 0;
    int m_stdOut = 1;
    int m_stdErr = 2;
    std::unique_ptr<TPipeReader> m_pipeReader;
    mutable QMutex m_receivedLock;
    QStringList m_receivedCommands;
    QString m_lastRPCCallJSON;
    quint32 m_lastRPCCallProcessingTime = 0;
    bool m_global = false;
    int m_reconnectDelay = 3000;
    int m_reconnectCount = 0;
    int m_maxReconnectCount = 20;
    int m_stallTimeoutMs = qiro::DefaultStallTimeoutSeconds * 1000;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    int m_unauthorizedResends = 0;
    int m_lastErrorCode = 0;
    // The id the request being sent goes out with (header Qiro-Request-Id), the same on
    // each of its resends: the server answers a resend of a call it ran with that call's
    // first reply instead of running it again.
    QByteArray m_requestId;
    bool m_keepRequestId = false; // the next send is a resend after logging in again

    std::function<bool()> m_abortCheck;
    std::unique_ptr<qiro::CookieStore> m_cookies;
    std::unique_ptr<qiro::HttpClient> m_httpClient;
    int m_socket = -1;
    QByteArray m_socketBuffer;
    std::unique_ptr<TZCopy> m_copy;
    std::unique_ptr<std::function<void(TZAdvCustomProgressReceiver *)>> m_savedOnHalted;
};

// The process-wide list of sessions, sorted by database name (any letter case).
class TZRpcClientDBSessionList
{
public:
    static TZRpcClientDBSessionList &Instance();

    void Add(TZRpcClientDBSession *session);
    // The session of that name (any case), or null.
    TZRpcClientDBSession *Find(const QString &name) const;
    TZRpcClientDBSession *Items(int index) const;
    int Count() const;
    bool IsNameFree(const QString &name, const TZRpcClientDBSession *session) const;
    void Remove(TZRpcClientDBSession *session);
    void Rename(TZRpcClientDBSession *session);

    TZRpcClientDBSession *GlobalSession() const;
    // The channel every session link listens on.
    TAdvSignalChannel *Channel() const { return m_channel.get(); }

private:
    friend class TZRpcClientDBSession;
    TZRpcClientDBSessionList();
    void SetGlobalSession(TZRpcClientDBSession *session);

    mutable QRecursiveMutex m_lock;
    QList<QPair<QString, TZRpcClientDBSession *>> m_items;
    TZRpcClientDBSession *m_globalSession = nullptr;
    std::unique_ptr<TAdvSignalChannel> m_channel;
};

// How a data component names its session.
class TZRpcClientDBSessionLink : public TAdvSignalChannel
{
public:
    explicit TZRpcClientDBSessionLink(void *owner = nullptr);
    ~TZRpcClientDBSessionLink() override;

    QString DatabaseName() const { return m_databaseName; }
    // Binds the session the list files under the name (none when it has none).
    void SetDatabaseName(const QString &name);
    TZRpcClientDBSession *Session() const { return m_session.data(); }
    void AssignSession(TZRpcClientDBSession *session);

    const char *ClassName() const override { return "TZRpcClientDBSessionLink"; }

private:
    void Bind(TZRpcClientDBSession *session);

    QString m_databaseName;
    QPointer<TZRpcClientDBSession> m_session;
};

// The reader thread of pipe mode: cuts what arrives on the session's standard input
// at every TAB and hands each message to the session's received commands.
class TPipeReader : public QThread
{
    Q_OBJECT
public:
    explicit TPipeReader(TZRpcClientDBSession *session);
    ~TPipeReader() override;

    void Terminate() { requestInterruption(); }
    // The text received but not yet ended by a TAB.
    QByteArray Buffer() const;
    // Takes every complete message out of buffer.
    static QStringList TakeMessages(QByteArray &buffer);

protected:
    void run() override;

private:
    TZRpcClientDBSession *m_session;
    mutable QMutex m_lock;
    QByteArray m_buffer;
};

namespace qiro {
// The RPC address of a URL (`AppendRpcPath`).
QString AppendRpcPath(const QString &Url, const QString &SchemeWord, const QString &PathWord);

// The parts of a URL: scheme "http://" or "https://", host, port (80 or 443 by default), path.
struct UrlParts
{
    bool https = false;
    QString host;
    int port = 0;
    QString path;
};
UrlParts SplitUrl(const QString &url);
} // namespace qiro

int HexDigitValue(QChar c);
// The plain text of a scrambled build setting; empty when it lacks the prefix.
QString UnscrambleText(const QString &text);
