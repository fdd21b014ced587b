// The touch button drawn for real into an image: the nine-slice picture face (and its
// pressed picture), the plain face in the button colour, the two caption lines, two taps
// as two presses, no repaint for an unchanged value; the promotion picture window.
#include "controls/zcfmadvertisement.h"
#include "controls/zkioskbtn.h"

#include "controlstestsupport.h"
#include "widgets/widgettestsupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A 90 by 90 picture whose nine 30 by 30 cells each have their own colour.
QPixmap ninePatch(int shade)
{
    // The red value tells the row and the shade, the green one the column: row 2, column 1 with
    // shade 40 gives (240, 100, 50). A shade above 55 would take the red of the last row past 255.
    QImage image(90, 90, QImage::Format_RGB32);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    image.setPixel(column * 30 + x, row * 30 + y, qRgb(row * 100 + shade, column * 100, 50));
    return QPixmap::fromImage(image);
}

// Draws the widget without needing it on the screen. The image is filled first because a new
// QImage holds undefined pixels, which could make two pictures of the same face differ.
QImage shot(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    w.render(&image);
    return image;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the watched widget still paints itself while its paints
        // are counted.
        return false;
    }
};

} // namespace

TEST(TZKioskBtn, TheNineSlicesKeepTheCornersAndStretchEdgesAndCentre)
{
    // The targets run row by row, so index 4 is the centre and 8 the bottom-right corner. With
    // cells of 30 the middle column gets 200 - 60 = 140 and the middle row 120 - 60 = 60.
    const auto t = KioskNineSliceTargets(200, 120, 30, 30);
    EXPECT_EQ(t[0], QRect(0, 0, 30, 30));
    EXPECT_EQ(t[1], QRect(30, 0, 140, 30));
    EXPECT_EQ(t[2], QRect(170, 0, 30, 30));
    EXPECT_EQ(t[4], QRect(30, 30, 140, 60));
    EXPECT_EQ(t[8], QRect(170, 90, 30, 30));
    // Narrower than two cells: the corners overlap, nothing fails.
    const auto narrow = KioskNineSliceTargets(50, 50, 30, 30);
    // The right corner starts at 50 - 30 = 20, while the left one reaches to 30.
    EXPECT_EQ(narrow[2], QRect(20, 0, 30, 30));
    TZImageList images;
    images.Add(ninePatch(0));
    TZKioskBtn button;
    button.resize(50, 50);
    button.SetImages(&images);
    button.SetImageIndex(0);
    EXPECT_FALSE(shot(button).isNull());
}

TEST(TZKioskBtn, APictureFaceIsCutIntoNineAndThePressedPictureShowsWhilePressed)
{
    TZImageList images;
    images.Add(ninePatch(0));
    images.Add(ninePatch(40));
    TZKioskBtn button;
    button.resize(200, 120);
    button.SetImages(&images);
    button.SetImageIndex(0);
    QImage face = shot(button);
    // Each point lies in one slice of the 200 by 120 face: (5, 5) and (195, 115) in corners that
    // keep their size, (100, 10) and (100, 60) in the stretched middle column, so the colour tells
    // which source cell was drawn there.
    EXPECT_EQ(face.pixel(5, 5), qRgb(0, 0, 50)) << "top-left corner";
    EXPECT_EQ(face.pixel(195, 115), qRgb(200, 200, 50)) << "bottom-right corner";
    EXPECT_EQ(face.pixel(100, 10), qRgb(0, 100, 50)) << "the top edge stretched";
    EXPECT_EQ(face.pixel(100, 60), qRgb(100, 100, 50)) << "the centre stretched";
    // The second picture differs only by its shade of 40, so the corner turns from red 0 to red 40
    // when it is used.
    button.SetImageIndexPress(1);
    button.setDown(true);
    face = shot(button);
    EXPECT_EQ(face.pixel(5, 5), qRgb(40, 0, 50)) << "the pressed picture";
    // A pressed index beyond the list: the normal picture again; a disabled picture
    // button keeps its picture.
    button.SetImageIndexPress(5);
    // The button is still down here, so one picture checks both the index beyond the list and the
    // disabled state.
    button.setEnabled(false);
    face = shot(button);
    EXPECT_EQ(face.pixel(5, 5), qRgb(0, 0, 50));
    // No usable picture: the plain face in the button colour.
    button.setDown(false);
    button.setEnabled(true);
    // The list holds two pictures, so index 7 names none of them.
    button.SetImageIndex(7);
    button.SetColor(QColor(10, 200, 30));
    face = shot(button);
    EXPECT_EQ(face.pixel(100, 30), qRgb(10, 200, 30));
}

TEST(TZKioskBtn, TwoCaptionLinesStandAboveAndBelowTheMiddleAndTheHandlerGetsTheCaptionRect)
{
    TZKioskBtn button;
    button.resize(200, 120);
    button.setText(QStringLiteral("Szerviz"));
    button.SetColor(Qt::white);
    QRect captionRect;
    // At -1 all bits are set, so the check of the pressed bit at the end also fails if the handler
    // was never called.
    int drawnState = -1;
    button.OnDrawButton = [&](TZKioskBtn *, const QRect &rect, int state) {
        captionRect = rect;
        drawnState = state;
    };
    const QImage one = shot(button);
    button.SetCaption2ndLine(QStringLiteral("átvétel"));
    const QImage two = shot(button);
    const int h = QFontMetrics(button.font()).height();
    // Looks for dark text in a band of rows, which works only because the face was set to white.
    // The lower limit of 0 keeps the scan inside the image when a line of text is taller than half
    // the button.
    const auto inked = [](const QImage &image, int top, int bottom) {
        for (int y = std::max(0, top); y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(two, 60 - h, 60)) << "first line above the middle";
    EXPECT_TRUE(inked(two, 60, 60 + h)) << "second line below it";
    EXPECT_NE(one, two);
    EXPECT_TRUE(captionRect.isValid());
    EXPECT_EQ(drawnState & kbsPressed, 0);
}

TEST(TZKioskBtn, TwoQuickTapsAreTwoPressesAndAnUnchangedValueDoesNotRepaint)
{
    QWidget window;
    // A layout built with a widget as its parent becomes that widget's layout, so it needs no
    // variable.
    new QVBoxLayout(&window);
    auto *button = new TZKioskBtn(&window);
    button->setText(QStringLiteral("A"));
    button->SetButtonID(4);
    window.layout()->addWidget(button);
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Qt delivers the second press of a quick pair as a double-click event, and it must count as a
    // full press.
    DoubleTap(button);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(button->ButtonID(), 4);

    PaintCounter counter;
    button->installEventFilter(&counter);
    // Paints still pending from the taps are let through before the count is reset, so that only
    // the setters below are measured.
    QCoreApplication::processEvents();
    counter.paints = 0;
    button->SetCaption2ndLine(QString());
    button->SetImageIndexPress(-1);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    button->SetCaption2ndLine(QStringLiteral("B"));
    QCoreApplication::processEvents();
    // At least one, not exactly one, because the platform may ask for further paints of its own.
    EXPECT_GE(counter.paints, 1);
}

TEST(TZCFM_advertisement_frm, APictureShowsUntilItsTimeOrATapAndAMissingOrBadFileLoadsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("promo.png"));
    ASSERT_TRUE(ninePatch(0).save(picture));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    {
        // The block ends before the file is loaded, so that closing it has written the text to
        // disk.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    TZCFM_advertisement_frm window;
    EXPECT_FALSE(window.LoadPicture(dir.filePath(QStringLiteral("none.png")), 1000));
    EXPECT_FALSE(window.LoadPicture(bad, 1000));
    EXPECT_TRUE(window.image1->pixmap().isNull()) << "the window stays empty";
    ASSERT_TRUE(window.LoadPicture(picture, 60000));
    EXPECT_EQ(window.image1->pixmap().size(), QSize(90, 90));
    EXPECT_EQ(window.timer->interval(), 60000);
    // Loading only sets the interval; the time starts to run when the window is shown.
    EXPECT_FALSE(window.timer->isActive());

    // A tap right after showing ends it; the next showing runs the whole time again, here
    // until the timer ends it.
    QTimer::singleShot(0, &window, [&window] {
        QTest::mouseClick(window.image1, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    // This call returns only once the window is gone, so the tap has to be queued beforehand with
    // a zero timer that fires inside it.
    window.ShowWithTimer();
    // Half of the 60000 set above: returning sooner shows that the tap ended the showing, not the
    // timer.
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_FALSE(window.isVisible());
    bool runningWhenShown = false;
    QTimer::singleShot(0, &window, [&window, &runningWhenShown] {
        // More than 50000 of 60000 left shows that the time began anew and did not go on from the
        // first showing. The interval is then cut to 10 so that the timer itself ends this one
        // quickly.
        runningWhenShown = window.timer->isActive() && window.timer->remainingTime() > 50000;
        window.timer->setInterval(10);
        window.timer->start();
    });
    window.ShowWithTimer();
    EXPECT_TRUE(runningWhenShown);
    EXPECT_FALSE(window.isVisible());
}
