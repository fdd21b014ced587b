// What the browser of sent messages calls on the server: the event text of a message
// in its list (get_ziz_event_text), the resending of chosen messages as a server job
// (ziz.send_ziz_job) and their deletion (ziz.delete_ziz, status 99).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_ziz_event_text(event key, message type): the event as the list shows it, the key
// after the name of what it stands for; null without a key.
void smEventText(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (argc != 2 || sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString key = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v[0]))).trimmed();
    if (key.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    QString kind;
    switch (sqlite3_value_int(v[1])) {
    case 1:
    case 8:
        kind = QStringLiteral("Munkalap");
        break;
    case 4:
    case 11:
        kind = QStringLiteral("Új jármű karton");
        break;
    case 5:
    case 6:
    case 12:
    case 13:
        kind = QStringLiteral("Vevői rendelés");
        break;
    default:
        kind = QStringLiteral("Esemény");
        break;
    }
    const QByteArray text = (kind + QStringLiteral(": ") + key).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QList<qint64> smIds(const QJsonValue &value)
{
    QList<qint64> ids;
    for (const QJsonValue &v : value.toArray())
        if (integer(v) > 0)
            ids << integer(v);
    if (ids.isEmpty())
        throw RpcError(QStringLiteral("no message given"));
    return ids;
}

void setupSentMessages(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_ZIZ_EVENT_TEXT", 2, SQLITE_UTF8, nullptr, smEventText);
    // The messages go back to "recorded" for the gateway; the job has finished at once.
    server.registerMethod(QStringLiteral("ziz.send_ziz_job"), anyRightOf({"customer_editing", "cus_params", "workform_edit", "ncar_func_edit", "ucar_func_edit", "account_mod_customer"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QList<qint64> ids = smIds(p.at(0));
        int queued = 0;
        for (qint64 id : ids) {
            if (firstRow(db, QStringLiteral("select 1 x from ziz where id = :i and ziz_status <> 99"), {{"i", id}})
                    .isEmpty())
                continue;
            execute(db,
                    QStringLiteral("update ziz set ziz_status = 10, date_processed = null, date_sent = null, "
                                   "date_failed = null where id = :i"),
                    {{"i", id}});
            ++queued;
        }
        const QString jobId = QStringLiteral("ziz-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject result{{QStringLiteral("queued"), queued}};
        execute(db,
                QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) "
                               "values (:id, :u, '[\"finished\"]', 0, :r, sysdate)"),
                {{"id", jobId},
                 {"u", ctx.session.userId},
                 {"r", QString::fromUtf8(QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact))}});
        return QJsonValue(QJsonArray{jobId});
    });
    server.registerMethod(QStringLiteral("ziz.delete_ziz"), anyRightOf({"customer_editing", "cus_params", "workform_edit", "ncar_func_edit", "ucar_func_edit", "account_mod_customer"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 status = integer(p.at(1).toObject().value(QStringLiteral("ziz_status")));
        if (status != 99)
            throw RpcError(QStringLiteral("ziz_status: only 99 deletes"));
        for (qint64 id : smIds(p.at(0)))
            execute(db, QStringLiteral("update ziz set ziz_status = 99 where id = :i"), {{"i", id}});
        return QJsonValue();
    });
}

const AreaRegistration sentMessagesArea("workers.partners.sentmessages", &setupSentMessages);

} // namespace

} // namespace qiro::server
