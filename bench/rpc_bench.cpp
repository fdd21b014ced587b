// Loading a large query reply: the data set against the bare JSON parsers, and
// reading every cell (searches are in memtable_bench). Arguments: rows, columns.
// Parsers and data sets are warmed by untimed loads first, as a program that loads
// replies again and again has them: a data set parses a new reply while it still
// holds the last one, so two parsed texts take turns (two warm loads). Replies come
// with room after their end, as the transport receives them. The ratio of a repeated
// load of a million rows of ten columns to a warm parse of the same text is printed
// with its goal.

#include "benchdata.h"
#include "ratioreporter.h"
#include "rpc/rpcdataset.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

namespace {

const QByteArray &reply(const benchmark::State &state)
{
    static std::map<std::pair<int, int>, QByteArray> replies;
    const std::pair<int, int> key(int(state.range(0)), int(state.range(1)));
    auto it = replies.find(key);
    if (it == replies.end()) {
        QByteArray text = MakeDataSetReply(key.first, key.second);
        text.reserve(text.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        it = replies.emplace(key, std::move(text)).first;
    }
    return it->second;
}

void BM_SimdjsonParse(benchmark::State &state)
{
    const QByteArray &text = reply(state);
    const simdjson::padded_string padded(text.constData(), size_t(text.size()));
    simdjson::dom::parser parser;
    simdjson::dom::element warm;
    if (parser.parse(padded).get(warm))
        state.SkipWithError("parse failed");
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_QJsonDocumentParse(benchmark::State &state)
{
    const QByteArray &text = reply(state);
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_LoadDatasetReply(benchmark::State &state)
{
    const QByteArray &text = reply(state);
    TZRpcClientDBDataset dataSet;
    dataSet.LoadJsonReply(text);
    dataSet.LoadJsonReply(text);
    for (auto _ : state) {
        dataSet.LoadJsonReply(text);
        benchmark::DoNotOptimize(dataSet.RecordCount());
    }
    if (dataSet.RecordCount() != state.range(0))
        state.SkipWithError("wrong record count");
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_LoadAndReadAll(benchmark::State &state)
{
    const QByteArray &text = reply(state);
    TZRpcClientDBDataset dataSet;
    for (auto _ : state) {
        dataSet.LoadJsonReply(text);
        const int fieldCount = dataSet.FieldCount();
        qint64 sum = 0;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            for (int i = 0; i < fieldCount; ++i) {
                const TField *field = dataSet.Fields(i);
                switch (field->DataType()) {
                case ftInteger:
                    sum += field->AsInteger();
                    break;
                case ftFloat:
                    sum += qint64(field->AsFloat());
                    break;
                case ftDateTime:
                    sum += field->AsDateTime().time().second();
                    break;
                default:
                    sum += field->AsString().size();
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

} // namespace

BENCHMARK(BM_SimdjsonParse)->Args({100000, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentParse)->Args({100000, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatasetReply)->Args({100000, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndReadAll)->Args({100000, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonParse)->Args({1000000, 10})->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatasetReply)->Args({1000000, 10})->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // As the program does at start: with TZ unset, the C library checks the zone file
    // again on every local-time conversion, which would dominate the date columns.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    std::vector<char *> args = InterleavedRepetitions(argc, argv, 5);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (medians of interleaved repetitions):\n");
    reporter.ratio("load 100,000 x 20 / warm parse", "BM_LoadDatasetReply/100000/20", "BM_SimdjsonParse/100000/20",
                   2.0);
    reporter.ratioAtLeast("QJsonDocument 100,000 x 20 / load", "BM_QJsonDocumentParse/100000/20",
                          "BM_LoadDatasetReply/100000/20", 5.0);
    reporter.ratio("repeated load 1,000,000 x 10 / warm parse", "BM_LoadDatasetReply/1000000/10/iterations:20",
                   "BM_SimdjsonParse/1000000/10/iterations:20", 2.0);
    benchmark::Shutdown();
    return 0;
}
