// The dead-stock exchange parameters of a parameter set: the destination, the brand, what
// is sent and received (all free stock or dead stock only) and with whom. The write names
// no set: it changes the set the user read last.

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

// Each pair is a call parameter name and its column in stock_snapshot_criteria. ssGet walks the
// pairs, while ssWrite picks parameter names by index 0 to 5, so the row order here must stay in
// step with the column list of its insert.
const char *const ssColumns[][2] = {{"pdestination", "destination"},
                                    {"pbrand_id", "brand_id"},
                                    {"psend_only_deadstok", "send_only_deadstok"},
                                    {"p_sent_only_to_qiro_user", "sent_only_to_qiro_user"},
                                    {"preceive_only_deadstok", "receive_only_deadstok"},
                                    {"p_receive_from_qiro_user", "receive_from_qiro_user"}};

QJsonObject ssGet(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("pguid")).trimmed();
    // Delete and insert leave one current set per user. The guid is noted even when no criteria
    // row exists for it yet, which lets ssWrite create that set later.
    execute(db, QStringLiteral("delete from stock_snapshot_current where user_id = :u"), {{"u", call.userId}});
    execute(db, QStringLiteral("insert into stock_snapshot_current (user_id, ssc_id) values (:u, :g)"),
            {{"u", call.userId}, {"g", guid}});
    const QJsonObject row = firstRow(db, QStringLiteral("select * from stock_snapshot_criteria where ssc_id = :g"),
                                     {{"g", guid}});
    QJsonObject out;
    // A set without a row yields 0 for each parameter. An existing row passes its column values on
    // as they are, including nulls.
    for (const auto &c : ssColumns)
        out.insert(QString::fromLatin1(c[0]), row.isEmpty() ? QJsonValue(0) : row.value(QString::fromLatin1(c[1])));
    return out;
}

QJsonObject ssWrite(Database &db, const ProcedureCall &call)
{
    // This is the guid the same user's last ssGet stored. It is empty when nothing was read before
    // or when the set was read with a blank guid, and both cases are refused below.
    const QString guid = text(firstRow(db, QStringLiteral("select ssc_id from stock_snapshot_current where user_id = :u"),
                                       {{"u", call.userId}})
                                  .value(QStringLiteral("ssc_id")));
    if (guid.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs kiválasztott paraméter készlet"), -20900);
    // Replacing the row instead of updating it makes the first write of a new set and a later
    // change take the same path.
    execute(db, QStringLiteral("delete from stock_snapshot_criteria where ssc_id = :g"), {{"g", guid}});
    execute(db,
            QStringLiteral("insert into stock_snapshot_criteria (ssc_id, destination, brand_id, send_only_deadstok, "
                           "sent_only_to_qiro_user, receive_only_deadstok, receive_from_qiro_user) values (:g, :a, "
                           ":b, :c, :d, :e, :f)"),
            {{"g", guid},
             {"a", integer(call.value(ssColumns[0][0]))},
             {"b", integer(call.value(ssColumns[1][0]))},
             {"c", integer(call.value(ssColumns[2][0]))},
             {"d", integer(call.value(ssColumns[3][0]))},
             {"e", integer(call.value(ssColumns[4][0]))},
             {"f", integer(call.value(ssColumns[5][0]))}});
    return {};
}

void setupStockSnapshot(AppServer &server)
{
    // The read also writes the user's stock_snapshot_current row, on which the write procedure
    // depends, so the client must call them in this order.
    server.database().registerProcedure(QStringLiteral("get_stock_snapshot_criteria"), anyUser(AnyUser::WorkingRows), &ssGet);
    server.database().registerProcedure(QStringLiteral("write_stock_snapshot_criteria"), anyRightOf({"part_edit"}), &ssWrite);
}

} // namespace

const AreaRegistration stockSnapshotArea("parts.stock_snapshot", &setupStockSnapshot);

} // namespace qiro::server
