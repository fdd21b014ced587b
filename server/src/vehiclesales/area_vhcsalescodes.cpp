// The code tables of vehicle sales kept by the common master-data writes: the reasons of
// the sales pipeline and the media and marketing action sources (car_params), the
// financing types and the storing positions (func_car_discount_edit). Their writes check
// on the server the right their windows check.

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
    for (const bool insert : {true, false}) {
        const QString verb = insert ? QStringLiteral("INSERT_") : QStringLiteral("UPDATE_");
        // The limit goes to its column, named limit_ as limit is a word of SQL.
        db.registerProcedure(verb + QStringLiteral("NCAR_FINANCE_TYPE"), [insert](Database &d, const ProcedureCall &call) {
            requireOneRight(d, call.userId, {QStringLiteral("func_car_discount_edit")});
            ProcedureCall own = call;
            for (ProcedureParam &p : own.params)
                if (p.name.compare(QLatin1String("plimit"), Qt::CaseInsensitive) == 0)
                    p.name = QStringLiteral("plimit_");
            return d.writeMasterData(own, insert, QStringLiteral("NCAR_FINANCE_TYPE"));
        });
        db.registerProcedure(verb + QStringLiteral("NCAR_STORING_POSITION"),
                             [insert](Database &d, const ProcedureCall &call) {
                                 requireOneRight(d, call.userId, {QStringLiteral("func_car_discount_edit")});
                                 return d.writeMasterData(call, insert, QStringLiteral("NCAR_STORING_POSITION"));
                             });
    }
}

} // namespace

const qiro::server::AreaRegistration vhcSalesCodesArea("vhcsalescodes", &setupVhcSalesCodes);

} // namespace qiro::server
