// BydDmsInterface.get_ActivityInfo on the reference server: the maker's system turns a
// campaign (its activity) into a job of the BYD repair order and answers the job's id.
// The stand-in takes the campaign from the seeded campaigns of the vehicle; asked again
// for the same order and campaign it answers the job it made before.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Checks the right, the order, the VIN and the campaign in turn, then answers the job already made
// or inserts one. Each refusal is thrown before the insert.
QJsonValue bydActivityJob(Database &db, qint64 userId, const QJsonObject &doc)
{
    requireOneRight(db, userId, {QStringLiteral("workform_edit")});
    const qint64 workOrder = integer(memberOf(doc, QStringLiteral("wkf_id")));
    const QString code = text(memberOf(doc, QStringLiteral("activityCode"))).trimmed();
    // Upper case to match the query's upper(c.vin_number); without it a VIN typed in small letters
    // would be refused.
    const QString vin = text(memberOf(doc, QStringLiteral("vin"))).trimmed().toUpper();
    // The left join keeps an order that has no car, so such an order is refused for its VIN and
    // not reported as missing.
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select w.wkstat_id, w.wptype_id, w.worktype_id, upper(c.vin_number) vin from workform w left "
                       "join car c on c.car_id = w.car_id where w.wkf_id = :w"),
        {{"w", workOrder}});
    if (order.isEmpty())
        throw ServerError(QStringLiteral("BYD: a munkalap nem található."));
    // The empty test comes first because an empty VIN would otherwise equal a blank one stored on
    // the car.
    if (vin.isEmpty() || text(order.value(QStringLiteral("vin"))).trimmed() != vin)
        throw ServerError(QStringLiteral("BYD: az alvázszám nem a munkalap járművéé."));
    const QJsonObject campaign =
        firstRow(db,
                 QStringLiteral("select description from callback_campaign_head where campaign_code = :c and "
                                "deleted is null"),
                 {{"c", code}});
    if (code.isEmpty() || campaign.isEmpty())
        throw ServerError(QStringLiteral("BYD: ismeretlen akció: %1").arg(code));
    // A job in status 10 does not count, so the campaign can get a new job after it; a missing
    // status is read as 1 and does count. With several matches the lowest id is answered, which
    // keeps repeated calls stable.
    const QJsonObject made =
        firstRow(db,
                 QStringLiteral("select job_id from job where wkf_id = :w and campaign_code = :c and "
                                "coalesce(wkstat_id, 1) <> 10 order by job_id limit 1"),
                 {{"w", workOrder}, {"c", code}});
    if (!made.isEmpty())
        return made.value(QStringLiteral("job_id"));
    const qint64 job = nextKey(db, "job", "job_id");
    // A campaign without a description lends its code, so the job is not left nameless: the text
    // fills both description and job_name.
    QString description = text(campaign.value(QStringLiteral("description"))).trimmed();
    if (description.isEmpty())
        description = code;
    // The job takes its status and types from the order, the status going into both wkstat_id and
    // job_status. The stored campaign_code is what the lookup above finds on the next call. With
    // orign_id 3 the job is also listed by service.get_wkf_menu_jobs.
    execute(db,
            QStringLiteral("insert into job (job_id, wkf_id, description, job_name, campaign_code, orign_id, wkstat_id, "
                           "job_status, wptype_id, worktype_id, bmi_category_id, job_type_id) values (:j, :w, :d, :d, "
                           ":c, 3, :s, :s, :p, :t, 1, 1)"),
            {{"j", job},
             {"w", workOrder},
             {"d", description},
             {"c", code},
             {"s", order.value(QStringLiteral("wkstat_id"))},
             {"p", order.value(QStringLiteral("wptype_id"))},
             {"t", order.value(QStringLiteral("worktype_id"))}});
    return job;
}

void setupRepairOrderBydActivity(AppServer &server)
{
    Database &db = server.database();
    // The handler keeps a reference to the server's database, which must outlive the registration.
    // A missing first argument becomes an empty object.
    server.registerMethod(QStringLiteral("BydDmsInterface.get_ActivityInfo"), byData("the repair orders' editing right", {"workform_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return bydActivityJob(db, ctx.session.userId, p.at(0).toObject());
                          });
}

} // namespace

const AreaRegistration repairOrderBydActivityArea("repairorderbydactivity", &setupRepairOrderBydActivity);

} // namespace qiro::server
