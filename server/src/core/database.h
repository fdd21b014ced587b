#pragma once
// The server's SQLite store: schema loading, the three db.* calls with parameters
// bound by name, result sets in the wire layout, stored procedures by name.

#include "calldoor.h"
#include "compatfunctions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;


namespace qiro::server {

struct ProcedureParam
{
    QString name;
    QString kind;  // NUMBER, DATE, BLOB, CHAR
    QString inout; // IN, OUT, INOUT
    QJsonValue value;
};

struct ProcedureCall
{
    QString name;
    QList<ProcedureParam> params;
    qint64 userId = 0;
    // The calling session (empty for the server's own calls): a record lock is held by a
    // session, not by a user.
    QByteArray sessionId;

    // The parameter of that name (case-insensitive), or null.
    const ProcedureParam *find(const QString &paramName) const;
    // Its value, or null when the call does not carry it.
    QJsonValue value(const char *paramName) const;
};

// While one lives on a thread, the names of the parameters that procedures on that thread
// look for are kept (test mode tells them after a call, so that a test of a door can call
// the procedure again with real data in each).
class ProcedureParamsRead
{
public:
    ProcedureParamsRead();
    ~ProcedureParamsRead();
    ProcedureParamsRead(const ProcedureParamsRead &) = delete;
    ProcedureParamsRead &operator=(const ProcedureParamsRead &) = delete;
    // In the order first looked for, in upper case.
    QStringList names() const { return m_names; }

private:
    friend struct ProcedureCall;
    QStringList m_names;
    ProcedureParamsRead *m_outer;
};

class Database;
struct DbConnection;

// The change log of record changes: written only by triggers whose names begin with the
// prefix (the server makes them), read by client SQL only with the right "event_log".
inline constexpr const char ChangeLogTable[] = "mixed_log";
inline constexpr const char ChangeLogTriggerPrefix[] = "mixlog_";

// Returns the output parameters by name.
using ProcedureHandler = std::function<QJsonObject(Database &, const ProcedureCall &)>;

class Database
{
public:
    // `file` may be ":memory:"; a new file is made readable by its owner only. Every
    // *.sql file of `schemaDir` not applied yet is run, in name order.
    Database(const QString &file, const QString &schemaDir, std::function<QDateTime()> clock);

    // SQL that a client sent (and the generic master-data procedures it calls) runs
    // inside this scope: it cannot reach the authentication state (sessions, password
    // hashes, tokens, quick codes), cannot leave the database (ATTACH, DETACH, PRAGMA,
    // VACUUM, extensions), changes security tables only for a user holding the right,
    // and is stopped when it runs longer than the statement time limit. The server's
    // own statements run outside it.
    class ClientSql
    {
    public:
        ClientSql(Database &db, qint64 userId, const QByteArray &sessionId = {});
        ~ClientSql();
        ClientSql(const ClientSql &) = delete;
        ClientSql &operator=(const ClientSql &) = delete;

    private:
        Database &m_db;
        bool m_wasActive;
        qint64 m_savedUser;
        QByteArray m_savedSession;
        bool m_savedMayListTokens = false;
    };
    // The server's own statements inside a client scope (a right check, a lookup of
    // the table layout) run without its limits.
    class ServerSql
    {
    public:
        explicit ServerSql(Database &db);
        ~ServerSql();
        ServerSql(const ServerSql &) = delete;
        ServerSql &operator=(const ServerSql &) = delete;

    private:
        Database &m_db;
        bool m_wasActive;
    };

    // Who the current request acts for: the change log names them in what it records.
    struct Actor
    {
        qint64 userId = 0;
        QString userName;
        qint64 siteId = 0;
        qint64 terminalId = 0;
        // The server's own upkeep at its start (not a user's change): not logged.
        bool serverUpkeep = false;
        // A test's data, written as the server writes them: no user's working rows bind them.
        bool seeding = false;
        // The user who handed the session's workstation over by a quick login (Session).
        qint64 handedOverBy = 0;
    };
    class ActorScope
    {
    public:
        ActorScope(Database &db, Actor actor);
        ~ActorScope();
        ActorScope(const ActorScope &) = delete;
        ActorScope &operator=(const ActorScope &) = delete;

    private:
        Database &m_db;
        Actor m_saved;
    };
    const Actor &actor() const;

    // Whether the user holds a function right; the area that keeps the rights sets it.
    // Without one, client SQL changes no security table.
    using RightCheck = std::function<bool(qint64 userId, const QString &right)>;
    void setRightCheck(RightCheck check) { m_rightCheck = std::move(check); }
    // Whether the user holds any one of the rights, in one look-up (the books' readers name
    // many); without it each right is asked in turn.
    using AnyRightCheck = std::function<bool(qint64 userId, const QStringList &rights)>;
    void setAnyRightCheck(AnyRightCheck check) { m_anyRightCheck = std::move(check); }
    // Whether the user meets the need (every group by one of its rights).
    bool meetsNeed(qint64 userId, const RightNeed &need) const;
    // Refuses (SecurityError -20403, naming what is missing) unless the user meets it.
    void requireNeed(qint64 userId, const RightNeed &need) const;
    // The rights a write of a window needs, checked whenever a client calls it (an
    // interface method, a procedure called alone or from a block); the server's own calls
    // of it inside another call are not checked again. One declaration per call.
    void requireForCall(const QString &call, RightNeed need);
    void checkCallRights(const QString &call, qint64 userId) const;
    // The calls that declared a need, for the start-up check that each exists.
    QStringList callsWithRights() const;
    // The time limit of one client statement, in milliseconds (0: none).
    void setStatementTimeout(int ms) { m_statementTimeoutMs = ms; }
    // The time limit of any statement a request runs, the server's own included (the SQL
    // of procedures and searches), in milliseconds (0: none). Outside a request (the
    // schema at the start) statements are not bounded.
    void setServerStatementTimeout(int ms) { m_serverStatementTimeoutMs = ms; }
    // The time limit of one request as a whole, in milliseconds (0: none): once it is
    // spent, the request's next statement is refused, however short each one is.
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
    bool requestTimeUp() const;
    QString requestTimeUpText() const;
    // Inside this scope the statements of the thread's connection are bounded by the
    // limit above: one request's work.
    class RequestScope
    {
    public:
        explicit RequestScope(Database &db);
        ~RequestScope();
        RequestScope(const RequestScope &) = delete;
        RequestScope &operator=(const RequestScope &) = delete;

    private:
        Database &m_db;
        bool m_wasBounded;
    };

    // Read-only connections beside the one that writes, so that reads run while another
    // request holds the writer (SQLite's WAL lets readers and the writer go on together),
    // and one more kept for the server's own thread (its look-ups between handing out
    // calls). Each has the functions of the writer's connection; made once the areas are
    // set up. Gives the number opened for the pool: none for a database in memory, which
    // has no reader at all.
    int openReaders(int count);
    int readerCount() const;
    bool hasServerThreadReader() const;
    // A reader connection for this thread's statements while it lives: one of the pool's
    // (waits for a free one), or the server thread's own. A statement that would write is
    // refused on it, and triedToWrite() says so: the call is then run again on the writer.
    class ReaderScope
    {
    public:
        enum Kind
        {
            Pooled,
            ServerThread
        };
        explicit ReaderScope(Database &db, Kind kind = Pooled);
        ~ReaderScope();
        ReaderScope(const ReaderScope &) = delete;
        ReaderScope &operator=(const ReaderScope &) = delete;
        bool triedToWrite() const;

    private:
        Database &m_db;
        bool m_pooled;
        struct DbConnection *m_connection;
    };
    // A call every logged-in user may make because it only reads (a look-up): while it
    // lives, the thread's connection writes nothing. Every statement that would write is
    // refused at its preparing (the refusal names the call and what it writes), and the
    // writer's connection is query-only besides, which also has a statement prepared before
    // (one the server keeps) prepared again before it runs. A look-up that writes fails: the reply is an
    // error (LookupWriteCode) and its transaction goes back, whatever the handler did with
    // the refusal. Scopes nest (a look-up calling another).
    class LookupScope
    {
    public:
        LookupScope(Database &db, const QString &call);
        ~LookupScope();
        LookupScope(const LookupScope &) = delete;
        LookupScope &operator=(const LookupScope &) = delete;
        // Throws the look-up's refusal when a statement of it would have written.
        void check() const;

    private:
        Database &m_db;
        QString m_saved;
        bool m_outer;
    };
    // One call's transaction on the thread's connection, so that no other connection sees
    // half of it: on the writer it takes the write lock at once (a call that may write),
    // on a reader it reads one snapshot. commit() makes it stand; otherwise it goes back
    // whole, and what keepAfterRollback() was given is written again on its own. Either
    // way the connection is in autocommit again afterwards.
    class CallTransaction
    {
    public:
        explicit CallTransaction(Database &db);
        ~CallTransaction();
        CallTransaction(const CallTransaction &) = delete;
        CallTransaction &operator=(const CallTransaction &) = delete;
        // Throws when the commit fails or the transaction was lost on the way (SQLite
        // rolls a transaction back by itself on some errors): the call then wrote nothing
        // that can be trusted to be whole.
        void commit();
        // False inside a transaction already open on the connection (a call's), which
        // then holds this one's work until it ends.
        bool isOwn() const { return m_open; }

    private:
        void rollBack();
        Database &m_db;
        bool m_open = false;
    };
    // A write that stands whatever becomes of the call it is made in (a failed try of a
    // code counts even though the call fails): run again after the call's rollback.
    void keepAfterRollback(std::function<void()> write);
    // The transactions this thread's connection ran its statements in since the count was
    // last taken: a statement run outside one is a transaction of its own.
    int takeTransactionCount();
    // The virtual machine's steps this thread's connection ran since the count was last
    // taken: what the statements cost, apart from the time they took.
    qint64 takeStepCount();
    static constexpr int LookupWriteCode = -20412;
    // The refusal of the look-up running on this thread's connection, empty when it wrote nothing.
    QString lookupWrite() const;

    // Each user's fair share of the single connection: client statements may use up to
    // the statement limit of time, given back over this many milliseconds (0: no share).
    // A user whose share is spent gets short slices only, so one user's endless queries
    // keep everyone else waiting a moment at most.
    void setTimeShareWindow(int ms) { m_timeShareWindowMs = ms; }
    // How long a call of the user waits before it takes the writer: while the user's share
    // is spent (only short slices left), until it holds a slice again (0: at once).
    int shareWaitMs(qint64 userId);
    // The count of work waiting for the writer: a client statement on a slice of a spent
    // share, on the writer, gives way to it after a few milliseconds, and one of a share
    // still whole after a quarter of a second: a long client write holds nobody else's
    // write up to its own limit.
    void setWriterWaiting(const std::atomic<int> *waiting) { m_writerWaiting = waiting; }
    static constexpr int SliceYieldMs = 3;
    static constexpr int LongWriteYieldMs = 250;
    static constexpr int MaxShareWaitMs = 1000;
    // The largest result a client statement may give, in bytes of cell data.
    void setMaxResultBytes(qint64 bytes) { m_maxResultBytes = bytes; }
    static constexpr int MaxValueBytes = 16 * 1024 * 1024;
    static constexpr int MaxSqlBytes = 1024 * 1024;
    // Called before every password check with the user name, and after it with the
    // outcome: the log-in throttle of the server. The first may throw to refuse the try.
    using LoginGuard = std::function<void(const QString &user, std::optional<bool> succeeded)>;
    void setLoginGuard(LoginGuard guard) { m_loginGuard = std::move(guard); }
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The server's own statements: the dataset result; executeSql adds "rowcount" when
    // the statement returns rows, else gives the output parameters by name. Text that a
    // request carried never runs through these: it goes through runClientText.
    QJsonObject executeQuery(const QString &sql, const QJsonArray &params);
    QJsonObject executeSql(const QString &sql, const QJsonArray &params);
    // The same results as JSON text, written straight from the rows as SQLite steps them
    // (the objects above are read from it).
    QByteArray executeQueryText(const QString &sql, const QJsonArray &params);
    QByteArray executeSqlText(const QString &sql, const QJsonArray &params);
    // Text a client sent (a statement, or a block of statements and procedure calls), run
    // as client SQL for the caller, always inside the ClientSql scope: the one way the text
    // of a request reaches the database, whatever method carried it. Query gives a query's
    // result as db.execute_query does, Sql runs it as db.execute_sql does. The result is
    // JSON text written straight from the rows as SQLite steps them.
    enum class ClientText
    {
        Query,
        Sql
    };
    QByteArray runClientText(ClientText kind, const QString &sql, const QJsonArray &params, qint64 userId,
                             const QByteArray &sessionId = {});
    // db.execute_procedure: a registered handler, else the generic INSERT_<TABLE> and
    // UPDATE_<TABLE> of the master-data conventions.
    QJsonObject executeProcedure(const QString &name, const QJsonArray &params, qint64 userId,
                                 const QByteArray &sessionId = {});

    // A second procedure of the same name (in any case) is a start-up error. The door says
    // who may call it (core/calldoor.h); a client's call is checked against it first.
    void registerProcedure(const QString &name, CallDoor door, ProcedureHandler handler);
    // The door of a registered procedure (null when there is none).
    const CallDoor *procedureDoor(const QString &name) const;
    // Refuses (-20403) a client's call of the procedure unless its door lets the user in.
    void checkProcedureDoor(const QString &name, qint64 userId) const;
    bool hasProcedure(const QString &name) const;
    // Whether the door is a look-up's (every user, because it only reads): such a call runs
    // inside a LookupScope, and may run on a reader.
    static bool isLookup(const CallDoor *door);
    // Every registered procedure's name, in upper case.
    QStringList procedureNames() const;
    // Calls a registered procedure inside the running transaction (a block that calls
    // procedures, a procedure that uses another); throws when there is none.
    QJsonObject callProcedure(const ProcedureCall &call);
    // State a server service keeps for as long as the database lives (a registry its
    // areas fill at start-up), made on first use.
    template <class T> T &extension(const char *key)
    {
        const std::lock_guard<std::mutex> guard(m_extensionLock);
        std::shared_ptr<void> &slot = m_extensions[key];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T *>(slot.get());
    }
    // registerSqlFunction on this connection.
    void registerFunction(const char *name, int args, int flags, void *userData, SqlFunction fn,
                          void (*destroy)(void *) = nullptr);
    // The generic INSERT_<TABLE> (insert) or UPDATE_<TABLE> of a table, as client SQL,
    // for a handler that adjusts the call first.
    QJsonObject writeMasterData(const ProcedureCall &call, bool insert, const QString &table);
    // Throws -20951 when another user holds the record lock of the table's row.
    void refuseRowLockedByOther(const QString &table, const QJsonValue &keyValue, qint64 userId);
    // A procedure that changes a record its window edits under a record lock (the lock's
    // table, the parameter that carries the record's key): a user's call is refused while
    // another user holds that lock. A second guard of one procedure is a start-up error.
    // heldBySaver: the saving window always holds the record's lock, so a save by a
    // session that does not hold it is refused too (its lock ended, and the record may
    // have been changed since), not only one while another user holds it.
    // lockKeySql: where the window locks the record by another key than the procedure
    // names it (a vehicle by its GUID, saved by its id), the statement that turns the
    // parameter's value (?1) into the lock's key.
    void guardByRecordLock(const QString &procedure, const QString &lockTable, const QString &keyParam,
                           bool heldBySaver = false, const QString &lockKeySql = QString());
    // The procedures so guarded, each as "PROCEDURE LOCK_TABLE keyParam".
    QStringList recordLockGuards() const;

    // The user's id when the name and password match an enabled user, else 0.
    qint64 authenticate(const QString &user, const QString &password);
    static QString hashPassword(const QString &password, const QByteArray &salt, int iterations);
    // The user of a quick-login code when the PIN matches, else 0. Four characters are
    // quickly guessed: from the MaxQuickFailures-th failure on, each failure locks the
    // code for a while, twice as long as the one before (QuickLockMs up to a day); a
    // success forgets them. A locked code refuses even the right PIN, and a wrong PIN,
    // an unknown code and a locked one look the same to the caller.
    static constexpr int MaxQuickFailures = 5;
    static constexpr qint64 QuickLockMs = 60 * 1000;
    static constexpr qint64 MaxQuickLockMs = 24 * 3600 * 1000;
    // The clock of the locks in milliseconds since the epoch (the server's, which its
    // tests move).
    void setSecurityClock(std::function<qint64()> clock) { m_securityClock = std::move(clock); }
    // Stores a salted hash of the password for the user.
    void setPassword(qint64 userId, const QString &password);
    // The shortest password a change or an administrator's reset accepts.
    static constexpr int MinPasswordLength = 5;
    // A demo installation's own credentials: every user gets the password, and the
    // seeded tokens, quick codes' PINs and Kerberos names (known to anyone who reads the
    // seed files) stop working.
    void resetDemoCredentials(const QString &password);
    qint64 authenticateQuickCode(const QString &code, const QString &pin);
    // Moves a user's quick-login code at the sign-in: from one code to another (the PIN
    // goes with it), from none to a code (without a PIN, it opens nothing until one is
    // set), or from a code to none.
    void moveQuickCode(qint64 userId, const QString &from, const QString &to);

    // Runs statements without parameters or results (schema files, housekeeping).
    void exec(const QString &sql);
    // Writes every committed change of the write-ahead log into the database file and
    // empties the log: a stop leaves the file whole by itself.
    void checkpoint();
    // The connection of the calling thread: a reader inside a ReaderScope, else the writer.
    sqlite3 *handle() const;

    // Columns of a table in order (upper-case names), empty when there is no such table.
    QStringList tableColumns(const QString &table, QStringList *primaryKey = nullptr);
    // Whether one of `upperWords` names a table with a column called `upperName`.
    bool isColumnOfTableAmong(const QString &upperName, const QSet<QString> &upperWords);

    // Why the last statement was refused or stopped (the authorizer, the time limit);
    // empty when it was not. Reading clears it.
    QString takeRefusal();
    // The code the last refusal carries (0 for the authorizer's and the time limit's own).
    int takeRefusalCode();
    // An SQL function's refusal of the statement it runs in (a rule of the books): the
    // statement fails with this text and code.
    void setRefusal(const QString &why, int code);
    bool inClientSql() const;
    // The user whose client SQL runs (get_aktusr_id); 0 outside client SQL.
    qint64 clientUser() const;
    // Marks the prepare of a client statement; afterwards checkNeededRights() runs.
    void setPreparing(bool on, bool replacing = false);
    // After a client statement is prepared: the rights its changes of security tables need.
    void checkNeededRights();
    // Reads which triggers of the schema are a view's, when the schema changed since.
    void refreshViewTriggers();

private:
    void checkRecordLockGuard(const ProcedureCall &call);
    // A registered procedure's handler; a look-up's inside its LookupScope.
    QJsonObject runProcedureHandler(const QString &name, const ProcedureHandler &handler, const ProcedureCall &call);
    qint64 checkPassword(const QString &user, const QString &password);
    static int authorize(void *self, int action, const char *a, const char *b, const char *dbName,
                         const char *trigger);
    static int progress(void *self);
    // row_held_by_other(table, key): 1 while client SQL runs for a user and another user
    // holds the record lock of that row, so that a trigger refuses a stale window's change.
    static void rowHeldByOther(void *context, int argc, void **argv);
    static int trace(unsigned type, void *self, void *statement, void *text);
    // The state of one connection: the writer's, or a reader's in the thread that holds it.
    DbConnection &cur() const;
    void configureConnection(sqlite3 *handle);
    int authorizeClient(int action, const char *a, const char *b, const char *trigger);
    QByteArray run(const QString &sql, const QJsonArray &params, bool forExecuteSql);
    // A statement of a block that calls a registered procedure, its arguments bound (with,
    // per argument, the variable that takes the procedure's output of its name, empty for
    // a literal); a statement that is no such call is refused naming what it starts with.
    struct BlockCall
    {
        ProcedureCall call;
        QStringList binds;
    };
    BlockCall blockProcedureCall(const QString &statement, const QList<ProcedureParam> &params) const;
    QJsonObject genericMasterData(const ProcedureCall &call, bool insert, const QString &table);
    void applySchema(const QString &schemaDir);
    void setUpConnection(const QString &schemaDir);
    void closeConnection();

    std::unique_ptr<DbConnection> m_main;
    std::vector<std::unique_ptr<DbConnection>> m_readers;
    std::vector<DbConnection *> m_freeReaders;
    std::unique_ptr<DbConnection> m_serverReader;
    std::mutex m_readerLock;
    std::condition_variable m_readerFree;
    std::map<QString, ProcedureHandler> m_procedures; // upper-case names
    std::map<QString, CallDoor> m_procedureDoors;     // upper-case names
    std::map<std::string, std::shared_ptr<void>> m_extensions;
    std::mutex m_extensionLock;
    RightCheck m_rightCheck;
    AnyRightCheck m_anyRightCheck;
    std::map<QString, RightNeed> m_callRights; // upper-case names
    struct LockGuard
    {
        QString table, keyParam;
        bool heldBySaver = false;
        QString lockKeySql;
    };
    std::map<QString, LockGuard> m_lockGuards; // by upper-case procedure name
    LoginGuard m_loginGuard;
    std::function<qint64()> m_securityClock;
    QString m_file;
    int m_statementTimeoutMs = 5000;
    int m_serverStatementTimeoutMs = 0;
    int m_requestTimeoutMs = 0;
    int m_timeShareWindowMs = 20000;
    struct TimeShare
    {
        double usedMs = 0;  // spent and not yet given back
        qint64 atMs = 0;    // when usedMs was last brought up to date
    };
    const std::atomic<int> *m_writerWaiting = nullptr;
    std::mutex m_shareLock; // readers' and the writer's client statements share the users' time
    QHash<qint64, TimeShare> m_timeShares; // by user
    double shareLeftMs(qint64 userId, qint64 nowMs);
    void spendShare(qint64 userId, qint64 nowMs, double ms);
    qint64 m_maxResultBytes = 64LL * 1024 * 1024;
};

} // namespace qiro::server
