// Vehicle claims and costs on the reference server: closing and reopening a claim, the
// internal voucher of a claim (on the given date, else on the vehicle's final invoice
// date; refused with -20013 when the vehicle has no final invoice and with -20014 when the
// date falls into the closed period of close date type 5), the sum of a claim's internal
// vouchers, and the temporary sales voucher of approved dealer claims (a head for the
// claim's partner, a non-article line per claim). Each write checks the claim right on the
// server and records the session's user as the one who changed the claim.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "invoicerelations.h"
#include "servererror.h"

#include <QDate>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Loads a claim, checks it and writes what follows from it: its status, an internal voucher, or a
// temporary sales voucher. The procedures take the claim row from vcClaim before they write, so
// price, partner and order number come from the database and not from the caller. The sales
// voucher needs two steps in order: vcOutHead makes the head and returns its id, then vcOutItem
// adds a line for one claim to that head. Refusals are thrown as DatabaseError, with the code both
// in the text ("ORA-20013: ...") and as a number.
DatabaseError vcRefusal(int code, const QString &what)
{
    return DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(what), code);
}

// Reads the claim named by the given call parameter, or throws -20900, so callers never go on with
// an empty row. The order number comes from the vehicle order of the new-vehicle card, else of the
// used one. Both sides of the join are cast to text, so a card id matches whether it is stored as
// a number or as text. The left join keeps a claim that has no vehicle order; its own_order_number
// is then null.
QJsonObject vcClaim(Database &db, const ProcedureCall &call, const char *param)
{
    const qint64 id = integer(call.value(param));
    const QJsonObject claim = firstRow(
        db,
        QStringLiteral("select c.claim_id, c.claim_guid, c.claim_kind_id, c.cus_id, c.description, c.book_id, "
                       "c.netto_price, c.ncar_basic_data_id, c.ucar_basic_data_id, o.own_order_number "
                       "from vhc_claim c left join vehicle_order o on cast(o.basic_data_id as text) = "
                       "cast(nvl(c.ncar_basic_data_id, c.ucar_basic_data_id) as text) where c.claim_id = :id"),
        {{"id", id}});
    if (claim.isEmpty())
        throw vcRefusal(-20900, QStringLiteral("Nincs ilyen igény: {%1}").arg(id));
    return claim;
}

// Stamps the claim with the session's user and the server's time. The user's name is stored beside
// the id, so the row keeps the name as it was at the time of the change.
void vcTouch(Database &db, const ProcedureCall &call, qint64 claimId)
{
    execute(db,
            QStringLiteral("update vhc_claim set last_modify_date = sysdate, last_modify_usr_id = :u, "
                           "last_modify_usr_name = :n where claim_id = :id"),
            {{"u", call.userId}, {"n", displayNameOf(db, call.userId)}, {"id", claimId}});
}

// Sets the status to whatever the caller sends, without checking it against a list. A blank status
// is written as null, not as an empty string. The claim is stamped afterwards by vcTouch.
QJsonObject vcUpdateStatus(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    const QJsonObject claim = vcClaim(db, call, "pID");
    const QString status = text(call.value("pSTATUS")).trimmed();
    execute(db, QStringLiteral("update vhc_claim set status = :s where claim_id = :id"),
            {{"s", status.isEmpty() ? QJsonValue() : QJsonValue(status)}, {"id", claim.value(QStringLiteral("claim_id"))}});
    vcTouch(db, call, integer(claim.value(QStringLiteral("claim_id"))));
    return {};
}

// Writes an internal voucher for the part of the claim's price that its earlier vouchers do not
// hold yet. The date is settled and checked against the closed period before anything is inserted,
// so a refused call leaves no row and takes no key.
QJsonObject vcIntVoucher(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_claim_update")});
    const QJsonObject claim = vcClaim(db, call, "pCLAIM_ID");
    const qint64 claimId = integer(claim.value(QStringLiteral("claim_id")));
    const QString order = text(claim.value(QStringLiteral("own_order_number")));
    // Only the first ten characters, the day in ISO form, are kept. The comparison with the
    // closing date and the " 00:00:00" added at the insert both rely on that form.
    QString date = text(call.value("pVOUCHER_DATE")).left(10);
    if (date.isEmpty()) {
        // max() gives one row even when no invoice fits, with a null in it, so the test for "not
        // invoiced" is on the empty date and not on a missing row. Proformas do not count, and of
        // several fitting invoices the latest perform date wins.
        date = text(firstRow(db,
                             QStringLiteral(
                                 "select max(i.perform_date) d from invoice i where i.order_no = :o and "
                                 "i.inv_type_id = 8 and %1 and i.proforma is null")
                                 .arg(InvoiceStandsSql(QStringLiteral("i"))),
                             {{"o", order}})
                        .value(QStringLiteral("d")))
                   .left(10);
        if (date.isEmpty())
            throw vcRefusal(-20013, QStringLiteral("A(z) {%1} jármű nincs kiszámlázva.").arg(order));
    }
    const QString closed =
        text(firstRow(db, QStringLiteral("select c_date from close_dates where type = 5")).value(QStringLiteral("c_date")))
            .left(10);
    // ISO days sort as text in calendar order, so a plain string comparison is enough. The closing
    // day itself is still closed; the day after it is the first one accepted. With no closing date
    // stored nothing is refused. An invoice date found above is checked just like a given one.
    if (!closed.isEmpty() && date <= closed)
        throw vcRefusal(-20014, QDate::fromString(closed, Qt::ISODate).toString(QStringLiteral("yyyy.MM.dd")) +
                                    QStringLiteral(" zárási dátum"));
    const QString book = text(call.value("pBOOK_ID"));
    // The amount is the claim's price from the price function less the sum of the vouchers already
    // in this table. With a price of 1000 and earlier vouchers of 600 the new row holds 400, and a
    // further call at the same price writes 0. If the price has fallen below that sum, the new row
    // is negative and brings the total back down. The booking code of the call goes before the
    // claim's own.
    execute(db,
            QStringLiteral(
                "insert into vhc_claim_int_voucher (voucher_id, claim_id, book_id, voucher_date, memo, "
                "netto_price, usr_id, cre_date) values (:nk, :c, :b, :d, :m, "
                "VHC_PRICE_PCK__VHC_CLAIM_PRICE_FACT_DIV(3, :c, "
                "NULL, NULL, 'y') - nvl((select sum(v.netto_price) from vhc_claim_int_voucher v where "
                "v.claim_id = :c), 0), :u, sysdate)"),
            {{"nk", nextKey(db, "vhc_claim_int_voucher", "voucher_id")},
             {"c", claimId},
             {"b", book.isEmpty() ? claim.value(QStringLiteral("book_id")) : QJsonValue(book)},
             {"d", date + QStringLiteral(" 00:00:00")},
             {"m", call.value("pVOUCHER_MEMO")},
             {"u", call.userId}});
    return {};
}

// The temporary sales voucher of the claim's partner; head 0 when the claim has none.
QJsonObject vcOutHead(Database &db, const ProcedureCall &call)
{
    const QJsonObject claim = vcClaim(db, call, "pCLAIM_ID");
    const qint64 partner = integer(claim.value(QStringLiteral("cus_id")));
    // No key is taken and no head is written for a claim without a partner. The 0 tells the caller
    // that there is no head to add lines to.
    if (partner <= 0)
        return {{QStringLiteral("pHEAD_ID"), 0}};
    const qint64 head =
        nextKey(db, "move_temp_head", "temp_head_id");
    // Performance and VAT date are today without the time of day, and the deadline is eight days
    // later. The head starts empty; its lines come from vcOutItem.
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, cre_date, perform_date, vat_date, "
                           "deadline, customer, currency_id, rate, site_id, memo) values (:h, :u, sysdate, "
                           "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 8, :c, 1, 1, 1, :m)"),
            {{"h", head}, {"u", call.userId}, {"c", partner}, {"m", QStringLiteral("Dealeri visszaigénylések")}});
    return {{QStringLiteral("pHEAD_ID"), head}};
}

// Adds the claim as one line to a head made by vcOutHead. The head may have been made from another
// claim, which is how several claims share one voucher; this method does not compare their
// partners.
QJsonObject vcOutItem(Database &db, const ProcedureCall &call)
{
    const QJsonObject claim = vcClaim(db, call, "pCLAIM_ID");
    const qint64 head = integer(call.value("pHEAD_ID"));
    // The head is looked up first, so no line is written for an id that has no temporary head.
    if (firstRow(db, QStringLiteral("select 1 x from move_temp_head where temp_head_id = :h"), {{"h", head}}).isEmpty())
        throw vcRefusal(-20012, QStringLiteral("Nincs ilyen bizonylat fej;%1").arg(head));
    const double net = decimalNumber(claim.value(QStringLiteral("netto_price")));
    execute(db,
            QStringLiteral(
                "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                "quantity, price, value, tax_id, order_no, memo) values (:nk, :h, 1, (select "
                "nvl(max(item_no), 0) + 1 from move_temp_item where "
                "temp_head_id = :h), :d, 1, :p, :p, 1, :o, :m)"),
            {{"nk", nextKey(db, "move_temp_item", "temp_id")},
             {"h", head},
             {"d", claim.value(QStringLiteral("description"))},
             {"p", net},
             {"o", claim.value(QStringLiteral("own_order_number"))},
             {"m", QStringLiteral("Igény %1").arg(integer(claim.value(QStringLiteral("claim_id"))))}});
    return {};
}

// VHC_CLAIM_PCK.get_vhc_claim_int_voucher_sum(claim): what the claim's internal vouchers hold.
void vcIntVoucherSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The vouchers written for the claim, and the claim's lines of internal vouchers that
    // were not cancelled.
    scalarResult(ctx,
                 "SELECT nvl((SELECT sum(netto_price) FROM vhc_claim_int_voucher WHERE claim_id = ?1), 0) + "
                 "nvl((SELECT sum(i.value) FROM internal_voucher_item i JOIN internal_voucher_head h ON "
                 "h.voucher_id = i.voucher_id WHERE i.claim_id = ?1 AND h.vou_st_id IS NULL), 0)",
                 {argText(v[0])});
}

void setupVhcClaims(AppServer &server)
{
    // vcOutHead and vcOutItem make no right check in their own bodies, so the right named at their
    // registration is the one that guards them here. The other two procedures ask for it again
    // themselves.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM_STATUS"), anyRightOf({"ncar_func_claim_update"}), &vcUpdateStatus);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.GENERATE_VHC_CLAIM_INT_VOUCHER"), anyRightOf({"ncar_func_claim_update"}), &vcIntVoucher);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_OUT_MOVE_TEMP_HEAD"),
                         anyRightOf({"ncar_func_claim_update"}), &vcOutHead);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_OUT_MOVE_TEMP_ITEM"),
                         anyRightOf({"ncar_func_claim_update"}), &vcOutItem);
    // Registered with exactly one argument, so v[0] can be read without looking at the argument
    // count.
    registerSqlFunction(db.handle(), "VHC_CLAIM_PCK__GET_VHC_CLAIM_INT_VOUCHER_SUM", 1, SQLITE_UTF8, nullptr,
                        vcIntVoucherSum);
}

} // namespace

// A namespace-level object, so it is constructed when the program starts and passes the area's
// name and setup function on without any call from this area's code.
const qiro::server::AreaRegistration vhcClaimsArea("vhcclaims", &setupVhcClaims);

} // namespace qiro::server
