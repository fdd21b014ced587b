/*
 * Assembles the SQL text of a parts sales report and binds the values that text names.
 * PartSalesSql picks the text by query; the summing invoice queries wrap invoiceItems, which
 * yields one row per invoice item and carries the receipt rule and the user's filter, in an outer
 * select that groups those rows as x. The voucher list puts the same filter on its own tables. The
 * fragments are joined as plain text, so they depend on shared table aliases (i, ii, h, t, x) and
 * on the blanks at their ends.
 */
#include "parts/core/partsales.h"

#include <QDateTime>
#include <QMetaType>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace qiro::parts {

namespace {

QString idList(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(u',');
}

// The list must not be empty, since "in ()" is not valid SQL; both uses in PartSalesCondition
// check this first. {4} gives "= 4" and {4,7} gives "in (4,7)".
QString idCondition(const QString &column, const QList<int> &ids)
{
    return ids.size() == 1 ? column + QStringLiteral(" = ") + QString::number(ids.first())
                           : column + QStringLiteral(" in (") + idList(ids) + u')';
}

bool invoices(const TPartSalesFilter &f)
{
    return f.kind == psrInvoices;
}

// With receipts made at the cash desk, a receipt counts once it is paid (its cash
// document, or its cashier), unless the unpaid ones are asked for.
QString receiptRule(const char *paid)
{
    // An item passes when any one of the four tests holds: the cash desk setting is off, unpaid
    // receipts are asked for, the prefix is not marked as a receipt's, or the paid column is
    // filled. The max() turns a prefix without a row into null, so such an invoice passes too.
    return QStringLiteral(" and (system_flg_value('paragon_create_from_cashier') is null or :pnotpaid_paragon is not "
                          "null or (select max(p.is_receipt) from prefix p where p.prefix_value = i.prefix) is null "
                          "or %1 is not null)")
        .arg(QLatin1String(paid));
}

const char *const proforma = " and i.proforma is null";
// Unless the flag is set, an item counts only once it has a store movement. The text needs
// inv_item under the alias ii, also in the item query that appends it directly.
const char *const storedOnly = " and (:pnot_stored_too is not null or ii.storemove_id is not null)";

// The invoice items with a part of invoices and receipts, of the site, narrowed by the
// filter; `joined` adds tables (", t x") and their join conditions ("x.a = ii.b and ").
QString invoiceItems(const TPartSalesFilter &f, bool excludeProforma, bool stored, const char *paid,
                     const char *tables = "", const char *joins = "")
{
    // The joins text has to end in "and " because ii.inv_id follows it at once. A null :psite_id
    // switches the site test off.
    QString sql = QStringLiteral("from invoice i, inv_item ii%1 where %2ii.inv_id = i.inv_id and ii.art_id is not "
                                 "null and i.inv_type_id in (1, 2) and (:psite_id is null or i.site_id = :psite_id)")
                      .arg(QLatin1String(tables), QLatin1String(joins));
    if (excludeProforma)
        sql += QLatin1String(proforma);
    if (stored)
        sql += QLatin1String(storedOnly);
    // The fragment ends inside its where clause, so a caller may append further "and" terms before
    // closing the bracket, as the new-car query does.
    return sql + receiptRule(paid) + u' ' + PartSalesCondition(f);
}

const char *const netAndPurchase =
    "nvl(ii.netto, 0) netto, nvl(invitem_elabe(ii.invitem_id, ii.temptype_id, ii.quantity, null, null), 0) supl_value";
// These sums read x.netto and x.supl_value, so an inner select using them must supply both columns
// and be named x.
const char *const sums = "sum(x.netto) netto, sum(x.supl_value) supl_value, sum(x.netto) - sum(x.supl_value) "
                         "abs_rabbat, rabbat_percent(sum(x.netto), sum(x.supl_value)) akt_rabbat";
// The category of an invoice: its type, the dealer flag of its customer's types and the
// job type of its prefix.
const char *const category =
    "invoice_category(i.inv_type_id, (select max(t.dealer_flag) from custype_link cl, custype t where cl.cus_id = "
    "i.cus_id and cl.deleted is null and t.custype_id = cl.custype_id), (select max(p.job_type_id) from prefix p "
    "where p.prefix_value = i.prefix))";

} // namespace

QString PartSalesCondition(const TPartSalesFilter &f)
{
    QStringList terms;
    // A voucher is matched through its car: the payer of that car stands for the customer.
    const QString customer = invoices(f) ? QStringLiteral("i.cus_id")
                                         : QStringLiteral("(select r.payer from car r where r.car_id = h.car_id)");
    // The first criterion that applies wins and the others are ignored: customer 7 with partners
    // {8,9} gives "i.cus_id = 7". Several partners with an empty list fall through to the customer
    // types.
    if (f.customerId > 0)
        terms << customer + QStringLiteral(" = ") + QString::number(f.customerId);
    else if (f.severalPartners && !f.partnerIds.isEmpty())
        terms << idCondition(customer, f.partnerIds);
    else if (!f.customerTypeIds.isEmpty())
        terms << QStringLiteral("exists (select 1 from custype_link cl where cl.cus_id = ") + customer +
                     QStringLiteral(" and cl.deleted is null and ") +
                     idCondition(QStringLiteral("cl.custype_id"), f.customerTypeIds) + u')';
    // For invoices the make is tested on the invoice as a whole, so all its items stay in; for
    // vouchers it is tested on the item's own brand.
    if (!f.brandIds.isEmpty()) {
        QStringList brands;
        for (int b : f.brandIds)
            brands << (invoices(f) ? QStringLiteral("is_invoice_brand(i.inv_id, %1) is not null")
                                   : QStringLiteral("is_brand_brand(t.brand_id, %1) is not null"))
                          .arg(b);
        // Several makes need the brackets, because "and" binds tighter than "or" and the other
        // terms would otherwise apply to one make only.
        terms << (brands.size() == 1 ? brands.first() : u'(' + brands.join(QStringLiteral(" or ")) + u')');
    }
    // :fromdate and :todate appear under the same isValid() tests by which PartSalesSql binds
    // them; text and values must change together.
    const QString date = invoices(f) ? QStringLiteral("i.perform_date") : QStringLiteral("h.voucher_date");
    if (f.from.isValid())
        terms << date + QStringLiteral(" >= :fromdate");
    if (f.to.isValid())
        terms << date + QStringLiteral(" <= :todate");
    // The leading "and" means the result can only follow an existing condition.
    return terms.isEmpty() ? QString() : QStringLiteral("and ") + terms.join(QStringLiteral(" and "));
}

TPartsSql PartSalesSql(TPartSalesQuery query, const TPartSalesFilter &f)
{
    TPartsSql q;
    const QString net = QLatin1String(netAndPurchase);
    const QString totals = QLatin1String(sums);
    const QString cat = QLatin1String(category);
    switch (query) {
    case psqCategories:
        // The inner select has a row per item, so an invoice with three items comes three times;
        // count(distinct) still counts it once.
        q.sql = QStringLiteral("select x.invcat_id, invoice_category_name(x.invcat_id, :langid, :pultname) invcat, ") +
                totals + QStringLiteral(", count(distinct x.inv_id) db from (select i.inv_id, ") + cat +
                QStringLiteral(" invcat_id, ") + net + u' ' + invoiceItems(f, true, true, "i.cashier_id") +
                QStringLiteral(") x group by x.invcat_id order by x.invcat_id");
        break;
    case psqNewCar:
        // Without a group by this returns exactly one row, even when nothing matches; the sums are
        // then null and the count is 0.
        q.sql = QStringLiteral("select ") + totals + QStringLiteral(", count(distinct x.inv_id) db from (select i.inv_id, ") +
                net + u' ' + invoiceItems(f, true, true, "i.cash_doc_guid") +
                QStringLiteral(" and i.inv_type_id = 2 and exists (select 1 from workform w, prefix p where w.wkf_id "
                               "= i.wkf_id and p.prefix_value = w.wkf_prefix and p.ncar_prefix is not null)) x");
        break;
    case psqPartGroups:
        q.sql = QStringLiteral("select x.code, nvl(paramsname('ARTGROUP', :langid, x.artgroup_id), x.description) "
                               "name, ") +
                totals + QStringLiteral(" from (select g.artgroup_id, g.code, g.description, ") + net + u' ' +
                invoiceItems(f, true, true, "i.cashier_id", ", article a, artgroup g",
                             "a.art_id = ii.art_id and g.artgroup_id = a.artgroup_id and ") +
                QStringLiteral(") x group by x.artgroup_id, x.code, x.description order by x.code");
        break;
    case psqMarginGroups:
        // An article's own margin comes first and its part group's margin stands in when it has
        // none. Both switches are false here, so proforma invoices and items without a store
        // movement are included.
        q.sql = QStringLiteral("select x.code, nvl(paramsname('MARGIN', :langid, x.margin_id), x.description) name, ") +
                totals + QStringLiteral(" from (select m.margin_id, m.code, m.description, ") + net + u' ' +
                invoiceItems(f, false, false, "i.cashier_id", ", article a, margin m",
                             "a.art_id = ii.art_id and m.margin_id = nvl(a.margin_id, "
                             "get_artgroup_margin(a.artgroup_id)) and ") +
                QStringLiteral(") x group by x.margin_id, x.code, x.description order by x.code");
        break;
    case psqInvoices:
        // All item rows of an invoice share the number, customer, category and user name, so
        // grouping by these with the id leaves one row per invoice.
        q.sql = QStringLiteral("select x.inv_id, x.inv_number, x.cus_name, ") + totals +
                QStringLiteral(", invoice_category_name(x.invcat_id, :langid, :pultname) invcat, x.username from "
                               "(select i.inv_id, nvl(i.filing_prefix, prefix_str(i.prefix, i.inv_year, "
                               "i.inv_serial, null)) inv_number, (select c.cus_name from customer c where c.cus_id = "
                               "i.cus_id) cus_name, get_user_name(i.usr_id) username, ") +
                cat + QStringLiteral(" invcat_id, ") + net + u' ' + invoiceItems(f, true, true, "i.cash_doc_guid") +
                QStringLiteral(") x group by x.inv_id, x.inv_number, x.cus_name, x.invcat_id, x.username order by "
                               "x.inv_number");
        break;
    case psqInvoiceItems:
        // The purchase value takes its sign from the item's quantity and its size from the store
        // movement: quantity -2, movement 2, multiplier 1 and price 10 give -1 * abs(2 * 1 * 10) =
        // -20. Of the filter, only the language and the not-stored flag reach this query.
        q.sql = QStringLiteral(
                    "select nvl(ii.art_number, artnumber(ii.art_id)) art_number, nvl(ii.art_name, "
                    "artname(:langid, ii.art_id)) art_name, nvl(ii.quantity, 0) * nvl(ii.q_multiplayer, 1) quantity, "
                    "unitname(:langid, ii.art_id) unitname, nvl(ii.netto, 0) netto, (case when ii.quantity < 0 then "
                    "-1 else 1 end) * abs(nvl((select sm.quantity from storemove sm where sm.storemove_id = "
                    "inv_storemove_id(ii.invitem_id)), 0) * nvl(ii.q_multiplayer, 1) * "
                    "nvl(certifiedpurchprice(inv_storemove_id(ii.invitem_id), null, null, null), 0)) supl_value "
                    "from inv_item ii where ii.inv_id = :inv_id and ii.art_id is not null") +
                QLatin1String(storedOnly) + QStringLiteral(" order by ii.item_no, ii.invitem_id");
        break;
    case psqVouchers:
        // The aliases h and t are those PartSalesCondition uses for vouchers. h.car_id is grouped
        // because the customer subselect reads it, and "order by 2" sorts by the voucher number.
        q.sql = QStringLiteral(
                    "select h.voucher_id, prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial, null) "
                    "voucher_number, (select c.cus_name from car r, customer c where r.car_id = h.car_id and "
                    "c.cus_id = r.payer) cus_name, sum(nvl(t.value, 0)) netto, get_user_name(h.user_id) username "
                    "from internal_voucher_head h, internal_voucher_item t where t.voucher_id = h.voucher_id and "
                    "t.art_id is not null and h.internal_voucher_type_id = 2 and (:psite_id is null or h.site_id = "
                    ":psite_id) ") +
                PartSalesCondition(f) +
                QStringLiteral(" group by h.voucher_id, h.voucher_prefix, h.voucher_year, h.voucher_serial, h.car_id, "
                               "h.user_id order by 2");
        break;
    case psqVoucherItems:
        q.sql = QStringLiteral("select artnumber(t.art_id) art_number, artname(:langid, t.art_id) art_name, "
                               "nvl(t.quantity, 0) quantity, nvl(t.unitname, unitname(:langid, t.art_id)) unitname, "
                               "nvl(t.value, 0) netto from internal_voucher_item t where t.voucher_id = :voucher_id "
                               "and t.art_id is not null order by t.item_no, t.item_id");
        break;
    }
    // The SQL tests flags with "is null", so an unset flag has to be a null; a text such as "n"
    // would count as set.
    const auto flag = [](bool set) {
        return set ? QVariant(QStringLiteral("y")) : QVariant(QMetaType(QMetaType::QString));
    };
    // The two item queries are chosen by their document's id, which is not bound here, and their
    // texts name neither site nor dates.
    const bool items = query == psqInvoiceItems || query == psqVoucherItems;
    if (!items) {
        // Site 0 is bound as a typed null, which the text reads as every site.
        q.params.insert(QStringLiteral("psite_id"),
                        f.siteId > 0 ? QVariant(f.siteId) : QVariant(QMetaType(QMetaType::Int)));
        if (f.from.isValid())
            q.params.insert(QStringLiteral("fromdate"), f.from.startOfDay());
        // The last day ends at 23:59:59.000, so documents with a time of day on that date are
        // still included.
        if (f.to.isValid())
            q.params.insert(QStringLiteral("todate"), f.to.endOfDay().addMSecs(-999));
    }
    // From here on the text itself decides what is bound: margin groups, for instance, lack
    // :pnot_stored_too and get no value for it.
    if (q.sql.contains(QLatin1String(":langid")))
        q.params.insert(QStringLiteral("langid"), f.languageId);
    if (q.sql.contains(QLatin1String(":pultname")))
        q.params.insert(QStringLiteral("pultname"), f.counterName);
    if (q.sql.contains(QLatin1String(":pnotpaid_paragon")))
        q.params.insert(QStringLiteral("pnotpaid_paragon"), flag(f.notPaidReceipts));
    if (q.sql.contains(QLatin1String(":pnot_stored_too")))
        q.params.insert(QStringLiteral("pnot_stored_too"), flag(f.notStoredToo));
    return q;
}

QVariant PartSalesMarginPercent(double net, double purchase)
{
    if (net == 0)
        return QVariant();
    // Scaling by 10000 before rounding keeps two places: net 300 and purchase 200 give 3333.33,
    // then 3333, then 33.33.
    return std::round((net - purchase) / net * 10000.0) / 100.0;
}

} // namespace qiro::parts
