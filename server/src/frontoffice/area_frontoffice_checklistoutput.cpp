// What leaves the tablet check on the reference server, and the checklists' master data
// by brand: the list items the checklist print writes into its workbook, the finalisation of a printed copy, the transfer of the
// agreed repair jobs onto the repair order (insert_checklist_to_dms) and the report to the
// manufacturer's central reporting. The report is a server job that finishes at once; it
// reaches nothing beyond this machine and writes what it would have sent into its log.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace qiro::server {

// The error classes of the manufacturer's interface, as the client tells them apart.
QIRO_DECLARE_EXCEPTION(EVHCFordConfigurationError, ServerError)
QIRO_DECLARE_EXCEPTION(EVHCFordDataError, ServerError)

namespace {

const char kCoReportFormat[] = "ford_echeck_central_report_exp";

// A date of the store written in the client's short date format (Qt's letters).
QString coDateText(const QJsonValue &value, const QString &format)
{
    const QString stored = text(value);
    QDateTime when = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid())
        when = QDateTime(QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!when.isValid())
        return QString();
    return when.date().toString(format.trimmed().isEmpty() ? QStringLiteral("yyyy.MM.dd.") : format);
}

// An amount as the print reads it: "." as the decimal point, no grouping.
QString coAmount(const QJsonValue &value)
{
    return QString::number(decimalNumber(value), 'f', 2);
}

// One row per item of the copy (headers left out) with its jobs as texts of one line per
// job, the lines of the columns corresponding by position.
QJsonObject coListItems(Database &db, qint64 copy, const QString &dateFormat)
{
    const QList<QJsonObject> items =
        select(db,
               QStringLiteral("select i.id, d.definition_file_ident, i.name, i.checked, i.text, i.date_value, "
                              "i.string_value, i.number_value from wkf_checklist_item i left join checklist_item d "
                              "on d.checklist_item_id = i.checklist_item_id where i.wkf_checklist_id = :c and "
                              "i.header is null order by i.position, i.id"),
               {{"c", copy}});
    const QStringList names{QStringLiteral("DEFINITION_FILE_IDENT"), QStringLiteral("NAME"), QStringLiteral("CHECKED"),
                            QStringLiteral("TEXT"), QStringLiteral("DATE_VALUE"), QStringLiteral("STRING_VALUE"),
                            QStringLiteral("NUMBER_VALUE"), QStringLiteral("JOB_NAME"), QStringLiteral("FCJ_CODE"),
                            QStringLiteral("NETTO"), QStringLiteral("BRUTTO"), QStringLiteral("REALIZE"),
                            QStringLiteral("CONTACT_DATE"), QStringLiteral("DENIAL_REASON")};
    QJsonArray cols;
    for (const QString &name : names)
        cols.append(QJsonObject{{QStringLiteral("name"), name},
                                {QStringLiteral("kind"), name == u"NUMBER_VALUE" ? QStringLiteral("FLOAT")
                                                         : name == u"DATE_VALUE"  ? QStringLiteral("DATE")
                                                                                  : QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 4000}});
    QJsonArray rows;
    const QString lineBreak = QStringLiteral("\r\n");
    for (const QJsonObject &item : items) {
        const QList<QJsonObject> jobs = select(
            db,
            QStringLiteral("select j.job_name, j.fcj_code, j.netto, j.brutto, j.realize, j.contact_date, "
                           "paramsname('CHECKLIST_DENIAL_REASON', 1, j.denial_reason_id) reason from wkf_checklist_job j "
                           "where j.wkf_checklist_item_id = :i order by j.item_no, j.wkf_checklist_job_id"),
            {{"i", integer(item.value(QStringLiteral("id")))}});
        QStringList jobName, code, netto, brutto, realize, contact, reason;
        for (const QJsonObject &job : jobs) {
            jobName << text(job.value(QStringLiteral("job_name")));
            code << text(job.value(QStringLiteral("fcj_code")));
            netto << coAmount(job.value(QStringLiteral("netto")));
            brutto << coAmount(job.value(QStringLiteral("brutto")));
            realize << text(job.value(QStringLiteral("realize")));
            contact << coDateText(job.value(QStringLiteral("contact_date")), dateFormat);
            reason << (job.value(QStringLiteral("denial_reason_id")).isNull() ? QString()
                                                                              : text(job.value(QStringLiteral("reason"))));
        }
        rows.append(QJsonArray{item.value(QStringLiteral("definition_file_ident")), item.value(QStringLiteral("name")),
                               item.value(QStringLiteral("checked")), item.value(QStringLiteral("text")),
                               item.value(QStringLiteral("date_value")), item.value(QStringLiteral("string_value")),
                               item.value(QStringLiteral("number_value")), jobName.join(lineBreak),
                               code.join(lineBreak), netto.join(lineBreak), brutto.join(lineBreak),
                               realize.join(lineBreak), contact.join(lineBreak), reason.join(lineBreak)});
    }
    return QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), rows}};
}

qint64 coRequireCopy(Database &db, qint64 copy)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select wkf_id from wkf_checklist where wkf_checklist_id = :c"), {{"c", copy}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap ellenőrző listája nem létezik: %1").arg(copy), -20900);
    return integer(row.value(QStringLiteral("wkf_id")));
}

// insert_checklist_to_dms: the agreed proposals of the copy that are not on the repair
// order yet become its jobs, priced as agreed. Refused while another user holds the
// repair order (-20010) and for a proposal whose service-menu code is unknown (-20333,
// the code and the reason as arguments); nothing is written then.
QJsonObject coInsertChecklistToDms(Database &db, const ProcedureCall &call)
{
    const qint64 copy = integer(call.value("pWKF_CHECKLIST_ID"));
    const qint64 wkf = coRequireCopy(db, copy);
    if (!firstRow(db,
                  QStringLiteral("select 1 f from lock_table where upper(table_name) = 'WORKFORM' and record_id = :w and "
                                 "user_id <> :u"),
                  {{"w", QString::number(wkf)}, {"u", call.userId}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20010: A munkalapot más felhasználó szerkeszti."), -20010);
    const QList<QJsonObject> jobs =
        select(db,
               QStringLiteral("select j.wkf_checklist_job_id, j.job_name, j.text, j.fcj_code, j.netto, j.brutto from "
                              "wkf_checklist_job j where j.wkf_checklist_id = :c and j.realize = 'y' and not exists "
                              "(select 1 from job x where x.wkf_checklist_job_id = j.wkf_checklist_job_id) order by "
                              "j.item_no, j.wkf_checklist_job_id"),
               {{"c", copy}});
    for (const QJsonObject &job : jobs) {
        const QString code = text(job.value(QStringLiteral("fcj_code"))).trimmed();
        if (!code.isEmpty() &&
            firstRow(db, QStringLiteral("select 1 f from fcj_head where code = :c"), {{"c", code}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20333: {%1}{nem található a szerviz menük között}").arg(code),
                                -20333);
    }
    for (const QJsonObject &job : jobs) {
        const qint64 id = std::max<qint64>(
            nextKey(db, "job", "job_id"),
            100000);
        const double netto = decimalNumber(job.value(QStringLiteral("netto")));
        execute(db,
                QStringLiteral("insert into job (job_id, wkf_id, job_name, description, fixed_price, fixed_price_vat, "
                               "cre_date, wkf_checklist_job_id, job_status) values (:j, :w, :n, :d, :p, :v, sysdate, "
                               ":c, 1)"),
                {{"j", id},
                 {"w", wkf},
                 {"n", job.value(QStringLiteral("job_name"))},
                 {"d", job.value(QStringLiteral("text"))},
                 {"p", netto},
                 {"v", decimalNumber(job.value(QStringLiteral("brutto"))) - netto},
                 {"c", job.value(QStringLiteral("wkf_checklist_job_id"))}});
    }
    return {};
}

void coLog(Database &db, const QString &job, qint64 wkf, const char *severity, const QString &line)
{
    execute(
        db,
        QStringLiteral(
            "insert into fo_central_report_log (log_id, job_id, file_format, wkf_id, severity, line_text, "
            "created) values (:nk, :j, :f, "
            ":w, :s, :t, sysdate)"),
        {{"nk", nextKey(db, "fo_central_report_log", "log_id")},
         {"j", job},
         {"f", QString::fromLatin1(kCoReportFormat)},
         {"w", wkf > 0 ? QJsonValue(wkf) : QJsonValue()},
         {"s", QString::fromLatin1(severity)},
         {"t", line}});
}

// The report of the repair orders' checks: each order's latest copy is reported when it
// was printed and its vehicle has a 17-character VIN; the others are logged as refused.
// The job's result is "success" when all went, "warning" when some, "failed" when none.
QJsonValue coSendToCentralReporting(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    if (integer(memberOf(doc, QStringLiteral("site_id"))) <= 0)
        throw EVHCFordConfigurationError(QStringLiteral("A telephely nincs beállítva a jelentéshez."), 1);
    QList<qint64> orders;
    for (const QJsonValue &v : memberOf(doc, QStringLiteral("repair_order_id")).toArray())
        if (integer(v) > 0 && !orders.contains(integer(v)))
            orders << integer(v);
    if (orders.isEmpty())
        throw EVHCFordDataError(QStringLiteral("Nincs feladandó munkalap."), 2);
    const QString job = QStringLiteral("send_echeck_to_ford_central_reporting_system-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces);
    int sent = 0;
    for (const qint64 wkf : orders) {
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select k.wkf_checklist_id, k.finalized, w.wkf_prefix || '/' || w.wkf_year || '/' || "
                           "w.wkf_serial num, coalesce(car.vin_number, '') vin from workform w left join car on "
                           "car.car_id = w.car_id left join wkf_checklist k on k.wkf_checklist_id = (select "
                           "max(x.wkf_checklist_id) from wkf_checklist x where x.wkf_id = w.wkf_id) where w.wkf_id = :w"),
            {{"w", wkf}});
        const QString number = text(row.value(QStringLiteral("num")));
        QString refusal;
        if (row.isEmpty())
            refusal = QStringLiteral("nincs ilyen munkalap");
        else if (row.value(QStringLiteral("wkf_checklist_id")).isNull())
            refusal = QStringLiteral("nincs ellenőrző listája");
        else if (text(row.value(QStringLiteral("finalized"))) != u"y")
            refusal = QStringLiteral("az ellenőrző lista nincs kinyomtatva");
        else if (text(row.value(QStringLiteral("vin"))).trimmed().size() != 17)
            refusal = QStringLiteral("az alvázszám nem 17 jegyű");
        const QString name = number.isEmpty() ? QString::number(wkf) : number;
        if (!refusal.isEmpty()) {
            coLog(db, job, wkf, "E", QStringLiteral("%1: nem adható fel, %2.").arg(name, refusal));
            continue;
        }
        execute(db,
                QStringLiteral("update wkf_checklist set export_date = sysdate, export_user = :u, export_job_id = :j "
                               "where wkf_checklist_id = :c"),
                {{"u", ctx.session.userId}, {"j", job}, {"c", row.value(QStringLiteral("wkf_checklist_id"))}});
        coLog(db, job, wkf, "I",
              QStringLiteral("%1: az ellenőrző lista feladva (alvázszám %2).").arg(name, text(row.value(QStringLiteral("vin")))));
        ++sent;
    }
    const QString result = sent == orders.size() ? QStringLiteral("success")
                           : sent > 0            ? QStringLiteral("warning")
                                                 : QStringLiteral("failed");
    coLog(db, job, 0, sent == orders.size() ? "I" : "E",
          QStringLiteral("Feladva %1 / %2 munkalap.").arg(sent).arg(orders.size()));
    execute(db,
            QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) values (:j, :u, "
                           "'[\"running\",\"finished\"]', 0, :r, sysdate)"),
            {{"j", job}, {"u", ctx.session.userId}, {"r", QStringLiteral("\"%1\"").arg(result)}});
    return QJsonValue(QJsonArray{job});
}

void setupFrontOfficeChecklistOutput(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("insert_checklist_to_dms"), anyRightOf({"workform_edit", "checklist_edit"}), &coInsertChecklistToDms);
    server.registerDbMethod("EvhcInterfaceGUI.tabletLoadChecklistListItems", anyUser(AnyUser::Lookup, "the items of a repair order's checklist"), [](Database &d, RpcContext &, const QJsonArray &p) {
        coRequireCopy(d, integer(p.at(0)));
        return QJsonValue(coListItems(d, integer(p.at(0)), text(p.at(1))));
    });
    server.registerDbMethod("EvhcInterfaceGUI.set_wkf_checklist_finalize", anyRightOf({"workform_edit", "checklist_edit"}), [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        const qint64 copy = integer(p.at(0));
        coRequireCopy(d, copy);
        execute(d,
                QStringLiteral("update wkf_checklist set finalized = 'y', finalize_date = sysdate, finalize_user = :u "
                               "where wkf_checklist_id = :c"),
                {{"u", ctx.session.userId}, {"c", copy}});
        return QJsonValue();
    });
    server.registerDbMethod("EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_system", anyRightOf({"workform_edit", "checklist_edit"}), &coSendToCentralReporting);
    // The master data of the brand's checklists (of all checklists for a session without
    // a brand) as key and Value, the default checklist's rows first (the client takes the
    // first row of a key).
    server.registerDbMethod("ClientSupportInterface.get_checklist_masterdata", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select m.key \"key\", m.value \"Value\" from checklist_master_data m join checklist c on "
                           "c.checklist_id = m.checklist_id where (:b <= 0 or coalesce(c.brand_id, 0) = :b) and c.deleted is "
                           "null "
                           "order by case when c.def = 'y' then 0 else 1 end, c.checklist_id, m.key"),
            bindList({{"b", integer(p.at(0))}})));
    });
}

} // namespace

const AreaRegistration frontOfficeChecklistOutputArea("frontoffice_checklist_output", &setupFrontOfficeChecklistOutput);

} // namespace qiro::server
