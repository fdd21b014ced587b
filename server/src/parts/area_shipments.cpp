// Delivery notes: WRITE_STOREMOVE of move type 11 turns the temporary voucher into a
// written note. Its part lines leave their stocks on a stock voucher of the note's prefix
// (posted on the common stock core, which refuses a stock going below zero or a closed
// date); the note head and its lines, non-article and memo lines included, are numbered
// by prefix and year in shipment_head. The buyer order items the part lines deliver count
// as delivered and give up their reservation.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

constexpr int ShipmentMoveType = 11;

// A written note written again (its id on the temporary head): the note keeps its number,
// lines and stock voucher; its buyer, shipping address and memo become the head's.
StoreMoveResult shRewrite(Database &db, const StoreMoveDraft &draft, qint64 noteId)
{
    const QJsonObject &head = draft.head;
    execute(db,
            QStringLiteral("update shipment_head set cus_id = :c, memo = :m, shipment_address_id = :a where "
                           "shipment_id = :id"),
            {{"c", head.value(QStringLiteral("customer"))},
             {"m", head.value(QStringLiteral("memo"))},
             {"a", head.value(QStringLiteral("shipment_address_id"))},
             {"id", noteId}});
    StoreMoveResult result;
    result.shipmentId = noteId;
    result.voucherId = integer(
        firstRow(db, QStringLiteral("select voucher_id from shipment_head where shipment_id = :id"), {{"id", noteId}})
            .value(QStringLiteral("voucher_id")));
    return result;
}

StoreMoveResult shWrite(Database &db, const StoreMoveDraft &draft, const ProcedureCall &call)
{
    const QJsonObject &head = draft.head;
    if (const qint64 note = integer(head.value(QStringLiteral("invoice_id"))); note > 0 &&
        !firstRow(db, QStringLiteral("select shipment_id from shipment_head where shipment_id = :id"), {{"id", note}})
             .isEmpty())
        return shRewrite(db, draft, note);
    StoreMoveVoucher voucher;
    voucher.prefix = text(draft.prefix.value(QStringLiteral("prefix_value")));
    voucher.prefixId = integer(draft.prefix.value(QStringLiteral("prefix_id")));
    voucher.movetype = draft.movetype;
    voucher.inOut = 2;
    voucher.date = draft.date;
    voucher.siteId =
        integer(call.value("psite")) > 0 ? integer(call.value("psite")) : integer(head.value(QStringLiteral("site_id")));
    voucher.userId = call.userId > 0 ? call.userId : integer(call.value("puser"));
    voucher.customerId = integer(head.value(QStringLiteral("customer")));
    voucher.memo = head.value(QStringLiteral("memo"));
    double net = 0, vat = 0;
    for (const QJsonObject &item : draft.items) {
        net += item.value(QStringLiteral("value")).toDouble();
        vat += item.value(QStringLiteral("tax_value")).toDouble();
        if (integer(item.value(QStringLiteral("temptype_id"))) != 1 || integer(item.value(QStringLiteral("art_id"))) <= 0)
            continue;
        // A part line goes from its stock to the buyer, outside the stock.
        StoreMoveLine line = storeMoveLineOf(item);
        line.toType = 0;
        line.toId = 0;
        line.sellPrice = item.value(QStringLiteral("price"));
        line.storePrice = QJsonValue();
        voucher.lines << line;
    }
    StoreMoveResult result;
    if (!voucher.lines.isEmpty()) {
        result.voucherId = postStoreMoveVoucher(db, voucher);
        deliverBuyerOrderItems(db, voucher.lines);
    }
    const int year = voucher.date.year();
    const qint64 serial =
        integer(firstRow(db,
                         QStringLiteral("select coalesce(max(shipment_serial), 0) + 1 s from shipment_head where "
                                        "shipment_prefix = :p and shipment_year = :y"),
                         {{"p", voucher.prefix}, {"y", year}})
                    .value(QStringLiteral("s")));
    const qint64 id = nextKey(db, "shipment_head", "shipment_id");
    execute(db,
            QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, "
                           "cus_id, shipment_date, net_value, tax_value, site_id, usr_id, voucher_id, memo, "
                           "currency_id, rate, shipment_address_id) values (:id, :p, :y, :s, :c, :d, :n, :v, :site, "
                           ":u, :vou, :m, :cur, :r, :a)"),
            {{"id", id},
             {"p", voucher.prefix},
             {"y", year},
             {"s", serial},
             {"c", voucher.customerId > 0 ? QJsonValue(voucher.customerId) : QJsonValue()},
             {"d", voucherDayText(voucher.date)},
             {"n", net},
             {"v", vat},
             {"site", voucher.siteId},
             {"u", voucher.userId},
             {"vou", result.voucherId > 0 ? QJsonValue(result.voucherId) : QJsonValue()},
             {"m", voucher.memo},
             {"cur", head.value(QStringLiteral("currency_id"))},
             {"r", head.value(QStringLiteral("rate"))},
             {"a", head.value(QStringLiteral("shipment_address_id"))}});
    for (const QJsonObject &item : draft.items) {
        const auto v = [&item](const char *name) { return item.value(QLatin1String(name)); };
        const QJsonObject article = firstRow(db, QStringLiteral("select art_number from article where art_id = :a"),
                                             {{"a", v("art_id")}});
        execute(db,
                QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                               "item_no, temptype_id, description, price, discount, value, tax_rate, tax_value, "
                               "locator) values (:k, :id, :num, :q, :a, :no, :t, :d, :p, :disc, :val, :rate, :vat, "
                               ":loc)"),
                {{"k", nextKey(db, "shipment_item", "sh_item_id")},
                 {"id", id},
                 {"num", article.value(QStringLiteral("art_number"))},
                 {"q", v("quantity")},
                 {"a", v("art_id")},
                 {"no", v("item_no")},
                 {"t", v("temptype_id")},
                 {"d", v("description")},
                 {"p", v("price")},
                 {"disc", v("discount")},
                 {"val", v("value")},
                 {"rate", v("tax_rate")},
                 {"vat", v("tax_value")},
                 {"loc", v("locator")}});
    }
    result.shipmentId = id;
    return result;
}

void setupShipments(AppServer &server)
{
    registerStoreMoveKind(server.database(), ShipmentMoveType, {{"voucher_edit"}}, &shWrite);
    allowStoreMoveRewrite(server.database(), ShipmentMoveType);
    // open_buyer_order(customer, article): how many of the buyer's order items of the part
    // are still open (ordered more than completed, not cancelled or closed).
    RegisterStatementFunction(
        server.database(), "OPEN_BUYER_ORDER", {2},
        QStringLiteral("SELECT count(*) FROM buyer_order b WHERE b.cus_id = ?1 AND b.art_id = ?2 AND "
                       "coalesce(b.order_state_id, 0) < 80 AND coalesce(b.ordered_quantity, 0) > "
                       "coalesce(b.complete_quantity, 0)"));
}

} // namespace

const AreaRegistration shipmentsArea("parts.shipments", &setupShipments);

} // namespace qiro::server
