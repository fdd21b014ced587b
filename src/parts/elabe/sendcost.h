#pragma once
// Booking the stock changes of a store closing ("Költségek (LAB) zárása"): the latest
// closing up to a chosen date with what it holds for the booking, and the booking itself.

#include "controls/zform.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Tsend_cost_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsend_cost_frm(QWidget *owner = nullptr);

    QComboBox *dbc_date = nullptr;
    QLineEdit *e_igazolt = nullptr, *e_igazolatlan = nullptr, *e_feladott = nullptr, *e_feladhato = nullptr,
              *e_memo = nullptr;
    QCheckBox *cb_store = nullptr, *cb_alv = nullptr;
    QPushButton *b_search = nullptr, *b_ok = nullptr, *b_uncertified = nullptr, *b_details = nullptr,
                *b_close = nullptr;

    int closingId() const { return m_closingId; }
    void b_searchClick();
    void b_okClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dateChanged();
    // The chosen date; the server's current time when none is given.
    QDateTime chosenDate() const;

    int m_closingId = 0;
    QString m_searchedText;
    bool m_loading = false;
};

// False when the user may not book: the window is not shown then.
bool ShowSendCost(QWidget *owner = nullptr);
