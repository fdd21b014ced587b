/*
 * Checks a memory table from single records to whole copies: zero values and nulls, record
 * numbers, indexes, searches, filters, read-only mode, record ids and copying from other data
 * sets. Most tests share a fixture that opens an empty three-column table, fill it, and compare
 * cells read by position, so what they see follows the current index and filter. Searches run from
 * one list of cases, with and without indexes. The copy tests read from a data set of another
 * class to reach the general copy path. The application exception handler is static, so tests that
 * set it reset it to null afterwards.
 */
#include "rpc/memtable.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

class MemTableTest : public ::testing::Test
{
protected:
    // The test framework makes a new fixture object for each test, so each one starts with its own
    // open, empty table. The fields are defined before Open, which builds the table from them.
    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 20);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
    }
    // Values go to the fields by position: ID, NAME, AMOUNT. A row may be shorter than the field
    // list, as in {1, "a"}, which gives no AMOUNT.
    void Fill(const QList<QVariantList> &rows)
    {
        for (const QVariantList &row : rows)
            table.AppendRecord(row);
    }
    // Reads by position rather than by moving the cursor, so a test can look at the order without
    // changing the current record or causing a scroll.
    QStringList Column(TDataSet &ds, const QString &name)
    {
        QStringList values;
        for (int i = 0; i < ds.RecordCount(); ++i)
            values << ds.ValueAt(i, ds.FieldByName(name)).toString();
        return values;
    }
    QString Current(const char *name = "NAME") { return table.FieldByName(name)->AsString(); }
    TZMemTable table;
};

TEST_F(MemTableTest, NewRecordsHoldZeroValuesNotNulls)
{
    // Posted without setting a field, so the values checked below are those the table itself gave
    // the record. Only the explicit Clear further down turns one into a null.
    table.Append();
    table.Post();
    for (const char *name : {"ID", "NAME", "AMOUNT"})
        EXPECT_FALSE(table.FieldByName(name)->IsNull()) << name;
    EXPECT_EQ(table.FieldByName("ID")->Value(), QVariant(0));
    EXPECT_EQ(Current(), "");
    table.Edit();
    table.FieldByName("NAME")->Clear();
    table.Post();
    EXPECT_TRUE(table.FieldByName("NAME")->IsNull());
}

TEST_F(MemTableTest, RecNoRules)
{
    EXPECT_EQ(table.RecNo(), -1) << "empty";
    Fill({{1, "a"}, {2, "b"}, {3, "c"}});
    int scrolls = 0;
    table.AfterScroll = [&scrolls](TDataSet *) { ++scrolls; };
    // Numbers below 1 are raised to 1 and numbers past the end are lowered to the last. Starting
    // on record 3 after Fill, the moves are 3 to 1, 1 to 1, 1 to 2, 2 to 3 and 3 to 3, of which
    // three change the record and so scroll.
    struct Case
    {
        int set, expected;
    } cases[] = {{0, 1}, {-4, 1}, {2, 2}, {99, 3}, {3, 3}};
    for (const Case &c : cases) {
        table.SetRecNo(c.set);
        EXPECT_EQ(table.RecNo(), c.expected) << c.set;
    }
    EXPECT_EQ(scrolls, 3) << "setting the current number again does not scroll";
    table.Close();
    EXPECT_EQ(table.RecNo(), -1);
}

TEST_F(MemTableTest, AscendingDescendingAndCaseInsensitiveIndexes)
{
    Fill({{3, "b"}, {1, "B"}, {2, "a"}, {4, "A"}, {5, "c"}});
    table.IndexDefs().Add("BYID", "ID");
    // The field is written "id" here and the index is selected as "byid" below, so both lookups
    // must disregard case.
    table.IndexDefs().Add("BYIDDESC", "id", ixDescending);
    table.SetIndexName("byid");
    EXPECT_EQ(Column(table, "ID"), (QStringList{"1", "2", "3", "4", "5"}));
    table.SetIndexName("BYIDDESC");
    EXPECT_EQ(Column(table, "ID"), (QStringList{"5", "4", "3", "2", "1"}));

    // Case-sensitive text: a and A are distinct values in locale order.
    TZIndexDef *names = table.IndexDefs().Add("BYNAME", "NAME;ID");
    table.SetIndexName("BYNAME");
    const QStringList sensitive = Column(table, "NAME");
    EXPECT_NE(sensitive.indexOf("a"), sensitive.indexOf("A"));
    EXPECT_EQ(sensitive.last(), "c");
    // Without regard to case a and A compare equal, so ID decides between them.
    names->SetOptions(ixInCaseSensitive);
    // The changed option takes effect on the index in use without selecting it again. The two a's
    // come first by ID (2, 4), then the two b's (1, 3), then c (5).
    EXPECT_EQ(Column(table, "ID"), (QStringList{"2", "4", "1", "3", "5"}));

    // An unknown name raises no error: it leaves the table without an index, back in the order the
    // rows were added.
    table.SetIndexName("NO SUCH INDEX");
    EXPECT_EQ(table.IndexName(), "");
    EXPECT_EQ(Column(table, "ID"), (QStringList{"3", "1", "2", "4", "5"})) << "natural order";
}

TEST_F(MemTableTest, EditedKeysKeepTheirPlaceUntilTheOrderIsDropped)
{
    Fill({{1, "a"}, {2, "b"}, {3, "c"}});
    table.IndexDefs().Add("BYID", "ID");
    table.SetIndexName("BYID");
    table.First();
    table.Edit();
    table.FieldByName("ID")->SetValue(9);
    table.Post();
    // Posting a new key does not move the record, so the order 9, 2, 3 no longer agrees with the
    // index. A binary search for 9 would look to the right of the middle value 2 and miss it,
    // which is why the searches below matter.
    EXPECT_EQ(Column(table, "ID"), (QStringList{"9", "2", "3"}));
    table.SetIndexName("BYID");
    EXPECT_EQ(Column(table, "ID"), (QStringList{"9", "2", "3"})) << "selecting again does not re-sort";
    // A search must still find the edited record, although the order is stale.
    EXPECT_TRUE(table.Locate("ID", 9, 0));
    EXPECT_TRUE(table.Locate("ID", 3, 0));
    // Appending is what drops the stale order, so the next read sorts all four records again, the
    // edited one included.
    table.AppendRecord({5, "e"});
    EXPECT_EQ(Column(table, "ID"), (QStringList{"2", "3", "5", "9"}));
}

TEST_F(MemTableTest, IndexBuildErrors)
{
    Fill({{1, "a"}});
    // Defining a bad index is accepted. The error comes only when the index is selected and has to
    // be built.
    table.IndexDefs().Add("EMPTY", "");
    table.IndexDefs().Add("UNKNOWN", "NOPE");
    try {
        table.SetIndexName("EMPTY");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "Field name missing");
    }
    EXPECT_THROW(table.SetIndexName("UNKNOWN"), EDatabaseError);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct LocateCase
{
    const char *name;
    const char *fields;
    QVariant key;
    TLocateOptions options;
    bool withIndex;
    int expectedId; // 0: not found
};

// Takes the open table from MemTableTest and adds the parameter, so the cases share the same
// fields and helpers.
class MemTableLocate : public MemTableTest, public ::testing::WithParamInterface<LocateCase>
{
};

TEST_P(MemTableLocate, FindsThroughIndexOrByScan)
{
    const LocateCase &c = GetParam();
    Fill({{1, "ABCDEF", 9.5}, {2, "xyz", 10.5}, {3, "  padded", 11.5}, {4, "ABC", 12.0}, {5, "abc", 13.0}});
    if (c.withIndex) {
        // The indexes are defined but none is selected, so the record numbers still follow the
        // order of filling, and record 2 is the one with ID 2.
        table.IndexDefs().Add("I1", "NAME;AMOUNT");
        table.IndexDefs().Add("I2", "AMOUNT");
        table.IndexDefs().Add("I3", "ID;NAME");
    }
    table.SetRecNo(2);
    const bool found = table.Locate(c.fields, c.key, c.options);
    EXPECT_EQ(found, c.expectedId != 0);
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), c.expectedId ? c.expectedId : 2) << "not found: no move";
}

const QVariantList twoKeys{QVariant("xyz"), QVariant(10.5)};

// Many cases come in pairs, with and without indexes, and expect the same record either way.
// "ABCD" finds "ABCDEF" only with loPartialKey. Text matches without regard to case even with
// options 0, so "ABC" fits records 4 and 5, and 4 is expected. Blanks around the text are ignored
// in the key and in the record alike. The whole number 12 must match the stored 12.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemTableLocate,
    ::testing::Values(LocateCase{"partialKeyFindsPrefix", "NAME", "ABCD", loPartialKey, false, 1},
                      LocateCase{"partialKeyIndexed", "NAME", "ABCD", loPartialKey, true, 1},
                      LocateCase{"noPartialKey", "NAME", "ABCD", 0, false, 0},
                      LocateCase{"noPartialKeyIndexed", "NAME", "ABCD", 0, true, 0},
                      LocateCase{"textIgnoresCase", "NAME", "XYZ", 0, false, 2},
                      LocateCase{"textIgnoresCaseIndexed", "NAME", "XYZ", loCaseInsensitive, true, 2},
                      LocateCase{"keyBlanksTrimmed", "NAME", "  xyz ", 0, true, 2},
                      LocateCase{"recordBlanksTrimmed", "NAME", "padded", 0, false, 3},
                      LocateCase{"recordBlanksTrimmedIndexed", "NAME", "padded", 0, true, 3},
                      LocateCase{"floatThroughIndex", "AMOUNT", 10.5, 0, true, 2},
                      LocateCase{"floatScan", "AMOUNT", 12, 0, false, 4},
                      LocateCase{"secondIndexFieldScans", "NAME", "ABC", 0, true, 4},
                      LocateCase{"twoFields", "NAME;AMOUNT", twoKeys, 0, true, 2},
                      LocateCase{"twoFieldsNoMatch", "NAME;AMOUNT", QVariantList{"xyz", 9.5}, 0, false, 0},
                      LocateCase{"missingFloat", "AMOUNT", 10.25, 0, true, 0}),
    [](const ::testing::TestParamInfo<LocateCase> &info) { return std::string(info.param.name); });

TEST_F(MemTableTest, LocateOnTheSecondFieldOfAnIndexFindsEveryMatch)
{
    Fill({{1, "x"}, {2, "y"}, {3, "x"}});
    table.IndexDefs().Add("AB", "ID;NAME");
    for (int id : {1, 2, 3}) {
        table.Edit();
        table.FieldByName("AMOUNT")->SetValue(id * 1.0);
        table.Post();
    }
    table.IndexDefs().Add("NAMEID", "NAME;ID");
    table.SetIndexName("AB");
    EXPECT_TRUE(table.Locate("ID", 3, 0));
    EXPECT_EQ(table.RecNo(), 3);
    // Item 0 is AB, the index in use, so the new option turns its order into 3, 2, 1 at once, and
    // ID 3 goes from place 3 to place 1.
    table.IndexDefs().Items(0)->SetOptions(ixDescending);
    EXPECT_TRUE(table.Locate("ID", 3, 0));
    EXPECT_EQ(table.RecNo(), 1) << "place counted from the end of a descending current index";
}

TEST_F(MemTableTest, KeyCountMustMatch)
{
    Fill({{1, "a"}});
    // One field takes a bare value and several take a list with one value for each. A list is
    // refused for a single field even when it holds exactly one value.
    struct Case
    {
        const char *fields;
        QVariant key;
    } cases[] = {{"ID;NAME", 1}, {"ID", QVariantList{1}}, {"ID;NAME", QVariantList{1}}};
    for (const Case &c : cases) {
        try {
            table.Locate(c.fields, c.key, 0);
            ADD_FAILURE() << c.fields;
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message(), "Key field count and value count does not match");
        }
    }
    EXPECT_THROW(table.Locate("NOPE", 1, 0), EDatabaseError);
}

TEST_F(MemTableTest, LookupReadsWithoutMoving)
{
    Fill({{1, "a", 1.5}, {2, "b", 2.5}, {3, "c", 3.5}});
    table.IndexDefs().Add("BYID", "ID");
    table.SetRecNo(3);
    int scrolls = 0;
    table.AfterScroll = [&scrolls](TDataSet *) { ++scrolls; };
    // A null key gives a null result, as does a key without a match. One result field gives the
    // bare value, while several give a list in the order they were named.
    EXPECT_TRUE(table.Lookup("ID", QVariant(), "NAME").isNull());
    EXPECT_EQ(table.Lookup("ID", 2, "NAME"), QVariant("b"));
    EXPECT_EQ(table.Lookup("ID", 1, "NAME;AMOUNT"), QVariant(QVariantList{"a", 1.5}));
    EXPECT_TRUE(table.Lookup("ID", 7, "NAME").isNull());
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(MemTableTest, FilterRecordEvent)
{
    Fill({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 4) << "no handler: every record passes";
    table.SetFiltered(false);
    // Record 3 is odd and would pass the test below, so its absence from the view can only come
    // from the exception. Of 1 to 4, only 1 remains.
    table.OnFilterRecord = [](TDataSet *ds, bool &accept) {
        if (ds->FieldByName("ID")->AsInteger() == 3)
            throw EDatabaseError("bad record");
        accept = ds->FieldByName("ID")->AsInteger() % 2 == 1;
    };
    QStringList shown;
    TDataSet::SetApplicationExceptionHandler([&shown](const std::exception &e) { shown << e.what(); });
    // The filter removes record 4, the current one, so the cursor has to find a new place in the
    // filtered view.
    table.SetRecNo(4);
    table.SetFiltered(true);
    // The handler holds a reference to the local list, so it must be removed before that list goes
    // out of scope.
    TDataSet::SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(Column(table, "ID"), QStringList{"1"}) << "a failing handler leaves the record out";
    EXPECT_EQ(shown, QStringList{"bad record"});
    EXPECT_EQ(table.RecNo(), 1);
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 4);
    try {
        // Filtering works through the event only. A filter text is refused, but an empty one is
        // accepted.
        table.SetFilter("ID > 1");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "not supported");
    }
    EXPECT_NO_THROW(table.SetFilter(""));
}

TEST_F(MemTableTest, LineNumberIsVirtual)
{
    table.Close();
    table.FieldDefs().Add("LINENUMBER", ftInteger);
    table.Open();
    Fill({{1, "a"}, {2, "b"}});
    table.Last();
    EXPECT_EQ(table.FieldByName("LINENUMBER")->AsInteger(), 2);
    table.Edit();
    // The value can be set and posted without an error, yet a read still gives the record's place:
    // the position counted from 0, plus 1.
    table.FieldByName("LINENUMBER")->SetValue(77);
    table.Post();
    EXPECT_EQ(table.FieldByName("LINENUMBER")->AsInteger(), 2);
    EXPECT_EQ(table.ValueAt(0, table.FieldByName("LINENUMBER")).toInt(), 1);
}

TEST_F(MemTableTest, ReadOnlyCancelsAndRefuses)
{
    Fill({{1, "a"}});
    table.Edit();
    table.FieldByName("NAME")->SetValue("changed");
    // Switching to read-only during an edit cancels the edit, so the old name returns. After that,
    // editing, appending and deleting are each refused.
    table.SetReadOnly(true);
    EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    EXPECT_EQ(Current(), "a");
    EXPECT_THROW(table.Edit(), EDatabaseError);
    EXPECT_THROW(table.Append(), EDatabaseError);
    EXPECT_THROW(table.Delete(), EDatabaseError);
}

TEST_F(MemTableTest, EmptyTableRestartsIds)
{
    Fill({{1, "a"}, {2, "b"}});
    table.EmptyTable();
    EXPECT_EQ(table.RecordCount(), 0);
    Fill({{3, "c"}});
    // The bookmark is the record's id. It is 1 again although two records were added before,
    // because EmptyTable restarts the numbering.
    EXPECT_EQ(table.GetBookmark(), TBookmark(1));
    // With a negative next id the append must fail and leave no half-added record behind.
    table.GetRecords()->SetNextId(-1);
    EXPECT_THROW(table.AppendRecord({4, "d"}), EMemTableError);
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(MemTableTest, UnsupportedFieldTypesFailAtOpen)
{
    TZMemTable other;
    // The definition is accepted, and the type is refused only at Open, which must leave the table
    // closed and without fields.
    other.FieldDefs().Add("M", ftMemo);
    try {
        other.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "Field type ftMemo not supported");
    }
    EXPECT_FALSE(other.Active());
    EXPECT_EQ(other.FieldCount(), 0);
}

TEST_F(MemTableTest, FastCopyTakesTheFilteredRowsInOrder)
{
    Fill({{3, "c"}, {1, "a"}, {2, "b"}, {4, "d"}});
    table.FieldByName("NAME")->SetDisplayLabel("Name");
    table.IndexDefs().Add("BYID", "ID", ixDescending);
    table.SetIndexName("BYID");
    table.OnFilterRecord = [](TDataSet *ds, bool &accept) { accept = ds->FieldByName("ID")->AsInteger() != 2; };
    table.SetFiltered(true);
    TZMemTable copy;
    copy.CopyFromDataSet(&table);
    // The copy holds what the source shows: descending by ID and without the filtered record 2.
    EXPECT_EQ(Column(copy, "ID"), (QStringList{"4", "3", "1"}));
    EXPECT_EQ(copy.FieldByName("NAME")->DisplayLabel(), "Name");
    EXPECT_EQ(copy.RecNo(), 1);
    EXPECT_EQ(copy.FieldByName("AMOUNT")->DataType(), ftFloat);
    // The copy is independent of its source.
    copy.First();
    copy.Delete();
    EXPECT_EQ(table.RecordCount(), 3);
}

// A data set of another kind, to take the general copy path.
class ListDataSet : public TDataSet
{
public:
    // Each row holds its values in the order of the fields. A row that is too short gives an
    // invalid variant for the cells it lacks.
    QList<QVariantList> rows;

protected:
    void InternalOpen() override { BindFields(); }
    void InternalClose() override {}
    int InternalRecordCount() const override { return int(rows.size()); }
    QVariant InternalGetValue(int position, const TField *field) const override
    {
        return rows.at(position).value(field->Index());
    }
    // Nothing is stored on a post or removed on a delete, since the tests only read from this data
    // set. Its bookmarks are plain positions, and an empty bookmark maps to -1.
    TBookmark InternalPost(bool, bool, int, const QVector<QVariant> &) override { return std::nullopt; }
    void InternalDelete(int) override {}
    TBookmark InternalGetBookmark(int position) const override { return position; }
    int InternalBookmarkPosition(const TBookmark &b) const override { return b ? *b : -1; }
};

TEST(MemTableCopy, GeneralCopyKeepsGoodRowsAndReportsBadOnes)
{
    ListDataSet source;
    source.FieldDefs().Add("CODE", ftString, 10);
    source.FieldDefs().Add("QTY", ftString, 10);
    source.FieldDefs().Add("NOTE", ftMemo);
    source.rows = {{"a", "1", "x"}, {"b", "oops", "y"}, {"c", "3", "z"}};

    TZMemTable target;
    target.FieldDefs().Add("OLD", ftInteger);
    target.Open();
    target.AppendRecord({1});

    // The copy takes the source's structure: QTY stays text, NOTE is not copyable.
    target.CopyFromDataSet(&source);
    EXPECT_FALSE(source.Active()) << "a source opened for the copy is closed again";
    // The old structure and its row are gone. CODE and QTY remain, and since QTY is still text,
    // "oops" is accepted and all three rows arrive.
    EXPECT_EQ(target.FieldCount(), 2);
    EXPECT_EQ(target.FindField("OLD"), nullptr);
    EXPECT_EQ(target.RecordCount(), 3);

    // A row the target refuses is cancelled and reported; the copy goes on.
    TZMemTable picky;
    picky.BeforePost = [](TDataSet *ds) {
        if (ds->FieldByName("QTY")->AsString() == "oops")
            throw EDatabaseError("bad quantity");
    };
    QStringList shown;
    TDataSet::SetApplicationExceptionHandler([&shown](const std::exception &e) { shown << e.what(); });
    picky.CopyFromDataSet(&source);
    TDataSet::SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(shown, QStringList{"bad quantity"});
    // Row b is left out and c moves up to position 1. The table must be back in browse state, not
    // stuck in the cancelled append.
    EXPECT_EQ(picky.RecordCount(), 2);
    EXPECT_EQ(picky.ValueAt(1, picky.FieldByName("CODE")), QVariant("c"));
    EXPECT_EQ(picky.State(), TDataSet::dsBrowse);
}

TEST(MemTableCopy, BcdColumnsCopyButCannotOpen)
{
    ListDataSet source;
    // Unlike the memo column above, which the copy leaves out, this column is taken over into the
    // target's structure, so opening the target is what fails.
    source.FieldDefs().Add("PRICE", ftBCD);
    source.Open();
    TZMemTable target;
    try {
        target.CopyFromDataSet(&source);
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "Field type ftBCD not supported");
    }
}

} // namespace
