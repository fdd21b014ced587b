// Vehicle analytics on the reference server (VHC_ANALYTICS_PCK): schemas with their
// element trees, items and help texts, copied whole; runs that write a head with its
// vehicles and sum, per element, the plan and fact amounts of the deals that the
// element's items select (a parent element adds up its children). A system schema keeps
// its name and deleted flag; an element has either children or items.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <functional>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Builds the refusal without throwing it; callers write throw vaRefusal(...), so the compiler sees
// that the path ends there. The number appears twice, as -20900 and inside the ORA-20900 text, and
// the two have to stay equal.
DatabaseError vaRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// Turns a caller's flag into the stored form, 'y' or null. Whatever is not blank sets the flag, so
// "n" also becomes 'y'; to clear a flag the caller sends null, an empty string or spaces.
QJsonValue vaFlag(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

QString vaNow()
{
    return ServerNowText();
}

// A missing, zero or negative pLANG_ID falls back to language 1, so a name row never gets a
// language below 1.
qint64 vaLang(const ProcedureCall &call)
{
    return qMax<qint64>(1, integer(call.value("pLANG_ID")));
}

// The edit right of the vehicle type (either right for a schema of no type).
void vaRequireEdit(Database &db, const ProcedureCall &call, qint64 vhcType)
{
    // The vehicle type decides which right is asked for, so the methods that work on a stored
    // schema load it first and call this afterwards. An unknown schema or element is therefore
    // refused before the rights are looked at.
    if (vhcType == 1)
        requireOneRight(db, call.userId, {QStringLiteral("ncar_func_statistic_edit")});
    else if (vhcType == 2)
        requireOneRight(db, call.userId, {QStringLiteral("ucar_func_statistic_edit")});
    else
        requireOneRight(db, call.userId,
                        {QStringLiteral("ncar_func_statistic_edit"), QStringLiteral("ucar_func_statistic_edit")});
}

// Guards the run side: heads, their vehicles and the generated sums. The four rights are
// alternatives, so someone who may edit schemas of either kind can also run them without a
// separate view right. Runs write rows, yet a view right is enough for that.
void vaRequireView(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId,
                    {QStringLiteral("ncar_func_statistic_view"), QStringLiteral("ucar_func_statistic_view"),
                     QStringLiteral("ncar_func_statistic_edit"), QStringLiteral("ucar_func_statistic_edit")});
}

// Loads a schema or throws, so callers can use the row without testing it for emptiness. Some call
// it only for that refusal and drop the result. A schema flagged deleted is still answered.
QJsonObject vaSchemas(Database &db, const QJsonValue &id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select id, vhc_type, standard, deleted from vhc_analytics_schemas where id = :i"),
        {{"i", integer(id)}});
    if (row.isEmpty())
        throw vaRefusal(QStringLiteral("Nincs ilyen analitika séma: {%1}").arg(text(id)));
    return row;
}

// The counterpart of vaSchemas for one tree element: it answers a filled row or throws. The
// schemas_id in the row leads the callers on to the schema, whose type and standard flag decide
// whether a change is allowed.
QJsonObject vaElement(Database &db, const QJsonValue &id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select id, code, parent_id, schemas_id, vhc_type from vhc_analytics_schema where id = :i"),
        {{"i", integer(id)}});
    if (row.isEmpty())
        throw vaRefusal(QStringLiteral("Nincs ilyen séma elem: {%1}").arg(text(id)));
    return row;
}

// Elements and items of a system schema are kept as delivered.
void vaRequireUserSchema(const QJsonObject &schemas)
{
    // Called after vaRequireEdit and before the first write in every method that changes elements,
    // items or help texts. Schema heads do not pass through here, since vaWriteSchemas lets some
    // fields of a system schema change.
    if (isSet(schemas.value(QStringLiteral("standard"))))
        throw vaRefusal(QStringLiteral("Rendszer séma nem módosítható."));
}

// Replaces the text row of one record in one language by deleting and inserting, so it serves new
// and existing records alike and leaves a single row for that key. The memo is replaced too: a
// null memo wipes the earlier one. Rows in other languages are untouched.
void vaSetName(Database &db, const char *table, qint64 lang, qint64 id, const QString &description,
               const QJsonValue &memo)
{
    execute(db, QStringLiteral("delete from params_name where table_id = :t and lang_id = :l and record_id = :i"),
            {{"t", QLatin1String(table)}, {"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "(:t, :l, :i, :d, :m)"),
            {{"t", QLatin1String(table)}, {"l", lang}, {"i", id}, {"d", description}, {"m", memo}});
}

// Copies the texts of one record to another in all languages with one statement. The target must
// not have texts yet, because nothing is deleted first; a source without texts simply copies
// nothing.
void vaCopyNames(Database &db, const char *table, qint64 from, qint64 to)
{
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) select table_id, "
                           "lang_id, :to, description, memo from params_name where table_id = :t and record_id = :f"),
            {{"t", QLatin1String(table)}, {"f", from}, {"to", to}});
}

// VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMAS: a schema with its name and memo in the
// language; names are unique in a language whatever the case, at most 40 characters.
QJsonObject vaWriteSchemas(Database &db, const ProcedureCall &call)
{
    qint64 id = integer(call.value("pID"));
    const qint64 lang = vaLang(call);
    const qint64 type = integer(call.value("pVHC_TYPE"));
    // Checked before the right, because vaRequireEdit would treat an unknown type as a schema of
    // no type and accept either edit right for it.
    if (type != 1 && type != 2)
        throw vaRefusal(QStringLiteral("Nem megengedett jármű típus: {%1}").arg(type));
    vaRequireEdit(db, call, type);
    const QString description = text(call.value("pDESCRIPTION")).trimmed();
    if (description.isEmpty())
        throw vaRefusal(QStringLiteral("A séma megnevezése kötelező."));
    // The length is measured on the trimmed name, so surrounding spaces neither count nor get
    // stored. QString counts UTF-16 units here, and an accented Hungarian letter in its usual
    // single-character form is one of them.
    if (description.size() > 40)
        throw vaRefusal(QStringLiteral("A séma megnevezése legfeljebb 40 karakter."));
    // Leaving out the record's own id lets a schema be saved again under its present name. For a
    // new schema the id is 0, so nothing is left out. The names of schemas flagged deleted still
    // count as taken, since the query looks at the texts alone.
    if (!firstRow(db,
                  QStringLiteral("select record_id from params_name where table_id = 'VHC_ANALYTICS_SCHEMAS' and "
                                 "lang_id = :l and nls_upper(description) = nls_upper(:d) and record_id <> :i"),
                  {{"l", lang}, {"d", description}, {"i", id}})
             .isEmpty())
        throw vaRefusal(QStringLiteral("Duplicated description!"));
    QJsonValue guid = call.value("pGUID");
    const QString user = displayNameOf(db, call.userId);
    if (id > 0) {
        const QJsonObject old = vaSchemas(db, id);
        // On a system schema only the version and the memo can change. The name is compared in the
        // language of the call; if there is no name in that language yet, the old name reads as
        // empty and the call is refused, so a translation cannot be added this way. The deleted
        // flag is compared as set or not set, whatever text was sent.
        if (isSet(old.value(QStringLiteral("standard")))) {
            const QString oldName =
                text(firstRow(db,
                              QStringLiteral("select description from params_name where table_id = "
                                             "'VHC_ANALYTICS_SCHEMAS' and lang_id = :l and record_id = :i"),
                              {{"l", lang}, {"i", id}})
                         .value(QStringLiteral("description")));
            if (oldName != description || isSet(call.value("pDELETED")) != isSet(old.value(QStringLiteral("deleted"))))
                throw vaRefusal(QStringLiteral("Rendszer séma neve és törölt jelzője nem módosítható."));
        }
        // Type, guid, standard flag and creation data are left out on purpose of this statement's
        // column list: values sent for them on an existing schema have no effect.
        execute(db,
                QStringLiteral("update vhc_analytics_schemas set deleted = :dl, version = :v, record_modify_date = :n, "
                               "record_modify_user_name = :u where id = :i"),
                {{"dl", vaFlag(call.value("pDELETED"))},
                 {"v", call.value("pVERSION")},
                 {"n", vaNow()},
                 {"u", user},
                 {"i", id}});
    } else {
        if (isSet(call.value("pSTANDARD")))
            throw vaRefusal(QStringLiteral("Rendszer séma nem vehető fel."));
        id = nextKey(db, "vhc_analytics_schemas", "id");
        // A guid sent by the caller is kept. Otherwise a new one is made in the Id128 form, 32
        // hexadecimal digits without braces or dashes, in upper case.
        if (text(guid).isEmpty())
            guid = QUuid::createUuid().toString(QUuid::Id128).toUpper();
        execute(db,
                QStringLiteral("insert into vhc_analytics_schemas (id, guid, vhc_type, version, standard, deleted, "
                               "record_create_date, record_create_user_name) values (:i, :g, :t, :v, null, :dl, :n, :u)"),
                {{"i", id},
                 {"g", guid},
                 {"t", type},
                 {"v", call.value("pVERSION")},
                 {"dl", vaFlag(call.value("pDELETED"))},
                 {"n", vaNow()},
                 {"u", user}});
    }
    // Both branches meet here, as the name lives in params_name and not in the schema row. By now
    // id is the real key, also for a schema just inserted. An empty memo is stored as null.
    vaSetName(db, "VHC_ANALYTICS_SCHEMAS", lang, id, description,
              text(call.value("pMEMO")).isEmpty() ? QJsonValue() : call.value("pMEMO"));
    // Read back from the table and not taken from the call, because an update ignores pGUID and
    // the stored value may differ from the one sent.
    guid = firstRow(db, QStringLiteral("select guid from vhc_analytics_schemas where id = :i"), {{"i", id}})
               .value(QStringLiteral("guid"));
    return {{QStringLiteral("pID"), id}, {QStringLiteral("pGUID"), guid}};
}

// VHC_ANALYTICS_PCK.COPY_VHC_ANALYTICS_SCHEMAS: a user schema of the same type with the
// source's elements, items and help texts, named by pDESCRIPTION in every language.
QJsonObject vaCopySchemas(Database &db, const ProcedureCall &call)
{
    // The source may be a system schema: there is no vaRequireUserSchema here, so copying is the
    // way to get an editable version of a delivered schema.
    const QJsonObject source = vaSchemas(db, call.value("pSOURCE_ID"));
    const qint64 sourceId = integer(source.value(QStringLiteral("id")));
    const qint64 type = integer(source.value(QStringLiteral("vhc_type")));
    vaRequireEdit(db, call, type);
    const QString description = text(call.value("pDESCRIPTION")).trimmed();
    if (description.isEmpty() || description.size() > 40)
        throw vaRefusal(QStringLiteral("Az új séma megnevezése 1 - 40 karakter."));
    // Stricter than in vaWriteSchemas: the name must be free in every language, because the copy
    // will carry it in every language in which the source has a name.
    if (!firstRow(db,
                  QStringLiteral("select record_id from params_name where table_id = 'VHC_ANALYTICS_SCHEMAS' and "
                                 "nls_upper(description) = nls_upper(:d)"),
                  {{"d", description}})
             .isEmpty())
        throw vaRefusal(QStringLiteral("Duplicated description!"));
    const qint64 target = nextKey(db, "vhc_analytics_schemas", "id");
    // The nulls in the select list clear the standard and deleted flags, so the copy is an
    // ordinary, live schema even when its source is a system schema or a deleted one. Type and
    // version are carried over.
    execute(db,
            QStringLiteral("insert into vhc_analytics_schemas (id, guid, vhc_type, version, standard, deleted, "
                           "record_create_date, record_create_user_name) select :t, :g, vhc_type, version, null, null, "
                           ":n, :u from vhc_analytics_schemas where id = :s"),
            {{"t", target},
             {"g", QUuid::createUuid().toString(QUuid::Id128).toUpper()},
             {"n", vaNow()},
             {"u", displayNameOf(db, call.userId)},
             {"s", sourceId}});
    // The source's texts are copied first and then renamed, which keeps the memo of each language.
    // With names in languages 1 and 2, the copy gets two rows with the same new name and their own
    // memos.
    vaCopyNames(db, "VHC_ANALYTICS_SCHEMAS", sourceId, target);
    execute(db,
            QStringLiteral("update params_name set description = :d where table_id = 'VHC_ANALYTICS_SCHEMAS' and "
                           "record_id = :t"),
            {{"d", description}, {"t", target}});
    // A source without any name row leaves nothing for the update to rename. The copy then gets
    // its name in language 1, so that it never ends up nameless.
    if (firstRow(db, QStringLiteral("select 1 x from params_name where table_id = 'VHC_ANALYTICS_SCHEMAS' and record_id = :t"),
                 {{"t", target}})
            .isEmpty())
        vaSetName(db, "VHC_ANALYTICS_SCHEMAS", 1, target, description, QJsonValue());
    // Elements in order, so that every parent is copied before its children.
    QHash<qint64, qint64> newIds;
    const QList<QJsonObject> elements =
        select(db,
               QStringLiteral("select id, code, parent_id, sequence, vhc_type from vhc_analytics_schema where schemas_id "
                              "= :s order by sequence, id"),
               {{"s", sourceId}});
    // All new ids are worked out before the first insert, so a parent's new id is known whenever a
    // child needs it. No row is inserted during this loop, so the number of ids already given is
    // added to keep them apart: if nextKey answers 100 each time, three elements get 100, 101 and
    // 102.
    for (const QJsonObject &e : elements)
        newIds.insert(integer(e.value(QStringLiteral("id"))), nextKey(db, "vhc_analytics_schema", "id") + newIds.size());
    for (const QJsonObject &e : elements) {
        const qint64 old = integer(e.value(QStringLiteral("id")));
        const qint64 parent = integer(e.value(QStringLiteral("parent_id")));
        // The code is copied unchanged, so in a copy it can still carry the number of the source
        // element. A parent that is not among the copied elements becomes null, which makes the
        // element a root of the new tree.
        execute(db,
                QStringLiteral("insert into vhc_analytics_schema (id, code, parent_id, schemas_id, sequence, vhc_type) "
                               "values (:i, :c, :p, :s, :q, :v)"),
                {{"i", newIds.value(old)},
                 {"c", e.value(QStringLiteral("code"))},
                 {"p", parent > 0 && newIds.contains(parent) ? QJsonValue(newIds.value(parent)) : QJsonValue()},
                 {"s", target},
                 {"q", e.value(QStringLiteral("sequence"))},
                 {"v", e.value(QStringLiteral("vhc_type"))}});
        vaCopyNames(db, "VHC_ANALYTICS_SCHEMA", old, newIds.value(old));
        // The plan and fact help tables have the same columns, so one loop serves both. The table
        // name is put into the SQL with arg because a name cannot be bound as a parameter; it
        // comes from this fixed list and not from the call.
        for (const char *help : {"vhc_analytics_help_plan", "vhc_analytics_help_fact"}) {
            const QJsonObject h = firstRow(
                db, QStringLiteral("select id, schema_code from %1 where vhc_analytics_schema_id = :e").arg(QLatin1String(help)),
                {{"e", old}});
            if (h.isEmpty())
                continue;
            const qint64 hid = nextKey(db, help, "id");
            execute(db,
                    QStringLiteral("insert into %1 (id, schemas_id, vhc_analytics_schema_id, schema_code) values "
                                   "(:i, :s, :e, :c)")
                        .arg(QLatin1String(help)),
                    {{"i", hid}, {"s", target}, {"e", newIds.value(old)}, {"c", h.value(QStringLiteral("schema_code"))}});
            // Texts are filed under the upper-case table name, while the SQL above uses the
            // lower-case one. The temporary byte array lives until the end of this statement, so
            // its pointer stays valid during the call.
            vaCopyNames(db, QByteArray(help).toUpper().constData(), integer(h.value(QStringLiteral("id"))), hid);
        }
        // Each item is inserted before the next key is asked for, so no offset is needed here,
        // unlike with the element ids above.
        for (const QJsonObject &it :
             select(db,
                    QStringLiteral("select plan_fact, vhc_type, schema_item_cat_id, schema_item_type_id, book_id, "
                                   "claim_type_id from vhc_analytics_schema_item where schema_id = :e order by "
                                   "schema_item_id"),
                    {{"e", old}}))
            execute(db,
                    QStringLiteral("insert into vhc_analytics_schema_item (schema_item_id, schema_id, schemas_id, "
                                   "plan_fact, vhc_type, schema_item_cat_id, schema_item_type_id, book_id, "
                                   "claim_type_id) values (:i, :e, :s, :pf, :v, :c, :t, :b, :ct)"),
                    {{"i", nextKey(db, "vhc_analytics_schema_item", "schema_item_id")},
                     {"e", newIds.value(old)},
                     {"s", target},
                     {"pf", it.value(QStringLiteral("plan_fact"))},
                     {"v", it.value(QStringLiteral("vhc_type"))},
                     {"c", it.value(QStringLiteral("schema_item_cat_id"))},
                     {"t", it.value(QStringLiteral("schema_item_type_id"))},
                     {"b", it.value(QStringLiteral("book_id"))},
                     {"ct", it.value(QStringLiteral("claim_type_id"))}});
    }
    return {{QStringLiteral("pTARGET_ID"), target}};
}

// VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA: a new element (or a renamed one) under its
// parent; an element with items gets no children. Sequence 0 places it after the last
// element of its parent's subtree.
QJsonObject vaWriteElement(Database &db, const ProcedureCall &call)
{
    // The schema named in the call decides the right and the standard check, and the parent is
    // then checked against that same schema, so a new element cannot hang under a branch of
    // another tree.
    const QJsonObject schemas = vaSchemas(db, call.value("pSCHEMAS_ID"));
    const qint64 schemasId = integer(schemas.value(QStringLiteral("id")));
    vaRequireEdit(db, call, integer(schemas.value(QStringLiteral("vhc_type"))));
    vaRequireUserSchema(schemas);
    const QString description = text(call.value("pDESCRIPTION")).trimmed();
    if (description.isEmpty())
        throw vaRefusal(QStringLiteral("Az elem megnevezése kötelező."));
    const QJsonValue parent = keyOrNull(call.value("pPARENT_ID"));
    if (!parent.isNull()) {
        const QJsonObject p = vaElement(db, parent);
        if (integer(p.value(QStringLiteral("schemas_id"))) != schemasId)
            throw vaRefusal(QStringLiteral("A szülő elem másik sémához tartozik."));
        // Mirrors the check in vaWriteItem, which refuses an item on an element with children. The
        // two keep the rule together; loosening one of them alone would let an element have both.
        if (!firstRow(db, QStringLiteral("select 1 x from vhc_analytics_schema_item where schema_id = :p"), {{"p", parent}})
                 .isEmpty())
            throw vaRefusal(QStringLiteral("Tételekkel rendelkező elemnek nem lehet al eleme."));
    }
    qint64 id = integer(call.value("pID"));
    const qint64 lang = vaLang(call);
    // For an existing element only the name and memo are written further down; its parent, code
    // and sequence stay as they are, whatever the call holds. The row is loaded just to refuse an
    // unknown id.
    if (id > 0) {
        vaElement(db, id);
    } else {
        id = nextKey(db, "vhc_analytics_schema", "id");
        qint64 sequence = integer(call.value("pSEQUENCE"));
        // A positive pSEQUENCE is stored as given. Only zero or less leads to the search for a
        // place below.
        if (sequence <= 0) {
            // After the parent's last descendant (or at the end of the schema).
            const QList<QJsonObject> all = select(
                db, QStringLiteral("select id, parent_id, sequence from vhc_analytics_schema where schemas_id = :s"),
                {{"s", schemasId}});
            // The whole schema is read once into two maps, so the walks up the tree below need no
            // further queries. An id that is not in parentOf reads as 0, which ends a walk.
            QHash<qint64, qint64> parentOf, seqOf;
            qint64 last = 0;
            for (const QJsonObject &e : all) {
                parentOf.insert(integer(e.value(QStringLiteral("id"))), integer(e.value(QStringLiteral("parent_id"))));
                seqOf.insert(integer(e.value(QStringLiteral("id"))), integer(e.value(QStringLiteral("sequence"))));
                last = qMax(last, integer(e.value(QStringLiteral("sequence"))));
            }
            // The place for a new root: after the highest sequence in the schema. An empty schema
            // starts at 1.
            sequence = last + 1;
            if (!parent.isNull()) {
                const qint64 root = integer(parent);
                qint64 after = seqOf.value(root);
                // For each element, climbs its parents until it meets root or runs out at 0.
                // Elements that meet it, root itself included, belong to the subtree, and the
                // highest sequence among them is kept. The map's order is arbitrary, which does no
                // harm to a maximum.
                for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
                    for (qint64 up = it.key(); up > 0; up = parentOf.value(up))
                        if (up == root) {
                            after = qMax(after, seqOf.value(it.key()));
                            break;
                        }
                }
                sequence = after + 1;
                // Opens a gap for the new element. If the parent has sequence 2, its children 3
                // and 4, and the next branch starts at 5, then after is 4, the new element takes 5
                // and the old 5 and those behind it move up by one. This must run before the
                // insert, or the new row would be shifted too.
                execute(db,
                        QStringLiteral("update vhc_analytics_schema set sequence = sequence + 1 where schemas_id = :s "
                                       "and sequence >= :q"),
                        {{"s", schemasId}, {"q", sequence}});
            }
        }
        // The code is made from the key, such as E57 for id 57. The vehicle type is taken over
        // from the schema, so the elements of a schema agree with it.
        execute(db,
                QStringLiteral("insert into vhc_analytics_schema (id, code, parent_id, schemas_id, sequence, vhc_type) "
                               "values (:i, :c, :p, :s, :q, :v)"),
                {{"i", id},
                 {"c", QStringLiteral("E%1").arg(id)},
                 {"p", parent},
                 {"s", schemasId},
                 {"q", sequence},
                 {"v", schemas.value(QStringLiteral("vhc_type"))}});
    }
    // Reached for new and existing elements alike. Unlike a schema name, an element name that is
    // too long is not refused but cut to 200 characters, and it need not be unique.
    vaSetName(db, "VHC_ANALYTICS_SCHEMA", lang, id, description.left(200),
              text(call.value("pMEMO")).isEmpty() ? QJsonValue() : call.value("pMEMO"));
    return {{QStringLiteral("pID"), id}};
}

// VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA: an element with its subtree, their items
// and help texts.
QJsonObject vaDeleteElement(Database &db, const ProcedureCall &call)
{
    const QJsonObject element = vaElement(db, call.value("pID"));
    const QJsonObject schemas = vaSchemas(db, element.value(QStringLiteral("schemas_id")));
    vaRequireEdit(db, call, integer(schemas.value(QStringLiteral("vhc_type"))));
    vaRequireUserSchema(schemas);
    // Collects the subtree level by level in a list that grows while it is walked: 5 with children
    // 6 and 7, and 8 under 7, gives 5, 6, 7, 8. The outer loop has to use an index, because
    // appending may move the list's memory and break iterators. It ends because the tree has no
    // cycle: a parent is set only at insert.
    QList<qint64> doomed{integer(element.value(QStringLiteral("id")))};
    for (int i = 0; i < doomed.size(); ++i)
        for (const QJsonObject &c :
             select(db, QStringLiteral("select id from vhc_analytics_schema where parent_id = :p"), {{"p", doomed[i]}}))
            doomed << integer(c.value(QStringLiteral("id")));
    for (const qint64 id : doomed) {
        for (const char *help : {"vhc_analytics_help_plan", "vhc_analytics_help_fact"}) {
            // The texts go first, since the subselect finds them through the help rows that the
            // next statement deletes. In the other order they would stay behind without an owner.
            execute(db,
                    QStringLiteral("delete from params_name where table_id = :t and record_id in (select id from %1 "
                                   "where vhc_analytics_schema_id = :e)")
                        .arg(QLatin1String(help)),
                    {{"t", QString::fromLatin1(help).toUpper()}, {"e", id}});
            execute(db, QStringLiteral("delete from %1 where vhc_analytics_schema_id = :e").arg(QLatin1String(help)),
                    {{"e", id}});
        }
        execute(db, QStringLiteral("delete from vhc_analytics_schema_item where schema_id = :e"), {{"e", id}});
        execute(db, QStringLiteral("delete from params_name where table_id = 'VHC_ANALYTICS_SCHEMA' and record_id = :e"),
                {{"e", id}});
        // The element row goes last, after everything that refers to it. The sequences of the
        // remaining elements are not closed up; gaps do not matter, because only their order is
        // used.
        execute(db, QStringLiteral("delete from vhc_analytics_schema where id = :e"), {{"e", id}});
    }
    return {};
}

// VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA_IT: an item of an element without children;
// types 51 and 52 need a claim type, 61 a booking code.
QJsonObject vaWriteItem(Database &db, const ProcedureCall &call)
{
    const QJsonObject element = vaElement(db, call.value("pSCHEMA_ID"));
    const QJsonObject schemas = vaSchemas(db, element.value(QStringLiteral("schemas_id")));
    vaRequireEdit(db, call, integer(schemas.value(QStringLiteral("vhc_type"))));
    vaRequireUserSchema(schemas);
    // The other half of the rule checked in vaWriteElement: once an element has children, its
    // amounts come from them.
    if (!firstRow(db, QStringLiteral("select 1 x from vhc_analytics_schema where parent_id = :e"),
                  {{"e", element.value(QStringLiteral("id"))}})
             .isEmpty())
        throw vaRefusal(QStringLiteral("Al elemekkel rendelkező elemnek nem lehet tétele."));
    const qint64 planFact = integer(call.value("pPLAN_FACT"));
    const QJsonObject type = firstRow(
        db,
        QStringLiteral("select schema_item_type_id, schema_item_cat_id, plan_fact from vhc_analytics_schema_item_type "
                       "where schema_item_type_id = :t"),
        {{"t", integer(call.value("pSCHEMA_ITEM_TYPE_ID"))}});
    // The type must exist and belong to the side, plan or fact, that the call names. The category
    // is then taken from the type row and not from the caller, so the three values stored with the
    // item agree.
    if (type.isEmpty() || integer(type.value(QStringLiteral("plan_fact"))) != planFact)
        throw vaRefusal(QStringLiteral("Nem megengedett tétel típus: {%1}").arg(text(call.value("pSCHEMA_ITEM_TYPE_ID"))));
    const qint64 typeId = integer(type.value(QStringLiteral("schema_item_type_id")));
    const QJsonValue claimType = keyOrNull(call.value("pCLAIM_TYPE_ID"));
    const QJsonValue book = keyOrNull(call.value("pBOOK_ID"));
    if ((typeId == 51 || typeId == 52) && claimType.isNull())
        throw vaRefusal(QStringLiteral("A bevétel/költség típus kötelező."));
    if (typeId == 61 && book.isNull())
        throw vaRefusal(QStringLiteral("A jogcím kötelező."));
    const qint64 id = nextKey(db, "vhc_analytics_schema_item", "schema_item_id");
    // The booking code is kept only for type 61 and the claim type only for 51 and 52; for other
    // types they are stored as null even if sent. This matters in vaGenerate, where a null matches
    // everything and a stray value would silently narrow what the item selects.
    execute(db,
            QStringLiteral("insert into vhc_analytics_schema_item (schema_item_id, schema_id, schemas_id, plan_fact, "
                           "vhc_type, schema_item_cat_id, schema_item_type_id, book_id, claim_type_id) values (:i, :e, "
                           ":s, :pf, :v, :c, :t, :b, :ct)"),
            {{"i", id},
             {"e", element.value(QStringLiteral("id"))},
             {"s", schemas.value(QStringLiteral("id"))},
             {"pf", planFact},
             {"v", element.value(QStringLiteral("vhc_type"))},
             {"c", type.value(QStringLiteral("schema_item_cat_id"))},
             {"t", typeId},
             {"b", typeId == 61 ? book : QJsonValue()},
             {"ct", typeId == 51 || typeId == 52 ? claimType : QJsonValue()}});
    return {{QStringLiteral("pSCHEMA_ITEM_ID"), id}};
}

QJsonObject vaDeleteItem(Database &db, const ProcedureCall &call)
{
    // The call names only the item, so the schema that decides the right and the standard check is
    // found through the item's own schemas_id.
    const QJsonObject item =
        firstRow(db, QStringLiteral("select schemas_id from vhc_analytics_schema_item where schema_item_id = :i"),
                 {{"i", integer(call.value("pSCHEMA_ITEM_ID"))}});
    if (item.isEmpty())
        throw vaRefusal(QStringLiteral("Nincs ilyen séma tétel: {%1}").arg(text(call.value("pSCHEMA_ITEM_ID"))));
    const QJsonObject schemas = vaSchemas(db, item.value(QStringLiteral("schemas_id")));
    vaRequireEdit(db, call, integer(schemas.value(QStringLiteral("vhc_type"))));
    vaRequireUserSchema(schemas);
    execute(db, QStringLiteral("delete from vhc_analytics_schema_item where schema_item_id = :i"),
            {{"i", integer(call.value("pSCHEMA_ITEM_ID"))}});
    return {};
}

// VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_PLAN / _FACT: the element's help row and its
// text in the language.
QJsonObject vaWriteHelp(Database &db, const ProcedureCall &call, const char *table)
{
    const QJsonObject element = vaElement(db, call.value("pSCHEMA_ID"));
    const QJsonObject schemas = vaSchemas(db, element.value(QStringLiteral("schemas_id")));
    vaRequireEdit(db, call, integer(schemas.value(QStringLiteral("vhc_type"))));
    vaRequireUserSchema(schemas);
    const qint64 elementId = integer(element.value(QStringLiteral("id")));
    // An element has one help row per table, shared by all languages; the texts hang on its id. No
    // row reads as id 0, which leads to the insert below. On a later call the row is reused as it
    // is, so a new pSCHEMA_CODE has no effect then.
    qint64 id = integer(firstRow(db,
                                 QStringLiteral("select id from %1 where vhc_analytics_schema_id = :e").arg(QLatin1String(table)),
                                 {{"e", elementId}})
                            .value(QStringLiteral("id")));
    if (id == 0) {
        id = nextKey(db, table, "id");
        execute(db,
                QStringLiteral("insert into %1 (id, schemas_id, vhc_analytics_schema_id, schema_code) values (:i, :s, "
                               ":e, :c)")
                    .arg(QLatin1String(table)),
                {{"i", id}, {"s", schemas.value(QStringLiteral("id"))}, {"e", elementId}, {"c", call.value("pSCHEMA_CODE")}});
    }
    // Texts that are too long are cut without a message, the title to 200 and the memo to 4000
    // characters.
    vaSetName(db, QByteArray(table).toUpper().constData(), vaLang(call), id, text(call.value("pDESCRIPTION")).left(200),
              text(call.value("pMEMO")).isEmpty() ? QJsonValue() : QJsonValue(text(call.value("pMEMO")).left(4000)));
    return {};
}

QJsonObject vaWriteHelpPlan(Database &db, const ProcedureCall &call)
{
    return vaWriteHelp(db, call, "vhc_analytics_help_plan");
}

QJsonObject vaWriteHelpFact(Database &db, const ProcedureCall &call)
{
    return vaWriteHelp(db, call, "vhc_analytics_help_fact");
}

// --- Runs -----------------------------------------------------------------------------

qint64 vaNewHead(Database &db, const QJsonValue &ncar, const QJsonValue &ucar, qint64 userId)
{
    // Checks no rights itself; vaWriteHead and vaGenerateExport have done so before calling it.
    // The schema and the two switches stay unset until vaGenerate records them.
    const qint64 head = nextKey(db, "vhc_analytics_head", "head_id");
    execute(db,
            QStringLiteral("insert into vhc_analytics_head (head_id, ncar_basic_data_id, ucar_basic_data_id, "
                           "create_date, create_user_id) values (:h, :n, :u, :d, :w)"),
            {{"h", head}, {"n", ncar}, {"u", ucar}, {"d", vaNow()}, {"w", userId}});
    return head;
}

// The vehicle ids in the head are optional and play no part in the sums. vaGenerate reads
// vhc_analytics_vehicles, so vehicles have to be added with vaWriteVehicles before a run gives
// amounts.
QJsonObject vaWriteHead(Database &db, const ProcedureCall &call)
{
    vaRequireView(db, call);
    return {{QStringLiteral("wHEAD_ID"), vaNewHead(db, keyOrNull(call.value("pNCAR_BASIC_DATA_ID")),
                                                   keyOrNull(call.value("pUCAR_BASIC_DATA_ID")), call.userId)}};
}

QJsonObject vaWriteVehicles(Database &db, const ProcedureCall &call)
{
    vaRequireView(db, call);
    const qint64 head = integer(call.value("pHEAD_ID"));
    if (firstRow(db, QStringLiteral("select head_id from vhc_analytics_head where head_id = :h"), {{"h", head}}).isEmpty())
        throw vaRefusal(QStringLiteral("Nincs ilyen analitika fej: {%1}").arg(head));
    const QJsonValue ncar = keyOrNull(call.value("pNCAR_BASIC_DATA_ID"));
    const QJsonValue ucar = keyOrNull(call.value("pUCAR_BASIC_DATA_ID"));
    // Equal null states mean that both ids or neither were given, and both cases are refused. A
    // new car 12 with no used car passes. One row thus stands for exactly one vehicle, and a head
    // with several vehicles has several rows.
    if (ncar.isNull() == ucar.isNull())
        throw vaRefusal(QStringLiteral("Egy új vagy egy használt jármű adható meg."));
    execute(db,
            QStringLiteral("insert into vhc_analytics_vehicles (head_id, ncar_basic_data_id, ucar_basic_data_id) values "
                           "(:h, :n, :u)"),
            {{"h", head}, {"n", ncar}, {"u", ucar}});
    return {};
}

// The sums of the head for the schema: each element with items adds the seeded values
// of the head's vehicles that its items select; a parent adds up its children.
void vaGenerate(Database &db, qint64 head, qint64 schemasId, bool excludeRegTax, bool includeService)
{
    // Clears the earlier result first, so a run can be repeated with other switches or another
    // schema. A head holds the sums of one run at a time, and the update below records which
    // schema and switches they belong to.
    execute(db, QStringLiteral("delete from vhc_analytics_sum where head_id = :h"), {{"h", head}});
    execute(db, QStringLiteral("update vhc_analytics_head set schemas_id = :s, exclude_reg_tax = :x, include_service = :i "
                               "where head_id = :h"),
            {{"s", schemasId},
             {"x", excludeRegTax ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"i", includeService ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"h", head}});
    const QList<QJsonObject> elements = select(
        db, QStringLiteral("select id, parent_id from vhc_analytics_schema where schemas_id = :s"), {{"s", schemasId}});
    struct Sum
    {
        // Starting from zero matters: QHash::value answers a default-built Sum for a missing id,
        // and that must add nothing.
        double planNe = 0, factNe = 0, planBr = 0, factBr = 0;
    };
    QHash<qint64, Sum> own;
    QHash<qint64, QList<qint64>> children;
    for (const QJsonObject &e : elements) {
        const qint64 id = integer(e.value(QStringLiteral("id")));
        // Groups the elements by parent; those without a parent land under key 0, where the final
        // loop looks for the roots. The select needs no order, as the tree is walked only once all
        // groups are complete.
        children[integer(e.value(QStringLiteral("parent_id")))] << id;
        Sum s;
        // A value counts if its type matches the item, the item's claim type and booking code are
        // null or equal to the value's, and its vehicle is on the head. It is added once for each
        // matching pair of item and vehicle row. The switches work in opposite ways: registration
        // tax is in unless excluded, service values are out unless included. A new car matches
        // only values of type 1, a used one only type 2, so equal ids do not mix.
        for (const QJsonObject &v : select(
                 db,
                 QStringLiteral(
                     "select i.plan_fact, nvl(sum(v.value_ne), 0) ne, nvl(sum(v.value_br), 0) br from "
                     "vhc_analytics_schema_item i join vhc_analytics_value v on v.schema_item_type_id = "
                     "i.schema_item_type_id and (i.claim_type_id is null or v.claim_type_id = i.claim_type_id) and "
                     "(i.book_id is null or v.book_id = i.book_id) join vhc_analytics_vehicles h on h.head_id = :h and "
                     "((v.vhc_type = 1 and v.basic_data_id = h.ncar_basic_data_id) or (v.vhc_type = 2 and "
                     "v.basic_data_id = h.ucar_basic_data_id)) where i.schema_id = :e and (:x = 0 or "
                     "v.is_reg_tax is null) and (:sv = 1 or v.is_service is null) group by i.plan_fact"),
                 {{"h", head}, {"e", id}, {"x", excludeRegTax ? 1 : 0}, {"sv", includeService ? 1 : 0}})) {
            // The group by gives a row for each side that has values. A plan_fact of 1 is plan and
            // anything else counts as fact; a side without a row stays 0.
            if (integer(v.value(QStringLiteral("plan_fact"))) == 1) {
                s.planNe += decimalNumber(v.value(QStringLiteral("ne")));
                s.planBr += decimalNumber(v.value(QStringLiteral("br")));
            } else {
                s.factNe += decimalNumber(v.value(QStringLiteral("ne")));
                s.factBr += decimalNumber(v.value(QStringLiteral("br")));
            }
        }
        own.insert(id, s);
    }
    // Walks the tree from the bottom up: the children are totalled and written first, then added
    // to the element's own sum. Children with plan amounts 100 and 250 give their parent 350. It
    // is a std::function because the lambda calls itself and so needs a name with a declared type.
    std::function<Sum(qint64)> total = [&](qint64 id) {
        Sum s = own.value(id);
        for (const qint64 c : children.value(id)) {
            const Sum t = total(c);
            s.planNe += t.planNe;
            s.factNe += t.factNe;
            s.planBr += t.planBr;
            s.factBr += t.factBr;
        }
        // Every element that is reached gets a row, also when all its amounts are 0.
        execute(db,
                QStringLiteral("insert into vhc_analytics_sum (head_id, schema_id, plan_ne, fact_ne, plan_br, fact_br) "
                               "values (:h, :e, :pn, :fn, :pb, :fb)"),
                {{"h", head}, {"e", id}, {"pn", s.planNe}, {"fn", s.factNe}, {"pb", s.planBr}, {"fb", s.factBr}});
        return s;
    };
    // The totals of the roots themselves are not needed; the calls are made for the rows they
    // write. An element that cannot be reached from a root gets no row, and vaSum then answers 0
    // for it.
    for (const qint64 root : children.value(0))
        total(root);
}

// The common entry check of both generating calls: the right, then the head, then the schema. The
// schema row is dropped, as only its existence matters here. Since it runs before vaGenerate, a
// refused call leaves the earlier sums of the head alone.
qint64 vaRunHead(Database &db, const ProcedureCall &call)
{
    vaRequireView(db, call);
    const qint64 head = integer(call.value("pHEAD_ID"));
    if (firstRow(db, QStringLiteral("select head_id from vhc_analytics_head where head_id = :h"), {{"h", head}}).isEmpty())
        throw vaRefusal(QStringLiteral("Nincs ilyen analitika fej: {%1}").arg(head));
    vaSchemas(db, call.value("pSCHEMAS_ID"));
    return head;
}

QJsonObject vaGenerateCall(Database &db, const ProcedureCall &call)
{
    const qint64 head = vaRunHead(db, call);
    vaGenerate(db, head, integer(call.value("pSCHEMAS_ID")), isSet(call.value("pEXCLUDE_REG_TAX")),
               isSet(call.value("pINCLUDE_SERVICE_DOCUMENTS")));
    return {};
}

// VHC_ANALYTICS_PCK.GENERATE_VHC_ANALYTICS_EXPORT: one new head per vehicle of the head,
// each generated alone; "result" lists their ids.
QJsonObject vaGenerateExport(Database &db, const ProcedureCall &call)
{
    // The given head serves only as the list of vehicles; its own sums and switches are not
    // touched.
    const qint64 head = vaRunHead(db, call);
    QStringList heads;
    for (const QJsonObject &v :
         select(db,
                QStringLiteral("select ncar_basic_data_id, ucar_basic_data_id from vhc_analytics_vehicles where head_id "
                               "= :h order by rowid"),
                {{"h", head}})) {
        // The new head needs the vehicle row inserted below as well as the ids in the head itself,
        // because vaGenerate selects by the vehicle rows alone.
        const qint64 one = vaNewHead(db, v.value(QStringLiteral("ncar_basic_data_id")),
                                     v.value(QStringLiteral("ucar_basic_data_id")), call.userId);
        execute(db,
                QStringLiteral("insert into vhc_analytics_vehicles (head_id, ncar_basic_data_id, ucar_basic_data_id) "
                               "values (:h, :n, :u)"),
                {{"h", one}, {"n", v.value(QStringLiteral("ncar_basic_data_id"))},
                 {"u", v.value(QStringLiteral("ucar_basic_data_id"))}});
        vaGenerate(db, one, integer(call.value("pSCHEMAS_ID")), isSet(call.value("pEXCLUDE_REG_TAX")),
                   isSet(call.value("pINCLUDE_SERVICE_DOCUMENTS")));
        heads << QString::number(one);
    }
    // The ids stand in the order in which the vehicles were read, separated by commas, such as
    // "41,42". A head without vehicles gives an empty string.
    return {{QStringLiteral("result"), heads.join(u',')}};
}

// --- SQL functions ---------------------------------------------------------------------

// GET_SCHEMA_PARENT_COUNT(element): how many ancestors it has.
void vaParentCount(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The walk starts with the element itself, hence the minus one: a root gives 0 and a
    // grandchild of a root gives 2. An id that does not exist finds no row at all and gives -1.
    // Ids are compared as text because the argument arrives as text.
    scalarResult(ctx,
                 "WITH RECURSIVE up(id, parent_id) AS (SELECT id, parent_id FROM vhc_analytics_schema WHERE "
                 "cast(id AS text) = ?1 UNION ALL SELECT s.id, s.parent_id FROM vhc_analytics_schema s JOIN up ON s.id "
                 "= up.parent_id) SELECT count(*) - 1 FROM up",
                 {argText(v[0])});
}

// GET_SCHEMA_CHILD_COUNT(element, 1): its children; (element, null): all its descendants.
void vaChildCount(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (argText(v[1]) == QLatin1String("1")) {
        scalarResult(ctx, "SELECT count(*) FROM vhc_analytics_schema WHERE cast(parent_id AS text) = ?1",
                     {argText(v[0])});
        return;
    }
    // Starts from the children and not from the element, so nothing has to be subtracted. A root
    // with two children, one of which has a child of its own, gives 3 here and 2 in the branch
    // above.
    scalarResult(ctx,
                 "WITH RECURSIVE down(id) AS (SELECT id FROM vhc_analytics_schema WHERE cast(parent_id AS text) = ?1 "
                 "UNION ALL SELECT s.id FROM vhc_analytics_schema s JOIN down ON s.parent_id = down.id) SELECT count(*) "
                 "FROM down",
                 {argText(v[0])});
}

// GET_VHC_ANALYTICS_SUM_PLAN_NE / FACT_NE / PLAN_BR / FACT_BR(head, element): the generated
// sum, 0 before a run; the function's user data is its statement.
void vaSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // One callback serves all four registered functions. They differ only in the SQL text that was
    // attached as user data at registration, so that pointer must stay valid as long as the
    // functions can be called.
    scalarResult(ctx, static_cast<const char *>(sqlite3_user_data(ctx)), {argText(v[0]), argText(v[1])});
}

// The column is joined in by the compiler as adjacent string literals, so the argument must itself
// be a literal. The outer nvl covers the missing row, which an nvl around the column alone would
// not.
#define VA_SUM_SQL(column)                                                                                             \
    "SELECT nvl((SELECT " column " FROM vhc_analytics_sum WHERE cast(head_id AS text) = ?1 AND cast(schema_id AS "    \
    "text) = ?2), 0)"

void setupVhcAnalytics(AppServer &server)
{
    Database &db = server.database();
    // Which right applies depends on stored data, so the texts here only describe it and the
    // methods do the checking, through vaRequireEdit or vaRequireView. A procedure added to this
    // list has to make that call itself.
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMAS"), byData("the statistics editing right of the schema's vehicle kind (new or used)", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaWriteSchemas);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.COPY_VHC_ANALYTICS_SCHEMAS"), byData("the statistics editing right of the schema's vehicle kind (new or used)", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaCopySchemas);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA"), byData("the statistics editing right of the element's schema's vehicle kind", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaWriteElement);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA"), byData("the statistics editing right of the element's schema's vehicle kind", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaDeleteElement);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA_IT"), byData("the statistics editing right of the item's schema's vehicle kind", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaWriteItem);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA_IT"), byData("the statistics editing right of the item's schema's vehicle kind", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaDeleteItem);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_PLAN"), byData("the statistics editing right of the plan's schema's vehicle kind", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaWriteHelpPlan);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_FACT"), byData("the statistics editing right of the fact's schema's vehicle kind", {"ncar_func_statistic_edit", "ucar_func_statistic_edit"}), &vaWriteHelpFact);
    // From here on the run procedures, which need only a view right. A client calls them in this
    // order: write a head, add its vehicles, then generate; the sums are read afterwards through
    // the SQL functions registered below.
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HEAD"), byData("a view or editing right of the vehicle statistics, new or used", {"ncar_func_statistic_edit", "ncar_func_statistic_view", "ucar_func_statistic_edit", "ucar_func_statistic_view"}), &vaWriteHead);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_VEHICLES"), byData("a view or editing right of the vehicle statistics, new or used", {"ncar_func_statistic_edit", "ncar_func_statistic_view", "ucar_func_statistic_edit", "ucar_func_statistic_view"}), &vaWriteVehicles);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.GENERATE_VHC_ANALYTICS"), byData("a view or editing right of the vehicle statistics, new or used", {"ncar_func_statistic_edit", "ncar_func_statistic_view", "ucar_func_statistic_edit", "ucar_func_statistic_view"}), &vaGenerateCall);
    db.registerProcedure(QStringLiteral("VHC_ANALYTICS_PCK.GENERATE_VHC_ANALYTICS_EXPORT"), byData("a view or editing right of the vehicle statistics, new or used", {"ncar_func_statistic_edit", "ncar_func_statistic_view", "ucar_func_statistic_edit", "ucar_func_statistic_view"}), &vaGenerateExport);
    registerSqlFunction(db.handle(), "VHC_ANALYTICS_PCK__GET_SCHEMA_PARENT_COUNT", 1, SQLITE_UTF8, nullptr,
                        vaParentCount);
    registerSqlFunction(db.handle(), "VHC_ANALYTICS_PCK__GET_SCHEMA_CHILD_COUNT", 2, SQLITE_UTF8, nullptr, vaChildCount);
    // The statements are string literals and live as long as the program, which is what vaSum
    // needs from its user data. The first entry of each pair is the end of the function's name.
    static const char *const sums[][2] = {{"PLAN_NE", VA_SUM_SQL("plan_ne")},
                                          {"FACT_NE", VA_SUM_SQL("fact_ne")},
                                          {"PLAN_BR", VA_SUM_SQL("plan_br")},
                                          {"FACT_BR", VA_SUM_SQL("fact_br")}};
    for (const auto &sum : sums)
        registerSqlFunction(db.handle(),
                            (QByteArray("VHC_ANALYTICS_PCK__GET_VHC_ANALYTICS_SUM_") + sum[0]).constData(), 2,
                            SQLITE_UTF8, const_cast<char *>(sum[1]), vaSum);
}

} // namespace

// Built at program start as a namespace-level object. It is the only reference to
// setupVhcAnalytics here; without it none of the procedures and SQL functions above would be
// registered.
const AreaRegistration vhcAnalyticsArea("vhcanalytics", &setupVhcAnalytics);

} // namespace qiro::server
