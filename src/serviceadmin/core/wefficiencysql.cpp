/*
 * Builds the SQL text of the technician efficiency report as lists of lines: a summary per worker,
 * a breakdown of one worker by periods, and the items of one period. Each builder lays out a
 * template through lines(), which also fills in the period bounds, and then replaces tokens and
 * marker lines by index. Index n - 1 holds line n, so a line added or removed shifts the targets
 * after it. Filter keys are written into the text as integers, while values such as :fromdate,
 * :worker and :begin_time stay bind names for the caller to supply.
 */
#include "serviceadmin/core/wefficiencysql.h"

#include <QRegularExpression>

namespace qiro::serviceadmin {

namespace {

// The statements read a missing start as 2000-01-01 and a missing end as 2999-01-01.
const char kFrom[] = "nvl(:fromdate, to_date('2000.01.01', 'yyyy.mm.dd'))";
const char kTo[] = "nvl(:todate, to_date('2999.01.01', 'yyyy.mm.dd'))";

// Only jobs with a work item divided among workers count, unless asked otherwise.
const char kDivided[] = "  and exists (select 1 from work_item wi, witem_divide d where wi.job_id = p.job_id and "
                        "d.witem_id = wi.witem_id)";

// The invoiced time of the worker on the job, in the share of the hours given.
QString invoicedShare(const QString &hours)
{
    // Spreads the worker's invoiced time on a job over the productive times booked there. With 6
    // hours invoiced, 4 booked in total and a row of 1 hour, the row gets 6 * 1 / 4 = 1.5. The
    // nullif turns a total of 0 into null, so the division yields null instead of an error. The
    // text refers to the alias p, so it works only inside a query that reads productive_times as
    // p.
    return QStringLiteral("nvl((select sum(lw.inv_time) from labour_worker lw, work_item wi where wi.witem_id = "
                          "lw.witem_id and wi.job_id = p.job_id and lw.cus_link_id = p.cus_link_id and lw.invitem_id "
                          "is null and lw.intvitem_id is null and lw.shitem_id is null), 0) * %1 / (select "
                          "nullif(sum(pa.hours), 0) from productive_times pa where pa.job_id = p.job_id and "
                          "pa.cus_link_id = p.cus_link_id)")
        .arg(hours);
}

// The share of a part in a whole in per cent; 0 of a whole of 0. (The stand-in's
// percent() is the margin of the stock reports, so the statement says it itself.)
QString percentOf(const QString &part, const QString &whole)
{
    // A part of 30 in a whole of 40 gives 75. The two-argument arg() fills both places in one
    // pass, so a percent sign followed by a digit inside the part would not be taken for a place
    // marker.
    return QStringLiteral("case when nvl(%2, 0) = 0 then 0 else %1 * 100.0 / %2 end").arg(part, whole);
}

QString fill(QString line)
{
    // Lines without a token pass through unchanged, so every template can go through here.
    return line.replace(QStringLiteral("{from}"), QLatin1String(kFrom)).replace(QStringLiteral("{to}"), QLatin1String(kTo));
}

QStringList lines(std::initializer_list<const char *> text)
{
    // The empty strings of a template are kept as entries, since they hold the line numbers in
    // place.
    QStringList out;
    for (const char *line : text)
        out << fill(QString::fromUtf8(line));
    return out;
}

} // namespace

// Joins hours and invoiced time summed per worker (s) to the list of workers to show (w). The
// right join keeps workers without productive time in the period, and nvl shows their hours as 0.
// A filter therefore has to reach both halves: prod narrows the hours, while w1, w2 and w3 narrow
// the list of workers.
QStringList EfficiencySummarySql(const TEfficiencyFilter &f)
{
    QStringList sql = lines({
        /* 1 */ "select w.cus_link_id, w.cus_link_name,",
        /* 2 */ "  nvl(s.hours, 0) hours,",
        /* 3 */ "  nvl(s.inv_time, 0) inv_time,",
        /* 4 */ "  base_worktime(w.cus_link_id, {from}, {to}) base_worktime,",
        /* 5 */ "  {share_hours_base} prod_full,",
        /* 6 */ "  {share_inv_base} inv_full,",
        /* 7 */ "  {share_inv_hours} inv_prod",
        /* 8 */ "from (",
        /* 9 */ "  select p.cus_link_id, sum(p.hours) hours,",
        /* 10 */ "    sum({share}) inv_time",
        /* 11 */ "", "", "", "", "", "", "", "", "", "", "",
        /* 22 */ "  from productive_times p",
        /* 23 */ "--fr",
        /* 24 */ "  where p.w_start >= {from}",
        /* 25 */ "    and p.w_start <= {to}",
        /* 26 */ "    and p.job_id is not null and p.deleted is null",
        /* 27 */ "--chk",
        /* 28 */ "--w",
        /* 29 */ "  group by p.cus_link_id",
        /* 30 */ "", "",
        /* 32 */ ") s",
        /* 33 */ "right join (",
        /* 34 */ "  select distinct cl.cus_link_id, cl.cus_link_name",
        /* 35 */ "  from cus_link cl, custype_link tl, custype t",
        /* 36 */ "  where tl.cus_link_id = cl.cus_link_id",
        /* 37 */ "    and t.custype_id = tl.custype_id",
        /* 38 */ "    and cl.deleted is null",
        /* 39 */ "", "",
        /* 41 */ "--w3",
        /* 42 */ "--wd",
        /* 43 */ "    and tl.custype_id is not null",
        /* 44 */ "--w2",
        /* 45 */ "--w1",
        /* 46 */ ") w on w.cus_link_id = s.cus_link_id",
        /* 47 */ "order by w.cus_link_name",
    });
    sql[9].replace(QStringLiteral("{share}"), invoicedShare(QStringLiteral("p.hours")));
    const QString base = QStringLiteral("base_worktime(w.cus_link_id, %1, %2)").arg(QLatin1String(kFrom), QLatin1String(kTo));
    sql[4].replace(QStringLiteral("{share_hours_base}"), percentOf(QStringLiteral("nvl(s.hours, 0)"), base));
    sql[5].replace(QStringLiteral("{share_inv_base}"), percentOf(QStringLiteral("nvl(s.inv_time, 0)"), base));
    sql[6].replace(QStringLiteral("{share_inv_hours}"), percentOf(QStringLiteral("nvl(s.inv_time, 0)"), QStringLiteral("nvl(s.hours, 0)")));

    QString prod, w1, w2 = QStringLiteral("    and t.worktype_id is not null"), w3;
    // A chosen worker overrides site, skill and group, and also skips the employment check below,
    // so that worker can be listed without having been employed in the period.
    if (f.worker > 0) {
        prod = QStringLiteral("      and p.cus_link_id = %1").arg(f.worker);
        w1 = QStringLiteral("    and cl.cus_link_id = %1").arg(f.worker);
    } else {
        // Productive times without a site of their own count for any site the worker belongs to.
        if (f.site > 0) {
            prod = QStringLiteral("      and is_cus_link_site(p.cus_link_id, %1) is not null and (p.site_id is null or "
                                  "p.site_id = %1)")
                       .arg(f.site);
            w3 = QStringLiteral("    and is_cus_link_site(tl.cus_link_id, %1) is not null").arg(f.site);
        }
        // A skill takes precedence over a group; with both set, the group is ignored. The alias cl
        // differs between the halves: in prod it is custype_link, in w1 it is cus_link.
        if (f.skill > 0) {
            prod += QStringLiteral(" and c.skill_id = %1").arg(f.skill);
            w1 = QStringLiteral("    and cl.skill_id = %1").arg(f.skill);
        } else if (f.group > 0) {
            // The hours follow the memberships listed: the former ones too when they are asked for.
            prod += QStringLiteral(" and cl.cus_link_id = c.cus_link_id%1 and cl.custype_id = %2")
                        .arg(f.deletedLinksToo ? QString() : QStringLiteral(" and cl.deleted is null"))
                        .arg(f.group);
            w2 = QStringLiteral("    and t.custype_id = %1").arg(f.group);
        }
        // Workers employed at some time in the period.
        w1 += QStringLiteral("    and exists (select 1 from cus_link_validity_dates v where v.cus_link_id = "
                             "cl.cus_link_id and v.deleted is null and nvl(v.valid_to, to_date('2999.12.31', "
                             "'yyyy.mm.dd')) >= %1 and v.valid_from <= %2)")
                  .arg(QLatin1String(kFrom), QLatin1String(kTo));
    }
    // The tables that prod needs are found from the aliases in its text. The word boundary keeps
    // c. and cl. apart: a skill filter brings in cus_link alone, a group filter brings in both
    // tables.
    QString from;
    if (prod.contains(QRegularExpression(QStringLiteral("\\bcl\\."))))
        from += QStringLiteral(",custype_link cl");
    if (prod.contains(QRegularExpression(QStringLiteral("\\bc\\.")))) {
        from += QStringLiteral(",cus_link c");
        // Without this link each productive time would pair with every matching cus_link row and
        // the hours would multiply.
        if (!prod.contains(QStringLiteral("p.cus_link_id = c.cus_link_id")))
            prod += QStringLiteral(" and p.cus_link_id = c.cus_link_id");
    }
    sql[22] = QStringLiteral("      ") + from;
    sql[26] = f.notInvoicedToo ? QString() : QLatin1String(kDivided);
    sql[27] = prod;
    sql[40] = w3;
    sql[41] = f.deletedLinksToo ? QString() : QStringLiteral("  AND tl.deleted IS NULL");
    sql[43] = w2;
    sql[44] = w1;
    return sql;
}

QStringList EfficiencyDetailsSql(bool notInvoicedToo)
{
    QStringList sql = lines({
        /* 1 */ "select t.begin_time, t.end_time,",
        /* 2 */ "  base_worktime(t.cus_link_id, t.begin_time, t.end_time) base_worktime,",
        /* 3 */ "  other_worktime(t.cus_link_id, t.begin_time, t.end_time) other_worktime,",
        /* 4 */ "  nvl((select sum(p.hours) {jobs}), 0) hours,",
        /* 5 */ "  nvl((select sum({share}) {jobs}), 0) inv_time,",
        /* 6 */ "  get_prodtime_weekday(t.cus_link_id, t.begin_time, t.end_time, 6) prodtime_sat,",
        /* 7 */ "  get_prodtime_weekday(t.cus_link_id, t.begin_time, t.end_time, 7) prodtime_sun",
        /* 8 */ "from prodtime_temp t",
        /* 9 */ "where t.cus_link_id = :worker",
        /* 10 */ "order by t.begin_time",
        /* 11 */ "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
        /* 28 */ "from productive_times p where p.cus_link_id = t.cus_link_id and p.job_id is not null",
        /* 29 */ "  and p.deleted is null and p.w_start >= t.begin_time",
        /* 30 */ "  and p.w_start <= t.end_time",
        /* 31 */ "--chk",
    });
    sql[30] = notInvoicedToo ? QString() : QLatin1String(kDivided);
    // The productive times of a period (lines 28 to 31) are what both sums read.
    const QString jobs = sql.mid(27).join(u' ').simplified();
    sql[3].replace(QStringLiteral("{jobs}"), jobs);
    sql[4].replace(QStringLiteral("{jobs}"), jobs).replace(QStringLiteral("{share}"), invoicedShare(QStringLiteral("p.hours")));
    return sql.mid(0, 10);
}

// Unites the worker's productive times with the schedule entries whose type has a work type flag.
// Both halves must deliver the same eight columns in the same order, and "order by 3" sorts the
// union by start time. The schedule half turns a difference in days into hours: 8:00 to 9:30 is
// 0.0625 days, times 24 gives 1.5.
QStringList EfficiencyItemsSql(bool notInvoicedToo)
{
    QStringList sql = lines({
        /* 1 */ "select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkf, j.description, p.w_start, p.w_end,",
        /* 2 */ "  0 inprodtime, p.hours prodtime,",
        /* 3 */ "  {share} inv_time,",
        /* 4 */ "  paramsname('workform_paytype', null, w.wptype_id) wptype",
        /* 5 */ "from productive_times p, job j, workform w",
        /* 6 */ "where p.cus_link_id = :worker and p.deleted is null",
        /* 7 */ "  and j.job_id = p.job_id and w.wkf_id = j.wkf_id",
        /* 8 */ "  and p.w_start >= :begin_time",
        /* 9 */ "  and p.w_start <= :end_time",
        /* 10 */ "",
        /* 11 */ "--chk",
        /* 12 */ "union all",
        /* 13 */ "select null, ws.description, ws.w_start, ws.w_end,",
        /* 14 */ "  round((julianday(ws.w_end) - julianday(ws.w_start)) * 24, 2) inprodtime, 0, 0, null",
        /* 15 */ "from worker_schedule ws, wschedule_type st",
        /* 16 */ "where ws.cus_link_id = :worker and ws.deleted is null and st.type_id = ws.type_id",
        /* 17 */ "  and ws.type_id <> 1 and st.work_type_flag is not null",
        /* 18 */ "  and ws.w_start >= :begin_time and ws.w_start <= :end_time",
        /* 19 */ "order by 3",
    });
    sql[2].replace(QStringLiteral("{share}"), invoicedShare(QStringLiteral("p.hours")));
    // The check sits in the first half of the union, so schedule entries are listed whatever the
    // flag says.
    sql[10] = notInvoicedToo ? QString() : QLatin1String(kDivided);
    return sql;
}

// If neither "from" nor the first closing date is valid, the start stays a null date-time, which
// the summary statement reads as its own early default.
TEfficiencyPeriod EfficiencyPeriod(const QDate &from, const QDate &to, const QDate &firstCloseDate)
{
    TEfficiencyPeriod period;
    const QDate start = from.isValid() ? from : firstCloseDate;
    if (start.isValid())
        period.from = QDateTime(start, QTime(0, 0));
    // 0.99999 of a day is 86399.136 seconds, which is 23:59:59.136.
    if (to.isValid())
        period.to = QDateTime(to, QTime(23, 59, 59, 136)); // the day + 0.99999
    return period;
}

} // namespace qiro::serviceadmin
