// Items of earlier invoices taken into a temporary invoice, and the head discount "on
// every item". READ_INVOICE_ITEMS copies the
// chosen invoice lines as new lines (a sale again), read_invoice_storno_items_1 makes a
// credit line of what is left of each chosen line (the line less what credit lines
// already took back), linked to its line and invoice. The ids arrive as a list of whole
// numbers separated by commas; anything else in the list is refused, never spliced.
// UPDATE_INSPAY_TEMP gives every sold line of the voucher (parts and non-article lines,
// not credit lines, whose price is that of their invoice) the discount percentage and
// computes its net again on exact decimals: the invoice currency's decimals, the home
// amounts by the voucher's rate in the home currency's.
// SET_TMP_EXPORT_TAX: an export sale's lines take the VAT exemption code of the export
// type (rate 0) where the export-type list makes the type exempt; back to a domestic
// sale, or on a type it taxes, they take their article's or booking title's VAT code
// again. The VAT of each line is computed anew.
// READ_STORE_ITEMS, READ_BUYER_ORDER_ITEMS and READ_TENDER_ITEMS load chosen stock rows,
// buyer-order and tender items as part lines of a sale (invoice, delivery note, counter).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "exporttypes.h"
#include "servererror.h"
#include "stockposting.h"

#include "base/decimal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace qiro::server {

namespace {

QList<qint64> invItemsIds(const QJsonValue &value)
{
    QList<qint64> ids;
    for (const QString &part : text(value).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás tétel azonosító: %1").arg(part.left(20)), -20900);
        ids << id;
    }
    return ids;
}

QJsonObject invItemsRead(Database &db, const ProcedureCall &call, bool credit)
{
    const qint64 head = integer(call.value("phead"));
    const QJsonObject headRow =
        firstRow(db, QStringLiteral("select temp_id, rate from move_temp_head where temp_id = :h"), {{"h", head}});
    if (headRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20110: temporary voucher %1 does not exist").arg(head), -20110);
    const QList<qint64> ids = invItemsIds(call.value("pstore_id_s"));
    db.exec(QStringLiteral("SAVEPOINT inv_items_read"));
    try {
        qint64 nextId = integer(firstRow(db, QStringLiteral("select coalesce(max(temp_id), 0) n from move_temp_item"))
                                    .value(QStringLiteral("n")));
        qint64 nextNo = integer(firstRow(db,
                                         QStringLiteral("select coalesce(max(item_no), 0) n from move_temp_item "
                                                        "where temp_head_id = :h"),
                                         {{"h", head}})
                                    .value(QStringLiteral("n")));
        for (qint64 id : ids) {
            const QJsonObject item = firstRow(
                db,
                QStringLiteral("select m.*, m.quantity - coalesce(m.storno_quantity, 0) left_q, "
                               "m.curr_netto - coalesce(m.storno_value, 0) / coalesce(nullif(i.rate, 0), 1) left_net "
                               "from inv_item m join invoice i on i.inv_id = m.inv_id "
                               "where m.invitem_id = :i and i.proforma is null"),
                {{"i", id}});
            if (item.isEmpty())
                continue;
            double quantity = item.value(QStringLiteral("quantity")).toDouble();
            double net = item.value(QStringLiteral("curr_netto")).toDouble();
            if (credit) {
                // What is left, taken back: nothing left makes no line.
                quantity = -item.value(QStringLiteral("left_q")).toDouble();
                const double price = item.value(QStringLiteral("curr_price")).toDouble();
                net = quantity != 0 ? quantity * price : -item.value(QStringLiteral("left_net")).toDouble();
                if (quantity == 0 && net == 0)
                    continue;
            }
            execute(db,
                    QStringLiteral(
                        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, arv_id, "
                        "description, memo, quantity, q_multiplayer, unit_id, price, curr_price, curr_netto, tax_id, "
                        "tax_rate, discount, discount_id, original_id, original_inv_id, ksh_id, costcoverid, agent_id) "
                        "values (:id, :h, :type, :no, :art, :book, :name, :memo, :q, 1, :unit, :price, :cprice, :cnet, "
                        ":tax, :rate, :disc, :discid, :orig, :originv, :ksh, :cc, :agent)"),
                    {{"id", ++nextId},
                     {"h", head},
                     {"type", item.value(QStringLiteral("temptype_id"))},
                     {"no", ++nextNo},
                     {"art", item.value(QStringLiteral("art_id"))},
                     {"book", item.value(QStringLiteral("book_id"))},
                     {"name", item.value(QStringLiteral("art_name"))},
                     {"memo", item.value(QStringLiteral("memo"))},
                     {"q", quantity},
                     {"unit", item.value(QStringLiteral("unit_id"))},
                     {"price", item.value(QStringLiteral("price"))},
                     {"cprice", item.value(QStringLiteral("curr_price"))},
                     {"cnet", net},
                     {"tax", item.value(QStringLiteral("tax_id"))},
                     {"rate", item.value(QStringLiteral("tax_rate"))},
                     {"disc", item.value(QStringLiteral("discount"))},
                     {"discid", item.value(QStringLiteral("discount_id"))},
                     {"orig", credit ? QJsonValue(id) : QJsonValue()},
                     {"originv", credit ? item.value(QStringLiteral("inv_id")) : QJsonValue()},
                     {"ksh", item.value(QStringLiteral("ksh_id"))},
                     {"cc", item.value(QStringLiteral("costcover_id"))},
                     {"agent", item.value(QStringLiteral("agent_id"))}});
        }
        db.exec(QStringLiteral("RELEASE inv_items_read"));
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK TO inv_items_read"));
        db.exec(QStringLiteral("RELEASE inv_items_read"));
        throw;
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QJsonValue()}};
}

Decimal invItemsDec(const QJsonValue &v)
{
    return v.isString() ? Decimal::FromString(v.toString()) : Decimal::FromDouble(v.toDouble());
}

QJsonObject invItemsHeadDiscount(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("tempheadid"));
    const Decimal discount = invItemsDec(call.value("pdiscount"));
    if (discount < Decimal() || Decimal(100) < discount)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás engedmény: %1").arg(discount.ToString()), -20900);
    const int decimals = int(integer(call.value("pdec")));
    const QJsonObject headRow = firstRow(
        db,
        // The stand-in's home currency is currency 1.
        QStringLiteral("select h.rate, (select c.dec from currency c where c.currency_id = 1) home_dec "
                       "from move_temp_head h where h.temp_id = :h"),
        {{"h", head}});
    if (headRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20110: temporary voucher %1 does not exist").arg(head), -20110);
    Decimal rate = invItemsDec(headRow.value(QStringLiteral("rate")));
    if (rate.IsZero())
        rate = Decimal(1);
    const int homeDecimals = int(integer(headRow.value(QStringLiteral("home_dec"))));
    const Decimal keep = Decimal(1) - discount / Decimal(100);
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select temp_id, quantity, curr_price from move_temp_item where temp_head_id = :h and "
                               "temptype_id in (1, 7) and deleted is null and original_id is null and "
                               "nvl(quantity, 0) <> 0 and curr_price is not null"),
                {{"h", head}})) {
        const Decimal net =
            (invItemsDec(item.value(QStringLiteral("quantity"))) * invItemsDec(item.value(QStringLiteral("curr_price"))) *
             keep)
                .Rounded(decimals);
        execute(db,
                QStringLiteral("update move_temp_item set discount = :d, curr_netto = :net, value = :home where "
                               "temp_id = :t"),
                {{"d", discount.ToDouble()},
                 {"net", net.ToDouble()},
                 {"home", (net * rate).Rounded(homeDecimals).ToDouble()},
                 {"t", item.value(QStringLiteral("temp_id"))}});
    }
    return QJsonObject();
}

// A temporary voucher's rate (1 when none) and the decimals of its currency and of the
// home currency (currency 1); an unknown voucher is refused.
struct InvItemsHead
{
    Decimal rate;
    int decimals = 0, homeDecimals = 0;
};

InvItemsHead invItemsHead(Database &db, qint64 head)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select h.rate, (select c.dec from currency c where c.currency_id = nvl(h.currency_id, 1)) dec, "
                       "(select c.dec from currency c where c.currency_id = 1) home_dec from move_temp_head h where "
                       "h.temp_id = :h"),
        {{"h", head}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20110: temporary voucher %1 does not exist").arg(head), -20110);
    InvItemsHead out;
    out.rate = invItemsDec(row.value(QStringLiteral("rate")));
    if (out.rate.IsZero())
        out.rate = Decimal(1);
    out.decimals = int(integer(row.value(QStringLiteral("dec"))));
    out.homeDecimals = int(integer(row.value(QStringLiteral("home_dec"))));
    return out;
}

// set_order_price_to_temp: the voucher's buyer-order lines take their order's price and
// discount again (home currency; the invoice currency's price by the voucher's rate), their
// net computed anew. delete_order_items_from_temp: the order lines come off the voucher.
QJsonObject invItemsOrderPrices(Database &db, const ProcedureCall &call, bool remove)
{
    const qint64 head = integer(call.value("pid"));
    const InvItemsHead h = invItemsHead(db, head);
    if (remove) {
        execute(db,
                QStringLiteral("delete from move_temp_item where temp_head_id = :h and buyer_order is not null and "
                               "temptype_id = 1"),
                {{"h", head}});
        return QJsonObject();
    }
    const Decimal rate = h.rate;
    const int decimals = h.decimals;
    const int homeDecimals = h.homeDecimals;
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select m.temp_id, m.quantity, m.tax_rate, b.order_price, nvl(b.discount, 0) discount "
                               "from move_temp_item m join buyer_order b on b.bord_id = m.buyer_order where "
                               "m.temp_head_id = :h and m.temptype_id = 1 and m.deleted is null and b.order_price is "
                               "not null"),
                {{"h", head}})) {
        const Decimal price = invItemsDec(item.value(QStringLiteral("order_price")));
        const Decimal discount = invItemsDec(item.value(QStringLiteral("discount")));
        const Decimal taxRate = invItemsDec(item.value(QStringLiteral("tax_rate")));
        const Decimal quantity = invItemsDec(item.value(QStringLiteral("quantity")));
        const Decimal currPrice = (price / rate).Rounded(decimals);
        const Decimal keep = Decimal(1) - discount / Decimal(100);
        const Decimal net = (quantity * currPrice * keep).Rounded(decimals);
        const Decimal home = (quantity * price * keep).Rounded(homeDecimals);
        execute(db,
                QStringLiteral("update move_temp_item set price = :p, curr_price = :cp, discount = :d, curr_netto = "
                               ":net, curr_vat = :vat, value = :home, tax_value = :hvat where temp_id = :t"),
                {{"p", price.ToDouble()},
                 {"cp", currPrice.ToDouble()},
                 {"d", discount.ToDouble()},
                 {"net", net.ToDouble()},
                 {"vat", (net * taxRate / Decimal(100)).Rounded(decimals).ToDouble()},
                 {"home", home.ToDouble()},
                 {"hvat", (home * taxRate / Decimal(100)).Rounded(homeDecimals).ToDouble()},
                 {"t", item.value(QStringLiteral("temp_id"))}});
    }
    return QJsonObject();
}

// UPDATE_PARAGON_NETTO: a Czech receipt states gross prices, so each line's VAT is taken
// out of its gross (rate / (100 + rate)) and its net is what remains.
QJsonObject invItemsParagonNet(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    const int decimals = invItemsHead(db, head).decimals;
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select temp_id, curr_netto, tax_rate from move_temp_item where temp_head_id = :h and "
                               "deleted is null and temptype_id <> 20 and tax_rate is not null and curr_netto is not "
                               "null"),
                {{"h", head}})) {
        const Decimal rate = invItemsDec(item.value(QStringLiteral("tax_rate")));
        const Decimal gross = (invItemsDec(item.value(QStringLiteral("curr_netto"))) *
                               (Decimal(100) + rate) / Decimal(100))
                                  .Rounded(decimals);
        const Decimal vat = (gross * rate / (Decimal(100) + rate)).Rounded(decimals);
        execute(db, QStringLiteral("update move_temp_item set curr_netto = :n, curr_vat = :v where temp_id = :t"),
                {{"n", (gross - vat).ToDouble()}, {"v", vat.ToDouble()}, {"t", item.value(QStringLiteral("temp_id"))}});
    }
    return QJsonObject();
}

// One part line of a voucher by part number (spaces and case aside) at the article's list
// price with its VAT code (27 % when it has none); false when no article carries the
// number. A delivery note's line is named by sh_item.
// Where a part line comes from and what it carries besides its part and quantity.
struct InvItemsSource
{
    qint64 store = 0;
    QJsonValue shItem, fromType, locator, buyerOrder, tender;
    // The line's own price and discount (an order's); the article's list price without one.
    std::optional<Decimal> price;
    Decimal discount;
};

// One part line of the voucher for an article: its list price (or the source's price less
// its discount) and VAT in the voucher's currency, the home values by the voucher's rate.
bool invItemsPartLine(Database &db, const InvItemsHead &h, qint64 head, const QJsonObject &art, Decimal quantity,
                      const InvItemsSource &source, qint64 &nextId, qint64 &nextNo, int tempType = 1)
{
    if (art.isEmpty())
        return false;
    if (quantity.IsZero())
        quantity = Decimal(1);
    // The unit price before the discount; the net values after it.
    const Decimal price = source.price ? *source.price : invItemsDec(art.value(QStringLiteral("price")));
    const Decimal keep = Decimal(1) - source.discount / Decimal(100);
    const Decimal taxRate = invItemsDec(art.value(QStringLiteral("tax_rate")));
    const Decimal currPrice = (price / h.rate).Rounded(h.decimals);
    const Decimal net = (quantity * currPrice * keep).Rounded(h.decimals);
    const Decimal home = (quantity * price * keep).Rounded(h.homeDecimals);
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, q_multiplayer, unit_id, price, curr_price, curr_netto, "
                           "curr_vat, value, tax_value, tax_id, tax_rate, from_type, from_id, sh_item_id, locator, "
                           "buyer_order, tender, discount) values (:id, :h, :tt, :no, :art, :name, :q, 1, :unit, "
                           ":price, :cprice, :net, :vat, :home, :hvat, :tax, :rate, :ftype, :store, :sh, :loc, :bo, "
                           ":ten, :disc)"),
            {{"id", ++nextId},
             {"h", head},
             {"tt", tempType},
             {"no", ++nextNo},
             {"art", art.value(QStringLiteral("art_id"))},
             {"name", art.value(QStringLiteral("art_name"))},
             {"q", quantity.ToDouble()},
             {"unit", art.value(QStringLiteral("unit_id"))},
             {"price", price.ToDouble()},
             {"cprice", currPrice.ToDouble()},
             {"net", net.ToDouble()},
             {"vat", (net * taxRate / Decimal(100)).Rounded(h.decimals).ToDouble()},
             {"home", home.ToDouble()},
             {"hvat", (home * taxRate / Decimal(100)).Rounded(h.homeDecimals).ToDouble()},
             {"tax", art.value(QStringLiteral("tax_id"))},
             {"rate", taxRate.ToDouble()},
             {"ftype", source.fromType},
             {"store", source.store > 0 ? QJsonValue(source.store) : QJsonValue()},
             {"sh", source.shItem},
             {"loc", source.locator},
             {"bo", source.buyerOrder},
             {"ten", source.tender},
             {"disc", source.discount.IsZero() ? QJsonValue() : QJsonValue(source.discount.ToDouble())}});
    return true;
}

// The article as a part line reads it.
const char *const kInvItemsArticleColumns =
    "select a.art_id, a.art_name, a.unit_id, nvl(a.list_price, 0) price, nvl(a.tax_id, 1) tax_id, (select "
    "t.tax_value from taxcode t where t.tax_id = nvl(a.tax_id, 1)) tax_rate from article a ";

bool invItemsArticleLine(Database &db, const InvItemsHead &h, qint64 head, const QString &number, Decimal quantity,
                         qint64 store, const QJsonValue &shItem, qint64 &nextId, qint64 &nextNo, int tempType = 1)
{
    if (number.isEmpty())
        return false;
    const QJsonObject art =
        firstRow(db,
                 QString::fromLatin1(kInvItemsArticleColumns) +
                     QStringLiteral("where a.deleted is null and upper(a.art_number) in (:n, :m)"),
                 {{"n", number.toUpper()}, {"m", QString(number).remove(u' ').toUpper()}});
    InvItemsSource source;
    source.store = store;
    source.shItem = shItem;
    return invItemsPartLine(db, h, head, art, quantity, source, nextId, nextNo, tempType);
}

void invItemsNextIds(Database &db, qint64 head, qint64 &nextId, qint64 &nextNo)
{
    nextId = integer(
        firstRow(db, QStringLiteral("select coalesce(max(temp_id), 0) n from move_temp_item")).value(QStringLiteral("n")));
    nextNo = integer(firstRow(db,
                              QStringLiteral("select coalesce(max(item_no), 0) n from move_temp_item where "
                                             "temp_head_id = :h"),
                              {{"h", head}})
                         .value(QStringLiteral("n")));
}

// stock.write_article_temp_items: the parts of a catalogue's shopping list become part
// lines of the voucher; numbers no article carries come back unplaced.
QJsonObject invItemsWriteArticles(Database &db, const QJsonArray &p)
{
    const QJsonArray bad =
        writeArticleTempLines(db, integer(p.at(0)), p.at(2).toArray(), p.at(3).toArray(), 1, integer(p.at(5)));
    return QJsonObject{{QStringLiteral("pbad_numbers"), bad}, {QStringLiteral("inventory_busy"), QJsonArray()}};
}

// READ_SHIPMENT_ITEMS: a delivery note of the buyer, not invoiced yet (no line on an
// invoice that stands or on an open voucher), becomes a memo line naming it and one part
// line per note line. itemno is the number of lines made, or the refusal: 0 no such
// note, -1 invoiced already, -2 another buyer's. Note lines of a part no article carries
// come back in error_lines.
QJsonObject invItemsShipment(Database &db, const ProcedureCall &call)
{
    const qint64 note = integer(call.value("pid"));
    const qint64 head = integer(call.value("phead"));
    const InvItemsHead h = invItemsHead(db, head);
    const QJsonObject noteRow = firstRow(
        db,
        QStringLiteral("select cus_id, prefix_str(shipment_prefix, shipment_year, shipment_serial) num from "
                       "shipment_head where shipment_id = :n"),
        {{"n", note}});
    const auto refused = [](int code) {
        return QJsonObject{{QStringLiteral("itemno"), code}, {QStringLiteral("error_lines"), QJsonValue()}};
    };
    if (noteRow.isEmpty())
        return refused(0);
    const bool invoiced =
        !firstRow(db,
                  QStringLiteral("select 1 x from shipment_item s where s.shipment_id = :n and (exists (select 1 "
                                 "from inv_item m join invoice i on i.inv_id = m.inv_id where m.sh_item_id = "
                                 "s.sh_item_id and i.inv_st_id is null and i.inv_std_id is null and i.proforma is "
                                 "null) or exists (select 1 from move_temp_item t where t.sh_item_id = s.sh_item_id "
                                 "and t.deleted is null))"),
                  {{"n", note}})
             .isEmpty();
    if (invoiced)
        return refused(-1);
    if (integer(noteRow.value(QStringLiteral("cus_id"))) != integer(call.value("cusid")))
        return refused(-2);
    qint64 nextId = 0, nextNo = 0;
    invItemsNextIds(db, head, nextId, nextNo);
    db.exec(QStringLiteral("SAVEPOINT inv_items_shipment"));
    QStringList bad;
    int made = 0;
    try {
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                               "quantity) values (:id, :h, 8, :no, :text, 0)"),
                {{"id", ++nextId},
                 {"h", head},
                 {"no", ++nextNo},
                 {"text", text(call.value("pshipmentnostr")) + QStringLiteral(": ") +
                              text(noteRow.value(QStringLiteral("num")))}});
        ++made;
        for (const QJsonObject &line :
             select(db,
                    QStringLiteral("select sh_item_id, art_number, quantity from shipment_item where shipment_id = :n "
                                   "order by sh_item_id"),
                    {{"n", note}})) {
            const QString number = text(line.value(QStringLiteral("art_number"))).trimmed();
            if (invItemsArticleLine(db, h, head, number, invItemsDec(line.value(QStringLiteral("quantity"))), 0,
                                    line.value(QStringLiteral("sh_item_id")), nextId, nextNo))
                ++made;
            else
                bad << number;
        }
        db.exec(QStringLiteral("RELEASE inv_items_shipment"));
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK TO inv_items_shipment"));
        db.exec(QStringLiteral("RELEASE inv_items_shipment"));
        throw;
    }
    return QJsonObject{{QStringLiteral("itemno"), made},
                       {QStringLiteral("error_lines"), bad.isEmpty() ? QJsonValue() : QJsonValue(bad.join(u','))}};
}

QJsonObject invItemsExportTax(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("ptmp"));
    const qint64 exportType = integer(call.value("pexport_type"));
    // An export code on a direction the export-type list taxes (the EU sale without tax
    // number) leaves the lines taxed, as the list says.
    const QString code = exportTypeExemptionParam(exportType);
    const bool exportSale = !text(call.value("export")).isEmpty() && !code.isEmpty();
    qint64 exemption = 0;
    if (exportSale) {
        exemption = integer(
            firstRow(db, QStringLiteral("select num_value from system_params where code = :c"), {{"c", code}})
                .value(QStringLiteral("num_value")));
        // No exemption code set up for the export type: nothing is changed.
        if (exemption <= 0)
            throw DatabaseError(QStringLiteral("ORA-20001: Nincs beállítva az export ÁFA kód"), -20001);
    }
    const int decimals = invItemsHead(db, head).decimals;
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select m.temp_id, m.curr_netto, nvl((select a.tax_id from article a where a.art_id = "
                               "m.art_id), (select b.def_tax_id from inv_booking_codes b where b.book_id = m.arv_id)) "
                               "own_tax from move_temp_item m where m.temp_head_id = :h and m.temptype_id in (1, 3, 7) "
                               "and m.deleted is null"),
                {{"h", head}})) {
        const qint64 tax = exportSale ? exemption : std::max<qint64>(1, integer(item.value(QStringLiteral("own_tax"))));
        const Decimal rate = invItemsDec(
            firstRow(db, QStringLiteral("select tax_value from taxcode where tax_id = :t"), {{"t", tax}})
                .value(QStringLiteral("tax_value")));
        const Decimal vat = (invItemsDec(item.value(QStringLiteral("curr_netto"))) * rate / Decimal(100)).Rounded(decimals);
        execute(db,
                QStringLiteral("update move_temp_item set tax_id = :t, tax_rate = :r, curr_vat = :v where temp_id = :id"),
                {{"t", tax}, {"r", rate.ToDouble()}, {"v", vat.ToDouble()}, {"id", item.value(QStringLiteral("temp_id"))}});
    }
    return QJsonObject();
}

// A new currency or rate of a temporary voucher: the lines keep their home amounts and
// take the invoice currency's amounts again (in the currency's decimals).
QJsonObject invItemsCurrency(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("pid"));
    const qint64 currency = integer(call.value("pcurrency_id"));
    Decimal rate = invItemsDec(call.value("prate"));
    if (rate.IsZero())
        throw DatabaseError(QStringLiteral("ORA-20112: Nincs árfolyam {%1}").arg(currency), -20112);
    const int decimals = int(integer(call.value("pcdec")));
    execute(db, QStringLiteral("update move_temp_head set currency_id = :c, rate = :r where temp_id = :h"),
            {{"c", currency}, {"r", rate.ToDouble()}, {"h", head}});
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select temp_id, quantity, price, value, tax_rate from move_temp_item where "
                               "temp_head_id = :h and temptype_id in (1, 7) and deleted is null"),
                {{"h", head}})) {
        const Decimal net = (invItemsDec(item.value(QStringLiteral("value"))) / rate).Rounded(decimals);
        const Decimal vat = (net * invItemsDec(item.value(QStringLiteral("tax_rate"))) / Decimal(100)).Rounded(decimals);
        execute(db,
                QStringLiteral("update move_temp_item set curr_price = :p, curr_netto = :n, curr_vat = :v, rate = "
                               ":r where temp_id = :t"),
                {{"p", (invItemsDec(item.value(QStringLiteral("price"))) / rate).Rounded(4).ToDouble()},
                 {"n", net.ToDouble()},
                 {"v", vat.ToDouble()},
                 {"r", rate.ToDouble()},
                 {"t", item.value(QStringLiteral("temp_id"))}});
    }
    return QJsonObject();
}

// get_cus_agent(cus_id): the agent a partner's sales are credited to, null when none.
void invItemsCusAgent(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT def_agent_id FROM customer WHERE cus_id = ?1 AND def_agent_id > 0", {argText(v[0])});
}

// paidvalue(invoice): what was paid on the invoice in the home currency: its recorded
// payments where it has any; else a deposit invoice counts as paid in full (a deposit is
// asked for in advance and offset only once it came in); else what the cash and bank
// documents paid on it (paid_value, in the invoice's currency), in the home currency at
// the invoice's own conversion, as its item on the customer account stands.
// paidvalue(invoice, invoice guid) finds the invoice by its guid when the id is null.
void invItemsPaidValue(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM inv_payment p WHERE p.inv_id = i.inv_id) THEN (SELECT "
        "sum(p.amount) FROM inv_payment p WHERE p.inv_id = i.inv_id) WHEN i.inv_type_id IN (5, 13) THEN "
        "coalesce(i.inv_value, 0) + coalesce(i.tax_value, 0) WHEN coalesce(i.currency_id, 1) = 1 THEN "
        "abs(coalesce(i.paid_value, 0)) WHEN coalesce(i.curr_netto, 0) + coalesce(i.curr_vat, 0) <> 0 THEN "
        "round(abs(coalesce(i.paid_value, 0) * (coalesce(i.inv_value, 0) + coalesce(i.tax_value, 0)) / "
        "(i.curr_netto + coalesce(i.curr_vat, 0))), 2) ELSE round(abs(coalesce(i.paid_value, 0) * "
        "coalesce(nullif(i.rate, 0), 1)), 2) END FROM invoice i WHERE i.inv_id = ?1 OR (?1 IS NULL AND "
        "i.inv_guid = ?2)",
        {argText(v[0]), argc > 1 ? argText(v[1]) : QString()});
}

// The cash and bank documents that paid on the invoice of the guid ?1: number and day.
#define INV_PAYING_DOCUMENTS                                                                                 \
    "SELECT c.document_number number, c.document_date day FROM cash_doc_cache_item ci "                      \
    "JOIN cash_doc_cache c ON c.document_guid = ci.document_guid WHERE ci.inv_id = "                         \
    "(SELECT inv_id FROM invoice WHERE inv_guid = ?1) UNION SELECT b.document_number, "                      \
    "b.document_date FROM bank_document_item b WHERE b.inv_id = (SELECT inv_id FROM "                        \
    "invoice WHERE inv_guid = ?1)"

// pkg_customer_account.get_inv_related_document(invoice guid): the numbers of the cash and
// bank documents that paid on the invoice, by their day.
void invItemsRelatedDocuments(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT group_concat(number, ', ') FROM (SELECT number, min(day) day FROM (" INV_PAYING_DOCUMENTS
        ") GROUP BY number ORDER BY day, number)",
        {argText(v[0])});
}

// invitem_elabe(item, line type, quantity, stock move, booked): the purchase value of an
// invoice line, its quantity at the cost it left the stock with (0 without a cost).
void invItemsPurchaseValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(quantity, 0) * coalesce(q_multiplayer, 1) * coalesce(purchase_price, 0) FROM "
                 "inv_item WHERE invitem_id = ?1",
                 {argText(v[0])});
}

// rabbat_percent(net, purchase value): the margin in per cent of the net value; null
// for a net value of 0.
void invItemsMarginPercent(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double net = sqlite3_value_double(v[0]);
    const double purchase = sqlite3_value_type(v[1]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(v[1]);
    if (net == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, std::round((net - purchase) / net * 10000.0) / 100.0);
}

// get_art_statcode(article, code type): the article's statistical code of that type.
void invItemsArtStatcode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT min(ac.statcode_id) FROM article_statcode ac, user_statcode u WHERE ac.art_id = ?1 AND "
                 "u.statcode_id = ac.statcode_id AND u.statcodetype_id = ?2 AND u.deleted IS NULL",
                 {argText(v[0]), argText(v[1])});
}

// pkg_customer_account.get_doc_paid_date(invoice guid, kind, account): the day the
// payments of the invoice reached what it asks; null while it is not paid in full. Its
// recorded payments where it has any, else the last day a cash or bank document paid on it.
void invItemsPaidDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM inv_payment p WHERE p.inv_id = i.inv_id) THEN (SELECT CASE "
        "WHEN abs(sum(p.amount)) >= abs(coalesce(i.inv_value, 0) + coalesce(i.tax_value, 0)) THEN "
        "max(p.pay_date) END FROM inv_payment p WHERE p.inv_id = i.inv_id) WHEN coalesce(i.to_pay, 0) <> 0 "
        "AND abs(coalesce(i.paid_value, 0)) >= abs(i.to_pay) - 0.005 THEN (SELECT max(day) FROM "
        "(" INV_PAYING_DOCUMENTS ")) END FROM invoice i WHERE i.inv_guid = ?1",
        {argText(v[0])});
}

// original_artnumber(part number): the number a part is known by in the replacement
// lists: upper case, without blanks, dots, dashes and slashes.
void invItemsOriginalArtNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString number = argText(v[0]).toUpper();
    number.remove(QRegularExpression(QStringLiteral("[\\s./-]")));
    const QByteArray out = number.toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// inv_storemove_id(item): the stock move an invoice line left (or came back to) the
// stock with.
void invItemsStoremoveId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT storemove_id FROM inv_item WHERE invitem_id = ?1", {argText(v[0])});
}

// certifiedpurchprice(move, ...): the certified unit cost the stock move was made at.
void invItemsMoveCost(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT coalesce(certified_purchprice, 0) FROM storemove WHERE storemove_id = ?1",
                 {argText(v[0])});
}

// get_site_code(site): the site's code.
// inv_booking_name(book id, move type, language): the booking title's name in the
// language (its own description when it has none there); a line without a booking title
// is named by the kind of its stock move.
void invItemsBookingName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce((SELECT p.description FROM params_name p WHERE p.table_id = 'INV_BOOKING_CODES' "
                 "AND p.lang_id = ?3 AND p.record_id = ?1), (SELECT b.description FROM inv_booking_codes b WHERE "
                 "b.book_id = ?1), (SELECT t.description FROM movetype t WHERE t.movetype_id = ?2))",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

void invItemsSiteCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT code FROM site WHERE site_id = ?1", {argText(v[0])});
}

// prefix_str(prefix, year, serial, site code): the voucher number of a site's own
// numbering, "CODE:PREFIX-YYYY/NNNNNN" (as STR_PREFIX splits it); without a site code
// the plain number.
void invItemsSitePrefixStr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || argText(v[0]).isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    QString number = invoiceNumberText(argText(v[0]), int(sqlite3_value_int64(v[1])), sqlite3_value_int64(v[2]));
    if (sqlite3_value_type(v[3]) != SQLITE_NULL && !argText(v[3]).isEmpty())
        number.prepend(argText(v[3]) + u':');
    const QByteArray out = number.toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// READ_STORE_ITEMS: each chosen stock row becomes a part line from that row's stock at the
// part's list price; one piece of it, or all the row holds when the whole stock was asked
// for (only_1 "n"). A row of a locator under stock-taking is named in INVENTORY_BUSY and
// nothing is loaded.
QJsonObject invItemsReadStore(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    const InvItemsHead h = invItemsHead(db, head);
    const bool whole = text(call.value("only_1")).compare(QLatin1String("n"), Qt::CaseInsensitive) == 0;
    const QList<qint64> ids = invItemsIds(call.value("pstore_id_s"));
    QList<QJsonObject> rows;
    QString busy;
    for (const qint64 id : ids) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select s.art_id, s.storetype_id, nvl(s.stock_id, s.cus_id) place, s.quantyty, s.location "
                           "from store s where s.store_id = :s"),
            {{"s", id}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 készletsor nem található.").arg(id), -20900);
        noteBusyLocator(db, row.value(QStringLiteral("place")), text(row.value(QStringLiteral("location"))), busy);
        rows << row;
    }
    if (!busy.isEmpty())
        return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy}};
    qint64 nextId = 0, nextNo = 0;
    invItemsNextIds(db, head, nextId, nextNo);
    for (const QJsonObject &row : std::as_const(rows)) {
        const Decimal held = invItemsDec(row.value(QStringLiteral("quantyty")));
        if (held <= Decimal())
            continue;
        const QJsonObject art = firstRow(db, QString::fromLatin1(kInvItemsArticleColumns) +
                                                 QStringLiteral("where a.art_id = :a"),
                                         {{"a", row.value(QStringLiteral("art_id"))}});
        InvItemsSource source;
        source.store = integer(row.value(QStringLiteral("place")));
        source.fromType = row.value(QStringLiteral("storetype_id"));
        source.locator = row.value(QStringLiteral("location"));
        invItemsPartLine(db, h, head, art, whole ? held : Decimal(1), source, nextId, nextNo);
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QJsonValue()}};
}

// READ_BUYER_ORDER_ITEMS: each chosen order item becomes a part line linked to it, of what
// is reserved for it (else what is still open), at the order's price and discount, from
// the default stock given. A cancelled item, or another buyer's where the installation
// does not sell them across buyers, is refused.
QJsonObject invItemsReadBuyerOrders(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    const InvItemsHead h = invItemsHead(db, head);
    const qint64 stock = integer(call.value("pstock"));
    const qint64 customer = integer(
        firstRow(db, QStringLiteral("select customer from move_temp_head where temp_head_id = :h"), {{"h", head}})
            .value(QStringLiteral("customer")));
    const bool otherBuyers = text(call.value("pchange_cus")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    const bool actualPrice =
        integer(firstRow(db, QStringLiteral("select num_value from system_params where code = 'order_inv_act_price'"))
                    .value(QStringLiteral("num_value"))) == 3;
    qint64 nextId = 0, nextNo = 0;
    invItemsNextIds(db, head, nextId, nextNo);
    QString busy;
    QList<std::pair<QJsonObject, InvItemsSource>> lines;
    QList<Decimal> quantities;
    for (const qint64 id : invItemsIds(call.value("pstore_id_s"))) {
        const QJsonObject o = firstRow(
            db,
            QStringLiteral("select b.art_id, b.cus_id, b.order_state_id, nvl(b.reserved_quantity, 0) reserved, "
                           "nvl(b.ordered_quantity, 0) - nvl(b.complete_quantity, 0) open_quantity, b.order_price, "
                           "nvl(b.discount, 0) discount, (select s.location from store s where s.art_id = b.art_id "
                           "and s.storetype_id = 1 and s.stock_id = :st) location from buyer_order b where "
                           "b.buyer_order_id = :b"),
            {{"b", id}, {"st", stock}});
        if (o.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 rendelés tétel nem található.").arg(id), -20900);
        if (integer(o.value(QStringLiteral("order_state_id"))) == 90)
            throw DatabaseError(QStringLiteral("ORA-20668: Törölt állapotú rendelésre nem lehet hivatkozni!"), -20668);
        if (!otherBuyers && customer > 0 && integer(o.value(QStringLiteral("cus_id"))) != customer)
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 rendelés tétel más vevőé.").arg(id), -20900);
        const QString locator = text(o.value(QStringLiteral("location")));
        noteBusyLocator(db, QJsonValue(stock), locator, busy);
        const Decimal reserved = invItemsDec(o.value(QStringLiteral("reserved")));
        const Decimal open = invItemsDec(o.value(QStringLiteral("open_quantity")));
        InvItemsSource source;
        source.store = stock;
        source.fromType = stock > 0 ? QJsonValue(1) : QJsonValue();
        source.locator = locator.isEmpty() ? QJsonValue() : QJsonValue(locator);
        source.buyerOrder = id;
        // Where the installation sells orders at today's price (order_inv_act_price 3) the line
        // takes the part's list price, and the window offers the order's price after loading.
        if (!actualPrice && !o.value(QStringLiteral("order_price")).isNull()) {
            source.price = invItemsDec(o.value(QStringLiteral("order_price")));
            source.discount = invItemsDec(o.value(QStringLiteral("discount")));
        }
        const QJsonObject art = firstRow(db, QString::fromLatin1(kInvItemsArticleColumns) +
                                                 QStringLiteral("where a.art_id = :a"),
                                         {{"a", o.value(QStringLiteral("art_id"))}});
        lines.append({art, source});
        quantities << (reserved > Decimal() ? reserved : open);
    }
    if (!busy.isEmpty())
        return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy}};
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (quantities.at(i) > Decimal())
            invItemsPartLine(db, h, head, lines.at(i).first, quantities.at(i), lines.at(i).second, nextId, nextNo);
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QJsonValue()}};
}

// READ_TENDER_ITEMS: each chosen tender item becomes a part line linked to the tender item
// it came from (so the tender list can leave out the items taken over), of the tendered
// quantity at the tender's price and discount, from the default stock given, of the item
// type ptemptype (1, a sale's part line, when not given; 3 for a buyer order).
QJsonObject invItemsReadTenders(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    const InvItemsHead h = invItemsHead(db, head);
    const qint64 stock = integer(call.value("pstock"));
    QList<std::pair<QJsonObject, InvItemsSource>> lines;
    QList<Decimal> quantities;
    QString busy;
    for (const qint64 id : invItemsIds(call.value("pstore_id_s"))) {
        const QJsonObject t = firstRow(
            db,
            QStringLiteral("select i.art_id, i.ten_id, i.quantity, i.price, nvl(i.discount, 0) discount, (select "
                           "s.location from store s where s.art_id = i.art_id and s.storetype_id = 1 and s.stock_id "
                           "= :st) location from tender_item i where i.tenitem_id = :t and i.art_id is not null"),
            {{"t", id}, {"st", stock}});
        if (t.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 ajánlat tétel nem található.").arg(id), -20900);
        const QString locator = text(t.value(QStringLiteral("location")));
        noteBusyLocator(db, QJsonValue(stock), locator, busy);
        InvItemsSource source;
        source.store = stock;
        source.fromType = stock > 0 ? QJsonValue(1) : QJsonValue();
        source.locator = locator.isEmpty() ? QJsonValue() : QJsonValue(locator);
        source.tender = QJsonValue(id);
        if (!t.value(QStringLiteral("price")).isNull())
            source.price = invItemsDec(t.value(QStringLiteral("price")));
        source.discount = invItemsDec(t.value(QStringLiteral("discount")));
        lines.append({firstRow(db, QString::fromLatin1(kInvItemsArticleColumns) + QStringLiteral("where a.art_id = :a"),
                               {{"a", t.value(QStringLiteral("art_id"))}}),
                      source});
        quantities << invItemsDec(t.value(QStringLiteral("quantity")));
    }
    if (!busy.isEmpty())
        return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy}};
    qint64 nextId = 0, nextNo = 0;
    invItemsNextIds(db, head, nextId, nextNo);
    const int tempType = isSet(call.value("ptemptype")) ? int(integer(call.value("ptemptype"))) : 1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        invItemsPartLine(db, h, head, lines.at(i).first, quantities.at(i), lines.at(i).second, nextId, nextNo,
                         tempType);
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QJsonValue()}};
}

} // namespace

QJsonArray writeArticleTempLines(Database &db, qint64 head, const QJsonArray &numbers, const QJsonArray &quantities,
                                 int tempType, qint64 store)
{
    const InvItemsHead h = invItemsHead(db, head);
    QJsonArray bad;
    qint64 nextId = 0, nextNo = 0;
    invItemsNextIds(db, head, nextId, nextNo);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString number = text(numbers.at(i)).trimmed();
        if (!invItemsArticleLine(db, h, head, number, invItemsDec(quantities.at(i)), store, QJsonValue(), nextId,
                                 nextNo, tempType))
            bad.append(number);
    }
    return bad;
}

void setupInvoicingItems(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_CUS_AGENT", 1, SQLITE_UTF8, nullptr, invItemsCusAgent);
    for (int arguments : {1, 2})
        registerSqlFunction(db.handle(), "PAIDVALUE", arguments, SQLITE_UTF8, nullptr, invItemsPaidValue);
    registerSqlFunction(db.handle(), "INVITEM_ELABE", 5, SQLITE_UTF8, nullptr, invItemsPurchaseValue);
    registerSqlFunction(db.handle(), "RABBAT_PERCENT", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        invItemsMarginPercent);
    registerSqlFunction(db.handle(), "GET_ART_STATCODE", 2, SQLITE_UTF8, nullptr, invItemsArtStatcode);
    registerSqlFunction(db.handle(), "INV_STOREMOVE_ID", 1, SQLITE_UTF8, nullptr, invItemsStoremoveId);
    registerSqlFunction(db.handle(), "CERTIFIEDPURCHPRICE", 4, SQLITE_UTF8, nullptr, invItemsMoveCost);
    registerSqlFunction(db.handle(), "INV_BOOKING_NAME", 3, SQLITE_UTF8, nullptr, invItemsBookingName);
    registerSqlFunction(db.handle(), "GET_SITE_CODE", 1, SQLITE_UTF8, nullptr, invItemsSiteCode);
    registerSqlFunction(db.handle(), "PREFIX_STR", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        invItemsSitePrefixStr);
    registerSqlFunction(db.handle(), "ORIGINAL_ARTNUMBER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        invItemsOriginalArtNumber);
    registerSqlFunction(db.handle(), "PKG_CUSTOMER_ACCOUNT__GET_DOC_PAID_DATE", 3, SQLITE_UTF8, nullptr,
                        invItemsPaidDate);
    registerSqlFunction(db.handle(), "PKG_CUSTOMER_ACCOUNT__GET_INV_RELATED_DOCUMENT", 1, SQLITE_UTF8,
                        nullptr, invItemsRelatedDocuments);
    db.registerProcedure(QStringLiteral("READ_INVOICE_ITEMS"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}),
                         [](Database &d, const ProcedureCall &call) { return invItemsRead(d, call, false); });
    db.registerProcedure(QStringLiteral("read_invoice_storno_items_1"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}),
                         [](Database &d, const ProcedureCall &call) { return invItemsRead(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_INSPAY_TEMP"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsHeadDiscount);
    db.registerProcedure(QStringLiteral("UPDATE_PARAGON_NETTO"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsParagonNet);
    db.registerProcedure(QStringLiteral("READ_SHIPMENT_ITEMS"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsShipment);
    // The sales invoice's layout: 22 arguments.
    registerArticleTempItemsLayout(server, 22, [&db](RpcContext &ctx, const QJsonArray &p) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("inv_edit")});
        return QJsonValue(invItemsWriteArticles(db, p));
    });
    db.registerProcedure(QStringLiteral("set_order_price_to_temp"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}),
                         [](Database &d, const ProcedureCall &c) { return invItemsOrderPrices(d, c, false); });
    db.registerProcedure(QStringLiteral("delete_order_items_from_temp"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}),
                         [](Database &d, const ProcedureCall &c) { return invItemsOrderPrices(d, c, true); });
    db.registerProcedure(QStringLiteral("SET_TMP_EXPORT_TAX"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsExportTax);
    db.registerProcedure(QStringLiteral("UPDATE_TMP_CURRENCY"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsCurrency);
    db.registerProcedure(QStringLiteral("READ_STORE_ITEMS"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsReadStore);
    db.registerProcedure(QStringLiteral("READ_BUYER_ORDER_ITEMS"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsReadBuyerOrders);
    db.registerProcedure(QStringLiteral("READ_TENDER_ITEMS"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &invItemsReadTenders);
}

const AreaRegistration invoicingItemsArea("invoicing_items", &setupInvoicingItems);

} // namespace qiro::server
