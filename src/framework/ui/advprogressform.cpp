#include "framework/ui/advprogressform.h"

#include "base/invalidoperation.h"
#include "base/langtext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

// ---- gauge

TZAdvGauge::TZAdvGauge(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
}

int TZAdvGauge::PercentDone() const
{
    const qint64 range = qint64(m_maxValue) - m_minValue;
    if (range == 0)
        return 0;
    return int(std::lround(double(qint64(m_progress) - m_minValue) * 100.0 / double(range)));
}

void TZAdvGauge::SetKind(TZAdvGaugeKind value)
{
    if (value == m_kind)
        return;
    m_kind = value;
    update();
}

void TZAdvGauge::SetMinValue(int value)
{
    if (value == m_minValue)
        return;
    if (value > m_maxValue)
        throw EInvalidOperation(
            QStringLiteral("Value must be between %1 and %2").arg(-2147483647).arg(m_maxValue - 1));
    m_minValue = value;
    if (m_progress < m_minValue)
        m_progress = m_minValue;
    update();
}

void TZAdvGauge::SetMaxValue(int value)
{
    if (value == m_maxValue)
        return;
    if (value < m_minValue)
        throw EInvalidOperation(
            QStringLiteral("Value must be between %1 and %2").arg(m_minValue + 1).arg(2147483647));
    m_maxValue = value;
    if (m_progress > m_maxValue)
        m_progress = m_maxValue;
    update();
}

void TZAdvGauge::SetProgress(int value)
{
    value = qBound(m_minValue, value, m_maxValue);
    if (value == m_progress)
        return;
    const int before = PercentDone();
    m_progress = value;
    if (PercentDone() != before)
        update();
}

void TZAdvGauge::SwapColors()
{
    std::swap(m_foreColor, m_backColor);
    update();
}

void TZAdvGauge::SetShowText(bool value)
{
    if (value == m_showText)
        return;
    m_showText = value;
    update();
}

void TZAdvGauge::SetBorderStyle(TZAdvBorderStyle value)
{
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    update();
}

void TZAdvGauge::SetForeColor(const QColor &value)
{
    if (value == m_foreColor)
        return;
    m_foreColor = value;
    update();
}

void TZAdvGauge::SetBackColor(const QColor &value)
{
    if (value == m_backColor)
        return;
    m_backColor = value;
    update();
}

void TZAdvGauge::paintEvent(QPaintEvent *)
{
    ++m_paintCount;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QImage overlay(pixels, QImage::Format_RGB32);
    overlay.setDevicePixelRatio(ratio);
    overlay.fill(Qt::black);

    QRect area = rect();
    if (m_borderStyle == bsSingle)
        area.adjust(1, 1, -1, -1);
    const int percent = PercentDone();
    {
        QPainter p(&overlay);
        p.setRenderHint(QPainter::Antialiasing, m_kind == gkPie || m_kind == gkNeedle);
        switch (m_kind) {
        case gkText:
            p.fillRect(area, m_backColor);
            break;
        case gkHorizontalBar: {
            p.fillRect(area, m_backColor);
            const int length = int(std::lround(area.width() * percent / 100.0));
            if (length > 0)
                p.fillRect(QRect(area.left(), area.top(), length, area.height()), m_foreColor);
            break;
        }
        case gkVerticalBar: {
            p.fillRect(area, m_backColor);
            const int length = qMin(int(std::lround(area.height() * percent / 100.0)), area.height() - 1);
            if (length > 0)
                p.fillRect(QRect(area.left(), area.bottom() - length + 1, area.width(), length), m_foreColor);
            break;
        }
        case gkPie: {
            p.fillRect(rect(), palette().window());
            p.setPen(m_foreColor);
            p.setBrush(m_backColor);
            const QRectF circle = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
            p.drawEllipse(circle);
            // From the top centre, clockwise over the percentage.
            p.setBrush(m_foreColor);
            p.drawPie(circle, 90 * 16, -int(std::lround(percent * 3.6 * 16)));
            break;
        }
        case gkNeedle: {
            p.fillRect(area, m_backColor);
            p.setPen(m_foreColor);
            const QRectF half(area.left(), area.top(), area.width(), area.height() * 2.0);
            p.drawArc(half, 0, 180 * 16);
            const QPointF centre(area.center().x() + 0.5, area.bottom());
            const double angle = M_PI - percent / 100.0 * M_PI;
            p.drawLine(centre, centre + QPointF(std::cos(angle) * area.width() / 2.0,
                                                -std::sin(angle) * area.height()));
            break;
        }
        }
    }
    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(0, 0, overlay);
        if (m_showText) {
            // White text XOR-ed over the bar shows in the inverse colour.
            QImage text(pixels, QImage::Format_RGB32);
            text.setDevicePixelRatio(ratio);
            text.fill(Qt::black);
            QPainter t(&text);
            t.setFont(font());
            t.setPen(Qt::white);
            t.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(percent));
            t.end();
            p.drawImage(0, 0, text);
        }
    }
    QPainter widget(this);
    widget.drawImage(0, 0, image);
    if (m_borderStyle == bsSingle) {
        widget.setPen(palette().color(QPalette::Dark));
        widget.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- progress window

TAdvProgressForm::TAdvProgressForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AdvProgressForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    m_activityPie = new TZAdvGauge(this);
    m_activityPie->setObjectName(QStringLiteral("ActivityPie"));
    m_activityPie->SetKind(gkPie);
    m_activityPie->SetBorderStyle(bsNone);
    m_activityPie->SetShowText(false);
    m_activityPie->setFixedSize(20, 20);

    m_processLabel = new qiro::detail::ProgressLabel(this);
    m_processLabel->setObjectName(QStringLiteral("ProcessLabel"));
    QFont bold = m_processLabel->font();
    bold.setBold(true);
    m_processLabel->setFont(bold);
    m_detailLabel = new qiro::detail::ProgressLabel(this);
    m_detailLabel->setObjectName(QStringLiteral("DetailLabel"));
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_detailLabel->setMinimumHeight(m_detailLabel->fontMetrics().height() * 2);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memAdditionalText"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVisible(false);

    m_pnlBottom = new QWidget(this);
    m_pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    m_progressBar = new TZAdvGauge(m_pnlBottom);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->SetKind(gkHorizontalBar);
    m_progressBar->setMinimumSize(200, m_progressBar->fontMetrics().height() + 10);
    m_progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cancelBtn = new QPushButton(GetLangText(-103, QStringLiteral("&Cancel")), m_pnlBottom);
    m_cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelBtn->setDefault(true);
    m_cancelBtn->setMinimumWidth(m_cancelBtn->fontMetrics().averageCharWidth() * 25);
    connect(m_cancelBtn, &QPushButton::clicked, this, &TAdvProgressForm::CancelBtnClick);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_processLabel);
    texts->addWidget(m_detailLabel);
    auto *top = new QHBoxLayout;
    top->addWidget(m_activityPie, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *bottom = new QVBoxLayout(m_pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_progressBar);
    bottom->addWidget(m_cancelBtn, 0, Qt::AlignHCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_pnlBottom);

    const int width = fontMetrics().averageCharWidth() * 100;
    setMinimumWidth(qMax(width, 400));
}

TAdvProgressForm::~TAdvProgressForm()
{
    if (isVisible())
        HideNonBlocking();
}

void TAdvProgressForm::ShowNonBlocking()
{
    if (isVisible() || !isEnabled() || isModal())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    m_previousActive = QApplication::activeWindow();
    // The other windows stay usable to the event loop (painting, timers) but take
    // no input until the work ends.
    m_disabledWindows.clear();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || !window->isEnabled())
            continue;
        window->setEnabled(false);
        m_disabledWindows.append(window);
    }
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    m_cursorSet = true;
    show();
    raise();
    activateWindow();
}

void TAdvProgressForm::HideNonBlocking()
{
    hide();
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    for (const QPointer<QWidget> &window : std::as_const(m_disabledWindows)) {
        if (window)
            window->setEnabled(true);
    }
    m_disabledWindows.clear();
    if (m_previousActive)
        m_previousActive->activateWindow();
    m_previousActive = nullptr;
}

void TAdvProgressForm::ConfigureForm(int height, const QString &memoText, bool memoVisible,
                                     bool progressBarVisible, const QString &cancelCaption)
{
    if (m_memo->toPlainText() != memoText)
        m_memo->setPlainText(memoText);
    if (m_memo->isVisibleTo(this) != memoVisible)
        m_memo->setVisible(memoVisible);
    if (m_progressBar->isVisibleTo(this) != progressBarVisible)
        m_progressBar->setVisible(progressBarVisible);
    if (m_cancelBtn->text() != cancelCaption)
        m_cancelBtn->setText(cancelCaption);
    if (height > 0 && this->height() != height)
        resize(width(), qMax(height, minimumSizeHint().height()));
}

void TAdvProgressForm::CancelBtnClick()
{
    TAdvProgressHandler::Instance().Cancel();
}

void TAdvProgressForm::reject()
{
    // Escape is the Cancel button; the window goes when the work ends.
    CancelBtnClick();
}

void TAdvProgressForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    CancelBtnClick();
}
