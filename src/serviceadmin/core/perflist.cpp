/*
 * Builds the SQL of the workers' and receptionists' performance lists as lines of text, and adds
 * up the rows of the payer list. The statements join branches for invoices, internal vouchers and
 * delivery notes, each giving the same columns in the same order. In the workers' lists plSource
 * supplies a branch's tables and joins, while plHours and plValue supply the figures.
 * PerfListFilters and PerfListWorkerCondition come first: their texts begin with " and " and are
 * hung onto a branch's where clause. Running the statements and binding their parameters is left
 * to the caller.
 */
#include "serviceadmin/core/perflist.h"

#include "framework/sqlbuilders.h"

namespace qiro::serviceadmin {

namespace {

// A worker's part of a labour item is his booked time over the item's quantity.
const char *const plShare = "abs(nvl(l.inv_time, 0) / t.quantity)";

QString plHours()
{
    // The quantity cancels out unless there is a multiplier: quantity 2 and booked time 1.5 give 2
    // * 1 * 0.75 = 1.5 hours. The share is absolute, so the sign comes from the quantity, and a
    // credited line of -2 with -1.5 gives -1.5. Aliases l and t must be in the from clause, and
    // the branch must keep out a zero quantity, which would divide by zero.
    return QStringLiteral("t.quantity * nvl(t.q_multiplayer, 1) * ") + QLatin1String(plShare);
}

// Invoices and delivery notes: free labour at its list price when asked (:nullprice).
QString plListedValue()
{
    // With :nullprice 'y', price 0, list price 100 and quantity 2, a worker with booked time 1
    // gets 200 * 0.5 = 100. Any other :nullprice, null included, takes the net value.
    return QStringLiteral("(case when :nullprice = 'y' and nvl(t.price, 0) = 0 then nvl(t.list_price, 0) * t.quantity "
                          "else nvl(t.netto, 0) end) * ") +
           QLatin1String(plShare);
}

// Internal vouchers keep their net value.
QString plNetValue()
{
    return QStringLiteral("nvl(t.netto, 0) * ") + QLatin1String(plShare);
}

// With receipts made at the cash desk, an invoice on a receipt prefix counts once it is
// paid (its cash document, or its cashier), unless the unpaid ones are asked for.
QString plReceiptRule(const char *paid)
{
    // One true term is enough for the invoice to count. The max keeps the subselect to a single
    // row and gives null for a prefix that is not in the table, so such an invoice counts as well.
    // The outer brackets are needed because the text follows an "and". Statements using it must
    // bind :pnotpaid_paragon.
    return QStringLiteral("(system_flg_value('paragon_create_from_cashier') is null or :pnotpaid_paragon is not null or "
                          "(select max(p.is_receipt) from prefix p where p.prefix_value = i.inv_prefix) is null or "
                          "%1 is not null)")
        .arg(QLatin1String(paid));
}

// The workshop kind of an item's job type.
const char *const plKind = "nvl((select max(wt.bmi_work_type_id) from work_type wt where wt.worktype_id = t.wjobtype), 0)";

// The last kind takes part in the payer list only, where it complements plVouchers.
enum PlBranch
{
    plInvoices,
    plVouchers,
    plDeliveries,
    plSellVouchers // internal vouchers whose prefix prints the selling price
};

// The tables and the fixed conditions of a branch's labour lines with their workers; in
// the payer list the internal vouchers are split by their prefix.
struct PlSource
{
    // The where text includes the keyword, so further conditions can simply be added behind it.
    // The number is the expression shown for the document, and groupNumber holds the plain columns
    // that a group by needs for it.
    QString from, where, number, groupNumber;
};

// The paid column matters to the invoice branch alone; the others ignore it.
PlSource plSource(PlBranch branch, TPerfListColumns kind, const char *paid = "i.cash_doc_guid")
{
    const bool payer = kind == TPerfListColumns::PayerType;
    switch (branch) {
    case plInvoices:
        // Invoices marked as proforma or with shipment_invoice set stay out; delivery notes are
        // read in a branch of their own. The payer list also groups by the insurer, because
        // plPayer reads that column in the select.
        return {QStringLiteral("from cus_link c, workform w, labour_worker l, inv_item t, invoice i, car"),
                QStringLiteral("where w.wkf_id = i.wkf_id and c.cus_link_id = l.cus_link_id and l.invitem_id = "
                               "t.invitem_id and t.inv_id = i.inv_id and car.car_id = w.car_id and t.quantity <> 0 and "
                               "t.booked = 2 and i.inv_type_id = 2 and i.proforma is null and i.shipment_invoice is null "
                               "and ") +
                    plReceiptRule(paid),
                QStringLiteral("i.filing_prefix"),
                payer ? QStringLiteral("i.filing_prefix, i.insurance_id") : QStringLiteral("i.filing_prefix")};
    case plVouchers:
    case plSellVouchers:
        // Both voucher kinds share this text. In the payer list they join the prefix table and
        // differ only in whether print_sellprice is set, so a voucher falls into exactly one of
        // them. The prefix list has no join and takes all vouchers in one branch.
        return {QStringLiteral("from cus_link c, workform w, labour_worker l, internal_voucher_item t, "
                               "internal_voucher_head i, car") +
                    (payer ? QStringLiteral(", prefix p") : QString()),
                QStringLiteral("where w.wkf_id = i.wkf_id and c.cus_link_id = l.cus_link_id and l.intvitem_id = "
                               "t.item_id and t.voucher_id = i.voucher_id and car.car_id = w.car_id and t.quantity <> 0 "
                               "and t.witemtype = 2 and i.internal_voucher_type_id = 2") +
                    (!payer ? QString()
                     : branch == plSellVouchers
                         ? QStringLiteral(" and p.prefix_value = i.voucher_prefix and p.print_sellprice is not null")
                         : QStringLiteral(" and p.prefix_value = i.voucher_prefix and p.print_sellprice is null")),
                QStringLiteral("prefix_str(i.voucher_prefix, i.voucher_year, i.voucher_serial)"),
                QStringLiteral("i.voucher_prefix, i.voucher_year, i.voucher_serial") +
                    (payer ? QStringLiteral(", p.wptype_id, p.print_sellprice") : QString())};
    // Leaves the switch for the delivery note source returned below it.
    case plDeliveries:
        break;
    }
    return {QStringLiteral("from cus_link c, workform w, labour_worker l, shipment_item t, shipment_head i, car"),
            QStringLiteral("where w.wkf_id = i.wkf_id and c.cus_link_id = l.cus_link_id and l.shitem_id = t.sh_item_id "
                           "and t.shipment_id = i.shipment_id and car.car_id = w.car_id and t.quantity <> 0 and "
                           "t.workitem_type = 2"),
            QStringLiteral("prefix_str(i.shipment_prefix, i.shipment_year, i.shipment_serial)"),
            QStringLiteral("i.shipment_prefix, i.shipment_year, i.shipment_serial")};
}

QString plValue(PlBranch branch)
{
    // Vouchers printed at the selling price are valued by inv_netto instead of netto, with the
    // same share per worker.
    if (branch == plSellVouchers)
        return QStringLiteral("nvl(t.inv_netto, 0) * ") + QLatin1String(plShare);
    return branch == plVouchers ? plNetValue() : plListedValue();
}

const QString &plFilter(const TPerfListFilters &filters, PlBranch branch)
{
    // Both voucher kinds use the one voucher filter. The result refers into filters, which must
    // therefore outlive it.
    return branch == plInvoices ? filters.invoice : branch == plDeliveries ? filters.delivery : filters.voucher;
}

// The payer type of a branch's document: an invoice is the customer's or, with an
// insurer, the insurer's; an internal voucher its prefix's; a delivery note the customer's.
QString plPayer(PlBranch branch, TPerfListColumns kind)
{
    switch (branch) {
    case plInvoices:
        // Without an insurer the invoice is payer type 1, with one it is type 4.
        return QStringLiteral("(case when i.insurance_id is null then 1 else 4 end)");
    case plVouchers:
    case plSellVouchers:
        // The first form needs the prefix table as p in the from clause, which the payer list's
        // voucher branches have. The prefix list lacks that join and looks the type up in a
        // subselect, where a missing prefix gives null.
        return kind == TPerfListColumns::PayerType
                   ? QStringLiteral("get_workform_paytype(p.wptype_id, p.print_sellprice)")
                   : QStringLiteral("(select max(p.wptype_id) from prefix p where p.prefix_value = i.voucher_prefix)");
    case plDeliveries:
        break;
    }
    return QStringLiteral("1");
}

QList<PlBranch> plBranches(TPerfListColumns kind)
{
    // The fourth branch is needed here because plSource limits plVouchers to prefixes without a
    // selling price in this list; leaving it out would lose the other vouchers.
    if (kind == TPerfListColumns::PayerType)
        return {plInvoices, plVouchers, plDeliveries, plSellVouchers};
    return {plInvoices, plVouchers, plDeliveries};
}

// The payer list names the site parameter in its branches; it is never given a value.
QString plSiteTerm(TPerfListColumns kind)
{
    return kind == TPerfListColumns::PayerType ? QStringLiteral(" and (i.site_id = :psite or :psite is null)")
                                               : QString();
}

} // namespace

TPerfListFilters PerfListFilters(bool hasFrom, bool hasTo, const QString &brandCondition, int site)
{
    // Writes the same conditions for a given date column. A date parameter appears only when its
    // flag is set, so :pfrom and :pto must be bound exactly when they were asked for.
    const auto terms = [&](const char *date) {
        QString text;
        if (hasFrom)
            text += QStringLiteral(" and %1 >= :pfrom").arg(QLatin1String(date));
        if (hasTo)
            text += QStringLiteral(" and %1 <= :pto").arg(QLatin1String(date));
        // The brand condition goes in as it stands: it must come without a leading "and", bring
        // its own brackets around an "or", and use only aliases known to every statement the
        // filter is added to.
        if (!brandCondition.isEmpty())
            text += QStringLiteral(" and ") + brandCondition;
        // A site of zero or less means no restriction.
        if (site > 0)
            text += QStringLiteral(" and i.site_id = ") + QString::number(site);
        return text;
    };
    // Vouchers are dated by voucher_date, the other two documents by create_date.
    return {terms("i.create_date"), terms("i.voucher_date"), terms("i.create_date")};
}

QString PerfListWorkerCondition(int worker, int workerGroup, TPerfListColumns kind)
{
    // A single worker takes precedence over a group; with neither, the condition is empty and all
    // workers are listed.
    if (worker > 0)
        return QStringLiteral(" and l.cus_link_id = ") + QString::number(worker);
    if (workerGroup <= 0)
        return QString();
    // The lists test group membership differently: this one reads the link table, the other asks a
    // database function.
    if (kind == TPerfListColumns::PayerType)
        return QStringLiteral(" and l.cus_link_id in (select cus_link_id from custype_link where custype_id = ") +
               QString::number(workerGroup) + u')';
    return QStringLiteral(" and is_cus_link_in_custype( l.cus_link_id, ") + QString::number(workerGroup) +
           QStringLiteral(") <> 0");
}

QStringList PerfListPrefixSql(const TPerfListFilters &filters, TPerfListColumns kind)
{
    // Lists the payer types found in the period, in the form PerfListDetailSql takes as keys. The
    // plain union removes types that turn up in several branches. Vouchers need one branch here,
    // since the payer type is worked out from the prefix whether or not it prints a selling price.
    // The receipt rule is not applied, so a type can be listed for which the detail statement
    // finds no lines.
    if (kind == TPerfListColumns::PayerType)
        return {QStringLiteral("select distinct x.prefix_value, paramsname('WORKFORM_PAYTYPE', def_language, "
                               "x.prefix_value) description from ("),
                QStringLiteral("select ") + plPayer(plInvoices, kind) +
                    QStringLiteral(" prefix_value from invoice i, inv_item t, workform w"),
                QStringLiteral("where t.inv_id = i.inv_id and t.booked = 2 and w.wkf_id = i.wkf_id and "
                               "i.shipment_invoice is null") +
                    filters.invoice,
                QStringLiteral("union"),
                QStringLiteral("select ") + plPayer(plVouchers, kind) +
                    QStringLiteral(" from internal_voucher_head i, prefix p, internal_voucher_item t, workform w"),
                QStringLiteral("where p.prefix_value = i.voucher_prefix and t.voucher_id = i.voucher_id and "
                               "t.witemtype = 2 and w.wkf_id = i.wkf_id") +
                    filters.voucher,
                QStringLiteral("union"),
                QStringLiteral("select 1 from shipment_head i, shipment_item t, workform w"),
                QStringLiteral("where t.shipment_id = i.shipment_id and t.workitem_type = 2 and w.wkf_id = i.wkf_id") +
                    filters.delivery,
                QStringLiteral(") x order by 1")};
    // The prefix list collects the prefixes of workforms that have any of the three documents,
    // without looking at labour items.
    return {QStringLiteral("select w.wkf_prefix prefix_value from workform w, invoice i"),
            QStringLiteral("where w.wkf_id = i.wkf_id and i.shipment_invoice is null") + filters.invoice,
            QStringLiteral("union"),
            QStringLiteral("select w.wkf_prefix from workform w, internal_voucher_head i"),
            QStringLiteral("where w.wkf_id = i.wkf_id") + filters.voucher,
            QStringLiteral("union"),
            QStringLiteral("select w.wkf_prefix from workform w, shipment_head i"),
            QStringLiteral("where w.wkf_id = i.wkf_id") + filters.delivery,
            QStringLiteral("order by 1")};
}

// Gives a row per worker and document, with two summed columns for each key. All branches must
// produce the same columns in the same order, because they are joined by union.
QStringList PerfListDetailSql(const QStringList &keys, const QString &workerCondition, const TPerfListFilters &filters,
                              TPerfListColumns kind)
{
    const bool payer = kind == TPerfListColumns::PayerType;
    QStringList sql;
    for (PlBranch branch : plBranches(kind)) {
        const PlSource source = plSource(branch, kind);
        // Both voucher kinds are marked 'v', so the reader of the rows sees no difference between
        // them.
        const char vtype = branch == plInvoices ? 'i' : branch == plDeliveries ? 's' : 'v';
        // The same expression is shown in the row and compared with each key below.
        const QString key = payer ? plPayer(branch, kind) : QStringLiteral("w.wkf_prefix");
        if (!sql.isEmpty())
            sql << QStringLiteral("union");
        sql << QStringLiteral("select c.cus_link_name, c.cus_link_id, %1 szsz, '%2' vtype, %3 %4, car.lic_plate_num")
                   .arg(source.number, QChar::fromLatin1(vtype), key,
                        payer ? QStringLiteral("wptype_id") : QStringLiteral("wkf_prefix"));
        // Keys "1" and "4" give ido0 and ft0 for payer type 1, ido1 and ft1 for type 4. A line
        // that does not match adds zero, so the row stays and the columns keep their places.
        for (int n = 0; n < keys.size(); ++n) {
            // A payer type is a number, a prefix a quoted literal.
            bool isNumber = false;
            const int type = keys.at(n).toInt(&isNumber);
            // A payer key that is not a number is compared with -1, which keeps the statement
            // valid and the column numbering intact. Quotes in a prefix are escaped because it is
            // written as a literal.
            const QString same = payer ? QStringLiteral("%1 = %2").arg(key).arg(isNumber ? type : -1)
                                       : QStringLiteral("w.wkf_prefix = '") + EscapeSqlQuotes(keys.at(n)) + u'\'';
            // Each arg call fills the lowest markers still open, so the order of the calls must
            // follow the marker numbers. The key's index fills both %3 markers and ties the hours
            // column to its value column.
            sql << QStringLiteral(", sum(case when %1 then %2 else 0 end) ido%3, sum(case when %1 then %4 else 0 end) ft%3")
                       .arg(same, plHours())
                       .arg(n)
                       .arg(plValue(branch));
        }
        sql << source.from << source.where + plSiteTerm(kind) << workerCondition + plFilter(filters, branch);
        // Lists the plain columns behind the selected expressions, since the database refuses a
        // selected column that is neither grouped nor summed.
        sql << QStringLiteral("group by c.cus_link_name, %1, c.cus_link_id, w.wkf_prefix, car.lic_plate_num")
                   .arg(source.groupNumber);
    }
    // Sorted by position: worker name, worker id, document number.
    sql << QStringLiteral("order by 1, 2, 3");
    return sql;
}

// Totals hours and values per payer type, split by the workshop kind of the job: kind 1 goes to
// ido1 and ft1, kind 2 to ido2 and ft2. Other kinds, and items without one, add zero to both, so
// they are missing from the totals as well. Needs :langid for the names of the payer types.
QStringList PerfListPayerSql(const QString &workerCondition, const TPerfListFilters &filters, TPerfListColumns kind)
{
    QStringList sql{QStringLiteral("select wptype_id, paramsname('WORKFORM_PAYTYPE', :langid, wptype_id) wptype, "
                                   "sum(ido1) ido1, sum(ft1) ft1, sum(ido2) ido2, sum(ft2) ft2, sum(ido1) + sum(ido2) "
                                   "ido, sum(ft1) + sum(ft2) ft from ("),
                    };
    const QString workshop = QLatin1String(plKind);
    const bool payer = kind == TPerfListColumns::PayerType;
    for (PlBranch branch : plBranches(kind)) {
        const PlSource source = plSource(branch, kind);
        QString items;
        // On invoices, lines with an article and lines of temptype 8 are not counted here; the
        // other branches have no such test.
        if (branch == plInvoices)
            items = QStringLiteral(" and t.art_id is null and nvl(t.temptype_id, 0) <> 8");
        // The payer list counts the delivery notes of the own site, and names the site
        // parameter in its other branches.
        if (payer)
            items += branch == plDeliveries ? QStringLiteral(" and i.site_id = self_site") : plSiteTerm(kind);
        // The list already holds the opening line, so a size above one means a branch has been
        // written. It must be "union all": two labour lines with the same figures are equal rows,
        // and a plain union would drop one of them before the sum.
        if (sql.size() > 1)
            sql << QStringLiteral("union all");
        // The branch gives one row per labour line and worker; summing is left to the outer
        // select. Multiplying hours and value by the kind test in separate columns lets a single
        // pass fill both halves.
        sql << QStringLiteral("select %1 wptype_id, case when %2 = 1 then %3 else 0 end ido1, case when %2 = 1 then %4 "
                              "else 0 end ft1, case when %2 = 2 then %3 else 0 end ido2, case when %2 = 2 then %4 else 0 "
                              "end ft2")
                   .arg(plPayer(branch, kind), workshop, plHours(), plValue(branch));
        sql << source.from << source.where + items << workerCondition + plFilter(filters, branch);
    }
    sql << QStringLiteral(") group by wptype_id order by wptype_id");
    return sql;
}

// Hours and value by labour category for one worker, who must be bound as :cuslinkid along with
// :langid. Lines with an article are left out in all branches.
QStringList PerfListCategorySql(const TPerfListFilters &filters, TPerfListColumns kind)
{
    QStringList sql{QStringLiteral("select cat_id, paramsname('LABOUR_CATEGORY', :langid, cat_id) category, sum(hours) "
                                   "hours, sum(netto) netto from (")};
    // The prefix list's invoices count once their cashier took them; the payer list's
    // once their cash document is there.
    const char *paid = kind == TPerfListColumns::PayerType ? "i.cash_doc_guid" : "i.cashier_id";
    for (PlBranch branch : plBranches(kind)) {
        // The paid column only reaches the receipt rule of the invoice branch, so the choice above
        // changes nothing for vouchers and delivery notes.
        const PlSource source = plSource(branch, kind, paid);
        if (sql.size() > 1)
            sql << QStringLiteral("union all");
        sql << QStringLiteral("select t.cat_id, %1 hours, %2 netto").arg(plHours(), plValue(branch));
        sql << source.from
            << source.where + QStringLiteral(" and t.art_id is null and l.cus_link_id = :cuslinkid") + plSiteTerm(kind)
            << plFilter(filters, branch);
    }
    // Position 2 is the category's translated name, so the order depends on the language.
    sql << QStringLiteral(") group by cat_id order by 2");
    return sql;
}

// Lists single labour lines with their worker, using fixed parameters :fromdate, :todate and
// :psite instead of the filter texts. A null :psite takes all sites, while both dates must be
// given, since a comparison with null matches nothing.
QStringList PerfListItemsSql()
{
    // A price of 200 with 10 percent discount gives 180. A free line shown at its list price gets
    // no discount.
    const QString price =
        QStringLiteral("case when :nullprice = 'y' and nvl(t.price, 0) = 0 then t.list_price else round(nvl(t.price, 0) "
                       "* (1 - nvl(t.discount, 0) / 100), 2) end");
    QStringList sql{QStringLiteral("select * from (")};
    // The prefix kind brings only three branches, so in the choices below whatever is neither
    // invoice nor voucher is a delivery note.
    for (PlBranch branch : plBranches(TPerfListColumns::Prefix)) {
        const PlSource source = plSource(branch, TPerfListColumns::Prefix);
        const char kind = branch == plInvoices ? 'i' : branch == plVouchers ? 't' : 's';
        const QString id = branch == plInvoices   ? QStringLiteral("t.invitem_id")
                           : branch == plVouchers ? QStringLiteral("t.item_id")
                                                  : QStringLiteral("t.sh_item_id");
        if (sql.size() > 1)
            sql << QStringLiteral("union all");
        // The letter keeps equal item ids from different tables apart, and the worker id separates
        // several workers on one item: invoice item 15 of worker 7 becomes "i15-7". Vouchers show
        // their plain price, without list price or discount.
        sql << QStringLiteral("select '%1' || %2 || '-' || l.cus_link_id norma_id, %3 szsz, prefix_str(w.wkf_prefix, "
                              "w.wkf_year, w.wkf_serial) wkf, c.cus_link_name, c.cus_link_id, %4 price, %5 time, "
                              "w.cre_date, w.close_date")
                   .arg(QChar::fromLatin1(kind), id, source.number, branch == plVouchers ? QStringLiteral("t.price")
                                                                                          : price,
                        plHours());
        // Vouchers have their own date column; the range includes both ends.
        const QString day = branch == plVouchers ? QStringLiteral("i.voucher_date") : QStringLiteral("i.create_date");
        sql << source.from
            << source.where + QStringLiteral(" and t.art_id is null and %1 between :fromdate and :todate and (:psite "
                                             "is null or i.site_id = :psite)")
                                  .arg(day);
    }
    sql << QStringLiteral(") order by szsz");
    return sql;
}

// Adds the rows of PerfListPayerSql into a fixed block, so payer types without any work still
// print, with zeros. The last row, of type 0, is the total.
QList<TPerfPayerRow> PerfListPayerBlock(const QList<QVariantMap> &rows, TPerfListColumns kind)
{
    // The block's rows in print order and the payer types each takes.
    const bool payer = kind == TPerfListColumns::PayerType;
    QList<TPerfPayerRow> block{{1, {}}, {4, {}}, {3, {}}, {6, {}}, {7, {}}};
    if (payer)
        block << TPerfPayerRow{9, {}};
    block << TPerfPayerRow{0, {}};
    const char *const fields[6] = {"IDO1", "FT1", "IDO2", "FT2", "IDO", "FT"};
    // Looks the column up without regard to case, since the SQL writes the names in lower case and
    // the driver may return them in upper case. A missing column gives an empty value, which
    // counts as 0.
    const auto value = [](const QVariantMap &row, const char *name) {
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    for (const QVariantMap &row : rows) {
        int type = value(row, "WPTYPE_ID").toInt();
        // The prefix list counts the customer's second type with the customer's.
        if (type == 2 && !payer)
            type = 1;
        TPerfPayerRow *target = nullptr;
        // The total row carries type 0 itself, so a record with type 0 or none must be kept from
        // matching it.
        for (TPerfPayerRow &r : block)
            if (r.payType == type && type != 0)
                target = &r;
        // A type without a row in the block is left out of the total too, so the total equals the
        // sum of the rows above it.
        if (!target)
            continue;
        // The position in fields is the position in values. In the prefix list, 3 hours of type 1
        // and 2 hours of type 2 make 5 in the customer's row and 5 in the total.
        for (int i = 0; i < 6; ++i) {
            const double v = value(row, fields[i]).toDouble();
            target->values[size_t(i)] += v;
            block.last().values[size_t(i)] += v;
        }
    }
    return block;
}

// Column name stems, in the same order as the measures array in PerfReceptionistDetailSql; a
// change to one needs the same change in the other.
const char *const PerfReceptionistMeasures[9] = {"db", "ido", "ft", "ftp", "ftv", "ftvd", "fta", "ftl", "ftlp"};

// The payer types that become the columns of the receptionist list. Unlike the workers' list it
// does not ask for labour items, so documents with parts alone are found as well.
QStringList PerfReceptionistColumnSql(const TPerfListFilters &filters)
{
    return {QStringLiteral("select distinct x.prefix_value, paramsname('WORKFORM_PAYTYPE', def_language, "
                           "x.prefix_value) description from ("),
            QStringLiteral("select ") + plPayer(plInvoices, TPerfListColumns::PayerType) +
                QStringLiteral(" prefix_value from invoice i, workform w, prefix p"),
            QStringLiteral("where w.wkf_id = i.wkf_id and p.prefix_value = i.inv_prefix and i.shipment_invoice is "
                           "null") +
                filters.invoice,
            QStringLiteral("union"),
            QStringLiteral("select ") + plPayer(plVouchers, TPerfListColumns::PayerType) +
                QStringLiteral(" from internal_voucher_head i, prefix p, workform w"),
            QStringLiteral("where p.prefix_value = i.voucher_prefix and w.wkf_id = i.wkf_id") + filters.voucher,
            QStringLiteral("union"),
            QStringLiteral("select 1 from shipment_head i, workform w"),
            QStringLiteral("where w.wkf_id = i.wkf_id") + filters.delivery,
            QStringLiteral(") x order by 1")};
}

QString PerfReceptionistCondition(int receptionist)
{
    // Zero or less lists all receptionists.
    return receptionist > 0 ? QStringLiteral(" and w.advisor = ") + QString::number(receptionist) : QString();
}

// Gives one row per document of a workform's advisor, without grouping. For each payer type there
// are nine columns, filled only when the document has that type and zero otherwise.
QStringList PerfReceptionistDetailSql(const QList<int> &payerTypes, const QString &condition,
                                      const TPerfListFilters &filters)
{
    struct Branch
    {
        PlBranch kind;
        const char *ids, *number, *from, *where;
    };
    // The ids are the first three arguments of the database's sum functions, for invoice, voucher
    // and delivery note in that order, with null for the two that do not apply. The invoice
    // conditions end in "and" because the receipt rule follows them; the other two must not.
    static const Branch branches[] = {
        {plInvoices, "i.inv_id, null, null", "prefix_str(i.inv_prefix, i.inv_year, i.inv_serial)",
         "from cus_link c, car, workform w, prefix p, invoice i",
         "where c.cus_link_id = w.advisor and car.car_id = w.car_id and p.prefix_value = i.inv_prefix and w.wkf_id = "
         "i.wkf_id and i.shipment_invoice is null and i.proforma is null and "},
        {plVouchers, "null, i.voucher_id, null", "prefix_str(i.voucher_prefix, i.voucher_year, i.voucher_serial)",
         "from cus_link c, car, prefix p, workform w, internal_voucher_head i",
         "where c.cus_link_id = w.advisor and car.car_id = w.car_id and p.prefix_value = i.voucher_prefix and w.wkf_id "
         "= i.wkf_id"},
        {plDeliveries, "null, null, i.shipment_id", "prefix_str(i.shipment_prefix, i.shipment_year, i.shipment_serial)",
         "from cus_link c, car, workform w, prefix p, shipment_head i",
         "where c.cus_link_id = w.advisor and car.car_id = w.car_id and p.prefix_value = i.shipment_prefix and "
         "w.wkf_id = i.wkf_id"},
    };
    QStringList sql;
    for (const Branch &b : branches) {
        const QString ids = QLatin1String(b.ids);
        const QString measures[9] = {QStringLiteral("1"),
                                     QStringLiteral("wkf_laboursum(%1)").arg(ids),
                                     QStringLiteral("wkf_valuesum(%1, 2)").arg(ids),
                                     QStringLiteral("wkf_valuesum(%1, 1)").arg(ids),
                                     QStringLiteral("wkf_valuesum(%1, 3)").arg(ids),
                                     QStringLiteral("wkf_valuesum(%1, 3, '', 'y')").arg(ids),
                                     QStringLiteral("wkf_valuesum(%1, 4)").arg(ids),
                                     QStringLiteral("wkf_listvaluesum(%1, 2)").arg(ids),
                                     QStringLiteral("wkf_listvaluesum(%1, 1)").arg(ids)};
        // The payer list's form reads the prefix through alias p, which the voucher branch above
        // joins itself.
        const QString payer = plPayer(b.kind, TPerfListColumns::PayerType);
        if (!sql.isEmpty())
            sql << QStringLiteral("union all");
        sql << QStringLiteral("select c.cus_link_name, c.cus_link_id, %1 szsz, car.lic_plate_num")
                   .arg(QLatin1String(b.number));
        for (int n = 0; n < payerTypes.size(); ++n) {
            QString line;
            // With payer types 1 and 4 the first gives db0 to ftlp0 and the second db1 to ftlp1.
            // The suffix is the position in the list, not the type, so the reader must keep the
            // same list.
            for (int m = 0; m < 9; ++m)
                line += QStringLiteral(", case when %1 = %2 then %3 else 0 end %4%5")
                            .arg(payer)
                            .arg(payerTypes.at(n))
                            .arg(measures[m], QLatin1String(PerfReceptionistMeasures[m]))
                            .arg(n);
            sql << line;
        }
        // Adds the receipt rule to the invoice conditions, which would otherwise end in a dangling
        // "and".
        sql << QLatin1String(b.from)
            << QLatin1String(b.where) + (b.kind == plInvoices ? plReceiptRule("i.cash_doc_guid") : QString())
            << condition + plFilter(filters, b.kind);
    }
    // Sorted by receptionist, then licence plate, then document number.
    sql << QStringLiteral("order by 1, 4, 3");
    return sql;
}

} // namespace qiro::serviceadmin
