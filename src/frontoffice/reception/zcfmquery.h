#pragma once
// "Kihívások riport": the customer queue of a service type over a period with its
// appointment, arrival, call and waiting times, filtered by arrival and call state; a
// customer who arrived today can be called from here.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class TZCFM_Query_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_Query_frm(QWidget *owner = nullptr);
    ~TZCFM_Query_frm() override;

    void btn_searchClick();
    void btn_callClick();
    void btn_set_dateClick();
    // The current row's queue id (0 without a row).
    int CurrentQueueId() const;
    int RowCount() const;

    QComboBox *cb_service_type = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_set_date = nullptr, *btn_search = nullptr, *btn_call = nullptr, *b_close = nullptr;
    QCheckBox *chk_arrival = nullptr, *chk_waiting = nullptr, *chk_noArrival = nullptr, *chk_arrivalOK = nullptr,
              *chk_lateArrival = nullptr, *chk_sessionStart = nullptr;
    TZcxGrid *cx_grid = nullptr;
    TZcxGridDBTableView *tv_data = nullptr;

protected:
    void done(int result) override;

private:
    void callButton();
    std::unique_ptr<TZRpcClientDBQuery> qry_data;
    std::unique_ptr<TDataSource> ds_data;
    bool m_loading = false;
    int m_datePreset = 0;
};

void ShowZCFMQuery(QWidget *owner = nullptr);
