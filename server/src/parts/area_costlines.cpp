// Cost lines of supplier invoices on the reference server: the allocation of a cost over
// article lines (terms_temp), the division of a line over cost centres and the like
// (receitem_divide_temp) and of a vehicle credit over vehicle claims
// (vhc_claim_divide_temp). Rows belong to the cost's stored invoice item or, while the
// invoice is being recorded, to its temporary line.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "drafts.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// DELETE_TERMS_TMP: the cost's whole allocation goes.
QJsonObject clDeleteTerms(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("delete from terms_temp where nvl(invitem_id, 0) = :i and nvl(temp_id, 0) = :t"),
            {{"i", integer(call.value("pinvitem_id"))}, {"t", integer(call.value("ptemp_id"))}});
    return QJsonObject();
}

// INSERT_TERMS_TEMP: one share, on a received movement or a line being recorded.
QJsonObject clInsertTerms(Database &db, const ProcedureCall &call)
{
    const qint64 invItem = integer(call.value("pinvitem_id"));
    const qint64 temp = integer(call.value("ptemp_id"));
    const qint64 move = integer(call.value("pstoremove_id"));
    const qint64 line = integer(call.value("ptmp_id"));
    if (invItem <= 0 && temp <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A költség tétel nincs megadva!"), -20900);
    if (move <= 0 && line <= 0)
        throw DatabaseError(QStringLiteral("ORA-20901: A felosztás tétele nincs megadva!"), -20901);
    const qint64 id =
        nextKey(db, "terms_temp", "terms_temp_id");
    execute(db,
            QStringLiteral(
                "insert into terms_temp (terms_temp_id, storemove_id, invitem_id, temp_id, tmp_id, value) "
                "values (:id, :m, :i, :t, :l, :v)"),
            {{"id", id},
             {"m", move},
             {"i", keyOrNull(call.value("pinvitem_id"))},
             {"t", keyOrNull(call.value("ptemp_id"))},
             {"l", keyOrNull(call.value("ptmp_id"))},
             {"v", decimalNumber(call.value("pvalue"))}});
    return QJsonObject();
}

// ENABLE_RECEITEM_DIVIDE: the divided total of the line and which of its fields the
// division decides ("y" when any row names one).
QJsonObject clEnableDivide(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select nvl(sum(value), 0) s, max(case when costcover_id is not null then 'y' end) c, "
            "max(case when project_guid is not null then 'y' end) p, max(case when order_no is not "
            "null then 'y' end) o, max(case when site_id is not null then 'y' end) si, max(case when "
            "brand_id is not null then 'y' end) b from receitem_divide_temp where temp_id = :t and "
            "nvl(:t, 0) > 0"),
        {{"t", integer(call.value("ptemp_id"))}});
    return QJsonObject{{QStringLiteral("psum"), row.value(QStringLiteral("s"))},
                       {QStringLiteral("pcostcover"), row.value(QStringLiteral("c"))},
                       {QStringLiteral("pproject"), row.value(QStringLiteral("p"))},
                       {QStringLiteral("porder"), row.value(QStringLiteral("o"))},
                       {QStringLiteral("psite"), row.value(QStringLiteral("si"))},
                       {QStringLiteral("pbrand"), row.value(QStringLiteral("b"))}};
}

// VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_TEMP: the line's claim division goes.
QJsonObject clDeleteClaims(Database &db, const ProcedureCall &call)
{
    execute(db,
            QStringLiteral("delete from vhc_claim_divide_temp where nvl(invitem_id, 0) = :i and "
                           "nvl(move_temp_item_id, 0) = :t"),
            {{"i", integer(call.value("pinvitem_id"))}, {"t", integer(call.value("pMOVE_TEMP_ITEM_ID"))}});
    return QJsonObject();
}

// VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_TEMP: one claim's share of the line, in home and in
// the division's currency. The line and an existing claim must be named.
QJsonObject clInsertClaim(Database &db, const ProcedureCall &call)
{
    const qint64 invItem = integer(call.value("pINVITEM_ID"));
    const qint64 temp = integer(call.value("pMOVE_TEMP_ITEM_ID"));
    const qint64 claim = integer(call.value("pCLAIM_ID"));
    if (invItem <= 0 && temp <= 0)
        throw DatabaseError(QStringLiteral("ORA-20903: A számla tétel nincs megadva!"), -20903);
    if (firstRow(db, QStringLiteral("select 1 x from vhc_claim where claim_id = :c"), {{"c", claim}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20904: Az igény/költség nem található!"), -20904);
    execute(db,
            QStringLiteral("insert into vhc_claim_divide_temp (invitem_id, move_temp_item_id, claim_id, "
                           "netto_price, netto_price_cur, currency_id, currency_rate) values (:i, :t, :c, :n, "
                           ":nc, :cu, :r)"),
            {{"i", keyOrNull(call.value("pINVITEM_ID"))},
             {"t", keyOrNull(call.value("pMOVE_TEMP_ITEM_ID"))},
             {"c", claim},
             {"n", decimalNumber(call.value("pNETTO_PRICE"))},
             {"nc", decimalNumber(call.value("pNETTO_PRICE_CUR"))},
             {"cu", keyOrNull(call.value("pCURRENCY_ID"))},
             {"r", decimalNumber(call.value("pCURRENCY_RATE"))}});
    return QJsonObject();
}

// VHC_CLAIM_PCK.get_vhc_claim_type_sign(type): -1 for a type that is a cost (outgoing,
// direction 2 of the claim-type register; older rows mark it by a negative sign), else +1.
void clClaimTypeSign(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN nvl((SELECT in_out FROM vhc_claim_type WHERE claim_type_id = ?1), 1) IN (-1, 2) "
                 "THEN -1 ELSE 1 END",
                 {argText(v[0])});
}

// WRITE_RECEITEM_DIVIDE: with a template name, a template is saved from the item's rows
// (RESULT -1 when the name is taken), applied to the item (its rows replaced by the
// template's) or deleted; without one, a division row is written (result: its id).
// A division row belongs to the draft line it divides, so only the draft's owner changes
// it; the templates, which no line owns, are shared by the users of the draft windows.
void clRequireOwnLine(Database &db, qint64 tempItem)
{
    const QJsonObject line = firstRow(db, QStringLiteral("select temp_head_id from move_temp_item where temp_id = :t"),
                                      {{"t", tempItem}});
    if (!line.isEmpty())
        requireOwnDraft(db, integer(line.value(QStringLiteral("temp_head_id"))));
}

QJsonObject clWriteDivide(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, voucherDraftRights());
    const QString name = text(call.value("pTEMPLATE")).trimmed();
    const qint64 item = integer(call.value("pTEMP_ID"));
    if (item > 0)
        clRequireOwnLine(db, item);
    if (const qint64 row = integer(call.value("prowid")); row > 0)
        clRequireOwnLine(db, integer(firstRow(db, QStringLiteral("select temp_id from receitem_divide_temp where "
                                                                 "divide_temp_id = :r"),
                                              {{"r", row}})
                                         .value(QStringLiteral("temp_id"))));
    const auto nextId = [&db] { return nextKey(db, "receitem_divide_temp", "divide_temp_id"); };
    // Rows copied one by one under new ids: to a template (no item) or to the item.
    const auto copy = [&](const QString &where, const QJsonValue &toItem, const QJsonValue &toName,
                          bool values) {
        const QList<QJsonObject> rows =
            where.contains(QLatin1String(":n"))
                ? select(db,
                         QStringLiteral(
                             "select project_guid, order_no, costcover_id, site_id, brand_id, value from "
                             "receitem_divide_temp where ") +
                             where,
                         {{"n", name}})
                : select(db,
                         QStringLiteral(
                             "select project_guid, order_no, costcover_id, site_id, brand_id, value from "
                             "receitem_divide_temp where ") +
                             where,
                         {{"t", item}});
        for (const QJsonObject &r : rows)
            execute(db,
                    QStringLiteral(
                        "insert into receitem_divide_temp (divide_temp_id, temp_id, template_name, "
                        "project_guid, order_no, costcover_id, site_id, brand_id, value) values (:id, :t, "
                        ":n, :p, :o, :c, :s, :b, :v)"),
                    {{"id", nextId()},
                     {"t", toItem},
                     {"n", toName},
                     {"p", r.value(QStringLiteral("project_guid"))},
                     {"o", r.value(QStringLiteral("order_no"))},
                     {"c", r.value(QStringLiteral("costcover_id"))},
                     {"s", r.value(QStringLiteral("site_id"))},
                     {"b", r.value(QStringLiteral("brand_id"))},
                     {"v", values ? r.value(QStringLiteral("value")) : QJsonValue(0)}});
    };
    if (!name.isEmpty()) {
        const bool exists =
            !firstRow(db,
                      QStringLiteral("select 1 x from receitem_divide_temp where temp_id is null and "
                                     "template_name = :n"),
                      {{"n", name}})
                 .isEmpty();
        if (isSet(call.value("pDEL_TEMPLATE"))) {
            execute(db,
                    QStringLiteral(
                        "delete from receitem_divide_temp where temp_id is null and template_name = :n"),
                    {{"n", name}});
        } else if (isSet(call.value("pNEW_TEMPLATE"))) {
            if (exists)
                return QJsonObject{{QStringLiteral("RESULT"), -1}};
            copy(QStringLiteral("temp_id = :t"), QJsonValue(), name, true);
        } else {
            execute(db, QStringLiteral("delete from receitem_divide_temp where temp_id = :t"), {{"t", item}});
            copy(QStringLiteral("temp_id is null and template_name = :n"), item, QJsonValue(), false);
        }
        return QJsonObject{{QStringLiteral("RESULT"), 0}};
    }
    qint64 row = integer(call.value("prowid"));
    if (row > 0 &&
        firstRow(db, QStringLiteral("select 1 x from receitem_divide_temp where divide_temp_id = :r"),
                 {{"r", row}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20902: A felosztás sora nem található!"), -20902);
    if (row <= 0)
        row = nextId();
    execute(db, QStringLiteral("delete from receitem_divide_temp where divide_temp_id = :r"), {{"r", row}});
    execute(db,
            QStringLiteral(
                "insert into receitem_divide_temp (divide_temp_id, temp_id, project_guid, order_no, "
                "costcover_id, site_id, brand_id, value) values (:r, :t, nullif(:p, ''), nullif(:o, ''), "
                ":c, :s, :b, :v)"),
            {{"r", row},
             {"t", item},
             {"p", call.value("pproject_guid")},
             {"o", call.value("porder_no")},
             {"c", keyOrNull(call.value("pcostcover_id"))},
             {"s", keyOrNull(call.value("psite_id"))},
             {"b", keyOrNull(call.value("pbrand_id"))},
             {"v", decimalNumber(call.value("pVALUE"))}});
    return QJsonObject{{QStringLiteral("result"), row}};
}

// The subcontractor records of a supplier invoice ("invid") or one record ("extdivid"),
// with the work item and repair order they stand for where they have one. Invoice 0
// gives the empty list with its columns.
QJsonObject clSubcontractorItems(Database &db, const QJsonObject &doc)
{
    const qint64 record = integer(memberOf(doc, QStringLiteral("extdivid")));
    const qint64 invoice = integer(memberOf(doc, QStringLiteral("invid")));
    return db.executeQuery(
        QStringLiteral(
            "select d.ext_div_id, nvl(d.witem_id, 0) witem_id, d.value certified_value, nvl(wi.quantity, 0) * "
            "nvl(wi.price, 0) invoiced_value, case when w.wkf_id is null then null else prefix_str(w.wkf_prefix, "
            "w.wkf_year, w.wkf_serial) end wkfnumber, nvl(wi.description, d.invoice_number) jobname, "
            "c.lic_plate_num, (select p.cus_name from customer p where p.cus_id = nvl(w.payer, c.payer)) payer, "
            "wi.tax_id, wi.quantity, wi.price, wi.discount, wi.discount_id, nvl(w.wkf_id, 0) wkf_id, d.alv_cus, "
            "d.invoice_number, d.inv_id from external_divide d left join work_item wi on wi.witem_id = "
            "d.witem_id left join job j on j.job_id = wi.job_id left join workform w on w.wkf_id = j.wkf_id "
            "left join car c on c.car_id = w.car_id where ") +
            QString::fromLatin1(record > 0 ? "d.ext_div_id = :r" : "d.inv_id = :i") +
            QStringLiteral(" order by d.ext_div_id"),
        record > 0 ? bindList({{"r", record}}) : bindList({{"i", invoice}}));
}

// The deposits deducted on a temporary voucher (items of type 20), or one such item: the
// deposit invoice's numbers and dates beside the deducted amounts, negative. A line read
// back from a stored invoice names its deposit invoice as its original invoice.
QJsonObject clDeposits(Database &db, const QJsonObject &doc, bool oneItem)
{
    const qint64 key = integer(memberOf(doc, QStringLiteral("headid")));
    return db.executeQuery(
        QStringLiteral(
            "select 't' type, t.temp_id, nvl(t.deposit_id, t.original_inv_id) deposit_id, nvl(t.original_id, 0) original_id, d.filing_prefix, "
            "prefix_str(d.prefix, d.inv_year, d.inv_serial) filing_number, d.perform_date, nvl(d.paid_value, 0) "
            "paidvalue, -nvl(t.curr_netto, 0) inv_value, -nvl(t.curr_vat, 0) tax_value, -(nvl(t.curr_netto, 0) + "
            "nvl(t.curr_vat, 0)) brutto, t.tax_rate, t.tax_id, paramsname('TAXCODE', t.tax_id, 1) tax_name, "
            "nvl((select z.tax_constans from taxcode_cz z where z.tax_id = t.tax_id), 0) taxconstans from "
            "move_temp_item t left join invoice d on d.inv_id = nvl(t.deposit_id, t.original_inv_id) where t.temptype_id = 20 and "
            "t.deleted is null and ") +
            QString::fromLatin1(oneItem ? "t.temp_id = :k" : "t.temp_head_id = :k") +
            QStringLiteral(" order by t.item_no, t.temp_id"),
        bindList({{"k", key}}));
}

// booked_ext_value(record, kind): of a subcontractor record, kind 1 the part booked
// (its booking lines), kind 0 the part final-invoiced (all of it once the repair order
// of its work item was invoiced).
void clBookedExtValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (argText(v[1]) == QLatin1String("1"))
        scalarResult(ctx, "SELECT coalesce(sum(value), 0) FROM booking_items WHERE ext_div_id = ?1", {argText(v[0])});
    else
        scalarResult(ctx,
                     "SELECT CASE WHEN witem_end_invoice_date(d.witem_id) IS NULL THEN 0 ELSE d.value END FROM "
                     "external_divide d WHERE d.ext_div_id = ?1",
                     {argText(v[0])});
}

// get_bookig_voucher(record): the number of the booking that holds the record.
void clBookingVoucher(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT min(h.booking_prefix || '/' || h.booking_year || '/' || h.booking_serial) FROM booking_items "
                 "b JOIN booking_head h ON h.booking_id = b.booking_id WHERE b.ext_div_id = ?1",
                 {argText(v[0])});
}

// booking_ext_div(record): 1 once the record was booked, else 0.
void clBookingState(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT count(*) > 0 FROM booking_items WHERE ext_div_id = ?1", {argText(v[0])});
}

void setupCostLines(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("DELETE_TERMS_TMP"), anyRightOf({"inv_edit"}), &clDeleteTerms);
    db.registerProcedure(QStringLiteral("INSERT_TERMS_TEMP"), anyRightOf({"inv_edit"}), &clInsertTerms);
    db.registerProcedure(QStringLiteral("ENABLE_RECEITEM_DIVIDE"), anyUser(AnyUser::Lookup), &clEnableDivide);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_TEMP"), anyRightOf({"inv_edit"}), &clDeleteClaims);
    db.registerProcedure(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_TEMP"), anyRightOf({"inv_edit"}), &clInsertClaim);
    registerSqlFunction(db.handle(), "VHC_CLAIM_PCK__GET_VHC_CLAIM_TYPE_SIGN", 1, SQLITE_UTF8, nullptr,
                        clClaimTypeSign);
    // Also called by its lower-case name: the names are compared without case.
    CallDoor divideDoor = byData("the rights of the draft windows; a division of a draft's line only for the draft's owner");
    divideDoor.need = {voucherDraftRights()};
    db.registerProcedure(QStringLiteral("WRITE_RECEITEM_DIVIDE"), divideDoor, &clWriteDivide);
    registerSqlFunction(db.handle(), "BOOKED_EXT_VALUE", 2, SQLITE_UTF8, nullptr, clBookedExtValue);
    registerSqlFunction(db.handle(), "GET_BOOKIG_VOUCHER", 1, SQLITE_UTF8, nullptr, clBookingVoucher);
    registerSqlFunction(db.handle(), "BOOKING_EXT_DIV", 1, SQLITE_UTF8, nullptr, clBookingState);
    const auto argument = [](const QJsonArray &p) { return p.isEmpty() ? QJsonObject() : p.at(0).toObject(); };
    server.registerMethod(QStringLiteral("invoice_document.certify_read_alv_items"), anyUser(AnyUser::Lookup),
                          [&db, argument](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(clSubcontractorItems(db, argument(p)));
                          });
    server.registerMethod(QStringLiteral("invoice_document.certify_read_deposits"), anyUser(AnyUser::Lookup),
                          [&db, argument](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(clDeposits(db, argument(p), false));
                          });
    server.registerMethod(QStringLiteral("invoice_document.certify_read_1_deposit"), anyUser(AnyUser::Lookup),
                          [&db, argument](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(clDeposits(db, argument(p), true));
                          });
}

} // namespace

const AreaRegistration costLinesArea("parts.costlines", &setupCostLines);

} // namespace qiro::server
