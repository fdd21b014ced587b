// A dealer's new-vehicle card beside the importer's card of the same vehicle: both are rows
// of vehicle_order, the importer's with importer_indicator set, paired by the factory order
// number. NCAR_IMPORTER_DIF tells whether they differ in what the comparison window shows
// (the names of make, model, model year, equipment, body and engine type, the chassis and
// engine numbers, the colour, the base and full list prices as whole numbers, the series
// and the extras); NCAR_COPY_IMPORTER_DATAS writes the importer's data onto the dealer's
// card.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "serverclock.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The options of one side that the other lacks, by type and the columns compared.
#define CD_OPTIONS_MISSING(from, to, type, columns)                                                                    \
    "EXISTS (SELECT " columns " FROM ncar_options_price WHERE cast(basic_data_id AS text) = cast(" from                \
    ".basic_data_id AS text) AND options_type = '" type "' EXCEPT SELECT " columns                                     \
    " FROM ncar_options_price WHERE cast(basic_data_id AS text) = cast(" to ".basic_data_id AS text) AND "            \
    "options_type = '" type "')"
#define CD_SERIES "options_name, options_code"
#define CD_EXTRAS "options_name, options_code, round(coalesce(sell_price_ne, 0), 2), round(coalesce(sell_price_br, 0), 2)"

// -1 no importer card (or no factory number to pair by), -2 more than one, 0 equal, 1 differ.
const char cdDifferenceSql[] =
    "SELECT CASE WHEN coalesce(length(d.factory_order_number), 0) = 0 THEN -1 "
    "WHEN (SELECT count(*) FROM vehicle_order i WHERE length(i.importer_indicator) > 0 "
    "AND i.factory_order_number = d.factory_order_number) > 1 THEN -2 "
    "WHEN (SELECT count(*) FROM vehicle_order i WHERE length(i.importer_indicator) > 0 "
    "AND i.factory_order_number = d.factory_order_number) = 0 THEN -1 "
    "ELSE (SELECT CASE WHEN "
    "GET_CAR_BRAND_DESC(d.brand_id) IS NOT GET_CAR_BRAND_DESC(i.brand_id) "
    "OR GET_CAR_MODEL_DESC(d.model_id) IS NOT GET_CAR_MODEL_DESC(i.model_id) "
    "OR GET_CAR_MODEL_YEAR_DESC(d.model_year_id) IS NOT GET_CAR_MODEL_YEAR_DESC(i.model_year_id) "
    "OR GET_CAR_TYPE_DESC(d.car_type_id) IS NOT GET_CAR_TYPE_DESC(i.car_type_id) "
    "OR GET_CAR_DESIGN_DESC(d.design_id) IS NOT GET_CAR_DESIGN_DESC(i.design_id) "
    "OR GET_CAR_MOTORTYPE_DESC(d.ncar_motortype_id) IS NOT GET_CAR_MOTORTYPE_DESC(i.ncar_motortype_id) "
    "OR coalesce(GET_NCAR_VIN(d.basic_data_id), '') <> coalesce(GET_NCAR_VIN(i.basic_data_id), '') "
    "OR coalesce(GET_NCAR_MOTOR_SERIAL(d.basic_data_id), '') <> coalesce(GET_NCAR_MOTOR_SERIAL(i.basic_data_id), '') "
    "OR coalesce(GET_CAR_COLOR_DESC(d.basic_data_id), '') <> coalesce(GET_CAR_COLOR_DESC(i.basic_data_id), '') "
    "OR round(coalesce(d.list_price_base_ne, 0)) <> round(coalesce(i.list_price_base_ne, 0)) "
    "OR round(coalesce(d.list_price_base_br, 0)) <> round(coalesce(i.list_price_base_br, 0)) "
    "OR round(coalesce(d.list_price_full_ne, 0)) <> round(coalesce(i.list_price_full_ne, 0)) "
    "OR round(coalesce(d.list_price_full_br, 0)) <> round(coalesce(i.list_price_full_br, 0)) "
    "OR " CD_OPTIONS_MISSING("d", "i", "S", CD_SERIES) " OR " CD_OPTIONS_MISSING("i", "d", "S", CD_SERIES)
    " OR " CD_OPTIONS_MISSING("d", "i", "E", CD_EXTRAS) " OR " CD_OPTIONS_MISSING("i", "d", "E", CD_EXTRAS)
    " THEN 1 ELSE 0 END FROM vehicle_order i WHERE length(i.importer_indicator) > 0 "
    "AND i.factory_order_number = d.factory_order_number) END "
    "FROM vehicle_order d WHERE cast(d.basic_data_id AS text) = ?1 AND coalesce(length(d.importer_indicator), 0) = 0";

#undef CD_EXTRAS
#undef CD_SERIES
#undef CD_OPTIONS_MISSING

void cdDifference(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, cdDifferenceSql, {argText(v[0])});
}

// GET_NCAR_MOTOR_SERIAL(basic data id): the engine number of the card's vehicle.
void cdMotorSerial(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT c.motor_serial FROM car c WHERE c.car_guid = (SELECT vo.car_guid FROM vehicle_order vo WHERE "
                 "cast(vo.basic_data_id AS text) = ?1) LIMIT 1",
                 {argText(v[0])});
}

QJsonObject cdDifferenceProc(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select NCAR_IMPORTER_DIF(:id) r"),
                                     {{"id", text(call.value("pBASIC_DATA_ID"))}});
    // A card that is not a dealer's card has no importer card to be compared with.
    const QJsonValue r = row.value(QStringLiteral("r"));
    return QJsonObject{{QStringLiteral("result"), r.isNull() ? -1 : integer(r)}};
}

QJsonObject cdCopyImporterData(Database &db, const ProcedureCall &call)
{
    const QString dealer = text(call.value("pDEALER_ID")), importer = text(call.value("pIMPORTER_ID"));
    const QJsonObject pair = firstRow(
        db,
        QStringLiteral("select d.basic_data_id d_id, d.car_guid d_car, i.basic_data_id i_id, i.car_guid i_car from "
                       "vehicle_order d join vehicle_order i on i.factory_order_number = d.factory_order_number and "
                       "length(i.importer_indicator) > 0 where cast(d.basic_data_id as text) = :d and "
                       "coalesce(length(d.importer_indicator), 0) = 0 and cast(i.basic_data_id as text) = :i"),
        {{"d", dealer}, {"i", importer}});
    // Only the importer's card of the same vehicle may be copied onto a dealer's card.
    if (pair.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az importőri karton nem ehhez a dealer kartonhoz tartozik."),
                            -20900);
    inSavepoint(db, QStringLiteral("ncar_copy_importer_datas"), [&] {
        execute(db,
                QStringLiteral("update vehicle_order set (brand_id, model_id, model_year_id, car_type_id, design_id, "
                               "ncar_motortype_id, list_price_base_ne, list_price_base_br, list_price_full_ne, "
                               "list_price_full_br, options_list_price_ne, options_list_price_br) = (select brand_id, "
                               "model_id, model_year_id, car_type_id, design_id, ncar_motortype_id, "
                               "list_price_base_ne, list_price_base_br, list_price_full_ne, list_price_full_br, "
                               "options_list_price_ne, options_list_price_br from vehicle_order where "
                               "cast(basic_data_id as text) = :i), last_modification_date = :now, "
                               "last_modification_usr_id = :u where cast(basic_data_id as text) = :d"),
                {{"d", dealer}, {"i", importer}, {"now", ServerNowText()}, {"u", call.userId}});
        // The series, extras, colour and trim of the importer's card replace the dealer's.
        execute(db,
                QStringLiteral("delete from ncar_options_price where cast(basic_data_id as text) = :d and "
                               "options_type in ('S', 'E', 'C', 'K')"),
                {{"d", dealer}});
        const QList<QJsonObject> options = select(
            db, QStringLiteral("select options_type, options_name, options_code, options_id, sell_price_ne, "
                           "sell_price_br, sell_tax_id, eoc_code, doe_code, vista_name from ncar_options_price where "
                           "cast(basic_data_id as text) = :i and options_type in ('S', 'E', 'C', 'K') order by "
                           "options_price_id"),
            {{"i", importer}});
        for (const QJsonObject &o : options) {
            const auto v = [&o](const char *column) { return o.value(QLatin1String(column)); };
            execute(db,
                    QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                                   "options_name, options_code, options_id, sell_price_ne, sell_price_br, "
                                   "sell_tax_id, eoc_code, doe_code, vista_name) values (:k, :d, :t, :n, :c, :o, "
                                   ":ne, :br, :tax, :eoc, :doe, :vista)"),
                    {{"k", nextKey(db, "ncar_options_price", "options_price_id")},
                     {"d", integer(pair.value(QStringLiteral("d_id")))},
                     {"t", v("options_type")},
                     {"n", v("options_name")},
                     {"c", v("options_code")},
                     {"o", v("options_id")},
                     {"ne", v("sell_price_ne")},
                     {"br", v("sell_price_br")},
                     {"tax", v("sell_tax_id")},
                     {"eoc", v("eoc_code")},
                     {"doe", v("doe_code")},
                     {"vista", v("vista_name")}});
        }
        // The chassis and engine numbers and the colour's name belong to the dealer's vehicle
        // record.
        if (!text(pair.value(QStringLiteral("d_car"))).isEmpty())
            execute(db,
                    QStringLiteral("update car set (vin_number, motor_serial, colour) = (select vin_number, "
                                   "motor_serial, coalesce(colour, :cn) from car where car_guid = :ic) where car_guid = "
                                   ":dc and exists (select 1 from car where car_guid = :ic)"),
                    {{"dc", pair.value(QStringLiteral("d_car"))},
                     {"ic", pair.value(QStringLiteral("i_car"))},
                     {"cn", firstRow(db,
                                     QStringLiteral("select GET_CAR_COLOR_DESC(:i) c"),
                                     {{"i", importer}})
                                .value(QStringLiteral("c"))}});
    });
    return QJsonObject{};
}

void setupImporterCardDifference(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_NCAR_MOTOR_SERIAL", 1, SQLITE_UTF8, nullptr, cdMotorSerial);
    registerSqlFunction(db.handle(), "NCAR_IMPORTER_DIF", 1, SQLITE_UTF8, nullptr, cdDifference);
    db.registerProcedure(QStringLiteral("NCAR_IMPORTER_DIF"), anyUser(AnyUser::Lookup, "whether a dealer card differs from its importer card"), &cdDifferenceProc);
    db.registerProcedure(QStringLiteral("NCAR_COPY_IMPORTER_DATAS"), declaredWrites(), &cdCopyImporterData);
    // Taking the importer's data over changes the deal.
    requireRightsFor(db, {{"NCAR_COPY_IMPORTER_DATAS", {{QStringLiteral("ncar_func_edit")}}}});
}

} // namespace

const qiro::server::AreaRegistration importerCardDifferenceArea("importercarddif", &setupImporterCardDifference);

} // namespace qiro::server
