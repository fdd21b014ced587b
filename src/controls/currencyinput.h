#pragma once
// The program's prompt for one number: a small modal dialog ("Érték megadása") with one
// currency edit. Without a display format the value is shown as a percentage.

#include "controls/zform.h"

class TZButton;
class TZCurrencyEdit;
class TZLabel;

class TfrmCurrencyInput : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCurrencyInput(QWidget *parent = nullptr);

    TZLabel *lbValue;
    TZCurrencyEdit *ceValue;
    TZButton *bOK;
    TZButton *bCancel;

    // Where the window goes when it shows (each coordinate only when above 0; otherwise
    // it stays centred on the screen), and whether the value edit or "Rendben" takes the
    // focus then.
    void SetPlacement(int left, int top, bool focusValue);

protected:
    void showEvent(QShowEvent *e) override;

private:
    int m_left = 0, m_top = 0;
    bool m_focusValue = true;
};

// Asks for one number. value is shown at opening and replaced by the typed one when the
// answer is true ("Rendben"); left and top place the window (0 or less: centred); an empty
// display format keeps the percentage format; minimum and maximum both 0 apply no limit;
// a non-empty caption replaces the translated one; focusValue puts the focus into the
// edit, else onto "Rendben".
bool InputCurrencyValue(double &value, int left, int top, const QString &displayFormat, int decimals, int minimum,
                        int maximum, const QString &caption, bool focusValue);
