/*
 * Turns the criteria of a stock list into SQL text, its named parameters and the description of
 * the grid columns. One Builder per call collects text fragments: first the article and store
 * conditions, then the chosen fields from top to bottom, then the sums, and at the end it writes
 * the fragments into numbered lines of a template. Later steps search the text of earlier ones to
 * see what is already selected or joined, so both the order of the steps and the exact spelling of
 * the fragments matter. A criterion that cannot be used ends the build with a refusal number
 * instead of SQL.
 */
#include "parts/core/stockquery.h"

#include "framework/sqlbuilders.h"

#include <QRegularExpression>

namespace qiro::parts {

namespace {

const char *const kMoney = ",##0.00;-,##0.00";

// Numbers are written straight into the SQL, so 4 and 9 give "4,9". An empty list gives an empty
// text, which would leave an invalid "in()", so the callers test for emptiness first.
QString ids(const QList<int> &list)
{
    QStringList out;
    for (int id : list)
        out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// "where " before the first condition of a fragment, " and " before the others.
void addCond(QString &fragment, const QString &condition)
{
    // Emptiness is the only test. A fragment that is preset with text must therefore already begin
    // with its own "where", as the conditions of a closing do.
    fragment +=
        fragment.isEmpty() ? QStringLiteral("where ") + condition : QStringLiteral(" and ") + condition;
}

// An alternative of a place group: " or " unless the group is still only "(".
void addAlt(QString &group, const QString &alternative)
{
    // The lone "(" also tells the caller afterwards that no alternative was added, so the start
    // value of a group must stay exactly that.
    if (group != QLatin1String("("))
        group += QStringLiteral(" or ");
    group += alternative;
}

// The fragment names a column by this alias (not a longer name that begins with it).
bool hasAlias(const QString &fragment, const QString &alias)
{
    // The character after the alias must end the name, so a search for sellprice finds
    // "sellprice_n(m.art_id, sysdate) sellprice" by its last word and is not misled by
    // sellprice_b. Case is ignored, as in SQL.
    const QRegularExpression re(QStringLiteral("[\\s)]") + QRegularExpression::escape(alias) +
                                    QStringLiteral("(\\s|,|$)"),
                                QRegularExpression::CaseInsensitiveOption);
    return fragment.contains(re);
}

// function(column, id) is not null for one brand, the terms joined by " or " in
// parentheses for several.
QString brandTerm(const QString &function, const QString &column, const QList<int> &brands)
{
    // For m.brand_id and the brands 3 and 7 the result is "(is_brand_equ(m.brand_id, 3) is not
    // null or is_brand_equ(m.brand_id, 7) is not null)". The parentheses are needed because
    // callers join the term to others with "and". An empty list would give "()", so callers check
    // it before.
    QStringList terms;
    for (int id : brands)
        terms << function + u'(' + column + QStringLiteral(", ") + QString::number(id) +
                     QStringLiteral(") is not null");
    if (terms.size() == 1)
        return terms.first();
    return u'(' + terms.join(QStringLiteral(" or ")) + u')';
}

// The working state of one build. It keeps a reference to the criteria, which must outlive it, and
// it appends to its fragments without resetting them, so an instance serves for one call of build
// only.
struct Builder
{
    const TStockQueryCriteria &c;
    TStockQuery q;

    // The outer select reads outer, then sums, then classif. outerFrom starts with "from " and
    // collects entries that end in a comma, because the template's next line opens the sub-select
    // x as the last source.
    QString outer, sums, classif, outerFrom = QStringLiteral("from "), inner, innerSums;
    // artFrom works the same way in front of "article a". The list fragments inner and group start
    // with a comma that build cuts off, so entries can be appended without asking which one is
    // first.
    QString artFrom = QStringLiteral("from "), artCond, storeTable, innerWhere, group, outerWhere, order;
    // The fragments with a leading d belong to the second branch of the query, the dead-stock
    // offers read from hospice_items. The two branches are joined by a union, so the columns here
    // must match those of the outer select in number and order.
    QString dSel, dSums, dClassif, dFrom = QStringLiteral("From "), dWhere, dGroup;
    // The site as SQL text for the stock functions: a number, "m.site_id" for a figure per site,
    // or "0". build sets it before any entry or sum uses it.
    QString siteExpr;
    QString lang;
    // noSums is set when free or reserved stock is asked for. Those figures come from functions of
    // the article and the site, so entries that would split an article by store type, place or
    // locator are then dropped.
    bool noSums = false, minMaxCase = false, current = true;
    // Whether synonyms and replacements of the found articles may be added. Only a search by
    // article number turns it on, and several narrower filters turn it off again.
    bool branchesAllowed = false;
    // A copy of the chosen entries, because build may append the site to it.
    QList<int> fields;

    explicit Builder(const TStockQueryCriteria &criteria) : c(criteria) {}

    // The linguistic sort is written into the text: a name that is not a plain
    // identifier is replaced by the binary sort.
    QString sortName() const
    {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
        return plain.match(c.sortName).hasMatch() ? c.sortName : QStringLiteral("BINARY");
    }

    bool has(int entry) const { return fields.contains(entry); }

    // templateIndex is a position in StockGridTemplates, from which the field name, caption and
    // width come. The query must return a column of that field name, so a column is registered
    // beside the SQL that selects it.
    void column(int templateIndex, bool visible = true, const QString &format = QString(), bool sum = false,
                bool calculator = false)
    {
        const TStockGridTemplate &t = StockGridTemplates().at(templateIndex);
        TStockQueryColumn col;
        col.field = t.field;
        col.templateIndex = templateIndex;
        col.caption = t.caption;
        col.captionId = t.captionId;
        col.width = t.width;
        col.right = t.right;
        col.visible = visible;
        col.displayFormat = format;
        col.sumSummary = sum;
        col.calculator = calculator;
        q.columns << col;
    }
    // For fields the query returns but the grid does not show. The test on the name makes repeated
    // calls harmless, which the callers rely on: several entries ask for art_id or price_valid.
    void hidden(const QString &field)
    {
        if (q.hasColumn(field))
            return;
        TStockQueryColumn col;
        col.field = field;
        col.visible = false;
        q.columns << col;
    }
    // Records the sortable columns in the order of the fields. Each name is preceded by a comma,
    // so two fields give ",artgroup,artnumber".
    void output(const QString &name) { order += u',' + name; }

    // A selected expression that is not aggregated has to be repeated in the group by. The same
    // text goes to both lists, so it must not carry a column alias, which a group by does not
    // accept.
    void innerGroup(const QString &item)
    {
        inner += item;
        group += item;
    }
    // The inner list selects the article id itself (not only inside a sub-query).
    bool innerHasArtId() const
    {
        // Only m.art_id as an item of its own counts. In "sellprice_n(m.art_id, sysdate)" it
        // stands after a parenthesis and is not matched, so the caller still adds the column that
        // x.art_id needs.
        static const QRegularExpression own(QStringLiteral("(^|,)\\s*m\\.art_id\\s*(,|$)"));
        return own.match(inner).hasMatch();
    }
    void artIdUnlessSums()
    {
        // With free or reserved sums the article id is left out here. If an outer column refers to
        // x.art_id, build adds it after the field list.
        if (!noSums && !innerHasArtId())
            innerGroup(QStringLiteral(",m.art_id"));
    }
    void outerArtId()
    {
        if (!outer.contains(QLatin1String("x.art_id")))
            outer += QStringLiteral(",x.art_id");
        if (!dSel.contains(QLatin1String("art_id")))
            dSel += QStringLiteral(",0 art_id");
    }
    void innerSite()
    {
        // The site and the place entries both need the site, and build may have added it already
        // for the stock functions. Without this test the sub-select would return the column twice.
        if (inner.contains(QLatin1String("m.site_id")) || inner.contains(QLatin1String("wfree_site")))
            return;
        inner += siteExpr == QLatin1String("m.site_id") ? QStringLiteral(",wfree_site")
                                                        : QStringLiteral(",m.site_id");
        group += QStringLiteral(",m.site_id");
    }

    // A classification column: the type by id (chosen in a box) or by code name.
    void classification(const QString &codeName, int typeId, const QString &columnName)
    {
        // codeName becomes part of a table alias, a column name and a quoted literal, so it must
        // be a plain identifier. FACTORY with type 0 gives "get_art_statcode(m.art_id,null,
        // 'FACTORY')" selected as FACTORY_id and joined to user_statcode under the alias
        // usFACTORY.
        const QString expr = typeId > 0 ? QStringLiteral("get_art_statcode(m.art_id,") +
                                              QString::number(typeId) + QStringLiteral(", '')")
                                        : QStringLiteral("get_art_statcode(m.art_id,null, '") + codeName +
                                              QStringLiteral("')");
        inner += u',' + expr + u' ' + codeName + QStringLiteral("_id");
        group += u',' + expr;
        // The decode drops the dash when the article has no code, so such a row shows an empty
        // text and not " - ". The column goes to classif and not to outer, which places it after
        // the sums; its counterpart must go to dClassif for the same reason.
        classif += QStringLiteral(",us") + codeName + QStringLiteral(".statcode||decode( x.") + codeName +
                   QStringLiteral("_id, null, '', ' - ')||paramsname('user_statcode', def_language, x.") +
                   codeName + QStringLiteral("_id) ") + columnName;
        // The (+) makes this an outer join, so articles without this classification stay in the
        // list.
        addCond(outerWhere, QStringLiteral("us") + codeName + QStringLiteral(".statcode_id(+) = x.") +
                                codeName + QStringLiteral("_id"));
        outerFrom += QStringLiteral("user_statcode us") + codeName + QStringLiteral(", ");
    }

    // The site for the last supply and last sale dates: the site filter first, then the site of
    // the store when exactly one store is chosen, otherwise 0. Two chosen stores give 0 even if
    // singleStockSiteId is set.
    QString dateSite() const
    {
        if (c.siteId > 0)
            return QString::number(c.siteId);
        if (c.stockIds.size() == 1 && c.singleStockSiteId > 0)
            return QString::number(c.singleStockSiteId);
        return QStringLiteral("0");
    }
    // x.site_id may be named only when the sub-select returns it, which the site entry ensures.
    // Without that entry 0 is passed.
    QString rowSite() const { return has(slfSite) ? QStringLiteral("x.site_id") : QStringLiteral("0"); }

    bool statcodeEntry(const TStatcodeCriterion &sc, int entry)
    {
        // The entry cannot be built without a classification type. The refusal names the field to
        // return to, and false makes build stop with an empty SQL text.
        if (sc.typeId <= 0) {
            q.refusal = 1011708;
            q.refusalFocus =
                entry == slfStatcode1 ? QStringLiteral("statcode1") : QStringLiteral("statcode2");
            return false;
        }
        // The column's field name is a small l in front of the cleaned code, and the SQL alias is
        // built from the same text. Both must stay equal, or the grid column would find no data.
        // This column has no template, so its caption and width are set by hand.
        const QString code = StatcodeCodeName(sc.code, sc.displayText, sc.typeId);
        classification(code, sc.typeId, u'l' + code);
        dClassif += QStringLiteral(", '' l") + code;
        TStockQueryColumn col;
        col.field = u'l' + code;
        col.caption = sc.displayText;
        col.width = 140;
        q.columns << col;
        return true;
    }

    // Adds what one chosen entry needs to all fragments at once: the outer column, its source in
    // the sub-select with the grouping, joins, the counterpart in the dead-stock branch and the
    // grid column. An entry that does not fit the kind of query adds nothing and still returns
    // true; false is kept for a refusal.
    bool entry(int e)
    {
        // From slfInvoicePartNumber on, an entry counts only if its index is below the number of
        // translated entries: with n translated entries, index n - 1 is built and index n is
        // passed over.
        if (e >= slfInvoicePartNumber && c.translatedEntryCount <= e)
            return true;
        switch (e) {
        case slfSite:
            outer += QStringLiteral(",s.site_name site, s.site_id");
            innerSite();
            outerFrom += QStringLiteral("site s, ");
            addCond(outerWhere, QStringLiteral("s.site_id = x.site_id"));
            q.siteColumn = true;
            dSel += QStringLiteral(",'' site, 0 site_id");
            output(QStringLiteral("site"));
            column(8);
            break;
        case slfStoreType:
            // Store types split an article into several rows. That does not fit figures per
            // article or a comparison with the minimum and maximum, and a closing is not split by
            // store type here.
            if (!current || noSums || minMaxCase)
                break;
            outer += QStringLiteral(",paramsname('STORETYPE',") + lang +
                     QStringLiteral(",x.storetype_id) storetype");
            // The place entry selects the same column for its placename call. Whichever of the two
            // comes first in the field list adds it, and the other must not add it again.
            if (!inner.contains(QLatin1String("m.storetype_id"))) {
                inner += QStringLiteral(", m.storetype_id");
                group += QStringLiteral(",m.storetype_id");
            }
            dSel += QStringLiteral(",paramsname('STORETYPE',") + lang + QStringLiteral(",10) storetype");
            output(QStringLiteral("storetype"));
            column(9);
            break;
        case slfStorePrice:
            if (minMaxCase)
                break;
            // Without the right to see purchase prices the column is left out of the SQL itself,
            // not just hidden. The flag tells the caller, and the rest of the list is still built.
            if (!c.canViewPurchasePrice) {
                q.purchasePriceRefused = true;
                break;
            }
            outer += QStringLiteral(",x.storeprice");
            dSel += QStringLiteral(",0 storeprice");
            // With free or reserved sums only x.storeprice is named here. Its source in the
            // sub-select is a.storeprice, which sumColumns adds later for those same sums.
            if (!noSums) {
                outer += QStringLiteral(", x.price_valid");
                dSel += QStringLiteral(", '' price_valid");
                // The price and its validity come from the store row for current stock, from the
                // closing's article row for totals, and from a join to store_close for closing
                // rows by place, which are read from store_close_stock.
                if (current) {
                    innerGroup(QStringLiteral(",m.storeprice, m.price_valid"));
                } else if (q.closingTotals) {
                    inner += QStringLiteral(",m.storeprice, m.valid_flag price_valid");
                    group += QStringLiteral(",m.storeprice, m.valid_flag");
                } else {
                    // sumColumns needs the same join for the value, so the table text is tested
                    // before it is added. The condition can be appended with a plain "and",
                    // because the conditions of a closing begin with "where" from the start.
                    if (!storeTable.contains(QLatin1String("store_close sc"))) {
                        storeTable = QStringLiteral("store_close sc, ") + storeTable;
                        innerWhere += QStringLiteral(
                            " and  sc.store_close_id = m.store_close_id and sc.art_id = m.art_id");
                    }
                    inner += QStringLiteral(",sc.storeprice, sc.valid_flag price_valid");
                    group += QStringLiteral(",sc.storeprice, sc.valid_flag");
                }
            }
            column(10, true, QLatin1String(kMoney));
            if (!c.sumValue && outer.contains(QLatin1String("x.price_valid")))
                hidden(QStringLiteral("price_valid"));
            break;
        case slfArtGroup:
            outer += QStringLiteral(",ag.artgroup_code||' - '||paramsname('ARTGROUP',") + lang +
                     QStringLiteral(", x.artgroup_id) artgroup ");
            innerGroup(QStringLiteral(",a.artgroup_id"));
            outerFrom += QStringLiteral("artgroup ag, ");
            addCond(outerWhere, QStringLiteral("ag.artgroup_id = x.artgroup_id"));
            dSel += QStringLiteral(",'' artgroup");
            output(QStringLiteral("artgroup"));
            column(11);
            break;
        case slfArticle:
        case slfSupplierNumber:
        case slfSupplierName:
            outerArtId();
            // The supplier number uses the same function and the same alias as the article number.
            // The test for ") artnumber" keeps a list with both entries from returning the name
            // twice, and the same holds for artname below.
            if (e != slfSupplierName && !outer.contains(QLatin1String(") artnumber"))) {
                outer += QStringLiteral(",artnumber(x.art_id) artnumber");
                output(QStringLiteral("artnumber"));
            }
            if (e != slfSupplierNumber && !outer.contains(QLatin1String(") artname")))
                outer += QStringLiteral(", artname(") + lang + QStringLiteral(",x.art_id) artname");
            // The article entry groups by the article even with free or reserved sums, since it is
            // meant to list one row per article. The supplier entries go through artIdUnlessSums
            // and leave that case to build.
            if (e == slfArticle && !innerHasArtId())
                innerGroup(QStringLiteral(",m.art_id"));
            else
                artIdUnlessSums();
            hidden(QStringLiteral("art_id"));
            q.articleColumns = true;
            // Dead-stock offers carry their own number and description, so these come from
            // hospice_items. Both are plain columns beside sums and must therefore be in the group
            // by of that branch too, once each.
            if (e != slfSupplierName && !dSel.contains(QLatin1String(" artnumber"))) {
                dSel += QStringLiteral(",s.art_number artnumber");
                if (!dGroup.contains(QLatin1String("s.art_number")))
                    dGroup += QStringLiteral(",s.art_number");
            }
            if (e != slfSupplierNumber && !dSel.contains(QLatin1String(" artname"))) {
                dSel += QStringLiteral(", s.description artname");
                if (!dGroup.contains(QLatin1String("s.description")))
                    dGroup += QStringLiteral(",s.description");
            }
            if (e == slfArticle) {
                column(0);
                column(1);
            } else {
                column(e == slfSupplierNumber ? 32 : 33);
            }
            break;
        case slfUnit:
            // The function needs x.art_id, but this entry does not select it. build checks for it
            // after the whole field list and adds it if no other entry has.
            outer += QStringLiteral(",unitname(") + lang + QStringLiteral(", x.art_id) unitname");
            dSel += QStringLiteral(",s.art_unit unitname");
            dGroup += QStringLiteral(",s.art_unit");
            column(4);
            break;
        case slfPlace:
            if (noSums || minMaxCase)
                break;
            // The site is handed to placename only when the site entry is in the list, otherwise
            // Null. The two captions are bound as parameters because they are free text.
            outer += QStringLiteral(",x.stock_id,x.cus_link_id,x.cus_id,placename(x.storetype_id,x.stock_id,"
                                    "x.cus_link_id,x.cus_id,") +
                     lang + QStringLiteral(",:worker_caption, :customer_caption, ") +
                     (has(slfSite) ? QStringLiteral("x.site_id") : QStringLiteral("Null")) +
                     QStringLiteral(") placename");
            q.params.insert(QStringLiteral("worker_caption"), c.workerCaption);
            q.params.insert(QStringLiteral("customer_caption"), c.customerCaption);
            // Closing rows get the constant 0 as store type, which needs no grouping. For current
            // stock the real column is selected and grouped, unless the store type entry has
            // already done so.
            if (!inner.contains(QLatin1String("m.storetype_id"))) {
                if (!current) {
                    inner += QStringLiteral(", 0 storetype_id");
                } else {
                    inner += QStringLiteral(", m.storetype_id");
                    group += QStringLiteral(",m.storetype_id");
                }
            }
            inner += QStringLiteral(", m.stock_id,cus_link_id,m.cus_id");
            innerSite();
            group += QStringLiteral(", m.stock_id,cus_link_id,m.cus_id");
            q.placeColumn = true;
            // The place of an offer is the name of the dealer's site. The alias hc in this text is
            // what later makes build join hospice_customer, so no join is added here.
            dSel += QStringLiteral(",0 stock_id,0 cus_link_id, 0 cus_id, hc.site_name placename");
            dGroup += QStringLiteral(",hc.site_name");
            output(QStringLiteral("placename"));
            column(2);
            break;
        case slfLocator:
            if (!current || noSums || minMaxCase)
                break;
            outer += QStringLiteral(",x.location");
            innerGroup(QStringLiteral(",m.location"));
            q.locatorColumn = true;
            dSel += QStringLiteral(",'' location");
            output(QStringLiteral("location"));
            column(6);
            break;
        case slfOldNumbers:
            if (!current || noSums || minMaxCase)
                break;
            outer += QStringLiteral(",article_old_artnumbers(x.art_id) old_numbers");
            dSel += QStringLiteral(",'' old_numbers");
            column(12);
            break;
        case slfSellPrice:
        case slfGrossSellPrice: {
            if (minMaxCase)
                break;
            // The net price comes from sellprice_n under the alias sellprice, the gross price from
            // sellprice_b under its own name. sumColumns looks for the alias sellprice when it
            // values free stock.
            const bool gross = e == slfGrossSellPrice;
            const QString fn = gross ? QStringLiteral("sellprice_b") : QStringLiteral("sellprice_n");
            const QString alias = gross ? QStringLiteral("sellprice_b") : QStringLiteral("sellprice");
            outer += QStringLiteral(",x.") + alias;
            // A closing shows the price valid on its closing date, current stock the price of
            // today. The text sh.close_date is also the mark by which build joins
            // store_close_head, so it must be spelled the same in both places.
            if (!current && !noSums) {
                inner += u',' + fn + QStringLiteral("(m.art_id, sh.close_date) ") + alias;
                // Net and gross price may both be in the list. The date belongs in the group by
                // once.
                if (!group.contains(QLatin1String("sh.close_date")))
                    group += QStringLiteral(",sh.close_date");
            } else {
                inner += u',' + fn + QStringLiteral("(m.art_id, sysdate) ") + alias;
            }
            if (inner.contains(QLatin1String("m.art_id")) && !group.contains(QLatin1String("m.art_id")))
                group += QStringLiteral(",m.art_id");
            if (gross) {
                // Offers store only a net price, so the gross one is computed: 100 with a tax
                // value of 25 gives 125.00. It takes the tax code set as the system's default, and
                // the tax value has to be grouped like the price it is multiplied with.
                if (!dFrom.contains(QLatin1String("taxcode tx")))
                    dFrom += QStringLiteral("taxcode tx,");
                dSel += QStringLiteral(",round(s.sell_price * (1 + tx.tax_value/100) , 2) sellprice_b");
                if (!dWhere.contains(QLatin1String("tx.tax_id")))
                    addCond(dWhere, QStringLiteral("tx.tax_id = system_num_value('def_tax_A')"));
                if (!dGroup.contains(QLatin1String("s.sell_price")))
                    dGroup += QStringLiteral(",s.sell_price");
                dGroup += QStringLiteral(",tx.tax_value");
            } else {
                dSel += QStringLiteral(",s.sell_price sellprice");
                if (!dGroup.contains(QLatin1String("s.sell_price")))
                    dGroup += QStringLiteral(",s.sell_price");
            }
            column(gross ? 17 : 13, true, QLatin1String(kMoney));
            break;
        }
        case slfMinStore:
            // The minimum and, below, the maximum are asked for in the outer select, after the
            // rows are grouped, so they add nothing to the grouping themselves beyond the need for
            // x.art_id.
            outer += QStringLiteral(",minstore(x.art_id, self_site, 0) minstore");
            dSel += QStringLiteral(",0 minstore");
            column(15, true, QString(), false, true);
            break;
        case slfMaxStore:
            outer += QStringLiteral(",maxstore(x.art_id, self_site) maxstore");
            dSel += QStringLiteral(",0 maxstore");
            column(16, true, QString(), false, true);
            break;
        case slfFactoryCode:
            classification(QStringLiteral("FACTORY"), 0, QStringLiteral("MLI"));
            dClassif += QStringLiteral(", '' MLI");
            column(19);
            break;
        case slfLastSupply:
            // The arguments are positional. StockMoveTypeList fills exactly the places reserved
            // for move types, so the flags and the site that follow stay where the function
            // expects them.
            outer += QStringLiteral(",lastsaledate(x.art_id,") + dateSite() + QStringLiteral(",1,") +
                     StockMoveTypeList(c.supplyMoveTypes) + QStringLiteral(",'y', 'y',") + rowSite() +
                     QStringLiteral(") last_supply");
            dSel += QStringLiteral(", to_date(null) last_supply");
            column(20);
            break;
        case slfLastSale:
            outer += QStringLiteral(",lastsaledate(x.art_id,") + dateSite() + QStringLiteral(",1,") +
                     StockMoveTypeList(c.saleMoveTypes) + QStringLiteral(",'', 'y',") + rowSite() +
                     QStringLiteral(") last_sale");
            dSel += QStringLiteral(", to_date(null) last_sale");
            column(21);
            break;
        case slfHospiceDate:
            // This and the next two entries have data only in the dead-stock branch. The main
            // branch returns an empty value in the same position, typed as a date where the other
            // side is a date, so that the union fits.
            outer += QStringLiteral(",to_date(null) hospice_date");
            dSel += QStringLiteral(", h.create_date hospice_date");
            dGroup += QStringLiteral(",h.create_date");
            column(22);
            break;
        case slfHospiceDeprecate:
            outer += QStringLiteral(",to_date(null) hospice_deprecate");
            dSel += QStringLiteral(", h.valid_to hospice_deprecate");
            dGroup += QStringLiteral(",h.valid_to");
            column(23);
            break;
        case slfHospiceMemo:
            outer += QStringLiteral(",'' hospice_memo");
            dSel += QStringLiteral(", s.memo hospice_memo");
            dGroup += QStringLiteral(",s.memo");
            column(24);
            break;
        case slfHospiceState:
            classification(QStringLiteral("HOSPICE"), 0, QStringLiteral("hospice_state"));
            dClassif += QStringLiteral(", paramsname('storetype', def_language, 10) hospice_state ");
            column(25);
            break;
        case slfFactoryPartNumber:
            // Falls back to the article's own number when no old number of that kind exists.
            outer +=
                QStringLiteral(",nvl(article_old_artnumbers(x.art_id, 2),artnumber(x.art_id)) e_part_number");
            dSel += QStringLiteral(",'' e_part_number");
            output(QStringLiteral("e_part_number"));
            column(26);
            break;
        case slfStatcode1:
            // Unlike the other entries, these two can refuse, so their result is passed on to stop
            // the build.
            return statcodeEntry(c.statcode1, e);
        case slfStatcode2:
            return statcodeEntry(c.statcode2, e);
        case slfBookingGroup:
            outer += QStringLiteral(",abg.code||' - '||paramsname('art_booking_group',") + lang +
                     QStringLiteral(", x.art_booking_group_id) art_booking_group ");
            innerGroup(QStringLiteral(",a.art_booking_group_id"));
            outerFrom += QStringLiteral("art_booking_group abg, ");
            addCond(outerWhere, QStringLiteral("abg.art_booking_group_id = x.art_booking_group_id"));
            dSel += QStringLiteral(",'' art_booking_group");
            output(QStringLiteral("art_booking_group"));
            column(27);
            break;
        case slfBrand:
            if (noSums)
                break;
            outer += QStringLiteral(",b.brand");
            if (!inner.contains(QLatin1String("m.brand_id"))) {
                // Current stock takes the brand from the stock the row lies in. A closing row has
                // its own brand_id, which comes first, and the stock's brand fills in only when it
                // is null.
                const QString expr = current ? QStringLiteral("get_stock_brand(m.stock_id)")
                                             : QStringLiteral("nvl(m.brand_id, get_stock_brand(m.stock_id))");
                inner += u',' + expr + QStringLiteral(" brand_id");
                group += u',' + expr;
            }
            outerFrom += QStringLiteral("ncar_brand b, ");
            // The outer join keeps rows whose stock has no brand.
            addCond(outerWhere, QStringLiteral("b.brand_id(+) = x.brand_id"));
            dSel += QStringLiteral(",'' brand");
            output(QStringLiteral("brand"));
            column(29);
            break;
        case slfInvoicePartNumber:
            outerArtId();
            outer += QStringLiteral(",x.invoice_partnumber");
            inner +=
                QStringLiteral(",(SELECT part_number FROM art_inv_partnumbers WHERE art_id = m.art_id AND "
                               "last_modify_date = (SELECT MAX(last_modify_date) FROM art_inv_partnumbers "
                               "WHERE art_id = m.art_id)) invoice_partnumber");
            // The m.art_id inside the sub-query above is no column of its own, so the article id
            // still has to be selected and grouped for the row to belong to one article.
            artIdUnlessSums();
            dSel += QStringLiteral(",'' invoice_partnumber");
            output(QStringLiteral("invoice_partnumber"));
            column(30);
            break;
        case slfInvoicePartName:
            outer += QStringLiteral(",x.invoice_partname");
            inner += QStringLiteral(
                ",(SELECT inn.description FROM invoice_partnumbers inn , art_inv_partnumbers ai "
                "WHERE inn.part_number = ai.part_number AND ai.art_id = m.art_id AND "
                "ai.last_modify_date = (SELECT MAX(last_modify_date) FROM art_inv_partnumbers "
                "WHERE art_id = m.art_id)) invoice_partname");
            artIdUnlessSums();
            dSel += QStringLiteral(",'' invoice_partname");
            output(QStringLiteral("invoice_partname"));
            column(31);
            break;
        default:
            break;
        }
        return true;
    }

    void articleConditions()
    {
        // A fixed article, a typed number and a typed name exclude each other in this order. Each
        // sets the condition for the articles and a matching one for the offers; offers are
        // compared by number or description, as they are not searched by article id.
        if (c.presetArtId > 0) {
            addCond(artCond, QStringLiteral("a.art_id = ") + QString::number(c.presetArtId));
            addCond(dWhere, QStringLiteral("s.art_number = :preset_art_number"));
            q.params.insert(QStringLiteral("preset_art_number"), c.artNumber);
        } else if (!c.artNumber.trimmed().isEmpty()) {
            q.params.insert(QStringLiteral("art_number_pattern"),
                            ArtNumberPattern(c.artNumber.trimmed(), c.searchByPart));
            addCond(artCond, QStringLiteral(" a.art_number like :art_number_pattern"));
            addCond(dWhere, QStringLiteral("s.art_number like :art_number_pattern"));
            // Only a typed number opens the way to synonyms and replacements. The filters below
            // that set this back to false must therefore run after this line.
            branchesAllowed = true;
        } else if (!c.artName.trimmed().isEmpty()) {
            q.params.insert(QStringLiteral("art_name_pattern"),
                            PartPattern(c.artName.trimmed(), c.searchByPart));
            addCond(artCond, QStringLiteral("nls_upper(artname(") + lang +
                                 QStringLiteral(",a.art_id),'nls_sort = ") + sortName() +
                                 QStringLiteral("') like :art_name_pattern"));
            addCond(dWhere, QStringLiteral("nls_upper(s.description,'nls_sort = ") + sortName() +
                                QStringLiteral("') like :art_name_pattern"));
        }
        // With a fixed article the remaining filters of this method are ignored, so leftover
        // entries cannot hide the article that was asked for.
        if (c.presetArtId > 0)
            return;
        if (!c.invPartNumber.trimmed().isEmpty()) {
            q.params.insert(QStringLiteral("inv_partnumber_pattern"), c.invPartNumber.trimmed() + u'%');
            addCond(innerWhere, QStringLiteral("m.art_id in ( select art_id from art_inv_partnumbers where "
                                               "part_number like :inv_partnumber_pattern )"));
        }
        // One id gives "a.artgroup_id = 5", several give "a.artgroup_id in(5,7)". The list must
        // not be empty, which both calls check.
        const auto inList = [](const QString &column, const QList<int> &list) {
            return list.size() == 1 ? column + QStringLiteral(" = ") + QString::number(list.first())
                                    : column + QStringLiteral(" in(") + ids(list) + u')';
        };
        if (!c.artgroupIds.isEmpty())
            addCond(artCond, inList(QStringLiteral("a.artgroup_id"), c.artgroupIds));
        if (!c.bookingGroupIds.isEmpty())
            addCond(artCond, inList(QStringLiteral("a.art_booking_group_id"), c.bookingGroupIds));
        // Number and type are needed together; a number without a type adds no condition. The
        // extra table goes in front of "article a", hence the trailing comma.
        if (!c.kshNumber.trimmed().isEmpty() && c.kshTypeId > 0) {
            artFrom += QStringLiteral("ksh_number k, ");
            q.params.insert(QStringLiteral("ksh_number_pattern"), c.kshNumber.trimmed() + u'%');
            addCond(artCond, QStringLiteral("k.ksh_id = a.ksh_id and k.ksh_type_id = ") +
                                 QString::number(c.kshTypeId) +
                                 QStringLiteral(" and k.ksh_number like :ksh_number_pattern"));
            // A filter that brings its own table or sub-query ends the search for synonyms and
            // replacements, even if an article number was typed.
            branchesAllowed = false;
        }
        // Serves both classification criteria; each call brings its own parameter name, so both
        // can be active in one query.
        const auto statcode = [&](const TStatcodeCriterion &sc, const QString &param) {
            if (sc.typeId <= 0)
                return;
            QString list;
            // In manual mode the typed beginning of a code is searched in upper case, "ab"
            // becoming "AB%", and ids chosen earlier are ignored. If the active mode has nothing
            // entered, no condition is added and the branches stay as they were.
            if (sc.manual && !sc.manualCode.trimmed().isEmpty()) {
                q.params.insert(param, sc.manualCode.trimmed().toUpper() + u'%');
                list = QStringLiteral("select statcode_id from user_statcode where upper(statcode) like :") +
                       param + QStringLiteral(" and statcodetype_id = ") + QString::number(sc.typeId);
            } else if (!sc.manual && !sc.codeIds.isEmpty()) {
                list = ids(sc.codeIds);
            } else {
                return;
            }
            addCond(artCond, QStringLiteral(
                                 "a.art_id in ( select art_id from article_statcode where statcode_id in (") +
                                 list + QStringLiteral(") ) "));
            branchesAllowed = false;
        };
        statcode(c.statcode1, QStringLiteral("statcode_pattern"));
        statcode(c.statcode2, QStringLiteral("statcode_pattern_2"));
        // With a valid last sale date these codes are not a filter of their own.
        // currentStockConditions then adds them as an alternative to the date test, and a
        // condition here would cut that alternative away.
        if (!c.hospiceCodeIds.isEmpty() && !(c.lastSale && c.lastSaleDate.isValid())) {
            addCond(artCond, QStringLiteral(
                                 "a.art_id in ( select art_id from article_statcode where statcode_id in (") +
                                 ids(c.hospiceCodeIds) + QStringLiteral(") ) "));
            branchesAllowed = false;
        }
        // Restricts to articles that have a price with this margin valid today. A price without an
        // end date is given one far in the future, because a comparison with null would drop it.
        if (c.marginId > 0) {
            artFrom += QStringLiteral("sell_price sp, ");
            addCond(artCond, QStringLiteral("sp.art_id = a.art_id and sp.margin_id = ") +
                                 QString::number(c.marginId) +
                                 QStringLiteral(" and sysdate between sp.valid_from and NVL(sp.valid_to, "
                                                "to_date('2999.12.31','yyyy.mm.dd'))"));
            branchesAllowed = false;
        }
        if (!c.searchValue.trimmed().isEmpty() && c.searchTypeId > 0) {
            // The alias sc is visible only inside the article sub-select. store_close uses the
            // same alias one level further out, so the two do not clash.
            artFrom += QStringLiteral("art_search sc, ");
            q.params.insert(QStringLiteral("search_value_pattern"),
                            PartPattern(c.searchValue.trimmed(), c.searchByPart));
            addCond(artCond, QStringLiteral("a.art_id = sc.art_id"));
            addCond(artCond, QStringLiteral("sc.searchtype_code = ") + QString::number(c.searchTypeId));
            addCond(artCond, QStringLiteral("nls_upper(sc.searchvalue,'nls_sort = ") + sortName() +
                                 QStringLiteral("') like :search_value_pattern"));
            branchesAllowed = false;
        }
        if (c.permanent)
            addCond(artCond, QStringLiteral("a.permanent is not null"));
        if (c.notPermanent)
            addCond(artCond, QStringLiteral("a.permanent is null"));
    }

    QString stockBrandCondition() const
    {
        // The text starts with " and ", so it can be appended directly to a condition. A caller
        // that needs it as the first condition has to cut those five characters.
        if (c.brandIds.isEmpty())
            return QString();
        return QStringLiteral(" and ") +
               brandTerm(QStringLiteral("is_stock_brand"), QStringLiteral("stock.stock_id"), c.brandIds);
    }

    QString stockPlaces() const
    {
        // Expects at least one chosen stock; both callers test that before.
        return c.stockIds.size() == 1 ? QStringLiteral("m.stock_id = ") + QString::number(c.stockIds.first())
                                      : QStringLiteral("m.stock_id in(") + ids(c.stockIds) + u')';
    }

    void currentStockConditions()
    {
        // A date counts only when its box is ticked and the date is valid. The query parameters
        // below are bound under the same tests as the text that names them.
        const bool saleDate = c.lastSale && c.lastSaleDate.isValid();
        const bool supplyDate = c.lastSupply && c.lastSupplyDate.isValid();
        // Finds articles that still have free stock at the site but have not been sold since the
        // date. A valid supply date narrows this further, while dead-stock codes widen it.
        if (saleDate) {
            QString cond =
                QStringLiteral("( freestore(a.art_id, Null, Null, m.site_id) > 0 and lastsaledate(a.art_id, "
                               "m.site_id, 1,") +
                StockMoveTypeList(c.saleMoveTypes) + QStringLiteral(") < :last_sale_date");
            q.params.insert(QStringLiteral("last_sale_date"), c.lastSaleDate);
            if (supplyDate) {
                cond += QStringLiteral(" and lastsaledate(a.art_id, m.site_id, 1,") +
                        StockMoveTypeList(c.supplyMoveTypes) + QStringLiteral(",'y') < :last_supply_date");
                q.params.insert(QStringLiteral("last_supply_date"), c.lastSupplyDate);
            }
            // "and" binds tighter than "or", so a code is enough by itself, whatever the dates
            // say. The parenthesis opened at the start and closed below keeps the "or" from
            // weakening the other conditions.
            if (!c.hospiceCodeIds.isEmpty())
                cond += QStringLiteral(
                            " or a.art_id in ( select art_id from article_statcode where statcode_id in (") +
                        ids(c.hospiceCodeIds) + QStringLiteral(") ) ");
            cond += u')';
            addCond(innerWhere, cond);
        } else if (supplyDate) {
            // Without a sale date the supply date stands alone. It is then asked for the site of
            // the filter, or for 0 when there is none, and not for the site of the row.
            addCond(innerWhere, QStringLiteral(" lastsaledate(a.art_id,") +
                                    (c.siteId > 0 ? QString::number(c.siteId) : QStringLiteral("0")) +
                                    QStringLiteral(",1,") + StockMoveTypeList(c.supplyMoveTypes) +
                                    QStringLiteral(",'y') < :last_supply_date"));
            q.params.insert(QStringLiteral("last_supply_date"), c.lastSupplyDate);
        }
        // Only the store types 1 and 6 can be free. A row with 5 pieces of which 5 are reserved is
        // dropped, one with 3 reserved stays.
        if (c.onlyFree)
            addCond(
                innerWhere,
                QStringLiteral("(m.storetype_id in (1,6) and (m.quantyty - reserved_store(m.art_id, Null, "
                               "m.site_id)) > 0)"));
        if (c.emptyNot)
            addCond(innerWhere, QStringLiteral("m.quantyty > 0"));
        if (c.onlyEmpty)
            addCond(innerWhere, QStringLiteral("m.quantyty = 0"));
        if (!noSums) {
            // These conditions look at single store rows, so they are skipped for free and
            // reserved sums. If the store box is not ticked, its rows are excluded by asking for
            // an empty stock id.
            if (!c.placeStore)
                addCond(innerWhere, QStringLiteral("m.stock_id is null"));
            if (!c.placeWorker && !c.placeSiteMoveWorker)
                addCond(innerWhere, QStringLiteral("m.cus_link_id is null"));
            if (c.placeWorker && c.placeSiteMoveWorker)
                addCond(innerWhere, QStringLiteral("m.cus_link_id is Not null"));
            if (!c.placeCustomer)
                addCond(innerWhere, QStringLiteral("m.cus_id is null"));
            // The two pairs of boxes split the store types 1 to 9 in two ways, and their
            // conditions are joined by "and". Own and available leaves only type 1, foreign and
            // available only type 6. A pair with both or neither box ticked adds nothing.
            if (c.own && !c.foreign)
                addCond(innerWhere, QStringLiteral("m.storetype_id in(1,2,3,4,5)"));
            if (c.foreign && !c.own)
                addCond(innerWhere, QStringLiteral("m.storetype_id in(6,7,8,9)"));
            if (c.notAvailable && !c.available)
                addCond(innerWhere, QStringLiteral("m.storetype_id in(2,3,4,5,7,8,9)"));
            if (c.available && !c.notAvailable)
                addCond(innerWhere, QStringLiteral("m.storetype_id in(1,6)"));
            if (!c.locator.trimmed().isEmpty()) {
                q.params.insert(QStringLiteral("locator_pattern"),
                                PartPattern(c.locator.trimmed(), c.searchByPart));
                addCond(innerWhere, QStringLiteral("nls_upper(m.location,'nls_sort = ") + sortName() +
                                        QStringLiteral("') like :locator_pattern"));
            }
        }
        if (c.siteId > 0)
            addCond(innerWhere, QStringLiteral("m.site_id = ") + QString::number(c.siteId));
        const bool unrestricted = c.stockIds.isEmpty() && c.workerId <= 0 && c.customerId <= 0 &&
                                  c.hospicePartner.trimmed().isEmpty() && !c.placeStore && !c.placeWorker &&
                                  !c.placeCustomer && !c.placeSiteMoveWorker;
        if (!noSums && !unrestricted) {
            QString g = QStringLiteral("(");
            // Chosen stocks replace the general store box: its rights and brand tests are used
            // only when no stock is named.
            if (!c.stockIds.isEmpty()) {
                addAlt(g, stockPlaces());
            } else if (c.placeStore) {
                QString cond = QStringLiteral("m.stock_id in (select stock_id from stock where ");
                const QString brand = stockBrandCondition();
                // The brand text begins with " and ", five characters, which have to go when it is
                // the first condition after "where".
                if (saleDate && !brand.isEmpty())
                    cond += brand.mid(5);
                else
                    cond += QStringLiteral(
                                "get_sm_right(NULL, 'STOCK', stock.stock_id, get_aktusr_id, NULL) > 0") +
                            brand;
                cond += u')';
                addAlt(g, cond);
            }
            // A customer and a worker are looked up together. Customer 12 and worker 34 give
            // "(m.cus_id = 12 and m.cus_link_id = 34)"; without a worker the link must be empty,
            // and with only the worker box ticked it may be any worker of that customer.
            if (c.customerId > 0) {
                const QString cus = QString::number(c.customerId);
                if (c.workerId <= 0 && !c.placeWorker)
                    addAlt(g, QStringLiteral("(m.cus_id = ") + cus +
                                  QStringLiteral(" and m.cus_link_id is null)"));
                else if (c.workerId > 0)
                    addAlt(g, QStringLiteral("(m.cus_id = ") + cus + QStringLiteral(" and m.cus_link_id = ") +
                                  QString::number(c.workerId) + u')');
                else
                    addAlt(g, QStringLiteral("(m.cus_id = ") + cus +
                                  QStringLiteral(" and m.cus_link_id is not null)"));
            } else {
                // The people linked by a customer type of code 190, who form a place kind of their
                // own. The list is used with "in" to pick them and with "not in" to leave them out
                // of the ordinary workers.
                const QString siteMovers = QStringLiteral(
                    "(select cl.cus_link_id from custype_link cl, custype ct where cl.deleted is null AND "
                    "cl.custype_id = ct.custype_id and ct.code = 190)");
                // A named worker goes before the boxes. With both boxes ticked no list is needed,
                // since the two kinds together are all rows with a worker.
                if (c.workerId > 0)
                    addAlt(g, QStringLiteral("m.cus_link_id = ") + QString::number(c.workerId));
                else if (c.placeWorker && c.placeSiteMoveWorker)
                    addAlt(g, QStringLiteral("m.cus_link_id is not null"));
                else if (c.placeWorker)
                    addAlt(g,
                           QStringLiteral("m.cus_link_id is not null and m.cus_link_id not in") + siteMovers);
                else if (c.placeSiteMoveWorker)
                    addAlt(g, QStringLiteral("m.cus_link_id in") + siteMovers);
                if (c.placeCustomer)
                    addAlt(g, QStringLiteral("m.cus_id is not null"));
            }
            // If no alternative was added, the group is still "(" and must not be written.
            if (g != QLatin1String("("))
                addCond(innerWhere, g + u')');
        }
        if (!c.hospicePartner.trimmed().isEmpty()) {
            // Limits only the offers, not the own stock. The alias hc in the condition also causes
            // the join to the dealer table in build.
            q.params.insert(QStringLiteral("hospice_site_pattern"),
                            PartPattern(c.hospicePartner.trimmed(), c.searchByPart));
            addCond(dWhere, QStringLiteral("nls_upper(hc.site_name,'nls_sort = ") + sortName() +
                                QStringLiteral("') like :hospice_site_pattern"));
        }
    }

    void closingConditions()
    {
        // Totals are read from store_close, one level above the places, so there is nothing to
        // filter by place. Without a ticked place there would be no alternative either.
        if (q.closingTotals || !(c.placeStore || c.placeWorker || c.placeCustomer))
            return;
        if ((c.placeWorker || c.placeCustomer) && c.siteId > 0)
            addCond(innerWhere, QStringLiteral("m.site_id = ") + QString::number(c.siteId));
        // Rows held by workers or customers have no stock to take the brand from, so the brand is
        // compared with the row's own brand_id. Rows in stores are tested through the stock.
        const QString brand = c.brandIds.isEmpty() ? QString()
                                                   : QStringLiteral(" and ") +
                                                         brandTerm(QStringLiteral("is_brand_equ"),
                                                                   QStringLiteral("m.brand_id"), c.brandIds);
        QString g = QStringLiteral("(");
        if (c.placeStore)
            addAlt(g, c.stockIds.isEmpty()
                          ? QStringLiteral(
                                "m.stock_id in (select stock_id from stock where get_sm_right(NULL, 'STOCK', "
                                "stock.stock_id, get_aktusr_id, NULL) > 0") +
                                stockBrandCondition() + u')'
                          : stockPlaces());
        // No parentheses are needed around the pair, because "and" binds tighter than the "or"
        // between the alternatives.
        if (c.placeWorker)
            addAlt(g, QStringLiteral("m.cus_link_id is not null") + brand);
        if (c.placeCustomer)
            addAlt(g, QStringLiteral("m.cus_id is not null") + brand);
        // The group cannot be empty at this point, since the return at the top requires at least
        // one ticked place.
        addCond(innerWhere, g + u')');
    }

    void sumColumns()
    {
        // Runs after the field list, because it looks in inner and outer to see which prices,
        // flags and aliases the entries have already selected.
        if (c.sumQuantity) {
            sums += QStringLiteral(",x.quantity");
            innerSums += current ? QStringLiteral(",sum(m.quantyty) quantity")
                                 : QStringLiteral(",sum(m.own_store) quantity");
            // A closing has no dead-stock branch, so the counterpart matters only for current
            // stock. Other sums below fill dSums in both cases, and build ignores it for a
            // closing.
            if (current)
                dSums += QStringLiteral(",sum(s.quantity) quantity");
            column(3, true, QStringLiteral(",##0.000000;-,##0.000000"), false, true);
        }
        // Free and reserved stock are valued outside the sub-select, as x.free_store *
        // x.storeprice. That needs the article's price as a grouped column, once, even if both
        // sums are chosen.
        const auto storePrice = [&]() {
            if (!inner.contains(QLatin1String("a.storeprice"))) {
                inner += QStringLiteral(", a.storeprice");
                group += QStringLiteral(",a.storeprice ");
            }
        };
        if (c.sumFree) {
            sums += QStringLiteral(",x.free_store");
            storePrice();
            innerSums += QStringLiteral(", sum(freestore(m.art_id,Null, Null,") + siteExpr +
                         QStringLiteral(")) free_store");
            dSums += QStringLiteral(",0 free_store");
            column(18, true, QStringLiteral(",##0.000;-,##0.000"), false, true);
        }
        if (c.sumReserved) {
            sums += QStringLiteral(",x.reserved");
            storePrice();
            innerSums +=
                QStringLiteral(", reserved_store(m.art_id,Null,") + siteExpr + QStringLiteral(") reserved");
            dSums += QStringLiteral(",0 reserved");
            column(7, true, QStringLiteral(",##0.000;-,##0.000"), false, true);
        }
        if (c.sumValue) {
            bool added = true;
            if (!current) {
                sums += QStringLiteral(",x.value");
                // The store price entry may have selected the validity flag already. If not, it is
                // added here, from the table that the kind of closing reads.
                if (!inner.contains(QLatin1String("valid_flag"))) {
                    sums += QStringLiteral(",x.price_valid");
                    if (q.closingTotals) {
                        inner += QStringLiteral(",m.valid_flag price_valid");
                        group += QStringLiteral(",m.valid_flag");
                    } else {
                        inner += QStringLiteral(",sc.valid_flag price_valid");
                        group += QStringLiteral(",sc.valid_flag");
                    }
                }
                // Totals have the price in their own row. Rows by place take it from store_close,
                // which is joined here unless the store price entry has done so.
                if (q.closingTotals) {
                    innerSums += QStringLiteral(",sum(m.own_store * m.storeprice) value");
                } else {
                    innerSums += QStringLiteral(",sum(m.own_store * sc.storeprice) value");
                    if (!storeTable.contains(QLatin1String("store_close sc"))) {
                        storeTable = QStringLiteral("store_close sc, ") + storeTable;
                        innerWhere += QStringLiteral(
                            " and  sc.store_close_id = m.store_close_id and sc.art_id = m.art_id");
                    }
                }
            } else if (c.sumQuantity) {
                // Quantity times price is summed row by row, so different prices are kept apart: 2
                // pieces at 100 and 3 at 110 give 530.
                sums += QStringLiteral(",x.value");
                dSums += QStringLiteral(",sum(s.quantity * s.sell_price) value");
                if (!inner.contains(QLatin1String("m.price_valid"))) {
                    sums += QStringLiteral(",x.price_valid");
                    dSums += QStringLiteral(",'' price_valid");
                    innerGroup(QStringLiteral(",m.price_valid"));
                }
                innerSums += QStringLiteral(",sum(m.quantyty * m.storeprice) value");
            } else if (c.sumFree) {
                // Chosen only when no plain quantity is asked for. The value follows the figure
                // shown, so 4 free pieces at 250 give 1000, and offers count as 0 as they do in
                // the free stock itself.
                sums += QStringLiteral(", x.free_store * x.storeprice value");
                dSums += QStringLiteral(",0 value");
            } else if (c.sumReserved) {
                sums += QStringLiteral(", x.reserved * x.storeprice value");
                dSums += QStringLiteral(",0 value");
            } else {
                // A value needs a quantity to multiply. With neither quantity, free nor reserved
                // stock chosen for current stock, no value column is made.
                added = false;
            }
            if (added) {
                column(5, true, QLatin1String(kMoney), true);
                q.valueColumnTemplate = 5;
                // The validity flag is fetched for the caller's use, not for display. The hidden
                // column is registered only if the query really returns it.
                if (sums.contains(QLatin1String("x.price_valid")) ||
                    outer.contains(QLatin1String("x.price_valid")))
                    hidden(QStringLiteral("price_valid"));
            }
        }
        if (c.sumSellValue) {
            if (c.sumFree) {
                sums += QStringLiteral(",x.free_store * x.sellprice sellvalue");
                // The net price entry may already supply this alias. The gross price has the alias
                // sellprice_b, which hasAlias does not take for it, so the net price is still
                // added.
                if (!hasAlias(inner, QStringLiteral("sellprice")))
                    inner += QStringLiteral(",sellprice_n(m.art_id, sysdate) sellprice");
            } else {
                // Here each store row is multiplied before summing. For a closing the price of the
                // closing date is used, and the text sh.close_date makes build join the closing's
                // head.
                sums += QStringLiteral(",x.sellvalue");
                innerSums +=
                    current ? QStringLiteral(",sum(m.quantyty * sellprice_n(m.art_id, sysdate)) sellvalue")
                            : QStringLiteral(
                                  ",sum(m.own_store * sellprice_n(m.art_id, sh.close_date)) sellvalue");
            }
            dSums += QStringLiteral(",sum(s.quantity * s.list_price) sellvalue");
            column(14, true, QLatin1String(kMoney), true);
        }
        if (c.sumSupplierValue) {
            // The same pattern as the sale value: with free stock the price becomes a column of
            // the sub-select and is multiplied outside, otherwise it is multiplied inside the sum.
            const QString price =
                QStringLiteral("list_supplier_price(m.art_id, Null, Null, 3, DEFAULT_CURRENCY_DATA.decimal)");
            if (c.sumFree) {
                sums += QStringLiteral(",x.free_store * x.suplierprice supliervalue");
                if (!hasAlias(inner, QStringLiteral("suplierprice")))
                    inner += u',' + price + QStringLiteral(" suplierprice");
            } else {
                sums += QStringLiteral(",x.supliervalue");
                innerSums += (current ? QStringLiteral(",sum( m.quantyty * ")
                                      : QStringLiteral(",sum(m.own_store * ")) +
                             price + QStringLiteral(" ) supliervalue");
            }
            dSums += QStringLiteral(",sum(s.quantity * s.suplierprice) supliervalue");
            column(28, true, QLatin1String(kMoney), true);
        }
    }

    // The sequence is fixed. The flags and siteExpr must be known before the conditions and
    // entries, the conditions decide about the synonym branches, the sums look at what the entries
    // selected, and the template is filled last. On a refusal the result comes back without SQL,
    // so a caller has to look at refusal first.
    TStockQuery build()
    {
        // 1. A ticked dead-stock box needs its date; the supply box is asked first.
        if (c.lastSupply && !c.lastSupplyDate.isValid()) {
            q.refusal = 2204784;
            q.refusalFocus = QStringLiteral("supply");
            return q;
        }
        if (c.lastSale && !c.lastSaleDate.isValid()) {
            q.refusal = 2204784;
            q.refusalFocus = QStringLiteral("sale");
            return q;
        }
        fields = c.fields;
        lang = QString::number(c.languageId);
        // A closing id of 0 or less means the current stock. Most later choices of tables, prices
        // and dates depend on this flag.
        current = c.closeId <= 0;
        q.closing = !current;
        noSums = c.sumFree || c.sumReserved;
        minMaxCase = c.underMin || c.underServiceMin || c.upperMax || c.minValue || c.maxValue;
        // 2. The site inside the stock functions.
        const bool multiSiteNoSite = c.siteId <= 0 && c.multiSite;
        // A site filter of 4 makes the functions count for site 4. With several sites and free or
        // reserved stock each row counts for its own site, and otherwise 0 is passed.
        if (c.siteId > 0) {
            siteExpr = QString::number(c.siteId);
        } else if (multiSiteNoSite && noSums) {
            siteExpr = QStringLiteral("m.site_id");
            // Figures per site would be unclear without the site beside them, so the entry is
            // added at the end, which leaves the chosen order of the others alone.
            if (!fields.contains(slfSite))
                fields << slfSite;
            // Because the functions now use m.site_id, the rows have to be grouped by it.
            innerGroup(QStringLiteral(",m.site_id"));
        } else {
            siteExpr = QStringLiteral("0");
        }
        // 3. The store table.
        if (!current) {
            // The totals of a closing can be used only if nothing asks about places: all place
            // boxes ticked, no single stock chosen and no place column. Otherwise the rows by
            // place are needed.
            q.closingTotals = c.stockIds.isEmpty() && c.placeStore && c.placeWorker && c.placeCustomer &&
                              c.placeSiteMoveWorker && !fields.contains(slfPlace);
            storeTable =
                q.closingTotals ? QStringLiteral("store_close m") : QStringLiteral("store_close_stock m");
            // 4. The closing's rows.
            innerWhere = QStringLiteral("where m.store_close_id = :closedate ");
            // nvl turns an empty flag into a blank. Without it the comparison of null with 'O'
            // would not be true, and rows without a flag would be lost.
            if (!q.closingTotals)
                innerWhere += QStringLiteral(" and nvl(m.modify_flag,' ') <> 'O'");
            q.params.insert(QStringLiteral("closedate"), c.closeId);
        } else {
            storeTable = QStringLiteral("store m");
            // Writes the join first for several sites. The later join step looks for this very
            // text and does not add it a second time.
            if (multiSiteNoSite)
                innerWhere = QStringLiteral("where a.art_id = m.art_id");
        }
        q.columns.clear();
        // The constant h is the first column of both branches, 0 for own stock and 1 for
        // dead-stock offers. It is returned but not shown.
        hidden(QStringLiteral("h"));
        // 5. Brands of the dead-stock offers.
        if (!c.brandIds.isEmpty())
            addCond(dWhere,
                    brandTerm(QStringLiteral("is_brand_equ"), QStringLiteral("s.brand_id"), c.brandIds));
        // 6.
        if (c.inventoryLocatorFilter)
            addCond(innerWhere, QStringLiteral("inventory_location_busy( m.stock_id, m.location ) = 0"));
        if (c.excludeExchangeParts)
            addCond(artCond, QStringLiteral(" is_artgroup_changepart(a.artgroup_id) IS NULL"));
        // 7.-10.
        articleConditions();
        if (current)
            currentStockConditions();
        else
            closingConditions();
        if (c.hasMinMax)
            addCond(innerWhere,
                    QStringLiteral(
                        "(minstore(m.art_id, m.site_id, 0) > 0 or maxstore(m.art_id, m.site_id) > 0)"));
        // 11. The field list, top to bottom.
        for (int i = 0; i < fields.size(); ++i) {
            if (!entry(fields.at(i))) {
                // The columns of the entries handled so far stay in the result. Only the empty SQL
                // and the refusal show that it cannot be used.
                q.sql.clear();
                return q;
            }
        }
        // 12. A chooser of store rows.
        if (c.returnStoreIds) {
            // Grouping by the store row's id gives one line per store row, which is what a caller
            // that picks a row needs. Offers have no such row and return 0.
            outer += QStringLiteral(",x.store_id");
            innerGroup(QStringLiteral(",m.store_id"));
            hidden(QStringLiteral("store_id"));
            dSel += QStringLiteral(",0 store_id");
        }
        // 13.
        sumColumns();
        // 14. The article id for the per-article functions.
        if (!c.sumFree &&
            (sums.contains(QLatin1String("art_id")) || outer.contains(QLatin1String("unitname"))) &&
            !group.contains(QLatin1String("m.art_id"))) {
            outerArtId();
            innerGroup(QStringLiteral(",m.art_id"));
        }
        // An outer column of an article function needs the article's rows apart, even
        // when the field list does not show the article itself.
        if (outer.contains(QLatin1String("x.art_id")) && !innerHasArtId()) {
            outerArtId();
            innerGroup(QStringLiteral(",m.art_id"));
        }
        // 15.-16. The article conditions in the main branch and, with "and", in the others.
        QStringList lines = current ? StockSumTemplate() : StockClosedSumTemplate();
        // The synonym and replacement parts of the template have a "where" of their own, so "where
        // a.artgroup_id = 5" has to become an "and" condition there. In those parts a is the
        // article searched for and a1 the one returned, so the conditions apply to the searched
        // one.
        const QString branchCond = artCond.startsWith(QLatin1String("where"))
                                       ? QStringLiteral("and ") + artCond.mid(QStringLiteral("where").size())
                                       : artCond;
        lines[9] = artFrom;
        lines[11] = artCond;
        // Unused lines are emptied and not removed, because the places written below are fixed
        // line numbers.
        const auto clear = [&](int from, int to) {
            for (int i = from; i <= to; ++i)
                lines[i].clear();
        };
        if (branchesAllowed && c.synonymsToo) {
            lines[14] = artFrom;
            lines[17] = branchCond;
        } else {
            clear(12, 17);
        }
        if (branchesAllowed && c.replacementToo) {
            lines[20] = artFrom;
            lines[23] = branchCond;
            lines[26] = artFrom;
            lines[29] = branchCond;
        } else {
            clear(18, 29);
        }
        // 17. Joins.
        if (!innerWhere.contains(QLatin1String("a.art_id = m.art_id")))
            addCond(innerWhere, QStringLiteral("a.art_id = m.art_id"));
        // The list follows directly after "(select", so its leading comma has to go. If nothing
        // but sums is selected, the sums come first and lose theirs instead.
        if (inner.startsWith(u','))
            inner.remove(0, 1);
        inner.replace(QLatin1String("wfree_site"), siteExpr);
        if (inner.isEmpty() && innerSums.startsWith(u','))
            innerSums.remove(0, 1);
        QString groupLine = group.isEmpty() ? QString() : QStringLiteral("group by ") + group.mid(1);
        const QString dGroupLine = dGroup.isEmpty() ? QString() : QStringLiteral("group by ") + dGroup.mid(1);
        // 18. The closing's date for the sale prices.
        if (!current && (inner.contains(QLatin1String("sh.close_date")) ||
                         innerSums.contains(QLatin1String("sh.close_date")))) {
            // Joined only when a sale price really refers to the closing date. The comma join goes
            // in front, and the condition ties the head to the closing being read.
            storeTable = QStringLiteral("store_close_head sh, ") + storeTable;
            innerWhere += QStringLiteral(" and sh.store_close_id = m.store_close_id ");
        }
        // 19. The dead-stock joins.
        const QString dAll = dSel + dSums + dClassif + dWhere;
        // The text decides about the joins: a new offer column that uses the alias h or hc gets
        // its table without further work. hc is linked through h, so a mention of hc alone brings
        // in both tables.
        if (dAll.contains(QLatin1String("h.")) || dAll.contains(QLatin1String("hc."))) {
            if (dAll.contains(QLatin1String("hc.")))
                dFrom += QStringLiteral("hospice_customer hc,");
            dFrom += QStringLiteral("hospice_head h,");
            if (dAll.contains(QLatin1String("hc.")))
                addCond(dWhere, QStringLiteral("hc.zentho_code = h.zentho_code"));
            if (!c.deprecatedHospice)
                addCond(dWhere, QStringLiteral("h.delete_date is null"));
            addCond(dWhere, QStringLiteral("s.hospice_head_id = h.hospice_head_id"));
        }
        // 20.
        lines[0] = QStringLiteral("select 0 h");
        lines[1] = outer;
        lines[2] = sums + classif;
        lines[3] = outerFrom;
        lines[5] = inner;
        lines[6] = innerSums;
        lines[31] = storeTable;
        lines[32] = innerWhere;
        // 21. Free stock against zero or the minimum/maximum.
        if (c.sumFree && !c.sumQuantity && !c.sumReserved && (minMaxCase || c.emptyNot) &&
            !groupLine.isEmpty()) {
            // Compares the free stock per group, which a "where" cannot do. For site 4 and the
            // minimum it gives "sum(freestore(a.art_id,Null, Null, 4)) < minstore(a.art_id, 4)".
            // If several limits are ticked, the first in the order below decides, and the test
            // against zero applies only when none is.
            const QString base = QStringLiteral("sum(freestore(a.art_id,Null, Null, ") + siteExpr;
            QString having;
            if (!minMaxCase)
                having = base + QStringLiteral(")) > 0");
            else if (c.underMin)
                having = base + QStringLiteral(")) < minstore(a.art_id, ") + siteExpr + u')';
            else if (c.underServiceMin)
                having = base + QStringLiteral(")) < minservicestore(a.art_id, ") + siteExpr + u')';
            else if (c.upperMax)
                having = base + QStringLiteral(")) > maxstore(a.art_id, ") + siteExpr + u')';
            else if (c.minValue)
                having =
                    base + QStringLiteral(")) * a.storeprice < minstore_value(a.art_id, ") + siteExpr + u')';
            else
                having =
                    base + QStringLiteral(")) * a.storeprice > maxstore_value(a.art_id, ") + siteExpr + u')';
            groupLine += QStringLiteral(" having ") + having;
        }
        // 22.
        lines[33] = innerSums.isEmpty() ? QString() : groupLine;
        lines[35] = outerWhere;
        // The comma after the name, or the end of the text, makes sure that artgroup itself comes
        // first and not a longer name that begins with it.
        q.orderBeginsWithArtgroup =
            order.startsWith(QLatin1String(",artgroup,")) || order == QLatin1String(",artgroup");
        lines[36] = q.orderBeginsWithArtgroup && hasAlias(outer, QStringLiteral("artnumber")) &&
                            hasAlias(outer, QStringLiteral("sellprice")) &&
                            sums.contains(QLatin1String("free_store"))
                        ? QStringLiteral("order by artgroup, ARTNUMBER")
                        : QString();
        // 23. The dead-stock offers of other dealers.
        if (current) {
            lines[39] = dSel;
            lines[40] = dSums + dClassif;
            lines[41] = dFrom;
            lines[43] = dWhere;
            lines[44] = dGroupLine;
            if (c.hospiceMode == 2) {
                lines[0] = QStringLiteral("/*");
                lines[37] = QStringLiteral("*/");
                lines[45].clear();
            } else if (c.hospiceMode == 1) {
                lines[37] = QStringLiteral("union");
                lines[45].clear();
            } else {
                lines[37] = QStringLiteral("/*");
                lines[45] = QStringLiteral("*/");
            }
        }
        q.sql = lines;
        q.outputOrder = order;
        q.outerSelect = outer;
        q.sumColumns = sums;
        return q;
    }
};

} // namespace

bool TStockQuery::hasColumn(const QString &field) const
{
    // Case is ignored because templates hold names such as ARTNUMBER while the code that asks for
    // a field writes it in small letters.
    for (const TStockQueryColumn &c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList StoreListFieldTexts()
{
    return {QStringLiteral("Telephely"),
            QStringLiteral("Raktártípus"),
            QStringLiteral("Nettó Nyilv.ár"),
            QStringLiteral("Cikkcsoport"),
            QStringLiteral("Cikk"),
            QStringLiteral("Menny.egység"),
            QStringLiteral("Raktárhely"),
            QStringLiteral("Lokátor"),
            QStringLiteral("Régi cikkszámok"),
            QStringLiteral("Nettó eladási ár"),
            QStringLiteral("Min.készlet"),
            QStringLiteral("Max.készlet"),
            QStringLiteral("Bruttó eladási ár"),
            QStringLiteral("MLI kód"),
            QStringLiteral("Utolsó beszerzés"),
            QStringLiteral("Utolsó fogyás"),
            QStringLiteral("Elfekvő dátum"),
            QStringLiteral("Elfekvő lejárat"),
            QStringLiteral("Elfekvő memo"),
            QStringLiteral("Elfekvo státus"),
            QStringLiteral("Gyári cikkszám"),
            QStringLiteral("Felh. stat. kód"),
            QStringLiteral("Könyvelési csoport"),
            QStringLiteral("Más. felh. stat. kód"),
            QStringLiteral("Márka"),
            QStringLiteral("Számlázási cikkszám"),
            QStringLiteral("Számlázási cikknév"),
            QStringLiteral("Szállítói cikkszám"),
            QStringLiteral("Szállítói cikknév")};
}

const QList<TStockGridTemplate> &StockGridTemplates()
{
    // The builder addresses these by number, for example 5 for the value and 13 for the net sale
    // price. A new template therefore goes to the end, since an insertion would shift the captions
    // of the columns after it. The list is built once, so the returned reference stays valid.
    static const QList<TStockGridTemplate> templates = {
        {QStringLiteral("ARTNUMBER"), QStringLiteral("Finis code"), 1003103, 110},
        {QStringLiteral("ARTNAME"), QStringLiteral("Part description"), 1003104, 200},
        {QStringLiteral("PLACENAME"), QStringLiteral("Place"), 1003236, 150},
        {QStringLiteral("QUANTITY"), QStringLiteral("Quantity"), 1003241, 80, true},
        {QStringLiteral("UNITNAME"), QStringLiteral("Unit of meas."), 1003107, 60},
        {QStringLiteral("VALUE"), QStringLiteral("Value"), 1003242, 100, true},
        {QStringLiteral("LOCATION"), QStringLiteral("Loacation"), 1003358, 80},
        {QStringLiteral("RESERVED"), QStringLiteral("Allocated q."), 1003399, 80, true},
        {QStringLiteral("SITE"), QStringLiteral("Site"), 1003227, 120},
        {QStringLiteral("STORETYPE"), QStringLiteral("Storetype"), 1003515, 120},
        {QStringLiteral("STOREPRICE"), QStringLiteral("Storeprice"), 1003559, 90, true},
        {QStringLiteral("ARTGROUP"), QStringLiteral("Artgroup"), 1003388, 160},
        {QStringLiteral("OLD_NUMBERS"), QStringLiteral("Régi cikkszámok"), 1003688, 140},
        {QStringLiteral("sellprice"), QStringLiteral("Eladási ár"), 1011210, 90, true},
        {QStringLiteral("sellvalue"), QStringLiteral("Érték eladási áron"), 1003961, 100, true},
        {QStringLiteral("minstore"), QStringLiteral("Min.készlet"), 1011329, 70, true},
        {QStringLiteral("MAXSTORE"), QStringLiteral("Max.készlet"), 1011330, 70, true},
        {QStringLiteral("sellprice_b"), QStringLiteral("sellprice_b"), 1002280, 90, true},
        {QStringLiteral("FREE_STORE"), QStringLiteral("Free store"), 1002246, 80, true},
        {QStringLiteral("MLI"), QStringLiteral("Gyári cikkcsoport"), 1012326, 140},
        {QStringLiteral("last_supply"), QStringLiteral("Last supply"), 1011650, 90},
        {QStringLiteral("last_sale"), QStringLiteral("last sale"), 1003698, 90},
        {QStringLiteral("hospice_date"), QStringLiteral("Elfekvő dátum"), 1012092, 90},
        {QStringLiteral("hospice_deprecate"), QStringLiteral("Elfekvő lejárat"), 1012093, 90},
        {QStringLiteral("hospice_memo"), QStringLiteral("Elfekvő készlet megjegyzés"), 1012081, 160},
        {QStringLiteral("hospice_state"), QStringLiteral("Elfekvő típus"), 2204681, 120},
        {QStringLiteral("e_part_number"), QStringLiteral("Gyári cikkszám"), 1002403, 110},
        {QStringLiteral("art_booking_group"), QStringLiteral("art_booking_group"), 1002373, 140},
        {QStringLiteral("supliervalue"), QStringLiteral("Érték besz áron"), 1101314, 100, true},
        {QStringLiteral("brand"), QStringLiteral("Márka"), 2002933, 90},
        {QStringLiteral("invoice_partnumber"), QStringLiteral("Számlázási cikkszám"), 1013169, 110},
        {QStringLiteral("invoice_partname"), QStringLiteral("Számlázási cikknév"), 1013229, 160},
        {QStringLiteral("artnumber"), QStringLiteral("Szállítói cikkszám"), 1013224, 110},
        {QStringLiteral("artname"), QStringLiteral("Szállítói cikknév"), 1002098, 160},
    };
    return templates;
}

QStringList StockSumTemplate()
{
    // The position of a line is what counts: build overwrites lines by index and leaves the fixed
    // ones, such as 4, 8, 10, 30 and 34, as they stand. A line added or removed here means
    // changing the indexes there. The texts behind "--" are marks for lines that are replaced.
    QStringList t = {
        QStringLiteral("select 0 h"),
        QStringLiteral("--s"),
        QStringLiteral(
            "--ss + s_select  ,x.quantity,x.value,reserved_store(x.art_id) reserved,s.site_name site"),
        QStringLiteral("from  site s, --fr"),
        QStringLiteral("  (select"),
        QStringLiteral(
            "  m.art_id, m.storetype_id, m.stock_id,cus_link_id,m.cus_id, m.location, m.site_id --s1"),
        QStringLiteral("  ,sum(m.quantyty) quantity, sum(m.quantyty * a.storeprice) value   --ss1"),
        QStringLiteral("  from"),
        QStringLiteral("  (select a.art_id, a.artgroup_id,a.art_booking_group_id, a.storeprice"),
        QStringLiteral("   from   --fra"),
        QStringLiteral("   article a"),
        QStringLiteral("--wa"),
        QStringLiteral("union"),
        QStringLiteral(
            "select distinct s.art_id1 art_id, a1.artgroup_id, a1.art_booking_group_id, a1.storeprice"),
        QStringLiteral("from"),
        QStringLiteral("synonym_article s, article a, article a1"),
        QStringLiteral("where s.art_id = a.art_id and a1.art_id = s.art_id1"),
        QStringLiteral("--ws"),
        QStringLiteral("union"),
        QStringLiteral("select distinct a1.art_id, a1.artgroup_id, a1.art_booking_group_id, a1.storeprice"),
        QStringLiteral("from"),
        QStringLiteral("article a1, replace_art r, article a"),
        QStringLiteral(
            "where r.original_art = original_artnumber(a.art_number) and a1.art_number = r.old_art"),
        QStringLiteral("--wr"),
        QStringLiteral("union"),
        QStringLiteral("select distinct a1.art_id, a1.artgroup_id, a1.art_booking_group_id, a1.storeprice"),
        QStringLiteral("from"),
        QStringLiteral("article a1, replace_art r, article a"),
        QStringLiteral(
            "where r.original_art = original_artnumber(a.art_number) and a1.art_number = r.new_art"),
        QStringLiteral("--wn"),
        QStringLiteral("   ) a,"),
        QStringLiteral("   store m    --fr1"),
        QStringLiteral("  where a.art_id = m.art_id  --w1"),
        QStringLiteral("  group by  m.art_id, m.storetype_id, m.stock_id,cus_link_id,m.cus_id, m.location, "
                       "m.site_id   --g"),
        QStringLiteral("  ) x"),
        QStringLiteral("where s.site_id = x.site_id  --w0"),
        QString(),
        QStringLiteral("union"),
        QStringLiteral("select 1 h"),
        QStringLiteral("--sh"),
        QStringLiteral("--ssh"),
        QStringLiteral("--frh from hospice_head h,"),
        QStringLiteral("   hospice_items s"),
        QStringLiteral("-- wh where"),
        QStringLiteral("--gh"),
        QString(),
    };
    // Fills up with empty lines to a fixed length of 57, beyond the last index that build writes,
    // which is 45.
    while (t.size() < 57)
        t << QString();
    return t;
}

QStringList StockClosedSumTemplate()
{
    return StockSumTemplate().mid(0, 37);
}

TStockQuery BuildStockQuery(const TStockQueryCriteria &criteria)
{
    // Each call gets a fresh Builder, so nothing carries over from one query to the next, and the
    // criteria need to live only until the call returns.
    Builder b(criteria);
    return b.build();
}

QString StockMoveTypeList(const QList<int> &types)
{
    QStringList out;
    for (int t : types)
        out << QString::number(t);
    // Fills up to seven with 0, so {1, 5} gives "1,5,0,0,0,0,0" and an empty list gives seven
    // zeros. Callers must keep to seven types, because a longer list is not cut and would shift
    // the arguments behind it.
    while (out.size() < 7)
        out << QStringLiteral("0");
    return out.join(QLatin1Char(','));
}

QString StatcodeCodeName(const QString &code, const QString &displayText, int typeId)
{
    // Makes a text usable as part of an SQL name: "AB-C 1" becomes "AB_C1". The display text
    // serves only when the code is blank. What is not a capital letter from A to Z, a digit or an
    // underscore after the conversion is dropped.
    QString name = code.trimmed().isEmpty() ? displayText : code;
    name.remove(QLatin1Char(' '));
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    name = UpperNoAccents(name);
    QString out;
    for (QChar ch : name)
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_')
            out += ch;
    // A text of nothing but other characters leaves no name, so type 7 gets "T7" and the aliases
    // built from it are never empty.
    if (out.isEmpty())
        out = u'T' + QString::number(typeId);
    return out;
}

QStringList ChunkIdLists(const QStringList &idList, int maxLength)
{
    QStringList out;
    QString current;
    for (const QString &id : idList) {
        // The 1 stands for the comma. With a limit of 7 the ids 12, 34 and 567 give "12,34" and
        // "567", as adding the third would make 9 characters. The test for an empty chunk lets an
        // id longer than the limit stand alone instead of producing an empty chunk before it.
        if (!current.isEmpty() && current.size() + id.size() + 1 > maxLength) {
            out << current;
            current.clear();
        }
        current += current.isEmpty() ? id : u',' + id;
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

QString ArtNumberPattern(const QString &text, bool byPart)
{
    QString p = WildcardToLike(text.toUpper());
    if (byPart && !p.startsWith(u'%'))
        p.prepend(u'%');
    // The search starts at 1, so a leading % does not count. A % is appended unless the first one
    // found is also the last character: AB12 becomes "AB12%", "A%B" becomes "A%B%", and "AB%"
    // stays as it is.
    const qsizetype first = p.indexOf(u'%', 1);
    if (first != p.size() - 1)
        p += u'%';
    return p;
}

QString PartPattern(const QString &text, bool byPart)
{
    // Upper case is needed because the columns are compared after nls_upper. The text "bolt" gives
    // "BOLT%", or "%BOLT%" when parts are searched. Callers pass trimmed text that is not empty,
    // since an empty one would match any value.
    return (byPart ? QStringLiteral("%") : QString()) + text.toUpper() + u'%';
}

} // namespace qiro::parts
