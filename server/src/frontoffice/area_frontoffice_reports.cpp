// Mailed SQL reports on the reference server (reports_interface): the definitions and
// their recipients, written as one document (recipients as "12 , 15 "), and the start of
// one report, which the stand-in runs as a background job that finishes at once. The
// stand-in never runs a definition's SQL.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace qiro::server {

namespace {

// A member the document lacks comes back undefined, which is turned into null here. A missing key
// and an explicit null are therefore written alike, and an omitted field clears its column in
// rpWrite.
QJsonValue rpValue(const QJsonObject &doc, const char *key)
{
    const QJsonValue v = memberOf(doc, QLatin1String(key));
    return v.isUndefined() ? QJsonValue() : v;
}

// Writes the report row first and its recipients afterwards, since both need the id, which a new
// report only gets here.
void rpWrite(Database &db, const QJsonObject &doc)
{
    const QString name = text(rpValue(doc, "preport_name")).trimmed();
    // The length is taken after trimming, so blanks around the name do not count towards the 60.
    if (name.isEmpty() || name.size() > 60)
        throw DatabaseError(QStringLiteral("ORA-20900: A riport neve kötelező, legfeljebb 60 karakter."), -20900);
    qint64 id = integer(rpValue(doc, "preport_id"));
    if (id <= 0) {
        // A new report starts with its key and name only; the update below fills the remaining
        // columns for new and existing reports alike.
        id = nextKey(db, "report", "report_id");
        execute(db, QStringLiteral("insert into report (report_id, report_name) values (:i, :n)"), {{"i", id}, {"n", name}});
    } else if (firstRow(db, QStringLiteral("select report_id from report where report_id = :i"), {{"i", id}}).isEmpty()) {
        // Without this refusal the update would match nothing, and the recipients would be stored
        // under a report that does not exist.
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen riport: %1").arg(id), -20900);
    }
    // The two flags are stored as y or null; a value other than a lower-case y counts as not set.
    // The member psms goes to the column ziz.
    execute(db,
            QStringLiteral("update report set report_name = :n, definition = :d, html_style = :s, html_header = :h, "
                           "html_footer = :f, export_body = :b, export_type = :t, report_interval = :v, ziz = :z where "
                           "report_id = :i"),
            {{"n", name},
             {"d", rpValue(doc, "pdefinition")},
             {"s", rpValue(doc, "phtml_style")},
             {"h", rpValue(doc, "phtml_header")},
             {"f", rpValue(doc, "phtml_footer")},
             {"b", text(rpValue(doc, "pexport_body")) == u"y" ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"t", integer(rpValue(doc, "pexport_type"))},
             {"v", integer(rpValue(doc, "preport_interval"))},
             {"z", text(rpValue(doc, "psms")) == u"y" ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"i", id}});
    // The recipients are replaced as a whole: the document's list is the complete one, and an
    // empty pusers leaves the report without recipients.
    execute(db, QStringLiteral("delete from report_users where report_id = :i"), {{"i", id}});
    for (const QString &part : text(rpValue(doc, "pusers")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        // Each part is trimmed before it is read, so "12 , 15 " gives 12 and 15. Empty parts are
        // skipped by the split, but a part made only of blanks, as in "12, ,15", is not empty and
        // is refused as no number.
        const qint64 worker = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20900: pusers: \"%1\" is not a worker").arg(part), -20900);
        // A row that would break a uniqueness rule of the table is passed over instead of failing
        // the write.
        execute(db, QStringLiteral("insert or ignore into report_users (report_id, cus_link_id) values (:i, :w)"),
                {{"i", id}, {"w", worker}});
    }
}

void setupFrontOfficeReports(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("reports_interface.get_report"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Deleted reports are included only on request. With :d set to y the first half of the
        // condition holds for each row; otherwise the test on deleted decides.
        const bool deleted = text(memberOf(p.at(0).toObject(), QStringLiteral("pdeleted"))) == u"y";
        return QJsonValue(db.executeQuery(QStringLiteral("select * from report where :d = 'y' or deleted is null order by "
                                                         "report_id"),
                                          bindList({{"d", deleted ? QStringLiteral("y") : QString()}})));
    });
    server.registerMethod(QStringLiteral("reports_interface.get_report_users"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The report's id is the bare first argument here, not a member of a document as in the
        // other methods.
        return QJsonValue(db.executeQuery(QStringLiteral("select cus_link_id from report_users where report_id = :i"),
                                          bindList({{"i", integer(p.at(0))}})));
    });
    server.registerMethod(QStringLiteral("reports_interface.write_report"), anyRightOf({"mail_reports_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        rpWrite(db, p.at(0).toObject());
        return QJsonValue(true);
    });
    server.registerMethod(QStringLiteral("reports_interface.send_one_report"), anyRightOf({"mail_reports_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        const qint64 id = integer(memberOf(p.at(0).toObject(), QStringLiteral("report_id")));
        // A deleted report is refused with the same message as an unknown one.
        if (firstRow(db, QStringLiteral("select report_id from report where report_id = :i and deleted is null"), {{"i", id}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen riport: %1").arg(id), -20900);
        // The random part gives each start a job of its own, even when the same report is started
        // twice in a row.
        const QString jobId = QStringLiteral("send_mail_reports-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The job row carries its whole course in advance: the two states as a JSON list, the
        // position 0 on the first of them, and the result as a one-element list, "[7]" for report
        // 7.
        execute(db,
                QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) values (:j, "
                               ":u, '[\"running\",\"finished\"]', 0, :r, sysdate)"),
                {{"j", jobId}, {"u", ctx.session.userId}, {"r", QStringLiteral("[%1]").arg(id)}});
        // The caller gets the job's id inside an array, the key under which the row was just
        // stored.
        return QJsonValue(QJsonArray{jobId});
    });
}

const AreaRegistration frontOfficeReportsArea("workshop_reports", &setupFrontOfficeReports);

} // namespace

} // namespace qiro::server
