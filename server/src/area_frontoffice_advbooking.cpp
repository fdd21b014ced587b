// The advisers' appointments of advance bookings on the reference server: an entry of
// the worker schedule that belongs to a booking (no job, no entry type), written new or
// changed. A missing adviser, an unknown booking or an end not after the start is
// refused.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// Turns a date parameter of the call into the stored text form. Dots become dashes before parsing,
// so "2024.03.05 08:00" is parsed as "2024-03-05 08:00". Text that gives no date is refused with
// -20900, and the message names the parameter and quotes the value as it was sent.
QString abTime(const QJsonValue &value, const char *name)
{
    QString t = text(value).trimmed();
    t.replace(u'.', u'-');
    const std::optional<QDateTime> at = parseDateText(t);
    if (!at)
        throw DatabaseError(
            QStringLiteral("ORA-20900: %1: \"%2\" nem dátum").arg(QLatin1String(name), text(value)), -20900);
    // Formatting the parsed value again gives both ends of an appointment the same layout, which
    // the text comparison in abCheck relies on.
    return formatDateText(*at);
}

// The checked values of an appointment: adviser, booking (or null), start and end.
struct AbItem
{
    qint64 adviser = 0;
    QJsonValue booking;
    QString start, end;
};

// Shared by abInsert and abUpdate, which both run it before they write; each failed rule leaves by
// an exception, so a returned item has passed them all.
AbItem abCheck(Database &db, const ProcedureCall &call)
{
    AbItem item;
    item.adviser = integer(call.value("pcus_link_id"));
    // A missing or non-positive adviser id is refused before the query runs; a positive one must
    // match a row that is not marked deleted.
    if (item.adviser <= 0 ||
        firstRow(
            db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
            {{"w", item.adviser}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen munkafelvevő: %1").arg(item.adviser),
                            -20900);
    // The booking is optional: zero or less skips the lookup and is stored as null, while a
    // positive id must exist.
    const qint64 booking = integer(call.value("padv_book_id"));
    if (booking > 0 &&
        firstRow(db,
                 QStringLiteral(
                     "select adv_book_id from advanced_booking where adv_book_id = :b and deleted is null"),
                 {{"b", booking}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés nem található: %1").arg(booking),
                            -20900);
    item.booking = booking > 0 ? QJsonValue(booking) : QJsonValue();
    item.start = abTime(call.value("pw_start"), "pw_start");
    item.end = abTime(call.value("pw_end"), "pw_end");
    // This compares texts, not dates, so it depends on formatDateText giving both the same layout.
    // Equal times are refused too: 08:00 to 08:00 fails.
    if (item.end <= item.start)
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés vége nem lehet a kezdete előtt."), -20900);
    return item;
}

QJsonObject abInsert(Database &db, const ProcedureCall &call)
{
    // The check comes first, so a refused call draws no number from the sequence.
    const AbItem item = abCheck(db, call);
    const qint64 id = integer(firstRow(db, QStringLiteral("select WORKER_SCHEDULE_SEQ.NEXTVAL n from dual"))
                                  .value(QStringLiteral("n")));
    // The id is bound once and used twice: id 512 also gives the guid 'WS-512'. No search for
    // overlapping entries is made here.
    execute(db,
            QStringLiteral(
                "insert into worker_schedule (wschd_id, cus_link_id, type_id, description, memo, w_start, "
                "w_end, guid, adv_book_id) values (:i, :w, :t, :d, :m, :s, :e, 'WS-' || :i, :b)"),
            {{"i", id},
             {"w", item.adviser},
             {"t", call.value("ptype_id")},
             {"d", text(call.value("pdesc")).trimmed()},
             {"m", call.value("pmemo")},
             {"s", item.start},
             {"e", item.end},
             {"b", item.booking}});
    return {{QStringLiteral("pwschd_id"), QString::number(id)}};
}

QJsonObject abUpdate(Database &db, const ProcedureCall &call)
{
    // The id is read through its text because abInsert hands it out as a string. Text that is not
    // a number becomes 0.
    const qint64 id = text(call.value("pwschd_id")).toLongLong();
    // An SQL update that matches no row is not an error, so the entry is looked up first to report
    // an unknown or deleted one.
    if (firstRow(
            db,
            QStringLiteral("select wschd_id from worker_schedule where wschd_id = :i and deleted is null"),
            {{"i", id}})
            .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20900: A bejegyzés nem található: %1").arg(text(call.value("pwschd_id"))),
            -20900);
    const AbItem item = abCheck(db, call);
    // Type and guid are left out, so they keep the values from the insert.
    execute(db,
            QStringLiteral(
                "update worker_schedule set cus_link_id = :w, description = :d, memo = :m, w_start = :s, "
                "w_end = :e, adv_book_id = :b where wschd_id = :i"),
            {{"w", item.adviser},
             {"d", text(call.value("pdesc")).trimmed()},
             {"m", call.value("pmemo")},
             {"s", item.start},
             {"e", item.end},
             {"b", item.booking},
             {"i", id}});
    return {{QStringLiteral("pwschd_id"), QString::number(id)}};
}

void setupFrontOfficeAdvBooking(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_ADV_BOOKING_SCHED_ITEM"), &abInsert);
    db.registerProcedure(QStringLiteral("UPDATE_ADV_BOOKING_SCHED_ITEM"), &abUpdate);
}

const AreaRegistration frontOfficeAdvBookingArea("workshop_advbooking_items", &setupFrontOfficeAdvBooking);

} // namespace

} // namespace qiro::server
