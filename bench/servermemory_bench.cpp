// The reference server's memory over many read calls: a server made as scripts/run makes the
// demo (not in test mode, so that it journals nothing), the counter's staff member logged in
// and asking, call after call, what a day at the counter asks — a part search by a number's
// beginning, a partner search by a name's beginning and a look-up of a part's data — with the
// server's resident memory read from /proc after each tenth of the calls. Prints the memory
// at each tenth and its growth from the first tenth (the caches warm) to the last, with its
// goal: flat (within 5 %). --calls N sets the number of calls (1,000,000 unless given). Run
// it from an optimised build.

#include "demoserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

// A counter line's look-up of a typed part number.
QJsonObject articleData(RpcTestClient &c, const QString &typed)
{
    const auto p = [](const char *name, const QString &kind, const QJsonValue &value, const char *inout) {
        return RpcTestClient::param(QString::fromLatin1(name), kind, value, QString::fromLatin1(inout));
    };
    return c.procedure(QStringLiteral("ARTICLE_DATAS"),
                       QJsonArray{p("artid", QStringLiteral("INTEGER"), QJsonValue(), "INOUT"),
                                  p("pSUPPLIER", QStringLiteral("INTEGER"), QJsonValue(), "INOUT"),
                                  p("wnumber", QStringLiteral("STRING"), typed, "INOUT"),
                                  p("psysnonym", QStringLiteral("STRING"), QStringLiteral("y"), "IN"),
                                  p("partname", QStringLiteral("STRING"), QJsonValue(), "OUT")});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    long calls = 1000000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args.at(i) == QLatin1String("--calls"))
            calls = std::max(10L, args.at(i + 1).toLong());

    ReferenceServer server;
    StartDemoAsRunMakesIt(server);
    RpcTestClient vargae(server.port());
    if (!vargae.login(QStringLiteral("vargae"), qiro::test::DemoRunPassword())) {
        std::fprintf(stderr, "servermemory_bench: the counter's user could not log in\n");
        return 1;
    }
    const QString parts = QStringLiteral(
        "select a.art_id, a.art_number, a.art_name from article a where upper(a.art_number) like :n || '%' "
        "order by a.art_number limit 50");
    const QString partners = QStringLiteral(
        "select c.cus_id, c.cus_name from customer c where upper(c.cus_name) like :n || '%' order by c.cus_name "
        "limit 50");
    const QStringList beginnings{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("0"),
                                 QStringLiteral("B"), QStringLiteral("S")};
    const auto param = [](const QString &value) {
        return QJsonArray{RpcTestClient::param(QStringLiteral("n"), QStringLiteral("STRING"), value)};
    };

    // The part numbers a counter line is typed with: the demo's own.
    QStringList numbers;
    for (const QJsonValue &row : vargae.query(QStringLiteral("select art_number from article order by art_id limit 50"))
                                     .value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("rows"))
                                     .toArray())
        numbers << row.toArray().at(0).toString();
    if (numbers.isEmpty()) {
        std::fprintf(stderr, "servermemory_bench: the demo has no parts\n");
        return 1;
    }

    std::printf("%ld read calls as the counter's user; the server's resident memory:\n", calls);
    const long start = ResidentKb(server.processId());
    std::printf("  %9s  %8ld kB\n", "start", start);
    long warm = 0, failed = 0;
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < calls; ++i) {
        const QString &b = beginnings.at(int(i % beginnings.size()));
        const QJsonObject reply = i % 3 == 0   ? vargae.query(parts, param(b))
                                  : i % 3 == 1 ? vargae.query(partners, param(b))
                                               : articleData(vargae, numbers.at(int(i % numbers.size())));
        if (!qiro::test::errorMessage(reply).isEmpty() && ++failed == 1)
            std::fprintf(stderr, "servermemory_bench: %s\n", qPrintable(qiro::test::errorMessage(reply)));
        if ((i + 1) % (calls / 10) == 0) {
            const long kb = ResidentKb(server.processId());
            if (warm == 0)
                warm = kb;
            std::printf("  %9ld  %8ld kB  (%.0f calls a second)\n", i + 1, kb, double(i + 1) * 1000.0 / timer.elapsed());
            std::fflush(stdout);
        }
    }
    const long end = ResidentKb(server.processId());
    const double growth = warm > 0 ? 100.0 * double(end - warm) / double(warm) : 0;
    std::printf("growth from the first tenth to the end: %+.1f %% (%ld kB); goal flat (within 5 %%): %s\n", growth,
                end - warm, growth <= 5.0 ? "met" : "MISSED");
    if (failed > 0)
        std::printf("%ld calls failed\n", failed);
    return failed > 0 ? 1 : 0;
}
