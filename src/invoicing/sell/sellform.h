#pragma once
// The sales invoice form (`Tsell_frm`, "Sale"): an outgoing invoice is put together on a
// temporary voucher on the server (head and items), checked and written as a final
// invoice by the server; the same window shows issued invoices read-only, lets entitled
// users change or copy them, and prints them.
//
// Money: every total is a qiro::Decimal (exact, see base/decimal.h), computed by
// invoicing/core/selltotals.h from the rows the server returns and rounded per total in
// the invoice currency's decimals.
//
// The computed lines (shipment fee, stock overhead, one-sum discount) are written into the
// temporary voucher just before the final write; when the write is refused, and after a
// pro-forma write, they are removed again, so a later OK never charges them twice.

#include "base/decimal.h"
#include "invoicing/core/selltotals.h"
#include "invoicing/sellvoucherform.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;
class TZRpcClientDBQuery;

// What ShowSellForm opens the form with.
struct TSellFormArgs
{
    QWidget *owner = nullptr;
    int tempHeadId = 0;
    int invoiceId = 0; // in and out: the invoice written
    QString prefix;
    bool edit = false;
    bool modal = true;
    bool printOnly = false;
    bool cashierPrint = false;
    bool printParam = false;
    bool readPostalAddress = true;
    int cashDeskId = 0;
    QString cashDocId;
    int presetShipmentId = 0;
    int presetCustomerId = 0;
    bool ownInstance = false;
    bool printCorrection = false;
    bool autoAction = false;
    int startItemType = 0;
    bool orderPrices = false;
    bool printFlag = false;
    QString printText;
    QString sortField;
    bool opened = false; // out: the window was shown (an unknown invoice is not)
    // The counter voucher whose sale lines the window shows (its temporary voucher): the
    // window adds no line, writes nothing and leaves the voucher and its lock to it.
    QWidget *counter = nullptr;
    // The deposit page opens as the window comes up (the buyer's deposits to offset).
    bool depositPage = false;
};

// The choosers of the documents a sales invoice takes items from belong to the areas
// that keep those documents; each fills its hook at start-up. An empty hook is a source
// "not available in this version". Each gives back the ids its loader reads.
struct TSellItemSources
{
    // The buyer's order items (order types, list mode, unreserved and other partners' orders).
    static std::function<QStringList(QWidget *owner, int customerId, const QString &customerName,
                                     const QString &orderTypes, int listMode, bool notReserved,
                                     bool otherCustomers)> &BuyerOrders();
    // The items of the buyer's tenders at the own site.
    static std::function<QStringList(QWidget *owner, int siteId, int customerId, const QString &customerName)> &
    TenderItems();
    // Stock rows of the own site; only1 comes back from the chooser.
    static std::function<QStringList(QWidget *owner, int siteId, bool autoChangePart, const QString &stockKinds,
                                     int defaultStore, bool &only1)> &StoreRows();
    // The buyer's delivery notes of a movement kind not invoiced yet.
    static std::function<QStringList(QWidget *owner, int movementKind, int customerId)> &ShipmentNotes();
};

class Tsell_frm : public TSellVoucherForm
{
    Q_OBJECT
public:
    explicit Tsell_frm(QWidget *owner = nullptr);
    ~Tsell_frm() override;

    // Head.
    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *memo_own_data = nullptr;
    QComboBox *dbc_bank = nullptr;
    QGroupBox *grp_buyer = nullptr, *GroupBox1 = nullptr;
    QLineEdit *cb_customer = nullptr;
    QToolButton *cb_customerButton = nullptr;
    QPlainTextEdit *m_cus_address = nullptr;
    QComboBox *e_filing_number = nullptr;
    QLineEdit *e_invnumber = nullptr;
    QDateEdit *de_create_d = nullptr, *de_perform_d = nullptr, *de_vat_date = nullptr, *de_deadline_d = nullptr;
    QComboBox *cdb_paytype = nullptr, *cdb_currency = nullptr, *dbc_shipment_type = nullptr, *export_type = nullptr;
    QLineEdit *ne_rate = nullptr, *e_discount = nullptr, *e_memo = nullptr, *e_memo2 = nullptr,
              *e_order_number = nullptr;
    QRadioButton *rb_discount_onesum = nullptr, *rb_discount_items = nullptr;
    QLabel *ZLabel1 = nullptr, *l_original_invoice = nullptr, *e_user = nullptr, *l_invnumber = nullptr;
    // The repair order the invoice was written from, shown only for such an invoice.
    QLabel *ZLabel14 = nullptr, *l_wkf_serial = nullptr;
    // The VAT date's caption: it heads the VAT-date note of the memo.
    QLabel *l_vat_date = nullptr;
    // The intermediary who takes the invoice over for the buyer (shown where the
    // installation records one).
    QGroupBox *grp_delegat = nullptr;
    // The invoice of a site that accounts VAT on a cash basis carries the mark of it.
    QCheckBox *chk_CASH_SETTLEMENT = nullptr;
    QLineEdit *e_deleg_name = nullptr, *e_deleg_plate = nullptr, *e_deleg_id = nullptr,
              *e_deleg_date = nullptr;
    // Items and totals.
    QTabWidget *pages = nullptr;
    TZcxGrid *dbgrid1 = nullptr;
    TZcxGridDBTableView *tv_items = nullptr;
    QLineEdit *ne_netto = nullptr, *ne_tax = nullptr, *ne_brutto = nullptr, *ne_hatosagi = nullptr;
    QComboBox *cdb_itemtype = nullptr;
    QCheckBox *chk_print_after_write = nullptr;
    // Send the invoice on to the dealer system (offered on the importer's system type).
    QCheckBox *chk_send_to_qdl = nullptr;
    QPushButton *b_print = nullptr, *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_Ok = nullptr,
                *b_close = nullptr, *b_send = nullptr;

    std::unique_ptr<TZRpcClientDBDataset> q_head, q_mem, q_prefix_data;
    std::unique_ptr<TDataSource> ds_item;
    // Deposits offset on the invoice (page TS_deposit).
    QWidget *TS_deposit = nullptr;
    TZcxGrid *grid_deposit = nullptr;
    TZcxGridDBTableView *tv_deposit = nullptr;
    QPushButton *b_dep_inv = nullptr, *b_new_eloleg = nullptr, *b_mod_eloleg = nullptr, *b_del_eloleg = nullptr,
                *b_deposit_cancel = nullptr;
    QLineEdit *ne_deposit = nullptr, *ne_brutto_1 = nullptr, *ne_deposit_1 = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_e_item;
    std::unique_ptr<TDataSource> ds_e_item;
    bool deposits_enabled = false;
    // The issued invoice's comments and vehicle options (page ts_comments), shown on out-edit.
    QWidget *ts_comments = nullptr;
    TZcxGrid *grid_comments = nullptr;
    TZcxGridDBTableView *tv_comments = nullptr;
    QPushButton *b_upd_comments = nullptr, *b_comments_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_inv_comments;
    std::unique_ptr<TDataSource> ds_inv_comments;
    int comments_inv_id = 0;
    void buildCommentsPage();
    void openComments(int invoiceId);
    void showCommentsForOutEdit(int invoiceId);
    QVariant commentValue(const char *field) const;
    void q_inv_commentsAfterScroll();
    void b_upd_commentsClick();
    // The VAT summary by VAT code (page ts_tax), where the VAT is rounded at the invoice's end.
    QWidget *ts_tax = nullptr;
    TZcxGrid *grid_sumvat = nullptr;
    TZcxGridDBTableView *tv_sumvat = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_sumvat;
    std::unique_ptr<TDataSource> ds_sumvat;
    bool vat_summary_shown = false;
    void buildVatPage();
    void refreshVatSummary(int summaryId);
    qiro::Decimal get_curr_tax_from_sumtax() const;
    bool deposit_split = false;
    // The gross of the offsets as the page shows it (negative: what the deposits take off).
    qiro::Decimal deposit_sum;

    // State.
    int temp_head_id = 0;
    int invoice_id = 0;
    bool head_final = false; // the head shown is q_head1 (a final invoice)
    bool head_editable = true;
    // The invoice shown is this site's own (the caller says): another site's cannot be
    // printed from a single-site session.
    bool read_postal_address = true;
    bool items_editable = true;
    // Issued invoices may be written again (the installation's flag, an external invoice,
    // or the out-edit of an issued one); the head's terms may be changed by right.
    bool out_inv_mode = false;
    bool header_mod_right = false;
    // An issued invoice is open: its head is locked but for what the modes above allow.
    bool is_final = false;
    void applyIssuedHeadModes(int invoiceIdParam);
    bool final_invoice = false;
    int head_inv_id = 0;
    bool external_invoice = false;
    bool is_receipt = false, is_export = false;
    int inv_type_id = 0;
    int original_id = 0;
    QString prefix_id, last_prefix;
    int customer_id = 0, cus_ver = 0;
    bool loading = false;
    bool modal = true;
    bool written = false;
    bool items_changed = false;
    bool head_touched = false;
    // The counter voucher that owns the window (see TSellFormArgs::counter).
    QWidget *owner_counter = nullptr;
    int item_cursor_id = 0;
    bool print_only = false, print_param = false, print_result = false;
    // An authority correction of an issued invoice: its pay type and dates may be changed
    // for the printout only; nothing is written.
    bool print_correction = false;
    QVariant printCorrectionDocument() const;
    // Opened by a caller that finishes the invoice at once: OK when it has items, else a
    // new item of start_item_type. Both run after the window is shown, from the event
    // loop, so that the dialogs they open are the shown window's.
    bool auto_action = false;
    int start_item_type = 0;
    void autoActionStep();
    // The delivery note a caller hands over to be invoiced; an invoice of delivery notes
    // keeps their lines as they are.
    int preset_shipment_id = 0;
    bool shipment_invoice = false;
    // Once shown: a correction without lines offers the lines of the invoice it corrects,
    // else a preset delivery note comes in.
    bool shown_once = false;
    void presetImportStep();
    int def_inv_book_id = 0;
    // The cash desk of a cash settlement (the caller's, then the one chosen at writing).
    int cash_desk_id = 0;
    // The cash document of the invoice: the caller's, then the one the writing made.
    QString cash_doc_id;
    // The caller prints the invoice here even where the cash desk prints it.
    bool cashier_print = false;
    int currency_decimals = 0;
    bool overhead_warned = false;
    qiro::invoicing::TSellTotals totals;
    qiro::invoicing::TSellTotalsSettings totalsSettings;
    // Ids of the computed lines written for the write under way.
    QList<int> computed_item_ids;
    // The stock voucher of the part lines of the last write.
    int stock_voucher_id = 0;
    // The internal voucher a pro-forma write made for its print, and the further invoices
    // (comma-separated ids) a write made beside its own.
    int internal_voucher_id = 0;
    QString further_invoices;
    // The message of voucher numbers of the last write.
    QString numbers_message;

    // Opening and state (the opening rules of the window).
    void form_clear();
    void init_head(const QString &prefix);
    bool new_rec_enabled() const;
    // A part line may sell a negative quantity: on a correction of an earlier invoice, or
    // where the installation sells negative quantities.
    bool negativeSaleAllowed() const;
    // The source "Számla tétel import" offers first, as the window opens.
    void presetItemSource(bool tempHeadOpened);
    // Head.
    bool prefix_datas(const QString &prefix);
    bool read_head(bool final, int headId);
    bool write_head(int &tempHeadId);
    bool new_head();
    // The bank charge line of a card payment (see WriteBankCardLine); false when its write failed.
    bool write_bcarditem();
    // Quick re-login on vouchers: when another user logs in, the invoice is left for
    // later (reopened for that user's successor where it was left) and the user is
    // logged out. True when it was left.
    bool leftForAnotherUser(int headId, bool writeAndUnlock);
    // Items and totals.
    void qmem_reread(int headId);
    void refresh();
    void v_sum();
    // Deposits.
    void qelo_refresh(int headId, bool resplit);
    // An issued invoice viewed: the deposit invoices it settled, on the deposit page and in
    // the head's deposit total.
    void showIssuedDeposits(int invoiceId);
    bool split_deposit_temp();
    void b_dep_invClick();
    void b_new_elolegClick();
    void b_mod_elolegClick();
    void b_del_elolegClick();
    void q_e_itemAfterScroll();
    void updateDepositButtons();
    // The deposits offset do not exceed the invoice's gross; otherwise reported (false).
    bool depositOffsetFits();
    // The current deposit row's value (null without a row).
    QVariant depositValue(const char *field) const;
    // Item editing.
    void B_new_recClick();
    void b_mod_recClick(bool viewOnly = false);
    void b_del_recClick();
    // The issued invoice's attachments (page ts_attachment, with "attachment_enabled").
    QWidget *ts_attachment = nullptr, *p_attachment = nullptr;
    class Tattachment_frame_frm *attachment_frame = nullptr;
    int attachment_invoice_id = 0;
    // The filing entries of the invoice (page ts_docketing, with "use_docketing_accepting").
    QWidget *ts_docketing = nullptr, *p_docketing = nullptr;
    class Tdocketing_frame_frm *docketing_frame = nullptr;
    // The head discount: one sum in the totals, or on every item through the server.
    void e_discountExit();
    // Export sales (sellterms.cpp): the export type's flag; an export sale goes on the
    // prefix's export pair and a domestic one back on its normal pair; the lines' VAT code
    // follows the export type on the server.
    bool export_flag = false;
    void export_typeKeyValueChanged();
    void set_to_export();
    // The prefix's pairs: its receipt and export prefixes, and the invoice prefix whose
    // receipt or export prefix it is.
    QString pairedPrefix(const char *column) const;
    bool switchPrefix(const QString &prefix);
    // "Blokkot készít számla helyett": a receipt instead of the invoice, and back.
    QPushButton *btn_receipt_invoice = nullptr;
    void btn_receipt_invoiceClick();
    // The external invoice's number: its length and its uniqueness for the buyer.
    void e_invnumberChange();
    bool e_invnumberExit();
    void update_tmp_discount();
    // A Czech receipt's lines: the server corrects their net to the receipt's gross.
    void update_paragon_netto();
    bool applied_item_discount = false;
    // Items of earlier invoices (a correction: credit lines of what is left).
    QPushButton *b_old_invoice = nullptr;
    void b_old_invoiceClick();
    // Loads the source ids into the temporary invoice through the procedure; ps2 goes to
    // the correction lines, only1 to the stock rows.
    bool insert_order_items(const QString &procedure, const QStringList &ids, const QString &ps2 = QString(),
                            bool only1 = false);
    // "Számla tétel import" from the source chosen beside it: 1 buyer orders, 2 tenders,
    // 3 earlier invoices, 4 stock, 5 delivery notes.
    QComboBox *cdb_voucher_type = nullptr;
    QPushButton *b_itemimport = nullptr;
    bool allow_article_items = false;
    void b_itemimportClick();
    // "Csoportos jóváírás generálása": the buyer's group credit items; shown while the
    // buyer field holds a text.
    QPushButton *b_group_creditor = nullptr;
    void b_group_creditorClick();
    void b_ordersClick();
    // Order lines whose price or discount changed since the order: the order's price, the
    // current one, or the order lines off the invoice again (with "order_inv_act_price" 3).
    void change_order_prices();
    bool order_prices = false;
    void b_tenderClick();
    void b_storeClick();
    void b_shipmentClick(int shipmentId);
    // After items came in: the head again, the lines unless the deposit re-split read them.
    void afterImport(bool toExport);
    // The credit line editor for a new line (id 0) or the current row.
    bool editCreditLine(int &id, bool editable);
    // Checks and writing.
    void b_OkClick();
    bool verify_before_write();
    bool write_move_temp(bool proforma);
    // Printing and closing.
    void b_printClick();
    void print_invoice();
    void openForPrintCorrection();
    // The invoice just written, unless the cash desk prints it, and a receipt's cash
    // document where the installation prints it with the sale.
    void print_after_write();
    // How the invoice goes to its buyer ("print", "pdf_in_email", ...).
    static QString deliveryKind(int invoiceId);
    void print_proforma_invoice();
    // The buyer's confirmation letter after printing an invoice whose gross is negative.
    void printCreditConfirmation(int invoiceId, bool printDirectly);
    void b_sendClick();
    bool closeproc() override;
    void cb_customerButtonClick();
    // Typing into the buyer field forgets the buyer chosen; leaving it with a text and no
    // buyer (not towards Close) opens the chooser.
    void cb_customerChange();
    void cb_customerExit();
    void customer_datas(int customerId);
    // A buyer chosen in the search: his current version; an issued invoice changed on its
    // temporary voucher keeps its buyer where the buyer may not change (false).
    bool customer_datas_after_search(int customerId);
    // The buyer's orders of the own site (types 1, 13, 15) no voucher has taken yet that can
    // be invoiced now.
    int countOpenOrders(int customerId);
    // The buyer for whom order and tender items were last taken over.
    int previous_customer_id = 0;
    // Removes the order and tender items of the previous buyer; false when one stayed.
    bool removeOrderItems();
    // Currency and dates (sellterms.cpp): the rate of the earlier of the performance and
    // creation dates; a currency, performance or creation date without a rate goes back to
    // what it was and nothing is re-priced (false); with a rate the lines are re-priced on
    // the server.
    void cdb_currencyKeyValueChanged();
    bool currencyKeyValueChanged(QWidget *cause);
    void rereadAfterRepricing();
    int previous_currency_id = 0;
    QDate saved_perform_date, saved_create_date, saved_vat_date;
    void rememberDates();
    void de_create_dExit();
    void de_perform_dExit();
    void de_vat_dateExit();
    // A pay type settled through a bank machine goes with forints only.
    bool paytypeBanktechRefused() const;
    // Payment terms: the pay type's days (cash: due at once), never more than the prefix allows.
    void cdb_paytypeCloseUp();
    bool verify_deadline();
    // The buyer's credit limit and expired debts for a transfer (unless the prefix switches
    // the check off); on a refusal the pay type the check gives back is put in (false).
    bool creditLimitAgrees();
    void de_deadline_dExit();
    int deadline_days = 0;

    // The buyer's invoicing data (pay type and days, currency, agent, the flags).
    // False when the buyer cannot be invoiced on this prefix (he was cleared).
    bool cus_datas();
    // The buyer's row as the server's buyer-invoice interface gave it (upper-case
    // names): address, county, country, tax numbers, identity and bank data, memo.
    QVariantMap cus_data;
    int cus_paytype_id = 0, cus_deadline_days = 0;
    bool cus_deadline_default = false;
    // The buyer belongs to the exceptional customers' group (their sales are priced apart).
    bool exceptional_customer = false;
    // The prefix's sales need not go to Sprint (its Sprint parts are sold under type 3).
    bool sprint_not_need = false;
    bool cus_foreign = false, cus_eu = false, cus_firm = false;
    // The agent the sale is credited to ("Ügynök", with "use_agent").
    QLabel *l_agent = nullptr;
    // Why the window writes nothing when the counter opened it.
    QLabel *l_counter_note = nullptr;
    QLineEdit *ce_agent = nullptr;
    QToolButton *ce_agentButton = nullptr;
    int agent_id = 0;
    // The discount of the last part line written: the next one starts with it where the
    // clerk gives discounts by hand.
    int last_discount_id = 0;
    double last_discount_percent = 0;
    // The project of the last line the clerk stood on or wrote that named one: a new line
    // starts on it.
    QString last_project_guid;
    bool addArticleLine(int &itemId);
    void ce_agentButtonClick();
    void ce_agentExit();
    void showAgent(int agentId);
    static std::function<int(QWidget *owner, int currentId, QString &text)> &AgentChooser();
    // The vehicle of the invoice: plate, VIN and FIN; choosing one brings its payer as buyer.
    QLineEdit *eb_lic_plate_num = nullptr, *eb_vin = nullptr, *eb_fin = nullptr;
    QToolButton *eb_lic_plate_numButton = nullptr, *eb_vinButton = nullptr, *eb_finButton = nullptr;
    int car_id = 0;
    bool vehicle_searching = false;
    void eb_lic_plate_numButtonClick(QLineEdit *sender);
    void eb_lic_plate_numExit(QLineEdit *sender);
    void showVehicle(int carId);
    // The vehicle chooser (sender edit, the three edits; car id and payer back).
    static std::function<void(QObject *sender, QLineEdit *plate, QLineEdit *vin, QLineEdit *fin, bool &busy,
                              int &carId, int &payerId)> &VehicleChooser();
    // Shipment address, the buyer's current data, history, events and envelopes.
    QPushButton *btn_sh_addr = nullptr, *ZSpb_cusdata = nullptr, *ZSpb_cusevents = nullptr, *b_log = nullptr,
                *b_boritek = nullptr;
    QPlainTextEdit *m_sh_address = nullptr;
    int shipment_address_id = 0;
    bool showing_shipment_address = false;
    void btn_sh_addrClick();
    void showShipmentAddress(int addressId);
    void ZSpb_cusdataClick();
    void ZSpeedButton1Click();
    void b_logClick();
    void b_boritekClick();
    void buildBuyerExtras();
    void readBuyerExtras();
    void clearBuyerExtras();

    // The fee switches of the head: the marketing discount (with its right) and the
    // urgency surcharge ("rust_fee" right; its percentage shown beside it).
    QCheckBox *chk_marketing_discount = nullptr, *chk_rust_fee = nullptr;
    QLineEdit *e_rust_fee = nullptr;
    void buildFeeSwitches();
    void chk_marketing_discountClick();
    void chk_rust_feeClick();
    // The one-sum head discount needs its booking title and VAT code: false (reported, the
    // percentage back to 0) when either is missing.
    bool checkHeadDiscountSetting();
    // A shipment type needs the shipment overhead's booking title and VAT code: without
    // them it is reported and switched off.
    void dbc_shipment_typeKeyValueChanged();

    // The item grid (sellitemgrid.cpp): row colours, reordering by dragging a line onto
    // another, the barcode scanner, the colours' legend ("?") and the importer's
    // data-supply limitation ("PDP").
    QPushButton *btn_style_help = nullptr, *btn_importer_pdp_limitation = nullptr;
    int drag_temp_id = 0;
    QPoint drag_start;
    bool dragging = false;
    // The last barcode scanned (the part line editors read it).
    QString scan_text;
    void buildItemGrid();
    // The row rules of "Modify" and "Delete": lines that stand for what an issued invoice
    // held (taken from the corrected invoice, of a cancelled invoice, with their old net,
    // or added by a modification) are neither changed nor removed here.
    bool can_delete_base = false;
    void Q_itemAfterScroll(bool hasRow);
    // "ELÁBÉ": the lines' purchase value, for users who may see purchase prices.
    QCheckBox *chk_elabe = nullptr;
    bool can_view_purchase = false;
    void chk_elabeClick();
    bool itemDragAllowed() const;
    // A mouse event of the grid's viewport; true when the drag used it up.
    bool itemGridMouse(QEvent *event);
    void ZFormScan(const QString &code);
    void btn_importer_pdp_limitationClick();
    // "PDP" of an issued invoice whose voucher prefix the importer's limitation covers.
    void showImporterPdpButton(int invoiceId);
    // The parts catalogue's shopping list: "EPC hívás" (or the diagnostic system's list
    // with "XENTRY"), "Bevásárló lista import".
    QCheckBox *chk_uses_xentry = nullptr;
    QPushButton *b_start_EPC = nullptr, *btnECAT = nullptr;
    // The diagnostic system's parts list of the invoice: its id, its address in the
    // catalogue ("Bevásárló lista szerkesztése" opens it again) and its removal.
    QString partslistid, browserurl;
    QLabel *l_xentry_id = nullptr;
    QLineEdit *e_xentry_id = nullptr;
    QPushButton *btn_xentry_edit = nullptr, *b_del_xentry_list = nullptr;
    void buildShoppingList();
    void chk_uses_xentryClick();
    void b_start_EPCClick();
    void btnECATClick();
    void b_del_xentry_listClick();
    void showXentryList();

    // The current item row's value of a field (null without a row).
    QVariant itemValue(const QString &field) const;
    int currentItemType() const;
    // The buyer chooser; the partner area's chooser when it is there.
    static std::function<int(QWidget *owner, int currentId, QString &text)> &BuyerChooser();
    void updateButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The prefix's payment days when the prefix sets the pay type, else -1.
    int prefixDeadlineDays() const;
    QVariant headValue(const QString &field) const;
    void showTotals();
    // The gross of the deposit lines (negative: what the deposits take off).
    qiro::Decimal depositTotal() const;
    void buildDepositPage();
    void showDepositTotals();
    void removeComputedLines();
    bool writeComputedLines();
    void fillLists();
    TZRpcClientDBSession *session() const;
    void showWriteError(const QString &message);
};

// The bank charge of a card payment on a sale: with the card check on ("check_bank_t") a
// pay type of kind 3 carries "default_bank_percent" of the gross as a non-article line
// booked on "inv_booking_code_bank"; the sales invoice and the counter write it alike.
struct TBankCardLineRequest
{
    int tempHeadId = 0, payKind = 0, invoiceType = 0, exportType = 0, itemNo = 0, agentId = 0;
    // The gross the charge is taken of, the rate and decimals of the sale's currency.
    qiro::Decimal gross, rate;
    int currencyDecimals = 2;
};
// True when no charge is due or its line was written (its id then in itemId, else 0).
bool WriteBankCardLine(const TBankCardLineRequest &request, int &itemId);

// The style of an item row's colours (0: none): part rows only; a zero price where the
// prefix warns of it, else the server's check result (-1, 1, 2, 3).
int SellItemRowStyle(int tempTypeId, int verify, bool zeroPrice, bool zeroPriceWarned);

// An order line of the invoice: its part number, the order's price and discount (home
// currency) and the line's.
struct TSellOrderPriceLine
{
    QString artNumber;
    qiro::Decimal orderPrice, orderDiscount, price, discount;
};
// The lines whose discount or price (rounded to the home decimals) differs from the
// order's, each in the given wording.
QStringList SellOrderPriceDifferences(const QList<TSellOrderPriceLine> &lines, int homeDecimals,
                                      const QString &lineText);

// The server's refusal of the final write of an invoice or credit note, shown by its number.
void ShowSellWriteError(const QString &message);
// Invoice item ids joined by commas into lists below 2000 characters each.
QStringList InvoiceIdChunks(const QStringList &ids);
// Whether a sales direction is an export: sales within the EU and outside it (2 to 5);
// the tax warehouse (6) and the group (7) are not.
bool IsExportSaleType(int type);

// A partner through the partner area's chooser (the list kind: 0 buyers, 120 agents); 0
// when none was chosen, the chosen one's text in text.
int ChooseSellPartner(QWidget *owner, int currentId, QString &text, int listKind);

// An amount in the currency's decimals as the form shows it.
QString SellMoney(qiro::Decimal d, int decimals);

// Tells the user that a pro-forma was recorded (an invoice row without a number) and where
// it is kept; printed: whether its print came about.
void TellProformaKept(QWidget *owner, bool printed);

// Opens the form; true when an invoice was written while it was shown (print-only: the
// print's result). args.invoiceId receives the invoice written.
bool ShowSellForm(TSellFormArgs &args);
// The short form: postal address read, no cash desk, no presets, shared instance.
bool ShowSellInvoice(QWidget *owner, int tempHeadId, int &invoiceId, const QString &prefix, bool edit, bool modal,
                     bool printOnly, bool cashierPrint, bool printParam, bool autoAction, int startItemType,
                     bool orderPrices, bool printFlag, const QString &printText);
