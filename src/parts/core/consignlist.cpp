/*
 * Builds the query text and named parameters for the list of settlement vouchers and for the lines
 * of one settlement. The list query collects its conditions one by one, adding each parameter
 * beside the condition that uses it, and joins them with "and" at the end. Nothing is executed
 * here; the caller gets text and values together and must bind them by name.
 */
#include "parts/core/consignlist.h"

#include <QStringList>

namespace qiro::parts {

TPartsSql ConsignListSql(const TConsignListFilter &f)
{
    TPartsSql q;
    QStringList where{QStringLiteral("v.movetype = 15"), QStringLiteral("c.cus_id = v.cus_id")};
    if (f.customerId > 0) {
        where << QStringLiteral("v.cus_id = :pcus_id");
        q.params.insert(QStringLiteral("pcus_id"), f.customerId);
    } else if (!f.customerText.trimmed().isEmpty()) {
        where << QStringLiteral("nls_upper(c.cus_name) like nls_upper(:pcus_name)");
        // The percent sign makes this a prefix search, and wildcards typed by the user keep their
        // effect.
        q.params.insert(QStringLiteral("pcus_name"), f.customerText.trimmed() + QLatin1Char('%'));
    }
    const QString range = BoundRangeConditions(f.numbers, QStringLiteral("v.voucher_prefix"),
                                               QStringLiteral("v.voucher_year"), QStringLiteral("v.voucher_serial"),
                                               QStringLiteral("pv"), q.params);
    if (!range.isEmpty())
        where << range;
    if (f.dateFrom.isValid() && f.dateFrom == f.dateTo) {
        // That day's vouchers, whatever their time.
        where << QStringLiteral("trunc(v.voucher_date) = :pdate1");
        q.params.insert(QStringLiteral("pdate1"), f.dateFrom.startOfDay());
    } else {
        // The lower bound is the start of its day, so the column needs no truncation. The upper
        // bound truncates the column, otherwise a voucher of 15:30 on the last day would be
        // dropped.
        if (f.dateFrom.isValid()) {
            where << QStringLiteral("v.voucher_date >= :pdate1");
            q.params.insert(QStringLiteral("pdate1"), f.dateFrom.startOfDay());
        }
        if (f.dateTo.isValid()) {
            where << QStringLiteral("trunc(v.voucher_date) <= :pdate2");
            q.params.insert(QStringLiteral("pdate2"), f.dateTo.startOfDay());
        }
    }
    // A move without a certified quantity counts as 0 certified, so it is open unless its own
    // quantity is 0. A voucher without moves has nothing open and falls on the assigned side.
    const QString open = QStringLiteral("exists (select 1 from storemove m where m.voucher_id = v.voucher_id and "
                                        "nvl(m.certified_quantity, 0) <> m.quantity)");
    if (f.assigned && !f.notAssigned)
        where << QStringLiteral("not ") + open;
    else if (f.notAssigned && !f.assigned)
        where << open;
    if (f.siteId > 0) {
        where << QStringLiteral("v.site_id = :psite_id");
        q.params.insert(QStringLiteral("psite_id"), f.siteId);
    }
    q.sql = QStringLiteral("select v.voucher_id, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                           "voucher_number, c.cus_name, v.supply_voucher_number, c.cus_cessnum, c.cus_postcode, "
                           "c.cus_city city, c.cus_address, voucher_value(v.voucher_id) value from voucher v, "
                           "customer c where ") +
            where.join(QStringLiteral(" and ")) +
            QStringLiteral(" order by v.voucher_year, v.voucher_prefix, v.voucher_serial");
    return q;
}

TPartsSql ConsignReportSql(int voucherId, int languageId, int priceDecimals)
{
    TPartsSql q;
    // An article settled at two prices gives two rows, and grouping by id keeps articles with
    // equal numbers apart. Rounding comes after the sum: three moves worth 0.333 give 1.00 at two
    // decimals, not 0.99.
    q.sql = QStringLiteral(
        "select a.art_number, nvl(paramsname('ARTICLE', :langid, a.art_id), a.art_name) artname, "
        "unitname(:langid, a.art_id) unitname, s.certified_purchprice, sum(s.quantity) quantity, "
        "round(sum(s.certified_purchprice * s.quantity), :pdec) value from storemove s, article a where a.art_id = "
        "s.art_id and s.voucher_id = :pvoucher_id group by a.art_number, a.art_id, a.art_name, "
        "s.certified_purchprice order by a.art_number");
    q.params = {{QStringLiteral("langid"), languageId},
                {QStringLiteral("pdec"), priceDecimals},
                {QStringLiteral("pvoucher_id"), voucherId}};
    return q;
}

} // namespace qiro::parts
