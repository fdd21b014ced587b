#pragma once
// The register of the rental assets ("Állóeszközök karbantartása"): a search page over the
// assets' data and their rental state now or in a period, and the record page of one asset
// (basic data, its vehicle, accessories, memo and periods of unavailability) in new, modify
// and view mode under the asset's record lock. Opened from the menu, or as the chooser of
// an asset (free in a period when one is given).

#include "controls/zform.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class TZDBCheckComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class Tfa_asset_finance;
class Tfa_contract_search;

// What the search page asks; a pure description the window turns into the list query.
struct TAssetSearch
{
    QString name, plate, vin, orderNo;
    bool namePart = false, platePart = false, vinPart = false;
    // The checked asset kinds, asset groups and cost centres; empty: any.
    QList<int> kindIds, groupIds, costcoverIds;
    int fuelId = 0; // the vehicle's fuel; 0: any
    QString projectGuid; // the chosen project's code; empty: any
    int assetId = 0; // the asset the window was opened with
    // The state boxes: free, reserved, contracted, released, received, temporarily removed.
    bool now[6] = {false, false, false, false, false, false};
    bool period[6] = {false, false, false, false, false, false};
    QDateTime from, to; // the period; invalid = not given
    bool notValidToo = false;
    bool otherSites = false;
};

// The list query's text and its named values for a search (the period boxes count only
// with a period date; every typed value is a bound parameter).
struct TAssetQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    bool withPeriod = false;
};
TAssetQuery BuildAssetQuery(const TAssetSearch &search);

class Tfa_asset : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_asset(QWidget *owner = nullptr);
    ~Tfa_asset() override;

    // Choose mode: "&Kiválaszt" shown, Enter and a double click choose.
    void SetChooseMode(bool choose, bool newAllowed);
    // The chooser's preset: the period and group (free assets of the period), or one asset.
    void Preset(int assetId, const QString &name, int groupId, const QDateTime &start, const QDateTime &end);

    int CurrentAssetId() const;
    QString CurrentAssetName() const;
    int Mode() const { return m_mode; }
    bool HoldsLock() const { return m_lockedId > 0; }

    // Search page.
    QTabWidget *PageControlMain = nullptr;
    QWidget *tsSearch = nullptr, *tsData = nullptr;
    // The finance page of an existing asset, filled each time it is shown.
    Tfa_asset_finance *tsFinance = nullptr;
    // The contracts page: the contract search of the asset, made anew each time it is shown.
    QWidget *tsContracts = nullptr;
    Tfa_contract_search *contractSearch = nullptr;
    QLineEdit *e_s_name = nullptr, *e_s_plate = nullptr, *e_s_vin = nullptr, *e_s_orderno = nullptr;
    QCheckBox *chk_s_name = nullptr, *chk_s_plate = nullptr, *chk_s_vin = nullptr;
    TZDBCheckComboBox *ccb_s_asset_kind = nullptr, *ccb_s_asset_group = nullptr, *ccmbCostcover = nullptr;
    QComboBox *cmb_s_fuel = nullptr;
    // The project of the search and of the record (shown with the flag "project_exists").
    QLineEdit *e_s_project = nullptr, *e_project = nullptr;
    QPushButton *s_prjsel = nullptr, *b_prjsel = nullptr;
    QCheckBox *chk_now[6] = {};
    QCheckBox *chk_period[6] = {};
    TZDateEdit *de_p_from = nullptr, *de_p_to = nullptr;
    QTimeEdit *te_p_from = nullptr, *te_p_to = nullptr;
    QCheckBox *chk_not_valid = nullptr, *chk_other_sites = nullptr;
    QPushButton *btn_search = nullptr, *btn_clear_search = nullptr, *btn_set_date = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *btn_insert_asset = nullptr, *btn_update_asset = nullptr, *btn_view_asset = nullptr;
    QPushButton *btn_calendar = nullptr, *btn_list = nullptr, *btn_log = nullptr, *btn_exit = nullptr, *btn_ok = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_asset;

    // Record page.
    QLineEdit *eb_name = nullptr, *cmbe_asset_group = nullptr, *cmbe_site = nullptr, *e_orderno = nullptr;
    QPushButton *btn_group = nullptr, *btn_site = nullptr;
    QRadioButton *rb_vehicle = nullptr, *rb_accessory = nullptr;
    QDoubleSpinBox *ce_advance = nullptr, *ce_max_damage = nullptr, *ce_max_damage_percent = nullptr,
                   *ce_beszerz_value = nullptr;
    TZDateEdit *de_valid_from = nullptr, *de_valid_to = nullptr, *de_beszerz_date = nullptr;
    QComboBox *dbcmbCostcover = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QGroupBox *grp_vehicle = nullptr;
    QLineEdit *cmbe_lic_plate_num = nullptr, *cmbe_vin = nullptr;
    QPushButton *btn_vehicle = nullptr;
    QLabel *lbl_model = nullptr, *lbl_licence = nullptr, *lbl_fuel = nullptr, *lbl_tank = nullptr,
           *lbl_car_valid = nullptr, *lbl_tolls = nullptr, *lbl_km = nullptr,
           *lbl_km_from = nullptr;
    QListWidget *ListBox2 = nullptr;
    QPushButton *btn_accessories = nullptr;
    TZcxGrid *grid_nodisp = nullptr;
    TZcxGridDBTableView *tv_nodisp = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_nodisp;
    QPushButton *btnNoDispoNew = nullptr, *btnNoDispoEdit = nullptr, *btnNoDispoDel = nullptr;
    QPushButton *btn_modify = nullptr, *btn_save_asset = nullptr, *btn_cancel = nullptr, *btn_workforms = nullptr;

    void btn_searchClick();
    void btn_clear_searchClick();
    void btn_insert_assetClick();
    void b_mod_recClick();
    void btn_view_assetClick();
    void btn_modifyClick();
    // True when saved; false when a check refused it (the message shown).
    bool btn_save_assetClick();
    void btn_cancelClick();
    void btn_workformsClick();
    void ChooseAssetGroup();
    void ChooseAssetVehicle();
    void DefineAccessories();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void keepLayout();
    void buildSearchPage();
    void buildDataPage();
    void updateSearchButtons();
    // Which pages may be chosen: the search page alone, or an asset's pages.
    void updatePages();
    void showAssetContracts();
    // Shows the record page of the current asset (or an empty one in mode 0).
    void showDataPage(int mode);
    // Back to the search page, releasing the lock; searches again when asked.
    void returnToSearch(bool search);
    bool lockAsset(int id, const QString &name);
    void unlockAsset();
    void loadAsset();
    void loadAccessories(int assetId);
    void loadNoDisposals();
    void applyKind();
    void applyViewMode();
    void setDirty();
    bool askSaveChanges();
    void showVehicle(int carId);
    void editNoDisposal(int mode);
    TAssetSearch searchCriteria() const;

    std::unique_ptr<TDataSource> m_source, m_nodispSource;
    // The cost centres the search offers, as the record page lists them.
    std::unique_ptr<TZRpcClientDBQuery> m_costcovers;
    std::unique_ptr<TDataSource> m_costcoverSource;
    int m_mode = 2;
    int m_currentId = 0;
    QString m_projectGuid, m_searchProjectGuid;
    QString m_currentName;
    int m_presetAssetId = 0;
    int m_lockedId = 0;
    int m_groupId = 0, m_siteId = 0, m_carId = 0;
    QString m_carGuid;
    bool m_loading = false;
    int m_datePreset = 3;
    bool m_choosing = false, m_newAllowed = true;
    // The accessory lookup: names and ids in lookup order.
    QStringList m_accNames;
    QList<int> m_accIds;
};

// The asset chooser: the chosen asset's id and name on OK, else the given id.
int ChooseAsset(int assetId, QString &assetName, int assetGroupId, const QDateTime &start,
                const QDateTime &end, bool newAllowed, QWidget *owner = nullptr);
// The menu's register.
void ShowAssetRegister();

} // namespace qiro::fleet
