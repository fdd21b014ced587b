// The stand-in's takeovers into a supplier invoice's temporary voucher: the partner's
// received movements not yet invoiced (by delivery note or chosen one by one), the lines
// of a commission invoice issued to the own site, and the booking copy of an online
// invoice's lines. A movement on a live temporary line or already invoiced in full is
// not offered twice.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include "base/decimal.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

using qiro::Decimal;

// Callers pass negative codes, so -20900 reads "ORA-20900: ..." in the text, and the same number
// goes along as the error's code. It does not return, so the code after a call may rely on the
// checked condition.
[[noreturn]] void ctRefuse(int code, const QString &message)
{
    // The code is filled in before the message, so a percent sign within the message is not taken
    // for a placeholder.
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// A string is parsed as a decimal directly, without passing through a double. Anything that is
// neither string nor number, such as null or a missing member, becomes zero; ctAddMoveLine relies
// on this when it turns a missing rate into 1.
Decimal ctDec(const QJsonValue &v)
{
    return v.isString() ? Decimal::FromString(v.toString()) : Decimal::FromDouble(v.toDouble());
}

// Parses a comma-separated id list, keeping order and duplicates. Empty entries are dropped, so
// "12,,15" gives two ids, but an entry of blanks or letters refuses the whole list.
QList<qint64> ctIds(const QJsonValue &value)
{
    QList<qint64> ids;
    for (const QString &part : text(value).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        // The offending entry is cut to 20 characters, which keeps the message short however long
        // the input is.
        if (!ok)
            ctRefuse(-20900, QStringLiteral("Hibás azonosító: %1").arg(part.left(20)));
        ids << id;
    }
    return ids;
}

// A received movement with what of it is still to be invoiced; empty when none is.
const char *const kOpenMove =
    "select m.storemove_id, m.art_id, a.art_name, m.quantity - nvl(m.certified_quantity, 0) q, "
    "nvl(m.certified_purchprice, 0) price, nvl(a.tax_id, 1) tax_id, t.tax_value rate, "
    "nvl(m.art_unit_id, a.art_unit_id) unit_id, nvl(m.to_stock_id, m.to_id) stock_id, m.location, m.move_date, "
    "v.cus_id from storemove m join voucher v on v.voucher_id = m.voucher_id join article a on a.art_id = "
    "m.art_id left join taxcode t on t.tax_id = nvl(a.tax_id, 1) where m.storemove_id = :m and "
    "m.to_storetype_id = 1 and m.quantity - nvl(m.certified_quantity, 0) > 0 and not exists (select 1 from "
    "move_temp_item i where i.store_move = m.storemove_id and i.deleted is null)";

// One received movement as a line of the voucher at the invoice's currency and rate; the
// goods are in stock already, so the line names the movement and its store.
void ctAddMoveLine(Database &db, const ProcedureCall &call, qint64 head, const QJsonObject &move, qint64 stock,
                   qint64 &itemNo)
{
    // Two precisions are in play: pdec rounds the home currency amounts, pcdec those in the
    // invoice's currency.
    const int homeDecimals = int(integer(call.value("pdec")));
    const int decimals = int(integer(call.value("pcdec")));
    // The rate is home currency per unit of invoice currency. Zero or missing counts as 1, which
    // also protects the division below.
    Decimal rate = ctDec(call.value("prate"));
    if (rate.IsZero())
        rate = Decimal(1);
    // The test is whether the text is empty, not what it says. For an import the tax rate and both
    // VAT amounts become zero, while the line still carries the article's tax_id.
    const bool import = !text(call.value("pimport")).isEmpty();
    const Decimal quantity = ctDec(move.value(QStringLiteral("q")));
    // The movement's purchase price is in home currency.
    const Decimal homePrice = ctDec(move.value(QStringLiteral("price")));
    // Each step builds on the rounded result of the one before. With home price 1000, rate 390,
    // quantity 10, tax 27 and decimals 2 and 0: price 2.5641, net 25.64, VAT 6.92. Converted back,
    // the home net is 9999.6, stored as 10000, and the home VAT 2698.8, stored as 2699. The home
    // price itself is stored as it was read.
    const Decimal price = (homePrice / rate).Rounded(4);
    const Decimal taxRate = import ? Decimal() : ctDec(move.value(QStringLiteral("rate")));
    const Decimal net = (quantity * price).Rounded(decimals);
    const Decimal vat = (net * taxRate / Decimal(100)).Rounded(decimals);
    // A positive store from the caller wins over the movement's own store. When neither is
    // positive, to_id is written as null.
    const qint64 to = stock > 0 ? stock : integer(move.value(QStringLiteral("stock_id")));
    // price, value and tax_value hold home currency, the curr_ columns the invoice's currency.
    // Writing store_move is what makes kOpenMove pass over this movement from now on, until the
    // line is marked deleted. itemNo is the caller's variable, so each insert advances the
    // numbering for the next one.
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "description, quantity, q_multiplayer, price, value, curr_price, curr_netto, curr_vat, "
                           "tax_id, tax_rate, tax_value, store_move, to_type, to_id, locator1, unit_id, rate) values "
                           "(:id, :h, 1, :no, :art, :name, :q, 1, :hp, :hn, :p, :n, :v, :tax, :rate, :hv, :m, 1, :to, "
                           ":loc, :unit, :r)"),
            {{"id", nextKey(db, "move_temp_item", "temp_id")},
             {"h", head},
             {"no", ++itemNo},
             {"art", move.value(QStringLiteral("art_id"))},
             {"name", move.value(QStringLiteral("art_name"))},
             {"q", quantity.ToDouble()},
             {"hp", homePrice.ToDouble()},
             {"hn", (net * rate).Rounded(homeDecimals).ToDouble()},
             {"p", price.ToDouble()},
             {"n", net.ToDouble()},
             {"v", vat.ToDouble()},
             {"tax", move.value(QStringLiteral("tax_id"))},
             {"rate", taxRate.ToDouble()},
             {"hv", (vat * rate).Rounded(homeDecimals).ToDouble()},
             {"m", move.value(QStringLiteral("storemove_id"))},
             {"to", to > 0 ? QJsonValue(to) : QJsonValue()},
             {"loc", move.value(QStringLiteral("location"))},
             {"unit", move.value(QStringLiteral("unit_id"))},
             {"r", rate.ToDouble()}});
}

// A day on or before the supplier invoices' close date (kind 2); never closed, nothing is.
bool ctClosed(Database &db, const QJsonValue &day)
{
    // The close date itself counts as closed; the day after it is open.
    const QDate date = voucherDay(day);
    // Only the first ten characters are parsed, so a time after the day does no harm. If either
    // date is missing or unreadable, the result is false and the movement passes as open.
    const QDate closed = QDate::fromString(text(accountingCloseDate(db, 2)).left(10), Qt::ISODate);
    return date.isValid() && closed.isValid() && date <= closed;
}

// READ_CERTIFY_VOUCHER(vsupl, cusid, phead, pstock, ...): the partner's received movements
// of that delivery note; itemno the lines added, -1 (with the note's date) when the note
// lies in a closed period, 0 when nothing of it waits for an invoice.
QJsonObject ctReadVoucher(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    // The number is trimmed and upper-cased here because the query compares it with upper-cased
    // columns.
    const QString number = text(call.value("vsupl")).trimmed().toUpper();
    // The note number may stand on the voucher or on the movement itself, so one call can gather
    // movements of several vouchers. The sort order becomes the order of the new lines.
    const QList<QJsonObject> moves = select(
        db,
        QStringLiteral("select m.storemove_id, v.supply_voucher_number from storemove m join voucher v on "
                       "v.voucher_id = m.voucher_id where v.cus_id = :c and (upper(v.supply_voucher_number) = :n or "
                       "upper(m.shipment_note_num) = :n) order by m.voucher_id, m.item_no, m.storemove_id"),
        {{"c", integer(call.value("cusid"))}, {"n", number}});
    // Each match is read again through kOpenMove, which yields a row only while some quantity is
    // left to invoice and no live temporary line holds the movement.
    QList<QJsonObject> open;
    for (const QJsonObject &m : moves) {
        const QJsonObject move = firstRow(db, QString::fromLatin1(kOpenMove), {{"m", m.value(QStringLiteral("storemove_id"))}});
        if (!move.isEmpty())
            open << move;
    }
    // invnumber comes from the first match, open or not, so a note already invoiced in full still
    // returns its number with itemno 0.
    QJsonObject out{{QStringLiteral("itemno"), 0},
                    {QStringLiteral("invnumber"), moves.isEmpty() ? QJsonValue()
                                                                  : moves.first().value(QStringLiteral("supply_voucher_number"))},
                    {QStringLiteral("voucher_date"), QJsonValue()},
                    {QStringLiteral("INVENTORY_BUSY"), QString()}};
    // All open movements are checked before anything is inserted: a single one in a closed period
    // turns down the whole note and leaves the voucher as it was.
    for (const QJsonObject &move : std::as_const(open))
        if (ctClosed(db, move.value(QStringLiteral("move_date")))) {
            out[QStringLiteral("itemno")] = -1;
            out[QStringLiteral("voucher_date")] = move.value(QStringLiteral("move_date"));
            return out;
        }
    // Read once and then counted up by ctAddMoveLine: starting from 4, three movements become
    // items 5, 6 and 7.
    qint64 itemNo = lastTempItemNo(db, head);
    // One store for the whole note; without a positive value each line goes to its movement's own
    // store.
    const qint64 stock = integer(call.value("pstock"));
    inSavepoint(db, QStringLiteral("certify_voucher"), [&] {
        for (const QJsonObject &move : std::as_const(open))
            ctAddMoveLine(db, call, head, move, stock, itemNo);
    });
    out[QStringLiteral("itemno")] = open.size();
    return out;
}

// READ_CERTIFY_ITEMS(pstore_id_s, pstock_id_s, phead, ...): the chosen movements as lines,
// each into the store given beside it; a movement of another partner or in a closed
// period is refused, one invoiced already is left out.
QJsonObject ctReadItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    // Both lists are parsed before the savepoint opens, so a malformed id is refused before any
    // line is written.
    const QList<qint64> moves = ctIds(call.value("pstore_id_s"));
    QList<qint64> stocks = ctIds(call.value("pstock_id_s"));
    // Stores are paired with movements by position. A shorter list cannot be paired, so it is
    // dropped entirely: three movements with two stores all go to their own stores. Surplus stores
    // are ignored.
    if (stocks.size() < moves.size())
        stocks.clear();
    // The partner is read from the voucher's head, not taken from the call, and every chosen
    // movement is held against it.
    const qint64 partner =
        integer(firstRow(db, QStringLiteral("select customer from move_temp_head where temp_head_id = :h"), {{"h", head}})
                    .value(QStringLiteral("customer")));
    if (partner <= 0)
        ctRefuse(-20011, QStringLiteral("A bizonylaton nincs szállító {%1}").arg(head));
    qint64 itemNo = lastTempItemNo(db, head);
    inSavepoint(db, QStringLiteral("certify_items"), [&] {
        for (qsizetype i = 0; i < moves.size(); ++i) {
            // The movement is read just before its insert, so an id given twice is found on its
            // new line the second time and skipped. Skipping uses up no item number, and the index
            // still moves on, keeping the stores paired.
            const QJsonObject move = firstRow(db, QString::fromLatin1(kOpenMove), {{"m", moves.at(i)}});
            if (move.isEmpty())
                continue;
            // Unlike in ctReadVoucher, these checks run between the inserts, so a refusal can come
            // after earlier lines were written; the loop therefore has to stay inside the
            // savepoint.
            if (integer(move.value(QStringLiteral("cus_id"))) != partner)
                ctRefuse(-20010, QStringLiteral("A mozgás másik partnertől érkezett {%1}").arg(moves.at(i)));
            if (ctClosed(db, move.value(QStringLiteral("move_date"))))
                ctRefuse(-20100, QStringLiteral("A mozgás lezárt időszakba esik {%1}").arg(moves.at(i)));
            ctAddMoveLine(db, call, head, move, stocks.isEmpty() ? 0 : stocks.at(i), itemNo);
        }
    });
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QString()}};
}

// READ_RECEIVED_INVOICE(pid, pheadid): the lines of an invoice issued to the own site as
// the voucher's lines, at their prices; the supplier's number is the invoice's own.
QJsonObject ctReadReceivedInvoice(Database &db, const ProcedureCall &call)
{
    const qint64 invoice = integer(call.value("pid"));
    const qint64 head = integer(call.value("pheadid"));
    const QJsonObject inv = firstRow(
        db,
        QStringLiteral("select inv_id, prefix_str(prefix, inv_year, inv_serial) number from invoice where inv_id = :i"),
        {{"i", invoice}});
    if (inv.isEmpty())
        ctRefuse(-20900, QStringLiteral("A számla nem található {%1}").arg(invoice));
    // Picks the lowest-numbered live store of the voucher's site; a store without a site counts as
    // belonging to it. With no match, min still returns a row, holding null, and the article lines
    // get no store.
    const QJsonObject target =
        firstRow(db,
                 QStringLiteral("select min(stock_id) stock_id from stock where deleted is null and nvl(site_id, "
                                "(select site_id from move_temp_head where temp_head_id = :h)) = (select site_id "
                                "from move_temp_head where temp_head_id = :h)"),
                 {{"h", head}});
    qint64 itemNo = lastTempItemNo(db, head);
    inSavepoint(db, QStringLiteral("received_invoice"), [&] {
        for (const QJsonObject &item :
             select(db,
                    QStringLiteral("select * from inv_item where inv_id = :i and nvl(temptype_id, 1) in (1, 7, 8) "
                                   "order by item_no, invitem_id"),
                    {{"i", invoice}})) {
            const auto v = [&item](const char *name) { return item.value(QLatin1String(name)); };
            // An item without a type passes the query as type 1, hence the comparison with "at
            // most 1". Only a line with an article gets a store; types 7 and 8 keep their type and
            // have none.
            const bool article = integer(v("temptype_id")) <= 1 && integer(v("art_id")) > 0;
            // Amounts are copied from the invoice, not calculated again, and the rate is set to 1.
            // The line is tied to its source by original_inv_id; store_move stays unset, so these
            // lines do not hold back any received movement.
            execute(db,
                    QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                   "description, quantity, q_multiplayer, price, value, curr_price, curr_netto, "
                                   "curr_vat, tax_id, tax_rate, tax_value, arv_id, memo, to_type, to_id, unit_id, rate, "
                                   "original_inv_id) values (:id, :h, :type, :no, :art, :name, :q, 1, :hp, :hn, :p, :n, "
                                   ":v, :tax, :rate, :hv, :book, :memo, :tt, :to, :unit, 1, :inv)"),
                    {{"id", nextKey(db, "move_temp_item", "temp_id")},
                     {"h", head},
                     {"type", article ? 1 : integer(v("temptype_id"))},
                     {"no", ++itemNo},
                     {"art", v("art_id")},
                     {"name", v("art_name")},
                     {"q", v("quantity")},
                     {"hp", v("price")},
                     {"hn", v("netto")},
                     {"p", v("curr_price")},
                     {"n", v("curr_netto")},
                     {"v", v("curr_vat")},
                     {"tax", v("tax_id")},
                     {"rate", v("tax_rate")},
                     {"hv", v("tax_value")},
                     {"book", v("book_id")},
                     {"memo", v("memo")},
                     {"tt", article ? QJsonValue(1) : QJsonValue()},
                     {"to", article ? target.value(QStringLiteral("stock_id")) : QJsonValue()},
                     {"unit", v("unit_id")},
                     {"inv", invoice}});
        }
        // nvl keeps a supplier number already on the head; the invoice's number only fills a gap.
        execute(db,
                QStringLiteral("update move_temp_head set supply_voucher = nvl(supply_voucher, :n) where temp_head_id "
                               "= :h"),
                {{"n", inv.value(QStringLiteral("number"))}, {"h", head}});
    });
    return QJsonObject();
}

// nav_online_invoice_interface.update_move_temp_item({arv_id, costcoverid, temp_id}): a
// live line takes the booking title and cost cover.
QJsonObject ctUpdateBooking(Database &db, const QJsonObject &doc)
{
    const qint64 line = integer(memberOf(doc, QStringLiteral("temp_id")));
    const qint64 book = integer(memberOf(doc, QStringLiteral("arv_id")));
    // Both lookups come before the update, since an update that matches no row would pass without
    // an error.
    if (firstRow(db, QStringLiteral("select book_id from inv_booking_codes where book_id = :b"), {{"b", book}}).isEmpty())
        ctRefuse(-20001, QStringLiteral("Ismeretlen jogcím {%1}").arg(book));
    if (firstRow(db, QStringLiteral("select temp_id from move_temp_item where temp_id = :t and deleted is null"),
                 {{"t", line}})
            .isEmpty())
        ctRefuse(-20002, QStringLiteral("A tétel nem található {%1}").arg(line));
    // The cost cover is written on every call along with the title, so leaving out costcoverid
    // does not preserve the earlier one.
    execute(db, QStringLiteral("update move_temp_item set arv_id = :b, costcoverid = :c where temp_id = :t"),
            {{"b", book}, {"c", keyOrNull(memberOf(doc, QStringLiteral("costcoverid")))}, {"t", line}});
    return QJsonObject();
}

// Either of two rights opens the three takeovers, while the booking update asks for inv_edit
// alone.
void setupCertifyTakeover(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_CERTIFY_VOUCHER"), anyRightOf({"voucher_edit", "inv_edit"}), &ctReadVoucher);
    db.registerProcedure(QStringLiteral("READ_CERTIFY_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &ctReadItems);
    db.registerProcedure(QStringLiteral("READ_RECEIVED_INVOICE"), anyRightOf({"voucher_edit", "inv_edit"}), &ctReadReceivedInvoice);
    // The handler keeps a reference to the server's database, so the database must outlive the
    // registration.
    server.registerMethod(QStringLiteral("nav_online_invoice_interface.update_move_temp_item"), anyRightOf({"inv_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // A call without arguments is handled as an empty document and goes
                              // through the same checks in ctUpdateBooking.
                              return QJsonValue(ctUpdateBooking(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject()));
                          });
}

// Nothing else here calls setupCertifyTakeover; it is reached through this object, which is
// constructed during static initialization. The setup therefore belongs in the function, where a
// server is at hand.
const AreaRegistration certifyTakeoverArea("certifytakeover", &setupCertifyTakeover);

} // namespace

} // namespace qiro::server
