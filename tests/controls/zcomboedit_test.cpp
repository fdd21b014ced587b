/*
 * Checks where a combo edit's popup is placed, and how the popup and the button answer keys,
 * clicks and focus changes. Placement is tested as plain arithmetic on rectangles, the rest in a
 * window that is shown and active. ListPopup lets a test follow the value both ways: the edit's
 * text goes in through SetValue on opening, and GetValue supplies the new text on accepting. Edits
 * without a popup show a press of the button through the OnButtonClick signal alone.
 */
#include "controls/zcomboedit.h"

#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Align = TZCustomComboEdit::TPopupAlign;

TEST(PopupOrigin, StaysOnTheScreen)
{
    // The popup goes below the edit if it fits: 100 + 24 gives 124. At 700 it would end at 700 +
    // 24 + 150 = 874, past 800, so it goes above, at 700 - 150 = 550.
    const QRect screen(0, 0, 1000, 800);
    const QSize popup(200, 150);
    struct Case
    {
        const char *what;
        QRect edit;
        Align align;
        QPoint expected;
    };
    // epaRight starts from the edit's right edge, 300 + 120 - 200 = 220, and epaLeft from its
    // left. If that crosses the screen's edge the other side is tried: 10 + 120 - 200 = -70 gives
    // 10, and 850 + 200 = 1050 gives 850 + 120 - 200 = 770. What still sticks out is pushed back:
    // an edit from 900 to 1050 leads to 1000 - 200 = 800, one starting at -60 to 0.
    const Case cases[] = {
        {"below, right edges aligned", QRect(300, 100, 120, 24), TZCustomComboEdit::epaRight,
         QPoint(220, 124)},
        {"below, left edges aligned", QRect(300, 100, 120, 24), TZCustomComboEdit::epaLeft, QPoint(300, 124)},
        {"above when it does not fit below", QRect(300, 700, 120, 24), TZCustomComboEdit::epaRight,
         QPoint(220, 550)},
        {"epaRight near the left edge takes the edit's left", QRect(10, 100, 120, 24),
         TZCustomComboEdit::epaRight, QPoint(10, 124)},
        {"epaLeft near the right edge aligns to the edit's right", QRect(850, 100, 120, 24),
         TZCustomComboEdit::epaLeft, QPoint(770, 124)},
        {"a narrow edit near the right edge", QRect(950, 100, 40, 24), TZCustomComboEdit::epaLeft,
         QPoint(790, 124)},
        {"an edit reaching past the right edge", QRect(900, 100, 150, 24), TZCustomComboEdit::epaRight,
         QPoint(800, 124)},
        {"an edit reaching past the left edge", QRect(-60, 100, 100, 24), TZCustomComboEdit::epaLeft,
         QPoint(0, 124)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TZCustomComboEdit::PopupOrigin(c.edit, popup, screen, c.align), c.expected) << c.what;

    // A second screen to the right: its own edges count.
    const QRect right(1000, 0, 800, 600);
    // Right-aligned, the popup would start at 1010 + 100 - 200 = 910, left of this screen's edge
    // at 1000, so it takes the edit's left, 1010. Below it would end at 674, past 600, so it goes
    // above, at 500 - 150 = 350.
    EXPECT_EQ(
        TZCustomComboEdit::PopupOrigin(QRect(1010, 500, 100, 24), popup, right, TZCustomComboEdit::epaRight),
        QPoint(1010, 350));
}

// Keeps what it was given in received, apart from the value it gives back, so a test can tell
// opening from accepting.
class ListPopup : public TZPopupWindow
{
public:
    using TZPopupWindow::TZPopupWindow;
    QVariant GetValue() override { return value; }
    void SetValue(const QVariant &v) override { received = v; }
    // The popup has no content of its own to take a size from.
    QSize sizeHint() const override { return QSize(100, 80); }
    QVariant value = QStringLiteral("chosen");
    QVariant received;
};

class PopupEdit : public TZCustomComboEdit
{
public:
    // Registering the popup is what lets Alt+Down and the button open it; the member keeps its own
    // type within reach of the tests.
    PopupEdit()
    {
        popup = new ListPopup(this);
        SetPopup(popup);
    }
    ListPopup *popup;
};

// Each test gets a new window holding a combo edit with a popup, one without, and a simple edit to
// move the focus to.
class ComboEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        new QVBoxLayout(&window);
        edit = new PopupEdit;
        plain = new TZComboEdit;
        other = new TZEdit;
        window.layout()->addWidget(edit);
        window.layout()->addWidget(plain);
        window.layout()->addWidget(other);
        // A fatal failure here keeps the test's body from running, so the tests can rely on an
        // active window.
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        edit->setFocus();
    }
    QWidget window;
    PopupEdit *edit = nullptr;
    TZComboEdit *plain = nullptr;
    TZEdit *other = nullptr;
};

TEST_F(ComboEditTest, AltDownOpensAndKeysClose)
{
    edit->setText(QStringLiteral("typed"));
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(edit->IsPopupVisible());
    EXPECT_TRUE(edit->popup->isVisible());
    EXPECT_EQ(edit->popup->received, QVariant(QStringLiteral("typed")));
    EXPECT_TRUE(edit->isReadOnly()) << "nothing is typed while the popup is open";

    // The keys go to the edit even while the popup is open. Escape drops the popup's value and
    // keeps "typed"; Return, further down, takes "chosen".
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->IsPopupVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
    EXPECT_FALSE(edit->isReadOnly());

    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->popup->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("chosen"));
}

TEST_F(ComboEditTest, ButtonClickTogglesThePopupAndAcceptsOnPress)
{
    QSignalSpy clicks(edit, &TZCustomComboEdit::OnButtonClick);
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(edit->IsPopupVisible());
    EXPECT_EQ(edit->popup->received, QVariant()) << "an empty text hands over a null value";

    // Accepting happens on the press. The release that follows must not count as a new click, or
    // the popup would open again, which is why the click count stays at one.
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_FALSE(edit->IsPopupVisible()) << "the press accepted and the click did not reopen";
    EXPECT_EQ(edit->text(), QStringLiteral("chosen"));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ComboEditTest, LosingFocusCancelsThePopup)
{
    edit->ClickButton();
    ASSERT_TRUE(edit->IsPopupVisible());
    other->setFocus();
    EXPECT_FALSE(edit->IsPopupVisible());
    // The popup would have returned "chosen", so an empty text shows that leaving cancels and does
    // not accept.
    EXPECT_TRUE(edit->text().isEmpty());
}

// A window opened over the form (a chooser from the field's button) takes the activation,
// not the field's focus: the field is not left, so its exit handlers (editingFinished)
// do not run, and they run once the user moves on to another field.
TEST_F(ComboEditTest, AnotherWindowTakingTheActivationDoesNotLeaveTheField)
{
    plain->setFocus();
    ASSERT_TRUE(plain->hasFocus());
    QSignalSpy finished(plain, &QLineEdit::editingFinished);
    qiro::test::typeText(plain, QStringLiteral("Kov"));
    QWidget chooser;
    chooser.resize(200, 100);
    ASSERT_TRUE(qiro::test::showAndActivate(&chooser));
    // Without this check the zero below would prove nothing, as the window might never have lost
    // the activation.
    EXPECT_FALSE(window.isActiveWindow());
    EXPECT_EQ(finished.count(), 0);
    chooser.hide();
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_TRUE(plain->hasFocus()) << "the focus comes back to the field";
    EXPECT_EQ(finished.count(), 0);
    // Only a move to another field inside the window counts as leaving. A total of one shows that
    // the trip to the chooser was not reported late.
    other->setFocus();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ComboEditTest, ReadOnlyNeverOpensOrClicks)
{
    QSignalSpy clicks(edit, &TZCustomComboEdit::OnButtonClick);
    edit->SetReadOnly(true);
    // Tries the three ways in, the mouse, the shortcut and the direct call, because a read-only
    // field has to refuse each of them.
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    edit->ClickButton();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(edit->IsPopupVisible());
}

TEST_F(ComboEditTest, AltDownWithoutButtonDoesNothing)
{
    plain->setFocus();
    QSignalSpy clicks(plain, &TZCustomComboEdit::OnButtonClick);
    QTest::keyClick(plain, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    // The shortcut stands for the button, so hiding the button turns the shortcut off too and the
    // count stays at one.
    plain->SetButtonVisible(false);
    EXPECT_FALSE(plain->Button()->isVisible());
    QTest::keyClick(plain, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ComboEditTest, AutoClickLengthClicksOnTheTypedLastCharacter)
{
    plain->setFocus();
    plain->SetAutoClickLength(7);
    QSignalSpy clicks(plain, &TZCustomComboEdit::OnButtonClick);
    QSignalSpy changes(plain, &TZCustomMaskEdit::OnChange);
    // Typed one by one, the first six characters each send OnChange; the seventh reaches the
    // length and sends the button click in its place.
    QTest::keyClicks(plain, QStringLiteral("ABC1234"));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 6) << "the seventh character sends no change";

    // X makes eight characters and Backspace goes back to seven, so the length is right but was
    // not reached by typing.
    QTest::keyClick(plain, Qt::Key_X);
    QTest::keyClick(plain, Qt::Key_Backspace);
    EXPECT_EQ(clicks.count(), 1) << "deleting back to seven does not click";

    // The text jumps from nothing to seven characters in one step.
    plain->clear();
    plain->insert(QStringLiteral("ABC1234"));
    EXPECT_EQ(clicks.count(), 1) << "seven characters at once do not click";
}

// Whether the platform has activated the window when the user types depends on the
// machine's load: the code's last letter opens the chooser either way.
TEST(ComboEditActivation, TheTypedLastCharacterClicksWhetherOrNotTheWindowIsActive)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active window" : "window not active");
        QWidget window;
        auto *field = new TZComboEdit(&window);
        auto *next = new TZEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        QWidget elsewhere;
        elsewhere.resize(100, 50);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Activating the other window leaves the form visible but inactive, which is the second
        // case.
        ASSERT_TRUE(qiro::test::showAndActivate(active ? &window : &elsewhere));
        ASSERT_EQ(window.isActiveWindow(), active);
        field->SetAutoClickLength(3);
        QSignalSpy clicks(field, &TZCustomComboEdit::OnButtonClick);
        // In an inactive window this only marks the field as the one to get the focus later;
        // hasFocus() stays false until the window is activated.
        field->setFocus();
        qiro::test::typeText(field, QStringLiteral("Kis"));
        EXPECT_EQ(clicks.count(), 1);
        qiro::test::typeText(field, QStringLiteral("s"));
        EXPECT_EQ(clicks.count(), 1) << "a letter after the code's length clicks no more";
    }
}

TEST_F(ComboEditTest, SoftDisablingRestoresTheRequiredColour)
{
    plain->Required()->SetRequired(true);
    // The background of a required field that is empty.
    EXPECT_EQ(plain->palette().color(QPalette::Base), QColor(255, 176, 176));
    plain->SetSoftDisabled(true);
    EXPECT_TRUE(plain->isReadOnly());
    EXPECT_FALSE(plain->Button()->isVisible());
    EXPECT_EQ(plain->palette().color(QPalette::Base), QApplication::palette(plain).color(QPalette::Button));
    plain->SetSoftDisabled(false);
    EXPECT_FALSE(plain->isReadOnly());
    EXPECT_TRUE(plain->Button()->isVisible());
    // The field is still required and empty, so enabling it must bring back the required colour
    // and not the ordinary one.
    EXPECT_EQ(plain->palette().color(QPalette::Base), QColor(255, 176, 176));
}

TEST_F(ComboEditTest, UpperCaseKeepsTheCaretAfterTheTypedCharacter)
{
    plain->SetCharCase2(TZEdit::ecUpperCase);
    plain->setFocus();
    QTest::keyClicks(plain, QStringLiteral("abc"));
    EXPECT_EQ(plain->text(), QStringLiteral("ABC"));
    // If changing the case sent the caret back to the start, the next letter would go in front and
    // "abc" would end as "CBA".
    EXPECT_EQ(plain->cursorPosition(), 3);
}

} // namespace
