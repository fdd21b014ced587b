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

} // namespace qiro::server
