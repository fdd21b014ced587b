/*
 * Builds the SQL text and the parameter map for vouchers with moves of type 26 to the own site
 * whose quantity exceeds the certified one. ReceivedNotesSql gathers the conditions in one list
 * and hands its map to BoundRangeConditions, which adds the number range's values, so text and
 * values grow together. A carrier, number bound or date left unset adds neither a condition nor a
 * parameter.
 */
#include "parts/core/receivedvouchers.h"

#include <QDateTime>
#include <QStringList>

namespace qiro::parts {

QString BoundRangeConditions(const TVoucherNumberRange &r, const QString &prefixColumn,
                             const QString &yearColumn, const QString &serialColumn, const QString &base,
                             QVariantMap &params)
{
    QStringList conditions;
    // Adds the condition and its value in one step, so the text cannot name a parameter the map
    // lacks. The column goes into the text as it stands and only the value is bound. Inserting a
    // name already in the map replaces its value, so two ranges sharing one map need different
    // bases.
    const auto bound = [&](const QString &column, const char *op, const QString &name,
                           const QVariant &value) {
        conditions << column + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" :") + base + name;
        params.insert(base + name, value);
    };
    if (!r.prefixTo.isEmpty() && r.prefixFrom != r.prefixTo) {
        if (!r.prefixFrom.isEmpty())
            bound(prefixColumn, ">=", QStringLiteral("prefix1"), r.prefixFrom);
        bound(prefixColumn, "<=", QStringLiteral("prefix2"), r.prefixTo);
    } else if (!r.prefixFrom.isEmpty()) {
        bound(prefixColumn, "=", QStringLiteral("prefix1"), r.prefixFrom);
    }
    // Equality is tested first: 0 and 0 adds nothing, 2024 and 2024 becomes one "=". With 100 and
    // 0 the upper end stays open, with 0 and 200 the lower.
    const auto range = [&](const QString &column, const QString &name, int from, int to) {
        if (from == to) {
            if (from != 0)
                bound(column, "=", name + QLatin1Char('1'), from);
            return;
        }
        if (from != 0)
            bound(column, ">=", name + QLatin1Char('1'), from);
        if (to != 0)
            bound(column, "<=", name + QLatin1Char('2'), to);
    };
    range(yearColumn, QStringLiteral("year"), r.yearFrom, r.yearTo);
    range(serialColumn, QStringLiteral("serial"), r.serialFrom, r.serialTo);
    return conditions.join(QStringLiteral(" and "));
}

TReceivedNotesQuery ReceivedNotesSql(const TReceivedNotesFilter &f, int ownSiteId, int brandId,
                                     bool multiSite)
{
    TReceivedNotesQuery q;
    // A move without a certified quantity counts as 0 certified and stays listed. The last
    // condition makes the query return no rows when the system runs a single site.
    QStringList where{
        QStringLiteral("s.voucher_id = v.voucher_id"), QStringLiteral("s.movetype_id = 26"),
        QStringLiteral("s.to_site = :pownsite"), QStringLiteral("s.quantity > nvl(s.certified_quantity, 0)"),
        // From the chosen site, else from any other.
        f.siteId > 0 ? QStringLiteral("s.from_site = :psite") : QStringLiteral("s.from_site <> :pownsite"),
        QStringLiteral("is_prefix_brand(v.prefix_id, :pbrand) = 'y'"), QStringLiteral("v.vou_st_id is null"),
        QStringLiteral("v.vou_std_id is null"), QStringLiteral(":pmulti = 1")};
    q.params.insert(QStringLiteral("pownsite"), ownSiteId);
    if (f.siteId > 0)
        q.params.insert(QStringLiteral("psite"), f.siteId);
    if (f.carrierId > 0) {
        where << QStringLiteral("s.to_cus_link_id = :pcus_link");
        q.params.insert(QStringLiteral("pcus_link"), f.carrierId);
    }
    q.params.insert(QStringLiteral("pbrand"), brandId);
    q.params.insert(QStringLiteral("pmulti"), multiSite ? 1 : 0);
    // Changed on a copy and before the range is built. With the years 2024 to 2024 and a valid
    // from date, the condition becomes "<= 2024" instead of "= 2024", and the date sets the lower
    // end.
    TVoucherNumberRange numbers = f.numbers;
    // A date stands for the year of its end of the number range.
    if (f.dateFrom.isValid())
        numbers.yearFrom = 0;
    if (f.dateTo.isValid())
        numbers.yearTo = 0;
    const QString range =
        BoundRangeConditions(numbers, QStringLiteral("v.voucher_prefix"), QStringLiteral("v.voucher_year"),
                             QStringLiteral("v.voucher_serial"), QStringLiteral("pv"), q.params);
    if (!range.isEmpty())
        where << range;
    if (f.dateFrom.isValid()) {
        where << QStringLiteral("s.move_date >= :pdate1");
        q.params.insert(QStringLiteral("pdate1"), f.dateFrom.startOfDay());
    }
    if (f.dateTo.isValid()) {
        // The whole of the last day.
        where << QStringLiteral("s.move_date < :pdate2");
        // For 31 January the value is the start of 1 February, so with "<" a move at 23:59 on the
        // 31st still counts.
        q.params.insert(QStringLiteral("pdate2"), f.dateTo.addDays(1).startOfDay());
    }
    // Grouping gives one row for a voucher with several open moves, which is why the site and the
    // worker are taken with max. The order is by voucher id, then site name.
    q.sql = QStringLiteral(
                "select v.voucher_id voucher_received_id, get_site_name(max(s.from_site)) site_name, "
                "get_user_name(max(s.to_cus_link_id)) worker_name, prefix_str(v.voucher_prefix, "
                "v.voucher_year, v.voucher_serial) vserial, v.voucher_date, v.memo, null storno, (select "
                "count(*) from move_temp_item t where t.site_srm_id in (select m.storemove_id from "
                "storemove m where m.voucher_id = v.voucher_id)) temp_no from voucher v, storemove s "
                "where ") +
            where.join(QStringLiteral(" and ")) +
            QStringLiteral(" group by v.voucher_id, v.voucher_prefix, v.voucher_year, v.voucher_serial, "
                           "v.voucher_date, v.memo order by 1, 2");
    return q;
}

} // namespace qiro::parts
