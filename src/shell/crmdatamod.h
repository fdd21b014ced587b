#pragma once
// The CRM data module: the store of saved window sizes and grid layouts, the
// operations of saved search criteria sets, the CRM lookup lists with their loaders,
// and small shared reads and writes of the CRM windows.
//
// One module per session (crm_Data_Mod()); every read runs through the global data
// module's shared query and every write through its shared stored-procedure
// component, each call with a complete set of parameters.
//
// Other names callers may know these services by: GetDefaultCriteriaSet =
// GetDefaultSearchCriteria; Reload*Lookup = Load*Lookup; LoadUserDataRows =
// LoadUserDataValues; WriteUserData = WriteUserDataValue.

#include "framework/crmtaskquery.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <memory>

class QLabel;
class QWidget;
class TDataSet;
class TDataSource;
class TZMemTable;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;
class TZcxGridDBBandedTableView;
class TZcxGridDBTableView;

namespace qiro {
class Params;
class CheckedLookup;
} // namespace qiro

class Tcrm_Data_Mod : public QObject
{
    Q_OBJECT
public:
    explicit Tcrm_Data_Mod(QObject *owner = nullptr);
    ~Tcrm_Data_Mod() override;

    // The module created last and still alive, or null.
    static Tcrm_Data_Mod *Instance();

    // Lookup lists (memory tables) and the data sources controls bind to.
    TZMemTable *m_profs = nullptr;
    TZMemTable *m_list_type = nullptr;
    TZMemTable *m_usertype = nullptr;
    TZMemTable *m_agazat = nullptr;
    TZMemTable *m_media = nullptr;
    TZMemTable *m_saved_form_datas = nullptr;
    TZMemTable *namedata = nullptr;
    TZRpcClientDBDataset *m_tasktype = nullptr;
    TZMemTable *m_users = nullptr;
    TZMemTable *m_all_user = nullptr;
    TZMemTable *m_tasktype_type = nullptr;
    TDataSource *ds_profs = nullptr;
    TDataSource *ds_list_type = nullptr;
    TDataSource *ds_usertype = nullptr;
    TDataSource *ds_agazat = nullptr;
    TDataSource *ds_media = nullptr;
    TDataSource *ds_tasktype = nullptr;
    TDataSource *ds_users = nullptr;
    TDataSource *ds_tasktype_type = nullptr;

    // --- Saved window sizes and grid layouts -------------------------------------
    // An empty name stands for the window's object name. Quiet swallows a database
    // error of the write.
    void SaveFormDimensions(QWidget *window, const QString &name = QString(), bool quiet = false);
    void LoadFormDimensions(QWidget *window, bool maximizeIfNone = false, const QString &name = QString(),
                            bool onlyEnlarge = true);
    void SaveGridLayout(const QString &name, TZcxGridDBTableView *view);
    void SaveBandedGridLayout(const QString &name, TZcxGridDBBandedTableView *view);
    // With a view the stored layout is applied; without one and with a target the
    // rows are appended to it in the saved-search-criteria layout shape. Either way
    // the rows read stay in m_saved_form_datas.
    void LoadGridLayout(const QString &name, TZcxGridDBTableView *view, TDataSet *target = nullptr);
    void LoadBandedGridLayout(const QString &name, TZcxGridDBBandedTableView *view, TDataSet *target = nullptr);
    void CaptureGridLayout(TZcxGridDBTableView *view, TZMemTable *table);
    int FindGridColumnIndex(TZcxGridDBTableView *view, const QString &fieldName);

    // --- Saved search criteria ---------------------------------------------------
    // Columns: ssc_id, ssc_form_id, ssc_reserved, ssc_field_value, default_user,
    // ssc_user, cus_link_name, user_id.
    void ListSavedSearchCriteria(int formId, bool onlyOwn, TDataSet *target);
    // Writes the header and then the rows (a closed or empty dataset keeps the stored
    // items of an existing set). A refusal of the header with -20001 is shown and
    // leaves guid unchanged; false then.
    bool SaveSearchCriteria(QString &guid, int formId, const QString &name, bool isDefault, bool isOwn,
                            TDataSet *rows);
    void DeleteSearchCriteria(const QString &guid);
    // An empty guid removes the user's default of the window.
    void SetDefaultSearchCriteria(int formId, const QString &guid);
    void SetOwnSearchCriteria(const QString &guid);
    // True (and both outputs filled) only when exactly one default set is found.
    bool GetDefaultSearchCriteria(int formId, QString &guid, QString &name);

    // --- Lookup lists ------------------------------------------------------------
    // Without reload nothing is read when the list already holds rows.
    void LoadProfsLookup(bool reload = false);
    void LoadMediaLookup(bool reload = false);
    void LoadListTypeLookup(bool reload = false);
    void LoadAgazatLookup(bool reload = false);
    void LoadUsersLookup(bool reload = false);
    void LoadAllUsersLookup(bool reload = false);
    void LoadTaskTypeTypeLookup(bool reload = false);
    void LoadNamedayLookup();
    // Task types from the server (a type id of 0: all; without withDeleted only the
    // live ones) into target (null: m_tasktype); pollSession sends on the poll session.
    void LoadTaskTypes(bool reload = false, bool withDeleted = false, int taskTypeId = 0,
                       TZRpcClientDBDataset *target = nullptr, bool pollSession = false);
    int GetCallTaskTypeId();
    // Columns id, description, memo, deleted ("y"/"n").
    void LoadUserDataValues(int listTypeId, TZMemTable *target, bool withDeleted = false);
    // id 0 writes a new value and receives its id.
    void WriteUserDataValue(int &id, int listTypeId, const QString &text, const QString &memo, bool deleted);
    // 0 when the number is unknown; a number with an unknown prefix shows "Bad prefix!".
    int GetWorkformIdByNumber(const QString &number);
    void GetVehicleByOrderNumber(const QString &orderNumber, QString &plate, QString &vin);
    // Shows the duplicate message (and returns false) when the code exists already.
    bool WriteQuickSearchMemo(QString &rowId, int code, const QString &description, int tableId, int recordId,
                              int brandId);

    // --- Tasks --------------------------------------------------------------------
    // The task list of the calls, tasks or planner (search rows: search_code, partial,
    // data_str, data_boolean, data_fromdate, data_todate; null: none) into target.
    void LoadTaskList(TZMemTable *target, const qiro::CheckedLookup *users, bool withState3, bool withSchedule,
                      TDataSet *searchRows, int state, int taskId, int days, int prevTaskId, int chainId,
                      bool callsOnly, bool allKinds);
    // The same with the search panel's rows as they are.
    void LoadTaskListSearch(TZMemTable *target, const qiro::CheckedLookup *users, const QList<TCrmSearchRow> &search,
                            int state, int days, int chainId, bool callsOnly);
    // Writes one task (id 0: a new one, whose id comes back).
    void SaveTask(int &taskId, int mandator, int administrator, int customer, int taskType, int agazat,
                  const QString &subject, const QDateTime &start, const QDateTime &end, bool priority, bool done,
                  bool fixedTime, const QString &phone, const QString &mobile, const QString &linkNewcar,
                  const QString &linkWorkform, int color);
    // One task for each user of administrators ("id," per user); taskIds receives theirs.
    void SaveMultiUserTask(int commonTaskId, QString &taskIds, const QString &administrators, bool priority,
                           const QDateTime &end, const QDateTime &start, const QString &subject, int agazat,
                           int taskType, int customer, int mandator);
    // New times of a task, or of every task of a common task.
    void ProcessTaskTimes(int &taskId, int commonTaskId, const QString &reason, const QDateTime &start,
                          const QDateTime &end, int administrator);
    void DeleteTask(int taskId, const QString &reason);
    // taskId receives the copy's id.
    void CopyTask(int &taskId);
    // The current task of a chain; outputs empty (0, no date) when there is none.
    void GetChainTask(int chainId, QDateTime &start, int &taskId, int &administrator, int &state, bool &isCall);
    int GetOrigTaskId(int taskId);
    // Writes the task type row the data set stands on; a new row receives its id and a
    // row without a colour the server's choice.
    void SaveTaskType(TDataSet *row);
    // The user's overdue tasks; quiet swallows every error.
    void LoadExpiredTasks(TZRpcClientDBDataset *target, bool quiet, bool pollSession);
    // The user's task counts as the captions of the six labels (any may be null).
    void ShowTaskStatistics(int userId, QLabel *monthlyPlan, QLabel *monthlyFact, QLabel *weeklyCalls,
                            QLabel *dailyCalls, QLabel *weeklyTasks, QLabel *dailyTasks);

    // --- Working hours, schedules, attendance, bay capacity --------------------------
    // The brand's hours (the session's brand, else the default one); invalid until
    // LoadWorkingHours read them, which it does once per module.
    QDateTime WorkDayStart, WorkDayEnd, WeekendStart, WeekendEnd;
    void LoadWorkingHours();
    void LoadScheduleTypes(TZMemTable *target);
    void SetScheduleTypeColor(int typeId, int color);
    void LoadWorkerScheduleOfDay(TZMemTable *target, int workerId, const QDate &date);
    // "I" inserts, "U" updates an attendance item, "W" writes one; any other letter
    // does nothing. A negative type is sent as none; guid receives the written item's.
    void WriteWorkerSchedule(QChar kind, int workerId, int typeId, const QString &description, const QString &memo,
                             const QDateTime &start, const QDateTime &end, const QDate &date, QString &guid);
    // One entry for the workers of the business lines.
    void WriteAttendanceGroups(const QString &agazatIds, int typeId, const QDateTime &start, const QDateTime &end);
    // `moment` is a date and time: the server reads both from "pdate".
    void LoadAttendanceItems(TZRpcClientDBDataset *target, const QString &custypeId, const QString &dateFormat,
                             int brandId, const QDateTime &moment);
    // A flag, number or text parameter, for the brand when one is given.
    void WriteSystemParam(const QString &code, const QString &type, bool flag, double number, const QString &text,
                          int brandId);
    void LoadBayCapacity(TZMemTable *target, int brandId, int workTypeId, int instrumentId);
    // Replaces the combination's rows with those of the data set that have an end.
    void SaveBayCapacity(TDataSet *rows, int brandId, int workTypeId, int instrumentId);

    // --- Sales plans, sales statistics, media costs -----------------------------------
    // The month table (lines 1 to 8 as selected: the previous year, the plan, the facts,
    // the facts of categories 5, 1, 4, 2, 3) and the user table; either may be null.
    void LoadSalesStatistics(TZMemTable *months, TZMemTable *users, int agazat, const QDate &previousYear,
                             const QDate &year, const QDate &date, int category, const QString &userIds,
                             double quota, const std::array<bool, 8> &lines);
    // The plan (when its period is valid), then the users' shares and previous facts.
    void WriteSalesPlan(TDataSet *users, int agazat, int category, const QDate &planPeriod, const QDate &factPeriod,
                        const QDate &previousFactPeriod, const std::array<int, 12> &quantities);
    // id 0: a new cost, whose id comes back.
    void WriteMediaCost(int &id, int mediaId, const QString &description, const QDate &date, double cost,
                        bool remove);
    // Without search rows the planned costs (dated after now).
    void LoadMediaCosts(TZMemTable *target, TDataSet *searchRows);

private:
    // Runs the SQL on the shared query with the parameters and copies the rows into target.
    void loadInto(TZMemTable *target, const QString &sql, const qiro::Params *params = nullptr);
    void execSql(const QString &sql, const qiro::Params &params);
    void readLayout(const QString &name);

    struct Storage;
    std::unique_ptr<Storage> m_storage;
};

// The rows of a search panel's data set as search criteria.
QList<TCrmSearchRow> CrmSearchRowsOf(TDataSet *rows);
// Every row of a data set, by lower-case column name.
QList<QVariantMap> CrmRowsOf(TDataSet *rows);
// The session's CRM data module; made (owned by the global data module) on first use.
Tcrm_Data_Mod *crm_Data_Mod();
// The integer layout columns of a saved search criteria row (besides SSC_FIELD_ID,
// SSC_FIELD_VALUE, col_not_visible and PivotGridTopValueShowOthers).
const QStringList &SavedSearchLayoutColumns();
