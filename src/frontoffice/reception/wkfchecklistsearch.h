#pragma once
// "Interaktív munkafelvétel - Munkalap kiválasztás": the repair orders whose vehicle health
// check the adviser starts or continues on the tablet, found by the adviser's current work
// or by free criteria; the list printed or exported with its criteria.

#include "controls/zform.h"
#include "frontoffice/core/checklistsearch.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

class TWKF_Checklist_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TWKF_Checklist_search_frm(QWidget *owner = nullptr);
    ~TWKF_Checklist_search_frm() override;

    // The criteria as the controls hold them.
    qiro::frontoffice::TChecklistSearchCriteria BuildSearchCriteria() const;
    void ResetSearchCriteria();
    void btn_searchClick();
    void btn_ford_echeckClick();
    void btn_listClick();
    // The selected rows' checks to the manufacturer's central reporting, then a new search.
    void btn_exportClick();
    void btn_show_export_logClick();
    // Saved criteria sets of the window: save, load, the user's default.
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void b_criteria_deleteClick();
    void LoadDefaultSearchCriteria();
    void ApplySavedCriteria(Tsscload_frm *load);
    // The captions the brand's checklist master data give the window and its e-CHECK button.
    void ZFormShow();
    int SearchType() const;
    void SetSearchType(int type);
    TZRpcClientDBDataset *Result() const { return md_search.get(); }
    // The current row's repair order, 0 when none.
    int CurrentRepairOrderId() const;

    QGroupBox *rgb_searchType = nullptr, *gb_search_base_parameters = nullptr, *gb_search_others = nullptr;
    QRadioButton *rb_session = nullptr, *rb_manual = nullptr;
    TZComboEdit *cmbe_customer = nullptr, *cmbe_repair_order = nullptr, *cmbe_checklist_create_user = nullptr,
                *cmbe_checklist_last_modfify_user = nullptr, *cmbe_checklist_finalize_user = nullptr,
                *cmbe_checklist_export_user = nullptr;
    QLineEdit *eb_vehicle_vin = nullptr, *eb_vehicle_registration_number = nullptr;
    TZDateEdit *de_checklist_create_date_from = nullptr, *de_checklist_create_date_to = nullptr,
               *de_checklist_last_modfify_date_from = nullptr, *de_checklist_last_modfify_date_to = nullptr,
               *de_checklist_finalize_date_from = nullptr, *de_checklist_finalize_date_to = nullptr,
               *de_checklist_export_date_from = nullptr, *de_checklist_export_date_to = nullptr;
    TZButton *btn_checklist_create_date = nullptr, *btn_checklist_last_modfify_date = nullptr,
             *btn_checklist_finalize_date = nullptr, *btn_checklist_export_date = nullptr;
    // The preset last chosen in each range's dialog (-1: none), in the order of the buttons.
    int m_presets[4] = {-1, -1, -1, -1};
    QCheckBox *chk_list_closed_repair_orders = nullptr, *chk_list_repair_orders_if_checklist_exists = nullptr,
              *chk_list_repair_orders_if_checklist_checked_fully = nullptr, *chk_list_repair_orders_if_finalized = nullptr,
              *chk_list_repair_orders_if_exported = nullptr;
    TZDBCheckComboBox *dbccmb_site = nullptr, *dbccmb_repair_order_status = nullptr, *dbccmb_make = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_search = nullptr, *btn_ford_echeck = nullptr, *btn_list = nullptr, *btn_cancel = nullptr;
    TZButton *btn_export = nullptr, *btn_show_export_log = nullptr;
    TZButton *b_sscsave = nullptr, *btn_feltetelek = nullptr, *b_criteria_delete = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void runChooser(TZComboEdit *edit);
    void filterChanged();
    void updateButtons();
    void chooseCustomer();
    void chooseRepairOrder();
    void chooseUser(TZComboEdit *edit);
    bool sendingShown() const;

    QVariant currentValue(const char *field) const;
    QList<TZComboEdit *> savedComboEdits() const;
    QList<QCheckBox *> switches() const;
    QList<QPair<TZDateEdit *, TZDateEdit *>> ranges() const;

    bool m_loading = false;
    bool m_shown = false;
    QList<QPair<QLabel *, QWidget *>> m_labels;
    QButtonGroup *m_searchType = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> md_search;
    std::unique_ptr<TDataSource> ds_search;
};

// Opens the search modally.
void ShowChecklistSearch(QWidget *owner = nullptr);
