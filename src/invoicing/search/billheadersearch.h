#pragma once
// The invoice header search (`TBillheader_search_frm`, "Invoice header search"): the
// register of issued and received invoice heads. The criteria become one query on the
// server (invoicing/core/invoicesearchsql.h, every typed value a named parameter); the
// list's row decides which actions are open (View, Modify, Copy, Print, e-mail); New
// starts an invoice through the prefix chooser.

#include "controls/zform.h"
#include "invoicing/core/invoicesearchsql.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
class TZMemTable;
class Tsscload_frm;
class TZDBCheckComboBox;
class QGridLayout;
class QBoxLayout;
class QAction;
class QMenu;
class QGroupBox;
class TZRadioGroup;

class TBillheader_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TBillheader_search_frm(QWidget *owner = nullptr);
    ~TBillheader_search_frm() override;

    // Criteria.
    QCheckBox *chk_out = nullptr, *chk_in = nullptr, *chk_proforma = nullptr, *chk_only_cancelled = nullptr,
              *chk_no_cancelled = nullptr;
    QLineEdit *e_number_from = nullptr, *e_number_to = nullptr, *e_prefix = nullptr, *ce_customer = nullptr,
              *e_order_no = nullptr, *ne_amount_from = nullptr, *ne_amount_to = nullptr;
    QToolButton *ce_customerButton = nullptr;
    QDateEdit *de_perform_from = nullptr, *de_perform_to = nullptr, *de_create_from = nullptr,
              *de_create_to = nullptr;
    QComboBox *cb_amount_kind = nullptr;
    // The further criteria: invoice and payment types, internal memo, VAT dates and
    // deadlines, currency, the cancelling side of cancellations.
    QCheckBox *chk_only_cancels = nullptr, *chk_no_cancels = nullptr;
    TZDBCheckComboBox *dbc_inv_types = nullptr, *dbc_paytypes = nullptr;
    QLineEdit *e_memo2 = nullptr;
    QDateEdit *de_vat_from = nullptr, *de_vat_to = nullptr, *de_deadline_from = nullptr,
              *de_deadline_to = nullptr;
    QComboBox *cdb_currency = nullptr;
    // Customer types; the filing number range; the record-create dates.
    TZDBCheckComboBox *dbc_custypes = nullptr;
    QLineEdit *e_filing_from = nullptr, *e_filing_to = nullptr;
    QDateEdit *de_record_from = nullptr, *de_record_to = nullptr;
    // Subcontractor certification, shown with incoming invoices.
    QGroupBox *gb_subcontractor = nullptr;
    QCheckBox *chk_alv_certified = nullptr, *chk_alv_partly = nullptr, *chk_alv_not = nullptr;
    // Settlement.
    QGroupBox *gb_settlement = nullptr;
    QCheckBox *chk_settled = nullptr, *chk_unsettled = nullptr, *chk_part_settled = nullptr,
              *chk_over_settled = nullptr;
    int open_balance_mode = 0;
    // Deposit invoices with something left to offset, at the date when one is set.
    QCheckBox *chk_open_deposit = nullptr;
    // Other sites' invoices too, or only theirs (neither: the session site's).
    QCheckBox *chk_other_sites = nullptr, *chk_only_other_sites = nullptr;
    QDateEdit *de_deposit_date = nullptr;
    // "Visszaküldött számlák is" (returned invoices too), "Üres ÁFA dátum" (no VAT date),
    // "Nyugta" (three states: receipts only, none, either; it starts grayed), "Résznév
    // szerint" (the partner by the beginning of the name typed, without choosing one).
    QCheckBox *chk_returned = nullptr, *chk_empty_vat = nullptr, *chk_receipt = nullptr, *chk_part_name = nullptr;
    // The vehicle's plate, the partner's tax and EU tax numbers, the variable symbol (where
    // the installation uses one), and the original invoice (chosen with its button; its id
    // is kept in original_inv_id, typing drops it).
    QLineEdit *e_plate = nullptr, *e_tax_number = nullptr, *e_eu_tax_number = nullptr, *e_vs = nullptr,
              *e_original = nullptr;
    QLabel *l_vs = nullptr;
    QToolButton *b_original = nullptr;
    int original_inv_id = 0;
    // The settlement days and the modification days.
    QDateEdit *de_settle_from = nullptr, *de_settle_to = nullptr, *de_modify_from = nullptr, *de_modify_to = nullptr;
    // The export kinds ("Export típus").
    TZDBCheckComboBox *dbc_export_types = nullptr;
    // "Kifizethető" (where received invoices are not payable until released) and "ÁFA
    // szempontjából a számla pénzforgalmi szemléletű" (Hungarian installations): "Igen",
    // "Nem", "Mind"; "A "KATA" adózást választotta" (Hungarian installations); "Nincs
    // Elküldés" (where invoices are mailed to partners; three states, starts grayed).
    TZRadioGroup *rg_payable = nullptr, *rg_cash_settlement = nullptr;
    QCheckBox *chk_kata = nullptr, *chk_no_delivery = nullptr;
    // "A partner adószámmal rendelkezik", "A partner belföldi", "A számla NAV-nak elküldve":
    // items "Igen", "Nem", "Mind" (start at "Mind").
    TZRadioGroup *rg_has_tax_number = nullptr, *rg_domestic = nullptr, *rg_sent_to_nav = nullptr;
    // The criteria panel, and the small panel that shows it again after a direct search.
    QGroupBox *criteria_panel = nullptr;
    QScrollArea *criteria_scroll = nullptr;
    QWidget *small_panel = nullptr;
    QPushButton *b_show_criteria = nullptr;
    // The field list ("Fields"): the captions of the list's columns in their order, and
    // "Define", which chooses them.
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    // Saved criteria sets ("Feltetel mentese", "feltetelek", "Feltétel &törlés").
    QPushButton *b_sscsave = nullptr, *ZButton1 = nullptr, *b_delete_crit = nullptr;
    QString loaded_ssc_guid, loaded_ssc_name, default_ssc_guid;
    // The preset of each date range (performance, VAT, invoice date, deadline, record
    // create; indexes of the period dialog): what a saved set keeps of the dates. A date
    // typed by hand makes its range -1.
    enum DateRange
    {
        drPerform,
        drVat,
        drCreate,
        drDeadline,
        drRecord,
        drSettle,
        drModify,
        drCount
    };
    int date_presets[drCount] = {-1, -1, -1, -1, -1, -1, -1};
    // The period dialog of each range ("&---").
    QPushButton *b_perform_dates = nullptr, *b_vat_dates = nullptr, *b_create_dates = nullptr,
                *b_deadline_dates = nullptr, *b_record_dates = nullptr, *b_settle_dates = nullptr,
                *b_modify_dates = nullptr;
    static constexpr int SavedCriteriaFormId = 100;
    // The column layout of the loaded set, laid over every search's list.
    std::unique_ptr<TZMemTable> m_grid_widhts;
    // List and actions.
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_search = nullptr, *b_new = nullptr, *b_wiew = nullptr, *b_mod = nullptr, *b_copy = nullptr,
                *b_print = nullptr, *b_send = nullptr, *b_ok = nullptr, *b_close = nullptr;
    // Cancellation ("Storno"), correction ("Helyesbítés") and return ("Visszaküld").
    QPushButton *b_storno = nullptr, *b_jovair = nullptr, *b_delete = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_inv;
    std::unique_ptr<TDataSource> ds_inv;
    // List outputs and batch actions over the selected rows; the rarer ones sit in the
    // menu of b_more, the item actions in the list's item menu.
    QPushButton *b_print_list = nullptr, *b_xls = nullptr, *b_boritek = nullptr, *b_leaseplan = nullptr,
                *b_log = nullptr, *b_demand_note = nullptr, *bt_kiegy = nullptr, *btnInvPayableInfo = nullptr,
                *b_send2QDL = nullptr, *btn_manual_deposit = nullptr;
    QToolButton *b_more = nullptr;
    QAction *mi_sync_to_book = nullptr, *mi_nav_online_invoice = nullptr, *mi_vat_limit = nullptr,
            *mi_send_to_ceip = nullptr, *inv_ro = nullptr, *mi_import_invoice = nullptr,
            *mi_nav_import = nullptr, *mi_expimp = nullptr;
    QMenu *itemmenu = nullptr;
    // Modify's right-click menu: an authority correction of the printout.
    QMenu *modmenu = nullptr;
    QAction *mi_print_correction = nullptr;
    QAction *m_mod_project = nullptr, *m_mod_agent = nullptr;

    bool loading = false;
    bool edit_mode = true;
    bool multi_select = true;
    bool direct_search = false;
    int only_inv_id = 0;
    // The repair order and the temporary invoice whose advances the search offers.
    int deposit_wkf_id = 0, deposit_temp_head_id = 0;
    int customer_id = 0;
    // The to-number holds what the from-number copied into it, not what the user typed.
    bool number_to_copied = false;
    int focus_inv_id = 0;
    // The invoices of the rows around the focused one: the list comes back to them when the
    // focused invoice is gone after a search.
    int prev_inv_id = 0, next_inv_id = 0;
    // The list shows the free deposit column.
    bool free_deposit_shown = false;
    // The dealer whose invoices go to the dealer system; 0 where the main menu has no
    // dealer items.
    int dealer_customer_id = 0;
    // The list read again, on the invoice given (a written or changed one), the focus in it.
    void showInvoice(int invoiceId);
    // The cancellation of a received invoice asks no question first.
    bool skip_supplier_confirm = false;
    QList<int> fields;
    // The captions of fields into ListBox1.
    void showFields();
    // "Define": the two-list dialog over the fields offered; the chosen ones become the
    // field list and the search is reset.
    void Button1Click();

    qiro::invoicing::TInvoiceSearchCriteria Criteria() const;
    void refresh();
    void q_invAfterScroll();
    void b_newClick();
    void b_wiewClick();
    bool modify_invoice();
    void b_modContextMenu(const QPoint &at);
    void mi_print_correctionClick();
    void viewSellInvoice(int invoiceId, bool printCorrection);
    void mi_copyClick();
    void ce_customerButtonClick();
    // The pressed one of the three buttons; true when a cancellation, return or
    // correction was carried out (not after a deletion).
    bool storno_akt_invoice(QPushButton *sender);
    bool storno_sales_invoice(int invoiceId, int invTypeId);
    // A received invoice (or an issued one of another system, given back only):
    // cancelled with the supplier's credit note, or given back (deleted).
    bool storno_supplier_invoice(int invoiceId, bool giveBack, bool outgoing);
    bool correct_invoice(int invoiceId, int invTypeId, bool outgoing);
    bool correct_supplier_invoice(int invoiceId, int invTypeId);
    // The current row's value (null without a row).
    QVariant rowValue(const QString &field) const;
    // The checked keys of a type list; empty (no filter) when none or every row is checked.
    static QList<int> CheckedKeys(TZDBCheckComboBox *combo);
    void b_sscsaveClick();
    void ZButton1Click();
    // Applies the set of loaded_ssc_guid; true when it was found.
    bool load_default_crit();
    void Load_Search_Crit(Tsscload_frm *form);
    void b_delete_critClick();
    // Moves to the invoice after a search; true when it is listed.
    bool reposition(int invoiceId);
    // The invoice id of a shown row (0 outside the list).
    int rowInvoiceId(int row) const;

    // A selected row's keys.
    struct TSelectedInvoice
    {
        int id = 0, siteId = 0, cusId = 0, invTypeId = 0, carId = 0;
        QString invGuid, cashDocGuid, payableFlag, payableMemo, invoiceNumber;
        bool incoming = false;
    };
    // The selected rows (the focused one when none is selected), in list order. With
    // the site rule, rows of another site are left out unless the installation is
    // multi-site; rows without an invoice id are always left out.
    QList<TSelectedInvoice> SelectedInvoices(bool siteRule) const;
    // The choice of Ok: the ids of the chosen rows the caller may take, and the rows of
    // other sites as "site code,id" (single-site installations only; see the .cpp).
    void ChosenInvoices(QStringList &chosenIds, QStringList &otherSiteIds) const;
    // The criteria in words, the subtitle of the list print.
    QString ListDescription() const;
    void b_print_listClick();
    void b_xlsClick();
    void b_boritekClick();
    void b_print_invoiceClick();
    void b_leaseplanClick();
    void b_logClick();
    void b_demand_noteClick();
    void bt_kiegyClick();
    void btnInvPayableInfoClick();
    void b_send2QDLClick();
    void btn_inv_transmissionClick();
    void btn_manual_depositClick();
    void mi_sync_to_bookClick();
    void mi_nav_online_invoiceClick();
    void mi_vat_limitClick();
    void mi_send_to_ceipClick();
    void inv_roClick();
    // "Egyedi számla import": invoices from a workbook, on Czech installations the
    // supplier's electronic invoice file.
    void mi_import_invoiceClick();
    void itemmenuPopup();
    void m_mod_projectClick();
    void m_mod_agentClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMoreCriteria(QGridLayout *g, int row);
    // A group of "Igen", "Nem", "Mind" that starts at "Mind".
    TZRadioGroup *yesNoAllGroup(const char *name, const char *caption);
    // The criteria below the site boxes: returned invoices, receipts, the VAT date's
    // absence, settlement and modification days, the vehicle, the partner's numbers, the
    // variable symbol, the original invoice and the export kinds. Returns the next free row.
    int buildFurtherCriteria(QGridLayout *g, int row);
    // "Eredeti számla"'s button: a nested search chooses the invoice credited or corrected.
    void b_originalClick();
    // The "&---" button of a date range, and its dates' rule: typed dates are no preset.
    QPushButton *dateRangeButton(DateRange range, const char *name, const char *title);
    // A date range's row: "<title> -tól", its from-date, "-ig", its to-date and its button.
    QPushButton *addDateRangeRow(QGridLayout *g, int row, DateRange range, const char *buttonName, const char *title);
    // The output and batch-action controls, their menus and connections.
    void buildOutputs(QBoxLayout *buttons);
    // Sets the items of one invoice to a project or agent chosen for it.
    void changeItemLink(bool project);
    void setCustomer(int customerId);
    // The server splits the filing numbers into the criteria; false ("Bad prefix!") stops.
    bool splitFilingNumbers(qiro::invoicing::TInvoiceSearchCriteria &c);
    std::unique_ptr<TZRpcClientDBQuery> q_inv_types, q_paytypes, q_custypes;
    std::unique_ptr<TDataSource> ds_inv_types, ds_paytypes, ds_custypes;
};

// Opens the search modally from the main menu with the user's default criteria set;
// true when it was shown.
bool ShowInvoiceHeaderSearch(QWidget *owner);

// An opening of the search from another window: its criteria presets, its mode and, out,
// the invoices chosen with Ok.
struct TInvoiceHeaderSearchArgs
{
    QWidget *owner = nullptr;
    // 0: both directions, editable; otherwise locked, bit 0 incoming, bit 1 outgoing.
    int baseType = 0;
    int customerId = 0;
    // Above 0: this type (with its kin) checked and the type list locked.
    int invTypeId = 0;
    // Types checked in the (editable) list besides: a chooser's type list.
    QList<int> invTypes;
    // Bit 0 "Csak stornozottak", bit 1 "Csak stornok", bit 2 "Stornozottak Nem", bit 3 "Stornok Nem".
    int stornoFlags = 0;
    int currencyId = 0;
    // "Nyitott előlegszámla".
    bool openDeposit = false;
    bool multiSelect = false, directSearch = false, choose = false, editMode = false;
    QString invoiceNumber;
    // The field numbers shown; empty keeps the default list.
    QList<int> fieldList;
    // The performance dates as a day count: above 0 both are set to that day, -1 empties
    // both, 0 leaves the search's own.
    double performDate = 0;
    // Not 0: the subcontractor boxes, bit 0 "Igazolt", bit 1 "Nem igazolt", bit 2
    // "Részben igazolt".
    int subcontractorFlags = 0;
    QDate createDateFrom, createDateTo;
    // Not 0: only this invoice; with directSearch, action "M" modifies and "S" cancels
    // it without showing the window.
    int onlyInvId = 0;
    // Above 0: only the advances this repair order or temporary invoice may deduct.
    int depositWkfId = 0, depositTempHeadId = 0;
    QString action;
    bool skipSupplierConfirm = false;
    double amountFrom = 0;
    // Item indexes of the three radio groups (0 "Igen", 1 "Nem", 2 "Mind").
    int hasTaxNumber = 2, domestic = 2, sentToNav = 2;
    QStringList chosenIds, otherSiteIds;
};
bool ShowInvoiceHeaderSearch(TInvoiceHeaderSearchArgs &args);
// Serves the other areas' invoice choosers (TNeighbourServices::InvoiceHeaderSearchHook).
void RegisterInvoiceHeaderSearch();
