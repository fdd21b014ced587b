#pragma once
// The lost sale of a part ("Elveszett ügylet"): the quantity a customer asked for and
// could not have, recorded as a lost sale of type 1.

#include "controls/zform.h"

#include <QString>

class QDoubleSpinBox;
class QLabel;
class TZButton;
class TZEdit;

class Tlost_sale_item_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlost_sale_item_frm(QWidget *owner = nullptr);

    TZEdit *Ecode = nullptr, *Ename = nullptr;
    QDoubleSpinBox *ce_new_store = nullptr;
    QLabel *l_unitname_1 = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
    int partId = 0;

    void b_okClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the dialog; true when the lost sale was recorded.
bool EnterLostSale(QWidget *owner, int partId, const QString &partNumber, const QString &unitName,
                   const QString &partName);
