#pragma once
// The working lists of CRM tasks ("Feladatok") and of calls to make ("Híváslista"):
// the user's tasks by user, state and day window, a panel of the current task beside
// them, and new, save, copy, delete and the history of a task. The call list is the
// same window with the panel of a call (phones, a fixed time, 15 minutes, the call
// task type) and only the call kinds of tasks.

#include "controls/zform.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;
class TCriteriaPanel;
class TZButton;
class TZcxScheduler;

// The start may be written: not before now, unless "past_task_modify_enable_days" allows
// that many days back. Otherwise the matching message is shown and false returned.
bool CheckTaskStartNotPast(const QDateTime &start);

// The weekly planner on a task's history (orig_task_id, subject, administrator); the
// planner fills it when it registers. Empty: the function is reported as not available.
using TWeeklyPlannerOpener = std::function<void(QWidget *owner, int origTaskId, const QString &subject,
                                                int administrator)>;
TWeeklyPlannerOpener &WeeklyPlannerOpener();

// The saved criteria sets of both lists are kept under this window id.
inline constexpr int kTaskListCriteriaFormId = 506;

class Ttask_list_2_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Ttask_list_2_frm(QWidget *owner = nullptr, bool calls = false);
    ~Ttask_list_2_frm() override;

    // Before the first show: the task to stand on, the user to list (0: the logged-in
    // user) and whether new tasks may be entered.
    void Prepare(int taskId, int userKey, bool newAllowed);
    bool Saved() const { return m_saved; }
    bool IsCallList() const { return m_calls; }
    int CurrentTaskId() const { return m_taskId; }
    bool NewMode() const { return m_newMode; }
    bool HistoryMode() const { return m_history; }
    const QList<QVariantMap> &Rows() const { return m_rows; }
    // The column names of the grid after the two hidden ones, in their order.
    const QStringList &ColumnChoice() const { return m_columnChoice; }
    void SetColumnChoice(const QStringList &names);
    void RefreshList();
    void SelectTask(int taskId);

    QListWidget *dbc_users = nullptr;
    QRadioButton *rb_open = nullptr;
    QRadioButton *rb_done = nullptr;
    QRadioButton *rb_deleted = nullptr;
    QLabel *l_days = nullptr;
    QSpinBox *se_days = nullptr;
    QTableWidget *grid = nullptr;

    // The panel.
    QWidget *pnl_data = nullptr;
    QLineEdit *ce_customer = nullptr;
    QToolButton *b_customer = nullptr;
    QLabel *l_customer_hint = nullptr;
    QComboBox *lc_type = nullptr;
    QComboBox *lc_agazat = nullptr;
    QLineEdit *e_subject = nullptr;
    QDateTimeEdit *de_start = nullptr;
    QDateTimeEdit *de_end = nullptr;
    QSpinBox *se_diff = nullptr;
    QLineEdit *e_tel = nullptr;
    QLineEdit *e_mobil = nullptr;
    QLabel *l_ostart = nullptr;
    QCheckBox *chk_priority = nullptr;
    QCheckBox *chk_fixed = nullptr;
    QCheckBox *chk_group = nullptr;
    QCheckBox *chk_done = nullptr;
    QCheckBox *chk_done_new = nullptr;

    TZButton *b_new = nullptr;
    TZButton *b_cancel_new = nullptr;
    TZButton *b_deal = nullptr;
    TZButton *b_copy = nullptr;
    TZButton *b_delete = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_print = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_close = nullptr;
    TZButton *b_history = nullptr;
    TZButton *b_fields = nullptr;
    TZButton *b_search = nullptr;
    // The free criteria ("Szűrés") and their saved sets.
    TCriteriaPanel *pnl_criteria = nullptr;
    TZButton *b_sscsave = nullptr;
    TZButton *b_criteria = nullptr;
    TZButton *b_criteria_del = nullptr;
    TZButton *b_naptar = nullptr; // hidden: the weekly planner on the task's history

    // The day of the current task with its one event, and the time buttons.
    TZcxScheduler *cxSched = nullptr;
    QList<TZButton *> hourButtons;   // 7 to 19
    QList<TZButton *> minuteButtons; // 00, 15, 30, 45
    QDate SelectedDay() const { return m_selectedDay; }
    int SelectedHour() const { return m_selHour; }
    int SelectedMinute() const { return m_selMinute; }
    QString CriteriaSetName() const { return m_setName; }

    void b_newClick();
    void b_cancel_newClick();
    void b_saveClick();
    void b_copyClick();
    void b_deleteClick();
    void b_historyClick();
    void b_fieldsClick();
    void b_sscsaveClick();
    void b_criteriaClick();
    void b_criteria_delClick();
    void b_naptarClick();
    void hourClick(int hour);
    void minuteClick(int minute);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildFilters(QWidget *area);
    void buildPanel(QWidget *area);
    void buildButtons(QWidget *area);
    void buildCriteria(QWidget *area);
    void buildScheduler(QWidget *area);
    QStringList allColumnNames() const;
    void resetSearch();
    void applySet(class Tsscload_frm *form);
    void showEventOf(const QVariantMap &row);
    void eventFollows();
    void showTimeButtons(const QDateTime &time);
    void clearTimeButtons();
    void setTimeFromButtons();
    void setSchedulerEnabled(bool enabled);
    void loadLookups();
    int checkedUserCount() const;
    QList<int> checkedUsers() const;
    void fillGrid();
    // The grid's fields column by column (the two hidden keys first) and its layout's name.
    QStringList gridFields() const;
    QString gridName() const;
    void fillRow(int row, const QVariantMap &values);
    int rowOfTask(int taskId) const;
    void rowChanged();
    void showTask(const QVariantMap &row);
    void clearPanel();
    void setPanelEnabled(bool enabled);
    void markChanged();
    bool offerPendingSave();
    bool save();
    void rereadTask(int taskId);
    void copyCurrent(bool afterSave);
    void leaveNewMode();
    void refuseStartAfterEnd();
    void startEdited();
    void endEdited();
    void chooseCustomer();
    QString typeName(int id) const;
    QString agazatName(int id) const;

    bool m_calls = false;
    bool m_loading = true;
    // A customer chooser is open (its taking the focus must not open another).
    bool m_choosingCustomer = false;
    bool m_newAllowed = true;
    bool m_newMode = false;
    bool m_history = false;
    bool m_saved = false;
    bool m_shownOnce = false;
    int m_taskId = 0;
    int m_returnTaskId = 0;
    int m_historyKey = 0;
    int m_presetUser = 0;
    int m_userId = 0;
    int m_customerId = 0;
    int m_lastUserKey = 0;
    // The day window's number was changed since the list was last read.
    bool m_daysChanged = false;
    QDateTime m_loadedStart;
    QDateTime m_loadedEnd;
    QString m_linkNewcar;
    QString m_linkWorkform;
    QStringList m_columnChoice;
    QList<QPair<QString, QString>> m_gridLayout; // the grid's columns as last kept
    QDate m_selectedDay;
    int m_selHour = -1;
    int m_selMinute = -1;
    QString m_setId;
    QString m_setName;
    QList<QVariantMap> m_rows;
    QList<QPair<int, QString>> m_types;
    QList<QPair<int, QString>> m_agazat;
    struct TtlUser
    {
        int id;
        QString name;
        int agazat;
    };
    QList<TtlUser> m_users;
};

class Tcall_list_2_frm : public Ttask_list_2_frm
{
    Q_OBJECT
public:
    explicit Tcall_list_2_frm(QWidget *owner = nullptr) : Ttask_list_2_frm(owner, true) {}
};

// The lists run modally; true when a task (call) was saved in them.
bool ShowTaskList(QWidget *owner, int taskId, int userKey, bool newAllowed);
bool ShowCallList(QWidget *owner, int taskId, int userKey, bool newAllowed);
