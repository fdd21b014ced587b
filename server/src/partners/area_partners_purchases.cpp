// The partners' purchases on the server: PKG_CUS.GET_CUS_INV_NE, the net turnover (home
// currency, outgoing invoices, credit notes counting negative) of a partner in a
// performance period and in the chosen sales areas, by default only of the invoices
// of the user's own site.

#include "appserver.h"
#include "areas.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

bool ppIsYes(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return false;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return text && (text[0] == 'y' || text[0] == 'Y');
}

// (cus_id, other sites 'y', from date, to date, reserved, then 'y' for new vehicles,
// used vehicles, rental, parts, service and others).
void ppCustomerTurnover(sqlite3_context *ctx, int, sqlite3_value **v)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    static const char areaLetters[] = {'N', 'U', 'R', 'P', 'S', 'O'};
    QByteArray areas;
    for (int i = 0; i < 6; ++i)
        if (ppIsYes(v[5 + i]))
            areas += areaLetters[i];
    if (areas.isEmpty()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    static const char sql[] =
        "SELECT coalesce(sum(i.inv_value), 0) FROM invoice i JOIN inv_type t ON t.inv_type_id = i.inv_type_id "
        "WHERE i.cus_id = ?1 AND t.in_out = 2 "
        "AND instr(?2, coalesce(t.sale_area, 'O')) > 0 "
        "AND (?3 IS NULL OR substr(i.perform_date, 1, 10) >= substr(?3, 1, 10)) "
        "AND (?4 IS NULL OR substr(i.perform_date, 1, 10) <= substr(?4, 1, 10)) "
        "AND (?5 = 1 OR coalesce(i.site_id, (SELECT d.default_site_id FROM usr_data d WHERE d.user_id = ?6)) = "
        "(SELECT d.default_site_id FROM usr_data d WHERE d.user_id = ?6))";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db->handle(), sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db->handle()), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, v[0]);
    sqlite3_bind_text(stmt, 2, areas.constData(), int(areas.size()), SQLITE_TRANSIENT);
    sqlite3_bind_value(stmt, 3, v[2]);
    sqlite3_bind_value(stmt, 4, v[3]);
    sqlite3_bind_int(stmt, 5, ppIsYes(v[1]) ? 1 : 0);
    sqlite3_bind_int64(stmt, 6, db->clientUser());
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db->handle()), -1);
    sqlite3_finalize(stmt);
}

void setupPartnerPurchases(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "PKG_CUS__GET_CUS_INV_NE", 11, SQLITE_UTF8, &db, ppCustomerTurnover);
}

const AreaRegistration partnerPurchasesArea("workers.partners.purchases", &setupPartnerPurchases);

} // namespace

} // namespace qiro::server
