// The payer sheets of a repair order on the reference server: the draft invoice heads the
// order's sheets hold (temporary voucher heads whose original is the order, one per payer
// kind), the items of each draft, and the order's jobs that no draft holds yet.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Two kinds of voucher share this list: the drafts of move_temp_head whose original_id is the
// order, and the order's claim heads of guar_temp whose status is 0 or null. A draft without a
// service_type is left out. A claim with status 1 or more is listed by
// service.wkf_guar_request_heads instead, so the two status conditions have to change together or
// a claim would show in both lists or in neither. Customer, country and prefix come through left
// joins, so a draft that matches none of them is still listed, with those columns null.
QJsonObject wsDraftHeads(Database &db, qint64 workOrderId)
{
    // The union pairs columns by position and takes their names from the first select, so a column
    // added to one half needs a value or a null at the same place in the other. That is how a
    // claim's guar_prefix comes out as prefix_id, its voucher_date as both cre_date and
    // perform_date, and its costcover_id as costcover. The claim half answers a fixed 1 for
    // export_type and 0 for tdeadline. Ordering by 1 sorts drafts and claims together by their id.
    // A draft's variable_symbol is answered as wkf_product_line for service_type 2 and as null for
    // the others.
    return db.executeQuery(
        QStringLiteral(
            "select h.temp_head_id, h.service_type SERVICE_TYPE, h.prefix prefix_id, h.memo, p.autoprint, "
            "h.paytype_id, c.def_paytype_id, h.bank_id, h.currency_id, h.rate, h.pexport export_type, "
            "h.delegat, h.discount_s, (select pt.def_deadline from paytype pt where pt.paytype_id = h.paytype_id) "
            "tdeadline, c.def_deadline cus_deadline, h.voucher_listprice, cc.eu, "
            "cc.iso_code, c.tax_stock_place, c.group_tax_number, h.customer, h.cus_ver, "
            "c.cus_name cus_h_name, c.cus_postcode cus_h_postcode, c.cus_city cus_h_city, c.county_id county, "
            "c.cus_address cus_h_address, h.site_voucher_id, h.cre_date, h.perform_date, h.vat_date, "
            "h.deadline, null repair_date, null send_date, null g_currency_id, null g_rate, "
            "h.costcover, h.insurance_id ins_id, h.casco, h.self_part, h.self_part_discount, "
            "h.obsolote, h.customer_vat, case when h.service_type = 2 then h.variable_symbol end wkf_product_line, "
            "h.supply_voucher from move_temp_head h left join "
            "customer c on c.cus_id = h.customer left join country_code cc on cc.country_code_id = "
            "c.country_code_id left join prefix p on p.prefix_value = h.prefix and "
            "coalesce(p.deleted, 'N') <> 'Y' where h.original_id = :w and h.service_type is not null "
            // The order's claim head not sent yet, as the warranty claim's kind 0.
            "union all select g.voucher_id, 0, g.guar_prefix, g.car_memo, p.autoprint, null, null, null, null, "
            "null, 1, null, null, 0, null, null, null, null, null, null, null, null, null, null, null, null, null, "
            "null, g.voucher_date, g.voucher_date, null, null, g.repair_date, g.send_date, null, null, "
            "g.costcover_id, null, null, null, null, null, null, null, null from guar_temp g left join prefix p on "
            "p.prefix_value = g.guar_prefix and coalesce(p.deleted, 'N') <> 'Y' where g.wkf_id = :w and "
            "coalesce(g.status, 0) = 0 order by 1"),
        bindList({{"w", workOrderId}}));
}

// Reads the lines of one draft by its temp_head_id, in item_no order, with temp_id deciding
// between equal numbers. An id that matches no draft gives an empty result, not an error. A null
// itemtype, witype_id or fixed_price is answered as 0, while VALUE, tax_value and the currency
// amounts keep their nulls and count as 0 just inside the gross sums.
QJsonObject wsDraftItems(Database &db, qint64 headId)
{
    // The query adds up the gross amounts itself: a value of 1000 with a tax_value of 270 gives a
    // brutto of 1270, and without a tax_value it stays 1000. For tax_constans the taxcode_cz row
    // of the line's tax_id comes first; failing that, a tax_rate of 25 gives 25 / (100 + 25) =
    // 0.2, and a null rate gives 0. The job, article and tax code lookups are scalar subqueries: a
    // key with no match gives null, but one that matched two rows would make the whole query fail.
    return db.executeQuery(
        QStringLiteral(
            "select i.temp_id TEMP_ID, i.job_id JOB_ID, i.item_no ITEM_NO, coalesce(i.itemtype, 0) itemtype, "
            "coalesce(i.witype_id, 0) WITYPE_ID, i.menutype, i.lst_hide, (select j.orign_id from job j where "
            "j.job_id "
            "= i.job_id) orign_id, i.verify VERIFY, coalesce(i.fixed_price, 0) fixed_price, "
            "i.original_inv_id, "
            "i.description DESCRIPTION, "
            "i.memo MEMO, i.art_id ART_ID, (select a.art_number from article a where a.art_id = i.art_id) "
            "ART_NUMBER, "
            "i.unit_id UNIT_ID, i.tax_id TAX_ID, i.tax_rate, i.discount_id "
            "DISCOUNT_ID, i.discount DISCOUNT, i.price PRICE, i.curr_price CURR_PRICE, i.quantity QUANTITY, "
            "i.q_multiplayer, i.value VALUE, i.curr_netto, i.tax_value, i.curr_vat, "
            // What the checks before billing read of a line: its unit sale price in the
            // draft's currency, the article's net store price, the gross amounts and the
            // VAT share of a gross amount (from the VAT code, else from the rate).
            "coalesce(i.curr_price, i.price) view_price, (select a.storeprice from article a where a.art_id "
            "= "
            "i.art_id) STOREPRICE, coalesce(i.value, 0) + coalesce(i.tax_value, 0) brutto, "
            "coalesce(i.curr_netto, 0) "
            "+ coalesce(i.curr_vat, 0) CURR_BRUTTO, coalesce((select c.tax_constans from taxcode_cz c where "
            "c.tax_id = "
            "i.tax_id), round(coalesce(i.tax_rate, 0) / (100 + coalesce(i.tax_rate, 0)), 4)) tax_constans "
            "from move_temp_item i where i.temp_head_id = :h order by i.item_no, i.temp_id"),
        bindList({{"h", headId}}));
}

// The lines of a claim head: each claimed job as a text line (no item kind) followed by its
// claimed items with what the manufacturer accepted of them, by part, labour and other.
QJsonObject wsClaimLines(Database &db, qint64 headId)
{
    // Every line carries the number of the warranty package its claim was sent in, written
    // as the package list writes it; empty while the claim is in none.
    return db.executeQuery(
        QStringLiteral(
            "select l.*, (select g.part_margin from guar_temp g where g.voucher_id = :h) part_margin, "
            "(select replace(prefix_str('SEND_GUAR', sh.head_year, sh.head_serial), 'SEND_GUAR', '') "
            "from send_guar_items si join send_guar_head sh on sh.send_guar_head_id = si.send_guar_head_id where "
            "si.internal_voucher_head_id = :h order by sh.send_guar_head_id desc limit 1) send_ser from (select "
            "gj.guar_temp_job_id TEMP_ID, gj.guar_temp_job_id temp_id, gj.job_id JOB_ID, "
            "gj.guar_temp_job_id, coalesce(gj.job_item_no, j.job_item_no) job_item_no, coalesce(gj.job_item_no, "
            "j.job_item_no) ITEM_NO, 8 itemtype, 8 temptype_id, null WITYPE_ID, 1 menutype, null ART_NUMBER, "
            "coalesce(j.description, j.job_name) DESCRIPTION, null QUANTITY, null quantyty, null q_multiplayer, "
            "null UNIT_ID, null PRICE, null list_price, null VALUE, null netto, null MEMO, null claim_value, null "
            "reconciliation_quantity, 0 Accept_value_part, 0 Accept_value_labour, 0 Accept_value_other, null "
            "external_invumber, null technician_id, null ford_return_price, null condition_code, null main_item, "
            "null modify_date, null modify_usr, gj.customer_amount, gj.internal_amount, 0 line_order, "
            "null original_code, null original_description, null original_quantity, null original_unit, "
            "null original_price, null original_netto, null original_ford_return_price, "
            "null original_technician_id, case when gj.originals_kept is null then gj.customer_amount else "
            "gj.original_customer_amount end original_customer_amount, case when gj.originals_kept is null then "
            "gj.internal_amount else gj.original_internal_amount end original_internal_amount, null expensehours, "
            "null expensedays, null modify_user_name from guar_temp_job gj left join job j on j.job_id = gj.job_id where gj.voucher_id = :h "
            "union all select i.item_id, i.item_id, j.job_id, i.guar_temp_job_id, coalesce(j.job_item_no, 0), "
            "i.item_no, coalesce(i.witemtype, 0), coalesce(i.witemtype, 0), i.witemtype, case when i.witemtype = 8 "
            "then 1 else 0 end, i.item_code, i.description, i.quantyty, i.quantyty, i.q_multiplayer, "
            "i.art_unit_id, i.list_price, i.list_price, coalesce(i.netto, round(i.quantyty * i.list_price, 2)), "
            "coalesce(i.netto, round(i.quantyty * i.list_price, 2)), i.memo, i.claim_value, "
            "i.reconciliation_quantity, case when i.witemtype = 1 then coalesce(i.accept_value, 0) else 0 end, "
            "case when i.witemtype = 2 then coalesce(i.accept_value, 0) else 0 end, case when "
            "coalesce(i.witemtype, 0) not in (1, 2) then coalesce(i.accept_value, 0) else 0 end, "
            "i.external_invumber, i.technician_id, i.ford_return_price, i.condition_code, i.main_item, "
            "i.modify_date, i.modify_user, null, null, 1, "
            // What the claim took from the repair order: as it is until the line's first change.
            "case when i.originals_kept is null then i.item_code else i.original_code end, "
            "case when i.originals_kept is null then i.description else i.original_description end, "
            "case when i.originals_kept is null then i.quantyty else i.original_quantity end, "
            "case when i.originals_kept is null then i.art_unit_id else i.original_unit end, "
            "case when i.originals_kept is null then i.list_price else i.original_price end, "
            "case when i.originals_kept is null then coalesce(i.netto, round(i.quantyty * i.list_price, 2)) else "
            "i.original_netto end, "
            "case when i.originals_kept is null then i.ford_return_price else i.original_ford_return_price end, "
            "case when i.originals_kept is null then i.technician_id else i.original_technician_id end, null, null, "
            "i.expensehours, i.expensedays, (select nvl(u.displayname, u.username) from users u where u.user_id = "
            "i.modify_user) from guar_temp_item i left join guar_temp_job j on "
            "j.guar_temp_job_id = i.guar_temp_job_id where i.voucher_id = :h) l "
            "order by job_item_no, line_order, ITEM_NO, TEMP_ID"),
        bindList({{"h", headId}}));
}

// The handlers registered here run selects and change nothing, so they ask for a user with lookup
// access and no edit right. They work in two steps: a list of heads is read by the order's id, and
// the id of a chosen head then goes to a reader of lines. Draft ids belong to the sheet readers
// and claim ids to the two claim readers; the ids come from different tables and must not be
// mixed.
void setupWorkformSheets(AppServer &server)
{
    // The handlers below capture this reference and use it long after the setup has returned, so
    // the server's database object has to outlive the registered methods.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("service.wkf_q_invtemp"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The order's id arrives inside an object, under akt_id, whereas the other handlers of
        // this setup take a bare id as their first parameter. A caller that sends the bare number
        // here has no akt_id to be read from it.
        return QJsonValue(wsDraftHeads(db, integer(p.at(0).toObject().value(QStringLiteral("akt_id")))));
    });
    // One reader per sheet's item list, named after the sheet's dataset.
    for (const char *sheet : {"q_custpay", "q_gathererpay", "q_guarpay", "q_inspay", "q_selfpay", "q_tartozek",
                              "q_guarcustpay", "q_szamvitel"})
        server.registerMethod(QStringLiteral("service.wkf_") + QLatin1String(sheet), anyUser(AnyUser::Lookup),
                              [&db](RpcContext &, const QJsonArray &p) {
                                  // The sheet's name goes into the method's name and nowhere else:
                                  // the eight readers run the same query, and the draft's id alone
                                  // decides which lines come back. With the same id,
                                  // service.wkf_q_custpay and service.wkf_q_selfpay answer the
                                  // same rows. A column added to wsDraftItems therefore reaches
                                  // all the sheets at once.
                                  return QJsonValue(wsDraftItems(db, integer(p.at(0))));
                              });
    // The lines of a claim head, the one being made and the sent ones alike.
    server.registerMethod(QStringLiteral("service.wkf_q_guartemp"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The id is a voucher_id of guar_temp. A claim's row from wsDraftHeads carries it in the
        // temp_head_id column, next to a service_type of 0.
        return QJsonValue(wsClaimLines(db, integer(p.at(0))));
    });
    // Companion of service.wkf_guar_request_heads: the voucher_id of a row listed there is the
    // parameter here.
    server.registerMethod(QStringLiteral("service.wkf_guar_request_items"), anyUser(AnyUser::Lookup, "the lines of a repair order's warranty claims"), [&db](RpcContext &, const QJsonArray &p) {
        // Shares its query with service.wkf_q_guartemp, so a claim shows the same columns before
        // and after it is handed over, and a change made for one of the two views alters the other
        // as well.
        return QJsonValue(wsClaimLines(db, integer(p.at(0))));
    });
    // The order's claims handed over for sending, newest first.
    server.registerMethod(QStringLiteral("service.wkf_guar_request_heads"), anyUser(AnyUser::Lookup, "a repair order's warranty claims handed over for sending"), [&db](RpcContext &, const QJsonArray &p) {
        // A claim enters this list when its status reaches 1; with 0 or null it is still among the
        // heads of wsDraftHeads. The file name comes from the claim's latest guar_sent_head row,
        // by send_date and then by voucher_id, so a claim sent twice shows the file of the second
        // sending and one without such a row shows null. The send_name and the two storno columns
        // are constant nulls that keep the column set complete.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select g.voucher_id, g.voucher_date, g.send_date, g.repair_date, null send_name, null "
                           "storno_date, null storno_name, g.guar_request send_ser, (select s.generated_xml_filename from guar_sent_head s where "
                           "s.guar_temp_id = g.voucher_id order by s.send_date desc, s.voucher_id desc limit 1) "
                           "generated_xml_filename "
                           "from guar_temp g where g.wkf_id = :w and coalesce(g.status, 0) >= 1 order by "
                           "g.send_date desc, g.voucher_id desc"),
            bindList({{"w", integer(p.at(0))}})));
    });
    // The jobs still to divide: open jobs of the order none of whose items a draft holds,
    // nor a claim head of the order.
    server.registerMethod(
        QStringLiteral("service.wkf_prepaired_end_vouchers"), anyUser(AnyUser::Lookup, "the jobs a repair order's closing documents are prepared for"), [&db](RpcContext &, const QJsonArray &p) {
            // A job counts as open when job_status, else wkstat_id, else 2 is below 10, so a job
            // with neither status is open. One of its items in a draft of this order, or a claim
            // of any status, keeps the whole job out. Payer and type fall back to the order's when
            // the job has none. BRUTTO is summed from the work items: quantity 2 at price 1000,
            // discount 10 and tax rate 27 adds 2 * 1000 * 0.9 * 1.27 = 2286; a job without items
            // gives 0. ws_count is a flag: 1 when the split amounts sum above zero.
            return QJsonValue(db.executeQuery(
                QStringLiteral(
                    "select j.job_id JOB_ID, j.job_name JOB_NAME, coalesce(j.wptype_id, w.wptype_id) WPTYPE_ID, "
                    "coalesce(j.pay_cus_id, w.payer) pay_cus_id, j.orign_id ORIGN_ID, 0 INVOICED_GK, "
                    "c.def_paytype_id, c.def_deadline cus_deadline, j.export_type, j.wkf_product_line, "
                    "(case when coalesce(j.custpay_part, 0) + coalesce(j.custpay_labour, 0) + coalesce(j.warranty_parts, "
                    "0) + coalesce(j.warranty_labour, 0) + coalesce(j.selfpay_part, 0) + coalesce(j.selfpay_labour, 0) + "
                    "coalesce(j.gatherer_part, 0) + coalesce(j.gatherer_labour, 0) > 0 then 1 else 0 end) ws_count, "
                    "coalesce(j.custpay_part, 0) + coalesce(j.custpay_labour, 0) split_custpay, "
                    "coalesce(j.warranty_parts, 0) + coalesce(j.warranty_labour, 0) split_guarpay, "
                    "coalesce(j.gatherer_part, 0) + coalesce(j.gatherer_labour, 0) split_gathererpay, "
                    "coalesce(j.selfpay_part, 0) + coalesce(j.selfpay_labour, 0) split_selfpay, "
                    "(select coalesce(sum(i.quantity * i.price * (1 - coalesce(i.discount, 0) / 100.0) * "
                    "(1 + coalesce(i.tax_rate, 0) / 100.0)), 0) from work_item i where i.job_id = j.job_id) "
                    "BRUTTO from job j join workform w on w.wkf_id = j.wkf_id left join customer c on c.cus_id = "
                    "coalesce(j.pay_cus_id, w.payer) where j.wkf_id = :w and coalesce(j.job_status, j.wkstat_id, "
                    "2) < 10 and not exists (select 1 from move_temp_item t join move_temp_head h on "
                    "h.temp_head_id = t.temp_head_id where t.job_id = j.job_id and h.original_id = j.wkf_id) "
                    "and not exists (select 1 from guar_temp_job gj join guar_temp g on g.voucher_id = gj.voucher_id "
                    "where gj.job_id = j.job_id and g.wkf_id = j.wkf_id) "
                    "order by coalesce(j.job_item_no, j.job_id)"),
                bindList({{"w", integer(p.at(0))}})));
        });
}

// The setup function is private to this file, so the area's methods are reached through this
// object alone. It is built during static initialisation and takes just a name and a function
// address, so no database is needed at that point.
const AreaRegistration workformSheetsArea("workformsheets", &setupWorkformSheets);

} // namespace

} // namespace qiro::server
