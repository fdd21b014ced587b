// The vehicle of an internal voucher as the voucher item search names it: a repair order's
// voucher (type 2) is of the vehicle on its head; a vehicle's own voucher is of the vehicle
// whose order number its items carry; any other voucher of the vehicle on its head.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The car of a voucher (its id, by the voucher's type), one column of it.
void ivCarColumn(sqlite3_context *ctx, sqlite3_value **v, const char *column)
{
    const QString sql = QStringLiteral(
        "SELECT coalesce((SELECT c.%1 FROM internal_voucher_head h, car c WHERE h.voucher_id = ?1 AND c.car_id = "
        "h.car_id), CASE WHEN CAST(?2 AS INTEGER) <> 2 THEN (SELECT max(c.%1) FROM internal_voucher_item m, "
        "vehicle_order vo, car c WHERE m.voucher_id = ?1 AND vo.own_order_number = m.order_no AND c.car_guid = "
        "vo.car_guid AND c.deleted IS NULL) END)")
                            .arg(QLatin1String(column));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0]), argText(v[1])});
}

void ivVin(sqlite3_context *ctx, int, sqlite3_value **v)
{
    ivCarColumn(ctx, v, "vin_number");
}

void ivPlate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    ivCarColumn(ctx, v, "lic_plate_num");
}

void setupIntvItems(AppServer &server)
{
    sqlite3 *handle = server.database().handle();
    registerSqlFunction(handle, "GET_INTV_VIN", 2, SQLITE_UTF8, nullptr, ivVin);
    registerSqlFunction(handle, "GET_INTV_LICPLATE", 2, SQLITE_UTF8, nullptr, ivPlate);
}

} // namespace

const AreaRegistration intvItemsArea("finance.intvitems", &setupIntvItems);

} // namespace qiro::server
