// Online-invoice reporting stand-in ("nav_online_invoice_interface"): the real server
// talks to the tax authority; this one answers the taxpayer query from its own register
// (nav_taxpayer), starts background jobs as numbered rows, and answers the sending,
// query and import operations with small documents. Every call is recorded in
// nav_call_log so that what reached the server can be read back. Also the partners'
// stored tax-number validation ("PartyInterface.get_customer_validation_tax_number").

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "clientreach.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QJsonDocument>

namespace qiro::server {

namespace {

// Writes one log row for the current call under the caller's user id. The wrapper in
// setupNavOnline runs this ahead of the method's own answer, which the job methods count on: they
// read the highest call_id back and hand it out as the job number.
void noLog(Database &db, RpcContext &ctx, const QString &method, const QJsonArray &args)
{
    // The registration's secrets never reach the call log.
    const QString arguments =
        QString::fromUtf8(QJsonDocument(maskSecrets(args).toArray()).toJson(QJsonDocument::Compact));
    // The lambda may run again after this function has returned, so the method name, the masked
    // arguments and the user id are held as copies and ctx is not captured; db is held by
    // reference and has to outlive it. The key is asked inside the insert, so a second run takes a
    // fresh call_id instead of repeating the first one.
    const auto record = [&db, method, arguments, user = ctx.session.userId] {
        execute(
            db,
            QStringLiteral("insert into nav_call_log (call_id, method, arguments, user_id, called) values "
                           "(:nk, :m, :a, :u, sysdate)"),
            {{"nk", nextKey(db, "nav_call_log", "call_id")}, {"m", method}, {"a", arguments}, {"u", user}});
    };
    // Written at once and not just handed to the rollback hook, because the handler that follows
    // may read this row's number in the same call.
    record();
    // A call that fails is recorded all the same: the log is what reached the server.
    db.keepAfterRollback(record);
}

// Gives three kinds of answer: an empty string when the register has no such taxpayer, the text
// "False" when the row has a blank validity, and otherwise a document with the taxpayer's data.
// Callers have to tell them apart by type and value, since none of the three is raised as an
// error.
QJsonValue noTaxpayer(Database &db, const QJsonArray &p)
{
    // The register is keyed by the first eight characters of the tax number, so a full number such
    // as 12345678-2-42 is looked up as 12345678. A shorter text is searched as it stands.
    const QString base = text(p.at(0).toObject().value(QStringLiteral("taxNumber"))).left(8);
    const QJsonObject row =
        firstRow(db, QStringLiteral("select * from nav_taxpayer where taxpayer_id = :t"), {{"t", base}});
    if (row.isEmpty())
        return QString();
    // This test has to come after the one for a missing row: an empty row would have a blank
    // validity too, and an unknown taxpayer would then be answered as "False".
    if (text(row.value(QStringLiteral("validity"))).isEmpty())
        return QStringLiteral("False");
    QJsonObject answer{{QStringLiteral("taxpayerValidity"), row.value(QStringLiteral("validity"))},
                       {QStringLiteral("taxpayerId"), row.value(QStringLiteral("taxpayer_id"))},
                       {QStringLiteral("countryCode"), QStringLiteral("HU")}};
    // Pairs of answer key and register column. Most differ in more than letter case, such as
    // number from house_number and floor from floor_no, so the key can't be derived from the
    // column name.
    const std::pair<const char *, const char *> names[] = {
        {"vatCode", "vat_code"},          {"countyCode", "county_code"},
        {"taxpayerShortName", "short_name"}, {"taxpayerName", "name"},
        {"incorporationName", "incorporation"}, {"postalCode", "postal_code"},
        {"city", "city"},                 {"streetName", "street_name"},
        {"publicPlaceCategory", "public_place_category"}, {"number", "house_number"},
        {"building", "building"},         {"staircase", "staircase"},
        {"floor", "floor_no"},            {"door", "door"}};
    // A column that is not set leaves its key out of the answer altogether, so a reader has to
    // expect missing keys and not nulls. Only validity, id and country code are put in without
    // this check.
    for (const auto &[key, column] : names)
        if (isSet(row.value(QString::fromLatin1(column))))
            answer.insert(QString::fromLatin1(key), row.value(QString::fromLatin1(column)));
    return answer;
}

// --- The reporting queue and the registration data --------------------------------------

using NoHandler = std::function<QJsonValue(RpcContext &, const QJsonArray &)>;
using NoRegister = std::function<void(const char *, NoHandler)>;

// Builds the refusal that the queue and registration methods throw. ORA-20001 lies in the range
// Oracle keeps for errors raised by applications; the number stands both in the text and in the
// code argument, so the two have to be changed together.
DatabaseError noError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: ") + what, -20001);
}

// The time text bound into the queue and task rows. It is passed as a value, while the call log
// leaves the time to sysdate in its SQL.
QJsonValue noNow()
{
    return ServerNowText();
}

// A job asked for a queue row leaves its operation among the row's tasks.
void noJobTask(Database &db, RpcContext &ctx, const QJsonObject &request)
{
    // A request without a queue row, or with zero or a negative id, is still a valid job: no task
    // is written, and execute_job goes on to answer with the job number.
    const qint64 queueId = integer(request.value(QStringLiteral("queue_id")));
    if (queueId <= 0)
        return;
    // The row is found again through nav_online_invoice_queue_id by get_nav_online_invoice_task,
    // which lists a queue row's tasks in the order of these keys.
    execute(
        db,
        QStringLiteral(
            "insert into nav_online_invoice_task (nav_online_invoice_task_id, nav_online_invoice_queue_id, "
            "api_function, record_create_date, record_create_user_id) values (:nk, :q, :f, :d, :u)"),
        {{"nk", nextKey(db, "nav_online_invoice_task", "nav_online_invoice_task_id")},
         {"q", queueId},
         {"f", text(request.value(QStringLiteral("api_function")))},
         {"d", noNow()},
         {"u", ctx.session.userId}});
}

// The common head of the queue listing, to which noQueue adds its conditions and order. The
// trailing blank is needed because "where" is appended directly. The lookups are left joins, so a
// queue row with an unknown status code, customer, site or user still shows, with the name empty.
// The filters refer to the aliases q and s, so these can't be renamed here alone.
const QString kNoQueueSelect = QStringLiteral(
    "select q.nav_online_invoice_queue_id, q.record_create_date, q.queue_status, qs.queue_status_name, "
    "q.invoice_status, ist.invoice_status_name, q.invoice_number, q.original_invoice_number, "
    "q.invoice_operation_type, ot.invoice_operation_type_name, q.invoice_issue_date, q.transaction_id, "
    "nvl(q.blocked_flag, 'N') blocked_flag_indicator, q.last_result_funccode, q.last_result_errorcode, "
    "q.last_result_message, q.last_validate_funccode, q.last_validate_errorcode, q.last_validate_message, "
    "q.last_todo_message, q.last_error_message, c.cus_name customer_name, c.cus_cessnum customer_tax_number, "
    "q.invoice_delivery_date, q.invoice_gross_value, q.invoice_tax_value, s.site_name supplier_name, "
    "u.displayname record_create_user_name, nvl(q.manual_flag, 'N') manual_flag_indicator, "
    "nvl(q.closed_flag, 'N') closed_flag_indicator, nvl(q.archive_flag, 'N') archive_flag_indicator, "
    "q.entry_reason_name, q.request_id, q.request_version, q.software_id, q.resend_last_date, "
    "q.resend_delay_date_to, q.resend_count, q.resend_count_max, q.auth_tax_number, q.electronic_invoice_hash, "
    "q.invoice_id "
    "from nav_online_invoice_queue q left join nav_queue_status qs on qs.queue_status_code = q.queue_status "
    "left join nav_invoice_status ist on ist.invoice_status_code = q.invoice_status "
    "left join nav_invoice_operation_type ot on ot.invoice_operation_type_code = q.invoice_operation_type "
    "left join customer c on c.cus_id = q.customer_id left join site s on s.site_id = q.site_id "
    "left join users u on u.user_id = q.record_create_user_id ");

// The filter document of the queue window: every value bound, a list of codes as one
// text between commas that instr() searches.
QJsonValue noQueue(Database &db, const QJsonObject &f)
{
    // A condition that is true for each row lets the parts be joined with "and" without asking
    // whether there is a first one; an empty filter document therefore lists the whole queue.
    QStringList where{QStringLiteral("1 = 1")};
    QJsonArray binds;
    // Values are matched to placeholders by name, not by position. The helpers below use the
    // filter's key as the placeholder's name, so a condition and its bind have to be added
    // together and under the same key.
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    // The open rows are asked with every invoice status chosen: a row not yet reported has none.
    const bool openOnly = text(f.value(QStringLiteral("list_only_not_sended"))) == QLatin1String("Y");
    // Takes either a single code or an array of codes and adds one condition for the lot. Given
    // QUEUED and DONE for queue_status, it binds ",QUEUED,DONE," and looks in it for the column's
    // value between commas. The commas make the match whole: a column holding ONE is searched as
    // ",ONE," and is not found inside DONE.
    const auto codes = [&](const char *key, const char *column) {
        const QJsonValue v = f.value(QLatin1String(key));
        QStringList list;
        if (v.isArray()) {
            for (const QJsonValue &item : v.toArray())
                list << text(item);
        } else if (!text(v).isEmpty()) {
            list << text(v);
        }
        // No code chosen means no restriction. Without this return an empty list would be bound as
        // bare commas and would shut out the rows that have a code.
        if (list.isEmpty())
            return;
        // A row whose invoice status is null can't match the list of codes, so for this one key
        // the condition gets an extra "is null or" in front. The brackets around the whole keep
        // that "or" from taking over the other conditions joined by "and".
        const bool open = openOnly && QLatin1String(key) == QLatin1String("invoice_status");
        where << QStringLiteral("(%3instr(:%1, ',' || %2 || ',') > 0)")
                     .arg(QLatin1String(key), QLatin1String(column),
                          open ? QStringLiteral("%1 is null or ").arg(QLatin1String(column)) : QString());
        bind(QLatin1String(key), QLatin1Char(',') + list.join(QLatin1Char(',')) + QLatin1Char(','));
    };
    // A null flag counts as 'N', so a filter of "N" finds both the rows marked 'N' and those never
    // marked. A blank filter value leaves the flag out of the search.
    const auto flag = [&](const char *key, const char *column) {
        const QString v = text(f.value(QLatin1String(key)));
        if (v.isEmpty())
            return;
        where << QStringLiteral("nvl(%1, 'N') = :%2").arg(QLatin1String(column), QLatin1String(key));
        bind(QLatin1String(key), v);
    };
    // Compares days as text, cut to ten characters on both sides. A row of "2024-03-05 14:20:00"
    // is read as "2024-03-05" and so still falls within a "to" day of 2024-03-05; uncut, it would
    // sort after it. The order is right only for dates written year first with leading zeros.
    const auto day = [&](const char *key, const char *column, const char *op) {
        const QString v = text(f.value(QLatin1String(key))).left(10);
        if (v.isEmpty())
            return;
        where << QStringLiteral("substr(%1, 1, 10) %2 :%3").arg(QLatin1String(column), QLatin1String(op), QLatin1String(key));
        bind(QLatin1String(key), v);
    };
    // This is added to whatever the other filters say. The nvl on queue_status keeps rows without
    // a status in the list, since comparing null with 'DONE' gives null and would drop them.
    if (openOnly)
        where << QStringLiteral("nvl(q.closed_flag, 'N') <> 'Y' and nvl(q.queue_status, ' ') <> 'DONE'");
    flag("archive_flag", "q.archive_flag");
    flag("blocked_flag", "q.blocked_flag");
    flag("manual_flag", "q.manual_flag");
    flag("closed_flag", "q.closed_flag");
    codes("queue_status", "q.queue_status");
    codes("invoice_status", "q.invoice_status");
    codes("invoice_operation_type", "q.invoice_operation_type");
    // The key is called site_id but is compared with the site's code from the joined table. A row
    // without a site has no code, so it drops out as soon as this filter is used.
    codes("site_id", "s.code");
    // Both are searched as a part of the text and regardless of letter case: "ab12" finds
    // "XAB123". The key is also the column's name here, so only names that exist in the queue
    // table may be added to this list.
    for (const char *key : {"invoice_number", "transaction_id"}) {
        const QString v = text(f.value(QLatin1String(key)));
        if (v.isEmpty())
            continue;
        where << QStringLiteral("instr(upper(q.%1), upper(:%1)) > 0").arg(QLatin1String(key));
        bind(QLatin1String(key), v);
    }
    // Zero, a negative number or a missing value means any customer.
    if (integer(f.value(QStringLiteral("customer_id"))) > 0) {
        where << QStringLiteral("q.customer_id = :customer_id");
        bind(QStringLiteral("customer_id"), integer(f.value(QStringLiteral("customer_id"))));
    }
    day("record_create_date_from", "q.record_create_date", ">=");
    day("record_create_date_to", "q.record_create_date", "<=");
    day("invoice_issue_date_from", "q.invoice_issue_date", ">=");
    day("invoice_issue_date_to", "q.invoice_issue_date", "<=");
    // Only column names, operators and placeholder names fixed in this function are put into the
    // SQL text; what the filter document holds goes through binds. The newest rows come first.
    return db.executeQuery(kNoQueueSelect + QStringLiteral("where ") + where.join(QStringLiteral(" and ")) +
                               QStringLiteral(" order by q.nav_online_invoice_queue_id desc"),
                           binds);
}

// Adds the chosen invoices ("id" or "site code,id") to the queue by hand.
QJsonValue noAddToQueue(Database &db, RpcContext &ctx, const QJsonArray &entries)
{
    // Counts the rows written; the caller gets this number as the answer.
    int added = 0;
    for (const QJsonValue &entry : entries) {
        // The id is the last part after a comma, so "1042" and "BP,1042" both give 1042. A text
        // that is not a number becomes 0 and goes through the same look-up as a real id.
        const qint64 id = text(entry).section(QLatin1Char(','), -1).trimmed().toLongLong();
        const QJsonObject inv = firstRow(
            db,
            QStringLiteral("select inv_id, filing_prefix, create_date, perform_date, gross_value, inv_value, tax_value, "
                           "cus_id, site_id from invoice where inv_id = :i"),
            {{"i", id}});
        // The first unknown invoice ends the call with an error that quotes the entry as it was
        // sent; the entries after it are not tried.
        if (inv.isEmpty())
            throw noError(QStringLiteral("no such invoice: %1").arg(text(entry)));
        // The invoice's number, dates, values, customer and site are copied into the queue row, so
        // a later change of the invoice doesn't show there. The row starts as QUEUED with the
        // CREATE operation, no resend so far and manual_flag 'Y', which is what the queue window's
        // manual filter looks for. An invoice without a site is put under site 1.
        execute(
            db,
            QStringLiteral(
                "insert into nav_online_invoice_queue (nav_online_invoice_queue_id, record_create_date, "
                "record_create_user_id, queue_status, invoice_operation_type, invoice_id, invoice_number, "
                "invoice_issue_date, invoice_delivery_date, invoice_gross_value, invoice_tax_value, "
                "customer_id, "
                "site_id, blocked_flag, manual_flag, closed_flag, archive_flag, entry_reason_name, "
                "request_version, "
                "resend_count, resend_count_max) values (:nk, :d, :u, 'QUEUED', 'CREATE', :i, :n, :c, :p, "
                ":g, :t, :cus, :s, 'N', 'Y', "
                "'N', 'N', 'Kézi hozzáadás', '3.0', 0, 5)"),
            {{"nk", nextKey(db, "nav_online_invoice_queue", "nav_online_invoice_queue_id")},
             {"d", noNow()},
             {"u", ctx.session.userId},
             {"i", id},
             {"n", inv.value(QStringLiteral("filing_prefix"))},
             {"c", inv.value(QStringLiteral("create_date"))},
             {"p", inv.value(QStringLiteral("perform_date"))},
             {"g", inv.value(QStringLiteral("gross_value"))},
             {"t", inv.value(QStringLiteral("tax_value"))},
             {"cus", inv.value(QStringLiteral("cus_id"))},
             {"s", isSet(inv.value(QStringLiteral("site_id"))) ? inv.value(QStringLiteral("site_id"))
                                                               : QJsonValue(1)}});
        ++added;
    }
    return added;
}

// A group update by invoice number: "-1" clears a value; an unknown number is refused.
QJsonValue noBatchUpdate(Database &db, const QJsonObject &d)
{
    // The invoice number picks the rows to change, so all queue rows that carry this number are
    // updated together, not just the latest.
    const QString number = text(d.value(QStringLiteral("invoice_number")));
    // An update that matches nothing is no error in SQL, so the number is looked up first;
    // otherwise a mistyped one would be answered with OK.
    if (firstRow(db, QStringLiteral("select 1 x from nav_online_invoice_queue where invoice_number = :n"),
                 {{"n", number}})
            .isEmpty())
        throw noError(QStringLiteral("no queue row of the invoice %1").arg(number));
    // The columns a group update may touch. A column's name can't be bound as a value and is put
    // into the SQL text below, which is why it is taken from this list and not from the keys of
    // the request.
    static const char *const columns[] = {"queue_status", "invoice_status", "blocked_flag", "transaction_id",
                                          "resend_count", "resend_delay_date_to"};
    for (const char *column : columns) {
        const QString key = QLatin1String(column);
        // A key that is absent leaves its column alone, while a key sent with an empty text is
        // written as empty text. So a document with just blocked_flag changes that one column.
        if (!d.contains(key))
            continue;
        QString v = text(d.value(key));
        QJsonValue value = v;
        // Two marks mean "clear": "-1", and "1900-01-01" as a date. The cleared value is null,
        // except that resend_count goes back to 0. With resend_count "-1" and blocked_flag "-1"
        // the row ends with 0 and null, and the queue listing shows that null flag as 'N'.
        if (v == QLatin1String("-1") || v == QLatin1String("1900-01-01"))
            value = key == QLatin1String("resend_count") ? QJsonValue(0) : QJsonValue();
        execute(db, QStringLiteral("update nav_online_invoice_queue set %1 = :v where invoice_number = :n").arg(key),
                {{"v", value}, {"n", number}});
    }
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}};
}

// Lists the invoices of nav_external_invoice by the filter document. It builds its conditions as
// noQueue does, but here each condition is written out whole and only added when its key has a
// value.
QJsonValue noExternalQueue(Database &db, const QJsonObject &f)
{
    QStringList where{QStringLiteral("1 = 1")};
    QJsonArray binds;
    const auto bind = [&binds](const char *name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("value"), value}});
    };
    // The condition text has to contain the key as its placeholder, since the value is bound under
    // that name. A blank value adds neither condition nor bind, so the two stay in step.
    const auto same = [&](const char *key, const char *condition) {
        const QString v = text(f.value(QLatin1String(key)));
        if (v.isEmpty())
            return;
        where << QLatin1String(condition);
        bind(key, v);
    };
    same("invoice_direction", "e.invoice_direction = :invoice_direction");
    // Neither of these flags is stored. They are worked out from whether the row has a
    // pre-recorded document or an invoice, with the same case expressions as the select list, so
    // the filter and the shown indicator agree. importInvoiceData turns the first one to 'Y' by
    // filling move_temp_head_id.
    same("temp_exists_flag", "(case when e.move_temp_head_id is null then 'N' else 'Y' end) = :temp_exists_flag");
    same("invoice_exists_flag", "(case when e.invoice_id is null then 'N' else 'Y' end) = :invoice_exists_flag");
    // Tax numbers are searched as a part of the stored text, so the first eight digits are enough
    // to find a full number.
    same("customer_tax_number", "instr(e.customer_tax_number, :customer_tax_number) > 0");
    same("supplier_tax_number", "instr(e.supplier_tax_number, :supplier_tax_number) > 0");
    same("invoice_number", "instr(upper(e.invoice_number), upper(:invoice_number)) > 0");
    same("transaction_id", "e.transaction_id = :transaction_id");
    same("invoice_delivery_date_from", "substr(e.invoice_delivery_date, 1, 10) >= :invoice_delivery_date_from");
    same("invoice_delivery_date_to", "substr(e.invoice_delivery_date, 1, 10) <= :invoice_delivery_date_to");
    same("invoice_issue_date_from", "substr(e.invoice_issue_date, 1, 10) >= :invoice_issue_date_from");
    same("invoice_issue_date_to", "substr(e.invoice_issue_date, 1, 10) <= :invoice_issue_date_to");
    // Invoices recorded by hand here are left out on request.
    if (text(f.value(QStringLiteral("chk_inv_manual"))) == QLatin1String("Y"))
        where << QStringLiteral("nvl(e.manual_flag, 'N') <> 'Y'");
    return db.executeQuery(
        QStringLiteral("select e.id, e.supplier_name, e.invoice_number, e.invoice_issue_date, e.invoice_delivery_date, "
                       "ot.invoice_operation_type_name invoice_operation_name, case e.invoice_direction when 'INBOUND' "
                       "then 'Bejövő' else 'Kimenő' end invoice_direction_name, e.customer_name, "
                       "case when e.move_temp_head_id is null then 'N' else 'Y' end temp_exists_indicator, "
                       "case when e.invoice_id is null then 'N' else 'Y' end invoice_exists_indicator, "
                       "e.customer_tax_number, e.supplier_tax_number, e.payment_method_name, e.currency_code, "
                       "e.invoice_net_amount, e.invoice_vat_amount_loc, 'NAV Online számla' source_name, e.invoice_id, "
                       "e.move_temp_head_id, e.invoice_direction from nav_external_invoice e left join "
                       "nav_invoice_operation_type ot on ot.invoice_operation_type_code = e.invoice_operation where ") +
            where.join(QStringLiteral(" and ")) + QStringLiteral(" order by e.invoice_issue_date, e.id"),
        binds);
}

// The keys set_env_data accepts: ten names for each of the two environments, twenty in all, such
// as prod_base_url and test_base_url. The list is built on the first call and shared afterwards. A
// new registration field has to be added here before it can be stored.
const QStringList &noEnvKeys()
{
    static const QStringList keys = [] {
        QStringList out;
        for (const char *env : {"prod_", "test_"})
            for (const char *name : {"tax_number", "base_url", "user_login", "user_password", "xml_sign_key",
                                     "xml_exchange_key", "communication_date", "communication_user",
                                     "communication_status", "communication_result"})
                out << QLatin1String(env) + QLatin1String(name);
        return out;
    }();
    return keys;
}

// Reads one stored registration value. Callers treat blank text as missing, so a key that was
// never stored and one stored empty count the same.
QString noEnv(Database &db, const QString &key)
{
    return text(firstRow(db, QStringLiteral("select env_value from nav_env_data where env_key = :k"), {{"k", key}})
                    .value(QStringLiteral("env_value")));
}

// A registration to test, with the secrets not typed anew taken from the stored
// environment of the same address and technical user (and from none other).
QJsonObject noWithStoredSecrets(Database &db, QJsonObject registration)
{
    // An empty registration is passed on as it came, because tokenExchange takes it as the sign
    // that no registration was sent.
    if (registration.isEmpty())
        return registration;
    for (const char *env : {"prod_", "test_"}) {
        const QString prefix = QLatin1String(env);
        // Address and technical user must both match before anything stored is filled in. Matching
        // on the address alone would combine one user's login with another user's stored keys.
        if (noEnv(db, prefix + QStringLiteral("base_url")) != text(registration.value(QStringLiteral("base_url"))) ||
            noEnv(db, prefix + QStringLiteral("user_login")) != text(registration.value(QStringLiteral("user_login"))))
            continue;
        // Only the fields that keepsSecret reports as not typed anew are replaced. A secret typed
        // into the window stays, so a new password can be tested together with the stored keys.
        for (const char *name : {"user_password", "xml_sign_key", "xml_exchange_key"})
            if (keepsSecret(text(registration.value(QLatin1String(name)))))
                registration.insert(QLatin1String(name), noEnv(db, prefix + QLatin1String(name)));
        // The first matching environment is used. Production is looked at first, so it wins if
        // both environments hold the same address and user.
        break;
    }
    return registration;
}

// The VAT qualifications the authority accepts on a line without VAT (version 3.0).
const QStringList &noOutOfScopeCases()
{
    // noQueryVat compares upper-cased text with these codes, so a code added here has to be in
    // capitals. The same list is joined into the error's text, which keeps the check and the
    // message in agreement.
    static const QStringList cases{QStringLiteral("ATK"), QStringLiteral("EUFAD37"), QStringLiteral("EUFADE"),
                                   QStringLiteral("EUE"), QStringLiteral("HO")};
    return cases;
}

const QStringList &noExemptionCases()
{
    // Kept apart from the out-of-scope codes because the two come in different fields of the line:
    // AAM is accepted as vat_exemption but is refused as out_of_vat.
    static const QStringList cases{QStringLiteral("AAM"), QStringLiteral("TAM"), QStringLiteral("KBAET"),
                                   QStringLiteral("KBAUK"), QStringLiteral("EAM"), QStringLiteral("NAM")};
    return cases;
}

// queryVat(line): a line with VAT passes; a line without VAT needs one qualification the
// authority accepts, else the VAT validation error names the wrong value and the accepted
// cases, as the authority's check does.
QJsonValue noQueryVat(const QJsonObject &line)
{
    // Blanks around the code and its letter case don't matter: " atk " is checked as ATK.
    const QString outOfScope = text(line.value(QStringLiteral("out_of_vat"))).trimmed().toUpper();
    const QString exemption = text(line.value(QStringLiteral("vat_exemption"))).trimmed().toUpper();
    // Takes a decimal comma as well as a point, so "27,5" is 27.5. A text that is not a number
    // gives 0, and the line then has to bring a qualification like any other line without VAT.
    const double percent = text(line.value(QStringLiteral("vat_percent"))).trimmed().replace(u',', u'.').toDouble();
    const QJsonObject ok{{QStringLiteral("status"), QStringLiteral("OK")}};
    if (percent != 0)
        return ok;
    // Stays empty when the line has neither qualification. The error is thrown in that case as
    // well, with an empty wrong_value, which tells a missing code from a wrong one.
    QString wrong;
    // The order decides what is reported. With percent 0, out_of_vat "XX" and vat_exemption "YY",
    // only XX is named. A good out_of_vat doesn't excuse a bad vat_exemption: ATK with YY is
    // refused for YY. The line passes once at least one code is given and no given code is
    // unknown.
    if (!outOfScope.isEmpty() && !noOutOfScopeCases().contains(outOfScope))
        wrong = outOfScope;
    else if (!exemption.isEmpty() && !noExemptionCases().contains(exemption))
        wrong = exemption;
    else if (!outOfScope.isEmpty() || !exemption.isEmpty())
        return ok;
    // The detail travels as compact JSON behind the error's name and a colon, so a reader can
    // split the text at the first colon and parse the rest.
    const QJsonObject detail{{QStringLiteral("item_number"), text(line.value(QStringLiteral("item_number")))},
                             {QStringLiteral("vat_percent"), percent},
                             {QStringLiteral("vat_description"), text(line.value(QStringLiteral("vat_description")))},
                             {QStringLiteral("wrong_value"), wrong},
                             {QStringLiteral("allowed_case_vat_exemption"), noExemptionCases().join(QStringLiteral(", "))},
                             {QStringLiteral("allowed_case_vat_out_of_scope"),
                              noOutOfScopeCases().join(QStringLiteral(", "))}};
    throw ServerError(QStringLiteral("NAVOnlineInvoiceVatValidationError:") +
                      QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)));
}

// Registers the queue, import and registration methods through the given reg, which adds the
// interface's prefix, the access rule and the call log. The handlers keep a reference to db, so
// the database has to live as long as the server answers calls.
void setupNavQueue(Database &db, const NoRegister &reg)
{
    reg("get_queue_status", [&db](RpcContext &, const QJsonArray &) {
        // Sorted by the second column of "select *". The order thus depends on how the table's
        // columns are laid out, here and in the next two lists.
        return QJsonValue(db.executeQuery(QStringLiteral("select * from nav_queue_status order by 2"), {}));
    });
    reg("get_invoice_status", [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(QStringLiteral("select * from nav_invoice_status order by 2"), {}));
    });
    reg("get_invoice_operation_type", [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(QStringLiteral("select * from nav_invoice_operation_type order by 2"), {}));
    });
    reg("get_nav_online_invoice_queue",
        [&db](RpcContext &, const QJsonArray &p) { return noQueue(db, p.at(0).toObject()); });
    reg("get_nav_online_invoice_task", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select t.*, u.displayname record_create_user_name from nav_online_invoice_task t left join "
                           "users u on u.user_id = t.record_create_user_id where t.nav_online_invoice_queue_id = :q "
                           "order by t.nav_online_invoice_task_id"),
            bindList({{"q", integer(p.at(0).toObject().value(QStringLiteral("nav_online_invoice_queue_id")))}})));
    });
    reg("get_nav_online_invoice_message", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select * from nav_online_invoice_message where nav_online_invoice_task_id = :t "
                           "order by nav_online_invoice_message_id"),
            bindList({{"t", integer(p.at(0).toObject().value(QStringLiteral("nav_online_invoice_task_id")))}})));
    });
    // Closing by hand: "Y" closes, a blank reopens.
    reg("write_nav_online_invoice_queue", [&db](RpcContext &, const QJsonArray &p) {
        // An empty flag is written as null, which the queue listing shows as 'N' and its filters
        // treat the same way.
        const QJsonObject d = p.at(0).toObject();
        const QString flag = text(d.value(QStringLiteral("closed_flag"))).trimmed();
        execute(db, QStringLiteral("update nav_online_invoice_queue set closed_flag = :f where "
                                   "nav_online_invoice_queue_id = :q"),
                {{"f", flag.isEmpty() ? QJsonValue() : QJsonValue(flag)},
                 {"q", integer(d.value(QStringLiteral("nav_online_invoice_queue_id")))}});
        return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
    });
    reg("batch_update_queue_data", [&db](RpcContext &, const QJsonArray &p) { return noBatchUpdate(db, p.at(0).toObject()); });
    reg("ins_nav_online_invoice_queue",
        [&db](RpcContext &ctx, const QJsonArray &p) { return noAddToQueue(db, ctx, p.at(0).toArray()); });
    reg("process_nav_online_invoice_queue", [&db](RpcContext &, const QJsonArray &) {
        // The wrapper has already logged this call, so the highest call_id is the row of this very
        // call and serves as the job's number. It is sent as text inside an array of one.
        return QJsonValue(QJsonArray{QString::number(
            integer(firstRow(db, QStringLiteral("select max(call_id) id from nav_call_log")).value(QStringLiteral("id"))))});
    });
    // Sending directly: the row is reported again and its last failure forgotten.
    reg("manageInvoice", [&db](RpcContext &, const QJsonArray &p) {
        // The queue row's id is the second argument. Without a positive id no row is touched and
        // the answer is still OK. A row that was sent gets the status SENDED, not DONE, so it
        // stays among the open rows of the queue window. An empty resend count is taken as 0 and
        // becomes 1.
        const qint64 queueId = text(p.at(1)).toLongLong();
        if (queueId > 0)
            execute(db, QStringLiteral("update nav_online_invoice_queue set queue_status = 'SENDED', "
                                       "last_result_funccode = 'OK', last_result_errorcode = null, "
                                       "last_result_message = null, resend_count = nvl(resend_count, 0) + 1, "
                                       "resend_last_date = :d where nav_online_invoice_queue_id = :q"),
                    {{"d", noNow()}, {"q", queueId}});
        return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
    });
    // The queue row read again from the authority: its transaction id is the answer.
    reg("refreshInvoiceData", [&db](RpcContext &, const QJsonArray &p) {
        const qint64 queueId = text(p.at(1)).toLongLong();
        const QJsonObject row = firstRow(
            db, QStringLiteral("select transaction_id from nav_online_invoice_queue where nav_online_invoice_queue_id = :q"),
            {{"q", queueId}});
        // An unknown queue row is answered with an empty text, not with an error.
        if (row.isEmpty())
            return QJsonValue(QString());
        QString transaction = text(row.value(QStringLiteral("transaction_id")));
        // A row without a transaction id gets one the first time it is asked and the id is stored,
        // so later calls return the same text. The row's key is appended with at least three
        // digits: 7 becomes 007, while 1234 stays whole. This keeps the ids of different rows
        // apart.
        if (transaction.isEmpty()) {
            transaction = QStringLiteral("3T8K2ZQ9F1LBQ%1").arg(queueId, 3, 10, QLatin1Char('0'));
            execute(db, QStringLiteral("update nav_online_invoice_queue set transaction_id = :t where "
                                       "nav_online_invoice_queue_id = :q"),
                    {{"t", transaction}, {"q", queueId}});
        }
        return QJsonValue(transaction);
    });
    reg("get_invoice_external_queue",
        [&db](RpcContext &, const QJsonArray &p) { return noExternalQueue(db, p.at(0).toObject()); });
    // The import records the invoice as a pre-recorded document; an unknown prefix is
    // refused in the answer.
    reg("importInvoiceData", [&db](RpcContext &, const QJsonArray &p) {
        // The prefix, the second argument, is checked before the invoice is looked up or anything
        // is written, so a refusal leaves the external invoice as it was.
        const QString prefix = text(p.at(1));
        if (firstRow(db, QStringLiteral("select prefix_value from prefix where prefix_value = :p"), {{"p", prefix}}).isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("ERROR")},
                                          {QStringLiteral("error"), QStringLiteral("Ismeretlen bizonylat előtag: %1").arg(prefix)}});
        const QJsonObject data = p.at(0).toObject().value(QStringLiteral("queryData")).toObject();
        // The direction is optional: without one, nvl compares the column with itself and the
        // number alone decides. When an incoming and an outgoing invoice share a number, the
        // direction is needed to pick between them.
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select id from nav_external_invoice where invoice_number = :n and invoice_direction = "
                           "nvl(:d, invoice_direction)"),
            {{"n", data.value(QStringLiteral("invoiceNumber"))}, {"d", data.value(QStringLiteral("invoiceDirection"))}});
        if (row.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("ERROR")},
                                          {QStringLiteral("error"), QStringLiteral("A számla nem található a NAV-nál")}});
        // The new document number is the next one of the move_temp_head_id column, not of the
        // table's own key. Importing the same invoice again replaces its earlier number with a new
        // one.
        const qint64 temp = nextKey(db, "nav_external_invoice", "move_temp_head_id");
        execute(db, QStringLiteral("update nav_external_invoice set move_temp_head_id = :t where id = :i"),
                {{"t", temp}, {"i", row.value(QStringLiteral("id"))}});
        // Success has the same status and error keys as the refusals above, with error left empty,
        // so the caller can read both in one way.
        return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")},
                                      {QStringLiteral("error"), QString()},
                                      {QStringLiteral("temp_head_id"), temp},
                                      {QStringLiteral("invoice_id"), QString()}});
    });
    reg("checkSettings", [&db](RpcContext &, const QJsonArray &) {
        // Looks only at the result of the last production test. checkWarnings below asks for the
        // single fields as well.
        return QJsonValue(noEnv(db, QStringLiteral("prod_communication_status")) == QLatin1String("OK")
                              ? QStringLiteral("OK")
                              : QStringLiteral("MISSING_REGISTRATION"));
    });
    reg("queryVat", [](RpcContext &, const QJsonArray &p) { return noQueryVat(p.at(0).toObject()); });
    // Before a document is written: the production registration is whole and its last
    // communication test passed, or the answer says what is missing. This server keeps
    // no roles, so the controller role is not asked.
    reg("checkWarnings", [&db](RpcContext &, const QJsonArray &) {
        // A value of blanks alone counts as missing. base_url is not among the names, so a missing
        // address is not reported by this loop.
        for (const char *name : {"tax_number", "user_login", "user_password", "xml_sign_key", "xml_exchange_key"})
            if (noEnv(db, QStringLiteral("prod_") + QLatin1String(name)).trimmed().isEmpty())
                return QJsonValue(QStringLiteral("MISSING_REGISTRATION"));
        if (noEnv(db, QStringLiteral("prod_communication_status")) != QLatin1String("OK"))
            return QJsonValue(QStringLiteral("MISSING_REGISTRATION"));
        // An empty text means there is nothing to warn about; the caller has to test for that and
        // not for "OK", which is what checkSettings answers.
        return QJsonValue(QString());
    });
    // The secrets (password, signing and exchange keys) only as the mask: no window
    // needs them back, the server tests and sends with the stored ones.
    reg("get_env_data", [&db](RpcContext &, const QJsonArray &) {
        // Answers all stored keys of both environments in one flat object, under the prefixed
        // names that set_env_data takes back. Whether a value is masked is decided by its key's
        // name alone.
        QJsonObject out;
        for (const QJsonObject &r : select(db, QStringLiteral("select env_key, env_value from nav_env_data"))) {
            const QString key = text(r.value(QStringLiteral("env_key")));
            const QString value = text(r.value(QStringLiteral("env_value")));
            out.insert(key, isSecretName(key) ? secretShown(value) : value);
        }
        return QJsonValue(out);
    });
    // One environment's registration; only its own keys are taken.
    reg("set_env_data", [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject d = p.at(0).toObject();
        // Keys are written one by one as they are met. An unknown key throws in the middle of the
        // loop, so keeping the whole document out in that case depends on the call's changes being
        // rolled back.
        for (auto it = d.begin(); it != d.end(); ++it) {
            if (!noEnvKeys().contains(it.key()))
                throw noError(QStringLiteral("unknown registration key: %1").arg(it.key()));
            // A secret not typed anew stays as it is.
            if (isSecretName(it.key()) && keepsSecret(text(it.value())))
                continue;
            // "insert or replace" overwrites a stored value only if env_key is unique in the
            // table; without that, a second row of the same key would be added and noEnv could
            // read either.
            execute(db, QStringLiteral("insert or replace into nav_env_data (env_key, env_value) values (:k, :v)"),
                    {{"k", it.key()}, {"v", text(it.value())}});
        }
        return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
    });
    // The communication test: a registration is compared with the technical user the
    // authority knows at that address; without one the stored production data is used.
    reg("tokenExchange", [&db](RpcContext &, const QJsonArray &p) {
        // The registration under test is the third argument. Secrets left as they were shown are
        // filled in before the comparisons below, which need the real values.
        const QJsonObject r = noWithStoredSecrets(db, p.at(2).toObject());
        if (r.isEmpty())
            return QJsonValue(QStringLiteral("Token: demo-prod-token"));
        // The address alone picks the technical user, so an address the table doesn't hold is
        // answered as a service that can't be reached, before any login data is looked at.
        const QJsonObject user = firstRow(db, QStringLiteral("select * from nav_technical_user where base_url = :u"),
                                          {{"u", r.value(QStringLiteral("base_url"))}});
        if (user.isEmpty())
            throw ServerError(QStringLiteral("NAV tokenExchange: a szolgáltatás nem érhető el (%1)")
                                  .arg(text(r.value(QStringLiteral("base_url")))));
        // Only the sent tax number is cut to eight characters, so the technical user's row has to
        // hold the eight-character base: 12345678-2-42 matches a stored 12345678.
        const bool same = text(r.value(QStringLiteral("taxnumber"))).left(8) == text(user.value(QStringLiteral("tax_number"))) &&
                          text(r.value(QStringLiteral("user_login"))) == text(user.value(QStringLiteral("user_login"))) &&
                          text(r.value(QStringLiteral("user_password"))) == text(user.value(QStringLiteral("user_password")));
        if (!same)
            throw ServerError(QStringLiteral("INVALID_SECURITY_USER: Helytelen authentikációs adatok"));
        // The checks run from the login data to the signing key and then the exchange key, and the
        // first that fails gives the error. With both keys wrong the caller hears of the signature
        // first and of the exchange key after mending it.
        if (text(r.value(QStringLiteral("xml_sign_key"))) != text(user.value(QStringLiteral("xml_sign_key"))))
            throw ServerError(QStringLiteral("INVALID_REQUEST_SIGNATURE: Helytelen kérés aláírás"));
        if (text(r.value(QStringLiteral("xml_exchange_key"))) != text(user.value(QStringLiteral("xml_exchange_key"))))
            throw ServerError(QStringLiteral("TOKEN_DECODE_ERROR: A token nem fejthető vissza a cserekulccsal"));
        return QJsonValue(QStringLiteral("Token: %1-token").arg(text(user.value(QStringLiteral("user_login")))));
    });
}

// need_send_to_nav(invoice): not null once the invoice has a row in the reporting queue
// (it was handed to the tax authority), null before.
void noNeedSendToNav(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // An aggregate without grouping gives exactly one row, so an invoice with no queue row yields
    // null and not an empty result. Several queue rows of one invoice are folded into the status
    // that sorts last, which is enough for a null test but doesn't tell which row is the newest.
    scalarResult(ctx,
                 "SELECT max(queue_status) FROM nav_online_invoice_queue WHERE invoice_id = ?1",
                 {argText(v[0])});
}

// Who may call a method of the interface: the registration under the settings' right, the
// queue's sending and keeping under the queue window's, the imports under the external
// invoices' window's; the tax-number check is the authority's answer every partner window
// asks; the rest only read (the registration with every secret masked among them).
CallDoor noDoor(const char *method)
{
    // The lists are tried from top to bottom and the first match decides. A name in none of them
    // falls through to the last return, which asks for no particular right, so a new method that
    // changes data has to be entered in one of the lists when it is registered.
    const QLatin1String m(method);
    for (const char *name : {"set_env_data", "tokenExchange"})
        if (m == QLatin1String(name))
            return anyRightOf({"nav_online_inv_setting"});
    for (const char *name : {"write_nav_online_invoice_queue", "batch_update_queue_data", "ins_nav_online_invoice_queue",
                             "process_nav_online_invoice_queue", "manageInvoice", "manageAnnulment", "refreshInvoiceData",
                             "queryInvoiceStatus", "queryTransactionStatus"})
        if (m == QLatin1String(name))
            return anyRightOf({"nav_online_inv_show"});
    for (const char *name : {"importInvoiceDigestData", "importInvoiceData", "importInvoiceXML"})
        if (m == QLatin1String(name))
            return anyRightOf({"nav_online_inv_query"});
    // A job or a query is started from the queue window and from the external invoices'.
    for (const char *name : {"execute_job", "queryInvoiceData", "getInvoiceDataXML"})
        if (m == QLatin1String(name))
            return anyRightOf({"nav_online_inv_show", "nav_online_inv_query"});
    for (const char *name : {"queryTaxpayer", "process_nav_online_invoice_tax_number_validate", "queryVat"})
        if (m == QLatin1String(name))
            return anyUser(AnyUser::Device, "the tax authority's check of a tax number or a VAT code the windows ask");
    // Not a look-up: every call of the interface, a read too, records itself in the call log
    // under its caller.
    return anyUser(AnyUser::WorkingRows,
                   "reads the reporting's code lists, queue, state and settings check; the call is logged as the caller's");
}

void setupNavOnline(AppServer &server)
{
    Database &db = server.database();
    // The function reads a table, so its answer can change between calls with the same argument;
    // it is therefore registered without SQLite's deterministic flag, which would let a result be
    // reused.
    registerSqlFunction(db.handle(), "NEED_SEND_TO_NAV", 1, SQLITE_UTF8, nullptr, noNeedSendToNav);
    const QString prefix = QStringLiteral("nav_online_invoice_interface.");
    // Puts the same frame round each method of the interface: full name, access rule by the short
    // name, log row, then the answer. The handler given to the server holds name and answer as
    // copies, because this lambda and its arguments are gone once the setup is over.
    const auto reg = [&](const char *method, std::function<QJsonValue(RpcContext &, const QJsonArray &)> answer) {
        const QString name = QString::fromLatin1(method);
        server.registerMethod(prefix + name, noDoor(method), [&db, name, answer](RpcContext &ctx, const QJsonArray &p) {
            // Logging comes before the answer so that the call's own row is already the newest
            // when a job method asks for the highest call_id.
            noLog(db, ctx, name, p);
            return answer(ctx, p);
        });
    };
    reg("queryTaxpayer", [&db](RpcContext &, const QJsonArray &p) { return noTaxpayer(db, p); });
    // A background job: its id is the number of its log row.
    const auto job = [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(QJsonArray{QString::number(
            integer(firstRow(db, QStringLiteral("select max(call_id) id from nav_call_log")).value(QStringLiteral("id"))))});
    };
    // Writes the task first and then reuses the job answer. The task insert doesn't disturb the
    // number, which is read from the call log.
    reg("execute_job", [&db, job](RpcContext &ctx, const QJsonArray &p) {
        noJobTask(db, ctx, p.at(0).toObject());
        return job(ctx, p);
    });
    reg("process_nav_online_invoice_tax_number_validate", job);
    // These operations have no effect beyond their log row: whatever the arguments, the answer is
    // OK.
    const auto done = [](RpcContext &, const QJsonArray &) {
        return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
    };
    for (const char *method : {"manageAnnulment", "queryInvoiceStatus", "queryTransactionStatus", "queryInvoiceData",
                               "importInvoiceDigestData"})
        reg(method, done);
    // The same reg is handed on, so the methods registered there are logged and guarded like the
    // ones here.
    setupNavQueue(db, reg);
    reg("getInvoiceDataXML", [](RpcContext &, const QJsonArray &p) {
        // The number is read from queryData.invoiceNumber in the first argument. It is escaped
        // before it goes into the XML, since a number like A&B would otherwise make the document
        // unreadable for a parser. No table is consulted: the document echoes the number it was
        // asked for.
        const QString number = text(p.at(0).toObject().value(QStringLiteral("queryData")).toObject().value(
            QStringLiteral("invoiceNumber")));
        return QJsonValue(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><InvoiceData><invoiceNumber>%1"
                                         "</invoiceNumber></InvoiceData>")
                              .arg(number.toHtmlEscaped()));
    });
    // Imports accept only a voucher prefix that exists.
    const auto import = [&db](RpcContext &, const QJsonArray &p) {
        // Checks just the second argument against the prefix table. Unlike importInvoiceData, this
        // writes nothing and gives no error text with the status.
        const bool known = !firstRow(db, QStringLiteral("select prefix_value from prefix where prefix_value = :p"),
                                     {{"p", text(p.at(1))}})
                                .isEmpty();
        return QJsonValue(QJsonObject{{QStringLiteral("status"), known ? QStringLiteral("OK") : QStringLiteral("ERROR")}});
    };
    reg("importInvoiceXML", import);
    reg("get_nav_online_invoice_main_version", [](RpcContext &, const QJsonArray &) { return QJsonValue(QStringLiteral("3.0")); });
    // The partner's latest validation, with its state's code and name.
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_validation_tax_number"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // Registered on the server directly and not through reg, so this
                              // method has no interface prefix and leaves no row in the call log.
                              // The answer is an array of at most one row, empty for a partner
                              // never validated. The status is a left join, so a validation with
                              // an unknown status is still returned, without code and name.
                              QJsonArray out;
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
                              return QJsonValue(out);
                          });
}

} // namespace

// Ties the area's name to its setup function. setupNavOnline is hidden in the unnamed namespace
// and isn't called by name anywhere here, so this object is the way it is reached.
const AreaRegistration navOnlineArea("navonline", &setupNavOnline);

} // namespace qiro::server
