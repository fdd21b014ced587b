#pragma once
// The counter voucher: the parts counter sells parts, non-article and memo lines to a
// buyer over the counter and closes the sale as an invoice or a receipt of the prefix.
// One voucher is one temporary voucher (move_temp_head with its items) that the window
// locks while it holds it; the window stays open for any number of vouchers: a completed
// or suspended one returns it to an empty voucher of the opening prefix. Amounts are exact
// decimals (base/decimal.h) in the voucher's currency, rounded to its decimals.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/common/linedrag.h"
#include "parts/core/countersums.h"
#include "workshop/partscatalogue.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;
class TDataSource;
struct TMoveTempHead;
class TTempVoucherSession;
class TZComboEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class Tcounter_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcounter_frm(QWidget *owner = nullptr);
    ~Tcounter_frm() override;

    // Head.
    QComboBox *e_inv_number = nullptr;
    TZComboEdit *cb_customer = nullptr;
    // The buyer's history ("!").
    QPushButton *ZSpeedButton1 = nullptr;
    QPlainTextEdit *m_cus_address = nullptr;
    QComboBox *cdb_paytype = nullptr, *cdb_currency = nullptr, *export_type = nullptr, *cdb_itemtype = nullptr,
              *cdb_defstore = nullptr;
    QDateEdit *de_perform_d = nullptr, *de_create_d = nullptr, *de_vat_date = nullptr, *de_deadline_d = nullptr;
    QLineEdit *e_memo = nullptr, *e_order_number = nullptr, *ne_rate = nullptr;
    QCheckBox *chk_print_after_write = nullptr;
    // The own bank account of the voucher (chosen for a transfer).
    QComboBox *dbc_bank = nullptr;
    // The vehicle: plate, VIN and FIN each find it; the shipment address in place of the buyer's.
    TZComboEdit *eb_lic_plate_num = nullptr, *eb_vin = nullptr, *eb_fin = nullptr;
    QPushButton *btn_sh_addr = nullptr, *b_mod_quick_workform = nullptr;
    QPlainTextEdit *m_shipment_address = nullptr;
    // The parts catalogue and the XENTRY parts list (Mercedes sessions).
    QPushButton *b_start_EPC = nullptr, *btnECAT = nullptr, *btn_xentry_edit = nullptr, *b_del_xentry_list = nullptr;
    QCheckBox *chk_uses_xentry = nullptr;
    QLabel *l_xentry_id = nullptr;
    QLineEdit *e_xentry_id = nullptr;
    // The type-2 (list-price) voucher: mirrors the second entry of e_inv_number.
    QCheckBox *chk_vt_2 = nullptr;
    // The urgency surcharge (with the right rust_fee) and its percentage.
    QCheckBox *chk_rust_fee = nullptr;
    QLineEdit *e_rust_fee = nullptr;
    QCheckBox *chk_print_margin_code = nullptr;
    // The deposit asked on the buyer order, the tender's validity and free-stock print.
    QLineEdit *ce_deposit = nullptr;
    QDateEdit *d_ten_valid_to = nullptr;
    QCheckBox *tender_chk_print_freestore = nullptr;
    // The intermediary who collects the goods (with deleget_visible).
    QGroupBox *grp_delegat = nullptr;
    QLineEdit *e_deleget_name = nullptr, *e_derlegat_licplate = nullptr, *e_delegat_personnumber = nullptr,
              *e_delegat_time = nullptr;
    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *memo_own_data = nullptr;
    // Lines and totals: the invoice part, the order lines and the tender lines.
    TZcxGridDBTableView *DbGrid1 = nullptr;
    QLineEdit *Number_edit6 = nullptr, *Number_edit7 = nullptr, *ce_inv_brutto = nullptr;
    QLineEdit *CurrencyEdit2 = nullptr, *CurrencyEdit3 = nullptr, *ce_order_btutto = nullptr;
    QLineEdit *CurrencyEdit5 = nullptr, *CurrencyEdit6 = nullptr, *CurrencyEdit7 = nullptr;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *ZButton1 = nullptr,
                *b_load = nullptr, *b_Ok = nullptr, *b_close = nullptr;
    // A receipt instead of the invoice, or the invoice instead of the receipt.
    QPushButton *btn_receipt_invoice = nullptr;
    // Lines taken from stock, the buyer's open orders, tenders and earlier invoices.
    QPushButton *b_store = nullptr, *b_orders = nullptr, *b_tender = nullptr, *b_old_invoice = nullptr;
    // The legend of the lines' colours.
    QPushButton *btn_style_help = nullptr;
    // The voucher's sale, order and tender lines in the sales invoice, buyer order and
    // tender windows.
    QPushButton *btn_sales = nullptr, *btn_orders = nullptr, *btn_tenders = nullptr;
    // The buyer order window showing the voucher's order lines while the counter holds it.
    QPointer<QWidget> order_form;

    // The voucher's state.
    int temp_head_id = 0, current_temp_id = 0, customer_id = 0, inv_type_id = 0, default_book_id = 0;
    // The buyer the lines were last priced for.
    int discount_customer_id = 0;
    int vehicle_id = 0, shipment_address_id = 0, deadline_days = 0, open_orders = 0;
    // The payment defaults: the prefix's and the buyer's payment type and deadline days.
    int prefix_paytype_id = 0, prefix_days = 0, buyer_paytype_id = 0, buyer_days = 0;
    bool buyer_deadline_default = false;
    QString current_prefix, opening_prefix, receipt_prefix, invoice_prefix;
    // The prefix pair of the sales direction: the domestic and the export prefix.
    QString domestic_prefix, export_prefix;
    // The prefixes the voucher's buyer order and tender are numbered by, once chosen.
    QString order_prefix, tender_prefix;
    bool is_receipt = false, is_export = false, warn_zero_price = false, forbid_zero_price = false;
    // A Sprint part's sale type starts at 2 for a buyer of the exceptional customer type and
    // at 3 under a prefix whose sales need not go to Sprint.
    bool exceptional_customer = false, sprint_not_needed = false;
    // The prefix lets deposits be offset on the sale.
    bool deposit_allowed = false;
    bool loading = false, modified = false, result = false, logged_out = false, overhead_warned = false;
    bool resumed = false;
    // The currency before the last change and the performance date when its edit was entered.
    int last_currency_id = 0;
    QDate perform_on_enter;
    // The export flag of the chosen sales direction ("export" of its row).
    QString export_flag_text;
    QString vehicle_guid;
    TPartsCatalogueLink catalogue;
    int preselect_item_type = 0;
    // The last barcode read, handed to the part line editor of a new line.
    QString scanned_text;
    // Overhead booking of the voucher: known when its booking and tax are set.
    bool overhead_known = false;
    qiro::Decimal overhead_tax_rate;
    int overhead_book_id = 0, overhead_tax_id = 0, overhead_ksh_id = 0;
    QString overhead_description;
    // Above this gross a receipt is not given (0: no limit).
    qiro::Decimal receipt_limit;
    qiro::parts::TCounterSums sums;

    // Opens a new voucher (head id 0) of the prefix, or the temporary voucher given,
    // locking it; false when the window is not to be shown.
    bool start_form(int headId, const QString &prefix);
    bool prefix_datas(const QString &prefix);
    // The partner becomes the buyer: shown with his address, his data read.
    void takeCustomer(int cusId);
    // Whether the last prefix_datas took its prefix.
    bool prefix_accepted = false;
    void form_clear();
    void read_head();
    bool write_head(int &headId);
    bool new_head();
    // Under quick login, another user logging in takes the voucher over: it is kept for him
    // (reopened by the user change) and the session user logged out; true then.
    bool leftForAnotherUser();
    void qmem_reread();
    void refresh();
    void v_sum();
    // Lines of one item type on the server.
    int itemno(int itemType) const;
    bool closeproc(bool keep);

    void cb_customerButtonClick();
    // A buyer name typed and not yet looked up.
    bool customerTyped() const;
    // The chosen buyer's defaults: payment type, deadline, open orders; his discounts on the lines.
    void customer_datas();
    void cdb_paytypeChange();
    // The deadline's days against the prefix's own (or, without a payment type of the prefix,
    // against what the buyer is granted); refused days are put back and the deadline with them.
    bool verify_deadline();
    // The prefix sells without weighing the buyer's credit.
    bool creditCheckOff() const;
    // Leaving the deadline: a day before the creation is told; the days follow the typed day.
    void de_deadline_dExit();
    // Leaving the creation date: the deadline follows it by the days in force.
    void de_create_dExit();
    // The rate of the chosen currency for the performance date (byDate: the date changed),
    // the lines converted on the server; without a rate the change is undone.
    void cdb_currencyKeyValueChanged(bool byDate);
    void export_typeKeyValueChanged();
    // The prefix of the pair that fits the sales direction, the lines re-taxed for it.
    void set_to_export();
    // The vehicle search of the plate, VIN or FIN edit; the vehicle's customer becomes the buyer.
    void eb_lic_plate_numButtonClick(QObject *sender);
    void btn_sh_addrClick();
    void m_shipment_addressChange();
    // The catalogue for the VIN, or the XENTRY parts list of the voucher.
    void b_start_EPCClick();
    // The parts of the catalogue's shopping list or of the XENTRY list become lines.
    void btnECATClick();
    void chk_uses_xentryClick();
    void b_del_xentry_listClick();
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    // New lines of the chosen item type while the editor asks for one more; a scan keeps
    // its code for the part line editor.
    void newLines(bool byScan);
    void b_storeClick();
    // Pressed, or opened at once by choosing a buyer with open orders.
    void b_ordersClick(bool pressed = true);
    void b_tenderClick();
    void b_old_invoiceClick();
    // Lines loaded by a server procedure from chosen ids, in chunks.
    bool insert_order_items(const QString &procedure, const QStringList &ids, bool allRows);
    // Buyer-order lines whose price or discount changed since the order: which one counts.
    void change_order_prices();
    void ZFormScan(const QString &code);
    // Switches the voucher to the other prefix of its receipt/invoice pair.
    void btn_receipt_invoiceClick();
    // "Sale", "Order" and "Tender" enabled by the kinds of lines the voucher holds.
    void open_other_windows();
    // The sales invoice window on the voucher's sale lines (its deposits and their offsets,
    // with deposits its deposit page at once); the lines read again when it closes.
    void change_to_sales(bool deposits = false);
    void btn_ordersClick();
    void btn_tendersClick();
    // The buyer order window kept for this voucher let go, its lock given back to the counter.
    void release_other_forms();
    // Before the sale is written: the buyer's address where every invoice needs it, the
    // invoice dates, kept parts not invoiced in the future, the buyer's credit and cash limit.
    bool saleHeadChecks();
    // The overhead of the voucher as its non-article line; false when it was not written.
    bool write_overhead_line(int &itemId);
    // A card payment's bank charge as a line of the sale; false when its write failed.
    bool write_bcarditem(int &itemId);
    // The prefix of a linked document (2 buyer order, 1 tender), chosen unless already
    // chosen; false when the choice was cancelled.
    bool temp_prefix(int kind, QString &prefix);
    void chk_rust_feeClick();
    // The type-2 voucher chosen or left: new lines and the currency follow, the lines are
    // priced again.
    void e_inv_numberChange();
    // The surcharge is sent with the sale only while its box is shown and ticked.
    bool rustFeeAsked() const;
    // Suspends the voucher and starts an empty one.
    void ZButton1Click();
    // Reads a suspended counter voucher into the window.
    void b_loadClick();
    void b_closeClick();
    // Writes the invoice (or receipt) of the voucher and starts an empty one.
    void b_OkClick();

    // The window's size and the grid's columns kept for the user, once.
    void saveSizeAndLayout();
    TZRpcClientDBDataset *q_mem() const { return m_items.get(); }
    TTempVoucherSession *voucher() const { return m_voucher.get(); }
    // Runs a handler, an error going to the error trap.
    void run(const std::function<void()> &work);

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The order window went back to the counter: its lines are read again.
    bool companionHidden(QObject *watched, QEvent *event);
    // The deposit edit and the buyer order window hold one deposit: typed here it goes over,
    // cleared it falls back to the order lines' proposal, and it comes back from there.
    void ce_depositExit();
    void takeOrderDeposit();
    void followOrderLines();
    void showDepositTyped(bool typed);
    bool deposit_typed = false;

private:
    QVariant itemValue(const char *field) const;
    void rowChanged();
    int homeCurrency() const;
    // The chosen payment type's kind (ptype_type: 1 cash, 2 transfer, 3 card).
    int payKind() const;
    // The default cash payment type.
    int cashPayType() const;
    int decimals() const;
    qiro::Decimal rate() const;
    void showMoney(QLineEdit *edit, const qiro::Decimal &value) const;
    bool editLine(int itemId, int itemType, bool &next);
    // Head rule widgets: created with the window, laid out in its head.
    void createHeadRuleControls(class QGridLayout *head, int row);
    // The intermediary, deposit, tender, surcharge, margin-code and type-2 fields.
    void createHeadFieldControls(class QGridLayout *head, int row);
    void enableLinkedHeadFields(bool orderLines, bool tenderLines);
    // The type-2 voucher text as the second number entry, in the list-price voucher mode.
    void addListPriceEntry();
    void clearHeadFields();
    void readHeadFields(const std::function<QVariant(const char *)> &value);
    void writeHeadFields(TMoveTempHead &head) const;
    void showXentryList();
    struct TCatalogueControls catalogueControls() const;
    void showShipmentAddress();
    void sourcesChanged();
    void afterSourceLoad(bool retax);
    // A domestic buyer on an export voucher: true when the pair has no domestic prefix.
    bool domesticBuyerRefused(const QString &isoCode);

    std::unique_ptr<TTempVoucherSession> m_voucher;
    std::unique_ptr<TZRpcClientDBDataset> m_items, m_head;
    std::unique_ptr<TDataSource> m_source;
    bool m_closing = false, m_writing = false, m_shown = false, m_layoutSaved = false;
    TTempLineDrag m_drag;
    int m_decimals = 2;
};

// The main menu's counter: a prefix is chosen and a new voucher opened on it.
bool NewCounterVoucher(QWidget *owner);
// Opens the counter voucher on a temporary head (0: a new voucher of the prefix); true
// when a voucher was completed in it.
bool OpenCounterVoucher(QWidget *owner, int tempHeadId, const QString &prefix, int itemType, bool resumed);
