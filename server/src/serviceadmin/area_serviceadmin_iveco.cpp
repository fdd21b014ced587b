// The Iveco labour-time catalogue import on the reference server: one procedure call
// per record of the seven files. IMPORT_TEMP_IVECO_LABOUR keeps a labour time,
// IMPORT_DESMODEL a model as a live car type (its Iveco code), INSERT_IVECO_VIN a VIN of
// a model, IMPORT_IVECO_LABOUR a node of the labour-code tree (levels 1-4, joined codes,
// the last level with its labour time, hours and default labour category), and
// BUILD_LABOUR_CARTYPE links every last-level code to the car type of its model.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// The Iveco labour codes (origin 1).
constexpr int kIvecoOrigin = 1;

// Each call adds one row and looks for no earlier one. The time stays text here; ivLabour finds
// the row by ind_tempi and turns tempo_uw into hours, so a time has to be imported before the
// last-level code that names it.
QJsonObject ivTempLabour(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("insert into temp_iveco_labour (ind_tempi, descr_op, descr_os, tempo_uw) values (:i, :o, :s, "
                           ":t)"),
            {{"i", text(call.value("pIND_TEMPI"))},
             {"o", text(call.value("pDESCR_OP"))},
             {"s", text(call.value("pDESCR_OS"))},
             {"t", text(call.value("pTEMPO_UW"))}});
    return {};
}

// Every call adds a row to cartype_search, while car_type is written by code: an unknown code gets
// a new key, a known one only takes the new name.
QJsonObject ivDesModel(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pPIC_S")).trimmed();
    const QString name = text(call.value("pPIC_P")).trimmed();
    // The code is what ivVin and ivBuildLabourCartype look a car type up by, so a model without
    // one could never be reached.
    if (code.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: IMPORT_DESMODEL: no model code"), -20001);
    execute(db, QStringLiteral("insert into cartype_search (pic_s, pic_p) values (:c, :n)"), {{"c", code}, {"n", name}});
    // The lookup does not ask for live types only. A deleted type with this code is found, renamed
    // and made live again by the update, and keeps its cartype_id and whatever refers to it, where
    // a filter on deleted would create a second type with the same code.
    if (firstRow(db, QStringLiteral("select cartype_id from car_type where code = :c"), {{"c", code}}).isEmpty())
        execute(db,
                QStringLiteral("insert into car_type (cartype_id, code, description) values (:nk, :c, :n)"),
                {{"nk", nextKey(db, "car_type", "cartype_id")}, {"c", code}, {"n", name}});
    else
        execute(db, QStringLiteral("update car_type set description = :n, deleted = null where code = :c"),
                {{"c", code}, {"n", name}});
    return {};
}

// Models come before VINs, since the car type is looked up while the row is inserted. The min()
// always yields exactly one value: the lowest id if several types share the code, null if there is
// none, so an unknown model gives a row without a car type and not an error from the lookup.
QJsonObject ivVin(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("insert into iveco_vin (telaio, vin, cartype_id) values (:t, :v, (select min(cartype_id) "
                           "from car_type where code = :m))"),
            {{"t", text(call.value("pTELAIO"))}, {"v", text(call.value("pVIN"))}, {"m", text(call.value("pPIC_S"))}});
    return {};
}

// Writes one node, recognised by code and origin, so importing a code again changes its row and
// keeps its lab_id. Parents are looked up in the table itself, which means the tree has to arrive
// from the top: level 1 first, then the codes that refer to it.
QJsonObject ivLabour(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode")).trimmed();
    const QString ref = text(call.value("pcode_ref")).trimmed();
    const qint64 level = integer(call.value("plevel"));
    if (code.isEmpty() || level < 1 || level > 4)
        throw DatabaseError(QStringLiteral("ORA-20001: IMPORT_IVECO_LABOUR: code \"%1\", level %2").arg(code).arg(level),
                            -20001);
    // Stays null for a code without a reference, which makes it a root. A reference that is given
    // must be found among the codes of this origin, or the call fails before anything is written.
    QJsonValue parent;
    if (!ref.isEmpty()) {
        const QJsonObject row = firstRow(
            db, QStringLiteral("select lab_id from labour_codes where code = :c and orign_id = :o"),
            {{"c", ref}, {"o", kIvecoOrigin}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20002: IMPORT_IVECO_LABOUR: no parent \"%1\" of \"%2\"").arg(ref, code),
                                -20002);
        parent = row.value(QStringLiteral("lab_id"));
    }
    // The time record is optional. With no key, or one that matches no row, the object stays empty
    // and the node is still written.
    const QString timeKey = text(call.value("pIND_TEMPI")).trimmed();
    const QJsonObject time =
        timeKey.isEmpty() ? QJsonObject()
                          : firstRow(db, QStringLiteral("select descr_op, tempo_uw from temp_iveco_labour where "
                                                        "ind_tempi = :i"),
                                     {{"i", timeKey}});
    // The node's own description wins; the operation text of the time record only fills in when it
    // is blank.
    QString description = text(call.value("pDESCR")).trimmed();
    if (description.isEmpty())
        description = text(time.value(QStringLiteral("descr_op")));
    // Only level 4 gets hours, a category and the last_level mark. For levels 1 to 3 all three are
    // passed as null, and the null mark is what keeps them out of ivBuildLabourCartype.
    const bool last = level == 4;
    const QJsonValue hours = last ? QJsonValue(decimalNumber(time.value(QStringLiteral("tempo_uw")))) : QJsonValue();
    const QJsonValue category =
        last ? firstRow(db, QStringLiteral("select num_value from system_params where code = 'def_lab_cat'"))
                   .value(QStringLiteral("num_value"))
             : QJsonValue();
    // Restricted to this origin, so the same code text under another origin is neither found nor
    // overwritten.
    const QJsonObject existing = firstRow(
        db, QStringLiteral("select lab_id from labour_codes where code = :c and orign_id = :o"),
        {{"c", code}, {"o", kIvecoOrigin}});
    // An update leaves witype_id alone and keeps the stored category when there is no new one.
    // With category 5 stored, a default of 3 makes it 3, while a missing default leaves 5. Hours,
    // mark, description and parent are replaced on each import.
    if (existing.isEmpty())
        execute(db,
                QStringLiteral(
                    "insert into labour_codes (lab_id, code, ref_id, labour_level, orign_id, witype_id, "
                    "cat_id, last_level, hours, description, iveco_pic_p) values (:nk, :c, :r, :l, :o, 2, "
                    ":k, :ll, :h, :d, :p)"),
                {{"nk", nextKey(db, "labour_codes", "lab_id")},
                 {"c", code},
                 {"r", parent},
                 {"l", level},
                 {"o", kIvecoOrigin},
                 {"k", category},
                 {"ll", last ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"h", hours},
                 {"d", description},
                 {"p", text(call.value("pPIC_P"))}});
    else
        execute(db,
                QStringLiteral("update labour_codes set ref_id = :r, labour_level = :l, cat_id = coalesce(:k, cat_id), "
                               "last_level = :ll, hours = :h, description = :d, iveco_pic_p = :p where lab_id = :i"),
                {{"i", existing.value(QStringLiteral("lab_id"))},
                 {"r", parent},
                 {"l", level},
                 {"k", category},
                 {"ll", last ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"h", hours},
                 {"d", description},
                 {"p", text(call.value("pPIC_P"))}});
    return {};
}

// Runs last, once models and labour codes are in, because it joins the two on the Iveco code kept
// in iveco_pic_p. Pairs that violate a unique key are skipped by the insert, and no link is ever
// removed here. A code whose model has no live car type gets no link.
QJsonObject ivBuildLabourCartype(Database &db, const ProcedureCall &)
{
    execute(db,
            QStringLiteral("insert or ignore into labour_cartype (lab_id, cartype_id) select l.lab_id, t.cartype_id "
                           "from labour_codes l join car_type t on t.code = l.iveco_pic_p and t.deleted is null where "
                           "l.orign_id = :o and l.last_level is not null"),
            {{"o", kIvecoOrigin}});
    return {};
}

// A procedure of this import needs two entries: its handler, registered here, and its right in the
// list below under the same name.
void setupServiceAdminIveco(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("IMPORT_TEMP_IVECO_LABOUR"), declaredWrites(), &ivTempLabour);
    db.registerProcedure(QStringLiteral("IMPORT_DESMODEL"), declaredWrites(), &ivDesModel);
    db.registerProcedure(QStringLiteral("INSERT_IVECO_VIN"), declaredWrites(), &ivVin);
    db.registerProcedure(QStringLiteral("IMPORT_IVECO_LABOUR"), declaredWrites(), &ivLabour);
    db.registerProcedure(QStringLiteral("BUILD_LABOUR_CARTYPE"), declaredWrites(), &ivBuildLabourCartype);
    // The labour-time import is on the menu of the part import, for its right.
    const RightNeed importing{{QStringLiteral("edifact_importing")}};
    requireRightsFor(db, {{"IMPORT_TEMP_IVECO_LABOUR", importing},
                          {"IMPORT_DESMODEL", importing},
                          {"INSERT_IVECO_VIN", importing},
                          {"IMPORT_IVECO_LABOUR", importing},
                          {"BUILD_LABOUR_CARTYPE", importing}});
}

} // namespace

// Constructed during static initialisation with the area's name and its setup function, which
// nothing else in this file calls. Being const, it has internal linkage even outside the unnamed
// namespace.
const AreaRegistration serviceAdminIvecoArea("serviceadmin_iveco", &setupServiceAdminIveco);

} // namespace qiro::server
