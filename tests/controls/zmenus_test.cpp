/*
 * Tests menus whose captions come from a language source by text id. The fixture builds a menu bar
 * with one File menu that holds a translated and an untranslated item, and the cases switch the
 * language, click items with and without Ctrl, name menus and press F1. Translation mode is a
 * setting of the shared source, and a recording editor or help viewer shows where a click or key
 * ended up.
 */
#include "controls/zform.h"
#include "controls/zmenus.h"
#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application keeps the modifiers of the last input event, whichever case sent
        // it: a Ctrl release lets every case here start with no key held.
        QWidget any;
        // A widget has no window handle before its native window is made, so it is shown first. If
        // it is not exposed in time, the release is skipped and the set-up goes on.
        any.show();
        if (QTest::qWaitForWindowExposed(&any))
            QTest::keyRelease(any.windowHandle(), Qt::Key_Control);
        // Each id gets its Hungarian text for language 0 and its English one for language 1.
        source.Put(100, QStringLiteral("&Fájl"), QStringLiteral("&File"));
        source.Put(101, QStringLiteral("&Mentés"), QStringLiteral("&Save"));
        source.SetActiveLanguage(0);
        // The caption given here is English, yet with language 0 active the item must show the
        // text stored under id 100.
        file = new TZMenuItem(QStringLiteral("&File"), 100, QStringLiteral("mi_file"), &bar);
        save = new TZMenuItem(QStringLiteral("&Save"), 101, QStringLiteral("mi_save"), file);
        plain = new TZMenuItem(QStringLiteral("E&xit"), 0, QStringLiteral("mi_exit"), file);
        file->SubMenu()->addAction(save);
        file->SubMenu()->addAction(plain);
        bar.addAction(file);
    }

    // Members are destroyed in reverse order, so the menu bar goes before the source of its
    // captions.
    FakeLanguageSource source;
    TZMainMenu bar;
    TZMenuItem *file = nullptr;
    TZMenuItem *save = nullptr;
    TZMenuItem *plain = nullptr;
};

TEST_F(MenuTest, LanguageSwitchRecaptionsItemsWithTextIds)
{
    EXPECT_EQ(file->text(), QStringLiteral("&Fájl"));
    EXPECT_EQ(save->text(), QStringLiteral("&Mentés"));
    EXPECT_EQ(plain->text(), QStringLiteral("E&xit"));
    source.SetActiveLanguage(1);
    EXPECT_EQ(file->text(), QStringLiteral("&File"));
    EXPECT_EQ(save->text(), QStringLiteral("&Save"));
    EXPECT_EQ(plain->text(), QStringLiteral("E&xit")) << "language id 0 keeps its caption";
}

TEST_F(MenuTest, CtrlClickInTranslationModeEditsInsteadOfRunning)
{
    EditorSpy editor;
    QSignalSpy ran(save, &QAction::triggered);
    TZPopupMenu *menu = file->SubMenu();
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));

    qiro::test::clickMenuItem(menu, save, Qt::ControlModifier);
    EXPECT_EQ(ran.count(), 1) << "not in translation mode: Ctrl+click runs the item";
    EXPECT_TRUE(editor.ids.isEmpty());

    source.SetEditable(true);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    qiro::test::clickMenuItem(menu, save, Qt::ControlModifier);
    // The count is still 1 from the first click, and the editor got 101, the text id of the save
    // item: the click was diverted, not handled twice.
    EXPECT_EQ(ran.count(), 1);
    EXPECT_EQ(editor.ids, QList<int>{101});
    EXPECT_FALSE(menu->isVisible());

    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    qiro::test::clickMenuItem(menu, save);
    EXPECT_EQ(ran.count(), 2) << "a plain click runs the item";
}

TEST_F(MenuTest, ClickRunsTheItemUnlessItsCaptionCanBeEdited)
{
    EditorSpy editor;
    QSignalSpy ran(save, &QAction::triggered);
    save->Click();
    EXPECT_EQ(ran.count(), 1);
    // Being editable is not enough to divert a click: without Ctrl the item runs again and the
    // count goes to 2.
    source.SetEditable(true);
    save->Click(); // Ctrl is not held
    EXPECT_EQ(ran.count(), 2);
    EXPECT_TRUE(editor.ids.isEmpty());
}

TEST_F(MenuTest, DefaultNamesFollowTheHouseRule)
{
    TZMenuItem item(&bar);
    item.SetName(QStringLiteral("ZMenuItem1"));
    EXPECT_EQ(item.objectName(), QStringLiteral("_10_Ezer_Forintot_Fizetek_1"))
        << "menu items have no prefix in the table";
    TZPopupMenu popup;
    popup.SetName(QStringLiteral("ZPopupMenu1"));
    EXPECT_EQ(popup.objectName(), QStringLiteral("pmn_10_Ezer_Forintot_Fizetek_1"));
    // The number is not taken over from the given name: "ZMainMenu3" also ends in "_1".
    bar.SetName(QStringLiteral("ZMainMenu3"));
    EXPECT_EQ(bar.objectName(), QStringLiteral("mmn_10_Ezer_Forintot_Fizetek_1"));
}

TEST_F(MenuTest, F1OnAnOpenMenuShowsTheItemsTopic)
{
    FakeHelpViewer viewer;
    qiro::SetApplicationHelpFile(QStringLiteral("help.chm"));
    save->SetTopic(QStringLiteral("save.htm"));
    TZForm form;
    TZPopupMenu menu(&form);
    menu.addAction(save);
    menu.addAction(plain);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The topic follows the highlighted item, so it is set here without moving the mouse. The exit
    // item has no topic and gives an empty text.
    menu.setActiveAction(save);
    EXPECT_EQ(FindMenuItemTopic(&menu), QStringLiteral("save.htm"));
    QTest::keyClick(&menu, Qt::Key_F1);
    EXPECT_EQ(viewer.shown, QStringList{QStringLiteral("help.chm|save.htm")});
    menu.setActiveAction(plain);
    EXPECT_EQ(FindMenuItemTopic(&menu), QString());
    menu.close();
}

} // namespace
