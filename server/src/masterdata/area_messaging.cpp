// Messages (ZIZ and e-mail) as the sending dialog records them: INSERT_ZIZ and, where
// the installation offers the interface "ziz", "ziz.write_ziz"; the names of message
// types and states for the sent-message view. A ZIZ handed to "ziz.write_ziz" is
// delivered by a server job of its own (here one that finishes on its second ask).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_ziz_type_name(type id, language) and get_ziz_status(state, language): the name in
// the language, else the Hungarian one.
void msgNameOf(sqlite3_context *ctx, const char *table, sqlite3_value **v)
{
    const QString language = sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("1") : argText(v[1]);
    scalarResult(ctx,
                 "SELECT coalesce((SELECT description FROM params_name WHERE table_id = ?3 AND record_id = "
                 "CAST(?1 AS INTEGER) AND lang_id = CAST(?2 AS INTEGER)), (SELECT description FROM params_name "
                 "WHERE table_id = ?3 AND record_id = CAST(?1 AS INTEGER) AND lang_id = 1))",
                 {argText(v[0]), language, QLatin1String(table)});
}

void msgTypeName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    msgNameOf(ctx, "ZIZ_TYPE", v);
}

void msgStatusName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    msgNameOf(ctx, "ZIZ_STATUS", v);
}

struct MsgRecord
{
    QJsonValue sender, recipient, events, type, senderEmail, to, body, int1, int2, str1, str2;
};

// Records the message with the events it is about; its id. Nothing is written for an
// unknown type, a missing recipient or an empty text.
qint64 msgRecord(Database &db, qint64 userId, const MsgRecord &m)
{
    const qint64 type = integer(m.type);
    if (type <= 0 || firstRow(db, QStringLiteral("select 1 x from ziz_type where ziz_type_id = :t"), {{"t", type}})
                         .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20580: Ismeretlen üzenettípus!"), -20580);
    // A notice about events to a partner (a repair order's customer notification) is
    // written by the server from the type's template when the sender gives no text.
    const bool eventNotice = !text(m.events).trimmed().isEmpty() && integer(m.recipient) > 0;
    if (!eventNotice && (text(m.to).trimmed().isEmpty() || text(m.body).trimmed().isEmpty()))
        throw DatabaseError(QStringLiteral("ORA-20581: Az üzenethez címzett és szöveg kell!"), -20581);
    const QString body = text(m.body).trimmed().isEmpty()
                             ? text(firstRow(db, QStringLiteral("select template from ziz_type where ziz_type_id = :t"),
                                             {{"t", type}})
                                        .value(QStringLiteral("template")))
                             : text(m.body);
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select ZIZ_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    const qint64 recipient = integer(m.recipient);
    execute(db,
            QStringLiteral("insert into ziz (id, sender_id, recipient_id, ziz_type_id, ziz_status, ziz_recipient, "
                           "ziz_text, sender_email, note_int1, note_int2, note_str1, note_str2, date_new) values "
                           "(:id, :s, :r, :t, 10, :to, :tx, :se, :i1, :i2, :s1, :s2, sysdate)"),
            {{"id", id},
             {"s", integer(m.sender) > 0 ? integer(m.sender) : userId},
             {"r", recipient > 0 ? QJsonValue(recipient) : QJsonValue()},
             {"t", type},
             {"to", text(m.to)},
             {"tx", body},
             {"se", text(m.senderEmail)},
             {"i1", integer(m.int1)},
             {"i2", integer(m.int2)},
             {"s1", text(m.str1)},
             {"s2", text(m.str2)}});
    for (const QString &event : text(m.events).split(u',', Qt::SkipEmptyParts)) {
        const QString key = event.trimmed();
        if (key.isEmpty())
            continue;
        QJsonObject row = firstRow(db, QStringLiteral("select id from ziz_event where event = :e and ziz_type_id = :t"),
                                   {{"e", key}, {"t", type}});
        qint64 eventId = integer(row.value(QStringLiteral("id")));
        if (row.isEmpty()) {
            eventId = nextKey(db, "ziz_event", "id");
            execute(db, QStringLiteral("insert into ziz_event (id, event, ziz_type_id) values (:i, :e, :t)"),
                    {{"i", eventId}, {"e", key}, {"t", type}});
        }
        execute(db, QStringLiteral("insert into ziz_event_lnk (event_id, ziz_id) values (:e, :z)"),
                {{"e", eventId}, {"z", id}});
    }
    return id;
}

QJsonObject msgInsertZiz(Database &db, const ProcedureCall &call)
{
    const MsgRecord m{call.value("pSENDER_ID"),    call.value("pRECIPIENT_ID"), call.value("pEVENTS"),
                      call.value("pZIZ_TYPE_ID"),  call.value("pSENDER_EMAIL"), call.value("pZIZ_RECIPIENT"),
                      call.value("pZIZ_TEXT"),     call.value("pNOTE_INT1"),    call.value("pNOTE_INT2"),
                      call.value("pNOTE_STR1"),    call.value("pNOTE_STR2")};
    return {{QStringLiteral("pID"), msgRecord(db, call.userId, m)}};
}

void setupMessaging(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_ZIZ_TYPE_NAME", 2, SQLITE_UTF8, nullptr, msgTypeName);
    registerSqlFunction(db.handle(), "GET_ZIZ_STATUS", 2, SQLITE_UTF8, nullptr, msgStatusName);
    db.registerProcedure(QStringLiteral("INSERT_ZIZ"), anyRightOf({"customer_editing", "cus_params", "workform_edit", "ncar_func_edit", "ucar_func_edit", "account_mod_customer"}), &msgInsertZiz);
    // An e-mail: its id. A ZIZ: the id of the job that delivers it, first in a list.
    server.registerMethod(QStringLiteral("ziz.write_ziz"), anyRightOf({"customer_editing", "cus_params", "workform_edit", "ncar_func_edit", "ucar_func_edit", "account_mod_customer"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const auto v = [&doc](const char *name) { return doc.value(QLatin1String(name)); };
        const MsgRecord m{v("sender_id"),    v("recipient_id"), v("events"),    v("ziz_type_id"),
                          v("sender_email"), v("ziz_recipient"), v("ziz_text"), v("note_int1"),
                          v("note_int2"),    v("note_str1"),    v("note_str2")};
        const qint64 id = msgRecord(db, ctx.session.userId, m);
        if (integer(v("message_type")) != 1)
            return QJsonValue(id);
        const QString jobId = QStringLiteral("ziz_send-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        execute(db,
                QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) "
                               "values (:j, :u, '[\"running\",\"finished\"]', 0, :r, sysdate)"),
                {{"j", jobId}, {"u", ctx.session.userId}, {"r", QStringLiteral("[%1]").arg(id)}});
        execute(db,
                QStringLiteral("update ziz set ziz_status = 50, date_processed = sysdate, date_sent = sysdate "
                               "where id = :i"),
                {{"i", id}});
        return QJsonValue(QJsonArray{jobId});
    });
}

} // namespace

const AreaRegistration messagingArea("messaging", &setupMessaging);

} // namespace qiro::server
