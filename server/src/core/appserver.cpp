#include "appserver.h"
#include "serverclock.h"

#include "arearows.h"
#include "clientreach.h"
#include "areas.h"
#include "database.h"
#include "drafts.h"
#include "filedoors.h"
#include "filestore.h"
#include "httpserver.h"
#include "loginthrottle.h"
#include "servererror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace qiro::server {

namespace {

const QString ExpiredSessionText = QStringLiteral("key not found in CONTEXT.session");

// Whom a call of the session acts for: its user, site and workstation (the change log), and
// who handed the workstation over to that user.
Database::Actor actorOf(const Session &session)
{
    Database::Actor actor{session.userId, session.userName, session.siteId, session.terminalId};
    actor.handedOverBy = session.handedOverBy;
    return actor;
}

// Member lookup without regard to case, as the client's documents match names.
QJsonValue member(const QJsonObject &o, const QString &name)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue::Undefined;
}

QByteArray jsonText(const QJsonValue &v)
{
    // QJsonDocument holds only objects and arrays: write the value inside an array.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QByteArray resultTextReply(const QByteArray &resultText)
{
    static const QByteArray head("{\"result\":"), tail(",\"error\":null,\"id\":0}");
    QByteArray reply;
    reply.reserve(head.size() + resultText.size() + tail.size());
    reply += head;
    reply += resultText;
    reply += tail;
    return reply;
}

QByteArray resultReply(const QJsonValue &result)
{
    return resultTextReply(jsonText(result));
}

QByteArray errorReply(const QString &cls, int code, const QString &context, const QString &message)
{
    const QJsonObject error{{QStringLiteral("cls"), cls},
                            {QStringLiteral("dict"), QJsonObject{{QStringLiteral("code"), code},
                                                                 {QStringLiteral("context"), context},
                                                                 {QStringLiteral("message"), message}}}};
    return "{\"result\":null,\"error\":" + jsonText(error) + ",\"id\":0}";
}

// The secret a cookie carries; the server keeps only its hash (sessionIdOf).
QByteArray newSessionToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

QByteArray sessionIdOf(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

// A client statement that only reads: one that begins with SELECT (after blanks and
// comments) and takes no sequence's next value. It runs on a reader; one that writes all
// the same (a function that writes) is refused there and runs again on the writer.
bool readsOnly(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/)*select\b)"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    return head.match(sql).hasMatch() && !sql.contains(QLatin1String("nextval"), Qt::CaseInsensitive);
}

// What the server's thread needs to know of a call to hand it out: its method (lower
// case) and, for client SQL, whether the statement only reads.
struct CallHead
{
    QString method;
    QJsonArray params;
    bool selectOnly = false;
};

CallHead callHeadOf(const QJsonDocument &doc)
{
    if (!doc.isObject())
        return {};
    const QJsonObject request = doc.object();
    CallHead head{member(request, QStringLiteral("method")).toString().toLower(),
                  member(request, QStringLiteral("params")).toArray()};
    if (head.method == QLatin1String("db.execute_sql")) {
        const QJsonValue sql = head.params.at(0);
        head.selectOnly = sql.isString() && readsOnly(sql.toString());
    }
    return head;
}

bool isTestMethod(const QString &method)
{
    return method.startsWith(QLatin1String("test."), Qt::CaseInsensitive);
}

QString stringArg(const QJsonArray &params, int i, const char *what)
{
    if (i >= params.size() || !params.at(i).isString())
        throw RpcError(QStringLiteral("Argument %1 (%2) must be a text").arg(i + 1).arg(QLatin1String(what)),
                       -32602);
    return params.at(i).toString();
}

// The peer of the call the thread runs, for the log-in throttle.
thread_local QString t_requestPeer;

struct PeerScope
{
    explicit PeerScope(const QString &peer) : saved(std::exchange(t_requestPeer, peer)) {}
    ~PeerScope() { t_requestPeer = saved; }
    QString saved;
};

// The client's id of a request, which its resends carry too: a short text of letters,
// digits and dashes, else none.
QByteArray requestIdOf(const HttpRequest &request)
{
    const QByteArray id = request.header("qiro-request-id").trimmed();
    if (id.isEmpty() || id.size() > 64)
        return {};
    for (const char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
            return {};
    return id;
}

// How long a write's reply is kept for its resends: the client resends within its own
// time of a call, which is minutes at most.
constexpr qint64 StoredReplyMs = 60LL * 60 * 1000;

// How often a call waiting for its answer is asked again.
constexpr int AskEveryMs = 25;

// The parameter sets one call of a procedure for many lines takes: a call stays well
// within its time limit and its request within a sane size.
constexpr int MaxProcedureLinesPerCall = 2000;

// The HTTP status of a file store refusal: its own code, 403 for a right, else 500.
int storeStatus(const ServerError &e)
{
    if (e.code() >= 400 && e.code() < 600)
        return e.code();
    return e.code() == -20403 ? 403 : 500;
}

HttpResponse plain(int status, const QString &text)
{
    HttpResponse r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = text.toUtf8();
    return r;
}

} // namespace

struct AppServer::Asking
{
    PreparedCall call;
    CallOrigin origin;
    Waiting waiting;
    QByteArray replyAtEnd;
    CallDone done;
    QElapsedTimer waited;
    QByteArray bodyHash; // set: its answer is stored for its resends
    qint64 userId = 0;   // whose it is, as its answer is kept
    // The resends that came while it ran: each gets the same answer.
    QList<QPair<CallOrigin, CallDone>> resends;
};

struct AppServer::SocketClient
{
    QByteArray buffer;
    std::shared_ptr<Session> session = std::make_shared<Session>();
    bool busy = false;
    bool closed = false;
    QPointer<QTcpSocket> socket;
    QString address;
    QTimer *idle = nullptr; // a child of the socket
};

QJsonValue RpcContext::resultOf(const QJsonValue &returned) const
{
    if (!resultText)
        return returned;
    // A value is read inside an array: the document holds only objects and arrays.
    return QJsonDocument::fromJson("[" + *resultText + "]").array().at(0);
}

AppServer::AppServer(const ServerOptions &options, QObject *parent) : QObject(parent), m_options(options)
{
    m_url = QStringLiteral("http://127.0.0.1:0/"); // until start() listens
    const QDateTime fixed = options.fixedClock;
    m_db = std::make_unique<Database>(options.databaseFile, options.schemaDir, [fixed] {
        return fixed.isValid() ? fixed : ServerNow();
    });
    QString files = options.filesDir;
    if (files.isEmpty()) {
        if (options.databaseFile == QLatin1String(":memory:") || options.databaseFile.isEmpty()) {
            auto *tmp = new QTemporaryDir;
            m_tempFilesDir = tmp->path();
            tmp->setAutoRemove(false);
            delete tmp;
            files = m_tempFilesDir;
        } else {
            files = options.databaseFile + QStringLiteral(".files");
        }
    }
    m_files = std::make_unique<FileStore>(files);
    // A file is written for the user the call acts for (an upload, a report, an export).
    m_files->setWriterSource([this] {
        const Database::Actor &actor = m_db->actor();
        return actor.seeding ? 0 : actor.userId;
    });
    for (const QString &faultText : options.faults)
        m_faults.append(parseFault(faultText));
    m_db->setStatementTimeout(options.statementTimeoutMs);
    m_db->setTimeShareWindow(options.timeShareWindowMs);
    m_throttle = std::make_unique<LoginThrottle>();
    m_db->setSecurityClock([this] { return nowMs(); });
    m_db->setLoginGuard([this](const QString &user, std::optional<bool> succeeded) {
        const std::lock_guard<std::mutex> guard(m_throttleLock);
        if (succeeded) {
            m_throttle->record(user, t_requestPeer, *succeeded, nowMs());
            return;
        }
        const qint64 wait = m_throttle->waitMs(user, t_requestPeer, nowMs());
        if (wait > 0)
            throw SecurityError(
                QStringLiteral("Too many failed log-ins: try again in %1 seconds").arg((wait + 999) / 1000),
                -20429);
    });
    // Every call that may write runs on this one thread, one after the other: the
    // writer's connection is used by nobody else.
    m_writerPool = new QThreadPool(this);
    m_writerPool->setMaxThreadCount(1);
    m_writerPool->setExpiryTimeout(-1);
    auto *sweep = new QTimer(this);
    connect(sweep, &QTimer::timeout, this, [this] {
        startOnWriter([this] {
            try {
                expireSessions();
            } catch (const std::exception &e) {
                // The next sweep tries again.
                std::fprintf(stderr, "qiro-server: the sweep of idle sessions failed: %s\n", e.what());
            }
        });
    });
    sweep->start(60000);
    registerBuiltins();
    setupAreas(*this);
    // A write whose rights are declared under a name no call answers to would go unchecked.
    for (const QString &call : m_db->callsWithRights())
        if (!m_db->hasProcedure(call) && m_methods.count(call.toLower()) == 0)
            throw ServerError(QStringLiteral("The rights of %1 are declared, but no such call is registered").arg(call));
    // A door that leans on the area's declared writes has them; one open to every user has none.
    const QStringList declared = m_db->callsWithRights();
    const auto checkDoor = [&declared](const QString &name, const CallDoor &door) {
        const bool hasWrites = declared.contains(name.toUpper());
        if (door.kind == CallDoor::Kind::Right && door.need.isEmpty() && !hasWrites)
            throw ServerError(QStringLiteral("%1 takes its right from its declared writes, but declares none").arg(name));
        if ((door.kind == CallDoor::Kind::AnyUser || door.kind == CallDoor::Kind::BeforeLogin) && hasWrites)
            throw ServerError(QStringLiteral("%1 is open to every user, but its writes declare a right").arg(name));
    };
    for (const auto &[name, method] : m_methods)
        checkDoor(name, method.door);
    for (const QString &name : m_db->procedureNames())
        checkDoor(name, *m_db->procedureDoor(name));
    for (const QString &name : std::as_const(m_readMethods))
        if (m_methods.count(name) == 0)
            throw ServerError(QStringLiteral("%1 is to be served on readers, but no such call is registered").arg(name));
    sealSecrets(*m_db);
    sealBooks(*m_db);
    sealDrafts(*m_db);
    expireSessions();
    m_db->setServerStatementTimeout(options.serverStatementTimeoutMs);
    m_db->setRequestTimeout(options.serverRequestTimeoutMs);
    m_db->setWriterWaiting(&m_writerWaiting);
    if (const int readers = m_db->openReaders(options.readers); readers > 0) {
        m_readerPool = new QThreadPool(this);
        m_readerPool->setMaxThreadCount(readers);
    }
}

AppServer::~AppServer()
{
    // The calls under way finish before the database they use goes.
    if (m_readerPool)
        m_readerPool->waitForDone();
    m_writerPool->waitForDone();
    if (!m_tempFilesDir.isEmpty())
        QDir(m_tempFilesDir).removeRecursively();
}

void AppServer::start()
{
    HttpLimits limits;
    limits.maxBodyBytes = m_options.maxBodyBytes;
    limits.idleTimeoutMs = m_options.idleTimeoutMs;
    limits.requestTimeoutMs = m_options.requestTimeoutMs;
    limits.maxConnections = m_options.maxConnections;
    limits.maxConnectionsPerAddress = m_options.maxConnectionsPerAddress;
    limits.headerTimeoutMs = m_options.headerTimeoutMs;
    limits.maxUnauthenticatedConnections = m_options.maxUnauthenticatedConnections;
    m_http = new HttpServer([this](const HttpRequest &rq, const HttpResponder &rs) { handleHttp(rq, rs); },
                            [this](const HttpRequest &rq) { return checkHead(rq); }, limits, this);
    if (!m_http->listen(quint16(m_options.port)))
        throw ServerError(QStringLiteral("Cannot listen on 127.0.0.1:%1: %2")
                              .arg(m_options.port)
                              .arg(m_http->errorString()));
    if (m_options.socketPort >= 0) {
        m_socket = new QTcpServer(this);
        if (!m_socket->listen(QHostAddress::LocalHost, quint16(m_options.socketPort)))
            throw ServerError(QStringLiteral("Cannot listen on 127.0.0.1:%1: %2")
                                  .arg(m_options.socketPort)
                                  .arg(m_socket->errorString()));
        connect(m_socket, &QTcpServer::newConnection, this, &AppServer::onSocketConnection);
    }
    // Calls on other threads name it (the server information): read only from here on.
    m_url = QStringLiteral("http://127.0.0.1:%1/").arg(httpPort());
}

void AppServer::startOnWriter(std::function<void()> task)
{
    ++m_writerWaiting;
    m_writerPool->start([this, task = std::move(task)] {
        --m_writerWaiting;
        task();
    });
}

void AppServer::stop(std::function<void()> stopped)
{
    if (m_stopping.exchange(true))
        return;
    if (m_http)
        m_http->stopListening();
    if (m_socket)
        m_socket->close();
    // What is under way ends by itself: the server waits for the threads, then for the
    // replies to leave. A connection that never completes its request holds nothing.
    auto *watch = new QTimer(this);
    auto idleSince = std::make_shared<QElapsedTimer>();
    connect(watch, &QTimer::timeout, this, [this, watch, idleSince, stopped] {
        const bool threadsDone =
            (!m_readerPool || m_readerPool->waitForDone(0)) && m_writerPool->waitForDone(0);
        if (!threadsDone) {
            idleSince->invalidate();
            return;
        }
        if (!idleSince->isValid())
            idleSince->start();
        bool socketsBusy = false;
        for (const std::weak_ptr<SocketClient> &weak : std::as_const(m_socketClients))
            if (const auto c = weak.lock();
                c && !c->closed && c->socket && (c->busy || c->socket->bytesToWrite() > 0))
                socketsBusy = true;
        constexpr int ReplyGraceMs = 3000;
        if ((socketsBusy || (m_http && m_http->openConnections() > 0)) && idleSince->elapsed() < ReplyGraceMs)
            return;
        watch->stop();
        watch->deleteLater();
        finishStop(stopped);
    });
    watch->start(5);
}

void AppServer::finishStop(const std::function<void()> &stopped)
{
    startOnWriter([this, stopped] {
        try {
            m_db->checkpoint();
        } catch (const std::exception &e) {
            // The log stays beside the file and is taken in at the next start.
            std::fprintf(stderr, "qiro-server: the checkpoint at the stop failed: %s\n", e.what());
        }
        QMetaObject::invokeMethod(this, stopped, Qt::QueuedConnection);
    });
}

QString AppServer::url() const
{
    return m_url;
}
quint16 AppServer::httpPort() const
{
    return m_http ? m_http->port() : 0;
}
quint16 AppServer::socketPort() const
{
    return m_socket ? m_socket->serverPort() : 0;
}

void AppServer::registerMethod(const QString &name, CallDoor door, RpcHandler handler)
{
    if (!m_methods.emplace(name.toLower(), Method{std::move(handler), std::move(door)}).second)
        throw ServerError(QStringLiteral("The method %1 is registered twice").arg(name));
}

void AppServer::wrapMethod(const QString &name, const std::function<RpcHandler(RpcHandler before)> &wrapper)
{
    const auto it = m_methods.find(name.toLower());
    if (it == m_methods.end())
        throw ServerError(QStringLiteral("The method %1 is wrapped, but no such method is registered").arg(name));
    it->second.handler = wrapper(it->second.handler);
}

const CallDoor *AppServer::methodDoor(const QString &name) const
{
    const auto it = m_methods.find(name.toLower());
    return it == m_methods.end() ? nullptr : &it->second.door;
}

void AppServer::serveOnReaders(const QString &name)
{
    m_readMethods.insert(name.toLower());
}

RpcHandler AppServer::method(const QString &name) const
{
    const auto it = m_methods.find(name.toLower());
    return it == m_methods.end() ? RpcHandler() : it->second.handler;
}

QStringList AppServer::methodNames() const
{
    QStringList out;
    for (const auto &[name, method] : m_methods)
        out << name;
    return out;
}

Fault AppServer::parseFault(const QString &faultText)
{
    static const QStringList kinds{
        QStringLiteral("http_401"),        QStringLiteral("http_500"),      QStringLiteral("drop"),
        QStringLiteral("session_expired"), QStringLiteral("session_error"), QStringLiteral("status_error"),
        QStringLiteral("error"),           QStringLiteral("delay"),         QStringLiteral("fail_after"),
        QStringLiteral("drop_after"),      QStringLiteral("merge_reply")};
    const QStringList parts = faultText.split(u':');
    Fault f;
    f.kind = parts.value(0).trimmed().toLower();
    if (!kinds.contains(f.kind))
        throw ServerError(QStringLiteral("Unknown fault kind \"%1\"").arg(f.kind));
    bool ok = true;
    if (parts.size() > 1)
        f.count = parts[1].toInt(&ok);
    if (ok && parts.size() > 2)
        f.delayMs = parts[2].toInt(&ok);
    if (!ok || f.count < 1 || f.delayMs < 0)
        throw ServerError(QStringLiteral("Invalid fault \"%1\"").arg(faultText));
    return f;
}

QJsonObject AppServer::serverInfo() const
{
    if (!m_options.serverInfoFile.isEmpty()) {
        QFile f(m_options.serverInfoFile);
        if (f.open(QIODevice::ReadOnly)) {
            const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
            if (doc.isObject())
                return doc.object();
        }
        throw ServerError(QStringLiteral("The server information file %1 cannot be read").arg(f.fileName()));
    }
    const QJsonObject meta{{QStringLiteral("name"), QStringLiteral("qiro")},
                           {QStringLiteral("version"), QStringLiteral("3.972.02.07")},
                           {QStringLiteral("description"), QStringLiteral("Qiro reference server")}};
    const QJsonObject clientMeta{{QStringLiteral("name"), QStringLiteral("qiro")},
                                 {QStringLiteral("version"), QStringLiteral("3.972.02.01")},
                                 {QStringLiteral("description"), QStringLiteral("Qiro client")}};
    return QJsonObject{
        {QStringLiteral("meta"), meta},
        {QStringLiteral("instance"),
         QJsonObject{{QStringLiteral("url"), url()}, {QStringLiteral("name"), QStringLiteral("reference")}}},
        // It runs in no jail: an empty "zjail", as a server outside one reports it.
        {QStringLiteral("host"), QJsonObject{{QStringLiteral("name"), QStringLiteral("127.0.0.1")},
                                             {QStringLiteral("zjail"), QString()},
                                             {QStringLiteral("os"), QSysInfo::prettyProductName()}}},
        {QStringLiteral("clients"),
         QJsonObject{{QStringLiteral("qiro"), QJsonObject{{QStringLiteral("meta"), clientMeta}}}}},
        // Error reports go to this server itself ("trevix.insert_tvx").
        {QStringLiteral("remote_systems"), QJsonObject{{QStringLiteral("trevix"), url()}}},
        // The shortest password a change or a reset takes, for the password dialogs to tell.
        {QStringLiteral("security"),
         QJsonObject{{QStringLiteral("min_password_length"), Database::MinPasswordLength}}}};
}

qint64 AppServer::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + m_clockOffsetMs;
}

std::shared_ptr<Session> AppServer::existingSession(const HttpRequest &request)
{
    const QByteArray token = request.cookie(sessionCookieName());
    if (token.isEmpty())
        return nullptr;
    const QByteArray id = sessionIdOf(token);
    const qint64 now = nowMs();
    const qint64 idleMs = m_options.sessionIdleSeconds * 1000;
    bool expired = false;
    {
        const std::lock_guard<std::mutex> guard(m_sessionLock);
        if (const std::shared_ptr<Session> s = m_sessions.value(id)) {
            if (now - s->lastUsedMs <= idleMs) {
                s->lastUsedMs = now;
                return s;
            }
            expired = true;
        }
    }
    // A session that outlived a restart of the server is in the table; a database in
    // memory outlives none, and every session it knows is in memory.
    QJsonObject row;
    if (!expired && m_db->hasServerThreadReader()) {
        Database::ReaderScope reader(*m_db, Database::ReaderScope::ServerThread);
        row = firstRow(*m_db,
                       QStringLiteral("SELECT s.user_id, u.username, s.last_used FROM qiro_session s "
                                      "JOIN users u ON u.user_id = s.user_id WHERE s.session_hash = :h AND u.enabled = 'Y'"),
                       {{"h", QString::fromLatin1(id)}});
    }
    if (!expired && row.isEmpty())
        return nullptr;
    {
        // A session ended meanwhile, or whose row is still on its way out, is not taken
        // back from the row.
        const std::lock_guard<std::mutex> guard(m_sessionLock);
        if (m_endedSessions.contains(id))
            return nullptr;
    }
    if (expired || now - integer(row.value(QStringLiteral("last_used"))) > idleMs) {
        startOnWriter([this, id] { endSession(id); });
        return nullptr;
    }
    auto s = std::make_shared<Session>();
    s->id = id;
    s->userId = integer(row.value(QStringLiteral("user_id")));
    s->userName = text(row.value(QStringLiteral("username")));
    s->storedUseMs = integer(row.value(QStringLiteral("last_used")));
    s->storedUserId = s->userId;
    s->lastUsedMs = now;
    const std::lock_guard<std::mutex> guard(m_sessionLock);
    // The writer may have taken it in meanwhile.
    if (const std::shared_ptr<Session> known = m_sessions.value(id))
        return known;
    m_sessions.insert(id, s);
    return s;
}

void AppServer::settleSession(const std::shared_ptr<Session> &session, const QByteArray &token,
                              QByteArray *setCookie)
{
    const qint64 now = nowMs();
    std::unique_lock<std::mutex> lock(m_sessionLock);
    const bool known = m_sessions.value(session->id) == session;
    session->lastUsedMs = now;
    if (session->userId == 0) {
        if (!known)
            return;
        // Its user is gone: nothing of it outlives a restart. A session let expire ends;
        // one whose user left (or failed to log in again) waits for the next log-in.
        const bool stored = session->storedUserId != 0;
        session->storedUserId = 0;
        if (session->stale) {
            m_endedSessions.insert(session->id);
            m_sessions.remove(session->id);
        }
        lock.unlock();
        if (stored)
            dropStoredSession(session->id);
        return;
    }
    if (!known) {
        // Sessions are made at log-in only, and their number has a bound.
        while (m_sessions.size() >= qMax(1, m_options.maxSessions)) {
            auto oldest = m_sessions.begin();
            for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
                if ((*it)->lastUsedMs < (*oldest)->lastUsedMs)
                    oldest = it;
            const QByteArray id = oldest.key();
            lock.unlock();
            endSession(id);
            lock.lock();
        }
        m_sessions.insert(session->id, session);
        if (setCookie)
            *setCookie = QByteArray(sessionCookieName()) + '=' + token + "; Path=/; HttpOnly";
    }
    // Another user logged in on this session: the locks of the one before are not theirs.
    const bool otherUserBefore = known && session->storedUserId != 0 && session->storedUserId != session->userId;
    // The table follows the log-in at once; the time of use now and then, not at every call.
    const bool store = !known || session->storedUserId != session->userId || now - session->storedUseMs > 60000;
    const qint64 user = session->userId;
    lock.unlock();
    if (otherUserBefore)
        releaseLocks(session->id);
    if (!store)
        return;
    execute(*m_db,
            QStringLiteral("INSERT OR REPLACE INTO qiro_session (session_hash, user_id, created, last_used) "
                           "VALUES (:h, :u, COALESCE((SELECT created FROM qiro_session WHERE session_hash = :h), "
                           ":t), :t)"),
            {{"h", QString::fromLatin1(session->id)}, {"u", user}, {"t", now}});
    lock.lock();
    session->storedUseMs = now;
    session->storedUserId = user;
}

void AppServer::endSession(const QByteArray &id)
{
    {
        const std::lock_guard<std::mutex> guard(m_sessionLock);
        // Marked before it leaves memory: until its row is gone, a request of it would
        // otherwise find the row and take the session back.
        m_endedSessions.insert(id);
        if (auto s = m_sessions.take(id)) {
            s->userId = 0;
            s->userName.clear();
        }
    }
    dropStoredSession(id);
}

void AppServer::dropStoredSession(const QByteArray &id)
{
    bool dropped = false, own = false;
    try {
        // The row and its locks go together.
        Database::CallTransaction transaction(*m_db);
        own = transaction.isOwn();
        // Its replies stay theirs for their time: the user's resend from his next log-in
        // is answered with them.
        execute(*m_db, QStringLiteral("DELETE FROM qiro_session WHERE session_hash = :h"),
                {{"h", QString::fromLatin1(id)}});
        releaseLocks(id);
        transaction.commit();
        dropped = true;
    } catch (const std::exception &e) {
        // The mark stays: the row that is left opens nothing while the server runs.
        std::fprintf(stderr, "qiro-server: the stored row of an ended session could not be deleted: %s\n",
                     e.what());
    }
    // A look-up of the row on the server's thread may have read it before it went: the
    // mark goes there, after any such look-up. Inside a call's transaction the row goes
    // only with its commit, so the mark stays.
    if (dropped && own)
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                const std::lock_guard<std::mutex> guard(m_sessionLock);
                m_endedSessions.remove(id);
            },
            Qt::QueuedConnection);
}

void AppServer::releaseLocks(const QByteArray &id)
{
    // Record locks belong to the login that took them: when it ends, nobody is left to
    // release them, and the next user of the session is someone else.
    execute(*m_db, QStringLiteral("DELETE FROM lock_table WHERE session_id = :s"), {{"s", QString::fromLatin1(id)}});
}

void AppServer::expireSessions()
{
    const qint64 cutoff = nowMs() - m_options.sessionIdleSeconds * 1000;
    QList<QByteArray> idle;
    {
        const std::lock_guard<std::mutex> guard(m_sessionLock);
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
            if ((*it)->lastUsedMs < cutoff)
                idle.append(it.key());
    }
    for (const QByteArray &id : idle)
        endSession(id);
    execute(*m_db,
            QStringLiteral("DELETE FROM lock_table WHERE session_id IN "
                           "(SELECT session_hash FROM qiro_session WHERE last_used < :c)"),
            {{"c", cutoff}});
    execute(*m_db, QStringLiteral("DELETE FROM qiro_session WHERE last_used < :c"), {{"c", cutoff}});
    pruneStoredReplies();
    // Locks this server took for sessions that ended without releasing them (a database
    // kept from a run that stopped): its session ids are SHA-256 hashes in hex. Locks of
    // other holders (entered by hand, other back ends) stay.
    execute(*m_db, QStringLiteral("DELETE FROM lock_table WHERE length(session_id) = 64 AND "
                                  "session_id NOT GLOB '*[^0-9a-f]*' AND session_id NOT IN "
                                  "(SELECT session_hash FROM qiro_session)"));
}

Session AppServer::snapshot(const Session &session) const
{
    const std::lock_guard<std::mutex> guard(m_sessionLock);
    return session;
}

void AppServer::writeBack(Session &session, const Session &changed)
{
    // What a call may change of its session; the use times are the settling's.
    const std::lock_guard<std::mutex> guard(m_sessionLock);
    session.userId = changed.userId;
    session.userName = changed.userName;
    session.stale = changed.stale;
    session.ended = changed.ended;
    session.siteId = changed.siteId;
    session.terminalId = changed.terminalId;
    session.handedOverBy = changed.handedOverBy;
}

bool AppServer::loggedIn(const Session &session) const
{
    const std::lock_guard<std::mutex> guard(m_sessionLock);
    return session.userId != 0;
}

HttpHeadDecision AppServer::checkHead(const HttpRequest &request)
{
    HttpHeadDecision d;
    const QString &path = request.path;
    if (!request.cookie(sessionCookieName()).isEmpty()) {
        const auto session = existingSession(request);
        d.loggedIn = session && loggedIn(*session);
    }
    if (path.endsWith(QLatin1String("/clients/ServerInfo.json")) ||
        path.contains(QLatin1String("/files/storage/")))
        return d;
    if (path.contains(QLatin1String("/files/upload"))) {
        if (request.method == "POST") {
            const auto session = existingSession(request);
            if (!session || !loggedIn(*session))
                d.refusal = plain(403, QStringLiteral("Log in first"));
            d.maxBodyBytes = m_options.maxUploadBytes;
        }
        return d;
    }
    if (path.contains(QLatin1String("rpc")) && request.method == "POST") {
        const QString appName = QString::fromUtf8(request.header("app-name"));
        if (appName != QLatin1String("qiro-client") && appName != QLatin1String("qiro-client-POLL"))
            d.refusal = plain(403, QStringLiteral("Unknown application"));
        else if (m_options.appSecret.isEmpty() ||
                 QString::fromUtf8(request.header("app-secret")) != m_options.appSecret)
            d.refusal = plain(403, QStringLiteral("Forbidden"));
    }
    return d;
}

void AppServer::handleHttp(const HttpRequest &request, const HttpResponder &responder)
{
    const QString &path = request.path;
    if (m_stopping) {
        // Refused before anything runs: the client sends it again once the server is back.
        HttpResponse r = plain(503, QStringLiteral("The server is stopping; send the request again later"));
        r.headers.append({QByteArray("Retry-After"), QByteArray("5")});
        return responder.send(r);
    }
    if (path.endsWith(QLatin1String("/clients/ServerInfo.json"))) {
        if (request.method != "GET")
            return responder.send(plain(405, QStringLiteral("GET only")));
        HttpResponse r;
        r.body = QJsonDocument(serverInfo()).toJson(QJsonDocument::Compact);
        return responder.send(r);
    }
    if (path.contains(QLatin1String("/files/storage/")))
        return handleDownload(request, responder);
    if (path.contains(QLatin1String("/files/upload")))
        return handleUpload(request, responder);
    if (path.contains(QLatin1String("rpc"))) {
        if (request.method != "POST")
            return responder.send(plain(405, QStringLiteral("POST only")));
        return handleRpcOverHttp(request, responder);
    }
    responder.send(plain(404, QStringLiteral("Not found")));
}

// A reply whose result object takes the members of `members` (a JSON object's text) and
// loses those whose value there is null; any other reply (an error, a result that is no object) stays as it is.
static QByteArray mergedResultReply(const QByteArray &text, const QString &members)
{
    QJsonObject reply = QJsonDocument::fromJson(text).object();
    const QJsonValue result = reply.value(QStringLiteral("result"));
    const QJsonObject extra = QJsonDocument::fromJson(members.toUtf8()).object();
    if (!result.isObject() || extra.isEmpty())
        return text;
    QJsonObject merged = result.toObject();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        if (it.value().isNull())
            merged.remove(it.key()); // a reply lacking the member
        else
            merged.insert(it.key(), it.value());
    reply.insert(QStringLiteral("result"), merged);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

void AppServer::handleRpcOverHttp(const HttpRequest &request, const HttpResponder &responder)
{
    // The application headers were checked with the head (checkHead).
    const QString appName = QString::fromUtf8(request.header("app-name"));
    std::shared_ptr<Session> session = existingSession(request);
    QByteArray token;
    if (!session) {
        // Kept only if the call logs it in.
        token = newSessionToken();
        session = std::make_shared<Session>();
        session->id = sessionIdOf(token);
        session->stale = !request.cookie(sessionCookieName()).isEmpty();
    }
    CallOrigin origin{session, appName, request.peerAddress, true, token};
    origin.requestId = requestIdOf(request);
    Fault fault;
    const bool faulted = takeFault(true, request.body, appName, fault);
    origin.failAfter = faulted && fault.kind == QLatin1String("fail_after");
    const bool dropAfter = faulted && fault.kind == QLatin1String("drop_after");
    // What a real server answers beyond the stand-in: the call runs, and its result gets the
    // members the test names.
    const QString merged = faulted && fault.kind == QLatin1String("merge_reply") ? fault.message : QString();
    auto reply = [this, body = request.body, responder, origin, dropAfter, merged] {
        dispatch(body, origin,
                 [responder, dropAfter, merged](const QByteArray &text, const QByteArray &cookie) {
                     if (dropAfter)
                         return responder.drop();
                     HttpResponse r;
                     r.body = merged.isEmpty() ? text : mergedResultReply(text, merged);
                     if (!cookie.isEmpty())
                         r.headers.append({"Set-Cookie", cookie});
                     responder.send(r);
                 });
    };
    if (!faulted || origin.failAfter || dropAfter || !merged.isEmpty())
        return reply();
    if (fault.kind == QLatin1String("delay"))
        return QTimer::singleShot(fault.delayMs, this, reply);
    HttpResponse r;
    if (fault.kind == QLatin1String("http_401")) {
        r.status = 401;
        r.contentType = "text/plain";
        r.body = "Unauthorized";
    } else if (fault.kind == QLatin1String("http_500")) {
        r.status = 500;
        r.contentType = "text/plain";
        r.body = "Internal Server Error";
    } else if (fault.kind == QLatin1String("drop")) {
        return responder.drop();
    } else if (fault.kind == QLatin1String("session_expired")) {
        r.body = errorReply(QStringLiteral("SessionError"), 1, QStringLiteral("session"), ExpiredSessionText);
    } else if (fault.kind == QLatin1String("session_error")) {
        r.body = errorReply(QStringLiteral("SessionError"), 1, QStringLiteral("session"),
                            QStringLiteral("SessionError: the sended session_id is not valid"));
    } else if (fault.kind == QLatin1String("status_error")) {
        r.body = errorReply(QStringLiteral("StatusError"), 1, QStringLiteral("server"),
                            QStringLiteral("Statuserror: the server is being upgraded"));
    } else {
        r.body = errorReply(QStringLiteral("ServerError"), fault.code, QStringLiteral("test"), fault.message);
    }
    responder.send(r);
}

bool AppServer::takeFault(bool httpTransport, const QByteArray &body, const QString &appName, Fault &fault)
{
    if (!m_options.testMode)
        return false;
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    const QString method = member(request, QStringLiteral("method")).toString();
    if (isTestMethod(method))
        return false;
    const std::lock_guard<std::mutex> guard(m_testLock);
    if (m_journal.size() >= 10000)
        m_journal.removeFirst(); // a long test run must not grow without bound
    // The journal is read without a login: it keeps no secret a request carried.
    QJsonObject masked = maskSecrets(request).toObject();
    // Log-ins and password changes carry their passwords by position, not by a name that
    // tells a secret: those places are masked as well.
    masked[QStringLiteral("params")] = maskPositionalSecrets(method, masked.value(QStringLiteral("params")).toArray());
    const QByteArray kept = masked == request ? body : QJsonDocument(masked).toJson(QJsonDocument::Compact);
    m_journal.append(QJsonObject{{QStringLiteral("app_name"), appName},
                                 {QStringLiteral("method"), method},
                                 {QStringLiteral("body"), QString::fromUtf8(kept)}});
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault &f = m_faults[i];
        if (!httpTransport && f.kind.startsWith(QLatin1String("http_")))
            continue; // status codes exist only on HTTP
        if (!f.match.isEmpty() && !QString::fromUtf8(body).contains(f.match))
            continue;
        fault = f;
        if (--f.count <= 0)
            m_faults.removeAt(i);
        return true;
    }
    return false;
}

void AppServer::askAgainLater(const std::shared_ptr<Asking> &asking)
{
    // Asked again on the writer's thread between the other calls, so the wait holds nobody.
    // Nothing pending is found by a read: only what arrived needs the writer.
    QTimer::singleShot(AskEveryMs, this, [this, asking] {
        if (m_readerPool && asking->waiting.readyReads)
            m_readerPool->start([this, asking] { ask(asking, true); });
        else
            startOnWriter([this, asking] { ask(asking, false); });
    });
}

void AppServer::ask(const std::shared_ptr<Asking> &asking, bool onReader)
{
    QByteArray reply;
    bool needsWriter = false;
    bool stored = false, failed = false;
    {
        std::optional<Database::ReaderScope> reader;
        if (onReader)
            reader.emplace(*m_db);
        try {
            const Session session = snapshot(*asking->origin.session);
            Database::ActorScope actor(*m_db, actorOf(session));
            Database::RequestScope request(*m_db);
            Database::CallTransaction transaction(*m_db);
            if (const std::optional<QJsonValue> answer = asking->waiting.ready()) {
                reply = resultReply(*answer);
                // The last turn's writes and the answer stand together.
                if (!onReader && !asking->bodyHash.isEmpty()) {
                    storeReply(asking->userId, asking->origin.requestId, asking->bodyHash, reply);
                    stored = true;
                }
            }
            transaction.commit();
        } catch (const ServerError &e) {
            stored = false;
            failed = true;
            reply = errorReply(QString::fromLatin1(e.ClassName()), e.code(),
                               e.context().isEmpty() ? asking->call.method : e.context(), e.Message());
        } catch (const std::exception &e) {
            stored = false;
            failed = true;
            reply = errorReply(QStringLiteral("ServerError"), -1, asking->call.method,
                               QString::fromUtf8(e.what()));
        }
        needsWriter = reader && reader->triedToWrite();
    }
    if (needsWriter)
        return startOnWriter([this, asking] { ask(asking, false); });
    if (reply.isEmpty() && m_stopping && !asking->waiting.readyReads) {
        // Work that goes on in turns (an import) ends with the stop, and says so; a wait
        // that only reads (a listen) is answered with what it found so far, below.
        reply = errorReply(
            QStringLiteral("ServerError"), -20986, asking->call.method,
            QStringLiteral("The server is stopping: the call was ended before it finished; send it "
                           "again once the server is back"));
        failed = true;
    }
    if (reply.isEmpty() && !m_stopping && asking->waited.elapsed() < asking->waiting.waitMs) {
        QMetaObject::invokeMethod(this, [this, asking] { askAgainLater(asking); }, Qt::QueuedConnection);
        return;
    }
    const QByteArray answer = reply.isEmpty() ? asking->replyAtEnd : reply;
    // A call stopped by a failure may be sent again and run anew; its answer is stored
    // only where it was not stored with its last turn.
    const bool store = !failed && !stored;
    if (onReader)
        startOnWriter([this, asking, answer, store] { completeAsking(asking, answer, store); });
    else
        completeAsking(asking, answer, store);
}

void AppServer::completeAsking(const std::shared_ptr<Asking> &asking, const QByteArray &answer, bool store)
{
    if (store && !asking->bodyHash.isEmpty()) {
        try {
            Database::CallTransaction transaction(*m_db);
            storeReply(asking->userId, asking->origin.requestId, asking->bodyHash, answer);
            transaction.commit();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "qiro-server: the answer of a call could not be kept for its resends: %s\n",
                         e.what());
        }
    }
    if (!asking->bodyHash.isEmpty()) {
        const QByteArray key = runningKey(asking->userId, asking->origin.requestId);
        if (m_runningCalls.value(key) == asking)
            m_runningCalls.remove(key);
    }
    finishOnWriter(asking->origin, answer, asking->done);
    for (const auto &resend : std::as_const(asking->resends))
        finishOnWriter(resend.first, answer, resend.second);
}

bool AppServer::prepareCall(const ParsedBody &body, const Session &session, PreparedCall &call,
                            QByteArray &reply)
{
    try {
        if (!body.doc.isObject())
            throw RpcError(QStringLiteral("Invalid JSON-RPC request: %1").arg(body.error), -32700);
        const QJsonObject rq = body.doc.object();
        call.method = member(rq, QStringLiteral("method")).toString();
        const QJsonValue params = member(rq, QStringLiteral("params"));
        if (call.method.isEmpty() || !(params.isArray() || params.isUndefined() || params.isNull()))
            throw RpcError(QStringLiteral("Invalid JSON-RPC request: method and params are required"),
                           -32600);
        const QString name = call.method.toLower();
        const auto it = m_methods.find(name);
        if (it == m_methods.end() || (isTestMethod(call.method) && !m_options.testMode))
            throw RpcError(QStringLiteral("Method not found: %1").arg(call.method), -32601);
        // The method's door, before its handler runs: a login, and the right it declares.
        const CallDoor &door = it->second.door;
        if (door.kind != CallDoor::Kind::BeforeLogin && session.userId == 0) {
            if (session.stale)
                throw SessionError(ExpiredSessionText, 1);
            throw SecurityError(QStringLiteral("Access denied: %1 needs a logged-in session").arg(call.method),
                                -20403);
        }
        if (door.kind == CallDoor::Kind::Right && !door.need.isEmpty())
            m_db->requireNeed(session.userId, door.need);
        m_db->checkCallRights(call.method, session.userId);
        call.params = params.toArray();
        call.handler = &it->second.handler;
        call.onReaders = m_readerPool && m_readMethods.contains(name);
        call.lookup = Database::isLookup(&door);
        call.lookupRequest = isLookupRequest(name, call.params);
        return true;
    } catch (const ServerError &e) {
        reply = errorReply(QString::fromLatin1(e.ClassName()), e.code(),
                           e.context().isEmpty() ? call.method : e.context(), e.Message());
    } catch (const std::exception &e) {
        reply = errorReply(QStringLiteral("ServerError"), -1, call.method, QString::fromUtf8(e.what()));
    }
    return false;
}

QByteArray AppServer::invoke(const PreparedCall &call, Session &session, const CallOrigin &origin,
                             Invoked &invoked)
{
    const QString &method = call.method;
    const PeerScope peer(origin.peerAddress);
    m_db->takeTransactionCount();
    m_db->takeStepCount();
    const auto counted = qScopeGuard([&] {
        invoked.transactions = m_db->takeTransactionCount();
        invoked.steps = m_db->takeStepCount();
    });
    try {
        RpcContext ctx{session, origin.appName, origin.peerAddress};
        // Whatever the call changes is logged under the session's user, site and workstation.
        Database::ActorScope actor(*m_db, actorOf(session));
        Database::RequestScope request(*m_db);
        // A benchmark sets the client's time beside the server's own (test.server_time).
        struct BusyClock
        {
            std::atomic<qint64> *total;
            QElapsedTimer clock;
            ~BusyClock()
            {
                if (total)
                    *total += clock.nsecsElapsed();
            }
        } busy{m_options.testMode && !isTestMethod(method) ? &m_busyNs : nullptr, {}};
        busy.clock.start();
        // The call is one transaction: no other connection sees half of it, a failure takes
        // back all it wrote, and a read sees one state of the data throughout.
        Database::CallTransaction transaction(*m_db);
        const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db->handle());
        std::optional<Database::LookupScope> lookup;
        if (call.lookup)
            lookup.emplace(*m_db, call.method);
        QJsonValue result;
        try {
            result = (*call.handler)(ctx, call.params);
        } catch (...) {
            // A look-up that wrote fails for that, whatever the handler made of the refusal.
            if (lookup)
                lookup->check();
            throw;
        }
        if (lookup)
            lookup->check();
        if (origin.failAfter)
            throw ServerError(QStringLiteral("test: the call fails after its handler ran"), -1);
        QByteArray reply = ctx.resultText ? resultTextReply(*ctx.resultText) : resultReply(result);
        const bool waits = ctx.ready && ctx.waitMs > 0;
        // A write's reply stands with what it wrote: a resend finds it after a restart too.
        // A call answered in turns stores its answer once it has one.
        if (!waits && !invoked.storeAs.isEmpty() && !call.lookup &&
            sqlite3_total_changes64(m_db->handle()) != changesBefore)
            storeReply(session.userId, origin.requestId, invoked.storeAs, reply);
        transaction.commit();
        if (waits)
            invoked.waiting = {std::move(ctx.ready), ctx.waitMs, ctx.readyReads};
        return reply;
    } catch (const ServerError &e) {
        // A call stopped by its time limit is not worth a second run.
        invoked.failed = e.code() != -1013;
        return errorReply(QString::fromLatin1(e.ClassName()), e.code(),
                          e.context().isEmpty() ? method : e.context(), e.Message());
    } catch (const std::exception &e) {
        invoked.failed = true;
        return errorReply(QStringLiteral("ServerError"), -1, method, QString::fromUtf8(e.what()));
    }
}

void AppServer::dispatch(const QByteArray &text, const CallOrigin &origin, CallDone done)
{
    // Read once: the call's thread takes the document as it is.
    auto parsed = std::make_shared<ParsedBody>();
    parsed->text = text;
    QJsonParseError perr;
    parsed->doc = QJsonDocument::fromJson(text, &perr);
    if (!parsed->doc.isObject())
        parsed->error = perr.errorString();
    const Body body = std::move(parsed);
    const CallHead head = callHeadOf(body->doc);
    // A look-up cannot write wherever it runs: it is a read.
    const bool read = m_readerPool && (m_readMethods.contains(head.method) || head.selectOnly ||
                                       isLookupRequest(head.method, head.params));
    const qint64 user = [&] {
        const std::lock_guard<std::mutex> guard(m_sessionLock);
        return origin.session->userId;
    }();
    if (!read) {
        // A user whose share of time is spent lets the others' writes go first.
        if (const int wait = m_db->shareWaitMs(user); wait > 0 && !m_stopping)
            return QTimer::singleShot(wait, this, [this, body, origin, done] {
                startOnWriter([this, body, origin, done] { runOnWriter(body, origin, done); });
            });
        startOnWriter([this, body, origin, done] { runOnWriter(body, origin, done); });
        return;
    }
    auto run = [this, body, origin, done, user] {
        m_readerPool->start([this, body, origin, done, user] { runOnReader(body, origin, done, user); });
    };
    // One user's reads (of all their sessions) take half the readers at most: the rest
    // wait for their own, and other users always find a reader.
    UserReads &reads = m_userReads[user];
    if (reads.running < std::max(1, m_readerPool->maxThreadCount() / 2)) {
        ++reads.running;
        run();
    } else {
        reads.waiting.append(run);
    }
}

bool AppServer::isLookupRequest(const QString &method, const QJsonArray &params) const
{
    if (method == QLatin1String("db.execute_procedure"))
        return params.at(0).isString() && Database::isLookup(m_db->procedureDoor(params.at(0).toString()));
    const auto it = m_methods.find(method);
    return it != m_methods.end() && Database::isLookup(&it->second.door);
}

void AppServer::runOnWriter(const Body &body, const CallOrigin &origin, const CallDone &done)
{
    // The call works on a copy of its session, put back when it is done: the server's
    // thread reads the session meanwhile.
    Session session = snapshot(*origin.session);
    // A call before the log-in is nobody's: its resend logs in anew.
    const bool resendable = session.userId != 0 && !origin.requestId.isEmpty();
    PreparedCall call;
    Invoked invoked;
    if (resendable) {
        // The same id on another request is a new call.
        invoked.storeAs = QCryptographicHash::hash(body->text, QCryptographicHash::Sha256);
        const QByteArray key = runningKey(session.userId, origin.requestId);
        if (const std::shared_ptr<Asking> running = m_runningCalls.value(key);
            running && running->bodyHash == invoked.storeAs) {
            running->resends.append({origin, done});
            return;
        }
        try {
            if (const std::optional<QByteArray> first =
                    storedReply(session.userId, origin.requestId, invoked.storeAs))
                return finishOnWriter(origin, *first, done);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "qiro-server: the kept replies could not be read: %s\n", e.what());
        }
    }
    const QByteArray reply = runCall(*body, session, origin, call, invoked, false);
    writeBack(*origin.session, session);
    if (!invoked.waiting.ready)
        return finishOnWriter(origin, reply, done);
    auto asking = std::make_shared<Asking>();
    asking->call = call;
    asking->origin = origin;
    asking->waiting = std::move(invoked.waiting);
    asking->replyAtEnd = reply;
    asking->done = done;
    asking->waited.start();
    if (resendable && !call.lookup) {
        asking->bodyHash = invoked.storeAs;
        asking->userId = session.userId;
        m_runningCalls.insert(runningKey(session.userId, origin.requestId), asking);
    }
    QMetaObject::invokeMethod(this, [this, asking] { askAgainLater(asking); }, Qt::QueuedConnection);
}

QByteArray AppServer::runningKey(qint64 userId, const QByteArray &requestId)
{
    return QByteArray::number(userId) + '\n' + requestId;
}

std::optional<QByteArray> AppServer::storedReply(qint64 userId, const QByteArray &requestId,
                                                 const QByteArray &bodyHash)
{
    const QJsonObject row = firstRow(
        *m_db,
        QStringLiteral("SELECT reply FROM qiro_request_reply WHERE user_id = :u AND request_id = :r AND "
                       "body_hash = :b AND answered >= :t"),
        {{"u", userId},
         {"r", QString::fromLatin1(requestId)},
         {"b", QString::fromLatin1(bodyHash.toHex())},
         {"t", nowMs() - StoredReplyMs}});
    if (row.isEmpty())
        return std::nullopt;
    return row.value(QStringLiteral("reply")).toString().toUtf8();
}

void AppServer::storeReply(qint64 userId, const QByteArray &requestId, const QByteArray &bodyHash,
                           const QByteArray &reply)
{
    pruneStoredReplies();
    // By the user: another's quick login on the session is answered with none of the
    // replies of the user before, and the user's next log-in with his own.
    execute(*m_db,
            QStringLiteral("INSERT OR REPLACE INTO qiro_request_reply (user_id, request_id, body_hash, reply, "
                           "answered) VALUES (:u, :r, :b, :reply, :t)"),
            {{"u", userId},
             {"r", QString::fromLatin1(requestId)},
             {"b", QString::fromLatin1(bodyHash.toHex())},
             {"reply", QString::fromUtf8(reply)},
             {"t", nowMs()}});
}

void AppServer::pruneStoredReplies()
{
    // A range of the index of their times: what is too old to be asked for, however many
    // are kept.
    execute(*m_db, QStringLiteral("DELETE FROM qiro_request_reply WHERE answered < :t"),
            {{"t", nowMs() - StoredReplyMs}});
}

void AppServer::finishOnWriter(const CallOrigin &origin, const QByteArray &reply, const CallDone &done)
{
    QByteArray cookie;
    if (origin.keepsSession) {
        settleSession(origin.session, origin.token, &cookie);
        // Its id has been in the client's hands and logs: it opens nothing afterwards.
        bool ended = false;
        {
            const std::lock_guard<std::mutex> guard(m_sessionLock);
            ended = origin.session->ended;
        }
        if (ended)
            endSession(origin.session->id);
    }
    QMetaObject::invokeMethod(
        this, [done, reply, cookie] { done(reply, cookie); }, Qt::QueuedConnection);
}

void AppServer::runOnReader(const Body &body, const CallOrigin &origin, const CallDone &done, qint64 user)
{
    // A read runs beside the writer and the other reads, on a copy of the session: a
    // read changes nothing of it.
    Session session = snapshot(*origin.session);
    QByteArray reply;
    bool again = false;
    {
        Database::ReaderScope reader(*m_db);
        PreparedCall call;
        Invoked invoked;
        reply = runCall(*body, session, origin, call, invoked, true);
        const bool failed = invoked.failed;
        // What would have written, or failed on the reader for want of what only the
        // writer has, runs again on the writer from the start. A look-up is answered where
        // it ran: it cannot write on the writer either, and its failure is its answer (run
        // twice, it would ask an outside service twice).
        again = !call.lookupRequest && (reader.triedToWrite() || failed);
    }
    if (again) {
        startOnWriter([this, body, origin, done] { runOnWriter(body, origin, done); });
    } else if (origin.keepsSession) {
        // The table hears of the session's use now and then; the writer writes it.
        const qint64 now = nowMs();
        bool store = false;
        {
            const std::lock_guard<std::mutex> guard(m_sessionLock);
            origin.session->lastUsedMs = now;
            store = origin.session->userId != 0 && now - origin.session->storedUseMs > 60000;
        }
        if (store)
            startOnWriter([this, origin] { settleSession(origin.session, origin.token, nullptr); });
    }
    QMetaObject::invokeMethod(
        this,
        [this, done, reply, again, user] {
            readFinished(user);
            if (!again)
                done(reply, QByteArray());
        },
        Qt::QueuedConnection);
}

QByteArray AppServer::runCall(const ParsedBody &body, Session &session, const CallOrigin &origin,
                              PreparedCall &call, Invoked &invoked, bool onReader)
{
    QByteArray reply;
    const quint64 asked = rightsAskedOnThisThread();
    std::optional<ProcedureParamsRead> paramsRead;
    if (m_options.testMode)
        paramsRead.emplace();
    takeLocksAskedOnThisThread();
    if (prepareCall(body, session, call, reply))
        reply = invoke(call, session, origin, invoked);
    recordLastCall(session, call.method, rightsAskedOnThisThread() - asked, invoked, onReader,
                   paramsRead ? paramsRead->names() : QStringList());
    return reply;
}

void AppServer::recordLastCall(const Session &session, const QString &method, quint64 rightsAsked,
                               const Invoked &invoked, bool onReader, const QStringList &paramsRead)
{
    if (!m_options.testMode || isTestMethod(method) || session.id.isEmpty())
        return;
    const std::lock_guard<std::mutex> guard(m_testLock);
    m_lastCalls[session.id] = QJsonObject{
        {QStringLiteral("method"), method},
        {QStringLiteral("rights_asked"), double(rightsAsked)},
        {QStringLiteral("transactions"), invoked.transactions},
        {QStringLiteral("steps"), double(invoked.steps)},
        {QStringLiteral("connection"), onReader ? QStringLiteral("reader") : QStringLiteral("writer")},
        {QStringLiteral("params_read"), QJsonArray::fromStringList(paramsRead)},
        {QStringLiteral("locks_asked"), QJsonArray::fromStringList(takeLocksAskedOnThisThread())}};
}

void AppServer::readFinished(qint64 user)
{
    const auto it = m_userReads.find(user);
    if (it == m_userReads.end())
        return;
    if (!it->waiting.isEmpty()) {
        const std::function<void()> next = it->waiting.takeFirst();
        next(); // takes the place of the one that finished
        return;
    }
    if (--it->running <= 0)
        m_userReads.erase(it);
}

void AppServer::handleUpload(const HttpRequest &request, const HttpResponder &responder)
{
    if (request.method != "POST")
        return responder.send(plain(405, QStringLiteral("POST only")));
    const auto session = existingSession(request);
    if (!session || !loggedIn(*session))
        return responder.send(plain(403, QStringLiteral("Log in first")));
    // The body's parts, the right and the file are the writer's work, in turn with the
    // other writes: the server's thread only hands the upload out and sends the answer.
    const Session who = snapshot(*session);
    startOnWriter([this, who, contentType = request.header("content-type"), body = request.body, responder] {
        HttpResponse r;
        try {
            QByteArray data, basePath, name;
            bool hasData = false;
            for (const MultipartPart &p : parseMultipart(contentType, body)) {
                if (p.name == "data") {
                    data = p.data;
                    hasData = true;
                } else if (p.name == "basepath") {
                    basePath = p.data;
                } else if (p.name == "name") {
                    name = p.data;
                }
            }
            if (!hasData)
                throw FileStoreError(QStringLiteral("The upload has no data field"), 400);
            {
                Database::ActorScope actor(*m_db, actorOf(who));
                requireFileUse(*m_db, *m_files, who.userId,
                               QString::fromUtf8(basePath) + u'/' + QString::fromUtf8(name), FileUse::Write);
                // The uploaded file is its uploader's.
                m_files->write(QString::fromUtf8(basePath), QString::fromUtf8(name), data);
            }
            r.body = "{\"result\":true,\"error\":null}";
        } catch (const ServerError &e) {
            r = plain(storeStatus(e), e.Message());
        }
        QMetaObject::invokeMethod(this, [responder, r] { responder.send(r); }, Qt::QueuedConnection);
    });
}

void AppServer::handleDownload(const HttpRequest &request, const HttpResponder &responder)
{
    if (request.method != "GET")
        return responder.send(plain(405, QStringLiteral("GET only")));
    const auto session = existingSession(request);
    if (!session || !loggedIn(*session))
        return responder.send(plain(403, QStringLiteral("Log in first")));
    const QString marker = QStringLiteral("/files/storage/");
    const QString relative = request.path.mid(request.path.indexOf(marker) + marker.size());
    // A download reads: the right and the file are read on a reader, beside the writer.
    const Session who = snapshot(*session);
    auto download = [this, who, relative, responder] {
        HttpResponse r;
        try {
            std::optional<Database::ReaderScope> reader;
            if (m_readerPool)
                reader.emplace(*m_db);
            {
                // A name outside every folder of the store that the store would not read
                // either (an absolute one) is refused as such.
                if (!inListedFolder(*m_files, relative))
                    m_files->resolve(relative, false);
                Database::ActorScope actor(*m_db, actorOf(who));
                requireFileUse(*m_db, *m_files, who.userId, relative, FileUse::Read);
            }
            r.contentType = "application/octet-stream";
            r.body = m_files->read(relative);
        } catch (const ServerError &e) {
            r = plain(storeStatus(e), e.Message());
        }
        QMetaObject::invokeMethod(this, [responder, r] { responder.send(r); }, Qt::QueuedConnection);
    };
    if (m_readerPool)
        m_readerPool->start(download);
    else
        startOnWriter(download);
}

namespace {

// What a socket connection may have waiting to go out before the server stops reading
// its next message: a peer that never reads holds no more than this and one reply.
constexpr qint64 MaxPendingReplyBytes = 1024 * 1024;
// What is read from a socket at a time: the rest waits in the system's buffers, and the
// peer's sending stops when they are full.
constexpr qint64 SocketReadChunk = 64 * 1024;

} // namespace

int AppServer::socketUnauthenticatedCap() const
{
    return m_options.maxUnauthenticatedConnections >= 0 ? m_options.maxUnauthenticatedConnections
                                                        : std::max(1, m_options.maxConnections / 4);
}

bool AppServer::evictSocketClient(const QString &address)
{
    // The oldest connection without a logged-in session that is not being answered.
    for (const std::weak_ptr<SocketClient> &weak : std::as_const(m_socketClients)) {
        const auto c = weak.lock();
        if (!c || c->closed || c->busy || loggedIn(*c->session) || !c->socket)
            continue;
        if (!address.isEmpty() && c->address != address)
            continue;
        c->socket->abort();
        return true;
    }
    return false;
}

void AppServer::onSocketConnection()
{
    while (QTcpSocket *socket = m_socket->nextPendingConnection()) {
        m_socketClients.erase(std::remove_if(m_socketClients.begin(), m_socketClients.end(),
                                             [](const std::weak_ptr<SocketClient> &w) {
                                                 const auto c = w.lock();
                                                 return !c || c->closed;
                                             }),
                              m_socketClients.end());
        const QString address = socket->peerAddress().toString();
        int ofAddress = 0, unauthenticated = 0;
        for (const std::weak_ptr<SocketClient> &weak : std::as_const(m_socketClients)) {
            const auto c = weak.lock();
            ofAddress += c->address == address;
            unauthenticated += !loggedIn(*c->session);
        }
        // The caps of the HTTP side: in all, per address, and those not logged in (the
        // oldest of which gives way to a new one).
        const bool room = (int(m_socketClients.size()) < m_options.maxConnections || evictSocketClient()) &&
                          (ofAddress < m_options.maxConnectionsPerAddress || evictSocketClient(address)) &&
                          (unauthenticated < socketUnauthenticatedCap() || evictSocketClient());
        if (!room) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto client = std::make_shared<SocketClient>();
        client->session->id = sessionIdOf(newSessionToken());
        client->socket = socket;
        client->address = address;
        socket->setReadBufferSize(SocketReadChunk);
        m_socketClients.append(client);
        // A connection whose session is not logged in ends when it sends no message for a
        // while: the head time for its first one, the idle time later.
        client->idle = new QTimer(socket);
        client->idle->setSingleShot(true);
        client->idle->setInterval(m_options.headerTimeoutMs);
        connect(client->idle, &QTimer::timeout, socket, [this, client] {
            if (!client->busy && !loggedIn(*client->session) && client->socket)
                client->socket->abort();
        });
        client->idle->start();
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { processSocket(client); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, client] { processSocket(client); });
        connect(socket, &QTcpSocket::disconnected, this, [client] {
            client->closed = true;
            client->buffer.clear();
            if (client->socket)
                client->socket->deleteLater();
        });
    }
}

// Messages are envelope texts ended by a TAB (the client adds CR LF after it); the
// reply is {"data":<reply>,"tabid":...} and a TAB. One message at a time, in order; the
// next is read only when the replies before it have mostly gone out.
void AppServer::processSocket(const std::shared_ptr<SocketClient> &client)
{
    while (client->socket && !client->closed && !client->busy) {
        QTcpSocket *socket = client->socket;
        if (socket->bytesToWrite() > MaxPendingReplyBytes)
            return; // bytesWritten brings it back
        qsizetype tab = client->buffer.indexOf('\t');
        if (tab < 0) {
            if (client->buffer.size() > m_options.maxBodyBytes) {
                client->closed = true;
                client->buffer.clear();
                socket->write(
                    "{\"data\":" +
                    errorReply(QStringLiteral("RpcError"), -32600, QString(),
                               QStringLiteral("The request is larger than the server's limit of %1 bytes")
                                   .arg(m_options.maxBodyBytes)) +
                    ",\"tabid\":\"\"}\t");
                socket->disconnectFromHost();
                return;
            }
            if (socket->bytesAvailable() <= 0)
                return;
            client->buffer += socket->read(SocketReadChunk);
            continue;
        }
        const QByteArray message = client->buffer.left(tab).trimmed();
        client->buffer.remove(0, tab + 1);
        if (message.isEmpty())
            continue;
        handleSocketMessage(client, message);
    }
}

void AppServer::handleSocketMessage(const std::shared_ptr<SocketClient> &client, const QByteArray &message)
{
    if (m_stopping) {
        // The envelope has no status to ask for a resend: the connection ends unanswered.
        client->closed = true;
        client->buffer.clear();
        if (client->socket)
            client->socket->abort();
        return;
    }
    QPointer<QTcpSocket> guard(client->socket);
    const QJsonDocument doc = QJsonDocument::fromJson(message);
    QByteArray body;
    QString tabId;
    if (doc.isObject()) {
        const QJsonValue data = member(doc.object(), QStringLiteral("data"));
        tabId = member(doc.object(), QStringLiteral("tabid")).toString();
        if (data.isObject())
            body = QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact);
    }
    // The reply goes out when the call is done: at once, or once a reader has run it.
    // Until then the connection's next message waits, so that replies keep their order.
    const auto finished = [this, guard, client](bool later) {
        client->busy = false;
        if (guard && client->idle)
            client->idle->start(m_options.idleTimeoutMs);
        if (later)
            processSocket(client);
    };
    client->busy = true;
    Fault fault;
    const bool faulted = takeFault(false, body, QStringLiteral("socket"), fault);
    const bool failAfter = faulted && fault.kind == QLatin1String("fail_after");
    const bool dropAfter = faulted && fault.kind == QLatin1String("drop_after");
    auto reply = [this, guard, client, body, tabId, failAfter, dropAfter](std::function<void()> then) {
        if (!guard)
            return then();
        auto send = [guard, tabId, then, dropAfter](const QByteArray &text) {
            if (guard && dropAfter)
                HttpResponder(guard.data()).drop();
            else if (guard)
                guard->write("{\"data\":" + text + ",\"tabid\":" + jsonText(tabId) + "}\t");
            then();
        };
        if (body.isEmpty())
            return send(errorReply(QStringLiteral("RpcError"), -32600, QString(),
                                   QStringLiteral("Invalid envelope: data must be an object")));
        CallOrigin origin{client->session, QStringLiteral("qiro-client"), guard->peerAddress().toString()};
        origin.failAfter = failAfter;
        dispatch(body, origin, [send](const QByteArray &text, const QByteArray &) { send(text); });
    };
    if (!faulted || failAfter || dropAfter) {
        auto later = std::make_shared<bool>(false);
        reply([finished, later] { finished(*later); });
        *later = true;
        return;
    }
    if (fault.kind == QLatin1String("drop")) {
        client->busy = false;
        HttpResponder(client->socket).drop();
        return;
    }
    if (fault.kind == QLatin1String("delay")) {
        QTimer::singleShot(fault.delayMs, this, [finished, reply] { reply([finished] { finished(true); }); });
        return;
    }
    const QString text = fault.kind == QLatin1String("session_expired") ? ExpiredSessionText
                         : fault.kind == QLatin1String("session_error")
                             ? QStringLiteral("SessionError: the sended session_id is not valid")
                         : fault.kind == QLatin1String("status_error")
                             ? QStringLiteral("Statuserror: the server is being upgraded")
                             : fault.message;
    client->socket->write("{\"data\":" +
                          errorReply(QStringLiteral("ServerError"), fault.code, QStringLiteral("test"), text) +
                          ",\"tabid\":" + jsonText(tabId) + "}\t");
    finished(false);
}

void AppServer::registerBuiltins()
{
    registerMethod(
        QStringLiteral("serverinfo.get"), beforeLogin("the server information the client reads before it logs in"),
        [this](RpcContext &, const QJsonArray &) { return QJsonValue(serverInfo()); });
    serveOnReaders(QStringLiteral("serverinfo.get"));

    registerMethod(
        QStringLiteral("ClientSupportInterface.check_session"), beforeLogin("tells a client whether its session still stands"),
        [this](RpcContext &ctx, const QJsonArray &params) -> QJsonValue {
            const QJsonObject doc = params.at(0).toObject();
            const QJsonArray auth = member(doc, QStringLiteral("authentication_data")).toArray();
            // Without a password the session must already have proven who it is on this
            // connection (a token or a Kerberos principal): that login is kept as it is.
            const bool noPassword = auth.size() >= 2 && auth.at(1).toString().isEmpty();
            if (noPassword && ctx.session.userId) {
                ctx.session.stale = false;
                return QJsonObject{{QStringLiteral("exception_send_auto"), QStringLiteral("False")},
                                   {QStringLiteral("msi_client_list"), QJsonArray()},
                                   {QStringLiteral("server_info"), serverInfo()}};
            }
            // A failed log-in leaves nobody logged in on this session.
            ctx.session.userId = 0;
            ctx.session.userName.clear();
            const qint64 id = auth.size() >= 2 && !noPassword
                                  ? m_db->authenticate(auth.at(0).toString(), auth.at(1).toString())
                                  : 0;
            if (!id)
                throw SecurityError(QStringLiteral("Invalid user name or password"), 1017);
            if (passwordMustChange(*m_db, id))
                throw SecurityError(QStringLiteral("The password must be changed before logging in"), 1017);
            ctx.session.userId = id;
            ctx.session.userName = auth.at(0).toString();
            ctx.session.stale = false;
            return QJsonObject{{QStringLiteral("exception_send_auto"), QStringLiteral("False")},
                               {QStringLiteral("msi_client_list"), QJsonArray()},
                               {QStringLiteral("server_info"), serverInfo()}};
        });

    registerMethod(QStringLiteral("NotificationInterface.notify"), anyUser(AnyUser::OwnSession, "a notice of the caller's own client; nothing is kept"),
                   [](RpcContext &, const QJsonArray &) { return QJsonValue(QJsonObject()); });

    // The client is done with this session: its login ends here, so the cookie can
    // no longer reach data even if someone else holds it.
    registerMethod(
        QStringLiteral("servermanager.set_session_expires"), beforeLogin("ends the caller's own session, logged in or not"),
        [this](RpcContext &ctx, const QJsonArray &) -> QJsonValue {
            // The login history: the login of this session ends (reason 1, the user left).
            if (ctx.session.userId != 0)
                execute(*m_db,
                        QStringLiteral("update usr_logins set logout_date = sysdate, logout_reason = 1 "
                                       "where session_hash = :h and logout_date is null"),
                        {{"h", QString::fromLatin1(ctx.session.id.toHex())}});
            ctx.session.userId = 0;
            ctx.session.userName.clear();
            // Later calls get the expired-session answer: a client that still holds the
            // credentials (a poll session after a change of user) logs in again.
            ctx.session.stale = true;
            return QJsonValue();
        });

    auto backend = [](const QJsonArray &params, int i) {
        const QString name =
            params.size() > i && params.at(i).isString() ? params.at(i).toString() : QString();
        if (!name.isEmpty() && name.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("accounting"), Qt::CaseInsensitive) != 0)
            throw DatabaseError(QStringLiteral("Unknown back end \"%1\"").arg(name), -20907);
    };
    // Results go out as the text the database writes from its rows.
    registerMethod(QStringLiteral("db.execute_query"), anyUser(AnyUser::ClientReach, "client SQL: the statement runs under the reach rules of its tables"),
                   [this, backend](RpcContext &ctx, const QJsonArray &params) {
                       backend(params, 2);
                       const QString sql = stringArg(params, 0, "SQL text");
                       ctx.resultText = m_db->runClientText(Database::ClientText::Query, sql, params.at(1).toArray(),
                                                            ctx.session.userId);
                       return QJsonValue();
                   });
    serveOnReaders(QStringLiteral("db.execute_query"));
    registerMethod(QStringLiteral("db.execute_sql"), anyUser(AnyUser::ClientReach, "client SQL: the statement runs under the reach rules of its tables"),
                   [this, backend](RpcContext &ctx, const QJsonArray &params) {
                       backend(params, 2);
                       const QString sql = stringArg(params, 0, "SQL text");
                       ctx.resultText = m_db->runClientText(Database::ClientText::Sql, sql, params.at(1).toArray(),
                                                            ctx.session.userId, ctx.session.id);
                       return QJsonValue();
                   });
    registerMethod(QStringLiteral("db.execute_procedure"),
                   byData("the procedure it names: that procedure's own door is checked before it runs"),
                   [this, backend](RpcContext &ctx, const QJsonArray &params) {
                       backend(params, 2);
                       return QJsonValue(m_db->executeProcedure(stringArg(params, 0, "procedure name"),
                                                                params.at(1).toArray(), ctx.session.userId,
                                                                ctx.session.id));
                   });

    // One procedure for many parameter sets in one call (a price list's lines): each set runs
    // in its own part of the call's transaction, so a refused set takes back its own work
    // only and the others stand. The reply holds a null for each set that ran, the error
    // object a call of its own would have answered for each refused one.
    registerMethod(QStringLiteral("db.execute_procedure_lines"),
                   byData("the procedure it names: that procedure's own door is checked before each set runs"),
                   [this, backend](RpcContext &ctx, const QJsonArray &params) {
                       backend(params, 2);
                       const QString name = stringArg(params, 0, "procedure name");
                       const QJsonArray sets = params.at(1).toArray();
                       if (sets.size() > MaxProcedureLinesPerCall)
                           throw RpcError(QStringLiteral("At most %1 parameter sets go in one call, %2 came")
                                              .arg(MaxProcedureLinesPerCall)
                                              .arg(sets.size()));
                       QJsonArray outcomes;
                       for (const QJsonValue &set : sets) {
                           const auto refused = [&](const QString &cls, int code, const QString &context,
                                                    const QString &message) {
                               outcomes.append(QJsonObject{
                                   {QStringLiteral("cls"), cls},
                                   {QStringLiteral("dict"),
                                    QJsonObject{{QStringLiteral("code"), code},
                                                {QStringLiteral("context"), context.isEmpty() ? name : context},
                                                {QStringLiteral("message"), message}}}});
                           };
                           try {
                               m_db->executeProcedure(name, set.toArray(), ctx.session.userId, ctx.session.id);
                               outcomes.append(QJsonValue());
                           } catch (const ServerError &e) {
                               refused(QString::fromLatin1(e.ClassName()), e.code(), e.context(), e.Message());
                           } catch (const std::exception &e) {
                               refused(QStringLiteral("ServerError"), -1, QString(), QString::fromUtf8(e.what()));
                           }
                       }
                       return QJsonValue(outcomes);
                   });

    // The store's names under their folders' doors (core/filedoors.h).
    registerMethod(QStringLiteral("files.exists"),
                   byData("the rights of the name's listed folder, the name's writer or job and an invoice print's site (core/filedoors.h)", {"attachment_view", "attachment_edit", "inv_info", "inv_edit", "exporting"}), [this](RpcContext &ctx, const QJsonArray &params) {
        const QString name = stringArg(params, 0, "file name");
        requireFileUse(*m_db, *m_files, ctx.session.userId, name, FileUse::Read);
        return QJsonValue(m_files->exists(name));
    });
    registerMethod(QStringLiteral("files.remove"),
                   byData("the rights of the name's listed folder, the name's writer or job and an invoice print's site (core/filedoors.h)", {"attachment_view", "attachment_edit", "inv_info", "inv_edit", "exporting"}), [this](RpcContext &ctx, const QJsonArray &params) {
        const QString name = stringArg(params, 0, "file name");
        requireFileUse(*m_db, *m_files, ctx.session.userId, name, FileUse::Remove);
        return QJsonValue(m_files->remove(name));
    });
    registerMethod(QStringLiteral("files.list"),
                   byData("the rights of the name's listed folder, the name's writer or job and an invoice print's site (core/filedoors.h)", {"attachment_view", "attachment_edit", "inv_info", "inv_edit", "exporting"}), [this](RpcContext &ctx, const QJsonArray &params) {
        const QString mask =
            params.size() > 1 && params.at(1).isString() ? params.at(1).toString() : QString();
        return QJsonValue(listForUser(*m_db, *m_files, ctx.session.userId, stringArg(params, 0, "path"), mask));
    });

    // Test-mode controls for the client tests' fixture.
    registerMethod(
        QStringLiteral("test.fault"), beforeLogin("test mode only: the tests' fault injection"),
        [this](RpcContext &, const QJsonArray &params) {
            const std::lock_guard<std::mutex> guard(m_testLock);
            if (params.isEmpty()) {
                m_faults.clear();
                return QJsonValue(true);
            }
            for (const QJsonValue &v : params) {
                const QJsonObject o = v.toObject();
                Fault f = parseFault(member(o, QStringLiteral("kind")).toString());
                f.count = member(o, QStringLiteral("count")).toInt(1);
                f.delayMs = member(o, QStringLiteral("delay_ms")).toInt(0);
                f.message = member(o, QStringLiteral("message")).toString();
                f.code = member(o, QStringLiteral("code")).toInt(0);
                f.match = member(o, QStringLiteral("match")).toString();
                if (f.count < 1 || f.delayMs < 0)
                    throw RpcError(
                        QStringLiteral("test.fault: count must be positive, delay_ms not negative"));
                m_faults.append(f);
            }
            return QJsonValue(true);
        });
    // A test's own data, written as the server writes it (the books included, which client
    // SQL does not write): [sql, params] under the caller's login.
    registerMethod(QStringLiteral("test.seed_sql"), anyUser(AnyUser::OwnSession, "test mode only"), [this](RpcContext &ctx, const QJsonArray &params) {
        const QString sql = stringArg(params, 0, "SQL text");
        Database::Actor seeding = m_db->actor();
        seeding.seeding = true;
        const Database::ActorScope scope(*m_db, seeding);
        ctx.resultText = m_db->executeSqlText(sql, params.at(1).toArray());
        return QJsonValue();
    });
    // Moves the clock of sessions and of the log-in throttle forward by [seconds].
    registerMethod(
        QStringLiteral("test.advance_clock"), beforeLogin("test mode only: the tests' clock"),
        [this](RpcContext &, const QJsonArray &params) {
            const double seconds = params.at(0).toDouble(-1);
            if (seconds < 0)
                throw RpcError(QStringLiteral("test.advance_clock: seconds must not be negative"));
            m_clockOffsetMs += qint64(seconds * 1000);
            // What the next sweep would find idle after the jump ends now.
            expireSessions();
            return QJsonValue(true);
        });
    // The milliseconds spent answering the program's calls since the server started.
    registerMethod(
        QStringLiteral("test.server_time"), beforeLogin("test mode only: the tests' measure of server time"),
        [this](RpcContext &, const QJsonArray &) { return QJsonValue(double(m_busyNs.load()) / 1e6); });
    // A test watches what reached the server while a long call holds the writer.
    serveOnReaders(QStringLiteral("test.server_time"));
    registerMethod(
        QStringLiteral("test.journal"), beforeLogin("test mode only: the tests' request journal"),
        [this](RpcContext &, const QJsonArray &params) {
            const std::lock_guard<std::mutex> guard(m_testLock);
            const QJsonArray out = m_journal;
            if (params.at(0).toBool())
                m_journal = QJsonArray();
            return QJsonValue(out);
        });
    serveOnReaders(QStringLiteral("test.journal"));

    if (m_options.testMode) {
        // A look-up that writes, for the tests of the look-ups' guard: [way] says how it tries
        // ("update" a row, take a "key", or "swallowed": update and ignore the refusal);
        // "read" only reads. The same as a method and as a procedure.
        const auto lookupThatWrites = [this](const QString &way) -> QJsonValue {
            const QString update = QStringLiteral("update demo_currency set name = name || '*' where code = 'HUF'");
            if (way == QLatin1String("update")) {
                execute(*m_db, update);
            } else if (way == QLatin1String("key")) {
                return QJsonValue(nextKey(*m_db, "demo_currency", "currency_id"));
            } else if (way == QLatin1String("swallowed")) {
                try {
                    execute(*m_db, update);
                } catch (const std::exception &) {
                }
            }
            return firstRow(*m_db, QStringLiteral("select count(*) n from demo_currency")).value(QStringLiteral("n"));
        };
        registerMethod(QStringLiteral("test.lookup_that_writes"),
                       anyUser(AnyUser::Lookup, "test mode only: a look-up that tries to write"),
                       [lookupThatWrites](RpcContext &, const QJsonArray &params) {
                           return lookupThatWrites(params.at(0).toString());
                       });
        m_db->registerProcedure(QStringLiteral("TEST_LOOKUP_THAT_WRITES"),
                                anyUser(AnyUser::Lookup, "test mode only: a look-up that tries to write"),
                                [lookupThatWrites](Database &, const ProcedureCall &call) {
                                    return QJsonObject{
                                        {QStringLiteral("presult"), lookupThatWrites(call.value("pway").toString())}};
                                });
        // Takes a key on the writer, which keeps the statement that takes it.
        registerMethod(QStringLiteral("test.take_key"), anyUser(AnyUser::OwnSession, "test mode only"),
                       [this](RpcContext &, const QJsonArray &) {
                           return QJsonValue(nextKey(*m_db, "demo_currency", "currency_id"));
                       });
        // A call on the writer that uses the look-up procedure (outside client SQL, where the
        // writer's kept statements serve): [way] as above.
        registerMethod(QStringLiteral("test.writer_calls_lookup"), anyUser(AnyUser::OwnSession, "test mode only"),
                       [this](RpcContext &ctx, const QJsonArray &params) {
                           ProcedureCall call{QStringLiteral("TEST_LOOKUP_THAT_WRITES"),
                                              {ProcedureParam{QStringLiteral("pway"), QStringLiteral("CHAR"),
                                                              QStringLiteral("IN"), params.at(0)}},
                                              ctx.session.userId,
                                              {}};
                           return QJsonValue(m_db->callProcedure(call));
                       });
    }
    // The session's own last call before this one: its method, how many right checks the
    // dispatcher and its handler made, how many transactions its statements ran in and on
    // which connection, a reader or the writer, and the steps its statements cost ({} when
    // there was none).
    registerMethod(QStringLiteral("test.last_call"), anyUser(AnyUser::OwnSession, "test mode only: the session's own last call"),
                   [this](RpcContext &ctx, const QJsonArray &) {
                       const std::lock_guard<std::mutex> guard(m_testLock);
                       const auto it = m_lastCalls.find(ctx.session.id);
                       return QJsonValue(it == m_lastCalls.end() ? QJsonObject() : it->second);
                   });
    serveOnReaders(QStringLiteral("test.last_call"));
}

} // namespace qiro::server
