#pragma once
// The barcode reader test: what a keyboard-wedge scanner sends before a code, the code
// and what it sends after it, and the prefix and suffix stored as the system
// parameters every window's scanner input uses.

#include "controls/zform.h"

#include <QString>

class QLabel;
class TZButton;

class Tbarcode_test_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbarcode_test_frm(QWidget *owner = nullptr);
    ~Tbarcode_test_frm() override;

    QLabel *ZLabel4 = nullptr, *lp = nullptr, *lc = nullptr, *ls = nullptr;
    TZButton *btn = nullptr, *bclear = nullptr, *ZButton2 = nullptr, *ZButton1 = nullptr;

    // One character as the scanner sends it.
    void collect(QChar c);
    void btnClick();
    void bclearClick();
    void ZButton2Click();

protected:
    // The window sees every key first: while it is active, no control gets them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_prefix = 0, m_suffix = 0;
    QString m_code;
    int m_shownPrefix = 0, m_shownSuffix = 0;
};
