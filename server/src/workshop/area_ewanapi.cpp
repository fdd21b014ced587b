// The manufacturer's workshop program on the reference server: a labour position of a
// job order taken into the labour catalogue (import_ewanet_labour) and the warranty
// codes it brings written onto the job (UPDATE_JOB_GUAR_DATAS).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// Puts the same ORA-20900 prefix and code -20900 on each refusal in this area, so a caller sees
// them in the form of an error raised by a stored procedure.
DatabaseError ewError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// import_ewanet_labour: the labour of the code, made when the catalogue lacks it; its
// description, memo and id.
QJsonObject ewImportLabour(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode")).trimmed();
    // The length is measured after trimming, so a code of blanks counts as empty and 30 characters
    // is the longest taken. A longer code is refused and not cut, since a shortened one could
    // match a different labour.
    if (code.isEmpty() || code.size() > 30)
        throw ewError(QStringLiteral("Hibás munkaszám: %1").arg(code));
    const QJsonValue hourValue = call.value("phour");
    // The hours may come as a JSON number or as text. Text that is no number converts to 0 and
    // passes the check below as zero hours.
    const double hours = hourValue.isDouble() ? hourValue.toDouble() : text(hourValue).toDouble();
    if (hours < 0)
        throw ewError(QStringLiteral("Hibás normaidő: %1").arg(hours));
    // A labour already in the catalogue is answered as it stands: the hours and description of the
    // call do not change it. The order by settles which row is used when several carry the code.
    QJsonObject labour = firstRow(
        db, QStringLiteral("select lab_id, description, memo from labour_codes where code = :c order by lab_id"),
        {{"c", code}});
    if (labour.isEmpty()) {
        const qint64 id = nextKey(db, "labour_codes", "lab_id");
        const QString description = text(call.value("pDESCR")).left(200);
        // The new id is bound to both lab_id and ref_id, so a labour made here refers to itself.
        execute(db,
                QStringLiteral("insert into labour_codes (lab_id, code, ref_id, labour_level, orign_id, witype_id, "
                               "last_level, hours, description) values (:id, :c, :id, 1, 3, 1, 'y', :h, :d)"),
                {{"id", id}, {"c", code}, {"h", hours}, {"d", description}});
        // The new labour takes the shape of a selected row, so one return serves both cases. It
        // has no memo because the insert writes none.
        labour = QJsonObject{{QStringLiteral("lab_id"), id}, {QStringLiteral("description"), description}};
    }
    return {{QStringLiteral("odescr"), text(labour.value(QStringLiteral("description")))},
            {QStringLiteral("odescr1"), text(labour.value(QStringLiteral("memo")))},
            {QStringLiteral("plab_id"), integer(labour.value(QStringLiteral("lab_id")))}};
}

// UPDATE_JOB_GUAR_DATAS: the claim type, complaint code and manual review of a job.
QJsonObject ewJobGuarDatas(Database &db, const ProcedureCall &call)
{
    const qint64 jobId = integer(call.value("pjob_id"));
    if (firstRow(db, QStringLiteral("select 1 x from job where job_id = :j"), {{"j", jobId}}).isEmpty())
        throw ewError(QStringLiteral("Nincs ilyen munka: %1").arg(jobId));
    const QString claim = text(call.value("pclaim_type_code")).trimmed();
    if (claim.isEmpty() || claim.size() > 10)
        throw ewError(QStringLiteral("Hibás garanciális kód: %1").arg(claim));
    // Just the exact lower-case "y" asks for a manual review; other values, "Y" among them, are
    // stored as null.
    const QString manual = text(call.value("pManualReviewCode")) == u"y" ? QStringLiteral("y") : QString();
    // Deleting before the insert leaves a job with one row however often the call is repeated. Job
    // and claim code are checked first, so a refused call keeps the earlier row. A complaint code
    // over 10 characters is cut, while a claim code that long was refused above.
    execute(db, QStringLiteral("delete from job_guar_datas where job_id = :j"), {{"j", jobId}});
    execute(db,
            QStringLiteral("insert into job_guar_datas (job_id, claim_type_code, complaint_code, manual_review_code) "
                           "values (:j, :c, :k, :m)"),
            {{"j", jobId},
             {"c", claim},
             {"k", text(call.value("pComplaintCode")).left(10)},
             {"m", manual.isEmpty() ? QJsonValue() : QJsonValue(manual)}});
    return {};
}

void setupEwanApi(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("import_ewanet_labour"), anyRightOf({"workform_edit", "fcj_editor"}), &ewImportLabour);
    db.registerProcedure(QStringLiteral("UPDATE_JOB_GUAR_DATAS"), anyRightOf({"workform_edit"}), &ewJobGuarDatas);
}

} // namespace

const qiro::server::AreaRegistration ewanApiArea("ewanapi", &setupEwanApi);

} // namespace qiro::server
