#pragma once
// The cashier's window ("Számla kinyomtatás és pénztári kiegyenlítés"): the issued
// invoices waiting for payment at a cash desk, refreshed every 15 seconds through the
// polling session, and the settlement run that turns one or several selected invoices of
// one customer into cash documents (rounding, the final question, the printed cash
// document, the change dialog) and prints the settled invoices. Money is exact.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QPlainTextEdit;
class TZComboEdit;
class Tsscload_frm;

struct TCashSettlementArgs
{
    int cashDeskId = 0;
    int printType = 0;
    int decimals = 0;
    bool autoStart = false;
    int invoiceId = 0;
    bool closeAfterFinish = false;
};

class TpenzszForm : public TZForm
{
    Q_OBJECT
public:
    TpenzszForm(const TCashSettlementArgs &args, QWidget *owner = nullptr);

    QComboBox *dbc_cash = nullptr;
    QCheckBox *aut = nullptr, *nyomt = nullptr, *chk_not_payd = nullptr, *cb_kp = nullptr, *cb_today = nullptr,
              *cb_idegen = nullptr;
    QTableWidget *tv_invoices = nullptr;
    TZComboEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *dOsszeg = nullptr;
    QPushButton *b_search = nullptr, *bt_felir = nullptr, *btnszla = nullptr, *megsemujbtn = nullptr;
    // The unpaid receipts, shown when receipts are made at the cash desk.
    QGroupBox *gb_paragon = nullptr;
    QTableWidget *tv_paragon = nullptr;
    QPushButton *b_storno = nullptr;
    // The delivery of invoices, shown with the delivery module.
    QLabel *l_inv_transmission_state = nullptr;
    QComboBox *dbc_inv_transmission_state = nullptr;
    QPushButton *btn_inv_transmission = nullptr;
    QPushButton *b_sscsave = nullptr, *b_load_search_crit = nullptr, *b_delete_crit = nullptr;
    QTimer Timer1;

    // False when the window must not open (booking titles or today's rate missing).
    bool prepare();
    void frissit(bool byTimer);
    bool szamol();
    void bt_felirClick();
    void b_stornoClick();
    void b_sscsaveClick();
    void b_load_search_critClick();
    void b_delete_critClick();
    const QList<QVariantMap> &rows() const { return m_rows; }
    const QList<QVariantMap> &receipts() const { return m_receipts; }
    bool receiptsMode() const { return m_receiptsMode; }
    QList<int> settledIds() const { return m_lastSettled; }
    qiro::Decimal total() const { return m_total; }
    QString lastNumber() const { return m_documentNumber; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The list the actions work on: the receipts list in receipts mode, else the invoices.
    QTableWidget *workingTable() const;
    const QList<QVariantMap> &workingRows() const;
    QList<int> selectedRows() const;
    int focusedRow() const;
    void fillList(QTableWidget *table, const QList<QVariantMap> &rows, int focusId);
    void setWorkingList(bool receipts);
    void afterScroll(bool receipts);
    void setDefaultCriteria();
    void loadSearchCrit(Tsscload_frm *form);
    void refreshByHand();
    int endInvoiceInPlaceOf(int invoiceId);
    bool takesPart(const QVariantMap &row);
    bool ellenoriz();
    bool wantsBankCost(const QVariantMap &row);
    void szlaIr(const QVariantMap &row);
    void settleInvoiceRow(const QVariantMap &row);
    void fejir(const QVariantMap &row);
    void tetIras(const QVariantMap &row);
    void writeRoundingItem(const QVariantMap &row);
    void writeSeparateItems(const QVariantMap &row);
    void writeCashbackItem(const qiro::Decimal &cashback);
    bool payByCard(const QVariantMap &row, qiro::Decimal &notCovered, qiro::Decimal &cashback);
    // The desk the window shows becomes the one it works at, with its currency.
    void restoreShownDesk();
    void befejez();
    void deleteTemp();
    void writeItem(const QVariantList &values);
    void restoreTimer(bool wasActive);

    TCashSettlementArgs m_args;
    int m_deskCurrency = 0;
    QList<QVariantMap> m_rows, m_receipts;
    int m_focusedInvoice = 0;
    // Settled-ids slot 0: the receipt focused in the receipts list.
    int m_focusedReceipt = 0;
    bool m_receiptsMode = false, m_suppressFilterEvents = false, m_suppressScroll = false;
    int m_chosenCustomer = 0;
    QList<int> m_settled, m_lastSettled;
    // The invoices paid by the items of the temporary document being written.
    QList<int> m_inHead;
    int m_tempHead = 0, m_itemsInHead = 0;
    int m_headCustomer = 0, m_headPayKind = 0, m_headSign = 0;
    bool m_runAllowed = true;
    bool m_transferAsked = false, m_transferAnswer = false;
    bool m_shownOnce = false;
    bool m_separateConfirmed = false, m_autoFinish = false, m_cardPaid = false;
    // The separately booked lines the cashier agreed to settle in this run.
    QList<QVariantMap> m_separateLines;
    int m_cardPrintType = 0;
    qiro::Decimal m_total;
    QString m_documentNumber, m_documentGuid;
    QVariantMap m_receiptTitle, m_paymentTitle;
};

void PrintInvoiceAndPayCash(QWidget *owner, const TCashSettlementArgs &args);
void RegisterCashSettlement();
