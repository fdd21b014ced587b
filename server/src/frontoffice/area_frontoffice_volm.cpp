// The mobility module and the diagnostic system's unlinking of an advance booking on the
// reference server. The module keeps a state per appointment (the worker schedule entry
// of a booking): its name and colour come from the module's settings, its data is a text
// kept with the state, and classifying moves a booked or rescheduled appointment on. The
// stand-in never reaches outside: both answer from their tables.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

qint64 volmEntry(const QJsonArray &p)
{
    return text(p.at(0)).trimmed().toLongLong();
}

// The state of the appointment with its name and colour; null without module data.
QJsonValue volmBookingData(Database &db, const QJsonArray &p)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select v.volm_state, (select n.description from params_name n where n.table_id = 'VOLM_STATE' and "
            "n.lang_id = 1 and n.record_id = case v.volm_state when 'BOOKED' then 1 when 'CANCELED' then 2 "
            "when 'RESCHEDULED' then 3 when 'CALSSIFIED' then 4 end) status_name, (select case v.volm_state "
            "when 'BOOKED' then s.color_open_appointment when 'CANCELED' then s.color_canceled_appointment "
            "when 'RESCHEDULED' then s.color_reopened_appointment when 'CALSSIFIED' then "
            "s.color_classified_appointment else 0 end from volm_default_settings s order by s.id limit 1) color "
            "from worker_schedule_volm v where v.wsch_id = :i"),
        {{"i", volmEntry(p)}});
    if (row.isEmpty())
        return QJsonValue();
    return QJsonObject{
        {QStringLiteral("color"), integer(row.value(QStringLiteral("color")))},
        {QStringLiteral("status_name"),
         text(row.value(QStringLiteral("status_name"))).isEmpty() ? row.value(QStringLiteral("volm_state"))
                                                                  : row.value(QStringLiteral("status_name"))},
        {QStringLiteral("status"), row.value(QStringLiteral("volm_state"))}};
}

QJsonValue volmData(Database &db, const QJsonArray &p)
{
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select coalesce(volm_data, '') d from worker_schedule_volm_data "
                                                    "where wsch_id = :i"),
                                     {{"i", volmEntry(p)}});
    return row.isEmpty() ? QJsonValue(QString()) : row.value(QStringLiteral("d"));
}

// Only a booked or rescheduled appointment is classified.
QJsonValue volmClassify(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("adv_booking_edit"), QStringLiteral("schedulers_edit")});
    const qint64 entry = volmEntry(p);
    const QString state =
        text(firstRow(db, QStringLiteral("select volm_state from worker_schedule_volm where wsch_id = :i"),
                      {{"i", entry}})
                 .value(QStringLiteral("volm_state")));
    if (state != u"BOOKED" && state != u"RESCHEDULED")
        throw DatabaseError(
            QStringLiteral("ORA-20900: A VOLM foglalás nem sorolható be (%1).").arg(state.isEmpty() ? QStringLiteral("-") : state),
            -20900);
    execute(db, QStringLiteral("update worker_schedule_volm set volm_state = 'CALSSIFIED' where wsch_id = :i"),
            {{"i", entry}});
    return QJsonValue();
}

// The booking's repair order is parted from its diagnostic-system work order.
QJsonValue xentryUnlink(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("adv_booking_edit"), QStringLiteral("workform_edit")});
    const QJsonObject doc = p.at(0).toObject();
    const qint64 booking = integer(doc.value(QStringLiteral("wkfid")));
    const qint64 order = integer(
        firstRow(db, QStringLiteral("select wkf_id from advanced_booking where adv_book_id = :b"), {{"b", booking}})
            .value(QStringLiteral("wkf_id")));
    if (order <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzéshez nem tartozik XENTRY bizonylat."), -20900);
    execute(db, QStringLiteral("update xentry_job set wkf_id = null where wkf_id = :w"), {{"w", order}});
    execute(db, QStringLiteral("update workform set xentry_id = null, need_sync = null where wkf_id = :w"),
            {{"w", order}});
    execute(db, QStringLiteral("delete from workform_xentry where wkf_id = :w"), {{"w", order}});
    return QJsonValue(true);
}

void setupFrontOfficeVolm(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("VolmInterface.get_booking_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return volmBookingData(db, p); });
    server.registerMethod(QStringLiteral("VolmInterface.get_booking_volm_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return volmData(db, p); });
    server.registerMethod(QStringLiteral("VolmInterface.update_volm_stus"), byData("the bookings' or the schedulers' editing right", {"adv_booking_edit", "schedulers_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return volmClassify(db, ctx, p); });
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.unlink_xemtry_job"), byData("the bookings' or the repair orders' editing right", {"adv_booking_edit", "workform_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return xentryUnlink(db, ctx, p); });
}

const AreaRegistration frontOfficeVolmArea("workshop_advbooking_volm", &setupFrontOfficeVolm);

} // namespace

} // namespace qiro::server
