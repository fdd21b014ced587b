#pragma once
// "Munkalapok": the workshop's list of repair orders. The filters become one named-value
// document that the server searches with (service.get_repair_orders); the user chooses
// the columns, keeps filter sets under window 107 and exports the list. The same window
// is the chooser other windows pick a repair order with, and the starting point of new,
// modified, viewed, copied and complaint repair orders.

#include "controls/zform.h"
#include "controls/zdateutils.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZDualListDialog;
class TZMemTable;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

// What the openers hand the window, in the order of the open routine's arguments.
struct TWkfSearchPresets
{
    QString plate, ownOrderNumber, vin, repairOrderNumber, statusList, projectGuid;
    int senderWkfId = 0, payerId = 0, rowToSelect = 0;
    bool autoSearch = false, autoOpen = false;
};

class Tworkform_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworkform_search_frm(QWidget *owner = nullptr, bool modal = false);
    ~Tworkform_search_frm() override;

    // Filters.
    QWidget *p_serach_crit = nullptr;
    QLineEdit *e_wkf_no_from = nullptr, *e_wkf_no_to = nullptr;
    TZComboEdit *ce_lic_plate_num = nullptr, *ce_own_order_no = nullptr, *eb_vin = nullptr, *eb_fin = nullptr;
    QCheckBox *cbSubstrVinNum = nullptr, *cbSubstrFIN = nullptr;
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr, *ce_contact = nullptr, *ce_inv_usr = nullptr;
    TZDBCheckComboBox *dbc_wkf_status = nullptr, *dbc_item_status = nullptr, *dbc_brands = nullptr,
                      *dbccbox_srv_marketing_campaign = nullptr, *dbc_ows_status = nullptr;
    TZDBLookupComboBox *dbc_repair_type = nullptr, *dbc_job_pay_type = nullptr, *dbc_foreman = nullptr;
    QWidget *rg_ows = nullptr;
    TZRadioGroup *rg_stattype = nullptr;
    QLineEdit *e_damage_no = nullptr, *e_guarconfirm = nullptr, *e_guarrequest = nullptr, *e_project = nullptr;
    TZButton *b_prjsel = nullptr;
    QWidget *p_project = nullptr;
    TZDateEdit *de_from_note = nullptr, *de_to_note = nullptr, *de_from_arrived = nullptr, *de_to_arrived = nullptr,
               *de_from_close = nullptr, *de_to_close = nullptr, *de_from_limit = nullptr, *de_to_limit = nullptr,
               *de_from_invoice = nullptr, *de_to_invoice = nullptr;
    TZButton *rb_cre_date = nullptr, *rb_arrived_date = nullptr, *rb_close_date = nullptr, *rb_est_date = nullptr,
             *rb_inv_date = nullptr;
    QLineEdit *e_invnumber = nullptr;
    QCheckBox *ZCheckBox1 = nullptr, *chk_job_paytype = nullptr;
    TZRadioGroup *rgp_gatherer_invoice = nullptr, *grgp_pref_valtott = nullptr, *grgp_uj_prefixu = nullptr,
                 *grgp_reklamalt = nullptr, *grgp_reklamacios = nullptr, *grgp_calbacked = nullptr,
                 *grgp_satisfied = nullptr, *rgrp_gwe_finalized = nullptr, *rgrp_gwe_exported = nullptr,
                 *rgrp_address = nullptr;
    QLineEdit *deExportFileDir = nullptr, *e_export_filename = nullptr;
    QLabel *l_export_dir = nullptr;
    QListWidget *lb_fields = nullptr;
    TZButton *btn_search = nullptr, *btn_define_fields = nullptr, *b_sscsave = nullptr, *b_sscload = nullptr,
             *b_delete_crit = nullptr, *b_zcfm_call = nullptr, *b_cz_hyundai_gar_export = nullptr;
    TZDualListDialog *dld_fields = nullptr;

    // Result and row actions.
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv_wkf = nullptr;
    QWidget *p_functions = nullptr;
    TZButton *B_new_rec = nullptr, *b_modify = nullptr, *b_view = nullptr, *RB_new_rec = nullptr, *b_reklam = nullptr,
             *b_shipmet_invoice = nullptr, *b_barcode = nullptr, *btn_car_history = nullptr, *b_xls = nullptr,
             *b_ok = nullptr, *b_close = nullptr;
    QMenu *pm_grid = nullptr;
    QAction *m_mod_project = nullptr, *m_copy_cell = nullptr;

    TZRpcClientDBDataset *q_wkf() const { return m_result.get(); }
    TZMemTable *m_grid_widhts() const { return m_layout.get(); }

    // The id and number of the current result row.
    int SelectedWkfId() const { return m_selectedId; }
    QString SelectedNumber() const { return m_selectedNumber; }
    int SenderWkfId() const { return m_senderWkfId; }
    void SetRowToSelect(int id) { m_rowToSelect = id; }

    // The openers' arguments, applied with the loading flag set.
    void ApplyPresets(const TWkfSearchPresets &presets);

    // Filters and search.
    void btn_searchClick();
    void btn_define_fieldsClick();
    void b_sscsaveClick();
    void b_sscloadClick();
    void b_delete_critClick();
    void LoadCriteriaSet(Tsscload_frm *load);
    void ScanCode(const QString &code);
    // The chosen fields (captions of the field list), in their order.
    QStringList ChosenFields() const;
    void SetChosenFields(const QStringList &captions);
    // The status ids checked in a status check list.
    QList<int> CheckedIds(TZDBCheckComboBox *list) const;
    void CheckIds(TZDBCheckComboBox *list, const QList<int> &ids);

    // Row actions.
    void B_new_recClick();
    void b_modifyClick();
    void b_viewClick();
    void RB_new_recClick();
    void b_reklamClick();
    void b_zcfm_callClick();
    void b_shipmet_invoiceClick();
    void b_barcodeClick();
    void btn_car_historyClick();
    void b_xlsClick();
    void m_mod_projectClick();
    void GridDblClick();

    // The result was invalidated by a filter change (outside loading).
    void ResultInvalidated();
    void UpdateRowState();
    void AdjustPanelHeight();
    // Posts the search and the opening the presets asked for (each once).
    void PostAutomaticActions();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFilters();
    void createResult();
    void bindLookups();
    void filterChanged();
    void statusChecked();
    void wkfNumberEdited();
    void chooseCustomer(TZComboEdit *edit, int &id);
    void chooseVehicle(TZComboEdit *edit, bool byVin);
    void takeVehicle(int carId);
    void dateButton(int range);
    void buildColumns();
    bool buildDocument(QVariant &doc, QVariantList &extra);
    void fillDisplayFields();
    void clearFilters();
    void loadDefaultSet();
    // Refuses a row of another brand while a brand is required (message shown).
    bool brandAllowsRow();
    bool brandRequiredMissing();
    // The prefix for a new repair order (kind 6, the filter's pay type and category).
    QString chooseNewPrefix();
    void afterNewRepairOrder(int newId);
    QVariant rowValue(const QString &field) const;
    bool copyWorkform(int wkfId, const QString &prefFlag, const QString &prefix, int &newId);

    std::unique_ptr<TZRpcClientDBDataset> m_result;
    std::unique_ptr<TDataSource> m_resultSource;
    std::unique_ptr<TZMemTable> m_layout;
    bool m_modal = false;
    bool m_loading = false;
    bool m_statusLocked = false;
    bool m_shownOnce = false;
    bool m_searched = false;
    bool m_autoSearch = false, m_autoOpen = false;
    int m_payerId = 0, m_ownerId = 0, m_contactId = 0, m_invUserId = 0;
    int m_senderWkfId = 0;
    QString m_projectGuid;
    int m_carId = 0;
    int m_presets[5] = {-1, -1, -1, -1, -1};
    int m_selectedId = 0;
    QString m_selectedNumber;
    int m_rowToSelect = 0;
    QString m_currentSet, m_defaultSet;
    int m_brandAtShow = 0;
    bool m_owsEnabled = false;
    QString m_lastCell;
    QSize m_designSize;
};

// The open routine: the chosen repair order id in modal use (chosenNumber its number),
// else 0.
int ShowRepairOrderSearch(const TWkfSearchPresets &presets, QString *chosenNumber, bool modal,
                          QWidget *owner = nullptr);
