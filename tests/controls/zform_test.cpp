/*
 * Drives real form windows with simulated keys, shows and modal runs, and checks what a user or
 * caller would notice: the text that reaches a control, the window title, the cursor, the focus
 * and the geometry. A typical case builds a form on the stack, registers its callbacks, shows and
 * activates the window, gives a child the focus and then sends input to it. The caption suffix,
 * the global hot key handler and the screen cursor stack belong to the process and not to a form,
 * so a test that changes one has to put it back. Creation has a second step after the constructor,
 * run by the event loop or by calling FinishCreate(), and the caption tests depend on it.
 */
#include "controls/zform.h"
#include "controls/scrollpage.h"
#include "controls/zutils.h"
#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// A form with one edit that takes the typed keys.
class EditForm : public TZForm
{
public:
    // Both texts are test data. The object name is looked up in the creation log, and the window
    // title "Partners" is the default caption that the caption tests expect to find again after
    // FinishCreate(). The constructor leaves creation unfinished, so a test can look at the form
    // before and after that step.
    EditForm()
    {
        setObjectName(QStringLiteral("EditForm"));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edit"));
        setWindowTitle(QStringLiteral("Partners"));
    }
    QLineEdit *edit;
};

// One row of the scanner table. The typed characters are divided between the scans and the edit:
// what lies between a complete prefix and postfix belongs to scans, and what the scanner lets
// through belongs to reachedEdit.
struct ScanCase
{
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique there and hold nothing but letters, digits and underscores, as GoogleTest
    // demands.
    const char *name;
    QString prefix;
    QString postfix;
    QString typed;
    QStringList scans;   // OnScan calls
    QString reachedEdit; // what the focused control received
};

class ScannerTest : public ::testing::TestWithParam<ScanCase>
{
};

// Sends the text one character at a time to the focused edit, so the form has to take scanner keys
// before the child sees them. With prefix "AB", postfix "#" and the text "AB12#x", the "A" still
// reaches the edit because the prefix is not complete yet. "B" completes it and is held back, "12"
// is collected, "#" delivers the scan and "x" is ordinary typing again. The result is one scan
// "12" and the edit text "Ax".
TEST_P(ScannerTest, ReadsCodesBetweenPrefixAndPostfix)
{
    const ScanCase &c = GetParam();
    EditForm form;
    form.SetScanPrefix(c.prefix);
    form.SetScanPostfix(c.postfix);
    QStringList scans;
    form.OnScan = [&](QObject *sender, const QString &text) {
        EXPECT_EQ(sender, &form);
        scans.append(text);
    };
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    form.edit->setFocus();
    qiro::test::typeText(form.edit, c.typed);
    EXPECT_EQ(scans, c.scans);
    EXPECT_EQ(form.edit->text(), c.reachedEdit);
    // Holds for the rows without a scan as well: keys that merely pass through must not leave the
    // form waiting for a postfix.
    EXPECT_FALSE(form.Scanning());
}

// With either the prefix or the postfix empty, scanning is off and the delimiters are plain text.
// In "AAB" the second "A" drops the match instead of beginning a new one, so "B" completes
// nothing. With the postfix "##", the single "#" in "$a#b##" stays part of the code. Inside a code
// "ö" and "Ö" are read as "0" and "ü" and "Ü" as "-", which turns "[ÖüÜ]" into "0--".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerTest,
    ::testing::Values(
        ScanCase{"HashCodeWithMappedCharacter", "#", "#", QStringLiteral("#12ö#"), {"120"}, ""},
        ScanCase{"OnlyPrefixSetPassesKeys", "#", "", QStringLiteral("#12#"), {}, "#12#"},
        ScanCase{"OnlyPostfixSetPassesKeys", "", "#", QStringLiteral("#12#"), {}, "#12#"},
        ScanCase{"RepeatedFirstCharacterResetsTheMatch", "AB", "#", QStringLiteral("AAB"), {}, "AAB"},
        ScanCase{"FirstPrefixCharacterReachesTheControl", "AB", "#", QStringLiteral("AB12#x"), {"12"}, "Ax"},
        ScanCase{"TwoCharacterPostfix", "$", "##", QStringLiteral("$a#b##"), {"a#b"}, ""},
        ScanCase{"UmlautsBecomeZeroAndDash", "[", "]", QStringLiteral("[ÖüÜ]"), {"0--"}, ""},
        ScanCase{"TwoScansInARow", "#", "#", QStringLiteral("#1##2#z"), {"1", "2"}, "z"}),
    [](const auto &info) { return std::string(info.param.name); });

// The prefix changes in the middle of a scan, after "#1". The "1" already collected is dropped and
// not handed on to the edit, which is why the edit ends with "2" and not "12".
TEST(ZFormScanner, ChangingThePrefixLeavesScanning)
{
    EditForm form;
    form.SetScanPrefix(QStringLiteral("#"));
    form.SetScanPostfix(QStringLiteral("#"));
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    form.edit->setFocus();
    qiro::test::typeText(form.edit, QStringLiteral("#1"));
    EXPECT_TRUE(form.Scanning());
    form.SetScanPrefix(QStringLiteral("@"));
    EXPECT_FALSE(form.Scanning());
    qiro::test::typeText(form.edit, QStringLiteral("2"));
    EXPECT_EQ(form.edit->text(), QStringLiteral("2"));
}

// The handler throws on the first code and accepts the second. Two calls prove that the scanner
// went back to its waiting state in spite of the exception; otherwise "#2#" would be read as the
// rest of the first scan. The message list proves that the error was shown once.
TEST(ZFormScanner, AnErrorOfTheHandlerIsShownAndTheNextScanStartsAfresh)
{
    BaseMessageCapture messages;
    EditForm form;
    form.SetScanPrefix(QStringLiteral("#"));
    form.SetScanPostfix(QStringLiteral("#"));
    int calls = 0;
    form.OnScan = [&](QObject *, const QString &) {
        if (++calls == 1)
            throw Exception(QStringLiteral("unknown code"));
    };
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    form.edit->setFocus();
    qiro::test::typeText(form.edit, QStringLiteral("#1##2#"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("unknown code")});
}

// The suffix applies to the whole process, so a test that set one would change the titles seen by
// the tests after it. TearDown() also runs when an ASSERT has left the test body early.
class ZFormCaptionTest : public ::testing::Test
{
protected:
    void TearDown() override { SetFormCaptionSuffix(QString()); }
};

// In spite of its name, the caption prefix stands behind the text: "Partnerek" + " [2]" + " - Site
// | Brand 2024". A change of language replaces the text and keeps both additions, while
// SetUseCaptionPrefix(false) takes away the suffix together with the prefix and leaves the bare
// "Partners".
TEST_F(ZFormCaptionTest, TitleIsTextPrefixAndSuffixAndFollowsTheLanguage)
{
    FakeLanguageSource source;
    source.Put(500, QStringLiteral("Partnerek"), QStringLiteral("Partners"));
    source.SetActiveLanguage(0);
    EditForm form;
    form.Language()->SetLanguageID(500);
    form.SetCaptionPrefix(QStringLiteral(" [2]"));
    form.FinishCreate();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Partnerek [2]"));

    SetFormCaptionSuffix(QStringLiteral(" - Site | Brand 2024"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Partnerek [2] - Site | Brand 2024"));

    source.SetActiveLanguage(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Partners [2] - Site | Brand 2024"));

    form.SetUseCaptionPrefix(false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Partners"));
}

// Sends the same context menu event twice, once with the language source editable and once not.
// The offered entry has to carry the form's own language ID, 500, through to the editor.
TEST_F(ZFormCaptionTest, InTranslationModeTheWindowsMenuChangesItsCaption)
{
    FakeLanguageSource source;
    source.Put(500, QStringLiteral("Partnerek"), QStringLiteral("Partners"));
    source.SetActiveLanguage(0);
    EditorSpy editor;
    EditForm form;
    form.Language()->SetLanguageID(500);
    form.FinishCreate();
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    // Offered without the Ctrl key, only in translation mode.
    struct Case
    {
        const char *name;
        bool editable;
        bool offered;
    };
    const Case cases[] = {{"translation mode", true, true}, {"normal use", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        source.SetEditable(c.editable);
        editor.ids.clear();
        QStringList entries;
        // Queued before the event is sent, because an open popup menu may hold up sendEvent()
        // until it is closed. The callback then runs inside the menu's own loop, notes the entries
        // and ends the menu by a click or by close(). With no popup it returns at once and leaves
        // entries empty, which is what the second row expects.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                entries << a->text();
            if (!menu->actions().isEmpty())
                qiro::test::clickMenuItem(menu, menu->actions().constFirst());
            else
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&form, &event);
        // Where no menu opened, the timer may still be pending. It must fire here, while the
        // entries list it refers to is still in scope.
        QApplication::processEvents();
        if (c.offered) {
            EXPECT_EQ(entries, QStringList{QStringLiteral("Felirat módosítása...")});
            EXPECT_EQ(editor.ids, QList<int>{500});
        } else {
            EXPECT_TRUE(entries.isEmpty()) << entries.join(u'|').toStdString();
            EXPECT_TRUE(editor.ids.isEmpty());
        }
    }
}

// The second change is the telling one: the title becomes "Partners | Y" and not "Partners | X |
// Y". So a title is built anew from the stored text and is not extended from the title on display.
TEST_F(ZFormCaptionTest, SuffixChangeRebuildsEveryOpenForm)
{
    EditForm a;
    EditForm b;
    b.setWindowTitle(QStringLiteral("Vehicles"));
    a.FinishCreate();
    b.FinishCreate();
    SetFormCaptionSuffix(QStringLiteral(" | X"));
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Partners | X"));
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Vehicles | X"));
    SetFormCaptionSuffix(QStringLiteral(" | Y"));
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Partners | Y"));
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Vehicles | Y"));
}

// A run of line breaks and the blanks around it shrinks to one blank, so " \r\n " becomes " " and
// "a\nb\r\rc" becomes "a b c". Setting the displayed title back must then recognise the suffix in
// this one-line shape. If it were compared with the raw suffix, it would be stored as part of the
// caption and appear twice.
TEST_F(ZFormCaptionTest, ATitleIsOneLineWhateverTheSuffixHolds)
{
    EditForm form;
    form.FinishCreate();
    const struct
    {
        const char *suffix;
        const char *title;
    } cases[] = {
        {" - reference (127.0.0.1) \r\n BP(001) | Instance: 1",
         "Partners - reference (127.0.0.1) BP(001) | Instance: 1"},
        {" - a\nb\r\rc | 1", "Partners - a b c | 1"},
        {" - plain | 1", "Partners - plain | 1"},
    };
    for (const auto &c : cases) {
        SetFormCaptionSuffix(QString::fromLatin1(c.suffix));
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.title)) << c.suffix;
        // The title read back is still the window's own text.
        form.setWindowTitle(form.windowTitle());
        EXPECT_EQ(form.Language()->DefCaption(), QStringLiteral("Partners")) << c.suffix;
    }
}

// Works from the end of "&Orders (P) | S": without the suffix " | S", the prefix " (P)" and the
// ampersand, "Orders" remains as the stored caption. The title is then composed again, so both
// additions appear once.
TEST_F(ZFormCaptionTest, TitleSetInCodeIsStoredWithoutSuffixPrefixAndAmpersand)
{
    SetFormCaptionSuffix(QStringLiteral(" | S"));
    EditForm form;
    form.SetCaptionPrefix(QStringLiteral(" (P)"));
    form.FinishCreate();
    form.setWindowTitle(QStringLiteral("&Orders (P) | S"));
    EXPECT_EQ(form.Language()->DefCaption(), QStringLiteral("Orders"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orders (P) | S"));
}

// Here the event loop finishes the creation, not a direct call: the flag is false right after the
// constructor and true after one processEvents(). A cursor depth of 0 shows that the cursor pushed
// during creation was taken back as well.
TEST(ZFormCreation, LogsTheCreatedFormWithItsName)
{
    LogLines log;
    EditForm form;
    EXPECT_FALSE(form.CreateFinished());
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.CreateFinished());
    EXPECT_TRUE(log.text().contains(QStringLiteral("Created form EditForm ")));
    EXPECT_EQ(form.Language()->DefCaption(), QStringLiteral("Partners"));
    EXPECT_EQ(qiro::ScreenCursorDepth(), 0);
}

// The form's cursor lies under one that was pushed later. FinishCreate() has to remove its own
// entry from below and leave the top one alone; a plain pop would take away CursorNetWait2 and
// show CursorFormCreate again. One more pop must then lead straight back to the cursor from before
// the form.
TEST(ZFormCreation, CreationCursorIsTakenBackEvenUnderALaterPush)
{
    const int before = qiro::CurrentScreenCursor();
    auto form = std::make_unique<EditForm>();
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorFormCreate);
    PushScreenCursor(qiro::CursorNetWait2);
    form->FinishCreate();
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorNetWait2);
    PopScreenCursor();
    EXPECT_EQ(qiro::CurrentScreenCursor(), before);
    EXPECT_EQ(qiro::ScreenCursorDepth(), 0);
}

// A control with the published switches of the framework's controls.
class SoftControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabled MEMBER soft)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER autoControl)
public:
    using QWidget::QWidget;
    // Reached through the property names declared above, since the form cannot know a class that
    // is local to this test. A false autoControl means that the control opts out of being switched
    // by its form.
    bool soft = false;
    bool autoControl = true;
};

// Has the opt-in property but no SoftDisabled one, so the form has to fall back on Qt's own
// enabled state for it.
class EnabledOnlyControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER autoControl)
public:
    using QWidget::QWidget;
    bool autoControl = true;
};

// Declares ExtEnabled and so takes part in the form's extended enabling. A plain QLineEdit next to
// it has no such property and serves as the counterexample.
class ExtControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ExtEnabled MEMBER ext)
public:
    using QWidget::QWidget;
    bool ext = true;
};

// Covers the possible reactions side by side: a control with SoftDisabled gets that property, one
// that opted out keeps its state, one with the opt-in alone is disabled the Qt way, and one
// without these properties is left as it is. The inner control sits below the scroll box's content
// widget, so it is reached only if the form walks through containers. Switching back must undo
// each of the changes.
TEST(ZFormSoftDisable, ReachesEveryLevelThroughContainers)
{
    TZForm form;
    auto *soft = new SoftControl(&form);
    auto *optOut = new SoftControl(&form);
    optOut->autoControl = false;
    auto *check = new EnabledOnlyControl(&form);
    auto *plain = new QLineEdit(&form);
    auto *box = new TZScrollBox(&form);
    auto *content = new QWidget;
    auto *inner = new SoftControl(content);
    box->setWidget(content);

    form.SetSoftDisabled(true);
    EXPECT_TRUE(soft->soft);
    EXPECT_FALSE(optOut->soft);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_TRUE(box->SoftDisabled());
    EXPECT_TRUE(inner->soft);

    form.SetSoftDisabled(false);
    EXPECT_FALSE(soft->soft);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(box->SoftDisabled());
    EXPECT_FALSE(inner->soft);
}

// With extended enabling on, Enabled() and Qt's isEnabled() part ways: the form remembers false
// while the window itself stays usable and the ExtEnabled child alone is disabled. Turning the
// mode off while Enabled() is still false makes the stored state count for the window again, hence
// the final isEnabled() of false.
TEST(ZFormExtEnabled, WindowStaysEnabledAndOnlyExtChildrenFollow)
{
    TZForm form;
    auto *ext = new ExtControl(&form);
    auto *plain = new QLineEdit(&form);
    form.SetExtEnabled(true);
    form.SetEnabled(false);
    EXPECT_FALSE(form.Enabled());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(ext->isEnabled());
    EXPECT_TRUE(plain->isEnabled());

    form.SetEnabled(true);
    EXPECT_TRUE(ext->isEnabled());

    // Disabled the Qt way, the window still stays usable.
    form.setEnabled(false);
    EXPECT_FALSE(form.Enabled());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(ext->isEnabled());
    EXPECT_TRUE(plain->isEnabled());

    form.SetExtEnabled(false);
    EXPECT_FALSE(form.isEnabled());
}

// The handler is global, and one of these tests installs a lambda that refers to its own local
// list. It has to be removed before a later test presses a key, or that lambda would write to a
// list that is gone.
class ZFormKeysTest : public ::testing::Test
{
protected:
    void TearDown() override { qiro::SetGlobalHotKeyHandler({}); }
};

// The handler is asked about both key presses but claims only Ctrl+R. The plain "r" is refused by
// it and therefore reaches the edit. The size is asserted first because the next line indexes the
// list.
TEST_F(ZFormKeysTest, GlobalHotKeyRunsAndTheControlDoesNotSeeTheKey)
{
    QList<QKeyCombination> asked;
    qiro::SetGlobalHotKeyHandler([&](const QKeyCombination &key) {
        asked.append(key);
        return key == QKeyCombination(Qt::ControlModifier, Qt::Key_R);
    });
    EditForm form;
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    form.edit->setFocus();
    qiro::test::pressKey(form.edit, Qt::Key_R, Qt::ControlModifier);
    qiro::test::typeText(form.edit, QStringLiteral("r"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], QKeyCombination(Qt::ControlModifier, Qt::Key_R));
    EXPECT_EQ(form.edit->text(), QStringLiteral("r"));
}

// An exception thrown by the handler must not travel on through Qt's event delivery. The form
// turns it into one message, and the key press returns normally.
TEST_F(ZFormKeysTest, ErrorOfAHotKeyActionIsShownAndSwallowed)
{
    BaseMessageCapture messages;
    qiro::SetGlobalHotKeyHandler(
        [](const QKeyCombination &) -> bool { throw Exception(QStringLiteral("no right")); });
    EditForm form;
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    form.edit->setFocus();
    qiro::test::pressKey(form.edit, Qt::Key_F5);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("no right")});
}

// Describes three nested levels: the form, a panel in it and an edit in the panel. An empty topic
// means that the level has none and the search goes on outwards.
struct HelpCase
{
    const char *name;
    QString formTopic;
    QString panelTopic;
    // Turns the panel's topic into an anchor within the form's topic: "form.htm" and "panel" give
    // "form.htm#panel".
    bool panelUsesFormTopic;
    QString editTopic;
    QString expected; // empty: nothing opens
};

class ZFormHelpTest : public ::testing::TestWithParam<HelpCase>
{
};

// The lookup starts at the focused edit and climbs to the panel and then the form until it finds a
// topic. The panel and the edit are plain Qt widgets, so their topics are set as dynamic
// properties. The viewer receives the help file and the topic joined by "|".
TEST_P(ZFormHelpTest, F1ShowsTheTopicOfTheFocusedControl)
{
    const HelpCase &c = GetParam();
    FakeHelpViewer viewer;
    qiro::SetApplicationHelpFile(QStringLiteral("/opt/qiro/help.chm"));
    TZForm form;
    form.SetTopic(c.formTopic);
    auto *panel = new QWidget(&form);
    panel->setProperty("Topic", c.panelTopic);
    panel->setProperty("UseFormTopic", c.panelUsesFormTopic);
    auto *edit = new QLineEdit(panel);
    edit->setProperty("Topic", c.editTopic);
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    edit->setFocus();
    qiro::test::pressKey(edit, Qt::Key_F1);
    if (c.expected.isEmpty())
        EXPECT_TRUE(viewer.shown.isEmpty());
    else
        EXPECT_EQ(viewer.shown, QStringList{QStringLiteral("/opt/qiro/help.chm|") + c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZFormHelpTest,
    ::testing::Values(HelpCase{"OwnTopic", "form.htm", "", false, "edit.htm", "edit.htm"},
                      HelpCase{"ParentTopic", "form.htm", "panel.htm", false, "", "panel.htm"},
                      HelpCase{"ParentWithFormTopic", "form.htm", "panel", true, "", "form.htm#panel"},
                      HelpCase{"FallsBackToTheWindow", "form.htm", "", false, "", "form.htm"},
                      HelpCase{"NoTopicAnywhere", "", "", false, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The answer has to be arranged before exec(), which does not return until the dialog is closed.
// The plain show() comes first and is hidden again, so the single call counted at the end can come
// only from the modal run.
TEST(ZFormShowModal, OnShowModalFiresOnlyForModalShows)
{
    int calls = 0;
    TZForm form;
    form.OnShowModal = [&](QObject *) { ++calls; };
    form.show();
    EXPECT_EQ(calls, 0);
    form.hide();
    auto *answer = qiro::test::answerNextModal(mrOk, &form);
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_TRUE(answer->answered());
    EXPECT_EQ(calls, 1);
}

TEST(ZFormShowModal, AnErrorOfOnShowModalClosesTheWindowAndComesOutOfExec)
{
    TZForm form;
    form.OnShowModal = [](QObject *) { throw Exception(QStringLiteral("cannot open")); };
    // A way out in case the error does not come: exec() would then be answered and ADD_FAILURE()
    // reached, where the test would otherwise wait for good.
    auto *guard = qiro::test::answerNextModal(mrOk, &form);
    try {
        form.exec();
        ADD_FAILURE() << "exec() did not raise";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("cannot open"));
    }
    EXPECT_FALSE(form.isVisible());
    delete guard;
}

// A self-closing notice or a window that has just closed itself may still be the active
// window when the next dialog opens; its deferred deletion must not take that dialog along.
TEST(ZFormOwner, AWindowClosedForDeletionDoesNotOwnTheNextDialog)
{
    QWidget main;
    main.show();
    QPointer<QWidget> notice = new QWidget(&main, Qt::Tool);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
    auto *inside = new QWidget(notice);
    // With WA_DeleteOnClose, close() merely schedules the deletion, so the window still exists and
    // could still be picked as an owner. The assertion after it makes sure the test really is in
    // that in-between state.
    notice->close();
    ASSERT_TRUE(notice);

    // The requested parent is a child of the closing window, so the form must look at the window
    // around it and climb on to main.
    QPointer<TZForm> form = new TZForm(inside);
    EXPECT_EQ(form->parentWidget(), &main);
    QWidget unshown;
    unshown.setAttribute(Qt::WA_DeleteOnClose);
    // Being hidden is not enough to be passed over, since a window that has not been shown yet is
    // hidden too. As both objects live on the stack, the child must be declared after its parent,
    // so that it is destroyed first and the parent does not delete it.
    TZForm owned(&unshown);
    EXPECT_EQ(owned.parentWidget(), &unshown); // a window not shown yet owns its dialogs

    delete notice.data(); // what its deferred deletion does, whichever event loop runs it
    ASSERT_TRUE(form);
    EXPECT_EQ(form->parentWidget(), &main);
    delete form.data();
}

TEST(ZFormScrollPage, ATallPageScrollsInsteadOfGrowingItsWindow)
{
    QTabWidget tabs;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_tall"));
    auto *rows = new QVBoxLayout(page);
    QLineEdit *first = nullptr, *hidden = nullptr;
    for (int i = 0; i < 40; ++i) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("e%1").arg(i));
        rows->addWidget(edit);
        first = first ? first : edit;
        hidden = edit;
    }
    // Hidden before the page is rebuilt. Moving widgets to another parent affects their visibility
    // in Qt, so this one checks that a deliberately hidden control does not come back.
    hidden->hide();
    const int tallMinimum = rows->totalMinimumSize().height();
    // Guards the meaning of the test: the forty edits must really need more height than the 300
    // pixels given to the tabs, or nothing would have to scroll.
    ASSERT_GT(tallMinimum, 720);

    TZScrollBox *scroll = ScrollPageContent(page);
    tabs.addTab(page, QStringLiteral("Tételek"));
    tabs.resize(400, 300);
    ASSERT_TRUE(qiro::test::showAndActivate(&tabs));
    ASSERT_NE(scroll, nullptr);
    EXPECT_LT(tabs.minimumSizeHint().height(), 300);
    // The controls are the page's still (found under it), laid out as before, shown or hidden as before.
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("e0")), first);
    EXPECT_EQ(scroll->widget()->layout(), rows);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_GT(scroll->widget()->height(), 720); // the content keeps its full height
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(ScrollPageContent(new QWidget(&tabs)), nullptr); // a page without a layout stays as it is
}

// Escape in a form shown inside a window (a list on a card's tab) leaves the window around
// it; the inner form stays as it was, so the page is not left blank.
TEST(ZFormEscape, EscapeInAFormInsideAWindowLeavesTheWindowNotThePage)
{
    TZForm outer;
    auto *layout = new QVBoxLayout(&outer);
    auto *inner = new TZForm(&outer);
    // A form with a parent may still be a window of its own. Clearing the flags makes this one an
    // ordinary child widget, which the assertion below confirms before Escape is sent.
    inner->setWindowFlags(Qt::Widget);
    auto *innerLayout = new QVBoxLayout(inner);
    auto *field = new QLineEdit(inner);
    innerLayout->addWidget(field);
    layout->addWidget(inner);
    ASSERT_FALSE(inner->isWindow());
    ASSERT_TRUE(qiro::test::showAndActivate(&outer));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(outer.isVisible());
    // Asks about the inner form's own state. With the outer window hidden, isVisible() would be
    // false in either case and could not tell the two apart.
    EXPECT_TRUE(inner->isVisibleTo(&outer));
}

// A default name made of the class name and a number is replaced, and its number is carried over
// to the end: "ZForm1" ends in "_1". Other names are taken as given.
TEST(ZFormName, DefaultNamesFollowTheHouseRule)
{
    TZForm form;
    form.SetName(QStringLiteral("ZForm1"));
    EXPECT_EQ(form.objectName(), QStringLiteral("frm_10_Ezer_Forintot_Fizetek_1"));
    form.SetName(QStringLiteral("partner_frm"));
    EXPECT_EQ(form.objectName(), QStringLiteral("partner_frm"));
    // The class's own name without its first letter is a window's designed name: kept,
    // so that each window stores its size under a name of its own.
    form.SetName(QStringLiteral("ZForm"));
    EXPECT_EQ(form.objectName(), QStringLiteral("ZForm"));
}

} // namespace

#include "zform_test.moc"

// A window whose contents ask for more room than any screen has, with its buttons at
// the bottom right.
class TallForm : public TZForm
{
public:
    // The minimum size of body, 2400 by 1800, is what makes the window too large, because the
    // layout passes it on to the form. A test that needs a small window lowers it before resizing.
    explicit TallForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
        : TZForm(parent, flags)
    {
        auto *layout = new QVBoxLayout(this);
        body = new QWidget(this);
        body->setMinimumSize(2400, 1800);
        layout->addWidget(body);
        ok = new QPushButton(QStringLiteral("OK"), this);
        layout->addWidget(ok, 0, Qt::AlignRight);
    }
    QWidget *body;
    QPushButton *ok;
};

TEST(ZFormFitsTheScreen, EveryWindowAndItsButtonsStayWithinTheAvailableArea)
{
    const struct
    {
        const char *name;
        QSize size;
        QPoint at; // (-1, -1): where the window places itself
    } cases[] = {
        {"larger than the screen", QSize(3000, 2200), QPoint(-1, -1)},
        {"small but placed off the screen", QSize(200, 150), QPoint(5000, 4000)},
        {"small and visible", QSize(200, 150), QPoint(20, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TallForm form;
        // The small rows are told apart by their width. The body's minimum must shrink first, or
        // the layout would not let the window go down to 200 by 150.
        if (c.size.width() < 1000)
            form.body->setMinimumSize(100, 50);
        form.resize(c.size);
        if (c.at.x() >= 0)
            form.move(c.at);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QRect area = form.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(form.frameGeometry())) << form.frameGeometry().x() << ","
                                                          << form.frameGeometry().y() << " "
                                                          << form.frameGeometry().width() << "x"
                                                          << form.frameGeometry().height();
        // A window whose controls need more than the screen scrolls them: the button is
        // within reach once scrolled to.
        if (auto *scroll = form.findChild<QScrollArea *>()) {
            EXPECT_GE(form.body->width(), 2400) << "the controls keep their room";
            scroll->ensureWidgetVisible(form.ok);
        }
        // Checked in two coordinate systems: on the screen the button must lie within the
        // available area, and within the form it must not be cut off by the window's edge.
        const QRect button(form.ok->mapToGlobal(QPoint(0, 0)), form.ok->size());
        EXPECT_TRUE(area.contains(button));
        EXPECT_TRUE(form.rect().contains(QRect(form.ok->mapTo(&form, QPoint(0, 0)), form.ok->size())));
        if (c.at == QPoint(20, 30)) {
            EXPECT_EQ(form.pos(), c.at) << "a window that fits stays where it is";
        }
        if (c.size.width() < 1000) {
            EXPECT_EQ(form.size(), c.size) << "a window that fits keeps its size";
        }
    }
}

// Unchanged, the inner form would reach from (100, 100) to about (1000, 800) in a window of 400 by
// 300. It has to be moved and shrunk although its body asks for far more, and its button must
// still be inside the outer window.
TEST(ZFormFitsTheScreen, AFormInsideAnotherStaysWithinIt)
{
    TZForm outer;
    outer.resize(400, 300);
    TallForm inner(&outer, Qt::Widget);
    inner.setWindowFlags(Qt::Widget);
    inner.resize(900, 700);
    inner.move(100, 100);
    inner.show();
    outer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outer));
    EXPECT_TRUE(outer.rect().contains(inner.geometry()))
        << inner.x() << "," << inner.y() << " " << inner.width() << "x" << inner.height();
    EXPECT_TRUE(outer.rect().contains(QRect(inner.ok->mapTo(&outer, QPoint(0, 0)), inner.ok->size())));
}

// Here the scrolling is switched on explicitly and is needed sideways. The assertion on the row's
// minimum width makes sure that 1000 pixels are too few. Afterwards no button may be narrower than
// its size hint, and the buttons must still belong to the form's window although a scroll area now
// holds them.
TEST(ZFormFitsTheScreen, ControlsThatNeedMoreThanTheScreenScrollAndKeepTheirRoom)
{
    TZForm form;
    form.SetScrollWhenTooLarge(true);
    auto *row = new QHBoxLayout(&form);
    QList<QPushButton *> buttons;
    for (int i = 0; i < 24; ++i) {
        buttons << new QPushButton(QStringLiteral("Számla nyomtatása %1").arg(i), &form);
        row->addWidget(buttons.last());
    }
    auto *check = new QCheckBox(QStringLiteral("Vonalkód nyomtatása szükséges"), &form);
    row->addWidget(check);
    ASSERT_GT(row->totalMinimumSize().width(), 2000);
    form.resize(1000, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(form.frameGeometry()));
    for (QPushButton *b : std::as_const(buttons))
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is squeezed";
    EXPECT_GE(check->width(), check->sizeHint().width());
    auto *scroll = form.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr) << "what does not fit scrolls";
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(buttons.first()->window(), &form);
    EXPECT_TRUE(buttons.first()->isVisible());
}

// No buddy is set by the test, so the form has to find the control next to the label in a form
// layout, a horizontal row and a grid. The label "Össz&eg:" is followed by another label and not
// by a field, so it gets no buddy and loses its mark. In "K&&H Bank" the doubled sign stands for a
// literal one and must stay as it is.
TEST(ZFormMnemonics, ALabelsMarkGoesToTheControlItNamesOrIsNotShown)
{
    TZForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *fields = new QFormLayout;
    auto *title = new QLabel(QStringLiteral("&Jogcím:"), &form);
    auto *titleEdit = new QLineEdit(&form);
    fields->addRow(title, titleEdit);
    layout->addLayout(fields);
    auto *line = new QHBoxLayout;
    auto *text = new QLabel(QStringLiteral("S&zöveg:"), &form);
    auto *textEdit = new QLineEdit(&form);
    line->addWidget(text);
    line->addWidget(textEdit);
    layout->addLayout(line);
    auto *grid = new QGridLayout;
    auto *place = new QLabel(QStringLiteral("&Költséghely"), &form);
    auto *placeEdit = new QLineEdit(&form);
    grid->addWidget(place, 0, 0);
    grid->addWidget(placeEdit, 0, 1);
    layout->addLayout(grid);
    auto *alone = new QLabel(QStringLiteral("Össz&eg:"), &form);
    layout->addWidget(alone);
    auto *bank = new QLabel(QStringLiteral("K&&H Bank"), &form);
    layout->addWidget(bank);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(title->buddy(), titleEdit);
    EXPECT_EQ(text->buddy(), textEdit);
    EXPECT_EQ(place->buddy(), placeEdit);
    EXPECT_EQ(alone->buddy(), nullptr);
    EXPECT_EQ(alone->text(), QStringLiteral("Összeg:")) << "a mark that names nothing is not shown";
    EXPECT_EQ(bank->text(), QStringLiteral("K&&H Bank")) << "a doubled mark is the sign itself";
    EXPECT_EQ(text->text(), QStringLiteral("S&zöveg:"));
}
