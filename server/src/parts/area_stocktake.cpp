// Stock-taking: the stock-take heads of the own site, their locator ranges (a whole store
// for a stock-take by part number), the items generated from the store rows of each range,
// and the closing that writes the counted differences as stock moves (a surplus on the
// inventory surplus prefix, a shortage on the shortage prefix) or drops them. A locator
// lies under stock-taking while a range of an open stock-take covers it; ranges of open
// stock-takes on one store never overlap, so each locator has at most one range.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "clientreach.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <optional>

namespace qiro::server {

namespace {

// The code is negative and brings its own minus sign, so -20900 gives the text "ORA-20900: ...".
// The message is filled in last, so a percent sign inside it is not taken for a placeholder. Since
// the function never returns, callers use it as a guard and may rely on the checked condition in
// the lines after it.
[[noreturn]] void stRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// An empty bound is open: an empty lower bound starts before every locator, an empty upper
// one ends after every locator.
bool stRangesOverlap(const QString &from1, const QString &to1, const QString &from2, const QString &to2)
{
    // Two ranges overlap when each starts no later than the other ends, with both bounds
    // inclusive. A-10 to A-20 and A-20 to A-30 overlap: A-20 <= A-20 and A-10 <= A-30 both hold,
    // as the ranges share A-20. The comparison is by text and not by number, so A10 sorts before
    // A2.
    const bool startsBeforeEnd1 = to1.isEmpty() || from2.isEmpty() || from2 <= to1;
    const bool startsBeforeEnd2 = to2.isEmpty() || from1.isEmpty() || from1 <= to2;
    return startsBeforeEnd1 && startsBeforeEnd2;
}

// A locator of a range of a stock-take by locator lies between its bounds.
void stCheckLocation(const QJsonObject &range, const QString &location)
{
    // Bounds are inclusive and a missing one does not limit. An empty locator sorts before any
    // text, so it passes only when the lower bound is open. Ranges of a stock-take by part number
    // are stored without bounds and therefore accept any locator.
    const QString from = text(range.value(QStringLiteral("from_loc")));
    const QString to = text(range.value(QStringLiteral("to_loc")));
    if ((!from.isEmpty() && location < from) || (!to.isEmpty() && location > to))
        stRefuse(-20900, QStringLiteral("A(z) %1 lokátor kívül esik a tartományon (%2 - %3)").arg(location, from, to));
}

// Gives back the head row, so a caller gets by_part from the same read that proved the stock-take
// to exist and to be open. Procedures that change ranges or items pass through here first, which
// keeps a closed stock-take unchanged.
QJsonObject stOpenHead(Database &db, qint64 head)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select inventory_id, close_date, by_part from inventory_head where inventory_id = :h"),
        {{"h", head}});
    if (row.isEmpty())
        stRefuse(-20900, QStringLiteral("A(z) %1 leltár nem létezik").arg(head));
    if (isSet(row.value(QStringLiteral("close_date"))))
        stRefuse(-20900, QStringLiteral("A(z) %1 leltár már le van zárva").arg(head));
    return row;
}

// A range must lie on a store, keep its bounds in order and cover no locator that a range of
// an open stock-take (this one included) covers already.
void stCheckRange(Database &db, qint64 head, qint64 rangeId, qint64 stock, const QString &from, const QString &to)
{
    // These two checks need no query and come first. A single open bound is valid, so the order of
    // the bounds is compared only when both are given; equal bounds make a range of one locator.
    if (stock <= 0)
        stRefuse(-20900, QStringLiteral("A raktár megadása kötelező"));
    if (!from.isEmpty() && !to.isEmpty() && to < from)
        stRefuse(-20900, QStringLiteral("A felső lokátor (%1) az alsó (%2) elé esik").arg(to, from));
    // The query takes the ranges of all open stock-takes on this store, whichever head they belong
    // to. The range being changed is left out by its id, and a range not stored yet passes 0. Null
    // bounds become empty text, which stRangesOverlap reads as open.
    const QList<QJsonObject> others =
        select(db,
               QStringLiteral("select l.inventory_locators_id, l.inventory_id, nvl(l.from_loc, '') from_loc, "
                              "nvl(l.to_loc, '') to_loc from inventory_locators l, inventory_head h "
                              "where h.inventory_id = l.inventory_id and h.close_date is null and l.stock_id = :s "
                              "and l.inventory_locators_id <> :r order by l.inventory_locators_id"),
               {{"s", stock}, {"r", rangeId}});
    // The first overlap refuses the range and names the other stock-take with its bounds. Without
    // this, one store row could be generated as an item in two stock-takes and its difference
    // posted twice.
    for (const QJsonObject &other : others)
        if (stRangesOverlap(from, to, text(other.value(QStringLiteral("from_loc"))),
                            text(other.value(QStringLiteral("to_loc")))))
            stRefuse(-20900, QStringLiteral("A tartomány átfedi a(z) %1. leltár %2 - %3 tartományát")
                                 .arg(integer(other.value(QStringLiteral("inventory_id"))))
                                 .arg(text(other.value(QStringLiteral("from_loc"))),
                                      text(other.value(QStringLiteral("to_loc")))));
    Q_UNUSED(head);
}

// Guard for changing or deleting a range: it must exist, have no generated items and belong to an
// open stock-take. Once stOpen has run, the items were chosen by the range's store and bounds, so
// moving those would leave items that no longer match their range.
QJsonObject stRangeOf(Database &db, qint64 rangeId)
{
    const QJsonObject range = firstRow(db,
                                       QStringLiteral("select inventory_locators_id, inventory_id, generated from "
                                                      "inventory_locators where inventory_locators_id = :r"),
                                       {{"r", rangeId}});
    if (range.isEmpty())
        stRefuse(-20900, QStringLiteral("A(z) %1 leltár tartomány nem létezik").arg(rangeId));
    if (isSet(range.value(QStringLiteral("generated"))))
        stRefuse(-20900, QStringLiteral("A tartománynak már vannak tételei"));
    stOpenHead(db, integer(range.value(QStringLiteral("inventory_id"))));
    return range;
}

// The by_part mark is stored as 'y' or null, never as 'n', because later code tests only whether
// it is set. The site is the server's own and the new head has no close date, which is what makes
// it open.
QJsonObject stHeadAdd(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_manager")});
    const qint64 id = nextKey(db, "inventory_head", "inventory_id");
    execute(db,
            QStringLiteral("insert into inventory_head (inventory_id, site_id, create_date, usr_id, by_part) "
                           "values (:id, self_site(), SYSDATE(), :u, :p)"),
            {{"id", id},
             {"u", call.userId},
             {"p", isSet(call.value("pby_part")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()}});
    return {{QStringLiteral("pid"), id}};
}

// Trimming makes a bound of blanks count as empty, and so as open.
QString stBound(const ProcedureCall &call, const char *name)
{
    return text(call.value(name)).trimmed();
}

// The head is read before the bounds because its by_part mark decides whether the bounds sent by
// the client count at all.
QJsonObject stLocatorsAdd(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_manager")});
    const qint64 head = integer(call.value("phead"));
    const QJsonObject row = stOpenHead(db, head);
    const bool byPart = isSet(row.value(QStringLiteral("by_part")));
    // A range of a stock-take by part number stands for its whole store.
    const QString from = byPart ? QString() : stBound(call, "PFROM");
    const QString to = byPart ? QString() : stBound(call, "PTO");
    const qint64 stock = integer(call.value("pstock"));
    // Range id 0 stands for a range not stored yet, so the new range is compared with all open
    // ranges of the store, those of this same stock-take included.
    stCheckRange(db, head, 0, stock, from, to);
    const qint64 id = nextKey(db, "inventory_locators", "inventory_locators_id");
    // Open bounds are stored as null. The generated mark stays unset, which tells stOpen that this
    // range still needs items and makes stClose refuse until it has them.
    execute(db,
            QStringLiteral("insert into inventory_locators (inventory_locators_id, inventory_id, stock_id, from_loc, "
                           "to_loc) values (:id, :h, :s, :f, :t)"),
            {{"id", id},
             {"h", head},
             {"s", stock},
             {"f", from.isEmpty() ? QJsonValue() : QJsonValue(from)},
             {"t", to.isEmpty() ? QJsonValue() : QJsonValue(to)}});
    return {{QStringLiteral("pid"), id}};
}

QJsonObject stLocatorsUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_manager")});
    const qint64 rangeId = integer(call.value("pid"));
    // Refuses an unknown range, one with generated items or one of a closed stock-take before
    // anything is read from the call. The head comes from the stored range, so a client cannot
    // move a range to another stock-take.
    const QJsonObject range = stRangeOf(db, rangeId);
    const qint64 head = integer(range.value(QStringLiteral("inventory_id")));
    const bool byPart = isSet(stOpenHead(db, head).value(QStringLiteral("by_part")));
    const QString from = byPart ? QString() : stBound(call, "PFROM");
    const QString to = byPart ? QString() : stBound(call, "PTO");
    const qint64 stock = integer(call.value("pstock"));
    // The range's own id keeps it out of the comparison. Without it, widening A-C to A-D would be
    // refused as an overlap with its own stored bounds.
    stCheckRange(db, head, rangeId, stock, from, to);
    execute(db,
            QStringLiteral("update inventory_locators set stock_id = :s, from_loc = :f, to_loc = :t "
                           "where inventory_locators_id = :r"),
            {{"r", rangeId},
             {"s", stock},
             {"f", from.isEmpty() ? QJsonValue() : QJsonValue(from)},
             {"t", to.isEmpty() ? QJsonValue() : QJsonValue(to)}});
    return {};
}

QJsonObject stLocatorsDelete(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_manager")});
    const qint64 rangeId = integer(call.value("pid"));
    // Called for its refusals alone. A range with generated items cannot be deleted, so those
    // items do not lose the range row that the list and the closing join to for their store.
    stRangeOf(db, rangeId);
    execute(db, QStringLiteral("delete from inventory_locators where inventory_locators_id = :r"), {{"r", rangeId}});
    return {};
}

// One item per own store row of the range's store whose locator lies in the range (every
// row of the store for a stock-take by part number), with its book quantity and price.
QJsonObject stOpen(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_manager")});
    const qint64 head = integer(call.value("phead"));
    stOpenHead(db, head);
    // Only ranges without the generated mark are taken. The procedure can therefore run again
    // after a range was added: earlier ranges keep their items and counts, and just the new one is
    // filled.
    const QList<QJsonObject> ranges =
        select(db,
               QStringLiteral("select inventory_locators_id, stock_id, nvl(from_loc, '') from_loc, nvl(to_loc, '') "
                              "to_loc from inventory_locators where inventory_id = :h and generated is null "
                              "order by inventory_locators_id"),
               {{"h", head}});
    // The first free key is fetched once and counted up across all ranges, so the variable must
    // stay outside the range loop.
    qint64 next = nextKey(db, "inventory_items", "inventory_item_id");
    for (const QJsonObject &range : ranges) {
        const QString from = text(range.value(QStringLiteral("from_loc")));
        const QString to = text(range.value(QStringLiteral("to_loc")));
        // A store row without a site counts as the own site's. The price is the row's store price,
        // else the article's certified purchase price, else 0. The locator bounds are not part of
        // this query; they are applied to each row below.
        const QList<QJsonObject> rows = select(
            db,
            QStringLiteral("select s.store_id, s.art_id, nvl(s.location, '') location, s.quantyty, "
                           "nvl(s.storeprice, nvl(a.certified_purchprice, 0)) price, a.art_unit_id "
                           "from store s, article a where a.art_id = s.art_id and s.storetype_id = 1 "
                           "and s.stock_id = :s and nvl(s.site_id, self_site()) = self_site() "
                           "order by s.location, s.store_id"),
            {{"s", range.value(QStringLiteral("stock_id"))}});
        for (const QJsonObject &row : rows) {
            const QString location = text(row.value(QStringLiteral("location")));
            // The same inclusive text comparison as in stCheckLocation, so generated and
            // hand-added items follow one rule. With the range B-01 to B-09, a row at B-09 is
            // taken and one at C-01 is skipped. A row without a locator is taken only when the
            // lower bound is open.
            if ((!from.isEmpty() && location < from) || (!to.isEmpty() && location > to))
                continue;
            // The counted quantity is left null, which means not counted yet and differs from a
            // count of 0. The store_id marks the item as generated: stItemUpdate then keeps its
            // locator and stItemDelete refuses to remove it.
            execute(db,
                    QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, "
                                   "inventory_locators_id, art_id, location, store_quantity, storeprice, store_id, "
                                   "unit_id) values (:id, :h, :r, :a, :l, :q, :p, :st, :u)"),
                    {{"id", next++},
                     {"h", head},
                     {"r", range.value(QStringLiteral("inventory_locators_id"))},
                     {"a", row.value(QStringLiteral("art_id"))},
                     {"l", location.isEmpty() ? QJsonValue() : QJsonValue(location)},
                     {"q", row.value(QStringLiteral("quantyty"))},
                     {"p", row.value(QStringLiteral("price"))},
                     {"st", row.value(QStringLiteral("store_id"))},
                     {"u", row.value(QStringLiteral("art_unit_id"))}});
        }
        // The mark is set even when no store row fell into the range. Otherwise a range over empty
        // shelves would keep stClose from ever closing the stock-take.
        execute(db, QStringLiteral("update inventory_locators set generated = 'y' where inventory_locators_id = :r"),
                {{"r", range.value(QStringLiteral("inventory_locators_id"))}});
    }
    return {};
}

// The voucher of one direction of the closing's differences, on the prefix the installation
// names for it.
std::optional<StoreMoveVoucher> stVoucherOf(Database &db, const char *setting, qint64 userId)
{
    // A blank setting and a prefix missing from the prefix table both give an empty result, since
    // the caller refuses both with the same message about the setting.
    const QString prefix = systemParamText(db, QString::fromLatin1(setting)).trimmed();
    const QJsonObject row = firstRow(
        db, QStringLiteral("select prefix_id, movetype_id, in_out from prefix where prefix_value = :p"), {{"p", prefix}});
    if (prefix.isEmpty() || row.isEmpty())
        return std::nullopt;
    // Only the voucher's head is filled here, with the server's date and site. Its lines are added
    // by stWriteDifferences as it goes through the items.
    StoreMoveVoucher voucher;
    voucher.prefix = prefix;
    voucher.prefixId = integer(row.value(QStringLiteral("prefix_id")));
    voucher.movetype = int(integer(row.value(QStringLiteral("movetype_id"))));
    voucher.inOut = int(integer(row.value(QStringLiteral("in_out"))));
    voucher.date = serverToday(db);
    voucher.siteId = integer(firstRow(db, QStringLiteral("select self_site() s")).value(QStringLiteral("s")));
    voucher.userId = userId;
    voucher.memo = QStringLiteral("Leltár");
    return voucher;
}

// Works in two passes: the first sorts the differences into at most two vouchers, the second posts
// them. All refusals about settings fall in the first pass, so a missing shortage prefix stops the
// closing before the surplus voucher has been posted.
void stWriteDifferences(Database &db, qint64 head, qint64 userId, int decimals)
{
    // An item that was never counted is read as 0, so closing with a book quantity of 5 and no
    // count gives a shortage of 5. Items with a status, or with differences already generated, are
    // left out. The store comes from the range, not from the item.
    const QList<QJsonObject> items =
        select(db,
               QStringLiteral("select i.inventory_item_id, i.art_id, l.stock_id, nvl(i.inventory_quantity, 0) counted, "
                              "nvl(i.store_quantity, 0) book, i.storeprice, i.unit_id from inventory_items i, "
                              "inventory_locators l where l.inventory_locators_id = i.inventory_locators_id "
                              "and i.inventory_id = :h and i.status is null and i.diff_generated is null "
                              "order by i.inventory_item_id"),
               {{"h", head}});
    // The two lists run in parallel: the item at index i belongs to the voucher line at index i,
    // whose item number is i + 1. The second pass relies on this to find the move of each item.
    struct Pending
    {
        StoreMoveVoucher voucher;
        QList<qint64> items;
    };
    std::optional<Pending> surplus, shortage;
    for (const QJsonObject &item : items) {
        const double difference = item.value(QStringLiteral("counted")).toDouble() -
                                  item.value(QStringLiteral("book")).toDouble();
        // Quantities are floating-point numbers, so equal amounts can differ in the last digits:
        // 0.1 + 0.2 against 0.3 leaves about 0.00000000000000006. Without the tolerance such a
        // remainder would become a stock move.
        if (std::fabs(difference) < 1e-9)
            continue;
        // A reference, so the voucher made below lands in the surplus or shortage variable itself.
        // It is made at the first difference of its direction; a direction without differences
        // needs no setting and posts no voucher.
        std::optional<Pending> &side = difference > 0 ? surplus : shortage;
        if (!side) {
            std::optional<StoreMoveVoucher> voucher =
                stVoucherOf(db, difference > 0 ? "inv_plus_prefix" : "inv_minus_prefix", userId);
            if (!voucher)
                stRefuse(-20900, QStringLiteral("Kérem állítsa be a(z) \"%1\" rendszer paramétert!")
                                     .arg(difference > 0 ? QStringLiteral("inv_plus_prefix")
                                                         : QStringLiteral("inv_minus_prefix")));
            side = Pending{*voucher, {}};
        }
        StoreMoveLine line;
        line.artId = integer(item.value(QStringLiteral("art_id")));
        // The quantity is always positive and the side that is filled carries the direction.
        // Counted 3 against a book quantity of 5 gives -2, so the line goes on the shortage
        // voucher with quantity 2, out of the store.
        line.quantity = std::fabs(difference);
        // Taken before the line is appended, so the numbers start at 1 and have no gaps.
        line.itemNo = int(side->voucher.lines.size()) + 1;
        const qint64 stock = integer(item.value(QStringLiteral("stock_id")));
        // Just one side gets the store as its place: the receiving side for a surplus, the giving
        // side for a shortage. Filling both would describe a move within the store instead of a
        // change of stock.
        if (difference > 0) {
            line.toType = 1;
            line.toId = stock;
            line.toSite = side->voucher.siteId;
        } else {
            line.fromType = 1;
            line.fromId = stock;
            line.fromSite = side->voucher.siteId;
        }
        // Rounds the price to the requested number of decimals. With 2 decimals 12.346 becomes
        // 1234.6, then 1235, then 12.35; with 0 decimals it becomes 12.
        const double price = item.value(QStringLiteral("storeprice")).toDouble();
        const double factor = std::pow(10.0, decimals);
        line.storePrice = std::round(price * factor) / factor;
        line.unitId = item.value(QStringLiteral("unit_id"));
        // Line and item id must be appended together, or the index pairing of the two lists is
        // lost.
        side->voucher.lines.append(line);
        side->items.append(integer(item.value(QStringLiteral("inventory_item_id"))));
    }
    // Surplus is posted before shortage, and a direction that met no difference is passed over.
    for (std::optional<Pending> *side : {&surplus, &shortage}) {
        if (!*side)
            continue;
        const qint64 voucherId = postStoreMoveVoucher(db, (*side)->voucher);
        // Links each item to its own move through the voucher id and the item number i + 1, the
        // same number the line was given above. The mark diff_generated keeps the item out of a
        // later run of the query that collects differences.
        for (int i = 0; i < (*side)->items.size(); ++i)
            execute(db,
                    QStringLiteral("update inventory_items set diff_generated = 'y', storemove_id = (select "
                                   "storemove_id from storemove where voucher_id = :v and item_no = :n) "
                                   "where inventory_item_id = :i"),
                    {{"v", voucherId}, {"n", i + 1}, {"i", (*side)->items.at(i)}});
    }
}

// -20001: closed already; -20002: a range still waits for its items.
QJsonObject stClose(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_close")});
    const qint64 head = integer(call.value("phead"));
    // The head is read here and not through stOpenHead, because a stock-take closed already must
    // be answered with its own code -20001 and stOpenHead would give -20900.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select inventory_id, close_date from inventory_head where inventory_id = :h"),
                 {{"h", head}});
    if (row.isEmpty())
        stRefuse(-20900, QStringLiteral("A(z) %1 leltár nem létezik").arg(head));
    if (isSet(row.value(QStringLiteral("close_date"))))
        stRefuse(-20001, QStringLiteral("A(z) %1 leltár már le van zárva").arg(head));
    // One range without the generated mark is enough to refuse. Its store rows have no items yet,
    // so closing would silently leave them out of the differences.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from inventory_locators where inventory_id = :h and generated is null"),
                  {{"h", head}})
             .isEmpty())
        stRefuse(-20002, QStringLiteral("A(z) %1 leltár tételei még nincsenek generálva").arg(head));
    // Without pclose the stock-take is closed all the same, but its counted differences are
    // dropped and no stock moves.
    const bool write = isSet(call.value("pclose"));
    if (write)
        stWriteDifferences(db, head, call.userId,
                           isSet(call.value("pdec")) ? int(integer(call.value("pdec"))) : 2);
    const QString memo = text(call.value("pmemo"));
    // The close date is written after the differences, so a refusal while they are written comes
    // before the head is marked closed. An empty memo keeps the old one; otherwise it is appended
    // after a blank, trimmed and cut to 60 characters. "Spring" and "shelf A" give "Spring shelf
    // A", and with no old memo the trim removes the leading blank.
    execute(db,
            QStringLiteral("update inventory_head set close_date = SYSDATE(), memo = case when :m = '' then memo "
                           "else substr(trim(nvl(memo, '') || ' ' || :m), 1, 60) end where inventory_id = :h"),
            {{"h", head}, {"m", memo}});
    return {};
}


// The stock-take item rows a list shows: quantities, the surplus and shortage in quantity
// and value, who changed an item last; with `sum` one row per part and store, its
// locators merged.
QJsonValue stItems(Database &db, const QJsonObject &doc)
{
    // A flag counts as on only for the text y in lower case; a missing key or another value is
    // off.
    const auto flag = [&doc](const char *key) {
        return text(memberOf(doc, QString::fromLatin1(key))).trimmed() == QLatin1String("y");
    };
    const qint64 id = integer(memberOf(doc, QStringLiteral("pid")));
    // The name pid is bound once, but which id it holds depends on the flags below.
    QJsonArray binds{QJsonObject{{QStringLiteral("name"), QStringLiteral("pid")}, {QStringLiteral("value"), id}}};
    // Holds an "or", which is why the conditions are later joined with brackets around each one.
    // Without them the status test would let rows through that fail the other conditions.
    QStringList where{QStringLiteral("i.status is null or i.status <> 'x'")};
    // The id is an item's with one_item, a stock-take's with full_loc and a range's otherwise.
    // When both flags are set, one_item wins.
    if (flag("one_item"))
        where << QStringLiteral("i.inventory_item_id = :pid");
    else if (flag("full_loc"))
        where << QStringLiteral("i.inventory_id = :pid");
    else
        where << QStringLiteral("i.inventory_locators_id = :pid");
    // Optional filters: a missing key or a value of 0 or less adds no condition. The key serves as
    // the bind name too, so condition and bind are added together.
    for (const char *key : {"stock_id", "art_id"}) {
        const qint64 value = integer(memberOf(doc, QString::fromLatin1(key)));
        if (value > 0) {
            where << QStringLiteral("%1 = :%2").arg(key == QLatin1String("stock_id") ? QStringLiteral("l.stock_id")
                                                                                       : QStringLiteral("i.art_id"),
                                                    QString::fromLatin1(key));
            binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(key)}, {QStringLiteral("value"), value}});
        }
    }
    // A missing count is compared as 0, so an uncounted item with stock on the books is listed as
    // a difference, just as stWriteDifferences would treat it.
    if (flag("diff"))
        where << QStringLiteral("nvl(i.inventory_quantity, 0) <> nvl(i.store_quantity, 0)");
    // Looks for null and not for 0, since a count of 0 is a finished count.
    if (flag("empty_items"))
        where << QStringLiteral("i.inventory_quantity is null");
    // One row per item. Names, old numbers and the booking of the move come from subqueries, so
    // several numbers in a change group do not multiply the item's row. The old numbers are the
    // other numbers of the article's change group, joined into one text.
    const QString rows = QStringLiteral(
        "select i.location, a.art_number, a.art_name artname, (select group_concat(g.art_number, ', ') from "
        "artnumber_change_group g where g.art_number <> a.art_number and g.change_group_id = (select c.change_group_id "
        "from artnumber_change_group c where c.art_number = a.art_number)) old_numbers, i.inventory_quantity, "
        "i.store_quantity, paramsname('ART_UNIT', 1, nvl(i.unit_id, a.art_unit_id)) unitname, i.storeprice, "
        "i.diff_generated, i.memo, (select coalesce(u.displayname, u.username) from users u where u.user_id = "
        "i.last_usr_id) mod_user, i.last_terminal computer, i.mod_date, i.inventory_item_id, i.storemove_id, i.art_id, "
        "l.stock_id, (select m.book_id from storemove m where m.storemove_id = i.storemove_id) book_id, "
        "nvl(i.unit_id, a.art_unit_id) unit_id, i.store_id, i.status from inventory_items i join inventory_locators l "
        "on l.inventory_locators_id = i.inventory_locators_id join article a on a.art_id = i.art_id where (%1)")
                             .arg(where.join(QStringLiteral(") and (")));
    // The unit is part of the grouping, so quantities in different units are not added up. The sum
    // skips missing counts: 3 and null give 3, and only a part with no count at all stays null.
    // The single-item columns take a maximum or minimum, and the move and booking become null
    // because a merged row can stand for several.
    const QString source =
        flag("sum") ? QStringLiteral(
                          "select group_concat(location, ', ') location, art_number, artname, old_numbers, "
                          "sum(inventory_quantity) inventory_quantity, sum(store_quantity) store_quantity, unitname, "
                          "max(storeprice) storeprice, max(diff_generated) diff_generated, max(memo) memo, "
                          "max(mod_user) mod_user, max(computer) computer, max(mod_date) mod_date, "
                          "min(inventory_item_id) inventory_item_id, null storemove_id, art_id, stock_id, "
                          "null book_id, unit_id, max(store_id) store_id, max(status) status from (%1) "
                          "group by art_id, stock_id, art_number, artname, old_numbers, unitname, unit_id")
                          .arg(rows)
                    : rows;
    // The differences are worked out after the merge. With sum set, a part counted 8 against 5 on
    // one locator and 0 against 3 on another shows 8 against 8, with neither surplus nor shortage,
    // although the closing posts both moves. The plus and minus columns are never negative;
    // store_diff_v keeps its sign.
    return db.executeQuery(
        QStringLiteral("select x.*, case when nvl(x.inventory_quantity, 0) > nvl(x.store_quantity, 0) then "
                       "nvl(x.inventory_quantity, 0) - nvl(x.store_quantity, 0) else 0 end store_plus, case when "
                       "nvl(x.inventory_quantity, 0) > nvl(x.store_quantity, 0) then (nvl(x.inventory_quantity, 0) - "
                       "nvl(x.store_quantity, 0)) * nvl(x.storeprice, 0) else 0 end store_plus_v, case when "
                       "nvl(x.store_quantity, 0) > nvl(x.inventory_quantity, 0) then nvl(x.store_quantity, 0) - "
                       "nvl(x.inventory_quantity, 0) else 0 end store_minus, case when nvl(x.store_quantity, 0) > "
                       "nvl(x.inventory_quantity, 0) then (nvl(x.store_quantity, 0) - nvl(x.inventory_quantity, 0)) * "
                       "nvl(x.storeprice, 0) else 0 end store_minus_v, (nvl(x.inventory_quantity, 0) - "
                       "nvl(x.store_quantity, 0)) * nvl(x.storeprice, 0) store_diff_v from (%1) x "
                       "order by x.location, x.art_number")
            .arg(source),
        binds);
}

// Unlike stRangeOf, this accepts a range with generated items, because counting starts after they
// exist. It does not look at the head either, so stItemUpdate checks on its own that the
// stock-take is open.
QJsonObject stRangeRow(Database &db, qint64 rangeId)
{
    const QJsonObject range = firstRow(
        db,
        QStringLiteral("select l.inventory_locators_id, l.inventory_id, l.stock_id, nvl(l.from_loc, '') from_loc, "
                       "nvl(l.to_loc, '') to_loc, l.generated from inventory_locators l where l.inventory_locators_id "
                       "= :r"),
        {{"r", rangeId}});
    if (range.isEmpty())
        stRefuse(-20900, QStringLiteral("A(z) %1 leltár tartomány nem létezik").arg(rangeId));
    return range;
}

// Checks before an item is saved: the part group must be kept in the store (when the group
// is bound to stores at all), the part must not stand twice on one locator of the
// stock-take, and a new item of a part already counted elsewhere in the store names those
// locators, so that the counter corrects that item instead.
QJsonObject stVerifyItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("headid"));
    const qint64 stock = integer(call.value("stockid"));
    const qint64 art = integer(call.value("artid"));
    const qint64 item = integer(call.value("invitemid"));
    const QString location = text(call.value("locator")).trimmed();
    // This starting value means no objection. A group not kept in the store fills pargroup_code
    // and artnumber, a duplicate on the locator fills artnumber alone, and counts elsewhere fill
    // locators and q. The client tells the cases apart by which fields are set.
    QJsonObject out{{QStringLiteral("locators"), QJsonValue()},
                    {QStringLiteral("artnumber"), QJsonValue()},
                    {QStringLiteral("q"), 0},
                    {QStringLiteral("pargroup_code"), QJsonValue()}};
    // Here bound is the number of stores the part's group is tied to and fits tells whether this
    // store is among them.
    const QJsonObject group = firstRow(
        db,
        QStringLiteral("select g.code, a.art_number, (select count(*) from artgroup_stock s where s.artgroup_id = "
                       "a.artgroup_id) bound, (select count(*) from artgroup_stock s where s.artgroup_id = "
                       "a.artgroup_id and s.stock_id = :s) fits from article a left join artgroup g on g.artgroup_id "
                       "= a.artgroup_id where a.art_id = :a"),
        {{"a", art}, {"s", stock}});
    const QString number = text(group.value(QStringLiteral("art_number")));
    // A group tied to two stores but not this one has bound 2 and fits 0 and is reported. With
    // bound 0 the group is tied to no store and may lie anywhere. This result ends the checks, so
    // the locators are not looked at.
    if (integer(group.value(QStringLiteral("bound"))) > 0 && integer(group.value(QStringLiteral("fits"))) == 0) {
        out[QStringLiteral("pargroup_code")] = text(group.value(QStringLiteral("code")));
        out[QStringLiteral("artnumber")] = number;
        return out;
    }
    // The item being saved is left out by its id, or an unchanged item would be found as its own
    // duplicate. Only items of this stock-take in the same store without a status count.
    const QList<QJsonObject> same = select(
        db,
        QStringLiteral("select i.inventory_item_id, nvl(i.location, '') location, i.inventory_quantity from "
                       "inventory_items i join inventory_locators l on l.inventory_locators_id = "
                       "i.inventory_locators_id where i.inventory_id = :h and l.stock_id = :s and i.art_id = :a and "
                       "i.inventory_item_id <> :i and i.status is null order by i.location"),
        {{"h", head}, {"s", stock}, {"a", art}, {"i", item}});
    QStringList elsewhere;
    double counted = 0;
    for (const QJsonObject &row : same) {
        // Both locators are compared without outer blanks. A match returns at once and drops
        // locators collected so far, so a duplicate is never mixed with the report about other
        // locators. Two empty locators match as well.
        if (text(row.value(QStringLiteral("location"))).trimmed() == location) {
            out[QStringLiteral("artnumber")] = number;
            return out;
        }
        // Only for a new item, and only for rows that have been counted: generated rows still
        // waiting for their count are no reason to send the counter elsewhere.
        if (item <= 0 && isSet(row.value(QStringLiteral("inventory_quantity")))) {
            elsewhere << text(row.value(QStringLiteral("location")));
            counted += row.value(QStringLiteral("inventory_quantity")).toDouble();
        }
    }
    // With 4 counted at A-01 and 2 at B-03, the client gets "A-01, B-03" and the quantity 6.
    if (!elsewhere.isEmpty()) {
        out[QStringLiteral("locators")] = elsewhere.join(QStringLiteral(", "));
        out[QStringLiteral("q")] = counted;
    }
    return out;
}

// Saves a counted quantity: a new item in the range (at a locator inside it) or the
// changed item; with `padd` the quantity is added to what was recorded so far.
QJsonObject stItemUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_edit"), QStringLiteral("inventory_manager")});
    const double quantity = call.value("quantity").toDouble();
    // A count of 0 is allowed and records that nothing was found. With padd the added quantity
    // must not be negative either, so adding cannot lower a count.
    if (quantity < 0)
        stRefuse(-20900, QStringLiteral("A mennyiség nem lehet negatív"));
    const bool add = text(call.value("padd")).trimmed() == QLatin1String("y");
    const qint64 id = integer(call.value("pid"));
    const QString location = text(call.value("plocation")).trimmed();
    // A positive id changes that item, anything else adds a new one. For a change, the stock-take
    // and the range come from the stored item and not from the call.
    if (id > 0) {
        const QJsonObject item = firstRow(db,
                                          QStringLiteral("select inventory_id, inventory_locators_id, store_id, "
                                                         "inventory_quantity from inventory_items where "
                                                         "inventory_item_id = :i"),
                                          {{"i", id}});
        if (item.isEmpty())
            stRefuse(-20900, QStringLiteral("A(z) %1 leltár tétel nem létezik").arg(id));
        stOpenHead(db, integer(item.value(QStringLiteral("inventory_id"))));
        const QJsonObject range = stRangeRow(db, integer(item.value(QStringLiteral("inventory_locators_id"))));
        // An item generated from a stock record keeps its locator.
        const bool keepsLocation = isSet(item.value(QStringLiteral("store_id")));
        // The locator sent for a generated item is ignored by the update, so it is not checked
        // either.
        if (!keepsLocation)
            stCheckLocation(range, location);
        // With 5 recorded and 3 sent, padd gives 8, and without it the count becomes 3. An item
        // not counted yet adds to 0.
        const double total = add ? item.value(QStringLiteral("inventory_quantity")).toDouble() + quantity : quantity;
        // The memo is replaced even by an empty one, while the unit is kept unless a positive unit
        // id is sent. The book quantity and the price stay as they were when the item was made, so
        // the difference is still measured against that state.
        execute(db,
                QStringLiteral("update inventory_items set inventory_quantity = :q, memo = :m, unit_id = nvl(:u, "
                               "unit_id), location = case when :keep = 1 then location else :l end, last_usr_id = :usr, "
                               "mod_date = SYSDATE() where inventory_item_id = :i"),
                {{"q", total},
                 {"m", text(call.value("pmemo"))},
                 {"u", integer(call.value("punit_id")) > 0 ? QJsonValue(integer(call.value("punit_id"))) : QJsonValue()},
                 {"keep", keepsLocation ? 1 : 0},
                 {"l", location.isEmpty() ? QJsonValue() : QJsonValue(location)},
                 {"usr", call.userId},
                 {"i", id}});
        return {{QStringLiteral("pid"), id}};
    }
    const qint64 head = integer(call.value("phead"));
    stOpenHead(db, head);
    const QJsonObject range = stRangeRow(db, integer(call.value("plocatorid")));
    // Head and range arrive as separate parameters. Without this test an item could carry the
    // number of one stock-take and the range, and so the store, of another.
    if (integer(range.value(QStringLiteral("inventory_id"))) != head)
        stRefuse(-20900, QStringLiteral("A tartomány nem ehhez a leltárhoz tartozik"));
    stCheckLocation(range, location);
    const qint64 art = integer(call.value("artid"));
    // Checks that the article exists and fetches the defaults of the new item: the article's
    // certified purchase price, or 0, and its unit when the call names none.
    const QJsonObject article = firstRow(
        db, QStringLiteral("select art_unit_id, nvl(certified_purchprice, 0) price from article where art_id = :a"),
        {{"a", art}});
    if (article.isEmpty())
        stRefuse(-20900, QStringLiteral("Ismeretlen cikk: %1").arg(art));
    const qint64 newId = nextKey(db, "inventory_items", "inventory_item_id");
    // The book quantity is 0, so the whole count becomes a surplus at closing: 4 counted gives a
    // move of 4 into the store. No store_id is written, which marks the item as added by hand and
    // lets its locator be changed or the item be deleted later. The padd flag makes no difference
    // here, as there is nothing to add to.
    execute(db,
            QStringLiteral("insert into inventory_items (inventory_item_id, inventory_id, inventory_locators_id, "
                           "art_id, location, inventory_quantity, store_quantity, storeprice, memo, unit_id, "
                           "last_usr_id, mod_date) values (:id, :h, :r, :a, :l, :q, 0, :p, :m, :u, :usr, SYSDATE())"),
            {{"id", newId},
             {"h", head},
             {"r", range.value(QStringLiteral("inventory_locators_id"))},
             {"a", art},
             {"l", location.isEmpty() ? QJsonValue() : QJsonValue(location)},
             {"q", quantity},
             {"p", article.value(QStringLiteral("price"))},
             {"m", text(call.value("pmemo"))},
             {"u", integer(call.value("punit_id")) > 0 ? QJsonValue(integer(call.value("punit_id")))
                                                       : article.value(QStringLiteral("art_unit_id"))},
             {"usr", call.userId}});
    return {{QStringLiteral("pid"), newId}};
}

// Only an item added by hand may go; one generated from a stock record is counted, if
// need be as none.
QJsonObject stItemDelete(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inventory_edit"), QStringLiteral("inventory_manager")});
    const qint64 id = integer(call.value("pid"));
    const QJsonObject item = firstRow(
        db, QStringLiteral("select inventory_id, store_id from inventory_items where inventory_item_id = :i"),
        {{"i", id}});
    if (item.isEmpty())
        stRefuse(-20900, QStringLiteral("A(z) %1 leltár tétel nem létezik").arg(id));
    // Comes before the test of the item's origin, so an item of a closed stock-take is refused for
    // that reason and its record stays complete.
    stOpenHead(db, integer(item.value(QStringLiteral("inventory_id"))));
    // Deleting a generated item would drop its store row from the closing without a trace.
    // Recording a count of 0 writes the missing stock off as a shortage instead.
    if (isSet(item.value(QStringLiteral("store_id"))))
        stRefuse(-20900, QStringLiteral("Készletből generált tétel nem törölhető"));
    execute(db, QStringLiteral("delete from inventory_items where inventory_item_id = :i"), {{"i", id}});
    return {};
}

void setupStockTake(AppServer &server)
{
    Database &db = server.database();
    // The range of an open stock-take that covers the store's locator; 0 when none does.
    const QString busy = QStringLiteral(
        "select coalesce((select min(l.inventory_locators_id) from inventory_locators l, inventory_head h "
        "where h.inventory_id = l.inventory_id and h.close_date is null and l.stock_id = ?1 "
        "and (nvl(l.from_loc, '') = '' or l.from_loc <= nvl(?2, '')) "
        "and (nvl(l.to_loc, '') = '' or nvl(?2, '') <= l.to_loc)), 0)");
    // Both covering functions treat missing bounds as open, include the bounds themselves and read
    // a missing locator as empty text. This one looks at open stock-takes alone, whereas
    // inventory_location_busy_1 does not test the close date, so it also answers for a closed
    // stock-take.
    RegisterStatementFunction(db, "inventory_location_busy", {2}, busy);
    // The range of the given stock-take that covers the store's locator; 0 when none does.
    RegisterStatementFunction(
        db, "inventory_location_busy_1", {3},
        QStringLiteral("select coalesce((select min(l.inventory_locators_id) from inventory_locators l where "
                       "l.inventory_id = ?1 and l.stock_id = ?2 and (nvl(l.from_loc, '') = '' or l.from_loc <= "
                       "nvl(?3, '')) and (nvl(l.to_loc, '') = '' or nvl(?3, '') <= l.to_loc)), 0)"));
    // A surplus is valued at the item's price, else at the article's certified purchase price.
    RegisterStatementFunction(db, "get_inventory_price", {2},
                              QStringLiteral("select case when nvl(?2, 0) > 0 then ?2 else (select "
                                             "nvl(certified_purchprice, 0) from article where art_id = ?1) end"));
    // A blank text of the length: a column the window fills itself.
    RegisterStatementFunction(db, "create_str", {1}, QStringLiteral("select substr(printf('%-*s', ?1, ''), 1, ?1)"));
    // The usual order of calls is head, ranges, INVENTORY_OPEN, counts and INVENTORY_CLOSE. Ranges
    // can be changed or deleted only until INVENTORY_OPEN has marked them, and closing needs that
    // mark on each range.
    db.registerProcedure(QStringLiteral("INVENTORY_HEAD_ADD"), anyRightOf({"inventory_manager"}), &stHeadAdd);
    db.registerProcedure(QStringLiteral("INVENTORY_LOCATORS_ADD"), anyRightOf({"inventory_manager"}), &stLocatorsAdd);
    db.registerProcedure(QStringLiteral("INVENTORY_LOCATORS_UPDATE"), anyRightOf({"inventory_manager"}), &stLocatorsUpdate);
    db.registerProcedure(QStringLiteral("INVENTORY_LOCATORS_DELETE"), anyRightOf({"inventory_manager"}), &stLocatorsDelete);
    db.registerProcedure(QStringLiteral("INVENTORY_OPEN"), anyRightOf({"inventory_manager"}), &stOpen);
    db.registerProcedure(QStringLiteral("INVENTORY_CLOSE"), anyRightOf({"inventory_close"}), &stClose);
    // Checks and changes nothing, so no inventory right is asked for. INVENTORY_ITEM_UPDATE does
    // not repeat these checks; the client has to call this one first and act on its answer.
    db.registerProcedure(QStringLiteral("VERIFY_INVENTORY_ITEMS"), anyUser(AnyUser::Lookup), &stVerifyItems);
    db.registerProcedure(QStringLiteral("INVENTORY_ITEM_UPDATE"), anyRightOf({"inventory_edit", "inventory_manager"}), &stItemUpdate);
    db.registerProcedure(QStringLiteral("INVENTORY_ITEM_DELETE"), anyRightOf({"inventory_edit", "inventory_manager"}), &stItemDelete);
    // The lambda keeps a reference to the database, which must therefore live as long as the
    // method can be called. The first parameter is the object with the filter keys that stItems
    // reads.
    server.registerMethod(QStringLiteral("stock.get_inventory_items"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return stItems(db, p.at(0).toObject()); });
}

} // namespace

// An object at namespace scope, built at program start, that ties the area's name to its setup
// function.
const AreaRegistration stockTakeArea("parts.stock_take", &setupStockTake);

} // namespace qiro::server
