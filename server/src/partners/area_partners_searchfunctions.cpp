// The counting functions the partner search's criteria call: the partner's contract
// discounts (GET_COUNT_OF_CONTRACT_DISC_ALL) and the repair orders of the partner's
// vehicles since a day (GET_COUNT_WKF_BY_CAR_ARRIVED).

#include "appserver.h"
#include "areas.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// A counting function: its statement takes the function's arguments in order.
struct PsfCount
{
    Database *db;
    const char *sql;
};

void psfCount(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const auto *f = static_cast<const PsfCount *>(sqlite3_user_data(ctx));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(f->db->handle(), f->sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(f->db->handle()), -1);
        return;
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(stmt, i + 1, v[i]);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(f->db->handle()), -1);
    sqlite3_finalize(stmt);
}

void setupPartnerSearchFunctions(AppServer &server)
{
    Database &db = server.database();
    static const struct
    {
        const char *name;
        int argc;
        const char *sql;
    } functions[] = {
        // (article or null, partner, only live ones): the partner's discounts under a contract
        // head, for the article when one is given.
        {"GET_COUNT_OF_CONTRACT_DISC_ALL", 3,
         "SELECT count(*) FROM discount d JOIN discount_head h ON h.discount_head_id = d.discount_head_id "
         "WHERE d.cus_id = ?2 AND h.code = 'CONTRACT' AND (?1 IS NULL OR d.art_id = ?1) "
         "AND (coalesce(?3, 0) = 0 OR (d.deleted IS NULL AND h.deleted IS NULL))"},
        // (payer, owner, since, workshop or null): repair orders created since the day for the
        // not deleted vehicles whose payer (or owner) is the partner.
        {"GET_COUNT_WKF_BY_CAR_ARRIVED", 4,
         "SELECT count(*) FROM workform w JOIN car c ON c.car_id = w.car_id WHERE c.deleted IS NULL "
         "AND ((?1 IS NOT NULL AND c.payer = ?1) OR (?2 IS NOT NULL AND c.owner = ?2)) "
         "AND substr(coalesce(w.cre_date, w.visit_date), 1, 10) >= substr(?3, 1, 10)"},
    };
    for (const auto &f : functions)
        registerSqlFunction(db.handle(), f.name, f.argc, SQLITE_UTF8, new PsfCount{&db, f.sql}, psfCount,
                            [](void *p) { delete static_cast<PsfCount *>(p); });
}

const AreaRegistration partnerSearchFunctionsArea("workers.partners.searchfunctions", &setupPartnerSearchFunctions);

} // namespace

} // namespace qiro::server
