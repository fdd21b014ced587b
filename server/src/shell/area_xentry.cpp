// The diagnostic-system interface of the repair orders, as a stand-in on the demo data:
// unpaired work orders of a VIN are offered, a repair order is paired with one (or with
// a new one), and changes made on both sides come back as conflicts until the dealer
// settles them. Also the system brands the main menu creates.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

QString xentryVin(Database &db, const QJsonObject &doc)
{
    const QString vin = text(doc.value(QStringLiteral("vin_number")));
    if (!vin.isEmpty())
        return vin;
    return text(firstRow(db,
                         QStringLiteral("select c.vin_number from workform w, car c "
                                        "where c.car_id = w.car_id and w.wkf_id = :w"),
                         {{"w", integer(doc.value(QStringLiteral("wkfid")))}})
                    .value(QStringLiteral("vin_number")));
}

// Pairs the repair order with the job (a new one when none is named) and answers the
// first change still to settle, if any.
QJsonValue xentrySend(Database &db, const QJsonObject &doc)
{
    const qint64 order = integer(doc.value(QStringLiteral("wkfid")));
    QString job = text(doc.value(QStringLiteral("JobId")));
    if (job.isEmpty()) {
        job = QStringLiteral("J-%1").arg(
            integer(firstRow(db, QStringLiteral("select count(*) + 2001 n from xentry_job"))
                        .value(QStringLiteral("n"))));
        execute(
            db,
            QStringLiteral("insert into xentry_job (job_id, vin_number, creation_date, description, wkf_id) "
                           "values (:j, :v, sysdate, 'DMS munkalap', :w)"),
            {{"j", job}, {"v", xentryVin(db, doc)}, {"w", order}});
    } else if (firstRow(db, QStringLiteral("select 1 f from xentry_job where job_id = :j"), {{"j", job}})
                   .isEmpty()) {
        // The system answers a work order it does not know with its error object.
        return QJsonObject{{QStringLiteral("error"),
                            QJsonObject{{QStringLiteral("ErrorId"), QStringLiteral("WO-404")},
                                        {QStringLiteral("ErrorText"), QStringLiteral("Work order not found")},
                                        {QStringLiteral("TechnicalDetails"), job},
                                        {QStringLiteral("remediation"),
                                         QStringLiteral("Párosítsa újra a munkalapot.")}}}};
    } else {
        execute(db, QStringLiteral("update xentry_job set wkf_id = :w where job_id = :j"),
                {{"w", order}, {"j", job}});
    }
    // The repair order keeps its work order, whose page the dealer opens in the browser.
    execute(db,
            QStringLiteral("update xentry_job set browser_url = 'https://xentry.invalid/workorder/' || job_id "
                           "where job_id = :j and browser_url is null"),
            {{"j", job}});
    execute(db, QStringLiteral("update workform set xentry_id = :j where wkf_id = :w"), {{"j", job}, {"w", order}});
    // An invoiced order reported finished closes its work order on the system's side.
    if (text(doc.value(QStringLiteral("proc_type"))) == QLatin1String("FinishOrder"))
        execute(db, QStringLiteral("update xentry_job set finished_date = sysdate where job_id = :j"), {{"j", job}});
    const QJsonValue browserUrl =
        firstRow(db, QStringLiteral("select browser_url from xentry_job where job_id = :j"), {{"j", job}})
            .value(QStringLiteral("browser_url"));
    const QJsonObject conflict =
        firstRow(db,
                 QStringLiteral("select item_no, item_id, job_id, job_desc, etag from xentry_conflict "
                                "where wkf_id = :w and resolved is null order by conflict_id"),
                 {{"w", order}});
    if (conflict.isEmpty())
        return QJsonObject{{QStringLiteral("JobId"), job}, {QStringLiteral("BrowserUrl"), browserUrl}};
    QJsonObject reported;
    for (const char *key : {"item_no", "item_id", "job_id", "job_desc", "etag"})
        reported.insert(QString::fromLatin1(key), conflict.value(QString::fromLatin1(key)).isNull()
                                                      ? QJsonValue(QString())
                                                      : conflict.value(QString::fromLatin1(key)));
    return QJsonObject{{QStringLiteral("JobId"), job},
                       {QStringLiteral("BrowserUrl"), browserUrl},
                       {QStringLiteral("conflict"), reported}};
}

QJsonValue xentryJobs(Database &db, const QJsonObject &doc)
{
    QJsonArray jobs;
    for (const QJsonObject &row :
         select(db,
                QStringLiteral("select job_id, creation_date, description from xentry_job "
                               "where vin_number = :v and wkf_id is null order by job_id"),
                {{"v", xentryVin(db, doc)}}))
        jobs.append(QJsonObject{{QStringLiteral("jobid"), row.value(QStringLiteral("job_id"))},
                                {QStringLiteral("creationDate"), row.value(QStringLiteral("creation_date"))},
                                {QStringLiteral("DESCRIPTION"), row.value(QStringLiteral("description"))}});
    if (!jobs.isEmpty())
        return QJsonObject{{QStringLiteral("joblist"), jobs}};
    return xentrySend(db, doc);
}

// With an etag the system's change is accepted, without one the dealer's stands.
void xentryResolve(Database &db, const QJsonObject &doc, const char *key, const char *column)
{
    const QString condition = QStringLiteral("%1 = :k and resolved is null").arg(QString::fromLatin1(column));
    const QString itemCondition = QString::fromLatin1(key) == QLatin1String("job_id")
                                      ? QStringLiteral(" and item_no is null")
                                      : QString();
    execute(db,
            QStringLiteral("update xentry_conflict set resolved = 'Y', accepted = :a where ") + condition +
                itemCondition,
            {{"a", doc.contains(QStringLiteral("etag")) ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
             {"k", doc.value(QString::fromLatin1(key))}});
}

void setupXentry(AppServer &server)
{
    Database &db = server.database();
    const QString xentry = QStringLiteral("MercedesXentryDmsInterface.");
    // A work order sent to the diagnosis system, and what its answer changes on the
    // order, are the work order's own changes.
    server.registerMethod(
        xentry + QStringLiteral("get_xentry_jobs"), anyRightOf({"workform_edit"}),
        [&db](RpcContext &, const QJsonArray &p) { return xentryJobs(db, p.at(0).toObject()); });
    server.registerMethod(
        xentry + QStringLiteral("send_work_order"), anyRightOf({"workform_edit"}),
        [&db](RpcContext &, const QJsonArray &p) { return xentrySend(db, p.at(0).toObject()); });
    server.registerMethod(xentry + QStringLiteral("resolve_item_conflict"), anyRightOf({"workform_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              xentryResolve(db, p.at(0).toObject(), "item_id", "item_id");
                              return QJsonValue();
                          });
    server.registerMethod(xentry + QStringLiteral("resolve_job_conflict"), anyRightOf({"workform_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              xentryResolve(db, p.at(0).toObject(), "job_id", "job_id");
                              return QJsonValue();
                          });
    // A system brand: its name in capitals, once whatever its case; the system
    // parameter editors' right.
    server.registerMethod(
        QStringLiteral("ClientSupportInterface.create_system_brand"), byData("the system parameters' right", {"system_params"}),
        [&db](RpcContext &ctx, const QJsonArray &p) {
            if (!userHasRight(db, ctx.session.userId, QStringLiteral("system_params")))
                throw DatabaseError(QStringLiteral("ORA-20456: system_params"), -20456);
            const QString name = text(p.at(0)).trimmed().toUpper();
            if (name.isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20702: empty brand name"), -20702);
            if (firstRow(db, QStringLiteral("select 1 f from ncar_brand where upper(brand) = :b"),
                         {{"b", name}})
                    .isEmpty())
                execute(db,
                        QStringLiteral("insert into ncar_brand (brand_id, brand) "
                                       "select :nk, :b"),
                        {{"nk", nextKey(db, "ncar_brand", "brand_id")}, {"b", name}});
            return QJsonValue();
        });
}

} // namespace

const qiro::server::AreaRegistration xentryArea("xentry", &setupXentry);

} // namespace qiro::server
