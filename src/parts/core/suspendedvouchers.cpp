/*
 * Builds the SQL that lists temporary voucher heads with their summed quantities, and tells which
 * rows belong to a repair order. The filter becomes one condition text plus named parameters; that
 * text is appended to two selects, one for prefix group 5 and one for the other groups, joined by
 * a union. Both selects take their columns and grouping from the same helpers, so a new column
 * must go into the select list and the grouped columns together. The caller gets text and values
 * to bind; nothing is run here.
 */
#include "parts/core/suspendedvouchers.h"

#include <QStringList>

namespace qiro::parts {

namespace {

// The columns both halves give, grouped by all but the summed quantity.
const char *const kGroupedColumns =
    "h.temp_head_id, p.prefix_group_id, p.in_out, p.movetype_id, p.inv_type_id, "
    "p.order_type_id, p.worktype_id, p.wptype_id, h.original_id, h.supply_voucher, u.cus_link_name, h.casco, "
    "h.shipment_invoice, h.cre_date, h.counter";

// Stands in the select list and in the group by, which must hold the same expression. Prefix AB
// with year 2024 and serial 15 gives AB2024/15; serial 0 or null gives just AB.
QString numberText()
{
    // The prefix, then year "/" serial once numbered.
    return QStringLiteral(
        "nvl(h.prefix_id, '') || case when nvl(h.prefix_serial, 0) > 0 then h.prefix_year || '/' || "
        "h.prefix_serial else '' end");
}

// Both union halves take their columns from here, so number and order match as a union requires.
// The name expression passed in must be the one grouped by.
QString selectList(const QString &nameExpression)
{
    return QStringLiteral("select ") + numberText() + QStringLiteral(" prefix_value, ") + nameExpression +
           QStringLiteral(
               " cus_name, h.temp_head_id, p.prefix_group_id, p.in_out, p.movetype_id, p.inv_type_id, "
               "p.order_type_id, p.worktype_id, p.wptype_id, h.original_id, h.supply_voucher, "
               "u.cus_link_name, h.casco, sum(i.quantity) qsum, h.shipment_invoice, h.cre_date, h.counter ");
}

QString integerList(const QList<int> &values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out.join(u',');
}

} // namespace

TSuspendedVoucherQuery BuildSuspendedVoucherQuery(const TSuspendedVoucherFilter &filter)
{
    TSuspendedVoucherQuery query;
    // The filters of both halves, in the chooser's order.
    QString conditions;
    if (filter.invoiceType != 0) {
        conditions += QStringLiteral(" and p.inv_type_id = :inv_type");
        query.params << qMakePair(QStringLiteral("inv_type"), QVariant(filter.invoiceType));
    }
    if (filter.allTypes) {
        // An empty list would give "in ()", which is not valid SQL, so group 0 stands in when
        // nothing is offered.
        const QList<int> groups = filter.offeredGroups.isEmpty() ? QList<int>{0} : filter.offeredGroups;
        conditions += QStringLiteral(" and p.prefix_group_id in (") + integerList(groups) + u')';
    } else {
        // Bound even when groupId is 0: one of the two group conditions is always present.
        conditions += QStringLiteral(" and p.prefix_group_id = :group_id");
        query.params << qMakePair(QStringLiteral("group_id"), QVariant(filter.groupId));
    }
    // One matching brand is enough; the brackets keep the or terms together inside the surrounding
    // and chain.
    if (!filter.brandIds.isEmpty()) {
        QStringList terms;
        for (int brand : filter.brandIds)
            terms << QStringLiteral("is_prefixstr_brand(h.prefix_id, ") + QString::number(brand) +
                         QStringLiteral(") is not null");
        conditions += QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + u')';
    }
    if (filter.ownUserId > 0) {
        conditions += QStringLiteral(" and h.usr_id = :own_user");
        query.params << qMakePair(QStringLiteral("own_user"), QVariant(filter.ownUserId));
    }
    if (filter.counterOnly)
        conditions += QStringLiteral(" and h.counter is not null");

    const QString common =
        QStringLiteral("from move_temp_head h join prefix p on p.prefix_value = h.prefix_id "
                       "left join cus_link u on u.cus_link_id = h.usr_id ");
    const QString nameExpression = QStringLiteral("nvl(c.cus_name, s.site_name)");
    // In the ticket half the site comes from the items' target stores, so a voucher with no payer
    // name whose items go to two sites gives two rows, each with its own sum.
    const QString grouped = QStringLiteral(" group by ") + numberText() + QStringLiteral(", ") +
                            nameExpression + QStringLiteral(", ") + QString::fromLatin1(kGroupedColumns);
    // Invoices are listed once they have an invoice or a source, or when they are not of
    // the kinds (8, 9) that only exist while an invoice is being prepared.
    const QString ordinary =
        selectList(nameExpression) + common +
        QStringLiteral("left join customer c on c.cus_id = h.customer "
                       "left join site s on s.site_id = h.other_site "
                       "left join move_temp_item i on i.temp_head_id = h.temp_head_id "
                       "where h.site_id = self_site and h.preloaded_invoice_indicator is null "
                       "and p.prefix_group_id <> 5 and (p.prefix_group_id <> 3 or h.invoiceid is not null or "
                       "nvl(h.original_id, 0) <> 0 or nvl(p.inv_type_id, 0) not in (8, 9))") +
        conditions + grouped;
    // The store tickets of repair orders: the payer of the repair order's car, and the
    // site of the items' target store.
    const QString tickets =
        selectList(nameExpression) + common +
        QStringLiteral("left join workform w on w.wkf_id = h.original_id "
                       "left join car ca on ca.car_id = w.car_id "
                       "left join customer c on c.cus_id = ca.payer "
                       "left join move_temp_item i on i.temp_head_id = h.temp_head_id "
                       "left join stock st on st.stock_id = i.to_id "
                       "left join site s on s.site_id = st.site_id "
                       "where h.site_id = self_site and h.preloaded_invoice_indicator is null "
                       "and p.prefix_group_id = 5") +
        conditions + grouped;
    // A parameter name occurs in both halves but is held once in params. Column 1 is the number
    // text, so the order is that of text, not of serials.
    query.sql = ordinary + QStringLiteral(" union ") + tickets + QStringLiteral(" order by 1");
    return query;
}

bool IsRepairOrderTempVoucher(int groupId, int invoiceType, int moveType, int originalId)
{
    if (originalId == 0)
        return false;
    // Group 3 is judged by invoice type, groups 4 and 7 by move type. Group 3 with invoice type 23
    // and source 812 gives true; with source 0 it was already turned down above.
    return (groupId == 3 && (invoiceType == 2 || invoiceType == 23)) || (groupId == 4 && moveType == 24) ||
           (groupId == 7 && moveType == 16);
}

} // namespace qiro::parts
