// Signature capture: drawn with the mouse on the capture window's canvas and rendered
// into a bitmap of the asked size; cancelling, an empty signature, a device that cannot
// start and a picture that cannot be written end with false after their log lines, and
// only a quiet capture keeps its errors out of message boxes.

#include "admin/signaturecapture.h"

#include "chooserfixture.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// Signs with a stroke of the mouse, then presses the named button.
void sigSign(TSignatureCaptureDialog *w, bool draw, QPushButton *button)
{
    // With draw false the canvas gets no events at all, so pressing OK afterwards submits an empty
    // signature.
    if (draw) {
        QTest::mousePress(w->canvas, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        // Sixteen moves, x = 50 to 200, with y zigzagging through 60, 40, 50 (50 % 30 = 20, 60 %
        // 30 = 0, 70 % 30 = 10), so the stroke has height as well as width.
        for (int x = 50; x <= 200; x += 10) {
            // A Qt move event reports NoButton as its cause; the held left button belongs in the
            // separate buttons argument, which is where a canvas can tell drawing from hovering.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 40 + (x % 30)), w->canvas->mapToGlobal(QPointF(x, 40)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers before it returns and takes no ownership, so an event on the
            // stack is enough.
            QApplication::sendEvent(w->canvas, &move);
        }
        QTest::mouseRelease(w->canvas, Qt::LeftButton, Qt::NoModifier, QPoint(210, 60));
    }
    qiro::test::click(button);
}

// Starts normally but refuses the capture: it returns an error code, never counts as captured and
// renders nothing, so no picture can come from it.
class FailingDevice : public TSignatureDevice
{
public:
    int Capture(const QString &, const QString &) override { return 100; }
    bool Captured() const override { return false; }
    void RenderBitmap(const QString &, int, int, const QString &, double, quint32, quint32, double, double,
                      quint32) override
    {
    }
};

TEST(SignatureCapture, ASignatureDrawnWithTheMouseBecomesABitmapOfTheAskedSize)
{
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sign.bmp"));
    QString shownSigner;
    // The handler has to exist before CaptureSignature is called, because that call only returns
    // once the window has been dealt with. The label text is copied out here while the window is
    // still at hand.
    OnModal<TSignatureCaptureDialog> signer([&](TSignatureCaptureDialog *w) {
        shownSigner = w->lbl_signer->text();
        sigSign(w, true, w->b_ok);
    });
    // The old entry is absent from the list expected below, which pins that a capture starts its
    // log afresh instead of appending.
    QStringList log{QStringLiteral("left from before")};
    EXPECT_TRUE(CaptureSignature(nullptr, QStringLiteral("Who"), QStringLiteral("Why"), file, 300, 100, &log, false));
    EXPECT_EQ(shownSigner, QStringLiteral("Who"));
    EXPECT_EQ(log, (QStringList{"Signature procedure started.", "Initializing signature device ...",
                                "Sending capture request to device ...", "Signature captured successfully.",
                                "Sending bitmap render request to device ...", "Signature procedure finished."}));
    QImage image(file, "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(300, 100));
    // White paper with blue ink (0xFF0000 is blue as the pad counts colours).
    int ink = 0;
    // White paper has red 255 and fails the second condition; pure blue (0, 0, 255) passes both.
    // Pale edge pixels with red of 100 or more are not counted.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 100)
                ++ink;
    // A lower bound, not an exact count, leaves room for differences in scaling and line
    // smoothing.
    EXPECT_GT(ink, 50);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(dialogs.records().isEmpty());
}

TEST(SignatureCapture, FailuresEndWithFalseAndTheirLogLine)
{
    QTemporaryDir dir;
    // In the two device rows ok is true only to skip the cancel check further down. Each lastLine
    // is a prefix, so the unwritable picture row need not spell out what follows the colon.
    const struct
    {
        const char *name;
        bool draw;
        bool ok;          // OK, else Cancel
        bool failDevice;  // the device gives code 100
        bool throwDevice; // the device cannot start
        bool badFile;     // the picture cannot be written
        const char *lastLine;
    } cases[] = {
        {"cancelled", true, false, false, false, false,
         "Signature procedure finished."},
        {"nothing signed", false, true, false, false, false,
         "Error while creating Signature object. SigObj nonexists or not Captured."},
        {"no device", false, true, true, false, false, "Signature procedure finished."},
        {"device fails", false, true, false, true, false,
         "Error while initializing signature device.\r\nError Exception with message no pad."},
        {"unwritable picture", true, true, false, false, true,
         "Error while rendering bitmap.\r\nError Exception with message The picture could not be written: "},
    };
    for (bool quiet : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (quiet ? " quiet" : ""));
            qiro::test::MessageDialogRecorder dialogs{mrOk};
            // Keeps the factory that was replaced, so that it can be put back after the call.
            SignatureDeviceFactory previous;
            if (c.failDevice)
                previous = SetSignatureDeviceFactory([](QWidget *) { return std::make_unique<FailingDevice>(); });
            // The return type must be written out: a body that only throws would be deduced as
            // void and would not fit the factory.
            if (c.throwDevice)
                previous = SetSignatureDeviceFactory(
                    [](QWidget *) -> std::unique_ptr<TSignatureDevice> { throw Exception(QStringLiteral("no pad")); });
            // The temporary folder exists but missing/folder inside it does not, so opening the
            // file for writing fails.
            const QString file = c.badFile ? dir.filePath(QStringLiteral("missing/folder/sign.bmp"))
                                           : dir.filePath(QStringLiteral("%1.bmp").arg(QLatin1String(c.name)));
            OnModal<TSignatureCaptureDialog> signer(
                [&](TSignatureCaptureDialog *w) { sigSign(w, c.draw, c.ok ? w->b_ok : w->b_cancel); });
            QStringList log;
            EXPECT_FALSE(CaptureSignature(nullptr, QStringLiteral("Who"), QStringLiteral("Why"), file, 300, 100, &log,
                                          quiet));
            // Restored ahead of the ASSERT below, which leaves the test at once on failure and
            // would otherwise let the failing factory reach later tests.
            if (c.failDevice || c.throwDevice)
                SetSignatureDeviceFactory(previous);
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(log.last().startsWith(QString::fromUtf8(c.lastLine))) << log.join(u'#').toStdString();
            // A cancelled capture still closes with the ordinary finishing line, so its reason is
            // searched for in the whole log.
            if (!c.ok) {
                EXPECT_TRUE(log.contains(QStringLiteral("Signature capture error. ErrorCode: 1\r\nMessage: Signature "
                                                        "not captured because user cancelled Signature Capture "
                                                        "Window.")))
                    << log.join(u'|').toStdString();
            }
            // The device's code stands one line before the finishing line, hence size() - 2.
            if (c.failDevice) {
                EXPECT_TRUE(log.at(log.size() - 2).startsWith(QStringLiteral("Signature capture error. ErrorCode: 100")));
            }
            EXPECT_FALSE(QFileInfo::exists(file));
            // Each failure raises exactly one message box, or none when quiet, whatever the log
            // holds.
            EXPECT_EQ(dialogs.records().size(), quiet ? 0 : 1);
        }
    }
}

TEST(SignatureCapture, WithoutALogOnlyTheMessageBoxReports)
{
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    OnModal<TSignatureCaptureDialog> signer([&](TSignatureCaptureDialog *w) { sigSign(w, false, w->b_cancel); });
    EXPECT_FALSE(CaptureSignature(nullptr, QStringLiteral("Who"), QStringLiteral("Why"), QStringLiteral("x.bmp"), 300,
                                  100, nullptr, false));
    // An ASSERT, since first() on an empty list is invalid.
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_TRUE(dialogs.records().first().Message.contains(QLatin1String("ErrorCode: 1")));
}

} // namespace
