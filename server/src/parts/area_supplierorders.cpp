// Supplier orders on the reference server. READ_SUPPLIER_ORDER copies a written order into a
// temporary voucher of the user (items of kind 2, each line's original_id its order line);
// WRITE_SUPPLIER_ORDER writes the voucher back: a voucher of an order changes that order (a
// cancelled line of a recorded order goes, of a later one it stays cancelled in state 90),
// any other becomes a new order of its prefix, recorded (state 10). SET_SUPPLIER_ORDER_STATUS
// moves an order and its open lines as its window does (sent from 20 to 30, its sending
// taken back while nothing came, or kept in its state) and keeps the sent-to-manufacturer marker;
// UPDATE_SUPPLIER_ORDER books a receipt movement against an order line. An order needs its
// supplier, and only a user with an order right may write one.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "expimpconverters.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"
#include "supplierorderstate.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Handed to requireOneRight as the first step of each writing entry point here. soRead does not
// check it, because it fills working rows and leaves the order itself unchanged.
const QStringList kOrderRights{QStringLiteral("supplier_order_edit"), QStringLiteral("supplier_order_send")};

// The supplier order kinds that order from another site of the dealer.
bool soIsSiteOrderType(qint64 orderType)
{
    // The answer decides two things in soRead and soWrite: the kind of the voucher's items (3 for
    // a site order, 2 otherwise) and whether the order needs another site or a supplier in the
    // customer column.
    return orderType == 9 || orderType == 10;
}

// Builds the voucher that soWrite later takes back. The link between the two is original_id: on
// the head it holds the order's id, on each item the order line's id, so a save can change the
// same rows instead of adding new ones.
QJsonObject soRead(Database &db, const ProcedureCall &call)
{
    const qint64 order = integer(call.value("pid"));
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select order_prefix, order_year, order_serial, order_state_id, cus_id, site_id, "
                       "order_cre_date, memo, memo2, agent_id, supply_voucher, perform_date, casco, "
                       "supplier_site_id, order_type_id from supplier_order_head where supplier_order_head_id = :o"),
        {{"o", order}});
    // An unknown order is answered with tempid 0 before any row is written, so the caller has to
    // test for 0 before it opens the voucher.
    if (head.isEmpty())
        return {{QStringLiteral("tempid"), 0}};
    // An order from another own site keeps its lines as site order lines.
    const bool siteOrder = soIsSiteOrderType(integer(head.value(QStringLiteral("order_type_id"))));
    // The key is taken before the head is inserted because the items below carry it as their
    // temp_head_id.
    const qint64 temp = nextKey(db, "move_temp_head", "temp_head_id");
    // The order's state travels with the voucher, since soWrite compares it with the stored one.
    // The supplying site goes into other_site and comes back from there as supplier_site_id.
    execute(db,
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, usr_id, cre_date, perform_date, customer, prefix, "
                "prefix_year, prefix_serial, original_id, memo, memo2, agent_id, supply_voucher, "
                "order_state_id, casco, site_id, other_site) values (:h, :u, :d, :pd, :c, :p, :y, :s, :o, :m, "
                ":m2, :a, :sv, :st, :casco, :site, :other)"),
            {{"h", temp},
             {"u", call.userId},
             {"d", head.value(QStringLiteral("order_cre_date"))},
             {"pd", head.value(QStringLiteral("perform_date"))},
             {"c", head.value(QStringLiteral("cus_id"))},
             {"p", head.value(QStringLiteral("order_prefix"))},
             {"y", head.value(QStringLiteral("order_year"))},
             {"s", head.value(QStringLiteral("order_serial"))},
             {"o", order},
             {"m", head.value(QStringLiteral("memo"))},
             {"m2", head.value(QStringLiteral("memo2"))},
             {"a", head.value(QStringLiteral("agent_id"))},
             {"sv", head.value(QStringLiteral("supply_voucher"))},
             {"st", head.value(QStringLiteral("order_state_id"))},
             {"casco", head.value(QStringLiteral("casco"))},
             {"site", head.value(QStringLiteral("site_id"))},
             {"other", head.value(QStringLiteral("supplier_site_id"))}});
    // The left join keeps lines that have no article. A line without its own description or unit
    // shows the article's, and a later save stores those values in the line. Ordering by id after
    // item_no keeps lines with equal numbers in a steady order. State 90 becomes the item's
    // deleted mark, which is how soWrite recognises a cancelled line.
    for (const QJsonObject &line : select(
             db,
             QStringLiteral(
                 "select s.supplier_order_id, s.item_no, s.art_id, s.ordered_quantity, s.order_price, "
                 "s.memo, "
                 "coalesce(s.description, a.art_name) description, s.locator, s.projectguid, "
                 "s.complete_quantity, s.reserved_quantity, coalesce(s.unit_id, a.art_unit_id) unit_id, "
                 "s.order_date, s.supply_date, s.order_state_id, a.tax_id from supplier_order s left join "
                 "article a on a.art_id = s.art_id where s.supplier_order_head_id = :o order by s.item_no, "
                 "s.supplier_order_id"),
             {{"o", order}}))
        execute(
            db,
            QStringLiteral(
                "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                "description, quantity, price, memo, locator, projectguid, complete_quantity, "
                "reserved_quantity, original_id, unit_id, date1, date2, tax_id, deleted) values (:i, :h, :k, "
                ":n, :a, :d, :q, :p, :m, :l, :g, :cq, :rq, :o, :u, :d1, :d2, :tax, :del)"),
            {{"i", nextKey(db, "move_temp_item", "temp_id")},
             {"h", temp},
             {"k", siteOrder ? 3 : 2},
             {"n", line.value(QStringLiteral("item_no"))},
             {"a", line.value(QStringLiteral("art_id"))},
             {"d", line.value(QStringLiteral("description"))},
             {"q", line.value(QStringLiteral("ordered_quantity"))},
             {"p", line.value(QStringLiteral("order_price"))},
             {"m", line.value(QStringLiteral("memo"))},
             {"l", line.value(QStringLiteral("locator"))},
             {"g", line.value(QStringLiteral("projectguid"))},
             {"cq", line.value(QStringLiteral("complete_quantity"))},
             {"rq", line.value(QStringLiteral("reserved_quantity"))},
             {"o", line.value(QStringLiteral("supplier_order_id"))},
             {"u", line.value(QStringLiteral("unit_id"))},
             {"d1", line.value(QStringLiteral("order_date"))},
             {"d2", line.value(QStringLiteral("supply_date"))},
             {"tax", line.value(QStringLiteral("tax_id"))},
             {"del", integer(line.value(QStringLiteral("order_state_id"))) == 90
                         ? QJsonValue(QStringLiteral("y"))
                         : QJsonValue()}});
    // This is the voucher's key, which the caller sends back as pid to WRITE_SUPPLIER_ORDER.
    return {{QStringLiteral("tempid"), temp}};
}

// An order's send date follows its state: set when it is first sent (30 up to its
// cancellation), cleared when it goes back to an unsent state.
void soStampSending(Database &db, qint64 order)
{
    // The statement reads the state from the stored head, so it has to run after the state was
    // updated. With 20 to 30 the date is set to now; a further save at 30 or 40 keeps that first
    // date; going back to 20 clears it; at 90 whatever was there remains.
    execute(db,
            QStringLiteral("update supplier_order_head set permit_date = case when order_state_id < 30 then null "
                           "when order_state_id = 90 then permit_date else coalesce(permit_date, :now) end "
                           "where supplier_order_head_id = :o"),
            {{"now", ServerNowText()}, {"o", order}});
}

// Works in a fixed order: check the voucher, settle the order's id and state, write the head,
// write each item, lift the remaining lines to the order's state, then stamp the send date. The
// items need the final id and state, so the head has to come first.
QJsonObject soWrite(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kOrderRights);
    const qint64 temp = integer(call.value("pid"));
    // The order type is read through the voucher's prefix, while soRead takes it from the order
    // head. Both must lead to the same item kind, or the items that were read are not the ones
    // selected for writing. The left join lets a voucher with an unknown prefix through, with no
    // prefix_id and no type.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select h.customer, h.prefix, h.prefix_year, h.cre_date, h.memo, h.memo2, h.agent_id, "
                       "h.supply_voucher, h.perform_date, h.order_state_id, h.original_id, h.site_id, "
                       "h.other_site, p.prefix_id, p.order_type_id from move_temp_head h left join prefix p on "
                       "p.prefix_value = h.prefix where h.temp_head_id = :h"),
        {{"h", temp}});
    // All refusals of a voucher come before the first write and before a serial is taken, so a
    // refused voucher uses up no order number.
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat nem található."), -20900);
    // An order from another own site names that site instead of a supplier.
    const bool siteOrder = soIsSiteOrderType(integer(head.value(QStringLiteral("order_type_id"))));
    if (siteOrder && integer(head.value(QStringLiteral("other_site"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A szállító telephely nincs megadva."), -20900);
    // The own site is the voucher's site_id or, when that is not positive, the caller's psite, the
    // same choice as for a new order below. With site_id 3 and other_site 3 the voucher is
    // refused; with no site_id, psite 3 and other_site 3 it is refused as well.
    if (siteOrder && integer(head.value(QStringLiteral("other_site"))) ==
                         (integer(head.value(QStringLiteral("site_id"))) > 0 ? integer(head.value(QStringLiteral("site_id")))
                                                                             : integer(call.value("psite"))))
        throw DatabaseError(QStringLiteral("ORA-20900: A szállító telephely nem lehet a saját telephely."), -20900);
    if (!siteOrder && integer(head.value(QStringLiteral("customer"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelés szállítója nincs megadva."), -20900);
    // Stays null for an ordinary order. The update then keeps the stored supplier_site_id through
    // nvl, and the insert leaves the column empty.
    const QJsonValue supplierSite = siteOrder ? head.value(QStringLiteral("other_site")) : QJsonValue();
    qint64 order = integer(head.value(QStringLiteral("original_id")));
    // The starting state for a new order. The result is the higher of this or the stored state and
    // the voucher's state: stored 20 with voucher 30 gives 30, stored 30 with voucher 20 stays 30.
    // A save can therefore move an order forward but not back; taking back is done in soSetStatus.
    int state = 10;
    if (order > 0) {
        const QJsonObject written =
            firstRow(db,
                     QStringLiteral("select order_state_id from supplier_order_head where "
                                    "supplier_order_head_id = :o"),
                     {{"o", order}});
        // The voucher may point to an order that is gone. Resetting the id to 0 sends it down the
        // insert branch, where it becomes a new order with a new number and the starting state of
        // 10.
        if (written.isEmpty())
            order = 0;
        else
            state = int(integer(written.value(QStringLiteral("order_state_id"))));
    }
    // The state the voucher moved the order to (Print/send) is kept; otherwise it stays recorded.
    if (integer(head.value(QStringLiteral("order_state_id"))) > state)
        state = int(integer(head.value(QStringLiteral("order_state_id"))));
    if (order > 0) {
        // Prefix, year, serial, site and order type are left out on purpose of this update: an
        // existing order keeps its number and its place whatever the voucher now holds in those
        // fields.
        execute(
            db,
            QStringLiteral(
                "update supplier_order_head set cus_id = :c, order_cre_date = :d, memo = :m, memo2 = :m2, "
                "agent_id = :a, supply_voucher = :sv, perform_date = :pd, order_state_id = :st, "
                "supplier_site_id = nvl(:other, supplier_site_id) where supplier_order_head_id = :o"),
            {{"c", head.value(QStringLiteral("customer"))},
             {"other", supplierSite},
             {"d", head.value(QStringLiteral("cre_date"))},
             {"m", head.value(QStringLiteral("memo"))},
             {"m2", head.value(QStringLiteral("memo2"))},
             {"a", head.value(QStringLiteral("agent_id"))},
             {"sv", head.value(QStringLiteral("supply_voucher"))},
             {"pd", head.value(QStringLiteral("perform_date"))},
             {"st", state},
             {"o", order}});
    } else {
        // The first ten characters are the date part, so "2024-03-05 10:15:00" gives 5 March 2024.
        // An empty or malformed text gives an invalid date, which the year below allows for.
        const QDate day =
            QDate::fromString(text(head.value(QStringLiteral("cre_date"))).left(10), Qt::ISODate);
        // The year comes from the voucher's prefix_year if positive, else from its creation date,
        // else from the server's date. It has to be settled before the serial is taken, because
        // the serial is asked for by prefix and year together.
        const int year = integer(head.value(QStringLiteral("prefix_year"))) > 0
                             ? int(integer(head.value(QStringLiteral("prefix_year"))))
                             : (day.isValid() ? day.year() : ServerToday().year());
        const qint64 serial = takePrefixSerial(db, integer(head.value(QStringLiteral("prefix_id"))), year);
        // Replaces the 0 in the variable, since the lines, the send date and the answer below all
        // use this id.
        order = nextKey(db, "supplier_order_head", "supplier_order_head_id");
        const QJsonValue site = integer(head.value(QStringLiteral("site_id"))) > 0
                                    ? head.value(QStringLiteral("site_id"))
                                    : call.value("psite");
        // The order type is looked up from the prefix first; a positive ptype of the call counts
        // when the prefix gives none, and 5 when neither does. A voucher without a creation date
        // gets the current time.
        execute(db,
                QStringLiteral(
                    "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                    "order_serial, order_state_id, cus_id, site_id, order_cre_date, cre_usr, memo, memo2, "
                    "agent_id, supply_voucher, perform_date, supplier_site_id, order_type_id) values (:o, :p, "
                    ":y, :s, :st, :c, :site, "
                    "coalesce(:d, sysdate), :u, :m, :m2, :a, :sv, :pd, :other, coalesce((select order_type_id from "
                    "prefix "
                    "where prefix_value = :p), :type))"),
                {{"o", order},
                 {"st", state},
                 {"p", head.value(QStringLiteral("prefix"))},
                 {"y", year},
                 {"s", serial},
                 {"c", head.value(QStringLiteral("customer"))},
                 {"site", site},
                 {"d", head.value(QStringLiteral("cre_date"))},
                 {"u", call.userId},
                 {"m", head.value(QStringLiteral("memo"))},
                 {"m2", head.value(QStringLiteral("memo2"))},
                 {"a", head.value(QStringLiteral("agent_id"))},
                 {"sv", head.value(QStringLiteral("supply_voucher"))},
                 {"pd", head.value(QStringLiteral("perform_date"))},
                 {"other", supplierSite},
                 {"type", integer(call.value("ptype")) > 0 ? call.value("ptype") : QJsonValue(5)}});
    }
    // Items of another kind in the same voucher are ignored. The kind must match the one soRead
    // gave the items, 3 for site orders and 2 for the others.
    for (const QJsonObject &item : select(
             db,
             QStringLiteral("select temp_id, item_no, art_id, description, quantity, price, memo, locator, "
                            "projectguid, unit_id, original_id, date1, date2, deleted from move_temp_item "
                            "where temp_head_id = :h and temptype_id = :k order by item_no"),
             {{"h", temp}, {"k", siteOrder ? 3 : 2}})) {
        // A line of another order is never touched through this one.
        qint64 line = integer(item.value(QStringLiteral("original_id")));
        // The line must exist and belong to this very order. Otherwise the id is dropped and the
        // item is written as a new line. That is also what happens to all items of a voucher that
        // has just become a new order, as their old ids belong elsewhere.
        if (line > 0 &&
            firstRow(db,
                     QStringLiteral("select 1 x from supplier_order where supplier_order_id = :l and "
                                    "supplier_order_head_id = :o"),
                     {{"l", line}, {"o", order}})
                .isEmpty())
            line = 0;
        if (isSet(item.value(QStringLiteral("deleted")))) {
            // The state tested is the one the order has after this save, not the line's own. A
            // line struck in an order that stays at 10 is deleted; if the same save moves the
            // order to 20, the line is kept and marked 90. An item struck before it was ever saved
            // has no line and leaves no trace.
            if (line > 0 && state == 10)
                execute(db, QStringLiteral("delete from supplier_order where supplier_order_id = :l"),
                        {{"l", line}});
            else if (line > 0)
                execute(db,
                        QStringLiteral(
                            "update supplier_order set order_state_id = 90 where supplier_order_id = :l"),
                        {{"l", line}});
            // Without this the update below would overwrite the cancelled line with the item's
            // values, and a struck item without a line would be inserted after all.
            continue;
        }
        // A new line is inserted with its keys and state alone. The update that follows fills in
        // the rest, so new and existing lines share one list of columns.
        if (line == 0) {
            line = nextKey(db, "supplier_order", "supplier_order_id");
            execute(db,
                    QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, "
                                   "order_state_id) values (:l, :o, :st)"),
                    {{"l", line}, {"o", order}, {"st", state}});
        }
        // The received and reserved quantities and the line's state are not among these columns.
        // The voucher shows the quantities, but saving it does not write them back, so receipts
        // booked while it was open are kept.
        execute(
            db,
            QStringLiteral(
                "update supplier_order set item_no = :n, art_id = :a, description = :d, ordered_quantity = "
                ":q, order_price = :p, memo = :m, locator = :loc, projectguid = :g, unit_id = :u, "
                "order_date = :d1, supply_date = :d2 where supplier_order_id = :l"),
            {{"n", item.value(QStringLiteral("item_no"))},
             {"a", item.value(QStringLiteral("art_id"))},
             {"d", item.value(QStringLiteral("description"))},
             {"q", item.value(QStringLiteral("quantity"))},
             {"p", item.value(QStringLiteral("price"))},
             {"m", item.value(QStringLiteral("memo"))},
             {"loc", item.value(QStringLiteral("locator"))},
             {"g", item.value(QStringLiteral("projectguid"))},
             {"u", item.value(QStringLiteral("unit_id"))},
             {"d1", item.value(QStringLiteral("date1"))},
             {"d2", item.value(QStringLiteral("date2"))},
             {"l", line}});
        // The voucher stays open after a save: its item learns its order line.
        execute(db, QStringLiteral("update move_temp_item set original_id = :l where temp_id = :t"),
                {{"l", line}, {"t", item.value(QStringLiteral("temp_id"))}});
    }
    // Lines follow the order up to its state (a cancelled line stays cancelled).
    execute(
        db,
        QStringLiteral("update supplier_order set order_state_id = :st where supplier_order_head_id = :o and "
                       "order_state_id < :st and order_state_id <> 90"),
        {{"st", state}, {"o", order}});
    // Needs the head's new state to be stored already, which both branches above have done.
    soStampSending(db, order);
    // With delete_temp the working rows go, items before their head. Without it the voucher
    // remains open.
    if (isSet(call.value("delete_temp"))) {
        execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", temp}});
        execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", temp}});
    } else {
        // The open voucher learns its order and the state reached. Without original_id the next
        // save of the same voucher would create a second order with another serial.
        execute(db,
                QStringLiteral("update move_temp_head set original_id = :o, order_state_id = :st where "
                               "temp_head_id = :h"),
                {{"o", order}, {"st", state}, {"h", temp}});
    }
    // Both members carry the order's id; neither is the key of the voucher.
    return {{QStringLiteral("headid"), order}, {QStringLiteral("tempid"), order}};
}

// Moves the head first, then the lines, then the send date. The lines are changed in two steps:
// those behind the new state are lifted to it, and on a move back those in state 30 are lowered.
QJsonObject soSetStatus(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kOrderRights);
    const qint64 order = integer(call.value("headid"));
    const qint64 state = integer(call.value("pstatus"));
    // Counts the order's lines in state 40 or 80 as received. One such line is enough to stop the
    // sending from being taken back.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select nvl(order_state_id, 0) st, (select count(*) from supplier_order l where "
                       "l.supplier_order_head_id = h.supplier_order_head_id and l.order_state_id in (40, "
                       "80)) received from supplier_order_head h where supplier_order_head_id = :o"),
        {{"o", order}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelés nem található."), -20900);
    // The order's window moves it so: a marker set in its state, sent from recorded (20 to
    // 30), and its sending taken back while nothing has come for it (30 to 20 or 10). Every
    // other state follows from its lines or from writing the order.
    const qint64 from = integer(head.value(QStringLiteral("st")));
    const bool received = integer(head.value(QStringLiteral("received"))) > 0;
    // From 20 to 30 passes, from 10 to 30 does not. From 30 back to 20 or 10 passes when the
    // received count is 0. A call that names the present state passes for any order, which lets
    // the marker be changed without moving it.
    const bool allowed = state == from || (from == 20 && state == 30) ||
                         (from == 30 && (state == 20 || state == 10) && !received);
    if (!allowed)
        throw DatabaseError(
            QStringLiteral("ORA-20900: A rendelés állapota nem változhat %1-ról %2-ra.").arg(from).arg(state),
            -20900);
    // The marker is cut to its first character after trimming, so " yes" is stored as "y". An
    // empty one is bound as null, and coalesce then keeps the stored marker; it cannot be cleared
    // through this call.
    const QString marker = text(call.value("psended_to_manufacturer")).trimmed();
    // Below state 30 the sended flag is cleared even if psend is set. From 30 on, psend sets it to
    // 'y', and a call without psend leaves it as it was.
    execute(
        db,
        QStringLiteral("update supplier_order_head set order_state_id = :st, casco = coalesce(:mk, casco), "
                       "sended = case when :st < 30 then null else coalesce(:snd, sended) end where "
                       "supplier_order_head_id = :o"),
        {{"st", state},
         {"mk", marker.isEmpty() ? QJsonValue() : QJsonValue(marker.left(1))},
         {"snd", isSet(call.value("psend")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
         {"o", order}});
    // Lifts lines that lag behind and leaves those further on. With state 30, a line at 10 or 20
    // becomes 30, one at 40 or 80 stays, and a cancelled one stays at 90.
    execute(
        db,
        QStringLiteral("update supplier_order set order_state_id = :st where supplier_order_head_id = :o and "
                       "order_state_id < :st and order_state_id <> 90"),
        {{"st", state}, {"o", order}});
    // An order taken back before it went out: its sent lines with it.
    if (state < 30)
        execute(db,
                QStringLiteral("update supplier_order set order_state_id = :st where supplier_order_head_id = :o "
                               "and order_state_id = 30"),
                {{"st", state}, {"o", order}});
    // Runs after the head's update because it works from the stored state: 30 gets a date if there
    // is none yet, 20 or 10 loses it.
    soStampSending(db, order);
    return {};
}

// Ties a stock movement to an order line and adds the movement's quantity to what the line has
// received. The link stored on the movement is also what makes a repeated call harmless.
QJsonObject soUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kOrderRights);
    const qint64 line = integer(call.value("pid"));
    const qint64 move = integer(call.value("pstoremove_id"));
    const QJsonObject moved = firstRow(
        db, QStringLiteral("select quantity, supplier_order_id from storemove where storemove_id = :m"),
        {{"m", move}});
    // A missing movement and a missing line id are refused with the same message, before anything
    // is written.
    if (moved.isEmpty() || line <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A készletmozgás nem található."), -20900);
    // A movement booked against the line already counts once.
    if (integer(moved.value(QStringLiteral("supplier_order_id"))) == line)
        return {};
    // Written together with the quantity below. Once it is stored, a second call with the same
    // movement and line stops at the check above and the quantity is not added twice.
    execute(db, QStringLiteral("update storemove set supplier_order_id = :l where storemove_id = :m"),
            {{"l", line}, {"m", move}});
    // In one SQL update both expressions see the old complete_quantity, so the sum has to be
    // written out twice. With 10 ordered and 4 received, a movement of 6 gives 10 and state 80; a
    // movement of 3 gives 7 and the state stays. An empty received quantity counts as 0.
    execute(
        db,
        QStringLiteral("update supplier_order set complete_quantity = coalesce(complete_quantity, 0) + :q, "
                       "order_state_id = case when coalesce(complete_quantity, 0) + :q >= ordered_quantity "
                       "then 80 else order_state_id end where supplier_order_id = :l"),
        {{"q", moved.value(QStringLiteral("quantity"))}, {"l", line}});
    // Comes last so that it finds the line's new quantity and state already stored.
    SettleSupplierOrderLines(db, {line});
    return {};
}

// get_next_sup_order_num(site, brand): the own order number the next order of the site
// would get, one above the highest numeric one in use.
void soNextOrderNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The pattern takes numbers that begin with a digit, and the cast reads their leading digits,
    // so "12A" counts as 12. A highest value of 41 gives "00042", a site without such numbers
    // "00001", and numbers beyond five digits are not cut. Nothing is reserved: repeated calls
    // give the same number until an order is stored with it.
    scalarResult(ctx,
                 "SELECT printf('%05d', coalesce(max(CAST(supply_voucher AS INTEGER)), 0) + 1) FROM "
                 "supplier_order_head WHERE site_id = ?1 AND supply_voucher GLOB '[0-9]*'",
                 {argText(v[0])});
}

// suply_delay(line): the days a line is late, 0 when it is not (received in time, or its
// supply date not reached).
void soLineDelay(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The end of the delay is the completion date if there is one, else the supply date itself for
    // a fully received line (so 0), else today. Due on 1 March and completed on 5 March gives 4.
    // The cast drops a part of a day, the two-argument max turns an early receipt into 0, and a
    // line without a supply date or in state 90 is not late.
    scalarResult(
        ctx,
        "SELECT CASE WHEN supply_date IS NULL OR order_state_id = 90 THEN 0 ELSE max(0, CAST(julianday("
        "coalesce(full_complet_date, CASE WHEN complete_quantity >= ordered_quantity THEN supply_date END, "
        "date('now'))) - julianday(date(supply_date)) AS INTEGER)) END FROM supplier_order WHERE "
        "supplier_order_id = ?1",
        {argText(v[0])});
}

// suply_head_delay(order): the most days any line of the order is late.
void soHeadDelay(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Calls the SQL function registered below for each line, so the two must be registered on the
    // same connection. An order without lines has no maximum and gives 0.
    scalarResult(ctx,
                 "SELECT coalesce(max(suply_delay(supplier_order_id)), 0) FROM supplier_order WHERE "
                 "supplier_order_head_id = ?1",
                 {argText(v[0])});
}

// WRITE_SUPPLIER_ORDER_ITEM with pdeleted "y" cancels an order line (state 90); a line
// already received in part or whole stays.
// A line of an order proposal written directly: new under its head, or changed while it
// is still recorded (state 10).
QJsonObject soWriteProposalItem(Database &db, const ProcedureCall &call)
{
    // A positive poriginal_id selects the change of an existing line; anything else adds a new
    // one. The right to do so has been checked by soWriteItem, the caller.
    qint64 line = integer(call.value("poriginal_id"));
    const qint64 head = integer(call.value("pheadid"));
    // Turns an argument that is not set into null, so that article, project and unit are stored as
    // empty instead of as whatever blank value the call carried.
    const auto opt = [&call](const char *name) { return isSet(call.value(name)) ? call.value(name) : QJsonValue(); };
    // The line's values, with its id and head last.
    const auto write = [&](const QString &sql, qint64 id) {
        // One set of named values serves both the update and the insert below, so a parameter
        // added to one statement has to be considered for the other. A head that is not positive
        // is bound as null, which the update reads as "keep the present head".
        execute(db, sql,
                {{"a", opt("pART_ID")},
                 {"q", call.value("pQUANTITY")},
                 {"loc", call.value("plocator")},
                 {"p", call.value("pPRICE")},
                 {"m", call.value("pMEMO")},
                 {"pr", opt("PPROJECTGUID")},
                 {"un", opt("punit_id")},
                 {"sd", call.value("psupdat")},
                 {"u", call.userId},
                 {"l", id},
                 {"h", head > 0 ? QJsonValue(head) : QJsonValue()}});
    };
    if (line > 0) {
        const QJsonObject row = firstRow(
            db, QStringLiteral("select order_state_id from supplier_order where supplier_order_id = :l"), {{"l", line}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A rendelés tétele nem található."), -20900);
        // Once a line has left state 10 it can no longer be changed this way; 20, 30 and also 90
        // are refused.
        if (integer(row.value(QStringLiteral("order_state_id"))) != 10)
            throw DatabaseError(QStringLiteral("ORA-20900: Csak rögzített tétel módosítható."), -20900);
        // A given pheadid moves the line under that head. Its item number, state, order date and
        // received quantity are not touched.
        write(QStringLiteral("update supplier_order set art_id = :a, ordered_quantity = :q, locator = :loc, "
                               "order_price = :p, memo = :m, projectguid = :pr, unit_id = :un, supply_date = :sd, "
                               "usr_id = :u, supplier_order_head_id = coalesce(:h, supplier_order_head_id) where "
                               "supplier_order_id = :l"),
              line);
        return {{QStringLiteral("newid"), line}};
    }
    // A new line has no head to fall back on, so the head must exist before a key is taken.
    if (firstRow(db, QStringLiteral("select 1 x from supplier_order_head where supplier_order_head_id = :h"),
                 {{"h", head}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelés nem található: %1").arg(head), -20900);
    line = nextKey(db, "supplier_order", "supplier_order_id");
    // The line goes to the end of its order: with item numbers 1, 2 and 5 it gets 6, and the first
    // line of an order gets 1. It starts in state 10 with nothing received, which is what keeps it
    // open to later changes through this procedure.
    write(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                           "ordered_quantity, complete_quantity, order_price, order_state_id, memo, usr_id, order_date, "
                           "unit_id, supply_date, locator, projectguid) values (:l, :h, (select nvl(max(item_no), 0) + "
                           "1 from supplier_order where supplier_order_head_id = :h), :a, :q, 0, :p, 10, :m, :u, "
                           "sysdate, :un, :sd, :loc, :pr)"),
          line);
    return {{QStringLiteral("newid"), line}};
}

// One procedure serves two tasks, told apart by pdeleted. The right is checked here for both, so
// soWriteProposalItem relies on being called from this place.
QJsonObject soWriteItem(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kOrderRights);
    // The test is whether pdeleted is set at all, not which value it has.
    if (!isSet(call.value("pdeleted")))
        return soWriteProposalItem(db, call);
    const qint64 line = integer(call.value("poriginal_id"));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select order_state_id, complete_quantity from supplier_order where supplier_order_id = :l"),
        {{"l", line}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelés tétele nem található."), -20900);
    // States 80 and 90 are refused, so a line cannot be cancelled twice. The quantity is tested as
    // well because a partly received line may still be in a lower state: 0.5 received at state 30
    // is enough to refuse.
    if (integer(row.value(QStringLiteral("order_state_id"))) > 70 ||
        row.value(QStringLiteral("complete_quantity")).toDouble() > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A már beérkezett tétel nem törölhető."), -20900);
    // The row is kept with its values. State 90 is what soRead turns into the item's deleted mark
    // when the order is opened again.
    execute(db,
            QStringLiteral("update supplier_order set order_state_id = 90, deleted = 'y', usr_id = :u where "
                           "supplier_order_id = :l"),
            {{"u", call.userId}, {"l", line}});
    // The cancelling path answers with pid, while the writing path answers with newid.
    return {{QStringLiteral("pid"), line}};
}

// UPDATE_SITE_ORDER_DATAS: after a RAPID export, the site's make keeps its last order
// number, reference, ILN and dealer code, and the order the number it was sent under.
QJsonObject soUpdateSiteOrderData(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, kOrderRights);
    // Order number and reference are overwritten on each call, while the ILN and dealer code keep
    // their stored values when the call brings none. It is a plain update: if the site has no row
    // for the brand, no row is created.
    execute(db,
            QStringLiteral(
                "update site_brand set last_rapid_ip_order_number = :n, rapid_refnumber = :r, ford_iln = "
                "coalesce(:iln, ford_iln), main_dealercode = coalesce(:d, main_dealercode) where site_id = "
                ":s and brand_id = :b"),
            {{"n", call.value("pordernum")},
             {"r", call.value("prefnumber")},
             {"iln", isSet(call.value("piln")) ? call.value("piln") : QJsonValue()},
             {"d", isSet(call.value("pdealercode")) ? call.value("pdealercode") : QJsonValue()},
             {"s", call.value("psite_id")},
             {"b", call.value("pbrand_id")}});
    // The order gets the same number that was stored as the last one of the site's brand.
    execute(
        db,
        QStringLiteral("update supplier_order_head set rapid_ord_num = :n where supplier_order_head_id = :o"),
        {{"n", call.value("pordernum")}, {"o", call.value("porderid")}});
    return {};
}

// expimp.uni_expimp_ext for the make files the server writes itself (Kawasaki, CZ
// Hyundai): the export of a supplier order runs as a finished job, which marks the order
// sent.
QJsonValue soServerExport(Database &db, RpcContext &ctx, const QJsonObject &document)
{
    // This path comes in as a converter request and not as a procedure call, so the user is taken
    // from the session and the right is checked here.
    requireOneRight(db, ctx.session.userId, kOrderRights);
    // The order's id sits inside the request's options object, under order_head_id.
    const qint64 order =
        integer(memberOf(memberOf(document, QStringLiteral("options")).toObject(), QStringLiteral("order_head_id")));
    // An order head without a prefix is refused just like a missing one.
    if (firstRow(db, QStringLiteral("select 1 x from supplier_order_head where supplier_order_head_id = :o and "
                                    "order_prefix is not null"),
                 {{"o", order}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A szállítói rendelés nem létezik: %1").arg(order), -20900);
    // The state condition makes a repeated export harmless: an order already at 30 or beyond keeps
    // its state and its sended flag, while one at 10 or 20 moves to 30.
    execute(db,
            QStringLiteral("update supplier_order_head set order_state_id = 30, sended = 'y' where "
                           "supplier_order_head_id = :o and order_state_id <= 20"),
            {{"o", order}});
    // Open lines follow the order; lines already received or cancelled lie above 20 and stay as
    // they are.
    execute(db,
            QStringLiteral("update supplier_order set order_state_id = 30 where supplier_order_head_id = :o and "
                           "order_state_id <= 20"),
            {{"o", order}});
    // A fresh UUID keeps job ids apart even when the same order is exported again.
    const QString job = QStringLiteral("uni_expimp-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The job row is stored complete in one step, with its list of states, its position in it and
    // the requested file name as the result. It comes after the order's update, so the job appears
    // once the order is marked.
    execute(db,
            QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) values (:j, :u, "
                           "'[\"running\",\"finished\"]', 1, :r, sysdate)"),
            {{"j", job},
             {"u", ctx.session.userId},
             {"r", text(memberOf(document, QStringLiteral("file_name")))}});
    // The answer is an array holding the one job id.
    return QJsonArray{job};
}

// Connects the functions above with the names callers use: converter formats, procedures and SQL
// functions.
void setupSupplierOrders(AppServer &server)
{
    // Both formats share one handler, as the format plays no part in what is done to the order.
    // The handler holds the server by reference, so the server has to outlive the registration.
    for (const char *format : {"Kawasaki_order", "cz_hyundai_order"})
        registerExpimpConverter(server, QString::fromLatin1(format),
                                [&server](RpcContext &ctx, const QJsonObject &request) {
                                    return soServerExport(server.database(), ctx, request);
                                });
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_SUPPLIER_ORDER"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &soRead);
    // The rights named in these registrations are the same two as in kOrderRights, which the
    // procedures check themselves. A change to one list has to be made in the other too.
    db.registerProcedure(QStringLiteral("WRITE_SUPPLIER_ORDER"), byData("the supplier orders' editing or sending right", {"supplier_order_edit", "supplier_order_send"}), &soWrite);
    db.registerProcedure(QStringLiteral("SET_SUPPLIER_ORDER_STATUS"), byData("the supplier orders' editing or sending right", {"supplier_order_edit", "supplier_order_send"}), &soSetStatus);
    db.registerProcedure(QStringLiteral("UPDATE_SUPPLIER_ORDER"), byData("the supplier orders' editing or sending right", {"supplier_order_edit", "supplier_order_send"}), &soUpdate);
    db.registerProcedure(QStringLiteral("WRITE_SUPPLIER_ORDER_ITEM"), byData("the supplier orders' editing or sending right", {"supplier_order_edit", "supplier_order_send"}), &soWriteItem);
    db.registerProcedure(QStringLiteral("UPDATE_SITE_ORDER_DATAS"), byData("the supplier orders' editing or sending right", {"supplier_order_edit", "supplier_order_send"}), &soUpdateSiteOrderData);
    // The functions are registered without SQLITE_DETERMINISTIC, which fits them: their results
    // depend on table contents and, for the delays, on the current date. With that flag SQLite
    // could reuse an outdated result.
    registerSqlFunction(db.handle(), "GET_NEXT_SUP_ORDER_NUM", 2, SQLITE_UTF8, nullptr, soNextOrderNumber);
    registerSqlFunction(db.handle(), "SUPLY_DELAY", 1, SQLITE_UTF8, nullptr, soLineDelay);
    // SQLite matches function names without regard to case, so the lower-case suply_delay inside
    // this function's query finds the one registered just above.
    registerSqlFunction(db.handle(), "SUPLY_HEAD_DELAY", 1, SQLITE_UTF8, nullptr, soHeadDelay);
}

} // namespace

// A namespace-scope constant, built when the program starts; it pairs the area's name with the
// setup function that needs a running AppServer.
const AreaRegistration supplierOrdersArea("parts.supplier_orders", &setupSupplierOrders);

} // namespace qiro::server
