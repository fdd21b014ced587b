// Parts on repair orders on the reference server: the certified purchase price of a
// stock move that the parts list of a repair order values its cost with.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// certifiedpurchprice(move, quantity, certified price): the unit cost of the move.
// The demo keeps it on the move; a move without one costs nothing.
void wpCertifiedPurchPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_double(ctx, sqlite3_value_type(v[2]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(v[2]));
}

void setupWorkshopParts(AppServer &server)
{
    registerSqlFunction(server.database().handle(), "CERTIFIEDPURCHPRICE", 3,
                        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, wpCertifiedPurchPrice);
}

} // namespace

const AreaRegistration workshopPartsArea("workshop.parts_on_repair_orders", &setupWorkshopParts);

} // namespace qiro::server
