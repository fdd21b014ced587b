// CRM tasks on the server: the chains of task types (which types may follow a type),
// refused when a chain of follow-ups would lead back to a type already on it.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QSet>

namespace qiro::server {

namespace {

QJsonValue crmTaskParam(const ProcedureCall &call, const char *name)
{
    const ProcedureParam *p = call.find(QString::fromLatin1(name));
    return p ? p->value : QJsonValue();
}

// Whether `start` can be reached from any of `from` through the follow-up links.
bool crmTaskTypeReaches(const QHash<qint64, QList<qint64>> &links, const QList<qint64> &from, qint64 start)
{
    QList<qint64> todo = from;
    QSet<qint64> seen;
    while (!todo.isEmpty()) {
        const qint64 type = todo.takeLast();
        if (type == start)
            return true;
        if (seen.contains(type))
            continue;
        seen.insert(type);
        todo.append(links.value(type));
    }
    return false;
}

// write_task_type_link(ptype1, ptype2 "id,id,..."): replaces the follow-up set of
// ptype1; `result` names the refusal when the new set would close a circle.
QJsonObject crmWriteTaskTypeLink(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(crmTaskParam(call, "ptype1"));
    if (type <= 0)
        throw DatabaseError(QStringLiteral("write_task_type_link: ptype1 is missing"), -20001);
    QList<qint64> next;
    for (const QString &part : text(crmTaskParam(call, "ptype2")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw DatabaseError(QStringLiteral("write_task_type_link: bad type id \"%1\"").arg(part), -20001);
        if (!next.contains(id))
            next.append(id);
    }
    QHash<qint64, QList<qint64>> links;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select task_type_id1, task_type_id2 from task_type_link where task_type_id1 <> :t"),
                {{"t", type}}))
        links[integer(row.value(QStringLiteral("task_type_id1")))].append(
            integer(row.value(QStringLiteral("task_type_id2"))));
    if (crmTaskTypeReaches(links, next, type))
        return {{QStringLiteral("result"), QStringLiteral("CYCLE")}};
    execute(db, QStringLiteral("delete from task_type_link where task_type_id1 = :t"), {{"t", type}});
    for (const qint64 id : std::as_const(next))
        execute(db, QStringLiteral("insert into task_type_link (task_type_id1, task_type_id2) values (:a, :b)"),
                {{"a", type}, {"b", id}});
    return {{QStringLiteral("result"), QJsonValue()}};
}

void setupCrmTasks(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("write_task_type_link"), &crmWriteTaskTypeLink);
}

const AreaRegistration crmTasksArea("crm_tasks", &setupCrmTasks);

} // namespace

} // namespace qiro::server
