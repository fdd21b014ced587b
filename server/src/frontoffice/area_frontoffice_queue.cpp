// The customer queue on the reference server: the next waiting customer of a reception
// place (or the one the caller names) is called, the call kept; what each LED display
// shows is stored; a slot's planned hours and predicted capacities are read by
// GET_ZCFM_QUE_CAP; an adviser's waiting customers and who called a ticket; the
// workers' predicted capacities; the slots generated from the workplaces' template;
// the slots of a workplace moved to another one in bulk.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "frontofficetimes.h"
#include "servererror.h"
#include "stockposting.h"

#include <sqlite3.h>

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// ZCFM_NEXT_CUS: with pQUEUE_ID the named row, else the first of today's waiting customers
// of a service the place serves (any service when the place names none), by arrival. The
// row keeps its first call and the place that called it; every call is logged. result is
// the row called, -1 when nobody waits.
QJsonObject zqNextCustomer(Database &db, const ProcedureCall &call)
{
    const qint64 terminal = integer(call.value("pTERMINAL_ID"));
    if (terminal <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A munkahely megadása kötelező."), -20900);
    const QString now = text(firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d")));
    qint64 queue = integer(call.value("pQUEUE_ID"));
    if (queue > 0) {
        if (firstRow(db, QStringLiteral("select queue_id from zcfm_queue where queue_id = :q and record_deleted is null"),
                     {{"q", queue}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A sorszám nem létezik: %1").arg(queue), -20900);
    } else {
        const QJsonObject next = firstRow(
            db,
            QStringLiteral(
                "select q.queue_id from zcfm_queue q where q.record_deleted is null and q.arrival is not null and "
                "date(q.arrival) = date(:now) and q.session_start is null and (not exists (select 1 from "
                "terminal_zcfm_service s where s.terminal_id = :t) or q.service_type_id in (select s.service_type_id "
                "from terminal_zcfm_service s where s.terminal_id = :t)) order by q.arrival, q.queue_id"),
            {{"now", now}, {"t", terminal}});
        if (next.isEmpty())
            return {{QStringLiteral("result"), -1}};
        queue = integer(next.value(QStringLiteral("queue_id")));
    }
    execute(db,
            QStringLiteral("update zcfm_queue set session_usr = case when session_start is null then :u else "
                           "session_usr end, session_start = coalesce(session_start, :now), call_terminal_id = :t "
                           "where queue_id = :q"),
            {{"now", now}, {"t", terminal}, {"q", queue}, {"u", call.userId}});
    execute(db,
            QStringLiteral("insert into zcfm_queue_call (call_id, queue_id, terminal_id, call_date, user_id) values "
                           "(:c, :q, :t, :now, :u)"),
            {{"c", nextKey(db, "zcfm_queue_call", "call_id")},
             {"q", queue},
             {"t", terminal},
             {"now", now},
             {"u", call.userId}});
    return {{QStringLiteral("result"), queue}};
}

// ZCFM_WRITE_DAY_MEMO: the day memo of a service type written with its key given here, so
// two planners saving the same day's first memo at once share one row instead of
// clashing on a key each took from the table. pMEMO_ID names the row when the window
// knows it; else the day's row is updated or made. result is the row's id.
QJsonObject zqWriteDayMemo(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pSERVICE_TYPE_ID"));
    const QString day = text(call.value("pDate")).left(10);
    if (type <= 0 || !QDate::fromString(day, Qt::ISODate).isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: A szerviz típus és a nap megadása kötelező."), -20900);
    qint64 memo = integer(call.value("pMEMO_ID"));
    if (memo > 0 && firstRow(db, QStringLiteral("select memo_id from zcfm_queue_memo where memo_id = :m"), {{"m", memo}})
                        .isEmpty())
        memo = 0;
    if (memo <= 0)
        memo = integer(firstRow(db,
                                QStringLiteral("select min(memo_id) m from zcfm_queue_memo where service_type_id = :t "
                                               "and date(schedudule_date) = date(:d)"),
                                {{"t", type}, {"d", day}})
                           .value(QStringLiteral("m")));
    if (memo > 0) {
        execute(db, QStringLiteral("update zcfm_queue_memo set day_memo = :text where memo_id = :m"),
                {{"m", memo}, {"text", call.value("pMemo")}});
    } else {
        memo = nextKey(db, "zcfm_queue_memo", "memo_id");
        execute(db,
                QStringLiteral("insert into zcfm_queue_memo (memo_id, service_type_id, schedudule_date, day_memo) "
                               "values (:m, :t, :d, :text)"),
                {{"m", memo}, {"t", type}, {"d", day}, {"text", call.value("pMemo")}});
    }
    return {{QStringLiteral("result"), memo}};
}

// ZCFM_SAVE_DISPLAY: what the display shows now.
QJsonObject zqSaveDisplay(Database &db, const ProcedureCall &call)
{
    const qint64 display = integer(call.value("pDISPLAY_ID"));
    if (display <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A kijelző megadása kötelező."), -20900);
    execute(db,
            QStringLiteral("insert or replace into zcfm_display_last (display_id, last_ticket, last_place) values (:d, "
                           ":t, :p)"),
            {{"d", display}, {"t", call.value("pTICKET_NUM")}, {"p", call.value("pPLACE_NUM")}});
    return {};
}

// GET_ZCFM_QUE_CAP(queue, capacity type): the slot's capacity of the type; without a type
// its planned hours.
void zqQueueCapacity(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) == SQLITE_NULL)
        scalarResult(ctx, "SELECT planned_hours FROM zcfm_queue WHERE queue_id = ?1", {argText(v[0])});
    else
        scalarResult(ctx, "SELECT capacity FROM zcfm_queue_predcap WHERE queue_id = ?1 AND capacity_type_id = ?2",
                     {argText(v[0]), argText(v[1])});
}

// ZCFMInterface.get_zcfm_queue(user id): today's arrivals not called yet that wait for the
// user: those of his slots and the walk-ins of nobody in particular, by queue id.
QJsonObject zqWaitingQueue(Database &db, const QJsonArray &params)
{
    const QString now = text(firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d")));
    return db.executeQuery(
        QStringLiteral(
            "select q.queue_id, q.ticket_number, case when q.schedule_date is not null then 'y' end scheduled_flg, "
            "strftime('%H:%M', q.arrival) arrival, strftime('%H:%M', q.schedule_date) time, "
            "cast(round((julianday(:now) - julianday(q.arrival)) * 1440) as integer) waiting_minutes, case when "
            "q.schedule_date is not null then cast(round((julianday(q.arrival) - julianday(q.schedule_date)) * 1440) "
            "as integer) end late_minutes, q.temp_cus_name, q.temp_lic_plate_num from zcfm_queue q where "
            "q.record_deleted is null and q.arrival is not null and date(q.arrival) = date(:now) and q.session_start "
            "is null and (q.cus_link_id is null or q.cus_link_id in (select l.cus_link_id from cus_link l where "
            "l.usr_id = :u)) order by q.queue_id"),
        bindList({{"now", now}, {"u", integer(params.at(0))}}));
}

// ZCFMInterface.get_zcfm_services(language number): the service types in use with their
// names in that language (the first language's where it has none).
QJsonObject zqServiceTypes(Database &db, const QJsonArray &params)
{
    return db.executeQuery(
        QStringLiteral("select s.service_type_id, coalesce((select n.description from params_name n where n.table_id "
                       "= 'ZCFM_SERVICE_TYPE' and n.record_id = s.service_type_id and n.lang_id = :l), (select "
                       "n.description from params_name n where n.table_id = 'ZCFM_SERVICE_TYPE' and n.record_id = "
                       "s.service_type_id and n.lang_id = 1)) description from zcfm_service_type s where s.deleted "
                       "is null order by s.service_type_id"),
        bindList({{"l", integer(params.at(0))}}));
}

// ZCFMInterface.get_session_info(queue id): when the ticket was first called and by whom.
QJsonObject zqSessionInfo(Database &db, const QJsonArray &params)
{
    return db.executeQuery(QStringLiteral("select q.session_start, coalesce(u.displayname, u.username) session_usr from "
                                          "zcfm_queue q left join users u on u.user_id = q.session_usr where "
                                          "q.queue_id = :q"),
                           bindList({{"q", integer(params.at(0))}}));
}

// ZCFM_CHANGE_TERMINALS: the slots of a service type at one workplace (every terminal of
// that workplace's name) within the interval go to another workplace of the service type
// and its worker; slots already called stay as they were served. The result is how many
// slots changed.
QJsonObject zqChangeTerminals(Database &db, const ProcedureCall &call)
{
    const qint64 service = integer(call.value("pSERVICE_TYPE_ID"));
    const QString from = foStoredTime(call.value("pFROM_DATE"));
    const QString to = foStoredTime(call.value("pTO_DATE"));
    const qint64 fromTerminal = integer(call.value("pFROM_TERMINAL_ID"));
    const qint64 toTerminal = integer(call.value("pTO_TERMINAL_ID"));
    const qint64 worker = integer(call.value("pTO_CUSLINK_ID"));
    if (service <= 0 || from.isEmpty() || to.isEmpty() || to < from || fromTerminal <= 0 || toTerminal <= 0 ||
        worker <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A szolgáltatás, az időszak, a két munkahely és a dolgozó "
                                           "kötelező."),
                            -20900);
    if (firstRow(db,
                 QStringLiteral("select 1 x from terminal_zcfm_service where terminal_id = :t and service_type_id = :s"),
                 {{"t", toTerminal}, {"s", service}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az új munkahely nem szolgálja ki a szolgáltatást."), -20900);
    const QString moved = QStringLiteral(
        "from zcfm_queue where service_type_id = :s and record_deleted is null and session_start is null and "
        "schedule_date between :f and :e and terminal_id in (select t.terminal_id from terminal t join terminal "
        "w on coalesce(t.zcfm_display_name, '') = coalesce(w.zcfm_display_name, '') where w.terminal_id = :ft)");
    const Binds binds = {{"s", service}, {"f", from}, {"e", to}, {"ft", fromTerminal}};
    const qint64 count =
        integer(firstRow(db, QStringLiteral("select count(*) n ") + moved, binds).value(QStringLiteral("n")));
    const QString now = text(firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d")));
    execute(db,
            QStringLiteral("update zcfm_queue set terminal_id = :tt, cus_link_id = :w, record_modify_date = :now, "
                           "record_modify_usr = :u where queue_id in (select queue_id ") +
                moved + u')',
            {{"s", service},
             {"f", from},
             {"e", to},
             {"ft", fromTerminal},
             {"tt", toTerminal},
             {"w", worker},
             {"now", now},
             {"u", call.userId}});
    return {{QStringLiteral("result"), count}};
}

// WRITE_ZCFM_PRED_CAPACITY: a worker's predicted hours or code of a day.
QJsonObject zqWritePredCapacity(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pCAPACITY_TYPE_ID"));
    const qint64 worker = integer(call.value("pWORKER_ID"));
    const QString day = text(call.value("pWORK_DATE")).left(10);
    if (type <= 0 || worker <= 0 || day.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kapacitás típus, a dolgozó és a nap kötelező."), -20900);
    execute(db,
            QStringLiteral("insert or replace into zcfm_pred_capacity (capacity_type_id, worker_id, work_date, hours, "
                           "memo_char) values (:t, :w, :d, :h, :m)"),
            {{"t", type},
             {"w", worker},
             {"d", day + QStringLiteral(" 00:00:00")},
             {"h", call.value("pHOURS")},
             {"m", text(call.value("pMEMO_CHAR")).isEmpty() ? QJsonValue() : call.value("pMEMO_CHAR")}});
    return {};
}

// WRITE_ZCFM_TERMINAL_USER_TEMP: a template line, new for id 0.
QJsonObject zqWriteTemplateLine(Database &db, const ProcedureCall &call)
{
    const qint64 service = integer(call.value("pSERVICE_TYEPE_ID"));
    const qint64 terminal = integer(call.value("pTERMINAL_ID"));
    const double from = call.value("pWORK_START_TIME").toDouble(), to = call.value("pWORK_END_TIME").toDouble();
    if (service <= 0 || terminal <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A szolgáltatás és a munkahely kötelező."), -20900);
    if (to <= from)
        throw DatabaseError(QStringLiteral("ORA-20900: A munka vége a kezdete után legyen."), -20900);
    qint64 id = integer(call.value("pTEMP_ID"));
    if (id <= 0) {
        id = nextKey(db, "zcfm_terminal_user_temp", "temp_id");
        execute(db, QStringLiteral("insert into zcfm_terminal_user_temp (temp_id, service_tyepe_id, terminal_id) values "
                                   "(:i, :s, :t)"),
                {{"i", id}, {"s", service}, {"t", terminal}});
    }
    const qint64 worker = integer(call.value("pCUS_LINK_ID"));
    execute(db,
            QStringLiteral("update zcfm_terminal_user_temp set service_tyepe_id = :s, terminal_id = :t, cus_link_id = :w, "
                           "work_start_time = :f, work_end_time = :e where temp_id = :i"),
            {{"s", service}, {"t", terminal}, {"w", worker > 0 ? QJsonValue(worker) : QJsonValue()}, {"f", from},
             {"e", to}, {"i", id}});
    return {{QStringLiteral("pTEMP_ID"), id}};
}

// ZCMF_GENERATE_QUEUE: every day of the period gets the slots of the service type's
// template lines, one per interval (30 minutes when the service names none) from the
// line's start while the slot ends by the line's end; a slot that exists already (same
// service, workplace and time) is not made again.
QJsonObject zqGenerateQueue(Database &db, const ProcedureCall &call)
{
    const qint64 service = integer(call.value("pSERVICE_TYPE_ID"));
    const QDate from = QDate::fromString(text(call.value("pFROM_DATE")).left(10), Qt::ISODate);
    const QDate to = QDate::fromString(text(call.value("pTO_DATE")).left(10), Qt::ISODate);
    if (service <= 0 || !from.isValid() || !to.isValid() || to < from)
        throw DatabaseError(QStringLiteral("ORA-20900: A szolgáltatás és az időszak kötelező."), -20900);
    const qint64 interval = std::max<qint64>(
        1, integer(firstRow(db, QStringLiteral("select coalesce(schedule_interval, 30) i from zcfm_service_type where "
                                               "service_type_id = :s"),
                            {{"s", service}})
                       .value(QStringLiteral("i"))));
    const QList<QJsonObject> lines =
        select(db,
               QStringLiteral("select terminal_id, cus_link_id, work_start_time, work_end_time from "
                              "zcfm_terminal_user_temp where service_tyepe_id = :s order by temp_id"),
               {{"s", service}});
    for (QDate day = from; day <= to; day = day.addDays(1))
        for (const QJsonObject &line : lines) {
            const int start = qRound(line.value(QStringLiteral("work_start_time")).toDouble() * 1440);
            const int end = qRound(line.value(QStringLiteral("work_end_time")).toDouble() * 1440);
            for (int minute = start; minute + interval <= end; minute += int(interval)) {
                const QString at = QDateTime(day, QTime(0, 0)).addSecs(minute * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!firstRow(db,
                              QStringLiteral("select queue_id from zcfm_queue where service_type_id = :s and terminal_id "
                                             "= :t and schedule_date = :d and record_deleted is null"),
                              {{"s", service}, {"t", line.value(QStringLiteral("terminal_id"))}, {"d", at}})
                         .isEmpty())
                    continue;
                execute(db,
                        QStringLiteral("insert into zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, "
                                       "cus_link_id, planned_hours, record_create_date) values (:q, :s, :d, :t, :w, :h, "
                                       "datetime('now', 'localtime'))"),
                        {{"q", nextKey(db, "zcfm_queue", "queue_id")},
                         {"s", service},
                         {"d", at},
                         {"t", line.value(QStringLiteral("terminal_id"))},
                         {"w", line.value(QStringLiteral("cus_link_id"))},
                         {"h", double(interval) / 60}});
            }
        }
    return {};
}

// ZCFM_UPDATE_QUEUE: the planner's slot as edited; with pRECORD_DELETED 'y' the slot is
// kept but marked deleted. Only a slot of the queue is changed, never a new one made.
QJsonObject zqUpdateQueue(Database &db, const ProcedureCall &call)
{
    const qint64 queue = integer(call.value("pQUEUE_ID"));
    if (queue <= 0 || firstRow(db, QStringLiteral("select queue_id from zcfm_queue where queue_id = :q"), {{"q", queue}})
                          .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A sorszám nem létezik: %1").arg(queue), -20900);
    static const char *const columns[] = {
        "terminal_id",    "cus_link_id",        "cus_link_id_fix", "temp_lic_plate_num", "temp_cus_name",
        "temp_cus_tel",   "temp_cus_email",     "temp_avarage_usage", "temp_model",      "temp_motortype",
        "temp_product_date", "queue_item_cat_id", "customer_memo",  "other_memo",         "record_modify_usr",
        "queue_color",    "cus_id",             "ziz",             "email",              "record_deleted"};
    QString sets;
    QJsonArray binds{QJsonObject{{QStringLiteral("name"), QStringLiteral("q")}, {QStringLiteral("value"), queue}}};
    for (const char *column : columns) {
        const QString name = QLatin1String(column);
        QJsonValue v = call.value(("p" + name.toUpper()).toLatin1().constData());
        if (name == QLatin1String("temp_lic_plate_num") && v.isString())
            v = v.toString().toUpper();
        if (name == QLatin1String("record_modify_usr") && v.isNull())
            v = call.userId;
        sets += name + QStringLiteral(" = :") + name + QStringLiteral(", ");
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), v}});
    }
    db.executeSql(QStringLiteral("update zcfm_queue set ") + sets +
                      QStringLiteral("record_modify_date = datetime('now', 'localtime') where queue_id = :q"),
                  binds);
    return {};
}

// WRITE_ZCFM_QUEUE_PREDCAP: the capacity a slot takes of one type.
QJsonObject zqWriteQueuePredCap(Database &db, const ProcedureCall &call)
{
    const qint64 queue = integer(call.value("pQUEUE_ID"));
    const qint64 type = integer(call.value("pCAPACITY_TYPE_ID"));
    if (queue <= 0 || type <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A sorszám és a kapacitás típus megadása kötelező."), -20900);
    execute(db,
            QStringLiteral("insert or replace into zcfm_queue_predcap (queue_id, capacity_type_id, capacity) values "
                           "(:q, :t, :h)"),
            {{"q", queue}, {"t", type}, {"h", call.value("pHOURS").toDouble()}});
    return {};
}

// ZCFM_move_event: the booking of the original slot goes to the new one, whose own booking
// (when it has one) goes back to the original: the two exchange their customer data and
// capacities. A slot already called or with a repair order stays where it is.
QJsonObject zqMoveEvent(Database &db, const ProcedureCall &call)
{
    const qint64 from = integer(call.value("pOriginalQueueID"));
    const qint64 to = integer(call.value("pNewQueueID"));
    if (from <= 0 || to <= 0 || from == to)
        return {};
    for (qint64 q : {from, to})
        if (!firstRow(db,
                      QStringLiteral("select queue_id from zcfm_queue where queue_id = :q and (session_start is not "
                                     "null or wkf_id is not null)"),
                      {{"q", q}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Kihívott vagy munkalapos időpont nem mozgatható."), -20900);
    const QString data = QStringLiteral(
        "temp_lic_plate_num, temp_cus_name, temp_cus_tel, temp_cus_email, temp_model, temp_motortype, "
        "temp_product_date, temp_avarage_usage, queue_item_cat_id, customer_memo, other_memo, queue_color, ziz, email, "
        "cus_id, adv_book_id");
    const QStringList fields = data.split(QStringLiteral(", "));
    // Both bookings are read before either is written, so that each receives the other's.
    const QJsonObject original = firstRow(db, QStringLiteral("select ") + data + QStringLiteral(" from zcfm_queue where queue_id = :q"), {{"q", from}});
    const QJsonObject target = firstRow(db, QStringLiteral("select ") + data + QStringLiteral(" from zcfm_queue where queue_id = :q"), {{"q", to}});
    if (original.isEmpty() || target.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A sorszám nem létezik."), -20900);
    QString sets;
    for (const QString &f : fields)
        sets += f + QStringLiteral(" = :") + f + QStringLiteral(", ");
    for (const auto &[queue, booking] : {std::pair{to, original}, std::pair{from, target}}) {
        QJsonArray binds{QJsonObject{{QStringLiteral("name"), QStringLiteral("q")}, {QStringLiteral("value"), queue}},
                         QJsonObject{{QStringLiteral("name"), QStringLiteral("u")}, {QStringLiteral("value"), call.userId}}};
        for (const QString &f : fields)
            binds.append(QJsonObject{{QStringLiteral("name"), f}, {QStringLiteral("value"), booking.value(f)}});
        db.executeSql(QStringLiteral("update zcfm_queue set ") + sets +
                          QStringLiteral("record_modify_usr = :u, record_modify_date = datetime('now', 'localtime') "
                                         "where queue_id = :q"),
                      binds);
    }
    execute(db,
            QStringLiteral("update zcfm_queue_predcap set queue_id = case queue_id when :a then -:b else -:a end "
                           "where queue_id in (:a, :b)"),
            {{"a", from}, {"b", to}});
    execute(db, QStringLiteral("update zcfm_queue_predcap set queue_id = -queue_id where queue_id < 0"));
    return {};
}

// ZCFM_DAY_USED_CAPACITY(type, day, service type): what the type's capacity is already
// taken on the day by the slots of the other service types.
void zqDayUsedCapacity(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce(sum(p.capacity), 0) FROM zcfm_queue_predcap p JOIN zcfm_queue q ON q.queue_id = "
                 "p.queue_id WHERE p.capacity_type_id = ?1 AND date(q.schedule_date) = date(?2) AND "
                 "q.service_type_id <> ?3 AND q.record_deleted IS NULL",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

void setupFrontOfficeQueue(AppServer &server)
{
    Database &db = server.database();
    // is_cus_link_in_custype, which the queue's slots read, is the workshop reports' function.
    db.registerProcedure(QStringLiteral("WRITE_ZCFM_PRED_CAPACITY"), anyRightOf({"zcfm_func_capacity_plan"}), &zqWritePredCapacity);
    db.registerProcedure(QStringLiteral("WRITE_ZCFM_TERMINAL_USER_TEMP"), anyRightOf({"zcfm_func_scheduler_write"}), &zqWriteTemplateLine);
    db.registerProcedure(QStringLiteral("ZCMF_GENERATE_QUEUE"), anyRightOf({"zcfm_func_scheduler_write"}), &zqGenerateQueue);
    db.registerProcedure(QStringLiteral("ZCFM_CHANGE_TERMINALS"), anyRightOf({"zcfm_func_scheduler_write"}), &zqChangeTerminals);
    server.registerMethod(QStringLiteral("ZCFMInterface.get_zcfm_queue"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(zqWaitingQueue(db, p)); });
    server.registerMethod(QStringLiteral("ZCFMInterface.get_zcfm_services"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(zqServiceTypes(db, p)); });
    server.registerMethod(QStringLiteral("ZCFMInterface.get_session_info"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(zqSessionInfo(db, p)); });
    registerSqlFunction(db.handle(), "GET_ZCFM_QUE_CAP", 2, SQLITE_UTF8, nullptr, zqQueueCapacity);
    db.registerProcedure(QStringLiteral("ZCFM_NEXT_CUS"), declaredWrites(), &zqNextCustomer);
    db.registerProcedure(QStringLiteral("ZCFM_SAVE_DISPLAY"), declaredWrites(), &zqSaveDisplay);
    // Calling the next customer (and what the displays show of it) is the caller's right.
    requireRightsFor(db, {{"ZCFM_NEXT_CUS", {{QStringLiteral("zcfm_func_next_cus")}}},
                          {"ZCFM_SAVE_DISPLAY", {{QStringLiteral("zcfm_func_next_cus")}}}});
    db.registerProcedure(QStringLiteral("ZCFM_WRITE_DAY_MEMO"), anyRightOf({"zcfm_func_scheduler_write"}), &zqWriteDayMemo);
    db.registerProcedure(QStringLiteral("ZCFM_UPDATE_QUEUE"), anyRightOf({"zcfm_func_scheduler_write"}), &zqUpdateQueue);
    db.registerProcedure(QStringLiteral("WRITE_ZCFM_QUEUE_PREDCAP"), anyRightOf({"zcfm_func_scheduler_write"}), &zqWriteQueuePredCap);
    db.registerProcedure(QStringLiteral("ZCFM_move_event"), anyRightOf({"zcfm_func_scheduler_write"}), &zqMoveEvent);
    registerSqlFunction(db.handle(), "ZCFM_DAY_USED_CAPACITY", 3, SQLITE_UTF8, nullptr, zqDayUsedCapacity);
}

const AreaRegistration frontOfficeQueueArea("workshop_zcfm_queue", &setupFrontOfficeQueue);

} // namespace

} // namespace qiro::server
