// Online-invoice reporting stand-in ("nav_online_invoice_interface"): the real server
// talks to the tax authority; this one answers the taxpayer query from its own register
// (nav_taxpayer), starts background jobs as numbered rows, and answers the sending,
// query and import operations with small documents. Every call is recorded in
// nav_call_log so that what reached the server can be read back. Also the partners'
// stored tax-number validation ("PartyInterface.get_customer_validation_tax_number").

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonDocument>

namespace qiro::server {

namespace {

// Appends a row with the method's short name, its arguments as compact JSON and the session's
// user.
void noLog(Database &db, RpcContext &ctx, const QString &method, const QJsonArray &p)
{
    // The number is taken inside the insert itself: the highest call_id plus one, or 1 for an
    // empty log. The job answers read it back.
    execute(db,
            QStringLiteral("insert into nav_call_log (call_id, method, arguments, user_id, called) values "
                           "((select nvl(max(call_id), 0) + 1 from nav_call_log), :m, :a, :u, sysdate)"),
            {{"m", method}, {"a", QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact))},
             {"u", ctx.session.userId}});
}

// Has three kinds of answer: an empty string for an unknown taxpayer, the text "False" for one
// whose validity is empty, and otherwise an object with the data. Callers must tell them apart by
// type and content.
QJsonValue noTaxpayer(Database &db, const QJsonArray &p)
{
    // The register is keyed by the first eight characters, so "12345678-2-41" is looked up as
    // "12345678".
    const QString base = text(p.at(0).toObject().value(QStringLiteral("taxNumber"))).left(8);
    const QJsonObject row =
        firstRow(db, QStringLiteral("select * from nav_taxpayer where taxpayer_id = :t"), {{"t", base}});
    if (row.isEmpty())
        return QString();
    if (text(row.value(QStringLiteral("validity"))).isEmpty())
        return QStringLiteral("False");
    // These three keys are present in each object answer; the country is fixed.
    QJsonObject answer{{QStringLiteral("taxpayerValidity"), row.value(QStringLiteral("validity"))},
                       {QStringLiteral("taxpayerId"), row.value(QStringLiteral("taxpayer_id"))},
                       {QStringLiteral("countryCode"), QStringLiteral("HU")}};
    // Pairs of answer key and register column. Some differ by more than spelling, such as number
    // and house_number, so a new field needs both names.
    const std::pair<const char *, const char *> names[] = {
        {"vatCode", "vat_code"},          {"countyCode", "county_code"},
        {"taxpayerShortName", "short_name"}, {"taxpayerName", "name"},
        {"incorporationName", "incorporation"}, {"postalCode", "postal_code"},
        {"city", "city"},                 {"streetName", "street_name"},
        {"publicPlaceCategory", "public_place_category"}, {"number", "house_number"},
        {"building", "building"},         {"staircase", "staircase"},
        {"floor", "floor_no"},            {"door", "door"}};
    // Columns that are not set are left out of the answer rather than sent as null or empty.
    for (const auto &[key, column] : names)
        if (isSet(row.value(QString::fromLatin1(column))))
            answer.insert(QString::fromLatin1(key), row.value(QString::fromLatin1(column)));
    return answer;
}

// Binds each method name to a handler. The handlers keep a reference to the server's database, so
// they must not be called after it is gone.
void setupNavOnline(AppServer &server)
{
    Database &db = server.database();
    const QString prefix = QStringLiteral("nav_online_invoice_interface.");
    // Wraps a handler so that its call is logged first. Name and answer are captured by value
    // because the stored handler outlives this function's locals.
    const auto reg = [&](const char *method, std::function<QJsonValue(RpcContext &, const QJsonArray &)> answer) {
        const QString name = QString::fromLatin1(method);
        server.registerMethod(prefix + name, [&db, name, answer](RpcContext &ctx, const QJsonArray &p) {
            // The order matters: the job handler reads the number of the row written here. It also
            // means that a call whose handler then throws has already been passed to the log.
            noLog(db, ctx, name, p);
            return answer(ctx, p);
        });
    };
    reg("queryTaxpayer", [&db](RpcContext &, const QJsonArray &p) { return noTaxpayer(db, p); });
    // A background job: its id is the number of its log row.
    const auto job = [&db](RpcContext &, const QJsonArray &) {
        // Takes the highest number in the log, which is the row just written by the wrapper as
        // long as no other call is logged in between. If that row is 42, the answer is an array
        // holding the string "42".
        return QJsonValue(QJsonArray{QString::number(
            integer(firstRow(db, QStringLiteral("select max(call_id) id from nav_call_log")).value(QStringLiteral("id"))))});
    };
    // Both job methods give only a number back; no work is started by the handler.
    reg("execute_job", job);
    reg("process_nav_online_invoice_tax_number_validate", job);
    // Ignores its arguments and reports status OK, so for the methods in the loop below the log
    // row is the only trace of what was sent.
    const auto done = [](RpcContext &, const QJsonArray &) {
        return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
    };
    for (const char *method : {"manageInvoice", "manageAnnulment", "queryInvoiceStatus", "queryTransactionStatus",
                               "queryInvoiceData", "refreshInvoiceData", "importInvoiceDigestData",
                               "write_nav_online_invoice_queue", "batch_update_queue_data"})
        reg(method, done);
    // The answer is a bare string, not an object with a status.
    reg("tokenExchange", [](RpcContext &, const QJsonArray &) { return QJsonValue(QStringLiteral("OK")); });
    reg("getInvoiceDataXML", [](RpcContext &, const QJsonArray &p) {
        // The number is nested: first argument, then queryData, then invoiceNumber. If a level is
        // missing, Qt yields an empty object or undefined value instead of failing.
        const QString number = text(p.at(0).toObject().value(QStringLiteral("queryData")).toObject().value(
            QStringLiteral("invoiceNumber")));
        // The number is escaped because it comes from the caller; an ampersand or angle bracket in
        // it would otherwise break the XML.
        return QJsonValue(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><InvoiceData><invoiceNumber>%1"
                                         "</invoiceNumber></InvoiceData>")
                              .arg(number.toHtmlEscaped()));
    });
    // Imports accept only a voucher prefix that exists.
    const auto import = [&db](RpcContext &, const QJsonArray &p) {
        // The prefix is the second argument and must equal a stored prefix_value. Nothing is
        // imported; only the status depends on the lookup.
        const bool known = !firstRow(db, QStringLiteral("select prefix_value from prefix where prefix_value = :p"),
                                     {{"p", text(p.at(1))}})
                                .isEmpty();
        return QJsonValue(QJsonObject{{QStringLiteral("status"), known ? QStringLiteral("OK") : QStringLiteral("ERROR")}});
    };
    reg("importInvoiceData", import);
    reg("importInvoiceXML", import);
    reg("get_nav_online_invoice_main_version", [](RpcContext &, const QJsonArray &) { return QJsonValue(QStringLiteral("3.0")); });
    // The partner's latest validation, with its state's code and name.
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_validation_tax_number"),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // This method is registered directly on the server and not through
                              // reg, so it leaves no row in nav_call_log.
                              QJsonArray out;
                              // The highest validation_id counts as the latest, whatever the dates
                              // say. The left join keeps a validation whose status has no matching
                              // row, with code and name null.
                              for (const QJsonObject &r : select(
                                       db,
                                       QStringLiteral("select v.cus_id, v.validation_status_id, s.code validation_status_code, "
                                                      "s.name validation_status_name, v.validation_date, "
                                                      "v.validation_result, v.manual_flag, v.approval_date, "
                                                      "v.approval_user_id, v.approval_user_name "
                                                      "from customer_validation v left join nav_validation_status s "
                                                      "on s.status_id = v.validation_status_id where v.cus_id = :c "
                                                      "order by v.validation_id desc limit 1"),
                                       {{"c", integer(p.at(0).toObject().value(QStringLiteral("cus_id")))}}))
                                  out.append(r);
                              // The array holds one row, or none for a partner that was never
                              // validated.
                              return QJsonValue(out);
                          });
}

} // namespace

// An object at namespace scope, so it is constructed during static initialization and passes on
// the area's name and setup function without an explicit call here.
const AreaRegistration navOnlineArea("navonline", &setupNavOnline);

} // namespace qiro::server
