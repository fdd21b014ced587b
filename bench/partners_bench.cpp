// The partner search over 200,000 partners: the first page of a search by a name
// prefix, as the register sends it (through the reference server over HTTP, the reply
// loaded into a data set and shown in the result grid), beside the same statement run
// straight on SQLite on the same database file. The partners are made here, not in the
// demo seed. The ratio of the two is printed after the run; the goal is within 3x.
//
// Run from a Release build: partners_bench [--partners N] [benchmark options].

#include "appserver.h"
#include "controls/zgrid.h"
#include "database.h"
#include "framework/columndefs.h"
#include "partners/customersearchcolumns.h"
#include "partners/partnersearchsql.h"
#include "referenceserver.h"
#include "rpc/rpcdataset.h"
#include "sqlcompat.h"
#include "testpaths.h"

#include <QApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

namespace {

// The count is read when pb() first runs and seeds the database, so main must take --partners from
// the command line before anything calls pb(). A later change would alter only the printed
// summary, not the data.
int benchPartners = 200000;
// Serves as the row limit of the built statement and as the most grid rows whose cells are read,
// so the two stay in step.
constexpr int pageRows = 30;

// Shared by both benchmarks: one seeded database file, one statement, and two ways to reach them,
// by HTTP through the client and in this process through the AppServer. The reporter adds the
// measured times.
struct PbBench
{
    qiro::test::ReferenceServer server;
    std::unique_ptr<qiro::test::RpcTestClient> client;
    std::unique_ptr<qiro::server::AppServer> direct;
    QStringList sql;
    // Real time per iteration by benchmark name, in the unit the benchmark is registered with.
    // Both use milliseconds, and main prints the values as ms without converting them.
    std::map<std::string, double> nsPerRun;
};

// Surnames and fore names combined with a running number: 400 distinct name stems.
QString pbCase(const QString &expression, const QStringList &values)
{
    // Values {Kovács, Nagy} on mod(n, 20) give "case mod(n, 20) when 0 then 'Kovács' when 1 then
    // 'Nagy' end". There is no else branch, so a number past the list gives null. The values are
    // quoted but not escaped, so none may hold an apostrophe.
    QString out = QStringLiteral("case ") + expression;
    for (int i = 0; i < values.size(); ++i)
        out += QStringLiteral(" when %1 then '%2'").arg(i).arg(values.at(i));
    return out + QStringLiteral(" end");
}

// Surnames and fore names by the running number: 400 name stems, each with its share.
void pbSeed(qiro::test::RpcTestClient &admin, int partners)
{
    // The surname is picked by mod(n, 20) and the fore name by mod(trunc(n / 20), 20): n = 43
    // gives entries 3 and 2, Szabó István. Both lists must keep 20 entries, or the mod in the
    // matching expression must change with them.
    const QStringList surnames{QStringLiteral("Kovács"), QStringLiteral("Nagy"),   QStringLiteral("Tóth"),
                               QStringLiteral("Szabó"),  QStringLiteral("Horváth"), QStringLiteral("Varga"),
                               QStringLiteral("Kiss"),   QStringLiteral("Molnár"), QStringLiteral("Németh"),
                               QStringLiteral("Farkas"), QStringLiteral("Balogh"), QStringLiteral("Papp"),
                               QStringLiteral("Takács"), QStringLiteral("Juhász"), QStringLiteral("Lakatos"),
                               QStringLiteral("Mészáros"), QStringLiteral("Oláh"), QStringLiteral("Simon"),
                               QStringLiteral("Rácz"),   QStringLiteral("Fekete")};
    const QStringList forenames{QStringLiteral("Péter"),  QStringLiteral("László"), QStringLiteral("István"),
                                QStringLiteral("Gábor"),  QStringLiteral("Zoltán"), QStringLiteral("Anna"),
                                QStringLiteral("Éva"),    QStringLiteral("Katalin"), QStringLiteral("Judit"),
                                QStringLiteral("Márta"),  QStringLiteral("József"), QStringLiteral("János"),
                                QStringLiteral("Ágnes"),  QStringLiteral("Erzsébet"), QStringLiteral("Ildikó"),
                                QStringLiteral("Tamás"),  QStringLiteral("Attila"), QStringLiteral("Zsófia"),
                                QStringLiteral("Balázs"), QStringLiteral("Krisztina")};
    // Ten rows holding the digits 0 to 9. The insert joins this set with itself four times, one
    // for each decimal place, which gives the 10,000 numbers of a chunk.
    const QString digits = QStringLiteral("(select 0 d from dual union all select 1 from dual union all select 2 from "
                                          "dual union all select 3 from dual union all select 4 from dual union all "
                                          "select 5 from dual union all select 6 from dual union all select 7 from "
                                          "dual union all select 8 from dual union all select 9 from dual)");
    const QString surname = pbCase(QStringLiteral("mod(n, 20)"), surnames);
    const QString forename = pbCase(QStringLiteral("mod(trunc(n / 20), 20)"), forenames);
    // Must equal the number of rows the four-way join makes. A larger step would leave gaps in the
    // numbers, and a smaller one would produce the same cus_id twice.
    constexpr int chunk = 10000;
    for (int base = 0; base < partners; base += chunk) {
        // The outer where trims the last chunk: with 25,000 partners the base 20,000 still
        // generates 10,000 numbers, but only those below 25,000 are inserted. The three texts go
        // in with one arg call, which fills %2, %3 and %4 in a single pass after %1 is gone.
        const QString insert =
            QStringLiteral("insert into customer (cus_id, cus_code, cus_name, surname, forename, cus_city, "
                           "cus_postcode, cus_address, cus_tel, country_code_id) "
                           "select n + 100000, 'B' || (n + 100000), %3 || ' ' || %4 || ' ' || n, %3, %4, "
                           "case mod(n, 3) when 0 then 'Budapest' when 1 then 'Győr' else 'Szeged' end, "
                           "'1' || lpad(mod(n, 1000), 3, '0'), 'Fő utca ' || mod(n, 200), '+36 1 ' || n, 1 "
                           "from (select %1 + a.d * 1000 + b.d * 100 + c.d * 10 + e.d n from %2 a, %2 b, %2 c, %2 e) x "
                           "where n < %5")
                .arg(base)
                .arg(digits, surname, forename)
                .arg(partners);
        const QJsonObject reply = admin.sql(insert);
        // Stops the whole program, since a missing chunk would leave fewer partners than the
        // summary states.
        if (!qiro::test::errorMessage(reply).isEmpty()) {
            std::fprintf(stderr, "seeding failed: %s\n", qPrintable(qiro::test::errorMessage(reply)));
            std::exit(1);
        }
    }
}

PbBench &pb()
{
    // A function-local static, so the server start and the seeding happen once however often the
    // benchmark library calls the functions again to settle its iteration count.
    static PbBench *b = [] {
        auto *bench = new PbBench;
        bench->server.start();
        qiro::test::RpcTestClient admin(bench->server.port());
        if (!admin.login()) {
            std::fprintf(stderr, "login failed\n");
            std::exit(1);
        }
        pbSeed(admin, benchPartners);
        bench->client = std::make_unique<qiro::test::RpcTestClient>(bench->server.port());
        bench->client->login();
        // The statement of a fast search for a name prefix, with the default columns.
        qiro::partners::TPartnerSearchCriteria criteria;
        // Matches Szabó László, surname 3 and fore name 1, so the numbers with n mod 400 = 23. Of
        // 200,000 seeded partners that is 500, well over one page, so the row limit has an effect.
        criteria.fullName = QStringLiteral("Szabó Lá");
        QStringList chosen = qiro::partners::DefaultSearchFieldChoice();
        qiro::partners::TPartnerSearchContext context;
        context.fastRowLimit = pageRows;
        qiro::partners::PartnerSearchSql builder(criteria, chosen, context);
        std::array<QString, qiro::partners::DuplicateSlotCount> duplicates;
        QString error;
        builder.Build(0, duplicates, bench->sql, error);
        // The same database file, opened in this process for the straight run.
        qiro::server::ServerOptions options;
        options.databaseFile = bench->server.databaseFile();
        options.schemaDir = qiro::test::ServerSchemaDir();
        bench->direct = std::make_unique<qiro::server::AppServer>(options);
        return bench;
    }();
    return *b;
}

void BM_SearchThroughTheServer(benchmark::State &state)
{
    // Called ahead of the loop, so that building the server and the data on first use stays out of
    // the measured time.
    PbBench &b = pb();
    const QString sql = b.sql.join(QLatin1Char('\n'));
    int rows = 0;
    for (auto _ : state) {
        // The reply arrives as a parsed object and is written back to compact JSON for the data
        // set, so the measured time includes that extra step as well as the round trip.
        const QJsonObject reply = b.client->query(sql);
        TZRpcClientDBDataset dataSet;
        dataSet.LoadJsonReply(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        // The grid shows the first page: only the cells on screen are read.
        TZDataSource source;
        // The data set, the source and the view are declared in this order so that they are
        // destroyed in reverse, the view before the source and the data set it reads from.
        source.SetDataSet(&dataSet);
        TZcxGridDBTableView view;
        for (const TZColumnDef &d : qiro::partners::CustomerSearchColumnDefs())
            if (d.DefaultChosen)
                view.CreateColumn()->SetFieldName(d.FieldName);
        view.SetDataSource(&source);
        for (int r = 0; r < std::min(view.RowCount(), pageRows); ++r)
            for (int c = 0; c < view.ColumnCount(); ++c)
                benchmark::DoNotOptimize(view.CellText(r, c));
        rows = dataSet.RecordCount();
    }
    // The row count of the last iteration. Both benchmarks report it under the same name, so a
    // difference between the two results shows in the output.
    state.counters["rows"] = rows;
}

void BM_SearchStraightOnSqlite(benchmark::State &state)
{
    PbBench &b = pb();
    // Translated once, outside the loop: the straight run pays for SQLite's own work, not for the
    // translation from the Oracle form.
    const qiro::server::TranslatedSql t = qiro::server::translateOracleSql(b.sql.join(QLatin1Char('\n')));
    const QByteArray text = t.sql.toUtf8();
    sqlite3 *db = b.direct->database().handle();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        // Preparing is part of each iteration, so compiling the statement is measured too. On
        // failure the loop has to be left by hand, as SkipWithError does not leave the body and
        // stmt is null.
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Fetching every column as text makes SQLite produce the values, not just step over
            // the rows.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    state.counters["rows"] = rows;
}

// Registered without arguments or fixed iterations, which would add a suffix to the names; main
// looks the times up by the bare function names.
BENCHMARK(BM_SearchThroughTheServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStraightOnSqlite)->Unit(benchmark::kMillisecond);

class PbReporter : public benchmark::ConsoleReporter
{
public:
    // Stores the times and then passes the runs on, so the usual console table still appears. If a
    // name is reported more than once, the last time is kept.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            pb().nsPerRun[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--partners")
            benchPartners = std::atoi(argv[i + 1]);
    std::vector<char *> args;
    // Copies the arguments without --partners and its value, so that the benchmark library gets
    // only the rest. The extra ++i skips the value.
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--partners") {
            ++i;
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = int(args.size());
    // Has to come before QApplication, which picks its platform plugin when it is constructed. A
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&count, args.data());
    PbReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto &t = pb().nsPerRun;
    const auto server = t.find("BM_SearchThroughTheServer"), sqlite = t.find("BM_SearchStraightOnSqlite");
    // A benchmark filter can leave either time out, and then no ratio is printed. The check on the
    // SQLite time also keeps the division from zero.
    if (server != t.end() && sqlite != t.end() && sqlite->second > 0)
        std::printf("\n%d partners, first page of %d rows: through the server %.2f ms, straight on SQLite %.2f ms, "
                    "ratio %.2f (goal: 3 or less)\n",
                    benchPartners, pageRows, server->second, sqlite->second, server->second / sqlite->second);
    benchmark::Shutdown();
    return 0;
}
