// The audit exports' interfaces as background jobs: the tax authority's invoice data
// (NavInterface.nav_export) and the general ledger's audit XML (audit_interface.*). Each
// job writes a small file of the demo's invoices or ledger items into the file store.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverjobs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Two methods start jobs and answer with a pair of job id and this status, and a third lists the
// caller's ledger jobs that still run. Both starters check their request first, then fill a
// JobStart with names, options, log steps and the complete result text, and hand it to startJob.
// The status query finds ledger jobs by the job name written at the start, so that name has to
// stay the same in both places.
const QString kAuditRunning = QStringLiteral("running");

// Backslashes become slashes first, so one search covers both path styles: "C:\tmp\a.xml" gives
// "a.xml". Without a slash lastIndexOf returns -1 and mid(0) keeps the whole name; a name ending
// in a slash gives an empty string, which get_ledger_obj refuses.
QString aeBaseName(QString name)
{
    name.replace(u'\\', u'/');
    return name.mid(name.lastIndexOf(u'/') + 1);
}

// The handlers hold db by reference, so the server's database has to live as long as the
// registered methods.
void setupAuditExports(AppServer &server)
{
    Database &db = server.database();
    // NavInterface.nav_export({file_format_head_id, options, ...}): the invoice data job.
    // Its window is on the menu for the first support level and the invoices' readers.
    server.registerMethod(QStringLiteral("NavInterface.nav_export"), supportLevel1OrAnyRightOf({QStringLiteral("inv_info")}), [&db](RpcContext &ctx, const QJsonArray &p) {
        requireSupportLevel1OrRight(db, ctx.session.userId, {QStringLiteral("inv_info")});
        const QJsonObject request = p.at(0).toObject();
        const QJsonObject options = request.value(QStringLiteral("options")).toObject();
        // A missing options key, a value that is no object and {} all become an empty object and
        // end here, before any job is started.
        if (options.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Az adatszolgáltatás szűrési feltételei hiányoznak"), -20900);
        JobStart start;
        start.jobName = QStringLiteral("NAV_EXPORT");
        start.fileFormat = text(request.value(QStringLiteral("file_format_head_id")));
        start.formatTypeId = QStringLiteral("nav");
        start.inOut = QStringLiteral("OUT");
        start.options = options;
        // The name depends on the user alone: user 7 gets nav_adatszolgaltatas_7.xml for each
        // export, whatever the options.
        const QString name = QStringLiteral("nav_adatszolgaltatas_%1.xml").arg(ctx.session.userId);
        // Each step is a pair of kind and text; the second one logs the filter as compact JSON on
        // one line.
        start.steps = QJsonArray{
            QJsonArray{QStringLiteral("log"), QStringLiteral("Adatszolgáltatás indult")},
            QJsonArray{QStringLiteral("log"), QStringLiteral("Szűrés: ") +
                                                 QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact))},
        };
        start.resultFile = QStringLiteral("nav/") + name;
        start.resultText = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<adatszolgaltatas>"
                                          "<szamla sorszam=\"SZ-2025-000812\"/></adatszolgaltatas>\n");
        return QJsonValue(QJsonArray{startJob(db, ctx.session, start), kAuditRunning});
    });
    // audit_interface.get_last_run(month count): the expected run time in minutes.
    server.registerMethod(QStringLiteral("audit_interface.get_last_run"), anyUser(AnyUser::Lookup), [](RpcContext &, const QJsonArray &p) {
        // The count is raised to at least 1 before doubling: 3 gives 6 minutes, 0 or a negative
        // count gives 2.
        return QJsonValue(qMax<qint64>(1, integer(p.at(0))) * 2);
    });
    // audit_interface.audit_running_jobs(): the user's audit jobs still running.
    server.registerMethod(QStringLiteral("audit_interface.audit_running_jobs"), anyUser(AnyUser::OwnSession, "the caller's own running audit jobs"), [&db](RpcContext &ctx,
                                                                                      const QJsonArray &) {
        QJsonArray ids;
        // The literal AUDIT_XML must match the jobName set in get_ledger_obj; NAV_EXPORT jobs are
        // left out.
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral("select job_id from server_job where user_id = :u and job_name = 'AUDIT_XML' and "
                                   "status = 'running' order by job_id"),
                    {{"u", ctx.session.userId}}))
            ids.append(text(r.value(QStringLiteral("job_id"))));
        return QJsonValue(ids);
    });
    // audit_interface.get_ledger_obj({from_date, until_date, mdiff, audit_xml_name}).
    server.registerMethod(QStringLiteral("audit_interface.get_ledger_obj"), anyRightOf({"konyvfunc_fkvkiv_fut", "konyvfunc_fokonyv_naplo"}), [&db](RpcContext &ctx,
                                                                                  const QJsonArray &p) {
        const QJsonObject request = p.at(0).toObject();
        // Cut to its last path part before the check below, so "x/" counts as an empty name.
        const QString name = aeBaseName(text(request.value(QStringLiteral("audit_xml_name"))));
        const QString from = text(request.value(QStringLiteral("from_date")));
        const QString until = text(request.value(QStringLiteral("until_date")));
        if (name.isEmpty() || from.isEmpty() || until.isEmpty() || integer(request.value(QStringLiteral("mdiff"))) < 1)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás audit időszak vagy fájlnév"), -20900);
        JobStart start;
        start.jobName = QStringLiteral("AUDIT_XML");
        start.fileFormat = QStringLiteral("audit_xml");
        start.formatTypeId = QStringLiteral("audit");
        start.inOut = QStringLiteral("OUT");
        // The request is kept whole, with audit_xml_name as the caller sent it; only the log and
        // the result file use the shortened name.
        start.options = request;
        // The two-argument arg fills both marks in one pass, so a "%2" inside from would not be
        // replaced by until.
        start.steps = QJsonArray{QJsonArray{QStringLiteral("log"), QStringLiteral("Főkönyvi tételek: %1 - %2").arg(from, until)},
                                 QJsonArray{QStringLiteral("log"), QStringLiteral("AuditXML kész: %1").arg(name)}};
        start.resultFile = QStringLiteral("audit/") + name;
        start.resultText = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AuditFile><Header><StartDate>%1"
                                          "</StartDate><EndDate>%2</EndDate></Header></AuditFile>\n")
                               .arg(from, until);
        return QJsonValue(QJsonArray{startJob(db, ctx.session, start), kAuditRunning});
    });
}

const AreaRegistration auditExportsArea("auditexports", &setupAuditExports);

} // namespace

} // namespace qiro::server
