// The reception kiosk on the reference server: an arrival without appointment takes the
// service type's next ticket of the day as a new queue row; one by appointment is today's
// first not yet arrived slot of the service type with the typed plate (-2 when there is
// none), which takes the ticket and reports how late it came; each arrival becomes a task
// for the advisers. Ticket numbers run per service type and day from FIRST_TICKET_NUM;
// past LAST_TICKET_NUM no ticket is given (-1).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <algorithm>

#include <QJsonObject>

namespace qiro::server {

namespace {

QString kiNow(Database &db)
{
    return text(firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d")));
}

// The service type's next ticket number today, -1 when its range is used up.
qint64 kiNextTicket(Database &db, qint64 service, const QString &now)
{
    const QJsonObject type = firstRow(
        db, QStringLiteral("select coalesce(first_ticket_num, 1) f, last_ticket_num l from zcfm_service_type where "
                           "service_type_id = :s and deleted is null"),
        {{"s", service}});
    if (type.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen szolgáltatás: %1").arg(service), -20900);
    const qint64 first = integer(type.value(QStringLiteral("f")));
    const QJsonObject last = firstRow(
        db,
        QStringLiteral("select max(cast(ticket_number as integer)) n from zcfm_queue where service_type_id = :s and "
                       "record_deleted is null and date(arrival) = date(:now) and ticket_number glob '[0-9]*' and "
                       "ticket_number not glob '*[^0-9]*'"),
        {{"s", service}, {"now", now}});
    const qint64 next = last.value(QStringLiteral("n")).isNull() ? first
                                                                 : std::max(first, integer(last.value(QStringLiteral("n"))) + 1);
    const QJsonValue limit = type.value(QStringLiteral("l"));
    if (!limit.isNull() && integer(limit) > 0 && next > integer(limit))
        return -1;
    return next;
}

// ZCFM_NOT_SCHEDULED_ARRIVAL: a walk-in of the service type gets the next ticket.
QJsonObject kiUnscheduledArrival(Database &db, const ProcedureCall &call)
{
    const qint64 service = integer(call.value("pSERVICE_TYPE_ID"));
    const QString now = kiNow(db);
    const qint64 ticket = kiNextTicket(db, service, now);
    if (ticket < 0)
        return {{QStringLiteral("oNEXT_TICKET_NUMBER"), ticket}, {QStringLiteral("oARRIVAL"), QJsonValue()},
                {QStringLiteral("oQUEUE_ID"), QJsonValue()}};
    const qint64 queue = nextKey(db, "zcfm_queue", "queue_id");
    execute(db,
            QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, ticket_number, arrival, "
                           "record_create_date, record_modify_usr) values (:q, :s, :t, :now, :now, :u)"),
            {{"q", queue}, {"s", service}, {"t", QString::number(ticket)}, {"now", now}, {"u", call.userId}});
    return {{QStringLiteral("oNEXT_TICKET_NUMBER"), ticket}, {QStringLiteral("oARRIVAL"), now},
            {QStringLiteral("oQUEUE_ID"), queue}};
}

// ZCFM_SCHEDULED_ARRIVAL: today's booked slot of the plate takes the ticket.
QJsonObject kiScheduledArrival(Database &db, const ProcedureCall &call)
{
    const qint64 service = integer(call.value("pSERVICE_TYPE_ID"));
    const QString plate = text(call.value("pLIC_PLATE_NUM")).trimmed();
    const QString now = kiNow(db);
    const QJsonObject slot =
        plate.isEmpty()
            ? QJsonObject()
            : firstRow(db,
                       QStringLiteral("select queue_id, schedule_date, temp_cus_name from zcfm_queue where "
                                      "service_type_id = :s and record_deleted is null and arrival is null and "
                                      "date(schedule_date) = date(:now) and upper(temp_lic_plate_num) = upper(:p) "
                                      "order by schedule_date, queue_id"),
                       {{"s", service}, {"now", now}, {"p", plate}});
    if (slot.isEmpty())
        return {{QStringLiteral("oTICKET_NUMBER"), -2}};
    const qint64 ticket = kiNextTicket(db, service, now);
    if (ticket < 0)
        return {{QStringLiteral("oTICKET_NUMBER"), ticket}};
    const qint64 queue = integer(slot.value(QStringLiteral("queue_id")));
    execute(db,
            QStringLiteral("update zcfm_queue set ticket_number = :t, arrival = :now, record_modify_date = :now, "
                           "record_modify_usr = :u where queue_id = :q"),
            {{"t", QString::number(ticket)}, {"now", now}, {"u", call.userId}, {"q", queue}});
    const double late =
        firstRow(db, QStringLiteral("select (julianday(:now) - julianday(:at)) * 1440 m"),
                 {{"now", now}, {"at", slot.value(QStringLiteral("schedule_date"))}})
            .value(QStringLiteral("m"))
            .toDouble();
    return {{QStringLiteral("oTICKET_NUMBER"), ticket},
            {QStringLiteral("oSCHEDULE_DATE"), slot.value(QStringLiteral("schedule_date"))},
            {QStringLiteral("oARRIVAL"), now},
            {QStringLiteral("oCUS_NAME"), slot.value(QStringLiteral("temp_cus_name"))},
            {QStringLiteral("oMINUTES_LATE"), late},
            {QStringLiteral("oQUEUE_ID"), queue}};
}

// ZCFM_INS_NEWCUS_TASK: the arrival as an open task of the slot's adviser (a walk-in's
// of the kiosk's user).
QJsonObject kiNewCustomerTask(Database &db, const ProcedureCall &call)
{
    const qint64 queue = integer(call.value("pQUEUE_ID"));
    if (queue <= 0)
        return {};
    const QJsonObject row = firstRow(
        db, QStringLiteral("select q.cus_id, (select l.usr_id from cus_link l where l.cus_link_id = q.cus_link_id) usr "
                           "from zcfm_queue q where q.queue_id = :q"),
        {{"q", queue}});
    if (row.isEmpty())
        return {};
    const QString now = kiNow(db);
    const QJsonValue user = row.value(QStringLiteral("usr")).isNull() ? QJsonValue(call.userId) : row.value(QStringLiteral("usr"));
    execute(db,
            QStringLiteral("insert into task (task_id, start_time, end_time, lastmod_date, task_status_id, task_type_id, "
                           "subject, usr_id, link_customer) values (:id, :now, :now, :now, 1, (select min(task_type_id) "
                           "from task_type), :subject, :u, :c)"),
            {{"id", nextKey(db, "task", "task_id")},
             {"now", now},
             {"subject", text(call.value("pSUBJECT")).left(200)},
             {"u", user},
             {"c", row.value(QStringLiteral("cus_id"))}});
    return {};
}

void setupFrontOfficeKiosk(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("ZCFM_NOT_SCHEDULED_ARRIVAL"), declaredWrites(), &kiUnscheduledArrival);
    db.registerProcedure(QStringLiteral("ZCFM_SCHEDULED_ARRIVAL"), declaredWrites(), &kiScheduledArrival);
    db.registerProcedure(QStringLiteral("ZCFM_INS_NEWCUS_TASK"), declaredWrites(), &kiNewCustomerTask);
    const RightNeed kiosk{{QStringLiteral("zcfm_func_kiosk")}};
    requireRightsFor(db, {{"ZCFM_NOT_SCHEDULED_ARRIVAL", kiosk},
                          {"ZCFM_SCHEDULED_ARRIVAL", kiosk},
                          {"ZCFM_INS_NEWCUS_TASK", kiosk}});
}

const AreaRegistration frontOfficeKioskArea("workshop_zcfm_kiosk", &setupFrontOfficeKiosk);

} // namespace

} // namespace qiro::server
