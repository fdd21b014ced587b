#pragma once
// The popup calculator of the number edits: a four-function keypad that opens below
// the edit, shows its running display inside the edit, and hands the result back on
// Enter, "=" or "%". TZCalculatorPanel holds the keypad's logic, TZLocCalculator lays
// out its keys, TZPopupCalculator is the popup window of the edit.

#include <QToolButton>

#include "controls/zcomboedit.h"

class TZCalculatorPanel;

class TZCalcButton : public QToolButton
{
    Q_OBJECT
public:
    // kind 1..22: "0".."9", change sign, decimal point, / * - +, sqrt, %, 1/x, =,
    // Backspace, C.
    TZCalcButton(int kind, QWidget *parent);
    int Kind() const { return m_kind; }
    QChar KeyCharacter() const { return m_keyCharacter; }
    // The caption colour of the kind.
    QColor CaptionColor() const { return m_color; }

protected:
    void changeEvent(QEvent *event) override;

private:
    int m_kind;
    QChar m_keyCharacter;
    QColor m_color;
    bool m_settingFont = false;
};

class TZCalculatorPanel : public QFrame
{
    Q_OBJECT
public:
    enum TKeypadState
    {
        ksStartNumber,
        ksTyping,
        ksFailed
    };

    explicit TZCalculatorPanel(QWidget *parent = nullptr);

    QString DisplayText() const { return m_display; }
    TKeypadState Status() const { return m_status; }
    int Precision() const { return m_precision; }
    void SetPrecision(int value) { m_precision = qMax(2, value); }
    bool BeepOnError() const { return m_beepOnError; }
    void SetBeepOnError(bool value) { m_beepOnError = value; }

    // A key typed on the keyboard: ",", "." and the decimal separator are the point,
    // Enter is "=", Escape is "C"; keys with a button click it.
    void KeypadKeyPress(QChar key);
    void ProcessKey(QChar key);
    void ClearKeypad();
    void ShowNumber(double value);
    double DisplayNumber() const;
    // Shows value (0 for an empty or unreadable one) and waits for a new number.
    void SetValue(const QVariant &value);
    const QList<TZCalcButton *> &Buttons() const { return m_buttons; }

    static const QChar kBackspace;

signals:
    void OnResultKey();
    void OnDisplayChange();

protected:
    virtual void TextChanged();
    void AddButton(TZCalcButton *button);

private:
    void setDisplayText(const QString &text);
    void beginNumberIfNew();
    void enterErrorState();
    void beep() const;

    QString m_display = QStringLiteral("0");
    TKeypadState m_status = ksStartNumber;
    QChar m_operator = QLatin1Char('=');
    double m_operand = 0;
    int m_precision = 15;
    bool m_beepOnError = true;
    QList<TZCalcButton *> m_buttons;
};

// The keypad of the popup: its keys never take the focus.
class TZLocCalculator : public TZCalculatorPanel
{
    Q_OBJECT
public:
    explicit TZLocCalculator(QWidget *parent = nullptr);
};

class TZPopupCalculator : public TZPopupWindow
{
    Q_OBJECT
public:
    explicit TZPopupCalculator(TZCustomComboEdit *editor);

    TZLocCalculator *Keypad() const { return m_keypad; }
    QVariant GetValue() override;
    void SetValue(const QVariant &value) override;
    QString PopupDisplayText() override;
    // Enter, "=" or "%": closes the popup and the edit takes the result.
    void TakeResult();

private:
    TZLocCalculator *m_keypad;
};

TZPopupCalculator *NewPopupCalculator(TZCustomComboEdit *editor);
void ConfigurePopupCalculator(TZPopupWindow *popup, int precision, bool beepOnError);
