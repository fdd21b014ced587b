// The accounting query window at a dealership group's size: 1,000,000 posted invoice
// items on the reference server (forty accounts, two years, five items a document), the
// window opened from its menu entry as the demo accountant, its result run for one
// account (25,000 items) and then for one document number of it. Each result is run
// several times (--rounds N, 5 unless given), by turns with a plain client sending the
// window's statement again; it prints the medians of the window's time from the click
// to its rows shown, the server's time for the window's calls, the time a data set
// takes to parse the same reply and the plain client's round trip, and the ratio of
// the window's time to parse plus server (goal: 2x); and the server's time for a ledger
// query (one account over one month, sorted by day, goal: under 2 s). The account's rows
// are then sorted, filtered and grouped by the grid's engine beside plain loops over the
// same values. Run it from an optimised build; the seeded database is made once per run
// in a temporary folder.

#include "benchmedian.h"
#include "crawler.h"
#include "benchsqlite.h"
#include "referenceserver.h"

#include "accounting/reports/kmlekerdezes.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/programunits.h"
#include "framework/ui/zapplication.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <vector>

using namespace qiro::crawl;
using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

constexpr int Postings = 1000000;

bool abExec(sqlite3 *db, const QByteArray &sql)
{
    return BenchSqlExec(db, sql, "accounting_bench");
}

// Posted invoice items above the seed's keys: document "AB<n/5>/2026", account one of
// forty, a day of two years, debit and credit by turns.
bool abSeed(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // The ledger's change-log triggers call the server's own functions: they are set
    // aside for the load and put back after it (the log is not what is measured).
    QList<QByteArray> triggers;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "select name, sql from sqlite_master where type = 'trigger' and tbl_name = 'fkv_forgalom'",
                           -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            abExec(db, "DROP TRIGGER " + QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
            triggers << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
    }
    const bool ok =
        abExec(db, "BEGIN") &&
        abExec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       QByteArray::number(Postings - 1) +
                       ") INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                       "dim1_kont_fkv_szam, dim2_kont_datum, kont_teljdat, dim4_kont_telephely, bizonylattipus) "
                       "SELECT 5000000 + i, CASE WHEN i % 2 = 0 THEN 'T' ELSE 'K' END, 'AB' || (i / 5) || '/2026', "
                       "1000 + (i * 37) % 250000, 'K', CAST(311 + (i % 40) * 11 AS TEXT), "
                       "date('2025-01-01', '+' || (i % 730) || ' days') || ' 00:00:00', "
                       "date('2025-01-01', '+' || (i % 730) || ' days') || ' 00:00:00', '001', 'S' FROM n") &&
        abExec(db, "COMMIT") && abExec(db, "ANALYZE");
    for (const QByteArray &trigger : std::as_const(triggers))
        abExec(db, trigger);
    sqlite3_close(db);
    return ok;
}

double abServerMs(const ReferenceServer &server)
{
    RpcTestClient client(server.port());
    return client.call(QStringLiteral("test.server_time")).value(QStringLiteral("result")).toDouble();
}

// The window's last query sent once more by a plain client (its round trip: the
// server's work with the reply's writing and transfer) and the milliseconds a data set
// takes to load that reply; false when the window sent no query.
bool abPlainRun(ReferenceServer &server, double *parseMs, double *roundTripMs, int *rows)
{
    const QList<ReferenceServer::Request> sent = server.requests(true);
    const QList<QJsonArray> queries = qiro::test::paramsOf(sent, QStringLiteral("db.execute_query"));
    if (queries.isEmpty())
        return false;
    RpcTestClient client(server.port());
    if (!client.login(QStringLiteral("kissa"), QStringLiteral("secret")))
        return false;
    QElapsedTimer trip;
    trip.start();
    client.call(QStringLiteral("db.execute_query"), queries.last());
    *roundTripMs = double(trip.nsecsElapsed()) / 1e6;
    const QByteArray reply = client.lastReply().body;
    TZRpcClientDBDataset dataSet;
    dataSet.LoadJsonReply(reply); // warm, as a program that loads replies again and again is
    QElapsedTimer clock;
    clock.start();
    dataSet.LoadJsonReply(reply);
    *parseMs = double(clock.nsecsElapsed()) / 1e6;
    *rows = dataSet.RecordCount();
    return true;
}

struct Run
{
    const char *what;
    double windowMs = 0, serverMs = 0, parseMs = 0, roundTripMs = 0;
    int rows = 0;
};

// Clicks the window's refresh and times it to its rows shown, then runs its query as a
// plain client does, by turns, rounds times; the medians of each are kept. False when
// the window and the plain client got different rows.
bool abRefresh(Run &r, TKMLekerdezesForm *w, ReferenceServer &server, int rounds)
{
    std::vector<double> window, onServer, parse, roundTrip;
    for (int round = 0; round < rounds; ++round) {
        // What earlier steps left to do (a repaint after the typing) is not the refresh's.
        QCoreApplication::processEvents();
        server.requests(true);
        const double serverBefore = abServerMs(server);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
        QCoreApplication::processEvents();
        window.push_back(double(clock.nsecsElapsed()) / 1e6);
        onServer.push_back(abServerMs(server) - serverBefore);
        const int shown = w->Result()->Active() ? w->Result()->RecordCount() : -1;
        double parseMs = 0, tripMs = 0;
        if (!abPlainRun(server, &parseMs, &tripMs, &r.rows))
            return false;
        if (r.rows != shown) {
            std::fprintf(stderr, "accounting_bench: %s: the window shows %d rows, the plain client got %d\n", r.what,
                         shown, r.rows);
            return false;
        }
        parse.push_back(parseMs);
        roundTrip.push_back(tripMs);
    }
    r.windowMs = BenchMedian(window);
    r.serverMs = BenchMedian(onServer);
    r.parseMs = BenchMedian(parse);
    r.roundTripMs = BenchMedian(roundTrip);
    return true;
}

// Sorting, filtering and grouping the window's rows as its grid's engine does, each
// from a first read of the column (a new engine given the data set, as after a new
// result), beside the same work on plain vectors of the values: the grid family's
// measure. Medians of rounds taken by turns.
struct GridRun
{
    double sortMs = 0, plainSortMs = 0, filterMs = 0, plainFilterMs = 0, groupMs = 0, plainGroupMs = 0;
    int filtered = 0, groups = 0;
};

TZcxGridDBColumn *abColumn(TKMLekerdezesForm *w, const QString &caption)
{
    for (int i = 0; i < w->tv->ColumnCount(); ++i)
        if (w->tv->GetColumn(i)->Caption() == caption)
            return w->tv->GetColumn(i);
    std::fprintf(stderr, "accounting_bench: the result has no column \"%s\"\n", qPrintable(caption));
    return nullptr;
}

bool abGrid(GridRun &g, TKMLekerdezesForm *w, int rounds)
{
    using qiro::detail::PlainValue;
    using qiro::grid::FilterCondition;
    using qiro::grid::SortOrder;
    TZcxGridDBColumn *amountColumn = abColumn(w, QStringLiteral("Összeg"));
    TZcxGridDBColumn *documentColumn = abColumn(w, QStringLiteral("Bizonylatszám"));
    TZRpcClientDBQuery *q = w->Result();
    if (!amountColumn || !documentColumn || !q->Active())
        return false;
    const TField *amountField = q->FindField(amountColumn->FieldName());
    const TField *documentField = q->FindField(documentColumn->FieldName());
    std::vector<double> amounts;
    std::vector<QString> documents;
    {
        PlainValue value(PlainValue::Float);
        q->ReadColumn(amountField, value, [&](int) { amounts.push_back(value.got == PlainValue::Float ? value.number : 0); });
        QString text;
        PlainValue textValue(PlainValue::Text);
        textValue.text = &text;
        q->ReadColumn(documentField, textValue, [&](int) { documents.push_back(text); });
    }
    constexpr double Threshold = 126000;
    const FilterCondition filter{amountField->FieldName(), FilterCondition::Greater, Threshold};
    const auto timed = [](const std::function<void()> &work) {
        QElapsedTimer clock;
        clock.start();
        work();
        return double(clock.nsecsElapsed()) / 1e6;
    };
    std::vector<double> sort, plainSort, filtering, plainFilter, group, plainGroup;
    // An engine arranged first and then given the data set reads the column and arranges
    // the rows once.
    const auto engineRun = [&](const std::function<void(qiro::grid::RowEngine &)> &arrange,
                               const std::function<void(qiro::grid::RowEngine &)> &count) {
        qiro::grid::RowEngine engine;
        arrange(engine);
        q->SetColumnReaderCache(nullptr);
        const double ms = timed([&] { engine.setDataSet(q); });
        count(engine);
        return ms;
    };
    for (int round = 0; round < rounds; ++round) {
        sort.push_back(engineRun(
            [&](qiro::grid::RowEngine &e) { e.setSortColumns({{amountField->FieldName(), SortOrder::Ascending}}); },
            [](qiro::grid::RowEngine &) {}));
        plainSort.push_back(timed([&] {
            std::vector<int> order(amounts.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return amounts[size_t(a)] < amounts[size_t(b)]; });
        }));
        filtering.push_back(engineRun([&](qiro::grid::RowEngine &e) { e.setFilter({filter}); },
                                      [&](qiro::grid::RowEngine &e) { g.filtered = e.dataRowCount(); }));
        int plainRows = 0;
        plainFilter.push_back(timed([&] {
            std::vector<int> rows;
            rows.reserve(amounts.size());
            for (size_t i = 0; i < amounts.size(); ++i)
                if (amounts[i] > Threshold)
                    rows.push_back(int(i));
            plainRows = int(rows.size());
        }));
        group.push_back(engineRun([&](qiro::grid::RowEngine &e) { e.setGroupColumns({documentField->FieldName()}); },
                                  [&](qiro::grid::RowEngine &e) { g.groups = int(e.groups().size()); }));
        int plainGroups = 0;
        plainGroup.push_back(timed([&] {
            std::unordered_map<QString, std::vector<int>> groups;
            for (size_t i = 0; i < documents.size(); ++i)
                groups[documents[i]].push_back(int(i));
            plainGroups = int(groups.size());
        }));
        if (plainRows != g.filtered || plainGroups != g.groups) {
            std::fprintf(stderr, "accounting_bench: the grid kept %d rows in %d groups, the plain loops %d in %d\n",
                         g.filtered, g.groups, plainRows, plainGroups);
            return false;
        }
    }
    g.sortMs = BenchMedian(sort);
    g.plainSortMs = BenchMedian(plainSort);
    g.filterMs = BenchMedian(filtering);
    g.plainFilterMs = BenchMedian(plainFilter);
    g.groupMs = BenchMedian(group);
    g.plainGroupMs = BenchMedian(plainGroup);
    return true;
}

bool abSelect(TKMLekerdezesForm *w, const QString &dimension, const QString &value)
{
    // Out of a dimension opened before, back to the kind's dimensions.
    for (int up = 0; up < 3; ++up) {
        bool shown = false;
        for (int i = 0; i < w->lbDim->count() && !shown; ++i)
            shown = w->lbDim->item(i)->text().trimmed().endsWith(dimension);
        if (shown)
            break;
        w->lbDim->setCurrentRow(w->PathCount() - 1);
        QTest::keyClick(w->lbDim, Qt::Key_Left);
    }
    for (int i = 0; i < w->lbDim->count(); ++i) {
        if (!w->lbDim->item(i)->text().trimmed().endsWith(dimension))
            continue;
        w->lbDim->setCurrentRow(i);
        QTest::keyClick(w->lbDim, Qt::Key_Right);
        // Account numbers nest by their leading digits: the branches on the way open first.
        for (int n = 1; n < value.size(); ++n) {
            w->edSearch->clear();
            QTest::keyClicks(w->edSearch, value.left(n));
            if (w->lbDim->currentItem() && w->lbDim->currentItem()->text().trimmed() == QStringLiteral("+ ") + value.left(n))
                QTest::keyClick(w->lbDim, Qt::Key_Right);
        }
        w->edSearch->clear();
        QTest::keyClicks(w->edSearch, value);
        if (w->lbDim->currentRow() < w->PathCount() || w->Rows().at(w->lbDim->currentRow()).value != value) {
            std::fprintf(stderr, "accounting_bench: the quick search for %s stopped at \"%s\"\n", qPrintable(value),
                         w->lbDim->currentItem() ? qPrintable(w->lbDim->currentItem()->text()) : "");
            return false;
        }
        QTest::keyClick(w->lbDim, Qt::Key_Insert);
        return true;
    }
    QStringList shown;
    for (int i = 0; i < w->lbDim->count(); ++i)
        shown << w->lbDim->item(i)->text().trimmed();
    std::fprintf(stderr, "accounting_bench: no \"%s\" = %s among: %s\n", qPrintable(dimension), qPrintable(value),
                 qPrintable(shown.join(QStringLiteral(" | "))));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TZApplication app(argc, argv);
    int rounds = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
    qiro::InitializeProgramUnits();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    ReferenceServer::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("accounting.db"));
    ReferenceServer server;
    server.start(options);
    server.stop();
    QElapsedTimer seeding;
    seeding.start();
    if (!abSeed(options.databaseFile))
        return 2;
    std::printf("seeded %d posted items in %.1f s\n", Postings, double(seeding.elapsed()) / 1000);
    server.start(options);

    // The server's own answer to a ledger query: one account over one month, by day.
    {
        RpcTestClient client(server.port());
        if (!client.login(QStringLiteral("kissa"), QStringLiteral("secret")))
            return 2;
        const double before = abServerMs(server);
        QElapsedTimer clock;
        clock.start();
        const QJsonObject reply = client.query(QStringLiteral(
            "select kont_id, kont_bizszam, dim2_kont_datum, t_osszeg, k_osszeg from fkv_forgalom where "
            "dim1_kont_fkv_szam = '366' and dim2_kont_datum between '2026-03-01 00:00:00' and '2026-03-31 "
            "00:00:00' and kont_status = 'K' order by dim2_kont_datum, kont_id"));
        const double wallMs = double(clock.nsecsElapsed()) / 1e6;
        const double serverMs = abServerMs(server) - before;
        const int rows = int(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().size());
        std::printf("ledger query (one account, one month): %d rows, server %.1f ms, round trip %.1f ms  goal < 2000 ms "
                    "%s\n",
                    rows, serverMs, wallMs, serverMs < 2000 ? "met" : "MISSED");
    }

    int exitCode = 0;
    {
        TZGlobalData globalData;
        CrawlSession session(server.url(), QStringLiteral("kissa"), QStringLiteral("secret"));
        if (!session.ok()) {
            std::fprintf(stderr, "accounting_bench: %s\n", qPrintable(session.error()));
            return 2;
        }
        TModuleOpeners::Call(session.form(), QStringLiteral("Open_KMLekerdezes_3"), {}, QStringLiteral("accounting"));
        TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
        if (!w) {
            std::fprintf(stderr, "accounting_bench: the query window did not open\n");
            return 2;
        }
        QList<Run> runs{{"one account"}, {"and one document number"}};
        GridRun grid;
        if (!abSelect(w, QStringLiteral("Főkönyvi szám"), QStringLiteral("366")) ||
            !abRefresh(runs[0], w, server, rounds) || !abGrid(grid, w, rounds))
            return 2;
        if (!abSelect(w, QStringLiteral("Bizonylatszám"), QStringLiteral("AB4321/2026")) ||
            !abRefresh(runs[1], w, server, rounds))
            return 2;
        // Medians of the rounds; the round trip is the window's query sent once more by a
        // plain client, for comparison.
        std::printf("medians of %d rounds, the window and a plain client by turns\n", rounds);
        std::printf("%-28s %9s %11s %10s %10s %14s %8s\n", "accounting query window", "rows", "window ms", "server ms",
                    "parse ms", "round trip ms", "ratio");
        for (const Run &r : runs) {
            const double ratio = r.windowMs / std::max(0.001, r.parseMs + r.serverMs);
            std::printf("%-28s %9d %11.1f %10.1f %10.1f %14.1f %7.2fx  goal 2.0x %s\n", r.what, r.rows, r.windowMs,
                        r.serverMs, r.parseMs, r.roundTripMs, ratio, ratio <= 2.0 ? "met" : "MISSED");
            if (ratio > 2.0)
                exitCode = 1;
        }
        // The grid family's goals (filtering and grouping from a first read within 3x the
        // plain loops) are set at 1,000,000 rows, whose values no longer fit the processor's
        // caches (grid_bench); an account's rows do, and the plain loops run from them: so
        // these ratios are printed beside the family's, not judged by its goals.
        std::printf("\n%-44s %9s %9s %8s\n", "the account's rows in the grid's engine", "grid ms", "plain ms", "ratio");
        const auto gridRatio = [](const QString &what, double gridMs, double plainMs) {
            std::printf("%-44s %9.1f %9.1f %7.2fx\n", qPrintable(what), gridMs, plainMs,
                        gridMs / std::max(0.001, plainMs));
        };
        gridRatio(QStringLiteral("sort by amount"), grid.sortMs, grid.plainSortMs);
        gridRatio(QStringLiteral("filter by amount (%1 rows kept)").arg(grid.filtered), grid.filterMs, grid.plainFilterMs);
        gridRatio(QStringLiteral("group by document (%1 groups)").arg(grid.groups), grid.groupMs, grid.plainGroupMs);
        w->close();
        QCoreApplication::processEvents();
    }
    server.stop();
    return exitCode;
}
