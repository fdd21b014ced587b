/*
 * Checks how qiro::DataSetModel presents a data set to Qt views. Changes made on the memory table
 * reach the model through its data source and come out as row signals or as a reset, which the
 * tests observe with signal spies and by reading cells back. Meanwhile a QAbstractItemModelTester
 * watches the model; its warnings go through a message handler that counts them, and TearDown
 * expects none. A generated data set of a million rows then shows that cells are read only on
 * demand.
 */
#include "rpc/datasetmodel.h"

#include "rpc/memtable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The model tester reports broken model contracts as warnings: count them.
int modelTestFailures = 0;
// Stands in for Qt's own message handler while the suite runs, so messages that do not match are
// dropped silently. A match is also reported as a failure right here, inside the test that caused
// it.
void countModelTestWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest")) {
        ++modelTestFailures;
        ADD_FAILURE() << message.toStdString();
    }
}

class DataSetModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qInstallMessageHandler(countModelTestWarnings); }
    static void TearDownTestSuite() { qInstallMessageHandler(nullptr); }
    void TearDown() override { EXPECT_EQ(modelTestFailures, 0); }
    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 20);
        table.FieldDefs().Add("HIDDEN", ftString, 20);
        table.Open();
        // Field objects exist only once the table is open, so their display settings come after
        // Open.
        table.FieldByName("HIDDEN")->Visible = false;
        table.FieldByName("NAME")->SetDisplayLabel("Name");
        for (int i = 1; i <= 3; ++i)
            table.AppendRecord({i, QString("row %1").arg(i)});
        // Connected last, so the model has to pick up the three records already present.
        model.setDataSet(&table);
    }
    // Reads through the model, not the table. Column 1 is NAME, because the model numbers visible
    // fields only and ID comes first.
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.data(model.index(row, 1)).toString();
        return names;
    }
    TZMemTable table;
    qiro::DataSetModel model;
    // Declared after model because it needs it on construction, and created before SetUp runs, so
    // it also watches the model being connected.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(DataSetModelTest, ShowsVisibleFieldsAndRows)
{
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    // Without a display label the header falls back to the field name.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "ID");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.data(model.index(2, 0)).toInt(), 3);
    EXPECT_EQ(Names(), (QStringList{"row 1", "row 2", "row 3"}));
}

TEST_F(DataSetModelTest, FollowsInsertsDeletesAndEdits)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    table.SetRecNo(2);
    table.Insert();
    table.FieldByName("NAME")->SetValue("new");
    table.Post();
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row. Inserting before record 2, which is row 1
    // for the model, puts the new record at row 1.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(Names(), (QStringList{"row 1", "new", "row 2", "row 3"}));

    table.Last();
    table.Delete();
    ASSERT_EQ(removed.count(), 1);
    // The insert above made four rows, so the last one is row 3.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 3);

    table.First();
    table.Edit();
    table.FieldByName("NAME")->SetValue("edited");
    table.Post();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(Names(), (QStringList{"edited", "new", "row 2"}));
    // Single changes must not reset the model, since a reset makes views drop their selection and
    // current item.
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(DataSetModelTest, ReordersFiltersAndClosesReset)
{
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    table.IndexDefs().Add("DESC", "ID", ixDescending);
    table.SetIndexName("DESC");
    EXPECT_EQ(Names(), (QStringList{"row 3", "row 2", "row 1"}));
    // The index stays in force for new records: ID 0 belongs at the end of a descending order.
    table.AppendRecord({0, "row 0"});
    EXPECT_EQ(Names(), (QStringList{"row 3", "row 2", "row 1", "row 0"}));
    table.OnFilterRecord = [](TDataSet *ds, bool &accept) { accept = ds->FieldByName("ID")->AsInteger() != 2; };
    table.SetFiltered(true);
    EXPECT_EQ(Names(), (QStringList{"row 3", "row 1", "row 0"}));
    table.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    // A lower bound, so additional resets are allowed.
    EXPECT_GE(reset.count(), 4);
}

TEST_F(DataSetModelTest, DisabledSourceShowsNothingUntilEnabled)
{
    model.dataSource()->SetEnabled(false);
    // A disabled source empties the model, whereas disabled controls further down leave it at its
    // old row count, 4, until they are enabled again.
    EXPECT_EQ(model.rowCount(), 0);
    table.AppendRecord({4, "row 4"});
    model.dataSource()->SetEnabled(true);
    EXPECT_EQ(model.rowCount(), 4);
    table.DisableControls();
    table.AppendRecord({5, "row 5"});
    table.AppendRecord({6, "row 6"});
    EXPECT_EQ(model.rowCount(), 4);
    table.EnableControls();
    EXPECT_EQ(model.rowCount(), 6);
}

// A million rows whose cells exist only when asked for.
class GeneratedDataSet : public TDataSet
{
public:
    // Mutable because cells are read through a const method.
    mutable int reads = 0;

protected:
    void InternalOpen() override { BindFields(); }
    void InternalClose() override {}
    int InternalRecordCount() const override { return 1000000; }
    // The value is the position itself, so a test can tell which row was really read.
    QVariant InternalGetValue(int position, const TField *) const override
    {
        ++reads;
        return position;
    }
    TBookmark InternalPost(bool, bool, int, const QVector<QVariant> &) override { return std::nullopt; }
    void InternalDelete(int) override {}
    TBookmark InternalGetBookmark(int position) const override { return position; }
    // Bookmarks are plain positions here; an empty one gives -1, meaning no record.
    int InternalBookmarkPosition(const TBookmark &b) const override { return b ? *b : -1; }
};

TEST(DataSetModelLarge, ReadsCellsOnDemand)
{
    GeneratedDataSet rows;
    rows.FieldDefs().Add("N", ftInteger);
    rows.Open();
    qiro::DataSetModel model;
    model.setDataSet(&rows);
    EXPECT_EQ(model.rowCount(), 1000000);
    EXPECT_EQ(model.data(model.index(999999, 0)).toInt(), 999999);
    EXPECT_EQ(model.data(model.index(500000, 0)).toInt(), 500000);
    // Exactly the two cells asked for: connecting the model and counting its rows read none. A
    // model tester attached here would call data() itself and change the count.
    EXPECT_EQ(rows.reads, 2);
}

} // namespace
