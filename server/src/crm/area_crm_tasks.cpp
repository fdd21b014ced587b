// CRM tasks on the server (with the planners' schedules, attendance, bay capacity,
// sales plans and media costs, and the office templates): the chains of task types (which types may follow a type),
// refused when a chain of follow-ups would lead back to a type already on it; the
// tasks' writes (one user's or several users' at once), time changes, deletion and
// copying; the task type write that picks a colour; the users of a common task, the
// overdue tasks and a user's task statistics.

#include "crmperson.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QRegularExpression>

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Whether `start` can be reached from any of `from` through the follow-up links.
bool crmTaskTypeReaches(const QHash<qint64, QList<qint64>> &links, const QList<qint64> &from, qint64 start)
{
    // A depth-first walk with its own stack instead of recursion. With links 2 to 3 and 3 to 1,
    // from {2} and start 1: 2 is taken and adds 3, 3 is taken and adds 1, and 1 equals start, so
    // the answer is true.
    QList<qint64> todo = from;
    QSet<qint64> seen;
    while (!todo.isEmpty()) {
        const qint64 type = todo.takeLast();
        if (type == start)
            return true;
        // A type can be on the stack more than once when several types lead to it. Skipping the
        // seen ones expands each type once and ends the walk even if the stored links already hold
        // a circle.
        if (seen.contains(type))
            continue;
        seen.insert(type);
        // value() gives an empty list for a type with no follow-ups, so such a type just ends its
        // branch.
        todo.append(links.value(type));
    }
    return false;
}

// write_task_type_link(ptype1, ptype2 "id,id,..."): replaces the follow-up set of
// ptype1; `result` names the refusal when the new set would close a circle.
QJsonObject crmWriteTaskTypeLink(Database &db, const ProcedureCall &call)
{
    // The whole list is parsed and tested for a circle before the first write, so a refused call
    // leaves the stored links as they were.
    const qint64 type = integer(call.value("ptype1"));
    if (type <= 0)
        throw DatabaseError(QStringLiteral("write_task_type_link: ptype1 is missing"), -20001);
    QList<qint64> next;
    // Empty parts are dropped, so "4,5," gives 4 and 5, and an empty ptype2 gives an empty set,
    // which removes the follow-ups of ptype1. A part of blanks is not empty and is refused as a
    // bad id.
    for (const QString &part : text(call.value("ptype2")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw DatabaseError(QStringLiteral("write_task_type_link: bad type id \"%1\"").arg(part), -20001);
        // Keeps the first of repeated ids, so one link is inserted for each pair.
        if (!next.contains(id))
            next.append(id);
    }
    // The links of ptype1 itself are left out because they are about to be replaced; `next` stands
    // for them as the start of the walk. With them in the map an old link could refuse a set that
    // no longer contains it.
    QHash<qint64, QList<qint64>> links;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select task_type_id1, task_type_id2 from task_type_link where task_type_id1 <> :t"),
                {{"t", type}}))
        links[integer(row.value(QStringLiteral("task_type_id1")))].append(
            integer(row.value(QStringLiteral("task_type_id2"))));
    // A type named as its own follow-up is caught here too, as it is then the start of the walk.
    // The refusal is a normal answer, "CYCLE" in result, and not an exception.
    if (crmTaskTypeReaches(links, next, type))
        return {{QStringLiteral("result"), QStringLiteral("CYCLE")}};
    execute(db, QStringLiteral("delete from task_type_link where task_type_id1 = :t"), {{"t", type}});
    for (const qint64 id : std::as_const(next))
        execute(db, QStringLiteral("insert into task_type_link (task_type_id1, task_type_id2) values (:a, :b)"),
                {{"a", type}, {"b", id}});
    // A null result tells the caller that the new set was stored.
    return {{QStringLiteral("result"), QJsonValue()}};
}


// The task columns a write sets from the parameters of the same name.
const char *const crmTaskColumns[] = {"start_time",     "end_time",      "task_status_id", "task_type_id",
                                      "subject",        "notes",         "task_priority",  "mandator",
                                      "administrator",  "agazat_id",     "link_customer",  "link_newcar",
                                      "link_workform",  "fixed_time",    "telno",          "mobile",
                                      "color",          "task_file_guid", "alarm_time",    "alarm",
                                      "link_cus_type",  "link_usedcar",  "link_action",    "link_car",
                                      "link_order",     "link_brand",    "link_model",     "link_ncartype",
                                      "link_design",    "link_cartypedesc", "link_file"};

// Clients may send 0 or a negative number for "none chosen"; those become null, so nvl() in the
// SQL can fall back to another value or match rows that hold null.
QJsonValue crmTaskNullBelowOne(const QJsonValue &v)
{
    return integer(v) < 1 ? QJsonValue() : QJsonValue(integer(v));
}

// "set col = :col, ..." for the task columns the call names.
QString crmTaskSets(const ProcedureCall &call, QJsonArray &binds)
{
    // Adds to `binds` the values that belong to the returned text, so the two must go into the
    // same statement. The caller appends the binds of its own placeholders afterwards.
    QStringList sets;
    for (const char *column : crmTaskColumns) {
        // A parameter the call does not name leaves its column alone; one that is named with a
        // null value sets the column to null. That difference lets a caller change a few columns
        // only.
        const ProcedureParam *p = call.find(QLatin1Char('p') + QString::fromLatin1(column));
        if (!p)
            continue;
        QJsonValue value = p->value;
        // These two columns hold "y" or null: any non-blank text is stored as "y". The reminder
        // query compares alarm with exactly 'y', so the client's own spelling must not reach the
        // column.
        if (QByteArray(column) == "fixed_time" || QByteArray(column) == "alarm")
            value = text(value).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
        // The placeholder has the column's name without the leading p: psubject gives "subject =
        // :subject" with a bind called subject.
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(column));
        if (QByteArray(column) == "alarm_time")
            sets << QStringLiteral("alarm_delay = :alarm_time"); // the reminder reads the minutes from there
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(column)}, {QStringLiteral("value"), value}});
    }
    // Empty when the call names none of the columns, so the caller has to handle an empty list
    // before it builds its update.
    return sets.join(QStringLiteral(", "));
}

// Throws unless the type exists. The id is tested first, so no query runs for a missing one.
void crmRequireTaskType(Database &db, const QJsonValue &type)
{
    if (integer(type) <= 0 || firstRow(db, QStringLiteral("select task_type_id from task_type where task_type_id = :t"),
                                       {{"t", integer(type)}})
                                  .isEmpty())
        throw DatabaseError(QStringLiteral("A task needs a task type"), -20001);
}

// A planned end before the start is refused whatever the client checked.
void crmRequireOrderedTimes(const QJsonValue &start, const QJsonValue &end)
{
    // The times are compared as texts, which gives the order in time only while both have the same
    // form with the largest unit first: "2024-05-01 09:00:00" comes before "2024-05-01 10:00:00".
    // Equal times pass, and nothing is compared when either one is empty.
    const QString s = text(start), e = text(end);
    if (!s.isEmpty() && !e.isEmpty() && e < s)
        throw DatabaseError(QStringLiteral("The end of a task is before its start"), -20001);
}

// Makes one task and returns its id. An administrator above 0 overrides the one in the call, which
// crmInsertTasks uses to give each user a task from the same parameters; 0 leaves the call's own
// value. `common` is the id shared by such tasks, or null for a single one.
qint64 crmNewTask(Database &db, const ProcedureCall &call, qint64 administrator, const QJsonValue &common)
{
    // Both checks come before the sequence is drawn and the row is inserted, so a refused call
    // writes nothing.
    crmRequireTaskType(db, call.value("pTASK_TYPE_ID"));
    crmRequireOrderedTimes(call.value("pSTART_TIME"), call.value("pEND_TIME"));
    const qint64 id = integer(firstRow(db, QStringLiteral("select TASK_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    const qint64 prev = integer(call.value("pPREV_TASK"));
    qint64 orig = id;
    // A follow-up takes over the orig_task_id of the task before it, so a whole chain carries the
    // id of its first task. Task 10 has orig 10; 15 made after 10 gets 10, and 20 made after 15
    // gets 10 as well. If the previous task gives none, the insert uses the new task's own id.
    if (prev > 0)
        orig = integer(firstRow(db, QStringLiteral("select orig_task_id from task where task_id = :p"), {{"p", prev}})
                           .value(QStringLiteral("orig_task_id")));
    // The insert sets the keys, the type and the dates, and the update below adds the columns the
    // call names. The text of crmUserPersonSql() fills the place of usr_id; no other part of the
    // statement names :u.
    execute(db,
            QStringLiteral("insert into task (task_id, orig_task_id, prev_task, common_task_id, usr_id, lastmod_date, "
                           "task_type_id, registration_date) values (:i, :o, :p, :c, %1, sysdate, :t, sysdate)")
                .arg(crmUserPersonSql()),
            {{"i", id},
             {"o", orig > 0 ? orig : id},
             {"p", prev > 0 ? QJsonValue(prev) : QJsonValue()},
             {"c", common},
             {"u", call.userId},
             {"t", integer(call.value("pTASK_TYPE_ID"))}});
    QJsonArray binds;
    const QString sets = crmTaskSets(call, binds);
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("pid")}, {QStringLiteral("value"), id}});
    // With no column named there is nothing to set, and an update with an empty set list would not
    // be valid SQL.
    if (!sets.isEmpty())
        db.executeSql(QStringLiteral("update task set %1 where task_id = :pid").arg(sets), binds);
    // Must follow the update above, which may have written the administrator from the call's own
    // parameter.
    if (administrator > 0)
        execute(db, QStringLiteral("update task set administrator = :a where task_id = :i"), {{"a", administrator}, {"i", id}});
    // A missing status, or one below 1, becomes 1, the status that the reminder, the overdue list
    // and the closing look for. Without it the task would appear in none of them.
    if (integer(call.value("pTASK_STATUS_ID")) <= 0)
        execute(db, QStringLiteral("update task set task_status_id = 1 where task_id = :i"), {{"i", id}});
    return id;
}

// Live means that the row is there and its deleted column is null. A task with status 3, as
// crmTaskDelete leaves it, still passes.
void crmRequireLiveTask(Database &db, qint64 id)
{
    if (firstRow(db, QStringLiteral("select task_id from task where task_id = :i and deleted is null"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("No such task: %1").arg(id), -1403);
}

// A task is changed only by the user who gave it or the one responsible for it: the
// worker the user is (a user's id names its own worker) or a person standing for the
// user.
void crmRequireTaskWriter(Database &db, const ProcedureCall &call, qint64 id)
{
    // First the task, then the right: an unknown id is reported as "No such task" and not as a
    // missing right.
    crmRequireLiveTask(db, id);
    // The user matches either directly, when the id itself stands in mandator or administrator, or
    // through cus_link, when a person whose usr_id is the user stands there. User 7 may change a
    // task whose administrator is 7, or is 52 when cus_link 52 has usr_id 7.
    if (firstRow(db,
                 QStringLiteral("select t.task_id from task t where t.task_id = :i and (t.mandator = :u or "
                                "t.administrator = :u or exists (select 1 from cus_link cl where cl.usr_id = :u "
                                "and (cl.cus_link_id = t.mandator or cl.cus_link_id = t.administrator)))"),
                 {{"i", id}, {"u", call.userId}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("Only the task's mandator or administrator may change it"), -20001);
}

QJsonObject crmInsertTask(Database &db, const ProcedureCall &call)
{
    // No administrator override and no common id: the task gets the values the call brings.
    return {{QStringLiteral("pTASK_ID"), crmNewTask(db, call, 0, QJsonValue())}};
}

QJsonObject crmUpdateTask(Database &db, const ProcedureCall &call)
{
    // The right is tested before the values, so a user who may not change the task gets that
    // refusal whatever else is in the call.
    const qint64 id = integer(call.value("pTASK_ID"));
    crmRequireTaskWriter(db, call, id);
    crmRequireOrderedTimes(call.value("pSTART_TIME"), call.value("pEND_TIME"));
    // The type is tested only when the call names it. A change that leaves it out keeps the stored
    // type, while one that sends it empty is refused.
    if (call.find(QStringLiteral("pTASK_TYPE_ID")))
        crmRequireTaskType(db, call.value("pTASK_TYPE_ID"));
    QJsonArray binds;
    QString sets = crmTaskSets(call, binds);
    // The comma is put in only when other columns come first. lastmod_date and why_modified are
    // set on each call, so the statement is valid even when the call names no task column.
    sets += QStringLiteral("%1lastmod_date = sysdate, why_modified = :why").arg(sets.isEmpty() ? "" : ", ");
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("why")},
                             {QStringLiteral("value"), call.value("pwhy_modified")}});
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("pid")}, {QStringLiteral("value"), id}});
    db.executeSql(QStringLiteral("update task set %1 where task_id = :pid").arg(sets), binds);
    return {{QStringLiteral("pTASK_ID"), id}};
}

// The users of pADMINISTRATORS ("11,12,"): whole numbers only.
QList<qint64> crmTaskAdministrators(const ProcedureCall &call)
{
    // Duplicates are dropped and the order of the call is kept: "11,12,11," gives 11 and 12. One
    // bad part refuses the whole list, and so does a list without users, so callers can rely on at
    // least one id.
    QList<qint64> users;
    for (const QString &part : text(call.value("pADMINISTRATORS")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw DatabaseError(QStringLiteral("pADMINISTRATORS: \"%1\" is not a user id").arg(part), -20001);
        if (!users.contains(id))
            users << id;
    }
    if (users.isEmpty())
        throw DatabaseError(QStringLiteral("pADMINISTRATORS names no user"), -20001);
    return users;
}

QJsonObject crmInsertTasks(Database &db, const ProcedureCall &call)
{
    // The list is parsed before the sequence is drawn and the first task made, so a bad id does
    // not leave tasks for only some of the users.
    const QList<qint64> users = crmTaskAdministrators(call);
    const qint64 common =
        integer(firstRow(db, QStringLiteral("select COMMON_TASK_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    QString ids;
    // Each user gets a separate task with an id of its own, tied to the others by the common id
    // alone. The ids come back in the order of the users, each followed by a comma: "501,502,".
    for (const qint64 user : users)
        ids += QString::number(crmNewTask(db, call, user, common)) + QLatin1Char(',');
    return {{QStringLiteral("pTASK_IDS"), ids}, {QStringLiteral("pCOMMON_TASK_ID"), common}};
}

// The common task's users become those named: tasks of users no longer named are
// removed, new users get a task of their own, the rest are changed.
QJsonObject crmUpdateTasks(Database &db, const ProcedureCall &call)
{
    // Suppose the live tasks belong to users 11 and 12 and the call names 12 and 13. The task of
    // 11 is marked deleted, the one of 12 takes the new values, and 13 gets a new task under the
    // same common id; pTASK_IDS then lists the tasks of 12 and 13.
    const qint64 common = integer(call.value("pCOMMON_TASK_ID"));
    const QList<QJsonObject> rows = select(
        db, QStringLiteral("select task_id, administrator from task where common_task_id = :c and deleted is null"),
        {{"c", common}});
    if (rows.isEmpty())
        throw DatabaseError(QStringLiteral("No such common task: %1").arg(common), -1403);
    const QList<qint64> users = crmTaskAdministrators(call);
    QString ids;
    QList<qint64> kept;
    for (const QJsonObject &row : rows) {
        const qint64 task = integer(row.value(QStringLiteral("task_id")));
        const qint64 user = integer(row.value(QStringLiteral("administrator")));
        if (!users.contains(user)) {
            // The row stays with deleted = 'y'. As the reading above takes only live rows, naming
            // the user again later makes a new task and does not bring this one back.
            execute(db, QStringLiteral("update task set deleted = 'y', lastmod_date = sysdate where task_id = :i"),
                    {{"i", task}});
            continue;
        }
        // Remembered so that the last loop makes tasks only for users who had none.
        kept << user;
        QJsonArray binds;
        const QString sets = crmTaskSets(call, binds);
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("pid")}, {QStringLiteral("value"), task}});
        db.executeSql(QStringLiteral("update task set %1, lastmod_date = sysdate where task_id = :pid").arg(sets), binds);
        ids += QString::number(task) + QLatin1Char(',');
    }
    // Runs after the stored tasks have been handled, because only then is it known who already has
    // one. The new tasks go through crmNewTask and so get the same checks and defaults as on
    // insert.
    for (const qint64 user : users)
        if (!kept.contains(user))
            ids += QString::number(crmNewTask(db, call, user, QJsonValue(common))) + QLatin1Char(',');
    return {{QStringLiteral("pTASK_IDS"), ids}};
}

QJsonObject crmProcessTaskTimes(Database &db, const ProcedureCall &call)
{
    // A narrow change for moving a task: it touches the times, the reason and perhaps the
    // administrator, and leaves the other columns alone.
    const qint64 id = integer(call.value("pTASK_ID"));
    crmRequireTaskWriter(db, call, id);
    crmRequireOrderedTimes(call.value("pSTART_TIME"), call.value("pEND_TIME"));
    // A missing or zero administrator becomes null, and nvl(:a, administrator) then keeps the
    // stored one. Passing 0 on would write 0 into the column.
    const QJsonValue administrator = crmTaskNullBelowOne(call.value("padministrator"));
    execute(db,
            QStringLiteral("update task set start_time = :s, end_time = :e, why_modified = :w, lastmod_date = sysdate, "
                           "administrator = nvl(:a, administrator) where task_id = :i"),
            {{"s", call.value("pSTART_TIME")},
             {"e", call.value("pEND_TIME")},
             {"w", call.value("pwhy_modified")},
             {"a", administrator},
             {"i", id}});
    return {{QStringLiteral("pTASK_ID"), id}};
}

QJsonObject crmProcessMultiplyTaskTimes(Database &db, const ProcedureCall &call)
{
    // pTASK_ID carries the common task id here and not the id of one task, so one call moves each
    // live task of the group to the same times.
    const qint64 common = integer(call.value("pTASK_ID"));
    execute(db,
            QStringLiteral("update task set start_time = :s, end_time = :e, why_modified = :w, lastmod_date = sysdate "
                           "where common_task_id = :c and deleted is null"),
            {{"s", call.value("pSTART_TIME")},
             {"e", call.value("pEND_TIME")},
             {"w", call.value("pwhy_modified")},
             {"c", common}});
    return {};
}

QJsonObject crmTaskDelete(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pTASK_ID"));
    crmRequireTaskWriter(db, call, id);
    // The task is not marked in its deleted column but gets status 3. The reminder and the overdue
    // list take status 1 only, the sales count takes status 2 only, and the statistics leave
    // status 3 out.
    execute(db,
            QStringLiteral("update task set task_status_id = 3, why_modified = :w, lastmod_date = sysdate "
                           "where task_id = :i"),
            {{"w", call.value("pwhy_modified")}, {"i", id}});
    return {};
}

// PROCESS_TASK_CLOSE: an open task becomes done (status 2); it goes on under its id.
QJsonObject crmProcessTaskClose(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pTASK_ID"));
    crmRequireTaskWriter(db, call, id);
    // The condition on status 1 keeps a task with any other status as it is, so closing twice, or
    // closing a removed task, changes nothing. The id is returned in either case.
    execute(db,
            QStringLiteral("update task set task_status_id = 2, lastmod_date = sysdate where task_id = :i "
                           "and task_status_id = 1"),
            {{"i", id}});
    return {{QStringLiteral("pTASK_ID"), id}};
}

QJsonObject crmCopyTask(Database &db, const ProcedureCall &call)
{
    // Any live task may be the source; the copy does not ask whether the user is its mandator or
    // administrator.
    const qint64 source = integer(call.value("pTASK_ID"));
    crmRequireLiveTask(db, source);
    const qint64 id = integer(firstRow(db, QStringLiteral("select TASK_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    // The copy starts a chain of its own, as :i goes into both task_id and orig_task_id, and it is
    // open (status 1) whatever the status of the source. Columns not listed, such as prev_task and
    // common_task_id, are not carried over. A new task column that copies should keep must be
    // added to both lists, at the same position.
    execute(db,
            QStringLiteral("insert into task (task_id, orig_task_id, start_time, end_time, alarm_delay, alarm, "
                           "lastmod_date, task_status_id, task_type_id, color, subject, notes, usr_id, mandator, "
                           "administrator, agazat_id, task_priority, link_customer, link_newcar, link_workform, "
                           "fixed_time, telno, mobile) select :i, :i, start_time, end_time, alarm_delay, alarm, sysdate, "
                           "1, task_type_id, color, subject, notes, usr_id, mandator, administrator, agazat_id, "
                           "task_priority, link_customer, link_newcar, link_workform, fixed_time, telno, mobile "
                           "from task where task_id = :s"),
            {{"i", id}, {"s", source}});
    return {{QStringLiteral("pTASK_ID"), id}};
}

// INSERT_/UPDATE_TASK_TYPE: the generic write; a type without a colour takes its
// category's (pout_color gives it back), the names go to the default language when
// no language is given; cat_color ("y") says the type is shown in its category's colour.
QJsonObject crmWriteTaskType(Database &db, const ProcedureCall &call, bool insert)
{
    // The parameters are rebuilt in a call of their own under the same name and user, because some
    // are dropped or changed before the generic write sees them.
    ProcedureCall own{call.name, {}, call.userId};
    QJsonValue color = call.value("pcolor");
    // A colour that reads as 0 counts as none, so 0 itself cannot be chosen as a type's colour.
    if (integer(color) == 0) {
        // nvl covers a category without a colour, and the second select covers a category that
        // does not exist, so a colour comes back in both cases.
        color = firstRow(db, QStringLiteral("select nvl(color, 12632256) c from tasktype_type where tasktype_type_id = :t "
                                            "union all select 12632256 c from dual"),
                         {{"t", integer(call.value("ptasktype_type_id"))}})
                    .value(QStringLiteral("c"));
    }
    for (const ProcedureParam &p : call.params) {
        const QString name = p.name.toLower();
        // An output of this procedure, not a column to write; it is set in the answer below.
        if (name == QLatin1String("pout_color"))
            continue;
        ProcedureParam copy = p;
        // Replaced only when the call names plang with a null value; a language that is given
        // stays as it is.
        if (name == QLatin1String("plang") && p.value.isNull())
            copy.value = 1;
        // The colour found above goes in place of the one sent, so the stored value and pout_color
        // agree.
        if (name == QLatin1String("pcolor"))
            copy.value = color;
        own.params.append(copy);
    }
    QJsonObject out = db.writeMasterData(own, insert, QStringLiteral("task_type"));
    // Added after the write, so the client learns the colour even when it was taken from the
    // category.
    out.insert(QStringLiteral("pout_color"), color);
    return out;
}

// get_task_users(common task): the users of a common task, each id followed by a comma
// ("11,12,"), in the order their tasks were made.
void crmTaskUsers(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The null test answers without running a query when there is no common task id.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The comma is part of each item and the separator is empty, which leaves a comma after the
    // last id too. Tasks 501 of user 11 and 502 of user 12 give "11,12,". When no live task
    // matches, group_concat gives null.
    scalarResult(ctx,
                 "SELECT group_concat(administrator || ',', '') FROM (SELECT administrator FROM task "
                 "WHERE common_task_id = ?1 AND deleted IS NULL ORDER BY task_id)",
                 {argText(v[0])});
}

// task_statistics_1(puser): the user's tasks of this month, week and day.
QJsonObject crmTaskStatistics(Database &db, const ProcedureCall &call)
{
    // One pass over the user's tasks gives the six counts: count() skips nulls, and each case
    // without an else yields null for a task outside its condition. null_type on the task type
    // splits the tasks into the "tel" and "task" columns. 'MM' cuts the date to the first of the
    // month and 'IW' to the Monday of the week; the month and week counts take the starts from
    // that day on.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select count(case when t.start_time >= trunc(sysdate, 'MM') then 1 end) monthly_plan, "
            "count(case when t.start_time >= trunc(sysdate, 'MM') and t.task_status_id = 2 then 1 end) monthly_fact, "
            "count(case when t.start_time >= trunc(sysdate, 'IW') and tt.null_type is not null then 1 end) weekly_tel, "
            "count(case when trunc(t.start_time) = trunc(sysdate) and tt.null_type is not null then 1 end) dayly_tel, "
            "count(case when t.start_time >= trunc(sysdate, 'IW') and tt.null_type is null then 1 end) weekly_task, "
            "count(case when trunc(t.start_time) = trunc(sysdate) and tt.null_type is null then 1 end) dayly_task "
            "from task t, task_type tt where tt.task_type_id = t.task_type_id and t.deleted is null "
            "and t.task_status_id <> 3 and t.administrator = :u"),
        {{"u", integer(call.value("puser"))}});
    QJsonObject out;
    // The names must match the column aliases of the select letter for letter. The counts are
    // returned as texts.
    for (const char *name : {"monthly_plan", "monthly_fact", "weekly_tel", "dayly_tel", "weekly_task", "dayly_task"})
        out.insert(QString::fromLatin1(name), text(row.value(QString::fromLatin1(name))));
    return out;
}

// DOT_PCK.INSERT_DOT: a template version. A new version (pPrint_Dot_ID of the version
// it replaces) leaves the earlier ones of its code, application and kind (and brand
// for the new-vehicle type) inactive, so one active row stands for each.
QJsonObject crmInsertDot(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pSABLON_CODE")).trimmed();
    const qint64 app = integer(call.value("pSABLON_APP"));
    const qint64 kind = integer(call.value("pSABLON_KIND"));
    const qint64 type = integer(call.value("pSABLON_TYPE"));
    // Refused before anything is written, so a call without these keys cannot make older versions
    // inactive.
    if (code.isEmpty() || (app != 1 && app != 2) || (kind != 1 && kind != 2))
        throw DatabaseError(QStringLiteral("INSERT_DOT: the code, application and kind are needed"), -20001);
    const QJsonValue brand = crmTaskNullBelowOne(call.value("pBRAND_ID"));
    // Runs before the insert, since the new row would match the same condition and be made
    // inactive with the others. Codes are compared without regard to case. For a stored row of
    // type 1 the brand must match too: a new version for brand 5 leaves the active row of brand 7
    // alone. nvl lets two missing brands count as equal.
    execute(db,
            QStringLiteral("update dot set aktiv = null where lower(sablon_code) = lower(:c) and sablon_app = :a and "
                           "sablon_kind = :k and (sablon_type <> 1 or nvl(brand_id, 0) = nvl(:b, 0))"),
            {{"c", code}, {"a", app}, {"k", kind}, {"b", brand}});
    const qint64 id = integer(firstRow(db, QStringLiteral("select DOT_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    // The new version goes in as the active one. The brand is kept only for type 1, the one type
    // for which the update above looks at it.
    execute(db,
            QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, "
                           "brand_id, sablon_id, file_name, aktiv, torolt, stand_r, one_rec, user_id, datum) values "
                           "(:i, :c, :v, :k, :a, :t, :b, :s, :f, 'y', :d, :r, :o, :u, sysdate)"),
            {{"i", id},
             {"c", code},
             {"v", integer(call.value("pSABLON_VER"))},
             {"k", kind},
             {"a", app},
             {"t", type},
             {"b", type == 1 ? brand : QJsonValue()},
             {"s", call.value("pSABLON_ID")},
             {"f", call.value("pFILE_NAME")},
             {"d", call.value("pTOROLT")},
             {"r", call.value("pStand_r")},
             {"o", call.value("pONE_REC")},
             {"u", call.userId}});
    // A missing language, or one below 1, becomes language 1.
    const qint64 lang = integer(call.value("pLANG_ID")) > 0 ? integer(call.value("pLANG_ID")) : 1;
    // The template's name is kept in params_name, not in dot, and is found there by the table id
    // 'DOT' and the new row's id.
    execute(db, QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('DOT', :l, :i, :n)"),
            {{"l", lang}, {"i", id}, {"n", call.value("pSABLON_NEV")}});
    return {{QStringLiteral("pDot_ID"), id}};
}

// get_default_brand_id: the make marked as the default, else the first one.
void crmDefaultBrandId(sqlite3_context *ctx, int, sqlite3_value **)
{
    // min() settles the choice when several brands are marked, so the lowest live id is taken. The
    // second select serves only when no live brand is marked; with no live brand the result is
    // null.
    scalarResult(ctx,
                 "SELECT coalesce((SELECT min(brand_id) FROM ncar_brand WHERE upper(default_type) = 'Y' AND deleted IS "
                 "NULL), (SELECT min(brand_id) FROM ncar_brand WHERE deleted IS NULL))",
                 {});
}

QJsonObject crmUpdateScheduleType(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    // An update of an unknown type would change no row and raise nothing, so the type is looked
    // for first. Only the colour can be changed here.
    if (firstRow(db, QStringLiteral("select type_id from wschedule_type where type_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("update_wschedule_type: no such type"), -1403);
    execute(db, QStringLiteral("update wschedule_type set color = :c where type_id = :i"),
            {{"c", call.value("pcolor")}, {"i", id}});
    return {};
}

// The worker schedule entry of the call's values; the guid names it.
void crmWriteScheduleRow(Database &db, const ProcedureCall &call, const QString &guid, bool insert)
{
    // The one place where an entry's values are written for the callers that work by guid. On
    // insert the guid must be new, and on update it must already stand on the row, since it is the
    // only condition of the update.
    const qint64 worker = integer(call.value("pcus_link_id"));
    // Worker 0 is the common row of the leave planner.
    if (worker != 0 && firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w"), {{"w", worker}}).isEmpty())
        throw DatabaseError(QStringLiteral("No such worker: %1").arg(worker), -20001);
    // The planning board books an entry onto a job of a repair order or booking.
    const QString sql =
        insert ? QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, memo, date_1, "
                                "w_start, w_end, guid, job_id) values (WORKER_SCHEDULE_SEQ.NEXTVAL, :w, %1, :d, "
                                ":m, :d1, :s, :e, :g, :j)")
                     // The roster's entry dialog (it sends its caller's key as "sender") writes
                     // work entries, which carry no type; the leave planner's rows default to 1.
                     .arg(call.find(QStringLiteral("sender")) ? QStringLiteral(":t") : QStringLiteral("nvl(:t, 1)"))
               : QStringLiteral("update worker_schedule set cus_link_id = :w, type_id = nvl(:t, type_id), "
                                "description = :d, memo = :m, date_1 = :d1, w_start = :s, w_end = :e, job_id = nvl(:j, job_id) "
                                "where guid = :g");
    // Both statements share these binds. On an update a null type or job keeps the stored one
    // through nvl, while the description, memo, date and times are overwritten even with null. A
    // job id of 0 or less becomes null first, so an update cannot take an entry off its job.
    execute(db, sql,
            {{"w", worker},
             {"t", call.value("ptype_id")},
             {"d", call.value("pdesc")},
             {"m", call.value("pmemo")},
             {"d1", call.value("pdate_1")},
             {"s", call.value("pw_start")},
             {"e", call.value("pw_end")},
             {"g", guid},
             {"j", integer(call.value("pjob_id")) > 0 ? QJsonValue(integer(call.value("pjob_id"))) : QJsonValue()}});
}

// Takes its number from the sequence that also gives the row ids, so the guid's number is not the
// id of its row: "WS-40" may go to the row with id 41.
QString crmNewGuid(Database &db)
{
    return text(firstRow(db, QStringLiteral("select 'WS-' || WORKER_SCHEDULE_SEQ.NEXTVAL g from dual")).value(QStringLiteral("g")));
}

// The new entry's key comes back in pguid: the roster reads the entry by it, and the
// updates of an entry find it by its key as by its guid.
QJsonObject crmInsertWorkerSchedule(Database &db, const ProcedureCall &call)
{
    // The guid is made first because the insert does not give back the id it drew; the row is then
    // found by that guid.
    const QString guid = crmNewGuid(db);
    crmWriteScheduleRow(db, call, guid, true);
    const qint64 id = integer(
        firstRow(db, QStringLiteral("select wschd_id from worker_schedule where guid = :g"), {{"g", guid}})
            .value(QStringLiteral("wschd_id")));
    // The id goes back as a text under the name pguid. crmUpdateAttendanceItem accepts it as a
    // key, since it looks in both columns.
    return {{QStringLiteral("pguid"), QString::number(id)}};
}

QJsonObject crmUpdateAttendanceItem(Database &db, const ProcedureCall &call)
{
    // The attendance sheet names an entry by its id, the leave planner by its guid.
    const QString key = text(call.value("pguid"));
    // One key is compared with both columns: "WS-40" finds a row by its guid and "41" finds one by
    // its id.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select wschd_id, guid from worker_schedule where guid = :g or wschd_id = :g"), {{"g", key}});
    if (key.isEmpty() || row.isEmpty())
        throw DatabaseError(QStringLiteral("No such attendance item: %1").arg(key), -1403);
    QString guid = text(row.value(QStringLiteral("guid")));
    // A row without a guid gets one from its own id, for example "WS-41", because
    // crmWriteScheduleRow can find a row only by guid. The number was drawn for this row, so
    // another guid made from the same sequence does not repeat it.
    if (guid.isEmpty()) {
        guid = QStringLiteral("WS-%1").arg(integer(row.value(QStringLiteral("wschd_id"))));
        execute(db, QStringLiteral("update worker_schedule set guid = :g where wschd_id = :i"),
                {{"g", guid}, {"i", row.value(QStringLiteral("wschd_id"))}});
    }
    crmWriteScheduleRow(db, call, guid, false);
    return {};
}

QJsonObject crmWriteAttendanceItem(Database &db, const ProcedureCall &call)
{
    // Only the guid counts as a match here, not the row's id. A guid that no row carries is not
    // used for the new entry: a fresh one is made, and the caller must go on with the one in the
    // answer.
    QString guid = text(call.value("pguid"));
    const bool known = !guid.isEmpty() &&
                       !firstRow(db, QStringLiteral("select guid from worker_schedule where guid = :g"), {{"g", guid}}).isEmpty();
    if (!known)
        guid = crmNewGuid(db);
    crmWriteScheduleRow(db, call, guid, !known);
    return {{QStringLiteral("pguid"), guid}};
}

QJsonObject crmWriteAttendanceGroups(Database &db, const ProcedureCall &call)
{
    // The list is read to the end before the first insert, so one bad part does not leave entries
    // for only some of the lines.
    QList<qint64> lines;
    for (const QString &part : text(call.value("pagazat_ids")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // The parts may come in quotes, so "'3','4'" gives 3 and 4.
        const qint64 id = part.trimmed().remove(u'\'').toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("pagazat_ids: \"%1\" is not a business line").arg(part), -20001);
        lines << id;
    }
    // Adds one entry for each live worker of each line. Entries a worker already has are neither
    // looked for nor changed. The guids begin with 'WS-G', which keeps them apart from those of
    // crmNewGuid.
    for (const qint64 line : std::as_const(lines))
        for (const QJsonObject &worker :
             select(db, QStringLiteral("select cus_link_id from cus_link where agazat_id = :a and deleted is null"),
                    {{"a", line}}))
            execute(db,
                    QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, w_start, w_end, guid) "
                                   "values (WORKER_SCHEDULE_SEQ.NEXTVAL, :w, nvl(:t, 1), :s, :e, 'WS-G' || "
                                   "WORKER_SCHEDULE_SEQ.NEXTVAL)"),
                    {{"w", worker.value(QStringLiteral("cus_link_id"))},
                     {"t", call.value("ptype_id")},
                     {"s", call.value("pw_start")},
                     {"e", call.value("pw_end")}});
    return {};
}

// write_service_bays_capacity: pdelete removes the combination's rows, else one row is added.
QJsonObject crmWriteBayCapacity(Database &db, const ProcedureCall &call)
{
    const QJsonValue site = call.value("psite_id");
    // Brand, work type and instrument are optional parts of the key; "none" is stored as null,
    // whether the client sends 0 or nothing.
    const QJsonValue brand = crmTaskNullBelowOne(call.value("pbrand_id"));
    const QJsonValue work = crmTaskNullBelowOne(call.value("pworktype_id"));
    const QJsonValue instrument = crmTaskNullBelowOne(call.value("pinstrument_id"));
    if (isSet(call.value("pdelete"))) {
        // nvl on both sides lets a missing part match a missing part, as null = null is not true
        // in SQL. The times are not in the condition, so the rows of the combination go together.
        execute(db,
                QStringLiteral("delete from service_bays_capacity where site_id = :s and nvl(brand_id, 0) = nvl(:b, 0) "
                               "and nvl(worktype_id, 0) = nvl(:w, 0) and nvl(instrument_id, 0) = nvl(:i, 0)"),
                {{"s", site}, {"b", brand}, {"w", work}, {"i", instrument}});
        return {};
    }
    // The insert names no columns, so the values must follow the order of the table's columns;
    // here the instrument comes before the work type. A change to the table must be made here as
    // well. Rows already there for the combination stay.
    execute(db,
            QStringLiteral("insert into service_bays_capacity values (:s, :b, :i, :w, :f, :t, :mo, :tu, :we, :th, :fr, "
                           ":sa, :su)"),
            {{"s", site},
             {"b", brand},
             {"i", instrument},
             {"w", work},
             {"f", call.value("pFROM_TIME")},
             {"t", call.value("pTO_TIME")},
             {"mo", call.value("pMON")},
             {"tu", call.value("pTUE")},
             {"we", call.value("pWED")},
             {"th", call.value("pTHU")},
             {"fr", call.value("pFRY")},
             {"sa", call.value("pSAT")},
             {"su", call.value("pSUN")}});
    return {};
}

// The done tasks of a month (the date's) in a business line and task category; the
// users as a list of user ids, or one user.
const char *const crmSalesFactsSql =
    "SELECT count(*) FROM task t JOIN task_type tt ON tt.task_type_id = t.task_type_id "
    "JOIN cus_link c ON c.cus_link_id = t.administrator WHERE t.deleted IS NULL AND t.task_status_id = 2 "
    "AND (?1 IS NULL OR t.agazat_id = ?1) AND (?4 IS NULL OR tt.tasktype_type_id = ?4) "
    "AND substr(t.start_time, 1, 7) = substr(?3, 1, 7) "
    "AND (?2 IS NULL OR trim(?2) = '' OR ',' || replace(?2, ' ', '') || ',' LIKE '%,' || c.usr_id || ',%')";

void crmSalesFacts(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The arguments are the business line, the users, the date and the category; a null line, user
    // list or category leaves its filter out. The commas around list and id make whole ids match:
    // in ",11,12," the pattern "%,11,%" is found and "%,1,%" is not. Only the first seven
    // characters of the date count, so "2024-05-10" stands for May 2024.
    scalarResult(ctx, crmSalesFactsSql, {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3])});
}

// get_sales_plan(business line, user, date): the user's share of the month's plan.
void crmSalesPlan(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The month in the date picks one of the twelve q columns, and the user's quota for that year
    // is taken as a percentage. With q_5 = 30, quota 25 and "2024-05-10" the share is 30 * 25 /
    // 100.0 = 7.5, rounded to 8; dividing by a whole 100 could cut it to 7. Each plan row is
    // rounded before the sum. A user without a quota, or a year without a plan, gives 0.
    scalarResult(ctx,
                 "SELECT coalesce(sum(round(CASE cast(substr(?3, 6, 2) AS INTEGER) WHEN 1 THEN p.q_1 WHEN 2 THEN p.q_2 "
                 "WHEN 3 THEN p.q_3 WHEN 4 THEN p.q_4 WHEN 5 THEN p.q_5 WHEN 6 THEN p.q_6 WHEN 7 THEN p.q_7 WHEN 8 THEN "
                 "p.q_8 WHEN 9 THEN p.q_9 WHEN 10 THEN p.q_10 WHEN 11 THEN p.q_11 ELSE p.q_12 END * "
                 "coalesce((SELECT max(d.quota) FROM sales_usr_divide d WHERE d.usr_id = ?2 AND substr(d.period, 1, 4) "
                 "= substr(?3, 1, 4)), 0) / 100.0)), 0) FROM sales_plan p WHERE substr(p.period, 1, 4) = "
                 "substr(?3, 1, 4) AND (?1 IS NULL OR p.agazat_id = ?1)",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

QJsonObject crmWriteSalesPlan(Database &db, const ProcedureCall &call)
{
    const QJsonValue period = call.value("pperiod");
    const QJsonValue agazat = call.value("pagazat_id");
    if (text(period).isEmpty())
        throw DatabaseError(QStringLiteral("write_sales_plan: the period is missing"), -20001);
    // The old row of the period and line is deleted and a new one inserted, so a quarter of a plan
    // cannot be sent alone: all twelve values come from the call. nvl makes a plan without a
    // business line replace the earlier one without a line.
    execute(db, QStringLiteral("delete from sales_plan where period = :p and nvl(agazat_id, 0) = nvl(:a, 0)"),
            {{"p", period}, {"a", agazat}});
    // No columns are named, so the order of the values must be that of the table, with the null in
    // third place.
    execute(db,
            QStringLiteral("insert into sales_plan values (:p, :a, null, :q1, :q2, :q3, :q4, :q5, :q6, :q7, :q8, :q9, "
                           ":q10, :q11, :q12)"),
            {{"p", period},
             {"a", agazat},
             {"q1", call.value("pq_1")},
             {"q2", call.value("pq_2")},
             {"q3", call.value("pq_3")},
             {"q4", call.value("pq_4")},
             {"q5", call.value("pq_5")},
             {"q6", call.value("pq_6")},
             {"q7", call.value("pq_7")},
             {"q8", call.value("pq_8")},
             {"q9", call.value("pq_9")},
             {"q10", call.value("pq_10")},
             {"q11", call.value("pq_11")},
             {"q12", call.value("pq_12")}});
    return {};
}

QJsonObject crmWritePreviousFact(Database &db, const ProcedureCall &call)
{
    const QJsonValue user = call.value("pusr_id");
    const QJsonValue period = call.value("pperiod");
    if (integer(user) <= 0 || text(period).isEmpty())
        throw DatabaseError(QStringLiteral("write_previous_fact: the user and the period are needed"), -20001);
    // The period is cut to the first day of its year, so "2024-05-10" and "2024-11-02" name the
    // same row. There is one row for a user and year: a later write replaces it whatever business
    // line or category it carries. crmSalesPlan finds the quota by the same year.
    execute(db, QStringLiteral("delete from sales_usr_divide where usr_id = :u and period = trunc(to_date(:p), 'YYYY')"),
            {{"u", user}, {"p", period}});
    // The date is cut in the same way as in the delete; if the two differed, the next write would
    // not find this row and the user would have two.
    execute(db,
            QStringLiteral("insert into sales_usr_divide values (:u, trunc(to_date(:p), 'YYYY'), :a, :t, :q, :f, :fp)"),
            {{"u", user},
             {"p", period},
             {"a", call.value("pagazat_id")},
             {"t", call.value("ptasktype_type_id")},
             {"q", call.value("pquota")},
             {"f", call.value("pq")},
             {"fp", call.value("prev_fact_period")}});
    return {};
}

QJsonObject crmWriteMediaCost(Database &db, const ProcedureCall &call)
{
    qint64 id = integer(call.value("pmedia_cost_id"));
    // Deleting comes first, as it needs only the id and not a medium. An id that has no row is
    // deleted without an error.
    if (isSet(call.value("pdelete"))) {
        execute(db, QStringLiteral("delete from media_cost where media_cost_id = :i"), {{"i", id}});
        return {{QStringLiteral("pmedia_cost_id"), id}};
    }
    const qint64 media = integer(call.value("pmedia_id"));
    // The media are the rows of action_source; the medium is tested before a new row is made.
    if (firstRow(db, QStringLiteral("select action_source_id from action_source where action_source_id = :m"),
                 {{"m", media}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("write_media_cost: no such medium"), -20001);
    if (id <= 0) {
        // A new cost is inserted with its keys only and then falls into the update below, so the
        // other columns are set in one place for both cases. The answer carries the new id.
        id = integer(firstRow(db, QStringLiteral("select MEDIA_COST_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
        execute(db, QStringLiteral("insert into media_cost (media_cost_id, media_id) values (:i, :m)"), {{"i", id}, {"m", media}});
    }
    execute(db,
            QStringLiteral("update media_cost set media_id = :m, description = :d, perform_date = :p, cost = :c "
                           "where media_cost_id = :i"),
            {{"m", media},
             {"d", call.value("pdescription")},
             {"p", call.value("pperform_date")},
             {"c", call.value("pcost")},
             {"i", id}});
    return {{QStringLiteral("pmedia_cost_id"), id}};
}

// Ties the functions above to the names that clients and SQL call, each procedure and method with
// the right it asks for. The lambdas keep references to the server or its database, which must
// outlive them.
void setupCrmTasks(AppServer &server)
{
    // The user's due reminders: open tasks with the reminder on whose start is at
    // most alarm_delay minutes away; dtime is the minutes left (0 or less: late).
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_task_alarm"), anyUser(AnyUser::Lookup), [&server](RpcContext &, const QJsonArray &p) {
        // The difference of two julianday values is in days, and * 1440 turns it into minutes. A
        // task that starts in 10 minutes with a delay of 15 is listed with dtime about 10, and one
        // that began 5 minutes ago with about -5. Without a delay a task appears only once its
        // start has come.
        return QJsonValue(server.database().executeQuery(
            QStringLiteral("select t.task_id, t.subject, t.start_time, nvl(t.alarm_delay, 0) alarm_delay, "
                           "(julianday(t.start_time) - julianday(sysdate)) * 1440 dtime from task t "
                           "where t.administrator = :u and t.alarm = 'y' and t.deleted is null and t.task_status_id = 1 "
                           "and (julianday(t.start_time) - julianday(sysdate)) * 1440 <= nvl(t.alarm_delay, 0) "
                           "order by t.start_time"),
            bindList({{"u", integer(p.at(0))}})));
    });
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("write_task_type_link"), anyRightOf({"tasks"}), &crmWriteTaskTypeLink);
    db.registerProcedure(QStringLiteral("INSERT_TASK"), anyRightOf({"tasks"}), &crmInsertTask);
    db.registerProcedure(QStringLiteral("UPDATE_TASK"), anyRightOf({"tasks"}), &crmUpdateTask);
    db.registerProcedure(QStringLiteral("INSERT_TASKS"), anyRightOf({"tasks"}), &crmInsertTasks);
    db.registerProcedure(QStringLiteral("UPDATE_TASKS"), anyRightOf({"tasks"}), &crmUpdateTasks);
    db.registerProcedure(QStringLiteral("PROCESS_TASK_TIMES"), anyRightOf({"tasks"}), &crmProcessTaskTimes);
    db.registerProcedure(QStringLiteral("PROCESS_multiply_TASK_TIMES"), anyRightOf({"tasks"}), &crmProcessMultiplyTaskTimes);
    db.registerProcedure(QStringLiteral("task_delete"), anyRightOf({"tasks"}), &crmTaskDelete);
    db.registerProcedure(QStringLiteral("PROCESS_TASK_CLOSE"), anyRightOf({"tasks"}), &crmProcessTaskClose);
    db.registerProcedure(QStringLiteral("COPY_TASK"), anyRightOf({"tasks"}), &crmCopyTask);
    db.registerProcedure(QStringLiteral("task_statistics_1"), anyUser(AnyUser::Lookup, "the user's task and sales counts of the weekly plan"), &crmTaskStatistics);
    db.registerProcedure(QStringLiteral("DOT_PCK.INSERT_DOT"), anyRightOf({"func_print_templates_edit"}), &crmInsertDot);
    db.registerProcedure(QStringLiteral("update_wschedule_type"), anyRightOf({"service_params"}), &crmUpdateScheduleType);
    // The leave planner belongs to the CRM's calendar: its writes of the attendance ask the
    // calendar's right, or the attendance's and the schedules' own.
    db.registerProcedure(QStringLiteral("INSERT_WORKER_SCHEDULE"), anyRightOf({"schedulers_edit", "schedulers_edit_only_own", "attandance_modify", "tasks"}), &crmInsertWorkerSchedule);
    db.registerProcedure(QStringLiteral("UPDATE_attendance_regist_item"), anyRightOf({"attandance_modify", "schedulers_edit", "tasks"}), &crmUpdateAttendanceItem);
    db.registerProcedure(QStringLiteral("write_attendance_regist_item"), anyRightOf({"attandance_modify", "schedulers_edit", "tasks"}), &crmWriteAttendanceItem);
    db.registerProcedure(QStringLiteral("write_attendance_regist_groups"), anyRightOf({"attandance_modify", "schedulers_edit", "tasks"}), &crmWriteAttendanceGroups);
    db.registerProcedure(QStringLiteral("write_service_bays_capacity"), anyRightOf({"service_params"}), &crmWriteBayCapacity);
    db.registerProcedure(QStringLiteral("write_sales_plan"), anyRightOf({"customer_editing"}), &crmWriteSalesPlan);
    db.registerProcedure(QStringLiteral("write_previous_fact"), anyRightOf({"customer_editing"}), &crmWritePreviousFact);
    db.registerProcedure(QStringLiteral("write_media_cost"), anyRightOf({"customer_editing"}), &crmWriteMediaCost);
    // The argument count given here is what the functions rely on when they read v[0] to v[3]
    // without a test, so the two must be changed together. Both names lead to the same function.
    registerSqlFunction(db.handle(), "GET_SALES_FACTS", 4, SQLITE_UTF8, nullptr, crmSalesFacts);
    registerSqlFunction(db.handle(), "GET_SALES_FACT", 4, SQLITE_UTF8, nullptr, crmSalesFacts);
    registerSqlFunction(db.handle(), "GET_SALES_PLAN", 3, SQLITE_UTF8, nullptr, crmSalesPlan);
    registerSqlFunction(db.handle(), "GET_DEFAULT_BRAND_ID", 0, SQLITE_UTF8, nullptr, crmDefaultBrandId);
    // The attendance of the week that starts on pdate: the common row (x 0, the plan of
    // the whole site) and a row per worker of the chosen business lines, each day with
    // its first item's kind, guid, and the kind's name as the day's text. The business
    // line condition arrives as " and cl.agazat_id in(...)" or "= n": only its numbers
    // are taken.
    server.registerMethod(QStringLiteral("TaskInterface.get_attandance_items"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        QString day, lines;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key().compare(QLatin1String("pdate"), Qt::CaseInsensitive) == 0)
                day = text(it.value());
            if (it.key().compare(QLatin1String("pcustype_id"), Qt::CaseInsensitive) == 0)
                lines = text(it.value());
        }
        // The date arrives with dots, as "2024.05.06", and a time after it is cut off. It is not
        // tested to be a Monday: the seven days run from whatever day is given.
        const QDate monday = QDate::fromString(day.left(10), QStringLiteral("yyyy.MM.dd"));
        if (!monday.isValid())
            throw RpcError(QStringLiteral("get_attandance_items: pdate is not a date"));
        QStringList lineIds;
        if (!lines.trimmed().isEmpty()) {
            // The pattern must fit the whole text, and its second group can hold only digits,
            // commas and blanks. " and cl.agazat_id in(3,4)" gives "3,4". The numbers are
            // converted and written out again below, so no text of the client gets into the SQL.
            static const QRegularExpression shape(
                QStringLiteral("^\\s*and\\s+cl\\.agazat_id\\s*(=|in\\s*\\()\\s*([0-9,\\s]+)\\)?\\s*$"),
                QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = shape.match(lines);
            if (!m.hasMatch())
                throw RpcError(QStringLiteral("get_attandance_items: pcustype_id is no business line condition"));
            for (const QString &part : m.captured(2).split(u',', Qt::SkipEmptyParts))
                lineIds << QString::number(part.trimmed().toLongLong());
        }
        QString days;
        QJsonArray binds;
        // Builds five columns for each day, numbered 1 to 7, and a bind d1 to d7 with the day in
        // ISO form, because it is compared with the first ten characters of w_start.
        for (int k = 1; k <= 7; ++k) {
            const QString d = monday.addDays(k - 1).toString(Qt::ISODate);
            binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("d%1").arg(k)},
                                     {QStringLiteral("value"), d}});
            // The entry with the lowest id stands for the day when a worker has several. The
            // subquery refers to c.cus_link_id, so each select that uses these columns needs a
            // source called c with that column.
            const QString first = QStringLiteral("(select min(w2.wschd_id) from worker_schedule w2 where w2.cus_link_id "
                                                 "= c.cus_link_id and substr(w2.w_start, 1, 10) = :d%1)")
                                      .arg(k);
            // The name, kind and guid are null on a day without an entry, while the start and end
            // times are fixed texts for the day and do not come from the entry.
            days += QStringLiteral(", (select paramsname('WSCHEDULE_TYPE', null, ws.type_id) from worker_schedule ws "
                                   "where ws.wschd_id = %1) day_%2, (select ws.type_id from worker_schedule ws where "
                                   "ws.wschd_id = %1) type_%2, (select ws.guid from worker_schedule ws where ws.wschd_id "
                                   "= %1) id_%2, :d%2 || ' 08:00:00' startime_%2, :d%2 || ' 16:30:00' endtime_%2")
                        .arg(first)
                        .arg(k);
        }
        // Without a condition each live worker who belongs to some business line is listed;
        // workers without a line are left out.
        const QString people = lineIds.isEmpty() ? QStringLiteral("c.agazat_id is not null")
                                                 : QStringLiteral("c.agazat_id in (%1)").arg(lineIds.join(u','));
        // The day columns are used in both halves of the union, so the halves have the same
        // columns. The first half makes a one-row source with worker 0, under which
        // crmWriteScheduleRow accepts the common entries. Ordering by x keeps that row on top, and
        // the workers follow by name.
        const QString sql =
            QStringLiteral("select * from (select 0 x, c.cus_link_id, 'Közös' cus_link_name%1 from (select 0 cus_link_id "
                           "from dual) c union all select 1 x, c.cus_link_id, c.cus_link_name%1 from cus_link c where "
                           "c.deleted is null and %2) order by x, cus_link_name")
                .arg(days, people);
        return QJsonValue(db.executeQuery(sql, binds));
    });
    // The lambdas only fix the insert flag; both names run the same write.
    db.registerProcedure(QStringLiteral("INSERT_TASK_TYPE"), anyRightOf({"tasks"}),
                         [](Database &d, const ProcedureCall &c) { return crmWriteTaskType(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_TASK_TYPE"), anyRightOf({"tasks"}),
                         [](Database &d, const ProcedureCall &c) { return crmWriteTaskType(d, c, false); });
    registerSqlFunction(db.handle(), "GET_TASK_USERS", 1, SQLITE_UTF8, nullptr, crmTaskUsers);
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_expiried_tasks"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The user is matched through cus_link.usr_id, so the tasks of each
                              // person who stands for the user are listed. Only open tasks whose
                              // start has passed are taken. dtime is the delay in whole hours with
                              // the fraction cut off: 2.7 hours give "2 óra". The task's own
                              // colour goes before that of its type.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select t.task_id, t.orig_task_id, t.start_time, t.end_time, "
                                                 "t.task_status_id, nvl(t.color, tt.color) color, t.subject, "
                                                 "t.task_type_id, (select cus_name from customer where cus_id = "
                                                 "t.link_customer) cus_name, cast((julianday(sysdate) - "
                                                 "julianday(t.start_time)) * 24 as integer) || ' óra' dtime, "
                                                 "t.link_customer, t.agazat_id, "
                                                 "t.task_priority, t.fixed_time, t.link_newcar, t.link_workform, "
                                                 "t.administrator, t.mandator from task t, cus_link c, task_type tt "
                                                 "where c.usr_id = :u and t.administrator = c.cus_link_id and "
                                                 "tt.task_type_id = t.task_type_id and t.task_status_id = 1 and "
                                                 "t.deleted is null and t.start_time < sysdate order by t.start_time"),
                                  bindList({{"u", integer(p.at(0))}})));
                          });
}

// Passes setupCrmTasks on under the name "crm_tasks" when the static objects are built; without
// this object none of the names above would be registered from here.
const AreaRegistration crmTasksArea("crm_tasks", &setupCrmTasks);

} // namespace

} // namespace qiro::server
