#pragma once
// The billing of a contract's lends: the open rental lines and further items are put on a
// temporary customer invoice or on a temporary internal voucher charged to a receiving cost
// centre, both kept on the server; the customer's free deposit invoices are offset against
// the invoice (whole or in part), the final or pro-forma invoice and the internal voucher
// are written; billed lends become billed (state 9). A temporary invoice the user keeps at closing is
// resumed the next time the contract is billed.

#include "controls/zform.h"
#include "fleet/rental/fabillinginsupd.h"
#include "parts/common/linedrag.h"

#include <QHash>
#include <QList>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDataSource;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
struct TMoveTempItem;

class QPlainTextEdit;
class TZComboEdit;
class TZCurrencyEdit;

namespace qiro::fleet {

// One free deposit invoice of the customer and what of it this invoice offsets.
struct TFaDeposit
{
    bool selected = false;
    QString number, ownOrderNumber;
    int invId = 0, taxId = 0, tempId = 0;
    double free = 0, assigned = 0, gross = 0, net = 0, vat = 0, taxRate = 0;
    // The rate the deposit was invoiced at: what it takes off counts at home at that rate.
    double rate = 1;
};

// The offset's net and VAT: a whole deposit keeps its own net and VAT, a part is split by
// the deposit's VAT rate, rounded to the decimals given.
std::pair<double, double> DepositOffsetAmounts(const TFaDeposit &deposit, int decimals);
// A typed offset above the free amount or below zero is refused: the free amount comes
// back (and true is answered so the caller can tell); any other amount is taken, and the
// deposit counts as offset when the amount is not zero.
bool SetDepositOffset(TFaDeposit &deposit, double amount);

class Tfa_billing : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_billing(QWidget *owner = nullptr);
    ~Tfa_billing() override;

    void LoadLendBilling(int contractId, int lendId, int currencyId);
    // Whether a lend state changed or a bill was written (the lend window reloads then).
    bool Changed() const { return m_changed; }
    int CustomerHeadId() const { return m_cusHeadId; }
    int InternalHeadId() const { return m_intHeadId; }
    const QList<QVariantMap> &OpenItems() const { return m_openItems; }
    const QList<QVariantMap> &CustomerItems() const { return m_cusItems; }
    const QList<QVariantMap> &InternalItems() const { return m_intItems; }
    // The lends handed to the workshop (state 8), billed through their repair orders.
    const QList<QVariantMap> &ServiceItems() const { return m_serItems; }
    int LastInternalVoucherId() const { return m_intVoucherId; }
    QList<TFaDeposit> &Deposits() { return m_deposits; }
    int LastInvoiceId() const { return m_invoiceId; }

    void CustomerPayClick();
    void SelfPayClick();
    void ServicePayClick();
    void GenerateClick();
    void ProformaClick();
    void DropClick();
    void NewClick();
    void DeleteClick();
    // A memo line or a further item of the shown voucher changed; the rental line is not.
    void ModifyClick();
    void MemoClick();
    void RecalcTotals();
    // False when the window must stay open.
    bool CloseQuery();

    QTableWidget *tv = nullptr, *tv_cuspay = nullptr, *grid_deposit = nullptr, *tv_intpay = nullptr;
    QTabWidget *PageControlMain = nullptr;
    QWidget *PageCustomer = nullptr, *PageInternal = nullptr, *PageService = nullptr;
    QTableWidget *tv_serpay = nullptr;
    QLabel *ce_s_sert_n = nullptr, *ce_s_sert_b = nullptr;
    // The internal voucher: receiving cost centre, memo, date, prefix and total.
    TZDBLookupComboBox *dbc_self_costcover = nullptr;
    QPlainTextEdit *m_intpay = nullptr;
    TZDateEdit *de_int_create = nullptr;
    QLabel *l_int_prefix = nullptr, *ce_s_int = nullptr;
    QCheckBox *chk_int_print = nullptr;
    QPushButton *btn_selfpay = nullptr, *btn_serpay = nullptr;
    QCheckBox *chk_beszerzesiis = nullptr, *chk_print_details = nullptr, *chk_all_items = nullptr,
              *chk_all_contracts = nullptr, *chk_print = nullptr, *chk_preview = nullptr;
    QList<QCheckBox *> item_name;
    // The open items' filter: the column and the text its cells must hold.
    QComboBox *cb_filter_column = nullptr;
    QLineEdit *e_filter = nullptr;
    TZDBLookupComboBox *dbc_paytype = nullptr;
    // The bank the invoice names, its currency and the rate of the performance date.
    TZDBLookupComboBox *dbc_bank = nullptr, *dbc_currency = nullptr, *dbc_export_type = nullptr;
    TZCurrencyEdit *ne_rate = nullptr;
    TZDateEdit *de_create = nullptr, *de_perform = nullptr, *de_vat = nullptr, *de_deadline = nullptr;
    QPlainTextEdit *m_cuspay = nullptr;
    // The paying customer, chosen from the partners; its invoice address below it.
    TZComboEdit *cbe_customer = nullptr;
    QPlainTextEdit *m_inv_adress = nullptr;
    QLabel *l_prefix = nullptr, *ce_s_all_n = nullptr, *ce_s_all_b = nullptr,
           *ce_s_adv_n = nullptr, *ce_s_adv_b = nullptr, *ce_s_topay_n = nullptr, *ce_s_topay_b = nullptr,
           *l_no_deposit = nullptr;
    QPushButton *btn_custpay = nullptr, *btn_close = nullptr, *btn_generate = nullptr, *btn_proforma = nullptr,
                *btn_drop = nullptr, *btn_delete = nullptr, *btn_memo = nullptr,
                *btn_new = nullptr, *btn_modify = nullptr;

    // The customer invoice's line with this temporary item id is moved to the line number of
    // the row at position (of tv_cuspay's viewport) by dragging it there.
    int CurrentCustomerTempId() const;

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadBillingData();
    void LoadOpenItems();
    // Hides the open items the filter leaves out; a filter just set selects what it shows.
    void ApplyOpenItemsFilter(bool filterChanged);
    void LoadLendData(int lendId);
    void LoadBillingCustomer(int customerId);
    void CustomerClick();
    void ShowBillingCustomer();
    void LoadTempVouchers();
    void LoadDeposits();
    void ShowDeposits();
    void DepositEdited(int row, int column);
    void SetLendState(int lendId, int state);
    void DropTempVouchers();
    void UpdateButtons();
    void PaytypeChanged();
    // The days of a typed deadline, within what the customer is granted.
    void DeadlineLeft();
    // A currency or performance date without a rate is taken back; the VAT date follows.
    void CurrencyOrPerformChanged(bool performChanged);
    int InvoiceCurrencyId() const;
    // The decimals of the invoice's currency, the home currency's when it is not listed.
    int InvoiceDecimals() const;
    bool ForeignCurrencyInvoice() const;
    // An amount of the invoice's currency in the home currency: itself on a home-currency
    // invoice, converted at the invoice's rate on a foreign one.
    double HomeAmount(double amount) const;
    // The kind of a pay type (1 cash, 2 transfer, 3 card); 0 for none.
    int PayKind(int paytype) const;
    bool WriteInvoiceHead();
    bool WriteIntVoucherHead();
    // The open rows chosen go on the customer's invoice or on the internal voucher.
    void PayClick(bool internal);
    bool AddItemToHead(const QVariantMap &row, int &previousLend, bool internal);
    bool AddMemoItem(int lendId, const QString &text, int headId);
    // The voucher line of an open row (amounts in the home currency's decimals).
    TMoveTempItem TempItemOf(const QVariantMap &row, const QString &description) const;
    bool WriteDepositItems();
    bool CheckInvoiceInput();
    bool WriteCustomerInvoice(bool proforma);
    bool CheckIntVoucherInput();
    bool WriteIntVoucher();
    void CloseBilledLends(const QList<QVariantMap> &items);
    bool InternalPageShown() const;
    // The current line of the shown page's voucher; false when there is none.
    bool CurrentVoucherItem(QVariantMap &item) const;
    // The editor's values of a voucher line (to change its lend item or the line itself).
    TLendItemEdit VoucherLineEdit(const QVariantMap &item) const;
    // Takes the current workshop row back from the workshop (not once a repair order has it).
    void DeleteServiceRow();
    QVariant Call(const QString &method, const QVariantMap &args);
    // The number of a new line of the temporary head: after the last one it holds, so that
    // the lines keep the order they were written in and a reorder has numbers to move.
    int NextItemNo(int headId);

    int m_contractId = 0, m_lendId = 0, m_currencyId = 0, m_customerId = 0, m_defPaytype = 0, m_cusDeadline = 0,
        m_deadlineDays = 0, m_cusHeadId = 0, m_lendState = 0, m_prevCurrencyId = 0, m_invoiceId = 0, m_exportType = 0,
        m_carId = 0, m_intHeadId = 0, m_intVoucherId = 0, m_witemId = 0;
    bool m_deadlineDefault = true, m_loading = false, m_changed = false;
    double m_prevPerform = 0; // a TDateTime of the date edits
    QString m_finalPrefix, m_intPrefix, m_borrowType, m_orderNumber, m_contractNumber;
    double m_allNet = 0, m_allGross = 0, m_depNet = 0, m_depGross = 0, m_intTotal = 0;
    QList<QVariantMap> m_openItems, m_cusItems, m_intItems, m_serItems;
    QList<TFaDeposit> m_deposits;
    QHash<int, int> m_lastItemNo;
    TTempLineDrag m_drag;
    std::unique_ptr<TZRpcClientDBQuery> m_paytypes;
    std::unique_ptr<TDataSource> m_paytypeSource;
};

// The billing window for a contract (modal); the lend given is the current one.
void ShowLendBilling(int contractId, int lendId, int currencyId, QWidget *owner = nullptr);

} // namespace qiro::fleet
