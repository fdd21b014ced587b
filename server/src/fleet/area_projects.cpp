// The projects register on the reference server: CONCATENATE_PROJECT merges a duplicate
// project into the one that stays. Every document column that names a project (the
// columns called projectguid or project_guid, in whichever table holds one) is moved from
// the old id to the new one, the old project's sub-projects move under the new one, and
// the old row goes. Ids arrive as bound values only. PROJECT_WKF_PRICE(repair order, gross)
// is the value of a repair order's work items that the documents of a project list.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

QJsonObject prjConcatenate(Database &db, const ProcedureCall &call)
{
    const QString newId = text(call.value("pNEW_ID")).trimmed();
    const QString oldId = text(call.value("pOLD_ID")).trimmed();
    if (newId.isEmpty() || oldId.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs megadva az összevezetendő projekt"), -20900);
    if (newId.compare(oldId, Qt::CaseInsensitive) == 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A projekt önmagába nem vezethető össze"), -20900);
    const auto exists = [&db](const QString &id) {
        return !firstRow(db, QStringLiteral("select 1 x from projects where upper(proj_id) = upper(:id)"),
                         {{"id", id}})
                    .isEmpty();
    };
    if (!exists(newId) || !exists(oldId))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen projekt"), -20900);
    // Table and column names come from the schema itself, never from the request.
    const QList<QJsonObject> columns = select(
        db, QStringLiteral("select m.name tab, p.name col from sqlite_master m, pragma_table_info(m.name) p "
                           "where m.type = 'table' and lower(p.name) in ('projectguid', 'project_guid')"));
    for (const QJsonObject &c : columns) {
        const QString table = c.value(QStringLiteral("tab")).toString();
        const QString column = c.value(QStringLiteral("col")).toString();
        execute(db,
                QStringLiteral("update \"%1\" set \"%2\" = :new_id where upper(\"%2\") = upper(:old_id)")
                    .arg(table, column),
                {{"new_id", newId}, {"old_id", oldId}});
    }
    execute(db,
            QStringLiteral(
                "update projects set parent_proj_id = :new_id where upper(parent_proj_id) = upper(:old_id)"),
            {{"new_id", newId}, {"old_id", oldId}});
    execute(db, QStringLiteral("delete from projects where upper(proj_id) = upper(:old_id)"),
            {{"old_id", oldId}});
    return {};
}

// The work items' net value (discount taken off), or with their VAT when gross is 1.
void prjWkfPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    static const char *const sql =
        "select round(coalesce(sum(coalesce(i.netto, i.quantity * i.price * (1 - coalesce(i.discount, 0) / "
        "100.0)) * "
        "(case when ?2 = '1' then 1 + coalesce(i.tax_rate, 0) / 100.0 else 1 end)), 0), 2) from work_item i "
        "join job j on j.job_id = i.job_id where j.wkf_id = ?1";
    scalarResult(ctx, sql, {argText(v[0]), argText(v[1])});
}

void setupProjects(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "PROJECT_WKF_PRICE", 2, SQLITE_UTF8, nullptr, prjWkfPrice);
    db.registerProcedure(QStringLiteral("CONCATENATE_PROJECT"), declaredWrites(), &prjConcatenate);
    const RightNeed edit{{QStringLiteral("projects")}};
    requireRightsFor(db, {{"CONCATENATE_PROJECT", edit}});
}

} // namespace

const qiro::server::AreaRegistration projectsArea("projects", &setupProjects);

} // namespace qiro::server
