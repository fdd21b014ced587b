// Buyer orders on the reference server: an order copied into a temporary voucher for its
// window (READ_BUYER_ORDER), the copy written back as the order, numbered when new, with a
// deposit invoice when the deposit rose (stock.write_buyer_order), the free stock a buyer
// order may take (FREESTORE_ORDER), and the planned date and supplier written to every
// item of a copy.

#include "appserver.h"
#include "serverclock.h"
#include "buyerorderdeposit.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// The item kind of a buyer order line on a temporary voucher.
constexpr int BoItemType = 3;

// The result type is deduced from the work and starts as an empty value, so the work must return
// something default-constructible and cannot return void. inSavepoint gets a callback without a
// result; the value comes out through the captured variable. Lambdas with several returns must
// give one and the same type in each.
template <typename Work> auto boAtomically(Database &db, Work work)
{
    decltype(work()) result{};
    inSavepoint(db, QStringLiteral("buyer_order_write"), [&] { result = work(); });
    return result;
}

// For tables whose keys come from nextKey, here the two temporary voucher tables. The lasting
// order tables take their ids from boSequence instead, so the two helpers must not be swapped for
// a table.
qint64 boNextId(Database &db, const QString &table, const QString &key)
{
    return nextKey(db, table.toLatin1().constData(), key.toLatin1().constData());
}

// The next id of a shared table from its sequence (ids far above every seeded one).
qint64 boSequence(Database &db, const char *sequence)
{
    // The sequence name becomes part of the SQL text, since an identifier cannot be a bound value.
    // Pass only constants from the code, as the callers here do, and never text from a request.
    return integer(firstRow(db, QStringLiteral("select %1.NEXTVAL id from dual").arg(QLatin1String(sequence)))
                       .value(QStringLiteral("id")));
}

// The one source of time stamps for new orders and log rows. It reads the server's clock, as
// ServerToday does for the order year, so a date and a year written together come from the same
// clock.
QString boNow()
{
    return ServerNowText();
}

// READ_BUYER_ORDER(pid, puser, pdec) -> tempid: the order's head and its live items (not
// deleted) as a temporary voucher; 0 for no such order, -1 while another copy of it exists.
QJsonObject boReadBuyerOrder(Database &d, const ProcedureCall &call)
{
    const qint64 order = integer(call.value("pid"));
    const QJsonObject head = firstRow(
        d,
        QStringLiteral(
            "select buyer_order_head_id, cus_id, order_prefix, order_year, order_serial, order_cre_date, "
            "cus_ord_num, memo, order_deposit_sum, order_state_id, site_id, car_id, contact_cus_id, "
            "currency_id, rate, export_type, shipment_address_id, shipment_type_id, supplier_seat_id "
            "from buyer_order_head where buyer_order_head_id = :h"),
        {{"h", order}});
    // A missing order is an answer here and not an error: the caller has to test tempid for 0 and
    // -1 before using it as a voucher id.
    if (head.isEmpty())
        return {{QStringLiteral("tempid"), 0}};
    // The lookup does not compare users, so a copy counts whoever made it. The prefix group
    // narrows it to one kind of voucher, because original_id alone could equal the id of some
    // other kind of document. It runs before anything is written, so a -1 answer leaves the tables
    // as they were.
    if (!firstRow(
             d,
             QStringLiteral("select 1 f from move_temp_head h join prefix p on p.prefix_value = h.prefix_id "
                            "where h.original_id = :h and p.prefix_group_id = 2"),
             {{"h", order}})
             .isEmpty())
        return {{QStringLiteral("tempid"), -1}};
    // Head and items are written in one savepoint, as a head without its items would look like an
    // order that had lost its lines.
    return boAtomically(d, [&] {
        const qint64 temp = boNextId(d, QStringLiteral("move_temp_head"), QStringLiteral("temp_head_id"));
        // Several order fields travel in columns with other names: cus_ord_num in supply_voucher,
        // contact_cus_id in insurance_id, export_type in pexport, supplier_seat_id in other_site.
        // boWriteBuyerOrder maps the first three back, so a change of the mapping belongs in both
        // places. State, site and other_site are not written back to an existing order.
        // original_id ties the copy to its order, and the caller's session user wins over puser
        // when there is one.
        d.executeSql(
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, prefix_serial, "
                "original_id, customer, cre_date, supply_voucher, memo, deposit, order_state_id, site_id, "
                "car_id, insurance_id, currency_id, rate, pexport, shipment_address_id, shipment_type_id, "
                "other_site) values (:t, :u, :p, :y, :s, :o, :c, :d, :n, :m, :dep, :st, :site, :car, :contact, "
                ":cur, :rate, :exp, :addr, :ship, :other)"),
            bindList({{"t", temp},
                      {"u", call.userId > 0 ? call.userId : integer(call.value("puser"))},
                      {"p", head.value(QStringLiteral("order_prefix"))},
                      {"y", head.value(QStringLiteral("order_year"))},
                      {"s", head.value(QStringLiteral("order_serial"))},
                      {"o", order},
                      {"c", head.value(QStringLiteral("cus_id"))},
                      {"d", head.value(QStringLiteral("order_cre_date"))},
                      {"n", head.value(QStringLiteral("cus_ord_num"))},
                      {"m", head.value(QStringLiteral("memo"))},
                      {"dep", head.value(QStringLiteral("order_deposit_sum"))},
                      {"st", head.value(QStringLiteral("order_state_id"))},
                      {"site", head.value(QStringLiteral("site_id"))},
                      {"car", head.value(QStringLiteral("car_id"))},
                      {"contact", head.value(QStringLiteral("contact_cus_id"))},
                      {"cur", head.value(QStringLiteral("currency_id"))},
                      {"rate", head.value(QStringLiteral("rate"))},
                      {"exp", head.value(QStringLiteral("export_type"))},
                      {"addr", head.value(QStringLiteral("shipment_address_id"))},
                      {"ship", head.value(QStringLiteral("shipment_type_id"))},
                      // A site order's ordering site.
                      {"other", head.value(QStringLiteral("supplier_seat_id"))}}));
        // State 90 marks a removed item, and an item without a state counts as live. The id as
        // second sort key keeps the order stable when two items share an item_no.
        const QList<QJsonObject> items = select(
            d,
            QStringLiteral(
                "select buyer_order_id, item_no, art_id, ordered_quantity, order_price, order_discount, "
                "discount_id, tax_id, tax_rate, memo, unit_id, order_date, est_perform_date, "
                "sup_order_type, sup_order_cus, add_charge, sell_price_1, projectguid, info_memo from "
                "buyer_order "
                "where buyer_order_head_id = :h and nvl(order_state_id, 0) <> 90 order by item_no, "
                "buyer_order_id"),
            {{"h", order}});
        // One key is fetched for the whole copy and counted up in the loop, so three items
        // starting at 501 get 501, 502 and 503. Nothing else may insert into move_temp_item inside
        // the loop, or the ids would collide.
        qint64 next = boNextId(d, QStringLiteral("move_temp_item"), QStringLiteral("temp_id"));
        // The number of decimals comes from the caller and decides how net and tax are rounded
        // below; 0 gives whole amounts.
        const int decimals = int(integer(call.value("pdec")));
        for (const QJsonObject &item : items) {
            const double quantity = item.value(QStringLiteral("ordered_quantity")).toDouble();
            const double price = item.value(QStringLiteral("order_price")).toDouble();
            const double discount = item.value(QStringLiteral("order_discount")).toDouble();
            const double tax = item.value(QStringLiteral("tax_rate")).toDouble();
            // Rounds by scaling: with 2 decimals 53.973 becomes 5397.3, then 5397, then 53.97.
            // Halves go away from zero, so negative amounts mirror positive ones.
            const auto round = [decimals](double v) {
                const double f = std::pow(10.0, decimals);
                return std::round(v * f) / f;
            };
            // The discount is a percentage and the rounding comes last, on the line total and not
            // on the unit price. For 3 pieces at 19.99 with 10 percent off, 59.97 becomes 53.973
            // and is stored as 53.97 with 2 decimals, or as 54 with none.
            const double net = round(quantity * price * (1 - discount / 100));
            // Tax is taken from the net already rounded, so the stored figures agree with each
            // other. A net of 53.97 at 27 percent gives 14.5719, stored as 14.57; with no decimals
            // a net of 54 gives 14.58, stored as 15.
            const double vat = round(net * tax / 100);
            // The same net fills value and curr_netto, the same tax fills tax_value and curr_vat,
            // and price is repeated in curr_price. original_id holds the buyer_order_id, by which
            // the write later tells an existing item from a new one. The order date travels in
            // date1, the planned date in date2 and the supplier in to_id1.
            d.executeSql(
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                    "quantity, price, value, curr_price, curr_netto, curr_vat, tax_value, discount, "
                    "discount_id, tax_id, tax_rate, memo, unit_id, original_id, date1, date2, "
                    "sup_order_type, to_id1, add_charge, sell_price_1, projectguid, info_memo) values (:id, "
                    ":h, "
                    ":k, :no, :a, :q, :p, :v, :p, :v, :vat, :vat, :disc, :did, :tid, :tr, :m, :unit, :o, "
                    ":d1, :d2, "
                    ":sot, :soc, :add, :sp1, :proj, :info)"),
                bindList({{"id", next++},
                          {"h", temp},
                          {"k", BoItemType},
                          {"no", item.value(QStringLiteral("item_no"))},
                          {"a", item.value(QStringLiteral("art_id"))},
                          {"q", quantity},
                          {"p", price},
                          {"v", net},
                          {"vat", vat},
                          {"disc", discount},
                          {"did", item.value(QStringLiteral("discount_id"))},
                          {"tid", item.value(QStringLiteral("tax_id"))},
                          {"tr", tax},
                          {"m", item.value(QStringLiteral("memo"))},
                          {"unit", item.value(QStringLiteral("unit_id"))},
                          {"o", item.value(QStringLiteral("buyer_order_id"))},
                          {"d1", item.value(QStringLiteral("order_date"))},
                          {"d2", item.value(QStringLiteral("est_perform_date"))},
                          {"sot", item.value(QStringLiteral("sup_order_type"))},
                          {"soc", item.value(QStringLiteral("sup_order_cus"))},
                          {"add", item.value(QStringLiteral("add_charge"))},
                          {"sp1", item.value(QStringLiteral("sell_price_1"))},
                          {"proj", item.value(QStringLiteral("projectguid"))},
                          {"info", item.value(QStringLiteral("info_memo"))}}));
        }
        // The id of the new temporary head, which write_buyer_order later expects as its pid.
        return QJsonObject{{QStringLiteral("tempid"), temp}};
    });
}

// A deposit raised above what the order holds: the difference invoiced to the buyer and the
// order's deposit set; the invoice's id, 0 when nothing rose.
qint64 boRaiseDeposit(Database &d, qint64 customer, qint64 order, double oldDeposit, double deposit)
{
    // The margin keeps a rounding remainder of floating point from producing an invoice over next
    // to nothing. An unchanged deposit ends here, and so does a lowered one: the order then keeps
    // its higher sum and no invoice is written.
    if (deposit <= oldDeposit + 0.0001)
        return 0;
    // Only the rise is invoiced, while the order stores the new total. Going from 10000 to 15000
    // invoices 5000 and sets 15000; a second call that passes 15000 as the old deposit then finds
    // no rise and returns 0.
    const qint64 invoice = writeDepositInvoice(d, customer, order, QString(), deposit - oldDeposit).id;
    execute(d, QStringLiteral("update buyer_order_head set order_deposit_sum = :v where buyer_order_head_id = :o"),
            {{"v", deposit}, {"o", order}});
    return invoice;
}

// stock.write_buyer_order {pid, puser, psite, old_order, delete_temp, pdec} -> tempid (the
// order), e_invoices: the copy's head and items become the order; removed items of the
// order go to state 90, new ones join in state 10.
QJsonValue boWriteBuyerOrder(Database &d, qint64 sessionUser, const QJsonArray &p)
{
    // The method takes one object with named members as its first parameter, not a list of
    // positions.
    const QJsonObject args = p.at(0).toObject();
    const auto arg = [&args](const char *name) { return memberOf(args, QLatin1String(name)); };
    // pid is the id of the temporary voucher and not of the order; the order is found through the
    // voucher's original_id.
    const qint64 temp = integer(arg("pid"));
    // Who recorded it is the session's user, whatever the request names.
    const qint64 user = sessionUser;
    // The voucher's prefix_id holds the prefix as text, matched to prefix_value, while prefix_key
    // is the key of the prefix row that the numbering needs. The left join keeps the voucher when
    // its prefix is unknown; prefix_key is then null.
    const QJsonObject head = firstRow(
        d,
        QStringLiteral(
            "select h.temp_head_id, h.prefix_id, h.prefix_year, h.original_id, h.customer, h.cre_date, "
            "h.supply_voucher, h.memo, h.deposit, h.car_id, h.insurance_id, h.currency_id, h.rate, "
            "h.pexport, h.shipment_address_id, h.shipment_type_id, h.order_state_id, p.prefix_id "
            "prefix_key, p.order_type_id from move_temp_head h left join prefix p on p.prefix_value = "
            "h.prefix_id where h.temp_head_id = :t"),
        {{"t", temp}});
    // This check and the two that follow come before the savepoint and before any write, so a
    // refused voucher leaves the order untouched.
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizonylat nem található (%1).").arg(temp), -20900);
    const qint64 customer = integer(head.value(QStringLiteral("customer")));
    // Every item and log row written below carries this buyer, and a deposit invoice needs one, so
    // an order without a buyer is refused.
    if (customer <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelésnek nincs vevője."), -20900);
    // Only lines of the buyer order kind are taken. Lines marked deleted are included on purpose,
    // since the loop below needs them to take the matching item out of the order.
    const QList<QJsonObject> items = select(
        d,
        QStringLiteral("select * from move_temp_item where temp_head_id = :t and temptype_id = :k order by "
                       "item_no, temp_id"),
        {{"t", temp}, {"k", BoItemType}});
    // Rows are counted with their deleted marks, so an order whose items are all marked for
    // removal still gets through and has them set to state 90.
    if (items.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendelésnek nincs tétele."), -20900);
    // The head, the items, their log rows, the deposit invoice and the removal of the copy belong
    // together and share one savepoint.
    return boAtomically(d, [&] {
        // This decides the path: a voucher copied by READ_BUYER_ORDER carries its order's id and
        // updates it, one without an id becomes a new order.
        qint64 order = integer(head.value(QStringLiteral("original_id")));
        // The total deposit wanted, not an amount to add. It is compared with what the order holds
        // once the items are written.
        const double deposit = head.value(QStringLiteral("deposit")).toDouble();
        // Stays 0 for a new order, so its whole deposit counts as a rise.
        double oldDeposit = 0;
        // Used only when a new order is inserted. An existing order keeps its creation date, as
        // the update below does not touch order_cre_date.
        const QString date = text(head.value(QStringLiteral("cre_date"))).isEmpty()
                                 ? boNow()
                                 : text(head.value(QStringLiteral("cre_date")));
        if (order <= 0) {
            // The year given on the voucher wins, and the current one stands in when it is missing
            // or not positive. The same value picks the serial and is stored in order_year, so
            // number and year always match.
            const int year = int(integer(head.value(QStringLiteral("prefix_year")))) > 0
                                 ? int(integer(head.value(QStringLiteral("prefix_year"))))
                                 : ServerToday().year();
            const qint64 prefixKey = integer(head.value(QStringLiteral("prefix_key")));
            // A serial is taken only for a new order, so saving an existing one again uses up no
            // number. With no known prefix there is no counter to take from and the serial is 1.
            const qint64 serial = prefixKey > 0 ? takePrefixSerial(d, prefixKey, year) : 1;
            order = boSequence(d, "BUYER_ORDER_HEAD_SEQ");
            // Inserts only what is settled once, at creation: number, date, site, type, state 10
            // and recording user. The update further down fills in the rest for new and existing
            // orders alike. The deposit starts at 0 because boRaiseDeposit sets it, together with
            // the invoice.
            d.executeSql(
                QStringLiteral(
                    "insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                    "order_year, order_serial, order_cre_date, order_state_id, order_type_id, cre_usr, "
                    "order_deposit_sum) values (:o, :c, :site, :p, :y, :s, :d, 10, :type, :u, 0)"),
                bindList({{"o", order},
                          {"c", customer},
                          {"site", integer(arg("psite"))},
                          {"p", head.value(QStringLiteral("prefix_id"))},
                          {"y", year},
                          {"s", serial},
                          {"d", date},
                          {"type", head.value(QStringLiteral("order_type_id"))},
                          {"u", user}}));
        } else {
            // The old deposit is read from the order and not from the copy, because the order may
            // have changed while the window was open. If the copy asks for 15000 and the order has
            // since been raised from 0 to 10000, only 5000 is invoiced.
            oldDeposit =
                firstRow(d,
                         QStringLiteral("select nvl(order_deposit_sum, 0) v from buyer_order_head where "
                                        "buyer_order_head_id = :o"),
                         {{"o", order}})
                    .value(QStringLiteral("v"))
                    .toDouble();
        }
        // Shared by both paths, so a new head field that can be edited needs adding only here. The
        // deposit is left out on purpose; a change there would go past the invoice. The order's
        // state is not changed either.
        d.executeSql(
            QStringLiteral("update buyer_order_head set cus_id = :c, cus_ord_num = :n, memo = :m, car_id = "
                           ":car, contact_cus_id = :contact, currency_id = :cur, rate = :rate, export_type = "
                           ":exp, shipment_address_id = :addr, shipment_type_id = :ship where "
                           "buyer_order_head_id = :o"),
            bindList({{"c", customer},
                      {"n", head.value(QStringLiteral("supply_voucher"))},
                      {"m", head.value(QStringLiteral("memo"))},
                      {"car", head.value(QStringLiteral("car_id"))},
                      {"contact", head.value(QStringLiteral("insurance_id"))},
                      {"cur", head.value(QStringLiteral("currency_id"))},
                      {"rate", head.value(QStringLiteral("rate"))},
                      {"exp", head.value(QStringLiteral("pexport"))},
                      {"addr", head.value(QStringLiteral("shipment_address_id"))},
                      {"ship", head.value(QStringLiteral("shipment_type_id"))},
                      {"o", order}}));
        // A change of an item of the order is logged with its values before and after.
        const auto logChange = [&](qint64 line, const QJsonValue &newQuantity, int newState) {
            // Reads the stored row, so logChange has to be called before the item is updated.
            // Called afterwards it would compare the new values with themselves and log nothing.
            const QJsonObject before = firstRow(
                d,
                QStringLiteral("select ordered_quantity, reserved_quantity, order_state_id, cus_id from "
                               "buyer_order where buyer_order_id = :b"),
                {{"b", line}});
            if (before.isEmpty())
                return;
            // A null quantity means the caller is not changing it. Both numbers are doubles, so
            // they are compared with a small margin and not for equality.
            const bool quantityChanged =
                !newQuantity.isNull() &&
                std::abs(before.value(QStringLiteral("ordered_quantity")).toDouble() -
                         newQuantity.toDouble()) > 1e-9;
            // A newState of 0 means the state stays as it is, as when an ordinary edit is saved.
            const bool stateChanged =
                newState != 0 && newState != integer(before.value(QStringLiteral("order_state_id")));
            // The buyer is set on the head and repeated on the items, so changing the buyer of an
            // order logs a row for each existing item even when its quantity stays the same.
            const bool buyerChanged = integer(before.value(QStringLiteral("cus_id"))) != customer;
            // Saving an order without changes leaves no log rows.
            if (!quantityChanged && !stateChanged && !buyerChanged)
                return;
            // Values that do not change are repeated as the new ones, so each row shows the full
            // state before and after. One bound value fills both the old and the new reserved
            // quantity, because this write never alters the reservation. From 5 to 8 pieces gives
            // 5 in ordered_quantity and 8 in new_ordered_quantity, with equal states.
            d.executeSql(
                QStringLiteral(
                    "insert into buyer_order_log (buyer_order_log_id, buyer_order_id, mod_date, usr_id, "
                    "ordered_quantity, reserved_quantity, old_state_id, new_ordered_quantity, "
                    "new_reserved_quantity, new_state_id, old_cus_id, new_cus_id) values (:id, :b, :d, :u, "
                    ":q, :r, :s, :nq, :r, :ns, :oc, :nc)"),
                bindList({{"id", boSequence(d, "BUYER_ORDER_LOG_SEQ")},
                          {"b", line},
                          {"d", boNow()},
                          {"u", user},
                          {"q", before.value(QStringLiteral("ordered_quantity"))},
                          {"r", before.value(QStringLiteral("reserved_quantity"))},
                          {"s", before.value(QStringLiteral("order_state_id"))},
                          {"nq", newQuantity.isNull() ? before.value(QStringLiteral("ordered_quantity"))
                                                      : newQuantity},
                          {"ns", newState != 0 ? QJsonValue(newState)
                                               : before.value(QStringLiteral("order_state_id"))},
                          {"oc", before.value(QStringLiteral("cus_id"))},
                          {"nc", customer}}));
        };
        for (const QJsonObject &item : items) {
            // Positive for an item that came from the order; a line added in the window has no
            // original.
            const qint64 original = integer(item.value(QStringLiteral("original_id")));
            if (original > 0 && text(item.value(QStringLiteral("deleted")))
                                        .compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) {
                // Logged with state 90 and no new quantity, so the row shows a change of state
                // with the ordered quantity unchanged.
                logChange(original, QJsonValue(), 90);
                // The item is kept and only marked, so its log rows still have an item to refer
                // to; READ_BUYER_ORDER leaves it out of the next copy. The head in the condition
                // keeps the update from reaching an item of another order.
                execute(
                    d,
                    QStringLiteral("update buyer_order set order_state_id = 90 where buyer_order_id = :b and "
                                   "buyer_order_head_id = :o"),
                    {{"b", original}, {"o", order}});
                // A removed item must not reach the general update below, which would overwrite
                // its last values with those of the copy.
                continue;
            }
            // Only existing items are logged; a new one has no earlier values to compare.
            if (original > 0)
                logChange(original, item.value(QStringLiteral("quantity")), 0);
            const qint64 line = original > 0 ? original : boSequence(d, "BUYER_ORDER_SEQ");
            // A new item is inserted with its keys, state 10 and zero quantities only, and the
            // update that follows fills in the rest. Complete and reserved quantity are set here
            // alone, so a later save does not reset what has been delivered or reserved since.
            if (original <= 0)
                execute(d,
                        QStringLiteral(
                            "insert into buyer_order (buyer_order_id, buyer_order_head_id, cus_id, site_id, "
                            "order_state_id, complete_quantity, reserved_quantity) values (:b, :o, :c, "
                            ":site, 10, 0, 0)"),
                        {{"b", line}, {"o", order}, {"c", customer}, {"site", integer(arg("psite"))}});
            // Writes the fields of both new and existing items, with date1, date2 and to_id1 going
            // back to the columns they were copied from. An empty date1 keeps the stored order
            // date, while an empty date2 or to_id1 clears the planned date or the supplier.
            d.executeSql(
                QStringLiteral(
                    "update buyer_order set item_no = :no, art_id = :a, ordered_quantity = :q, order_price "
                    "= :p, discount = :disc, discount_id = :did, tax_id = :tid, tax_rate = :tr, memo = :m, "
                    "unit_id = :unit, order_date = nvl(:d1, order_date), est_perform_date = :d2, "
                    "sup_order_type = :sot, sup_order_cus = :soc, add_charge = :add, discont_price = :dp, "
                    "sell_price_1 = :sp1, projectguid = :proj, info_memo = :info, cus_id = :c where "
                    "buyer_order_id = :b"),
                bindList({{"no", item.value(QStringLiteral("item_no"))},
                          {"a", item.value(QStringLiteral("art_id"))},
                          {"q", item.value(QStringLiteral("quantity"))},
                          {"p", item.value(QStringLiteral("price"))},
                          {"disc", item.value(QStringLiteral("discount"))},
                          {"did", item.value(QStringLiteral("discount_id"))},
                          {"tid", item.value(QStringLiteral("tax_id"))},
                          {"tr", item.value(QStringLiteral("tax_rate"))},
                          {"m", item.value(QStringLiteral("memo"))},
                          {"unit", item.value(QStringLiteral("unit_id"))},
                          {"d1", item.value(QStringLiteral("date1"))},
                          {"d2", item.value(QStringLiteral("date2"))},
                          {"sot", item.value(QStringLiteral("sup_order_type"))},
                          {"soc", item.value(QStringLiteral("to_id1"))},
                          {"add", item.value(QStringLiteral("add_charge"))},
                          {"dp", item.value(QStringLiteral("dicount_to_price"))},
                          {"sp1", item.value(QStringLiteral("sell_price_1"))},
                          {"proj", item.value(QStringLiteral("projectguid"))},
                          {"info", item.value(QStringLiteral("info_memo"))},
                          {"c", customer},
                          {"b", line}}));
        }
        QStringList invoices;
        // Runs once the head exists, because boRaiseDeposit updates that row. One write gives at
        // most one invoice, and without a rise the list stays empty and e_invoices is an empty
        // string.
        if (const qint64 invoice = boRaiseDeposit(d, customer, order, oldDeposit, deposit))
            invoices << QString::number(invoice);
        // The copy goes only when asked, items before the head so that no item is left without
        // one. While a copy of an existing order remains, it still carries that order's id in
        // original_id.
        if (text(arg("delete_temp")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) {
            execute(d, QStringLiteral("delete from move_temp_item where temp_head_id = :t"), {{"t", temp}});
            execute(d, QStringLiteral("delete from move_temp_head where temp_head_id = :t"), {{"t", temp}});
        }
        // Despite its name, tempid carries the id of the order here, which is how the caller
        // learns the id of a new one.
        return QJsonValue(QJsonObject{{QStringLiteral("tempid"), order},
                                      {QStringLiteral("e_invoices"), invoices.join(u',')}});
    });
}

void setupBuyerOrders(AppServer &server)
{
    // The procedures below get the database as a parameter, while the methods get only the request
    // context and its values and so capture this reference. The handlers outlive this function, so
    // the database has to live as long as they can be called.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_BUYER_ORDER"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &boReadBuyerOrder);
    // The free stock of the part a buyer order of the type may take: on hand in the own
    // stores less what other buyer orders hold.
    db.registerProcedure(QStringLiteral("FREESTORE_ORDER"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // Stock rows with a customer are left out, and reservations count only for orders below
        // state 80, so completed or removed ones no longer hold stock. With 10 on hand and 4
        // reserved the result is 6; it can be negative when more is reserved than on hand. Either
        // sum may find no rows, hence the nvl around each.
        const QJsonObject row = firstRow(
            d,
            QStringLiteral(
                "select nvl((select sum(s.quantyty) from store s where s.art_id = :a and s.cus_id is "
                "null), 0) - nvl((select sum(b.reserved_quantity) from buyer_order b where b.art_id = :a "
                "and nvl(b.order_state_id, 0) < 80), 0) free from dual"),
            {{"a", integer(call.value("part_id"))}});
        return QJsonObject{{QStringLiteral("result"), row.value(QStringLiteral("free")).toDouble()}};
    });
    // freestore_artname@LINK_PEL(part number): the partner system's free stock of the part
    // number, kept here in the linked database's stand-in table.
    RegisterStatementFunction(db, "FREESTORE_ARTNAME__LINK_PEL", {1},
                              QStringLiteral("SELECT coalesce(sum(quantity), 0) FROM linked_free_store WHERE "
                                             "upper(art_number) = upper(?1)"));
    // stock_store_art_menu(stock, menu): how many whole parts menus the stock can supply.
    RegisterStatementFunction(
        db, "STOCK_STORE_ART_MENU", {2},
        QStringLiteral("SELECT coalesce(min(CAST((SELECT coalesce(sum(s.quantyty), 0) FROM store s WHERE s.stock_id = ?1 "
                       "AND s.art_id = i.art_id AND s.cus_id IS NULL) / i.quantity AS INTEGER)), 0) FROM art_menu_item "
                       "i WHERE i.art_menu_head_id = ?2 AND i.quantity > 0"));
    // READ_ART_MENU_ITEMS(phead, pitem_type, part_menu_head_id, pstock, pdec, pcdec, pquantity,
    // prate): the parts of a parts menu, each times the quantity asked, as lines of the
    // voucher at their own prices; -20001 when the menu has no parts.
    db.registerProcedure(QStringLiteral("READ_ART_MENU_ITEMS"), anyRightOf({"customer_order_edit", "inv_edit", "voucher_edit", "workform_edit"}), [](Database &d, const ProcedureCall &call) {
        // Deleted articles are filtered out here, so a menu whose parts are all deleted counts as
        // empty and raises the error below.
        const QList<QJsonObject> parts =
            select(d,
                   QStringLiteral("select a.art_number, i.quantity from art_menu_item i join article a on "
                                  "a.art_id = i.art_id where i.art_menu_head_id = :m and a.deleted is null "
                                  "order by i.item_no"),
                   {{"m", integer(call.value("part_menu_head_id"))}});
        if (parts.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20001: A cikkmenünek nincs tétele."), -20001);
        // A missing, zero or negative quantity means one menu. Asked for 2 menus, a part needed 4
        // times per menu gives a line of 8.
        const double times = call.value("pquantity").toDouble() > 0 ? call.value("pquantity").toDouble() : 1;
        // The two arrays run in parallel: the quantity at an index belongs to the part number at
        // the same index, so both must be filled in the same pass.
        QJsonArray numbers, quantities;
        for (const QJsonObject &part : parts) {
            numbers.append(part.value(QStringLiteral("art_number")));
            quantities.append(part.value(QStringLiteral("quantity")).toDouble() * times);
        }
        const int type = int(integer(call.value("pitem_type")));
        // Without an item type the lines become buyer order lines, so other kinds of voucher must
        // send their own type or their window will not find them.
        writeArticleTempLines(d, integer(call.value("phead")), numbers, quantities,
                              type > 0 ? type : BoItemType, integer(call.value("pstock")));
        return QJsonObject{};
    });
    // stock.get_othersite_freestores(part): the part's free stock at every other site, in its
    // unit: on hand in the site's own stores less what the site's buyer orders hold. A site
    // is named by its own name; the company name every site carries names none of them.
    server.registerMethod(
        QStringLiteral("stock.get_othersite_freestores"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx, const QJsonArray &p) {
            // The caller's site comes from the session and is left out of the list. A site without
            // stock still appears, with 0 or a negative figure if it has reservations, because
            // each sum falls back to 0. The figures follow the rule of FREESTORE_ORDER, narrowed
            // to one site, so a change of the state limit belongs in both queries. Sorting is by
            // the first column, the site name.
            return QJsonValue(
                db.executeQuery(QStringLiteral("select coalesce(s.site_name, s.name) site_name, nvl((select sum(t.quantyty) from "
                                               "store t where t.art_id = :a and t.site_id "
                                               "= s.site_id and t.cus_id is null), 0) - nvl((select "
                                               "sum(b.reserved_quantity) from buyer_order b "
                                               "where b.art_id = :a and b.site_id = s.site_id and "
                                               "nvl(b.order_state_id, 0) < 80), 0) free_store, "
                                               "(select paramsname('ART_UNIT', 1, a.art_unit_id) from "
                                               "article a where a.art_id = :a) unitname from "
                                               "site s where s.site_id <> :s order by 1"),
                                bindList({{"a", integer(p.at(0))}, {"s", ctx.session.siteId}})));
        });
    // service.insert_order_deposit {orderhead, deposit, puser, psite, pdec} -> STORNO_INVID,
    // DEP_INVID, INV_NUMBER: the deposit of a buyer order taken when a repair order not yet
    // started is left; a raise is invoiced to the order's customer (no storno here).
    server.registerMethod(
        QStringLiteral("service.insert_order_deposit"), anyRightOf({"workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
            const QJsonObject args = p.at(0).toObject();
            const auto arg = [&args](const char *name) { return memberOf(args, QLatin1String(name)); };
            const qint64 order = integer(arg("orderhead"));
            const QJsonObject head = firstRow(db,
                                              QStringLiteral("select cus_id, nvl(order_deposit_sum, 0) deposit from "
                                                             "buyer_order_head where buyer_order_head_id = :o"),
                                              {{"o", order}});
            // An unknown order must stop here, since without a head there is no customer to
            // invoice.
            if (head.isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20900: A rendelés nem található (%1).").arg(order), -20900);
            // The deposit argument is the new total, compared with the sum just read from the
            // order. With 3000 held and 5000 asked, 2000 is invoiced; with 3000 or less asked
            // nothing is written and DEP_INVID is 0.
            const qint64 invoice = boRaiseDeposit(db, integer(head.value(QStringLiteral("cus_id"))), order,
                                                  head.value(QStringLiteral("deposit")).toDouble(),
                                                  arg("deposit").toDouble());
            // The invoice number is looked up only when an invoice was written; otherwise the
            // caller gets an empty text.
            const QString number =
                invoice > 0 ? text(firstRow(db, QStringLiteral("select filing_prefix from invoice where inv_id = :i"),
                                            {{"i", invoice}})
                                       .value(QStringLiteral("filing_prefix")))
                            : QString();
            // STORNO_INVID is always 0 and stays in the answer because callers of this method
            // expect three fields.
            return QJsonValue(QJsonObject{{QStringLiteral("STORNO_INVID"), 0},
                                          {QStringLiteral("DEP_INVID"), invoice},
                                          {QStringLiteral("INV_NUMBER"), number}});
        });
    // DELETE_ECAT_SHOPPINGLIST_ITEM(PITEM_ID): one item of an ECAT shopping list, with the
    // items of the menu it is.
    db.registerProcedure(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_ITEM"), anyRightOf({"srv_func_ecat_edit", "workform_edit"}), [](Database &d,
                                                                             const ProcedureCall &call) {
        const qint64 item = integer(call.value("pitem_id"));
        // One statement removes the item and the rows that refer to it as their menu. For an
        // ordinary item the second condition simply finds nothing, and an unknown id deletes
        // nothing and raises no error.
        execute(d, QStringLiteral("delete from ecat_shoppinglist_item where item_id = :i or item_menu_ref_id = :i"),
                {{"i", item}});
        return QJsonObject{};
    });
    // What an ECAT item stands for, by its type and code: a part ("SPN") by its number, a
    // labour ("LON") by its code, a service menu job ("FCJ") by its code; its name in the
    // language asked and the vehicle model of a labour or menu job.
    RegisterStatementFunction(
        db, "GET_ECAT_ITEM_ID", {3},
        QStringLiteral("SELECT CASE upper(?1) WHEN 'SPN' THEN (SELECT min(art_id) FROM article WHERE "
                       "upper(art_number) = upper(?3) AND deleted IS NULL) WHEN 'LON' THEN (SELECT min(lab_id) "
                       "FROM labour_codes WHERE upper(code) = upper(?3)) WHEN 'FCJ' THEN (SELECT min(fcj_id) FROM "
                       "fcj_head WHERE upper(code) = upper(?3)) END"));
    // Only a part has a name here; for other types the CASE has no branch and gives null. The min
    // turns several matching articles into one value, and no match into null.
    RegisterStatementFunction(
        db, "GET_ECAT_ITEM_DESC", {4},
        QStringLiteral("SELECT CASE upper(?1) WHEN 'SPN' THEN (SELECT min(art_name) FROM article WHERE "
                       "upper(art_number) = upper(?3) AND deleted IS NULL) END"));
    // Labours keep the model in cartype_id and menu jobs in car_id, so each type reads its own
    // column. A part belongs to no single model and gives null.
    RegisterStatementFunction(
        db, "GET_ECAT_MODEL_ID", {3},
        QStringLiteral("SELECT CASE upper(?1) WHEN 'LON' THEN (SELECT min(cartype_id) FROM labour_codes WHERE "
                       "upper(code) = upper(?3)) WHEN 'FCJ' THEN (SELECT min(car_id) FROM fcj_head WHERE "
                       "upper(code) = upper(?3)) END"));
    // DELETE_ECAT_SHOPPINGLIST_HEAD(PHEAD_ID): an ECAT shopping list with its items.
    db.registerProcedure(QStringLiteral("DELETE_ECAT_SHOPPINGLIST_HEAD"), anyRightOf({"srv_func_ecat_edit", "workform_edit"}), [](Database &d,
                                                                             const ProcedureCall &call) {
        const qint64 head = integer(call.value("phead_id"));
        // Items go before their head, so no item is left pointing to a list that is gone.
        execute(d, QStringLiteral("delete from ecat_shoppinglist_item where head_id = :h"), {{"h", head}});
        execute(d, QStringLiteral("delete from ecat_shoppinglist_head where head_id = :h"), {{"h", head}});
        return QJsonObject{};
    });
    // PERMIT_BUYER_ORDER(pid, puser, pcommit): a recorded order (state 10 or below) and its
    // recorded items become permitted (20).
    db.registerProcedure(QStringLiteral("PERMIT_BUYER_ORDER"), anyRightOf({"customer_order_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 order = integer(call.value("pid"));
        const QJsonObject head =
            firstRow(d,
                     QStringLiteral("select nvl(order_state_id, 0) s from buyer_order_head where "
                                    "buyer_order_head_id = :o"),
                     {{"o", order}});
        // A missing order and one already past state 10 get the same error, so permitting an order
        // twice fails the second time. An order without a state counts as 0 and may be permitted.
        if (head.isEmpty() || integer(head.value(QStringLiteral("s"))) > 10)
            throw DatabaseError(QStringLiteral("ORA-20900: A rendelés nem engedélyezhető."), -20900);
        // Head and items move together, as a permitted head with recorded items would be neither
        // one nor the other.
        return boAtomically(d, [&] {
            execute(d,
                    QStringLiteral(
                        "update buyer_order_head set order_state_id = 20 where buyer_order_head_id = :o"),
                    {{"o", order}});
            // The state condition spares items that are further on: one at 90 stays removed and is
            // not brought back at 20. With items at 10, 10 and 90, the first two become 20 and the
            // last stays.
            execute(d,
                    QStringLiteral(
                        "update buyer_order set order_state_id = 20 where buyer_order_head_id = :o and "
                        "nvl(order_state_id, 0) <= 10"),
                    {{"o", order}});
            return QJsonObject();
        });
    });
    // Changes the temporary voucher only. The date reaches est_perform_date of the order when
    // write_buyer_order stores date2. The 3 in the SQL is the value of BoItemType, so both have to
    // change together, here and in the supplier update below.
    db.registerProcedure(
        QStringLiteral("update_move_temp_estdate"), anyRightOf({"customer_order_edit"}), [](Database &d, const ProcedureCall &call) {
            execute(d,
                    QStringLiteral(
                        "update move_temp_item set date2 = :d where temp_head_id = :t and temptype_id = 3"),
                    {{"d", call.value("pdate")}, {"t", integer(call.value("pid"))}});
            return QJsonObject();
        });
    db.registerProcedure(
        QStringLiteral("update_move_temp_sup_order_cus"), anyRightOf({"customer_order_edit"}), [](Database &d, const ProcedureCall &call) {
            // Zero or a negative id means no supplier and is stored as null, which clears the
            // supplier on each line. The write then carries to_id1 on to sup_order_cus.
            const qint64 supplier = integer(call.value("psup_order_cus"));
            execute(d,
                    QStringLiteral(
                        "update move_temp_item set to_id1 = :s where temp_head_id = :t and temptype_id = 3"),
                    {{"s", supplier > 0 ? QJsonValue(supplier) : QJsonValue()},
                     {"t", integer(call.value("pid"))}});
            return QJsonObject();
        });
    // move_buyorder_to_workform(pbuyer_order_head_id, pjob_id): the order goes to the
    // repair order of the workshop job; pwkf_id names that repair order.
    db.registerProcedure(QStringLiteral("move_buyorder_to_workform"), anyRightOf({"customer_order_edit", "workform_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 order = integer(call.value("pbuyer_order_head_id"));
        const QJsonObject job = firstRow(d, QStringLiteral("select wkf_id from job where job_id = :j"),
                                         {{"j", integer(call.value("pjob_id"))}});
        // Both ends are checked before the update, so an unknown order or job gives an error and
        // not an update that quietly matches no row.
        if (job.isEmpty() ||
            firstRow(d, QStringLiteral("select 1 x from buyer_order_head where buyer_order_head_id = :o"), {{"o", order}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A rendelés vagy a munka nem található."), -20900);
        const qint64 workform = integer(job.value(QStringLiteral("wkf_id")));
        // Only the link on the order's head is set; its items and their states stay as they are.
        // An order linked earlier is moved to the new repair order.
        execute(d, QStringLiteral("update buyer_order_head set wkf_id = :w where buyer_order_head_id = :o"),
                {{"w", workform}, {"o", order}});
        return QJsonObject{{QStringLiteral("pwkf_id"), workform}};
    });
    // send_receive_plv_order(pid, porder_number): the order is sent to the partner
    // system; the stand-in records when and under which number.
    db.registerProcedure(QStringLiteral("send_receive_plv_order"), anyRightOf({"secmf_plv_order_send_to_pel"}), [](Database &d, const ProcedureCall &call) {
        const qint64 order = integer(call.value("pid"));
        // Without this check an unknown id would update no row and the caller would take the order
        // as sent.
        if (firstRow(d, QStringLiteral("select 1 x from buyer_order_head where buyer_order_head_id = :o"), {{"o", order}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 rendelés nem található.").arg(order), -20900);
        // Sending again overwrites the earlier date and number, so only the last sending is kept.
        execute(d,
                QStringLiteral("update buyer_order_head set plv_sent_date = SYSDATE(), plv_order_number = :n where "
                               "buyer_order_head_id = :o"),
                {{"n", text(call.value("porder_number"))}, {"o", order}});
        return QJsonObject();
    });
    // stock.write_article_temp_items as the buyer order sends it (23 values): pasted or
    // imported part numbers become order lines of the voucher at their articles' prices.
    registerArticleTempItemsLayout(server, 23, [&db](RpcContext &ctx, const QJsonArray &p) {
        // The layout is registered without a right of its own, unlike the methods around it, so
        // the handler has to check before it writes anything.
        requireOneRight(db, ctx.session.userId, {QStringLiteral("customer_order_edit")});
        // Values are taken by position: the voucher's id first, the part numbers third and their
        // quantities fourth. The lines get the buyer order kind, so that write_buyer_order picks
        // them up.
        const QJsonArray bad = boAtomically(db, [&] {
            return writeArticleTempLines(db, integer(p.at(0)), p.at(2).toArray(), p.at(3).toArray(), BoItemType, 0);
        });
        // The numbers that writeArticleTempLines hands back go to the caller, so the window can
        // show them; they do not raise an error.
        return QJsonValue(QJsonObject{{QStringLiteral("pbad_numbers"), bad}});
    });
    server.registerMethod(
        QStringLiteral("stock.write_buyer_order"), anyRightOf({"customer_order_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
            // The window's right, checked again for the session's own user.
            requireOneRight(db, ctx.session.userId, {QStringLiteral("customer_order_edit")});
            // The session's user is passed separately from the request, so the order and its log
            // rows carry the person signed in, whatever puser says.
            return boWriteBuyerOrder(db, ctx.session.userId, p);
        });
}

} // namespace

// The way in for code in other source files, since boRaiseDeposit sits in the unnamed namespace
// and cannot be reached from there. The caller supplies the old deposit and should read it from
// the order just before: a value too low would invoice part of the sum again, one too high would
// invoice too little or nothing.
qint64 raiseBuyerOrderDeposit(Database &db, qint64 customer, qint64 order, double oldDeposit, double deposit)
{
    return boRaiseDeposit(db, customer, order, oldDeposit, deposit);
}

// Hands setupBuyerOrders to the area registration under this name. Nothing else in this code
// refers to the function, so without this object none of the procedures and methods above would be
// registered.
const AreaRegistration buyerOrdersArea("parts.buyer_orders", &setupBuyerOrders);

} // namespace qiro::server
