/*
 * Implements an integer edit whose value lives only in its text, together with the pair of
 * repeating buttons that step it. A press or a timer tick makes a button emit clicked, the pair
 * turns that into OnUpClick or OnDownClick, and the edit reads its text, adds or subtracts the
 * increment and writes back a limited number. Typed text is filtered by character only, so it may
 * be out of range or no number until the focus leaves, when it is normalised.
 */
#include "controls/zspin.h"

#include "base/formatsettings.h"
#include "controls/requiredfield.h"
#include "controls/zctrlsupport_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>

// ---------------------------------------------------------------------------------
// TTimerSpeedButton

TTimerSpeedButton::TTimerSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TTimerSpeedButton::SetFocusRect(bool value)
{
    m_focusRect = value;
    update();
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (!m_allowTimer || event->button() != Qt::LeftButton)
        return;
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, [this] { RepeatTick(); });
    }
    // Each press restarts the timer at 400 ms, undoing the 100 ms left by an earlier repeat. The
    // release itself also clicks, so holding for 650 ms gives ticks at 400, 500 and 600 ms plus
    // the final click: four steps.
    m_timer->start(400);
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped before the base class emits the last clicked, so no tick can fire while its slots
    // run.
    if (m_timer)
        m_timer->stop();
    QToolButton::mouseReleaseEvent(event);
}

void TTimerSpeedButton::RepeatTick()
{
    m_timer->setInterval(100);
    // Dragging the pointer off the button makes isDown() false: the timer runs on without
    // clicking, and repeating resumes when the pointer returns. The signal is emitted directly
    // because click() would also release the button.
    if (isDown())
        emit clicked();
}

void TTimerSpeedButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!m_focusRect)
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3).translated(isDown() ? QPoint(1, 1) : QPoint());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// ---------------------------------------------------------------------------------
// TZSpinButton

TZSpinButton::TZSpinButton(QWidget *parent)
    : QWidget(parent), TZControlBehavior(this), m_up(new TTimerSpeedButton(this)),
      m_down(new TTimerSpeedButton(this)), m_focused(m_up)
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { emit OnUpClick(); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit OnDownClick(); });
    // Mouse presses go to the child buttons, so this widget has to watch them through a filter to
    // move the focus.
    m_up->installEventFilter(this);
    m_down->installEventFilter(this);
    resize(20, 25);
}

void TZSpinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() < 15)
        resize(15, height());
    // The buttons share one pixel row so that their borders coincide. At height 25, half is 12:
    // the upper covers rows 0 to 11, the lower starts at 11 and is 14 high, reaching the bottom
    // edge.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half - 1, width(), height() - half + 1);
}

void TZSpinButton::setFocusedButton(TTimerSpeedButton *button)
{
    // Unless the widget can be reached by Tab, the remembered button does not change and no focus
    // rectangle is moved.
    if (button == m_focused || !(focusPolicy() & Qt::TabFocus))
        return;
    m_focused->SetFocusRect(false);
    m_focused = button;
    if (hasFocus())
        m_focused->SetFocusRect(true);
}

bool TZSpinButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == m_up || watched == m_down)) {
        setFocusedButton(static_cast<TTimerSpeedButton *>(watched));
        // A control that already has the focus is left alone. The press is only observed, so the
        // button still receives it afterwards.
        if (m_focusControl && m_focusControl->focusPolicy() != Qt::NoFocus && !m_focusControl->hasFocus())
            m_focusControl->setFocus(Qt::MouseFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

void TZSpinButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_focused->click();
        return;
    case Qt::Key_Up:
        setFocusedButton(m_up);
        m_up->click();
        return;
    case Qt::Key_Down:
        setFocusedButton(m_down);
        m_down->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------------------------
// TZSpinEdit

TZSpinEdit::TZSpinEdit(QWidget *parent) : QLineEdit(parent), TZControlBehavior(this), m_button(new TZSpinButton(this))
{
    m_button->SetFocusControl(this);
    m_button->resize(15, 17);
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &TZSpinButton::OnUpClick, this, [this] { UpClick(); });
    connect(m_button, &TZSpinButton::OnDownClick, this, [this] { DownClick(); });
}

int TZSpinEdit::CheckValue(int value) const
{
    // The default limits are both 0, so a new edit is unlimited.
    if (m_minValue == m_maxValue)
        return value;
    // qMax keeps the upper bound from falling below the lower, which qBound requires: with minimum
    // 10 and maximum 5, every value becomes 10.
    return qBound(m_minValue, value, qMax(m_minValue, m_maxValue));
}

int TZSpinEdit::Value() const
{
    bool ok = false;
    // Empty text, a fraction or a number too big for int makes toInt fail. A valid number is
    // returned without applying the limits, so typed text can read beyond them.
    const int value = text().trimmed().toInt(&ok);
    return ok ? value : m_minValue;
}

void TZSpinEdit::SetValue(int value)
{
    setText(QString::number(CheckValue(value)));
}

void TZSpinEdit::UpClick()
{
    if (isReadOnly())
        qiro::Beep();
    else
        SetValue(Value() + m_increment);
}

void TZSpinEdit::DownClick()
{
    if (isReadOnly())
        qiro::Beep();
    else
        SetValue(Value() - m_increment);
}

bool TZSpinEdit::IsValidChar(QChar key) const
{
    const QChar decimal = TFormatSettings::Current().DecimalSeparator;
    // isDigit() also accepts digits of other scripts, hence the ASCII test. Control characters
    // pass so that editing keys work, except 13, which is Enter.
    bool valid = key == QLatin1Char('+') || key == QLatin1Char('-') || (key.isDigit() && key.unicode() < 128) ||
                 key == decimal || (key.unicode() < 32 && key.unicode() != 13);
    // With the editor off, Backspace and all printable characters are refused, leaving the buttons
    // and arrow keys to change the value.
    if (!m_editorEnabled && (key.unicode() == 8 || key.unicode() >= 32))
        valid = false;
    return valid;
}

void TZSpinEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up) {
        UpClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        DownClick();
        event->accept();
        return;
    }
    const bool paste = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    // Swallowed here because the character check below skips keys pressed with Ctrl. Text pasted
    // while editing is allowed gets no character check and is settled when the focus leaves.
    if (paste && (!m_editorEnabled || isReadOnly())) {
        event->accept();
        return;
    }
    // Stays null for keys that carry no single character, such as Home, and these go straight to
    // QLineEdit.
    QChar key;
    if (qiro::detail::isEnterKey(event))
        key = QChar(13);
    else if (event->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (event->text().size() == 1)
        key = event->text().at(0);
    if (!key.isNull() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !IsValidChar(key)) {
        qiro::Beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TZSpinEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // During a left click the selection is skipped, so the click can place the cursor.
    if (m_autoSelect && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
}

void TZSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A text that is no integer is shown as the value it reads as.
    bool isInteger = false;
    text().trimmed().toInt(&isInteger);
    // With limits 1 to 10, "99" becomes 10 and "abc" becomes 1, while "007" is an integer in range
    // and stays as typed.
    if (!isInteger || CheckValue(Value()) != Value())
        SetValue(Value());
}

void TZSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // At width 100, frame 2 and button width 15 the button starts at 83, and the right margin of
    // 17 keeps text from running under it.
    m_button->setGeometry(width() - m_button->width() - frame, frame, m_button->width(), height() - 2 * frame);
    setTextMargins(0, 0, m_button->width() + 2, 0);
}

void TZSpinEdit::ApplySoftDisabled(bool value)
{
    setReadOnly(value);
    // Click focus takes the edit out of the Tab order but still lets its text be selected with the
    // mouse.
    setFocusPolicy(value ? Qt::ClickFocus : Qt::StrongFocus);
    qiro::detail::setRoleColor(this, QPalette::Base,
                               value ? qiro::detail::buttonFace(this) : QApplication::palette(this).color(QPalette::Base));
    m_button->setVisible(!value);
}
