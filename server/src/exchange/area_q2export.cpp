// The dealer-data export's server side: the register of records sent to an organisation
// and the export log held to its size.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverclock.h"

namespace qiro::server {

namespace {

// UPDATE_SENTITEMS(orgid, ptable, pid): the record counts as sent to the organisation
// under the table id; a second call for the same record changes nothing.
QJsonObject updateSentItems(Database &db, const ProcedureCall &call)
{
    const qint64 org = integer(call.value("orgid"));
    if (firstRow(db, QStringLiteral("select 1 x from organization where org_id = :o"), {{"o", org}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen szervezet: %1").arg(org), -20900);
    execute(db,
            QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier, sent_date) "
                           "values (:o, :t, :i, :d)"),
            {{"o", org},
             {"t", QString::number(integer(call.value("ptable")))},
             {"i", QString::number(integer(call.value("pid")))},
             {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return {};
}

// UPDATE_SENTITEMS_DEL(porgid, ptable, pid): the deleted record has been reported.
QJsonObject updateSentItemsDel(Database &db, const ProcedureCall &call)
{
    const qint64 org = integer(call.value("porgid"));
    if (firstRow(db, QStringLiteral("select 1 x from organization where org_id = :o"), {{"o", org}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen szervezet: %1").arg(org), -20900);
    execute(db,
            QStringLiteral("update items_sent_del set sent_date = :d where table_id = :t and identifier = :i "
                           "and sent_date is null"),
            {{"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {"t", QString::number(integer(call.value("ptable")))},
             {"i", text(call.value("pid"))}});
    return {};
}

// MAXIMIZE_EXPORT_STATUS_LOG(pdtype, ptype): keeps the newest rows of the log type (of
// the export type, or of all with "-") up to the stored maximum number.
QJsonObject maximizeExportStatusLog(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pdtype"));
    const QString exportType = text(call.value("ptype"));
    const QJsonObject limit =
        firstRow(db, QStringLiteral("select max_no from maximum_recno_inlogs where log_id = :l"), {{"l", type}});
    if (limit.isEmpty() || limit.value(QStringLiteral("max_no")).isNull())
        return {};
    const qint64 keep = qMax<qint64>(0, integer(limit.value(QStringLiteral("max_no"))));
    execute(db,
            QStringLiteral("delete from modul_export_status_log where export_data_type = :d "
                           "and (export_type = :t or :t = '-') and export_own_id not in "
                           "(select export_own_id from modul_export_status_log where export_data_type = :d "
                           "and (export_type = :t or :t = '-') order by export_own_id desc limit :k)"),
            {{"d", type}, {"t", exportType}, {"k", keep}});
    return {};
}

void setupQ2Export(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("UPDATE_SENTITEMS"), &updateSentItems);
    db.registerProcedure(QStringLiteral("UPDATE_SENTITEMS_DEL"), &updateSentItemsDel);
    db.registerProcedure(QStringLiteral("MAXIMIZE_EXPORT_STATUS_LOG"), &maximizeExportStatusLog);
    const RightNeed exporting{{QStringLiteral("exporting")}};
    requireRightsFor(db, {{"UPDATE_SENTITEMS", exporting},
                          {"UPDATE_SENTITEMS_DEL", exporting},
                          {"MAXIMIZE_EXPORT_STATUS_LOG", exporting}});
}

const AreaRegistration q2ExportArea("q2export", &setupQ2Export);

} // namespace

} // namespace qiro::server
