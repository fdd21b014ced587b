#include "supplierorderstate.h"

#include "arearows.h"
#include "database.h"
#include "stockposting.h"

#include <QSet>

namespace qiro::server {

namespace {

// An order's state from its lines: fulfilled when every live line is, partly received when
// any line has goods, sent again when a line lost the goods that had made it more.
void restateSupplierOrderHead(Database &db, qint64 head, bool reopened)
{
    const QJsonObject counts = firstRow(
        db,
        QStringLiteral("select sum(case when coalesce(order_state_id, 0) <> 90 and deleted is null then 1 else 0 "
                       "end) live, sum(case when order_state_id = 80 then 1 else 0 end) done, "
                       "sum(case when coalesce(complete_quantity, 0) > 0 then 1 else 0 end) got from "
                       "supplier_order where supplier_order_head_id = :h"),
        {{"h", head}});
    const qint64 live = integer(counts.value(QStringLiteral("live")));
    const qint64 done = integer(counts.value(QStringLiteral("done")));
    const qint64 got = integer(counts.value(QStringLiteral("got")));
    if (live > 0 && done >= live)
        execute(db,
                QStringLiteral("update supplier_order_head set order_state_id = 80, full_complet_date = "
                               "coalesce(full_complet_date, :day) where supplier_order_head_id = :h"),
                {{"h", head}, {"day", voucherDayText(serverToday(db))}});
    else if (got > 0)
        execute(db,
                QStringLiteral("update supplier_order_head set order_state_id = 40, full_complet_date = case when :r "
                               "= 1 then null else full_complet_date end where supplier_order_head_id = :h and "
                               "(coalesce(order_state_id, 0) < 40 or (:r = 1 and order_state_id = 80))"),
                {{"h", head}, {"r", reopened ? 1 : 0}});
    else if (reopened)
        execute(db,
                QStringLiteral("update supplier_order_head set order_state_id = 30, full_complet_date = null where "
                               "supplier_order_head_id = :h and order_state_id in (40, 80)"),
                {{"h", head}});
}

// The order a line belongs to, among those to restate.
void addHeadOf(Database &db, qint64 line, QSet<qint64> &heads)
{
    const qint64 head = integer(
        firstRow(db, QStringLiteral("select supplier_order_head_id h from supplier_order where supplier_order_id = :l"),
                 {{"l", line}})
            .value(QStringLiteral("h")));
    if (head > 0)
        heads.insert(head);
}

} // namespace

void SettleSupplierOrderLines(Database &db, const QList<qint64> &lines)
{
    QSet<qint64> heads;
    for (const qint64 line : lines) {
        if (line <= 0)
            continue;
        // A line received to the last piece (within rounding of the unit conversion).
        execute(db,
                QStringLiteral("update supplier_order set order_state_id = case when coalesce(order_state_id, 0) = 90 "
                               "then 90 when coalesce(complete_quantity, 0) >= coalesce(ordered_quantity, 0) - 0.0001 "
                               "then 80 when coalesce(complete_quantity, 0) > 0 and coalesce(order_state_id, 0) < 40 "
                               "then 40 else order_state_id end, full_complet_date = case when full_complet_date is "
                               "null and coalesce(complete_quantity, 0) >= coalesce(ordered_quantity, 0) - 0.0001 then "
                               ":day else full_complet_date end where supplier_order_id = :l"),
                {{"l", line}, {"day", voucherDayText(serverToday(db))}});
        addHeadOf(db, line, heads);
    }
    for (const qint64 head : std::as_const(heads))
        restateSupplierOrderHead(db, head, false);
}

void ReopenSupplierOrderLinesOf(Database &db, qint64 voucherId)
{
    QSet<qint64> heads;
    for (const QJsonObject &move :
         select(db,
                QStringLiteral("select supplier_order_id l, sum(quantity) q from storemove where voucher_id = :v and "
                               "supplier_order_id > 0 and quantity > 0 and to_storetype_id between 1 and 5 group by "
                               "supplier_order_id"),
                {{"v", voucherId}})) {
        const qint64 line = integer(move.value(QStringLiteral("l")));
        execute(db,
                QStringLiteral("update supplier_order set complete_quantity = max(coalesce(complete_quantity, 0) - :q, "
                               "0) where supplier_order_id = :l"),
                {{"q", decimalNumber(move.value(QStringLiteral("q")))}, {"l", line}});
        execute(db,
                QStringLiteral("update supplier_order set order_state_id = case when coalesce(complete_quantity, 0) > "
                               "0 then 40 else 30 end, full_complet_date = null where supplier_order_id = :l and "
                               "order_state_id in (40, 80) and coalesce(complete_quantity, 0) < "
                               "coalesce(ordered_quantity, 0) - 0.0001"),
                {{"l", line}});
        addHeadOf(db, line, heads);
    }
    for (const qint64 head : std::as_const(heads))
        restateSupplierOrderHead(db, head, true);
}

} // namespace qiro::server
