// The Ford recall check of a vehicle on the reference server: each request is kept with
// its time and answer, and the manufacturer's side is stood in for by the recalls seeded
// for the VIN (nothing reaches the outside).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "fordfsaanswers.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

QJsonValue fsaWrite(Database &db, const QJsonObject &doc)
{
    const QString vin = text(memberOf(doc, QStringLiteral("vin"))).trimmed().toUpper();
    if (vin.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20801: VIN is empty"), -20801);
    raiseFsaServiceError(db, vin);
    const bool recall = !firstRow(db, QStringLiteral("select 1 f from ford_fsa_recall where vin = :v"), {{"v", vin}})
                             .isEmpty();
    const qint64 head =
        nextKey(db, "ford_fsa_head", "head_id");
    execute(db,
            QStringLiteral("insert into ford_fsa_head (head_id, vin, brand_id, site_id, terminal_id, user_id, "
                           "create_date, result) values (:h, :v, :b, :s, :t, :u, sysdate, :r)"),
            {{"h", head},
             {"v", vin},
             {"b", keyOrNull(memberOf(doc, QStringLiteral("brand_id")))},
             {"s", keyOrNull(memberOf(doc, QStringLiteral("site_id")))},
             {"t", keyOrNull(memberOf(doc, QStringLiteral("terminal_id")))},
             {"u", keyOrNull(memberOf(doc, QStringLiteral("user_id")))},
             {"r", recall ? QJsonValue(QStringLiteral("Y")) : QJsonValue(QStringLiteral("N"))}});
    // The campaigns of the answer, for the FSA windows.
    recordFsaItems(db, head, vin);
    return QJsonObject{{QStringLiteral("head_id"), head}, {QStringLiteral("result"), recall}};
}

void setupRepairOrderFsa(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ford_fsa.write_ford_fsa"), anyRightOf({"workform_edit", "workform_view", "srv_func_ford_fsa"}),
                          [&db](RpcContext &, const QJsonArray &p) { return fsaWrite(db, p.at(0).toObject()); });
    // The time of the newest request of the VIN; null when it was never checked.
    server.registerMethod(QStringLiteral("ford_fsa.get_ford_fsa_latest_head_by_vin"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(QJsonObject{
                                  {QStringLiteral("max_create_date"),
                                   firstRow(db,
                                            QStringLiteral("select max(create_date) d from ford_fsa_head "
                                                           "where vin = :v"),
                                            {{"v", text(p.at(0)).trimmed().toUpper()}})
                                       .value(QStringLiteral("d"))}});
                          });
}

} // namespace

const AreaRegistration repairOrderFsaArea("repairorderfsa", &setupRepairOrderFsa);

} // namespace qiro::server
