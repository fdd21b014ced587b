// Columns made from column definitions and the grid helpers of list windows.

#include "controls/zdbgrid.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "base/programerror.h"
#include "controlstestsupport.h"
#include "rpc/memtable.h"

#include <QListWidget>

using qiro::grid::SortOrder;

namespace {

// Checks the helpers that build table view columns from definitions or from a data grid's columns,
// and those that sort, select rows and set decimals. Each test runs on its own open in-memory
// table of three records, so it can sort, edit or close it without touching another test. The data
// goes from the table through the source to the view. The members are declared in that order and
// are therefore destroyed in reverse, the view before the source and table it reads.
struct GridHelpersFixture : ::testing::Test
{
    TZMemTable table;
    TZDataSource source;
    TZcxGridDBTableView view;
    void SetUp() override
    {
        table.FieldDefs().Add("FLEET", ftString, 20);
        table.FieldDefs().Add("PRICE", ftFloat);
        table.FieldDefs().Add("ACTIVE", ftString, 1);
        table.Open();
        // PRICE falls from record to record, so an ascending sort turns the rows round and puts
        // 7.0 first, which tells a sorted view from an unsorted one.
        table.AppendRecord({"F-01", 1234.5, "Y"});
        table.AppendRecord({"F-02", 10.125, "N"});
        table.AppendRecord({"F-03", 7.0, "Y"});
        source.SetDataSet(&table);
        view.SetDataSource(&source);
    }
};

} // namespace

TEST_F(GridHelpersFixture, ColumnsFromDefinitions)
{
    // A definition with a group text gets the caption "group - caption". The column then carries
    // language id -1, neither 1234 nor 4321.
    TZColumnDef fleet{1, "FLEET", "Flottakód", 1234, 90, true, false, 0, 0, {}, {}, "Flotta adatok", 4321};
    TZColumnDef price{2, "PRICE", "Ár", 55, 70, true, false, 1, 1, ",0.00", "TcxCurrencyEditProperties"};
    AddColumnFromDef(&view, fleet, true, false, QString(), -1);
    // The last argument is the position: -1 leaves the column where it was appended, 0 puts PRICE
    // in front of FLEET, which ends at index 1.
    AddColumnFromDef(&view, price, true, false, QString(), 0);
    TZcxGridDBColumn *f = view.ColumnByFieldName("FLEET");
    TZcxGridDBColumn *p = view.ColumnByFieldName("PRICE");
    EXPECT_EQ(f->Caption(), "Flotta adatok - Flottakód");
    EXPECT_EQ(f->Language()->LanguageID(), -1);
    EXPECT_EQ(f->Width(), 90);
    EXPECT_EQ(p->Language()->LanguageID(), 55);
    EXPECT_EQ(p->PropertiesClassName(), "TcxCalcEditProperties");
    // The single section ",0.00" comes back with a section of its own for negative numbers.
    EXPECT_EQ(p->DisplayFormat, ",##0.00;-,##0.00");
    EXPECT_EQ(p->Index(), 0); // moved to its sort index
    EXPECT_EQ(p->SortOrder(), SortOrder::Ascending);
    EXPECT_EQ(p->FooterKind, qiro::grid::skSum);
    EXPECT_EQ(p->HeaderAlignment(), Qt::AlignRight);
    EXPECT_EQ(view.CellValue(0, 0).toDouble(), 7.0);
    // The lookup ignores case: "fleet" finds FLEET.
    EXPECT_EQ(GridColumnIndexByField(&view, "fleet"), 1);
    EXPECT_EQ(FirstSortedVisibleColumnIndex(&view), 0);
    ClearGridSorting(&view);
    EXPECT_EQ(FirstSortedVisibleColumnIndex(&view), -1);
    // With no column sorted, the first visible one is taken, here PRICE at index 0.
    SortByFirstVisibleColumn(&view);
    EXPECT_EQ(view.GetColumn(0)->SortOrder(), SortOrder::Ascending);
}

TEST_F(GridHelpersFixture, DuplicateCaptionsInAListAreMarkedAndReported)
{
    QListWidget list;
    QStringList errors;
    const auto previous = qiro::setProgramErrorHandler([&](const QString &m) { errors << m; });
    TZColumnDef a{7, "FLEET", "Flotta", 0};
    TZColumnDef b{8, "FLEET2", "Flotta", 0};
    AddColumnDefToListBox(a, &list);
    AddColumnDefToListBox(b, &list);
    ASSERT_EQ(list.count(), 2);
    // The clash is on the shown text, not on id or field. The first entry keeps its caption; the
    // later one gets the mark and its id, 8, goes into the message.
    EXPECT_EQ(list.item(1)->text(), "Flotta- ### DUPLICATED TEXT ###");
    EXPECT_EQ(ColumnDefIndexInListBox(a, &list), 0);
    qiro::setProgramErrorHandler(previous);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("ID: 8"));
}

TEST_F(GridHelpersFixture, DuplicateCaptionsInADualListAreMarkedAndReportedToo)
{
    TZDualListDialog dialog;
    QStringList errors;
    const auto previous = qiro::setProgramErrorHandler([&](const QString &m) { errors << m; });
    TZColumnDef a{7, "FLEET", "Flotta", 0, 65, false, false, 0, 0, {}, {}, "Adatok", 12};
    TZColumnDef b{8, "FLEET2", "Flotta", 0, 65, false, false, 0, 0, {}, {}, "Adatok", 12};
    AddColumnDefToDualList(a, &dialog);
    AddColumnDefToDualList(b, &dialog);
    // The handler writes into a local list by reference, so the earlier handler goes back before
    // the first ASSERT, which can leave the test.
    qiro::setProgramErrorHandler(previous);
    EXPECT_EQ(dialog.SrcItems, QStringList({"Adatok - Flotta", "Adatok - Flotta- ### DUPLICATED TEXT ###"}));
    // Both language lists hold the same texts in the same order as SrcItems, the mark included.
    EXPECT_EQ(dialog.Language()->DefaultItems().Items(), dialog.SrcItems);
    EXPECT_EQ(dialog.Language()->LangItems().Items(), dialog.SrcItems);
    ASSERT_EQ(errors.size(), 1);
    // Index 0 is the entry that was there first; the duplicate itself sits at 1.
    EXPECT_TRUE(errors.first().contains("list idx: 0"));
}

TEST_F(GridHelpersFixture, ColumnsFromTheColumnsOfADataGrid)
{
    TZDBGrid grid;
    grid.SetDataSource(&source);
    TZColumn *price = grid.AddColumn();
    price->SetFieldName("PRICE");
    price->Language()->SetLanguageID(77);
    price->SetTitleCaption("Ár");
    price->SetTitleAlignment(Qt::AlignRight);
    price->SetWidth(88);
    const int index = AddColumnFromDBGrid(&view, &grid, 0, 1, ",0.00", true, QString(), QString());
    TZcxGridDBColumn *column = view.GetColumn(index);
    EXPECT_EQ(column->FieldName(), "PRICE");
    EXPECT_EQ(column->Caption(), "Ár");
    EXPECT_EQ(column->Language()->LanguageID(), 77);
    EXPECT_EQ(column->Width(), 88);
    EXPECT_EQ(column->HeaderAlignment(), Qt::AlignRight);
    EXPECT_EQ(column->FooterKind, qiro::grid::skSum);
    EXPECT_EQ(column->SortIndex(), -1);
    EXPECT_TRUE(column->VisibleForCustomization());
}

// A data grid's amount columns show the decimals asked; its text columns stay as they are.
TEST_F(GridHelpersFixture, ADataGridsAmountColumnsTakeTheDecimals)
{
    TZDBGrid grid;
    grid.SetDataSource(&source);
    for (const char *name : {"FLEET", "PRICE"})
        grid.AddColumn()->SetFieldName(QLatin1String(name));
    // Reads the cells anew at each call: both columns of the first record, then the price of the
    // second.
    const auto cells = [&grid] {
        return QStringList{grid.CellText(0, 0), grid.CellText(0, 1), grid.CellText(1, 1)};
    };
    const QStringList plain = cells();
    FormatGridColumns(&grid, 2);
    EXPECT_TRUE(grid.Columns(0)->DisplayFormat.isEmpty());
    EXPECT_EQ(grid.Columns(1)->DisplayFormat, ",##0.00;-,##0.00");
    const QStringList two = cells();
    EXPECT_EQ(two.at(0), plain.at(0));
    // 1234.5 with its two decimals.
    EXPECT_TRUE(two.at(1).endsWith(QStringLiteral("50"))) << two.at(1).toStdString();
    EXPECT_NE(two.at(1), plain.at(1));
    FormatGridColumns(&grid, 0);
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("10"));
    // A closed data set leaves the formats alone.
    table.Close();
    FormatGridColumns(&grid, 2);
    // This is still the format of the call with 0 decimals; an open table would have given
    // ",##0.00;-,##0.00".
    EXPECT_EQ(grid.Columns(1)->DisplayFormat, ",##0;-,##0");
}

TEST_F(GridHelpersFixture, SelectionAndDecimalsHelpers)
{
    view.CreateAllColumns();
    // A row past the end is cut back to the last one, index 2 of three records.
    SelectGridRow(&view, 50);
    EXPECT_EQ(view.FocusedRowIndex(), 2);
    QStringList values;
    EXPECT_TRUE(GridSelectedFieldValues(&view, "FLEET", values));
    EXPECT_EQ(values, QStringList{"F-03"});
    EXPECT_FALSE(GridColumnDecimalsValid(&view, 1, 2)); // 10.125 has three decimals
    // The failed check leaves the focus on the offending row.
    EXPECT_EQ(view.FocusedRowIndex(), 1);
    EXPECT_TRUE(GridColumnDecimalsValid(&view, 1, 3));
    FormatGridColumns(&view, 2);
    EXPECT_EQ(view.ColumnByFieldName("PRICE")->FooterFormat, table.FieldByName("PRICE")->DisplayFormat);
}
