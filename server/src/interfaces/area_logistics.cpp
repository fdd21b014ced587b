// The transport-request register's writes and lookups: marking a request deleted or live,
// the status of one request (the register's bulk change) or of every request of a shipment
// order (its approval), the shipment orders themselves, and the day a vehicle first stood
// at a location.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "serverclock.h"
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

// get_treq_shipment_order_id(number): the shipment order of that number, null when none.
void lgShipmentOrderId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT shipment_order_id FROM transportation_req_shipm_order WHERE shipment_order_no = ?1",
                 {argText(v[0])});
}

bool lgShipmentOrderExists(Database &db, qint64 id)
{
    return !firstRow(db,
                     QStringLiteral("select shipment_order_id from transportation_req_shipm_order where "
                                    "shipment_order_id = :id"),
                     {{"id", id}})
                .isEmpty();
}

// A new shipment order; its number is the one given, else the server's "SZL-<key>".
QJsonObject lgWriteShipmentOrder(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    const QString given = text(call.value("pSHIPMENT_ORDER_NO")).trimmed();
    if (!given.isEmpty() &&
        !firstRow(db,
                  QStringLiteral("select shipment_order_id from transportation_req_shipm_order where "
                                 "shipment_order_no = :no"),
                  {{"no", given}})
             .isEmpty())
        throw lgRefusal(QStringLiteral("Ez a szállítólevél szám már létezik: {%1}").arg(given));
    const qint64 id = nextKey(db, "transportation_req_shipm_order", "shipment_order_id",
                              "TRANSPORTATION_REQ_SHIPM_ORDER_SEQ");
    const QString number = given.isEmpty() ? QStringLiteral("SZL-%1").arg(id) : given;
    const QJsonValue created = isSet(call.value("pRECORD_CREATE_DATE")) ? call.value("pRECORD_CREATE_DATE")
                                                                        : QJsonValue(ServerNowText());
    execute(db,
            QStringLiteral("insert into transportation_req_shipm_order (shipment_order_id, shipment_order_no, "
                           "record_create_date, record_create_user_id) values (:id, :no, :d, :u)"),
            {{"id", id}, {"no", number}, {"d", created}, {"u", call.userId}});
    return {{QStringLiteral("pSHIPMENT_ORDER_ID"), id}, {QStringLiteral("pSHIPMENT_ORDER_NO"), number}};
}

// One request onto a shipment order; a request already on another one, or an order
// approved already, is refused (the client checks first, the server holds to it).
QJsonObject lgWriteShipmentOrderNo(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    const qint64 request = integer(call.value("pTRANSPORTATION_REQUEST_ID"));
    const qint64 order = integer(call.value("pSHIPMENT_ORDER_ID"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select id, shipment_order_id from transportation_request where id = :id"), {{"id", request}});
    if (row.isEmpty())
        throw lgRefusal(QStringLiteral("Nincs ilyen szállítási kérés: {%1}").arg(request));
    const QJsonObject head = firstRow(db,
                                      QStringLiteral("select record_signature_date from transportation_req_shipm_order "
                                                     "where shipment_order_id = :id"),
                                      {{"id", order}});
    if (head.isEmpty())
        throw lgRefusal(QStringLiteral("Nincs ilyen szállítólevél: {%1}").arg(order));
    if (isSet(head.value(QStringLiteral("record_signature_date"))))
        throw lgRefusal(QStringLiteral("A szállítólevél már jóvá lett hagyva: {%1}").arg(order));
    const qint64 current = integer(row.value(QStringLiteral("shipment_order_id")));
    if (current != 0 && current != order)
        throw lgRefusal(QStringLiteral("A szállítási kérés már másik szállítólevélen van: {%1}").arg(request));
    execute(db, QStringLiteral("update transportation_request set shipment_order_id = :o where id = :id"),
            {{"o", order}, {"id", request}});
    return {};
}

// The status, and each of the days, the shipment order and the signature only when given.
// Without a request the status goes to every request of the shipment order; an approval
// (status 3) stamps the shipment order with the moment and the approving worker.
QJsonObject lgRequestStatus(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    const qint64 id = integer(call.value("pTRANSPORTATION_REQUEST_ID"));
    const qint64 status = integer(call.value("pSTATUS_ID"));
    if (firstRow(db, QStringLiteral("select id from transportation_request_status where id = :s"), {{"s", status}})
            .isEmpty())
        throw lgRefusal(QStringLiteral("Ismeretlen szállítási kérés státusz: {%1}").arg(status));
    if (!isSet(call.value("pTRANSPORTATION_REQUEST_ID")) && isSet(call.value("pSHIPMENT_ORDER_ID"))) {
        const qint64 order = integer(call.value("pSHIPMENT_ORDER_ID"));
        if (!lgShipmentOrderExists(db, order))
            throw lgRefusal(QStringLiteral("Nincs ilyen szállítólevél: {%1}").arg(order));
        execute(db, QStringLiteral("update transportation_request set status_id = :s where shipment_order_id = :o"),
                {{"s", status}, {"o", order}});
        if (status == 3)
            execute(db,
                    QStringLiteral("update transportation_req_shipm_order set record_signature_date = :d, "
                                   "record_signature_user_id = :u where shipment_order_id = :o"),
                    {{"d", isSet(call.value("pRECORD_SIGNATURE_DATE")) ? call.value("pRECORD_SIGNATURE_DATE")
                                                                       : QJsonValue(ServerNowText())},
                     {"u", isSet(call.value("pRECORD_SIGNATURE_USER_ID")) ? call.value("pRECORD_SIGNATURE_USER_ID")
                                                                          : QJsonValue(call.userId)},
                     {"o", order}});
        return {};
    }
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
    db.registerProcedure(QStringLiteral("DELETE_TRANSPORTATION_REQUEST"), anyRightOf({"ncar_func_edit"}), &lgRequestDeleted);
    db.registerProcedure(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER_STAT"), anyRightOf({"ncar_func_edit"}), &lgRequestStatus);
    registerSqlFunction(db.handle(), "GET_TREQ_SHIPMENT_ORDER_ID", 1, SQLITE_UTF8, nullptr, lgShipmentOrderId);
    db.registerProcedure(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER"), anyRightOf({"ncar_func_edit"}), &lgWriteShipmentOrder);
    db.registerProcedure(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER_NO"), anyRightOf({"ncar_func_edit"}), &lgWriteShipmentOrderNo);
}

} // namespace

const AreaRegistration logisticsArea("interfaces.logistics", &setupLogistics);

} // namespace qiro::server
