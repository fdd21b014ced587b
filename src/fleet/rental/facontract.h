#pragma once
// The rental contract window ("Szerződés"): one contract of a contract borrow type with
// its customer and contact, its lends (each edited in the lend window) and the contract's
// moves on the server: save, sign, undo the signing, cancel and bill, and the lend actions
// new, edit, delete, copy, copy to the next month and move to another contract. An open
// stored contract holds the record lock "FA_CONTRACT"; after every write the window shows
// again what the server holds.

#include "controls/zform.h"

#include <QDateTime>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class Tfa_invoices_frame;

// What the contract window is opened with; the contract and lend ids come back.
struct TContractRequest
{
    QWidget *owner = nullptr;
    // 0 from the contract search, 2 from the calendar (a new contract's first save makes
    // the lend of the selected asset and period).
    int mode = 0;
    int contractId = 0, lendId = 0, borrowTypeId = 0;
    QString kind;
    QDateTime start, end;
    int assetId = 0;
    bool workOrderRequired = false;
};

class Tfa_contract : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_contract(QWidget *owner = nullptr);
    ~Tfa_contract() override;

    // False when the lock of a stored contract was not granted.
    bool InitContract(const TContractRequest &request);
    void LoadContract();
    void LoadLends();
    bool SaveClick();
    // True when nothing is left unsaved (asked and saved when there was).
    bool EnsureSaved();
    void NewLendClick();
    void EditLendClick();
    void DeleteLendClick();
    void BillingClick();
    void SignClick();
    void UnsignClick();
    void StornoClick();
    void CopyLendClick(bool toNextMonth);
    void ChangeContractClick();

    int ContractId() const { return m_contractId; }
    int CurrentLendId() const { return m_currentLendId; }
    bool Changed() const { return m_changed; }
    bool Locked() const { return m_locked; }
    TZRpcClientDBQuery *Lends() const { return qry_lends.get(); }

    QLineEdit *e_contractnumber = nullptr, *e_contract_datas = nullptr;
    QLabel *l_state = nullptr;
    TZDBLookupComboBox *lcb_borrow_type = nullptr, *export_type = nullptr;
    TZComboEdit *cbe_customer = nullptr, *cbe_contact = nullptr;
    QPlainTextEdit *m_customer_adress = nullptr, *m_contact_adress = nullptr, *m_contract = nullptr,
                   *m_memo = nullptr;
    QToolButton *btn_customer_events = nullptr, *btn_contact_events = nullptr;
    QTabWidget *pc_main = nullptr;
    QWidget *ts_lends = nullptr, *ts_invoices = nullptr, *ts_memos = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv_lends = nullptr;
    QPushButton *btn_sign = nullptr, *btn_unsign = nullptr, *btn_copy_next = nullptr, *btn_save = nullptr,
                *btn_close = nullptr, *btn_new = nullptr, *btn_delete = nullptr, *btn_edit = nullptr,
                *btn_billing = nullptr, *btn_storno = nullptr, *btn_copy = nullptr, *btn_change_contract = nullptr;
    QCheckBox *chk_word = nullptr;
    TZCurrencyEdit *ce_netto = nullptr, *ce_brutto = nullptr;
    Tfa_invoices_frame *invoices = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_lends;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void BuildLayout();
    void Connect();
    void ApplyRules();
    void ChooseCustomerClick(bool contact);
    bool Lock(const QString &info);
    bool Guarded(const std::function<void()> &action, bool reload = true);
    void SetSaveEnabled(bool on);

    TContractRequest m_request;
    std::unique_ptr<TDataSource> m_lendSource;
    int m_contractId = 0, m_currentLendId = 0, m_customerId = 0, m_contactId = 0;
    bool m_existing = false, m_locked = false, m_loading = false, m_changed = false;
};

// Opens the contract of a contract borrow type ("K"), else the lend window; true when
// something was written, with the ids of the contract and the current lend.
bool ShowRentalContract(TContractRequest &request);

} // namespace qiro::fleet
