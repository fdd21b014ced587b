/*
 * Builds the report window, fills it and hands its contents to the trap. The constructor lays out
 * a scrolled background with a panel floating above it; PrepareReportWindow then copies the public
 * text fields into the controls, sizes the window and takes the picture. Paint and mouse events of
 * the background travel through a small widget back into the form, which works out the arrow
 * afresh from the panel's place and ErrorPoint at each paint. A send checks the input, draws the
 * arrow into a copy of the picture and calls DoSend. The mode is fixed at construction and decides
 * whether there is a picture, an arrow and a check of the input.
 */
#include "framework/ui/errorriportform.h"
#include "base/serviceslots.h"

#include "base/advutils.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zmessagedlg.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QGridLayout>

#include <cmath>

namespace qiro::detail {

// The paint box of the background picture.
class ReportBackground : public QWidget
{
public:
    ReportBackground(TZRPCErrorRiportForm *form, QWidget *parent) : QWidget(parent), m_form(form)
    {
        // Without tracking, Qt delivers moves only while a button is held, and the cursor could
        // not change when the pointer merely passes over the arrow tip.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_form->paintBackground(painter);
    }
    void mousePressEvent(QMouseEvent *e) override { m_form->backgroundMouse(QEvent::MouseButtonPress, e->pos()); }
    void mouseMoveEvent(QMouseEvent *e) override { m_form->backgroundMouse(QEvent::MouseMove, e->pos()); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        m_form->backgroundMouse(QEvent::MouseButtonRelease, e->pos());
    }

private:
    TZRPCErrorRiportForm *m_form;
};

// Paints the windows by their own grab() instead of reading the screen, so a window covered by
// another one still comes out whole. The result has 5 bits per colour channel.
QImage GrabOwnWindows(TGrabMode mode, const QWidget *skip, QPoint &origin)
{
    // Reset first, so that each early return leaves (0, 0) together with the null image.
    origin = QPoint();
    if (mode == gmNone)
        return QImage();
    QList<QWidget *> windows;
    if (mode == gmWindow) {
        // When skip itself is the active window the list stays empty and the caller gets a null
        // image.
        if (QWidget *active = QApplication::activeWindow(); active && active != skip)
            windows << active;
    } else {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != skip && w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Desktop &&
                w->windowType() != Qt::ToolTip)
                windows << w;
        }
    }
    if (windows.isEmpty())
        return QImage();
    QRect area;
    // The desktop picture starts from the area of all screens together, so its empty parts stay
    // black. In window mode the area starts null and becomes just the window's rectangle.
    if (mode == gmDesktop) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->virtualGeometry();
    }
    // A window reaching beyond the screens enlarges the picture. With a screen at (0, 0) and a
    // window at x = -100, origin becomes x = -100 and that window is painted at x = 0.
    for (QWidget *w : windows)
        area |= w->geometry();
    if (area.isEmpty())
        return QImage();
    origin = area.topLeft();
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Top-level widgets come in creation order; the active window is drawn last (on top).
    QWidget *active = QApplication::activeWindow();
    // The windows that are not active move to the front in unchanged order, which leaves the
    // active one at the end. A null active pointer changes nothing.
    std::stable_partition(windows.begin(), windows.end(), [active](QWidget *w) { return w != active; });
    for (QWidget *w : windows) {
        const QPixmap shot = w->grab();
        if (!shot.isNull())
            painter.drawPixmap(w->geometry().topLeft() - origin, shot);
    }
    painter.end();
    return picture.convertToFormat(QImage::Format_RGB555);
}

// Compares squared distances. A bottom corner must be strictly nearer than both top ones to win,
// and on a full tie the top left corner is taken. For a panel at (100, 100) of 200 x 100 and the
// point (350, 250), the bottom right corner (300, 200) wins with 2500 + 2500 = 5000.
QPoint NearestCorner(const QRect &panel, QPoint point)
{
    // The right and bottom edges are left + width and top + height, one pixel beyond what
    // QRect::right() and bottom() return.
    const QPoint tl(panel.left(), panel.top()), tr(panel.left() + panel.width(), panel.top()),
        bl(panel.left(), panel.top() + panel.height()), br(panel.left() + panel.width(), panel.top() + panel.height());
    auto d = [point](QPoint c) {
        // The differences are widened to 64 bits so that squaring them cannot overflow.
        const qint64 dx = c.x() - point.x(), dy = c.y() - point.y();
        return dx * dx + dy * dy;
    };
    if (d(br) < d(tl) && d(br) < d(tr) && d(br) < d(bl))
        return br;
    if (d(bl) < d(tl) && d(bl) < d(tr))
        return bl;
    return d(tl) <= d(tr) ? tl : tr;
}

// Writes the file byte by byte: 54 bytes of headers, then the pixel rows. The sizes are computed
// beforehand because the headers come first and contain them.
QByteArray BitmapFile16(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    // Each row is padded to a multiple of 4 bytes. A width of 3 needs 6 bytes: (6 + 3) & ~3 gives
    // 8, so two zero bytes follow the pixels.
    const int rowBytes = (w * 2 + 3) & ~3;
    const quint32 pixelBytes = quint32(rowBytes) * quint32(h);
    QByteArray out;
    out.reserve(int(54 + pixelBytes));
    // Appends the lowest byte first, whatever the byte order of the machine.
    auto put = [&out](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
    };
    out.append("BM");
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(quint32(w), 4);
    put(quint32(h), 4);
    put(1, 2);
    put(16, 2);
    put(0, 4); // BI_RGB: 5-5-5
    put(pixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // A positive height in the header means that the rows are stored from the bottom up.
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // Each channel keeps its top 5 bits: white becomes 31 << 10 | 31 << 5 | 31 = 0x7FFF, and
        // bit 15 stays clear.
        for (int x = 0; x < w; ++x)
            put(quint32(((qRed(line[x]) >> 3) << 10) | ((qGreen(line[x]) >> 3) << 5) | (qBlue(line[x]) >> 3)), 2);
        out.append(QByteArray(rowBytes - w * 2, '\0'));
    }
    return out;
}

} // namespace qiro::detail

namespace {

QPlainTextEdit *memo(QWidget *parent, const char *name, bool readOnly)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(readOnly);
    return m;
}

} // namespace

// The report window is both Qt parent, which owns and deletes the panel, and m_owner, to which the
// panel passes its events.
TPanelForm::TPanelForm(TZRPCErrorRiportForm *owner) : TZForm(owner, Qt::Widget), m_owner(owner)
{
    setObjectName(QStringLiteral("PanelForm"));
    // A dialog is a window of its own; the panel floats inside the report window instead.
    setWindowFlags(Qt::Widget);
    SetUseCaptionPrefix(false);
    setAutoFillBackground(true);
}

void TPanelForm::reject()
{
    m_owner->reject();
}

void TPanelForm::moveEvent(QMoveEvent *event)
{
    TZForm::moveEvent(event);
    // The frame and the start of the arrow lie on the background but follow the panel, so a move
    // must repaint the background beyond the strip the panel uncovers. The pointer is tested
    // because move events depend on a widget that the owner creates separately.
    if (m_owner->pb_background)
        m_owner->pb_background->update();
}

void TPanelForm::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    // A new size moves the panel's corners, and with them the frame and possibly the corner the
    // arrow starts from.
    if (m_owner->pb_background)
        m_owner->pb_background->update();
}

// Returns a reference to one function shared by all report windows of the process; a check is
// installed by assigning to the result.
std::function<bool()> &TZRPCErrorRiportForm::SenderCheck()
{
    static std::function<bool()> check;
    QIRO_NOTE_SLOT_OR(check, "every user may send the report");
    return check;
}

// The mode is read once here, so the process-wide flags must be set before the form is created;
// changing them later has no effect on an open window.
TZRPCErrorRiportForm::TZRPCErrorRiportForm(TZCustomExceptionTrap *trap, QWidget *parent)
    : TZForm(parent), m_trap(trap), m_automatic(!qiro::ErrorReportIsInteractive())
{
    setObjectName(QStringLiteral("ZRPCErrorRiportForm"));
    Language()->SetLanguageID(-10021);
    setWindowTitle(QStringLiteral("Riport Error"));
    setStyleSheet(QStringLiteral("QScrollArea#sb_background { background: black; }"));

    sb_background = new QScrollArea(this);
    sb_background->setObjectName(QStringLiteral("sb_background"));
    sb_background->setFrameShape(QFrame::NoFrame);
    // The background must exist before the panel, whose move and resize events read pb_background.
    // Being created later, the panel also stacks above the scroll area.
    pb_background = new qiro::detail::ReportBackground(this, sb_background);
    pb_background->setObjectName(QStringLiteral("pb_background"));
    sb_background->setWidget(pb_background);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sb_background);
    // Scrolling normally shifts the pixels already drawn and repaints only the new strip. The
    // frame has to stay around the panel, which does not scroll, so the whole background is
    // repainted.
    connect(sb_background->horizontalScrollBar(), &QScrollBar::valueChanged, pb_background,
            qOverload<>(&QWidget::update));
    connect(sb_background->verticalScrollBar(), &QScrollBar::valueChanged, pb_background,
            qOverload<>(&QWidget::update));

    PanelForm = new TPanelForm(this);
    pnl_report = new QWidget(PanelForm);
    pnl_report->setObjectName(QStringLiteral("pnl_report"));
    auto *panelLayout = new QVBoxLayout(pnl_report);

    lbl_sent = new QLabel(QStringLiteral("Error report has been sent to developers."), pnl_report);
    lbl_sent->setObjectName(QStringLiteral("lbl_sent"));
    lbl_sent->setVisible(false);
    memo_comment = memo(pnl_report, "memo_comment", false);
    memo_comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_support = memo(pnl_report, "memo_support", true);

    pnl_header = new QWidget(pnl_report);
    pnl_header->setObjectName(QStringLiteral("pnl_header"));
    auto *header = new QGridLayout(pnl_header);
    memo_notice = memo(pnl_header, "memo_notice", true);
    memo_notice->setMaximumHeight(48);
    header->addWidget(memo_notice, 0, 0, 1, 2);
    // Creates one row of label and edit. The edit comes back through the reference, so the member
    // is set by the same call, and as the label's buddy it gets the focus from the label's
    // shortcut key.
    auto field = [&](int row, int id, const char *caption, const char *labelName, const char *editName,
                     QLineEdit *&edit) {
        auto *label = new QLabel(GetLangText(id, QString::fromUtf8(caption)), pnl_header);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(pnl_header);
        edit->setObjectName(QLatin1String(editName));
        label->setBuddy(edit);
        header->addWidget(label, row, 0);
        header->addWidget(edit, row, 1);
        return label;
    };
    lbl_name = field(1, -30139, "Sender &name", "lbl_name", "ed_name", ed_name);
    lbl_email = field(2, -30138, "Sender &e-mail", "lbl_email", "ed_email", ed_email);
    lbl_phone = field(3, -30137, "Sender &phone", "lbl_phone", "ed_phone", ed_phone);
    // The sending checks all three: they show as required while empty.
    for (QLineEdit *edit : {ed_name, ed_email, ed_phone})
        MarkRequiredControl(edit);
    cb_picture = new QCheckBox(GetLangText(-10031, QStringLiteral("Save background picture with error report?")),
                               pnl_header);
    cb_picture->setObjectName(QStringLiteral("cb_picture"));
    cb_picture->setChecked(true);
    header->addWidget(cb_picture, 4, 0, 1, 2);
    b_send = new QPushButton(GetLangText(-10010, QStringLiteral("&Send riport")), pnl_header);
    b_send->setObjectName(QStringLiteral("b_send"));
    b_send->setDefault(true);
    b_dontsend = new QPushButton(GetLangText(-10046, QStringLiteral("&Don't send")), pnl_header);
    b_dontsend->setObjectName(QStringLiteral("b_dontsend"));
    header->addWidget(b_send, 5, 0);
    header->addWidget(b_dontsend, 5, 1);

    memo_error = memo(pnl_report, "memo_error", true);
    memo_error->setVisible(false);
    memo_info = memo(pnl_report, "memo_info", true);
    memo_info->setLineWrapMode(QPlainTextEdit::NoWrap);

    panelLayout->addWidget(lbl_sent);
    panelLayout->addWidget(memo_comment);
    panelLayout->addWidget(memo_support);
    panelLayout->addWidget(pnl_header);
    panelLayout->addWidget(memo_error);
    panelLayout->addWidget(memo_info);

    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(1000);
    // The timer repeats: it runs until b_sendClick gets past the sender check and stops it.
    AutoSendTimer = new QTimer(this);
    AutoSendTimer->setObjectName(QStringLiteral("AutoSendTimer"));
    AutoSendTimer->setInterval(3000);
    connect(BlinkTimer, &QTimer::timeout, this, &TZRPCErrorRiportForm::BlinkTimerTimer);
    connect(AutoSendTimer, &QTimer::timeout, this, &TZRPCErrorRiportForm::b_sendClick);
    connect(b_send, &QPushButton::clicked, this, &TZRPCErrorRiportForm::b_sendClick);
    connect(b_dontsend, &QPushButton::clicked, this, &QDialog::reject);
    // The check box also decides what is shown: unchecked, the background turns black and the
    // arrow disappears.
    connect(cb_picture, &QCheckBox::toggled, pb_background, qOverload<>(&QWidget::update));

    if (!m_automatic) {
        PanelForm->setWindowTitle(GetLangText(-10022, QStringLiteral("Error report")));
        BlinkTimer->start();
    } else {
        QFont font = lbl_sent->font();
        font.setPointSize(14);
        lbl_sent->setFont(font);
        lbl_sent->setStyleSheet(QStringLiteral("color: red;"));
        lbl_sent->setVisible(true);
        // The memo is hidden in this mode, but b_sendClick still passes its text on, so the notice
        // is sent as the comment.
        memo_comment->setPlainText(lbl_sent->text());
        // The casts give the braced list a single element type; a QWidget pointer next to
        // QPlainTextEdit pointers would not compile.
        for (QWidget *w : {static_cast<QWidget *>(pnl_header), static_cast<QWidget *>(memo_comment),
                           static_cast<QWidget *>(memo_support), static_cast<QWidget *>(memo_info)})
            w->setVisible(false);
        cb_picture->setChecked(false);
        pnl_report->setFixedHeight(50);
        AutoSendTimer->start();
    }
    // At least 420 pixels wide, and 50 or 420 high depending on the mode; a larger size hint wins.
    PanelForm->resize(pnl_report->sizeHint().expandedTo(QSize(420, m_automatic ? 50 : 420)));
    pnl_report->resize(PanelForm->size());
    PanelForm->show();
    FinishCreate();
}

TZRPCErrorRiportForm::~TZRPCErrorRiportForm() = default;

// Call it after the public fields are filled and before the window is run: the texts are copied
// once, and later changes to the fields do not reach the controls. The window gets its size first
// because the panel is centred in it.
void TZRPCErrorRiportForm::PrepareReportWindow()
{
    memo_info->setPlainText(ReportInfoText);
    memo_support->setPlainText(SupportText);
    ed_name->setText(SenderName);
    ed_email->setText(SenderEmail);
    ed_phone->setText(SenderPhone);

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Nine tenths of the primary screen: 1920 x 1080 gives 1728 x 972. A panel of 420 x 420
        // then starts at (654, 276).
        resize(int(std::lround(s.width() * 0.9)), int(std::lround(s.height() * 0.9)));
    }
    PanelForm->move((width() - PanelForm->width()) / 2, (height() - PanelForm->height()) / 2);

    if (!m_automatic) {
        // The height follows the number of lines: three lines give 15 * 3 + 2 = 47 pixels. An
        // empty text hides the memo, because split would otherwise count it as one line.
        const int lines = SupportText.isEmpty() ? 0 : int(SupportText.split(u'\n').size());
        memo_support->setFixedHeight(lines ? 15 * lines + 2 : 0);
        memo_support->setVisible(lines > 0);
        memo_notice->setPlainText(GetLangText(-30136, QStringLiteral("Our support team will contact you on your following "
                                                                     "addresses. Please check and correct the contact "
                                                                     "details if necessary.")));
        // Move the panel out of the way of the point the user clicked.
        const QPoint p = mapFromGlobal(ErrorPoint);
        const QRect panel = PanelForm->geometry();
        if (panel.contains(p)) {
            const int top = panel.top() - p.y() < panel.height() / 2 ? p.y() + 20 : p.y() - panel.height() - 20;
            const int left = panel.left() - p.x() < panel.width() / 2 ? p.x() + 20 : p.x() - panel.width() - 20;
            PanelForm->move(left, top);
        }
    }
    CaptureBackground();
}

// Both images are cleared first, so a failed or skipped capture leaves no earlier picture to be
// shown or sent.
void TZRPCErrorRiportForm::CaptureBackground()
{
    m_picture = QImage();
    m_background = QImage();
    // Nobody agreed to a picture of a report that goes without asking.
    if (m_automatic)
        return;
    const QImage shot = qiro::detail::GrabOwnWindows(CaptureMode, this, m_origin);
    if (shot.isNull())
        return;
    m_picture = shot;
    pb_background->move(0, 0);
    // The background gets exactly the size of the picture, so background coordinates are picture
    // pixels and the scroll bars cover all of it.
    pb_background->resize(shot.size());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Only the copy for display goes through JPEG, so the user sees the loss JpegQuality causes
    // while m_picture keeps the pixels as grabbed. If the copy cannot be decoded, the picture
    // itself is shown.
    shot.save(&buffer, "JPG", JpegQuality);
    QImage shown;
    shown.loadFromData(buffer.data(), "JPG");
    m_background = shown.isNull() ? shot : shown;
}

// The panel is a child of the form and the scroll area fills the form without margins, so adding
// the scroll offsets is enough. A panel at x = 654 with the bar at 100 covers the background from
// x = 754.
QRect TZRPCErrorRiportForm::PanelRect() const
{
    return QRect(PanelForm->x() + sb_background->horizontalScrollBar()->value(),
                 PanelForm->y() + sb_background->verticalScrollBar()->value(), PanelForm->width(),
                 PanelForm->height());
}

// With the picture's corner at (-100, 0), the screen position (500, 300) is the picture pixel
// (600, 300).
QPoint TZRPCErrorRiportForm::ErrorPointOnBackground() const
{
    return ErrorPoint - m_origin;
}

// The inverse of ErrorPointOnBackground: ErrorPoint stays a screen position, which is what DoSend
// receives.
void TZRPCErrorRiportForm::SetErrorPointOnBackground(QPoint point)
{
    ErrorPoint = point + m_origin;
    pb_background->update();
}

// Serves both the screen, with the frame, and the picture to be sent, without it. The corner is
// chosen anew at each call, so m_anchor reflects the last drawing and not a panel moved since.
void TZRPCErrorRiportForm::PlaceArrow(QPainter &painter, bool withFrame)
{
    if (m_automatic)
        return;
    m_anchor = qiro::detail::NearestCorner(PanelRect(), ErrorPointOnBackground());
    DrawArrow(painter, m_anchor, withFrame, ErrorPointOnBackground());
}

void TZRPCErrorRiportForm::DrawArrow(QPainter &painter, QPoint anchor, bool withFrame, QPoint point)
{
    if (m_automatic)
        return;
    painter.setPen(QPen(Qt::red, 3, Qt::SolidLine));
    painter.setBrush(Qt::red);
    // The frame lies 2 pixels outside the panel, which would otherwise cover it. It is drawn
    // without a brush; restore brings the red one back for the filled dot at the anchor.
    if (withFrame) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(PanelRect().adjusted(-2, -2, 2, 2));
        painter.restore();
        painter.drawEllipse(anchor, 4, 4);
    }
    painter.drawLine(anchor, point);
    double angle;
    if (anchor.x() == point.x() || anchor.y() == point.y())
        angle = anchor.y() - point.y() <= 0 ? -M_PI / 2 : M_PI / 2;
    else
        angle = std::atan(double(anchor.y() - point.y()) / double(anchor.x() - point.x()));
    // atan cannot tell a direction from its opposite, so the sign turns the two strokes of the
    // head back towards the anchor.
    const double sign = anchor.x() < point.x() ? -1 : 1;
    // Each stroke is 20 pixels long and 0.26 radians, about 15 degrees, off the shaft. For an
    // arrow from (0, 0) to (100, 100) they end at (90, 83) and (83, 90).
    for (double a : {angle + 0.26, angle - 0.26}) {
        const QPoint end(int(std::lround(point.x() + sign * 20 * std::cos(a))),
                         int(std::lround(point.y() + sign * 20 * std::sin(a))));
        painter.drawLine(point, end);
    }
}

void TZRPCErrorRiportForm::paintBackground(QPainter &painter)
{
    if (cb_picture->isChecked() && !m_background.isNull()) {
        painter.drawImage(0, 0, m_background);
        PlaceArrow(painter, true);
    } else {
        painter.fillRect(pb_background->rect(), Qt::black);
    }
}

// The position is in background coordinates, like the tip. A press within 30 pixels of the tip in
// both directions starts a drag, and any button will do.
void TZRPCErrorRiportForm::backgroundMouse(QEvent::Type type, QPoint position)
{
    const QPoint tip = ErrorPointOnBackground();
    const bool nearTip = std::abs(position.x() - tip.x()) <= 30 && std::abs(position.y() - tip.y()) <= 30;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (nearTip)
            m_dragging = true;
        break;
    case QEvent::MouseMove:
        pb_background->setCursor(nearTip ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        // The tip jumps to the pointer itself, without keeping the distance from the press. Qt
        // keeps sending moves to the pressed widget, so the point can also land outside the
        // picture.
        if (m_dragging)
            SetErrorPointOnBackground(position);
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging)
            SetErrorPointOnBackground(position);
        m_dragging = false;
        break;
    default:
        break;
    }
}

// Started in interactive mode only. The notice alternates each second between red and the form's
// normal text colour.
void TZRPCErrorRiportForm::BlinkTimerTimer()
{
    m_blinkRed = !m_blinkRed;
    QPalette palette = memo_notice->palette();
    palette.setColor(QPalette::Text, m_blinkRed ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    memo_notice->setPalette(palette);
}

// The focus is set after the message, so the user ends up in the control that has to be filled.
void TZRPCErrorRiportForm::missing(QWidget *focus, const QString &message)
{
    AppMessageDlg(message, mtWarning, mbOK);
    focus->setFocus();
}

// Runs from the button and from AutoSendTimer. Each failed check returns with the window still
// open; accept is reached only after DoSend has returned, so an exception from it does not close
// the window as sent.
void TZRPCErrorRiportForm::b_sendClick()
{
    // This return comes before the timer is stopped, so in automatic mode a refusal is followed by
    // another try three seconds later.
    if (const auto &check = SenderCheck(); check && !check())
        return;
    AutoSendTimer->stop();
    QImage picture;
    if (!m_automatic) {
        const QList<QPair<QLabel *, QLineEdit *>> required{{lbl_name, ed_name}, {lbl_email, ed_email}, {lbl_phone, ed_phone}};
        // Stops at the first empty field, in the order shown. Blanks alone count as empty, but the
        // texts are passed on as typed.
        for (const auto &[label, edit] : required) {
            if (edit->text().trimmed().isEmpty()) {
                missing(edit, GetLangText(-30089, QStringLiteral("%s required!"))
                                  .replace(QLatin1String("%s"), StripAmpersands(label->text())));
                return;
            }
        }
        if (memo_comment->toPlainText().isEmpty()) {
            missing(memo_comment, GetLangText(-30135, QStringLiteral("User riport text can not be empty")));
            return;
        }
        if (cb_picture->isChecked() && !m_picture.isNull()) {
            // Painting detaches this copy from m_picture, so a second try after a failed send does
            // not start from a picture that already has an arrow. The painter ends with the block,
            // before the picture is handed on.
            picture = m_picture;
            QPainter painter(&picture);
            PlaceArrow(painter, false);
        }
    }
    // The picture is a local variable and its pointer is valid only during the call; null means no
    // picture. A trap that has been destroyed reads as null here, and the window then closes
    // without sending.
    if (m_trap)
        m_trap->DoSend(ed_name->text(), ed_email->text(), ed_phone->text(), memo_comment->toPlainText(),
                       picture.isNull() ? nullptr : &picture, ErrorPoint, PanelForm->pos());
    accept();
}

void TZRPCErrorRiportForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!m_automatic)
        memo_comment->setFocus();
}
