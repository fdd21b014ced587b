// The state rules, events, bookmarks, calculated fields and data sources that every
// data set shares, exercised through the memory table.
#include "rpc/dataset.h"
#include "rpc/memtable.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Each test starts with an open, empty table. The field definitions are added before Open, which
// creates the fields from them.
class DataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 20);
        table.Open();
    }
    void AddRows(std::initializer_list<std::pair<int, const char *>> rows)
    {
        for (const auto &[id, name] : rows)
            table.AppendRecord({id, QString::fromUtf8(name)});
    }
    // Reads by position and leaves the cursor alone, so a test can call it and still check RecNo
    // or the current field values afterwards.
    QStringList Names()
    {
        QStringList names;
        for (int i = 0; i < table.RecordCount(); ++i)
            names << table.ValueAt(i, table.FieldByName("NAME")).toString();
        return names;
    }
    TZMemTable table;
};

// One table is carried through the whole sequence, so each record count builds on the steps before
// it.
TEST_F(DataSetTest, StateRulesOfTheChangeOperations)
{
    EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    // Writing a field outside edit/insert is refused.
    EXPECT_THROW(table.FieldByName("NAME")->SetValue("x"), EDatabaseError);
    // Edit on an empty table starts an insert.
    table.Edit();
    EXPECT_EQ(table.State(), TDataSet::dsInsert);
    table.FieldByName("ID")->SetValue(1);
    table.Post();
    EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    EXPECT_EQ(table.RecordCount(), 1);

    // Cancel discards the buffer.
    table.Edit();
    table.FieldByName("NAME")->SetValue("changed");
    // While editing, a read returns the pending value; after Cancel it returns the stored one,
    // here empty because NAME was never set.
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "changed");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "");

    // Scrolling away posts a modified insert and cancels an untouched one.
    table.Append();
    table.FieldByName("ID")->SetValue(2);
    // First has to leave the pending insert. ID was set, so the record is posted and the count
    // grows to 2; the next Append sets nothing and vanishes without a record.
    table.First();
    EXPECT_EQ(table.RecordCount(), 2);
    table.Append();
    table.First();
    EXPECT_EQ(table.RecordCount(), 2);

    // Delete in insert state cancels the insert; on an empty table it fails.
    table.Insert();
    // Ends the insert only, so the count stays 2. The two calls after it remove the real records,
    // and the one after those finds an empty table and throws.
    table.Delete();
    EXPECT_EQ(table.RecordCount(), 2);
    table.Delete();
    table.Delete();
    EXPECT_THROW(table.Delete(), EDatabaseError);

    table.Close();
    EXPECT_THROW(table.Append(), EDatabaseError);
}

TEST_F(DataSetTest, InsertGoesBeforeTheCurrentRecordAndTheCursorFollows)
{
    AddRows({{1, "a"}, {2, "c"}});
    table.Last();
    // With "c" current, the new record takes position 2 and pushes "c" to 3. Append ignores the
    // cursor: from record 2 it still adds at the end, as record 4.
    table.Insert();
    table.FieldByName("NAME")->SetValue("b");
    table.Post();
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "b");
    EXPECT_EQ(table.RecNo(), 2);
    table.Append();
    table.FieldByName("NAME")->SetValue("d");
    table.Post();
    EXPECT_EQ(table.RecNo(), 4);
}

TEST_F(DataSetTest, NavigationFlags)
{
    // An empty table is at both ends at once.
    EXPECT_TRUE(table.Bof() && table.Eof());
    AddRows({{1, "a"}, {2, "b"}});
    table.First();
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    table.Next();
    EXPECT_FALSE(table.Bof());
    // Standing on the last record is not yet Eof. The flag is set by the Next that finds no
    // further record, and the cursor then stays on "b".
    EXPECT_FALSE(table.Eof());
    table.Next();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "b");
    // MoveBy returns the distance really moved: five back from record 2 stops at record 1, giving
    // -1, and sets Bof.
    EXPECT_EQ(table.MoveBy(-5), -1);
    EXPECT_TRUE(table.Bof());
    int visited = 0;
    // This loop depends on Eof coming late. If it were set on arrival at the last record, "b"
    // would be skipped and visited would be 1.
    for (table.First(); !table.Eof(); table.Next())
        ++visited;
    EXPECT_EQ(visited, 2);
}

TEST_F(DataSetTest, EventsFireInOrder)
{
    QStringList log;
    // Builds a handler that adds its name to the shared log, so the list shows the order of the
    // calls across different events.
    auto record = [&log](const char *name) { return [&log, name](TDataSet *) { log << name; }; };
    table.BeforeInsert = record("BeforeInsert");
    table.AfterInsert = record("AfterInsert");
    table.BeforePost = record("BeforePost");
    table.AfterPost = record("AfterPost");
    table.BeforeScroll = record("BeforeScroll");
    table.AfterScroll = record("AfterScroll");
    table.OnNewRecord = [&log](TDataSet *ds) {
        log << "OnNewRecord";
        ds->FieldByName("NAME")->SetValue("default");
    };
    table.Append();
    EXPECT_FALSE(table.Modified()) << "defaults of OnNewRecord do not count as a change";
    table.Post();
    // OnNewRecord runs between the Before and After events, so AfterInsert already sees the
    // defaults. Post adds no scroll events, since the cursor stays on the new record.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                "BeforePost", "AfterPost"}));
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "default");

    log.clear();
    // An exception from BeforePost stops the post and reaches the caller of Post. The state stays
    // dsEdit, so the user can correct the value and post again, or cancel.
    table.BeforePost = [](TDataSet *) { throw EDatabaseError("refused"); };
    table.Edit();
    table.FieldByName("NAME")->SetValue("x");
    EXPECT_THROW(table.Post(), EDatabaseError);
    EXPECT_EQ(table.State(), TDataSet::dsEdit) << "a refused post keeps the pending change";
}

TEST_F(DataSetTest, BookmarksSurviveDeletesOfOtherRecords)
{
    AddRows({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
    table.SetRecNo(3);
    // A bookmark belongs to the record, not to its position: after "b" is deleted, "c" has moved
    // from record 3 to record 2 and the bookmark still finds it.
    const TBookmark c = table.GetBookmark();
    table.SetRecNo(1);
    const TBookmark a = table.GetBookmark();
    table.SetRecNo(2);
    table.Delete();
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "c") << "the next record becomes current";
    table.Last();
    table.GotoBookmark(c);
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "c");
    EXPECT_EQ(table.RecNo(), 2);
    table.GotoBookmark(a);
    // Once its own record is gone, a bookmark is no longer valid. Going to it throws and leaves
    // the cursor on "c", which became current through the delete.
    table.Delete();
    EXPECT_FALSE(table.BookmarkValid(a));
    EXPECT_THROW(table.GotoBookmark(a), EDatabaseError);
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "c");

    struct Case
    {
        TBookmark x, y;
        int expected;
    } cases[] = {{1, 2, -1}, {2, 1, 1}, {3, 3, 0}, {std::nullopt, 1, 1}, {1, std::nullopt, -1}, {std::nullopt, std::nullopt, 0}};
    // Bookmarks compare by value, and an empty one sorts after one that is set; two empty ones are
    // equal.
    for (const Case &k : cases)
        EXPECT_EQ(table.CompareBookmarks(k.x, k.y), k.expected);
}

// With no following record to take over, the one before becomes current.
TEST_F(DataSetTest, DeletingTheLastRecordMovesBack)
{
    AddRows({{1, "a"}, {2, "b"}});
    table.Last();
    table.Delete();
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "a");
    EXPECT_EQ(table.RecNo(), 1);
}

TEST(DataSetCalcFields, CalculatedAndLookupFieldsFollowTheirRecord)
{
    // Declared before table and so destroyed after it, because the lookup field of table keeps a
    // plain pointer to this data set.
    TZMemTable names;
    names.FieldDefs().Add("CODE", ftInteger);
    names.FieldDefs().Add("TEXT", ftString, 10);
    names.Open();
    names.AppendRecord({1, "one"});
    names.AppendRecord({2, "two"});

    TZMemTable table;
    table.FieldDefs().Add("A", ftInteger);
    table.FieldDefs().Add("B", ftInteger);
    // SUM and BNAME have no field definition and hold no stored data. The values given to
    // AppendRecord below therefore fill just A and B.
    table.AddField("A", ftInteger);
    table.AddField("B", ftInteger);
    table.AddField("SUM", ftInteger, 0, TField::fkCalculated);
    TField *lookup = table.AddField("BNAME", ftString, 10, TField::fkLookup);
    // The value of KeyFields in this table is searched in LookupKeyFields of the other one, and
    // LookupResultField of the record found is the result: B=2 finds CODE=2 and gives "two".
    lookup->LookupDataSet = &names;
    lookup->KeyFields = "B";
    lookup->LookupKeyFields = "CODE";
    lookup->LookupResultField = "TEXT";
    int calls = 0;
    table.OnCalcFields = [&calls](TDataSet *ds) {
        ++calls;
        // Writing SUM is allowed inside this handler even in browse state; the same call from
        // outside throws, as checked at the end of the test.
        ds->FieldByName("SUM")->SetValue(ds->FieldByName("A")->AsInteger() + ds->FieldByName("B")->AsInteger());
    };
    table.Open();
    table.AppendRecord({10, 1});
    table.AppendRecord({20, 2});
    // Calculated values belong to the record asked for, not to the current one: 10+1 for position
    // 0 and 20+2 for position 1.
    EXPECT_EQ(table.ValueAt(0, table.FieldByName("SUM")).toInt(), 11);
    EXPECT_EQ(table.ValueAt(1, table.FieldByName("SUM")).toInt(), 22);
    EXPECT_EQ(table.ValueAt(1, table.FieldByName("BNAME")).toString(), "two");
    table.First();
    table.Edit();
    // Both derived fields follow the pending B at once, without a Post: 10+2 gives 12 and the
    // lookup moves to "two". Cancel brings back 11.
    table.FieldByName("B")->SetValue(2);
    EXPECT_EQ(table.FieldByName("SUM")->AsInteger(), 12) << "recalculated while editing";
    EXPECT_EQ(table.FieldByName("BNAME")->AsString(), "two");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("SUM")->AsInteger(), 11);
    EXPECT_THROW(table.FieldByName("SUM")->SetValue(1), EDatabaseError) << "browse state";
    // Checks only that the handler ran; how often values are recalculated is left open.
    EXPECT_GT(calls, 0);
}

// A link that records what its data source tells it.
class RecordingLink : public TDataLink
{
public:
    // Notices in order of arrival; tests clear the list between steps so that each comparison
    // covers one step.
    QStringList events;

protected:
    void ActiveChanged() override { events << (Active() ? "active" : "inactive"); }
    void DataSetChanged() override { events << "changed"; }
    void DataSetScrolled() override { events << "scrolled"; }
    // The position counts from 0, so the first record gives "inserted 0".
    void RowsInserted(int p) override { events << QString("inserted %1").arg(p); }
    void RowsRemoved(int p) override { events << QString("removed %1").arg(p); }
    void RowChanged(int p) override { events << QString("rowchanged %1").arg(p); }
};

TEST_F(DataSetTest, DataSourcesAreListedAndCanBeSilenced)
{
    // The list of sources is shared by the whole process, so the test compares against the count
    // it found instead of assuming zero.
    const int before = TZDataSources::Instance().Count();
    {
        TZDataSource first, second, other;
        first.SetDataSet(&table);
        second.SetDataSet(&table);
        TZMemTable otherTable;
        other.SetDataSet(&otherTable);
        EXPECT_EQ(TZDataSources::Instance().Count(), before + 3);
        const QList<TZDataSource *> mine = TZDataSources::Instance().SourcesOf(&table);
        EXPECT_EQ(mine, (QList<TZDataSource *>{&first, &second}));

        RecordingLink link;
        link.SetDataSource(&first);
        // Connecting to a source whose data set is already open reports "active" immediately.
        EXPECT_EQ(link.events, QStringList{"active"});
        link.events.clear();

        AddRows({{1, "a"}});
        table.Edit();
        table.FieldByName("NAME")->SetValue("b");
        table.Post();
        table.Delete();
        // Edit and SetValue send no notice of their own; the one "rowchanged" covers the whole
        // edit.
        EXPECT_EQ(link.events, (QStringList{"inserted 0", "rowchanged 0", "removed 0"}));

        // A disabled source tells its links nothing; enabling it makes them re-read.
        link.events.clear();
        first.SetEnabled(false);
        // The link counts as inactive although the table itself stays open. The record added
        // meanwhile is never announced as an insert, which is why a link has to read everything
        // again on "active".
        EXPECT_FALSE(link.Active());
        AddRows({{2, "c"}});
        first.SetEnabled(true);
        EXPECT_EQ(link.events, (QStringList{"inactive", "active"}));

        // Disabled controls collect the changes into one notice.
        link.events.clear();
        table.DisableControls();
        AddRows({{3, "d"}, {4, "e"}});
        table.First();
        EXPECT_TRUE(link.events.isEmpty());
        // Two inserts and a scroll arrive as a single "changed" without positions, so a link
        // cannot update row by row after this and must refresh as a whole.
        table.EnableControls();
        EXPECT_EQ(link.events, QStringList{"changed"});
    }
    // Sources leave the list when they are destroyed.
    EXPECT_EQ(TZDataSources::Instance().Count(), before);
}

TEST(DataSetLifetime, DestroyingADataSetDetachesItsSources)
{
    // Outlives the table on purpose of the check: the destroyed data set must clear the pointer
    // held here, or DataSet() would return a dangling one.
    TDataSource source;
    {
        TZMemTable table;
        table.FieldDefs().Add("A", ftInteger);
        table.Open();
        source.SetDataSet(&table);
    }
    EXPECT_EQ(source.DataSet(), nullptr);
}

TEST(FieldConversion, ValuesTakeTheFieldType)
{
    TZMemTable table;
    table.FieldDefs().Add("S", ftString, 3);
    table.FieldDefs().Add("I", ftInteger);
    table.FieldDefs().Add("W", ftSmallint);
    table.FieldDefs().Add("F", ftFloat);
    table.FieldDefs().Add("D", ftDateTime);
    table.Open();
    table.Append();
    table.FieldByName("S")->SetValue("abcdef");
    // Text longer than the field size of 3 is cut without an error.
    EXPECT_EQ(table.FieldByName("S")->AsString(), "abc");
    table.FieldByName("I")->SetValue("42");
    EXPECT_EQ(table.FieldByName("I")->Value(), QVariant(42));
    // Text that is not a number raises EConvertError, while a number that does not fit the field,
    // such as 40000 above the Smallint limit of 32767, raises EDatabaseError. Both leave the
    // insert open, so the assignments below go on in the same record.
    EXPECT_THROW(table.FieldByName("I")->SetValue("4x"), EConvertError);
    EXPECT_THROW(table.FieldByName("W")->SetValue(40000), EDatabaseError);
    table.FieldByName("F")->SetValue("10.5");
    EXPECT_DOUBLE_EQ(table.FieldByName("F")->AsFloat(), 10.5);
    table.FieldByName("D")->SetValue("2024-02-29 13:45:00");
    EXPECT_EQ(table.FieldByName("D")->AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
    table.FieldByName("D")->Clear();
    EXPECT_TRUE(table.FieldByName("D")->IsNull());
    // An unknown name throws instead of returning null, so callers can use the result directly.
    EXPECT_THROW(table.FieldByName("nope"), EDatabaseError);
}

} // namespace
