// The grid's widget-free parts: row arrangement, layout values and sheet files.

#include "framework/gridengine.h"
#include "framework/gridlayout.h"
#include "framework/sheetwriter.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "xlsxread.h"

using namespace qiro::grid;
using qiro::test::readXlsx;

namespace {

// Partners: id, name, city, amount (one null), date.
struct GridRowsFixture : ::testing::Test
{
    TZMemTable table;
    RowEngine engine;
    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 30);
        table.FieldDefs().Add("CITY", ftString, 30);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
        const QVariantList rows[] = {
            {1, "Szabó Péter", "Győr", 120.5},  {2, "Kovács Anna", "Budapest", 80.0},
            {3, "Ábel Tamás", "Győr", QVariant()}, {4, "Zsigmond Éva", "Budapest", 15.25},
            {5, "Tóth Ilona", "Debrecen", 80.0},
        };
        for (const QVariantList &row : rows)
            table.AppendRecord(row);
        engine.setDataSet(&table);
    }
    QList<int> ids()
    {
        QList<int> out;
        for (int i = 0; i < engine.displayCount(); ++i) {
            const int p = engine.positionOf(i);
            out << (p < 0 ? -1 : table.ValueAt(p, table.FieldByName("ID")).toInt());
        }
        return out;
    }
};

} // namespace

TEST_F(GridRowsFixture, SortsByOneOrMoreColumnsStablyWithNullsFirst)
{
    struct Case
    {
        std::vector<SortColumn> sort;
        QList<int> expected;
    } cases[] = {
        {{}, {1, 2, 3, 4, 5}},
        {{{"AMOUNT", SortOrder::Ascending}}, {3, 4, 2, 5, 1}},
        {{{"AMOUNT", SortOrder::Descending}}, {1, 2, 5, 4, 3}},
        // Hungarian names by the locale: Á sorts with A, before K.
        {{{"NAME", SortOrder::Ascending}}, {3, 2, 1, 5, 4}},
        {{{"CITY", SortOrder::Ascending}, {"AMOUNT", SortOrder::Descending}}, {2, 4, 5, 1, 3}},
        {{{"NO_SUCH", SortOrder::Ascending}}, {1, 2, 3, 4, 5}},
    };
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    for (const Case &c : cases) {
        engine.setSortColumns(c.sort);
        EXPECT_EQ(ids(), c.expected);
    }
}

TEST_F(GridRowsFixture, FiltersByConditionsOnTextsAndNumbers)
{
    struct Case
    {
        std::vector<FilterCondition> filter;
        QList<int> expected;
    } cases[] = {
        {{{"CITY", FilterCondition::Equals, "győr"}}, {1, 3}},
        {{{"NAME", FilterCondition::Contains, "kovÁ"}}, {2}},
        {{{"AMOUNT", FilterCondition::GreaterOrEqual, 80}}, {1, 2, 5}},
        {{{"AMOUNT", FilterCondition::Blank, {}}}, {3}},
        {{{"AMOUNT", FilterCondition::Less, 100}, {"CITY", FilterCondition::NotEquals, "Budapest"}}, {5}},
        {{{"UNKNOWN", FilterCondition::Equals, "x"}}, {1, 2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        engine.setFilter(c.filter);
        EXPECT_EQ(ids(), c.expected);
        EXPECT_EQ(engine.dataRowCount(), c.expected.size());
    }
}

TEST_F(GridRowsFixture, GroupsRowsUnderExpandableGroupRowsWithSummaries)
{
    engine.setArrangement({{"AMOUNT", SortOrder::Descending}}, {}, {"CITY"});
    ASSERT_EQ(engine.groups().size(), 3u);
    EXPECT_EQ(engine.groups()[0].value.toString(), "Budapest");
    EXPECT_EQ(engine.groups()[1].value.toString(), "Debrecen");
    EXPECT_EQ(engine.groups()[2].count, 2);
    EXPECT_EQ(ids(), (QList<int>{-1, -1, -1})); // collapsed
    engine.setGroupExpanded(2, true);
    EXPECT_EQ(ids(), (QList<int>{-1, -1, -1, 1, 3}));
    engine.setAllExpanded(true);
    EXPECT_EQ(ids(), (QList<int>{-1, 2, 4, -1, 5, -1, 1, 3}));
    EXPECT_DOUBLE_EQ(engine.groupSummary(0, "AMOUNT", skSum).toDouble(), 95.25);
    EXPECT_EQ(engine.groupSummary(2, "AMOUNT", skCount).toInt(), 1);
    EXPECT_EQ(engine.indexOfPosition(0), 6);
}

// Groups ordered by a summary of their rows: by sum, count, extremes, both ways,
// nested levels each by their own rows; equal summaries fall back on the values, and
// a summary that cannot order (a text's sum, an unknown column) leaves the value order.
TEST_F(GridRowsFixture, GroupsCanBeOrderedByASummaryOfTheirRows)
{
    const auto groupValues = [this] {
        QStringList out;
        for (const Group &g : engine.groups())
            out << QString(g.level, QLatin1Char('>')) + g.value.toString();
        return out;
    };
    struct Case
    {
        SortOrder cityOrder;
        QStringList groupFields;
        GroupSummaryOrder order;
        QStringList expected;
    } cases[] = {
        // Budapest 95.25, Debrecen 80, Győr 120.5 (its null skipped).
        {SortOrder::None, {"CITY"}, {"AMOUNT", skSum}, {"Debrecen", "Budapest", "Győr"}},
        {SortOrder::Descending, {"CITY"}, {"AMOUNT", skSum}, {"Győr", "Budapest", "Debrecen"}},
        // Counts 2, 1, 1: the tie keeps the names' order.
        {SortOrder::None, {"CITY"}, {"AMOUNT", skCount}, {"Debrecen", "Győr", "Budapest"}},
        {SortOrder::None, {"CITY"}, {"AMOUNT", skMax}, {"Budapest", "Debrecen", "Győr"}},
        {SortOrder::None, {"CITY"}, {"AMOUNT", skMin}, {"Budapest", "Debrecen", "Győr"}},
        {SortOrder::Descending, {"CITY"}, {"AMOUNT", skAverage}, {"Győr", "Debrecen", "Budapest"}},
        // Ids: Budapest 6, Debrecen 5, Győr 4; inside Győr 120.5 holds id 1, the null id 3.
        {SortOrder::None,
         {"CITY", "AMOUNT"},
         {"ID", skSum},
         {"Győr", ">120.5", ">", "Debrecen", ">80", "Budapest", ">80", ">15.25"}},
        {SortOrder::None, {"CITY"}, {"NAME", skSum}, {"Budapest", "Debrecen", "Győr"}},
        {SortOrder::None, {"CITY"}, {"NO_SUCH", skSum}, {"Budapest", "Debrecen", "Győr"}},
        {SortOrder::None, {"CITY"}, {"AMOUNT", skNone}, {"Budapest", "Debrecen", "Győr"}},
    };
    for (const Case &c : cases) {
        std::vector<SortColumn> sort;
        if (c.cityOrder != SortOrder::None)
            sort.push_back({"CITY", c.cityOrder});
        engine.setArrangement(sort, {}, c.groupFields, c.order);
        EXPECT_EQ(groupValues(), c.expected) << c.order.fieldName.toStdString() << " " << int(c.order.kind);
    }
    // The rows follow their groups: Debrecen's one row first when ordered by the sum.
    engine.setArrangement({}, {}, {"CITY"}, {"AMOUNT", skSum});
    engine.setAllExpanded(true);
    EXPECT_EQ(ids(), (QList<int>{-1, 5, -1, 2, 4, -1, 1, 3}));
    // A filter changes the sums the order is made from: without id 4 Budapest has 80.
    engine.setArrangement({}, {{"ID", FilterCondition::NotEquals, 4}}, {"CITY"}, {"AMOUNT", skSum});
    EXPECT_EQ(engine.groups()[0].value.toString(), "Budapest");
    EXPECT_EQ(engine.groups()[1].value.toString(), "Debrecen");
}

// Footers: each shown group closes with its own footer line after its rows and its
// inner groups, folded or not; nested footers close innermost first.
TEST_F(GridRowsFixture, GroupFootersCloseEachShownGroupInnermostFirst)
{
    engine.setArrangement({{"ID", SortOrder::Ascending}}, {}, {"CITY", "AMOUNT"});
    engine.setGroupFooters(true);
    const auto lines = [this] {
        QStringList out;
        for (int i = 0; i < engine.displayCount(); ++i) {
            const DisplayRow r = engine.displayRow(i);
            if (r.group < 0)
                out << QString::number(table.ValueAt(r.position, table.FieldByName("ID")).toInt());
            else
                out << (r.footer ? QStringLiteral("/") : QStringLiteral("")) +
                           engine.groups()[size_t(r.group)].value.toString();
        }
        return out;
    };
    // Folded: a head and a footer per city.
    EXPECT_EQ(lines(), (QStringList{"Budapest", "/Budapest", "Debrecen", "/Debrecen", "Győr", "/Győr"}));
    engine.setAllExpanded(true);
    EXPECT_EQ(lines(), (QStringList{"Budapest", "15.25", "4", "/15.25", "80", "2", "/80", "/Budapest", "Debrecen", "80",
                                    "5", "/80", "/Debrecen", "Győr", "", "3", "/", "120.5", "1", "/120.5", "/Győr"}));
    // A footer line is no data row and is never the line of a position.
    EXPECT_EQ(engine.positionOf(3), -1);
    EXPECT_EQ(engine.indexOfPosition(3), 2);
    // Only under unfolded groups: a folded city keeps its head alone, the footers of
    // an unfolded one and of its unfolded amounts stay.
    engine.setGroupFooterMode(gfVisibleWhenExpanded);
    engine.setGroupExpanded(0, false);
    EXPECT_EQ(lines(), (QStringList{"Budapest", "Debrecen", "80", "5", "/80", "/Debrecen", "Győr", "", "3", "/",
                                    "120.5", "1", "/120.5", "/Győr"}));
    engine.setAllExpanded(false);
    EXPECT_EQ(lines(), (QStringList{"Budapest", "Debrecen", "Győr"}));
    engine.setGroupFooters(false);
    EXPECT_EQ(engine.displayCount(), 3);
    engine.setAllExpanded(true);
    EXPECT_EQ(engine.displayCount(), 13);
}

// A loaded reply's texts are told apart by their bytes: bytes that make the same
// text (here cut to the column's size, ten) and a changed record's own value share
// a group.
TEST(GridRowsOfAReply, TextsThatReadAlikeShareOneGroup)
{
    TZRpcClientDBDataset dataSet;
    dataSet.LoadJsonReply(R"({"result":{"cols":[{"name":"ID","kind":"INTEGER","size":10},)"
                          R"({"name":"CODE","kind":"CHAR","size":0}],"rows":[[1,"abcdefghijK"],)"
                          R"([2,"Győr-Moson-Sopron"],[3,null],[4,"abcdefghij"],[5,"xyz"],[6,"abcdefghijL"],)"
                          R"([7,"Győr-Moson"]]},"error":null})");
    ASSERT_TRUE(dataSet.Locate("ID", 5, 0));
    dataSet.Edit();
    dataSet.FieldByName("CODE")->SetValue("abcdefghij");
    dataSet.Post();
    RowEngine engine;
    engine.setDataSet(&dataSet);
    engine.setGroupColumns({"CODE"});
    QMap<QString, int> counts;
    for (const Group &group : engine.groups())
        counts[group.value.isNull() ? QStringLiteral("(null)") : group.value.toString()] += group.count;
    EXPECT_EQ(counts, (QMap<QString, int>{{"(null)", 1}, {"abcdefghij", 4}, {"Győr-Moson", 2}}))
        << QStringList(counts.keys()).join(",").toStdString();
    EXPECT_EQ(engine.groups().size(), 3u);
}

TEST_F(GridRowsFixture, SummariesFollowTheFilterAndSkipNulls)
{
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skSum).toDouble(), 295.75);
    EXPECT_EQ(engine.summary("AMOUNT", skCount).toInt(), 4);
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skMin).toDouble(), 15.25);
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skMax).toDouble(), 120.5);
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skAverage).toDouble(), 295.75 / 4);
    EXPECT_EQ(engine.summary("CITY", skMax).toString(), "Győr");
    EXPECT_TRUE(engine.summary("CITY", skSum).isNull());
    engine.setFilter({{"CITY", FilterCondition::Equals, "Budapest"}});
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skSum).toDouble(), 95.25);
}

// A list that repeats rows (a document's links under it) sums only the rows whose field
// holds the value, in the footer and in every group; the rows stay shown.
TEST_F(GridRowsFixture, SummariesCountOnlyTheRowsOfTheChosenKind)
{
    engine.setSummaryRows("ID", 2);
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skSum).toDouble(), 80.0);
    EXPECT_EQ(engine.summary("AMOUNT", skCount).toInt(), 1);
    EXPECT_EQ(engine.dataRowCount(), 5);
    engine.setArrangement({}, {}, {"CITY"});
    for (size_t g = 0; g < engine.groups().size(); ++g)
        EXPECT_DOUBLE_EQ(engine.groupSummary(int(g), "AMOUNT", skSum).toDouble(),
                         engine.groups()[g].value.toString() == u"Budapest" ? 80.0 : 0.0)
            << engine.groups()[g].value.toString().toStdString();
    engine.setSummaryRows(QString(), 0);
    EXPECT_DOUBLE_EQ(engine.summary("AMOUNT", skSum).toDouble(), 295.75);
}

TEST_F(GridRowsFixture, ChangedRowsAreReadAgainAfterInvalidate)
{
    engine.setSortColumns({{"AMOUNT", SortOrder::Ascending}});
    table.AppendRecord({6, "Új Ügyfél", "Pécs", 1.0});
    engine.invalidate();
    EXPECT_EQ(ids(), (QList<int>{3, 6, 4, 2, 5, 1}));
}

TEST(GridLayout, ReadsStoredColumnLayoutsAndRefusesDamagedOnes)
{
    struct Case
    {
        const char *value;
        bool ok;
        ColumnLayout expected;
    } cases[] = {
        {"120|3|-1|y|0", true, {120, 3, -1, true, 0}},
        {"80", true, {80, -1, -1, true, 0}},
        {"80|2|0|n|2", true, {80, 2, 0, false, 2}},
        {"80|2|0|x", true, {80, 2, 0, false, 0}},
        {"wide|1", false, {}},
        {"99999|1", false, {}},
        {"-5", false, {}},
        {"80|1|0|y|7", false, {}},
    };
    for (const Case &c : cases) {
        const auto parsed = ParseColumnLayout("COL", c.value);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.value;
        if (!c.ok)
            continue;
        EXPECT_EQ(parsed->width, c.expected.width) << c.value;
        EXPECT_EQ(parsed->index, c.expected.index) << c.value;
        EXPECT_EQ(parsed->sortIndex, c.expected.sortIndex) << c.value;
        EXPECT_EQ(parsed->visible, c.expected.visible) << c.value;
        EXPECT_EQ(parsed->sortOrder, c.expected.sortOrder) << c.value;
    }
    EXPECT_EQ(FormatColumnLayout({120, 3, -1, true, 0}), "120|3|-1|y|0");
}

namespace {

SheetData sampleSheet()
{
    SheetData data;
    data.captions = {"Név", "Összeg", "Dátum"};
    data.rowCount = 3;
    data.value = [](int row, int column) -> QVariant {
        static const QVariantList rows[] = {
            {"Kovács; Anna", 1250.5, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
            {"Szabó \"Öcsi\" Péter", 7, QVariant()},
            {"Tóth Ilona", -3.25, QDateTime(QDate(2023, 12, 31), QTime(14, 30))},
        };
        return rows[row].at(column);
    };
    return data;
}

} // namespace

TEST(SheetWriter, WritesWorkbookThatReadsBackWithTheSameRowsAndColumns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("lista.xlsx");
    WriteSheet(sampleSheet(), SheetFormat::Xlsx, file);
    const QList<QStringList> rows = readXlsx(file);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{"Név", "Összeg", "Dátum"}));
    EXPECT_EQ(rows[1].value(0), "Kovács; Anna");
    EXPECT_EQ(rows[1].value(1), "1250.5");
    EXPECT_EQ(rows[1].value(2), "45352"); // 2024-03-01 as a spreadsheet day number
    EXPECT_EQ(rows[2].value(0), "Szabó \"Öcsi\" Péter");
    EXPECT_EQ(rows[2].size(), 2); // the null date is an empty cell
    EXPECT_EQ(rows[3].value(1), "-3.25");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lista.xlsx"});
}

// Texts that look like dates go to the workbook as dates only in a date's forms: the
// server's ISO text and the program's own with its closing point; "2026.12.01" (a
// version, a period's name) stays the text it is.
TEST(SheetWriter, TheWorkbookTakesOnlyADatesFormsForADate)
{
    const struct
    {
        const char *text;
        const char *value;
        bool date;
    } cases[] = {
        {"2026.12.01", "2026.12.01", false},
        {"2026.12.01.", "46357", true},
        {"2026-12-01", "46357", true},
        {"2026-12-01 12:00:00", "46357.5", true},
        {"2026.13.01.", "2026.13.01.", false},
    };
    QTemporaryDir dir;
    SheetData data;
    data.captions = {"A"};
    data.rowCount = int(std::size(cases));
    data.value = [&](int row, int) { return QVariant(QString::fromLatin1(cases[row].text)); };
    data.text = [&](int row, int) { return QString::fromLatin1(cases[row].text); };
    const QString file = dir.filePath("datumok.xlsx");
    WriteSheet(data, SheetFormat::Xlsx, file);
    const auto rows = qiro::test::readXlsxCells(file);
    ASSERT_EQ(rows.size(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].text);
        ASSERT_EQ(rows[i + 1].size(), 1);
        EXPECT_EQ(rows[i + 1][0].value, QString::fromLatin1(cases[i].value));
        EXPECT_EQ(rows[i + 1][0].type == QLatin1String("n") || rows[i + 1][0].type.isEmpty(), cases[i].date);
    }
}

TEST(SheetWriter, WritesTextFormats)
{
    QTemporaryDir dir;
    SheetData data = sampleSheet();
    data.text = [&](int r, int c) { return data.value(r, c).toString(); };
    WriteSheet(data, SheetFormat::Csv, dir.filePath("a.csv"));
    QFile csv(dir.filePath("a.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
    EXPECT_EQ(lines.value(0), "Név;Összeg;Dátum");
    EXPECT_EQ(lines.value(1).section(';', 0, 1), "\"Kovács; Anna\"");
    EXPECT_EQ(lines.value(2), "\"Szabó \"\"Öcsi\"\" Péter\";7;");
    EXPECT_EQ(lines.size(), 5); // four lines and the empty rest after the last break

    WriteSheet(data, SheetFormat::Text, dir.filePath("a.txt"));
    QFile txt(dir.filePath("a.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QStringList fixed = QString::fromUtf8(txt.readAll()).split("\r\n");
    // Each value padded to its column's longest value, then two blanks.
    EXPECT_TRUE(fixed.value(1).startsWith("Szabó \"Öcsi\" Péter  7      "));
    EXPECT_EQ(SheetClipboardText(data, true).split("\r\n").value(0), "Név\tÖsszeg\tDátum");
    EXPECT_FALSE(SheetClipboardText(data, false).endsWith("\r\n"));
}

TEST(SheetWriter, TheSemicolonFileKeepsCodesAndDatesAndStartsNoFormula)
{
    // A code with a leading zero and a formula-like text go after a tab, quoted.
    const struct
    {
        QVariant value;
        QString field;
    } cases[] = {
        {QStringLiteral("001"), QStringLiteral("\"\t001\"")},
        {QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("100"), QStringLiteral("100")},
        {QStringLiteral("0A1"), QStringLiteral("0A1")},
        {QStringLiteral("=SUM(A1:A9)"), QStringLiteral("\"\t=SUM(A1:A9)\"")},
        {QStringLiteral("+36 1 234 5678"), QStringLiteral("\"\t+36 1 234 5678\"")},
        {QStringLiteral("-5 nap"), QStringLiteral("\"\t-5 nap\"")},
        {QStringLiteral("-700"), QStringLiteral("-700")},
        {QStringLiteral("-1+1"), QStringLiteral("\"\t-1+1\"")},
        {QStringLiteral("@össz"), QStringLiteral("\"\t@össz\"")},
        {QStringLiteral("=A1;B1"), QStringLiteral("\"\t=A1;B1\"")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QDateTime(QDate(2026, 12, 30), QTime(0, 0)), QStringLiteral("2026-12-30")},
        {QDateTime(QDate(2026, 12, 30), QTime(14, 5, 9)), QStringLiteral("2026-12-30 14:05:09")},
        {QDate(2026, 1, 2), QStringLiteral("2026-01-02")},
        {QStringLiteral("2026.12.30."), QStringLiteral("2026-12-30")},
        {QStringLiteral("2026-12-22"), QStringLiteral("2026-12-22")},
        // Without its closing point it is a text, not a date: guarded, as the Hungarian
        // import would read a date into it, as it would a number into a text "1,5".
        {QStringLiteral("2026.12.01"), QStringLiteral("\"\t2026.12.01\"")},
        {QStringLiteral("1,5"), QStringLiteral("\"\t1,5\"")},
        {QStringLiteral("-1,5"), QStringLiteral("\"\t-1,5\"")},
        {QStringLiteral("1.5"), QStringLiteral("1.5")},
        {-12.5, QStringLiteral("-12,5")},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SheetData data;
        data.captions = {"A"};
        data.rowCount = 1;
        data.value = [&](int, int) { return c.value; };
        // The grid's display text: what the numbers keep.
        data.text = [&](int, int) {
            return c.value.typeId() == QMetaType::Double ? QStringLiteral("-12,5") : c.value.toString();
        };
        WriteSheet(data, SheetFormat::Csv, dir.filePath("c.csv"));
        QFile csv(dir.filePath("c.csv"));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(csv.readAll()), QStringLiteral("A\r\n") + c.field + QStringLiteral("\r\n"))
            << c.value.toString().toStdString();
    }
}

TEST(SheetWriter, RefusesAFolderWithoutWriteAccessAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked");
    QDir().mkdir(locked);
    // A folder that does not exist fails the same way, whatever rights the run has.
    EXPECT_THROW(WriteSheet(sampleSheet(), SheetFormat::Csv, dir.filePath("missing/out.csv")), ESheetExportError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(locked).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    for (SheetFormat format : {SheetFormat::Xlsx, SheetFormat::Csv, SheetFormat::Html}) {
        EXPECT_THROW(WriteSheet(sampleSheet(), format, locked + "/out.file"), ESheetExportError);
        EXPECT_TRUE(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(GridRowsFixture, EnginesOverOneDataSetShareItsColumnsUntilTheRecordsChange)
{
    engine.setSortColumns({{"AMOUNT", SortOrder::Ascending}});
    engine.setFilter({{"CITY", FilterCondition::NotEquals, "Pécs"}});
    const std::int64_t read = engine.valuesRead();
    EXPECT_EQ(read, 10); // two columns of five rows
    // A second engine (another view, or the same after the rows were re-arranged)
    // reads nothing while the records stay as they are.
    RowEngine second;
    second.setDataSet(&table);
    second.setSortColumns({{"AMOUNT", SortOrder::Descending}});
    second.setFilter({{"CITY", FilterCondition::NotEquals, "Pécs"}});
    EXPECT_EQ(second.valuesRead(), 0);
    engine.setDataSet(&table);
    engine.setSortColumns({{"AMOUNT", SortOrder::Ascending}});
    EXPECT_EQ(engine.valuesRead(), read);

    // Each kind of change makes the next engine read the records again.
    const struct
    {
        const char *what;
        std::function<void()> change;
        QList<int> expected;
    } cases[] = {
        {"an edited value", [&] { table.Locate("ID", 4, 0); table.Edit(); table.FieldByName("AMOUNT")->SetValue(500.0); table.Post(); },
         {3, 2, 5, 1, 4}},
        {"a new record", [&] { table.AppendRecord({6, "Új Ügyfél", "Pécs", 1.0}); }, {3, 6, 2, 5, 1, 4}},
        {"a deleted record", [&] { table.Locate("ID", 2, 0); table.Delete(); }, {3, 6, 5, 1, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        RowEngine after;
        after.setDataSet(&table);
        after.setSortColumns({{"AMOUNT", SortOrder::Ascending}});
        EXPECT_EQ(after.valuesRead(), table.RecordCount());
        QList<int> order;
        for (int i = 0; i < after.displayCount(); ++i)
            order << table.ValueAt(after.positionOf(i), table.FieldByName("ID")).toInt();
        EXPECT_EQ(order, c.expected);
    }
}
