// The server-job calls of the data-exchange windows: a job's status, options and log,
// closing a job, and in test mode starting a job of given steps.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filedoors.h"
#include "filestore.h"
#include "servererror.h"
#include "serverjobs.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace qiro::server {

namespace {

// Several queries below spell 'running' and 'finished' out in their SQL text, so a change of these
// two values must be made there as well.
const QString Running = QStringLiteral("running");
const QString Finished = QStringLiteral("finished");

// Takes an array or an object. A value of another kind is written as an empty object, "{}", since
// toObject() gives an empty one for it.
QString jsonText(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Gives the list filters one form: a number becomes its whole-number text (12.0 gives "12"), a
// text is trimmed, and a blank or missing value becomes null, which the query reads as "no
// filter".
QJsonValue nullIfEmpty(const QJsonValue &v)
{
    const QString given = v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString().trimmed();
    return given.isEmpty() ? QJsonValue() : QJsonValue(given);
}

// Text that is empty or not JSON gives a null document, whose object() and array() are empty, so
// callers need no check of their own.
QJsonDocument parsed(const QJsonValue &stored)
{
    return QJsonDocument::fromJson(stored.toString().toUtf8());
}

// A job's options as it keeps them: a document, or a plain text such as a comma list.
QJsonValue jobOptions(const QJsonValue &stored)
{
    // An empty text counts as an empty object, so the client still gets an object for a job
    // without options. A list such as "3,5,8" is not a JSON object and goes back unchanged as
    // text.
    const QJsonDocument document = parsed(stored);
    if (document.isObject() || stored.toString().isEmpty())
        return document.object();
    return stored.toString();
}

// Clients may send the id as a number or as text. A number goes through qint64 so that a large id
// is not written with an exponent. The method name serves the error message alone.
QString jobArg(const QJsonArray &params, const char *method)
{
    const QJsonValue v = params.at(0);
    const QString id = v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString();
    if (id.isEmpty())
        throw RpcError(QStringLiteral("%1: the first argument must be a job id").arg(QLatin1String(method)));
    return id;
}

// The user's job of the steps; another user's job is as unknown as one that does not exist.
QJsonObject ownJob(Database &db, const Session &session, const QString &jobId, const char *method)
{
    // A row without a status is refused as well; the job list leaves such rows out in the same
    // way.
    const QJsonObject job = firstRow(
        db,
        QStringLiteral("select * from server_job where job_id = :id and user_id = :u and status is not null"),
        {{"id", jobId}, {"u", session.userId}});
    if (job.isEmpty())
        throw DatabaseError(QStringLiteral("%1: no such job: %2").arg(QLatin1String(method), jobId), -20900);
    return job;
}

// The new line's number is the count of the job's lines plus one, giving 1, 2, 3 and so on.
// get_job_log sorts by it, so the order holds as long as single lines are not deleted.
void appendLog(Database &db, const QString &jobId, const QString &line)
{
    const qint64 next =
        integer(firstRow(db, QStringLiteral("select count(*) n from server_job_log where job_id = :id"),
                         {{"id", jobId}})
                    .value(QStringLiteral("n"))) +
        1;
    execute(db, QStringLiteral("insert into server_job_log (job_id, line_no, text) values (:id, :n, :t)"),
            {{"id", jobId}, {"n", next}, {"t", line}});
}

// The common end of finished, failed and stopped jobs. The row is updated before the two notices
// are added, so whoever reacts to them finds the final status. An empty file name is stored as
// null, which keeps the job out of restoreResultFiles, but is sent as an empty text in the result
// notice.
void endJob(Database &db, const Session &session, const QString &jobId, const QString &status,
            const QString &fileName)
{
    execute(
        db,
        QStringLiteral("update server_job set status = :s, state = :s, end_date = sysdate, file_name = :f, "
                       "states = :states, state_pos = 0 where job_id = :id"),
        {{"s", status},
         {"f", fileName.isEmpty() ? QJsonValue() : QJsonValue(fileName)},
         {"states", jsonText(QJsonArray{status})},
         {"id", jobId}});
    notify(db, session.userId, jobId, {QStringLiteral("state"), QJsonValue()});
    notify(db, session.userId, jobId,
           {QStringLiteral("result"),
            QJsonObject{{QStringLiteral("outcome"), status}, {QStringLiteral("file_name"), fileName}}});
}


// A date bound of the job list, sent as "yyyy.mm.dd hh:mm:ss"; empty for an open end.
QJsonValue jobListDate(const QJsonValue &v, const char *what)
{
    const QString given = v.toString().trimmed();
    if (given.isEmpty())
        return QJsonValue();
    // The whole pattern must be present: a day without a time is refused rather than taken as
    // midnight.
    const QDateTime at = QDateTime::fromString(given, QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!at.isValid())
        throw RpcError(QStringLiteral("expimp.expimp_jobs: the %1 must be \"yyyy.mm.dd hh:mm:ss\": %2")
                           .arg(QLatin1String(what), given));
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The path is split at its last slash: "out/a/b.xml" goes to the folder "out/a" under the name
// "b.xml". Without a slash the position is -1, so the folder is empty and the whole path is the
// name.
void writeResultFile(FileStore &files, const QString &path, const QString &content)
{
    const int slash = int(path.lastIndexOf(u'/'));
    // A text "base64:<data>" stands for a binary result (an archive).
    static const QLatin1String binary("base64:");
    // The prefix is cut off before decoding, so "base64:QUI=" writes the two bytes "AB". Other
    // content is written as UTF-8 text.
    files.write(slash < 0 ? QString() : path.left(slash), path.mid(slash + 1),
                content.startsWith(binary) ? QByteArray::fromBase64(content.mid(binary.size()).toLatin1())
                                           : content.toUtf8());
}

// A finished job's result file that the store lacks (a new store beside seeded jobs) is
// written again from the text the job keeps.
void restoreResultFiles(Database &db, FileStore &files)
{
    // A file the store already has is left as it is, so a restart does not overwrite it. The test
    // on file_name picks jobs that ended with a file, as endJob sets that column from the name it
    // is given.
    for (const QJsonObject &job :
         select(db, QStringLiteral("select file_name, result_text from server_job where status = 'finished' and "
                                   "file_name is not null and result_text is not null")))
        if (const QString name = text(job.value(QStringLiteral("file_name"))); !files.exists(name))
            writeResultFile(files, name, text(job.value(QStringLiteral("result_text"))));
}

// The job faults that test.fault queues (kind "job"): the next `count` jobs whose name,
// format, file type, options or result file hold the match text log the fault's message
// at their first look and fail at the next. They live in a temporary table of the
// connection, made only by a server in test mode, as the jobs are started where only the
// database is at hand.
void makeJobFaultTable(Database &db)
{
    // The integer primary key is filled by SQLite with rising numbers, and takeJobFault reads the
    // faults in that order.
    execute(db, QStringLiteral("create temp table if not exists server_job_fault (fault_no integer primary key, "
                               "match text, message text, code integer, count integer not null)"));
}

// startJob also runs where the table was never made, and a query on a missing table is an error,
// so its presence is looked up first. SQLite lists temporary tables in sqlite_temp_master, not in
// sqlite_master.
bool hasJobFaultTable(Database &db)
{
    return !firstRow(db, QStringLiteral("select 1 x from sqlite_temp_master where type = 'table' and "
                                        "name = 'server_job_fault'"))
                .isEmpty();
}

// What startJob needs to build the two steps of a faulted job: the line to log and the code to
// fail with.
struct JobFault
{
    QString message;
    qint64 code = 0;
};

// Finds the first queued fault that fits the job and uses up one of its counts. A job takes at
// most one fault; without a fitting one the queue stays unchanged.
std::optional<JobFault> takeJobFault(Database &db, const JobStart &start)
{
    if (!hasJobFaultTable(db))
        return std::nullopt;
    // The fields are joined by line breaks so that a match text cannot hit across the end of one
    // field and the start of the next. The search is case-sensitive and finds parts of words.
    const QString job = QStringList{start.jobName, start.fileFormat, start.formatTypeId, jsonText(start.options),
                                    start.resultFile}
                            .join(u'\n');
    for (const QJsonObject &fault :
         select(db, QStringLiteral("select fault_no, match, message, code, count from server_job_fault "
                                   "order by fault_no"))) {
        const QString match = text(fault.value(QStringLiteral("match")));
        // A fault without a match text fits every job.
        if (!match.isEmpty() && !job.contains(match))
            continue;
        const qint64 no = integer(fault.value(QStringLiteral("fault_no")));
        // The row goes with its last use: a count of 2 becomes 1 for the first fitting job, and
        // the second job deletes it. The message and code read below come from the row already
        // fetched, so the delete does not touch them.
        if (integer(fault.value(QStringLiteral("count"))) <= 1)
            execute(db, QStringLiteral("delete from server_job_fault where fault_no = :n"), {{"n", no}});
        else
            execute(db, QStringLiteral("update server_job_fault set count = count - 1 where fault_no = :n"),
                    {{"n", no}});
        const QString message = text(fault.value(QStringLiteral("message")));
        const qint64 code = integer(fault.value(QStringLiteral("code")));
        // Code 0 stands for "none given" and becomes -20900, so the error step has a code to
        // report.
        return JobFault{message.isEmpty() ? QStringLiteral("The job failed") : message, code ? code : -20900};
    }
    return std::nullopt;
}

// test.fault hands the faults of kind "job" to the jobs and the others on to the faults of
// the requests; no argument clears both.
RpcHandler jobFaults(Database &db, RpcHandler requestFaults)
{
    // The wrapped handler is held by value because the returned one is called long after this
    // function has ended.
    return [&db, requestFaults](RpcContext &ctx, const QJsonArray &params) -> QJsonValue {
        QJsonArray others;
        QList<QJsonObject> jobs;
        for (const QJsonValue &v : params) {
            const QJsonObject o = v.toObject();
            // The kind is compared without regard to case. An entry without a kind goes to the
            // request faults.
            if (o.value(QStringLiteral("kind")).toString().compare(QLatin1String("job"), Qt::CaseInsensitive) != 0) {
                others.append(v);
                continue;
            }
            // This loop only sorts and checks, so one bad count refuses the whole call before any
            // fault is stored or cleared. A missing count means 1.
            if (o.value(QStringLiteral("count")).toInt(1) < 1)
                throw RpcError(QStringLiteral("test.fault: count must be positive"));
            jobs << o;
        }
        if (params.isEmpty())
            execute(db, QStringLiteral("delete from server_job_fault"));
        QJsonValue answer(true);
        // A call with job faults alone must not be passed on: the other handler would get an empty
        // list, which means "clear". The answer is then plain true.
        if ((params.isEmpty() || !others.isEmpty()) && requestFaults)
            answer = requestFaults(ctx, others);
        // Job faults are stored last, so an exception from the request handler leaves none of them
        // queued.
        for (const QJsonObject &o : jobs)
            execute(db,
                    QStringLiteral("insert into server_job_fault (match, message, code, count) values "
                                   "(:m, :t, :c, :n)"),
                    {{"m", o.value(QStringLiteral("match")).toString()},
                     {"t", o.value(QStringLiteral("message")).toString()},
                     {"c", o.value(QStringLiteral("code")).toInt(0)},
                     {"n", o.value(QStringLiteral("count")).toInt(1)}});
        return answer;
    };
}

} // namespace

// Adds one row for the user. The jobs use their job id as the channel and a pair of kind and
// payload as the data, such as ["state", null].
void notify(Database &db, qint64 userId, const QString &channel, const QJsonArray &data)
{
    execute(db,
            QStringLiteral("insert into server_notification (user_id, channel, data) values (:u, :c, :d)"),
            {{"u", userId}, {"c", channel}, {"d", jsonText(data)}});
}

// Only records the job and returns its id; no step runs here. Each later call of advanceJob
// carries out one step, so a job moves on as it is looked at.
QString startJob(Database &db, const Session &session, const JobStart &given)
{
    // Worked on as a copy, since a queued fault replaces the steps and the result file of the
    // request.
    JobStart start = given;
    if (const std::optional<JobFault> fault = takeJobFault(db, given)) {
        // A faulted job logs the fault and fails with its code; it makes no file.
        start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), fault->message},
                                 QJsonArray{QStringLiteral("error"), fault->code}};
        start.resultFile.clear();
        start.resultText.clear();
    }
    // A job's output is its user's: another user's job never writes over it.
    if (!start.resultFile.isEmpty()) {
        // The path is brought to one form before the owner is looked up, so that different
        // spellings of a file find the same owner: "/out//x/../a.csv" becomes "out/a.csv". An
        // owner of 0 counts as nobody's, and users may write over their own output.
        const qint64 owner = jobOutputOwner(db, QDir::cleanPath(start.resultFile).remove(QRegularExpression(QStringLiteral("^/+"))));
        if (owner != 0 && owner != session.userId)
            throw SecurityError(
                QStringLiteral("Access denied: the file %1 is another user's job output").arg(start.resultFile), -20403);
    }
    // Drawn after the ownership check, so a refused start uses up no job number.
    const QString jobId =
        QString::number(integer(firstRow(db, QStringLiteral("select SERVER_JOB_SEQ.NEXTVAL id from dual"))
                                    .value(QStringLiteral("id"))));
    // State and status start out equal, and step_pos 0 points at the first step. A given
    // optionsText is stored as it stands in place of the options object; jobOptions can read back
    // both forms.
    execute(db,
            QStringLiteral(
                "insert into server_job (job_id, user_id, states, state_pos, created, job_name, file_format, "
                "format_type_id, in_out, start_date, state, status, terminal, logfile_encoding, options, "
                "steps, step_pos, result_file, result_text) values (:id, :u, :states, 0, sysdate, :name, "
                ":format, :type, :inout, sysdate, :status, :status, :terminal, 'UTF-8', :options, :steps, 0, "
                ":rfile, :rtext)"),
            {{"id", jobId},
             {"u", session.userId},
             {"states", jsonText(QJsonArray{Running})},
             {"name", start.jobName},
             {"format", start.fileFormat},
             {"type", start.formatTypeId},
             {"inout", start.inOut},
             {"status", Running},
             {"terminal", QString::number(session.terminalId)},
             {"options", start.optionsText.isEmpty() ? jsonText(start.options) : start.optionsText},
             {"steps", jsonText(start.steps)},
             {"rfile", start.resultFile.isEmpty() ? QJsonValue() : QJsonValue(start.resultFile)},
             {"rtext", start.resultText}});
    return jobId;
}

// Does one step per call and needs one more call to finish. With two log steps, the first call
// moves step_pos from 0 to 1, the second from 1 to 2, and the third finds no step left, writes the
// result file and ends the job. A job without steps finishes at its first call.
void advanceJob(Database &db, FileStore &files, const Session &session, const QString &jobId)
{
    const QJsonObject job =
        firstRow(db,
                 QStringLiteral("select steps, step_pos, result_file, result_text from server_job "
                                "where job_id = :id and user_id = :u and status = 'running'"),
                 {{"id", jobId}, {"u", session.userId}});
    // An unknown job, another user's or one no longer running is passed over silently, so callers
    // may ask at every look without checking the status first.
    if (job.isEmpty())
        return;
    const QJsonArray steps = parsed(job.value(QStringLiteral("steps"))).array();
    const qint64 pos = integer(job.value(QStringLiteral("step_pos")));
    if (pos < steps.size()) {
        const QJsonArray step = steps.at(pos).toArray();
        const QString kind = step.at(0).toString();
        if (kind == QLatin1String("log"))
            appendLog(db, jobId, step.at(1).toString());
        // The position is stored for every kind of step, so none runs twice. Kinds other than
        // "log" and "error" have no effect of their own here beyond the notice sent to the user.
        execute(db, QStringLiteral("update server_job set step_pos = :p where job_id = :id"),
                {{"p", pos + 1}, {"id", jobId}});
        notify(db, session.userId, jobId, step);
        // An error step ends the job at once: steps after it never run and no result file is
        // written. A job with a queued fault logs its message at the first look and comes here at
        // the second.
        if (kind == QLatin1String("error")) {
            appendLog(db, jobId, QStringLiteral("Error %1").arg(text(step.at(1))));
            endJob(db, session, jobId, QStringLiteral("failed"), QString());
        }
        return;
    }
    // The file is written before the job is marked finished, so a finished job's file can be
    // fetched right away. If writing throws, the job is not ended here and still counts as
    // running.
    const QString resultFile = text(job.value(QStringLiteral("result_file")));
    if (!resultFile.isEmpty())
        writeResultFile(files, resultFile, text(job.value(QStringLiteral("result_text"))));
    endJob(db, session, jobId, Finished, resultFile);
}

// The answer tells whether the user has such a job, not whether it was stopped now: for a job that
// has already ended it is true and nothing changes.
bool stopStepJob(Database &db, const Session &session, const QString &jobId)
{
    const QString status = stepJobStatus(db, session, jobId);
    if (status.isEmpty())
        return false;
    if (status == Running) {
        appendLog(db, jobId, QStringLiteral("Stopped by the user"));
        // The abort notice goes out before the state and result notices of endJob. The empty file
        // name means a stopped job leaves no result, even if all its steps were done.
        notify(db, session.userId, jobId, {QStringLiteral("abort"), QJsonValue()});
        endJob(db, session, jobId, QStringLiteral("stopped"), QString());
    }
    return true;
}

// Moves each running job of the session's user on by one step. The list is read in full first,
// because advancing a job can change the status the query selects by.
void advanceRunningJobs(Database &db, FileStore &files, const Session &session)
{
    const QList<QJsonObject> jobs =
        select(db,
               QStringLiteral(
                   "select job_id from server_job where user_id = :u and status = 'running' order by job_id"),
               {{"u", session.userId}});
    for (const QJsonObject &job : jobs)
        advanceJob(db, files, session, text(job.value(QStringLiteral("job_id"))));
}

// An empty text means the user has no such job; stopStepJob relies on that to answer false.
QString stepJobStatus(Database &db, const Session &session, const QString &jobId)
{
    return text(firstRow(db,
                         QStringLiteral("select status from server_job where job_id = :id and user_id = :u"),
                         {{"id", jobId}, {"u", session.userId}})
                    .value(QStringLiteral("status")));
}

namespace {

// Lost result files are restored before the methods are registered. In test mode the fault table
// is made before test.fault is wrapped, since the wrapper writes to that table without checking
// for it.
void setupServerJobs(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    restoreResultFiles(db, files);
    if (server.options().testMode) {
        makeJobFaultTable(db);
        server.wrapMethod(QStringLiteral("test.fault"),
                          [&db](RpcHandler requestFaults) { return jobFaults(db, std::move(requestFaults)); });
    }
    server.registerMethod(
        QStringLiteral("ClientSupportInterface.get_server_job"), anyUser(AnyUser::OwnSession, "the state of the caller's own server job (another's is refused); a look moves it on a step"),
        [&db, &files](RpcContext &ctx, const QJsonArray &p) {
            const QString id = jobArg(p, "get_server_job");
            // advanceJob would pass over an unknown id without a word, so this call raises the
            // error first.
            ownJob(db, ctx.session, id, "get_server_job");
            advanceJob(db, files, ctx.session, id);
            // The row is read again because the step just taken may have ended the job; the look
            // that finishes a job already reports it as finished.
            const QJsonObject job = ownJob(db, ctx.session, id, "get_server_job");
            return QJsonValue(QJsonObject{
                {QStringLiteral("status"), job.value(QStringLiteral("status"))},
                {QStringLiteral("logfile_encoding"), job.value(QStringLiteral("logfile_encoding"))},
                {QStringLiteral("options"), jobOptions(job.value(QStringLiteral("options")))}});
        });
    // The whole log as one text; the encoding argument names how the client reads it and
    // changes nothing here (the log is kept as text).
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_job_log"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx,
                                                                                      const QJsonArray &p) {
        // Reading the log does not move the job on, so it shows the lines of the steps taken so
        // far.
        const QString id = jobArg(p, "get_job_log");
        ownJob(db, ctx.session, id, "get_job_log");
        QStringList lines;
        for (const QJsonObject &row :
             select(db, QStringLiteral("select text from server_job_log where job_id = :id order by line_no"),
                    {{"id", id}}))
            lines << text(row.value(QStringLiteral("text")));
        return QJsonValue(lines.join(u'\n'));
    });
    server.registerMethod(
        QStringLiteral("ClientSupportInterface.close_server_job"), anyUser(AnyUser::OwnSession, "closes the caller's own server job"),
        [&db](RpcContext &ctx, const QJsonArray &p) {
            const QString id = jobArg(p, "close_server_job");
            ownJob(db, ctx.session, id, "close_server_job");
            // The client may name the closing status itself; without one it is "terminated".
            const QString status =
                p.at(1).toString().isEmpty() ? QStringLiteral("terminated") : p.at(1).toString();
            // Any status other than 'running' keeps advanceJob from taking further steps. A job
            // that had already ended keeps its end date, and no notice is sent, unlike in endJob.
            execute(db,
                    QStringLiteral("update server_job set status = :s, state = :s, states = :states, "
                                   "state_pos = 0, end_date = nvl(end_date, sysdate) where job_id = :id"),
                    {{"s", status}, {"states", jsonText(QJsonArray{status})}, {"id", id}});
            return QJsonValue();
        });
    // expimp.expimp_jobs(job id, start from, start to, format keys, file name, states,
    // file-type keys): the user's jobs as a data set; each empty argument leaves its
    // filter out, the key lists are comma texts.
    // Asked for one job, the list is a look at it: a running job of steps takes its next step.
    server.registerMethod(QStringLiteral("expimp.expimp_jobs"), anyUser(AnyUser::OwnSession, "the caller's own server jobs"), [&db, &files](RpcContext &ctx, const QJsonArray &p) {
        // advanceJob selects by user as well, so another user's id moves nothing, and the query
        // below then returns no rows for it.
        if (const QJsonValue jid = nullIfEmpty(p.at(0)); jid.isString())
            advanceJob(db, files, ctx.session, jid.toString());
        // The key lists are searched with a comma on both sides, so the key 1 is found in "1,5"
        // but not in "12,5". A filter on the file name drops jobs that have none yet, since a
        // comparison with null does not hold.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select j.job_id jid, nvl(f.description, j.file_format) file_format, j.file_name, j.start_date, "
                "j.end_date, nvl(s.description, j.state) state, j.terminal computer, u.username, j.status, "
                "j.in_out, j.job_name, j.logfile_encoding from server_job j "
                "join users u on u.user_id = j.user_id "
                "left join file_format_head f on f.format_head_id = j.file_format "
                "left join params_name s on s.table_id = 'SERVER_JOBS_STATE' and s.lang_id = 1 "
                "and s.record_guid = j.status "
                "where j.user_id = :u and j.status is not null "
                "and (:jid is null or j.job_id = :jid) "
                "and (:dfrom is null or j.start_date >= :dfrom) and (:dto is null or j.start_date <= :dto) "
                "and (:formats is null or instr(',' || :formats || ',', ',' || j.file_format || ',') > 0) "
                "and (:fname is null or instr(lower(j.file_name), lower(:fname)) > 0) "
                "and (:states is null or instr(',' || :states || ',', ',' || j.status || ',') > 0) "
                "and (:types is null or instr(',' || :types || ',', ',' || j.format_type_id || ',') > 0) "
                "order by j.start_date, j.job_id"),
            bindList({{"u", ctx.session.userId},
                      {"jid", nullIfEmpty(p.at(0))},
                      {"dfrom", jobListDate(p.at(1), "start-from")},
                      {"dto", jobListDate(p.at(2), "start-to")},
                      {"formats", nullIfEmpty(p.at(3))},
                      {"fname", nullIfEmpty(p.at(4))},
                      {"states", nullIfEmpty(p.at(5))},
                      {"types", nullIfEmpty(p.at(6))}})));
    });
    // test.start_job(kind, options, steps, result file, result text): a job of the steps.
    server.registerMethod(QStringLiteral("test.start_job"), anyUser(AnyUser::OwnSession, "test mode only"), [&db](RpcContext &ctx, const QJsonArray &p) {
        JobStart start;
        start.jobName = p.at(0).toString();
        start.options = p.at(1).toObject();
        start.steps = p.at(2).toArray();
        start.resultFile = p.at(3).toString();
        start.resultText = p.at(4).toString();
        // A job that leaves a result file counts as an export, any other as an import.
        start.inOut = start.resultFile.isEmpty() ? QStringLiteral("IN") : QStringLiteral("OUT");
        // advanceJob takes the first element of a step as its kind. A bad list is refused before
        // startJob, so it stores no job and uses up no queued fault.
        for (const QJsonValue &step : start.steps)
            if (!step.isArray() || !step.toArray().at(0).isString())
                throw RpcError(QStringLiteral("test.start_job: each step must be [kind, payload]"));
        // The answer is the pair of job id and status, the latter "running" even for a job without
        // steps, which ends at its first look.
        return QJsonValue(QJsonArray{startJob(db, ctx.session, start), Running});
    });
}

// Gives the setup function to the registry under the area's name when the program starts.
const AreaRegistration serverJobsArea("serverjobs", &setupServerJobs);

} // namespace

} // namespace qiro::server
