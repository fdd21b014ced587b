// The discount items of vehicle deals and of discount models on the reference server
// (VHC_DISCOUNT_PCK): an item is written with the items its base is computed from,
// deleted (kept with its mark), and two items exchange their places unless one is
// computed from the other. An item's base is the deal's list price less the values of
// the items it is computed from. Models and their items are written with the right
// "car_params".

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QPair>
#include <QStringList>
#include <QUuid>

#include <algorithm>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Keeps ordered lists of discount items, for a deal or for a discount model, and computes an
// item's base from the items before it. VdList tells the shared helpers which tables and owner
// they work on, so both kinds follow the same path: vdPlace finds the position, the row is
// written, vdLinks stores what it is computed from. Live items count their positions from 1, and a
// link is written only to an earlier item. Removal and exchange have to keep that order. The SQL
// functions at the end read the stored values at query time, so no base is stored.
DatabaseError vdRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// Blank text, spaces included, becomes null. Any other value is passed on as it came, without
// trimming.
QJsonValue vdOrNull(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : v;
}

// A list of discount items: a deal's (the new-vehicle deal, else the used one) or a
// discount model's, with its table of calculation-from links.
struct VdList
{
    // The three names are put into the SQL text itself, because a table or column cannot be bound.
    // They must therefore come from literals, as in vdDealList and vdModelList, and never from a
    // call. Only the owner is bound as a value.
    QString table, fromTable, column;
    QJsonValue owner;
};

// Chooses the owner column of a deal's item. The new-vehicle card goes first and the used one is
// taken only when it is empty. It accepts a stored row as well as the object vdWrite builds, since
// both use the column names as keys.
VdList vdDealList(const QJsonObject &item)
{
    const QString ncar = text(item.value(QStringLiteral("ncar_basic_data_id")));
    if (!ncar.isEmpty())
        return {QStringLiteral("vhc_discount"), QStringLiteral("vhc_discount_from"), QStringLiteral("ncar_basic_data_id"),
                ncar};
    return {QStringLiteral("vhc_discount"), QStringLiteral("vhc_discount_from"), QStringLiteral("ucar_basic_data_id"),
            item.value(QStringLiteral("ucar_basic_data_id"))};
}

// The same list description for a model's items, which live in their own pair of tables and belong
// to model_id.
VdList vdModelList(const QJsonValue &modelId)
{
    return {QStringLiteral("vhc_discount_model_item"), QStringLiteral("vhc_discount_model_item_from"),
            QStringLiteral("model_id"), modelId};
}

// The place of an item being written: a changed one keeps its own (it must belong to the
// list), a new one goes to its insert position and the later items move down. The id of
// a new item is taken.
qint64 vdPlace(Database &db, const VdList &list, qint64 &itemId, const QJsonValue &insertPosition)
{
    // A positive id means an existing item. The insert position is then ignored, so saving an item
    // never moves it; vdExchangeIn is there for that.
    if (itemId > 0) {
        const QJsonObject stored =
            firstRow(db,
                     QStringLiteral("select position, %1 owner from %2 where id = :i and deleted is null")
                         .arg(list.column, list.table),
                     {{"i", itemId}});
        // The owner check stops an item id of one deal or model from being written into another
        // one's list. The owners are compared as text because one may be a number and the other a
        // string with the same digits.
        if (stored.isEmpty() || text(stored.value(QStringLiteral("owner"))) != text(list.owner))
            throw vdRefusal(QStringLiteral("Az engedmény tétel nem létezik."));
        return integer(stored.value(QStringLiteral("position")));
    }
    const qint64 count = integer(
        firstRow(db, QStringLiteral("select count(*) n from %1 where %2 = :o and deleted is null").arg(list.table, list.column),
                 {{"o", list.owner}})
            .value(QStringLiteral("n")));
    // A position out of range is moved to the nearest end and not refused. With three live items,
    // 0 becomes 1 and 9 becomes 4, the place after the last. For an empty list both limits are 1.
    const qint64 position = std::clamp<qint64>(integer(insertPosition), 1, count + 1);
    // Makes room before the new row exists. Inserting at 2 into positions 1, 2, 3 turns the last
    // two into 3 and 4 and leaves 2 free; inserting at the end moves nothing.
    execute(db,
            QStringLiteral("update %1 set position = position + 1 where %2 = :o and deleted is null and position >= :p")
                .arg(list.table, list.column),
            {{"o", list.owner}, {"p", position}});
    // Passed back through the reference, so the caller has the new id for its row, its links and
    // its answer.
    itemId = nextKey(db, list.table.toUtf8().constData(), "id");
    return position;
}

// The items an item's base is computed from: items of the same list placed before it.
void vdLinks(Database &db, const VdList &list, qint64 itemId, qint64 position, const QString &calcFrom)
{
    // The old links are dropped and the list is written anew, so an item left out of calcFrom is
    // no longer a source. An empty calcFrom leaves the item without links, and its base is then
    // the full list price.
    execute(db, QStringLiteral("delete from %1 where id = :i").arg(list.fromTable), {{"i", itemId}});
    // Empty parts are skipped and spaces trimmed, so "12, 15," gives 12 and 15. A part that is not
    // a number becomes 0 and is looked up like any other id.
    for (const QString &from : calcFrom.split(u',', Qt::SkipEmptyParts)) {
        // The condition position < :p is what keeps the links free of circles: an item can point
        // neither to itself nor to a later one. The owner and the deletion mark are checked in the
        // same query, so a foreign or deleted item is refused with the same message.
        const QJsonObject earlier =
            firstRow(db,
                     QStringLiteral("select id from %1 where id = :f and %2 = :o and deleted is null and position < :p")
                         .arg(list.table, list.column),
                     {{"f", from.trimmed().toLongLong()}, {"o", list.owner}, {"p", position}});
        if (earlier.isEmpty())
            throw vdRefusal(QStringLiteral("Egy tétel csak az előtte álló tételekből számolható."));
        execute(db, QStringLiteral("insert into %1 (id, from_id) values (:i, :f)").arg(list.fromTable),
                {{"i", itemId}, {"f", earlier.value(QStringLiteral("id"))}});
    }
}

// The least an item must have, for deals and models alike: a description that is not blank and a
// positive type. It runs before vdPlace, so a refused item has not moved the others yet.
void vdRequireDefinition(const ProcedureCall &call)
{
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty() || integer(call.value("pDISCOUNT_TYPE_ID")) <= 0)
        throw vdRefusal(QStringLiteral("Az engedmény tétel megnevezése és típusa kötelező."));
}

// Only N and B are taken over; anything else, a missing value included, is stored as P. The
// comparison is case-sensitive, so "n" becomes P too.
QString vdFixValue(const ProcedureCall &call)
{
    const QString fix = text(call.value("pFIX_VALUE"));
    return fix == u"N" || fix == u"B" ? fix : QStringLiteral("P");
}

// A guid sent by the caller is kept. A new one is written in the Id128 form: 32 hexadecimal digits
// without dashes, in upper case.
QJsonValue vdGuid(const ProcedureCall &call)
{
    return text(call.value("pGUID")).isEmpty() ? QJsonValue(QUuid::createUuid().toString(QUuid::Id128).toUpper())
                                               : call.value("pGUID");
}

// VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT: a new item goes to its insert position (the later
// items move down); a changed one keeps its place. Its calculation-from list names items
// of the same deal placed before it.
QJsonObject vdWrite(Database &db, const ProcedureCall &call)
{
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID")), ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    // True when both cards are empty and also when both are given, so exactly one has to be named.
    if (ncar.isEmpty() == ucar.isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény tételhez egy jármű kartont kell megadni."));
    vdRequireDefinition(call);
    const VdList list = vdDealList({{QStringLiteral("ncar_basic_data_id"), ncar}, {QStringLiteral("ucar_basic_data_id"), ucar}});
    qint64 itemId = integer(call.value("pid"));
    // Has to come before the values are bound: for a new item it fills in itemId, which would
    // otherwise go into the row as it came from the call.
    const qint64 position = vdPlace(db, list, itemId, call.value("pINSERT_POSITION"));
    // The card that was not given is bound as null, so the row belongs to one deal only. The
    // description is cut to 40 characters and not refused for its length.
    const Binds values = {{"i", itemId},
                          {"g", vdGuid(call)},
                          {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
                          {"u", ucar.isEmpty() ? QJsonValue() : QJsonValue(ucar)},
                          {"t", integer(call.value("pDISCOUNT_TYPE_ID"))},
                          {"d", text(call.value("pDESCRIPTION")).left(40)},
                          {"m", vdOrNull(call.value("pMEMO"))},
                          {"p", position},
                          {"f", vdFixValue(call)},
                          {"ii", vdOrNull(call.value("pINV_ITEM"))},
                          {"pp", vdOrNull(call.value("pPRINT_PERCENTS"))},
                          {"pb", vdOrNull(call.value("pPRINT_DISC_BASE"))},
                          {"a", keyOrNull(call.value("pACTION_ID"))},
                          {"asrc", keyOrNull(call.value("pACTION_SOURCE_ID"))},
                          {"dp", call.value("pDISCOUNT").toDouble()},
                          {"ne", call.value("pDISCOUNT_VALUE_NE").toDouble()},
                          {"br", call.value("pDISCOUNT_VALUE_BR").toDouble()},
                          {"dl", vdOrNull(call.value("pDELETED"))}};
    // A changed item is deleted and inserted again under its old id, so one statement serves both
    // cases; for a new item the delete finds nothing. Later items point to this one by id, which
    // is why the id must stay the same. A column missing from the insert would lose its value at
    // every save.
    execute(db, QStringLiteral("delete from vhc_discount where id = :i"), {{"i", itemId}});
    execute(db,
            QStringLiteral("insert into vhc_discount (id, guid, ncar_basic_data_id, ucar_basic_data_id, discount_type_id, "
                           "description, memo, position, fix_value, inv_item, print_percents, print_disc_base, action_id, "
                           "action_source_id, discount, discount_value_ne, discount_value_br, deleted) values (:i, :g, "
                           ":n, :u, :t, :d, :m, :p, :f, :ii, :pp, :pb, :a, :asrc, :dp, :ne, :br, :dl)"),
            values);
    // Needs the id and position settled by vdPlace, since a source counts as earlier only in
    // relation to that position.
    vdLinks(db, list, itemId, position, text(call.value("pCALC_FROM")));
    return {{QStringLiteral("pid"), itemId}};
}

// Removes an item of a list: it keeps its row with the deleted mark, the later items
// close the gap and nothing is computed from it any more.
void vdRemove(Database &db, const VdList &list, qint64 id, qint64 position)
{
    // The mark comes first, so the item is already outside the live list when the others move.
    // Removing position 2 from 1, 2, 3, 4 turns 3 and 4 into 2 and 3, and the removed row keeps
    // its old position.
    execute(db, QStringLiteral("update %1 set deleted = 'y' where id = :i").arg(list.table), {{"i", id}});
    execute(db,
            QStringLiteral("update %1 set position = position - 1 where %2 = :o and deleted is null and position > :p")
                .arg(list.table, list.column),
            {{"o", list.owner}, {"p", position}});
    // Links are dropped in both directions: what this item was computed from and what was computed
    // from it. Items that used it as a source have a higher base from then on if its value was
    // positive.
    execute(db, QStringLiteral("delete from %1 where id = :i or from_id = :i").arg(list.fromTable), {{"i", id}});
}

// VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT.
QJsonObject vdDelete(Database &db, const ProcedureCall &call)
{
    // Only a live item is found, so deleting the same item twice is refused. Without that filter
    // the second call would move the later items up once more and give two of them the same
    // position.
    const qint64 id = integer(call.value("pID"));
    const QJsonObject item = firstRow(
        db, QStringLiteral("select position, ncar_basic_data_id, ucar_basic_data_id from vhc_discount where id = :i and "
                           "deleted is null"),
        {{"i", id}});
    if (item.isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény tétel nem létezik."));
    vdRemove(db, vdDealList(item), id, integer(item.value(QStringLiteral("position"))));
    return {};
}

// Two items of one list exchange their places; when one is computed from the other the
// answer is pCANNOT, unless forced, which drops that link.
QJsonObject vdExchangeIn(Database &db, const ProcedureCall &call, const QString &table, const QString &fromTable,
                         const QString &ownerColumns)
{
    // Serves deal items and model items; the caller gives the tables and the columns that tell
    // whose item it is. Table and column names go into the SQL text, so they have to be literals.
    const qint64 first = integer(call.value("pID1")), second = integer(call.value("pID2"));
    const QString sql = QStringLiteral("select position, %1 from %2 where id = :i and deleted is null").arg(ownerColumns, table);
    QJsonObject a = firstRow(db, sql, {{"i", first}}), b = firstRow(db, sql, {{"i", second}});
    // Taking the position out leaves only the owner columns in both objects. The comparison below
    // then asks one thing: do the two items belong to the same deal or model? A missing or deleted
    // item gives an empty object and is refused there as well.
    const QJsonValue posA = a.take(QStringLiteral("position")), posB = b.take(QStringLiteral("position"));
    if (a.isEmpty() || b.isEmpty() || a != b)
        throw vdRefusal(QStringLiteral("Az engedmény tételek nem cserélhetők."));
    const Binds pair = {{"a", first}, {"b", second}};
    // One condition for the question and for the delete, covering the link in either direction, so
    // what was found is exactly what is removed.
    const QString link = QStringLiteral("%1 where (id = :a and from_id = :b) or (id = :b and from_id = :a)").arg(fromTable);
    const bool linked = !firstRow(db, QStringLiteral("select 1 x from ") + link, pair).isEmpty();
    // Nothing has been changed at this point. The caller can ask the user and repeat the call with
    // pForce = 'y'; any other value counts as not forced.
    if (linked && text(call.value("pForce")) != u"y")
        return {{QStringLiteral("pCANNOT"), QStringLiteral("y")}};
    // The link has to go before the places change, because afterwards the source would stand
    // behind the item computed from it. Without a link the delete removes nothing.
    execute(db, QStringLiteral("delete from ") + link, pair);
    const QString move = QStringLiteral("update %1 set position = :p where id = :i").arg(table);
    // Both positions were read before the first update, so the second one does not pick up a
    // changed value. Items at 2 and 5 end at 5 and 2, and those between them stay where they are.
    execute(db, move, {{"p", posB}, {"i", first}});
    execute(db, move, {{"p", posA}, {"i", second}});
    return {{QStringLiteral("pCANNOT"), QJsonValue()}};
}

// VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT.
QJsonObject vdExchange(Database &db, const ProcedureCall &call)
{
    // Both card columns are compared, so an item of a new-vehicle deal cannot change places with
    // one of a used-vehicle deal.
    return vdExchangeIn(db, call, QStringLiteral("vhc_discount"), QStringLiteral("vhc_discount_from"),
                        QStringLiteral("ncar_basic_data_id, ucar_basic_data_id"));
}

// VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE: the value of one item (percent, net, gross,
// marketing action); the definition stays.
QJsonObject vdWriteValue(Database &db, const ProcedureCall &call)
{
    // Changes the amounts and the action without touching the position, the links or the texts. A
    // deleted item is refused.
    const qint64 id = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select id from vhc_discount where id = :i and deleted is null"), {{"i", id}}).isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény tétel nem létezik."));
    // The bases of later items are computed when they are read, so they follow the new value at
    // once. The values stored with those later items are not recalculated here.
    execute(db,
            QStringLiteral("update vhc_discount set discount = :dp, discount_value_ne = :ne, discount_value_br = :br, "
                           "action_id = :a where id = :i"),
            {{"dp", decimalNumber(call.value("pDISCOUNT"))},
             {"ne", decimalNumber(call.value("pDISCOUNT_VALUE_NE"))},
             {"br", decimalNumber(call.value("pDISCOUNT_VALUE_BR"))},
             {"a", keyOrNull(call.value("pACTION_ID"))},
             {"i", id}});
    return {};
}

// --- Discount models ---------------------------------------------------------------------

void vdRequireParamsRight(Database &db, const ProcedureCall &call)
{
    // The first step of each model procedure, before any row is read, so a caller without the
    // right does not even learn whether a model exists.
    requireOneRight(db, call.userId, {QStringLiteral("car_params")});
}

// Returns deleted models too, with their mark, because vdDeleteModel must be able to restore them.
// A caller that needs a live model checks the mark itself, as vdWriteModelItem does.
QJsonObject vdModel(Database &db, const QJsonValue &id)
{
    const QJsonObject model =
        firstRow(db, QStringLiteral("select id, deleted from vhc_discount_model where id = :i"), {{"i", integer(id)}});
    if (model.isEmpty())
        throw vdRefusal(QStringLiteral("Nincs ilyen engedmény model: {%1}").arg(text(id)));
    return model;
}

// VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_MODEL: a model with its name and memo in the given
// language; no two models share a name in a language, whatever the letter case.
QJsonObject vdWriteModel(Database &db, const ProcedureCall &call)
{
    // The checks come first and the key is taken after them, so a refused model leaves no empty
    // row behind.
    vdRequireParamsRight(db, call);
    qint64 id = integer(call.value("pid"));
    // A missing or negative language becomes 1, both for the name check and for the name row.
    const qint64 lang = qMax<qint64>(1, integer(call.value("pLANG_ID")));
    const QString description = text(call.value("pDESCRIPTION")).trimmed();
    if (description.isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény model megnevezése kötelező."));
    // Types 0, 1 and 2 are allowed. 0 means that no type was given and is stored as null.
    const qint64 type = integer(call.value("pVHC_TYPE"));
    if (type < 0 || type > 2)
        throw vdRefusal(QStringLiteral("Nem megengedett jármű típus: {%1}").arg(type));
    const QJsonValue brand = keyOrNull(call.value("pBRAND_ID"));
    // The brand is optional and is looked up only when one was given.
    if (!brand.isNull() &&
        firstRow(db, QStringLiteral("select brand_id from ncar_brand where brand_id = :b"), {{"b", brand}}).isEmpty())
        throw vdRefusal(QStringLiteral("Nincs ilyen márka: {%1}").arg(text(brand)));
    // The model's own id is left out, so it can be saved again under its own name; for a new model
    // the id is still 0 and every name counts. Deletion marks are not looked at, so the name of a
    // deleted model stays taken.
    if (!firstRow(db,
                  QStringLiteral("select record_id from params_name where table_id = 'VHC_DISCOUNT_MODEL' and lang_id = :l "
                                 "and nls_upper(description) = nls_upper(:d) and record_id <> :i"),
                  {{"l", lang}, {"d", description}, {"i", id}})
             .isEmpty())
        throw vdRefusal(QStringLiteral("Ilyen nevű engedmény model már van: %1").arg(description));
    // An existing model only has to be found. A new one is inserted with its id alone, and the
    // update below fills in the rest, so the columns are listed in a single place.
    if (id > 0) {
        vdModel(db, id);
    } else {
        id = nextKey(db, "vhc_discount_model", "id");
        execute(db, QStringLiteral("insert into vhc_discount_model (id) values (:i)"), {{"i", id}});
    }
    execute(db,
            QStringLiteral("update vhc_discount_model set guid = :g, brand_id = :b, vhc_type = :t, def = :df, deleted = :dl "
                           "where id = :i"),
            {{"g", vdGuid(call)},
             {"b", brand},
             {"t", type > 0 ? QJsonValue(type) : QJsonValue()},
             {"df", vdOrNull(call.value("pDEF"))},
             {"dl", vdOrNull(call.value("pDELETED"))},
             {"i", id}});
    // The name row of this language is replaced, and names in other languages stay. For a language
    // without a name yet the delete finds nothing and the insert adds it.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'VHC_DISCOUNT_MODEL' and lang_id = :l and record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "('VHC_DISCOUNT_MODEL', :l, :i, :d, :m)"),
            {{"l", lang}, {"i", id}, {"d", description.left(40)}, {"m", vdOrNull(call.value("pMEMO"))}});
    return {{QStringLiteral("pid"), id}};
}

// VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT_MODEL: marks a model deleted, or restores it.
QJsonObject vdDeleteModel(Database &db, const ProcedureCall &call)
{
    // A value in pDELETED sets the mark and a blank one clears it. The model's items and names are
    // not touched, so a restored model comes back with them.
    vdRequireParamsRight(db, call);
    vdModel(db, call.value("pID"));
    execute(db, QStringLiteral("update vhc_discount_model set deleted = :d where id = :i"),
            {{"d", vdOrNull(call.value("pDELETED"))}, {"i", integer(call.value("pID"))}});
    return {};
}

// VHC_DISCOUNT_PCK.WRITE_vhc_discount_model_item: an item of a model that is not deleted,
// placed as a deal's item is.
QJsonObject vdWriteModelItem(Database &db, const ProcedureCall &call)
{
    vdRequireParamsRight(db, call);
    const QJsonObject model = vdModel(db, call.value("pMODEL_ID"));
    // A model has to be restored before its items can be written. The check comes before vdPlace,
    // which would already move the other items.
    if (isSet(model.value(QStringLiteral("deleted"))))
        throw vdRefusal(QStringLiteral("Törölt engedmény model nem módosítható."));
    vdRequireDefinition(call);
    // The owner is the id as read from the model's row, not the one sent in the call, and the same
    // value is written to model_id.
    const VdList list = vdModelList(model.value(QStringLiteral("id")));
    qint64 itemId = integer(call.value("pid"));
    const qint64 position = vdPlace(db, list, itemId, call.value("pINSERT_POSITION"));
    // Replaced under the same id as in vdWrite, so the links of later items still point to it.
    // Model items hold only the definition: there are no amount or action columns here.
    execute(db, QStringLiteral("delete from vhc_discount_model_item where id = :i"), {{"i", itemId}});
    execute(db,
            QStringLiteral("insert into vhc_discount_model_item (id, guid, model_id, position, discount_type_id, "
                           "description, memo, fix_value, inv_item, print_percents, print_disc_base, deleted) values "
                           "(:i, :g, :mo, :p, :t, :d, :m, :f, :ii, :pp, :pb, :dl)"),
            {{"i", itemId},
             {"g", vdGuid(call)},
             {"mo", list.owner},
             {"p", position},
             {"t", integer(call.value("pDISCOUNT_TYPE_ID"))},
             {"d", text(call.value("pDESCRIPTION")).left(40)},
             {"m", vdOrNull(call.value("pMEMO"))},
             {"f", vdFixValue(call)},
             {"ii", vdOrNull(call.value("pINV_ITEM"))},
             {"pp", vdOrNull(call.value("pPRINT_PERCENTS"))},
             {"pb", vdOrNull(call.value("pPRINT_DISC_BASE"))},
             {"dl", vdOrNull(call.value("pDELETED"))}});
    // The sources must be items of the same model; the ids of a deal's items are looked up in the
    // model's table and so do not serve here.
    vdLinks(db, list, itemId, position, text(call.value("pCALC_FROM")));
    return {{QStringLiteral("pid"), itemId}};
}

// VHC_DISCOUNT_PCK.DELETE_vhc_discount_model_item.
QJsonObject vdDeleteModelItem(Database &db, const ProcedureCall &call)
{
    // The model id for closing the gap comes from the item's own row, so the caller needs to send
    // only the item.
    vdRequireParamsRight(db, call);
    const qint64 id = integer(call.value("pID"));
    const QJsonObject item = firstRow(
        db, QStringLiteral("select position, model_id from vhc_discount_model_item where id = :i and deleted is null"),
        {{"i", id}});
    if (item.isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény tétel nem létezik."));
    vdRemove(db, vdModelList(item.value(QStringLiteral("model_id"))), id, integer(item.value(QStringLiteral("position"))));
    return {};
}

// VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT_MODEL_ITEMS.
QJsonObject vdExchangeModelItems(Database &db, const ProcedureCall &call)
{
    // The right is checked here because vdExchangeIn, shared with the deals, does not ask for any.
    vdRequireParamsRight(db, call);
    return vdExchangeIn(db, call, QStringLiteral("vhc_discount_model_item"), QStringLiteral("vhc_discount_model_item_from"),
                        QStringLiteral("model_id"));
}

// GET_VHC_DISCOUNT_BASE_NE / _BR(item, list price base): the base less the net or gross
// values of the items the item is computed from.
void vdBase(sqlite3_context *ctx, sqlite3_value **v, const char *column)
{
    // With a list price of 10000 and sources worth 500 and 300 the base is 9200. The inner nvl
    // counts a source without a value as 0, and the outer one covers an item without sources,
    // whose base is the list price itself. The column name is put into the text, so it has to be a
    // literal.
    const QString sql = QStringLiteral("SELECT ?2 - nvl((SELECT sum(nvl(d.%1, 0)) FROM vhc_discount_from f JOIN "
                                       "vhc_discount d ON d.id = f.from_id AND d.deleted IS NULL WHERE f.id = ?1), 0)")
                            .arg(QLatin1String(column));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0]), argText(v[1])});
}

void vdBaseNe(sqlite3_context *ctx, int, sqlite3_value **v)
{
    vdBase(ctx, v, "discount_value_ne");
}

void vdBaseBr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    vdBase(ctx, v, "discount_value_br");
}

// GET_VHC_DISCOUNT_FROM_STR(model item, item, 'DESCRIPTION'): the names of the items the
// model's item (when given) or the deal's item is computed from, in their order.
void vdFromText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The first argument decides: when a model item is given, the deal item in the second one is
    // ignored. The third argument is accepted but not read.
    const QString modelItem = argText(v[0]);
    if (!modelItem.isEmpty()) {
        // The inner select sorts by position, so the names are joined in list order. An item
        // without sources gives null and not an empty text, as group_concat has no rows to join.
        scalarResult(ctx,
                     "SELECT group_concat(description, ', ') FROM (SELECT d.description FROM "
                     "vhc_discount_model_item_from f JOIN vhc_discount_model_item d ON d.id = f.from_id AND d.deleted "
                     "IS NULL WHERE f.id = ?1 ORDER BY d.position)",
                     {modelItem});
        return;
    }
    scalarResult(ctx,
                 "SELECT group_concat(description, ', ') FROM (SELECT d.description FROM vhc_discount_from f JOIN "
                 "vhc_discount d ON d.id = f.from_id AND d.deleted IS NULL WHERE f.id = ?1 ORDER BY d.position)",
                 {argText(v[1])});
}

// GET_NCAR_REG_VAT_PRICE_NE(deal): the registration tax the deal's base is modified by.
void vdRegVatNe(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The id column is cast because the argument is passed as text. A deal without a stored amount
    // counts as 0.
    scalarResult(ctx, "SELECT nvl(reg_vat_price_ne, 0) FROM vehicle_order WHERE cast(basic_data_id AS text) = ?1",
                 {argText(v[0])});
}

// NCAR_PRICE_PCK.VHC_CLAIM_DISC_BASE_MOD_NE(deal, ...): the net of the deal's claims (less
// its costs) that are not refused, the modifier of the base by claims and costs.
void vdClaimsNe(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Rows with in_out 2 are subtracted and all others added, a missing in_out counting as 1: 300
    // with in_out 1 and 100 with in_out 2 give 200. Kind 6 is left out, while a claim without a
    // kind stays in because null is read as 1. The outer nvl turns the null of an empty sum into
    // 0.
    scalarResult(ctx,
                 "SELECT nvl(sum(CASE WHEN nvl(c.in_out, 1) = 2 THEN -1 ELSE 1 END * nvl(c.netto_price, 0)), 0) FROM "
                 "vhc_claim c WHERE cast(c.ncar_basic_data_id AS text) = ?1 AND nvl(c.claim_kind_id, 1) <> 6",
                 {argText(v[0])});
}

// Connects the procedures and SQL functions to their names. Deal items may be edited with any one
// of three rights, while everything about models asks for car_params.
void setupVhcDiscounts(AppServer &server)
{
    Database &db = server.database();
    // A deal's discount items are edited where its prices are: on the deal cards and on a
    // quotation.
    const CallDoor kDealDiscountEdit =
        anyRightOf({"ncar_func_edit", "ucar_func_edit", "ncar_func_bid_create"});
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT"), kDealDiscountEdit, &vdWrite);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT"), kDealDiscountEdit,
                         &vdDelete);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT"), kDealDiscountEdit,
                         &vdExchange);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE"), kDealDiscountEdit,
                         &vdWriteValue);
    // The model procedures ask for car_params again through vdRequireParamsRight, so a change of
    // the right has to be made in both places.
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_MODEL"), byData("the vehicle parameters' right", {"car_params"}), &vdWriteModel);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT_MODEL"), byData("the vehicle parameters' right", {"car_params"}), &vdDeleteModel);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_vhc_discount_model_item"), byData("the vehicle parameters' right", {"car_params"}), &vdWriteModelItem);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.DELETE_vhc_discount_model_item"), byData("the vehicle parameters' right", {"car_params"}), &vdDeleteModelItem);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT_MODEL_ITEMS"), byData("the vehicle parameters' right", {"car_params"}), &vdExchangeModelItems);
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_VHC_DISCOUNT_BASE_NE", 2, SQLITE_UTF8, nullptr, vdBaseNe);
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_VHC_DISCOUNT_BASE_BR", 2, SQLITE_UTF8, nullptr, vdBaseBr);
    // The argument count is part of the registration: SQL has to pass all three, although
    // vdFromText reads only the first two.
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_VHC_DISCOUNT_FROM_STR", 3, SQLITE_UTF8, nullptr,
                        vdFromText);
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_NCAR_REG_VAT_PRICE_NE", 1, SQLITE_UTF8, nullptr, vdRegVatNe);
    // With -1 SQLite accepts any number of arguments, so calls may pass more than the deal.
    // vdClaimsNe reads the first one only and needs at least that one.
    registerSqlFunction(db.handle(), "NCAR_PRICE_PCK__VHC_CLAIM_DISC_BASE_MOD_NE", -1, SQLITE_UTF8, nullptr, vdClaimsNe);
}

} // namespace

// Constructed at program start and handing over the setup function, like the other areas; the name
// is this area's own.
const AreaRegistration vhcDiscountsArea("vhcdiscounts", &setupVhcDiscounts);

} // namespace qiro::server
