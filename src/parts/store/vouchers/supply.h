#pragma once
// "Receipt without bill" (`Tsupply_frm`): goods taken in from a supplier before, or
// without, the supplier's invoice. The receipt is a temporary voucher on the server,
// built item by item (the receipt item dialog, pasted rows, the supplier's open orders,
// scanned QR labels and barcodes), checked and posted as a stock voucher in one call; a
// written receipt shows its items, where the date, the supplier voucher number and the
// memo may still change and items are certified.

#include "parts/store/vouchers/storemovevoucher.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDataSource;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TReceiptVoucherRequest;

class Tsupply_frm : public TStoreMoveVoucherForm
{
    Q_OBJECT
public:
    explicit Tsupply_frm(QWidget *owner = nullptr);
    ~Tsupply_frm() override;

    TZComboEdit *ce_customer = nullptr;
    QPushButton *ZSpb_cusevents = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *memo_own_data = nullptr;
    QLineEdit *ce_own_data = nullptr;
    QDateEdit *de_date = nullptr;
    QLineEdit *e_voucher_number = nullptr, *e_supply_number = nullptr, *e_invnumber = nullptr, *e_ord_num = nullptr,
              *ne_rate = nullptr, *e_memo = nullptr, *ce_netto = nullptr, *ce_vat = nullptr, *ce_brutto = nullptr;
    QComboBox *cdb_currency = nullptr, *cdb_def_store = nullptr;
    QLabel *l_currency = nullptr, *l_rate = nullptr, *l_def_store = nullptr;
    QCheckBox *chk_print_after_write = nullptr, *chk_warning_if_buyorder = nullptr, *chk_qrcode_input = nullptr;
    QGroupBox *gr_verify = nullptr;
    QLineEdit *ce_part = nullptr;
    QPushButton *b_ok_1 = nullptr;
    QWidget *p_head = nullptr, *gb_sums = nullptr;
    QPushButton *b_orders = nullptr, *b_certify = nullptr, *b_billing = nullptr, *b_billing_import = nullptr,
                *b_print = nullptr, *b_barcode = nullptr, *b_help = nullptr, *b_ok = nullptr,
                *b_cancel = nullptr;
    TZcxGrid *DBGrid1 = nullptr;

    // Sets the window up for the request; false (nothing shown) when the voucher is held
    // by another user.
    bool Prepare(const TReceiptVoucherRequest &request);

    int TempHeadId() const { return m_headId; }
    int VoucherId() const { return m_voucherId; }
    int SupplierId() const { return m_supplierId; }
    int MoveType() const { return m_moveType; }
    bool Changed() const { return m_changed; }
    bool Editable() const { return m_editable; }
    int CurrentTempId() const { return m_currentTempId; }

    // The supplier's data as a chosen supplier brings them.
    void TakeSupplier(int supplierId);
    bool write_head();
    void reread();
    void refreshTotals();
    void B_new_recClick() override;
    void b_mod_recClick() override;
    void b_del_recClick() override;
    void b_ordersClick();
    void b_certifyClick();
    void b_billingClick();
    // The receipt on paper: a written one as its stock voucher, an unwritten one from its
    // temporary voucher, marked temporary.
    void b_printClick();
    void b_okClick();
    void AfterPaste();
    // A scanned text: a QR label in QR mode, otherwise a part barcode or a quantity label.
    void Scanned(const QString &text);
    void WriteQrLabel();
    // False (with the message, the edit focused) for a supplier voucher number the
    // supplier used on another voucher of the same calendar year.
    bool CheckSupplyNumber();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void partLookedUp(bool changed) override;

private:
    void readHead();
    void readWrittenHead();
    void readPrefix(const QString &prefix);
    void chooseSupplier();
    void supplierTyped();
    // A new currency, a rate left or a date accepted (dateChanged): the rate of the voucher
    // date, the items recalculated; without a rate the change is taken back.
    void currencyChanged(bool rateLeft, bool dateChanged = false);
    void qrModeChanged();
    void updateButtons();
    bool ensureHead();
    bool closeproc();
    bool writeVoucher();
    bool modifyWrittenVoucher();
    void openItem(int tempId, bool next);
    // The data positions of the selected rows, else of the current one.
    QList<int> chosenPositions() const;
    int comboId(const QComboBox *box) const;
    void selectId(QComboBox *box, const QVariant &id);
    bool billingDataAllowed() const;
    double rate() const;
    // The supplier's order lines the manufacturer reported cancelled among the chunk's
    // billing lines, each cancelled here too when the user agrees.
    void askCancelledOrders(const QString &billingIds);
    // A supplier order's goods went to the reclamation store: its buyers' lines ordered
    // again when the user agrees.
    void repeatReclamationOrder(int supplierOrderId, const QString &partNumber, const QString &stockName);
    // The buyer orders the current item can serve.
    void showBuyerOrdersToReserve();

    int m_headId = 0, m_voucherId = 0, m_supplierId = 0, m_moveType = 0, m_currentTempId = 0, m_previousCurrency = 0;
    int m_printBarcodeList = 0, m_voucherFormat = 0, m_partSupplierId = 0;
    QString m_prefix, m_qrCodeType, m_qrItems, m_lastScannedPart;
    double m_scannedQuantity = 0;
    bool m_editable = false, m_changed = false, m_modified = false, m_busy = false, m_euSupplier = false;
    bool m_locked = false, m_closing = false, m_exciseVoucher = false, m_readingHead = false;
    QString m_entrySupplyNumber, m_entryMemo;
    QDate m_entryDate, m_previousDate;
    int m_entrySupplier = 0;
};

// Opens the receipt for the request, modally; true when anything was written or changed
// (the written voucher in request.voucherId).
bool OpenReceiptVoucherWindow(TReceiptVoucherRequest &request);
