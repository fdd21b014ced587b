#pragma once
// "CFM Predikált kapacitások tervezése": the hours each worker of a capacity type's worker
// group is expected to give, one column per day of a period under its month, a cell being
// hours or a short code; edited in a mode of its own and saved as the changed cells only.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBBandedTableView;

class TZCFM_pred_capacity_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_pred_capacity_frm(QWidget *owner = nullptr);
    ~TZCFM_pred_capacity_frm() override;

    // The period's day columns under their months, then the workers and their values.
    void BuildDayColumns();
    void LoadCapacityWorkers();
    void LoadCapacityValues();
    void UpdatePredCapacityControls();
    void btn_editClick();
    void btn_saveClick();
    void btn_cancelClick();
    bool EditMode() const { return m_editMode; }
    int DayCount() const { return m_days; }
    QDate PeriodStart() const { return m_from; }
    // The cell of a worker and a day index as edited (empty without the worker).
    QString Cell(int workerId, int day) const;

    QComboBox *cbx_capacity_type = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_set_date = nullptr, *btn_setdate = nullptr, *btn_edit = nullptr, *btn_save = nullptr,
             *btn_cancel = nullptr, *b_close = nullptr;
    QWidget *pnl_grid = nullptr;
    TZcxGrid *cx_grid = nullptr;
    TZcxGridDBBandedTableView *cx_gridTV1 = nullptr;

private:
    int capacityType() const;
    int m_days = 0;
    QDate m_from;
    bool m_editMode = false, m_loading = false;
    int m_datePreset = -1;
    std::unique_ptr<TZMemTable> mem_workers;
    std::unique_ptr<TDataSource> ds_workers;
};

void ShowZCFMPredCapacity(QWidget *owner = nullptr);
