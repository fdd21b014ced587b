// Dataset results loaded into the RPC data set, both from a document and straight
// from a reply text (the way a query opens): fields from the columns, values by the
// column kinds, and the errors of columns and values.

#include "rpc/rpcdataset.h"

#include "base/invalidoperation.h"
#include "base/jsondoc.h"

#include <QDateTime>
#include <QFile>

#include <ctime>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Loader = std::function<void(TZRpcClientDBDataset &, const QByteArray &result)>;

// One way of getting a result into the data set. Every TEST_P of LoadTest runs once for each of
// them, so an expectation written there has to hold for both.
struct LoadPath
{
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    Loader load;
};

// Takes the bare result object, without the result and error members of a reply. If the text does
// not parse, the assertion leaves only this helper, and the test goes on with a data set that was
// not loaded.
void loadDocument(TZRpcClientDBDataset &dataSet, const QByteArray &result)
{
    const auto doc = qiro::NamedValueDocument::parse(result);
    ASSERT_TRUE(doc.has_value());
    dataSet.LoadJsonResult(QVariant::fromValue(*doc));
}

// Wraps the same result object in a reply with a null error, which lets both ways share their test
// data.
void loadReply(TZRpcClientDBDataset &dataSet, const QByteArray &result)
{
    dataSet.LoadJsonReply(QByteArray(R"({"result":)") + result + R"(,"error":null})");
}

// GoogleTest builds a new fixture for each test and parameter, so every test starts with an
// unloaded data set. Several loads within one test do share it.
class LoadTest : public ::testing::TestWithParam<LoadPath>
{
protected:
    void load(const QByteArray &result) { GetParam().load(dataSet, result); }
    // Returns the message of the error that the load raises. Only Exception and its descendants
    // are caught; anything else ends the test.
    QString errorOf(const QByteArray &result)
    {
        try {
            load(result);
        } catch (const Exception &error) {
            return error.Message();
        }
        // A text that no expected message begins with, so a load that wrongly succeeds fails the
        // comparison.
        return QStringLiteral("(no error)");
    }

    TZRpcClientDBDataset dataSet;
};

// One column of each of the six kinds. The first row holds ordinary values, the second only nulls,
// and the third the edges: a negative integer, a whole number in the FLOAT column, a time of day
// and an empty BLOB.
const QByteArray allKinds = R"({"cols":[
    {"name":"code","kind":"CHAR","size":40},
    {"name":"qty","kind":"INTEGER","size":10},
    {"name":"price","kind":"FLOAT","size":15},
    {"name":"day","kind":"DATE","size":7},
    {"name":"picture","kind":"BLOB","size":4000},
    {"name":"note","kind":"CLOB","size":100000}],
  "rows":[
    ["árvíztűrő",12,1.5,"2024-03-01 00:00:00","AB","hosszú szöveg"],
    [null,null,null,null,null,null],
    ["x",-7,3,"2024-03-01 14:05:09","","y"]],
  "rowcount":3})";

TEST_P(LoadTest, ColumnKindsBecomeFieldsOfTheirTypeAndSize)
{
    load(allKinds);
    ASSERT_TRUE(dataSet.Active());
    // A CHAR field gets ten more than its column's size, so 40 becomes 50. BLOB and CLOB keep
    // theirs, while INTEGER, FLOAT and DATE fields have size 0 whatever the column says.
    const struct
    {
        const char *name;
        TFieldType type;
        int size;
    } expected[] = {
        {"code", ftString, 50}, {"qty", ftInteger, 0},     {"price", ftFloat, 0},
        {"day", ftDateTime, 0}, {"picture", ftBlob, 4000}, {"note", ftMemo, 100000},
    };
    // An assertion and not an expectation, because the loop below reads six fields by index.
    ASSERT_EQ(dataSet.FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dataSet.Fields(i)->FieldName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(dataSet.Fields(i)->DataType(), expected[i].type) << expected[i].name;
        EXPECT_EQ(dataSet.Fields(i)->Size(), expected[i].size) << expected[i].name;
        // The rows contain nulls, so no field may be marked as required.
        EXPECT_FALSE(dataSet.FieldDefs().Items(i).Required);
    }
    EXPECT_EQ(dataSet.RecordCount(), 3);
}

TEST_P(LoadTest, ValuesConvertByKindAndNullsStayNull)
{
    load(allKinds);
    dataSet.First();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("code"))->Value(), QVariant(QStringLiteral("árvíztűrő")));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("qty"))->Value(), QVariant(12));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("price"))->Value(), QVariant(1.5));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("picture"))->Value(), QVariant(QByteArray("AB")));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("note"))->AsString(), QStringLiteral("hosszú szöveg"));
    // The second row is null in every column, including the text, BLOB and CLOB ones, where a null
    // could be mistaken for an empty value.
    dataSet.Next();
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        EXPECT_TRUE(dataSet.Fields(i)->IsNull()) << i;
    dataSet.Next();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("qty"))->AsInteger(), -7);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("price"))->Value(), QVariant(3.0));
    // QByteArray compares null and empty as equal, so this proves that the value is empty but not
    // which of the two it is.
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("picture"))->Value(), QVariant(QByteArray()));
}

// A data set that keeps repeated columns: a select list that names one alias twice (the
// raw "vip" and its decoded "VIP") keeps both, the first by its name, the later one as
// VIP_1 (here VIP_2, the result has a VIP_1 of its own) in its own position.
TEST_P(LoadTest, ARepeatedColumnNameKeepsEachColumnsValuesWhenAsked)
{
    // Set before the load, since the load makes the fields. Without it a repeated name gives a
    // single field, as AColumnNamedTwiceGivesOneFieldThatTakesTheLaterValue shows.
    dataSet.SetKeepRepeatedColumns(true);
    // Names are compared without regard to case. The second column cannot be VIP_1, which the
    // third one holds, and so becomes VIP_2. The fourth finds both _1 and _2 taken and becomes
    // vip_3, in its own spelling.
    load(R"({"cols":[{"name":"vip","kind":"CHAR","size":1},{"name":"VIP","kind":"CHAR","size":20},
                     {"name":"VIP_1","kind":"CHAR","size":5},{"name":"vip","kind":"CHAR","size":9}],
             "rows":[["2","Nagyon fontos","x","y"]]})");
    dataSet.First();
    ASSERT_EQ(dataSet.FieldCount(), 4);
    EXPECT_EQ(dataSet.Fields(0)->FieldName(), QStringLiteral("vip"));
    EXPECT_EQ(dataSet.Fields(1)->FieldName(), QStringLiteral("VIP_2"));
    EXPECT_EQ(dataSet.Fields(2)->FieldName(), QStringLiteral("VIP_1"));
    EXPECT_EQ(dataSet.Fields(3)->FieldName(), QStringLiteral("vip_3"));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("vip"))->AsString(), QStringLiteral("2"));
    // Read by position, to show that each value stayed with its own column after the renaming.
    EXPECT_EQ(dataSet.Fields(1)->AsString(), QStringLiteral("Nagyon fontos"));
    EXPECT_EQ(dataSet.Fields(2)->AsString(), QStringLiteral("x"));
    EXPECT_EQ(dataSet.Fields(3)->AsString(), QStringLiteral("y"));
}

TEST_P(LoadTest, DatesCarryTheirTimeOnlyWhenItIsNotMidnight)
{
    load(allKinds);
    // This pointer is used only up to the next load, which replaces the fields; after that the
    // field is fetched again.
    TField *day = dataSet.FieldByName(QStringLiteral("day"));
    dataSet.First();
    EXPECT_EQ(day->AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    dataSet.Last();
    EXPECT_EQ(day->AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
    // The time is local and not UTC, so the clock reading in the reply is the one the user sees.
    EXPECT_EQ(day->AsDateTime().timeSpec(), Qt::LocalTime);

    // One second past midnight and one second before it: the smallest and the largest time that
    // must be kept.
    load(
        R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[["2024-03-01 00:00:01"],["1999-12-31 23:59:59"]]})");
    dataSet.First();
    EXPECT_EQ(dataSet.Fields(0)->AsDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1)));
    dataSet.Next();
    EXPECT_EQ(dataSet.Fields(0)->AsDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
}

TEST_P(LoadTest, ValuesOfAnotherJsonTypeConvertToTheFieldsType)
{
    // Each row crosses types: a number and a boolean in the text column, a text in both number
    // columns, a fraction in the integer column. 1.6 gives 2, so the fraction is rounded and not
    // cut off. 2147483647 is the largest value a 32-bit integer holds.
    load(R"({"cols":[{"name":"c","kind":"CHAR","size":3},{"name":"i","kind":"INTEGER","size":0},
                     {"name":"f","kind":"FLOAT","size":0}],
            "rows":[[12,"42","2.25"],[true,1.6,7],["abcdefghijklmnopq",2147483647,-1e300]]})");
    dataSet.First();
    EXPECT_EQ(dataSet.Fields(0)->Value(), QVariant(QStringLiteral("12")));
    EXPECT_EQ(dataSet.Fields(1)->Value(), QVariant(42));
    EXPECT_EQ(dataSet.Fields(2)->Value(), QVariant(2.25));
    dataSet.Next();
    EXPECT_EQ(dataSet.Fields(0)->Value(), QVariant(QStringLiteral("true")));
    EXPECT_EQ(dataSet.Fields(1)->Value(), QVariant(2));
    EXPECT_EQ(dataSet.Fields(2)->Value(), QVariant(7.0));
    dataSet.Next();
    // A text longer than the field is cut to the field's size (3 + 10).
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(dataSet.Fields(1)->AsInteger(), 2147483647);
    EXPECT_EQ(dataSet.Fields(2)->AsFloat(), -1e300);
}

TEST_P(LoadTest, TextThatWasUtf8ReadAsSingleBytesIsDecodedOnce)
{
    // "Ă©" are the Windows-1250 characters of the UTF-8 bytes of "é".
    load(R"({"cols":[{"name":"c","kind":"CHAR","size":10}],"rows":[["Ă©"],["é"],["Ăx"],["€"]]})");
    // In Windows-1250 "Ă" is the byte C3 and "©" is A9, which together are the UTF-8 form of "é".
    // The other three must stay as they are: E9 alone, C3 followed by an "x" and 80 alone are not
    // valid UTF-8.
    dataSet.First();
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("é"));
    dataSet.Next();
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("é"));
    dataSet.Next();
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("Ăx"));
    dataSet.Next();
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("€"));
}

TEST_P(LoadTest, AColumnNamedTwiceGivesOneFieldThatTakesTheLaterValue)
{
    // "a" and "A" count as the same name. In the second row the later value is null, and it too
    // replaces the earlier "x".
    load(R"({"cols":[{"name":"a","kind":"CHAR","size":5},{"name":"A","kind":"CHAR","size":5}],
            "rows":[["first","second"],["x",null]]})");
    ASSERT_EQ(dataSet.FieldCount(), 1);
    dataSet.First();
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("second"));
    dataSet.Next();
    EXPECT_TRUE(dataSet.Fields(0)->IsNull());
}

TEST_P(LoadTest, AResultWithoutRowsOpensEmptyWithTheColumnsFields)
{
    load(
        R"({"cols":[{"name":"a","kind":"INTEGER","size":0},{"name":"b","kind":"CHAR","size":1}],"rows":[],"rowcount":0})");
    // Having no rows is not an error: the data set is open, with its fields in place, and stands
    // at the end at once.
    EXPECT_TRUE(dataSet.Active());
    EXPECT_EQ(dataSet.FieldCount(), 2);
    EXPECT_EQ(dataSet.RecordCount(), 0);
    EXPECT_TRUE(dataSet.Eof());
}

TEST_P(LoadTest, ALoadReplacesTheFieldsAndRowsOfTheLastOne)
{
    load(allKinds);
    load(R"({"cols":[{"name":"z","kind":"INTEGER","size":0}],"rows":[[1],[2]]})");
    ASSERT_EQ(dataSet.FieldCount(), 1);
    EXPECT_EQ(dataSet.Fields(0)->FieldName(), QStringLiteral("z"));
    EXPECT_EQ(dataSet.RecordCount(), 2);
    // The definitions are replaced along with the fields. Had they been added to, there would be
    // seven here.
    EXPECT_EQ(dataSet.FieldDefs().Count(), 1);
}

TEST_P(LoadTest, ColumnAndValueErrorsCarryTheirTexts)
{
    // The cases go from bad columns through bad values to missing or misshapen members. Kinds are
    // matched with their case, so "char" is refused. The date column takes only the full padded
    // form, and a number there is reported by its text. 4294967296 is two to the 32nd power, too
    // large for the integer field, and its message differs from the one for a text that is no
    // number.
    const struct
    {
        QByteArray result;
        const char *message; // the start of the error text
    } cases[] = {
        {R"({"cols":[{"name":"a","kind":"XML","size":1}],"rows":[]})",
         "JSONKindToDbType: Invalid field kind: \"XML\"."},
        {R"({"cols":[{"name":"a","kind":"char","size":1}],"rows":[]})",
         "JSONKindToDbType: Invalid field kind: \"char\"."},
        {R"({"cols":[{"kind":"CHAR","size":1}],"rows":[]})",
         "Invalid json data: {\"kind\":\"CHAR\",\"size\":1}\r\nMessage: "},
        {R"({"cols":[{"name":"a","kind":"CHAR","size":"big"}],"rows":[]})", "Invalid json data: "},
        {R"({"cols":["a"],"rows":[]})", "Invalid json data: \"a\"\r\nMessage: "},
        {R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[["2024-3-1"]]})",
         "\"2024-3-1\" is not a valid date and time"},
        {R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[["2024-02-30 00:00:00"]]})",
         "\"2024-02-30 00:00:00\" is not a valid date and time"},
        {R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[[20240301]]})",
         "\"20240301\" is not a valid date and time"},
        {R"({"cols":[{"name":"i","kind":"INTEGER","size":0}],"rows":[[1],["x1"]]})",
         "'x1' is not a valid integer value"},
        {R"({"cols":[{"name":"i","kind":"INTEGER","size":0}],"rows":[[4294967296]]})",
         "4294967296 is not a valid value for field 'i'"},
        {R"({"cols":[{"name":"a","kind":"CHAR","size":1},{"name":"b","kind":"CHAR","size":1}],"rows":[["x"]]})",
         "List index out of bounds (1)"},
        {R"({"cols":[{"name":"a","kind":"CHAR","size":1}],"rows":[5]})", "Invalid variant operation"},
        {R"({"cols":[{"name":"a","kind":"CHAR","size":1}]})", "Invalid variant operation"},
        {R"({"rows":[]})", "Invalid variant operation"},
    };
    // All cases use the same data set, so each load also has to work after the failure before it.
    for (const auto &c : cases) {
        const QString message = errorOf(c.result);
        // Only the start is compared, because what follows "Message: " in some of these errors is
        // not fixed by this test.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message)))
            << c.result.toStdString() << "\n  gave: " << message.toStdString();
        // A failed load leaves nothing half loaded.
        EXPECT_FALSE(dataSet.Active()) << c.result.toStdString();
    }
}

TEST_P(LoadTest, LoadedRowsCanBeEditedSearchedAndSorted)
{
    // The ids are out of order on purpose, so load order and index order differ.
    load(R"({"cols":[{"name":"id","kind":"INTEGER","size":0},{"name":"name","kind":"CHAR","size":10}],
            "rows":[[3,"c"],[1,"a"],[2,"b"]]})");
    dataSet.IndexDefs().Add(QStringLiteral("by_id"), QStringLiteral("id"));
    // Locate also moves to the record it finds, and the edit below relies on that.
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("id"), 2, 0));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("b"));
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("name"))->SetValue(QStringLiteral("bee"));
    dataSet.Post();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("bee"));
    // Posting must leave the data set on the edited record, which the id confirms.
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("id"))->AsInteger(), 2);

    dataSet.SetIndexName(QStringLiteral("by_id"));
    QStringList names;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        names << dataSet.FieldByName(QStringLiteral("name"))->AsString();
    EXPECT_EQ(names, (QStringList{"a", "bee", "c"}));
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("id"), 3, 0));
    // The position counts in index order: id 3 was loaded first but is last by id.
    EXPECT_EQ(dataSet.RecNo(), 3);
    EXPECT_FALSE(dataSet.Locate(QStringLiteral("id"), 9, 0));
}

TEST_P(LoadTest, TheScrollHandlersAreQuietDuringALoadAndAfterScrollRunsOnce)
{
    // The handlers count their calls, so a load that scrolled through its three records with them
    // attached would be noticed.
    int before = 0, after = 0;
    dataSet.BeforeScroll = [&](TDataSet *) { ++before; };
    dataSet.AfterScroll = [&](TDataSet *) { ++after; };
    load(allKinds);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    // The handler must still be assigned after the load, so keeping it quiet may not cost the
    // caller its handler.
    EXPECT_TRUE(dataSet.BeforeScroll);
    // A failed load also ends with a single AfterScroll, and the handlers have to survive the
    // error path too. The message itself does not matter here.
    errorOf(R"({"cols":[{"name":"a","kind":"XML","size":1}],"rows":[]})");
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(dataSet.AfterScroll);
}

TEST_P(LoadTest, DataSourcesAreOffWhileLoadingAndOnAgainAfterwards)
{
    TZDataSource source;
    source.SetDataSet(&dataSet);
    // Starts as true, so a false afterwards proves both that AfterOpen ran and that the source was
    // off at that moment.
    bool enabledWhileLoading = true;
    dataSet.AfterOpen = [&](TDataSet *) { enabledWhileLoading = source.Enabled(); };
    load(allKinds);
    EXPECT_FALSE(enabledWhileLoading);
    EXPECT_TRUE(source.Enabled());
    // Set back to true for the failing load. The bad value is in a row, and the check below shows
    // that AfterOpen has run by the time the error comes out, so the source must be turned on
    // again on that way as well.
    enabledWhileLoading = true;
    errorOf(R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[["yesterday"]]})");
    EXPECT_FALSE(enabledWhileLoading);
    EXPECT_TRUE(source.Enabled());
    // The source goes out of scope before the fixture's data set does, so the link between them is
    // cut first.
    source.SetDataSet(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paths, LoadTest,
                         ::testing::Values(LoadPath{"Document", loadDocument},
                                           LoadPath{"ReplyText", loadReply}),
                         [](const ::testing::TestParamInfo<LoadPath> &info) { return info.param.name; });

// Runs the test body in a time zone with clock changes; the process's zone comes back after.
class ZoneScope
{
public:
    // The old value has to be read before the body overwrites it. tzset makes the C library take
    // up the changed variable. TZ belongs to the whole process, so other threads see the change
    // too.
    explicit ZoneScope(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs on every way out of the scope, including a failed assertion that returns early, so
    // later tests get their own zone back.
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // Tells a TZ that was not set from one that was set but empty; qgetenv gives an empty array
    // for both.
    bool m_had;
    QByteArray m_old;
};

// Without the zone's file the C library does not know its clock changes, and the tests would run
// without meeting any.
bool hasZone(const char *zone)
{
    return QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone));
}

// Declared here because the tests that call it come before its body.
void compareLoadPaths();

// The reply text path reads values where they are; every value must come out as the
// document path makes it, also around clock changes.
TEST(LoadJsonReplyTest, ReadsEveryValueAsTheDocumentPathDoes)
{
    // Runs first in whatever zone the process has, so there is a comparison even on a machine
    // without zone files.
    compareLoadPaths();
    for (const char *zone : {"Europe/Budapest", "America/New_York"}) {
        if (!hasZone(zone))
            continue;
        ZoneScope scope(zone);
        // The same comparison runs several times, so the trace names the zone in which a failure
        // arose.
        SCOPED_TRACE(zone);
        compareLoadPaths();
    }
}

TEST(LoadJsonReplyTest, ATimeTheLocalClockSkipsKeepsItsReading)
{
    if (!hasZone("Europe/Budapest"))
        GTEST_SKIP() << "no zone data";
    ZoneScope scope("Europe/Budapest");
    for (const Loader &load : {Loader(loadDocument), Loader(loadReply)}) {
        TZRpcClientDBDataset dataSet;
        // In Budapest the clock jumped from 02:00 to 03:00 on this day, so 02:30 never happened
        // there, while 03:30 is an ordinary time.
        load(
            dataSet,
            R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[["2024-03-31 02:30:00"],["2024-03-31 03:30:00"]]})");
        const QDateTime skipped = dataSet.ValueAt(0, dataSet.Fields(0)).toDateTime();
        ASSERT_TRUE(skipped.isValid());
        EXPECT_EQ(skipped.date(), QDate(2024, 3, 31));
        // The reading must stay as the reply wrote it. A value taken through a count of seconds
        // since the epoch could not show 02:30, since no moment of that day has this local time.
        EXPECT_EQ(skipped.time(), QTime(2, 30));
        const QDateTime after = dataSet.ValueAt(1, dataSet.Fields(0)).toDateTime();
        EXPECT_EQ(after, QDateTime(QDate(2024, 3, 31), QTime(3, 30)));
        // Two hours ahead of UTC: the later time already falls in summer time.
        EXPECT_EQ(after.offsetFromUtc(), 7200);
    }
}

// Builds one result, loads it both ways and compares every cell by value and by type. It works in
// the current time zone, which the caller may have changed.
void compareLoadPaths()
{
    QByteArray rows;
    // Besides plain text these cover accented letters, an empty text, a null, escapes and UTF-8
    // that was read as single bytes.
    const char *texts[] = {"\"plain\"", "\"Kovács Ödön\"", "\"\"", "null", "\"a\\\"b\\\\c\\n\"", "\"Ă©t\""};
    // The first time is skipped and the second comes twice on the days the clocks change in
    // Budapest.
    const char *dates[] = {"\"2024-03-31 02:30:00\"",
                           "\"2024-10-27 02:30:00\"",
                           "\"2000-02-29 00:00:00\"",
                           "\"1899-12-30 00:00:00\"",
                           "null",
                           "\"2024-03-01 23:59:59\""};
    // They go into the FLOAT column, so the last one may be larger than a 32-bit integer can hold.
    const char *numbers[] = {"0", "-2147483648", "1e3", "0.1", "null", "123456789012"};
    // 36 rows let each of the six texts meet each of the six dates: the text changes with every
    // row, the date after every sixth. Row 8 has text 2 and date 1. The integer is null in every
    // fifth row and otherwise runs from -93 in row 1 to 138 in row 34.
    for (int r = 0; r < 36; ++r) {
        if (r)
            rows += ',';
        rows += QByteArray("[") + texts[r % 6] + ',' + dates[(r / 6) % 6] + ',' + numbers[r % 6] + ',' +
                (r % 5 == 0 ? "null" : QByteArray::number(r * 7 - 100)) + ']';
    }
    const QByteArray result =
        R"({"cols":[{"name":"t","kind":"CHAR","size":20},{"name":"d","kind":"DATE","size":7},)"
        R"({"name":"f","kind":"FLOAT","size":0},{"name":"i","kind":"INTEGER","size":0}],"rows":[)" +
        rows + "]}";
    TZRpcClientDBDataset fromDocument, fromReply;
    loadDocument(fromDocument, result);
    loadReply(fromReply, result);
    // Both counts are checked first, because the loop below reads by position and needs all 36
    // records on both sides.
    ASSERT_EQ(fromReply.RecordCount(), 36);
    ASSERT_EQ(fromDocument.RecordCount(), 36);
    for (int position = 0; position < 36; ++position) {
        // Read the columns backwards too: a row's values need not be read in order.
        for (int i = 3; i >= 0; --i) {
            const QVariant a = fromDocument.ValueAt(position, fromDocument.Fields(i));
            const QVariant b = fromReply.ValueAt(position, fromReply.Fields(i));
            EXPECT_EQ(a, b) << "row " << position << " field " << i;
            // QVariant can hold an int and a double as equal, so the type needs a check of its
            // own.
            EXPECT_EQ(a.typeId(), b.typeId()) << "row " << position << " field " << i;
        }
    }
}

TEST(LoadJsonReplyTest, ReplyWithoutErrorMemberOpensTheDataSetAsItIs)
{
    TZRpcClientDBDataset dataSet;
    // A field made before the load. It must still be there afterwards, although the reply names no
    // columns.
    dataSet.AddField(QStringLiteral("kept"), ftInteger);
    dataSet.LoadJsonReply(R"({"result":{"cols":[],"rows":[]}})");
    EXPECT_TRUE(dataSet.Active());
    EXPECT_EQ(dataSet.FieldCount(), 1);
    EXPECT_EQ(dataSet.RecordCount(), 0);
}

TEST(LoadJsonReplyTest, ErrorRepliesAndTextsThatAreNoDocument)
{
    TZRpcClientDBDataset dataSet;
    // The message is put together from the class, code, context and message of the reply's error,
    // each on a line of its own.
    try {
        dataSet.LoadJsonReply(
            R"({"result":null,"error":{"cls":"DBError","dict":{"code":-942,"context":"q","message":"no table"}}})");
        // Reached only if nothing was raised; FAIL then records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Error type: DBError\r\nCode: -942\r\nContext: q\r\nMessage: no table"));
    }
    // Neither text is JSON, the empty one included, and both must raise the same class of error.
    EXPECT_THROW(dataSet.LoadJsonReply("not json"), EInvalidOperation);
    EXPECT_THROW(dataSet.LoadJsonReply(""), EInvalidOperation);
    // A null error without a result loads nothing.
    dataSet.LoadJsonReply(R"({"error":null})");
    // The same data set has been through three failed loads by now, so this also shows that none
    // of them left it open.
    EXPECT_FALSE(dataSet.Active());
}

TEST(LoadJsonReplyTest, MembersAreFoundWhateverTheirCase)
{
    TZRpcClientDBDataset dataSet;
    // Only the member names vary in case. The kind itself must be written in capitals, since a
    // kind such as "char" is refused.
    dataSet.LoadJsonReply(
        R"({"Result":{"COLS":[{"Name":"a","KIND":"INTEGER","size":0}],"Rows":[[5]]},"ERROR":null})");
    ASSERT_EQ(dataSet.RecordCount(), 1);
    EXPECT_EQ(dataSet.Fields(0)->AsInteger(), 5);
}

TEST(LoadJsonReplyTest, ReplyInTheSingleByteCodePageIsRead)
{
    TZRpcClientDBDataset dataSet;
    // "é" as the single byte 0xE9: no UTF-8, read as Windows-1250.
    dataSet.LoadJsonReply(QByteArray("{\"result\":{\"cols\":[{\"name\":\"a\",\"kind\":\"CHAR\",\"size\":4}],"
                                     "\"rows\":[[\"caf\xe9\"]]},\"error\":null}"));
    // Read without calling First: the load leaves the data set on its first record.
    EXPECT_EQ(dataSet.Fields(0)->AsString(), QStringLiteral("café"));
}

TEST(LoadJsonReplyTest, PersistentFieldsKeepTheirPlaceAndColumnsWithoutFieldFail)
{
    TZRpcClientDBDataset dataSet;
    // The field is spelled "id" and the column "ID"; they must be matched without regard to case,
    // or the column would count as having no field.
    dataSet.AddField(QStringLiteral("id"), ftInteger);
    dataSet.LoadJsonReply(
        R"({"result":{"cols":[{"name":"ID","kind":"INTEGER","size":0}],"rows":[[4]]},"error":null})");
    ASSERT_EQ(dataSet.FieldCount(), 1);
    EXPECT_EQ(dataSet.Fields(0)->AsInteger(), 4);
    // With persistent fields, a column that has none cannot hold its values.
    try {
        // The same data set again, now with a second column. A field made by the caller stops the
        // load from adding others, so "x" has nowhere to go.
        dataSet.LoadJsonReply(
            R"({"result":{"cols":[{"name":"id","kind":"INTEGER","size":0},{"name":"x","kind":"CHAR","size":1}],"rows":[[1,"a"]]},"error":null})");
        FAIL() << "no error";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Field 'x' not found"));
    }
    // The failure also closes the data set that the first load had opened, so the old row is not
    // left on show.
    EXPECT_FALSE(dataSet.Active());
}

} // namespace
