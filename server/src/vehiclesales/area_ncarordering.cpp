// New-vehicle ordering on the reference server: the vehicle interface's registration tax
// and property duty of a coded vehicle, from the stand-in's tariff tables (a vehicle the
// tariff has no row for costs nothing; a document without the values the tariff needs is
// refused), and the price conversion the type search uses.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

#include <sqlite3.h>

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

// VHC_PRICE_PCK.CALCULATE_PRICE_CURR_WITH_RATE(amount, from currency, from rate, to
// currency, to rate): the amount in the other currency through the home currency; a rate of
// 0 or none is the currency's latest daily rate, the home currency's is 1.
void noPriceCurrWithRate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT CASE WHEN ?1 IS NULL THEN NULL "
        "WHEN coalesce(cast(?2 AS INTEGER), 0) = coalesce(cast(?4 AS INTEGER), 0) THEN cast(?1 AS REAL) "
        "ELSE cast(?1 AS REAL) * f.r / t.r END FROM "
        "(SELECT CASE WHEN coalesce(cast(?3 AS REAL), 0) <> 0 THEN cast(?3 AS REAL) "
        "WHEN ?2 IS NULL OR cast(?2 AS INTEGER) = def_currency() THEN 1.0 ELSE (SELECT rate FROM rate "
        "WHERE currency_id = cast(?2 AS INTEGER) ORDER BY curr_date DESC, rate_id DESC LIMIT 1) END r) f, "
        "(SELECT CASE WHEN coalesce(cast(?5 AS REAL), 0) <> 0 THEN cast(?5 AS REAL) "
        "WHEN ?4 IS NULL OR cast(?4 AS INTEGER) = def_currency() THEN 1.0 ELSE (SELECT rate FROM rate "
        "WHERE currency_id = cast(?4 AS INTEGER) ORDER BY curr_date DESC, rate_id DESC LIMIT 1) END r) t",
        {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3]), argText(v[4])});
}

void setupNcarOrdering(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "VHC_PRICE_PCK__CALCULATE_PRICE_CURR_WITH_RATE", 5, SQLITE_UTF8, nullptr,
                        noPriceCurrWithRate);
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_reg_tax_value"),
                          [&db](RpcContext &, const QJsonArray &p) { return noRegTax(db, p); });
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_property_tax_value"),
                          [&db](RpcContext &, const QJsonArray &p) { return noPropertyTax(db, p); });
}

} // namespace

const AreaRegistration ncarOrderingArea("ncarordering", &setupNcarOrdering);

} // namespace qiro::server
