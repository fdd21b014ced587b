/*
 * Checks when required editors count as empty, which background they then show, and what
 * soft-disabling does to them and to the pages that hold them. The look is read from the palette,
 * so it depends on four states together: required, filled, focused and soft-disabled. Tests on
 * focus need an active window and a second editor to move to.
 */
#include "controls/zcxedit.h"

#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QColor baseOf(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

TEST(PackEditors, EmptinessPerMarker)
{
    TZcxCurrencyEdit amount;
    amount.Required()->SetRequired(true);
    // The field shows "0" and yet counts as empty. AllowZero changes that only for a zero that was
    // entered; after ClearValue there is no value for it to allow.
    amount.SetValue(0);
    EXPECT_EQ(amount.text(), QStringLiteral("0"));
    EXPECT_TRUE(amount.Required()->Empty()) << "a zero is empty unless AllowZero";
    amount.Required()->SetAllowZero(true);
    EXPECT_FALSE(amount.Required()->Empty());
    amount.ClearValue();
    EXPECT_TRUE(amount.Required()->Empty()) << "no value stays empty";

    TZcxRadioGroup group;
    group.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    group.CxRequired()->SetRequired(true);
    group.CxRequired()->UpdateMark();
    EXPECT_TRUE(group.CxRequired()->Empty());
    group.SetItemIndex(1);
    EXPECT_FALSE(group.CxRequired()->Empty());

    TZcxMemo memo;
    memo.Required()->SetRequired(true);
    memo.Required()->UpdateMark();
    EXPECT_TRUE(memo.Required()->Empty());
    // The memo's text is not trimmed: two line breaks alone make it filled.
    memo.setPlainText(QStringLiteral("\n\n"));
    EXPECT_FALSE(memo.Required()->Empty()) << "line breaks are text";
}

TEST(PackEditors, MarkedLooksByState)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *edit = new TZcxTextEdit;
    auto *other = new TZcxTextEdit;
    window.layout()->addWidget(edit);
    window.layout()->addWidget(other);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    other->setFocus();
    edit->Required()->SetRequired(true);
    edit->Required()->UpdateMark();
    // The number has blue first: B0 blue, B0 green and FF red make QColor(255, 176, 176).
    const QColor required = qiro::ColorFromBGR(0xB0B0FF);
    EXPECT_EQ(baseOf(edit), required);
    edit->Required()->RequiredStyle.StyleFocused.Color = QColor(Qt::green);
    // The colour is written straight into a field, so this call makes the marker look at its
    // styles again. The edit has no focus, so the new colour must not show yet.
    edit->Required()->StyleChanged();
    EXPECT_EQ(baseOf(edit), required) << "not focused: the normal look";
    edit->setFocus();
    EXPECT_EQ(baseOf(edit), QColor(Qt::green)) << "focused: the focused look";
    other->setFocus();
    edit->Required()->RequiredStyle.StyleDisabled.Color = QColor(Qt::gray);
    // Changing the state applies the style anew, so the gray set just before needs no
    // StyleChanged.
    edit->SetSoftDisabled(true);
    EXPECT_EQ(baseOf(edit), QColor(Qt::gray)) << "soft-disabled and empty: the disabled look";
    edit->SetSoftDisabled(false);
    // With text in it the field is still required but no longer marked, so soft-disabling gives it
    // the ordinary button face and not the gray.
    edit->setText(QStringLiteral("x"));
    EXPECT_EQ(baseOf(edit), QApplication::palette(edit).color(QPalette::Base)) << "filled: the normal look";
    edit->SetSoftDisabled(true);
    EXPECT_EQ(baseOf(edit), QApplication::palette(edit).color(QPalette::Button)) << "filled: the button face";
}

TEST(PackEditors, SoftDisablingRemembersReadOnly)
{
    TZcxTextEdit edit;
    // Set before soft-disabling, which makes an editor read-only too. Enabling has to go back to
    // this earlier state, not simply to writable; the second editor shows the other case.
    edit.setReadOnly(true);
    edit.SetSoftDisabled(true);
    EXPECT_FALSE(edit.focusPolicy() & Qt::TabFocus) << "no tab stop";
    EXPECT_TRUE(edit.isReadOnly());
    edit.SetSoftDisabled(false);
    EXPECT_TRUE(edit.isReadOnly()) << "a read-only editor stays read-only";
    TZcxTextEdit writable;
    writable.SetSoftDisabled(true);
    writable.SetSoftDisabled(false);
    EXPECT_FALSE(writable.isReadOnly());

    TZcxDateEdit date;
    date.SetSoftDisabled(true);
    // Calls the button directly, so the refusal does not depend on whether the button can be seen
    // or clicked.
    date.ClickButton();
    EXPECT_FALSE(date.IsPopupVisible()) << "no calendar while soft-disabled";
}

TEST(PackEditors, LeavingAnEmptyRequiredDateBeeps)
{
    int beeps = 0;
    const qiro::BeepHook previous = qiro::SetBeepHook([&] { ++beeps; });
    QWidget window;
    new QVBoxLayout(&window);
    auto *date = new TZcxDateEdit;
    auto *other = new TZcxTextEdit;
    window.layout()->addWidget(date);
    window.layout()->addWidget(other);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    date->Required()->SetRequired(true);
    date->setFocus();
    other->setFocus();
    EXPECT_EQ(beeps, 1);
    // With a date in it the same round of focus changes adds no beep, so the total stays at one.
    date->SetDate(EncodeDateParts(2024, 5, 1));
    date->setFocus();
    other->setFocus();
    EXPECT_EQ(beeps, 1) << "a filled one does not";
    qiro::SetBeepHook(previous);
}

TEST(PackPageControl, SoftDisablingReachesEveryPage)
{
    TZcxPageControl pages;
    TZcxTabSheet *first = pages.AddCxPage(QStringLiteral("&Első"));
    TZcxTabSheet *second = pages.AddCxPage(QStringLiteral("&Második"));
    // One editor on each page: only one page can be in front, yet both editors must change.
    auto *a = new TZcxTextEdit(first);
    auto *b = new TZcxTextEdit(second);
    pages.SetSoftDisabled(true);
    EXPECT_TRUE(a->SoftDisabled());
    EXPECT_TRUE(b->SoftDisabled()) << "whatever page is shown";
    pages.SetSoftDisabled(false);
    EXPECT_FALSE(b->SoftDisabled());
    EXPECT_TRUE(pages.OwnerDraw()) << "tabs drawn with the red accelerator";
}

} // namespace
