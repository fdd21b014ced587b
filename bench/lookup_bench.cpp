// A lookup combo over 100,000 partners: opening its list and finding rows by a typed
// prefix, against the data set's own Locate with the same options. The combo paints
// only the rows on screen, so neither step reads the whole list into widgets.
#include "controls/zdbctrls.h"
#include "rpc/memtable.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

struct Partners
{
    Partners()
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 40);
        table.Open();
        for (int i = 0; i < kRows; ++i)
            table.AppendRecord({i + 1, QStringLiteral("Partner %1").arg(i, 6, 10, QLatin1Char('0'))});
        table.First();
        source.SetDataSet(&table);
    }
    TZMemTable table;
    TDataSource source;
};

Partners &partners()
{
    static Partners p;
    return p;
}

// A prefix that matches a row in the last tenth of the list.
QString prefix(int i)
{
    return QStringLiteral("Partner %1").arg(90000 + (i * 37) % 9999, 6, 10, QLatin1Char('0'));
}

void BM_DataSetLocatePrefix(benchmark::State &state)
{
    Partners &p = partners();
    int i = 0;
    for (auto _ : state) {
        const bool found = p.table.Locate("NAME", prefix(i++), loCaseInsensitive | loPartialKey);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_DataSetLocatePrefix)->Unit(benchmark::kMicrosecond);

void BM_LookupTypedPrefix(benchmark::State &state)
{
    Partners &p = partners();
    TZDBLookupComboBox combo;
    combo.SetKeyField("ID");
    combo.SetListField("NAME");
    combo.SetListSource(&p.source);
    int i = 0;
    for (auto _ : state) {
        // The search text holds all but the last character; the last arrives as a key.
        const QString text = prefix(i++);
        combo.SetSearchText(text.chopped(1));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.right(1));
        QApplication::sendEvent(&combo, &key);
        benchmark::DoNotOptimize(combo.KeyValue());
    }
}
BENCHMARK(BM_LookupTypedPrefix)->Unit(benchmark::kMicrosecond);

void BM_LookupOpenList(benchmark::State &state)
{
    Partners &p = partners();
    TZDBLookupComboBox combo;
    combo.SetKeyField("ID");
    combo.SetListField("ID;NAME");
    combo.SetListSource(&p.source);
    combo.SetKeyValue(95000);
    for (auto _ : state) {
        combo.DropDown();
        combo.DataList()->repaint();
        combo.CloseUp(false);
    }
}
BENCHMARK(BM_LookupOpenList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
