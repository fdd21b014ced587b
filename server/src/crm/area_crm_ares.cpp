// The public business register on the reference server (its Ares interface): a
// partner's stored data, the register's data of a company registration number, and the
// write of the values the user took over. With the system parameter "ares_register_url"
// set the register is asked over HTTP(S) at <url><number> (a JSON object with the
// members the client reads); without it the seeded register table answers.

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

namespace qiro::server {

namespace {

const char *const kAresMembers[] = {"name", "addres", "postal_code", "city", "ksh_ico", "vatnum", "eu_vatnum"};
constexpr qsizetype kAresMaxReply = 256 * 1024;

DatabaseError aresError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: Ares: ") + what, -20001);
}

// One GET of the register: TLS checked, no redirects, a time limit and a size limit.
QJsonObject aresFetch(const QString &baseUrl, const QString &number)
{
    const HttpFetchReply reply = HttpFetch((baseUrl + number).toUtf8(), {"Accept: application/json"}, kAresMaxReply);
    if (reply.tooLarge)
        throw aresError(QStringLiteral("the register's answer is too large"));
    if (!reply.ok)
        throw aresError(QStringLiteral("the register cannot be reached (%1)").arg(reply.error));
    if (reply.status == 404)
        return QJsonObject{{QStringLiteral("error_str"), QStringLiteral("A cégjegyzékszám nem található a registerben")}};
    if (reply.status != 200)
        throw aresError(QStringLiteral("the register answered with status %1").arg(reply.status));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw aresError(QStringLiteral("the register's answer is not a JSON object"));
    return doc.object();
}

// The register's data in the members the client reads: texts only, each member present.
QJsonObject aresRegisterData(Database &db, const QString &number)
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!eightDigits.match(number).hasMatch())
        throw aresError(QStringLiteral("a company registration number has 8 digits"));
    const QString url =
        text(firstRow(db, QStringLiteral("select str_value from system_params where code = 'ares_register_url'"))
                 .value(QStringLiteral("str_value")))
            .trimmed();
    QJsonObject found;
    if (!url.isEmpty()) {
        found = aresFetch(url, number);
    } else {
        found = firstRow(db, QStringLiteral("select * from ares_register where ksh_ico = :n"), {{"n", number}});
        if (found.isEmpty())
            found = {{QStringLiteral("error_str"), QStringLiteral("A cégjegyzékszám nem található a registerben")}};
    }
    QJsonObject out;
    for (const char *member : kAresMembers)
        out.insert(QLatin1String(member), text(found.value(QLatin1String(member))).trimmed().left(255));
    out.insert(QStringLiteral("error_str"), text(found.value(QStringLiteral("error_str"))).left(255));
    return out;
}

QJsonValue aresCustomer(Database &db, qint64 customerId)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select c.cus_name name, c.cus_address addres, c.cus_postcode postal_code, c.cus_city city, "
                       "c.ksh_ico, c.cus_cessnum vatnum, c.cus_eu_cessnum eu_vatnum, cc.iso_code cus_country_code "
                       "from customer c left join country_code cc on cc.country_code_id = c.country_code_id "
                       "where c.cus_id = :c"),
        {{"c", customerId}});
    if (row.isEmpty())
        throw aresError(QStringLiteral("no partner %1").arg(customerId));
    QJsonObject out;
    for (auto it = row.begin(); it != row.end(); ++it)
        out.insert(it.key(), text(it.value()));
    return out;
}

// Only the members the client sent are written: a value it did not receive stays.
QJsonValue aresWrite(Database &db, qint64 userId, const QJsonObject &d)
{
    if (!userHasRight(db, userId, QStringLiteral("customer_editing")))
        refuseMissingRight(db, QStringList{QStringLiteral("customer_editing")});
    const qint64 customerId = integer(d.value(QStringLiteral("pCUS_ID")));
    if (firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :c"), {{"c", customerId}}).isEmpty())
        throw aresError(QStringLiteral("no partner %1").arg(customerId));
    const std::pair<const char *, const char *> columns[] = {
        {"pCUS_NAME", "cus_name"},     {"pCUS_ADDRESS", "cus_address"}, {"pCUS_POSTCODE", "cus_postcode"},
        {"pCUS_CITY", "cus_city"},     {"pKSH_ICO", "ksh_ico"},         {"pCUS_CESSNUM", "cus_cessnum"},
        {"pCUS_EU_CESSNUM", "cus_eu_cessnum"}};
    for (const auto &[member, column] : columns) {
        if (!d.contains(QLatin1String(member)))
            continue;
        const QString value = text(d.value(QLatin1String(member))).trimmed();
        if (QLatin1String(column) == QLatin1String("cus_name") && value.isEmpty())
            continue; // a partner keeps a name
        execute(db, QStringLiteral("update customer set %1 = :v where cus_id = :c").arg(QLatin1String(column)),
                {{"v", value.isEmpty() ? QJsonValue() : QJsonValue(value)}, {"c", customerId}});
    }
    return QJsonValue(0);
}

} // namespace

void setupCrmAres(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("Ares.GetCustomerDataByCusID"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return aresCustomer(db, integer(p.at(0)));
    });
    for (const char *method : {"Ares.GetCustomerDataByKSHICO", "Ares.GetOrganizationDataByICOFinstat",
                               "Ares.GetOrganizationDataByICO"})
        server.registerMethod(QLatin1String(method), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
            return QJsonValue(aresRegisterData(db, text(p.at(0)).trimmed()));
        });
    server.registerMethod(QStringLiteral("Ares.WriteCustomerDatasToDB"), byData("the partner editing right", {"customer_editing"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return aresWrite(db, ctx.session.userId, p.at(0).toObject());
    });
}

const AreaRegistration crmAresArea("crm.ares", &setupCrmAres);

} // namespace qiro::server
