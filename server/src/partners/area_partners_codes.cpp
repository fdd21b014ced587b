// The partners' origin lists on the reference server: one write procedure per list
// inserts (no id) or updates a row, its name and memo in the language, and its deleted
// mark, through the master-data write of the table.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

QJsonObject pcWriteOrigin(Database &db, const ProcedureCall &call, const QString &table)
{
    const ProcedureParam *id = call.find(QStringLiteral("pid"));
    const bool insert = !id || integer(id->value) <= 0;
    return db.writeMasterData(call, insert, table);
}

void setupPartnerCodes(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("pkg_cus.write_customer_origin_type"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) {
                             return pcWriteOrigin(d, call, QStringLiteral("customer_origin_type"));
                         });
    db.registerProcedure(QStringLiteral("pkg_cus.write_customer_origin_reason"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) {
                             return pcWriteOrigin(d, call, QStringLiteral("customer_origin_reason"));
                         });
    // Both code lists are edited with the reception settings' right.
    requireRightsFor(db, {{"pkg_cus.write_customer_origin_type", {{QStringLiteral("zcfm_func_settings")}}},
                          {"pkg_cus.write_customer_origin_reason", {{QStringLiteral("zcfm_func_settings")}}}});
}

const AreaRegistration partnerCodesArea("workers.partners.codes", &setupPartnerCodes);

} // namespace

} // namespace qiro::server
