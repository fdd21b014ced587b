#pragma once
// Two services around invoices: the change log of an invoice (its change events with
// who, when and from which computer, and the fields each event changed; print
// corrections only for users with the right to see them), and the payability of a
// supplier invoice: the check before paying it and the window that sets the flag and memo.

#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct TInvoicePayableInfo;

class Tinvoice_history_frm : public TZForm
{
    Q_OBJECT
public:
    Tinvoice_history_frm(int invoiceId, const QString &invoiceNumber, QWidget *owner = nullptr);

    QLineEdit *e_invoice_number = nullptr;
    QTableWidget *tv_head = nullptr, *tv_items = nullptr;
    QPushButton *b_print = nullptr, *b_export = nullptr, *b_close = nullptr;

    void refresh();
    // Shows only the fields of the current event.
    void applyItemFilter();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int m_invoiceId;
    bool m_refreshing = false;
    QList<QVariantMap> m_events, m_fields;
};

bool IsSupplierPayabilityCheckOn();
// True when paying the supplier invoice may go on (payable, or the user agrees).
bool CheckSupplierInvoicePayable(int invoiceId, const QString &invoiceGuid);

class Tinvoice_payable_info_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinvoice_payable_info_frm(TInvoicePayableInfo &info, QWidget *owner = nullptr);

    QLabel *l_number = nullptr;
    QRadioButton *rb_yes = nullptr, *rb_no = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr, *b_history = nullptr, *b_hint = nullptr;

    void b_okClick();

private:
    TInvoicePayableInfo &m_info;
};

// True when closed with "Rendben" (flag and memo then hold the new values); the server
// is written only when one of them changed.
bool EditInvoicePayableInfo(TInvoicePayableInfo &info);

void RegisterInvoiceHistoryServices();
