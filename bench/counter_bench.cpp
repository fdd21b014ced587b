// The counters' look-ups at an importer's size: the demo database as `scripts/run` makes it,
// grown to 10x, 100x and 1,000x a unit of 1,000 parts (each with a sale price and a
// price-list reference), 200 partners, 200 vehicles with a repair order and a half each,
// 200 buyer orders of those vehicles and 200 supplier order lines of years ago — at the
// largest 1,000,000 parts, 200,000 partners and vehicles, 300,000 repair orders. Every
// look-up a window makes on typing or opening is run several times (--rounds N, 5 unless
// given) as the demo user whose job it is, through the real transport and the request the
// window itself builds: the part search by a number's and a name's beginning, by a word of
// the name, a number typed on a counter line (by its search form and as typed), the
// supplier order list as it opens, the partner search by a name, a code and a tax number,
// the vehicle search by a plate and a VIN, the repair-order search by a plate and the open
// buyer orders of a vehicle. The seeded rows share no beginning with what is looked up but
// for one search ("a number many parts share"), whose rows grow with the table. It prints
// each call's median, its rows and the virtual machine's steps the server counted, per
// size, and the growth per x10; --plans prints the plan of each statement a window sends
// at the largest size; --sizes 10,100 picks the factors. Goal: every look-up within 300 ms
// at 1,000x, a counter line's within 20 ms, and a look-up's cost growing with its rows, not
// with the tables. Run it from an optimised build.

#include "benchmedian.h"
#include "benchtable.h"
#include "referenceserver.h"

#include "base/jsondoc.h"
#include "framework/columndefs.h"
#include "parts/core/articlelistrequest.h"
#include "parts/core/suporderlist.h"
#include "partners/customersearchcolumns.h"
#include "partners/partnersearchsql.h"
#include "vehicles/register/vehiclesearch.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

// One look-up to be timed. The label in `what` is printed, keys the results map in main, and by
// its "counter line" beginning picks the stricter goal, so labels must stay unique and that
// beginning must be kept.
struct Call
{
    QString what;
    // Must be one of the users main logs in: main looks the client up by this name and
    // dereferences it, and a name absent from the map would give a null pointer.
    const char *user;
    // One run: the rows found, or -1 with the error.
    std::function<int(RpcTestClient &, QString *error)> run;
    // A statement the window sends, for its plan (empty: the server's own method).
    std::function<std::pair<QString, QJsonArray>()> statement;
};

// Adds the server's step count to the shared bench figures. The growth table at the end copies
// these into plain BenchMeasure, which drops the steps, so they appear only in the lines printed
// per size.
struct Measure : BenchMeasure
{
    double steps = 0;
};

// A missing key or a value of another type turns into an empty array in Qt's JSON classes, so an
// error reply looks like "no rows" here. Callers must check the error separately.
QJsonArray cbRows(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
}

// Takes the rows as an argument because replies nest them differently: most have them under
// result, the repair-order search under result.pack.
int cbRowsOrError(const QJsonObject &reply, const QJsonArray &rows, QString *error)
{
    // A missing key gives an undefined value, for which isNull() is false, so only a reply that
    // carries an explicit null error counts as a success.
    if (!reply.value(QStringLiteral("error")).isNull()) {
        *error = qiro::test::errorMessage(reply);
        return -1;
    }
    return int(rows.size());
}

// Builds the positional parameters of the part search, the document first and the wanted columns
// second, from the request builder the window uses.
QJsonArray cbSearchRequest(const TArticleSearchCriteria &criteria)
{
    const TArticleListRequest request = BuildArticleListRequest(criteria);
    // The request document is not a Qt JSON object, so it is carried over as text and parsed
    // again.
    const QJsonValue document = QJsonDocument::fromJson(qiro::toJsonText(request.document).toUtf8()).object();
    return QJsonArray{document, QJsonArray::fromStringList(request.columns)};
}

int cbPartSearch(RpcTestClient &c, const std::function<void(TArticleSearchCriteria &)> &set, QString *error)
{
    TArticleSearchCriteria criteria;
    // Set before the caller's function runs, so that a look-up can still override it.
    criteria.storedChoice = 2;
    set(criteria);
    const QJsonObject reply = c.call(QStringLiteral("stock.get_article_list"), cbSearchRequest(criteria));
    return cbRowsOrError(reply, cbRows(reply), error);
}

// Resolves one typed number as a counter line does. There is no row list to count: the result is 1
// when the procedure hands back a positive article id and 0 when it finds none, which is not an
// error.
int cbArticleDatas(RpcTestClient &c, const QString &typed, bool bySearchForm, QString *error)
{
    // Shortens the parameter list below. The INOUT values sent as null are there for the procedure
    // to fill in.
    const auto p = [](const char *name, const QString &kind, const QJsonValue &value, const char *inout) {
        return RpcTestClient::param(QString::fromLatin1(name), kind, value, QString::fromLatin1(inout));
    };
    const QJsonObject reply = c.procedure(
        QStringLiteral("ARTICLE_DATAS"),
        QJsonArray{p("artid", QStringLiteral("INTEGER"), QJsonValue(), "INOUT"),
                   p("pSUPPLIER", QStringLiteral("INTEGER"), QJsonValue(), "INOUT"),
                   p("wnumber", QStringLiteral("STRING"), typed, "INOUT"),
                   p("psysnonym", QStringLiteral("STRING"),
                     bySearchForm ? QJsonValue(QStringLiteral("y")) : QJsonValue(), "IN"),
                   p("partname", QStringLiteral("STRING"), QJsonValue(), "OUT")});
    if (!reply.value(QStringLiteral("error")).isNull()) {
        *error = qiro::test::errorMessage(reply);
        return -1;
    }
    // toInteger() gives 0 for a null or missing id, so "not found" falls out as 0 without a check
    // of its own.
    return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("artid")).toInteger() > 0 ? 1 : 0;
}

// Returns the statement with its parameters instead of running it, as the two builders below do,
// so that the same text can be timed and have its plan printed.
std::pair<QString, QJsonArray> cbSupplierOrderList(const QDate &today)
{
    qiro::parts::TSupOrderListFilter f;
    f.byItems = true;
    f.ownSiteId = 1;
    // The seeded supplier order lines carry state 20 too, so this list of states does not shut
    // them out.
    f.states = {20, 30, 40, 70};
    // Counted back from the server's day: for 2024-03-31 the range begins on 2024-03-01.
    f.creFrom = today.addDays(-30);
    f.creTo = today;
    const qiro::parts::TSupOrderListQuery q = qiro::parts::BuildSupOrderListQuery(f);
    QJsonArray params = qiro::test::QueryParams(q.params);
    params.append(RpcTestClient::param(QStringLiteral("langid"), QStringLiteral("NUMBER"), 1));
    return {q.sql, params};
}

// The parameter list returned is empty: what `set` puts in the criteria reaches the server inside
// the SQL text the builder writes.
std::pair<QString, QJsonArray> cbPartnerSearch(const std::function<void(qiro::partners::TPartnerSearchCriteria &)> &set)
{
    using namespace qiro::partners;
    TPartnerSearchCriteria c;
    set(c);
    // Picked by position, so a column inserted or moved before it in CustomerSearchColumnDefs()
    // would silently change what the search selects.
    QStringList chosen{BuildColumnDefCaption(CustomerSearchColumnDefs()[13])}; // NAME
    TPartnerSearchContext ctx;
    ctx.notProvidedText = QStringLiteral("NINCS");
    PartnerSearchSql builder(c, chosen, ctx);
    std::array<QString, DuplicateSlotCount> duplicates;
    QStringList lines;
    QString error;
    if (!builder.Build(0, duplicates, lines, error))
        std::fprintf(stderr, "counter_bench: %s\n", qPrintable(error));
    return {lines.join(u'\n'), QJsonArray()};
}

// Unlike the partner search, this builder hands its values back as parameters, which have to
// travel with the SQL.
std::pair<QString, QJsonArray> cbVehicleSearch(const std::function<void(TVehicleSearchCriteria &)> &set)
{
    TVehicleSearchCriteria c;
    set(c);
    const TVehicleSearchStatement s = BuildVehicleSearch(c, 1);
    return {s.sql, qiro::test::QueryParams(s.params)};
}

int cbQuery(RpcTestClient &c, const std::pair<QString, QJsonArray> &statement, QString *error)
{
    const QJsonObject reply = c.query(statement.first, statement.second);
    return cbRowsOrError(reply, cbRows(reply), error);
}

// What the demo holds that the look-ups look for.
struct Looked
{
    QString number, name, plate, vin, taxNumber;
    // The server's date, not that of the machine running the bench, since the order list is
    // filtered by it.
    QDate today;
};

// The order here is the order of running and printing. Entries whose last member is empty call a
// server method, so --plans has no statement to explain for them. The lambdas copy `l` and so do
// not depend on the caller's object.
std::vector<Call> cbCalls(const Looked &l)
{
    // Wraps a statement builder into a run. The builder is called again in each round, so the time
    // to build the SQL is part of what is measured.
    const auto query = [](std::function<std::pair<QString, QJsonArray>()> statement) {
        return [statement](RpcTestClient &c, QString *error) { return cbQuery(c, statement(), error); };
    };
    const auto supplierOrders = [l] { return cbSupplierOrderList(l.today); };
    const auto partnerByName = [] {
        return cbPartnerSearch([](qiro::partners::TPartnerSearchCriteria &c) { c.fullName = QStringLiteral("kov"); });
    };
    const auto partnerByCode = [] {
        // Seeded partner codes begin with Z, so only the demo's own partners can match.
        return cbPartnerSearch([](qiro::partners::TPartnerSearchCriteria &c) { c.code = QStringLiteral("P00"); });
    };
    const auto partnerByTax = [l] {
        // Seeded tax numbers begin with 0, for example 0123-2-41 for i = 123, so a demo number
        // that begins with another digit draws in none of them.
        return cbPartnerSearch([l](qiro::partners::TPartnerSearchCriteria &c) { c.taxNumber = l.taxNumber.left(4); });
    };
    const auto vehicleByPlate = [l] { return cbVehicleSearch([l](TVehicleSearchCriteria &c) { c.plate = l.plate.left(3); }); };
    const auto vehicleByVin = [l] { return cbVehicleSearch([l](TVehicleSearchCriteria &c) { c.vin = l.vin.left(8); }); };
    return {
        {QStringLiteral("part search: number's beginning"), "vargae",
         [l](RpcTestClient &c, QString *e) {
             return cbPartSearch(c, [&](TArticleSearchCriteria &s) { s.number = l.number.left(6); }, e);
         },
         {}},
        {QStringLiteral("part search: a number many parts share"), "vargae",
         [](RpcTestClient &c, QString *e) {
             // Matches seeded numbers whose counter begins with 12. At x10 the counter runs to
             // 9999, which gives 12, 120 to 129 and 1200 to 1299, 111 numbers; at x100 it is 1,111
             // and at x1000 11,111.
             return cbPartSearch(c, [](TArticleSearchCriteria &s) { s.number = QStringLiteral("ZQ12"); }, e);
         },
         {}},
        {QStringLiteral("part search: name's beginning"), "vargae",
         [l](RpcTestClient &c, QString *e) {
             // Lower-cased on purpose of the test: the demo row is found only if the search
             // ignores case.
             return cbPartSearch(c, [&](TArticleSearchCriteria &s) { s.name = l.name.left(4).toLower(); }, e);
         },
         {}},
        {QStringLiteral("part search: a word of the name"), "vargae",
         [l](RpcTestClient &c, QString *e) {
             return cbPartSearch(c,
                                 [&](TArticleSearchCriteria &s) {
                                     // The first four letters of the last word: "Olajszűrő belső"
                                     // would give "bels". byPart then asks for a match within the
                                     // name, not just at its beginning.
                                     s.name = l.name.section(u' ', -1).left(4);
                                     s.byPart = true;
                                 },
                                 e);
         },
         {}},
        {QStringLiteral("counter line: number, search form"), "vargae",
         [l](RpcTestClient &c, QString *e) {
             // Types the number in lower case with a space after the third character, so 1K0615301
             // becomes "1k0 615301". The rows column shows 0 if the search form does not lead back
             // to the article.
             return cbArticleDatas(c, l.number.left(3).toLower() + u' ' + l.number.mid(3), true, e);
         },
         {}},
        {QStringLiteral("counter line: number as typed"), "vargae",
         [l](RpcTestClient &c, QString *e) { return cbArticleDatas(c, l.number.toLower(), false, e); }, {}},
        {QStringLiteral("supplier order list as it opens"), "vargae", query(supplierOrders), supplierOrders},
        {QStringLiteral("partner search: name's beginning"), "kissa", query(partnerByName), partnerByName},
        {QStringLiteral("partner search: code's beginning"), "kissa", query(partnerByCode), partnerByCode},
        {QStringLiteral("partner search: tax number's beginning"), "kissa", query(partnerByTax), partnerByTax},
        {QStringLiteral("vehicle search: plate's beginning"), "nagyb", query(vehicleByPlate), vehicleByPlate},
        {QStringLiteral("vehicle search: VIN's beginning"), "nagyb", query(vehicleByVin), vehicleByVin},
        {QStringLiteral("repair-order search: plate"), "nagyb",
         [l](RpcTestClient &c, QString *e) {
             // The key must be sent with exactly this spelling, as it is the name used in the
             // request.
             const QJsonObject doc{{QStringLiteral("shortdateformat"), QStringLiteral("yyyy.mm.dd.")},
                                   {QStringLiteral("lisence_plate_num"), l.plate.toLower()}};
             const QJsonObject reply = c.call(QStringLiteral("service.get_repair_orders"), {doc, QJsonArray()});
             return cbRowsOrError(reply,
                                  reply.value(QStringLiteral("result"))
                                      .toObject()
                                      .value(QStringLiteral("pack"))
                                      .toObject()
                                      .value(QStringLiteral("rows"))
                                      .toArray(),
                                  e);
         },
         {}},
        {QStringLiteral("open buyer orders of a vehicle"), "nagyb",
         [l](RpcTestClient &c, QString *e) {
             // The result is a bare number, so the rows column shows the count of orders the
             // server reports, not a count of rows received.
             const QJsonObject reply = c.call(QStringLiteral("stock.find_buyer_order_count"), {l.plate, l.vin, 0, 0});
             if (!reply.value(QStringLiteral("error")).isNull()) {
                 *e = qiro::test::errorMessage(reply);
                 return -1;
             }
             return reply.value(QStringLiteral("result")).toInt();
         },
         {}},
    };
}

// Rows from..to-1 of every seeded table (ids and texts above and apart from the demo's).
QStringList cbSeedStatements(qint64 from, qint64 to)
{
    // Opens a statement with the numbers a to b - 1: for 0 and 10000 it yields 0 to 9999. The
    // first select yields a row before the limit is tested, so a must be below b.
    const auto range = [](qint64 a, qint64 b) {
        return QStringLiteral("with recursive n(i) as (select %1 union all select i + 1 from n where i < %2) ")
            .arg(a)
            .arg(b - 1);
    };
    // Per unit: 1,000 parts, 200 partners with their vehicles and orders, 300 repair orders. Going
    // from 10 to 100 adds parts 10,000 to 99,999 and leaves the earlier ones alone.
    const QString parts = range(from * 1000, to * 1000), people = range(from * 200, to * 200),
                  orders = range(from * 300, to * 300);
    // Run in this order, so that articles, customers and cars exist before rows that refer to
    // them. The references stay in range: i * 2 / 3 is an integer division, so repair orders 0, 1,
    // 2 go to cars 0, 0, 1, and at x10 the last, 2999, goes to car 1999. Likewise i * 5 spreads
    // 200 orders over 1,000 parts.
    return {
        parts + "insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) select "
                "10000000 + i, 'ZQ' || i, 'Zseed alkatrész ' || i, 1, 'Y', 1 from n",
        parts + "insert into sell_price (art_id, margin_id, price, valid_from) select 10000000 + i, 1, 1000 + i % "
                "5000, '2020-01-01 00:00:00' from n",
        parts + "insert into supplier_ref (cus_id, artnumber, art_descripion, price) select 1, 'ZQ' || i, "
                "'Zseed ' || i, 950 + i % 5000 from n",
        people + "insert into customer (cus_id, cus_code, cus_name, nls_name, nls_cuscode, synonym_name, cus_cessnum) "
                 "select 10000000 + i, 'Z' || i, 'Zseed Kft. ' || i, hungstr('Zseed Kft. ' || i), hungstr('Z' || i), "
                 "synonym_str('Zseed Kft. ' || i), '0' || i || '-2-41' from n",
        people + "insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, fin, brand_id, cartype_desc, "
                 "payer, owner) select 10000000 + i, 10000000 + i, 'bench-' || i, 'Q' || i, 'QQ' || i, 'QF' || i, "
                 "1, 'Zseed', 10000000 + i, 10000000 + i from n",
        orders + "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, "
                 "payer, owner, site_id, brand_id, worktype_id, wptype_id) select 10000000 + i, 10000000 + i * 2 / "
                 "3, 'MB', 2019, 10000000 + i, '2019-05-01 08:00:00', 12, 10000000 + i * 2 / 3, 10000000 + i * "
                 "2 / 3, 1, 1, 1, 1 from n",
        people + "insert into buyer_order_head (buyer_order_head_id, cus_id, car_id) select 10000000 + i, "
                 "10000000 + i, 10000000 + i from n",
        people + "insert into buyer_order (buyer_order_head_id, art_id, ordered_quantity, reserved_quantity) "
                 "select 10000000 + i, 10000000 + i * 5, 1, 0 from n",
        people + "insert into supplier_order (supplier_order_head_id, art_id, ordered_quantity, order_state_id, "
                 "order_date) select (select min(supplier_order_head_id) from supplier_order_head), 10000000 + "
                 "i * 5, 1, 20, '2019-03-01 00:00:00' from n",
    };
}

// One cell of the first row as text. No rows, a null cell or a column out of range all give an
// empty string, which main tests for before it goes on.
QString cbCell(const QJsonObject &reply, int column = 0)
{
    const QJsonArray rows = cbRows(reply);
    return rows.isEmpty() ? QString() : rows.first().toArray().at(column).toVariant().toString();
}

} // namespace

// Exits with 0 when the goals are met or were not judged, 1 when one is missed, and 2 when the
// demo lacks a needed value or seeding fails.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = BenchParseOptions(argc, argv, {10, 100, 1000});
    const int rounds = options.rounds;
    const bool plans = options.plans;
    // Must be in ascending order: each size is seeded on top of the one before, and the last is
    // taken for the largest.
    const QList<int> factors = options.sizes;
    // Declared before the clients so that it is destroyed after them.
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    const auto as = [&](const char *user) {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(QString::fromLatin1(user), qiro::test::DemoRunPassword()))
            std::fprintf(stderr, "counter_bench: %s could not log in\n", user);
        return client;
    };
    std::map<QString, std::unique_ptr<RpcTestClient>> users;
    for (const char *user : {"admin", "vargae", "kissa", "nagyb"})
        users[QString::fromLatin1(user)] = as(user);
    RpcTestClient &admin = *users[QStringLiteral("admin")];

    // Read before any seeding, so every value comes from a row of the demo itself.
    Looked looked;
    {
        const QJsonObject part = admin.query(QStringLiteral(
            "select art_number, art_name from article where deleted is null and art_number like '1K0%' order by art_id "
            "limit 1"));
        looked.number = cbCell(part, 0);
        looked.name = cbCell(part, 1);
        // Asks for a car that already has a repair order, so the repair-order search by its plate
        // has something to find.
        const QJsonObject car = admin.query(QStringLiteral(
            "select c.lic_plate_num, c.vin_number, c.car_id from car c where c.lic_plate_num is not null and c.vin_number is not "
            "null and c.deleted is null and c.not_visible is null and nvl(c.stock_type, 0) >= 0 and exists (select 1 "
            "from workform w where w.car_id = c.car_id) order by c.car_id limit 1"));
        looked.plate = cbCell(car, 0);
        looked.vin = cbCell(car, 1);
        // The vehicle's own open buyer order (the demo's orders name no vehicle).
        admin.seedSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, car_id) values (9999999, %1)")
                          .arg(cbCell(car, 2).toLongLong()));
        // Hangs on the order head inserted just above, whose id 9999999 lies one below the first
        // seeded id and so cannot collide with it.
        admin.seedSql(QStringLiteral("insert into buyer_order (buyer_order_head_id, art_id, ordered_quantity, "
                                     "reserved_quantity) values (9999999, (select min(art_id) from article), 1, 0)"));
        looked.taxNumber = cbCell(admin.query(QStringLiteral(
            "select cus_cessnum from customer where cus_cessnum glob '[0-9]*' and deleted is null and cus_id > 2 "
            "order by cus_id limit 1")));
        looked.today = QDate::fromString(cbCell(admin.query(QStringLiteral("select substr(sysdate, 1, 10) from dual"))),
                                         Qt::ISODate);
    }
    // Without these values the look-ups would search for empty text and their times would mean
    // nothing, so the run stops before the long seeding.
    if (looked.number.isEmpty() || looked.plate.isEmpty() || looked.taxNumber.isEmpty() || !looked.today.isValid()) {
        std::fprintf(stderr, "counter_bench: the demo lacks what the look-ups look for\n");
        return 2;
    }
    const std::vector<Call> calls = cbCalls(looked);
    std::map<QString, std::vector<Measure>> results;
    // The factor already in the tables: the sizes 10, 100, 1000 seed units 0 to 9, then 10 to 99,
    // then 100 to 999.
    int seeded = 0;
    for (int factor : std::as_const(factors)) {
        QElapsedTimer seeding;
        seeding.start();
        for (const QString &sql : cbSeedStatements(seeded, factor)) {
            const QJsonObject reply = admin.seedSql(sql);
            // A failed insert ends the run, because the figures that follow would no longer belong
            // to the size they are printed under.
            if (!reply.value(QStringLiteral("error")).isNull()) {
                std::fprintf(stderr, "counter_bench: %s\n  %s\n", qPrintable(qiro::test::errorMessage(reply)),
                             qPrintable(sql.left(200)));
                return 2;
            }
        }
        seeded = factor;
        // Refreshes SQLite's planner statistics after each growth; otherwise a plan could be
        // chosen from the row counts of a smaller size.
        admin.seedSql(QStringLiteral("analyze"));
        // The counts are totals so far, while the time covers this step's inserts and the analyze
        // only.
        std::printf("x%d: %d parts, %d partners and vehicles, %d repair orders seeded in %.1f s\n", factor,
                    factor * 1000, factor * 200, factor * 300, double(seeding.elapsed()) / 1000);
        std::fflush(stdout);
        for (const Call &call : calls) {
            RpcTestClient &client = *users[QString::fromLatin1(call.user)];
            std::vector<double> times;
            Measure m;
            for (int round = 0; round < rounds; ++round) {
                QString error;
                QElapsedTimer clock;
                clock.start();
                const int rows = call.run(client, &error);
                // Covers building the request, the round trip and reading the reply. The clock is
                // read before the step count is fetched, so that fetch is not timed.
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
                // Must directly follow the run, as it reports on the last call. Each round
                // overwrites it, so the last round's steps are the ones printed.
                m.steps = qiro::test::LastCallSteps(client);
                // An error from one round stays even if later rounds succeed, and it makes the
                // goal count as missed below.
                if (!error.isEmpty())
                    m.error = error.left(80);
                else
                    m.rows = rows;
            }
            // With rounds of 40, 12, 11, 13 and 12 ms the median is 12, so one slow first call
            // does not distort the figure.
            m.ms = BenchMedian(times);
            results[call.what].push_back(m);
            std::printf("  %-40s %9.1f ms %8d rows %12.0f steps %s\n", qPrintable(call.what), m.ms, m.rows, m.steps,
                        qPrintable(m.error));
            std::fflush(stdout);
            if (plans && factor == factors.last() && call.statement) {
                // Builds the statement afresh from the same function the timed run used, so the
                // plan belongs to the SQL that was measured.
                const auto [sql, params] = call.statement();
                const QJsonObject plan = admin.seedSql(QStringLiteral("explain query plan ") + sql, params);
                BenchPrintPlan(plan);
            }
        }
    }
    std::printf("\n%-40s", "call");
    for (int factor : std::as_const(factors))
        std::printf(" %22s", qPrintable(QStringLiteral("x%1: ms (rows)").arg(factor)));
    std::printf("   growth per x10: time (rows)\n");
    int exitCode = 0;
    for (const Call &call : calls)
        BenchPrintLine(call.what, std::vector<BenchMeasure>(results[call.what].begin(), results[call.what].end()), 40);
    // The goals are set for 1,000x, so a run with smaller sizes prints no verdict and returns 0
    // whatever its times.
    if (factors.last() >= 1000) {
        for (const Call &call : calls) {
            const Measure &m = results[call.what].back();
            const double goal = call.what.startsWith(QLatin1String("counter line")) ? 20 : 300;
            // A time equal to the goal still meets it; a call with an error never does, however
            // fast it was.
            const bool met = m.error.isEmpty() && m.ms <= goal;
            std::printf("%-40s goal %4.0f ms %s\n", qPrintable(call.what), goal, met ? "met" : "MISSED");
            // Keeps the 1 once any call has missed, while the remaining goals are still printed.
            exitCode |= met ? 0 : 1;
        }
    }
    return exitCode;
}
