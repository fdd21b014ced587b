#pragma once
// The attendance sheet of the workshop ("Jelenléti ív"): the workers' attendance entries as
// coloured blocks on the planning grid, one column per worker of a group on one day, or
// the days of a week or month; entries are created, changed, viewed and deleted here.

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QLabel;
class TData;
class TDataSource;
class TZButton;
class TZCalendar;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

class Tschedule_attendance_register_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tschedule_attendance_register_frm(QWidget *owner = nullptr);
    ~Tschedule_attendance_register_frm() override;

    TZCalendar *cal = nullptr;
    TZButton *bprev_week = nullptr, *bprev_day = nullptr, *bnext_day = nullptr, *bnext_week = nullptr;
    TZButton *bGoToToday = nullptr, *bGoToDate = nullptr;
    TZButton *b_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_exit = nullptr;
    TZDBLookupComboBox *dbcb_worker_group = nullptr, *dbc_workers = nullptr;
    QLabel *lbl_workers = nullptr;

    // The workers and entries of the shown period read again; the current cell is kept.
    void Refresh();
    void UpdateButtons();
    void b_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void bGoToDateClick();
    // Enter and a double click: the entry of the cell in the entry dialog, read-only.
    void ViewItem();

    // The period read for the shown dates: the day before the first to the end of the day
    // after the last.
    QDateTime PeriodStart() const;
    QDateTime PeriodEnd() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ZFormShow();
    void groupChanged();
    void viewChanged();
    int groupKey() const;
    int workerKey() const;
    // The entry of the current cell; with several the user picks one (nullptr: none or
    // cancelled).
    TData *chooseCellItem();
    void openEntry(TData *item, int mode);

    std::unique_ptr<TZRpcClientDBQuery> q_header;
    std::unique_ptr<TDataSource> ds_header;
    bool m_settingGroup = false;
    bool m_shown = false;
};
