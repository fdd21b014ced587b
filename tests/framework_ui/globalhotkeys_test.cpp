// The global hot-key table: shortcut texts, registration and its conflict error, what
// running an entry does, keys typed into windows, and the shortcuts stored in the
// terminal's profile.

#include "framework/ui/globalhotkeys.h"

#include "base/exception.h"
#include "controls/zform.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

QKeySequence keys(QKeyCombination key)
{
    return QKeySequence(key);
}

class GlobalHotKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearGlobalHotKeys();
        SetHotKeyDialogOpen(false);
    }
    void TearDown() override
    {
        ClearGlobalHotKeys();
        SetHotKeyDialogOpen(false);
        qiro::SetGlobalHotKeyHandler({});
    }

    // An action that counts its runs.
    QAction *countedAction(const char *name, int *count)
    {
        auto *action = new QAction(QString::fromLatin1(name), &owner);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, [count] { ++*count; });
        return action;
    }

    QObject owner;
};

TEST_F(GlobalHotKeysTest, ShortcutTextsOfTheProfileAreReadAndWritten)
{
    struct Case
    {
        const char *text;
        QKeySequence shortcut; // empty: the text names no key
        const char *written;
    };
    const Case cases[] = {
        {"F10", keys(Qt::Key_F10), "F10"},
        {"f2", keys(Qt::Key_F2), "F2"},
        {"CTRL+R", keys(Qt::CTRL | Qt::Key_R), "Ctrl+R"},
        {"Ctrl+R", keys(Qt::CTRL | Qt::Key_R), "Ctrl+R"},
        {"ctrl+r", keys(Qt::CTRL | Qt::Key_R), "Ctrl+R"},
        {"Shift+Ctrl+F5", keys(Qt::SHIFT | Qt::CTRL | Qt::Key_F5), "Shift+Ctrl+F5"},
        {"CTRL+SHIFT+F5", keys(Qt::SHIFT | Qt::CTRL | Qt::Key_F5), "Shift+Ctrl+F5"},
        {"Ctrl+Alt+Del", keys(Qt::CTRL | Qt::ALT | Qt::Key_Delete), "Ctrl+Alt+Del"},
        {"Alt+BkSp", keys(Qt::ALT | Qt::Key_Backspace), "Alt+BkSp"},
        {"PgDn", keys(Qt::Key_PageDown), "PgDn"},
        {"PgUp", keys(Qt::Key_PageUp), "PgUp"},
        {"Enter", keys(Qt::Key_Return), "Enter"},
        {"Esc", keys(Qt::Key_Escape), "Esc"},
        {"Ins", keys(Qt::Key_Insert), "Ins"},
        {"Ctrl++", keys(Qt::CTRL | Qt::Key_Plus), "Ctrl++"},
        {" Ctrl+0 ", keys(Qt::CTRL | Qt::Key_0), "Ctrl+0"},
        {"", QKeySequence(), ""},
        {"Foo", QKeySequence(), ""},
        {"Ctrl+", QKeySequence(), ""},
        {"Ctrl+Foo", QKeySequence(), ""},
        {"Ctrl+R, Ctrl+X", QKeySequence(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QKeySequence read = TextToShortCut(QString::fromUtf8(c.text));
        EXPECT_EQ(read, c.shortcut) << read.toString().toStdString();
        EXPECT_EQ(ShortCutToText(read), QString::fromUtf8(c.written));
        if (!read.isEmpty()) {
            EXPECT_EQ(TextToShortCut(ShortCutToText(read)), read) << "the written text reads back";
        }
    }
}

TEST_F(GlobalHotKeysTest, KeysCompareWithoutTheKeypadFlag)
{
    struct Case
    {
        const char *name;
        QKeyCombination typed;
        QKeyCombination table;
    };
    const Case cases[] = {
        {"keypad Enter", Qt::KeypadModifier | Qt::Key_Enter, Qt::Key_Return},
        {"keypad digit", (Qt::KeypadModifier | Qt::ControlModifier) | Qt::Key_5, Qt::CTRL | Qt::Key_5},
        {"Backtab", Qt::SHIFT | Qt::Key_Backtab, Qt::SHIFT | Qt::Key_Tab},
        {"plain key", Qt::Key_F3, Qt::Key_F3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizedShortCut(keys(c.typed)), c.table);
        ClearGlobalHotKeys();
        int runs = 0;
        RegisterGlobalHotKey(keys(c.table), nullptr, [&runs] { ++runs; });
        EXPECT_TRUE(IsGlobalHotKey(keys(c.typed)));
        EXPECT_TRUE(ExecuteGlobalHotKey(keys(c.typed)));
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(GlobalHotKeysTest, RegisteringEntersTheItemAndGivesItTheShortcut)
{
    int runs = 0;
    QAction *help = countedAction("mi_help", &runs);
    QAction *refresh = countedAction("mi_refresh", &runs);
    EXPECT_FALSE(IsGlobalHotKeyUsed(keys(Qt::Key_F1)));
    RegisterGlobalHotKey(keys(Qt::Key_F1), help);
    RegisterGlobalHotKey(TextToShortCut(QStringLiteral("CTRL+R")), refresh);

    EXPECT_TRUE(IsGlobalHotKey(keys(Qt::Key_F1)));
    EXPECT_TRUE(IsGlobalHotKeyUsed(keys(Qt::CTRL | Qt::Key_R)));
    EXPECT_FALSE(IsGlobalHotKey(keys(Qt::Key_R)));
    EXPECT_FALSE(IsGlobalHotKey(QKeySequence()));
    EXPECT_EQ(help->shortcut(), keys(Qt::Key_F1));
    EXPECT_EQ(refresh->shortcut(), keys(Qt::CTRL | Qt::Key_R));

    TGlobalHotKey entry;
    ASSERT_TRUE(FindGlobalHotKey(keys(Qt::CTRL | Qt::Key_R), &entry));
    EXPECT_EQ(entry.MenuItem, refresh);
    EXPECT_EQ(entry.ShortCut, Qt::CTRL | Qt::Key_R);
    EXPECT_FALSE(FindGlobalHotKey(keys(Qt::Key_F2), &entry));
    EXPECT_EQ(entry.MenuItem, nullptr);

    const QList<TGlobalHotKey> all = GlobalHotKeys();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].MenuItem, help);
    EXPECT_EQ(all[1].MenuItem, refresh);
    EXPECT_EQ(runs, 0) << "registering runs nothing";
}

TEST_F(GlobalHotKeysTest, ATakenShortcutRaisesAndChangesNothing)
{
    struct Case
    {
        QKeySequence first;
        QKeySequence second;
        const char *message;
    };
    const Case cases[] = {
        {keys(Qt::Key_F11), keys(Qt::Key_F11), "The F11 hotkey is already used by \"global hotkey table\""},
        {TextToShortCut(QStringLiteral("Ctrl+R")), TextToShortCut(QStringLiteral("CTRL+R")),
         "The Ctrl+R hotkey is already used by \"global hotkey table\""},
        {keys(Qt::Key_Return), keys(Qt::KeypadModifier | Qt::Key_Enter),
         "The Enter hotkey is already used by \"global hotkey table\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        ClearGlobalHotKeys();
        int firstRuns = 0;
        int secondRuns = 0;
        QAction *first = countedAction("first", &firstRuns);
        QAction *second = countedAction("second", &secondRuns);
        second->setShortcut(keys(Qt::Key_F9));
        RegisterGlobalHotKey(c.first, first);
        try {
            RegisterGlobalHotKey(c.second, second);
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            EXPECT_STREQ(e.ClassName(), "Exception");
        }
        const QList<TGlobalHotKey> all = GlobalHotKeys();
        ASSERT_EQ(all.size(), 1);
        EXPECT_EQ(all[0].MenuItem, first);
        EXPECT_EQ(second->shortcut(), keys(Qt::Key_F9)) << "the refused item keeps its shortcut";
        EXPECT_TRUE(ExecuteGlobalHotKey(c.second));
        EXPECT_EQ(firstRuns, 1);
        EXPECT_EQ(secondRuns, 0);
    }
}

TEST_F(GlobalHotKeysTest, RunningAnEntryUsesAnEnabledVisibleItemElseItsHandler)
{
    struct Case
    {
        const char *name;
        bool enabled;
        bool visible;
        bool withHandler;
        int itemRuns;
        int handlerRuns;
    };
    const Case cases[] = {
        {"enabled and visible", true, true, true, 1, 0},
        {"enabled and visible, no handler", true, true, false, 1, 0},
        {"disabled", false, true, true, 0, 1},
        {"hidden", true, false, true, 0, 1},
        {"disabled, no handler", false, true, false, 0, 0},
        {"hidden, no handler", true, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearGlobalHotKeys();
        int itemRuns = 0;
        int handlerRuns = 0;
        QAction *item = countedAction("mi_partsearch", &itemRuns);
        item->setEnabled(c.enabled);
        item->setVisible(c.visible);
        std::function<void()> handler;
        if (c.withHandler)
            handler = [&handlerRuns] { ++handlerRuns; };
        RegisterGlobalHotKey(keys(Qt::Key_F12), item, handler);
        EXPECT_TRUE(ExecuteGlobalHotKey(keys(Qt::Key_F12))) << "the key is the table's either way";
        EXPECT_EQ(itemRuns, c.itemRuns);
        EXPECT_EQ(handlerRuns, c.handlerRuns);
        EXPECT_FALSE(ExecuteGlobalHotKey(keys(Qt::Key_F11)));
        EXPECT_EQ(itemRuns + handlerRuns, c.itemRuns + c.handlerRuns);
    }
}

TEST_F(GlobalHotKeysTest, NothingRunsWhileTheHotKeyDialogIsOpen)
{
    int runs = 0;
    int handlerRuns = 0;
    RegisterGlobalHotKey(keys(Qt::Key_F5), countedAction("mi_a", &runs));
    RegisterGlobalHotKey(keys(Qt::Key_F6), nullptr, [&handlerRuns] { ++handlerRuns; });
    SetHotKeyDialogOpen(true);
    EXPECT_TRUE(HotKeyDialogOpen());
    EXPECT_FALSE(ExecuteGlobalHotKey(keys(Qt::Key_F5)));
    EXPECT_FALSE(ExecuteGlobalHotKey(keys(Qt::Key_F6)));
    EXPECT_TRUE(IsGlobalHotKey(keys(Qt::Key_F5))) << "the table itself stays";
    SetHotKeyDialogOpen(false);
    EXPECT_TRUE(ExecuteGlobalHotKey(keys(Qt::Key_F5)));
    EXPECT_TRUE(ExecuteGlobalHotKey(keys(Qt::Key_F6)));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(GlobalHotKeysTest, AnEntryWhoseItemIsDestroyedRunsItsHandlerOrGivesTheKeyFree)
{
    int handlerRuns = 0;
    int runs = 0;
    auto *withHandler = new QAction(&owner);
    auto *withoutHandler = new QAction(&owner);
    RegisterGlobalHotKey(keys(Qt::Key_F7), withHandler, [&handlerRuns] { ++handlerRuns; });
    RegisterGlobalHotKey(keys(Qt::Key_F8), withoutHandler);
    delete withHandler;
    delete withoutHandler;

    EXPECT_TRUE(ExecuteGlobalHotKey(keys(Qt::Key_F7)));
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_FALSE(IsGlobalHotKey(keys(Qt::Key_F8)));
    EXPECT_FALSE(ExecuteGlobalHotKey(keys(Qt::Key_F8)));
    EXPECT_EQ(GlobalHotKeys().size(), 1);
    EXPECT_NO_THROW(RegisterGlobalHotKey(keys(Qt::Key_F8), countedAction("again", &runs)));
    EXPECT_TRUE(ExecuteGlobalHotKey(keys(Qt::Key_F8)));
    EXPECT_EQ(runs, 1);
}

TEST_F(GlobalHotKeysTest, RemoveKeepsTheOrderAndClearEmptiesTheTable)
{
    int runs = 0;
    QAction *a = countedAction("a", &runs);
    QAction *b = countedAction("b", &runs);
    QAction *c = countedAction("c", &runs);
    RegisterGlobalHotKey(keys(Qt::Key_F2), a);
    RegisterGlobalHotKey(keys(Qt::Key_F3), b);
    RegisterGlobalHotKey(keys(Qt::Key_F4), c);

    RemoveGlobalHotKey(keys(Qt::Key_F3));
    RemoveGlobalHotKey(keys(Qt::Key_F9)); // not there: nothing
    QList<TGlobalHotKey> all = GlobalHotKeys();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].MenuItem, a);
    EXPECT_EQ(all[1].MenuItem, c);
    EXPECT_EQ(b->shortcut(), keys(Qt::Key_F3)) << "removing leaves the item's shortcut";
    EXPECT_FALSE(ExecuteGlobalHotKey(keys(Qt::Key_F3)));

    ClearGlobalHotKeys();
    EXPECT_TRUE(GlobalHotKeys().isEmpty());
    EXPECT_FALSE(IsGlobalHotKey(keys(Qt::Key_F2)));
    EXPECT_FALSE(ExecuteGlobalHotKey(keys(Qt::Key_F4)));
    EXPECT_EQ(runs, 0);
}

// A main window (a form with a menu bar) and a second window of the program.
class GlobalHotKeyWindowsTest : public GlobalHotKeysTest
{
protected:
    void SetUp() override
    {
        GlobalHotKeysTest::SetUp();
        mainWindow = std::make_unique<TZForm>();
        mainWindow->setObjectName(QStringLiteral("MainForm"));
        auto *layout = new QVBoxLayout(mainWindow.get());
        auto *bar = new QMenuBar(mainWindow.get());
        layout->setMenuBar(bar);
        QMenu *menu = bar->addMenu(QStringLiteral("&Settings"));
        refresh = menu->addAction(QStringLiteral("Refresh settings"));
        refresh->setObjectName(QStringLiteral("mi_refresh"));
        QObject::connect(refresh, &QAction::triggered, [this] { ++runs; });
        mainEdit = new TZEdit(mainWindow.get());
        layout->addWidget(mainEdit);

        otherWindow = std::make_unique<TZForm>();
        otherWindow->setObjectName(QStringLiteral("PartnerForm"));
        auto *otherLayout = new QVBoxLayout(otherWindow.get());
        otherEdit = new TZEdit(otherWindow.get());
        otherLayout->addWidget(otherEdit);
    }
    void TearDown() override
    {
        otherWindow.reset();
        mainWindow.reset();
        GlobalHotKeysTest::TearDown();
    }

    std::unique_ptr<TZForm> mainWindow;
    std::unique_ptr<TZForm> otherWindow;
    QAction *refresh = nullptr;
    TZEdit *mainEdit = nullptr;
    TZEdit *otherEdit = nullptr;
    int runs = 0;
};

TEST_F(GlobalHotKeyWindowsTest, OneKeyPressRunsTheItemOnceInWhicheverWindowItIsTyped)
{
    struct Case
    {
        const char *name;
        Qt::ShortcutContext context;
        bool inMainWindow;
        QKeyCombination key;
    };
    const Case cases[] = {
        {"main window, window shortcut", Qt::WindowShortcut, true, Qt::Key_F10},
        {"other window, window shortcut", Qt::WindowShortcut, false, Qt::Key_F10},
        {"main window, application shortcut", Qt::ApplicationShortcut, true, Qt::Key_F10},
        {"other window, application shortcut", Qt::ApplicationShortcut, false, Qt::Key_F10},
        {"other window, Ctrl+R", Qt::WindowShortcut, false, Qt::CTRL | Qt::Key_R},
        {"main window, Ctrl+R", Qt::WindowShortcut, true, Qt::CTRL | Qt::Key_R},
    };
    ASSERT_TRUE(qiro::test::showAndActivate(mainWindow.get()));
    ASSERT_TRUE(qiro::test::showAndActivate(otherWindow.get()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearGlobalHotKeys();
        runs = 0;
        refresh->setShortcutContext(c.context);
        RegisterGlobalHotKey(keys(c.key), refresh);
        TZForm *window = c.inMainWindow ? mainWindow.get() : otherWindow.get();
        TZEdit *edit = c.inMainWindow ? mainEdit : otherEdit;
        ASSERT_TRUE(qiro::test::showAndActivate(window));
        edit->setFocus();
        QTest::keyClick(edit, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(edit->text().isEmpty()) << "the key went no further";
    }
}

TEST_F(GlobalHotKeyWindowsTest, KeysOfOtherWindowsFollowTheTableState)
{
    int handlerRuns = 0;
    ASSERT_TRUE(qiro::test::showAndActivate(otherWindow.get()));
    otherEdit->setFocus();

    // Not a global key: the edit gets it.
    QTest::keyClick(otherEdit, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(otherEdit, Qt::Key_X);
    EXPECT_EQ(otherEdit->text(), QStringLiteral("x"));

    RegisterGlobalHotKey(keys(Qt::Key_X), refresh, [&handlerRuns] { ++handlerRuns; });
    QTest::keyClick(otherEdit, Qt::Key_X);
    EXPECT_EQ(runs, 1);

    refresh->setEnabled(false);
    QTest::keyClick(otherEdit, Qt::Key_X);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(handlerRuns, 1);

    SetHotKeyDialogOpen(true);
    QTest::keyClick(otherEdit, Qt::Key_X);
    EXPECT_EQ(runs + handlerRuns, 2) << "suspended: nothing runs";
    EXPECT_EQ(otherEdit->text(), QStringLiteral("xx")) << "and the key reaches the edit";
}

TEST_F(GlobalHotKeyWindowsTest, StoredShortcutsGoToTheNamedItems)
{
    QMenu *extra = new QMenu(mainWindow.get());
    QAction *partner = extra->addAction(QStringLiteral("Partners"));
    partner->setObjectName(QStringLiteral("mi_partner"));
    QAction *keep = extra->addAction(QStringLiteral("Keep"));
    keep->setObjectName(QStringLiteral("mi_keep"));
    keep->setShortcut(keys(Qt::Key_F4));
    QAction *global = extra->addAction(QStringLiteral("Global"));
    global->setObjectName(QStringLiteral("mi_global"));

    const QList<TShortcutRow> rows = {
        {QStringLiteral("TREVIX"), QStringLiteral("mi_partner"), QStringLiteral("F8")},
        {QStringLiteral("SHORTCUTS"), QStringLiteral("mi_refresh"), QStringLiteral("CTRL+R")},
        {QStringLiteral("SHORTCUTS"), QStringLiteral("MI_PARTNER"), QStringLiteral("F5")},
        {QStringLiteral("SHORTCUTS"), QStringLiteral("mi_keep"), QString()},
        {QStringLiteral("SHORTCUTS"), QStringLiteral("mi_keep"), QStringLiteral("Ctrl+Foo")},
        {QStringLiteral("SHORTCUTS"), QStringLiteral("mi_nothing"), QStringLiteral("F6")},
        {QStringLiteral("GLOBAL_SHORTCUTS"), QStringLiteral("mi_global"), QStringLiteral("F7")},
    };
    EXPECT_EQ(ApplyMenuShortcuts(mainWindow.get(), rows), 2);
    EXPECT_EQ(refresh->shortcut(), keys(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(partner->shortcut(), keys(Qt::Key_F5));
    EXPECT_EQ(keep->shortcut(), keys(Qt::Key_F4));
    EXPECT_TRUE(global->shortcut().isEmpty());
    EXPECT_TRUE(GlobalHotKeys().isEmpty()) << "ordinary shortcuts stay out of the table";
    EXPECT_EQ(ApplyMenuShortcuts(nullptr, rows), 0);
}

TEST_F(GlobalHotKeyWindowsTest, LoadingEntersTheGlobalRowsAndSkipsTakenKeys)
{
    QMenu *extra = new QMenu(mainWindow.get());
    QAction *partner = extra->addAction(QStringLiteral("Partners"));
    partner->setObjectName(QStringLiteral("mi_partner"));
    QAction *stock = extra->addAction(QStringLiteral("Stock"));
    stock->setObjectName(QStringLiteral("mi_stock"));
    int relogins = 0;
    QAction *relogin = countedAction("relogin", &relogins);
    RegisterGlobalHotKey(keys(Qt::Key_F10), relogin);

    const QList<TShortcutRow> rows = {
        {QStringLiteral("SHORTCUTS"), QStringLiteral("mi_refresh"), QStringLiteral("F3")},
        {QStringLiteral("GLOBAL_SHORTCUTS"), QStringLiteral("mi_partner"), QStringLiteral("F10")},
        {QStringLiteral("GLOBAL_SHORTCUTS"), QStringLiteral("mi_stock"), QStringLiteral("Shift+Ctrl+F5")},
        {QStringLiteral("GLOBAL_SHORTCUTS"), QStringLiteral("mi_nothing"), QStringLiteral("F6")},
        {QStringLiteral("GLOBAL_SHORTCUTS"), QStringLiteral("mi_partner"), QStringLiteral("nonsense")},
    };
    LoadShortcuts(mainWindow.get(), rows);
    EXPECT_EQ(refresh->shortcut(), keys(Qt::Key_F3));
    EXPECT_FALSE(IsGlobalHotKey(keys(Qt::Key_F3)));
    const QList<TGlobalHotKey> all = GlobalHotKeys();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].MenuItem, relogin) << "the key registered first stays";
    EXPECT_EQ(all[1].MenuItem, stock);
    EXPECT_EQ(stock->shortcut(), keys(Qt::SHIFT | Qt::CTRL | Qt::Key_F5));
    EXPECT_TRUE(partner->shortcut().isEmpty());
}

TEST(ShortcutRowsTest, RowsComeFromTheProfileDataSet)
{
    TZMemTable table;
    table.FieldDefs().Add(QStringLiteral("section"), ftString, 40);
    table.FieldDefs().Add(QStringLiteral("code"), ftString, 40);
    table.FieldDefs().Add(QStringLiteral("str_value"), ftString, 40);
    table.Open();
    table.AppendRecord({"SHORTCUTS", "mi_refresh", "CTRL+R"});
    table.AppendRecord({"GLOBAL_SHORTCUTS", "mi_partner", "F5"});
    table.AppendRecord({"TREVIX", "PendingReports", QVariant()});

    const QList<TShortcutRow> rows = ShortcutRowsFromDataSet(table);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Section, QStringLiteral("SHORTCUTS"));
    EXPECT_EQ(rows[0].Code, QStringLiteral("mi_refresh"));
    EXPECT_EQ(rows[0].StrValue, QStringLiteral("CTRL+R"));
    EXPECT_EQ(rows[1].Code, QStringLiteral("mi_partner"));
    EXPECT_EQ(rows[2].Section, QStringLiteral("TREVIX"));
    EXPECT_TRUE(rows[2].StrValue.isEmpty());

    TZMemTable wrong;
    wrong.FieldDefs().Add(QStringLiteral("section"), ftString, 40);
    wrong.Open();
    EXPECT_THROW(ShortcutRowsFromDataSet(wrong), Exception);
}

} // namespace
