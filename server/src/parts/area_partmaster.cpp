// The part record on the reference server: insert_article and update_article write a
// part (the number unique among the live parts, the right "part_edit" checked here as
// the window checks it), stock.article_stored_may_modify refuses a change of the
// stock-kept property of a part that has stock, and supplier_order_sum gives the open
// supplier-order quantity of a part.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Registers the part-master procedures, two RPC methods and three SQL functions on the server's
// database when the area is set up. The procedure handlers read their parameters from the
// ProcedureCall and, except for pmSendArticle, check the caller's right again before touching a
// row. Insert and update share one path: pmCheckNumber before the write, pmColumns for the column
// list, pmWriteBarcode afterwards, because the barcode lives in art_search and not in article. Ids
// of zero or below become null through pmNullableId, so "nothing chosen" is never stored as a
// reference to row 0. Refusals are thrown as DatabaseError, while the SQL functions pass one query
// with text arguments to scalarResult.
QJsonValue pmNullableId(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

// Any non-empty text sets the flag, even "n"; a caller clears it by sending the parameter empty,
// which stores null.
QJsonValue pmFlag(const QJsonValue &v)
{
    return text(v).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

QString pmUserName(Database &db, qint64 userId)
{
    return displayNameOf(db, userId);
}

// The number a live part other than `partId` already has, refused by name.
void pmCheckNumber(Database &db, const QString &number, qint64 partId)
{
    const QString trimmed = number.trimmed();
    // A blank number passes, because a part made by New has none yet and several such parts may
    // exist at once. pmUpdateArticle refuses a blank number itself before it comes here.
    if (trimmed.isEmpty())
        return;
    // Parts marked deleted do not hold on to their number. The insert passes 0 as it has no id
    // yet; the update passes its own id, so that saving a part with its number unchanged is not
    // refused.
    const QJsonObject other =
        firstRow(db,
                 QStringLiteral("select art_id from article where art_number = :n and art_id <> :a and deleted is "
                                "null"),
                 {{"n", trimmed}, {"a", partId}});
    if (!other.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A cikkszám már létezik: %1").arg(trimmed), -20900);
}

// The columns both procedures write, from the parameters of the same meaning.
QList<std::pair<QString, QJsonValue>> pmColumns(const ProcedureCall &call)
{
    // Both callers walk this list by position and name the binds c0, c1 and so on, so a pair added
    // here reaches the insert and the update alike. The column names are put into the SQL as text
    // and must stay literals; only the values are bound. An update sets every column listed,
    // whether or not the user changed it. A memo of blanks alone is stored as null, any other memo
    // exactly as sent.
    return {{QStringLiteral("art_number"), text(call.value("pART_NUMBER"))},
            {QStringLiteral("art_unit_id"), pmNullableId(call.value("pSTORE_UNIT_ID"))},
            {QStringLiteral("art_name"), text(call.value("partname"))},
            {QStringLiteral("artgroup_id"), pmNullableId(call.value("pARTGROUP_ID"))},
            {QStringLiteral("art_booking_group_id"), pmNullableId(call.value("PART_BOOKING_GROUP_ID"))},
            {QStringLiteral("margin_id"), pmNullableId(call.value("pMARGIN_ID"))},
            {QStringLiteral("ksh_id"), pmNullableId(call.value("pKSH_ID"))},
            {QStringLiteral("tax_id"), pmNullableId(call.value("pTAX_ID"))},
            {QStringLiteral("def_supplier"), pmNullableId(call.value("pDEF_SUPPLIER"))},
            {QStringLiteral("eurocode"), call.value("pFORD_EUROCODE")},
            {QStringLiteral("ford_return_price"), call.value("pFORD_RETURN_PRICE")},
            {QStringLiteral("price_import_blocked"), pmFlag(call.value("pprice_import_blocked"))},
            {QStringLiteral("purchase_unit_id"), pmNullableId(call.value("pPURCHASE_UNIT_ID"))},
            {QStringLiteral("purchase_mp"), call.value("pPURCHASE_UNIT_MULTIPLIER")},
            {QStringLiteral("purchase_unit_divider"), call.value("pPURCHASE_UNIT_DIVIDER")},
            {QStringLiteral("package_unit_id"), pmNullableId(call.value("pPACKAGE_UNIT_ID"))},
            {QStringLiteral("package_mp"), call.value("pPACKAGE_UNIT_MULTIPLIER")},
            {QStringLiteral("package_unit_divider"), call.value("pPACKAGE_UNIT_DIVIDER")},
            {QStringLiteral("min_order_quantity"), call.value("pMIN_ORDER_QUANTITY")},
            {QStringLiteral("net_weight"), call.value("pnet_weight")},
            {QStringLiteral("permanent"), pmFlag(call.value("pPERMANENT"))},
            {QStringLiteral("sprint_order"), pmFlag(call.value("psprint_order"))},
            {QStringLiteral("memo"), text(call.value("pmemo")).trimmed().isEmpty() ? QJsonValue()
                                                                                   : call.value("pmemo")},
            {QStringLiteral("hospice_memo"), call.value("phospice_memo")},
            {QStringLiteral("groupped_barcode"), pmFlag(call.value("pgroupped_barcode"))},
            {QStringLiteral("need_print_barcode"), pmFlag(call.value("pneed_print_barcode"))},
            {QStringLiteral("pseudo_part_id"), pmNullableId(call.value("ppseudo_part_id"))}};
}

// The barcode is the part's special search value of type 3: one blank clears it.
void pmWriteBarcode(Database &db, qint64 partId, const QJsonValue &barcode)
{
    // Rows under both codes go, but only '3' is written back, so a barcode kept as 'EAN' is
    // replaced and the part does not end up with two.
    execute(db, QStringLiteral("delete from art_search where art_id = :a and upper(searchtype_code) in ('3', 'EAN')"),
            {{"a", partId}});
    const QString value = text(barcode).trimmed();
    if (!value.isEmpty())
        execute(db, QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (:a, '3', :v)"),
                {{"a", partId}, {"v", value}});
}

// Writes the article row first and then its price and barcode, since those rows carry the new
// part's id. The id goes back to the caller as part_id.
QJsonObject pmInsertArticle(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    pmCheckNumber(db, text(call.value("pART_NUMBER")), 0);
    const qint64 id =
        nextKey(db, "article", "art_id");
    // This list and the next run in parallel: the value at a position belongs to the name at the
    // same position, so an entry added to one needs its partner in the other.
    QStringList names{QStringLiteral("art_id"), QStringLiteral("create_date"), QStringLiteral("create_user"),
                      QStringLiteral("stock_kept")};
    // The stock-kept property is copied from the group's stored column and not taken from the
    // caller. Without a group the subselect finds no row and the property is null.
    QStringList values{QStringLiteral(":id"), QStringLiteral("datetime('now')"), QStringLiteral(":usr"),
                       QStringLiteral("(select g.stored from artgroup g where g.artgroup_id = :grp)")};
    QJsonArray binds = bindList({{"id", id},
                                 {"usr", pmUserName(db, call.userId)},
                                 {"grp", pmNullableId(call.value("pARTGROUP_ID"))}});
    int n = 0;
    // The first pair adds "art_number" to the names, ":c0" to the values and a bind called c0. The
    // prefix keeps these names apart from id, usr and grp.
    for (const auto &[column, value] : pmColumns(call)) {
        const QString bindName = QStringLiteral("c%1").arg(n++);
        names << column;
        values << u':' + bindName;
        binds.append(QJsonObject{{QStringLiteral("name"), bindName}, {QStringLiteral("value"), value}});
    }
    db.executeSql(QStringLiteral("insert into article (%1) values (%2)").arg(names.join(u','), values.join(u',')),
                  binds);
    // A price of 0 counts as not given and leaves the part without a sell_price row. A part
    // without a margin gets its price under margin 1.
    const double price = call.value("psell_price").toDouble();
    if (price != 0)
        execute(db,
                QStringLiteral("insert into sell_price (art_id, margin_id, price, valid_from) values (:a, "
                               "coalesce(:m, 1), :p, datetime('now'))"),
                {{"a", id}, {"m", pmNullableId(call.value("pMARGIN_ID"))}, {"p", price}});
    pmWriteBarcode(db, id, call.value("pbarcode"));
    return QJsonObject{{QStringLiteral("part_id"), id}};
}

// Checks everything before the first write, then sets the whole record in one statement and
// replaces the barcode. It returns an empty object, as the caller already knows the id.
QJsonObject pmUpdateArticle(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 id = integer(call.value("pART_ID"));
    // An update that matches no row is no error in SQL, so an unknown id has to be caught here or
    // the save would seem to have worked.
    if (firstRow(db, QStringLiteral("select art_id from article where art_id = :a"), {{"a", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen cikk: %1").arg(id), -20900);
    // The insert may leave the number blank, a later save may not. The test must stand here
    // because pmCheckNumber lets a blank number through.
    if (text(call.value("pART_NUMBER")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A cikkszám kötelező"), -20900);
    pmCheckNumber(db, text(call.value("pART_NUMBER")), id);
    // These assignments have no counterpart in pmColumns. The coalesce keeps the present
    // stock_kept when no group is given or the group has no stored value, whereas the insert would
    // write null in that case.
    QStringList sets{QStringLiteral("last_modify_date = datetime('now')"), QStringLiteral("last_modify_user = :usr"),
                     QStringLiteral("max_supl_price = :maxp"),
                     QStringLiteral("stock_kept = coalesce((select g.stored from artgroup g where g.artgroup_id = "
                                    ":grp), stock_kept)")};
    // The id is bound for the where clause of the statement below, not for an assignment.
    QJsonArray binds = bindList({{"id", id},
                                 {"usr", pmUserName(db, call.userId)},
                                 {"maxp", call.value("pmax_supl_price")},
                                 {"grp", pmNullableId(call.value("pARTGROUP_ID"))}});
    int n = 0;
    // Each pair becomes an assignment such as "art_number = :c0", with the same bind naming as in
    // the insert.
    for (const auto &[column, value] : pmColumns(call)) {
        const QString bindName = QStringLiteral("c%1").arg(n++);
        sets << column + QStringLiteral(" = :") + bindName;
        binds.append(QJsonObject{{QStringLiteral("name"), bindName}, {QStringLiteral("value"), value}});
    }
    db.executeSql(QStringLiteral("update article set %1 where art_id = :id").arg(sets.join(u',')), binds);
    pmWriteBarcode(db, id, call.value("pbarcode"));
    return QJsonObject{};
}

// delete_empty_article(pid, pflag): a part made by New and never saved (its number
// still blank) goes, unless stock rows already point at it.
QJsonObject pmDeleteEmptyArticle(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    // A null number and one of blanks both come out as length 0. Any store row of the part blocks
    // the delete, whatever its quantity. When the part has a number or a store row, the statement
    // matches nothing and the call still ends without an error.
    execute(db,
            QStringLiteral("delete from article where art_id = :a and nvl(length(trim(art_number)), 0) = 0 and not "
                           "exists (select 1 from store s where s.art_id = :b)"),
            {{"a", integer(call.value("pid"))}, {"b", integer(call.value("pid"))}});
    return QJsonObject{};
}

// MIX_CUSART_ARTICLE(pid, pcus, pcode, plang, puser): an existing part takes over the
// supplier's price-list entry of the number: the number itself, the supplier as its
// default one, and what the entry says where the part says nothing.
QJsonObject pmMixCusartArticle(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 part = integer(call.value("pid"));
    const qint64 supplier = integer(call.value("pcus"));
    const QString number = text(call.value("pcode")).trimmed();
    // The entry must be the given supplier's own: the same number in another supplier's price list
    // does not count and leads to the refusal below.
    const QJsonObject entry = firstRow(db,
                                       QStringLiteral("select art_descripion, ford_eurocode, ford_return_price from "
                                                      "supplier_ref where cus_id = :c and artnumber = :n"),
                                       {{"c", supplier}, {"n", number}});
    if (entry.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20900: A(z) %1 cikkszám nem szerepel a szállító árlistájában.").arg(number), -20900);
    // Parts marked deleted count as holders of the number here, unlike in pmCheckNumber.
    if (!firstRow(db, QStringLiteral("select 1 x from article where art_number = :n and art_id <> :a"),
                  {{"n", number}, {"a", part}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ez a cikkszám már létezik!"), -20900);
    // The number and the default supplier are overwritten in any case, the other three only fill
    // gaps. A name of blanks becomes null through nullif and takes the entry's description, while
    // " Filter " stays and is stored as "Filter". The eurocode and the return price are taken over
    // only where the part has null.
    execute(db,
            QStringLiteral("update article set art_number = :n, def_supplier = :c, art_name = nvl(nullif(trim(art_name), "
                           "''), :name), eurocode = nvl(eurocode, :euro), ford_return_price = nvl(ford_return_price, "
                           ":ret) where art_id = :a"),
            {{"n", number},
             {"c", supplier},
             {"name", entry.value(QStringLiteral("art_descripion"))},
             {"euro", entry.value(QStringLiteral("ford_eurocode"))},
             {"ret", entry.value(QStringLiteral("ford_return_price"))},
             {"a", part}});
    return QJsonObject{};
}

// SEARCHCODE_WRITE: the part's search code of the new type and value in place of the
// old one (none when the old value is empty).
QJsonObject pmSearchcodeWrite(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 part = integer(call.value("part_id"));
    const QString newValue = text(call.value("new_searchvalue"));
    // Tested before the delete, so that a call without a usable new code cannot cost the part its
    // old one.
    if (part <= 0 || newValue.isEmpty() || integer(call.value("new_searchtype")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó keresési kód"), -20900);
    const QString oldValue = text(call.value("old_searchvalue"));
    // The delete needs part, value and type to match together. If the old code is no longer there
    // it removes nothing, and the new one is still added.
    if (!oldValue.isEmpty())
        execute(db,
                QStringLiteral("delete from art_search where art_id = :a and searchvalue = :v and searchtype_code = :t"),
                {{"a", part}, {"v", oldValue}, {"t", QString::number(integer(call.value("old_searchtype")))}});
    // The type column holds text, so type 3 is written as '3', the same form pmWriteBarcode uses.
    execute(db, QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (:a, :t, :v)"),
            {{"a", part}, {"t", QString::number(integer(call.value("new_searchtype")))}, {"v", newValue}});
    return QJsonObject{};
}

// part_osszevon(art1, art2, pst): art2 is merged into art1, its stock rows, search
// codes, statistical codes and orders moving over, and is marked deleted.
QJsonObject pmMergeParts(Database &db, const ProcedureCall &call)
{
    // Merging has its own right; part_edit alone is not enough.
    requireOneRight(db, call.userId, {QStringLiteral("part_mix")});
    const qint64 kept = integer(call.value("art1"));
    const qint64 gone = integer(call.value("art2"));
    const auto exists = [&db](qint64 id) {
        return !firstRow(db, QStringLiteral("select art_id from article where art_id = :a"), {{"a", id}}).isEmpty();
    };
    // The two ids must differ: with the same part on both sides, the steps below would delete its
    // statistical codes and mark the part itself as deleted.
    if (kept <= 0 || gone <= 0 || kept == gone || !exists(kept) || !exists(gone))
        throw DatabaseError(QStringLiteral("ORA-20900: Az összevonás cikkei hibásak: %1, %2").arg(kept).arg(gone), -20900);
    // A table name cannot be bound as a parameter, so it is put into the text; the names come from
    // this fixed list alone.
    for (const char *table : {"store", "art_search", "buyer_order"})
        execute(db, QStringLiteral("update %1 set art_id = :k where art_id = :g").arg(QString::fromLatin1(table)),
                {{"k", kept}, {"g", gone}});
    // Only codes the kept part lacks are copied. With codes 1 and 2 on the kept part and 2 and 3
    // on the other, just 3 is inserted and the kept part ends with 1, 2 and 3. A plain update as
    // for the tables above would give it code 2 twice.
    execute(db,
            QStringLiteral("insert into article_statcode (art_id, statcode_id) select :k, s.statcode_id from "
                           "article_statcode s where s.art_id = :g and not exists (select 1 from article_statcode t "
                           "where t.art_id = :k2 and t.statcode_id = s.statcode_id)"),
            {{"k", kept}, {"g", gone}, {"k2", kept}});
    // Has to follow the copy, which reads these rows.
    execute(db, QStringLiteral("delete from article_statcode where art_id = :g"), {{"g", gone}});
    // The row stays as a trace of the merge. A memo "old" with pst "merged" and kept part 12
    // becomes "old merged: 12"; with no memo the trim removes the leading blank. Being marked
    // deleted also frees the number for pmCheckNumber.
    execute(db,
            QStringLiteral("update article set deleted = 'y', memo = trim(coalesce(memo, '') || ' ' || :pst || ': ' || "
                           ":k) where art_id = :g"),
            {{"pst", text(call.value("pst"))}, {"k", QString::number(kept)}, {"g", gone}});
    return QJsonObject{};
}

// The part menus: heads (code, name) and their items (part, quantity).
QJsonObject pmInsertMenuHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 id = nextKey(db, "art_menu_head", "art_menu_head_id");
    // The one description parameter fills both name and description, and the code is stored in
    // capitals. pmUpdateMenuHead does the same, so the two must change together.
    execute(db,
            QStringLiteral("insert into art_menu_head (art_menu_head_id, name, code, description) values (:i, :n, :c, :d)"),
            {{"i", id}, {"n", text(call.value("PDESCRIPTION"))}, {"c", text(call.value("PCODE")).toUpper()},
             {"d", text(call.value("PDESCRIPTION"))}});
    return QJsonObject{{QStringLiteral("PART_MENU_HEAD_ID"), id}};
}

QJsonObject pmUpdateMenuHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    // An id that matches no head changes nothing and raises no error.
    execute(db,
            QStringLiteral("update art_menu_head set code = :c, description = :d, name = :n where art_menu_head_id = :i"),
            {{"c", text(call.value("PCODE")).toUpper()}, {"d", text(call.value("PDESCRIPTION"))},
             {"n", text(call.value("PDESCRIPTION"))}, {"i", integer(call.value("PART_MENU_HEAD_ID"))}});
    return QJsonObject{};
}

QJsonObject pmDeleteMenuHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 id = integer(call.value("PART_MENU_HEAD_ID"));
    // The items go first, so that no item is left pointing at a head that is gone.
    execute(db, QStringLiteral("delete from art_menu_item where art_menu_head_id = :i"), {{"i", id}});
    execute(db, QStringLiteral("delete from art_menu_head where art_menu_head_id = :i"), {{"i", id}});
    return QJsonObject{};
}

QJsonObject pmInsertMenuItem(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 head = integer(call.value("PART_MENU_HEAD_ID"));
    // Without a quantity an item would say nothing about the menu, and pmFullStoreArtMenu would
    // leave it out of its count.
    if (integer(call.value("PART_ID")) <= 0 || call.value("PQUANTITY").toDouble() == 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A menü tételéhez cikk és mennyiség kell"), -20900);
    // Items are numbered within their menu: the first gets 1, and after 1, 2 and 4 comes 5. Gaps
    // are not filled, but the number of a deleted last item is given out again.
    const qint64 item = integer(firstRow(db,
                                         QStringLiteral("select coalesce(max(item_no), 0) + 1 n from art_menu_item "
                                                        "where art_menu_head_id = :h"),
                                         {{"h", head}})
                                    .value(QStringLiteral("n")));
    execute(db,
            QStringLiteral("insert into art_menu_item (art_menu_head_id, item_no, art_id, quantity) values (:h, :n, :a, "
                           ":q)"),
            {{"h", head}, {"n", item}, {"a", integer(call.value("PART_ID"))}, {"q", call.value("PQUANTITY")}});
    // The item number is unique only within its menu, so the caller needs it together with the
    // head's id for a later update or delete.
    return QJsonObject{{QStringLiteral("PITEM_NO"), item}};
}

QJsonObject pmUpdateMenuItem(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    // Head id and item number together find the row and are not changed themselves; only the part
    // and the quantity are.
    execute(db,
            QStringLiteral("update art_menu_item set art_id = :a, quantity = :q where art_menu_head_id = :h and item_no "
                           "= :n"),
            {{"a", integer(call.value("PART_ID"))}, {"q", call.value("PQUANTITY")},
             {"h", integer(call.value("PART_MENU_HEAD_ID"))}, {"n", integer(call.value("PITEM_NO"))}});
    return QJsonObject{};
}

QJsonObject pmDeleteMenuItem(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    // The remaining items keep their numbers, so numbers the client already holds stay valid.
    execute(db, QStringLiteral("delete from art_menu_item where art_menu_head_id = :h and item_no = :n"),
            {{"h", integer(call.value("PART_MENU_HEAD_ID"))}, {"n", integer(call.value("PITEM_NO"))}});
    return QJsonObject{};
}

// full_store_art_menu(menu): how many whole menus the own stores' stock makes.
void pmFullStoreArtMenu(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // For each item the part's whole stock is divided by the quantity needed and cut to an
    // integer, and the scarcest item decides. A stock of 10 at 4 per menu gives 2, a stock of 9 at
    // 3 gives 3, so the result is 2. A part without stock makes it 0, and so does a menu without
    // items, through the outer coalesce. The condition on quantity keeps a zero out of the
    // division.
    scalarResult(ctx,
                 "select coalesce(min(cast(coalesce((select sum(s.quantyty) from store s where s.art_id = i.art_id), 0) "
                 "/ i.quantity as integer)), 0) from art_menu_item i where i.art_menu_head_id = ?1 and i.quantity > 0",
                 {argText(v[0])});
}

// send_article_to_vuv(pid): what the importer's portal would receive is recorded.
QJsonObject pmSendArticle(Database &db, const ProcedureCall &call)
{
    const qint64 article = integer(call.value("pid"));
    // Checked first, so that no send is recorded for a part that does not exist.
    if (firstRow(db, QStringLiteral("select art_id from article where art_id = :a"), {{"a", article}}).isEmpty())
        throw DatabaseError(QStringLiteral("There is no part %1 to send").arg(article), -20001);
    // Writes a record only. Each call adds a row with its user and time, so sending a part twice
    // leaves two rows.
    execute(db, QStringLiteral("insert into article_portal_send (art_id, usr_id, send_date) values (:a, :u, "
                               "datetime('now'))"),
            {{"a", article}, {"u", call.userId}});
    return QJsonObject{};
}

// ClientSupportInterface.set_article_common_datas {articles, partgroup_id}: the group of
// each part whose stock-kept property the new group keeps, or that has no stock; the
// others are named in "refused".
QJsonValue pmSetCommonDatas(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("part_edit")});
    const QJsonObject doc = p.at(0).toObject();
    const qint64 group = integer(doc.value(QStringLiteral("partgroup_id")));
    // An unknown group must stop here: the update below would otherwise write its id to the parts
    // and set their stock_kept to null.
    if (firstRow(db, QStringLiteral("select artgroup_id from artgroup where artgroup_id = :g"), {{"g", group}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen cikkcsoport: %1").arg(group), -20900);
    QStringList refused;
    for (const QJsonValue &v : doc.value(QStringLiteral("articles")).toArray()) {
        const qint64 part = integer(v);
        // One query brings the part's present property, the one the new group would give it, and
        // its stock. Null counts as 'N' and upper makes 'y' equal to 'Y', so only a real
        // difference shows up in the comparison.
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select a.art_number, upper(coalesce(a.stock_kept, 'N')) kept, upper(coalesce((select "
                           "g.stored from artgroup g where g.artgroup_id = :g), 'N')) newkept, (select "
                           "coalesce(sum(s.quantyty), 0) from store s where s.art_id = a.art_id) q from article a "
                           "where a.art_id = :a"),
            {{"g", group}, {"a", part}});
        // An id with no article is passed over and does not appear among the refused ones.
        if (row.isEmpty())
            continue;
        // Both conditions must hold. A part at 'Y' with stock 5 is refused for a group at 'N';
        // with stock 0 it moves, and a part whose property stays the same moves whatever its
        // stock.
        if (text(row.value(QStringLiteral("kept"))) != text(row.value(QStringLiteral("newkept"))) &&
            row.value(QStringLiteral("q")).toDouble() != 0) {
            // A refusal does not end the loop: the other parts are still changed, and the caller
            // learns of this one by its number.
            refused << text(row.value(QStringLiteral("art_number")));
            continue;
        }
        // The group and the property are set in one statement, so the part never carries the new
        // group with the old group's property.
        execute(db,
                QStringLiteral("update article set artgroup_id = :g, stock_kept = (select stored from artgroup where "
                               "artgroup_id = :g2) where art_id = :a"),
                {{"g", group}, {"g2", group}, {"a", part}});
    }
    // The text is empty when every part found was moved.
    return QJsonObject{{QStringLiteral("refused"), refused.join(QStringLiteral(", "))}};
}

// write_art_inv_partnumbers(part_id, ppart_number, pdelete): links an invoice part
// number to the part, or with pdelete removes the link.
QJsonObject pmWriteInvPartNumber(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const qint64 part = integer(call.value("part_id"));
    const QString number = text(call.value("ppart_number"));
    // The delete runs in both cases. When linking, it clears the same pair first, so that linking
    // a number twice leaves one row.
    execute(db, QStringLiteral("delete from art_inv_partnumbers where art_id = :a and part_number = :n"),
            {{"a", part}, {"n", number}});
    // Any non-empty pdelete means removal, so the call ends with the delete above.
    if (text(call.value("pdelete")).isEmpty())
        execute(db, QStringLiteral("insert into art_inv_partnumbers (art_id, part_number) values (:a, :n)"),
                {{"a", part}, {"n", number}});
    return QJsonObject{};
}

// supplier_order_sum(part): the quantity still to come on open supplier orders.
void pmSupplierOrderSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // An order of 10 with 4 complete adds 6. Null quantities count as 0, a row whose
    // order_state_id is null is left out by the comparison, and a part without orders gives 0. The
    // sales report in the parts statistics calls this function for its supplier-order columns.
    scalarResult(ctx,
                 "select coalesce(sum(coalesce(ordered_quantity, 0) - coalesce(complete_quantity, 0)), 0) from "
                 "supplier_order where art_id = ?1 and order_state_id < 90",
                 {argText(v[0])});
}

// A part with stock may move only to a group of one of its present group's brands: the
// stock is booked under the brand. Empty when the change may go ahead.
void pmChangeArticleArtgroup(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The refusal needs three things together: stock that does not sum to zero, a present group
    // that has brands, and no brand shared with the new group. From a group with brands 1 and 2, a
    // move to one with 2 and 3 is fine, as 2 is shared; a move to one with only 3 is refused when
    // there is stock. A group without brands sets no limit.
    scalarResult(ctx,
                 "select case when coalesce((select sum(quantyty) from store s where s.art_id = ?1), 0) <> 0 "
                 "and exists (select 1 from artgroup_brand o where o.artgroup_id = a.artgroup_id) and not exists "
                 "(select 1 from artgroup_brand o, artgroup_brand n where o.artgroup_id = a.artgroup_id and "
                 "n.artgroup_id = ?2 and n.brand_id = o.brand_id) then 'a cikknek készlete van egy másik márkán' "
                 "else '' end from article a where a.art_id = ?1",
                 {argText(v[0]), argText(v[1])});
}

void setupPartMaster(AppServer &server)
{
    // The method lambdas below capture this reference, so the database object must live as long as
    // the methods can be called.
    Database &db = server.database();
    // The rights named here match those the handlers ask for in their bodies; a change of one has
    // to be made in the other too.
    db.registerProcedure(QStringLiteral("insert_article"), anyRightOf({"part_edit"}), &pmInsertArticle);
    db.registerProcedure(QStringLiteral("update_article"), anyRightOf({"part_edit"}), &pmUpdateArticle);
    db.registerProcedure(QStringLiteral("delete_empty_article"), anyRightOf({"part_edit"}), &pmDeleteEmptyArticle);
    db.registerProcedure(QStringLiteral("MIX_CUSART_ARTICLE"), anyRightOf({"part_edit"}), &pmMixCusartArticle);
    db.registerProcedure(QStringLiteral("SEARCHCODE_WRITE"), anyRightOf({"part_edit"}), &pmSearchcodeWrite);
    db.registerProcedure(QStringLiteral("part_osszevon"), anyRightOf({"part_mix"}), &pmMergeParts);
    // This list is where the rights for sending are set, as pmSendArticle asks for none itself;
    // price and voucher editors may send as well.
    db.registerProcedure(QStringLiteral("send_article_to_vuv"), anyRightOf({"part_edit", "part_price_mod", "voucher_edit"}), &pmSendArticle);
    db.registerProcedure(QStringLiteral("write_art_inv_partnumbers"), anyRightOf({"part_edit"}), &pmWriteInvPartNumber);
    server.registerMethod(QStringLiteral("ClientSupportInterface.set_article_common_datas"), byData("the parts editing right", {"part_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return pmSetCommonDatas(db, ctx, p); });
    db.registerProcedure(QStringLiteral("INSERT_ART_MENU_HEAD"), anyRightOf({"part_edit"}), &pmInsertMenuHead);
    db.registerProcedure(QStringLiteral("UPDATE_ART_MENU_HEAD"), anyRightOf({"part_edit"}), &pmUpdateMenuHead);
    db.registerProcedure(QStringLiteral("DELETE_ART_MENU_HEAD"), anyRightOf({"part_edit"}), &pmDeleteMenuHead);
    db.registerProcedure(QStringLiteral("INSERT_ART_MENU_ITEM"), anyRightOf({"part_edit"}), &pmInsertMenuItem);
    db.registerProcedure(QStringLiteral("UPDATE_ART_MENU_ITEM"), anyRightOf({"part_edit"}), &pmUpdateMenuItem);
    db.registerProcedure(QStringLiteral("DELETE_ART_MENU_ITEM"), anyRightOf({"part_edit"}), &pmDeleteMenuItem);
    // The argument count matters: SQLite then rejects a call with any other number, and the
    // function can read v[0] without looking at the count.
    registerSqlFunction(db.handle(), "FULL_STORE_ART_MENU", 1, SQLITE_UTF8, nullptr, pmFullStoreArtMenu);
    // A part with stock keeps its stock-kept property: the text says why not.
    server.registerMethod(QStringLiteral("stock.article_stored_may_modify"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The sum gives one row even for a part without store rows, and the coalesce makes that 0.
        // The method changes nothing: an empty text means the property may be changed, any other
        // text is the reason to show.
        const QJsonObject row = firstRow(
            db, QStringLiteral("select coalesce(sum(quantyty), 0) q from store where art_id = :a"), {{"a", integer(p.at(0))}});
        return QJsonValue(row.value(QStringLiteral("q")).toDouble() != 0
                              ? QStringLiteral("A cikknek van készlete")
                              : QString());
    });
    // SQL reaches the function under exactly this spelling, so a changed name breaks the
    // statements that call it.
    registerSqlFunction(db.handle(), "CHANGE_ARTCILE_ARTGROUP", 2, SQLITE_UTF8, nullptr, pmChangeArticleArtgroup);
    registerSqlFunction(db.handle(), "SUPPLIER_ORDER_SUM", 1, SQLITE_UTF8, nullptr, pmSupplierOrderSum);
}

} // namespace

// The object exists for its constructor, which receives the area's name and setup function during
// static initialisation, before main runs.
const AreaRegistration partMasterArea("parts.part_master", &setupPartMaster);

} // namespace qiro::server
