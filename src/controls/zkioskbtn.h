#pragma once
// The large button of the touch windows: its face is a picture of the image list scaled
// by nine slices (a picture of its own while pressed), or a plain frame filled with the
// button colour; one or two centred caption lines. Two quick taps are two presses.

#include "controls/zbuttons.h"

#include <QRect>

#include <array>
#include <functional>

class TZKioskBtn;

// The owner-draw state handed to OnDrawButton.
enum TKioskBtnState
{
    kbsPressed = 1,
    kbsDisabled = 2,
    kbsFocused = 4
};
using TDrawButtonEvent = std::function<void(TZKioskBtn *control, const QRect &rect, int state)>;

// The nine target rectangles of a picture cut into 3 by 3 cells of cw by ch, on a face of
// width by height: corners keep their size, edges stretch along, the centre both ways
// (row by row, left to right).
std::array<QRect, 9> KioskNineSliceTargets(int width, int height, int cellWidth, int cellHeight);

class TZKioskBtn : public TZBitBtn
{
    Q_OBJECT
public:
    explicit TZKioskBtn(QWidget *parent = nullptr);
    ~TZKioskBtn() override;

    TDrawButtonEvent OnDrawButton;
    int ImageIndexPress() const { return m_imageIndexPress; }
    void SetImageIndexPress(int value);
    int ButtonID() const { return m_buttonId; }
    void SetButtonID(int value) { m_buttonId = value; }
    QString Caption2ndLine() const { return m_caption2ndLine; }
    void SetCaption2ndLine(const QString &value);
    // The face colour of the plain face.
    QColor Color() const;
    void SetColor(const QColor &value);
    // True while the button is the default or focused push button.
    void SetButtonStyle(bool isDefault);
    bool ButtonStyleDefault() const { return m_defaultStyle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_imageIndexPress = -1;
    int m_buttonId = -1;
    QString m_caption2ndLine;
    bool m_defaultStyle = false;
};
