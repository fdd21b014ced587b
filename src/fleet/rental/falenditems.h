#pragma once
// The other billable items of a lend on the lend window: the list with its amounts, and
// new, modify, view and delete by the lend's and its contract's state and the rights. An
// item that reached an invoice stays as it is once the lend is billed.

#include "fleet/core/lenditems.h"

#include <QWidget>

#include <memory>

class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

namespace qiro::fleet {

// What the lend window tells its item list about the lend.
struct TLendItemsOwner
{
    int lendId = 0, lendState = 0, contractState = 0, exportType = 0, taxId = 0, decimals = 2;
    QString exportFlag, currencyName, projectGuid;
};

class TFA_lend_items : public QWidget
{
    Q_OBJECT
public:
    explicit TFA_lend_items(QWidget *parent = nullptr);
    ~TFA_lend_items() override;

    void ReloadLendItems(const TLendItemsOwner &owner);
    void UpdateItemButtons();
    void NewItemClick();
    void EditItemClick(bool viewOnly);
    void DeleteItemClick();

    int CurrentItemId() const { return m_currentItem; }
    bool CurrentUninvoiced() const { return m_uninvoiced; }
    int Rows() const;
    // The current item may still go to billing.
    bool CurrentBillable() const { return m_buttons.bill; }

    TZcxGrid *grid_inv_items = nullptr;
    TZcxGridDBTableView *tv_inv_items = nullptr;
    QPushButton *btn_new_inv_item = nullptr, *btn_edit_inv_item = nullptr, *btn_view_inv_item = nullptr,
                *btn_delete_inv_item = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qry_items;

signals:
    // An item was written or deleted; the lend's totals changed.
    void ItemsChanged();
    // The current item or what may be done with it changed.
    void CurrentItemChanged();

private:
    void ItemsScrolled();
    void Reopen();

    TLendItemsOwner m_owner;
    std::unique_ptr<TDataSource> ds_items;
    TLendItemButtons m_buttons;
    int m_currentItem = 0;
    bool m_uninvoiced = true, m_loading = false;
};

} // namespace qiro::fleet
