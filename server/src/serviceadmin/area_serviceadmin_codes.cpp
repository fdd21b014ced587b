// The service module's three simple code tables (accessories, equipment, schedule-change
// reasons): a new record through the generic insert of its table, a change through one
// update procedure told the table. Only these three tables are written; changes need
// "service_params", as do those of the service categories.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

const QStringList &scTables()
{
    static const QStringList tables{QStringLiteral("ACCESSORIES"), QStringLiteral("INSTRUMENT"),
                                    QStringLiteral("SCH_MOD_CAUSE")};
    return tables;
}

QString scTable(const QJsonValue &name)
{
    const QString table = text(name).trimmed().toUpper();
    if (!scTables().contains(table))
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen kódtábla: %1").arg(text(name)), -20900);
    return table;
}

QJsonObject scWrite(Database &db, const ProcedureCall &call, bool insert, const QString &table)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
    ProcedureCall own = call;
    own.params.clear();
    for (const ProcedureParam &p : call.params)
        if (p.name.compare(QLatin1String("ptablename"), Qt::CaseInsensitive) != 0)
            own.params.append(p);
    return db.writeMasterData(own, insert, table);
}

// The service categories: the default labour category arrives as pdef_cat.
QJsonObject scWriteWorkType(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
    ProcedureCall own = call;
    for (ProcedureParam &p : own.params)
        if (p.name.compare(QLatin1String("pdef_cat"), Qt::CaseInsensitive) == 0)
            p.name = QStringLiteral("pDEF_CATEGORY");
    return db.writeMasterData(own, insert, QStringLiteral("WORK_TYPE"));
}

void setupServiceAdminCodes(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_WORK_TYPE"), byData("the service parameters' right", {"service_params"}),
                         [](Database &d, const ProcedureCall &call) { return scWriteWorkType(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_WORK_TYPE"), byData("the service parameters' right", {"service_params"}),
                         [](Database &d, const ProcedureCall &call) { return scWriteWorkType(d, call, false); });
    for (const QString &table : scTables()) {
        db.registerProcedure(QStringLiteral("insert_") + table, byData("the service parameters' right", {"service_params"}), [table](Database &d, const ProcedureCall &call) {
            return scWrite(d, call, true, table);
        });
    }
    db.registerProcedure(QStringLiteral("UPDATE_ACCESSORIES"), byData("the service parameters' right, for a code table of the list only", {"service_params"}), [](Database &d, const ProcedureCall &call) {
        return scWrite(d, call, false, scTable(call.value("ptablename")));
    });
}

const AreaRegistration serviceAdminCodesArea("serviceadmin_codes", &setupServiceAdminCodes);

} // namespace

} // namespace qiro::server
