/*
 * Builds the one SELECT behind the job search together with the values it binds, and holds the
 * text and grid helpers around it. The builder sorts its conditions into vehicle, job, order and
 * quick-search lists, recording each bound value beside the condition that names it, and joins
 * them with "and" at the end. Vehicle conditions end up in a subquery, while the others apply to
 * the outer tables. The word splitter serves both the SQL quick search and the filter on loaded
 * rows, so both cut a text the same way. No state is kept between calls.
 */
#include "repairorder/core/jobsearch1sql.h"

#include <algorithm>

namespace qiro::repairorder {

namespace {

// The name goes in without the colon that marks it in the SQL text. Both spellings must agree,
// since a parameter is tied to its place by name.
void js1Add(TJobSearch1Sql &out, const QString &name, const QVariant &value)
{
    out.params.append({name, value});
}

} // namespace

// Only the blank character separates, so a tab stays inside its word. " ab  cd " gives "ab" and
// "cd"; an empty text gives no words, which callers treat as no restriction.
QStringList JobSearch1Words(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

// The closing blank counts towards the length: "a " already triggers, while "ab" waits for its
// blank.
bool JobSearch1TypingTriggers(const QString &text)
{
    return text.length() >= 2 && text.endsWith(u' ');
}

// Different words may be found in different texts: "ford red" matches a row with "Ford" in one
// column and "Red" in another. A filter without words matches every row.
bool JobSearch1RowMatches(const QStringList &texts, const QString &filterText)
{
    for (const QString &word : JobSearch1Words(filterText)) {
        bool found = false;
        for (const QString &t : texts)
            found = found || t.contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

int JobSearch1RowsThatFit(int gridHeight, int rowHeight)
{
    // Keeps the division below from dividing by zero when the grid has no row height yet.
    if (rowHeight <= 0)
        return 1;
    // Integer division drops a partly visible row: height 208 and row height 20 give 200 / 20 - 1
    // = 9. Height 30 would give 0 and is raised to 1.
    return std::max(1, (gridHeight - 8) / rowHeight - 1);
}

// A blank text, an id of 0, an invalid date or an empty list adds no condition, so a default
// filter selects through the table joins alone. A new condition needs its marker and its js1Add
// call under the same test, or text and parameters drift apart.
TJobSearch1Sql BuildJobSearch1Sql(const TJobSearch1Filter &f)
{
    TJobSearch1Sql out;
    // Bound without a test because the select list always uses it. It appears there four times but
    // is added once, so binding has to go by name.
    js1Add(out, QStringLiteral("langid"), f.languageId);
    const bool deferred = f.state == TJobSearchState::Deferred;

    // Vehicle group: repair orders of every vehicle that shares a reference with a match.
    QStringList vehicle;
    if (!f.plate.trimmed().isEmpty()) {
        vehicle << QStringLiteral("upper(v.lic_plate_num) like :plate || '%'");
        js1Add(out, QStringLiteral("plate"), f.plate.trimmed().toUpper());
    }
    if (!f.vin.trimmed().isEmpty()) {
        vehicle << QStringLiteral("upper(v.vin_number) like :vin || '%'");
        js1Add(out, QStringLiteral("vin"), f.vin.trimmed().toUpper());
    }
    if (f.payerId > 0) {
        vehicle << QStringLiteral("v.payer = :payer");
        js1Add(out, QStringLiteral("payer"), f.payerId);
    }
    if (f.ownerId > 0) {
        vehicle << QStringLiteral("v.owner = :owner");
        js1Add(out, QStringLiteral("owner"), f.ownerId);
    }

    QStringList job;
    switch (f.state) {
    case TJobSearchState::Open:
        job << QStringLiteral("j.wkstat_id between 2 and 7 and w.wkstat_id = 4");
        break;
    case TJobSearchState::Deferred:
        // The comparison is with midnight today, so a job deferred to today is first listed
        // tomorrow.
        job << QStringLiteral("j.wkstat_id = 16 and j.deferred_date < trunc(sysdate)");
        if (f.hideCopied)
            job << QStringLiteral("not exists (select 1 from job cj where cj.original_job_id = j.job_id)");
        break;
    case TJobSearchState::Rejected:
        job << QStringLiteral("j.wkstat_id = 17");
        break;
    case TJobSearchState::All:
        break;
    }
    if (f.workTypeId > 0) {
        job << QStringLiteral("j.worktype_id = :worktype");
        js1Add(out, QStringLiteral("worktype"), f.workTypeId);
    }
    if (f.payTypeId > 0) {
        job << QStringLiteral("j.wptype_id = :paytype");
        js1Add(out, QStringLiteral("paytype"), f.payTypeId);
    }
    if (f.fromChecklist)
        job << QStringLiteral("j.wkf_checklist_job_id is not null");

    QStringList order;
    if (!f.ownOrderNo.trimmed().isEmpty()) {
        order << QStringLiteral("w.own_order_no like :own || '%'");
        js1Add(out, QStringLiteral("own"), f.ownOrderNo.trimmed());
    }
    if (!f.foremen.isEmpty()) {
        QStringList marks;
        // One marker stands for one value, so each id gets its own: two foremen give "w.advisor in
        // (:fm1, :fm2)".
        for (int i = 0; i < f.foremen.size(); ++i) {
            const QString name = QStringLiteral("fm%1").arg(i + 1);
            marks << u':' + name;
            js1Add(out, name, f.foremen.at(i));
        }
        order << QStringLiteral("w.advisor in (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    if (!f.damageNo.trimmed().isEmpty()) {
        order << QStringLiteral("upper(w.damage_no) like :damage || '%'");
        js1Add(out, QStringLiteral("damage"), f.damageNo.trimmed().toUpper());
    }
    // Either end may be missing. trunc drops the time of day, so the whole "to" day is included.
    // The column and name become part of the SQL text and must stay literals from this code;
    // "advice_date" and "note" give "trunc(w.advice_date) >= :note_from".
    const auto range = [&](const QDate &from, const QDate &to, const char *column, const char *name) {
        if (from.isValid()) {
            order << QStringLiteral("trunc(w.%1) >= :%2_from").arg(QLatin1String(column), QLatin1String(name));
            js1Add(out, QStringLiteral("%1_from").arg(QLatin1String(name)), from);
        }
        if (to.isValid()) {
            order << QStringLiteral("trunc(w.%1) <= :%2_to").arg(QLatin1String(column), QLatin1String(name));
            js1Add(out, QStringLiteral("%1_to").arg(QLatin1String(name)), to);
        }
    };
    range(f.noteFrom, f.noteTo, "advice_date", "note");
    range(f.arrivalFrom, f.arrivalTo, "car_arrived", "arrival");
    // Repair-order numbers compare on prefix, then year, then serial.
    if (!f.numberFromPrefix.isEmpty()) {
        // Year and serial count only while the parts before them are equal. From B, 2023, 15 the
        // numbers B/2023/15, B/2024/1 and C/2020/1 match, but B/2023/14 does not.
        order << QStringLiteral("(w.wkf_prefix > :nf_prefix or (w.wkf_prefix = :nf_prefix and (w.wkf_year > :nf_year "
                                "or (w.wkf_year = :nf_year and w.wkf_serial >= :nf_serial))))");
        js1Add(out, QStringLiteral("nf_prefix"), f.numberFromPrefix);
        js1Add(out, QStringLiteral("nf_year"), f.numberFromYear);
        js1Add(out, QStringLiteral("nf_serial"), f.numberFromSerial);
    }
    if (!f.numberToPrefix.isEmpty()) {
        order << QStringLiteral("(w.wkf_prefix < :nt_prefix or (w.wkf_prefix = :nt_prefix and (w.wkf_year < :nt_year "
                                "or (w.wkf_year = :nt_year and w.wkf_serial <= :nt_serial))))");
        js1Add(out, QStringLiteral("nt_prefix"), f.numberToPrefix);
        js1Add(out, QStringLiteral("nt_year"), f.numberToYear);
        js1Add(out, QStringLiteral("nt_serial"), f.numberToSerial);
    }

    QStringList quick;
    const QStringList words = JobSearch1Words(f.quickSearch);
    // Each word forms its own group, so all words must match, each in whichever column it likes.
    // The arg call fills every %1 of the template with the same name; the quoted '%' wildcards
    // stay, as no digit follows them.
    for (int i = 0; i < words.size(); ++i) {
        const QString name = QStringLiteral("w%1").arg(i + 1);
        quick << QStringLiteral("(upper(c.lic_plate_num) like '%' || upper(:%1) || '%' or upper(c.modell) like '%' || "
                                "upper(:%1) || '%' or upper(c.cartype_desc) like '%' || upper(:%1) || '%' or "
                                "upper(c.colour) like '%' || upper(:%1) || '%' or upper(j.description) like '%' || "
                                "upper(:%1) || '%' or upper(prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial)) like "
                                "'%' || upper(:%1) || '%' or cus.nls_name like '%' || hungstr(:%1) || '%')")
                     .arg(name);
        js1Add(out, name, words.at(i));
    }

    // True only when there are job conditions but no order or vehicle ones; quick-search words do
    // not count. It changes just the order of the tables in the FROM list, not the joins.
    const bool jobFirst = !(!order.isEmpty() || !vehicle.isEmpty() || job.isEmpty());
    QString from = jobFirst ? QStringLiteral("customer cus, car c, workform w, job j")
                            : QStringLiteral("customer cus, job j, car c, workform w");
    // Both columns are always selected, so the result keeps the same shape in every state. With
    // hideCopied the lookup is needless, because the job condition has already dropped jobs that
    // have a copy.
    QString copy = QStringLiteral("0 akt_wkf_id, '' akt_workform");
    if (deferred && !f.hideCopied) {
        copy = QStringLiteral(
            "coalesce((select max(cj.wkf_id) from job cj where cj.original_job_id = j.job_id), 0) akt_wkf_id, "
            "coalesce((select max(prefix_str(cw.wkf_prefix, cw.wkf_year, cw.wkf_serial)) from job cj, workform cw "
            "where cj.original_job_id = j.job_id and cw.wkf_id = cj.wkf_id), '') akt_workform");
    }
    // The (+) keeps jobs whose vehicle has no matching payer; their customer columns are null.
    // These three joins also guarantee that the WHERE clause is never empty.
    QStringList where{QStringLiteral("cus.cus_id(+) = c.payer"), QStringLiteral("j.wkf_id = w.wkf_id"),
                      QStringLiteral("c.car_id = w.car_id")};
    if (!vehicle.isEmpty())
        where << QStringLiteral("c.ref_id in (select v.ref_id from car v where %1)").arg(vehicle.join(QStringLiteral(" and ")));
    where << job << order << quick;
    QString sql = QStringLiteral(
                      "select w.wkf_id, c.lic_plate_num, c.modell, c.colour, w.cre_date, prefix_str(w.wkf_prefix, "
                      "w.wkf_year, w.wkf_serial) workform_number, j.description, j.job_id, cus.cus_name, "
                      "paramsname('WORK_TYPE', :langid, j.worktype_id) || ' ' || paramsname('WORKFORM_PAYTYPE', "
                      ":langid, j.wptype_id) worktype, get_user_name(w.advisor) advisor, w.close_date, j.cre_date "
                      "job_cre_date, j.deferred_date, paramsname('CHECKLIST_DENIAL_REASON', :langid, "
                      "j.denial_reason_id) denial_reason, paramsname('DEFERRED_REASON', :langid, "
                      "j.deferred_reason_id) deferred_reason, decode(j.wkf_checklist_job_id, null, 'n', 'y') "
                      "from_checklist, %1 from %2 where %3 order by c.lic_plate_num")
                      .arg(copy, from, where.join(QStringLiteral(" and ")));
    // Oracle assigns rownum before it sorts, so the ordered select is wrapped and the limit takes
    // the first rows by plate.
    if (f.rowLimit > 0) {
        sql = QStringLiteral("select * from (%1) where rownum <= :rowlimit").arg(sql);
        js1Add(out, QStringLiteral("rowlimit"), f.rowLimit);
    }
    out.sql = sql;
    return out;
}

} // namespace qiro::repairorder
