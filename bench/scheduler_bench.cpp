// The scheduler's month view with 5,000 tasks of 50 people (grouped by person, so
// 350 day columns that scroll sideways): laying out and painting the view, and
// scrolling it by a page, beside painting the same number of plain rectangles on
// an image of the same size. The ratios are printed after the run.
//
// Run from a Release build: scheduler_bench [benchmark options].

#include "ratioreporter.h"
#include "controls/zcxscheduler.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBenchResources = 50;
constexpr int kBenchTasks = 5000;
const QSize kBenchViewSize(1600, 1000);

std::unique_ptr<TZcxScheduler> MakeMonthView()
{
    auto s = std::make_unique<TZcxScheduler>();
    s->resize(kBenchViewSize);
    for (int r = 0; r < kBenchResources; ++r)
        s->AddResource(r + 1, QStringLiteral("Munkatárs %1").arg(r + 1));
    QRandomGenerator random(20240612);
    const QDate first(2024, 6, 1);
    s->BeginUpdate();
    for (int i = 0; i < kBenchTasks; ++i) {
        TZcxSchedulerEvent e;
        e.Start = QDateTime(first.addDays(random.bounded(30)), QTime(7 + random.bounded(10), 15 * random.bounded(4)));
        e.Finish = e.Start.addSecs(60 * (15 + 15 * random.bounded(8)));
        e.ResourceID = 1 + random.bounded(kBenchResources);
        e.Caption = QStringLiteral("Ügyfél %1 - visszahívás").arg(i);
        e.State = random.bounded(3);
        e.LabelColor = QColor(0x40, 0xFF, 0x00);
        s->AddEvent(e);
    }
    s->EndUpdate();
    s->SetGrouping(qiro::scheduler::TGrouping::Resource);
    s->GoToDate(QDate(2024, 6, 12), TZcxViewMode::Month);
    return s;
}

void BM_MonthLayoutAndPaint(benchmark::State &state)
{
    auto s = MakeMonthView();
    QImage image(kBenchViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        s->SetGrouping(qiro::scheduler::TGrouping::Resource); // the layout is made again
        s->viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_MonthLayoutAndPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MonthScrollPage(benchmark::State &state)
{
    auto s = MakeMonthView();
    QImage image(kBenchViewSize, QImage::Format_ARGB32_Premultiplied);
    s->viewport()->render(&image);
    QScrollBar *bar = s->horizontalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        s->viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_MonthScrollPage)->Unit(benchmark::kMillisecond)->Iterations(20);

// The baseline: the same number of rectangles as the tasks, filled and outlined.
void BM_PlainRectangles(benchmark::State &state)
{
    QImage image(kBenchViewSize, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(20240612);
    std::vector<QRect> rects;
    for (int i = 0; i < kBenchTasks; ++i)
        rects.emplace_back(random.bounded(kBenchViewSize.width() - 40), random.bounded(kBenchViewSize.height() - 20), 36, 18);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        for (const QRect &r : rects) {
            p.fillRect(r, QColor(0x40, 0xFF, 0x00));
            p.setPen(Qt::darkGreen);
            p.drawRect(r);
        }
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PlainRectangles)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("month view, 5,000 tasks of 50 people: layout + paint", "BM_MonthLayoutAndPaint/iterations:20",
                   "BM_PlainRectangles/iterations:20", 3.0);
    reporter.ratio("month view: scroll a page and paint", "BM_MonthScrollPage/iterations:20",
                   "BM_PlainRectangles/iterations:20", 3.0);
    benchmark::Shutdown();
    return 0;
}
