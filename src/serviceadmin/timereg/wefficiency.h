#pragma once
// The technician efficiency report ("Műhely teljesítmény"): per mechanic and period the
// attendance time, the productive time recorded on repair-order jobs and the labour time
// invoiced for that work; for one mechanic the breakdown by day, week or month and the
// items of one period. The server computes every figure from the statements built here.

#include "controls/zform.h"
#include "serviceadmin/core/wefficiencysql.h"

#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

class Tworker_efficiency_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworker_efficiency_frm(QWidget *owner = nullptr);
    ~Tworker_efficiency_frm() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *b_interval = nullptr;
    TZDBLookupComboBox *cb_worktype = nullptr, *cb_skill = nullptr, *cb_worker = nullptr, *dbc_site = nullptr;
    QLabel *lbl_skill = nullptr, *lbl_site = nullptr, *lbl_worker_name = nullptr;
    QCheckBox *chk_nemszamlazott = nullptr, *chk_del_link = nullptr, *chk_by_paytype = nullptr;
    QRadioButton *rbtn_dayView = nullptr, *rbtn_weekView = nullptr, *rbtn_monthView = nullptr;
    QWidget *pnl_filter = nullptr, *pnl_details = nullptr;
    QTabWidget *pc_details = nullptr;
    TZcxGrid *grid_sum = nullptr, *grid_weekly = nullptr, *grid_detail = nullptr;
    TZcxGridDBTableView *tv = nullptr, *tv_weekly = nullptr, *tv_detail = nullptr;
    TZButton *b_search = nullptr, *btn_details = nullptr, *btn_return = nullptr, *b_print = nullptr, *b_xls = nullptr,
             *b_close = nullptr;

    TZRpcClientDBQuery *q_sum() const { return m_sum.get(); }
    TZRpcClientDBQuery *q_details() const { return m_details.get(); }
    TZRpcClientDBQuery *q_items() const { return m_items.get(); }

    // The filters as the statements take them, and the period they read.
    qiro::serviceadmin::TEfficiencyFilter Filter() const;
    qiro::serviceadmin::TEfficiencyPeriod Period() const;

    void b_searchClick();
    void btn_detailsClick();
    void btn_returnClick();
    void chk_by_paytypeClick();

private:
    void filterChanged();
    void reloadWorkers();
    void openItems();
    void updateButtons();
    void exportShown(bool print);
    QString periodKind() const;

    std::unique_ptr<TZRpcClientDBQuery> m_sum, m_details, m_items;
    std::unique_ptr<TDataSource> ds_sum, ds_details, ds_items;
    int m_worker = 0;
    QString m_workerName;
    bool m_loading = false;
};
