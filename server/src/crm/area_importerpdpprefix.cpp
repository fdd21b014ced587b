// Whether the importer's data-supply limitation applies to the documents of a voucher
// prefix (ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation): the prefixes
// the importer lists, some with the importer's own answer. The user's rights are the
// client's to check.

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
        QStringLiteral("ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation"), anyUser(AnyUser::Lookup),
        [&db](RpcContext &, const QJsonArray &p) {
            const QString prefix = text(p.at(0)).trimmed();
            const QJsonObject row =
                prefix.isEmpty() ? QJsonObject()
                                 : firstRow(db,
                                            QStringLiteral("select prefix, answer from importer_pdp_limitation_prefix "
                                                           "where upper(prefix) = upper(:p)"),
                                            {{"p", prefix}});
            // A listed prefix may carry the importer's own answer ("None": no data at all).
            if (isSet(row.value(QStringLiteral("answer"))))
                return QJsonValue(text(row.value(QStringLiteral("answer"))));
            return QJsonValue(!row.isEmpty());
        });
}

} // namespace

const AreaRegistration importerPdpPrefixArea("importerpdp.prefix", &setupImporterPdpPrefix);

} // namespace qiro::server
