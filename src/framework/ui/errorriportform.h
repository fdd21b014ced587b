#pragma once
// The error report window: the picture of this program's windows at the moment of
// the report as a black-backed background, a floating panel with the contact data,
// the user's comment and the report information, and a red arrow from the panel to
// the error point, whose tip the user may drag. Sending hands everything to the
// trap's DoSend.
//
// Interactive mode asks the user; automatic mode shows a short notice and sends by
// itself after three seconds, without a picture (nobody agreed to one).

#include "controls/zform.h"
#include "framework/ui/exceptiontrap.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class TZRPCErrorRiportForm;

namespace qiro::detail {
class ReportBackground;
}

// The floating panel: a child of the report window without a frame of its own.
class TPanelForm : public TZForm
{
    Q_OBJECT
public:
    explicit TPanelForm(TZRPCErrorRiportForm *owner);
    // Esc on the panel closes the whole report window.
    void reject() override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TZRPCErrorRiportForm *m_owner;
};

class TZRPCErrorRiportForm : public TZForm
{
    Q_OBJECT
public:
    // The mode is read from the trap's process-wide flags now.
    explicit TZRPCErrorRiportForm(TZCustomExceptionTrap *trap, QWidget *parent = nullptr);
    ~TZRPCErrorRiportForm() override;

    // Filled by the trap before PrepareReportWindow. ErrorPoint is a screen position.
    QPoint ErrorPoint;
    QString ReportInfoText;
    QString SupportText, SenderName, SenderEmail, SenderPhone;
    TGrabMode CaptureMode = gmDesktop;
    bool EnhancedMode = false;
    int JpegQuality = 70;

    bool Automatic() const { return m_automatic; }
    void PrepareReportWindow();
    // Takes the picture of this program's windows (never other programs' windows).
    void CaptureBackground();
    // The picture that will be sent (16-bit), and what the user sees (after the JPEG round trip).
    const QImage &ReportPicture() const { return m_picture; }
    const QImage &DisplayedBackground() const { return m_background; }
    // The corner of the panel the arrow starts from, in background coordinates.
    QPoint Anchor() const { return m_anchor; }
    // The panel's rectangle in background coordinates.
    QRect PanelRect() const;
    // The error point in background coordinates.
    QPoint ErrorPointOnBackground() const;
    void SetErrorPointOnBackground(QPoint point);
    bool Dragging() const { return m_dragging; }

    // Picks the panel corner nearest the error point and draws the arrow from it.
    void PlaceArrow(QPainter &painter, bool withFrame);

    // Step 1 of sending: whether the user may send from here (the validated e-mail
    // check of the error-report module). Empty: always.
    static std::function<bool()> &SenderCheck();

    void b_sendClick();
    void BlinkTimerTimer();

    // Controls.
    QScrollArea *sb_background = nullptr;
    QWidget *pb_background = nullptr; // the paint box
    TPanelForm *PanelForm = nullptr;
    QWidget *pnl_report = nullptr;
    QLabel *lbl_sent = nullptr;
    QPlainTextEdit *memo_comment = nullptr;
    QPlainTextEdit *memo_support = nullptr;
    QWidget *pnl_header = nullptr;
    QPlainTextEdit *memo_notice = nullptr;
    QLabel *lbl_name = nullptr;
    QLabel *lbl_email = nullptr;
    QLabel *lbl_phone = nullptr;
    QLineEdit *ed_name = nullptr;
    QLineEdit *ed_email = nullptr;
    QLineEdit *ed_phone = nullptr;
    QCheckBox *cb_picture = nullptr;
    QPushButton *b_send = nullptr;
    QPushButton *b_dontsend = nullptr;
    QPlainTextEdit *memo_error = nullptr;
    QPlainTextEdit *memo_info = nullptr;
    QTimer *BlinkTimer = nullptr;
    QTimer *AutoSendTimer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class qiro::detail::ReportBackground;
    void DrawArrow(QPainter &painter, QPoint anchor, bool withFrame, QPoint point);
    void paintBackground(QPainter &painter);
    void backgroundMouse(QEvent::Type type, QPoint position);
    void missing(QWidget *focus, const QString &message);

    QPointer<TZCustomExceptionTrap> m_trap;
    bool m_automatic = false;
    QImage m_picture;
    QImage m_background;
    QPoint m_origin; // the screen position of the picture's top-left corner
    QPoint m_anchor;
    bool m_dragging = false;
    bool m_blinkRed = false;
};

namespace qiro::detail {
// A picture of this program's visible top-level windows except skip, each at its
// place on the screen over black (gmDesktop), or of the active window only
// (gmWindow); null when there is nothing to show. origin gets the screen position
// of the picture's top-left corner.
QImage GrabOwnWindows(TGrabMode mode, const QWidget *skip, QPoint &origin);
// The panel corner nearest to point by the rules of the arrow.
QPoint NearestCorner(const QRect &panel, QPoint point);
// A 16-bit (5-5-5) bitmap file image of the picture.
QByteArray BitmapFile16(const QImage &image);
} // namespace qiro::detail
