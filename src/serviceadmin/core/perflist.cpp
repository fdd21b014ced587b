#include "serviceadmin/core/perflist.h"

#include "framework/sqlbuilders.h"

namespace qiro::serviceadmin {

namespace {

// A worker's part of a labour item is his booked time over the item's quantity.
const char *const plShare = "abs(nvl(l.inv_time, 0) / t.quantity)";

QString plHours()
{
    return QStringLiteral("t.quantity * nvl(t.q_multiplayer, 1) * ") + QLatin1String(plShare);
}

// Invoices and delivery notes: free labour at its list price when asked (:nullprice).
QString plListedValue()
{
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
    return QStringLiteral("(system_flg_value('paragon_create_from_cashier') is null or :pnotpaid_paragon is not null or "
                          "(select max(p.is_receipt) from prefix p where p.prefix_value = i.inv_prefix) is null or "
                          "%1 is not null)")
        .arg(QLatin1String(paid));
}

// The workshop kind of an item's job type.
const char *const plKind = "nvl((select max(wt.bmi_work_type_id) from work_type wt where wt.worktype_id = t.wjobtype), 0)";

enum PlBranch
{
    plInvoices,
    plVouchers,
    plDeliveries
};

// The tables and the fixed conditions of a branch's labour lines with their workers.
struct PlSource
{
    QString from, where, number, groupNumber;
};

PlSource plSource(PlBranch branch, const char *paid = "i.cash_doc_guid")
{
    switch (branch) {
    case plInvoices:
        return {QStringLiteral("from cus_link c, workform w, labour_worker l, inv_item t, invoice i, car"),
                QStringLiteral("where w.wkf_id = i.wkf_id and c.cus_link_id = l.cus_link_id and l.invitem_id = "
                               "t.invitem_id and t.inv_id = i.inv_id and car.car_id = w.car_id and t.quantity <> 0 and "
                               "t.booked = 2 and i.inv_type_id = 2 and i.proforma is null and i.shipment_invoice is null "
                               "and ") +
                    plReceiptRule(paid),
                QStringLiteral("i.filing_prefix"), QStringLiteral("i.filing_prefix")};
    case plVouchers:
        return {QStringLiteral("from cus_link c, workform w, labour_worker l, internal_voucher_item t, "
                               "internal_voucher_head i, car"),
                QStringLiteral("where w.wkf_id = i.wkf_id and c.cus_link_id = l.cus_link_id and l.intvitem_id = "
                               "t.item_id and t.voucher_id = i.voucher_id and car.car_id = w.car_id and t.quantity <> 0 "
                               "and t.witemtype = 2 and i.internal_voucher_type_id = 2"),
                QStringLiteral("prefix_str(i.voucher_prefix, i.voucher_year, i.voucher_serial)"),
                QStringLiteral("i.voucher_prefix, i.voucher_year, i.voucher_serial")};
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
    return branch == plVouchers ? plNetValue() : plListedValue();
}

const QString &plFilter(const TPerfListFilters &filters, PlBranch branch)
{
    return branch == plInvoices ? filters.invoice : branch == plVouchers ? filters.voucher : filters.delivery;
}

constexpr PlBranch plBranches[] = {plInvoices, plVouchers, plDeliveries};

} // namespace

TPerfListFilters PerfListFilters(bool hasFrom, bool hasTo, const QString &brandCondition, int site)
{
    const auto terms = [&](const char *date) {
        QString text;
        if (hasFrom)
            text += QStringLiteral(" and %1 >= :pfrom").arg(QLatin1String(date));
        if (hasTo)
            text += QStringLiteral(" and %1 <= :pto").arg(QLatin1String(date));
        if (!brandCondition.isEmpty())
            text += QStringLiteral(" and ") + brandCondition;
        if (site > 0)
            text += QStringLiteral(" and i.site_id = ") + QString::number(site);
        return text;
    };
    return {terms("i.create_date"), terms("i.voucher_date"), terms("i.create_date")};
}

QString PerfListWorkerCondition(int worker, int workerGroup)
{
    if (worker > 0)
        return QStringLiteral(" and l.cus_link_id = ") + QString::number(worker);
    if (workerGroup > 0)
        return QStringLiteral(" and is_cus_link_in_custype( l.cus_link_id, ") + QString::number(workerGroup) +
               QStringLiteral(") <> 0");
    return QString();
}

QStringList PerfListPrefixSql(const TPerfListFilters &filters)
{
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

QStringList PerfListDetailSql(const QStringList &prefixes, const QString &workerCondition,
                              const TPerfListFilters &filters)
{
    QStringList sql;
    for (PlBranch branch : plBranches) {
        const PlSource source = plSource(branch);
        const char vtype = branch == plInvoices ? 'i' : branch == plVouchers ? 'v' : 's';
        if (!sql.isEmpty())
            sql << QStringLiteral("union");
        sql << QStringLiteral("select c.cus_link_name, c.cus_link_id, %1 szsz, '%2' vtype, w.wkf_prefix, "
                              "car.lic_plate_num")
                   .arg(source.number, QChar::fromLatin1(vtype));
        for (int n = 0; n < prefixes.size(); ++n) {
            const QString same = QStringLiteral("w.wkf_prefix = '") + EscapeSqlQuotes(prefixes.at(n)) + u'\'';
            sql << QStringLiteral(", sum(case when %1 then %2 else 0 end) ido%3, sum(case when %1 then %4 else 0 end) ft%3")
                       .arg(same, plHours())
                       .arg(n)
                       .arg(plValue(branch));
        }
        sql << source.from << source.where << workerCondition + plFilter(filters, branch);
        sql << QStringLiteral("group by c.cus_link_name, %1, c.cus_link_id, w.wkf_prefix, car.lic_plate_num")
                   .arg(source.groupNumber);
    }
    sql << QStringLiteral("order by 1, 2, 3");
    return sql;
}

QStringList PerfListPayerSql(const QString &workerCondition, const TPerfListFilters &filters)
{
    QStringList sql{QStringLiteral("select wptype_id, paramsname('WORKFORM_PAYTYPE', :langid, wptype_id) wptype, "
                                   "sum(ido1) ido1, sum(ft1) ft1, sum(ido2) ido2, sum(ft2) ft2, sum(ido1) + sum(ido2) "
                                   "ido, sum(ft1) + sum(ft2) ft from ("),
                    };
    const QString kind = QLatin1String(plKind);
    for (PlBranch branch : plBranches) {
        const PlSource source = plSource(branch);
        QString payer;
        QString items;
        switch (branch) {
        case plInvoices:
            payer = QStringLiteral("case when i.insurance_id is null then 1 else 4 end");
            items = QStringLiteral(" and t.art_id is null and nvl(t.temptype_id, 0) <> 8");
            break;
        case plVouchers:
            payer = QStringLiteral("(select max(p.wptype_id) from prefix p where p.prefix_value = i.voucher_prefix)");
            break;
        case plDeliveries:
            payer = QStringLiteral("1");
            break;
        }
        if (sql.size() > 1)
            sql << QStringLiteral("union all");
        sql << QStringLiteral("select %1 wptype_id, case when %2 = 1 then %3 else 0 end ido1, case when %2 = 1 then %4 "
                              "else 0 end ft1, case when %2 = 2 then %3 else 0 end ido2, case when %2 = 2 then %4 else 0 "
                              "end ft2")
                   .arg(payer, kind, plHours(), plValue(branch));
        sql << source.from << source.where + items << workerCondition + plFilter(filters, branch);
    }
    sql << QStringLiteral(") group by wptype_id order by wptype_id");
    return sql;
}

QStringList PerfListCategorySql(const TPerfListFilters &filters)
{
    QStringList sql{QStringLiteral("select cat_id, paramsname('LABOUR_CATEGORY', :langid, cat_id) category, sum(hours) "
                                   "hours, sum(netto) netto from (")};
    for (PlBranch branch : plBranches) {
        const PlSource source = plSource(branch, "i.cashier_id");
        if (sql.size() > 1)
            sql << QStringLiteral("union all");
        sql << QStringLiteral("select t.cat_id, %1 hours, %2 netto").arg(plHours(), plValue(branch));
        sql << source.from
            << source.where + QStringLiteral(" and t.art_id is null and l.cus_link_id = :cuslinkid")
            << plFilter(filters, branch);
    }
    sql << QStringLiteral(") group by cat_id order by 2");
    return sql;
}

QStringList PerfListItemsSql()
{
    const QString price =
        QStringLiteral("case when :nullprice = 'y' and nvl(t.price, 0) = 0 then t.list_price else round(nvl(t.price, 0) "
                       "* (1 - nvl(t.discount, 0) / 100), 2) end");
    QStringList sql{QStringLiteral("select * from (")};
    for (PlBranch branch : plBranches) {
        const PlSource source = plSource(branch);
        const char kind = branch == plInvoices ? 'i' : branch == plVouchers ? 't' : 's';
        const QString id = branch == plInvoices   ? QStringLiteral("t.invitem_id")
                           : branch == plVouchers ? QStringLiteral("t.item_id")
                                                  : QStringLiteral("t.sh_item_id");
        if (sql.size() > 1)
            sql << QStringLiteral("union all");
        sql << QStringLiteral("select '%1' || %2 || '-' || l.cus_link_id norma_id, %3 szsz, prefix_str(w.wkf_prefix, "
                              "w.wkf_year, w.wkf_serial) wkf, c.cus_link_name, c.cus_link_id, %4 price, %5 time, "
                              "w.cre_date, w.close_date")
                   .arg(QChar::fromLatin1(kind), id, source.number, branch == plVouchers ? QStringLiteral("t.price")
                                                                                          : price,
                        plHours());
        const QString day = branch == plVouchers ? QStringLiteral("i.voucher_date") : QStringLiteral("i.create_date");
        sql << source.from
            << source.where + QStringLiteral(" and t.art_id is null and %1 between :fromdate and :todate and (:psite "
                                             "is null or i.site_id = :psite)")
                                  .arg(day);
    }
    sql << QStringLiteral(") order by szsz");
    return sql;
}

QList<TPerfPayerRow> PerfListPayerBlock(const QList<QVariantMap> &rows)
{
    // The block's rows in print order and the payer types each takes.
    QList<TPerfPayerRow> block{{1, {}}, {4, {}}, {3, {}}, {6, {}}, {7, {}}, {0, {}}};
    const char *const fields[6] = {"IDO1", "FT1", "IDO2", "FT2", "IDO", "FT"};
    for (const QVariantMap &row : rows) {
        int type = 0;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().compare(QLatin1String("WPTYPE_ID"), Qt::CaseInsensitive) == 0)
                type = it.value().toInt();
        if (type == 2)
            type = 1;
        TPerfPayerRow *target = nullptr;
        for (TPerfPayerRow &r : block)
            if (r.payType == type && type != 0)
                target = &r;
        if (!target)
            continue;
        for (int i = 0; i < 6; ++i) {
            double v = 0;
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(QLatin1String(fields[i]), Qt::CaseInsensitive) == 0)
                    v = it.value().toDouble();
            target->values[size_t(i)] += v;
            block.last().values[size_t(i)] += v;
        }
    }
    return block;
}

} // namespace qiro::serviceadmin
