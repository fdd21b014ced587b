// Vehicle sales on the reference server: the steps that move a new-vehicle deal between
// its states (reservation, pre-contract, contract and their deletion), the used-vehicle
// contract deletion, the sale direction, the deal's basic type and "can" mode, its price
// and discount columns, the option price rows of a deal or of an order head, and the
// deposit invoices of a deal with their calculation currency.
//
// The deal model: customer_status 0 free, 1 reserved, 2 pre-contracted, 3 contracted,
// 4 invoiced, 5 handed over. Reserving moves 0 to 1 (and keeps 1), releasing 1 to 0, a
// pre-contract 0/1 to 2, a contract 0/1/2 to 3, deleting a contract 2/3 to 0 with its
// numbers cleared (the customer and the accessories only when asked). A step in a state
// that does not allow it is refused with ORA-20900 and a readable text. Contract numbers
// are "<prefix><year>/<serial>" with the prefixes of "ncar_contract_prefix" and
// "ncar_precontract_prefix". Who did a step is the session's user, never a name the
// request brings.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "dealreservation.h"
#include "dealstaterights.h"
#include "invoicemarks.h"
#include "servererror.h"
#include "stockposting.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

DatabaseError vsRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// The deal of the basic data id (a text key; the numeric keys of older deals compare
// as their text).
QJsonObject vsDeal(Database &db, const ProcedureCall &call, const char *param)
{
    const QString key = text(call.value(param));
    const QJsonObject deal =
        key.isEmpty()
            ? QJsonObject()
            : firstRow(
                  db,
                  QStringLiteral(
                      "select vehicle_order_id, basic_data_id, own_order_number, customer_status, "
                      "customer_id, new_used_flag from vehicle_order where cast(basic_data_id as text) = :b"),
                  {{"b", key}});
    if (deal.isEmpty())
        throw vsRefusal(QStringLiteral("Nincs ilyen jármű ügylet: {%1}").arg(key));
    return deal;
}

qint64 vsState(const QJsonObject &deal)
{
    return integer(deal.value(QStringLiteral("customer_status")));
}

qint64 vsDealId(const QJsonObject &deal)
{
    return integer(deal.value(QStringLiteral("vehicle_order_id")));
}

void vsRequireState(const QJsonObject &deal, std::initializer_list<int> allowed, const QString &step)
{
    for (int s : allowed)
        if (vsState(deal) == s)
            return;
    throw vsRefusal(QStringLiteral("A(z) {%1} ügylet vevői státusza ({%2}) mellett nem végezhető: {%3}")
                        .arg(text(deal.value(QStringLiteral("own_order_number"))))
                        .arg(vsState(deal))
                        .arg(step));
}

bool vsFlag(const ProcedureCall &call, const char *param)
{
    return text(call.value(param)).compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0;
}

QJsonValue vsIdOrNull(const ProcedureCall &call, const char *param)
{
    const qint64 id = integer(call.value(param));
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

QJsonValue vsDateOrNull(const ProcedureCall &call, const char *param)
{
    const QString s = text(call.value(param));
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

QString vsNextNumber(Database &db, const char *prefixSetting, const char *column)
{
    const QString prefix =
        text(firstRow(db, QStringLiteral("select str_value from system_params where code = :c"),
                      {{"c", QString::fromLatin1(prefixSetting)}})
                 .value(QStringLiteral("str_value")));
    const QString year = text(firstRow(db, QStringLiteral("select to_char(sysdate, 'YYYY') y from dual"))
                                  .value(QStringLiteral("y")));
    const QString stem = prefix + year + u'/';
    qint64 serial = 0;
    for (const QJsonObject &row : select(
             db, QStringLiteral("select %1 n from vehicle_order where %1 like :p").arg(QLatin1String(column)),
             {{"p", stem + u'%'}}))
        serial = std::max(serial, text(row.value(QStringLiteral("n"))).mid(stem.size()).toLongLong());
    return stem + QString::number(serial + 1);
}

QJsonObject vsMakeContract(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "PID");
    vsRequireState(deal, {0, 1, 2}, QStringLiteral("szerződéskötés"));
    if (integer(deal.value(QStringLiteral("customer_id"))) <= 0)
        throw vsRefusal(QStringLiteral("A(z) {%1} ügyleten nincs vevő megadva.")
                            .arg(text(deal.value(QStringLiteral("own_order_number")))));
    const QString number = vsNextNumber(db, "ncar_contract_prefix", "contract_number");
    QJsonValue date = vsDateOrNull(call, "pCONTRACTDATE");
    if (date.isNull())
        date = firstRow(db, QStringLiteral("select sysdate d from dual")).value(QStringLiteral("d"));
    execute(db,
            QStringLiteral(
                "update vehicle_order set customer_status = 3, contract_number = :n, contract_date = :d, "
                "reserving_date_from = NULL, reserving_date_to = NULL, contract_dealer_usr_id = "
                "coalesce(contract_dealer_usr_id, :u) where vehicle_order_id = :id"),
            {{"n", number}, {"d", date}, {"u", call.userId}, {"id", vsDealId(deal)}});
    return {{QStringLiteral("wCONTRACTNUMBER"), number}};
}

QJsonObject vsMakePrecontract(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "PID");
    vsRequireState(deal, {0, 1}, QStringLiteral("előszerződés"));
    if (integer(deal.value(QStringLiteral("customer_id"))) <= 0)
        throw vsRefusal(QStringLiteral("A(z) {%1} ügyleten nincs vevő megadva.")
                            .arg(text(deal.value(QStringLiteral("own_order_number")))));
    const QString number = vsNextNumber(db, "ncar_precontract_prefix", "precontract_number");
    QJsonValue date = vsDateOrNull(call, "pCONTRACTDATE");
    if (date.isNull())
        date = firstRow(db, QStringLiteral("select sysdate d from dual")).value(QStringLiteral("d"));
    execute(
        db,
        QStringLiteral(
            "update vehicle_order set customer_status = 2, precontract_number = :n, precontract_date = :d, "
            "precontract_dealer_usr_id = coalesce(precontract_dealer_usr_id, :u) where vehicle_order_id = :id"),
        {{"n", number}, {"d", date}, {"u", call.userId}, {"id", vsDealId(deal)}});
    return {{QStringLiteral("wCONTRACTNUMBER"), number}};
}

QJsonObject vsDeleteContract(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    vsRequireState(deal, {2, 3}, QStringLiteral("szerződés törlése"));
    const bool keepPrecontract =
        vsState(deal) == 3 && !vsFlag(call, "pDELETE_PRECONTRACT") &&
        !text(firstRow(db,
                       QStringLiteral("select precontract_number p from vehicle_order where "
                                      "vehicle_order_id = :id"),
                       {{"id", vsDealId(deal)}})
                  .value(QStringLiteral("p")))
             .isEmpty();
    execute(
        db,
        QStringLiteral(
            "update vehicle_order set customer_status = :s, contract_number = NULL, contract_date = NULL, "
            "precontract_number = decode(:keep, 1, precontract_number, NULL), "
            "precontract_date = decode(:keep, 1, precontract_date, NULL), "
            "customer_id = decode(:cus, 1, NULL, customer_id) where vehicle_order_id = :id"),
        {{"s", keepPrecontract ? 2 : 0},
         {"keep", keepPrecontract ? 1 : 0},
         {"cus", vsFlag(call, "pDELETE_CUS") ? 1 : 0},
         {"id", vsDealId(deal)}});
    if (vsFlag(call, "pDELETE_ACC"))
        execute(db, QStringLiteral("delete from ncar_tartozek where basic_data_id = :b"),
                {{"b", text(deal.value(QStringLiteral("basic_data_id")))}});
    return {};
}

QJsonObject vsDeleteUcarContract(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    vsRequireState(deal, {3}, QStringLiteral("szerződés törlése"));
    // The used vehicle is free for sale again (1); 0 is a vehicle still being taken in.
    execute(db,
            QStringLiteral(
                "update vehicle_order set customer_status = 1, contract_number = NULL, contract_date = NULL, "
                "customer_id = decode(:cus, 1, NULL, customer_id) where vehicle_order_id = :id"),
            {{"cus", vsFlag(call, "pDELETE_CUS") ? 1 : 0}, {"id", vsDealId(deal)}});
    return {};
}

QJsonObject vsUpdateReserving(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "PBASIC_DATA_ID");
    vsRequireState(deal, {0, 1}, QStringLiteral("foglalás"));
    const QJsonValue user = vsIdOrNull(call, "pRESERVING_USR_ID");
    ReserveDeal(db, vsDealId(deal),
                {vsDateOrNull(call, "pRESERVING_DATE_FROM"), vsDateOrNull(call, "pRESERVING_DATE_TO"),
                 vsIdOrNull(call, "pRESERVING_CUS_ID"), user.isNull() ? QJsonValue(call.userId) : user,
                 call.value("pRESERVING_MEMO")});
    return {};
}

bool vsMaySetStateByHand(Database &db, qint64 user);

// Who may take a reservation back, as the deal card asks it: the right to delete one, and
// for another user's reservation the right to delete theirs as well. A card whose status
// box is open to the user leaves the reserved state by hand, which deletes it too.
void vsRequireReservationDelete(Database &db, const QJsonObject &deal, qint64 user)
{
    if (vsMaySetStateByHand(db, user))
        return;
    requireOneRight(db, user, {QStringLiteral("ncar_func_reserving_delete")});
    const QJsonValue owner =
        firstRow(db,
                 QStringLiteral("select reserving_usr_id from vehicle_order where vehicle_order_id = :id"),
                 {{"id", vsDealId(deal)}})
            .value(QStringLiteral("reserving_usr_id"));
    if (!owner.isNull() && integer(owner) != user)
        requireOneRight(db, user, {QStringLiteral("ncar_func_reserving_delete_oth")});
}

QJsonObject vsDeleteReserving(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "PBASIC_DATA_ID");
    vsRequireState(deal, {1}, QStringLiteral("foglalás törlése"));
    vsRequireReservationDelete(db, deal, call.userId);
    ReleaseDeal(db, vsDealId(deal), vsFlag(call, "pdeletepartner"));
    return {};
}

QJsonObject vsDeleteExpiredReserving(Database &db, const ProcedureCall &call)
{
    // The session's user's reservations that ended before today.
    for (const QJsonObject &row :
         select(db,
                QStringLiteral("select vehicle_order_id from vehicle_order where customer_status = 1 and "
                               "reserving_usr_id = :u and reserving_date_to < trunc(sysdate)"),
                {{"u", call.userId}}))
        ReleaseDeal(db, integer(row.value(QStringLiteral("vehicle_order_id"))), vsFlag(call, "pdeletepartner"));
    return {};
}

QJsonObject vsSetExportType(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    const qint64 type = integer(call.value("pEXPORT_TYPE"));
    if (firstRow(db, QStringLiteral("select type from export_type where type = :t"), {{"t", type}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20011:%1").arg(type), -20011);
    vsRequireState(deal, {0, 1, 2, 3}, QStringLiteral("értékesítési irány"));
    execute(db, QStringLiteral("update vehicle_order set export_type = :t where vehicle_order_id = :id"),
            {{"t", type}, {"id", vsDealId(deal)}});
    return {};
}

QJsonObject vsBasicType(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    return {
        {QStringLiteral("result"),
         integer(
             firstRow(db,
                      QStringLiteral(
                          "select nvl(basic_type_id, 0) t from vehicle_order where vehicle_order_id = :id"),
                      {{"id", vsDealId(deal)}})
                 .value(QStringLiteral("t")))}};
}

QJsonObject vsCanMode(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    static const int kModes[] = {0, 0, 1, 3, 8, 9};
    const qint64 state = vsState(deal);
    return {{QStringLiteral("Result"), state >= 0 && state <= 5 ? kModes[state] : 0}};
}

QJsonObject vsUpdatePrices(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    vsRequireState(deal, {0, 1, 2, 3}, QStringLiteral("árak módosítása"));
    static const char *const kColumns[] = {
        "DISCOUNT_PERCENTAGE_DEALER", "DISCOUNT_PERCENTAGE_ACTION", "DISCOUNT_PERCENTAGE_FLEET",
        "DISCOUNT_PRICE_DEALER_NE",   "DISCOUNT_PRICE_DEALER_BR",   "DISCOUNT_PRICE_ACTION_NE",
        "DISCOUNT_PRICE_ACTION_BR",   "DISCOUNT_PRICE_FLEET_NE",    "DISCOUNT_PRICE_FLEET_BR",
        "LIST_PRICE_BASE_NE",         "LIST_PRICE_BASE_BR",         "LIST_PRICE_FULL_NE",
        "LIST_PRICE_FULL_BR",         "FIN_CREDIT_AMOUNT"};
    for (const char *column : kColumns) {
        const QString param = u'p' + QLatin1String(column);
        execute(db,
                QStringLiteral("update vehicle_order set %1 = :v where vehicle_order_id = :id")
                    .arg(QLatin1String(column)),
                {{"v", call.value(param.toLatin1().constData())}, {"id", vsDealId(deal)}});
    }
    execute(
        db,
        QStringLiteral("update vehicle_order set action_id = :a, fleet = :f where vehicle_order_id = :id"),
        {{"a", vsIdOrNull(call, "pACTION_ID")},
         {"f", vsFlag(call, "pFLEET") ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
         {"id", vsDealId(deal)}});
    // The sale prices follow: the list price less the discounts, and with the accessories
    // and the registration tax the full sale price, as the card works them out.
    execute(db,
            QStringLiteral(
                "update vehicle_order set "
                "sell_price_base_ne = nvl(list_price_full_ne, 0) - nvl(discount_price_dealer_ne, 0) - "
                "nvl(discount_price_action_ne, 0) - nvl(discount_price_fleet_ne, 0), "
                "sell_price_base_br = nvl(list_price_full_br, 0) - nvl(discount_price_dealer_br, 0) - "
                "nvl(discount_price_action_br, 0) - nvl(discount_price_fleet_br, 0) "
                "where vehicle_order_id = :id"),
            {{"id", vsDealId(deal)}});
    execute(db,
            QStringLiteral("update vehicle_order set sell_price_full_br = sell_price_base_br + "
                           "nvl(acc_price_full_br, 0) + nvl(reg_vat_price_br, 0) where vehicle_order_id = :id"),
            {{"id", vsDealId(deal)}});
    return {};
}

// The price fields of the recalculation by their numbers: list, purchase and fixed purchase
// prices (net, gross), the two margins, the registration tax (net, gross), the three
// discount percentages and the discount values (net, gross) of action, dealer and fleet.
const char *vsPriceField(qint64 id)
{
    static const char *const fields[] = {
        "list_price_base_ne",       "list_price_base_br",         "purchase_price_base_ne",
        "purchase_price_base_br",   "purchase_price_fix_ne",      "purchase_price_fix_br",
        "arres_lent",               "arres_fent",                 "reg_vat_price_ne",
        "reg_vat_price_br",         "discount_percentage_action", "discount_percentage_dealer",
        "discount_percentage_fleet", "discount_price_action_ne",  "discount_price_action_br",
        "discount_price_dealer_ne", "discount_price_dealer_br",   "discount_price_fleet_ne",
        "discount_price_fleet_br"};
    return id >= 1 && id <= 19 ? fields[id - 1] : nullptr;
}

// The recalculated value of `recalc` when `modify` becomes `value`, from the deal's other
// prices: net and gross at 27 % VAT, list and purchase prices keeping the margin from
// below, margins between them, discounts against the full list price. False for a pair
// the recalculation does not join; a missing base is refused.
bool vsRecalculatedValue(const QJsonObject &prices, qint64 modify, qint64 recalc, double value, double &result)
{
    const auto price = [&prices](qint64 id) { return prices.value(QLatin1String(vsPriceField(id))).toDouble(); };
    const auto base = [](double b) {
        if (b == 0)
            throw vsRefusal(QStringLiteral("A számításhoz hiányzik az alapár"));
        return b;
    };
    const bool listModified = modify == 1 || modify == 2, purchaseModified = modify == 3 || modify == 4;
    const bool gross = modify % 2 == 0;
    if (modify <= 10 && recalc <= 10 && modify != 7 && modify != 8 && recalc != 7 && recalc != 8 &&
        (modify - 1) / 2 == (recalc - 1) / 2 && modify != recalc) {
        result = gross ? value / 1.27 : value * 1.27;
        return true;
    }
    const double below = 1 + price(7) / 100;
    if (listModified && recalc == modify + 2) {
        result = value / base(below);
        return true;
    }
    if (purchaseModified && recalc == modify - 2) {
        result = value * below;
        return true;
    }
    if (listModified && recalc == 7) {
        result = (value - price(modify + 2)) / base(price(modify + 2)) * 100;
        return true;
    }
    if (purchaseModified && recalc == 7) {
        result = (price(modify - 2) - value) / base(value) * 100;
        return true;
    }
    if ((modify == 7 || modify == 8) && (recalc == 1 || recalc == 3)) {
        // From below the margin is on the purchase price, from above on the list price.
        const double factor = modify == 7 ? 1 + value / 100 : 1 - value / 100;
        const bool onPurchase = modify == 7;
        result = recalc == 1 ? (onPurchase ? price(3) * factor : price(3) / base(factor))
                             : (onPurchase ? price(1) / base(factor) : price(1) * factor);
        return true;
    }
    const double fullNet = prices.value(QLatin1String("list_price_full_ne")).toDouble();
    const double fullGross = prices.value(QLatin1String("list_price_full_br")).toDouble();
    // The percentage of each discount and its value fields: action 11 (14, 15), dealer 12 (16, 17), fleet 13 (18, 19).
    if (modify >= 11 && modify <= 13 && recalc >= 14 && (recalc - 14) / 2 == modify - 11) {
        result = base(recalc % 2 == 0 ? fullNet : fullGross) * value / 100;
        return true;
    }
    if (modify >= 14 && modify <= 19 && recalc == 11 + (modify - 14) / 2) {
        result = value / base(modify % 2 == 0 ? fullNet : fullGross) * 100;
        return true;
    }
    return false;
}

QJsonObject vsRecalculatePrices(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    const qint64 modify = integer(call.value("pFIELD_ID_TO_MODIFY"));
    const qint64 recalc = integer(call.value("pFIELD_ID_TO_RECALCULATE"));
    const char *modified = vsPriceField(modify);
    const char *recalculated = vsPriceField(recalc);
    if (!modified || !recalculated)
        throw DatabaseError(QStringLiteral("ORA-20011:%1;%2").arg(modify).arg(recalc), -20011);
    QStringList columns{QStringLiteral("list_price_full_ne"), QStringLiteral("list_price_full_br")};
    for (qint64 id = 1; id <= 19; ++id)
        columns << QLatin1String(vsPriceField(id));
    const QJsonObject prices = firstRow(
        db, QStringLiteral("select %1 from vehicle_order where vehicle_order_id = :id").arg(columns.join(u',')),
        {{"id", vsDealId(deal)}});
    const double value = call.value("pFIELD_VALUE").toDouble(text(call.value("pFIELD_VALUE")).toDouble());
    double other = 0;
    if (!vsRecalculatedValue(prices, modify, recalc, value, other))
        throw DatabaseError(QStringLiteral("ORA-20011:%1;%2").arg(modify).arg(recalc), -20011);
    const int decimals = (recalc >= 7 && recalc <= 8) || (recalc >= 11 && recalc <= 13) ? 4 : 2;
    execute(db,
            QStringLiteral("update vehicle_order set %1 = :v, %2 = round(:o, %3) where vehicle_order_id = :id")
                .arg(QLatin1String(modified), QLatin1String(recalculated))
                .arg(decimals),
            {{"v", value}, {"o", other}, {"id", vsDealId(deal)}});
    return {};
}

const char *const kVsPriceColumns[] = {
    "options_id",       "options_type",       "arres_fent",    "arres_lent",    "sell_tax_id",
    "sell_currency_id", "sell_currency_rate", "sell_price_ne", "sell_price_br", "purc_tax_id",
    "purc_currency_id", "purc_currency_rate", "purc_price_ne", "purc_price_br", "kotelezo_extra_id"};

// A new key from the table's sequence: a key once handed out is never given again, even
// after its row is deleted, as a client may still hold it.
qint64 vsNextId(Database &db, const char *table, const char *column)
{
    return nextKey(db, table, column);
}

// Writes the price columns of the call into the row just inserted.
void vsWritePriceColumns(Database &db, const ProcedureCall &call, const char *table, const char *keyColumn,
                         qint64 id)
{
    for (const char *column : kVsPriceColumns) {
        const QString param = u'p' + QString::fromLatin1(column).toUpper();
        execute(db,
                QStringLiteral("update %1 set %2 = :v where %3 = :id")
                    .arg(QLatin1String(table), QLatin1String(column), QLatin1String(keyColumn)),
                {{"v", call.value(param.toLatin1().constData())}, {"id", id}});
    }
    execute(db,
            QStringLiteral("update %1 set options_name = (select o.options_name from ncar_options o where "
                           "o.options_id = %1.options_id) where %2 = :id")
                .arg(QLatin1String(table), QLatin1String(keyColumn)),
            {{"id", id}});
}

QJsonObject vsOptionsPriceIns(Database &db, const ProcedureCall &call)
{
    if (integer(call.value("pOPTIONS_ID")) <= 0)
        throw vsRefusal(QStringLiteral("Nincs opció megadva."));
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    const qint64 id = vsNextId(db, "ncar_options_price", "options_price_id");
    execute(
        db,
        QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id) values (:i, :b)"),
        {{"i", id}, {"b", text(deal.value(QStringLiteral("basic_data_id")))}});
    vsWritePriceColumns(db, call, "ncar_options_price", "options_price_id", id);
    return {{QStringLiteral("pOPTIONS_PRICE_ID"), id}};
}

QJsonObject vsOptionsPriceTmpIns(Database &db, const ProcedureCall &call)
{
    if (integer(call.value("pOPTIONS_ID")) <= 0)
        throw vsRefusal(QStringLiteral("Nincs opció megadva."));
    const qint64 head = integer(call.value("phead_id"));
    if (head <= 0)
        throw vsRefusal(QStringLiteral("Nincs rendelés fej megadva."));
    const qint64 id = vsNextId(db, "ncar_options_price_tmp", "item_id");
    execute(
        db,
        QStringLiteral(
            "insert into ncar_options_price_tmp (item_id, head_id, order_quantity, purchase_price_fix_ne, "
            "purchase_price_fix_br, position, factory_order_number) values (:i, :h, :q, :fn, :fb, :p, :f)"),
        {{"i", id},
         {"h", head},
         {"q", call.value("pORDER_QUANTITY")},
         {"fn", call.value("pPURCHASE_PRICE_FIX_NE")},
         {"fb", call.value("pPURCHASE_PRICE_FIX_BR")},
         {"p", call.value("pPOSITION")},
         {"f", call.value("pFACTORY_ORDER_NUMBER")}});
    vsWritePriceColumns(db, call, "ncar_options_price_tmp", "item_id", id);
    return {{QStringLiteral("pitem_id"), id}};
}

QJsonObject vsOptionsPriceDel(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from ncar_options_price where options_price_id = :i"),
            {{"i", integer(call.value("pOPTIONS_PRICE_ID"))}});
    return {};
}

QJsonObject vsOptionsPriceTmpDel(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pITEM_ID"));
    execute(db,
            QStringLiteral("delete from ncar_options_price_tmp where head_id = :h and options_type = :t and "
                           "(:i = 0 or item_id = :i)"),
            {{"h", integer(call.value("pHEAD_ID"))}, {"t", call.value("pOPTIONS_TYPE")}, {"i", item}});
    return {};
}

QJsonObject vsColourId(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("PCODE"));
    // Without a code there is no colour to find, nor one to add.
    if (code.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("A colour is looked up by its code"), -20001);
    const QJsonObject found = firstRow(
        db,
        QStringLiteral("select options_id from ncar_options where options_type = 'C' and options_code = :c "
                       "and deleted is null"),
        {{"c", code}});
    if (!found.isEmpty())
        return {{QStringLiteral("result"), integer(found.value(QStringLiteral("options_id")))}};
    const qint64 id = vsNextId(db, "ncar_options", "options_id");
    execute(
        db,
        QStringLiteral(
            "insert into ncar_options (options_id, options_type, options_code, options_name, options_note) "
            "values (:i, 'C', :c, :n, :m)"),
        {{"i", id}, {"c", code}, {"n", call.value("PDESCRIPTION")}, {"m", call.value("PMEMO")}});
    return {{QStringLiteral("result"), id}};
}

// GET_NCAR_USER_SPEC_PREFIX(x): the logged-in user's own order-number prefix.
void vsUserSpecPrefix(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx, "SELECT prefix FROM ncar_user_spec_prefix WHERE usr_id = get_aktusr_id()", {});
}

// GET_NCAR_GUID_BY_ORDERNO(order number): the car guid of the deal of that order number.
void vsGuidByOrderNo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT car_guid FROM vehicle_order WHERE own_order_number = ?1", {argText(v[0])});
}

// GET_NCAR_EXTRA_STR(basic data id, options type): the names of the deal's options of the
// type, joined by commas.
void vsExtraStr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT group_concat(options_name, ', ') FROM (SELECT options_name FROM ncar_options_price "
                 "WHERE cast(basic_data_id AS text) = ?1 AND options_type = ?2 ORDER BY options_price_id)",
                 {argText(v[0]), argText(v[1])});
}

// GET_CAR_COLOR_DESC(basic data id) and GET_CAR_CARPET_DESC(basic data id): the colour and
// the trim chosen for the deal.
void vsColourDesc(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT options_name FROM ncar_options_price WHERE cast(basic_data_id AS text) = ?1 AND "
                 "options_type = 'C' ORDER BY options_price_id LIMIT 1",
                 {argText(v[0])});
}

void vsCarpetDesc(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT options_name FROM ncar_options_price WHERE cast(basic_data_id AS text) = ?1 AND "
                 "options_type = 'K' ORDER BY options_price_id LIMIT 1",
                 {argText(v[0])});
}

// NCAR_PRICE_PCK.GET_NCAR_SELL_PRICE(kind, basic data id): the full sell price after the
// three discounts, net (kind 3) or gross (kind 4).
void vsSellPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString kind = argText(v[0]);
    if (kind != u"3" && kind != u"4") {
        sqlite3_result_null(ctx);
        return;
    }
    scalarResult(
        ctx,
        kind == u"3"
            ? "SELECT nvl(list_price_full_ne, 0) - nvl(discount_price_dealer_ne, 0) - "
              "nvl(discount_price_action_ne, 0) - nvl(discount_price_fleet_ne, 0) FROM vehicle_order "
              "WHERE cast(basic_data_id AS text) = ?1"
            : "SELECT nvl(list_price_full_br, 0) - nvl(discount_price_dealer_br, 0) - "
              "nvl(discount_price_action_br, 0) - nvl(discount_price_fleet_br, 0) FROM vehicle_order "
              "WHERE cast(basic_data_id AS text) = ?1",
        {argText(v[1])});
}

// VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, claim[, ..., 'y']): the factual net price of a
// claim: the sum of its division rows; with 'y' the stored factual price when it has none.
void vsClaimFactDiv(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const QString storedWhenNone = argc >= 5 ? argText(v[4]) : QString();
    scalarResult(
        ctx,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM vhc_claim_divide d WHERE d.claim_id = c.claim_id) THEN "
        "(SELECT sum(d.amount) FROM vhc_claim_divide d WHERE d.claim_id = c.claim_id) WHEN ?2 = 'y' THEN "
        "c.netto_price_fact ELSE 0 END FROM vhc_claim c WHERE c.claim_id = ?1",
        {argText(v[1]), storedWhenNone});
}

// def_decimal(currency) and curr_code(currency): the decimals and the ISO code.
void vsCurrencyDecimals(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT dec FROM currency WHERE currency_id = ?1", {argText(v[0])});
}

void vsCurrencyCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT iso_code FROM currency WHERE currency_id = ?1", {argText(v[0])});
}

// free_deposit(invoice, 'y'): what is still to offset of a deposit invoice, in the local
// currency: its local gross less the local amounts of the offsets on issued invoices and of
// its credit notes; a cancelled one and a credit note hold nothing.
void vsFreeDepositLocal(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT CASE WHEN i.inv_st_id IS NOT NULL OR i.inv_std_id IS NOT NULL THEN 0 ELSE "
        "max(0, round(nvl(i.inv_value, 0) + nvl(i.tax_value, 0) + coalesce((SELECT sum(nvl(o.netto, 0) + "
        "nvl(o.tax_value, 0)) FROM inv_item o JOIN invoice oi ON oi.inv_id = o.inv_id WHERE o.temptype_id = "
        "20 AND oi.proforma IS NULL AND o.original_inv_id = i.inv_id), 0) + coalesce((SELECT "
        "sum(nvl(c.inv_value, 0) + nvl(c.tax_value, 0)) FROM invoice c WHERE c.inv_std_id = i.inv_id AND "
        "c.proforma IS NULL), 0), 2)) END FROM invoice i WHERE i.inv_id = ?1",
        {argText(v[0])});
}

// The deposit invoices of a deal's order number (types 85 and 5) for its customer or
// financier, not cancelled and not proforma.
const QString kVsDepositItems = QStringLiteral("from invoice i join inv_item ii on ii.inv_id = i.inv_id "
                                               "where i.order_no = :o and i.inv_type_id in (85, 5) "
                                               "and i.inv_st_id is null and i.inv_std_id is null and "
                                               "i.proforma is null and ii.temptype_id not in (8, 20) "
                                               "and i.cus_id in (:c, :f)");

// VHC_PRICE_PCK.VHC_PREINVOICE_TAX_DIFF: 1 when a deposit item of the order was
// invoiced with another VAT code than the one given.
QJsonObject vsPreinvoiceTaxDiff(Database &db, const ProcedureCall &call)
{
    const qint64 n = integer(firstRow(db,
                                      QStringLiteral("select count(*) n ") + kVsDepositItems +
                                          QStringLiteral(" and nvl(ii.tax_id, 0) <> :t"),
                                      {{"o", call.value("pORDER_NO")},
                                       {"c", integer(call.value("pCUSTOMER_ID"))},
                                       {"f", integer(call.value("pFINANCIER_ID"))},
                                       {"t", integer(call.value("pTAX_ID"))}})
                                 .value(QStringLiteral("n")));
    return {{QStringLiteral("result"), n > 0 ? 1 : 0}};
}

// VHC_PRICE_PCK.VHC_DEPOSIT_PRICE_FULL: the gross of the order's deposit invoices; with a
// calculation currency, their values in it.
QJsonObject vsDepositPriceFull(Database &db, const ProcedureCall &call)
{
    const qint64 currency = integer(call.value("pCALC_CURRENCY_ID"));
    const QJsonObject row = firstRow(
        db,
        (currency > 0 ? QStringLiteral("select nvl(sum(ii.calculation_value_br), 0) v ")
                      : QStringLiteral("select nvl(sum(nvl(ii.netto, 0) + nvl(ii.tax_value, 0)), 0) v ")) +
            kVsDepositItems +
            (currency > 0 ? QStringLiteral(" and ii.calculation_currency_id = :k") : QString()),
        {{"o", call.value("pOWN_ORDER_NUMBER")},
         {"c", integer(call.value("pCUS_ID"))},
         {"f", integer(call.value("pFINANCE_ID"))},
         {"k", currency}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("v"))}};
}

// UPDATE_INV_CALC_CURRENCY: the calculation currency, rate and gross value of a deposit
// invoice of the order.
QJsonObject vsUpdateInvCalcCurrency(Database &db, const ProcedureCall &call)
{
    SetDepositCalculationCurrency(
        db, call.userId, integer(call.value("pINV_ID")), text(call.value("pORDER_NO")),
        {vsIdOrNull(call, "pCALCULATION_CURRENCY_ID"), call.value("pCALCULATION_CURRENCY_RATE"),
         call.value("pCALCULATION_VALUE_BR")});
    return {};
}

// NCAR_PRICE_PCK.INIT_CLEAR: the session's price working state starts empty; the stand-in
// keeps none between calls.
QJsonObject vsPriceInitClear(Database &, const ProcedureCall &)
{
    return {};
}

// VHC_DISCOUNT_PCK.CHANGE_VHC_DISCOUNT_MODEL: the deal (new, else used) takes the model's
// discount items in place of its own (theirs are kept with the deleted mark), in the
// model's order and with its calculation-from links, their values 0; the model is
// recorded on the deal.
QJsonObject vsChangeDiscountModel(Database &db, const ProcedureCall &call)
{
    const bool newVehicle = !text(call.value("pNCAR_BASIC_DATA_ID")).isEmpty();
    const QJsonObject deal = vsDeal(db, call, newVehicle ? "pNCAR_BASIC_DATA_ID" : "pUCAR_BASIC_DATA_ID");
    const qint64 model = integer(call.value("pMODEL_ID"));
    if (model <= 0)
        throw vsRefusal(QStringLiteral("Nincs engedmény modell megadva."));
    if (firstRow(db, QStringLiteral("select id from vhc_discount_model where id = :m and deleted is null"), {{"m", model}})
            .isEmpty())
        throw vsRefusal(QStringLiteral("Nincs ilyen engedmény modell: {%1}").arg(model));
    vsRequireState(deal, {0, 1, 2, 3}, QStringLiteral("engedmény modell"));
    const QString ownerColumn = newVehicle ? QStringLiteral("ncar_basic_data_id") : QStringLiteral("ucar_basic_data_id");
    const QString owner = text(deal.value(QStringLiteral("basic_data_id")));
    execute(db,
            QStringLiteral("delete from vhc_discount_from where id in (select id from vhc_discount where %1 = :o)")
                .arg(ownerColumn),
            {{"o", owner}});
    execute(db, QStringLiteral("update vhc_discount set deleted = 'y' where %1 = :o and deleted is null").arg(ownerColumn),
            {{"o", owner}});
    QHash<qint64, qint64> copies;
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select id, discount_type_id, description, memo, position, fix_value, inv_item, "
                               "print_percents, print_disc_base from vhc_discount_model_item where model_id = :m and "
                               "deleted is null order by position"),
                {{"m", model}})) {
        const qint64 id = nextKey(db, "vhc_discount", "id");
        copies.insert(integer(item.value(QStringLiteral("id"))), id);
        execute(db,
                QStringLiteral("insert into vhc_discount (id, guid, %1, discount_type_id, description, memo, position, "
                               "fix_value, inv_item, print_percents, print_disc_base, discount, discount_value_ne, "
                               "discount_value_br) values (:i, :g, :o, :t, :d, :me, :p, :f, :ii, :pp, :pb, 0, 0, 0)")
                    .arg(ownerColumn),
                {{"i", id},
                 {"g", QUuid::createUuid().toString(QUuid::Id128).toUpper()},
                 {"o", owner},
                 {"t", item.value(QStringLiteral("discount_type_id"))},
                 {"d", item.value(QStringLiteral("description"))},
                 {"me", item.value(QStringLiteral("memo"))},
                 {"p", item.value(QStringLiteral("position"))},
                 {"f", item.value(QStringLiteral("fix_value"))},
                 {"ii", item.value(QStringLiteral("inv_item"))},
                 {"pp", item.value(QStringLiteral("print_percents"))},
                 {"pb", item.value(QStringLiteral("print_disc_base"))}});
    }
    for (auto it = copies.cbegin(); it != copies.cend(); ++it)
        for (const QJsonObject &link :
             select(db, QStringLiteral("select from_id from vhc_discount_model_item_from where id = :i"), {{"i", it.key()}}))
            if (copies.contains(integer(link.value(QStringLiteral("from_id")))))
                execute(db, QStringLiteral("insert into vhc_discount_from (id, from_id) values (:i, :f)"),
                        {{"i", it.value()}, {"f", copies.value(integer(link.value(QStringLiteral("from_id"))))}});
    execute(
        db,
        QStringLiteral("update vehicle_order set vhc_discount_model_id = :m where vehicle_order_id = :id"),
        {{"m", model}, {"id", vsDealId(deal)}});
    return {};
}

// Whether the user may set a deal's status by hand, as the deal card's status box and the
// list's bulk change do: first-level support, or where the installation lets the status be
// set by hand, the status right with the card's edit right, or the factory data right.
bool vsMaySetStateByHand(Database &db, qint64 user)
{
    if (dealStateSupport(db, user))
        return true;
    if (!dealStateSetting(db, "ncar_cus_stat_man_edit_enabled"))
        return false;
    const auto has = [&](const char *right) { return userHasRight(db, user, QString::fromLatin1(right)); };
    return (has("ncar_func_customer_status_change") && (has("ncar_func_edit") || has("ucar_func_edit"))) ||
           has("ncar_func_factory_data_edit");
}

// The status set by hand (pBY_HAND): any status of the deal's kind.
void vsSetStateByHand(Database &db, const QJsonObject &deal, int target, qint64 user)
{
    if (!vsMaySetStateByHand(db, user))
        refuseDealState(QStringLiteral("the deal's status is set by hand only by first-level support or under "
                                       "\"ncar_func_customer_status_change\""));
    const bool used = text(deal.value(QStringLiteral("new_used_flag"))) == QLatin1String("used");
    if (firstRow(db,
                 QStringLiteral("select 1 x from %1 where id = :s").arg(used ? QStringLiteral("ucar_customer_status")
                                                                        : QStringLiteral("ncar_customer_status")),
                 {{"s", target}})
            .isEmpty())
        throw vsRefusal(QStringLiteral("Nem megengedett vevői státusz: {%1}").arg(target));
}

// UPDATE_NCAR_CUSTOMER_STATUS: the hand-over (invoiced 4 -> handed over 5) and its
// take-back (5 -> 4; a consignment vehicle also from contracted 3), closing (5 -> 6) and
// reopening (6 -> 5) with a row of the closing log each, suspending (0 <-> 90), deleting
// (0 <-> 99) and handing over to another dealer (0, 4 or 5 -> 100) and back (100 -> 0, 4
// or 5); or, with pBY_HAND, the status the card's box or the list's bulk change sets. Each
// step asks what its button asks: suspending, deleting and their undoing the order delete
// right, closing and reopening the closing group, the others the deal card's edit right.
QJsonObject vsUpdateCustomerStatus(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    const int target = int(integer(call.value("pCUSTOMER_STATUS")));
    const int from = vsState(deal);
    const qint64 user = call.userId;
    const auto has = [&](const char *right) { return userHasRight(db, user, QString::fromLatin1(right)); };
    const auto step = [&](bool allowed, const char *what) {
        if (!allowed)
            refuseDealState(QStringLiteral("the deal's status step %1 -> %2 asks %3").arg(from).arg(target).arg(
                QLatin1String(what)));
    };
    const bool edit = has("ncar_func_edit") || has("ucar_func_edit");
    if (isSet(call.value("pBY_HAND")))
        vsSetStateByHand(db, deal, target, user);
    else
        switch (target) {
        case 5:
            vsRequireState(deal, {4, 6, 100}, QStringLiteral("átadás"));
            if (from == 6)
                step(dealStateWorkerGroup(db, user, 12), "the closing group");
            else
                step(edit, "\"ncar_func_edit\"");
            break;
        case 4:
            vsRequireState(deal, {3, 5, 100}, QStringLiteral("átadás törlése"));
            step(edit, "\"ncar_func_edit\"");
            break;
        case 6:
            vsRequireState(deal, {5}, QStringLiteral("lezárás"));
            step(dealStateWorkerGroup(db, user, 12), "the closing group");
            break;
        case 90:
            vsRequireState(deal, {0}, QStringLiteral("felfüggesztés"));
            step(has("ncar_func_order_delete"), "\"ncar_func_order_delete\"");
            break;
        case 99:
            vsRequireState(deal, {0}, QStringLiteral("törlés"));
            step(has("ncar_func_order_delete"), "\"ncar_func_order_delete\"");
            break;
        case 100:
            vsRequireState(deal, {0, 4, 5}, QStringLiteral("átadás más dealernek"));
            step(edit, "\"ncar_func_edit\"");
            break;
        case 0:
            vsRequireState(deal, {90, 99, 100}, QStringLiteral("visszaállítás"));
            if (from == 100)
                step(edit, "\"ncar_func_edit\"");
            else
                step(has("ncar_func_order_delete"), "\"ncar_func_order_delete\"");
            break;
        default:
            throw vsRefusal(QStringLiteral("Nem megengedett vevői státusz: {%1}").arg(target));
        }
    execute(db,
            QStringLiteral("update vehicle_order set customer_status = :s, changed_by_sync = NULL, "
                           "suspended_indicator = decode(:s, 90, 'Y', NULL) where vehicle_order_id = :id"),
            {{"s", target}, {"id", vsDealId(deal)}});
    const bool closing = target == 6 || (target == 5 && vsState(deal) == 6);
    if (closing)
        execute(
            db,
            QStringLiteral(
                "insert into ncar_closing_history (ncar_closing_history_id, basic_data_id, "
                "closing_date, closing_usr_id, closing_usr_name, customer_status) values (:nk, :b, sysdate, "
                ":u, :n, :s)"),
            {{"nk", nextKey(db, "ncar_closing_history", "ncar_closing_history_id")},
             {"b", text(deal.value(QStringLiteral("basic_data_id")))},
             {"u", call.userId},
             {"n", displayNameOf(db, call.userId)},
             {"s", target}});
    return {};
}

// SEND_NCAR_TO_SITE: the deal goes to another site of the dealer, marked as in transfer.
QJsonObject vsSendToSite(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    const qint64 site = integer(call.value("pSITE_ID"));
    if (firstRow(db, QStringLiteral("select site_id from site where site_id = :s"), {{"s", site}}).isEmpty())
        throw vsRefusal(QStringLiteral("Nincs ilyen telephely: {%1}").arg(site));
    execute(db,
            QStringLiteral("update vehicle_order set site_id = :s, transfered_to_other_dealer = :t "
                           "where vehicle_order_id = :id"),
            {{"s", site}, {"t", text(call.value("pTRANSFERED_TO_OTHER_DEALER"))}, {"id", vsDealId(deal)}});
    return {{QStringLiteral("result"), 1}};
}

// NCAR_REQUEST: a deal of another site is taken over to the requesting user's site.
QJsonObject vsRequestFromSite(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = vsDeal(db, call, "pBASIC_DATA_ID");
    const qint64 site = integer(call.value("pOWNSITE"));
    if (site <= 0)
        throw vsRefusal(QStringLiteral("Nincs saját telephely megadva."));
    execute(db,
            QStringLiteral("update vehicle_order set site_id = :s, transfered_to_other_dealer = NULL "
                           "where vehicle_order_id = :id"),
            {{"s", site}, {"id", vsDealId(deal)}});
    return {};
}

// The final contract's date is the one the deal card and the contract steps write
// (contract_date); the reports and the CRM read it as vegszerzodes_date. That name was
// once a column of its own that nobody wrote, so a contract made in the program never
// reached them: it is now the written column under its second name, and a date an
// older database kept only there moves to the written column first.
void vsUnifyContractDate(Database &db)
{
    const QStringList columns = db.tableColumns(QStringLiteral("vehicle_order"));
    const auto has = [&](const char *c) { return columns.contains(QLatin1String(c), Qt::CaseInsensitive); };
    if (!has("contract_date"))
        return;
    if (has("vegszerzodes_date")) {
        db.exec(QStringLiteral("UPDATE vehicle_order SET contract_date = vegszerzodes_date "
                               "WHERE contract_date IS NULL AND vegszerzodes_date IS NOT NULL"));
        db.exec(QStringLiteral("ALTER TABLE vehicle_order DROP COLUMN vegszerzodes_date"));
    }
    // A generated column is not among the table's plain columns: ask for it by its own name.
    if (firstRow(db, QStringLiteral("select 1 x from pragma_table_xinfo('vehicle_order') "
                                    "where lower(name) = 'vegszerzodes_date'"),
                 {})
            .isEmpty())
        db.exec(QStringLiteral("ALTER TABLE vehicle_order ADD COLUMN vegszerzodes_date DATE "
                               "GENERATED ALWAYS AS (contract_date) VIRTUAL"));
}

void setupVehicleSales(AppServer &server)
{
    Database &db = server.database();
    vsUnifyContractDate(db);
    registerSqlFunction(db.handle(), "GET_NCAR_USER_SPEC_PREFIX", 1, SQLITE_UTF8, nullptr, vsUserSpecPrefix);
    registerSqlFunction(db.handle(), "GET_NCAR_GUID_BY_ORDERNO", 1, SQLITE_UTF8, nullptr, vsGuidByOrderNo);
    registerSqlFunction(db.handle(), "GET_NCAR_EXTRA_STR", 2, SQLITE_UTF8, nullptr, vsExtraStr);
    registerSqlFunction(db.handle(), "NCAR_PRICE_PCK__GET_NCAR_SELL_PRICE", 2, SQLITE_UTF8, nullptr,
                        vsSellPrice);
    registerSqlFunction(db.handle(), "GET_CAR_COLOR_DESC", 1, SQLITE_UTF8, nullptr, vsColourDesc);
    registerSqlFunction(db.handle(), "GET_CAR_CARPET_DESC", 1, SQLITE_UTF8, nullptr, vsCarpetDesc);
    // The contract steps ask what the deal cards' contract buttons ask; a contract the card has
    // just made is taken back under the right that made it when a later step of it fails.
    db.registerProcedure(QStringLiteral("NCAR_MAKE_CONTRACT"),
                         anyRightOf({"ncar_func_contract_create", "ucar_func_contract_create"}), &vsMakeContract);
    db.registerProcedure(QStringLiteral("NCAR_MAKE_PRECONTRACT"),
                         anyRightOf({"ncar_func_contract_create", "ucar_func_contract_create"}), &vsMakePrecontract);
    db.registerProcedure(QStringLiteral("DELETE_NCAR_CONTRACT"),
                         anyRightOf({"ncar_func_contract_delete", "ucar_func_contract_delete", "ncar_func_contract_create",
                                     "ucar_func_contract_create"}),
                         &vsDeleteContract);
    db.registerProcedure(QStringLiteral("DELETE_UCAR_CONTRACT"),
                         anyRightOf({"ucar_func_contract_delete", "ucar_func_contract_create"}), &vsDeleteUcarContract);
    // An order's option rows are written by the ordering window and by a quotation.
    const CallDoor optionsEdit =
        anyRightOf({"ncar_func_order_create", "ncar_func_order_edit", "ncar_func_bid_create"});
    db.registerProcedure(QStringLiteral("UPDATE_NCAR_RESERVING_EX"),
                         anyRightOf({"ncar_func_reserving_insert", "ncar_func_reserving_update"}),
                         &vsUpdateReserving);
    db.registerProcedure(
        QStringLiteral("DELETE_NCAR_RESERVING_EX"),
        byData("the reservation's user: another user's reservation asks ncar_func_reserving_delete_oth too; "
               "the status set by hand asks what the card's status box asks",
               {"ncar_func_reserving_delete", "ncar_func_reserving_delete_oth"}),
        &vsDeleteReserving);
    db.registerProcedure(QStringLiteral("DELETE_NCAR_EXPIRED_RESERVING"),
                         anyRightOf({"ncar_func_reserving_delete"}), &vsDeleteExpiredReserving);
    db.registerProcedure(QStringLiteral("UPDATE_NCAR_CUSTOMER_STATUS"),
                         byData("the step the status takes",
                                {"ncar_func_edit", "ucar_func_edit", "ncar_func_order_delete",
                                 "ncar_func_customer_status_change", "ncar_func_factory_data_edit"}),
                         &vsUpdateCustomerStatus);
    db.registerProcedure(QStringLiteral("SEND_NCAR_TO_SITE"),
                         anyRightOf({"ncar_func_send_to_other_site", "ucar_func_send_to_other_site"}),
                         &vsSendToSite);
    db.registerProcedure(QStringLiteral("NCAR_REQUEST"),
                         anyRightOf({"ncar_func_receive_from_site", "ucar_func_receive_from_site"}),
                         &vsRequestFromSite);
    db.registerProcedure(QStringLiteral("SET_NCAR_EXPORT_TYPE"),
                         anyRightOf({"ncar_func_edit", "ncar_func_bid_create"}), &vsSetExportType);
    db.registerProcedure(QStringLiteral("SET_UCAR_EXPORT_TYPE"), anyRightOf({"ucar_func_edit"}),
                         &vsSetExportType);
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.GET_NCAR_BASIC_TYPE"), anyUser(AnyUser::Lookup), &vsBasicType);
    db.registerProcedure(QStringLiteral("NCAR_CAN_MODE"),
                         anyUser(AnyUser::Lookup, "the deal's contract mode by its status"), &vsCanMode);
    db.registerProcedure(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_UPD_PRICES"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"}),
                         &vsUpdatePrices);
    db.registerProcedure(QStringLiteral("RECALCULATE_NCAR_PRICES"), anyRightOf({"ncar_func_order_edit"}),
                         &vsRecalculatePrices);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_INS"), optionsEdit,
                         &vsOptionsPriceIns);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_INS"), optionsEdit,
                         &vsOptionsPriceTmpIns);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_DEL"), optionsEdit,
                         &vsOptionsPriceDel);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_DEL"), optionsEdit,
                         &vsOptionsPriceTmpDel);
    db.registerProcedure(QStringLiteral("GET_COLOUR_ID"), anyRightOf({"ncar_func_edit", "ucar_func_edit"}), &vsColourId);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.CHANGE_VHC_DISCOUNT_MODEL"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"}),
                         &vsChangeDiscountModel);
    db.registerProcedure(
        QStringLiteral("VHC_PRICE_PCK.VHC_PREINVOICE_TAX_DIFF"),
        anyUser(AnyUser::Lookup, "whether a deposit of the order was invoiced at another VAT code"),
        &vsPreinvoiceTaxDiff);
    db.registerProcedure(QStringLiteral("VHC_PRICE_PCK.VHC_DEPOSIT_PRICE_FULL"),
                         anyUser(AnyUser::Lookup, "the gross of the order's deposit invoices"),
                         &vsDepositPriceFull);
    db.registerProcedure(QStringLiteral("UPDATE_INV_CALC_CURRENCY"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit", "inv_edit"}),
                         &vsUpdateInvCalcCurrency);
    db.registerProcedure(
        QStringLiteral("NCAR_PRICE_PCK.INIT_CLEAR"),
        anyUser(AnyUser::WorkingRows, "the session's price working state, of which the stand-in keeps none"),
        &vsPriceInitClear);
    for (int arguments : {2, 5})
        registerSqlFunction(db.handle(), "VHC_PRICE_PCK__VHC_CLAIM_PRICE_FACT_DIV", arguments, SQLITE_UTF8,
                            nullptr, vsClaimFactDiv);
    registerSqlFunction(db.handle(), "DEF_DECIMAL", 1, SQLITE_UTF8, nullptr, vsCurrencyDecimals);
    registerSqlFunction(db.handle(), "CURR_CODE", 1, SQLITE_UTF8, nullptr, vsCurrencyCode);
    registerSqlFunction(db.handle(), "FREE_DEPOSIT", 2, SQLITE_UTF8, nullptr, vsFreeDepositLocal);
}

} // namespace

const qiro::server::AreaRegistration vehicleSalesArea("vehiclesales", &setupVehicleSales);

} // namespace qiro::server
