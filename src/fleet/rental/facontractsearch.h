#pragma once
// The register of rental contracts and lends ("Szerződések"): filters on a main panel and
// three pages, a list whose columns the user chooses, saved criteria sets, and from the
// list the contract window. The list comes from one server call that gets the column
// names and a document of filter values; the window writes no SQL.

#include "controls/zform.h"
#include "framework/columndefs.h"

#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZDualListDialog;
class TZCurrencyEdit;
class TZDBCheckComboBox;
class TZRpcClientDBQuery;
class TZTabFold;
class TZcxGrid;
class TZcxGridDBTableView;
class Tsscload_frm;

namespace qiro::fleet {

// The 46 columns the list can show, in their fixed order.
const std::vector<TZColumnDef> &ContractSearchColumnDefs();

class Tfa_contract_search : public TZForm
{
    Q_OBJECT
public:
    // With a host the window lives inside it, borderless; with an owner the user's
    // default criteria set is loaded.
    explicit Tfa_contract_search(QWidget *owner = nullptr, QWidget *host = nullptr);
    ~Tfa_contract_search() override;

    void Search();
    // The filter document the next search sends (also what the tests read).
    QVariant FilterDocument() const;
    QStringList ShownFieldNames() const;
    // The shown fields by definition index, and the columns built from them.
    void SetShownFields(const QList<int> &indexes);
    void BuildGridColumns();
    void ClearFilters();
    void SaveCriteria();
    void LoadCriteria(Tsscload_frm &load);
    void LoadDefaultCriteria();
    void NewClick();
    void UpdateClick();
    void DefineFieldsClick();
    // Chooser of one customer's contracts.
    void SetChooserMode(int customerId, int kindIndex);
    // The page flags: 2 when the page holds a filter, else 1.
    int PageFlag(int page) const;

    int SelectedContractId() const { return m_contractId; }
    int SelectedLendId() const { return m_lendId; }
    int Rows() const;

    QLineEdit *contract_id = nullptr, *e_s_RegistrationNumber = nullptr, *e_s_VinNumber = nullptr,
              *invoice_no = nullptr, *e_approval = nullptr, *driver_memo = nullptr;
    TZComboEdit *cbe_s_customer = nullptr, *cbe_s_driver = nullptr, *cbe_s_asset = nullptr, *cbe_s_brand = nullptr,
                *cbe_s_Model = nullptr;
    // Users of the reservation, the contract, the release and the return.
    // Users of the lend's steps: reservation, contract, release, receive, bid, billing.
    TZComboEdit *cbe_users[6] = {};
    QPlainTextEdit *m_search = nullptr;
    QCheckBox *cb_now[6] = {}, *cb_period[6] = {}, *cb_all_items = nullptr, *cb_canceled = nullptr,
              *cb_reg_part = nullptr, *cb_vin_part = nullptr, *cb_no_asset = nullptr, *cb_no_real_group = nullptr,
              *cb_no_group = nullptr, *cb_not_same_group = nullptr;
    QRadioButton *rb_search_type[3] = {}, *rb_type[4] = {};
    QButtonGroup *rgrp_s_search_type = nullptr, *rgrp_type = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QTimeEdit *te_from = nullptr, *te_to = nullptr;
    // Asset kinds, asset groups, issued groups, fuels, borrow types, price lists, price types.
    TZDBCheckComboBox *ccb_s_asset_kind = nullptr, *ccb_s_assset_group = nullptr, *ccb_s_real_assset_group = nullptr,
                      *ccb_s_fuel = nullptr, *ccb_s_borrowtypes = nullptr, *ccb_s_pricelists = nullptr,
                      *ccb_s_pricetypes = nullptr;
    TZCurrencyEdit *ce_s_intfrom = nullptr, *ce_s_intto = nullptr;
    QListWidget *lb_sites[3] = {}, *lboxFields = nullptr;
    QTabWidget *pc_filters = nullptr;
    // Folds the filter pages to their tab row (the tab clicked last) and unfolds them.
    TZTabFold *filterFold = nullptr;
    // The row of the search buttons, with the arrow that hides the main panel and the pages.
    QWidget *p_buttons = nullptr;
    QToolButton *btn_hide_search = nullptr;
    // The project chosen on "Egyéb keresés" (its guid) and its shown name.
    QLineEdit *e_project = nullptr;
    QPushButton *b_prjsel = nullptr;
    QWidget *p_main = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *TV_contracts = nullptr;
    QPushButton *btn_search = nullptr, *btn_new = nullptr, *btn_update = nullptr, *btn_ok = nullptr,
                *btn_close = nullptr, *btn_clear = nullptr, *btn_define = nullptr, *btn_save = nullptr,
                *btn_load = nullptr, *btn_export = nullptr, *btn_print = nullptr, *btn_set_date = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_contracts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool IsFilterPicker(const TZComboEdit *edit) const;

private:
    void BuildLayout(QWidget *host);
    void FillSites();
    void ChooseBrandClick();
    void ChooseModelClick();
    QString m_projectCode;
    void FillFieldLists();
    void ChooseCustomerFor(TZComboEdit *edit);
    void TakeRow();
    void SetPageFlags();
    void OpenContract(bool fresh);

    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_sites;
    std::unique_ptr<class TZMemTable> m_layout;
    int m_contractId = 0, m_lendId = 0, m_datePreset = 2;
    bool m_loading = true, m_chooser = false;
};

void ShowContractSearchFromMenu();
// The register shown modally; true with the contract and lend of the chosen row.
bool ShowContractSearch(int &contractId, int &lendId, QWidget *owner = nullptr);
// A picker of one customer's contracts; kindIndex -1 leaves the borrow kind free, else
// fixes it (0 intern, 1 extern, 2 contract, 3 service). 0 when nothing was chosen. It
// opens without owner, as a window of its own.
int ChooseContract(int customerId, int kindIndex);
// The chooser's kind index of a borrow type's kind code ("I", "E", "K", "S"); -1 for another.
int ContractKindIndex(const QString &kind);

} // namespace qiro::fleet
