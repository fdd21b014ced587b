#pragma once
// Closing a stock-take ("Leltár leárása"): the surplus, shortage and difference values of
// its live items and how many are not counted, then writing the changes into the stock or
// dropping them.

#include "controls/zform.h"

#include <QDateTime>

class QCheckBox;
class QLineEdit;
class QPushButton;

class Tinventory_close_frm : public TZForm
{
    Q_OBJECT
public:
    Tinventory_close_frm(int stockTakeId, const QDateTime &opened, QWidget *owner = nullptr);

    QLineEdit *e_id = nullptr, *e_create = nullptr, *e_plus = nullptr, *e_minus = nullptr, *e_diff = nullptr,
              *e_uncounted = nullptr;
    QCheckBox *cb_write = nullptr, *cb_drop = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    // Reads the values of the items.
    void readValues();
    int uncounted() const { return m_uncounted; }
    void b_okClick();

private:
    int m_id = 0;
    int m_uncounted = 0;
};

// True when the stock-take was closed.
bool CloseInventory(int stockTakeId, const QDateTime &opened, QWidget *owner = nullptr);
