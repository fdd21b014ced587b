// The default VAT parameters of vehicle sales: the VAT code, the registration tax's VAT
// code and the statistical number of a sector and vehicle class. Rows are only changed
// (the sectors and classes come with the system). Needs car_params.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

QJsonObject vdtUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("car_params")});
    const qint64 id = integer(call.value("pID"));
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select agazat_id, vehicle_class_id from vhc_default_tax where id = :id"),
                                     {{"id", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen alapértelmezett ÁFA paraméter: {%1}").arg(id), -20900);
    // The row stays the sector's and class's it is.
    if (integer(call.value("pAGAZAT_ID")) != integer(row.value(QStringLiteral("agazat_id"))) ||
        integer(call.value("pVEHICLE_CLASS_ID")) != integer(row.value(QStringLiteral("vehicle_class_id"))))
        throw DatabaseError(QStringLiteral("ORA-20900: Az ágazat és a jármű jelleg nem módosítható!"), -20900);
    execute(db,
            QStringLiteral("update vhc_default_tax set ksh_id = :k, tax_id = :t, regtax_id = :r where id = :id"),
            {{"k", keyOrNull(call.value("pKSH_ID"))},
             {"t", keyOrNull(call.value("pTAX_ID"))},
             {"r", keyOrNull(call.value("pREGTAX_ID"))},
             {"id", id}});
    return {{QStringLiteral("pID"), id}};
}

void setupVhcDefaultTax(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("UPDATE_VHC_DEFAULT_TAX"), anyRightOf({"car_params"}), vdtUpdate);
}

} // namespace

const qiro::server::AreaRegistration vhcDefaultTaxArea("vhcdefaulttax", &setupVhcDefaultTax);

} // namespace qiro::server
