// The vehicle search at scale: 200,000 vehicles, a search by plate prefix through the
// reference server (the statement the window builds, over the real transport) against
// the same query run straight on SQLite; prints the ratio and its goal (3x), and exits
// with 1 when the goal is missed. Run it from a Release build.

#include "referenceserver.h"
#include "vehicles/register/vehiclesearch.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <sqlite3.h>

#include <algorithm>

namespace {

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

// Runs the statements of one text and drops their rows. SQLite allocates the error text itself, so
// it is printed and given back with sqlite3_free here; the result code alone decides the answer.
bool sbExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (error) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
    return rc == SQLITE_OK;
}

// Prints the reason and returns false, so that sbRun can report and give up in a single return
// statement.
bool sbFail(const char *what)
{
    std::fprintf(stderr, "vehicles_bench: %s\n", what);
    return false;
}

// Turns the statement's name and value pairs into the parameters the client sends: an int goes as
// a NUMBER with a JSON number, every other type as CHAR with its text.
QJsonArray sbParams(const TVehicleSearchStatement &s)
{
    QJsonArray out;
    for (const auto &p : s.params) {
        const bool number = p.second.typeId() == QMetaType::Int;
        out.append(RpcTestClient::param(p.first, number ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                        number ? QJsonValue(p.second.toInt()) : QJsonValue(p.second.toString())));
    }
    return out;
}

bool sbRun()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return sbFail("no temporary folder");
    const QString file = dir.filePath(QStringLiteral("vehicles.db"));
    // The first start is there to create the database file with its tables; the server is stopped
    // again before the rows are written straight into that file.
    ReferenceServer::Options options;
    options.databaseFile = file;
    ReferenceServer server;
    server.start(options);
    server.stop();
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
            return sbFail("cannot open the database");
        // The plate is built from the counter: 0 gives AAA-000 and 27 gives BBA-027. The first
        // letter repeats every 26 rows, so 7,693 of the 200,000 seeded plates start with A. car_id
        // and ref_id are equal, which makes each seeded vehicle its own reference.
        const bool seeded = sbExec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999) "
                               "INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, "
                               "cartype_desc, motor_serial, stock_type) "
                               "SELECT 100000 + i, 100000 + i, 'G' || i, char(65 + i % 26) || char(65 + (i / 26) % 26) "
                               "|| char(65 + (i / 676) % 26) || '-' || substr('000' || (i % 1000), -3, 3), "
                               "'WF0BENCH' || substr('000000000' || i, -9, 9), 1 + i % 3, 'Bench', 'M' || i, 0 "
                               "FROM n");
        sqlite3_close(db);
        if (!seeded)
            return sbFail("cannot seed the vehicles");
    }
    server.start(options);
    RpcTestClient client(server.port());
    if (!client.login())
        return sbFail("cannot log in");

    TVehicleSearchCriteria c;
    c.plate = QStringLiteral("A");
    c.chosenColumns = {0, 1, 2};
    const TVehicleSearchStatement s = BuildVehicleSearch(c, 1);
    const QJsonArray params = sbParams(s);
    qint64 serverBest = std::numeric_limits<qint64>::max();
    int serverRows = 0;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer t;
        t.start();
        const QJsonObject reply = client.query(s.sql, params);
        // The fastest of the nine runs counts, which keeps a run disturbed by other load out of
        // the ratio.
        serverBest = std::min(serverBest, t.nsecsElapsed());
        if (!qiro::test::errorMessage(reply).isEmpty())
            return sbFail(qiro::test::errorMessage(reply).toUtf8().constData());
        serverRows = int(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().size());
    }

    // The same query straight on SQLite: the server's functions as subqueries.
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return sbFail("cannot open the database");
    // LIKE ignores the case of ASCII letters by default. The setting belongs to this connection
    // and makes 'A%' match a capital A alone.
    sbExec(db, "PRAGMA case_sensitive_like = ON");
    const char *direct =
        "SELECT car.car_id, car.car_guid, car.vin_number, car.fin, car.lic_plate_num, car.motor_serial, "
        "CASE WHEN car.deleted IS NULL THEN NULL ELSE '*' END, CASE WHEN car.not_visible IS NULL THEN NULL ELSE '*' "
        "END, car.brand_id, (SELECT brand FROM ncar_brand b WHERE b.brand_id = car.brand_id), "
        "(SELECT 'Y' FROM site_brand sb WHERE sb.brand_id = car.brand_id LIMIT 1), "
        "coalesce((SELECT o.own_order_number FROM vehicle_order o WHERE o.car_guid = car.car_guid "
        "ORDER BY o.vehicle_order_id DESC LIMIT 1), car.order_number), "
        "CASE WHEN ?1 = '' OR instr(car.vin_number, ?1) > 0 THEN NULL ELSE '*' END, "
        "CASE WHEN ?2 = '' OR instr(car.lic_plate_num, ?2) > 0 THEN NULL ELSE '*' END, "
        "CASE WHEN ?3 = '' OR instr(car.motor_serial, ?3) > 0 THEN NULL ELSE '*' END "
        "FROM car car WHERE car.car_id IS NOT NULL AND car.ref_id IN (SELECT v.ref_id FROM car v "
        "WHERE v.lic_plate_num LIKE ?4) AND ifnull(car.stock_type, 0) >= 0 AND car.deleted IS NULL "
        "AND car.not_visible IS NULL";
    qint64 directBest = std::numeric_limits<qint64>::max();
    int directRows = 0;
    for (int run = 0; run < 9; ++run) {
        // The clock covers preparing, binding, stepping and finalizing, so each direct run pays
        // for its own parsing.
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, direct, -1, &stmt, nullptr) != SQLITE_OK)
            return sbFail(sqlite3_errmsg(db));
        // The bound texts are literals that outlive the statement, so SQLITE_STATIC spares SQLite
        // a copy.
        sqlite3_bind_text(stmt, 1, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "A", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, "A%", -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Reading each column as text makes SQLite hand over every value, as the server has to
            // for its reply.
            for (int col = 0; col < sqlite3_column_count(stmt); ++col)
                sqlite3_column_text(stmt, col);
            ++rows;
        }
        sqlite3_finalize(stmt);
        directBest = std::min(directBest, t.nsecsElapsed());
        directRows = rows;
    }
    sqlite3_close(db);
    // Equal counts alone would also hold for two empty answers; the floor of 5000 lies below the
    // 7,693 seeded matches and rules that out.
    if (serverRows != directRows || directRows < 5000)
        return sbFail("the server and SQLite found different rows");
    // At least one nanosecond is taken as the divisor, so the division cannot be by zero.
    const double ratio = double(serverBest) / double(std::max<qint64>(directBest, 1));
    std::printf("vehicle search, plate prefix over 200000 vehicles: %d rows, server %.1f ms, SQLite %.1f ms, "
                "%.2fx  goal 3.0x %s\n",
                serverRows, serverBest / 1e6, directBest / 1e6, ratio, ratio <= 3.0 ? "met" : "MISSED");
    return ratio <= 3.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return sbRun() ? 0 : 1;
}
