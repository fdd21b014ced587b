/*
 * Builds the customer tender list's statement in one of three shapes: heads, lines, or quantities
 * summed per customer and part. The filter and view mode first fix the shape, then a shared list
 * of conditions is collected, and finally the shape's own select, grid columns, key field and
 * ordering are put together. Only names of parameters are written for ids, typed texts and dates,
 * so the caller must bind each name that the chosen filters bring into the text. A separate
 * function picks the colour style of a row from its price and price check result.
 */
#include "parts/core/tenderlist.h"

#include "invoicing/core/pricecheckstyle.h"

#include <QStringList>

namespace qiro::parts {

// The position in this list is the column's identity: the column lists in TenderListSql refer to
// it by number. Inserting or moving an entry shifts those numbers, so a new column belongs at the
// end. The field names correspond to the select aliases.
const QList<TTenderListColumn> &TenderListColumns()
{
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid.
    static const QList<TTenderListColumn> columns{{"ART_NUMBER", 1003103, "Finis code"},
                                                  {"DESCRIPTION", 1003104, "Part description"},
                                                  {"CUS_NAME", 1003122, "Customer"},
                                                  {"OQ", 1002156, "Qt. ordered"},
                                                  {"UNITNAME", 1003107, "Unit of meas."},
                                                  {"TEN_PRICE", 1003108, "Net price"},
                                                  {"DISCOUNT", 1003109, "Disc. %"},
                                                  {"TEN_PREFIX", 1003055, "Pref."},
                                                  {"TEN_YEAR", 1004400, "Year"},
                                                  {"TEN_SERIAL", 1004401, "Serial"},
                                                  {"VALID_TO", 1004417, "Valid to"},
                                                  {"FREESTORE", 1002246, "Szabad készlet"},
                                                  {"ITEM_TYPE_NAME", 1004025, "Tétel típus"},
                                                  {"WKF_PREFIX", 1001422, "Munkalap szám"}};
    return columns;
}

namespace {

// The grid's columns: -12 and -13 stand for the item type and the work order, shown only
// when repair-order tenders are listed too.
QList<int> tlColumns(std::initializer_list<int> order, bool workOrders)
{
    // With {7, -13, 2, 10} the result is 7, 13, 2, 10 when work orders are shown and 7, 2, 10 when
    // not. Column 0 cannot be marked optional this way, as it has no negative.
    QList<int> out;
    for (int c : order)
        if (c >= 0)
            out << c;
        else if (workOrders)
            out << -c;
    return out;
}

} // namespace

TTenderListQuery TenderListSql(const TTenderListFilter &f)
{
    TTenderListQuery q;
    const bool workOrders = f.type != tltParts;
    // A mode outside the known values falls back to the voucher view, so the choices below meet
    // only three cases.
    const int mode = f.mode >= tlmVoucher && f.mode <= tlmPartBuyer ? f.mode : tlmVoucher;
    // Asking for items gives lines in whatever mode. Without items, the voucher mode gives heads
    // and the two buyer and part modes give sums.
    q.set = f.byItems ? tlsLines : mode == tlmVoucher ? tlsHeads : tlsSums;
    // The site condition is always there, so the text after "where" is never empty.
    QStringList where{QStringLiteral("h.site_id = :psite")};
    if (f.siteId > 0)
        where << QStringLiteral("h.site_id = :pchosensite");
    if (f.customerId > 0)
        where << QStringLiteral("h.cus_id = :pcus");
    else if (!f.customerText.trimmed().isEmpty())
        where << QStringLiteral("nls_upper(c.cus_name, 'nls_sort = ' || :psort) like :pcusname || '%'");
    // Names only, numbered from 1: three brands give :pbrand1 to :pbrand3. The same names may be
    // used in two conditions below, with the same values.
    QStringList brands;
    for (int i = 0; i < f.brandIds.size(); ++i)
        brands << QStringLiteral(":pbrand%1").arg(i + 1);
    // Joins one test per brand with or, in brackets so that it stays one term of the and chain.
    // With no brands it would give "()", so call it only when the list is not empty.
    const auto anyBrand = [&brands](const QString &test) {
        QStringList terms;
        for (const QString &b : brands)
            terms << test.arg(b);
        return u'(' + terms.join(QStringLiteral(" or ")) + u')';
    };
    // The head query names no part.
    if (q.set != tlsHeads) {
        if (f.articleId > 0)
            where << QStringLiteral("b.art_id = :part");
        else if (f.artGroupId > 0)
            where << QStringLiteral("a.artgroup_id = :pgroup");
        else if (!f.articlePattern.trimmed().isEmpty())
            where << QStringLiteral("a.art_number like :partnumber");
        // A chosen article or group already fixes the part, so its group is not tested against the
        // brands. A typed number pattern does not switch the test off.
        if (f.articleId <= 0 && f.artGroupId <= 0 && !brands.isEmpty())
            where << anyBrand(QStringLiteral("is_artgroup_brand(a.artgroup_id, %1) is not null"));
    }
    if (!f.tenderRange.isEmpty())
        where << f.tenderRange;
    if (!brands.isEmpty())
        where << anyBrand(QStringLiteral("is_prefixstr_brand(h.ten_prefix, %1) is not null"));
    // tltAll adds no condition, so tenders with and without a work order both come through.
    if (f.type == tltParts)
        where << QStringLiteral("h.wkf_id is null");
    else if (f.type == tltRepairOrder)
        where << QStringLiteral("h.wkf_id is not null");
    // One day takes precedence over the from and to bounds, which are then not added.
    if (f.validDay) {
        where << QStringLiteral("trunc(h.valid_to) = :pvalid");
    } else {
        if (f.validFrom)
            where << QStringLiteral("h.valid_to >= :pvalidfrom");
        // The time is cut off so that a tender valid until 15:30 on the last day still counts when
        // the bound is midnight of that day.
        if (f.validTo)
            where << QStringLiteral("trunc(h.valid_to) <= :pvalidto");
    }
    // The inner "is not null" is essential: a single null in a "not in" list would keep every row
    // out.
    if (f.excludeTaken && q.set == tlsLines)
        where << QStringLiteral(
            "b.tenitem_id not in(select distinct tender from move_temp_item where tender is not null)");
    // A subselect, because the sums have no join to workform. The range text is evaluated inside
    // it, where the table is called w2.
    if (!f.workOrderRange.isEmpty())
        where << QStringLiteral("h.wkf_id in (select w2.wkf_id from workform w2 where %1)")
                     .arg(f.workOrderRange);
    const QString filter = where.join(QStringLiteral(" and "));

    const QString head = QStringLiteral("h.ten_id, h.wkf_id, get_cusname_with_code(c.cus_name, c.cus_code) "
                                        "cus_name, prefix_str(h.ten_prefix, "
                                        "h.ten_year, h.ten_serial) ten_prefix, h.valid_to, h.print_count, "
                                        "prefix_str(w.wkf_prefix, w.wkf_year, "
                                        "w.wkf_serial) wkf_prefix");
    const QString itemType = QStringLiteral("paramsname('workitem_type', :langid, nvl(b.item_type, 1))");
    // The line's own unit comes first, then the article's store unit. The description below falls
    // back to the article in the same way.
    const QString unit = QStringLiteral("paramsname('ART_UNIT', :langid, nvl(b.unit_id, a.store_unit_id))");
    const QString description = QStringLiteral("nvl(b.description, a.art_name)");
    // The outer select sees only the aliases, so ordering by ten_prefix means the full number
    // text, not the bare prefix.
    if (q.set == tlsHeads) {
        q.columns = tlColumns({7, -13, 2, 10}, workOrders);
        q.keyField = QStringLiteral("TEN_ID");
        q.sql = QStringLiteral(
                    "select x.* from (select %1 from tender_head h join customer c on c.cus_id = h.cus_id "
                    "left join workform w on w.wkf_id = h.wkf_id where %2) x %3")
                    .arg(head, filter,
                         workOrders ? QStringLiteral("order by ten_prefix,wkf_prefix")
                                    : QStringLiteral("order by ten_prefix"));
        return q;
    }
    // The article is a left join so that lines without one are still listed; a condition on an
    // article column drops them again.
    const QString lines = QStringLiteral("from tender_head h join customer c on c.cus_id = h.cus_id join "
                                         "tender_item b on b.ten_id = h.ten_id left "
                                         "join article a on a.art_id = b.art_id");
    if (q.set == tlsSums) {
        // The voucher mode without items has already returned as heads, so the other case here is
        // the part-first view.
        const bool buyerFirst = mode == tlmBuyerPart;
        q.columns = buyerFirst ? tlColumns({2, -12, 0, 1, 3, 4}, workOrders)
                               : tlColumns({-12, 0, 1, 2, 3, 4}, workOrders);
        // A summed row spans several tenders, so the select gives a constant 0 as its key; it
        // cannot identify a tender.
        q.keyField = QStringLiteral("TEN_ID");
        const QString customer = QStringLiteral("get_cusname_with_code(c.cus_name, c.cus_code)");
        // Unit and description are part of the grouping: quantities 2 and 3 add up to 5 only if
        // both agree, otherwise they stay two rows. The customer id is grouped too, so customers
        // with the same displayed name are not merged.
        const QString part =
            QStringLiteral("nvl(b.item_type, 1), a.art_number, %1, b.art_id, a.store_unit_id, %2")
                .arg(description, unit);
        q.sql = QStringLiteral(
                    "select x.* from (select sum(b.quantity) oq, nvl(b.item_type, 1) item_type, b.art_id, "
                    "%1 cus_name, a.store_unit_id, a.art_number, %2 description, %3 unitname, %4 "
                    "item_type_name, 0 ten_id %5 where %6 group by %7) x %8")
                    .arg(customer, description, unit, itemType, lines, filter,
                         buyerFirst ? customer + QStringLiteral(", c.cus_id, ") + part +
                                          QStringLiteral(", ") + itemType
                                    : part + QStringLiteral(", ") + itemType + QStringLiteral(", ") +
                                          customer + QStringLiteral(", c.cus_id"),
                         buyerFirst
                             ? (workOrders ? QStringLiteral("order by cus_name,item_type_name, art_number")
                                           : QStringLiteral("order by cus_name,art_number"))
                             : (workOrders ? QStringLiteral("order by item_type_name, art_number, cus_name")
                                           : QStringLiteral("order by art_number,cus_name")));
        return q;
    }
    q.keyField = QStringLiteral("TENITEM_ID");
    QString order;
    if (mode == tlmVoucher) {
        q.columns = tlColumns({7, -13, -12, 0, 1, 3, 11, 4, 5, 6, 2, 10}, workOrders);
        order = workOrders ? QStringLiteral("order by ten_prefix,wkf_prefix,item_type_name, art_number")
                           : QStringLiteral("order by ten_prefix,art_number");
    } else if (mode == tlmBuyerPart) {
        q.columns = tlColumns({2, -12, 0, 1, 3, 11, 4, 5, 6, 7, -13, 10}, workOrders);
        order = workOrders ? QStringLiteral("order by cus_name,item_type_name, art_number")
                           : QStringLiteral("order by cus_name,art_number");
    } else {
        q.columns = tlColumns({-12, 0, 1, 2, 3, 11, 4, 5, 6, 7, -13, 10}, workOrders);
        order = workOrders ? QStringLiteral("order by item_type_name, art_number, cus_name")
                           : QStringLiteral("order by art_number,cus_name");
    }
    // Each order text is completed with valid_to as the last sort key, so order must never be
    // empty here. The join to workform is needed because the head columns read w.
    q.sql = QStringLiteral(
                "select x.* from (select %1, b.tenitem_id, %2 unitname, %3 item_type_name, b.quantity oq, "
                "freestore(b.art_id) freestore, b.art_id, %4 description, a.art_number, b.price "
                "ten_price, b.discount, h.cus_id %5 left join workform w on w.wkf_id = h.wkf_id where "
                "%6) x %7,valid_to")
                .arg(head, unit, itemType, description, lines, filter, order);
    return q;
}

// The missing price is tested first, so a flagged row with price 0 gives 148 even when verify is
// 2. Without the flag, a zero price is coloured by the check alone.
int TenderRowStyle(bool nullPriceFlag, double price, int verify)
{
    if (nullPriceFlag && price == 0)
        return 148;
    // The price check's -1 (sold below the store price) has no colour of its own here.
    return verify > 0 ? qiro::invoicing::PriceCheckStyle(verify) : 0;
}

} // namespace qiro::parts
