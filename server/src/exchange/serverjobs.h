#pragma once
// The background jobs the data-exchange calls start: a server_job row of the session's
// user that walks through its steps, one step each time it is looked at (jobs.state,
// ClientSupportInterface.get_server_job, notifications.listen), never by the wall clock.
// Each step is notified on the job's channel as {sender, channel, data: [kind, payload]};
// "log" lines are kept in server_job_log. After the last step the result file goes into
// the file store, the job is "finished" and "state" and "result" are notified.
// In test mode a test.fault of kind "job" makes the next jobs whose name, format, file
// type, options or result file hold its match text log its message and fail with its code.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class Database;

namespace qiro::server {

class FileStore;
struct Session;

struct JobStart
{
    // The job kind ("UNI_EXPIMP"), its file format and type, and the direction ("OUT" makes a file).
    QString jobName, fileFormat, formatTypeId, inOut;
    QJsonObject options;
    // Options the job keeps as a plain text (a comma list) instead of a document.
    QString optionsText;
    // [kind, payload] each: "log" text, "filestart" {max, filelen, filename}, "filepos"
    // {max, count, bytecount}, "fileend", "error" code.
    QJsonArray steps;
    // The result file's path in the store and its text ("base64:<data>" for a binary
    // file); no file when the path is empty.
    QString resultFile, resultText;
};

// The new job's id; the job is "running".
QString startJob(Database &db, const Session &session, const JobStart &start);
// Takes one step of the user's running job; nothing for a job that is not running or not
// the user's.
void advanceJob(Database &db, FileStore &files, const Session &session, const QString &jobId);
// Stops the user's running job of the steps ("stopped", notified as "abort" and "state");
// false when the job is not one of the steps.
bool stopStepJob(Database &db, const Session &session, const QString &jobId);
// The user's running jobs each take one step (a listen looks at all of them).
void advanceRunningJobs(Database &db, FileStore &files, const Session &session);
// The job's status when it is a job of the steps; empty otherwise.
QString stepJobStatus(Database &db, const Session &session, const QString &jobId);
// Queues a notification of the user on a channel.
void notify(Database &db, qint64 userId, const QString &channel, const QJsonArray &data);

} // namespace qiro::server
