// The fiscal receipt of a cash document: its head as the receipt prints it, by the new
// and the old accounting's procedure names; the eKasa services' print and reprint of a
// document, answered as their reply table says and recorded.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Shared by the two head procedures, so a change to a key here reaches the callers of both names.
QJsonObject crrHead(Database &db, const QString &guid)
{
    // Left joins let a document without a customer, user or invoice still give a head. Without an
    // invoice the inv_id is 0 rather than null, while order_no stays null.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select d.document_amount, nvl(d.inv_id, 0) inv_id, d.customer_account, d.in_out, "
                       "d.document_number, d.orig_document_number, c.cus_name, u.displayname, u.username, "
                       "d.delegat, d.cash_reg_number, d.cash_machine_uid, d.cash_machine_uid_storno, "
                       "d.cardpay_was_set, i.order_no, i.car_id from cash_doc_cache d "
                       "left join customer c on c.cus_id = d.cus_id left join users u on u.user_id = d.create_user_id "
                       "left join invoice i on i.inv_id = d.inv_id where d.document_guid = :g"),
        {{"g", guid}});
    // Because of the left joins the row is empty only when the guid itself is unknown, and that
    // ends the call with an error instead of a receipt head full of gaps.
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("There is no cash document %1").arg(guid), -20001);
    // A name that is not in the select list reads as undefined, and a QJsonObject drops such a
    // key. A column renamed in the query but not below would therefore vanish from the answer
    // without an error.
    const auto v = [&row](const char *name) { return row.value(QString::fromLatin1(name)); };
    // The keys keep their uneven letter case, for example PCUS_NAME beside pUSER_NAME, because
    // lookups in a QJsonObject are case-sensitive. An in_out of 1 gives "J" and any other value
    // "T". Fields set to QJsonValue() are sent as null, which differs from a missing key: the
    // caller still finds them.
    return QJsonObject{{QStringLiteral("pTO_PAY"), v("document_amount")},
                       {QStringLiteral("pINV_ID"), v("inv_id")},
                       {QStringLiteral("pFOLYOSZAMLA"), v("customer_account")},
                       {QStringLiteral("pBEKI_TIPUS"), integer(v("in_out")) == 1 ? QStringLiteral("J")
                                                                                  : QStringLiteral("T")},
                       {QStringLiteral("pVOUCHER_NUMBER"), v("document_number")},
                       {QStringLiteral("pORIG_VOUCHER_NUMBER"), v("orig_document_number")},
                       {QStringLiteral("PCUS_NAME"), v("cus_name")},
                       {QStringLiteral("pUSER_NAME"), v("displayname")},
                       {QStringLiteral("pUSER_CODE"), v("username")},
                       {QStringLiteral("pPARAGON_INV_NUMBER"), QJsonValue()},
                       {QStringLiteral("pWORKFORM_NUMBER"), QJsonValue()},
                       {QStringLiteral("pORDER_NUMBER"), v("order_no")},
                       {QStringLiteral("pLIC_PLATE_NUME"), QJsonValue()},
                       {QStringLiteral("pVIN_NUMBER"), QJsonValue()},
                       {QStringLiteral("pCAR_DESC"), QJsonValue()},
                       {QStringLiteral("pDELEGAT"), v("delegat")},
                       {QStringLiteral("pCash_Machine_Num"), v("cash_reg_number")},
                       {QStringLiteral("pCASH_MACHINE_UID"), v("cash_machine_uid")},
                       {QStringLiteral("pCASH_MACHINE_UID_STORNO"), v("cash_machine_uid_storno")},
                       {QStringLiteral("pCARDPAY_WAS_SET"), v("cardpay_was_set")}};
}

// Records a print or reprint call with its arguments by position: document guid, card value,
// receipt text. Each one that was not sent is stored as null, so a call with the guid alone leaves
// the last two empty.
void crrCall(Database &db, const QString &method, const QJsonArray &p)
{
    execute(db,
            QStringLiteral(
                "insert into ekasa_print_call (call_id, method, document_guid, card_value, receipt_text) "
                "values (:nk, :m, :g, :c, :t)"),
            {{"nk", nextKey(db, "ekasa_print_call", "call_id")},
             {"m", method},
             {"g", p.size() > 0 ? p.at(0) : QJsonValue()},
             {"c", p.size() > 1 ? p.at(1) : QJsonValue()},
             {"t", p.size() > 2 ? p.at(2) : QJsonValue()}});
}

// The receipt number the service gives: its own series per document.
QString crrReceiptNumber(Database &db, const QString &guid)
{
    // The number is derived from the document and not drawn from a counter, so a document printed
    // twice gets the same one: document number 15 gives EK-15.
    return QStringLiteral("EK-") + text(firstRow(db, QStringLiteral("select document_number n from cash_doc_cache "
                                                                    "where document_guid = :g"),
                                                 {{"g", guid}})
                                            .value(QStringLiteral("n")));
}

// Heads are served as procedures, and the prints and reprints as methods. Each print or reprint is
// logged by crrCall before its answer is built.
void setupCashRegisterReceipt(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("pkg_cash_document.get_datas_for_cachereg_print"), anyUser(AnyUser::Lookup),
                         [](Database &d, const ProcedureCall &call) {
                             return crrHead(d, text(call.value("pCASHIER_guID")));
                         });
    // The same head under the other procedure name; only the parameter differs. The value of
    // pCASHIER_ID is compared with document_guid just as that of pCASHIER_guID is.
    db.registerProcedure(QStringLiteral("cashmachine_voucher_head"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        return crrHead(d, text(call.value("pCASHIER_ID")));
    });
    // Printing a cash document on the register issues its fiscal receipt: an act of the cash
    // document windows, under their rights.
    for (const char *method : {"ekasa_portos.printDocument", "ekasa_fiskalpro.printDocument"})
        db.requireForCall(QString::fromLatin1(method),
                          {{QStringLiteral("penzt_felvitel"), QStringLiteral("penzt_modositas")}});
    // The right to print is attached by the loop above through the method's name, so the text here
    // and the one in that loop have to stay identical.
    server.registerMethod(QStringLiteral("ekasa_portos.printDocument"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        crrCall(db, QStringLiteral("ekasa_portos.printDocument"), p);
        // The outcome of the print comes from the row of this service in the reply table; the
        // fiskalpro method below reads its own row.
        const QJsonObject r = firstRow(db, QStringLiteral("select * from ekasa_print_reply where service = 'portos'"));
        // mid(1, 8) skips the opening brace of the guid and takes the eight characters after it:
        // {1A2B3C4D-... gives O-1A2B3C4D. A guid written without braces would lose its first
        // character instead.
        QJsonObject out{{QStringLiteral("receiptNumber"), crrReceiptNumber(db, text(p.at(0)))},
                        {QStringLiteral("ouid"), QStringLiteral("O-") + text(p.at(0)).mid(1, 8)}};
        // These six are copied as the reply row holds them. If the service has no row, the values
        // are undefined and the keys are left out, so the answer carries just receiptNumber and
        // ouid.
        for (const char *name : {"status", "title", "code", "detail", "ekasa_error_code", "ekasa_error_message"})
            out.insert(QString::fromLatin1(name), r.value(QString::fromLatin1(name)));
        return QJsonValue(out);
    });
    server.registerMethod(QStringLiteral("ekasa_fiskalpro.printDocument"), declaredWrites(), [&db](RpcContext &, const QJsonArray &p) {
        crrCall(db, QStringLiteral("ekasa_fiskalpro.printDocument"), p);
        const QJsonObject r = firstRow(db, QStringLiteral("select * from ekasa_print_reply where service = 'fiskalpro'"));
        // This service answers in another shape than portos: the number is called voucher_number,
        // an error column stands in place of the status fields, uid is sent as null, and okp is
        // built from the same eight guid characters with its own prefix.
        return QJsonValue(QJsonObject{{QStringLiteral("error"), r.value(QStringLiteral("error"))},
                                      {QStringLiteral("voucher_number"), crrReceiptNumber(db, text(p.at(0)))},
                                      {QStringLiteral("uid"), QJsonValue()},
                                      {QStringLiteral("okp"), QStringLiteral("OKP-") + text(p.at(0)).mid(1, 8)}});
    });
    // The two services name their reprint differently, and each call is logged under the full name
    // it came in by.
    for (const char *method : {"ekasa_portos.reprintDocument", "ekasa_fiskalpro.reprintLastDocument"}) {
        const QString name = QString::fromLatin1(method);
        server.registerMethod(name, anyUser(AnyUser::Device), [&db, name](RpcContext &, const QJsonArray &p) {
            crrCall(db, name, p);
            // The status is the number 200, not a text, and does not depend on the arguments or
            // the reply table.
            return QJsonValue(QJsonObject{{QStringLiteral("status"), 200}});
        });
    }
}

} // namespace

// Hands setupCashRegisterReceipt over under the area's name during static initialisation, which is
// how these registrations come to be made.
const AreaRegistration cashRegisterReceiptArea("cashregreceipt", &setupCashRegisterReceipt);

} // namespace qiro::server
