/*
 * Takes a handwritten signature and turns it into a picture file. CaptureSignature drives the run:
 * it gets a device from the installed factory or falls back to the canvas device, asks it to
 * capture, then has it render the bitmap, writing each stage to the log. The canvas device opens
 * the modal dialog and copies the strokes out before that dialog is destroyed, so rendering works
 * from the copy. Capture has to come before Captured and RenderBitmap, since those two read what
 * it stored. The factory slot is one shared static, so replacing it affects later captures
 * everywhere.
 */
#include "admin/signaturecapture.h"
#include "base/serviceslots.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabletEvent>
#include <QVBoxLayout>

#include <typeinfo>

// ---------------------------------------------------------------------------------
// The canvas

TSignatureCanvas::TSignatureCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas"));
    setMinimumSize(360, 140);
    // Qt may skip clearing the background because paintEvent fills the whole rectangle itself; a
    // change there must still cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

// Ends an open stroke as well as dropping the finished ones, so moves that arrive with the button
// still held are ignored by extend until the next press.
void TSignatureCanvas::Clear()
{
    m_strokes.clear();
    m_drawing = false;
    update();
}

// Each press opens a new polygon holding one point; the moves that follow are appended to that
// polygon, which keeps separate pen strokes from being joined by a line.
void TSignatureCanvas::begin(const QPointF &p)
{
    m_strokes.append(QPolygonF{p});
    m_drawing = true;
    update();
}

// Ignored unless a press on this canvas opened a stroke, which also guarantees that last() has
// something to return.
void TSignatureCanvas::extend(const QPointF &p)
{
    if (!m_drawing || m_strokes.isEmpty())
        return;
    m_strokes.last().append(p);
    update();
}

void TSignatureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    // The dashed guide line sits 25 pixels above the lower edge and belongs to the screen only. It
    // is not a stroke, so it does not reach the rendered bitmap.
    painter.drawLine(10, height() - 25, width() - 10, height() - 25);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF &stroke : std::as_const(m_strokes)) {
        // A stroke has a single point between the press and the first move, and a polyline of one
        // point would draw nothing.
        if (stroke.size() == 1)
            painter.drawPoint(stroke.first());
        else
            painter.drawPolyline(stroke);
    }
}

void TSignatureCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        begin(event->position());
}

void TSignatureCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // A move event reports no button of its own, so the set of held buttons is tested here, while
    // press and release test the one that changed.
    if (event->buttons() & Qt::LeftButton)
        extend(event->position());
}

void TSignatureCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The release position is added before the stroke is closed; in the other order extend
        // would refuse it.
        extend(event->position());
        m_drawing = false;
    }
}

void TSignatureCanvas::tabletEvent(QTabletEvent *event)
{
    switch (event->type()) {
    case QEvent::TabletPress:
        begin(event->position());
        break;
    case QEvent::TabletMove:
        // Moves without pressure are the pen hovering over the tablet, and they must not leave
        // ink.
        if (event->pressure() > 0)
            extend(event->position());
        break;
    case QEvent::TabletRelease:
        extend(event->position());
        m_drawing = false;
        break;
    default:
        break;
    }
    // Accepting the event keeps Qt from synthesizing mouse events for the same pen movement, which
    // would record the strokes a second time.
    event->accept();
}

// ---------------------------------------------------------------------------------
// The capture window

TSignatureCaptureDialog::TSignatureCaptureDialog(const QString &signer, const QString &reason, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("signature_capture_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Aláírás")));
    lbl_signer = new QLabel(signer, this);
    lbl_signer->setObjectName(QStringLiteral("lbl_signer"));
    lbl_reason = new QLabel(reason, this);
    lbl_reason->setObjectName(QStringLiteral("lbl_reason"));
    canvas = new TSignatureCanvas(this);
    b_clear = new QPushButton(GetLangText(0, QStringLiteral("&Törlés")), this);
    b_clear->setObjectName(QStringLiteral("b_clear"));
    // Buttons in a QDialog are auto-default unless told otherwise; with this off on all three,
    // Enter does not press one of them by accident while signing.
    b_clear->setAutoDefault(false);
    b_ok = new QPushButton(GetLangText(1000035, QStringLiteral("Ok")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setAutoDefault(false);
    b_cancel = new QPushButton(GetLangText(1000036, QStringLiteral("Cancel")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_clear);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_signer);
    layout->addWidget(lbl_reason);
    layout->addWidget(canvas, 1);
    layout->addLayout(buttons);
    resize(480, 260);
    connect(b_clear, &QPushButton::clicked, canvas, &TSignatureCanvas::Clear);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ---------------------------------------------------------------------------------
// The device of the capture window

namespace {

// Red is in the low byte: 0xFF0000 gives red 0, green 0, blue 255, which is blue.
QColor sigColorRef(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Built-in device that captures through the dialog. It keeps its own copy of the strokes and of
// the canvas area, because the dialog lives only as long as Capture runs.
class TCanvasSignatureDevice : public TSignatureDevice
{
public:
    explicit TCanvasSignatureDevice(QWidget *owner) : m_owner(owner) {}

    int Capture(const QString &signer, const QString &reason) override
    {
        TSignatureCaptureDialog dialog(signer, reason, m_owner);
        const bool ok = dialog.exec() == QDialog::Accepted;
        // The strokes are copied after a cancel too, so Captured() alone does not tell whether the
        // signer agreed; the result code has to be looked at first.
        m_strokes = dialog.canvas->Strokes();
        m_area = dialog.canvas->rect();
        return ok ? 0 : 1;
    }

    bool Captured() const override { return !m_strokes.isEmpty(); }

    // Maps the strokes from canvas coordinates into a picture of the wanted size. It throws on a
    // size that is not positive and when the file cannot be written.
    void RenderBitmap(const QString &file, int width, int height, const QString &mimeType, double inkWidth,
                      quint32 inkColor, quint32 backgroundColor, double paddingX, double paddingY,
                      quint32) override
    {
        if (width <= 0 || height <= 0)
            throw Exception(QStringLiteral("The picture has no size (%1 x %2)").arg(width).arg(height));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(sigColorRef(backgroundColor));
        // The strokes' own box (the canvas with a padding given), fitted keeping the
        // proportions and centred.
        QRectF box;
        for (const QPolygonF &stroke : std::as_const(m_strokes))
            box = box.isNull() ? stroke.boundingRect() : box.united(stroke.boundingRect());
        if (paddingX >= 0 || paddingY >= 0)
            box = QRectF(m_area);
        // Two units on each side give a lone dot or a straight line a box with a real size: a dot
        // becomes 4 x 4, so the divisions below do not hit zero.
        box = box.adjusted(-2, -2, 2, 2);
        const double marginX = paddingX >= 0 ? paddingX : width * 0.05;
        const double marginY = paddingY >= 0 ? paddingY : height * 0.05;
        // The tighter direction decides. For a 400 x 200 picture and a 300 x 100 box the default
        // margins are 20 and 10, so the scale is min(360/300, 180/100) = 1.2.
        const double scale = std::min((width - 2 * marginX) / box.width(), (height - 2 * marginY) / box.height());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The transformations act on a point in reverse order of these calls: it is moved to the
        // box's origin, scaled, then centred. In the example above the offsets are 20 and 40.
        painter.translate((width - box.width() * scale) / 2, (height - box.height() * scale) / 2);
        painter.scale(scale, scale);
        painter.translate(-box.topLeft());
        // The ink width is in millimetres at the pad's resolution; at least a pixel.
        const double pen = std::max(1.0, inkWidth * 3.0) / std::max(scale, 0.01);
        // The painter scales the pen along with the strokes, so the width was divided by the scale
        // beforehand. An ink width of 0.5 stays 1.5 pixels in the picture whatever the scale is.
        painter.setPen(QPen(sigColorRef(inkColor), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF &stroke : std::as_const(m_strokes)) {
            if (stroke.size() == 1)
                painter.drawPoint(stroke.first());
            else
                painter.drawPolyline(stroke);
        }
        painter.end();
        // "image/bmp" becomes "BMP". The format is handed to save explicitly, so the file's
        // extension does not decide it; a type with nothing after the slash falls back to BMP.
        const QByteArray format = mimeType.section(u'/', 1).toUpper().toLatin1();
        if (!image.save(file, format.isEmpty() ? "BMP" : format.constData()))
            throw Exception(QStringLiteral("The picture could not be written: %1").arg(file));
    }

private:
    QWidget *m_owner;
    QList<QPolygonF> m_strokes;
    QRect m_area;
};

// The slot is created on first use and returned by reference, so the setter and CaptureSignature
// work on the same object. An empty slot means the canvas device.
SignatureDeviceFactory &sigFactory()
{
    static SignatureDeviceFactory factory;
    QIRO_NOTE_SLOT_OR(factory, "the on-screen signature pad takes the signature");
    return factory;
}

// Exceptions of the program's own base class give their own class name; for others the runtime
// type name is used, whose spelling depends on the compiler.
QString sigClassName(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return QString::fromLatin1(own->ClassName());
    return QString::fromLatin1(typeid(e).name());
}

QString sigMessage(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// Hands back the factory that was installed before, so a caller can restore it afterwards.
SignatureDeviceFactory SetSignatureDeviceFactory(SignatureDeviceFactory factory)
{
    return std::exchange(sigFactory(), std::move(factory));
}

QString SignatureErrorMessage(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Signature not captured because user cancelled Signature Capture Window.");
    case 100:
        return QStringLiteral("No capture service available; typically, no functioning digitizing tablet or other "
                              "device for capturing signatures found.");
    case 101:
        return QStringLiteral("System error or some other unusual error condition.");
    case 102:
        return QStringLiteral("The integrity key parameter is invalid (obsolete).");
    case 200:
        return QStringLiteral("Signature not captured because the handler for the PreCapture event returned False. "
                              "With SigCtlXHTML, this can indicate a failure to parse document contents");
    default:
        return QStringLiteral("Unexpected error.");
    }
}

// A failure in set-up, capture or rendering is reported and returns false at once, without the
// closing log line. A nonzero result code is reported too, but runs on to the end. The log may be
// null.
bool CaptureSignature(QWidget *owner, const QString &signer, const QString &reason, const QString &bitmapFile,
                      int width, int height, QStringList *log, bool quiet)
{
    // The texts have no translations (id 0): they are shown as written.
    auto progress = [log](const QString &text) {
        if (log)
            log->append(GetLangText(0, text));
    };
    // The log gets the error text even in quiet mode; quiet only suppresses the message box.
    auto error = [log, quiet](const QString &format, const QVariantList &args) {
        const QString text = FormatB(GetLangText(0, format), args);
        if (log)
            log->append(text);
        if (!quiet)
            AppMessageDlg(text, mtError, mbOK);
    };
    if (log)
        log->clear();
    progress(QStringLiteral("Signature procedure started."));
    progress(QStringLiteral("Initializing signature device ..."));
    std::unique_ptr<TSignatureDevice> device;
    try {
        device = sigFactory() ? sigFactory()(owner) : std::make_unique<TCanvasSignatureDevice>(owner);
        // A factory that returns nothing is reported in the same way as one that throws.
        if (!device)
            throw Exception(QStringLiteral("No signature device"));
    } catch (const std::exception &e) {
        error(QStringLiteral("Error while initializing signature device.%bError %s with message %s."),
              {sigClassName(e), sigMessage(e)});
        return false;
    }
    progress(QStringLiteral("Sending capture request to device ..."));
    int code = 0;
    try {
        code = device->Capture(signer, reason);
    } catch (const std::exception &e) {
        error(QStringLiteral("Error while capturing request.%bError %s with message %s."),
              {sigClassName(e), sigMessage(e)});
        return false;
    }
    if (code == 0) {
        progress(QStringLiteral("Signature captured successfully."));
        // Pressing OK on an untouched canvas returns code 0 without strokes, so success of the
        // call is not enough to render.
        if (!device->Captured()) {
            error(QStringLiteral("Error while creating Signature object. SigObj nonexists or not Captured."), {});
            return false;
        }
        progress(QStringLiteral("Sending bitmap render request to device ..."));
        try {
            // Ink 0xFF0000 is blue and 0xFFFFFF is white in this byte order; the negative paddings
            // choose the 5 percent margins of the canvas device.
            device->RenderBitmap(bitmapFile, width, height, QStringLiteral("image/bmp"), 0.5, 0xFF0000, 0xFFFFFF,
                                 -1.0, -1.0, 0x481000);
        } catch (const std::exception &e) {
            error(QStringLiteral("Error while rendering bitmap.%bError %s with message %s."),
                  {sigClassName(e), sigMessage(e)});
            return false;
        }
    } else {
        error(QStringLiteral("Signature capture error. ErrorCode: %s%bMessage: %s"),
              {QString::number(code), SignatureErrorMessage(code)});
    }
    // The device is released before the procedure is logged as finished.
    device.reset();
    progress(QStringLiteral("Signature procedure finished."));
    return code == 0 && QFileInfo::exists(bitmapFile);
}
