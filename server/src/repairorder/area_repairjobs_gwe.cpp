// connectclient.GWEGetLabourDatasFromWKF on the reference server: the Slovak importer's
// labour data of a 9-character GWE code, in the asked language, for the labour-catalogue
// model or every model. An unknown code answers an empty name, as the importer does.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

QJsonValue gweLabourData(Database &db, const QJsonArray &params)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select labourname, hours, code, old_lon6 from gwe_labour where gwe_code = :code and "
                       "lang_id = :lang and labour_model in (0, :model) order by labour_model desc"),
        {{"code", params.at(1).toString().trimmed().toUpper()},
         {"lang", params.at(0).toInt()},
         {"model", params.at(2).toInt()}});
    return QJsonObject{{QStringLiteral("labourname"), row.value(QStringLiteral("labourname")).toString()},
                       {QStringLiteral("hours"), row.value(QStringLiteral("hours")).toDouble()},
                       {QStringLiteral("code"), row.value(QStringLiteral("code")).toString()},
                       {QStringLiteral("old_lon6"), row.value(QStringLiteral("old_lon6")).toString()}};
}

void setupRepairJobsGwe(AppServer &server)
{
    server.registerMethod(QStringLiteral("connectclient.GWEGetLabourDatasFromWKF"), anyUser(AnyUser::Lookup, "the importer's labour data of a GWE code"),
                          [&server](RpcContext &, const QJsonArray &p) { return gweLabourData(server.database(), p); });
}

} // namespace

const AreaRegistration repairJobsGweArea("repairorder.jobs_gwe", &setupRepairJobsGwe);

} // namespace qiro::server
