// get_factory_status_id_by_code(code): the manufacturer's status of that code (null when
// none), as the showroom query names its status.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "compatfunctions.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

void nsqFactoryStatusByCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT factory_status_id FROM factory_status WHERE upper(factory_status_code) = upper(?1)",
                 {argText(v[0])});
}

void setupNcarStockQueries(AppServer &server)
{
    registerSqlFunction(server.database().handle(), "GET_FACTORY_STATUS_ID_BY_CODE", 1, SQLITE_UTF8, nullptr,
                        nsqFactoryStatusByCode);
}

} // namespace

const qiro::server::AreaRegistration ncarStockQueriesArea("ncarstockqueries", &setupNcarStockQueries);

} // namespace qiro::server
