/*
 * Builds the SQL of the buyer order list, describes its columns and checks the rows chosen from
 * it. BuildBuyOrderListSql copies one of three line templates, collects columns, tables,
 * conditions and named bind values from the filter, and writes them over fixed line positions. The
 * templates share one shape: an inner select named x that filters, and an outer select that adds
 * names and derived values. Field names tie the rest together, since the default layouts, the
 * visibility rules and the computed SQL columns refer to the same fields. The choice and document
 * checks work on rows already read.
 */
#include "parts/core/buyorderlist.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace qiro::parts {

namespace {

// The template lines that the build writes over.
constexpr int kOuterColumns = 2, kInnerColumns = 8, kTables = 9, kItemJoin = 10, kConditions = 13,
              kGroupBy = 14, kOuterConditions = 19, kSort = 20;

// Positions count: the constants above index into this array, and adjacent string literals without
// a comma between them form one element. Adding or dropping an element shifts the slots the build
// writes to, so all three templates must keep the same order. Lines that start with "--" mark
// slots or leftovers and do not survive the build.
const char *const kHeadTemplate[] = {
    "select x.*, buyer_head_status(x.buyer_order_head_id, x.order_state_id, :langid) statename, "
    "clw.cus_link_name "
    "advisorname, get_user_name(x.cre_usr) user_name, round(get_max_complete_date(x.buyer_order_head_id) - "
    "x.total_reserve_date,1) complete_date,",
    "order_deposit_invoices( x.buyer_order_head_id) filing_prefix , "
    "sup_order_type_name(x.buyer_order_head_id ) "
    "sup_order_type_name, get_cus_name_by_id(x.contact_cus_id)   contact_cus, paramsname('shipment_type', "
    ":langid, "
    "x.shipment_type_id) shipment_type",
    "--selectstr_1",
    "from cus_link clw,",
    "  (select distinct decode(h.print_count,0,'','*') printed,",
    "       h.buyer_order_head_id,h.wkf_id,  car.lic_plate_num car, "
    "prefix_str(w.wkf_prefix,w.wkf_year,w.wkf_serial) "
    "wkf_no ,w.advisor, w.est_date, w.wkstat_id,",
    "   h.cus_id, h.export_type, prefix_str(h.order_prefix,h.order_year,h.order_serial) order_prefix, "
    "c.cus_code, "
    "c.cus_name||si.site_name cus_name, c.cus_postcode,c.cus_city,c.cus_address, c.cus_tel,c.cus_mobil, "
    "get_shipment_address(h.cus_id, h.shipment_address_id) shipmentaddress,",
    "   h.order_state_id, h.order_cre_date order_date, get_max_reserve_date(h.buyer_order_head_id) "
    "total_reserve_date, h.order_type_id, h.cus_ord_num, h.est_perform_date, h.memo, h.cre_usr, "
    "h.contact_cus_id, "
    "h.shipment_type_id",
    "--selectstr",
    "  From  site si, customer c, car , workform w,",
    "     buyer_order_head h",
    "where h.site_id = self_site and car.car_id(+) = h.car_id and w.wkf_id(+) = h.wkf_id and c.cus_id(+) = "
    "h.cus_id "
    "and si.site_id(+) = h.supplier_seat_id",
    "--wherestr",
    "",
    "-- groupstr",
    "",
    "        ) x",
    "",
    "where  clw.cus_link_id(+) = x.advisor",
    "--wherestr1",
    "-- orderstr order by  order_prefix, cus_name",
};

// One row per ordered item. The inner select reads article a, but the join condition for it sits
// in a marker line that the build empties; the part step of BuildBuyOrderListSql therefore has to
// add that join itself. The tables after the outer "from" are separate from those with the same
// alias inside x.
const char *const kItemTemplate[] = {
    "select x.*, artname(:langid,x.art_id) description, paramsname('ART_UNIT',:langid,x.store_unit_id) "
    "unitname, "
    "prefix_str(sh.order_prefix,sh.order_year,sh.order_serial) suporder, w.est_date, w.wkstat_id, "
    "prj.proj_name, "
    "get_user_name( w.advisor) advisorname, m.memo info_memo, "
    "round(get_border_complete_date(x.buyer_order_id) - "
    "x.total_reserve_date, 1) complete_date, so.memo suporder_memo,",
    "  paramsmemo('ORDER_STATE',:langid,x.order_state_id) statename, order_deposit_invoices( "
    "x.buyer_order_head_id) "
    "filing_prefix, x.lic_plate_num car, prefix_str(w.wkf_prefix,w.wkf_year,w.wkf_serial) wkf_no, "
    "round(freestore(x.art_id)*x.unit_multiplayer,10)+x.rq free, j.wkstat_id , get_user_name(x.cre_usr) "
    "user_name, "
    "get_user_name(x.sup_usr_id) sup_user_name, paramsname('order_type',:langid,x.sup_order_type ) "
    "sup_order_type_name , get_cus_name_by_id(x.contact_cus_id) contact_cus, paramsname('shipment_type', "
    ":langid, "
    "x.shipment_type_id) shipment_type",
    "--selectstr_1",
    "from memo_s m, projects prj, job j, work_item wi, supplier_order_head sh, supplier_order so, workform "
    "w,",
    "  (select distinct h.buyer_order_head_id, h.wkf_id, b.buyer_order_id,b.witem_id, b.supplier_order_id, "
    "b.memo, "
    "h.cre_usr,so.usr_id sup_usr_id, h.shipment_type_id, h.contact_cus_id,",
    "   b.unit_multiplayer, round(b.ordered_quantity*b.unit_multiplayer,10) oq, "
    "round(b.complete_quantity*b.unit_multiplayer,10) coq, round(b.reserved_quantity*b.unit_multiplayer,10) "
    "rq, "
    "b.projectguid, car.lic_plate_num, oa.art_number original_art_number,",
    "   b.art_id, h.cus_id, prefix_str(h.order_prefix,h.order_year,h.order_serial) order_prefix, "
    "h.cus_ord_num, "
    "c.cus_code, c.cus_name||si.site_name cus_name, a.art_number, b.unit_id store_unit_id,",
    "   b.order_price order_price, b.order_discount, b.order_state_id, b.order_date, total_reserve_date, "
    "h.order_type_id, b.item_no, b.sup_order_type, b.sell_price_1, b.est_perform_date",
    "--selectstr",
    "  From article oa, article a, site si, customer c, car, supplier_order so,",
    "     buyer_order_head h , buyer_order b",
    "where h.site_id = self_site and so.supplier_order_id(+) = b.supplier_order_id and car.car_id(+) = "
    "h.car_id and "
    "h.buyer_order_head_id = b.buyer_order_head_id and c.cus_id(+) = h.cus_id and si.site_id(+) = "
    "h.supplier_seat_id  "
    "and oa.art_id(+) = b.original_art_id",
    "--wherestr   and a.art_id = b.art_id",
    "",
    "-- groupstr",
    "   ) x",
    "",
    "",
    "where m.table_id(+) = get_table_id('buyer_order') and m.record_id(+) = x.buyer_order_id and "
    "prj.proj_id(+) = "
    "x.projectguid and j.job_id(+) = wi.job_id and wi.witem_id(+) = x.witem_id and w.wkf_id(+) = x.wkf_id "
    "and "
    "so.supplier_order_id(+) = x.supplier_order_id and sh.supplier_order_head_id(+) = "
    "so.supplier_order_head_id",
    "--wherestr1",
    "--orderstr order by art_number, cus_name, order_prefix",
};

// Totals over the items, grouped by part and, depending on the grouping, also by customer. The
// outer select has no where line, so nothing may be put in the outer conditions slot in this mode.
const char *const kSumTemplate[] = {
    "select x.*,  artname(:langid,x.art_id) description, paramsname('ART_UNIT',:langid,x.store_unit_id) "
    "unitname",
    "",
    "--selectstr_1",
    "from  (select",
    "   sum(b.ordered_quantity) oq,",
    "   sum(b.complete_quantity) coq,",
    "   sum(b.reserved_quantity) rq,",
    "   b.art_id, a.art_number,a.store_unit_id",
    "--selectstr",
    "  From article a,",
    "  buyer_order b, buyer_order_head h",
    "where h.site_id = self_site and h.buyer_order_head_id = b.buyer_order_head_id and a.art_id = b.art_id",
    "--wherestr",
    "",
    "-- groupstr group by b.art_id,  a.art_number, a.store_unit_id",
    "   ) x",
    "",
    "",
    "",
    "--wherestr1",
    "--orderstr order by art_number",
};

template <size_t N> QStringList lines(const char *const (&text)[N])
{
    // N is deduced from the array, so the list gets as many entries as the template has elements,
    // and the caller owns a copy it can write into.
    QStringList out;
    for (const char *line : text)
        out << QString::fromUtf8(line);
    return out;
}

QString intList(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// column = id, or column in (ids) for several; empty for none.
QString idCondition(const QString &column, const QList<int> &ids)
{
    // The leading " and " lets callers append the result to a running condition, and no ids mean
    // no restriction. {7} gives " and c = 7", {7,9} gives " and c in (7,9)".
    if (ids.isEmpty())
        return QString();
    if (ids.size() == 1)
        return QStringLiteral(" and %1 = %2").arg(column).arg(ids.first());
    return QStringLiteral(" and %1 in (%2)").arg(column, intList(ids));
}

// Indexed by the state value, so the order must follow the bos constants. An entry that holds an
// "or" brackets it itself, because BuyOrderStateCondition joins entries with " or " and puts no
// brackets around the single ones.
const char *const kItemStates[bosCount] = {
    "round(b.complete_quantity,13) = 0 and round(b.reserved_quantity,13) = 0 and b.supplier_order_id is null "
    "and "
    "b.order_state_id = 10",
    "round(b.complete_quantity,13) = 0 and round(b.reserved_quantity,13) = 0 and b.supplier_order_id is null "
    "and "
    "b.order_state_id not in (10,30, 90)",
    "round(b.complete_quantity,13) = 0 and round(b.reserved_quantity,13) = 0 and (b.supplier_order_id is not "
    "null or "
    "b.order_state_id = 30) and b.order_state_id <> 90",
    nullptr, // partly arrived: by the flag
    nullptr, // arrived: by the flag
    nullptr, // notified: heads only
    "(round(b.complete_quantity,13) > 0 and round(b.complete_quantity - b.ordered_quantity,13) < 0 and "
    "b.order_state_id <> 90)",
    "round(b.complete_quantity - b.ordered_quantity,13) >= 0",
    nullptr, // cancelled: written first
};

QString itemStateCondition(int state, bool flag)
{
    switch (state) {
    case bosPartlyArrived:
        // With the flag, free stock counts like a reservation and no upper limit is tested, so an
        // item that could be delivered in full matches this state as well as bosArrived. Without
        // it the reservation alone counts: ordered 10, completed 2 and reserved 5 give 5 - 10 + 2
        // = -3, which is partly arrived.
        return flag ? QStringLiteral(
                          "round(freestore(b.art_id) + b.reserved_quantity,13) > 0 and "
                          "round(b.ordered_quantity - b.complete_quantity,13) > 0 and b.order_state_id <> 90")
                    : QStringLiteral("round(b.reserved_quantity,13) > 0 and round(b.reserved_quantity - "
                                     "b.ordered_quantity + b.complete_quantity,13) < 0");
    case bosArrived:
        // With the same figures but 8 reserved, 8 - 10 + 2 = 0: the open quantity is fully
        // reserved. With the flag, 5 reserved and 3 free reach the same 0.
        return flag ? QStringLiteral("round(freestore(b.art_id) + b.reserved_quantity - b.ordered_quantity + "
                                     "b.complete_quantity, 13) >= 0 and round(b.ordered_quantity - "
                                     "b.complete_quantity,13) > 0 and b.order_state_id <> 90")
                    : QStringLiteral("round(b.reserved_quantity,13) > 0 and round(b.reserved_quantity - "
                                     "b.ordered_quantity + b.complete_quantity,13) = 0");
    default:
        // A null entry yields an empty text. The caller must not ask for such a state, as an empty
        // piece in the " or " chain would break the SQL.
        return kItemStates[state] ? QString::fromLatin1(kItemStates[state]) : QString();
    }
}

QString headStateCondition(int state, bool flag)
{
    // A sum over no rows is null in SQL; nvl turns it into 0 so that the comparisons below have a
    // definite result. Rounding to 13 decimals keeps tiny remainders of calculated quantities from
    // passing as more than zero.
    const QString reservedSum = QStringLiteral(
        "(select nvl(round(sum(reserved_quantity),13), 0) from buyer_order where buyer_order_head_id = "
        "h.buyer_order_head_id  and round(reserved_quantity,13) > 0)");
    // What is still to come over the whole order; cancelled items (90) and items delivered in full
    // do not count.
    const QString openSum = QStringLiteral(
        "(select nvl(round(sum(ordered_quantity - complete_quantity),13), 0) from buyer_order  where "
        "buyer_order_head_id = h.buyer_order_head_id  and round(ordered_quantity - complete_quantity,13) > 0 "
        "and "
        "order_state_id <> 90)");
    // Heads are judged through subselects on their items. A count "> 0" asks for one fitting item,
    // so an order with one recorded and one sent item is found under both states.
    switch (state) {
    case bosNotified:
        // State 60 alone is not enough; at least one item must still hold a reservation.
        return QStringLiteral(" h.order_state_id = 60 and ( select count(*) from buyer_order where "
                              "buyer_order_head_id = h.buyer_order_head_id and reserved_quantity > 0 ) > 0");
    case bosRecorded:
        return QStringLiteral(
            "(select count(*) from buyer_order where buyer_order_head_id = h.buyer_order_head_id "
            "and round(complete_quantity,13) = 0 and round(reserved_quantity,13) = 0 and "
            "supplier_order_id is null and order_state_id = 10 ) > 0");
    case bosApproved:
        return QStringLiteral(
            "(select count(*) from buyer_order where buyer_order_head_id = h.buyer_order_head_id "
            "and round(complete_quantity,13) = 0 and round(reserved_quantity,13) = 0 and "
            "supplier_order_id is null and order_state_id not in (10, 30, 90)) > 0");
    case bosSent:
        return QStringLiteral(
            "(select count(*) from buyer_order where buyer_order_head_id = h.buyer_order_head_id "
            "and round(complete_quantity,13) = 0 and round(reserved_quantity,13) = 0 and "
            "(supplier_order_id is not null or order_state_id = 30) and order_state_id <> 90) > 0 ");
    case bosPartlyArrived:
        // Without the flag the whole order is summed: one item with 5 open and 5 reserved beside
        // one with 5 open and none reserved gives 5 < 10, partly arrived. Heads in state 60 are
        // excluded, so a notified order does not turn up here too.
        return flag ? QStringLiteral(
                          "(select count(*) from   buyer_order bb where bb.buyer_order_head_id = "
                          "h.buyer_order_head_id and round(freestore(bb.art_id) + bb.reserved_quantity,13) "
                          "> 0 and round(bb.ordered_quantity - bb.complete_quantity,13) > 0 and "
                          "bb.order_state_id <>  90  ) > 0 and h.order_state_id not in(60,90) ")
                    : reservedSum + QStringLiteral(" > 0 and ") + reservedSum + QStringLiteral("  <  ") +
                          openSum + QStringLiteral(" and h.order_state_id not in(60,90) ");
    case bosArrived:
        // With the flag, one item whose open quantity is covered by free stock plus reservation is
        // enough; without it, the reserved total must equal the open total of the order.
        return flag ? QStringLiteral(
                          "(select count(*) from   buyer_order bb where bb.buyer_order_head_id = "
                          "h.buyer_order_head_id and round(freestore(bb.art_id) + bb.reserved_quantity,13) "
                          ">= round(bb.ordered_quantity - bb.complete_quantity,13) and "
                          "round(bb.ordered_quantity - bb.complete_quantity,13) > 0 and bb.order_state_id "
                          "<> 90  ) > 0 and h.order_state_id not in(60) ")
                    : reservedSum + QStringLiteral(" > 0 and ") +
                          QStringLiteral(
                              "(select nvl(round(sum(reserved_quantity),13), 0) from buyer_order where "
                              "buyer_order_head_id = h.buyer_order_head_id  and reserved_quantity > 0) = ") +
                          openSum + QStringLiteral(" and h.order_state_id not in(60) ");
    case bosPartlyCompleted:
        // Needs an item with something completed and an item, not cancelled, that is still short;
        // both may be the same item.
        return QStringLiteral(
            "(select count(*) from buyer_order where buyer_order_head_id = h.buyer_order_head_id "
            "and complete_quantity > 0) > 0 and (select count(*) from buyer_order where "
            "buyer_order_head_id = h.buyer_order_head_id and round(complete_quantity - "
            "ordered_quantity,13) < 0 and order_state_id <> 90) > 0");
    case bosCompleted:
        // Compares the number of finished items with the number of items that are not cancelled.
        // The last count keeps out an order whose items are all cancelled, where 0 = 0 would
        // otherwise pass.
        return QStringLiteral(
            "(select count(*) from buyer_order where buyer_order_head_id = h.buyer_order_head_id "
            "and round(complete_quantity - ordered_quantity,13) >= 0 and order_state_id <> 90) = "
            "(select count(*) from buyer_order where buyer_order_head_id = h.buyer_order_head_id "
            "and order_state_id <> 90) and (select count(*) from buyer_order where "
            "buyer_order_head_id = h.buyer_order_head_id and order_state_id <> 90) > 0");
    default:
        return QString();
    }
}

} // namespace

TBuyOrderStates BuyOrderStatesFromMask(int mask)
{
    TBuyOrderStates s{};
    // Zero or less selects no state. The test matters for negative values: -1 has all bits set and
    // would switch on all the states below.
    if (mask <= 0)
        return s;
    const auto bit = [mask](int b) { return (mask & (1 << b)) != 0; };
    s[bosRecorded] = bit(0);
    s[bosApproved] = bit(1);
    s[bosSent] = bit(2);
    // One bit stands for both arrived states, so mask 9 (bits 0 and 3) selects recorded, partly
    // arrived and arrived.
    s[bosPartlyArrived] = s[bosArrived] = bit(3);
    s[bosNotified] = bit(4);
    s[bosPartlyCompleted] = bit(5);
    s[bosCompleted] = bit(6);
    s[bosCancelled] = bit(7);
    return s;
}

QString BuyOrderStateCondition(const TBuyOrderStates &states, bool headForm, bool sellNotReservedOrders)
{
    QStringList parts;
    if (states[bosCancelled])
        parts << (headForm ? QStringLiteral("h.order_state_id in (90)")
                           : QStringLiteral("b.order_state_id in (90)"));
    if (headForm) {
        // bosNotified is asked for in this form alone, since kItemStates has no condition for it;
        // bosCancelled was handled above for both forms.
        for (int s : {bosNotified, bosRecorded, bosApproved, bosSent, bosPartlyArrived, bosArrived,
                      bosPartlyCompleted, bosCompleted})
            if (states[s])
                parts << headStateCondition(s, sellNotReservedOrders);
    } else {
        for (int s : {bosRecorded, bosApproved, bosSent, bosPartlyArrived, bosArrived, bosPartlyCompleted,
                      bosCompleted})
            if (states[s])
                parts << itemStateCondition(s, sellNotReservedOrders);
    }
    // With no state chosen the result is empty and the list is not narrowed by state.
    if (parts.isEmpty())
        return QString();
    if (parts.size() == 1)
        return QStringLiteral(" and ") + parts.first();
    // The brackets keep the alternatives together: without them " and a or b" would let b through
    // regardless of the other conditions.
    return QStringLiteral(" and (") + parts.join(QStringLiteral(" or ")) + u')';
}

QStringList BuyOrderTemplate(bool itemMode, int grouping)
{
    // In item mode the grouping shows in the sort order and not in the template.
    if (itemMode)
        return lines(kItemTemplate);
    return grouping == bogVoucher ? lines(kHeadTemplate) : lines(kSumTemplate);
}

TBuyOrderListSql BuildBuyOrderListSql(const TBuyOrderListFilter &f)
{
    // Pieces are gathered in local strings and put into the template copy at the end. Conditions
    // added to where start with " and ", added columns start with a comma and added tables end
    // with one, so a step can be skipped without leaving broken SQL. New steps must keep to this.
    TBuyOrderListSql out;
    out.itemMode = f.byItems;
    out.grouping = f.grouping;
    const bool item = f.byItems;
    // Mode additions for heads and sums: a typed buyer in the grouping "part" needs the customer.
    if (!item && f.grouping == bogPart && f.customerId <= 0 && !f.buyerText.trimmed().isEmpty())
        out.grouping = bogPartCustomer;
    // From here on g counts and not f.grouping, as the step above may have added the customer to
    // the grouping.
    const int g = out.grouping;
    out.headMode = !item && g == bogVoucher;
    const bool head = out.headMode;
    // item, head and sum exclude one another. A sum row stands for many items, possibly of
    // different orders, which is why several steps below skip the sum modes.
    const bool sum = !item && !head;
    QStringList t = BuyOrderTemplate(item, g);
    // tables starts from the template line because additions are appended to it, while the other
    // slots are replaced outright.
    QString inner, outer, tables = t.at(kTables), itemJoin, where, groupBy, outerWhere, sort;
    const auto bind = [&out](const char *name, const QVariant &value) {
        out.params << qMakePair(QString::fromLatin1(name), value);
    };
    bind("langid", f.langId);
    // Compared without case, as the field lists mix spellings such as "SHIPMENTADDRESS" and
    // "shipment_number".
    const auto has = [&f](const char *field) {
        return std::any_of(f.chosenFields.begin(), f.chosenFields.end(), [field](const QString &c) {
            return c.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
        });
    };
    // Two halves belong together: the inner select fetches the delivery note id, and the outer one
    // turns x.border_shipment_id into a number. With notInvoicedNote a different function supplies
    // the id under the same alias, so the outer half need not change.
    const auto addShipmentColumns = [&] {
        if (item && f.notInvoicedNote)
            inner += QStringLiteral(",get_border_item_notinv_sh_id( b.buyer_order_id ) border_shipment_id ");
        else if (item)
            inner += QStringLiteral(",get_border_item_shipment_id( b.buyer_order_id ) border_shipment_id ");
        else if (f.notInvoicedNote)
            inner += QStringLiteral(",get_border_notinv_sh_id( h.buyer_order_head_id  ) border_shipment_id ");
        else
            inner += QStringLiteral(",get_border_shipment_id( h.buyer_order_head_id ) border_shipment_id ");
        outer += QStringLiteral(",get_shipment_number(x.border_shipment_id) shipment_number ");
    };
    // Server-computed columns only when they are shown (sum modes have no order to name).
    if (!sum && has("shipment_number"))
        addShipmentColumns();
    if (!sum && has("invoice_number")) {
        // As with the delivery note, the id is computed inside x and the number outside.
        inner += item ? QStringLiteral(",get_border_item_invoice_id( b.buyer_order_id ) border_inv_id ")
                      : QStringLiteral(",get_border_invoice_id( h.buyer_order_head_id ) border_inv_id ");
        outer +=
            QStringLiteral(",pkg_cash_document.get_invoice_number_cash(x.border_inv_id) invoice_number ");
    }
    // Quantity 4, multiplier 1, price 250 and discount 10 give 900; decode drops the discount when
    // discont_price is filled, which gives 1000. The head select has no item rows, so there the
    // value comes from a subselect in the outer select that leaves out cancelled items, and nvl
    // shows 0 when none remain.
    if (!sum && has("netto")) {
        if (item)
            inner += QStringLiteral(",(b.ordered_quantity * b.unit_multiplayer * b.order_price *  (1 - "
                                    "decode(b.discont_price, NULL, b.order_discount, 0) / 100)) netto");
        else
            outer += QStringLiteral(
                ",nvl(( select sum (bb.ordered_quantity * bb.unit_multiplayer * bb.order_price * "
                "(1 - decode(bb.discont_price, NULL, bb.order_discount, 0) / 100)) from "
                "buyer_order bb where bb.order_state_id <> 90 and bb.buyer_order_head_id = "
                "x.buyer_order_head_id),0)  netto");
    }
    if (f.notInvoicedNote && !sum) {
        // The filter reads the alias of an inner column, which SQL cannot see in the inner where.
        // It therefore goes to the outer conditions and needs the column even when the list does
        // not show it. The contains test prevents the alias from being added twice.
        if (!inner.contains(QLatin1String("border_shipment_id")))
            addShipmentColumns();
        outerWhere = QStringLiteral(" and x.border_shipment_id is not null");
    }
    // The keys the actions read are always there: the head and item columns come from the
    // templates; the delivery note and invoice ids are computed when no column asked for them.
    if (!sum && !inner.contains(QLatin1String("border_shipment_id")))
        inner += item
                     ? QStringLiteral(",get_border_item_shipment_id( b.buyer_order_id ) border_shipment_id ")
                     : QStringLiteral(",get_border_shipment_id( h.buyer_order_head_id ) border_shipment_id ");
    if (!sum && !inner.contains(QLatin1String("border_inv_id")))
        inner += item ? QStringLiteral(",get_border_item_invoice_id( b.buyer_order_id ) border_inv_id ")
                      : QStringLiteral(",get_border_invoice_id( h.buyer_order_head_id ) border_inv_id ");
    if (item) {
        // The (+) makes this an outer join: items without an agent stay in the list with an empty
        // name.
        if (f.useAgent) {
            inner += QStringLiteral(",ca.cus_name agent_name");
            tables += QStringLiteral("customer ca, ");
            where += QStringLiteral(" and ca.cus_id(+) = b.agent_item_id ");
        }
        if (f.shipmentAddressShown)
            inner += QStringLiteral(",get_shipment_address(h.cus_id, h.shipment_address_id) shipmentaddress");
        // BuyOrderColumnVisible tests the same systemType for free_store_link; the two must agree,
        // or a column would be shown without data.
        if (f.systemType == 5)
            inner += QStringLiteral(",freestore_artname@LINK_PEL(a.art_number) free_store_link");
    } else {
        // Columns added here must also be covered by groupBy below, as SQL allows no ungrouped
        // plain column next to sums. cus_name is covered by grouping on both c.cus_name and
        // si.site_name, the shipment address by the two h columns it is computed from.
        if (g == bogCustomerPart || g == bogPartCustomer) {
            inner += QStringLiteral(",c.cus_code,c.cus_name||si.site_name cus_name,c.cus_postcode,c.cus_city,"
                                    "c.cus_address, c.cus_tel,c.cus_mobil ");
            if (f.shipmentAddressShown)
                inner +=
                    QStringLiteral(",get_shipment_address(h.cus_id, h.shipment_address_id) shipmentaddress");
            tables += QStringLiteral("customer c, site si,");
            where += QStringLiteral(" and c.cus_id(+) = h.cus_id and si.site_id(+) = h.supplier_seat_id");
        }
        // The agent hangs on the item, so the items are joined in. The template's select distinct
        // folds items with the same agent name into one row, but an order with two differently
        // named agents appears twice.
        if (g == bogVoucher && f.useAgent) {
            inner += QStringLiteral(",ca.cus_name agent_name");
            tables += QStringLiteral("customer ca, buyer_order b, ");
            where += QStringLiteral(" and ca.cus_id(+) = b.agent_item_id  and b.buyer_order_head_id = "
                                    "h.buyer_order_head_id ");
        }
        // freestore takes b.art_id alone, which all three group lists contain, so it needs no
        // entry of its own there.
        if (g != bogVoucher)
            inner += QStringLiteral(",freestore(b.art_id) free");
        // h.shipment_address_id is grouped whether or not the address is shown, so one customer's
        // total for a part is split by shipment address.
        if (g == bogCustomerPart)
            groupBy =
                QStringLiteral("group by c.cus_code,c.cus_name,c.cus_postcode,c.cus_city,c.cus_address, "
                               "c.cus_tel,c.cus_mobil,si.site_name,a.art_number, b.art_id,a.store_unit_id,"
                               "h.cus_id, h.shipment_address_id");
        else if (g == bogPartCustomer)
            groupBy =
                QStringLiteral("group by a.art_number,b.art_id, a.store_unit_id,c.cus_code,c.cus_name,"
                               "c.cus_postcode,c.cus_city,c.cus_address, c.cus_tel,c.cus_mobil,si.site_name,"
                               "h.cus_id, h.shipment_address_id");
        else if (g == bogPart)
            groupBy = QStringLiteral("group by a.art_number,b.art_id,a.store_unit_id");
    }

    // 1. Buyer.
    if (f.customerId > 0) {
        where += QStringLiteral(" and h.cus_id = %1").arg(f.customerId);
        // The id wins over the typed name, and the name over the customer types, so at most one of
        // these filters applies. headFilter notes that something narrows the heads; it decides the
        // table order of the item select further down.
        out.headFilter = true;
    } else if (!f.buyerText.trimmed().isEmpty()) {
        where += QStringLiteral(" and h.cus_id in (select cc.cus_id from customer cc where cc.nls_name like "
                                "hungstr(:pbuyer) || '%')");
        bind("pbuyer", f.buyerText.trimmed());
        out.headFilter = true;
    } else if (!f.customerTypes.isEmpty()) {
        where += QStringLiteral(
                     " and h.cus_id in ( select cus_id from custype_link cl where cl.deleted is null ") +
                 idCondition(QStringLiteral("cl.custype_id"), f.customerTypes) + u')';
        out.headFilter = true;
    }
    // 2–4. Shipment address, agent, shipment type.
    if (f.shipmentAddressId > 0)
        where += QStringLiteral(" and ( h.shipment_address_id = %1 or h.shipment_address_id is null )")
                     .arg(f.shipmentAddressId);
    if (f.agentId > 0) {
        where += QStringLiteral(" and b.agent_item_id = %1").arg(f.agentId);
        // Items and sums have b in their templates. For heads it must be joined here unless the
        // agent column did so above; listing buyer_order b twice would make the alias ambiguous.
        if (head && !tables.contains(QLatin1String("buyer_order b"))) {
            tables += QStringLiteral("buyer_order b, ");
            where += QStringLiteral(" and b.buyer_order_head_id = h.buyer_order_head_id ");
        }
    }
    if (f.shipmentTypeId > 0)
        where += QStringLiteral(" and h.shipment_type_id = %1").arg(f.shipmentTypeId);
    // 5. Supplier order types.
    if (f.supOrderTypesShown && !f.supOrderTypes.isEmpty()) {
        // The type is stored on the item, so heads are picked by a subselect. "where 1 = 1" gives
        // the leading " and " of idCondition something to follow.
        if (head)
            where +=
                QStringLiteral(" and h.buyer_order_head_id in (select distinct bb.buyer_order_head_id from "
                               "buyer_order bb where 1 = 1") +
                idCondition(QStringLiteral("bb.sup_order_type"), f.supOrderTypes) + QStringLiteral(") ");
        else
            where += idCondition(QStringLiteral("b.sup_order_type"), f.supOrderTypes);
    }
    // 6. Order types.
    where += idCondition(QStringLiteral("h.order_type_id"), f.orderTypes);
    // 7. Order numbers, users, brands.
    if (!f.orderNumberRange.isEmpty())
        where += f.orderNumberRange.startsWith(QLatin1String(" and "))
                     ? f.orderNumberRange
                     : QStringLiteral(" and ") + f.orderNumberRange;
    where += idCondition(QStringLiteral("h.cre_usr"), f.users);
    if (!f.brands.isEmpty()) {
        // Several brands widen the list: {3,5} gives two tests joined by " or " inside one pair of
        // brackets.
        QStringList brand;
        for (int id : f.brands)
            brand << QStringLiteral("is_prefixstr_brand(h.order_prefix, %1) is not null").arg(id);
        where += QStringLiteral(" and (") + brand.join(QStringLiteral(" or ")) + u')';
    }
    if (f.orderNumberGiven)
        out.headFilter = true;
    // 8. Site.
    if (f.siteId > 0) {
        where += QStringLiteral(" and h.supplier_seat_id = %1").arg(f.siteId);
        out.headFilter = true;
    }
    // 9. States.
    where += BuyOrderStateCondition(f.states, head, f.sellNotReservedOrders);
    // 10. Dates.
    if (!f.partsLessOnly) {
        // Heads are tested on order-level dates, items and sums on the dates of the item row. With
        // partsLessOnly the whole date step is left out.
        const QString orderDate = head ? QStringLiteral("h.order_cre_date") : QStringLiteral("b.order_date");
        const QString estDate =
            head ? QStringLiteral("h.est_perform_date") : QStringLiteral("b.est_perform_date");
        const QString reserveDate = head ? QStringLiteral("get_max_reserve_date(h.buyer_order_head_id)")
                                         : QStringLiteral("b.total_reserve_date");
        const auto range = [&](const QString &column, const QVariant &from, const QVariant &to,
                               const char *pFrom, const char *pTo) {
            // A missing bound leaves that side open. Equal from and to dates select that one day,
            // from 00:00:00 to 23:59:59.
            if (from.isValid() && !from.isNull()) {
                where += QStringLiteral(" and %1 >= :%2").arg(column, QLatin1String(pFrom));
                bind(pFrom, QDateTime(from.toDate(), QTime(0, 0)));
            }
            if (to.isValid() && !to.isNull()) {
                // Up to the end of that day.
                where += QStringLiteral(" and %1 <= :%2").arg(column, QLatin1String(pTo));
                bind(pTo, QDateTime(to.toDate(), QTime(23, 59, 59)));
            }
        };
        range(orderDate, f.orderDateFrom, f.orderDateTo, "pdatefrom", "pdateto");
        range(estDate, f.estDateFrom, f.estDateTo, "pestfrom", "pestto");
        range(reserveDate, f.reservedFrom, f.reservedTo, "presfrom", "presto");
    }
    // 11–12. Customer order number and memo.
    if (!f.customerOrderNumber.trimmed().isEmpty()) {
        where +=
            QStringLiteral(" and nls_upper(h.cus_ord_num, 'nls_sort = ' || :psort) like :pcusordnum || '%'");
        // Upper-cased here and by nls_upper on the column, so case does not matter. The order
        // number must match from its start, the memo below may match anywhere.
        bind("pcusordnum", f.customerOrderNumber.trimmed().toUpper());
        out.headFilter = true;
    }
    if (!f.memo.isEmpty()) {
        where += QStringLiteral(" and nls_upper(h.memo, 'nls_sort = ' || :psort) like '%' || :pmemo || '%'");
        bind("pmemo", f.memo.toUpper());
        out.headFilter = true;
    }
    // Both conditions use :psort, so it is bound once, and not at all when neither is present:
    // Oracle rejects a bind name that the statement lacks.
    if (!f.customerOrderNumber.trimmed().isEmpty() || !f.memo.isEmpty())
        bind("psort", f.nlsSort.isEmpty() ? QStringLiteral("BINARY") : f.nlsSort);
    // A voucher number's given parts as equalities on the columns, bound.
    const auto numberCondition = [&](const TBuyOrderVoucherNumber &n, const QString &alias,
                                     const char *prefixColumn, const char *yearColumn,
                                     const char *serialColumn, const char *param) {
        // An empty prefix and a year or serial of 0 or less add nothing, so a partial number
        // searches more widely. Prefix "AB" and year 2020 with param "psv" give " and
        // v.voucher_prefix = :psvp and v.voucher_year = :psvy". Callers must pass different param
        // texts, or their bind names would collide.
        QString c;
        const QString p = QString::fromLatin1(param);
        if (!n.prefix.isEmpty()) {
            c += QStringLiteral(" and %1.%2 = :%3p").arg(alias, QLatin1String(prefixColumn), p);
            // qPrintable points into a temporary that lives until this statement ends; bind makes
            // its own QString from it within the call, so the pointer is not used later.
            bind(qPrintable(p + u'p'), n.prefix);
        }
        if (n.year > 0) {
            c += QStringLiteral(" and %1.%2 = :%3y").arg(alias, QLatin1String(yearColumn), p);
            bind(qPrintable(p + u'y'), n.year);
        }
        if (n.serial > 0) {
            c += QStringLiteral(" and %1.%2 = :%3s").arg(alias, QLatin1String(serialColumn), p);
            bind(qPrintable(p + u's'), n.serial);
        }
        return c;
    };
    // 13. Supplier voucher number (sum modes ignore it).
    if (!f.supplierVoucher.IsEmpty() && !sum) {
        // Stock movements link items to vouchers: an item fits when one of its movements is on a
        // voucher with that number. For heads the found items are then mapped to their orders.
        const QString v =
            QStringLiteral("select s.buyer_order_id from storemove s, voucher v where s.voucher_id = "
                           "v.voucher_id") +
            numberCondition(f.supplierVoucher, QStringLiteral("v"), "voucher_prefix", "voucher_year",
                            "voucher_serial", "psv");
        where += item ? QStringLiteral(" and b.buyer_order_id in (%1)").arg(v)
                      : QStringLiteral(
                            " and h.buyer_order_head_id in (select bb.buyer_order_head_id from buyer_order "
                            "bb where bb.buyer_order_id in (%1))")
                            .arg(v);
    }
    // 14. Supplier of the item's supplier order.
    if (item && !f.supplierText.trimmed().isEmpty()) {
        where += QStringLiteral(
            " and (b.supplier_order_id in (select so1.supplier_order_id from supplier_order so1, "
            "supplier_order_head sh1, customer cs where sh1.supplier_order_head_id = "
            "so1.supplier_order_head_id and cs.cus_id = sh1.cus_id and cs.nls_name like "
            "hungstr(:psupplier) || '%') or b.sup_order_cus in (select cs2.cus_id from customer "
            "cs2 where cs2.nls_name like hungstr(:psupplier) || '%'))");
        // :psupplier stands twice in the text but is one named value. The supplier is met either
        // through the supplier order or through sup_order_cus on the item itself.
        bind("psupplier", f.supplierText.trimmed());
    }
    // 15. Invoice number, directly or through a delivery note (sum modes ignore it).
    if (!f.invoice.IsEmpty() && !sum) {
        // Built once and inserted twice, since arg replaces both %1. The two halves of the union
        // below name the invoice table i, so the same condition and bind values serve both.
        const QString inv =
            numberCondition(f.invoice, QStringLiteral("i"), "prefix", "inv_year", "inv_serial", "pinv");
        // The first half finds movements invoiced directly, the second those on a delivery note
        // that carries the invoice id.
        const QString items =
            QStringLiteral(
                "select s.buyer_order_id from storemove s, inv_item ii, invoice i where ii.storemove_id = "
                "s.storemove_id and i.inv_id = ii.inv_id%1 union select s.buyer_order_id from storemove s, "
                "shipment_item si, shipment_head sh, invoice i where si.storemove_id = s.storemove_id and "
                "sh.shipment_id = si.shipment_id and i.inv_id = sh.inv_id%1")
                .arg(inv);
        where += item ? QStringLiteral(" and b.buyer_order_id in (%1)").arg(items)
                      : QStringLiteral(
                            " and h.buyer_order_head_id in (select bb.buyer_order_head_id from buyer_order "
                            "bb where bb.buyer_order_id in (%1))")
                            .arg(items);
    }
    // 16. Part.
    if (f.partsLessOnly) {
        // Items without a part have no article row, so the join must be an outer one; a plain join
        // would drop exactly the rows wanted.
        if (item)
            where = QStringLiteral(" and a.art_id(+) = b.art_id ") + where;
        where += QStringLiteral(" and b.art_id is null");
    } else if (f.articleId <= 0) {
        // With alternatives the search may hit b.art_id or b.original_art_id. A second article
        // alias a1 carries the search, so that a keeps supplying the item's present part for the
        // shown columns.
        const bool alternative = item && !f.storeMix && f.changeGroupEnable;
        const QString alias = alternative ? QStringLiteral("a1") : QStringLiteral("a");
        QString part;
        // A part group takes precedence over the typed number, which is then ignored.
        if (item && f.artGroupId > 0) {
            part = QStringLiteral(" and %1.artgroup_id = %2").arg(alias).arg(f.artGroupId);
        } else if (!f.articleText.trimmed().isEmpty() && !head) {
            // Star and question mark become the SQL wildcards. "12*4" ends as "12%4%", "AB*" stays
            // "AB%", and "AB" with partAnywhere becomes "%AB%". The last test leaves a pattern
            // alone when its one "%" after the first character is at the end; otherwise "%" is
            // appended, and a doubled one such as in "A%B%%" matches the same texts.
            QString pattern = f.articleText.trimmed();
            pattern.replace(u'*', u'%').replace(u'?', u'_');
            if (f.partAnywhere && !pattern.startsWith(u'%'))
                pattern.prepend(u'%');
            if (!(pattern.endsWith(u'%') && pattern.indexOf(u'%', 1) == pattern.size() - 1))
                pattern += u'%';
            part = QStringLiteral(" and %1.art_number like :partnumber").arg(alias);
            bind("partnumber", pattern);
        }
        where += part;
        // a1 is joined when a part filter uses it and not otherwise, since nothing would then
        // restrict it. An item found through both ids still appears once, thanks to the select
        // distinct of the template.
        if (alternative && !part.isEmpty()) {
            where = QStringLiteral(" and (b.art_id = a1.art_id or b.original_art_id = a1.art_id) ") + where;
            itemJoin = QStringLiteral(",article a1 ");
        }
        // Stands in for the template's emptied marker line; without it each item would be paired
        // with every article.
        if (item)
            where = QStringLiteral(" and a.art_id = b.art_id ") + where;
    } else {
        where += f.storeMix || !f.changeGroupEnable
                     ? QStringLiteral(" and b.art_id = %1").arg(f.articleId)
                     : QStringLiteral(" and ( b.art_id = %1 or b.original_art_id = %1)").arg(f.articleId);
        // The id is compared on the item itself, so no a1 is needed, but a must still be joined
        // because the template selects a.art_number.
        if (item)
            where = QStringLiteral(" and a.art_id = b.art_id ") + where;
    }
    // 17. Sort.
    switch (g) {
    // Item rows grouped by voucher follow the item number within an order. The names used for the
    // other groupings are columns that x.* passes to the outer select.
    case bogVoucher:
        sort = item ? QStringLiteral("order by x.order_prefix,x.item_no")
                    : QStringLiteral("order by x.order_prefix");
        break;
    case bogCustomerPart:
        sort = QStringLiteral("order by cus_name,art_number");
        break;
    case bogPartCustomer:
        sort = QStringLiteral("order by art_number,cus_name");
        break;
    default:
        sort = QStringLiteral("order by art_number");
        break;
    }
    // Items that are equal in the keys above are then ordered by date.
    if (item)
        sort += QStringLiteral(",x.order_date");
    // 18. Repair order and vehicle.
    if (!sum) {
        // The inner item select has no workform, while the head template already lists w. The join
        // is a plain one, so items without a repair order drop out, as they cannot fit the filter.
        if (item && (!f.repairOrder.IsEmpty() || f.foremanId > 0)) {
            tables += QStringLiteral("workform w,");
            where += QStringLiteral(" and w.wkf_id = h.wkf_id");
        }
        if (!f.plate.trimmed().isEmpty() || !f.vin.trimmed().isEmpty() || !f.fin.trimmed().isEmpty()) {
            // Car records are tied by ref_id: v2 is searched, and the ids of all v1 that share its
            // ref_id are taken, so an order on a sibling record is found as well. The plate, vin
            // and fin that are given must fit the same v2 row. The bracket opened here is closed
            // after the last of these tests.
            QString car =
                QStringLiteral(" and h.car_id in (select v1.car_id from car v1, car v2 where v1.ref_id = "
                               "v2.ref_id");
            if (!f.plate.trimmed().isEmpty()) {
                // The plate must match from its start, the other two numbers may match anywhere.
                car += QStringLiteral(" and v2.lic_plate_num like :pplate || '%'");
                bind("pplate", f.plate.trimmed());
            }
            if (!f.vin.trimmed().isEmpty()) {
                car += QStringLiteral(" and v2.vin_number like '%' || :pvin || '%'");
                bind("pvin", f.vin.trimmed());
            }
            if (!f.fin.trimmed().isEmpty()) {
                car += QStringLiteral(" and v2.fin like '%' || :pfin || '%'");
                bind("pfin", f.fin.trimmed());
            }
            where += car + u')';
        }
        where += numberCondition(f.repairOrder, QStringLiteral("w"), "wkf_prefix", "wkf_year", "wkf_serial",
                                 "pwkf");
        // Relies on w, which for items was joined above under the same foremanId test.
        if (f.foremanId > 0)
            where += QStringLiteral(" and w.advisor = %1").arg(f.foremanId);
    }
    // 19. The recording user once more in the voucher grouping by items.
    if (item && g == bogVoucher && f.users.size() == 1 && f.users.first() > 0 &&
        !where.contains(QStringLiteral("h.cre_usr = %1").arg(f.users.first())))
        where += QStringLiteral(" and h.cre_usr = %1").arg(f.users.first());
    // 20. Project tree.
    if (!f.projectCode.isEmpty() && !head) {
        where += QStringLiteral(
            " and b.projectguid in (select proj_id from projects start with proj_id = :pproject "
            "connect by prior proj_id = parent_proj_id)");
        // "connect by" walks down from the given project, so items of its subprojects are
        // included. Heads ignore the project, having no item row to test.
        bind("pproject", f.projectCode);
    }
    // 21. A part condition outside the heads needs the part table.
    if (!head && where.contains(QLatin1String("a.")) && !tables.contains(QLatin1String("a.")) &&
        !tables.contains(QLatin1String("article a"))) {
        tables += QStringLiteral("article a,");
        where += QStringLiteral(" and a.art_id(+) = b.art_id");
    }
    // 22. Items already on a temporary voucher.
    if (f.excludeTemporary)
        where += head ? QStringLiteral(
                            " and h.buyer_order_head_id not in (select bb.buyer_order_head_id from "
                            "buyer_order bb where bb.buyer_order_id in (select distinct buyer_order from "
                            "move_temp_item where buyer_order is not null))")
                      : QStringLiteral(
                            " and b.buyer_order_id not in(select distinct buyer_order from move_temp_item "
                            "where buyer_order is not null)");
    // The slots must be filled before the loop below, which empties the markers that are left,
    // such as the article join of the item template. A filled slot does not begin with "--" and so
    // survives the loop.
    t[kInnerColumns] = inner;
    t[kOuterColumns] = outer;
    t[kTables] = tables;
    // Heads and sums keep their template line. For items headFilter changes the order of the two
    // tables and not the rows found, and a1 is added when the part search needs it.
    if (item)
        t[kItemJoin] = (out.headFilter ? QStringLiteral("  buyer_order b, buyer_order_head h")
                                       : QStringLiteral("  buyer_order_head h , buyer_order b")) +
                       itemJoin;
    t[kConditions] = where;
    // Empty for items and heads, which removes the group marker of their templates.
    t[kGroupBy] = groupBy;
    t[kOuterConditions] = outerWhere;
    t[kSort] = sort;
    // An emptied line keeps its place, so out.lines has the same length as the template.
    for (QString &line : t)
        if (line.startsWith(QLatin1String("--")))
            line.clear();
    out.lines = t;
    return out;
}

const QList<TBuyOrderColumn> &BuyOrderColumns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of the entries is the index that BuyOrderColumnIndex returns.
    static const QList<TBuyOrderColumn> columns = {
        {"ART_NUMBER", "Finis code", 1003103, 92, true, true},
        {"DESCRIPTION", "Part description", 1003104, 165, true, true},
        {"CUS_NAME", "Customer", 1003122, 156, true, true},
        {"OQ", "Qt. ordered", 1003105, 0, true, false},
        {"COQ", "Qt. received", 1003106, 0, true, false},
        {"RQ", "Qt.Resreved.", 1004398, 0, false, false},
        {"UNITNAME", "Unit of meas.", 1003107, 54, true, false},
        {"ORDER_PRICE", "Net price", 1003108, 80, true, false},
        {"ORDER_DISCOUNT", "Disc. %", 1003109, 50, true, false},
        {"ORDER_PREFIX", "Pref.", 1004399, 115, true, true},
        {"ORDER_YEAR", "Year", 1004400, 24, true, false},
        {"ORDER_SERIAL", "Serial", 1004401, 21, true, false},
        {"TYPENAME", "Order type", 1004402, 19, true, false},
        {"STATENAME", "State", 1004403, 20, true, true},
        {"ORDER_DATE", "Ord.dat", 1004404, 120, true, true},
        {"TOTAL_RESERVE_DATE", "Res.dat", 1004405, 65, true, true},
        {"FILING_PREFIX", "Dep.Invoice", 9662101, 100, true, true},
        {"CAR", "Car", 1003517, 120, true, true},
        {"SUPORDER", "Supplier order", 1003535, 110, true, false},
        {"EST_DATE", "Javítás határideje", 1004125, 90, true, true},
        {"agent_name", "Ügynök", 1011360, 0, false, true},
        {"ITEM_NO", "item_no", 1003102, 30, true, false},
        {"SHIPMENTADDRESS", "Szállítási cím", 1011362, 0, false, false},
        {"PROJ_NAME", "Project", 1000104, 120, true, true},
        {"FREE", "Free store", 1002246, 0, false, false},
        {"advisorname", "Munkafelvevő", 1004188, 100, true, true},
        {"cus_postcode", "postcode", 1005104, 50, true, true},
        {"cus_city", "Város", 1000164, 100, true, true},
        {"cus_address", "Cím", 1000160, 140, true, true},
        {"cus_tel", "Telfon", 1000683, 50, true, true},
        {"cus_mobil", "Mobil", 1000858, 60, true, true},
        {"memo", "Memo", 1003003, 150, true, true},
        {"info_memo", "Info", 1000860, 300, true, true},
        {"shipment_number", "Szállítólevél száma", 1002368, 100, true, true},
        {"invoice_number", "Számla szám", 1003071, 100, true, true},
        {"free_store_link", "\"raktározó\" szabad készlet", 1011759, 0, false, true},
        {"est_perform_date", "Terv.telj.dátum", 1011863, 65, true, true},
        {"cus_ord_num", "Customer order number", 1003402, 100, true, true},
        {"user_name", "Rögzítette", 1003809, 100, true, true},
        {"sup_user_name", "Száll.rend.felh.", 1011880, 100, true, true},
        {"cus_code", "Azonosító", 3000021, 0, false, true},
        {"complete_date", "Telj.dátum", 1011913, 60, true, true},
        {"original_art_number", "Erdeti cikkszám", 1011934, 0, false, true},
        {"sup_order_type_name", "Szállítói Rendelés tipus", 2300004, 150, true, true},
        {"printed", "Nyomtatva", 1005826, 30, true, true},
        {"shipment_type", "Szállítási mód", 1011418, 100, true, true},
        {"contact_cus", "Kapcsolattartó", 1004190, 100, true, true},
        {"netto", "Nettó", 1003072, 80, true, true},
        {"suporder_memo", "Szállítói rendelés megjegyzés", 1003082, 120, true, true},
        {"wkf_no", "Munkalap szám", 1001422, 120, true, true},
    };
    return columns;
}

int BuyOrderColumnIndex(const QString &field)
{
    const QList<TBuyOrderColumn> &c = BuyOrderColumns();
    for (int i = 0; i < c.size(); ++i)
        if (field.compare(QLatin1String(c.at(i).field), Qt::CaseInsensitive) == 0)
            return i;
    // Callers must test for -1 before they use the result as an index, as BuyOrderColumnVisible
    // does.
    return -1;
}

QStringList BuyOrderDefaultFields(int grouping, bool byItems, bool projectExists)
{
    const auto split = [](const char *text) { return QString::fromLatin1(text).split(u','); };
    // Shared end of the four item layouts; the layouts without items list their fields in full and
    // do not use it.
    QStringList tail =
        split("TOTAL_RESERVE_DATE,suporder_memo,complete_date,FILING_PREFIX,advisorname,CAR,wkf_no,"
              "EST_DATE,SUPORDER");
    // The tail is put together in steps so that the project lands between SUPORDER and memo.
    if (projectExists)
        tail << QStringLiteral("PROJ_NAME");
    tail << split("memo,info_memo,shipment_number,invoice_number,est_perform_date,cus_ord_num,user_name,"
                  "sup_user_name,sup_order_type_name");
    if (!byItems) {
        switch (grouping) {
        case bogCustomerPart:
            return split("cus_code,CUS_NAME,SHIPMENTADDRESS,ART_NUMBER,DESCRIPTION,OQ,COQ,RQ,FREE,UNITNAME,"
                         "cus_postcode,cus_city,cus_address,cus_tel,cus_mobil");
        case bogPartCustomer:
            return split("ART_NUMBER,DESCRIPTION,cus_code,CUS_NAME,SHIPMENTADDRESS,OQ,COQ,RQ,FREE,UNITNAME");
        case bogPart:
            return split("ART_NUMBER,DESCRIPTION,OQ,COQ,RQ,FREE,UNITNAME");
        // Without items, any grouping not named above gets the fields of the voucher head list.
        default:
            return split(
                "ORDER_PREFIX,cus_code,CUS_NAME,SHIPMENTADDRESS,ORDER_DATE,netto,TOTAL_RESERVE_DATE,"
                "complete_date,STATENAME,FILING_PREFIX,advisorname,CAR,wkf_no,EST_DATE,agent_name,"
                "cus_postcode,cus_city,cus_address,cus_tel,cus_mobil,shipment_number,invoice_number,"
                "est_perform_date,cus_ord_num,memo,user_name,sup_order_type_name,printed,shipment_type,"
                "contact_cus");
        }
    }
    switch (grouping) {
    // The layouts lead with what their list is sorted by: customer before part here, part before
    // customer in the next one.
    case bogCustomerPart:
        return split("cus_code,CUS_NAME,SHIPMENTADDRESS,shipment_type,contact_cus,ART_NUMBER,DESCRIPTION,OQ,"
                     "COQ,RQ,"
                     "free_store_link,FREE,UNITNAME,ORDER_PRICE,ORDER_DISCOUNT,netto,ORDER_PREFIX,STATENAME,"
                     "ORDER_DATE") +
               tail;
    case bogPartCustomer:
        return split("ART_NUMBER,original_art_number,DESCRIPTION,cus_code,CUS_NAME,SHIPMENTADDRESS,shipment_"
                     "type,"
                     "contact_cus,OQ,COQ,RQ,free_store_link,FREE,UNITNAME,ORDER_PRICE,ORDER_DISCOUNT,netto,"
                     "ORDER_PREFIX,STATENAME,ORDER_DATE") +
               tail;
    case bogPart:
        return split("ART_NUMBER,original_art_number,DESCRIPTION,ORDER_DATE,OQ,COQ,RQ,free_store_link,FREE,"
                     "UNITNAME,"
                     "ORDER_PRICE,ORDER_DISCOUNT,netto,ORDER_PREFIX,cus_code,CUS_NAME,SHIPMENTADDRESS,"
                     "STATENAME") +
               tail;
    default:
        // Order number and item number come first, matching the sort by x.order_prefix and
        // x.item_no.
        return split("ORDER_PREFIX,ITEM_NO,ART_NUMBER,original_art_number,DESCRIPTION,OQ,COQ,RQ,free_store_"
                     "link,"
                     "FREE,UNITNAME,ORDER_PRICE,ORDER_DISCOUNT,netto,cus_code,CUS_NAME,SHIPMENTADDRESS,"
                     "shipment_type,contact_cus,STATENAME,ORDER_DATE") +
               tail;
    }
}

QString BuyOrderLayoutName(int grouping, bool byItems)
{
    // Grouping 2 by items gives "BUYORDER_2_1". The number is part of the name, so renumbering the
    // groupings would change which list a name stands for.
    return QStringLiteral("BUYORDER_%1_%2").arg(grouping).arg(byItems ? 1 : 0);
}

bool BuyOrderColumnVisible(const QString &field, const TBuyOrderColumnFlags &flags)
{
    const int i = BuyOrderColumnIndex(field);
    // An unknown field counts as visible, as does a column shown by default; the flags are
    // consulted for the rest.
    if (i < 0 || BuyOrderColumns().at(i).shownByDefault)
        return true;
    const auto is = [&field](const char *name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("RQ"))
        return !flags.notReserveOrders;
    if (is("agent_name"))
        return flags.useAgent;
    if (is("SHIPMENTADDRESS"))
        return flags.shipmentAddress;
    if (is("free_store_link"))
        return flags.systemType == 5;
    if (is("cus_code"))
        return flags.autoCusCode;
    // The same two settings under which BuildBuyOrderListSql searches original_art_id as well.
    if (is("original_art_number"))
        return !flags.storeMix && flags.changeGroupEnable;
    // Reached by a column that is not shown by default but has no rule above, such as FREE, which
    // is therefore visible.
    return true;
}

QList<int> BuyOrderTypeIds(const QString &list)
{
    QList<int> ids;
    // Takes each run of digits and ignores what lies between, so "1, 13;15" gives 1, 13 and 15. A
    // run too large for int becomes 0, as toInt returns on failure.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(list); it.hasNext();)
        ids << it.next().captured().toInt();
    return ids;
}

TBuyOrderChoice BuyOrderChooseResult(const QList<TBuyOrderRow> &rows, bool returnHeads)
{
    TBuyOrderChoice out;
    for (const TBuyOrderRow &r : rows) {
        // A cancelled row does not stop the choice; it is left out and reported through
        // cancelledLeftOut, so ids can end up empty.
        if (r.stateId == 90) {
            out.cancelledLeftOut = true;
            continue;
        }
        // With returnHeads, two chosen items of one order put the same head id in twice; repeats
        // are not removed.
        out.ids << (returnHeads ? r.headId : r.itemId);
    }
    return out;
}

TBuyOrderDocumentItems CheckBuyOrderDocumentItems(const QList<TBuyOrderRow> &rows, bool notReserveOrders)
{
    TBuyOrderDocumentItems out;
    for (const TBuyOrderRow &r : rows) {
        int refusal = 0;
        // The tests form a chain, so a row reports its first failing one: order type, nothing left
        // to deliver, nothing reserved (unless notReserveOrders), cancelled, another customer.
        // With oq 5 and coq 5 the second applies, even if the row is also cancelled.
        if (r.orderTypeId != 1 && r.orderTypeId != 13 && r.orderTypeId != 15)
            refusal = 1011773;
        else if (!(r.coq < r.oq))
            refusal = 1011774;
        else if (!notReserveOrders && !(r.rq > Decimal()))
            refusal = 1011774;
        else if (r.stateId == 90)
            refusal = 1011775;
        else if (!out.ids.isEmpty() && r.customerId != out.customerId)
            refusal = 1011776;
        if (refusal) {
            // All or nothing: ids gathered from earlier rows are dropped, so a refusal never comes
            // with a partial list.
            out.ids.clear();
            out.customerId = 0;
            out.refusalTextId = refusal;
            return out;
        }
        // Set while ids is still empty, so the first row fixes the customer that later rows are
        // compared with.
        if (out.ids.isEmpty())
            out.customerId = r.customerId;
        out.ids << QString::number(r.itemId);
    }
    // ids is empty here when rows itself was empty, since a refused row has already returned.
    if (out.ids.isEmpty())
        out.refusalTextId = 1003868;
    return out;
}

} // namespace qiro::parts
