/*
 * Builds the tender list's SQL in three shapes: heads, sums per part and buyer, or single lines.
 * SupTenderListSql collects the conditions, appends them to the select that fits the filter, and
 * gives the grid columns as positions in the SupTenderColumns table. It returns no values for its
 * placeholders, so the caller must bind those that the same filter fields bring into the text.
 */
#include "parts/core/suptenderlist.h"

#include "framework/sqlbuilders.h"

#include <QStringList>

namespace qiro::parts {

const QList<TSupTenderColumn> &SupTenderColumns()
{
    // The column lists in SupTenderListSql are positions in this table, counted from 0, so an
    // entry inserted or moved here means adjusting them all.
    static const QList<TSupTenderColumn> columns{
        {"ART_NUMBER", "Finis kód"},    {"DESCRIPTION", "Cikk megnevezés"}, {"CUS_NAME", "Vevő"},
        {"OQ", "Rendelt menny."},       {"UNITNAME", "Mértékegység"},       {"TEN_PREFIX", "Pref."},
        {"CRE_DATE", "Rögzítés dátuma"}};
    return columns;
}

// The end of the pattern is always open, the start only with anywhere. A percent sign already
// there is not doubled, and an empty text can end up as a lone "%".
QString SupTenderArticleLike(const QString &typed, bool anywhere)
{
    QString like = WildcardToLike(typed.trimmed().toUpper());
    if (anywhere && !like.startsWith(u'%'))
        like.prepend(u'%');
    if (!like.endsWith(u'%'))
        like.append(u'%');
    return like;
}

TSupTenderListQuery SupTenderListSql(const TSupTenderListFilter &f)
{
    TSupTenderListQuery q;
    QStringList where;
    // The supplier id wins over the typed name, so :pcus and :pcusname never occur together.
    if (f.supplierId > 0)
        where << QStringLiteral("h.cus_id = :pcus");
    else if (!f.supplierText.trimmed().isEmpty())
        where << QStringLiteral("nls_upper(c.cus_name, 'nls_sort = ' || :psort) like :pcusname || '%'");
    // Two brands give ":pbrand1, :pbrand2". The list may be used twice below, for the part's group
    // and for the tender's prefix, with the same names both times.
    QString brandList;
    for (int i = 0; i < f.brandIds.size(); ++i)
        brandList += (i ? QStringLiteral(", ") : QString()) + QStringLiteral(":pbrand%1").arg(i + 1);
    // The voucher list reads heads only, without tables a and b, so the part conditions must stay
    // out of it.
    if (f.byItems || f.order != stoVoucher) {
        if (f.articleId > 0)
            where << QStringLiteral("b.art_id = :part");
        else if (f.artGroupId > 0)
            where << QStringLiteral("a.artgroup_id = :pgroup");
        else if (!f.articlePattern.trimmed().isEmpty())
            where << QStringLiteral("a.art_number like :partnumber");
        // A chosen part group already settles the group, so the brand test on it is dropped; the
        // brand test on the prefix below still applies.
        if (f.artGroupId <= 0 && !brandList.isEmpty())
            where << QStringLiteral(
                         "a.artgroup_id in (select g.artgroup_id from artgroup_brand g where g.brand_id in "
                         "(%1))")
                         .arg(brandList);
    }
    if (!f.rangeCondition.isEmpty())
        where << f.rangeCondition;
    if (!brandList.isEmpty())
        where << QStringLiteral("h.ten_prefix in (select p.prefix_value from prefix p, prefix_brand pb where "
                                "pb.prefix_id = p.prefix_id and pb.brand_id in (%1))")
                     .arg(brandList);
    // Starts with " and " because each select already has a where clause; the heads statement has
    // "where 1 = 1" just for that.
    const QString filter =
        where.isEmpty() ? QString() : QStringLiteral(" and ") + where.join(QStringLiteral(" and "));
    const QString unit = QStringLiteral("paramsname('ART_UNIT', :langid, a.store_unit_id)");
    const QString lines =
        QStringLiteral(" from sup_tender_head h left join customer c on c.cus_id = h.cus_id, "
                       "sup_tender_item b, article a where b.ten_id = h.ten_id and a.art_id = "
                       "b.art_id");
    if (!f.byItems && f.order == stoVoucher) {
        q.set = stsHeads;
        // Positions 5, 6 and 2 are the prefix, the date and the customer name.
        q.columns = {5, 6, 2};
        q.sql = QStringLiteral(
                    "select h.ten_id, h.cus_id, prefix_str(h.ten_prefix, h.ten_year, h.ten_serial) "
                    "ten_prefix, c.cus_name, h.cre_date from sup_tender_head h left join customer c on "
                    "c.cus_id = h.cus_id where 1 = 1") +
                filter + QStringLiteral(" order by ten_prefix, cus_name");
        return q;
    }
    if (!f.byItems) {
        q.set = stsSums;
        // Grouping is the same either way; only the sort and the leading columns differ. An order
        // other than stoBuyerPart puts the part first.
        const bool buyerFirst = f.order == stoBuyerPart;
        q.columns = buyerFirst ? QList<int>{2, 0, 1, 3, 4} : QList<int>{0, 1, 2, 3, 4};
        q.sql = QStringLiteral(
                    "select sum(b.ten_quantity) oq, b.art_id, c.cus_name, a.store_unit_id, a.art_number, ") +
                unit + QStringLiteral(" unitname, artname(:langid, b.art_id) description") + lines + filter +
                (buyerFirst
                     ? QStringLiteral(" group by c.cus_name, a.art_number, b.art_id, a.store_unit_id order "
                                      "by cus_name,art_number")
                     : QStringLiteral(" group by a.art_number, b.art_id,a.store_unit_id, c.cus_name order "
                                      "by art_number,cus_name"));
        return q;
    }
    q.set = stsLines;
    static const char *const orders[] = {" order by ten_prefix,art_number", " order by cus_name,art_number",
                                         " order by art_number,cus_name"};
    // The value is used as an index into orders, so one outside the range falls back to
    // stoVoucher.
    const int order = f.order >= stoVoucher && f.order <= stoPartBuyer ? f.order : stoVoucher;
    q.columns = order == stoVoucher     ? QList<int>{5, 0, 1, 3, 4, 2}
                : order == stoBuyerPart ? QList<int>{2, 0, 1, 3, 4, 5}
                                        : QList<int>{0, 1, 2, 3, 4, 5};
    q.sql = QStringLiteral("select h.ten_id, b.tenitem_id, ") + unit +
            QStringLiteral(
                " unitname, b.ten_quantity oq, c.cus_name, b.art_id, prefix_str(h.ten_prefix, h.ten_year, "
                "h.ten_serial) ten_prefix, artname(:langid, b.art_id) description, a.art_number") +
            lines + filter + QLatin1String(orders[order]);
    return q;
}

} // namespace qiro::parts
