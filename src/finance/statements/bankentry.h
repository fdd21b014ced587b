#pragma once
// The bank statement entry ("Bank adatok rögzítése", `TbankForm`): one statement at a
// time, its head and items written at once into the server's temporary tables so that a
// statement under entry survives a closed window; closing it has the server write the
// bank document. The bank query opens it to change a booked statement.

#include "controls/zform.h"
#include "finance/core/bankstatementrules.h"

#include <QDate>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSource;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class Tebank_import_frm;

class TbankForm : public TZForm
{
    Q_OBJECT
public:
    explicit TbankForm(QWidget *owner = nullptr);
    ~TbankForm() override;

    QComboBox *bankComboBox = nullptr;
    QLabel *bankTitle = nullptr, *rateLabel = nullptr;
    QLineEdit *nsorsz = nullptr;
    TZDateEdit *hataredt = nullptr, *mod_date = nullptr;
    TZCurrencyEdit *ne_rate = nullptr, *nyito = nullptr, *nyito_curr = nullptr, *bevetel = nullptr,
                   *bevetel_curr = nullptr, *kiadas = nullptr, *kiadas_curr = nullptr, *zaro = nullptr,
                   *zaro_curr = nullptr, *bevetelr = nullptr, *kiadasr = nullptr, *jovairelt = nullptr,
                   *terhelt = nullptr, *kontroll = nullptr;
    QPushButton *ujtetelBtn = nullptr, *tobbUjBtn = nullptr, *xlsBtn = nullptr, *modositBtn = nullptr, *torlesBtn = nullptr, *nyomtatBtn = nullptr,
                *felirBtn = nullptr, *fejFelirBtn = nullptr, *fejTorlesBtn = nullptr, *datumModBtn = nullptr,
                *kilepBtn = nullptr, *ebankDetailBtn = nullptr;
    QTabWidget *pages = nullptr;
    // The e-statement tab and the list of the account's electronic statements on it.
    QWidget *ts_manual = nullptr, *ts_ebank = nullptr;
    Tebank_import_frm *EbankList() const { return m_ebankList; }
    TZcxGridDBTableView *pDBGridDBTableView1 = nullptr;

    TZRpcClientDBDataset *mem_tetelek() const { return m_items.get(); }
    TZRpcClientDBDataset *q_napi_temp() const { return m_head.get(); }
    int TempHeadId() const { return m_tempHeadId; }
    int EbankHeadId() const { return m_ebankHeadId; }
    void SetEbankHeadId(int id) { m_ebankHeadId = id; }
    QString HeadState() const { return m_headState; }
    QString BookedGuid() const { return m_bookedGuid; }
    int NextItemType() const { return m_nextType; }
    // Opened over a booked statement by the bank query: a written statement closes the window.
    bool CloseWhenWritten = false;

    // The chosen account's row of the bank list (null without a bank).
    int BankId() const;
    QString AccountNumber() const;
    QString BankName() const;
    int AccountCurrencyId() const;
    QString AccountCurrencyCode() const;
    bool AccountIsHome() const;
    double Rate() const;
    QDate StatementDate() const;
    // The type letters of the list (translated).
    static QString CreditLetter();
    static QString DebitLetter();

    // The opening: the statements under entry offered, or a fresh statement.
    void Prepare();
    // Selects an account as the user would (the change handler runs).
    void SelectBank(int bankId);
    // True when an account of the list has the number (it is then chosen).
    bool SelectBankByAccount(const QString &accountNumber);
    // The temporary copy of the account, serial and date in the window.
    void sorszam();
    bool DateExit();
    void BankExit();
    bool HeadWrite();
    void NewItem();
    void ModifyItem();
    void DeleteItems(bool ask = true);
    // "Több új tétel": the current row's amount split into a collective, or a new collective.
    void SplitItems();
    // "XLS beolvasás": the current item replaced by the payments of a spreadsheet.
    void ImportItems();
    void CloseStatement();
    // The e-statement tab shown for an account with electronic statements while no
    // statement is open (or the open one came from an electronic statement).
    void ebank_tab_init();
    // A new list of the account's electronic statements on the tab.
    void ebank_form_show();
    // A prepared electronic statement taken over as the statement under entry.
    void TakeEbankStatement(int bankId, const QString &serial, const QDate &date, int ebankHeadId);
    void ExitClick();
    void HeadDelete();
    void ModDateExit();
    void ReloadItems();
    // After the item window wrote an item: the side's recorded total and difference follow.
    void AddRecorded(bool credit, double amount);
    void RecomputeDifferences();
    // The statement's figures in the account's currency.
    TBankStatementFigures Figures() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void bankChanged();
    void showAmountsByCurrency();
    void lookUpRate(const QDate &day);
    bool reloadHeadAmounts();
    void refreshButtons();
    void clearPanel();
    void unlockHead();
    void finish();
    bool leavingByExit() const;
    void amountEdited();
    void currencyAmountLeft(TZCurrencyEdit *currency, TZCurrencyEdit *home);
    QString dateCaption() const;
    QVariant bankValue(const char *field) const;

    std::unique_ptr<TZRpcClientDBDataset> m_items, m_head;
    std::unique_ptr<TDataSource> m_itemSource;
    TZcxGrid *m_grid = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_modDateLabel = nullptr;
    int m_tempHeadId = 0, m_lockedHead = 0, m_ebankHeadId = 0, m_year = 0, m_nextType = BankDebit, m_titleId = 0;
    QString m_headState, m_lastCommand, m_bookedGuid;
    QDate m_rateDate;
    double m_rate = 0;
    Tebank_import_frm *m_ebankList = nullptr;
    bool m_initialising = false, m_dateLocked = false, m_inExit = false, m_exitPressed = false;
};

// The own accounts of the cached bank list as a choice ("name account number", key the id),
// and one column of an account's row (null for an unknown account).
void FillOwnAccountChoice(QComboBox *box, const QString &filter);
QVariant OwnAccountValue(int bankId, const char *field);

// An amount field of the statement windows and the compensation item (either sign).
TZCurrencyEdit *StatementAmountEdit(QWidget *owner, const char *name, int decimals = 2);

// The entry modally, after the right "bank_karbant".
void ShowBankStatementEntry(QWidget *owner);
// The entry over a booked statement of the bank query: the copy step for the statement,
// the e-statement tab hidden, the opening balance fixed; true when it was written again.
bool OpenBookedStatement(QWidget *owner, const QString &accountNumber, int serial, const QDate &date);
void RegisterBankStatementEntry();
