// The workshop planning board on the reference server: the scheduler options of a brand,
// the columns of the board (the chosen advisor and the mechanics under them in
// cus_link_tree, or every mechanic), their entries and absences in a period, one entry
// by its key, and the moves, copies, deletions and job links of entries; and the
// productive times the entry dialog writes and the calendar deletes.
//
// A worker belongs to the sites of its cus_link_site rows; one without any works on
// every site. Entries of type 0 or 1 ("Munkaidő", or none) are the bookable entries;
// any other type is an absence drawn in its type's colour.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "frontofficetimes.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace qiro::server {

// Brings the accepted spellings of a time to one form, "yyyy-MM-dd HH:mm:ss". Its fixed width
// makes text order equal time order, which the period conditions in the SQL and the comparisons of
// start and end in this file rely on. Empty input gives an empty string, which callers test for,
// and unreadable input throws. It stands outside the anonymous namespace, so other translation
// units can link to it.
QString foStoredTime(const QJsonValue &value)
{
    QString t = text(value).trimmed();
    if (t.isEmpty())
        return QString();
    // The ISO form separates date and time by a T; with a blank instead, one pattern reads both.
    t.replace(u'T', u' ');
    // The dotted form is rewritten by position: "2024.03.05 08:30:00" becomes "2024-03-05
    // 08:30:00". The length test comes first because at() must not be called beyond the end of the
    // text.
    if (t.size() >= 10 && t.at(4) == u'.' && t.at(7) == u'.')
        t = t.left(4) + u'-' + t.mid(5, 2) + u'-' + t.mid(8);
    // Only the first 19 characters are read, so fractions of a second and a zone mark are dropped,
    // not converted: "2024-03-05T08:30:00.000Z" is stored as 08:30:00.
    const QDateTime at = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (at.isValid())
        return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A plain date counts as the start of that day, so "2024-03-05" becomes "2024-03-05 00:00:00"
    // and still compares correctly with full times.
    const QDate day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (day.isValid())
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    // The message shows the value as it was sent, not the rewritten text.
    throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen dátum: %1").arg(text(value)), -20900);
}

namespace {

// A flag is set only by y, in either case; a missing member, null or another text means not set.
bool foFlag(const QJsonObject &doc, const char *name)
{
    return text(doc.value(QLatin1String(name))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// The customer-flow filter of a request: it is made of integer keys only
// ("t.service_type_id = 3 or t.service_type_id = 7"), anything else is refused.
QList<qint64> foServiceTypes(const QJsonObject &doc)
{
    QList<qint64> keys;
    const QString filter = text(doc.value(QStringLiteral("show_zcfm_services"))).trimmed();
    if (filter.isEmpty())
        return keys;
    // One term is a single lower-case letter as alias, the fixed column name and digits; the
    // anchors keep further SQL from riding along. The expression is static, so it is built once
    // and not on each request.
    static const QRegularExpression term(QStringLiteral("^[a-z]\\.service_type_id = (\\d+)$"));
    // Either a leading "Where " or one outer pair of parentheses is taken off, not both.
    // "(t.service_type_id = 3 or t.service_type_id = 7)" becomes two terms and gives 3 and 7.
    QString body = filter;
    if (body.startsWith(QLatin1String("Where "), Qt::CaseInsensitive))
        body = body.mid(6);
    else if (body.startsWith(u'(') && body.endsWith(u')'))
        body = body.mid(1, body.size() - 2);
    // The separator is a lower-case "or" between blanks. One part that does not match refuses the
    // whole filter.
    for (const QString &part : body.split(QStringLiteral(" or "))) {
        const QRegularExpressionMatch m = term.match(part.trimmed());
        if (!m.hasMatch())
            throw DatabaseError(QStringLiteral("show_zcfm_services: \"%1\" is not a service type term").arg(part),
                                -20900);
        keys << m.captured(1).toLongLong();
    }
    return keys;
}

// Gives y for a worker without site rows or with a row for :site, and null otherwise, as the case
// has no else. The text is spliced into a select that must name cus_link l and bind :site;
// foHeader filters on the null to leave out other sites' workers.
const char *const foEnabledSql =
    "case when not exists (select 1 from cus_link_site s where s.cus_link_id = l.cus_link_id) or exists "
    "(select 1 from cus_link_site s where s.cus_link_id = l.cus_link_id and s.site_id = :site) then 'y' end";

// The board's columns: the advisor (typ 1), then the mechanics (typ 2) under the advisor,
// or all of them; another site's workers only with all_site.
QJsonObject foHeader(Database &db, const Session &session, const QJsonObject &doc)
{
    // The keys are not used here. The call is made for its check, so a filter with a foreign term
    // is refused before a query runs.
    foServiceTypes(doc);
    // The advisers' calendar: every service adviser (the foremen list) of the site, with
    // the worker group (customer type) the adviser belongs to.
    if (foFlag(doc, "padvisors"))
        return db.executeQuery(
            QStringLiteral("select 1 typ, l.cus_link_id, l.cus_link_name name, l.cus_link_name, l.position, %1 "
                           "worker_enabled, (select min(t.custype_id) from custype_link t where t.cus_link_id = "
                           "l.cus_link_id and t.deleted is null) custype_id from cus_link l where l.deleted is null and "
                           "l.cus_link_id in (select f.item_id from code_list f where f.list_name = 'foremen' and "
                           "f.deleted is null) and (:allsite = 'y' or %1 is not null) order by l.cus_link_name")
                .arg(QLatin1String(foEnabledSql)),
            bindList({{"site", session.siteId},
                      {"allsite", foFlag(doc, "all_site") ? QStringLiteral("y") : QString()}}));
    // Without an advisor this is 0, which leaves the first half of the union empty. With allworker
    // set the mechanics are still listed.
    const qint64 advisor = integer(doc.value(QStringLiteral("advisor")));
    const bool all = foFlag(doc, "allworker");
    // Both halves carry typ, so the outer sort puts the advisor before the mechanics and orders
    // these by name. The second half leaves out :adv, because with allworker the advisor could
    // also stand under somebody in the tree and would then get two columns. arg() replaces %1 in
    // both places.
    const QString sql = QStringLiteral(
                            "select typ, cus_link_id, name, cus_link_name, position, worker_enabled from ("
                            "select 1 typ, l.cus_link_id, l.cus_link_name name, l.cus_link_name, l.position, %1 "
                            "worker_enabled from cus_link l where l.cus_link_id = :adv and l.deleted is null "
                            "union all "
                            "select 2, l.cus_link_id, l.cus_link_name, l.cus_link_name, l.position, %1 from cus_link l "
                            "where l.deleted is null and l.cus_link_id <> :adv and l.cus_link_id in (select t.cus_link_2 "
                            "from cus_link_tree t where t.deleted is null and (:all = 'y' or t.cus_link_1 = :adv))"
                            ") where (:allsite = 'y' or worker_enabled is not null) order by typ, name")
                            .arg(QLatin1String(foEnabledSql));
    // One set of binds serves both halves of the union, since the markers are named and not
    // positional.
    return db.executeQuery(sql, bindList({{"adv", advisor},
                                          {"all", all ? QStringLiteral("y") : QString()},
                                          {"site", session.siteId},
                                          {"allsite", foFlag(doc, "all_site") ? QStringLiteral("y") : QString()}}));
}

// The workers of the header's columns, as binds and a list of their markers.
QString foWorkerList(Database &db, const Session &session, const QJsonObject &doc, QJsonArray &binds)
{
    // Two results belong together: the returned text goes into an "in (...)" and the keys are
    // appended to the caller's binds. For workers 12 and 15 the text is ":w1,:w2", with w1 = 12
    // and w2 = 15 added. A caller must run its query with those same binds. Going through foHeader
    // keeps the entries shown in step with the columns shown.
    QStringList marks;
    for (const QJsonObject &row : rowsOf(foHeader(db, session, doc))) {
        const QString name = QStringLiteral("w%1").arg(marks.size() + 1);
        marks << u':' + name;
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), row.value(QStringLiteral("cus_link_id"))}});
    }
    // With no column the list becomes "in (null)", which is valid SQL and matches no row, where
    // empty parentheses would depend on the database's dialect.
    return marks.isEmpty() ? QStringLiteral("null") : marks.join(u',');
}

// The shared select of foWorkDatas; it ends in a blank so that a where clause can follow. The
// description falls back from the entry's own text to plate and customer, then to the plate, then
// to the customer, since joining with a null gives null. A job's wkf_id of 0 is read as none, so
// the booking's order can step in. pt_diff is in days, 90 minutes being 0.0625, and the weekday
// runs from 1 for Monday to 7 for Sunday.
const char *const foEntryColumns =
    "select ws.wschd_id, ws.cus_link_id, ws.w_start, ws.w_end, "
    "coalesce(ws.description, c.lic_plate_num || char(13) || cu.cus_name, c.lic_plate_num, cu.cus_name) description, ws.memo, "
    "coalesce(ws.adv_book_id, j.adv_book_id, 0) adv_book_id, coalesce(nullif(j.wkf_id, 0), b.wkf_id, 0) wkf_id, "
    "coalesce(ws.job_id, 0) job_id, ws.pt_id, "
    "(select case when p.w_end is null or p.w_end = p.w_start then 0 else julianday(p.w_end) - julianday(p.w_start) "
    "end from productive_times p where p.pt_id = ws.pt_id) pt_diff, "
    // The productive time's start and end; a running one ends where it started.
    "(select p.w_start from productive_times p where p.pt_id = ws.pt_id) w_start_pt, "
    "(select coalesce(p.w_end, p.w_start) from productive_times p where p.pt_id = ws.pt_id) w_end_pt, "
    "coalesce(j.wkstat_id, j.job_status, w.wkstat_id, 1) wkstat_id, ws.deleted, ws.sch_mod_cause_id, "
    "coalesce(w.advisor, b.cre_usr, 0) advisor, coalesce(b.cre_usr, 0) advice_usr, "
    "coalesce(b.advanced_color, 0) advanced_color, b.memo advice_memo, l.cus_link_name, "
    "case strftime('%w', ws.w_start) when '0' then 7 else cast(strftime('%w', ws.w_start) as integer) end weekday, coalesce(j.worktype_id, w.worktype_id) worktype_id, "
    "j.instrument_id, w.brand_id "
    "from worker_schedule ws join cus_link l on l.cus_link_id = ws.cus_link_id "
    "left join job j on j.job_id = ws.job_id "
    "left join advanced_booking b on b.adv_book_id = coalesce(ws.adv_book_id, j.adv_book_id) "
    "left join workform w on w.wkf_id = coalesce(nullif(j.wkf_id, 0), b.wkf_id) "
    "left join car c on c.car_id = coalesce(w.car_id, b.car_id) "
    "left join customer cu on cu.cus_id = coalesce(w.owner, b.cus_id) ";

// The bookable entries of the period on the header's workers (one entry by pid).
QJsonObject foWorkDatas(Database &db, const Session &session, const QJsonValue &arg)
{
    // An argument that is no object, or an object with pid, asks for one entry. This path applies
    // no period, worker, type or deletion filter, so a deleted entry or an absence is found too.
    if (!arg.isObject() || arg.toObject().contains(QStringLiteral("pid"))) {
        const QString id = arg.isObject() ? text(arg.toObject().value(QStringLiteral("pid"))) : text(arg);
        // The entry's key, or the guid the roster insert gives back for a new entry.
        return db.executeQuery(QLatin1String(foEntryColumns) + QStringLiteral("where ws.wschd_id = :id or ws.guid = :g"),
                               bindList({{"id", id.toLongLong()}, {"g", id}}));
    }
    const QJsonObject doc = arg.toObject();
    // The period's bounds go through foStoredTime, so they have the same form as the stored times
    // they are compared with.
    QJsonArray binds = bindList({{"b", foStoredTime(doc.value(QStringLiteral("pstartdate")))},
                                 {"e", foStoredTime(doc.value(QStringLiteral("penddate")))},
                                 {"del", foFlag(doc, "pdel") ? QStringLiteral("y") : QString()}});
    // This must come before the query below: it adds the workers' keys to the binds that the query
    // is run with.
    const QString workers = foWorkerList(db, session, doc, binds);
    // An entry belongs to the period when the two overlap. Touching is not enough: an entry from
    // 07:00 to 08:00 is not in a period that begins at 08:00, while one from 07:00 to 08:01 is. An
    // entry without a type counts as type 0.
    return db.executeQuery(QLatin1String(foEntryColumns) +
                               QStringLiteral("where coalesce(ws.type_id, 0) in (0, 1) and ws.w_start < :e and "
                                              "ws.w_end > :b and (:del = 'y' or ws.deleted is null) and "
                                              "ws.cus_link_id in (%1) order by ws.w_start, ws.wschd_id")
                                   .arg(workers),
                           binds);
}

// The absences of the period on the header's workers, in their type's colour.
QJsonObject foNotWorkDatas(Database &db, const Session &session, const QJsonObject &doc)
{
    // The same period and workers as in foWorkDatas, but without pdel: deleted absences are left
    // out in the query itself.
    QJsonArray binds = bindList({{"b", foStoredTime(doc.value(QStringLiteral("pstartdate")))},
                                 {"e", foStoredTime(doc.value(QStringLiteral("penddate")))}});
    const QString workers = foWorkerList(db, session, doc, binds);
    // The type condition is the exact counterpart of the one in foWorkDatas, so an entry appears
    // in one of the two lists and not in both. The coalesce matters, because a null type would
    // make "not in" null instead of true or false. An absence without a text of its own shows its
    // type's name.
    return db.executeQuery(
        QStringLiteral("select ws.wschd_id, ws.cus_link_id, ws.w_start, ws.w_end, coalesce(ws.description, "
                       "paramsname('WSCHEDULE_TYPE', null, ws.type_id)) description, ws.memo, ws.type_id, t.color, "
                       "ws.sch_mod_cause_id, l.cus_link_name, 0 advisor from worker_schedule ws join cus_link l on "
                       "l.cus_link_id = ws.cus_link_id left join wschedule_type t on t.type_id = ws.type_id where "
                       "coalesce(ws.type_id, 0) not in (0, 1) and ws.deleted is null and ws.w_start < :e and ws.w_end "
                       "> :b and ws.cus_link_id in (%1) order by ws.w_start, ws.wschd_id")
            .arg(workers),
        binds);
}

QJsonObject foAdvWorkers(Database &db, const QJsonObject &doc)
{
    // The advisor's own key comes first through dual, but only when one was given, followed by the
    // workers directly under the advisor. The union drops duplicates. Unlike foHeader, this list
    // does not look at sites.
    return db.executeQuery(QStringLiteral("select :adv cus_link_id from dual where :adv > 0 union select t.cus_link_2 "
                                          "from cus_link_tree t join cus_link l on l.cus_link_id = t.cus_link_2 where "
                                          "t.deleted is null and l.deleted is null and t.cus_link_1 = :adv"),
                           bindList({{"adv", integer(doc.value(QStringLiteral("advisor")))}}));
}

// Each name is used three times: as the member of the request, as the column of
// schedule_brand_options and as the bind marker. A name added here therefore needs a column of
// exactly that name.
const char *const foOptionFields[] = {"timescale",          "refresh_time",      "worktimecolor",
                                      "worktime_all_color", "work_web_color",    "advanced_color",
                                      "wkf_ordered_color",  "wkf_in_work_color", "wkf_closed_color",
                                      "wkf_invoiced_color", "picked_color",      "work_started_color",
                                      "work_suspensed_color", "work_deleted_color", "task_plan_color",
                                      "task_fact_color",    "task_deleted_color"};

// A working-day time "hh:mm"; anything else is refused.
QString foDayTime(const QJsonValue &value, const char *name)
{
    // Only the first five characters are read, so "07:30:00" gives "07:30". An empty value stays
    // empty and is not an error, while "25:00" is refused with the field's name in the message.
    const QString t = text(value).trimmed();
    if (t.isEmpty())
        return QString();
    const QTime at = QTime::fromString(t.left(5), QStringLiteral("HH:mm"));
    if (!at.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: %1: \"%2\" is not a time of day").arg(QLatin1String(name), t), -20900);
    return at.toString(QStringLiteral("HH:mm"));
}

void foSetBrandOptions(Database &db, const QJsonObject &doc)
{
    // The options of a brand are one row that is written anew as a whole. An option the document
    // leaves out ends up null; it does not keep its former value.
    const qint64 brand = integer(doc.value(QStringLiteral("brand_id")));
    if (brand <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: set_schedule_brand_options: no brand"), -20900);
    // Both times are checked here, before the delete below, so an unreadable time leaves the
    // brand's old options in place.
    QJsonArray binds = bindList({{"brand_id", brand},
                                 {"starttime", foDayTime(doc.value(QStringLiteral("starttime")), "starttime")},
                                 {"endtime", foDayTime(doc.value(QStringLiteral("endtime")), "endtime")}});
    QStringList columns{QStringLiteral("brand_id"), QStringLiteral("starttime"), QStringLiteral("endtime")};
    for (const char *field : foOptionFields) {
        // A colour or number of 0 is kept as 0, and only a missing or null member becomes null.
        // foNullBelowOne would be wrong here, as it turns 0 into null.
        const QJsonValue v = doc.value(QLatin1String(field));
        columns << QLatin1String(field);
        binds.append(QJsonObject{{QStringLiteral("name"), QLatin1String(field)},
                                 {QStringLiteral("value"), v.isNull() || v.isUndefined() ? QJsonValue() : QJsonValue(integer(v))}});
    }
    // The markers are built from the same list in the same order as the columns, which keeps each
    // value with its column: "brand_id, starttime" goes with ":brand_id, :starttime".
    QStringList marks;
    for (const QString &c : columns)
        marks << u':' + c;
    // The old row goes first, so that the insert does not leave the brand with two rows.
    execute(db, QStringLiteral("delete from schedule_brand_options where brand_id = :b"), {{"b", brand}});
    // The column names put into the statement come from the fixed list in this file and not from
    // the request; the request's values are bound.
    db.executeSql(QStringLiteral("insert into schedule_brand_options (%1) values (%2)")
                        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    binds);
}

QJsonObject foEntryRow(Database &db, qint64 id)
{
    // The callers here use it for its refusal: an update of an unknown key would change nothing
    // and look like a success. A deleted entry is still found, as the query does not filter on
    // deleted.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select wschd_id, cus_link_id, type_id, deleted from worker_schedule where wschd_id = :i"),
        {{"i", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés nem található: %1").arg(id), -20900);
    return row;
}

// An entry is changed by a planner who keeps the schedules (or by one of `alsoRights`), or,
// with the right to one's own entries only, by the adviser who recorded its booking.
void foRequireEntryEditor(Database &db, qint64 userId, qint64 entry, const QStringList &alsoRights = {})
{
    // The checks go from the widest right to the narrowest. The general right and those in
    // alsoRights allow a change of whichever entry is named, without a look at the entry itself.
    if (userHasRight(db, userId, QStringLiteral("schedulers_edit")))
        return;
    for (const QString &right : alsoRights)
        if (userHasRight(db, userId, right))
            return;
    // The refusal names both rights, since either of them would have let the user get further.
    if (!userHasRight(db, userId, QStringLiteral("schedulers_edit_only_own")))
        refuseMissingRight(db, QStringList{QStringLiteral("schedulers_edit"), QStringLiteral("schedulers_edit_only_own")});
    // The booking is found either on the entry itself or through its job. An entry without a
    // booking yields recorder 0, so the narrow right does not open it to an ordinary user id. Only
    // a match with the caller's own id passes.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select coalesce(b.cre_usr, 0) recorder from worker_schedule ws left join job j on j.job_id = "
                           "ws.job_id left join advanced_booking b on b.adv_book_id = coalesce(ws.adv_book_id, "
                           "j.adv_book_id) where ws.wschd_id = :i"),
        {{"i", entry}});
    if (integer(row.value(QStringLiteral("recorder"))) != userId)
        throw SecurityError(QStringLiteral("Access denied: the entry is another adviser's, the right \"schedulers_edit\" "
                                           "is missing"),
                            -20403);
}

// A move or a resize of an entry, or (pcopy_record) a copy of it at the new place.
QJsonObject foUpdateItem(Database &db, const ProcedureCall &call)
{
    // The right is checked before the entry's existence, the times and the worker, and nothing is
    // written until all of these have passed.
    const qint64 id = integer(call.value("pid"));
    foRequireEntryEditor(db, call.userId, id);
    foEntryRow(db, id);
    const qint64 worker = integer(call.value("wHeader_ID"));
    const QString start = foStoredTime(call.value("pstart"));
    const QString end = foStoredTime(call.value("pend"));
    // The comparison is on text, which works because foStoredTime gives both values the same fixed
    // form. An entry must have a length: an end equal to the start is refused as well.
    if (start.isEmpty() || end.isEmpty() || end <= start)
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés vége nem lehet a kezdete előtt."), -20900);
    // A worker marked as deleted can get no entry, although entries the worker already has stay in
    // the table.
    if (firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
                 {{"w", worker}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen dolgozó: %1").arg(worker), -20900);
    // Without pcopy_record the entry itself is changed. Moving and resizing are the same
    // statement, as worker, start and end are written each time. pnew_id is null to tell the
    // caller that no entry was added.
    if (!isSet(call.value("pcopy_record"))) {
        execute(db, QStringLiteral("update worker_schedule set cus_link_id = :w, w_start = :s, w_end = :e where wschd_id = :i"),
                {{"w", worker}, {"s", start}, {"e", end}, {"i", id}});
        return {{QStringLiteral("pnew_id"), QJsonValue()}};
    }
    // The key is drawn before the insert because it is needed twice more: in the guid and in the
    // answer.
    const qint64 copy =
        integer(firstRow(db, QStringLiteral("select WORKER_SCHEDULE_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    // The copy takes type, texts, job, booking and cause from the original and gets its worker and
    // times from the call. The productive time (pt_id) is not among the copied columns. The guid
    // is built from the new key, "WS-57" for key 57, so foWorkDatas and foUpdateRosterEntry can
    // find the copy by it.
    execute(db,
            QStringLiteral("insert into worker_schedule (wschd_id, cus_link_id, type_id, description, memo, w_start, "
                           "w_end, guid, job_id, adv_book_id, sch_mod_cause_id) select :n, :w, type_id, description, "
                           "memo, :s, :e, 'WS-' || :n, job_id, adv_book_id, sch_mod_cause_id from worker_schedule where "
                           "wschd_id = :i"),
            {{"n", copy}, {"w", worker}, {"s", start}, {"e", end}, {"i", id}});
    // The new key is returned as text, while the move above returns null under the same name.
    return {{QStringLiteral("pnew_id"), QString::number(copy)}};
}

// The customer's phones, payment method, fleet mark and category on a booking's row.
const char *const foCustomerColumns =
    "trim(coalesce(cu.cus_tel, '') || ' ' || coalesce(cu.cus_mobil, '')) order_tel, "
    "paramsname('PAYTYPE', null, cu.def_paytype_id) paytype, cu.fleet_customer, cu.vip";

// The bookings of the list: open repair orders (not deleted, status 10) and advance
// bookings without repair order (status below 3) that arrive in the range, with an entry
// of the board's workers in the period unless pflag asks for those without entries too.
// A repair order's customer is its vehicle's, as the board's editor shows the vehicle.
QJsonObject foBookingList(Database &db, const Session &session, const QJsonObject &doc)
{
    // The request carries two ranges: fromdate and todate limit the arrival of the orders and
    // bookings, while pstartdate and penddate are the board's period in which their entries are
    // looked for.
    QJsonArray binds = bindList({{"f", foStoredTime(doc.value(QStringLiteral("fromdate")))},
                                 {"t", foStoredTime(doc.value(QStringLiteral("todate")))},
                                 {"b", foStoredTime(doc.value(QStringLiteral("pstartdate")))},
                                 {"e", foStoredTime(doc.value(QStringLiteral("penddate")))},
                                 {"all", foFlag(doc, "pflag") ? QStringLiteral("y") : QString()}});
    // The workers' keys are added to the binds here, and the markers go into the fragment below.
    // As the fragment is used several times, the same named binds serve each place.
    const QString workers = foWorkerList(db, session, doc, binds);
    // A piece of a subquery, from "from" to a trailing "and": each use puts its own select before
    // it and closes it with a condition on j, such as "j.wkf_id = w.wkf_id". It needs :b, :e and
    // the worker markers bound.
    const QString entries = QStringLiteral(
                                "from worker_schedule ws join job j on j.job_id = ws.job_id where ws.deleted is null and "
                                "ws.cus_link_id in (%1) and ws.w_start < :e and ws.w_end > :b and ")
                                .arg(workers);
    // Both halves must keep the same columns in the same order, as the names come from the first
    // one. A booking has wkf_id 0 and a blank for its number, so bookings sort ahead of numbered
    // orders. Orders are limited by todate only, exclusively, so older open ones stay listed;
    // bookings are limited at both ends, inclusively. find_schedule_worker looks at entries
    // outside the period and on other workers too. The percent signs of strftime survive arg(), as
    // no digit follows them.
    const QString sql = QStringLiteral(
        "select * from ("
        "select w.wkf_id, coalesce((select min(b.adv_book_id) from advanced_booking b where b.wkf_id = w.wkf_id), 0) "
        "adv_book_id, w.car_id, c.lic_plate_num, coalesce(c.cartype_desc, '') cartype_desc, c.brand_id, w.advisor, "
        "(select l.cus_link_name from cus_link l where l.cus_link_id = w.advisor) cus_link_name, w.site_id, "
        "w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial wkfnumber, c.owner order_id, cu.cus_name ordername, "
        "w.wkstat_id, s.code statusname, w.cus_memo, (select min(ws.w_start) %1 j.wkf_id = w.wkf_id) "
        "find_min_schedule_item, (select min(ws.w_start) %1 j.wkf_id = w.wkf_id) find_schedile_item, "
        "(select min(l.cus_link_name) from worker_schedule ws join job j on j.job_id = ws.job_id join cus_link l on "
        "l.cus_link_id = ws.cus_link_id where ws.deleted is null and j.wkf_id = w.wkf_id) find_schedule_worker, "
        "coalesce((select min(j.worktype_id) from job j where j.wkf_id = w.wkf_id), w.worktype_id) worktype_id, (select min(j.instrument_id) from "
        "job j where j.wkf_id = w.wkf_id) instrument_id, 0 advanced_color, null advice_memo, "
        "w.send_appointtment_ziz send_ziz, null ziz_sent, "
        "null locked, cu.cus_mobil, w.owner payer_id, null ziz_date_time, w.est_date, c.vin_number, "
        "c.order_number own_order_no, c.modell, c.felszereltseg, c.kivitel, c.stock_type, "
        "(select br.brand from ncar_brand br where br.brand_id = coalesce(w.brand_id, c.brand_id)) brand_name, %2 "
        "from workform w left join car c on c.car_id = w.car_id left join customer cu on cu.cus_id = c.owner "
        "left join work_status s on s.wkstat_id = w.wkstat_id "
        "where w.wkstat_id <> 10 and (:all = 'y' or exists (select 1 %1 j.wkf_id = w.wkf_id)) "
        "and coalesce(w.visit_date, w.cre_date) < :t "
        "union all "
        "select 0, b.adv_book_id, b.car_id, coalesce(c.lic_plate_num, b.lic_plate), coalesce(c.cartype_desc, "
        "b.cartype_desc, ''), coalesce(c.brand_id, b.brand_id), b.advisor, (select l.cus_link_name from cus_link l where "
        "l.cus_link_id = b.advisor), b.site_id, ' ', b.cus_id, coalesce(cu.cus_name, b.cus_name), b.status, s.code, "
        "coalesce(b.cus_memo, b.memo), (select min(ws.w_start) %1 j.adv_book_id = b.adv_book_id), "
        "(select min(ws.w_start) %1 j.adv_book_id = b.adv_book_id), (select min(l.cus_link_name) from worker_schedule ws "
        "join job j on j.job_id = ws.job_id join cus_link l on l.cus_link_id = ws.cus_link_id where ws.deleted is null and "
        "j.adv_book_id = b.adv_book_id), b.worktype_id, b.instrument_id, coalesce(b.advanced_color, 0), b.memo, "
        "b.send_ziz, (select max('y') from ziz_event z where z.event = cast(b.adv_book_id as text) and z.ziz_type_id = 24), "
        "case when b.locked_by is not null then 'y' end, cu.cus_mobil, b.cus_id, (select strftime('%Y.%m.%d %H:%M', "
        "min(ws.w_start)) %1 j.adv_book_id = b.adv_book_id), null, c.vin_number, b.own_order_no, "
        "coalesce(b.modell, c.modell), c.felszereltseg, c.kivitel, c.stock_type, (select br.brand from ncar_brand br where "
        "br.brand_id = coalesce(c.brand_id, b.brand_id)), %2 "
        "from advanced_booking b left join car c on c.car_id = b.car_id left join customer cu on cu.cus_id = b.cus_id "
        "left join work_status s on s.wkstat_id = b.status "
        "where b.wkf_id is null and b.status < 3 and b.deleted is null and "
        "(:all = 'y' or exists (select 1 %1 j.adv_book_id = b.adv_book_id)) "
        "and coalesce(b.arrival_date, b.book_date, b.cre_date) <= :t and coalesce(b.arrival_date, b.book_date, b.cre_date, :f) >= :f "
        ") order by wkfnumber, lic_plate_num")
                            .arg(entries, QLatin1String(foCustomerColumns));
    // The binds hold the five named values and one per column of the board.
    return db.executeQuery(sql, binds);
}

// The jobs of a repair order, or of an advance booking that has none.
QJsonObject foJobData(Database &db, const QJsonObject &doc)
{
    // The order wins when both ids are given: with wkfid 40 only the jobs of order 40 are
    // returned, and advbookid is looked at only when wkfid is 0 or less. This matters because a
    // job moved onto an order keeps its booking's key.
    const qint64 order = integer(doc.value(QStringLiteral("wkfid")));
    return db.executeQuery(
        QStringLiteral("select job_id, coalesce(wkstat_id, job_status, 1) wkstat_id, coalesce(description, job_name) "
                       "description from job where (:w > 0 and wkf_id = :w) or (:w <= 0 and adv_book_id = :b) order by job_id"),
        bindList({{"w", order}, {"b", integer(doc.value(QStringLiteral("advbookid")))}}));
}

// For optional keys, which editors send as 0 when nothing is chosen. The null either clears the
// link or, inside a coalesce as in foUpdateWorkform, leaves the stored one in place.
QJsonValue foNullBelowOne(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

// A new advance booking of the vehicle (or of the plate and customer as typed) and, with
// pcreate_job, its first job (entered by hand, status 1) with the complaint; a job of a
// booking has no repair order yet (wkf_id 0).
QJsonObject foCreateBooking(Database &db, const ProcedureCall &call)
{
    // The vehicle is optional, so it is looked up only when a positive key is given. A key that
    // has no vehicle is refused and not dropped.
    const qint64 car = integer(call.value("pcar_id"));
    if (car > 0 && firstRow(db, QStringLiteral("select car_id from car where car_id = :c"), {{"c", car}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A jármű nem található: %1").arg(car), -20900);
    const QString complaint = text(call.value("pCUS_MEMO")).trimmed();
    // One of vehicle, plate, customer name or customer key is enough. Plate and name are trimmed
    // first, so blanks alone do not count as given.
    if (car <= 0 && text(call.value("plic_plate")).trimmed().isEmpty() && text(call.value("pordername")).trimmed().isEmpty() &&
        integer(call.value("porder_id")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzéshez jármű vagy ügyfél megadása kötelező."), -20900);
    // The booking's key is drawn up front, because the job inserted further down has to refer to
    // it.
    const qint64 booking =
        integer(firstRow(db, QStringLiteral("select ADVANCED_BOOKING_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    // A new booking starts in status 1. The date is parsed while the binds are built, so an
    // unreadable one throws before the row is written. The plate and the customer's own order
    // number are stored in upper case.
    execute(db,
            QStringLiteral("insert into advanced_booking (adv_book_id, site_id, car_id, cus_id, advisor, book_date, status, "
                           "memo, cre_date, cre_usr, advanced_color, lic_plate, cartype_desc, cus_name, cus_memo, "
                           "worktype_id, instrument_id, brand_id, send_ziz, own_order_no, modell) values (:b, :site, :car, "
                           "coalesce(:cus, (select payer from car where car_id = :car)), :adv, :date, 1, :memo, datetime('now', 'localtime'), :usr, :color, upper(:plate), :model, "
                           ":name, :complaint, :wt, :ins, :brand, :ziz, upper(:own), :modell)"),
            {{"b", booking},
             // The booking lies at the session's site; without a customer named, the vehicle's payer's.
             {"site", db.actor().siteId > 0 ? QJsonValue(db.actor().siteId) : QJsonValue()},
             {"car", foNullBelowOne(call.value("pcar_id"))},
             {"cus", foNullBelowOne(call.value("porder_id"))},
             {"adv", foNullBelowOne(call.value("pADVISOR"))},
             {"date", foStoredTime(call.value("pADVICE_DATE")).isEmpty() ? QJsonValue()
                                                                          : QJsonValue(foStoredTime(call.value("pADVICE_DATE")))},
             {"memo", call.value("padvice_memo")},
             {"usr", call.userId},
             {"color", foNullBelowOne(call.value("padvanced_color"))},
             {"plate", text(call.value("plic_plate")).trimmed()},
             {"model", call.value("pcartype_desc")},
             {"name", call.value("pordername")},
             {"complaint", complaint},
             {"wt", foNullBelowOne(call.value("pWORKTYPE_ID"))},
             {"ins", foNullBelowOne(call.value("pinstrument_id"))},
             {"brand", foNullBelowOne(call.value("pbrand_id"))},
             {"ziz", isSet(call.value("pSEND_ZIZ")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"own", text(call.value("pown_order_no")).trimmed().isEmpty() ? QJsonValue() : call.value("pown_order_no")},
             {"modell", text(call.value("pmodell")).isEmpty() ? QJsonValue() : call.value("pmodell")}});
    // Stays null unless pcreate_job is set, and goes back to the caller in that form.
    QJsonValue job;
    if (isSet(call.value("pcreate_job"))) {
        job = integer(firstRow(db, QStringLiteral("select JOB_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
        // The complaint becomes the whole description, and its first 120 characters the job's
        // name. The zero in wkf_id is what foReadBookingIntoWorkform later looks for when it moves
        // the booking's jobs onto the repair order.
        execute(db,
                QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, job_name, job_status, wkstat_id, description, "
                               "wptype_id, worktype_id, instrument_id, orign_id, cre_date) values (:j, 0, :b, :name, 1, "
                               "1, :d, :wp, :wt, :ins, 3, datetime('now', 'localtime'))"),
                {{"j", job},
                 {"b", booking},
                 {"name", complaint.left(120)},
                 {"d", complaint},
                 {"wp", foNullBelowOne(call.value("pWPTYPE_ID"))},
                 {"wt", foNullBelowOne(call.value("pWORKTYPE_ID"))},
                 {"ins", foNullBelowOne(call.value("pinstrument_id"))}});
    }
    // pWKF_ID carries the key of the new booking here, not that of a repair order.
    return {{QStringLiteral("pWKF_ID"), booking}, {QStringLiteral("pjob_id"), job}};
}

// The repair order made when the customer of an advance booking arrives, whichever window
// asks (the booking list, the planning boards, the reception): the built booking read gives
// the order's id and checks the lock and the right; the order itself
// is written here from the booking (numbered by its prefix and year), the booking's jobs
// move onto it and the booking counts as arrived (status 2).
QJsonValue foReadBookingIntoWorkform(Database &db, const RpcHandler &before, RpcContext &ctx, const QJsonArray &p)
{
    // A copy, since the id of the new repair order is put into it before it is passed on.
    QJsonObject doc = p.at(0).toObject();
    const qint64 booking = integer(doc.value(QStringLiteral("pinvbook")));
    // An empty result means that the booking does not exist; the code below then leaves the answer
    // to the wrapped read. The left join keeps a booking without a vehicle.
    const QJsonObject head = firstRow(
        db,
        // The repair order's payer is the booking's customer, else the vehicle's payer; its owner
        // the vehicle's owner, else the booking's customer.
        QStringLiteral("select b.car_id, b.advisor, b.site_id, coalesce(b.cus_id, c.payer) payer, coalesce(c.owner, "
                       "b.cus_id) owner, coalesce(b.cus_memo, b.memo) cus_memo, "
                       "b.worktype_id, coalesce(b.brand_id, c.brand_id) brand_id, b.wkf_id, b.send_ziz, b.arrival_date from "
                       "advanced_booking b "
                       "left join car c on c.car_id = b.car_id where b.adv_book_id = :b"),
        {{"b", booking}});
    // A booking makes one repair order: one made already (for the diagnostic system too) is
    // not made again; a caller taking the booking into its own order names that order.
    if (!head.isEmpty() && integer(head.value(QStringLiteral("wkf_id"))) > 0 &&
        integer(doc.value(QStringLiteral("pwkfin"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzést már munkalapra vették."), -20900);
    // With an unknown booking, or with a caller that brings its own order in pwkfin, nothing is
    // written here and the wrapped read gets the request unchanged.
    if (head.isEmpty() || integer(doc.value(QStringLiteral("pwkfin"))) > 0)
        return before(ctx, p);
    const QString prefix = text(doc.value(QStringLiteral("pprefix")));
    // The prefix row also supplies the key for the serial number and the order's wptype_id.
    const QJsonObject prefixRow =
        firstRow(db, QStringLiteral("select prefix_id, wptype_id from prefix where prefix_value = :p"), {{"p", prefix}});
    // A prefix the repair-order numbering does not know keeps the booking read as it was
    // (a repair order without a number).
    if (prefixRow.isEmpty())
        return before(ctx, p);
    // Drawn before the wrapped read, because the read has to be given the id under which the order
    // will be stored.
    const qint64 order =
        integer(firstRow(db, QStringLiteral("select WORKFORM_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    // With pwkfin set, the wrapped read works for the very order that is inserted below.
    doc.insert(QStringLiteral("pwkfin"), order);
    // The order of steps matters: if the wrapped read throws, the function ends before a serial
    // number is taken, an order inserted or a job moved.
    const QJsonValue result = before(ctx, QJsonArray{doc});
    const int year = ServerToday().year();
    // Taken as late as possible, after the checks, so that a refused booking uses up no number of
    // the prefix and year.
    const qint64 serial = takePrefixSerial(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), year);
    const qint64 status = integer(doc.value(QStringLiteral("pwkstat_id")));
    // The order is filled from the booking row and not from the request, apart from the prefix,
    // status and send_to_xentry. Fallbacks: a status that is not positive becomes 2, a prefix
    // without a wptype_id gives 1, a booking without an advisor gets the user of the session, and
    // one without a site the session's site.
    execute(db,
            QStringLiteral("insert into workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                           "wkstat_id, km_no, cus_memo, worktype_id, wptype_id, payer, owner, advisor, site_id, brand_id, "
                           "send_to_xentry, send_appointtment_ziz, adv_book_id, arrdate) values (:w, :car, datetime('now', "
                           "'localtime'), :prefix, :year, :serial, datetime('now', 'localtime'), :status, 0, :memo, :wt, "
                           ":wp, :cus, :owner, :adv, :site, :brand, :x, :ziz, :booking, :arrival)"),
            {{"w", order},
             {"car", head.value(QStringLiteral("car_id"))},
             {"prefix", prefix},
             {"year", year},
             {"serial", serial},
             {"status", status > 0 ? status : 2},
             {"memo", head.value(QStringLiteral("cus_memo"))},
             {"wt", head.value(QStringLiteral("worktype_id"))},
             {"wp", prefixRow.value(QStringLiteral("wptype_id")).isNull() ? QJsonValue(1) : prefixRow.value(QStringLiteral("wptype_id"))},
             {"cus", head.value(QStringLiteral("payer"))},
             {"owner", head.value(QStringLiteral("owner"))},
             {"booking", booking},
             // The car is expected when the booking says.
             {"arrival", head.value(QStringLiteral("arrival_date"))},
             {"adv", integer(head.value(QStringLiteral("advisor"))) > 0 ? head.value(QStringLiteral("advisor"))
                                                                        : QJsonValue(ctx.session.userId)},
             {"site", head.value(QStringLiteral("site_id")).isNull() ? QJsonValue(ctx.session.siteId)
                                                                     : head.value(QStringLiteral("site_id"))},
             {"brand", head.value(QStringLiteral("brand_id"))},
             {"x", text(doc.value(QStringLiteral("send_to_xentry")))},
             // The appointment's message request stays with the repair order made from it.
             {"ziz", head.value(QStringLiteral("send_ziz"))}});
    // The appointment's order made for the diagnostic system leaves the booking open with
    // its jobs: the booking is still changed, sent again or cancelled until the car arrives.
    if (text(doc.value(QStringLiteral("send_to_xentry"))).trimmed().toLower() == u"y")
        return result;
    // Only jobs that have no order yet are moved, whether their wkf_id is 0 or null. A job of the
    // booking that already stands on another order stays there. adv_book_id is not cleared, so the
    // job still leads back to its booking.
    execute(db, QStringLiteral("update job set wkf_id = :w where adv_book_id = :b and coalesce(wkf_id, 0) = 0"),
            {{"w", order}, {"b", booking}});
    execute(db, QStringLiteral("update advanced_booking set status = 2 where adv_book_id = :b"), {{"b", booking}});
    // The answer is the wrapped read's own; the writes above add nothing to it.
    return result;
}

// Changes of an advance booking from the board's editor; the vehicle only when it was
// changed (pcar_id given). A booking that became a repair order is refused.
QJsonObject foUpdateBooking(Database &db, const ProcedureCall &call)
{
    // The booking is read first, because the update itself could not tell a missing booking from
    // one that may no longer be changed.
    const qint64 booking = integer(call.value("padvbookid"));
    const QJsonObject row = firstRow(db, QStringLiteral("select wkf_id, status from advanced_booking where adv_book_id = :b"),
                                     {{"b", booking}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzés nem található: %1").arg(booking), -20900);
    // Either sign is enough: a repair order on the booking, or a status of 3 or more. A booking in
    // status 2 without an order key can still be changed.
    if (integer(row.value(QStringLiteral("wkf_id"))) > 0 || integer(row.value(QStringLiteral("status"))) >= 3)
        throw DatabaseError(QStringLiteral("ORA-20900: Az előjegyzésből már munkalap készült, nem módosítható."), -20900);
    // Only the vehicle is protected by coalesce. The other columns are overwritten, so a caller
    // has to send the complete form: a porder_id left out or sent as 0 clears the customer, and a
    // missing memo clears the memo.
    execute(db,
            QStringLiteral("update advanced_booking set advisor = :adv, car_id = coalesce(:car, car_id), cus_id = :cus, "
                           "brand_id = :brand, cartype_desc = :model, cus_memo = :memo, worktype_id = :wt, "
                           "instrument_id = :ins, advanced_color = :color, memo = :advice, send_ziz = :ziz, "
                           "own_order_no = upper(:own), modell = :modell where adv_book_id = :b"),
            {{"adv", foNullBelowOne(call.value("pADVISOR"))},
             {"car", foNullBelowOne(call.value("pcar_id"))},
             {"cus", foNullBelowOne(call.value("porder_id"))},
             {"brand", foNullBelowOne(call.value("pbrand_id"))},
             {"model", call.value("PCARTYPE_DESC")},
             {"memo", call.value("pCUS_MEMO")},
             {"wt", foNullBelowOne(call.value("pworktype_id"))},
             {"ins", foNullBelowOne(call.value("pinstrument_id"))},
             {"color", foNullBelowOne(call.value("padvanced_color"))},
             {"advice", call.value("padvice_memo")},
             {"ziz", isSet(call.value("pSEND_ZIZ")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"own", text(call.value("pown_order_no")).trimmed().isEmpty() ? QJsonValue() : call.value("pown_order_no")},
             {"modell", text(call.value("pmodell")).isEmpty() ? QJsonValue() : call.value("pmodell")},
             {"b", booking}});
    // The procedure has no output values, so an empty object is returned.
    return {};
}

// The scheduling data of a repair order changed from the board's editor: advisor,
// vehicle (only when pcar_id is given), customer, complaint, memo, deadline and job
// type. A closed repair order is refused.
QJsonObject foUpdateWorkform(Database &db, const ProcedureCall &call)
{
    // Key and status are looked up before anything is parsed, so a missing or closed order is
    // reported ahead of an unreadable deadline.
    const qint64 order = integer(call.value("pwkf_id"));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select wkstat_id from workform where wkf_id = :w"), {{"w", order}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem található: %1").arg(order), -20900);
    // The limit is a range and not one value: status 9 and those above it refuse the change.
    if (integer(row.value(QStringLiteral("wkstat_id"))) >= 9)
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap lezárt, nem módosítható."), -20900);
    // Parsed ahead of the update, so an unreadable deadline leaves the order untouched.
    const QString deadline = foStoredTime(call.value("pest_date"));
    // Two kinds of columns: advisor, vehicle, brand, owner and job type keep their value when the
    // call sends 0 or nothing, whereas complaint, memo and deadline are overwritten, an empty
    // deadline clearing est_date. The customer given is written as owner; the payer is not changed
    // here.
    execute(db,
            QStringLiteral("update workform set advisor = coalesce(:adv, advisor), car_id = coalesce(:car, car_id), "
                           "brand_id = coalesce(:brand, brand_id), owner = coalesce(:cus, owner), cus_memo = :memo, "
                           "memo = :advice, est_date = :est, worktype_id = coalesce(:wt, worktype_id) where wkf_id = :w"),
            {{"adv", foNullBelowOne(call.value("pADVISOR"))},
             {"car", foNullBelowOne(call.value("pcar_id"))},
             {"brand", foNullBelowOne(call.value("pbrand_id"))},
             {"cus", foNullBelowOne(call.value("porder_id"))},
             {"memo", call.value("pCUS_MEMO")},
             {"advice", call.value("padvice_memo")},
             {"est", deadline.isEmpty() ? QJsonValue() : QJsonValue(deadline)},
             {"wt", foNullBelowOne(call.value("pworktype_id"))},
             {"w", order}});
    return {};
}

// The roster entry dialog's change of an entry, found by its key or its guid: worker,
// texts and times; an empty job keeps the entry's job.
QJsonObject foUpdateRosterEntry(Database &db, const ProcedureCall &call)
{
    // The same text is tried as key and as guid, so "57" and "WS-57" can both name entry 57.
    const QString key = text(call.value("pguid")).trimmed();
    const QJsonObject entry = firstRow(
        db, QStringLiteral("select wschd_id from worker_schedule where wschd_id = :k or guid = :k"), {{"k", key}});
    // The right is checked even when no entry was found. For a user who holds only the right to
    // own entries, an unknown key then ends as a refusal of access; a planner passes this check
    // and gets the not-found message below.
    foRequireEntryEditor(db, call.userId, integer(entry.value(QStringLiteral("wschd_id"))));
    if (key.isEmpty() || entry.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés nem található: %1").arg(key), -20900);
    // The worker is a required value here, as the update writes it in each case: a call without
    // one finds no worker 0 and is refused.
    const qint64 worker = integer(call.value("pcus_link_id"));
    if (firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
                 {{"w", worker}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen dolgozó: %1").arg(worker), -20900);
    const QString start = foStoredTime(call.value("pw_start"));
    const QString end = foStoredTime(call.value("pw_end"));
    // The same rule as for a move on the board in foUpdateItem: both times are needed and the end
    // must lie after the start.
    if (start.isEmpty() || end.isEmpty() || end <= start)
        throw DatabaseError(QStringLiteral("ORA-20900: A bejegyzés vége nem lehet a kezdete előtt."), -20900);
    const qint64 job = integer(call.value("pjob_id"));
    // A job of 0 is bound as null, so nvl leaves the stored link alone; this dialog can change a
    // job but not remove it. Description, memo and cause are overwritten with what the call sends,
    // a missing value included.
    execute(db,
            QStringLiteral("update worker_schedule set cus_link_id = :w, description = :d, memo = :m, w_start = :s, "
                           "w_end = :e, job_id = nvl(:j, job_id), sch_mod_cause_id = :c where wschd_id = :i"),
            {{"w", worker},
             {"d", call.value("pdesc")},
             {"m", call.value("pmemo")},
             {"s", start},
             {"e", end},
             {"j", job > 0 ? QJsonValue(job) : QJsonValue()},
             {"c", call.value("psch_mod_cause_id")},
             {"i", entry.value(QStringLiteral("wschd_id"))}});
    return {};
}

// A productive time's values from the entry dialog, checked before they are written: the
// worker exists, the job (when one is given) exists, and the end is not before the start
// (a time of no length is recorded).
struct FoProductiveTime
{
    // Filled by foProductiveTimeOf, and used alike by the insert and the update, so both store
    // values that passed the same checks.
    qint64 worker = 0;
    // Null when the time belongs to no job.
    QJsonValue job;
    // Both in the form of foStoredTime.
    QString start, end;
    // The length in hours, rounded to two decimals.
    double hours = 0;
};

FoProductiveTime foProductiveTimeOf(Database &db, const ProcedureCall &call)
{
    // The right comes first, before worker or job are looked up, so a user without it learns
    // nothing about which keys exist.
    requireOneRight(db, call.userId, {QStringLiteral("prodtime_modify")});
    FoProductiveTime t;
    t.worker = integer(call.value("pcus_link_id"));
    if (firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_id = :w and deleted is null"),
                 {{"w", t.worker}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen dolgozó: %1").arg(t.worker), -20900);
    // No job is a valid choice. Only a positive key is looked up, and one without a row is
    // refused.
    t.job = foNullBelowOne(call.value("pjob_id"));
    if (!t.job.isNull() &&
        firstRow(db, QStringLiteral("select job_id from job where job_id = :j"), {{"j", t.job}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem található: %1").arg(integer(t.job)), -20900);
    t.start = foStoredTime(call.value("pw_start"));
    t.end = foStoredTime(call.value("pw_end"));
    // Unlike the schedule entries, an end equal to the start is accepted here and gives 0 hours.
    if (t.start.isEmpty() || t.end.isEmpty() || t.end < t.start)
        throw DatabaseError(QStringLiteral("ORA-20900: A produktív idő vége nem lehet a kezdete előtt."), -20900);
    const QDateTime from = QDateTime::fromString(t.start, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime to = QDateTime::fromString(t.end, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // 36 seconds are a hundredth of an hour, so the division gives hundredths, which are rounded
    // and then scaled to hours. 100 minutes are 6000 seconds, 6000 / 36 is 166.67, rounded 167,
    // stored as 1.67. The divisor is a double, because an integer division would cut off the
    // fraction before the rounding.
    t.hours = std::round(from.secsTo(to) / 36.0) / 100.0;
    return t;
}

// The productive time of an id that is not deleted; refused when there is none.
QJsonObject foProductiveTimeRow(Database &db, const QJsonValue &id)
{
    // labour_worker_id is read along for foDeleteProductiveTime, which must know whether the time
    // is already booked.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select pt_id, labour_worker_id from productive_times where pt_id = :i and deleted is null"),
        {{"i", integer(id)}});
    // Ids of 0 or less are refused whatever the query found. The message shows the id as it was
    // sent.
    if (integer(id) <= 0 || row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A produktív idő nem található: %1").arg(text(id)), -20900);
    return row;
}

QJsonObject foInsertProductiveTime(Database &db, const ProcedureCall &call)
{
    // All values are checked before an id is chosen, so a refused call draws nothing from the
    // sequence.
    const FoProductiveTime t = foProductiveTimeOf(db, call);
    // A caller's own id is kept (it may already link the time elsewhere), else the next one.
    qint64 id = integer(call.value("pguid"));
    // Deleted times count as well, since the query has no condition on deleted: the id of a
    // deleted time cannot be used again.
    if (id > 0 && !firstRow(db, QStringLiteral("select pt_id from productive_times where pt_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A produktív idő már létezik: %1").arg(id), -20900);
    if (id <= 0)
        id = integer(firstRow(db, QStringLiteral("select PRODUCTIVE_TIMES_SEQ.NEXTVAL n from dual")).value(QStringLiteral("n")));
    // The hours are stored next to start and end. They are derived from these two, so a statement
    // that changes the times has to write the hours too, as foUpdateProductiveTime does.
    execute(db,
            QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, description) "
                           "values (:i, :w, :j, :s, :e, :h, :d)"),
            {{"i", id}, {"w", t.worker}, {"j", t.job}, {"s", t.start}, {"e", t.end}, {"h", t.hours},
             {"d", call.value("pdescription")}});
    // The id is returned as text under the name of the input, so a caller that sent none learns
    // the new one.
    return {{QStringLiteral("pguid"), QString::number(id)}};
}

QJsonObject foUpdateProductiveTime(Database &db, const ProcedureCall &call)
{
    // The right and the new values are checked first, then the existing time is looked up; a
    // deleted time cannot be changed.
    const FoProductiveTime t = foProductiveTimeOf(db, call);
    const QJsonObject row = foProductiveTimeRow(db, call.value("pguid"));
    // The job is overwritten too: a call without one detaches the time from its job, unlike
    // foUpdateRosterEntry, which keeps it.
    execute(db,
            QStringLiteral("update productive_times set cus_link_id = :w, job_id = :j, w_start = :s, w_end = :e, hours = :h, "
                           "description = :d where pt_id = :i"),
            {{"w", t.worker}, {"j", t.job}, {"s", t.start}, {"e", t.end}, {"h", t.hours},
             {"d", call.value("pdescription")}, {"i", row.value(QStringLiteral("pt_id"))}});
    return {};
}

// A time booked to a labour line stays: the line's hours were invoiced from it.
QJsonObject foDeleteProductiveTime(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("prodtime_modify")});
    // An unknown time and one that was deleted before are refused alike, so a second deletion of
    // the same time is an error.
    const QJsonObject row = foProductiveTimeRow(db, call.value("ppt_id"));
    if (integer(row.value(QStringLiteral("labour_worker_id"))) > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A produktív idő már munkadíjra van könyvelve, nem törölhető."), -20900);
    // The row stays and is only marked. The queries test deleted for null, so the mark alone hides
    // it from them.
    execute(db, QStringLiteral("update productive_times set deleted = 'Y' where pt_id = :i"),
            {{"i", row.value(QStringLiteral("pt_id"))}});
    return {};
}

// Free productive times attached to a job: the ids come as a comma-separated list; an id
// that is no number is refused before anything is written.
QJsonObject foWriteJobToProdtimes(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("prodtime_modify")});
    // The job is required here: this procedure attaches times and cannot detach them, so 0 is
    // refused like an unknown key.
    const qint64 job = integer(call.value("pjob_id"));
    if (job <= 0 || firstRow(db, QStringLiteral("select job_id from job where job_id = :j"), {{"j", job}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem található: %1").arg(job), -20900);
    // The list is read completely before the loop that writes. For "31, x, 33" the x stops the
    // call, and 31 has not been changed yet.
    QList<qint64> ids;
    for (const QString &part : text(call.value("pt_ids")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás produktív idő azonosító: %1").arg(part), -20900);
        ids << id;
    }
    // An id without a row, or of a deleted time, changes nothing and raises no error. An empty
    // list leaves the loop without a pass.
    for (const qint64 id : std::as_const(ids))
        execute(db, QStringLiteral("update productive_times set job_id = :j where pt_id = :i and deleted is null"),
                {{"j", job}, {"i", id}});
    return {};
}

void setupFrontOfficeSchedule(AppServer &server)
{
    Database &db = server.database();
    // The handler registered so far is handed in as before, and the new one decides whether and
    // when to call it. The inner lambda holds it by value, since the parameter is gone once the
    // wrapping has returned. The method has to be registered before this line runs, which is why
    // the order of the areas matters.
    server.wrapMethod(QStringLiteral("service.read_inv_book"), [&db](RpcHandler before) {
        return RpcHandler([&db, before](RpcContext &ctx, const QJsonArray &p) {
            return foReadBookingIntoWorkform(db, before, ctx, p);
        });
    });
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_schedule_brand_options"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The brand's key is the bare first argument here, while the method
                              // below takes a document with brand_id in it.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select * from schedule_brand_options where brand_id = :b"),
                                  bindList({{"b", integer(p.at(0))}})));
                          });
    // Changing the options needs the right service_params, whereas reading them above is open to
    // lookups.
    server.registerMethod(QStringLiteral("ClientSupportInterface.set_schedule_brand_options"), anyRightOf({"service_params"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              foSetBrandOptions(db, p.at(0).toObject());
                              return QJsonValue();
                          });
    // The session is passed on because its site decides which workers the header shows. The
    // methods for entries, absences and the booking list need it for the same reason, as they
    // build their worker list from the header.
    server.registerMethod(QStringLiteral("service.get_worker_shedule_header"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(foHeader(db, ctx.session, p.at(0).toObject()));
    });
    server.registerMethod(QStringLiteral("service.get_worker_schedule_not_work_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(foNotWorkDatas(db, ctx.session, p.at(0).toObject()));
                          });
    server.registerMethod(QStringLiteral("service.get_worker_shedule_adv_workers"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(foAdvWorkers(db, p.at(0).toObject()));
    });
    // The argument goes on as it came and is not turned into an object, because foWorkDatas also
    // accepts a bare key.
    server.registerMethod(QStringLiteral("service.get_worker_schedule_work_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(foWorkDatas(db, ctx.session, p.at(0)));
                          });
    server.registerMethod(QStringLiteral("service.get_worker_shedule_wkf"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(foBookingList(db, ctx.session, p.at(0).toObject()));
    });
    server.registerMethod(QStringLiteral("service.get_job_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(foJobData(db, p.at(0).toObject()));
    });
    // A schedule entry's change: the planner's, or with the right to one's own entries the
    // adviser's who recorded its booking.
    db.registerProcedure(QStringLiteral("UPDATE_WORKER_SCHEDULE_ITEM"),
                         byData("the entry's booking, checked in the handler", {"schedulers_edit", "schedulers_edit_only_own"}),
                         &foUpdateItem);
    // For the booking procedures and the repair order's update, the right named here is the whole
    // check: their handlers make none of their own, so loosening it here opens them directly.
    db.registerProcedure(QStringLiteral("CREATE_ADVANCED_BOOKING"), anyRightOf({"adv_booking_edit"}), &foCreateBooking);
    db.registerProcedure(QStringLiteral("UPDATE_ADVBOOK_SCHEDULED"), anyRightOf({"adv_booking_edit"}), &foUpdateBooking);
    db.registerProcedure(QStringLiteral("UPDATE_WORKER_SCHEDULE"),
                         byData("the entry's booking, checked in the handler", {"schedulers_edit", "schedulers_edit_only_own"}),
                         &foUpdateRosterEntry);
    db.registerProcedure(QStringLiteral("UPDATE_WORKFORM_SCHEDULED"), anyRightOf({"workform_edit"}), &foUpdateWorkform);
    // Inserting and changing a productive time also check prodtime_modify in foProductiveTimeOf,
    // so the right named here and the one there have to be changed together.
    db.registerProcedure(QStringLiteral("INSERT_PROD_TIME_SCHED_ITEM"), byData("the production times' right", {"prodtime_modify"}), &foInsertProductiveTime);
    db.registerProcedure(QStringLiteral("UPDATE_PROD_TIME_SCHED_ITEM"), byData("the production times' right", {"prodtime_modify"}), &foUpdateProductiveTime);
    db.registerProcedure(QStringLiteral("DELETE_PRODUCTIVE_TIME"), anyRightOf({"prodtime_modify"}), &foDeleteProductiveTime);
    db.registerProcedure(QStringLiteral("write_job_to_prodtimes"), anyRightOf({"prodtime_modify"}), &foWriteJobToProdtimes);
    // The attendance windows remove entries under the attendance's right.
    db.registerProcedure(QStringLiteral("DELETE_WORKER_SCHEDULE_ITEM"),
                         byData("the entry's booking, checked in the handler",
                                {"schedulers_edit", "schedulers_edit_only_own", "attandance_modify"}),
                         [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pid"));
        // The attendance right is passed as an extra one for this deletion only; a move or a job
        // link of the same entry does not accept it.
        foRequireEntryEditor(d, call.userId, id, {QStringLiteral("attandance_modify")});
        foEntryRow(d, id);
        // The entry is marked and not removed. foWorkDatas still returns it when pdel is set or
        // when it is asked for by key, while the absences and the booking list leave it out.
        execute(d, QStringLiteral("update worker_schedule set deleted = 'Y' where wschd_id = :i"), {{"i", id}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("WSCH_CONNECT_TO_JOB"),
                         byData("the entry's booking, checked in the handler", {"schedulers_edit", "schedulers_edit_only_own"}),
                         [](Database &d, const ProcedureCall &call) {
        // The same order as in foUpdateItem: right, entry, then the value to be written.
        const qint64 id = integer(call.value("pwschd_id"));
        foRequireEntryEditor(d, call.userId, id);
        foEntryRow(d, id);
        const qint64 job = integer(call.value("pjob_id"));
        // A job of 0 finds no row and is refused, so this call can set or replace an entry's job
        // but not clear it.
        if (firstRow(d, QStringLiteral("select job_id from job where job_id = :j"), {{"j", job}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munka nem található: %1").arg(job), -20900);
        // Only the link is written. The entry's order, status and vehicle are read through the
        // job, so they follow the new job without a further update.
        execute(d, QStringLiteral("update worker_schedule set job_id = :j where wschd_id = :i"), {{"j", job}, {"i", id}});
        return QJsonObject();
    });
}

// Set up after the global data area, whose booking read it builds on.
const AreaRegistration frontOfficeScheduleArea("workshop_schedule", &setupFrontOfficeSchedule);

} // namespace

} // namespace qiro::server
