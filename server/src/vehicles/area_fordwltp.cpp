// The Ford WLTP interface on the reference server. With the service's endpoint set (the
// test or production set of system parameters, as "istestsys" says) it asks Ford's
// service over HTTPS with the client id and secret, and turns its refusals into the
// failure names the client maps; without it a stand-in answers that knows the
// catalogue of the Kuga and Puma of model year 2025 for Hungary and their emission
// values, and refuses an unknown catalogue as the service does.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "clientreach.h"
#include "database.h"
#include "httpfetch.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace qiro::server {

namespace {

// Builds one catalogue entry. The id and nameplate are wrapped as QLatin1String, so both must stay
// plain Latin-1 literals. The id must also match one that fwEmissions knows, or a catalogue
// offered here is refused there.
QJsonObject fwCatalog(const char *id, const char *nameplate)
{
    return {{QStringLiteral("catalogId"), QLatin1String(id)},
            {QStringLiteral("engineeringIdentity"), QJsonObject{{QStringLiteral("specMarket"), QStringLiteral("HU")}}},
            {QStringLiteral("marketingIdentity"),
             QJsonObject{{QStringLiteral("marketingModelYear"), QStringLiteral("2025")},
                         {QStringLiteral("nameplate"), QLatin1String(nameplate)},
                         {QStringLiteral("salesMarket"), QStringLiteral("HU")}}}};
}

// An empty nameplate selects both catalogues, otherwise the name must match in full but in any
// case. The reply is an array of two: a count object, then the list. So "puma" gives a count of 1
// and a list with the Puma entry, while an unmatched name gives a count of 0 and an empty list,
// not an error.
QJsonValue fwCatalogs(const QJsonObject &request)
{
    const QString nameplate = text(request.value(QStringLiteral("nameplate")));
    QJsonArray list;
    for (const auto &[id, name] : {std::pair{"WAEAA-KUGA-2025", "Kuga"}, std::pair{"WAEAA-PUMA-2025", "Puma"}})
        if (nameplate.isEmpty() || nameplate.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            list.append(fwCatalog(id, name));
    return QJsonArray{QJsonObject{{QStringLiteral("count"), list.size()}}, list};
}

// Each catalogue has one pair of middle values, and the reply is derived from it: a first entry
// 0.6 and 12 lower, the pair itself, then an empty object. For the Kuga that is 5.8 and 133, then
// 6.4 and 145. Callers must cope with an entry that has neither fe nor co2.
QJsonValue fwEmissions(const QJsonObject &request)
{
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
    return QJsonArray{values(fe - 0.6, co2 - 12), values(fe, co2), QJsonObject{}};
}

// The limit handed to HttpFetch, 1,048,576 bytes; a longer answer comes back flagged tooLarge and
// is refused in fwFetch.
constexpr qsizetype kFwMaxReply = 1024 * 1024;

DatabaseError fwError(const QString &message)
{
    return DatabaseError(message, -20910);
}

struct FwSettings
{
    QString clientId, secret, endpoint;
};

FwSettings fwSettings(Database &db)
{
    // Just "y" or "Y" selects the test set; another value or no such row selects production. The
    // key ford_wltp_endpoint_url is then read as ford_wltp_endpoint_url_test or
    // ford_wltp_endpoint_url_prod.
    const bool test =
        text(firstRow(db, QStringLiteral("select flag from system_params where code = 'istestsys'")).value(QStringLiteral("flag")))
            .compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0;
    const QString suffix = test ? QStringLiteral("_test") : QStringLiteral("_prod");
    const auto param = [&](const char *key) { return systemParamText(db, QLatin1String(key) + suffix).trimmed(); };
    return {param("ford_wltp_client_id"), param("ford_wltp_client_secret"), param("ford_wltp_endpoint_url")};
}

// One call of the service: <endpoint><resource>?<the request's members>. The service's
// refusals (401, 403, 404 an unknown catalogue, 422 an unknown feature) come back under
// the names the client knows; the secret never appears in a message.
QJsonValue fwFetch(const FwSettings &settings, const char *resource, const QJsonObject &request)
{
    // Tested before the request is built, so a half-configured service fails with its own name and
    // nothing is sent.
    if (settings.clientId.isEmpty() || settings.secret.isEmpty())
        throw fwError(QStringLiteral("ConfigurationError: the client id or secret of the Ford WLTP service is not set"));
    QUrlQuery query;
    for (auto it = request.begin(); it != request.end(); ++it)
        query.addQueryItem(it.key(), text(it.value()));
    // The slash is added only when absent, so the endpoint may be stored with or without it. A
    // request of nameplate Kuga to "catalogs" ends in /catalogs?nameplate=Kuga, and a request
    // without members gets no question mark.
    QString url = settings.endpoint;
    if (!url.endsWith(u'/'))
        url += u'/';
    url += QLatin1String(resource);
    if (!query.isEmpty())
        url += u'?' + query.toString(QUrl::FullyEncoded);
    const QByteArray credentials = (settings.clientId + u':' + settings.secret).toUtf8().toBase64();
    const HttpFetchReply reply =
        HttpFetch(url.toUtf8(), {"Accept: application/json", "Authorization: Basic " + credentials}, kFwMaxReply);
    // Timeout and size are tested before the general ok flag, so that they keep their own names
    // instead of ending as a NetworkError.
    if (reply.timedOut)
        throw fwError(QStringLiteral("NetworkTimeOut: the Ford WLTP service did not answer in time"));
    if (reply.tooLarge)
        throw fwError(QStringLiteral("DataError: the Ford WLTP service's answer is too large"));
    if (!reply.ok)
        throw fwError(QStringLiteral("NetworkError: %1").arg(reply.error));
    // Only 200 goes on to the parser. Other success codes, such as 204, fall to the default and
    // become a DataError.
    switch (reply.status) {
    case 200:
        break;
    case 401:
        throw fwError(QStringLiteral("FordWltpHttpAuthorizationError: status 401"));
    case 403:
        throw fwError(QStringLiteral("FordWltpHttpInvalidClientError: status 403"));
    case 404:
        throw fwError(QStringLiteral("FordWltpHttpUnknownnCatalogError: status 404"));
    case 422:
        throw fwError(QStringLiteral("FordWltpHttpUnknownnFeatureError: status 422"));
    default:
        throw fwError(QStringLiteral("DataError: the Ford WLTP service answered with status %1").arg(reply.status));
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw fwError(QStringLiteral("DataError: the Ford WLTP service's answer is not a JSON array"));
    return doc.array();
}

void setupFordWltp(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ford_wltp_interface.get_catalogs"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const FwSettings settings = fwSettings(db);
        if (settings.endpoint.isEmpty())
            return fwCatalogs(p.at(0).toObject());
        return fwFetch(settings, "catalogs", p.at(0).toObject());
    });
    server.registerMethod(QStringLiteral("ford_wltp_interface.get_emissions"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const FwSettings settings = fwSettings(db);
        if (settings.endpoint.isEmpty())
            return fwEmissions(p.at(0).toObject());
        return fwFetch(settings, "emissions", p.at(0).toObject());
    });
}

} // namespace

// Constructed during static initialisation, this object passes on the setup function, which has
// internal linkage and so cannot be named from another source file.
const qiro::server::AreaRegistration fordWltpArea("fordwltp", &setupFordWltp);

} // namespace qiro::server
