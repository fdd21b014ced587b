// The vehicle interface's bulk update of one field of the vehicles of a VIN, as a
// workbook import sends it row by row. Only the fields listed here can be written: the
// field name chooses a fixed statement, it never becomes part of one. Each answer is a
// text for the import log; a refused row does not stop the import.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

struct UpdatableField
{
    const char *field;
    const char *statement;
    bool date;
};

const UpdatableField kFields[] = {
    {"first_registration_date", "update car set first_install_date = :v where vin_number = :vin and deleted is null", true},
    {"plate", "update car set lic_plate_num = :v where vin_number = :vin and deleted is null", false},
    {"motor_serial", "update car set motor_serial = :v where vin_number = :vin and deleted is null", false},
    {"colour", "update car set colour = :v where vin_number = :vin and deleted is null", false},
};

QJsonValue vdImportUpdate(Database &db, RpcContext &, const QJsonArray &p)
{
    const QJsonObject request = p.at(0).toObject();
    const QString field = text(memberOf(request, QStringLiteral("field"))).trimmed();
    const QString vin = text(memberOf(request, QStringLiteral("vin"))).trimmed().toUpper();
    const UpdatableField *known = nullptr;
    for (const UpdatableField &f : kFields)
        if (field.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0)
            known = &f;
    if (!known)
        return QStringLiteral("Hiba: ismeretlen mező (%1)").arg(field);
    if (select(db, QStringLiteral("select 1 x from car where vin_number = :vin and deleted is null"), {{"vin", vin}}).isEmpty())
        return QStringLiteral("Hiba: nincs jármű ezzel az alvázszámmal");
    QJsonValue value = memberOf(request, QStringLiteral("value"));
    if (known->date) {
        // The day the client's dates count from stands for no date.
        const QString day = text(value).left(10);
        value = day.isEmpty() || day == u"1899-12-30" ? QJsonValue(QJsonValue::Null) : QJsonValue(day);
    } else {
        value = text(value).trimmed();
    }
    execute(db, QLatin1String(known->statement), {{"v", value}, {"vin", vin}});
    return QStringLiteral("OK");
}

void setupFordVehicleData(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("VehicleInterface.import_update_from_excel"), anyRightOf({"car_edit", "ncar_func_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return vdImportUpdate(db, ctx, p); });
}

} // namespace

const AreaRegistration fordVehicleDataArea("interfaces.ford_vehicledata", &setupFordVehicleData);

} // namespace qiro::server
