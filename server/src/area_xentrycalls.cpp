// The manufacturer's diagnostic server on the reference server: deleting a parts list
// the catalogue made. An unknown list is answered with the interface's error object,
// as the manufacturer's system reports its refusals.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

QJsonValue xcDeletePartsList(Database &db, const QJsonObject &doc)
{
    const QString id = text(doc.value(QStringLiteral("partslistid"))).trimmed();
    const QJsonObject row = firstRow(
        db, QStringLiteral("select partslistid from xentry_parts_list where partslistid = :p and deleted is null"),
        {{"p", id}});
    if (row.isEmpty())
        return QJsonObject{{QStringLiteral("error"),
                            QJsonObject{{QStringLiteral("ErrorId"), QStringLiteral("PL-404")},
                                        {QStringLiteral("ErrorText"), QStringLiteral("Parts list not found")},
                                        {QStringLiteral("TechnicalDetails"), QStringLiteral("partslistid=") + id},
                                        {QStringLiteral("remediation"),
                                         QStringLiteral("Nyissa meg újra az alkatrészkatalógust.")}}}};
    execute(db, QStringLiteral("update xentry_parts_list set deleted = 'y' where partslistid = :p"), {{"p", id}});
    return QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("ErrorId"), QString()}}}};
}

void setupXentryCalls(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.deletePartsList"),
                          [&db](RpcContext &, const QJsonArray &p) { return xcDeletePartsList(db, p.at(0).toObject()); });
}

} // namespace

const qiro::server::AreaRegistration xentryCallsArea("xentrycalls", &setupXentryCalls);

} // namespace qiro::server
