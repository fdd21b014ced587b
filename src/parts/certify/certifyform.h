#pragma once
// The supplier invoice window ("Supplier bills / receipt"): a supplier's invoice and the
// goods received against it, composed as a temporary voucher on the server (its head and
// lines written as they are edited) and finalised into a stored incoming invoice with
// its stock receipt and, for a paid receipt, the cash document. The header (prefix with
// its item types and import pair, supplier with its purchase defaults, dates, pay type
// and deadline, currency and rate, the supplier's invoice number and variable symbol,
// closed periods), the lines (article lines through the receipt item dialog, memo lines,
// deletion with their change-part lines, scanning) and the sums under them on exact
// decimals (parts/core/certifyamounts.h). A stored invoice is copied into a temporary
// voucher before it is shown.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/core/certifyamounts.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TTempVoucherSession;
class TZComboEdit;
class TZCustomNumEdit;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TSupplierInvoiceRequest;

class TCertify_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TCertify_frm(QWidget *owner = nullptr);
    ~TCertify_frm() override;

    // Header.
    QLineEdit *e_filing_number = nullptr, *e_filingnum = nullptr;
    TZComboEdit *ce_customer = nullptr;
    // The agent who brought the invoice in; its id apart from the text.
    TZComboEdit *ce_agent = nullptr;
    int agent_id = 0;
    QPlainTextEdit *Memo1 = nullptr;
    QDateEdit *de_perform_d = nullptr, *de_create_d = nullptr, *de_vat_date = nullptr, *de_deadline = nullptr,
              *de_insert_date = nullptr;
    QComboBox *cdb_paytype = nullptr, *cdb_currency = nullptr, *export_type = nullptr, *dbc_selfsite = nullptr;
    QLineEdit *ne_rate = nullptr;
    QLineEdit *e_invnumber = nullptr, *e_variable_symbol = nullptr;
    // The vehicle order the invoice belongs to: the number confirmed by the vehicle search
    // is kept as the edit's value.
    TZComboEdit *e_order_no = nullptr;
    QLineEdit *e_memo = nullptr, *e_memo2 = nullptr, *e_user = nullptr;
    // The reference invoice: its number, its id kept as the edit's value.
    TZComboEdit *e_ref_invoice = nullptr;
    QComboBox *cb_bank_account = nullptr;
    // The partner in the Czech register of VAT payers: its reliability and the bank
    // accounts published for it (image index in the "imageIndex" property).
    QPushButton *bt_vat_reliability = nullptr, *bt_bank_account = nullptr;
    QCheckBox *chk_CASH_SETTLEMENT = nullptr, *ZCheckBox1 = nullptr, *chk_warning_if_buyorder = nullptr,
              *chk_elabe = nullptr;
    QLabel *l_create_d = nullptr, *l_vat_date = nullptr, *l_user = nullptr;
    QComboBox *cdb_itemtype = nullptr, *cdb_defstore = nullptr;
    QLabel *l_defstore = nullptr;
    QPushButton *b_old_invoice = nullptr, *b_credit_note_import = nullptr;
    // Lines taken over from the partner's delivery note, its stock receipts and a
    // commission invoice to the own site; the booking copy of an online invoice's lines.
    QPushButton *btn_shipmentno = nullptr, *btn_movelist = nullptr, *btn_bizo_szamla = nullptr,
                *bt_booking = nullptr;
    // Items, sums and VAT summary.
    QTabWidget *pg_1 = nullptr;
    // The VAT summary page, its way back and, with VAT rounded over the invoice, the button
    // that opens it and the hint that says so.
    QWidget *ts_tax = nullptr;
    QPushButton *btn_sumtax_OK = nullptr, *btn_mode_sumtax = nullptr;
    QLabel *label_sumtax_mode_txt = nullptr;
    TZcxGridDBTableView *DBGrid1 = nullptr;
    TZcxGridDBTableView *cxGrid5DBTableView1 = nullptr;
    QLineEdit *ne_netto = nullptr, *ne_vat = nullptr, *ne_brutto = nullptr, *ne_inv_brutto = nullptr,
              *ne_round = nullptr, *ne_paidvalue = nullptr;
    QLabel *l_paidvalue = nullptr, *l_variable_symbol = nullptr, *ZLabel14 = nullptr;
    // The window a child window was opened from: its Cancel brings that one to the front.
    QPointer<QWidget> m_opener;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_Ok = nullptr,
                *b_close = nullptr, *btn_show_inv_url = nullptr, *btn_open_orders = nullptr,
                *btn_style_help = nullptr, *b_print_barcode = nullptr;

    // Deposits deducted on the invoice: their page, the head button and the head's total.
    QWidget *ts_eloleg = nullptr;
    TZcxGridDBTableView *tv_eloleg = nullptr;
    QLineEdit *ne_brutto_1 = nullptr, *ne_deposit_1 = nullptr, *ne_deposit = nullptr;
    QLabel *l_deposit = nullptr;
    QPushButton *b_dep_inv = nullptr, *b_new_eloleg = nullptr, *b_mod_eloleg = nullptr, *b_del_eloleg = nullptr;
    // Subcontractor items the invoice settles: their page, the head button, the totals.
    QWidget *ts_alv = nullptr;
    TZcxGridDBTableView *tv_alv = nullptr;
    QLineEdit *ne_alv_netto = nullptr, *ne_alv_brutto = nullptr, *ne_alv_diff = nullptr;
    QPushButton *btn_alvallalkozo = nullptr, *b_new_alv = nullptr, *b_mod_alv = nullptr, *b_del_alv = nullptr,
                *ZBitBtn2 = nullptr;
    // A stored invoice's attachments and filings, its event log and its payability.
    QWidget *p_attachment = nullptr, *p_docketing = nullptr;
    QPushButton *b_log = nullptr, *btnInvPayableInfo = nullptr;
    bool payable_flag = false;
    QString payable_memo;
    // The current subcontractor record and the records the finalisation releases from the
    // invoice or deletes.
    int akt_ext_div_id = 0;
    QList<int> alv_release, alv_delete;

    // The window's state.
    int temp_head_id = 0, invoice_id = 0, customer_id = 0, current_temp_id = 0, cash_desk_id = 0;
    int movetype_id = 0, in_out = 0, inv_type_id = 0, default_book_id = 0, own_site_id = 0;
    QString prefix, domestic_prefix, import_prefix, customer_guid, invoice_guid, inv_url;
    bool editable = false, modal = true, opened_existing = false, booking_copy = false, is_receipt = false,
         is_import = false, foreign_partner = false, has_reversal = false, loading = false, items_changed = false;
    bool finalised = false;
    int stored_invoice_id = 0, written_voucher_id = 0;
    QDate perform_date_read;
    qiro::Decimal gross_read, paid_value, deposit_at_opening, free_deposit;
    int partner_default_paytype = 0, partner_deadline_days = 0, deadline_days = 0;
    bool partner_paytype_deadline = false;
    qiro::parts::TCertifySums sums;
    // The last scanned part number and quantity.
    QString scanned_part;
    qiro::Decimal scanned_quantity;

    bool Open(TSupplierInvoiceRequest &request);
    void form_clear(bool full);
    void read_head(int headId);
    bool prefix_datas(const QString &voucherPrefix);
    void customer_datas();
    bool write_head(int &headId);
    bool new_head();
    void qmem_reread(int headId);
    void refresh();
    bool B_new_rec_enabled() const;
    bool closeproc(bool unlockInvoice);

    void ce_customerButtonClick();
    void e_order_noButtonClick();
    void bt_vat_reliabilityClick();
    // The chosen account against the published ones.
    void e_banknumberOnChange();
    void bt_bank_accountClick();
    // The account chosen from the published ones becomes the invoice's, added to the
    // partner's accounts when the user agrees.
    void save_customer_account(const QString &account);
    void ce_agentButtonClick();
    // The partner's invoices to choose the reference invoice from.
    void e_ref_invoiceButtonClick();
    int refInvoiceId() const;
    // The chosen direction is an import (the direction list's own mark).
    bool importDirection() const;
    void de_perform_dExit();
    void de_vat_dateExit();
    // The rate of the currency on the voucher's date and the lines priced at it; false when
    // there is none (then, unless told otherwise, the date or currency changed goes back).
    bool rate_currency(bool byDate, bool restoreOnFailure = true);
    // The lines priced again at the head's currency and rate.
    void update_tmp_currency();
    void export_typeChanged();
    void cdb_paytypeChanged();
    void B_new_recClick();
    // A scan keeps the quantity it carried for the line; the button forgets it.
    void b_mod_recClick(bool byScan = false);
    void b_del_recClick();
    // After a cost line changed: its booking title and VAT code offered for the lines after it.
    void copy_item();
    void b_OkClick();
    void btn_show_inv_urlClick();
    // Labels for the chosen lines' parts.
    void b_print_barcodeClick();
    // The partner's open supplier-order lines chosen and taken over as receipt lines.
    void btn_open_ordersClick();
    // Lines of the partner's earlier invoices chosen in the invoice item search.
    void b_old_invoiceClick();
    // The manufacturer's credit note read from its file for the supplier's invoice number.
    void b_credit_note_importClick();
    // Offered for a partner, a supplier invoice number and a stated gross, under a Ford brand.
    void creditNoteImportEnable();
    void btn_shipmentnoClick();
    void btn_movelistClick();
    void btn_bizo_szamlaClick();
    // The chosen lines take the booking title and cost cover chosen for them.
    void bt_bookingClick();
    // The partner's supplier-order lines that still wait for goods.
    int openSupplierOrderLines() const;
    // The numbers of the partner's orders with open lines that were never sent, joined by commas.
    QString unsentSupplierOrders() const;
    void ZFormScan(const QString &code);
    // A double click on the VAT of a summary row corrects that VAT code's VAT.
    void cxGrid5CellDblClick(int row, int column);

    // Subcontractor page.
    void qalv_reread(int invoiceId);
    void alv_refresh();
    // Reads one record and appends it to the page, or refreshes its row; it becomes current.
    bool insert_wfitem(int extDivId);
    void btn_alvallalkozoClick();
    void b_new_alvClick();
    void b_mod_alvClick();
    void b_del_alvClick();
    void ZBitBtn2Click();
    void b_logClick();
    void btnInvPayableInfoClick();
    // Deposit page; with read the list comes from the server first.
    void qelo_refresh(bool read);
    void b_dep_invClick();
    void b_new_elolegClick();
    void b_mod_elolegClick();
    void b_del_elolegClick();

    TZRpcClientDBDataset *q_mem() const { return m_items.get(); }
    TZRpcClientDBDataset *q_m_alv() const { return m_alv.get(); }
    TZRpcClientDBDataset *q_m_eloleg() const { return m_deposits.get(); }
    TTempVoucherSession *voucher() const { return m_voucher.get(); }

    void ne_vatClick();
    void done(int result) override;

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void run(const std::function<void()> &work);
    QVariant itemValue(const char *field) const;
    void rowChanged();
    void v_sum();
    void showStatedGross(const qiro::Decimal &value);
    void showCurrency(int currencyId, const qiro::Decimal &rate);
    void setAmount(QLineEdit *edit, const qiro::Decimal &value);
    int homeCurrency() const;
    int currencyDecimals() const;
    int taxDecimals() const;
    qiro::Decimal rate() const;
    void lockClosedPeriods();
    void setHeaderEditable(bool on);
    void fillBankAccounts(const QString &lines, const QString &chosen, bool selectFirst);
    // The receipt item dialog on a new line (itemId 0) or on the focused one.
    bool editArticleLine(int itemId, bool &next, bool &rereadAll);
    bool editMemoLine(int itemId);
    // The non-article line dialog on a new line (itemId 0) or on the focused one.
    bool editNonArticleLine(int itemId, bool &next);
    void locate(int tempId);
    void removeLinesOfOrdersAndMoves();
    bool checkItems();
    bool writeInvoice();
    void afterWrite(const QVariantMap &result);
    // With VAT rounded over the invoice, the server puts each VAT code's rounding right.
    void autoTaxRound();

    // The VAT columns, the summary page and its button follow the VAT rounding mode.
    void sumTaxMode();
    // The window's own keys, whichever control has the focus; true when taken.
    bool formKey(QKeyEvent *key);
    void askOnlineInvoicePartner();
    void createSidePages();
    void createTakeoverButtons();
    // The takeover buttons follow the partner, the invoice type and the booking copy.
    void takeoverButtons();
    // What every takeover sends beside its ids.
    QList<QPair<QString, QVariant>> takeoverParams() const;
    // Before a takeover: a currency and rate, and the head written when there is none yet
    // or its VAT date changed.
    bool takeoverHead();
    void afterTakeover(bool rereadHead);
    // The order number's search, the register buttons beside the bank account; the row
    // of the bank account they stand in.
    QWidget *createRegisterControls();
    // After the head was read: a number no vehicle order carries is no confirmed one.
    void checkOrderNumberKnown();
    // After opening: which side pages and buttons the invoice has.
    void showSidePages();
    void sidePageShown(QWidget *page);
    void createSubcontractorPage();
    void createDepositPage();
    void alvRowChanged();
    void eloRowChanged();
    // The deposit button follows the invoice type.
    bool depositsAllowed() const;
    // After the invoice was written: the subcontractor records released, deleted and linked.
    void applySubcontractorChanges(int invoiceId);
    // Added deposits stay; at least one record must be certified before it counts.
    bool checkSubcontractorsAndDeposits();

    std::unique_ptr<TTempVoucherSession> m_voucher;
    std::unique_ptr<TZRpcClientDBDataset> m_alv, m_deposits;
    std::unique_ptr<TDataSource> m_alvSource, m_depositSource;
    QWidget *m_pageBeforeSubcontractors = nullptr;
    class Tattachment_frame_frm *m_attachments = nullptr;
    class Tdocketing_frame_frm *m_docketing = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TZRpcClientDBQuery> m_sumvat;
    std::unique_ptr<TDataSource> m_source, m_sumvatSource;
    int m_homeDecimals = 2, m_prefixYear = 0, m_prefixSerial = 0, m_lastCurrency = 0, m_lastCustomer = 0;
    bool m_closing = false, m_writing = false, m_invoiceLocked = false, m_orderQuestionAsked = false;
    QDate m_performOnEnter;
    QString m_cashDocument;
    bool m_variableSymbolShown = false;
    // An invoice read from the online-invoice service, with the seller as it came.
    bool m_onlineInvoice = false;
    QString m_onlineName, m_onlineTaxNumber;
    QWidget *m_pageBeforeSummary = nullptr;
    // The VAT date was changed since the head was last written.
    bool m_vatDateChanged = false;
    // The cash settlement as the head holds it; a change is asked before it is written.
    bool m_cashSettlementStored = false;
    int m_exciseVoucher = 0;
    // The prefix's labels after a receipt: 0 none, 1 the program's own codes, 2 every part.
    int m_printBarcodeList = 0;
    // The prefix's invoices carry an outside filing number (prefix and serial, no year).
    bool m_externalInvoice = false;
    // The register's last answer on the partner (none until asked, or after an error).
    QVariant m_vatReliability;
};

// The window as the request says: modal, true when the voucher was finalised (the stored
// invoice in request.invoiceId); a child window, true when shown. False when rights, the
// prefix, a lock or the server refused the opening.
bool OpenSupplierInvoice(TSupplierInvoiceRequest &request);
