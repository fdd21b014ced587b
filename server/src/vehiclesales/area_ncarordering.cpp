// New-vehicle ordering on the reference server: the vehicle interface's registration tax
// and property duty of a coded vehicle, from the stand-in's tariff tables. A vehicle the
// tariff has no row for costs nothing; a document without the values the tariff needs is
// refused.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

DatabaseError noRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

QJsonObject noDocument(const QJsonArray &p, std::initializer_list<const char *> required)
{
    const QJsonObject doc = p.at(0).toObject();
    for (const char *name : required)
        if (memberOf(doc, QLatin1String(name)).isUndefined())
            throw noRefusal(QStringLiteral("Hiányzó érték: %1").arg(QLatin1String(name)));
    return doc;
}

QJsonValue noRegTax(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = noDocument(p, {"vehicle_category_code", "fuel_type_code",
                                           "exhaust_emission_standard_code", "engine_cylinder_capacity"});
    // A row for the fuel itself wins over the row for any fuel.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select amount from vhc_reg_tax_tariff where vehicle_category_code = :cat and "
                       "fuel_type_code in (:fuel, 0) and :emission between emission_from and emission_to and "
                       ":capacity between capacity_from and capacity_to order by fuel_type_code desc"),
        {{"cat", integer(memberOf(doc, QStringLiteral("vehicle_category_code")))},
         {"fuel", integer(memberOf(doc, QStringLiteral("fuel_type_code")))},
         {"emission", integer(memberOf(doc, QStringLiteral("exhaust_emission_standard_code")))},
         {"capacity", decimalNumber(memberOf(doc, QStringLiteral("engine_cylinder_capacity")))}});
    return qint64(std::llround(decimalNumber(row.value(QStringLiteral("amount")))));
}

QJsonValue noPropertyTax(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = noDocument(p, {"vehicle_category_code", "product_year", "engine_power_kw"});
    const double kw = decimalNumber(memberOf(doc, QStringLiteral("engine_power_kw")));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select amount_per_kw from vhc_property_tax_tariff where vehicle_category_code = :cat and "
            ":age between age_from and age_to and :kw between kw_from and kw_to"),
        {{"cat", integer(memberOf(doc, QStringLiteral("vehicle_category_code")))},
         {"age", integer(memberOf(doc, QStringLiteral("product_year")))},
         {"kw", kw}});
    return qint64(std::llround(decimalNumber(row.value(QStringLiteral("amount_per_kw"))) * kw));
}

void setupNcarOrdering(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_reg_tax_value"),
                          [&db](RpcContext &, const QJsonArray &p) { return noRegTax(db, p); });
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_property_tax_value"),
                          [&db](RpcContext &, const QJsonArray &p) { return noPropertyTax(db, p); });
}

} // namespace

const AreaRegistration ncarOrderingArea("ncarordering", &setupNcarOrdering);

} // namespace qiro::server
