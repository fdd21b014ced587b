/*
 * Turns an order type, a few system settings and a filter into the decisions of the order
 * proposal: button states, price types, the order types on offer, id lists cut to a length, and
 * one select for the item rows. The functions work from their arguments and keep no state besides
 * constant tables, so none depends on an earlier call. The type numbers recur as literal groups in
 * several functions, so a new order type means going through each of them. BuildProposalQuery
 * collects conditions and bound values side by side, then joins them into one SQL text.
 */
#include "parts/core/orderproposal.h"

#include <QRegularExpression>

#include <cmath>

namespace qiro::parts {

const QList<int> &ProposalOrderTypes()
{
    static const QList<int> types{6, 7, 8, 14, 16, 17, 19, 20, 21};
    return types;
}

int ProposalRightOrderType(int orderType)
{
    return orderType == 16 || orderType == 17 ? 7 : orderType;
}

QString ProposalLockKey(int orderType, int brandId, int siteId)
{
    // The letters keep the numbers apart: brand 1 with site 12 and brand 11 with site 2 would
    // otherwise run together as 112. Type 6, brand 3, site 12 gives "t:6b:3s:12".
    return QStringLiteral("t:%1b:%2s:%3").arg(orderType).arg(brandId).arg(siteId);
}

TProposalTypeButtons ProposalTypeButtons(int orderType)
{
    TProposalTypeButtons b;
    static const QList<int> withNew{0, 6, 8, 14, 19, 20, 21};
    static const QList<int> withStore{8, 19, 20, 21};
    b.newShown = withNew.contains(orderType);
    // Type 6 shows the New button disabled and is the one type with modeShown. Type 7 has neither
    // New nor the store button and does not load at once.
    b.newEnabled = b.newShown && orderType != 6;
    b.storeShown = withStore.contains(orderType);
    b.modeShown = orderType == 6;
    b.loadsAtOnce = orderType != 7;
    // Type 8 loads and has the store button, so it lists at once; type 6 loads but has no store
    // button, so it does not.
    b.listsAtOnce = b.loadsAtOnce && b.storeShown;
    return b;
}

TProposalGeneration ProposalGeneration(int orderType)
{
    // 16 and 17 go with 7 here just as in ProposalRightOrderType. Type 0 and types such as 8 or 14
    // generate nothing.
    if (orderType == 7 || orderType == 16 || orderType == 17)
        return TProposalGeneration::FromDemand;
    if (orderType == 6)
        return TProposalGeneration::MinMax;
    return TProposalGeneration::None;
}

int ProposalNewItemPriceType(int supplierPrice, int orderType)
{
    // Two yes/no questions pick one of four results. Setting 1 gives 5 for type 8 but 2 for type
    // 6; setting 3 gives 4 for type 7 but 3 for type 20. A setting outside 1, 2 and 5, also 0,
    // takes the second pair.
    const bool supplierTypes = orderType == 7 || orderType == 8 || orderType == 14;
    if (supplierPrice == 1 || supplierPrice == 2 || supplierPrice == 5)
        return supplierTypes ? 5 : 2;
    return supplierTypes ? 4 : 3;
}

int ProposalModifyPriceType(int supplierPrice, int orderType)
{
    // Settings below 3 pass through unchanged whatever the type. Type 14 is not in this group,
    // unlike in ProposalNewItemPriceType, so with setting 3 it gets 3 here and 4 there.
    if (supplierPrice >= 3)
        return orderType == 7 || orderType == 8 ? 4 : 3;
    return supplierPrice;
}

bool ProposalQuantityOffPackage(double quantity, double minimumOrderQuantity)
{
    // Without a minimum quantity there is no package to miss, and the division below would have a
    // zero divisor.
    if (minimumOrderQuantity == 0)
        return false;
    // The distance to the nearest whole number is measured, so a quotient a hair under 3 counts as
    // 3 too. 7.5 by 2.5 is 3 packages and fits; 5 by 2 is 2.5 and does not.
    const double packages = quantity / minimumOrderQuantity;
    // Quantities carry four decimals: a remainder below that is a whole number.
    return std::fabs(packages - std::round(packages)) > 1e-6;
}

bool IsSiteOrderType(int orderType)
{
    return orderType == 9 || orderType == 10;
}

QList<int> ProposalPrefixOrderTypes(int proposalType, const TProposalRowKinds &k, int systemType)
{
    // With no rows total is 0, so neither allSupplier nor allSite holds and the proposal's own
    // type is still offered.
    const int total = k.withSupplier + k.siteOnly + k.neither;
    const bool allSupplier = total > 0 && k.withSupplier == total;
    const bool allSite = total > 0 && k.siteOnly == total;
    QList<int> out;
    const auto add = [&out](std::initializer_list<int> types) {
        for (int t : types)
            if (!out.contains(t))
                out << t;
    };
    // Added first so that it leads the list; later add calls skip what is already there. Type 6
    // with mixed rows gives 6, 10, 9, with site rows only 10, 9, and with supplier rows only 6,
    // added by its case below.
    if (!allSupplier && !allSite)
        add({proposalType});
    // Rows with neither supplier nor site count on both sides, because they can still go to
    // either.
    const bool supplierRows = k.withSupplier > 0 || k.neither > 0;
    const bool siteRows = k.siteOnly > 0 || k.neither > 0;
    const bool installation4 = systemType == 4 && supplierRows;
    switch (proposalType) {
    case 6:
        if (siteRows)
            add({10, 9});
        else if (k.withSupplier > 0)
            add({6});
        if (installation4)
            add({7, 17});
        break;
    case 7:
        if (siteRows)
            add({9});
        else if (k.withSupplier > 0)
            add({7});
        if (installation4)
            add({6, 17});
        break;
    case 17:
        if (installation4)
            add({6, 16, 7});
        break;
    case 16:
        if (installation4)
            add({6, 17, 7});
        break;
    // These four types share one rule: type 8 with only undecided rows gives 8, 6, 7, 9, 10.
    case 8:
    case 19:
    case 20:
    case 21:
        if (supplierRows)
            add({6, 7});
        if (siteRows)
            add({9, 10});
        break;
    default:
        break;
    }
    return out;
}

QList<QPair<QString, QString>> ChunkProposalAssignments(const QList<TProposalAssignment> &pairs, int limit)
{
    QList<QPair<QString, QString>> out;
    QString items, targets;
    for (const TProposalAssignment &p : pairs) {
        const QString item = QString::number(p.itemId), target = QString::number(p.targetId);
        const int sep = items.isEmpty() ? 0 : 1;
        // The length is tested before adding, separator included, and both lists are cut at the
        // same pair. With limit 6 the items 12, 34, 56 give "12,34" (5 characters) and then "56",
        // as a third would make 8. The first pair of a chunk goes in untested, so an id as long as
        // the limit still passes.
        if (!items.isEmpty() &&
            (items.size() + sep + item.size() >= limit || targets.size() + sep + target.size() >= limit)) {
            out << qMakePair(items, targets);
            items.clear();
            targets.clear();
        }
        if (!items.isEmpty()) {
            items += u',';
            targets += u',';
        }
        items += item;
        targets += target;
    }
    // The last chunk has not been cut by the loop. Empty input leaves items empty and yields an
    // empty list.
    if (!items.isEmpty())
        out << qMakePair(items, targets);
    return out;
}

QStringList ChunkIdList(const QList<int> &ids, int limit)
{
    // The target 0 is a dummy: its list is never longer than that of the ids, so the ids alone
    // decide where the cut falls.
    QList<TProposalAssignment> pairs;
    for (int id : ids)
        pairs << TProposalAssignment{id, 0};
    QStringList out;
    for (const auto &chunk : ChunkProposalAssignments(pairs, limit))
        out << chunk.first;
    return out;
}

QString ProposalOtherSiteColumn(int siteId, const QString &code)
{
    // The name becomes a column alias inside the SQL text, which cannot be a bound parameter. Code
    // "A-1" of site 12 therefore gives "othersite_12", while "BP1" gives "othersite_BP1".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,20}$"));
    return QStringLiteral("othersite_") + (plain.match(code).hasMatch() ? code : QString::number(siteId));
}

TProposalQuery BuildProposalQuery(const TProposalFilter &f)
{
    TProposalQuery q;
    const auto param = [&q](const char *name, const QVariant &value) {
        q.params << qMakePair(QString::fromLatin1(name), value);
    };
    QStringList where{QStringLiteral("h.order_prefix is null"), QStringLiteral("h.site_id = :ownsite"),
                      QStringLiteral("o.order_state_id = 10")};
    param("ownsite", f.ownSiteId);
    if (f.orderType > 0) {
        where << QStringLiteral("h.order_type_id = :otype");
        param("otype", f.orderType);
    } else {
        where << QStringLiteral("h.order_type_id > 5");
    }
    if (f.supplierId > 0) {
        where << QStringLiteral("h.cus_id = :supplier");
        param("supplier", f.supplierId);
    }
    // Only the narrowest of article, article group and brand is applied: with an article set,
    // group and brand are ignored.
    if (f.articleId > 0) {
        where << QStringLiteral("o.art_id = :artid");
        param("artid", f.articleId);
    } else if (f.artGroupId > 0) {
        where << QStringLiteral("a.artgroup_id = :artgroup");
        param("artgroup", f.artGroupId);
    } else if (f.brandId > 0) {
        where << QStringLiteral("h.brand_id = :brand");
        param("brand", f.brandId);
    }
    if (f.supplyingSiteId > 0) {
        where << QStringLiteral("h.supplier_site_id = :supplysite");
        param("supplysite", f.supplyingSiteId);
    }
    // An impossible condition keeps the query valid, with its full set of columns but no rows.
    if (f.empty)
        where << QStringLiteral("1 = 0");
    // These three names stand in the SQL text whatever the filter, so they are bound even when
    // unused, then as null.
    param("opentype", f.openByType && f.orderType > 0 ? QVariant(f.orderType) : QVariant());
    param("sumflag1", f.otherSiteSum == 2 ? QVariant(QStringLiteral("y")) : QVariant());
    param("sumflag2", f.otherSiteSum == 1 ? QVariant(QStringLiteral("y")) : QVariant());
    QString perSite;
    for (const auto &[id, code] : f.otherSites) {
        const QString column = ProposalOtherSiteColumn(id, code);
        // Unquoted aliases ignore case, so codes "AB" and "ab" would name one column twice. The
        // first site keeps the column and the later one is left out.
        if (q.otherSiteColumns.contains(column, Qt::CaseInsensitive))
            continue;
        q.otherSiteColumns << column;
        perSite += QStringLiteral(", othersite_store(o.art_id, %1, :sumflag1, :sumflag2) %2").arg(id).arg(column);
    }
    // The per-site columns start with their own comma, so an empty perSite leaves the select list
    // intact. One arg call fills all three places in a single pass, so a percent sign in an
    // inserted text is not taken for a place marker.
    q.sql =
        QStringLiteral(
            "select o.supplier_order_id, o.supplier_order_head_id, o.art_id, a.art_number, "
            "nvl(artname(:langid, o.art_id), o.memo) description, o.memo, o.locator, o.ordered_quantity, "
            "paramsname('ART_UNIT', :langid, nvl(o.unit_id, a.art_unit_id)) unitname, "
            "nvl(o.unit_id, a.art_unit_id) unit_id, "
            "supplier_order_open(o.art_id, :opentype) supplier_order, "
            "case when h.order_type_id = 6 then freestore_mix(o.art_id, a.art_number) else "
            "freestore(o.art_id, null, null, :ownsite) end free_store, "
            "othersite_store(o.art_id, null, :sumflag1, :sumflag2) othersite_store%1, "
            "sitemove_store(o.art_id) sitemove_store, %2 hospice_q, "
            "buyer_order_open(o.art_id, :opentype) buyer_order, minstore(o.art_id, :ownsite) min_store, "
            "maxstore(o.art_id, :ownsite) max_store, c.cus_name, ss.name site_name, (select u.cus_link_name "
            "from cus_link u where u.usr_id = o.usr_id and u.deleted is null) cus_link_name, "
            "nvl(a.min_order_quantity, 0) min_order_quantity, o.order_price, "
            "round(nvl(o.order_price, 0) * nvl(o.ordered_quantity, 0), 2) order_netto, h.cus_id, "
            "h.supplier_site_id site_id, o.supply_date, o.projectguid, o.usr_id, h.order_type_id, "
            "h.order_type_id hordtype from supplier_order o join supplier_order_head h on "
            "h.supplier_order_head_id = o.supplier_order_head_id left join article a on a.art_id = o.art_id "
            "left join customer c on c.cus_id = h.cus_id left join site ss on ss.site_id = h.supplier_site_id "
            "where %3 order by c.cus_name, ss.name, a.art_number, o.supplier_order_id")
            .arg(perSite,
                 f.hospice ? QStringLiteral("nvl(hospice_quantity(a.art_number), 0)") : QStringLiteral("0"),
                 where.join(QStringLiteral(" and ")));
    return q;
}

} // namespace qiro::parts
