// The company-checker interface on the reference server: a company registered under a
// tax number, asked of an outside register over HTTP(S) at
// <url>?check_type=<type>&vat_code=<number> (a JSON object of the company's values)
// when "companychecker_url" is set. The errors name their kind in the message as the
// client reads it: NoMatchingFilter (no register set up), ECommunicationError,
// EParsingError, ENoCompanyFoundError.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "httpfetch.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace qiro::server {

namespace {

// Looks a company up by its tax number in an outside register and hands back the company's values
// as texts. The registered method passes its request to ccValidate, which checks the type and the
// number, reads the register's address from system_params, makes one fetch and filters the JSON
// answer. Every step that fails throws through ccError, so a caller gets either a company with a
// name or an error whose text begins with its kind. The limit below caps an answer at 65536 bytes.
constexpr qsizetype kCcMaxReply = 64 * 1024;

RpcError ccError(const char *kind, const QString &what)
{
    return RpcError(QString::fromLatin1(kind) + QStringLiteral(": ") + what);
}

QJsonObject ccValidate(Database &db, const QJsonObject &request)
{
    static const QStringList types{QStringLiteral("checker_type_vat_eu"), QStringLiteral("checker_type_vat_hu"),
                                   QStringLiteral("checker_type_vat_ro"), QStringLiteral("checker_type_vat_cz"),
                                   QStringLiteral("checker_type_vat_sk")};
    const QString type = text(request.value(QStringLiteral("check_type")));
    if (!types.contains(type))
        throw ccError("NoMatchingFilter", QStringLiteral("no register checks the type \"%1\"").arg(type.left(40)));
    // A tax number is letters and digits (a country prefix, groups apart by blanks or "-").
    const QString vat = text(request.value(QStringLiteral("vat_code"))).trimmed().toUpper();
    // The number has been trimmed and upper-cased by now, and 2 to 20 characters pass: "hu 1234-5"
    // is matched as "HU 1234-5", while a lone "H" or a leading "-" is refused before any request
    // goes out.
    static const QRegularExpression vatShape(QStringLiteral("^[A-Z0-9][A-Z0-9 -]{1,19}$"));
    if (!vatShape.match(vat).hasMatch())
        throw ccError("EParsingError", QStringLiteral("the tax number \"%1\" is not one").arg(vat.left(30)));
    const QString url =
        text(firstRow(db, QStringLiteral("select str_value from system_params where code = 'companychecker_url'"))
                 .value(QStringLiteral("str_value")))
            .trimmed();
    if (url.isEmpty())
        throw ccError("NoMatchingFilter", QStringLiteral("no company register is set up (companychecker_url)"));
    const QByteArray address = url.toUtf8() + "?check_type=" + QUrl::toPercentEncoding(type) +
                               "&vat_code=" + QUrl::toPercentEncoding(vat);
    const HttpFetchReply reply = HttpFetch(address, {"Accept: application/json"}, kCcMaxReply);
    // Tested before ok, so an oversized answer is reported as a parsing error whatever ok says.
    if (reply.tooLarge)
        throw ccError("EParsingError", QStringLiteral("the register's answer is too large"));
    if (!reply.ok)
        throw ccError("ECommunicationError", QStringLiteral("the register cannot be reached (%1)").arg(reply.error));
    // A 404 means the register knows no such company. It has to be picked out before the general
    // status test, which would report it as a communication error.
    if (reply.status == 404)
        throw ccError("ENoCompanyFoundError", QStringLiteral("no company with the tax number %1").arg(vat));
    if (reply.status != 200)
        throw ccError("ECommunicationError", QStringLiteral("the register answered with status %1").arg(reply.status));
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        throw ccError("EParsingError", QStringLiteral("the register's answer is not a JSON object"));
    const QJsonObject company = document.object();
    // Only the company's values go on, as texts.
    QJsonObject out;
    for (const char *key : {"company_name", "post_code", "address", "county", "registration_number", "phone", "fax"}) {
        // Numbers become texts (1051 gives "1051") and texts are cut to 200 characters. Null,
        // boolean, list and object values are left out of the result.
        const QJsonValue value = company.value(QLatin1String(key));
        if (value.isString() || value.isDouble())
            out.insert(QLatin1String(key), value.isString() ? value.toString().left(200) : value.toVariant().toString());
    }
    // An answer with status 200 but no usable company_name also counts as no company found, so a
    // returned object has a name.
    if (text(out.value(QStringLiteral("company_name"))).isEmpty())
        throw ccError("ENoCompanyFoundError", QStringLiteral("no company with the tax number %1").arg(vat));
    return out;
}

void setupCompanyChecker(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("companychecker.echo"), anyUser(AnyUser::Device, "the company-check service's connection test"),
                          [](RpcContext &, const QJsonArray &p) { return QJsonValue(text(p.at(0)).left(100)); });
    server.registerMethod(QStringLiteral("companychecker.validate"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(ccValidate(db, p.at(0).toObject()));
    });
}

} // namespace

const AreaRegistration companyCheckerArea("partners.company_checker", &setupCompanyChecker);

} // namespace qiro::server
