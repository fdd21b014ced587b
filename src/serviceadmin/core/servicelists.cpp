/*
 * Builds SQL as lists of text pieces and runs nothing itself. The text from ServiceListFilter goes
 * into the type, detail and payment statements, each of which appends it to a where clause already
 * open; slItems supplies that clause except in the voucher detail statement. The type statement
 * returns item codes in the same form the detail statement compares against, so its result can
 * supply the detail columns. The pieces must be joined with whitespace, because "group by" follows
 * the filter directly. Names such as :langid stay in the text and have to be bound by whoever runs
 * it.
 */
#include "serviceadmin/core/servicelists.h"

#include "framework/sqlbuilders.h"

namespace qiro::serviceadmin {

namespace {

bool slInvoices(TServiceListKind kind)
{
    return kind == TServiceListKind::Invoices;
}

// The item's type code.
QString slCode(TServiceListKind kind)
{
    // The nvl turns a missing type into the text 'NULL', so such items form a group of their own
    // and can be matched with decode.
    return slInvoices(kind) ? QStringLiteral("nvl(wkf_invitem_type(t.booked, t.book_id), 'NULL')")
                            : QStringLiteral("nvl(wkf_invitem_type(t.witemtype, t.book_id), 'NULL')");
}

// The items that count, with their documents; invoices also pass the paid-receipt rule.
QString slItems(TServiceListKind kind)
{
    // An invoice passes the receipt rule if any one holds: the system flag is null,
    // :pnotpaid_paragon is bound to a value, its prefix is not marked as a receipt, or it has a
    // cash document. The detail statement replaces the opening of this text up to "where ", so
    // both places must change together.
    if (slInvoices(kind))
        return QStringLiteral(
            "from invoice i, inv_item t where t.inv_id = i.inv_id and nvl(t.temptype_id, 0) not in (8, 20) and "
            "t.wjobtype is not null and t.netto <> 0 and i.inv_type_id = 2 and i.proforma is null and "
            "(system_flg_value('paragon_create_from_cashier') is null or :pnotpaid_paragon is not null or (select "
            "max(p.is_receipt) from prefix p where p.prefix_value = i.inv_prefix) is null or i.cash_doc_guid is not "
            "null)");
    return QStringLiteral("from internal_voucher_head i, internal_voucher_item t where t.voucher_id = i.voucher_id and "
                          "nvl(t.temptype_id, 0) <> 8 and t.netto <> 0 and i.internal_voucher_type_id = 2");
}

QString slValue(bool gross)
{
    // A null tax counts as zero; without the nvl the whole sum would be null and the item would
    // drop out of the total.
    return gross ? QStringLiteral("t.netto + nvl(t.tax_value, 0)") : QStringLiteral("t.netto");
}

// An item whose work type is not found gets kind 0, so it counts in netto but in neither netto1
// nor netto2.
const char *const slKind =
    "nvl((select max(wt.bmi_work_type_id) from work_type wt where wt.worktype_id = t.wjobtype), 0)";

} // namespace

// Both bounds are inclusive, and :pfrom and :pto appear only when their flag is set, so bind just
// those. The brand condition must come without a leading "and". For vouchers with a start date and
// site 3 the result is " and i.voucher_date >= :pfrom and i.site_id = 3"; with nothing given it is
// empty.
QString ServiceListFilter(TServiceListKind kind, bool hasFrom, bool hasTo, const QString &brandCondition, int site)
{
    const QString day = slInvoices(kind) ? QStringLiteral("i.perform_date") : QStringLiteral("i.voucher_date");
    QString text;
    if (hasFrom)
        text += QStringLiteral(" and %1 >= :pfrom").arg(day);
    if (hasTo)
        text += QStringLiteral(" and %1 <= :pto").arg(day);
    if (!brandCondition.isEmpty())
        text += QStringLiteral(" and ") + brandCondition;
    if (site > 0)
        text += QStringLiteral(" and i.site_id = ") + QString::number(site);
    return text;
}

QStringList ServiceListTypeSql(TServiceListKind kind, const QString &filter, bool gross)
{
    const QString code = slCode(kind);
    const QString kindOf = QLatin1String(slKind);
    // Gross applies to invoices only and changes just netto1 and netto2. An invoice item of kind 1
    // with net 100 and tax 27 gives netto 100, brutto 127 and netto1 127, or netto1 100 when gross
    // is off.
    const QString value = slValue(gross && slInvoices(kind));
    // Vouchers report no tax, so their brutto equals their netto.
    const QString tax = slInvoices(kind) ? QStringLiteral("sum(nvl(t.tax_value, 0))") : QStringLiteral("0");
    // The first letter of a code picks the name list and the rest is the key: 'A12' looks up '12'
    // in WORKITEM_TYPE. 'NULL' starts with neither A nor B and takes the name bound to :egyeb. The
    // inner query groups by the raw columns and the kind, and the outer one merges these rows into
    // one per code.
    return {QStringLiteral("select witype_id, max(nev) nev, sum(tax) tax, sum(tax) + sum(netto) brutto, sum(netto) "
                           "netto, sum(netto1) netto1, sum(netto2) netto2 from ("),
            QStringLiteral("select %1 witype_id, case substr(%1, 1, 1) when 'A' then paramsname('WORKITEM_TYPE', "
                           ":langid, substr(%1, 2)) when 'B' then paramsname('INV_BOOKING_CODES', :langid, substr(%1, "
                           "2)) else :egyeb end nev,")
                .arg(code),
            QStringLiteral("%1 tax, sum(t.netto) netto, sum(case when %2 = 1 then %3 else 0 end) netto1, sum(case when "
                           "%2 = 2 then %3 else 0 end) netto2")
                .arg(tax, kindOf, value),
            slItems(kind),
            filter,
            QStringLiteral("group by %1, t.book_id, %2").arg(slInvoices(kind) ? QStringLiteral("t.booked")
                                                                            : QStringLiteral("t.witemtype"),
                                                           kindOf),
            QStringLiteral(") group by witype_id order by witype_id")};
}

// The inner query yields a row per document and item type, with its sum in the column of the
// matching code and 0 in the others; the outer query adds these rows up. With codes A1 and B2, a
// document holding 100 of A1 and 40 of B2 gives snetto1 100, snetto2 40 and snetto 140. Types
// absent from the codes still count in snetto.
QStringList ServiceListDetailSql(TServiceListKind kind, const QStringList &codes, const QString &filter, bool gross,
                                 bool cancelled)
{
    const bool invoices = slInvoices(kind);
    const QString code = slCode(kind);
    const QString value = slValue(gross && invoices);
    QString outer = QStringLiteral("sum(stax) stax, sum(snetto) snetto, sum(snetto0) snetto0");
    QString inner = QStringLiteral("%1 stax, sum(%2) snetto, decode(%3, 'NULL', sum(%2), 0) snetto0")
                        .arg(invoices ? QStringLiteral("sum(nvl(t.tax_value, 0))") : QStringLiteral("0"), value, code);
    // Numbering starts at 1 because column 0 belongs to the 'NULL' type, so codes.at(0) fills
    // snetto1. The code stands inside a quoted literal, hence the escaping.
    for (int k = 1; k <= codes.size(); ++k) {
        outer += QStringLiteral(", sum(netto%1) snetto%1").arg(k);
        inner += QStringLiteral(", decode(%1, '%2', sum(%3), 0) netto%4")
                     .arg(code, EscapeSqlQuotes(codes.at(k - 1)), value)
                     .arg(k);
    }
    QStringList sql;
    // Invoices join the customer strictly, so one without a customer row is left out. Vouchers use
    // outer joins and stay in the list without a car or payer. That branch therefore writes its
    // own from clause and repeats the item conditions of slItems, which must be kept in step.
    if (invoices) {
        sql << (cancelled ? QStringLiteral("select ") + outer + QStringLiteral(" from (")
                          : QStringLiteral("select inv_prefix, invoice_number, cus_name, paytype, ") + outer +
                                QStringLiteral(" from ("))
            << QStringLiteral("select i.inv_prefix, i.filing_prefix invoice_number, c.cus_name, paramsname('PAYTYPE', "
                              ":langid, i.paytype_id) paytype, ") +
                   inner
            << slItems(kind).replace(QStringLiteral("from invoice i, inv_item t where "),
                                     QStringLiteral("from invoice i, inv_item t, customer c where c.cus_id = i.cus_id "
                                                    "and "))
            << (cancelled ? QStringLiteral(" and i.inv_std_id is not null") : QString()) + filter
            << QStringLiteral("group by i.inv_prefix, i.filing_prefix, c.cus_name, i.paytype_id, t.booked, t.book_id");
    } else {
        // The partner is the payer of the voucher's car, where it has both.
        sql << (cancelled ? QStringLiteral("select ") + outer + QStringLiteral(" from (")
                          : QStringLiteral("select inv_prefix, invoice_number, cus_name, paytype, ") + outer +
                                QStringLiteral(" from ("))
            << QStringLiteral("select i.voucher_prefix inv_prefix, prefix_str(i.voucher_prefix, i.voucher_year, "
                              "i.voucher_serial) invoice_number, c.cus_name, paramsname('WORKFORM_PAYTYPE', :langid, "
                              "(select max(p.wptype_id) from prefix p where p.prefix_value = i.voucher_prefix)) "
                              "paytype, ") +
                   inner
            << QStringLiteral("from internal_voucher_head i join internal_voucher_item t on t.voucher_id = "
                              "i.voucher_id left join car on car.car_id = i.car_id left join customer c on c.cus_id = "
                              "car.payer where nvl(t.temptype_id, 0) <> 8 and t.netto <> 0 and "
                              "i.internal_voucher_type_id = 2")
            << (cancelled ? QStringLiteral(" and i.vou_std_id is not null") : QString()) + filter
            << QStringLiteral("group by i.voucher_prefix, i.voucher_year, i.voucher_serial, c.cus_name, t.witemtype, "
                              "t.book_id");
    }
    // Without a group by, the cancelled form returns one row even when no document matches; its
    // sums are then null.
    sql << (cancelled ? QStringLiteral(")")
                      : QStringLiteral(") group by inv_prefix, invoice_number, cus_name, paytype order by inv_prefix, "
                                       "invoice_number"));
    return sql;
}

QStringList ServiceListPaySql(TServiceListKind kind, const QString &filter, bool perVatOnly)
{
    // Vouchers ignore perVatOnly. The inner query groups by prefix, and the outer one merges
    // prefixes that share a payer type. Each result row covers one job type, so at most one of
    // netto1 and netto2 is non-zero.
    if (!slInvoices(kind))
        return {QStringLiteral("select paramsname('WORKFORM_PAYTYPE', :langid, wptype_id) pnev, sum(netto) netto, "
                               "sum(netto1) netto1, sum(netto2) netto2 from ("),
                QStringLiteral("select (select max(p.wptype_id) from prefix p where p.prefix_value = i.voucher_prefix) "
                               "wptype_id, t.wjobtype, sum(t.netto) netto, sum(case when t.wjobtype = 1 then t.netto "
                               "else 0 end) netto1, sum(case when t.wjobtype = 2 then t.netto else 0 end) netto2"),
                slItems(kind), filter,
                QStringLiteral("group by i.voucher_prefix, t.wjobtype"),
                QStringLiteral(") group by wptype_id, wjobtype order by wptype_id, wjobtype")};
    // The payment method must leave the grouping and the select list together, since a column
    // selected without being grouped is an SQL error. With perVatOnly the result has no pnev and
    // starts at nev. This statement also needs :ptip bound.
    const QString group = perVatOnly ? QStringLiteral("t.tax_id") : QStringLiteral("i.paytype_id, t.tax_id");
    return {QStringLiteral("select %1paramsname('TAXCODE', :langid, t.tax_id) nev, sum(t.netto) netto, "
                           "sum(nvl(t.tax_value, 0)) tax, sum(t.netto + nvl(t.tax_value, 0)) brutto")
                .arg(perVatOnly ? QString() : QStringLiteral("paramsname('PAYTYPE', :langid, i.paytype_id) pnev, ")),
            slItems(kind), QStringLiteral("and i.inv_type_id = :ptip ") + filter,
            QStringLiteral("group by %1 order by %1").arg(group)};
}

} // namespace qiro::serviceadmin
