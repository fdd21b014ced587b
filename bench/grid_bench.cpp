// The table view over a data set of 1,000,000 rows and 20 columns: opening the view,
// scrolling to the last row (counting the cells read), sorting, filtering, grouping
// and a footer sum, each beside the same work done on plain vectors; peak memory
// against the data set's own. The ratios are printed after the run.
//
// Run from a Release build: grid_bench [--rows N] [benchmark options].

#include "benchdata.h"
#include "ratioreporter.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <unordered_map>

namespace {

// main may change this from --rows, but only before the first data set is built. data() sizes its
// records and plain vectors by it once, so a later change would no longer match them.
int benchRows = 1000000;

// The second field of statm counts resident pages, taken here as 4 kB each: 25,600 pages give
// 102,400 kB. An unreadable file or a missing field gives 0.
qint64 currentRssKb()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = status.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLongLong() * 4 : 0;
}

// VmHWM is the highest resident size since the process started or since resetPeakRss last ran.
// Cutting the six characters of the label and splitting at the space leaves the number from
// "VmHWM:  123456 kB".
qint64 peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts the high-water mark of the resident memory again from what is in use now.
void resetPeakRss()
{
    // Writing 5 to clear_refs is the kernel's command to reset the high-water mark. When the file
    // cannot be opened, nothing is reset and peakRssKb goes on reporting the earlier peak.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The data path's peak memory against its reply: a reply as the transport hands it
// (kept, as the query keeps its last reply), loaded, shown in a table view, sorted by
// a column in the view and searched with Locate through a new index.
double peakMemoryPerReply(double &replyMb)
{
    // Returns freed heap pages to the system, so that they don't count as memory in use in the
    // figures that follow.
    malloc_trim(0);
    QByteArray reply = MakeDataSetReply(benchRows);
    // Drops the slack left from building the reply and then asks for only 64 spare bytes, which
    // keeps its memory close to the size() used in the sums below.
    reply.squeeze();
    reply.reserve(reply.size() + 64);
    malloc_trim(0);
    // The reply's own size is taken off the starting point, so the peak includes the reply. With
    // 300 MB resident and a reply of 200 MB the start is 100 MB; a peak of 600 MB then counts as
    // 500 MB, or 2.5 times the reply.
    const qint64 before = currentRssKb() - reply.size() / 1024;
    // Comes after the reply is built, so that the memory needed to build it stays out of the peak.
    resetPeakRss();
    qint64 peak = 0;
    {
        // The order of declaration matters: the grid goes first at the end of the block, then the
        // source it shows, then the data set behind both.
        TZRpcClientDBDataset dataSet;
        dataSet.LoadJsonReply(reply);
        TZDataSource source;
        source.SetDataSet(&dataSet);
        TZcxGrid grid;
        grid.resize(1200, 800);
        TZcxGridDBTableView *view = grid.CreateView();
        view->SetDataSource(&source);
        view->CreateAllColumns();
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            std::fprintf(stderr, "the grid was not shown\n");
        view->ColumnByFieldName(QStringLiteral("price"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
        // Paints at once instead of waiting for the event loop, so the work of painting the sorted
        // view falls within the measured peak.
        view->viewport()->repaint();
        const TField *city = dataSet.FieldByName(QStringLiteral("city"));
        // The key is read from the middle row, row 500,000 of 1,000,000, so the search is for a
        // value the data holds.
        const QVariant key = dataSet.ValueAt(benchRows / 2, city);
        dataSet.IndexDefs().Add(QStringLiteral("bench"), city->FieldName());
        if (!dataSet.Locate(city->FieldName(), key, 0))
            std::fprintf(stderr, "Locate found nothing\n");
        // Taken while the data set, view and index are still alive. The current size serves as a
        // lower bound, for instance when the high-water mark reads as 0.
        peak = std::max(peakRssKb(), currentRssKb()) - before;
    }
    replyMb = reply.size() / 1048576.0;
    return double(peak) * 1024.0 / double(reply.size());
}

// The data set, its memory figures in kB and the baselines' vectors, shared by the benchmarks
// through data(). The vectors hold one entry per data set row, in row order.
struct BenchData
{
    TZRpcClientDBDataset dataSet;
    TZDataSource source;
    qint64 rssBefore = 0;
    qint64 rssLoaded = 0;
    qint64 rssPeak = 0;
    qint64 rssBaselines = 0; // the plain vectors of the baselines
    std::vector<double> price;  // FLOAT column "price"
    std::vector<QString> city;  // text column "city"
    std::vector<double> amount; // FLOAT column "amount"
    // Sees only what is resident at the moment of the call, so the benchmarks that use it call it
    // while their view or engine still exists.
    void sample() { rssPeak = std::max(rssPeak, currentRssKb()); }
};

// Built on the first call and then shared. main makes that call before the benchmarks run, so
// loading is in none of their times. The object is never deleted, so no destructor of it runs
// after the application object is gone.
BenchData &data()
{
    static BenchData *d = [] {
        auto *b = new BenchData;
        malloc_trim(0);
        b->rssBefore = currentRssKb();
        {
            // The reply text is local to this block, so this reference to it is gone before
            // rssLoaded is measured.
            const QByteArray text = MakeDataSetReply(benchRows);
            b->dataSet.LoadJsonReply(text);
        }
        malloc_trim(0);
        b->rssLoaded = currentRssKb();
        b->rssPeak = b->rssLoaded;
        b->source.SetDataSet(&b->dataSet);
        // The plain vectors the baselines work on (not counted as the view's memory).
        const TField *price = b->dataSet.FieldByName(QStringLiteral("price"));
        const TField *city = b->dataSet.FieldByName(QStringLiteral("city"));
        const TField *amount = b->dataSet.FieldByName(QStringLiteral("amount"));
        for (int i = 0; i < benchRows; ++i) {
            const QVariant p = b->dataSet.ValueAt(i, price);
            // A null price becomes a number below the real prices: it sorts to the front and fails
            // the "greater than 50000" test. A NaN here would break the ordering std::stable_sort
            // needs.
            b->price.push_back(p.isNull() ? -1e300 : p.toDouble());
            b->city.push_back(b->dataSet.ValueAt(i, city).toString());
            const QVariant a = b->dataSet.ValueAt(i, amount);
            // A null amount adds nothing to the plain sum.
            b->amount.push_back(a.isNull() ? 0.0 : a.toDouble());
        }
        // main takes this growth off the peak, so that the baselines' vectors don't count as
        // memory of the view and engines.
        b->rssBaselines = currentRssKb() - b->rssLoaded;
        return b;
    }();
    return *d;
}

// One shown view for the view benchmarks.
TZcxGrid &sharedGrid()
{
    // Kept by pointer and never deleted, since a widget must not be destroyed after the
    // QApplication, which ends with main.
    static TZcxGrid *grid = [] {
        auto *g = new TZcxGrid;
        g->resize(1200, 800);
        TZcxGridDBTableView *view = g->CreateView();
        view->SetDataSource(&data().source);
        view->CreateAllColumns();
        g->show();
        (void)QTest::qWaitForWindowExposed(g);
        return g;
    }();
    return *grid;
}

TZcxGridDBTableView *sharedView()
{
    // The cast is unchecked and relies on the active view being the one sharedGrid created.
    return static_cast<TZcxGridDBTableView *>(sharedGrid().ActiveView());
}

// Each pass creates, shows, paints and destroys a grid of its own over the shared data set.
// Nothing is paused, so the destruction at the end of the pass is timed too.
void BM_OpenView(benchmark::State &state)
{
    BenchData &d = data();
    for (auto _ : state) {
        TZcxGrid grid;
        grid.resize(1200, 800);
        TZcxGridDBTableView *view = grid.CreateView();
        view->SetDataSource(&d.source);
        view->CreateAllColumns();
        grid.show();
        (void)QTest::qWaitForWindowExposed(&grid);
        view->viewport()->repaint();
        state.counters["cells_read"] = double(view->GridModel()->cellReads());
        d.sample();
    }
}

void BM_ScrollToLastRow(benchmark::State &state)
{
    TZcxGridDBTableView *view = sharedView();
    for (auto _ : state) {
        // Going back to the top and painting there are left out of the time. Setting the count to
        // zero on each pass makes cells_read the reads of the last jump alone, not the sum of
        // five.
        state.PauseTiming();
        view->SetFocusedRowIndex(0);
        view->viewport()->repaint();
        view->GridModel()->resetCellReads();
        state.ResumeTiming();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        // sendEvent delivers the key before it returns and repaint paints at once, so the timed
        // part runs from the key press to the painted last rows.
        QApplication::sendEvent(view, &end);
        view->viewport()->repaint();
    }
    // The added row stands for one only partly in sight: a viewport 700 high with rows of 25 gives
    // 28 + 1 = 29. Beside the resulting cells_visible, cells_read shows whether the jump reads
    // more than it displays.
    const int rowsShown = view->viewport()->height() / view->verticalHeader()->defaultSectionSize() + 1;
    state.counters["cells_read"] = double(view->GridModel()->cellReads());
    state.counters["cells_visible"] = double(rowsShown * view->VisibleColumnCount());
    // Shows 1 only when Ctrl+End really reached the last row; with 0 the time measures something
    // else.
    state.counters["last_row_focused"] = view->FocusedRowIndex() == view->RowCount() - 1 ? 1 : 0;
    data().sample();
}

// "First read": nothing has read the column yet, so its values are decoded from the
// records (the data set's shared columns are dropped before each run). "Cold": a new
// engine (a new view, or rows arranged anew) over a data set whose column another
// engine has read already.
void dropSharedColumns(benchmark::State &state)
{
    // The timer is stopped so that a first-read pass pays for reading the column but not for
    // dropping the old one.
    state.PauseTiming();
    data().dataSet.SetColumnReaderCache(nullptr);
    state.ResumeTiming();
}

// BM_PlainLoopFilter repeats this column, comparison and limit by hand; change them together, or
// the two no longer select the same rows.
const qiro::grid::FilterCondition benchFilter{QStringLiteral("price"), qiro::grid::FilterCondition::Greater, 50000.0};

// An engine with its arrangement set is given the data set (as a view whose query
// was opened again): it reads the column and arranges the rows once per run.
template <class Arrange>
void benchNewEngine(benchmark::State &state, bool firstRead, Arrange arrange)
{
    BenchData &d = data();
    qiro::grid::RowEngine engine;
    // The engine has no data set yet, so this call only sets the arrangement; the counters it
    // writes are replaced after the loop.
    arrange(engine, state);
    for (auto _ : state) {
        if (firstRead)
            dropSharedColumns(state);
        engine.setDataSet(&d.dataSet); // drops what it had read
        d.sample();
    }
    // Setting the arrangement again, now with data and outside the timed loop, gives the rows or
    // groups counter its real value.
    arrange(engine, state); // the counters
}

// Sets no counter; the unused state is there so that the signature fits benchNewEngine.
void benchSort(qiro::grid::RowEngine &engine, benchmark::State &)
{
    engine.setSortColumns({{QStringLiteral("price"), qiro::grid::SortOrder::Ascending}});
}

void benchFilterRows(qiro::grid::RowEngine &engine, benchmark::State &state)
{
    engine.setFilter({benchFilter});
    state.counters["rows"] = engine.dataRowCount();
}

void benchGroup(qiro::grid::RowEngine &engine, benchmark::State &state)
{
    engine.setGroupColumns({QStringLiteral("city")});
    state.counters["groups"] = double(engine.groups().size());
}

void BM_GridSortFirstRead(benchmark::State &state) { benchNewEngine(state, true, benchSort); }
void BM_GridSortCold(benchmark::State &state) { benchNewEngine(state, false, benchSort); }
void BM_GridFilterFirstRead(benchmark::State &state) { benchNewEngine(state, true, benchFilterRows); }
void BM_GridFilterCold(benchmark::State &state) { benchNewEngine(state, false, benchFilterRows); }
void BM_GridGroupFirstRead(benchmark::State &state) { benchNewEngine(state, true, benchGroup); }
void BM_GridGroupCold(benchmark::State &state) { benchNewEngine(state, false, benchGroup); }

// The sort before the loop has the column read already. Each pass then asks for the opposite of
// the order in force, ascending first, because a request for the same order might leave nothing to
// do.
void BM_GridSortWarm(benchmark::State &state)
{
    BenchData &d = data();
    qiro::grid::RowEngine engine;
    engine.setDataSet(&d.dataSet);
    engine.setSortColumns({{QStringLiteral("price"), qiro::grid::SortOrder::Descending}});
    bool ascending = true;
    for (auto _ : state) {
        engine.setSortColumns({{QStringLiteral("price"), ascending ? qiro::grid::SortOrder::Ascending
                                                                   : qiro::grid::SortOrder::Descending}});
        ascending = !ascending;
    }
    d.sample();
}

// Sorting works in place, so each pass needs a fresh unsorted copy, made with the timer stopped.
// Bare values are sorted here, without their row numbers.
void BM_StdStableSort(benchmark::State &state)
{
    BenchData &d = data();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> values = d.price;
        state.ResumeTiming();
        std::stable_sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}

// The filter set before the loop has the column read, so the passes time only the renewed setting
// of the same filter and the row count.
void BM_GridFilterWarm(benchmark::State &state)
{
    BenchData &d = data();
    qiro::grid::RowEngine engine;
    engine.setDataSet(&d.dataSet);
    engine.setFilter({benchFilter});
    for (auto _ : state) {
        engine.setFilter({benchFilter});
        state.counters["rows"] = engine.dataRowCount();
    }
}

// Collects row numbers and not just a count. The space is reserved for the case that every row
// passes, so the list never has to grow.
void BM_PlainLoopFilter(benchmark::State &state)
{
    BenchData &d = data();
    for (auto _ : state) {
        std::vector<int> rows;
        rows.reserve(d.price.size());
        for (size_t i = 0; i < d.price.size(); ++i)
            if (d.price[i] > 50000.0)
                rows.push_back(int(i));
        benchmark::DoNotOptimize(rows.data());
        state.counters["rows"] = double(rows.size());
    }
}

void BM_GridGroupWarm(benchmark::State &state)
{
    BenchData &d = data();
    qiro::grid::RowEngine engine;
    engine.setDataSet(&d.dataSet);
    engine.setGroupColumns({QStringLiteral("city")});
    for (auto _ : state) {
        engine.setGroupColumns({QStringLiteral("city")});
        state.counters["groups"] = double(engine.groups().size());
    }
    d.sample();
}

// Gives each city the list of its row numbers in ascending order, hashing the text of every row.
// Null cities were stored as empty text and so fall into one group.
void BM_PlainHashGroup(benchmark::State &state)
{
    BenchData &d = data();
    for (auto _ : state) {
        std::unordered_map<QString, std::vector<int>> groups;
        for (size_t i = 0; i < d.city.size(); ++i)
            groups[d.city[i]].push_back(int(i));
        benchmark::DoNotOptimize(groups.size());
        state.counters["groups"] = double(groups.size());
    }
}

void BM_GridFooterSum(benchmark::State &state)
{
    BenchData &d = data();
    qiro::grid::RowEngine engine;
    engine.setDataSet(&d.dataSet);
    // This first call keeps the reading of the column out of the timed calls.
    engine.summary(QStringLiteral("amount"), qiro::grid::skSum);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.summary(QStringLiteral("amount"), qiro::grid::skSum));
}

void BM_PlainSum(benchmark::State &state)
{
    BenchData &d = data();
    for (auto _ : state) {
        double sum = 0;
        for (double v : d.amount)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// The fixed pass count becomes part of the reported name, such as "BM_GridSortCold/iterations:3".
// main looks the results up by that name, so a changed count must be changed there as well.
BENCHMARK(BM_OpenView)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToLastRow)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSortFirstRead)->Iterations(3)->Unit(benchmark::kMillisecond);
// Registered after its first-read counterpart, so in a full run the column has been read by the
// time this one starts. The filter and group pairs keep the same order.
BENCHMARK(BM_GridSortCold)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSortWarm)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStableSort)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFilterFirstRead)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFilterCold)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFilterWarm)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopFilter)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridGroupFirstRead)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridGroupCold)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridGroupWarm)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHashGroup)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFooterSum)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSum)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bound guarantees that a value follows the option. Text that isn't a number reads as 0
    // and is raised to 1, so "--rows abc" runs with one row.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--rows")
            benchRows = std::max(1, std::atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    double replyMb = 0;
    // Runs before data() loads the shared set, so that set isn't resident during this measurement.
    const double peakPerReply = peakMemoryPerReply(replyMb);
    // Loads the shared data now; otherwise the first benchmark to ask for it would have the load
    // in its time.
    data();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    BenchData &d = data();
    std::printf("\nRatios (%d rows x 20 columns):\n", benchRows);
    reporter.ratio("sort one column, first read of the column", "BM_GridSortFirstRead/iterations:3", "BM_StdStableSort/iterations:5");
    reporter.ratio("sort one column, new engine (column read)", "BM_GridSortCold/iterations:3", "BM_StdStableSort/iterations:5");
    reporter.ratio("sort one column, values read", "BM_GridSortWarm/iterations:5", "BM_StdStableSort/iterations:5");
    reporter.ratio("filter, first read of the column", "BM_GridFilterFirstRead/iterations:3", "BM_PlainLoopFilter/iterations:10", 3.0);
    reporter.ratio("filter, new engine (column read)", "BM_GridFilterCold/iterations:3", "BM_PlainLoopFilter/iterations:10");
    reporter.ratio("filter, values read", "BM_GridFilterWarm/iterations:10", "BM_PlainLoopFilter/iterations:10");
    reporter.ratio("group, first read of the column", "BM_GridGroupFirstRead/iterations:3", "BM_PlainHashGroup/iterations:5", 3.0);
    reporter.ratio("group, new engine (column read)", "BM_GridGroupCold/iterations:3", "BM_PlainHashGroup/iterations:5");
    reporter.ratio("group, values read", "BM_GridGroupWarm/iterations:5", "BM_PlainHashGroup/iterations:5");
    reporter.ratio("footer sum", "BM_GridFooterSum/iterations:10", "BM_PlainSum/iterations:10");
    // Both figures start from the memory before loading. With 50 MB before, 450 MB loaded, 80 MB
    // of vectors and a peak of 730 MB, the data set takes 400 MB and the peak 600 MB, a ratio of
    // 1.50.
    const double own = double(d.rssLoaded - d.rssBefore);
    const double peak = double(d.rssPeak - d.rssBefore - d.rssBaselines);
    // The test for a positive size avoids a division by zero when the memory figures could not be
    // read; the ratio then prints as 0.00.
    std::printf("%-44s %8.2fx  (peak %.0f MB with the view and engines, data set %.0f MB)\n",
                "peak memory / data set", own > 0 ? peak / own : 0.0, peak / 1024, own / 1024);
    // The goal only decides the word printed; a missed one still ends with exit code 0.
    std::printf("%-44s %8.2fx  goal 2.5x %s (reply %.0f MB)\n", "peak memory: load, view, sort, Locate / reply",
                peakPerReply, peakPerReply <= 2.5 ? "met" : "MISSED", replyMb);
    return 0;
}
