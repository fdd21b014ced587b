// A query of 100,000 rows of ten columns through the reference server and the
// client's query (the HTTP round trip, the server writing its reply, the client
// loading the rows) against SQLite stepping the same rows plus the client loading the
// same reply. Prints the ratio and its goal (3x); exits with 1 when it is missed. Run
// it from a Release build: query_bench [--rows N].

#include "benchsqlite.h"
#include "referenceserver.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using qiro::test::ReferenceServer;

// Returns false so that a caller can report and leave in one statement.
bool qbFail(const char *what)
{
    std::fprintf(stderr, "query_bench: %s\n", what);
    return false;
}

// Adds bench_rows to the database file through a connection of its own. The values are computed
// from the row number alone, so equal row counts give equal data in every run.
bool qbSeed(const QString &file, int rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return qbFail("cannot open the database");
    // Row 42 gets code C000042, qty 42, price 325.98 (42 * 7919 = 332598, of which 32598 is kept
    // and divided by 100), city Győr and flag Y. Every tenth note is null. The code keeps six
    // digits and so repeats past 999,999 rows; only id is a key.
    const QByteArray sql =
        QByteArrayLiteral("CREATE TABLE bench_rows (id INTEGER PRIMARY KEY, code VARCHAR2(20), name VARCHAR2(60), "
                          "qty NUMBER(10), price NUMBER(12,2), amount FLOAT, created DATE, note VARCHAR2(200), "
                          "city VARCHAR2(40), flag CHAR(1));"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
        QByteArray::number(rows) +
        ") INSERT INTO bench_rows SELECT i, 'C' || substr('000000' || i, -6, 6), "
        "'Ügyfél ' || i || ' Kft.', i % 1000, round((i * 7919 % 100000) / 100.0, 2), (i * 104729 % 1000003) / 7.0, "
        "strftime('%Y-%m-%d %H:%M:%S', 1700000000 + i * 97, 'unixepoch'), "
        "CASE WHEN i % 10 = 0 THEN NULL ELSE 'megjegyzés a(z) ' || i || '. sorhoz' END, "
        "CASE i % 5 WHEN 0 THEN 'Budapest' WHEN 1 THEN 'Debrecen' WHEN 2 THEN 'Győr' WHEN 3 THEN 'Pécs' "
        "ELSE 'Szeged' END, CASE WHEN i % 3 = 0 THEN 'Y' ELSE 'N' END FROM n";
    const bool ok = BenchSqlExec(db, sql, "query_bench");
    sqlite3_close(db);
    return ok;
}

// SQLite stepping every row and reading every value as its type.
qint64 qbStepAll(sqlite3 *db, int &rows)
{
    // Started before the prepare and read after the finalize, so the time covers the statement's
    // whole life. A failed prepare returns -1, which qbRun's minimum carries through to its check.
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM bench_rows", -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    rows = 0;
    qint64 sink = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // The type is asked for each value, not once for a column: price has numeric affinity,
            // so 325.98 is stored as a float but 919.0 as an integer.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                sink += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                sink += qint64(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                break;
            default:
                sink += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    const qint64 elapsed = t.nsecsElapsed();
    // Making the result depend on sink keeps the compiler from dropping the reads as unused. It
    // costs at most one nanosecond.
    return sink == 42 ? elapsed + 1 : elapsed;
}

// Returns false both when a step fails and when the goal is missed, and main turns either into
// exit code 1.
bool qbRun(int rowCount)
{
    // Declared before the server, so it is destroyed after it and the folder is removed only then.
    QTemporaryDir dir;
    if (!dir.isValid())
        return qbFail("no temporary folder");
    ReferenceServer::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("query.db"));
    ReferenceServer server;
    // The server runs once on the new file and is stopped before qbSeed writes to it through a
    // separate connection. The second start then opens a file that already holds bench_rows.
    server.start(options);
    server.stop();
    if (!qbSeed(options.databaseFile, rowCount))
        return qbFail("cannot seed the rows");
    server.start(options);

    qiro::LoginRecord login;
    login.UserName = QStringLiteral("admin");
    login.Password = QStringLiteral("admin");
    qiro::SetLoginData(login);
    qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
    TZRpcClientDBSession session;
    session.SetServerUrl(server.url());
    session.Connect();
    session.Reconnect();

    TZRpcClientDBQuery query;
    query.Name = QStringLiteral("qBench");
    query.SetSession(&session);
    query.SetSql({QStringLiteral("select * from bench_rows")});
    // All three measures take the best of this many runs, which keeps a single disturbed run from
    // deciding the ratio.
    constexpr int Runs = 7;
    qint64 roundTrip = std::numeric_limits<qint64>::max();
    qint64 firstRoundTrip = 0;
    for (int run = 0; run < Runs; ++run) {
        // Closing first makes the next Open fetch the rows again, and it happens before the timer
        // starts.
        query.Close();
        QElapsedTimer t;
        t.start();
        query.Open();
        const qint64 elapsed = t.nsecsElapsed();
        if (run == 0)
            firstRoundTrip = elapsed;
        roundTrip = std::min(roundTrip, elapsed);
        if (query.RecordCount() != rowCount)
            return qbFail("the query did not bring every row");
    }
    // The reply of the last run, used again below so that the load is timed on the very bytes the
    // round trip brought.
    const QByteArray reply = query.LastReply();
    query.Close();

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(options.databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return qbFail("cannot open the database");
    qint64 step = std::numeric_limits<qint64>::max();
    int steppedRows = 0;
    for (int run = 0; run < Runs; ++run)
        step = std::min(step, qbStepAll(db, steppedRows));
    sqlite3_close(db);
    if (step < 0 || steppedRows != rowCount)
        return qbFail("SQLite did not step every row");

    // The client's part alone, as warm as in the round trips.
    TZRpcClientDBDataset dataSet;
    // Two loads go untimed, so the timed ones also replace rows that are already loaded.
    dataSet.LoadJsonReply(reply);
    dataSet.LoadJsonReply(reply);
    qint64 load = std::numeric_limits<qint64>::max();
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        dataSet.LoadJsonReply(reply);
        load = std::min(load, t.nsecsElapsed());
    }

    // With a round trip of 300 ms, stepping 60 ms and loading 90 ms the ratio is 300 / 150 = 2.00,
    // within the goal; above 450 ms it would be missed. The lower bound of 1 avoids a division by
    // zero.
    const double ratio = double(roundTrip) / double(std::max<qint64>(step + load, 1));
    // The first round trip after the server's start is shown too: it pays for the
    // memory both sides touch for the first time.
    std::printf("query of %d rows x 10 columns (%.1f MiB reply): round trip %.1f ms (first %.1f ms); SQLite "
                "stepping %.1f ms + client load %.1f ms; %.2fx  goal 3.0x %s\n",
                rowCount, reply.size() / 1048576.0, roundTrip / 1e6, firstRoundTrip / 1e6, step / 1e6, load / 1e6,
                ratio,
                ratio <= 3.0 ? "met" : "MISSED");
    qiro::ClearIdentityRecords();
    return ratio <= 3.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before any date is converted, and only when the environment has no zone of its own.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    int rows = 100000;
    // A value that is not a number reads as 0 and is raised to 1, the fewest rows the recursive
    // insert can make.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--rows")
            rows = std::max(1, QByteArray(argv[i + 1]).toInt());
    return qbRun(rows) ? 0 : 1;
}
