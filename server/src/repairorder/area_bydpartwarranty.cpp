// BydDmsInterface.verify_part_warrany on the reference server: the importer's answer for
// a part of a vehicle, from the seeded warranty limits of the part code. The vehicle's
// age runs from its first installation to the server's today; a part the dealer has no
// fitting date of has age 0. The warranty holds while the km reading and the age stay
// within the vehicle's limits and the part's own.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

int bpwMonthsBetween(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    if (to.day() < from.day())
        --months;
    return months;
}

QJsonValue bpwVerify(Database &db, const QJsonArray &params)
{
    const QJsonObject doc = params.at(0).toObject();
    const QString part = doc.value(QStringLiteral("partcode")).toString().trimmed();
    const QDate installed = voucherDay(doc.value(QStringLiteral("first_install_date")));
    if (part.isEmpty() || !installed.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: Az alkatrészgaranciához cikkszám és első üzembe helyezés kell."),
                            -20900);
    const double km = doc.value(QStringLiteral("km_no")).toDouble();
    const QJsonObject limit = firstRow(
        db, QStringLiteral("select * from byd_part_warranty_limit where upper(partcode) = upper(:p)"), {{"p", part}});
    const int carAge = bpwMonthsBetween(installed, serverToday(db));
    QJsonObject warranty{{QStringLiteral("car_age"), carAge}, {QStringLiteral("part_age"), 0}};
    for (const char *key : {"car_warrantymileage", "car_warrantyperiod", "part_warrantymileage", "part_warrantyperiod"})
        warranty.insert(QLatin1String(key), limit.value(QLatin1String(key)));
    const auto within = [&limit](const char *key, double value) {
        return limit.value(QLatin1String(key)).isNull() || value <= limit.value(QLatin1String(key)).toDouble();
    };
    const bool valid = !limit.isEmpty() && within("car_warrantymileage", km) && within("car_warrantyperiod", carAge) &&
                       within("part_warrantymileage", km);
    return QJsonObject{{QStringLiteral("warranty"), warranty},
                       {QStringLiteral("result"), valid ? QStringLiteral("Y") : QStringLiteral("N")}};
}

void setupBydPartWarranty(AppServer &server)
{
    server.registerMethod(QStringLiteral("BydDmsInterface.verify_part_warrany"), anyUser(AnyUser::Lookup),
                          [&server](RpcContext &, const QJsonArray &p) { return bpwVerify(server.database(), p); });
}

} // namespace

const AreaRegistration bydPartWarrantyArea("repairorder.byd_part_warranty", &setupBydPartWarranty);

} // namespace qiro::server
