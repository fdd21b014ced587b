// The stand-in of the Mercedes-Benz type import's procedures. Colours, upholsteries and
// equipment go straight into the option catalogue (a known code of the make, kind and
// model is renamed, never doubled); models, model prices and equipment prices wait in the
// import tables until build_mercedes_options makes the model year's types of them: a
// motor type per motor code, a car type per type name, an orderable basic type per model
// code and motor code with its prices, and each model's option prices, rounded to the
// home currency's decimals. Every call needs the right to edit the type range.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace qiro::server {

namespace {

// Each handler below calls this before it reads a parameter or touches a table, so a refused call
// changes nothing.
void tiRight(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_options_edit")});
}

// Brings the empty cells of the file to one form: null, missing and all-blank values become JSON
// null, and any other text is trimmed. The handlers can therefore test isNull alone, and a cell of
// spaces is stored as null instead of as an empty string.
QJsonValue tiText(const QJsonValue &value)
{
    const QString t = value.isNull() || value.isUndefined() ? QString() : text(value).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// A number of the file: empty gives null.
QJsonValue tiNumber(const QJsonValue &value)
{
    // Keeps an empty cell apart from a zero. The null travels on through money in tiBuild, so a
    // model that came without a price gets a null price and not a free one.
    return tiText(value).isNull() ? QJsonValue() : QJsonValue(decimalNumber(value));
}

// For the whole-number columns: llround goes to the nearest integer, halves away from zero, so
// 1995.5 is stored as 1996. An empty cell stays null, as in tiNumber.
QJsonValue tiInteger(const QJsonValue &value)
{
    return tiText(value).isNull() ? QJsonValue() : QJsonValue(qint64(std::llround(decimalNumber(value))));
}

// Stops the call when a mandatory value is missing and names it in the message. Only null counts
// as missing, so the value has to pass through tiText or keyOrNull first; a raw empty string would
// get by.
void tiRequire(const QJsonValue &value, const char *what)
{
    if (value.isNull())
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó adat: %1.").arg(QString::fromUtf8(what)), -20900);
}

// Looks the option up by make, kind, code and model code, then either renames the row found or
// inserts a new one. All four mandatory values are checked before the first statement runs.
QJsonObject tiOptionInsert(Database &db, const ProcedureCall &call)
{
    tiRight(db, call);
    const QJsonValue brand = keyOrNull(call.value("pBRAND_ID"));
    const QJsonValue kind = tiText(call.value("pOPTIONS_TYPE")), code = tiText(call.value("pOPTIONS_CODE"));
    const QJsonValue name = tiText(call.value("pOPTIONS_NAME")), model = tiText(call.value("pOPTIONS_CODE2"));
    tiRequire(brand, "márka");
    tiRequire(kind, "fajta");
    tiRequire(code, "kód");
    tiRequire(name, "megnevezés");
    // The coalesce on both sides lets a code without a model find the row without a model, because
    // null = null is not true in SQL. Rows marked deleted are passed over, so a code that was
    // deleted earlier gets a fresh row and the old one stays deleted.
    const QJsonObject known = firstRow(db,
                                       QStringLiteral("select options_id from ncar_options where brand_id = :b and "
                                                      "options_type = :k and options_code = :c and "
                                                      "coalesce(options_code2, '') = coalesce(:m, '') and deleted is null"),
                                       {{"b", brand}, {"k", kind}, {"c", code}, {"m", model}});
    if (!known.isEmpty()) {
        // The note is overwritten together with the name, so a call without a note clears the
        // stored one. The kotelezo_extra_id of a known row is left as it is; only the insert below
        // writes it.
        execute(db, QStringLiteral("update ncar_options set options_name = :n, options_note = :o where options_id = :i"),
                {{"n", name}, {"o", tiText(call.value("pOPTIONS_NOTE"))}, {"i", known.value(QStringLiteral("options_id"))}});
        return {};
    }
    execute(db,
            QStringLiteral("insert into ncar_options (options_id, brand_id, options_type, options_code, options_name, "
                           "deleted, options_note, options_code2, kotelezo_extra_id) values (:i, :b, :k, :c, :n, null, "
                           ":o, :m, :x)"),
            {{"i", nextKey(db, "ncar_options", "options_id")},
             {"b", brand},
             {"k", kind},
             {"c", code},
             {"n", name},
             {"o", tiText(call.value("pOPTIONS_NOTE"))},
             {"m", model},
             {"x", keyOrNull(call.value("pKOTELEZO_EXTRA_ID"))}});
    return {};
}

// The model row; its date names the model year, which is made (for every model) when the
// catalogue has none of that name yet.
QJsonObject tiModel(Database &db, const ProcedureCall &call)
{
    tiRight(db, call);
    const QJsonValue brand = keyOrNull(call.value("pbrand_id")), model = tiText(call.value("BMS_BAUMUSTER"));
    tiRequire(brand, "márka");
    tiRequire(model, "típuskód");
    const QJsonValue motor = tiText(call.value("BMS_MOTORCODE")), date = tiText(call.value("BMS_BAUMUSTER_DATUM"));
    // A model sent again replaces its earlier row instead of standing beside it. The key is make,
    // model code and motor code, where a missing motor code equals only another missing one; the
    // same model with two motor codes keeps two rows.
    execute(db,
            QStringLiteral("delete from mb_type_import_model where brand_id = :b and baumuster = :m and "
                           "coalesce(motorcode, '') = coalesce(:o, '')"),
            {{"b", brand}, {"m", model}, {"o", motor}});
    // The price columns are not filled here, so tiModelPrice has to follow for each row. Sending
    // the model again after its price drops that price with the deleted row. The new item_id also
    // decides the row's place in tiBuild, which works in item_id order.
    execute(db,
            QStringLiteral("insert into mb_type_import_model (item_id, brand_id, baumuster, motorcode, model_date, "
                           "type_name, special_code, ccm, drive, power_kw, power_le) values (:i, :b, :m, :o, :d, :t, "
                           ":s, :c, :a, :k, :p)"),
            {{"i", nextKey(db, "mb_type_import_model", "item_id")},
             {"b", brand},
             {"m", model},
             {"o", motor},
             {"d", date},
             {"t", tiText(call.value("BMS_TYP"))},
             {"s", tiText(call.value("BMS_SONDERCODE"))},
             {"c", tiInteger(call.value("BMS_CCM"))},
             {"a", tiText(call.value("BMS_ANTRIEB"))},
             {"k", tiNumber(call.value("BMS_KW"))},
             {"p", tiInteger(call.value("BMS_PS"))}});
    // The date text itself is the name of the model year, and a null model_id marks a year that
    // holds for every model. Ten models with the same date thus make one year: the first inserts
    // it and the other nine find it. Without a date no year is made.
    if (!date.isNull() &&
        firstRow(db, QStringLiteral("select 1 x from ncar_model_year where model_year_str = :d and model_id is null"),
                 {{"d", date}})
            .isEmpty())
        execute(db,
                QStringLiteral("insert into ncar_model_year (model_year_id, model_id, model_year_str, memo) values (:i, "
                               "null, :d, 'Mercedes-Benz típusválaszték')"),
                {{"i", nextKey(db, "ncar_model_year", "model_year_id")}, {"d", date}});
    return {};
}

// Completes a waiting row with its prices, so tiModel must have run for the same make, model code
// and motor code. An empty price cell overwrites an earlier price with null.
QJsonObject tiModelPrice(Database &db, const ProcedureCall &call)
{
    tiRight(db, call);
    const QJsonValue brand = keyOrNull(call.value("pbrand_id")), model = tiText(call.value("PR1_BAUMUSTER"));
    tiRequire(brand, "márka");
    tiRequire(model, "típuskód");
    const QJsonValue motor = tiText(call.value("PR1_MOTORCODE"));
    const QJsonObject known = firstRow(db,
                                       QStringLiteral("select item_id from mb_type_import_model where brand_id = :b and "
                                                      "baumuster = :m and coalesce(motorcode, '') = coalesce(:o, '')"),
                                       {{"b", brand}, {"m", model}, {"o", motor}});
    // A price for a model that is not waiting is refused, because the update below would otherwise
    // have no row to change and the price would be lost without a word.
    if (known.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen típus: %1 %2.").arg(text(model), text(motor)), -20900);
    execute(db,
            QStringLiteral("update mb_type_import_model set pricelist_date = :d, purc_price = :p, sell_price = :s, "
                           "vat_percent = :v where item_id = :i"),
            {{"d", tiText(call.value("PR1_PREISLISTENDATUM"))},
             {"p", tiNumber(call.value("PR1_HW1_EINKAUFSPREIS"))},
             {"s", tiNumber(call.value("PR1_HW1_VERKAUFSPREIS"))},
             {"v", tiNumber(call.value("PR1_MEHRWERTSTEUER"))},
             {"i", known.value(QStringLiteral("item_id"))}});
    return {};
}

// Only appends: an equipment price sent twice stands twice in the table, and tiBuild lets the
// later one win. The row carries no make and the model is not looked up, so these prices may
// arrive before their model; tiBuild joins the two by model code.
QJsonObject tiOptionPrice(Database &db, const ProcedureCall &call)
{
    tiRight(db, call);
    const QJsonValue model = tiText(call.value("PR2_BAUMUSTER")), kind = tiText(call.value("PR2_SA_CODE_KZ"));
    const QJsonValue code = tiText(call.value("PR2_SA_CODE"));
    tiRequire(model, "típuskód");
    tiRequire(kind, "fajta");
    tiRequire(code, "kód");
    execute(db,
            QStringLiteral("insert into mb_type_import_option_price (item_id, baumuster, motorcode, options_type, "
                           "options_code, running_no, purc_price, sell_price, price_flag, pricelist_date, link_codes) "
                           "values (:i, :m, :o, :k, :c, :n, :p, :s, :f, :d, :l)"),
            {{"i", nextKey(db, "mb_type_import_option_price", "item_id")},
             {"m", model},
             {"o", tiText(call.value("PR2_MOTORCODE"))},
             {"k", kind},
             {"c", code},
             {"n", tiText(call.value("PR2_LAUFENDE_NR"))},
             {"p", tiNumber(call.value("PR2_HW1_EINKAUF"))},
             {"s", tiNumber(call.value("PR2_HW1_VERKAUF"))},
             {"f", tiText(call.value("PR2_PREIS_KENNZEICHEN"))},
             {"d", tiText(call.value("PR2_PRL_DATUM"))},
             {"l", tiText(call.value("PR2_VERBINDUNGS_CODES"))}});
    return {};
}

// The id of the row whose named column holds the value, made when there is none.
qint64 tiCatalogueRow(Database &db, const char *table, const char *key, const char *column, qint64 brand,
                      const QJsonValue &value)
{
    // Table and column names cannot be bound as parameters, so they are put into the statement
    // text. They must stay literals of the callers, as in tiBuild; the make and the value are
    // bound.
    const QString t = QLatin1String(table), k = QLatin1String(key), c = QLatin1String(column);
    const QJsonObject known = firstRow(db,
                                       QStringLiteral("select %1 id from %2 where brand_id = :b and %3 = :v and deleted "
                                                      "is null")
                                           .arg(k, t, c),
                                       {{"b", brand}, {"v", value}});
    if (!known.isEmpty())
        return integer(known.value(QStringLiteral("id")));
    // The new row gets its key, make and name and nothing else. Further columns are the caller's
    // to fill, as tiBuild does for the motor type.
    const qint64 id = nextKey(db, table, key);
    execute(db, QStringLiteral("insert into %1 (%2, brand_id, %3) values (:i, :b, :v)").arg(t, k, c),
            {{"i", id}, {"b", brand}, {"v", value}});
    return id;
}

// Turns the waiting rows of one make into types of the model year given in pmodelyear. The date
// kept with each model plays no part here. Rows built by an earlier run are found again and
// updated, so a new import of the same year changes prices without doubling the types.
QJsonObject tiBuild(Database &db, const ProcedureCall &call)
{
    tiRight(db, call);
    const qint64 brand = integer(call.value("pbrand_id"));
    const QJsonValue year = keyOrNull(call.value("pmodelyear"));
    if (year.isNull() ||
        firstRow(db, QStringLiteral("select 1 x from ncar_model_year where model_year_id = :y"), {{"y", year}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A típusválaszték modellévét nem találom."), -20900);
    // A negative number of decimals is taken as 0, which rounds to whole units; this keeps scale
    // at 1 or more.
    const int decimals = std::max(0, int(integer(call.value("pdec"))));
    const double scale = std::pow(10.0, decimals);
    // Scales up, rounds and scales back: with 2 decimals 99.876 becomes 9987.6, then 9988, then
    // 99.88. Null is passed on, so a missing price is not turned into 0.
    const auto money = [scale](const QJsonValue &v) {
        return v.isNull() ? QJsonValue() : QJsonValue(std::round(v.toDouble() * scale) / scale);
    };
    // The types, their prices and the emptying of the import tables stand in one savepoint, since
    // the rows deleted at the end are the only source of what is built before.
    inSavepoint(db, QStringLiteral("mb_type_build"), [&] {
        for (const QJsonObject &m :
             select(db, QStringLiteral("select * from mb_type_import_model where brand_id = :b order by item_id"),
                    {{"b", brand}})) {
            const QJsonValue model = m.value(QStringLiteral("baumuster")), motorCode = m.value(QStringLiteral("motorcode"));
            // A model without a type name is catalogued under its model code, so that
            // tiCatalogueRow never looks for or stores a null name.
            const QJsonValue typeName =
                tiText(m.value(QStringLiteral("type_name"))).isNull() ? model : m.value(QStringLiteral("type_name"));
            const qint64 type = tiCatalogueRow(db, "ncar_type", "car_type_id", "type", brand, typeName);
            // The model code also stands in for a missing motor code. Two models without motor
            // codes therefore get a motor type each instead of sharing one.
            const qint64 motor = tiCatalogueRow(db, "ncar_motortype", "ncar_motortype_id", "motortype", brand,
                                                motorCode.isNull() ? model : motorCode);
            // Runs for known motor types too. When several models share a motor code they share
            // this row, and the figures of the model with the highest item_id remain.
            execute(db,
                    QStringLiteral("update ncar_motortype set ccm = :c, power_kw = :k, power_le = :p where "
                                   "ncar_motortype_id = :i"),
                    {{"c", m.value(QStringLiteral("ccm"))},
                     {"k", m.value(QStringLiteral("power_kw"))},
                     {"p", m.value(QStringLiteral("power_le"))},
                     {"i", motor}});
            // The type name is not part of the key: a model whose name changed between two imports
            // keeps its basic type, and the update below moves it to the other car type.
            const QJsonObject known = firstRow(db,
                                               QStringLiteral("select basic_type_id from ncar_basic_type where brand_id = "
                                                              ":b and model_year_id = :y and type_code = :t and "
                                                              "ncar_motortype_id = :m"),
                                               {{"b", brand}, {"y", year}, {"t", model}, {"m", motor}});
            const qint64 basic =
                known.isEmpty() ? nextKey(db, "ncar_basic_type", "basic_type_id") : integer(known.value(QStringLiteral("basic_type_id")));
            // The rendelheto flag is set to 'Y' only here. A basic type that already exists keeps
            // whatever flag it has.
            if (known.isEmpty())
                execute(db,
                        QStringLiteral("insert into ncar_basic_type (basic_type_id, brand_id, model_year_id, "
                                       "car_type_id, ncar_motortype_id, rendelheto, type_code) values (:i, :b, :y, :c, "
                                       ":m, 'Y', :t)"),
                        {{"i", basic}, {"b", brand}, {"y", year}, {"c", type}, {"m", motor}, {"t", model}});
            execute(db,
                    QStringLiteral("update ncar_basic_type set car_type_id = :c, purc_price_ne = :p, sell_price_ne = :s "
                                   "where basic_type_id = :i"),
                    {{"c", type},
                     {"p", money(m.value(QStringLiteral("purc_price")))},
                     {"s", money(m.value(QStringLiteral("sell_price")))},
                     {"i", basic}});
            // An equipment price without a motor code goes to every motor version of the model,
            // one with a code only to that version. For motor code A the rows with '' and A are
            // taken and those with B are left. Options are matched by make, kind and code, the
            // lowest id winning when several rows fit; item_id order puts the later prices last.
            for (const QJsonObject &o :
                 select(db,
                        QStringLiteral("select p.*, (select min(n.options_id) from ncar_options n where n.brand_id = :b "
                                       "and n.options_type = p.options_type and n.options_code = p.options_code and "
                                       "n.deleted is null) options_id from mb_type_import_option_price p where "
                                       "p.baumuster = :m and coalesce(p.motorcode, '') in ('', coalesce(:o, '')) order "
                                       "by p.item_id"),
                        {{"b", brand}, {"m", model}, {"o", motorCode}})) {
                const QJsonValue option = o.value(QStringLiteral("options_id"));
                // An equipment code that the catalogue does not know is still priced: its
                // options_id stays null and its code serves as the name.
                const QJsonObject named =
                    option.isNull() ? QJsonObject()
                                    : firstRow(db, QStringLiteral("select options_name from ncar_options where options_id = :i"),
                                               {{"i", option}});
                // Clears the earlier price of the same kind and code before inserting. This covers
                // both a former build and a second row of this import, so the last row by item_id
                // stays. Equipment absent from this import keeps the price it had.
                execute(db,
                        QStringLiteral("delete from ncar_options_price2 where basic_type_id = :i and options_type = :k "
                                       "and options_code = :c"),
                        {{"i", basic}, {"k", o.value(QStringLiteral("options_type"))}, {"c", o.value(QStringLiteral("options_code"))}});
                execute(db,
                        QStringLiteral("insert into ncar_options_price2 (options_price2_id, basic_type_id, options_type, "
                                       "options_name, options_id, purc_price_ne, sell_price_ne, options_code) values "
                                       "(:n, :i, :k, :a, :o, :p, :s, :c)"),
                        {{"n", nextKey(db, "ncar_options_price2", "options_price2_id")},
                         {"i", basic},
                         {"k", o.value(QStringLiteral("options_type"))},
                         {"a", named.isEmpty() ? o.value(QStringLiteral("options_code"))
                                               : named.value(QStringLiteral("options_name"))},
                         {"o", option},
                         {"p", money(o.value(QStringLiteral("purc_price")))},
                         {"s", money(o.value(QStringLiteral("sell_price")))},
                         {"c", o.value(QStringLiteral("options_code"))}});
            }
        }
        // Has to come before the models are deleted, because the subselect finds the equipment
        // rows through them. Equipment prices whose model code is not waiting under this make are
        // left in the table.
        execute(db,
                QStringLiteral("delete from mb_type_import_option_price where baumuster in (select baumuster from "
                               "mb_type_import_model where brand_id = :b)"),
                {{"b", brand}});
        execute(db, QStringLiteral("delete from mb_type_import_model where brand_id = :b"), {{"b", brand}});
    });
    return {};
}

// The names given here are what the callers use to reach the handlers. The right named in byData
// is the one tiRight asks for, so a change of right has to be made in both places.
void setupMercedesTypeImport(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS_NOT_EXIST"), byData("the new vehicle options' editing right", {"ncar_func_options_edit"}), &tiOptionInsert);
    db.registerProcedure(QStringLiteral("import_mercedes_types"), byData("the new vehicle options' editing right", {"ncar_func_options_edit"}), &tiModel);
    db.registerProcedure(QStringLiteral("import_mercedes_typeprices"), byData("the new vehicle options' editing right", {"ncar_func_options_edit"}), &tiModelPrice);
    db.registerProcedure(QStringLiteral("import_mercedes_options_temp"), byData("the new vehicle options' editing right", {"ncar_func_options_edit"}), &tiOptionPrice);
    db.registerProcedure(QStringLiteral("build_mercedes_options"), byData("the new vehicle options' editing right", {"ncar_func_options_edit"}), &tiBuild);
}

} // namespace

// Setting up this namespace-scope object is what hands over setupMercedesTypeImport; nothing else
// in the file refers to that function.
const AreaRegistration mercedesTypeImportArea("mercedes_typeimport", &setupMercedesTypeImport);

} // namespace qiro::server
