// The technician efficiency report on the reference server. A worker's attendance time
// (base_worktime) is the hours of his work-time entries (type 1) that start in the period;
// his non-productive time (other_worktime) the hours of his other attendance entries whose
// type counts as work (the work-type flag); get_prodtime_weekday the productive hours that
// started on a weekday of the period.
// write_prodtime_temp cuts a worker's period into days, weeks from Monday or calendar
// months (an open end runs to his last productive time, else to today).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <sqlite3.h>

#include <QDateTime>

namespace qiro::server {

namespace {

const char kStored[] = "yyyy-MM-dd HH:mm:ss";

void efBaseWorktime(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(round(sum((julianday(w_end) - julianday(w_start)) * 24), 2), 0) FROM worker_schedule "
                 "WHERE cus_link_id = ?1 AND type_id = 1 AND deleted IS NULL AND w_start >= ?2 AND w_start <= ?3",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

void efOtherWorktime(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(round(sum((julianday(s.w_end) - julianday(s.w_start)) * 24), 2), 0) FROM "
                 "worker_schedule s JOIN wschedule_type t ON t.type_id = s.type_id WHERE s.cus_link_id = ?1 AND "
                 "s.type_id <> 1 AND t.work_type_flag IS NOT NULL AND s.deleted IS NULL AND s.w_start >= ?2 AND "
                 "s.w_start <= ?3",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

// Weekday 1 Monday .. 7 Sunday.
void efProdtimeWeekday(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(sum(hours), 0) FROM productive_times WHERE cus_link_id = ?1 AND deleted IS NULL AND "
                 "w_start >= ?2 AND w_start <= ?3 AND (CASE strftime('%w', w_start) WHEN '0' THEN 7 ELSE "
                 "CAST(strftime('%w', w_start) AS INTEGER) END) = CAST(?4 AS INTEGER)",
                 {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3])});
}

QJsonObject efWriteProdtimeTemp(Database &db, const ProcedureCall &call)
{
    const qint64 worker = integer(call.value("pworker"));
    const QString kind = text(call.value("ptimetype")).trimmed().toUpper();
    if (kind != u"DAY" && kind != u"WEEK" && kind != u"MONTH")
        throw DatabaseError(QStringLiteral("ORA-20900: write_prodtime_temp: \"%1\" is not DAY, WEEK or MONTH").arg(kind),
                            -20900);
    execute(db, QStringLiteral("delete from prodtime_temp where cus_link_id = :w"), {{"w", worker}});
    QDate from = voucherDay(call.value("pdate_from"));
    QDate to = voucherDay(call.value("pdate_to"));
    const QJsonObject span = firstRow(
        db, QStringLiteral("select min(w_start) a, max(w_start) b from productive_times where cus_link_id = :w and deleted is null"),
        {{"w", worker}});
    if (!from.isValid())
        from = voucherDay(span.value(QStringLiteral("a")));
    if (!to.isValid())
        to = voucherDay(span.value(QStringLiteral("b")));
    if (!to.isValid())
        to = serverToday(db);
    if (!from.isValid() || to < from)
        return {};
    int periods = 0;
    for (QDate begin = from; begin <= to && periods < 5000; ++periods) {
        QDate end = begin;
        if (kind == u"WEEK")
            end = begin.addDays(7 - begin.dayOfWeek());
        else if (kind == u"MONTH")
            end = QDate(begin.year(), begin.month(), begin.daysInMonth());
        if (end > to)
            end = to;
        execute(db, QStringLiteral("insert into prodtime_temp (cus_link_id, begin_time, end_time) values (:w, :b, :e)"),
                {{"w", worker},
                 {"b", QDateTime(begin, QTime(0, 0)).toString(QLatin1String(kStored))},
                 {"e", QDateTime(end, QTime(23, 59, 59)).toString(QLatin1String(kStored))}});
        begin = end.addDays(1);
    }
    return {};
}

void setupServiceAdminEfficiency(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "BASE_WORKTIME", 3, SQLITE_UTF8, nullptr, efBaseWorktime);
    registerSqlFunction(db.handle(), "OTHER_WORKTIME", 3, SQLITE_UTF8, nullptr, efOtherWorktime);
    registerSqlFunction(db.handle(), "GET_PRODTIME_WEEKDAY", 4, SQLITE_UTF8, nullptr, efProdtimeWeekday);
    db.registerProcedure(QStringLiteral("write_prodtime_temp"), anyRightOf({"service_inf"}), &efWriteProdtimeTemp);
}

const AreaRegistration serviceAdminEfficiencyArea("serviceadmin_efficiency", &setupServiceAdminEfficiency);

} // namespace

} // namespace qiro::server
