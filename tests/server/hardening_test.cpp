// What the server holds against its own clients: the reach of client SQL, statement
// limits, the life of sessions, HTTP and socket limits, log-in throttling, links in the
// file store, and the database file itself.

#include "servertest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>
#include <QJsonDocument>
#include <QDeadlineTimer>

#include <functional>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace qiro::test;

namespace {

// Both conditions count: the reply must carry an "error" key and that key must be null. An empty
// object, or one without the key, therefore reads as a failure, so a test can't pass on a reply
// that says nothing.
bool succeeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

// Each lookup falls back to an empty value: a null "error" gives an empty object, and that gives
// an empty string. A call that unexpectedly succeeds thus compares unequal to "SecurityError" and
// fails the case instead of crashing it.
QString errorClass(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("cls")).toString();
}

// Rows come back as arrays of column values, read by position and not by name. On a failed reply
// the result is an empty array, and Qt's at(0) on it gives an undefined value. Chains such as
// resultRows(...).at(0).toArray().at(0) then end in "" or 0, which is why several tests check
// sizes or values before relying on them.
QJsonArray resultRows(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
}

// The first column of a query on the server's database file, read beside the server.
QStringList fileQuery(const QString &file, const char *sql)
{
    // A failure to open or prepare leaves the list empty. The tests compare against lists that
    // hold at least one entry, so such a failure shows up as a mismatch.
    sqlite3 *db = nullptr;
    QStringList out;
    // Opened read-only, so that looking at the file can't change what the running server, or a
    // later start on the same file, finds there.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        // The statement has to be finalized before the close, since sqlite3_close refuses to close
        // a connection that still has open statements. Finalizing null, which is what a failed
        // prepare leaves, does nothing.
        sqlite3_finalize(stmt);
    }
    // Called on the failure path too: sqlite3_open_v2 usually hands out a handle even when it
    // reports an error, and that handle must be released as well.
    sqlite3_close(db);
    return out;
}

// Reads until the server closes the connection (or a generous bound passes).
QByteArray readToClose(QTcpSocket &socket)
{
    QByteArray out;
    // The 30 seconds bound each wait for new data, not the whole read. The wait also returns false
    // as soon as the peer closes, so against a server that answers and closes, the loop ends at
    // once.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        out += socket.readAll();
    // Bytes that arrived together with the close are still in the socket's buffer after the loop
    // has ended, so they are collected here.
    return out + socket.readAll();
}

// The whole reply of a log-in, for its error text.
QJsonObject loginReply(RpcTestClient &client, const QString &user, const QString &password)
{
    // The credentials travel as a pair in which position matters: the user name first, then the
    // password. Going through call() keeps the error object, from which the throttle test reads
    // the announced wait.
    const QJsonObject doc{{QStringLiteral("authentication_data"), QJsonArray{user, password}}};
    return client.call(QStringLiteral("ClientSupportInterface.check_session"), QJsonArray{doc});
}

// Fixture for the tests below. googletest builds a new one per test, so no server is shared
// between them. Nothing runs until the test calls start() with the options it needs; clients take
// server.port() when they are built and therefore have to be created after that call, and again
// after a restart.
class HardeningTest : public ::testing::Test
{
protected:
    void start(const QStringList &extra = {}, bool socket = false, const QString &databaseFile = QString())
    {
        // The server gets the fixed clock in each start, so time-dependent rules move only when
        // advanceClock() moves them. The test's own options follow the clock's. Passing the same
        // databaseFile to a second start() is how a test carries data over a restart.
        ReferenceServer::Options options;
        options.socketListener = socket;
        options.databaseFile = databaseFile;
        options.extraArguments =
            QStringList{QStringLiteral("--clock"), QString::fromLatin1(FixedClock)} + extra;
        server.start(options);
    }
    // A database file of the case's own, made as the server's own seeding makes it.
    QString seededFile(const QTemporaryDir &dir, const char *name)
    {
        // The file lies in the caller's temporary directory and vanishes with it, so the directory
        // has to outlive the restarts that use the file. The seeding is given the same clock
        // argument that start() passes to the server.
        const QString file = dir.filePath(QLatin1String(name));
        ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock)};
        ReferenceServer::copySeededDatabase(options, file);
        return file;
    }
    void advanceClock(double seconds)
    {
        // A client of its own, without a login, moves the clock. That way the call doesn't count
        // as a use of one of the test's sessions, which would disturb the idle times being
        // measured. The ASSERT leaves only this helper: on failure the calling test is marked as
        // failed but runs on.
        RpcTestClient control(server.port());
        ASSERT_TRUE(succeeded(control.call(QStringLiteral("test.advance_clock"), {seconds})));
    }

    ReferenceServer server;
};

// --- Client SQL ------------------------------------------------------------------------

TEST_F(HardeningTest, AuthenticationStateIsOutOfReachOfClientSql)
{
    start();
    RpcTestClient kissa(server.port()); // holds no "rights" right
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // The cases run from reads through writes to schema changes, all in a session that lacks the
    // rights involved. The count(*) case names no column at all, so it shows that the table as a
    // whole is closed and not just its secret columns. The updates of users and zcfm_display show
    // that an ordinary-looking change is stopped by the table it touches.
    const struct
    {
        const char *sql;
        const char *error;
    } cases[] = {
        {"select * from qiro_session", "qiro_session holds authentication data"},
        {"select count(*) from zsm_auth_token", "zsm_auth_token holds authentication data"},
        {"select pin_hash from zsm_quick_code", "zsm_quick_code holds authentication data"},
        {"insert into qiro_session (session_hash, user_id, created, last_used) values ('x', 1, 0, 0)",
         "qiro_session holds authentication data"},
        {"insert into zsm_user_right (user_id, function_code) values (2, 'rights')",
         "changing the table zsm_user_right needs the right \"rights\""},
        {"update users set enabled = 'N' where user_id = 1", "changing the table users needs the right"},
        {"update usr_data set is_user_support_level_1 = 'y' where user_id = 2",
         "changing the table usr_data needs the right"},
        {"update system_params set flag = null where code = 'use_security'",
         "changing the table system_params needs the right \"system_params\""},
        {"update zcfm_display set ip_address = '10.0.0.99' where display_id = 1",
         "changing the table zcfm_display needs the right \"zcfm_func_settings\""},
        {"delete from qiro_schema", "the table qiro_schema belongs to the server"},
        {"drop table zsm_user_right", "(zsm_user_right) a kliens SQL nem"},
        {"alter table users rename to old_users", "(users) a kliens SQL nem"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QJsonObject reply = kissa.sql(QString::fromLatin1(c.sql));
        // Class and text are checked together. The class alone would also accept a refusal made by
        // a different rule than the one the case is about.
        EXPECT_EQ(errorClass(reply), QStringLiteral("SecurityError"));
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String(c.error)))
            << errorMessage(reply).toStdString();
    }
    // Password hashes read as null: a user list still works, the hashes stay home.
    const QJsonObject users =
        kissa.query(QStringLiteral("select username, password_hash from users where user_id = 1"));
    ASSERT_TRUE(succeeded(users)) << errorMessage(users).toStdString();
    // The expected row is the name followed by JSON null, which is what a default QJsonValue
    // stands for. The query has to succeed: refusing it would break user lists that select the
    // hash column along with others.
    EXPECT_EQ(resultRows(users), (QJsonArray{QJsonArray{QStringLiteral("admin"), QJsonValue()}}));
    // The generic master-data procedure is client SQL too.
    const QJsonObject generic =
        kissa.procedure(QStringLiteral("UPDATE_USERS"),
                        {RpcTestClient::param(QStringLiteral("pUSER_ID"), QStringLiteral("NUMBER"), 1),
                         RpcTestClient::param(QStringLiteral("pDISPLAYNAME"), QStringLiteral("CHAR"),
                                              QStringLiteral("Kiss"))});
    EXPECT_TRUE(errorMessage(generic).contains(QLatin1String("needs the right")))
        << errorMessage(generic).toStdString();

    // The administrator holds the rights: security tables change, passwords do not.
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    EXPECT_TRUE(succeeded(
        admin.sql(QStringLiteral("update users set displayname = 'Rendszergazda' where user_id = 1"))));
    // Setting the port to itself leaves the data as it was but is still an update of the table, so
    // it exercises the check for the right without a change that later steps would have to undo.
    EXPECT_TRUE(succeeded(admin.sql(QStringLiteral("update zcfm_display set port = port where display_id = 1"))));
    EXPECT_TRUE(succeeded(
        admin.procedure(QStringLiteral("UPDATE_USERS"),
                        {RpcTestClient::param(QStringLiteral("pUSER_ID"), QStringLiteral("NUMBER"), 2),
                         RpcTestClient::param(QStringLiteral("pDISPLAYNAME"), QStringLiteral("CHAR"),
                                              QStringLiteral("Kiss A."))})));
    // The password column stays closed even to a user who may change the rest of the table. Only
    // the column differs from the display name update above, which succeeds.
    EXPECT_TRUE(
        errorMessage(admin.sql(QStringLiteral("update users set password_hash = 'x' where user_id = 2")))
            .contains(QLatin1String("passwords change only through the password change")));
    EXPECT_EQ(errorClass(admin.query(QStringLiteral("select * from qiro_session"))),
              QStringLiteral("SecurityError"));
    // Looks at the data itself, because an error reply alone would not prove that the insert in
    // the table of cases left no row. User 2 is the one who tried it.
    const QJsonObject rights = admin.query(
        QStringLiteral("select count(*) n from zsm_user_right where user_id = 2 and function_code = 'rights'"));
    EXPECT_EQ(resultRows(rights), (QJsonArray{QJsonArray{0}})) << "kissa granted herself nothing";
}

TEST_F(HardeningTest, SessionsAreKeptByTheHashesOfTheirCookies)
{
    start();
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // The cookie reads name=value, and the part after the equals sign is the token. The size check
    // pins the 64 characters before the hash is compared, so a cookie of another form fails here
    // with a clear message.
    const QByteArray token = admin.cookie().mid(admin.cookie().indexOf('=') + 1);
    ASSERT_EQ(token.size(), 64);
    const QStringList stored = fileQuery(server.databaseFile(), "select session_hash from qiro_session");
    // The hash is taken over the token's characters as sent, not over bytes decoded from them.
    // Comparing whole lists also proves that the single login made exactly one row.
    EXPECT_EQ(stored, QStringList{QString::fromLatin1(
                          QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex())});
    // What the client is told of its session is the hash, never the cookie's secret.
    const QJsonObject locked = admin.call(QStringLiteral("ClientSupportInterface.lock_record"),
                                          {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("DEMO")},
                                                       {QStringLiteral("record_id"), 1},
                                                       {QStringLiteral("info"), QStringLiteral("edit")}}});
    ASSERT_TRUE(succeeded(locked)) << errorMessage(locked).toStdString();
    const QJsonObject held = admin.query(QStringLiteral("select session_id from lock_table"));
    // The lock table can be read by client SQL and names the session that holds a lock. Its value
    // has to equal the stored hash, so somebody who reads the table can't turn it back into a
    // cookie.
    ASSERT_EQ(resultRows(held).size(), 1);
    EXPECT_EQ(resultRows(held).at(0).toArray().at(0).toString(), stored.value(0));
}

TEST_F(HardeningTest, ClientSqlStaysInsideTheDatabase)
{
    QTemporaryDir outside;
    start();
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QString stolen = outside.filePath(QStringLiteral("stolen.db"));
    const QString copy = outside.filePath(QStringLiteral("copy.db"));
    const struct
    {
        QString sql;
        const char *error;
    } cases[] = {
        {QStringLiteral("attach database '%1' as stolen").arg(stolen), "ATTACH is not allowed"},
        {QStringLiteral("detach database main"), "DETACH is not allowed"},
        {QStringLiteral("pragma journal_mode = off"), "PRAGMA journal_mode is not allowed"},
        {QStringLiteral("pragma writable_schema = on"), "PRAGMA writable_schema is not allowed"},
        {QStringLiteral("select * from pragma_table_info('users')"), "PRAGMA table_info is not allowed"},
        {QStringLiteral("vacuum"), "VACUUM is not allowed"},
        {QStringLiteral("/* copy */ vacuum into '%1'").arg(copy), "VACUUM is not allowed"},
        {QStringLiteral("select load_extension('/usr/lib/none.so')"), "load_extension"},
        {QStringLiteral("create temp table users (user_id, username, password_hash)"),
         "CREATE TEMP is not allowed"},
        {QStringLiteral(
             "create trigger grab after insert on demo_country begin delete from zsm_user_right; end"),
         "CREATE TRIGGER is not allowed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QJsonObject reply = admin.sql(c.sql);
        EXPECT_EQ(errorClass(reply), QStringLiteral("SecurityError"));
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String(c.error)))
            << errorMessage(reply).toStdString();
    }
    // ATTACH and VACUUM INTO both work by creating a file at the path they are given. The absence
    // of both files shows that the statements were stopped before they had that effect.
    EXPECT_FALSE(QFile::exists(stolen));
    EXPECT_FALSE(QFile::exists(copy));
    // Write-ahead mode is recorded in the database file, so a separate connection can tell that
    // the attempt to switch the journal off changed nothing.
    EXPECT_EQ(fileQuery(server.databaseFile(), "pragma journal_mode"), QStringList{QStringLiteral("wal")});
    // The same session goes on working after the refusals, and the plain name users still leads to
    // the real table.
    EXPECT_TRUE(succeeded(admin.query(QStringLiteral("select count(*) from users"))));
}

TEST_F(HardeningTest, StatementsHaveTimeAndSizeLimits)
{
    start({QStringLiteral("--statement-timeout-ms"), QStringLiteral("300")});
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // The first query recurses without end and can be stopped only by time. The other two build a
    // large value but return just its length, so the limit applies to values inside a statement
    // and not only to replies. In the third, hex turns 9,000,000 bytes into 18,000,000 zeros and
    // replace doubles them to 36,000,000 characters.
    const struct
    {
        const char *sql;
        const char *error;
    } cases[] = {
        {"with recursive r(x) as (select 1 union all select x + 1 from r) select count(*) from r",
         "ran longer than the server's limit of 300 ms"},
        {"select length(zeroblob(50000000)) from dual", "larger than the server's limit"},
        {"select length(replace(hex(zeroblob(9000000)), '0', 'ab')) from dual",
         "larger than the server's limit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QJsonObject reply = admin.query(QString::fromLatin1(c.sql));
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String(c.error)))
            << errorMessage(reply).toStdString();
    }
    EXPECT_TRUE(succeeded(admin.query(QStringLiteral("select 1 from dual")))) << "the server goes on";
}

TEST_F(HardeningTest, AUserWhoseShareIsSpentGetsShortSlicesAndOthersKeepTheirs)
{
    // The share of time is given back over a minute here, so the test does not depend on
    // how quickly the calls follow each other.
    start({QStringLiteral("--statement-timeout-ms"), QStringLiteral("300"), QStringLiteral("--time-share-window-ms"),
           QStringLiteral("60000")});
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Counts over a recursion with no end, so it runs for as long as the server lets it. The error
    // text then tells which of the two limits stopped it.
    const QString endless =
        QStringLiteral("with recursive r(x) as (select 1 union all select x + 1 from r) select count(*) from r");
    // The first run gets the full 300 ms and in doing so uses up the user's share. With a
    // 60-second window, next to nothing of it has come back by the time the second run starts.
    EXPECT_TRUE(errorMessage(admin.query(endless)).contains(QLatin1String("ran longer than the server's limit")));
    // The share is spent: the next long statement is stopped after a short slice ...
    QElapsedTimer sliced;
    sliced.start();
    const QJsonObject second = admin.query(endless);
    EXPECT_TRUE(errorMessage(second).contains(QLatin1String("share of the server's time is spent")))
        << errorMessage(second).toStdString();
    // The timer covers the whole round trip, including the transfer. Staying below 280 ms
    // therefore means the statement was cut off before the 300 ms that an unspent share would have
    // allowed.
    EXPECT_LT(sliced.elapsed(), 280) << "a slice is far shorter than the statement limit";
    // ... while a short one still gets its answer.
    EXPECT_TRUE(succeeded(admin.query(QStringLiteral("select count(*) from users"))));
    // Another user's share is his own.
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // The message is the one for the full limit, not the one for a spent share. The time is
    // accounted per user, so one user's long queries don't shorten another's.
    EXPECT_TRUE(errorMessage(other.query(endless)).contains(QLatin1String("ran longer than the server's limit")));
}

// --- Sessions --------------------------------------------------------------------------

TEST_F(HardeningTest, SessionsAreMadeAtLoginOnly)
{
    start();
    RpcTestClient client(server.port());
    client.call(QStringLiteral("serverinfo.get"));
    // lastReply() is the HTTP reply of the latest call, so this has to be read before the client
    // calls again. A call without a login gets its answer but no cookie.
    EXPECT_TRUE(client.lastReply().header("Set-Cookie").isEmpty());
    EXPECT_FALSE(client.login(QStringLiteral("admin"), QStringLiteral("wrong")));
    EXPECT_TRUE(client.lastReply().header("Set-Cookie").isEmpty()) << "a failed log-in keeps no session";
    ASSERT_TRUE(client.login());
    EXPECT_FALSE(client.lastReply().header("Set-Cookie").isEmpty());
    // Counts rows in the file after an anonymous call, a failed login and a good one. A single row
    // means that the first two didn't leave a session behind on the server either, which a missing
    // cookie alone would not show.
    EXPECT_EQ(fileQuery(server.databaseFile(), "select count(*) from qiro_session"),
              QStringList{QStringLiteral("1")});
}

TEST_F(HardeningTest, OnlyLoggedInSessionsOutliveARestart)
{
    QTemporaryDir dir;
    const QString file = seededFile(dir, "kept.db");
    start({}, false, file);
    // Each step runs on a session that is already logged in. A failed attempt to log in again ends
    // the login it started from, so that session must not come back; a successful login as another
    // user keeps a live session.
    const struct
    {
        const char *name;
        std::function<void(RpcTestClient &)> after;
        bool survives;
    } cases[] = {
        {"kept", [](RpcTestClient &) {}, true},
        {"logged out", [](RpcTestClient &c) { c.call(QStringLiteral("servermanager.set_session_expires")); },
         false},
        {"failed to log in again",
         [](RpcTestClient &c) { loginReply(c, QStringLiteral("admin"), QStringLiteral("wrong")); }, false},
        {"logged in again as another user",
         [](RpcTestClient &c) { loginReply(c, QStringLiteral("kissa"), QStringLiteral("secret")); }, true},
    };
    QList<QByteArray> cookies;
    for (const auto &c : cases) {
        RpcTestClient client(server.port());
        ASSERT_TRUE(client.login());
        c.after(client);
        // The cookie is taken after the step, so if the step has led to a new one, that is the one
        // tried after the restart. The client object goes away here, but the session stays with
        // the server.
        cookies << client.cookie();
    }
    start({}, false, file); // stops the running one first
    // The two lists are matched by index. That holds because each round adds exactly one cookie,
    // and a failed ASSERT leaves the test before the lists could drift apart.
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        RpcTestClient again(server.port());
        // The new client presents the old cookie and doesn't log in, so a successful query can
        // come only from a session that the restarted server has taken over from the file.
        again.setCookie(cookies[i]);
        const QJsonObject reply = again.query(QStringLiteral("select 1 from dual"));
        EXPECT_EQ(succeeded(reply), cases[i].survives) << errorMessage(reply).toStdString();
        if (!cases[i].survives) {
            EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("key not found in CONTEXT.session")));
        }
    }
}

TEST_F(HardeningTest, IdleSessionsEndAndTheirNumberIsBounded)
{
    start({QStringLiteral("--session-idle-seconds"), QStringLiteral("600"), QStringLiteral("--max-sessions"),
           QStringLiteral("2")});
    // With room for two sessions and an idle limit of 600 seconds, the times of last use decide
    // everything. The first is used at 0, the second and third at 300, so the third login pushes
    // out the first.
    RpcTestClient first(server.port()), second(server.port()), third(server.port());
    ASSERT_TRUE(first.login());
    advanceClock(300);
    ASSERT_TRUE(second.login());
    ASSERT_TRUE(third.login()); // the least recently used session makes room
    // The probe is itself a use and starts the idle time again. The order of the probes below
    // therefore matters: probing the second session at 899 seconds would keep it alive past the
    // point where it is expected to end.
    auto alive = [](RpcTestClient &c) { return succeeded(c.query(QStringLiteral("select 1 from dual"))); };
    EXPECT_FALSE(alive(first));
    EXPECT_TRUE(alive(second));
    // The clock now stands at 899. The third session has been idle for 599 seconds, one short of
    // the limit, and this probe renews it.
    advanceClock(599);
    EXPECT_TRUE(alive(third)) << "every use starts the idle time again";
    // At 901 the second session, last used at 300, has been idle for 601 seconds and is over. The
    // third was used two seconds ago and lives on.
    advanceClock(2);
    EXPECT_FALSE(alive(second));
    const QJsonObject reply = second.query(QStringLiteral("select 1 from dual"));
    EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("key not found in CONTEXT.session")));
    EXPECT_TRUE(alive(third));
}

// A record lock lasts as long as the login that took it: leaving, going idle past the
// limit or another user logging in on the session frees it for the next user; the same
// user logging in again keeps it, and a holder the server does not know keeps its lock.
TEST_F(HardeningTest, RecordLocksEndWithTheLoginThatTookThem)
{
    QTemporaryDir dir;
    const QString file = seededFile(dir, "locks.db");
    start({QStringLiteral("--session-idle-seconds"), QStringLiteral("600")}, false, file);
    // Gives the lock call's return code: 0 when the lock was granted, 1 when another holds it. A
    // reply without a code gives -1, which equals neither, so an error can't pass for a granted or
    // a refused lock.
    const auto lock = [](RpcTestClient &c, int record) {
        const QJsonObject reply = c.call(QStringLiteral("ClientSupportInterface.lock_record"),
                                         {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("WORKFORM")},
                                                      {QStringLiteral("record_id"), record},
                                                      {QStringLiteral("info"), QStringLiteral("Munkalap")}}});
        const QJsonValue code = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE"));
        return code.isUndefined() ? -1 : code.toInt();
    };
    // Each case has a record number of its own. The check at the end of a round takes the lock
    // whenever it is free, and on a shared number that would block the next case.
    const struct
    {
        const char *name;
        int record;
        std::function<void(RpcTestClient &)> after;
        bool freed;
    } cases[] = {
        {"kept while used", 42801, [](RpcTestClient &c) { c.query(QStringLiteral("select 1 from dual")); },
         false},
        {"left", 42802,
         [](RpcTestClient &c) { c.call(QStringLiteral("servermanager.set_session_expires")); }, true},
        {"the same user again", 42803,
         [](RpcTestClient &c) { loginReply(c, QStringLiteral("kissa"), QStringLiteral("secret")); },
         false},
        {"another user on the session", 42804,
         [](RpcTestClient &c) { loginReply(c, QStringLiteral("admin"), QStringLiteral("admin")); },
         true},
    };
    // The second party throughout: another user in a session of its own. In the last case the
    // holder's session ends up under this same user, and the lock still has to be free, so it is
    // the end of the old login that counts.
    RpcTestClient next(server.port());
    ASSERT_TRUE(next.login());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RpcTestClient holder(server.port());
        ASSERT_TRUE(holder.login(QStringLiteral("kissa"), QStringLiteral("secret")));
        ASSERT_EQ(lock(holder, c.record), 0);
        ASSERT_EQ(lock(next, c.record), 1) << "held by kissa";
        c.after(holder);
        // A freed lock is granted to the next user (0), a kept one is still refused (1). The lock
        // itself is asked for, so the test sees what another user would see and not just the state
        // of a table.
        EXPECT_EQ(lock(next, c.record), c.freed ? 0 : 1);
    }

    // A holder that stops calling (its program was killed) holds the lock until its
    // session has been idle for the limit; a lock of a holder unknown here stays.
    RpcTestClient killed(server.port());
    // This client stays in scope but makes no further call, which to the server looks the same as
    // a program that was killed.
    ASSERT_TRUE(killed.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_EQ(lock(killed, 42805), 0);
    ASSERT_TRUE(succeeded(next.seedSql(QStringLiteral(
        "insert into lock_table (table_name, record_id, backend, info, user_id, username, session_id, "
        "lock_begin_date) values ('WORKFORM', '42806', 'default', 'Munkalap', 2, 'kissa', 'elsewhere', sysdate)"))));
    advanceClock(300);
    // Besides checking the lock at 300 seconds, this call keeps the asking session alive. Without
    // it, that session too would have been idle for 601 seconds at the next check and would have
    // ended along with the holder's.
    EXPECT_EQ(lock(next, 42805), 1);
    advanceClock(301);
    EXPECT_EQ(lock(next, 42805), 0) << "the idle session ended";
    EXPECT_EQ(lock(next, 42806), 1) << "a holder the server does not know";

    // A database kept from a run whose sessions are gone: their locks go at the start.
    ASSERT_TRUE(succeeded(next.seedSql(QStringLiteral(
        "insert into lock_table (table_name, record_id, backend, info, user_id, username, session_id, "
        "lock_begin_date) values ('WORKFORM', '42807', 'default', 'Munkalap', 2, 'kissa', '%1', sysdate)")
                                       .arg(QString(64, u'a')))));
    start({}, false, file);
    RpcTestClient after(server.port());
    ASSERT_TRUE(after.login());
    EXPECT_EQ(lock(after, 42807), 0) << "its session had ended";
    EXPECT_EQ(lock(after, 42806), 1);
}

// --- Log-in throttle -------------------------------------------------------------------

// A save of a repair order goes through only while the saving session holds its lock: a
// stale window whose lock ended with its session overwrites nobody's edit.
TEST_F(HardeningTest, ARepairOrderIsSavedOnlyUnderItsLock)
{
    start();
    // Two windows of the service advisor's, on two workstations (two sessions).
    RpcTestClient a(server.port()), b(server.port()), admin(server.port());
    ASSERT_TRUE(a.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    ASSERT_TRUE(b.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    ASSERT_TRUE(admin.login());
    const qint64 order = 12001;
    // The memo is remembered here and written back at the end, so the order is left as it was
    // found.
    const QJsonArray kept =
        resultRows(admin.query(QStringLiteral("select inv_memo from workform where wkf_id = %1").arg(order))).at(0).toArray();
    ASSERT_EQ(kept.size(), 1);
    // Locking and unlocking take the same arguments, so one helper serves both and the method name
    // decides which it is.
    const auto lockCall = [order](RpcTestClient &c, const char *method) {
        return c.call(QString::fromLatin1(method),
                      {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("WORKFORM")},
                                   {QStringLiteral("record_id"), order},
                                   {QStringLiteral("info"), QStringLiteral("Munkalap")}}});
    };
    // Returns the error code of the save, 0 when there is none. The two refusals differ: -20951
    // means another session holds the lock, -20953 means nobody does but the saver doesn't either.
    // A different code fails right here, with the server's message.
    const auto save = [order](RpcTestClient &c, const QString &memo) {
        const QJsonObject reply = c.call(QStringLiteral("service.write_repair_order"),
                                         {QJsonObject{{QStringLiteral("repair_order_id"), order},
                                                      {QStringLiteral("inv_memo"), memo}}});
        const int code = reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("dict")).toObject()
            .value(QStringLiteral("code")).toInt();
        EXPECT_TRUE(code == 0 || code == -20951 || code == -20953) << errorMessage(reply).toStdString();
        return code;
    };
    const auto memo = [&admin, order] {
        return resultRows(admin.query(QStringLiteral("select inv_memo from workform where wkf_id = %1").arg(order)))
            .at(0).toArray().at(0).toString();
    };
    // The default of -1 keeps a reply without a return code from reading as 0, which means that
    // the lock was granted.
    ASSERT_EQ(lockCall(a, "ClientSupportInterface.lock_record").value(QStringLiteral("result")).toObject()
                  .value(QStringLiteral("oRET_CODE")).toInt(-1), 0);
    EXPECT_EQ(save(a, QStringLiteral("zz the holder's")), 0) << "the holder saves";
    EXPECT_EQ(save(b, QStringLiteral("zz without the lock")), -20951) << "another holds the lock";
    EXPECT_EQ(memo(), QStringLiteral("zz the holder's"));
    // A's session ends with its lock; B takes the lock and saves.
    a.call(QStringLiteral("servermanager.set_session_expires"));
    ASSERT_EQ(lockCall(b, "ClientSupportInterface.lock_record").value(QStringLiteral("result")).toObject()
                  .value(QStringLiteral("oRET_CODE")).toInt(-1), 0);
    EXPECT_EQ(save(b, QStringLiteral("zz B's edit")), 0);
    // A's stale window saves from a new login: refused while B holds the lock, and after.
    ASSERT_TRUE(a.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The new login of the first window has not taken the lock again. While the other session
    // holds it, the save is refused with the code for a lock held by another.
    EXPECT_EQ(save(a, QStringLiteral("zz stale")), -20951);
    ASSERT_TRUE(succeeded(lockCall(b, "ClientSupportInterface.unlock_record")));
    // Nobody holds the lock any more, and the save is still refused. Had the rule been only that
    // no one else may hold it, the stale text would now overwrite the newer one.
    EXPECT_EQ(save(a, QStringLiteral("zz stale")), -20953);
    EXPECT_EQ(memo(), QStringLiteral("zz B's edit")) << "nothing of B's edit is lost";
    EXPECT_TRUE(succeeded(admin.sql(QStringLiteral("update workform set inv_memo = :m where wkf_id = %1").arg(order),
                                    {RpcTestClient::param(QStringLiteral("m"), QStringLiteral("CHAR"), kept.at(0))})));
}

// A register row that another user holds open for editing is not changed under that
// user's hands, whoever writes it through the register writer; once the lock is given
// back the change goes through.
TEST_F(HardeningTest, ARegisterRowLockedByAnotherUserIsNotChanged)
{
    start();
    RpcTestClient kissa(server.port()), admin(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(admin.login());
    // The lock is taken under a table name in mixed case, while the procedure's name is in
    // capitals. The refusal below depends on the server matching the two regardless of case.
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("ZCFM_display")},
                                      {QStringLiteral("record_id"), 1},
                                      {QStringLiteral("info"), QStringLiteral("Kijelzők - Recepció")}}};
    // Converting through a variant gives text whether the column arrives as a JSON number or as a
    // string; QJsonValue's own toString() would give an empty string for a number.
    const auto portOf = [&admin] {
        return resultRows(admin.query(QStringLiteral("select port from zcfm_display where display_id = 1")))
            .at(0)
            .toArray()
            .at(0)
            .toVariant()
            .toString();
    };
    const QString before = portOf();
    const auto update = [&admin](const char *port) {
        return admin.procedure(
            QStringLiteral("UPDATE_ZCFM_DISPLAY"),
            {RpcTestClient::param(QStringLiteral("pID"), QStringLiteral("NUMBER"), 1),
             RpcTestClient::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Recepció 1")),
             RpcTestClient::param(QStringLiteral("pLANG"), QStringLiteral("NUMBER"), 1),
             RpcTestClient::param(QStringLiteral("pPORT"), QStringLiteral("CHAR"), QString::fromLatin1(port))});
    };
    ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
    // The writer never takes the lock. A register row is refused only because another user holds
    // it, and the same call goes through further down once nobody does; the repair order above is
    // stricter and wants the saver to hold the lock.
    const QJsonObject refused = update("7099");
    EXPECT_TRUE(errorMessage(refused).contains(QLatin1String("locked by another user (kissa")))
        << errorMessage(refused).toStdString();
    EXPECT_EQ(portOf(), before);
    // Given back, the row is written.
    ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
    const QJsonObject written = update("7099");
    EXPECT_TRUE(succeeded(written)) << errorMessage(written).toStdString();
    EXPECT_EQ(portOf(), QStringLiteral("7099"));
    // Puts the original port back. The pointer into the temporary byte array stays valid until the
    // end of the full expression, and update() has copied the text by then.
    EXPECT_TRUE(succeeded(update(before.toLatin1().constData())));
}

// The saves that go through a procedure of their own keep to the record lock as the
// registers do: while another user holds the record open, each is refused before it
// changes anything; given back, the save goes through.
TEST_F(HardeningTest, OwnProcedureSavesOfARecordLockedByAnotherUserAreRefused)
{
    start();
    RpcTestClient kissa(server.port()), admin(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(admin.login());
    const auto lockOf = [](const char *table, const QString &key) {
        return QJsonArray{QJsonObject{{QStringLiteral("tablename"), QString::fromLatin1(table)},
                                      {QStringLiteral("record_id"), key},
                                      {QStringLiteral("info"), QStringLiteral("Szerkesztés")}}};
    };
    struct Case
    {
        const char *procedure, *lockTable, *keyParam;
    };
    // Pairs each procedure with the table name its lock is filed under and with the parameter that
    // carries the record's key. The calls pass nothing but that key, with the value 1, so the
    // refusal has to come before the procedure needs its other parameters.
    const Case cases[] = {
        {"PKG_CUS.UPDATE_CUSTOMER", "CUSTOMER", "pCUS_ID"},
        {"UPDATE_PREFIX", "PREFIX", "pid"},
        {"UPDATE_DOCKETING", "DOCKETING", "pID"},
        {"DOCKETING_ACCEPT", "DOCKETING", "pDOCKETING_ID"},
        {"PKG_CAR.UPDATE_CAR", "CAR", "pCAR_ID"},
        {"WRITE_DISCOUNT", "DISCOUNT", "pdiscount_id"},
        {"FA_UPDATE_CONTRACT", "FA_CONTRACT", "pCONTRACT_ID"},
        {"pkg_cash_document.cash_desk_close", "PTAR_ROGZ", "ppenz_hely_id"},
    };
    // The vehicle register locks a vehicle by its GUID.
    const auto guidOf = [&admin](const QString &carId) {
        return resultRows(admin.query(QStringLiteral("select car_guid from car where car_id = %1").arg(carId)))
            .at(0)
            .toArray()
            .at(0)
            .toString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        // A vehicle is locked by its GUID, but the procedure is called with the car id. The
        // refusal is reached only if the server gets from the id to the GUID before it looks for
        // the lock.
        const bool car = QLatin1String(c.lockTable) == QLatin1String("CAR");
        const QJsonArray lock = lockOf(c.lockTable, car ? guidOf(QStringLiteral("1")) : QStringLiteral("1"));
        ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
        const QJsonObject refused = admin.procedure(
            QString::fromLatin1(c.procedure),
            {RpcTestClient::param(QString::fromLatin1(c.keyParam), QStringLiteral("NUMBER"), 1)});
        EXPECT_TRUE(errorMessage(refused).contains(QLatin1String("locked by another user (kissa")))
            << errorMessage(refused).toStdString();
        // Given back within the round, so that each refusal comes from the lock its own round has
        // taken. Two of the cases use the same DOCKETING record.
        ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
    }

    // Picks a vehicle that isn't hidden yet. The count in hidden() then starts at 0 and can become
    // 1 only through a save that really took place.
    const QString car =
        resultRows(admin.query(QStringLiteral("select min(car_id) from car where not_visible is null")))
            .at(0)
            .toArray()
            .at(0)
            .toVariant()
            .toString();
    ASSERT_FALSE(car.isEmpty());
    const auto hidden = [&admin, &car] {
        return resultRows(admin.query(QStringLiteral(
                                          "select count(*) from car where car_id = %1 and not_visible = 'y'")
                                          .arg(car)))
            .at(0)
            .toArray()
            .at(0)
            .toInt();
    };
    const auto hide = [&admin, &car] {
        return admin.procedure(
            QStringLiteral("PKG_CAR.UPDATE_CAR"),
            {RpcTestClient::param(QStringLiteral("pCAR_ID"), QStringLiteral("NUMBER"), car.toLongLong()),
             RpcTestClient::param(QStringLiteral("pINVISIBLE"), QStringLiteral("CHAR"),
                                  QStringLiteral("y"))});
    };
    // One set of lock arguments serves both users in turn: first the other user holds the vehicle
    // and the save is refused, then the saver holds it and the save goes through.
    const QJsonArray lock = lockOf("CAR", guidOf(car));
    ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
    EXPECT_TRUE(errorMessage(hide()).contains(QLatin1String("locked by another user (kissa")));
    EXPECT_EQ(hidden(), 0);
    // The holder's own saves are not held back.
    ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
    ASSERT_TRUE(succeeded(admin.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
    const QJsonObject written = hide();
    EXPECT_TRUE(succeeded(written)) << errorMessage(written).toStdString();
    EXPECT_EQ(hidden(), 1);
    ASSERT_TRUE(succeeded(admin.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
}

// The saves whose window always holds the record open for editing go through only while
// the saving session holds that lock: a window whose lock ended (with its idle session)
// and was taken and given back by another user meanwhile overwrites nothing, whoever
// holds the record now.
TEST_F(HardeningTest, SavesOfAWindowWhoseLockEndedAreRefused)
{
    start();
    RpcTestClient kissa(server.port()), admin(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(admin.login());
    // Gives the first column of the first row as text, or an empty string when there is no row.
    // For ids this turns into 0, which the ASSERT on the partner id catches before a save is tried
    // on a record that doesn't exist.
    const auto first = [&admin](const QString &sql) {
        return resultRows(admin.query(sql)).at(0).toArray().at(0).toVariant().toString();
    };
    // The column order matters: the filing's save below sends positions 1 to 4 back unchanged as
    // folder, type, direction and partner, so that only the subject differs.
    const QJsonArray filing =
        resultRows(admin.query(QStringLiteral("select docketing_id, docketing_folder_id, docketing_type_id, "
                                              "inout_type, cus_id from docketing where site_id = self_site and "
                                              "cus_id is not null order by docketing_id")))
            .at(0)
            .toArray();
    ASSERT_EQ(filing.size(), 5);
    const qint64 filingId = filing.at(0).toVariant().toLongLong();
    const qint64 partner = first(QStringLiteral("select min(cus_id) from customer where cus_id > 100 and "
                                                "empty_record is null")).toLongLong();
    // A vehicle's save makes a new version of it (a new id, the same GUID), and the
    // register locks it by the GUID.
    const QString carGuid = first(QStringLiteral("select car_guid from car where car_id = (select min(car_id) from "
                                                 "car where deleted is null and not_visible is null)"));
    ASSERT_GT(partner, 0);
    ASSERT_FALSE(carGuid.isEmpty());
    // Looked up anew at each use, because a save gives the vehicle a new id. The highest id under
    // the GUID that isn't deleted is the current version; an id remembered from before a save
    // would point to an older one.
    const auto carId = [&] {
        return first(QStringLiteral("select max(car_id) from car where car_guid = '%1' and deleted is null").arg(carGuid))
            .toLongLong();
    };
    // What the three records differ in: the table and key of the lock, the call that saves a text,
    // and the query that reads that text back. The loop can then put them through the same
    // sequence. The functions refer to the test's local variables and are used only while it runs.
    struct Case
    {
        const char *name, *lockTable;
        QString key;
        std::function<QJsonObject(const QString &)> save;
        std::function<QString()> current;
    };
    const Case cases[] = {
        {"filing", "DOCKETING", QString::number(filingId),
         [&](const QString &value) {
             return admin.procedure(
                 QStringLiteral("UPDATE_DOCKETING"),
                 {RpcTestClient::param(QStringLiteral("pID"), QStringLiteral("NUMBER"), filingId),
                  RpcTestClient::param(QStringLiteral("pDOCKETING_FOLDER_ID"), QStringLiteral("NUMBER"),
                                       filing.at(1).toVariant().toLongLong()),
                  RpcTestClient::param(QStringLiteral("pDOCKETING_TYPE_ID"), QStringLiteral("NUMBER"),
                                       filing.at(2).toVariant().toLongLong()),
                  RpcTestClient::param(QStringLiteral("pINOUT_TYPE"), QStringLiteral("NUMBER"),
                                       filing.at(3).toVariant().toLongLong()),
                  RpcTestClient::param(QStringLiteral("pCUSTOMER_ID"), QStringLiteral("NUMBER"),
                                       filing.at(4).toVariant().toLongLong()),
                  RpcTestClient::param(QStringLiteral("pSUBJECT"), QStringLiteral("CHAR"), value)});
         },
         [&] { return first(QStringLiteral("select subject from docketing where docketing_id = %1").arg(filingId)); }},
        {"partner", "CUSTOMER", QString::number(partner),
         [&](const QString &value) {
             return admin.procedure(
                 QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
                 {RpcTestClient::param(QStringLiteral("pCUS_ID"), QStringLiteral("NUMBER"), partner),
                  RpcTestClient::param(QStringLiteral("pMEMO"), QStringLiteral("CHAR"), value)});
         },
         [&] { return first(QStringLiteral("select memo from customer where cus_id = %1").arg(partner)); }},
        {"vehicle", "CAR", carGuid,
         [&](const QString &value) {
             return admin.procedure(
                 QStringLiteral("PKG_CAR.UPDATE_CAR"),
                 {RpcTestClient::param(QStringLiteral("pCAR_ID"), QStringLiteral("NUMBER"), carId()),
                  RpcTestClient::param(QStringLiteral("pCAR_MEMO"), QStringLiteral("CHAR"), value)});
         },
         [&] { return first(QStringLiteral("select car_memo from car where car_id = %1").arg(carId())); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QString::fromLatin1(c.lockTable)},
                                          {QStringLiteral("record_id"), c.key},
                                          {QStringLiteral("info"), QStringLiteral("Szerkesztés")}}};
        // The holder's save goes through.
        ASSERT_TRUE(succeeded(admin.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
        const QJsonObject own = c.save(QStringLiteral("Bérleti szerződés"));
        ASSERT_TRUE(succeeded(own)) << errorMessage(own).toStdString();
        // Its lock ends; another user opens the record, changes it and gives it back.
        ASSERT_TRUE(succeeded(admin.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
        ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
        ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
        // At this moment the record is locked by nobody. What stops the save is that the saver no
        // longer holds the lock, hence ORA-20953 and not the code for a lock held by another.
        const QJsonObject stale = c.save(QStringLiteral("Elavult ablak"));
        EXPECT_TRUE(errorMessage(stale).startsWith(QLatin1String("ORA-20953"))) << errorMessage(stale).toStdString();
        EXPECT_EQ(c.current(), QStringLiteral("Bérleti szerződés"));
        // Held by the other user, the save names the holder.
        ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
        // The same save, now with a rival holding the lock. The message changes to the one that
        // names the holder, so that check takes precedence over the one for the saver's missing
        // lock.
        const QJsonObject held = c.save(QStringLiteral("Elavult ablak"));
        EXPECT_TRUE(errorMessage(held).startsWith(QLatin1String("ORA-20951: The record is locked by another user (kissa")))
            << errorMessage(held).toStdString();
        ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
        EXPECT_EQ(c.current(), QStringLiteral("Bérleti szerződés"));
    }

    // Closing a desk without the desk's lock is refused alike.
    const QJsonObject close = admin.procedure(
        QStringLiteral("pkg_cash_document.cash_desk_close"),
        {RpcTestClient::param(QStringLiteral("ppenz_hely_id"), QStringLiteral("NUMBER"), 1)});
    EXPECT_TRUE(errorMessage(close).contains(QLatin1String("no longer locked"))) << errorMessage(close).toStdString();
}

// The deal card saves through client SQL: a card another user holds open is not changed
// from a stale window; the holder's own save goes through, and so does anybody's once the
// card is given back.
TEST_F(HardeningTest, ADealCardLockedByAnotherUserIsNotChangedThroughClientSql)
{
    start();
    RpcTestClient kissa(server.port()), admin(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(admin.login());
    // The lock is filed under VEHICLE_ORDER but keyed by basic_data_id, not by vehicle_order_id.
    // The key in the lock and the one in the update's condition have to be the same value for the
    // two to meet.
    const QString key =
        resultRows(admin.query(QStringLiteral("select basic_data_id from vehicle_order where "
                                              "basic_data_id is not null order by vehicle_order_id")))
            .at(0)
            .toArray()
            .at(0)
            .toVariant()
            .toString();
    ASSERT_FALSE(key.isEmpty());
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("VEHICLE_ORDER")},
                                      {QStringLiteral("record_id"), key},
                                      {QStringLiteral("info"), QStringLiteral("UJ-2024-0117")}}};
    // Appends a letter instead of setting a value, so the number itself records which saves went
    // through and in what order. It takes a row that already has a number, because in SQL
    // appending to null gives null.
    const auto save = [&key](RpcTestClient &client, const char *memo) {
        return client.sql(
            QStringLiteral("update vehicle_order set own_order_number = own_order_number || '%1' "
                           "where basic_data_id = %2")
                .arg(QString::fromLatin1(memo), key));
    };
    const auto number = [&admin, &key] {
        return resultRows(
                   admin.query(
                       QStringLiteral("select own_order_number from vehicle_order where basic_data_id = %1")
                           .arg(key)))
            .at(0)
            .toArray()
            .at(0)
            .toVariant()
            .toString();
    };
    const QString before = number();
    ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)));
    const QJsonObject refused = save(admin, "A");
    EXPECT_TRUE(errorMessage(refused).contains(QLatin1String("ORA-20951")))
        << errorMessage(refused).toStdString();
    EXPECT_EQ(number(), before);
    const QJsonObject own = save(kissa, "K");
    EXPECT_TRUE(succeeded(own)) << errorMessage(own).toStdString();
    EXPECT_EQ(number(), before + QStringLiteral("K"));
    ASSERT_TRUE(succeeded(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)));
    const QJsonObject after = save(admin, "A");
    EXPECT_TRUE(succeeded(after)) << errorMessage(after).toStdString();
    // Starting from X, the refused save leaves X, the holder's save makes it XK, and the save
    // after the unlock makes it XKA. An extra or a lost write would show up in the text.
    EXPECT_EQ(number(), before + QStringLiteral("KA"));
}

TEST_F(HardeningTest, FailedLoginsWaitGrowingDelaysWithoutALockForGood)
{
    start();
    RpcTestClient guesser(server.port());
    // All six wrong guesses get the ordinary answer for a bad password. The wait begins with the
    // sixth failure and is first seen by the next attempt.
    for (int i = 0; i < 6; ++i) {
        const QJsonObject reply =
            loginReply(guesser, QStringLiteral("nagyb"), QStringLiteral("guess%1").arg(i));
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("Invalid user name or password"))) << i;
    }
    RpcTestClient owner(server.port());
    // The right password from a different client is held up as well, so the wait goes with the
    // user name and not with the connection that did the guessing.
    QJsonObject reply = loginReply(owner, QStringLiteral("nagyb"), QStringLiteral("secret2"));
    EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("try again in 1 seconds")))
        << errorMessage(reply).toStdString();
    EXPECT_TRUE(owner.login(QStringLiteral("kissa"), QStringLiteral("secret"))) << "other users go on";

    // Each further failure doubles the wait.
    const int waits[] = {1, 2, 4, 8};
    for (int i = 0; i < 3; ++i) {
        advanceClock(waits[i]);
        loginReply(guesser, QStringLiteral("nagyb"), QStringLiteral("more%1").arg(i));
        // Tried during the wait, so even the right password is turned away. The attempt doesn't
        // count as a failure of its own, or the next round would announce twice the expected wait.
        reply = loginReply(guesser, QStringLiteral("nagyb"), QStringLiteral("secret2"));
        EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("try again in %1 seconds").arg(waits[i + 1])))
            << errorMessage(reply).toStdString();
    }
    // The wait ends, and a quiet spell forgets the failures altogether.
    advanceClock(8);
    EXPECT_TRUE(RpcTestClient(server.port()).login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // Eight more attempts build the failures up again. After sixteen minutes on the server's clock
    // the right password is accepted at the first try.
    for (int i = 0; i < 8; ++i)
        loginReply(guesser, QStringLiteral("nagyb"), QStringLiteral("again%1").arg(i));
    advanceClock(16 * 60);
    EXPECT_TRUE(RpcTestClient(server.port()).login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
}

// --- HTTP and socket limits ------------------------------------------------------------

TEST_F(HardeningTest, RequestHeadsAreJudgedBeforeTheirBodies)
{
    start({QStringLiteral("--max-body-bytes"), QStringLiteral("4096")});
    const QByteArray app = "App-Name: qiro-client\r\nApp-Secret: " + ReferenceServer::appSecret() + "\r\n";
    // The first two cases and the upload announce 400,000,000 bytes and get a 403, not a 413: who
    // is calling is judged before how much is sent. 4097 is one byte above the limit of 4096. The
    // chunked request announces no total, so its size shows only as data arrives; its chunk size
    // 2000 is hexadecimal for the 8192 bytes that follow.
    const struct
    {
        const char *name;
        QByteArray head;
        QByteArray replyStart;
    } cases[] = {
        {"anonymous body", "POST /rpc/ HTTP/1.1\r\nContent-Length: 400000000\r\n\r\n", "HTTP/1.1 403"},
        {"wrong secret",
         "POST /rpc/ HTTP/1.1\r\nApp-Name: qiro-client\r\nApp-Secret: x\r\nContent-Length: 400000000\r\n\r\n",
         "HTTP/1.1 403"},
        {"too large", "POST /rpc/ HTTP/1.1\r\n" + app + "Content-Length: 4097\r\n\r\n", "HTTP/1.1 413"},
        {"too large chunked",
         "POST /rpc/ HTTP/1.1\r\n" + app + "Transfer-Encoding: chunked\r\n\r\n2000\r\n" +
             QByteArray(8192, 'x'),
         "HTTP/1.1 413"},
        {"upload without log-in", "POST /files/upload/ HTTP/1.1\r\nContent-Length: 400000000\r\n\r\n",
         "HTTP/1.1 403"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(socket.waitForConnected(30000));
        socket.write(c.head); // and no body: the answer must not wait for one
        // Returns once the server has answered and closed the connection. A server that waited for
        // the announced body would leave the reply empty here, and the check on its first line
        // would fail.
        const QByteArray reply = readToClose(socket);
        EXPECT_TRUE(reply.startsWith(c.replyStart)) << reply.left(80).constData();
    }
    // Uploads keep a limit of their own.
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QByteArray boundary = "b0undary";
    // The data part alone has 20,000 bytes, well above the 4096 allowed for call bodies, so a 200
    // means that the general limit isn't applied to uploads. In the multipart form each part
    // starts with two dashes and the boundary, and the last line ends with two more dashes.
    const QByteArray body =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\n" +
        QByteArray(20000, 'd') + "\r\n--" + boundary +
        "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\ntmp\r\n--" + boundary +
        "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nbig.bin\r\n--" + boundary + "--\r\n";
    const HttpReply upload = httpExchange(
        server.port(), "POST", "/files/upload/",
        {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"Cookie", admin.cookie()}}, body);
    EXPECT_EQ(upload.status, 200) << upload.body.constData();
}

TEST_F(HardeningTest, SlowRequestsTimeOut)
{
    start({QStringLiteral("--idle-timeout-ms"), QStringLiteral("200")});
    const QByteArray app = "App-Name: qiro-client\r\nApp-Secret: " + ReferenceServer::appSecret() + "\r\n";
    // Three places to stall: nothing sent at all, a head without its closing empty line, and a
    // complete head that promises 100 body bytes of which 10 arrive. Each has to end in a 408 and
    // a closed connection.
    const QByteArray cases[] = {
        "",
        "POST /rpc/ HTTP/1.1\r\nHost: 127.0.0.1\r\n",
        "POST /rpc/ HTTP/1.1\r\n" + app + "Content-Length: 100\r\n\r\n{\"method\":",
    };
    for (const QByteArray &c : cases) {
        SCOPED_TRACE(c.constData());
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(socket.waitForConnected(30000));
        socket.write(c);
        EXPECT_TRUE(readToClose(socket).startsWith("HTTP/1.1 408"));
    }
    EXPECT_TRUE(RpcTestClient(server.port()).login());
}

TEST_F(HardeningTest, ConnectionsAreCappedPerAddress)
{
    start({QStringLiteral("--max-connections-per-address"), QStringLiteral("3")});
    // The sockets are held by pointer because a QTcpSocket can be neither copied nor moved into a
    // vector.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(idle.back()->waitForConnected(30000));
    }
    // The cap holds: a request that comes at once takes the place of the connection that
    // has waited longest without one.
    const HttpReply served = httpExchange(server.port(), "GET", "/clients/ServerInfo.json", {});
    EXPECT_EQ(served.status, 200);
    // The state is looked at first, because waitForDisconnected() returns false on a socket that
    // is already unconnected. Without that test, a close that was noticed early would count as a
    // failure.
    EXPECT_TRUE(idle.front()->state() == QAbstractSocket::UnconnectedState || idle.front()->waitForDisconnected(30000))
        << "the oldest idle connection was closed";
    for (auto &s : idle) {
        s->disconnectFromHost();
        if (s->state() != QAbstractSocket::UnconnectedState)
            s->waitForDisconnected(30000);
    }
    // The server counts a connection until it has seen it close.
    int status = 0;
    // Repeats the request until the server has registered the closed connections and has room
    // again. The 200 attempts bound the loop in case that never happens.
    for (int attempt = 0; attempt < 200 && status != 200; ++attempt)
        status = httpExchange(server.port(), "GET", "/clients/ServerInfo.json", {}).status;
    EXPECT_EQ(status, 200);
}

TEST_F(HardeningTest, SocketMessagesAreCapped)
{
    start({QStringLiteral("--max-body-bytes"), QStringLiteral("4096")}, true);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
    ASSERT_TRUE(socket.waitForConnected(30000));
    socket.write(QByteArray(8192, 'x')); // no TAB ever comes
    const QByteArray reply = readToClose(socket);
    EXPECT_TRUE(reply.contains("larger than the server's limit of 4096 bytes"))
        << reply.left(200).constData();

    QTcpSocket next;
    next.connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
    ASSERT_TRUE(next.waitForConnected(30000));
    // A message is JSON ended by a TAB, followed here by CR LF. The ending stands in a literal of
    // its own because escapes aren't interpreted inside a raw string. A new connection is used, as
    // the server has closed the one that sent too much.
    next.write(R"({"data":{"method":"serverinfo.get","params":[],"id":0},"tabid":"t1"})"
               "\t\r\n");
    QByteArray answer;
    while (!answer.contains('\t') && next.waitForReadyRead(30000))
        answer += next.readAll();
    EXPECT_TRUE(answer.contains("\"tabid\":\"t1\"")) << answer.left(200).constData();
}

// The resident memory of a process in kB (0 when it cannot be read).
qint64 residentKb(qint64 pid)
{
    // Reads Linux's /proc. A line such as "VmRSS:   20480 kB" loses its first six characters and
    // the surrounding blanks, and the part before the next space gives 20480.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

QByteArray socketEnvelope(const QString &method, const QJsonArray &params, const QByteArray &tab)
{
    // The compact JSON escapes a TAB inside a string, so the only raw TAB in a message is the one
    // that ends it. The tab id is put in as it stands and must not contain quotes or backslashes;
    // the callers pass plain words and numbers. The replies carry it back, which lets a test tell
    // them apart.
    const QJsonObject data{{QStringLiteral("method"), method}, {QStringLiteral("params"), params}, {QStringLiteral("id"), 0}};
    return "{\"data\":" + QJsonDocument(data).toJson(QJsonDocument::Compact) + ",\"tabid\":\"" + tab + "\"}\t\r\n";
}

QByteArray socketLogin(const QString &user, const QString &password)
{
    // The same login call that loginReply() makes over HTTP, but bound to the socket connection.
    // Its reply comes back under the tab id "login", which callers wait for before they send
    // anything that needs a user.
    return socketEnvelope(QStringLiteral("ClientSupportInterface.check_session"),
                          {QJsonObject{{QStringLiteral("authentication_data"), QJsonArray{user, password}}}}, "login");
}

// Reads replies (TAB-ended) until `count` have come or the connection ends; their tab ids.
QStringList socketReplies(QTcpSocket &socket, int count)
{
    QStringList tabs;
    QByteArray pending;
    while (tabs.size() < count) {
        // Waits only when no complete reply is pending. A peer that closes or stays silent for 30
        // seconds ends the loop, and the caller sees fewer ids than it asked for.
        if (pending.indexOf('\t') < 0 && !socket.waitForReadyRead(30000))
            break;
        pending += socket.readAll();
        // Takes out all the complete replies of one read, so the list can grow past count. What is
        // still incomplete at the return is dropped, so a caller asks for all the replies it
        // expects in one go.
        for (qsizetype tab = pending.indexOf('\t'); tab >= 0; tab = pending.indexOf('\t')) {
            tabs << QJsonDocument::fromJson(pending.left(tab)).object().value(QStringLiteral("tabid")).toString();
            pending.remove(0, tab + 1);
        }
    }
    return tabs;
}

TEST_F(HardeningTest, ASocketPeerThatNeverReadsIsNotBufferedWithoutBound)
{
    start({}, true);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
    ASSERT_TRUE(socket.waitForConnected(30000));
    socket.write(socketLogin(QStringLiteral("admin"), QStringLiteral("admin")));
    // The login has to be answered before the queries are sent. Its cost in memory is then already
    // part of the starting value measured next.
    ASSERT_EQ(socketReplies(socket, 1), QStringList{QStringLiteral("login")});
    const qint64 before = residentKb(server.processId());
    ASSERT_GT(before, 0);
    // 600 queries of 200 kB results each, none of whose replies is read for a while:
    // 120 MB that the server would keep if it answered all of them at once.
    constexpr int Queries = 600;
    QByteArray requests;
    for (int i = 0; i < Queries; ++i)
        requests += socketEnvelope(QStringLiteral("db.execute_query"),
                                   {QStringLiteral("select hex(zeroblob(100000)) x from dual"), QJsonArray()},
                                   QByteArray::number(i));
    // This side reads no more than a little until it is ready.
    socket.setReadBufferSize(4096);
    socket.write(requests);
    QDeadlineTimer written(30000);
    // The server may stop reading requests while its replies are stuck, so the queue need not
    // become empty; the deadline ends the loop in that case. Requests that are still waiting go
    // out later, during the reading below.
    while (socket.bytesToWrite() > 0 && !written.hasExpired())
        socket.waitForBytesWritten(100);
    QThread::msleep(3000);
    const qint64 grown = residentKb(server.processId()) - before;
    // The bound is 48 MB, against the 120 MB that holding all the replies would take. It leaves
    // room for normal buffers and still fails a server that stores most of the output.
    EXPECT_LT(grown, 48 * 1024) << "the server kept " << grown << " kB for a peer that does not read";
    // Read at last, every reply comes, in order.
    socket.setReadBufferSize(0);
    const QStringList tabs = socketReplies(socket, Queries);
    ASSERT_EQ(tabs.size(), Queries);
    // The tab ids are the query numbers in sending order, so this finds a lost, repeated or
    // swapped reply, not just a wrong total.
    for (int i = 0; i < Queries; ++i)
        ASSERT_EQ(tabs.at(i), QString::number(i));
}

// A connection that has ended leaves nothing of itself in the server: thousands of them, one
// request each as a client's calls come, do not grow its memory.
TEST_F(HardeningTest, EndedConnectionsLeaveNothingBehind)
{
    start();
    // The ASSERT ends only the lambda, so after a failed request the test is marked as failed and
    // goes on to its measurements.
    const auto connections = [this](int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(httpExchange(server.port(), "GET", "/clients/ServerInfo.json", {}).status, 200);
    };
    // Warm: the server's caches and the allocator's pools settle.
    connections(2000);
    const qint64 before = residentKb(server.processId());
    ASSERT_GT(before, 0);
    connections(20000);
    const qint64 grown = residentKb(server.processId()) - before;
    // 1024 kB spread over 20,000 connections is about 52 bytes each. Even a leftover of 100 bytes
    // per connection would add up to some 1950 kB and fail the test.
    EXPECT_LT(grown, 1024) << "20,000 ended connections left " << grown << " kB behind";
}

TEST_F(HardeningTest, SocketConnectionsAreCappedAndThoseNotLoggedInGiveWay)
{
    start({QStringLiteral("--max-connections-per-address"), QStringLiteral("3")}, true);
    const auto connectOne = [this] {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
        // can't be used in a function that returns one.
        EXPECT_TRUE(s->waitForConnected(30000));
        return s;
    };
    const auto closed = [](QTcpSocket &s) {
        return s.state() == QAbstractSocket::UnconnectedState || s.waitForDisconnected(30000);
    };
    // Three not logged in: a fourth takes the place of the oldest.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 3; ++i)
        idle.push_back(connectOne());
    auto fourth = connectOne();
    fourth->write(socketEnvelope(QStringLiteral("serverinfo.get"), {}, "served"));
    EXPECT_EQ(socketReplies(*fourth, 1), QStringList{QStringLiteral("served")});
    EXPECT_TRUE(closed(*idle.front())) << "the oldest idle connection was closed";
    // Dropping the sockets closes them, so the second half starts without the connections of the
    // first.
    idle.clear();
    fourth.reset();
    // Three logged in stay; a fourth finds no room.
    std::vector<std::unique_ptr<QTcpSocket>> working;
    for (int i = 0; i < 3; ++i) {
        // Each connection logs in before the next one is opened, so at no time does one without a
        // login stand among the three as a candidate for making room.
        working.push_back(connectOne());
        working.back()->write(socketLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        ASSERT_EQ(socketReplies(*working.back(), 1), QStringList{QStringLiteral("login")});
    }
    auto refused = connectOne();
    // The connection is first accepted at the TCP level and then closed by the server. That is why
    // connectOne() succeeds here and the refusal shows only as a disconnect.
    EXPECT_TRUE(closed(*refused));
    for (auto &s : working) {
        s->write(socketEnvelope(QStringLiteral("serverinfo.get"), {}, "still"));
        EXPECT_EQ(socketReplies(*s, 1), QStringList{QStringLiteral("still")});
    }
}

TEST_F(HardeningTest, IdleSocketConnectionsWithoutALoginAreClosed)
{
    start({QStringLiteral("--header-timeout-ms"), QStringLiteral("300"), QStringLiteral("--idle-timeout-ms"),
           QStringLiteral("300")},
          true);
    // Three states of a connection: one that never sends anything, one that has logged in and out
    // again, and one that stays logged in. Only the last is expected to outlive the limits of 300
    // ms.
    QTcpSocket silent, loggedOut, working;
    for (QTcpSocket *s : {&silent, &loggedOut, &working}) {
        s->connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
        ASSERT_TRUE(s->waitForConnected(30000));
    }
    for (QTcpSocket *s : {&loggedOut, &working}) {
        s->write(socketLogin(QStringLiteral("admin"), QStringLiteral("admin")));
        ASSERT_EQ(socketReplies(*s, 1), QStringList{QStringLiteral("login")});
    }
    // After the logout the connection is again one without a login, and the limit that closes the
    // silent socket has to apply to it too.
    loggedOut.write(socketEnvelope(QStringLiteral("servermanager.set_session_expires"), {}, "out"));
    ASSERT_EQ(socketReplies(loggedOut, 1), QStringList{QStringLiteral("out")});
    EXPECT_TRUE(silent.state() == QAbstractSocket::UnconnectedState || silent.waitForDisconnected(30000));
    EXPECT_TRUE(loggedOut.state() == QAbstractSocket::UnconnectedState || loggedOut.waitForDisconnected(30000));
    // The logged-in one outlived both limits several times over and is still answered.
    QThread::msleep(1000);
    working.write(socketEnvelope(QStringLiteral("serverinfo.get"), {}, "alive"));
    EXPECT_EQ(socketReplies(working, 1), QStringList{QStringLiteral("alive")});
}

// --- File store ------------------------------------------------------------------------

TEST_F(HardeningTest, UploadsNeverFollowLinks)
{
    QTemporaryDir outside;
    start();
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QDir store(server.filesDir());
    ASSERT_TRUE(store.mkpath(QStringLiteral("tmp")));
    const QString planted = outside.filePath(QStringLiteral("planted.txt"));
    const QString plantedDir = outside.filePath(QStringLiteral("planted"));
    // The link's target doesn't exist. A check that follows the link would report a free name, and
    // opening it for writing would create the file outside the store.
    ASSERT_TRUE(QFile::link(planted, store.filePath(QStringLiteral("tmp/evil.txt")))); // dangling
    ASSERT_TRUE(QFile::link(plantedDir, store.filePath(QStringLiteral("dl"))));        // dangling folder
    auto upload = [&](const QByteArray &basePath, const QByteArray &name) {
        const QByteArray b = "b0undary";
        const QByteArray body =
            "--" + b + "\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\npayload\r\n--" + b +
            "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\n" + basePath + "\r\n--" + b +
            "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n" + name + "\r\n--" + b + "--\r\n";
        return httpExchange(
                   server.port(), "POST", "/files/upload/",
                   {{"Content-Type", "multipart/form-data; boundary=" + b}, {"Cookie", admin.cookie()}}, body)
            .status;
    };
    EXPECT_EQ(upload("tmp", "evil.txt"), 400);
    EXPECT_NE(upload("dl", "x.txt"), 200);
    // Looks at the targets and not at the links: neither the file nor the folder may have come
    // into being outside the store.
    EXPECT_FALSE(QFile::exists(planted));
    EXPECT_FALSE(QFileInfo::exists(plantedDir));
    EXPECT_EQ(httpExchange(server.port(), "GET", "/files/storage/tmp/evil.txt", {{"Cookie", admin.cookie()}})
                  .status,
              404);
    const QJsonObject removed = admin.call(QStringLiteral("files.remove"), {QStringLiteral("tmp/evil.txt")});
    EXPECT_FALSE(removed.value(QStringLiteral("result")).toBool());
    // isSymLink() looks at the link itself, so it works although the target is missing. Together
    // with the result above, it shows that the refused removal left the entry in place.
    EXPECT_TRUE(QFileInfo(store.filePath(QStringLiteral("tmp/evil.txt"))).isSymLink())
        << "a link is not removed";
    // The counterpart to the refusals: the same helper and folder work for an ordinary name, so it
    // was the link that stopped the upload before.
    EXPECT_EQ(upload("tmp", "plain.txt"), 200);
    EXPECT_EQ(upload("tmp", "plain.txt"), 200) << "a plain file is replaced";
}

// --- The database file -----------------------------------------------------------------

TEST_F(HardeningTest, DatabaseFileIsPrivateAndWriteAhead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.db"));
    // The file doesn't exist yet, so the server creates it during this start, and the mode and
    // journal checked below are its own choice.
    start({}, false, file);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask leaves only the permission bits, without the file type. 0600 is reading and writing
    // for the owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(fileQuery(file, "pragma journal_mode"), QStringList{QStringLiteral("wal")});
}

TEST_F(HardeningTest, AcknowledgedRowsSurviveAKill)
{
    QTemporaryDir dir;
    const QString file = seededFile(dir, "crash.db");
    start({}, false, file);
    RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Each insert is confirmed by the server's reply before the next is sent, which makes all 20
    // rows acknowledged. The ids run from 100 to 119 and the codes from K0 to K19.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(succeeded(admin.sql(QStringLiteral("insert into demo_country (country_id, code, name) "
                                                       "values (%1, 'K%2', 'Killed')")
                                            .arg(100 + i)
                                            .arg(i))));
    server.crash();
    // Read after the kill and before the next start, so the rows must already have been in the
    // database's files when the process ended and can't have been added by a restarted server.
    EXPECT_EQ(fileQuery(file, "select count(*) from demo_country where name = 'Killed'"),
              QStringList{QStringLiteral("20")});
    start({}, false, file);
    // After the restart, SQLite's own check has to find the file consistent; it answers with the
    // single row "ok" when it has nothing to report.
    EXPECT_EQ(fileQuery(file, "pragma integrity_check"), QStringList{QStringLiteral("ok")});
}

} // namespace
