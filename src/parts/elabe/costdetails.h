#pragma once
// The stock-change bookings already posted ("Feladott költségek(LAB)"): their heads by
// voucher number, period and creation date, the posted sums of one head by line, the stock
// moves behind one line down to their vouchers; a booking is queued for the accounting.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tcost_details_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcost_details_frm(QWidget *owner = nullptr);
    ~Tcost_details_frm() override;

    QTabWidget *pages = nullptr;
    QLineEdit *e_vnum_from = nullptr, *e_vnum_to = nullptr;
    TZDateEdit *de_period_from = nullptr, *de_period_to = nullptr, *de_cre_from = nullptr, *de_cre_to = nullptr;
    QPushButton *b_period = nullptr, *b_created = nullptr, *b_search = nullptr, *b_details = nullptr,
                *b_send = nullptr, *b_all = nullptr, *b_xls = nullptr, *b_print = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *tv_heads = nullptr, *tv_sums = nullptr, *tv_items = nullptr, *tv_all = nullptr;
    QLineEdit *e_head_id = nullptr, *e_head_value = nullptr, *e_head_period = nullptr, *e_head_created = nullptr;

    TZRpcClientDBQuery *q_heads() const { return m_heads.get(); }
    TZRpcClientDBQuery *q_sums() const { return m_sums.get(); }
    TZRpcClientDBQuery *q_items() const { return m_items.get(); }
    TZRpcClientDBDataset *q_all() const { return m_all.get(); }

    void b_searchClick();
    void b_detailsClick();
    void b_closeClick();
    void b_sendClick();
    // Every subcontractor item of the period, on its own tab.
    void b_allClick();

private:
    void filterChanged();
    void openSums();
    void openItems();
    void openAllItems();
    void openDocument();
    QVariant headValue(const char *field) const;
    QVariant rowValue(TZRpcClientDBQuery *q, TZcxGridDBTableView *view, const char *field) const;
    void gridOutput(bool print);

    TZcxGrid *m_headGrid = nullptr, *m_sumGrid = nullptr, *m_itemGrid = nullptr, *m_allGrid = nullptr;
    std::unique_ptr<TDataSource> m_headSource, m_sumSource, m_itemSource, m_allSource;
    std::unique_ptr<TZRpcClientDBQuery> m_heads, m_sums, m_items;
    std::unique_ptr<TZRpcClientDBDataset> m_all;
    bool m_itemsOfSubcontractors = false;
    bool m_loading = false;
};
