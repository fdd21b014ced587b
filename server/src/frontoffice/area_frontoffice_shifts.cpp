// Working shifts on the reference server (WorkingShiftInterface): the shifts with their
// names in the language written, the duplicate-name check, the worker groups and their
// workers, and the shift of a worker on a day (shift 0 removes it). Times come as
// "yyyy.mm.dd. hh:nn" texts of a time value; the shift keeps "hh:mm".

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// The time of day of a "yyyy.mm.dd. hh:nn" text (or of "hh:nn"); empty for none or 00:00
// when emptyMidnight.
QString wsTime(const QJsonValue &value, bool emptyMidnight = false)
{
    // The pattern is tied to the end of the text, not its start, so a date in front is skipped:
    // "2024.03.05. 08:30" gives 08 and 30. Seconds are matched but not captured, so "08:30:15"
    // gives the same.
    static const QRegularExpression time(QStringLiteral("(\\d{1,2}):(\\d{2})(?::\\d{2})?\\s*$"));
    const QRegularExpressionMatch m = time.match(text(value).trimmed());
    if (!m.hasMatch())
        return QString();
    // Digits that fit the pattern can still be no time of day: 24:00 or 12:75 makes an invalid
    // QTime, and the caller gets the same empty text as for a missing time.
    const QTime at(m.captured(1).toInt(), m.captured(2).toInt());
    if (!at.isValid() || (emptyMidnight && at == QTime(0, 0)))
        return QString();
    // The hour is padded to two digits, so "7:05" is stored as "07:05".
    return at.toString(QStringLiteral("HH:mm"));
}

// The day of a "yyyy.mm.dd. hh:nn" text as the tables keep it.
QString wsDay(const QJsonValue &value)
{
    // Ten characters hold the whole date in either form, so the closing dot and the time are cut
    // off before parsing.
    const QString t = text(value).trimmed();
    QDate day = QDate::fromString(t.left(10), QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // An empty text ends here too, so callers get a valid day or an exception, never an empty day.
    if (!day.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen dátum: %1").arg(t), -20900);
    // The time is fixed at midnight whatever the input said: "2024.03.05. 08:30" becomes
    // "2024-03-05 00:00:00". The delete by day and the day range below compare work_date with this
    // exact form, so it must stay the same for writing and reading.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// With "y" in either case the deleted shifts are listed too; any other value leaves the live ones.
// The name is taken from the lowest lang_id the shift has, and is empty when it has none.
QJsonObject wsShifts(Database &db, const QJsonValue &deleted)
{
    return db.executeQuery(
        QStringLiteral("select s.id, s.code, coalesce((select p.description from params_name p where p.table_id = "
                       "'WORKING_SHIFT' and p.record_id = s.id order by p.lang_id limit 1), '') description, s.memo, "
                       "s.work_start, s.work_end, s.lunch_start, s.lunch_end, s.deleted from working_shift s where :d = "
                       "'y' or s.deleted is null order by description"),
        bindList({{"d", text(deleted).toLower()}}));
}

// Writes a new or existing shift and returns its id. The arguments go by position: id, name, memo,
// language, code, start, end, lunch start, lunch end, deleted flag. A new shift first gets a short
// row, then both cases share the same update and name replacement.
qint64 wsWrite(Database &db, const QJsonArray &p)
{
    qint64 id = integer(p.at(0));
    const QString description = text(p.at(1)).trimmed();
    const QString code = text(p.at(4)).trimmed();
    // Midnight counts as not given here, so a shift that starts or ends at 00:00 is refused by the
    // next check.
    const QString start = wsTime(p.at(5), true), end = wsTime(p.at(6), true);
    if (description.isEmpty() || code.isEmpty() || start.isEmpty() || end.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A műszak neve, kódja, kezdete és vége kötelező."), -20900);
    if (code.size() > 2 || description.size() > 40)
        throw DatabaseError(QStringLiteral("ORA-20900: A műszak kódja legfeljebb 2, neve 40 karakter."), -20900);
    // A missing or non-positive language falls back to language 1.
    const qint64 lang = integer(p.at(3)) > 0 ? integer(p.at(3)) : 1;
    // The key must be known before the name is written, because params_name refers to the shift by
    // record_id. The lookup for an existing id does not look at the deleted flag, so a deleted
    // shift can be edited and brought back.
    if (id <= 0) {
        id = nextKey(db, "working_shift", "id");
        execute(db, QStringLiteral("insert into working_shift (id, code, work_start, work_end) values (:i, :c, :s, :e)"),
                {{"i", id}, {"c", code}, {"s", start}, {"e", end}});
    } else if (firstRow(db, QStringLiteral("select id from working_shift where id = :i"), {{"i", id}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen műszak: %1").arg(id), -20900);
    }
    // Unlike the start and end, lunch times are optional and 00:00 is kept as a real time; a
    // missing one is stored as null.
    const QString lunchStart = wsTime(p.at(7)), lunchEnd = wsTime(p.at(8));
    // This runs after the insert as well, since the insert leaves out the memo, lunch and deleted
    // columns. Any flag other than "y" sets deleted to null, so writing a deleted shift without it
    // restores the shift.
    execute(db,
            QStringLiteral("update working_shift set code = :c, memo = :m, work_start = :s, work_end = :e, lunch_start = "
                           ":ls, lunch_end = :le, deleted = :d where id = :i"),
            {{"c", code},
             {"m", p.at(2)},
             {"s", start},
             {"e", end},
             {"ls", lunchStart.isEmpty() ? QJsonValue() : QJsonValue(lunchStart)},
             {"le", lunchEnd.isEmpty() ? QJsonValue() : QJsonValue(lunchEnd)},
             {"d", text(p.at(9)).toLower() == u"y" ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"i", id}});
    // Delete and insert together replace the name in this one language; names in other languages
    // stay as they are.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'WORKING_SHIFT' and lang_id = :l and record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('WORKING_SHIFT', "
                           ":l, :i, :d)"),
            {{"l", lang}, {"i", id}, {"d", description}});
    return id;
}

void setupFrontOfficeShifts(AppServer &server)
{
    // db is itself a reference, so the lambdas that capture it refer to the server's own database,
    // which has to outlive the registered methods.
    Database &db = server.database();
    const QString i = QStringLiteral("WorkingShiftInterface.");
    server.registerMethod(i + QStringLiteral("getWorkingShifts"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(wsShifts(db, p.at(0))); });
    // Returns how many names of other shifts match, in any language, ignoring case; 0 means the
    // name is free. The shift's own id is passed so that its present name is not counted against
    // it.
    server.registerMethod(i + QStringLiteral("checkDuplicateWorkingShiftDescription"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(integer(
            firstRow(db,
                     QStringLiteral("select count(*) n from params_name where table_id = 'WORKING_SHIFT' and record_id <> "
                                    ":i and lower(description) = lower(:d)"),
                     {{"i", integer(p.at(0))}, {"d", text(p.at(1)).trimmed()}})
                .value(QStringLiteral("n"))));
    });
    server.registerMethod(i + QStringLiteral("writeWorkingShift"), anyRightOf({"service_params"}),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(wsWrite(db, p)); });
    server.registerMethod(i + QStringLiteral("getWorkerGroups"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(QStringLiteral("select custype_id id, description from custype where "
                                                         "standard_flag = 'D' and deleted is null order by description"),
                                          QJsonArray()));
    });
    server.registerMethod(i + QStringLiteral("getWorkers"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The group is tested with exists rather than a join, so a worker linked twice to the same
        // group is still listed once.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select l.cus_link_id, l.cus_link_name from cus_link l where l.deleted is null and exists "
                           "(select 1 from custype_link t where t.cus_link_id = l.cus_link_id and t.custype_id = :g and "
                           "t.deleted is null) order by l.cus_link_name"),
            bindList({{"g", integer(p.at(0))}})));
    });
    // Both ends of the range are included, so the same day given twice returns that single day.
    server.registerMethod(i + QStringLiteral("getWorkingShiftWorkers"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(QStringLiteral("select worker_id, work_date, working_shift_id from "
                                                         "working_shift_worker where work_date >= :f and work_date <= :t "
                                                         "order by worker_id, work_date"),
                                          bindList({{"f", wsDay(p.at(0))}, {"t", wsDay(p.at(1))}})));
    });
    server.registerMethod(i + QStringLiteral("writeWorkingShiftWorker"), anyRightOf({"service_params"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 worker = integer(p.at(0)), shift = integer(p.at(2));
        const QString day = wsDay(p.at(1));
        // The old entry goes first in every case, which keeps one shift per worker and day. With
        // shift 0 the work ends here and the day is left without a shift.
        execute(db, QStringLiteral("delete from working_shift_worker where worker_id = :w and work_date = :d"),
                {{"w", worker}, {"d", day}});
        if (shift > 0) {
            if (firstRow(db, QStringLiteral("select id from working_shift where id = :s"), {{"s", shift}}).isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen műszak: %1").arg(shift), -20900);
            execute(db,
                    QStringLiteral("insert into working_shift_worker (worker_id, work_date, working_shift_id) values (:w, "
                                   ":d, :s)"),
                    {{"w", worker}, {"d", day}, {"s", shift}});
        }
        return QJsonValue(true);
    });
}

// Nothing here calls the setup function directly; it is reached through the pointer handed over in
// this object.
const AreaRegistration frontOfficeShiftsArea("workshop_shifts", &setupFrontOfficeShifts);

} // namespace

} // namespace qiro::server
