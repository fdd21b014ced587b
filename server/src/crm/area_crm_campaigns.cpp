// Service marketing campaigns on the reference server: the insert and update are the
// generic ones (the table's trigger gives a new campaign its global id); deleting
// marks the campaign and restoring takes the mark back.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// DELETE_SRV_MARKETING_CAMPAIGN(pid, pdeleted): "y" deletes, null restores.
QJsonObject smcDelete(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select id from srv_marketing_campaign where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: srv_marketing_campaign: no such campaign"), -20001);
    execute(db, QStringLiteral("update srv_marketing_campaign set deleted = :d where id = :i"),
            {{"d", isSet(call.value("pdeleted")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"i", id}});
    return {};
}

void setupCrmCampaigns(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.DELETE_SRV_MARKETING_CAMPAIGN"), anyRightOf({"service_params", "srv_mkt_campaign_maintenance"}),
                                        &smcDelete);
}

const AreaRegistration crmCampaignsArea("crm_campaigns", &setupCrmCampaigns);

} // namespace

} // namespace qiro::server
