// Repair history on the reference server: the functions the repair-history lists read
// (a repair order's invoice numbers and their gross total, its job names, its net and
// gross value) and the
// rounding of amounts to a number of decimals.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <sqlite3.h>

#include <cmath>

namespace qiro::server {

namespace {

// wkf_vouchers(repair order): the numbers of its invoices, each followed by a blank, a
// line feed and a carriage return but the last.
void rhVouchers(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT group_concat(n, ' ' || char(10) || char(13)) FROM (SELECT prefix_str(prefix, inv_year, "
                 "inv_serial) n FROM invoice WHERE wkf_id = ?1 ORDER BY inv_id)",
                 {argText(v[0])});
}

// wkf_vouchers_values(repair order): the gross total of its invoices.
void rhVoucherValues(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT sum(gross_value) FROM invoice WHERE wkf_id = ?1", {argText(v[0])});
}

// jobnames(repair order): the names of its jobs that were not reversed.
void rhJobNames(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT group_concat(job_name, ', ') FROM (SELECT job_name FROM job WHERE wkf_id = ?1 AND "
                 "coalesce(job_status, 0) <> 10 ORDER BY job_id)",
                 {argText(v[0])});
}

// jobprice_f(repair order, 'n' or 'b'): the net or gross value of its lines of the jobs
// that were not reversed, each line rounded to a whole number.
void rhJobPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT sum(round(coalesce(i.quantity, 0) * coalesce(i.price, 0) * (1 - coalesce(i.discount, 0) / "
                 "100.0) * CASE lower(?2) WHEN 'b' THEN 1 + coalesce(i.tax_rate, 0) / 100.0 ELSE 1 END)) FROM job j "
                 "JOIN work_item i ON i.job_id = j.job_id WHERE j.wkf_id = ?1 AND coalesce(j.job_status, 0) <> 10",
                 {argText(v[0]), argText(v[1])});
}

// round_c(amount, decimals): the amount rounded half away from zero.
void rhRoundC(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double scale = std::pow(10.0, double(sqlite3_value_int(v[1])));
    sqlite3_result_double(ctx, std::round(sqlite3_value_double(v[0]) * scale) / scale);
}

void setupRepairHistory(AppServer &server)
{
    sqlite3 *handle = server.database().handle();
    registerSqlFunction(handle, "WKF_VOUCHERS", 1, SQLITE_UTF8, nullptr, rhVouchers);
    registerSqlFunction(handle, "WKF_VOUCHERS_VALUES", 1, SQLITE_UTF8, nullptr, rhVoucherValues);
    registerSqlFunction(handle, "JOBNAMES", 1, SQLITE_UTF8, nullptr, rhJobNames);
    registerSqlFunction(handle, "JOBPRICE_F", 2, SQLITE_UTF8, nullptr, rhJobPrice);
    registerSqlFunction(handle, "ROUND_C", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, rhRoundC);
}

} // namespace

const qiro::server::AreaRegistration repairHistoryArea("repairhistory", &setupRepairHistory);

} // namespace qiro::server
