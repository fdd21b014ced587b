// The hot-key dialog on the administrator's main menu: a key typed after Enter on an item,
// a global hot key from the combo box, the keys it refuses, and what OK stores as the
// terminal's shortcuts on the reference server.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zmenus.h"
#include "framework/ui/globalhotkeys.h"
#include "framework/ui/hotkeysform.h"
#include "shell/moduleopeners.h"
#include "widgets/screenfit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

using namespace choosertest;

namespace {

// The first shown leaf items of the menu that have no shortcut yet.
QList<QAction *> freeItems(const QList<QAction *> &actions, int count)
{
    QList<QAction *> found;
    for (QAction *a : actions) {
        if (found.size() >= count)
            break;
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (QMenu *sub = a->menu())
            found += freeItems(sub->actions(), int(count - found.size()));
        else if (a->shortcut().isEmpty() && !a->objectName().isEmpty())
            found << a;
    }
    return found;
}

class HotKeysTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"), true);
        ASSERT_GT(dm->TerminalId(), 0);
    }
    void select(THotKeys_Frm *w, QAction *item)
    {
        QTreeWidgetItem *node = w->NodeOf(item);
        ASSERT_NE(node, nullptr) << item->objectName().toStdString();
        w->HotKeyTree->scrollToItem(node);
        QTest::mouseClick(w->HotKeyTree->viewport(), Qt::LeftButton, {},
                          w->HotKeyTree->visualItemRect(node).center());
        ASSERT_EQ(w->HotKeyTree->currentItem(), node);
    }
    QString stored(const QString &section, const QString &code)
    {
        return serverValue(QStringLiteral("select str_value from user_profile where terminal_id = %1 and owner = 0 and "
                                          "section = '%2' and profile_key = '%3'")
                               .arg(dm->TerminalId())
                               .arg(section, code));
    }
};

TEST_F(HotKeysTest, AKeyTypedAfterEnterAndAGlobalKeyAreAppliedAndStoredOnOk)
{
    const QList<QAction *> items = freeItems(form->menuQiro->actions(), 3);
    ASSERT_EQ(items.size(), 3);
    // A shortcut the terminal had stored before goes when the dialog stores anew.
    dm->WriteUserProfileValue(QStringLiteral("SHORTCUTS"), QStringLiteral("mi_gone"), 0, dm->TerminalId(), 0,
                              QVariant(), QVariant(), QStringLiteral("F9"), QStringLiteral("S"));
    LanguageFileScope language(0);
    bool answered = false;
    OnModal<THotKeys_Frm> dialog([&](THotKeys_Frm *w) {
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Gyorsbillentyűk"))) << w->windowTitle().toStdString();
        // Enter on the item waits for a key; F5 goes to it.
        select(w, items[0]);
        QTest::keyClick(w->HotKeyTree, Qt::Key_Return);
        EXPECT_TRUE(w->InEditMode());
        EXPECT_TRUE(w->InEditModeLabel->isVisibleTo(w));
        QTest::keyClick(w->HotKeyEdit, Qt::Key_F5);
        EXPECT_FALSE(w->InEditMode());
        EXPECT_EQ(w->NodeOf(items[0])->text(1), QStringLiteral("F5"));
        EXPECT_TRUE(w->NodeOf(items[0])->font(0).italic());

        // A key with a modifier and a key outside F2-F10 are refused.
        dialogs.clear();
        select(w, items[1]);
        QTest::keyClick(w->HotKeyEdit, Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(w->HotKeyEdit, Qt::Key_A);
        ASSERT_EQ(dialogs.records().size(), 2);
        EXPECT_EQ(dialogs.records().at(0).Message, QStringLiteral("A(z) Ctrl+F5 gyorsbillentyű nem engedélyezett"));
        EXPECT_EQ(dialogs.records().at(0).Caption, QStringLiteral("Érvénytelen gyorsbillentyű"));
        // F5 is taken by the first item.
        dialogs.clear();
        QTest::keyClick(w->HotKeyEdit, Qt::Key_F5);
        QTest::mouseClick(w->AssignBtn, Qt::LeftButton);
        ASSERT_EQ(dialogs.records().size(), 1);
        EXPECT_TRUE(dialogs.records().at(0).Message.startsWith(QStringLiteral("A(z) F5 gyorsbillentyűt már használja")))
            << dialogs.records().at(0).Message.toStdString();
        EXPECT_TRUE(w->NodeOf(items[1])->text(1).isEmpty());
        // F7 from the combo box as a global hot key: bold red under "System hotkey".
        w->HotKeyEdit->setCurrentIndex(w->HotKeyEdit->findText(QStringLiteral("F7")));
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        EXPECT_EQ(w->NodeOf(items[1])->text(2), QStringLiteral("F7"));
        EXPECT_TRUE(w->NodeOf(items[1])->font(2).bold());
        // A global one cannot take another key.
        dialogs.clear();
        w->HotKeyEdit->setCurrentIndex(w->HotKeyEdit->findText(QStringLiteral("F8")));
        QTest::mouseClick(w->AssignBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.records().size(), 1);
        // F10 is the program's own global key.
        select(w, items[2]);
        dialogs.clear();
        w->HotKeyEdit->setCurrentIndex(w->HotKeyEdit->findText(QStringLiteral("F10")));
        QTest::mouseClick(w->AssignBtn, Qt::LeftButton);
        ASSERT_EQ(dialogs.records().size(), 1);
        EXPECT_EQ(dialogs.records().at(0).Message,
                  QStringLiteral("A(z) F10 gyorsbillentyűt a rendszer használja, nem módosítható"));
        w->HotKeyEdit->setCurrentIndex(w->HotKeyEdit->findText(QStringLiteral("F9")));
        QTest::mouseClick(w->AssignBtn, Qt::LeftButton);
        answered = true;
        QTest::mouseClick(w->OkBtn, Qt::LeftButton);
    });
    dialogs.clear();
    EXPECT_TRUE(TModuleOpeners::Call(form.get(), QStringLiteral("ShowHotKeysDialog"), {}, QStringLiteral("framework")));
    ASSERT_TRUE(dialog.answered());
    ASSERT_TRUE(answered);
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::Key_F9));
    TGlobalHotKey entry;
    ASSERT_TRUE(FindGlobalHotKey(QKeySequence(Qt::Key_F7), &entry));
    EXPECT_EQ(entry.MenuItem.data(), items[1]);
    EXPECT_FALSE(FindGlobalHotKey(QKeySequence(Qt::Key_F5)));
    EXPECT_FALSE(HotKeyDialogOpen());
    EXPECT_EQ(stored(QStringLiteral("SHORTCUTS"), items[0]->objectName()), QStringLiteral("F5"));
    EXPECT_EQ(stored(QStringLiteral("GLOBAL_SHORTCUTS"), items[1]->objectName()), QStringLiteral("F7"));
    EXPECT_EQ(stored(QStringLiteral("SHORTCUTS"), items[2]->objectName()), QStringLiteral("F9"));
    EXPECT_EQ(stored(QStringLiteral("SHORTCUTS"), QStringLiteral("mi_gone")), QStringLiteral("<none>"));
    // The program's own keys are not stored either.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from user_profile where terminal_id = %1 and owner = 0 and "
                                         "str_value in ('F1', 'F10', 'F11', 'F12')")
                              .arg(dm->TerminalId())),
              QStringLiteral("0"));

    // Cancel changes nothing: the item keeps its key and a removed global stays global.
    OnModal<THotKeys_Frm> cancelled([&](THotKeys_Frm *w) {
        select(w, items[1]);
        QTest::mouseClick(w->RemoveBtn, Qt::LeftButton);
        EXPECT_TRUE(w->NodeOf(items[1])->text(2).isEmpty());
        QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(form.get(), QStringLiteral("ShowHotKeysDialog"), {}, QStringLiteral("framework")));
    ASSERT_TRUE(cancelled.answered());
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_TRUE(FindGlobalHotKey(QKeySequence(Qt::Key_F7)));

    // Removed and confirmed: the item has no key and the table no entry.
    OnModal<THotKeys_Frm> removed([&](THotKeys_Frm *w) {
        select(w, items[1]);
        QTest::mouseClick(w->RemoveBtn, Qt::LeftButton);
        QTest::mouseClick(w->OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(form.get(), QStringLiteral("ShowHotKeysDialog"), {}, QStringLiteral("framework")));
    ASSERT_TRUE(removed.answered());
    EXPECT_TRUE(items[1]->shortcut().isEmpty());
    EXPECT_FALSE(FindGlobalHotKey(QKeySequence(Qt::Key_F7)));
    EXPECT_EQ(stored(QStringLiteral("GLOBAL_SHORTCUTS"), items[1]->objectName()), QStringLiteral("<none>"));
    for (QAction *a : items)
        a->setShortcut(QKeySequence());
}

} // namespace

// In Hungarian the key's three buttons and OK and Cancel show their whole captions, also
// at the dialog's least width, and the dialog fits a small screen.
TEST_F(HotKeysTest, TheButtonsShowTheirWholeHungarianCaptionsAndTheDialogFitsASmallScreen)
{
    LanguageFileScope language(0);
    bool checked = false;
    OnModal<THotKeys_Frm> dialog([&](THotKeys_Frm *w) {
        EXPECT_EQ(qiro::test::SmallScreenOverflow(w), QString());
        EXPECT_EQ(w->ZButton1->text(), QStringLiteral("Globális gyorsbillentyű hozzárendelése"));
        for (const QSize size : {w->size(), w->minimumSize()}) {
            w->resize(size);
            QApplication::processEvents();
            for (TZButton *b : {w->AssignBtn, w->ZButton1, w->RemoveBtn, w->OkBtn, w->CancelBtn})
                EXPECT_GE(b->width(), b->sizeHint().width())
                    << b->objectName().toStdString() << " at " << w->width() << " px: " << b->text().toStdString();
        }
        checked = true;
        QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(form.get(), QStringLiteral("ShowHotKeysDialog"), {}, QStringLiteral("framework")));
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(checked);
}
