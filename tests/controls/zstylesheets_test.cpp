// The global style sheets filled from style rows, and the row colours of lists.

#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "controlstestsupport.h"
#include "rpc/memtable.h"

namespace {

// An in-memory table with the columns of a style row; tests fill it through add and hand it to
// FillStyleSheets. The sheets are global, so TearDown frees them to keep one test's styles out of
// the next.
struct StyleRowsFixture : ::testing::Test
{
    TZMemTable rows;
    void SetUp() override
    {
        // The order of these definitions matters: add passes its 14 values by position, from the
        // name first to style_type_id last.
        rows.FieldDefs().Add("name", ftString, 40);
        for (const char *f : {"color", "textcolor", "FONTCHARSET", "FONTCOLOR", "FONTHEIGHT"})
            rows.FieldDefs().Add(f, ftInteger);
        rows.FieldDefs().Add("FONTNAME", ftString, 40);
        rows.FieldDefs().Add("FONTPITCH", ftInteger);
        rows.FieldDefs().Add("FONTSIZE", ftInteger);
        for (const char *f : {"FONTSTYLEBOLD", "FONTSTYLEITALIC", "FONTSTYLEUNDERLINE", "FONTSTYLESTRIKEOUT"})
            rows.FieldDefs().Add(f, ftString, 1);
        rows.FieldDefs().Add("style_type_id", ftInteger);
        rows.Open();
    }
    // Appends one row. 0x20000000 stands for a default colour, which leaves the caller's colour
    // alone, and a null bold means not bold.
    void add(int id, int color, int size, const QVariant &bold = QVariant(), int textColor = 0x20000000)
    {
        rows.AppendRecord({"s", color, textColor, 1, 0x20000000, -11, "DejaVu Sans", 0, size, bold, QVariant(),
                           QVariant(), QVariant(), id});
    }
    void TearDown() override { FreeStyleSheetsForm(); }
};

} // namespace

// Row height is taken from the font size of the content style, type 2: sizes 8 and 9 both give 18,
// size 10 gives 21.
TEST_F(StyleRowsFixture, ContentFontSizeGivesTheRowHeight)
{
    const struct
    {
        int size;
        int height;
    } cases[] = {{8, 18}, {9, 18}, {10, 21}, {11, 22}, {12, 25}};
    for (const auto &c : cases) {
        // Each case loads a table with one content row, so no earlier size can decide the height.
        rows.EmptyTable();
        add(2, 0xFFFFFF, c.size);
        FillStyleSheets(&rows);
        EXPECT_EQ(GridRowHeight(), c.height) << c.size;
    }
}

// The type id picks both the slot and the sheets that have it. Unknown ids are logged and skipped,
// and the rows around them still load.
TEST_F(StyleRowsFixture, RowsFillTheSlotsOfTheSheetsByTheirTypeId)
{
    add(2, 0x0000FF, 9);                // content: red (stored as 0x00BBGGRR)
    add(8, 0xFF0000, 9, "n", 0x00FF00); // selection: blue on green, bold by any text
    add(13, 0x00FFFF, 9);               // indicator: banded, table and tree list, not cards
    add(22, 0x808080, 9);               // caption row: cards only
    add(163, 0x123456, 9);              // no such style: left out
    add(-1, 0x123456, 9);
    LogLines log;
    FillStyleSheets(&rows);
    // Kept across the second load below, which refills the same form and does not make a new one.
    Tstyle_sheets_frm *form = ExistingStyleSheetsForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->TableViewStyleSheet->Style(ssContent)->Color, QColor(255, 0, 0));
    EXPECT_EQ(form->CardViewStyleSheet->Style(ssContent)->Color, QColor(255, 0, 0));
    // 0xFF0000 has its high byte in blue, so it reads as (0, 0, 255). The style is read before the
    // second load, which empties this slot.
    const TcxStyle *selection = form->BandedTableViewStyleSheet->Style(ssSelection);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->Color, QColor(0, 0, 255));
    EXPECT_EQ(selection->TextColor, QColor(0, 255, 0));
    EXPECT_TRUE(selection->Font.bold());
    EXPECT_FALSE(form->TableViewStyleSheet->Style(ssContent)->Font.bold());
    EXPECT_NE(form->TreeListStyleSheet->Style(ssIndicator), nullptr);
    EXPECT_EQ(form->CardViewStyleSheet->Style(ssIndicator), nullptr);
    EXPECT_NE(form->CardViewStyleSheet->Style(ssCaptionRow), nullptr);
    EXPECT_EQ(form->TableViewStyleSheet->Style(ssCaptionRow), nullptr);
    EXPECT_TRUE(log.text().contains("163"));
    EXPECT_TRUE(log.text().contains("-1"));

    // A view takes the loaded sheet; a second load leaves no style of the first.
    TZcxGridDBTableView view;
    EXPECT_EQ(view.Styles()->StyleSheet(), form->TableViewStyleSheet);
    rows.EmptyTable();
    // Type 3 is the even content row. The view made before this load sees the new colour because
    // it refers to the sheet itself, while the content and selection slots are null again.
    add(3, 0x00FF00, 9);
    FillStyleSheets(&rows);
    EXPECT_EQ(form->TableViewStyleSheet->Style(ssContent), nullptr);
    EXPECT_EQ(form->TableViewStyleSheet->Style(ssSelection), nullptr);
    EXPECT_EQ(view.Styles()->Effective(ssContentEven)->Color, QColor(0, 255, 0));
}

// The colour column holds the text "red" where a number is expected. The row is dropped with a log
// line, the form still exists, and its content slot stays null.
TEST_F(StyleRowsFixture, DamagedRowsAreLeftOutWithALogLine)
{
    TZMemTable broken;
    broken.FieldDefs().Add("style_type_id", ftInteger);
    broken.FieldDefs().Add("color", ftString, 10);
    broken.Open();
    broken.AppendRecord({2, "red"});
    LogLines log;
    FillStyleSheets(&broken);
    EXPECT_EQ(ExistingStyleSheetsForm()->TableViewStyleSheet->Style(ssContent), nullptr);
    EXPECT_TRUE(log.text().contains("ignored"));
    // A null table is accepted; the test passes if the call simply returns.
    FillStyleSheets(nullptr);
}

// text and brush are passed in and out, and only colours that the style really sets are written.
// For base id 30 the plain row uses 30, and the two selected forms use 31 and 32, depending on the
// last argument.
TEST_F(StyleRowsFixture, RowColoursComeFromTheStyleAndItsSelectedForms)
{
    QColor text(Qt::black);
    QColor brush(Qt::white);
    ApplyGridRowStyle(text, brush, 30, false, true); // before any load: nothing
    EXPECT_EQ(brush, QColor(Qt::white));
    add(30, 0x0000FF, 9);
    add(31, 0x00FF00, 9, QVariant(), 0xFFFFFF);
    add(32, 0xFF0000, 9);
    add(40, 0x20000000, 9); // colours at the default value
    FillStyleSheets(&rows);
    ApplyGridRowStyle(text, brush, 30, false, true);
    EXPECT_EQ(brush, QColor(255, 0, 0));
    ApplyGridRowStyle(text, brush, 30, true, true);
    EXPECT_EQ(brush, QColor(0, 255, 0));
    EXPECT_EQ(text, QColor(255, 255, 255));
    ApplyGridRowStyle(text, brush, 30, true, false);
    EXPECT_EQ(brush, QColor(0, 0, 255));
    // The earlier calls left their colours in both variables, so they are reset to show that style
    // 40, with default colours only, writes neither.
    text = Qt::black;
    brush = Qt::white;
    ApplyGridRowStyle(text, brush, 40, false, false);
    EXPECT_EQ(text, QColor(Qt::black));
    EXPECT_EQ(brush, QColor(Qt::white));
}
