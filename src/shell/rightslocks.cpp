// Rights checks and record locks of the global data module. The server holds the
// locks and decides record rights; the client only counts its own holders of a lock.

#include "shell/datamod.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

using qiro::detail::AskShellQuestion;
using qiro::detail::ShowShellMessage;

namespace {

// Assigns name, type, direction and value together, so nothing of a parameter left from an earlier
// call survives in it.
void setParam(TZRpcClientDBStoredProc &sp, const QString &name, TFieldType type, const QVariant &value)
{
    sp.ParamByName(name) = {name, type, qiro::ParamType::Input, value};
}

QString programError(const QString &message)
{
    return QStringLiteral("Programmer Error : ") + message;
}

} // namespace

// Tells the user about a missing right before returning false, so the caller just stops and shows
// no message of its own.
bool Tdata_mod::CheckRight(const QString &functionCode)
{
    if (HasRight(functionCode, false))
        return true;
    ShowNoRightMsg(functionCode);
    return false;
}

bool Tdata_mod::CheckRecordRight(const QString &tableName, int recordId, bool readOnly)
{
    const bool granted = HasRecordRight(tableName, recordId, readOnly);
    // The function code is left empty, so the message text is looked up by table and record alone.
    if (!granted)
        ShowNoRightMsg(QString(), tableName, recordId, readOnly);
    return granted;
}

bool Tdata_mod::HasRecordRight(const QString &tableName, int recordId, bool readOnly)
{
    // The procedure object is shared with other calls of the module, so its name and its whole
    // parameter list are set afresh before each run.
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("GET_SM_RIGHT"));
    sp->Params().clear();
    // A null function code makes this a question about the record, not about a function.
    setParam(*sp, QStringLiteral("PFUNCTIONCODE_ID"), ftString, QVariant());
    setParam(*sp, QStringLiteral("PUSR_ID"), ftInteger, m_loggedUserData.id);
    // Write access is asked for with "y"; a null asks for reading only.
    setParam(*sp, QStringLiteral("PWRITE_RIGHT"), ftString, readOnly ? QVariant() : QVariant(QStringLiteral("y")));
    setParam(*sp, QStringLiteral("PTABLE_ID"), ftString, tableName);
    setParam(*sp, QStringLiteral("PRECORD_ID"), ftInteger, recordId);
    sp->ExecProc();
    // The right is a number: 1 gives true, 0 gives false.
    return JsonToIntDef(sp->ParamByName(QStringLiteral("result")).value) != 0;
}

// Lists display names sorted by the database. A user with a live quick_user row gets the login
// appended: "Anna" with login "anna" and the prefix "- " becomes "- Anna(anna)". The distinct
// keeps a user from repeating when several cus_link or right rows match. Trimming comes after the
// prefix is joined, so leading blanks of the prefix are lost.
QStringList Tdata_mod::GetUsersWithRight(const QString &functionCode, const QString &prefix)
{
    // The maker's own support logins are listed only on the maker's own databases.
    TZRpcClientDBQuery *q = prepareQuery(
        {QStringLiteral("select distinct u.user_displayname ||"),
         QStringLiteral("       case when exists (select 1 from quick_user qu where qu.usr_id = u.user_id"),
         QStringLiteral("                          and qu.deleted is null)"),
         QStringLiteral("            then '(' || u.user_username || ')' else '' end name"),
         QStringLiteral("from cus_link c, zsm_user u, zsm_effective_right r, zsm_function f"),
         QStringLiteral("where c.usr_id = u.user_id and c.deleted is null"),
         QStringLiteral("  and r.user_id = u.user_id and r.function_id = upper(f.function_code)"),
         QStringLiteral("  and upper(f.function_code) = upper(:pfunction_code)"),
         QStringLiteral("  and u.user_enabled = 'Y' and u.user_deleted is null"),
         QStringLiteral("  and (upper(:psystem_desc) like '%ZENTHO%'"),
         QStringLiteral("       or lower(u.user_username) not like '%@zentho.hu')"),
         QStringLiteral("order by 1")},
        {{QStringLiteral("pfunction_code"), ftString, functionCode},
         {QStringLiteral("psystem_desc"), ftString, m_systemData.qiro_system_desc}});
    q->Open();
    QStringList users;
    for (q->First(); !q->Eof(); q->Next())
        users << (prefix + q->FieldByName(QStringLiteral("name"))->AsString()).trimmed();
    // The query object belongs to the module and is not freed here, so it is closed as soon as its
    // rows are copied.
    q->Close();
    return users;
}

// Fetches the server's wording for a right, to be shown when the right is missing. It uses a
// procedure object of its own, so the shared one that HasRecordRight fills stays as it was.
QString Tdata_mod::GetRightMemo(const QString &functionCode, const QString &tableName, int recordId, bool readOnly)
{
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(m_session);
    sp.SetStoredProcName(QStringLiteral("GET_SM_MEMO"));
    // Table and id go as a pair or not at all: a table with id 0 sends two nulls, and the memo is
    // then found by the function code.
    const bool record = !tableName.isEmpty() && recordId != 0;
    setParam(sp, QStringLiteral("PTABLE_ID"), ftString, record ? QVariant(tableName) : QVariant());
    setParam(sp, QStringLiteral("PRECORD_ID"), ftInteger, record ? QVariant(recordId) : QVariant());
    setParam(sp, QStringLiteral("PWRITE_RIGHT"), ftString, readOnly ? QVariant() : QVariant(QStringLiteral("y")));
    setParam(sp, QStringLiteral("pFUNCTIONCODE"), ftString, functionCode);
    sp.ExecProc();
    const QString memo = JsonToStrDef(sp.ParamByName(QStringLiteral("Result")).value);
    // Without a memo the bare function code is returned, so the message still names what was
    // refused.
    return memo.isEmpty() ? functionCode : memo;
}

void Tdata_mod::ShowNoRightMsg(const QString &functionCode, const QString &tableName, int recordId, bool readOnly)
{
    const QString memo = GetRightMemo(functionCode, tableName, recordId, readOnly);
    qiro::detail::ShowShellError(NoRightMessageText(memo), NoRightMessageCaption());
}

// Falls back to the application session when no poll session exists. Calls and share keys both go
// through here, so a lock is counted under the session that really took it.
TZRpcClientDBSession *Tdata_mod::lockSession(bool onPollSession) const
{
    return onPollSession && m_pollSession ? m_pollSession.data() : m_session.data();
}

// Makes one attempt and asks the user nothing. The holder's data are written only once a reply has
// arrived; a failed call leaves the caller's values as they were. The answered flag lets the
// caller tell a refusal by the server from a call that failed.
bool Tdata_mod::TryLockRecord(const QString &tableName, const QString &recordKey, const QString &info,
                              QString &holderInfo, QString &holder, QDateTime &lockedSince, bool silent,
                              const QString &backend, bool onPollSession, bool *answered)
{
    // Cleared first, so that every early return counts as not answered.
    if (answered)
        *answered = false;
    const QString text = info.trimmed();
    // This message appears even for a silent caller, which is why TSaveLock passes the table name
    // when its own info is blank.
    if (text.isEmpty()) {
        ShowShellMessage(FormatB(QStringLiteral("Programmer Error : Must be NOT EMPTY infostring _lock_record!!%b(%s-%s)"),
                                 {tableName, recordKey}));
        return false;
    }
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("tablename"), tableName);
    doc.put(QStringLiteral("record_id"), recordKey);
    // The note is cut to 255 characters: of a text of 300, the last 45 are dropped.
    doc.put(QStringLiteral("info"), text.left(255));
    doc.put(QStringLiteral("backend"), backend);
    try {
        const QVariant reply = lockSession(onPollSession)->Call(QStringLiteral("ClientSupportInterface.lock_record"), {doc});
        // Set before the reply is read, since from here on the server has spoken, whatever the
        // reply holds.
        if (answered)
            *answered = true;
        holderInfo = JsonReadStr(reply, QStringLiteral("pret_info")).trimmed();
        holder = JsonReadStr(reply, QStringLiteral("pret_username")).trimmed();
        lockedSince = JsonReadDateTime(reply, QStringLiteral("pret_fromdate"));
        // 0 grants; a missing code grants nothing.
        const QVariant code = JsonReadVar(reply, QStringLiteral("oRET_CODE"));
        bool isNumber = false;
        const double number = code.toString().trimmed().toDouble(&isNumber);
        // The code may come as a number or as text: 0 and "0" grant, while 1, "abc" and an empty
        // text refuse.
        const bool granted = !JsonIsNone(code) && isNumber && number == 0;
        // Each grant adds a holder: two windows locking the same record bring the count to 1 and
        // then 2. A refusal drops the entire count, because a lock the server denies to this
        // session cannot be relied on by its earlier holders either.
        const QString share = lockShareKey(tableName, recordKey, backend, onPollSession);
        if (granted)
            ++m_lockShares[share];
        else
            m_lockShares.remove(share);
        return granted;
    } catch (const EZClientDBError &e) {
        // The lock answer was never read: the record is not locked for this user.
        if (!silent)
            ShowShellMessage(programError(e.Message()));
        return false;
    } catch (const Exception &) {
        // A silent caller sees other failures as "not granted" too. For the rest the exception
        // goes on, so making a TRecordLock can raise.
        if (silent)
            return false;
        throw;
    }
}

// Takes the lock, asking the user again and again while somebody else holds the record. True means
// granted and counted, and the caller owes one unlock for it.
bool Tdata_mod::LockRecordGuid(const QString &tableName, const QString &recordKey, const QString &info,
                               const QString &messageHead, const QString &backend, bool onPollSession)
{
    if (info.trimmed().isEmpty()) {
        ShowShellMessage(FormatB(QStringLiteral("Programmer Error : Must be NOT EMPTY infostring in "
                                                "lock_record_guid!!%b(%s-%s)"),
                                 {tableName, recordKey}));
        return false;
    }
    // A head given by the caller replaces the standard sentence in each message and question
    // below.
    const QString head = messageHead.isEmpty()
                             ? GetLangText(1011093, QStringLiteral("The record is locked by another user!"))
                             : messageHead;
    const QString lineBreak = QStringLiteral("\r\n");
    // A record without a key cannot be locked, and the server would only fail on it.
    if (recordKey.trimmed().isEmpty()) {
        ShowShellMessage(head + lineBreak +
                         GetLangText(9520001, QStringLiteral("A rekord nem foglalható le szerkesztésre, mert nincs "
                                                             "azonosítója.")));
        return false;
    }
    QString holderInfo, holder;
    QDateTime since;
    bool answered = false;
    // Refused without anybody holding the record: the failure is reported once (the
    // server's error by the attempt itself), since trying again would fail the same way.
    const auto refusedForGood = [&] {
        // A name, a note or a valid time is enough to show that somebody holds the record, and
        // then asking again makes sense.
        if (!holder.isEmpty() || !holderInfo.isEmpty() || since.isValid())
            return false;
        // After a failed call the attempt has already shown the error; only a real reply that
        // names nobody still needs a message.
        if (answered)
            ShowShellMessage(head);
        return true;
    };
    if (TryLockRecord(tableName, recordKey, info, holderInfo, holder, since, false, backend, onPollSession, &answered))
        return true;
    if (refusedForGood())
        return false;
    // There is no limit on tries: the loop ends with a grant, with the user's "no" or with a
    // refusal that names nobody. The question is built anew in each round, because the holder may
    // have changed since the last one.
    forever {
        QString question = head + lineBreak;
        if (!holderInfo.isEmpty())
            question += FormatB(GetLangText(1010908, QStringLiteral("Info: %s")), {holderInfo}) + lineBreak;
        question += FormatB(GetLangText(1010909, QStringLiteral("Locked for %s (from %s)")),
                            {holder, qiro::ShortDateText(since.date()) + u' ' + qiro::LongTimeText(since.time())}) +
                    lineBreak + GetLangText(1010910, QStringLiteral("Try again?"));
        if (!AskShellQuestion(question))
            return false;
        if (TryLockRecord(tableName, recordKey, info, holderInfo, holder, since, false, backend, false, &answered))
            return true;
        if (refusedForGood())
            return false;
    }
}

bool Tdata_mod::LockRecord(const QString &tableName, int recordId, const QString &info, const QString &messageHead,
                           const QString &backend, bool onPollSession)
{
    // The id travels as decimal text, so id 42 and the key "42" mean the same lock and share one
    // count.
    return LockRecordGuid(tableName, QString::number(recordId), info, messageHead, backend, onPollSession);
}

// Names one lock in the count table. The 0x1F separator keeps neighbouring parts apart: without
// it, table "AB" with key "1" and table "A" with key "B1" would give the same text. The record key
// keeps its letter case, so the same key must be written alike when locking and unlocking.
QString Tdata_mod::lockShareKey(const QString &tableName, const QString &recordKey, const QString &backend,
                               bool onPollSession) const
{
    // The poll session is a server session of its own: its locks are counted apart.
    const auto session = reinterpret_cast<quintptr>(lockSession(onPollSession));
    // The server compares table names in any letter case.
    return QString::number(session) + QChar(0x1f) + backend + QChar(0x1f) + tableName.toUpper() + QChar(0x1f) +
           recordKey;
}

int Tdata_mod::RecordLockCount(const QString &tableName, const QString &recordKey, const QString &backend,
                               bool onPollSession) const
{
    // A lock that was never counted gives 0.
    return m_lockShares.value(lockShareKey(tableName, recordKey, backend, onPollSession));
}

// Gives back one grant. With a count of 2 the first call lowers it to 1 and returns without a
// server call; the second reaches 0, drops the entry and unlocks on the server. A forced unlock
// skips the counting and ends the lock for all holders at once.
void Tdata_mod::UnlockRecordGuid(const QString &tableName, const QString &recordKey, bool silent,
                                 const QString &backend, bool forced, bool onPollSession)
{
    // Another holder of this login still uses the lock: only its own grant ends. An
    // unlock of a lock never counted here (one a server procedure took) goes on to the
    // server as it is.
    const QString share = lockShareKey(tableName, recordKey, backend, onPollSession);
    if (!forced) {
        const auto it = m_lockShares.find(share);
        if (it != m_lockShares.end() && --it.value() > 0)
            return;
    }
    // Dropped before the call, so a failing call leaves no count behind and HoldsRecordLock turns
    // false either way.
    m_lockShares.remove(share);
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("tablename"), tableName);
    doc.put(QStringLiteral("record_id"), recordKey);
    doc.put(QStringLiteral("manual_force_unlock"), forced ? QStringLiteral("y") : QString());
    doc.put(QStringLiteral("backend"), backend);
    // Whatever the answer, the lock is no longer this program's to rely on.
    try {
        lockSession(onPollSession)->Call(QStringLiteral("ClientSupportInterface.unlock_record"), {doc});
    } catch (const Exception &e) {
        // The exception stops here, which the destructors of TRecordLock and TSaveLock depend on;
        // silent only decides whether the user is told.
        if (!silent)
            ShowShellMessage(programError(e.Message()));
    }
}

void Tdata_mod::UnlockRecord(const QString &tableName, int recordId, const QString &backend, bool onPollSession)
{
    // Neither silent nor forced: a failure is shown, and other holders in this program keep the
    // lock.
    UnlockRecordGuid(tableName, QString::number(recordId), false, backend, false, onPollSession);
}

// Answers from the local count without a server call. TSaveLock asks this first and takes no lock
// of its own when a window already holds one.
bool Tdata_mod::HoldsRecordLock(const QString &tableName, const QString &recordKey) const
{
    // What a save is checked against: the application session's locks of the default
    // backend.
    return RecordLockCount(tableName, recordKey) > 0;
}
