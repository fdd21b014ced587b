// The BYD and Mercedes XENTRY interface methods the job editor calls, on the reference
// server: BYD's repair types by kind, the VINs without BYD warranty, the job's BYD repair
// type, the job's attachments for BYD and their upload and removal (an upload takes the file
// the client put into the file store under "byd/", keeps what went to BYD under
// "byd_sent/<job id>/" and marks the attachment as gone), and XENTRY's job classifications.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"
#include "serverjobs.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The client passes its arguments as one JSON document at position 0. Qt gives an undefined value
// for an index past the end and an empty object for a value that is no object, so a call without a
// document reads on with every field undefined instead of failing here.
QJsonObject bydDoc(const QJsonArray &p)
{
    return p.at(0).toObject();
}

// Splits a job's attachments on whether uploaded is null; the value itself is not looked at. Both
// sides of the second condition are truth values: with uploaded false, :u is 0, (:u = 1) is false,
// and the rows with a null mark match.
QJsonValue bydAttachments(Database &db, qint64 job, bool uploaded)
{
    return db.executeQuery(QStringLiteral("select file_name, attachment_guid, attachment_ext, attachment_dir from "
                                          "byd_job_attachment where job_id = :j and (uploaded is not null) = (:u = 1) "
                                          "order by file_name"),
                           bindList({{"j", job}, {"u", uploaded ? 1 : 0}}));
}

// Sets or clears the mark that bydAttachments filters on. The row is looked up first because an
// update that matches no row is no error in SQL, and the caller would take an unknown file name
// for a success.
void bydMarkUploaded(Database &db, const QJsonObject &doc, bool uploaded)
{
    const qint64 job = integer(doc.value(QStringLiteral("job_id")));
    const QString name = doc.value(QStringLiteral("file_name")).toString();
    if (firstRow(db, QStringLiteral("select job_id from byd_job_attachment where job_id = :j and file_name = :f"),
                 {{"j", job}, {"f", name}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A csatolmány nem tartozik a munkához: %1").arg(name), -20900);
    execute(db,
            QStringLiteral("update byd_job_attachment set uploaded = :u where job_id = :j and file_name = :f"),
            {{"u", uploaded ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"j", job}, {"f", name}});
}

// The steps go from check to copy to mark. The mark comes last, so an exception during the copy
// leaves the attachment among the uploadable ones and the upload can be repeated.
void bydUpload(AppServer &server, const QJsonObject &doc)
{
    const QString name = doc.value(QStringLiteral("file_name")).toString();
    const qint64 job = integer(doc.value(QStringLiteral("job_id")));
    if (firstRow(server.database(),
                 QStringLiteral("select job_id from byd_job_attachment where job_id = :j and file_name = :f"),
                 {{"j", job}, {"f", name}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A csatolmány nem tartozik a munkához: %1").arg(name), -20900);
    // The name was checked against the job's attachments; the store refuses any that would
    // leave its folder.
    const QString stored = QStringLiteral("byd/") + name;
    // A name with a folder separator is refused before the store is asked, even if the job has an
    // attachment of that name: "a/b.pdf" fails here, while "b.pdf" goes on to the lookup of
    // "byd/b.pdf".
    if (name.contains(u'/') || name.contains(u'\\') || !server.files().exists(stored))
        throw DatabaseError(QStringLiteral("ORA-20900: A feltöltendő fájl nem található: %1").arg(stored), -20900);
    // For job 42 and "photo.jpg" this reads "byd/photo.jpg" and writes "photo.jpg" into
    // "byd_sent/42". The job id in the folder keeps files of the same name from different jobs
    // apart. The source under "byd/" is not removed here.
    server.files().write(QStringLiteral("byd_sent/%1").arg(job), name, server.files().read(stored));
    bydMarkUploaded(server.database(), doc, true);
}

// Lookups are open to any user, while the methods that change orders, jobs or attachments need
// workform_edit. The handlers hold references to the server or its database, so both must outlive
// the registered methods.
void setupRepairJobsByd(AppServer &server)
{
    Database &db = server.database();
    // The argument is the bare kind as a string, not a document as in most of the other methods
    // here.
    server.registerMethod(QStringLiteral("BydDmsInterface.get_repairType"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select code, description from byd_repair_type where kind = :k order by code"),
            bindList({{"k", p.at(0).toString()}})));
    });
    server.registerMethod(QStringLiteral("BydDmsInterface.verify_no_warranty_vin"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // Trimmed and upper-cased before the comparison, so " lgx1 " from
                              // the client is looked up as "LGX1".
                              const QString vin = bydDoc(p).value(QStringLiteral("vin")).toString().trimmed().toUpper();
                              // Mind the direction: 1 means the VIN is on the list and has no
                              // warranty, 0 means it was not found there.
                              return QJsonValue(
                                  firstRow(db, QStringLiteral("select vin from byd_no_warranty_vin where vin = :v"),
                                           {{"v", vin}})
                                          .isEmpty()
                                      ? 0
                                      : 1);
                          });
    // What the maker's system knows of a vehicle by its VIN; an empty document for one it
    // does not know.
    server.registerMethod(QStringLiteral("BydDmsInterface.get_vehicle_info"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select license_no, color_name, engine_no, model_code, series_code, power_mode_code, "
                           "power_mode, product_date, delivery_date, brand_name from byd_vehicle where vin = :v"),
            {{"v", text(bydDoc(p).value(QStringLiteral("vin"))).trimmed().toUpper()}});
        if (row.isEmpty())
            return QJsonValue(QJsonObject());
        // Maps the client's key to the column it comes from. A new field needs an entry here and
        // its column in the select above, because the loop reads only what the row holds.
        const struct
        {
            const char *key, *column;
        } names[] = {{"licenseNo", "license_no"},       {"colorName", "color_name"},   {"engineNo", "engine_no"},
                     {"modelCode", "model_code"},       {"seriesCode", "series_code"}, {"powerModeCode", "power_mode_code"},
                     {"powerMode", "power_mode"},       {"productDate", "product_date"},
                     {"deliveryDate", "delivery_date"}, {"brandName", "brand_name"}};
        QJsonObject info;
        for (const auto &n : names)
            info.insert(QLatin1String(n.key), text(row.value(QLatin1String(n.column))));
        return QJsonValue(info);
    });
    // The repair order to the maker's system: it takes only an order of a vehicle with a VIN
    // and a job of that order.
    server.registerMethod(QStringLiteral("BydDmsInterface.applyRepairOrder"), anyRightOf({"workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = bydDoc(p);
        const qint64 workform = integer(doc.value(QStringLiteral("wkf_id")));
        const qint64 job = integer(doc.value(QStringLiteral("job_id")));
        // The left join keeps an order without a vehicle in the result, with a null VIN. An empty
        // row therefore means that the order does not exist, and the two cases get their own
        // messages.
        const QJsonObject order =
            firstRow(db, QStringLiteral("select c.vin_number vin from workform w left join car c on c.car_id = w.car_id "
                                        "where w.wkf_id = :w"),
                     {{"w", workform}});
        if (order.isEmpty())
            throw ServerError(QStringLiteral("BYD: a munkalap nem található."));
        if (text(order.value(QStringLiteral("vin"))).trimmed().isEmpty())
            throw ServerError(QStringLiteral("BYD: a munkalap járművének nincs alvázszáma."));
        // A job id of 0 or less stands for an order sent without a job: the ownership check is
        // skipped and null is stored as job_id below.
        if (job > 0 && firstRow(db, QStringLiteral("select 1 x from job where job_id = :j and wkf_id = :w"),
                                {{"j", job}, {"w", workform}})
                           .isEmpty())
            throw ServerError(QStringLiteral("BYD: a munka nem ehhez a munkalaphoz tartozik."));
        // Each accepted call adds a row, and a deletion is also a new row, with deleted set to
        // "y". Only a JSON true counts as a deletion here, since toBool turns a string such as "y"
        // into false.
        execute(db,
                QStringLiteral("insert into byd_repair_order_sync (wkf_id, job_id, site_id, deleted, sent_date) values "
                               "(:w, :j, :s, :d, SYSDATE())"),
                {{"w", workform},
                 {"j", job > 0 ? QJsonValue(job) : QJsonValue()},
                 {"s", integer(doc.value(QStringLiteral("site_id")))},
                 {"d", doc.value(QStringLiteral("delete")).toBool() ? QJsonValue(QStringLiteral("y")) : QJsonValue()}});
        return QJsonValue(true);
    });
    // The part price-list import runs on the server as a job of the session's user; this
    // stand-in reaches no BYD system, so its job says so in its log and takes nothing.
    server.registerMethod(QStringLiteral("BydDmsInterface.getPartInfoList"), anyUser(AnyUser::OwnSession, "starts the caller's own server job; this stand-in reaches no BYD system and writes nothing but the job and its log"), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = bydDoc(p);
        const QString dateFormat = doc.value(QStringLiteral("dateformat")).toString();
        // The type of "full" is checked because toBool would read a missing flag as false and
        // quietly log a request for changes only.
        if (dateFormat.isEmpty() || !doc.value(QStringLiteral("full")).isBool())
            throw ServerError(QStringLiteral("BYD: az árlista importjához dátumformátum és teljes/részleges jelző kell."));
        JobStart start;
        start.jobName = QStringLiteral("BYD_PARTLIST");
        start.inOut = QStringLiteral("IN");
        start.options = doc;
        const bool full = doc.value(QStringLiteral("full")).toBool();
        // Each step is an array of its kind and its text. With full true and the format
        // "yyyy-MM-dd" the first line ends in "(teljes, yyyy-MM-dd)". Both values go into one arg
        // call, so a "%1" inside the date format is not replaced in turn.
        start.steps = QJsonArray{
            QJsonArray{QStringLiteral("log"), QStringLiteral("BYD alkatrész árlista lekérése (%1, %2)")
                                                  .arg(full ? QStringLiteral("teljes") : QStringLiteral("változások"),
                                                       dateFormat)},
            QJsonArray{QStringLiteral("log"), QStringLiteral("A referenciaszerver nem ér el BYD rendszert: "
                                                             "nincs átvett tétel.")}};
        return QJsonValue(startJob(db, ctx.session, start));
    });
    server.registerMethod(QStringLiteral("BydDmsInterface.write_job_byd"), anyRightOf({"workform_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = bydDoc(p);
        // The repair type is bound as the JSON value that came in, without a conversion to a
        // string, so a null is handed on as null.
        execute(db, QStringLiteral("update job set repair_type = :r where job_id = :j"),
                {{"r", doc.value(QStringLiteral("repair_type"))}, {"j", integer(doc.value(QStringLiteral("job_id")))}});
        return QJsonValue(true);
    });
    server.registerMethod(QStringLiteral("BydDmsInterface.get_uploadable_files"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return bydAttachments(db, integer(bydDoc(p).value(QStringLiteral("job_id"))), false);
                          });
    // Takes the bare job id, unlike get_uploadable_files, which reads it from a document. Between
    // them the two lists cover all attachments of a job, each in exactly one.
    server.registerMethod(QStringLiteral("BydDmsInterface.get_job_uploaded_files"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return bydAttachments(db, integer(p.at(0)), true); });
    // Captures the server and not just the database, because the upload also needs the file store.
    server.registerMethod(QStringLiteral("BydDmsInterface.upload_file"), anyRightOf({"workform_edit"}), [&server](RpcContext &, const QJsonArray &p) {
        bydUpload(server, bydDoc(p));
        return QJsonValue(true);
    });
    server.registerMethod(QStringLiteral("BydDmsInterface.update_byd_attchments"), anyRightOf({"workform_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              const QJsonObject doc = bydDoc(p);
                              // Only the string "y" clears the mark; any other value changes
                              // nothing and still returns true. A cleared attachment is listed as
                              // uploadable again, while its copy under "byd_sent/" stays.
                              if (doc.value(QStringLiteral("delete")).toString() == QLatin1String("y"))
                                  bydMarkUploaded(db, doc, false);
                              return QJsonValue(true);
                          });
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.get_job_classification"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select code, description from xentry_job_classification order by "
                                                 "code"),
                                  QJsonArray{}));
                          });
}

} // namespace

// Passes on only the address of the setup function, which needs a running AppServer before it can
// register anything.
const AreaRegistration repairJobsBydArea("repairorder.jobs_byd", &setupRepairJobsByd);

} // namespace qiro::server
