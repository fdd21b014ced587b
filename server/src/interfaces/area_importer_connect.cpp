// The stand-in importer's side of the dealer's start window of the importer connection:
// the dealer's order counters, unsent and sent orders, the importer's news with their
// attachments' names, the old-parts exchange, the dealer's parts invoices, the parts sales
// reports, and on the importer's side its users of the connection. Every dealer's call
// needs the session user's importer account and names only that dealer; writing news
// needs the account's news right, changing the importer's users the right to edit users.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "importerportal.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace qiro::server {

namespace {

// Gives the importer-connection account of the session's user, from which the checks below read
// cus_id, the news flag and the user name. The handlers of the dealer's calls come here first,
// directly or through icOwnCustomer, icNewsAdmin or icOwnInvoice.
QJsonObject icAccount(Database &db, const RpcContext &ctx)
{
    return importerPortalAccount(db, ctx);
}

// The dealer the call names must be the logged-in one.
void icOwnCustomer(Database &db, const RpcContext &ctx, const QJsonValue &customer)
{
    // The call's customer number is compared with the account's before it is used in a query.
    // Handlers that take the customer from p.at(0) may bind it afterwards only because this check
    // has thrown on any difference, so it has to stay their first step.
    if (integer(icAccount(db, ctx).value(QStringLiteral("cus_id"))) != integer(customer))
        throw DatabaseError(QStringLiteral("ORA-20900: Más kereskedő adatai nem kérhetők le."), -20900);
}

// Lets the call go on only when the account's news flag is exactly the lower-case "y"; an empty
// flag, "n" or "Y" ends in the exception. The writers of news and attachments call it before they
// touch a table, so a refused call leaves nothing behind.
void icNewsAdmin(Database &db, const RpcContext &ctx)
{
    if (text(icAccount(db, ctx).value(QStringLiteral("yrc_news_admin"))) != QLatin1String("y"))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a hírek szerkesztéséhez."), -20900);
}

// Turns the client's value into a news id and throws unless that news is stored. Because it
// returns the checked id, a caller can use it straight in a bind list, as icUpdateNews does.
qint64 icExistingNews(Database &db, const QJsonValue &id)
{
    const qint64 news = integer(id);
    // The query asks only whether a row exists: the column x has no use of its own, and an empty
    // object from firstRow means that no row was found. The same pattern returns in the other
    // existence checks below.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_news where news_id = :n"), {{"n", news}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A hír nem létezik: %1").arg(news), -20900);
    return news;
}

// Lists the attachments of one news in the order of their file ids. Loading a news and both
// attachment writers answer with this list, so the client gets the same shape back after each of
// these calls.
QJsonObject icFiles(Database &db, qint64 news)
{
    return db.executeQuery(
        QStringLiteral("select file_id, news_id, file_name from yrc_news_att where news_id = :n order by file_id"),
        bindList({{"n", news}}));
}

// Runs a count for one dealer. The SQL handed in must name its result n and have :c as its only
// bind, because those two names are fixed here.
qint64 icCount(Database &db, const QString &sql, qint64 customer)
{
    return integer(firstRow(db, sql, {{"c", customer}}).value(QStringLiteral("n")));
}

// Open: recorded or approved; current: submitted up to partly fulfilled; done: fulfilled;
// not completed: the items of live orders that still wait for part of their quantity.
QJsonValue icRefresh(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The ownership check comes before any count, so a call for another dealer ends without
    // reading that dealer's orders.
    icOwnCustomer(db, ctx, p.at(0));
    const qint64 customer = integer(p.at(0));
    // This is an unfinished statement: each use below adds the condition on the state. A missing
    // state counts as 1, so an order that has no state yet is found among the open ones.
    const QString heads =
        QStringLiteral("select count(*) n from yrc_buyer_order_head where cus_id = :c and coalesce(order_state, 1) ");
    // For orders in the states null, 2, 5, 7 and 8 the first three counters give 2, 1 and 1; state
    // 8 belongs to none of them. The fourth counts item rows, not orders: an item of quantity 5
    // with 3 done counts once while its order's state is below 7. The news list is the same for
    // all dealers, newest first, and its file_name is the alphabetically first attachment, not the
    // oldest.
    return QJsonObject{
        {QStringLiteral("buyer_order_1"), icCount(db, heads + QStringLiteral("in (1, 2)"), customer)},
        {QStringLiteral("buyer_order_2"), icCount(db, heads + QStringLiteral("between 3 and 6"), customer)},
        {QStringLiteral("buyer_order_3"), icCount(db, heads + QStringLiteral("= 7"), customer)},
        {QStringLiteral("buyer_order_4"),
         icCount(db,
                 QStringLiteral("select count(*) n from yrc_buyer_order_item i join yrc_buyer_order_head h on "
                                "h.head_id = i.head_id where h.cus_id = :c and coalesce(h.order_state, 1) < 7 and "
                                "coalesce(i.done_quantity, 0) < coalesce(i.quantity, 0)"),
                 customer)},
        {QStringLiteral("new"),
         db.executeQuery(QStringLiteral("select n.news_id, n.release_date, n.head_str, n.body_str, (select "
                                        "min(a.file_name) from yrc_news_att a where a.news_id = n.news_id) "
                                        "file_name, (select count(*) from yrc_news_att a where a.news_id = "
                                        "n.news_id) attach_count from yrc_news n order by n.release_date desc, "
                                        "n.news_id desc"),
                         {})},
        {QStringLiteral("new_attachment"),
         db.executeQuery(QStringLiteral("select file_id, news_id, file_name from yrc_news_att order by news_id, "
                                        "file_id"),
                         {})}};
}

// Loads one news for reading or editing. It needs an account but not the news right, because every
// dealer on the connection may read the news.
QJsonValue icLoadNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The account itself is not needed here; the call is made for its check of the session user.
    icAccount(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select head_str, body_str from yrc_news where news_id = :n"), {{"n", news}});
    return QJsonObject{{QStringLiteral("head_str"), text(row.value(QStringLiteral("head_str")))},
                       {QStringLiteral("body_str"), text(row.value(QStringLiteral("body_str")))},
                       {QStringLiteral("pfiles"), icFiles(db, news)}};
}

// Stores a news and hands back its key, which the client needs for later calls that change the
// news or add attachments to it.
QJsonValue icInsertNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = nextKey(db, "yrc_news", "news_id");
    // The release date is the server's day, not one sent by the client, so the order of the list
    // in icRefresh does not depend on the dealers' clocks.
    execute(db,
            QStringLiteral("insert into yrc_news (news_id, release_date, head_str, body_str) values (:n, :d, :h, :b)"),
            {{"n", news}, {"d", voucherDayText(serverToday(db))}, {"h", text(p.at(0))}, {"b", text(p.at(1))}});
    return QJsonObject{{QStringLiteral("news_id"), news}};
}

// Rewrites the heading and the body together, so the client has to send both even when only one
// has changed. The release date stays, and the news keeps its place in the list.
QJsonValue icUpdateNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    execute(db, QStringLiteral("update yrc_news set head_str = :h, body_str = :b where news_id = :n"),
            {{"n", icExistingNews(db, p.at(0))}, {"h", text(p.at(1))}, {"b", text(p.at(2))}});
    return QJsonObject{};
}

// Removes a news with its attachment rows. An unknown id ends in the exception of icExistingNews
// instead of passing as a deletion of nothing.
QJsonValue icDeleteNews(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    // The attachment rows go first. icRefresh lists yrc_news_att without joining yrc_news, so rows
    // left without their news would still reach the clients.
    execute(db, QStringLiteral("delete from yrc_news_att where news_id = :n"), {{"n", news}});
    execute(db, QStringLiteral("delete from yrc_news where news_id = :n"), {{"n", news}});
    return QJsonObject{};
}

// The importer keeps only the attachment's name; a path never comes in.
QJsonValue icInsertAttachment(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The right is checked before the news id, so a user without it gets the refusal whether the
    // news exists or not.
    icNewsAdmin(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    // The name is trimmed before the test, so a name of blanks alone counts as empty. " list.pdf "
    // is stored as "list.pdf", while "docs/list.pdf" and "docs\list.pdf" are refused, since both
    // kinds of separator are looked for on any platform.
    const QString name = text(p.at(1)).trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen mellékletnév."), -20900);
    execute(db, QStringLiteral("insert into yrc_news_att (file_id, news_id, file_name) values (:f, :n, :a)"),
            {{"f", nextKey(db, "yrc_news_att", "file_id")}, {"n", news}, {"a", name}});
    // The full list is read again after the insert, so the client can replace its own list and
    // learns the new file_id that a later deletion needs.
    return QJsonObject{{QStringLiteral("pfiles"), icFiles(db, news)}};
}

// Removes one attachment's row and answers with those that remain.
QJsonValue icDeleteAttachment(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icNewsAdmin(db, ctx);
    const qint64 news = icExistingNews(db, p.at(0));
    // The row must match both the news and the file id. A file id that belongs to another news
    // deletes nothing, and the client simply gets the unchanged list back.
    execute(db, QStringLiteral("delete from yrc_news_att where news_id = :n and file_id = :f"),
            {{"n", news}, {"f", integer(p.at(1))}});
    return QJsonObject{{QStringLiteral("pfiles"), icFiles(db, news)}};
}

// A stored date as the client writes it (its short date format sent with the call).
QString icClientDay(const QJsonValue &stored, const QJsonValue &shortDateFormat)
{
    // Only the first ten characters are parsed, so a stored time does no harm: "2024-05-17
    // 10:22:00" is read as 17 May 2024. A missing or unreadable date gives an empty text, not an
    // error.
    const QDate d = QDate::fromString(text(stored).left(10), Qt::ISODate);
    return d.isValid() ? d.toString(clientDateFormat(text(shortDateFormat))) : QString();
}

// The importer's names of the order states 1 to 8.
const QString kIcStateName = QStringLiteral(
    "case coalesce(%1, 1) when 1 then 'Zadaná' when 2 then 'Povolená' when 3 then 'Podaná' when 4 then 'Z časti "
    "dodateľná' when 5 then 'Dodateľná' when 6 then 'Z časti splnená' when 7 then 'Splnená' else 'Stornovaná' end");

QJsonValue icFindMoveTemp(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The rows are read by the customer number of the call, which is why it must first be matched
    // with the account. The order type is joined from the left, so a head without a known type is
    // still listed, with an empty ordertype.
    icOwnCustomer(db, ctx, p.at(0));
    return QJsonObject{
        {QStringLiteral("FindMovetemp_result"),
         db.executeQuery(QStringLiteral("select h.own_order_number supply_voucher, h.cre_date, t.nev ordertype, "
                                        "h.temp_id tempid from yrc_move_temp_head h left join yrc_order_type t on "
                                        "t.id = h.order_type where h.cus_id = :c order by h.temp_id"),
                         bindList({{"c", integer(p.at(0))}}))}};
}

// Heads or items of the dealer's sent orders: the states ticked (none ticked finds
// nothing), dates between the bounds given, numbers by their beginning.
QJsonValue icBorderSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The positions of the call are: 0 the customer, 1 to 8 the ticked states, 9 items instead of
    // heads, 11 to 14 the date bounds, 15 and 16 the two order numbers, 17 the part number and 18
    // the client's date format.
    icOwnCustomer(db, ctx, p.at(0));
    // QJsonArray gives an undefined value for a position past its end. Without this test a shorter
    // call would quietly lose its last conditions, the date format among them, and find the wrong
    // orders.
    if (p.size() < 19)
        throw DatabaseError(QStringLiteral("ORA-20900: A rendeléskeresés 19 feltételt vár."), -20900);
    const QString format = text(p.at(18));
    // The conditions and the binds grow side by side: whoever adds a condition with a new name
    // must add its bind too. The customer's condition is there from the start, so the search
    // cannot leave the dealer's own orders.
    QStringList where{QStringLiteral("h.cus_id = :c")};
    QJsonArray binds = bindList({{"c", integer(p.at(0))}});
    // The names are known only while the search is being put together, so the binds are appended
    // in the name and value form directly.
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    // The state numbers come from the loop counter, not from the client's text, and can therefore
    // be written straight into the SQL. toBool is true only for a JSON true; a 1 or the text
    // "true" counts as not ticked.
    QStringList states;
    for (int i = 1; i <= 8; ++i)
        if (p.at(i).toBool())
            states << QString::number(i);
    where << (states.isEmpty() ? QStringLiteral("1 = 0")
                               : QStringLiteral("coalesce(h.order_state, 1) in (%1)").arg(states.join(u',')));
    // Each row ties a position of the call to its column, its comparison and a bind name of its
    // own. The names must differ, as both bounds of a column can stand in one statement.
    const struct
    {
        int index;
        const char *column, *op, *name;
    } dates[] = {{11, "h.cre_date", ">=", "of"},
                 {12, "h.cre_date", "<", "ot"},
                 {13, "h.est_perform_date", ">=", "ef"},
                 {14, "h.est_perform_date", "<", "et"}};
    // A bound that cannot be read as a date is left out, where icPeriod would refuse the call. An
    // upper bound of 31 March becomes "before 1 April", so an order stored with a time on 31 March
    // is still found. Orders without a planned date drop out once a bound on that date is given,
    // because a comparison with null is not true.
    for (const auto &d : dates) {
        QDate day = clientDate(text(p.at(d.index)), format);
        if (!day.isValid())
            continue;
        // An upper bound takes its whole day.
        if (QLatin1String(d.op) == QLatin1String("<"))
            day = day.addDays(1);
        where << QStringLiteral("%1 %2 :%3").arg(QLatin1String(d.column), QLatin1String(d.op), QLatin1String(d.name));
        bind(QLatin1String(d.name), voucherDayText(day));
    }
    const struct
    {
        int index;
        const char *column, *name;
    } texts[] = {{15, "h.order_number", "n"}, {16, "h.own_order_number", "o"}};
    // Both sides are put into upper case, so the typed beginning matches in either case: "ab1"
    // finds "AB123" but not "XAB1". An empty field sets no condition.
    for (const auto &t : texts) {
        const QString value = text(p.at(t.index)).trimmed();
        if (value.isEmpty())
            continue;
        where << QStringLiteral("upper(%1) like upper(:%2) || '%'").arg(QLatin1String(t.column), QLatin1String(t.name));
        bind(QLatin1String(t.name), value);
    }
    const QString article = text(p.at(17)).trimmed();
    // This choice decides which of the two statements below runs, and the part condition has to
    // fit it, because the alias i exists only in the statement for items.
    const bool byItems = p.at(9).toBool();
    // When items are searched, the part number filters the rows themselves. For heads an exists is
    // used: a join would list an order once for each of its matching items.
    if (!article.isEmpty()) {
        where << (byItems ? QStringLiteral("upper(i.art_number) like upper(:a) || '%'")
                          : QStringLiteral("exists (select 1 from yrc_buyer_order_item x where x.head_id = "
                                           "h.head_id and upper(x.art_number) like upper(:a) || '%')"));
        bind(QStringLiteral("a"), article);
    }
    const QString state = kIcStateName.arg(QStringLiteral("h.order_state"));
    // Both statements take the state's name as %1 and the conditions as %2, and both give the head
    // the alias h that the conditions use. The two values go into a single arg call, so percent
    // signs inside the conditions are not read as markers. The article is joined from the left, so
    // an item without a known article stays, with an empty akt_sell_price.
    const QString sql =
        byItems ? QStringLiteral("select i.art_number, i.art_number original_art_number, i.artname, i.quantity "
                                 "ordered_quantity, coalesce(i.reserved_quantity, 0) reserved_quantity, "
                                 "coalesce(i.done_quantity, 0) complete_quantity, 'ks' artunit, h.cre_date order_date, "
                                 "h.order_number order_num, h.own_order_number cus_ord_num, %1 order_state, "
                                 "h.est_perform_date, i.price order_price, i.memo, '' info_memo, 0 order_discount, "
                                 "a.sellprice_n akt_sell_price, h.head_id buyer_order_head_id from "
                                 "yrc_buyer_order_item i join yrc_buyer_order_head h on h.head_id = i.head_id left join "
                                 "yrc_article a on a.art_id = i.art_id where %2 order by h.head_id, i.item_id")
                .arg(state, where.join(QStringLiteral(" and ")))
                : QStringLiteral("select h.order_number order_num, h.own_order_number cus_ord_num, h.cre_date "
                                 "order_cre_date, h.est_perform_date, %1 order_state, h.memo, h.head_id "
                                 "buyer_order_head_id from yrc_buyer_order_head h where %2 order by h.head_id")
                      .arg(state, where.join(QStringLiteral(" and ")));
    return QJsonObject{{QStringLiteral("border_search_result"), db.executeQuery(sql, binds)}};
}

// Shows one order with its items. The call carries only the order's id and the date format, so the
// customer is taken from the account.
QJsonValue icBorderDetail(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 customer = integer(icAccount(db, ctx).value(QStringLiteral("cus_id")));
    const qint64 head = integer(p.at(0));
    // The customer is part of the condition, so an order of another dealer is answered exactly
    // like one that does not exist. The star brings all columns of the head; type_name and
    // state_name are added for the two texts that are not stored in it.
    const QJsonObject h = firstRow(
        db,
        QStringLiteral("select h.*, t.nev type_name, %1 state_name from yrc_buyer_order_head h left join "
                       "yrc_order_type t on t.id = h.order_type where h.head_id = :h and h.cus_id = :c")
            .arg(kIcStateName.arg(QStringLiteral("h.order_state"))),
        {{"h", head}, {"c", customer}});
    if (h.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelés nem létezik: %1").arg(head), -20900);
    // Formats a date column of the loaded head for this client. It holds h and p by reference and
    // is used only while the answer is being built.
    const auto day = [&h, &p](const char *column) { return icClientDay(h.value(QLatin1String(column)), p.at(1)); };
    return QJsonObject{
        {QStringLiteral("order_num"), text(h.value(QStringLiteral("order_number")))},
        {QStringLiteral("cus_ord_num"), text(h.value(QStringLiteral("own_order_number")))},
        {QStringLiteral("order_state"), text(h.value(QStringLiteral("state_name")))},
        {QStringLiteral("suporder_type"), text(h.value(QStringLiteral("type_name")))},
        {QStringLiteral("memo"), text(h.value(QStringLiteral("memo")))},
        {QStringLiteral("order_cre_date"), day("cre_date")},
        {QStringLiteral("est_perform_date"), day("est_perform_date")},
        {QStringLiteral("borderDetailItems"),
         db.executeQuery(QStringLiteral("select i.art_number, i.art_number original_art_number, i.artname, "
                                        "i.quantity ordered_quantity, coalesce(i.reserved_quantity, 0) "
                                        "reserved_quantity, coalesce(i.done_quantity, 0) complete_quantity, 'ks' "
                                        "artunit, h.cre_date order_date, %1 order_state, h.est_perform_date, "
                                        "i.price order_price, i.memo, '' info_memo, a.sellprice_n akt_sell_price, "
                                        "i.head_id buyer_order_head_id from yrc_buyer_order_item i join "
                                        "yrc_buyer_order_head h on h.head_id = i.head_id left join yrc_article a on "
                                        "a.art_id = i.art_id where i.head_id = :h order by i.item_id")
                             .arg(kIcStateName.arg(QStringLiteral("h.order_state"))),
                         bindList({{"h", head}}))}};
}

// The dealer's own offer in the old-parts exchange. Result codes of the writers: -1 the
// part is offered already (an update: the part is unknown), -2 no quantity, -3 an unknown
// part number; 1 done.
QJsonValue icOwnOffer(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The list is read by the customer number of the call, so the match with the account has to
    // come first.
    icOwnCustomer(db, ctx, p.at(0));
    return QJsonObject{
        {QStringLiteral("OldArticlesOwnItems_result"),
         db.executeQuery(QStringLiteral("select art_number artnumber, artname, quantity, price, memo, 'y' in_db from "
                                        "yrc_old_article_offer where cus_id = :c order by art_number"),
                         bindList({{"c", integer(p.at(0))}}))}};
}

// Builds the answer of the offer writers. The part's name is added only when there is one, so an
// error code or a part stored without a name gives an object with result alone.
QJsonObject icResult(int code, const QJsonValue &name = QJsonValue())
{
    QJsonObject out{{QStringLiteral("result"), code}};
    if (!name.isUndefined() && !name.isNull())
        out.insert(QStringLiteral("r_ArtName"), name);
    return out;
}

// Adds a part to the dealer's offer. Wrong input is answered with a code and not with an
// exception; only a foreign customer number throws.
QJsonValue icOfferInsert(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icOwnCustomer(db, ctx, p.at(0));
    const qint64 customer = integer(p.at(0));
    // The number is trimmed and put into upper case once and stored in that form. The searches
    // compare upper(art_number) with it, so "ab12 " and "AB12" are the same part.
    const QString number = text(p.at(1)).trimmed().toUpper();
    const QJsonObject part = firstRow(
        db, QStringLiteral("select art_id, artname from yrc_article where upper(art_number) = :n"), {{"n", number}});
    // The order of the tests decides which code the client sees: an unknown part gives -3 even
    // when the quantity is missing too, and a part already offered gives -1 only when its quantity
    // was in order.
    if (part.isEmpty())
        return icResult(-3);
    if (decimalNumber(p.at(2)) == 0)
        return icResult(-2);
    // One offer per dealer and part number is the rule here, and icOfferUpdate and icOfferDelete
    // rely on it, as they find the row by these two values and not by offer_id.
    if (!firstRow(db, QStringLiteral("select 1 x from yrc_old_article_offer where cus_id = :c and upper(art_number) = :n"),
                  {{"c", customer}, {"n", number}})
             .isEmpty())
        return icResult(-1);
    // The article's id and name are copied from yrc_article at this moment. The lists read the
    // name from the offer, so a later change of the article's name does not show in them.
    execute(db,
            QStringLiteral("insert into yrc_old_article_offer (offer_id, cus_id, art_id, art_number, artname, quantity, "
                           "price, memo) values (:o, :c, :a, :n, :an, :q, :p, :m)"),
            {{"o", nextKey(db, "yrc_old_article_offer", "offer_id")},
             {"c", customer},
             {"a", part.value(QStringLiteral("art_id"))},
             {"n", number},
             {"an", part.value(QStringLiteral("artname"))},
             {"q", decimalNumber(p.at(2))},
             {"p", decimalNumber(p.at(3))},
             {"m", text(p.at(4))}});
    return icResult(1, part.value(QStringLiteral("artname")));
}

// Changes quantity, price and memo of a part already offered. All three are written, so the client
// must send the ones that stay as well. The name copied at the insert is not renewed.
QJsonValue icOfferUpdate(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icOwnCustomer(db, ctx, p.at(0));
    const qint64 customer = integer(p.at(0));
    const QString number = text(p.at(1)).trimmed().toUpper();
    // Here -1 means that the dealer has no offer under this number; yrc_article is not asked. This
    // test comes before the one on the quantity, so a missing offer is reported first.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_old_article_offer where cus_id = :c and upper(art_number) = :n"),
                 {{"c", customer}, {"n", number}})
            .isEmpty())
        return icResult(-1);
    if (decimalNumber(p.at(2)) == 0)
        return icResult(-2);
    execute(db,
            QStringLiteral("update yrc_old_article_offer set quantity = :q, price = :p, memo = :m where cus_id = :c and "
                           "upper(art_number) = :n"),
            {{"q", decimalNumber(p.at(2))}, {"p", decimalNumber(p.at(3))}, {"m", text(p.at(4))}, {"c", customer},
             {"n", number}});
    return icResult(1);
}

// Takes one part out of the offer. A result of 0 says that there was nothing to delete; 1 says
// that the row is gone.
QJsonValue icOfferDelete(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icOwnCustomer(db, ctx, p.at(0));
    // The same condition and binds serve the test and the deletion, so what is deleted is just
    // what was found.
    const Binds keys{{"c", integer(p.at(0))}, {"n", text(p.at(1)).trimmed().toUpper()}};
    const QString where = QStringLiteral("where cus_id = :c and upper(art_number) = :n");
    if (firstRow(db, QStringLiteral("select 1 x from yrc_old_article_offer ") + where, keys).isEmpty())
        return icResult(0);
    execute(db, QStringLiteral("delete from yrc_old_article_offer ") + where, keys);
    return icResult(1);
}

// Empties the dealer's whole offer. An offer that is already empty is no error, and the answer
// carries no result code.
QJsonValue icOfferDeleteAll(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icOwnCustomer(db, ctx, p.at(0));
    execute(db, QStringLiteral("delete from yrc_old_article_offer where cus_id = :c"), {{"c", integer(p.at(0))}});
    return QJsonObject{};
}

// The other dealers' offers of a part number (by its beginning); all of them without one.
QJsonValue icOfferSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The customer number serves here to leave out the caller's own offers, so a wrong one would
    // mix them into the answer. Without a part number the pattern is just '%', which matches every
    // number. The name and the city are joined in SQL, where a null part makes the whole null; a
    // dealer without either of them therefore appears with an empty cus_name.
    icOwnCustomer(db, ctx, p.at(0));
    return QJsonObject{
        {QStringLiteral("OldArticlesSearch_result"),
         db.executeQuery(QStringLiteral("select o.art_number artnumber, o.artname, o.quantity, o.price, o.memo, "
                                        "coalesce(d.cus_name || ', ' || d.city, '') cus_name from "
                                        "yrc_old_article_offer o left join yrc_dealer d on d.cus_id = o.cus_id where "
                                        "o.cus_id <> :c and upper(o.art_number) like upper(:n) || '%' order by "
                                        "o.art_number, d.cus_name"),
                         bindList({{"c", integer(p.at(0))}, {"n", text(p.at(1)).trimmed()}}))}};
}

// The net total of an invoice as a subquery, to be set into a statement that calls yrc_invoice v.
// Lines of 2 at 10.50 and 1 at 4.00 give 25.00; an invoice without lines gives 0 instead of null.
// The sum is rounded once, not line by line.
const QString kIcInvoiceTotals = QStringLiteral(
    "(select round(coalesce(sum(i.quantity * i.curr_price), 0), 2) from yrc_invoice_item i where i.inv_id = v.inv_id)");

// The dealer's invoices: number by its beginning, the three date ranges, a part on them,
// and the settlement (1 only open, 2 only settled).
QJsonValue icInvoiceSearch(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icOwnCustomer(db, ctx, p.at(0));
    // The date format is the last position. With a shorter call the format and the settlement
    // would arrive undefined, so the call is refused.
    if (p.size() < 11)
        throw DatabaseError(QStringLiteral("ORA-20900: A számlakeresés 11 feltételt vár."), -20900);
    const QString format = text(p.at(10));
    // As in the order search, the list starts with the customer's condition, and each further one
    // brings its own bind.
    QStringList where{QStringLiteral("v.cus_id = :c")};
    QJsonArray binds = bindList({{"c", integer(p.at(0))}});
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    if (const QString number = text(p.at(1)).trimmed(); !number.isEmpty()) {
        where << QStringLiteral("upper(v.filing_prefix) like upper(:n) || '%'");
        bind(QStringLiteral("n"), number);
    }
    // The order of these columns is the order of the date pairs in the call: positions 2 and 3, 4
    // and 5, 6 and 7.
    const char *columns[] = {"create_date", "perform_date", "deadline_date"};
    // An even i is a lower bound and an odd one an upper bound. With i = 3 the date comes from
    // position 5, belongs to perform_date, is moved on by a day and compared with "<", and is
    // bound as d3. A date that cannot be read sets no bound.
    for (int i = 0; i < 6; ++i) {
        QDate day = clientDate(text(p.at(2 + i)), format);
        if (!day.isValid())
            continue;
        const bool upper = i % 2 == 1;
        const QString name = QStringLiteral("d%1").arg(i);
        where << QStringLiteral("v.%1 %2 :%3").arg(QLatin1String(columns[i / 2]), upper ? QStringLiteral("<") : QStringLiteral(">="), name);
        bind(name, voucherDayText(upper ? day.addDays(1) : day));
    }
    // An exists keeps each invoice to one row, however many of its lines carry the part.
    if (const QString article = text(p.at(8)).trimmed(); !article.isEmpty()) {
        where << QStringLiteral("exists (select 1 from yrc_invoice_item x where x.inv_id = v.inv_id and "
                                "upper(x.art_number) like upper(:a) || '%')");
        bind(QStringLiteral("a"), article);
    }
    // The same expression gives the brutto column, the amount to pay and the settlement filter, so
    // the three agree. A net total of 25.00 becomes 31.75. icOwnInvoice repeats the formula and
    // has to be changed along with this one.
    const QString gross = QStringLiteral("round(%1 * 1.27, 2)").arg(kIcInvoiceTotals);
    // A missing paid amount counts as 0. With a gross of 31.75, 31.74 paid is still open and 31.75
    // is settled. An invoice without lines has a gross of 0 and so counts as settled. Any other
    // value than 1 or 2 lists both kinds.
    if (integer(p.at(9)) == 1)
        where << QStringLiteral("coalesce(v.paid, 0) < %1").arg(gross);
    else if (integer(p.at(9)) == 2)
        where << QStringLiteral("coalesce(v.paid, 0) >= %1").arg(gross);
    return QJsonObject{
        {QStringLiteral("InvoiceSearch_result"),
         db.executeQuery(QStringLiteral("select v.filing_prefix, %1 netto, %2 brutto, v.currency, v.create_date, "
                                        "v.perform_date, v.deadline_date, coalesce(v.paid, 0) paid, %2 - "
                                        "coalesce(v.paid, 0) topay, v.inv_id from yrc_invoice v where %3 order by "
                                        "v.create_date desc, v.inv_id desc")
                             .arg(kIcInvoiceTotals, gross, where.join(QStringLiteral(" and "))),
                         binds)}};
}

// Loads an invoice with its totals, but only one of the caller's own dealer. The view and the
// export lines both go through it, which is what allows them to read the item rows by inv_id
// alone.
QJsonObject icOwnInvoice(Database &db, const RpcContext &ctx, const QJsonValue &id)
{
    const qint64 customer = integer(icAccount(db, ctx).value(QStringLiteral("cus_id")));
    // The single arg call fills both places of %1, so net and gross start from the same subquery.
    const QJsonObject v = firstRow(
        db,
        QStringLiteral("select v.*, %1 netto, round(%1 * 1.27, 2) brutto from yrc_invoice v where v.inv_id = :i and "
                       "v.cus_id = :c")
            .arg(kIcInvoiceTotals),
        {{"i", integer(id)}, {"c", customer}});
    // A foreign invoice and an unknown one give the same message, so the answer does not tell them
    // apart.
    if (v.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A számla nem létezik: %1").arg(integer(id)), -20900);
    return v;
}

// Gives the head of an invoice as separate fields and its lines as a table. The second parameter
// is the client's short date format, used for the three dates.
QJsonValue icInvoiceView(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject v = icOwnInvoice(db, ctx, p.at(0));
    const auto day = [&v, &p](const char *column) { return icClientDay(v.value(QLatin1String(column)), p.at(1)); };
    // Gross and paid are kept as numbers because the amount to pay is worked out from them here:
    // 31.75 with 10 paid leaves 21.75, and an overpaid invoice gives a negative amount.
    const double gross = decimalNumber(v.value(QStringLiteral("brutto")));
    const double paid = decimalNumber(v.value(QStringLiteral("paid")));
    return QJsonObject{
        {QStringLiteral("pInvNumber"), text(v.value(QStringLiteral("filing_prefix")))},
        {QStringLiteral("pnetto"), decimalNumber(v.value(QStringLiteral("netto")))},
        {QStringLiteral("pbrutto"), gross},
        {QStringLiteral("pCurrency"), text(v.value(QStringLiteral("currency")))},
        {QStringLiteral("pCreDate"), day("create_date")},
        {QStringLiteral("pPerfDate"), day("perform_date")},
        {QStringLiteral("pDlineDate"), day("deadline_date")},
        {QStringLiteral("pPayed"), paid},
        {QStringLiteral("pTopay"), gross - paid},
        {QStringLiteral("InvoiceView_result"),
         db.executeQuery(QStringLiteral("select art_number, art_name, quantity, curr_price, round(quantity * "
                                        "curr_price, 2) curr_netto, tax_rate, sellprice_netto from yrc_invoice_item "
                                        "where inv_id = :i order by item_id"),
                         bindList({{"i", integer(p.at(0))}}))}};
}

// The lines of an invoice's export file: part number, name, quantity, unit price, net.
QJsonValue icInvoiceLines(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // This call passes its id inside an object, unlike the view, which takes it as its first
    // parameter.
    const QJsonValue id = memberOf(p.at(0).toObject(), QStringLiteral("inv_id"));
    // The loaded invoice is not used; the call stands here to throw when the invoice is not the
    // dealer's.
    icOwnInvoice(db, ctx, id);
    // Each row is one finished line of text, such as "AB12;Filter;2;10.50;21.00". A missing name
    // is turned into an empty text first, because joining a null would make the whole line null.
    return db.executeQuery(QStringLiteral("select art_number || ';' || coalesce(art_name, '') || ';' || printf('%g', "
                                          "quantity) || ';' || printf('%.2f', curr_price) || ';' || printf('%.2f', "
                                          "quantity * curr_price) line from "
                                          "yrc_invoice_item where inv_id = :i order by item_id"),
                           bindList({{"i", integer(id)}}));
}

// The columns shared by the dealer's and the importer's report, so that both show the same data.
// The statement that takes them in must call yrc_art_sell_report r.
const QString kIcReportColumns = QStringLiteral(
    "r.dealer_code, r.cus_code, r.cus_name, r.cus_category, r.art_ref_type, r.art_number, r.invoice_number, "
    "r.invoice_date, r.invoice_quantity, r.currency_code, r.invoice_price, r.recom_retail_price, "
    "r.recom_dealer_price");

// A period the client sends as two dates and its short date format; refused when a bound
// is not a date (the empty date comes as the zero day and means no bound).
std::pair<QString, QString> icPeriod(const QJsonArray &p)
{
    // Both dates are read with the format the client sent as the third parameter, so the callers
    // of this function have to keep the order from, to, format.
    const QDate from = clientDate(text(p.at(0)), text(p.at(2)));
    const QDate to = clientDate(text(p.at(1)), text(p.at(2)));
    // A bad date is refused here, unlike in the searches, where it only drops a condition. A
    // report made for an unintended period would otherwise look complete.
    if (!from.isValid() || !to.isValid())
        throw DatabaseError(QStringLiteral("ORA-20100: Hibás időszak: %1 - %2").arg(text(p.at(0)), text(p.at(1))),
                            -20100);
    // The bounds are meant for ">=" and "<": 1 to 31 March becomes from 1 March to before 1 April.
    // An open end takes fixed far days instead, and no day is added to the last one, as that would
    // leave the four-digit years.
    const QDate zero(1899, 12, 30);
    return {voucherDayText(from == zero ? QDate(1900, 1, 1) : from),
            voucherDayText(to == zero ? QDate(9999, 12, 31) : to.addDays(1))};
}

// The dealer's report of the period made anew from its parts invoices; what was sent stays.
QJsonValue icArtSellReportGen(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The account gives both the customer number and, as username, the dealer code written into
    // each row.
    const QJsonObject account = icAccount(db, ctx);
    // The period is worked out before the deletion, so a bad date throws while the earlier report
    // is still there.
    const auto [from, to] = icPeriod(p);
    const qint64 customer = integer(account.value(QStringLiteral("cus_id")));
    // The deletion does not look at the period: unsent rows of another period go as well. A report
    // that is to be kept has to be sent before the next one is made.
    execute(db, QStringLiteral("delete from yrc_art_sell_report where cus_id = :c and sent_date is null"),
            {{"c", customer}});
    // These rows come from the dealer system's own invoice tables, not from the importer's
    // yrc_invoice. Lines without an article are left out; a missing customer, currency or importer
    // price leaves the line in, with HUF when no currency code is found. The unit price is the
    // line's net divided by its quantity, 60 for 3 giving 20; a quantity of zero or null gives no
    // price, which avoids the division.
    const QList<QJsonObject> rows = select(
        db,
        QStringLiteral("select c.cus_id cus_code, c.cus_name, case when c.cus_firm_flg = 'Y' then 'Cég' else "
                       "'Magánszemély' end cus_category, a.art_number, i.filing_prefix invoice_number, i.perform_date "
                       "invoice_date, t.quantity invoice_quantity, coalesce(cu.iso_code, 'HUF') currency_code, case "
                       "when coalesce(t.quantity, 0) <> 0 then round(t.curr_netto / t.quantity, 2) end invoice_price, "
                       "y.sellprice_n recom_retail_price, y.dealer_price recom_dealer_price from invoice i join "
                       "inv_item t on t.inv_id = i.inv_id join article a on a.art_id = t.art_id left join "
                       "customer c on c.cus_id = i.cus_id left join currency cu on cu.currency_id = i.currency_id "
                       "left join yrc_article y on upper(y.art_number) = upper(a.art_number) where i.perform_date >= "
                       ":f and i.perform_date < :t order by i.perform_date, i.inv_id, t.invitem_id"),
        {{"f", from}, {"t", to}});
    // Every row draws its own key just before its insert. sent_date is not among the columns
    // written: a row counts as unsent as long as that column is null, and the report, the sending
    // and the next deletion all go by it.
    for (const QJsonObject &r : rows)
        execute(db,
                QStringLiteral("insert into yrc_art_sell_report (row_id, cus_id, dealer_code, cus_code, cus_name, "
                               "cus_category, art_ref_type, art_number, invoice_number, invoice_date, "
                               "invoice_quantity, currency_code, invoice_price, recom_retail_price, "
                               "recom_dealer_price) values (:r, :c, :d, :cc, :cn, :ck, 'O', :a, :n, :id, :q, :cu, :p, "
                               ":rr, :rd)"),
                {{"r", nextKey(db, "yrc_art_sell_report", "row_id")},
                 {"c", customer},
                 {"d", account.value(QStringLiteral("username"))},
                 {"cc", text(r.value(QStringLiteral("cus_code")))},
                 {"cn", r.value(QStringLiteral("cus_name"))},
                 {"ck", r.value(QStringLiteral("cus_category"))},
                 {"a", r.value(QStringLiteral("art_number"))},
                 {"n", r.value(QStringLiteral("invoice_number"))},
                 {"id", r.value(QStringLiteral("invoice_date"))},
                 {"q", r.value(QStringLiteral("invoice_quantity"))},
                 {"cu", r.value(QStringLiteral("currency_code"))},
                 {"p", r.value(QStringLiteral("invoice_price"))},
                 {"rr", r.value(QStringLiteral("recom_retail_price"))},
                 {"rd", r.value(QStringLiteral("recom_dealer_price"))}});
    // The answer is empty; the client gets the rows by calling icArtSellReport.
    return QJsonObject{};
}

// Lists the dealer's report that is waiting to be sent. After icArtSellReportSend it comes back
// empty until a new one is made. It takes no parameters, as the customer is the account's.
QJsonValue icArtSellReport(Database &db, RpcContext &ctx, const QJsonArray &)
{
    const qint64 customer = integer(icAccount(db, ctx).value(QStringLiteral("cus_id")));
    return QJsonObject{
        {QStringLiteral("DealerArtSellReport"),
         db.executeQuery(QStringLiteral("select %1, r.salesman_code, r.vin_number, r.mli_code from "
                                        "yrc_art_sell_report r where r.cus_id = :c and r.sent_date is null order by "
                                        "r.invoice_date, r.row_id")
                             .arg(kIcReportColumns),
                         bindList({{"c", customer}}))}};
}

// Sending means stamping the dealer's unsent rows with the server's day. From then on the
// importer's report shows them and a new generation no longer deletes them. A second call finds no
// unsent rows, so the first date stays.
QJsonValue icArtSellReportSend(Database &db, RpcContext &ctx, const QJsonArray &)
{
    const qint64 customer = integer(icAccount(db, ctx).value(QStringLiteral("cus_id")));
    execute(db, QStringLiteral("update yrc_art_sell_report set sent_date = :d where cus_id = :c and sent_date is null"),
            {{"d", voucherDayText(serverToday(db))}, {"c", customer}});
    return QJsonObject{};
}

// The importer's own system: the reports its dealers sent for the period, with its
// purchase price.
QJsonValue icImporterArtSellReport(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The account is asked for only as a check; the report runs over all dealers and is therefore
    // not limited to its customer.
    icAccount(db, ctx);
    const auto [from, to] = icPeriod(p);
    // The period is matched with the invoice's date and not with the day of sending: an invoice of
    // 28 March sent on 2 April belongs to March. The purchase price is read from yrc_article at
    // the time of the call and is empty when the part is not there.
    return QJsonObject{
        {QStringLiteral("DealerArtSellReport"),
         db.executeQuery(QStringLiteral("select %1, y.dealer_voc importer_purchprice, r.salesman_code, r.vin_number, "
                                        "r.mli_code from yrc_art_sell_report r left join yrc_article y on "
                                        "upper(y.art_number) = upper(r.art_number) where r.sent_date is not null and "
                                        "r.invoice_date >= :f and r.invoice_date < :t order by r.dealer_code, "
                                        "r.invoice_date, r.row_id")
                             .arg(kIcReportColumns),
                         bindList({{"f", from}, {"t", to}}))}};
}

// The importer's users of the connection. Changes need the right to edit users; the
// flags are stored as "y" or nothing, whatever else the client sends.
const char *const kIcUserFlags[] = {"yrc_buyer_order", "yrc_gwe", "yrc_ncar", "yrc_gwe_admin", "yrc_news_admin",
                                    "grp_advisor", "grp_mechanic", "grp_ncar", "enabled", "deleted"};

// Checks the right to edit users inside the handler, before anything is read or written. The
// registration asks for the same right, so a change of the right's name has to be made in both
// places.
void icUserEditor(Database &db, const RpcContext &ctx)
{
    if (!userHasRight(db, ctx.session.userId, QStringLiteral("employers")))
        refuseMissingRight(db, QStringList{QStringLiteral("employers")});
}

// Lists the sites with the customer number of their dealer. max makes one value of several
// accounts on a site; for a site without an account it gives null, and the site's own cus_id is
// used.
QJsonValue icUserSites(Database &db, RpcContext &, const QJsonArray &)
{
    // The importer's customer id of each dealer is the one its importer account uses.
    return db.executeQuery(QStringLiteral("select s.site_id, s.site_name, coalesce((select max(a.cus_id) from "
                                          "yrc_account a where a.site_id = s.site_id), s.cus_id) cus_id from "
                                          "yrc_imp_site s order by s.site_name"),
                           {});
}

// Finds users by the boxes and fields of the search window, which arrive as members of one object.
// Unlike the writers, it makes no check of its own and relies on the rule it is registered with.
QJsonValue icUserSearch(Database &db, RpcContext &, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    // A box counts as ticked only when its member is exactly "y"; a missing member is an unticked
    // box.
    const auto ticked = [&d](const char *name) { return text(memberOf(d, QLatin1String(name))) == QLatin1String("y"); };
    // The condition that is always true keeps the where clause valid when both show boxes are
    // ticked and nothing else is set.
    QStringList where{QStringLiteral("1 = 1")};
    QJsonArray binds;
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    // A ticked access or group box asks for users who have it.
    for (const char *flag : {"yrc_buyer_order", "yrc_gwe", "yrc_ncar", "grp_advisor", "grp_mechanic", "grp_ncar"})
        if (ticked(QByteArray("chk_").append(flag).constData()))
            where << QStringLiteral("u.%1 = 'y'").arg(QLatin1String(flag));
    // The two show boxes work the other way round from the access boxes: ticking one removes a
    // condition and so adds users to the list.
    if (!ticked("chkShowDeletedUsers"))
        where << QStringLiteral("u.deleted is null");
    // A user whose enabled flag is null counts as inactive. One saved without that flag is
    // therefore missing from the list until this box is ticked.
    if (!ticked("chkShowInactiveUsers"))
        where << QStringLiteral("u.enabled = 'y'");
    // A missing site or 0 means all sites.
    if (const qint64 site = integer(memberOf(d, QStringLiteral("site_id"))); site > 0) {
        where << QStringLiteral("u.site_id = :s");
        bind(QStringLiteral("s"), site);
    }
    // The name may stand anywhere in the user's name, while the number searches above look only at
    // the beginning: "kov" also finds "Nagy-Kovács".
    if (const QString name = text(memberOf(d, QStringLiteral("name"))).trimmed(); !name.isEmpty()) {
        where << QStringLiteral("upper(u.cus_link_name) like '%' || upper(:n) || '%'");
        bind(QStringLiteral("n"), name);
    }
    // The site is joined without a left join, so a user whose site does not exist is not listed.
    // icUserWrite keeps to this by refusing an unknown site.
    return db.executeQuery(QStringLiteral("select u.cus_link_id, s.dealercode, u.site_id, s.site_name, "
                                          "u.cus_link_name, u.login_name, u.pmobil, u.e_mail, u.yrc_ncar, "
                                          "u.yrc_buyer_order, u.yrc_gwe, u.yrc_gwe_admin, u.yrc_news_admin, "
                                          "u.grp_ncar, u.grp_advisor, u.grp_mechanic, u.advisor_code, u.worker_code, "
                                          "u.enabled, u.deleted from yrc_imp_user u join yrc_imp_site s on s.site_id = "
                                          "u.site_id where %1 order by s.site_name, u.cus_link_name")
                               .arg(where.join(QStringLiteral(" and "))),
                           binds);
}

// Creates or changes a user and returns the id. A new user first gets a short row and then goes
// through the same update as an existing one, so the list of columns is kept in one place.
QJsonValue icUserWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icUserEditor(db, ctx);
    const QJsonObject d = p.at(0).toObject();
    const QString name = text(memberOf(d, QStringLiteral("pcus_link_name"))).trimmed();
    const qint64 site = integer(memberOf(d, QStringLiteral("psite_id")));
    // Name and site are tested before the insert, so a refused call does not leave a half-filled
    // user.
    if (name.isEmpty() || firstRow(db, QStringLiteral("select 1 x from yrc_imp_site where site_id = :s"), {{"s", site}})
                              .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A felhasználóhoz telephely és név kell."), -20900);
    // An id of 0 or below asks for a new user; a positive one must exist, as the update would
    // otherwise change nothing and still return the id.
    qint64 id = integer(memberOf(d, QStringLiteral("pcus_link_id")));
    if (id > 0 &&
        firstRow(db, QStringLiteral("select 1 x from yrc_imp_user where cus_link_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A felhasználó nem létezik: %1").arg(id), -20900);
    if (id <= 0) {
        id = nextKey(db, "yrc_imp_user", "cus_link_id");
        // The login name is written only here, for a new user; when an existing one is saved,
        // plogin_name is not read. An empty login is stored as null, and icUserSetPassword then
        // refuses that user.
        const QString login = text(memberOf(d, QStringLiteral("plogin_name"))).trimmed();
        execute(db, QStringLiteral("insert into yrc_imp_user (cus_link_id, site_id, cus_link_name, login_name) values "
                                   "(:i, :s, :n, :l)"),
                {{"i", id}, {"s", site}, {"n", name}, {"l", login.isEmpty() ? QJsonValue() : QJsonValue(login)}});
    }
    QStringList sets{QStringLiteral("site_id = :s"), QStringLiteral("cus_link_name = :n"), QStringLiteral("pmobil = :m"),
                     QStringLiteral("e_mail = :e"), QStringLiteral("advisor_code = :ac"),
                     QStringLiteral("worker_code = :wc")};
    // The id is bound as :i for the where clause alone; the other names belong to the columns
    // listed above, and the two lists have to be changed together.
    QJsonArray binds = bindList({{"i", id},
                                 {"s", site},
                                 {"n", name},
                                 {"m", text(memberOf(d, QStringLiteral("pmobil"))).left(20)},
                                 {"e", text(memberOf(d, QStringLiteral("pemail"))).left(20)},
                                 {"ac", text(memberOf(d, QStringLiteral("padvisor_code"))).left(20)},
                                 {"wc", text(memberOf(d, QStringLiteral("pworker_code"))).left(20)}});
    // All ten flags are written each time, and a missing member clears its flag, so the client has
    // to send the whole set and not only what has changed. Column names come from the fixed list
    // and the values are one of two literals, so no text of the client gets into the SQL. Off is
    // stored as null because the search asks for "deleted is null".
    for (const char *flag : kIcUserFlags) {
        const bool on = text(memberOf(d, QStringLiteral("p") + QLatin1String(flag))) == QLatin1String("y");
        sets << QStringLiteral("%1 = %2").arg(QLatin1String(flag), on ? QStringLiteral("'y'") : QStringLiteral("null"));
    }
    db.executeSql(QStringLiteral("update yrc_imp_user set %1 where cus_link_id = :i").arg(sets.join(QStringLiteral(", "))),
                  binds);
    return id;
}

// A new password for a user, kept only as its salted hash; the old one is never handed out.
QJsonValue icUserSetPassword(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icUserEditor(db, ctx);
    const qint64 id = integer(p.at(0));
    // One query covers two cases: an unknown user and a user without a login name both give no row
    // and the same message.
    if (firstRow(db, QStringLiteral("select 1 x from yrc_imp_user where cus_link_id = :i and login_name is not null"),
                 {{"i", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A felhasználónak nincs bejelentkezési neve."), -20900);
    // A new random UUID supplies the 16 bytes of the salt, so setting the same password twice
    // gives different stored values.
    const QByteArray salt = QUuid::createUuid().toRfc4122();
    // The salt is stored as 32 hexadecimal characters, but hashPassword gets the raw bytes. A
    // login check has to turn the text back into bytes first and pass the same 10000, which is not
    // stored in the row.
    execute(db, QStringLiteral("update yrc_imp_user set pwd_salt = :s, pwd_hash = :h where cus_link_id = :i"),
            {{"s", QString::fromLatin1(salt.toHex())},
             {"h", Database::hashPassword(text(p.at(1)), salt, 10000)},
             {"i", id}});
    return true;
}

// Looks up the importer's site by the cus_id stored with the site itself. When no site has the
// number, there is no row and the value passed to integer is a missing one.
QJsonValue icSiteOfCustomer(Database &db, RpcContext &, const QJsonArray &p)
{
    return integer(firstRow(db, QStringLiteral("select site_id from yrc_imp_site where cus_id = :c"),
                            {{"c", integer(p.at(0))}})
                       .value(QStringLiteral("site_id")));
}

// The CRM record of a new-vehicle card; one is made from the card when there is none.
const char *const kIcSfNumbers[] = {"sfe_base_price_ne",     "sfe_base_price_br",      "sfe_disc_dealer_perc",
                                    "sfe_disc_dealer_netto", "sfe_disc_dealer_brutto", "sfe_disc_action_perc",
                                    "sfe_disc_action_netto", "sfe_disc_action_brutto", "sfe_disc_fleet_perc",
                                    "sfe_disc_fleet_netto",  "sfe_disc_fleet_brutto",  "sfe_net_val",
                                    "sfe_vat_val",           "sfe_disc_ne"};

// The card's current data: its base list price and its customer.
void icSfCopy(Database &db, const QString &card)
{
    // The card's id is compared as text, because the CRM tables keep basic_data_id as text. Only
    // orders of new vehicles count. When none is found, the record is still made, just without
    // data from a card.
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select list_price_base_ne, list_price_base_br, customer_id from vehicle_order where "
                       "cast(basic_data_id as text) = :b and new_used_flag = 'new'"),
        {{"b", card}});
    // The old record is deleted as a whole, so discounts, invoice data and the send flag set to
    // "Y" are lost and the flag starts again at 'N'. The extra lines are in yrc_sf_extra and stay.
    execute(db, QStringLiteral("delete from yrc_sf_record where basic_data_id = :b"), {{"b", card}});
    execute(db,
            QStringLiteral("insert into yrc_sf_record (basic_data_id, sfe_enable_send, sfe_base_price_ne, "
                           "sfe_base_price_br, sfe_cus_id) values (:b, 'N', :n, :g, :c)"),
            {{"b", card},
             {"n", decimalNumber(order.value(QStringLiteral("list_price_base_ne")))},
             {"g", decimalNumber(order.value(QStringLiteral("list_price_base_br")))},
             {"c", order.value(QStringLiteral("customer_id"))}});
}

// Gives the CRM record of a card with its extras and accessories. It is a read that can write: the
// first call for a card makes the record.
QJsonValue icSfGet(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icAccount(db, ctx);
    const QString card = text(p.at(0)).trimmed();
    // Without this test an empty id would create a record that belongs to no vehicle.
    if (card.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs megadva a jármű."), -20900);
    QJsonObject row = firstRow(db,
                               QStringLiteral("select r.*, c.cus_name sfe_cus_name from yrc_sf_record r left join "
                                              "customer c on c.cus_id = r.sfe_cus_id where r.basic_data_id = :b"),
                               {{"b", card}});
    // icSfCopy inserts a record even when it finds no order, so the repeated call finds the row
    // and does not come here again. If it could end without a row, this would call itself without
    // end.
    if (row.isEmpty()) {
        icSfCopy(db, card);
        return icSfGet(db, ctx, p);
    }
    // The column names go out in upper case, the form in which icSfSet and icSfLineWrite look up
    // BASIC_DATA_ID. The two lists added below keep their lower-case names.
    QJsonObject out;
    for (auto it = row.begin(); it != row.end(); ++it)
        out.insert(it.key().toUpper(), it.value());
    // Reads the card's lines of one type in the order they were added; "E" and "A" are the two
    // types that icSfLineWrite accepts.
    const auto lines = [&db, &card](const char *type) {
        return db.executeQuery(QStringLiteral("select id, basic_data_id, code, name, netto, brutto, type from "
                                              "yrc_sf_extra where basic_data_id = :b and type = :t order by id"),
                               bindList({{"b", card}, {"t", QString::fromLatin1(type)}}));
    };
    out.insert(QStringLiteral("extras"), lines("E"));
    out.insert(QStringLiteral("accessories"), lines("A"));
    return out;
}

// Saves the edited CRM record. It does not create one, so icSfGet or icSfCopyData must have run
// for the card before.
QJsonValue icSfSet(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icAccount(db, ctx);
    const QJsonObject d = p.at(0).toObject();
    const QString card = text(memberOf(d, QStringLiteral("BASIC_DATA_ID"))).trimmed();
    if (firstRow(db, QStringLiteral("select 1 x from yrc_sf_record where basic_data_id = :b"), {{"b", card}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A jármű CRM adatai nem léteznek: %1").arg(card), -20900);
    QStringList sets;
    QJsonArray binds = bindList({{"b", card}});
    // Adds a column and its bind in one step, so the two cannot get out of line. arg fills both
    // places of %1, and sfe_net_val becomes "sfe_net_val = :sfe_net_val".
    const auto bind = [&binds, &sets](const QString &column, const QJsonValue &value) {
        sets << QStringLiteral("%1 = :%1").arg(column);
        binds.append(QJsonObject{{QStringLiteral("name"), column}, {QStringLiteral("value"), value}});
    };
    // Every number column is written on each save. A client that sends only the changed ones would
    // overwrite the others with what a missing member gives.
    for (const char *column : kIcSfNumbers)
        bind(QLatin1String(column), decimalNumber(memberOf(d, QLatin1String(column))));
    // Only a capital "Y" turns sending on; anything else, a missing member included, is stored as
    // "N".
    bind(QStringLiteral("sfe_enable_send"),
         text(memberOf(d, QStringLiteral("SFE_ENABLE_SEND"))) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                  : QStringLiteral("N"));
    bind(QStringLiteral("sfe_cus_id"), keyOrNull(memberOf(d, QStringLiteral("SFE_CUS_ID"))));
    bind(QStringLiteral("sfe_inv_number"), text(memberOf(d, QStringLiteral("SFE_INV_NUMBER"))).left(30));
    // An empty date is stored as null, so it can be told from a date that was entered. Other texts
    // are bound as the client sent them.
    for (const char *column : {"sfe_inv_date", "sfe_inv_perf_date", "sfe_inv_deadl_date"}) {
        const QString day = text(memberOf(d, QLatin1String(column)));
        bind(QLatin1String(column), day.isEmpty() ? QJsonValue() : QJsonValue(day));
    }
    db.executeSql(QStringLiteral("update yrc_sf_record set %1 where basic_data_id = :b").arg(sets.join(QStringLiteral(", "))),
                  binds);
    return QJsonObject{};
}

// Takes the card's prices and customer over anew, at the price of what was edited in the record,
// as icSfCopy deletes it first. The answer is empty, so the client has to load the record again.
QJsonValue icSfCopyData(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icAccount(db, ctx);
    icSfCopy(db, text(p.at(0)).trimmed());
    return QJsonObject{};
}

// Adds or changes an extra or an accessory of a card and returns the line's id. As with the users,
// a new line is inserted with its keys and then filled by the common update.
QJsonValue icSfLineWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icAccount(db, ctx);
    const QJsonObject d = p.at(0).toObject();
    const QString type = text(memberOf(d, QStringLiteral("TYPE")));
    const QString card = text(memberOf(d, QStringLiteral("BASIC_DATA_ID"))).trimmed();
    // A line of another type would be stored but never shown, because icSfGet reads only "E" and
    // "A".
    if ((type != QLatin1String("E") && type != QLatin1String("A")) || card.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás extra tétel."), -20900);
    qint64 id = integer(memberOf(d, QStringLiteral("ID")));
    if (id <= 0) {
        id = nextKey(db, "yrc_sf_extra", "id");
        execute(db, QStringLiteral("insert into yrc_sf_extra (id, basic_data_id, type) values (:i, :b, :t)"),
                {{"i", id}, {"b", card}, {"t", type}});
    }
    // The line must match both its id and the card, so an id that belongs to another card changes
    // nothing. The type is set only at the insert: a saved extra cannot be turned into an
    // accessory here. Code and name are cut to 40 characters, not refused.
    execute(db,
            QStringLiteral("update yrc_sf_extra set code = :c, name = :n, netto = :ne, brutto = :br where id = :i and "
                           "basic_data_id = :b"),
            {{"c", text(memberOf(d, QStringLiteral("CODE"))).left(40)},
             {"n", text(memberOf(d, QStringLiteral("NAME"))).left(40)},
             {"ne", decimalNumber(memberOf(d, QStringLiteral("NETTO")))},
             {"br", decimalNumber(memberOf(d, QStringLiteral("BRUTTO")))},
             {"i", id},
             {"b", card}});
    return id;
}

// Deletes one line by its id. An id that is not there is no error, and the lists have to be loaded
// again to see the result.
QJsonValue icSfLineDelete(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    icAccount(db, ctx);
    execute(db, QStringLiteral("delete from yrc_sf_extra where id = :i"), {{"i", integer(p.at(0))}});
    return QJsonObject{};
}

// Registers the calls under two prefixes, connectclient for the dealer's window and connectserver
// for the importer's side. The names in quotes are what the clients call, so renaming a handler is
// free but changing a quoted name breaks its callers.
void setupImporterConnect(AppServer &server)
{
    Database &db = server.database();
    // The registered function keeps fn by value, because the parameter is gone once the helper
    // returns, and db by reference, so the server's database has to live as long as the registered
    // methods.
    const auto method = [&server, &db](const char *name, QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name), byData("the caller's importer-connection account: the dealer it acts for and its news editor flag"),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("RefreshMainForm", &icRefresh);
    method("LoadNewsDatas", &icLoadNews);
    method("InsertNewsDatas", &icInsertNews);
    method("UpdateNewsDatas", &icUpdateNews);
    method("DeleteNewsDatas", &icDeleteNews);
    method("InsertNewsAtt", &icInsertAttachment);
    method("DeleteNewsAtt", &icDeleteAttachment);
    method("FindMovetemp", &icFindMoveTemp);
    method("BorderSearch", &icBorderSearch);
    method("BorderDetail", &icBorderDetail);
    method("OldArticlesOwnItems", &icOwnOffer);
    method("OldArticleOwnInsert", &icOfferInsert);
    method("OldArticleOwnUpdate", &icOfferUpdate);
    method("OldArticleOwnDelete", &icOfferDelete);
    method("OldArticleOwnDeleteAll", &icOfferDeleteAll);
    method("OldArticlesSearch", &icOfferSearch);
    method("InvoiceSearch", &icInvoiceSearch);
    method("InvoiceView", &icInvoiceView);
    method("article_inv_items", &icInvoiceLines);
    method("YRCDealerArtSellReportGen", &icArtSellReportGen);
    // The CRM calls are registered like the dealer's other calls, so they also go under the
    // connectclient prefix and the same account rule.
    method("sf_get_data_for_importer", &icSfGet);
    method("sf_set_data_for_importer", &icSfSet);
    method("sf_copy_data_for_importer", &icSfCopyData);
    method("sf_datas_extra_ins_upd", &icSfLineWrite);
    method("sf_datas_extra_del", &icSfLineDelete);
    method("YRCDealerArtSellReport", &icArtSellReport);
    method("YRCDealerArtSellReportSend", &icArtSellReportSend);
    // The importer's side: its report is the caller's importer account's, its user
    // management writes under the employees' right and reads what its window lists.
    const auto importerSide = [&server, &db](const char *name, CallDoor door,
                                             QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        // Each call brings its own access rule, which is moved into the registration and cannot be
        // used a second time.
        server.registerMethod(QStringLiteral("connectserver.") + QLatin1String(name), std::move(door),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    // A function and not a stored value: every use makes a new rule, as importerSide moves the one
    // it gets.
    const auto reads = [] {
        return anyUser(AnyUser::Lookup, "the importer's dealer sites and portal users its user window lists");
    };
    // This has the same short name as the dealer's report above; only the prefix decides whether a
    // caller gets the unsent rows of one dealer or the sent rows of all.
    importerSide("YRCDealerArtSellReport", byData("the caller's importer-connection account"), &icImporterArtSellReport);
    importerSide("YRCUserManagementGetSites", reads(), &icUserSites);
    importerSide("YRCUserManagementSearch", reads(), &icUserSearch);
    // The two writers are registered with the right that icUserEditor asks for once more inside
    // them.
    importerSide("YRCUserManagementWriteData", anyRightOf({"employers"}), &icUserWrite);
    importerSide("YRCUserManagementSetPwd", anyRightOf({"employers"}), &icUserSetPassword);
    importerSide("YRCGetSiteIDFromCusID", reads(), &icSiteOfCustomer);
}

} // namespace

// Ties the area's name to its setup function. It stands after the constants of this file, and
// within one file such objects are initialised from top to bottom, so the SQL texts above are
// ready before it is constructed.
const AreaRegistration importerConnectArea("interfaces.importer_connect", &setupImporterConnect);

} // namespace qiro::server
