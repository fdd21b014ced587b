// The discount items of vehicle deals on the reference server (VHC_DISCOUNT_PCK): an item
// is written with the items its base is computed from, deleted (kept with its mark), and
// two items exchange their places unless one is computed from the other. An item's base
// is the deal's list price less the values of the items it is computed from.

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

DatabaseError vdRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// Text that is empty or only white space is stored as null, and so is a boolean, because text()
// gives an empty string for it. Other values pass through with their own type.
QJsonValue vdOrNull(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : v;
}

// The item's owner as a condition on vhc_discount: the new-vehicle deal, else the used one.
QPair<QString, QJsonValue> vdOwner(const QJsonObject &item)
{
    // text() turns a number into its digits, so the new-vehicle id comes back as a string
    // whichever way the row held it. Callers put the column name into their SQL and bind the
    // value; vdExchange compares whole pairs, so two items match only when both the column and the
    // id agree.
    const QString ncar = text(item.value(QStringLiteral("ncar_basic_data_id")));
    if (!ncar.isEmpty())
        return {QStringLiteral("ncar_basic_data_id"), ncar};
    return {QStringLiteral("ucar_basic_data_id"), item.value(QStringLiteral("ucar_basic_data_id"))};
}

// VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT: a new item goes to its insert position (the later
// items move down); a changed one keeps its place. Its calculation-from list names items
// of the same deal placed before it.
QJsonObject vdWrite(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID")), ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    // Equal emptiness means that both ids or neither were given; an item belongs to exactly one
    // deal.
    if (ncar.isEmpty() == ucar.isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény tételhez egy jármű kartont kell megadni."));
    const QString ownerColumn = ncar.isEmpty() ? QStringLiteral("ucar_basic_data_id") : QStringLiteral("ncar_basic_data_id");
    const QString owner = ncar.isEmpty() ? ucar : ncar;
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty() || integer(call.value("pDISCOUNT_TYPE_ID")) <= 0)
        throw vdRefusal(QStringLiteral("Az engedmény tétel megnevezése és típusa kötelező."));
    QString fix = text(call.value("pFIX_VALUE"));
    // N and B are kept; anything else, an empty value too, becomes P.
    if (fix != u"N" && fix != u"B")
        fix = QStringLiteral("P");
    qint64 position = 0, itemId = id;
    if (id > 0) {
        // Reading the owner from the column of the given deal refuses an item of another deal as
        // well as a deleted or unknown one.
        const QJsonObject stored = firstRow(
            db, QStringLiteral("select position, %1 owner from vhc_discount where id = :i and deleted is null").arg(ownerColumn),
            {{"i", id}});
        if (stored.isEmpty() || text(stored.value(QStringLiteral("owner"))) != owner)
            throw vdRefusal(QStringLiteral("Az engedmény tétel nem létezik."));
        // The stored place wins: pINSERT_POSITION is not read for a changed item.
        position = integer(stored.value(QStringLiteral("position")));
    } else {
        const qint64 count = integer(
            firstRow(db, QStringLiteral("select count(*) n from vhc_discount where %1 = :o and deleted is null").arg(ownerColumn),
                     {{"o", owner}})
                .value(QStringLiteral("n")));
        // Count + 1 is the place after the last item, so no gap can open: with 3 live items a
        // request for 0 gives 1 and one for 9 gives 4.
        position = std::clamp<qint64>(integer(call.value("pINSERT_POSITION")), 1, count + 1);
        // This has to come before the insert, or the new row would be moved as well. For place 2
        // of 3 the items at 2 and 3 go to 3 and 4.
        execute(db,
                QStringLiteral("update vhc_discount set position = position + 1 where %1 = :o and deleted is null and "
                               "position >= :p")
                    .arg(ownerColumn),
                {{"o", owner}, {"p", position}});
        itemId = nextKey(db, "vhc_discount", "id");
    }
    // The full row is built from the call, so a changed item takes only its id and place from the
    // stored one: a memo left out becomes null and a discount left out 0. An empty pGUID gets a
    // fresh one of 32 uppercase hex digits, the description is cut to 40 characters, and action
    // ids of 0 or less become null.
    const Binds values = {{"i", itemId},
                          {"g", text(call.value("pGUID")).isEmpty()
                                    ? QJsonValue(QUuid::createUuid().toString(QUuid::Id128).toUpper())
                                    : call.value("pGUID")},
                          {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
                          {"u", ucar.isEmpty() ? QJsonValue() : QJsonValue(ucar)},
                          {"t", integer(call.value("pDISCOUNT_TYPE_ID"))},
                          {"d", text(call.value("pDESCRIPTION")).left(40)},
                          {"m", vdOrNull(call.value("pMEMO"))},
                          {"p", position},
                          {"f", fix},
                          {"ii", vdOrNull(call.value("pINV_ITEM"))},
                          {"pp", vdOrNull(call.value("pPRINT_PERCENTS"))},
                          {"pb", vdOrNull(call.value("pPRINT_DISC_BASE"))},
                          {"a", integer(call.value("pACTION_ID")) > 0 ? call.value("pACTION_ID") : QJsonValue()},
                          {"asrc", integer(call.value("pACTION_SOURCE_ID")) > 0 ? call.value("pACTION_SOURCE_ID")
                                                                              : QJsonValue()},
                          {"dp", call.value("pDISCOUNT").toDouble()},
                          {"ne", call.value("pDISCOUNT_VALUE_NE").toDouble()},
                          {"br", call.value("pDISCOUNT_VALUE_BR").toDouble()},
                          {"dl", vdOrNull(call.value("pDELETED"))}};
    execute(db, QStringLiteral("delete from vhc_discount where id = :i"), {{"i", itemId}});
    execute(db,
            QStringLiteral("insert into vhc_discount (id, guid, ncar_basic_data_id, ucar_basic_data_id, discount_type_id, "
                           "description, memo, position, fix_value, inv_item, print_percents, print_disc_base, action_id, "
                           "action_source_id, discount, discount_value_ne, discount_value_br, deleted) values (:i, :g, "
                           ":n, :u, :t, :d, :m, :p, :f, :ii, :pp, :pb, :a, :asrc, :dp, :ne, :br, :dl)"),
            values);
    // Only this item's own list is rebuilt. Links in which other items are computed from it hold
    // its id in from_id and stay.
    execute(db, QStringLiteral("delete from vhc_discount_from where id = :i"), {{"i", itemId}});
    // An empty list leaves the item without links, so its base is the list price itself. Blanks
    // around an id are allowed.
    for (const QString &from : text(call.value("pCALC_FROM")).split(u',', Qt::SkipEmptyParts)) {
        // The item at place 3 may name those at 1 and 2, but neither itself nor one at 4, since
        // position < :p is strict.
        const QJsonObject earlier = firstRow(
            db,
            QStringLiteral("select id from vhc_discount where id = :f and %1 = :o and deleted is null and position < :p")
                .arg(ownerColumn),
            {{"f", from.trimmed().toLongLong()}, {"o", owner}, {"p", position}});
        if (earlier.isEmpty())
            throw vdRefusal(QStringLiteral("Egy tétel csak az előtte álló tételekből számolható."));
        execute(db, QStringLiteral("insert into vhc_discount_from (id, from_id) values (:i, :f)"),
                {{"i", itemId}, {"f", earlier.value(QStringLiteral("id"))}});
    }
    return {{QStringLiteral("pid"), itemId}};
}

// VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT: the item keeps its row with the deleted mark; the
// later items close the gap and nothing is computed from it any more.
QJsonObject vdDelete(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pID"));
    // Asking for an unmarked row makes a second deletion of the same item a refusal, so the later
    // items cannot move up twice.
    const QJsonObject item = firstRow(
        db, QStringLiteral("select position, ncar_basic_data_id, ucar_basic_data_id from vhc_discount where id = :i and "
                           "deleted is null"),
        {{"i", id}});
    if (item.isEmpty())
        throw vdRefusal(QStringLiteral("Az engedmény tétel nem létezik."));
    const auto [column, owner] = vdOwner(item);
    execute(db, QStringLiteral("update vhc_discount set deleted = 'y' where id = :i"), {{"i", id}});
    // Deleting place 2 of 4 turns 3 and 4 into 2 and 3. The item itself keeps its old place in its
    // row.
    execute(db,
            QStringLiteral("update vhc_discount set position = position - 1 where %1 = :o and deleted is null and "
                           "position > :p")
                .arg(column),
            {{"o", owner}, {"p", item.value(QStringLiteral("position"))}});
    // Both directions go: what the item was computed from, and its part in the items computed from
    // it, whose base no longer has its value taken off.
    execute(db, QStringLiteral("delete from vhc_discount_from where id = :i or from_id = :i"), {{"i", id}});
    return {};
}

// VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT: the two items of one deal exchange their places;
// when one is computed from the other the answer is pCANNOT, unless forced, which drops
// that link.
QJsonObject vdExchange(Database &db, const ProcedureCall &call)
{
    const qint64 first = integer(call.value("pID1")), second = integer(call.value("pID2"));
    const QString sql = QStringLiteral("select position, ncar_basic_data_id, ucar_basic_data_id from vhc_discount where "
                                       "id = :i and deleted is null");
    // Both rows are read before either is changed, so that the two updates below can cross the old
    // places.
    const QJsonObject a = firstRow(db, sql, {{"i", first}}), b = firstRow(db, sql, {{"i", second}});
    if (a.isEmpty() || b.isEmpty() || vdOwner(a) != vdOwner(b))
        throw vdRefusal(QStringLiteral("Az engedmény tételek nem cserélhetők."));
    const Binds pair = {{"a", first}, {"b", second}};
    const bool linked = !firstRow(db,
                                  QStringLiteral("select 1 x from vhc_discount_from where (id = :a and from_id = :b) "
                                                 "or (id = :b and from_id = :a)"),
                                  pair)
                             .isEmpty();
    // Nothing has been changed when pCANNOT comes back, so the caller can ask again with pForce
    // set to y.
    if (linked && text(call.value("pForce")) != u"y")
        return {{QStringLiteral("pCANNOT"), QStringLiteral("y")}};
    execute(db, QStringLiteral("delete from vhc_discount_from where (id = :a and from_id = :b) or (id = :b and from_id = :a)"),
            pair);
    // Items at 2 and 5 end up at 5 and 2; those between them keep their places.
    execute(db, QStringLiteral("update vhc_discount set position = :p where id = :i"),
            {{"p", b.value(QStringLiteral("position"))}, {"i", first}});
    execute(db, QStringLiteral("update vhc_discount set position = :p where id = :i"),
            {{"p", a.value(QStringLiteral("position"))}, {"i", second}});
    return {{QStringLiteral("pCANNOT"), QJsonValue()}};
}

// GET_VHC_DISCOUNT_BASE_NE / _BR(item, list price base): the base less the net or gross
// values of the items the item is computed from.
void vdBase(sqlite3_context *ctx, sqlite3_value **v, const char *column)
{
    // The column comes from the two callers below as a literal. A deleted item or a null value
    // counts as nothing, and the outer nvl turns the null sum of an item without links into 0.
    // With a list price of 100000 and linked values of 5000 and 2000 the base is 93000.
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
// item is computed from, in their order.
void vdFromText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The item is the second argument, v[1]. The inner select sorts by place before group_concat
    // joins the names; an item without links gives null, not an empty text.
    scalarResult(ctx,
                 "SELECT group_concat(description, ', ') FROM (SELECT d.description FROM vhc_discount_from f JOIN "
                 "vhc_discount d ON d.id = f.from_id AND d.deleted IS NULL WHERE f.id = ?1 ORDER BY d.position)",
                 {argText(v[1])});
}

void setupVhcDiscounts(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT"), &vdWrite);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT"), &vdDelete);
    db.registerProcedure(QStringLiteral("VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT"), &vdExchange);
    // The names have __ where the procedures have a dot, which a plain SQLite function name cannot
    // hold.
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_VHC_DISCOUNT_BASE_NE", 2, SQLITE_UTF8, nullptr, vdBaseNe);
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_VHC_DISCOUNT_BASE_BR", 2, SQLITE_UTF8, nullptr, vdBaseBr);
    registerSqlFunction(db.handle(), "VHC_DISCOUNT_PCK__GET_VHC_DISCOUNT_FROM_STR", 3, SQLITE_UTF8, nullptr,
                        vdFromText);
}

} // namespace

// Constructing this object puts the setup into the area registry, from which setupAreas later
// calls it. The name has to be unique, since a second registration under it would replace the
// first.
const AreaRegistration vhcDiscountsArea("vhcdiscounts", &setupVhcDiscounts);

} // namespace qiro::server
