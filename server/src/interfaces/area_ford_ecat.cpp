// The parts catalogue's interface: the connection test, and the instruction sheet and
// configuration file kept in ecat_interface_doc (an interface that is not installed
// answers as the server does for any unknown interface).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

void ecRequireInstalled(Database &db)
{
    if (firstRow(db, QStringLiteral("select 1 f from installed_interface where lower(name) = 'ecatinterface'")).isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: ECATInterface"));
}

QJsonValue ecDoc(Database &db, const char *kind)
{
    ecRequireInstalled(db);
    return text(firstRow(db, QStringLiteral("select text from ecat_interface_doc where kind = :k"), {{"k", QLatin1String(kind)}})
                    .value(QStringLiteral("text")));
}

void setupFordEcat(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ECATInterface.echo"), [&db](RpcContext &, const QJsonArray &p) {
        ecRequireInstalled(db);
        return QJsonValue(text(p.at(0)));
    });
    server.registerMethod(QStringLiteral("ECATInterface.get_config_doc"),
                          [&db](RpcContext &, const QJsonArray &) { return ecDoc(db, "config"); });
    server.registerMethod(QStringLiteral("ECATInterface.wsdl"),
                          [&db](RpcContext &, const QJsonArray &) { return ecDoc(db, "wsdl"); });
}

} // namespace

const AreaRegistration fordEcatArea("ford_ecat", &setupFordEcat);

} // namespace qiro::server
