// Subcontracted work of a repair order on the reference server. A subcontractor line (work
// item kind 4) names its subcontractors through its divide rows (external_divide); the
// item list shows them as `alvcus`. WRITE_SUPPLIER_ORDER_ALV writes the order line of a
// line to be ordered (status 4) for its one subcontractor and marks the line ordered (6);
// WRITE_SUPPLIER_ORDER_ITEMS puts order lines on a new supplier order of the prefix, one
// per subcontractor; service.get_supplier_order_head_id finds the latest open order of a
// prefix and subcontractor; RECEIVE_SUPPLIER_ORDER_ALV receives an ordered line (8).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "orderproposal.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Loads a work item for the two callers that change its status. A missing row and an item of
// another kind end in the same refusal, so callers can rely on a kind 4 row. A null wkstat_id
// comes back as 0, which matches neither the 4 nor the 6 they test for.
QJsonObject scItem(Database &db, qint64 item)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select witem_id, witype_id, coalesce(wkstat_id, 0) wkstat_id from work_item where witem_id = :w"),
        {{"w", item}});
    if (row.isEmpty() || integer(row.value(QStringLiteral("witype_id"))) != 4)
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem alvállalkozói munka: %1").arg(item), -20900);
    return row;
}

// Moves the item from status 4 to 6 and records who gets the work. The status is both precondition
// and lock: once it is 6, a second call for the same item is refused before anything is written.
QJsonObject scWriteOrderLine(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pwitem_id"));
    const QJsonObject row = scItem(db, item);
    if (integer(row.value(QStringLiteral("wkstat_id"))) != 4)
        throw DatabaseError(QStringLiteral("ORA-20900: Az alvállalkozói munka már meg van rendelve."), -20900);
    const qint64 subcontractor = integer(call.value("pcusid"));
    // The partner comes from the caller, so it must match a divide row of this very item; being a
    // subcontractor of some other item is not enough.
    if (firstRow(db, QStringLiteral("select alv_cus from external_divide where witem_id = :w and alv_cus = :c"),
                 {{"w", item}, {"c", subcontractor}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A partner nem alvállalkozója a tételnek."), -20900);
    const qint64 order = nextKey(db, "supplier_order_alv", "order_id");
    // The insert names no supplier_order_id: scWriteOrderItems picks up only lines where that
    // column is null, and fills it in.
    execute(db,
            QStringLiteral("insert into supplier_order_alv (order_id, witem_id, cus_id, price, usr_id, memo, cre_date) "
                           "values (:o, :w, :c, :p, :u, :m, :d)"),
            {{"o", order},
             {"w", item},
             {"c", subcontractor},
             {"p", call.value("pprice")},
             {"u", call.value("pusr_id")},
             {"m", call.value("pmemo")},
             {"d", voucherDayText(serverToday(db))}});
    execute(db, QStringLiteral("update work_item set wkstat_id = 6 where witem_id = :w"), {{"w", item}});
    return {{QStringLiteral("orderid"), order}};
}

// Turns order lines into supplier order items, opening one head per subcontractor. The prefix
// decides the path: one of the given order type whose movement type is not 14 (null counts as 0)
// goes to WriteProposalOrderItems with the whole call, and only a type 14 prefix continues here.
QJsonObject scWriteOrderItems(Database &db, const ProcedureCall &call)
{
    const QStringList orders = text(call.value("porder_id_s")).split(u',', Qt::SkipEmptyParts);
    const QStringList subcontractors = text(call.value("pcus_site_id_s")).split(u',', Qt::SkipEmptyParts);
    const QString prefix = text(call.value("pprefix")).trimmed();
    if (orders.isEmpty() || prefix.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs megrendelendő tétel vagy előtag."), -20900);
    // The order proposal sends its items under supplier and inter-site order prefixes.
    if (!firstRow(db, QStringLiteral("select 1 x from prefix where prefix_value = :p and order_type_id = :t and "
                                     "coalesce(movetype_id, 0) <> 14"),
                  {{"p", prefix}, {"t", call.value("porder_type")}})
             .isEmpty())
        return WriteProposalOrderItems(db, call);
    // The prefix_id found here is what takePrefixSerial needs to number each new head.
    const QJsonObject prefixRow =
        firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p and movetype_id = 14"),
                 {{"p", prefix}});
    if (prefixRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nem alvállalkozói megrendelés előtag: %1").arg(prefix), -20900);
    const int year = serverToday(db).year();
    // Heads opened during this call, by subcontractor; open orders from earlier calls are not
    // looked up. For orders 5,6,7 with subcontractors 20,30,20, two heads arise: 5 and 7 become
    // items 1 and 2 of the first, 6 becomes item 1 of the second.
    QHash<qint64, qint64> heads;
    for (int i = 0; i < orders.size(); ++i) {
        const qint64 order = orders.at(i).trimmed().toLongLong();
        // Only a line not yet on a supplier order matches. The update at the end of the loop body
        // sets the link, so a number listed twice, as in "5,5", is refused on its second pass.
        const QJsonObject line = firstRow(
            db, QStringLiteral("select cus_id, price, memo from supplier_order_alv where order_id = :o and "
                               "supplier_order_id is null"),
            {{"o", order}});
        if (line.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A megrendelési sor nem létezik: %1").arg(order), -20900);
        // The caller's list is matched by position and takes precedence; orders beyond its end
        // fall back to the subcontractor stored on the line.
        const qint64 subcontractor =
            i < subcontractors.size() ? subcontractors.at(i).toLongLong() : integer(line.value(QStringLiteral("cus_id")));
        // operator[] inserts 0 for a new subcontractor, which here means no head yet. Assigning
        // through the reference stores the new key in the map, so later lines of the same
        // subcontractor reuse it and no further serial is drawn.
        qint64 &head = heads[subcontractor];
        if (head == 0) {
            head = nextKey(db, "supplier_order_head", "supplier_order_head_id");
            // State 10 is the one service.get_supplier_order_head_id filters on, so a change here
            // must be made there too.
            execute(db,
                    QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                                   "order_serial, order_state_id, order_type_id, cus_id, site_id, order_cre_date, "
                                   "cre_usr) values (:h, :p, :y, :s, 10, :t, :c, :site, :d, :u)"),
                    {{"h", head},
                     {"p", prefix},
                     {"y", year},
                     {"s", takePrefixSerial(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), year)},
                     {"t", call.value("porder_type")},
                     {"c", subcontractor},
                     {"site", call.value("psite")},
                     {"d", voucherDayText(serverToday(db))},
                     {"u", call.value("puser")}});
        }
        const qint64 supplierOrder = nextKey(db, "supplier_order", "supplier_order_id");
        // Item numbers count up from 1 within the head. The quantity is a fixed 1, so the line's
        // price stands for the whole work.
        execute(db,
                QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, "
                               "ordered_quantity, order_price, memo) values (:o, :h, (select count(*) + 1 from "
                               "supplier_order where supplier_order_head_id = :h), 1, :p, :m)"),
                {{"o", supplierOrder}, {"h", head}, {"p", line.value(QStringLiteral("price"))},
                 {"m", line.value(QStringLiteral("memo"))}});
        // This link is also how scReceive finds the supplier order item to complete.
        execute(db, QStringLiteral("update supplier_order_alv set supplier_order_id = :s where order_id = :o"),
                {{"s", supplierOrder}, {"o", order}});
    }
    return {};
}

// Accepts only status 6 and ends in 8, so the same item cannot be received twice.
QJsonObject scReceive(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pwitem_id"));
    if (integer(scItem(db, item).value(QStringLiteral("wkstat_id"))) != 6)
        throw DatabaseError(QStringLiteral("ORA-20900: Az alvállalkozói munka nincs megrendelve."), -20900);
    execute(db, QStringLiteral("update supplier_order_alv set received = 'y' where witem_id = :w"), {{"w", item}});
    // Completes the ordered quantity in full; there is no partial receipt. An order line not yet
    // on a supplier order has a null link, which matches nothing, and the item still moves on to
    // 8.
    execute(db,
            QStringLiteral("update supplier_order set complete_quantity = ordered_quantity where supplier_order_id in "
                           "(select supplier_order_id from supplier_order_alv where witem_id = :w)"),
            {{"w", item}});
    execute(db, QStringLiteral("update work_item set wkstat_id = 8 where witem_id = :w"), {{"w", item}});
    return {};
}

void setupRepairJobsSubcontract(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_SUPPLIER_ORDER_ALV"), anyRightOf({"workform_edit"}), &scWriteOrderLine);
    db.registerProcedure(QStringLiteral("WRITE_SUPPLIER_ORDER_ITEMS"), anyRightOf({"workform_edit", "supplier_order_generate"}), &scWriteOrderItems);
    db.registerProcedure(QStringLiteral("RECEIVE_SUPPLIER_ORDER_ALV"), anyRightOf({"workform_edit"}), &scReceive);
    // Takes the prefix and the subcontractor, in that order. The highest key stands for the latest
    // order; with no match, max still returns one row, holding null, which then passes through
    // integer.
    server.registerMethod(QStringLiteral("service.get_supplier_order_head_id"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(integer(firstRow(db,
                                           QStringLiteral("select max(supplier_order_head_id) h from supplier_order_head "
                                                          "where order_prefix = :p and cus_id = :c and order_state_id "
                                                          "= 10"),
                                           {{"p", p.at(0).toString()}, {"c", integer(p.at(1))}})
                                      .value(QStringLiteral("h"))));
    });
}

} // namespace

// Constructed during static initialisation with just a name and the setup function's address; the
// setup itself needs a live AppServer.
const AreaRegistration repairJobsSubcontractArea("repairorder.jobs_subcontract", &setupRepairJobsSubcontract);

} // namespace qiro::server
