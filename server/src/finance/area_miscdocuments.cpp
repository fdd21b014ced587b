// The miscellaneous account documents: read, written and changed with the account item
// each one makes, and the booking title that balances an open item by its side and sign.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

namespace qiro::server {

namespace {

[[noreturn]] void mdRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: ").arg(code) + message, code);
}

QString mdDay(const QJsonValue &v)
{
    const QString sent = text(v).trimmed();
    QDate day = QDate::fromString(sent.left(10), Qt::ISODate);
    if (!day.isValid())
        day = QDate::fromString(sent.left(10), QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        mdRefuse(-20001, QStringLiteral("Hibás dátum: %1").arg(sent));
    return day.toString(Qt::ISODate);
}

struct MdValues
{
    qint64 type = 0, customer = 0, title = 0, costCentre = 0;
    QString day, currency, memo, memo1, symbol, order;
    double amount = 0, amountCurr = 0;
};

MdValues mdValues(Database &db, const ProcedureCall &call, qint64 type)
{
    MdValues v;
    v.type = type;
    v.customer = integer(call.value("pcustomer_id"));
    v.title = integer(call.value("ppretence_id"));
    v.costCentre = integer(call.value("pcost_center_id"));
    v.day = mdDay(call.value("pdocument_date"));
    v.currency = text(call.value("pcurrency_iso_code")).trimmed();
    if (v.currency.isEmpty())
        v.currency = QStringLiteral("HUF");
    v.memo = text(call.value("pmemo")).left(60);
    v.memo1 = text(call.value("pmemo1")).left(60);
    v.symbol = text(call.value("pvariable_symbol")).left(60);
    v.order = text(call.value("porder_number")).left(30);
    // Amounts are numbers in their decimals: the home amount in the books', the document's
    // in its currency's; their sign is the booking title's.
    v.amount = checkedMoney(call.value("pdocument_amount"), call.name, MoneySign::Any, 2, true);
    v.amountCurr = checkedMoney(call.value("pdocument_amount_curr"), call.name, MoneySign::Any,
                                currencyDecimals(db, QJsonValue(v.currency)));
    if (v.amountCurr != 0 && (v.amountCurr < 0) != (v.amount < 0))
        mdRefuse(-20110, QStringLiteral("%1: a deviza összeg előjele nem egyezik az összegével").arg(call.name));
    if (v.type != 1 && v.type != 2)
        mdRefuse(-20001, QStringLiteral("Hibás folyószámla típus"));
    if (v.amount == 0)
        mdRefuse(-20001, QStringLiteral("Az összeg nem lehet nulla"));
    if (firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"), {{"c", v.customer}}).isEmpty())
        mdRefuse(-20001, QStringLiteral("Nincs ilyen partner: %1").arg(v.customer));
    const QJsonObject title = firstRow(
        db, QStringLiteral("select vevo_szall, in_out_flag from inv_booking_codes where book_id = :b and "
                           "booking_category_id = 6"),
        {{"b", v.title}});
    if (title.isEmpty())
        mdRefuse(-20001, QStringLiteral("Hibás jogcím"));
    if (text(title.value(QStringLiteral("vevo_szall"))) != (v.type == 1 ? QLatin1String("V") : QLatin1String("S")))
        mdRefuse(-20001, QStringLiteral("A jogcím nem ehhez a folyószámla típushoz tartozik"));
    // The title gives the sign: a customer's credit or a supplier's debit is negative.
    const QString flag = text(title.value(QStringLiteral("in_out_flag"))).trimmed();
    const bool negative = (v.type == 1 && flag == u"2") || (v.type == 2 && flag == u"1");
    if (!flag.isEmpty() && negative != (v.amount < 0))
        mdRefuse(-20110, QStringLiteral("%1: az összeg előjele nem a jogcímé (%2)")
                             .arg(call.name, QString::number(v.amount, 'f', 2)));
    refuseClosedDay(db, QJsonValue(v.day), CloseScope::Module);
    return v;
}

// The account item's four side columns from the signed amounts.
void mdWriteItem(Database &db, const QString &accGuid, const QString &docGuid, const QString &number,
                 const MdValues &v, qint64 userId, bool insert)
{
    const bool debit = v.amount > 0;
    const QString side = v.type == 1 ? QStringLiteral("cus") : QStringLiteral("sup");
    const double amount = qAbs(v.amount), curr = qAbs(v.amountCurr != 0 ? v.amountCurr : v.amount);
    // A changed document has no links (refused above): its item is simply made again.
    if (!insert)
        execute(db, QStringLiteral("delete from customer_account where guid = :g"), {{"g", accGuid}});
    execute(db,
            QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                           "document_type_id, misc_document_guid, document_number, filing_number, document_date, "
                           "currency_iso_code, memo, variable_symbol, order_number, record_create_user_id, "
                           "record_create_date) values (:id, :g, :c, :t, 5, :d, :n, :n2, :day, :cur, :memo, :vs, "
                           ":ord, :u, sysdate)"),
            {{"id", nextKey(db, "customer_account", "account_id")},
             {"g", accGuid},
             {"c", v.customer},
             {"t", v.type},
             {"d", docGuid},
             {"n", number},
             {"n2", number},
             {"day", v.day + QStringLiteral(" 00:00:00")},
             {"cur", v.currency},
             {"memo", v.memo},
             {"vs", v.symbol},
             {"ord", v.order},
             {"u", userId}});
    // The side's columns are fixed names; only the amounts are bound.
    execute(db,
            QStringLiteral("update customer_account set cus_debit_amount = 0, cus_credit_amount = 0, "
                           "sup_debit_amount = 0, sup_credit_amount = 0, cus_debit_amount_curr = 0, "
                           "cus_credit_amount_curr = 0, sup_debit_amount_curr = 0, sup_credit_amount_curr = 0, "
                           "%1_%2_amount = :a, %1_%2_amount_curr = :ac where guid = :g")
                .arg(side, debit ? QStringLiteral("debit") : QStringLiteral("credit")),
            {{"a", amount}, {"ac", curr}, {"g", accGuid}});
}

void mdSetValues(Database &db, const QString &guid, const MdValues &v, qint64 userId)
{
    execute(db,
            QStringLiteral("update misc_document set customer_id = :c, document_date = :day, document_amount = :a, "
                           "document_amount_curr = :ac, currency_iso_code = :cur, memo = :m, memo1 = :m1, "
                           "pretence_id = :p, variable_symbol = :vs, order_number = :ord, cost_center_id = :cc, "
                           "record_modify_user_id = :u, record_modify_date = sysdate where guid = :g"),
            {{"c", v.customer},
             {"day", v.day + QStringLiteral(" 00:00:00")},
             {"a", v.amount},
             {"ac", v.amountCurr != 0 ? v.amountCurr : v.amount},
             {"cur", v.currency},
             {"m", v.memo},
             {"m1", v.memo1},
             {"p", v.title},
             {"vs", v.symbol},
             {"ord", v.order},
             {"cc", v.costCentre > 0 ? QJsonValue(v.costCentre) : QJsonValue()},
             {"u", userId},
             {"g", guid}});
}

QJsonObject mdInsert(Database &db, const ProcedureCall &call)
{
    const MdValues v = mdValues(db, call, integer(call.value("pcustomer_account_type_id")));
    const qint64 id = nextKey(db, "misc_document", "id");
    const QString guid = QStringLiteral("{MD-%1}").arg(id), accGuid = QStringLiteral("{CA-MD-%1}").arg(id);
    const QString number =
        QStringLiteral("VEGY-%1/%2").arg(ServerNow().date().year()).arg(id, 5, 10, QLatin1Char('0'));
    inSavepoint(db, QStringLiteral("insert_misc_document"), [&] {
        execute(db,
                QStringLiteral("insert into misc_document (id, guid, document_number, customer_account_type_id, "
                               "customer_id, document_date, document_amount, invoice_number, acc_guid, "
                               "record_create_user_id, record_create_date) values (:id, :g, :n, :t, :c, :day, :a, "
                               ":inv, :acc, :u, sysdate)"),
                {{"id", id},
                 {"g", guid},
                 {"n", number},
                 {"t", v.type},
                 {"c", v.customer},
                 {"day", v.day},
                 {"a", v.amount},
                 {"inv", number},
                 {"acc", accGuid},
                 {"u", call.userId}});
        mdSetValues(db, guid, v, call.userId);
        mdWriteItem(db, accGuid, guid, number, v, call.userId, true);
        PlaceMiscDocumentOnTray(db, id);
    });
    return QJsonObject{{QStringLiteral("pguid"), guid}};
}

QJsonObject mdUpdate(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("pguid"));
    const QJsonObject doc = firstRow(
        db,
        QStringLiteral("select m.id, m.document_date, m.customer_account_type_id t, m.acc_guid, m.document_number, "
                       "(select count(*) from "
                       "customer_account_relation r where r.acc_guid_1 = m.acc_guid or r.acc_guid_2 = m.acc_guid) "
                       "links from misc_document m where m.guid = :g"),
        {{"g", guid}});
    if (doc.isEmpty())
        mdRefuse(-20001, QStringLiteral("Nincs ilyen vegyes bizonylat: %1").arg(guid));
    // A settled document keeps its amounts: the links were made for them.
    if (integer(doc.value(QStringLiteral("links"))) > 0)
        mdRefuse(-20104, QStringLiteral("Kiegyenlített vegyes bizonylat nem módosítható"));
    // A document of a closed period stays as it was.
    refuseClosedDay(db, doc.value(QStringLiteral("document_date")), CloseScope::Module);
    const MdValues v = mdValues(db, call, integer(doc.value(QStringLiteral("t"))));
    const QString accGuid = text(doc.value(QStringLiteral("acc_guid")));
    inSavepoint(db, QStringLiteral("update_misc_document"), [&] {
        mdSetValues(db, guid, v, call.userId);
        mdWriteItem(db, accGuid, guid, text(doc.value(QStringLiteral("document_number"))), v, call.userId, false);
        // The changed document goes to the accounting's tray again, as any module's
        // document does: one the books hold waits there as received again, beside its
        // booked copy, for the accountant to take over or drop (the differences search
        // shows what changed).
        PlaceMiscDocumentOnTray(db, integer(doc.value(QStringLiteral("id"))));
    });
    return QJsonObject{{QStringLiteral("pguid"), guid}};
}

// A transfer to another partner: a compensation with an item on each partner, the source
// one offsetting the moved part and linked with the item moved.
QJsonObject mdTransfer(Database &db, const ProcedureCall &call)
{
    const QString source = text(call.value("psource_account_guid"));
    const qint64 from = integer(call.value("pcustomer_id")), to = integer(call.value("pcustomer_id_to_comp"));
    // The window sends the part with the item's sign: a part of a negative item is negative.
    const double signedAmount = checkedMoney(call.value("pamount"), call.name, MoneySign::Any, 2, true);
    const double signedCurr = checkedMoney(call.value("pamount_curr"), call.name, MoneySign::Any, 2);
    const QJsonObject item = firstRow(
        db,
        QStringLiteral("select customer_account_type_id t, currency_iso_code cur, document_number n, "
                       "case when customer_account_type_id = 1 then cus_debit_amount - cus_credit_amount else "
                       "sup_debit_amount - sup_credit_amount end orig, (select nvl(sum(amount), 0) from "
                       "customer_account_relation r where r.acc_guid_1 = a.guid or r.acc_guid_2 = a.guid) settled "
                       "from customer_account a where guid = :g and customer_id = :c"),
        {{"g", source}, {"c", from}});
    if (item.isEmpty())
        mdRefuse(-20001, QStringLiteral("Nincs ilyen folyószámla tétel: %1").arg(source));
    if (to <= 0 || to == from ||
        firstRow(db, QStringLiteral("select 1 x from customer where cus_id = :c"), {{"c", to}}).isEmpty())
        mdRefuse(-20001, QStringLiteral("Hibás cél partner"));
    const double orig = decimalNumber(item.value(QStringLiteral("orig")));
    if (signedAmount == 0 || (signedAmount < 0) != (orig < 0) ||
        (signedCurr != 0 && (signedCurr < 0) != (signedAmount < 0)))
        mdRefuse(-20110,
                 QStringLiteral("%1: az átvezetett összeg előjele nem egyezik a tételével").arg(call.name));
    // What moves is the part's size; each side's column says its direction.
    const double amount = qAbs(signedAmount);
    const double amountCurr = signedCurr == 0 ? amount : qAbs(signedCurr);
    if (amount > qAbs(orig) - decimalNumber(item.value(QStringLiteral("settled"))) + 0.005)
        mdRefuse(-20104, QStringLiteral("Az átvezetett összeg meghaladja a tétel nyitott összegét"));
    const qint64 type = integer(item.value(QStringLiteral("t")));
    const QString day = mdDay(call.value("pdate")) + QStringLiteral(" 00:00:00");
    refuseClosedDay(db, QJsonValue(day), CloseScope::Settlement);
    const qint64 id = nextKey(db, "kompenzal", "id");
    const QString guid = QStringLiteral("{KO-%1}").arg(id), number =
        QStringLiteral("KOMP-%1/%2").arg(ServerNow().date().year()).arg(id, 5, 10, QLatin1Char('0'));
    const QString sourceItem = QStringLiteral("{CA-KO-%1-1}").arg(id), targetItem = QStringLiteral("{CA-KO-%1-2}").arg(id);
    const QString side = type == 1 ? QStringLiteral("cus") : QStringLiteral("sup");
    const bool debit = orig > 0;
    inSavepoint(db, QStringLiteral("write_comp_to_other_customer"), [&] {
        execute(db,
                QStringLiteral("insert into kompenzal (id, guid, document_number, customer_id, customer_account_type_id, "
                               "booking_code, document_date, document_amount, document_amount_curr, currency_iso_code, "
                               "memo, source_account_guid, target_account_guid, source_document_number, "
                               "target_document_number, record_create_user_id, record_create_date) values (:id, :g, "
                               ":n, :c, :t, :k, :day, :a, :ac, :cur, :memo, :s, :tg, :sn, :tn, :u, sysdate)"),
                {{"id", id},
                 {"g", guid},
                 {"n", number},
                 {"c", to},
                 {"t", type},
                 {"k", text(call.value("pkomp_type"))},
                 {"day", day},
                 {"a", amount},
                 {"ac", amountCurr},
                 {"cur", item.value(QStringLiteral("cur"))},
                 {"memo", text(call.value("pdescription")).left(2000)},
                 {"s", source},
                 {"tg", targetItem},
                 {"sn", item.value(QStringLiteral("n"))},
                 {"tn", number},
                 {"u", call.userId}});
        // Each side's column is a fixed name; the moved part leaves the source and reaches the target.
        for (const auto &[guidOf, customer, sameSide] :
             {std::tuple{sourceItem, from, false}, std::tuple{targetItem, to, true}}) {
            const bool asDebit = sameSide ? debit : !debit;
            execute(db,
                    QStringLiteral("insert into customer_account (account_id, guid, customer_id, "
                                   "customer_account_type_id, document_type_id, comp_document_item_guid, "
                                   "document_number, filing_number, document_date, currency_iso_code, memo, "
                                   "variable_symbol, %1_%2_amount, %1_%2_amount_curr, record_create_user_id, "
                                   "record_create_date) values (:id, :g, :c, :t, 6, :comp, :n, :n2, :day, :cur, :memo, "
                                   ":vs, :a, :ac, :u, sysdate)")
                        .arg(side, asDebit ? QStringLiteral("debit") : QStringLiteral("credit")),
                    {{"id", nextKey(db, "customer_account", "account_id")},
                     {"g", guidOf},
                     {"c", customer},
                     {"t", type},
                     {"comp", guid},
                     {"n", number},
                     {"n2", number},
                     {"day", day},
                     {"cur", item.value(QStringLiteral("cur"))},
                     {"memo", text(call.value("pdescription")).left(2000)},
                     {"vs", text(call.value("pvariable_symbol"))},
                     {"a", amount},
                     {"ac", amountCurr},
                     {"u", call.userId}});
        }
        execute(db,
                QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                               "amount_curr, relation_date, compensate, record_create_user_id, record_create_date) "
                               "values (:g, :a, :b, :amount, :curr, :day, 'y', :u, sysdate)"),
                {{"g", QStringLiteral("{CR-KO-%1}").arg(id)},
                 {"a", source},
                 {"b", sourceItem},
                 {"amount", amount},
                 {"curr", amountCurr},
                 {"day", day},
                 {"u", call.userId}});
    });
    return QJsonObject();
}

// The documents of a compensation with what each side came from: the source item's
// and the target item's own documents.
QJsonValue mdCompensationItems(Database &db, const QString &guid)
{
    return db.executeQuery(
        QStringLiteral(
            "select k.guid, k.document_number, k.customer_account_type_id, b.booking_code, "
            "paramsname('INV_BOOKING_CODES', 1, b.book_id) book_description, k.customer_id, k.document_date, "
            "k.document_amount, k.document_amount_curr, k.currency_iso_code, k.memo, k.target_document_number, "
            "k.source_document_number, u.displayname user_name, k.record_create_date, k.source_account_guid, "
            "k.target_account_guid, s.bank_document_item_guid bank_document_item_guid1, "
            "t.bank_document_item_guid bank_document_item_guid2, s.cash_document_item_guid cash_document_item_guid1, "
            "s.cash_document_guid cash_document_guid1, t.cash_document_item_guid cash_document_item_guid2, "
            "t.cash_document_guid cash_document_guid2, nvl(s.inv_id, 0) source_inv_id, "
            "case when s.inv_id is not null and s.customer_account_type_id = 1 then 'S' end sorce_inv_typ, "
            "nvl(t.inv_id, 0) target_inv_id, "
            "case when t.inv_id is not null and t.customer_account_type_id = 1 then 'S' end target_inv_typ, "
            "case when s.document_type_id = 6 and s.comp_document_item_guid <> k.guid then s.comp_document_item_guid "
            "end comp_document_item_guid1, "
            "case when t.document_type_id = 6 and t.comp_document_item_guid <> k.guid then t.comp_document_item_guid "
            "end comp_document_item_guid2 "
            "from kompenzal k left join customer_account s on s.guid = k.source_account_guid "
            "left join customer_account t on t.guid = k.target_account_guid "
            "left join inv_booking_codes b on b.booking_code = k.booking_code "
            "left join users u on u.user_id = k.record_create_user_id where k.guid = :g"),
        bindList({{"g", guid}}));
}

// The list of the window of miscellaneous items: the filters of the document (account kind,
// ticked titles, partner, dates in the client's short date format, number prefix, deleted
// "" both / "y" only / "n" none), compensation documents too with "comp_too" "y".
QJsonObject mdList(Database &db, const QJsonObject &doc)
{
    const qint64 kind = integer(memberOf(doc, QStringLiteral("customer_account_type")));
    const qint64 customer = integer(memberOf(doc, QStringLiteral("customer_id")));
    QStringList titles;
    for (const QString &id : text(memberOf(doc, QStringLiteral("pretence_ids"))).split(u',', Qt::SkipEmptyParts))
        if (const qint64 n = id.trimmed().toLongLong(); n > 0)
            titles << QString::number(n);
    const QString format = text(memberOf(doc, QStringLiteral("ShortDateFormat")));
    const auto day = [&](const char *name) -> QJsonValue {
        const QString shown = text(memberOf(doc, QLatin1String(name))).trimmed();
        if (shown.isEmpty())
            return QJsonValue();
        const QDate d = clientDate(shown, format);
        if (!d.isValid())
            mdRefuse(-20001, QStringLiteral("Hibás dátum: %1").arg(shown));
        return d.toString(Qt::ISODate);
    };
    const QJsonValue from = day("date_from"), to = day("date_to");
    const QString number = text(memberOf(doc, QStringLiteral("document_number"))).trimmed().toUpper();
    const QString deleted = text(memberOf(doc, QStringLiteral("deleted"))).trimmed().toLower();
    const bool comps = text(memberOf(doc, QStringLiteral("comp_too"))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    const QString common = QStringLiteral(
        "(:kind = 0 or %1.customer_account_type_id = :kind) and (:cus = 0 or %1.customer_id = :cus) and "
        "(:dfrom is null or substr(%1.document_date, 1, 10) >= :dfrom) and (:dto is null or "
        "substr(%1.document_date, 1, 10) <= :dto) and (:num is null or upper(%1.document_number) like :num || '%%')");
    QString sql = QStringLiteral(
        "select m.guid, m.document_number, m.document_date, b.booking_code, paramsname('INV_BOOKING_CODES', 1, "
        "m.pretence_id) pretence_description, c.cus_name, m.document_amount, (select iso_code from currency where "
        "currency_id = def_currency()) def_curr_code, m.document_amount_curr, m.currency_iso_code, "
        "m.invoice_number, m.memo, u.displayname user_name, m.deleted, 'M' tabletype, m.storno_flag, "
        "m.customer_account_type_id from misc_document m left join customer c on c.cus_id = m.customer_id left join "
        "inv_booking_codes b on b.book_id = m.pretence_id left join users u on u.user_id = m.record_create_user_id "
        "where ") + common.arg(QStringLiteral("m")).replace(QStringLiteral("%%"), QStringLiteral("%")) +
        QStringLiteral(" and (:titles is null or instr(',' || :titles || ',', ',' || m.pretence_id || ',') > 0)") +
        (deleted == QLatin1String("y")   ? QStringLiteral(" and m.deleted is not null")
         : deleted == QLatin1String("n") ? QStringLiteral(" and m.deleted is null")
                                         : QString());
    if (comps)
        sql += QStringLiteral(
                   " union all select k.guid, k.document_number, k.document_date, k.booking_code, b.description, "
                   "c.cus_name, k.document_amount, (select iso_code from currency where currency_id = def_currency()), "
                   "k.document_amount_curr, k.currency_iso_code, null, k.memo, u.displayname, null, 'K', null, "
                   "k.customer_account_type_id from kompenzal k left join customer c on c.cus_id = k.customer_id "
                   "left join inv_booking_codes b on b.booking_code = k.booking_code left join users u on u.user_id "
                   "= k.record_create_user_id where ") +
               common.arg(QStringLiteral("k")).replace(QStringLiteral("%%"), QStringLiteral("%")) +
               QStringLiteral(" and (:titles is null or b.book_id is null or instr(',' || :titles || ',', ',' || "
                              "b.book_id || ',') > 0)") +
               (deleted == QLatin1String("y") ? QStringLiteral(" and 1 = 0") : QString());
    sql += QStringLiteral(" order by 3, 2");
    return db.executeQuery(sql, bindList({{"kind", kind},
                                          {"cus", customer},
                                          {"dfrom", from},
                                          {"dto", to},
                                          {"num", number.isEmpty() ? QJsonValue() : QJsonValue(number)},
                                          {"titles", titles.isEmpty() ? QJsonValue() : QJsonValue(titles.join(u','))}}));
}

// Deletes a miscellaneous document that nothing settled yet: its account item goes, the
// document keeps its deleted mark.
QJsonObject mdDelete(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("pguid")).trimmed();
    const QJsonObject docRow =
        firstRow(db, QStringLiteral("select acc_guid, deleted, storno_flag from misc_document where guid = :g"),
                 {{"g", guid}});
    if (docRow.isEmpty())
        mdRefuse(-20001, QStringLiteral("Nincs ilyen bizonylat: %1").arg(guid));
    if (isSet(docRow.value(QStringLiteral("deleted"))) || isSet(docRow.value(QStringLiteral("storno_flag"))))
        mdRefuse(-20001, QStringLiteral("Törölt vagy sztornózott tétel nem törölhető"));
    const QString account = text(docRow.value(QStringLiteral("acc_guid")));
    if (!account.isEmpty() &&
        !firstRow(db,
                  QStringLiteral("select 1 x from customer_account_relation where acc_guid_1 = :a or acc_guid_2 = :a"),
                  {{"a", account}})
             .isEmpty())
        mdRefuse(-20001, QStringLiteral("Kiegyenlített tétel nem törölhető; előbb a kiegyenlítést kell törölni"));
    inSavepoint(db, QStringLiteral("delete_misc_document"), [&] {
        execute(db, QStringLiteral("delete from customer_account where guid = :a"), {{"a", account}});
        execute(db,
                QStringLiteral("update misc_document set deleted = 'y', record_modify_user_id = :u, "
                               "record_modify_date = sysdate where guid = :g"),
                {{"u", call.userId}, {"g", guid}});
    });
    return {};
}

void setupMiscDocuments(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("compensation_document.get_comp_documnet_items"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return mdCompensationItems(db, text(p.at(0))); });
    server.registerMethod(QStringLiteral("misc_document.get_misc_documnet_list"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        // Without a document's guid the call lists the documents by the window's filters.
        if (memberOf(doc, QStringLiteral("pguid")).isUndefined())
            return mdList(db, doc);
        const QString guid = text(memberOf(doc, QStringLiteral("pguid")));
        return db.executeQuery(
            QStringLiteral("select m.guid, m.document_number, m.customer_account_type_id, c.cus_name, m.customer_id, "
                           "m.document_amount, m.document_amount_curr, m.document_date, m.memo, m.memo1, "
                           "m.invoice_number, m.pretence_id, m.variable_symbol, m.currency_iso_code, m.order_number, "
                           "m.cost_center_id, m.acc_guid from misc_document m left join customer c on c.cus_id = "
                           "m.customer_id where m.guid = :g"),
            bindList({{"g", guid}}));
    });
    db.registerProcedure(QStringLiteral("pkg_comp_misc_document.insert_misc_document"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return mdInsert(d, call); });
    db.registerProcedure(QStringLiteral("pkg_comp_misc_document.delete_misc_document"), declaredWrites(), &mdDelete);
    db.registerProcedure(QStringLiteral("pkg_comp_misc_document.update_misc_document"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return mdUpdate(d, call); });
    db.registerProcedure(QStringLiteral("pkg_comp_misc_document.write_comp_to_other_customer"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return mdTransfer(d, call); });
    // The re-sends of a compensation or a miscellaneous document go to the synchronisation's
    // send list, as the other documents do.
    for (const auto &[procedure, kind, table] :
         {std::tuple{"pkg_comp_misc_document.SYNC_compensation_document", "COMP", "kompenzal"},
          std::tuple{"pkg_comp_misc_document.SYNC_misc_document", "MISC", "misc_document"}}) {
        const QString k = QLatin1String(kind), t = QLatin1String(table);
        db.registerProcedure(QLatin1String(procedure),
                             byData("the first support level, or the miscellaneous documents' change rights",
                                    {"account_mod_customer", "account_mod_supplier"}),
                             [k, t](Database &d, const ProcedureCall &call) {
            requireSupportLevel1OrRight(d, call.userId,
                                        {QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")});
            const QString guid = text(call.value("pguID"));
            // The table name comes from the fixed list above.
            if (firstRow(d, QStringLiteral("select 1 x from %1 where guid = :g").arg(t), {{"g", guid}}).isEmpty())
                mdRefuse(-20001, QStringLiteral("Nincs ilyen bizonylat: %1").arg(guid));
            execute(
                d,
                QStringLiteral(
                    "insert into inv_batch_send (send_id, kind, inv_id, cash_doc_guid, car_id, overwrite, "
                    "usr_id, sent_at) values (:nk, "
                    ":k, null, :g, null, :o, :u, sysdate)"),
                {{"nk", nextKey(d, "inv_batch_send", "send_id")},
                 {"k", k},
                 {"g", guid},
                 {"o", call.value("pOVERWRITE")},
                 {"u", call.userId}});
            return QJsonObject();
        });
    }
    db.registerProcedure(QStringLiteral("get_kompenzal_jogc"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        const QJsonObject row = firstRow(
            d, QStringLiteral("select book_id from misc_balancing_title where vs_tk_type = :t and komp_type = :k"),
            {{"t", text(call.value("pvs_tk_type")).trimmed().toUpper()},
             {"k", text(call.value("pkomp_type")).trimmed().toUpper()}});
        return QJsonObject{{QStringLiteral("RESULT"), row.isEmpty() ? QJsonValue() : row.value(QStringLiteral("book_id"))}};
    });
    const RightNeed modify{{QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}};
    requireRightsFor(db, {{"pkg_comp_misc_document.insert_misc_document", modify},
                          {"pkg_comp_misc_document.update_misc_document", modify},
                          {"pkg_comp_misc_document.write_comp_to_other_customer", modify},
                          {"pkg_comp_misc_document.delete_misc_document", modify},
                          {"misc_document.get_misc_documnet_list",
                           {{QStringLiteral("account_query_customer"), QStringLiteral("account_query_supplier"),
                             QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier")}}}});
}

} // namespace

const AreaRegistration miscDocumentsArea("financemiscdocuments", &setupMiscDocuments);

} // namespace qiro::server
