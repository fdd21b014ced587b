#pragma once
// One outgoing transfer batch ("Bank export"): its head for an own account and a date, its
// transfers typed in by hand (beneficiary from the partner register, account number from the
// partner's bank accounts, amount, two comments), and the transfer-order file for the bank.

#include "controls/zform.h"

#include "base/decimal.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class TDataSource;
class TujfolyszForm;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

// A supplier invoice a caller hands over to be paid by the batch.
struct TTransferInvoice
{
    QString accountNo, supplierName, memo1, memo2, variableSymbol;
    int supplierId = 0;
    double payRemain = 0, invoiceAmount = 0;
};

class Tfrm_ebank_export : public TZForm
{
    Q_OBJECT
public:
    // Mode "u" new, "m" an open batch, "f" a batch in writing, "n" view only.
    Tfrm_ebank_export(QWidget *owner, int bankId, const QString &mode, int headId, const QDate &date);
    ~Tfrm_ebank_export() override;

    int HeadId() const { return m_headId; }
    TZRpcClientDBDataset *q_tetelek() const { return m_items.get(); }
    // The head written (made when there is none); false when the server refused.
    bool fej_ir();
    void megnyit();
    void datumExit();
    void NewItem();
    void ModifyItem();
    void DeleteItem();
    void WriteFile();
    // One transfer per invoice, after the question for one ordered before; false when the
    // batch can no longer change (the window is then not shown).
    bool AddInvoices(const QList<TTransferInvoice> &invoices);
    // The transfers to the grid's print and export window, titled by the batch, date and bank.
    void PrintList();
    // The customer-account window in the upper page (modes "u" and "m"), once.
    void folysznyit();
    // The upper page takes half of the window, the account window's criteria counted in.
    void set_pctrl_main_height();
    // The rows selected in the account window become transfers: one per row, or with the
    // installation's grouping one for the rows not yet ordered.
    void AddSelectedAccountItems();
    TujfolyszForm *AccountWindow() const { return m_accounts; }
    // The partner's bank account numbers, one an entry.
    static QStringList bank_accountno(int partnerId);

    QComboBox *bankComboBox = nullptr;
    TZDateEdit *datum = nullptr;
    QLineEdit *e_ebank_import_dir = nullptr, *e_ebank_import_format = nullptr;
    QPushButton *bt_felir = nullptr, *bt_del = nullptr, *btn_uj = nullptr, *btn_mod = nullptr, *b_print_list = nullptr,
                *kilepBtn = nullptr;
    TZcxGridDBTableView *pDBGrid = nullptr;
    QTabWidget *pctrl_main = nullptr;
    QWidget *ts_statements = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The partner's account number: from the row, else the partner register after the
    // partner card; false when there is none or none was chosen.
    bool chooseAccount(int accountType, const QString &rowAccounts, const QString &rowAccountNos);
    // One transfer of the collected partner, amount and comment; false when refused.
    bool AddTransferItem(qint64 accountItemId, const QStringList &accountIds, const QString &comment,
                         const QString &variableSymbol, const QString &memo2);
    void hideAccountPage();
    void bankChanged();
    QString currentFlag() const;
    QVariant bankValue(const char *field) const;

    QString m_mode;
    int m_headId = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
    QSplitter *m_splitter = nullptr;
    TujfolyszForm *m_accounts = nullptr;
    // The transfer being collected from the account rows.
    int m_partnerId = 0;
    QString m_partnerName, m_accountNo;
    qiro::Decimal m_amount;
};

// "Bank tétel adatok rögzítése": one transfer typed in ("i") or changed ("m").
class TebanktetForm : public TZForm
{
    Q_OBJECT
public:
    TebanktetForm(QWidget *owner, const QString &mode, int headId, int itemId, const QDate &bankDate);

    void SetPartner(int partnerId);
    int PartnerId() const { return m_partnerId; }
    // "&Felír": the account number from the partner's ones, the transfer written; the
    // dialog closes unless the server refused it.
    void felir();

    TZComboEdit *CE_partner = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TZCurrencyEdit *meOsszeg = nullptr;
    QLabel *Oszzeg_ISO = nullptr;
    QLineEdit *eMegjegyzes = nullptr, *eMegjegyzes2 = nullptr;
    QPushButton *felirBtn = nullptr, *kilepBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_mode;
    int m_headId = 0, m_itemId = 0, m_partnerId = 0;
    QDate m_bankDate;
};

// "Bankszámlaszámok": one of a partner's account numbers; false when none was chosen.
class Tfrm_banacc : public TZForm
{
    Q_OBJECT
public:
    Tfrm_banacc(QWidget *owner, const QStringList &accounts, const QString &partnerName);
    QListWidget *bankacc = nullptr;
    QPushButton *okBtn = nullptr, *kilepBtn = nullptr;
};
bool ChooseBankAccount(QWidget *owner, const QStringList &accounts, QString &account, const QString &partnerName);

struct TTransferItemValues
{
    int itemId = 0, partnerId = 0;
    QString partnerName, memo1, memo2, currency;
    double amount = 0;
    bool locked = false;
};
// The item dialog modally; true when a transfer was written.
bool ShowTransferItemEditor(QWidget *owner, int headId, const QString &mode, const TTransferItemValues &values,
                            const QDate &bankDate);
// The batch editor modally.
void ShowBankExport(QWidget *owner, int bankId, const QString &mode, int headId, const QDate &date);
// The batch editor with the invoices a caller hands over added first; the editor then offers
// no new or deleted transfers.
void ShowBankExportInvoices(QWidget *owner, int bankId, const QString &mode, const QList<TTransferInvoice> &invoices,
                            int headId, const QDate &date);
