#pragma once
// The invoice item search (`Tbill_list_frm`, "Invoice item search"): the items of issued
// and received invoices by header and item criteria, grouped by the fields the user
// chooses, with summed values. It browses (from the menu) or chooses items of earlier
// invoices for a caller (ShowInvoiceItemSearch, ChooseOldInvoiceItems), which then gets
// the chosen invoice item ids. The query is built by invoicing/core/invoiceitemsql.h.
//
// The criteria, the chosen fields and the grid layout are kept as named sets (form 102
// of the saved criteria store); the result is printed, exported, its invoices viewed,
// its partners linked to a partner type and the booking title of an item changed.

#include "controls/zform.h"
#include "invoicing/core/invoiceitemsql.h"
#include "invoicing/invoicingwidgets.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class TZMemTable;
class Tsscload_frm;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TZDBCheckComboBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

// What ShowInvoiceItemSearch is opened with (the callers' presets).
struct TInvoiceItemSearchArgs
{
    int articleId = 0;
    int articleGroupId = 0;
    int customerId = 0;
    int customerTypeId = 0;
    int payTypeId = 0;
    int bookingCodeId = 0;
    int invoiceTypeId = 0;
    int valueColumns = 0; // bit set (invoicing/core/invoiceitemsql.h); 0: quantity and net
    bool chooseItems = false;
    bool multiSelect = false;
    bool searchAtOnce = false;
    bool creditMode = false;
    bool withoutOffList = false;  // "Árjegyzéken kívüli nem kell"
    // The article criteria can be used (a caller that looks for its own invoice's items
    // leaves them off).
    bool articleCriteria = false;
    // "Search by replacement too", "Search synonyms too" (without a chosen article).
    bool withReplacements = false, withSynonyms = false;
    // The project whose items (and those of its sub-projects) are wanted.
    QString projectCode;
    bool shopServiceSplit = false; // "Shop/Service"
    QString documentNumber;
    QString articleNumber, articleName;
    QList<int> fields;
    QString invoiceTypeList;
    int currencyFilter = 0;
    QString orderNumber;
    // A saved criteria set to load instead of the presets above.
    QString criteriaGuid;
    QWidget *owner = nullptr;
    QStringList chosenItems; // out: the invoice item ids chosen
};

class Tbill_list_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbill_list_frm(QWidget *owner = nullptr);
    ~Tbill_list_frm() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *ts_searchcrit = nullptr, *ts_result = nullptr;
    // The criteria pages: the invoice heads and the items.
    QTabWidget *pctrl_searchtabs = nullptr;
    QWidget *ts_head_data = nullptr, *ts_item_data = nullptr;
    // Criteria of the heads.
    QCheckBox *chk_outgoing = nullptr, *chk_incoming = nullptr, *chk_allinvtype = nullptr, *chk_by_items = nullptr,
              *chk_by_part = nullptr, *chk_cus_by_part = nullptr;
    TZDBCheckComboBox *dbc_invtype = nullptr, *dbc_paytype = nullptr, *dbc_custype = nullptr,
                      *dbc_export_type = nullptr, *dbc_brands = nullptr;
    QLineEdit *e_customer = nullptr, *e_artnumber = nullptr, *e_artname = nullptr, *e_invnumber_from = nullptr,
              *e_invnumber_to = nullptr, *e_order_no = nullptr, *e_item_memo = nullptr, *e_head_memo = nullptr,
              *ce_agent = nullptr, *ce_country = nullptr, *e_filing_from = nullptr, *e_filing_to = nullptr,
              *e_lic_plate = nullptr;
    // The parts area's article picker.
    QToolButton *e_artnumberButton = nullptr;
    void e_artnumberButtonClick();
    QToolButton *e_customerButton = nullptr, *ce_agentButton = nullptr, *ce_countryButton = nullptr,
                *ZSpb_cusevents = nullptr;
    QComboBox *dbc_site = nullptr;
    QDateEdit *de_perform_from = nullptr, *de_perform_to = nullptr, *de_create_from = nullptr,
              *de_create_to = nullptr, *de_vat_from = nullptr, *de_vat_to = nullptr, *de_deadline_from = nullptr,
              *de_deadline_to = nullptr, *de_rec_cre_from = nullptr, *de_rec_cre_to = nullptr;
    // Settlement of the invoice (all four ticked: any).
    QCheckBox *chk_settled = nullptr, *chk_unsettled = nullptr, *chk_part_settled = nullptr,
              *chk_over_settled = nullptr;
    // Criteria of the items.
    QCheckBox *chk_by_part_art = nullptr, *chk_by_part_searcvalue = nullptr, *chk_notarticle_not = nullptr,
              *chk_parts_not = nullptr, *chk_not_deposit = nullptr, *cbNON_PRINTABLE_ITEM = nullptr;
    QComboBox *dbc_artgroup = nullptr, *dbc_searchtype = nullptr, *cb_negative = nullptr,
              *cb_quick_order_price = nullptr, *cb_rabbat = nullptr;
    QLineEdit *e_searchvalue = nullptr, *ce_inv_partnumber = nullptr;
    TZDBCheckComboBox *dbc_costcover = nullptr, *dbc_jogcim = nullptr, *dbc_taxcode = nullptr;
    // Statistical codes: the type, its codes ticked or a code typed by hand ("Kézi
    // statkód"), and "Van konkurens cikke".
    QComboBox *dbc_statcodetype = nullptr;
    TZDBCheckComboBox *dbc_statcode = nullptr;
    QCheckBox *chk_hand_statcode = nullptr, *chk_pdp = nullptr;
    QLineEdit *e_statcode = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_statcodes;
    std::unique_ptr<TDataSource> ds_statcodes;
    // The codes of the chosen type (none without a type).
    void dbc_statcodetypeChanged();
    // The articles sold in place of those found, those they replaced or were replaced by;
    // the article booking group, the margin group, the statistical number of a type.
    QCheckBox *chk_replace = nullptr, *chk_synonym = nullptr, *chk_by_part_ksh = nullptr;
    QComboBox *dbc_art_bookinggroup = nullptr, *dbc_margin = nullptr, *dbc_ksh = nullptr;
    QLineEdit *e_ksh = nullptr;
    // The insurer that pays ("Saját biztosítós": the vehicle's own insurer), the delivery
    // notes of the items, the project (chosen by the projects area's picker).
    QLineEdit *ce_insurance = nullptr, *e_shipment_from = nullptr, *e_shipment_to = nullptr, *e_project = nullptr;
    QToolButton *ce_insuranceButton = nullptr, *b_prjsel = nullptr;
    QCheckBox *chk_own_insurance = nullptr;
    int insurance_id = 0;
    QString project_code;
    void ce_insuranceButtonClick();
    // The partner register with the insurers' partner type ticked; the chosen id (0:
    // none), its name in text.
    static std::function<int(QWidget *owner, int currentId, QString &text)> &InsurerChooser();
    void b_prjselClick();
    // The article criteria ("Art data"), which a caller may leave off.
    QList<QWidget *> articleCriteriaWidgets() const;
    // The project of a code, its name shown.
    void setProject(const QString &code);
    // Values.
    QCheckBox *chk_quantity = nullptr, *chk_netto = nullptr, *chk_vat = nullptr, *chk_brutto = nullptr,
              *chk_base_netto = nullptr, *chk_discount = nullptr, *chk_supl_value = nullptr, *chk_rabbat = nullptr,
              *chk_shop_service = nullptr, *chk_in_out = nullptr, *chk_has_discount = nullptr;
    QDoubleSpinBox *ce_rabbat = nullptr, *ne_value_from = nullptr, *ne_value_to = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr, *b_search = nullptr, *b_close = nullptr, *b_delete_crit = nullptr,
                *b_load_crit = nullptr;
    // Result.
    TZcxGrid *datagrid = nullptr;
    TZcxGridDBTableView *dbgrid3 = nullptr;
    QCheckBox *chk_selectall = nullptr;
    QPushButton *b_back = nullptr, *Okbtn = nullptr, *cancelbtn = nullptr, *b_wiew = nullptr, *b_print = nullptr,
                *b_xls = nullptr, *b_sscsave = nullptr, *btn_cus_group_link = nullptr;
    QMenu *itemmenu = nullptr;
    QAction *m_mod_book = nullptr, *m_mod_project = nullptr, *m_mod_agent = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_sum, q_invtype, q_paytype;
    std::unique_ptr<TDataSource> ds_sum, ds_invtype, ds_paytype;

    bool loading = false;
    bool opened_by_routine = false;
    bool credit_mode = false;
    bool view_allowed = false;
    int article_id = 0;
    int customer_id = 0;
    int agent_id = 0;
    int country_id = 0;
    int currency_filter = 0;
    QList<int> fields;
    // Saved criteria: the caller's set, the set loaded and its name, the grid layout it
    // brought (applied after each search); the presets of the two date ranges.
    static constexpr int SavedCriteriaFormId = 102;
    QString default_ssc_guid, loaded_ssc_guid, loaded_ssc_name;
    std::unique_ptr<TZMemTable> m_grid_widhts;
    int perform_preset = 5, create_preset = -1, vat_preset = -1, deadline_preset = -1, record_preset = -1;
    // "&---": the period dialog of each date range.
    QPushButton *rb_date_choi = nullptr, *rb_chose_vatdate = nullptr, *btn_chose_credate = nullptr,
                *btn_chose_deadline = nullptr, *btn_chose_rec_cre_d = nullptr;
    void chooseDateRange(QDateEdit *from, QDateEdit *to, int &preset, const QString &title);
    bool stand_alone = true;
    TInvoiceItemSearchArgs caller_args;
    // The row to focus after the next search (after a change of a row).
    QString relocate_field;
    QVariant relocate_value;

    void init_form(const TInvoiceItemSearchArgs &args);
    qiro::invoicing::TInvoiceItemCriteria Criteria() const;
    // One search; false when it could not run (the criteria page stays).
    bool refresh();
    void b_searchClick();
    void b_closeClick();
    void Button1Click();
    void b_delete_critClick();
    void b_wiewClick();
    void search_reset();
    void e_customerButtonClick();
    void directionClick(QCheckBox *clicked);
    // The booking titles of the ticked directions: outgoing (2), incoming (1) or both.
    void invbook_init();
    // The invoice item ids of the selected data rows.
    QStringList SelectedItemIds() const;

    // Saved criteria sets.
    void b_sscsaveClick();
    void b_load_critClick();
    bool load_default_crit();
    void Load_Search_Crit(Tsscload_frm *form);
    // Result actions.
    QString CriteriaDescription() const;
    void b_printClick();
    void b_xlsClick();
    void btn_cus_group_linkClick();
    void m_mod_bookClick();
    void m_mod_projectClick();
    void m_mod_agentClick();
    // The project (true) or agent of the row's item, or of every item of the row's invoice.
    void changeItemLink(bool project);
    void ce_agentButtonClick();
    void ce_countryButtonClick();
    // The value boxes that depend on each other (the splits, the margin).
    void chk_in_outClick();
    void chk_shop_serviceClick();
    void chk_rabbatClick();
    void chk_parts_notClick();
    void chk_notarticle_notClick();
    void itemmenuPopup(const QPoint &pos);
    // The value of a result field in the focused row (null when the field is not there).
    QVariant rowValue(const QString &field) const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;

private:
    friend bool ShowInvoiceItemSearch(TInvoiceItemSearchArgs &args);
    void showFields();
    void updateOk();
    void applyPreset(QDateEdit *from, QDateEdit *to, int preset);
    // The filing and delivery-note numbers split by the server; false after "Bad prefix!".
    bool splitFilingNumbers(qiro::invoicing::TInvoiceItemCriteria &c);
    bool m_searchAtOnce = false;
    std::unique_ptr<TZRpcClientDBQuery> q_invbook;
    std::unique_ptr<TDataSource> ds_invbook;
    std::unique_ptr<qiro::invoicing::TSearchLists> m_lists;
};

// The search for a caller; true when the window ended with OK and item ids were shown
// (they come back in args.chosenItems).
bool ShowInvoiceItemSearch(TInvoiceItemSearchArgs &args);
// Choosing items of earlier invoices (not in credit mode).
bool ChooseOldInvoiceItems(TInvoiceItemSearchArgs &args);
// The discount statement of the menu: the search with the delivered criteria set.
bool ShowDiscountStatement(QWidget *owner);
inline const char *const kDiscountStatementCriteria = "A3A0F25173AFA282E040030A051276C9";
