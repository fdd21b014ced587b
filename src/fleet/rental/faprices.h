#pragma once
// Price-list editing: the rental intervals (price types) of a price list and, per
// interval, the values of each asset group (price, free km, over-km price, penalty); a
// list another site manages is shown read-only.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TZButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

class Tfa_prices : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_prices(QWidget *owner = nullptr);
    ~Tfa_prices() override;

    QComboBox *dblcbox_price_list = nullptr;
    QLabel *l_valid = nullptr, *l_type = nullptr, *l_price_type = nullptr, *l_site_name = nullptr;
    TZcxGrid *grid_price = nullptr, *grid_group = nullptr;
    TZcxGridDBTableView *tv_price = nullptr, *tv_group = nullptr;
    QPushButton *btn_new_price_type = nullptr, *btn_delete_price_type = nullptr;
    QPushButton *btn_new_asset_group = nullptr, *btn_edit_asset_group = nullptr, *btn_set_default = nullptr,
                *btn_delete_asset_group = nullptr, *btnSync = nullptr, *btn_exit = nullptr;
    QCheckBox *chk_deleted_too = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_PRICE, q_asset_group;

    int PriceListId() const { return m_listId; }
    int CurrentPriceId() const { return m_priceId; }
    // Chooses the list by its id (0: none) and reloads.
    void ChooseList(int listId);

    void btn_new_price_typeClick();
    void btn_delete_price_typeClick();
    void btn_new_asset_groupClick();
    void btn_edit_asset_groupClick();
    void btn_set_defaultClick();
    void btn_delete_asset_groupClick();
    void btnSyncClick();

private:
    void refresh(bool full);
    bool ownSiteList() const;
    QVariantMap listRow() const;

    std::unique_ptr<TDataSource> m_priceSource, m_groupSource;
    int m_listId = 0;
    int m_priceTypeId = 0;
    int m_priceId = 0;
    int m_groupId = 0;
    bool m_loading = false;
};

// The value dialog: one asset group's four values (price value id > 0) or the checked
// columns of every asset group of the price (id 0). True when the update was made.
bool EditPriceValues(int priceValueId, int mode, int priceId, const QString &listName,
                     const QString &typeName, const QString &groupName, double price, int freeKm,
                     double upKmPrice, double penalty, QWidget *owner = nullptr);

class Tfa_prices_insupd : public TZForm
{
    Q_OBJECT
public:
    explicit Tfa_prices_insupd(QWidget *owner = nullptr);
    QLabel *l_list = nullptr, *l_type = nullptr, *l_group = nullptr;
    QDoubleSpinBox *ce_price = nullptr, *ce_up_km_price = nullptr, *ce_penale = nullptr;
    QSpinBox *ce_free_km = nullptr;
    QCheckBox *chk_price = nullptr, *chk_free_km = nullptr, *chk_up_km_price = nullptr, *chk_penale = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    int priceValueId = 0, mode = 1, priceId = 0;
    bool saved = false;
    void Setup();
    void btn_OkClick();
};

// The menu's window.
void ShowPriceListEditing();

} // namespace qiro::fleet
