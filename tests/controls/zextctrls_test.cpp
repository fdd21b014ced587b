/*
 * Drives the page control, tree, string grid and check list box and checks what the user would see
 * of them: colours, captions, editors and the current page. Every test builds its own widgets;
 * those that click tabs or open an editor put them in a window that is shown and activated first,
 * while the colour and soft disabling tests work on widgets never shown. Most expected colours are
 * read from the application's palette, so they hold under different styles. Soft disabling is
 * checked in pairs, switched on and then off, because the former state must come back.
 */
#include "controls/zcontrols.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"

#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(TZPageControl, OwnerDrawnTabsShowActiveAndInactiveColours)
{
    TZPageControl pages;
    pages.AddPage(QStringLiteral("&One"));
    pages.AddPage(QStringLiteral("&Two"));
    pages.AddPage(QStringLiteral("&Three"));
    // An invalid colour means that the control does not paint the tab itself.
    EXPECT_FALSE(pages.TabColor(0).isValid()) << "the style draws the tabs by default";

    pages.SetOwnerDraw(true);
    const QColor active = QApplication::palette(&pages).color(QPalette::Light);
    const QColor inactive = QApplication::palette(&pages).color(QPalette::Button);
    pages.setCurrentIndex(1);
    EXPECT_EQ(pages.TabColor(1), active);
    EXPECT_EQ(pages.TabColor(0), inactive);
    EXPECT_EQ(pages.TabColor(2), inactive);

    // This switch wins over SetOwnerDraw, which is still on.
    pages.SetZOwnerDraw(true);
    EXPECT_FALSE(pages.TabColor(1).isValid()) << "the window draws its own tabs";
}

TEST(TZPageControl, CtrlClickOnATabEditsItsCaption)
{
    // The source and the spy are declared before the window, so they are still there when the
    // pages are destroyed.
    FakeLanguageSource source;
    source.Put(41, QStringLiteral("Adatok"), QStringLiteral("Data"));
    source.Put(42, QStringLiteral("Napló"), QStringLiteral("Log"));
    // Language 1 selects the second text of each entry, so the caption "Napló" turns into "Log".
    source.SetActiveLanguage(1);
    source.SetEditable(true);
    EditorSpy editor;
    QWidget window;
    new QVBoxLayout(&window);
    auto *pages = new TZPageControl;
    window.layout()->addWidget(pages);
    TZTabSheet *first = pages->AddPage(QStringLiteral("Adatok"));
    TZTabSheet *hidden = pages->AddPage(QStringLiteral("Hidden"));
    TZTabSheet *log = pages->AddPage(QStringLiteral("Napló"));
    first->Language()->SetLanguageID(41);
    log->Language()->SetLanguageID(42);
    // A hidden tab keeps its index: the third page is drawn second but stays tab 2. The click must
    // find ID 42 by that index and not by the place on the screen.
    pages->setTabVisible(1, false);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Log"));
    Q_UNUSED(hidden);

    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::ControlModifier, bar->tabRect(2).center());
    EXPECT_EQ(editor.ids, QList<int>{42});
    EXPECT_EQ(pages->currentIndex(), 0) << "the click did not switch pages";
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    EXPECT_EQ(pages->currentIndex(), 2);
}

TEST(TZPageControl, SoftDisablingReachesEveryPage)
{
    TZPageControl pages;
    TZTabSheet *sheet = pages.AddPage(QStringLiteral("One"));
    // The edit is a child of the sheet, not of the page control, so the setting has to be passed
    // on through the page.
    auto *edit = new TZEdit(sheet);
    pages.SetSoftDisabled(true);
    EXPECT_TRUE(edit->isReadOnly());
    pages.SetSoftDisabled(false);
    EXPECT_FALSE(edit->isReadOnly());
}

TEST(TZTreeView, SoftDisablingRestoresTheFormerColour)
{
    TZTreeView tree;
    tree.setEditTriggers(QAbstractItemView::DoubleClicked);
    QPalette palette = tree.palette();
    // A colour of its own, different from the palette's, shows that the former colour is restored
    // and not just the default one.
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    tree.setPalette(palette);
    tree.SetSoftDisabled(true);
    EXPECT_EQ(tree.palette().color(QPalette::Base), QApplication::palette(&tree).color(QPalette::Button));
    // Disabling also stops editing by the user; the triggers set above must be back once it ends.
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    tree.SetSoftDisabled(false);
    EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_NE(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(TZStringGrid, OnCanEditShowDecides)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *grid = new TZStringGrid(2, 2);
    window.layout()->addWidget(grid);
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    int asked = 0;
    // The handler is asked before an editor opens, with canShow already true, so a handler that
    // does nothing allows it.
    grid->OnCanEditShow = [&asked](QObject *, bool &canShow) {
        ++asked;
        EXPECT_TRUE(canShow);
        canShow = false;
    };
    grid->editItem(grid->item(0, 0));
    EXPECT_EQ(asked, 1);
    // indexWidget also returns an open editor, so null means that none was created. Without a
    // handler the same call opens one.
    EXPECT_EQ(grid->indexWidget(grid->model()->index(0, 0)), nullptr);

    grid->OnCanEditShow = nullptr;
    grid->editItem(grid->item(0, 0));
    EXPECT_NE(grid->indexWidget(grid->model()->index(0, 0)), nullptr);
}

TEST(TZCheckListBox, SoftDisablingKeepsTheMarkFrozen)
{
    TZCheckListBox list;
    list.AddItem(QStringLiteral("a"));
    list.Required()->SetRequired(true);
    // The mark of a required list with nothing checked. It gives way to the disabled colour and
    // returns afterwards, as the list is still empty, until an item is checked.
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(255, 176, 176));
    list.SetSoftDisabled(true);
    EXPECT_FALSE(list.isEnabled());
    EXPECT_EQ(list.palette().color(QPalette::Base), QApplication::palette(&list).color(QPalette::Button));
    list.SetSoftDisabled(false);
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(255, 176, 176));
    list.item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(list.palette().color(QPalette::Base), QApplication::palette(&list).color(QPalette::Base));
}

} // namespace

namespace {

TEST(TZPageControl, TheChangingVetoKeepsThePageTheUserWouldLeave)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *pages = new TZPageControl;
    window.layout()->addWidget(pages);
    for (const char *caption : {"Alapadatok", "Munkák", "Számlázandó", "Számlák"})
        pages->AddPage(QString::fromLatin1(caption));
    QList<QPair<int, int>> asked;
    bool allowed = false;
    // Refuses only moves to page 2 while allowed is false, and records every question, so the test
    // sees which page was wanted even where nothing moved.
    pages->SetOnChanging([&](int current, int next) {
        asked.append({current, next});
        return allowed || next != 2;
    });
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    QTabBar *bar = pages->tabBar();

    // A click on a refused page keeps the current one; another page is reached.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    EXPECT_EQ(pages->currentIndex(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{0, 2}, {0, 1}}));

    // The keys that move between pages are asked the same way.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(pages->currentIndex(), 0);
    // The first two questions came from the mouse. Right and Ctrl+Tab both ask for 1 to 2 and are
    // refused; Left asks for 1 to 0 and goes through.
    EXPECT_EQ(asked.mid(2), (QList<QPair<int, int>>{{1, 2}, {1, 2}, {1, 0}}));

    // Once allowed the page is reached; a change by the program is not asked.
    allowed = true;
    QTest::keyClick(pages, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Going back from the first page wraps to the last one, page 3.
    EXPECT_EQ(pages->currentIndex(), 3);
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(pages->currentIndex(), 2);
    asked.clear();
    allowed = false;
    // Leaves page 2 first, so that the next call is a real change, one the handler would refuse if
    // it were asked.
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(2);
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
