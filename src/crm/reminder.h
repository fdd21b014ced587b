#pragma once
// The reminder of overdue tasks ("Emlékeztető"): the tasks the server reports as
// overdue for the user, each to be given a new time (on the day view, with the hour
// and minute buttons, or some minutes later) or marked done. From the menu it always
// opens; from the main window's timer only with overdue tasks. Either way "Bezárás" and
// Escape close it; it closes by itself once every task was dealt with. One reminder per
// user at a time: it holds the record lock "REMAINDER" while open.

#include "controls/zform.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>

#include <memory>

class QCheckBox;
class QDateTimeEdit;
class TZDateTimeEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class TDataSource;
class TZButton;
class TZMemTable;
class TZcxDateNavigator;
class TZcxGrid;
class TZcxGridDBTableView;
class TZcxScheduler;
class TZRpcClientDBDataset;

class Tremainder_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tremainder_frm(QWidget *owner = nullptr);
    ~Tremainder_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZcxScheduler *cxcal = nullptr;
    TZcxDateNavigator *navigator = nullptr;
    QList<TZButton *> b_hours;   // 7 to 19
    QList<TZButton *> b_minutes; // 00, 15, 30, 45
    QRadioButton *rb_task_task = nullptr;  // "Ekkor"
    QRadioButton *rb_task_phone = nullptr; // "Ennyivel később"
    TZDateTimeEdit *de_start_tel = nullptr;
    TZDateTimeEdit *de_end_tel = nullptr;
    QSpinBox *ZCurrencyEdit1 = nullptr;
    QList<TZButton *> b_later; // 15, 30, 45, 60
    QCheckBox *chk_done = nullptr;
    TZButton *b_task = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_close = nullptr;
    TZMemTable *q_task() const { return m_tasks.get(); }

    // Reads the overdue tasks (quiet: errors swallowed; poll: the poll session).
    void LoadTasks(bool quiet, bool poll);
    // The type column shows the CRM data module's task types by name.
    void ShowTaskTypeNames();
    void insert_events();
    void q_taskAfterScroll();
    int CurrentTaskId() const { return m_taskId; }
    int ChosenHour() const { return m_hour; }
    QDate ChosenDay() const { return m_day; }
    void b_hourClick(int hour);
    void b_minClick(int minute);
    void set_time(bool moveEvent, bool setEdits);
    void de_start_telPropertiesCloseUp();
    void ZCurrencyEdit1Change();
    void b_saveClick();
    void b_taskClick();
    void cal_StorageEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish);
    void cxcalEventSelectionChanged();
    // Closed by the user ("Bezárás" or Escape), not by the last task dealt with.
    bool ClosedByUser() const { return m_closedByUser; }
    void reject() override;
    // Opened by the timer, it came up under keys and clicks meant for the window below:
    // from its showing, a key, click or wheel turn is not taken until there was a short
    // pause without any.
    void WaitForPauseBeforeInput();
    bool TakesInput() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void select_event(int taskId);
    void set_time_buttons(const QDateTime &start);
    void clear_defaults(bool hours, bool minutes);
    void markButton(TZButton *button);
    void rowChanged();
    std::unique_ptr<TZMemTable> m_tasks;
    std::unique_ptr<TDataSource> m_source;
    int m_taskId = 0;
    int m_hour = 0;
    int m_minute = 0;
    QDate m_day;
    int m_event = -1;
    double m_duration = 0; // minutes
    QDateTime m_startBefore;
    bool m_busy = false;
    bool m_closedByUser = false;
    bool m_waitForPause = false;
    QElapsedTimer m_sinceInput;
};

// From the menu: always shown, with "Bezárás".
void ShowReminderFromMenu();
// From the main window's timer: shown only with overdue tasks; errors are swallowed.
// Never over a window the user works in (another window than the main one active, or a
// modal one open), nor right after she worked (a key, click or wheel in the main window or
// its menus, or a window of hers closed, since the last turn): the next turn tries again.
// What she types or clicks while it comes up does not act in it. Once the user closed it,
// the timer leaves it closed for the rest of the session.
void ShowReminderFromTimer();
void ShowReminder(bool fromMenu);
