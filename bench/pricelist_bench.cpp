// A make's price list as the import window sends it: a server made as scripts/run makes the
// demo (not in test mode, so that it journals nothing), the administrator logged in, and the
// list's article lines sent in calls of 500 lines (db.execute_procedure_lines), as the window
// sends them; before them a sample of lines sent one call a line, as the window sent them
// before, for comparison. Prints the time of the whole list and of the sample, the lines a
// second, and the server's resident memory at the start, after each tenth and at the end,
// with the goals: the whole list within 3 minutes, the memory at the end within 20 % of the
// start. --lines N sets the list's length (1,000,000 unless given), --single N the sample's
// (10,000). Run it from an optimised build.

#include "demoserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

constexpr int LinesPerCall = 500;

// One article line of the list, with the parameters the window sends for it.
QJsonArray articleLine(long i)
{
    const auto p = [](const char *name, const QJsonValue &value) {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), value);
    };
    return QJsonArray{p("cikkszam", QStringLiteral("PB%1").arg(i, 9, 10, QLatin1Char('0'))),
                      p("cikknev", QStringLiteral("FEKBETET %1").arg(i % 977)),
                      p("cikkcsoport", QJsonValue()),
                      p("VTSZ", QJsonValue()),
                      p("menny_egyseg", QJsonValue()),
                      p("pafasz", QJsonValue()),
                      p("eladar", QString::number(1000 + i % 50000)),
                      p("margin_code", QStringLiteral("2"))};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    long lines = 1000000, single = 10000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--lines"))
            lines = std::max(10L, args.at(i + 1).toLong());
        else if (args.at(i) == QLatin1String("--single"))
            single = std::max(0L, args.at(i + 1).toLong());
    }

    ReferenceServer server;
    StartDemoAsRunMakesIt(server);
    RpcTestClient admin(server.port());
    if (!admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword())) {
        std::fprintf(stderr, "pricelist_bench: the administrator could not log in\n");
        return 1;
    }
    const QString procedure = QStringLiteral("FIAT_CIKK_IMPORT");
    long failed = 0;
    const auto count = [&failed](const QJsonObject &reply) {
        if (!qiro::test::errorMessage(reply).isEmpty() && ++failed == 1)
            std::fprintf(stderr, "pricelist_bench: %s\n", qPrintable(qiro::test::errorMessage(reply)));
    };

    const long start = ResidentKb(server.processId());
    std::printf("%s: the server's resident memory at the start %ld kB\n", qPrintable(procedure), start);
    QElapsedTimer timer;
    if (single > 0) {
        timer.start();
        for (long i = 0; i < single; ++i)
            count(admin.procedure(procedure, articleLine(lines + i)));
        const double ms = double(timer.elapsed());
        std::printf("one call a line: %ld lines in %.1f s (%.0f lines a second; %ld lines would take %.1f min)\n",
                    single, ms / 1000.0, double(single) * 1000.0 / ms, lines, ms * double(lines) / double(single) / 60000.0);
    }

    std::printf("%d lines a call: %ld lines\n", LinesPerCall, lines);
    timer.start();
    for (long first = 0; first < lines; first += LinesPerCall) {
        QJsonArray sets;
        for (long i = first; i < std::min(lines, first + LinesPerCall); ++i)
            sets.append(articleLine(i));
        const QJsonObject reply =
            admin.call(QStringLiteral("db.execute_procedure_lines"), {procedure, sets, QStringLiteral("default")});
        count(reply);
        for (const QJsonValue &outcome : reply.value(QStringLiteral("result")).toArray())
            if (!outcome.isNull() && ++failed == 1)
                std::fprintf(stderr, "pricelist_bench: a line was refused: %s\n",
                             QJsonDocument(outcome.toObject()).toJson(QJsonDocument::Compact).constData());
        const long sent = std::min(lines, first + LinesPerCall);
        if (sent % std::max(1L, lines / 10) < LinesPerCall || sent == lines) {
            std::printf("  %9ld  %6.1f s  %8ld kB\n", sent, double(timer.elapsed()) / 1000.0,
                        ResidentKb(server.processId()));
            std::fflush(stdout);
        }
    }
    const double seconds = double(timer.elapsed()) / 1000.0;
    const long end = ResidentKb(server.processId());
    const double growth = start > 0 ? 100.0 * double(end - start) / double(start) : 0;
    std::printf("the whole list: %.1f s (%.0f lines a second); goal within 3 min: %s\n", seconds,
                double(lines) / seconds, seconds <= 180.0 ? "met" : "MISSED");
    std::printf("memory at the end %ld kB, %+.1f %% of the start; goal within 20 %%: %s\n", end, growth,
                growth <= 20.0 ? "met" : "MISSED");
    if (failed > 0)
        std::printf("%ld calls or lines failed\n", failed);
    return failed > 0 ? 1 : 0;
}
