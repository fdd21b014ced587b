// The parts and repair-order invoice report of a Mercedes-Benz dealer: the SQL functions
// its query calls and the procedure of the dealership's five figures. A genuine part is
// an article of an article group of the make; the figures are worked out of the period's
// labour workers and the own stock of the site.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// is_original_part(art_id, part_number, supplier, brand_id, brand): 'y' for an article of
// an article group of that make (of any make when no make is given), else 'n'.
void isOriginalPart(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN EXISTS (SELECT 1 FROM article a JOIN artgroup g ON g.artgroup_id = a.artgroup_id "
                 "WHERE a.art_id = ?1 AND g.brand_id IS NOT NULL AND (?2 = '' OR g.brand_id = ?2)) "
                 "THEN 'y' ELSE 'n' END",
                 {argText(v[0]), sqlite3_value_type(v[3]) == SQLITE_NULL ? QString() : argText(v[3])});
}

// internal_voucher_value(voucher_id): the net value of the voucher's items.
void internalVoucherValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT coalesce(sum(value), 0) FROM internal_voucher_item WHERE voucher_id = ?1",
                 {argText(v[0])});
}

// mercedes_report_1: the workers and their invoiced time on the period's invoices and
// repair-order vouchers, the own stock of the make at cost and at list price and its
// articles.
QJsonObject mercedesReportFigures(Database &db, const ProcedureCall &call)
{
    const QJsonValue from = call.value("pdate_from");
    const QJsonValue to = call.value("pdate_to");
    const QJsonValue site = keyOrNull(call.value("psite"));
    const QJsonObject work = firstRow(
        db,
        QStringLiteral("select count(distinct lw.cus_link_id) wn, coalesce(sum(lw.inv_time), 0) wjelen "
                       "from labour_worker lw where lw.invitem_id in (select i.invitem_id from inv_item i join "
                       "invoice h on h.inv_id = i.inv_id where h.perform_date between :f and :t and "
                       "(:s is null or h.site_id = :s)) or lw.intvitem_id in (select i.item_id from "
                       "internal_voucher_item i join internal_voucher_head h on h.voucher_id = i.voucher_id where "
                       "h.voucher_date between :f and :t and (:s is null or h.site_id = :s))"),
        {{"f", from}, {"t", to}, {"s", site}});
    // The stock of the make's article groups when a make is given, else all of it.
    const QJsonObject stock = firstRow(
        db,
        QStringLiteral(
            "select coalesce(sum(s.quantyty * s.storeprice), 0) wssum, "
            "coalesce(sum(s.quantyty * coalesce(a.list_price, 0)), 0) sslist, "
            "count(distinct case when s.quantyty > 0 then s.art_id end) artno "
            "from store s join article a on a.art_id = s.art_id left join artgroup g on g.artgroup_id = "
            "a.artgroup_id where s.storetype_id = 1 and (:s is null or s.site_id = :s) and (:b is null "
            "or g.brand_id = :b)"),
        {{"s", site}, {"b", keyOrNull(call.value("pbrand_id"))}});
    QJsonObject out;
    for (const char *name : {"wn", "wjelen"})
        out.insert(QLatin1String(name), memberOf(work, QLatin1String(name)));
    for (const char *name : {"wssum", "sslist", "artno"})
        out.insert(QLatin1String(name), memberOf(stock, QLatin1String(name)));
    return out;
}

void setupMercedesReport(AppServer &server)
{
    Database &db = server.database();
    db.registerFunction("IS_ORIGINAL_PART", 5, SQLITE_UTF8, nullptr, isOriginalPart);
    db.registerFunction("INTERNAL_VOUCHER_VALUE", 1, SQLITE_UTF8, nullptr, internalVoucherValue);
    db.registerProcedure(QStringLiteral("mercedes_report_1"), anyUser(AnyUser::Lookup, "the parts and workshop invoice figures of a period"), &mercedesReportFigures);
}

} // namespace

const AreaRegistration mercedesReportArea("mercedes_report", &setupMercedesReport);

} // namespace qiro::server
