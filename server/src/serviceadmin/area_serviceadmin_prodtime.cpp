// The barcode time terminal on the reference server. A worker starts a job (or a
// described productive time) with write_prodtime: his running productive time, the
// one whose start equals its end, is what he is on. A running time of another job
// is reported back as used_job_description unless the caller asks to close it
// (close_prev_job "y"); then it ends now and the new one starts. Help (phelp "y") opens
// a time on a job another mechanic is on, beside his own. write_work_beginend_item
// opens an attendance entry of the type, or closes the worker's open one of it.
// service.get_open_prodtimes lists the running times and open attendance entries of a
// site's workers (a worker without cus_link_site rows works on every site).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Spliced into both halves of the query in ptOpenItems. It relies on the alias l for cus_link and
// on a bound :site, so a statement that lacks either cannot use it.
const char kPtSiteWorker[] =
    "(not exists (select 1 from cus_link_site s where s.cus_link_id = l.cus_link_id) or exists "
    "(select 1 from cus_link_site s where s.cus_link_id = l.cus_link_id and s.site_id = :site))";

// A running entry is one whose start equals its end, so one closed within the second it
// began ends a second later: closed at its start it would still count as running.
const char kPtClosedAt[] = "case when sysdate > w_start then sysdate else datetime(w_start, '+1 second') end";

// Both write procedures start here: an unknown or deleted worker ends the call before anything is
// written. The row also carries is_worktype, which only ptWriteProdtime looks at.
QJsonObject ptWorker(Database &db, const QJsonValue &id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select cus_link_id, cus_link_name, deleted, is_worktype from cus_link where cus_link_id = :w"),
        {{"w", integer(id)}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen dolgozó: %1").arg(integer(id)), -20900);
    if (isSet(row.value(QStringLiteral("deleted"))))
        throw DatabaseError(QStringLiteral("ORA-20003: A dolgozó törölt: %1").arg(text(row.value(QStringLiteral("cus_link_name")))),
                            -20003);
    return row;
}

// The order matters: check worker and job, deal with other running times, look for the same job
// already running, then insert. A text in used_job_description means that nothing was written and
// the caller has to ask about closing; null means the job is running, newly started or from
// before.
QJsonObject ptWriteProdtime(Database &db, const ProcedureCall &call)
{
    const QJsonObject worker = ptWorker(db, call.value("pcus_link_id"));
    // Only a stored 0 bars the worker. A null flag lets him through.
    if (worker.contains(QStringLiteral("is_worktype")) && !worker.value(QStringLiteral("is_worktype")).isNull() &&
        integer(worker.value(QStringLiteral("is_worktype"))) == 0)
        throw DatabaseError(QStringLiteral("ORA-20002: A dolgozó nem rögzíthet produktív időt."), -20002);
    const qint64 workerId = integer(worker.value(QStringLiteral("cus_link_id")));
    const qint64 job = integer(call.value("pjob_id"));
    const QString description = text(call.value("pdescription")).trimmed();
    // A time needs a job or a description; a job id of zero or less counts as no job.
    if (job <= 0 && description.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs mit rögzíteni."), -20900);
    if (job > 0) {
        const QJsonObject j = firstRow(db, QStringLiteral("select job_id, wkstat_id from job where job_id = :j"), {{"j", job}});
        if (j.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munka nem található: %1").arg(job), -20900);
        // Status 9 and above counts as closed, so 8 can still be started and 9 cannot.
        if (integer(j.value(QStringLiteral("wkstat_id"))) >= 9)
            throw DatabaseError(QStringLiteral("ORA-20900: A munka lezárt: %1").arg(job), -20900);
    }
    const bool help = text(call.value("phelp")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    const bool closePrevious = text(call.value("close_prev_job")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    // The worker's running times other than this one. A helper keeps his own job running.
    const QList<QJsonObject> running = select(
        db,
        QStringLiteral("select p.pt_id, coalesce(j.description, j.job_name, p.description) d from productive_times p "
                       "left join job j on j.job_id = p.job_id where p.cus_link_id = :w and p.deleted is null and "
                       "p.w_start = p.w_end and (p.job_id is null or p.job_id <> :j)"),
        {{"w", workerId}, {"j", job}});
    // A running time without a job always counts as another one, so starting a second described
    // time also needs close_prev_job. Without that the call returns before any write and names
    // only the first running time, even if there are several. With help the whole block is
    // skipped.
    if (!help && !running.isEmpty()) {
        if (!closePrevious)
            return {{QStringLiteral("used_job_description"), text(running.first().value(QStringLiteral("d")))}};
        // Closes every other running time, not just the one reported. Started at 08:00:00 and
        // closed at 09:30:00, a time gets 1.5 hours. Closed in the second it began, it ends one
        // second later with 0 hours, since the hours are counted up to sysdate and not to the
        // stored end.
        for (const QJsonObject &r : running)
            execute(db,
                    QStringLiteral("update productive_times set w_end = %1, hours = round((julianday(sysdate) - "
                                   "julianday(w_start)) * 24, 2) where pt_id = :i")
                        .arg(QLatin1String(kPtClosedAt)),
                    {{"i", r.value(QStringLiteral("pt_id"))}});
    }
    // Starting a job that is already running for this worker adds no second row and is no error,
    // so a repeated scan does no harm. It stands after the closing step, so other jobs are closed
    // even when this one was running before. It holds for helpers too.
    if (job > 0 && !firstRow(db,
                             QStringLiteral("select pt_id from productive_times where cus_link_id = :w and job_id = :j and "
                                            "deleted is null and w_start = w_end"),
                             {{"w", workerId}, {"j", job}})
                        .isEmpty())
        return {{QStringLiteral("used_job_description"), QJsonValue()}};
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select PRODUCTIVE_TIMES_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    // Equal start and end are what mark the time as running, so both get sysdate, and the hours
    // stay 0 until it is closed. A missing job is stored as null and not 0, because the queries
    // here test job_id for null. The memo text is what marks a helper's time.
    execute(db,
            QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, description, memo) "
                           "values (:i, :w, :j, sysdate, sysdate, 0, :d, :m)"),
            {{"i", id},
             {"w", workerId},
             {"j", job > 0 ? QJsonValue(job) : QJsonValue()},
             {"d", description},
             {"m", help ? QJsonValue(QStringLiteral("Segítség")) : QJsonValue()}});
    return {{QStringLiteral("used_job_description"), QJsonValue()}};
}

// Works as a switch for one worker and type: the first call opens an entry, the next closes it, a
// third opens a new one. Entries of other types are left alone, so several types can be open at
// once. The is_worktype flag is not checked, so a worker barred from productive times can still
// record attendance.
QJsonObject ptWriteBeginEnd(Database &db, const ProcedureCall &call)
{
    const QJsonObject worker = ptWorker(db, call.value("pcus_link_id"));
    const qint64 workerId = integer(worker.value(QStringLiteral("cus_link_id")));
    const qint64 type = integer(call.value("ptype_id"));
    // Type 0 is refused like an unknown or deleted type; ptOpenItems leaves it out of its list as
    // well.
    if (firstRow(db, QStringLiteral("select type_id from wschedule_type where type_id = :t and deleted is null and type_id <> 0"),
                 {{"t", type}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20004: Ismeretlen jelenlét típus: %1").arg(type), -20004);
    const QJsonObject open = firstRow(db,
                                      QStringLiteral("select wschd_id from worker_schedule where cus_link_id = :w and "
                                                     "type_id = :t and deleted is null and w_start = w_end"),
                                      {{"w", workerId}, {"t", type}});
    // Only the end is written. Attendance has no stored hours here; BASE_WORKTIME and
    // OTHER_WORKTIME compute them from start and end, so an entry still open adds 0.
    if (!open.isEmpty()) {
        execute(db, QStringLiteral("update worker_schedule set w_end = %1 where wschd_id = :i").arg(QLatin1String(kPtClosedAt)),
                {{"i", open.value(QStringLiteral("wschd_id"))}});
        return {};
    }
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select WORKER_SCHEDULE_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    // Start and end are equal, which marks the entry as open for the lookup above. date_1 takes
    // the day alone, and the description is the name paramsname gives for the type.
    execute(db,
            QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, date_1, w_start, "
                           "w_end) values (:i, :w, :t, paramsname('wschedule_type', 1, :t), trunc(sysdate), sysdate, "
                           "sysdate)"),
            {{"i", id}, {"w", workerId}, {"t", type}});
    return {};
}

// Takes the site first, then the worker group, where 0 stands for all groups.
QJsonObject ptOpenItems(Database &db, const QJsonArray &p)
{
    const qint64 site = integer(p.at(0));
    const qint64 group = integer(p.at(1));
    // The flag decides whether attendance entries are listed at all; without it only productive
    // times appear.
    const bool attendance = isSet(firstRow(db, QStringLiteral("select flag from system_params where code = "
                                                              "'barcode_att_time'"))
                                      .value(QStringLiteral("flag")));
    // A null end counts as running here, as does an end equal to the start. A time on a job must
    // also have no hours yet, while one without a job is listed whatever its hours. temp_hours is
    // the time elapsed so far: started at 08:00, it shows 0.75 at 08:45.
    QString sql = QStringLiteral(
        "select * from (select l.cus_link_name, l.cus_link_id, p.description, coalesce(j.description, j.job_name) "
        "jobdescription, coalesce(p.description, j.description, j.job_name) viewdescription, case when w.wkf_id is "
        "not null then prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) || ' - ' || c.lic_plate_num end wkfserial, "
        "p.w_start, p.w_end, coalesce(p.hours, 0) hours, coalesce(p.job_id, 0) job_id, p.pt_id, null wschd_id, p.memo, "
        "0 type_id, round((julianday(sysdate) - julianday(p.w_start)) * 24, 2) temp_hours, null inv_hours, null "
        "remain_hours from productive_times p join cus_link l on l.cus_link_id = p.cus_link_id left join job j on "
        "j.job_id = p.job_id left join workform w on w.wkf_id = j.wkf_id left join car c on c.car_id = w.car_id where "
        "p.deleted is null and (coalesce(p.hours, 0) = 0 or p.job_id is null) and p.w_start = coalesce(p.w_end, "
        "p.w_start) and %1 and (:grp = 0 or exists (select 1 from custype_link g where g.cus_link_id = "
        "l.cus_link_id and g.custype_id = :grp))")
                      .arg(QLatin1String(kPtSiteWorker));
    // The union matches columns by position, so this half must supply the same 17 in the same
    // order, with null or 0 where attendance has nothing to show. A column added above has to be
    // added here too. The rows can be told apart by their key: wschd_id is set here and pt_id is
    // null.
    if (attendance)
        sql += QStringLiteral(
                   " union all select l.cus_link_name, l.cus_link_id, s.description, null, coalesce(s.description, "
                   "paramsname('wschedule_type', 1, s.type_id)), null, s.w_start, s.w_end, 0, 0, null, s.wschd_id, "
                   "s.memo, s.type_id, null, null, null from worker_schedule s join cus_link l on l.cus_link_id = "
                   "s.cus_link_id where s.deleted is null and s.w_start = s.w_end and s.type_id <> 0 and %1 and (:grp = "
                   "0 or exists (select 1 from custype_link g where g.cus_link_id = l.cus_link_id and g.custype_id "
                   "= :grp))")
                   .arg(QLatin1String(kPtSiteWorker));
    // Closes the outer select opened at the start, with or without the attendance half, so that
    // the order covers both. SQLite sorts nulls first, which puts entries without a repair order
    // at the top.
    sql += QStringLiteral(") order by wkfserial, w_start");
    // Both names occur in each half of the statement but are given once.
    return db.executeQuery(sql, bindList({{"site", site}, {"grp", group}}));
}

// The two procedures are handed the database with each call, whereas the method's lambda keeps a
// reference to the server's own, which therefore has to live as long as the method can be called.
// The writes need one of two rights; the list is open to any user as a lookup.
void setupServiceAdminProdtime(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("write_prodtime"), anyRightOf({"prodtime_modify", "schedulers_edit"}), &ptWriteProdtime);
    db.registerProcedure(QStringLiteral("write_work_beginend_item"), anyRightOf({"prodtime_modify", "schedulers_edit"}), &ptWriteBeginEnd);
    server.registerMethod(QStringLiteral("service.get_open_prodtimes"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(ptOpenItems(db, p));
    });
}

const AreaRegistration serviceAdminProdtimeArea("serviceadmin_prodtime", &setupServiceAdminProdtime);

} // namespace

} // namespace qiro::server
