#pragma once
// The deposit invoice of a lend: one item of the requested amount under the deposit
// booking code and prefix, written as a pro-forma (kept, to be printed again or changed) or
// as the final invoice; the billing window later offsets what it leaves free.

#include "controls/zform.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZCurrencyEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

namespace qiro::fleet {

class Tfa_billing_advance : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_billing_advance(QWidget *owner = nullptr);
    ~Tfa_billing_advance() override;

    // False (with the missing setting shown) when the window must not open. The amount is
    // in the lend's currency (none: the home currency), invoiced at that day's rate.
    bool InitDepositInvoice(int contractId, int lendId, double amount, int currencyId = 0);
    // Writes the temporary voucher unless one is held; false on a refused check.
    bool WriteDepositTemp();
    // The invoice of the held voucher; false when the server refused it.
    bool WriteInvoice(bool proforma);
    // Drops a held temporary voucher.
    void ClearMoveTemp();
    void GenerateClick();
    void ProformaClick();
    void PaytypeChanged();

    int TempHeadId() const { return m_tempId; }
    int CurrencyId() const { return m_currencyId; }
    double Rate() const { return m_rate; }
    int InvoiceId() const { return m_invoiceId; }

    TZDBLookupComboBox *dbc_paytype = nullptr, *dbc_bank = nullptr, *export_type = nullptr;
    QLineEdit *m_cuspay = nullptr;
    TZDateEdit *de_create = nullptr, *de_perform = nullptr, *de_deadline = nullptr;
    QLabel *l_prefix = nullptr, *l_currency = nullptr;
    TZCurrencyEdit *ce_advance = nullptr;
    QPushButton *btn_close = nullptr, *btn_szamlaz = nullptr, *btn_proforma = nullptr;

protected:
    void done(int result) override;

private:
    int m_contractId = 0, m_lendId = 0, m_tempId = 0, m_invoiceId = 0, m_customerId = 0, m_defPaytype = 0,
        m_defDeadline = 0, m_bookId = 0, m_kshId = 0, m_taxId = 0, m_costcoverId = 0;
    bool m_deadlineDefault = false;
    int m_currencyId = 0;
    double m_rate = 1;
    double m_taxRate = 0;
    QString m_prefix, m_cashierNumber, m_contractNumber;
    std::unique_ptr<TZRpcClientDBQuery> m_paytypes;
    std::unique_ptr<TDataSource> m_paytypeSource;
};

// What the billing windows share: texts, refusals, the pay type list and its deadlines,
// and the refusal of a date on or before a closing date.
QString FaBillT(int id, const char *hungarian);
void FaBillSay(const QString &text, QWidget *focus = nullptr);
QDate FaBillDate(TZDateEdit *e);
std::unique_ptr<TZRpcClientDBQuery> FaOpenPaytypes();
TZDBLookupComboBox *FaPaytypeCombo(QWidget *parent, TDataSource *paytypes);
// A lookup box over a list: its key and shown field, 0 for none.
TZDBLookupComboBox *FaLookupCombo(QWidget *parent, const char *name, TDataSource *list, const QString &key,
                                  const QString &shown);
// The pay type's own deadline when it is not the customer's or the customer takes the pay
// type's deadline; otherwise the customer's days.
int FaPaytypeDeadline(TZRpcClientDBQuery *paytypes, int paytype, int customerPaytype, bool deadlineDefault,
                      int customerDays);
// A bank account kept in another currency than the invoice's is asked about (text 1012606):
// true when the user goes back to choose another, the bank then enabled and focused.
bool FaChooseOtherCurrencyBank(TZDBLookupComboBox *bank, int currencyId);
// False (shown, focus moved) when the date is on or before the closing date.
bool FaPerformAfterClose(const QDate &date, const QString &caption, const QDateTime &closeDate, QWidget *focus);

// invoice_document.write_buyer_invoice for a temporary head, final or pro-forma; false (the
// head kept) when the server refused it with a handled error, other errors are raised.
bool FaWriteBuyerInvoice(int headId, bool proforma, QVariant &reply);

// Opens the deposit window for the lend with the requested amount; true when an invoice
// was written.
bool MakeLendDeposit(int contractId, int lendId, int currencyId, double amount, QWidget *owner = nullptr);

} // namespace qiro::fleet
