// A voucher of 1,000 item rows rendered to PDF by the report engine (layout rows
// through the renderer, pages recorded and played to QPdfWriter), against drawing the
// same text lines straight onto a QPdfWriter. The ratio of the two is the engine's
// cost. Run offscreen: QT_QPA_PLATFORM=offscreen build/.../bench/documents_bench

#include "documents/print/bizformmodul.h"
#include "documents/print/bizlayout.h"
#include "documents/report/reportunits.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks build their rows from this count, so the two draw the same 4,000 texts. At 20
// units a row the voucher is 20,000 units high and runs over many pages.
constexpr int kRows = 1000;

// An alignment of 1 sets the text to the right in the direct drawing, and other values set it to
// the left. A top of 1 and a height of 18 leave one unit free above and below within the 20-unit
// rows.
Tlabelproperty cell(const QString &text, int left, int width, int alignment)
{
    Tlabelproperty l;
    l.kind = QLatin1Char('C');
    l.text = text;
    l.left = left;
    l.width = width;
    l.top = 1;
    l.height = 18;
    l.alignment = quint8(alignment);
    l.font.name = QStringLiteral("Arial");
    l.font.size = 9;
    return l;
}

// Quantities cycle from 1 to 7 with a price that follows them: row 0 gives "ART-000000", "1 db"
// and "4350 Ft", row 9 gives 9 % 7 + 1 = 3, so "3 db" and "13050 Ft".
QList<TSorProperty> voucherRows()
{
    QList<TSorProperty> rows;
    for (int i = 0; i < kRows; ++i) {
        TSorProperty row;
        row.height = 20;
        row.items << cell(QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')), 4, 120, 0)
                  << cell(QStringLiteral("Olajszűrő %1 típus").arg(i), 130, 330, 0)
                  << cell(QStringLiteral("%1 db").arg(i % 7 + 1), 470, 110, 1)
                  << cell(QStringLiteral("%1 Ft").arg((i % 7 + 1) * 4350), 590, 140, 1);
        rows << row;
    }
    return rows;
}

void BM_EngineVoucherToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QList<TSorProperty> rows = voucherRows();
    Tbiz_form_modul module(nullptr);
    Tbizform layout;
    // Equals the four cells voucherRows puts in each row; change the two together.
    layout.mostTexts = 4;
    module.addcontrolstoband(layout);
    for (auto _ : state) {
        // The rows are handed over and the report invalidated inside the timed loop, so both count
        // towards the engine's time.
        module.RowsToPrint() = rows;
        module.QuickRep1().Invalidate();
        benchmark::DoNotOptimize(module.QuickRep1().ExportPdf(dir.filePath(QStringLiteral("engine.pdf"))));
    }
}
BENCHMARK(BM_EngineVoucherToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DirectLinesToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QList<TSorProperty> rows = voucherRows();
    const QRectF body = qiro::report::PrintableRectUnits();
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("direct.pdf")));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // With zero margins and 96 units to the inch, the offsets of the body rectangle alone
        // place the text on the page.
        writer.setResolution(96);
        QPainter p(&writer);
        double y = 0;
        for (const TSorProperty &row : rows) {
            // The page breaks before a row that would cross the bottom; one that ends exactly on
            // it still fits. In a body 1,000 units high, row 50 ends at 980 + 20 = 1,000 and
            // stays, and row 51 opens a new page.
            if (y + row.height > body.height()) {
                writer.newPage();
                y = 0;
            }
            for (const Tlabelproperty &l : row.items) {
                p.setFont(ApplyLabelFont(l.font));
                p.drawText(QRectF(body.left() + l.left, body.top() + y + l.top, l.width, l.height),
                           (l.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, l.text);
            }
            y += row.height;
        }
        // Ending the painter completes the PDF within the timed pass.
        p.end();
    }
}
BENCHMARK(BM_DirectLinesToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is made, so it is set before that; a value
    // from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
