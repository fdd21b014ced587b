#pragma once
// The shift planner ("Műszak beosztás tervező"): the workers of a group by the days of a
// period grouped by month, each cell the worker's shift that day; edited in edit mode
// and saved cell by cell where it changed.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBBandedTableView;
class TZDateEdit;
class TZMemTable;

class Tworking_shift_worker_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworking_shift_worker_frm(QWidget *owner = nullptr);
    ~Tworking_shift_worker_frm() override;

    QComboBox *cb_group = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *btn_interval = nullptr, *btn_set = nullptr, *btn_edit = nullptr, *btn_save = nullptr, *btn_cancel = nullptr,
             *b_close = nullptr;
    QWidget *pnl_grid = nullptr;
    TZcxGrid *cx_grid = nullptr;
    TZcxGridDBBandedTableView *tv = nullptr;

    TZMemTable *Table() const { return m_table.get(); }
    QDate PeriodStart() const { return m_from; }
    int Days() const { return m_days; }
    bool EditMode() const { return m_editMode; }

    // "Beállít": the day columns and month bands of the period, then the workers.
    void BuildGrid();
    void LoadWorkers();
    void LoadAssignments();
    void btn_saveClick();

private:
    void setEditMode(bool on);

    std::unique_ptr<TZMemTable> m_table;
    std::unique_ptr<TDataSource> m_source;
    QList<QPair<QVariant, QString>> m_shifts;
    QDate m_from;
    int m_days = 0;
    int m_preset = -1;
    bool m_editMode = false, m_loading = false;
};

void ShowWorkingShiftWorkers(QWidget *owner);
