// The buyer orders list: the server functions its statements name (the derived state of an
// order, its delivery notes and invoices, dates and deposit invoices), the delete form of
// the item write, the switch between customer and stock-replenishment ordering, and the
// reader that copies an order's open items into a temporary voucher.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"
#include "statementfunctions.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// The delivery notes that moved an order item: their stock voucher's movements name it.
const char kItemNotes[] = "select sh.shipment_id from shipment_head sh, storemove s where s.voucher_id = sh.voucher_id "
                          "and s.buyer_order_id = ?1";
// Here ?1 is the order head, and buyer_order leads from it to the movements. Like the item form,
// it yields a note once for each movement, so the functions below wrap it in max.
const char kHeadNotes[] = "select sh.shipment_id from shipment_head sh, storemove s, buyer_order b where s.voucher_id "
                          "= sh.voucher_id and s.buyer_order_id = b.buyer_order_id and b.buyer_order_head_id = ?1";

// Each function is one SELECT with the call's arguments as ?1 and ?2. BUYER_HEAD_STATUS takes the
// first branch that fits, so their order matters: a passed 60 or 90 stands, no item outside state
// 90 gives 90, everything delivered 80, anything delivered 70, reservations covering the rest 50,
// some reservation 40, a supplier order 30. Of 10 pieces ordered with none delivered, 10 reserved
// give 50 and 4 give 40; once one piece is delivered the answer is 70, whatever is reserved.
void registerFunctions(Database &db)
{
    // The state of an order as its items stand, named in the order states' list.
    RegisterStatementFunction(
        db, "BUYER_HEAD_STATUS", {2, 3},
        QStringLiteral(
            "SELECT (SELECT description FROM code_list WHERE list_name = 'order_state' AND item_id = CASE "
            "WHEN ?2 IN (60, 90) THEN ?2 "
            "WHEN (SELECT count(*) FROM buyer_order WHERE buyer_order_head_id = ?1 AND order_state_id <> 90) = 0 "
            "THEN 90 "
            "WHEN (SELECT count(*) FROM buyer_order WHERE buyer_order_head_id = ?1 AND order_state_id <> 90 AND "
            "complete_quantity < ordered_quantity) = 0 THEN 80 "
            "WHEN (SELECT count(*) FROM buyer_order WHERE buyer_order_head_id = ?1 AND complete_quantity > 0) > 0 "
            "THEN 70 "
            "WHEN (SELECT coalesce(sum(reserved_quantity), 0) FROM buyer_order WHERE buyer_order_head_id = ?1 AND "
            "order_state_id <> 90) > 0 AND (SELECT coalesce(sum(reserved_quantity), 0) FROM buyer_order WHERE "
            "buyer_order_head_id = ?1 AND order_state_id <> 90) >= (SELECT coalesce(sum(ordered_quantity - "
            "complete_quantity), 0) FROM buyer_order WHERE buyer_order_head_id = ?1 AND order_state_id <> 90) "
            "THEN 50 "
            "WHEN (SELECT coalesce(sum(reserved_quantity), 0) FROM buyer_order WHERE buyer_order_head_id = ?1 AND "
            "order_state_id <> 90) > 0 THEN 40 "
            "WHEN (SELECT count(*) FROM buyer_order WHERE buyer_order_head_id = ?1 AND (supplier_order_id IS NOT "
            "NULL OR order_state_id = 30)) > 0 THEN 30 "
            "WHEN (SELECT count(*) FROM buyer_order WHERE buyer_order_head_id = ?1 AND order_state_id = 10) > 0 "
            "THEN 10 ELSE 20 END)"));
    // The last day an item, or any item of an order, was delivered.
    RegisterStatementFunction(db, "GET_BORDER_COMPLETE_DATE", {1},
                              QStringLiteral("SELECT max(v.voucher_date) FROM storemove s, voucher v WHERE "
                                             "v.voucher_id = s.voucher_id AND s.buyer_order_id = ?1"));
    // Same date for the whole order, reached through the order's items. An order without movements
    // has no rows, and max then gives null.
    RegisterStatementFunction(db, "GET_MAX_COMPLETE_DATE", {1},
                              QStringLiteral("SELECT max(v.voucher_date) FROM storemove s, voucher v, buyer_order b "
                                             "WHERE v.voucher_id = s.voucher_id AND s.buyer_order_id = "
                                             "b.buyer_order_id AND b.buyer_order_head_id = ?1"));
    // Reads the date stored on the items themselves, so unlike the two functions above it doesn't
    // depend on stock movements.
    RegisterStatementFunction(db, "GET_MAX_RESERVE_DATE", {1},
                              QStringLiteral("SELECT max(total_reserve_date) FROM buyer_order WHERE "
                                             "buyer_order_head_id = ?1"));
    // The numbers of the order's deposit invoices, comma separated.
    RegisterStatementFunction(db, "ORDER_DEPOSIT_INVOICES", {1},
                              QStringLiteral("SELECT group_concat(prefix_str(prefix, inv_year, inv_serial), ',') FROM "
                                             "invoice WHERE deposit_order_id = ?1"));
    // The supplier order types of the order's items, comma separated.
    RegisterStatementFunction(db, "SUP_ORDER_TYPE_NAME", {1},
                              QStringLiteral("SELECT group_concat(d, ',') FROM (SELECT DISTINCT c.description d FROM "
                                             "buyer_order b, code_list c WHERE b.buyer_order_head_id = ?1 AND "
                                             "c.list_name = 'sup_order_type' AND c.item_id = b.sup_order_type)"));
    // Only the second argument, the address id, is used. The coalesce calls matter because in SQL
    // a single null part would turn the whole joined text into null.
    RegisterStatementFunction(db, "GET_SHIPMENT_ADDRESS", {2},
                              QStringLiteral("SELECT trim(coalesce(a.cus_postcode, '') || ' ' || coalesce(a.cus_city, '') "
                                             "|| ' ' || coalesce(a.cus_address, '')) FROM cus_address a WHERE "
                                             "a.cus_address_id = ?2"));
    // An item delivered in several steps has several notes; the highest id is returned. The ?1
    // inside the inserted subquery is still this function's argument.
    RegisterStatementFunction(db, "GET_BORDER_ITEM_SHIPMENT_ID", {1},
                              QStringLiteral("SELECT max(shipment_id) FROM (%1)").arg(QLatin1String(kItemNotes)));
    // Differs from the item form only in the subquery, so the argument here must be a head id, not
    // an item id.
    RegisterStatementFunction(db, "GET_BORDER_SHIPMENT_ID", {1},
                              QStringLiteral("SELECT max(shipment_id) FROM (%1)").arg(QLatin1String(kHeadNotes)));
    // The shared subquery yields only the id, so shipment_head is joined again to test inv_id.
    // With note 31 invoiced and note 28 not, this returns 28, while GET_BORDER_ITEM_SHIPMENT_ID
    // returns 31.
    RegisterStatementFunction(db, "GET_BORDER_ITEM_NOTINV_SH_ID", {1},
                              QStringLiteral("SELECT max(x.shipment_id) FROM (%1) x, shipment_head h WHERE "
                                             "h.shipment_id = x.shipment_id AND h.inv_id IS NULL")
                                  .arg(QLatin1String(kItemNotes)));
    // The same test over the notes of all the order's items; null when each of them has its
    // invoice.
    RegisterStatementFunction(db, "GET_BORDER_NOTINV_SH_ID", {1},
                              QStringLiteral("SELECT max(x.shipment_id) FROM (%1) x, shipment_head h WHERE "
                                             "h.shipment_id = x.shipment_id AND h.inv_id IS NULL")
                                  .arg(QLatin1String(kHeadNotes)));
    // An item's invoice: the invoice line of its movement, else the invoice of its delivery note.
    RegisterStatementFunction(
        db, "GET_BORDER_ITEM_INVOICE_ID", {1},
        QStringLiteral("SELECT coalesce((SELECT max(ii.inv_id) FROM inv_item ii, storemove s WHERE ii.storemove_id = "
                       "s.storemove_id AND s.buyer_order_id = ?1), (SELECT max(h.inv_id) FROM (%1) x, shipment_head h "
                       "WHERE h.shipment_id = x.shipment_id))")
            .arg(QLatin1String(kItemNotes)));
    // The fallback works for the order as a whole: once any item has an invoice line of its own,
    // the invoices of the delivery notes are no longer looked at. If one item's line is on invoice
    // 50 and another item's note on invoice 60, the result is 50.
    RegisterStatementFunction(
        db, "GET_BORDER_INVOICE_ID", {1},
        QStringLiteral("SELECT coalesce((SELECT max(ii.inv_id) FROM inv_item ii, storemove s, buyer_order b WHERE "
                       "ii.storemove_id = s.storemove_id AND s.buyer_order_id = b.buyer_order_id AND "
                       "b.buyer_order_head_id = ?1), (SELECT max(h.inv_id) FROM (%1) x, shipment_head h WHERE "
                       "h.shipment_id = x.shipment_id))")
            .arg(QLatin1String(kHeadNotes)));
    RegisterStatementFunction(db, "GET_SHIPMENT_NUMBER", {1},
                              QStringLiteral("SELECT prefix_str(shipment_prefix, shipment_year, shipment_serial) FROM "
                                             "shipment_head WHERE shipment_id = ?1"));
    // Formats the number from the same three columns as ORDER_DEPOSIT_INVOICES, so an invoice
    // reads alike in both.
    RegisterStatementFunction(db, "PKG_CASH_DOCUMENT__GET_INVOICE_NUMBER_CASH", {1},
                              QStringLiteral("SELECT prefix_str(prefix, inv_year, inv_serial) FROM invoice WHERE "
                                             "inv_id = ?1"));
}

// write_buyer_order_item: a buyer order line written again into its head (wtmp) for
// the quantity still wanted, when the goods its supplier order brought went to the
// reclamation store; the new line's id comes back as witem.
QJsonObject insertBuyerOrderItem(Database &db, const ProcedureCall &call)
{
    // In this form wtmp carries the id of the order head the new line joins.
    const qint64 head = integer(call.value("wtmp"));
    // The new line takes its customer and site from the head, not from the call, so it can't
    // differ from the order it belongs to.
    const QJsonObject h = firstRow(db,
                                   QStringLiteral("select cus_id, site_id from buyer_order_head where "
                                                  "buyer_order_head_id = :h"),
                                   {{"h", head}});
    if (h.isEmpty())
        refuseStoreMove(-20101, QStringLiteral("A(z) %1 vevői rendelés nem található.").arg(head));
    const qint64 id = nextKey(db, "buyer_order", "buyer_order_id");
    const QJsonObject last = firstRow(
        db, QStringLiteral("select nvl(max(item_no), 0) n from buyer_order where buyer_order_head_id = :h"), {{"h", head}});
    // The line starts with nothing reserved and nothing delivered, whatever happened to the line
    // it replaces. A state that is missing or not positive becomes 20.
    execute(db,
            QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                           "ordered_quantity, reserved_quantity, complete_quantity, order_price, discount_id, discount, "
                           "memo, unit_id, order_date, order_state_id, witem_id, sup_order_type, sup_order_cus, "
                           "sell_price_1, add_charge, projectguid, cus_id, site_id) values (:id, :h, :no, :a, :q, 0, 0, "
                           ":p, :di, :d, :m, :u, :dt, :st, :w, :sot, :soc, :sp, :ac, :pg, :c, :s)"),
            {{"id", id},
             {"h", head},
             {"no", integer(last.value(QStringLiteral("n"))) + 1},
             {"a", keyOrNull(call.value("pART_ID"))},
             {"q", decimalNumber(call.value("pQUANTITY"))},
             {"p", decimalNumber(call.value("pPRICE"))},
             {"di", keyOrNull(call.value("pDISCOUNT_ID"))},
             {"d", decimalNumber(call.value("pDISCOUNT"))},
             {"m", call.value("pMEMO")},
             {"u", keyOrNull(call.value("punit_id"))},
             {"dt", call.value("pdate")},
             {"st", integer(call.value("nstate")) > 0 ? integer(call.value("nstate")) : 20},
             {"w", keyOrNull(call.value("pworkitem"))},
             {"sot", keyOrNull(call.value("psup_order_type"))},
             {"soc", keyOrNull(call.value("psup_order_cus"))},
             {"sp", call.value("psell_price_1")},
             {"ac", call.value("padd_charge")},
             {"pg", call.value("pprojectguid")},
             {"c", h.value(QStringLiteral("cus_id"))},
             {"s", h.value(QStringLiteral("site_id"))}});
    return QJsonObject{{QStringLiteral("witem"), id}};
}

// WRITE_BUYER_ORDER_ITEM; the delete form (poriginal_id, pdeleted "y", part_id, pcommit):
// an item nothing was delivered of is cancelled and its reservation released.
QJsonObject writeBuyerOrderItem(Database &db, const ProcedureCall &call)
{
    // The receipt writes the rest of a reclaimed line back as a new item; only the delete
    // form changes what the customer already ordered.
    if (text(call.value("pdeleted")).compare(QLatin1String("y"), Qt::CaseInsensitive) != 0)
        return insertBuyerOrderItem(db, call);
    // From here on only the delete form runs, and poriginal_id names the buyer order item itself.
    const qint64 item = integer(call.value("poriginal_id"));
    // Checked before the item is read, so a user without the right gets this refusal whether or
    // not the item exists.
    if (!userHasRight(db, call.userId, QStringLiteral("customer_order_edit")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a rendelés módosításához."), -20900);
    // The state is read before the update below overwrites it, because the log entry needs it as
    // the old state.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select complete_quantity, order_state_id from buyer_order where "
                                                    "buyer_order_id = :b"),
                                     {{"b", item}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelés tétel nem található."), -20900);
    // One delivered piece is enough to refuse: an item with 5 ordered and 1 delivered can't be
    // cancelled here, not even for the remaining 4.
    if (row.value(QStringLiteral("complete_quantity")).toDouble() > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Teljesített tétel nem törölhető."), -20900);
    // Records who changed the item and from which state. The old state comes from the row read
    // above, and the new one must match the state the update sets.
    execute(
        db,
        QStringLiteral("insert into buyer_order_log (buyer_order_log_id, buyer_order_id, mod_date, usr_id, "
                       "old_state_id, new_state_id) values (:nk, :b, sysdate, :u, :s, 90)"),
        {{"nk", nextKey(db, "buyer_order_log", "buyer_order_log_id")},
         {"b", item},
         {"u", call.userId},
         {"s", row.value(QStringLiteral("order_state_id"))}});
    // The row stays in the table. State 90 takes it out of the open items that
    // readBuyerOrderForShipment collects and out of the quantity sums in BUYER_HEAD_STATUS;
    // zeroing the reservation keeps the cancelled item from holding stock on paper.
    execute(db,
            QStringLiteral("update buyer_order set order_state_id = 90, reserved_quantity = 0 where buyer_order_id = "
                           ":b"),
            {{"b", item}});
    // The delete form creates no line, so witem is null here, where the insert form returns the
    // new id.
    return QJsonObject{{QStringLiteral("witem"), QJsonValue()}};
}

// modify_buyer_order(pbuyer_order_id, psup_order_type, psell_price_1): moves an item between
// customer and stock-replenishment ordering; a changed order needs the edit right.
QJsonObject modifyBuyerOrder(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("customer_order_edit")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a rendelés módosításához."), -20900);
    const qint64 type = integer(call.value("psup_order_type"));
    // Only these two types can be switched between; a missing type is refused like an unknown one.
    if (type != 7 && type != 16)
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen szállítói rendelés típus."), -20900);
    // The conditions sit in the statement itself: an item that already has a supplier order, or
    // whose state is above 70, matches no row and keeps both its type and its price. The call
    // returns the same empty result either way. The price is written along with the type, so the
    // caller has to send it even if only the type changes.
    execute(db,
            QStringLiteral("update buyer_order set sup_order_type = :t, sell_price_1 = :p where buyer_order_id = :b and "
                           "supplier_order_id is null and order_state_id <= 70"),
            {{"t", type}, {"p", call.value("psell_price_1")}, {"b", integer(call.value("pbuyer_order_id"))}});
    return QJsonObject();
}

// read_buyer_order_for_sh: the open items of an order (not cancelled, not fully delivered)
// go onto the temporary voucher as the item reader writes them; ocount tells how many.
QJsonObject readBuyerOrderForShipment(Database &db, const ProcedureCall &call)
{
    // Two different heads: pid is the buyer order that is read, phead the temporary voucher that
    // is written to.
    const qint64 order = integer(call.value("pid"));
    const qint64 head = integer(call.value("phead"));
    QStringList ids;
    // An item counts as open while less is delivered than ordered: 5 ordered and 3 delivered is
    // in, 5 and 5 is out. Lines without an article are skipped. The sort by line number sets the
    // order of the ids in the list handed on.
    for (const QJsonObject &row :
         select(db,
                QStringLiteral("select buyer_order_id from buyer_order where buyer_order_head_id = :h and "
                               "order_state_id <> 90 and art_id is not null and ordered_quantity > complete_quantity "
                               "order by item_no, buyer_order_id"),
                {{"h", order}}))
        ids << QString::number(integer(row.value(QStringLiteral("buyer_order_id"))));
    // Counts all lines of the temporary voucher, including those from earlier reads, which is why
    // it is called once before and once after the reading.
    const auto countItems = [&db, head] {
        return integer(firstRow(db, QStringLiteral("select count(*) n from move_temp_item where temp_head_id = :t"),
                                {{"t", head}})
                           .value(QStringLiteral("n")));
    };
    // Must be taken before the procedure call. With 3 lines already on the voucher and 7
    // afterwards, ocount is 4.
    const qint64 before = countItems();
    QJsonValue busy;
    // With no open item the reader isn't called at all, so ocount comes out as 0 and
    // oinventory_busy as null.
    if (!ids.isEmpty()) {
        ProcedureCall read;
        read.name = QStringLiteral("READ_BUYER_ORDER_ITEMS");
        read.userId = call.userId;
        // The reader gets all parameters of this call, phead among them, and runs under the same
        // user. Only the item list is added.
        read.params = call.params;
        // The ids travel as one comma-separated text, for example "101,102", not as separate
        // parameters.
        read.params.append({QStringLiteral("pstore_id_s"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                            ids.join(u',')});
        // The reader's busy notice is kept to be passed on; it doesn't stop this procedure, and
        // the lines are still counted below.
        busy = db.callProcedure(read).value(QStringLiteral("INVENTORY_BUSY"));
    }
    // The second count runs here, after the reader has written. An empty or non-text busy value is
    // turned into null, so the caller has one way to tell that there is no notice.
    return QJsonObject{{QStringLiteral("ocount"), countItems() - before},
                       {QStringLiteral("oinventory_busy"), busy.isString() && !busy.toString().isEmpty()
                                                               ? busy
                                                               : QJsonValue()}};
}

void setupBuyerOrderList(AppServer &server)
{
    Database &db = server.database();
    registerFunctions(db);
    // One procedure name serves both forms; writeBuyerOrderItem picks between them by pdeleted.
    db.registerProcedure(QStringLiteral("WRITE_BUYER_ORDER_ITEM"), byData("the buyer orders' editing right", {"customer_order_edit"}), &writeBuyerOrderItem);
    db.registerProcedure(QStringLiteral("modify_buyer_order"), byData("the buyer orders' editing right", {"customer_order_edit"}), &modifyBuyerOrder);
    // Any one of the three rights is enough, unlike the two procedures above, which name only the
    // order editing right.
    db.registerProcedure(QStringLiteral("read_buyer_order_for_sh"), anyRightOf({"customer_order_edit", "voucher_edit", "inv_edit"}), &readBuyerOrderForShipment);
}

} // namespace

// A namespace-scope object: its constructor runs at program start and receives the setup function,
// so nothing in this file calls setupBuyerOrderList directly.
const AreaRegistration buyerOrderListArea("parts.buyer_order_list", &setupBuyerOrderList);

} // namespace qiro::server
