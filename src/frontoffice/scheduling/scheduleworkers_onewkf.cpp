// The planning board's one-repair-order view ("Egy munklap nézet"): the columns are the
// advisors of the current booking and of its repair order and the workers who have an
// entry on one of their jobs; the grid shows only those jobs' entries and those people's
// absences, and follows the booking list's current row.
#include "frontoffice/scheduling/scheduleworkers.h"

#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QDateTime>
#include <QStringList>

namespace {

// Gives 'y' for a person who has no site rows at all, or who has one for :psite, and null
// otherwise, since the case has no else. A person listed for sites 2 and 3 is enabled at site 2
// and not at site 5. A query that embeds this must call cus_link "l" and bind :psite.
const char *const owEnabledSql =
    "case when not exists (select 1 from cus_link_site s where s.cus_link_id = l.cus_link_id) or exists "
    "(select 1 from cus_link_site s where s.cus_link_id = l.cus_link_id and s.site_id = :psite) then 'y' end";

// Needs the job table under the alias "j". The "> 0" tests switch off a side whose id is not set:
// with :wkfid 0 and :advbookid 12 only the jobs of booking 12 match, and not every job that stores
// 0 as its repair order.
const char *const owJobsOfBooking =
    "((:wkfid > 0 and j.wkf_id = :wkfid) or (:advbookid > 0 and j.adv_book_id = :advbookid))";

QString owTime(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Builds the column list that oneWorkformRows and IsAdvisorColumn read afterwards, so it has to
// run before them. Each call replaces the previous query object, and its result goes with it.
void Tschedule_workers_frm::loadOneWorkformWorkers(TZRpcClientDBSession *session)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The union merges an advisor named on both the booking and the repair order into one id. The
    // "is not null" tests matter because the list is also used with "not in" below: one null in it
    // would make that test true for nobody, and every worker column would vanish.
    const QString advisers =
        QStringLiteral("select b.advisor from advanced_booking b where b.adv_book_id = :advbookid and "
                       "b.advisor is not null union "
                       "select w.advisor from workform w where w.wkf_id = :wkfid and w.advisor is not null");
    q_header_1_workform = std::make_unique<TZRpcClientDBQuery>();
    q_header_1_workform->SetSession(session);
    // Type 1 rows are the advisors, type 2 the workers with an undeleted entry on one of the jobs.
    // An advisor who also works on a job is kept out of the second half, so the person gets one
    // column, as advisor. Ordering by typ first puts the advisors on the left. No period applies
    // here: a worker whose entries lie outside the shown days still has a column.
    q_header_1_workform->SetSql(
        {QStringLiteral("select typ, cus_link_id, name, cus_link_name, position, worker_enabled from ("
                        "select 1 typ, l.cus_link_id, l.cus_link_name name, l.cus_link_name, l.position, %1 "
                        "worker_enabled from "
                        "cus_link l where l.cus_link_id in (%2) "
                        "union all "
                        "select 2, l.cus_link_id, l.cus_link_name, l.cus_link_name, l.position, %1 from "
                        "cus_link l where "
                        "l.cus_link_id not in (%2) and l.cus_link_id in (select ws.cus_link_id from "
                        "worker_schedule ws join job j on "
                        "j.job_id = ws.job_id where ws.deleted is null and %3)) order by typ, name")
             .arg(QLatin1String(owEnabledSql), advisers, QLatin1String(owJobsOfBooking))});
    qiro::masterdata::SetRegisterParam(*q_header_1_workform, QStringLiteral("wkfid"), m_edWkfId);
    qiro::masterdata::SetRegisterParam(*q_header_1_workform, QStringLiteral("advbookid"), m_edAdvBookId);
    // Without a data module the site is 0, so people tied to other sites come back as not enabled.
    qiro::masterdata::SetRegisterParam(*q_header_1_workform, QStringLiteral("psite"),
                                       dm ? dm->CurrentSiteId() : 0);
    q_header_1_workform->Open();
}

// Returns the entries of the people in the header query, either their absences or their job
// entries. The two selections cannot overlap: a missing type counts as 0, and types 0 and 1 are
// job entries while all others are absences.
QList<QVariantMap> Tschedule_workers_frm::oneWorkformRows(bool absences, TZRpcClientDBSession *session)
{
    QStringList people;
    QList<QPair<QString, QVariant>> params;
    // Each column's person becomes a bound parameter of its own, so three columns give "in
    // (:w1,:w2,:w3)". A header query that is missing or closed leaves the list empty.
    for (int i = 0;
         q_header_1_workform && q_header_1_workform->Active() && i < q_header_1_workform->RecordCount();
         ++i) {
        const QString name = QStringLiteral("w%1").arg(i + 1);
        people << u':' + name;
        params.append({name, q_header_1_workform->ValueAt(
                                 i, q_header_1_workform->FieldByName(QStringLiteral("cus_link_id")))});
    }
    // Without columns there is nothing to show, and an empty "in ()" would not be valid SQL.
    if (people.isEmpty())
        return {};
    // Both queries use these two bounds, but differently. An absence must start and end within
    // them; a job entry only has to overlap them, so one running from 22:00 on the eve of the
    // first day to 02:00 is kept, and one ending exactly at midnight is not.
    params.append({QStringLiteral("pstartdate"), owTime(QDateTime(m_firstDay, QTime(0, 0)))});
    params.append({QStringLiteral("penddate"), owTime(qiro::frontoffice::SchedulePeriodEnd(m_lastDay))});
    QString sql;
    if (absences) {
        // Typed entries (absences) of the booking's people inside the period.
        sql = QStringLiteral("select ws.wschd_id, ws.cus_link_id, ws.w_start, ws.w_end, nvl(ws.description, "
                             "paramsname('WSCHEDULE_TYPE', null, ws.type_id)) "
                             "description, ws.memo, ws.type_id, t.color, ws.sch_mod_cause_id, "
                             "l.cus_link_name, 0 advisor from "
                             "worker_schedule ws join cus_link l on l.cus_link_id = ws.cus_link_id left join "
                             "wschedule_type t on "
                             "t.type_id = ws.type_id where nvl(ws.type_id, 0) not in (0, 1) and ws.deleted "
                             "is null and ws.w_start "
                             ">= :pstartdate and ws.w_end <= :penddate and ws.cus_link_id in (%1) order by "
                             "ws.w_start, ws.wschd_id")
                  .arg(people.join(u','));
    } else {
        // The entries of the booking's and the repair order's jobs; a job still in status 1
        // is the booking's and names no repair order.
        sql =
            QStringLiteral(
                "select ws.wschd_id, ws.cus_link_id, ws.w_start, ws.w_end, nvl(nvl(c.lic_plate_num, "
                "c.cartype_desc), "
                "ws.description) || chr(13) || cu.cus_name description, ws.memo, nvl(ws.adv_book_id, "
                "nvl(j.adv_book_id, 0)) adv_book_id, case when nvl(j.wkstat_id, j.job_status) = 1 then 0 "
                "else "
                "nvl(nullif(j.wkf_id, 0), 0) end wkf_id, nvl(ws.job_id, 0) job_id, ws.pt_id, (select case "
                "when "
                "p.w_end is null or p.w_end = p.w_start then 0 else 1 end from productive_times p where "
                "p.pt_id = "
                "ws.pt_id) pt_diff, nvl(j.wkstat_id, nvl(j.job_status, nvl(w.wkstat_id, 1))) wkstat_id, "
                "ws.deleted, "
                "ws.sch_mod_cause_id, nvl(w.advisor, nvl(b.cre_usr, 0)) advisor, nvl(b.cre_usr, 0) "
                "advice_usr, "
                "nvl(b.advanced_color, 0) advanced_color, b.memo advice_memo, l.cus_link_name from "
                "worker_schedule ws "
                "join cus_link l on l.cus_link_id = ws.cus_link_id join job j on j.job_id = ws.job_id left "
                "join "
                "advanced_booking b on b.adv_book_id = nvl(ws.adv_book_id, j.adv_book_id) left join workform "
                "w on "
                "w.wkf_id = nullif(j.wkf_id, 0) left join car c on c.car_id = nvl(w.car_id, b.car_id) left "
                "join "
                "customer cu on cu.cus_id = nvl(w.owner, b.cus_id) where nvl(ws.type_id, 0) in (0, 1) and "
                "(:del = "
                "'y' or ws.deleted is null) and ws.w_start < :penddate and ws.w_end > :pstartdate and %1 and "
                "ws.cus_link_id in (%2) order by ws.w_start, ws.wschd_id")
                .arg(QLatin1String(owJobsOfBooking), people.join(u','));
        // Only the job query has these placeholders, so they are added in this branch alone.
        params.append({QStringLiteral("wkfid"), m_edWkfId});
        params.append({QStringLiteral("advbookid"), m_edAdvBookId});
        // Deleted entries pass only with 'y'; otherwise the other half of the condition demands
        // that ws.deleted is null.
        params.append({QStringLiteral("del"), chk_deleted->isChecked() ? QStringLiteral("y") : QString()});
    }
    QList<QVariantMap> rows;
    // The keys are turned to lower case so that the rows can be read by the column names as
    // written in the SQL, whatever case they arrive in.
    for (const QVariantMap &upper : qiro::masterdata::RegisterQueryRows(sql, params, session)) {
        QVariantMap row;
        for (auto it = upper.cbegin(); it != upper.cend(); ++it)
            row.insert(it.key().toLower(), it.value());
        rows << row;
    }
    return rows;
}

// Tells whether a person's column is there as advisor (type 1) and not as worker. The header query
// holds a person under one type only, so a worker who is also the advisor answers true.
bool Tschedule_workers_frm::IsAdvisorColumn(int workerId) const
{
    // The mode flag is tested along with the query, so a header result left open does not answer
    // once the one-repair-order view is off.
    for (int i = 0; m_oneWorkform && q_header_1_workform && q_header_1_workform->Active() &&
                    i < q_header_1_workform->RecordCount();
         ++i)
        if (q_header_1_workform->ValueAt(i, q_header_1_workform->FieldByName(QStringLiteral("cus_link_id")))
                    .toInt() == workerId &&
            q_header_1_workform->ValueAt(i, q_header_1_workform->FieldByName(QStringLiteral("typ")))
                    .toInt() == 1)
            return true;
    return false;
}
