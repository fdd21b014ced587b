// The parts catalogue's interface: the connection test, and the instruction sheet and
// configuration file kept in ecat_interface_doc (an interface that is not installed
// answers as the server does for any unknown interface); the stored name of a part
// number, against which a shopping list's names are reconciled.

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

// ARTNAME_AN(artnum): the part's name in the default language, else the article's own;
// empty for a number the dealer does not keep.
QJsonObject ecArtNameByNumber(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select coalesce((select n.name from art_name n where n.art_id = a.art_id and n.language = "
            "def_language()), a.art_name) name from article a where a.art_id = (select min(art_id) from "
            "article where upper(art_number) = upper(:n))"),
        {{"n", text(call.value("artnum")).trimmed()}});
    return {{QStringLiteral("result"), text(row.value(QStringLiteral("name")))}};
}

void setupFordEcat(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("ARTNAME_AN"), anyUser(AnyUser::Lookup, "an article's name by its number"), &ecArtNameByNumber);
    server.registerMethod(QStringLiteral("ECATInterface.echo"), anyUser(AnyUser::Device, "whether the eCAT service answers"), [&db](RpcContext &, const QJsonArray &p) {
        ecRequireInstalled(db);
        return QJsonValue(text(p.at(0)));
    });
    server.registerMethod(QStringLiteral("ECATInterface.get_config_doc"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return ecDoc(db, "config"); });
    server.registerMethod(QStringLiteral("ECATInterface.wsdl"), anyUser(AnyUser::Lookup, "the eCAT service's description"),
                          [&db](RpcContext &, const QJsonArray &) { return ecDoc(db, "wsdl"); });
}

} // namespace

const AreaRegistration fordEcatArea("ford_ecat", &setupFordEcat);

} // namespace qiro::server
