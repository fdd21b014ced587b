// The reference server's users side by side, over the real transport: another user's
// record lock and unlock (nagyb) idle and while one user (kissa) runs the heaviest
// accounting call back to back (accounting.get_vat over a year of posted items), and the
// accounting search (the posted items of one account in one month, as the accounting
// query window asks for them) by one client alone and by 20 clients at once, each its own
// user, back to back. Prints the medians and 99th percentiles in ms and the goals: the
// other user's median within 5 ms of idle, and the 20 clients' median within 3x one
// client's, on a machine with four free cores (`taskset -c 0-3` gives the run four). It also
// prints the processor time one search costs the server and the clients (this process):
// 20 clients sharing the cores with the server wait at least 20 x that time / the cores.
// Last, another user's lock and unlock while one user loops the heaviest client SQL write
// (a statement stopped by its time), with the default share of time per user: the goal,
// its 99th percentile within 10 ms of idle.
// Options: --seconds N (how long the 20 clients search, 10 unless given), --readers N
// (the server's reader connections, its default unless given). Run it from an optimised
// build; the seeded database is made once per run in a temporary folder.

#include "benchsqlite.h"
#include "referenceserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;
using qiro::test::errorMessage;

constexpr int Postings = 20000;
constexpr int SearchClients = 20;

bool suExec(sqlite3 *db, const QByteArray &sql)
{
    return BenchSqlExec(db, sql, "serverusers_bench");
}

// Posted items of 2026 above the seed's keys, each marked with a VAT type of the year
// (payable or reclaimable, by turns), five a document, forty accounts; and the search
// clients' users, each with kissa's password and rights.
bool suSeed(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // The change-log triggers call the server's own functions: set aside for the load and
    // put back after it.
    QList<QByteArray> triggers;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "select name, sql from sqlite_master where type = 'trigger'",
                           -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            suExec(db, "DROP TRIGGER " + QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
            triggers << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
    }
    QByteArray users;
    for (int i = 1; i <= SearchClients; ++i)
        users += QByteArrayLiteral("INSERT INTO users (user_id, username, password_hash, displayname, email) SELECT ") +
                 QByteArray::number(900 + i) + ", 'bench" + QByteArray::number(i) +
                 "', password_hash, 'Bench', NULL FROM users WHERE username = 'kissa';"
                 "INSERT INTO zsm_user_functiongroup SELECT " +
                 QByteArray::number(900 + i) + ", sm_functiongroup_id FROM zsm_user_functiongroup WHERE user_id = 2;";
    const bool ok =
        suExec(db, "BEGIN") &&
        suExec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       QByteArray::number(Postings - 1) +
                       ") INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, "
                       "kont_status, dim1_kont_fkv_szam, dim2_kont_datum, kont_teljdat, dim4_kont_telephely, "
                       "bizonylattipus, dim32_afatip_id) "
                       "SELECT 6000000 + i, CASE WHEN i % 2 = 0 THEN 'T' ELSE 'K' END, 'SU' || (i / 5) || '/2026', "
                       "270 + (i * 37) % 25000, 1000 + (i * 37) % 90000, 'K', CAST(311 + (i % 40) * 11 AS TEXT), "
                       "date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', "
                       "date('2026-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', '001', 'S', "
                       "CASE WHEN i % 2 = 0 THEN 34021 ELSE 34024 END FROM n") &&
        suExec(db, users) && suExec(db, "COMMIT") && suExec(db, "ANALYZE");
    for (const QByteArray &trigger : std::as_const(triggers))
        suExec(db, trigger);
    sqlite3_close(db);
    return ok;
}

double suQuantile(std::vector<double> v, double fraction)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * fraction))];
}

// The processor time (user and system) a process has used so far, in ms: the server's from
// its /proc entry, this process's (the clients') from the kernel's count of its own.
double suServerCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's name in parentheses, which may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double suOwnCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

double suMs(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

bool suFailed(const QJsonObject &reply, const char *what)
{
    if (reply.contains(QStringLiteral("result")) && errorMessage(reply).isEmpty())
        return false;
    std::fprintf(stderr, "serverusers_bench: %s: %s\n", what,
                 qPrintable(errorMessage(reply).isEmpty() ? QStringLiteral("no reply") : errorMessage(reply)));
    return true;
}

// nagyb's lock and unlock of one record, timed together; false when one was refused.
bool suLockPair(RpcTestClient &client, double *ms)
{
    const QJsonObject record{{QStringLiteral("tablename"), QStringLiteral("BENCH")},
                             {QStringLiteral("record_id"), 1},
                             {QStringLiteral("info"), QStringLiteral("bench")}};
    QElapsedTimer clock;
    clock.start();
    if (suFailed(client.call(QStringLiteral("ClientSupportInterface.lock_record"), {record}), "lock") ||
        suFailed(client.call(QStringLiteral("ClientSupportInterface.unlock_record"), {record}), "unlock"))
        return false;
    *ms = suMs(clock);
    return true;
}

bool suLockPairs(RpcTestClient &client, int count, std::vector<double> &out)
{
    for (int i = 0; i < count; ++i) {
        double ms = 0;
        if (!suLockPair(client, &ms))
            return false;
        out.push_back(ms);
        QThread::msleep(2);
    }
    return true;
}

// nagyb's lock pairs while another user's `step` runs back to back on a thread of its own;
// false when a pair was refused or a step failed.
bool suLockPairsUnder(RpcTestClient &client, int count, std::vector<double> &out,
                      const std::function<bool()> &step)
{
    std::atomic<bool> running{true};
    std::atomic<bool> failed{false};
    QThread *loop = QThread::create([&] {
        while (running && !failed)
            failed = !step();
    });
    loop->start();
    QThread::msleep(200);
    const bool locked = suLockPairs(client, count, out);
    running = false;
    loop->wait();
    delete loop;
    return locked && !failed;
}

QJsonObject suVatList(RpcTestClient &client)
{
    return client.call(QStringLiteral("accounting.get_vat"),
                       {QJsonObject{{QStringLiteral("dattol"), QStringLiteral("2026.01.01")},
                                    {QStringLiteral("datig"), QStringLiteral("2026.12.31")},
                                    {QStringLiteral("fizetendo"), 0},
                                    {QStringLiteral("type"), 0},
                                    {QStringLiteral("order"), 2}}});
}

// One account's posted items of one month by day, the month one of the year by turns.
QJsonObject suSearch(RpcTestClient &client, int turn)
{
    const int month = 1 + turn % 12;
    const QString from = QStringLiteral("2026-%1-01 00:00:00").arg(month, 2, 10, QLatin1Char('0'));
    const QString to = QStringLiteral("2026-%1-28 23:59:59").arg(month, 2, 10, QLatin1Char('0'));
    return client.query(
        QStringLiteral("select kont_id, kont_bizszam, dim2_kont_datum, kont_t_k, kont_osszeg from fkv_forgalom where "
                       "dim1_kont_fkv_szam = :acc and dim2_kont_datum between :a and :b and kont_status = 'K' "
                       "order by dim2_kont_datum, kont_id"),
        {RpcTestClient::param(QStringLiteral("acc"), QStringLiteral("CHAR"), QString::number(311 + (turn % 40) * 11)),
         RpcTestClient::param(QStringLiteral("a"), QStringLiteral("CHAR"), from),
         RpcTestClient::param(QStringLiteral("b"), QStringLiteral("CHAR"), to)});
}

int suRun(int seconds, int readers)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    ReferenceServer::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("users.db"));
    if (readers >= 0)
        options.extraArguments << QStringLiteral("--readers") << QString::number(readers);
    ReferenceServer server;
    server.start(options);
    server.stop();
    QElapsedTimer seeding;
    seeding.start();
    if (!suSeed(options.databaseFile))
        return 2;
    std::printf("seeded %d posted items and %d users in %.1f s; %d cores\n", Postings, SearchClients,
                double(seeding.elapsed()) / 1000, QThread::idealThreadCount());
    server.start(options);

    // Another user's lock and unlock, idle.
    RpcTestClient other(server.port());
    if (!other.login(QStringLiteral("nagyb"), QStringLiteral("secret2")))
        return 2;
    std::vector<double> warm, idle, loaded, vat;
    if (!suLockPairs(other, 20, warm) || !suLockPairs(other, 200, idle))
        return 2;

    // The same while kissa lists the year's VAT back to back.
    RpcTestClient heavy(server.port());
    if (!heavy.login(QStringLiteral("kissa"), QStringLiteral("secret")) || suFailed(suVatList(heavy), "get_vat"))
        return 2;
    const bool lockedUnderLoad = suLockPairsUnder(other, 200, loaded, [&] {
        QElapsedTimer clock;
        clock.start();
        if (suFailed(suVatList(heavy), "get_vat"))
            return false;
        vat.push_back(suMs(clock));
        return true;
    });
    if (!lockedUnderLoad)
        return 2;
    const double idleP50 = suQuantile(idle, 0.5), loadedP50 = suQuantile(loaded, 0.5);
    std::printf("accounting.get_vat (kissa, back to back): p50 %.1f ms, %zu calls\n", suQuantile(vat, 0.5), vat.size());
    std::printf("nagyb's lock+unlock idle:           p50 %6.2f  p99 %6.2f ms\n", idleP50, suQuantile(idle, 0.99));
    std::printf("nagyb's lock+unlock under get_vat:  p50 %6.2f  p99 %6.2f ms  goal p50 within 5 ms of idle: %s\n",
                loadedP50, suQuantile(loaded, 0.99), loadedP50 - idleP50 <= 5 ? "met" : "MISSED");

    // The accounting search: one client alone, then 20 at once.
    std::vector<std::unique_ptr<RpcTestClient>> clients;
    for (int i = 1; i <= SearchClients; ++i) {
        clients.push_back(std::make_unique<RpcTestClient>(server.port()));
        if (!clients.back()->login(QStringLiteral("bench%1").arg(i), QStringLiteral("secret")))
            return 2;
    }
    std::vector<double> alone;
    double serverCpu = 0, ownCpu = 0;
    for (int turn = 0; turn < 1020; ++turn) {
        if (turn == 20) {
            serverCpu = suServerCpuMs(server.processId());
            ownCpu = suOwnCpuMs();
        }
        QElapsedTimer clock;
        clock.start();
        if (suFailed(suSearch(*clients.front(), turn), "search"))
            return 2;
        if (turn >= 20)
            alone.push_back(suMs(clock));
    }
    const double aloneServerCpu = (suServerCpuMs(server.processId()) - serverCpu) / double(alone.size());
    const double aloneOwnCpu = (suOwnCpuMs() - ownCpu) / double(alone.size());
    serverCpu = suServerCpuMs(server.processId());
    ownCpu = suOwnCpuMs();
    std::mutex samplesLock;
    std::vector<double> together;
    std::atomic<bool> searchFailed{false};
    QElapsedTimer span;
    span.start();
    std::vector<QThread *> threads;
    for (int i = 0; i < SearchClients; ++i)
        threads.push_back(QThread::create([&, i] {
            std::vector<double> mine;
            for (int turn = i; span.elapsed() < seconds * 1000; ++turn) {
                QElapsedTimer clock;
                clock.start();
                if (suFailed(suSearch(*clients[size_t(i)], turn), "search")) {
                    searchFailed = true;
                    return;
                }
                mine.push_back(suMs(clock));
            }
            const std::lock_guard<std::mutex> guard(samplesLock);
            together.insert(together.end(), mine.begin(), mine.end());
        }));
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    if (searchFailed)
        return 2;
    const double togetherServerCpu = (suServerCpuMs(server.processId()) - serverCpu) / double(together.size());
    const double togetherOwnCpu = (suOwnCpuMs() - ownCpu) / double(together.size());
    const double aloneP50 = suQuantile(alone, 0.5), togetherP50 = suQuantile(together, 0.5);
    std::printf("accounting search, one client:      p50 %6.2f  p99 %6.2f ms\n", aloneP50, suQuantile(alone, 0.99));
    std::printf("accounting search, %d clients:      p50 %6.2f  p99 %6.2f ms  %.1f calls/s  %.2fx one client's  "
                "goal within 3x: %s\n",
                SearchClients, togetherP50, suQuantile(together, 0.99),
                double(together.size()) * 1000.0 / double(span.elapsed()), togetherP50 / aloneP50,
                togetherP50 <= 3 * aloneP50 ? "met" : "MISSED");
    std::printf("processor time a search, one client: server %.3f ms, clients %.3f ms; %d clients: server %.3f "
                "ms, clients %.3f ms\n",
                aloneServerCpu, aloneOwnCpu, SearchClients, togetherServerCpu, togetherOwnCpu);
    std::fflush(stdout);

    // Another user's lock and unlock while one user writes with the heaviest client SQL
    // there is, back to back: a statement that would run for ever, stopped by the
    // statement limit and, once the user's share of time is spent, by its short slices.
    // The server gives each user its share as it does by default.
    server.stop();
    ReferenceServer::Options shared = options;
    shared.extraArguments << QStringLiteral("--time-share-window-ms") << QStringLiteral("20000");
    server.start(shared);
    RpcTestClient writer(server.port()), otherAgain(server.port());
    if (!writer.login() || !otherAgain.login(QStringLiteral("nagyb"), QStringLiteral("secret2")))
        return 2;
    std::vector<double> writeIdle, underWrites;
    if (!suLockPairs(otherAgain, 20, warm) || !suLockPairs(otherAgain, 200, writeIdle))
        return 2;
    int writes = 0;
    const bool lockedUnderWrites = suLockPairsUnder(otherAgain, 400, underWrites, [&] {
        const QJsonObject reply = writer.sql(QStringLiteral(
            "update demo_currency set note = (select count(*) from fkv_forgalom a, fkv_forgalom b "
            "where a.kont_osszeg + b.kont_osszeg = -1) where code = 'HUF'"));
        // Stopped by its time every time: anything else is a fault of the run.
        if (!errorMessage(reply).contains(QLatin1String("stopped"))) {
            suFailed(reply, "heavy write");
            return false;
        }
        ++writes;
        return true;
    });
    if (!lockedUnderWrites)
        return 2;
    const double writeIdleP99 = suQuantile(writeIdle, 0.99), underWritesP99 = suQuantile(underWrites, 0.99);
    std::printf("nagyb's lock+unlock idle (shares on): p50 %6.2f  p99 %6.2f ms\n", suQuantile(writeIdle, 0.5),
                writeIdleP99);
    std::printf("nagyb's lock+unlock under admin's heaviest write loop (%d writes): p50 %6.2f  p99 %6.2f ms  "
                "goal p99 within 10 ms of idle: %s\n",
                writes, suQuantile(underWrites, 0.5), underWritesP99,
                underWritesP99 - writeIdleP99 <= 10 ? "met" : "MISSED");
    std::fflush(stdout);
    server.stop();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it is measured
    int seconds = 10, readers = -1;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds"))
            seconds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--readers"))
            readers = args[i + 1].toInt();
    }
    return suRun(seconds, readers);
}
