// The small-balance write-off of the customer and supplier accounts: every item up to a day
// whose open residue is below a limit gets a miscellaneous write-off item of the other
// direction, settled against it, under the booking title of its side and direction.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Registers a database procedure that closes small residues on customer and supplier accounts.
// sbWriteOff checks the limit, the closing day and the four booking titles first, and reports a
// bad value by throwing through sbRefuse before it writes anything. It then reads all candidate
// items in one query and decides in the loop which of them are small enough. For each chosen item
// it writes a miscellaneous document, an account item, a relation between the old and the new
// item, and a log row, tied together by GUIDs made from fresh keys. These writes share one
// savepoint.
[[noreturn]] void sbRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// A day sent as a date or date-time text, as "yyyy-mm-dd".
QString sbDay(const QJsonValue &value)
{
    // The first ten characters drop a time part: "2024-03-15 00:00:00" becomes "2024-03-15". A
    // shorter text comes back short, which is what the length test on vdatig in sbWriteOff
    // catches.
    return text(value).trimmed().left(10);
}

QJsonObject sbWriteOff(Database &db, const ProcedureCall &call)
{
    const double limit = decimalNumber(call.value("posszeg"));
    if (limit <= 0)
        sbRefuse(-20001, QStringLiteral("A leírandó összeg határa nagyobb kell legyen nullánál"));
    const QString upTo = sbDay(call.value("vdatig"));
    if (upTo.size() != 10)
        sbRefuse(-20001, QStringLiteral("A dátumig mező kötelező"));
    const QString voucherDay = call.find(QStringLiteral("pvoucher_date")) && isSet(call.value("pvoucher_date"))
                                   ? sbDay(call.value("pvoucher_date"))
                                   : ServerNow().date().toString(Qt::ISODate);
    // The titles by side (1 customer, 2 supplier) and by whether the item is a debit.
    const qint64 titles[2][2] = {{integer(call.value("pv_jogc_m")), integer(call.value("pv_jogc"))},
                                 {integer(call.value("ps_jogc_m")), integer(call.value("ps_jogc"))}};
    // All four titles must exist in category 6, even when no item of that side or direction turns
    // up, so a run cannot stop halfway on a missing title. A title of zero or less is refused
    // without a query.
    for (const auto &side : titles)
        for (qint64 title : side)
            if (title <= 0 || firstRow(db,
                                       QStringLiteral("select 1 x from inv_booking_codes where book_id = :b and "
                                                      "booking_category_id = 6"),
                                       {{"b", title}})
                                  .isEmpty())
                sbRefuse(-20001, QStringLiteral("Hiányzó vagy hibás leírási jogcím: %1").arg(title));
    // orig is signed, debit minus credit, so its sign gives the item's direction. settled adds up
    // the relations in which the item stands at either end, whatever their date, so a settlement
    // made after the closing day counts too. Comparing days as text works because "yyyy-mm-dd"
    // sorts in date order.
    const QList<QJsonObject> items = select(
        db,
        QStringLiteral(
            "select a.guid, a.customer_id, a.customer_account_type_id kind, a.currency_iso_code cur, "
            "case when a.customer_account_type_id = 1 then a.cus_debit_amount - a.cus_credit_amount else "
            "a.sup_debit_amount - a.sup_credit_amount end orig, (select coalesce(sum(r.amount), 0) from "
            "customer_account_relation r where r.acc_guid_1 = a.guid or r.acc_guid_2 = a.guid) settled "
            "from customer_account a where substr(a.document_date, 1, 10) <= :d order by a.account_id"),
        {{"d", upTo}});
    int written = 0;
    inSavepoint(db, QStringLiteral("customer_account_min_diff"), [&] {
        for (const QJsonObject &item : items) {
            const double orig = decimalNumber(item.value(QStringLiteral("orig")));
            // The sign is dropped because relation amounts are subtracted the same way for both
            // directions. An item with orig -120.00 and 119.40 settled is 0.60 open; with a limit
            // of 1 it is written off by a debit of 0.60.
            const double open = qAbs(orig) - decimalNumber(item.value(QStringLiteral("settled")));
            // Below half a cent the residue is only rounding noise. This also makes a repeated run
            // skip what an earlier one closed, since the new relation raises settled for both the
            // item and its write-off. The limit is exclusive: with a limit of 1, a residue of 1.00
            // stays open.
            if (open < 0.005 || open >= limit)
                continue;
            const qint64 kind = integer(item.value(QStringLiteral("kind")));
            const bool debit = orig > 0;
            // Rows are customer, then supplier; column 1 is the debit item. A supplier's credit
            // item therefore takes titles[1][0], which came from ps_jogc_m.
            const qint64 title = titles[kind == 2 ? 1 : 0][debit ? 1 : 0];
            const qint64 doc = nextKey(db, "misc_document", "id");
            const qint64 account = nextKey(db, "customer_account", "account_id");
            // Both GUIDs are built before the first insert because the document and the account
            // item name each other. Document 15 with account item 230 gives {KO-15} and {KOA-230},
            // and the relation becomes {KOR-230}.
            const QString docGuid = QStringLiteral("{KO-%1}").arg(doc);
            const QString accGuid = QStringLiteral("{KOA-%1}").arg(account);
            const QString day = voucherDay + QStringLiteral(" 00:00:00");
            const double amount = qRound64(open * 100) / 100.0;
            execute(db,
                    QStringLiteral("insert into misc_document (id, guid, document_number, customer_account_type_id, "
                                   "customer_id, document_date, document_amount, currency_iso_code, memo, "
                                   "pretence_id, cost_center_id, acc_guid, record_create_user_id, "
                                   "record_create_date) values (:id, :g, :n, :k, :c, :day, :a, :cur, :m, :t, :cc, "
                                   ":acc, :u, sysdate)"),
                    {{"id", doc},
                     {"g", docGuid},
                     {"n", QStringLiteral("KO-%1").arg(doc)},
                     {"k", kind},
                     {"c", item.value(QStringLiteral("customer_id"))},
                     {"day", day},
                     {"a", amount},
                     {"cur", item.value(QStringLiteral("cur"))},
                     {"m", text(call.value("pmegj")).left(60)},
                     {"t", title},
                     {"cc", keyOrNull(call.value("pcostc"))},
                     {"acc", accGuid},
                     {"u", call.userId}});
            PlaceMiscDocumentOnTray(db, doc);
            // The write-off goes the other way than the item it closes.
            const char *column = kind == 2 ? (debit ? "sup_credit_amount" : "sup_debit_amount")
                                           : (debit ? "cus_credit_amount" : "cus_debit_amount");
            // A column name cannot be a bound parameter, so it is put into the statement text; it
            // is one of the four literals chosen above. The values stay bound.
            execute(db,
                    QStringLiteral("insert into customer_account (account_id, guid, customer_id, "
                                   "customer_account_type_id, document_type_id, misc_document_guid, document_number, "
                                   "document_date, %1, currency_iso_code, memo, record_create_user_id, "
                                   "record_create_date) values (:id, :g, :c, :k, 5, :doc, :n, :day, :a, :cur, :m, :u, "
                                   "sysdate)")
                        .arg(QLatin1String(column)),
                    {{"id", account},
                     {"g", accGuid},
                     {"c", item.value(QStringLiteral("customer_id"))},
                     {"k", kind},
                     {"doc", docGuid},
                     {"n", QStringLiteral("KO-%1").arg(doc)},
                     {"day", day},
                     {"a", amount},
                     {"cur", item.value(QStringLiteral("cur"))},
                     {"m", text(call.value("pmegj")).left(60)},
                     {"u", call.userId}});
            // The old item is end 1 and the write-off is end 2. The same rounded amount goes into
            // the document, the account item and this relation, so the write-off is settled in
            // full.
            execute(db,
                    QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                   "amount_curr, relation_date, record_create_user_id, record_create_date) values "
                                   "(:g, :a, :b, :amount, :amount, :day, :u, sysdate)"),
                    {{"g", QStringLiteral("{KOR-%1}").arg(account)},
                     {"a", item.value(QStringLiteral("guid"))},
                     {"b", accGuid},
                     {"amount", amount},
                     {"day", day},
                     {"u", call.userId}});
            // Every link made is kept in the settlements' log.
            execute(db,
                    QStringLiteral("insert into customer_account_relation_log (log_id, relation_guid, action, "
                                   "acc_guid_1, acc_guid_2, amount, amount_curr, relation_date, usr_id, log_date) "
                                   "values (:id, :g, 'I', :a, :b, :amount, :amount, :day, :u, sysdate)"),
                    {{"id", nextKey(db, "customer_account_relation_log", "log_id")},
                     {"g", QStringLiteral("{KOR-%1}").arg(account)},
                     {"a", item.value(QStringLiteral("guid"))},
                     {"b", accGuid},
                     {"amount", amount},
                     {"day", day},
                     {"u", call.userId}});
            ++written;
        }
    });
    return QJsonObject{{QStringLiteral("pcount"), written}};
}

void setupSmallBalances(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("pkg_customer_account.customer_account_min_diff"), declaredWrites(), &sbWriteOff);
    requireRightsFor(db, {{"pkg_customer_account.customer_account_min_diff",
                           {{QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}}}});
}

} // namespace

// Constructed during static initialisation; nothing else here refers to setupSmallBalances.
const AreaRegistration smallBalancesArea("financesmallbalances", &setupSmallBalances);

} // namespace qiro::server
