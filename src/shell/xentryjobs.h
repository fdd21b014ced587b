#pragma once
// The chooser of the diagnostic system's work orders that are not yet paired with a
// repair order of the vehicle.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZMemTable;

class Txentry_job_choose_frm : public TZForm
{
    Q_OBJECT
public:
    // The answers of the window besides OK (1) and cancel (2).
    static constexpr int mrNewWorkOrder = 5;

    explicit Txentry_job_choose_frm(QWidget *owner = nullptr);
    ~Txentry_job_choose_frm() override;

    QLabel *lbl_info = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_cancel = nullptr;
    std::unique_ptr<TZMemTable> q_jobs;

    // Fills q_jobs from the array of jobs ("jobid", "creationDate", "DESCRIPTION").
    void LoadJobs(const QVariant &jobs);
    // The focused row's "jobid"; empty without a row.
    QString FocusedJobId() const;

protected:
    // Escape asks for a new work order.
    void reject() override;

private:
    std::unique_ptr<TDataSource> m_source;
};
