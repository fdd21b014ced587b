// The Ford warranty statements on the reference server: the imported statement rows kept
// in GWE_REPAIRS_TEMP. A row whose repair order number stands in the refusal table is
// refused with that table's message, so that a client can be seen going on past a
// refused row.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// Stores one statement row under a new id. Both refusals come before the key is taken and the
// insert is run, so a refused row leaves nothing behind in gwe_repairs_temp.
QJsonObject insertGweRepair(Database &db, const ProcedureCall &call)
{
    const QString ro = text(call.value("pRO_NUMBER"));
    // The repair order number is looked up just as it was passed, without trimming, so the refusal
    // table must hold it in the same form.
    const QJsonObject refusal = firstRow(
        db, QStringLiteral("select message from gwe_repairs_refusal where ro_number = :ro"), {{"ro", ro}});
    if (!refusal.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20910: INSERT_GWE_REPAIRS_TEMP: ") + text(refusal.value("MESSAGE")), -20910);
    // Trimming serves this test only: a statement number of spaces is refused, but an accepted one
    // is stored below as it came.
    if (text(call.value("pSTATEMENT_NO")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20911: INSERT_GWE_REPAIRS_TEMP: üres kivonatszám"), -20911);
    const qint64 id = nextKey(db, "gwe_repairs_temp", "id");
    // Each entry serves three times: in lower case as the column and as the bind name, and with a
    // "p" in front as the procedure's parameter. VAT_RATE gives column vat_rate, bind :vat_rate
    // and parameter pVAT_RATE, so a new entry needs both a column and a parameter of that name.
    static const char *const columns[] = {"STATEMENT_NO",
                                          "FILE_CREATION_DATE",
                                          "PROC_DATE",
                                          "REPAIR_DATE",
                                          "DEALER_CODE",
                                          "SUBDEALER_CODE",
                                          "GEOGRAPHIC_SALES_AREA",
                                          "SECTION",
                                          "RECORD_TYPE",
                                          "RO_NUMBER",
                                          "RPR_SEQ_NUMBER",
                                          "VIN",
                                          "ONLINE_BATCH_INDC",
                                          "REPAIR_AMOUNT",
                                          "VAT_RATE",
                                          "VAT_AMOUNT",
                                          "COST_PART",
                                          "COST_LABOUR",
                                          "COST_OTHER",
                                          "COST_CUSTOMER",
                                          "COST_FORD",
                                          "PAID_MEMO",
                                          "ADJUSTMENT_COMMENT",
                                          "ERROR_MEMO",
                                          "SYSTEM_OR_DEALER",
                                          "SCHED_DELETE_DATE"};
    // These three columns do not come from the row's parameters. Names and values are joined
    // separately, so the two lists must grow together and in the same order.
    QStringList names{QStringLiteral("id"), QStringLiteral("usr_id"), QStringLiteral("import_date")};
    QStringList values{QStringLiteral(":id"), QStringLiteral(":usr_id"), QStringLiteral("sysdate")};
    // There is no bind for import_date, because its value is the sysdate written into the
    // statement itself.
    QJsonArray binds = bindList({{"id", id}, {"usr_id", call.userId}});
    for (const char *column : columns) {
        const QString name = QString::fromLatin1(column).toLower();
        names << name;
        values << u':' + name;
        // The joined parameter name is a temporary that lives until the end of this statement,
        // long enough for the lookup to read its characters.
        binds.append(
            QJsonObject{{QStringLiteral("name"), name},
                        {QStringLiteral("value"), call.value((QByteArray("p") + column).constData())}});
    }
    // Only names from the fixed list above go into the statement's text; the row's own data
    // travels as binds.
    db.executeSql(QStringLiteral("insert into gwe_repairs_temp (%1) values (%2)")
                      .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                  binds);
    return {};
}

void setupFordWarranty(AppServer &server)
{
    Database &db = server.database();
    // The warranty entry's menu is shown to the first support level and the warranty users.
    db.registerProcedure(QStringLiteral("INSERT_GWE_REPAIRS_TEMP"), supportLevel1OrAnyRightOf({QStringLiteral("GWE")}),
                         [](Database &d, const ProcedureCall &call) {
                             // The result of this check is not used, so it can stop the insert
                             // only by throwing. It has to stay ahead of insertGweRepair.
                             requireSupportLevel1OrRight(d, call.userId, {QStringLiteral("GWE")});
                             return insertGweRepair(d, call);
                         });
    // The claim status list answers per site as the status read does (the same scripted
    // reply), after checking the period's two ends.
    server.registerDbMethod("OWS.getclaimstatuslist", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        // The site is the first parameter and the period the second. A missing period becomes an
        // empty object.
        const QJsonObject period = p.at(1).toObject();
        // Each end is checked by itself and may be left empty; the two are not compared with each
        // other. "2024-02-30" is refused, and the message carries the date as it was sent.
        for (const char *end : {"date_from", "date_to"}) {
            const QString day = text(memberOf(period, QLatin1String(end)));
            if (!day.isEmpty() && !QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid())
                throw RpcError(QStringLiteral("OWS.getclaimstatuslist: hibás dátum: %1").arg(day));
        }
        const QString reply =
            text(firstRow(d, QStringLiteral("select reply from ows_claim_status_reply where site_id = :s"),
                          {{"s", integer(p.at(0))}})
                     .value(QStringLiteral("reply")));
        // A site with no row, or with an empty reply, answers "SUCCESS", so only a site meant to
        // answer something else needs a seeded row.
        return QJsonValue(reply.isEmpty() ? QStringLiteral("SUCCESS") : reply);
    });
    // The paid claims of a period: "SUCCESS", or the failure seeded for the site.
    server.registerDbMethod("OWS.getclaimreconciliation", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        const QDate from = QDate::fromString(text(p.at(0)), QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(text(p.at(1)), QStringLiteral("yyyy-MM-dd"));
        // The length is tested only when both dates can be read. From 2024-01-01 to 2024-02-01 is
        // 31 days and passes; to 2024-02-02 is 32 and is refused.
        if (from.isValid() && to.isValid() && from.daysTo(to) > 31)
            throw RpcError(QStringLiteral("OWS.getclaimreconciliation: az időszak túl hosszú"));
        // Here the site comes third, after the two dates, unlike in the status list, where it
        // comes first.
        const QString reply =
            text(firstRow(d, QStringLiteral("select reply from ows_reconciliation_reply where site_id = :s"),
                          {{"s", integer(p.at(2))}})
                     .value(QStringLiteral("reply")));
        return QJsonValue(reply.isEmpty() ? QStringLiteral("SUCCESS") : reply);
    });
}

} // namespace

const AreaRegistration fordWarrantyArea("ford_warranty", &setupFordWarranty);

} // namespace qiro::server
