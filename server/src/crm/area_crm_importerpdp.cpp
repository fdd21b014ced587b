// The importer data-supply limitations of documents on the reference server
// (ImporterPdpLimitationInterface): a document's record found by its numbers, and the
// write, which needs the edit right and a reference to a document.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace qiro::server {

namespace {

const char *const kIplNumbers[] = {"invoice_number", "repair_order_number", "new_vehicle_order_no",
                                   "used_vehicle_order_no", "vehicle_negotiation_number"};

QJsonValue iplText(const QJsonObject &d, const char *name)
{
    const QString s = text(d.value(QLatin1String(name))).trimmed();
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

QJsonValue iplId(const QJsonObject &d, const char *name)
{
    const qint64 v = integer(d.value(QLatin1String(name)));
    return v > 0 ? QJsonValue(v) : QJsonValue();
}

void iplRequire(Database &db, qint64 user, const QString &right)
{
    if (!userHasRight(db, user, right))
        throw SecurityError(QStringLiteral("Access denied: the right \"%1\" is missing").arg(right), -20403);
}

QJsonValue iplGet(Database &db, qint64 user, const QJsonObject &d)
{
    if (!userHasRight(db, user, QStringLiteral("importer_pdp_limitation_view")))
        iplRequire(db, user, QStringLiteral("importer_pdp_limitation_edit"));
    for (const char *number : kIplNumbers) {
        const QJsonValue wanted = iplText(d, number);
        if (wanted.isNull())
            continue;
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select * from importer_pdp_limitation where deleted is null and %1 = :n order by id desc")
                .arg(QLatin1String(number)),
            {{"n", wanted}});
        if (!row.isEmpty())
            return row;
    }
    return QJsonObject{{QStringLiteral("id"), 0}};
}

QJsonValue iplWrite(Database &db, qint64 user, const QJsonObject &d)
{
    iplRequire(db, user, QStringLiteral("importer_pdp_limitation_edit"));
    const QJsonValue invoice = iplText(d, "invoice_guid"), repair = iplId(d, "repair_order_id"),
                     newVehicle = iplText(d, "new_vehicle_guid"), usedVehicle = iplText(d, "used_vehicle_guid"),
                     negotiation = iplId(d, "vehicle_negotiation_id");
    if (invoice.isNull() && repair.isNull() && newVehicle.isNull() && usedVehicle.isNull() && negotiation.isNull())
        throw DatabaseError(QStringLiteral("ORA-20001: a limitation needs the document it is about"), -20001);
    qint64 id = integer(d.value(QStringLiteral("id")));
    if (id != 0 &&
        firstRow(db, QStringLiteral("select id from importer_pdp_limitation where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: no such limitation"), -20001);
    if (id == 0) {
        id = nextKey(db, "importer_pdp_limitation", "id");
        execute(db, QStringLiteral("insert into importer_pdp_limitation (id, guid) values (:i, :g)"),
                {{"i", id}, {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}});
    }
    const auto flag = [&](const char *name) {
        return isSet(d.value(QLatin1String(name))) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
    };
    execute(db,
            QStringLiteral(
                "update importer_pdp_limitation set pdp_disable_data_transmission = :tr, pdp_hide_customer_data = "
                ":hide, memo = :memo, deleted = :del, invoice_guid = :ig, invoice_number = :inr, repair_order_id = "
                ":ri, repair_order_number = :rnr, new_vehicle_guid = :ng, new_vehicle_order_no = :nnr, "
                "used_vehicle_guid = :ug, used_vehicle_order_no = :unr, vehicle_negotiation_id = :vi, "
                "vehicle_negotiation_number = :vnr where id = :i"),
            {{"i", id},
             {"tr", flag("pdp_disable_data_transmission")},
             {"hide", flag("pdp_hide_customer_data")},
             {"memo", iplText(d, "memo")},
             {"del", flag("deleted")},
             {"ig", invoice},
             {"inr", invoice.isNull() ? QJsonValue() : iplText(d, "invoice_number")},
             {"ri", repair},
             {"rnr", repair.isNull() ? QJsonValue() : iplText(d, "repair_order_number")},
             {"ng", newVehicle},
             {"nnr", newVehicle.isNull() ? QJsonValue() : iplText(d, "new_vehicle_order_no")},
             {"ug", usedVehicle},
             {"unr", usedVehicle.isNull() ? QJsonValue() : iplText(d, "used_vehicle_order_no")},
             {"vi", negotiation},
             {"vnr", negotiation.isNull() ? QJsonValue() : iplText(d, "vehicle_negotiation_number")}});
    return id;
}

} // namespace

void setupCrmImporterPdp(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ImporterPdpLimitationInterface.get_importer_pdp_limitation_data"),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return iplGet(db, ctx.session.userId, p.at(0).toObject());
                          });
    server.registerMethod(QStringLiteral("ImporterPdpLimitationInterface.write_importer_pdp_limitation_data"),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return iplWrite(db, ctx.session.userId, p.at(0).toObject());
                          });
}

const AreaRegistration crmImporterPdpArea("crm.importerpdp", &setupCrmImporterPdp);

} // namespace qiro::server
