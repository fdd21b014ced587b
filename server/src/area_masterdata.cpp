// The master-data registers: the SQL functions their lists call (the table id of the
// name table, a record's memo in a language, the database's own site) and the stored
// procedures that are more than the generic INSERT_/UPDATE_ of a table.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_table_id(table name): the key of the table's names in params_name.
void mdTableId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray id = argText(v[0]).trimmed().toUpper().toUtf8();
    sqlite3_result_text(ctx, id.constData(), int(id.size()), SQLITE_TRANSIENT);
}

// paramsmemo(table, language, record id): the record's memo in the language (null: 1).
void mdParamsMemo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString language = sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("1") : argText(v[1]);
    scalarResult(ctx,
                 "SELECT memo FROM params_name WHERE upper(table_id) = upper(?1) AND lang_id = ?2 "
                 "AND record_id = ?3",
                 {argText(v[0]), language, argText(v[2])});
}

void mdSelfSite(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx, "SELECT site_id FROM qiro_self_site", {});
}

void setupMasterData(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    sqlite3_create_function_v2(handle, "GET_TABLE_ID", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, mdTableId,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "PARAMSMEMO", 3, SQLITE_UTF8, nullptr, mdParamsMemo, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(handle, "SELF_SITE", 0, SQLITE_UTF8, nullptr, mdSelfSite, nullptr, nullptr,
                               nullptr);
}

} // namespace

const qiro::server::AreaRegistration masterDataArea("masterdata", &setupMasterData);

} // namespace qiro::server
