// Loading a large query reply: the data set against the bare JSON parsers, reading
// every cell, and searching an indexed field.

#include "rpc/rpcdataset.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <map>
#include <numeric>

namespace {

// 20 columns: 7 texts, 5 integers, 4 numbers, 4 dates; about one value in ten is null.
struct ColumnSpec
{
    const char *name;
    const char *kind;
    int size;
};

const ColumnSpec columnSpecs[] = {
    {"id", "INTEGER", 10},      {"code", "CHAR", 20},    {"name", "CHAR", 60},   {"city", "CHAR", 40},
    {"qty", "INTEGER", 10},     {"price", "FLOAT", 15},  {"created", "DATE", 7}, {"note", "CHAR", 200},
    {"brand_id", "INTEGER", 6}, {"vat", "FLOAT", 5},     {"changed", "DATE", 7}, {"plate", "CHAR", 12},
    {"site_id", "INTEGER", 6},  {"amount", "FLOAT", 15}, {"due", "DATE", 7},     {"status", "CHAR", 1},
    {"user_id", "INTEGER", 10}, {"rate", "FLOAT", 10},   {"closed", "DATE", 7},  {"vin", "CHAR", 17},
};

const char *const words[] = {"Kovács", "Szabó",  "Tóth",    "Nagy",    "Horváth", "Varga",
                             "Kiss",   "Molnár", "Németh",  "Farkas",  "Balogh",  "Papp",
                             "Takács", "Juhász", "Lakatos", "Mészáros"};
const char *const cities[] = {"Budapest", "Debrecen", "Szeged",      "Miskolc",
                              "Pécs",     "Győr",     "Nyíregyháza", "Kecskemét"};

QByteArray makeReply(int rows)
{
    QRandomGenerator random(20240301);
    QByteArray text;
    text.reserve(qsizetype(rows) * 300 + 4096);
    text += "{\"result\":{\"cols\":[";
    bool first = true;
    for (const ColumnSpec &c : columnSpecs) {
        if (!first)
            text += ',';
        first = false;
        text += "{\"name\":\"" + QByteArray(c.name) + "\",\"kind\":\"" + c.kind +
                "\",\"size\":" + QByteArray::number(c.size) + '}';
    }
    text += "],\"rows\":[";
    std::vector<int> ids(static_cast<size_t>(rows));
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), random);
    const auto date = [&](bool withTime) {
        QByteArray d = QByteArray::number(2015 + random.bounded(10)) + '-' +
                       QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0') + '-' +
                       QByteArray::number(1 + random.bounded(28)).rightJustified(2, '0');
        if (withTime)
            d += ' ' + QByteArray::number(random.bounded(24)).rightJustified(2, '0') + ':' +
                 QByteArray::number(random.bounded(60)).rightJustified(2, '0') + ':' +
                 QByteArray::number(random.bounded(60)).rightJustified(2, '0');
        else
            d += " 00:00:00";
        return '"' + d + '"';
    };
    for (int r = 0; r < rows; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < 20; ++c) {
            if (c)
                text += ',';
            if (c != 0 && random.bounded(10) == 0) {
                text += "null";
                continue;
            }
            const QByteArray kind = columnSpecs[c].kind;
            if (c == 0)
                text += QByteArray::number(ids[size_t(r)]);
            else if (kind == "INTEGER")
                text += QByteArray::number(random.bounded(100000));
            else if (kind == "FLOAT")
                text += QByteArray::number(random.bounded(10000000) / 100.0, 'f', 2);
            else if (kind == "DATE")
                text += date(random.bounded(2) == 0);
            else if (c == 7)
                text += QByteArray("\"") + words[random.bounded(16)] + ' ' + words[random.bounded(16)] +
                        " megjegyzés \\\"" + QByteArray::number(r) + "\\\" sor\"";
            else if (c == 3)
                text += QByteArray("\"") + cities[random.bounded(8)] + '"';
            else
                text += QByteArray("\"") + words[random.bounded(16)] + '-' +
                        QByteArray::number(random.bounded(1000000)) + '"';
        }
        text += ']';
    }
    text += "],\"rowcount\":" + QByteArray::number(rows) + "},\"error\":null}";
    return text;
}

const QByteArray &reply(int rows)
{
    static std::map<int, QByteArray> replies;
    auto it = replies.find(rows);
    if (it == replies.end())
        it = replies.emplace(rows, makeReply(rows)).first;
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

void BM_Locate(benchmark::State &state)
{
    const int rows = int(state.range(0));
    TZRpcClientDBDataset dataSet;
    dataSet.LoadJsonReply(reply(rows));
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

} // namespace

BENCHMARK(BM_SimdjsonParse)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentParse)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatasetReply)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndReadAll)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oLogN);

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
