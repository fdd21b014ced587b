// The code tables of vehicle sales kept by the common master-data writes: the reasons of
// the sales pipeline and the media and marketing action sources. Their writes check on
// the server the right their windows check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

namespace qiro::server {

namespace {

void setupVhcSalesCodes(AppServer &server)
{
    Database &db = server.database();
    for (const char *table : {"vhc_delay_reason", "vhc_delete_reason", "vhc_cancellation_reason", "action_source"}) {
        const QString name = QString::fromLatin1(table).toUpper();
        for (const bool insert : {true, false})
            db.registerProcedure((insert ? QStringLiteral("INSERT_") : QStringLiteral("UPDATE_")) + name,
                                 [name, insert](Database &d, const ProcedureCall &call) {
                                     requireOneRight(d, call.userId, {QStringLiteral("car_params")});
                                     return d.writeMasterData(call, insert, name);
                                 });
    }
}

} // namespace

const qiro::server::AreaRegistration vhcSalesCodesArea("vhcsalescodes", &setupVhcSalesCodes);

} // namespace qiro::server
