// The transport-request register's writes and lookups: marking a request deleted or live,
// the status of one request (the register's bulk change, also the shipment order's
// approval), and the day a vehicle first stood at a location.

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

DatabaseError lgRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// get_ncar_location_date(vehicle key, live only, which): the day of the vehicle's first
// location entry; the stand-in knows only the first (which = 1) among the live ones.
void lgFirstLocationDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT min(location_date) FROM ncar_location_history WHERE basic_data_id = ?1 AND deleted IS NULL "
                 "AND ?2 = '1'",
                 {argText(v[0]), argText(v[2])});
}

QJsonObject lgRequestDeleted(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    const qint64 id = integer(call.value("pID"));
    if (firstRow(db, QStringLiteral("select id from transportation_request where id = :id"), {{"id", id}}).isEmpty())
        throw lgRefusal(QStringLiteral("Nincs ilyen szállítási kérés: {%1}").arg(id));
    const bool deleted = text(call.value("pDELETED")) == QLatin1String("y");
    execute(db, QStringLiteral("update transportation_request set deleted = :d where id = :id"),
            {{"d", deleted ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", id}});
    return {};
}

// The status, and each of the days, the shipment order and the signature only when given.
QJsonObject lgRequestStatus(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    const qint64 id = integer(call.value("pTRANSPORTATION_REQUEST_ID"));
    const qint64 status = integer(call.value("pSTATUS_ID"));
    if (firstRow(db, QStringLiteral("select id from transportation_request_status where id = :s"), {{"s", status}})
            .isEmpty())
        throw lgRefusal(QStringLiteral("Ismeretlen szállítási kérés státusz: {%1}").arg(status));
    if (firstRow(db, QStringLiteral("select id from transportation_request where id = :id"), {{"id", id}}).isEmpty())
        throw lgRefusal(QStringLiteral("Nincs ilyen szállítási kérés: {%1}").arg(id));
    execute(db,
            QStringLiteral("update transportation_request set status_id = :s, "
                           "transport_date_begin = coalesce(:b, transport_date_begin), "
                           "transport_date_end = coalesce(:e, transport_date_end), "
                           "shipment_order_id = coalesce(:o, shipment_order_id) where id = :id"),
            {{"s", status},
             {"b", call.value("pTRANSPORT_DATE_BEGIN")},
             {"e", call.value("pTRANSPORT_DATE_END")},
             {"o", call.value("pSHIPMENT_ORDER_ID")},
             {"id", id}});
    return {};
}

void setupLogistics(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_NCAR_LOCATION_DATE", 3, SQLITE_UTF8, nullptr, lgFirstLocationDate);
    db.registerProcedure(QStringLiteral("DELETE_TRANSPORTATION_REQUEST"), &lgRequestDeleted);
    db.registerProcedure(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER_STAT"), &lgRequestStatus);
}

} // namespace

const AreaRegistration logisticsArea("interfaces.logistics", &setupLogistics);

} // namespace qiro::server
