// Labour lines the repair order adds in batches on the reference server:
// write_work_item_by_prodtimes writes one labour line of the recorded productive times
// chosen for a job, each worker with his hours.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace qiro::server {

namespace {

// The type tag follows the JSON value: a string goes as CHAR, anything else, null included, as
// NUMBER.
ProcedureParam mjParam(const char *name, const QJsonValue &value)
{
    return ProcedureParam{QString::fromLatin1(name), value.isString() ? QStringLiteral("CHAR") : QStringLiteral("NUMBER"),
                          QStringLiteral("IN"), value};
}

// Puts the parameters shared by the lines made here before the caller's own and returns the new
// line's id, which the worker rows need.
qint64 mjInsertItem(Database &db, qint64 userId, qint64 job, QList<ProcedureParam> params)
{
    ProcedureCall insert;
    insert.name = QStringLiteral("INSERT_JOBITEM");
    insert.userId = userId;
    insert.params = {mjParam("pJOB_ID", job), mjParam("pDISCOUNT", 0), mjParam("pWKSTAT_ID", 2)};
    insert.params += params;
    return integer(db.callProcedure(insert).value(QStringLiteral("pWITEM_ID")));
}

// The refusals thrown here all come before the first write, so a call they reject leaves neither a
// line nor worker rows.
QJsonObject mjWriteItemByProdtimes(Database &db, const ProcedureCall &call)
{
    const qint64 job = integer(call.value("pjob_id"));
    const QJsonObject jobRow =
        firstRow(db, QStringLiteral("select description from job where job_id = :j"), {{"j", job}});
    if (jobRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    QJsonArray binds;
    QStringList marks;
    // Empty parts are dropped, so "12,,15," gives 12 and 15; a part holding only a space is not
    // empty and fails the conversion.
    for (const QString &part : text(call.value("pt_ids")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás produktív idő azonosító: %1").arg(part), -20900);
        // Numbered from the binds gathered so far: two ids give ":p1,:p2". Only these made-up
        // names enter the statement's text, the ids themselves are bound.
        const QString name = QStringLiteral("p%1").arg(binds.size() + 1);
        marks << u':' + name;
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), id}});
    }
    if (binds.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs kiválasztott produktív idő."), -20900);
    // Added after the empty check, which it would otherwise defeat. In the query it drops ids of
    // other jobs without an error, as the other conditions drop deleted and unfinished times. An
    // id sent twice counts once. Without recorded hours, 08:00 to 09:30 is 0.0625 day, times 24
    // makes 1.5 hours.
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("job")}, {QStringLiteral("value"), job}});
    // The hours of each worker: as recorded, else from the start and the end.
    const QList<QJsonObject> workers = rowsOf(db.executeQuery(
        QStringLiteral("select cus_link_id, round(sum(coalesce(hours, (julianday(w_end) - julianday(w_start)) * 24)), 2) "
                       "hours from productive_times where pt_id in (%1) and job_id = :job and deleted is null and "
                       "w_end is not null group by cus_link_id order by cus_link_id")
            .arg(marks.join(u',')),
        binds));
    // Sums the hours already rounded per worker, so the line's quantity agrees with its worker
    // rows: two workers with 1 hour 20 minutes each give 1.33 + 1.33 = 2.66, not 2.67.
    double total = 0;
    for (const QJsonObject &w : workers)
        total += w.value(QStringLiteral("hours")).toDouble();
    if (workers.isEmpty() || total <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A kiválasztott produktív időknek nincs ideje."), -20900);
    const QJsonObject cat = firstRow(db, QStringLiteral("select hourprice, tax_id from labour_category where cat_id = :c"),
                                     {{"c", call.value("pcat_id")}});
    // Must run before the worker rows, which carry the id it returns. The second rounding only
    // clears the binary remainder left by adding doubles.
    const qint64 item = mjInsertItem(db, call.userId, job,
                                     {mjParam("pWITYPE_ID", 2),
                                      mjParam("pDESCRIPTION", jobRow.value(QStringLiteral("description"))),
                                      mjParam("pQUANTITY", std::round(total * 100) / 100),
                                      mjParam("pPRICE", cat.value(QStringLiteral("hourprice"))),
                                      mjParam("pCAT_ID", call.value("pcat_id")),
                                      mjParam("pTAX_ID", cat.value(QStringLiteral("tax_id"))),
                                      mjParam("PFCJ_CODE", QStringLiteral("L"))});
    // One row per worker, since the query grouped the times; several times of one worker arrive
    // here as a single sum.
    for (const QJsonObject &w : workers)
        execute(db,
                QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) values "
                               "(:i, :w, :l, :h)"),
                {{"i", nextKey(db, "labour_worker", "labour_worker_id")},
                 {"w", item},
                 {"l", w.value(QStringLiteral("cus_link_id"))},
                 {"h", w.value(QStringLiteral("hours"))}});
    return {{QStringLiteral("pwitem_id"), item}};
}

void setupRepairMenuJobs(AppServer &server)
{
    Database &db = server.database();
    // The editing right is asked for here; the handler has no check of its own, so registering it
    // under another name must bring the right along.
    db.registerProcedure(QStringLiteral("write_work_item_by_prodtimes"), anyRightOf({"workform_edit"}), &mjWriteItemByProdtimes);
}

} // namespace

const AreaRegistration repairMenuJobsArea("repairorder.menujobs", &setupRepairMenuJobs);

} // namespace qiro::server
