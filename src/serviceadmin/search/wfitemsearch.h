#pragma once
// "Munkalap kimutatások": free statistics over repair orders, their jobs and items. The
// filters of three tabs, the chosen output fields and the ticked sums and counts become
// one statement (core/wfitemcore.h) that the server runs; the grouped result shows with
// footer sums, opens its repair orders, prints with the filter description and exports.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZDualListDialog;
class TZRadioGroup;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
class TZMemTable;
class Tsscload_frm;

namespace qiro::serviceadmin {
struct TWfItemSearchInput;
}

class TWorkform_item_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TWorkform_item_search_frm(QWidget *owner = nullptr);
    ~TWorkform_item_search_frm() override;

    QTabWidget *pg_main = nullptr, *pg_felt = nullptr;
    QWidget *ts_criteries = nullptr, *ts_datas = nullptr, *ts_wkf = nullptr, *ts_job = nullptr,
            *ts_item = nullptr;

    // Tab "Munkalap".
    QLineEdit *e_licplate = nullptr, *e_ownorder = nullptr, *eb_vin = nullptr, *e_model = nullptr,
              *e_wkfnum_from = nullptr, *e_wkfnum_to = nullptr, *e_damage = nullptr, *e_guarrequest = nullptr,
              *e_invnumber = nullptr;
    TZDBCheckComboBox *dbc_wkfstatus = nullptr;
    TZDBLookupComboBox *dbc_foreman = nullptr, *dbc_site = nullptr;
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr;
    TZDBCheckComboBox *dbc_payer_type = nullptr, *dbc_owner_type = nullptr;
    TZDateEdit *de_from_note = nullptr, *de_to_note = nullptr, *de_from_arrived = nullptr,
               *de_to_arrived = nullptr, *de_from_close = nullptr, *de_to_close = nullptr,
               *de_from_limit = nullptr, *de_to_limit = nullptr;
    TZRadioGroup *grp_waiter_indicator = nullptr;
    TZComboEdit *ce_brand = nullptr, *ce_Model = nullptr, *ce_Type = nullptr, *ce_Design = nullptr,
                *ce_motorcode = nullptr;
    QLineEdit *e_productyear = nullptr;
    TZDBLookupComboBox *dblcmbVehicleClass = nullptr, *dbc_fcjmodel = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    // The "&---" buttons of the date ranges: creation, arrival, close, deadline, item
    // invoicing, store movement (none here), voucher and warranty claim (none here).
    TZButton *rangeButtons[8] = {};

    // Tab "Job".
    TZDBCheckComboBox *dbc_jobtype = nullptr, *dbc_job_paytype = nullptr, *dbc_jobstatus = nullptr,
                      *dbc_job_origin = nullptr;
    QLineEdit *e_job_desc = nullptr;
    TZComboEdit *ce_fcj = nullptr;
    TZDBCheckComboBox *dbc_ows_status = nullptr, *dbc_gwetype = nullptr, *dbc_bmi_type = nullptr,
                      *dbc_job_type = nullptr, *cdb_campaign = nullptr;

    // Tab "item": the item filters, the fields, sums and counts.
    TZDBCheckComboBox *dbc_itemtype = nullptr, *dbc_itemstatus = nullptr;
    TZDBLookupComboBox *dbc_worker_group = nullptr, *dbc_service_worker = nullptr, *dbc_skill = nullptr;
    TZDBCheckComboBox *dbc_oradij = nullptr, *dbc_invbook = nullptr;
    TZComboEdit *e_labour = nullptr;
    QLineEdit *e_item_desc = nullptr, *ce_inv_partnumber = nullptr;
    TZComboEdit *ce_part = nullptr, *ce_alv = nullptr, *ce_alv_inv = nullptr;
    QCheckBox *chk_by_name = nullptr;
    TZDBLookupComboBox *dbc_artgroup = nullptr;
    TZDateEdit *de_form_inv = nullptr, *de_to_inv = nullptr, *de_from_invoice = nullptr,
               *de_to_invoice = nullptr;
    TZRadioGroup *grp_invoice_date_type = nullptr, *grp_counts = nullptr;
    QListWidget *lb_fields = nullptr;
    TZButton *btn_define_fields = nullptr;
    TZDualListDialog *dld_fields = nullptr;
    QWidget *p_movedate = nullptr;
    TZDateEdit *de_from_storemove = nullptr, *de_to_storemove = nullptr;
    QCheckBox *chk_parts_value = nullptr;
    QCheckBox *chk_quantity = nullptr, *chk_complete = nullptr, *chk_prodtime = nullptr,
              *chk_wkf_value = nullptr, *chk_invvalue = nullptr, *chk_arbevetel = nullptr,
              *chk_suppl_val = nullptr, *chk_rabbat = nullptr, *chk_part_labour = nullptr;
    // The warranty sums, offered for Mercedes and for Ford with OWS.
    QWidget *grp_guar = nullptr, *p_guarreq_date = nullptr;
    QCheckBox *chk_claim = nullptr, *chk_accepted = nullptr, *chk_gar_margin = nullptr,
              *chk_only_accepted = nullptr;
    TZDateEdit *de_from_guarreq = nullptr, *de_to_guarreq = nullptr;

    // Bottom of the criteria page.
    TZButton *b_sscload = nullptr, *b_delete_crit = nullptr, *btn_search = nullptr, *btn_close = nullptr;
    QLineEdit *deExportFileDir = nullptr, *e_export_filename = nullptr;
    QLabel *lbExportFileDir = nullptr;

    // Result page.
    TZcxGrid *datagrid = nullptr;
    TZcxGridDBTableView *data_grid = nullptr;
    TZButton *b_back = nullptr, *btn_view = nullptr, *b_print = nullptr, *b_xls = nullptr,
             *b_sscsave = nullptr, *BitBtn1 = nullptr;

    TZRpcClientDBQuery *q_sum() const { return m_query.get(); }
    // The statement of the last search.
    QString LastSql() const { return m_lastSql; }
    QStringList ChosenFields() const;
    void SetChosenFields(const QStringList &texts);

    // Builds and runs the statement; false when the search ended without a result.
    bool refresh();
    void btn_searchClick();
    void btn_viewClick();
    void b_printClick();
    void b_xlsClick();
    void b_delete_critClick();
    void btn_define_fieldsClick();
    void b_sscsaveClick();
    void b_sscloadClick();
    void Load_Search_Crit(Tsscload_frm *load);
    // Keeps the chosen fields consistent (the productive-time fields) and the
    // productive-time sum's box.
    void verify_fields();
    // The bill dates lock the item filters: their values cannot be split by item.
    void valueRule();
    // The warranty sums narrow the jobs to warranty ones (pay types 3 and 5) and open the
    // claim dates; without them the claim dates are emptied.
    void warrantyRule();
    // The warranty sums are offered by the brand list's current make.
    void brandRule();
    // The worker boxes follow the item types (none, or exactly one of part and labour).
    void itemTypeRule();
    // Item-level filters cannot be split into parts, labour and other, nor be warranty.
    void splitRule();
    bool ItemFiltersLocked() const { return m_itemFiltersLocked; }
    int RangePreset(int range) const { return m_presets[range]; }
    QString LoadedSetName() const { return m_loadedSetName; }
    // The filter description printed as the report title.
    QString FilterDescription() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createCriteria();
    void createResult();
    void bindLookups();
    bool gather(qiro::serviceadmin::TWfItemSearchInput &in);
    // The item type for the worker field: true when one was chosen (the search restarts).
    bool set_itemtype();
    void pageRule();
    void countsRule();
    void chooseCustomer(TZComboEdit *edit, int &id);
    void sumsRule(QCheckBox *box);
    QList<int> checkedIds(TZDBCheckComboBox *list) const;
    // Clears the criteria; with reloadDefault the user's default set comes back.
    void clearCriteria(bool reloadDefault);

    void loadDefaultSet();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QString m_lastSql;
    std::unique_ptr<TZMemTable> m_layout;
    // The campaigns offered by the campaign filter.
    std::unique_ptr<TZRpcClientDBQuery> q_campaign;
    std::unique_ptr<TDataSource> ds_campaign;
    QString m_loadedSetId, m_loadedSetName, m_defaultSetId, m_defaultSetName;
    bool m_loading = false;
    bool m_shownOnce = false;
    bool m_itemFiltersLocked = false;
    bool m_owsFieldChosen = false;
    int m_payerId = 0, m_ownerId = 0, m_alvId = 0, m_partId = 0;
    void choosePart();
    void chooseAlvInvoice();
    // The picked subcontractor invoice and its voucher number, which the search matches.
    int m_alvInvoiceId = 0;
    QString m_alvInvoiceNumber;
    void chooseVehicleText(TZComboEdit *edit);
    void chooseLabour();
    void chooseFcj();
    // The codes picked with the labour and FCJ choosers (the boxes show code and name).
    QString m_labourCode, m_fcjCode;
    // The picked labour and service-menu ids (0: none picked).
    int m_labourId = 0, m_fcjId = 0;
    int m_presets[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    void dateButton(int range);
    TZDateEdit *rangeFrom(int range) const;
    TZDateEdit *rangeTo(int range) const;
};

// The menu's opener: the window shown modally.
void ShowWorkformItemSearch(QWidget *owner);
