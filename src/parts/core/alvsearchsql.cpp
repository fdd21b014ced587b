/*
 * Builds one select statement for the subcontractor item search, with its named values beside it.
 * BuildAlvSearchQuery first picks the table the joins start from, then collects conditions in a
 * list, with small helpers that add a condition and its bound value together. Ids of zero, blank
 * texts and invalid dates add nothing. At the end the conditions are joined with "and", and the
 * result is either sorted as rows or wrapped into one row of sums. AlvNoWorkItemAllowed judges the
 * same criteria without building SQL.
 */
#include "parts/core/alvsearchsql.h"

#include <QStringList>

namespace qiro::parts {

namespace {

// The summed select at the end of BuildAlvSearchQuery repeats these names in the same order, so a
// column added here needs its counterpart there. invoiced_value is 0 for a row without a work
// item; 3 pieces at 1500 give 4500, with the discount not taken off.
const char *const kColumns =
    "d.ext_div_id, alv.cus_name alvallalkozo, d.alv_cus, d.invoice_number, d.inv_id, case when i.inv_id is null "
    "then null else prefix_str(i.prefix, i.inv_year, i.inv_serial) end invnumber, d.value certified_value, "
    "nvl(wi.quantity, 0) * nvl(wi.price, 0) invoiced_value, booked_ext_value(d.ext_div_id, 0) inved_value, "
    "booked_ext_value(d.ext_div_id, 1) boked_value, get_bookig_voucher(d.ext_div_id) bvoucher, "
    "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfnumber, nvl(w.wkf_id, 0) wkf_id, nvl(wi.witem_id, 0) "
    "witem_id, wi.description jobname, c.lic_plate_num, wi.quantity, wi.price, wi.tax_id, wi.discount, "
    "wi.discount_id";

} // namespace

// With fresh criteria the answer is no, as onlyUncertified starts out true.
bool AlvNoWorkItemAllowed(const TAlvSearchCriteria &c)
{
    return !(c.onlyUncertified || c.onlyCertified || c.booked || c.notBooked || c.certifiedWithoutInvoice ||
             c.notFinalInvoiced || !c.plate.trimmed().isEmpty() || c.workTypeId > 0 || c.payTypeId > 0 ||
             c.foremanId > 0 || c.arrivedFrom.isValid() || c.closedFrom.isValid() || c.billFrom.isValid());
}

TAlvSearchQuery BuildAlvSearchQuery(const TAlvSearchCriteria &c)
{
    TAlvSearchQuery q;
    QStringList where;
    // Without a record the uncertified search still lists the subcontracted work items.
    QString from = c.onlyUncertified
                       ? QStringLiteral("from work_item wi join job j on j.job_id = wi.job_id join workform w on "
                                        "w.wkf_id = j.wkf_id left join car c on c.car_id = w.car_id left join "
                                        "external_divide d on d.witem_id = wi.witem_id")
                       : QStringLiteral("from external_divide d left join work_item wi on wi.witem_id = d.witem_id "
                                        "left join job j on j.job_id = wi.job_id left join workform w on w.wkf_id = "
                                        "j.wkf_id left join car c on c.car_id = w.car_id");
    // Both forms above define the aliases d, wi, j, w and c, so the conditions below work with
    // either.
    from += QStringLiteral(" left join invoice i on i.inv_id = d.inv_id left join customer alv on alv.cus_id = "
                           "d.alv_cus");
    if (c.onlyUncertified)
        where << QStringLiteral("wi.witype_id = 4");
    where << QStringLiteral("nvl(w.wkstat_id, 0) <> 10") << QStringLiteral("d.invitem_id is null")
          << QStringLiteral("d.intvitem_id is null");
    const auto param = [&q](const QString &name, const QVariant &value) { q.params.append({name, value}); };
    const auto startsWith = [&](const char *column, const QString &text, const char *name) {
        if (text.trimmed().isEmpty())
            return;
        const QString p = QString::fromLatin1(name);
        where << QStringLiteral("nls_upper(%1, 'nls_sort = ' || :psort) like :%2 || '%'")
                     .arg(QString::fromLatin1(column), p);
        param(p, text.trimmed().toUpper());
    };
    startsWith("c.lic_plate_num", c.plate, "pplate");
    startsWith("w.own_order_no", c.ownOrderNo, "pownorder");
    startsWith("d.invoice_number", c.invoiceNumber, "pinvnumber");
    // The prefix conditions share one psort, so it is bound once and only when at least one of
    // them is in the statement. This test must therefore name the same fields as the startsWith
    // calls.
    if (!c.plate.trimmed().isEmpty() || !c.ownOrderNo.trimmed().isEmpty() || !c.invoiceNumber.trimmed().isEmpty())
        param(QStringLiteral("psort"), c.nlsSort.isEmpty() ? QStringLiteral("BINARY") : c.nlsSort);
    const auto equals = [&](const char *column, int value, const char *name) {
        if (value <= 0)
            return;
        where << QStringLiteral("%1 = :%2").arg(QString::fromLatin1(column), QString::fromLatin1(name));
        param(QString::fromLatin1(name), value);
    };
    equals("w.advisor", c.foremanId, "pforeman");
    equals("w.worktype_id", c.workTypeId, "pworktype");
    equals("w.wptype_id", c.payTypeId, "ppaytype");
    equals("d.alv_cus", c.subcontractorId, "palv");
    equals("c.payer", c.payerId, "ppayer");
    equals("c.owner", c.ownerId, "powner");
    // A site below 0 is swapped for ownSiteId: siteId -1 with ownSiteId 3 gives w.site_id = 3. If
    // ownSiteId is 0, equals adds no condition.
    if (c.siteShown && c.siteId != 0)
        equals("w.site_id", c.siteId < 0 ? c.ownSiteId : c.siteId, "psite");
    // The caller's text goes in as it is and is joined with "and", so an "or" at its top level
    // needs its own brackets.
    if (!c.rangeCondition.trimmed().isEmpty())
        where << c.rangeCondition.trimmed();
    if (!c.brandCondition.trimmed().isEmpty())
        where << c.brandCondition.trimmed();
    // Both ends are included. trunc cuts the time off the column, so an end date of 31 March still
    // takes in a closing at 15:40 that day; an invalid date leaves its side open.
    const auto dayRange = [&](const QString &day, const QDate &start, const QDate &end, const char *name) {
        if (start.isValid()) {
            where << QStringLiteral("trunc(%1) >= :%2_from").arg(day, QString::fromLatin1(name));
            param(QString::fromLatin1(name) + QStringLiteral("_from"), QDateTime(start, QTime(0, 0)));
        }
        if (end.isValid()) {
            where << QStringLiteral("trunc(%1) <= :%2_to").arg(day, QString::fromLatin1(name));
            param(QString::fromLatin1(name) + QStringLiteral("_to"), QDateTime(end, QTime(0, 0)));
        }
    };
    dayRange(QStringLiteral("w.arrdate"), c.arrivedFrom, c.arrivedTo, "parr");
    dayRange(QStringLiteral("w.close_date"), c.closedFrom, c.closedTo, "pclose");
    dayRange(QStringLiteral("witem_end_invoice_date(wi.witem_id)"), c.billFrom, c.billTo, "pbill");
    dayRange(QStringLiteral("i.perform_date"), c.alvFrom, c.alvTo, "palvdate");
    if (c.onlyUncertified && !c.onlyCertified)
        where << QStringLiteral("d.certified is null");
    if (c.onlyCertified && !c.onlyUncertified)
        where << QStringLiteral("d.certified is not null");
    if (c.noWorkItem)
        where << QStringLiteral("nvl(d.witem_id, 0) = 0");
    if (c.booked && !c.notBooked)
        where << QStringLiteral("booked_ext_value(d.ext_div_id, 1) = d.value");
    if (c.notBooked && !c.booked)
        where << QStringLiteral("booked_ext_value(d.ext_div_id, 1) < d.value");
    if (c.notFinalInvoiced)
        where << QStringLiteral("booked_ext_value(d.ext_div_id, 0) < d.value");
    // nvl matters for work items without a record: a null tested with "not in" against a filled
    // list is neither true nor false, and the row would drop out.
    if (c.excludeInvoiceId > 0) {
        where << QStringLiteral("nvl(d.ext_div_id, 0) not in (select x.ext_div_id from external_divide x where "
                                "x.inv_id = :pexclude)");
        param(QStringLiteral("pexclude"), c.excludeInvoiceId);
    }
    if (c.certifiedWithoutInvoice)
        where << QStringLiteral("d.inv_id is null");
    // One arg call fills in all three pieces, so a percent sign followed by a digit inside a
    // condition is not taken for a place marker.
    const QString base = QStringLiteral("select %1 %2 where %3").arg(QString::fromLatin1(kColumns), from,
                                                                    where.join(QStringLiteral(" and ")));
    // A sum without "group by" returns one row even if nothing matches, and nvl then makes the
    // totals 0. The other columns are blanks and zeros, so a reader finds the same column set as
    // in the row list.
    if (c.summed)
        q.sql = QStringLiteral(
                    "select 0 ext_div_id, ' ' alvallalkozo, 0 alv_cus, ' ' invoice_number, 0 inv_id, ' ' invnumber, "
                    "nvl(sum(certified_value), 0) certified_value, nvl(sum(invoiced_value), 0) invoiced_value, "
                    "nvl(sum(inved_value), 0) inved_value, nvl(sum(boked_value), 0) boked_value, ' ' bvoucher, "
                    "' ' wkfnumber, 0 wkf_id, 0 witem_id, ' ' jobname, ' ' lic_plate_num, 0 quantity, 0 price, "
                    "0 tax_id, 0 discount, 0 discount_id from (%1)")
                    .arg(base);
    else
        q.sql = base + QStringLiteral(" order by alv.cus_name, d.invoice_number");
    return q;
}

} // namespace qiro::parts
