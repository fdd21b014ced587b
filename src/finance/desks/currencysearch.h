#pragma once
// The currency stock of a currency cash desk (kind "C") or a foreign-currency bank account
// (kind "B"): its movements in a period (`Tfrm_curr_search`) and the parcels it holds on a
// day (`Tfrm_curr_InventoryList`), grouped by document item.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class TCurrencyStockList : public TZForm
{
    Q_OBJECT
public:
    TCurrencyStockList(QWidget *owner, const QString &kind, bool inventory);
    ~TCurrencyStockList() override;

    QComboBox *penztComboBox = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *b_search = nullptr, *b_list = nullptr, *b_expand = nullptr, *b_collapse = nullptr,
                *b_close = nullptr, *b_interval = nullptr, *b_sscsave = nullptr, *b_sscload = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBDataset *q_tetelek() const { return m_rows.get(); }
    void b_searchClick();
    // Saved criteria: the grid's layout as a set of the window, and a set read back.
    void b_sscsaveClick();
    void b_sscloadClick();
    int SavedSetFormId() const { return m_inventory ? 603 : 602; }

private:
    void applyLayout();

    QString m_kind;
    bool m_inventory = false;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    // The layout rows of the set last read (m_grid_widhts).
    std::unique_ptr<TZMemTable> m_layout;
};

class Tfrm_curr_search : public TCurrencyStockList
{
    Q_OBJECT
public:
    Tfrm_curr_search(QWidget *owner, const QString &kind) : TCurrencyStockList(owner, kind, false) {}
};

class Tfrm_curr_InventoryList : public TCurrencyStockList
{
    Q_OBJECT
public:
    Tfrm_curr_InventoryList(QWidget *owner, const QString &kind) : TCurrencyStockList(owner, kind, true) {}
};

void ShowCurrencySearch(QWidget *owner, const QString &kind);
void ShowCurrencyInventory(QWidget *owner, const QString &kind);
void RegisterCurrencyStockLists();
