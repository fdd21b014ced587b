// What the partner register's actions on chosen partners call on the server: the
// partner's document check before a delete (customer_vouchers), the hand-over of a
// partner to the other systems (SYNC_CUSTOMER) and the three writes of the online
// tax-number validation (result delete, approval set and delete); and the partner's
// codes in other systems the card shows.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QUrl>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// customer_vouchers(partner): the id (in tables) of one table holding a document or
// dealing of the partner, null when it has none. One table is enough to refuse the
// delete, so the first found is given.
void paCustomerVouchers(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    if (argc != 1 || sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    static const char *sql =
        "SELECT t.table_id FROM tables t WHERE "
        "(t.table_name = 'INVOICE' AND EXISTS (SELECT 1 FROM invoice i WHERE i.cus_id = ?1)) OR "
        "(t.table_name = 'VOUCHER' AND EXISTS (SELECT 1 FROM voucher o WHERE o.cus_id = ?1)) OR "
        "(t.table_name = 'CAR' AND EXISTS (SELECT 1 FROM car c WHERE c.payer = ?1 OR c.owner = ?1)) "
        "ORDER BY CASE t.table_name WHEN 'INVOICE' THEN 1 WHEN 'VOUCHER' THEN 2 ELSE 3 END LIMIT 1";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db->handle(), sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db->handle()), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, v[0]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db->handle()), -1);
    sqlite3_finalize(stmt);
}

void paRequirePartner(Database &db, qint64 id)
{
    if (id <= 0 || firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"), {{"c", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A partner nem található: %1").arg(id), -20900);
}

// SYNC_CUSTOMER: queues the partner for the other systems; the program's own partners
// (ids 1 and 2) are never handed over.
QJsonObject paSyncCustomer(Database &db, const ProcedureCall &call)
{
    noteRightAsked();
    // The partner list's synchronisation is first-level support's.
    if (firstRow(db, QStringLiteral("select 1 x from usr_data where user_id = :u and is_user_support_level_1 is not null"),
                 {{"u", call.userId}})
            .isEmpty())
        throw SecurityError(QStringLiteral("A művelethez Support level 1 szerepkör szükséges."), -20403);
    const qint64 id = integer(call.value("pID"));
    paRequirePartner(db, id);
    if (id == 1 || id == 2)
        throw DatabaseError(QStringLiteral("ORA-20900: A rendszer partnere nem szinkronizálható"), -20900);
    execute(db,
            QStringLiteral("insert into customer_sync_queue (cus_id, queued_at, user_id) values (:c, sysdate, :u)"),
            {{"c", id}, {"u", call.userId}});
    return {};
}

// The partner ids of a validation write ({"cus_id": [ids]}); a call without any is refused.
QList<qint64> paValidationIds(const QJsonArray &p)
{
    QList<qint64> ids;
    for (const QJsonValue &v : p.at(0).toObject().value(QStringLiteral("cus_id")).toArray())
        if (integer(v) > 0)
            ids << integer(v);
    if (ids.isEmpty())
        throw RpcError(QStringLiteral("cus_id: no partner given"));
    return ids;
}

void setupPartnerActions(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "customer_vouchers", 1, SQLITE_UTF8, &db, &paCustomerVouchers);
    db.registerProcedure(QStringLiteral("SYNC_CUSTOMER"), byData("first-level support, checked in the handler"), &paSyncCustomer);

    // The maker's OneDoc: the deep link of the partner's consents and the record of
    // its request.
    server.registerMethod(QStringLiteral("MercedesOneDocInterface.get_deeplink_uri"), anyUser(AnyUser::Lookup), [](RpcContext &, const QJsonArray &p) {
        const QString guid = text(p.at(0).toObject().value(QStringLiteral("party_guid"))).trimmed();
        if (guid.isEmpty())
            return QJsonValue(QString());
        return QJsonValue(QStringLiteral("https://onedoc.example.com/consent?party=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(guid)));
    });
    server.registerMethod(QStringLiteral("MercedesOneDocInterface.set_deeplink_request"), anyUser(AnyUser::OwnSession),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              execute(db,
                                      QStringLiteral("insert into onedoc_request (cus_id, user_id, requested_at) "
                                                     "values (:c, :u, sysdate)"),
                                      {{"c", integer(p.at(0))}, {"u", ctx.session.userId}});
                              return QJsonValue();
                          });

    // The Czech register of unreliable VAT payers, from the stand-in's table: a tax
    // number it does not hold is "NENALEZEN"; the accounts published for it come along.
    server.registerMethod(QStringLiteral("Ares.getStatusNespolehlivyPlatce"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QString dic = text(p.at(0)).trimmed().toUpper().remove(u' ');
        if (dic.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("statusCode"), 1}});
        const QJsonObject row = firstRow(db, QStringLiteral("select status, office, published from cz_vat_payer where "
                                                            "dic = :d"),
                                         {{"d", dic}});
        QJsonArray accounts;
        for (const QJsonObject &a :
             select(db,
                    QStringLiteral("select account_no, standard, published from cz_vat_payer_account where dic = :d "
                                   "order by rowid"),
                    {{"d", dic}}))
            accounts.append(QJsonObject{{QStringLiteral("AcountNo"), a.value(QStringLiteral("account_no"))},
                                        {QStringLiteral("standardniUcet"), a.value(QStringLiteral("standard"))},
                                        {QStringLiteral("datumZverejneni"), a.value(QStringLiteral("published"))}});
        return QJsonValue(QJsonObject{
            {QStringLiteral("statusCode"), 0},
            {QStringLiteral("odpovedGenerovana"), ServerToday().toString(Qt::ISODate)},
            {QStringLiteral("cisloFu"), row.value(QStringLiteral("office"))},
            {QStringLiteral("statusPlatceDPH"), row.isEmpty() ? QJsonValue(QStringLiteral("NENALEZEN"))
                                                             : row.value(QStringLiteral("status"))},
            {QStringLiteral("datumZverejneniNespolehlivosti"), row.value(QStringLiteral("published"))},
            {QStringLiteral("zverejneneUcty"), accounts}});
    });

    // The sales tablet's connector: the partner (by its guid) is marked for the user's
    // tablet; "OK", or the reason it was not.
    server.registerMethod(QStringLiteral("connectclient.sfSendCustomer"), anyRightOf({"customer_editing", "workform_edit", "ncar_func_edit", "ncar_func_bid_create"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        // The partner by its guid, or without one by its id (the third argument).
        const QJsonObject partner =
            text(p.at(0)).trimmed().isEmpty()
                ? firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :i and deleted is null"),
                           {{"i", integer(p.at(2))}})
                : firstRow(db, QStringLiteral("select cus_id from customer where upper(cus_guid) = upper(:g) and "
                                              "deleted is null"),
                           {{"g", text(p.at(0))}});
        if (partner.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("error"), QStringLiteral("Unknown customer")}});
        execute(db,
                QStringLiteral("insert into customer_tablet_queue (cus_id, user_id, queued_at) values (:c, :u, "
                               "sysdate)"),
                {{"c", partner.value(QStringLiteral("cus_id"))}, {"u", ctx.session.userId}});
        // The PIN the user logs in with on the tablet: the stand-in's is the user's id.
        return QJsonValue(QJsonObject{{QStringLiteral("error"), QStringLiteral("OK")},
                                      {QStringLiteral("pin"), QString::number(ctx.session.userId)}});
    });

    // The sales tablet's state of a partner (by its guid, the fourth argument): "pin_set" is
    // "y" while the partner is marked for a tablet (the stand-in's tablet edits what it was
    // sent), "n" otherwise.
    server.registerMethod(QStringLiteral("connectclient.sf_get_customers"), anyRightOf({"customer_editing"}), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject onTablet = firstRow(
            db,
            QStringLiteral("select count(*) n from customer_tablet_queue q join customer c on c.cus_id = q.cus_id where "
                           "upper(c.cus_guid) = upper(:g)"),
            {{"g", p.size() > 3 ? text(p.at(3)) : QString()}});
        return QJsonValue(QJsonObject{
            {QStringLiteral("pin_set"), integer(onTablet.value(QStringLiteral("n"))) > 0 ? QStringLiteral("y")
                                                                                        : QStringLiteral("n")}});
    });

    // The partner's codes in other systems: [count, rows of assoc_type, customer_code,
    // supplier_code, brand_id]; an association type given ("SAP") keeps its rows only.
    server.registerMethod(QStringLiteral("PartyInterface.get_party_partner_outer"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        QJsonArray rows;
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral("select assoc_type, customer_code, null supplier_code, brand_id from partner_outer "
                                   "where cus_id = :c and (nvl(length(trim(:a)), 0) = 0 or upper(assoc_type) = upper(:a)) "
                                   "order by id"),
                    {{"c", integer(doc.value(QStringLiteral("party_id")))}, {"a", doc.value(QStringLiteral("assoc_type"))}}))
            rows.append(QJsonArray{r.value(QStringLiteral("assoc_type")), r.value(QStringLiteral("customer_code")),
                                   r.value(QStringLiteral("supplier_code")), r.value(QStringLiteral("brand_id"))});
        if (rows.isEmpty())
            return QJsonValue(QJsonArray{0});
        return QJsonValue(QJsonArray{rows.size(), rows});
    });

    // The partner's latest validation loses its result (the partner counts as not checked).
    server.registerMethod(QStringLiteral("PartyInterface.write_customer_validation_tax_number_result_del"), anyRightOf({"customer_editing"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("customer_editing")});
                              for (qint64 id : paValidationIds(p))
                                  execute(db, QStringLiteral("delete from customer_validation where cus_id = :c"),
                                          {{"c", id}});
                              return QJsonValue(true);
                          });
    // The user approves the latest validation (a partner never checked gets an approved record).
    server.registerMethod(
        QStringLiteral("PartyInterface.write_customer_validation_tax_number_approve_set"), anyRightOf({"customer_editing"}),
        [&db](RpcContext &ctx, const QJsonArray &p) {
            requireOneRight(db, ctx.session.userId, {QStringLiteral("customer_editing")});
            const QJsonObject doc = p.at(0).toObject();
            const qint64 status = integer(doc.value(QStringLiteral("validation_status_id")));
            // The approver is the session's user, whatever name the request carries.
            const QString approver = displayNameOf(db, ctx.session.userId);
            for (qint64 id : paValidationIds(p)) {
                paRequirePartner(db, id);
                if (firstRow(db, QStringLiteral("select 1 x from customer_validation where cus_id = :c"), {{"c", id}})
                        .isEmpty())
                    execute(
                        db,
                        QStringLiteral("insert into customer_validation (validation_id, cus_id, manual_flag, "
                                       "validation_date) values (:nk, :c, 'Y', "
                                       "sysdate)"),
                        {{"nk", nextKey(db, "customer_validation", "validation_id")}, {"c", id}});
                execute(db,
                        QStringLiteral("update customer_validation set validation_status_id = :s, approval_date = "
                                       "coalesce(:d, sysdate), approval_user_id = :u, approval_user_name = :n where "
                                       "validation_id = (select max(validation_id) from customer_validation where "
                                       "cus_id = :c)"),
                        {{"s", status},
                         {"d", doc.value(QStringLiteral("approval_date"))},
                         {"u", ctx.session.userId},
                         {"n", approver},
                         {"c", id}});
            }
            return QJsonValue(true);
        });
    // The approval is taken back: a checked partner is valid again, one approved unchecked is not checked.
    server.registerMethod(QStringLiteral("PartyInterface.write_customer_validation_tax_number_approve_del"), anyRightOf({"customer_editing"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("customer_editing")});
                              for (qint64 id : paValidationIds(p))
                                  execute(db,
                                          QStringLiteral("update customer_validation set approval_date = null, "
                                                         "approval_user_id = null, approval_user_name = null, "
                                                         "validation_status_id = case when validation_result is "
                                                         "null then 1 else 3 end where cus_id = :c and "
                                                         "validation_status_id = 4"),
                                          {{"c", id}});
                              return QJsonValue(true);
                          });
}

const AreaRegistration partnerActionsArea("workers.partners.actions", &setupPartnerActions);

} // namespace

} // namespace qiro::server
