// The Ford VISTA stand-in's live order data of one ORBIT number: the record of the asked
// version, or of the latest one, turned into the sections the manufacturer's service
// answers with (key and value lists, the dated events, the order object).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

void vsInstalled(Database &db)
{
    if (select(db, QStringLiteral("select 1 x from installed_interface where name = 'vista' and method = "
                                  "'get_vistaotd'"))
            .isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: vista is not installed"));
}

QJsonArray vsPairs(const QJsonObject &row, std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QJsonArray out;
    for (const auto &[column, description] : pairs)
        if (isSet(row.value(QLatin1String(column))))
            out.append(QJsonObject{{QStringLiteral("description"), QLatin1String(description)},
                                   {QStringLiteral("value"), text(row.value(QLatin1String(column)))}});
    return out;
}

QJsonValue vsGetVistaOtd(Database &db, RpcContext &, const QJsonArray &p)
{
    vsInstalled(db);
    const QJsonObject request = p.at(0).toObject();
    const QString orbit = text(memberOf(request, QStringLiteral("orbitNo"))).trimmed();
    const QString version = text(memberOf(request, QStringLiteral("orbitVersion"))).trimmed();
    const QJsonObject row =
        version.isEmpty()
            ? firstRow(db,
                       QStringLiteral("select * from vistaotd where orbitnumber = :o order by cast(orderversion as "
                                      "integer) desc"),
                       {{"o", orbit}})
            : firstRow(db, QStringLiteral("select * from vistaotd where orbitnumber = :o and orderversion = :v"),
                       {{"o", orbit}, {"v", version}});
    if (row.isEmpty())
        throw RpcError(QStringLiteral("DataError: ORBIT %1 not found").arg(orbit));
    QJsonArray transactions;
    for (const auto &[column, event] : {std::pair{"dealerorderdate", "Order placed"},
                                        std::pair{"buildscheduledate", "Build scheduled"},
                                        std::pair{"gatereleasedate", "Gate release"},
                                        std::pair{"compoundentrydate", "Compound entry"},
                                        std::pair{"dealerdeliverydate", "Dealer delivery"}})
        if (isSet(row.value(QLatin1String(column))))
            transactions.append(QJsonObject{{QStringLiteral("eventTimestamp"), text(row.value(QLatin1String(column)))},
                                            {QStringLiteral("event"), QLatin1String(event)}});
    QJsonArray options;
    const QStringList buildItems = text(row.value(QStringLiteral("build_details"))).split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < buildItems.size(); ++i)
        options.append(QJsonObject{{QStringLiteral("code"), QStringLiteral("OPT%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                   {QStringLiteral("marketDescription"), buildItems.at(i).trimmed()},
                                   {QStringLiteral("wersState"), QStringLiteral("S")}});
    const QString orderVersion = text(row.value(QStringLiteral("orderversion"))).trimmed();
    const bool version1 = orderVersion.isEmpty() || orderVersion == u"1";
    const QString market = text(row.value(QStringLiteral("marketcode"))).trimmed();
    return QJsonObject{
        {QStringLiteral("order"), vsPairs(row, {{"dealerordernumber", "Dealer order number"},
                                                 {"dealerordertype", "Order type"},
                                                 {"dealerpriority", "Priority"},
                                                 {"dealerorderdate", "Order date"}})},
        {QStringLiteral("vehicle"), vsPairs(row, {{"vin", "VIN"}, {"build_details", "Felszereltség"}})},
        {QStringLiteral("vehicle_status"), vsPairs(row, {{"statuscode", "Status code"},
                                                          {"etadate", "ETA"},
                                                          {"cvdblocation", "Location"}})},
        {QStringLiteral("wers"), vsPairs(row, {{"marketcode", "Market code"}, {"entity", "Entity"}})},
        {QStringLiteral("transactions"), transactions},
        {QStringLiteral("options_selected"), options},
        {QStringLiteral("order_obj"),
         QJsonObject{{QStringLiteral("orbitVersion"), text(row.value(QStringLiteral("orderversion")))},
                     {QStringLiteral("dealerName"), QStringLiteral("Demo Autóház Kft.")},
                     {QStringLiteral("versionCreatedTimestamp"),
                      text(row.value(isSet(row.value(QStringLiteral("orderversiondate")))
                                         ? QStringLiteral("orderversiondate")
                                         : QStringLiteral("documentdate")))},
                     // The first version is the new order; a later one amends it for the retail sale.
                     {QStringLiteral("versionReason"), version1 ? QStringLiteral("N") : QStringLiteral("A")},
                     {QStringLiteral("versionSubReason"), version1 ? QString() : QStringLiteral("X")},
                     {QStringLiteral("orderStatusDescription"), text(row.value(QStringLiteral("statuscode")))}}},
        {QStringLiteral("wers_obj"),
         QJsonObject{{QStringLiteral("marketCode"), market},
                     {QStringLiteral("catalogueId"), market.isEmpty() ? QString() : QStringLiteral("WAE") + market}}},
    };
}

QJsonValue vsEcommerce(Database &db, RpcContext &, const QJsonArray &p)
{
    if (select(db, QStringLiteral("select 1 x from installed_interface where name = 'ford_emp_Interface' and method "
                                  "= 'get_ecommerce_data'"))
            .isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: ford_emp_Interface is not installed"));
    const QString orbit = text(memberOf(p.at(0).toObject(), QStringLiteral("orbitNo"))).trimmed();
    const QJsonObject row =
        firstRow(db, QStringLiteral("select answer from ford_emp_order where orbitnumber = :o"), {{"o", orbit}});
    if (row.isEmpty())
        return QJsonObject();
    const QJsonDocument answer = QJsonDocument::fromJson(text(row.value(QStringLiteral("answer"))).toUtf8());
    return answer.isObject() ? QJsonValue(answer.object()) : QJsonValue(QJsonObject());
}

// VISTAOTD_COMPARE: the deal of the own order number carries the ORBIT number from now
// on; an empty ORBIT number removes the pairing.
QJsonObject vsCompare(Database &db, const ProcedureCall &call)
{
    const QString order = text(call.value("pOWN_ORDER_NUMBER")).trimmed();
    const QString orbit = text(call.value("pORBITNUMBER")).trimmed();
    if (select(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :n"), {{"n", order}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen rendelés: %1").arg(order), -20900);
    execute(db, QStringLiteral("update vehicle_order set orbitnumber = :o where own_order_number = :n"),
            {{"o", orbit.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(orbit)}, {"n", order}});
    return {};
}

void setupFordVista(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("VISTAOTD_COMPARE"), declaredWrites(), &vsCompare);
    // A pairing changes the deal.
    requireRightsFor(db, {{"VISTAOTD_COMPARE", {{QStringLiteral("ncar_func_edit")}}}});
    server.registerMethod(QStringLiteral("ford_emp_Interface.get_ecommerce_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return vsEcommerce(db, ctx, p); });
    server.registerMethod(QStringLiteral("vista.get_vistaotd"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return vsGetVistaOtd(db, ctx, p); });
}

} // namespace

const AreaRegistration fordVistaArea("interfaces.ford_vista", &setupFordVista);

} // namespace qiro::server
