#pragma once
// The factory invoice of a new vehicle recorded from its order's finance page ("Gyári számla
// rögzítése", `Tvehicle_in_invoice_frm`): the head of the manufacturer's invoice goes to the
// server, which records it for the order and answers with the voucher it made.

#include "controls/zform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TZComboEdit;
class TZDateEdit;

class Tvehicle_in_invoice_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvehicle_in_invoice_frm(const QString &orderNumber, QWidget *owner = nullptr);

    QLineEdit *e_order_no = nullptr, *e_inv_num = nullptr, *e_value = nullptr, *e_memo = nullptr;
    TZComboEdit *cmbe_partner = nullptr;
    TZDateEdit *de_date = nullptr, *de_perf_date = nullptr, *de_deadl_date = nullptr;
    QCheckBox *cb_enable_resell = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    // True when the server took the invoice.
    bool write_data();
};

// True when an invoice was recorded for the order.
bool ShowFactoryInvoiceEntry(QWidget *owner, const QString &orderNumber);
