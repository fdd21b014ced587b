#pragma once
// The vehicle purchase voucher ("Vételi jegy"): when the dealership buys a vehicle from a
// seller who issues no invoice, it issues the voucher itself (invoice kind 15, its own
// site the buyer). The window lists the vouchers of the vehicle's order number, writes a
// new one, changes, cancels and prints them.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TZCurrencyEdit;
class TZCustomComboEdit;

class Tpurchase_voucher_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tpurchase_voucher_frm(QWidget *owner = nullptr);

    // Seller.
    TZCustomComboEdit *GVevonev = nullptr;
    QPlainTextEdit *gMemoCustomer = nullptr;
    QToolButton *ZSpb_cusevents = nullptr;
    // Buyer: the own site.
    QComboBox *dbc_selfsite = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    // The voucher's data.
    QGroupBox *GroupBox4 = nullptr;
    QComboBox *dbc_paytype = nullptr, *cdb_currency = nullptr, *export_type = nullptr;
    QLineEdit *Edit2 = nullptr, *edit5 = nullptr;
    TZCustomComboEdit *eOrderNumber = nullptr;
    QDateEdit *de_create_date = nullptr, *de_perform_date = nullptr, *de_deadline_date = nullptr;
    TZCurrencyEdit *ne_rate = nullptr, *eNetto = nullptr, *enetto_defcurr = nullptr;
    QLabel *l_akt_dev = nullptr, *l_def_dev = nullptr;
    QCheckBox *chk_print_after_write = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *b_new = nullptr, *b_mod = nullptr, *b_storno = nullptr, *b_print = nullptr, *b_invoice = nullptr,
                *ZButton2 = nullptr;

    // Reads the lists and the vouchers of the order number; false when the window is not
    // to be shown (a new voucher could not be started).
    bool Open(const QString &orderNo, int sellerId, int buyerStatus, double purchasePrice);

    void Q_INVOICEAfterScroll();
    void b_newClick();
    void b_modClick();
    void b_invoiceClick();
    void b_stornoClick();
    void b_printClick();
    void ZButton2Click();
    void ZSpb_cuseventsClick();
    void GVevonevButtonClick();
    void eOrderNumberButtonClick();

    int SellerId() const { return cus_id; }
    bool Editing() const;

private:
    void openList(int focusId);
    QVariantMap currentRow() const;
    void showSeller(int id);
    void Set_ugyfel_fizmod_dates();
    void changed_invoice_defcurr_value(bool homeEntered);
    bool verify_before_write();
    // The id written; 0 when the server refused it (the refusal was shown).
    int insert_invoice(bool proforma);
    // What the insert and the change of a voucher both send.
    QList<QPair<QString, QVariant>> voucherParams() const;
    void printinvoice(int invoiceId);
    void setEditing(bool editing);
    int currencyDecimals() const;
    void closeWith(bool ok);

    QList<QVariantMap> rows;
    QString order_no;
    int cus_id = 0;
    int inv_id = 0;
    int buyer_status = 0;
    double purchase_price = 0;
    bool edit_new = true;
    bool home_entered_last = false;
    int deadline_days = 0;
    int book_id = 0, tax_id = 0, ksh_id = 0;
    double tax_value = 0;
    QString line_text, ksh_number, account_code;
    int format_id = 0;
    bool loading = true;
    bool in_amount = false;
    bool cancelled_early = false;
};

// Opens the window for the vehicle's own order number, the seller, the vehicle's buyer
// status and the purchase price; true when a voucher was written, changed or cancelled.
bool ShowPurchaseVoucher(const QString &orderNo, int sellerId, int buyerStatus, double purchasePrice,
                         QWidget *owner = nullptr);
