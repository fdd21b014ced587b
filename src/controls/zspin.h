#pragma once
// An integer edit with up and down buttons at its right edge (small counts, years,
// minute steps). Value reads the text; a text that is no integer reads as MinValue.
// The buttons repeat while held: after 400 ms, then every 100 ms.

#include <QLineEdit>
#include <QToolButton>

#include "controls/zcontrolbehavior.h"

class QTimer;

class TTimerSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TTimerSpeedButton(QWidget *parent = nullptr);
    bool AllowTimer() const { return m_allowTimer; }
    void SetAllowTimer(bool value) { m_allowTimer = value; }
    bool FocusRect() const { return m_focusRect; }
    void SetFocusRect(bool value);
    // The repeat timer (created on first press).
    QTimer *RepeatTimer() const { return m_timer; }
    // One step of the timer: 100 ms from now on, and a click while still held.
    void RepeatTick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_allowTimer = true;
    bool m_focusRect = false;
    QTimer *m_timer = nullptr;
};

class TZSpinButton : public QWidget, public TZControlBehavior
{
    Q_OBJECT
public:
    explicit TZSpinButton(QWidget *parent = nullptr);

    TTimerSpeedButton *UpButton() const { return m_up; }
    TTimerSpeedButton *DownButton() const { return m_down; }
    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *control) { m_focusControl = control; }

signals:
    void OnUpClick();
    void OnDownClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFocusedButton(TTimerSpeedButton *button);

    TTimerSpeedButton *m_up;
    TTimerSpeedButton *m_down;
    TTimerSpeedButton *m_focused;
    QWidget *m_focusControl = nullptr;
};

class TZSpinEdit : public QLineEdit, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZSpinEdit(QWidget *parent = nullptr);

    int Value() const;
    void SetValue(int value);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }
    int Increment() const { return m_increment; }
    void SetIncrement(int value) { m_increment = value; }
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool value) { m_editorEnabled = value; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }
    TZSpinButton *Button() const { return m_button; }

    // The limits; equal limits take any value.
    int CheckValue(int value) const;
    virtual bool IsValidChar(QChar key) const;
    virtual void UpClick();
    virtual void DownClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void ApplySoftDisabled(bool value) override;

private:
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
    bool m_editorEnabled = true;
    bool m_autoSelect = true;
    TZSpinButton *m_button;
};
