#pragma once
// The weekly planner ("Heti tervező"): a salesperson's own diary. The tasks of the
// checked users on a scheduler (a week of days side by side, one resource per user),
// their calls in a list beside it, the user's monthly plan and daily and weekly
// counts, and the panel of the current task or call: new, save, cancel, delete, copy,
// postpone, the history of an item's chain, moving and sizing tasks with the mouse,
// and the repair order of a task. Every read and write goes through the CRM data
// module's task operations.

#include "controls/zform.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class TZDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;
class TZButton;
class TZcxDateNavigator;
class TZcxScheduler;
class TZcxSchedulerEvent;

// The Monday of the planner's week: the Monday after the Sunday on or before the date
// (a Sunday shows the week that follows it).
QDate PlannerWeekStart(const QDate &date);
// The day whose name days a date shows, in a common year's calendar: in a leap year
// 24 February is the leap day (null date), and 25 to 29 February take the names of 24
// to 28 February.
QDate PlannerNamedayDay(const QDate &date);
// The previous-days number the lists need so that a range starting on `start` is
// loaded: whole days between now and start (both rounded to the nearest day) plus one
// when that is more than `days`, else `days` itself.
int PlannerDaysToCover(const QDateTime &now, const QDate &start, int days);

class Tweeklyplan_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tweeklyplan_frm(QWidget *owner = nullptr);
    ~Tweeklyplan_frm() override;
    // The page the print button previews and prints: the planner under its title.
    void PrintPlan(QPrinter *printer);

    // --- Filter, views, counters ----------------------------------------------------
    QListWidget *dbc_administrator = nullptr; // checkable, the user id in Qt::UserRole
    QRadioButton *rb_week = nullptr;
    QRadioButton *rb_day = nullptr;
    QRadioButton *rb_group_date = nullptr;
    QRadioButton *rb_group_user = nullptr;
    QSpinBox *se_days = nullptr;
    QLabel *l_now = nullptr;
    QLabel *l_monthly_plan = nullptr;
    QLabel *l_monthly_fact = nullptr;
    QLabel *l_dayly_task = nullptr;
    QLabel *l_weekly_task = nullptr;
    QLabel *l_dayly_tel = nullptr;
    QLabel *l_weekly_tel = nullptr;
    TZButton *b_daily_close = nullptr;
    TZButton *b_print = nullptr;

    TZcxDateNavigator *cxNav = nullptr;
    TZcxScheduler *cxCal = nullptr;

    // --- Calls and group users ------------------------------------------------------
    QWidget *pnl_tel = nullptr;
    QTableWidget *g_tel = nullptr;
    TZButton *b_call_list_top = nullptr;
    TZButton *b_export = nullptr;
    QGroupBox *gb_users = nullptr;
    QListWidget *lb_available = nullptr;
    QListWidget *lb_selected = nullptr;
    TZButton *b_add_user = nullptr;
    TZButton *b_add_all = nullptr;
    TZButton *b_remove_user = nullptr;
    TZButton *b_remove_all = nullptr;

    // --- Panels -------------------------------------------------------------------------
    QRadioButton *rb_show_task = nullptr;
    QRadioButton *rb_show_tel = nullptr;
    QWidget *p_task = nullptr;
    QLineEdit *ce_customer = nullptr;
    QToolButton *b_customer = nullptr;
    TZButton *b_cusevents = nullptr;
    QComboBox *dbc_tasktype = nullptr;
    QComboBox *dbc_agazat = nullptr;
    QLineEdit *e_subject = nullptr;
    TZDateTimeEdit *de_start = nullptr;
    QSpinBox *e_duration = nullptr;
    TZDateTimeEdit *de_end = nullptr;
    QCheckBox *chk_priotity = nullptr;
    QCheckBox *chk_close = nullptr;
    QCheckBox *chk_close_new = nullptr;
    QCheckBox *chk_groupped = nullptr;
    QToolButton *ce_advanced_color = nullptr;
    QCheckBox *chk_deleted_task = nullptr;
    QCheckBox *chk_tel_in_cal = nullptr;
    TZButton *b_task_list = nullptr;
    TZButton *b_workform = nullptr;

    QWidget *p_phone = nullptr;
    QLineEdit *ce_cus_tel = nullptr;
    QToolButton *b_cus_tel = nullptr;
    TZButton *b_cusevents_tel = nullptr;
    QLineEdit *e_telno = nullptr;
    QLineEdit *e_mobile = nullptr;
    QLineEdit *e_subject_tel = nullptr;
    TZDateTimeEdit *de_start_tel = nullptr;
    TZDateTimeEdit *de_original_tel = nullptr;
    QCheckBox *chk_fixed_time = nullptr;
    QComboBox *dbc_agazat_tel = nullptr;
    QCheckBox *chk_close_tel = nullptr;
    QCheckBox *chk_close_new_tel = nullptr;
    QCheckBox *chk_deleted_tel = nullptr;
    TZButton *b_call_list = nullptr;

    TZButton *b_new = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_cancel = nullptr;
    TZButton *b_delete = nullptr;
    TZButton *b_copy = nullptr;
    TZButton *b_postpone = nullptr;
    TZButton *b_history = nullptr;
    TZButton *b_close = nullptr;

    // --- State read by the opener and tests --------------------------------------------
    int CurrentTaskId() const { return m_taskId; }
    int CurrentCallId() const { return m_telId; }
    bool CallPanelShown() const;
    bool NewMode() const { return m_newMode; }
    bool TaskHistory() const { return m_taskHistory; }
    bool CallHistory() const { return m_telHistory; }
    int ViewKind() const { return m_viewKind; }
    QDate CurrentDate() const { return m_currentDate; }
    const QList<QVariantMap> &Tasks() const { return m_tasks; }
    const QList<QVariantMap> &Calls() const { return m_tels; }
    QList<int> CheckedUsers() const;
    // The daily-closing text (also shown by "Napi zárás").
    QString DailyClosingText() const;

    // --- Operations -----------------------------------------------------------------------
    void Reload(bool tasks, bool calls);
    void CheckUsers(const QList<int> &ids);
    void SelectEventByTask(int taskId);
    void ApplyView(int kind, const QDate &date);
    // Starts a new item in the shown panel; fromButton empties the panel first.
    void b_newClick(bool fromButton = true);
    void b_saveClick();
    void b_cancelClick();
    void b_deleteClick();
    void b_copyClick();
    void b_postponeClick();
    void b_historyClick();
    void b_workformClick();
    void ShowPanel(bool calls);
    // What ShowWeeklyPlanner does before the window is shown.
    void Prepare(int chainId, const QString &subject, int taskTypeId, int administrator, int customerId, int agazatId,
                 const QDateTime &start, const QDateTime &end, bool done, int color);
    // The orig_task_id of the item current at closing.
    int ResultChainId();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTop(QWidget *area);
    void buildMiddle(QWidget *area);
    void buildTaskPanel(QWidget *area);
    void buildCallPanel(QWidget *area);
    void buildButtons(QWidget *area);
    void loadLookups();
    void insertEvents(bool keep);
    TZcxSchedulerEvent eventOf(const QVariantMap &row, int sequence) const;
    void addEventOf(const QVariantMap &row, int sequence);
    void fillCallGrid();
    void fillCallRow(int row, const QVariantMap &values);
    void refreshCounters();
    bool paintDayHeader(QPainter &painter, const QRect &cell, const QDate &date);
    void useLargeHeaders();
    void navigatorChanged();

    // Panels and rights.
    void dataToPanel(const QVariantMap &row);
    void dataToTelPanel(const QVariantMap &row);
    void clearPanel();
    void clearTelPanel();
    void updateRights(bool pickedInCalendar);
    void setTaskFieldsEnabled(bool on);
    void setTelFieldsEnabled(bool on);
    void fieldChanged(bool telPanel);
    void setTaskUsers(const QString &ids);
    void moveUsers(bool toSelected, bool all);
    void eventSelectionChanged();
    void telRowChanged();
    bool writeTaskIfModified();
    bool verifyDatas(int taskType, const QDateTime &start, const QDateTime &end, QWidget *startEdit);
    bool saveItem(bool fromButton);
    QVariantMap rereadRow(int taskId);
    // The re-read row replaces the row (and event) of oldId; 0 adds it as a new one.
    void updateTaskData(const QVariantMap &row, int oldId);
    void updateTelData(const QVariantMap &row, int oldId);
    void updateEvent(int index, const QVariantMap &row);
    void copyItem();
    void leaveNewMode();
    // The calendar's selected time range into the new item's times.
    void takeSelectedTime();
    void startEdited();
    void endEdited();
    void telStartEdited();
    void chooseCustomer(bool telPanel);
    void taskTypeChosen();
    bool beforeDrag(int index, bool resizing);
    void eventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResource);
    void putBack(int index, const QDateTime &start, const QDateTime &finish, int resource);
    void setHistoryControls(bool history, bool calls);
    QVariantMap taskRow(int taskId) const;
    int taskRowIndex(int taskId) const;
    int telRowIndex(int taskId) const;
    QVariantMap typeRow(int typeId) const;
    bool isCallType(int typeId) const;
    QString userName(int userId) const;
    QColor colorOf(const QVariantMap &row) const;
    void setColorEdit(const QColor &color);

    bool m_busy = true;
    // A customer chooser is open (its taking the focus must not open another).
    bool m_choosingCustomer = false;
    bool m_shown = false;
    bool m_newMode = false;
    bool m_taskHistory = false;
    bool m_telHistory = false;
    bool m_moved = false;
    bool m_groupingChosen = false;
    int m_userId = 0;
    int m_taskId = 0;
    int m_telId = 0;
    int m_prevTaskId = 0;
    int m_prevTelId = 0;
    int m_groupKey = 0;
    int m_selIndex = -1;
    int m_viewKind = 1;
    int m_callTypeId = 0;
    QDate m_currentDate;
    QDateTime m_startPassed;
    // From the last calendar build.
    int m_firstTodayTaskId = 0;
    QDateTime m_firstTodayStart;
    QDateTime m_minStart, m_maxFinish;
    // The drag memo and the event whose move the server refused.
    int m_dragTaskId = 0;
    int m_failedMoveTaskId = 0;
    // Remembered by the history.
    int m_histTaskId = 0;
    QDate m_histDate;
    int m_histViewKind = 1;
    QList<QDate> m_histDays;
    // The start and end the shown item came with.
    QDateTime m_shownStart, m_shownEnd;
    int m_customerId = 0;
    int m_telCustomerId = 0;
    QString m_linkNewcar, m_linkWorkform;
    // A call keeps the vehicle deal and repair order it was made for (say, a call-back
    // after a repair); the call panel does not show them.
    QString m_telLinkNewcar, m_telLinkWorkform;
    QColor m_color;
    QColor m_workTimeColor;
    QList<QVariantMap> m_tasks;
    QList<QVariantMap> m_tels;
    QList<QVariantMap> m_types;
    QList<QVariantMap> m_agazat;
    QList<QVariantMap> m_users;
    QList<QVariantMap> m_allUsers;
    QTimer *m_clock = nullptr;
};

// The planner as the menu opens it: the logged-in user's diary, browsing from the
// next item of today.
void OpenWeeklyPlanner();
// Opens the planner modally on the chain's live task (chainId > 0) or on a new item
// filled with the other arguments; chainId receives the orig_task_id of the item that
// was current when the window closed (0: none). `reserved` is not used.
void ShowWeeklyPlanner(int &chainId, const QString &subject, int taskTypeId, int administrator, int customerId,
                       int agazatId, int reserved, const QDateTime &start, const QDateTime &end, bool done, int color);
