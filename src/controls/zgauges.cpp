/*
 * Draws a percentage display into an off-screen image and copies that image to the widget when it
 * is painted. The setters store a value and ask for a repaint through one shared routine that also
 * counts the requests. The percentage worked out from minimum, maximum and progress drives both
 * the filled shape and the text. Shape and text are drawn on black layers and combined by XOR, so
 * white text comes out inverted wherever it crosses the shape.
 */
#include "controls/zgauges.h"

#include "base/invalidoperation.h"

#include <QPainter>
#include <climits>
#include <cmath>

namespace {

int partOf(int percent, int total)
{
    // Cut toward zero: 50 percent of 99 pixels gives 49.
    return int(total * (percent * 0.01));
}

} // namespace

TZGauge::TZGauge(QWidget *parent) : QWidget(parent), TZControlBehavior(this)
{
    resize(100, 100);
}

void TZGauge::requestRepaint()
{
    ++m_repaints;
    update();
}

int TZGauge::PercentDone() const
{
    // An empty range would divide by zero below; it counts as 0 percent.
    if (m_maxValue == m_minValue)
        return 0;
    // Widened to 64 bits before subtracting, so limits near both ends of int do not overflow. The
    // division cuts: 2 of 3 gives 66.
    return int((qint64(m_progress) - m_minValue) * 100 / (qint64(m_maxValue) - m_minValue));
}

void TZGauge::SetKind(TGaugeKind value)
{
    if (value != m_kind) {
        m_kind = value;
        requestRepaint();
    }
}

void TZGauge::SetShowText(bool value)
{
    if (value != m_showText) {
        m_showText = value;
        requestRepaint();
    }
}

void TZGauge::SetForeColor(const QColor &value)
{
    if (value != m_foreColor) {
        m_foreColor = value;
        requestRepaint();
    }
}

void TZGauge::SetBackColor(const QColor &value)
{
    if (value != m_backColor) {
        m_backColor = value;
        requestRepaint();
    }
}

void TZGauge::SetMinValue(int value)
{
    if (value > m_maxValue && !m_loading)
        throw EInvalidOperation(QStringLiteral("Value must be between %1 and %2").arg(-INT_MAX).arg(m_maxValue - 1));
    m_minValue = value;
    // Progress is pulled up with the minimum, so it does not stay below the range.
    if (m_progress < value)
        m_progress = value;
    requestRepaint();
}

void TZGauge::SetMaxValue(int value)
{
    if (value < m_minValue && !m_loading)
        throw EInvalidOperation(QStringLiteral("Value must be between %1 and %2").arg(m_minValue + 1).arg(INT_MAX));
    m_maxValue = value;
    if (m_progress > value)
        m_progress = value;
    requestRepaint();
}

void TZGauge::SetProgress(int value)
{
    value = qMax(m_minValue, qMin(value, m_maxValue));
    if (value == m_progress)
        return;
    // Compared as percentages: in a range of 0 to 1000, going from 10 to 15 stays at 1 percent and
    // asks for no repaint.
    const int before = PercentDone();
    m_progress = value;
    if (PercentDone() != before)
        requestRepaint();
}

QImage TZGauge::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRect area = rect().adjusted(1, 1, -1, -1);
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter p(&picture);
        const int w = area.width();
        const int h = area.height();
        const int percent = PercentDone();
        switch (m_kind) {
        case gkText:
            p.fillRect(area, m_backColor);
            break;
        case gkHorizontalBar: {
            p.fillRect(area, m_backColor);
            const int filled = qMin(partOf(percent, w), w);
            if (filled > 0)
                p.fillRect(QRect(area.left(), area.top(), filled, h), m_foreColor);
            break;
        }
        case gkVerticalBar: {
            p.fillRect(area, m_backColor);
            int filled = partOf(percent, h);
            // A full bar stops one pixel short, so the top row keeps the back colour.
            if (filled >= h)
                filled = h - 1;
            if (filled > 0)
                p.fillRect(QRect(area.left(), area.bottom() + 1 - filled, w, filled), m_foreColor);
            break;
        }
        case gkPie:
            p.fillRect(area, palette().color(QPalette::Window));
            p.setPen(m_foreColor);
            p.setBrush(m_backColor);
            p.drawEllipse(area);
            // Angles are in sixteenths of a degree and a negative span runs clockwise: 25 percent
            // gives -1440, a quarter turn.
            if (percent >= 1) {
                p.setBrush(m_foreColor);
                // Clockwise from twelve o'clock.
                p.drawPie(area, 90 * 16, -int(std::lround(percent * 3.6 * 16)));
            }
            break;
        case gkNeedle: {
            p.fillRect(area, palette().color(QPalette::Window));
            p.setPen(m_foreColor);
            p.setBrush(m_backColor);
            // The rectangle is nearly twice as high as the area, so the upper half of its ellipse
            // fills the area.
            p.drawChord(QRect(area.left(), area.top(), w, 2 * h - 1), 0, 180 * 16);
            p.drawLine(area.left(), area.bottom(), area.left() + w, area.bottom());
            if (percent > 0) {
                // Half a turn stands for 100 percent: at 50 the cosine is 0 and the sine 1, which
                // puts the tip at the top centre.
                const double a = percent / 100.0 * M_PI;
                const QPoint centre(width() / 2, area.bottom());
                const QPoint tip(int(std::lround((1 - std::cos(a)) * (width() / 2))),
                                 int(std::lround((1 - std::sin(a)) * area.bottom())));
                p.drawLine(centre, tip);
            }
            break;
        }
        }
    }
    {
        QPainter p(&image);
        // XOR with black leaves a pixel as it is, and XOR with white inverts it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(0, 0, picture);
        if (m_showText) {
            QImage text(size(), QImage::Format_RGB32);
            text.fill(Qt::black);
            {
                QPainter t(&text);
                t.setPen(Qt::white);
                t.setFont(font());
                t.drawText(area, Qt::AlignCenter, QStringLiteral("%1%").arg(PercentDone()));
            }
            p.drawImage(0, 0, text);
        }
    }
    return image;
}

void TZGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
