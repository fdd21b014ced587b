// Orders between the dealer's own sites and buyer order reservations on the reference
// server. WRITE_BUYER_ORDER writes a temporary voucher of a site buyer order (another site
// orders from this one: the head's other site is the ordering site) back into the buyer
// order tables, numbered by its prefix when new; a cancelled line of the order goes to
// state 90. RESERVE_UNRESERVE_BORDER moves reserved stock from one buyer order line to
// another line of the same part.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>


namespace qiro::server {

namespace {

// The item kind of a site order line on a temporary voucher.
constexpr int SiteOrderItemType = 3;

// WRITE_BUYER_ORDER(pid, puser, psite, delete_temp, pdec) -> tempid (the order).
QJsonObject sitWriteBuyerOrder(Database &db, const ProcedureCall &call)
{
    // The same two rights are named again at registration in setupSiteOrders, so a change to one
    // list belongs in both.
    requireOneRight(db, call.userId, {QStringLiteral("customer_order_edit"), QStringLiteral("site_orderedit")});
    const qint64 temp = integer(call.value("pid"));
    // The left join keeps a voucher whose prefix has no row in the prefix table; its prefix_key
    // and order_type_id are then null, and the order is numbered by its own key further down.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select h.prefix, h.prefix_year, h.cre_date, h.memo, h.supply_voucher, h.other_site, "
                       "h.site_id, h.original_id, h.customer, p.prefix_id prefix_key, p.order_type_id from "
                       "move_temp_head h left join prefix p on p.prefix_value = h.prefix where h.temp_head_id = "
                       ":h"),
        {{"h", temp}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat nem található (%1).").arg(temp), -20900);
    const qint64 orderingSite = integer(head.value(QStringLiteral("other_site")));
    if (orderingSite <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelő telephely nincs megadva."), -20900);
    // The voucher's own site wins; the caller's psite counts only when the head has no positive
    // site. The comparison with the ordering site comes after this choice, so it covers both
    // sources.
    const qint64 ownSite = integer(head.value(QStringLiteral("site_id"))) > 0
                               ? integer(head.value(QStringLiteral("site_id")))
                               : integer(call.value("psite"));
    if (ownSite == orderingSite)
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelő telephely nem lehet a saját telephely."), -20900);
    QJsonObject result;
    // The order head, its lines and the changes to the voucher are written inside one savepoint,
    // because each later step uses keys made by an earlier one.
    inSavepoint(db, QStringLiteral("site_order_write"), [&] {
        // A voucher that was written before carries its order's key in original_id. If that order
        // no longer exists, the key is dropped to 0 and a new head is made, since the update below
        // would otherwise match no row.
        qint64 order = integer(head.value(QStringLiteral("original_id")));
        if (order > 0 && firstRow(db,
                                  QStringLiteral("select 1 x from buyer_order_head where buyer_order_head_id = :o"),
                                  {{"o", order}})
                             .isEmpty())
            order = 0;
        if (order <= 0) {
            // The year of the number comes from prefix_year, else from the voucher's creation
            // date, else from the server's day. With prefix_year 0 and cre_date "2024-03-05
            // 10:00:00", the first ten characters parse as an ISO date and give 2024.
            const QDate day = QDate::fromString(text(head.value(QStringLiteral("cre_date"))).left(10), Qt::ISODate);
            const int year = integer(head.value(QStringLiteral("prefix_year"))) > 0
                                 ? int(integer(head.value(QStringLiteral("prefix_year"))))
                                 : (day.isValid() ? day.year() : ServerToday().year());
            const qint64 prefixKey = integer(head.value(QStringLiteral("prefix_key")));
            // The key is drawn before the insert because it may also serve as the serial: with no
            // known prefix, key 812 gives order_serial 812. Prefix, year, serial and own site are
            // written only here, so writing an existing order again keeps its number.
            order = nextKey(db, "buyer_order_head", "buyer_order_head_id");
            execute(db,
                    QStringLiteral("insert into buyer_order_head (buyer_order_head_id, site_id, supplier_seat_id, "
                                   "order_prefix, order_year, order_serial, order_cre_date, order_state_id, "
                                   "order_type_id, cre_usr, order_deposit_sum, print_count) values (:o, :site, "
                                   ":other, :p, :y, :s, coalesce(:d, sysdate), 10, :type, :u, 0, 0)"),
                    {{"o", order},
                     {"site", ownSite},
                     {"other", orderingSite},
                     {"p", head.value(QStringLiteral("prefix"))},
                     {"y", year},
                     {"s", prefixKey > 0 ? takePrefixSerial(db, prefixKey, year) : order},
                     {"d", head.value(QStringLiteral("cre_date"))},
                     {"type", head.value(QStringLiteral("order_type_id"))},
                     {"u", call.userId}});
        }
        // This runs for new and existing orders alike, and a new head gets its memo, customer and
        // order number of the other side only here. Empty values on the voucher overwrite what the
        // order had.
        execute(db,
                QStringLiteral("update buyer_order_head set supplier_seat_id = :other, cus_ord_num = :n, memo = :m, "
                               "cus_id = :c where buyer_order_head_id = :o"),
                {{"other", orderingSite},
                 {"n", head.value(QStringLiteral("supply_voucher"))},
                 {"m", head.value(QStringLiteral("memo"))},
                 {"c", head.value(QStringLiteral("customer"))},
                 {"o", order}});
        // Only items of the site order kind are read. Sorting by item number, then by temp_id,
        // draws the keys of new lines in a fixed order even when item numbers repeat.
        for (const QJsonObject &item :
             select(db,
                    QStringLiteral("select temp_id, item_no, art_id, quantity, price, memo, unit_id, original_id, "
                                   "deleted from move_temp_item where temp_head_id = :h and temptype_id = :k "
                                   "order by item_no, temp_id"),
                    {{"h", temp}, {"k", SiteOrderItemType}})) {
            // A line key that fails the check below falls back to 0 and is treated as new. Under a
            // head that was just made this happens to every old key, so the new order gets its own
            // set of lines.
            qint64 line = integer(item.value(QStringLiteral("original_id")));
            // A line of another order is never touched through this one.
            if (line > 0 && firstRow(db,
                                     QStringLiteral("select 1 x from buyer_order where buyer_order_id = :l and "
                                                    "buyer_order_head_id = :o"),
                                     {{"l", line}, {"o", order}})
                                .isEmpty())
                line = 0;
            // A cancelled line keeps its row and gives up its reservation. One that never reached
            // this order has nothing to cancel, and skipping the rest keeps it from being
            // inserted.
            if (isSet(item.value(QStringLiteral("deleted")))) {
                if (line > 0)
                    execute(db,
                            QStringLiteral("update buyer_order set order_state_id = 90, reserved_quantity = 0 "
                                           "where buyer_order_id = :l"),
                            {{"l", line}});
                continue;
            }
            // Only the key, the links and the starting values are inserted; the update that
            // follows fills in the rest, so new and existing lines share one list of voucher
            // columns.
            if (line == 0) {
                line = nextKey(db, "buyer_order", "buyer_order_id");
                execute(db,
                        QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, site_id, "
                                       "order_state_id, complete_quantity, reserved_quantity) values (:l, :o, "
                                       ":site, 10, 0, 0)"),
                        {{"l", line}, {"o", order}, {"site", ownSite}});
            }
            // State, completed quantity and reserved quantity are left out on purpose of the
            // column list: a rewrite from the voucher keeps the progress the line already has.
            execute(db,
                    QStringLiteral("update buyer_order set item_no = :n, art_id = :a, ordered_quantity = :q, "
                                   "order_price = :p, memo = :m, unit_id = :u where buyer_order_id = :l"),
                    {{"n", item.value(QStringLiteral("item_no"))},
                     {"a", item.value(QStringLiteral("art_id"))},
                     {"q", item.value(QStringLiteral("quantity"))},
                     {"p", item.value(QStringLiteral("price"))},
                     {"m", item.value(QStringLiteral("memo"))},
                     {"u", item.value(QStringLiteral("unit_id"))},
                     {"l", line}});
            // The voucher item remembers its order line, so writing a kept voucher a second time
            // updates that line instead of adding another.
            execute(db, QStringLiteral("update move_temp_item set original_id = :l where temp_id = :t"),
                    {{"l", line}, {"t", item.value(QStringLiteral("temp_id"))}});
        }
        if (isSet(call.value("delete_temp"))) {
            // This removes all items of the voucher, including kinds the loop above did not read.
            execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", temp}});
            execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", temp}});
        } else {
            // A kept voucher is tied to its order here; the next call finds the key in original_id
            // and takes the update path.
            execute(db, QStringLiteral("update move_temp_head set original_id = :o where temp_head_id = :h"),
                    {{"o", order}, {"h", temp}});
        }
        // Despite its name, tempid carries the key of the buyer order, not of the temporary
        // voucher.
        result = QJsonObject{{QStringLiteral("tempid"), order}};
    });
    return result;
}

// RESERVE_UNRESERVE_BORDER(pid_unreserve, part_id, pstoretype, pQUANTITY, ORDERID_RESERVE, wrd,
// tempq): the quantity leaves the first line's reservation and joins the second's.
QJsonObject sitMoveReservation(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("customer_order_edit")});
    const qint64 from = integer(call.value("pid_unreserve"));
    const qint64 to = integer(call.value("ORDERID_RESERVE"));
    const qint64 part = integer(call.value("part_id"));
    const double quantity = call.value("pQUANTITY").toDouble();
    // The nvl calls turn empty quantities into 0 for the arithmetic below. An unknown id gives an
    // empty row, which is refused before any quantity is read.
    const auto line = [&db](qint64 id) {
        return firstRow(db,
                        QStringLiteral("select art_id, nvl(ordered_quantity, 0) ordered, nvl(complete_quantity, 0) "
                                       "done, nvl(reserved_quantity, 0) reserved from buyer_order where "
                                       "buyer_order_id = :b"),
                        {{"b", id}});
    };
    const QJsonObject source = line(from), target = line(to);
    if (source.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20101: %1").arg(from), -20101);
    if (target.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20101: %1").arg(to), -20101);
    // One code covers three cases: both ids are the same line, or either line holds another part.
    // The message names the target line in each of them.
    if (from == to || integer(source.value(QStringLiteral("art_id"))) != part ||
        integer(target.value(QStringLiteral("art_id"))) != part)
        throw DatabaseError(QStringLiteral("ORA-20102: %1").arg(to), -20102);
    const auto value = [](const QJsonObject &row, const char *name) {
        return row.value(QLatin1String(name)).toDouble();
    };
    // A negative quantity would move stock the opposite way, past the limits checked here. The
    // 1e-9 margin absorbs rounding in doubles: 0.1 + 0.2 is slightly above 0.3, yet still passes
    // against a reservation of 0.3.
    if (quantity < 0 || quantity > value(source, "reserved") + 1e-9)
        throw DatabaseError(QStringLiteral("ORA-20104: %1").arg(value(source, "reserved")), -20104);
    // The target takes no more than it still lacks. With 10 ordered, 4 completed and 3 reserved, 3
    // are open: moving 3 passes, moving 4 is refused with -20103 and the ordered 10 in the
    // message.
    const double targetOpen = value(target, "ordered") - value(target, "done") - value(target, "reserved");
    if (quantity > targetOpen + 1e-9)
        throw DatabaseError(QStringLiteral("ORA-20103: %1").arg(value(target, "ordered")), -20103);
    // Both updates share a savepoint because they are two halves of one move: the sum of the two
    // reservations must stay the same.
    inSavepoint(db, QStringLiteral("site_reserve_move"), [&] {
        execute(db,
                QStringLiteral("update buyer_order set reserved_quantity = nvl(reserved_quantity, 0) - :q where "
                               "buyer_order_id = :b"),
                {{"q", quantity}, {"b", from}});
        // The nvl matters for a target that never had a reservation, as null plus a quantity would
        // stay null in SQL.
        execute(db,
                QStringLiteral("update buyer_order set reserved_quantity = nvl(reserved_quantity, 0) + :q where "
                               "buyer_order_id = :b"),
                {{"q", quantity}, {"b", to}});
    });
    return {};
}

void setupSiteOrders(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_BUYER_ORDER"), anyRightOf({"customer_order_edit", "site_orderedit"}), &sitWriteBuyerOrder);
    db.registerProcedure(QStringLiteral("RESERVE_UNRESERVE_BORDER"), anyRightOf({"customer_order_edit"}), &sitMoveReservation);
}

} // namespace

const AreaRegistration siteOrdersArea("parts.site_orders", &setupSiteOrders);

} // namespace qiro::server
