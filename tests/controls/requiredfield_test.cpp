/*
 * Checks how a marker attached to a control turns its state (required, recommended, filled,
 * soft-disabled) into a colour, a beep or a refusal. Most tests build a window, set marks through
 * the control's marker, change the value and compare the palette with the colour an unmarked
 * control would have. Others look at painted pixels, focus changes and the search for the first
 * empty field. The global mark colour and the beep hook are shared by the whole process, so a test
 * that changes one must put it back.
 */
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"

#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QScrollArea>
#include <QImage>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kLightRed(255, 176, 176);
const QColor kLightOrange(251, 220, 140);

// Asks the application for the palette of this kind of widget, not the widget itself, so the
// answer stays the unmarked colour even while the control is marked.
QColor windowColor(const QWidget *w)
{
    return QApplication::palette(w).color(QPalette::Base);
}

QColor shownBase(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// Counts beeps while it exists.
struct RequiredBeepCounter
{
    RequiredBeepCounter()
    {
        // The hook captures this object, so it has to be replaced in the destructor. Tests declare
        // the counter before the window, so it outlives the controls that may beep.
        previous = qiro::SetBeepHook([this] { ++count; });
    }
    ~RequiredBeepCounter() { qiro::SetBeepHook(previous); }
    int count = 0;
    qiro::BeepHook previous;
};

// The lowest byte is red: 0xB0B0FF splits into FF, B0, B0 and gives (255, 176, 176), and 0x8CDCFB
// gives (251, 220, 140).
TEST(RequiredFieldColors, PlatformValuesBecomeRgb)
{
    EXPECT_EQ(qiro::ColorFromBGR(0xB0B0FF), kLightRed);
    EXPECT_EQ(qiro::ColorFromBGR(0x8CDCFB), kLightOrange);
    EXPECT_EQ(qiro::ColorFromBGR(0x0000FF), QColor(Qt::red));
    EXPECT_EQ(qiro::ColorFromBGR(0x00FFFF), QColor(Qt::yellow));
}

// One background-marked control kind: how to make it, fill it and empty it.
struct MarkedKind
{
    const char *name;
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *)> fill;
    std::function<void(QWidget *)> clear;
};

// What counts as a value differs by kind: text for the edits, a current row for the list box, and
// a ticked item for the check list. A new kind needs a make that yields an empty control, because
// the first mark is expected before fill runs.
const MarkedKind kKinds[] = {
    {"edit", [](QWidget *p) { return new TZEdit(p); },
     [](QWidget *w) { static_cast<TZEdit *>(w)->setText(QStringLiteral("x")); },
     [](QWidget *w) { static_cast<TZEdit *>(w)->clear(); }},
    {"memo", [](QWidget *p) { return new TZMemo(p); },
     [](QWidget *w) { static_cast<TZMemo *>(w)->setPlainText(QStringLiteral("x")); },
     [](QWidget *w) { static_cast<TZMemo *>(w)->clear(); }},
    {"combo box", [](QWidget *p) { return new TZComboBox(p); },
     [](QWidget *w) { static_cast<TZComboBox *>(w)->setEditText(QStringLiteral("x")); },
     [](QWidget *w) { static_cast<TZComboBox *>(w)->setEditText(QString()); }},
    {"list box",
     [](QWidget *p) {
         auto *list = new TZListBox(p);
         list->addItems({QStringLiteral("a"), QStringLiteral("b")});
         // Without a current row the list box is empty, even though it has two items.
         list->setCurrentRow(-1);
         return list;
     },
     [](QWidget *w) { static_cast<TZListBox *>(w)->setCurrentRow(1); },
     [](QWidget *w) { static_cast<TZListBox *>(w)->setCurrentRow(-1); }},
    {"mask edit",
     [](QWidget *p) {
         auto *edit = new TZMaskEdit(p);
         // The slash belongs to the mask, so after clear() the control must still count as empty.
         edit->SetEditMask(QStringLiteral("99/99;_"));
         return edit;
     },
     [](QWidget *w) { static_cast<TZMaskEdit *>(w)->setText(QStringLiteral("12/34")); },
     [](QWidget *w) { static_cast<TZMaskEdit *>(w)->clear(); }},
    {"combo edit", [](QWidget *p) { return new TZComboEdit(p); },
     [](QWidget *w) { static_cast<TZComboEdit *>(w)->setText(QStringLiteral("x")); },
     [](QWidget *w) { static_cast<TZComboEdit *>(w)->clear(); }},
    {"check list box",
     [](QWidget *p) {
         auto *list = new TZCheckListBox(p);
         list->AddItem(QStringLiteral("a"));
         return list;
     },
     [](QWidget *w) { static_cast<TZCheckListBox *>(w)->item(0)->setCheckState(Qt::Checked); },
     [](QWidget *w) { static_cast<TZCheckListBox *>(w)->item(0)->setCheckState(Qt::Unchecked); }},
};

TEST(RequiredFieldMarking, BackgroundFollowsTheValue)
{
    for (const MarkedKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        QWidget window;
        QWidget *control = kind.make(&window);
        TZCustomRequiredField *marker = GetRequiredField(control);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(shownBase(control), windowColor(control)) << "not marked yet";

        marker->SetRequired(true);
        EXPECT_EQ(shownBase(control), kLightRed);
        kind.fill(control);
        EXPECT_EQ(shownBase(control), windowColor(control));
        kind.clear(control);
        EXPECT_EQ(shownBase(control), kLightRed);

        // The control is empty at this point, so dropping the mark alone has to bring the normal
        // colour back, and a recommendation then colours it orange.
        marker->SetRequired(false);
        EXPECT_EQ(shownBase(control), windowColor(control));
        marker->SetRecommended(true);
        EXPECT_EQ(shownBase(control), kLightOrange);
        kind.fill(control);
        EXPECT_EQ(shownBase(control), windowColor(control));
    }
}

// The palette could be right and the control still paint something else, so this reads a pixel
// from the middle of the empty edit.
TEST(RequiredFieldMarking, TheColourIsWhatTheEditPaints)
{
    QWidget window;
    auto *edit = new TZEdit(&window);
    edit->resize(80, 24);
    edit->Required()->SetRequired(true);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    const QImage image = edit->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), kLightRed);
}

// A combo box the user cannot type into paints its box with the button colour, not the
// base one: the mark must show there too, while it is empty and required.
TEST(RequiredFieldMarking, APlainComboBoxShowsItsMarkWhereItPaints)
{
    QWidget window;
    auto *box = new QComboBox(&window);
    // The blank first item becomes the current one when it is added to an empty box, so the box
    // starts without a value.
    box->addItems({QString(), QStringLiteral("Continental")});
    box->resize(120, 24);
    TZCustomRequiredField *marker = MarkRequiredControl(box);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    const auto centre = [box] {
        const QImage image = box->grab().toImage();
        return image.pixelColor(image.width() / 3, image.height() / 2);
    };
    const QColor empty = centre();
    // Compares red with green instead of expecting an exact colour. A neutral grey has them equal,
    // while the light red mark is 255 to 176, a gap of 79, so 20 separates the two cases.
    EXPECT_GT(empty.red() - empty.green(), 20) << empty.name().toStdString();
    box->setCurrentIndex(1);
    const QColor filled = centre();
    EXPECT_LT(std::abs(filled.red() - filled.green()), 20) << filled.name().toStdString();
}

TEST(RequiredFieldMarking, LeavingAnEmptyRequiredFieldBeeps)
{
    RequiredBeepCounter beeps;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *required = new TZEdit;
    auto *recommended = new TZEdit;
    auto *other = new TZEdit;
    layout->addWidget(required);
    layout->addWidget(recommended);
    layout->addWidget(other);
    required->Required()->SetRequired(true);
    recommended->Required()->SetRecommended(true);
    // Focus only moves between the edits in an active window; without this no field would be left
    // and nothing would beep.
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    required->setFocus();
    other->setFocus();
    EXPECT_EQ(beeps.count, 1);
    recommended->setFocus();
    other->setFocus();
    EXPECT_EQ(beeps.count, 1) << "a recommended field does not beep";

    // The field is still required and empty, so an unchanged count shows that the switch silences
    // the beep alone.
    required->Required()->SetBeepOnEmpty(false);
    required->setFocus();
    other->setFocus();
    EXPECT_EQ(beeps.count, 1);
}

// While soft-disabled the edit has the button colour, and changes of its text do not recolour it.
// Enabling it again evaluates the value anew: the text was cleared, so light red returns.
TEST(RequiredFieldMarking, SoftDisablingFreezesTheMark)
{
    QWidget window;
    auto *edit = new TZEdit(&window);
    edit->Required()->SetRequired(true);
    edit->SetSoftDisabled(true);
    EXPECT_EQ(shownBase(edit), QApplication::palette(edit).color(QPalette::Button));
    edit->setText(QStringLiteral("x"));
    edit->clear();
    EXPECT_EQ(shownBase(edit), QApplication::palette(edit).color(QPalette::Button));
    edit->SetSoftDisabled(false);
    EXPECT_EQ(shownBase(edit), kLightRed);
}

// The search passes over an empty field that is only recommended, one that is soft-disabled, one
// that is filled and one on a page not shown, and returns the first that is left. A window without
// such a field gives null.
TEST(FindEmptyRequiredControl, SkipsWhatTheUserCannotFill)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *recommended = new TZEdit;
    auto *pages = new TZPageControl;
    TZTabSheet *first = pages->AddPage(QStringLiteral("First"));
    TZTabSheet *second = pages->AddPage(QStringLiteral("Second"));
    auto *hiddenMemo = new TZMemo(second);
    auto *softDisabled = new TZEdit(first);
    auto *filled = new TZEdit(first);
    auto *empty = new TZEdit(first);
    new QVBoxLayout(first);
    first->layout()->addWidget(softDisabled);
    first->layout()->addWidget(filled);
    first->layout()->addWidget(empty);
    layout->addWidget(recommended);
    layout->addWidget(pages);

    recommended->Required()->SetRecommended(true);
    hiddenMemo->Required()->SetRequired(true);
    softDisabled->Required()->SetRequired(true);
    softDisabled->SetSoftDisabled(true);
    filled->setText(QStringLiteral("x"));
    filled->Required()->SetRequired(true);
    empty->Required()->SetRequired(true);
    // The search depends on what is visible, so the window must be shown before it is asked.
    window.show();

    EXPECT_EQ(FindEmptyRequiredControl(&window), empty);
    empty->setText(QStringLiteral("y"));
    EXPECT_EQ(FindEmptyRequiredControl(&window), nullptr) << "the memo lies on a hidden page";
    pages->setCurrentWidget(second);
    EXPECT_EQ(FindEmptyRequiredControl(&window), hiddenMemo);

    QWidget elsewhere;
    EXPECT_EQ(FindEmptyRequiredControl(&elsewhere), nullptr);
}

// Setting a colour of its own takes a control out of the global scheme, so the later global change
// made through one edit reaches the memo but not that control.
TEST(RequiredFieldColors, GlobalColourReachesEveryMemberButNotOwnColours)
{
    QWidget window;
    auto *a = new TZEdit(&window);
    auto *b = new TZMemo(&window);
    auto *own = new TZEdit(&window);
    a->Required()->SetRequired(true);
    b->Required()->SetRequired(true);
    own->Required()->SetRequired(true);
    own->Required()->SetEmptyColor(QColor(0, 128, 0));
    EXPECT_FALSE(own->Required()->UseGlobalColors());
    EXPECT_EQ(shownBase(own), QColor(0, 128, 0));

    const QColor previous = a->Required()->GlobalEmptyColor();
    a->Required()->SetGlobalEmptyColor(QColor(200, 0, 200));
    EXPECT_EQ(shownBase(a), QColor(200, 0, 200));
    EXPECT_EQ(shownBase(b), QColor(200, 0, 200));
    EXPECT_EQ(shownBase(own), QColor(0, 128, 0));
    // The colour outlives this test, and other tests expect light red, so it must be restored.
    a->Required()->SetGlobalEmptyColor(previous);
    EXPECT_EQ(shownBase(b), kLightRed);
}

// These controls show the mark in their text, not in their background. For a tristate check box
// only the half-checked state is empty; unchecked is an answer. The radio group is empty until an
// item is chosen.
TEST(RequiredFieldMarking, CheckBoxAndRadioGroupColourTheirText)
{
    QWidget window;
    auto *check = new TZCheckBox(QStringLiteral("&Paid"), &window);
    check->setTristate(true);
    auto *group = new TZRadioGroup(&window);
    group->SetItems({QStringLiteral("one"), QStringLiteral("two")});
    const QColor windowText = QApplication::palette(check).color(check->foregroundRole());

    check->Required()->SetRequired(true);
    group->Required()->SetRequired(true);
    EXPECT_EQ(check->palette().color(check->foregroundRole()), windowText) << "unchecked is a value";
    EXPECT_EQ(check->ShownPrefixColor(), QColor(Qt::red));

    struct Step
    {
        Qt::CheckState state;
        QColor text;
    };
    const Step steps[] = {
        {Qt::PartiallyChecked, Qt::red}, {Qt::Checked, windowText}, {Qt::Unchecked, windowText}};
    for (const Step &step : steps) {
        check->setCheckState(step.state);
        EXPECT_EQ(check->palette().color(check->foregroundRole()), step.text) << int(step.state);
    }
    // The box stays half-checked from here on, which the yellow text further down relies on: a
    // recommended box with an answer would not be coloured.
    check->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(check->ShownPrefixColor(), QApplication::palette(check).color(QPalette::WindowText))
        << "the accelerator must stay visible on red text";

    check->Required()->SetRequired(false);
    check->Required()->SetRecommended(true);
    EXPECT_EQ(check->palette().color(check->foregroundRole()), QColor(Qt::yellow));

    EXPECT_EQ(group->palette().color(group->foregroundRole()), QColor(Qt::red));
    group->SetItemIndex(1);
    EXPECT_EQ(group->palette().color(group->foregroundRole()), windowText);
}

// The required-field refusal names the field, and takes the user to it where it sits far
// down a page that scrolls.
TEST(RequiredFieldsFilled, TheRefusalNamesTheFieldAndScrollsItIntoView)
{
    qiro::test::MessageDialogRecorder dialogs;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // Forty rows do not fit in a window 240 pixels high, which pushes the required field below the
    // visible part. These edits are empty too, but they carry no mark, so the message must not
    // name them.
    for (int i = 0; i < 40; ++i)
        form->addRow(QStringLiteral("Mező %1").arg(i), new TZEdit(page));
    auto *plate = new TZEdit(page);
    form->addRow(QStringLiteral("&Rendszám:"), plate);
    plate->Required()->SetRequired(true);
    area->setWidget(page);
    layout->addWidget(area);
    window.resize(320, 240);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    ASSERT_TRUE(plate->visibleRegion().isEmpty()) << "the field starts out of view";
    EXPECT_FALSE(RequiredFieldsFilled(page));
    // The name comes from the label of the form row, "&Rendszám:", without its ampersand and
    // colon.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nRendszám")});
    EXPECT_TRUE(plate->hasFocus());
    EXPECT_FALSE(plate->visibleRegion().isEmpty());
    plate->setText(QStringLiteral("ABC-123"));
    EXPECT_TRUE(RequiredFieldsFilled(page));
}

} // namespace
