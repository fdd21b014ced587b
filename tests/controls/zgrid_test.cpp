// The table view of the grid family, driven by keys and the mouse offscreen.

#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "framework/dataseterrors.h"
#include "controls/zgridstyles.h"
#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"
#include "rpc/memtable.h"
#include "qtwait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using qiro::grid::SortOrder;

namespace {

// Gives each test a shown grid over six records in ID order, with ID, NAME, CITY and AMOUNT as
// columns 0 to 3. The data is chosen for the tests: two cities occur twice, the amount 80 occurs
// twice, and record 3 has no amount. The members are destroyed in reverse order, so the grid goes
// before the data source and the table it reads from.
struct GridViewFixture : ::testing::Test
{
    TZMemTable table;
    TZDataSource source;
    std::unique_ptr<TZcxGrid> grid;
    TZcxGridDBTableView *view = nullptr;

    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 40);
        table.FieldDefs().Add("CITY", ftString, 30);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
        const QVariantList rows[] = {
            {1, "Szabó Péter", "Győr", 120.5},      {2, "Kovács Anna", "Budapest", 80.0},
            {3, "Szalai Ödön", "Győr", QVariant()}, {4, "Kiss Éva", "Budapest", 15.25},
            {5, "Tóth Ilona", "Debrecen", 80.0},    {6, "Szép Ernő", "Pécs", 7.0},
        };
        for (const QVariantList &row : rows)
            table.AppendRecord(row);
        // Appending leaves the cursor on the last record. Going back to the first one gives the
        // tests a known start before the view is connected.
        table.First();
        source.SetDataSet(&table);
        grid = std::make_unique<TZcxGrid>();
        grid->resize(600, 300);
        view = grid->CreateView();
        view->SetDataSource(&source);
        // The captions are the field names in lower case, so an expected text such as "city :
        // Budapest (2)" shows that the caption was used and not the field name.
        for (const char *name : {"ID", "NAME", "CITY", "AMOUNT"}) {
            TZcxGridDBColumn *c = view->CreateColumn();
            c->SetFieldName(name);
            c->Language()->SetDefCaption(QString::fromLatin1(name).toLower());
        }
        grid->show();
        view->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    // Reads column 0 of the focused row, so it gives an ID only as long as the ID column is the
    // first one and the row is a record.
    int focusedId() { return view->CellValue(view->FocusedRowIndex(), 0).toInt(); }
    // Lists the IDs in the order shown, which lets a test state a sort or a filter as a short
    // list. A value in column 0 that is not a number comes out as 0.
    QList<int> ids()
    {
        QList<int> out;
        for (int r = 0; r < view->RowCount(); ++r)
            out << view->CellValue(r, 0).toInt();
        return out;
    }
    // Characters as the keyboard sends them (also those without a key code).
    void typeText(const QString &text, QWidget *target = nullptr)
    {
        // Sends presses without a key code, so the receiver has to work from the event's text.
        // Events go straight to the target and do not follow the focus: once a cell editor is
        // open, it has to be passed in.
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target ? target : view, &press);
        }
    }
    TZcxIncSearchPanel *panel() { return view->GetController()->SearchPanel(); }
    // Searches submenus too and compares the whole text. The null result for a missing entry is
    // used on purpose by the tests that expect an entry not to be offered.
    QAction *menuAction(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->findChildren<QAction *>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

} // namespace

// Checks the defaults of a new view first, then how it follows the registered style sheet. An
// existing view takes over a new sheet at once, and a view created later starts with it. A view
// that has opted out keeps the sheet it had when the next one is registered.
TEST_F(GridViewFixture, NewViewIsReadOnlyRowSelectingNumberedAndTakesTheGlobalSheet)
{
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(view->OptionsData.Editing || view->OptionsData.Inserting || view->OptionsData.Deleting);
    EXPECT_TRUE(view->OptionsView.LineNumbers());
    // Sections are counted from 0 and line numbers from 1, so section 2 shows 3.
    EXPECT_EQ(view->GridModel()->headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(view->findChild<QLabel *>("IndicatorTotal")->text(), "6");
    EXPECT_GT(view->OptionsView.IndicatorWidth(), view->OptionsView.IndicatorDefaultWidth());

    TZcxGridTableViewStyleSheet sheet;
    TcxStyle content;
    content.Color = QColor(Qt::yellow);
    sheet.SetStyle(ssContent, &content);
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(&sheet);
    EXPECT_EQ(view->Styles()->StyleSheet(), &sheet);
    TZcxGridDBTableView later;
    EXPECT_EQ(later.Styles()->Effective(ssContent), &content);
    later.SetUseGlobalStyleSheet(false);
    TZcxGridTableViewStyleSheet other;
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(&other);
    EXPECT_EQ(later.Styles()->StyleSheet(), &sheet); // opted out: keeps what it had
    EXPECT_EQ(view->Styles()->StyleSheet(), &other);
    // A banded sheet is refused by the table registry.
    TZcxGridBandedTableViewStyleSheet banded;
    // The banded sheet is of another kind, so the registration is ignored and the earlier sheet
    // stays in place instead of being cleared.
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(&banded);
    EXPECT_EQ(TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).StyleSheet(), &other);
}

// The registry and the views refer to a sheet they do not own. Its destruction has to clear both
// references, or the repaint at the end would use a sheet that no longer exists.
TEST_F(GridViewFixture, DestroyingTheGlobalSheetLeavesViewsWithoutOne)
{
    auto sheet = std::make_unique<TZcxGridTableViewStyleSheet>();
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(sheet.get());
    ASSERT_EQ(view->Styles()->StyleSheet(), sheet.get());
    sheet.reset();
    EXPECT_EQ(view->Styles()->StyleSheet(), nullptr);
    EXPECT_EQ(TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).StyleSheet(), nullptr);
    view->viewport()->repaint(); // paints without the sheet
}

// Sorted by name, the rows are Kiss (4), Kovács (2), Szabó (1), Szalai (3), Szép (6), Tóth (5).
// From row 0, "sz" stops at Szabó and "szé" moves on to Szép. The "x" matches nothing: the text
// keeps it and the colour warns, but the focus does not move. Backspace returns to the last text
// that was found.
TEST_F(GridViewFixture, TypingSearchesTheSortedColumnAndShowsTheBar)
{
    view->GetColumn(1)->SetSortOrder(SortOrder::Ascending);
    view->SetFocusedRowIndex(0);
    QTest::keyClicks(view, "sz");
    EXPECT_EQ(focusedId(), 1); // Szabó, Szalai, Szép: the first at or below the focus
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->IncEdit->text(), "sz");
    EXPECT_FALSE(panel()->IncLabel2->isVisible());

    typeText("é");
    EXPECT_EQ(focusedId(), 6);
    QTest::keyClicks(view, "x");
    EXPECT_EQ(focusedId(), 6); // not found: the focus stays
    EXPECT_TRUE(panel()->IncLabel2->isVisible());
    EXPECT_EQ(panel()->IncEdit->palette().color(QPalette::Base), QColor(0xFF, 0x60, 0x60));
    EXPECT_EQ(panel()->IncEdit->text(), "széx");

    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_FALSE(panel()->IncLabel2->isVisible());
    EXPECT_EQ(panel()->IncEdit->text(), "szé");
    EXPECT_EQ(panel()->IncEdit->palette().color(QPalette::Text), QColor(0x00, 0x60, 0x00));

    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->GetController()->IsIncSearching());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(focusedId(), 6);

    // A new search after Escape, starting from Szép in the fifth row. No name from there on begins
    // with "k", so the search goes round to the top and finds Kiss. The Down key then ends the
    // search and moves one row on, to Kovács.
    QTest::keyClicks(view, "k");
    EXPECT_EQ(focusedId(), 4);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_FALSE(view->GetController()->IsIncSearching());
    EXPECT_EQ(focusedId(), 2);
}

// The ID column is not sortable and CITY is grouped, so the sort can move between NAME and AMOUNT
// only. Right from AMOUNT passes the end, wraps to NAME and turns ascending into descending. Left
// from NAME wraps back and turns it again. The order of the grouped column is not part of this and
// stays descending.
TEST_F(GridViewFixture, LeftAndRightMoveTheSortAndWrapWithTheOtherDirection)
{
    view->GetColumn(0)->Sorting = false;
    view->GetColumn(3)->SetSortOrder(SortOrder::Ascending);
    view->GetColumn(2)->SetGroupIndex(0);
    view->GetColumn(2)->SetSortOrder(SortOrder::Descending);
    QTest::keyClick(view, Qt::Key_Right); // last sortable column: wraps to the first
    EXPECT_EQ(view->GetColumn(1)->SortOrder(), SortOrder::Descending);
    EXPECT_EQ(view->GetColumn(3)->SortOrder(), SortOrder::None);
    EXPECT_EQ(view->GetColumn(2)->SortOrder(), SortOrder::Descending); // grouped: kept
    QTest::keyClick(view, Qt::Key_Left); // from the first: wraps to the last, direction toggled
    EXPECT_EQ(view->GetColumn(3)->SortOrder(), SortOrder::Ascending);
    EXPECT_EQ(view->GetColumn(1)->SortOrder(), SortOrder::None);

    // No sortable visible column: only the search ends.
    for (int i = 0; i < view->ColumnCount(); ++i)
        view->GetColumn(i)->Sorting = false;
    // With no column left to move to, the key must leave the sort on AMOUNT as it was and not
    // clear it.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->GetColumn(3)->SortOrder(), SortOrder::Ascending);
}

// The first key press finds no sorted column and starts with column 0. The second moves one column
// on without wrapping, so the direction stays ascending and the rows come in name order.
TEST_F(GridViewFixture, RightWithoutSortSortsByTheFirstSortableColumnAscending)
{
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->GetColumn(0)->SortOrder(), SortOrder::Ascending);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->GetColumn(1)->SortOrder(), SortOrder::Ascending);
    EXPECT_EQ(ids(), (QList<int>{4, 2, 1, 3, 6, 5}));
}

TEST_F(GridViewFixture, CopyKeysFollowTheCopyingOption)
{
    // A marker text: if either copy key worked in spite of the option, it would be replaced.
    QApplication::clipboard()->setText("unchanged");
    view->OptionsData.Copying = false;
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");
    view->OptionsData.Copying = true;
    // Hidden columns are left out of the copied text, so each line now begins with the name.
    view->GetColumn(0)->SetVisible(false);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Six records give exactly six parts, so no line break follows the last row. Cells are
    // separated by tabs, and the missing amount of record 3 leaves an empty cell after its tab.
    // The first line is compared up to "120" only, which keeps the decimal sign out of this check.
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("Szabó Péter\tGyőr\t120"));
    EXPECT_EQ(lines[2], "Szalai Ödön\tGyőr\t");
}

// The six records fall into four cities, so the folded view has 4 rows. Opening Budapest adds its
// two records and makes 6, and a full expand shows 4 group rows and 6 records, 10 in all. Line
// numbers are off while a grouping exists and come back by themselves when it is removed.
TEST_F(GridViewFixture, GroupingRemovesLineNumbersAndShowsGroupRows)
{
    view->GetColumn(2)->SetGroupIndex(0);
    EXPECT_FALSE(view->OptionsView.LineNumbers());
    EXPECT_FALSE(view->OptionsView.LineNumbersTotal());
    EXPECT_EQ(view->OptionsView.IndicatorWidth(), view->OptionsView.IndicatorDefaultWidth());
    EXPECT_EQ(view->RowCount(), 4);
    EXPECT_EQ(view->GridModel()->data(view->GridModel()->index(0, 0)).toString(), "city : Budapest (2)");
    view->SetFocusedRowIndex(0);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(view->RowCount(), 6);
    std::unique_ptr<QMenu> menu(view->CreateHeaderMenu(2, nullptr));
    EXPECT_FALSE(menu->findChild<QAction *>("LineNumbers")->isEnabled());
    menuAction(menu.get(), "Full Expand")->trigger();
    EXPECT_EQ(view->RowCount(), 10);
    view->GetColumn(2)->SetGroupIndex(-1);
    EXPECT_TRUE(view->OptionsView.LineNumbers());
}

// The menu reflects the options at the moment it is built, so it is created again after an option
// changes. Its actions still work on the view, which lets one menu object trigger several changes
// in a row. The descending sort is the exact reverse of the name order.
TEST_F(GridViewFixture, HeaderMenuFollowsTheOptions)
{
    std::unique_ptr<QMenu> menu(view->CreateHeaderMenu(1, nullptr));
    EXPECT_NE(menu->findChild<QMenu *>("CopyMenu"), nullptr);
    EXPECT_EQ(menuAction(menu.get(), "Paste"), nullptr);
    EXPECT_EQ(menuAction(menu.get(), "Eredeti elrendezés visszaállítása"), nullptr);
    menuAction(menu.get(), "Csökkenő rendezés")->trigger();
    EXPECT_EQ(ids(), (QList<int>{5, 6, 3, 1, 2, 4}));
    menuAction(menu.get(), "Lábléc")->trigger();
    EXPECT_TRUE(view->OptionsView.Footer);
    // Group footers switch between hidden and shown under unfolded groups; a value a
    // saved set cannot mean hides them.
    menuAction(menu.get(), "Csoportláblécek")->trigger();
    EXPECT_EQ(view->GroupFootersMode(), qiro::grid::gfVisibleWhenExpanded);
    view->SetGroupFootersMode(qiro::grid::gfAlwaysVisible);
    menu.reset(view->CreateHeaderMenu(1, nullptr));
    EXPECT_TRUE(menuAction(menu.get(), "Csoportláblécek")->isChecked());
    menuAction(menu.get(), "Csoportláblécek")->trigger();
    EXPECT_EQ(view->GroupFootersMode(), qiro::grid::gfInvisible);
    // A number outside the known modes, as a stored setting might hold, is taken as hidden footers
    // and not kept.
    view->SetGroupFootersMode(7);
    EXPECT_EQ(view->GroupFootersMode(), qiro::grid::gfInvisible);
    menuAction(menu.get(), "Show line numbers")->trigger();
    EXPECT_FALSE(view->OptionsView.LineNumbers());

    // Appending rows lets no paste in: only the grid's own pasting option offers it.
    view->OptionsData.Appending = true;
    // Text is put on the clipboard first, so that the missing entry below must come from the
    // option and not from there being nothing to paste.
    QApplication::clipboard()->setText("x");
    menu.reset(view->CreateHeaderMenu(1, nullptr));
    EXPECT_EQ(menuAction(menu.get(), "Paste"), nullptr);
    // Switching copying off takes the export menu away together with the copy menu, while pasting
    // depends on an option of its own.
    view->OptionsData.Copying = false;
    view->OptionsData.Pasting = true;
    menu.reset(view->CreateHeaderMenu(1, nullptr));
    EXPECT_EQ(menu->findChild<QMenu *>("CopyMenu"), nullptr);
    EXPECT_EQ(menu->findChild<QMenu *>("ExportMenu"), nullptr);
    ASSERT_NE(menuAction(menu.get(), "Paste"), nullptr);
    EXPECT_TRUE(menuAction(menu.get(), "Paste")->isEnabled());
}

// The sum is 120.5 + 80 + 15.25 + 80 + 7 = 302.75; the empty amount of record 3 adds nothing. With
// the filter on Győr, records 1 and 3 remain, and the sum becomes 120,50. A column without a
// footer kind gives an empty text.
TEST_F(GridViewFixture, FooterSumsTheShownRows)
{
    view->GetColumn(3)->FooterKind = qiro::grid::skSum;
    view->GetColumn(3)->FooterFormat = ",##0.00;-,##0.00";
    view->GetColumn(0)->FooterKind = qiro::grid::skCount;
    view->SetFooterVisible(true);
    // In the program's format settings (a Hungarian workstation's: decimal comma).
    EXPECT_EQ(view->FooterText(3), "302,75");
    EXPECT_EQ(view->FooterText(0), "6");
    EXPECT_EQ(view->FooterText(1), "");
    view->SetFilterConditions({{"CITY", qiro::grid::FilterCondition::Equals, "Győr"}});
    EXPECT_EQ(view->FooterText(3), "120,50");
    EXPECT_EQ(view->RowCount(), 2);
    EXPECT_TRUE(view->findChild<QWidget *>("Footer")->isVisible());
}

// Checks the stacking of rows, footer, search bar and scroll bar by pixel positions, for each
// combination that shifts them. All of these parts must share the space inside one frame without
// overlapping.
TEST_F(GridViewFixture, FooterAndSearchBarLieBetweenTheRowsAndTheScrollBars)
{
    view->GetColumn(1)->FooterKind = qiro::grid::skCount;
    view->SetFooterVisible(true);
    view->GetColumn(1)->SetSortOrder(SortOrder::Ascending);
    struct Case
    {
        const char *name;
        int columnWidth;
        bool groupByBox;
        // Follows from the widths: four columns of 100 take 400 pixels and fit into the 600 of the
        // grid, while four of 400 need 1600 and have to scroll.
        bool horizontalBar;
    };
    const Case cases[] = {
        {"narrow columns", 100, false, false},
        {"wide columns", 400, false, true},
        {"wide columns with the group-by box", 400, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < view->ColumnCount(); ++i)
            view->GetColumn(i)->SetWidth(c.columnWidth);
        view->OptionsView.SetGroupByBox(c.groupByBox);
        // Clears the search text left from the previous round, so that typing "k" opens the bar
        // afresh under the new layout.
        view->GetController()->SetIncSearchText(QString());
        QTest::keyClicks(view, "k");
        QApplication::processEvents();
        ASSERT_TRUE(view->GetController()->IsIncSearching());
        QWidget *footer = view->findChild<QWidget *>("Footer");
        const QRect rows = view->viewport()->geometry();
        const QRect foot = footer->geometry();
        const QRect bar = panel()->geometry();
        QScrollBar *hbar = view->horizontalScrollBar();
        EXPECT_EQ(hbar->isVisible(), c.horizontalBar);
        EXPECT_TRUE(footer->isVisible());
        EXPECT_TRUE(panel()->isVisible());
        // Stacked under the rows: footer, then the search bar, then the scroll bar.
        EXPECT_EQ(foot.top(), rows.bottom() + 1);
        EXPECT_GT(foot.height(), 0);
        EXPECT_EQ(bar.top(), foot.bottom() + 1);
        EXPECT_GT(bar.height(), 0);
        // The area within the view's frame on all four sides; a search bar that reached outside it
        // would be cut off.
        const QRect inside = view->rect().marginsRemoved(QMargins(1, 1, 1, 1) * view->frameWidth());
        EXPECT_TRUE(inside.contains(bar)) << bar.y() << "+" << bar.height() << " in " << inside.height();
        if (c.horizontalBar) {
            // The scroll bar's geometry is relative to its own container and not to the view, so
            // it is mapped before it is compared with the search bar.
            const QRect scroll(hbar->parentWidget()->mapTo(view, hbar->geometry().topLeft()), hbar->size());
            EXPECT_LE(bar.bottom(), scroll.top() - 1);
        }
        // The headers sit right above the rows; the group-by box above them.
        EXPECT_EQ(view->horizontalHeader()->geometry().bottom() + 1, rows.top());
        EXPECT_EQ(view->verticalHeader()->geometry().top(), rows.top());
        EXPECT_EQ(view->verticalHeader()->geometry().height(), rows.height());
        if (c.groupByBox) {
            EXPECT_LE(view->GroupByBoxWidget()->geometry().bottom(), view->horizontalHeader()->geometry().top());
        }
        QTest::keyClick(view, Qt::Key_Escape);
    }
    // The last row scrolls fully into the rows' area, not behind the footer.
    for (int i = 7; i <= 200; ++i)
        table.AppendRecord({i, QStringLiteral("Ügyfél %1").arg(i), "Szeged", double(i)});
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    // With 200 records the rows no longer fit, and Ctrl+End goes to the last one. Its rectangle
    // must end within the viewport, and the scroll bar must stand at its maximum; otherwise the
    // footer would cover the last row.
    const QRect last = view->visualRect(view->model()->index(view->RowCount() - 1, 1));
    EXPECT_GT(last.height(), 0);
    EXPECT_LE(last.bottom(), view->viewport()->height() - 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
}

TEST_F(GridViewFixture, TheSearchLabelStaysInSightWhateverColumnIsSearched)
{
    // Searches the first column and then one further to the right. The text is chosen to match in
    // each: "4" is an ID and "g" begins Győr. The label has to end before the edit starts and the
    // edit has to stay inside the panel.
    for (int column : {0, 2}) {
        SCOPED_TRACE(column);
        view->GetColumn(column)->SetSortOrder(SortOrder::Ascending);
        view->SetFocusedRowIndex(0);
        typeText(column == 0 ? "4" : "g");
        ASSERT_TRUE(panel()->isVisible());
        const QRect label = panel()->IncLabel->geometry();
        const QRect edit = panel()->IncEdit->geometry();
        EXPECT_GE(label.left(), 0);
        EXPECT_LT(label.right(), edit.left());
        EXPECT_LE(edit.right(), panel()->width());
        QTest::keyClick(view, Qt::Key_Escape);
    }
}

// One ampersand is removed, the first one. "&Név" becomes "Név", and "Cím && hely" keeps its
// second sign and becomes "Cím & hely". The header shows the same cleaned caption.
TEST_F(GridViewFixture, CaptionsLoseTheirFirstAmpersand)
{
    view->GetColumn(1)->Language()->SetDefCaption("&Név");
    EXPECT_EQ(view->GetColumn(1)->Caption(), "Név");
    view->GetColumn(2)->Language()->SetDefCaption("Cím && hely");
    EXPECT_EQ(view->GetColumn(2)->Caption(), "Cím & hely");
    EXPECT_EQ(view->GridModel()->headerData(1, Qt::Horizontal).toString(), "Név");
}

TEST_F(GridViewFixture, PasteConvertsNumbersAndStopsAtAFailingLine)
{
    int after = 0;
    view->OptionsData.OnAfterPaste = [&](TZcxGridDBTableView *) { ++after; };
    // Pasted cells go to the visible columns from left to right. Hiding three columns and adding a
    // second NAME column at the end gives the order AMOUNT, NAME.
    view->GetColumn(0)->SetVisible(false);
    view->GetColumn(1)->SetVisible(false);
    view->GetColumn(2)->SetVisible(false);
    view->CreateColumn()->SetFieldName("NAME");
    // Visible now: AMOUNT, NAME.
    view->PasteText("1,5%\tÚj Elek\textra\r\nabc\r\n");
    // Two lines make two new records. In the first, "1,5%" is read as 1.5, the name goes to NAME,
    // and "extra" has no third column and is dropped. In the second, "abc" is no number and is
    // stored as 0. The event counter stands at 1, so it is raised for the paste as a whole and not
    // for each line.
    ASSERT_EQ(table.RecordCount(), 8);
    table.Last();
    EXPECT_DOUBLE_EQ(table.FieldByName("AMOUNT")->AsFloat(), 0.0);
    table.Prior();
    EXPECT_DOUBLE_EQ(table.FieldByName("AMOUNT")->AsFloat(), 1.5);
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Új Elek");
    EXPECT_EQ(after, 1);

    // An empty cell is no value, in a number column as in a text column.
    view->PasteText("\t\r\n");
    // The line holds one tab and so two empty cells, and the line break at its end starts no
    // further record. Both fields end up null, unlike the 0 stored for "abc" above.
    ASSERT_EQ(table.RecordCount(), 9);
    table.Last();
    EXPECT_TRUE(table.FieldByName("AMOUNT")->IsNull());
    EXPECT_TRUE(table.FieldByName("NAME")->IsNull());
    EXPECT_EQ(after, 2);

    // A line that fails (a read-only table) without a handler: cancelled, no after event.
    table.SetReadOnly(true);
    view->PasteText("2\tx");
    EXPECT_EQ(table.RecordCount(), 9);
    EXPECT_EQ(after, 2);
}

// The layout comes from a data set and can hold anything, so usable rows stand next to useless
// ones. CITY gives a bare width, NAME a full entry, AMOUNT no readable one, ID a width of 100000,
// and GONE names no column of the view. The good rows must take effect although others are
// refused, and the log names AMOUNT and ID.
TEST_F(GridViewFixture, DesignLayoutAndDamagedRowsFromOutside)
{
    TZMemTable layout;
    layout.FieldDefs().Add("key_value", ftString, 40);
    layout.FieldDefs().Add("data_value", ftString, 40);
    layout.Open();
    layout.AppendRecord({"CITY", "140"});
    layout.AppendRecord({"NAME", "90|0|0|y|2"});
    layout.AppendRecord({"AMOUNT", "not|a|layout"});
    layout.AppendRecord({"ID", "100000"});
    layout.AppendRecord({"GONE", "50|1"});
    view->GetColumn(2)->SetSortOrder(SortOrder::Ascending);
    // Supplying a layout data set is what makes the menu offer the restore entry; without one the
    // entry is missing.
    view->OptionsView.LayoutdataSet = &layout;
    LogLines log;
    std::unique_ptr<QMenu> menu(view->CreateHeaderMenu(0, nullptr));
    menuAction(menu.get(), "Eredeti elrendezés visszaállítása")->trigger();
    EXPECT_EQ(view->GetColumn(2)->Width(), 140);
    EXPECT_EQ(view->GetColumn(2)->SortOrder(), SortOrder::None); // only a width: sort cleared
    EXPECT_EQ(view->GetColumn(0)->FieldName(), "NAME");           // moved to position 0
    EXPECT_EQ(view->GetColumn(0)->SortOrder(), SortOrder::Descending);
    EXPECT_EQ(view->ColumnByFieldName("ID")->Width(), 65);
    EXPECT_TRUE(log.text().contains("AMOUNT"));
    EXPECT_TRUE(log.text().contains("ID"));
    EXPECT_EQ(ids().first(), 0); // first column is now NAME: no number
}

// A width designed for another font is widened to show the caption; a width the user
// dragged or a stored layout gave stays as it is, even where it cuts the caption.
TEST_F(GridViewFixture, AColumnShowsItsCaptionUnlessTheUserOrALayoutSizedItNarrower)
{
    // Compares two widths that can differ: Width() is the column's own value, which a layout
    // stores, and the header's section size is what the user sees. Widening for a caption changes
    // the second and leaves the first alone.
    QHeaderView *header = view->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The least width that shows the caption whole: the text's advance in the header's font and
    // the style's margin on both sides.
    const auto captionWidth = [&](const QString &caption) {
        return header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
    };
    TZcxGridDBColumn *name = view->GetColumn(1);
    const QString longCaption = QStringLiteral("Alapértelmezett szállító neve");
    name->SetCaption(longCaption);
    EXPECT_GE(header->sectionSize(1), captionWidth(longCaption)) << "the default width cut the caption";
    name->SetWidth(30);
    EXPECT_GE(header->sectionSize(1), captionWidth(longCaption)) << "a designed width cut the caption";
    EXPECT_EQ(name->Width(), 30) << "the designed width stays the column's (a layout stores it)";
    // A short caption keeps a designed width wider than it.
    TZcxGridDBColumn *city = view->GetColumn(2);
    city->SetWidth(150);
    EXPECT_EQ(header->sectionSize(2), 150);

    // The user drags the column narrower: it stays so when the captions change.
    header->resizeSection(1, 40);
    // Resizing the header section counts as the user's doing. Unlike SetWidth(30) above, it
    // changes Width() to 40 and switches the widening off for this column, so even a longer
    // caption does not bring it back.
    name->SetCaption(longCaption + QStringLiteral(" és címe"));
    EXPECT_EQ(header->sectionSize(1), 40);
    EXPECT_EQ(name->Width(), 40);

    // A stored layout's width is kept too.
    TZcxGridDBColumn *amount = view->ColumnByFieldName(QStringLiteral("AMOUNT"));
    amount->SetCaption(longCaption);
    // Makes sure that the column has been widened for its caption first, so that the 35 from the
    // layout is a real change and not the width it had already.
    ASSERT_GE(header->sectionSize(amount->Index()), captionWidth(longCaption));
    view->ApplyLayoutRows({{QStringLiteral("AMOUNT"), QStringLiteral("35")}});
    EXPECT_EQ(header->sectionSize(amount->Index()), 35);
    EXPECT_EQ(amount->Width(), 35);
}

// A designed width narrower than a value is widened to show it once the rows have come,
// and the designed width stays the column's; a width the user dragged stays as it is.
TEST_F(GridViewFixture, AColumnShowsItsWidestValueUnlessTheUserSizedItNarrower)
{
    QHeaderView *header = view->horizontalHeader();
    TZcxGridDBColumn *name = view->GetColumn(1);
    TZcxGridDBColumn *amount = view->GetColumn(3);
    name->SetWidth(30);
    amount->SetWidth(30);
    table.AppendRecord({7, QStringLiteral("T41-2055516-ALPIN-HOSSZU"), "Győr", 1234567890123.45});
    // The columns are not measured at the moment a row arrives, so the test waits up to two
    // seconds until no cell in the two columns is cut.
    QIRO_WAIT_TRUE(qiro::test::CutCells(view, {1, 3}).isEmpty(), 2000);
    EXPECT_EQ(name->Width(), 30) << "the designed width stays the column's (a layout stores it)";
    // Shorter values again: the column goes back to what its values and caption need.
    table.Last();
    table.Delete();
    // Deleting the long row must also narrow the column again. The section is compared with the
    // width of the deleted text, which it had to exceed while that row was there.
    QIRO_WAIT_TRUE(header->sectionSize(1) < header->fontMetrics().horizontalAdvance(
                                                 QStringLiteral("T41-2055516-ALPIN-HOSSZU")),
                   2000);
    EXPECT_TRUE(qiro::test::CutCells(view, {1, 3}).isEmpty()) << qiro::test::CutCells(view, {1, 3}).join(u'|').toStdString();
    // The user drags the column narrower: longer values leave it so.
    header->resizeSection(1, 40);
    table.AppendRecord({8, QStringLiteral("Alapértelmezett szállító hosszú neve"), "Győr", 1.0});
    // The measuring the new row asks for runs.
    QCoreApplication::sendPostedEvents();
    // Here the expected outcome is that nothing changes, and that cannot be waited for. Emptying
    // the event queue gives the pending measurement its chance to run; without it the check would
    // pass too early and prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(1), 40);
    EXPECT_EQ(name->Width(), 40);
}

// Fitted to the view's width, the columns fill a wide view; a view narrower than their
// widths scrolls them instead of squeezing their captions.
TEST_F(GridViewFixture, AutoWidthColumnsFillAWideViewAndScrollInANarrowOne)
{
    QHeaderView *header = view->horizontalHeader();
    view->GetColumn(1)->SetCaption(QStringLiteral("Alapértelmezett szállító neve"));
    // Taken before the automatic width is switched on, so it is the width that the caption asks
    // for by itself and the lower limit for the narrow view.
    const int captionWidth = header->sectionSize(1);
    view->OptionsView.ColumnAutoWidth = true;
    for (const int width : {1200, 120}) {
        SCOPED_TRACE(width);
        grid->resize(width, 300);
        // The grid lays its view out at once or on the next event round.
        QIRO_WAIT_TRUE(std::abs(view->width() - width) < 40, 2000);
        // The space left for cells, without the row indicator and a vertical scroll bar. At a grid
        // width of 1200 the visible columns must add up to exactly this, and at 120 they must
        // exceed it.
        const int room = view->viewport()->width();
        int total = 0;
        for (int i = 0; i < header->count(); ++i)
            total += header->isSectionHidden(i) ? 0 : header->sectionSize(i);
        if (width > 1000) {
            EXPECT_EQ(total, room) << "the columns fill the view";
        } else {
            EXPECT_GT(total, room) << "the columns scroll";
            EXPECT_GE(header->sectionSize(1), captionWidth);
        }
    }
}

// Guards against a view that reads its whole data while scrolling. The jump from the first row to
// the last passes 5000 records, and the model counts the cells it was asked for.
TEST_F(GridViewFixture, ScrollingReadsOnlyTheVisibleCells)
{
    for (int i = 7; i <= 5000; ++i)
        table.AppendRecord({i, QStringLiteral("Ügyfél %1").arg(i), "Szeged", double(i)});
    view->SetFocusedRowIndex(0);
    view->viewport()->repaint();
    // The counter restarts after the first paint, so it covers just the jump and the repaint after
    // it.
    view->GridModel()->resetCellReads();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    view->viewport()->repaint();
    EXPECT_EQ(focusedId(), 5000);
    // Full rows that fit into the viewport, with 2 added for rows partly in sight at the edges.
    // The limit below multiplies this by 4 columns and allows 3 reads per cell, which stays far
    // under the 20000 cells of the table.
    const int visibleRows = view->viewport()->height() / view->verticalHeader()->defaultSectionSize() + 2;
    EXPECT_GT(view->GridModel()->cellReads(), 0);
    EXPECT_LE(view->GridModel()->cellReads(), qint64(visibleRows) * 4 * 3);
}

TEST_F(GridViewFixture, AllColumnsComeInOneResetOfTheRows)
{
    // A result of many rows: each reset of the rows costs the view a pass over them.
    for (int i = 7; i <= 500; ++i)
        table.AppendRecord({i, QStringLiteral("Ügyfél %1").arg(i), "Szeged", double(i)});
    // Takes the first column each time, because the others move up after a deletion.
    while (view->ColumnCount() > 0)
        view->DeleteColumn(view->GetColumn(0));
    // A field that is not visible must get no column, and a display label must become the caption.
    // Both are set before the columns are created, which is when they are read.
    table.FieldByName("CITY")->Visible = false;
    table.FieldByName("AMOUNT")->SetDisplayLabel(QStringLiteral("Összeg"));
    int resets = 0;
    // Connected after the old columns are gone, so the resets caused by deleting them are not
    // counted.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [&resets] { ++resets; });
    view->CreateAllColumns();
    EXPECT_EQ(resets, 1);
    // One column for each visible field, captioned by its label, its rows all there.
    ASSERT_EQ(view->ColumnCount(), 3);
    QStringList names, captions;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        names << view->GetColumn(i)->FieldName();
        captions << view->GetColumn(i)->Caption();
        EXPECT_EQ(view->horizontalHeader()->sectionSize(i), view->GetColumn(i)->Width()) << i;
    }
    EXPECT_EQ(names, (QStringList{"ID", "NAME", "AMOUNT"}));
    EXPECT_EQ(captions.last(), QStringLiteral("Összeg"));
    EXPECT_EQ(view->RowCount(), 500);
    EXPECT_EQ(view->CellValue(499, 1).toString(), QStringLiteral("Ügyfél 500"));
    // Without a visible field nothing changes.
    for (const char *name : {"ID", "NAME", "AMOUNT"})
        table.FieldByName(name)->Visible = false;
    // With no visible field left, the call must neither reset the rows again nor remove the three
    // columns that are there.
    view->CreateAllColumns();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(view->ColumnCount(), 3);
}

// Tests the link in both directions. Focusing row 0 of the name order puts the table on Kiss, ID
// 4, and locating ID 5 in the table moves the view's focus to that record. Deleting through the
// table removes the row from the view as well.
TEST_F(GridViewFixture, TheDataSetCursorAndTheFocusedRowFollowEachOther)
{
    view->GetColumn(1)->SetSortOrder(SortOrder::Ascending);
    view->SetFocusedRowIndex(0);
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 4);
    table.Locate("ID", 5, 0);
    EXPECT_EQ(focusedId(), 5);
    table.Delete();
    EXPECT_EQ(view->RowCount(), 5);
}

// --- editing ---------------------------------------------------------------------

namespace {

// Gives the cell's place in viewport coordinates, so mouse events at this point have to be sent to
// the viewport and not to the view.
QRect gridCellRect(TZcxGridDBTableView *view, int row, int column)
{
    return view->visualRect(view->GridModel()->index(row, column));
}

// Enter in a cell editor: the editor hands its value over once the key is through.
void gridPressEnter(QWidget *editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Neither a double click nor F2 opens an editor while editing is off. Typed letters go to the
// search instead, and the record it finds must still hold its old name.
TEST_F(GridViewFixture, ReadOnlyViewOpensNoEditorAndTypingSearches)
{
    view->GetColumn(1)->SetSortOrder(SortOrder::Ascending);
    view->SetFocusedRowIndex(0);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, gridCellRect(view, 0, 1).center());
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(view->findChild<QLineEdit *>("CellEditor"), nullptr);
    typeText("Sz");
    EXPECT_EQ(view->GetController()->IncSearchText(), "Sz");
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Szabó Péter");
}

// The rows are unsorted here, so row 1 is ID 2 and row 2 is ID 3. A first character sent to the
// view opens the editor and becomes its first letter; the rest is sent to the editor itself. "Z"
// and "oltán" therefore store "Zoltán".
TEST_F(GridViewFixture, EditingWritesTypedValuesIntoTheRecordByTheFieldsType)
{
    view->OptionsData.Editing = true;
    view->GetColumn(0)->Editing = false;
    // Typing on a name cell opens its editor with that character; Enter posts.
    view->SetFocusedRowIndex(1);
    view->setCurrentIndex(view->GridModel()->index(1, 1));
    typeText("Z");
    QLineEdit *editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    typeText("oltán", editor);
    gridPressEnter(editor);
    EXPECT_EQ(table.Lookup("ID", 2, "NAME").toString(), "Zoltán");
    EXPECT_EQ(view->CellText(1, 1), "Zoltán");

    // A number with a decimal comma or a point; blank is null; letters are refused.
    struct Case { const char *typed; QVariant stored; bool accepted; } cases[] = {
        {"12,5", 12.5, true}, {"7.25", 7.25, true}, {"", QVariant(), true}, {"abc", QVariant(), false},
    };
    // The refusal reaches the program's standard error display in the user's language.
    QStringList errors;
    InstallDataSetErrorDisplay();
    TZAppEventsList::SetStandardExceptionDisplay([&errors](QObject *, const Exception &e) { errors << e.Message(); });
    // Removes the display callback at the end of the test. It refers to the local error list and
    // is declared after it, so the callback is gone before the list is destroyed.
    const auto display = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        errors.clear();
        view->setCurrentIndex(view->GridModel()->index(0, 3));
        QTest::keyClick(view, Qt::Key_F2);
        editor = view->findChild<QLineEdit *>("CellEditor");
        ASSERT_NE(editor, nullptr);
        // F2 opens the editor with the present value. It is cleared first, so that the row with
        // the empty text really enters a blank, which is stored as null.
        editor->clear();
        typeText(QString::fromUtf8(c.typed), editor);
        gridPressEnter(editor);
        EXPECT_EQ(errors, c.accepted ? QStringList() : QStringList{QStringLiteral("amount: érvénytelen szám!")});
        if (c.accepted) {
            EXPECT_EQ(table.Lookup("ID", 1, "AMOUNT"), c.stored);
        }
        // Checked after the refused "abc" too: a value that was turned down must not leave the
        // table in its editing state.
        EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    }

    // Escape leaves the record as it was; a column that may not be edited opens nothing.
    view->setCurrentIndex(view->GridModel()->index(2, 1));
    typeText("X");
    editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(table.Lookup("ID", 3, "NAME").toString(), "Szalai Ödön");
    view->setCurrentIndex(view->GridModel()->index(2, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, gridCellRect(view, 2, 0).center());
    EXPECT_FALSE(view->GridModel()->flags(view->GridModel()->index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(table.Lookup("ID", 3, "ID").toInt(), 3);
}

// Kiss Éva starts as the first row, and renamed to Vass Éva she sorts after Tóth Ilona. The row
// moves from index 0 to the end, and the focus must follow the record and not stay on the index.
TEST_F(GridViewFixture, EditedRowKeepsItsPlaceInTheSortAndTheFocusFollowsIt)
{
    view->OptionsData.Editing = true;
    view->GetColumn(1)->SetSortOrder(SortOrder::Ascending);
    const int row = ids().indexOf(4); // Kiss Éva, the first
    ASSERT_EQ(row, 0);
    view->setCurrentIndex(view->GridModel()->index(row, 1));
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit *editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    editor->setText("Vass Éva");
    gridPressEnter(editor);
    EXPECT_EQ(ids().last(), 4);
    EXPECT_EQ(focusedId(), 4);
}

// The table is closed to add the field and opened again, and the record appended afterwards is
// then found in row 0. The properties class makes the cell checkable, and Space changes the stored
// text from "N" to "Y" and back.
TEST_F(GridViewFixture, CheckBoxColumnsToggleBetweenTheirValues)
{
    table.Close();
    table.FieldDefs().Add("ACTIVE", ftString, 1);
    table.Open();
    table.AppendRecord({7, "Vég Elek", "Sopron", 1.0, "N"});
    TZcxGridDBColumn *check = view->CreateColumn();
    check->SetFieldName("ACTIVE");
    check->SetPropertiesClassName("TcxCheckBoxProperties");
    view->OptionsData.Editing = true;
    const QModelIndex index = view->GridModel()->index(0, check->Index());
    EXPECT_TRUE(view->GridModel()->flags(index) & Qt::ItemIsUserCheckable);
    view->setCurrentIndex(index);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(table.Lookup("ID", 7, "ACTIVE").toString(), "Y");
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(table.Lookup("ID", 7, "ACTIVE").toString(), "N");
}

// Three attempts on the same row: with deleting switched off no question is asked, with the answer
// No the record stays, and with Yes it goes. Row 2 holds ID 3, which must be missing at the end.
TEST_F(GridViewFixture, CtrlDeleteDeletesTheFocusedRecordOnlyWhenAllowedAndConfirmed)
{
    qiro::test::MessageDialogRecorder recorder(mrNo);
    view->SetFocusedRowIndex(2);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(recorder.records().isEmpty());
    EXPECT_EQ(table.RecordCount(), 6);
    view->OptionsData.Deleting = true;
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(recorder.records().size(), 1);
    EXPECT_EQ(table.RecordCount(), 6);
    recorder.answerNext(mrYes);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_FALSE(ids().contains(3));
}

// --- the group-by box ----------------------------------------------------------------

TEST_F(GridViewFixture, HeadersDraggedIntoTheGroupByBoxGroupAndDraggedOutUngroup)
{
    QWidget *box = view->GroupByBoxWidget();
    EXPECT_FALSE(box->isVisible());
    view->OptionsView.SetGroupByBox(true);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(view->OptionsView.LineNumbers());
    EXPECT_LT(box->geometry().bottom(), view->horizontalHeader()->geometry().top() + 1);
    EXPECT_GT(box->height(), 0);

    QHeaderView *header = view->horizontalHeader();
    // Plays a complete drag from the middle of a header section. The first short move starts the
    // drag and the second carries it to the box. All events go to the header's viewport, as with a
    // real mouse that was pressed there, so the target point is converted to its coordinates
    // although it lies outside it.
    const auto dragHeaderToBox = [&](int section) {
        QWidget *hv = header->viewport();
        const QPoint start(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, hv->height() / 2);
        const QPoint drop = hv->mapFrom(view, box->geometry().center());
        QTest::mousePress(hv, Qt::LeftButton, {}, start);
        QTest::mouseMove(hv, start + QPoint(0, -5));
        QTest::mouseMove(hv, drop);
        QTest::mouseRelease(hv, Qt::LeftButton, {}, drop);
        QCoreApplication::processEvents();
    };
    dragHeaderToBox(2);
    ASSERT_EQ(view->GroupedColumns().size(), 1);
    EXPECT_EQ(view->GroupedColumns().first()->FieldName(), "CITY");
    // The drag is no click: the column is grouped ascending, not sorted the other way.
    EXPECT_EQ(view->GetColumn(2)->SortOrder(), SortOrder::Ascending);
    EXPECT_EQ(view->GridModel()->data(view->GridModel()->index(0, 0)).toString(), "city : Budapest (2)");
    dragHeaderToBox(3);
    ASSERT_EQ(view->GroupedColumns().size(), 2);
    EXPECT_EQ(view->GroupedColumns().at(1)->FieldName(), "AMOUNT");

    // A click on the city button reverses the groups' order.
    auto *groupBox = box;
    // A small area near the box's left edge that lies within the first group button; its centre is
    // used for both the click and the drag.
    const QRect first(6, 4, 20, 10);
    QTest::mouseClick(groupBox, Qt::LeftButton, {}, first.center());
    EXPECT_EQ(view->GetColumn(2)->SortOrder(), SortOrder::Descending);
    EXPECT_TRUE(view->GridModel()->data(view->GridModel()->index(0, 0)).toString().startsWith("city : Pécs"));

    // Dragging the city button out of the box ungroups it; amount becomes the outer level.
    QTest::mousePress(groupBox, Qt::LeftButton, {}, first.center());
    // Forty pixels below the box, clearly outside it, so that the release counts as dragging the
    // button out.
    QTest::mouseMove(groupBox, QPoint(first.center().x(), groupBox->height() + 40));
    QTest::mouseRelease(groupBox, Qt::LeftButton, {}, QPoint(first.center().x(), groupBox->height() + 40));
    ASSERT_EQ(view->GroupedColumns().size(), 1);
    EXPECT_EQ(view->GroupedColumns().first()->FieldName(), "AMOUNT");
    EXPECT_EQ(view->GetColumn(3)->GroupIndex(), 0);
    // Both steps are needed before line numbers return, since an existing grouping and the visible
    // box each switch them off.
    view->UngroupColumn(view->GetColumn(3));
    view->OptionsView.SetGroupByBox(false);
    EXPECT_TRUE(view->OptionsView.LineNumbers());
    EXPECT_FALSE(box->isVisible());
}

// --- colours of selected rows -------------------------------------------------------------

TEST_F(GridViewFixture, SelectedRowsTakeTheSheetsSelectionStyleOverTheirRowColours)
{
    // Odd rows pale, selection dark blue with white text (a demo style set's look).
    TZcxGridTableViewStyleSheet sheet;
    TcxStyle odd;
    odd.Color = QColor(0xF6, 0xF8, 0xF8);
    odd.TextColor = QColor(Qt::black);
    TcxStyle selection;
    selection.Color = QColor(0x0A, 0x24, 0x6A);
    selection.TextColor = QColor(Qt::white);
    sheet.SetStyle(ssContentOdd, &odd);
    sheet.SetStyle(ssSelection, &selection);
    // The same style is used for the inactive state, so the result does not depend on whether the
    // view has the focus while the test runs.
    sheet.SetStyle(ssInactive, &selection);
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(&sheet);
    // Reads the painted colour of a cell in the AMOUNT column, two pixels from its left edge and
    // at half its height, to hit the background and not the text. Rows 1 and 3 are odd because
    // rows are counted from 0.
    const auto pixelOf = [this](int row) {
        const QRect cell = view->visualRect(view->GridModel()->index(row, 3));
        return view->viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.center().y());
    };
    view->SetFocusedRowIndex(1); // an odd row
    EXPECT_EQ(pixelOf(1), selection.Color);
    EXPECT_EQ(pixelOf(3), odd.Color) << "unselected odd rows keep their colour";
    // Without a selection style a row's own colour shows through.
    sheet.SetStyle(ssSelection, nullptr);
    sheet.SetStyle(ssInactive, nullptr);
    EXPECT_EQ(pixelOf(1), odd.Color);
    // The sheet and its styles are local to this test, so the registry is emptied before they are
    // destroyed.
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(nullptr);
}

// Follows a new row from the Insert key to its posting. It is added at the bottom at index 6,
// whatever the sort, and stays there while it is filled in. Cell values go into the pending
// record, and the table's count stays at 6 until the row is left.
TEST_F(GridViewFixture, InsertAddsARowThatIsFilledInAndPostedOnLeavingIt)
{
    view->GetColumn(1)->SetSortOrder(SortOrder::Ascending);
    view->SetFocusedRowIndex(0);
    // Not allowed: Insert changes nothing.
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(view->RowCount(), 6);
    EXPECT_FALSE(view->IsInserting());

    view->OptionsData.Inserting = true; // editing stays off: only the new row opens editors
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_TRUE(view->IsInserting());
    EXPECT_EQ(view->RowCount(), 7);
    EXPECT_EQ(view->FocusedRowIndex(), 6);
    EXPECT_EQ(view->currentIndex().column(), 0);
    EXPECT_EQ(table.State(), TDataSet::dsInsert);
    typeText("9");
    QLineEdit *editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    gridPressEnter(editor);
    // Changes the column by mouse within the same row, which must not count as leaving it and so
    // must not post the half-filled record.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, gridCellRect(view, 6, 1).center());
    typeText("A");
    editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    typeText("ntal Béla", editor);
    gridPressEnter(editor);
    EXPECT_EQ(view->CellText(6, 1), "Antal Béla");
    EXPECT_EQ(table.RecordCount(), 6); // not posted while the row is focused
    // Other rows stay read-only.
    EXPECT_FALSE(view->GridModel()->flags(view->GridModel()->index(0, 1)) & Qt::ItemIsEditable);

    // Up leaves the row: posted, sorted into its place, and the focus goes up from where it was.
    QTest::keyClick(view, Qt::Key_Up);
    // Leaving the row posts the record, and Antal Béla is then sorted to the top. The target of
    // the Up key was the row above the new one, Tóth Ilona. The new first row pushes her down by
    // one, so the focus has to follow the record and not index 5.
    EXPECT_FALSE(view->IsInserting());
    EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    EXPECT_EQ(table.RecordCount(), 7);
    EXPECT_EQ(table.Lookup("ID", 9, "NAME").toString(), "Antal Béla");
    EXPECT_EQ(view->RowCount(), 7);
    EXPECT_EQ(ids().first(), 9);
    EXPECT_EQ(view->CellText(view->FocusedRowIndex(), 1), "Tóth Ilona"); // the row Up went to
}

// Shows the two ways a new row can end without a record. Escape drops it and the focus returns to
// ID 3, where Insert was pressed. A post that the table refuses keeps the row and what was typed,
// so the user can complete it.
TEST_F(GridViewFixture, EscapeDropsTheNewRowAndARefusedPostKeepsIt)
{
    view->OptionsData.Inserting = true;
    view->SetFocusedRowIndex(2);
    QTest::keyClick(view, Qt::Key_Insert);
    typeText("8");
    QLineEdit *editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    gridPressEnter(editor);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->IsInserting());
    EXPECT_EQ(view->RowCount(), 6);
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    EXPECT_EQ(focusedId(), 3);

    // A record the data set refuses stays as typed, with the error shown.
    QStringList errors;
    InstallDataSetErrorDisplay();
    TZAppEventsList::SetStandardExceptionDisplay([&errors](QObject *, const Exception &e) { errors << e.Message(); });
    const auto display = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
    // Refuses a record without a name. The test fills in the ID alone, so the attempt to post is
    // bound to fail.
    table.BeforePost = [](TDataSet *ds) {
        if (ds->FieldByName("NAME")->AsString().isEmpty())
            throw EDatabaseError(QStringLiteral("A name is required"));
    };
    QTest::keyClick(view, Qt::Key_Insert);
    typeText("8");
    editor = view->findChild<QLineEdit *>("CellEditor");
    ASSERT_NE(editor, nullptr);
    gridPressEnter(editor);
    // The Enter before this one went to the cell editor and merely handed over the value. This one
    // goes to the view and tries to post the row.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(errors, QStringList{"A name is required"});
    EXPECT_TRUE(view->IsInserting());
    EXPECT_EQ(view->FocusedRowIndex(), 6);
    EXPECT_EQ(view->CellText(6, 0), "8");
    EXPECT_EQ(table.RecordCount(), 6);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier); // drops it too
    EXPECT_FALSE(view->IsInserting());
    EXPECT_EQ(table.State(), TDataSet::dsBrowse);
    EXPECT_EQ(view->RowCount(), 6);
    // Taken off again, so that the check no longer applies when the table and the view are taken
    // down.
    table.BeforePost = nullptr;
}
