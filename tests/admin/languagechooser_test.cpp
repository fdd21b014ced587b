// The language chooser over the session's language list: the given or the active
// language selected, OK and a double-click returning the index, Cancel -1, and the
// main window's language change through it.

#include "chooserfixture.h"

#include "admin/adminmodule.h"
#include "admin/languagechooser.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"

using namespace choosertest;

namespace {

// Gives the texts in row order, so comparing the result checks the order of the languages as well
// as their names.
QStringList items(const TZListBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The row must exist, because the click position comes from its rectangle. That rectangle is in
// viewport coordinates, so the events go to the viewport and not to the list itself.
void doubleClickItem(TZListBox *list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

class LanguageChooserTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
    }
};

TEST_F(LanguageChooserTest, ListsTheSessionsLanguagesWithTheGivenOneSelected)
{
    QStringList shown;
    // -2 is neither a row nor the -1 of "nothing selected", so a callback that never ran cannot
    // pass for a real answer.
    int selected = -2;
    bool listFocused = false;
    // Has to stand before ChooseLanguage, which returns only once the chooser is closed. The
    // callback works inside that call and leaves what it saw in the locals for the checks below.
    OnModal<TLanguage_frm> user([&](TLanguage_frm *w) {
        shown = items(w->lbLanguages);
        selected = w->SelectedIndex();
        listFocused = w->focusWidget() == w->lbLanguages;
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseLanguage(1), 1);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shown, (QStringList{"Magyar", "English"}));
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(listFocused);
    // The list is the session's cached one: asked once, kept for the next time.
    OnModal<TLanguage_frm> again([](TLanguage_frm *w) { QTest::mouseClick(w->b_cancel, Qt::LeftButton); });
    ChooseLanguage(0);
    // The calls are taken once, after both choosers have closed, so a single request covers the
    // two openings together.
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.get_language")).size(), 1);
}

TEST_F(LanguageChooserTest, AnswersByHowTheUserLeaves)
{
    // With two languages in the list the valid rows are 0 and 1. A preselected 5 therefore selects
    // nothing, and even OK then answers -1, the same as leaving by Cancel or Escape.
    const struct
    {
        const char *name;
        int preselected;
        std::function<void(TLanguage_frm *)> user;
        int result;
    } cases[] = {
        {"Ok on the given language", 0, [](TLanguage_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); },
         0},
        {"Enter after moving down", 0,
         [](TLanguage_frm *w) {
             // Down moves from row 0 to row 1. Return goes to the list, not to the OK button, so
             // the list itself has to pass it on as an acceptance.
             QTest::keyClick(w->lbLanguages, Qt::Key_Down);
             QTest::keyClick(w->lbLanguages, Qt::Key_Return);
         },
         1},
        {"double-click on a language", 1, [](TLanguage_frm *w) { doubleClickItem(w->lbLanguages, 0); }, 0},
        {"Cancel after choosing another", 0,
         [](TLanguage_frm *w) {
             // The selection is moved first, so a Cancel that still returned the current row would
             // show up as 1.
             QTest::keyClick(w->lbLanguages, Qt::Key_Down);
             QTest::mouseClick(w->b_cancel, Qt::LeftButton);
         },
         -1},
        {"Escape", 1, [](TLanguage_frm *w) { QTest::keyClick(w->lbLanguages, Qt::Key_Escape); }, -1},
        {"Ok with an index beyond the list selects nothing", 5,
         [](TLanguage_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); }, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OnModal<TLanguage_frm> user(c.user);
        EXPECT_EQ(ChooseLanguage(c.preselected), c.result);
        EXPECT_TRUE(user.answered());
    }
}

TEST_F(LanguageChooserTest, ADoubleClickWithoutASelectionKeepsTheWindowOpen)
{
    bool stayedOpen = false;
    OnModal<TLanguage_frm> user([&](TLanguage_frm *w) {
        ASSERT_EQ(w->SelectedIndex(), -1);
        // The handler is called directly, since a real double-click on a row would select that row
        // first.
        w->lbLanguagesDblClick();
        // 0 is also QDialog's Rejected code, so the result alone would not tell an open window
        // from a rejected one; visibility settles it.
        stayedOpen = w->isVisible() && w->result() == 0;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseLanguage(7), -1);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stayedOpen);
}

TEST_F(LanguageChooserTest, ANegativeIndexSelectsTheActiveLanguage)
{
    // Both languages take a turn as the active one, so a chooser that simply fell back to a fixed
    // row would fail one round.
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        LanguageFileScope language(active);
        int selected = -2;
        OnModal<TLanguage_frm> user([&](TLanguage_frm *w) {
            selected = w->SelectedIndex();
            QTest::keyClick(w->lbLanguages, Qt::Key_Escape);
        });
        ChooseLanguage(-1);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(selected, active);
    }
}

class MainWindowLanguageTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterAdminModule();
        language = std::make_unique<LanguageFileScope>(0);
        login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the session ends while the language scope still exists, and the
        // base fixture goes last.
        logout();
        language.reset();
        ChooserSessionTest::TearDown();
    }

    // Held by pointer because the scope has to begin after the base SetUp and end before the base
    // TearDown; a plain member would live past both.
    std::unique_ptr<LanguageFileScope> language;
};

TEST_F(MainWindowLanguageTest, ChosenLanguageBecomesActiveAndTheServerIsTold)
{
    int offered = -2;
    OnModal<TLanguage_frm> user([&](TLanguage_frm *w) {
        offered = w->SelectedIndex();
        QTest::keyClick(w->lbLanguages, Qt::Key_Down);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    form->mi_language_changeClick();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(language->source->ActiveLanguage(), 1);
    const QList<QJsonArray> told =
        paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.set_session_language"));
    ASSERT_EQ(told.size(), 1);
    // The chosen row is 1 but the call carries 2: the server's language number is not the list
    // index.
    EXPECT_EQ(told.front(), QJsonArray{2});
}

TEST_F(MainWindowLanguageTest, CancelledChooserChangesNothing)
{
    OnModal<TLanguage_frm> user([](TLanguage_frm *w) {
        // Moves off the active row before cancelling, so a change that slipped through would leave
        // 1 active instead of 0.
        QTest::keyClick(w->lbLanguages, Qt::Key_Down);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    form->mi_language_changeClick();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(language->source->ActiveLanguage(), 0);
    EXPECT_TRUE(
        paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.set_session_language")).isEmpty());
}

} // namespace
