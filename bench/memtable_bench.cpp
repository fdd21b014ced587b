// Sorted views and searches of the memory table over a loaded query reply of
// 1,000,000 rows and 20 columns: building an index on one column (an integer, a
// number, a date, a text) and the first Locate through a new index, each beside
// reading the same keys once through the column reader and std::stable_sort on
// them; and a Locate through a built index at three sizes, against log N. The
// ratios and their goals are printed after the run.
//
// Run from a Release build: memtable_bench [--rows N] [benchmark options].

#include "benchdata.h"
#include "ratioreporter.h"
#include "rpc/rpcdataset.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>

namespace {

int benchRows = 1000000;

TZRpcClientDBDataset &loaded(int rows)
{
    static std::map<int, std::unique_ptr<TZRpcClientDBDataset>> sets;
    auto &slot = sets[rows];
    if (!slot) {
        slot = std::make_unique<TZRpcClientDBDataset>();
        slot->LoadJsonReply(MakeDataSetReply(rows));
    }
    return *slot;
}

const char *const sortColumns[] = {"id", "price", "created", "name"};

// The baseline: the column read once through the data set's column reader into a
// plain vector of keys (dates as milliseconds, texts as collation keys), then
// std::stable_sort of the row numbers by them.
void BM_ReadKeysAndStableSort(benchmark::State &state)
{
    TZRpcClientDBDataset &dataSet = loaded(benchRows);
    const TField *field = dataSet.FieldByName(QString::fromLatin1(sortColumns[state.range(0)]));
    using qiro::detail::PlainValue;
    const QCollator collator{QLocale()};
    for (auto _ : state) {
        const size_t n = size_t(dataSet.RecordCount());
        std::vector<int> order(n);
        if (field->DataType() == ftString) {
            std::vector<QCollatorSortKey> keys;
            keys.reserve(n);
            QString text;
            PlainValue value(PlainValue::Text);
            value.text = &text;
            dataSet.ReadColumn(field, value, [&](int) {
                keys.push_back(collator.sortKey(value.got == PlainValue::Text ? text : QString()));
            });
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        } else {
            std::vector<std::pair<double, int>> keys(n);
            QDateTime dateTime;
            PlainValue value(field->DataType() == ftInteger  ? PlainValue::Integer
                             : field->DataType() == ftFloat ? PlainValue::Float
                                                             : PlainValue::DateTime);
            value.dateTime = &dateTime;
            dataSet.ReadColumn(field, value, [&](int i) {
                double key = 0;
                if (value.got == PlainValue::Integer)
                    key = value.integer;
                else if (value.got == PlainValue::Float)
                    key = value.number;
                else if (value.got == PlainValue::DateTime)
                    key = double(dateTime.toMSecsSinceEpoch());
                keys[size_t(i)] = {key, i};
            });
            std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            for (size_t i = 0; i < n; ++i)
                order[i] = keys[i].second;
        }
        benchmark::DoNotOptimize(order.data());
    }
}

// A new index on the column made the current one: the rows are sorted by it.
void BM_IndexSort(benchmark::State &state)
{
    TZRpcClientDBDataset &dataSet = loaded(benchRows);
    const QString name = QString::fromLatin1(sortColumns[state.range(0)]);
    for (auto _ : state) {
        dataSet.IndexDefs().Clear();
        dataSet.IndexDefs().Add(QStringLiteral("bench"), name);
        dataSet.SetIndexName(QStringLiteral("bench"));
    }
    dataSet.IndexDefs().Clear();
}

// The first Locate through a new index on the column (the order is built for it).
void BM_FirstLocate(benchmark::State &state)
{
    TZRpcClientDBDataset &dataSet = loaded(benchRows);
    const TField *field = dataSet.FieldByName(QString::fromLatin1(sortColumns[state.range(0)]));
    const QVariant key = dataSet.ValueAt(benchRows / 2, field);
    for (auto _ : state) {
        dataSet.IndexDefs().Clear();
        dataSet.IndexDefs().Add(QStringLiteral("bench"), field->FieldName());
        if (!dataSet.Locate(field->FieldName(), key, 0))
            state.SkipWithError("key not found");
    }
    dataSet.IndexDefs().Clear();
}

// A Locate through a built index, for random keys.
void BM_Locate(benchmark::State &state)
{
    const int rows = int(state.range(0));
    TZRpcClientDBDataset &dataSet = loaded(rows);
    dataSet.IndexDefs().Clear();
    dataSet.IndexDefs().Add(QStringLiteral("by_id"), QStringLiteral("id"));
    dataSet.Locate(QStringLiteral("id"), 1, 0); // builds the order
    QRandomGenerator random(7);
    for (auto _ : state) {
        const int key = 1 + int(random.bounded(rows));
        if (!dataSet.Locate(QStringLiteral("id"), key, 0))
            state.SkipWithError("key not found");
    }
    state.SetComplexityN(rows);
}

std::string run(const char *name, int arg, int iterations)
{
    return std::string(name) + '/' + std::to_string(arg) + "/iterations:" + std::to_string(iterations);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--rows")
            benchRows = std::max(100, std::atoi(argv[i + 1]));
    }
    // As the program does at start (see main): date conversions need not look at the zone file.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    benchmark::Initialize(&argc, argv);
    const int columns = int(std::size(sortColumns));
    const int sortIterations = 3;
    for (auto *bench : {benchmark::RegisterBenchmark("BM_ReadKeysAndStableSort", BM_ReadKeysAndStableSort),
                        benchmark::RegisterBenchmark("BM_IndexSort", BM_IndexSort),
                        benchmark::RegisterBenchmark("BM_FirstLocate", BM_FirstLocate)})
        bench->DenseRange(0, columns - 1)->Iterations(sortIterations)->Unit(benchmark::kMillisecond);
    const int small = std::max(100, benchRows / 100);
    const int middle = std::max(100, benchRows / 10);
    benchmark::RegisterBenchmark("BM_Locate", BM_Locate)
        ->Arg(small)
        ->Arg(middle)
        ->Arg(benchRows)
        ->Iterations(200000)
        ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (%d rows x 20 columns; goal: within 3x of reading the keys once and a stable sort):\n",
                benchRows);
    for (int c = 0; c < columns; ++c) {
        const std::string base = run("BM_ReadKeysAndStableSort", c, sortIterations);
        const std::string column = sortColumns[c];
        reporter.ratio(("index sort on " + column).c_str(), run("BM_IndexSort", c, sortIterations), base, 3.0);
        reporter.ratio(("first Locate on a new index on " + column).c_str(), run("BM_FirstLocate", c, sortIterations),
                       base, 3.0);
    }
    const double tSmall = reporter.time("BM_Locate/" + std::to_string(small) + "/iterations:200000");
    const double tLarge = reporter.time("BM_Locate/" + std::to_string(benchRows) + "/iterations:200000");
    if (tSmall > 0 && tLarge > 0) {
        const double logRatio = std::log(double(benchRows)) / std::log(double(small));
        std::printf("%-48s %8.2fx  log N grows %.2fx (%d to %d rows)\n", "Locate through an index, time growth",
                    tLarge / tSmall, logRatio, small, benchRows);
    }
    benchmark::Shutdown();
    return 0;
}
