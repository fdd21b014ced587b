// The service advisers' recurring daily activities on the reference server: the list
// with the names of site, worker, category and entry type, the write of one activity
// (a new one under the table's sequence) and its deletion. An activity of length 0 or
// without an entry type is refused.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// A key counts as given only when it is positive. 3 stays 3, while 0 or a negative number becomes
// a JSON null, so the row keeps no site or worker instead of pointing at key 0, and the left joins
// of raList simply find no name for it.
QJsonValue raNullBelowOne(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

QJsonObject raList(Database &db)
{
    // start_time is a fraction of a day: 0.3125 * 86400 is 27000 seconds, which time() renders as
    // 07:30:00 and substr cuts to 07:30. The rounding keeps a fraction stored slightly low from
    // showing the minute before. The type's name is taken from the code list first, then from
    // paramsname, then left empty.
    return db.executeQuery(QStringLiteral(
        "select r.id, r.description name, r.site_id, s.site_name site_name, r.start_time, substr(time(round(r.start_time * "
        "86400), 'unixepoch'), 1, 5) start_text, r.duration, r.worker, "
        "l.cus_link_name worker_name, r.worker_category, c.description worker_category_name, r.activity_type, "
        "coalesce((select t.description from code_list t where t.list_name = 'wschedule_type' and t.item_id = "
        "r.activity_type), paramsname('WSCHEDULE_TYPE', 1, r.activity_type), '') activity_type_name "
        "from recurring_daily_activity r left join site s on s.site_id = r.site_id left join cus_link l on "
        "l.cus_link_id = r.worker left join custype c on c.custype_id = r.worker_category order by r.start_time, r.id"),
        QJsonArray());
}

void raWrite(Database &db, const QJsonObject &doc)
{
    // The values are read and checked before the first write, so a refused document leaves the
    // table as it was.
    const qint64 duration = integer(doc.value(QStringLiteral("duration")));
    const qint64 type = integer(doc.value(QStringLiteral("activity_type")));
    const QString name = text(doc.value(QStringLiteral("description"))).trimmed();
    if (duration == 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az időtartam nem lehet 0!"), -20900);
    if (type <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés típusa kötelező."), -20900);
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A név kötelező."), -20900);
    qint64 id = integer(doc.value(QStringLiteral("id")));
    // Without this check an unknown id would reach the update below, match no row and still be
    // reported as written.
    if (id > 0 && firstRow(db, QStringLiteral("select id from recurring_daily_activity where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az elfoglaltság nem található: %1").arg(id), -20900);
    if (id <= 0) {
        // A new activity is inserted with its key and the checked values only; the update that
        // follows fills in the rest, so new and existing rows share one statement for site, start
        // time and worker.
        id = integer(firstRow(db, QStringLiteral("select RECURRING_DAILY_ACTIVITY_SEQ.NEXTVAL n from dual"))
                         .value(QStringLiteral("n")));
        execute(db,
                QStringLiteral("insert into recurring_daily_activity (id, description, duration, activity_type) values "
                               "(:i, :d, :u, :t)"),
                {{"i", id}, {"d", name}, {"u", duration}, {"t", type}});
    }
    // This runs for a new activity as well as for an existing one. A site or worker of 0 clears
    // the stored link.
    execute(db,
            QStringLiteral("update recurring_daily_activity set description = :d, site_id = :s, start_time = :st, "
                           "duration = :u, worker = :w, activity_type = :t where id = :i"),
            {{"d", name},
             {"s", raNullBelowOne(doc.value(QStringLiteral("site_id")))},
             {"st", doc.value(QStringLiteral("start_time"))},
             {"u", duration},
             {"w", raNullBelowOne(doc.value(QStringLiteral("worker")))},
             {"t", type},
             {"i", id}});
}

void setupFrontOfficeRecurring(AppServer &server)
{
    Database &db = server.database();
    // The lambdas keep a reference to the server's database, so it has to outlive the registered
    // methods. Reading is open to lookups, while the write and the deletion below need
    // schedulers_edit.
    server.registerMethod(QStringLiteral("VolmInterface.get_recurring_daily_activity"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return QJsonValue(raList(db)); });
    server.registerMethod(QStringLiteral("VolmInterface.write_recurring_daily_activity"), anyRightOf({"schedulers_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              raWrite(db, p.at(0).toObject());
                              return QJsonValue(true);
                          });
    server.registerMethod(QStringLiteral("VolmInterface.delete_recurring_daily"), anyRightOf({"schedulers_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        // An id that is not a number reads as 0. Deleting an id that has no row is no error: the
        // answer is true either way.
        const qint64 id = text(doc.value(QStringLiteral("id"))).toLongLong();
        execute(db, QStringLiteral("delete from recurring_daily_activity where id = :i"), {{"i", id}});
        return QJsonValue(true);
    });
}

const AreaRegistration frontOfficeRecurringArea("workshop_recurring", &setupFrontOfficeRecurring);

} // namespace

} // namespace qiro::server
