// The miscellaneous movement storno: parts issued to a worker come back into a stock of
// the site. READ_MISC_STORE_ITEMS takes the worker's store rows over onto the temporary
// voucher as items; the posting of the voucher (move type 23) runs on the common stock
// posting core; MIXMOVE_SET_PRICE corrects the price and item type of a posted movement.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::server {

namespace {

// The id list of a take-over: integers only, anything else refused.
QList<qint64> msIdList(const QJsonValue &value)
{
    QList<qint64> out;
    for (const QString &part : text(value).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            refuseStoreMove(-20900, QStringLiteral("Hibás tételazonosító: %1").arg(part.trimmed()));
        out << id;
    }
    return out;
}

// READ_MISC_STORE_ITEMS: each chosen store row of the worker becomes an item of the
// temporary voucher, from the chosen stock to the worker with the held quantity negated
// (a return). INVENTORY_BUSY names a locator of the stock under stock-taking.
QJsonObject msReadIssueItems(Database &db, const ProcedureCall &call, qint64 head);

QJsonObject msReadMiscStoreItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h"), {{"h", head}})
            .isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 ideiglenes bizonylat nem található.").arg(head));
    if (integer(call.value("pstorno")) == 0)
        return msReadIssueItems(db, call, head);
    const qint64 toType = integer(call.value("ptotype"));
    const qint64 toId = integer(call.value("ptoid"));
    QString busy;
    int itemNo = int(lastTempItemNo(db, head));
    for (const qint64 storeId : msIdList(call.value("pstore_id_s"))) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select s.art_id, s.cus_link_id, s.quantyty, a.art_name, a.art_unit_id unit_id, "
                           "nvl(a.certified_purchprice, 0) price, (select t.location from store t where "
                           "t.art_id = s.art_id and t.storetype_id = :tt and t.stock_id = :ti and rownum = 1) "
                           "location from store s join article a on a.art_id = s.art_id where s.store_id = :s "
                           "and s.storetype_id = 2"),
            {{"s", storeId}, {"tt", toType}, {"ti", toId}});
        if (row.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 dolgozói készletsor nem található.").arg(storeId));
        const double held = row.value(QStringLiteral("quantyty")).toDouble();
        if (held <= 0)
            continue;
        const QString locator = text(row.value(QStringLiteral("location")));
        noteBusyLocator(db, QJsonValue(toId), locator, busy);
        const double price = row.value(QStringLiteral("price")).toDouble();
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, q_multiplayer, locator, locator1, price, curr_price, value, "
                               "from_type, from_id, to_type, to_id, unit_id, may_return_vat) values (:id, :h, 1, "
                               ":no, :a, :d, :q, 1, null, :loc, :p, :p, 0, :ft, :fi, 2, :ti, :u, 'y')"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", ++itemNo},
                 {"a", row.value(QStringLiteral("art_id"))},
                 {"d", row.value(QStringLiteral("art_name"))},
                 {"q", -held},
                 {"loc", locator.isEmpty() ? QJsonValue() : QJsonValue(locator)},
                 {"p", price},
                 {"ft", toType > 0 ? QJsonValue(toType) : QJsonValue()},
                 {"fi", toId > 0 ? QJsonValue(toId) : QJsonValue()},
                 {"ti", row.value(QStringLiteral("cus_link_id"))},
                 {"u", row.value(QStringLiteral("unit_id"))}});
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy.isEmpty() ? QJsonValue() : QJsonValue(busy)}};
}

// Without the storno flag (the mixed moves voucher): each chosen stock row becomes an
// outgoing item of what the row holds, from the row's place to the worker given, else to
// the head's customer, else out of the stock; with the booking code given.
QJsonObject msReadIssueItems(Database &db, const ProcedureCall &call, qint64 head)
{
    const qint64 toType = integer(call.value("ptotype"));
    const qint64 toId = integer(call.value("ptoid"));
    const qint64 customer =
        integer(firstRow(db, QStringLiteral("select customer from move_temp_head where temp_head_id = :h"), {{"h", head}})
                    .value(QStringLiteral("customer")));
    const QJsonValue book = integer(call.value("pbook_id")) > 0 ? call.value("pbook_id") : QJsonValue();
    QString busy;
    int itemNo = int(lastTempItemNo(db, head));
    for (const qint64 storeId : msIdList(call.value("pstore_id_s"))) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select s.art_id, s.storetype_id, nvl(s.stock_id, s.cus_id) place, s.quantyty, s.location, "
                           "a.art_name, a.art_unit_id unit_id, nvl(a.certified_purchprice, 0) price from store s join "
                           "article a on a.art_id = s.art_id where s.store_id = :s and s.storetype_id <> 2"),
            {{"s", storeId}});
        if (row.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 készletsor nem található.").arg(storeId));
        const double held = row.value(QStringLiteral("quantyty")).toDouble();
        if (held <= 0)
            continue;
        const QString locator = text(row.value(QStringLiteral("location")));
        noteBusyLocator(db, row.value(QStringLiteral("place")), locator, busy);
        const double price = row.value(QStringLiteral("price")).toDouble();
        const QJsonValue tt = toType > 0 ? QJsonValue(toType) : customer > 0 ? QJsonValue(3) : QJsonValue();
        const QJsonValue ti = toType > 0 ? QJsonValue(toId) : customer > 0 ? QJsonValue(customer) : QJsonValue();
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                               "art_id, description, quantity, q_multiplayer, locator, price, curr_price, value, "
                               "from_type, from_id, to_type, to_id, unit_id) values (:id, :h, 1, :no, :b, :a, :d, :q, "
                               "1, :loc, :p, :p, :v, :ft, :fi, :tt, :ti, :u)"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", ++itemNo},
                 {"b", book},
                 {"a", row.value(QStringLiteral("art_id"))},
                 {"d", row.value(QStringLiteral("art_name"))},
                 {"q", held},
                 {"loc", locator.isEmpty() ? QJsonValue() : QJsonValue(locator)},
                 {"p", price},
                 {"v", held * price},
                 {"ft", row.value(QStringLiteral("storetype_id"))},
                 {"fi", row.value(QStringLiteral("place"))},
                 {"tt", tt},
                 {"ti", ti},
                 {"u", row.value(QStringLiteral("unit_id"))}});
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy.isEmpty() ? QJsonValue() : QJsonValue(busy)}};
}

// The posting of a storno voucher: every item a move from the stock to the worker with
// its negative quantity, so the stock grows and the worker's holding shrinks (never
// below zero: the core refuses with -20122).
StoreMoveResult msWriteStorno(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    StoreMoveVoucher voucher = storeMoveVoucherOf(draft, call);
    for (const QJsonObject &item : draft.items) {
        if (integer(item.value(QStringLiteral("temptype_id"))) != 1)
            continue;
        StoreMoveLine line = storeMoveLineOf(item);
        if (line.toType != 2 || line.toId <= 0)
            refuseStoreMove(-20900, QStringLiteral("A(z) %1. tétel nem dolgozótól jön vissza.").arg(line.itemNo));
        if (line.fromType <= 0 || line.fromId <= 0)
            refuseStoreMove(-20900, QStringLiteral("A(z) %1. tételnek nincs raktára.").arg(line.itemNo));
        line.certifiedPrice = line.storePrice;
        voucher.lines << line;
    }
    StoreMoveResult result;
    result.voucherId = postStoreMoveVoucher(db, voucher);
    // The stock rows the parts came into take the locators the items named.
    for (const QJsonObject &item : draft.items) {
        const QString locator = text(item.value(QStringLiteral("locator1"))).trimmed();
        if (locator.isEmpty())
            continue;
        execute(db,
                QStringLiteral("update store set location = :l where art_id = :a and storetype_id = :t and "
                               "stock_id = :s and (location is null or quantyty <= 0 or quantyty = :q)"),
                {{"l", locator},
                 {"a", item.value(QStringLiteral("art_id"))},
                 {"t", item.value(QStringLiteral("from_type"))},
                 {"s", item.value(QStringLiteral("from_id"))},
                 {"q", -item.value(QStringLiteral("quantity")).toDouble()}});
    }
    return result;
}

bool msOwnPlace(const QJsonValue &type)
{
    const qint64 t = integer(type);
    return t > 0 && t <= LastOwnPlaceType;
}

// The article's stock value at the site, replayed from its movements in their order: a
// receipt into the site's own places from outside adds its quantity at its certified
// purchase price, an issue out of them takes its quantity at the average so far, a move
// between the site's own places changes nothing. The stock price (the average) goes to
// the article as well while the site holds some of it.
void msCalculateStoreValue(Database &db, qint64 article, qint64 site)
{
    double quantity = 0, value = 0;
    for (const QJsonObject &move :
         select(db,
                QStringLiteral("select quantity, nvl(certified_purchprice, nvl(storeprice, 0)) price, from_site, "
                               "from_storetype_id, to_site, to_storetype_id from storemove where art_id = :a and "
                               "(from_site = :s or to_site = :s) order by move_date, storemove_id"),
                {{"a", article}, {"s", site}})) {
        const bool in = integer(move.value(QStringLiteral("to_site"))) == site &&
                        msOwnPlace(move.value(QStringLiteral("to_storetype_id")));
        const bool out = integer(move.value(QStringLiteral("from_site"))) == site &&
                         msOwnPlace(move.value(QStringLiteral("from_storetype_id")));
        const double q = move.value(QStringLiteral("quantity")).toDouble();
        if (in && !out) {
            quantity += q;
            value += q * move.value(QStringLiteral("price")).toDouble();
        } else if (out && !in) {
            if (quantity > 0)
                value -= q * value / quantity;
            quantity -= q;
        }
    }
    if (quantity <= 0)
        value = 0;
    const QJsonValue price = quantity > 0 ? QJsonValue(value / quantity) : QJsonValue();
    execute(db, QStringLiteral("delete from article_stock_value where art_id = :a and site_id = :s"),
            {{"a", article}, {"s", site}});
    execute(db,
            QStringLiteral("insert into article_stock_value (art_id, site_id, quantity, stock_value, storeprice, "
                           "calc_date) values (:a, :s, :q, round(:v, 4), round(:p, 4), SYSDATE())"),
            {{"a", article}, {"s", site}, {"q", quantity}, {"v", value}, {"p", price}});
    if (quantity > 0)
        execute(db, QStringLiteral("update article set storeprice = round(:p, 4) where art_id = :a"),
                {{"p", price}, {"a", article}});
}

// MIXMOVE_SET_PRICE: the certified purchase price and item type of a posted movement
// (its closed flag cleared) and of its internal voucher line, for a user who may see
// purchase prices; then the article's stock values at the sites the movement touches.
QJsonObject msSetPrice(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("can_view_beszerzar")))
        refuseStoreMove(-20900, QStringLiteral("Nincs joga a beszerzési árhoz."));
    const qint64 move = integer(call.value("pid"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select art_id, from_site, to_site from storemove where storemove_id = :m"), {{"m", move}});
    if (row.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 mozgás nem található.").arg(move));
    const QJsonValue book = integer(call.value("bookid")) > 0 ? QJsonValue(integer(call.value("bookid"))) : QJsonValue();
    execute(db,
            QStringLiteral("update storemove set certified_purchprice = :p, booked = null, book_id = :b where "
                           "storemove_id = :m"),
            {{"p", call.value("price").toDouble()}, {"b", book}, {"m", move}});
    // The internal voucher line of the movement follows: its price, net value and type.
    execute(db,
            QStringLiteral("update internal_voucher_item set price = :p, value = round(:p * quantity * "
                           "nvl(q_multiplayer, 1), 2), arv_id = :b where storemove_id = :m"),
            {{"p", call.value("price").toDouble()}, {"b", book}, {"m", move}});
    const qint64 article = integer(row.value(QStringLiteral("art_id")));
    const qint64 toSite = integer(row.value(QStringLiteral("to_site")));
    const qint64 fromSite = integer(row.value(QStringLiteral("from_site")));
    if (toSite > 0)
        msCalculateStoreValue(db, article, toSite);
    if (fromSite > 0 && fromSite != toSite)
        msCalculateStoreValue(db, article, fromSite);
    return QJsonObject();
}

void setupMixStorno(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_MISC_STORE_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &msReadMiscStoreItems);
    db.registerProcedure(QStringLiteral("MIXMOVE_SET_PRICE"), byData("the right to see purchase prices", {"can_view_beszerzar"}), &msSetPrice);
    registerStoreMoveKind(db, 23, {{"voucher_storno"}}, &msWriteStorno);
}

} // namespace

const AreaRegistration mixStornoArea("parts.mix_storno", &setupMixStorno);

} // namespace qiro::server
