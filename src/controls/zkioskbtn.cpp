/*
 * Paints a push button either from a picture cut into nine slices or as a plain framed face, then
 * draws the caption over it. The setters store a value and ask for a repaint, and paintEvent reads
 * everything afresh, so no drawing state is kept between paints. Mouse handling stays with the
 * base class, except that a left double click is turned into an ordinary press.
 */
#include "controls/zkioskbtn.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

std::array<QRect, 9> KioskNineSliceTargets(int width, int height, int cellWidth, int cellHeight)
{
    // Neighbouring entries are the edges of one column: width 100 with cellWidth 20 gives 0, 20,
    // 80, 100, so the columns are 20, 60 and 20 wide. The middle one is not negative as long as
    // width is at least twice cellWidth; the same holds for the rows.
    const int xs[] = {0, cellWidth, width - cellWidth, width};
    const int ys[] = {0, cellHeight, height - cellHeight, height};
    std::array<QRect, 9> targets;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            targets[size_t(row * 3 + column)] =
                QRect(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
    return targets;
}

TZKioskBtn::TZKioskBtn(QWidget *parent) : TZBitBtn(parent) {}

TZKioskBtn::~TZKioskBtn() = default;

// A negative index, or one past the end of the image list, makes the pressed button keep its
// normal picture; paintEvent checks the range, not this setter.
void TZKioskBtn::SetImageIndexPress(int value)
{
    if (m_imageIndexPress == value)
        return;
    m_imageIndexPress = value;
    update();
}

void TZKioskBtn::SetCaption2ndLine(const QString &value)
{
    if (m_caption2ndLine == value)
        return;
    m_caption2ndLine = value;
    update();
}

// The colour lives in the widget's palette rather than in a field, so the style's own drawing of
// the button sees the same value.
QColor TZKioskBtn::Color() const
{
    return palette().color(QPalette::Button);
}

void TZKioskBtn::SetColor(const QColor &value)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, value);
    setPalette(p);
    update();
}

// Only the plain face shows this flag, as an outline; the state given to OnDrawButton reports the
// real keyboard focus alone.
void TZKioskBtn::SetButtonStyle(bool isDefault)
{
    if (m_defaultStyle == isDefault)
        return;
    m_defaultStyle = isDefault;
    update();
}

void TZKioskBtn::changeEvent(QEvent *event)
{
    TZBitBtn::changeEvent(event);
    // Both changes alter the painted caption: a disabled one is drawn in two tones, and the font
    // decides its size.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

// Qt reports the second press of a quick pair as a double click instead of a press. Passing it on
// as a press lets fast tapping count every tap.
void TZKioskBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second tap of a quick pair is a press of its own.
    if (event->button() == Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers());
        mousePressEvent(&press);
        return;
    }
    TZBitBtn::mouseDoubleClickEvent(event);
}

void TZKioskBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown();
    const bool disabled = !isEnabled();
    const bool focused = hasFocus() || m_defaultStyle || isDefault();
    const int state = (pressed ? kbsPressed : 0) | (disabled ? kbsDisabled : 0) | (hasFocus() ? kbsFocused : 0);
    QRect area = rect();
    const int w = area.width(), h = area.height();
    TZImageList *images = Images();
    // An index outside the list falls back to the plain face.
    const bool picture = images && ImageIndex() >= 0 && ImageIndex() < images->Count();
    if (picture) {
        const int index = pressed && m_imageIndexPress >= 0 && m_imageIndexPress < images->Count() ? m_imageIndexPress
                                                                                                    : ImageIndex();
        const QPixmap image = images->Image(index);
        // Whole-number division: a picture 62 pixels wide gives cells of 20, and its last 2
        // columns of pixels are not drawn. Picture sizes divisible by three lose nothing.
        const int cw = image.width() / 3, ch = image.height() / 3;
        const std::array<QRect, 9> targets = KioskNineSliceTargets(w, h, cw, ch);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                painter.drawPixmap(targets[size_t(row * 3 + column)], image, QRect(column * cw, row * ch, cw, ch));
        // The picture is already painted, so this moves only what follows: the caption and the
        // rectangle for OnDrawButton.
        if (pressed)
            area.translate(2, 2);
    } else {
        if (focused) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen draws the right and bottom lines just outside the rectangle's size,
            // hence the -1; the face then shrinks by one pixel to leave the outline visible.
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            area.adjust(1, 1, -1, -1);
        }
        if (!pressed) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = area;
            option.state |= QStyle::State_Raised;
            if (disabled)
                option.state &= ~QStyle::State_Enabled;
            style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
            // From here on area is the inside of the bevel, so the fill below leaves the style's
            // edges standing.
            area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        } else {
            painter.setPen(palette().color(QPalette::Shadow));
            painter.setBrush(palette().color(QPalette::Button));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            area.adjust(1, 1, -1, -1);
            area.translate(1, 1);
        }
        painter.fillRect(area, Color());
    }
    // The caption on a transparent background.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    // The light copy lies one pixel to the lower right and must be drawn first; the disabled text
    // over it then gives the engraved look.
    if (disabled) {
        const int textWidth = metrics.horizontalAdvance(text());
        const QRect at((w - textWidth) / 2, (h - textHeight) / 2, textWidth, textHeight);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(at.translated(1, 1), Qt::AlignLeft | Qt::TextSingleLine, text());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(at, Qt::AlignLeft | Qt::TextSingleLine, text());
    } else if (!m_caption2ndLine.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        const int shift = pressed ? 1 : 0;
        // The two lines meet at the middle of the face: with a height of 80 and a text height of
        // 20 they take 20 to 40 and 40 to 60, each one pixel lower while pressed.
        const QRect first(area.left(), h / 2 - textHeight + shift, area.width(), textHeight);
        const QRect second(area.left(), h / 2 + shift, area.width(), textHeight);
        painter.drawText(first, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text());
        painter.drawText(second, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_caption2ndLine);
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    // Comes last, after face and caption; the rectangle is the caption area, already shifted for a
    // pressed button.
    if (OnDrawButton)
        OnDrawButton(this, area, state);
}
