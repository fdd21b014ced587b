// The plain data grid, driven by keys and the mouse offscreen.

#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid with four columns over three records. The grid is declared last of the three linked
// objects and so goes first, while its source and table still exist.
struct DBGridFixture : ::testing::Test
{
    TZMemTable table;
    TZDataSource source;
    std::unique_ptr<TZDBGrid> grid;
    // Each sort the grid proposed, as column and order, in the order of asking; refused ones are
    // recorded too.
    QList<std::pair<int, TSortType>> asked;
    // The answer OnSortChange gives; set to false, it makes the grid keep its current sort.
    bool accept = true;

    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 40);
        table.FieldDefs().Add("CITY", ftString, 30);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
        table.AppendRecord({1, "Szabó Péter", "Győr", 120.5});
        table.AppendRecord({2, "Kovács Anna", "Budapest", 80.0});
        table.AppendRecord({3, "Kiss Éva", "Pécs", 15.25});
        table.First();
        source.SetDataSet(&table);
        grid = std::make_unique<TZDBGrid>();
        grid->resize(500, 200);
        grid->SetDataSource(&source);
        for (const char *name : {"ID", "NAME", "CITY", "AMOUNT"}) {
            TZColumn *c = grid->AddColumn();
            c->SetFieldName(name);
            // The captions carry an ampersand, as in "&name", so that a test can see it removed
            // from the title. Changed is called after the caption is set to make the column take
            // it over.
            c->Language()->SetDefCaption(QStringLiteral("&") + QString::fromLatin1(name).toLower());
            c->Language()->Changed();
            c->SetWidth(50);
        }
        grid->OnSortChange = [this](TZDBGrid *, int column, TSortType order, bool &ok) {
            asked.append({column, order});
            ok = accept;
        };
        grid->show();
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    // Clicks 10 pixels inside the section, away from its left edge, where QHeaderView may take a
    // press for a resize. The position is in viewport coordinates, so the click is sent to the
    // viewport.
    void clickTitle(int section)
    {
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    }
};

} // namespace

TEST_F(DBGridFixture, TitlesAreTranslatedCaptionsWithoutAmpersandsAndShowTheRows)
{
    EXPECT_EQ(grid->Columns(1)->TitleCaption(), "name");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "name");
    EXPECT_EQ(grid->CellText(2, 1), "Kiss Éva");
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // The focused row and the data set's cursor follow each other.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    // RecNo counts from one and the grid's rows from zero: one Down from the first record gives
    // RecNo 2, and the last of three records is row 2.
    EXPECT_EQ(table.RecNo(), 2);
    table.Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(DBGridFixture, TitleClicksSortAndAskTheWindowFirst)
{
    clickTitle(1);
    EXPECT_EQ(grid->SortColumn(), 1);
    EXPECT_EQ(grid->SortType(), stAscendent);
    clickTitle(1); // the sort column again: the other order
    EXPECT_EQ(grid->SortType(), stDescendent);
    clickTitle(2); // another column keeps the order
    EXPECT_EQ(grid->SortColumn(), 2);
    EXPECT_EQ(grid->SortType(), stDescendent);
    ASSERT_EQ(asked.size(), 3);
    // The handler gets the order the click would lead to, not the one in force: the second click
    // on column 1 already asks for descending.
    EXPECT_EQ(asked.at(1), std::make_pair(1, stDescendent));
    // A window that refuses leaves the mark where it was.
    accept = false;
    clickTitle(3);
    EXPECT_EQ(grid->SortColumn(), 2);
    // QHeaderView can move its sort arrow by itself on a click, so the arrow is checked separately
    // from SortColumn.
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 2);
    // A column that cannot sort is not even asked about.
    grid->Columns(0)->SetCanSort(false);
    // The count is taken after the refused click, which was asked about too; only a further entry
    // would fail the test.
    const qsizetype before = asked.size();
    clickTitle(0);
    EXPECT_EQ(asked.size(), before);
}

TEST_F(DBGridFixture, LeftAndRightMoveTheSortAndReverseItWhenTheyWrap)
{
    // Columns 0, 1 and 3 can sort. From 3, Right wraps to 0 and turns ascending into descending;
    // the steps to 1 and 3 and back to 1 do not wrap and keep the order.
    grid->Columns(2)->SetCanSort(false);
    grid->SetSortColumn(3);
    EXPECT_EQ(grid->SortType(), stAscendent);
    QTest::keyClick(grid.get(), Qt::Key_Right); // past the last: the first, other order
    EXPECT_EQ(grid->SortColumn(), 0);
    EXPECT_EQ(grid->SortType(), stDescendent);
    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->SortColumn(), 1);
    EXPECT_EQ(grid->SortType(), stDescendent);
    QTest::keyClick(grid.get(), Qt::Key_Right); // the column that cannot sort is passed over
    EXPECT_EQ(grid->SortColumn(), 3);
    QTest::keyClick(grid.get(), Qt::Key_Left);
    EXPECT_EQ(grid->SortColumn(), 1);
    EXPECT_EQ(grid->SortType(), stDescendent);
    // Switching sorting off on the sort column moves the sort forward.
    grid->Columns(1)->SetCanSort(false);
    // Column 2 cannot sort either, so the next one forward from 1 is 3.
    EXPECT_EQ(grid->SortColumn(), 3);
}

TEST_F(DBGridFixture, AutoFitSpreadsTheRoomOverTheVisibleColumnsOnlyWhenThereIsRoom)
{
    // Measures what the frame takes, so that the resize leaves exactly 400 pixels for the row
    // header and the viewport: 12 + 388.
    const int frame = grid->width() - grid->viewport()->width() - grid->verticalHeader()->width();
    grid->resize(400 + frame, 200);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->verticalHeader()->width(), 12);
    ASSERT_EQ(grid->viewport()->width(), 388);
    grid->SetAutoSizeCoulmns(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid->Columns(i)->Width(), 96);
    grid->SetAutoSizeCoulmns(false);
    for (int i = 0; i < 4; ++i)
        grid->Columns(i)->SetWidth(110); // 440 in 388: nothing changes
    grid->AutoFitColumns();
    EXPECT_EQ(grid->Columns(0)->Width(), 110);
}

TEST_F(DBGridFixture, LineNumbersWidenTheIndicatorByTheDigitsOfTheCount)
{
    EXPECT_EQ(grid->LineNumberWidth(), 0);
    EXPECT_FALSE(grid->LineNumbers());
    // The user's global setting counts while the grid follows it.
    GridGlobals().lineNumbers = [] { return true; };
    GridGlobals().lineNumbersTotal = [] { return true; };
    RefreshGridsOfGlobalSettings();
    EXPECT_TRUE(grid->LineNumbers());
    // The width is that of as many zeros as the record count has digits: one for 3 records, four
    // for 1234.
    EXPECT_EQ(grid->LineNumberWidth(), grid->fontMetrics().horizontalAdvance("0"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(grid->findChild<QLabel *>("IndicatorTotal")->text(), "3");
    // Adds the records 4 to 1234; the width must follow the growing count without another refresh.
    for (int i = 4; i <= 1234; ++i)
        table.AppendRecord({i, "x", "y", 1.0});
    EXPECT_EQ(grid->LineNumberWidth(), grid->fontMetrics().horizontalAdvance("0000"));
    grid->SetLineNumbers(false); // its own switch: the global one no longer counts
    grid->SetLineNumbersTotal(false);
    EXPECT_FALSE(grid->UseGlobalLineNumbers());
    EXPECT_EQ(grid->LineNumberWidth(), 0);
    // The globals outlive this grid; left set, they would switch line numbers on in later tests.
    GridGlobals() = {};
}

TEST_F(DBGridFixture, FocusTextBandShowsOnlyWhileTheGridHasFocus)
{
    // A window of its own, so moving the focus there also needs its activation.
    QLineEdit other;
    other.show();
    grid->SetFocusText("Enter: választás");
    grid->activateWindow();
    grid->setFocus();
    QCoreApplication::processEvents();
    if (!grid->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_FALSE(grid->FocusTextRect().isEmpty());
    EXPECT_EQ(grid->FocusTextRect().height(), grid->fontMetrics().height() + 4);
    // QRect's bottom is the last row of pixels inside it, so one more is the first below the
    // viewport: the band touches the rows without covering them.
    EXPECT_EQ(grid->FocusTextRect().top(), grid->viewport()->geometry().bottom() + 1);
    other.activateWindow();
    other.setFocus();
    QCoreApplication::processEvents();
    if (grid->hasFocus())
        GTEST_SKIP() << "the platform keeps the focus";
    EXPECT_TRUE(grid->FocusTextRect().isEmpty());
}

TEST_F(DBGridFixture, WheelMovesTheCursorAPageAtATime)
{
    for (int i = 4; i <= 60; ++i)
        table.AppendRecord({i, "x", "y", 1.0});
    table.First();
    // The row at the lowest pixel of the viewport, counted from zero. The check below also catches
    // the -1 that rowAt gives where there is no row.
    const int lastShown = grid->rowAt(grid->viewport()->height() - 1);
    ASSERT_GT(lastShown, 0);
    // An angle of -120 is one notch of a common wheel, turned towards the user.
    QWheelEvent down(QPointF(20, 20), grid->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    // Row n has RecNo n + 1, so n + 2 is the record just below the last shown one: if row 7 is at
    // the bottom, the cursor goes to RecNo 9.
    EXPECT_EQ(table.RecNo(), lastShown + 2);
}
