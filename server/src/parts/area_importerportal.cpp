// The importer's parts portal as the stand-in fakes it behind connectclient: a dealer user
// logs in by the own user id and gets the portal account (customer, make, portal user and
// site), the part groups and order types; parts are searched by number and group, their
// data, replacements and sales history read; a portal order lives as a temporary voucher of
// the account's customer until it is sent and becomes a buyer order at the importer. Every
// call on a voucher or an order checks that it is the logged-in dealer's, and the portal
// values of the items (part, prices, stock) come from the catalogue, never from the client.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "importerportal.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace qiro::server {

// Looks the account up by the session's user id alone, so a caller cannot name somebody else's. It
// hands back the whole yrc_account row, and a user without one gets an exception, not an empty
// object, so callers may read fields such as cus_id without testing first. It stands outside the
// unnamed namespace and can be called from other areas too.
QJsonObject importerPortalAccount(Database &db, const RpcContext &ctx)
{
    // Comes before the query, so it has run even when the lookup ends in the exception below.
    noteRightAsked();
    const QJsonObject row = firstRow(
        db, QStringLiteral("select * from yrc_account where usr_id = :u"), {{"u", ctx.session.userId}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A felhasználónak nincs importőri portál fiókja."), -20900);
    return row;
}

namespace {

// Several calls below use this only for its exception and drop the row: the call itself is the
// check that the user has a portal account, so it must stay even where the result looks unneeded.
QJsonObject ipAccount(Database &db, const RpcContext &ctx)
{
    return importerPortalAccount(db, ctx);
}

// The customer id comes from the account row, not from a call's arguments. The voucher and order
// checks below compare with this value.
qint64 ipCustomer(Database &db, const RpcContext &ctx)
{
    return integer(ipAccount(db, ctx).value(QStringLiteral("cus_id")));
}

// The portal's parts orders are for an account the importer gave the parts flag.
void ipRequirePartsFlag(Database &db, const RpcContext &ctx)
{
    // Only the exact text "y" passes; an empty flag or "n" is refused. A user with no account at
    // all does not get this far, because ipAccount throws its own error (-20900) first.
    if (text(ipAccount(db, ctx).value(QStringLiteral("yrc_buyer_order"))) != QLatin1String("y"))
        throw SecurityError(
            QStringLiteral("Access denied: the importer portal account has no parts orders (yrc_buyer_order)"), -20403);
}

// A temporary voucher of the logged-in dealer.
void ipOwnVoucher(Database &db, const RpcContext &ctx, qint64 temp)
{
    // One query tests the id and the customer together, so a voucher that does not exist and one
    // of another customer give the same error, and the reply does not tell which it was. Call it
    // before reading or writing anything by a temp_id that came from the client.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_move_temp_head where temp_id = :t and cus_id = :c"),
                 {{"t", temp}, {"c", ipCustomer(db, ctx)}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A portál bizonylat nem létezik: %1").arg(temp), -20900);
}

// Brings a typed part number to the form the voucher items are stored in: " ab12 " becomes "AB12".
// The queries put upper() around the catalogue's column, so the two sides meet whatever the case.
QString ipNumber(const QJsonValue &v)
{
    return text(v).trimmed().toUpper();
}

// A JSON number is taken as it is; a text may have a decimal comma, so "2,5" gives 2.5. Text that
// is no number gives 0, which ipWriteItem then refuses as a quantity.
double ipDouble(const QJsonValue &v)
{
    return v.isDouble() ? v.toDouble() : text(v).replace(u',', u'.').toDouble();
}

// Answers res 1 with the account's fields, or res 2 when the user id is not the session's or has
// no account. The two refusals look alike to the client.
QJsonValue ipLogin(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The portal takes only the session's own user.
    if (integer(p.at(0)) != ctx.session.userId)
        return QJsonObject{{QStringLiteral("res"), 2}};
    // Queries the table itself and does not go through ipAccount, because a missing account has to
    // come back as res 2 here and not as an exception.
    const QJsonObject a =
        firstRow(db, QStringLiteral("select * from yrc_account where usr_id = :u"), {{"u", ctx.session.userId}});
    if (a.isEmpty())
        return QJsonObject{{QStringLiteral("res"), 2}};
    QJsonObject reply{{QStringLiteral("res"), 1}};
    // The importer's yes flags travel as "y" or the empty text.
    for (const char *name : {"username", "userid", "site_id", "yrc_buyer_order", "yrc_gwe", "yrc_gwe_admin",
                             "yrc_ncar", "yrc_news_admin", "self_site_name", "brand_id", "cus_id", "cus_name",
                             "self_site"}) {
        const QString key = QString::fromLatin1(name);
        const QJsonValue value = a.value(key);
        // Only the keys starting with yrc_ are turned into text. The others keep their JSON type,
        // so an id such as cus_id stays a number if the row holds one.
        reply.insert(key, key.startsWith(QLatin1String("yrc_")) ? QJsonValue(text(value)) : value);
    }
    return reply;
}

// The lists are the same for every account; the account is read only to refuse users who have
// none. The prefix IMP must agree with the one ipSend puts in front of order numbers and the
// prefix_id that ipPrintDatas returns.
QJsonValue ipClientCache(Database &db, RpcContext &ctx)
{
    ipAccount(db, ctx);
    return QJsonObject{
        {QStringLiteral("artgroups"),
         db.executeQuery(QStringLiteral("select artgroup_id, description from yrc_artgroup order by artgroup_id"), {})},
        {QStringLiteral("buyerordertypes"),
         db.executeQuery(QStringLiteral("select id, nev from yrc_order_type order by id"), {})},
        {QStringLiteral("borderprefix"), QStringLiteral("IMP")}};
}

// The text relies on the aliases a for yrc_article and g for yrc_artgroup, so a query using it
// must join them under these names. The column aliases are the field names the client receives,
// and repl is 'y' as soon as one replacement row exists for the part.
const QString kIpSearchColumns = QStringLiteral(
    "a.priority, g.code artgroup_code, a.art_number, a.artname, a.sellprice_n, a.sellprice_b, a.free_store, "
    "a.all_store, case when exists (select 1 from yrc_article_repl r where r.art_id = a.art_id) then 'y' else 'n' "
    "end repl, a.dealer_voc, a.dealer_price, a.discount_percent discount_percent_cus, a.hospice, a.kozos_keszlet, "
    "a.pricelist, a.min_order_quantity, a.ford_eurocode, a.ford_return_price, a.art_id");

// Finds the parts whose number begins with the typed text, best priority value first in ascending
// order. Group 0 means all groups; any other id narrows the list to that group.
QJsonValue ipArtSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    ipAccount(db, ctx);
    QString number = ipNumber(p.at(1));
    // Both characters are wildcards in LIKE. Taking them out keeps the search a plain prefix
    // search: "ab%1" looks for numbers that begin with "AB1". With nothing left the pattern is
    // only '%', and the group alone decides.
    number.replace(u'%', QString()).replace(u'_', QString());
    // Only the %1 marker is filled by arg; the '%' in the LIKE pattern has no digit after it and
    // stays. The number and the group are bound, not written into the SQL text.
    return QJsonObject{
        {QStringLiteral("art_search_result"),
         db.executeQuery(QStringLiteral("select %1 from yrc_article a left join yrc_artgroup g on g.artgroup_id = "
                                        "a.artgroup_id where upper(a.art_number) like :n || '%' and (:g = 0 or "
                                        "a.artgroup_id = :g) order by a.priority, a.art_number")
                             .arg(kIpSearchColumns),
                         bindList({{"n", number}, {"g", integer(p.at(2))}}))}};
}

// Takes the part's id from the second argument and returns one flat object for the part plus a
// list of its replacements. Some fields change name on the way: dealer_voc goes out as voc and
// hospice as storetype.
QJsonValue ipArtDatas(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    ipAccount(db, ctx);
    // The left join keeps a part whose group is missing; its agroup is then null.
    const QJsonObject a = firstRow(
        db,
        QStringLiteral("select a.*, g.description agroup from yrc_article a left join yrc_artgroup g on g.artgroup_id "
                       "= a.artgroup_id where a.art_id = :a"),
        {{"a", integer(p.at(1))}});
    if (a.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen portál cikk."), -20900);
    // In the replacement query the alias a is the replacing part, not the one asked for, which is
    // r.art_id. The inner join leaves out a replacement that is not in the catalogue itself, and a
    // part without replacements gives an empty list.
    return QJsonObject{
        {QStringLiteral("art_number"), a.value(QStringLiteral("art_number"))},
        {QStringLiteral("artname"), a.value(QStringLiteral("artname"))},
        {QStringLiteral("agroup"), a.value(QStringLiteral("agroup"))},
        {QStringLiteral("sellprice_n"), a.value(QStringLiteral("sellprice_n"))},
        {QStringLiteral("sellprice_b"), a.value(QStringLiteral("sellprice_b"))},
        {QStringLiteral("dealer_price"), a.value(QStringLiteral("dealer_price"))},
        {QStringLiteral("voc"), a.value(QStringLiteral("dealer_voc"))},
        {QStringLiteral("free_store"), a.value(QStringLiteral("free_store"))},
        {QStringLiteral("all_store"), a.value(QStringLiteral("all_store"))},
        {QStringLiteral("storetype"), a.value(QStringLiteral("hospice"))},
        {QStringLiteral("art_datas_result"),
         db.executeQuery(QStringLiteral("select r.priority, g.code artgroup_code, a.art_number, a.artname, "
                                        "a.sellprice_n, a.sellprice_b, a.free_store, a.dealer_voc voc, a.dealer_price, "
                                        "a.art_id from yrc_article_repl r join yrc_article a on a.art_id = "
                                        "r.repl_art_id left join yrc_artgroup g on g.artgroup_id = a.artgroup_id "
                                        "where r.art_id = :a order by r.priority"),
                         bindList({{"a", integer(p.at(1))}}))}};
}

// Builds one row with the quantities s0 to s11 and beside it the month names d0 to d11. Index 0 is
// the current month by the server's date and 11 the oldest. The part id is the first argument
// here, while ipArtDatas has it second.
QJsonValue ipSellHistory(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    ipAccount(db, ctx);
    QJsonObject out;
    QStringList columns;
    const QDate today = serverToday(db);
    // The label and the column of a month are made in the same pass, so d and s with the same
    // index belong together. In March 2024, m = 0 gives d0 "2024.03" and m = 3 gives d3 "2023.12".
    for (int m = 0; m < 12; ++m) {
        out.insert(QStringLiteral("d%1").arg(m), today.addMonths(-m).toString(QStringLiteral("yyyy.MM")));
        // Both %1 markers take the month, so m = 2 sums month_no 2 into s2. The coalesce turns a
        // month without sales into 0, as a sum over no rows is null.
        columns << QStringLiteral("coalesce((select sum(quantity) from yrc_sell_history where art_id = :a and "
                                  "month_no = %1), 0) s%1")
                       .arg(m);
    }
    out.insert(QStringLiteral("ReadSellHistory_result"),
               db.executeQuery(QStringLiteral("select ") + columns.join(QStringLiteral(", ")),
                               bindList({{"a", integer(p.at(0))}})));
    return out;
}

// The items of a voucher with what the catalogue knows of their numbers: an unknown number
// has no part.
QJsonValue ipLoadMoveTemp(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // A negative id is treated like 0, the new order, and so skips the ownership check that any
    // real id must pass.
    const qint64 temp = std::max<qint64>(0, integer(p.at(0)));
    // A new order (0) has no rows but the columns all the same.
    if (temp > 0)
        ipOwnVoucher(db, ctx, temp);
    // For a new order no head is found, and the two text fields below are read from an empty
    // object.
    const QJsonObject head =
        firstRow(db, QStringLiteral("select own_order_number, memo, order_type from yrc_move_temp_head where temp_id = :t"),
                 {{"t", temp}});
    // Prices and stock are read afresh from the catalogue at every load; the voucher keeps only
    // number, quantity, memo and position. With 3 pieces free and 4 ordered has_store is 'n', and
    // a dealer price of 12.35 for 3 pieces gives dealer_netto 37.05. The left join keeps an item
    // with an unknown number: its art_id and prices are null and its dealer_netto is 0.
    return QJsonObject{
        {QStringLiteral("OWN_ORDER_NUMBER"), text(head.value(QStringLiteral("own_order_number")))},
        {QStringLiteral("MEMO"), text(head.value(QStringLiteral("memo")))},
        {QStringLiteral("ORDER_TYPE"), head.value(QStringLiteral("order_type"))},
        {QStringLiteral("ITEMS"),
         db.executeQuery(
             QStringLiteral(
                 "select i.item_id, a.art_id, i.art_number, i.quantity, a.artname art_name, case when "
                 "coalesce(a.free_store, 0) >= i.quantity then 'y' else 'n' end has_store, case when exists (select 1 "
                 "from yrc_article_repl r where r.art_id = a.art_id) then 'y' else 'n' end has_replace, '' info, "
                 "a.sellprice_n customer_price_n, a.sellprice_b customer_price_b, a.dealer_price, a.dealer_voc, "
                 "round(coalesce(a.dealer_price, 0) * i.quantity, 2) dealer_netto, a.free_store, a.kozos_keszlet, "
                 "a.hospice, i.memo, a.min_order_quantity from yrc_move_temp_item i left join yrc_article a on "
                 "upper(a.art_number) = upper(i.art_number) where i.temp_id = :t order by i.position, i.item_id"),
             bindList({{"t", temp}}))}};
}

// Creates a voucher when the id is 0 or less, otherwise changes an existing one. Either way it
// returns the id, which the client needs for the item calls that follow.
QJsonValue ipWriteHead(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 customer = ipCustomer(db, ctx);
    qint64 temp = integer(p.at(0));
    // No chosen type (0 or less) is stored as null. A voucher may wait without a type; ipSend is
    // where one is demanded.
    const QJsonValue type = integer(p.at(5)) > 0 ? QJsonValue(integer(p.at(5))) : QJsonValue();
    if (temp > 0) {
        ipOwnVoucher(db, ctx, temp);
        // Only the dealer's own number, the type and the memo can change afterwards. Customer,
        // brand, user and creation day stay as they were at the insert.
        execute(db,
                QStringLiteral("update yrc_move_temp_head set own_order_number = :n, order_type = :t, memo = :m where "
                               "temp_id = :h"),
                {{"n", text(p.at(4)).trimmed()}, {"t", type}, {"m", text(p.at(6))}, {"h", temp}});
        return temp;
    }
    // The duplicate check on the own order number is not made here but at sending, so a
    // half-finished voucher can be saved with any number.
    temp = nextKey(db, "yrc_move_temp_head", "temp_id");
    execute(db,
            QStringLiteral("insert into yrc_move_temp_head (temp_id, cus_id, brand_id, userid, own_order_number, "
                           "order_type, memo, cre_date) values (:h, :c, :b, :u, :n, :t, :m, :d)"),
            {{"h", temp},
             {"d", voucherDayText(serverToday(db))},
             {"c", customer},
             {"b", integer(p.at(1))},
             {"u", integer(p.at(3))},
             {"n", text(p.at(4)).trimmed()},
             {"t", type},
             {"m", text(p.at(6))}});
    return temp;
}

// Stores one line and returns its id. The number is not looked up in the catalogue, so an unknown
// part can be saved and shows up without part data in ipLoadMoveTemp.
QJsonValue ipWriteItem(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 temp = integer(p.at(0));
    ipOwnVoucher(db, ctx, temp);
    const qint64 item = integer(p.at(1));
    const QString number = ipNumber(p.at(2));
    const double quantity = ipDouble(p.at(3));
    // An empty number or a quantity of zero or below is refused before anything is written. A line
    // is taken off with ipDeleteItem, not by setting its quantity to 0.
    if (number.isEmpty() || quantity <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás tétel: %1").arg(number), -20900);
    const Binds values{{"i", item},       {"t", temp},
                       {"n", number},     {"q", quantity},
                       {"m", text(p.at(4)).left(100)}, {"p", integer(p.at(5))}};
    // An item id counts only together with the voucher that passed the check above, so an id from
    // another voucher cannot be used to change that voucher's line. Such an id, or one already
    // deleted, leads to the insert below.
    if (item > 0 &&
        !firstRow(db, QStringLiteral("select 1 x from yrc_move_temp_item where item_id = :i and temp_id = :t"),
                  {{"i", item}, {"t", temp}})
             .isEmpty()) {
        execute(db,
                QStringLiteral("update yrc_move_temp_item set art_number = :n, quantity = :q, memo = :m, position = :p "
                               "where item_id = :i and temp_id = :t"),
                values);
        return item;
    }
    // The new line gets a fresh id even if the client sent one, so the caller must go on with the
    // returned id.
    const qint64 id = nextKey(db, "yrc_move_temp_item", "item_id");
    execute(db,
            QStringLiteral("insert into yrc_move_temp_item (item_id, temp_id, art_number, quantity, memo, position) "
                           "values (:i, :t, :n, :q, :m, :p)"),
            {{"i", id}, {"t", temp}, {"n", number}, {"q", quantity}, {"m", text(p.at(4)).left(100)}, {"p", integer(p.at(5))}});
    return id;
}

// The client sends only the item id, so the voucher is found through the item's row and then
// checked for ownership before the delete.
QJsonValue ipDeleteItem(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 item = integer(p.at(0));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select temp_id from yrc_move_temp_item where item_id = :i"), {{"i", item}});
    // An item that is already gone is no error: deleting the same line twice simply returns null
    // the second time.
    if (row.isEmpty())
        return QJsonValue();
    ipOwnVoucher(db, ctx, integer(row.value(QStringLiteral("temp_id"))));
    execute(db, QStringLiteral("delete from yrc_move_temp_item where item_id = :i"), {{"i", item}});
    return QJsonValue();
}

QJsonValue ipDeleteHead(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 temp = integer(p.at(0));
    ipOwnVoucher(db, ctx, temp);
    // The items go with their head. Items left behind could no longer be reached through
    // ipOwnVoucher, which needs the head row.
    execute(db, QStringLiteral("delete from yrc_move_temp_item where temp_id = :t"), {{"t", temp}});
    execute(db, QStringLiteral("delete from yrc_move_temp_head where temp_id = :t"), {{"t", temp}});
    return QJsonValue();
}

// A number is taken only by a sent order of the same customer, without regard to case or outer
// blanks: with "AB-1" sent, " ab-1" is not free. Waiting vouchers are not looked at, and other
// customers may use the same number.
bool ipNumberFree(Database &db, const QString &number, qint64 customer)
{
    return firstRow(db,
                    QStringLiteral("select 1 x from yrc_buyer_order_head where cus_id = :c and upper(own_order_number) "
                                   "= upper(:n)"),
                    {{"c", customer}, {"n", number.trimmed()}})
        .isEmpty();
}

// Note the sense of the reply: res 1 means the number is free, res 0 that an order already has it.
// ipSend asks the same question again, since an order may have been sent in between.
QJsonValue ipCheckDuplicate(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    return QJsonObject{{QStringLiteral("res"), ipNumberFree(db, text(p.at(0)), ipCustomer(db, ctx)) ? 1 : 0}};
}

// Turns a voucher into a buyer order: check, write the head, copy the lines, then remove the
// voucher. The own number, type and memo come from this call's arguments, not from what
// ipWriteHead stored on the voucher.
QJsonValue ipSend(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 temp = integer(p.at(0));
    ipOwnVoucher(db, ctx, temp);
    const qint64 customer = ipCustomer(db, ctx);
    const QString own = text(p.at(3)).trimmed();
    // All refusals come before the first insert, so a refused sending leaves the voucher as it was
    // and it can be corrected and sent again.
    if (own.isEmpty() || integer(p.at(4)) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzik a saját rendelési szám vagy a rendelés típus."), -20900);
    if (!ipNumberFree(db, own, customer))
        throw DatabaseError(QStringLiteral("ORA-20900: Már van rendelés ezzel a számmal: %1").arg(own), -20900);
    const qint64 head = nextKey(db, "yrc_buyer_order_head", "head_id");
    // Head 42 in 2025 gives IMP/2025/000042; an id above 999999 just makes the number longer.
    // ipPrintDatas cuts the year out of characters 5 to 8, so a prefix of another length has to be
    // changed there too.
    const QString number = QStringLiteral("IMP/%1/%2").arg(serverToday(db).year()).arg(head, 6, 10, QLatin1Char('0'));
    execute(db,
            QStringLiteral("insert into yrc_buyer_order_head (head_id, order_number, cus_id, own_order_number, "
                           "order_type, memo, userid, site_id, cre_date) values (:h, :n, :c, :o, :t, :m, :u, :s, :d)"),
            {{"h", head},
             {"n", number},
             {"c", customer},
             {"o", own},
             {"t", integer(p.at(4))},
             {"m", text(p.at(5))},
             {"u", integer(p.at(1))},
             {"s", integer(p.at(2))},
             {"d", voucherDayText(serverToday(db))}});
    // The order's items get ids of their own: the voucher's come round again once it is gone.
    for (const QJsonObject &line :
         select(db, QStringLiteral("select item_id from yrc_move_temp_item where temp_id = :t order by position, item_id"),
                {{"t", temp}}))
        execute(db,
                QStringLiteral("insert into yrc_buyer_order_item (item_id, head_id, art_id, art_number, artname, "
                               "quantity, price, memo) select :n, :h, a.art_id, i.art_number, a.artname, i.quantity, "
                               "a.dealer_price, i.memo from yrc_move_temp_item i left join yrc_article a on "
                               "upper(a.art_number) = upper(i.art_number) where i.item_id = :i"),
                {{"n", nextKey(db, "yrc_buyer_order_item", "item_id")},
                 {"h", head},
                 {"i", integer(line.value(QStringLiteral("item_id")))}});
    // The voucher can go only now, as the copying above reads its item rows. Once it is gone, a
    // second sending of the same id fails at ipOwnVoucher.
    execute(db, QStringLiteral("delete from yrc_move_temp_item where temp_id = :t"), {{"t", temp}});
    execute(db, QStringLiteral("delete from yrc_move_temp_head where temp_id = :t"), {{"t", temp}});
    // The reply carries the number with two blanks after it, while the stored order_number has
    // none; trim it before comparing the two.
    return QJsonObject{{QStringLiteral("BUYER_ORDER_NUMBER"), number + QStringLiteral("  ")},
                       {QStringLiteral("BUYER_ORDER_HEAD_ID"), head}};
}

// A dealer's supplier order copied onto a new portal voucher, its lines by part number.
QJsonValue ipSupplierOrderToTemp(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 customer = ipCustomer(db, ctx);
    const qint64 order = integer(p.at(0));
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) n, memo from supplier_order_head "
                       "where supplier_order_head_id = :o"),
        {{"o", order}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A szállítói rendelés nem létezik: %1").arg(order), -20900);
    // The copy gets no own order number and no order type. Both can be added with ipWriteHead and
    // must be given at ipSend. The supplier order itself is only read.
    const qint64 temp = nextKey(db, "yrc_move_temp_head", "temp_id");
    execute(db,
            QStringLiteral("insert into yrc_move_temp_head (temp_id, cus_id, brand_id, userid, memo, cre_date) values "
                           "(:h, :c, :b, :u, :m, :d)"),
            {{"h", temp}, {"d", voucherDayText(serverToday(db))}, {"c", customer}, {"b", integer(p.at(1))}, {"u", integer(p.at(3))}, {"m", head.value(QStringLiteral("memo"))}});
    // Positions count from 0 in the order of item_no, so the voucher lists the lines as the
    // supplier order does.
    int position = 0;
    for (const QJsonObject &line :
         select(db,
                QStringLiteral("select a.art_number, o.ordered_quantity, o.memo from supplier_order o join article a on "
                               "a.art_id = o.art_id where o.supplier_order_head_id = :o and o.order_state_id < 90 "
                               "order by o.item_no"),
                {{"o", order}})) {
        // The line carries over number, quantity and memo but no price: the number is what ties it
        // to the portal's catalogue, whose prices ipLoadMoveTemp shows. Lines with an
        // order_state_id of 90 or more were already left out by the query.
        execute(db,
                QStringLiteral("insert into yrc_move_temp_item (item_id, temp_id, art_number, quantity, memo, position) "
                               "values (:i, :t, :n, :q, :m, :p)"),
                {{"i", nextKey(db, "yrc_move_temp_item", "item_id")},
                 {"t", temp},
                 {"n", text(line.value(QStringLiteral("art_number"))).toUpper()},
                 {"q", line.value(QStringLiteral("ordered_quantity"))},
                 {"m", text(line.value(QStringLiteral("memo"))).left(100)},
                 {"p", position++}});
    }
    return temp;
}

// Gives the head and the lines of a sent order for printing. It works on yrc_buyer_order_head ids,
// so a voucher has to go through ipSend before it can be printed.
QJsonValue ipPrintDatas(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 customer = ipCustomer(db, ctx);
    const qint64 head = integer(p.at(0));
    // The order is matched with the account's customer, as ipOwnVoucher does for vouchers. The
    // queries below filter by head_id alone and depend on this check.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_buyer_order_head where head_id = :h and cus_id = :c"),
                 {{"h", head}, {"c", customer}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A portál rendelés nem létezik: %1").arg(head), -20900);
    // Amounts come from the price saved at sending: 3 pieces at 12.50 give netto and value 37.50
    // and, at the rate of 0.2, tax_value 7.50. A line without a price counts as 0 in these sums.
    // Some columns appear twice under different names, such as art_number_o and art_number, so
    // renaming one does not replace the other.
    return QJsonObject{
        {QStringLiteral("pHeadDatas"),
         db.executeQuery(
             QStringLiteral("select h.order_number order_num, h.own_order_number cus_ord_num, h.cre_date order_cre_date, "
                            "'Importér Slovakia s.r.o.' site_name, 'Prievozská 4' site_address, '821 09 Bratislava' "
                            "site_city, '35700001' site_ico, 'SK2020000001' site_eu_cessnum, a.cus_name, '' cus_address, "
                            "'' cus_city, '' cus_ico, '' cus_eu_cessnum, h.memo, 'EUR' currency_code, "
                            // What a print through the dealer's own order format reads: the
                            // order as the dealer's supplier order to the importer.
                            "1 inv_lang_id, 'IMP' prefix_id, cast(substr(h.order_number, 5, 4) as integer) "
                            "prefix_year, h.head_id prefix_serial, a.cus_id cus_code, '' cus_city2, '' cus_postcode, "
                            "'' cus_tel, '' main_email, 0 print_count, a.username cus_link_name, '' "
                            "cus_link_person_number, 5 order_type_id, 'SK' cus_country, '' cus_paytype, '' "
                            "shipment_type, 'N' encrypt_artnumber from yrc_buyer_order_head h join yrc_account a on "
                            "a.cus_id = h.cus_id where h.head_id = :h"),
             bindList({{"h", head}}))},
        {QStringLiteral("pItemDatas"),
         db.executeQuery(QStringLiteral("select art_number art_number_o, artname art_name, 'ks' unit, quantity "
                                        "ordered_quantity, memo, price order_price, 0 order_discount, round(coalesce(price, "
                                        "0) * quantity, 2) netto, round(coalesce(price, 0) * quantity, 2) value, "
                                        "round(coalesce(price, 0) * quantity * 0.2, 2) tax_value, art_id, art_number, "
                                        "artname description, quantity, 'ks' unitname, price from "
                                        "yrc_buyer_order_item where head_id = :h order by item_id"),
                         bindList({{"h", head}}))}};
}

// Ties the functions above to their connectclient names in two groups: those that need only a
// portal account and those that also need the parts flag. The handlers keep a reference to the
// server's database, which must therefore outlive them.
void setupImporterPortal(AppServer &server)
{
    Database &db = server.database();
    // The portal reads what the caller's own portal account may see; its orders are the
    // account's dealer's, written only with the account's parts flag.
    using PortalCall = QJsonValue (*)(Database &, RpcContext &, const QJsonArray &);
    // Adds no check of its own when the call runs: a function registered this way has to read the
    // account itself, as ipArtSearch and the others do.
    const auto method = [&server, &db](const char *name, PortalCall fn) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              byData("the caller's own importer portal account"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    // Checks the flag before the function starts, so an account without it can neither change a
    // voucher nor send one. A new call that writes vouchers or orders belongs here, not under the
    // plain helper above.
    const auto order = [&server, &db](const char *name, PortalCall fn) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              byData("the caller's own importer portal account with its parts flag; a voucher of its "
                                     "dealer only"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) {
                                  ipRequirePartsFlag(db, ctx);
                                  return fn(db, ctx, p);
                              });
    };
    // Registered apart from the helpers because its right differs: it is the one call that must
    // also answer a user who has no portal account.
    server.registerMethod(QStringLiteral("connectclient.login_by_usr_id"),
                          anyUser(AnyUser::OwnSession, "the caller's own importer portal log-in"),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return ipLogin(db, ctx, p); });
    // Takes no arguments, so it does not fit the PortalCall signature and needs its own lambda.
    server.registerMethod(QStringLiteral("connectclient.GetClientCache"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &) { return ipClientCache(db, ctx); });
    method("ArtSearch", &ipArtSearch);
    method("ArtDatas", &ipArtDatas);
    method("ReadSellHistory", &ipSellHistory);
    // Loading, the duplicate check and the print data only read, so they do without the parts
    // flag; the ownership checks inside the functions still apply.
    method("YRCLoadMoveTemp", &ipLoadMoveTemp);
    order("YRCWriteMoveTempHead", &ipWriteHead);
    order("YRCWriteMoveTempItem", &ipWriteItem);
    order("YRCDeleteMoveTempItem", &ipDeleteItem);
    order("YRCDeleteMoveTempHead", &ipDeleteHead);
    method("YRCCheckDuplicateOrderNumber", &ipCheckDuplicate);
    order("YRCSendBuyerOrder", &ipSend);
    order("YRCSendSupporderToTemp", &ipSupplierOrderToTemp);
    method("getOrderPrintDatas", &ipPrintDatas);
}

} // namespace

// Has to stay at namespace scope: the object is built at program start, and it is what hands out
// the setup function, which no other file can name.
const AreaRegistration importerPortalArea("parts.importer_portal", &setupImporterPortal);

} // namespace qiro::server
