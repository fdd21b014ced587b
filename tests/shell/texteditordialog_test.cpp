/*
 * Drives the modal text editor through its public entry points and checks what it shows, what it
 * returns and what reaches the memo behind it. Opening the editor blocks until it closes, so a
 * test queues an action on a timer first and opens the editor afterwards; the dialog's own event
 * loop then fires the timer, and the action reads the widgets and closes the window. Findings
 * travel out through captured locals and are compared once the opening call has returned. The seen
 * flag is asserted before them, because without an editor those locals still hold their starting
 * values.
 */
#include "shell/texteditordialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Visibility is part of the match because a dialog object can exist before it is shown or after it
// has closed. Null means not yet shown, and the caller polls again.
TfrmTextEditor *shownEditor()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TfrmTextEditor *>(w); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Runs action on the editor once it is shown. Should none appear, every open
// dialog is rejected so that the test fails instead of hanging.
void onEditor(std::function<void(TfrmTextEditor *)> action, bool *seen, int triesLeft = 50)
{
    // Each look comes 10 ms after the last. Starting at 50 and counting down to 0 gives 51 looks,
    // so giving up takes at least half a second. The lambda is mutable because the action is moved
    // on to the next try.
    QTimer::singleShot(10, [action = std::move(action), seen, triesLeft]() mutable {
        if (TfrmTextEditor *editor = shownEditor()) {
            *seen = true;
            // Runs inside the dialog's event loop, while the call that opened the editor is still
            // waiting.
            action(editor);
            // An action that failed to close the editor fails its test, not the run.
            QPointer<TfrmTextEditor> left = editor;
            // This timer is not cancelled when the editor closes in time, so it may fire during a
            // later test. The QPointer is null by then if the editor was destroyed, and the
            // visibility check skips one that is merely hidden.
            QTimer::singleShot(2000, [left] {
                if (left && left->isVisible())
                    left->done(-1);
            });
            return;
        }
        if (triesLeft > 0) {
            // A new timer is queued instead of looping here, since the event loop has to run in
            // between for the editor to appear.
            onEditor(std::move(action), seen, triesLeft - 1);
            return;
        }
        // On this path seen stays false, which is what the ASSERT_TRUE(run.seen) in the tests
        // reports.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
                dialog->reject();
        }
    });
}

struct EditorRun
{
    bool seen = false;
    // Lies outside the 0 and 1 that the tests expect, so a result that was never set cannot pass
    // for either.
    int result = -1;
};

EditorRun runEditor(std::function<int()> open, std::function<void(TfrmTextEditor *)> action)
{
    EditorRun run;
    onEditor(std::move(action), &run.seen);
    run.result = open();
    return run;
}

} // namespace

TEST(TextEditorDialog, OkWritesBackCancelAndEscapeKeepTheMemo)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmTextEditor *)> close;
        int result;
        QString memoAfter;
    };
    // Two ways to confirm and two to cancel. Escape is sent to the text field, not to a button, so
    // that case also depends on the field not swallowing the key.
    const Case cases[] = {
        {"ok", [](TfrmTextEditor *e) { QTest::mouseClick(e->btnOk, Qt::LeftButton); }, 1, "edited"},
        {"enter", [](TfrmTextEditor *e) { QTest::keyClick(e->btnOk, Qt::Key_Return); }, 1, "edited"},
        {"cancel", [](TfrmTextEditor *e) { QTest::mouseClick(e->btnCancel, Qt::LeftButton); }, 0, "original"},
        {"escape", [](TfrmTextEditor *e) { QTest::keyClick(e->mData, Qt::Key_Escape); }, 0, "original"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TZMemo memo;
        memo.setPlainText(QStringLiteral("original"));
        QString seenText;
        bool closedByIt = false;
        const EditorRun run = runEditor([&] { return EditMemoInTextEditor(&memo); },
                                        [&](TfrmTextEditor *e) {
                                            // Read before the text is replaced, to show that the
                                            // memo's content was copied into the editor.
                                            seenText = e->mData->toPlainText();
                                            // The text is changed in the cancelling cases too;
                                            // otherwise an unchanged memo would prove nothing.
                                            e->mData->setPlainText(QStringLiteral("edited"));
                                            c.close(e);
                                            // Checked right after the input, so an editor that
                                            // only the two-second guard closes does not count as
                                            // closed by the key or click.
                                            closedByIt = !e->isVisible();
                                        });
        ASSERT_TRUE(run.seen);
        EXPECT_TRUE(closedByIt);
        EXPECT_EQ(seenText, QStringLiteral("original"));
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(memo.toPlainText(), c.memoAfter);
    }
}

TEST(TextEditorDialog, CaptionIsTheCallersOrTheDefault)
{
    struct Case
    {
        QString caption;
        QString expected;
    };
    // The default is looked up with GetLangText here as well, so the case does not depend on which
    // language's text is returned. The null caption selects it.
    const Case cases[] = {
        {QString(), GetLangText(1011202, QStringLiteral("Szövegszerkesztő"))},
        {QStringLiteral("Munka szövege"), QStringLiteral("Munka szövege")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        TZMemo memo;
        QString title;
        const EditorRun run = runEditor([&] { return ShowTextEditor(&memo, true, c.caption); },
                                        [&](TfrmTextEditor *e) {
                                            title = e->windowTitle();
                                            e->reject();
                                        });
        ASSERT_TRUE(run.seen);
        // Only the start is compared, which leaves room for something after the caption.
        EXPECT_TRUE(title.startsWith(c.expected)) << title.toStdString();
        // Any title starts with an empty string, so an empty expected text would slip through the
        // check above.
        EXPECT_FALSE(title.isEmpty());
    }
}

TEST(TextEditorDialog, NotEditableMemoCannotBeConfirmed)
{
    struct Case
    {
        const char *name;
        std::function<void(TZMemo &)> prepare;
    };
    const Case cases[] = {
        {"read-only", [](TZMemo &m) { m.setReadOnly(true); }},
        {"disabled", [](TZMemo &m) { m.setEnabled(false); }},
        {"soft-disabled", [](TZMemo &m) { m.SetSoftDisabled(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TZMemo memo;
        memo.setPlainText(QStringLiteral("long text"));
        c.prepare(memo);
        // The starting values are the opposite of what is expected, so each one has to be
        // overwritten by the action to pass.
        bool okEnabled = true, cancelDefault = false, cancelFocused = false, dataLocked = false;
        QString shown;
        const EditorRun run = runEditor([&] { return EditMemoInTextEditor(&memo); },
                                        [&](TfrmTextEditor *e) {
                                            okEnabled = e->btnOk->isEnabled();
                                            // Both buttons are asked, since making Cancel the
                                            // default must also take that role from OK.
                                            cancelDefault =
                                                e->btnCancel->isDefault() && !e->btnOk->isDefault();
                                            // The window's own focusWidget is used, which names
                                            // the focused child even when the window is not the
                                            // active one.
                                            cancelFocused = e->focusWidget() == e->btnCancel;
                                            dataLocked = e->mData->isReadOnly();
                                            shown = e->mData->toPlainText();
                                            // Enter goes to the default button: Cancel.
                                            QTest::keyClick(e, Qt::Key_Return);
                                        });
        ASSERT_TRUE(run.seen);
        EXPECT_FALSE(okEnabled);
        EXPECT_TRUE(cancelDefault);
        EXPECT_TRUE(cancelFocused);
        EXPECT_TRUE(dataLocked);
        EXPECT_EQ(shown, QStringLiteral("long text"));
        // 0 is the cancelling result, which confirms that Enter reached Cancel and not OK.
        EXPECT_EQ(run.result, 0);
    }
}

TEST(TextEditorDialog, EditableMemoFocusesTheTextAndCopiesSettings)
{
    TZMemo memo;
    QFont font = memo.font();
    font.setPointSize(17);
    memo.setFont(font);
    memo.SetWantReturns(false);
    memo.SetWantTabs(true);
    memo.SetWordWrap(false);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each local starts at a value other than the one set on the memo, so a setting that is not
    // carried over shows up as a failure.
    bool textFocused = false, wantReturns = true, wantTabs = false, wordWrap = true;
    int pointSize = 0;
    Qt::ScrollBarPolicy vertical = Qt::ScrollBarAsNeeded;
    const EditorRun run = runEditor([&] { return EditMemoInTextEditor(&memo); },
                                    [&](TfrmTextEditor *e) {
                                        textFocused = e->focusWidget() == e->mData;
                                        wantReturns = e->mData->WantReturns();
                                        wantTabs = e->mData->WantTabs();
                                        wordWrap = e->mData->WordWrap();
                                        pointSize = e->mData->font().pointSize();
                                        vertical = e->mData->verticalScrollBarPolicy();
                                        e->reject();
                                    });
    ASSERT_TRUE(run.seen);
    EXPECT_TRUE(textFocused);
    EXPECT_FALSE(wantReturns);
    EXPECT_TRUE(wantTabs);
    EXPECT_FALSE(wordWrap);
    EXPECT_EQ(pointSize, 17);
    EXPECT_EQ(vertical, Qt::ScrollBarAlwaysOn);
}

// Typing at once after the editor opens goes into the text, the letters of the buttons'
// mnemonics ("&Rendben", "&Mégsem") included; Alt with the letter confirms.
TEST(TextEditorDialog, TypingGoesIntoTheTextAndAltMnemonicConfirms)
{
    TZMemo memo;
    memo.SetWantReturns(false);
    memo.setPlainText(QStringLiteral("Fék"));
    bool openAfterTyping = false;
    QString typed;
    const EditorRun run = runEditor([&] { return EditMemoInTextEditor(&memo); },
                                    [&](TfrmTextEditor *e) {
                                        // The application is asked for the focus instead of using
                                        // mData directly, because the test is about where a user's
                                        // typing lands.
                                        QWidget *target = QApplication::focusWidget();
                                        // Returning leaves the editor open for the guard timer to
                                        // close; openAfterTyping is still false then and the test
                                        // fails.
                                        if (!target)
                                            return;
                                        // Ctrl+End puts the cursor behind the existing text, so
                                        // "Fék" and " rm csere" join to "Fék rm csere" wherever
                                        // the cursor stood at first.
                                        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
                                        QTest::keyClicks(target, QStringLiteral(" rm csere"));
                                        openAfterTyping = e->isVisible();
                                        typed = e->mData->toPlainText();
                                        // The focus is fetched again, as the typing before it
                                        // could have moved it.
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
                                    });
    ASSERT_TRUE(run.seen);
    EXPECT_TRUE(openAfterTyping);
    EXPECT_EQ(typed, QStringLiteral("Fék rm csere"));
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Fék rm csere"));
}

TEST(TextEditorDialog, EditorKeepsTheMemosLimits)
{
    TZMemo memo;
    memo.setProperty("MaxLength", 200);
    memo.SetMaxLine(5);
    int typedLength = -1, lineCount = -1, maxLine = 0;
    const EditorRun run = runEditor([&] { return EditMemoInTextEditor(&memo); },
                                    [&](TfrmTextEditor *e) {
                                        maxLine = e->mData->MaxLine();
                                        e->mData->setFocus();
                                        // Real key presses are used, 210 against a limit of 200,
                                        // so the last ten must be dropped.
                                        QTest::keyClicks(e->mData, QString(210, QLatin1Char('x')));
                                        typedLength = int(e->mData->toPlainText().size());
                                        e->mData->clear();
                                        // Eight rounds of "ab" and Return would give nine lines
                                        // without a limit. They come to 24 characters at most, far
                                        // below 200, so only the line limit can stop them.
                                        for (int i = 0; i < 8; ++i) {
                                            QTest::keyClicks(e->mData, QStringLiteral("ab"));
                                            QTest::keyClick(e->mData, Qt::Key_Return);
                                        }
                                        lineCount = e->mData->Lines().Count();
                                        QTest::mouseClick(e->btnOk, Qt::LeftButton);
                                    });
    ASSERT_TRUE(run.seen);
    EXPECT_EQ(maxLine, 5);
    EXPECT_EQ(typedLength, 200);
    EXPECT_LE(lineCount, 5);
    EXPECT_EQ(run.result, 1);
    // The limit must also hold in the memo after OK has written the text back.
    EXPECT_LE(memo.Lines().Count(), 5);
}

TEST(TextEditorDialog, ShowTextReadOnlyShowsTheTextOnly)
{
    QString shown;
    bool okEnabled = true;
    const EditorRun run = runEditor(
        [&] {
            // This call yields no result to check, so the lambda returns 0 merely to fit what
            // runEditor takes.
            ShowTextReadOnly(QStringLiteral("line 1\nline 2"), QStringLiteral("Import"));
            return 0;
        },
        [&](TfrmTextEditor *e) {
            shown = e->mData->toPlainText();
            okEnabled = e->btnOk->isEnabled();
            e->reject();
        });
    ASSERT_TRUE(run.seen);
    // The line break has to survive, so the text is compared whole.
    EXPECT_EQ(shown, QStringLiteral("line 1\nline 2"));
    EXPECT_FALSE(okEnabled);
}
