#pragma once
// The reference application server: JSON-RPC over HTTP and over the TAB-terminated
// socket envelope, server-side sessions keyed by a cookie, the file store, and the
// fault injection that client tests steer.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include "calldoor.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace qiro::server {

class Database;
class FileStore;
class HttpServer;
class HttpResponder;
class LoginThrottle;
struct HttpHeadDecision;
struct HttpRequest;

struct ServerOptions
{
    QString databaseFile = QStringLiteral(":memory:");
    QString schemaDir;
    QString filesDir;       // empty: a folder beside the database, or a temporary one
    QString serverInfoFile; // empty: the built-in document
    QString appSecret;
    int port = 0;                         // 0: any free port
    int socketPort = -1;                  // -1: no socket listener; 0: any free port
    int statementTimeoutMs = 5000;        // one client statement
    int serverStatementTimeoutMs = 30000; // any statement of a request, the server's own SQL too
    int serverRequestTimeoutMs = 60000;   // the statements of one request together
    int readers = 4;                      // read-only connections serving reads beside the writer
    int listenWaitMs = 2000;              // a listen with nothing pending waits this long for a notification
    int timeShareWindowMs = 20000;        // a user's statement time given back over this (0: no share)
    qint64 maxBodyBytes = 8LL * 1024 * 1024;    // an RPC request, HTTP or socket
    qint64 maxUploadBytes = 64LL * 1024 * 1024; // a file store upload
    int idleTimeoutMs = 30000;                  // no byte of a request for this long
    int requestTimeoutMs = 120000;              // a whole request
    int maxConnections = 512;
    int maxConnectionsPerAddress = 128;
    int headerTimeoutMs = 5000;              // a request's head, from the connection on
    int maxUnauthenticatedConnections = -1;  // -1: a quarter of maxConnections
    qint64 sessionIdleSeconds = 8 * 3600; // a session unused this long ends
    int maxSessions = 10000;              // the least recently used one goes first
    bool testMode = false;
    QDateTime fixedClock; // when valid, SYSDATE always gives it
    QStringList faults;   // KIND[:COUNT[:DELAY_MS]], test mode only
    QString languageFile; // the program's language file, the proofreading's first texts
};

// One injected fault: the next `count` RPC requests get it.
struct Fault
{
    // http_401, http_500, drop, session_expired, session_error, status_error, error, delay;
    // fail_after (the call runs, then fails before it commits) and drop_after (the call runs
    // and commits, then its connection is dropped before the reply); merge_reply (HTTP: the
    // call runs and its result object takes the members of the JSON object in `message`, and
    // loses those that are null there)
    QString kind;
    int count = 1;
    int delayMs = 0;
    QString message;
    int code = 0;
    QString match; // when set, only a request whose text contains it gets the fault
};

// A session, made at log-in. `id` is the SHA-256 of the cookie's secret: the server keeps and
// shows only that, so no table or reply hands out a cookie that logs anyone in.
struct Session
{
    QByteArray id;
    qint64 userId = 0;
    QString userName;
    bool stale = false; // made for a cookie the server did not know
    qint64 lastUsedMs = 0;
    qint64 storedUseMs = 0;  // the last use written to the table
    qint64 storedUserId = 0; // the user written to the table
    bool ended = false;      // the user left: the id is dropped once the reply is out
    qint64 siteId = 0;       // the site and workstation the session works on (change log)
    qint64 terminalId = 0;
    // The user this session was logged in as before another's quick login on its
    // workstation: the drafts he left on it are handed to the next user (0 for none).
    qint64 handedOverBy = 0;
};

struct RpcContext
{
    Session &session;
    QString appName;
    QString peerAddress;
    // The result as JSON text, for a handler that writes it itself (a large result is
    // never built as JSON objects); what the handler returns is then not sent.
    std::optional<QByteArray> resultText = std::nullopt;
    // The result the call gives: the text above read back, else what the handler returned.
    QJsonValue resultOf(const QJsonValue &returned) const;
    // A call that may wait for its answer (a listen with nothing pending) sets both: the
    // server asks `ready` again now and then, on its own thread and between other calls,
    // until it gives a value (the answer) or `waitMs` has passed (then what the handler
    // returned is the answer).
    std::function<std::optional<QJsonValue>()> ready = nullptr;
    int waitMs = 0;
    // `ready` only reads until it finds its answer (and writes only then): it is asked on
    // a reader, and again on the writer once it would write.
    bool readyReads = false;
};

using RpcHandler = std::function<QJsonValue(RpcContext &, const QJsonArray &)>;

class AppServer : public QObject
{
    Q_OBJECT
public:
    explicit AppServer(const ServerOptions &options, QObject *parent = nullptr);
    const ServerOptions &options() const { return m_options; }
    ~AppServer() override;

    // Starts the listeners; throws ServerError when a port cannot be bound.
    void start();
    // A clean stop (SIGTERM): no new connection is taken, and a request that still
    // arrives is refused as one to send again later (HTTP 503); the calls running and
    // queued finish and their replies go out; then the database is checkpointed and
    // `stopped` is called on the server's thread.
    void stop(std::function<void()> stopped);
    QString url() const;
    quint16 httpPort() const;
    quint16 socketPort() const;

    Database &database() { return *m_db; }
    // The file store of "/files/upload/" and "/files/storage/".
    FileStore &files() { return *m_files; }
    // Interface methods of the areas ("Interface.method"), each with its door: who may
    // call it (core/calldoor.h), checked before the handler runs; beforeLogin() only for
    // calls that must work before the log-in. A second method of the same name (in any
    // case) is a start-up error.
    void registerMethod(const QString &name, CallDoor door, RpcHandler handler);
    // A method whose handler is also handed the server's database.
    using DbRpcHandler = std::function<QJsonValue(Database &, RpcContext &, const QJsonArray &)>;
    void registerDbMethod(const char *name, CallDoor door, DbRpcHandler handler)
    {
        registerMethod(QString::fromLatin1(name), std::move(door), [this, handler](RpcContext &ctx, const QJsonArray &p) {
            return handler(database(), ctx, p);
        });
    }
    // The door of a registered method (null when there is none).
    const CallDoor *methodDoor(const QString &name) const;
    // Calls that only read: they run on a reader connection in a thread of their own,
    // beside the writer and each other (one that tries to write runs again on the
    // writer). A name nobody registered is a start-up error.
    void serveOnReaders(const QString &name);
    // The handler registered under the name (empty when none).
    RpcHandler method(const QString &name) const;
    // Every interface method's name, in lower case.
    QStringList methodNames() const;
    // An area that adds work of its own to a registered method: `wrapper` gets the
    // handler registered before and returns the one that replaces it; the method keeps
    // its door. A method nobody registered is a start-up error.
    void wrapMethod(const QString &name, const std::function<RpcHandler(RpcHandler before)> &wrapper);

    static Fault parseFault(const QString &faultText);
    static const char *sessionCookieName() { return "QIROSESSION"; }

private:
    struct SocketClient;

    void handleHttp(const HttpRequest &request, const HttpResponder &responder);
    void handleRpcOverHttp(const HttpRequest &request, const HttpResponder &responder);
    void handleUpload(const HttpRequest &request, const HttpResponder &responder);
    void handleDownload(const HttpRequest &request, const HttpResponder &responder);
    void onSocketConnection();
    void processSocket(const std::shared_ptr<SocketClient> &client);
    void handleSocketMessage(const std::shared_ptr<SocketClient> &client, const QByteArray &message);
    // Closes the oldest socket connection not logged in and not being answered (of the
    // address, when one is given); false when there is none.
    bool evictSocketClient(const QString &address = QString());
    int socketUnauthenticatedCap() const;

    // What a request's head earns before its body is read: the application headers of
    // RPC calls, the log-in of uploads, the body limit.
    HttpHeadDecision checkHead(const HttpRequest &request);
    // One request's call, checked (the method exists, the session may call it).
    struct PreparedCall
    {
        QString method;
        QJsonArray params;
        const RpcHandler *handler = nullptr;
        bool onReaders = false;
        bool lookup = false; // the method's door is a look-up's: it runs where it cannot write
        bool lookupRequest = false; // the method, or the procedure db.execute_procedure names, is a look-up
    };
    // Checks the call; on a refusal `reply` holds the error reply and false is returned.
    // A request's body, read once on the server's thread and handed to the call's thread.
    struct ParsedBody
    {
        QByteArray text;
        QJsonDocument doc;
        QString error; // why the text is no JSON document, empty when it is one
    };
    using Body = std::shared_ptr<const ParsedBody>;
    bool prepareCall(const ParsedBody &body, const Session &session, PreparedCall &call, QByteArray &reply);
    // Where a call comes from: its session (whose fields are read and changed under
    // m_sessionLock), and for HTTP the cookie's secret of a session the call may log in.
    struct CallOrigin
    {
        std::shared_ptr<Session> session;
        QString appName;
        QString peerAddress;
        bool keepsSession = false; // HTTP: the session table follows the call (settleSession)
        QByteArray token;
        bool failAfter = false; // test mode: the call fails once its handler has run
        // The client's id of the request (HTTP header Qiro-Request-Id), kept over its resends.
        QByteArray requestId;
    };
    // The reply of a call, given on the server's thread, with the Set-Cookie of a new login.
    using CallDone = std::function<void(const QByteArray &reply, const QByteArray &setCookie)>;
    // Runs a prepared call on the calling thread's connection; the reply text. A call that
    // waits for its answer leaves in `waiting` what to ask again; `failed` tells an error
    // other than the time limit.
    struct Waiting
    {
        std::function<std::optional<QJsonValue>()> ready;
        int waitMs = 0;
        bool readyReads = false;
    };
    struct Invoked
    {
        // Set by the caller: the hash of the request's body, when its reply is stored with
        // what it writes (a write of a logged-in session carrying a request id).
        QByteArray storeAs;
        Waiting waiting;
        bool failed = false;  // an error other than the time limit
        int transactions = 0; // what its statements ran in (test.last_call)
        qint64 steps = 0;     // what its statements cost (test.last_call)
    };
    QByteArray invoke(const PreparedCall &call, Session &session, const CallOrigin &origin, Invoked &invoked);
    // A call prepared and run on this thread's connection, what it asked recorded for test mode.
    QByteArray runCall(const ParsedBody &body, Session &session, const CallOrigin &origin, PreparedCall &call,
                       Invoked &invoked, bool onReader);
    // A call waiting for its answer: asked again on the writer's thread now and then,
    // between the other calls, until it answers or its time is up.
    struct Asking;
    void askAgainLater(const std::shared_ptr<Asking> &asking);
    // On a reader where there are readers: what would write (the notifications found are
    // taken) is asked again on the writer, as is the answer's settling.
    void ask(const std::shared_ptr<Asking> &asking, bool onReader);
    // Whether the request (its body) is a look-up's: a method, or the procedure that
    // db.execute_procedure names, whose door is AnyUser::Lookup.
    bool isLookupRequest(const QString &method, const QJsonArray &params) const;
    // The server's thread only hands calls out: a read to a reader's thread, anything
    // else to the writer's, in the order they came. `done` gets the reply on the server's
    // thread once it is run.
    void dispatch(const QByteArray &body, const CallOrigin &origin, CallDone done);
    // On the writer's thread: the call, its session brought up to date, the reply handed back.
    void runOnWriter(const Body &body, const CallOrigin &origin, const CallDone &done);
    void finishOnWriter(const CallOrigin &origin, const QByteArray &reply, const CallDone &done);
    // On a reader's thread; what would write runs again on the writer's.
    void runOnReader(const Body &body, const CallOrigin &origin, const CallDone &done, qint64 user);
    // The session as a call sees it, and what the call changed of it put back.
    Session snapshot(const Session &session) const;
    void writeBack(Session &session, const Session &changed);
    bool loggedIn(const Session &session) const;
    // The fault for this request, if one is due; test.* calls are never faulted.
    bool takeFault(bool httpTransport, const QByteArray &body, const QString &appName, Fault &fault);
    QJsonObject serverInfo() const;
    // The logged-in session of the request's cookie, or null.
    std::shared_ptr<Session> existingSession(const HttpRequest &request);
    // After a call, on the writer's thread: a session that logged in is kept (its cookie
    // in `setCookie` when it is new); one whose user left is no longer in the table.
    void settleSession(const std::shared_ptr<Session> &session, const QByteArray &token,
                       QByteArray *setCookie);
    void endSession(const QByteArray &id);
    // On the writer's thread: the stored row of a session that ended, and its locks.
    void dropStoredSession(const QByteArray &id);
    void releaseLocks(const QByteArray &id);
    void expireSessions();
    qint64 nowMs() const;
    void registerBuiltins();

    void finishStop(const std::function<void()> &stopped);
    std::atomic<bool> m_stopping{false};

    ServerOptions m_options;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<FileStore> m_files;
    HttpServer *m_http = nullptr;
    QTcpServer *m_socket = nullptr;
    QString m_tempFilesDir;
    QString m_url;
    struct Method
    {
        RpcHandler handler;
        CallDoor door;
    };
    std::map<QString, Method> m_methods; // lower-case names, fixed once set up
    // The sessions are handed out by the server's thread and changed by the calls on the
    // writer's: the table and every session's fields are read and written under the lock.
    mutable std::mutex m_sessionLock;
    QHash<QByteArray, std::shared_ptr<Session>> m_sessions; // logged in, by id
    QSet<QByteArray> m_endedSessions;                       // ended, their stored rows not known to be gone
    std::mutex m_throttleLock;
    std::unique_ptr<LoginThrottle> m_throttle;
    std::atomic<qint64> m_clockOffsetMs{0}; // test mode moves the clock of sessions and the throttle
    QList<std::weak_ptr<SocketClient>> m_socketClients; // open socket connections, oldest first
    std::mutex m_testLock; // the faults and the journal: the test calls change them on the writer's thread
    QList<Fault> m_faults;
    QJsonArray m_journal;
    // Test mode: each session's last call (test.last_call): how many right checks it made,
    // the transactions it ran in and on which connection, the steps its statements cost, the procedure parameters its
    // handler looked for and the record locks it required, so a test sees whether a handler
    // asked a right and whether the call was one transaction.
    std::map<QByteArray, QJsonObject> m_lastCalls;
    void recordLastCall(const Session &session, const QString &method, quint64 rightsAsked,
                        const Invoked &invoked, bool onReader, const QStringList &paramsRead);
    std::atomic<qint64> m_busyNs{0}; // test mode: time spent answering the program's calls (not the test methods)
    QSet<QString> m_readMethods;     // lower-case names
    // The replies of the writes, by their users and request ids: a call sent again (its
    // reply was lost, or it waited past the client's time, from the same session or the
    // user's next log-in) is answered with its first reply instead of running twice, also
    // after a restart. Each is written inside its call's transaction (on the writer's
    // connection), so a write stands with its reply or not at all; a reply goes after an
    // hour, found by the index of their times.
    std::optional<QByteArray> storedReply(qint64 userId, const QByteArray &requestId, const QByteArray &bodyHash);
    void storeReply(qint64 userId, const QByteArray &requestId, const QByteArray &bodyHash,
                    const QByteArray &reply);
    void pruneStoredReplies();
    // The calls answered in turns that are still running, by user and request id: a
    // resend waits for the same answer. The writer's thread only.
    QHash<QByteArray, std::shared_ptr<Asking>> m_runningCalls;
    static QByteArray runningKey(qint64 userId, const QByteArray &requestId);
    // On the writer's thread: the answer of a call answered in turns goes to it and to its
    // resends; an answer the call gives (not a failure) is stored first.
    void completeAsking(const std::shared_ptr<Asking> &asking, const QByteArray &answer, bool store);
    struct UserReads
    {
        int running = 0;
        QList<std::function<void()>> waiting;
    };
    QHash<qint64, UserReads> m_userReads; // by user
    void readFinished(qint64 user);
    QThreadPool *m_readerPool = nullptr;
    QThreadPool *m_writerPool = nullptr; // one thread: every call that may write, in turn
    // Work for the writer's thread, counted while it waits there: a statement on a spent
    // share of time gives the writer up to what waits (Database::setWriterWaiting).
    void startOnWriter(std::function<void()> task);
    std::atomic<int> m_writerWaiting{0};
};

} // namespace qiro::server
