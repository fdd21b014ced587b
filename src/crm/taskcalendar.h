#pragma once
// The task calendar ("Feladat naptár"): the tasks of the user and of the people below
// him on a scheduler (one column per responsible person), in a list and in the task
// editor, with the operations on a task: new, modify (under the record lock), save,
// cancel, close with its follow-up, close and new, copy, delete with a reason, moving
// and sizing in the calendar with a reason (refused into the past beyond the allowed
// days; a move the server refuses is reported and put back), and the history of all
// states of a task.
//
// Notes are rich text written by the report engine's RTF writer, at most 2000
// characters of it.

#include "controls/zform.h"

#include <QColor>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;
class TZButton;
class TZDateEdit;
class TZcxDateNavigator;
class Tsscload_frm;
class TZcxScheduler;
class TTaskDossierPage;

// Notes longer than this (in their rich-text form) are refused.
inline constexpr int kTaskNotesMaxRtf = 2000;

class TfrmCalendar : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmCalendar(QWidget *owner = nullptr);
    ~TfrmCalendar() override;

    enum Page { CalendarPage = 0, ListPage = 1, EditorPage = 2, DossierPage = 3 };

    // --- Search ---------------------------------------------------------------------
    QListWidget *dbc_administrator = nullptr; // checkable, the user id in Qt::UserRole
    QListWidget *dbc_status = nullptr;
    QLineEdit *ePartner = nullptr;
    TZButton *bPartner = nullptr; // chooses the search's customer
    QLineEdit *eSubject = nullptr;
    TZButton *bSearch = nullptr;
    TZButton *bMoreCriteria = nullptr; // shows the rest of the criteria
    QWidget *pnlSearchMore = nullptr;
    QCheckBox *chk_alluser = nullptr; // "Összes beosztott"
    QListWidget *dbc_custype = nullptr;
    // The mandator: any worker, chosen (a single match of the typed name at once).
    QLineEdit *ceMandator = nullptr;
    TZButton *b_mandator = nullptr;
    QListWidget *lcbtasktype = nullptr;
    QListWidget *dbc_priority = nullptr;
    QLineEdit *e_task_file = nullptr;
    TZButton *b_task_file = nullptr; // chooses a dossier on the dossier page
    QLineEdit *TBrand = nullptr; // a make, chosen from the make list
    TZButton *b_brand = nullptr;
    QListWidget *cemodel = nullptr; // the make's models, by name
    QLineEdit *ce_cartype_desc = nullptr;
    QLineEdit *e_link_file = nullptr;
    // The vehicle links: each counts once chosen through its button (or by leaving the
    // edit with text typed in); typing clears the choice.
    QLineEdit *ce_newcar = nullptr, *ce_usedcar = nullptr, *ce_car = nullptr, *TType = nullptr, *TDesign = nullptr,
              *ceAction = nullptr, *ce_workform = nullptr, *ce_buyorder = nullptr;
    TZButton *b_newcar = nullptr, *b_usedcar = nullptr, *b_car = nullptr, *b_type = nullptr, *b_design = nullptr,
             *b_action = nullptr, *b_workform = nullptr, *b_buyorder = nullptr;
    QCheckBox *chk_not_newcar = nullptr, *chk_not_usedcar = nullptr, *chk_not_car = nullptr, *chk_not_ttype = nullptr,
              *chk_not_design = nullptr, *chk_not_action = nullptr, *chk_not_wkf = nullptr, *chk_not_order = nullptr;
    // "Nem" beside a criterion negates it.
    QCheckBox *chk_not_cus = nullptr, *chk_not_custype = nullptr, *chk_not_mandator = nullptr,
              *chk_not_status = nullptr, *chk_not_type = nullptr, *chk_not_subject = nullptr,
              *chk_not_priority = nullptr, *chk_not_taskfile = nullptr, *chk_not_brand = nullptr,
              *chk_not_model = nullptr, *chk_not_w_model = nullptr, *chk_not_linkfile = nullptr;
    // The four date rows (recorded, last modified, start, end) and their preset buttons.
    TZDateEdit *deDateFrom[4] = {};
    TZDateEdit *deDateTo[4] = {};
    TZButton *rbDate[4] = {};
    TZButton *b_criteria_delete = nullptr;
    TZButton *b_criteria_save = nullptr;
    TZButton *b_criteria = nullptr;
    // The criteria differ from the loaded list.
    bool SearchChanged() const { return m_searchChanged; }
    int DatePreset(int row) const { return m_presets[row]; }
    void b_criteria_deleteClick();
    void b_criteria_saveClick();
    void b_criteriaClick();
    void chk_alluserClick();

    QTabWidget *pctrlTask = nullptr;

    // --- Calendar page -------------------------------------------------------------
    TZcxScheduler *cxCal = nullptr;
    TZcxDateNavigator *cxNav = nullptr;
    QRadioButton *rbtn_dayView = nullptr;
    QRadioButton *rbtn_weekView = nullptr;
    QRadioButton *rbtn_workWeekView = nullptr;
    QRadioButton *rbtn_monthView = nullptr;
    QRadioButton *rb_group_date = nullptr;
    QRadioButton *rb_group_admin = nullptr;
    TZButton *Step_Prev = nullptr;
    TZButton *Step_Next = nullptr;
    TZButton *bGoToToday = nullptr;
    TZButton *bGoToDate = nullptr;
    TZButton *ZButton2 = nullptr; // print preview
    TZButton *ZButton4 = nullptr; // "Vissza": takes the time picked for the editor
    QLabel *l_nameday = nullptr;
    TZButton *bTaskInsert = nullptr;
    TZButton *bTaskData = nullptr;
    TZButton *bHistory = nullptr;
    TZButton *b_taskclose = nullptr;
    TZButton *b_taskdel = nullptr;
    TZButton *ZBitBtn2 = nullptr; // copy
    TZButton *btn_task_modify = nullptr;
    TZButton *btn_close_new_c = nullptr;
    QCheckBox *chk_prevtask = nullptr;
    TZButton *bClose = nullptr;

    // --- Task list page ------------------------------------------------------------
    QTableWidget *cxGridTask = nullptr;
    TZButton *btnNew = nullptr;
    TZButton *btnModify = nullptr;
    TZButton *btnShow = nullptr;
    TZButton *btnCopy = nullptr;
    TZButton *btn_history = nullptr;
    TZButton *btn_taskdel = nullptr;
    TZButton *btn_taskclose = nullptr;
    TZButton *btn_close_new = nullptr;
    QCheckBox *chk_prev_task = nullptr;
    TZButton *btnListing = nullptr; // the grid's export and print

    // --- Editor page -----------------------------------------------------------------
    QWidget *pnlEdit = nullptr;
    QLineEdit *ce_task_file_data = nullptr; // the task's dossier (chosen on the dossier page)
    TZButton *b_task_file_data = nullptr;
    QLineEdit *ceTaskType_data = nullptr; // from the task type register
    TZButton *bTaskType_data = nullptr;
    QLineEdit *eSubject_data = nullptr;
    // The person responsible: one of the people under the user, from the worker list.
    QLineEdit *ce_administrator = nullptr;
    TZButton *b_administrator = nullptr;
    QLabel *ceMandator_data = nullptr;
    QLabel *e_username = nullptr;
    QLabel *lcbDataStatus = nullptr;
    QLabel *eDataGeneralRegDate = nullptr;
    QLabel *eDataGeneralLastmodDate = nullptr;
    QComboBox *dbc_priority_data = nullptr;
    QDateTimeEdit *deWorkBegin = nullptr;
    QDateTimeEdit *deWorkEnd = nullptr;
    QCheckBox *chk_alarm = nullptr;
    QSpinBox *e_time = nullptr;
    QLineEdit *cePartner_data = nullptr;
    TZButton *bPartner_data = nullptr;  // chooses the customer
    TZButton *ZSpb_cusevents = nullptr; // "!": the partner history of the task's customer
    QPlainTextEdit *Memo_customer = nullptr;
    QComboBox *dbc_custype_data = nullptr;
    // The task's links; each edit keeps its chosen record (TaskLinkValue) besides its text.
    QLineEdit *ceAction_data = nullptr, *ce_car_data = nullptr, *ce_workform_data = nullptr,
              *ce_buyorder_data = nullptr, *TType_data = nullptr, *TDesign_data = nullptr, *ce_newcar_data = nullptr,
              *ce_usedcar_data = nullptr, *e_link_file_data = nullptr;
    TZButton *bAction_data = nullptr, *bCar_data = nullptr, *bWorkform_data = nullptr, *bBuyorder_data = nullptr,
             *bType_data = nullptr, *bDesign_data = nullptr, *bNewcar_data = nullptr, *bUsedcar_data = nullptr,
             *bLinkFile_data = nullptr;
    QLineEdit *TBrand_data = nullptr; // a make, chosen from the make list
    TZButton *bBrand_data = nullptr;
    QListWidget *ceModel_data = nullptr; // the make's models
    QLineEdit *ce_cartype_desc_data = nullptr;
    QLineEdit *e_whymodified = nullptr;
    QLineEdit *e_prev_task = nullptr;
    QTextEdit *mNotes = nullptr;
    TZButton *btnSave = nullptr;
    TZButton *btnCancel = nullptr;
    TZButton *btn_close_task = nullptr;
    TZButton *btnModifyRecord = nullptr;
    TZButton *sb_cal = nullptr;

    // --- Dossier page -------------------------------------------------------------------
    TTaskDossierPage *pgTaskfile = nullptr;
    QString TaskFileGuid() const { return m_editTaskFileGuid; }
    void e_task_fileButtonClick();
    void ce_task_file_dataButtonClick();

    // --- Entries and operations ----------------------------------------------------------
    // Kind 2: id is a user; kind 3: id is a customer (name may be empty). taskId shows
    // that task alone. allSubordinates ticks every person of the search.
    void Prepare(int id, const QString &customerName, int kind, bool editAllowed, int taskId, bool allSubordinates);
    // New-task mode filled by a caller; the window closes when the task is saved (OK)
    // or cancelled.
    struct TCallbackLinks
    {
        QString customerAddress; // shown as the customer's address when given
        QString newCarOrderNumber, plate, workformNumber;
        int vehicleId = 0, workformId = 0;
    };
    void StartCallbackTask(int taskTypeId, const QString &taskTypeName, const QString &subject, int customerId,
                           const QString &customerName, const QDateTime &start, const TCallbackLinks &links);
    // Loads the list by the search (or the given task, or the history).
    void LoadTasks();
    int CurrentTaskId() const { return m_currentTaskId; }
    const QList<QVariantMap> &Tasks() const { return m_tasks; }
    bool NewMode() const { return m_newMode; }
    bool ModifyMode() const { return m_modifyMode; }
    bool HistoryShown() const { return m_history; }
    // Selects the task in the list and the scheduler.
    void SelectTask(int taskId);
    void ApplyView(int kind); // 0 day, 1 week, 2 work week, 3 month

    void bTaskInsertClick();
    void btnNewClick();
    void btnModifyClick();
    void bTaskDataClick();
    void btnSaveClick();
    // True when the edit ended (No to the question keeps it).
    bool btnCancelClick();
    void btn_closeClick();
    void btn_close_newClick();
    void btnCopyClick();
    void btn_taskdelClick();
    void bHistoryClick();
    void btnListingClick();
    void Step(int direction);
    void sb_calClick();
    void ZButton4Click();
    void ZButton2Click();
    // The page "Nyomtatás" previews and prints: the calendar under its title.
    void PrintCalendar(QPrinter *printer);

    // The rich text of the notes as it is stored.
    QByteArray NotesRtf() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void buildSearch(QWidget *panel);
    void buildMoreCriteria(QWidget *panel);
    void searchChanged();
    void applyCriteriaSet(Tsscload_frm *form);
    void reopenModels();
    void applyDefaultSet();
    void buildCalendarPage(QWidget *page);
    void buildListPage(QWidget *page);
    void buildEditorPage(QWidget *page);
    void loadLookups();
    void fillScheduler();
    void fillList();
    void readCalendarSettings();
    void selectionStep(bool fromScheduler);
    void readIntoEditor(const QVariantMap &row);
    void clearEditor();
    void setEditing(bool on);
    void endEdit();
    void updateGates();
    void showPage(int page);
    void onPageChanging(int index);
    void onEventSelectionChanged();
    void onEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResource);
    bool beforeDrag(int index, bool resizing);
    void putBack(int index, const QDateTime &start, const QDateTime &finish, int resource);
    void refreshTask(int oldId, int newId);
    bool closeTask();
    bool startFollowUp();
    void startNewFromShown();
    QString askReason();
    int rowOf(int taskId) const;
    QVariantMap currentRow() const;
    void updateStepTexts();
    void onDossierChosen(int forWhat, bool chosen);
    void chooseSearchCustomer();
    void chooseEditorCustomer();
    void setEditorCustomer(int customerId, const QString &name);
    void showEditorCustomer(const QVariantMap &row);
    // The editor's links from a task or a dossier row (both name them alike).
    void readEditorLinks(const QVariantMap &row, bool fromDossier);

    QList<QVariantMap> m_tasks;
    int m_userId = 0; // the logged-in user's cus_link id
    QString m_userName;
    int m_currentTaskId = 0;
    int m_prevSelectedTaskId = 0;
    int m_givenTaskId = 0;
    int m_predecessorId = 0;
    int m_returnPage = CalendarPage;
    int m_viewKind = 0;
    int m_nextTaskId = 0;
    int m_customerId = 0;     // the search's customer
    int m_editCustomerId = 0; // the editor's customer
    int m_mandatorId = 0;
    bool m_editAllowed = true;
    bool m_newMode = false;
    bool m_modifyMode = false;
    bool m_history = false;
    bool m_picking = false;
    bool m_followUp = false;
    bool m_loading = false;
    // A customer chooser is open (its taking the focus must not open another).
    bool m_choosingCustomer = false;
    bool m_shownOnce = false;
    bool m_firstLoad = true;
    int m_lockedTaskId = 0;
    QDateTime m_startBefore, m_endBefore;
    QString m_reason;
    int m_dragTaskId = 0;
    int m_lastPage = CalendarPage;
    QDate m_currentDate;
    int m_presets[4] = {-1, -1, -1, -1};
    bool m_searchChanged = true;
    QString m_editTaskFileGuid; // the editor's dossier
    int m_dossierBackPage = CalendarPage;
    // The calendar settings last read: the make they belong to and the status colours.
    int m_settingsBrandId = 0;
    quint32 m_planColor = 0x40FF00, m_factColor = 0x9B37FF, m_deletedColor = 0xC0C0C0;
    QColor m_workTimeColor; // also every resource's colour; invalid: the window colour
    QList<QPair<QString, QString>> m_setGridLayout; // the task grid's layout of the set loaded
};

// The saved criteria sets of the task calendar's search are kept under this window id.
inline constexpr int kTaskCalendarCriteriaFormId = 119;

// Opens the calendar (modal) for a user (kind 2) or a customer (kind 3), optionally on
// one task.
void ShowTaskCalendar(int id, const QString &customerName, int kind, bool editAllowed, int taskId,
                      bool allSubordinates);
// Opens the calendar on a new task filled from the arguments; closes when it is saved
// or cancelled. True when it was saved.
bool CreateCallbackTask(const QString &taskTypeName, const QString &subject, const QString &customerName,
                        const QString &customerAddress, const QString &newCarOrderNumber, const QString &plate,
                        const QString &workformNumber, int taskTypeId, int customerId, int vehicleId,
                        int workformId, int daysAhead);
// The rich text of a document measured as it is stored: true when it fits the limit.
bool TaskNotesFit(const QByteArray &rtf);
