// Whether the importer's data-supply limitation applies to a document, asked by its voucher
// prefix or its whole number, the "prefix" of the one named-value document sent
// (ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation):
// the prefixes the importer lists, some with the importer's own answer. The user's rights
// are the client's to check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The prefix of a document number, "[site:]PREFIX[-YEAR/]SERIAL" or "PREFIX/YEAR/SERIAL":
// its letters after the site's code, up to the first character that is none. A text
// without a separator or digit is a prefix already.
QString numberPrefix(const QString &number)
{
    const qsizetype site = number.indexOf(u':');
    const QString rest = site >= 0 ? number.mid(site + 1) : number;
    qsizetype end = 0;
    while (end < rest.size() && rest.at(end).isLetter())
        ++end;
    return rest.left(end);
}

void setupImporterPdpPrefix(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(
        QStringLiteral("ImporterPdpLimitationInterface.is_visible_importer_pdp_limitation"), anyUser(AnyUser::Lookup),
        [&db](RpcContext &, const QJsonArray &p) {
            // A repair order and a negotiation ask with their prefix, a deal card with its
            // whole order number: the list holds prefixes (and now and then one document's
            // whole number), so both the number and its prefix are looked up, the whole
            // number first.
            const QString number = text(p.at(0).toObject().value(QStringLiteral("prefix"))).trimmed();
            QJsonObject row;
            for (const QString &asked : {number, numberPrefix(number)}) {
                if (asked.isEmpty())
                    continue;
                row = firstRow(db,
                               QStringLiteral("select prefix, answer from importer_pdp_limitation_prefix "
                                              "where upper(prefix) = upper(:p)"),
                               {{"p", asked}});
                if (!row.isEmpty())
                    break;
            }
            // A listed prefix may carry the importer's own answer ("None": no data at all).
            if (isSet(row.value(QStringLiteral("answer"))))
                return QJsonValue(text(row.value(QStringLiteral("answer"))));
            return QJsonValue(!row.isEmpty());
        });
}

} // namespace

const AreaRegistration importerPdpPrefixArea("importerpdp.prefix", &setupImporterPdpPrefix);

} // namespace qiro::server
