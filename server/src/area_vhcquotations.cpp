// Vehicle quotations on the reference server. A quotation works on a vehicle order row
// of its own (flagged by `bid`, without an own order number, so that no stock list shows
// it), copied from the deal or the quotation it was made from together with its options
// and accessories; its header is the ncar_bid row pointing at that copy. Who made it and
// when is the session's user and the server's clock, never what the request brings.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

DatabaseError nqRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

QStringList nqColumns(Database &db, const char *table)
{
    QStringList columns;
    for (const QJsonObject &row : select(db, QStringLiteral("pragma table_info(%1)").arg(QLatin1String(table))))
        columns << text(row.value(QStringLiteral("name")));
    return columns;
}

// Copies the rows of a table that belong to one basic data id onto another, each row
// under the next free key of the table.
void nqCopyRows(Database &db, const char *table, const char *key, qint64 from, qint64 to)
{
    QStringList columns = nqColumns(db, table);
    columns.removeAll(QLatin1String(key));
    columns.removeAll(QStringLiteral("basic_data_id"));
    const QString list = columns.join(QStringLiteral(", "));
    const QString sql = QStringLiteral("insert into %1 (%2, basic_data_id%3) select :k, :to%3 from %1 where %2 = :old")
                            .arg(QLatin1String(table), QLatin1String(key),
                                 list.isEmpty() ? QString() : QStringLiteral(", ") + list);
    for (const QJsonObject &row :
         select(db, QStringLiteral("select %2 k from %1 where basic_data_id = :from order by %2")
                        .arg(QLatin1String(table), QLatin1String(key)),
                {{"from", from}}))
        execute(db, sql, {{"k", nextKey(db, table, key)}, {"to", to}, {"old", row.value(QStringLiteral("k"))}});
}

// NCAR_BID_PCK.NCAR_BID_INSERT: a new quotation on a copy of the vehicle order row of
// PORIG_BASIC_DATA_ID; its basic data id in pNEWBASIC_DATA_ID.
QJsonObject nqBidInsert(Database &db, const ProcedureCall &call)
{
    const qint64 source = integer(call.value("PORIG_BASIC_DATA_ID"));
    const QJsonObject order =
        firstRow(db,
                 QStringLiteral("select o.vehicle_order_id, o.own_order_number, o.model_id, o.car_type_id, o.design_id, "
                                "o.bid, (select b.own_order_number from ncar_bid b where b.ncar_basic_datas_id = "
                                "o.basic_data_id) bid_order_number from vehicle_order o where o.basic_data_id = :b"),
                 {{"b", source}});
    if (source <= 0 || order.isEmpty())
        throw nqRefusal(QStringLiteral("A vehicle order %1 nem létezik.").arg(source));
    const qint64 newId = std::max(nextKey(db, "vehicle_order", "basic_data_id"), nextKey(db, "vehicle_order", "vehicle_order_id"));
    QStringList columns = nqColumns(db, "vehicle_order");
    QStringList values;
    for (const QString &c : columns) {
        if (c == QLatin1String("vehicle_order_id") || c == QLatin1String("basic_data_id"))
            values << QStringLiteral(":n");
        else if (c == QLatin1String("bid"))
            values << QStringLiteral("1");
        else if (c == QLatin1String("own_order_number") || c == QLatin1String("importer_indicator"))
            values << QStringLiteral("null");
        else
            values << c;
    }
    execute(db,
            QStringLiteral("insert into vehicle_order (%1) select %2 from vehicle_order where vehicle_order_id = :v")
                .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
            {{"n", newId}, {"v", order.value(QStringLiteral("vehicle_order_id"))}});
    nqCopyRows(db, "ncar_options_price", "options_price_id", source, newId);
    nqCopyRows(db, "ncar_tartozek", "tartozek_id", source, newId);
    // The stock vehicle the quotation offers: the deal's own order number, or the one the
    // copied quotation offered.
    const QString stockOrder = integer(order.value(QStringLiteral("bid"))) != 0
                                   ? text(order.value(QStringLiteral("bid_order_number")))
                                   : text(order.value(QStringLiteral("own_order_number")));
    const qint64 origBid = integer(call.value("pBID_ID_ORIG"));
    execute(db,
            QStringLiteral("insert into ncar_bid (bid_id, own_order_number, create_date, bid_status, "
                           "ncar_basic_datas_id, model_id, car_type_id, design_id, bid_usr, bid_id_orig) values (:i, "
                           ":o, :d, 1, :n, :m, :t, :g, :u, :b)"),
            {{"i", nextKey(db, "ncar_bid", "bid_id")},
             {"o", stockOrder.trimmed().isEmpty() ? QJsonValue() : QJsonValue(stockOrder)},
             {"d", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {"n", newId},
             {"m", order.value(QStringLiteral("model_id"))},
             {"t", order.value(QStringLiteral("car_type_id"))},
             {"g", order.value(QStringLiteral("design_id"))},
             {"u", call.userId},
             {"b", origBid > 0 ? QJsonValue(origBid) : QJsonValue()}});
    return {{QStringLiteral("pNEWBASIC_DATA_ID"), QString::number(newId)}};
}

// NCAR_BID_PCK.NCAR_BID_DELETE: a draft never numbered goes with its own vehicle order
// row, options and accessories; a numbered quotation or a deal's own row is refused.
QJsonObject nqBidDelete(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pbasic_datas_id"));
    const QJsonObject bid = firstRow(db,
                                     QStringLiteral("select b.bid_id, b.bid_number, o.bid from ncar_bid b join "
                                                    "vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id "
                                                    "where b.ncar_basic_datas_id = :b"),
                                     {{"b", id}});
    if (bid.isEmpty() || integer(bid.value(QStringLiteral("bid"))) == 0)
        throw nqRefusal(QStringLiteral("Az árajánlat nem létezik."));
    if (!text(bid.value(QStringLiteral("bid_number"))).trimmed().isEmpty())
        throw nqRefusal(QStringLiteral("Sorszámozott árajánlat nem törölhető."));
    for (const char *table : {"ncar_options_price", "ncar_tartozek", "vehicle_order"})
        execute(db, QStringLiteral("delete from %1 where basic_data_id = :b").arg(QLatin1String(table)), {{"b", id}});
    execute(db, QStringLiteral("delete from ncar_bid where bid_id = :i"), {{"i", bid.value(QStringLiteral("bid_id"))}});
    return {};
}

void setupVhcQuotations(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_INSERT"), &nqBidInsert);
    db.registerProcedure(QStringLiteral("NCAR_BID_PCK.NCAR_BID_DELETE"), &nqBidDelete);
}

} // namespace

const qiro::server::AreaRegistration vhcQuotationsArea("vhcquotations", &setupVhcQuotations);

} // namespace qiro::server
