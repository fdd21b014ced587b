/*
 * Drives the caption, picture and speed buttons with mouse and hover events and checks what
 * follows: clicks counted, dialogs closed, colours changed, rectangles computed. In the dialog
 * tests a button gets its modal result before the click and finds the dialog to end through the
 * layout it was added to. The translation test puts a fake language source and an editor spy in
 * place first, since the button takes its caption from the one and reports Ctrl+click to the
 * other. Picture placement is tested on rectangles alone, without painting.
 */
#include "controls/zbuttons.h"
#include "controls/zcontrols.h"

#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(TZButton, DoubleClickGivesTwoClicks)
{
    QWidget window;
    new QVBoxLayout(&window);
    auto *button = new TZButton(QStringLiteral("&Save"));
    window.layout()->addWidget(button);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    DoubleTap(button);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(TZButton, ModalResultEndsTheDialog)
{
    QDialog dialog;
    new QVBoxLayout(&dialog);
    auto *ok = new TZButton(QStringLiteral("OK"));
    ok->SetModalResult(QDialog::Accepted);
    dialog.layout()->addWidget(ok);
    // open() shows the dialog and returns at once, where exec() would block before the click could
    // be sent.
    dialog.open();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST(TZButton, CtrlClickInTranslationModeEditsInsteadOfClosing)
{
    FakeLanguageSource source;
    source.Put(300, QStringLiteral("Mégse"), QStringLiteral("Cancel"));
    source.SetActiveLanguage(0);
    source.SetEditable(true);
    EditorSpy editor;
    QDialog dialog;
    new QVBoxLayout(&dialog);
    auto *cancel = new TZButton(QStringLiteral("Cancel"));
    // Gives 2, which differs from both Rejected (0) and Accepted (1), so the result checked at the
    // end can only come from this button.
    cancel->SetModalResult(QDialog::Rejected + 2);
    cancel->Language()->SetLanguageID(300);
    dialog.layout()->addWidget(cancel);
    dialog.open();
    EXPECT_EQ(cancel->text(), QStringLiteral("Mégse"));
    QSignalSpy clicks(cancel, &QAbstractButton::clicked);

    // The click must be taken before clicked is emitted, otherwise the modal result would close
    // the dialog under the translator.
    QTest::mouseClick(cancel, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(editor.ids, QList<int>{300});
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // Translation mode is still on here: without Ctrl the button works as usual.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 2);
}

TEST(TZButton, DisabledCorelLikeButtonShowsNoHoverColour)
{
    TZButton button(QStringLiteral("Go"));
    button.SetCorelLike(true);
    button.SetHighliteColor(Qt::blue);
    const QColor normal = button.palette().color(QPalette::ButtonText);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Sent straight to the button, so neither a visible window nor the real pointer's position
    // matters.
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), normal);

    button.setEnabled(false);
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), normal);
}

TEST(TZBitBtn, PictureAndCaptionArePlacedAsOneGroup)
{
    // Declared before the button, which is given its address, so the list is destroyed after it.
    TZImageList images;
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    images.Add(picture);
    TZBitBtn button(QStringLiteral("New"));
    button.SetImages(&images);
    button.SetImageIndex(0);
    const QRect area(0, 0, 120, 40);
    QRect image;
    QRect caption;

    button.SetLayout(TZBitBtn::blGlyphLeft);
    button.PlaceContent(area, image, caption);
    // QRect::right() is the last pixel inside, so + 1 is the first one outside and 4 is the gap: a
    // picture at 20 to 35 puts the caption at 40.
    EXPECT_EQ(caption.left(), image.right() + 1 + 4);
    // Left and right margins may differ by one pixel when the free width is odd.
    EXPECT_NEAR(image.left(), 120 - (caption.right() + 1), 1) << "the group is centred";
    // Centred in height: (40 - 16) / 2 = 12.
    EXPECT_EQ(image.top(), 12);

    button.SetLayout(TZBitBtn::blGlyphRight);
    button.PlaceContent(area, image, caption);
    EXPECT_NEAR(image.left(), caption.right() + 1 + 4, 1);

    button.SetLayout(TZBitBtn::blGlyphTop);
    button.PlaceContent(area, image, caption);
    EXPECT_EQ(caption.top(), image.bottom() + 1 + 4);
    // Stacked, the picture is centred by its own width: (120 - 16) / 2 = 52.
    EXPECT_EQ(image.left(), 52);

    button.SetLayout(TZBitBtn::blGlyphBottom);
    button.PlaceContent(area, image, caption);
    EXPECT_EQ(image.top(), caption.bottom() + 1 + 4);

    // An index equal to the number of pictures shows only the centred caption.
    button.SetImageIndex(1);
    button.PlaceContent(area, image, caption);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(caption.center().x(), area.center().x());
}

TEST(TZSpeedButton, ModalResultClosesTheForm)
{
    QDialog dialog;
    new QVBoxLayout(&dialog);
    auto *button = new TZSpeedButton;
    button->setText(QStringLiteral("OK"));
    button->SetModalResult(1);
    dialog.layout()->addWidget(button);
    dialog.open();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
}

TEST(TZSpeedButton, MenuAnchorFollowsMenuPosition)
{
    TZSpeedButton button;
    button.resize(30, 20);
    // By default the menu hangs below: y is the button's height and x lies one pixel to the left.
    // On the right, x is the width and y lies one pixel up.
    EXPECT_EQ(button.MenuAnchor(), QPoint(-1, 20));
    button.SetMenuPosition(TZSpeedButton::dmpRight);
    EXPECT_EQ(button.MenuAnchor(), QPoint(30, -1));
}

} // namespace
