#pragma once
// "Kompenzáló levél" (`Tfrm_compensation`): one letter setting off a partner's open invoices
// on the customer side against those on the supplier side: its header, the items of both
// sides chosen from the invoices, and its closing once both sides balance. A letter window
// left open beside the account window receives the account items chosen there.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;
class TDataSet;
class TDataSource;
class TZMemTable;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// "kompenzáló tétel" (`Tfmr_comp_value`): the value of one item, in the home currency and in
// the item's currency with the rate between them, its variable symbol, and for an item of
// no account item its booking title and cost centre.
class Tfmr_comp_value : public TZForm
{
    Q_OBJECT
public:
    explicit Tfmr_comp_value(QWidget *owner);

    // The amounts and the rate are number fields: a letter is not taken.
    TZCurrencyEdit *ed_value = nullptr, *ed_value_curr = nullptr, *ed_rate = nullptr;
    QLineEdit *ed_doc_num = nullptr, *ed_variable_symbol = nullptr;
    TZComboEdit *ce_title = nullptr;
    QLabel *lb_title_name = nullptr;
    QComboBox *cb_cost_centre = nullptr;
    QWidget *details = nullptr;
    QPushButton *btn_ok = nullptr, *btn_cancel = nullptr;

    void Set(double value, double valueCurr, const QString &currency, const QString &number, const QString &symbol);
    // The title and cost centre of an item of that kind (1 the customer side, 2 the
    // supplier side), shown only when asked.
    void SetDetails(int itemKind, bool show, int titleId, int costCentreId);
    int TitleId() const { return m_titleId; }
    int CostCentreId() const;
    // The title chooser; false when no title was chosen.
    bool ChooseTitle();
    double Value() const;
    double ValueCurr() const;
    bool HomeCurrency() const { return m_home; }
    // The value rule: in the home currency the currency value follows; the rate from both.
    void valueLeft();
    // Leaving the currency value or the rate: the value from them.
    void currencyLeft();

protected:
    void done(int result) override;

private:
    void showTitle();
    bool m_home = true;
    int m_titleId = 0;
    QString m_titleKind;
    TDataSet *m_titles = nullptr;
};

class Tfrm_compensation : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_compensation(QWidget *owner);
    ~Tfrm_compensation() override;

    TZComboEdit *CE_cus = nullptr, *CE_sup = nullptr;
    QPlainTextEdit *memo_cus = nullptr, *memo_sup = nullptr, *ed_memo = nullptr;
    TZDateEdit *ed_cus_date = nullptr, *ed_comp_date = nullptr;
    QLineEdit *ed_cus_doc_num = nullptr, *ed_prefixstr = nullptr, *ed_diff = nullptr;
    QGroupBox *gb_cus = nullptr, *gb_sup = nullptr;
    TZcxGridDBTableView *tvCus = nullptr, *tvSup = nullptr;
    QPushButton *btn_general = nullptr, *btn_values = nullptr, *btn_modify = nullptr, *btn_invoices = nullptr, *btn_del = nullptr, *btn_close = nullptr, *btn_list = nullptr,
                *btn_exit = nullptr, *btn_new = nullptr, *btn_document = nullptr, *btn_log = nullptr;
    // The installation lets the supplier side have a partner of its own and free items.
    bool mixDocument = false;
    int customerId = 0, supplierId = 0;
    // "R" records a partner's letter, "G" generates an own one, any other only shows.
    QString mode;
    QString prefix;
    QString letterId;
    int activeSide = 2;

    // Mode, partners and letter; asks the prefix of a new letter: false without one.
    bool Prepare(const QString &letterMode, int customer, int supplier, const QString &letter);
    // Writes the header after its checks; true when written (the letter id is then known).
    bool head_write();
    void LoadLetter();
    void ref_res();
    // "Számla választás": the chosen invoices' open remainders as items of their sides.
    void ChooseInvoices();
    // Writes the open remainder of an account item as an item of its side; false when nothing
    // of it remains (said) or the server refused.
    bool AddAccountItem(int accountId);
    // What remains of the amount of an account item after the letters; 0 (said) when nothing.
    double get_comp_letter(int accountId, double amount);
    // An account row of the account window as an item: the customer side for a customer
    // item, the supplier side otherwise; false when the server refused (said).
    bool WriteAccountRow(bool customerSide, int accountId, double value, double valueCurr, const QString &number,
                         const QVariant &date, const QString &currency, double gross);
    // "General": after a Yes the server takes the partner's open invoices into the letter.
    void GenerateItems();
    // "Érték beállítás": the server brings both sides to the smaller total.
    void SetValues();
    void DeleteItems();
    // "Modify": the current item of the active side in the item dialog.
    void ModifyItem();
    // "New": a free item of the active side, with its title and cost centre.
    void NewItem();
    // "&Biz.megtekint": the document of the current item's account item.
    void ShowItemDocument();
    // "Napló": the log of the current item.
    void ShowItemLog();
    // "Lezárás": only when both sides balance.
    void CloseLetter();
    void PrintLetter();
    void SetActiveSide(int side);
    TZRpcClientDBQuery *CustomerItems() const { return m_cus.get(); }
    TZRpcClientDBQuery *SupplierItems() const { return m_sup.get(); }
    double customerTotal = 0, supplierTotal = 0;

protected:
    void done(int result) override;

private:
    bool editing() const { return mode == QLatin1String("G") || mode == QLatin1String("R"); }
    bool writeItem(int side, int partner, int accountId, double value, double valueCurr, const QString &number,
                   const QVariant &date, const QString &currency, double gross, const QString &symbol,
                   int titleId = 0, int costCentreId = 0);
    // The field of the current item of the active side; its row position through `position`.
    QVariant currentItem(const char *field, int *position = nullptr) const;
    void checkPartnerNumber();
    // Leaving the compensation date: a day in the closed period moves after it.
    void compDateLeft();
    void printPlainList(const QString &customerName, const QString &supplierName);
    void enableCommands(int customerCount, int supplierCount);

    std::unique_ptr<TDataSource> m_cusSource, m_supSource;
    std::unique_ptr<TZRpcClientDBQuery> m_cus, m_sup;
    bool m_closing = false;
};

// Opens a letter; modal windows end before it returns, a window left open replaces the one
// open before (without its question).
void ShowCompLetter(QWidget *owner, int customerId, int supplierId, bool modal, const QString &mode,
                    const QString &letterId = QString());
// The letter window left open beside the account window; null when none is.
Tfrm_compensation *OpenCompLetter();
void RegisterCompensationLetters();
// A call of the letters' server interface with its named values in one document.
QVariant CompLetterCall(const QString &method, const QList<QPair<QString, QVariant>> &values);
// The plain list of a letter without a layout: the i-th item of each side side by side
// ("v_" and "s_" columns), as many rows as the longer side has, in its date order.
void FillCompLetterListRows(TZMemTable &rows, TDataSet *customerSide, TDataSet *supplierSide);
