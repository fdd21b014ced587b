/*
 * Decides what an internal voucher of a given type may show, print and change, and builds the SQL
 * of the voucher list with its bind values. The three row predicates share one test for vouchers
 * that are still in force and then choose by type, some also by direction. The list query is one
 * select over the site's own vouchers, joined by a second one over received vouchers when the
 * criteria ask for them. Conditions and bind values are gathered side by side, so that a name is
 * bound just when the text uses it.
 */
#include "invoicing/core/intvouchers.h"

namespace qiro::invoicing {

// Each case sets only what differs from the defaults of TIntVoucherTypeRules, so changing a
// default there changes every type that does not set the field here. An unlisted type gets the
// plain defaults.
TIntVoucherTypeRules IntVoucherTypeRules(int type)
{
    TIntVoucherTypeRules r;
    switch (type) {
    case 1:
    case 2:
        r.otherSiteShown = false;
        r.costCentresShown = true;
        r.carDataLine = type == 2;
        r.writtenHeadLocked = true;
        break;
    case 3:
    case 4:
        r.orderNoIntoHead = true;
        r.writtenItemsModifiable = true;
        r.printsNewVehicle = type == 3;
        r.printsUsedVehicle = type == 4;
        break;
    case 5:
        r.costCentresShown = true;
        r.otherSiteRequired = false;
        r.writtenItemsModifiable = true;
        r.priceColumnIsPrice = true;
        r.printsRental = true;
        break;
    case 6:
    case 7:
        r.writtenItemsModifiable = true;
        r.printsNewVehicle = type == 6;
        r.printsUsedVehicle = type == 7;
        break;
    case 8:
        r.otherSiteRequired = false;
        r.orderNoIntoHead = true;
        r.writtenItemsModifiable = true;
        r.printsNewVehicle = r.printsUsedVehicle = true;
        break;
    case 9:
    case 10:
    case 11:
    case 12:
        r.otherSiteRequired = false;
        r.orderNoIntoHead = true;
        r.restrictedVehicleSearch = true;
        r.writtenItemsModifiable = true;
        r.printsNewVehicle = type == 9 || type == 11;
        r.printsUsedVehicle = type == 10 || type == 12;
        break;
    case 13:
    case 14:
        r.writtenItemsModifiable = true;
        break;
    default:
        break;
    }
    return r;
}

namespace {

// A voucher is live while it is the site's own and stands on neither side of a reversal. Both ids
// must be 0: one marks a voucher already reversed, the other a voucher that is itself the
// reversal.
bool ivrLive(const TIntVoucherRow &row)
{
    return row.own && row.reversedBy == 0 && row.reverses == 0;
}

} // namespace

bool IntVoucherCanStorno(const TIntVoucherRow &row)
{
    // Types 2, 8, 13 and 14 fall through the gaps of these ranges and cannot be reversed, even
    // when the row is live.
    const int t = row.type;
    return ivrLive(row) && (t == 1 || (t >= 3 && t <= 7) || (t >= 9 && t <= 12));
}

bool IntVoucherCanPriceModify(const TIntVoucherRow &row)
{
    // Types 3, 4 and 9 to 12 allow a price change only in direction 1, the first group in either
    // direction. Type 8 is in neither group, so it is always refused.
    const int t = row.type;
    return ivrLive(row) && (t == 1 || t == 2 || t == 5 || t == 6 || t == 7 || t == 13 || t == 14 ||
                            ((t == 3 || t == 4 || (t >= 9 && t <= 12)) && row.direction == 1));
}

bool IntVoucherCostAcceptShown(const TIntVoucherRow &row)
{
    return ivrLive(row) && row.type == 5;
}

TIntVoucherListQuery BuildIntVoucherListSql(const TIntVoucherListCriteria &c)
{
    TIntVoucherListQuery q;
    // Without a type the condition would be an empty "in ()", which is not valid SQL. The caller
    // has to look at noType first, because lines and params stay empty here.
    if (c.types.isEmpty()) {
        q.noType = true;
        return q;
    }
    const auto param = [&q](const QString &name, const QVariant &value) { q.params.append({name, value}); };
    // The conditions both halves share, on the alias v and the half's order number.
    const auto common = [&](const QString &orderNo) {
        QStringList w;
        // The range and brand conditions arrive as finished SQL text and go into both halves, so
        // they may only use the alias v and columns that both voucher tables have.
        if (!c.rangeCondition.isEmpty())
            w << c.rangeCondition;
        if (!c.brandCondition.isEmpty())
            w << c.brandCondition;
        if (!c.supplierVoucher.isEmpty())
            w << QStringLiteral("upper(v.supply_voucher_number) like upper(:psupply) || '%'");
        if (c.dateFrom.isValid())
            w << QStringLiteral("v.voucher_date >= :pdate_from");
        if (c.dateTo.isValid())
            w << QStringLiteral("v.voucher_date < :pdate_to");
        QStringList types;
        for (int t : c.types)
            types << QString::number(t);
        w << (types.size() == 1 ? QStringLiteral("v.internal_voucher_type_id = ") + types.first()
                                : QStringLiteral("v.internal_voucher_type_id in (") + types.join(u',') + u')');
        if (!c.orderNo.isEmpty())
            w << orderNo + QStringLiteral(" like :porder_no || '%'");
        // This condition and the one on the type are added unconditionally, so neither half can
        // end with a bare "where". It keeps only vouchers whose type the user has a right to.
        w << QStringLiteral("get_sm_right(null, 'INTERNAL_VOUCHER_TYPE', v.internal_voucher_type_id, :puser_id, "
                            "null) > 0");
        if (!c.memo.isEmpty())
            w << QStringLiteral("upper(v.memo) like '%' || upper(:pmemo) || '%'");
        return w;
    };
    // The shared values are bound once here and not inside common, which runs a second time for
    // the received half and would add each name twice. Every test must match its twin in common.
    if (!c.supplierVoucher.isEmpty())
        param(QStringLiteral("psupply"), c.supplierVoucher);
    if (c.dateFrom.isValid())
        param(QStringLiteral("pdate_from"), c.dateFrom.startOfDay());
    // The last day counts in full: for 31 March the bound is the start of 1 April, compared with
    // "<", so a voucher dated 31 March at 15:00 is still found.
    if (c.dateTo.isValid())
        param(QStringLiteral("pdate_to"), c.dateTo.addDays(1).startOfDay());
    if (!c.orderNo.isEmpty())
        param(QStringLiteral("porder_no"), c.orderNo);
    param(QStringLiteral("puser_id"), c.userId);
    if (!c.memo.isEmpty())
        param(QStringLiteral("pmemo"), c.memo);
    param(QStringLiteral("langid"), c.languageId);

    // The same expression is both the shown column and the filter. A voucher with several order
    // numbers is therefore found only by its smallest one.
    const QString ownOrderNo =
        QStringLiteral("(select min(i.order_no) from internal_voucher_item i where i.voucher_id = v.voucher_id)");
    QStringList own = common(ownOrderNo);
    own.prepend(QStringLiteral("v.proforma is null"));
    if (c.siteId > 0) {
        own << QStringLiteral("v.other_site_id = :psite_id");
        param(QStringLiteral("psite_id"), c.siteId);
    }
    if (c.costCoverId > 0) {
        own << QStringLiteral("v.other_costcover_id = :pcostcover_id");
        param(QStringLiteral("pcostcover_id"), c.costCoverId);
    }
    // 0 keeps vouchers with cost_accepted filled, 1 those where it is empty, and any other value
    // leaves both in.
    if (c.costAccepted == 0)
        own << QStringLiteral("v.cost_accepted is not null");
    else if (c.costAccepted == 1)
        own << QStringLiteral("v.cost_accepted is null");
    // The search goes through ref_id: a car record matching the plate or VIN prefix leads to all
    // records with the same ref_id, so a voucher on another record of that group is found too. The
    // column name is put into the text from the literals below, while the searched value is bound.
    const auto carMatch = [&](const char *column, const QString &value, const char *name) {
        if (value.isEmpty())
            return;
        own << QStringLiteral("v.car_id in (select c.car_id from car c where c.ref_id in (select c2.ref_id from car c2 "
                              "where upper(c2.%1) like upper(:%2) || '%'))")
                   .arg(QLatin1String(column), QLatin1String(name));
        param(QString::fromLatin1(name), value);
    };
    carMatch("lic_plate_num", c.plate, "pplate");
    carMatch("vin_number", c.vin, "pvin");
    // With multiSite the received half is never read: foreignToo then just drops the limit to the
    // own site from the first half. Without multiSite, foreignToo adds the received half and the
    // first half has no site_id limit.
    bool received = c.foreignToo;
    if (c.multiSite) {
        received = false;
        if (!c.foreignToo) {
            own << QStringLiteral("v.site_id = :pself_site");
            param(QStringLiteral("pself_site"), c.ownSiteId);
        }
    }

    // The columns must agree in number, order and type with those of the received half below,
    // which fills the ones it lacks with 0 or null. The self column tells the halves apart ('s' or
    // 'i'), and a reader needs it, because voucher_id comes from a different table in each.
    q.lines << QStringLiteral("select * from (")
            << QStringLiteral("select 's' self, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                              "voucher_number, v.supply_voucher_number, v.voucher_date, "
                              "paramsname('INTERNAL_VOUCHER_TYPE', :langid, v.internal_voucher_type_id) movetype, "
                              "trim(nvl((select cc.name from costcover cc where cc.costcover_id = "
                              "v.other_costcover_id), '') || ' ' || nvl((select s.site_name from site s where "
                              "s.site_id = v.other_site_id), '')) other_site_name, "
                              "(select count(*) from voucher_print_count pc where pc.proc_name = "
                              "'STEP_INTVOUCHER_PCOUNT' and pc.record_id = v.voucher_id) print_count, "
                              "(select prefix_str(x.voucher_prefix, x.voucher_year, x.voucher_serial) from "
                              "internal_voucher_head x where x.voucher_id = v.vou_st_id) cancel_voucher, v.vou_st_id "
                              "vst_id, (select prefix_str(x.voucher_prefix, x.voucher_year, x.voucher_serial) from "
                              "internal_voucher_head x where x.voucher_id = v.vou_std_id) canceled_voucher, "
                              "v.vou_std_id vstd_id, v.other_site_id, v.voucher_id, v.voucher_prefix, "
                              "v.internal_voucher_type_id, v.in_out_flag, v.cost_accepted, ")
            << ownOrderNo + QStringLiteral(" order_no, ")
            << QStringLiteral("(select nvl(sum(i.value), 0) from internal_voucher_item i where i.voucher_id = "
                              "v.voucher_id and i.temptype_id <> 8) netto, (select min(s.voucher_id) from storemove s, "
                              "internal_voucher_item i where i.voucher_id = v.voucher_id and s.storemove_id = "
                              "i.storemove_id) stockvoucher, (select c.vin_number from car c where c.car_id = v.car_id) "
                              "vin_number from internal_voucher_head v")
            << QStringLiteral("where ") + own.join(QStringLiteral(" and "));
    if (received) {
        const QString recOrderNo = QStringLiteral("(select min(i.order_no) from internal_voucher_received_item i where "
                                                  "i.voucher_received_id = v.voucher_received_id and i.temptype_id <> 8)");
        QStringList rec = common(recOrderNo);
        // Received vouchers carry the code of the other site and not its id, so this half filters
        // by siteCode where the own half uses siteId. The value is bound only here, where the text
        // names it.
        if (!c.siteCode.isEmpty()) {
            rec << QStringLiteral("v.site_code = :psite_code");
            param(QStringLiteral("psite_code"), c.siteCode);
        }
        q.lines << QStringLiteral("union all")
                << QStringLiteral("select 'i' self, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                                  "voucher_number, v.supply_voucher_number, v.voucher_date, "
                                  "paramsname('INTERNAL_VOUCHER_TYPE', :langid, v.internal_voucher_type_id) movetype, "
                                  "(select s.site_name from site s where s.code = v.site_code) other_site_name, "
                                  "0 print_count, (select prefix_str(x.voucher_prefix, x.voucher_year, "
                                  "x.voucher_serial) from internal_voucher_received x where x.voucher_received_id = "
                                  "v.vou_st_id) cancel_voucher, v.vou_st_id vst_id, (select prefix_str("
                                  "x.voucher_prefix, x.voucher_year, x.voucher_serial) from internal_voucher_received x "
                                  "where x.voucher_received_id = v.vou_std_id) canceled_voucher, v.vou_std_id vstd_id, "
                                  "0 other_site_id, v.voucher_received_id voucher_id, v.voucher_prefix, "
                                  "v.internal_voucher_type_id, v.in_out_flag, null cost_accepted, ")
                << recOrderNo + QStringLiteral(" order_no, ")
                << QStringLiteral("(select nvl(sum(i.value), 0) from internal_voucher_received_item i where "
                                  "i.voucher_received_id = v.voucher_received_id) netto, 0 stockvoucher, null "
                                  "vin_number from internal_voucher_received v")
                << QStringLiteral("where ") + rec.join(QStringLiteral(" and "));
    }
    // Closes the outer select, whether one half or two were written.
    q.lines << QStringLiteral(")");
    return q;
}

} // namespace qiro::invoicing
