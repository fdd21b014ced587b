// Every window of the main menu by its time from the menu command to its first painted
// data: the menu crawl as the administrator on a fresh demo database (every module flag
// on), over the reference server on loopback. Prints the median and the slowest 20
// windows with the reference server's own time for the window's calls beside each, and
// every window over the goal: first data within 150 ms plus twice the server's time.
// Usage: crawl_bench [--rounds N] (each window N times, its median kept); run it from an
// optimised build. Exits with 1 when a window misses the goal.

#include "benchmedian.h"
#include "crawler.h"

#include "framework/ui/globaldata.h"
#include "framework/ui/programunits.h"
#include "framework/ui/zapplication.h"

#include <QMap>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qiro::crawl;

namespace {

struct WindowTime
{
    QString path;
    double dataMs = 0;
    double serverMs = 0;
    bool overGoal() const { return dataMs > 150 + 2 * serverMs; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TZApplication app(argc, argv);
    int rounds = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i)
        if (args.at(i) == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args.at(++i).toInt());
    qiro::InitializeProgramUnits();
    int exitCode = 0;
    {
        TZGlobalData globalData;
        CrawlServer server;
        server.start();
        // Per item: the data times and server times of every round.
        QMap<QString, std::vector<double>> data, serverTimes;
        QMap<QString, QString> paths;
        for (int round = 0; round < rounds; ++round) {
            QString error;
            const QList<ItemResult> results = CrawlAll(server, QStringLiteral("admin"), QStringLiteral("admin"), {}, &error);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "crawl_bench: %s\n", qPrintable(error));
                return 2;
            }
            std::printf("round %d: %s\n", round + 1, qPrintable(Summary(results)));
            for (const ItemResult &r : results)
                if (r.dataMs >= 0) {
                    data[r.name].push_back(r.dataMs);
                    serverTimes[r.name].push_back(r.serverMs);
                    paths[r.name] = r.path + QStringLiteral(" [") + r.name + QLatin1Char(']');
                }
        }
        std::vector<WindowTime> windows;
        std::vector<double> all;
        for (auto it = data.cbegin(); it != data.cend(); ++it) {
            windows.push_back({paths.value(it.key()), BenchMedian(it.value()), BenchMedian(serverTimes.value(it.key()))});
            all.push_back(windows.back().dataMs);
        }
        std::sort(windows.begin(), windows.end(),
                  [](const WindowTime &a, const WindowTime &b) { return a.dataMs > b.dataMs; });
        std::printf("\n%zu windows, median time to first data %.1f ms\n", windows.size(), BenchMedian(all));
        std::printf("\nslowest 20 (time to first data, server's own time; goal 150 ms + 2 x server):\n");
        for (size_t i = 0; i < windows.size() && i < 20; ++i)
            std::printf("%8.1f ms  server %7.1f ms  %s%s\n", windows[i].dataMs, windows[i].serverMs,
                        qPrintable(windows[i].path), windows[i].overGoal() ? "  OVER GOAL" : "");
        const auto over = std::count_if(windows.begin(), windows.end(), [](const WindowTime &w) { return w.overGoal(); });
        std::printf("\n%lld windows over the goal\n", static_cast<long long>(over));
        for (const WindowTime &w : windows)
            if (w.overGoal())
                std::printf("  %.1f ms (server %.1f ms) %s\n", w.dataMs, w.serverMs, qPrintable(w.path));
        exitCode = over ? 1 : 0;
    }
    qiro::FinalizeProgramUnits();
    return exitCode;
}
