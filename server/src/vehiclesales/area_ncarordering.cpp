// New-vehicle ordering on the reference server: the vehicle interface's registration tax
// and property duty of a coded vehicle, from the stand-in's tariff tables (a vehicle the
// tariff has no row for costs nothing; a document without the values the tariff needs is
// refused), the price conversion the type search uses, and the order form's temporary order
// record: made from a catalogue type, updated from the order page, written as vehicle orders
// and deleted. Only its maker reaches a temporary record; creating orders needs the right.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "ncaroptionreprice.h"
#include "ncartemporder.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <cmath>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Builds the refusal and leaves the throwing to the caller, so a call site reads "throw
// noRefusal(...)" and the compiler sees the path end there.
DatabaseError noRefusal(const QString &what)
{
    // The code stands twice, in the message text and as the number. Change both together, or a
    // reader of the text and a reader of the number will see different errors.
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// Gives the first call parameter as an object once the named members are known to be present. It
// stops at the first one missing, in the order of the list, so the message names a single value
// even when several are absent.
QJsonObject noDocument(const QJsonArray &p, std::initializer_list<const char *> required)
{
    // QJsonArray::at gives undefined beyond the end and toObject turns a non-object into an empty
    // object, so a call without a document ends in the refusal for the first required name.
    const QJsonObject doc = p.at(0).toObject();
    // The test is for undefined, which in Qt is not the same as a JSON null: what matters here is
    // that the member is there, not that its content is usable.
    for (const char *name : required)
        if (memberOf(doc, QLatin1String(name)).isUndefined())
            throw noRefusal(QStringLiteral("Hiányzó érték: %1").arg(QLatin1String(name)));
    return doc;
}

// Looks up one fixed amount. The row must fit the category, the fuel, the emission class and the
// capacity at once. Ranges are matched with SQL between, so both ends belong to the range.
QJsonValue noRegTax(Database &db, const QJsonArray &p)
{
    // The four names are the same four bound in the query below. A new condition in the query
    // needs its member listed here too, or a missing value would take part in the lookup instead
    // of being refused.
    const QJsonObject doc = noDocument(p, {"vehicle_category_code", "fuel_type_code",
                                           "exhaust_emission_standard_code", "engine_cylinder_capacity"});
    // A row for the fuel itself wins over the row for any fuel.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select amount from vhc_reg_tax_tariff where vehicle_category_code = :cat and "
                       "fuel_type_code in (:fuel, 0) and :emission between emission_from and emission_to and "
                       ":capacity between capacity_from and capacity_to order by fuel_type_code desc"),
        {{"cat", integer(memberOf(doc, QStringLiteral("vehicle_category_code")))},
         {"fuel", integer(memberOf(doc, QStringLiteral("fuel_type_code")))},
         {"emission", integer(memberOf(doc, QStringLiteral("exhaust_emission_standard_code")))},
         {"capacity", decimalNumber(memberOf(doc, QStringLiteral("engine_cylinder_capacity")))}});
    // With no matching row the amount is absent and counts as 0, so the tax is 0 rather than an
    // error. llround rounds halves away from zero: 1234.5 becomes 1235. The result goes out as a
    // whole number.
    return qint64(std::llround(decimalNumber(row.value(QStringLiteral("amount")))));
}

// Unlike the registration tax, the tariff row holds a rate per kW, so the engine power is used
// twice: to find the band and to multiply the rate.
QJsonValue noPropertyTax(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = noDocument(p, {"vehicle_category_code", "product_year", "engine_power_kw"});
    const double kw = decimalNumber(memberOf(doc, QStringLiteral("engine_power_kw")));
    // Both ends of a band match and nothing orders the rows, so the bands of a category must not
    // overlap or touch at the same value. Otherwise the row taken is left to SQLite.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select amount_per_kw from vhc_property_tax_tariff where vehicle_category_code = :cat and "
            ":age between age_from and age_to and :kw between kw_from and kw_to"),
        {{"cat", integer(memberOf(doc, QStringLiteral("vehicle_category_code")))},
         {"age", integer(memberOf(doc, QStringLiteral("product_year")))},
         {"kw", kw}});
    // The product is rounded, not the rate: 345 per kW at 77.5 kW is 26737.5, which gives 26738.
    // No matching row makes the rate 0 and so the duty 0.
    return qint64(std::llround(decimalNumber(row.value(QStringLiteral("amount_per_kw"))) * kw));
}

// VHC_PRICE_PCK.CALCULATE_PRICE_CURR_WITH_RATE(amount, from currency, from rate, to
// currency, to rate): the amount in the other currency through the home currency; a rate of
// 0 or none is the currency's latest daily rate, the home currency's is 1.
void noPriceCurrWithRate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Result is amount * f.r / t.r: 100 at rate 400 into a currency at rate 320 is 100 * 400 / 320
    // = 125. Equal currencies return the amount untouched, whatever rates were given, and two null
    // currencies count as equal. A currency without a usable rate makes its r null and so the
    // whole result null. Of several rates on the latest day the highest rate_id wins. The casts
    // are needed because the arguments are passed on as text.
    scalarResult(
        ctx,
        "SELECT CASE WHEN ?1 IS NULL THEN NULL "
        "WHEN coalesce(cast(?2 AS INTEGER), 0) = coalesce(cast(?4 AS INTEGER), 0) THEN cast(?1 AS REAL) "
        "ELSE cast(?1 AS REAL) * f.r / t.r END FROM "
        "(SELECT CASE WHEN coalesce(cast(?3 AS REAL), 0) <> 0 THEN cast(?3 AS REAL) "
        "WHEN ?2 IS NULL OR cast(?2 AS INTEGER) = def_currency() THEN 1.0 ELSE (SELECT rate FROM rate "
        "WHERE currency_id = cast(?2 AS INTEGER) ORDER BY curr_date DESC, rate_id DESC LIMIT 1) END r) f, "
        "(SELECT CASE WHEN coalesce(cast(?5 AS REAL), 0) <> 0 THEN cast(?5 AS REAL) "
        "WHEN ?4 IS NULL OR cast(?4 AS INTEGER) = def_currency() THEN 1.0 ELSE (SELECT rate FROM rate "
        "WHERE currency_id = cast(?4 AS INTEGER) ORDER BY curr_date DESC, rate_id DESC LIMIT 1) END r) t",
        {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3]), argText(v[4])});
}

// --- The temporary order record (NCAR_DATAS_PCK) -----------------------------------------------

// The head's columns the update takes, by parameter.
constexpr std::pair<const char *, const char *> kNoHeadParams[] = {
    {"porder_type", "order_type"},
    {"pbrand_id", "brand_id"},
    {"pmodel_id", "model_id"},
    {"pmodel_year_id", "model_year_id"},
    {"pcar_type_id", "car_type_id"},
    {"pdesign_id", "design_id"},
    {"pncar_motortype_id", "ncar_motortype_id"},
    {"pgear_id", "gear_id"},
    {"pdrive_id", "drive_id"},
    {"pEXPECTED_ARRIVAL_DATE", "expected_arrival_date"},
    {"pKSH_ID", "ksh_id"},
    {"pSELL_TAX_ID", "sell_tax_id"},
    {"pSELL_CURRENCY_ID", "sell_currency_id"},
    {"pSELL_CURRENCY_RATE", "sell_currency_rate"},
    {"pPURC_TAX_ID", "purc_tax_id"},
    {"pPURC_CURRENCY_ID", "purc_currency_id"},
    {"pPURC_CURRENCY_RATE", "purc_currency_rate"},
    {"pREG_VAT_TAX_ID", "reg_vat_tax_id"},
    {"pREG_VAT_CURRENCY_ID", "reg_vat_currency_id"},
    {"pREG_VAT_CURRENCY_RATE", "reg_vat_currency_rate"},
    {"pREG_VAT_PRICE_NE", "reg_vat_price_ne"},
    {"pREG_VAT_PRICE_BR", "reg_vat_price_br"},
    {"pPURCHASE_PRICE_FIX_NE", "purchase_price_fix_ne"},
    {"pPURCHASE_PRICE_FIX_BR", "purchase_price_fix_br"},
    {"pPURCHASE_PRICE_BASE_NE", "purchase_price_base_ne"},
    {"pPURCHASE_PRICE_BASE_BR", "purchase_price_base_br"},
    {"pPURCHASE_PRICE_FULL_NE", "purchase_price_full_ne"},
    {"pPURCHASE_PRICE_FULL_BR", "purchase_price_full_br"},
    {"pLIST_PRICE_BASE_NE", "list_price_base_ne"},
    {"pLIST_PRICE_BASE_BR", "list_price_base_br"},
    {"pLIST_PRICE_FULL_NE", "list_price_full_ne"},
    {"pLIST_PRICE_FULL_BR", "list_price_full_br"},
    {"pARRES_LENT", "arres_lent"},
    {"pARRES_FENT", "arres_fent"},
    {"pALLOW_VARIABLE_MARGIN", "allow_variable_margin"},
    {"pfelelos_userid", "felelos_userid"},
    {"pfajta", "fajta"},
    {"pmemo", "memo"},
    {"pFACTORY_ORDER_NUMBER", "factory_order_number"},
    {"PCOLOR_CODE", "color_code"},
    {"PORDER_CODE", "order_code"},
    {"PMODEL_CODE", "model_code"},
    {"PSCORE", "score"},
};

// The vehicle order's columns a written record fills, from the record's columns.
constexpr std::pair<const char *, const char *> kNoOrderColumns[] = {
    {"brand_id", "brand_id"},
    {"basic_type_id", "basic_type_id"},
    {"model_id", "model_id"},
    {"model_year_id", "model_year_id"},
    {"car_type_id", "car_type_id"},
    {"design_id", "design_id"},
    {"ncar_motortype_id", "ncar_motortype_id"},
    {"gear_id", "gear_id"},
    {"drive_id", "drive_id"},
    {"ksh_id", "ksh_id"},
    {"fajta", "fajta"},
    {"model_code", "model_code"},
    {"color_code", "color_code"},
    {"arres_lent", "arres_lent"},
    {"arres_fent", "arres_fent"},
    {"sell_tax_id", "sell_tax_id"},
    {"sell_currency_id", "sell_currency_id"},
    {"sell_currency_rate", "sell_currency_rate"},
    {"purc_tax_id", "purc_tax_id"},
    {"purc_currency_id", "purc_currency_id"},
    {"purc_currency_rate", "purc_currency_rate"},
    {"reg_vat_tax_id", "reg_vat_tax_id"},
    {"list_price_base_ne", "list_price_base_ne"},
    {"list_price_base_br", "list_price_base_br"},
    {"list_price_full_ne", "list_price_full_ne"},
    {"list_price_full_br", "list_price_full_br"},
    {"purchase_price_base_ne", "purchase_price_base_ne"},
    {"purchase_price_base_br", "purchase_price_base_br"},
    {"purchase_price_full_br", "purchase_price_full_br"},
    {"expected_arrival_date", "expected_arrival_date"},
    {"salesman_usr_id", "felelos_userid"},
    {"memo", "memo"},
};

// The columns an option row keeps between the record and the order.
QString noOptionColumns()
{
    // This one list is put into both the insert and the select side of the copying statements, as
    // arg() replaces both places of %1, so the columns cannot get out of step. A name added here
    // must exist in ncar_options_price and in ncar_options_price_tmp. Quantity and position are
    // not in it: noRead sets them itself and the order's rows do without.
    return QStringLiteral(
        "options_id, options_type, options_name, arres_fent, arres_lent, sell_tax_id, "
        "sell_currency_id, sell_currency_rate, sell_price_ne, sell_price_br, purc_tax_id, "
        "purc_currency_id, purc_currency_rate, purc_price_ne, purc_price_br, kotelezo_extra_id");
}

// The head of the call's head id that the caller made; refused (-20900) otherwise.
QJsonObject noHead(Database &db, const ProcedureCall &call)
{
    // The row returned is a snapshot taken before any change. The calling methods take head_id
    // from it rather than from the parameter, so they work on the very record whose maker was
    // compared.
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from ncar_basic_datas_tmp where head_id = :h"),
                 {{"h", integer(call.value("phead_id"))}});
    // A record that does not exist and one made by somebody else give the same refusal, so the
    // caller cannot tell them apart.
    if (head.isEmpty() || integer(head.value(QStringLiteral("create_user_id"))) != call.userId)
        throw noRefusal(
            QStringLiteral("Nincs ilyen ideiglenes rendelés: {%1}").arg(integer(call.value("phead_id"))));
    return head;
}

// NCAR_BASIC_DATAS_TMP_READ_ORD: a new temporary order of an orderable catalogue type, with
// the type's vehicle data, VAT codes, currencies, rates, prices and margins, and its series
// equipment as option rows.
QJsonObject noReadOrd(Database &db, const ProcedureCall &call)
{
    // Either right is enough, since the record made here may later become a new order or, when
    // pBASIC_DATA_ID is given, a change of an existing one. noWrite decides which.
    if (!userHasRight(db, call.userId, QStringLiteral("ncar_func_order_create")) &&
        !userHasRight(db, call.userId, QStringLiteral("ncar_func_order_edit")))
        throw SecurityError(QStringLiteral("Nincs jogosultsága új jármű rendeléshez."));
    const qint64 type = integer(call.value("pBASIC_TYPE_ID"));
    // A type whose rendelheto is null counts as orderable, and a small "y" does too; other values
    // shut it out. This must come before ncarTempOrderOfType, which does not look at the flag.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select * from ncar_basic_type where basic_type_id = :t and nvl(upper(rendelheto), 'Y') = 'Y'"),
        {{"t", type}});
    if (row.isEmpty())
        throw noRefusal(QStringLiteral("A típus nem rendelhető: {%1}").arg(type));
    // A pBASIC_DATA_ID without a key is passed on as a real null. That matters later: noWrite
    // takes a non-empty basic_data_id in the head as the sign that an existing order is to be
    // changed.
    return {{QStringLiteral("phead_id"), ncarTempOrderOfType(db, type,
                                                             keyOrNull(call.value("pBASIC_DATA_ID")).isNull()
                                                                 ? QJsonValue()
                                                                 : call.value("pBASIC_DATA_ID"),
                                                             isSet(call.value("pbid")), call.userId)}};
}

// NCAR_BASIC_DATAS_TMP_READ: an existing vehicle order into a new temporary record, with its
// option rows; a copy (pcopy) is a record for a new order, pbid marks one for a quotation.
QJsonObject noRead(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("ncar_func_order_edit")))
        throw SecurityError(QStringLiteral("Nincs jogosultsága új jármű rendelés módosításához."));
    // The key is compared as text, so the parameter may come as a number or as a string. An empty
    // key is refused below even if the query should find something.
    const QString key = text(call.value("pBASIC_DATA_ID"));
    const QJsonObject order =
        firstRow(db,
                 QStringLiteral("select * from vehicle_order where cast(basic_data_id as text) = :b and "
                                "new_used_flag = 'new'"),
                 {{"b", key}});
    if (key.isEmpty() || order.isEmpty())
        throw noRefusal(QStringLiteral("Nincs ilyen új jármű rendelés: {%1}").arg(key));
    // A copy drops the three values that tie the record to its source: basic_data_id,
    // own_order_number and factory_order_number. With basic_data_id null, noWrite makes new orders
    // from it instead of changing the source order.
    const bool copy = isSet(call.value("pcopy"));
    qint64 head = 0;
    // The head, its values and its option rows are written under one savepoint, so a failure
    // midway does not leave a half-filled record behind. The variable head is declared outside
    // because the answer needs it afterwards.
    inSavepoint(db, QStringLiteral("ncar_read"), [&] {
        head = nextKey(db, "ncar_basic_datas_tmp", "head_id");
        // The row has to exist first, as the loop after it fills the remaining columns by updates
        // on head_id. create_user_id is what lets the caller reach the record later through
        // noHead.
        execute(
            db,
            QStringLiteral("insert into ncar_basic_datas_tmp (head_id, basic_data_id, own_order_number, bid, "
                           "factory_order_number, create_user_id) values (:h, :b, :o, :bid, :f, :u)"),
            {{"h", head},
             {"b", copy ? QJsonValue() : QJsonValue(key)},
             {"o", copy ? QJsonValue() : order.value(QStringLiteral("own_order_number"))},
             {"bid", isSet(call.value("pbid")) ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
             {"f", copy ? QJsonValue() : order.value(QStringLiteral("factory_order_number"))},
             {"u", call.userId}});
        // The table is written for record to order and is read backwards here: the value comes
        // from the order's column and goes into the record's. For the last but one pair,
        // salesman_usr_id of the order fills felelos_userid of the record.
        for (const auto &[column, source] : kNoOrderColumns)
            execute(db,
                    QStringLiteral("update ncar_basic_datas_tmp set %1 = :v where head_id = :h")
                        .arg(QLatin1String(source)),
                    {{"v", order.value(QLatin1String(column))}, {"h", head}});
        // The rows are looked up by the order's own basic_data_id value, not by the text key of
        // the call.
        for (const QJsonObject &option : select(
                 db,
                 QStringLiteral("select options_price_id from ncar_options_price where basic_data_id = :b"),
                 {{"b", order.value(QStringLiteral("basic_data_id"))}}))
            execute(db,
                    QStringLiteral(
                        "insert into ncar_options_price_tmp (item_id, head_id, order_quantity, position, %1) "
                        "select :i, :h, 0, 1, %1 from ncar_options_price where options_price_id = :o")
                        .arg(noOptionColumns()),
                    {{"i", nextKey(db, "ncar_options_price_tmp", "item_id")},
                     {"h", head},
                     {"o", option.value(QStringLiteral("options_price_id"))}});
    });
    return {{QStringLiteral("phead_id"), head},
            {QStringLiteral("pBASIC_TYPE_ID"), integer(order.value(QStringLiteral("basic_type_id")))}};
}

// NCAR_BASIC_DATAS_TMP_UPD: the order page's values into the head.
QJsonObject noUpdate(Database &db, const ProcedureCall &call)
{
    // The owner is checked before the first update, so a refused call changes nothing.
    const QJsonObject head = noHead(db, call);
    // Just the parameters present in the call are written; the other columns keep their values. A
    // call with pmemo alone runs one update. The table has no entry for create_user_id,
    // basic_data_id or bid, so this procedure cannot pass a record to another user or change which
    // way noWrite takes.
    for (const auto &[param, column] : kNoHeadParams) {
        if (!call.find(QLatin1String(param)))
            continue;
        // SQL cannot bind a column name, so it is put into the text. It comes from the constant
        // table, not from the call; the value itself is bound.
        execute(db,
                QStringLiteral("update ncar_basic_datas_tmp set %1 = :v where head_id = :h")
                    .arg(QLatin1String(column)),
                {{"v", call.value(param)}, {"h", head.value(QStringLiteral("head_id"))}});
    }
    return {};
}

// NCAR_BASIC_DATAS_TMP_DEL: the head and its option rows go.
QJsonObject noDelete(Database &db, const ProcedureCall &call)
{
    // noHead throws when the record is not the caller's, before anything is deleted.
    const qint64 head = integer(noHead(db, call).value(QStringLiteral("head_id")));
    // Option rows go before the head. Were it the other way round and the second delete failed,
    // the leftover rows could no longer be reached, since noHead finds a record by its head row.
    execute(db, QStringLiteral("delete from ncar_options_price_tmp where head_id = :h"), {{"h", head}});
    execute(db, QStringLiteral("delete from ncar_basic_datas_tmp where head_id = :h"), {{"h", head}});
    return {};
}

// The record's option rows as the order's: every row but colours and upholsteries, with the
// colour row given and the upholstery of its position.
void noCopyOptions(Database &db, qint64 headId, const QJsonObject &colour, qint64 basicDataId)
{
    // Picks the rows of one vehicle. Take series rows S, colours red at position 1 and blue at
    // position 2, and an upholstery K at each position: a blue vehicle gets the S rows, blue and
    // the K of position 2. The colour is matched by item_id, so two colours at the same position
    // do not both get in.
    for (const QJsonObject &option :
         select(db,
                QStringLiteral("select * from ncar_options_price_tmp where head_id = :h and (options_type not "
                               "in ('C', 'K') or item_id = :c or (options_type = 'K' and position = :p))"),
                {{"h", headId},
                 {"c", colour.value(QStringLiteral("item_id"))},
                 {"p", integer(colour.value(QStringLiteral("position")))}}))
        execute(db,
                QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, %1) select "
                               ":i, :b, %1 from ncar_options_price_tmp where item_id = :item")
                    .arg(noOptionColumns()),
                {{"i", nextKey(db, "ncar_options_price", "options_price_id")},
                 {"b", basicDataId},
                 {"item", option.value(QStringLiteral("item_id"))}});
}

// The vehicle order takes the record's vehicle, prices and plan as they stand.
void noTakeHead(Database &db, const QJsonObject &head, qint64 vehicleOrderId)
{
    // Columns are overwritten even when the record's value is null, so a value cleared on the
    // order page is cleared in the order as well. factory_order_number is not in the table,
    // because it can differ between the vehicles of one record; the callers that need it write it
    // themselves.
    for (const auto &[column, source] : kNoOrderColumns)
        execute(db,
                QStringLiteral("update vehicle_order set %1 = :v where vehicle_order_id = :i")
                    .arg(QLatin1String(column)),
                {{"v", head.value(QLatin1String(source))}, {"i", vehicleOrderId}});
}

// A record of an existing order (not a copy) changes that order: its values and its option
// rows are the record's; porders names it and pguid is its key.
QJsonObject noWriteChange(Database &db, const ProcedureCall &call, const QJsonObject &head,
                          const QList<QJsonObject> &colours)
{
    // This right is checked here because noWrite hands over before its own check for creating
    // orders.
    if (!userHasRight(db, call.userId, QStringLiteral("ncar_func_order_edit")))
        throw SecurityError(QStringLiteral("Nincs jogosultsága új jármű rendelés módosításához."));
    // The order is looked up again, since it may have gone since the record was made. In that case
    // the change is refused rather than updating no row in silence.
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select vehicle_order_id, basic_data_id, own_order_number from vehicle_order where "
                       "cast(basic_data_id as text) = :b and new_used_flag = 'new'"),
        {{"b", text(head.value(QStringLiteral("basic_data_id")))}});
    if (order.isEmpty())
        throw noRefusal(QStringLiteral("Nincs ilyen új jármű rendelés: {%1}")
                            .arg(text(head.value(QStringLiteral("basic_data_id")))));
    const qint64 key = integer(order.value(QStringLiteral("basic_data_id")));
    // Values and option rows change under one savepoint. Without it, a failure after the delete
    // could leave the order with no option rows.
    inSavepoint(db, QStringLiteral("ncar_write_change"), [&] {
        noTakeHead(db, head, integer(order.value(QStringLiteral("vehicle_order_id"))));
        execute(db, QStringLiteral("update vehicle_order set factory_order_number = :f where vehicle_order_id = :i"),
                {{"f", head.value(QStringLiteral("factory_order_number"))},
                 {"i", order.value(QStringLiteral("vehicle_order_id"))}});
        // The old rows must go first: the copied ones are stored under the same key, so deleting
        // afterwards would take them too, and not deleting would leave both sets.
        execute(db, QStringLiteral("delete from ncar_options_price where basic_data_id = :b"), {{"b", key}});
        // colours.first() relies on noWrite having refused an empty list. It is the colour with
        // the lowest position, then the lowest item_id; further colours of the record are not
        // carried into the order.
        noCopyOptions(db, integer(head.value(QStringLiteral("head_id"))), colours.first(), key);
    });
    // Here pguid is the order's basic_data_id as text, while noWrite gives a generated batch
    // identifier under the same name.
    return {{QStringLiteral("porders"), order.value(QStringLiteral("own_order_number"))},
            {QStringLiteral("pguid"), QString::number(key)}};
}

// A record made for a quotation (bid) becomes one quotation vehicle order with its
// quotation row; pguid is the new vehicle order's key.
QJsonObject noWriteQuotation(Database &db, const ProcedureCall &call, const QJsonObject &head,
                             const QList<QJsonObject> &colours)
{
    // One number serves as vehicle_order_id and basic_data_id alike, so the larger of the two next
    // keys is taken. If they were 120 and 135, the key is 135, which is free in both columns.
    const qint64 key =
        std::max(nextKey(db, "vehicle_order", "basic_data_id"), nextKey(db, "vehicle_order", "vehicle_order_id"));
    inSavepoint(db, QStringLiteral("ncar_write_bid"), [&] {
        // No own_order_number is given to a quotation's vehicle, so it uses up no serial number
        // and porders names no order.
        execute(db,
                QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, site_id, "
                               "bid, customer_status, design_id, car_type_id) values (:n, :n, 'new', 1, 1, 0, :d, :t)"),
                {{"n", key}, {"d", head.value(QStringLiteral("design_id"))}, {"t", head.value(QStringLiteral("car_type_id"))}});
        // noTakeHead updates by vehicle_order_id and noCopyOptions stores rows by basic_data_id.
        // Both can take the same key because the insert gave both columns one value, and the
        // insert has to come first.
        noTakeHead(db, head, key);
        noCopyOptions(db, integer(head.value(QStringLiteral("head_id"))), colours.first(), key);
        // The quotation points to its vehicle through ncar_basic_datas_id, which holds the key
        // made above. The bid's user is the caller, not the record's felelos_userid.
        execute(db,
                QStringLiteral("insert into ncar_bid (bid_id, create_date, bid_status, ncar_basic_datas_id, model_id, "
                               "car_type_id, design_id, bid_usr) values (:i, :d, 1, :n, :m, :t, :g, :u)"),
                {{"i", nextKey(db, "ncar_bid", "bid_id")},
                 {"d", ServerNowText()},
                 {"n", key},
                 {"m", head.value(QStringLiteral("model_id"))},
                 {"t", head.value(QStringLiteral("car_type_id"))},
                 {"g", head.value(QStringLiteral("design_id"))},
                 {"u", call.userId}});
    });
    return {{QStringLiteral("porders"), QString()}, {QStringLiteral("pguid"), QString::number(key)}};
}

// NCAR_BASIC_DATAS_TMP_WRITE: a record of an existing order changes it, one for a quotation
// becomes a quotation's vehicle, any other becomes pcount vehicle orders (or one per vehicle
// of its colour variants), each with its own order number of the prefix (given, else "UJ")
// and the year, and the option rows as the order's; porders names them, pguid the batch.
QJsonObject noWrite(Database &db, const ProcedureCall &call)
{
    // Writing does not remove the record. It stays until noDelete is called, so a second write of
    // a record for new orders creates further orders.
    const QJsonObject head = noHead(db, call);
    const qint64 headId = integer(head.value(QStringLiteral("head_id")));
    // The sort matters: wherever one colour is enough, the first of this list is taken, and
    // item_id settles equal positions.
    const QList<QJsonObject> colours = select(
        db,
        QStringLiteral("select * from ncar_options_price_tmp where head_id = :h and options_type = 'C' "
                       "order by position, item_id"),
        {{"h", headId}});
    // A type's record starts without a colour, as ncarTempOrderOfType copies series equipment
    // alone. A colour row must be added before the record can be written.
    if (colours.isEmpty())
        throw noRefusal(QStringLiteral("A rendeléshez szín kötelező!"));
    if (decimalNumber(head.value(QStringLiteral("list_price_base_ne"))) == 0)
        throw noRefusal(QStringLiteral("Az alap lista ár kötelező!"));
    // The existing order is tested before the quotation mark, so a record with both basic_data_id
    // and bid changes the order and makes no quotation.
    if (!text(head.value(QStringLiteral("basic_data_id"))).isEmpty())
        return noWriteChange(db, call, head, colours);
    if (isSet(head.value(QStringLiteral("bid"))))
        return noWriteQuotation(db, call, head, colours);
    if (!userHasRight(db, call.userId, QStringLiteral("ncar_func_order_create")))
        throw SecurityError(QStringLiteral("Nincs jogosultsága új jármű rendeléshez."));
    // One order a vehicle: the variants' quantities, or the multiplier for a single colour.
    struct Vehicle
    {
        // The colour's whole option row; noCopyOptions uses its item_id and position to choose the
        // rows of this vehicle.
        QJsonObject colour;
        // May be empty, in which case the order's factory_order_number is stored as null.
        QString factoryNumber;
    };
    QList<Vehicle> vehicles;
    // A single colour counts as a variant as soon as it has a quantity of its own. One colour with
    // quantity 3 gives three orders and pcount is not read; one colour with quantity 0 leaves the
    // number to pcount.
    const bool variants =
        colours.size() > 1 || integer(colours.first().value(QStringLiteral("order_quantity"))) > 0;
    if (variants) {
        for (const QJsonObject &c : colours) {
            // The colour's factory numbers are a comma-separated list matched to its vehicles by
            // place. With "A1, A2" and quantity 3 the vehicles get "A1", "A2" and an empty number,
            // because value() gives an empty string past the end; trimmed() removes the space
            // after the comma.
            const QStringList numbers = text(c.value(QStringLiteral("factory_order_number"))).split(u',');
            // A colour with quantity 0 still gives one vehicle. Red with 2 and blue with 0 make
            // three orders.
            for (qint64 i = 0; i < std::max<qint64>(1, integer(c.value(QStringLiteral("order_quantity"))));
                 ++i)
                vehicles.append({c, numbers.value(i).trimmed()});
        }
    } else {
        // A pcount below 1 is raised to 1, so the write makes at least one order.
        const qint64 count = std::max<qint64>(1, integer(call.value("pcount")));
        // The head's factory number names one vehicle, so it is used when a single order is made.
        // With several orders it is left out rather than repeated on each.
        for (qint64 i = 0; i < count; ++i)
            vehicles.append({colours.first(), count == 1
                                                  ? text(head.value(QStringLiteral("factory_order_number")))
                                                  : QString()});
    }
    const QString given = text(call.value("pUSER_SPECIFIED_PREFIX_VALUE")).trimmed();
    // In 2024 without a given prefix this is "UJ-2024-". The arg() call works on the literal
    // before the two are joined, so a "%1" inside a given prefix stays as it is. As the year is
    // part of the prefix, numbering starts again with each year and for each prefix.
    const QString prefix =
        (given.isEmpty() ? QStringLiteral("UJ") : given) + QStringLiteral("-%1-").arg(ServerToday().year());
    QStringList orders;
    // One identifier for the whole call, stored as car_guid on each order made below, so the
    // orders of a batch can be found together.
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The orders are made all or none: they stand under one savepoint together with the reading of
    // the last serial.
    inSavepoint(db, QStringLiteral("ncar_write"), [&] {
        // Takes the highest serial already used with this prefix. For "UJ-2024-", 8 characters
        // long, substr starts at 9 because SQL counts from 1, so "UJ-2024-0041" gives 41. The
        // comparison is on integers, so 10000 ranks above 9999, which it would not as text.
        qint64 serial =
            integer(firstRow(db,
                             // The prefix compares as it stands: its "%" or "_" are no wildcards.
                             QStringLiteral("select max(cast(substr(own_order_number, :l) as integer)) m "
                                            "from vehicle_order where substr(own_order_number, 1, :n) = :p"),
                             {{"l", prefix.size() + 1}, {"n", prefix.size()}, {"p", prefix}})
                        .value(QStringLiteral("m")));
        for (const Vehicle &v : vehicles) {
            // The key is asked for again for each vehicle, after the previous order has been
            // inserted.
            const qint64 id = nextKey(db, "vehicle_order", "vehicle_order_id");
            // The serial is raised before use: after 41 three vehicles get 0042, 0043 and 0044.
            // Four digits is a minimum width filled with zeros, so 10000 is written in full.
            const QString order = prefix + QStringLiteral("%1").arg(++serial, 4, 10, QLatin1Char('0'));
            execute(db,
                    QStringLiteral(
                        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                        "new_used_flag, site_id, customer_status, factory_order_number, car_guid) values "
                        "(:i, :i, :o, 'new', 1, 0, :f, :guid)"),
                    {{"i", id},
                     {"o", order},
                     {"f", v.factoryNumber.isEmpty() ? QJsonValue() : QJsonValue(v.factoryNumber)},
                     {"guid", guid}});
            // This fills the shared values and leaves the columns set by the insert alone, among
            // them the vehicle's own factory number.
            noTakeHead(db, head, id);
            // headId names the source record and id the new order. The vehicle's own colour is
            // passed, so orders of one batch can differ in colour and upholstery.
            noCopyOptions(db, headId, v.colour, id);
            orders << order;
        }
    });
    // The order numbers keep the order of the vehicles: colours by position, and within a colour
    // by its count.
    return {{QStringLiteral("porders"), orders.join(u',')}, {QStringLiteral("pguid"), guid}};
}

// The option rows of a temporary head the caller made; refused (-20900) otherwise.
qint64 noOptionHead(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("pHEAD_ID"));
    // The maker is part of the condition here, so another user's record is simply not found.
    // noHead does the same check for the procedures that need the whole head row.
    if (firstRow(db,
                 QStringLiteral(
                     "select head_id from ncar_basic_datas_tmp where head_id = :h and create_user_id = :u"),
                 {{"h", head}, {"u", call.userId}})
            .isEmpty())
        throw noRefusal(QStringLiteral("Nincs ilyen ideiglenes rendelés: {%1}").arg(head));
    return head;
}

// NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX and _UPD_CUR: the order's option rows
// repriced (ncaroptionreprice.h).
QJsonObject noUpdateTax(Database &db, const ProcedureCall &call)
{
    // noOptionHead is an argument and so runs before the repricing starts; when it throws, no
    // option row has been touched.
    repriceOptionTaxes(db, call, "ncar_options_price_tmp", noOptionHead(db, call));
    return {};
}

QJsonObject noUpdateCurrency(Database &db, const ProcedureCall &call)
{
    // The table name makes the shared routine work on the temporary rows, and the head id limits
    // it to the caller's record, checked before the routine is entered.
    repriceOptionCurrency(db, call, "ncar_options_price_tmp", noOptionHead(db, call));
    return {};
}

void setupNcarOrdering(AppServer &server)
{
    // The two lambdas below keep this reference, so the database must live as long as the server
    // can call them.
    Database &db = server.database();
    // The arity of 5 lets noPriceCurrWithRate read v[0] to v[4] without looking at the argument
    // count. The function must not be marked deterministic, since its result depends on the rate
    // table.
    registerSqlFunction(db.handle(), "VHC_PRICE_PCK__CALCULATE_PRICE_CURR_WITH_RATE", 5, SQLITE_UTF8, nullptr,
                        noPriceCurrWithRate);
    db.registerProcedure(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ_ORD"), byData("the new vehicle orders' creating or editing right", {"ncar_func_order_create", "ncar_func_order_edit"}), &noReadOrd);
    db.registerProcedure(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ"), byData("the new vehicle orders' editing right", {"ncar_func_order_edit"}), &noRead);
    // Open to any user because the check is on the row, not on a right: noUpdate goes through
    // noHead. A handler registered this way has to check the record's maker itself.
    db.registerProcedure(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_UPD"),
                         anyUser(AnyUser::WorkingRows, "a temporary order the caller made"), &noUpdate);
    db.registerProcedure(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_WRITE"), byData("the new vehicle orders' creating right", {"ncar_func_order_create"}), &noWrite);
    db.registerProcedure(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_DEL"),
                         anyUser(AnyUser::WorkingRows, "a temporary order the caller made"), &noDelete);
    db.registerProcedure(
        QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX"),
        anyUser(AnyUser::WorkingRows, "the option rows of a temporary order the caller made"), &noUpdateTax);
    db.registerProcedure(
        QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_CUR"),
        anyUser(AnyUser::WorkingRows, "the option rows of a temporary order the caller made"),
        &noUpdateCurrency);
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_reg_tax_value"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return noRegTax(db, p); });
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_property_tax_value"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return noPropertyTax(db, p); });
}

} // namespace

// Shared maker of a type's temporary record. It checks neither rights nor whether the type exists
// and may be ordered; the caller must do so. For an unknown type the insert from the catalogue
// adds no head row, although a head id is still returned.
qint64 ncarTempOrderOfType(Database &db, qint64 type, const QJsonValue &basicDataId, bool bid, qint64 userId)
{
    qint64 head = 0;
    // Head and series rows are made together or not at all.
    inSavepoint(db, QStringLiteral("ncar_read_ord"), [&] {
        head = nextKey(db, "ncar_basic_datas_tmp", "head_id");
        // Some catalogue columns change name on the way: sell_price_ne and sell_price_br become
        // the list base prices, purc_price_ne and purc_price_br the purchase base prices, and
        // type_code the model_code. The two column lists match by place, so an insertion in one
        // needs the same place in the other. :u fills both felelos_userid, which noUpdate can
        // change, and create_user_id, which it cannot.
        execute(db,
                QStringLiteral(
                    "insert into ncar_basic_datas_tmp (head_id, basic_data_id, basic_type_id, brand_id, "
                    "model_id, "
                    "model_year_id, car_type_id, design_id, ncar_motortype_id, gear_id, drive_id, ksh_id, "
                    "arres_lent, "
                    "arres_fent, allow_variable_margin, sell_tax_id, sell_currency_id, sell_currency_rate, "
                    "purc_tax_id, "
                    "purc_currency_id, purc_currency_rate, reg_vat_tax_id, reg_vat_currency_id, "
                    "reg_vat_currency_rate, "
                    "reg_vat_price_ne, reg_vat_price_br, list_price_base_ne, list_price_base_br, "
                    "purchase_price_base_ne, purchase_price_base_br, model_code, fajta, bid, felelos_userid, "
                    "create_user_id) select :h, :b, basic_type_id, brand_id, model_id, model_year_id, "
                    "car_type_id, "
                    "design_id, ncar_motortype_id, gear_id, drive_id, ksh_id, arres_lent, arres_fent, "
                    "allow_variable_margin, sell_tax_id, sell_currency_id, sell_currency_rate, purc_tax_id, "
                    "purc_currency_id, purc_currency_rate, reg_vat_tax_id, reg_vat_currency_id, "
                    "reg_vat_currency_rate, "
                    "reg_vat_price_ne, reg_vat_price_br, sell_price_ne, sell_price_br, purc_price_ne, "
                    "purc_price_br, "
                    "type_code, fajta, :bid, :u, :u from ncar_basic_type where basic_type_id = :t"),
                {{"h", head},
                 {"b", basicDataId},
                 {"bid", bid ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
                 {"u", userId},
                 {"t", type}});
        // Just rows of type S are taken over. Colours and other equipment of the type are left for
        // the order page to add.
        for (const QJsonObject &series :
             select(db,
                    QStringLiteral(
                        "select * from ncar_options_price2 where basic_type_id = :t and options_type = 'S'"),
                    {{"t", type}})) {
            const qint64 item = nextKey(db, "ncar_options_price_tmp", "item_id");
            // Quantity 0 and position 1 are the same starting values noRead gives. The series rows
            // are written to any order made from the record, as noCopyOptions does not filter S by
            // position.
            execute(db,
                    QStringLiteral(
                        "insert into ncar_options_price_tmp (item_id, head_id, options_type, options_id, "
                        "options_name, options_code, options_code2, options_note, order_quantity, position, "
                        "sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id, "
                        "purc_currency_id, purc_price_ne, purc_price_br) values (:i, :h, 'S', :o, :n, :code, "
                        ":code2, :note, 0, 1, :st, :sc, :sn, :sb, :pt, :pc, :pn, :pb)"),
                    {{"i", item},
                     {"h", head},
                     {"o", series.value(QStringLiteral("options_id"))},
                     {"n", series.value(QStringLiteral("options_name"))},
                     {"code", series.value(QStringLiteral("options_code"))},
                     {"code2", series.value(QStringLiteral("options_code2"))},
                     {"note", series.value(QStringLiteral("options_note"))},
                     {"st", series.value(QStringLiteral("sell_tax_id"))},
                     {"sc", series.value(QStringLiteral("sell_currency_id"))},
                     {"sn", series.value(QStringLiteral("sell_price_ne"))},
                     {"sb", series.value(QStringLiteral("sell_price_br"))},
                     {"pt", series.value(QStringLiteral("purc_tax_id"))},
                     {"pc", series.value(QStringLiteral("purc_currency_id"))},
                     {"pn", series.value(QStringLiteral("purc_price_ne"))},
                     {"pb", series.value(QStringLiteral("purc_price_br"))}});
        }
    });
    return head;
}

// A constant at namespace scope, constructed when the program's static objects are, which hands
// over the setup function under the area's name. No other code here calls setupNcarOrdering.
const AreaRegistration ncarOrderingArea("ncarordering", &setupNcarOrdering);

} // namespace qiro::server
