// The repair-order item statistics on the reference server: the functions its statements
// call, each a small deterministic definition over the repair-order tables. The invoiced
// value and the revenue of an item are its net line value; the purchase value of a part
// line is its quantity at the article's certified purchase price, of other lines nothing.
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

const char *const stNet =
    "SELECT round(coalesce(quantity, 0) * coalesce(price, 0) * (1 - coalesce(discount, 0) / "
    "100.0), 2) FROM work_item WHERE witem_id = ?1";

// artunit_quantity(article, unit, quantity, direction): the quantity in the store unit.
void stArtUnitQuantity(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, v[2]);
}

// akt_service_price(item, flag): the item's current unit price.
void stServicePrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT coalesce(price, 0) FROM work_item WHERE witem_id = ?1", {argText(v[0])});
}

// work_item_netto(item, worker, kinds...): the item's net value.
void stItemNet(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, stNet, {argText(v[0])});
}

// work_item_elabe(item, type[, worker]): the purchase value of a part line.
void stItemPurchase(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN i.witype_id = 1 THEN round(coalesce(i.quantity, 0) * coalesce((SELECT "
                 "a.certified_purchprice FROM article a WHERE a.art_id = i.art_id), 0), 2) ELSE 0 END FROM "
                 "work_item i WHERE i.witem_id = ?1",
                 {argText(v[0])});
}

// wk_status_reserved(repair order, status): "y" for a reserved repair order.
void stReserved(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT CASE WHEN reserved_flag = 'y' THEN 'y' END FROM workform WHERE wkf_id = ?1",
                 {argText(v[0])});
}

// wkf_end_vouchers_numbers(repair order, from, to, pay type[, job]): its invoice numbers.
void stEndVoucherNumbers(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT group_concat(filing_prefix, ', ') FROM (SELECT filing_prefix FROM invoice WHERE wkf_id = "
        "?1 ORDER BY inv_id)",
        {argText(v[0])});
}

// wkf_end_vouchers_dates(repair order, from, to, pay type, kind, format[, job]): their dates.
void stEndVoucherDates(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT group_concat(d, ', ') FROM (SELECT strftime('%Y.%m.%d.', create_date) d FROM invoice "
        "WHERE wkf_id = ?1 ORDER BY inv_id)",
        {argText(v[0])});
}

// witem_end_invoice_date(item[, 'y']): the day its repair order was invoiced, by the
// performance date, or with "y" by the issue date.
void stItemInvoiceDate(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const bool issued = argc > 1 && argText(v[1]).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    scalarResult(
        ctx,
        issued
            ? "SELECT max(n.create_date) FROM work_item i JOIN job j ON j.job_id = i.job_id JOIN invoice n "
              "ON n.wkf_id = j.wkf_id WHERE i.witem_id = ?1"
            : "SELECT max(n.perform_date) FROM work_item i JOIN job j ON j.job_id = i.job_id JOIN invoice "
              "n ON n.wkf_id = j.wkf_id WHERE i.witem_id = ?1",
        {argText(v[0])});
}

// stm_move_date(item, from, to, format): when the item's part was last issued from stock
// within the dates.
void stMoveDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT strftime('%Y.%m.%d. %H:%M', max(move_date)) FROM storemove WHERE witem_id = ?1 AND "
                 "movetype_id = 19 AND (coalesce(?2, '') = '' OR move_date >= ?2) AND (coalesce(?3, '') = '' "
                 "OR julianday(move_date) <= "
                 "julianday(?3))",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

// get_prod_time_of_workform(repair order, job, worker): the productive hours booked on
// it, on one job or by one worker when they are given.
void stProdTime(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT round(coalesce(sum(pt.hours), 0), 2) FROM productive_times pt JOIN job j ON j.job_id = "
        "pt.job_id WHERE j.wkf_id = ?1 AND pt.deleted IS NULL AND (coalesce(?2, '') = '' OR pt.job_id = "
        "?2) AND (coalesce(?3, '') = '' OR pt.cus_link_id = ?3)",
        {argText(v[0]), argText(v[1]), argText(v[2])});
}

// witem_worker(item, type): the workers of a labour line as ",id,id,".
void stItemWorkers(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT ',' || group_concat(cus_link_id, ',') || ',' FROM labour_worker WHERE witem_id = ?1",
                 {argText(v[0])});
}

// wfitem_workerid(item): who took the part line's parts out of stock.
void stPartWorker(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT max(to_cus_link_id) FROM storemove WHERE witem_id = ?1 AND movetype_id = 19",
                 {argText(v[0])});
}

// witem_alvcus(item, type): the subcontractors of the item as ",id,id,";
// witem_alv_inv(item, type): their invoices, by number.
void stItemSubcontractors(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT ',' || group_concat(alv_cus, ',') || ',' FROM external_divide WHERE witem_id = ?1",
                 {argText(v[0])});
}

void stItemSubcontractorInvoices(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT group_concat(trim(coalesce((SELECT prefix_str(n.inv_prefix, n.inv_year, n.inv_serial) FROM "
        "invoice n WHERE n.inv_id = e.inv_id), '') || ' ' || coalesce(e.invoice_number, '')), ', ') FROM "
        "external_divide e WHERE e.witem_id = ?1",
        {argText(v[0])});
}

void setupServiceAdminStats(AppServer &server)
{
    sqlite3 *handle = server.database().handle();
    registerSqlFunction(handle, "ARTUNIT_QUANTITY", 4, SQLITE_UTF8, nullptr, stArtUnitQuantity);
    registerSqlFunction(handle, "AKT_SERVICE_PRICE", 2, SQLITE_UTF8, nullptr, stServicePrice);
    registerSqlFunction(handle, "WORK_ITEM_NETTO", 7, SQLITE_UTF8, nullptr, stItemNet);
    registerSqlFunction(handle, "WORK_ITEM_ELABE", 2, SQLITE_UTF8, nullptr, stItemPurchase);
    registerSqlFunction(handle, "WORK_ITEM_ELABE", 3, SQLITE_UTF8, nullptr, stItemPurchase);
    registerSqlFunction(handle, "WK_STATUS_RESERVED", 2, SQLITE_UTF8, nullptr, stReserved);
    registerSqlFunction(handle, "WKF_END_VOUCHERS_NUMBERS", 5, SQLITE_UTF8, nullptr, stEndVoucherNumbers);
    registerSqlFunction(handle, "WKF_END_VOUCHERS_NUMBERS", 6, SQLITE_UTF8, nullptr, stEndVoucherNumbers);
    registerSqlFunction(handle, "WKF_END_VOUCHERS_DATES", 6, SQLITE_UTF8, nullptr, stEndVoucherDates);
    registerSqlFunction(handle, "WKF_END_VOUCHERS_DATES", 7, SQLITE_UTF8, nullptr, stEndVoucherDates);
    registerSqlFunction(handle, "STM_MOVE_DATE", 4, SQLITE_UTF8, nullptr, stMoveDate);
    registerSqlFunction(handle, "GET_PROD_TIME_OF_WORKFORM", 3, SQLITE_UTF8, nullptr, stProdTime);
    registerSqlFunction(handle, "WITEM_WORKER", 2, SQLITE_UTF8, nullptr, stItemWorkers);
    registerSqlFunction(handle, "WFITEM_WORKERID", 1, SQLITE_UTF8, nullptr, stPartWorker);
    registerSqlFunction(handle, "WITEM_ALVCUS", 2, SQLITE_UTF8, nullptr, stItemSubcontractors);
    registerSqlFunction(handle, "WITEM_ALV_INV", 2, SQLITE_UTF8, nullptr, stItemSubcontractorInvoices);
    registerSqlFunction(handle, "WITEM_END_INVOICE_DATE", 1, SQLITE_UTF8, nullptr, stItemInvoiceDate);
    registerSqlFunction(handle, "WITEM_END_INVOICE_DATE", 2, SQLITE_UTF8, nullptr, stItemInvoiceDate);
}

} // namespace

const AreaRegistration serviceAdminStatsArea("serviceadmin_stats", &setupServiceAdminStats);

} // namespace qiro::server
