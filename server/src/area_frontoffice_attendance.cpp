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
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Both the parse format of atTime and the form written to the database. Its fixed width, with the
// year first, makes text order equal time order, which the overlap query in atInsertEntry needs.
const char kStored[] = "yyyy-MM-dd HH:mm:ss";

// A date-time of a call ("yyyy-MM-dd HH:mm:ss", with a T or dots); invalid for none.
QDateTime atTime(const QJsonValue &value)
{
    QString t = text(value).trimmed();
    t.replace(u'T', u' ');
    // Rewrites only the two date dots: "2024.03.05 08:00:00" becomes "2024-03-05 08:00:00".
    if (t.size() >= 10 && t.at(4) == u'.' && t.at(7) == u'.')
        t = t.left(4) + u'-' + t.mid(5, 2) + u'-' + t.mid(8);
    QDateTime at = QDateTime::fromString(t.left(19), QLatin1String(kStored));
    // Text without a full time counts as midnight of its day. If the date cannot be read either,
    // the result stays invalid, and callers must test for that.
    if (!at.isValid())
        at = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return at;
}

// A time of day of a template slot ("hh:mm", a date-time or a day fraction).
QTime slotTime(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Only the part after the decimal point counts, so a whole day number in front is dropped.
        // Adding 0.5 rounds to the nearest second: 0.375 * 86400 = 32400 seconds, which is 09:00.
        const double fraction = value.toDouble() - qint64(value.toDouble());
        return QTime(0, 0).addSecs(int(fraction * 86400 + 0.5));
    }
    const QString t = text(value).trimmed();
    // Up to eight characters is a plain time such as "08:00:00"; anything longer is read as a
    // date-time and only its time is kept.
    if (t.size() > 8)
        return atTime(value).time();
    // Seconds are cut off here. Empty or unreadable text gives an invalid time.
    return QTime::fromString(t.left(5), QStringLiteral("HH:mm"));
}

// Refuses a worker that is absent from cus_link or marked deleted; called before any entry is
// written.
void atRequireWorker(Database &db, qint64 worker)
{
    if (firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
                 {{"w", worker}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen dolgozó: %1").arg(worker), -20900);
}

// The same guard for the entry type. atInsertItem uses it for the type in the call; atInsertMenu
// takes its types from the template and does not call it.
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
    // Equal start and end pass; only an earlier end is refused. Dates that atTime could not read
    // are caught here as well.
    if (!start.isValid() || !end.isValid() || end < start)
        throw DatabaseError(QStringLiteral("ORA-20010: A bejegyzés vége nem lehet a kezdete előtt."), -20010);
    // The bounds are strict, so entries may touch: 08:00-12:00 and 12:00-16:00 do not clash, while
    // 11:00-13:00 meets both. Stored rows with type null, 0 or 1 are ignored, so appointments
    // without a type never block attendance. A new entry of type 1 skips the test altogether.
    const QJsonObject clash = firstRow(
        db,
        QStringLiteral("select wschd_id from worker_schedule where cus_link_id = :w and deleted is null and "
                       "coalesce(type_id, 0) not in (0, 1) and :t <> 1 and w_start < :e and w_end > :s"),
        {{"w", worker}, {"t", type}, {"s", start.toString(QLatin1String(kStored))}, {"e", end.toString(QLatin1String(kStored))}});
    if (!clash.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20010: A dolgozónak erre az időszakra már van bejegyzése."), -20010);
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

// Writes one entry or one per day, and returns the id of the first one written as text in pguid.
QJsonObject atInsertItem(Database &db, const ProcedureCall &call)
{
    const qint64 worker = integer(call.value("pcus_link_id"));
    const qint64 type = integer(call.value("ptype_id"));
    atRequireWorker(db, worker);
    atRequireType(db, type);
    const QString description = text(call.value("pdesc")).trimmed();
    const QDateTime start = atTime(call.value("pw_start")), end = atTime(call.value("pw_end"));
    // Splitting needs two valid dates on different days. An unreadable date therefore takes the
    // single-entry path, where atInsertEntry refuses it.
    const bool perDay = isSet(call.value("pnot_cont")) && start.isValid() && end.isValid() && end.date() > start.date();
    const bool skipWeekend = isSet(call.value("pnot_weekend"));
    // Remains 0 if no day is written, for example a Saturday-to-Sunday period with weekends left
    // out.
    qint64 first = 0;
    if (!perDay) {
        first = atInsertEntry(db, worker, type, description, call.value("pmemo"), start, end);
    } else {
        // Not continuous: the same hours on every day of the period.
        for (QDate day = start.date(); day <= end.date(); day = day.addDays(1)) {
            // Qt numbers the days from Monday = 1, so 6 and 7 are Saturday and Sunday.
            if (skipWeekend && day.dayOfWeek() >= 6)
                continue;
            QDateTime to(day, end.time());
            // Hours that do not fit within one day are cut at its last second: 22:00 to 06:00
            // gives 22:00 to 23:59:59 on each day. Without this the end would lie before the start
            // and be refused.
            if (end.time() <= start.time())
                to = QDateTime(day, QTime(23, 59, 59));
            const qint64 id =
                atInsertEntry(db, worker, type, description, call.value("pmemo"), QDateTime(day, start.time()), to);
            if (first == 0)
                first = id;
        }
    }
    return {{QStringLiteral("pguid"), QString::number(first)}};
}

// Fills each day of the period, both ends included, from the template's three slots. It returns no
// id, as it may write many entries.
QJsonObject atInsertMenu(Database &db, const ProcedureCall &call)
{
    const qint64 worker = integer(call.value("pcuslink"));
    atRequireWorker(db, worker);
    const QJsonObject tpl = firstRow(db, QStringLiteral("select * from attandance_register_type where id = :i"),
                                     {{"i", integer(call.value("ptype"))}});
    if (tpl.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen sablon: %1").arg(text(call.value("ptype"))), -20900);
    const QDate from = atTime(call.value("pdatefrom")).date(), to = atTime(call.value("pdateto")).date();
    if (!from.isValid() || !to.isValid() || to < from)
        throw DatabaseError(QStringLiteral("ORA-20010: Hibás időszak."), -20010);
    for (QDate day = from; day <= to; day = day.addDays(1))
        for (int slot = 1; slot <= 3; ++slot) {
            const qint64 type = integer(tpl.value(QStringLiteral("type%1").arg(slot)));
            // A slot without a positive type is unused and is passed over.
            if (type <= 0)
                continue;
            // Qt replaces an invalid time with midnight when the date is valid, so a slot with an
            // empty start begins at 00:00.
            const QDateTime start(day, slotTime(tpl.value(QStringLiteral("start%1").arg(slot))));
            const QDateTime end(day, slotTime(tpl.value(QStringLiteral("end%1").arg(slot))));
            // The entry's description is the type's name, looked up through paramsname with a null
            // language.
            const QString name = text(firstRow(db, QStringLiteral("select paramsname('WSCHEDULE_TYPE', null, :t) n from dual"),
                                               {{"t", type}})
                                          .value(QStringLiteral("n")));
            // Each entry is tested against those already written by this loop, so two overlapping
            // slots of one template clash unless the later one is of type 1.
            atInsertEntry(db, worker, type, name, QJsonValue(), start, end);
        }
    return {};
}

// Writes a template and its name in the language; the insert gives the new id in pid.
QJsonObject atWriteTemplate(Database &db, const ProcedureCall &call, bool insert)
{
    // The name is checked before anything is written, so an empty one leaves no bare template row
    // behind.
    const QString description = text(call.value("pdescription")).trimmed();
    if (description.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A sablon neve kötelező."), -20900);
    qint64 id = integer(call.value("pid"));
    if (insert) {
        // On insert the pid of the call is ignored and the highest id plus one is taken; an empty
        // table gives 1.
        id = integer(firstRow(db, QStringLiteral("select coalesce(max(id), 0) + 1 n from attandance_register_type"))
                         .value(QStringLiteral("n")));
        // Only the key is inserted. The update further down fills in the slots for new and
        // existing templates alike.
        execute(db, QStringLiteral("insert into attandance_register_type (id) values (:i)"), {{"i", id}});
    } else if (firstRow(db, QStringLiteral("select id from attandance_register_type where id = :i"), {{"i", id}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen sablon: %1").arg(id), -20900);
    }
    // Gives the slot time as "HH:mm" text, or null when the parameter is empty or unreadable, so
    // 0.375 is stored as "09:00".
    const auto slot = [&call](const char *name) {
        const QTime t = slotTime(call.value(name));
        return t.isValid() && !text(call.value(name)).isEmpty() ? QJsonValue(t.toString(QStringLiteral("HH:mm")))
                                                                 : QJsonValue();
    };
    const auto type = [&call](const char *name) {
        return integer(call.value(name)) > 0 ? QJsonValue(integer(call.value(name))) : QJsonValue();
    };
    // All nine slot columns are overwritten, so a parameter missing from the call clears its
    // column.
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
    // Without a positive language the name goes to language 1.
    const qint64 lang = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    // Deleting before inserting leaves one name per language and works whether or not one existed.
    // Names in other languages stay.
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

// The two template procedures share atWriteTemplate and differ only in the flag that tells insert
// from update.
void setupFrontOfficeAttendance(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_ATTENDANCE_REGIST_ITEM"), &atInsertItem);
    db.registerProcedure(QStringLiteral("INSERT_ATTANDANCE_MENU"), &atInsertMenu);
    db.registerProcedure(QStringLiteral("INSERT_ATTANDANCE_REG_TYPE"),
                         [](Database &d, const ProcedureCall &call) { return atWriteTemplate(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ATTANDANCE_REG_TYPE"),
                         [](Database &d, const ProcedureCall &call) { return atWriteTemplate(d, call, false); });
}

const AreaRegistration frontOfficeAttendanceArea("workshop_attendance", &setupFrontOfficeAttendance);

} // namespace

} // namespace qiro::server
