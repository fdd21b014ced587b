// 100,000 rows of 10 columns written to an XLSX file through the office library's
// file-based workbook package (blocks of 1,000 rows into the sheet's range, then the
// save), against libxlsxwriter writing the same values straight away. The ratio of
// the two is the package's cost. Run from a Release build.

#include "office/ovworkbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kBlock = 1000;

// Texts in columns 0 and 5, numbers in the others.
QVariant benchValue(int row, int col)
{
    if (col == 0)
        return QStringLiteral("Cikk-%1").arg(row);
    if (col == 5)
        return QStringLiteral("Raktár %1").arg(row % 17);
    return row * 0.25 + col;
}

void BM_WorkbookPackageToXlsx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("package.xlsx"));
    for (auto _ : state) {
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        TOVAbstractSheetRange *range = book->GetRange(QStringLiteral("A1"), CellIndexToName(kColumns - 1, kBlock - 1));
        for (int first = 0; first < kRows; first += kBlock) {
            VariantArray2D block(0, kBlock - 1, 0, kColumns - 1);
            for (int r = 0; r < kBlock; ++r)
                for (int c = 0; c < kColumns; ++c)
                    block.At(r, c) = benchValue(first + r, c);
            range->SetRow(first);
            range->SetValue(QVariant::fromValue(block));
        }
        book->SaveDoc(file);
        book->CloseDoc(false);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_WorkbookPackageToXlsx)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LibxlsxwriterDirect(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("direct.xlsx")));
    for (auto _ : state) {
        lxw_workbook *book = workbook_new(file.constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const QVariant v = benchValue(r, c);
                if (v.typeId() == QMetaType::QString)
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
                else
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
            }
        workbook_close(book);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
