#include "bmipartslines.h"

#include <QStringList>

namespace qiro::server {

QString bmiPartChannelLines()
{
    // The stock move's certified purchase value of a line.
    const QString certified = QStringLiteral(
        "coalesce((select abs(m.quantity) * coalesce(m.certified_purchprice, 0) from storemove m where "
        "m.storemove_id = %1.storemove_id), 0)");
    return QStringLiteral(
               "select case when g.art_booking_group_type = 'G' then 'd22' when g.art_booking_group_type = 'O' "
               "then 'd23' when i.inv_type_id = 1 then case coalesce(nullif(trim(coalesce(i.custype_dealer_flag, "
               "c.dealer_type)), ''), ' ') when ' ' then 'd1' when 'F' then 'd2' when 'A' then 'd3' when 'V' then "
               "'d4' when 'K' then 'd5' end when g.art_booking_group_type is null then case wt.bmi_work_type_id "
               "when 1 then case coalesce(j.bmi_category_id, wt.def_category) when 1 then 'd11' when 2 then 'd11' "
               "when 3 then 'd12' end when 2 then 'd17' end end channel, 'I' doc_kind, i.inv_id, ii.invitem_id, "
               "i.filing_prefix, i.perform_date, i.site_id, ii.brand_id, coalesce(ii.netto, 0) netto, %1 elabe "
               "from invoice i join inv_item ii on ii.inv_id = i.inv_id join article a on a.art_id = ii.art_id "
               "left join customer c on c.cus_id = i.cus_id "
               "left join art_booking_group g on g.artgroup_id = a.art_booking_group_id "
               "left join job j on j.job_id = ii.job_id left join workform w on w.wkf_id = i.wkf_id "
               "left join work_type wt on wt.worktype_id = coalesce(ii.wjobtype, j.worktype_id, w.worktype_id) "
               "where i.inv_type_id in (1, 2) and i.proforma is null and i.inv_st_id is null and i.inv_std_id is "
               "null "
               "and date(i.perform_date) between :f and :t and (:s is null or i.site_id = :s) "
               "and (:b is null or ii.brand_id = :b or ii.brand_id is null) "
               // The parts of the service internal vouchers: on the workshops' warranty and own
               // internal vouchers at their certified cost, on the new-vehicle worksheets (the
               // new-vehicle sector's cost centre) at the net they were issued for.
               "union all select case when cc.agazat_id = 4 then case when g.art_booking_group_type is null then "
               "'d24' end when p.wptype_id = 3 then case wt.bmi_work_type_id when 1 then 'd13' when 2 then 'd18' "
               "end when p.wptype_id = 6 then case wt.bmi_work_type_id when 1 then 'd14' when 2 then 'd19' end "
               "end, 'V', v.voucher_id, vi.item_id, prefix_str(v.voucher_prefix, v.voucher_year, "
               "v.voucher_serial), v.voucher_date, v.site_id, vi.brand_id, case when cc.agazat_id = 4 then "
               "coalesce(vi.inv_netto, 0) else 0 end, case when cc.agazat_id = 4 then coalesce(vi.netto, 0) else "
               "%2 end from internal_voucher_head v join internal_voucher_item vi on vi.voucher_id = v.voucher_id "
               "join article a on a.art_id = vi.art_id left join art_booking_group g on g.artgroup_id = "
               "a.art_booking_group_id left join costcover cc on cc.costcover_id = vi.costcover_id left join "
               "prefix p on p.prefix_value = v.voucher_prefix left join job j on j.job_id = vi.job_id left join "
               "workform w on w.wkf_id = v.wkf_id left join work_type wt on wt.worktype_id = coalesce(vi.wjobtype, "
               "j.worktype_id, w.worktype_id) where v.internal_voucher_type_id = 2 and v.proforma is null and "
               "v.vou_st_id is null and v.vou_std_id is null and date(v.voucher_date) between :f and :t and (:s "
               "is null or v.site_id = :s) and (:b is null or vi.brand_id = :b or vi.brand_id is null)")
        .arg(certified.arg(QStringLiteral("ii")), certified.arg(QStringLiteral("vi")));
}

QString bmiPartCostLines()
{
    return bmiCostLines({QStringLiteral("D39"), QStringLiteral("D41"), QStringLiteral("D42"), QStringLiteral("D43"),
                         QStringLiteral("D45")},
                        QStringLiteral("D44"));
}

QString bmiCostLines(const QStringList &invoiceCodes, const QString &financingCode)
{
    const QString linked = QStringLiteral("exists (select 1 from bmi_book_category_link l where "
                                          "l.bmi_category = c.bmi_car_category and l.book_id = %1)");
    // The codes are the system's own constants, never a caller's text.
    const auto quoted = [](const QString &code) { return QStringLiteral("'%1'").arg(code); };
    QStringList codes;
    for (const QString &code : invoiceCodes)
        codes << quoted(code);
    return QStringLiteral(
               "select lower(c.code) channel, 'I' doc_kind, i.inv_id doc_id, null guid, ii.invitem_id "
               "item_key, "
               "i.filing_prefix, i.perform_date, coalesce(ii.netto, 0) netto, ii.brand_id, i.site_id, "
               "ii.costcover_id from invoice i join inv_item ii on ii.inv_id = i.inv_id join "
               "car_bmi_book_category c "
               "on c.code in (%3) and %1 "
               "where i.inv_type_id in (3, 4, 6) and i.proforma is null and i.inv_st_id is null and "
               "i.inv_std_id is null and date(i.perform_date) between :f and :t and (:s is null or i.site_id "
               "= :s) "
               "and (:b is null or ii.brand_id = :b or ii.brand_id is null) "
               "union all select lower(c.code), 'B', 0, b.guid, b.id, b.document_number, b.document_date, case "
               "when b.in_out = 2 then coalesce(b.item_amount, 0) else -coalesce(b.item_amount, 0) end, null, "
               "(select st.site_id from site st where st.code = b.record_create_site_code), b.costcover_id "
               "from bank_document_item b join car_bmi_book_category c on c.code = %4 and %2 "
               "where date(b.document_date) between :f and :t and (:s is null or b.record_create_site_code = "
               "get_site_code(:s))")
        .arg(linked.arg(QStringLiteral("ii.book_id")), linked.arg(QStringLiteral("b.jogc_id")), codes.join(u','),
             quoted(financingCode));
}

const QStringList &bmiMechanicCostCodes()
{
    static const QStringList codes{QStringLiteral("F18"), QStringLiteral("F20"), QStringLiteral("F22"),
                                   QStringLiteral("F23"), QStringLiteral("F24"), QStringLiteral("F25"),
                                   QStringLiteral("F28"), QStringLiteral("F26")};
    return codes;
}

const QStringList &bmiBodyCostCodes()
{
    static const QStringList codes{QStringLiteral("G17"), QStringLiteral("G19"), QStringLiteral("G21"),
                                   QStringLiteral("G22"), QStringLiteral("G23"), QStringLiteral("G24"),
                                   QStringLiteral("G27"), QStringLiteral("G25")};
    return codes;
}

namespace {

// A service invoice of the period, of the site and brand when given, neither reversed nor
// reversing; i the invoice, w its repair order.
const char kPeriodServiceInvoice[] =
    "i.inv_type_id = 2 and i.proforma is null and i.inv_st_id is null and i.inv_std_id is null and "
    "date(i.perform_date) between :f and :t and (:s is null or i.site_id = :s) and "
    "(:b is null or coalesce(w.brand_id, :b) = :b)";

// An internal voucher of the period on a repair order whose prefix is a warranty (3) or an
// own internal (6) one; v the voucher, p its prefix, w its repair order.
const char kPeriodServiceVoucher[] =
    "v.wkf_id is not null and p.wptype_id in (3, 6) and date(v.voucher_date) between :f and :t and "
    "(:s is null or v.site_id = :s) and (:b is null or coalesce(w.brand_id, :b) = :b)";

} // namespace

QString bmiServiceLines()
{
    // The workshop of a work type (wt): the mechanics' 'mech', the body shop's 'body'.
    const QString shop = QStringLiteral("case wt.bmi_work_type_id when 1 then 'mech' when 2 then 'body' end");
    // The revenue row of a labour line or job on an invoice: the mechanics' by the job's BMI
    // category (revision 1, repair 2, promotional 3; a job without one takes its work type's
    // default), the body shop's by who pays (the customer 1, an insurer 2).
    const QString invoiceRow = QStringLiteral(
        "case wt.bmi_work_type_id when 1 then case coalesce(j.bmi_category_id, wt.def_category) when 2 then 1 "
        "when 1 then 2 when 3 then 3 end when 2 then case when i.insurance_id is null then 1 else 2 end end");
    // The voucher rows: warranty 4 and own internal 5 for the mechanics, 3 and 4 for the body shop.
    const QString voucherRow = QStringLiteral(
        "case when p.wptype_id = 3 then 3 else 4 end + case wt.bmi_work_type_id when 1 then 1 else 0 end");
    // The mechanics count only the own site's documents, but for their revision labour; the
    // body shop counts every site's.
    const auto ownSite = [&shop](const char *site) {
        return QStringLiteral("(%1 = 'body' or %2 = (select site_id from qiro_self_site))").arg(shop, QLatin1String(site));
    };
    const QString invoiceHead = QStringLiteral(
        "i.inv_id doc_id, i.filing_prefix, i.perform_date, i.wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, "
        "w.wkf_serial) wkfnumber, coalesce(w.brand_id, :b) brand_id, i.site_id");
    const QString voucherHead = QStringLiteral(
        "v.voucher_id doc_id, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) filing_prefix, "
        "v.voucher_date perform_date, v.wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfnumber, "
        "coalesce(w.brand_id, :b) brand_id, v.site_id");
    // An invoice's lines (ii) and a voucher's (vi), with the line's work type: its own, its
    // job's, or its repair order's.
    const QString invoiceLines = QStringLiteral(
        "from invoice i join inv_item ii on ii.inv_id = i.inv_id left join job j on j.job_id = ii.job_id "
        "left join workform w on w.wkf_id = i.wkf_id join work_type wt on wt.worktype_id = "
        "coalesce(ii.wjobtype, j.worktype_id, w.worktype_id)");
    const QString voucherLines = QStringLiteral(
        "from internal_voucher_head v join prefix p on p.prefix_value = v.voucher_prefix join "
        "internal_voucher_item vi on vi.voucher_id = v.voucher_id left join job j on j.job_id = vi.job_id "
        "left join workform w on w.wkf_id = v.wkf_id join work_type wt on wt.worktype_id = "
        "coalesce(vi.wjobtype, j.worktype_id, w.worktype_id)");
    // The jobs of a document's repair order with their productive hours.
    const QString jobHours = QStringLiteral(
        "join workform w on w.wkf_id = %1.wkf_id join job j on j.wkf_id = %1.wkf_id join work_type wt on "
        "wt.worktype_id = coalesce(j.worktype_id, w.worktype_id) join productive_times pt on pt.job_id = "
        "j.job_id and coalesce(pt.deleted, 'N') <> 'Y'");
    // A mixed-title or rental-car line whose booking code is linked to a category as given.
    const QString linked = QStringLiteral(
        "exists (select 1 from bmi_book_category_link l join car_bmi_book_category c on c.bmi_car_category = "
        "l.bmi_category where l.book_id = ii.book_id and %1)");
    const QString invoiceWhere = QLatin1String(kPeriodServiceInvoice);
    const QString voucherWhere = QLatin1String(kPeriodServiceVoucher);
    const QStringList parts{
        // Labour lines of invoices: the net, the labour at the lines' unit price, the sold hours.
        QStringLiteral("select %1 shop, %2 block, 'L' kind, 'I' doc_kind, 'I' || ii.invitem_id item_key, %3, "
                       "coalesce(ii.netto, 0) netto, 0 elabe, coalesce(ii.quantity, 0) * "
                       "coalesce(ii.q_multiplayer, 1) * coalesce(ii.price, 0) netto1, coalesce(ii.quantity, 0) * "
                       "coalesce(ii.q_multiplayer, 1) invtime, 0 prodtime %4 where %5 and ii.booked = 2 and (%6 or "
                       "%2 = 1)")
            .arg(shop, invoiceRow, invoiceHead, invoiceLines, invoiceWhere, ownSite("i.site_id")),
        // Productive hours of the jobs whose labour the invoice bills, negative on a credit.
        QStringLiteral("select %1, %2, 'P', 'I', 'P' || pt.pt_id || '/I' || i.inv_id, %3, 0, 0, 0, 0, "
                       "coalesce(pt.hours, 0) * case when i.inv_value < 0 then -1 else 1 end from invoice i %4 "
                       "where %5 and %6 and exists (select 1 from inv_item ii where ii.inv_id = i.inv_id and "
                       "ii.job_id = j.job_id and ii.booked = 2)")
            .arg(shop, invoiceRow, invoiceHead, jobHours.arg(QStringLiteral("i")), invoiceWhere, ownSite("i.site_id")),
        // Labour lines of the warranty and own internal vouchers: the sold hours.
        QStringLiteral("select %1, %2, 'L', 'V', 'V' || vi.item_id, %3, 0, 0, 0, coalesce(vi.quantity, 0) * "
                       "coalesce(vi.q_multiplayer, 1), 0 %4 where %5 and vi.witemtype = 2 and %6")
            .arg(shop, voucherRow, voucherHead, voucherLines, voucherWhere, ownSite("v.site_id")),
        // Productive hours of the jobs of those vouchers' repair orders, negative on a reversal.
        QStringLiteral("select %1, %2, 'P', 'V', 'P' || pt.pt_id || '/V' || v.voucher_id, %3, 0, 0, 0, 0, "
                       "coalesce(pt.hours, 0) * case when v.vou_std_id is not null then -1 else 1 end from "
                       "internal_voucher_head v join prefix p on p.prefix_value = v.voucher_prefix %4 where %5 "
                       "and %6")
            .arg(shop, voucherRow, voucherHead, jobHours.arg(QStringLiteral("v")), voucherWhere, ownSite("v.site_id")),
        // Subcontracted work on invoices: one row per division of the line to a subcontractor,
        // the division's value its cost; the line's net is counted once, on its first division.
        QStringLiteral("select %1, case %1 when 'mech' then 6 else 5 end, 'L', 'I', 'E' || d.ext_div_id, %2, "
                       "case when d.ext_div_id = (select min(d2.ext_div_id) from external_divide d2 where "
                       "d2.invitem_id = ii.invitem_id) then coalesce(ii.netto, 0) else 0 end, coalesce(d.value, "
                       "0), 0, 0, 0 %3 join external_divide d on d.invitem_id = ii.invitem_id where %4 and "
                       "ii.booked = 4 and %5")
            .arg(shop, invoiceHead, invoiceLines, invoiceWhere, ownSite("i.site_id")),
        // Subcontracted work on the warranty and own internal vouchers: the divisions' cost.
        QStringLiteral("select %1, case %1 when 'mech' then 6 else 5 end, 'L', 'V', 'E' || d.ext_div_id, %2, 0, "
                       "coalesce(d.value, 0), 0, 0, 0 %3 join external_divide d on d.intvitem_id = vi.item_id "
                       "where %4 and vi.witemtype = 4 and %5")
            .arg(shop, voucherHead, voucherLines, voucherWhere, ownSite("v.site_id")),
        // Other services: mixed-title and rental-car lines booked under no service category.
        QStringLiteral("select %1, case %1 when 'mech' then 7 else 6 end, 'L', 'I', 'I' || ii.invitem_id, %2, "
                       "coalesce(ii.netto, 0), 0, 0, 0, 0 %3 where %4 and ii.booked in (3, 7) and not %5 and %6")
            .arg(shop, invoiceHead, invoiceLines, invoiceWhere, linked.arg(QStringLiteral("c.typ = 'S'")),
                 ownSite("i.site_id")),
        // Environmental-protection charges: such lines booked under that category.
        QStringLiteral("select %1, case %1 when 'mech' then 8 else 7 end, 'L', 'I', 'I' || ii.invitem_id, %2, "
                       "coalesce(ii.netto, 0), 0, 0, 0, 0 %3 where %4 and ii.booked in (3, 7) and %5 and %6")
            .arg(shop, invoiceHead, invoiceLines, invoiceWhere,
                 linked.arg(QStringLiteral("c.code = 'Kornyezetvedelem'")), ownSite("i.site_id")),
    };
    return QStringLiteral("select * from (%1) where shop is not null and block is not null")
        .arg(parts.join(QStringLiteral(" union all ")));
}

} // namespace qiro::server
