// The repair-order window on the reference server: opening and reading a repair order
// (head with vehicle and customers, the prefix's payer sheets, accessories, jobs and
// items), the status change with its refusals, the step-down and job-deletion checks,
// dropping a repair order that never got a number, deleting jobs and work items, the
// open-work findings, the last revision, the deposit proposal and the partner's base data.
//
// The demo keeps the checks' findings in workform_open_work and job_schedule_state; a
// repair order's status model is the client's table: the server refuses a change from a
// status other than the stored one (-20010), a missing repair order (-20900), and leaves
// a closing without invoice (14) at the old status while jobs are open.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "jobtypes.h"
#include "servererror.h"
#include "stockposting.h"
#include "tablevalues.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Builds the message as ORA, the code and the text; the minus sign comes from the number itself,
// so -20010 reads "ORA-20010: ...". The code also travels as the exception's own value. Being
// noreturn, it lets a handler go on after the check as if the condition held, without a return or
// an else branch.
[[noreturn]] void roRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// The head's status, payment-type and work-type columns.
struct TRoColumns
{
    // These are column names, not values. They are spliced into the SQL texts with arg(), because
    // a column name cannot be a bound parameter, so they have to stay constants of the program and
    // must not be filled from a request.
    QString status = QStringLiteral("wkstat_id"), payType = QStringLiteral("wptype_id"),
            workType = QStringLiteral("worktype_id");
};

// Hands out the default column names without looking at the database. The queries that depend on
// the status, payment-type or work-type column take the name from here, so a renamed column is
// changed in one place.
TRoColumns roColumns(Database &)
{
    return {};
}

// The language for the names in the answer. An absent, zero or negative plang falls back to
// language 1, which is also the language the job list uses for its names.
qint64 roLang(const QJsonObject &doc)
{
    const qint64 lang = integer(doc.value(QStringLiteral("plang")));
    return lang > 0 ? lang : 1;
}

// Reads the head as one wide row. Vehicle, brand, the customers, advisor, insurer and prefix are
// left joined, so an order that lacks one of them still gives its row with nulls in those columns.
// The result is the query's whole answer, not a plain object of one row; an unknown id gives an
// answer without rows.
QJsonObject roHead(Database &db, qint64 workOrderId, qint64 lang)
{
    const TRoColumns c = roColumns(db);
    // Column template for one customer role. %1 is the table alias, %2 the upper-case prefix, %3
    // the prefix of code and VIP, and %4 the one of the e-mail. With p, PAYER, p, payer it yields
    // p.cus_name PAYERNAME, p.cus_code pcus_code, p.main_email payer_email and p.vip pVIP. The
    // text ends in a comma, so another column has to follow it.
    const QString customer = QStringLiteral(
        "%1.cus_name %2NAME, %1.cus_name %2NAME_AKT, %1.cus_code %3cus_code, %1.cus_postcode %2POSTCODE, "
        "%1.cus_postcode %2POSTCODE_AKT, %1.cus_city %2CITY, %1.cus_city %2CITY_AKT, %1.cus_address "
        "%2ADDRESS, "
        "%1.cus_address %2ADDRESS_AKT, %1.cus_tel %2TELNO, %1.main_email %4_email, %1.memo %2_MEMO, %1.vip "
        "%3VIP, ");
    // The arg() call binds tighter than the plus signs, so the three column names fill the first
    // literal only; a %1 written into a later literal would reach the database as it stands. The
    // test for a deleted prefix sits in the join condition, not in the where clause, so an order
    // whose prefix was deleted still opens, without prefix settings. The age band takes whole
    // years: 130 months from first installation to arrival give 10.
    const QString sql =
        QStringLiteral(
            "select w.wkf_id, w.site_id, w.%1 WKSTAT_ID, (select n.description from params_name n where "
            "n.table_id = 'WORK_STATUS' and n.lang_id = :lang and n.record_id = w.%1) workform_status, "
            "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) WKFSERIAL, w.wkf_serial WKF_SERIAL, "
            "w.%3 WORKTYPE_ID, w.%2 WPTYPE_ID, c.vin_number VIN_NUMBER, c.fin, c.lic_plate_num "
            "LIC_PLATE_NUM, c.cartype_desc CARTYPE_DESC, c.brand_id, b.brand Brand, b.guar_interface_type, "
            "c.modell Modell, "
            "c.felszereltseg, c.kivitel, c.motor_serial MOTOR_SERIAL, c.motor_type MOTOR_TYPE, w.car_id "
            "CAR_ID, c.product_date PRODUCT_DATE, c.first_install_date FIRST_INSTALL_DATE, c.fuel_id, "
            "c.colour COLOUR, c.sale_date SALE_DATE, c.car_valid CAR_VALID, c.green_valid GREEN_VALID, "
            "c.tolls_date TOLLS_DATE, c.next_revision_date, c.guarantee_validity_date "
            "GUARANTEE_VALIDITY_DATE, c.corrosion_guarantee_date CORROSION_GUARANTEE_DATE, c.service_time_year, c.car_memo CCAR_MEMO, c.radio_number "
            "RADIO_NUMBER, c.key_number KEY_NUMBER, w.cre_date WKF_CRE_DATE, w.km_no KM_NO, w.close_date "
            "CLOSE_DATE, w.close_user, u.displayname kiallitotta, w.advisor ADVISOR, w.benzin BENZIN, "
            "w.projectguid PROJECTGUID, ")
            .arg(c.status, c.payType, c.workType) +
        carFuelColumns(QStringLiteral("c"), QStringLiteral(":lang")) + QStringLiteral(", b.use_fin, ") +
        customer.arg(QStringLiteral("p"), QStringLiteral("PAYER"), QStringLiteral("p"),
                     QStringLiteral("payer")) +
        QStringLiteral(
            "p.def_paytype_id, p.def_deadline cus_deadline, p.group_tax_number, p.tax_stock_place, "
            "p.def_currency, w.payer PAYER, ") +
        customer.arg(QStringLiteral("o"), QStringLiteral("OWNER"), QStringLiteral("o"),
                     QStringLiteral("owner")) +
        QStringLiteral(
            "w.owner OWNER, r.cus_name ORDERNAME, r.cus_code rcus_code, r.vip RVIP, r.cus_postcode "
            "ORDERPOSTCODE, "
            "r.cus_city ORDERCITY, r.cus_address ORDERADDRESS, r.cus_tel ORDERTELNO, r.main_email "
            "order_email, w.contact_cus_id CONTACT_CUS_ID, w.cus_memo CUS_MEMO, w.memo MEMO, w.car_memo "
            "CAR_MEMO, w.arrdate ARRDATE, w.arrdate CAR_ARRIVED, w.cldate CLDATE, w.cldate EST_DATE, "
            "w.est_price EST_PRICE, w.max_price MAX_PRICE, w.damages DAMAGES, w.parking_place "
            "PARKING_PLACE, w.own_order_no OWN_ORDER_NO, coalesce(w.temp_no, 0) TEMP_NO, w.export_type, "
            "w.guar_confirm GUAR_CONFIRM, w.guar_request GUAR_REQUEST, w.use_ows, pr.def_inv_book_id "
            "DEF_INV_BOOK_ID, "
            "w.order_head_id, pr.use_fix_price, w.vhc_licence VHC_LICENCE, w.szervizfuzet SZERVIZFUZET, "
            "w.return_part "
            "RETURN_PART, w.beszallitas BESZALLITAS, w.rent_car RENT_CAR, w.supply_to_home SUPPLY_TO_HOME, "
            "w.prewiew "
            "PREWIEW, w.extra_guar EXTRA_GUAR, w.re_repair RE_REPAIR, w.advice_telephone ADVICE_TELEPHONE, "
            "w.waiter_indicator, w.order_discount, w.ageing_discont AGEING_DISCONT, w.marketing_discount, "
            "w.rust_fee, "
            "w.pdi PDI, w.jotallas JOTALLAS, w.meltanyossag MELTANYOSSAG, w.fenyezes FENYEZES, "
            "w.alkatresz_gar "
            "ALATRESZ_GAR, "
            "c.colour_id COLOUR_ID, c.fajta FAJTA, c.extra_gar_date, c.assistance_date, c.record_create_date "
            "RECORD_CREATE_DATE, c.record_modify_date RECORD_MODIFY_DATE, c.high_voltage, c.org_number, "
            "w.km_no_after_repair, w.engine_hours_start, w.engine_hours_end, w.benzin_after_repair, "
            "w.ereca_verify, "
            "w.part_origin, w.ejk_datuma EJK_DATUMA, w.alk_csere_km ALK_CSERE_KM, w.alk_csere_dat "
            "ALK_CSERE_DAT, "
            "w.csere_rendszam CSEREKOCSI_RENDSZAM, w.cus_card_number CUS_CARD_NUMBER, w.plus_job, "
            "w.suzuki_pro_logo, w.send_to_xentry, w.overhead_percent, w.labour_add_charge, "
            "w.labour_add_charge_id, "
            "w.serv_int_vou_multiplayer, w.intvoucher_listprice, w.serv_int_vou_akt_suppl_price, "
            "pr.format_system_type, w.inv_explained INV_EXPLAINED, w.callback_date CALLBACK_DATE, "
            "w.customer_satisfied CUSTOMER_SATISFIED, w.wkf_prefix WKF_PREFIX, w.wkf_year WKF_YEAR, "
            "pr.voucher_format_id VOUCHER_FORMAT_ID, pr.default_format_id DEFAULT_FORMAT_ID, "
            "w.print_count PRINT_COUNT, pr.encrypt_artnumber, u.displayname ADVISORNAME, "
            "(select ud.phone from usr_data ud where ud.user_id = w.advisor) advisortelno, p.cus_cessnum, "
            "p.cus_firm_flg, p.ksh_ico cus_ksh_ico, p.person_number cus_Person_Number, "
            "p.identity_card_number, "
            "p.pdp_statement_exists, p.inv_lang_id INV_LANG_ID, c.engine_cylinder_capacity "
            "ENGINE_CYLINDER_CAPACITY, c.engine_power_kw ENGINE_POWER_KW, w.not_vhc_print, w.not_km_print, "
            "w.test_drive TEST_DRIVE, "
            "w.casual_cutomer CASUAL_CUTOMER, w.repair_ok_date REPAIR_OK_DATE, w.send_to_serviceinfo, "
            "w.disable_rpzv_send_wkf_odometer DISABLE_RPZV_SEND_WKF_ODOMETER, w.inv_memo INV_MEMO, "
            "w.insurance_id, ins.cus_name insurancename, ins.cus_address insuranceaddress, ins.cus_city "
            "insurancecity, ins.cus_postcode insurancepostcode, w.wfranchise, w.franchise_discount, "
            "w.responsible_worker, w.obsolate_painting, w.obsolate, w.casco_flag, w.return_tax H_RETURN_TAX, "
            "ci.casco_ins, ci.third_party_ins, "
            "ci.franchise, ci.min_part, pr.guar_customer, pr.guar_inv_number_cus, c.service_invoice_memo "
            "SERVICE_INVOICE_MEMO, "
            "case when w.tender_exist = 'y' or exists (select 1 from wkf_tender t where t.wkf_id = w.wkf_id) "
            "then 1 "
            "else 0 end TENDER_EXIST, p.cus_mobil payer_mobil, r.cus_mobil order_mobil, "
            "p.pdp_non_marketing_email, "
            "p.pdp_non_marketing_ziz, r.pdp_non_marketing_email cr_pdp_non_marketing_email, "
            "r.pdp_non_marketing_ziz cr_pdp_non_marketing_ziz, w.xentry_id, w.xentry_state, w.need_sync, "
            "w.ref_id, w.ref_flag, "
            // The order's own payment terms, the ones its prefix fixes for the customer's sheet,
            // the prefix's brand (the footer of the print), a payer leased by the fleet lessor,
            // tyres kept in store for the vehicle, a vehicle deleted since and its next revision.
            "w.def_wkf_paytype_id, w.def_wkf_deadline, (select max(i.default_paytype_id) from prefix_items i "
            "where i.prefix_id = pr.prefix_id and i.wptype_id = 1) prefix_paytype_c, (select "
            "max(i.def_deadline) from prefix_items i where i.prefix_id = pr.prefix_id and i.wptype_id = 1) "
            "prefix_deadline_c, (select min(pb.brand_id) from prefix_brand pb where pb.prefix_id = "
            "pr.prefix_id) prefix_brand_id, (select count(*) from lease_plan_customer l where l.cus_id = "
            "w.payer) lease_plan, case when exists (select 1 from store s where s.serial_number = c.car_guid "
            "and s.quantyty > 0) then 'y' end check_store_tires, case when c.deleted = 'Y' then 'y' end "
            "cardeleted, c.next_revision_name NEXT_REVISION_NAME, c.next_revision_memo NEXT_REVISION_MEMO, "
            "(select prefix_str(o.wkf_prefix, o.wkf_year, o.wkf_serial) from workform o where o.wkf_id = "
            "w.ref_id) original_wkfserial, (select min(x.wkf_id) from workform x where x.ref_id = w.wkf_id) "
            "wkfid_1, "
            "(select prefix_str(x.wkf_prefix, x.wkf_year, x.wkf_serial) from workform x where x.ref_id = "
            "w.wkf_id order by x.wkf_id limit 1) next_wkfserial, (select x.ref_flag from workform x where "
            "x.ref_id = "
            "w.wkf_id order by x.wkf_id limit 1) ref_flag_1, w.esbol_reg_type, w.esbol_status, "
            // The vehicle's age band its parts and labour are discounted by: its years from first
            // installation to its arrival, under the order's brand; where the setting asks, only an
            // order marked for the old-vehicle discount has one.
            "case when w.ageing_discont is not null or not exists (select 1 from system_params s where "
            "s.code = 'vhc_ageing_discount_flag_in_workform' and length(s.flag) > 0) then "
            "get_vhc_age_category(trunc(months_between(coalesce(w.visit_date, w.cre_date), "
            "c.first_install_date) / "
            "12), coalesce(w.brand_id, c.brand_id)) end vhc_age_category_id "
            "from workform w left join car c on c.car_id = w.car_id left join ncar_brand b "
            "on b.brand_id = c.brand_id left join customer p on p.cus_id = w.payer left join customer o on "
            "o.cus_id = w.owner left join customer r on r.cus_id = w.contact_cus_id left join users u on "
            "u.user_id = w.advisor left join customer ins on ins.cus_id = w.insurance_id left join "
            "car_insurance ci on "
            "ci.car_guid = c.car_guid left join prefix pr on pr.prefix_value = w.wkf_prefix and "
            "coalesce(pr.deleted, 'N') <> 'Y' where w.wkf_id = :id");
    return db.executeQuery(sql, bindList({{"id", workOrderId}, {"lang", lang}}));
}

// The jobs of a repair order, or the one job given (a package, whose job list is its own).
QJsonObject roJobs(Database &db, qint64 workOrderId, qint64 jobId = 0)
{
    const TRoColumns c = roColumns(db);
    // With jobId 0 the where clause keeps the jobs of the order; with jobId 7 it ignores
    // workOrderId and keeps job 7 alone. The inner join to workform means a job without an
    // existing order row is not listed. Pay type and work type fall back from the job to the
    // order. Net and gross are rounded to whole units separately: 2 pieces at 1000 with 10 percent
    // discount and 27 percent tax give 1800 and 2286.
    return db.executeQuery(
        QStringLiteral(
            "select j.job_id JOB_ID, j.job_name DESCRIPTION, j.job_status WKSTAT_ID, (select n.description "
            "from params_name n where n.table_id = 'WORK_STATUS' and n.lang_id = 1 and n.record_id = "
            "j.job_status) WKSTAT_NAME, coalesce(j.orign_id, 1) ORIGN_ID, coalesce(j.wptype_id, w.%1) "
            "WPTYPE_ID, (select max(c.description) from code_list c where c.list_name = 'workform_paytype' and "
            "c.item_id = coalesce(j.wptype_id, w.%1)) WPTYPE_NAME, (select "
            "round(sum(coalesce(i.quantity, 0) * coalesce(i.price, 0) * (1 - coalesce(i.discount, 0) / "
            "100.0))) "
            "from work_item i where i.job_id = j.job_id) NETTO, (select round(sum(coalesce(i.quantity, 0) * "
            "coalesce(i.price, 0) * (1 - coalesce(i.discount, 0) / 100.0) * (1 + coalesce(i.tax_rate, 0) / "
            "100.0))) from work_item i where i.job_id = j.job_id) BRUTTO, coalesce(j.job_item_no, 0) job_item_no, "
            "j.deadline_days, j.deadline_hours, j.deadline_manual, "
            // What the job list shows besides: the names of the origin, status, pay type, job
            // and work types, the productive and the norm time, the prices and the payer.
            "(select n.description from params_name n where n.table_id = 'ORIGN' and n.lang_id = 1 and "
            "n.record_id = coalesce(j.orign_id, 1)) ORIGNNAME, (select n.description from params_name n where "
            "n.table_id = 'WORK_STATUS' and n.lang_id = 1 and n.record_id = j.job_status) STATUSNAME, (select "
            "max(c.description) from code_list c where c.list_name = 'workform_paytype' and c.item_id = "
            "coalesce(j.wptype_id, w.%1)) PTYPENAME, j.job_type_id, %3 ITEM_INDEX, (select max(c.description) from "
            "code_list c "
            "where c.list_name = 'job_type' and c.item_id = j.job_type_id) JOBTYPENAME, coalesce(j.worktype_id, "
            "w.%2) WORKTYPE_ID, (select max(c.description) from code_list c where c.list_name = 'work_type' and "
            "c.item_id = coalesce(j.worktype_id, w.%2)) job_type_name, (select round(sum(coalesce(t.hours, 0)), "
            "2) from productive_times t where t.job_id = j.job_id and coalesce(t.deleted, 'N') <> 'Y') prod_time, "
            "(select sum(coalesce(i.quantity, 0)) from work_item i where i.job_id = j.job_id and i.witype_id = 2) "
            "labour_time, j.overhead_percent, j.fixed_price FIXED_PRICE, j.discount, j.use_labour_multiplayer, "
            "case when j.use_labour_multiplayer is not null then 'Igen' end use_labour_multiplayer_f, "
            "j.campaign_code, j.warranty_code, j.pay_cus_id, (select p.cus_name from customer p where p.cus_id = "
            "j.pay_cus_id) pay_cus_name, j.wkf_product_line, j.def_worker, (select max(coalesce(i.item_no, 0)) "
            "from work_item i where i.job_id = j.job_id) max_itemno, (select count(*) from work_item i where "
            "i.job_id = j.job_id and i.wkstat_id = 8) working, 0 akt_job_id, "
            // The XENTRY order's standing vehicle and a rejected service measure's reason,
            // which the job editor shows and writes back.
            "j.repairpaused, j.measure_rejectionreason "
            "from job j join workform w on "
            "w.wkf_id = j.wkf_id where (j.wkf_id = :id or :job > 0) and (:job = 0 or j.job_id = :job) order by "
            "coalesce(j.job_item_no, 0), j.job_id")
            .arg(c.payType, c.workType, JobTypeItemIndexSql(QStringLiteral("j.job_type_id"))),
        bindList({{"id", workOrderId}, {"job", jobId}}));
}

// The totals of the order's items by who pays the job (customer, gatherer and insurer;
// warranty; own account) and by kind (parts, labour, other), with the parts' cost at their
// register price and the labour hours. A deleted job (status 10) counts for nothing; a
// billed one (12 and on) still counts.
// The parts issued to the order at their gross sale price.
QJsonValue roIssuedPartsGross(Database &db, qint64 workOrderId)
{
    // Multiplies by the issued quantity (kiadott), not the ordered one, and takes part lines (kind
    // 1) only. There is no status condition on the job, unlike in roTotals. Three pieces issued at
    // 1000 with 10 percent discount and 27 percent tax give 3429. An order without parts gives 0,
    // not null.
    return firstRow(db,
                    QStringLiteral("select coalesce(round(sum(coalesce(i.kiadott, 0) * coalesce(i.price, 0) * "
                                   "(1 - coalesce(i.discount, 0) / 100.0) * (1 + coalesce(i.tax_rate, 0) / "
                                   "100.0)), 2), 0) v from work_item i join job j on j.job_id = i.job_id "
                                   "where j.wkf_id = :id and i.witype_id = 1"),
                    {{"id", workOrderId}})
        .value(QStringLiteral("v"));
}

// Composes the column list in code and lets one aggregate query fill it. An aggregate without
// grouping returns a row even when nothing matches, so an order without items gets zeros instead
// of an empty object. partSum adds the gross value of the issued parts, which costs a further
// query.
QJsonObject roTotals(Database &db, qint64 workOrderId, bool partSum = false)
{
    const TRoColumns c = roColumns(db);
    // The net value of one line as SQL text. A null quantity, price or discount counts as 0, so
    // one incomplete line does not turn its value into null. Dividing by 100.0 keeps the
    // arithmetic in real numbers; between two integers 15 / 100 would be 0.
    const QString net = QStringLiteral("coalesce(i.quantity, 0) * coalesce(i.price, 0) * (1 - coalesce(i.discount, "
                                       "0) / 100.0)");
    // Gross is built on top of the net text, so a change to the net formula carries over to both.
    const QString gross = net + QStringLiteral(" * (1 + coalesce(i.tax_rate, 0) / 100.0)");
    // Makes one total column: lines whose payer p is in the list and whose kind matches add their
    // value, the others give null, which sum skips. The outer coalesce turns a total without a
    // matching line into 0. p is the payer that the inner select below works out for the line's
    // job.
    const auto sum = [&](const QString &value, const char *payers, const char *kind) {
        return QStringLiteral("coalesce(sum(case when p in (%1) and %2 then %3 end), 0)")
            .arg(QLatin1String(payers), QLatin1String(kind), value);
    };
    // The third condition is the complement of the first two and reads a null kind as 0, so a line
    // without a kind lands among the others instead of dropping out. The order has to match the
    // names array, as both are read with the same index.
    const char *const kinds[3] = {"i.witype_id = 1", "i.witype_id = 2", "coalesce(i.witype_id, 0) not in (1, 2)"};
    const char *const names[3] = {"PART", "LAB", "OTHERS"};
    QStringList columns;
    // Four columns for each of the three kinds, for example PARTNETTO, PARTBRUTTO, GUAR_PARTNETTO
    // and SELF_PARTNETTO. Gross is built only for payers 1, 2 and 4. A payer type that is in none
    // of the three lists adds to none of these twelve columns.
    for (int k = 0; k < 3; ++k) {
        columns << sum(net, "1, 2, 4", kinds[k]) + QStringLiteral(" %1NETTO").arg(QLatin1String(names[k]));
        columns << sum(gross, "1, 2, 4", kinds[k]) + QStringLiteral(" %1BRUTTO").arg(QLatin1String(names[k]));
        columns << sum(net, "3, 5, 10", kinds[k]) + QStringLiteral(" GUAR_%1NETTO").arg(QLatin1String(names[k]));
        columns << sum(net, "6", kinds[k]) + QStringLiteral(" SELF_%1NETTO").arg(QLatin1String(names[k]));
    }
    // This column and the next have no payer condition, so they count the hours and the parts'
    // cost of lines whichever payer type their job has.
    columns << QStringLiteral("coalesce(sum(case when i.witype_id = 2 then i.quantity end), 0) PHOURS");
    // The cost uses the store price the article has now, not one kept on the line. A part line
    // that points to no article adds 0 to the cost, while its sale value still counts in the part
    // totals.
    columns << QStringLiteral("coalesce(sum(case when i.witype_id = 1 then coalesce(i.quantity, 0) * coalesce((select "
                              "a.storeprice from article a where a.art_id = i.art_id), 0) end), 0) PART_COST");
    // The inner select gives each item its effective payer p, the job's own type or else the
    // order's, and leaves out the jobs at status 10. A job without job_status is judged by its
    // wkstat_id, and with neither of them it counts as status 2 and stays in.
    QJsonObject row = firstRow(
        db,
        QStringLiteral("select %1 from (select i.*, coalesce(j.wptype_id, w.%2) p from work_item i join job j on "
                       "j.job_id = i.job_id join workform w on w.wkf_id = j.wkf_id where j.wkf_id = :id and "
                       "coalesce(j.job_status, j.wkstat_id, 2) <> 10) i")
            .arg(columns.join(QStringLiteral(", ")), c.payType),
        {{"id", workOrderId}});
    // No query fills these fields; they are sent as 0 so that the reply has them.
    for (const char *zero : {"PLAB_COST", "POTHER_COST", "OVERHEAD_NETTO", "OVERHEAD_ERROR"})
        row.insert(QLatin1String(zero), 0);
    // A null book id goes with the zero overhead above.
    row.insert(QStringLiteral("OVERHEAD_BOOKID"), QJsonValue());
    // What the insurance leaves to the customer, and the insurer, as the order records them.
    const QJsonObject insurance = firstRow(
        db,
        QStringLiteral("select coalesce(wfranchise, 0) FRANCHISE, coalesce(obsolate, 0) OBSOLATE, "
                       "coalesce(customer_vat, 0) CUS_VAT, insurance_id INSURANCE_CUS from workform where wkf_id = :id"),
        {{"id", workOrderId}});
    // Copies the insurance columns into the totals row under their aliases. insert() overwrites an
    // equal key, so a new alias in either query must not repeat one of the other. For an unknown
    // order the insurance object is empty and these four keys are absent.
    for (auto it = insurance.begin(); it != insurance.end(); ++it)
        row.insert(it.key(), it.value());
    // The plain job price calls leave the key out altogether; it is there only when the caller
    // asked for it.
    if (partSum)
        row.insert(QStringLiteral("PARTS_VOUCHER_BRUTTO"), roIssuedPartsGross(db, workOrderId));
    return row;
}

// A line's unit as the unit register names it (the hour of labour lines among them), its
// code where it has no name.
const char *const kItemUnitNameSql = "coalesce(paramsname('ART_UNIT', 1, i.unit_id), (select u.code from "
                                     "art_unit u where u.unit_id = i.unit_id))";

// The job's lines; the free stock of a part line is the calling session's site's.
QJsonObject roItems(Database &db, qint64 jobId, const RpcContext &ctx)
{
    // %1 is the expression for the calling session's site and %2 the unit name. The user and site
    // bindings serve that site expression, as :j is the only parameter written out here. Free
    // stock is asked only for lines with an article. A negative discount is also shown as a
    // positive m_discount, so -5 gives 5, and sprint_modifiable holds for a status below 6. Lines
    // with the same item number follow their id, which keeps the order of the list stable.
    return db.executeQuery(
        QStringLiteral(
            "select i.witem_id WITEM_ID, i.job_id JOB_ID, i.item_no ITEM_NO, i.witype_id WITYPE_ID, case "
            "i.witype_id when 1 then 'P' when 2 then 'L' when 3 then 'H' when 4 then 'C' else '' end "
            "WITYPE_CODE, i.art_number ART_NUMBER, i.description DESCRIPTION, i.quantity QUANTITY, i.price "
            "AKT_PRICE, coalesce(i.wkstat_id, 0) WKSTAT_ID, coalesce(i.kiadott, 0) KIADOTT, "
            "coalesce(i.temp_id, 0) TEMP_ID, i.bord_id, i.endstatus ENDSTATUS, (select s.description from "
            "code_list s where s.list_name = 'work_status' and s.item_id = i.wkstat_id) STATUSNAME, "
            // What the job editor's list and the work item editor read of a line.
            "(select c.description from code_list c where c.list_name = 'workitem_type' and c.item_id = "
            "i.witype_id) itemtypename, coalesce(i.description, i.memo) grid_desc, i.memo, i.price, "
            "i.discount, "
            "i.tax_rate tax_value, i.tax_id, i.unit_id art_unit_id, %2 unitname, (select s.description from "
            "code_list s "
            "where s.list_name = 'work_status' and s.item_id = i.wkstat_id) status_name, i.art_id, i.cat_id, "
            "i.book_id, i.fcj_code, i.labour_code, i.labour_code_1, i.hide_price, i.discount_id, "
            "i.pm_discount_id, "
            "i.ksh_id, i.skill_id, i.costcover_id, i.reserved_quantity, case when i.art_id is not null then "
            "'y' end "
            "stored, case when i.art_id is not null then freestore(i.art_id, null, null, %1) end q_free, "
            "case when "
            "i.art_id is not null then freestore(i.art_id, null, null, %1) end freestore, "
            // A part sold below its purchase price fails the price check (-1); the stand-in
            // makes no other check and keeps no register price of subcontracted work.
            "case when i.witype_id = 1 and i.price * (1 - coalesce(i.discount, 0) / 100) < (select "
            "a.storeprice "
            "from article a where a.art_id = i.art_id) then -1 end verify, case when i.witype_id = 1 then "
            "(select "
            "a.storeprice from article a where a.art_id = i.art_id) end ne_storeprice, round(i.quantity * "
            "i.price * "
            "(1 - coalesce(i.discount, 0) / 100), 2) netto_value, round(i.quantity * i.price * (1 - "
            "coalesce(i.discount, 0) / 100) * (1 + "
            "coalesce(i.tax_rate, 0) / 100), 2) brutto_value, round((select a.storeprice from article a "
            "where a.art_id = "
            "i.art_id) * (1 + coalesce(i.tax_rate, 0) / 100), 2) STOREPRICE, "
            // The list as the lines are shown: quantity, unit and list prices net and gross, the
            // unit prices after the discount, the obsolescence and the surcharge.
            "i.art_number grid_art_number, i.quantity SHOW_QUANTITY, %2 SHOW_UNITNAME, i.price SHOW_PRICE, "
            "round(i.price * "
            "(1 + coalesce(i.tax_rate, 0) / 100), 2) BRUTTO, round(i.price * (1 - coalesce(i.discount, 0) / "
            "100), 2) "
            "discount_ne_price, round(i.price * (1 - coalesce(i.discount, 0) / 100) * (1 + "
            "coalesce(i.tax_rate, 0) / "
            "100), 2) discount_brutto, i.reserved_quantity RESERVED_QUANTITY, coalesce(i.obsolate_value, 0) "
            "obsolatevalue, case when coalesce(i.discount, 0) < 0 then -i.discount end m_discount, "
            "(select max(m.description) from code_list m, article a where m.list_name = "
            "'margin' and m.item_id = a.margin_id and a.art_id = i.art_id) margin_name, i.condition_code, "
            "i.main_item, i.sell_price_1, i.sup_order_type, i.add_charge, i.obsolate_percent, i.obsolate_value, "
            "i.border_memo, "
            "i.package_id, "
            "i.order_type, i.order_type_fixed, i.gar_item_category_code, i.gar_ref_invoice_num, case when "
            "(select "
            "a.sprint_code from article a where a.art_id = i.art_id) = 'F' then 'y' end is_sprint_article, "
            "i.sprint_sale_type_id, case when coalesce(i.wkstat_id, 0) < 6 then 'y' end sprint_modifiable, "
            // The subcontractors of a subcontractor line, comma separated.
            "(select group_concat(distinct e.alv_cus) from external_divide e where e.witem_id = i.witem_id) "
            "alvcus from "
            "work_item i where "
            "i.job_id = :j order by "
            "i.item_no, i.witem_id")
            .arg(QLatin1String(CallSiteSql), QLatin1String(kItemUnitNameSql)),
        bindList({{"j", jobId}, {"user", ctx.session.userId}, {"site", sessionSiteOf(ctx.session)}}));
}

// Joins two selects with the same columns in the same order, which union all needs. The first
// gives the kinds that the prefix's items name, the second adds kinds 1, 6 and 10 where no item
// names them, with null settings. If the items name only kind 1, then 1 comes from the items, and
// 6 and 10 come with the order's own prefix. The not exists condition keeps a kind from appearing
// twice.
QJsonObject roPrefixItems(Database &db, qint64 workOrderId)
{
    // The items of the order's prefix name the voucher prefix of each payer kind with its
    // settings; a kind among the customer-pay, internal and warranty sheets the items do not
    // name falls back to the order's own prefix (the demo prefixes have few items).
    return db.executeQuery(
        QStringLiteral(
            "select i.wptype_id, ip.prefix_value, i.warning_if_nullprice, i.prohibit_if_nullprice, "
            "i.def_bank_id, ip.autoprint, i.not_print_subscribe, i.default_paytype_id, i.def_deadline "
            "from workform w join prefix p on p.prefix_value = w.wkf_prefix and coalesce(p.deleted, 'N') <> 'Y' "
            "join prefix_items i on i.prefix_id = p.prefix_id and i.wptype_id is not null "
            "join prefix ip on ip.prefix_id = i.item_prefix_id where w.wkf_id = :id "
            "union all "
            "select k.kind wptype_id, w.wkf_prefix prefix_value, null warning_if_nullprice, null "
            "prohibit_if_nullprice, null def_bank_id, null autoprint, null not_print_subscribe, null "
            "default_paytype_id, null def_deadline from workform w join (select 1 kind union all select 6 "
            "union all select 10) k where w.wkf_id = :id and not exists (select 1 from prefix p2 join "
            "prefix_items i2 on i2.prefix_id = p2.prefix_id where p2.prefix_value = w.wkf_prefix and "
            "i2.wptype_id = k.kind)"),
        bindList({{"id", workOrderId}}));
}

QJsonObject roReadDocument(Database &db, qint64 workOrderId, qint64 lang)
{
    // Reads the document in separate queries, so the window gets head, payer sheets, accessories
    // and jobs in one reply. An accessory is matched in the order's comma list with commas put
    // around both sides: id 1 is not found in 11,12 because ",1," does not occur in ",11,12,". The
    // position of the match also sorts the list. An order whose list is null gives no accessories.
    return QJsonObject{
        {QStringLiteral("qworkform"), roHead(db, workOrderId, lang)},
        {QStringLiteral("qprefixitems"), roPrefixItems(db, workOrderId)},
        // The accessories in the order they were listed, under the names the window's
        // accessory list gives them.
        {QStringLiteral("qacc"),
         db.executeQuery(
             QStringLiteral("select paramsname('ACCESSORIES', 1, a.acc_id) ACCNAME from workform w join "
                            "accessories a on instr(',' || w.acc_ids || ',', ',' || a.acc_id || ',') > 0 "
                            "where w.wkf_id = :id order by instr(',' || w.acc_ids || ',', ',' || "
                            "a.acc_id || ',')"),
             bindList({{"id", workOrderId}}))},
        {QStringLiteral("job_datas"),
         QJsonObject{{QStringLiteral("qjob"), roJobs(db, workOrderId)},
                     {QStringLiteral("pjobprice"), roTotals(db, workOrderId, true)}}}};
}

// Returns the stored status and reports through found whether the order exists. The flag is needed
// because an unknown order and a stored status of 0 or null would all read as 0.
qint64 roStoredStatus(Database &db, qint64 workOrderId, bool &found)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select %1 s from workform where wkf_id = :id").arg(roColumns(db).status),
                 {{"id", workOrderId}});
    found = !row.isEmpty();
    return integer(row.value(QStringLiteral("s")));
}

// The stored findings of an order as one object, empty when none are recorded. The callers turn
// absent fields into 0, so an order without a findings row reads as one without open work.
QJsonObject roOpenWork(Database &db, qint64 workOrderId)
{
    return firstRow(db, QStringLiteral("select * from workform_open_work where wkf_id = :id"),
                    {{"id", workOrderId}});
}

// The status change: the stored status must be the one the window shows.
QJsonObject roUpdateStatus(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    // The right is asked here too, although the method's registration already asks for it, so the
    // function keeps its own precondition whoever calls it.
    requireOneRight(db, ctx.session.userId, {QStringLiteral("workform_edit")});
    const qint64 id = integer(doc.value(QStringLiteral("pwkf")));
    const qint64 oldStatus = integer(doc.value(QStringLiteral("old_status")));
    const qint64 newStatus = integer(doc.value(QStringLiteral("new_status")));
    bool found = false;
    const qint64 stored = roStoredStatus(db, id, found);
    if (!found)
        roRefuse(-20900, QStringLiteral("A munkalap nem található {%1}").arg(id));
    // Guards against two windows working on one order. If this window shows 2 but another has
    // moved the order to 5, the change is refused and the message carries the stored 5. Without it
    // the later save would overwrite a step its user never saw.
    if (stored != oldStatus)
        roRefuse(-20010, QStringLiteral("A munkalap állapota megváltozott {%1}").arg(stored));
    // An absent or non-numeric deposit reads as 0, which means no deposit was asked. A negative
    // one is refused here, before anything is written.
    const double deposit = doc.value(QStringLiteral("pdeposit")).toDouble();
    if (deposit < 0)
        roRefuse(-200001, QStringLiteral("Érvénytelen előleg"));
    // The status that is really going to be written. It stays equal to the requested one unless
    // the closing check below puts the stored one back.
    qint64 result = newStatus;
    // Open means a job status below 9, with null read as 0; jobs at 9 or above, deleted ones at 10
    // among them, do not hold the closing back. The refusal is not an error: the update further
    // down still runs and writes the other values, and the client learns from newstatus that the
    // step was not taken.
    if (newStatus == 14) {
        // Closing without invoice is refused while the repair order has jobs that are not closed.
        const QJsonObject open = firstRow(
            db,
            QStringLiteral("select count(*) n from job where wkf_id = :id and coalesce(job_status, 0) < 9"),
            {{"id", id}});
        if (integer(open.value(QStringLiteral("n"))) > 0)
            result = stored;
    }
    const TRoColumns c = roColumns(db);
    // A deposit asked with the step is invoiced to the payer at once, under the order's number.
    DepositInvoice depositInvoice;
    // An invoice needs both a deposit and a real change of status. When a requested 14 was put
    // back to the stored status, or the same status is asked again, none is written, so repeating
    // the call does not bill the deposit a second time.
    if (deposit > 0 && result != stored) {
        // The invoice is made out to the order's payer and carries the order's number, both read
        // from the stored order rather than from the request.
        const QJsonObject order = repairOrderPayerAndNumber(db, id);
        depositInvoice = writeDepositInvoice(db, integer(order.value(QStringLiteral("payer"))), 0,
                                             text(order.value(QStringLiteral("number"))), deposit);
    }
    // Empty when no invoice was written. The update then binds null, and coalesce keeps a deposit
    // invoice number stored earlier.
    const QString depositNumber = depositInvoice.number;
    // In one update SQL evaluates the right-hand sides against the old row, so the test "status <
    // 9" sees the status before this change. Close date and user are thus set on the first step
    // from below 9 to 9 or 18, and a later step from 9 to 18 keeps them. Arrival and finishing
    // date survive when the request leaves them out, while the estimated and the maximum price are
    // written as they come. Dots in the dates become dashes.
    execute(db,
            QStringLiteral(
                "update workform set %1 = :s, arrdate = coalesce(:arr, arrdate), cldate = coalesce(:est, "
                "cldate), est_price = :price, max_price = :maxp, deposit = case when :dep > 0 then :dep else "
                "deposit end, dep_inv_number = coalesce(:depnum, dep_inv_number), close_date = case when :s "
                "in (9, 18) and %1 < 9 then datetime('now', 'localtime') else close_date end, close_user = "
                "case when :s in (9, 18) and %1 < 9 then :user else close_user end where wkf_id = :id")
                .arg(c.status),
            {{"s", result},
             {"arr", doc.contains(QStringLiteral("pcar_arrived"))
                         ? QJsonValue(text(doc.value(QStringLiteral("pcar_arrived"))).replace(u'.', u'-'))
                         : QJsonValue()},
             {"est", doc.contains(QStringLiteral("pest_date"))
                         ? QJsonValue(text(doc.value(QStringLiteral("pest_date"))).replace(u'.', u'-'))
                         : QJsonValue()},
             {"price", doc.value(QStringLiteral("pest_price"))},
             {"maxp", doc.value(QStringLiteral("pmax_price"))},
             {"dep", deposit},
             {"depnum", depositNumber.isEmpty() ? QJsonValue() : QJsonValue(depositNumber)},
             {"user", displayNameOf(db, ctx.session.userId)},
             {"id", id}});
    // Taking an order back below status 4 clears the arrival date, unless the request itself
    // brings one. It needs a statement of its own because the update above uses coalesce on
    // arrdate and so cannot empty it. A step from 5 to 2 without pcar_arrived therefore ends with
    // no arrival.
    if (newStatus < 4 && result == newStatus)
        execute(
            db,
            QStringLiteral("update workform set arrdate = null where wkf_id = :id and :s < 4 and :had = 0"),
            {{"id", id}, {"s", result}, {"had", doc.contains(QStringLiteral("pcar_arrived")) ? 1 : 0}});
    // newstatus is the status written, which the client has to compare with the one it asked for:
    // a closing to 14 that is held back answers with the old status. The invoice id is null when
    // no deposit was invoiced.
    QJsonObject reply{
        {QStringLiteral("newstatus"), result},
        {QStringLiteral("dep_inv_id"), depositInvoice.id > 0 ? QJsonValue(depositInvoice.id) : QJsonValue()},
        {QStringLiteral("dep_invnumber"), depositNumber}};
    // The order head is not used here; it goes back unchanged, and only when the request had it.
    if (doc.contains(QStringLiteral("porderhead")))
        reply.insert(QStringLiteral("porderhead"), doc.value(QStringLiteral("porderhead")));
    return reply;
}

QJsonObject roPartyBaseData(Database &db, qint64 partnerId)
{
    // The partner's row under the names the caller reads. PTYPE_TYPE is 2 when the firm flag is T
    // or Y in either case and 1 otherwise, including when the flag is null. The country is left
    // joined, so a partner without one still gives a row. Columns given as fixed 0 or null keep
    // the field in the answer without a stored value behind it.
    return db.executeQuery(
        QStringLiteral(
            "select c.cus_id, c.cus_name, c.cus_code, c.cus_postcode, c.cus_city, c.cus_address, c.cus_tel, "
            "c.cus_fax, c.cus_mobil, c.main_email, c.cus_cessnum, c.bank_accountno, c.memo, 0 cus_ver, "
            "c.def_paytype_id, c.def_deadline cus_deadline, case when upper(c.cus_firm_flg) in ('T', 'Y') then 2 else 1 "
            "end PTYPE_TYPE, null eu, k.iso_code, c.tax_stock_place, c.group_tax_number, "
            "c.default_export_type export_type, c.pdp_non_marketing_email, c.pdp_non_marketing_ziz, null "
            "cus_title, null county from customer c left join country_code k on k.country_code_id = "
            "c.country_code_id where c.cus_id = :id"),
        bindList({{"id", partnerId}}));
}

// Registers the area's handlers in two families. Methods get their parameters as a JSON array by
// position, procedures get them by name through a ProcedureCall. The handlers run later and work
// on the Database passed to them, not on the db reference taken here, which serves the
// registration only.
void setupRepairOrders(AppServer &server)
{
    Database &db = server.database();
    // The repair order windows' reads; a change asks the repair order's edit right at the
    // door, a status change the right its step asks (checked in its handler).
    const auto method = [&server](const char *name, AppServer::DbRpcHandler f) {
        // The door given here asks for no particular right, so a handler that can lead to a change
        // has to ask for it itself, as service.open_work_order does when the order is opened for
        // editing.
        server.registerDbMethod(name, anyUser(AnyUser::Lookup, "reads what the repair order windows show"), std::move(f));
    };
    // Unlike the helper above, this one takes the door as a parameter, so each registration that
    // writes has to name the right it asks for.
    const auto change = [&server](const char *name, CallDoor door, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, std::move(door), std::move(f));
    };
    // The defaults a new order takes from its prefix. Payment type and vehicle origin default to
    // 1, status to 0 and the multiplier to 1, so a sparsely filled prefix still gives usable
    // values. A deleted or unknown prefix gives no row.
    method("service.wkf_prefix_datas", [](Database &d, RpcContext &, const QJsonArray &p) {
        const TRoColumns c = roColumns(d);
        Q_UNUSED(c);
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select p.prefix_value, 1 worktype_id, coalesce(p.wptype_id, 1) wptype_id, coalesce(p.car_orign_id, 1) car_orign_id, "
                "coalesce(p.def_wkstat_id, 0) def_wkstat_id, (select n.description from params_name n "
                "where n.table_id = 'WORK_STATUS' and n.lang_id = 1 and n.record_id = p.def_wkstat_id) "
                "status_name, 0 cat_id, p.def_inv_book_id, null no_discount, p.format_system_type, "
                "p.guar_customer, p.guar_inv_number_cus, coalesce(p.rezsi_s, 0) rezsi_s, "
                "coalesce(p.serv_int_vou_multiplayer, 1) serv_int_vou_multiplayer, p.serv_int_vou_listprice, "
                "p.serv_int_vou_akt_suppl_price from prefix p where "
                "p.prefix_value = :p and coalesce(p.deleted, 'N') <> 'Y'"),
            bindList({{"p", text(p.at(0))}})));
    });
    method("service.open_work_order", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const qint64 id = integer(doc.value(QStringLiteral("wkf_id")));
        // Opening for editing needs the edit right; reading alone does not. An absent can_mod
        // counts as reading.
        if (doc.value(QStringLiteral("can_mod")).toBool())
            requireOneRight(d, ctx.session.userId, {QStringLiteral("workform_edit")});
        const QJsonObject row = firstRow(
            d, QStringLiteral("select open_workmove from workform where wkf_id = :id"), {{"id", id}});
        // While the order's open_workmove mark is set, the reply holds just that flag, and the
        // document is neither read nor sent. The client has to look at open_workmove before it
        // uses read_head.
        const bool open = isSet(row.value(QStringLiteral("open_workmove")));
        QJsonObject reply{{QStringLiteral("open_workmove"), open}};
        if (!open)
            reply.insert(QStringLiteral("read_head"), roReadDocument(d, id, roLang(doc)));
        return QJsonValue(reply);
    });
    // Reads the same document as service.open_work_order, but without the look at open_workmove
    // and without asking for the edit right.
    method("service.get_repair_order_datas_for_edit", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        return QJsonValue(roReadDocument(d, integer(doc.value(QStringLiteral("wkf_id"))), roLang(doc)));
    });
    // The repair order's parts order head as the closing window needs it: its number and
    // state, whether it was printed; the stand-in makes no counter invoice of it.
    method("service.wkf_buyerorder_to_print", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            // A head not numbered yet has no number to offer for printing.
            QStringLiteral("select case when order_prefix is not null and order_serial is not null then "
                           "prefix_str(order_prefix, order_year, order_serial) end bserial, "
                           "coalesce(print_count, 0) nyomtatas_sz, coalesce(order_state_id, 0) order_state_id from "
                           "buyer_order_head where buyer_order_head_id = :h"),
            {{"h", integer(p.at(0))}});
        // filing_prefix and inv_id are fixed values. For an unknown head the other three values
        // are undefined, and a QJsonObject drops a key whose inserted value is undefined, so those
        // keys are absent from the reply rather than null.
        return QJsonValue(QJsonObject{{QStringLiteral("bserial"), row.value(QStringLiteral("bserial"))},
                                      {QStringLiteral("filing_prefix"), QString()},
                                      {QStringLiteral("nyomtatas_sz"), row.value(QStringLiteral("nyomtatas_sz"))},
                                      {QStringLiteral("inv_id"), 0},
                                      {QStringLiteral("order_state_id"), row.value(QStringLiteral("order_state_id"))}});
    });
    // The vehicle memo and the service memo of the vehicle's latest repair order.
    method("service.wkf_lest_memo", [](Database &d, RpcContext &, const QJsonArray &p) {
        // Latest goes by creation date, and by the higher order id when two share the date. The
        // VIN is trimmed and compared without regard to case. The memos of one order are returned
        // even when they are empty; the query does not go back to an older order that has some.
        return QJsonValue(d.executeQuery(
            QStringLiteral("select w.car_memo CAR_MEMO, w.memo wkf_memo_items from workform w join car c on c.car_id = "
                           "w.car_id where upper(c.vin_number) = upper(:v) and c.vin_number is not null order by "
                           "w.cre_date desc, w.wkf_id desc limit 1"),
            bindList({{"v", text(p.at(0)).trimmed()}})));
    });
    // The vehicle orders of the VIN's vehicle.
    method("service.get_vehicle_order_count", [](Database &d, RpcContext &, const QJsonArray &p) {
        // A count query returns a row even without a match, so an unknown VIN answers 0.
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select count(*) n from vehicle_order o join car c on c.car_guid = o.car_guid where "
                           "upper(c.vin_number) = upper(:v)"),
            {{"v", text(p.at(0)).trimmed()}});
        return QJsonValue(integer(row.value(QStringLiteral("n"))));
    });
    // The project interface takes the order; the stand-in only answers (the call is in the
    // request journal).
    // Sent with the repair order's save.
    change("wexlo_interface.execute", anyRightOf({"workform_edit"}), [](Database &, RpcContext &, const QJsonArray &p) {
        // An absent or non-numeric wkf_id reads as 0 and is refused like a negative one. Whether
        // the order exists is not looked up.
        if (integer(p.at(0).toObject().value(QStringLiteral("wkf_id"))) <= 0)
            throw DatabaseError(QStringLiteral("ORA-20900: wexlo: nincs munkalap"), -20900);
        return QJsonValue(QJsonObject{{QStringLiteral("result"), QStringLiteral("OK")}});
    });
    // The order changed since its last XENTRY synchronisation.
    change("MercedesXentryDmsInterface.set_need_sync", anyRightOf({"workform_edit"}), [](Database &d, RpcContext &, const QJsonArray &p) {
        // The second parameter decides by being blank or not, not by its content: any text sets
        // the mark to y, even an n, and a blank one clears it to null. The get_need_sync method
        // reads the same column.
        execute(d, QStringLiteral("update workform set need_sync = :v where wkf_id = :id"),
                {{"v", text(p.at(1)).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"))},
                 {"id", integer(p.at(0))}});
        return QJsonValue();
    });
    // Whether the order still waits for its XENTRY synchronisation: the mark, or null.
    method("MercedesXentryDmsInterface.get_need_sync", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The mark is returned as stored. A blank one is turned into null, so the caller has a
        // single form of "not waiting" to test for.
        const QJsonValue mark = firstRow(d, QStringLiteral("select need_sync from workform where wkf_id = :id"),
                                         {{"id", integer(p.at(0))}})
                                    .value(QStringLiteral("need_sync"));
        return text(mark).trimmed().isEmpty() ? QJsonValue() : mark;
    });
    // Billing marks the order changed for the diagnostic system while it transfers it, and
    // takes the mark back when the transfer is refused.
    for (const bool set : {true, false})
        change(set ? "MercedesXentryDmsInterface.set_modify_flags" : "MercedesXentryDmsInterface.clear_modified_flags",
               anyRightOf({"workform_edit"}), [set](Database &d, RpcContext &, const QJsonArray &p) {
                   // Writes xentry_modify_flag, which is separate from need_sync above: setting or
                   // clearing one leaves the other as it was.
                   execute(d, QStringLiteral("update workform set xentry_modify_flag = :v where wkf_id = :id"),
                           {{"v", set ? QJsonValue(QStringLiteral("Y")) : QJsonValue()}, {"id", integer(p.at(0))}});
                   return QJsonValue();
               });
    // The session brand's names of the reception check boxes: one row, or none.
    method("service.get_wkf_checklist_names_brand", [](Database &d, RpcContext &ctx, const QJsonArray &) {
        // The brand's own names, else the ones set for every brand (brand 0).
        return QJsonValue(d.executeQuery(
            QStringLiteral("select * from wkf_checklist_names_brand where brand_id in (:b, 0) order by case when "
                           "brand_id = :b then 0 else 1 end limit 1"),
            bindList({{"b", sessionBrandOf(ctx.session)}})));
    });
    // The payer's labour surcharge for parts the customer brings: the highest of the
    // payer's discount conditions that set one.
    method("service.get_labour_add_charge", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The customer is the second parameter; the first is not read here. Among equal surcharges
        // the lowest discount id wins, so repeated calls return the same condition. A customer
        // without such a condition gives no row.
        return QJsonValue(d.executeQuery(
            QStringLiteral("select labour_add_charge, discount_id add_charge_id from discount where cus_id = :c and "
                           "labour_add_charge is not null and coalesce(deleted, 'N') <> 'Y' order by "
                           "labour_add_charge desc, discount_id limit 1"),
            bindList({{"c", integer(p.at(1))}})));
    });
    // The head alone, with its names in language 1, since this call carries no language.
    method("service.get_workform_header_to_client", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(roHead(d, integer(p.at(0)), 1));
    });
    // The same mark that service.open_work_order checks, for a caller that needs just the flag.
    method("service.open_workmove", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row =
            firstRow(d, QStringLiteral("select open_workmove from workform where wkf_id = :id"),
                     {{"id", integer(p.at(0))}});
        return QJsonValue(isSet(row.value(QStringLiteral("open_workmove"))));
    });
    method("service.get_job_data_for_client", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const qint64 id = integer(doc.value(QStringLiteral("wkf_id")));
        QJsonObject answer{{QStringLiteral("qjob"), roJobs(d, id)}};
        // The totals cost further queries, so they are read only when price is Y in either case.
        // They then include the issued parts' gross value.
        if (text(doc.value(QStringLiteral("price"))).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            answer.insert(QStringLiteral("pjobprice"), roTotals(d, id, true));
        return QJsonValue(answer);
    });
    // The totals without the job list. partsum Y, in either case, adds PARTS_VOUCHER_BRUTTO; with
    // anything else that key is absent.
    method("service.jobprice", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        return QJsonValue(roTotals(d, integer(doc.value(QStringLiteral("wkf_id"))),
                                   text(doc.value(QStringLiteral("partsum"))).compare(QLatin1String("Y"),
                                                                                      Qt::CaseInsensitive) == 0));
    });
    // Order id 0 with a job id makes roJobs leave the order out of its condition and return just
    // the one job. A parameter of 0 would turn the query back into a list by order, there for
    // order 0.
    method("service.wkf_job_package", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(roJobs(d, 0, integer(p.at(0))));
    });
    method("service.get_wkf_item_list", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(roItems(d, integer(p.at(0)), ctx));
    });
    // The same figure that the totals carry as PARTS_VOUCHER_BRUTTO, as a bare number.
    method("service.wkf_part_sum", [](Database &d, RpcContext &, const QJsonArray &p) {
        return roIssuedPartsGross(d, integer(p.at(0)));
    });
    // Counts the lines of kind 4, which the item list codes as C. The status of their jobs plays
    // no part.
    method("service.wkf_alvitem_count", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            QStringLiteral(
                "select count(*) n from work_item i join job j on j.job_id = i.job_id where j.wkf_id = :id "
                "and i.witype_id = 4"),
            {{"id", integer(p.at(0))}});
        return QJsonValue(integer(row.value(QStringLiteral("n"))));
    });
    // Counts the jobs that are not at status 10, with null read as 0. This is wider than the
    // closing check in roUpdateStatus: a job at 9 counts here but does not hold back a closing to
    // 14.
    method("service.get_repair_order_open_job_count", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select count(*) db from job where wkf_id = :id and coalesce(job_status, 0) <> 10"),
            bindList({{"id", integer(p.at(0))}})));
    });
    change("service.update_workform_status", anyRightOf({"workform_edit"}), [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(roUpdateStatus(d, ctx, p.at(0).toObject()));
    });
    // Selecting from dual with a left join gives a row even when the order has no findings, and
    // coalesce fills it with zeros. The caller can read the four counts without handling an empty
    // answer.
    method("service.verify_stat_down", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select coalesce(o.in_work, 0) in_work, coalesce(o.ordered, 0) ordered, "
                "coalesce(o.wscheduled, 0) wscheduled, coalesce(o.prodtime, 0) prodtime from dual left join "
                "workform_open_work o on o.wkf_id = :id"),
            bindList({{"id", integer(p.at(0))}})));
    });
    // Works like service.verify_stat_down, for one job and its schedule state. It only reports;
    // DELETE_JOB makes its own checks on the job's lines and does not read this table.
    method("service.verify_delete_job", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select coalesce(s.wpr, 0) wpr, coalesce(s.wsch, 0) wsch from dual left join "
                           "job_schedule_state s on s.job_id = :j"),
            bindList({{"j", integer(p.at(0))}})));
    });
    // The further items are summed in a subselect per lend. Joining them instead would repeat the
    // lend for each of its items: 5 days with 3 items would count as 15. An order without a lent
    // car gives 0 days and 0 value.
    method("service.get_wkf_lend_days", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The replacement cars lent on the repair order: their days and their net value
        // (the contract's price and the lend's further items).
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select coalesce(sum(l.contract_days), 0) days, coalesce(sum(coalesce(l.contract_price, 0) + "
                "coalesce((select sum(i.value) from fa_lend_item i where i.lend_id = l.lend_id), 0)), 0) netto "
                "from fa_lend l where l.wkf_id = :w"),
            bindList({{"w", integer(p.at(0))}})));
    });
    // Several records can carry one VIN; the highest car_id among those neither deleted nor hidden
    // is taken. The VIN is trimmed and then compared exactly as it is written.
    method("service.verify_car_0", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select car_id, owner, payer, lic_plate_num from car where vin_number = :v and "
                "coalesce(deleted, 'N') <> 'Y' and coalesce(not_visible, 'N') <> 'Y' order by car_id desc "
                "limit 1"),
            bindList({{"v", text(p.at(0)).trimmed()}})));
    });
    // A relation is stored as a pair without a fixed direction, so both are tried: for ordering
    // customer 5 and payer 8 a row (8, 5) matches as well as (5, 8). The parameters are the
    // ordering customer, the payer and the owner, in this order.
    method("service.get_vhc_cusorder_relation", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The ordering customer among the contacts of the payer or the owner.
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select t.id, t.cus_1, t.cus_2 from cus_tree t where coalesce(t.deleted, 'N') <> 'Y' and "
                "((t.cus_2 = :o and t.cus_1 in (:p, :w)) or (t.cus_1 = :o and t.cus_2 in (:p, :w)))"),
            bindList({{"o", integer(p.at(0))}, {"p", integer(p.at(1))}, {"w", integer(p.at(2))}})));
    });
    // The Czech Hyundai importer's interfaces answer from their tables.
    method("CZHyundaiInterface.CZHyundaiGetActions", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select vin, action_number, description, recall_order, dealer, action_date, closed_flg, "
                "realized_flg, active_flg from hyundai_cz_action where vin = :v order by recall_order, "
                "action_number"),
            bindList({{"v", text(p.at(0).toObject().value(QStringLiteral("vin"))).trimmed()}})));
    });
    method("hyundai_siebel_crm_interface.get_akce_vin", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select name, text_for_vin, km, code from hyundai_crm_vin_action where vin = :v"),
            {{"v", text(p.at(0)).trimmed()}});
        // The four fields are converted with text(), so km goes out as text and not as a number.
        return QJsonValue(
            QJsonObject{{QStringLiteral("name"), text(row.value(QStringLiteral("name")))},
                        {QStringLiteral("text_for_vin"), text(row.value(QStringLiteral("text_for_vin")))},
                        {QStringLiteral("km"), text(row.value(QStringLiteral("km")))},
                        {QStringLiteral("code"), text(row.value(QStringLiteral("code")))}});
    });
    method("PartyInterface.get_party_base_datas", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(roPartyBaseData(d, integer(p.at(0))));
    });

    // One value of a record by its table and name; the stand-in keeps the repair order's
    // odometer-sending choice, and the table and column come from this list, never from
    // the request.
    // The first work item of the order (or of the advance booking's jobs) whose quantity has
    // more decimals than allowed.
    db.registerProcedure(QStringLiteral("verify_frac_length_wkf"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // An absent or negative limit counts as 0 decimals, that is, whole quantities only.
        const qint64 allowed = qMax<qint64>(0, integer(call.value("len")));
        // A quantity breaks the limit when rounding changes it: with one decimal allowed 1.5
        // passes and 1.25 does not. The tests for ids above 0 keep an id that was not given from
        // matching jobs stored with 0. A booking's jobs are checked only while they belong to no
        // repair order. The sort makes the first find the same on repeated calls.
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select i.witem_id, i.job_id from work_item i join job j on j.job_id = i.job_id where "
                           "((:w > 0 and j.wkf_id = :w) or (:b > 0 and j.adv_book_id = :b and coalesce(j.wkf_id, 0) = 0)) and "
                           "round(coalesce(i.quantity, 0), :n) <> coalesce(i.quantity, 0) order by "
                           "j.job_id, i.item_no, i.witem_id"),
            {{"w", integer(call.value("pwkf_id"))}, {"b", integer(call.value("padvbook_id"))}, {"n", allowed}});
        // Zeros mean that no quantity breaks the limit. When the allowed length is itself 0, plen
        // is 0 in both replies, so pwitem_id is the field that tells them apart.
        if (row.isEmpty())
            return QJsonObject{{QStringLiteral("plen"), 0}, {QStringLiteral("pwitem_id"), 0}, {QStringLiteral("pjob_id"), 0}};
        return QJsonObject{{QStringLiteral("plen"), allowed},
                           {QStringLiteral("pwitem_id"), row.value(QStringLiteral("witem_id"))},
                           {QStringLiteral("pjob_id"), row.value(QStringLiteral("job_id"))}};
    });
    db.registerProcedure(QStringLiteral("write_table_value"), byData("the repair orders' editing right", {"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        // Table and field name are trimmed and upper-cased first, because the comparisons below
        // are with upper-case literals.
        const QString table = text(call.value("ptable")).trimmed().toUpper();
        const QString name = text(call.value("pdata_name")).trimmed().toUpper();
        // Other tables keep their values in the generic store, a field only where it is declared.
        if ((table != u"WORKFORM" || name != u"DISABLE_RPZV_SEND_WKF_ODOMETER") &&
            writeTableValue(d, table, name, integer(call.value("precord_id")), call.value("pdata_str"),
                            call.value("pdata_num"), call.value("pdata_dat")))
            return QJsonObject();
        // A field taken by the generic store has already returned above. What reaches this line is
        // the repair order's odometer choice, or a field the store did not take.
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        // For anything but the odometer choice the call ends here with an error, so a caller does
        // not take an unwritten value for a stored one.
        if (table != u"WORKFORM" || name != u"DISABLE_RPZV_SEND_WKF_ODOMETER")
            throw DatabaseError(QStringLiteral("ORA-20900: write_table_value: %1.%2 nem írható").arg(table, name),
                                -20900);
        // The first character of the trimmed text is what is kept, so "yes" is stored as y. A
        // blank text clears the choice to null.
        const QString value = text(call.value("pdata_str")).trimmed();
        execute(d, QStringLiteral("update workform set disable_rpzv_send_wkf_odometer = :v where wkf_id = :id"),
                {{"v", value.isEmpty() ? QJsonValue() : QJsonValue(value.left(1))},
                 {"id", integer(call.value("precord_id"))}});
        return QJsonObject();
    });
    // The insurance of a repair order as its tab holds it; the casco's minimum franchise and
    // share and the insurer of the kind go to the vehicle's insurance.
    db.registerProcedure(QStringLiteral("update_workform_insurance"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 id = integer(call.value("pwkf_id"));
        // Looked up first because an update on an unknown id changes no row and raises no error;
        // the caller would take the insurance for saved.
        if (firstRow(d, QStringLiteral("select wkf_id from workform where wkf_id = :id"), {{"id", id}}).isEmpty())
            roRefuse(-20900, QStringLiteral("A munkalap nem található!"));
        // The kind may be empty, C or O once it is trimmed and upper-cased; anything else is
        // refused before a write. An empty kind clears casco_flag on the order and leaves the
        // vehicle's insurance record alone.
        const QString kind = text(call.value("pcasco_flag")).trimmed().toUpper();
        if (!kind.isEmpty() && kind != u"C" && kind != u"O")
            roRefuse(-20900, QStringLiteral("Ismeretlen biztosítási mód: %1").arg(kind));
        // Kept only as r or y. Other texts are not refused, they are stored as null.
        const QString returnTax = text(call.value("preturn_tax")).trimmed().toLower();
        // Writes the tab as a whole, not field by field: an amount absent from the call becomes 0
        // and an insurer id of 0 or less becomes null. A caller has to send the values it wants to
        // keep.
        execute(d,
                QStringLiteral("update workform set insurance_id = :ins, casco_flag = :kind, wfranchise = :f, "
                               "franchise_discount = :fd, obsolate = :o, obsolate_painting = :op, return_tax = :rt "
                               "where wkf_id = :id"),
                {{"ins", integer(call.value("pinsurance_id")) > 0 ? call.value("pinsurance_id") : QJsonValue()},
                 {"kind", kind.isEmpty() ? QJsonValue() : QJsonValue(kind)},
                 {"f", call.value("pfranchise").toDouble()},
                 {"fd", call.value("pfranchise_discount").toDouble()},
                 {"o", call.value("pobsolate").toDouble()},
                 {"op", call.value("pobsolate_painting").toDouble()},
                 {"rt", returnTax == u"r" || returnTax == u"y" ? QJsonValue(returnTax) : QJsonValue()},
                 {"id", id}});
        // The vehicle's insurance is kept by car_guid, which the order reaches through its car. An
        // order without a vehicle gives an empty guid, and the block below is skipped.
        const QString guid =
            text(firstRow(d,
                          QStringLiteral("select c.car_guid from workform w join car c on c.car_id = w.car_id where "
                                         "w.wkf_id = :id"),
                          {{"id", id}})
                     .value(QStringLiteral("car_guid")));
        if (!guid.isEmpty() && !kind.isEmpty()) {
            // Makes sure there is a row for the vehicle, as the updates below would otherwise
            // match nothing. Where the insert runs into an existing row it is ignored, so the
            // values already there stay.
            execute(d, QStringLiteral("insert or ignore into car_insurance (car_guid) values (:g)"), {{"g", guid}});
            // An order that lets its insurer go leaves the vehicle's insurer as it was.
            const qint64 insurer = integer(call.value("pinsurance_id"));
            // Kind C writes casco_ins, franchise and min_part, kind O writes third_party_ins. With
            // kind C and no insurer, casco_ins keeps its value while the franchise and the share
            // are still overwritten; with kind O and no insurer nothing is written.
            if (kind == u"C")
                execute(d,
                        QStringLiteral("update car_insurance set casco_ins = case when :i > 0 then :i else casco_ins "
                                       "end, franchise = :mf, min_part = :mp where car_guid = :g"),
                        {{"i", insurer},
                         {"mf", call.value("pmin_franchise").toDouble()},
                         {"mp", call.value("pmin_part").toDouble()},
                         {"g", guid}});
            else if (insurer > 0)
                execute(d, QStringLiteral("update car_insurance set third_party_ins = :i where car_guid = :g"),
                        {{"i", insurer}, {"g", guid}});
        }
        // Reads the vehicle back from the order. Nothing in this procedure changes car_id, so
        // despite its name the field holds the vehicle the order already had.
        return QJsonObject{{QStringLiteral("new_car_id"),
                            firstRow(d, QStringLiteral("select car_id from workform where wkf_id = :id"), {{"id", id}})
                                .value(QStringLiteral("car_id"))}};
    });
    db.registerProcedure(QStringLiteral("DROP_EMPTY_WORKFORM"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 id = integer(call.value("wkfid"));
        // Only a repair order that never got a number goes, with its jobs and items.
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select wkf_id from workform where wkf_id = :id and coalesce(wkf_serial, 0) = 0"),
            {{"id", id}});
        // An order that has a number, or does not exist, is left alone without an error. The reply
        // is an empty object in each case, so the caller cannot tell from it whether something was
        // deleted.
        if (!row.isEmpty()) {
            // Has to come before the deletes: the subselect finds the lines through work_item and
            // job, and once those rows are gone it would find none and their buyer orders would
            // stay. :k in the text stands for the order id passed after it.
            cancelWorkItemBuyerOrders(d,
                                      QStringLiteral("select witem_id from work_item where job_id in (select "
                                                     "job_id from job where wkf_id = :k)"),
                                      id, call.userId);
            // The lines go first because they are found through the order's jobs. With the jobs
            // deleted before them the subselect would be empty, and the lines would stay behind
            // without a job.
            execute(d,
                    QStringLiteral(
                        "delete from work_item where job_id in (select job_id from job where wkf_id = :id)"),
                    {{"id", id}});
            execute(d, QStringLiteral("delete from job where wkf_id = :id"), {{"id", id}});
            // The order itself goes last, when its jobs and their lines are already gone.
            execute(d, QStringLiteral("delete from workform where wkf_id = :id"), {{"id", id}});
        }
        return QJsonObject();
    });
    // Turns the stored findings of the order into the reply's fields. Nothing is computed from
    // jobs or items at the time of the call; the answer is as current as the row in
    // workform_open_work.
    db.registerProcedure(QStringLiteral("OPEN_LABOUR_ITEM"), anyUser(AnyUser::Lookup, "the open work of a repair order"), [](Database &d, const ProcedureCall &call) {
        const QJsonObject o = roOpenWork(d, integer(call.value("akt_id")));
        QJsonObject out;
        // These names are at the same time columns of workform_open_work and fields of the reply,
        // so a new finding needs the same name in both. Without a findings row they come out as 0.
        for (const char *name : {"open_labours", "open_ljob", "open_alvitem", "open_alv_job", "open_items",
                                 "open_ijob", "open_witype", "after_check_job"})
            out.insert(QString::fromLatin1(name), integer(o.value(QString::fromLatin1(name))));
        // Fixed zeros, followed by two null error fields: the reply has them, but no finding is
        // read for them.
        for (const char *name : {"main_partno", "main_labno", "open_mjob"})
            out.insert(QString::fromLatin1(name), 0);
        out.insert(QStringLiteral("ows_campaign_error"), QJsonValue());
        out.insert(QStringLiteral("warranty_split_error"), QJsonValue());
        return out;
    });
    // The stored last revision of a vehicle. Without a row ptask_id is 0, and pdate is absent,
    // because a QJsonObject does not keep an undefined value.
    db.registerProcedure(QStringLiteral("LAST_REVISION"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        const QJsonObject row =
            firstRow(d,
                     QStringLiteral("select revision_date, task_id from car_last_revision where "
                                    "car_id = :c"),
                     {{"c", integer(call.value("pcarid"))}});
        return QJsonObject{{QStringLiteral("pdate"), row.value(QStringLiteral("revision_date"))},
                           {QStringLiteral("ptask_id"), integer(row.value(QStringLiteral("task_id")))}};
    });
    // Proposes the amount stored with the order's findings; without a findings row or a proposal
    // the result is 0. It books nothing: a deposit is invoiced when it comes with a status change.
    db.registerProcedure(QStringLiteral("WKF_DEPOSIT"), anyUser(AnyUser::Lookup, "the deposit a repair order proposes"), [](Database &d, const ProcedureCall &call) {
        const QJsonObject o = roOpenWork(d, integer(call.value("pwkf")));
        return QJsonObject{
            {QStringLiteral("result"), o.value(QStringLiteral("deposit_proposal")).toDouble()}};
    });
    // WRITE_FCJ_JOB: a fixed-price service menu becomes a job of the repair order with the
    // menu's lines as work items (parts at their list price, labour at the category's
    // hourly price); pJOBITEM is the new job.
    db.registerProcedure(QStringLiteral("WRITE_FCJ_JOB"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 wkf = integer(call.value("pWKFID"));
        const qint64 fcj = integer(call.value("pFCJID"));
        // An advance booking without repair order takes the menu as a job of its own
        // (no repair order yet, status 1).
        const qint64 booking = wkf > 0 ? 0 : integer(call.value("pADV_BOOK_ID"));
        // For a booking the query makes up a row with order 0 and status 1, so the checks and the
        // insert below run alike for both cases. The booking must have no repair order yet, a
        // status of at most 1, and not be deleted. With neither id given the order lookup runs
        // with a wkf of 0 or less.
        const QJsonObject order =
            booking > 0 ? firstRow(d,
                                   QStringLiteral("select 0 wkf_id, 1 wkstat_id from advanced_booking where adv_book_id = "
                                                  ":b and wkf_id is null and status <= 1 and deleted is null"),
                                   {{"b", booking}})
                        : firstRow(d, QStringLiteral("select wkf_id, wkstat_id from workform where wkf_id = :w"), {{"w", wkf}});
        // Tested before the general check, so that the message names the booking and not a repair
        // order that was never given.
        if (booking > 0 && order.isEmpty())
            roRefuse(-20900, QStringLiteral("Az előjegyzés nem található vagy már munkalap {%1}").arg(booking));
        if (order.isEmpty())
            roRefuse(-20900, QStringLiteral("A munkalap nem található {%1}").arg(wkf));
        // A menu can be added up to status 8. A booking passes with its made-up status 1.
        if (integer(order.value(QStringLiteral("wkstat_id"))) >= 9)
            roRefuse(-20900, QStringLiteral("A munkalap lezárt, menü nem vehető fel {%1}").arg(wkf));
        // Only a menu marked as last level can be taken, with the mark read in either case; a head
        // without that mark is refused with the same message as a deleted or unknown one.
        const QJsonObject menu = firstRow(
            d,
            QStringLiteral("select fcj_id, code, description, fixed_price from fcj_head where fcj_id = :f and "
                           "coalesce(deleted, 'N') <> 'Y' and lower(coalesce(last_level, '')) = 'y'"),
            {{"f", fcj}});
        if (menu.isEmpty())
            roRefuse(-20900, QStringLiteral("A menü nem található {%1}").arg(fcj));
        // The value f, and no other, puts the menu's fixed price on the job. Otherwise the job's
        // fixed price stays null, and its value comes from the lines alone.
        const bool fixedPrice = text(call.value("puse_fix_price")) == u"f";
        const qint64 job = nextKey(d, "job", "job_id");
        // A menu without a description lends the job its code, so the job list does not show a
        // nameless job.
        const QString name = text(menu.value(QStringLiteral("description"))).trimmed().isEmpty()
                                 ? text(menu.value(QStringLiteral("code")))
                                 : text(menu.value(QStringLiteral("description")));
        // Both status columns get the same value: 1 for a booking, 5 when the order is at 5 or
        // above, else 2, so an order at 3 gives a job at 2 and one at 7 a job at 5. A booking's
        // job is stored with order 0, the form verify_frac_length_wkf looks for. The name is cut
        // to 80 characters and fills description and job_name alike.
        execute(d,
                QStringLiteral("insert into job (job_id, wkf_id, adv_book_id, description, job_name, wkstat_id, "
                               "job_status, orign_id, wptype_id, fixed_price) values (:j, :w, :b, :d, :d, :s, :s, 2, :p, "
                               ":fp)"),
                {{"j", job},
                 {"w", booking > 0 ? 0 : wkf},
                 {"b", booking > 0 ? QJsonValue(booking) : QJsonValue()},
                 {"d", name.left(80)},
                 {"s", booking > 0 ? 1 : integer(order.value(QStringLiteral("wkstat_id"))) >= 5 ? 5 : 2},
                 {"p", call.value("pWPTYPE_ID")},
                 {"fp", fixedPrice ? menu.value(QStringLiteral("fixed_price")) : QJsonValue()}});
        // Each row arrives as an array in the order of the select list: 1 is the code letter, 2
        // the part number, 3 the labour code, 4 the quantity and 5 the description. A column added
        // in the middle would shift the indexes used below.
        const QJsonArray lines =
            d.executeQuery(QStringLiteral("select item_no, code, partnumber, labour_code, quantity, description "
                                          "from fcj_item where fcj_id = :f order by item_no"),
                           bindList({{"f", fcj}}))
                .value(QStringLiteral("rows"))
                .toArray();
        // The job's lines are numbered anew from 1. The count rises at the insert, so lines
        // skipped for their letter leave no gap.
        int itemNo = 0;
        for (const QJsonValue &v : lines) {
            const QJsonArray line = v.toArray();
            const QString letter = line.at(1).toString();
            // Translates the menu's letter into the item kind. Not every number has a letter, 5
            // for one, and the item list shows kind 4 as C although it comes from A here. An
            // unlisted letter gives 0.
            const int kind = letter == u"P"   ? 1
                             : letter == u"L" ? 2
                             : letter == u"H" ? 3
                             : letter == u"A" ? 4
                             : letter == u"F" ? 6
                             : letter == u"M" ? 7
                             : letter == u"T" ? 8
                                              : 0;
            // A line whose letter has no kind is passed over without an error, and the rest of the
            // menu is still taken.
            if (kind == 0)
                continue;
            const QString part = line.at(2).toString().trimmed();
            // The article is looked up by its exact number. If it is not in the register, the
            // object is empty and the price below becomes 0, but the line is still written with
            // the part number from the menu.
            const QJsonObject article =
                part.isEmpty() ? QJsonObject()
                               : firstRow(d,
                                          QStringLiteral("select art_id, coalesce(list_price, 0) price from article "
                                                         "where art_number = :n"),
                                          {{"n", part}});
            // Parts take the article's list price. Labour takes the highest hourprice found over
            // the labour categories, whatever the line's labour code, and 0 when there is none.
            // The other kinds start at 0.
            const double price =
                kind == 1 ? article.value(QStringLiteral("price")).toDouble()
                : kind == 2
                    ? firstRow(d, QStringLiteral("select coalesce(max(hourprice), 0) p from labour_category"))
                          .value(QStringLiteral("p"))
                          .toDouble()
                    : 0;
            // Discount 0, tax rate 27 and status 2 are fixed for a menu's lines. The menu's letter
            // is kept in fcj_code, so the line still shows what it came from after its kind was
            // translated.
            execute(d,
                    QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, "
                                   "quantity, price, discount, tax_rate, item_no, labour_code, wkstat_id, fcj_code) "
                                   "values (:i, :j, :k, :a, :d, :q, :p, 0, 27, :n, :l, 2, :c)"),
                    {{"i", nextKey(d, "work_item", "witem_id")},
                     {"j", job},
                     {"k", kind},
                     {"a", part.isEmpty() ? QJsonValue() : QJsonValue(part)},
                     {"d", line.at(5).toString().left(80)},
                     {"q", line.at(4).toDouble()},
                     {"p", price},
                     {"n", ++itemNo},
                     {"l", line.at(3)},
                     {"c", letter}});
        }
        // pJOBITEM is the new job's id. The order head is only passed through, as a number or as
        // null.
        return QJsonObject{{QStringLiteral("pJOBITEM"), job},
                           {QStringLiteral("pORDERHEAD"), call.value("pORDERHEAD").isNull()
                                                              ? QJsonValue()
                                                              : QJsonValue(integer(call.value("pORDERHEAD")))}};
    });
    db.registerProcedure(QStringLiteral("DELETE_JOB"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 job = integer(call.value("pjob"));
        // Asked first so that an unknown job is reported as such. The check below would count no
        // lines for it, and the deletes would end quietly without doing anything.
        if (firstRow(d, QStringLiteral("select job_id from job where job_id = :j"), {{"j", job}}).isEmpty())
            roRefuse(-20900, QStringLiteral("A job nem található {%1}").arg(job));
        // One line that was issued, or that has a temp_id, blocks the whole job. It is checked
        // before any delete, so a refused job keeps the lines that could have gone.
        const QJsonObject blocked = firstRow(
            d,
            QStringLiteral(
                "select count(*) n from work_item where job_id = :j and (coalesce(kiadott, 0) <> 0 or "
                "coalesce(temp_id, 0) <> 0)"),
            {{"j", job}});
        if (integer(blocked.value(QStringLiteral("n"))) > 0)
            roRefuse(-20103,
                     QStringLiteral("A jobon kiadott vagy számlázás alatt álló tétel van {%1}").arg(job));
        // What the job's lines reserved is free again once they are gone.
        cancelWorkItemBuyerOrders(d, QStringLiteral("select witem_id from work_item where job_id = :k"), job,
                                  call.userId);
        // The lines go before their job, and after their buyer orders, which were looked up
        // through these very rows.
        execute(d, QStringLiteral("delete from work_item where job_id = :j"), {{"j", job}});
        execute(d, QStringLiteral("delete from job where job_id = :j"), {{"j", job}});
        return QJsonObject();
    });
    // Deletes a single line under the same conditions as DELETE_JOB, but reports them differently:
    // a line under billing raises an error, while an issued one answers with result 1. Result 0
    // means the line is gone.
    db.registerProcedure(QStringLiteral("DELETE_WORKITEM"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 item = integer(call.value("pitem"));
        const QJsonObject row = firstRow(
            d,
            QStringLiteral(
                "select coalesce(kiadott, 0) kiadott, coalesce(temp_id, 0) temp_id from work_item where "
                "witem_id = :i"),
            {{"i", item}});
        if (row.isEmpty())
            roRefuse(-20900, QStringLiteral("A tétel nem található {%1}").arg(item));
        // Checked before the issued quantity, so a line that is both under billing and issued is
        // refused with -20104 and does not answer with result 1.
        if (integer(row.value(QStringLiteral("temp_id"))) != 0)
            roRefuse(-20104, QStringLiteral("A tétel számlázás alatt áll {%1}").arg(item));
        // Not an error but an answer: nothing is deleted, and the caller has to look at result to
        // see it. The quantity is read as a real number, since an issued 0.5 converted to an
        // integer might count as nothing.
        if (row.value(QStringLiteral("kiadott")).toDouble() != 0)
            return QJsonObject{{QStringLiteral("result"), 1}};
        // The line's buyer order goes with it: what it reserved is free again.
        cancelWorkItemBuyerOrders(d, QStringLiteral(":k"), item, call.userId);
        // Runs after the buyer order was cancelled, because the line's id is what leads to it.
        execute(d, QStringLiteral("delete from work_item where witem_id = :i"), {{"i", item}});
        return QJsonObject{{QStringLiteral("result"), 0}};
    });
    db.registerProcedure(
        QStringLiteral("write_job_accept_values"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
            requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
            // Insert or replace: where a row with the same key exists, it is removed and written
            // anew, so the latest accepted sums win and a column not named here would fall back to
            // its default.
            execute(d,
                    QStringLiteral(
                        "insert or replace into wkf_job_accept_value (dealer_claim_no, damage_seq, part_sum, "
                        "labour_sum, others_sum, dh_sum, accept_number) values (:c, :s, :p, :l, :o, :d, :a)"),
                    {{"c", text(call.value("pDealer_claim_no"))},
                     {"s", integer(call.value("pDamage_seq"))},
                     {"p", call.value("part_sum")},
                     {"l", call.value("plabour_sum")},
                     {"o", call.value("pothers_sum")},
                     {"d", call.value("pdh_sum")},
                     {"a", call.value("pACCEPT_NUMBER")}});
            // updated_item: 1 when the claim's job is on a final voucher of its repair order.
            const bool onVoucher =
                !select(d,
                        QStringLiteral("select 1 x from workform w join internal_voucher_head h on h.wkf_id = "
                                       "w.wkf_id join internal_voucher_item t on t.voucher_id = h.voucher_id where "
                                       "w.guar_request = :c and t.item_no = :s"),
                        {{"c", text(call.value("pDealer_claim_no"))}, {"s", integer(call.value("pDamage_seq"))}})
                     .isEmpty();
            // The claim is matched by its number against the order's guar_request, and the damage
            // sequence against the voucher's item number. The values above are stored either way;
            // the flag only tells the caller whether the job is already on a voucher.
            return QJsonObject{{QStringLiteral("updated_item"), onVoucher ? 1 : 0}};
        });
    // The claimed values of a warranty claim item; the claimed value follows quantity, unit
    // price, share and (for parts) the request's margin, 1 percent for other items.
    db.registerProcedure(QStringLiteral("update_guar_temp_item"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
        const qint64 item = integer(call.value("pitem_id"));
        // An unknown item is refused here, because both updates below would change no row and
        // still end without an error.
        if (firstRow(d, QStringLiteral("select item_id from guar_temp_item where item_id = :i"),
                     {{"i", item}})
                .isEmpty())
            roRefuse(-20900, QStringLiteral("A garanciális tétel nem található {%1}").arg(item));
        // The first change keeps what the claim took from the repair order.
        execute(d,
                QStringLiteral("update guar_temp_item set originals_kept = 'y', original_code = item_code, "
                               "original_description = description, original_quantity = quantyty, "
                               "original_unit = art_unit_id, original_price = list_price, original_netto = "
                               "coalesce(netto, round(quantyty * list_price, 2)), original_ford_return_price = "
                               "ford_return_price, original_technician_id = technician_id where item_id = :i and "
                               "originals_kept is null"),
                {{"i", item}});
        // Must follow the update above, which copies the old values before they are overwritten
        // here. The claimed value uses the bound new quantity and price, as the columns would
        // still give the old ones. Quantity 2 at 100 with a share of 50 and a part margin of 10
        // gives 100 * 1.10 = 110; an item other than a part gets 101. An absent share counts as
        // 100, an absent margin as 0. The return price may come as "1 234,5" and is read as
        // 1234.5.
        execute(
            d,
            QStringLiteral(
                "update guar_temp_item set item_code = :code, description = :descr, memo = :memo, "
                "quantyty = :q, list_price = :lp, item_no = :no, art_unit_id = :unit, "
                "external_invumber = :ext, technician_id = :tech, ford_return_price = :ret, "
                "expensehours = :eh, expensedays = :ed, netto = coalesce(:netto, netto), "
                "modify_date = datetime('now', 'localtime'), "
                "modify_user = :user, claim_value = round(:q * :lp * coalesce(q_multiplayer, 100) / 100.0 "
                "* (1 + case witemtype when 1 then coalesce((select g.part_margin from guar_temp g "
                "where g.voucher_id = guar_temp_item.voucher_id), 0) else 1 end / 100.0), 2) where "
                "item_id = :i"),
            {{"code", text(call.value("pART_NUMBER"))},
             {"descr", text(call.value("pDESCRIPTION"))},
             {"memo", text(call.value("pMEMO"))},
             {"q", call.value("pQUANTITY").toDouble()},
             {"lp", call.value("plist_price").toDouble()},
             {"no", integer(call.value("pITEM_NO"))},
             {"unit", call.value("pART_UNIT_ID")},
             {"ext", text(call.value("pexternal_invumber"))},
             {"tech", text(call.value("ptechnician_id"))},
             {"ret",
              text(call.value("pford_return_price")).replace(u' ', QString()).replace(u',', u'.').toDouble()},
             {"eh", isSet(call.value("pExpenseHours")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"ed", isSet(call.value("pExpenseDays")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             // The manufacturer's accepted value replaces the claimed net where it is taken.
             {"netto", isSet(call.value("pnetto")) ? QJsonValue(call.value("pnetto").toDouble()) : QJsonValue()},
             {"user", call.userId},
             {"i", item}});
        return QJsonObject();
    });
    // Changes how a claim job's amount is split between the customer and the own account. As with
    // the claim items, the taken values are copied once, under the condition that originals_kept
    // is still null, so a second change does not overwrite them with values already edited.
    db.registerProcedure(
        QStringLiteral("update_guar_temp_job_splits"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
            requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
            // The first change keeps the split the claim took from the repair order.
            execute(d,
                    QStringLiteral("update guar_temp_job set originals_kept = 'y', original_customer_amount = "
                                   "customer_amount, original_internal_amount = internal_amount where "
                                   "guar_temp_job_id = :j and originals_kept is null"),
                    {{"j", integer(call.value("pguar_temp_job_id"))}});
            // Overwrites both amounts and the item number, so it has to run after the copy above.
            // An unknown job id changes nothing and is not reported.
            execute(d,
                    QStringLiteral(
                        "update guar_temp_job set customer_amount = :c, internal_amount = :o, job_item_no = "
                        ":no where guar_temp_job_id = :j"),
                    {{"c", call.value("pcustomer_amount")},
                     {"o", call.value("pinternal_amount")},
                     {"no", integer(call.value("pitem_no"))},
                     {"j", integer(call.value("pguar_temp_job_id"))}});
            return QJsonObject();
        });
    // Moves an order from a deleted vehicle record to the current one. When get_act_ref_car_id
    // finds none it gives null, and coalesce then stores the vehicle id as it was passed in. The
    // caller gets an empty reply and has to read the order again to see its vehicle.
    db.registerProcedure(
        QStringLiteral("UPDATE_WORKFORM_DELETED_CAR"), anyRightOf({"workform_edit"}), [](Database &d, const ProcedureCall &call) {
            requireOneRight(d, call.userId, {QStringLiteral("workform_edit")});
            // The order takes the vehicle's current version, the one its deleted record was
            // replaced by.
            execute(d,
                    QStringLiteral("update workform set car_id = coalesce(get_act_ref_car_id(:c), :c) where "
                                   "wkf_id = :id"),
                    {{"c", integer(call.value("PCARID"))}, {"id", integer(call.value("pid"))}});
            return QJsonObject();
        });
}

} // namespace

// No code here refers to this object by name. Its constructor, run when the program's static
// objects are set up, hands over setupRepairOrders under the area's name; without it the handlers
// above would stay unregistered.
const AreaRegistration repairOrdersArea("repairorders", &setupRepairOrders);

} // namespace qiro::server
