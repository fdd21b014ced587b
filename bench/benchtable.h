#pragma once
// A benchmark's table: a call's median time and rows per size, and per step of the sizes
// the growth of each (a cost that grows with its rows grows as they do); and a statement's
// query plan as SQLite's shell shows it.

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

struct BenchMeasure
{
    double ms = -1;
    int rows = -1;
    QString error;
};

// The options every table benchmark takes: --rounds N, --sizes A,B,C, --plans and --keep.
struct BenchOptions
{
    int rounds = 5;
    QList<int> sizes;
    bool plans = false, keep = false;
};

inline BenchOptions BenchParseOptions(int argc, char **argv, QList<int> defaultSizes)
{
    BenchOptions o;
    o.sizes = std::move(defaultSizes);
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            o.rounds = std::max(1, QByteArray(argv[++i]).toInt());
        else if (qstrcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            o.sizes.clear();
            for (const QByteArray &s : QByteArray(argv[++i]).split(','))
                o.sizes << s.toInt();
        } else if (qstrcmp(argv[i], "--plans") == 0)
            o.plans = true;
        else if (qstrcmp(argv[i], "--keep") == 0)
            o.keep = true;
    }
    return o;
}

inline QString BenchGrowth(double now, double before)
{
    if (now <= 0 || before <= 0)
        return QStringLiteral("-");
    return QStringLiteral("x%1").arg(now / before, 0, 'f', 1);
}

// One line of the table: the call, each size's "ms (rows)" or "refused", the growths.
inline void BenchPrintLine(const QString &what, const std::vector<BenchMeasure> &ms, int nameWidth)
{
    std::printf("%-*s", nameWidth, qPrintable(what));
    for (const BenchMeasure &m : ms) {
        if (!m.error.isEmpty())
            std::printf(" %22s", "refused");
        else
            std::printf(" %11.1f ms (%6d)", m.ms, m.rows);
    }
    std::printf("  ");
    for (size_t i = 1; i < ms.size(); ++i)
        std::printf(" %s (%s)", qPrintable(BenchGrowth(ms[i].ms, ms[i - 1].ms)),
                    qPrintable(BenchGrowth(ms[i].rows, ms[i - 1].rows)));
    std::printf("\n");
}

// The rows of "explain query plan" as the reference server returns them, each step under
// its parent.
inline void BenchPrintPlan(const QJsonObject &reply)
{
    std::printf("    query plan:\n");
    std::map<qint64, int> depth;
    for (const QJsonValue &row :
         reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
        const QJsonArray r = row.toArray();
        const int level = depth.count(r.at(1).toInteger()) ? depth[r.at(1).toInteger()] + 1 : 0;
        depth[r.at(0).toInteger()] = level;
        std::printf("      %s%s\n", QByteArray(2 * level, ' ').constData(), qPrintable(r.at(3).toString()));
    }
}
