#pragma once
// One item of a supplier order or a supplier tender ("Supplier order item"), edited on the
// temporary voucher of the order or tender window. The part is looked up as on every item
// form; part, price and unit change only while the order is recorded (or in a tender),
// the order date only then, the supply date once the order is finalised. A line without a
// part is a free-text line and needs its memo.

#include "controls/zform.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZMemo;
struct TSupplierOrderItemEdit;

class Tsup_order_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tsup_order_item_frm(TSupplierOrderItemEdit &args, QWidget *owner = nullptr);
    ~Tsup_order_item_frm() override;

    QDateEdit *de_date1 = nullptr, *de_date2 = nullptr;
    TZMemo *m_memo = nullptr;
    QPushButton *b_memo = nullptr, *b_project = nullptr;
    QSpinBox *ne_item_no = nullptr;
    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    TZCustomNumEdit *ne_price = nullptr, *ne_q = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    QLineEdit *e_locator = nullptr, *e_project = nullptr;
    QGroupBox *gb_partdata = nullptr;
    TZCustomNumEdit *ne_open = nullptr, *ne_min = nullptr, *ne_free = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    void ce_partButtonClick();
    void bOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool partChosen() const;
    void unitChanged();
    bool verify();
    bool write();

    TSupplierOrderItemEdit &m_args;
    int m_catalogueId = 0;
    bool m_loading = false;
    // The quantity received so far, which the order may not fall below.
    double m_received = 0;
};

// The dialog, modal; true when the item was written (its id in request.itemId).
bool EditSupplierOrderItem(TSupplierOrderItemEdit &request);
