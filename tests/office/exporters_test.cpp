/*
 * Runs the grid exporter from a data set through a grid, a provider and the spreadsheet component
 * into an office package, and checks what arrives. Tests of cell contents use the workbook
 * package, while tests of the order and size of the writes use the fake package and its call log.
 * The fixture builds the chain once for each test; a test then picks the office kind, adds rows
 * and calls Export. The last test leaves the exporter out and checks how the component behaves
 * when the provider can't supply an office object.
 */
#include "fakeoffice.h"
#include "officetestsupport.h"
#include "office/ovcomponents.h"
#include "office/ovexporters.h"
#include "office/ovpackages.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"

#include "controls/zdbgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The spreadsheet component on a window whose provider uses a given package.
class OfficeExportFixture : public ::testing::Test
{
protected:
    // The grid gets five columns but only four are exported, because the second has no field. AR
    // is shown twice, and MEGJ is in the data set but not in the grid. The sheet columns are
    // therefore CIKKSZAM, AR, DB, AR.
    void SetUp() override
    {
        RegisterOfficePackages();
        table.FieldDefs().Add("CIKKSZAM", ftString, 20);
        table.FieldDefs().Add("DB", ftInteger);
        table.FieldDefs().Add("AR", ftFloat);
        table.FieldDefs().Add("MEGJ", ftString, 20);
        table.Open();
        source.SetDataSet(&table);
        grid = new TZDBGrid(&window);
        grid->SetDataSource(&source);
        addColumn(QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 80);
        addColumn(QString(), QStringLiteral("Kép"), 40);
        addColumn(QStringLiteral("AR"), QStringLiteral("Ár"), 60);
        addColumn(QStringLiteral("DB"), QStringLiteral("Darab"), 50);
        addColumn(QStringLiteral("AR"), QStringLiteral("Ár 2"), 70);
        local = new TZOVLocalProvider(&window);
        spreadSheet = new TZOVSpreadSheet(&window);
        exporter = new TZOVDataGridSpreadSheetExporter(&window);
        exporter->SetSpreadSheet(spreadSheet);
        exporter->SetDBGrid(grid);
        exporter->AutoNewDoc = true;
    }
    void addColumn(const QString &field, const QString &caption, int width)
    {
        TZColumn *column = grid->AddColumn();
        column->SetFieldName(field);
        column->SetTitleCaption(caption);
        column->SetWidth(width);
    }
    // The values follow the order of the field definitions, not of the grid. Record 249 is
    // "C-249", 249, 249.5, "x" and lands in sheet row 250, below the header in row 0.
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            table.AppendRecord({QStringLiteral("C-%1").arg(i), i, i + 0.5, QStringLiteral("x")});
    }
    // The grid and the office components are children of this window and are deleted with it. As
    // the first member it is destroyed last, after source and table.
    QWidget window;
    TZMemTable table;
    TDataSource source;
    TZDBGrid *grid = nullptr;
    TZOVLocalProvider *local = nullptr;
    TZOVSpreadSheet *spreadSheet = nullptr;
    TZOVDataGridSpreadSheetExporter *exporter = nullptr;
};

} // namespace

TEST_F(OfficeExportFixture, GridExportIntoTheWorkbookPackageReadsBack)
{
    local->SetOfficeKind(ovWorkbookFile);
    addRows(250);
    int progressCalls = 0;
    // Progress is reported once for every 10 records, so 250 records give 25 calls.
    exporter->OnProgressNext = [&](TOVCustomExporter *, int step, bool &) {
        EXPECT_EQ(step, 10);
        ++progressCalls;
    };
    exporter->DocProps().SetAuthor(QStringLiteral("Kiss Anna"));
    exporter->Export();
    EXPECT_EQ(progressCalls, 25);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.xlsx"));
    spreadSheet->SaveDoc(file);

    // A second package reads the file back, so the checks see what was saved and not what the
    // exporting component still holds in memory.
    TWorkbookPackage package;
    std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
    book->OpenDoc(file);
    // Header: the grid's captions, the column without a field left out, a field shown
    // twice with the caption of its first column.
    const QStringList header{QStringLiteral("Cikkszám"), QStringLiteral("Ár"), QStringLiteral("Darab"), QStringLiteral("Ár")};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(book->GetCellValue(c, 0).toString(), header.at(c)) << c;
    EXPECT_EQ(book->GetCellValue(0, 1).toString(), QStringLiteral("C-0"));
    // Numbers have to come back as numbers. Row 250 holds record 249, with AR 249.5 in columns 1
    // and 3 and DB 249 in column 2.
    EXPECT_EQ(book->GetCellValue(1, 250).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(book->GetCellValue(1, 250).toDouble(), 249.5);
    EXPECT_DOUBLE_EQ(book->GetCellValue(2, 250).toDouble(), 249.0);
    EXPECT_DOUBLE_EQ(book->GetCellValue(3, 250).toDouble(), 249.5);
    EXPECT_FALSE(book->GetCellValue(0, 251).isValid());
    EXPECT_EQ(book->DocProps()->GetByIndex(1).toString(), QStringLiteral("Kiss Anna"));
}

TEST_F(OfficeExportFixture, BlocksOfTheFakePackage)
{
    // The package isn't handed to the provider; constructing it is enough for the provider to find
    // it by its kind.
    FakePackage fake(TOVOfficeKind(7));
    local->SetOfficeKind(TOVOfficeKind(7));
    addRows(250);
    exporter->Export();
    auto *office = static_cast<FakeSpreadSheet *>(spreadSheet->GetOffice());
    // Header, then three blocks of 100 rows from row 2 on, then the number fix.
    const QStringList writes = office->calls.filter(QStringLiteral("SetValue:"));
    // Each entry is column, row, width x height, counted from 0. The blocks start in rows 1, 101
    // and 201, and the third is written at its full 100 rows although only 50 records are left for
    // it.
    EXPECT_EQ(writes, (QStringList{QStringLiteral("SetValue:0,0,4x1"), QStringLiteral("SetValue:0,1,4x100"),
                                   QStringLiteral("SetValue:0,101,4x100"), QStringLiteral("SetValue:0,201,4x100")}));
    EXPECT_EQ(office->calls.filter(QStringLiteral("AutoSizeColumns")).size(), 3);
    // The number fix covers the sheet from its first cell and comes after the last block, since it
    // can only convert cells that are already written.
    EXPECT_EQ(office->calls.last(), QStringLiteral("FixFloats:0,0,256x65536"));
    EXPECT_DOUBLE_EQ(office->GetCellValue(1, 1).toDouble(), 0.5);
    // The local package ends with the test body while the component lives on in the fixture, so
    // the component is deactivated while its package still exists.
    spreadSheet->SetActive(false);
}

// With no records the header and one full-size block are still written, and the number fix still
// runs.
TEST_F(OfficeExportFixture, EmptyDataSetWritesHeaderAndOneEmptyBlock)
{
    FakePackage fake(TOVOfficeKind(7));
    local->SetOfficeKind(TOVOfficeKind(7));
    exporter->Export();
    auto *office = static_cast<FakeSpreadSheet *>(spreadSheet->GetOffice());
    EXPECT_EQ(office->calls.filter(QStringLiteral("SetValue:")),
              (QStringList{QStringLiteral("SetValue:0,0,4x1"), QStringLiteral("SetValue:0,1,4x100")}));
    EXPECT_TRUE(office->calls.last().startsWith(QStringLiteral("FixFloats")));
}

TEST_F(OfficeExportFixture, StopAfterTheTwentiethRecord)
{
    local->SetOfficeKind(ovWorkbookFile);
    addRows(50);
    int calls = 0;
    // The second call comes after record 20 and sets stop. Records 0 to 19 are then in rows 1 to
    // 20, so row 20 shows C-19 and row 21 is empty. Export returns normally and leaves Stop set.
    exporter->OnProgressNext = [&](TOVCustomExporter *, int, bool &stop) { stop = ++calls == 2; };
    exporter->Export();
    EXPECT_TRUE(exporter->Stop);
    EXPECT_EQ(spreadSheet->GetCellValue(0, 20).toString(), QStringLiteral("C-19"));
    EXPECT_EQ(spreadSheet->GetCellValue(0, 21).toString(), QString());
}

TEST_F(OfficeExportFixture, FailuresAndMissingParts)
{
    local->SetOfficeKind(ovWorkbookFile);
    bool before = false, failed = false;
    exporter->OnBeforeExport = [&](TOVCustomExporter *) { before = true; };
    exporter->OnFailedExport = [&](TOVCustomExporter *) { failed = true; };
    // arrange breaks one part of a working setup, code and text are the error expected from
    // Export, and failedEvent tells whether OnFailedExport has to fire.
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        int code;
        const char *text;
        bool failedEvent;
    } cases[] = {
        {"no spreadsheet", [&] { exporter->SetSpreadSheet(nullptr); }, 4001, "Export: No Office Object Present.", false},
        {"no data source", [&] { exporter->SetDBGrid(nullptr); }, 4001, "Export: No DataSource Present.", false},
        {"closed data set", [&] { table.Close(); }, 4002, "Export: Datasource not Opened.", false},
        {"missing template",
         [&] { exporter->DocTemplate = QStringLiteral("/nonexistent/template.xlsx"); }, 4000,
         "Export: Fatal error: \r\n", true},
    };
    for (const Case &c : cases) {
        // Undoes what the previous case broke: a missing spreadsheet or grid, a closed table or a
        // template path. Without this the earlier error would hide the one under test.
        before = failed = false;
        exporter->SetSpreadSheet(spreadSheet);
        exporter->SetDBGrid(grid);
        exporter->DocTemplate.clear();
        if (!table.Active())
            table.Open();
        c.arrange();
        QString message;
        EXPECT_EQ(OfficeErrorCode([&] { exporter->Export(); }, &message), c.code) << c.what;
        // Only a part is compared, because the message can go on after the given text, as the line
        // break ending the template case suggests.
        EXPECT_TRUE(message.contains(QLatin1String(c.text))) << c.what << message.toStdString();
        EXPECT_EQ(failed, c.failedEvent) << c.what;
        // A missing part is found before the export begins, so in those cases OnBeforeExport must
        // not have fired either.
        if (!c.failedEvent) {
            EXPECT_FALSE(before) << c.what;
        }
    }
}

TEST_F(OfficeExportFixture, LongDataHandlingAndColumnSizes)
{
    // The two settings exclude each other: copying the grid's widths switches long data to
    // wrapping, and choosing automatic column size turns the copying off again.
    exporter->SetCopyGirdColumnSize(true);
    EXPECT_EQ(exporter->LongDataHandling(), ovldWrapText);
    exporter->SetLongDataHandling(ovldAutoSizeColumn);
    EXPECT_FALSE(exporter->CopyGirdColumnSize());
    FakePackage fake(TOVOfficeKind(7));
    local->SetOfficeKind(TOVOfficeKind(7));
    // Turned on again because the automatic size chosen above had switched it off.
    exporter->SetCopyGirdColumnSize(true);
    addRows(5);
    exporter->Export();
    auto *office = static_cast<FakeSpreadSheet *>(spreadSheet->GetOffice());
    // The widths of the exported grid columns, passed unchanged; the column without a
    // field gives none.
    EXPECT_EQ(office->calls.filter(QStringLiteral("SetColWidth")),
              (QStringList{QStringLiteral("SetColWidth:0:80"), QStringLiteral("SetColWidth:1:60"),
                           QStringLiteral("SetColWidth:2:50"), QStringLiteral("SetColWidth:3:70")}));
    // Five records fit in one block, so wrapping and row sizing are each asked for once.
    EXPECT_EQ(office->calls.filter(QStringLiteral("SetAutoWrap:1")).size(), 1);
    EXPECT_EQ(office->calls.filter(QStringLiteral("AutoSizeRows")).size(), 1);
    spreadSheet->SetActive(false);
}

TEST_F(OfficeExportFixture, ComponentWithoutAnOfficeObjectStaysInactive)
{
    local->SetUseGlobal(false);
    // The empty handlers take the place of the errors: NewDoc returns without raising, and the
    // component just stays inactive.
    local->OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    local->SetOfficeKind(ovMicrosoftOffice);
    local->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) {};
    spreadSheet->NewDoc();
    EXPECT_FALSE(spreadSheet->Active());
    // Without an office object the queries answer null or false and don't raise.
    EXPECT_EQ(spreadSheet->GetRange(QStringLiteral("A1")), nullptr);
    EXPECT_FALSE(spreadSheet->GetNamedRangeExists(QStringLiteral("x")));
    // Without the event the failure reaches the caller and the component stays inactive.
    local->OnSpreadSheetNotInstalled = nullptr;
    EXPECT_EQ(OfficeErrorCode([&] { spreadSheet->OpenApp(); }), 1002);
    EXPECT_FALSE(spreadSheet->Active());
    EXPECT_EQ(spreadSheet->Office(), nullptr);
}
