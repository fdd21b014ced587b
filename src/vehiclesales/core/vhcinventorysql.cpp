/*
 * Builds the statement and bound values of a vehicle stock list as of a given day, and adds up the
 * rows it yields. Shared fragments for the columns, the stock test and the late-invoice test are
 * prepared first; then one of three forms combines them: internal-voucher stock, itemised or
 * summary. The fragments refer to values by name, so a form has to bind the names its fragments
 * use. Rows carry type 1 for stock and 2 for late invoices, and SumVhcInventory splits the totals
 * by it, except for internal-voucher stock, where one row holds both amounts.
 */
#include "vehiclesales/core/vhcinventorysql.h"

#include "framework/searchconditions.h"

#include <QDateTime>

#include <algorithm>

namespace qiro::vehiclesales {

namespace {

// The end of a day (+ 0.9999 day).
QVariant viEndOfDay(const QDate &d)
{
    // 0.9999 of a day is 86391360 ms, which normally gives 23:59:51.360, so a plain "less than"
    // against it still takes in entries dated on that day.
    return QDateTime(d, QTime(0, 0)).addMSecs(qint64(0.9999 * 86400000.0));
}

} // namespace

TVhcInventoryStatement BuildVhcInventory(const TVhcInventoryRequest &r)
{
    TVhcInventoryStatement s;
    const bool used = r.mode == 2;
    // Sorted because either date may be the later one, and an SQL between whose lower bound lies
    // above the upper one finds nothing.
    const QDate later = std::max(r.stockDate, r.yearCloseDate);
    const QDate earlier = std::min(r.stockDate, r.yearCloseDate);
    const QString key = used ? QStringLiteral("vo.car_guid") : QStringLiteral("vo.basic_data_id");
    const QString kind = used ? QStringLiteral("c.fajta") : QStringLiteral("vo.fajta");
    // The car table is present, as c, only for used vehicles, so c.fajta works only in that mode.
    // Each where clause over this from needs the vehicle fragment too, as it holds the car_id join
    // condition.
    const QString from = used ? QStringLiteral("vehicle_order vo, car c") : QStringLiteral("vehicle_order vo");
    const QString vehicle =
        used ? QStringLiteral("vo.new_used_flag = 'used' and vo.car_id = c.car_id")
             : QStringLiteral("vo.new_used_flag = 'new' and vo.bid is null and (:pbrand_id is null or vo.brand_id = :pbrand_id)");
    const QString status = QStringLiteral(
        "PARAMSNAME(:pcus_status_tbl_name, NULL, GET_CAR_STAT_BY_ORDERNO(vo.own_order_number, :pcmt)) customer_status, "
        "PARAMSNAME('VEHICLE_CLASS', NULL, %1) vehicle_class_name, "
        "GET_CAR_STAT_BY_ORDERNO(vo.own_order_number, :pcmt) cus_status, GET_CAR_MODEL_DESC(vo.model_id) model")
                               .arg(kind);
    // Takes the vehicle's highest history head id that has a CUSTOMER_STATUS item and is dated on
    // or before the stock day, then reads that item's new value. The join to hi2 matters: if head
    // 11 changed the status and head 12 only something else, 11 is picked. Without such a head the
    // column is null.
    const QString history = QStringLiteral(
        "(select max(hi.new_value) from vhc_order_history_item hi where hi.field_name = 'CUSTOMER_STATUS' and "
        "hi.vhc_order_history_id = (select max(hh.vhc_order_history_id) from vhc_order_history_head hh, "
        "vhc_order_history_item hi2 where hh.basic_data_id = vo.basic_data_id and hi2.vhc_order_history_id = "
        "hh.vhc_order_history_id and hi2.field_name = 'CUSTOMER_STATUS' and trunc(hh.modify_date) <= trunc(:pdateto)))");
    const QString lic = QStringLiteral("get_ncar_lic(%1) lic, get_ncar_vin(%1) vin").arg(key);
    // (S): not invoiced to a buyer by the stock date, with a purchase value.
    const QString stock = QStringLiteral(
        "round(VHC_PRICE_PCK.VHC_SELL_PRICE_INV_STOCK(vo.own_order_number, NULL, :pdateto)) = 0 "
        "and round(VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(1, vo.own_order_number, NULL, :pdateto)) <> 0 "
        "and vo.own_order_number is not null and vo.stock_elimination_indicator is null and ") +
                          vehicle;
    // Works only where inv_item is in the from clause as invi.
    const QString booking = QStringLiteral(
        "invi.book_id in (select g.book_id from gk_elabe_jogcimek g where g.gk_jogc_type = :pGK_JOGC_TYPE)");
    // (L): late purchase invoices of vehicles already sold by the stock date.
    const auto late = [&](bool orderNumberRequired) {
        // The arg call belongs to the last literal alone; the fragments before it are not searched
        // for placeholders. The exists part asks for an invoice of type :pinvtype before the end
        // of the stock day and a purchase value that does not round to 0, so 0.4 counts as none.
        return QStringLiteral("inv.proforma is null and ") + StandingInvoiceSql(QStringLiteral("inv")) +
               QStringLiteral(" and inv.perform_date between :pdatepluszfrom and :pdatepluszto and ") +
               booking +
               QStringLiteral(" and invi.order_no is not null and invi.order_no = vo.own_order_number "
                              "and vo.stock_elimination_indicator is null and ") +
               vehicle +
               QStringLiteral(
                   " and exists (select 1 from invoice si, inv_item sii where sii.inv_id = si.inv_id and "
                   "si.inv_type_id = :pinvtype and si.perform_date < :pdateto and sii.order_no = "
                   "vo.own_order_number%1 and round(VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(1, "
                   "sii.order_no, NULL, :pdateto)) <> 0)")
                   .arg(orderNumberRequired ? QStringLiteral(" and sii.order_no is not null") : QString());
    };
    const auto param = [&s](const char *name, const QVariant &value) { s.params.append({QLatin1String(name), value}); };
    // A null value switches the brand condition off, since the new-vehicle text accepts every
    // brand when :pbrand_id is null.
    const QVariant brand = !used && r.brandId > 0 ? QVariant(r.brandId) : QVariant();
    // Checked first and returns by itself, so itemised has no effect with internal-voucher stock.
    // Each row holds the value at the stock date and at the later date, from which SumVhcInventory
    // works out the change.
    if (r.internalVoucherStock) {
        s.sql = {QStringLiteral("select vo.own_order_number order_no, 1 type, %1, "
                                "VHC_PRICE_PCK.VHC_INT_VOU_STOCK(1, vo.own_order_number, :pivt_vhc, NULL, NULL, :pdateto) "
                                "sum_netto, VHC_PRICE_PCK.VHC_INT_VOU_STOCK(1, vo.own_order_number, :pivt_vhc, NULL, NULL, "
                                ":pdatepluszto) sum_netto_plus, %2, %3 cus_status_old")
                     .arg(lic, status, history),
                 QStringLiteral("from ") + from,
                 QStringLiteral("where VHC_PRICE_PCK.VHC_INT_VOU_STOCK(1, vo.own_order_number, :pivt_vhc, NULL, NULL, "
                                ":pdateto) <> 0 and vo.own_order_number is not null and "
                                "vo.stock_elimination_indicator is null and ") +
                     vehicle};
        param("pdateto", viEndOfDay(r.stockDate));
        param("pdatepluszto", viEndOfDay(later));
        param("pcmt", used ? QStringLiteral("U") : QStringLiteral("N"));
        param("pcus_status_tbl_name", QStringLiteral("NCAR_CUSTOMER_STATUS"));
        param("pbrand_id", brand);
        // The itemised form binds this same name to 4 or 3, so the values cannot be shared between
        // the two.
        param("pivt_vhc", used ? 7 : 6);
        return s;
    }
    if (r.itemised) {
        const QString invoiceColumns =
            QStringLiteral("vo.own_order_number order_no, 1 type, %1, inv.filing_prefix bizszam, "
                           "prefix_str(inv.inv_prefix, inv.inv_year, inv.inv_serial) iktszam, inv.perform_date datum, ")
                .arg(lic);
        // The outer select opens in the first piece and closes in the last, so the pieces work
        // only together and in this order. Type 1 rows come from invoices and internal vouchers up
        // to the stock day, type 2 rows from late invoices. A voucher's sign follows in_out_flag:
        // a netto of 500 counts as 500 with flag 1, as -500 with flag 2 and as 0 otherwise.
        s.sql = {QStringLiteral("select * from (select ") + invoiceColumns +
                     QStringLiteral("nvl(invi.netto, 0) sum_netto, %1, %2 cus_status_old").arg(status, history),
                 QStringLiteral("from ") + from + QStringLiteral(", invoice inv, inv_item invi"),
                 QStringLiteral("where ") + stock +
                     QStringLiteral(" and invi.inv_id = inv.inv_id and invi.order_no = vo.own_order_number and "
                                    "inv.proforma is null and inv.perform_date < :pdateto and ") +
                     booking + QStringLiteral(" and inv.inv_type_id <> 21 and round(nvl(invi.netto, 0)) <> 0"),
                 QStringLiteral("union"),
                 QStringLiteral("select vo.own_order_number order_no, 1 type, %1, "
                                "prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) bizszam, "
                                "prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) iktszam, "
                                "h.voucher_date datum, (case h.in_out_flag when 1 then nvl(i.netto, 0) when 2 then "
                                "-nvl(i.netto, 0) else 0 end) sum_netto, %2, %3 cus_status_old")
                     .arg(lic, status, history),
                 QStringLiteral("from ") + from +
                     QStringLiteral(", internal_voucher_head h, internal_voucher_item i"),
                 QStringLiteral("where ") + stock +
                     QStringLiteral(" and i.voucher_id = h.voucher_id and h.voucher_date < :pdateto and "
                                    "h.internal_voucher_type_id in (:pivt_vhc, :pivt_stock_inout, :pivt_asset_inout, "
                                    ":pivt_vhc_devalue) and i.order_no = vo.own_order_number"),
                 QStringLiteral("union all"),
                 QStringLiteral("select vo.own_order_number order_no, 2 type, %1, inv.filing_prefix bizszam, "
                                "prefix_str(inv.inv_prefix, inv.inv_year, inv.inv_serial) iktszam, inv.perform_date "
                                "datum, nvl(invi.netto, 0) sum_netto, %2, %3 cus_status_old")
                     .arg(lic, status, history),
                 QStringLiteral("from ") + from + QStringLiteral(", invoice inv, inv_item invi"),
                 QStringLiteral("where invi.inv_id = inv.inv_id and inv.inv_type_id <> 21 and ") + late(false) +
                     QStringLiteral(") order by order_no, datum")};
    } else {
        // Gives one row per stock vehicle with its purchase value, and sums the late invoices of
        // each sold vehicle into one row. The second select is grouped by order number and
        // basic_data_id, so its other columns have to stand inside an aggregate such as max.
        s.sql = {QStringLiteral("select * from (select vo.own_order_number order_no, 1 type, %1, "
                                "VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(1, vo.own_order_number, NULL, :pdateto) "
                                "sum_netto, %2, %3 cus_status_old")
                     .arg(lic, status, history),
                 QStringLiteral("from ") + from, QStringLiteral("where ") + stock, QStringLiteral("union all"),
                 QStringLiteral("select vo.own_order_number order_no, 2 type, max(get_ncar_lic(%1)) lic, "
                                "max(get_ncar_vin(%1)) vin, sum(invi.netto) sum_netto, "
                                "max(PARAMSNAME(:pcus_status_tbl_name, NULL, GET_CAR_STAT_BY_ORDERNO(vo.own_order_number, "
                                ":pcmt))) customer_status, max(PARAMSNAME('VEHICLE_CLASS', NULL, %2)) vehicle_class_name, "
                                "max(GET_CAR_STAT_BY_ORDERNO(vo.own_order_number, :pcmt)) cus_status, "
                                "max(GET_CAR_MODEL_DESC(vo.model_id)) model, max(%3) cus_status_old")
                     .arg(key, kind, history),
                 QStringLiteral("from ") + from + QStringLiteral(", invoice inv, inv_item invi"),
                 QStringLiteral("where invi.inv_id = inv.inv_id and ") + late(used),
                 QStringLiteral("group by vo.own_order_number, vo.basic_data_id) order by order_no")};
    }
    param("pdateto", viEndOfDay(r.stockDate));
    param("pinvtype", used ? 9 : 8);
    param("pGK_JOGC_TYPE", used ? QStringLiteral("U") : QStringLiteral("N"));
    param("pcmt", used ? QStringLiteral("U") : QStringLiteral("N"));
    param("pcus_status_tbl_name", QStringLiteral("NCAR_CUSTOMER_STATUS"));
    // The window opens at the end of the earlier day: with stock day 10 March and year close 31
    // March it takes invoices dated 11 to 31 March, while those of 10 March still fall before
    // :pdateto.
    param("pdatepluszfrom", viEndOfDay(earlier));
    param("pdatepluszto", viEndOfDay(later));
    param("pbrand_id", brand);
    // These names occur only in the itemised text, where they limit which internal vouchers are
    // listed.
    if (r.itemised) {
        param("pivt_vhc", used ? 4 : 3);
        param("pivt_stock_inout", used ? 10 : 9);
        param("pivt_asset_inout", used ? 12 : 11);
        param("pivt_vhc_devalue", 8);
    }
    return s;
}

TVhcInventoryTotals SumVhcInventory(const QList<TVhcInventoryRow> &rows, bool internalVoucherStock)
{
    TVhcInventoryTotals t;
    for (const TVhcInventoryRow &row : rows) {
        if (internalVoucherStock) {
            t.stock += row.netto;
            // A netto of 1000 and a nettoPlus of 1200 add 1000 to the stock and 200 to the change;
            // a nettoPlus of 900 would add -100. The row's type is not looked at here.
            t.soldChange += row.nettoPlus - row.netto;
        } else if (row.type == 2) {
            t.soldChange += row.netto;
        } else {
            t.stock += row.netto;
        }
    }
    return t;
}

} // namespace qiro::vehiclesales
