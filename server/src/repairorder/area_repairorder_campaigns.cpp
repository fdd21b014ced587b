// The campaigns of a repair order on the reference server: the recall and service
// campaigns that apply to the vehicle (with the order that holds each one's job, or the
// reason it was registered as not needed), and the links of the site's service marketing
// campaigns to the order (a removed link keeps its row with the mark, and is restored
// rather than doubled); the order's last customer notification.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The campaigns of the vehicle valid on the day (every day when none is given): the job's
// order is the newest one of the vehicle whose job names the campaign and is not deleted.
// The shown note is the client's (in its language), in a column wide enough for it.
QJsonValue rcVehicleCampaigns(Database &db, const QJsonObject &doc)
{
    const QString vin = text(memberOf(doc, QStringLiteral("pvin"))).trimmed().toUpper();
    QString day = text(memberOf(doc, QStringLiteral("pdate"))).trimmed();
    day.replace(u'.', u'-');
    if (vin.isEmpty())
        return db.executeQuery(QStringLiteral("select null campaign_code where 0"), QJsonArray());
    const QJsonValue model = keyOrNull(memberOf(doc, QStringLiteral("pmodel_id")));
    return db.executeQuery(
        QStringLiteral(
            "select x.campaign_code, x.description, x.valid_to, z.description status, x.regno, case when o.wkf_id is "
            "not null then prefix_str(o.wkf_prefix, o.wkf_year, o.wkf_serial) end wkfserial, o.wkstat_id "
            "wkfstatus from (select h.campaign_code, h.description, h.valid_to, (select r.memo from callback_campaign_registration r where r.campaign_id = h.campaign_id "
            "and r.vin = :vin and r.deleted is null) regno, (select max(w.wkf_id) from job j join workform w on "
            "w.wkf_id = j.wkf_id join car c on c.car_id = w.car_id where j.campaign_code = h.campaign_code and "
            "coalesce(j.wkstat_id, j.job_status, 1) <> 10 and upper(c.vin_number) = :vin) wkf_id from "
            "callback_campaign_head h where h.deleted is null and (:day = '' or (coalesce(substr(h.valid_from, 1, "
            "10), '1900-01-01') <= :day and coalesce(substr(h.valid_to, 1, 10), '2500-12-31') >= :day)) and exists "
            "(select 1 from callback_campaign_item i where i.campaign_id = h.campaign_id and i.deleted is null and get_vin_campain(:vin, "
            ":model, i.from_vin, i.to_vin, i.model_id) is not null)) x left join workform o on o.wkf_id = x.wkf_id "
            "left join callback_campaign_head z on 0 order by x.campaign_code"),
        bindList({{"vin", vin}, {"day", day}, {"model", model}}));
}

// The order's marketing campaign links with the campaign's data; removed ones only when
// asked for.
QJsonValue rcMarketingLinks(Database &db, qint64 workOrderId, bool withDeleted)
{
    return db.executeQuery(
        QStringLiteral(
            "select l.lnk_id, l.campaign_id, l.deleted lnk_deleted, c.description, c.code, c.guid, c.memo, "
            "case when c.importer_flag is not null then 1 else 0 end importer_flag_ind, case when "
            "c.react_send_flag is not null then 1 else 0 end react_send_flag_ind, c.validity_date_from, "
            "c.validity_date_to, case when l.deleted is not null then 1 else 0 end deleted_ind from "
            "srv_marketing_campaign_lnk l join srv_marketing_campaign c on c.id = l.campaign_id where l.wkf_id = "
            ":w and (:all = 'Y' or l.deleted is null) order by c.description, l.lnk_id"),
        bindList({{"w", workOrderId}, {"all", withDeleted ? QStringLiteral("Y") : QStringLiteral("N")}}));
}

// A new link of a campaign to an order; a second live link of the same pair is refused.
QJsonObject rcInsertLink(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("workform_edit")});
    const qint64 campaign = integer(call.value("pCAMPAIGN_ID"));
    const qint64 workOrder = integer(call.value("pWKF_ID"));
    if (firstRow(db, QStringLiteral("select id from srv_marketing_campaign where id = :c"), {{"c", campaign}})
            .isEmpty() ||
        firstRow(db, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", workOrder}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kampány és a munkalap megadása kötelező."), -20900);
    const QJsonObject existing = firstRow(
        db, QStringLiteral("select lnk_id, deleted from srv_marketing_campaign_lnk where campaign_id = :c and wkf_id = :w"),
        {{"c", campaign}, {"w", workOrder}});
    if (!existing.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20901: Van már ilyen tétel!"), -20901);
    const qint64 id = nextKey(db, "srv_marketing_campaign_lnk", "lnk_id");
    execute(db,
            QStringLiteral("insert into srv_marketing_campaign_lnk (lnk_id, campaign_id, wkf_id, deleted) values "
                           "(:id, :c, :w, :d)"),
            {{"id", id}, {"c", campaign}, {"w", workOrder}, {"d", keyOrNull(QJsonValue())}});
    return {{QStringLiteral("pID"), id}};
}

// Marks a link removed ("y") or restores it (empty).
QJsonObject rcDeleteLink(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("workform_edit")});
    const qint64 id = integer(call.value("pID"));
    if (firstRow(db, QStringLiteral("select lnk_id from srv_marketing_campaign_lnk where lnk_id = :id"), {{"id", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen kampány kapcsolat."), -20900);
    const bool deleted = !text(call.value("pDELETED")).trimmed().isEmpty();
    execute(db, QStringLiteral("update srv_marketing_campaign_lnk set deleted = :d where lnk_id = :id"),
            {{"d", deleted ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", id}});
    return {};
}

void setupRepairOrderCampaigns(AppServer &server)
{
    Database &db = server.database();
    const auto method = [&server](const char *name, AppServer::DbRpcHandler f) { server.registerDbMethod(name, anyUser(AnyUser::Lookup), std::move(f)); };
    method("service.get_repair_order_campaigns", [](Database &d, RpcContext &, const QJsonArray &p) {
        return rcVehicleCampaigns(d, p.at(0).toObject());
    });
    method("service.get_repair_order_matketing_campaigns", [](Database &d, RpcContext &, const QJsonArray &p) {
        return rcMarketingLinks(d, integer(p.at(0)),
                                text(p.at(1)).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0);
    });
    // The link of the campaign to the order, removed or not: its id and mark; none: id 0.
    method("service.get_wkf_marketing_campaign_lnk", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select lnk_id, deleted from srv_marketing_campaign_lnk where wkf_id = :w and "
                           "campaign_id = :c order by lnk_id limit 1"),
            {{"w", integer(p.at(0))}, {"c", integer(p.at(1))}});
        return QJsonValue(QJsonObject{{QStringLiteral("id"), row.value(QStringLiteral("lnk_id")).toInteger(0)},
                                      {QStringLiteral("deleted"), row.value(QStringLiteral("deleted"))}});
    });
    // The order's last customer notification (message type 15): who recorded it and when.
    method("service.get_wkf_advise", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select z.sender_id, z.date_new from ziz z join ziz_event_lnk l on l.ziz_id = z.id join "
                           "ziz_event e on e.id = l.event_id where e.event = :w and e.ziz_type_id = 15 and "
                           "z.ziz_type_id = 15 order by z.date_new desc, z.id desc limit 1"),
            {{"w", QString::number(integer(p.at(0)))}});
        if (row.isEmpty())
            return QJsonValue(QJsonObject());
        return QJsonValue(QJsonObject{
            {QStringLiteral("advise_user"), displayNameOf(d, integer(row.value(QStringLiteral("sender_id"))))},
            {QStringLiteral("advise_date"), row.value(QStringLiteral("date_new"))}});
    });
    db.registerProcedure(QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.INSERT_SRV_MKT_CAMPAIGN_LNK"), anyRightOf({"workform_edit"}), &rcInsertLink);
    db.registerProcedure(QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.DELETE_SRV_MKT_CAMPAIGN_LNK"), anyRightOf({"workform_edit"}), &rcDeleteLink);
}

} // namespace

const AreaRegistration repairOrderCampaignsArea("repairordercampaigns", &setupRepairOrderCampaigns);

} // namespace qiro::server
