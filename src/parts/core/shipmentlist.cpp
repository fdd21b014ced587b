/*
 * Builds one list out of stock vouchers and shipment notes and decides which actions a row of it
 * allows. ShipmentListSql asks ShipmentListSourcesOf which sources the move type needs, lets
 * voucherSource and noteSource write a select for each and joins them with "union all". The filter
 * only decides which conditions and parameter names appear in the text; the values are bound by
 * the caller. ShipmentListButtons works on a row's ids and the window's state, apart from the
 * query.
 */
#include "parts/core/shipmentlist.h"

#include <QStringList>

namespace qiro::parts {

namespace {

QString joined(const QList<int> &values)
{
    QStringList out;
    for (const int v : values)
        out << QString::number(v);
    return out.join(QStringLiteral(", "));
}

// A subquery that turns the id of another voucher into its number, null when there is no such
// voucher. The alias must differ from that of the outer select (here x against v and s), or the id
// expression would refer to the inner table.
QString prefixStrOf(const char *alias, const char *table, const char *prefix, const char *year,
                    const char *serial, const char *key, const QString &idExpression)
{
    return QStringLiteral("(select prefix_str(%1.%3, %1.%4, %1.%5) from %2 %1 where %1.%6 = %7)")
        .arg(QLatin1String(alias), QLatin1String(table), QLatin1String(prefix), QLatin1String(year),
             QLatin1String(serial), QLatin1String(key), idExpression);
}

// The name in the language of :langid, else the description from movetype. Every source uses this,
// so :langid must be bound for every list.
QString moveTypeName(const QString &typeExpression)
{
    return QStringLiteral(
               "nvl(paramsname('MOVETYPES', :langid, %1), (select m.description from movetype m where "
               "m.movetype_id = %1))")
        .arg(typeExpression);
}

QString voucherSource(const TShipmentListFilter &f)
{
    // This condition is there for every filter, so the where clause is never empty. The range and
    // brand filters come as finished conditions and go in unchanged.
    QStringList where{QStringLiteral("v.movetype in (%1)").arg(joined(ShipmentVoucherTypes(f.moveType)))};
    if (f.customer)
        where << QStringLiteral("v.cus_id = :pcus");
    if (!f.voucherRange.isEmpty())
        where << f.voucherRange;
    if (!f.voucherBrand.isEmpty())
        where << f.voucherBrand;
    if (f.supplierNumber)
        where << QStringLiteral("upper(v.supply_voucher_number) like :psupnum");
    if (f.site)
        where << QStringLiteral("v.site_id = :psite");
    if (f.otherSite)
        where << QStringLiteral("nvl(v.other_site_code, get_site_code(v.other_site_id)) = :pother");
    if (f.dateFrom)
        where << QStringLiteral("v.voucher_date >= :pdate1");
    if (f.dateTo)
        where << QStringLiteral("v.voucher_date <= :pdate2");
    if (f.memo)
        where << QStringLiteral("upper(v.memo) like :pmemo");
    // The columns must match those of noteSource in number, order and type, as the union pairs
    // them by position; to_char makes in_out_flag text like the '2' there. inv_id is -1 here,
    // while a note without an invoice has 0. Type 1 can lead to several invoices, so min reduces
    // their filing prefixes to one value.
    return QStringLiteral("select 0 wkf_id, v.voucher_id id, prefix_str(v.voucher_prefix, v.voucher_year, "
                          "v.voucher_serial) "
                          "voucher_number, v.movetype movetype_id, ") +
           moveTypeName(QStringLiteral("v.movetype")) +
           QStringLiteral(" movetype, to_char(v.in_out_flag) in_out_flag, v.supply_voucher_number, (select "
                          "c.cus_name from "
                          "customer c where c.cus_id = v.cus_id) cusname, v.voucher_date, v.site_id, (select "
                          "t.name from site "
                          "t where t.site_id = v.site_id) site_name, nvl(v.other_site_code, "
                          "get_site_code(v.other_site_id)) "
                          "other_site_code, ") +
           prefixStrOf("x", "voucher", "voucher_prefix", "voucher_year", "voucher_serial", "voucher_id",
                       QStringLiteral("v.vou_st_id")) +
           QStringLiteral(" cancel_voucher, nvl(v.vou_st_id, 0) vst_id, ") +
           prefixStrOf("x", "voucher", "voucher_prefix", "voucher_year", "voucher_serial", "voucher_id",
                       QStringLiteral("v.vou_std_id")) +
           QStringLiteral(
               " canceled_voucher, nvl(v.vou_std_id, 0) vstd_id, v.memo, v.voucher_id, 0 shipment_id, "
               "v.voucher_prefix, nvl(v.cus_id, 0) cus_id, -1 inv_id, nvl(v.site_voucher_id, 0) "
               "site_voucher_id, "
               "case when v.movetype = 1 then (select min(i.filing_prefix) from invoice i where i.inv_id in "
               "(select ii.inv_id from inv_item ii, storemove m where ii.storemove_id = m.storemove_id and "
               "m.voucher_id = v.voucher_id)) end filing_prefix, (select sum(m.quantity * "
               "nvl(m.certified_purchprice, 0)) from storemove m where m.voucher_id = v.voucher_id) "
               "net_value, 0 "
               "tax_value, null wkf_product_line from voucher v where ") +
           where.join(QStringLiteral(" and "));
}

QString noteSource(const TShipmentListFilter &f, bool service)
{
    const int type = service ? 24 : 11;
    // The two calls split shipment_head by wkf_id, a null counting as 0, so a note stands in one
    // of them and the union does not list it twice.
    QStringList where{service ? QStringLiteral("nvl(s.wkf_id, 0) <> 0")
                              : QStringLiteral("nvl(s.wkf_id, 0) = 0")};
    if (f.customer)
        where << QStringLiteral("s.cus_id = :pcus");
    if (!f.noteRange.isEmpty())
        where << f.noteRange;
    if (!f.noteBrand.isEmpty())
        where << f.noteBrand;
    if (f.site)
        where << QStringLiteral("s.site_id = :psite");
    // A count of 3 gives ":pmsite1, :pmsite2, :pmsite3", and the caller must bind as many values.
    if (f.multiSites > 0) {
        QStringList names;
        for (int i = 1; i <= f.multiSites; ++i)
            names << QStringLiteral(":pmsite%1").arg(i);
        where << QStringLiteral("s.site_id in (%1)").arg(names.join(QStringLiteral(", ")));
    }
    // The same expression as the voucher_date column, so the filter works on the date the row
    // shows. The upper bound is inclusive: what counts on the last day depends on the time in
    // :pdate2.
    if (f.dateFrom)
        where << QStringLiteral("nvl(s.create_date, s.shipment_date) >= :pdate1");
    if (f.dateTo)
        where << QStringLiteral("nvl(s.create_date, s.shipment_date) <= :pdate2");
    // Not invoiced: no invoice, no temporary voucher taking it, neither cancelled nor
    // cancelling, and worth something.
    if (f.notInvoiced)
        where << QStringLiteral("s.inv_id is null and not exists (select 1 from move_temp_item t, "
                                "shipment_item si where t.sh_item_id "
                                "= si.sh_item_id and si.shipment_id = s.shipment_id) and s.shipment_st_id is "
                                "null and s.shipment_std_id "
                                "is null and nvl(s.net_value, 0) <> 0");
    if (f.productLine)
        where << QStringLiteral("s.wkf_product_line like :pline");
    if (f.memo)
        where << QStringLiteral("upper(s.memo) like :pmemo");
    // A note's filing prefix is that of its invoice, or 'TEMP' while a temporary voucher holds one
    // of its items; the filter for notes not invoiced leaves out both. The first arg fills the
    // type number into this literal only, and moveTypeName gets the number separately.
    return QStringLiteral("select nvl(s.wkf_id, 0) wkf_id, s.shipment_id id, prefix_str(s.shipment_prefix, "
                          "s.shipment_year, s.shipment_serial) voucher_number, %1 movetype_id, ")
               .arg(type) +
           moveTypeName(QString::number(type)) +
           QStringLiteral(" movetype, '2' in_out_flag, null supply_voucher_number, (select c.cus_name || "
                          "nvl2(c.cus_code, ' (' "
                          "|| c.cus_code || ')', '') from customer c where c.cus_id = s.cus_id) cusname, "
                          "nvl(s.create_date, s.shipment_date) "
                          "voucher_date, s.site_id, (select t.name from site t where t.site_id = s.site_id) "
                          "site_name, null "
                          "other_site_code, ") +
           prefixStrOf("x", "shipment_head", "shipment_prefix", "shipment_year", "shipment_serial",
                       "shipment_id", QStringLiteral("s.shipment_st_id")) +
           QStringLiteral(" cancel_voucher, nvl(s.shipment_st_id, 0) vst_id, ") +
           prefixStrOf("x", "shipment_head", "shipment_prefix", "shipment_year", "shipment_serial",
                       "shipment_id", QStringLiteral("s.shipment_std_id")) +
           QStringLiteral(
               " canceled_voucher, nvl(s.shipment_std_id, 0) vstd_id, s.memo, 0 voucher_id, s.shipment_id, "
               "s.shipment_prefix voucher_prefix, nvl(s.cus_id, 0) cus_id, nvl(s.inv_id, 0) inv_id, 0 "
               "site_voucher_id, case when s.inv_id is not null then (select i.filing_prefix from invoice i "
               "where "
               "i.inv_id = s.inv_id) when exists (select 1 from move_temp_item t, shipment_item si where "
               "t.sh_item_id = si.sh_item_id and si.shipment_id = s.shipment_id) then 'TEMP' end "
               "filing_prefix, "
               "s.net_value, s.tax_value, s.wkf_product_line from shipment_head s where ") +
           where.join(QStringLiteral(" and "));
}

} // namespace

// Two brands give ":pbrand1, :pbrand2" in the inner select. Without brands the text is empty, and
// an empty brand condition is left out by the sources. The names do not depend on the column, so
// conditions on different columns can share one set of values.
QString PrefixBrandCondition(const QString &column, int brands)
{
    if (brands <= 0)
        return {};
    QStringList names;
    for (int i = 1; i <= brands; ++i)
        names << QStringLiteral(":pbrand%1").arg(i);
    return QStringLiteral("%1 in (select p.prefix_value from prefix p, prefix_brand pb where pb.prefix_id = "
                          "p.prefix_id and pb.brand_id in (%2))")
        .arg(column, names.join(QStringLiteral(", ")));
}

QList<int> ShipmentListMoveTypes()
{
    return {1, 2, 10, 11, 15, 20, 24, 25, 26};
}

// The flags are positional: vouchers, notes, service notes. Types 11 and 24 live in shipment_head,
// any other positive type in voucher, and 0 or less asks for all three.
TShipmentListSources ShipmentListSourcesOf(int moveType)
{
    if (moveType == 11)
        return {false, true, false};
    if (moveType == 24)
        return {false, false, true};
    if (moveType > 0)
        return {true, false, false};
    return {true, true, true};
}

// Types 25 and 26 each bring a second type along, 17 and 18. For 0 the result is 1, 2, 10, 15, 20,
// 25, 17, 26, 18: types 11 and 24 are skipped because the note sources deliver them.
QList<int> ShipmentVoucherTypes(int moveType)
{
    if (moveType == 25)
        return {25, 17};
    if (moveType == 26)
        return {26, 18};
    if (moveType > 0)
        return {moveType};
    QList<int> out;
    for (const int type : ShipmentListMoveTypes()) {
        if (type == 11 || type == 24)
            continue;
        out << type;
        if (type == 25)
            out << 17;
        if (type == 26)
            out << 18;
    }
    return out;
}

QString ShipmentListSql(const TShipmentListFilter &f)
{
    const TShipmentListSources sources = ShipmentListSourcesOf(f.moveType);
    QStringList parts;
    if (sources.vouchers)
        parts << voucherSource(f);
    // A supplier's voucher number is only on stock vouchers.
    if (sources.notes && !f.supplierNumber)
        parts << noteSource(f, false);
    if (sources.serviceNotes && !f.supplierNumber)
        parts << noteSource(f, true);
    // The order names columns of the whole union, so these two aliases must stay in the selects.
    return parts.join(QStringLiteral(" union all ")) +
           QStringLiteral(" order by voucher_date, voucher_number");
}

TShipmentListButtons ShipmentListButtons(const TShipmentListRow &r, const TShipmentListState &s)
{
    TShipmentListButtons b;
    // Neither reversed by another voucher nor itself a reversal; the ids are 0 when there is none.
    const bool untouched = r.reversedBy <= 0 && r.reverses <= 0;
    // An invoice id of -1, as voucherSource selects, passes this "<= 0" but fails the "== 0" tests
    // for collecting and invoicing notes below.
    b.storno = s.newEnabled && !r.listEmpty && r.moveType != 15 && r.invId <= 0 && untouched &&
               r.siteVoucherId == 0 && r.wkfId == 0;
    // Does not ask for a row, so a credit can be started from an empty list.
    b.credit = s.newEnabled && r.moveType != 25 && r.moveType != 26;
    b.priceMod = s.newEnabled && !r.listEmpty && untouched &&
                 (r.moveType == 2 || r.moveType == 10 || r.moveType == 15);
    // Needs the list filtered to one note type, one customer and notes not invoiced, besides a
    // fitting current row.
    b.gatherer = s.newEnabled && s.notInvoicedChecked && !r.listEmpty && r.invId == 0 && s.customerChosen &&
                 (s.comboMoveType == 11 || s.comboMoveType == 24) && untouched;
    b.noteInvoice = s.newEnabled && !r.listEmpty && r.shipmentId > 0 && s.ownSite && r.invId == 0 &&
                    r.moveType == 11 && untouched;
    b.print = !r.listEmpty;
    b.sendOn = !r.listEmpty &&
               (r.moveType == 7 || r.moveType == 8 || r.moveType == 21 || (r.moveType == 2 && s.sendSupply));
    // The test above 0 matters because a row without a customer has customer id 0, which would
    // equal an unset dealer customer.
    b.dealer = !r.listEmpty && r.moveType == 11 && s.dealerMenu && s.dealerCustomer > 0 &&
               r.customerId == s.dealerCustomer;
    return b;
}

} // namespace qiro::parts
