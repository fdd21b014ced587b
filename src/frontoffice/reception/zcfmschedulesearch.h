#pragma once
// "Időpont keresés": booked slots of every service type found by customer, plate or any
// of their texts within a period; the chosen one is handed back so that the planner can
// go to its service type, day and slot.

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class TZCFM_schedule_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_schedule_search_frm(QWidget *owner = nullptr);
    ~TZCFM_schedule_search_frm() override;

    void btn_searchClick();
    void cxg_searchTV1DblClick();
    void btn_set_dateClick();
    int RowCount() const;
    // The focused result row's slot (zero and invalid without a row).
    int QueueId() const;
    int ServiceTypeId() const;
    QDateTime ScheduleDate() const;

    QLineEdit *e_name = nullptr, *e_lic_plate = nullptr, *e_fulltext = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_set_date = nullptr, *btn_search = nullptr, *btn_ok = nullptr, *btn_cancel = nullptr;
    TZcxGrid *cxg_search = nullptr;
    TZcxGridDBTableView *cxg_searchTV1 = nullptr;

private:
    std::unique_ptr<TZRpcClientDBQuery> qry_search;
    std::unique_ptr<TDataSource> ds_search;
    int m_datePreset = 0;
};

// The chosen slot's service type, date-time and queue id; false when the user cancelled.
bool ChooseZCFMAppointment(int &serviceTypeId, QDateTime &scheduleDate, int &queueId, QWidget *owner = nullptr);
