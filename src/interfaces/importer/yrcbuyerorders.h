#pragma once
// The dealer's buyer orders at the importer around the order entry: the unsent temporary
// orders to continue or a new one to start, the search of sent orders by heads or by
// items, and one sent order read-only with its print.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

// "Otvorené objednávky": closes with OK (continue the current row), No (a new order) or
// Cancel (nothing).
class Ttemp_border_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Ttemp_border_frm(QWidget *owner = nullptr);
    ~Ttemp_border_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_new = nullptr, *btn_continue = nullptr, *btn_exit = nullptr;
    TZRpcClientDBDataset *mem_items() const { return m_items.get(); }
    int CurrentTempId() const;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
};

class Tborder_head_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tborder_head_search_frm(bool byItems, QWidget *owner = nullptr);
    ~Tborder_head_search_frm() override;

    QCheckBox *chk_by_items = nullptr;
    // Recorded, approved, submitted, partly arrived, arrived, partly fulfilled, fulfilled,
    // cancelled.
    QCheckBox *chk_state[8] = {};
    TZDateEdit *de_date_from = nullptr, *de_date_to = nullptr, *de_estdate_from = nullptr, *de_estdate_to = nullptr;
    TZButton *btn_dates = nullptr, *btn_estdates = nullptr;
    QLineEdit *e_ordernum = nullptr, *e_cusordernum = nullptr, *e_artnum = nullptr;
    TZcxGrid *cxg_head = nullptr, *cxg_items = nullptr;
    TZcxGridDBTableView *tv_head = nullptr, *tv_items = nullptr;
    TZButton *btn_seach = nullptr, *btn_orderbview = nullptr, *btn_print = nullptr, *btn_exit = nullptr;
    TZRpcClientDBDataset *mem_head() const { return m_head.get(); }
    TZRpcClientDBDataset *mem_items() const { return m_items.get(); }

    void btn_seachClick();
    void btn_orderbviewClick();
    // Heads or items: both result sets are emptied.
    void chk_by_itemsClick();

private:
    std::unique_ptr<TZRpcClientDBDataset> m_head, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemsSource;
};

class Tborder_view_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tborder_view_frm(int headId, QWidget *owner = nullptr);
    ~Tborder_view_frm() override;

    QLineEdit *e_order_num = nullptr, *e_cus_order_num = nullptr, *e_order_type = nullptr, *e_order_memo = nullptr,
              *e_order_state = nullptr, *e_order_date = nullptr, *e_est_date = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_print = nullptr, *btn_exit = nullptr;
    TZRpcClientDBDataset *mem_items() const { return m_items.get(); }

private:
    int m_headId = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
};

// With no unsent order the entry opens for a new one at once; else the list decides. False
// when nothing was opened.
bool ShowOpenBuyerOrders(QWidget *owner = nullptr);
void ShowBuyerOrderSearch(bool byItems);
void ShowBuyerOrderView(int headId);
