#pragma once
// "Repair Order's Productive Times": the live jobs of a repair order, the labour-type
// items of the current job with their production state, and the worker times booked on
// the current item; items are added, changed and deleted through the work item editor,
// and the labour of the repair order can be split between workers. The repair order is
// locked while the window is open.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tworknorma_frm : public TZForm
{
    Q_OBJECT
public:
    Tworknorma_frm(int workOrderId, int payerId, const QString &plate, const QString &number, QWidget *owner = nullptr);
    ~Tworknorma_frm() override;

    void RefreshJobs();
    void RefreshItems(int itemId = 0);
    int JobCount() const;
    int ItemCount() const;
    int CurrentJob() const;
    int CurrentItem() const;

    QLineEdit *e_regnum = nullptr, *e_wnumber = nullptr;
    TZcxGridDBTableView *g_job = nullptr, *g_jobitem = nullptr, *g_srm = nullptr;
    TZButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_group_norm = nullptr, *b_group_workers = nullptr,
             *b_close = nullptr;

    void b_newClick();
    void b_modClick();
    void b_delClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void JobChanged();
    void ItemChanged();
    void UpdateButtons();
    // The repair order's total against its approved estimate (a warning only).
    void CheckPriceLimit();
    QVariant JobValue(const char *field) const;
    QVariant ItemValue(const char *field) const;

    std::unique_ptr<TZRpcClientDBQuery> q_job, q_jobitem, q_srm;
    std::unique_ptr<TDataSource> m_jobSource, m_itemSource, m_srmSource;
    int m_workOrderId = 0, m_payerId = 0;
    QString m_plate, m_number;
    // The vehicle's age band and VIN, which price the parts of a new item.
    int m_vhcAgeCategory = 0;
    QString m_vin;
    bool m_filling = false;
};

void OpenRepairOrderNorms(QWidget *owner, int workOrderId, int payerId, const QString &plate, const QString &number);
