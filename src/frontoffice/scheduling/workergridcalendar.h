#pragma once
// The day-and-time grid of a worker group's workshop calendars: one column per worker on a
// day (or the days of a week or month), the entries as coloured blocks. The roster and the
// productive-times calendar share its navigation, the group picker, the refresh that keeps
// the focused cell, the buttons' state and the pick list of a cell's entries; each says
// what it reads and what its buttons do.

#include "controls/zform.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

class QHBoxLayout;
class QWidget;
class TData;
class TZButton;
class TZCalendar;
class TZDBLookupComboBox;

// Applies the workstation's calendar settings to a planning grid: the days off, the first
// day of the week, the time scale, the working hours (the end 0.00001 day earlier, so that
// the row starting at the end is no work time) and the two colours.
void ApplyTerminalCalendar(TZCalendar *cal);

// The workers of a group at the session's site, or of every worker group when the group is
// null, ordered by name: CUS_LINK_ID, NAME (the name, a blank and the worker's mark) and
// SUBCONTRACTOR. A worker of two worker groups is one row.
QList<QVariantMap> ReadGroupWorkers(const QVariant &group);

class TWorkerGridCalendarFrm : public TZForm
{
    Q_OBJECT
public:
    ~TWorkerGridCalendarFrm() override;

    TZCalendar *cal = nullptr;
    TZButton *bprev_week = nullptr, *bprev_day = nullptr, *bnext_day = nullptr, *bnext_week = nullptr;
    TZButton *bGoToToday = nullptr, *bGoToDate = nullptr;
    TZDBLookupComboBox *dbcb_worker_group = nullptr;
    TZButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_exit = nullptr;
    // The row of the action buttons.
    QWidget *pnl_buttons = nullptr;

    // Workers and entries of the shown dates read again; the focused cell is kept.
    void Refresh();
    void UpdateButtons();
    void bGoToDateClick();

    // The period read for the shown dates: the day before the first to the end of the day
    // after the last.
    QDateTime PeriodStart() const;
    QDateTime PeriodEnd() const;
    // The chosen worker group; 0 when none.
    int GroupKey() const;

protected:
    TWorkerGridCalendarFrm(QWidget *owner, const QString &name, const QString &caption);

    // The worker columns: rows with CUS_LINK_ID and NAME (the name, a blank and the
    // worker's mark). By default the workers of the group at the session's site, or of
    // every worker group when none is chosen.
    virtual QList<QVariantMap> ReadWorkers(const QVariant &group);
    // The entries of the period; each item's Header is set from its worker by the caller.
    struct TGridEntry
    {
        TData *item = nullptr;
        int workerId = 0;
    };
    virtual QList<TGridEntry> ReadEntries(const QVariant &group) = 0;
    // Whether an item can be chosen for modify, show and delete.
    virtual bool Choosable(const TData *item) const;
    // An item's line in the pick list.
    virtual QString ItemLine(const TData *item) const = 0;
    // The right that new, modify and delete (and a move) need.
    virtual QString EditRight() const = 0;
    virtual void NewClick() = 0;
    // The entry in the window's entry dialog: mode 1 modifies, 2 shows.
    virtual void OpenEntry(const TData *item, int mode) = 0;
    // Deletes the entry on the server (failures propagate).
    virtual void DeleteEntry(const TData *item) = 0;
    // With the right, the cell's entry (picked when several) opened to modify.
    void ModifyClick();
    // The cell's entry shown read-only; no right needed.
    void ShowClick();
    // With the right and a confirmation, the cell's entry (picked when several) deleted.
    void DeleteClick();
    // Keys of the grid beyond Enter, Ctrl+Enter, Insert and Delete; true when taken.
    virtual bool GridKey(QKeyEvent *key);

    // The choosable entries of the focused cell; with several the user picks one by its
    // line (nullptr: none, or cancelled).
    TData *ChooseCellItem();
    // The worker of the focused column and the period the selection covers.
    int FocusedWorker() const;
    QString FocusedWorkerName() const;
    void SelectionPeriod(QDateTime &start, QDateTime &end, bool *singleCell = nullptr) const;
    // The panel of the calendar's own controls above the grid, for a window's additions.
    QHBoxLayout *TopLayout() const { return m_top; }
    // The row below the grid: the buttons' panel, a stretch and "Kilép".
    QHBoxLayout *BottomLayout() const { return m_bottom; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    // Set by a calendar that shows what others change meanwhile: it reads its entries again
    // whenever its window becomes active.
    bool RefreshOnActivation = false;

private:
    void ZFormShow();

    QHBoxLayout *m_top = nullptr;
    QHBoxLayout *m_bottom = nullptr;
    bool m_loading = false;
    bool m_shown = false;
};
