// The job lists of a repair order on the reference server: a job or a work item dragged to
// another row's number takes it, the rows between move up or down by one; the number of
// the order's open jobs without items; the labour lines before the parts; the buyer orders a repair order may take over; the
// closing of an invoiced order.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "sqlprefix.h"

#include <tuple>
#include <utility>

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace qiro::server {

namespace {

// Moves one row of the group to the number, the others of the group keeping their order.
void wjlRenumber(Database &db, const QString &table, const QString &key, const QString &number,
                 const QString &group, qint64 id, qint64 target)
{
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select %1 g, coalesce(%2, 0) n from %3 where %4 = :id")
                                         .arg(group, number, table, key),
                                     {{"id", id}});
    if (row.isEmpty())
        return;
    const QJsonValue owner = row.value(QStringLiteral("g"));
    const qint64 current = integer(row.value(QStringLiteral("n")));
    if (current == target)
        return;
    if (target < current)
        execute(db,
                QStringLiteral("update %1 set %2 = %2 + 1 where %3 = :g and %2 >= :t and %2 < :c and %4 <> :id")
                    .arg(table, number, group, key),
                {{"g", owner}, {"t", target}, {"c", current}, {"id", id}});
    else
        execute(db,
                QStringLiteral("update %1 set %2 = %2 - 1 where %3 = :g and %2 <= :t and %2 > :c and %4 <> :id")
                    .arg(table, number, group, key),
                {{"g", owner}, {"t", target}, {"c", current}, {"id", id}});
    execute(db, QStringLiteral("update %1 set %2 = :t where %3 = :id").arg(table, number, key),
            {{"t", target}, {"id", id}});
}

void setupWorkformJobLists(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("update_workitem_item_no"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        wjlRenumber(d, QStringLiteral("work_item"), QStringLiteral("witem_id"), QStringLiteral("item_no"),
                    QStringLiteral("job_id"), integer(call.value("pWITEM_ID")), integer(call.value("pitem_no")));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("update_job_item_no"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        wjlRenumber(d, QStringLiteral("job"), QStringLiteral("job_id"), QStringLiteral("job_item_no"),
                    QStringLiteral("wkf_id"), integer(call.value("pjob_id")), integer(call.value("pjob_item_no")));
        return QJsonObject();
    });
    // Every job of the order numbers its labour lines first and then the rest, each group
    // keeping its order.
    db.registerProcedure(QStringLiteral("change_wfitem_lab_order"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        const QList<QJsonObject> rows =
            select(d,
                   QStringLiteral("select i.witem_id, i.job_id from work_item i join job j on j.job_id = i.job_id "
                                  "where j.wkf_id = :w order by i.job_id, case when i.witype_id = 2 then 0 else 1 "
                                  "end, coalesce(i.item_no, 0), i.witem_id"),
                   {{"w", integer(call.value("pwkf_id"))}});
        qint64 job = -1, number = 0;
        for (const QJsonObject &row : rows) {
            if (integer(row.value(QStringLiteral("job_id"))) != job) {
                job = integer(row.value(QStringLiteral("job_id")));
                number = 0;
            }
            execute(d, QStringLiteral("update work_item set item_no = :n where witem_id = :i"),
                    {{"n", ++number}, {"i", row.value(QStringLiteral("witem_id"))}});
        }
        return QJsonObject();
    });
    // The uniform discount of a job's items, or of a draft invoice's items: the parts' and
    // the labour's percentages replace what the items had; a draft's net values follow.
    db.registerProcedure(QStringLiteral("DELETE_TEMP_DISCOUNTS"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 job = integer(call.value("pjob_id"));
        const qint64 head = integer(call.value("ptempid"));
        const double maximum = call.value("pmax_user_disc").toDouble();
        for (const auto &[kind, key] : {std::pair{1, "part_discount"}, std::pair{2, "lab_discount"}}) {
            const double discount = call.value(key).toDouble();
            if (maximum > 0 && discount > maximum)
                throw DatabaseError(QStringLiteral("ORA-20900: A kedvezmény nagyobb a megengedettnél!"), -20900);
            if (head > 0)
                execute(d,
                        QStringLiteral("update move_temp_item set discount = :d, discount_id = :i, value = "
                                       "round(coalesce(quantity, 0) * coalesce(price, 0) * (1 - :d / 100.0), :dec) "
                                       "where temp_head_id = :h and coalesce(witype_id, 0) = :k"),
                        {{"d", discount},
                         {"i", call.value("pdiscount_id")},
                         {"h", head},
                         {"k", kind},
                         {"dec", integer(call.value("pdec"))}});
            else
                execute(d,
                        QStringLiteral("update work_item set discount = :d, discount_id = :i where job_id = :j and "
                                       "witype_id = :k"),
                        {{"d", discount}, {"i", call.value("pdiscount_id")}, {"j", job}, {"k", kind}});
        }
        return QJsonObject();
    });
    // The order's regularly-maintained mark, written at once.
    server.registerMethod(QStringLiteral("service.wkf_set_cus_card_number"), anyRightOf({"workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        execute(db, QStringLiteral("update workform set cus_card_number = :v where wkf_id = :w"),
                {{"v", text(p.at(1)).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("Y"))},
                 {"w", integer(p.at(0))}});
        return QJsonValue();
    });
    // The open buyer orders a new repair order may take over: not yet on a repair order,
    // with an item still to deliver, of the payer or of the vehicle by its plate or VIN (the
    // brand is not kept on the stand-in's orders). The vehicle is found by its numbers first,
    // so the count reads that vehicle's orders, not every order head.
    server.registerMethod(QStringLiteral("stock.find_buyer_order_count"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        QJsonArray binds;
        const auto bind = [&binds](const QString &name, const QJsonValue &value) {
            binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        };
        QStringList whose, vehicle;
        if (const qint64 payer = integer(p.at(2)); payer > 0) {
            whose << QStringLiteral("h.cus_id = :payer");
            bind(QStringLiteral("payer"), payer);
        }
        for (const auto &[name, column, value] :
             {std::tuple{"plate", "c.lic_plate_num", text(p.at(0)).trimmed()},
              std::tuple{"vin", "c.vin_number", text(p.at(1)).trimmed()}}) {
            if (value.isEmpty())
                continue;
            const PrefixMatch match = caselessEqual(QLatin1String(column), QLatin1String(name), value);
            vehicle << match.condition;
            bind(QLatin1String(name), value);
            for (const auto &[bindName, bindValue] : match.binds)
                bind(bindName, bindValue);
        }
        if (!vehicle.isEmpty())
            whose << QStringLiteral("h.car_id in (select c.car_id from car c where %1)")
                         .arg(vehicle.join(QStringLiteral(" or ")));
        if (whose.isEmpty())
            return QJsonValue(0);
        const QList<QJsonObject> rows = rowsOf(db.executeQuery(
            QStringLiteral("select count(*) n from buyer_order_head h where (%1) and h.wkf_id is null and exists "
                           "(select 1 from buyer_order o where o.buyer_order_head_id = h.buyer_order_head_id and "
                           "nvl(o.order_state_id, 0) <> 90 and nvl(o.complete_quantity, 0) < o.ordered_quantity)")
                .arg(whose.join(QStringLiteral(" or "))),
            binds));
        return rows.isEmpty() ? QJsonValue(0) : rows.first().value(QStringLiteral("n"));
    });
    // A closed order whose jobs are all invoiced (deleted ones aside) becomes invoiced, a
    // reopenable one invoiced and reopenable; any other order stays as it is.
    db.registerProcedure(QStringLiteral("set_wkf_status"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        execute(d,
                QStringLiteral("update workform set wkstat_id = case wkstat_id when 9 then 12 else 19 end where "
                               "wkf_id = :w and wkstat_id in (9, 18) and not exists (select 1 from job j where "
                               "j.wkf_id = workform.wkf_id and coalesce(j.job_status, j.wkstat_id, 2) not in (10, 12, "
                               "13, 19))"),
                {{"w", integer(call.value("pwkfid"))}});
        return QJsonObject();
    });
    server.registerMethod(QStringLiteral("service.wkf_empty_job_count"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return firstRow(db,
                        QStringLiteral("select count(*) n from job j where j.wkf_id = :w and coalesce(j.job_status, "
                                       "j.wkstat_id, 2) < 10 and not exists (select 1 from work_item i where "
                                       "i.job_id = j.job_id)"),
                        {{"w", integer(p.at(0))}})
            .value(QStringLiteral("n"));
    });
}

const AreaRegistration workformJobListsArea("workformjoblists", &setupWorkformJobLists);

} // namespace

} // namespace qiro::server
