// Attendance entries and attendance templates on the reference server: an entry over a
// period for one worker (one per day unless it runs continuously, weekends left out on
// request), the template days filled from a template's slots, and the templates with
// their names per language. An entry that ends before it starts or overlaps another
// attendance entry of the worker is refused with -20010.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Fixed width with the largest unit first, so that comparing two stored texts in SQL gives the
// order in time. The overlap test in atInsertEntry depends on that.
const char kStored[] = "yyyy-MM-dd HH:mm:ss";

// A date-time of a call ("yyyy-MM-dd HH:mm:ss", with a T or dots); invalid for none.
QDateTime atTime(const QJsonValue &value)
{
    QString t = text(value).trimmed();
    t.replace(u'T', u' ');
    // Dots are changed only where they separate a day: "2024.03.05 08:30:00" becomes "2024-03-05
    // 08:30:00". The test of the length comes first because at() needs an existing position.
    if (t.size() >= 10 && t.at(4) == u'.' && t.at(7) == u'.')
        t = t.left(4) + u'-' + t.mid(5, 2) + u'-' + t.mid(8);
    // Nineteen characters are exactly the stored form; cutting there drops fractions of a second
    // and whatever else follows.
    QDateTime at = QDateTime::fromString(t.left(19), QLatin1String(kStored));
    // A text with a day but without a complete time counts as midnight of that day. Without a
    // readable day the result stays invalid, which callers test with isValid().
    if (!at.isValid())
        at = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return at;
}

// A time of day of a template slot ("hh:mm", a date-time or a day fraction).
QTime slotTime(const QJsonValue &value)
{
    if (value.isDouble()) {
        // The whole part is a day count and is dropped: 45000.5 gives 12:00. Adding 0.5 rounds to
        // the nearest second; without it a fraction like 0.3541666 would come out as 08:29:59 and
        // not 08:30:00.
        const double fraction = value.toDouble() - qint64(value.toDouble());
        return QTime(0, 0).addSecs(int(fraction * 86400 + 0.5));
    }
    const QString t = text(value).trimmed();
    // "HH:mm:ss" has eight characters, so a longer text must carry a day as well and goes through
    // atTime.
    if (t.size() > 8)
        return atTime(value).time();
    // Seconds are cut off, "08:30:15" gives 08:30. A text that does not fit gives an invalid time.
    return QTime::fromString(t.left(5), QStringLiteral("HH:mm"));
}

// Returns nothing and throws when the worker is missing or deleted. Called before the first write,
// so that no entry is made for an unknown worker.
void atRequireWorker(Database &db, qint64 worker)
{
    if (firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
                 {{"w", worker}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen dolgozó: %1").arg(worker), -20900);
}

// The same kind of guard for the entry type; a deleted type counts as unknown.
void atRequireType(Database &db, qint64 type)
{
    if (firstRow(db, QStringLiteral("select type_id from wschedule_type where type_id = :t and deleted is null"),
                 {{"t", type}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen bejegyzés típus: %1").arg(type), -20900);
}

// Writes one entry of the worker; refuses a period that runs backwards or meets another
// attendance entry (work time, type 1, may lie under attendance).
qint64 atInsertEntry(Database &db, qint64 worker, qint64 type, const QString &description, const QJsonValue &memo,
                     const QDateTime &start, const QDateTime &end)
{
    // Unreadable times are refused here as well, so atInsertItem can pass them on without a check
    // of its own. An end equal to the start is let through.
    if (!start.isValid() || !end.isValid() || end < start)
        throw DatabaseError(QStringLiteral("ORA-20010: A bejegyzés vége nem lehet a kezdete előtt."), -20010);
    // Two periods meet when each starts before the other ends. 08:00-12:00 and 12:00-16:00 only
    // touch and are accepted, 08:00-12:00 and 11:00-16:00 clash. A new entry of type 1 skips the
    // test altogether, and stored entries of type 1, of type 0 or without a type do not count. The
    // last group takes in appointments that were stored in the same table without a type.
    const QJsonObject clash = firstRow(
        db,
        QStringLiteral("select wschd_id from worker_schedule where cus_link_id = :w and deleted is null and "
                       "coalesce(type_id, 0) not in (0, 1) and :t <> 1 and w_start < :e and w_end > :s"),
        {{"w", worker}, {"t", type}, {"s", start.toString(QLatin1String(kStored))}, {"e", end.toString(QLatin1String(kStored))}});
    if (!clash.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20010: A dolgozónak erre az időszakra már van bejegyzése."), -20010);
    // The same sequence numbers the advisers' appointments, so the keys of the two kinds of entry
    // do not collide in worker_schedule.
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select WORKER_SCHEDULE_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    execute(db,
            QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, memo, w_start, w_end, "
                           "guid) values (:i, :w, :t, :d, :m, :s, :e, 'WS-' || :i)"),
            {{"i", id},
             {"w", worker},
             {"t", type},
             {"d", description},
             {"m", memo},
             {"s", start.toString(QLatin1String(kStored))},
             {"e", end.toString(QLatin1String(kStored))}});
    return id;
}

// Makes either one entry over the whole period or one per day, and leaves the check of times and
// overlaps to atInsertEntry, which runs for each entry.
QJsonObject atInsertItem(Database &db, const ProcedureCall &call)
{
    const qint64 worker = integer(call.value("pcus_link_id"));
    const qint64 type = integer(call.value("ptype_id"));
    atRequireWorker(db, worker);
    atRequireType(db, type);
    const QString description = text(call.value("pdesc")).trimmed();
    const QDateTime start = atTime(call.value("pw_start")), end = atTime(call.value("pw_end"));
    // Splitting needs two readable ends on different days. A single day, a reversed period or an
    // unreadable time takes the one-entry path, where atInsertEntry refuses the bad cases.
    const bool perDay = isSet(call.value("pnot_cont")) && start.isValid() && end.isValid() && end.date() > start.date();
    // Has an effect in the day-by-day branch alone; a continuous entry runs through the weekend.
    const bool skipWeekend = isSet(call.value("pnot_weekend"));
    qint64 first = 0;
    if (!perDay) {
        first = atInsertEntry(db, worker, type, description, call.value("pmemo"), start, end);
    } else {
        // Not continuous: the same hours on every day of the period.
        for (QDate day = start.date(); day <= end.date(); day = day.addDays(1)) {
            // Qt numbers the days from Monday 1 to Sunday 7, so 6 and 7 are the weekend.
            if (skipWeekend && day.dayOfWeek() >= 6)
                continue;
            // The end falls on the same day as the start. If its time is not later, the entry is
            // cut at the last second of the day: a period with the hours 22:00 to 06:00 gives
            // 22:00-23:59:59 on each day.
            QDateTime to(day, end.time());
            if (end.time() <= start.time())
                to = QDateTime(day, QTime(23, 59, 59));
            // From Friday 2024-03-01 08:00 to Tuesday 2024-03-05 16:00 without weekends, this
            // makes three entries of 08:00-16:00, on the 1st, the 4th and the 5th.
            const qint64 id =
                atInsertEntry(db, worker, type, description, call.value("pmemo"), QDateTime(day, start.time()), to);
            if (first == 0)
                first = id;
        }
    }
    // Despite its name, pguid carries the key of the first entry, as text. It is "0" when all days
    // of the period were skipped as weekend.
    return {{QStringLiteral("pguid"), QString::number(first)}};
}

// Lays a template over a period: up to three entries a day, one for each slot that has a type.
// Weekends are not left out here.
QJsonObject atInsertMenu(Database &db, const ProcedureCall &call)
{
    const qint64 worker = integer(call.value("pcuslink"));
    atRequireWorker(db, worker);
    // All columns are fetched because the slots are read below by names put together at run time,
    // type1 to type3 with their starts and ends.
    const QJsonObject tpl = firstRow(db, QStringLiteral("select * from attandance_register_type where id = :i"),
                                     {{"i", integer(call.value("ptype"))}});
    if (tpl.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen sablon: %1").arg(text(call.value("ptype"))), -20900);
    // Just the days count; a time of day sent along is ignored, as the hours come from the
    // template.
    const QDate from = atTime(call.value("pdatefrom")).date(), to = atTime(call.value("pdateto")).date();
    if (!from.isValid() || !to.isValid() || to < from)
        throw DatabaseError(QStringLiteral("ORA-20010: Hibás időszak."), -20010);
    for (QDate day = from; day <= to; day = day.addDays(1))
        for (int slot = 1; slot <= 3; ++slot) {
            // A slot without a type is unused. atWriteTemplate stores null for a type of 0 or
            // less, which ends up here.
            const qint64 type = integer(tpl.value(QStringLiteral("type%1").arg(slot)));
            if (type <= 0)
                continue;
            // Start and end lie on the same day, so a slot that runs past midnight, such as 22:00
            // to 06:00, is refused by atInsertEntry as running backwards.
            const QDateTime start(day, slotTime(tpl.value(QStringLiteral("start%1").arg(slot))));
            const QDateTime end(day, slotTime(tpl.value(QStringLiteral("end%1").arg(slot))));
            // The entry's description is the name of its type, not the name of the template.
            const QString name = text(firstRow(db, QStringLiteral("select paramsname('WSCHEDULE_TYPE', null, :t) n from dual"),
                                               {{"t", type}})
                                          .value(QStringLiteral("n")));
            atInsertEntry(db, worker, type, name, QJsonValue(), start, end);
        }
    return {};
}

// Writes a template and its name in the language; the insert gives the new id in pid.
QJsonObject atWriteTemplate(Database &db, const ProcedureCall &call, bool insert)
{
    const QString description = text(call.value("pdescription")).trimmed();
    // Comes before the key and the row are made, so a template without a name leaves nothing
    // behind.
    if (description.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A sablon neve kötelező."), -20900);
    qint64 id = integer(call.value("pid"));
    // An insert ignores the pid of the call and first makes an empty row with a new key. From
    // there on both cases share the same update and the same naming.
    if (insert) {
        id = nextKey(db, "attandance_register_type", "id");
        execute(db, QStringLiteral("insert into attandance_register_type (id) values (:i)"), {{"i", id}});
    } else if (firstRow(db, QStringLiteral("select id from attandance_register_type where id = :i"), {{"i", id}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen sablon: %1").arg(id), -20900);
    }
    // Brings the accepted kinds of time to "HH:mm", so the day fraction 0.5 is stored as "12:00".
    // An empty or unreadable time gives null.
    const auto slot = [&call](const char *name) {
        const QTime t = slotTime(call.value(name));
        return t.isValid() && !text(call.value(name)).isEmpty() ? QJsonValue(t.toString(QStringLiteral("HH:mm")))
                                                                 : QJsonValue();
    };
    const auto type = [&call](const char *name) {
        return integer(call.value(name)) > 0 ? QJsonValue(integer(call.value(name))) : QJsonValue();
    };
    // All nine slot columns are written each time; a slot the call leaves out is cleared, not
    // kept.
    execute(db,
            QStringLiteral("update attandance_register_type set start1 = :s1, end1 = :e1, type1 = :t1, start2 = :s2, "
                           "end2 = :e2, type2 = :t2, start3 = :s3, end3 = :e3, type3 = :t3 where id = :i"),
            {{"s1", slot("pstart1")},
             {"e1", slot("pend1")},
             {"t1", type("ptype1")},
             {"s2", slot("pstart2")},
             {"e2", slot("pend2")},
             {"t2", type("ptype2")},
             {"s3", slot("pstart3")},
             {"e3", slot("pend3")},
             {"t3", type("ptype3")},
             {"i", id}});
    // Without a language the name is stored under language 1, the one from which the item list
    // takes its type names.
    const qint64 lang = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    // Delete and insert together replace the name in this one language, whether or not there was
    // one before. Names in other languages stay.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'ATTANDANCE_REGISTER_TYPE' and lang_id = :l and "
                           "record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                           "('ATTANDANCE_REGISTER_TYPE', :l, :i, :d)"),
            {{"l", lang}, {"i", id}, {"d", description}});
    return {{QStringLiteral("pid"), id}};
}

// The attendance entries of the list (all workers, or one), of the period by their start,
// of every type or of the work-time types only, with their hours and the day's total hours
// of the worker.
const char kItemsSql[] =
    "select l.cus_link_name name, (select pn.description from params_name pn where pn.table_id = 'WSCHEDULE_TYPE' "
    "and pn.record_id = ws.type_id and pn.lang_id = 1) type_desc, ws.description, ws.w_start, ws.w_end, "
    "round((julianday(ws.w_end) - julianday(ws.w_start)) * 24, 2) hours, ws.memo, t.color, ws.wschd_id, ws.type_id, "
    "ws.cus_link_id, (select round(sum(julianday(x.w_end) - julianday(x.w_start)) * 24, 2) from worker_schedule x, "
    "wschedule_type xt where xt.type_id = x.type_id and x.cus_link_id = ws.cus_link_id and x.deleted is null and "
    "date(x.w_start) = date(ws.w_start) and (nvl(:all, 'n') = 'y' or xt.work_type_flag = 'Y')) hours_total "
    "from worker_schedule ws, cus_link l, wschedule_type t where l.cus_link_id = ws.cus_link_id and "
    "t.type_id = ws.type_id and ws.deleted is null and (:w = 0 or ws.cus_link_id = :w) and "
    "(:f is null or ws.w_start >= :f) and (:t is null or ws.w_start < date(:t, '+1 day')) and "
    "(nvl(:all, 'n') = 'y' or t.work_type_flag = 'Y') order by l.nls_name, ws.cus_link_id, ws.w_start";

// A day of the list's request ("yyyy.mm.dd"), as stored; empty for none.
QString atDayText(const QJsonValue &value)
{
    // An unreadable day is treated like one that was not sent; atItems then binds null, and that
    // side of the period is open.
    const QDateTime at = atTime(value);
    return at.isValid() ? at.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Serves both the item list and, worker by worker, the monthly summary in atRegister, so both
// count the same entries.
QJsonObject atItems(Database &db, const QJsonObject &doc)
{
    // Whatever is not exactly "y" narrows the list to the work-time types.
    const QString all = memberOf(doc, QStringLiteral("all_types")).toString() == u"y" ? QStringLiteral("y") : QStringLiteral("n");
    const QString from = atDayText(memberOf(doc, QStringLiteral("date_from")));
    const QString to = atDayText(memberOf(doc, QStringLiteral("date_to")));
    // Worker 0 means all workers. The last day is included, since the query compares with the day
    // after it. An entry belongs to the day it starts on: 22:00 to 06:00 counts with its full 8
    // hours on the first day, also in the day's total.
    return db.executeQuery(QLatin1String(kItemsSql),
                           bindList({{"all", all},
                                     {"w", integer(memberOf(doc, QStringLiteral("worker")))},
                                     {"f", from.isEmpty() ? QJsonValue() : QJsonValue(from)},
                                     {"t", to.isEmpty() ? QJsonValue() : QJsonValue(to)}}));
}

// Hours of the part of [from, to) that falls into [lo, hi).
double atOverlap(const QDateTime &from, const QDateTime &to, const QDateTime &lo, const QDateTime &hi)
{
    // The later start and the earlier end bound the common part. An entry 07:30-12:15 against
    // 08:00-12:00 gives 4.0 hours; without a common part a is not before b and the result is 0,
    // never negative.
    const QDateTime a = std::max(from, lo), b = std::min(to, hi);
    return a < b ? a.secsTo(b) / 3600.0 : 0;
}

// Used when a row is written, not while hours are added up, so the small errors do not gather.
double atRound(double hours)
{
    return std::round(hours * 100.0) / 100.0;
}

// The work-time limits come as decimal hours: 7.5 is 07:30. Zero, a negative number, or 24 and
// above gives an invalid time, which atRegister takes as a limit not set.
QTime atHoursTime(const QJsonValue &value)
{
    const double hours = decimalNumber(value);
    return hours > 0 && hours < 24 ? QTime(0, 0).addSecs(int(hours * 3600 + 0.5)) : QTime();
}

// The monthly summary: per worker and day of an entry (every day of the period with "all
// workers"), the first arrival and last departure, the hours before and after the half-day
// time, the whole day's hours and the hours per type. An entry counts from the work-time
// start to the work-time end when those are given; the lunch break is taken from the
// afternoon and from the whole day once a day, never below nothing.
QJsonObject atRegister(Database &db, const QJsonObject &doc)
{
    const QDate from = atTime(memberOf(doc, QStringLiteral("date_from"))).date();
    const QDate to = atTime(memberOf(doc, QStringLiteral("date_to"))).date();
    const qint64 worker = integer(memberOf(doc, QStringLiteral("worker")));
    const qint64 group = integer(memberOf(doc, QStringLiteral("worker_type")));
    const QString sub = text(memberOf(doc, QStringLiteral("wsubcontractors")));
    const bool allTypes = text(memberOf(doc, QStringLiteral("wall_types"))) == u"y";
    const bool allWorkers = text(memberOf(doc, QStringLiteral("wall_workers"))) == u"y";
    const QTime start = atHoursTime(memberOf(doc, QStringLiteral("wt_start")));
    const QTime half = atHoursTime(memberOf(doc, QStringLiteral("wt_half")));
    const QTime end = atHoursTime(memberOf(doc, QStringLiteral("wt_end")));
    // A negative lunch break would add hours to the day, so it counts as none.
    const double lunch = std::max(0.0, decimalNumber(memberOf(doc, QStringLiteral("wt_lunch"))));

    // A chosen worker is listed whatever group he is in; the group matters for worker 0 alone,
    // where group 0 stands for the types flagged 'D'. The subcontractor filter applies in both
    // cases: '-' lets everyone through, 'y' takes the flagged ones, 'n' those whose flag is empty.
    const QList<QJsonObject> workers = select(
        db,
        QStringLiteral("select l.cus_link_id, l.cus_link_name from cus_link l where l.deleted is null and "
                       "(:w = 0 or l.cus_link_id = :w) and (:w > 0 or exists (select 1 from custype_link tl, custype c "
                       "where tl.cus_link_id = l.cus_link_id and tl.deleted is null and c.custype_id = tl.custype_id and "
                       "((:g = 0 and c.standard_flag = 'D') or c.custype_id = :g))) and "
                       "(nvl(:s, '-') = '-' or (:s = 'y' and upper(l.subcontractor) = 'Y') or (:s = 'n' and nvl(l.subcontractor, ' ') = ' ')) "
                       "order by l.nls_name, l.cus_link_id"),
        {{"w", worker}, {"g", group}, {"s", sub}});
    // The running sums of one worker's day, in unrounded hours and before the lunch break. The two
    // times stay invalid until the first entry arrives, and remain so on a day without entries.
    struct Day
    {
        QDateTime firstIn, lastOut;
        double am = 0, pm = 0, apm = 0;
        QMap<qint64, double> types;
    };
    // Gathered over all workers, because each type found becomes a column for the whole table.
    QList<qint64> typeIds;
    QJsonArray rows;
    static const char *const dayNames[] = {"hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat", "vasárnap"};
    for (const QJsonObject &w : workers) {
        // A sorted map, so the worker's rows come out by date without a further sort, also when
        // empty days are added later.
        QMap<QDate, Day> days;
        const QJsonObject items = atItems(db, QJsonObject{{QStringLiteral("worker"), w.value(QStringLiteral("cus_link_id"))},
                                                          {QStringLiteral("date_from"), from.toString(Qt::ISODate)},
                                                          {QStringLiteral("date_to"), to.toString(Qt::ISODate)},
                                                          {QStringLiteral("all_types"), allTypes ? QStringLiteral("y") : QString()}});
        for (const QJsonObject &item : rowsOf(items)) {
            const QDateTime s = atTime(item.value(QStringLiteral("w_start"))), e = atTime(item.value(QStringLiteral("w_end")));
            // Entries without length or with unreadable times would add nothing to the hours but
            // could distort first arrival and last departure.
            if (!s.isValid() || !e.isValid() || e <= s)
                continue;
            // The whole entry goes to the day it starts on, and hi is at the latest the midnight
            // that ends this day. Without limits, 22:00 to 06:00 therefore counts 2 hours, and its
            // hours after midnight appear on no day.
            const QDate d = s.date();
            const QDateTime lo = start.isValid() ? QDateTime(d, start) : QDateTime(d, QTime(0, 0));
            const QDateTime hi = end.isValid() ? QDateTime(d, end) : QDateTime(d.addDays(1), QTime(0, 0));
            // Without a half-day time the middle lies at the end, so all hours fall to the morning
            // and the afternoon stays 0.
            const QDateTime mid = half.isValid() ? QDateTime(d, half) : hi;
            Day &day = days[d];
            // Arrival and departure are the real times, not cut to the work-time limits.
            if (!day.firstIn.isValid() || s < day.firstIn)
                day.firstIn = s;
            if (!day.lastOut.isValid() || e > day.lastOut)
                day.lastOut = e;
            // With limits 08:00 and 17:00 and half-day at 12:00, an entry 07:45-17:20 adds 4 hours
            // to am, 5 to pm and 9 to apm. The hours per type are cut to the same limits.
            day.am += atOverlap(s, e, lo, mid);
            day.pm += atOverlap(s, e, mid, hi);
            day.apm += atOverlap(s, e, lo, hi);
            const qint64 type = integer(item.value(QStringLiteral("type_id")));
            day.types[type] += atOverlap(s, e, lo, hi);
            if (!typeIds.contains(type))
                typeIds << type;
        }
        // Reading days[d] is enough to create an empty day where there was no entry. Both ends
        // must be valid for the loop to have a first and a last day.
        if (allWorkers && from.isValid() && to.isValid())
            for (QDate d = from; d <= to; d = d.addDays(1))
                days[d];
        for (auto it = days.cbegin(); it != days.cend(); ++it) {
            const Day &day = it.value();
            // Lunch comes off here, after summing, so several entries on a day cost one break.
            // With a break of 0.5, 5 afternoon hours become 4.5 and 0.25 becomes 0. The morning
            // and the hours per type stay whole, so on a morning-only day am can be 4 while apm is
            // 3.5.
            QJsonObject row{{QStringLiteral("cus_link_name"), w.value(QStringLiteral("cus_link_name"))},
                            {QStringLiteral("dat"), it.key().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
                            {QStringLiteral("day_name"), QString::fromUtf8(dayNames[it.key().dayOfWeek() - 1])},
                            {QStringLiteral("first_in"), day.firstIn.isValid() ? day.firstIn.toString(QStringLiteral("HH:mm")) : QString()},
                            {QStringLiteral("am"), atRound(day.am)},
                            {QStringLiteral("pm"), atRound(std::max(0.0, day.pm - (day.pm > 0 ? lunch : 0)))},
                            {QStringLiteral("apm"), atRound(std::max(0.0, day.apm - (day.apm > 0 ? lunch : 0)))},
                            {QStringLiteral("last_out"), day.lastOut.isValid() ? day.lastOut.toString(QStringLiteral("HH:mm")) : QString()}};
            // A row holds just the types of its own day; the rest are filled in as empty cells
            // when the lines are put together.
            for (auto t = day.types.cbegin(); t != day.types.cend(); ++t)
                row.insert(QStringLiteral("type_%1").arg(t.key()), atRound(t.value()));
            rows.append(row);
        }
    }
    // Sorted by type id, so the order of the columns does not depend on which worker's entries
    // came first.
    std::sort(typeIds.begin(), typeIds.end());
    QStringList names{QStringLiteral("cus_link_name"), QStringLiteral("dat"), QStringLiteral("day_name"), QStringLiteral("first_in"),
                      QStringLiteral("am"), QStringLiteral("pm"), QStringLiteral("apm"), QStringLiteral("last_out")};
    for (const qint64 type : std::as_const(typeIds))
        names << QStringLiteral("type_%1").arg(type);
    QJsonArray cols, out;
    for (const QString &name : std::as_const(names)) {
        const bool number = name == u"am" || name == u"pm" || name == u"apm" || name.startsWith(u"type_");
        // The column heads are in capitals, while the rows were built with the small names; the
        // two are joined by position, through the same list of names.
        cols.append(QJsonObject{{QStringLiteral("name"), name.toUpper()},
                                {QStringLiteral("kind"), number ? QStringLiteral("FLOAT") : name == u"dat" ? QStringLiteral("DATE") : QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 100}});
    }
    for (const QJsonValue &r : std::as_const(rows)) {
        QJsonArray line;
        // A type the day does not have still takes up its cell, which keeps each line as long as
        // cols and its values under the right head.
        for (const QString &name : std::as_const(names))
            line.append(r.toObject().value(name));
        out.append(line);
    }
    return QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), out}};
}

void setupFrontOfficeAttendance(AppServer &server)
{
    Database &db = server.database();
    // This and the next procedure write worker_schedule and ask for the same rights; the two
    // template procedures further down ask for service_params instead.
    db.registerProcedure(QStringLiteral("INSERT_ATTENDANCE_REGIST_ITEM"), anyRightOf({"attandance_modify", "schedulers_edit", "schedulers_edit_only_own", "prodtime_modify"}), &atInsertItem);
    db.registerProcedure(QStringLiteral("INSERT_ATTANDANCE_MENU"), anyRightOf({"attandance_modify", "schedulers_edit", "schedulers_edit_only_own", "prodtime_modify"}), &atInsertMenu);
    // Insert and update share atWriteTemplate; the flag is the one difference between the two
    // lambdas.
    db.registerProcedure(QStringLiteral("INSERT_ATTANDANCE_REG_TYPE"), anyRightOf({"service_params"}),
                         [](Database &d, const ProcedureCall &call) { return atWriteTemplate(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ATTANDANCE_REG_TYPE"), anyRightOf({"service_params"}),
                         [](Database &d, const ProcedureCall &call) { return atWriteTemplate(d, call, false); });
    // The lambda keeps a reference to the server's database, which therefore has to outlive the
    // registered method. The request is one document, the first argument.
    server.registerMethod(QStringLiteral("service.get_attendance_items"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(atItems(db, p.at(0).toObject()));
    });
    server.registerMethod(QStringLiteral("service.get_attendance_register"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(atRegister(db, p.at(0).toObject()));
    });
}

// Hands the setup function over under the area's name, as the other areas do.
const AreaRegistration frontOfficeAttendanceArea("workshop_attendance", &setupFrontOfficeAttendance);

} // namespace

} // namespace qiro::server
