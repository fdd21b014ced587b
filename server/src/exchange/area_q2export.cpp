// The dealer-data export's server side: the register of records sent to an organisation
// and the export log held to its size.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverclock.h"
#include "statementfunctions.h"

namespace qiro::server {

namespace {

// UPDATE_SENTITEMS(orgid, ptable, pid): the record counts as sent to the organisation
// under the table id; a second call for the same record changes nothing.
QJsonObject updateSentItems(Database &db, const ProcedureCall &call)
{
    const qint64 org = integer(call.value("orgid"));
    if (firstRow(db, QStringLiteral("select 1 x from organization where org_id = :o"), {{"o", org}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen szervezet: %1").arg(org), -20900);
    execute(db,
            QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier, sent_date) "
                           "values (:o, :t, :i, :d)"),
            {{"o", org},
             {"t", QString::number(integer(call.value("ptable")))},
             {"i", QString::number(integer(call.value("pid")))},
             {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    return {};
}

// UPDATE_SENTITEMS_DEL(porgid, ptable, pid): the deleted record has been reported.
QJsonObject updateSentItemsDel(Database &db, const ProcedureCall &call)
{
    const qint64 org = integer(call.value("porgid"));
    if (firstRow(db, QStringLiteral("select 1 x from organization where org_id = :o"), {{"o", org}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen szervezet: %1").arg(org), -20900);
    execute(db,
            QStringLiteral("update items_sent_del set sent_date = :d where table_id = :t and identifier = :i "
                           "and sent_date is null"),
            {{"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {"t", QString::number(integer(call.value("ptable")))},
             {"i", text(call.value("pid"))}});
    return {};
}

// MAXIMIZE_EXPORT_STATUS_LOG(pdtype, ptype): keeps the newest rows of the log type (of
// the export type, or of all with "-") up to the stored maximum number.
QJsonObject maximizeExportStatusLog(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pdtype"));
    const QString exportType = text(call.value("ptype"));
    const QJsonObject limit =
        firstRow(db, QStringLiteral("select max_no from maximum_recno_inlogs where log_id = :l"), {{"l", type}});
    if (limit.isEmpty() || limit.value(QStringLiteral("max_no")).isNull())
        return {};
    const qint64 keep = qMax<qint64>(0, integer(limit.value(QStringLiteral("max_no"))));
    execute(db,
            QStringLiteral("delete from modul_export_status_log where export_data_type = :d "
                           "and (export_type = :t or :t = '-') and export_own_id not in "
                           "(select export_own_id from modul_export_status_log where export_data_type = :d "
                           "and (export_type = :t or :t = '-') order by export_own_id desc limit :k)"),
            {{"d", type}, {"t", exportType}, {"k", keep}});
    return {};
}

void setupQ2Export(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("UPDATE_SENTITEMS"), declaredWrites(), &updateSentItems);
    db.registerProcedure(QStringLiteral("UPDATE_SENTITEMS_DEL"), declaredWrites(), &updateSentItemsDel);
    db.registerProcedure(QStringLiteral("MAXIMIZE_EXPORT_STATUS_LOG"), declaredWrites(), &maximizeExportStatusLog);
    // The values the invoice file reads from the dealer database's functions.
    // get_inv_vin(invoice): the identification number of the invoice's first vehicle line.
    RegisterStatementFunction(db, "GET_INV_VIN", {1},
                              QStringLiteral("select vin_number from inv_item where inv_id = ?1 and vin_number is not "
                                             "null and vin_number <> '' order by item_no, invitem_id limit 1"));
    // servicetype_i(job type, category, insurer): "S", the job type and the category in
    // three digits each, "004" for an insurer's repair, else "000".
    RegisterStatementFunction(db, "SERVICETYPE_I", {3},
                              QStringLiteral("select 'S' || printf('%03d', coalesce(?1, 0)) || printf('%03d', "
                                             "coalesce(?2, 0)) || case when coalesce(?3, 0) <> 0 then '004' else "
                                             "'000' end"));
    // get_cz_costcover_invitem(item): the line's cost centre, else its booking code's.
    RegisterStatementFunction(db, "GET_CZ_COSTCOVER_INVITEM", {1},
                              QStringLiteral("select coalesce(i.costcover_id, b.costcover_id) from inv_item i left "
                                             "join inv_booking_codes b on b.book_id = i.book_id where i.invitem_id "
                                             "= ?1"));
    // The customer-account side of a document (kind 1 invoice, 4 cash item): incoming
    // invoices and cash paid out are supplier items (2), the others customer items (1).
    RegisterStatementFunction(db, "PKG_CUSTOMER_ACCOUNT__GET_CUSTOMER_ACCOUNT_TYPE", {5},
                              QStringLiteral("select case when (cast(?2 as integer) = 4) = (cast(?3 as integer) = 1) "
                                             "then 1 else 2 end"));
    // get_kiegy_folystype(record, kind): of a bank item ('B') money received settles a
    // customer item (1), money paid a supplier item (2); a compensation ('V') settles
    // items of its own side.
    RegisterStatementFunction(
        db, "GET_KIEGY_FOLYSTYPE", {2},
        QStringLiteral("select case when ?2 = 'V' then (select case when "
                       "customer_account_type_id = 2 then 2 else 1 end from kompenzal where id "
                       "= ?1) else (select case when in_out = 1 then 1 else 2 end from "
                       "bank_document_item where id = ?1) end"));
    // get_customer_dealertype(customer, kind): the dealer flag of the customer's first
    // dealer type whose link is live.
    RegisterStatementFunction(db, "GET_CUSTOMER_DEALERTYPE", {2},
                              QStringLiteral("select t.dealer_flag from custype_link k join custype t on "
                                             "t.custype_id = k.custype_id where k.cus_id = ?1 and k.deleted is null "
                                             "and t.standard_flag = 'R' and t.dealer_flag is not null order by "
                                             "k.custype_link_id limit 1"));
    // get_service_costcover(division): the workshop cost centre a work-item division is
    // booked to: its work item's own, else the one of its job's work type, else of its
    // repair order's.
    RegisterStatementFunction(
        db, "GET_SERVICE_COSTCOVER", {1},
        QStringLiteral("select coalesce(wi.costcover_id, jt.costcover_id, ft.costcover_id) from "
                       "witem_divide d join work_item wi on wi.witem_id = d.witem_id left join "
                       "job j on j.job_id = wi.job_id left join work_type jt on jt.worktype_id "
                       "= j.worktype_id left join workform w on w.wkf_id = j.wkf_id left join "
                       "work_type ft on ft.worktype_id = w.worktype_id where d.witdivide_id = "
                       "?1"));
    // get_cz_costcover_intvhead(voucher): the internal voucher's receiving cost centre,
    // else the one of its prefix.
    RegisterStatementFunction(db, "GET_CZ_COSTCOVER_INTVHEAD", {1},
                              QStringLiteral("select coalesce(h.other_costcover_id, p.costcover_id) from "
                                             "internal_voucher_head h left join prefix p on p.prefix_value = "
                                             "h.voucher_prefix where h.voucher_id = ?1"));
    // service_type(store move, subcontractor division): the workshop's kind of work a move
    // or a subcontractor's work was booked for, as the service-type names number them: a
    // repair order's warranty work (its pay type 3) 2, its internal work (pay type 6 or an
    // internal voucher of a repair order) 3, any other repair order's work 1; a move that
    // is no repair order's has none.
    RegisterStatementFunction(
        db, "SERVICE_TYPE", {2},
        QStringLiteral(
            "select case when t is null then null when t = 3 then 2 when t = 6 then 3 else 1 end from "
            "(select coalesce((select coalesce(i.wptype_id, 1) from external_divide d join inv_item ii on "
            "ii.invitem_id = d.invitem_id join invoice i on i.inv_id = ii.inv_id where d.ext_div_id = ?2), "
            "(select 6 from external_divide d where d.ext_div_id = ?2 and d.intvitem_id is not null), "
            "(select coalesce(i.wptype_id, 1) from storemove sm join inv_item ii on ii.invitem_id = "
            "sm.invitem_id join invoice i on i.inv_id = ii.inv_id where sm.storemove_id = ?1 and "
            "i.inv_type_id = 2), (select 6 from internal_voucher_item it join internal_voucher_head h on "
            "h.voucher_id = it.voucher_id where it.storemove_id = ?1 and h.internal_voucher_type_id = 2 "
            "limit 1)) t)"));
    const RightNeed exporting{{QStringLiteral("exporting")}};
    requireRightsFor(db, {{"UPDATE_SENTITEMS", exporting},
                          {"UPDATE_SENTITEMS_DEL", exporting},
                          {"MAXIMIZE_EXPORT_STATUS_LOG", exporting}});
}

const AreaRegistration q2ExportArea("q2export", &setupQ2Export);

} // namespace

} // namespace qiro::server
