#pragma once
// One item of a supplier order or a supplier tender ("Supplier order item"), edited on the
// temporary voucher of the order or tender window. The part is looked up as on every item
// form; part, price and unit change only while the order is recorded (or in a tender),
// the order date only then, the supply date once the order is finalised. A line without a
// part is a free-text line and needs its memo.

#include "parts/supply/orderitemform.h"

class QDateEdit;
class QGroupBox;
class QSpinBox;
struct TSupplierOrderItemEdit;

class Tsup_order_item_frm : public TOrderItemForm
{
    Q_OBJECT
public:
    Tsup_order_item_frm(TSupplierOrderItemEdit &args, QWidget *owner = nullptr);
    ~Tsup_order_item_frm() override;

    QDateEdit *de_date1 = nullptr, *de_date2 = nullptr;
    QSpinBox *ne_item_no = nullptr;
    QGroupBox *gb_partdata = nullptr;
    TZCustomNumEdit *ne_open = nullptr, *ne_min = nullptr, *ne_free = nullptr;

    void ce_partButtonClick() override;

protected:
    bool write() override;
    bool mayAddNext() const override;
    void setAddNext(bool on) override;

private:
    void unitChanged();
    bool verify();

    TSupplierOrderItemEdit &m_args;
    // The quantity received so far, which the order may not fall below.
    double m_received = 0;
};

// The dialog, modal; true when the item was written (its id in request.itemId).
bool EditSupplierOrderItem(TSupplierOrderItemEdit &request);
