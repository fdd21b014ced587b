#pragma once
// The checklist definitions as the server keeps them, and every call that reads or
// writes them: checklists (SQL and procedures), items, item jobs, memo templates, denial
// reasons, regular-service preselections, master data and the definition file. Flags
// are "y" or empty; checklists, items, reasons and preselections are marked deleted,
// item jobs and memo templates are removed. A write with id 0 makes a row and answers
// its id. Names and memos are written in the active language (index + 1).

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TZRpcClientDBQuery;

namespace qiro::frontoffice {

// Lock and change-log names of the definition tables.
inline constexpr const char kChecklistLock[] = "Checklist";
inline constexpr const char kChecklistItemLock[] = "checklist_item";
inline constexpr const char kChecklistItemJobLock[] = "checklist_item_job";
inline constexpr const char kChecklistItemMemoLock[] = "CHECKLIST_ITEM_MEMO";
inline constexpr const char kChecklistDenialReasonLock[] = "checklist_denial_reason";
inline constexpr const char kChecklistPreselectLock[] = "checklist_fcj_preselect";

// The file-store folder of the definition workbooks.
inline constexpr const char kChecklistStoreFolder[] = "evhc/";

int ChecklistLanguageId();

// A call of the checklist interface ("EvhcInterfaceGUI.") on the session.
QVariant ChecklistGuiCall(const char *method, const QVariantList &args);

// The rows of a data-set result (field names upper-cased), and a member of a reply
// document whatever the letter case of its name.
QList<QVariantMap> ChecklistResultRows(const QVariant &dataset);
QVariant ChecklistReplyMember(const QVariant &doc, const char *name);

struct TChecklistHead
{
    int id = 0;
    QString name, memo;
    QString sablonCode;
    int sablonKind = 1; // 1 word processor, 2 spreadsheet
    int brandId = 0;    // 0: none (null on the server)
};

struct TChecklistItem
{
    int id = 0;
    int checklistId = 0;
    QString name, memo;
    int position = 0;
    bool header = false;
    int refId = 0;
    int itemTypeId = 0;
    int valueSize = 0, valueDecimal = 0;
    QString valueFormatHint;
    bool otherFcjAllowed = false;
    QString definitionFileIdent;
    bool deleted = false;

    // From a row of the item list (its column names).
    static TChecklistItem FromRow(const QVariantMap &row);
};

struct TChecklistItemJob
{
    int id = 0;
    int itemId = 0;
    QString name, fcjNode;
    double netto = 0, brutto = 0;
};

struct TChecklistDenialReason
{
    int id = 0;
    int checklistId = 0; // 0: a reason of no checklist
    QString description, memo;
    bool deleted = false;
};

struct TChecklistPreselect
{
    int id = 0;
    int checklistId = 0;
    QString fcjCode, name; // at most 50 characters each
    int year = 0, km = 0;
    bool csp = false, sara = false, major = false, std = false, intService = false;
    QDate regFrom, regTo; // null: none
    bool deleted = false;

    static TChecklistPreselect FromRow(const QVariantMap &row);
};

struct TFcjJobData
{
    QString description; // empty when the code is unknown
    double netto = 0, brutto = 0;
};

struct TDefinitionFileOwner
{
    int checklistId = 0; // below 1: no checklist was loaded from that file
    QString checklistName;
};

// A flag as the server stores it.
QString ChecklistFlag(bool on);
// A date as the preselection calls send it: "yyyy.mm.dd." or empty.
QString ChecklistDateText(const QDate &date);

// Checklists: the list (every column, DESCRIPTION and MEMO in the language), insert
// and update, the first checklist with the name (0: none), delete and restore, default.
void OpenChecklistList(TZRpcClientDBQuery &query, bool withDeleted);
int WriteChecklist(const TChecklistHead &head);
int FindChecklistByName(const QString &name);
void SetChecklistDeleted(int checklistId, bool deleted);
void SetDefaultChecklist(int checklistId);

// Items of a checklist, jobs and memo templates of an item.
void OpenChecklistItems(TZRpcClientDBQuery &query, int checklistId, bool withDeleted);
void OpenChecklistItemJobs(TZRpcClientDBQuery &query, int itemId);
void OpenChecklistItemMemos(TZRpcClientDBQuery &query, int itemId);
int WriteChecklistItem(const TChecklistItem &item);
int WriteChecklistItemJob(const TChecklistItemJob &job);
int WriteChecklistItemMemo(int id, int itemId, const QString &memo);
void DeleteChecklistItemJob(int jobId);
void DeleteChecklistItemMemo(int memoId);
TFcjJobData GetFcjDataForItemJob(const QString &fcjCode);
// The header items and the item types of a checklist, as (ID, NAME) rows.
struct TChecklistHeaders
{
    QList<QVariantMap> headers, itemTypes;
};
TChecklistHeaders LoadChecklistHeaders(int checklistId);

// Denial reasons and preselections.
QVariant LoadChecklistDenialReasons(int checklistId, bool withDeleted);
int WriteChecklistDenialReason(const TChecklistDenialReason &reason);
void ImportChecklistDenialReason(int checklistId, const QString &description);
QVariant LoadChecklistPreselects(int checklistId, bool withDeleted);
int WriteChecklistPreselect(const TChecklistPreselect &row);
// The nine texts as the workbook holds them: code, name, year, km, CSP, SARA, Major,
// Std, Int; then the registration period.
void ImportChecklistPreselect(int checklistId, const QStringList &texts, const QDate &regFrom, const QDate &regTo);

// The definition workbook.
TDefinitionFileOwner CheckDefinitionFileExists(const QString &fileName);
void ResetChecklistBeforeReimport(int checklistId);
void WriteChecklistMasterData(int checklistId, const QString &key, const QString &value);
void SaveDefinitionFileName(int checklistId, const QString &fileName);
QString ExportChecklistToXml(int checklistId);

} // namespace qiro::frontoffice
