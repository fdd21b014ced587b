/*
 * Builds the select behind the parts list from the search criteria and the chosen columns. An
 * inner query collects the matching articles and, for a number search, their replacements by
 * union; an outer query named x computes the chosen columns, applies the stock conditions and
 * sorts. Two tables describe the columns and have to agree: kExpressions holds the SQL by item
 * number, PartListColumns the field, caption and width by position. While conditions are gathered,
 * two flags are kept for the result: restricted, set by criteria that really narrow the search,
 * and numberSearch, which decides whether replacements are added.
 */
#include "parts/core/partlistquery.h"

#include "base/langtext.h"
#include "framework/sqlbuilders.h"

#include <QStringList>

namespace {

// The output expression of each chooser item over the inner set "x"; %L is the
// language parameter, %T the chosen statistical code type.
struct TPartListExpr
{
    // The position of the same column in PartListColumns.
    int item;
    const char *sql;
};

// Expressions may refer to x only, since they run over the finished inner set. A new column needs
// a row here and one at the same position in PartListColumns; without the row here its select item
// would be a bare field name. The order of rows does not matter, as they are looked up by item.
const TPartListExpr kExpressions[] = {
    {0, "x.art_number"},
    {1, "coalesce((select n.nls_name from art_name n where n.art_id = x.art_id and n.language = :plang), "
        "x.art_name)"},
    {2, "get_last_partnumber(x.art_number)"},
    {3, "x.storeprice"},
    {4, "sellprice_n(x.art_id, sysdate)"},
    {5, "sellprice_b(x.art_id, sysdate)"},
    {6, "x.ford_return_price"},
    {7, "freestore(x.art_id)"},
    {8, "full_stock_store(x.art_id)"},
    {9, "buyer_order_sum(x.art_id)"},
    {10, "supplier_order_sum(x.art_id)"},
    {11, "minstore(x.art_id, self_site)"},
    {12, "maxstore(x.art_id, self_site)"},
    {13, "get_cus_name_by_id(x.def_supplier)"},
    {14, "coalesce(paramsname('ARTGROUP', :plang, x.artgroup_id), (select g.description from artgroup g where "
         "g.artgroup_id = x.artgroup_id))"},
    {15, "GET_KSH_DESCRIPTION(x.ksh_id, :plang)"},
    {16, "coalesce(paramsname('REPLACEMENT_CODE', :plang, x.replacement_id), (select c.description from code_list c "
         "where c.list_name = 'replacement' and c.item_id = x.replacement_id))"},
    {17, "(select u.statcode from user_statcode u where u.statcode_id = get_art_statcode(x.art_id, (select "
         "t.statcodetype_id from statcode_type t where t.code = 'FACTORY')))"},
    {18, "GET_MARGIN_DESCRIPTION(coalesce(x.margin_id, (select g.margin_id from artgroup g where g.artgroup_id = "
         "x.artgroup_id)), :plang)"},
    {19, "paramsname('ART_UNIT', :plang, x.art_unit_id)"},
    {20, "(select min(s.searchvalue) from art_search s where s.art_id = x.art_id and s.searchtype_code = '3')"},
    {21, "(select min(s.searchvalue) from art_search s where s.art_id = x.art_id and s.searchtype_code = '2')"},
    {22, "x.min_order_quantity"},
    {23, "minservicestore(x.art_id, self_site)"},
    {24, "get_taxrate(x.tax_id)"},
    {25, "discount_price(x.art_id)"},
    {26, "discount_price(x.art_id, (select min(t.custype_id) from custype t where t.code = '0'))"},
    {27, "(select u.statcode || ' - ' || u.name from user_statcode u where u.statcode_id = "
         "get_art_statcode(x.art_id, %T))"},
    {28, "x.eurocode"},
    {29, "x.create_date"},
    {30, "x.create_user"},
    {31, "GET_SITE_NAME_BY_CODE(x.create_site)"},
    {32, "x.last_modify_date"},
    {33, "x.last_modify_user"},
    {34, "GET_SITE_NAME_BY_CODE(x.last_modify_site)"},
    {35, "(select min(t.attachment_guid) from attachment t where t.art_id = x.art_id)"},
    {36, "(select p.art_number from article p where p.art_id = x.pseudo_part_id)"},
};

QString plText(int id, const char *text)
{
    // The literals hold accented Hungarian letters, so they are read as UTF-8; fromLatin1 would
    // garble them.
    return GetLangText(id, QString::fromUtf8(text));
}

// The ids are integers, so they can stand in the SQL text without being bound. An empty list would
// leave "in ()", which is no valid SQL, so callers test for that first.
QString idList(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.join(u',');
}

} // namespace

const QList<TPartListColumnDef> &PartListColumns()
{
    // The position is the chooser's item number, used by DefaultPartListColumns, kExpressions and
    // the chosen column lists, so new entries belong at the end. An empty first text makes
    // PartListItemTexts use the caption. The statistical code entry has no field, because
    // BuildPartListSql names it from the chosen code type.
    static const QList<TPartListColumnDef> columns = {
        {"Cikkszám", "ART_NUMBER", 1002048, "Cikkszám", 120, false, true},
        {"Megnevezés", "ARTNAME", 1002049, "Megnevezés", 200},
        {"Utolsó cikkszám", "REPLACEMENT", 1002053, "Utolsó cserekód", 120},
        {"Nyilv.ár", "STOREPRICE", 1002050, "Nyilv.ár", 90, true},
        {"Netto e.ár", "SELLPRICE", 1002051, "Netto e.ár", 90, true},
        {"Br.elad.ár", "SELLPRICE_B", 1002280, "Eladási ár", 90, true},
        {"Csere ár", "FORD_RETURN_PRICE", 1002052, "Csere ár", 90},
        {"Szabad készlet", "FREE_STORE", 1002246, "Szabad készlet", 80, false, false, true},
        {"Teljes készlet", "FULL_STORE", 1002247, "Teljes készlet", 80, false, false, true},
        {"Vevői rend.", "BUYER_ORDER", 1002248, "Vevői rendelés", 80},
        {"Száll.rend.", "SUPPLIER_ORDER", 1002249, "Szállítói rendelés", 80},
        {"Minimum készlet", "MINSTORE", 1002164, "Minimum készlet", 80},
        {"Maximum készlet", "MAXSTORE", 1002166, "Maximum készlet", 80},
        {"Alap szállító", "DEF_SUPPLIER", 1002029, "Szállító", 160},
        {"Cikkcsoport", "ARTGROUP", 1002006, "Cikkcsoport", 140},
        {"KSH", "KSHNUMBER", 1002008, "KSH", 140},
        {"Csere kód", "REPLACEMENT_CODE", 1002015, "Csere kód", 100},
        {"MLI kód", "MLI", 1012326, "Gyári cikkcsoport", 90},
        {"Árréscsoport kód", "MARGIN", 1010431, "Árrés", 100},
        {"Menny. egys.", "STORE_UNIT", 1002092, "Menny. egység", 70},
        {"Vonalkód", "BARCODE", 1010980, "Vonalkód", 120},
        {"Gyári cikkszám", "E_PARTNUMBER", 1002403, "Gyári cikkszám", 120},
        {"", "MIN_ORDER_QUANTITY", 1002030, "Min. rendelési menny.", 80},
        {"", "MINSERVICESTORE", 1002165, "Szerviz minimum készlet", 80},
        {"", "TAXCODE", 1002244, "ÁFA", 60},
        {"", "ACTION_PRICE", 1011648, "Akciós ár", 90, true},
        {"", "HOSPICE_PRICE", 1012095, "Elfekvő akciós ár", 90, true},
        {"", "", 1002009, "Felh. stat. kód", 140},
        {"", "FORD_EUROCODE", 1002014, "Euro kód", 100},
        {"", "CREATE_DATE", 2205287, "Létrehozás dátuma", 90},
        {"", "CREATE_USER", 1010267, "Létrehozó", 100},
        {"", "CREATE_SITE", 2205289, "Létrehozó telephely", 120},
        {"", "LAST_MODIFY_DATE", 4000623, "Utolsó módosítás dátuma", 90},
        {"", "LAST_MODIFY_USER", 4000624, "Utolsó módosító", 100},
        {"", "LAST_MODIFY_SITE", 4000625, "Utolsó módosító telephely", 120},
        {"", "ATTACHMENT_GUID", 2204010, "Csatolmány", 120},
        {"", "PSEUDO_PARTNUMBER", 1012477, "Pszeudo cikkszám", 120},
    };
    return columns;
}

QList<int> DefaultPartListColumns(bool warningOnEurocode)
{
    // Without the warning the result is 0, 1, 3, 4, 5, 11, 12. With it, Euro code and return price
    // come between the selling prices and the minimum and maximum stock.
    QList<int> items{0, 1, 3, 4, 5};
    if (warningOnEurocode)
        items << pliEuroCode << pliReturnPrice;
    items << 11 << 12;
    return items;
}

QStringList PartListItemTexts(const QString &factoryTitle)
{
    QStringList texts;
    const QList<TPartListColumnDef> &defs = PartListColumns();
    for (int i = 0; i < defs.size(); ++i) {
        const TPartListColumnDef &d = defs.at(i);
        // Tested first because this item has a text of its own in the table, which would otherwise
        // hide the configured title.
        if (i == pliFactoryCode)
            texts << (factoryTitle.isEmpty() ? plText(1012326, "Gyári cikkcsoport") : factoryTitle);
        else if (*d.itemText)
            texts << QString::fromUtf8(d.itemText);
        else
            texts << plText(d.captionId, d.caption);
    }
    return texts;
}

TPartListQuery BuildPartListSql(const TPartListCriteria &c)
{
    // Runs in a fixed order: helpers, conditions on "a", the replacement unions, the columns, the
    // outer conditions, the sorting. The order matters because numberSearch must be final before
    // the unions, and the columns before the sort positions. When refusal is set the function
    // returns before sql is filled, so a caller has to look at refusal first.
    TPartListQuery q;
    const auto param = [&q](const QString &name, const QVariant &value) {
        // The first value of a name stays. The condition helpers run for "a" and again for "r" and
        // ask for the same names with the same values, so each must be bound once.
        for (const auto &p : q.params)
            if (p.first == name)
                return;
        q.params.append({name, value});
    };
    // A percent sign at the end is added in both modes, so a full number also finds longer ones:
    // "1234" turns into "1234%", and with byItem into "%1234%". The tests keep a typed wildcard at
    // either end from being doubled.
    const auto pattern = [&c](const QString &typed) {
        QString p = WildcardToLike(typed.trimmed());
        if (c.byItem && !p.startsWith(u'%'))
            p.prepend(u'%');
        if (!p.endsWith(u'%'))
            p.append(u'%');
        return p;
    };
    // Unlike pattern, this does not convert wildcards. Empty input would become "%" and match
    // every filled value, so the callers first check that the trimmed text is not empty.
    const auto textPattern = [&c](const QString &typed) {
        return (c.byItem ? QStringLiteral("%") : QString()) + typed.trimmed() + u'%';
    };
    param(QStringLiteral("plang"), c.languageId);

    // Conditions on a part "a" (or on the added part of a replacement group).
    const auto groupConds = [&c](const QString &a) {
        // Returns a list that the caller joins with "and". The alias is a parameter because the
        // same conditions are put on "a", on the matching part "m" and on the added part "r".
        // Brands count only when no part group is chosen.
        QStringList w;
        if (!c.partGroupIds.isEmpty())
            w << QStringLiteral("%1.artgroup_id in (%2)").arg(a, idList(c.partGroupIds));
        else if (!c.brandIds.isEmpty()) {
            QStringList brands;
            for (int id : c.brandIds)
                brands << QStringLiteral("is_artgroup_brand(%1.artgroup_id, %2) is not null").arg(a).arg(id);
            // The parentheses hold the alternatives together. With brands 3 and 5, an "or" without
            // them would let the second brand pass without the other conditions.
            w << u'(' + brands.join(QStringLiteral(" or ")) + u')';
        }
        if (!c.bookingGroupIds.isEmpty())
            w << QStringLiteral("%1.art_booking_group_id in (%2)").arg(a, idList(c.bookingGroupIds));
        // A part's own margin decides; only a part without one takes the margin of its part group,
        // as the margin column does too.
        if (!c.marginIds.isEmpty())
            w << QStringLiteral("(%1.margin_id in (%2) or (%1.margin_id is null and (select g.margin_id from artgroup "
                                "g where g.artgroup_id = %1.artgroup_id) in (%2)))")
                     .arg(a, idList(c.marginIds));
        return w;
    };
    const auto stampConds = [&c, &param, &textPattern](const QString &a) {
        QStringList w;
        // An invalid date leaves that side of the range open.
        const auto dates = [&](const char *column, const QDate &from, const QDate &to, const char *pf, const char *pt) {
            if (from.isValid()) {
                w << QStringLiteral("%1.%2 >= :%3").arg(a, QLatin1String(column), QLatin1String(pf));
                param(QString::fromLatin1(pf), from);
            }
            // The bound is the start of the next day, exclusive, so that times within the last day
            // are still found: a range to 31 March becomes "< 1 April" and keeps a change made at
            // 15:20 on the 31st.
            if (to.isValid()) {
                w << QStringLiteral("%1.%2 < :%3").arg(a, QLatin1String(column), QLatin1String(pt));
                param(QString::fromLatin1(pt), to.addDays(1));
            }
        };
        dates("create_date", c.createdFrom, c.createdTo, "from_cre_date", "to_cre_date");
        dates("last_modify_date", c.modifiedFrom, c.modifiedTo, "from_mod_date", "to_mod_date");
        if (!c.createUser.trimmed().isEmpty()) {
            // hungstr is applied to column and pattern alike, so both sides are compared in the
            // same form.
            w << QStringLiteral("hungstr(%1.create_user) like hungstr(:pcreuser)").arg(a);
            param(QStringLiteral("pcreuser"), textPattern(c.createUser));
        }
        if (!c.modifyUser.trimmed().isEmpty()) {
            w << QStringLiteral("hungstr(%1.last_modify_user) like hungstr(:pmoduser)").arg(a);
            param(QStringLiteral("pmoduser"), textPattern(c.modifyUser));
        }
        // The column stores a site code while the criterion is an id, so the database converts the
        // id. 0 means no filter.
        if (c.createSiteId > 0) {
            w << QStringLiteral("%1.create_site = GET_SITE_CODE(:pcresite)").arg(a);
            param(QStringLiteral("pcresite"), c.createSiteId);
        }
        if (c.modifySiteId > 0) {
            w << QStringLiteral("%1.last_modify_site = GET_SITE_CODE(:pmodsite)").arg(a);
            param(QStringLiteral("pmodsite"), c.modifySiteId);
        }
        return w;
    };
    // Permanence, price blocking, Euro code, supplier, label and barcode: the flags that
    // also bound the parts a special search value adds.
    const auto flagConds = [&c, &param](const QString &a) {
        QStringList w;
        if (c.permanent)
            w << QStringLiteral("%1.permanent = 'y'").arg(a);
        // priceBlocked wins over the choice: with both priceBlocked and choice 1, the blocked
        // parts are listed. Any choice other than 0 and 1 adds no condition.
        if (c.priceBlocked || c.priceBlockedChoice == 0)
            w << QStringLiteral("%1.price_import_blocked is not null").arg(a);
        else if (c.priceBlockedChoice == 1)
            w << QStringLiteral("%1.price_import_blocked is null").arg(a);
        if (c.hasEuroCode)
            w << QStringLiteral("trim(%1.eurocode) is not null").arg(a);
        if (c.defSupplierId > 0) {
            w << QStringLiteral("%1.def_supplier = :psupplier").arg(a);
            param(QStringLiteral("psupplier"), c.defSupplierId);
        }
        return w;
    };

    QStringList where;
    bool numberSearch = false;
    // A known part id replaces the other search criteria; only the creation and modification
    // conditions still apply. As the deleted test sits in the other branch, a deleted part is
    // found here as well.
    if (c.partId > 0) {
        where << QStringLiteral("a.art_id = :partid");
        param(QStringLiteral("partid"), c.partId);
        where << stampConds(QStringLiteral("a"));
        q.restricted = true;
    } else {
        if (c.errorList)
            where << QStringLiteral("exists (select 1 from article_error e where e.art_id = a.art_id and e.language = "
                                    ":plang and e.error = 1)");
        if (!c.deletedToo)
            where << QStringLiteral("a.deleted is null");
        if (!c.number.trimmed().isEmpty()) {
            where << QStringLiteral("upper(a.art_number) like :pnumber");
            param(QStringLiteral("pnumber"), pattern(c.number).toUpper());
            // Each criterion below that searches by something other than the number, such as the
            // name or the Euro code, sets numberSearch back to false, which switches the
            // replacement unions off. Those that merely narrow a number search, such as part
            // groups or the default supplier, leave it on.
            q.restricted = true;
            numberSearch = true;
        } else {
            where << QStringLiteral("trim(a.art_number) is not null");
        }
        if (!c.name.trimmed().isEmpty()) {
            where << QStringLiteral("hungstr(coalesce((select n.nls_name from art_name n where n.art_id = a.art_id and "
                                    "n.language = :plang), a.art_name)) like hungstr(:pname)");
            param(QStringLiteral("pname"), textPattern(c.name));
            q.restricted = true;
            numberSearch = false;
        }
        // The pseudo part must match in number and brand. A part group with several brands counts
        // by its lowest brand id and one without a brand as 0, so pseudoBrandId 0 finds the pseudo
        // parts without a brand.
        if (!c.pseudoNumber.trimmed().isEmpty()) {
            where << QStringLiteral("a.pseudo_part_id in (select p.art_id from article p where upper(p.art_number) like "
                                    ":ppseudo and coalesce((select min(b.brand_id) from artgroup_brand b where "
                                    "b.artgroup_id = p.artgroup_id), 0) = :ppseudobrand)");
            param(QStringLiteral("ppseudo"), c.pseudoNumber.trimmed().toUpper() + u'%');
            param(QStringLiteral("ppseudobrand"), c.pseudoBrandId);
            q.restricted = true;
        }
        where << groupConds(QStringLiteral("a"));
        // Brands and margins alone do not make the search count as restricted.
        if (!c.partGroupIds.isEmpty() || !c.bookingGroupIds.isEmpty())
            q.restricted = true;
        // Type and number are needed together; one without the other is ignored.
        if (c.kshTypeId > 0 && !c.kshNumber.trimmed().isEmpty()) {
            where << QStringLiteral("a.ksh_id in (select k.ksh_id from ksh_number k where k.ksh_type_id = :pkshtype and "
                                    "k.ksh_number like :pksh)");
            param(QStringLiteral("pkshtype"), c.kshTypeId);
            param(QStringLiteral("pksh"), c.kshNumber.trimmed() + u'%');
            q.restricted = true;
            numberSearch = false;
        }
        // Statistical codes: alternatives of the chosen or typed codes and the competitor
        // codes; a type alone asks for the parts without a code of it.
        QStringList codes;
        // Three outcomes are possible. Type 4 with codes 11 and 12 asks for parts having either;
        // type 4 with no code asks for parts without a code of type 4; type 0 adds nothing by
        // itself. A code typed by hand is used only when manual is set, and then the chosen ids
        // are ignored.
        const qiro::parts::TStatcodeCriterion &sc = c.statcode;
        if (sc.typeId > 0 && sc.manual && !sc.manualCode.trimmed().isEmpty()) {
            codes << QStringLiteral("a.art_id in (select s.art_id from article_statcode s, user_statcode u where "
                                    "u.statcode_id = s.statcode_id and u.statcodetype_id = :pstattype and "
                                    "upper(u.statcode) like :pstatcode)");
            param(QStringLiteral("pstattype"), sc.typeId);
            param(QStringLiteral("pstatcode"), sc.manualCode.trimmed().toUpper() + u'%');
        } else if (sc.typeId > 0 && !sc.manual && !sc.codeIds.isEmpty()) {
            codes << QStringLiteral("a.art_id in (select art_id from article_statcode where statcode_id in (%1))")
                         .arg(idList(sc.codeIds));
        }
        if (c.competitor)
            codes << QStringLiteral("a.art_id in (select s.art_id from article_statcode s, user_statcode u where "
                                    "u.statcode_id = s.statcode_id and u.pdp is not null)");
        // The competitor condition alone fills the list too, so together with a type without a
        // code it replaces the "not exists" search instead of adding to it.
        if (!codes.isEmpty()) {
            where << QStringLiteral("(") + codes.join(QStringLiteral(" or ")) + QStringLiteral(")");
            q.restricted = true;
            numberSearch = false;
        } else if (sc.typeId > 0) {
            where << QStringLiteral("not exists (select 1 from article_statcode s, user_statcode u where s.art_id = "
                                    "a.art_id and u.statcode_id = s.statcode_id and u.statcodetype_id = :pstattype)");
            param(QStringLiteral("pstattype"), sc.typeId);
        }
        if (!c.euroCode.trimmed().isEmpty()) {
            where << QStringLiteral("upper(a.eurocode) like :peuro");
            param(QStringLiteral("peuro"), textPattern(c.euroCode).toUpper());
            q.restricted = true;
            numberSearch = false;
        }
        // 0 means no search by value, a positive type limits it to that type, and a negative one
        // looks through all types.
        if (c.searchTypeId != 0 && !c.searchValue.trimmed().isEmpty()) {
            where << QStringLiteral("a.art_id in (select s.art_id from art_search s where upper(s.searchvalue) like "
                                    ":psearchvalue%1)")
                         .arg(c.searchTypeId > 0 ? QStringLiteral(" and s.searchtype_code = '%1'").arg(c.searchTypeId)
                                                 : QString());
            param(QStringLiteral("psearchvalue"), textPattern(c.searchValue).toUpper());
            q.restricted = true;
            numberSearch = false;
        }
        // 0 is a code that can be searched for, so only a negative value means no filter.
        if (c.replacementCode >= 0) {
            where << QStringLiteral("a.replacement_id = :preplcode");
            param(QStringLiteral("preplcode"), c.replacementCode);
            q.restricted = true;
            numberSearch = false;
        }
        where << flagConds(QStringLiteral("a"));
        if (c.priceBlockedChoice == 0 || c.priceBlockedChoice == 1)
            q.restricted = true;
        if (c.labelRequired)
            where << QStringLiteral("a.need_print_barcode is not null");
        if (c.barcodeYes || c.barcodeNo)
            where << QStringLiteral("%1 exists (select 1 from art_search s where s.art_id = a.art_id and "
                                    "s.searchtype_code = '3')")
                         .arg(c.barcodeNo && !c.barcodeYes ? QStringLiteral("not") : QString());
        where << stampConds(QStringLiteral("a"));
        if (!c.createUser.trimmed().isEmpty() || !c.modifyUser.trimmed().isEmpty()) {
            q.restricted = true;
            numberSearch = false;
        }
        // Parts tied to no site stay visible beside those of the session's own site.
        if (c.uniqueSiteSupplier) {
            where << QStringLiteral("(a.site_id is null or a.site_id = :psessionsite)");
            param(QStringLiteral("psessionsite"), c.sessionSiteId);
        }
    }
    q.numberSearch = numberSearch;

    QString inner = QStringLiteral("select a.* from article a") +
                    (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")));
    // The replacement group of the matching numbers, for a number search only.
    if (c.partId <= 0 && c.replacementToo && numberSearch) {
        if (c.changeGroupsEnabled) {
            // Finds each part "r" that shares a change group with a part "m" whose number matches.
            // Group conditions apply to both, the stamps only to "r". The :pnumber used here is
            // already bound, since numberSearch is true only after a number was typed.
            QStringList shared{QStringLiteral("r.deleted is null"),
                               QStringLiteral("exists (select 1 from artnumber_change_group g1, artnumber_change_group "
                                              "g2, article m where g1.change_group_id = g2.change_group_id and "
                                              "g1.art_number = m.art_number and g2.art_number = r.art_number and "
                                              "upper(m.art_number) like :pnumber%1)")};
            // Goes into the open %1 inside the exists, because "m" is not known outside it.
            const QStringList matchGroups = groupConds(QStringLiteral("m"));
            shared[1] = shared[1].arg(matchGroups.isEmpty() ? QString()
                                                            : QStringLiteral(" and ") +
                                                                  matchGroups.join(QStringLiteral(" and ")));
            shared << groupConds(QStringLiteral("r")) << stampConds(QStringLiteral("r"));
            // A plain union drops identical rows, so a part that matches by its own number and
            // through its group is listed once.
            inner += QStringLiteral(" union select r.* from article r where ") + shared.join(QStringLiteral(" and "));
            // This one works without a row in article for the typed number, so a number known only
            // to the change groups still leads to its replacements. It compares the whole number
            // without wildcards and puts no group or stamp conditions on the result.
            inner += QStringLiteral(" union select r.* from article r where r.deleted is null and r.art_number in "
                                    "(select g2.art_number from artnumber_change_group g1, artnumber_change_group g2 "
                                    "where g1.change_group_id = g2.change_group_id and upper(g1.art_number) = "
                                    ":pexactnumber)");
            param(QStringLiteral("pexactnumber"), c.number.trimmed().toUpper());
        }
        // Adds the parts that carry the typed number as a search value of type 1. This happens
        // whether or not change groups are enabled.
        QStringList byValue{QStringLiteral("r.art_id in (select s.art_id from art_search s where s.searchtype_code = "
                                           "'1' and upper(s.searchvalue) like :pnumber)")};
        if (!c.deletedToo)
            byValue << QStringLiteral("r.deleted is null");
        byValue << groupConds(QStringLiteral("r")) << flagConds(QStringLiteral("r")) << stampConds(QStringLiteral("r"));
        inner += QStringLiteral(" union select r.* from article r where ") + byValue.join(QStringLiteral(" and "));
    }

    // The chosen columns.
    QList<int> items = c.columns.isEmpty() ? DefaultPartListColumns(false) : c.columns;
    // These six come first in each query, whatever is chosen, and the sort positions below count
    // from them.
    QStringList select{QStringLiteral("x.art_id"), QStringLiteral("x.def_supplier"), QStringLiteral("x.deleted"),
                       QStringLiteral("x.artgroup_id"), QStringLiteral("x.price_valid"),
                       QStringLiteral("(select count(*) from supplier_ref r where r.artnumber = x.art_number and "
                                      "r.deleted is null) n_list")};
    const int fixed = select.size();
    const QList<TPartListColumnDef> &defs = PartListColumns();
    for (int item : items) {
        // A column number outside the table is passed over, so a chosen list with unknown entries
        // still gives a query.
        if (item < 0 || item >= defs.size())
            continue;
        // Without the right to see it, the store price is left out of the SQL as well, not just
        // hidden in the list.
        if (item == pliStorePrice && !c.canViewStorePrice)
            continue;
        const TPartListColumnDef &d = defs.at(item);
        TPartListOutputColumn out;
        out.field = QString::fromLatin1(d.field);
        out.caption = plText(d.captionId, d.caption);
        out.width = d.width;
        out.money = d.money;
        out.bold = d.bold;
        out.calculator = d.calculator;
        QString expression;
        for (const TPartListExpr &e : kExpressions)
            if (e.item == item)
                expression = QString::fromLatin1(e.sql);
        if (item == pliStatcodeColumn) {
            // The expression needs a code type in place of %T; without one the query is refused
            // with a message number and sql stays unset.
            if (c.statColumn.typeId <= 0) {
                q.refusal = 1011708;
                return q;
            }
            // The table has no field name for this column, so it is formed here, before the check
            // for repeated fields compares names.
            out.field = u'L' + qiro::parts::StatcodeCodeName(c.statColumn.code, c.statColumn.displayText,
                                                               c.statColumn.typeId);
            out.caption = c.statColumn.displayText;
            out.width = 140;
            expression.replace(QStringLiteral("%T"), QString::number(c.statColumn.typeId));
        }
        if (item == pliFactoryCode && !c.factoryTitle.isEmpty())
            out.caption = c.factoryTitle;
        // Two select items with one alias would be ambiguous for whoever reads the result by field
        // name, so the first one stays and the repeat is dropped.
        bool repeated = false;
        for (const TPartListOutputColumn &other : std::as_const(q.columns))
            repeated = repeated || other.field == out.field;
        if (repeated)
            continue;
        // select and columns grow together, one entry each, which keeps column i at select
        // position fixed + i + 1.
        select << expression + u' ' + out.field;
        q.columns << out;
    }
    // Appended only to the column list: x.deleted is already among the fixed select items. It
    // therefore has to come after the loop, or the positions would shift.
    if (c.deletedToo)
        q.columns << TPartListOutputColumn{QStringLiteral("DELETED"), plText(1008110, "Törölt"), 50};

    // These conditions are on x, after the unions, so added replacement parts must meet them too.
    // Both boxes ticked means the same as none: no condition.
    QStringList outer;
    if (c.freeYes && !c.freeNo)
        outer << QStringLiteral("freestore(x.art_id) > 0");
    else if (c.freeNo && !c.freeYes)
        outer << QStringLiteral("freestore(x.art_id) = 0");
    // "Yes" needs one of the two limits above 0, "no" needs both at 0, with a missing limit
    // counted as 0.
    if (c.minmaxYes && !c.minmaxNo)
        outer << QStringLiteral("(maxstore(x.art_id, self_site) > 0 or minstore(x.art_id, self_site) > 0)");
    else if (c.minmaxNo && !c.minmaxYes)
        outer << QStringLiteral("coalesce(maxstore(x.art_id, self_site), 0) = 0 and coalesce(minstore(x.art_id, "
                                "self_site), 0) = 0");
    // Sorts by up to the first three chosen columns: with three or more of them the clause is
    // "order by 7, 8, 9, 1". DELETED is skipped because it has no select position of its own; with
    // one chosen column it would point to position 8, which does not exist.
    QStringList order;
    for (int i = 0; i < q.columns.size() && i < 3; ++i)
        if (q.columns.at(i).field != QStringLiteral("DELETED"))
            order << QString::number(fixed + i + 1);
    // The part id comes last so that rows with equal values keep a settled order.
    order << QStringLiteral("1");
    q.sql = QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from (") + inner +
            QStringLiteral(") x") +
            (outer.isEmpty() ? QString() : QStringLiteral(" where ") + outer.join(QStringLiteral(" and "))) +
            QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return q;
}
