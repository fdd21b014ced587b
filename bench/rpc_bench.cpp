// Loading a large query reply: the data set against the bare JSON parsers, and
// reading every cell (searches are in memtable_bench).

#include "benchdata.h"
#include "rpc/rpcdataset.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <map>
#include <numeric>

namespace {

const QByteArray &reply(int rows)
{
    static std::map<int, QByteArray> replies;
    auto it = replies.find(rows);
    if (it == replies.end())
        it = replies.emplace(rows, MakeDataSetReply(rows)).first;
    return it->second;
}

void BM_SimdjsonParse(benchmark::State &state)
{
    const QByteArray &text = reply(int(state.range(0)));
    const simdjson::padded_string padded(text.constData(), size_t(text.size()));
    simdjson::dom::parser parser;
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
    const QByteArray &text = reply(int(state.range(0)));
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void BM_LoadDatasetReply(benchmark::State &state)
{
    const QByteArray &text = reply(int(state.range(0)));
    TZRpcClientDBDataset dataSet;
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
    const QByteArray &text = reply(int(state.range(0)));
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

BENCHMARK(BM_SimdjsonParse)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentParse)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatasetReply)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndReadAll)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // As the program does at start: with TZ unset, the C library checks the zone file
    // again on every local-time conversion, which would dominate the date columns.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
