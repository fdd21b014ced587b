// The Ford WLTP interface on the reference server: a stand-in of Ford's service that
// knows the catalogue of the Kuga and Puma of model year 2025 for Hungary and their
// emission values, and refuses an unknown catalogue as the service does.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Answers two remote methods from values held in the code, without a database or network call. A
// caller lists catalogues by nameplate, takes a catalogId from the list and asks for its
// emissions. The ids are written out in both fwCatalogs and fwEmissions and must stay identical,
// or a listed catalogue would be refused.
QJsonObject fwCatalog(const char *id, const char *nameplate)
{
    return {{QStringLiteral("catalogId"), QLatin1String(id)},
            {QStringLiteral("engineeringIdentity"), QJsonObject{{QStringLiteral("specMarket"), QStringLiteral("HU")}}},
            {QStringLiteral("marketingIdentity"),
             QJsonObject{{QStringLiteral("marketingModelYear"), QStringLiteral("2025")},
                         {QStringLiteral("nameplate"), QLatin1String(nameplate)},
                         {QStringLiteral("salesMarket"), QStringLiteral("HU")}}}};
}

QJsonValue fwCatalogs(const QJsonObject &request)
{
    // An empty nameplate lists both catalogues. Otherwise the whole name must match, ignoring
    // case: "kuga" gives one entry, "Kug" none.
    const QString nameplate = text(request.value(QStringLiteral("nameplate")));
    QJsonArray list;
    for (const auto &[id, name] : {std::pair{"WAEAA-KUGA-2025", "Kuga"}, std::pair{"WAEAA-PUMA-2025", "Puma"}})
        if (nameplate.isEmpty() || nameplate.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            list.append(fwCatalog(id, name));
    // The count comes first and the list is nested as the second element. An unknown nameplate
    // gives count 0 and an empty list, not an error.
    return QJsonArray{QJsonObject{{QStringLiteral("count"), list.size()}}, list};
}

QJsonValue fwEmissions(const QJsonObject &request)
{
    // Unlike the nameplate, the id is compared exactly, including case; an empty one is refused
    // too.
    const QString catalog = text(request.value(QStringLiteral("catalogId")));
    double fe = 0, co2 = 0;
    if (catalog == u"WAEAA-KUGA-2025")
        fe = 6.4, co2 = 145;
    else if (catalog == u"WAEAA-PUMA-2025")
        fe = 5.6, co2 = 127;
    else
        throw DatabaseError(QStringLiteral("FordWltpHttpUnknownnCatalogError: unknown catalog %1").arg(catalog), -20910);
    const auto values = [](double f, double c) {
        return QJsonObject{{QStringLiteral("fe"), f}, {QStringLiteral("co2"), c}};
    };
    // Position matters: a reduced pair, the catalogue's own pair, then an empty object. The Kuga
    // gives 5.8 and 133, then 6.4 and 145.
    return QJsonArray{values(fe - 0.6, co2 - 12), values(fe, co2), QJsonObject{}};
}

void setupFordWltp(AppServer &server)
{
    server.registerMethod(QStringLiteral("ford_wltp_interface.get_catalogs"),
                          [](RpcContext &, const QJsonArray &p) { return fwCatalogs(p.at(0).toObject()); });
    server.registerMethod(QStringLiteral("ford_wltp_interface.get_emissions"),
                          [](RpcContext &, const QJsonArray &p) { return fwEmissions(p.at(0).toObject()); });
}

} // namespace

const qiro::server::AreaRegistration fordWltpArea("fordwltp", &setupFordWltp);

} // namespace qiro::server
