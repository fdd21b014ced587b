#include "bmipartslines.h"

namespace qiro::server {

QString bmiPartChannelLines()
{
    return QStringLiteral(
        "select case when g.art_booking_group_type = 'G' then 'd22' when g.art_booking_group_type = 'O' "
        "then 'd23' when i.inv_type_id = 1 then case coalesce(nullif(trim(coalesce(i.custype_dealer_flag, "
        "c.dealer_type)), ''), ' ') when ' ' then 'd1' when 'F' then 'd2' when 'A' then 'd3' when 'V' then "
        "'d4' "
        "when 'K' then 'd5' end end channel, i.inv_id, ii.invitem_id, i.filing_prefix, i.perform_date, "
        "i.site_id, ii.brand_id, coalesce(ii.netto, 0) netto, coalesce((select abs(m.quantity) * "
        "coalesce(m.certified_purchprice, 0) from storemove m where m.storemove_id = ii.storemove_id), 0) "
        "elabe "
        "from invoice i join inv_item ii on ii.inv_id = i.inv_id join article a on a.art_id = ii.art_id "
        "left join customer c on c.cus_id = i.cus_id "
        "left join art_booking_group g on g.artgroup_id = a.art_booking_group_id "
        "where i.inv_type_id in (1, 2) and i.proforma is null and i.inv_st_id is null and i.inv_std_id is "
        "null "
        "and date(i.perform_date) between :f and :t and (:s is null or i.site_id = :s) "
        "and (:b is null or ii.brand_id = :b or ii.brand_id is null)");
}

QString bmiPartCostLines()
{
    const QString linked = QStringLiteral("exists (select 1 from bmi_book_category_link l where "
                                          "l.bmi_category = c.bmi_car_category and l.book_id = %1)");
    return QStringLiteral(
               "select lower(c.code) channel, 'I' doc_kind, i.inv_id doc_id, null guid, ii.invitem_id "
               "item_key, "
               "i.filing_prefix, i.perform_date, coalesce(ii.netto, 0) netto, ii.brand_id, i.site_id, "
               "ii.costcover_id from invoice i join inv_item ii on ii.inv_id = i.inv_id join "
               "car_bmi_book_category c "
               "on c.code in ('D39', 'D41', 'D42', 'D43', 'D45') and %1 "
               "where i.inv_type_id in (3, 4, 6) and i.proforma is null and i.inv_st_id is null and "
               "i.inv_std_id is null and date(i.perform_date) between :f and :t and (:s is null or i.site_id "
               "= :s) "
               "and (:b is null or ii.brand_id = :b or ii.brand_id is null) "
               "union all select 'd44', 'B', 0, b.guid, b.id, b.document_number, b.document_date, case when "
               "b.in_out = 2 then coalesce(b.item_amount, 0) else -coalesce(b.item_amount, 0) end, null, "
               "(select st.site_id from site st where st.code = b.record_create_site_code), b.costcover_id "
               "from bank_document_item b join car_bmi_book_category c on c.code = 'D44' and %2 "
               "where date(b.document_date) between :f and :t and (:s is null or b.record_create_site_code = "
               "get_site_code(:s))")
        .arg(linked.arg(QStringLiteral("ii.book_id")), linked.arg(QStringLiteral("b.jogc_id")));
}

} // namespace qiro::server
