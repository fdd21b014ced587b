#pragma once
// The service performance report ("Szerviz teljesítmény riport"): for the repair orders
// opened or invoiced in the given periods, the planned and productive hours, the sold
// labour hours, the invoiced values and the profits per repair order, and the hours per
// worker. One server call fills both lists.

#include "controls/zform.h"

#include <memory>

class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZRpcClientDBDataset;

class Tworkform_work_worker_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworkform_work_worker_report_frm(QWidget *owner = nullptr);
    ~Tworkform_work_worker_report_frm() override;

    TZDateEdit *de_cre_date_from = nullptr, *de_cre_date_to = nullptr, *de_inv_date_from = nullptr,
               *de_inv_date_to = nullptr;
    TZButton *b_cre_interval = nullptr, *b_inv_interval = nullptr;
    QTabWidget *pc_main = nullptr;
    TZcxGrid *grid_wkfs = nullptr, *grid_workers = nullptr;
    TZcxGridDBTableView *tv_wkfs = nullptr, *tv_workers = nullptr;
    TZButton *b_search = nullptr, *b_view = nullptr, *b_close = nullptr;

    TZRpcClientDBDataset *Wkfs() const { return m_wkfs.get(); }
    TZRpcClientDBDataset *Workers() const { return m_workers.get(); }

    // The document the search sends.
    QVariantMap RequestValues() const;
    void b_searchClick();
    void b_viewClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_wkfs, m_workers;
    std::unique_ptr<TDataSource> ds_wkfs, ds_workers;
    int m_crePreset = -1, m_invPreset = -1;
};

void ShowWorkByWorkerReport(QWidget *owner);
