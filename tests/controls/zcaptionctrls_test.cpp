/*
 * Drives labels, radio groups, group boxes, panels and check boxes with simulated clicks and focus
 * moves, then compares their text, state and signals with what is expected. Where a control would
 * open a link or beep, the test first puts in a hook of its own that records the call, and the
 * previous hook goes back at the end. The translated tests create a FakeLanguageSource before the
 * control and then give the control a language ID. Tests that move the focus, or compare where a
 * layout puts buttons, first show and activate a window.
 */
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"
#include "controls/zstdctrls.h"

#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Records the addresses the labels open instead of starting a browser.
struct OpenedUrls
{
    OpenedUrls()
    {
        // The lambda writes into this object, so the object must stay in place for as long as the
        // hook is set.
        previous = qiro::SetUrlOpener([this](const QUrl &url) {
            urls.append(url);
            return true;
        });
    }
    // A destructor's body runs before the members are destroyed, so the hook is taken out while
    // urls still exists.
    ~OpenedUrls() { qiro::SetUrlOpener(previous); }
    QList<QUrl> urls;
    qiro::UrlOpener previous;
};

TEST(TZLabelLink, NormalisesAndOpensOnlyWebAndMailAddresses)
{
    struct Case
    {
        const char *link;
        const char *opened; // empty: refused
    };
    // A bare host gets https, while a given http is kept and only lower-cased. Backslashes become
    // slashes and surrounding spaces are dropped.
    const Case cases[] = {
        {"www.example.com", "https://www.example.com"},
        {"example.com/help?x=1", "https://example.com/help?x=1"},
        {"https://example.com", "https://example.com"},
        {"HTTP://example.com/a", "http://example.com/a"},
        {"http:\\\\example.com", "http://example.com"},
        {"  https://example.com  ", "https://example.com"},
        {"mailto:info@example.com", "mailto:info@example.com"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.com", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        // A refused link gives a URL whose toString() is empty, so one comparison serves the
        // accepted and the refused rows alike.
        const QUrl url = TZLabel::NormalizedLink(QString::fromUtf8(c.link));
        EXPECT_EQ(url.toString(), QString::fromUtf8(c.opened)) << c.link;
    }
}

TEST(TZLabelLink, ClickOpensTheLinkThroughTheOpener)
{
    OpenedUrls opened;
    TZLabel label(QStringLiteral("Home page"));
    label.resize(100, 20);
    label.SetUseLink(true);
    label.SetLink(QStringLiteral("www.example.com"));
    QSignalSpy clicks(&label, &TZLabel::OnClick);
    QTest::mouseClick(&label, Qt::LeftButton);
    // first() below needs a non-empty list, so a click that opened nothing ends the test here.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first(), QUrl(QStringLiteral("https://www.example.com")));
    // A click that opens the link is used up by it and is not also reported as OnClick.
    EXPECT_EQ(clicks.count(), 0);

    label.SetLink(QStringLiteral("file:///bin/sh"));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(opened.urls.size(), 1) << "other schemes are never opened";

    // With the link off the same click is reported as OnClick. The spy has counted since the first
    // click, so a total of one leaves no room for a report from the refused link.
    label.SetUseLink(false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(TZLabelLink, CtrlClickInTranslationModeEditsTheCaption)
{
    FakeLanguageSource source;
    // The texts stand in the order of the language numbers: language 0 gives "Név", language 1
    // gives "Name".
    source.Put(77, QStringLiteral("Név"), QStringLiteral("Name"));
    source.SetActiveLanguage(0);
    source.SetEditable(true);
    EditorSpy editor;
    OpenedUrls opened;
    TZLabel label(QStringLiteral("Name"));
    label.resize(100, 20);
    label.Language()->SetLanguageID(77);
    EXPECT_EQ(label.text(), QStringLiteral("Név"));
    label.SetUseLink(true);
    label.SetLink(QStringLiteral("example.com"));

    // The label has both a link and a language ID, so two handlers could claim this click. With
    // Ctrl the caption editor takes it and the link stays shut; the plain click below still opens
    // the link.
    QTest::mouseClick(&label, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(editor.ids, QList<int>{77});
    EXPECT_TRUE(opened.urls.isEmpty());
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(opened.urls.size(), 1);
}

TEST(TZRadioGroup, ColumnsAndItemIndexAreClamped)
{
    TZRadioGroup group;
    group.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    struct ColumnsCase
    {
        int set, expected;
    };
    // Columns stay within 1 to 16: 0 and -4 become 1, 20 becomes 16.
    for (const ColumnsCase &c : {ColumnsCase{0, 1}, {20, 16}, {3, 3}, {-4, 1}}) {
        group.SetColumns(c.set);
        EXPECT_EQ(group.Columns(), c.expected) << c.set;
    }
    struct IndexCase
    {
        int set, expected;
    };
    // The index stays between -1, no selection, and the last item: with three items 5 becomes 2
    // and -7 becomes -1.
    for (const IndexCase &c : {IndexCase{5, 2}, {-7, -1}, {1, 1}, {-1, -1}}) {
        group.SetItemIndex(c.set);
        EXPECT_EQ(group.ItemIndex(), c.expected) << c.set;
        // At -1 no button matches, so all three must be unchecked. The -7 row follows a row that
        // selected button 2, which shows that the old check mark is cleared.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group.Buttons().at(i)->isChecked(), i == c.expected) << c.set << " button " << i;
    }
}

TEST(TZRadioGroup, ButtonsFollowItemsAndClicksSelect)
{
    QWidget window;
    new QVBoxLayout(&window);
    // Created without a parent: addWidget hands the group to the window, which deletes it.
    auto *group = new TZRadioGroup;
    window.layout()->addWidget(group);
    group->SetItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    group->SetItemIndex(2);
    group->SetColumns(2);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    // Attached after SetItemIndex(2), so that only the click below is counted.
    QSignalSpy changes(group, &TZRadioGroup::OnChange);

    ASSERT_EQ(group->Buttons().size(), 3);
    EXPECT_EQ(group->Buttons().at(1)->text(), QStringLiteral("two"));
    // Two columns of three items: the first column holds two buttons.
    EXPECT_EQ(group->Buttons().at(0)->x(), group->Buttons().at(1)->x());
    EXPECT_LT(group->Buttons().at(0)->x(), group->Buttons().at(2)->x());

    QTest::mouseClick(group->Buttons().at(0), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 0);
    // Two buttons change state, 2 goes off and 0 goes on, but the group reports a single change.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(group->Buttons().at(2)->isChecked());

    // Index 0 still exists in the shorter list, so the selection outlives the new items.
    group->SetItems({QStringLiteral("only")});
    EXPECT_EQ(group->Buttons().size(), 1);
    EXPECT_EQ(group->ItemIndex(), 0);
}

TEST(TZRadioGroup, ItemsFollowTheTranslatedList)
{
    FakeLanguageSource source;
    source.Put(60, QStringLiteral("egy,kettő"), QStringLiteral("one,two"));
    source.SetActiveLanguage(0);
    TZRadioGroup group;
    group.SetItems({QStringLiteral("first"), QStringLiteral("second")});
    group.SetItemIndex(1);
    // The comma-separated text of ID 60 replaces both items given above.
    group.ItemLanguage()->SetLanguageID(60);
    ASSERT_EQ(group.Buttons().size(), 2);
    EXPECT_EQ(group.Buttons().at(0)->text(), QStringLiteral("egy"));
    // Changing the language rewrites the captions but keeps the selected position, here index 1.
    source.SetActiveLanguage(1);
    EXPECT_EQ(group.Buttons().at(1)->text(), QStringLiteral("two"));
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Buttons().at(1)->isChecked());
}

TEST(TZRadioGroup, LeavingWithoutSelectionBeeps)
{
    int beeps = 0;
    const qiro::BeepHook previous = qiro::SetBeepHook([&beeps] { ++beeps; });
    QWidget window;
    new QVBoxLayout(&window);
    auto *group = new TZRadioGroup;
    auto *other = new TZEdit;
    window.layout()->addWidget(group);
    window.layout()->addWidget(other);
    group->SetItems({QStringLiteral("one"), QStringLiteral("two")});
    group->Required()->SetRequired(true);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    // The focus sits on a button inside the group, so the group has to notice that one of its
    // children was left. No item was ever selected, which makes the required group empty.
    group->Buttons().at(0)->setFocus();
    other->setFocus();
    EXPECT_EQ(beeps, 1);
    qiro::SetBeepHook(previous);
}

TEST(TZGroupBox, CaptionUsesTheHighlightFontWhileFocusIsInside)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *box = new TZGroupBox(QStringLiteral("&Address"));
    auto *inner = new TZEdit(box);
    new QVBoxLayout(box);
    box->layout()->addWidget(inner);
    auto *outside = new TZEdit;
    window.layout()->addWidget(box);
    window.layout()->addWidget(outside);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    // The box itself never gets the focus; its highlight follows the edit inside it.
    inner->setFocus();
    EXPECT_TRUE(box->Highlighted());
    outside->setFocus();
    EXPECT_FALSE(box->Highlighted());
}

TEST(TZPanel, SoftDisablingReachesEditsAndCheckBoxes)
{
    TZPanel panel;
    auto *edit = new TZEdit(&panel);
    auto *check = new TZCheckBox(QStringLiteral("Paid"), &panel);
    auto *manual = new TZEdit(&panel);
    // A child whose property is false is passed over when the panel hands its state down.
    manual->setProperty("SoftDisabledAutoControl", false);

    panel.SetSoftDisabled(true);
    EXPECT_TRUE(edit->isReadOnly());
    // Edits turn read-only and take the button face as background, while the check box is really
    // disabled.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Button));
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(manual->isReadOnly());

    panel.SetSoftDisabled(false);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(check->isEnabled());
}

TEST(TZCheckBox, CtrlClickInTranslationModeDoesNotToggle)
{
    FakeLanguageSource source;
    source.Put(5, QStringLiteral("Fizetve"), QStringLiteral("Paid"));
    source.SetActiveLanguage(1);
    source.SetEditable(true);
    EditorSpy editor;
    TZCheckBox check(QStringLiteral("Paid"));
    check.resize(120, 24);
    check.Language()->SetLanguageID(5);
    // A check box takes clicks only on its box and caption. The middle of a widget 120 pixels wide
    // can lie beyond a short caption, so the click goes to the left end, at half of the height of
    // 24.
    QTest::mouseClick(&check, Qt::LeftButton, Qt::ControlModifier, QPoint(8, 12));
    EXPECT_FALSE(check.isChecked());
    EXPECT_EQ(editor.ids, QList<int>{5});
    // The same point without Ctrl toggles the box, so it was the editing click, not the position,
    // that left it unchecked above.
    QTest::mouseClick(&check, Qt::LeftButton, Qt::NoModifier, QPoint(8, 12));
    EXPECT_TRUE(check.isChecked());
}

} // namespace
