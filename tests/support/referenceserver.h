#pragma once
// Test fixture: the reference server (qiro-server) as a child process on a free
// loopback port with a temporary database and file store. It is stopped (killed
// if need be) when the object goes.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace qiro::test {

class ReferenceServer
{
public:
    struct Options
    {
        bool testMode = true;        // test.fault / test.journal and --fault
        bool socketListener = false; // also start the TAB-envelope listener
        QStringList extraArguments;  // e.g. {"--clock", "2024-03-01 14:05:09"}
        QString databaseFile;        // empty: a new one in a temporary folder
        // Set: the database is made as scripts/run makes the demo's, every demo user given
        // this password (at least 8 characters) and the seeded tokens and quick codes revoked.
        QString demoPassword;
    };

    ReferenceServer();
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    // Starts the server and waits until it accepts connections; throws
    // std::runtime_error (with the server's error output) when it does not come up.
    void start(const Options &options);
    void start() { start(Options()); }
    void stop();
    // Ends the server as a crash would (SIGKILL), with no chance to tidy up.
    void crash();
    // Asks the server to stop (SIGTERM), as a service manager does, and waits for it to
    // end: its exit code, or minus the signal that ended it (-1 when it did not end).
    int terminate();
    bool isRunning() const;
    // Freezes the server where it stands (a hung server): the system still takes the
    // connections, nothing is answered until resume().
    void pause();
    void resume();

    QString url() const { return m_url; } // "http://127.0.0.1:<port>/"
    // The administrator's password on this server's database.
    QString adminPassword() const { return m_adminPassword; }
    quint16 port() const { return m_port; }
    quint16 socketPort() const { return m_socketPort; }
    // The server process's id (0 when it is not running), to read what it uses.
    qint64 processId() const;
    QString databaseFile() const;
    QString filesDir() const;

    // Queues a fault for the next RPC requests (test mode): kind is one of http_401,
    // http_500, drop, session_expired, session_error, status_error, error, delay,
    // fail_after (the call runs, then fails before its commit) and drop_after (the call
    // runs and commits, then the connection drops before the reply), merge_reply (the call
    // runs and its result object takes the members of the JSON object in `message`, and
    // loses those that are null there). With
    // `match`, only requests whose text contains it get the fault (and count).
    void injectFault(const QString &kind, int count = 1, int delayMs = 0, const QString &message = QString(),
                     int code = 0, const QString &match = QString());
    void clearFaults();
    // The RPC requests received so far: [{"app_name","method","body"}]; `clear` empties it.
    QJsonArray journal(bool clear = false);
    // The same requests decoded.
    struct Request
    {
        QString appName;
        QString method;
        QJsonArray params;
    };
    QList<Request> requests(bool clear = false);

    static QByteArray appSecret();

    // Puts at target the database a server with these options would start on (a copy of
    // the kept one), for a case that starts its servers on a file of its own: seeding the
    // file anew would cost the case seconds.
    static void copySeededDatabase(const Options &options, const QString &target);

private:
    QJsonObject control(const QString &method, const QJsonArray &params);
    static QString seededDatabase(const Options &options);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_databaseFile;
    QString m_adminPassword = QStringLiteral("admin");
    QString m_url;
    quint16 m_port = 0;
    quint16 m_socketPort = 0;
};

// The options of a server on the demo database as scripts/run makes it, its users' password
// DemoRunPassword: the flows of a dealership's day run on it.
QString DemoRunPassword();
ReferenceServer::Options DemoAsRunMakesIt();

// Building a database from every schema file takes seconds, and a minute or more in a
// sanitizer build. A database that many cases need is built once for its key by
// build(file) and kept in the build folder with the reference server's seeded ones; the
// name holds a hash of the key, the schema files, the day and builtBy (the program whose
// code does the building). Callers copy it with CopyKeptDatabase and work on the copy.
QString KeptDatabase(const QStringList &key, const QString &builtBy,
                     const std::function<void(const QString &file)> &build);
void CopyKeptDatabase(const QString &kept, const QString &target);

// The parameter lists of the requests for the method, in order.
QList<QJsonArray> paramsOf(const QList<ReferenceServer::Request> &requests, const QString &method);
// The parameters of a request for the method as the server's journal keeps them: the
// journal is read without a login, so the passwords of a log-in, a password change or the
// start-up data's credentials stand there masked (an empty one stays empty).
QJsonArray AsJournalKeepsIt(const QString &method, QJsonArray params);
QList<QJsonArray> AsJournalKeepsThem(const QString &method, QList<QJsonArray> requests);
// The position of the first request for the method at or after `from`; -1 when none.
int indexOf(const QList<ReferenceServer::Request> &requests, const QString &method, int from = 0);

// One HTTP exchange on a fresh loopback connection (the server closes it after the
// reply). `dropped` is set when the connection ended without a reply.
struct HttpReply
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool dropped = false;

    QByteArray header(const QByteArray &name) const;
};

HttpReply httpExchange(quint16 port, const QByteArray &method, const QByteArray &path,
                       const QList<QPair<QByteArray, QByteArray>> &headers,
                       const QByteArray &body = QByteArray());

// A JSON-RPC client over HTTP that keeps the session cookie, like the client's session.
class RpcTestClient
{
public:
    explicit RpcTestClient(quint16 port, const QByteArray &appName = "qiro-client");

    // The whole reply object; an HTTP status other than 200 or a dropped connection
    // gives {"http_status": n} / {"dropped": true}.
    QJsonObject call(const QString &method, const QJsonArray &params = QJsonArray());
    // Logs in with ClientSupportInterface.check_session; true on success.
    bool login(const QString &user = QStringLiteral("admin"),
               const QString &password = QStringLiteral("admin"));
    // db.execute_query and friends; params as [{"name","kind","inout","value"}].
    QJsonObject query(const QString &sql, const QJsonArray &params = QJsonArray());
    QJsonObject sql(const QString &sql, const QJsonArray &params = QJsonArray());
    // A test's own data written as the server writes it (test.seed_sql; the books too, which
    // client SQL does not write); the reply as sql() gives it.
    QJsonObject seedSql(const QString &sql, const QJsonArray &params = QJsonArray());
    QJsonObject procedure(const QString &name, const QJsonArray &params = QJsonArray());

    QByteArray cookie() const { return m_cookie; }
    void setCookie(const QByteArray &cookie) { m_cookie = cookie; }
    // Sent with every call from now on as its request id (empty: none), as the client's
    // transport sends one with a call and all its resends.
    void setRequestId(const QByteArray &id) { m_requestId = id; }
    const HttpReply &lastReply() const { return m_last; }

    static QJsonObject param(const QString &name, const QString &kind, const QJsonValue &value,
                             const QString &inout = QStringLiteral("IN"));

private:
    quint16 m_port;
    QByteArray m_appName;
    QByteArray m_cookie;
    QByteArray m_requestId;
    HttpReply m_last;
};

// The error message of a reply, empty when it has none.
QString errorMessage(const QJsonObject &reply);

// What the client's last call cost the server: the virtual machine's steps of its
// statements, as the server counts them in its test mode (test.last_call).
double LastCallSteps(RpcTestClient &client);
// A statement builder's named values as query parameters, each of the kind the client's
// transport gives it (a date or time as DATE, a text as CHAR, anything else as NUMBER).
QJsonArray QueryParams(const QList<QPair<QString, QVariant>> &values);

// The id of the partner of that name in the server's data, 0 when there is none. The
// demo's partners are found so: ids 1 and 2 are the own firm's records, and a test that
// names a partner by its id names a seed's choice rather than the partner.
int PartnerId(quint16 port, const QString &name);
// The demo's two partners every area's seed data uses.
inline const QString kKovacsJanos = QStringLiteral("Kovács János");
inline const QString kDunakanyarFlotta = QStringLiteral("Dunakanyar Flotta Kft.");

// The record lock of a window taken away behind its back, as when its session ended: the
// lock goes (an administrator's forced unlock), another user ("kissa") opens the record
// and gives it back. False when a step was refused.
bool EndRecordLockElsewhere(quint16 port, const QString &table, const QString &key);

// The rows of a table that `where` picks, kept as they are when it is made and put back
// when it goes: the rows `where` picks by then are replaced by the kept ones. A case that
// changes seeded rows its suite's other cases read keeps them so, whichever case runs next
// and however the case ends. The copy is a table of the server's database, made and put
// back as the server writes (client SQL changes no layout and no books); its name holds the
// table and a number of this process.
class KeptRows
{
public:
    KeptRows(quint16 port, const QString &table, const QString &where);
    ~KeptRows();
    KeptRows(const KeptRows &) = delete;
    KeptRows &operator=(const KeptRows &) = delete;

private:
    void run(const QString &sql) const;

    quint16 m_port;
    QString m_table;
    QString m_where;
    QString m_copy;
};

// A flag system parameter switched on or off for a case, and put back as it was when it
// goes (the demo switches some of the modules' flags on; a case that needs one off says so).
// The session reads its flags at login: log in after making it.
class FlagSetting
{
public:
    FlagSetting(quint16 port, const QString &code, bool on);
    FlagSetting(const FlagSetting &) = delete;
    FlagSetting &operator=(const FlagSetting &) = delete;

private:
    KeptRows m_kept;
};

} // namespace qiro::test
