// The new-vehicle type catalogue on the reference server: deleting a single type that is
// not orderable, deleting or disabling the catalogue of a make (narrowed to a model or a
// model year) and merging the duplicates the small master tables and the options gather
// from imports and manual entry. A type is edited on a working copy of its maker's, written
// back in one call. The catalogue's writers need the rights its windows check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "ncaroptionreprice.h"
#include "servererror.h"

#include <QJsonObject>

#include <vector>

namespace qiro::server {

namespace {

// All refusals of the catalogue carry the one code -20900, so only the text tells them apart.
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
    // The flag is trimmed and upper-cased first, so "y " protects the type as "Y" does. Null or
    // any other value lets the delete go on.
    if (text(row.value(QStringLiteral("rendelheto"))).trimmed().toUpper() == u"Y")
        throw ctRefusal(QStringLiteral("Csak nem rendelhető típus törölhető."));
    // Both deletes share one savepoint, so that a failure in the second does not leave a type
    // stripped of its options.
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
    // The make is the one mandatory filter. An id of 0 or an empty one counts as none and is
    // refused here; otherwise the statements below would compare with null, match nothing and
    // still report success.
    const QJsonValue brand = keyOrNull(call.value("pBRAND_ID"));
    if (brand.isNull())
        throw ctRefusal(QStringLiteral("Hiányzó márka."));
    // The values are trimmed here and the columns inside the query, and both are upper-cased
    // there: " abc " finds a model stored as "Abc ".
    const QString model = text(call.value("pMODEL")).trimmed(), year = text(call.value("pMODEL_YEAR")).trimmed();
    // The model and the model year narrow only when given.
    QString scope = QStringLiteral("brand_id = :b");
    // The name is resolved with "in" and not "=", because several rows of ncar_model can bear the
    // same name until they are merged. The types of all of them fall within the scope.
    if (!model.isEmpty())
        scope += QStringLiteral(" and model_id in (select x.model_id from ncar_model x where upper(trim(x.model)) = "
                                "upper(:m))");
    if (!year.isEmpty())
        scope += QStringLiteral(" and model_year_id in (select x.model_year_id from ncar_model_year x where "
                                "upper(trim(x.model_year_str)) = upper(:y))");
    // With this flag set no row is removed. Without it orderable types are deleted as well: unlike
    // ctDeleteType, this path does not look at rendelheto.
    const bool disable = isSet(call.value("pDISABLE_ORDERING"));
    inSavepoint(db, QStringLiteral("ncar_types_del"), [&] {
        if (disable) {
            // The scope consists of fixed text only, the values being bound. All three are bound
            // each time, although :m and :y occur in the statement only when a model or a year was
            // given.
            execute(db, QStringLiteral("update ncar_basic_type set rendelheto = 'N' where ") + scope,
                    {{"b", brand}, {"m", model}, {"y", year}});
            // This leaves the lambda, not the procedure: it only skips the deletes.
            return;
        }
        // The option rows must go first, since they are found through the types. Once the types
        // were deleted the inner select would return nothing and the option rows would stay
        // behind.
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
    // Both are bare pointers that are not copied, so they must point at text that outlives the
    // list, such as string literals.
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
    // Table, key and grouping expression are pasted into the SQL as text, since identifiers cannot
    // be bound. They must come from constants in the code, never from a call's parameters.
    const QString t = QLatin1String(table), k = QLatin1String(key);
    inSavepoint(db, QStringLiteral("ncar_merge_%1").arg(t), [&] {
        // Each "@" in the expression stands for a table alias, so the same text serves both sides
        // of the comparison: "upper(trim(@design))" becomes "upper(trim(k.design))" and
        // "upper(trim(d.design))". The expression must not contain an "@" for anything else. d is
        // the row being mapped, k runs over its group, and the lowest key of the group is the
        // result.
        const QString keep =
            QStringLiteral("(select min(k.%2) from %1 k where %3 = (select %4 from %1 d where d.%2 = old_id))")
                .arg(t, k, QString(group).replace(QStringLiteral("@"), QStringLiteral("k.")),
                     QString(group).replace(QStringLiteral("@"), QStringLiteral("d.")));
        // A map left on this connection would make the create below fail.
        execute(db, QStringLiteral("drop table if exists temp.ncar_merge_map"));
        // The map gets one line for each row of the table. With keys 4, 7 and 9 named "Abc", "abc
        // " and "ABC" under a trimmed, upper-cased grouping it holds 4 to 4, 7 to 4 and 9 to 4.
        execute(db, QStringLiteral("create temp table ncar_merge_map as select old_id, %1 new_id from (select %2 "
                                   "old_id from %3)")
                        .arg(keep, k, t));
        // Two kinds of line leave the map. A row whose expression is null equals nothing, not even
        // itself, so its new_id is null and it stays unmerged. A row mapped to itself is the
        // survivor, and the delete further down would remove it if it stayed listed. In the
        // example only 7 and 9 remain.
        execute(db, QStringLiteral("delete from temp.ncar_merge_map where new_id is null or new_id = old_id"));
        for (const CtReference &r : references) {
            // Skipping a table without the column lets one list of tables serve for different
            // keys.
            if (!ctHasColumn(db, r.table, r.column))
                continue;
            // The where clause is essential: without it, rows pointing at a key outside the map
            // would get the empty result of the subselect, and their reference would turn null.
            execute(db, QStringLiteral("update %1 set %2 = (select m.new_id from temp.ncar_merge_map m where m.old_id "
                                       "= %1.%2) where %2 in (select old_id from temp.ncar_merge_map)")
                            .arg(QLatin1String(r.table), QLatin1String(r.column)));
        }
        // This has to follow the updates, so that no listed reference is left pointing at a
        // deleted key. What the map still lists are just the duplicates.
        execute(db, QStringLiteral("delete from %1 where %2 in (select old_id from temp.ncar_merge_map)").arg(t, k));
        execute(db, QStringLiteral("drop table temp.ncar_merge_map"));
    });
}

// The references of one key column in the type tables and the deals.
std::vector<CtReference> ctTypeRefs(const char *column)
{
    // The column has the same name in every table of the list, and ctMerge passes over a table
    // that lacks it. The pointer is stored as it is, so callers give a literal.
    std::vector<CtReference> refs;
    for (const char *table : {"ncar_basic_type", "ncar_basic_type_tmp", "ncar_basic_datas_tmp", "vehicle_order"})
        refs.push_back({table, column});
    return refs;
}


// --- The working copy of a type (NCAR_TYPES_PCK) ---------------------------------------------

// The type's columns the working copy holds besides its head id.
constexpr const char *kCtTypeColumns =
    "basic_type_id, brand_id, model_id, model_year_id, car_type_id, gear_id, design_id, ncar_motortype_id, "
    "drive_id, rendelheto, type_code, fajta, ksh_id, arres_lent, arres_fent, allow_variable_margin, sell_tax_id, "
    "sell_currency_id, sell_currency_rate, sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id, "
    "purc_currency_rate, purc_price_ne, purc_price_br, reg_vat_tax_id, reg_vat_currency_id, "
    "reg_vat_currency_rate, reg_vat_price_ne, reg_vat_price_br";
// An option row's columns, the same in the type's rows and the working copy's.
constexpr const char *kCtOptionColumns =
    "options_type, options_name, options_id, kotelezo_extra_id, arres_fent, arres_lent, sell_tax_id, "
    "sell_currency_id, sell_currency_rate, sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id, "
    "purc_currency_rate, purc_price_ne, purc_price_br, options_code, eoc_code, doe_code, vista_name, "
    "options_note, options_code2";

// The parameters of the save and the columns they set.
constexpr std::pair<const char *, const char *> kCtSaveParams[] = {
    {"pbrand_id", "brand_id"},
    {"pmodel_id", "model_id"},
    {"pmodel_year_id", "model_year_id"},
    {"pcar_type_id", "car_type_id"},
    {"pdesign_id", "design_id"},
    {"pncar_motortype_id", "ncar_motortype_id"},
    {"pgear_id", "gear_id"},
    {"pdrive_id", "drive_id"},
    {"pArres_lent", "arres_lent"},
    {"pArres_fent", "arres_fent"},
    {"pSELL_TAX_ID", "sell_tax_id"},
    {"pSELL_CURRENCY_ID", "sell_currency_id"},
    {"pSELL_CURRENCY_RATE", "sell_currency_rate"},
    {"pSELL_PRICE_NE", "sell_price_ne"},
    {"pSELL_PRICE_BR", "sell_price_br"},
    {"pPURC_TAX_ID", "purc_tax_id"},
    {"pPURC_CURRENCY_ID", "purc_currency_id"},
    {"pPURC_CURRENCY_RATE", "purc_currency_rate"},
    {"pPURC_PRICE_NE", "purc_price_ne"},
    {"pPURC_PRICE_BR", "purc_price_br"},
    {"pREG_VAT_TAX_ID", "reg_vat_tax_id"},
    {"pREG_VAT_CURRENCY_ID", "reg_vat_currency_id"},
    {"pREG_VAT_CURRENCY_RATE", "reg_vat_currency_rate"},
    {"pREG_VAT_PRICE_NE", "reg_vat_price_ne"},
    {"pREG_VAT_PRICE_BR", "reg_vat_price_br"},
    {"pKSH_ID", "ksh_id"},
    {"prendelheto", "rendelheto"},
    {"pfajta", "fajta"},
    {"ptype_code", "type_code"},
};

// The working copy of the head id, when the caller made it; refused (-20900) otherwise.
QJsonObject ctWorkingCopy(Database &db, const ProcedureCall &call)
{
    // The procedures that change, save or drop a working copy come through here first, which makes
    // this the one place where ownership is decided. Reading the whole row gives callers the head
    // id and the type id without a second query.
    const QJsonObject head = firstRow(db, QStringLiteral("select * from ncar_basic_type_tmp where head_id = :h"),
                                      {{"h", integer(call.value("phead_id"))}});
    // A copy that does not exist and one made by another user get the same refusal.
    if (head.isEmpty() || integer(head.value(QStringLiteral("create_user_id"))) != call.userId)
        throw ctRefusal(QStringLiteral("Nincs ilyen munkapéldány: {%1}").arg(integer(call.value("phead_id"))));
    return head;
}

// NCAR_BASIC_TYPE_TMP_INS: an empty working copy for a new type.
QJsonObject ctNewCopy(Database &db, const ProcedureCall &call)
{
    const qint64 head = nextKey(db, "ncar_basic_type_tmp", "head_id");
    // basic_type_id is left null. ctSaveCopy takes that as the sign to create a type instead of
    // updating one.
    execute(db, QStringLiteral("insert into ncar_basic_type_tmp (head_id, create_user_id) values (:h, :u)"),
            {{"h", head}, {"u", call.userId}});
    return {{QStringLiteral("phead_id"), head}};
}

// NCAR_BASIC_TYPE_TMP_READ: a type with its option rows as a working copy; as a copy ("y")
// the working copy makes a new type when saved.
QJsonObject ctReadCopy(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pBASIC_TYPE_ID"));
    // Without this test the insert below would select no row, and the caller would get a head id
    // with nothing behind it.
    if (firstRow(db, QStringLiteral("select 1 x from ncar_basic_type where basic_type_id = :t"), {{"t", type}})
            .isEmpty())
        throw ctRefusal(QStringLiteral("Nincs ilyen típus: {%1}").arg(type));
    const bool copy = isSet(call.value("pcopy"));
    // Declared outside the lambda because the id is needed for the result once the savepoint is
    // done.
    qint64 head = 0;
    inSavepoint(db, QStringLiteral("ncar_type_tmp_read"), [&] {
        head = nextKey(db, "ncar_basic_type_tmp", "head_id");
        // The same column list fills the target and the source, so the values line up by position.
        // A column added to kCtTypeColumns must exist in both tables.
        execute(db,
                QStringLiteral("insert into ncar_basic_type_tmp (head_id, create_user_id, %1) select :h, :u, %1 "
                               "from ncar_basic_type where basic_type_id = :t")
                    .arg(QLatin1String(kCtTypeColumns)),
                {{"h", head}, {"u", call.userId}, {"t", type}});
        // Clearing the type id is all that separates a copy from an edit: with null the save
        // inserts a new type, while an id left in place makes it overwrite that type.
        if (copy)
            execute(db, QStringLiteral("update ncar_basic_type_tmp set basic_type_id = null where head_id = :h"),
                    {{"h", head}});
        // The option rows are copied one at a time because each needs its own item_id. Reading
        // them in key order gives the copies the same sequence, which ctSaveCopy relies on when it
        // writes them back by item_id.
        for (const QJsonObject &row :
             select(db, QStringLiteral("select options_price2_id from ncar_options_price2 where basic_type_id = :t "
                                       "order by options_price2_id"),
                    {{"t", type}}))
            execute(db,
                    QStringLiteral("insert into ncar_options_price2_tmp (item_id, head_id, %1) select :i, :h, %1 "
                                   "from ncar_options_price2 where options_price2_id = :o")
                        .arg(QLatin1String(kCtOptionColumns)),
                    {{"i", nextKey(db, "ncar_options_price2_tmp", "item_id")},
                     {"h", head},
                     {"o", row.value(QStringLiteral("options_price2_id"))}});
    });
    return {{QStringLiteral("phead_id"), head}};
}

// The key values of a save, a 0 or empty id as none.
QJsonValue ctKey(const ProcedureCall &call, const char *name)
{
    return keyOrNull(call.value(name));
}

// Whether another type has the combination (gearbox and drive count only when given): the
// save refuses a duplicate.
bool ctCombinationTaken(Database &db, const ProcedureCall &call, const QJsonValue &ownType)
{
    // A missing gearbox or drive counts as 0, so a type without a gearbox collides only with
    // others that have none (or 0). The other six ids use a plain "=", which never matches null;
    // ctSaveCopy makes sure beforehand that they are given. The last condition leaves out the type
    // being edited: with own type 12, row 12 is ignored, while for a new type null becomes 0 and
    // every existing type is compared.
    return !firstRow(db,
                     QStringLiteral("select 1 x from ncar_basic_type where brand_id = :b and model_id = :m and "
                                    "model_year_id = :y and car_type_id = :c and design_id = :d and "
                                    "ncar_motortype_id = :e and coalesce(gear_id, 0) = coalesce(:g, 0) and "
                                    "coalesce(drive_id, 0) = coalesce(:r, 0) and basic_type_id <> coalesce(:t, 0)"),
                     {{"b", ctKey(call, "pbrand_id")},
                      {"m", ctKey(call, "pmodel_id")},
                      {"y", ctKey(call, "pmodel_year_id")},
                      {"c", ctKey(call, "pcar_type_id")},
                      {"d", ctKey(call, "pdesign_id")},
                      {"e", ctKey(call, "pncar_motortype_id")},
                      {"g", ctKey(call, "pgear_id")},
                      {"r", ctKey(call, "pdrive_id")},
                      {"t", ownType}})
                .isEmpty();
}

// NCAR_BASIC_TYPE_TMP_UPD: the working copy takes the values; with pwrite_tmp the type is
// written from it (a new one when the copy has no type), its option rows replaced by the
// copy's. A combination another type has is refused.
QJsonObject ctSaveCopy(Database &db, const ProcedureCall &call)
{
    // Ownership comes before anything else, so the checks below do not run for somebody else's
    // copy.
    const QJsonObject head = ctWorkingCopy(db, call);
    const qint64 headId = integer(head.value(QStringLiteral("head_id")));
    // Null for a copy made by ctNewCopy, or by ctReadCopy with pcopy, until the first written save
    // stores an id.
    QJsonValue type = keyOrNull(head.value(QStringLiteral("basic_type_id")));
    // These six ids and the duplicate test apply to every call, also to one that only updates the
    // working copy without pwrite_tmp.
    for (const char *key : {"pbrand_id", "pmodel_id", "pmodel_year_id", "pcar_type_id", "pdesign_id",
                            "pncar_motortype_id"})
        if (ctKey(call, key).isNull())
            throw ctRefusal(QStringLiteral("Hiányzó érték: %1").arg(QLatin1String(key)));
    // The comparison uses the values of the call, not those in the working copy, so it has to be
    // given the complete combination even if only one part changed.
    if (ctCombinationTaken(db, call, type))
        throw ctRefusal(QStringLiteral("Van már ilyen összeállítás!"));
    inSavepoint(db, QStringLiteral("ncar_type_tmp_upd"), [&] {
        for (const auto &[param, column] : kCtSaveParams) {
            // A parameter that was not sent leaves the copy's column alone, while one sent empty
            // overwrites it. That is why presence is tested with find and not by the value.
            const ProcedureParam *given = call.find(QLatin1String(param));
            if (!given)
                continue;
            execute(db, QStringLiteral("update ncar_basic_type_tmp set %1 = :v where head_id = :h").arg(QLatin1String(column)),
                    {{"v", call.value(param)}, {"h", headId}});
        }
        // Without pwrite_tmp the work ends here: the copy holds the new values, and the type with
        // its option rows is untouched.
        if (!isSet(call.value("pwrite_tmp")))
            return;
        if (type.isNull()) {
            // The id is assigned to the captured variable, because the option rows further down
            // need it as well.
            type = nextKey(db, "ncar_basic_type", "basic_type_id");
            // The id has to be in the copy before the insert, which takes basic_type_id from there
            // together with the other columns. It also makes a second save of the same copy update
            // this type instead of creating another.
            execute(db, QStringLiteral("update ncar_basic_type_tmp set basic_type_id = :t where head_id = :h"),
                    {{"t", type}, {"h", headId}});
            execute(db,
                    QStringLiteral("insert into ncar_basic_type (%1) select %1 from ncar_basic_type_tmp where "
                                   "head_id = :h")
                        .arg(QLatin1String(kCtTypeColumns)),
                    {{"h", headId}});
        } else {
            // The set list is built from the same constant as the insert, so both branches write
            // the same columns. For brand_id it yields "brand_id = (select c.brand_id from
            // ncar_basic_type_tmp c where c.head_id = :h)".
            QString sets;
            // The split expects exactly a comma and one space between the names. Any other
            // separator in kCtTypeColumns would give a wrong column name and spoil the statement.
            for (const QString &column : QString::fromLatin1(kCtTypeColumns).split(QStringLiteral(", "))) {
                // The key selects the row in the where clause and is not itself rewritten.
                if (column == u"basic_type_id")
                    continue;
                sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) +
                        QStringLiteral("%1 = (select c.%1 from ncar_basic_type_tmp c where c.head_id = :h)").arg(column);
            }
            // All columns of the list are taken over from the copy, including those that this call
            // did not send. Changes made to the type since the copy was read are therefore
            // overwritten.
            execute(db, QStringLiteral("update ncar_basic_type set %1 where basic_type_id = :t").arg(sets),
                    {{"h", headId}, {"t", type}});
        }
        // The type's option rows are replaced as a whole instead of being compared one by one.
        // Each gets its options_price2_id from nextKey again, so that id may differ after a save
        // and should not be kept elsewhere.
        execute(db, QStringLiteral("delete from ncar_options_price2 where basic_type_id = :t"), {{"t", type}});
        // Rows flagged as deleted stay in the working copy but are not written, which removes them
        // from the type. The copy itself survives the save and remains until ctDropCopy is called.
        for (const QJsonObject &row : select(
                 db, QStringLiteral("select item_id from ncar_options_price2_tmp where head_id = :h and deleted is "
                                    "null order by item_id"),
                 {{"h", headId}}))
            execute(db,
                    QStringLiteral("insert into ncar_options_price2 (options_price2_id, basic_type_id, %1) select "
                                   ":o, :t, %1 from ncar_options_price2_tmp where item_id = :i")
                        .arg(QLatin1String(kCtOptionColumns)),
                    {{"o", nextKey(db, "ncar_options_price2", "options_price2_id")},
                     {"t", type},
                     {"i", row.value(QStringLiteral("item_id"))}});
    });
    return {};
}

// NCAR_BASIC_TYPE_TMP_DEL: the working copy and its option rows go.
QJsonObject ctDropCopy(Database &db, const ProcedureCall &call)
{
    // Only the caller's own copy gets past this line. The type it was read from is not touched by
    // dropping the copy.
    const qint64 head = integer(ctWorkingCopy(db, call).value(QStringLiteral("head_id")));
    inSavepoint(db, QStringLiteral("ncar_type_tmp_del"), [&] {
        // The option rows go before their head, in the same savepoint, so a failure does not leave
        // half a copy.
        execute(db, QStringLiteral("delete from ncar_options_price2_tmp where head_id = :h"), {{"h", head}});
        execute(db, QStringLiteral("delete from ncar_basic_type_tmp where head_id = :h"), {{"h", head}});
    });
    return {};
}


// NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_WRITE: the option's assignment to the working copy,
// made or changed; a blank kind keeps the kind the assignment has.
QJsonObject ctWriteAssignment(Database &db, const ProcedureCall &call)
{
    // The ownership check yields the head id that the reads and writes below are limited to.
    const qint64 head = integer(ctWorkingCopy(db, call).value(QStringLiteral("head_id")));
    const qint64 option = integer(call.value("pOPTIONS_ID"));
    const QJsonObject catalogue =
        firstRow(db, QStringLiteral("select options_name, options_type from ncar_options where options_id = :o"),
                 {{"o", option}});
    if (catalogue.isEmpty())
        throw ctRefusal(QStringLiteral("Nincs ilyen felszereltség: {%1}").arg(option));
    const QString kind = text(call.value("pOPTIONS_TYPE")).trimmed();
    // The search does not look at the deleted flag. An assignment flagged earlier is thus found
    // and revived by the update below, instead of getting a second row for the same option.
    QJsonObject row = firstRow(
        db, QStringLiteral("select item_id, options_type from ncar_options_price2_tmp where head_id = :h and "
                           "options_id = :o"),
        {{"h", head}, {"o", option}});
    inSavepoint(db, QStringLiteral("ncar_price2_tmp_write"), [&] {
        if (row.isEmpty()) {
            // A new row has no earlier kind to fall back on, so the coalesce in the update would
            // leave it null.
            if (kind.isEmpty())
                throw ctRefusal(QStringLiteral("Hiányzó felszereltség típus."));
            const qint64 item = nextKey(db, "ncar_options_price2_tmp", "item_id");
            // Only the identity and the name are set here; the update that follows fills in the
            // rest for new and existing rows alike. The name is taken from the catalogue once, and
            // a later change of the assignment does not refresh it.
            execute(db, QStringLiteral("insert into ncar_options_price2_tmp (item_id, head_id, options_id, "
                                       "options_name) values (:i, :h, :o, :n)"),
                    {{"i", item}, {"h", head}, {"o", option}, {"n", catalogue.value(QStringLiteral("options_name"))}});
            // With the new id in the row, the update can address either case in the same way.
            row.insert(QStringLiteral("item_id"), item);
        }
        // Only the kind is protected by coalesce: an empty one is bound as null and the stored
        // kind stays. The other columns listed take what the call gives, so the caller has to send
        // the full set of codes, margins and prices. Tax and currency ids of 0 are stored as null.
        execute(db,
                QStringLiteral(
                    "update ncar_options_price2_tmp set deleted = null, options_type = coalesce(:k, options_type), "
                    "options_code = :code, eoc_code = :eoc, doe_code = :doe, vista_name = :vista, arres_lent = "
                    ":ml, arres_fent = :mf, sell_tax_id = :st, sell_currency_id = :sc, sell_currency_rate = :sr, "
                    "sell_price_ne = :sn, sell_price_br = :sb, purc_tax_id = :pt, purc_currency_id = :pc, "
                    "purc_currency_rate = :pr, purc_price_ne = :pn, purc_price_br = :pb where item_id = :i"),
                {{"k", kind.isEmpty() ? QJsonValue() : QJsonValue(kind)},
                 {"code", call.value("pOPTIONS_CODE")},
                 {"eoc", call.value("pEOC_CODE")},
                 {"doe", call.value("pDOE_CODE")},
                 {"vista", call.value("pVISTA_NAME")},
                 {"ml", call.value("pARRES_LENT")},
                 {"mf", call.value("pARRES_FENT")},
                 {"st", keyOrNull(call.value("pSELL_TAX_ID"))},
                 {"sc", keyOrNull(call.value("pSELL_CURRENCY_ID"))},
                 {"sr", call.value("pSELL_CURRENCY_RATE")},
                 {"sn", call.value("pSELL_PRICE_NE")},
                 {"sb", call.value("pSELL_PRICE_BR")},
                 {"pt", keyOrNull(call.value("pPURC_TAX_ID"))},
                 {"pc", keyOrNull(call.value("pPURC_CURRENCY_ID"))},
                 {"pr", call.value("pPURC_CURRENCY_RATE")},
                 {"pn", call.value("pPURC_PRICE_NE")},
                 {"pb", call.value("pPURC_PRICE_BR")},
                 {"i", row.value(QStringLiteral("item_id"))}});
    });
    return {};
}

// NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_DEL: the option leaves the working copy.
QJsonObject ctRemoveAssignment(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(ctWorkingCopy(db, call).value(QStringLiteral("head_id")));
    // The row is really removed, not flagged, and an option that is not assigned is passed over
    // without a refusal. The type itself loses the option only at the next ctSaveCopy with
    // pwrite_tmp, which rebuilds its rows from the copy.
    execute(db, QStringLiteral("delete from ncar_options_price2_tmp where head_id = :h and options_id = :o"),
            {{"h", head}, {"o", integer(call.value("pOPTIONS_ID"))}});
    return {};
}


// --- The option catalogue (NCAR_OPTIONS_PCK) --------------------------------------------------

// The option's columns the catalogue's writers take, by parameter.
constexpr std::pair<const char *, const char *> kCtOptionParams[] = {
    {"pOPTIONS_TYPE", "options_type"}, {"pOPTIONS_NAME", "options_name"},     {"pOPTIONS_NOTE", "options_note"},
    {"pOPTIONS_CODE", "options_code"}, {"pOPTIONS_CODE2", "options_code2"},   {"pEOC_CODE", "eoc_code"},
    {"pDOE_CODE", "doe_code"},         {"pVISTA_NAME", "vista_name"},         {"pDELETED", "deleted"},
    {"pKOTELEZO_EXTRA_ID", "kotelezo_extra_id"},
};

// Expects the row to exist, as it only updates, and runs one statement per column. Both callers
// wrap it in a savepoint, so a failure halfway does not leave an option with mixed old and new
// values.
void ctWriteOption(Database &db, const ProcedureCall &call, qint64 option)
{
    for (const auto &[param, column] : kCtOptionParams) {
        // All columns of the list are written at each call. An empty value clears its column, and
        // for pDELETED that is what brings a deleted option back into use.
        QJsonValue value = call.value(param);
        // This column holds a key, so a 0 must become null too. For the text columns only an empty
        // value does, and a "0" is kept.
        if (QLatin1String(column) == QLatin1String("kotelezo_extra_id"))
            value = keyOrNull(value);
        else if (text(value).isEmpty())
            value = QJsonValue();
        execute(db, QStringLiteral("update ncar_options set %1 = :v where options_id = :o").arg(QLatin1String(column)),
                {{"v", value}, {"o", option}});
    }
}

// NCAR_OPTIONS_INS: a new option of the catalogue; its kind is required.
QJsonObject ctNewOption(Database &db, const ProcedureCall &call)
{
    // The kind is tested here and not in ctWriteOption, so the rule binds new options only.
    if (text(call.value("pOPTIONS_TYPE")).trimmed().isEmpty())
        throw ctRefusal(QStringLiteral("Hiányzó felszereltség típus."));
    qint64 option = 0;
    inSavepoint(db, QStringLiteral("ncar_options_ins"), [&] {
        option = nextKey(db, "ncar_options", "options_id");
        // A bare row comes first because ctWriteOption has nothing to update without it. The
        // savepoint keeps that bare row from surviving a failed update.
        execute(db, QStringLiteral("insert into ncar_options (options_id) values (:o)"), {{"o", option}});
        ctWriteOption(db, call, option);
    });
    return {{QStringLiteral("pOPTIONS_ID"), option}};
}

// NCAR_OPTIONS_UPD: the option's values; it is in use again afterwards unless a flag is sent.
QJsonObject ctUpdateOption(Database &db, const ProcedureCall &call)
{
    const qint64 option = integer(call.value("pOPTIONS_ID"));
    // An update that matches no row raises no error, so an unknown id would pass for a successful
    // change without this test.
    if (firstRow(db, QStringLiteral("select 1 x from ncar_options where options_id = :o"), {{"o", option}}).isEmpty())
        throw ctRefusal(QStringLiteral("Nincs ilyen felszereltség: {%1}").arg(option));
    inSavepoint(db, QStringLiteral("ncar_options_upd"), [&] { ctWriteOption(db, call, option); });
    return {};
}

// NCAR_OPTIONS_PACKAGE_INS: an option joins a package (once; a package holds no package).
QJsonObject ctAddToPackage(Database &db, const ProcedureCall &call)
{
    const qint64 option = integer(call.value("pOPTIONS_ID")), package = integer(call.value("poptions_id_package"));
    // Both kinds come back in one row, and an unknown id gives null in its column. The tests below
    // need no separate query for existence.
    const QJsonObject kinds = firstRow(
        db, QStringLiteral("select (select options_type from ncar_options where options_id = :p) package_kind, "
                           "(select options_type from ncar_options where options_id = :o) option_kind from dual"),
        {{"p", package}, {"o", option}});
    // An unknown package has an empty kind, which is not "P" either, so it is refused with the
    // same message.
    if (text(kinds.value(QStringLiteral("package_kind"))) != u"P")
        throw ctRefusal(QStringLiteral("Nem csomag: {%1}").arg(package));
    // An empty kind means that the option does not exist or has none. Refusing "P" keeps packages
    // one level deep and also stops a package from being put into itself.
    if (text(kinds.value(QStringLiteral("option_kind"))).isEmpty() || text(kinds.value(QStringLiteral("option_kind"))) == u"P")
        throw ctRefusal(QStringLiteral("Csomagba nem tehető: {%1}").arg(option));
    // The pair is looked up first so that the caller gets a clear refusal instead of a second
    // identical row.
    if (!firstRow(db, QStringLiteral("select 1 x from ncar_options_package where options_id_package = :p and "
                                     "options_id = :o"),
                  {{"p", package}, {"o", option}})
             .isEmpty())
        throw ctRefusal(QStringLiteral("A csomag már tartalmazza."));
    execute(db, QStringLiteral("insert into ncar_options_package (options_id_package, options_id) values (:p, :o)"),
            {{"p", package}, {"o", option}});
    return {};
}

QJsonObject ctRemoveFromPackage(Database &db, const ProcedureCall &call)
{
    // Removing a pair that is not there changes nothing and is not refused. The option and the
    // package both stay in the catalogue.
    execute(db, QStringLiteral("delete from ncar_options_package where options_id_package = :p and options_id = :o"),
            {{"p", integer(call.value("pOPTIONS_id_package"))}, {"o", integer(call.value("pOPTIONS_ID"))}});
    return {};
}

void setupNcarCatalogue(AppServer &server)
{
    // The procedures are registered first, and the rights for them follow in one table at the end.
    // A new writer needs an entry in both places.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL"), declaredWrites(), &ctDeleteType);
    db.registerProcedure(QStringLiteral("DELETE_NCAR_TYPES"), declaredWrites(), &ctDeleteTypes);
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_INS"), declaredWrites(), &ctNewCopy);
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ"), declaredWrites(), &ctReadCopy);
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_UPD"), declaredWrites(), &ctSaveCopy);
    // Dropping a copy is the one procedure here that asks for no editing right and is missing from
    // the table below. What limits it is the ownership check in ctWorkingCopy.
    db.registerProcedure(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_DEL"),
                         anyUser(AnyUser::WorkingRows, "a working copy of a type the caller made"),
                         &ctDropCopy);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_WRITE"), declaredWrites(), &ctWriteAssignment);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_DEL"), declaredWrites(), &ctRemoveAssignment);
    // A type's VAT codes or currency changed: its working copy's option rows follow.
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_UPDTAX"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) {
                             // The head id is worked out as an argument, so a copy that is missing
                             // or belongs to someone else is refused before any option row is
                             // repriced.
                             repriceOptionTaxes(d, call, "ncar_options_price2_tmp",
                                                integer(ctWorkingCopy(d, call).value(QStringLiteral("head_id"))));
                             return QJsonObject();
                         });
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_UPDCUR"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) {
                             // Ownership is settled in the argument here as well, before the
                             // currency change reaches any row.
                             repriceOptionCurrency(d, call, "ncar_options_price2_tmp",
                                                   integer(ctWorkingCopy(d, call).value(QStringLiteral("head_id"))));
                             return QJsonObject();
                         });
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS"), declaredWrites(), &ctNewOption);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_UPD"), declaredWrites(), &ctUpdateOption);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PACKAGE_INS"), declaredWrites(), &ctAddToPackage);
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PACKAGE_DEL"), declaredWrites(), &ctRemoveFromPackage);
    // Names compare trimmed and regardless of case; a model's rows within its make, a model
    // year's within its model.
    db.registerProcedure(QStringLiteral("NCAR_MODEL_MERGE_DUP"), declaredWrites(), [](Database &d, const ProcedureCall &) {
        // Joining with null gives null in SQL, so a missing make is turned into 0; otherwise such
        // rows would never merge. The "|" keeps the parts apart: make 1 with "23" gives "1|23",
        // make 12 with "3" gives "12|3". The name is not covered by coalesce, so rows without one
        // give null and are left alone.
        ctMerge(d, "ncar_model", "model_id", QStringLiteral("coalesce(@brand_id, 0) || '|' || upper(trim(@model))"),
                ctTypeRefs("model_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_TYPE_MERGE_DUP"), declaredWrites(), [](Database &d, const ProcedureCall &) {
        // Make and model are both part of the group, so equal type names under two models remain
        // two rows.
        ctMerge(d, "ncar_type", "car_type_id",
                QStringLiteral("coalesce(@brand_id, 0) || '|' || coalesce(@model_id, 0) || '|' || upper(trim(@type))"),
                ctTypeRefs("car_type_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_DESIGN_MERGE_DUP"), declaredWrites(), [](Database &d, const ProcedureCall &) {
        // No make takes part here: designs of the same name are merged across the whole table.
        ctMerge(d, "ncar_design", "design_id", QStringLiteral("upper(trim(@design))"), ctTypeRefs("design_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_MOTORTYPE_MERGE_DUP"), declaredWrites(), [](Database &d, const ProcedureCall &) {
        // Grouped by make but not by model, so equal engine names within one make become one row.
        ctMerge(d, "ncar_motortype", "ncar_motortype_id",
                QStringLiteral("coalesce(@brand_id, 0) || '|' || upper(trim(@motortype))"),
                ctTypeRefs("ncar_motortype_id"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("NCAR_MODEL_YEAR_MERGE_DUP"), declaredWrites(), [](Database &d, const ProcedureCall &) {
        // Only the model is part of the group; a year without a model counts under model 0.
        ctMerge(d, "ncar_model_year", "model_year_id",
                QStringLiteral("coalesce(@model_id, 0) || '|' || upper(trim(@model_year_str))"),
                ctTypeRefs("model_year_id"));
        return QJsonObject();
    });
    // Options of one make, kind and code with one name and deletion state are one.
    db.registerProcedure(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_DEL_DUPLICATED"), declaredWrites(),
                         [](Database &d, const ProcedureCall &) {
                             // Here code and name are covered by coalesce too, so blanks count as
                             // equal and no row drops out with a null group: two options of one
                             // make and kind, both without a code and with the same name, are
                             // merged. The deletion flag in the group keeps an option in use from
                             // being merged into a deleted one. The kind is compared exactly,
                             // without trimming or changing case.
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
    // This right guards only DELETE_NCAR_TYPES, and it is needed there even when the call just
    // disables ordering. Deleting a single type needs the editing right instead.
    const RightNeed remove{{QStringLiteral("ncar_func_options_delete")}};
    // The names are matched as text with those registered above, so renaming a procedure means
    // changing it in both places.
    requireRightsFor(db, {{"NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL", edit},
                          {"NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_INS", edit},
                          {"NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ", edit},
                          {"NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_UPD", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_WRITE", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_DEL", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_UPDTAX", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_UPDCUR", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_UPD", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PACKAGE_INS", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_PACKAGE_DEL", edit},
                          {"DELETE_NCAR_TYPES", remove},
                          {"NCAR_MODEL_MERGE_DUP", edit},
                          {"NCAR_TYPE_MERGE_DUP", edit},
                          {"NCAR_DESIGN_MERGE_DUP", edit},
                          {"NCAR_MOTORTYPE_MERGE_DUP", edit},
                          {"NCAR_MODEL_YEAR_MERGE_DUP", edit},
                          {"NCAR_OPTIONS_PCK.NCAR_OPTIONS_DEL_DUPLICATED", edit}});
}

// As a namespace-scope constant it is constructed at static initialisation and passes on the setup
// function, which runs later with the server it is given.
const AreaRegistration ncarCatalogueArea("ncarcatalogue", &setupNcarCatalogue);

} // namespace

} // namespace qiro::server
