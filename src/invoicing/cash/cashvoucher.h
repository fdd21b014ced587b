#pragma once
// The cash document window ("Pénztár bizonylat rögzítése"): one receipt ("J") or payment
// ("T") of a cash desk with its items. OK writes a temporary head and items on the
// server under the desk's record lock and has the server number them into the document;
// the lock and any temporary head are released on every way out. An existing document
// is shown from the server's document cache, read-only or for the few changes a written
// document allows. Money is exact (qiro::Decimal).

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TZComboEdit;

// One item of the document, as the item window fills it and the write sends it.
struct tidrec
{
    QString description;
    int currencyId = 0; // 0: the home currency
    qiro::Decimal amount, currencyAmount;
    QString bookingCode;
    int invoiceId = 0;
    bool advance = false;
    QString titleText;
    QString settledAdvanceGuid;
    int bookingTitleId = 0;
    int partnerId = 0;
    int itemId = 0;
    QString projectGuid;
    int accountEntryId = 0;
    double rate = 1.0;
    QString otherSite;
    int otherSiteInvoiceId = 0;
    int brandId = 0;
    QString variableSymbol;
    int costCentreId = 0;
    QString orderNumber;
    QString manualRate;
    qiro::Decimal invoiceValue;
    QString invoiceCurrency;
    QString guid;
    QString referenceNumber;
    // The grid's texts of the row.
    QString gridText, gridTitle, gridReference;
};

struct TCashVoucherArgs
{
    int cashDeskId = 0;
    QString kind; // "J" or "T"
    int currencyId = 0;
    int printType = 0;
    bool editable = true;
    QString documentGuid;
    int brandId = 0;
    int decimals = 0;
    QString cashRegister;
    bool autoNewItem = false;
    int partnerId = 0;
};

class TpenztrForm : public TZForm
{
    Q_OBJECT
public:
    explicit TpenztrForm(QWidget *owner = nullptr);

    QLabel *l_title = nullptr, *l_date = nullptr;
    QDateEdit *hataredt = nullptr;
    QLineEdit *bszam = nullptr;
    QComboBox *dbc_cash = nullptr;
    QCheckBox *chk_manual = nullptr, *chk_print = nullptr, *chk_eet = nullptr;
    QLabel *l_manual1 = nullptr, *l_manual2 = nullptr;
    QLineEdit *eMemo = nullptr;
    TZComboEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QTableWidget *tetSGrid = nullptr;
    QLineEdit *meOsszeg = nullptr, *dOsszeg = nullptr, *ce_kerekit = nullptr, *actual_cash = nullptr;
    QLabel *l_osszeg = nullptr, *l_kerekit = nullptr, *l_curr1 = nullptr, *l_curr2 = nullptr, *l_curr3 = nullptr;
    QPushButton *b_ujtetel = nullptr, *b_kilep = nullptr, *b_felir = nullptr, *b_modositas = nullptr,
                *b_torles = nullptr, *b_szamlak = nullptr, *b_blokk = nullptr, *b_nyomtatas = nullptr;

    // Prepares the window; false when it must not be shown (a missing rate, the
    // Romanian register program missing).
    bool prepare(const TCashVoucherArgs &args);

    void b_ujtetelClick();
    void b_blokkClick();
    void b_modositasClick();
    void b_torlesClick();
    void b_felirClick();
    void b_nyomtatasClick();
    void b_szamlakClick();
    void ComboEdit3ButtonClick();
    void hataredtExit();
    void bszamExit();
    void chk_manualClick();

    // The document's state, read by the item window.
    const TCashVoucherArgs &args() const { return m_args; }
    QString kind() const { return m_args.kind; }
    int cashDeskId() const;
    int partnerId() const { return m_partnerId; }
    double rate() const { return m_rate; }
    bool existingMode() const { return !m_args.documentGuid.isEmpty(); }
    bool modifyingItem() const { return m_modifyingItem; }
    bool homeCurrency() const;
    QDate documentDate() const;
    // Used rows in grid order; the item window writes through setItem.
    const QList<tidrec> &items() const { return m_items; }
    int currentItemIndex() const;
    void setItem(int index, const tidrec &item); // index -1 appends
    qiro::Decimal total() const { return m_total; }
    qiro::Decimal currencyTotal() const { return m_currencyTotal; }
    qiro::Decimal rounding() const { return m_rounding; }
    bool written() const { return m_written; }
    QString lastNumber() const { return m_lastNumber; }
    QString lastGuid() const { return m_lastGuid; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showKindTitle();
    QList<QWidget *> headFields() const;
    void clearGrid();
    void clearHead();
    void refreshGrid();
    void recomputeTotals();
    void updateButtons();
    void computeClosingBalance();
    void loadDocument();
    void applyRate(double rate);
    void writeDocument();
    bool writeNew();
    bool writeExisting();
    void handleWriteError(const QString &message);
    QString amountText(const qiro::Decimal &value) const;
    int pbizSor() const;

    TCashVoucherArgs m_args;
    QList<tidrec> m_items;
    int m_partnerId = 0;
    double m_rate = 1.0;
    int m_tempHeadId = 0;
    QChar m_headState = u' ';
    int m_presetInvoice = 0;
    bool m_modifyingItem = false;
    bool m_written = false;
    bool m_shownOnce = false;
    qiro::Decimal m_total, m_currencyTotal, m_rounding, m_balance;
    QString m_loadedNumber, m_loadedMemo, m_lastNumber, m_lastGuid;
    QDateTime m_loadedDate;
};

// Opens the cash document window; true when a document was written or changed.
bool ShowCashVoucher(QWidget *owner, const TCashVoucherArgs &args);

// The item window of a cash document (new item: row -1; changing: the row's index).
void ShowCashItemEntry(TpenztrForm *owner, int row, int presetInvoice);
