/*
 * Computes the money values of a sale line, inverts them into a discount, builds the stock rows'
 * query and checks a quantity against the chosen row. The two discount functions solve the margin
 * and profit formulas of SaleLineValues for the discount, so a change in one needs the other
 * changed too. SaleLineQuantityRefusal and SaleLineQuantityAvailable are tied in the same way: one
 * judges a quantity, the other gives the bound from the same limits.
 */
#include "parts/core/saleline.h"

#include <optional>

namespace qiro::parts {

namespace {

const Decimal kOne(1), kHundred(100);
const Decimal kTolerance = Decimal::FromString(QStringLiteral("0.001"));

bool slForeignRate(const Decimal &rate)
{
    return !rate.IsZero() && rate != kOne;
}

} // namespace

TSaleLineValues SaleLineValues(const TSaleLineInput &in, const TRoundFn &round)
{
    TSaleLineValues v;
    // The share of the price that is left: a discount of 10 gives 0.9. It is 1 when the unit price
    // already contains the discount, which would otherwise be taken twice.
    const Decimal keep = in.discountInPrice ? kOne : kOne - in.discount / kHundred;
    v.net = round(in.homeDecimals, in.quantity * in.unitPrice * keep);
    // The VAT comes from the rounded net, so it fits the net that is shown. The gross price below
    // is per unit, unrounded and before the discount.
    v.vat = round(in.homeDecimals, in.vatRate * v.net / kHundred);
    v.grossPrice = in.unitPrice * (kOne + in.vatRate / kHundred);
    // The rate is only a switch here. The currency values come from the currency unit price, not
    // from converting the home values, so the caller must supply that price.
    if (slForeignRate(in.rate)) {
        v.currencyNet = round(in.currencyDecimals, in.quantity * in.currencyUnitPrice * keep);
        v.currencyGrossPrice = in.currencyUnitPrice * (kOne + in.vatRate / kHundred);
        v.currencyVat = round(in.currencyDecimals, in.vatRate * v.currencyNet / kHundred);
    } else {
        v.currencyNet = v.net;
        v.currencyVat = v.vat;
        v.currencyGrossPrice = v.grossPrice;
    }
    v.cost = round(in.homeDecimals, in.quantity * in.costPrice);
    v.profit = v.net - v.cost;
    const Decimal costValue = in.quantity * in.costPrice;
    const Decimal listValue = in.quantity * in.listPrice;
    // Quantity 2, price and list price 100, discount 10, cost 60: net 180, profit 60, margin 60 /
    // 120 = 50 %, profit 60 / 200 = 30 %. A net of 0 or less leaves both percentages at their
    // initial value.
    if (v.net.Sign() > 0) {
        // An open ratio (no cost, no list value) shows as 0.
        v.marginPercent = costValue.IsZero() ? Decimal() : v.profit / costValue * kHundred;
        v.profitPercent = listValue.IsZero() ? Decimal() : v.profit / listValue * kHundred;
    }
    return v;
}

Decimal DiscountForMargin(const Decimal &listPrice, const Decimal &costPrice, const Decimal &marginPercent)
{
    if (listPrice.IsZero())
        return Decimal();
    // List 100, cost 60, margin 50: the wanted price is 90, so the discount is 10. A wanted price
    // above the list price gives a negative discount, as margin 100 gives -20.
    return (listPrice - (marginPercent + kHundred) * costPrice / kHundred) / listPrice * kHundred;
}

Decimal DiscountForProfit(const Decimal &listPrice, const Decimal &costPrice, const Decimal &profitPercent)
{
    if (listPrice.IsZero())
        return Decimal();
    // The profit is a share of the list price: list 100, cost 60, profit 30 again needs the price
    // 90 and gives 10.
    return (listPrice - (listPrice * profitPercent / kHundred + costPrice)) / listPrice * kHundred;
}

TSaleStockQuery SaleStockRowsQuery(const TSaleStockFilter &f)
{
    // The branches are joined by "union all", so each must select the same nine columns in the
    // same order; the first one names them. The part condition of the first branch stands in the
    // join and not in the where, or stocks without a store row would drop out even when all are
    // asked for.
    TSaleStockQuery q;
    const QString qty = QStringLiteral("quantity_artunit(:artid, :unitid, %1)");
    QStringList branches;
    // Own stocks of the site the user may use, those without the part too when asked.
    branches << QStringLiteral(
                    "select decode(nvl(s.quantyty, 0), 0, 1, 0) has_store, k.stock_id, 1 storetype_id, "
                    "null cus_id, s.location, %1 quantyty, k.name stockname, null sell_price, "
                    "nvl(s.storeprice, 0) storeprice from stock k left join store s on s.stock_id = "
                    "k.stock_id and s.art_id = :artid and s.cus_id is null where k.site_id = nvl(:site, "
                    "self_site) and "
                    "k.deleted is null and (nvl(s.quantyty, 0) > 0 or :can_0 = 'y')")
                    .arg(qty.arg(QStringLiteral("nvl(s.quantyty, 0)")));
    // Stores of type 9 holding the part.
    branches << QStringLiteral(
                    "select 0, s.stock_id, 9, null, s.location, %1, k.name, null, nvl(s.storeprice, 0) from "
                    "store s join stock k on k.stock_id = s.stock_id where s.art_id = :artid and "
                    "s.storetype_id = 9 and s.quantyty > 0")
                    .arg(qty.arg(QStringLiteral("s.quantyty")));
    if (!f.partNumber.isEmpty())
        // Partner stock lists holding the number.
        branches << QStringLiteral(
            "select 0, null, 10, c.hcus_id, null, i.quantity, c.site_name, i.special_price, 0 from hospice_items "
            "i join hospice_head h on h.hhead_id = i.hhead_id join hospice_customer c on c.hcus_id = h.hcus_id "
            "where upper(i.zentho_code) = upper(:art_number) and i.quantity > 0");
    if (f.consignment)
        // Consignment stock at partners of the site.
        branches
            << QStringLiteral(
                   "select 0, null, 6, s.cus_id, s.location, %1, get_cus_name_by_id(s.cus_id), null, "
                   "nvl(s.storeprice, 0) from store s where s.art_id = :artid and s.storetype_id = 6 and "
                   "s.site_id = nvl(:site, self_site) and s.quantyty > 0")
                   .arg(qty.arg(QStringLiteral("s.quantyty")));
    if (f.customerId > 0)
        // The customer's own stock held here.
        branches
            << QStringLiteral(
                   "select 0, s.stock_id, 3, s.cus_id, s.location, %1, k.name, null, nvl(s.storeprice, 0) "
                   "from store s join stock k on k.stock_id = s.stock_id where s.art_id = :artid and "
                   "s.cus_id = :cusid and k.site_id = nvl(:site, self_site) and (s.quantyty > 0 or :can_0 = "
                   "'y')")
                   .arg(qty.arg(QStringLiteral("s.quantyty")));
    if (!f.linkName.isEmpty())
        // The free stock of the linked database.
        branches << QStringLiteral(
            "select 0, null, 9, null, null, l.quantity, :linkname, null, 0 from linked_free_store l join article a "
            "on upper(a.art_number) = upper(l.art_number) where a.art_id = :artid and l.quantity > 0");
    // The free stock at every other site, named as the desk names its sites.
    branches << QStringLiteral(
        "select 0, null, 9, null, null, freestore(:artid, null, null, t.site_id), nvl(t.site_name, t.name), "
        "null, 0 from site t where t.site_id <> nvl(:site, self_site) and t.deleted is null and "
        "freestore(:artid, null, null, t.site_id) > 0");
    // Sorted by has_store, store type and name. has_store is 1 for a stock holding nothing, so the
    // empty stocks come last.
    q.sql = QStringLiteral("select * from (") + branches.join(QStringLiteral(" union all ")) +
            QStringLiteral(") order by 1, 3, 7");
    // These four are named in the branches that are there for every filter. A null site makes nvl
    // fall back to self_site.
    q.params = {{QStringLiteral("artid"), f.partId},
                {QStringLiteral("site"), f.siteId > 0 ? QVariant(f.siteId) : QVariant()},
                {QStringLiteral("unitid"), f.unitId > 0 ? QVariant(f.unitId) : QVariant()},
                {QStringLiteral("can_0"), f.allStocks ? QStringLiteral("y") : QString()}};
    // Each optional parameter is added under the same condition as the branch that names it; keep
    // the two in step, or the text and the list no longer match.
    if (!f.partNumber.isEmpty())
        q.params.append({QStringLiteral("art_number"), f.partNumber});
    if (f.customerId > 0)
        q.params.append({QStringLiteral("cusid"), f.customerId});
    if (!f.linkName.isEmpty())
        q.params.append({QStringLiteral("linkname"), f.linkName});
    return q;
}

int SaleLineQuantityRefusal(const TSaleQuantityCheck &c)
{
    if (!c.rowsPresent || c.quantity.Sign() <= 0)
        return 0;
    const bool elsewhere = c.storeType == kStoreElsewhere || c.storeType == kStorePartnerList;
    if (!elsewhere) {
        // A limit other than 0 replaces the row's quantity and is compared without tolerance; its
        // sign does not matter.
        if (c.quantityLimit.IsZero() ? c.quantity - c.rowQuantity > kTolerance
                                     : c.quantity.Abs() > c.quantityLimit.Abs())
            return 1004387;
        if (c.storeType != kStoreCustomerOwn && c.quantity - c.freeQuantity > kTolerance)
            return 1004387;
    }
    // With 10 free and a minimum of 4, a quantity of 7 is 1 over: a warning with the right, else a
    // refusal. This also applies to rows elsewhere, which skip the stock checks above.
    if (c.storeType != kStoreCustomerOwn && c.quantity - (c.freeQuantity - c.serviceMinimum) > kTolerance)
        return c.mayUnderServiceMinimum ? 1011677 : 1003627;
    return 0;
}

Decimal SaleLineQuantityAvailable(const TSaleQuantityCheck &c)
{
    const bool elsewhere = c.storeType == kStoreElsewhere || c.storeType == kStorePartnerList;
    const bool customerOwn = c.storeType == kStoreCustomerOwn;
    std::optional<Decimal> most;
    // Keeps the smallest bound. Row 8, free 10 and minimum 4 give 6 without the right to go under
    // the minimum, and 8 with it.
    const auto bound = [&most](const Decimal &v) {
        if (!most || v < *most)
            most = v;
    };
    if (!elsewhere) {
        bound(c.quantityLimit.IsZero() ? c.rowQuantity : c.quantityLimit.Abs());
        if (!customerOwn)
            bound(c.freeQuantity);
    }
    if (!customerOwn && !c.mayUnderServiceMinimum)
        bound(c.freeQuantity - c.serviceMinimum);
    // No bound is set for a row elsewhere when the minimum may be undercut; the free stock then
    // answers. Free 3 with minimum 5 would give -2 and becomes 0.
    const Decimal result = most.value_or(c.freeQuantity);
    return result.Sign() < 0 ? Decimal() : result;
}

} // namespace qiro::parts
