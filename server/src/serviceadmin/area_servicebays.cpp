// The workshop's bays register: periods from a day on with their counts of mechanical
// and body-shop bays. The server keeps each period's last day as the day before the next
// period starts (the last one open), so periods never overlap; two periods never start on
// the same day.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// Three procedures insert, change and delete rows of service_bays, and each checks the caller's
// right before it touches the table. Insert and update then settle the start day and refuse one
// already taken. After its write each handler recomputes the end days of the whole table, so no
// caller sends or sets valid_to itself.
void sbRequireRight(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
}

// Each period ends the day before the next one starts.
void sbRenumberPeriods(Database &db)
{
    // Every row is recomputed, not just the changed one. With starts on 2024-01-01 and 2024-03-01
    // the first ends on 2024-02-29; the second finds no later start, min gives null, and its end
    // stays open.
    execute(db, QStringLiteral("update service_bays set valid_to = (select datetime(min(n.valid_from), '-1 day') from "
                               "service_bays n where n.valid_from > service_bays.valid_from)"));
}

// A missing or unreadable day becomes the server's today, on an update too, where it replaces the
// stored start.
QString sbDay(Database &db, const QJsonValue &value)
{
    const QDate day = voucherDay(value);
    return voucherDayText(day.isValid() ? day : serverToday(db));
}

// The renumbering looks for strictly later starts, so two rows of one day would get the same end
// and overlap. exceptId leaves out the row being edited; an insert passes 0.
void sbRefuseSameDay(Database &db, const QString &day, qint64 exceptId)
{
    if (!firstRow(db, QStringLiteral("select 1 x from service_bays where valid_from = :d and service_bays_id <> :i"),
                  {{"d", day}, {"i", exceptId}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Erre a napra már van szerelőállás időszak (%1).").arg(day.left(10)),
                            -20900);
}

QJsonObject sbInsert(Database &db, const ProcedureCall &call)
{
    sbRequireRight(db, call);
    const QString day = sbDay(db, call.value("pvalid_from"));
    sbRefuseSameDay(db, day, 0);
    const qint64 id = nextKey(db, "service_bays", "service_bays_id");
    execute(db,
            QStringLiteral("insert into service_bays (service_bays_id, valid_from, service, karos) values (:i, :d, :s, "
                           ":k)"),
            {{"i", id}, {"d", day}, {"s", call.value("pservice")}, {"k", call.value("pkaros")}});
    // A period put between two others shortens the earlier one and takes its own end from the
    // later one.
    sbRenumberPeriods(db);
    return QJsonObject{{QStringLiteral("PID"), id}};
}

QJsonObject sbUpdate(Database &db, const ProcedureCall &call)
{
    sbRequireRight(db, call);
    const qint64 id = integer(call.value("pid"));
    const QString day = sbDay(db, call.value("pvalid_from"));
    // Passing the row's own id lets the bay counts be saved with the start day unchanged.
    sbRefuseSameDay(db, day, id);
    execute(db,
            QStringLiteral("update service_bays set valid_from = :d, service = :s, karos = :k where service_bays_id = "
                           ":i"),
            {{"i", id}, {"d", day}, {"s", call.value("pservice")}, {"k", call.value("pkaros")}});
    sbRenumberPeriods(db);
    return {};
}

QJsonObject sbDelete(Database &db, const ProcedureCall &call)
{
    sbRequireRight(db, call);
    execute(db, QStringLiteral("delete from service_bays where service_bays_id = :i"), {{"i", integer(call.value("pid"))}});
    // The period before the deleted one now runs up to the next remaining start, or becomes open.
    sbRenumberPeriods(db);
    return {};
}

void setupServiceBays(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_SERVICE_BAYS"), byData("the service parameters' right", {"service_params"}), &sbInsert);
    db.registerProcedure(QStringLiteral("UPDATE_SERVICE_BAYS"), byData("the service parameters' right", {"service_params"}), &sbUpdate);
    db.registerProcedure(QStringLiteral("DELETE_SERVICE_BAYS"), byData("the service parameters' right", {"service_params"}), &sbDelete);
}

} // namespace

const AreaRegistration serviceBaysArea("serviceadmin.service_bays", &setupServiceBays);

} // namespace qiro::server
