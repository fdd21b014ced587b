#pragma once
// The full-screen schedule display of the workshop: today's bookings, repair-order work
// and attendance of every mechanic as read-only blocks, one column per mechanic, read
// again on a timer. Meant for a wall screen; it is closed with Alt+F4.

#include "controls/zform.h"
#include "frontoffice/core/scheduleboard.h"

#include <QDate>

class QTimer;
class TZRpcClientDBDataset;
class TZcxScheduler;

class Tfrm_schedule_workers_show : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_schedule_workers_show(QWidget *owner = nullptr);
    ~Tfrm_schedule_workers_show() override;

    TZcxScheduler *cal = nullptr;
    QTimer *Timer1 = nullptr;

    // Reads the columns and entries of today again; the timers stand still meanwhile
    // and run again afterwards, also after a failed read.
    void re_fresh();

    const qiro::frontoffice::TScheduleBrandOptions &Options() const { return m_options; }
    QDate ShownDay() const { return m_day; }

private:
    void SetOptions();
    void refresh_workers();
    void Refresh_data();
    QVariantMap requestDocument(bool withPeriod) const;

    std::unique_ptr<TZRpcClientDBDataset> q_header, q_not_work_data, q_work_data, q_brand_options;
    qiro::frontoffice::TScheduleBrandOptions m_options;
    QDate m_day;
    bool m_optionsRead = false;
    bool m_refreshing = false;
};

// Tells how the window is closed, then shows the display modally.
void ShowScheduleWorkersDisplay(QWidget *owner);
