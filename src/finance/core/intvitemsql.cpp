/*
 * Turns search criteria and chosen field positions into the text, parameters and result columns of
 * a two-level select. A static table holds the inner and outer SQL pieces of each field. The
 * builder first collects conditions and tables, then walks the fields in the caller's order, adds
 * keys and sums, and joins its lists into lines at the end. The lists are filled side by side: a
 * name the outer level reads from x has to be in the inner select under that name. A refused
 * search returns early with an error text and no lines.
 */
#include "finance/core/intvitemsql.h"

#include "invoicing/core/invoiceitemsql.h"

#include <QDateTime>
#include <QTime>

namespace qiro::finance {

namespace {

// What a field needs besides its columns.
enum TIntvFieldNeeds
{
    // Grouping by the voucher id as well keeps equal values of two vouchers in separate inner
    // rows.
    nVoucher = 1, // the item's voucher id in the inner level
    // The outer join goes through x.voucher_id, so a field with this flag needs nVoucher too.
    nHead = 2,    // the voucher head in the outer level (each row is one voucher)
};

// The inner texts may use the aliases i and m. The outer texts use x, and i only together with
// nHead. A group text is needed where the column itself cannot be grouped by, such as a subselect
// or an expression that takes :langid.
struct TIntvField
{
    // Matched by value in FindField, not used as an array index.
    int position;
    int captionId;
    const char *caption;
    const char *inner;      // inner column; empty: none
    const char *innerGroup; // empty: the inner column itself
    const char *outer;      // outer column
    const char *outerGroup; // empty: the outer column itself
    const char *field;      // the result column
    unsigned needs = 0;
    // Last in the aggregate, so a row that sets it must also spell out needs, as the price row
    // does with 0.
    bool formatted = false;
};

// Joined at compile time, so the alias must be a string literal. With "i" it gives
// prefix_str(i.voucher_prefix, i.voucher_year, i.voucher_serial).
#define QIRO_VOUCHER_NUMBER(alias) "prefix_str(" alias ".voucher_prefix, " alias ".voucher_year, " alias ".voucher_serial)"

// Two rows may share an inner column: 13 and 18 both read m.book_id, which enters the inner select
// once and feeds two different outer texts. The captions hold accented letters and are read as
// UTF-8.
const TIntvField kFields[] = {
    {0, 1003343, "Bizonylat típus", "i.internal_voucher_type_id", "",
     "paramsname('INTERNAL_VOUCHER_TYPE', :langid, i.internal_voucher_type_id) invoice_type",
     "i.internal_voucher_type_id", "INVOICE_TYPE", nVoucher | nHead},
    {1, 1003323, "Prefix", "i.voucher_prefix", "", "x.voucher_prefix", "", "VOUCHER_PREFIX"},
    {2, 1003342, "Biz.szám", QIRO_VOUCHER_NUMBER("i") " voucher_number", "i.voucher_prefix, i.voucher_year, i.voucher_serial",
     "x.voucher_number", "", "VOUCHER_NUMBER", nVoucher | nHead},
    {3, 1003223, "Tételszám", "m.item_no", "", "x.item_no", "", "ITEM_NO"},
    {4, 1003224, "Storno szla",
     "", "",
     "(select " QIRO_VOUCHER_NUMBER("st") " from internal_voucher_head st where st.voucher_id = i.vou_st_id) "
     "cancel_invoice",
     "i.vou_st_id", "CANCEL_INVOICE", nVoucher | nHead},
    {5, 1003225, "Stornozott", "", "",
     "(select " QIRO_VOUCHER_NUMBER("sd") " from internal_voucher_head sd where sd.voucher_id = i.vou_std_id) "
     "cancalled_invoice",
     "i.vou_std_id", "CANCALLED_INVOICE", nVoucher | nHead},
    {6, 1003226, "Telj.dátum", "", "", "i.voucher_date", "", "VOUCHER_DATE", nVoucher | nHead},
    {7, 1003227, "Telephely", "", "", "(select s.name from site s where s.site_id = i.other_site_id) site_name",
     "i.other_site_id", "SITE_NAME", nVoucher | nHead},
    {8, 1003229, "Cikkszám", "m.art_number", "", "x.art_number", "", "ART_NUMBER"},
    {9, 1003231, "Ár", "m.price", "", "x.price", "", "PRICE", 0, true},
    {10, 1006027, "Rendelésszám", "m.order_no own_order_no", "m.order_no", "x.own_order_no", "", "OWN_ORDER_NO",
     nVoucher},
    {11, 1004068, "Alvázszám", "get_intv_vin(i.voucher_id, i.internal_voucher_type_id) vin_number",
     "get_intv_vin(i.voucher_id, i.internal_voucher_type_id)", "x.vin_number", "", "VIN_NUMBER", nVoucher},
    {12, 1004064, "Rendszám", "get_intv_licplate(i.voucher_id, i.internal_voucher_type_id) lic_plate",
     "get_intv_licplate(i.voucher_id, i.internal_voucher_type_id)", "x.lic_plate", "", "LIC_PLATE", nVoucher},
    {13, 1003465, "Jogcím", "m.book_id", "", "paramsname('inv_booking_codes', :langid, x.book_id) jogcim", "x.book_id",
     "JOGCIM"},
    {14, 1004094, "Megnevezés", "m.description || ' ' || m.memo description", "m.description, m.memo",
     "x.description", "", "DESCRIPTION"},
    {15, 1003275, "Költséghely", "m.costcover_id", "",
     "paramsname('COSTCOVER', :langid, x.costcover_id) koltseghely", "x.costcover_id", "KOLTSEGHELY"},
    {16, 1000104, "Projekt", "m.projectguid", "",
     "(select p.proj_name from projects p where p.proj_id = x.projectguid) proj_name", "x.projectguid",
     "PROJ_NAME"},
    // The code of the chosen type that the item's article carries.
    {17, 0, "Statkód",
     "(select min(u.statcode || ' - ' || nvl(paramsname('USER_STATCODE', :langid, u.statcode_id), u.name)) from "
     "article_statcode ac, user_statcode u where ac.art_id = m.art_id and u.statcode_id = ac.statcode_id and "
     "u.statcodetype_id = :field_statcodetype) statcode",
     "", "x.statcode", "", "STATCODE"},
    {18, 9200179, "Jogcím kód", "m.book_id", "",
     "(select b.k_jogc_id from inv_booking_codes b where b.book_id = x.book_id) jogcim_code", "x.book_id",
     "JOGCIM_CODE"},
};

#undef QIRO_VOUCHER_NUMBER

// Gives null for a position that is not in the table; the builder then passes over it.
const TIntvField *FindField(int position)
{
    for (const TIntvField &f : kFields)
        if (f.position == position)
            return &f;
    return nullptr;
}

// The expression of a column without its alias ("m.order_no own_order_no" -> "m.order_no");
// a column without an alias is its own expression.
QString WithoutAlias(const QString &column, const QString &alias)
{
    // The blank belongs to the tail, so "x.voucher_prefix" with the alias "voucher_prefix" does
    // not match and stays whole.
    const QString tail = u' ' + alias;
    return column.endsWith(tail, Qt::CaseInsensitive) ? column.left(column.size() - tail.size()) : column;
}

// The word after the last blank, less a table alias: "m.order_no own_order_no" gives
// "own_order_no" and "m.item_no" gives "item_no". An empty column gives an empty name.
QString AliasOf(const QString &column)
{
    const qsizetype blank = column.lastIndexOf(u' ');
    QString name = blank < 0 ? column : column.mid(blank + 1);
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

} // namespace

int IntvItemFieldCount()
{
    // Follows the table, so a new row there is counted without a change here.
    return int(std::size(kFields));
}

QList<int> DefaultIntvItemFields()
{
    // Position 2 carries nHead, so this list gives voucher rows with the hidden voucher id in
    // front.
    return {2, 13, 14};
}

// Criteria left empty, zero or invalid add no condition. With none set, the where part still joins
// items to heads and checks the user's right to the voucher type.
TIntvItemQuery BuildIntvItemSql(const TIntvItemCriteria &c, int languageId)
{
    TIntvItemQuery q;
    QStringList conds, innerCols, innerGroup, outerCols, outerGroup;
    QStringList innerTables{QStringLiteral("internal_voucher_head i"), QStringLiteral("internal_voucher_item m")};
    // The first value under a name stands and later ones are dropped. Several fields ask for
    // langid, and the list must hold it once.
    const auto param = [&q](const QString &name, const QVariant &value) {
        for (const auto &p : std::as_const(q.params))
            if (p.first == name)
                return;
        q.params.append({name, value});
    };
    // Dropping empty texts lets fields without an inner column, and key lists with nothing ticked,
    // pass through without a test at the call.
    const auto once = [](QStringList &list, const QString &item) {
        if (!item.isEmpty() && !list.contains(item))
            list << item;
    };
    // The text is upper-cased here because the conditions using it put upper() around their
    // columns. " abc " becomes "ABC%", or "%ABC%" when searching by part.
    const auto like = [&c](const QString &text) {
        return (c.byPart ? QStringLiteral("%") : QString()) + text.trimmed().toUpper() + QStringLiteral("%");
    };
    // One key gives "m.book_id = :book"; the keys 4 and 7 give "m.book_id in (:book0, :book1)".
    // Each call needs a name of its own, since param would drop the values of a second list under
    // the same name.
    const auto keys = [&](const QList<int> &list, const QString &column, const char *name) {
        if (list.isEmpty())
            return QString();
        if (list.size() == 1) {
            param(QLatin1String(name), list.first());
            return QStringLiteral("%1 = :%2").arg(column, QLatin1String(name));
        }
        QStringList names;
        for (int i = 0; i < list.size(); ++i) {
            names << QStringLiteral(":%1%2").arg(QLatin1String(name)).arg(i);
            param(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i), list[i]);
        }
        return QStringLiteral("%1 in (%2)").arg(column, names.join(QStringLiteral(", ")));
    };

    // The text of field 17 reads :field_statcodetype, so without a type there is nothing it could
    // select by. Tested before any text is built.
    if (c.fields.contains(17) && c.statCodeType <= 0) {
        q.errorTextId = 1011708;
        q.errorText = QStringLiteral("Válasszon statisztikai kód típust!");
        return q;
    }
    // Added unconditionally, so the where line is never left without a condition.
    conds << QStringLiteral("i.voucher_id = m.voucher_id");

    // 1. The articles: the one chosen, else those of the group, the code and the search key,
    // widened by their synonyms and replacements.
    if (c.articleId > 0) {
        conds << QStringLiteral("m.art_id = :art_id");
        param(QStringLiteral("art_id"), c.articleId);
    } else {
        // These describe a subselect on article, separate from the main conditions. It is used
        // only if at least one condition joins setConds.
        QStringList setTables{QStringLiteral("article a")}, setConds;
        if (c.articleGroupId > 0) {
            setConds << QStringLiteral("a.artgroup_id = :artgroup_id");
            param(QStringLiteral("artgroup_id"), c.articleGroupId);
        }
        // The code counts only together with its type. It is compared as typed, neither
        // upper-cased nor widened by byPart.
        if (!c.statCode.trimmed().isEmpty() && c.statCodeType > 0) {
            setTables << QStringLiteral("article_statcode ac") << QStringLiteral("user_statcode u");
            setConds << QStringLiteral("ac.art_id = a.art_id and u.statcode_id = ac.statcode_id and "
                                       "u.statcodetype_id = :statcodetype and u.statcode like :statcode");
            param(QStringLiteral("statcodetype"), c.statCodeType);
            param(QStringLiteral("statcode"), c.statCode.trimmed() + u'%');
        }
        if (!c.searchType.isEmpty() && !c.searchValue.trimmed().isEmpty()) {
            setTables << QStringLiteral("art_search sc");
            setConds << QStringLiteral("sc.art_id = a.art_id and sc.searchtype_code = :searchtype and "
                                       "upper(sc.searchvalue) like :searchvalue");
            param(QStringLiteral("searchtype"), c.searchType);
            param(QStringLiteral("searchvalue"), like(c.searchValue));
        }
        // Without a condition no article set is joined: items that have no article stay in the
        // result, and the synonym and replacement switches have no effect.
        if (!setConds.isEmpty()) {
            // Each branch repeats the same tables and conditions. With both switches on there are
            // four branches, so :artgroup_id may stand four times in the text but once in the
            // parameters.
            const QString tables = setTables.join(QStringLiteral(", ")), where = setConds.join(QStringLiteral(" and "));
            QStringList branches{QStringLiteral("select a.art_id from %1 where %2").arg(tables, where)};
            if (c.withSynonyms)
                branches << QStringLiteral("select s.art_id1 art_id from synonym_article s, %1 where s.art_id = "
                                           "a.art_id and %2")
                                .arg(tables, where);
            if (c.withReplacements)
                for (const char *side : {"old_art", "new_art"})
                    branches << QStringLiteral("select a1.art_id from article a1, replace_art r, %1 where "
                                               "r.original_art = original_artnumber(a.art_number) and a1.art_number = "
                                               "r.%3 and %2")
                                    .arg(tables, where, QLatin1String(side));
            // With several branches, union rather than union all drops an article reached by more
            // than one of them; listed twice, it would join its items twice and double their sums.
            innerTables << u'(' + branches.join(QStringLiteral(" union ")) + QStringLiteral(") aset");
            conds << QStringLiteral("aset.art_id = m.art_id");
        }
    }

    // 2. The items and their heads.
    if (c.marginId > 0) {
        // Tested with exists instead of a join, so several matching price rows do not multiply the
        // item. A price without an end date is valid until 2999.12.31.
        conds << QStringLiteral("exists (select 1 from sell_price sp where sp.art_id = m.art_id and sp.margin_id = "
                                ":margin_id and i.voucher_date between sp.valid_from and nvl(sp.valid_to, "
                                "to_date('2999.12.31', 'yyyy.mm.dd')))");
        param(QStringLiteral("margin_id"), c.marginId);
    }
    if (c.articleId <= 0 && !c.articleNumber.trimmed().isEmpty()) {
        conds << QStringLiteral("m.art_number like :art_number");
        param(QStringLiteral("art_number"), qiro::invoicing::ItemPartNumberPattern(c.articleNumber, c.byPart));
    }
    if (c.articleId <= 0 && !c.articleName.trimmed().isEmpty()) {
        conds << QStringLiteral("upper(m.description) like :art_name");
        param(QStringLiteral("art_name"), like(c.articleName));
    }
    // Type and number work as a pair; one without the other adds nothing.
    if (!c.kshNumber.trimmed().isEmpty() && !c.kshType.trimmed().isEmpty()) {
        conds << QStringLiteral("upper(m.ksh_type) like :ksh_type and upper(m.ksh_number) like :ksh_number");
        param(QStringLiteral("ksh_type"), like(c.kshType));
        param(QStringLiteral("ksh_number"), like(c.kshNumber));
    }
    if (c.withoutOffList)
        conds << QStringLiteral("m.art_id is not null");
    // The voucher types the user may see, whatever else was asked.
    conds << QStringLiteral("get_sm_right(null, 'INTERNAL_VOUCHER_TYPE', i.internal_voucher_type_id, :usr_id, null) > 0");
    param(QStringLiteral("usr_id"), c.userId);
    // Nothing ticked gives an empty text, which once leaves out, so an empty list means no
    // restriction.
    once(conds, keys(c.costCovers, QStringLiteral("m.costcover_id"), "costcover"));
    once(conds, keys(c.bookCodes, QStringLiteral("m.book_id"), "book"));
    if (!c.projectCode.trimmed().isEmpty()) {
        // The recursion starts from the chosen project's own row, so its direct items are
        // included, and then adds children level by level through parent_proj_id.
        conds << QStringLiteral("m.projectguid in (with prj_tree (proj_id) as (select p.proj_id from projects p where "
                                "p.proj_id = :project union all select p.proj_id from projects p, prj_tree t where "
                                "p.parent_proj_id = t.proj_id) select proj_id from prj_tree)");
        param(QStringLiteral("project"), c.projectCode.trimmed());
    }
    if (c.siteId > 0) {
        conds << QStringLiteral("i.other_site_id = :site_id");
        param(QStringLiteral("site_id"), c.siteId);
    }
    // Narrows the voucher types further; the right check above still applies to the ticked ones.
    once(conds, keys(c.voucherTypes, QStringLiteral("i.internal_voucher_type_id"), "intv_type"));
    // The registration number, read by the kind of the one voucher type ticked.
    if (c.voucherTypes.size() == 1 && !c.licPlate.trimmed().isEmpty()) {
        const int type = c.voucherTypes.first();
        // Finds the car through the vehicle order whose number the item carries, passing over cars
        // marked deleted. The flag is written into the text because it comes from the two literals
        // below, not from the criteria.
        const auto ordered = [&](const char *flag) {
            conds << QStringLiteral("exists (select 1 from vehicle_order vo, car cv where vo.own_order_number = "
                                    "m.order_no and cv.car_guid = vo.car_guid and cv.deleted is null and "
                                    "cv.lic_plate_num = :lic_plate and vo.new_used_flag = '%1')")
                         .arg(QLatin1String(flag));
            param(QStringLiteral("lic_plate"), c.licPlate.trimmed());
        };
        // For this type the head itself holds car_id, so the car joins directly and no order is
        // needed.
        if (type == 2) {
            innerTables << QStringLiteral("car cr");
            conds << QStringLiteral("cr.car_id = i.car_id and cr.lic_plate_num = :lic_plate");
            param(QStringLiteral("lic_plate"), c.licPlate.trimmed());
        } else if (type == 3 || type == 9 || type == 11) {
            ordered("new");
        } else if (type == 4 || type == 10 || type == 12) {
            ordered("used");
        }
    }
    if (!c.orderNo.trimmed().isEmpty()) {
        conds << QStringLiteral("m.order_no = :order_no");
        param(QStringLiteral("order_no"), c.orderNo.trimmed());
    }
    // Both directions ticked, or neither, means no restriction. Otherwise incoming is 1 and
    // outgoing is 2.
    if (c.incoming != c.outgoing) {
        conds << QStringLiteral("i.in_out_flag = :in_out");
        param(QStringLiteral("in_out"), c.incoming ? 1 : 2);
    }
    if (!c.numberFrom.isEmpty() || !c.numberTo.isEmpty()) {
        // A copy, because the criteria are const. A range from prefix "A" to a bare number is
        // completed to "A" on both ends.
        qiro::invoicing::TVoucherNumberParts high = c.numberTo;
        // One prefix given (or both the same) is one prefix, not a range from it.
        if (!c.numberFrom.prefix.isEmpty() && high.prefix.isEmpty())
            high.prefix = c.numberFrom.prefix;
        // The called function puts its values into this list, and they then go through param like
        // the others.
        QList<QPair<QString, QVariant>> values;
        conds << qiro::invoicing::VoucherNumberRangeConditions(
            c.numberFrom, high,
            {QStringLiteral("i.voucher_prefix"), QStringLiteral("i.voucher_year"), QStringLiteral("i.voucher_serial")},
            QStringLiteral("vnum"), c.dateFrom.isValid(), c.dateTo.isValid(), values);
        for (const auto &v : std::as_const(values))
            param(v.first, v.second);
    }
    // Items without a brand stay in whatever is ticked. The empty case is tested before the
    // wrapping, which would otherwise leave "or" with nothing after it.
    once(conds, [&] {
        const QString in = keys(c.brands, QStringLiteral("m.brand_id"), "brand");
        return in.isEmpty() ? in : QStringLiteral("(m.brand_id is null or %1)").arg(in);
    }());
    if (c.dateFrom.isValid()) {
        conds << QStringLiteral("i.voucher_date >= :date_from");
        // Midnight at the start of the day, so the whole first day counts.
        param(QStringLiteral("date_from"), QDateTime(c.dateFrom, QTime(0, 0)));
    }
    if (c.dateTo.isValid()) {
        // trunc removes the time of day: a voucher of 5 March 14:30 still passes when the last day
        // is 5 March.
        conds << QStringLiteral("trunc(i.voucher_date) <= :date_to");
        param(QStringLiteral("date_to"), QDateTime(c.dateTo, QTime(0, 0)));
    }

    // 3. The fields in their order.
    bool voucher = false;
    // The caller's order becomes the order of the columns. Each position is expected once, because
    // once drops repeated text while q.columns takes every entry.
    for (int position : c.fields) {
        const TIntvField *f = FindField(position);
        if (!f)
            continue;
        const QString inner = QString::fromUtf8(f->inner), outer = QString::fromUtf8(f->outer);
        once(innerCols, inner);
        // The first character tells whether a group text is given. Without one the column itself
        // is grouped by, less its alias, because a group by cannot define an alias.
        once(innerGroup, f->innerGroup[0] ? QString::fromUtf8(f->innerGroup) : WithoutAlias(inner, AliasOf(inner)));
        once(outerCols, outer);
        once(outerGroup, f->outerGroup[0] ? QString::fromUtf8(f->outerGroup) : WithoutAlias(outer, AliasOf(outer)));
        if (f->needs & nVoucher) {
            once(innerCols, QStringLiteral("m.voucher_id"));
            once(innerGroup, QStringLiteral("m.voucher_id"));
        }
        // One such field is enough to turn all rows into voucher rows.
        voucher = voucher || (f->needs & nHead);
        TIntvItemColumn column;
        column.field = QString::fromLatin1(f->field);
        column.captionId = f->captionId;
        column.caption = position == 17 && !c.statCodeTypeName.isEmpty() ? c.statCodeTypeName
                                                                          : QString::fromUtf8(f->caption);
        column.formatted = f->formatted;
        q.columns << column;
        // Bound here and not with the criteria, since only this field's text names the parameter.
        if (position == 17)
            param(QStringLiteral("field_statcodetype"), c.statCodeType);
        // Bound only when a text uses it, so the parameter list holds no name the statement lacks.
        if (outer.contains(QLatin1String(":langid")) || inner.contains(QLatin1String(":langid")))
            param(QStringLiteral("langid"), languageId);
    }
    // 4. Rows of whole vouchers read their head again by its id.
    QStringList outerConds;
    // Prepended after the loop, so the key stands before the chosen fields. The i joined here is a
    // second reading of the head; the inner i is not visible outside the subselect.
    if (voucher) {
        outerCols.prepend(QStringLiteral("x.voucher_id"));
        outerGroup.prepend(QStringLiteral("x.voucher_id"));
        outerConds << QStringLiteral("i.voucher_id = x.voucher_id");
        q.columns.prepend({QStringLiteral("VOUCHER_ID"), 0, QStringLiteral("voucher_id"), true});
        q.voucherRows = true;
    }
    // 5. The values and the rows of single items.
    QStringList innerSums, outerSums;
    // Grouping by the item id on both levels keeps every item a row of its own. Prepended after
    // the voucher id, it comes first when both are present.
    if (c.byItems) {
        once(innerCols, QStringLiteral("m.item_id"));
        once(innerGroup, QStringLiteral("m.item_id"));
        outerCols.prepend(QStringLiteral("x.item_id"));
        outerGroup.prepend(QStringLiteral("x.item_id"));
        q.columns.prepend({QStringLiteral("ITEM_ID"), 0, QStringLiteral("item_id"), true});
    }
    // The unit is grouped by on both levels, so quantities in different units are never added
    // together.
    if (c.quantity) {
        once(innerCols, QStringLiteral("m.art_unit"));
        once(innerGroup, QStringLiteral("m.art_unit"));
        once(outerCols, QStringLiteral("x.art_unit"));
        once(outerGroup, QStringLiteral("x.art_unit"));
        // Multiplied item by item before summing: a quantity of 3 with a q_multiplayer of 10
        // counts as 30.
        innerSums << QStringLiteral("sum(m.quantity * m.q_multiplayer) quantity");
        outerSums << QStringLiteral("sum(x.quantity) quantity");
        // The select has the unit before the sums while this list has it after the quantity, so
        // columns must be matched to the result by field name, not by place.
        q.columns << TIntvItemColumn{QStringLiteral("QUANTITY"), 1003241, QStringLiteral("Mennyiség"), false, true};
        q.columns << TIntvItemColumn{QStringLiteral("ART_UNIT"), 1003107, QStringLiteral("M.egység")};
    }
    if (c.netto) {
        // Items of temptype_id 8 count as 0 here, but their row and their quantity remain.
        innerSums << QStringLiteral("sum(decode(m.temptype_id, 8, 0, m.netto)) netto");
        // The inner rows can be finer than the outer ones: two vouchers with the same VIN_NUMBER
        // give inner rows of 100 and 50, which become one row of 150.
        outerSums << QStringLiteral("sum(x.netto) netto");
        q.columns << TIntvItemColumn{QStringLiteral("NETTO"), 1003155, QStringLiteral("Nettó érték"), false, true, true};
    }
    if (c.invNetto) {
        innerSums << QStringLiteral("sum(decode(m.temptype_id, 8, 0, m.inv_netto)) inv_netto");
        outerSums << QStringLiteral("sum(x.inv_netto) inv_netto");
        q.columns << TIntvItemColumn{QStringLiteral("INV_NETTO"), 1003976, QStringLiteral("Eladási érték"), false,
                                     true, true};
    }
    // Nothing chosen at all still gives a statement: the number of items.
    if (innerCols.isEmpty() && innerSums.isEmpty()) {
        // Both group lists are empty in this case, so exactly one row comes back, with 0 when no
        // item matches.
        innerSums << QStringLiteral("count(*) item_count");
        outerSums << QStringLiteral("sum(x.item_count) item_count");
        q.columns << TIntvItemColumn{QStringLiteral("ITEM_COUNT"), 0, QStringLiteral("Tételek"), false, true};
    }

    // The outer level names x by the inner column aliases.
    QStringList innerSelect = innerCols + innerSums;
    // The lines carry no blank or line break at their ends, so they have to be joined with a
    // separator.
    q.lines << QStringLiteral("select ") + (outerCols + outerSums).join(QStringLiteral(", "));
    q.lines << QStringLiteral("from (select ") + innerSelect.join(QStringLiteral(", "));
    q.lines << QStringLiteral("from ") + innerTables.join(QStringLiteral(", "));
    q.lines << QStringLiteral("where ") + conds.join(QStringLiteral("\n and "));
    // With sums alone there is nothing to group by, and the inner select gives a single row.
    if (!innerGroup.isEmpty())
        q.lines << QStringLiteral("group by ") + innerGroup.join(QStringLiteral(", "));
    q.lines << QStringLiteral(") x") + (voucher ? QStringLiteral(", internal_voucher_head i") : QString());
    if (!outerConds.isEmpty())
        q.lines << QStringLiteral("where ") + outerConds.join(QStringLiteral(" and "));
    if (!outerGroup.isEmpty())
        q.lines << QStringLiteral("group by ") + outerGroup.join(QStringLiteral(", "));
    return q;
}

} // namespace qiro::finance
