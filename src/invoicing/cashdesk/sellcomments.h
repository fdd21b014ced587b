#pragma once
// The editor of one annotation row of a written sales invoice (`Tsell_comments_frm`):
// an invoice comment (its value, or for the footer types its footer text) or a vehicle
// option (code, name, net and gross price). A changed row is written back through the
// server's procedures; an unchanged one is left alone.

#include "controls/zform.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZCurrencyEdit;

class Tsell_comments_frm : public TZForm
{
    Q_OBJECT
public:
    Tsell_comments_frm(int id, int type, const QString &optionCode, const QString &optionName, const QString &footer,
                       double gross, double net, const QString &value, const QString &description,
                       QWidget *owner = nullptr);

    QLineEdit *e_type = nullptr, *e_value = nullptr, *e_code = nullptr;
    QPlainTextEdit *e_memo = nullptr;
    TZCurrencyEdit *e_netto = nullptr, *e_brutto = nullptr;
    QLabel *l_code = nullptr, *l_netto = nullptr, *l_brutto = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;

    bool Saved() const { return m_saved; }

private:
    void bOkClick();

    int m_id = 0, m_type = 0;
    bool m_changed = false, m_saved = false;
};

// True when the editor ended with OK; saved tells whether the server took a change.
bool EditSellComment(bool &saved, int id, int type, const QString &optionCode, const QString &optionName,
                     const QString &footer, double gross, double net, const QString &value,
                     const QString &description);
