/*
 * Turns one filter into SQL text, a list of named parameters and the grid columns that go with
 * them. BuildSupOrderListQuery settles the view first, because the table aliases depend on it: s
 * and a exist in the item and grouped statements, while the voucher statement has only h, c and
 * ss. It then collects the conditions in one list, adds the parameters they use, and joins that
 * list into the select chosen for the view. The placeholder :langid stands in each select but is
 * not put into the parameters, so whoever runs the statement must bind it.
 */
#include "parts/core/suporderlist.h"

#include <QRegularExpression>

namespace qiro::parts {

namespace {

// "Hátralék": what of a line is still to come, ordered less completed (none once more came).
const QString kStillToCome = QStringLiteral(
    "case when nvl(s.ordered_quantity, 0) > nvl(s.complete_quantity, 0) then nvl(s.ordered_quantity, 0) - "
    "nvl(s.complete_quantity, 0) else 0 end");

// An id list for an IN clause, from integers only.
QString solIds(const QList<int> &ids)
{
    // Order and duplicates are kept, so {20, 10} gives "20,10". An empty list gives an empty
    // string, which would leave "in ()" in the statement, so the callers test the list first.
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(u',');
}

// "*" and "?" of the user's pattern as LIKE wildcards, the LIKE characters themselves kept
// literal.
QString solLike(const QString &pattern)
{
    QString out;
    for (const QChar c : pattern) {
        if (c == u'*')
            out += u'%';
        else if (c == u'?')
            out += u'_';
        else
            out += c;
    }
    return out;
}

// The sort keys of a grouping view (the voucher grouping by order number).
QString solOrderKeys(int view)
{
    // The same keys order the item lines and the grouped sums, so a key of a grouped view must
    // also be in that view's group by. The default serves the item lines listed by voucher; the
    // voucher statement has its own order.
    switch (view) {
    case sovSupplierPart:
        return QStringLiteral("c.cus_name, a.art_number");
    case sovPartSupplier:
        return QStringLiteral("a.art_number, c.cus_name");
    case sovPartDeadline:
        return QStringLiteral("a.art_number, s.supply_date");
    case sovPart:
        return QStringLiteral("a.art_number");
    default:
        return QStringLiteral("h.order_prefix, h.order_year, h.order_serial, a.art_number");
    }
}

// The item view's columns under each grouping: the grouping's keys lead.
QStringList solItemColumns(int view)
{
    // Each name here is a column or alias of the item select, so a new entry needs its counterpart
    // there.
    const QStringList tail{QStringLiteral("ORDER_DATE"), QStringLiteral("PERMIT_DATE")};
    const QStringList quantities{QStringLiteral("OQ"),       QStringLiteral("COQ"),
                                 QStringLiteral("RQ"),       QStringLiteral("UNITNAME"),
                                 QStringLiteral("ORDER_PRICE")};
    const QStringList who{QStringLiteral("CUS_LINK_NAME"), QStringLiteral("CARDATA"), QStringLiteral("MEMO")};
    const QString number = QStringLiteral("ORDER_PREFIX"), part = QStringLiteral("ART_NUMBER"),
                  description = QStringLiteral("DESCRIPTION"), supplier = QStringLiteral("CUS_NAME"),
                  state = QStringLiteral("STATENAME"), supply = QStringLiteral("SUPPLY_DATE");
    switch (view) {
    case sovSupplierPart:
        return QStringList{supplier, part, description} + quantities + QStringList{number, state} + tail +
               QStringList{supply} + who;
    case sovPartSupplier:
        return QStringList{part, description, supplier} + quantities + QStringList{number, state} + tail +
               QStringList{supply} + who;
    // The supply date moves up beside the part here, so it is left out behind the tail, where the
    // other groupings put it.
    case sovPartDeadline:
    case sovPart:
        return QStringList{part, description, supply} + quantities + QStringList{number, supplier, state} + tail +
               who;
    default:
        return QStringList{number, part, description} + quantities + QStringList{supplier, state} + tail +
               QStringList{supply} + who;
    }
}

} // namespace

// Bit i stands for entry i of the table: bits = 5 (binary 101) sets positions 0 and 2 and gives
// {10, 30}. Bits above 6 are ignored, and 0 gives an empty list, which the query builder takes as
// no condition on the state.
QList<int> SupOrderStatesOfBits(int bits)
{
    static const int states[] = {10, 20, 30, 40, 70, 80, 90};
    QList<int> out;
    for (int i = 0; i < 7; ++i)
        if (bits & (1 << i))
            out << states[i];
    return out;
}

// Known types come back once each in the order typed, while rejected numbers are appended to
// unknown with their repeats. With 6, 7 and 8 known, "6,7,7,99" returns {6, 7} and adds 99 to
// unknown. The list behind unknown is not cleared first, and a null pointer drops the rejected
// numbers.
QList<int> ParseSupOrderTypeList(const QString &text, const QList<int> &known, QList<int> *unknown)
{
    QList<int> out;
    for (const QString &part :
         text.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts)) {
        // A run of digits too long for an int converts to 0, so it counts as unknown unless 0 is a
        // known type.
        const int type = part.toInt();
        if (known.contains(type)) {
            if (!out.contains(type))
                out << type;
        } else if (unknown) {
            *unknown << type;
        }
    }
    return out;
}

// The conditions are all joined with "and". Among rival fields (supplier id or text; part, group
// or part text) the first one set wins and the others are ignored. An optional field left at 0,
// empty or an invalid date adds neither a condition nor a parameter.
TSupOrderListQuery BuildSupOrderListQuery(const TSupOrderListFilter &f)
{
    TSupOrderListQuery q;
    // A copy, because a typed supplier may change it. A name prefix can match several suppliers,
    // which the deadline and part views would add up without showing them; with f.view at sovPart
    // and a supplier text the search runs as sovPartSupplier, while a supplier id leaves sovPart
    // alone. From here on the copy decides, not f.view.
    int view = f.view;
    const bool items = f.byItems;
    // A typed supplier name groups by supplier.
    if (!items && f.supplierId <= 0 && !f.supplierText.isEmpty() &&
        (view == sovPartDeadline || view == sovPart))
        view = sovPartSupplier;
    q.view = view;
    // Both flags are false in the item view, where the view number only picks the sort keys and
    // columns.
    const bool voucher = !items && view == sovVoucher;
    const bool grouped = !items && view != sovVoucher;
    // This entry is always present, so the list is never empty and the "where" of the selects
    // never stands bare.
    QStringList where{QStringLiteral("h.order_prefix is not null")};
    if (f.withSprintMainSite && !voucher)
        where << QStringLiteral("(h.site_id = :ownsite or h.site_id = (select m.site_id from site m join site o on "
                                "m.code = o.sprint_main_site_code where o.site_id = :ownsite and m.deleted is null))");
    else
        where << QStringLiteral("h.site_id = :ownsite");
    // Listed once although the main site condition names :ownsite twice, so the values have to be
    // bound by name and not by position.
    q.params << qMakePair(QStringLiteral("ownsite"), QVariant(f.ownSiteId));
    const auto param = [&q](const QString &name, const QVariant &value) {
        q.params << qMakePair(name, value);
    };

    if (f.supplierId > 0) {
        where << QStringLiteral("h.cus_id = :supplier");
        param(QStringLiteral("supplier"), f.supplierId);
    } else if (!f.supplierText.isEmpty()) {
        // Upper-cased under the session language's sort, so accented initials match too.
        where << QStringLiteral("nls_upper(c.cus_name, 'nls_sort = ' || :psort) like "
                                "nls_upper(:suppliername, 'nls_sort = ' || :psort)");
        // Only the end is left open: "ab" is sent as "ab%" and matches names that start so. The
        // text does not pass through solLike, so a typed star is not turned into a wildcard here.
        param(QStringLiteral("suppliername"), f.supplierText + u'%');
        // The sort name completes the text 'nls_sort = ', which would be left without a value by a
        // blank setting; BINARY fills that gap.
        param(QStringLiteral("psort"), f.nlsSort.trimmed().isEmpty() ? QStringLiteral("BINARY") : f.nlsSort.trimmed());
    }
    // The voucher statement joins neither the order lines nor the articles, so a condition on s or
    // a may only be added for the other views.
    if (!voucher) {
        // The search for lines without a part comes first and overrides a part id, a group and a
        // typed part number.
        if (f.articleId == -1 || f.onlyWithoutArticle) {
            where << QStringLiteral("s.art_id is null");
        } else if (f.articleId > 0) {
            where << QStringLiteral("s.art_id = :artid");
            param(QStringLiteral("artid"), f.articleId);
        } else if (f.artGroupId > 0) {
            where << QStringLiteral("a.artgroup_id = :artgroup");
            param(QStringLiteral("artgroup"), f.artGroupId);
        } else if (!f.articleText.isEmpty()) {
            // The end of the pattern is always open, the start only with searchByPart: "12*4"
            // becomes "12%4%", or "%12%4%" with it. The tests for an existing percent sign keep a
            // star typed at either end from being doubled.
            QString pattern = solLike(f.articleText);
            if (f.searchByPart && !pattern.startsWith(u'%'))
                pattern.prepend(u'%');
            if (!pattern.endsWith(u'%'))
                pattern += u'%';
            where << QStringLiteral("a.art_number like :artnumber");
            param(QStringLiteral("artnumber"), pattern);
        }
    }
    if (f.orderTypes.size() == 1)
        where << QStringLiteral("h.order_type_id = %1").arg(f.orderTypes.first());
    else if (f.orderTypes.size() > 1)
        where << QStringLiteral("h.order_type_id in (%1)").arg(solIds(f.orderTypes));
    // The order number range: prefix, then year and serial each against their ends.
    if (!f.numberFrom.prefix.isEmpty()) {
        // The range hangs on its start: without a prefix in numberFrom, numberTo is ignored as
        // well. With a start only, or with the same prefix at both ends, the prefix must match
        // exactly.
        const TVoucherNumberBound &a = f.numberFrom, &b = f.numberTo;
        if (b.prefix.isEmpty() || a.prefix == b.prefix) {
            where << QStringLiteral("h.order_prefix = :prefixfrom");
        } else {
            where << QStringLiteral("h.order_prefix between :prefixfrom and :prefixto");
            param(QStringLiteral("prefixto"), b.prefix);
        }
        param(QStringLiteral("prefixfrom"), a.prefix);
        // The year and serial of numberTo count only when its prefix is filled in; otherwise the
        // upper ends stay open.
        const bool toGiven = !b.prefix.isEmpty();
        // Runs once for the year and once for the serial, and name forms the parameter names, such
        // as :yearfrom and :yearto. Equal usable ends above 0 collapse into one equality: 2024 to
        // 2024 gives h.order_year = :yearfrom and no :yearto. Otherwise each usable end above 0
        // adds its own comparison, and 0 leaves that end open.
        const auto bound = [&](const char *column, int from, int to, const char *name, bool fromUsable,
                               bool toUsable) {
            const QString c = QString::fromLatin1(column), n = QString::fromLatin1(name);
            if (fromUsable && toUsable && toGiven && from == to && from > 0) {
                where << QStringLiteral("%1 = :%2from").arg(c, n);
                param(n + QStringLiteral("from"), from);
                return;
            }
            if (fromUsable && from > 0) {
                where << QStringLiteral("%1 >= :%2from").arg(c, n);
                param(n + QStringLiteral("from"), from);
            }
            if (toUsable && toGiven && to > 0) {
                where << QStringLiteral("%1 <= :%2to").arg(c, n);
                param(n + QStringLiteral("to"), to);
            }
        };
        // A creation date on the same side stands instead of the year.
        bound("h.order_year", a.year, b.year, "year", !f.creFrom.isValid(), !f.creTo.isValid());
        bound("h.order_serial", a.serial, b.serial, "serial", true, true);
    }
    if (f.supplyingSiteId > 0) {
        where << QStringLiteral("h.site_supplier = :supplysite");
        param(QStringLiteral("supplysite"), f.supplyingSiteId);
    }
    // The order and its lines each carry a state; the voucher view tests the order's, the other
    // views the line's.
    if (!f.states.isEmpty())
        where << QStringLiteral("%1.order_state_id in (%2)")
                     .arg(voucher ? QStringLiteral("h") : QStringLiteral("s"), solIds(f.states));
    if (f.lateOnly)
        where << (voucher ? QStringLiteral("suply_head_delay(h.supplier_order_head_id) > 0")
                          : QStringLiteral("suply_delay(s.supplier_order_id) > 0"));
    // The range is half-open: from 1 March to 5 March gives >= 1 March 00:00 and < 6 March 00:00,
    // so any time on the 5th is kept. An invalid date leaves its end open. Each call needs its own
    // name, or two columns would share one parameter.
    const auto days = [&](const QString &column, const QDate &from, const QDate &to, const char *name) {
        const QString n = QString::fromLatin1(name);
        if (from.isValid()) {
            where << QStringLiteral("%1 >= :%2from").arg(column, n);
            param(n + QStringLiteral("from"), from.startOfDay());
        }
        if (to.isValid()) {
            // Up to the end of the day.
            where << QStringLiteral("%1 < :%2to").arg(column, n);
            param(n + QStringLiteral("to"), to.addDays(1).startOfDay());
        }
    };
    days(voucher ? QStringLiteral("h.order_cre_date") : QStringLiteral("s.order_date"), f.creFrom, f.creTo,
         "cre");
    if (!voucher) {
        days(QStringLiteral("s.supply_date"), f.supplyFrom, f.supplyTo, "supply");
        // The recursive query starts with the chosen project and adds the projects below it level
        // by level, so lines booked on a subproject are found too.
        if (!f.projectGuid.isEmpty()) {
            where << QStringLiteral(
                "s.projectguid in (with recursive t(g) as (select :project union all select "
                "p.proj_id from projects p join t on p.parent_proj_id = t.g) select g from t)");
            param(QStringLiteral("project"), f.projectGuid);
        }
    }
    days(voucher ? QStringLiteral("h.full_complet_date") : QStringLiteral("s.full_complet_date"),
         f.completeFrom, f.completeTo, "complete");
    days(QStringLiteral("h.permit_date"), f.sendFrom, f.sendTo, "send");
    // An end without a start does nothing. Equal ends ask for that number, a missing end leaves
    // the range open upwards, and otherwise both ends are included. The comparison here minds
    // upper and lower case while the SQL does not, so "ab1" to "AB1" takes the "between" branch
    // and still finds the same number.
    if (!f.ownNumberFrom.isEmpty()) {
        if (f.ownNumberFrom == f.ownNumberTo || f.ownNumberTo.isEmpty()) {
            where << (f.ownNumberFrom == f.ownNumberTo
                          ? QStringLiteral("upper(h.rapid_ord_num) = upper(:ownfrom)")
                          : QStringLiteral("upper(h.rapid_ord_num) >= upper(:ownfrom)"));
        } else {
            where << QStringLiteral("upper(h.rapid_ord_num) between upper(:ownfrom) and upper(:ownto)");
            param(QStringLiteral("ownto"), f.ownNumberTo);
        }
        param(QStringLiteral("ownfrom"), f.ownNumberFrom);
    }
    // The grouped views do not apply the repair order filter, so these fields have no effect
    // there.
    if (!grouped && (!f.regNumber.isEmpty() || !f.repairNumber.prefix.isEmpty())) {
        // The first entry ties the work item to the order line and belongs to the join; the
        // entries added after it are the search conditions. The test around this block ensures
        // that there is at least one of those.
        QStringList repair{QStringLiteral("wi.witem_id = ro.witem_id")};
        if (!f.regNumber.isEmpty()) {
            repair << QStringLiteral("upper(ca.lic_plate_num) like upper(:regnum)");
            // The percent sign stands only in front, so "123" is sent as "%123" and finds the
            // registration numbers ending in 123.
            param(QStringLiteral("regnum"), QString(u'%' + f.regNumber));
        }
        if (!f.repairNumber.prefix.isEmpty()) {
            repair << QStringLiteral("w.wkf_prefix = :wkfprefix");
            param(QStringLiteral("wkfprefix"), f.repairNumber.prefix);
            // Year and serial only narrow a given prefix; 0 leaves either of them open.
            if (f.repairNumber.year > 0) {
                repair << QStringLiteral("w.wkf_year = :wkfyear");
                param(QStringLiteral("wkfyear"), f.repairNumber.year);
            }
            if (f.repairNumber.serial > 0) {
                repair << QStringLiteral("w.wkf_serial = :wkfserial");
                param(QStringLiteral("wkfserial"), f.repairNumber.serial);
            }
        }
        // The voucher view keeps the orders with such a line.
        where << QStringLiteral("exists (select 1 from supplier_order ro join work_item wi on %1 join job j on "
                                "j.job_id = wi.job_id join workform w on w.wkf_id = j.wkf_id left join car ca on "
                                "ca.car_id = w.car_id where %2)")
                     .arg(repair.takeFirst(),
                          (voucher ? QStringLiteral("ro.supplier_order_head_id = h.supplier_order_head_id")
                                   : QStringLiteral("ro.supplier_order_id = s.supplier_order_id")) +
                              QStringLiteral(" and ") + repair.join(QStringLiteral(" and ")));
    }
    // A line drops out as soon as one temporary item points to it whose head has a prefix of the
    // listed groups. The test is made per line, so the other lines of the same order stay.
    if (f.excludeSuspended && !voucher)
        where << QStringLiteral(
            "not exists (select 1 from move_temp_item ti join move_temp_head th on "
            "th.temp_head_id = ti.temp_head_id join prefix tp on tp.prefix_value = th.prefix where "
            "ti.sup_order = s.supplier_order_id and tp.prefix_group_id in (3, 4, 5))");

    if (!f.brands.isEmpty()) {
        // Each brand adds one alternative, and the brackets around the "or" chain keep it from
        // pulling apart the "and" conditions beside it. Where both tests apply, the order's prefix
        // must fit one of the brands and the part's group one of them, not necessarily the same
        // one.
        QStringList prefixBrands, groupBrands;
        for (int brand : f.brands) {
            prefixBrands << QStringLiteral("is_prefixstr_brand(h.order_prefix, %1) is not null").arg(brand);
            groupBrands << QStringLiteral("is_artgroup_brand(a.artgroup_id, %1) is not null").arg(brand);
        }
        where << u'(' + prefixBrands.join(QStringLiteral(" or ")) + u')';
        // Lines without a part have no group and stay.
        if (!voucher && f.artGroupId <= 0 && f.articleId == 0)
            where << QStringLiteral("(a.artgroup_id is null or ") + groupBrands.join(QStringLiteral(" or ")) + u')';
    }
    // A filter on head columns narrows the heads, so the lines lead and the heads are reached
    // last; without one the grouped views walk the heads of the site first.
    const bool headFilter = f.supplierId > 0 || !f.supplierText.isEmpty() || !f.orderTypes.isEmpty() ||
                            !f.numberFrom.prefix.isEmpty() || f.supplyingSiteId > 0 || !f.ownNumberFrom.isEmpty();
    // Both table orders join the same rows, so the flag does not change the sums. The send date
    // and the brands do not count as head filters here, although they too test columns of h.
    q.headFirst = grouped && !headFilter;
    // These are left joins because a line may have no part and an order no customer or no
    // supplying site; inner joins would drop such lines from the list.
    const QString joins = QStringLiteral(" left join customer c on c.cus_id = h.cus_id left join site ss on "
                                         "ss.site_id = h.site_supplier left join "
                                         "article a on a.art_id = s.art_id");
    // The supplier may be a customer or a site, so the name is put together from both. A missing
    // one counts as empty text and trim removes the space it leaves: no customer and site "B" give
    // "B".
    const QString supplierName =
        QStringLiteral("trim(nvl(c.cus_name, '') || ' ' || nvl(ss.name, '')) cus_name");
    QString select;
    QString order;
    if (voucher) {
        // Reads the heads without joining the lines, so an order with many lines still shows once
        // and an order without lines shows as well.
        select =
            QStringLiteral(
                "select h.supplier_order_head_id, h.order_type_id, prefix_str(h.order_prefix, h.order_year, "
                "h.order_serial) order_prefix, %1, h.rapid_ord_num, h.order_state_id, "
                "paramsname('ORDER_STATE', "
                ":langid, h.order_state_id) statename, h.order_cre_date order_date, h.permit_date, "
                "suply_head_delay(h.supplier_order_head_id) delay from supplier_order_head h left join "
                "customer c "
                "on c.cus_id = h.cus_id left join site ss on ss.site_id = h.site_supplier where %2")
                .arg(supplierName, where.join(QStringLiteral(" and ")));
        order = QStringLiteral(" order by h.order_prefix, h.order_year, h.order_serial");
        q.columns = {QStringLiteral("ORDER_PREFIX"), QStringLiteral("CUS_NAME"),
                     QStringLiteral("ORDER_DATE"),   QStringLiteral("PERMIT_DATE"),
                     QStringLiteral("STATENAME"),    QStringLiteral("RAPID_ORD_NUM")};
    } else if (items) {
        // The select carries more than the grid shows: keys such as s.art_id and s.projectguid
        // come along without an entry in q.columns. The unit is the line's own or else the part's,
        // and the user is the line's or else the one who created the order.
        select = QStringLiteral(
                     "select s.supplier_order_id, s.supplier_order_head_id, h.order_type_id, "
                     "prefix_str(h.order_prefix, "
                     "h.order_year, h.order_serial) order_prefix, a.art_number, s.art_id, "
                     "trim(nvl(artname(:langid, "
                     "s.art_id), '') || ' ' || nvl(s.memo, '')) description, s.ordered_quantity oq, "
                     "s.complete_quantity coq, %4 rq, paramsname('ART_UNIT', :langid, "
                     "nvl(s.unit_id, a.art_unit_id)) unitname, s.order_price, %1, s.order_state_id, "
                     "paramsname('ORDER_STATE', :langid, s.order_state_id) statename, s.order_date, "
                     "h.permit_date, "
                     "s.supply_date, (select u.cus_link_name from cus_link u where u.usr_id = nvl(s.usr_id, "
                     "h.cre_usr) "
                     "and u.deleted is null) cus_link_name, (select trim(prefix_str(w.wkf_prefix, "
                     "w.wkf_year, w.wkf_serial) || ' ' || nvl(ca.lic_plate_num, '')) from work_item wi join "
                     "job j on j.job_id = wi.job_id join workform w on w.wkf_id = j.wkf_id left join car ca on "
                     "ca.car_id = w.car_id where wi.witem_id = s.witem_id) cardata, s.memo, h.rapid_ord_num, "
                     "suply_delay(s.supplier_order_id) "
                     "delay, (select p.proj_name from projects p where p.proj_id = s.projectguid) proj_name, "
                     "s.projectguid from supplier_order s join supplier_order_head h on "
                     "h.supplier_order_head_id "
                     "= s.supplier_order_head_id%2 where %3")
                     .arg(supplierName, joins, where.join(QStringLiteral(" and ")), kStillToCome);
        // The lines sort as their grouping would, then by their order date.
        order = QStringLiteral(" order by ") + solOrderKeys(view) + QStringLiteral(", s.order_date");
        q.columns = solItemColumns(view) << QStringLiteral("RAPID_ORD_NUM");
    } else {
        // The two pieces must stay in step, as a selected column that is not summed has to be
        // grouped. The supplier name is an expression over two columns, so both of them are
        // grouped. For sovPart both pieces stay empty.
        QString extra, group;
        if (view == sovSupplierPart || view == sovPartSupplier) {
            extra = QStringLiteral(", ") + supplierName;
            group = QStringLiteral(", c.cus_name, ss.name");
        } else if (view == sovPartDeadline) {
            extra = QStringLiteral(", s.supply_date");
            group = QStringLiteral(", s.supply_date");
        }
        // What is still to come is worked out per line before summing, so a line delivered in
        // excess does not offset another. Lines with 10 ordered and 12 completed, and 10 ordered
        // and 4 completed, give oq 20, coq 16 and rq 0 + 6 = 6, not 4.
        select =
            QStringLiteral("select a.art_number, s.art_id, artname(:langid, s.art_id) description, "
                           "sum(s.ordered_quantity) oq, "
                           "sum(s.complete_quantity) coq, sum(%6) rq, "
                           "paramsname('ART_UNIT', :langid, "
                           "a.art_unit_id) unitname%1 from %2%3 where %4 group by "
                           "a.art_number, s.art_id, "
                           "a.art_unit_id%5")
                .arg(extra,
                     q.headFirst ? QStringLiteral("supplier_order_head h join supplier_order s on "
                                                  "s.supplier_order_head_id = h.supplier_order_head_id")
                                 : QStringLiteral("supplier_order s join supplier_order_head h on "
                                                  "h.supplier_order_head_id = s.supplier_order_head_id"),
                     joins, where.join(QStringLiteral(" and ")), group, kStillToCome);
        switch (view) {
        case sovSupplierPart:
            order = QStringLiteral(" order by ") + solOrderKeys(view);
            q.columns = {QStringLiteral("CUS_NAME"),    QStringLiteral("ART_NUMBER"),
                         QStringLiteral("DESCRIPTION"), QStringLiteral("OQ"),
                         QStringLiteral("COQ"),         QStringLiteral("RQ"),
                         QStringLiteral("UNITNAME")};
            break;
        case sovPartSupplier:
            order = QStringLiteral(" order by ") + solOrderKeys(view);
            q.columns = {QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"),
                         QStringLiteral("CUS_NAME"),   QStringLiteral("OQ"),
                         QStringLiteral("COQ"),        QStringLiteral("RQ"),
                         QStringLiteral("UNITNAME")};
            break;
        case sovPartDeadline:
            order = QStringLiteral(" order by ") + solOrderKeys(view);
            q.columns = {QStringLiteral("ART_NUMBER"),  QStringLiteral("DESCRIPTION"),
                         QStringLiteral("SUPPLY_DATE"), QStringLiteral("OQ"),
                         QStringLiteral("COQ"),         QStringLiteral("RQ"),
                         QStringLiteral("UNITNAME")};
            break;
        // sovPart ends here: there is no second key, so a part has one row and the lines without a
        // part fall together into one.
        default:
            order = QStringLiteral(" order by ") + solOrderKeys(view);
            q.columns = {QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"),
                         QStringLiteral("OQ"),         QStringLiteral("COQ"),
                         QStringLiteral("RQ"),         QStringLiteral("UNITNAME")};
            break;
        }
    }
    // The delay is selected in both views in any case but becomes a grid column only when state 80
    // is among the chosen states. The grouped select has no delay to show.
    if (items || voucher) {
        if (f.states.contains(80))
            q.columns << QStringLiteral("DELAY");
    }
    if (items && f.projectColumn)
        q.columns << QStringLiteral("PROJ_NAME");
    if (items && f.statCodeType > 0) {
        // The new column is put in by finding this exact piece of the item select. If that text
        // changes there, replace finds nothing and raises no error, while STATCODE is still listed
        // as a column and :stattype still passed, so the two places must be changed together.
        select.replace(QStringLiteral(", s.projectguid from supplier_order s"),
                       QStringLiteral(", s.projectguid, (select u.statcode || ' ' || nvl(u.name, '') from user_statcode u "
                                      "where u.statcode_id = get_art_statcode(s.art_id, :stattype)) statcode from "
                                      "supplier_order s"));
        q.params << qMakePair(QStringLiteral("stattype"), QVariant(f.statCodeType));
        q.columns << QStringLiteral("STATCODE");
    }
    q.sql = select + order;
    return q;
}

} // namespace qiro::parts
