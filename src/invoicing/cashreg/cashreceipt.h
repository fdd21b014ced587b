#pragma once
// The fiscal receipt of a cash document on a Slovak or Romanian site: the document's
// desk decides whether a register prints it; a printed document gets a copy; the
// register's receipt number, closing number and unique id go back to the document.
// The desk is locked for the receipt and released on every path.

#include "controls/zform.h"

#include <QString>

class QLabel;
class Tcash_machine_FM40;

namespace qiro::invoicing {
struct TReceiptSettings;
struct TReceiptVoucher;
struct TReceiptInvoiceItem;
struct TReceiptCashItem;
} // namespace qiro::invoicing
class QLineEdit;
class QPushButton;
class QToolButton;

// The payment-type dialog ("Fizetési mód kiválasztás"): cash, or card with the amount
// paid by card (between 0 and the document's amount).
class Tcash_machine_paytype_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcash_machine_paytype_frm(double amount, QWidget *owner = nullptr);

    QToolButton *sbtn_cash = nullptr, *sbtn_card = nullptr;
    QLabel *l_fizetett = nullptr;
    QLineEdit *ce_cardvalue = nullptr;
    QPushButton *btn_ok = nullptr;

    double cardValue = 0;
    bool confirmed = false;

    void sbtn_cashClick();
    void sbtn_cardClick();
    void btn_okClick();

private:
    double m_amount = 0;
};

// Confirmed: the card amount is set (0 for cash).
bool ChooseCashRegisterPayType(double &cardAmount, double amount);

// The document's desk when it has a register (out: desk, direction "J"/"T", date
// yyyymmdd, the receipt number already printed); false otherwise.
bool GetVoucherCashDesk(const QString &cashDocumentId, int &deskId, QString &direction, QString &date,
                        QString &receiptNumber);
// One line of the voucher's invoice or cash items to the register; false only when a
// library command failed. counter is the line counter of the named-command register.
bool WriteInvoiceItem(Tcash_machine_FM40 *reg, const qiro::invoicing::TReceiptSettings &s,
                      const qiro::invoicing::TReceiptVoucher &v, const qiro::invoicing::TReceiptInvoiceItem &item,
                      int &counter);
bool WriteCashItem(Tcash_machine_FM40 *reg, const qiro::invoicing::TReceiptSettings &s,
                   const qiro::invoicing::TReceiptVoucher &v, const qiro::invoicing::TReceiptCashItem &item,
                   int &counter);
// True when the receipt was printed and written back.
bool PrintCashRegisterReceipt(const QString &cashDocumentId);
// True when the caller is to print the paper voucher as well.
bool PrintOnCashRegister(const QString &cashDocumentId);
