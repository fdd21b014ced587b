#pragma once
// A drawing area for a signature on a touch screen: pressing starts a line at the
// point, moving with the button down draws black lines 3 pixels wide. The drawing is
// only shown, never stored.

#include <QImage>
#include <QPoint>
#include <QWidget>

class TSignaturePad : public QWidget
{
    Q_OBJECT
public:
    explicit TSignaturePad(QWidget *parent = nullptr);

    // Whether anything has been drawn, and the drawing as it stands.
    bool IsEmpty() const { return m_empty; }
    const QImage &Drawing() const { return m_image; }
    void Clear();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    QPoint m_last;
    bool m_empty = true;
};
