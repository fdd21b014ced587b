// The SQL functions of the vehicle transport requests.

#include "appserver.h"
#include "areas.h"
#include "arearows.h"
#include "compatfunctions.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_treq_shipment_order_no(shipment order id): the order's number; null for an
// unknown id.
void trShipmentOrderNo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT shipment_order_no FROM transportation_req_shipm_order WHERE shipment_order_id = ?1",
                 {argText(v[0])});
}

void setupTransport(AppServer &server)
{
    registerSqlFunction(server.database().handle(), "GET_TREQ_SHIPMENT_ORDER_NO", 1, SQLITE_UTF8, nullptr,
                        trShipmentOrderNo);
}

const AreaRegistration transportArea("vehiclesales_transport", &setupTransport);

} // namespace

} // namespace qiro::server
