#pragma once
// The promotional discounts ("Akciós engedmények"): the search page with every condition
// and discount kind, the list, and the data page that makes, changes (under a record
// lock) or shows one discount, with the editor's rules between its values.

#include "controls/zform.h"
#include "parts/master/discounts/discountrecord.h"

#include <QMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TDataSet;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// What ChooseDiscount hands over; ids 0 for none.
struct TDiscountLookup
{
    int discountId = 0, groupId = 0, statcodeTypeId = 0, statcodeId = 0, artgroupId = 0, artId = 0, catId = 0,
        custypeId = 0, marginId = 0, cusId = 0, worktypeId = 0;
    bool edit = false, registerMode = false, customerCard = false;
};

class Tdiscount_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdiscount_frm(QWidget *owner = nullptr);
    ~Tdiscount_frm() override;

    // The kinds of the two groups, in the order of the search's sort rule.
    enum Kind {
        kCounterDiscount, kCounterOwnMargin, kServiceDiscount, kServiceWork, kServiceFcj, kCounterShift,
        kServiceShift, kServiceOwnMargin, kSurcharge, kCounterMax, kServiceMax, kCounterFixed, kServiceFixed,
        kRental, kKindCount
    };

    QTabWidget *pages = nullptr;
    // Search page.
    QComboBox *cmb_group = nullptr, *cmb_agreement = nullptr, *cmb_statcode_type = nullptr;
    QListWidget *lb_custype = nullptr, *lb_margin = nullptr, *lb_artgroup = nullptr, *lb_category = nullptr,
                *lb_stock = nullptr, *lb_worktype = nullptr, *lb_sites = nullptr, *e_sites = nullptr,
                *lb_vhc_age = nullptr, *lb_statcode = nullptr;
    QCheckBox *cb_firm_company = nullptr, *cb_firm_private = nullptr, *cb_deleted = nullptr;
    // The part, customer and vehicle the search narrows to (a lookup's given ones at start).
    QLineEdit *e_s_part = nullptr, *e_s_car = nullptr;
    TZComboEdit *e_s_customer = nullptr;
    QPlainTextEdit *m_s_customer = nullptr;
    TZButton *b_s_part = nullptr, *b_s_car = nullptr;
    QCheckBox *cb_kind[kKindCount] = {};
    TZcxGridDBTableView *tv_list = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_ok = nullptr, *b_close = nullptr,
             *b_view = nullptr, *b_search = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_customer = nullptr;
    // Data page.
    QComboBox *e_group = nullptr, *e_custype = nullptr, *e_margin = nullptr, *e_artgroup = nullptr,
              *e_category = nullptr, *e_worktype = nullptr, *e_stock = nullptr, *e_multiplier = nullptr,
              *e_currency = nullptr, *e_margin_range = nullptr, *e_statcode_type = nullptr, *e_statcode = nullptr,
              *cmb_margin_range = nullptr, *e_vhc_age = nullptr;
    QLineEdit *e_part = nullptr;
    TZButton *b_e_part = nullptr;
    QRadioButton *rb_custype = nullptr, *rb_customer = nullptr, *rb_all = nullptr;
    QCheckBox *e_firm_company = nullptr, *e_firm_private = nullptr;
    QLineEdit *e_customer = nullptr, *e_car = nullptr;
    TZButton *b_e_customer = nullptr, *b_e_car = nullptr, *b_e_customer_events = nullptr;
    QPlainTextEdit *m_e_customer = nullptr;
    QDoubleSpinBox *ce_sell = nullptr, *ce_own_margin = nullptr, *ce_fixed = nullptr, *ce_shift = nullptr,
                   *ce_max = nullptr, *ce_service_sell = nullptr, *ce_service_own_margin = nullptr,
                   *ce_service_fixed = nullptr, *ce_service_shift = nullptr, *ce_service_max = nullptr,
                   *ce_work = nullptr, *ce_fcj = nullptr, *ce_surcharge = nullptr, *ce_rent = nullptr;
    QCheckBox *chk_own_margin = nullptr, *chk_max = nullptr, *chk_service_own_margin = nullptr,
              *chk_service_max = nullptr, *chk_surcharge = nullptr, *chk_counter_service = nullptr;
    TZButton *b_data_ok = nullptr, *b_data_close = nullptr, *b_ok_new = nullptr, *b_ok_next = nullptr,
             *b_hist_prev = nullptr, *b_hist_next = nullptr, *b_attachments = nullptr, *b_prev = nullptr,
             *b_next = nullptr;
    QWidget *p_log = nullptr;
    QLabel *l_recorded = nullptr, *l_changed = nullptr;

    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    TZRpcClientDBQuery *q_history() const { return m_history.get(); }
    // Steps through the shown discount's versions (-1 back, 1 on).
    void historyStep(int step);
    int CurrentId() const { return m_currentId; }
    int SearchPartId() const { return m_searchPartId; }
    int SearchCustomerId() const { return m_searchCustomerId; }
    QString SearchCarGuid() const { return m_searchCarGuid; }
    bool Editing() const { return m_new || m_modify; }

    void SetLookup(const TDiscountLookup &lookup);
    void b_searchClick();
    void b_newClick();
    void b_modifyClick();
    void b_viewClick();
    void b_deleteClick();
    // OK of the data page; `then` 0 back to the list, 1 another new one, 2 the next row.
    void saveClick(int then);
    void closeDataPage();
    // Moves the data page one row of the list (-1 back, 1 on); a row being changed gives up
    // its lock and the moved-to row is opened the same way.
    void rowStep(int step);
    // The editor's values as they would be written.
    TDiscountValues EditorValues() const;

protected:
    void done(int result) override;

private:
    void buildSearchPage(QWidget *page);
    void buildDataPage(QWidget *page);
    void loadLists();
    void criteriaChanged();
    void takeRow();
    void openDataPage();
    void clearEditor();
    void loadEditor(const TDiscountValues &v);
    void applyLocks();
    void mirror(QObject *changed);
    void releaseLock();
    TDiscountValues rowValues(int position) const;
    TDiscountValues valuesAt(const TDataSet *rows, int position) const;
    QString rowText(const char *field) const;
    void showKindColumns();

    void openHistory();
    void showHistoryRow();

    std::unique_ptr<TZRpcClientDBQuery> m_list, m_history;
    std::unique_ptr<TDataSource> m_source;
    TDiscountLookup m_lookup;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEditorCustomer(int customerId);
    // The editor's customer types, the deleted ones too when a discount is only viewed.
    void setEditorCustypes(bool withDeleted);

    void loadStatcodes(int typeId);
    void loadSearchStatcodes(int typeId);
    void choosePart();
    void chooseSearchCustomer();
    // The vehicle chooser over the plate typed in the edit: the chosen vehicle's guid (empty
    // when none was chosen), its plate written into the edit.
    QString chooseVehicle(QLineEdit *plateEdit);
    void showEditorVehicle(const QString &carGuid);

    int m_currentId = 0, m_lockedId = 0, m_editCustomerId = 0, m_editPartId = 0, m_searchPartId = 0,
        m_searchCustomerId = 0;
    QString m_searchCarGuid;
    // The vehicle of the shown discount.
    QString m_editCarGuid;
    bool m_editRight = false, m_new = false, m_modify = false, m_reload = false, m_loading = false,
         m_importerOwnMargin = false, m_sitesUsed = false, m_sizeSaved = false, m_editorCustypesWithDeleted = false;
};

// The menu's register of every discount.
void ShowDiscounts(QWidget *owner = nullptr);
// The filtered lookup; the chosen discount's id, or 0.
int ChooseDiscount(const TDiscountLookup &lookup, QWidget *owner = nullptr);
