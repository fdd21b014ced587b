// Vehicle quotations on the reference server. A quotation works on a vehicle order row
// of its own (flagged by `bid`, without an own order number, so that no stock list shows
// it), copied from the deal or the quotation it was made from together with its options
// and accessories; its header is the ncar_bid row pointing at that copy. Who made it and
// when is the session's user and the server's clock, never what the request brings.

#include "appserver.h"
#include "serverclock.h"
#include "compatfunctions.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>


#include <sqlite3.h>

namespace qiro::server {

namespace {

DatabaseError nqRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

QStringList nqColumns(Database &db, const char *table)
{
    QStringList columns;
    for (const QJsonObject &row : select(db, QStringLiteral("pragma table_info(%1)").arg(QLatin1String(table))))
        columns << text(row.value(QStringLiteral("name")));
    return columns;
}

// Copies the rows of a table that belong to one basic data id onto another, each row
// under the next free key of the table.
void nqCopyRows(Database &db, const char *table, const char *key, qint64 from, qint64 to)
{
    QStringList columns = nqColumns(db, table);
    columns.removeAll(QLatin1String(key));
    columns.removeAll(QStringLiteral("basic_data_id"));
    const QString list = columns.join(QStringLiteral(", "));
    const QString sql = QStringLiteral("insert into %1 (%2, basic_data_id%3) select :k, :to%3 from %1 where %2 = :old")
                            .arg(QLatin1String(table), QLatin1String(key),
                                 list.isEmpty() ? QString() : QStringLiteral(", ") + list);
    for (const QJsonObject &row :
         select(db, QStringLiteral("select %2 k from %1 where basic_data_id = :from order by %2")
                        .arg(QLatin1String(table), QLatin1String(key)),
                {{"from", from}}))
        execute(db, sql, {{"k", nextKey(db, table, key)}, {"to", to}, {"old", row.value(QStringLiteral("k"))}});
}

// NCAR_BID_PCK.NCAR_BID_INSERT: a new quotation on a copy of the vehicle order row of
// PORIG_BASIC_DATA_ID; its basic data id in pNEWBASIC_DATA_ID.
QJsonObject nqBidInsert(Database &db, const ProcedureCall &call)
{
    const qint64 source = integer(call.value("PORIG_BASIC_DATA_ID"));
    // Without a vehicle: a blank vehicle order row of its own.
    if (text(call.value("PORIG_BASIC_DATA_ID")).trimmed().isEmpty()) {
        const qint64 newId =
            std::max(nextKey(db, "vehicle_order", "basic_data_id"), nextKey(db, "vehicle_order", "vehicle_order_id"));
        execute(db,
                QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, site_id, bid, "
                               "customer_status) values (:n, :n, 'new', :s, 1, 0)"),
                {{"n", newId}, {"s", integer(firstRow(db, QStringLiteral("select self_site() s")).value(QStringLiteral("s")))}});
        execute(db,
                QStringLiteral("insert into ncar_bid (bid_id, create_date, bid_status, ncar_basic_datas_id, bid_usr) "
                               "values (:i, :d, 1, :n, :u)"),
                {{"i", nextKey(db, "ncar_bid", "bid_id")},
                 {"d", ServerNowText()},
                 {"n", newId},
                 {"u", call.userId}});
        return {{QStringLiteral("pNEWBASIC_DATA_ID"), QString::number(newId)}};
    }
    const QJsonObject order =
        firstRow(db,
                 QStringLiteral("select o.vehicle_order_id, o.own_order_number, o.model_id, o.car_type_id, o.design_id, "
                                "o.bid, (select b.own_order_number from ncar_bid b where b.ncar_basic_datas_id = "
                                "o.basic_data_id) bid_order_number from vehicle_order o where o.basic_data_id = :b"),
                 {{"b", source}});
    if (source <= 0 || order.isEmpty())
        throw nqRefusal(QStringLiteral("A vehicle order %1 nem létezik.").arg(source));
    const qint64 newId = std::max(nextKey(db, "vehicle_order", "basic_data_id"), nextKey(db, "vehicle_order", "vehicle_order_id"));
    QStringList columns = nqColumns(db, "vehicle_order");
    QStringList values;
    for (const QString &c : columns) {
        if (c == QLatin1String("vehicle_order_id") || c == QLatin1String("basic_data_id"))
            values << QStringLiteral(":n");
        else if (c == QLatin1String("bid"))
            values << QStringLiteral("1");
        else if (c == QLatin1String("own_order_number") || c == QLatin1String("importer_indicator"))
            values << QStringLiteral("null");
        else
            values << c;
    }
    execute(db,
            QStringLiteral("insert into vehicle_order (%1) select %2 from vehicle_order where vehicle_order_id = :v")
                .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
            {{"n", newId}, {"v", order.value(QStringLiteral("vehicle_order_id"))}});
    nqCopyRows(db, "ncar_options_price", "options_price_id", source, newId);
    nqCopyRows(db, "ncar_tartozek", "tartozek_id", source, newId);
    // The stock vehicle the quotation offers: the deal's own order number, or the one the
    // copied quotation offered.
    const QString stockOrder = integer(order.value(QStringLiteral("bid"))) != 0
                                   ? text(order.value(QStringLiteral("bid_order_number")))
                                   : text(order.value(QStringLiteral("own_order_number")));
    const qint64 origBid = integer(call.value("pBID_ID_ORIG"));
    execute(db,
            QStringLiteral("insert into ncar_bid (bid_id, own_order_number, create_date, bid_status, "
                           "ncar_basic_datas_id, model_id, car_type_id, design_id, bid_usr, bid_id_orig) values (:i, "
                           ":o, :d, 1, :n, :m, :t, :g, :u, :b)"),
            {{"i", nextKey(db, "ncar_bid", "bid_id")},
             {"o", stockOrder.trimmed().isEmpty() ? QJsonValue() : QJsonValue(stockOrder)},
             {"d", ServerNowText()},
             {"n", newId},
             {"m", order.value(QStringLiteral("model_id"))},
             {"t", order.value(QStringLiteral("car_type_id"))},
             {"g", order.value(QStringLiteral("design_id"))},
             {"u", call.userId},
             {"b", origBid > 0 ? QJsonValue(origBid) : QJsonValue()}});
    return {{QStringLiteral("pNEWBASIC_DATA_ID"), QString::number(newId)}};
}

// NCAR_BID_PCK.NCAR_BID_DELETE: a draft never numbered goes with its own vehicle order
// row, options and accessories; a numbered quotation or a deal's own row is refused.
QJsonObject nqBidDelete(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pbasic_datas_id"));
    const QJsonObject bid = firstRow(db,
                                     QStringLiteral("select b.bid_id, b.bid_number, o.bid from ncar_bid b join "
                                                    "vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id "
                                                    "where b.ncar_basic_datas_id = :b"),
                                     {{"b", id}});
    if (bid.isEmpty() || integer(bid.value(QStringLiteral("bid"))) == 0)
        throw nqRefusal(QStringLiteral("Az árajánlat nem létezik."));
    if (!text(bid.value(QStringLiteral("bid_number"))).trimmed().isEmpty())
        throw nqRefusal(QStringLiteral("Sorszámozott árajánlat nem törölhető."));
    for (const char *table : {"ncar_options_price", "ncar_tartozek", "vehicle_order"})
        execute(db, QStringLiteral("delete from %1 where basic_data_id = :b").arg(QLatin1String(table)), {{"b", id}});
    // The draft's media links are written at once, so they go with it.
    for (const char *table : {"media_advertising_link", "media_cust_recomm_link"})
        execute(db, QStringLiteral("delete from %1 where ncar_basic_data_id = :b").arg(QLatin1String(table)),
                {{"b", QString::number(id)}});
    execute(db, QStringLiteral("delete from ncar_bid where bid_id = :i"), {{"i", bid.value(QStringLiteral("bid_id"))}});
    return {};
}

// The price functions the quotation window reads (NCAR_PRICE_PCK.<name>(basic data id,
// ...)): the stand-in answers the vehicle order row's column of the same name, 0 where
// the row keeps none; the further arguments are taken and not used.
const char *const kNqPriceFunctions[] = {
    "LIST_PRICE_BASE_NE", "LIST_PRICE_BASE_BR", "LIST_PRICE_BASE_WITH_REG_NE", "LIST_PRICE_BASE_WITH_REG_BR",
    "LIST_PRICE_FULL_NE", "LIST_PRICE_FULL_BR", "LIST_PRICE_FULL_WITH_REG_NE", "LIST_PRICE_FULL_WITH_REG_BR",
    "FIN_CREDIT_AMOUNT", "DEPOSIT_PRICE_BR", "DEPOSIT_PRICE_PRECONTRACT_BR", "SELL_PRICE_BASE_NE", "SELL_PRICE_BASE_BR",
    "SELL_PRICE_BASE_WITH_REG_NE", "SELL_PRICE_BASE_WITH_REG_BR", "SELL_PRICE_FULL_NE", "SELL_PRICE_FULL_BR",
    "PURCHASE_PRICE_FIX_NE", "PURCHASE_PRICE_FIX_BR", "PURCHASE_PRICE_BASE_NE", "PURCHASE_PRICE_BASE_BR",
    "PURCHASE_PRICE_FULL_NE", "PURCHASE_PRICE_FULL_BR", "PURCHASE_PRICE_FULL_CALC_NE", "PURCHASE_PRICE_FULL_CALC_BR",
    "DISCOUNT_PERCENTAGE_DEALER", "DISCOUNT_PERCENTAGE_ACTION", "DISCOUNT_PERCENTAGE_FLEET", "DISCOUNT_PRICE_DEALER_NE",
    "DISCOUNT_PRICE_DEALER_BR", "DISCOUNT_PRICE_ACTION_NE", "DISCOUNT_PRICE_ACTION_BR", "DISCOUNT_PRICE_FLEET_NE",
    "DISCOUNT_PRICE_FLEET_BR", "DISCOUNT_PRICE_FULL_NE", "DISCOUNT_PRICE_FULL_BR", "OPTIONS_PURCHASE_PRICE_NE",
    "OPTIONS_PURCHASE_PRICE_BR", "OPTIONS_LIST_PRICE_NE", "OPTIONS_LIST_PRICE_BR", "ACC_PRICE_INCLUDED_NE",
    "ACC_PRICE_INCLUDED_BR", "ACC_PRICE_DETAILED_NE", "ACC_PRICE_DETAILED_BR", "ACC_PRICE_EXCLUDED_NE",
    "ACC_PRICE_EXCLUDED_BR", "ACC_PRICE_FULL_NE", "ACC_PRICE_FULL_BR", "REG_VAT_PRICE_NE", "REG_VAT_PRICE_BR",
    "VHC_COMP_OVERVALUATION_PRICE", "VHC_COMP_CREDIT_PRICE", "VHC_COMP_COMPENSATION_PRICE", "VHC_COMP_AGREED_PRICE",
    "VHC_CLAIM_PLAN_FIN_COMM_NE", "VHC_CLAIM_PLAN_CASCO_COMM_NE", "VHC_CLAIM_PLAN_TPI_COMM_NE",
    "VHC_CLAIM_PLAN_BONUS_NE", "VHC_CLAIM_PLAN_FLEET_NE", "VHC_CLAIM_PLAN_ACTION_NE", "VHC_CLAIM_PLAN_TARGET_NE",
    "VHC_CLAIM_PLAN_OTHER_INT_NE", "VHC_CLAIM_PLAN_OTHER_EXT_NE"};

void nqPriceColumn(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const auto *sql = static_cast<const QByteArray *>(sqlite3_user_data(ctx));
    if (argc < 1 || !sql || sql->isEmpty()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    scalarResult(ctx, sql->constData(), {argText(v[0])});
}

void nqDriveDesc(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(paramsname('NCAR_DRIVE', 1, drive_id), drive) FROM ncar_drive WHERE drive_id = ?1",
                 {argText(v[0])});
}

// No VISTA order status is kept here.
void nqVistaStatus(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

// The day counts of a vehicle's stock (whole days, null without their first date): the
// interest-free days of its supplier invoice (from the invoice to its deadline), the days
// from the invoice and from the gate release to the hand-over (today while not handed over).
void nqFreeDays(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CAST(julianday(substr(?2, 1, 10)) - julianday(substr(?1, 1, 10)) AS INTEGER) WHERE ?1 IS "
                 "NOT NULL AND ?2 IS NOT NULL",
                 {argText(v[1]), argText(v[2])});
}

void nqDaysUntilRelease(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CAST(julianday(substr(coalesce(?2, date('now')), 1, 10)) - julianday(substr(?1, 1, 10)) AS "
                 "INTEGER) WHERE ?1 IS NOT NULL",
                 {argText(v[0]), argText(v[1])});
}

// GET_KSH_DESCRIPTION(id) as the search writes it: the two-argument form's answer.
void nqKshDescription(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT GET_KSH_DESCRIPTION(?1, NULL)", {argText(v[0])});
}

// NCAR_BID_PCK.NCAR_BID_UPDATE: the quotation's header and main prices; a quotation not
// yet numbered takes the next "AJ-<year>-<serial>" of the quotation prefix.
QJsonObject nqBidUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pBASIC_DATA_ID"));
    const QJsonObject bid = firstRow(db,
                                     QStringLiteral("select b.bid_id, b.bid_number, b.bid_status from ncar_bid b where "
                                                    "b.ncar_basic_datas_id = :b"),
                                     {{"b", id}});
    if (bid.isEmpty())
        throw nqRefusal(QStringLiteral("Az árajánlat nem létezik."));
    if (integer(bid.value(QStringLiteral("bid_status"))) > 1)
        throw nqRefusal(QStringLiteral("Csak nyitott árajánlat módosítható."));
    const auto idOrNull = [&call](const char *name) {
        const qint64 v = integer(call.value(name));
        return v > 0 ? QJsonValue(v) : QJsonValue();
    };
    const struct
    {
        const char *column, *param;
    } keys[] = {{"customer_id", "pCUSTOMER_ID"}, {"brand_id", "pBRAND_ID"},       {"model_id", "pMODEL_ID"},
                {"model_year_id", "pMODEL_YEAR_ID"}, {"car_type_id", "pTYPE_ID"},  {"design_id", "pDESIGN_ID"},
                {"ncar_motortype_id", "pMOTORTYPE_ID"}, {"gear_id", "pGEAR_ID"}, {"drive_id", "pDRIVE_ID"}};
    for (const auto &k : keys)
        execute(db, QStringLiteral("update vehicle_order set %1 = :v where basic_data_id = :b").arg(QLatin1String(k.column)),
                {{"v", idOrNull(k.param)}, {"b", id}});
    for (const char *price : {"list_price_base_ne", "list_price_base_br", "list_price_full_ne", "list_price_full_br",
                              "purchase_price_base_ne", "purchase_price_base_br", "purchase_price_full_ne",
                              "purchase_price_full_br", "reg_vat_price_ne", "reg_vat_price_br"}) {
        const QString param = QStringLiteral("p") + QString::fromLatin1(price).toUpper();
        if (const ProcedureParam *given = call.find(param))
            execute(db, QStringLiteral("update vehicle_order set %1 = :v where basic_data_id = :b").arg(QLatin1String(price)),
                    {{"v", given->value}, {"b", id}});
    }
    QString number = text(bid.value(QStringLiteral("bid_number"))).trimmed();
    if (number.isEmpty()) {
        const int year = serverToday(db).year();
        const qint64 prefix = integer(firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = 'AJ' "
                                                                  "order by prefix_id"))
                                          .value(QStringLiteral("prefix_id")));
        // Numbers taken over from elsewhere are skipped.
        do {
            const qint64 serial = prefix > 0 ? takePrefixSerial(db, prefix, year) : nextKey(db, "ncar_bid", "bid_id");
            number = QStringLiteral("AJ-%1-%2").arg(year).arg(serial, 4, 10, QLatin1Char('0'));
        } while (!firstRow(db, QStringLiteral("select 1 x from ncar_bid where bid_number = :n"), {{"n", number}}).isEmpty());
    }
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select customer_id, model_id, car_type_id, design_id, list_price_full_ne, list_price_full_br "
                       "from vehicle_order where basic_data_id = :b"),
        {{"b", id}});
    execute(db,
            QStringLiteral("update ncar_bid set bid_number = :n, cus_id = :c, bid_expiry = :e, model_id = :m, "
                           "car_type_id = :t, design_id = :d, list_price_full_ne = :lne, list_price_full_br = :lbr "
                           "where bid_id = :i"),
            {{"n", number},
             {"c", order.value(QStringLiteral("customer_id"))},
             {"e", call.value("pBID_EXPIRY")},
             {"m", order.value(QStringLiteral("model_id"))},
             {"t", order.value(QStringLiteral("car_type_id"))},
             {"d", order.value(QStringLiteral("design_id"))},
             {"lne", order.value(QStringLiteral("list_price_full_ne"))},
             {"lbr", order.value(QStringLiteral("list_price_full_br"))},
             {"i", bid.value(QStringLiteral("bid_id"))}});
    return {{QStringLiteral("pBID_NUMBER"), number}};
}

// NCAR_BID_PCK.NCAR_BID_STATUS: the quotation's status by its id.
QJsonObject nqBidStatus(Database &db, const ProcedureCall &call)
{
    const qint64 status = integer(call.value("pBID_STATUS"));
    if (firstRow(db, QStringLiteral("select 1 x from vhc_bid_status where id = :s"), {{"s", status}}).isEmpty())
        throw nqRefusal(QStringLiteral("Ismeretlen árajánlat státusz: %1").arg(status));
    execute(db, QStringLiteral("update ncar_bid set bid_status = :s where bid_id = :i"),
            {{"s", status}, {"i", integer(call.value("pBID_GUID"))}});
    return {};
}

// VHC_DISCOUNT_PCK.VHC_DISCOUNT_RECALC: the deal's discounts after its list price changed;
// the stand-in gives each discount held as a percentage its amount of the new full list
// price (net and gross), leaves fixed amounts alone and sums them again.
QJsonObject nqDiscountRecalc(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pncar_basic_data_id"));
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where basic_data_id = :b"), {{"b", id}}).isEmpty())
        throw nqRefusal(QStringLiteral("A vehicle order %1 nem létezik.").arg(id));
    for (const char *kind : {"dealer", "action", "fleet"})
        execute(db,
                QStringLiteral("update vehicle_order set discount_price_%1_ne = round(nvl(list_price_full_ne, 0) * "
                               "discount_percentage_%1 / 100, 2), discount_price_%1_br = round(nvl(list_price_full_br, "
                               "0) * discount_percentage_%1 / 100, 2) where basic_data_id = :b and "
                               "nvl(discount_percentage_%1, 0) <> 0")
                    .arg(QLatin1String(kind)),
                {{"b", id}});
    execute(db,
            QStringLiteral("update vehicle_order set discount_price_full_ne = nvl(discount_price_dealer_ne, 0) + "
                           "nvl(discount_price_action_ne, 0) + nvl(discount_price_fleet_ne, 0), discount_price_full_br "
                           "= nvl(discount_price_dealer_br, 0) + nvl(discount_price_action_br, 0) + "
                           "nvl(discount_price_fleet_br, 0) where basic_data_id = :b"),
            {{"b", id}});
    return {};
}

// The open quotation on a basic data id with its customer, refused when there is none or it
// is no longer open.
QJsonObject nqOpenBidForSale(Database &db, qint64 basicDataId)
{
    const QJsonObject bid = firstRow(db,
                                     QStringLiteral("select b.bid_id, b.bid_status, o.customer_id from ncar_bid b "
                                                    "join vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id "
                                                    "where b.ncar_basic_datas_id = :b"),
                                     {{"b", basicDataId}});
    if (bid.isEmpty())
        throw nqRefusal(QStringLiteral("Az árajánlat nem létezik."));
    if (integer(bid.value(QStringLiteral("bid_status"))) != 1)
        throw nqRefusal(QStringLiteral("Csak nyitott árajánlat értékesíthető."));
    return bid;
}

// NCAR_BID_PCK.NCAR_BID_REALISE: an open quotation becomes a vehicle order of its own: its
// row takes the next own order number of the user's prefix (the installation's "UJ" when
// none is given) and leaves the quotations; the quotation is realised with that number.
QJsonObject nqBidRealise(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PBASIC_DATAS_ID"));
    const QJsonObject bid = nqOpenBidForSale(db, id);
    QString prefix = text(call.value("pUSER_SPECIFIED_PREFIX_VALUE")).trimmed();
    if (prefix.isEmpty())
        prefix = QStringLiteral("UJ");
    QString number;
    for (qint64 serial = nextKey(db, "vehicle_order", "vehicle_order_id");; ++serial) {
        number = QStringLiteral("%1-%2").arg(prefix).arg(serial);
        if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :n"), {{"n", number}})
                .isEmpty())
            break;
    }
    execute(db, QStringLiteral("update vehicle_order set own_order_number = :n, bid = 0 where basic_data_id = :b"),
            {{"n", number}, {"b", id}});
    execute(db, QStringLiteral("update ncar_bid set own_order_number = :n, bid_status = 3 where bid_id = :i"),
            {{"n", number}, {"i", bid.value(QStringLiteral("bid_id"))}});
    return {{QStringLiteral("PORDERNO"), number}};
}

// NCAR_BID_PCK.NCAR_BID_SET: an open quotation of an existing vehicle order is realised on
// that order, which takes the quotation's customer.
QJsonObject nqBidSet(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PBASIC_DATAS_ID"));
    const QString order = text(call.value("PORDERNO")).trimmed();
    const QJsonObject bid = nqOpenBidForSale(db, id);
    if (order.isEmpty() ||
        firstRow(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :n and nvl(bid, 0) = 0"),
                 {{"n", order}})
            .isEmpty())
        throw nqRefusal(QStringLiteral("A rendelés nem létezik: %1").arg(order));
    execute(db, QStringLiteral("update vehicle_order set customer_id = :c where own_order_number = :n and nvl(bid, 0) = 0"),
            {{"c", bid.value(QStringLiteral("customer_id"))}, {"n", order}});
    execute(db, QStringLiteral("update ncar_bid set own_order_number = :n, bid_status = 3 where bid_id = :i"),
            {{"n", order}, {"i", bid.value(QStringLiteral("bid_id"))}});
    return {};
}

// ncar_accessories_pck.delete_ncar_accessories: one accessory of an order; one already gone
// (removed by another user) is refused.
QJsonObject nqDeleteAccessory(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select 1 x from ncar_tartozek where tartozek_id = :i"), {{"i", id}}).isEmpty())
        throw nqRefusal(QStringLiteral("A tartozék nem létezik."));
    execute(db, QStringLiteral("delete from ncar_tartozek where tartozek_id = :i"), {{"i", id}});
    return {};
}

// VHC_PRICE_PCK.NVHC_ACCESSORIES_PRICES: the sum of the order's accessories, net and gross.
QJsonObject nqAccessoriesPrices(Database &db, const ProcedureCall &call)
{
    const QJsonObject sums = firstRow(db,
                                      QStringLiteral("select nvl(sum(sell_price_ne), 0) ne, nvl(sum(sell_price_br), 0) br "
                                                     "from ncar_tartozek where basic_data_id = :b"),
                                      {{"b", text(call.value("pBASIC_DATA_ID"))}});
    return {{QStringLiteral("wACC_PRICE_FULL_CUR_NE"), sums.value(QStringLiteral("ne"))},
            {QStringLiteral("wACC_PRICE_FULL_CUR_BR"), sums.value(QStringLiteral("br"))}};
}

// DELETE_MEDIA_ADVERTISING_LINK, DELETE_MEDIA_CUST_RECOMM_LINK: one link of a deal or a
// quotation goes (kept with its deletion flag).
QJsonObject nqDeleteMediaLink(Database &db, const ProcedureCall &call, const char *table)
{
    const qint64 id = integer(call.value("pID"));
    if (firstRow(db, QStringLiteral("select 1 x from %1 where id = :i").arg(QLatin1String(table)), {{"i", id}}).isEmpty())
        throw nqRefusal(QStringLiteral("A kapcsolat nem létezik."));
    execute(db, QStringLiteral("update %1 set deleted = 'y' where id = :i").arg(QLatin1String(table)), {{"i", id}});
    return {};
}

void setupVhcQuotations(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_INSERT"), declaredWrites(), &nqBidInsert);
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_DELETE"), declaredWrites(), &nqBidDelete);
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_UPDATE"), declaredWrites(), &nqBidUpdate);
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_STATUS"), declaredWrites(), &nqBidStatus);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.VHC_DISCOUNT_RECALC"),
                         anyRightOf({"ncar_func_bid_create"}), &nqDiscountRecalc);
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_REALISE"), declaredWrites(), &nqBidRealise);
    // A quotation is made in its own window (the right to create one) or from a
    // negotiation the user may edit; the same windows save it again.
    const RightNeed bidWrite{
        {QStringLiteral("ncar_func_bid_create"), QStringLiteral("ncar_func_edit"), QStringLiteral("ucar_func_edit")}};
    // The search sets a quotation "not realised" with the delete right; a quotation is
    // realised from its window, open to whoever may see quotations.
    const auto with = [&bidWrite](const QString &right) {
        RightNeed need = bidWrite;
        need.first().append(right);
        return need;
    };
    requireRightsFor(db, {{"NCAR_BID_PCK.NCAR_BID_INSERT", bidWrite},
                          {"NCAR_BID_PCK.NCAR_BID_UPDATE", bidWrite},
                          {"NCAR_BID_PCK.NCAR_BID_DELETE", bidWrite},
                          {"NCAR_BID_PCK.NCAR_BID_STATUS", with(QStringLiteral("ncar_func_bid_delete"))},
                          {"NCAR_BID_PCK.NCAR_BID_REALISE", with(QStringLiteral("ncar_func_bid_view"))}});
    // The stand-in keeps no working rows of the quotation search to clear.
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_CLEAR"),
                         anyUser(AnyUser::WorkingRows, "the caller's working rows of the quotation search"),
                         [](Database &, const ProcedureCall &) { return QJsonObject(); });
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_SET"), anyRightOf({"ncar_func_bid_create"}),
                         &nqBidSet);
    db.registerProcedure(QStringLiteral("NCAR_ACCESSORIES_PCK.DELETE_NCAR_ACCESSORIES"),
                         anyRightOf({"ncar_func_order_edit", "ncar_func_bid_create"}), &nqDeleteAccessory);
    db.registerProcedure(QStringLiteral("VHC_PRICE_PCK.NVHC_ACCESSORIES_PRICES"),
                         anyUser(AnyUser::Lookup, "the sums of the deal's accessory prices"),
                         &nqAccessoriesPrices);
    db.registerProcedure(QStringLiteral("DELETE_MEDIA_ADVERTISING_LINK"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"}),
                         [](Database &d, const ProcedureCall &c) {
                             return nqDeleteMediaLink(d, c, "media_advertising_link");
                         });
    db.registerProcedure(QStringLiteral("DELETE_MEDIA_CUST_RECOMM_LINK"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"}),
                         [](Database &d, const ProcedureCall &c) {
                             return nqDeleteMediaLink(d, c, "media_cust_recomm_link");
                         });
    const QStringList orderColumns = nqColumns(db, "vehicle_order");
    for (const char *name : kNqPriceFunctions) {
        const QString column = QString::fromLatin1(name).toLower();
        auto *sql = new QByteArray;
        if (orderColumns.contains(column))
            *sql = QStringLiteral("SELECT nvl(%1, 0) FROM vehicle_order WHERE cast(basic_data_id AS text) = ?1")
                       .arg(column)
                       .toUtf8();
        registerSqlFunction(db.handle(), (QByteArray("NCAR_PRICE_PCK__") + name).constData(), -1, SQLITE_UTF8, sql,
                            nqPriceColumn, [](void *p) { delete static_cast<QByteArray *>(p); });
    }
    registerSqlFunction(db.handle(), "GET_CAR_DRIVE_DESC", 1, SQLITE_UTF8, nullptr, nqDriveDesc);
    registerSqlFunction(db.handle(), "GET_NCAR_VISTA_STATUS", 1, SQLITE_UTF8, nullptr, nqVistaStatus);
    registerSqlFunction(db.handle(), "GET_NCAR_FREE_DAYS", 4, SQLITE_UTF8, nullptr, nqFreeDays);
    registerSqlFunction(db.handle(), "GET_NCAR_INV_DAYS", 2, SQLITE_UTF8, nullptr, nqDaysUntilRelease);
    registerSqlFunction(db.handle(), "GET_NCAR_GR_DAYS", 2, SQLITE_UTF8, nullptr, nqDaysUntilRelease);
    registerSqlFunction(db.handle(), "GET_KSH_DESCRIPTION", 1, SQLITE_UTF8, nullptr, nqKshDescription);
}

} // namespace

const qiro::server::AreaRegistration vhcQuotationsArea("vhcquotations", &setupVhcQuotations);

} // namespace qiro::server
