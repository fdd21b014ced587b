#pragma once
// The stockless order memo ("Nincs készlet! Megrendeli?"): asked when a part without
// enough free stock is to be ordered; the memo, the supplier order type with its add
// charge, the supplier, and whether the part is sold at a raised price.

#include "controls/zform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TZComboEdit;
struct TBuyerOrderMemo;

class Tborder_memo_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tborder_memo_frm(int presetOrderType, QWidget *owner = nullptr);
    ~Tborder_memo_frm() override;

    QLabel *l_question = nullptr, *l_memo = nullptr, *l_order_type = nullptr, *l_supplier = nullptr,
           *l_add_charge = nullptr;
    QLineEdit *e_memo = nullptr, *ne_add_charge = nullptr;
    QComboBox *dbc_order_type = nullptr;
    TZComboEdit *ce_supplier = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    int supplier_id = 0;
    bool raised_price = false;
    double add_charge = 0;

    void TakeResult(TBuyerOrderMemo &request) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void orderTypeChanged();
    void chooseSupplier();
    bool m_shown = false;
};

// Asks the memo; true on OK with the answers in request.
bool AskBuyerOrderMemo(TBuyerOrderMemo &request);
