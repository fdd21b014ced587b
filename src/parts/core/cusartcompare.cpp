/*
 * Puts together the SQL text and the bound values of the price-list comparison, and picks which of
 * two prices holds on a given day. The query starts from a fixed select whose where clause is
 * already open, so each filter in use adds one more line beginning with "and", together with its
 * parameter. The change boxes go through CusartChangeCondition, which gives plain text without
 * parameters. The day's price is worked out apart from the query, from values the caller passes
 * in.
 */
#include "parts/core/cusartcompare.h"

#include <QStringList>

namespace qiro::parts {

QString CusartChangeCondition(bool price, bool margin, bool supersession)
{
    QStringList set;
    if (price)
        set << QStringLiteral("srdiff.modified_price is not null");
    if (margin)
        set << QStringLiteral("srdiff.modified_margin is not null");
    if (supersession)
        set << QStringLiteral("srdiff.modified_supersession is not null");
    // All three boxes ticked count as no restriction, the same as none, and the caller then adds
    // no line. The brackets below hold the "or" terms together behind the caller's "and": margin
    // and supersession give "(srdiff.modified_margin is not null or srdiff.modified_supersession
    // is not null)".
    if (set.isEmpty() || set.size() == 3)
        return QString();
    return u'(' + set.join(QStringLiteral(" or ")) + u')';
}

TCusartCompareQuery BuildCusartCompareQuery(const TCusartCompareFilter &f)
{
    TCusartCompareQuery q;
    // The left joins keep a difference row when the received side (srtmp) or the stored side (sr)
    // has no such article. The nvl calls then show that side's prices and margin value as 0, while
    // its texts and dates stay null.
    QStringList sql{QStringLiteral(
        "select srdiff.cus_id, cus.cus_name, srdiff.artnumber, srtmp.artnumber srtmp_artnumber, sr.artnumber "
        "sr_artnumber, srtmp.art_descripion srtmp_art_descripion, srtmp.ford_eurocode srtmp_ford_eurocode, "
        "nvl(srtmp.ford_return_price, 0) srtmp_ford_return_price, nvl(srtmp.current_recomended_price, 0) "
        "srtmp_recomended_price, nvl(srtmp.future_recomended_price, 0) srtmp_future_recomended_price, "
        "srtmp.future_price_valid_from srtmp_future_price_valid_from, srtmp.e_part_number srtmp_e_part_number, "
        "srtmp.current_margin_code srtmp_margin_code, nvl(srtmp.current_margin_value, 0) srtmp_margin_value, "
        "srtmp.current_margin_desc srtmp_margin_desc, srtmp.art_unit_code srtmp_art_unit_code, srtmp.art_unit_desc "
        "srtmp_art_unit_desc, srtmp.repltypecode srtmp_repltypecode, srtmp.ref_artnumber srtmp_ref_artnumber, "
        "srtmp.mli_code_code srtmp_mli_code, srtmp.mli_code_desc srtmp_mli_desc, srtmp.last_modified "
        "srtmp_last_modified, sr.art_descripion sr_art_descripion, sr.ford_eurocode sr_ford_eurocode, "
        "nvl(sr.ford_return_price, 0) sr_ford_return_price, nvl(sr.recomended_price, 0) sr_recomended_price, "
        "nvl(sr.future_price, 0) sr_future_recomended_price, sr.future_price_valid_from sr_future_price_valid_from, "
        "sr.e_part_number sr_e_part_number, margin.margin_code sr_margin_code, nvl(margin.margin_value, 0) "
        "sr_margin_value, paramsname('MARGIN', NULL, margin.margin_id) sr_margin_desc, paramsmemo('ART_UNIT', NULL, "
        "sr.art_unit) sr_art_unit_code, paramsname('ART_UNIT', NULL, sr.art_unit) sr_art_unit_desc, sr.repltypecode "
        "sr_repltypecode, sr.ref_artnumber sr_ref_artnumber, mli.statcode sr_mli_code, paramsname('USER_STATCODE', "
        "NULL, sr.ford_mli) sr_mli_desc, sr.last_modified sr_last_modified "
        "from supplier_ref_temp_diff srdiff "
        "join customer cus on cus.cus_id = srdiff.cus_id "
        "left join supplier_ref_temp srtmp on srtmp.artnumber = srdiff.artnumber and srtmp.cus_id = srdiff.cus_id "
        "left join supplier_ref sr on sr.artnumber = srdiff.artnumber and sr.cus_id = srdiff.cus_id "
        "left join user_statcode mli on mli.statcode_id = sr.ford_mli "
        "left join margin on margin.margin_id = sr.margin_id "
        "where srdiff.modified_price is not null")};
    const QString change = CusartChangeCondition(f.priceChange, f.marginChange, f.supersessionChange);
    if (!change.isEmpty())
        sql << QStringLiteral("and ") + change;
    if (f.supplierId > 0) {
        sql << QStringLiteral("and srdiff.cus_id = :pcus_id");
        q.params.append({QStringLiteral("pcus_id"), f.supplierId});
    }
    // Blank text means no filter. The trimmed value is matched from the start of the number, so
    // "12" finds "1234" but not "3412".
    if (!f.artNumber.trimmed().isEmpty()) {
        sql << QStringLiteral("and srdiff.artnumber like :partnumber || '%'");
        q.params.append({QStringLiteral("partnumber"), f.artNumber.trimmed()});
    }
    if (!f.mliCode.trimmed().isEmpty()) {
        // A row stays when the code of either side begins with the text. The name :pmli stands
        // twice in the SQL but once in params, so the values must be bound by name, not by
        // position.
        sql << QStringLiteral("and (srtmp.mli_code_code like :pmli || '%' or mli.statcode like :pmli || '%')");
        q.params.append({QStringLiteral("pmli"), f.mliCode.trimmed()});
    }
    if (!f.marginCode.trimmed().isEmpty()) {
        sql << QStringLiteral(
            "and (srtmp.current_margin_code like :pmargin || '%' or margin.margin_code like :pmargin || '%')");
        q.params.append({QStringLiteral("pmargin"), f.marginCode.trimmed()});
    }
    sql << QStringLiteral("order by cus.cus_name, srdiff.artnumber");
    q.sql = sql.join(u'\n');
    return q;
}

TCusartPrice CusartPriceAsOf(double recommended, double future, const QDate &validFrom, const QDate &day)
{
    TCusartPrice p;
    // The validity check must come first: an invalid QDate sorts before every valid one, so a
    // missing date would otherwise pass as reached and the future price would be taken. A price
    // valid from 1 March is already the price on 1 March.
    if (validFrom.isValid() && validFrom <= day) {
        p.price = future;
        return p;
    }
    p.price = recommended;
    p.future = future;
    p.validFrom = validFrom;
    return p;
}

} // namespace qiro::parts
