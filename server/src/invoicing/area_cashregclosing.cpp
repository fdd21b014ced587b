// The cash register's daily closing: the takings since the last closing by cash and by
// card, and the closing recorded with them; the FiskalPro register's closing and
// intraday report calls answered and logged.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// Cash is pay kind K and card is B; a taking of another kind is in neither sum. Takings of K 1000,
// B 500 and K 200 give cash 1200 and card 500. Only takings strictly later than the last closing
// count, and before the first closing the fallback date lets all of them in. The outer nvl turns
// an empty period into 0 instead of null.
QJsonObject crcSums(Database &db)
{
    return firstRow(db, QStringLiteral(
                            "select nvl(sum(case when t.pay_kind = 'K' then t.amount end), 0) cash, "
                            "nvl(sum(case when t.pay_kind = 'B' then t.amount end), 0) card from cash_register_taking t "
                            "where t.taken_at > nvl((select max(closed_at) from cash_register_closing), '1900-01-01')"));
}

void setupCashRegisterClosing(AppServer &server)
{
    Database &db = server.database();
    // pDO_CLOSE "y" records a closing; the sums are those before it. The register of
    // device type 7 gets a closing cash document to print.
    db.registerProcedure(QStringLiteral("pkg_cash_document.CASHMACHINE_CLOSE_SUM"), anyRightOf({"penzt_felvitel"}),
                         [](Database &d, const ProcedureCall &call) {
                             // Read before the insert below: once the new closing row exists,
                             // max(closed_at) moves forward and the same query would give the
                             // takings after it.
                             const QJsonObject sums = crcSums(d);
                             // The guid key starts as null, so a caller finds the same three keys
                             // whether or not a closing is made.
                             QJsonObject out{{QStringLiteral("pCASH_VALUE"), sums.value(QStringLiteral("cash"))},
                                             {QStringLiteral("pPAYCARD_VALUE"), sums.value(QStringLiteral("card"))},
                                             {QStringLiteral("pCASH_DOC_GUID"), QJsonValue()}};
                             // The comparison is case-sensitive: "Y" or any other value gives the
                             // sums and writes nothing.
                             if (text(call.value("pDO_CLOSE")) != QLatin1String("y"))
                                 return out;
                             QString guid;
                             // Only device type 7 fills the guid; for other types it stays empty,
                             // is stored as null, and the answer keeps its null. The form is upper
                             // case with braces.
                             if (integer(firstRow(d, QStringLiteral("select num_value from system_params where code = "
                                                                    "'cash_machine_type'"))
                                             .value(QStringLiteral("num_value"))) == 7)
                                 guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
                             // The stored amounts are the ones already placed in the answer, not a
                             // second reading, so the record and the reply agree even if a taking
                             // arrives in between.
                             execute(d,
                                     QStringLiteral(
                                         "insert into cash_register_closing (closing_id, ptar_id, closed_at, "
                                         "cash_value, card_value, usr_id, cash_doc_guid) values (:nk, null, "
                                         "sysdate, :c, :b, :u, :g)"),
                                     {{"nk", nextKey(d, "cash_register_closing", "closing_id")},
                                      {"c", sums.value(QStringLiteral("cash"))},
                                      {"b", sums.value(QStringLiteral("card"))},
                                      {"u", call.userId},
                                      {"g", guid.isEmpty() ? QJsonValue() : QJsonValue(guid)}});
                             // Inserting an existing key replaces its value, so this overwrites
                             // the null set above.
                             if (!guid.isEmpty())
                                 out.insert(QStringLiteral("pCASH_DOC_GUID"), guid);
                             return out;
                         });
    // Both methods share one body: they log the call and answer OK. The name is captured by value
    // because the loop variable is gone by the time a call arrives.
    for (const char *method : {"zClose", "xClose"}) {
        const QString name = QString::fromLatin1(method);
        server.registerMethod(QStringLiteral("ekasa_fiskalpro.") + name, declaredWrites(), [&db, name](RpcContext &,
                                                                                     const QJsonArray &) {
            // The log holds the short name, such as zClose, while the method and its right are
            // registered under the full ekasa_fiskalpro.zClose.
            execute(
                db,
                QStringLiteral(
                    "insert into ekasa_fiskalpro_call (call_id, method, called) values (:nk, :m, sysdate)"),
                {{"nk", nextKey(db, "ekasa_fiskalpro_call", "call_id")}, {"m", name}});
            return QJsonValue(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
        });
        // The closing window closes the register's day only for a cashier.
        db.requireForCall(QStringLiteral("ekasa_fiskalpro.") + name, {{QStringLiteral("penzt_felvitel")}});
    }
}

} // namespace

// Hands the setup function over during static initialisation; without this object the closing
// procedures would not be registered from here.
const AreaRegistration cashRegisterClosingArea("cashregclosing", &setupCashRegisterClosing);

} // namespace qiro::server
