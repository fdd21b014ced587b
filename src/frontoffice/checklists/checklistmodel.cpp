/*
 * Carries checklist records between the windows and the server. Lists are opened as queries in a
 * dataset the caller owns, simple changes run as SQL blocks or stored procedures, and the rest
 * goes through ChecklistGuiCall to methods of one server interface. Texts are read and written in
 * the language of ChecklistLanguageId. Flags travel as "y" or empty in both directions, and the
 * FromRow methods rely on the upper-case column names that ChecklistResultRows produces.
 */
#include "frontoffice/checklists/checklistmodel.h"

#include "base/jsondoc.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QMetaType>
#include <QStringList>

using qiro::masterdata::RegisterCall;
using qiro::masterdata::RegisterExec;
using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::SetRegisterParam;

namespace qiro::frontoffice {

namespace {

// The dot belongs to the prefix: a method name is appended directly. The spelling "maintance" in
// the names below is part of what is sent to the server, so changing it here alone would call
// another method.
const QString kGui = QStringLiteral("EvhcInterfaceGUI.");

QVariant clCall(const char *method, const QVariantList &args)
{
    return ChecklistGuiCall(method, args);
}

// Any text that is not blank counts as set: "y" is true, and so is "0", while null, an empty text
// or spaces are false.
bool clIsSet(const QVariant &v)
{
    return !v.toString().trimmed().isEmpty();
}

// Sets up a query completely, so the caller can pass a new one or one still open from an earlier
// list. The parameters follow the SQL that names them and precede the opening.
void clOpen(TZRpcClientDBQuery &query, const QStringList &sql, const QList<QPair<QString, QVariant>> &params)
{
    query.Close();
    query.SetSession(RegisterSession());
    query.SetDatabaseName(QStringLiteral("GlobalDb"));
    query.SetSql(sql);
    for (const auto &p : params)
        SetRegisterParam(query, p.first, p.second);
    query.Open();
}

} // namespace

// Copies the dataset into plain maps, which stay valid after the local dataset is gone. A dataset
// without records gives an empty list.
QList<QVariantMap> ChecklistResultRows(const QVariant &dataset)
{
    TZRpcClientDBDataset data;
    data.LoadJsonResult(dataset);
    QList<QVariantMap> rows;
    for (data.First(); !data.Eof(); data.Next()) {
        QVariantMap row;
        // The keys are put in upper case, so a lookup such as "CHECKLIST_ID" succeeds however the
        // server writes the column. Two columns that differ only in case would share one key, and
        // the later would win.
        for (int i = 0; i < data.FieldCount(); ++i)
            row.insert(data.Fields(i)->FieldName().toUpper(), data.Fields(i)->Value());
        rows << row;
    }
    return rows;
}

QVariant ChecklistReplyMember(const QVariant &doc, const char *name)
{
    return JsonReadVar(doc, QLatin1String(name));
}

QVariant ChecklistGuiCall(const char *method, const QVariantList &args)
{
    return RegisterCall(kGui + QLatin1String(method), args);
}

int ChecklistLanguageId()
{
    return qiro::masterdata::RegisterLanguageId();
}

// The counterpart of clIsSet: what is written as "y" reads back as true, and the empty text as
// false.
QString ChecklistFlag(bool on)
{
    return on ? QStringLiteral("y") : QString();
}

// Year, two-digit month and two-digit day, each followed by a dot. An invalid date becomes an
// empty text, which is how an open end of a registration range is sent.
QString ChecklistDateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

// A column the row lacks gives 0, an empty text or false, so a row from a narrower query is
// accepted as well.
TChecklistItem TChecklistItem::FromRow(const QVariantMap &row)
{
    TChecklistItem item;
    item.id = row.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt();
    item.checklistId = row.value(QStringLiteral("CHECKLIST_ID")).toInt();
    // DESCRIPTION and MEMO are the texts in the user's language, which OpenChecklistItems computes
    // under these names.
    item.name = row.value(QStringLiteral("DESCRIPTION")).toString();
    item.memo = row.value(QStringLiteral("MEMO")).toString();
    item.position = row.value(QStringLiteral("POSITION")).toInt();
    item.header = clIsSet(row.value(QStringLiteral("HEADER")));
    item.refId = row.value(QStringLiteral("REF_ID")).toInt();
    item.itemTypeId = row.value(QStringLiteral("ITEM_TYPE_ID")).toInt();
    item.valueSize = row.value(QStringLiteral("VALUE_SIZE")).toInt();
    item.valueDecimal = row.value(QStringLiteral("VALUE_DECIMAL")).toInt();
    item.valueFormatHint = row.value(QStringLiteral("VALUE_FORMAT_HINT")).toString();
    item.otherFcjAllowed = clIsSet(row.value(QStringLiteral("OTHER_FCJ_ALLOWED")));
    item.definitionFileIdent = row.value(QStringLiteral("DEFINITION_FILE_IDENT")).toString();
    item.deleted = clIsSet(row.value(QStringLiteral("DELETED")));
    return item;
}

TChecklistPreselect TChecklistPreselect::FromRow(const QVariantMap &row)
{
    TChecklistPreselect p;
    p.id = row.value(QStringLiteral("ID")).toInt();
    p.checklistId = row.value(QStringLiteral("CHECKLIST_ID")).toInt();
    p.fcjCode = row.value(QStringLiteral("FCJ_CODE")).toString();
    p.name = row.value(QStringLiteral("NAME")).toString();
    p.year = row.value(QStringLiteral("YEAR")).toInt();
    p.km = row.value(QStringLiteral("KM")).toInt();
    p.csp = clIsSet(row.value(QStringLiteral("CSP")));
    p.sara = clIsSet(row.value(QStringLiteral("SARA")));
    p.major = clIsSet(row.value(QStringLiteral("MAJOR")));
    p.std = clIsSet(row.value(QStringLiteral("STD")));
    // The column is INT, a name C++ does not allow for a field.
    p.intService = clIsSet(row.value(QStringLiteral("INT")));
    // A null column gives an invalid date, and WriteChecklistPreselect turns that back into an
    // empty text.
    p.regFrom = row.value(QStringLiteral("REG_FROM")).toDate();
    p.regTo = row.value(QStringLiteral("REG_TO")).toDate();
    p.deleted = clIsSet(row.value(QStringLiteral("DELETED")));
    return p;
}

void OpenChecklistList(TZRpcClientDBQuery &query, bool withDeleted)
{
    // The third line is empty when deleted checklists are wanted; otherwise it holds the filter.
    // The language parameter occurs twice in the text but is set once.
    QStringList sql{QStringLiteral("select c.*, paramsname('CHECKLIST', :langid, c.checklist_id) DESCRIPTION,"),
                    QStringLiteral("paramsmemo('CHECKLIST', :langid, c.checklist_id) MEMO from Checklist c"),
                    withDeleted ? QString() : QStringLiteral("where c.deleted is null"),
                    QStringLiteral("order by DESCRIPTION")};
    clOpen(query, sql, {{QStringLiteral("langid"), ChecklistLanguageId()}});
}

// Updates when the head has an id and returns that id; otherwise inserts and returns the new one.
// pID is therefore an input of the one procedure and an output of the other, and is not among the
// shared parameters.
int WriteChecklist(const TChecklistHead &head)
{
    // A brand id of 0 or less is sent as a null of integer type, so the checklist is stored
    // without a brand instead of with brand 0.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pNAME"), head.name},
        {QStringLiteral("pMEMO"), head.memo},
        {QStringLiteral("pLANG"), ChecklistLanguageId()},
        {QStringLiteral("pSABLON_CODE"), head.sablonCode},
        {QStringLiteral("pSABLON_KIND"), head.sablonKind},
        {QStringLiteral("pBRAND_ID"), head.brandId > 0 ? QVariant(head.brandId) : QVariant(QMetaType::fromType<int>())}};
    if (head.id > 0) {
        params << QPair<QString, QVariant>(QStringLiteral("pID"), head.id);
        RunRegisterProc(QStringLiteral("UPDATE_Checklist"), params);
        return head.id;
    }
    return RunRegisterProc(QStringLiteral("INSERT_Checklist"), params, {QStringLiteral("pID")})
        .value(QStringLiteral("pID"))
        .toInt();
}

// Compares without regard to case, and only with the names in the current language. Deleted
// checklists are found too, as the query does not filter them; among equal names the lowest id
// comes first. 0 means no match.
int FindChecklistByName(const QString &name)
{
    return RegisterQueryRow(QStringLiteral("select checklist_id from Checklist where "
                                           "upper(paramsname('CHECKLIST', :langid, checklist_id)) = upper(:pname) "
                                           "order by checklist_id"),
                            {{QStringLiteral("langid"), ChecklistLanguageId()}, {QStringLiteral("pname"), name}})
        .value(QStringLiteral("CHECKLIST_ID"))
        .toInt();
}

// Only marks the row, so the deletion can be taken back. Taking it back writes null because the
// list's filter asks for null.
void SetChecklistDeleted(int checklistId, bool deleted)
{
    RegisterExec(deleted ? QStringLiteral("begin update Checklist set deleted = 'y' where checklist_id = :pid; commit; end;")
                         : QStringLiteral("begin update Checklist set deleted = null where checklist_id = :pid; commit; "
                                          "end;"),
                 {{QStringLiteral("pid"), checklistId}});
}

// Clears the old default and sets the new one in one block with a single commit, so other sessions
// do not see two defaults in between. An id that matches no checklist leaves none as the default.
void SetDefaultChecklist(int checklistId)
{
    RegisterExec(QStringLiteral("begin update Checklist set def = null where def is not null; update Checklist set def "
                                "= 'y' where checklist_id = :pid; commit; end;"),
                 {{QStringLiteral("pid"), checklistId}});
}

// The same pattern as OpenChecklistList, limited to one checklist. Header rows are in the result
// as well as their items, sorted together by description.
void OpenChecklistItems(TZRpcClientDBQuery &query, int checklistId, bool withDeleted)
{
    QStringList sql{
        QStringLiteral("select i.*, paramsname('CHECKLIST_ITEM', :langid, i.checklist_item_id) DESCRIPTION,"),
        QStringLiteral("paramsmemo('CHECKLIST_ITEM', :langid, i.checklist_item_id) MEMO from checklist_item i"),
        QStringLiteral("where i.checklist_id = :pchecklist_id"),
        withDeleted ? QString() : QStringLiteral("and i.deleted is null"), QStringLiteral("order by DESCRIPTION")};
    clOpen(query, sql, {{QStringLiteral("langid"), ChecklistLanguageId()}, {QStringLiteral("pchecklist_id"), checklistId}});
}

// The text falls back in steps: the menu line's name in the language, its own description, then
// the job's name. If several menu lines share a code, the one with the lowest fcj_id is used. The
// order follows the job's stored name and not the text shown.
void OpenChecklistItemJobs(TZRpcClientDBQuery &query, int itemId)
{
    // A job with a service-menu code is named by the code's menu line in the language;
    // one without keeps its own name.
    QStringList sql{
        QStringLiteral("select j.*, coalesce((select coalesce(paramsname('FCJ_HEAD', :langid, f.fcj_id), "
                       "f.description) from fcj_head f where f.code = j.fcj_node order by f.fcj_id limit 1), j.name) "
                       "DESCRIPTION"),
        QStringLiteral("from checklist_item_job j where j.checklist_item_id = :pCHECKLIST_ITEM_ID order by j.name")};
    clOpen(query, sql, {{QStringLiteral("langid"), ChecklistLanguageId()}, {QStringLiteral("pCHECKLIST_ITEM_ID"), itemId}});
}

void OpenChecklistItemMemos(TZRpcClientDBQuery &query, int itemId)
{
    clOpen(query,
           {QStringLiteral("select * from CHECKLIST_ITEM_MEMO where checklist_item_id = :pCHECKLIST_ITEM_ID order by "
                           "memo")},
           {{QStringLiteral("pCHECKLIST_ITEM_ID"), itemId}});
}

// The server takes the values by position, so their order here must stay as it is. A header has
// neither a parent nor a type: one that still carries refId 12 is sent with 0 for both. The id
// returned is what ImportSheets puts into the items below a header and into the jobs and memos
// below an item.
int WriteChecklistItem(const TChecklistItem &item)
{
    return clCall("maintanceWriteChecklistItem",
                  {item.id, ChecklistLanguageId(), item.name, item.memo, item.checklistId, item.position,
                   ChecklistFlag(item.header), item.header ? 0 : item.refId, item.header ? 0 : item.itemTypeId,
                   item.valueSize, item.valueDecimal, item.valueFormatHint, ChecklistFlag(item.otherFcjAllowed),
                   item.definitionFileIdent, ChecklistFlag(item.deleted)})
        .toInt();
}

int WriteChecklistItemJob(const TChecklistItemJob &job)
{
    return clCall("maintanceWriteChecklistItemJob", {job.id, job.itemId, job.name, job.fcjNode, job.netto, job.brutto})
        .toInt();
}

// The import passes id 0, as its templates have no row yet.
int WriteChecklistItemMemo(int id, int itemId, const QString &memo)
{
    return clCall("maintanceWriteChecklistItemMemo", {id, itemId, memo}).toInt();
}

// Removes the row itself, unlike SetChecklistDeleted; a deleted job cannot be brought back by a
// flag. An id without a row changes nothing.
void DeleteChecklistItemJob(int jobId)
{
    RegisterExec(QStringLiteral("begin delete from checklist_item_job where id = :pid; commit; end;"),
                 {{QStringLiteral("pid"), jobId}});
}

void DeleteChecklistItemMemo(int memoId)
{
    RegisterExec(QStringLiteral("begin delete from checklist_item_memo where id = :pid; commit; end;"),
                 {{QStringLiteral("pid"), memoId}});
}

// Description, net and gross price come as members of a single reply, so no dataset has to be
// unpacked.
TFcjJobData GetFcjDataForItemJob(const QString &fcjCode)
{
    const QVariant doc = clCall("maintanceGetFCJDataForItemJob", {fcjCode});
    TFcjJobData data;
    data.description = ChecklistReplyMember(doc, "DESCRIPTION").toString();
    data.netto = ChecklistReplyMember(doc, "PRICE_NE").toDouble();
    data.brutto = ChecklistReplyMember(doc, "PRICE_BR").toDouble();
    return data;
}

// One call brings two datasets. They fill the result by position, headers first and item types
// second, so the order must match the fields of TChecklistHeaders.
TChecklistHeaders LoadChecklistHeaders(int checklistId)
{
    const QVariant doc = clCall("maintanceLoadHeaders", {checklistId, ChecklistLanguageId()});
    return {ChecklistResultRows(ChecklistReplyMember(doc, "headers")), ChecklistResultRows(ChecklistReplyMember(doc, "item_types"))};
}

// Hands back the reply as it came, without unpacking it into rows. Checklist id 0 asks for the
// reasons that belong to no checklist.
QVariant LoadChecklistDenialReasons(int checklistId, bool withDeleted)
{
    return clCall("maintanceLoadChecklistDenialReasons",
                  {checklistId, ChecklistFlag(withDeleted), ChecklistLanguageId()});
}

int WriteChecklistDenialReason(const TChecklistDenialReason &reason)
{
    return clCall("maintanceWriteChecklistDenialReason",
                  {reason.id, ChecklistLanguageId(), reason.description, reason.memo, reason.checklistId,
                   ChecklistFlag(reason.deleted)})
        .toInt();
}

// Sends only the text, without an id or memo, and drops the reply; the language stands last here
// but second in WriteChecklistDenialReason.
void ImportChecklistDenialReason(int checklistId, const QString &description)
{
    clCall("maintanceImportChecklistDenialReason", {checklistId, description, ChecklistLanguageId()});
}

QVariant LoadChecklistPreselects(int checklistId, bool withDeleted)
{
    return clCall("maintanceLoadChecklistFCJPreselect", {checklistId, ChecklistFlag(withDeleted)});
}

// Code and name are cut to 50 characters without a message: of a name with 60 characters the last
// 10 are lost. The flags and dates go as texts, in the fixed order the server expects.
int WriteChecklistPreselect(const TChecklistPreselect &row)
{
    return clCall("maintanceWriteChecklistFCJPreselect",
                  {row.id, row.checklistId, row.fcjCode.left(50), row.name.left(50), row.year, row.km,
                   ChecklistFlag(row.csp), ChecklistFlag(row.sara), ChecklistFlag(row.major), ChecklistFlag(row.std),
                   ChecklistFlag(row.intService), ChecklistDateText(row.regFrom), ChecklistDateText(row.regTo),
                   ChecklistFlag(row.deleted)})
        .toInt();
}

void ImportChecklistPreselect(int checklistId, const QStringList &texts, const QDate &regFrom, const QDate &regTo)
{
    // The braces make a list with the id as its single element; the texts and dates are appended
    // behind it.
    QVariantList args{checklistId};
    // Exactly nine texts are sent, whatever the list holds, so the two dates keep their places.
    // With six texts the last three go as empty ones, and a tenth would be dropped. The call thus
    // has twelve arguments.
    for (int i = 0; i < 9; ++i)
        args << texts.value(i);
    args << ChecklistDateText(regFrom) << ChecklistDateText(regTo);
    clCall("maintanceImportChecklistFCJPreselect", args);
}

// The id comes first in the result and the name second. CheckFileNameUnused reads an id below 1 as
// a name not yet used.
TDefinitionFileOwner CheckDefinitionFileExists(const QString &fileName)
{
    const QVariant doc = clCall("maintanceCheckDefinitionFileExists", {fileName});
    return {ChecklistReplyMember(doc, "checklist_id").toInt(), ChecklistReplyMember(doc, "checklist_name").toString()};
}

// Sends only the id; what is reset is up to the server. ImportSheets calls it ahead of its first
// write.
void ResetChecklistBeforeReimport(int checklistId)
{
    clCall("maintanceResetChecklistDatasBeforeReimport", {checklistId});
}

void WriteChecklistMasterData(int checklistId, const QString &key, const QString &value)
{
    clCall("maintanceWriteChecklistMasterData", {checklistId, key, value});
}

// The last step of an import, called once the workbook is stored under this name.
void SaveDefinitionFileName(int checklistId, const QString &fileName)
{
    clCall("maintanceSaveDefinitionFileName", {checklistId, fileName});
}

// Addressed to EvhcInterface and not to the interface in kGui, so it cannot go through
// ChecklistGuiCall. The XML comes back as one text, and writing it to a file is left to the
// caller.
QString ExportChecklistToXml(int checklistId)
{
    return RegisterCall(QStringLiteral("EvhcInterface.exportChecklistToXML"), {checklistId}).toString();
}

} // namespace qiro::frontoffice
