// The fiscal receipt of a cash document: its head as the receipt prints it, by the new
// and the old accounting's procedure names.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Builds the whole head from one row, so both registered procedures return the same keys. The guid
// is bound as :g and never spliced into the SQL text.
QJsonObject crrHead(Database &db, const QString &guid)
{
    // Customer, user and invoice are left joined, so a document lacking any of them still gives
    // its row, with nulls in those columns. With no invoice, inv_id comes out as 0 through nvl,
    // while order_no stays null.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select d.document_amount, nvl(d.inv_id, 0) inv_id, d.customer_account, d.in_out, "
                       "d.document_number, d.orig_document_number, c.cus_name, u.displayname, u.username, "
                       "d.delegat, d.cash_reg_number, d.cash_machine_uid, d.cash_machine_uid_storno, "
                       "d.cardpay_was_set, i.order_no, i.car_id from cash_doc_cache d "
                       "left join customer c on c.cus_id = d.cus_id left join users u on u.user_id = d.create_user_id "
                       "left join invoice i on i.inv_id = d.inv_id where d.document_guid = :g"),
        {{"g", guid}});
    // Because of the left joins, an empty row can only mean that no document has this guid, so it
    // is raised as a database error instead of returning a head full of gaps.
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("There is no cash document %1").arg(guid), -20001);
    // The names passed here must match the column names or aliases of the select: a QJsonObject
    // gives an undefined value for an unknown key, and inserting that leaves the key out of the
    // reply.
    const auto v = [&row](const char *name) { return row.value(QString::fromLatin1(name)); };
    // An in_out of 1 gives "J" and any other number, say 2, gives "T". Keys set to an empty
    // QJsonValue are sent as JSON null, so the caller still finds them in the reply.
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

void setupCashRegisterReceipt(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("pkg_cash_document.get_datas_for_cachereg_print"),
                         [](Database &d, const ProcedureCall &call) {
                             return crrHead(d, text(call.value("pCASHIER_guID")));
                         });
    // The argument is called pCASHIER_ID here, but its text is matched against document_guid just
    // as pCASHIER_guID is above, so a numeric document id would not be a substitute.
    db.registerProcedure(QStringLiteral("cashmachine_voucher_head"), [](Database &d, const ProcedureCall &call) {
        return crrHead(d, text(call.value("pCASHIER_ID")));
    });
}

} // namespace

// Only the address of the setup function is handed over here; the function itself needs a server
// whose database already exists.
const AreaRegistration cashRegisterReceiptArea("cashregreceipt", &setupCashRegisterReceipt);

} // namespace qiro::server
