// The repair-order search at scale: service.get_repair_orders over the real transport
// with the flag of a user who answered "No" to the slow-search warning (every order
// comes back) at 2,000, 6,000 and 60,000 repair orders, each with two jobs of two lines
// and an invoice for every third; prints the time per search and per thousand orders
// returned (flat when the cost grows with the rows, not their square), a narrow search,
// and what another user's simple calls wait meanwhile (median, 90th percentile and the
// longest, in ms). Run it from a Release build.

#include "benchsqlite.h"
#include "referenceserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;
using qiro::test::errorMessage;

// A false result here ends the && chain in rbSeed, so the statements after a failed one are not
// run.
bool rbExec(sqlite3 *db, const QByteArray &sql)
{
    return BenchSqlExec(db, sql, "repairorder_bench");
}

// Repair orders from..to-1 (ids above the seed's), their jobs, lines and invoices.
bool rbSeed(const QString &file, int from, int to)
{
    // The file must already hold the server's tables, since only rows are inserted here. rbRun
    // sees to that by starting and stopping the server once beforehand.
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // Counts i from `from` up to and including `to` - 1: 2000 and 6000 give 2000 to 5999. `from`
    // must be below `to`, because the first SELECT gives its row before any bound is tested.
    const QByteArray range = QByteArrayLiteral("WITH RECURSIVE n(i) AS (SELECT ") + QByteArray::number(from) +
                             " UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(to - 1) + ") ";
    const bool ok =
        rbExec(db, "BEGIN") &&
        rbExec(db, range + "INSERT INTO workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                           "visit_date, wkstat_id, payer, owner, advisor, site_id, brand_id, worktype_id, wptype_id, "
                           "ref_id, ref_flag) SELECT 200000 + i, (SELECT min(car_id) FROM car), 'MB', 2026, 100000 + i, "
                           "date('2026-01-01', '+' || (i % 300) || ' days') || ' 08:00:00', date('2026-01-01', '+' || "
                           "(i % 300) || ' days') || ' 08:00:00', 1 + i % 12, (SELECT min(cus_id) FROM customer), "
                           "(SELECT min(cus_id) FROM customer), 1, 1, 1 + i % 3, 1, 1, CASE WHEN i % 50 = 1 THEN "
                           "200000 + i - 1 END, CASE WHEN i % 50 = 1 THEN 'R' END FROM n") &&
        rbExec(db, range + "INSERT INTO job (job_id, wkf_id, job_name, job_status, wptype_id, cre_date) SELECT "
                           "400000 + 2 * i + k, 200000 + i, 'Bench job', 1, 1, '2026-01-01 08:00:00' FROM n, "
                           "(SELECT 0 k UNION ALL SELECT 1)") &&
        rbExec(db, range + "INSERT INTO work_item (witem_id, job_id, witype_id, description, quantity, price, "
                           "discount, tax_rate, item_no, wkstat_id, wptype_id) SELECT 800000 + 4 * i + k, 400000 + 2 "
                           "* i + k / 2, 1 + k % 2, 'Bench line', 1 + k, 1000 * (1 + k), 0, 27, 1 + k, 1, 1 FROM n, "
                           "(SELECT 0 k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3)") &&
        rbExec(db, range + "INSERT INTO invoice (inv_id, inv_type_id, wkf_id, prefix, inv_year, inv_serial, usr_id, "
                           "create_date) SELECT 600000 + i, 2, 200000 + i, 'SZ', 2026, 100000 + i, 1, "
                           "'2026-06-01 10:00:00' FROM n "
                           "WHERE i % 3 = 0") &&
        rbExec(db, "COMMIT");
    // When a statement failed, COMMIT was not reached, and closing the connection rolls the open
    // transaction back.
    sqlite3_close(db);
    return ok;
}

QJsonObject rbSearch(bool everything)
{
    QJsonObject doc{{QStringLiteral("shortdateformat"), QStringLiteral("yyyy.mm.dd.")}};
    // The narrow search names serial 100007, which is order i = 7 of the first batch, so it is in
    // the database at every size.
    if (everything)
        doc.insert(QStringLiteral("search_crit_not_need"), QStringLiteral("y"));
    else
        doc.insert(QStringLiteral("repair_order_number"), QStringLiteral("MB/2026/100007"));
    return doc;
}

// A missing key gives an empty object or array in Qt's JSON classes, so a reply without rows
// counts as 0.
int rbRows(const QJsonObject &reply)
{
    return int(reply.value(QStringLiteral("result"))
                   .toObject()
                   .value(QStringLiteral("pack"))
                   .toObject()
                   .value(QStringLiteral("rows"))
                   .toArray()
                   .size());
}

// The sample below which the fraction of them lies (0.5: the median, 1: the longest).
double rbQuantile(std::vector<double> v, double fraction)
{
    // No samples are left when the other user could not log in; the table then shows zeros.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // With 200 samples, 0.9 takes index 180. A fraction of 1 would give index 200, one past the
    // end, hence the bound at size - 1. For an even count, 0.5 takes the upper of the two middle
    // samples.
    return v[std::min(v.size() - 1, size_t(double(v.size()) * fraction))];
}

bool rbRun()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString file = dir.filePath(QStringLiteral("repairorders.db"));
    ReferenceServer::Options options;
    options.databaseFile = file;
    ReferenceServer server;
    server.start(options);
    server.stop();
    std::printf("%-8s %10s %12s %16s %10s %18s\n", "orders", "returned", "search ms", "ms per 1000 rows",
                "narrow ms", "other p50/p90/max");
    // Each round adds only the orders still lacking (0 to 1999, 2000 to 5999, 6000 to 59999), so
    // no id is inserted twice.
    int seeded = 0;
    for (const int orders : {2000, 6000, 60000}) {
        if (!rbSeed(file, seeded, orders))
            return false;
        seeded = orders;
        server.start(options);
        RpcTestClient heavy(server.port());
        if (!heavy.login())
            return false;
        QElapsedTimer clock;
        // An untimed search first, so that the timed one does not bear the cost of a cold start.
        // An error here ends the run.
        const QJsonObject warm = heavy.call(QStringLiteral("service.get_repair_orders"), {rbSearch(true), QJsonArray()});
        if (!errorMessage(warm).isEmpty()) {
            std::fprintf(stderr, "repairorder_bench: %s\n", qPrintable(errorMessage(warm)));
            return false;
        }
        clock.start();
        const QJsonObject all = heavy.call(QStringLiteral("service.get_repair_orders"), {rbSearch(true), QJsonArray()});
        const double searchMs = double(clock.nsecsElapsed()) / 1e6;
        const int rows = rbRows(all);
        clock.start();
        heavy.call(QStringLiteral("service.get_repair_orders"), {rbSearch(false), QJsonArray()});
        const double narrowMs = double(clock.nsecsElapsed()) / 1e6;
        // Another user's simple call while the heavy search runs, in a thread of its own.
        std::vector<double> waits;
        // Shared by the two threads, hence atomic. The samples need no lock: only the other thread
        // adds to them, and they are read after wait() has returned.
        std::atomic<bool> searching{true};
        QThread *other = QThread::create([&] {
            RpcTestClient simple(server.port());
            if (!simple.login(QStringLiteral("kissa"), QStringLiteral("secret")))
                return;
            QElapsedTimer bound;
            bound.start();
            // Ends with the heavy searches, or after 200 samples or two minutes, whichever is
            // first. A call already under way is finished and counted.
            while (searching && bound.elapsed() < 120000 && waits.size() < 200) {
                QElapsedTimer one;
                one.start();
                simple.query(QStringLiteral("select 1 from dual"));
                waits.push_back(double(one.nsecsElapsed()) / 1e6);
                QThread::msleep(5);
            }
        });
        other->start();
        // A head start for the other user's login, before the heavy searches take up the server.
        QThread::msleep(50);
        for (int i = 0; i < 3; ++i)
            heavy.call(QStringLiteral("service.get_repair_orders"), {rbSearch(true), QJsonArray()});
        searching = false;
        // The thread uses locals of this round by reference, so it must have ended before they go
        // out of scope.
        other->wait();
        delete other;
        // The time per thousand rows is searchMs * 1000 / rows: 150 ms for 6,000 rows gives 25. It
        // is 0 when no rows came back, which avoids a division by zero.
        std::printf("%-8d %10d %12.1f %16.2f %10.1f %6.1f/%.1f/%.1f\n", orders, rows, searchMs,
                    rows > 0 ? searchMs * 1000.0 / rows : 0.0, narrowMs, rbQuantile(waits, 0.5),
                    rbQuantile(waits, 0.9), rbQuantile(waits, 1.0));
        std::fflush(stdout);
        // The server is down while the next round's rbSeed writes to the file directly.
        server.stop();
    }
    return true;
}

} // namespace

// The exit code is 1 when the folder, a seeding, the main login or a warm-up search failed; slow
// figures do not change it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return rbRun() ? 0 : 1;
}
