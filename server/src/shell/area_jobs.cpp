// Background jobs and notifications: "jobs.state" tells a job's state, a job that
// reports "finished" leaves its result on its channel (the job id), and
// "notifications.subscribe" / "notifications.listen" hand those results to the
// user's sessions. Real jobs are started by the areas that offer them; in test mode
// "test.create_job" makes a job that walks through a given list of states.
//
// Also the accounting login check of the main menu: the stored procedure
// UGYI_BEJELENTKEZHET_E answers with the accounting user id of the session's own user.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "serverjobs.h"

#include <QJsonDocument>

namespace qiro::server {

namespace {

QString jsonText(const QJsonValue &value)
{
    // Wrapped in an array so that plain texts and numbers survive the round trip.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

QJsonValue fromJsonText(const QJsonValue &stored)
{
    return QJsonDocument::fromJson(stored.toString().toUtf8()).array().at(0);
}

QString channelArg(const QJsonArray &params, const char *method)
{
    const QJsonValue v = params.at(0);
    if (!v.isString() || v.toString().isEmpty())
        throw RpcError(
            QStringLiteral("%1: the first argument must be a non-empty text").arg(QLatin1String(method)));
    return v.toString();
}

const QString UnknownState = QStringLiteral("unknown");
const QString FinishedState = QStringLiteral("finished");

// The job's state for this ask; the job steps on to its next state. A job of another
// user is as unknown as one that does not exist.
QString jobState(Database &db, FileStore &files, const Session &session, const QString &jobId)
{
    if (!stepJobStatus(db, session, jobId).isEmpty()) {
        advanceJob(db, files, session, jobId);
        return stepJobStatus(db, session, jobId);
    }
    const QList<QJsonObject> rows =
        select(db,
               QStringLiteral("select states, state_pos, result, notified from server_job "
                              "where job_id = :id and user_id = :u"),
               {{"id", jobId}, {"u", session.userId}});
    if (rows.isEmpty())
        return UnknownState;
    const QJsonObject job = rows.first();
    const QJsonArray states =
        QJsonDocument::fromJson(job.value(QStringLiteral("states")).toString().toUtf8()).array();
    if (states.isEmpty())
        return UnknownState;
    const qsizetype pos =
        qBound<qsizetype>(0, qint64(job.value(QStringLiteral("state_pos")).toDouble()), states.size() - 1);
    const QString state = states.at(pos).toString();
    if (pos + 1 < states.size())
        execute(db, QStringLiteral("update server_job set state_pos = :p where job_id = :id"),
                {{"p", qint64(pos + 1)}, {"id", jobId}});
    if (state == FinishedState && job.value(QStringLiteral("notified")).toString() != QLatin1String("y")) {
        const QJsonArray data{QStringLiteral("result"), fromJsonText(job.value(QStringLiteral("result")))};
        execute(
            db,
            QStringLiteral("insert into server_notification (user_id, channel, data) values (:u, :c, :d)"),
            {{"u", session.userId},
             {"c", jobId},
             {"d", QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))}});
        execute(db, QStringLiteral("update server_job set notified = 'y' where job_id = :id"),
                {{"id", jobId}});
    }
    return state;
}

QJsonValue subscribe(Database &db, const Session &session, const QJsonArray &params)
{
    const QString channel = channelArg(params, "notifications.subscribe");
    execute(
        db,
        QStringLiteral("insert or ignore into notification_subscription (user_id, channel) values (:u, :c)"),
        {{"u", session.userId}, {"c", channel}});
    return QJsonValue(true);
}

// The pending notifications of the user's subscribed channels, each handed out once.
QJsonArray takeNotifications(Database &db, qint64 userId)
{
    const QList<QJsonObject> rows = select(
        db,
        QStringLiteral("select n.notification_id, n.channel, n.data from server_notification n, "
                       "notification_subscription s where s.user_id = n.user_id and s.channel = n.channel "
                       "and n.user_id = :u order by n.notification_id"),
        {{"u", userId}});
    QJsonArray out;
    for (const QJsonObject &r : rows) {
        // The job's windows read the sender, the others the channel: both name the job.
        out.append(QJsonObject{
            {QStringLiteral("sender"), r.value(QStringLiteral("channel"))},
            {QStringLiteral("channel"), r.value(QStringLiteral("channel"))},
            {QStringLiteral("data"),
             QJsonDocument::fromJson(r.value(QStringLiteral("data")).toString().toUtf8()).array()}});
        execute(db, QStringLiteral("delete from server_notification where notification_id = :id"),
                {{"id", r.value(QStringLiteral("notification_id"))}});
    }
    return out;
}

// The pending notifications of the subscribed channels. With none, the listen waits up
// to `waitMs` for one (of any of the user's sessions); the jobs take one step per
// listen, not per look while it waits.
QJsonValue listen(Database &db, FileStore &files, RpcContext &ctx, int waitMs)
{
    const Session &session = ctx.session;
    if (select(db, QStringLiteral("select 1 x from notification_subscription where user_id = :u"),
               {{"u", session.userId}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("notifications.listen: no channel is subscribed"), -20960);
    // A look at the user's jobs: each running job of the steps takes its next one.
    advanceRunningJobs(db, files, session);
    const QJsonArray pending = takeNotifications(db, session.userId);
    if (pending.isEmpty() && waitMs > 0) {
        ctx.waitMs = waitMs;
        ctx.ready = [&db, userId = session.userId]() -> std::optional<QJsonValue> {
            const QJsonArray arrived = takeNotifications(db, userId);
            return arrived.isEmpty() ? std::nullopt : std::optional<QJsonValue>(arrived);
        };
        // Finding nothing only reads; what arrived is taken on the writer.
        ctx.readyReads = true;
    }
    return pending;
}

// test.create_job(job id, [states], result): a job of the session's user.
QJsonValue createJob(Database &db, const Session &session, const QJsonArray &params)
{
    const QString jobId = channelArg(params, "test.create_job");
    const QJsonArray states = params.at(1).toArray();
    if (states.isEmpty())
        throw RpcError(QStringLiteral("test.create_job: the states must be a non-empty array of texts"));
    for (const QJsonValue &s : states) {
        if (!s.isString())
            throw RpcError(QStringLiteral("test.create_job: the states must be a non-empty array of texts"));
    }
    const QList<QJsonObject> held =
        select(db, QStringLiteral("select user_id from server_job where job_id = :id"), {{"id", jobId}});
    if (!held.isEmpty() && qint64(held.first().value(QStringLiteral("user_id")).toDouble()) != session.userId)
        throw RpcError(QStringLiteral("test.create_job: the job id is taken"));
    execute(db, QStringLiteral("delete from server_job where job_id = :id"), {{"id", jobId}});
    execute(db, QStringLiteral("delete from server_notification where channel = :id and user_id = :u"),
            {{"id", jobId}, {"u", session.userId}});
    execute(db,
            QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) "
                           "values (:id, :u, :s, 0, :r, sysdate)"),
            {{"id", jobId},
             {"u", session.userId},
             {"s", QString::fromUtf8(QJsonDocument(states).toJson(QJsonDocument::Compact))},
             {"r", jsonText(params.at(2))}});
    return QJsonValue(jobId);
}

// The accounting user id of the login name, -1 when it may not log in to accounting.
// Only the session's own login name is answered: another name gets -1.
QJsonObject accountingLoginAllowed(Database &db, const ProcedureCall &call)
{
    const QString loginName = call.value("pLOGIN_NAME").toString().trimmed();
    qint64 id = -1;
    const QList<QJsonObject> own =
        select(db, QStringLiteral("select username from users where user_id = :u"), {{"u", call.userId}});
    if (!own.isEmpty() && !loginName.isEmpty() &&
        own.first().value(QStringLiteral("username")).toString().compare(loginName, Qt::CaseInsensitive) ==
            0) {
        const QList<QJsonObject> rows = select(
            db,
            QStringLiteral(
                "select accounting_user_id from accounting_user where login_name = :n and deleted is null"),
            {{"n", loginName}});
        if (!rows.isEmpty())
            id = qint64(rows.first().value(QStringLiteral("accounting_user_id")).toDouble());
    }
    return QJsonObject{{QStringLiteral("Result"), id}};
}

void setupJobs(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    // jobs.stop(job id): the caller's job ends; later asks answer "stopped". Another
    // user's job is not the caller's to stop.
    server.registerMethod(QStringLiteral("jobs.stop"), anyUser(AnyUser::OwnSession, "stops the caller's own server job; another user's is refused"), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QString jobId = channelArg(p, "jobs.stop");
        if (!select(db, QStringLiteral("select 1 x from server_job where job_id = :id and user_id <> :u"),
                    {{"id", jobId}, {"u", ctx.session.userId}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("jobs.stop: the job is another user's"), -20900);
        if (stopStepJob(db, ctx.session, jobId))
            return QJsonValue();
        execute(db,
                QStringLiteral("update server_job set states = '[\"stopped\"]', state_pos = 0 "
                               "where job_id = :id and user_id = :u"),
                {{"id", jobId}, {"u", ctx.session.userId}});
        return QJsonValue();
    });
    server.registerMethod(QStringLiteral("jobs.state"), anyUser(AnyUser::OwnSession, "the state of the caller's own server job"), [&db, &files](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(jobState(db, files, ctx.session, channelArg(p, "jobs.state")));
    });
    server.registerMethod(
        QStringLiteral("notifications.subscribe"), anyUser(AnyUser::OwnSession, "the caller's own subscription to a channel"),
        [&db](RpcContext &ctx, const QJsonArray &p) { return subscribe(db, ctx.session, p); });
    server.registerMethod(
        QStringLiteral("notifications.listen"), anyUser(AnyUser::OwnSession, "the caller's own notifications; a look moves the caller's running jobs on a step"),
        [&db, &files, waitMs = server.options().listenWaitMs](RpcContext &ctx, const QJsonArray &) {
            return listen(db, files, ctx, waitMs);
        });
    // Names starting with "test." are answered in test mode only.
    server.registerMethod(QStringLiteral("test.create_job"), anyUser(AnyUser::OwnSession, "test mode only"), [&db](RpcContext &ctx, const QJsonArray &p) {
        return createJob(db, ctx.session, p);
    });

    db.registerProcedure(QStringLiteral("UGYI_BEJELENTKEZHET_E"), anyUser(AnyUser::Lookup, "whether the caller may log in to the accounting"), &accountingLoginAllowed);
}

const AreaRegistration jobsArea("jobs", &setupJobs);

} // namespace

} // namespace qiro::server
