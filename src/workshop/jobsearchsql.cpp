/*
 * Builds the Oracle queries behind the repair history: one for the list of repair orders or their
 * lines, one for the lines of a single order. The list is a union of a system half, marked S, and
 * an imported half, marked I, whose columns must agree in number, order and type. Text filters and
 * ids are not written into the SQL; they travel as named parameters appended beside the text that
 * uses them. Nothing is run here: the caller gets the SQL with its parameter list and has to bind
 * them together.
 */
#include "workshop/jobsearchsql.h"

#include <QStringList>

namespace {

// The vehicles the filter names, with every other version of them (same reference).
QString jssCars(const TRepairHistoryFilter &f, QList<QPair<QString, QVariant>> &params)
{
    QStringList conditions;
    // The vehicle id counts only while plate and VIN are both empty. With car 12 and plate ABC
    // given, the id is ignored and the plate decides.
    if (f.plate.isEmpty() && f.vin.isEmpty() && f.carId > 0) {
        conditions << QStringLiteral("c.car_id = :pcar_id");
        params.append({QStringLiteral("pcar_id"), f.carId});
    }
    // Plate and VIN match from their beginning: ABC is bound as ABC% and so finds ABC123, but not
    // XABC1.
    if (!f.plate.isEmpty()) {
        conditions << QStringLiteral("c.lic_plate_num like :pplate");
        params.append({QStringLiteral("pplate"), f.plate + u'%'});
    }
    if (!f.vin.isEmpty()) {
        conditions << QStringLiteral("c.vin_number like :pvin");
        params.append({QStringLiteral("pvin"), f.vin + u'%'});
    }
    // Payer and owner are tested on the inner car c, not on the returned cr. A vehicle's other
    // versions therefore come along through ref_id even when they carry another payer or owner.
    if (f.payerId > 0) {
        conditions << QStringLiteral("c.payer = :ppayer_id");
        params.append({QStringLiteral("ppayer_id"), f.payerId});
    }
    if (f.ownerId > 0) {
        conditions << QStringLiteral("c.owner = :powner_id");
        params.append({QStringLiteral("powner_id"), f.ownerId});
    }
    // Without a filter the where clause still needs a condition, and this one lets every car
    // through to the ref_id match.
    if (conditions.isEmpty())
        conditions << QStringLiteral("1 = 1");
    return QStringLiteral("select cr.car_id from car cr where cr.ref_id in (select c.ref_id from car c where %1)")
        .arg(conditions.join(QStringLiteral(" and ")));
}

// Returns conditions that begin with " and ", so the caller must already have one in front of
// them. An invalid date leaves that end of the period open, and two invalid dates give an empty
// text.
QString jssDates(const TRepairHistoryFilter &f, const QString &column, QList<QPair<QString, QVariant>> &params)
{
    QString out;
    if (f.from.isValid()) {
        // The column's time of day is cut off so that both ends of the period are inclusive. With
        // a closing date of 31 March, an order created that day at 17:40 is still found; uncut, it
        // would lie after midnight and drop out.
        out += QStringLiteral(" and trunc(%1) >= :pdate_from").arg(column);
        // Both halves of the list call this with the same period, so a pair that the first call
        // has added is not appended a second time.
        if (!params.contains({QStringLiteral("pdate_from"), f.from}))
            params.append({QStringLiteral("pdate_from"), f.from});
    }
    if (f.to.isValid()) {
        out += QStringLiteral(" and trunc(%1) <= :pdate_to").arg(column);
        if (!params.contains({QStringLiteral("pdate_to"), f.to}))
            params.append({QStringLiteral("pdate_to"), f.to});
    }
    return out;
}

} // namespace

// Chooses the halves, writes each for whole orders or for lines, then joins them with union all. A
// new column has to go into all four selects at the same position, and the numbers in the final
// order by must be checked against it.
TRepairHistorySql BuildRepairHistorySql(const TRepairHistoryFilter &f, bool byItems)
{
    TRepairHistorySql out;
    auto &p = out.params;
    // The language must stay the first parameter, because the end of the function removes the
    // first entry when the finished SQL does not mention :plang.
    p.append({QStringLiteral("plang"), f.languageId});
    const bool onlyS = f.onlyWkfId > 0 && f.onlyOrigin == u"S";
    const bool onlyI = f.onlyWkfId > 0 && f.onlyOrigin == u"I";
    QStringList parts;
    if (!onlyI) {
        QString where;
        if (onlyS) {
            where = QStringLiteral("w.wkf_id = :pwkf_id");
            p.append({QStringLiteral("pwkf_id"), f.onlyWkfId});
        } else {
            where = QStringLiteral("w.car_id in (%1)").arg(jssCars(f, p));
            // Work and payment type narrow the system half only, and zero means no choice. They
            // are skipped, like the vehicle and the period, when one order is asked for by id.
            if (f.workTypeId > 0) {
                where += QStringLiteral(" and w.work_type_id = :pwork_type_id");
                p.append({QStringLiteral("pwork_type_id"), f.workTypeId});
            }
            if (f.payTypeId > 0) {
                where += QStringLiteral(" and w.paytype_id = :ppaytype_id");
                p.append({QStringLiteral("ppaytype_id"), f.payTypeId});
            }
            where += jssDates(f, QStringLiteral("w.cre_date"), p);
        }
        // An order can have several invoices, so max reduces their payment types to one name; a
        // subquery in the select list may return only one row. The aliases, spelled as they are,
        // become the column names of the result.
        const QString common = QStringLiteral(
            "c.lic_plate_num, c.cartype_desc, w.cre_date, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) "
            "workform_number, (select max(nvl(paramsname('PAYTYPE', :plang, i.paytype_id), pt.description)) from "
            "invoice i left join paytype pt on pt.paytype_id = i.paytype_id where i.wkf_id = w.wkf_id) paytype, "
            "wkf_vouchers(w.wkf_id) invoive_number, ");
        const QString tail = QStringLiteral(
            "jobnames(w.wkf_id) jobs, w.cus_memo, c.car_memo, w.wkf_id, w.own_order_no, "
            "paramsname('WORK_TYPE', :plang, w.work_type_id) || ' ' || paramsname('WORKFORM_PAYTYPE', :plang, "
            "w.paytype_id) worktype, 'S' orign, w.km_no ");
        // One row per order takes its value from wkf_vouchers_values and fills the line columns
        // with typed nulls, which keeps the union's types equal. One row per line uses price times
        // quantity, without discount or tax: 12.5 times 3 gives 37.5. Orders of status 10 are left
        // out either way, and a missing status counts as 0.
        if (!byItems) {
            parts << QStringLiteral("select %1wkf_vouchers_values(w.wkf_id) invoice_value, to_char(null) description, "
                                    "to_number(null) quantity, %2from workform w join car c on c.car_id = w.car_id "
                                    "where nvl(w.status, 0) <> 10 and %3")
                         .arg(common, tail, where);
        } else {
            // Every line of the repair order, and one row for a repair order without lines.
            parts << QStringLiteral("select %1round(nvl(wi.price, 0) * nvl(wi.quantity, 0), %2) invoice_value, "
                                    "nvl(wi.art_number || ' ' || wi.description, wi.description) description, "
                                    "wi.quantity, %3from workform w join car c on c.car_id = w.car_id "
                                    "left join job j on j.wkf_id = w.wkf_id left join work_item wi on wi.job_id = "
                                    "j.job_id where nvl(w.status, 0) <> 10 and %4")
                         .arg(common)
                         .arg(f.decimals)
                         .arg(tail, where);
        }
    }
    // Imported orders are tied to the chosen vehicles through the VIN, since their table is not
    // matched by car id here.
    if (!onlyS) {
        QString where;
        if (onlyI) {
            where = QStringLiteral("o.old_wkf_id = :pold_wkf_id");
            p.append({QStringLiteral("pold_wkf_id"), f.onlyWkfId});
        } else {
            where = QStringLiteral("o.vin in (select cv.vin_number from car cv where cv.car_id in (%1))")
                        .arg(jssCars(f, p));
            where += jssDates(f, QStringLiteral("o.wkf_date"), p);
        }
        // Several versions of a car can share one VIN, so max keeps this subquery to a single row.
        // It gives null when no car has the VIN.
        const QString model = QStringLiteral("(select max(cm.cartype_desc) from car cm where cm.vin_number = o.vin)");
        if (!byItems) {
            parts << QStringLiteral("select o.lic_plate_num, %1 cartype_desc, o.wkf_date cre_date, o.wkf_number "
                                    "workform_number, to_char(null) paytype, o.voucher_number invoive_number, "
                                    "o.voucher_value invoice_value, to_char(null) description, to_number(null) "
                                    "quantity, o.jobs, to_char(null) cus_memo, o.car_memo, o.old_wkf_id wkf_id, "
                                    "to_char(null) own_order_no, o.wkf_type worktype, 'I' orign, o.km_no "
                                    "from old_workform o where %2")
                         .arg(model, where);
        } else {
            // The imported line's job name travels in the cus_memo column, which is the eleventh
            // and so takes part in the sorting by lines.
            parts << QStringLiteral("select o.lic_plate_num, %1 cartype_desc, o.wkf_date cre_date, o.wkf_number "
                                    "workform_number, to_char(null) paytype, o.voucher_number invoive_number, "
                                    "to_number(null) invoice_value, oi.description, oi.quantity, o.jobs, "
                                    "oi.job_name cus_memo, o.car_memo, o.old_wkf_id wkf_id, to_char(null) "
                                    "own_order_no, o.wkf_type worktype, 'I' orign, o.km_no from old_workform o "
                                    "join old_work_item oi on oi.old_wkf_id = o.old_wkf_id where %2")
                         .arg(model, where);
        }
    }
    // The sort goes by position: 3 is the creation date, 10 the jobs, 11 and 12 the two memos.
    // Moving a column in the selects would silently change the order.
    out.sql = parts.join(QStringLiteral(" union all ")) +
              (byItems ? QStringLiteral(" order by 3, 10, 11, 12") : QStringLiteral(" order by 3"));
    // Imported repair orders alone name no language.
    if (!out.sql.contains(QLatin1String(":plang")))
        p.removeFirst();
    return out;
}

TRepairHistorySql BuildRepairOrderLinesSql(int wkfId, const QString &origin, int decimals)
{
    TRepairHistorySql out;
    out.params.append({QStringLiteral("wkfid"), wkfId});
    // Imported lines have neither type nor value here, so typed nulls stand in and the result
    // keeps the same four columns as for a system order.
    if (origin == u"I") {
        out.sql = QStringLiteral("select oi.description, to_number(null) witype_id, oi.quantity, to_number(null) value "
                                 "from old_work_item oi where oi.old_wkf_id = :wkfid order by oi.old_item_id");
        return out;
    }
    const QString d = QString::number(decimals);
    // The job status keeps the parts apart: the first takes jobs below 12 except 10, the other
    // three take exactly 12, so no job is counted on both sides. Open lines are rounded net first,
    // then with tax: price 100, quantity 2, discount 10 and tax 25 give 180, then 225. Lines of
    // type 8 show their memo with quantity and value 0. Invoice items whose quantities add up to
    // zero or less disappear, as 3 and -3 would.
    out.sql = QStringLiteral(
                  // Jobs not invoiced: the lines as they stand, memo lines with their memo.
                  "select decode(wi.witype_id, 8, wi.memo, nvl2(wi.art_number, wi.art_number || ' ' || "
                  "wi.description, wi.description)) description, wi.witype_id, decode(wi.witype_id, 8, 0, "
                  "sum(wi.quantity)) quantity, decode(wi.witype_id, 8, 0, sum(round_c(round(nvl(wi.price, 0) * "
                  "nvl(wi.quantity, 0) * (1 - nvl(wi.discount, 0) / 100), %1) * (1 + nvl(wi.tax_rate, 0) / 100), %1))) "
                  "value from job j join work_item wi on wi.job_id = j.job_id where j.wkf_id = :wkfid and "
                  "nvl(j.job_status, 0) < 12 and nvl(j.job_status, 0) <> 10 group by wi.witype_id, wi.memo, "
                  "wi.art_number, wi.description "
                  "union all "
                  // Invoiced jobs: the invoice items of the lines with their credit items, in
                  // the quantity of their units ...
                  "select nvl2(ii.art_number, ii.art_number || ' ' || ii.art_name, ii.art_name) description, "
                  "max(wi.witype_id) witype_id, sum(ii.quantity * nvl(ii.q_multiplayer, 1)) quantity, "
                  "sum(nvl(ii.netto, 0) + nvl(ii.tax_value, 0)) value from job j join work_item wi on wi.job_id = "
                  "j.job_id join witem_divide wd on wd.witem_id = wi.witem_id join inv_item ii on (ii.invitem_id = "
                  "wd.invitem_id or ii.original_id = wd.invitem_id) where j.wkf_id = :wkfid and j.job_status = "
                  "12 group by ii.art_number, ii.art_name having sum(ii.quantity * nvl(ii.q_multiplayer, 1)) > 0 "
                  "union all "
                  // ... the internal voucher's items of the lines at their net value ...
                  "select nvl2(a.art_number, a.art_number || ' ' || vi.description, vi.description) description, "
                  "max(wi.witype_id) witype_id, sum(vi.quantity) quantity, sum(nvl(vi.value, 0)) value from job j "
                  "join work_item wi on wi.job_id = j.job_id join witem_divide wd on wd.witem_id = wi.witem_id "
                  "join internal_voucher_item vi on vi.item_id = wd.intvitem_id left join article a on a.art_id = "
                  "vi.art_id where j.wkf_id = :wkfid and j.job_status = 12 group by a.art_number, vi.description "
                  "union all "
                  // ... and the delivery notes' items of the jobs with their VAT.
                  "select nvl2(si.art_number, si.art_number || ' ' || si.description, si.description) description, "
                  "max(si.workitem_type) witype_id, sum(si.quantity) quantity, sum(nvl(si.value, 0) + "
                  "nvl(si.tax_value, 0)) value from job j join shipment_item si on si.job_id = j.job_id where "
                  "j.wkf_id = :wkfid and j.job_status = 12 group by si.art_number, si.description")
                  .arg(d);
    return out;
}
