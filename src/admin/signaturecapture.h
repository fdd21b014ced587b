#pragma once
// Signature capture: the signer signs on a canvas (mouse or pen tablet) in a capture
// window, and the signature is rendered into a bitmap file of a given size. Every step
// is reported as a line of a progress log; errors are also shown unless quiet.
//
// The capture window stands in for a signing pad: "OK" captures (result 0), "Cancel"
// or closing the window gives result 1, as a pad's own window would.

#include <QDialog>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

// The drawing surface: strokes of the mouse with its left button, or of a pen.
class TSignatureCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit TSignatureCanvas(QWidget *parent = nullptr);

    const QList<QPolygonF> &Strokes() const { return m_strokes; }
    bool IsEmpty() const { return m_strokes.isEmpty(); }
    void Clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void tabletEvent(QTabletEvent *event) override;

private:
    void begin(const QPointF &p);
    void extend(const QPointF &p);

    QList<QPolygonF> m_strokes;
    bool m_drawing = false;
};

// The capture window: who signs and why, the canvas, "Törlés" (clear), OK and Cancel.
class TSignatureCaptureDialog : public QDialog
{
    Q_OBJECT
public:
    TSignatureCaptureDialog(const QString &signer, const QString &reason, QWidget *owner = nullptr);

    TSignatureCanvas *canvas = nullptr;
    QLabel *lbl_signer = nullptr;
    QLabel *lbl_reason = nullptr;
    QPushButton *b_clear = nullptr;
    QPushButton *b_ok = nullptr;
    QPushButton *b_cancel = nullptr;
};

// The signing device the capture drives: a capture with its result code, whether a
// signature was captured, and the render into a bitmap. Errors are thrown.
class TSignatureDevice
{
public:
    virtual ~TSignatureDevice() = default;
    // 0: captured; 1: cancelled by the signer; 100, 101, 102, 200: device failures.
    virtual int Capture(const QString &signer, const QString &reason) = 0;
    virtual bool Captured() const = 0;
    // inkColor and backgroundColor are 0xBBGGRR values; padding below 0 fits the
    // signature into the picture with a small margin.
    virtual void RenderBitmap(const QString &file, int width, int height, const QString &mimeType, double inkWidth,
                              quint32 inkColor, quint32 backgroundColor, double paddingX, double paddingY,
                              quint32 flags) = 0;
};

// The device made for a capture (the capture window, unless tests or a pad replace it);
// it may throw when the device cannot be set up.
using SignatureDeviceFactory = std::function<std::unique_ptr<TSignatureDevice>(QWidget *owner)>;
SignatureDeviceFactory SetSignatureDeviceFactory(SignatureDeviceFactory factory);

// The message of a capture result code.
QString SignatureErrorMessage(int code);

// Runs one signing; true when the capture succeeded and the bitmap file exists.
bool CaptureSignature(QWidget *owner, const QString &signer, const QString &reason, const QString &bitmapFile,
                      int width, int height, QStringList *log, bool quiet);
