#include "frontoffice/touch/signaturepad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

TSignaturePad::TSignaturePad(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(360, 160);
    setAttribute(Qt::WA_StaticContents);
    setCursor(Qt::CrossCursor);
}

void TSignaturePad::Clear()
{
    m_image.fill(Qt::white);
    m_empty = true;
    update();
}

void TSignaturePad::resizeEvent(QResizeEvent *event)
{
    // The drawing grows with the area and keeps what was drawn.
    if (m_image.width() < width() || m_image.height() < height()) {
        QImage grown(qMax(m_image.width(), width()), qMax(m_image.height(), height()), QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
        m_image = grown;
    }
    QWidget::resizeEvent(event);
}

void TSignaturePad::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_last = event->position().toPoint();
}

void TSignaturePad::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_image.isNull())
        return;
    const QPoint point = event->position().toPoint();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_last, point);
    m_last = point;
    m_empty = false;
    update();
}

void TSignaturePad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_image);
    painter.setPen(QColor(99, 100, 102));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
