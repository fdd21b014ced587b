// The new-vehicle type catalogue on the reference server: deleting a single type that is
// not orderable, deleting or disabling the catalogue of a make (narrowed to a model or a
// model year) and merging the duplicates the small master tables and the options gather
// from imports and manual entry. The catalogue's writers need the rights its windows check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <vector>

namespace qiro::server {

namespace {

DatabaseError ctRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL: a type is deleted with its option rows; an orderable
// one (flag "Y") stays, as the catalogue window allows deleting only the others.
QJsonObject ctDeleteType(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pBasic_type_id"));
    const QJsonObject row = firstRow(db, QStringLiteral("select rendelheto from ncar_basic_type where basic_type_id = :t"),
                                     {{"t", type}});
    if (row.isEmpty())
        throw ctRefusal(QStringLiteral("Nincs ilyen típus: {%1}").arg(type));
    if (text(row.value(QStringLiteral("rendelheto"))).trimmed().toUpper() == u"Y")
        throw ctRefusal(QStringLiteral("Csak nem rendelhető típus törölhető."));
    inSavepoint(db, QStringLiteral("ncar_type_del"), [&] {
        execute(db, QStringLiteral("delete from ncar_options_price2 where basic_type_id = :t"), {{"t", type}});
        execute(db, QStringLiteral("delete from ncar_basic_type where basic_type_id = :t"), {{"t", type}});
    });
    return {};
}

// DELETE_NCAR_TYPES: the types of a make, of one model (by its name) or of one model year
// (by its text), deleted with their option rows or made not orderable.
QJsonObject ctDeleteTypes(Database &db, const ProcedureCall &call)
{
    const QJsonValue brand = keyOrNull(call.value("pBRAND_ID"));
    if (brand.isNull())
        throw ctRefusal(QStringLiteral("Hiányzó márka."));
    const QString model = text(call.value("pMODEL")).trimmed(), year = text(call.value("pMODEL_YEAR")).trimmed();
    // The model and the model year narrow only when given.
    QString scope = QStringLiteral("brand_id = :b");
    if (!model.isEmpty())
        scope += QStringLiteral(" and model_id in (select x.model_id from ncar_model x where upper(trim(x.model)) = "
                                "upper(:m))");
    if (!year.isEmpty())
        scope += QStringLiteral(" and model_year_id in (select x.model_year_id from ncar_model_year x where "
                                "upper(trim(x.model_year_str)) = upper(:y))");
    const bool disable = isSet(call.value("pDISABLE_ORDERING"));
    inSavepoint(db, QStringLiteral("ncar_types_del"), [&] {
        if (disable) {
            execute(db, QStringLiteral("update ncar_basic_type set rendelheto = 'N' where ") + scope,
                    {{"b", brand}, {"m", model}, {"y", year}});
            return;
        }
        execute(db,
                QStringLiteral("delete from ncar_options_price2 where basic_type_id in (select basic_type_id from "
                               "ncar_basic_type where ") +
                    scope + u')',
                {{"b", brand}, {"m", model}, {"y", year}});
        execute(db, QStringLiteral("delete from ncar_basic_type where ") + scope,
                {{"b", brand}, {"m", model}, {"y", year}});
    });
    return {};
}

// The tables and columns that point at a small master's rows.
struct CtReference
{
    const char *table, *column;
};

bool ctHasColumn(Database &db, const char *table, const char *column)
{
    return !firstRow(db, QStringLiteral("select 1 x from pragma_table_info(:t) where lower(name) = lower(:c)"),
                     {{"t", QLatin1String(table)}, {"c", QLatin1String(column)}})
                .isEmpty();
}

// Rows of the table that agree in the grouping expression are one: every reference moves to
// the lowest key of its group and the other rows go.
void ctMerge(Database &db, const char *table, const char *key, const QString &group,
             const std::vector<CtReference> &references)
{
    const QString t = QLatin1String(table), k = QLatin1String(key);
    inSavepoint(db, QStringLiteral("ncar_merge_%1").arg(t), [&] {
        const QString keep =
            QStringLiteral("(select min(k.%2) from %1 k where %3 = (select %4 from %1 d where d.%2 = old_id))")
                .arg(t, k, QString(group).replace(QStringLiteral("@"), QStringLiteral("k.")),
                     QString(group).replace(QStringLiteral("@"), QStringLiteral("d.")));
        execute(db, QStringLiteral("drop table if exists temp.ncar_merge_map"));
        execute(db, QStringLiteral("create temp table ncar_merge_map as select old_id, %1 new_id from (select %2 "
                                   "old_id from %3)")
                        .arg(keep, k, t));
        execute(db, QStringLiteral("delete from temp.ncar_merge_map where new_id is null or new_id = old_id"));
        for (const CtReference &r : references) {
            if (!ctHasColumn(db, r.table, r.column))
                continue;
            execute(db, QStringLiteral("update %1 set %2 = (select m.new_id from temp.ncar_merge_map m where m.old_id "
                                       "= %1.%2) where %2 in (select old_id from temp.ncar_merge_map)")
                            .arg(QLatin1String(r.table), QLatin1String(r.column)));
        }
        execute(db, QStringLiteral("delete from %1 where %2 in (select old_id from temp.ncar_merge_map)").arg(t, k));
        execute(db, QStringLiteral("drop table temp.ncar_merge_map"));
    });
}

// The references of one key column in the type tables and the deals.
std::vector<CtReference> ctTypeRefs(const char *column)
{
    std::vector<CtReference> refs;
    for (const char *table : {"ncar_basic_type", "ncar_basic_type_tmp", "ncar_basic_datas_tmp", "vehicle_order"})
        refs.push_back({table, column});
    return refs;
}

void setupNcarCatalogue(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL"), &ctDeleteType);
    db.registerProcedure(QStringLiteral("DELETE_NCAR_TYPES"), &ctDeleteTypes);
    // Names compare trimmed and regardless of case; a model's rows within its make, a model
    // year's within its model.
    db.registerProcedure(QStringLiteral("NCAR_MODEL_MERGE_DUP"), [](Database &d, const ProcedureCall &) {
        ctMerge(d, "ncar_model", "model_id", QStringLiteral("coalesce(@brand_id, 0) || '|' || upper(trim(@model))"),
                ctTypeRefs("model_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_TYPE_MERGE_DUP"), [](Database &d, const ProcedureCall &) {
        ctMerge(d, "ncar_type", "car_type_id",
                QStringLiteral("coalesce(@brand_id, 0) || '|' || coalesce(@model_id, 0) || '|' || upper(trim(@type))"),
                ctTypeRefs("car_type_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_DESIGN_MERGE_DUP"), [](Database &d, const ProcedureCall &) {
        ctMerge(d, "ncar_design", "design_id", QStringLiteral("upper(trim(@design))"), ctTypeRefs("design_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_MOTORTYPE_MERGE_DUP"), [](Database &d, const ProcedureCall &) {
        ctMerge(d, "ncar_motortype", "ncar_motortype_id",
                QStringLiteral("coalesce(@brand_id, 0) || '|' || upper(trim(@motortype))"),
                ctTypeRefs("ncar_motortype_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_MODEL_YEAR_MERGE_DUP"), [](Database &d, const ProcedureCall &) {
        ctMerge(d, "ncar_model_year", "model_year_id",
                QStringLiteral("coalesce(@model_id, 0) || '|' || upper(trim(@model_year_str))"),
                ctTypeRefs("model_year_id"));
        return QJsonObject();
    });
    // Options of one make, kind and code with one name and deletion state are one.
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_DEL_DUPLICATED"),
                         [](Database &d, const ProcedureCall &) {
                             ctMerge(d, "ncar_options", "options_id",
                                     QStringLiteral("coalesce(@brand_id, 0) || '|' || coalesce(@options_type, '') || "
                                                    "'|' || upper(trim(coalesce(@options_code, ''))) || '|' || "
                                                    "upper(trim(coalesce(@options_name, ''))) || '|' || "
                                                    "upper(coalesce(@deleted, ''))"),
                                     {{"ncar_options_price2", "options_id"},
                                      {"ncar_options_price2_tmp", "options_id"},
                                      {"ncar_options_price_tmp", "options_id"},
                                      {"ncar_options_price", "options_id"}});
                             return QJsonObject();
                         });
    const RightNeed edit{{QStringLiteral("ncar_func_options_edit")}};
    const RightNeed remove{{QStringLiteral("ncar_func_options_delete")}};
    requireRightsFor(db, {{"NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL", edit},
                          {"DELETE_NCAR_TYPES", remove},
                          {"NCAR_MODEL_MERGE_DUP", edit},
                          {"NCAR_TYPE_MERGE_DUP", edit},
                          {"NCAR_DESIGN_MERGE_DUP", edit},
                          {"NCAR_MOTORTYPE_MERGE_DUP", edit},
                          {"NCAR_MODEL_YEAR_MERGE_DUP", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_DEL_DUPLICATED", edit}});
}

const AreaRegistration ncarCatalogueArea("ncarcatalogue", &setupNcarCatalogue);

} // namespace

} // namespace qiro::server
