// Whether the importer's data-supply limitation applies to the documents of a voucher
// prefix (ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation): the prefixes
// the importer lists. The user's rights are the client's to check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

void setupImporterPdpPrefix(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(
        QStringLiteral("ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation"),
        [&db](RpcContext &, const QJsonArray &p) {
            const QString prefix = text(p.at(0)).trimmed();
            return QJsonValue(!prefix.isEmpty() &&
                              !firstRow(db,
                                        QStringLiteral("select prefix from importer_pdp_limitation_prefix where "
                                                       "upper(prefix) = upper(:p)"),
                                        {{"p", prefix}})
                                   .isEmpty());
        });
}

} // namespace

const AreaRegistration importerPdpPrefixArea("importerpdp.prefix", &setupImporterPdpPrefix);

} // namespace qiro::server
