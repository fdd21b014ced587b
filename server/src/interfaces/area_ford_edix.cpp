// The part statistic functions the eDIX export reads: the id of a statistic code type
// by its code, and a part's value of one type.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

void statcodeId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT min(statcodetype_id) FROM statcode_type WHERE upper(code) = upper(?1) AND deleted IS NULL",
                 {argText(v[0])});
}

void artStatcodeCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT min(u.statcode) FROM article_statcode ac JOIN user_statcode u ON u.statcode_id = "
                 "ac.statcode_id WHERE ac.art_id = ?1 AND u.statcodetype_id = ?2 AND u.deleted IS NULL",
                 {argText(v[0]), argText(v[1])});
}

void setupFordEdix(AppServer &server)
{
    sqlite3 *handle = server.database().handle();
    registerSqlFunction(handle, "GET_STATCODE_ID", 1, SQLITE_UTF8, nullptr, statcodeId);
    registerSqlFunction(handle, "GET_ART_STATCODE_CODE", 2, SQLITE_UTF8, nullptr, artStatcodeCode);
}

} // namespace

const AreaRegistration fordEdixArea("ford_edix", &setupFordEdix);

} // namespace qiro::server
