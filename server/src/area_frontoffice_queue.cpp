// The customer queue on the reference server: the next waiting customer of a reception
// place (or the one the caller names) is called, the call kept; what each LED display
// shows is stored; a slot's planned hours and predicted capacities are read by
// GET_ZCFM_QUE_CAP; an adviser's waiting customers and who called a ticket; the
// workers' predicted capacities.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// ZCFM_NEXT_CUS: with pQUEUE_ID the named row, else the first of today's waiting customers
// of a service the place serves (any service when the place names none), by arrival. The
// row keeps its first call and the place that called it; every call is logged. result is
// the row called, -1 when nobody waits.
QJsonObject zqNextCustomer(Database &db, const ProcedureCall &call)
{
    const qint64 terminal = integer(call.value("pTERMINAL_ID"));
    if (terminal <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A munkahely megadása kötelező."), -20900);
    const QString now = text(firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d")));
    qint64 queue = integer(call.value("pQUEUE_ID"));
    if (queue > 0) {
        if (firstRow(db, QStringLiteral("select queue_id from zcfm_queue where queue_id = :q and record_deleted is null"),
                     {{"q", queue}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A sorszám nem létezik: %1").arg(queue), -20900);
    } else {
        const QJsonObject next = firstRow(
            db,
            QStringLiteral(
                "select q.queue_id from zcfm_queue q where q.record_deleted is null and q.arrival is not null and "
                "date(q.arrival) = date(:now) and q.session_start is null and (not exists (select 1 from "
                "terminal_zcfm_service s where s.terminal_id = :t) or q.service_type_id in (select s.service_type_id "
                "from terminal_zcfm_service s where s.terminal_id = :t)) order by q.arrival, q.queue_id"),
            {{"now", now}, {"t", terminal}});
        if (next.isEmpty())
            return {{QStringLiteral("result"), -1}};
        queue = integer(next.value(QStringLiteral("queue_id")));
    }
    execute(db,
            QStringLiteral("update zcfm_queue set session_usr = case when session_start is null then :u else "
                           "session_usr end, session_start = coalesce(session_start, :now), call_terminal_id = :t "
                           "where queue_id = :q"),
            {{"now", now}, {"t", terminal}, {"q", queue}, {"u", call.userId}});
    execute(db,
            QStringLiteral("insert into zcfm_queue_call (call_id, queue_id, terminal_id, call_date, user_id) values "
                           "(:c, :q, :t, :now, :u)"),
            {{"c", nextKey(db, "zcfm_queue_call", "call_id")},
             {"q", queue},
             {"t", terminal},
             {"now", now},
             {"u", call.userId}});
    return {{QStringLiteral("result"), queue}};
}

// ZCFM_SAVE_DISPLAY: what the display shows now.
QJsonObject zqSaveDisplay(Database &db, const ProcedureCall &call)
{
    const qint64 display = integer(call.value("pDISPLAY_ID"));
    if (display <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A kijelző megadása kötelező."), -20900);
    execute(db,
            QStringLiteral("insert or replace into zcfm_display_last (display_id, last_ticket, last_place) values (:d, "
                           ":t, :p)"),
            {{"d", display}, {"t", call.value("pTICKET_NUM")}, {"p", call.value("pPLACE_NUM")}});
    return {};
}

// GET_ZCFM_QUE_CAP(queue, capacity type): the slot's capacity of the type; without a type
// its planned hours.
void zqQueueCapacity(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) == SQLITE_NULL)
        scalarResult(ctx, "SELECT planned_hours FROM zcfm_queue WHERE queue_id = ?1", {argText(v[0])});
    else
        scalarResult(ctx, "SELECT capacity FROM zcfm_queue_predcap WHERE queue_id = ?1 AND capacity_type_id = ?2",
                     {argText(v[0]), argText(v[1])});
}

// ZCFMInterface.get_zcfm_queue(user id): today's arrivals not called yet that wait for the
// user: those of his slots and the walk-ins of nobody in particular, by queue id.
QJsonObject zqWaitingQueue(Database &db, const QJsonArray &params)
{
    const QString now = text(firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d")));
    return db.executeQuery(
        QStringLiteral(
            "select q.queue_id, q.ticket_number, case when q.schedule_date is not null then 'y' end scheduled_flg, "
            "strftime('%H:%M', q.arrival) arrival, strftime('%H:%M', q.schedule_date) time, "
            "cast(round((julianday(:now) - julianday(q.arrival)) * 1440) as integer) waiting_minutes, case when "
            "q.schedule_date is not null then cast(round((julianday(q.arrival) - julianday(q.schedule_date)) * 1440) "
            "as integer) end late_minutes, q.temp_cus_name, q.temp_lic_plate_num from zcfm_queue q where "
            "q.record_deleted is null and q.arrival is not null and date(q.arrival) = date(:now) and q.session_start "
            "is null and (q.cus_link_id is null or q.cus_link_id in (select l.cus_link_id from cus_link l where "
            "l.usr_id = :u)) order by q.queue_id"),
        bindList({{"now", now}, {"u", integer(params.at(0))}}));
}

// ZCFMInterface.get_session_info(queue id): when the ticket was first called and by whom.
QJsonObject zqSessionInfo(Database &db, const QJsonArray &params)
{
    return db.executeQuery(QStringLiteral("select q.session_start, coalesce(u.displayname, u.username) session_usr from "
                                          "zcfm_queue q left join users u on u.user_id = q.session_usr where "
                                          "q.queue_id = :q"),
                           bindList({{"q", integer(params.at(0))}}));
}

// WRITE_ZCFM_PRED_CAPACITY: a worker's predicted hours or code of a day.
QJsonObject zqWritePredCapacity(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pCAPACITY_TYPE_ID"));
    const qint64 worker = integer(call.value("pWORKER_ID"));
    const QString day = text(call.value("pWORK_DATE")).left(10);
    if (type <= 0 || worker <= 0 || day.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kapacitás típus, a dolgozó és a nap kötelező."), -20900);
    execute(db,
            QStringLiteral("insert or replace into zcfm_pred_capacity (capacity_type_id, worker_id, work_date, hours, "
                           "memo_char) values (:t, :w, :d, :h, :m)"),
            {{"t", type},
             {"w", worker},
             {"d", day + QStringLiteral(" 00:00:00")},
             {"h", call.value("pHOURS")},
             {"m", text(call.value("pMEMO_CHAR")).isEmpty() ? QJsonValue() : call.value("pMEMO_CHAR")}});
    return {};
}

// is_cus_link_in_custype(worker, customer type): positive for a member of the group.
void zqWorkerInGroup(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT count(*) FROM custype_link WHERE cus_link_id = ?1 AND custype_id = ?2 AND deleted IS NULL",
                 {argText(v[0]), argText(v[1])});
}

void setupFrontOfficeQueue(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "IS_CUS_LINK_IN_CUSTYPE", 2, SQLITE_UTF8, nullptr, zqWorkerInGroup);
    db.registerProcedure(QStringLiteral("WRITE_ZCFM_PRED_CAPACITY"), &zqWritePredCapacity);
    server.registerMethod(QStringLiteral("ZCFMInterface.get_zcfm_queue"),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(zqWaitingQueue(db, p)); });
    server.registerMethod(QStringLiteral("ZCFMInterface.get_session_info"),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(zqSessionInfo(db, p)); });
    registerSqlFunction(db.handle(), "GET_ZCFM_QUE_CAP", 2, SQLITE_UTF8, nullptr, zqQueueCapacity);
    db.registerProcedure(QStringLiteral("ZCFM_NEXT_CUS"), &zqNextCustomer);
    db.registerProcedure(QStringLiteral("ZCFM_SAVE_DISPLAY"), &zqSaveDisplay);
}

const AreaRegistration frontOfficeQueueArea("workshop_zcfm_queue", &setupFrontOfficeQueue);

} // namespace

} // namespace qiro::server
