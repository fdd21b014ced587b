/*
 * Assembles the text of two queries and leaves running them and binding their named parameters to
 * the caller. Both group costs to one row per order in subqueries before joining them, so that the
 * joins do not multiply rows or sums. The criteria decide which text fragments are added, and a
 * fragment must keep its leading or trailing blank and the aliases its neighbours use.
 */
#include "finance/core/vhccostsql.h"

#include "framework/searchconditions.h"

namespace {

// The cost items posted for an order: by a closing, to be handed to the accounting.
QString postedCost(const QString &alias, bool inPeriod)
{
    // %2 stands twice and takes the alias in both places; the two-argument arg() fills all markers
    // in one pass. The period test sits inside the subquery, so an order without cost in the
    // period keeps its row with an empty sum.
    return QStringLiteral("left join (select e.own_order_number, sum(nvl(e.purchase_amount, 0)) eelabe from "
                          "vhc_purchase_items e where e.not_need_send_to_booking is null and "
                          "e.vhc_purchase_head_id is not null%1 group by e.own_order_number) %2 on "
                          "%2.own_order_number = gk.own_order_number ")
        .arg(inPeriod ? QStringLiteral(" and e.booking_date between :pdate1 and :pdate2") : QString(), alias);
}

} // namespace

QString SoldVehicleCostSql(const TSoldVehicleCriteria &c)
{
    QString sql = QStringLiteral("select gk.own_order_number, endinv.pszam, endinv.pdate, endinv.vnetto, "
                                 "gke.eelabe elabe, gkeo.eelabe elabeo, ");
    // Both branches must yield vin, lic, brand and model and define gk, since the joins that
    // follow build on it. A used vehicle's VIN and plate come from its car row, a new one's from
    // functions on basic_data_id.
    if (c.usedVehicles)
        sql +=
            QStringLiteral("car.vin_number vin, car.lic_plate_num lic, b.brand brand, car.modell model from "
                           "vehicle_order gk join car on car.car_id = gk.car_id left join ncar_brand b on "
                           "b.brand_id = car.brand_id ");
    else
        sql += QStringLiteral(
            "get_ncar_vin(gk.basic_data_id) vin, get_ncar_lic(gk.basic_data_id) lic, b.brand "
            "brand, m.model model from vehicle_order gk left join ncar_brand b on b.brand_id = "
            "gk.brand_id left join ncar_model m on m.model_id = gk.model_id ");
    // The first join sums the cost booked in the period (elabe), the second the cost of all dates
    // (elabeo).
    sql += postedCost(QStringLiteral("gke"), true);
    sql += postedCost(QStringLiteral("gkeo"), false);
    sql += QStringLiteral("left join (select t.order_no, count(*) db, max(f.perform_date) pdate, "
                          "max(f.filing_prefix) pszam, sum(t.netto) vnetto from ");
    // Either join form gives the same rows, because the perform_date test that follows drops items
    // without an invoice.
    sql += c.usedVehicles ? QStringLiteral("inv_item t left join invoice f on f.inv_id = t.inv_id ")
                          : QStringLiteral("invoice f join inv_item t on t.inv_id = f.inv_id ");
    sql += QStringLiteral("where f.proforma is null and f.perform_date between :pdate1 and :pdate2");
    // Pasted in as text, so unless empty it has to begin with " and" and use the alias f.
    sql += c.directionCondition;
    sql += QStringLiteral(" and f.inv_type_id in (1, 7, 8, 9)");
    sql += c.fullNet ? QStringLiteral(" and t.temptype_id not in (20, 21, 22, 23)")
                     : QStringLiteral(" and t.temptype_id in (9, 10)");
    sql += QStringLiteral(" group by t.order_no) endinv on endinv.order_no = gk.own_order_number where ");
    sql += c.usedVehicles
               ? QStringLiteral("gk.new_used_flag = 'used' and gk.customer_status in (3, 4, 5, 6)")
               : QStringLiteral("get_ncar_vin(gk.basic_data_id) is not null and gk.new_used_flag = 'new' "
                                "and gk.customer_status in (3, 4, 5, 6, 100)");
    // The date test drops orders without an invoice in the period despite the left join, since
    // their pdate is null. An order with net 0 still appears when cost was posted to it in the
    // period.
    sql += QStringLiteral(" and endinv.pdate between :pdate1 and :pdate2 and (nvl(gke.eelabe, 0) <> 0 or "
                          "nvl(endinv.vnetto, 0) <> 0)");
    return sql;
}

QString MarginSchemeSalesSql(bool withReversed)
{
    // The purchase side: invoice items on the used-vehicle codes that count into the margin
    // (an empty flag counts), and internal vouchers adding (in) or taking off (out) cost.
    const QString purchases = QStringLiteral(
        "select x.own_order_number, sum(x.beszar) beszar, max(x.szamla) szamla, max(x.pdate) pdate from ("
        "select o.own_order_number, sum(nvl(t1.netto, 0)) beszar, max(f1.filing_prefix) szamla, "
        "max(f1.perform_date) pdate from inv_item t1 join invoice f1 on f1.inv_id = t1.inv_id join "
        "vehicle_order o "
        "on o.own_order_number = t1.order_no where f1.proforma is null and o.new_used_flag = 'used' and "
        "o.vat_type = 1 and t1.book_id in (select g.book_id from gk_elabe_jogcimek g where g.gk_jogc_type <> "
        "'N' "
        "and nvl(g.vat_difference, 'Y') <> 'N') group by o.own_order_number "
        "union select o.own_order_number, sum(case h.in_out_flag when 1 then nvl(vi.value, 0) when 2 then "
        "-nvl(vi.value, 0) else 0 end) beszar, max(prefix_str(h.voucher_prefix, h.voucher_year, "
        "h.voucher_serial)) szamla, max(h.voucher_date) pdate from internal_voucher_item vi join "
        "internal_voucher_head h on h.voucher_id = vi.voucher_id join vehicle_order o on o.own_order_number "
        "= "
        "vi.order_no where h.internal_voucher_type_id in (3, 4, 8, 9, 10) and o.new_used_flag = 'used' group "
        "by "
        "o.own_order_number) x group by x.own_order_number");
    // sign(t.netto) turns the cost with the sale: a net of -5000 against a cost of 4000 shows
    // -4000. The cost itself is a sum, so an invoice of 3000, a voucher in of 200 and one out of
    // 50 make 3150. Without a purchase date the order's own purchase_date is shown.
    QString sql = QStringLiteral(
        "select i.perform_date idate, i.filing_prefix, t.netto, nvl(b.pdate, gk.purchase_date) bdate, "
        "b.szamla, "
        "sign(t.netto) * nvl(b.beszar, 0) bbeszar, kul_arres_ert(t.netto, b.beszar, i.perform_date) arres, "
        "kul_afa_ert(t.netto, b.beszar, i.perform_date) afa, c.cartype_desc, c.vin_number alvazszam, "
        "c.lic_plate_num, gk.own_order_number, get_user_name(gk.seller_id) elado_nev, cu.cus_name vevonev "
        "from "
        "invoice i join inv_item t on t.inv_id = i.inv_id join vehicle_order gk on gk.own_order_number = "
        "t.order_no join car c on c.car_id = gk.car_id join customer cu on cu.cus_id = i.cus_id left join (");
    sql += purchases;
    // The voucher branch above does not test vat_type; gk.vat_type = 1 here keeps orders of
    // another type out of the result.
    sql += QStringLiteral(
        ") b on b.own_order_number = gk.own_order_number where t.temptype_id = 10 and "
        "i.inv_type_id = 9 and i.proforma is null and i.perform_date between :dfrom and :dto and "
        "gk.new_used_flag = 'used' and gk.vat_type = 1");
    // Without the reversed ones a cancelled sale goes as its storno does: it names its storno
    // while its own flag stays empty.
    if (!withReversed)
        sql += QStringLiteral(" and ") +
               qiro::UncancelledInvoiceSql(QStringLiteral("i"),
                                           QStringLiteral("(i.stornoflag is null or i.stornoflag = 'h')"));
    // Has to come last, after the optional condition.
    sql += QStringLiteral(" order by i.perform_date, i.filing_prefix");
    return sql;
}
