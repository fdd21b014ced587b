#pragma once
// The reference application server: JSON-RPC over HTTP and over the TAB-terminated
// socket envelope, server-side sessions keyed by a cookie, the file store, and the
// fault injection that client tests steer.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace qiro::server {

class Database;
class FileStore;
class HttpServer;
class HttpResponder;
struct HttpRequest;

struct ServerOptions
{
    QString databaseFile = QStringLiteral(":memory:");
    QString schemaDir;
    QString filesDir;       // empty: a folder beside the database, or a temporary one
    QString serverInfoFile; // empty: the built-in document
    QString appSecret;
    int port = 0;        // 0: any free port
    int socketPort = -1; // -1: no socket listener; 0: any free port
    bool testMode = false;
    QDateTime fixedClock; // when valid, SYSDATE always gives it
    QStringList faults;   // KIND[:COUNT[:DELAY_MS]], test mode only
};

// One injected fault: the next `count` RPC requests get it.
struct Fault
{
    QString kind; // http_401, http_500, drop, session_expired, session_error, status_error, error, delay
    int count = 1;
    int delayMs = 0;
    QString message;
    int code = 0;
};

struct Session
{
    QByteArray id;
    qint64 userId = 0;
    QString userName;
    bool stale = false; // made for a cookie the server did not know
};

struct RpcContext
{
    Session &session;
    QString appName;
};

using RpcHandler = std::function<QJsonValue(RpcContext &, const QJsonArray &)>;

class AppServer : public QObject
{
    Q_OBJECT
public:
    explicit AppServer(const ServerOptions &options, QObject *parent = nullptr);
    ~AppServer() override;

    // Starts the listeners; throws ServerError when a port cannot be bound.
    void start();
    QString url() const;
    quint16 httpPort() const;
    quint16 socketPort() const;

    Database &database() { return *m_db; }
    // Interface methods of the areas ("Interface.method"); `needsLogin` false only for
    // calls that must work before the log-in.
    void registerMethod(const QString &name, RpcHandler handler, bool needsLogin = true);

    static Fault parseFault(const QString &spec);
    static const char *sessionCookieName() { return "QIROSESSION"; }

private:
    struct SocketClient;

    void handleHttp(const HttpRequest &request, const HttpResponder &responder);
    void handleRpcOverHttp(const HttpRequest &request, const HttpResponder &responder);
    void handleUpload(const HttpRequest &request, const HttpResponder &responder);
    void handleDownload(const HttpRequest &request, const HttpResponder &responder);
    void onSocketConnection();
    void processSocket(QTcpSocket *socket, const std::shared_ptr<SocketClient> &client);

    // The reply text of one request.
    QByteArray dispatch(const QByteArray &body, Session &session, const QString &appName);
    // The fault for this request, if one is due; test.* calls are never faulted.
    bool takeFault(bool httpTransport, const QByteArray &body, const QString &appName, Fault &fault);
    QJsonObject serverInfo() const;
    // The session of the request's cookie; a new one (its cookie in `newCookie`) when
    // the request has none or one the server does not know.
    std::shared_ptr<Session> sessionFor(const HttpRequest &request, QByteArray *newCookie);
    std::shared_ptr<Session> existingSession(const HttpRequest &request);
    void registerBuiltins();

    ServerOptions m_options;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<FileStore> m_files;
    HttpServer *m_http = nullptr;
    QTcpServer *m_socket = nullptr;
    QString m_tempFilesDir;
    std::map<QString, std::pair<RpcHandler, bool>> m_methods; // lower-case names
    QHash<QByteArray, std::shared_ptr<Session>> m_sessions;
    QList<Fault> m_faults;
    QJsonArray m_journal;
};

} // namespace qiro::server
