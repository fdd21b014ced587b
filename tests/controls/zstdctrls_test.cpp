/*
 * Drives the edit, memo, combo box and label highlight controls, along with the free functions for
 * wrapping text and finding the next control to focus. Apart from the pure text table and a few
 * state checks, a test puts its controls into a layout, shows and activates the window, sends keys
 * or wheel turns, and reads back text, caret, focus or palette. Activation has to come before
 * setFocus, since hasFocus is true only in the active window. The windows live on the stack and
 * own the controls placed in their layouts, so the raw control pointers are never deleted here.
 */
#include "controls/zform.h"
#include "controls/zstdctrls.h"

#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Two characters, so a break inserted before the caret moves it by two; the memo's toPlainText
// shows the same break as a single "\n".
const QString kCrLf = QStringLiteral("\r\n");

// Counts beeps for as long as it is in scope, then puts the earlier hook back, so that a test
// leaves the global hook as it found it.
struct BeepCounter
{
    BeepCounter()
    {
        // The hook holds this, so the counter has to stay where it was made until the destructor
        // has replaced the hook.
        previous = qiro::SetBeepHook([this] { ++count; });
    }
    ~BeepCounter() { qiro::SetBeepHook(previous); }
    int count = 0;
    qiro::BeepHook previous;
};

// A line is cut after the last tab, space or hyphen that keeps it within the limit. With limit 10,
// "one two " has 8 characters and "one two three" would have 13, so the break comes after 8, and
// the remaining "three four" fits with exactly 10. A word with no break character stays whole even
// when longer, quoted text is not cut inside the quotes, breaks already there start a new count,
// and -1 switches wrapping off.
TEST(WrapTextEx, BreaksAfterBreakCharactersOnly)
{
    struct Case
    {
        const char *text;
        int limit;
        int caret;
        const char *expected;
        int expectedCaret;
    };
    const Case cases[] = {
        {"one two three four", 10, 18, "one two \r\nthree four", 20},
        {"one two three four", 10, 3, "one two \r\nthree four", 3},
        {"abcdefghijklmno", 10, 15, "abcdefghijklmno", 15},
        {"one two three four", -1, 0, "one two three four", 0},
        {"well-known words", 6, 0, "well-\r\nknown \r\nwords", 0},
        {"'a quoted text' rest", 5, 0, "'a quoted text' \r\nrest", 0},
        {"short\r\nanother line here", 8, 0, "short\r\nanother \r\nline \r\nhere", 0},
        {"one two \r\nthree", 5, 0, "one \r\ntwo \r\nthree", 0},
        {"", 10, 0, "", 0},
    };
    for (const Case &c : cases) {
        // Passed in and out: the break after 8 characters pushes a caret at 18 to 20, while a
        // caret at 3 lies before it and stays. It is a copy, because the cases are const.
        int caret = c.caret;
        EXPECT_EQ(WrapTextEx(QString::fromUtf8(c.text), kCrLf, QStringLiteral("\t -"), c.limit, &caret),
                  QString::fromUtf8(c.expected))
            << c.text;
        EXPECT_EQ(caret, c.expectedCaret) << c.text;
    }
}

// One memo alone in an active window, already focused, so that a test can type straight away.
class MemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        new QVBoxLayout(&window);
        // Made without a parent; adding it to the layout makes it a child of the window, which
        // then deletes it.
        memo = new TZMemo;
        window.layout()->addWidget(memo);
        // A fatal failure in SetUp makes the test body be skipped, so no test types into a window
        // that never became active.
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        memo->setFocus();
    }
    QWidget window;
    TZMemo *memo = nullptr;
};

TEST_F(MemoTest, TypedWordsWrapAtMaxLineLengthKeepingTheCaret)
{
    memo->SetMaxLineLength(10);
    EXPECT_FALSE(memo->WordWrap());
    QTest::keyClicks(memo, QStringLiteral("one two three four"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("one two \nthree four"));
    EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());
    EXPECT_EQ(memo->GetCaretPos(), QPoint(10, 1));

    memo->clear();
    QTest::keyClicks(memo, QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("abcdefghijklmno"));
}

// A refused change leaves the whole text as it was and beeps once; nothing is cut to fit.
TEST_F(MemoTest, MaxLineRefusesMoreLinesWithABeep)
{
    BeepCounter beeps;
    memo->SetMaxLine(2);
    // Exactly two lines are still allowed, so this makes no beep and the count below starts from
    // zero.
    memo->Lines().SetText(QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(memo->Lines().Count(), 2);
    memo->Lines().Insert(0, QStringLiteral("third"));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("first\nsecond"));

    // A wrap that would need a third line is refused as well.
    memo->SetMaxLineLength(8);
    // "one two " fills the 8 characters and "three" would go to a line of its own; with "first"
    // that makes three lines against a limit of two. The count runs on from the refusal above,
    // hence 2.
    memo->Lines().Put(1, QStringLiteral("one two three"));
    EXPECT_EQ(beeps.count, 2);
}

// Turning WordWrap on drops both limits to -1, the value that means no limit, so a caller who
// wants limits has to set them after WordWrap, not before.
TEST_F(MemoTest, WordWrapResetsTheLimits)
{
    memo->SetMaxLine(3);
    memo->SetMaxLineLength(20);
    memo->SetWordWrap(true);
    EXPECT_EQ(memo->MaxLine(), -1);
    EXPECT_EQ(memo->MaxLineLength(), -1);
}

TEST_F(MemoTest, WithoutWantReturnsEnterMovesOn)
{
    auto *next = new TZEdit;
    window.layout()->addWidget(next);
    // The window is already visible, and a child added to a visible window stays hidden until it
    // is shown; a hidden edit could not take the focus.
    next->show();
    memo->SetWantReturns(false);
    memo->SetExtendedKeys(true);
    QTest::keyClicks(memo, QStringLiteral("ab"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab"));
    EXPECT_TRUE(next->hasFocus());
}

// Without extended keys the Enter that the memo does not take reaches the dialog's default
// button; a memo that wants returns keeps it as a new line.
TEST(MemoInADialog, EnterTheMemoDoesNotTakeReachesTheDefaultButton)
{
    // Each round builds its own dialog, so the result of the first cannot leak into the second.
    for (const bool wantReturns : {false, true}) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *memo = new TZMemo;
        auto *ok = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(memo);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        memo->SetWantReturns(wantReturns);
        dialog.show();
        ASSERT_TRUE(qiro::test::showAndActivate(&dialog));
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("ab"));
        QTest::keyClick(memo, Qt::Key_Return);
        // The result starts as Rejected and becomes Accepted only through the button's click, so
        // the two sides are equal when exactly one thing happened: the dialog closed or the memo
        // took the key.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, !wantReturns) << wantReturns;
        EXPECT_EQ(memo->toPlainText(), wantReturns ? QStringLiteral("ab\n") : QStringLiteral("ab")) << wantReturns;
    }
}

// Five edits in a column, of which just the first and the last can be reached by keyboard. The
// three between are each left out for a different reason: hidden, disabled, or focusable by click
// only.
class NavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        for (int i = 0; i < 5; ++i) {
            edits[i] = new TZEdit;
            edits[i]->setObjectName(QStringLiteral("e%1").arg(i));
            edits[i]->SetExtendedKeys(true);
            layout->addWidget(edits[i]);
        }
        // An explicit hide survives the showing of the window further down, so this edit stays out
        // of the chain.
        edits[1]->hide();
        edits[2]->SetEnabled(false);
        edits[3]->setFocusPolicy(Qt::ClickFocus);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
    }
    QWidget window;
    TZEdit *edits[5] = {};
};

// Return on edits[0] passes over 1, 2 and 3 to reach 4; Enter on the keypad then wraps from 4 to
// 0.
TEST_F(NavigationTest, EnterSkipsWhatCannotBeFocusedAndWrapsAround)
{
    edits[0]->setFocus();
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_TRUE(edits[4]->hasFocus());
    QTest::keyClick(edits[4], Qt::Key_Enter);
    EXPECT_TRUE(edits[0]->hasFocus());

    // With two reachable edits, either direction from edits[0] ends at edits[4].
    EXPECT_EQ(FindNextTabControl(edits[0], false), edits[4]);
    edits[2]->SetExtEnabled(true);
    EXPECT_EQ(FindNextTabControl(edits[0], true), edits[2]) << "an ExtEnabled control stays reachable";
}

// The search goes full circle and may hand back the control it started from. Once that one is
// disabled as well the result is null, which a caller has to expect.
TEST_F(NavigationTest, TheOnlyFocusableControlFindsItself)
{
    edits[4]->hide();
    EXPECT_EQ(FindNextTabControl(edits[0], true), edits[0]);
    edits[0]->SetEnabled(false);
    EXPECT_EQ(FindNextTabControl(edits[0], true), nullptr);
}

TEST_F(NavigationTest, WithoutExtendedKeysEnterStays)
{
    edits[0]->SetExtendedKeys(false);
    edits[0]->setFocus();
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_TRUE(edits[0]->hasFocus());
}

// A control made on a form follows the form's extended keys until it is given a value of its own.
TEST(TZEdit, ExtendedKeysFollowTheForm)
{
    TZForm form;
    new QVBoxLayout(&form);
    auto *first = new TZEdit(&form);
    auto *second = new TZEdit(&form);
    form.layout()->addWidget(first);
    form.layout()->addWidget(second);
    form.SetExtendedKeys(true);
    EXPECT_TRUE(first->ExtendedKeys());
    EXPECT_TRUE(first->ParentExtKeys());

    // Setting the value directly ends the following, so Return leaves the first edit but not this
    // one.
    second->SetExtendedKeys(false);
    EXPECT_FALSE(second->ParentExtKeys());
    ASSERT_TRUE(qiro::test::showAndActivate(&form));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());

    // Switched off on the form, the controls stop following it and keep their value.
    form.SetExtendedKeys(false);
    EXPECT_FALSE(first->ParentExtKeys());
    EXPECT_TRUE(first->ExtendedKeys());

    TZEdit loose;
    loose.SetParentExtKeys(true);
    EXPECT_FALSE(loose.ParentExtKeys()) << "only a control on a base form follows it";
}

// Setting the text of a line edit puts its caret at the end, so the check that matters is typing
// in the middle: x at position 2 gives "ÁRX…" with the caret at 3, not at 10.
TEST(TZEdit, UpperCaseModeKeepsTheCaret)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *edit = new TZEdit;
    window.layout()->addWidget(edit);
    edit->SetCharCase2(TZEdit::ecUpperCase);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    edit->setFocus();
    qiro::test::typeText(edit, QStringLiteral("árvíztűrő"));
    EXPECT_EQ(edit->text(), QStringLiteral("ÁRVÍZTŰRŐ"));
    EXPECT_EQ(edit->cursorPosition(), 9);
    edit->setCursorPosition(2);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("ÁRXVÍZTŰRŐ"));
    EXPECT_EQ(edit->cursorPosition(), 3);
}

// With ExtEnabled on, SetEnabled(false) changes only the control's own Enabled. The widget stays
// enabled for Qt, so it still takes focus and keys; it wears the button colour and refuses edits.
TEST(TZEdit, ExtEnabledDisabledEditCanBeSelectedButNotChanged)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *edit = new TZEdit;
    window.layout()->addWidget(edit);
    edit->setText(QStringLiteral("keep"));
    edit->SetExtEnabled(true);
    edit->SetEnabled(false);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(edit->Enabled());
    EXPECT_TRUE(CanFocusExt(edit));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Button));
    edit->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("keep"));
    QTest::keyClicks(edit, QStringLiteral("zz"));
    EXPECT_EQ(edit->text(), QStringLiteral("keep"));

    // "keep" is still selected from Ctrl+A, so the same keys now replace it and leave "zz" rather
    // than "keepzz".
    edit->SetEnabled(true);
    QTest::keyClicks(edit, QStringLiteral("zz"));
    EXPECT_EQ(edit->text(), QStringLiteral("zz"));
}

// Soft disabling covers the Required colour with the button colour; enabling again has to bring
// the Required colour back, not the palette's default.
TEST(TZComboBox, SoftDisablingBringsTheRequiredColourBack)
{
    QWidget window;
    auto *combo = new TZComboBox(&window);
    combo->Required()->SetRequired(true);
    combo->SetSoftDisabled(true);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(combo->ReadOnly());
    EXPECT_EQ(combo->palette().color(QPalette::Base), QApplication::palette(combo).color(QPalette::Button));
    combo->SetSoftDisabled(false);
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(255, 176, 176));
}

TEST(TZComboBox, EnterClosesTheListKeepingTheChoice)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *combo = new TZComboBox;
    auto *next = new TZEdit;
    window.layout()->addWidget(combo);
    window.layout()->addWidget(next);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->SetExtendedKeys(true);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    combo->setFocus();
    // Adding items to an empty box selects the first, "a", so one step down gives "b".
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("b"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(combo->currentText(), QStringLiteral("b"));
}

// Turns the wheel one notch down over the widget's middle, as the platform delivers it (what
// the platform sends goes on to the parents that the widget leaves it to).

TEST(TZComboBox, TheWheelChangesTheBoxOnlyWhileItHasTheFocus)
{
    QWidget window;
    window.resize(300, 200);
    auto *outer = new QVBoxLayout(&window);
    auto *scroll = new QScrollArea;
    outer->addWidget(scroll);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *edit = new TZEdit;
    auto *combo = new TZComboBox;
    column->addWidget(edit);
    column->addWidget(combo);
    // Makes the page far taller than the 200 pixel window; without it the scroll bar would have no
    // range and an ignored wheel turn would leave no trace.
    column->addSpacing(1500);
    scroll->setWidget(page);
    combo->addItems({QStringLiteral("1/4"), QStringLiteral("1/2"), QStringLiteral("3/4")});
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    for (const bool focused : {false, true}) {
        SCOPED_TRACE(testing::Message() << "focused " << focused);
        // Both rounds start from the first item and the top of the page, since the unfocused round
        // scrolls it.
        combo->setCurrentIndex(0);
        scroll->verticalScrollBar()->setValue(0);
        (focused ? static_cast<QWidget *>(combo) : edit)->setFocus();
        // The position is worked out after the scroll bar is reset, as it depends on how far the
        // page is scrolled.
        qiro::test::wheelAt(&window, combo->mapTo(&window, combo->rect().center()), 1);
        EXPECT_EQ(combo->currentIndex(), focused ? 1 : 0);
        // What the box does not take scrolls the page, and the wheel takes no focus.
        EXPECT_EQ(scroll->verticalScrollBar()->value() > 0, !focused);
        EXPECT_EQ(combo->hasFocus(), focused);
    }
}

TEST(TZHighlite, LabelIsHighlightedWhileTheControlHasFocus)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Name"));
    auto *edit = new TZEdit;
    auto *other = new TZEdit;
    window.layout()->addWidget(label);
    window.layout()->addWidget(edit);
    window.layout()->addWidget(other);
    // Read before the highlight is set up, to have the colour that must return when the focus
    // leaves.
    const QColor normal = label->palette().color(label->foregroundRole());
    edit->Highlite()->SetControl(label);
    edit->Highlite()->SetEnabled(true);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    edit->setFocus();
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::blue));
    other->setFocus();
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->palette().color(label->foregroundRole()), normal);
    // The test never sets a buddy itself; it comes with linking the label to the edit.
    EXPECT_EQ(label->buddy(), edit);
}

} // namespace
