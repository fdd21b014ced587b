// Returns: READ_SHIPMENT_STORNO_ITEMS copies the chosen issues of parts to a customer onto a
// temporary voucher as lines coming back into the store they left, at their sale price and
// VAT; READ_VOUCHERSTORNOITEMS copies the chosen receipts from a supplier as lines going back
// out of the store they came into, at their price in the voucher's currency. Each line names
// the move it returns. The delivery note's posting (move type 11) and the receipt's (2, 10)
// write the return with its negative quantities; what a move has had returned is kept on it
// (schema c91), so that no more goes back than came.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>

namespace qiro::server {

namespace {

// READ_SHIPMENT_STORNO_ITEMS(pstore_id_s, phead, pdec): the open rest of each chosen issue becomes
// one line of the temporary voucher, valued net and with VAT. An id that is no issue from a store
// of type 1 refuses the call, while an issue already on the voucher or fully returned is passed
// over.
QJsonObject srReadShipmentStornoItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h"), {{"h", head}}).isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 ideiglenes bizonylat nem található.").arg(head));
    // A missing, zero or negative pdec means no decimals: the scale is then 1 and amounts are
    // rounded to whole units.
    const int decimals = integer(call.value("pdec")) > 0 ? int(integer(call.value("pdec"))) : 0;
    const double scale = std::pow(10.0, decimals);
    QString busy;
    // Empty pieces are dropped, so "12,,15" gives two moves; a piece that is no number turns into
    // 0 and is looked up like any other id.
    for (const QString &part : text(call.value("pstore_id_s")).split(u',', Qt::SkipEmptyParts)) {
        const qint64 move = part.trimmed().toLongLong();
        // q is what has not been returned yet. A move without a sale price takes the part's list
        // price, and the left join keeps a part without a tax code, at rate 0. The rownum limit
        // holds the locator subquery to one value when the part lies on several locators of the
        // store.
        const QJsonObject m = firstRow(
            db,
            QStringLiteral("select m.art_id, m.quantity - nvl(m.storno_quantity, 0) q, m.from_stock_id, "
                           "nvl(m.sellprice, a.list_price) price, m.art_unit_id, a.art_name, nvl(t.tax_value, 0) "
                           "tax_rate, a.tax_id, (select s.location from store s where s.art_id = m.art_id and "
                           "s.storetype_id = 1 and s.stock_id = m.from_stock_id and rownum = 1) location from storemove "
                           "m join article a on a.art_id = m.art_id left join taxcode t on t.tax_id = a.tax_id where "
                           "m.storemove_id = :m and m.from_storetype_id = 1"),
            {{"m", move}});
        // The steps below read m as a found row, so they rely on the refusal ending the call.
        if (m.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 kiadás nem található.").arg(move));
        // original_id ties a line to the move it returns. As each pass inserts its line before the
        // next one looks, "7,7" adds move 7 once, and so does sending the same id again for this
        // voucher.
        if (firstRow(db, QStringLiteral("select 1 x from move_temp_item where temp_head_id = :h and original_id = :m"),
                     {{"h", head}, {"m", move}})
                .size() > 0)
            continue;
        // An issue of 10 with 4 already returned leaves 6, written below as -6.
        const double held = m.value(QStringLiteral("q")).toDouble();
        // A move whose own quantity is negative stops here too; negating it would turn the return
        // into a further issue.
        if (held <= 0)
            continue;
        const QString locator = text(m.value(QStringLiteral("location")));
        // A busy locator is only reported: the line is still added, and the name goes back in
        // INVENTORY_BUSY.
        noteBusyLocator(db, m.value(QStringLiteral("from_stock_id")), locator, busy);
        const double price = m.value(QStringLiteral("price")).toDouble();
        const double rate = m.value(QStringLiteral("tax_rate")).toDouble();
        // The net is rounded first and the VAT is taken from the rounded net, so the two stay
        // consistent on the line. With 3 held at 9.99, 27% and pdec 2, the net is -29.97 and the
        // VAT -8.0919, rounded to -8.09; with pdec 0 they are -30 and -8.
        const double value = std::round(-held * price * scale) / scale;
        const double vat = std::round(value * rate / 100 * scale) / scale;
        // No exchange rate enters here, so the home and currency columns share one parameter each
        // for price, net and VAT. The store stays on the from side: the negative quantity is what
        // turns the issue round.
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, q_multiplayer, locator, price, curr_price, value, curr_netto, "
                               "tax_value, curr_vat, tax_rate, tax_id, from_type, from_id, unit_id, original_id) "
                               "values (:id, :h, 1, :no, :a, :d, :q, 1, :loc, :p, :p, :v, :v, :vat, :vat, :r, :t, 1, "
                               ":st, :u, :m)"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", lastTempItemNo(db, head) + 1},
                 {"a", m.value(QStringLiteral("art_id"))},
                 {"d", m.value(QStringLiteral("art_name"))},
                 {"q", -held},
                 {"loc", locator.isEmpty() ? QJsonValue() : QJsonValue(locator)},
                 {"p", price},
                 {"v", value},
                 {"vat", vat},
                 {"r", rate},
                 {"t", m.value(QStringLiteral("tax_id"))},
                 {"st", m.value(QStringLiteral("from_stock_id"))},
                 {"u", m.value(QStringLiteral("art_unit_id"))},
                 {"m", move}});
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy.isEmpty() ? QJsonValue() : QJsonValue(busy)}};
}

// READ_VOUCHERSTORNOITEMS(pstore_id_s, phead, puser, langid, pcurrency_id, pRATE): the open
// rest of each chosen receipt move goes back from the store it came into, at its price
// turned into the voucher's currency; INVENTORY_BUSY names a locator under stock-taking.
QJsonObject srReadVoucherStornoItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h"), {{"h", head}}).isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 ideiglenes bizonylat nem található.").arg(head));
    // The rate is a divisor below, so a missing, zero or negative one becomes 1 and leaves the
    // price as it is.
    const double rate = call.value("pRATE").toDouble() > 0 ? call.value("pRATE").toDouble() : 1;
    QString busy;
    for (const QString &part : text(call.value("pstore_id_s")).split(u',', Qt::SkipEmptyParts)) {
        const qint64 move = part.trimmed().toLongLong();
        // to_id is the stock or, where the move has none, the customer the goods went to. The
        // locator is matched on the stock alone, so a move without a stock gets none.
        const QJsonObject m = firstRow(
            db,
            QStringLiteral("select m.art_id, m.quantity - nvl(m.storno_quantity, 0) q, m.to_storetype_id, "
                           "nvl(m.to_stock_id, m.to_cus_id) to_id, nvl(m.certified_purchprice, 0) price, "
                           "m.art_unit_id, a.art_name, (select s.location from store s where s.art_id = m.art_id and "
                           "s.storetype_id = m.to_storetype_id and s.stock_id = m.to_stock_id and rownum = 1) location "
                           "from storemove m join article a on a.art_id = m.art_id where m.storemove_id = :m and "
                           "m.to_storetype_id in (1, 4, 6)"),
            {{"m", move}});
        if (m.isEmpty())
            refuseStoreMove(-20900, QStringLiteral("A(z) %1 bevételezés nem található.").arg(move));
        const double held = m.value(QStringLiteral("q")).toDouble();
        // A fully returned receipt, or one already on this voucher, is passed over without a
        // message, unlike an unknown id.
        if (held <= 0 || firstRow(db,
                                  QStringLiteral("select 1 x from move_temp_item where temp_head_id = :h and "
                                                 "original_id = :m"),
                                  {{"h", head}, {"m", move}})
                                 .size() > 0)
            continue;
        const QString locator = text(m.value(QStringLiteral("location")));
        // Only for store type 1 is to_id taken as a stock; for the other types it can be a
        // customer's id, which must not be looked up as one.
        if (integer(m.value(QStringLiteral("to_storetype_id"))) == 1)
            noteBusyLocator(db, m.value(QStringLiteral("to_id")), locator, busy);
        const double price = m.value(QStringLiteral("price")).toDouble();
        // At rate 400 a home price of 4000 becomes 10, so 3 held give a value of -12000 and a
        // curr_netto of -30. Nothing is rounded here.
        const double currencyPrice = price / rate;
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                               "description, quantity, q_multiplayer, locator, price, curr_price, value, curr_netto, "
                               "to_type, to_id, unit_id, original_id) values (:id, :h, 1, :no, :a, :d, :q, 1, :loc, "
                               ":p, :cp, :v, :cv, :tt, :ti, :u, :m)"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", lastTempItemNo(db, head) + 1},
                 {"a", m.value(QStringLiteral("art_id"))},
                 {"d", m.value(QStringLiteral("art_name"))},
                 {"q", -held},
                 {"loc", locator.isEmpty() ? QJsonValue() : QJsonValue(locator)},
                 {"p", price},
                 {"cp", currencyPrice},
                 {"v", -held * price},
                 {"cv", -held * currencyPrice},
                 {"tt", m.value(QStringLiteral("to_storetype_id"))},
                 {"ti", m.value(QStringLiteral("to_id"))},
                 {"u", m.value(QStringLiteral("art_unit_id"))},
                 {"m", move}});
    }
    // A default QJsonValue is null, so INVENTORY_BUSY1 is always null and INVENTORY_BUSY is null
    // when no locator was noted.
    const QJsonValue none;
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), busy.isEmpty() ? none : QJsonValue(busy)},
                       {QStringLiteral("INVENTORY_BUSY1"), none}};
}

void setupReturns(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("READ_SHIPMENT_STORNO_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &srReadShipmentStornoItems);
    db.registerProcedure(QStringLiteral("READ_VOUCHERSTORNOITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &srReadVoucherStornoItems);
    // get_changepart_fifo_quantyty(article, store, supplier): what of the change part the
    // store holds to go back; the stand-in keeps no receipt layers, so all it holds.
    RegisterStatementFunction(db, "GET_CHANGEPART_FIFO_QUANTYTY", {3},
                              QStringLiteral("SELECT coalesce(sum(s.quantyty), 0) FROM store s WHERE s.art_id = ?1 AND "
                                             "s.storetype_id = 1 AND s.stock_id = ?2 AND ?3 = ?3"));
}

} // namespace

// setupReturns has internal linkage, so it is reached from outside through the pointer handed over
// here.
const AreaRegistration returnsArea("returns", &setupReturns);

} // namespace qiro::server
