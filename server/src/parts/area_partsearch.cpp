// The part search on the reference server: stock.get_article_list answers the filter
// document of the part search window with the parts (and their stock when asked), and
// write_lost_sale_item records a sale lost for want of stock. Every typed value is
// bound; the one SQL fragment the document may carry (the brand's part groups) is
// accepted only in the exact shape the client builds and read as integers.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "sqlprefix.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QHash>
#include <QSet>

namespace qiro::server {

namespace {

// Only a lone "y" in either case switches a filter on; "yes", "1" or an empty value all count as
// off.
bool psFlag(const QJsonValue &v)
{
    return text(v).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// The brand ids of "(is_artgroup_brand(a.artgroup_id, 7) is not null or ...)"; anything
// else is refused by name.
QList<qint64> psBrandIds(const QString &condition)
{
    // The pattern is anchored at both ends and captures nothing but the digits, so a piece with
    // further text before or after the call does not match. It is static, so the expression is
    // built once and shared by later calls.
    static const QRegularExpression item(
        QStringLiteral("^\\s*is_artgroup_brand\\(a\\.artgroup_id,\\s*(\\d+)\\)\\s+is\\s+not\\s+null\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // The outer pair of brackets comes off only when the text both starts and ends with one. A
    // single condition sent without them starts with "is_artgroup_brand" and is left whole,
    // although it holds brackets of its own.
    QString body = condition.trimmed();
    if (body.startsWith(u'(') && body.endsWith(u')'))
        body = body.mid(1, body.size() - 2);
    QList<qint64> ids;
    // One piece that does not match refuses the whole condition, so a caller never gets a partial
    // list. "(is_artgroup_brand(a.artgroup_id, 7) is not null or is_artgroup_brand(a.artgroup_id,
    // 12) is not null)" splits into two pieces and yields 7 and 12.
    for (const QString &part : body.split(QRegularExpression(QStringLiteral("\\s+or\\s+"),
                                                             QRegularExpression::CaseInsensitiveOption))) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            throw DatabaseError(QStringLiteral("ORA-20900: agsql: a part-group condition of another shape is "
                                               "not accepted"),
                                -20900);
        ids << m.captured(1).toLongLong();
    }
    return ids;
}

// The buyer's discount of each part row, by the one discount lookup every sale line asks:
// the percent, and the gross price after it (a fixed price of the rule stands as it is).
void psBuyerDiscounts(Database &db, qint64 userId, qint64 buyer, QJsonObject &result)
{
    // The result holds its column descriptions in "cols" and each row as a bare array in "rows",
    // so a cell is reached by its column's position, which has to be looked up by name first.
    const QJsonArray cols = result.value(QStringLiteral("cols")).toArray();
    const auto index = [&cols](const char *name) {
        for (qsizetype i = 0; i < cols.size(); ++i)
            if (cols.at(i).toObject().value(QStringLiteral("name")).toString().compare(
                    QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        // The cast gives both returns the type qsizetype, which a lambda without a declared return
        // type needs. The value -1 stands for a column that is not in the result.
        return qsizetype(-1);
    };
    const qsizetype part = index("art_id"), sell = index("sellprice"), price = index("discount_price"),
                    percent = index("discount_percent_cus");
    // When one of the four columns is missing, the result goes back untouched. The two discount
    // columns exist only because psArticleList adds them as nulls for a buyer, under exactly these
    // names.
    if (part < 0 || sell < 0 || price < 0 || percent < 0)
        return;
    // toArray gives a separate value, so changes made here do not reach the result by themselves.
    // The row is put back into rows, and rows into the result, once they are changed.
    QJsonArray rows = result.value(QStringLiteral("rows")).toArray();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QJsonArray row = rows.at(r).toArray();
        // Part menus and suppliers' price-list entries are listed with art_id 0. They are no part
        // records, so no discount is looked up for them and their two columns stay null.
        const qint64 art = integer(row.at(part));
        if (art <= 0)
            continue;
        ProcedureCall lookup{QStringLiteral("GET_DISCOUNT_VALUE"), {}, userId};
        lookup.params = {{QStringLiteral("artid"), QStringLiteral("NUMBER"), QStringLiteral("IN"), art},
                         {QStringLiteral("pcus"), QStringLiteral("NUMBER"), QStringLiteral("IN"), buyer}};
        // The lookup runs once for each part row, so its cost grows with the length of the list.
        const QJsonObject found = db.callProcedure(lookup);
        // Without a discount rule the cells stay null, so a part with no discount can be told from
        // one with a discount of 0 percent.
        if (integer(found.value(QStringLiteral("discountid"))) <= 0)
            continue;
        const double pct = decimalNumber(found.value(QStringLiteral("discontvalue")));
        const double fixed = decimalNumber(found.value(QStringLiteral("fixedprice")));
        const double gross = decimalNumber(row.at(sell));
        row[percent] = pct;
        // Multiplying by (100 - pct) gives hundredths, which are rounded and then divided by 100,
        // so the price has two decimals. For a gross price of 1999 and 12.5 percent, 1999 * 87.5 =
        // 174912.5 rounds to 174913 and gives 1749.13. With a fixed price the percent cell still
        // shows the rule's percent.
        row[price] = fixed > 0 ? fixed : std::round(gross * (100 - pct)) / 100;
        rows[r] = row;
    }
    result.insert(QStringLiteral("rows"), rows);
}

// Builds one SELECT step by step: the filter in p[0] gives the conditions, the column names in
// p[1] the optional columns, and up to two further selects are joined with "union all" for part
// menus and price-list entries. Values go into binds while the text grows, so each new placeholder
// needs a bind of the same name. The buyer's discounts are the only cells filled in after the
// query has run.
QJsonObject psArticleList(Database &db, qint64 userId, const QJsonArray &p)
{
    const QJsonObject f = p.at(0).toObject();
    // The names are kept in lower case, so every asked.contains below must use a lower-case name.
    // If p has no second element, at(1) is undefined and the set stays empty, which leaves just
    // the fixed columns.
    QSet<QString> asked;
    for (const QJsonValue &c : p.at(1).toArray())
        asked.insert(text(c).toLower());
    // Finds a filter field whatever the case of its key, and gives null when it is absent, so the
    // code below can ask for any field without testing for it first. The walk over all keys is
    // needed because QJsonObject's own lookup is case-sensitive.
    const auto get = [&f](const char *key) -> QJsonValue {
        const QString name = QString::fromLatin1(key);
        for (auto it = f.begin(); it != f.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    };

    const QString unitColumn = QStringLiteral("art_unit_id");
    const QString storeType = QStringLiteral("storetype_id");
    const QString groupCode = QStringLiteral("code");

    QJsonArray binds;
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    QStringList where;
    const qint64 site = integer(get("site_id"));
    bind(QStringLiteral("site"), site);

    const qint64 partId = integer(get("art_id"));
    // A given part id replaces the number, name, group and supplier filters, and further down it
    // also keeps menus and price-list entries out. The brand condition is handled after this
    // branch, so it still applies.
    if (partId > 0) {
        where << QStringLiteral("a.art_id = :art");
        bind(QStringLiteral("art"), partId);
    } else {
        // The number arrives with its apostrophes doubled, as the real server pastes it.
        QString number = text(get("art_number"));
        // The value is bound and not pasted into the SQL, so doubled apostrophes would be searched
        // for literally: "O''RING" has to become "O'RING" again to be found.
        number.replace(QStringLiteral("''"), QStringLiteral("'"));
        number = number.trimmed();
        QStringList numberArms;
        const qint64 customer = integer(get("cus_partnumber"));
        if (!number.isEmpty()) {
            // The three ways to match a number exclude each other, and the buyer's own part
            // numbers come first: with cus_partnumber set, the "=" of art_number_eq is not looked
            // at. With no number typed, the customer does not narrow the list either.
            if (customer > 0) {
                // The buyer's own part numbers of the parts.
                numberArms << QStringLiteral("exists (select 1 from cus_article c where c.art_id = a.art_id and "
                                             "c.cus_id = :cus and upper(c.cus_part_number) like :num || '%')");
                bind(QStringLiteral("cus"), customer);
            } else if (text(get("art_number_eq")) == QLatin1String("=")) {
                numberArms << QStringLiteral("upper(a.art_number) = :num");
            } else {
                const PrefixMatch byNumber =
                    prefixMatch(QStringLiteral("upper(a.art_number)"), QStringLiteral("a.art_number"), QStringLiteral("num"), number.toUpper());
                numberArms << byNumber.condition;
                for (const auto &[name, value] : byNumber.binds)
                    bind(name, value);
            }
            bind(QStringLiteral("num"), number.toUpper());
        }
        const qint64 searchType = integer(get("searchtype"));
        QString searchValue = text(get("searchvalue"));
        searchValue.replace(QStringLiteral("''"), QStringLiteral("'"));
        // The type counts only together with a value. Types 1 and 2 have their own codes, and any
        // other positive type takes the barcode codes. Both the digit and the word are accepted as
        // searchtype_code, for example '1' and 'CSERE'.
        if (searchType > 0 && !searchValue.trimmed().isEmpty()) {
            bind(QStringLiteral("sv"), searchValue.trimmed().toUpper());
            // 1 replacement codes (prefix match), 2 factory numbers, 3 barcodes (exact).
            const QString codes = searchType == 1   ? QStringLiteral("'1', 'CSERE'")
                                  : searchType == 2 ? QStringLiteral("'2', 'GYARI'")
                                                    : QStringLiteral("'3', 'EAN'");
            const QString match =
                searchType == 1 ? QStringLiteral("upper(s.searchvalue) like :sv || '%'")
                                : QStringLiteral("upper(s.searchvalue) = :sv");
            numberArms << QStringLiteral("exists (select 1 from art_search s where s.art_id = a.art_id and "
                                         "upper(s.searchtype_code) in (%1) and %2)")
                              .arg(codes, match);
        }
        // Number and search value widen each other: a part found by either one is listed. The
        // brackets are needed because the group is then joined to the other conditions with "and",
        // which binds tighter than "or".
        if (!numberArms.isEmpty())
            where << u'(' + numberArms.join(QStringLiteral(" or ")) + u')';
        // This must run right after the number group is added, because where.last() has to be that
        // group. A number that is not empty has always added an arm above, so the group is there.
        // A condition pushed in between would get the synonyms attached to it instead.
        if (psFlag(get("need_synonym")) && !number.isEmpty()) {
            // A synonym of a part found by number comes with it.
            // The range's parameters are those of the number's own arm when it has one.
            const PrefixMatch synonymNumber =
                prefixMatch(QStringLiteral("upper(b.art_number)"), QStringLiteral("b.art_number"), QStringLiteral("num"), number.toUpper());
            // In these two cases the prefix match on a.art_number was never built, so its
            // parameters are not bound yet. Otherwise they already are, since both matches take
            // the same name "num" and the same value.
            if (customer > 0 || text(get("art_number_eq")) == QLatin1String("="))
                for (const auto &[name, value] : synonymNumber.binds)
                    bind(name, value);
            where.last() = QStringLiteral("(%1 or a.art_id in (select y.art_id1 from synonym_article y, article b "
                                          "where y.art_id = b.art_id and %2))")
                               .arg(where.last(), synonymNumber.condition);
        }
        QString description = text(get("description")).trimmed();
        // A name narrows the list, while the number and the search value above are alternatives to
        // each other: it becomes a condition of its own, joined with "and". It is upper-cased to
        // meet the upper(a.art_name) it is compared with.
        if (!description.isEmpty()) {
            const PrefixMatch byName =
                prefixMatch(QStringLiteral("upper(a.art_name)"), QStringLiteral("a.art_name"), QStringLiteral("des"), description.toUpper());
            where << byName.condition;
            for (const auto &[name, value] : byName.binds)
                bind(name, value);
            bind(QStringLiteral("des"), description.toUpper());
            // A word inside the name ("%golf 100") has no beginning to range over: the parts
            // whose names hold its longest piece are found through the index of the names'
            // three-letter pieces, and the LIKE decides among them.
            if (byName.binds.isEmpty()) {
                const QString piece = longestPlainPiece(description);
                // An index of three-letter pieces cannot find anything shorter, so with a piece of
                // one or two letters the extra condition is left out and the name condition works
                // alone.
                if (piece.size() >= 3) {
                    where << QStringLiteral("a.art_id in (select w.rowid from article_name_words w where "
                                            "article_name_words match :des_words)");
                    // The piece is passed as a quoted phrase, with quotes inside it doubled, so
                    // that the full-text query reads it as plain text and not as operators. The
                    // copy is needed because replace changes the string it is called on.
                    bind(QStringLiteral("des_words"), u'"' + QString(piece).replace(u'"', QStringLiteral("\"\"")) + u'"');
                }
            }
        }
        if (integer(get("artgroup")) > 0) {
            where << QStringLiteral("a.artgroup_id = :grp");
            bind(QStringLiteral("grp"), integer(get("artgroup")));
        }
        // Stock-kept is a property of the part group.
        const QString stored = QStringLiteral("upper(coalesce(g.stored, a.stock_kept, 'N')) = 'Y'");
        // The coalesce ends in 'N', so the test is true or false but never null, and "not" gives
        // its exact opposite. With both flags set, no part can satisfy the two conditions.
        if (psFlag(get("only_stored")))
            where << stored;
        if (psFlag(get("only_not_stored")))
            where << QStringLiteral("not (%1)").arg(stored);
        if (integer(get("def_supplier")) > 0) {
            where << QStringLiteral("a.def_supplier = :sup");
            bind(QStringLiteral("sup"), integer(get("def_supplier")));
        }
        if (integer(get("art_booking_group_id")) > 0) {
            where << QStringLiteral("a.art_booking_group_id = :bg");
            bind(QStringLiteral("bg"), integer(get("art_booking_group_id")));
        }
    }
    const QString brandCondition = text(get("agsql"));
    if (!brandCondition.trimmed().isEmpty()) {
        // The brands' part groups as the shared rule counts them (a group without a brand
        // serves every brand).
        QStringList ids;
        // The condition is written anew from the integers, so nothing of the received text reaches
        // the SQL. The brands are joined with "or": for 7 and 12, a part group that serves either
        // one is enough.
        for (qint64 id : psBrandIds(brandCondition))
            ids << QStringLiteral("is_artgroup_brand(a.artgroup_id, %1) is not null").arg(id);
        if (!ids.isEmpty())
            where << u'(' + ids.join(QStringLiteral(" or ")) + u')';
    }

    // Own stores (place types 1 and 4) of the search's site, and of the other sites.
    const QString ownStores =
        QStringLiteral("(select coalesce(sum(s.quantyty), 0) from store s, stock k where "
                       "s.art_id = a.art_id and s.stock_id = k.stock_id and s.%1 in (1, 4) "
                       "and %2)")
            .arg(storeType);
    // Each output column by its alias, so that other kinds of rows (part menus) can be
    // listed under the same columns.
    QList<QPair<QString, QString>> fields{
        {QStringLiteral("art_id"), QStringLiteral("a.art_id")},
        {QStringLiteral("art_number"), QStringLiteral("a.art_number")},
        {QStringLiteral("artname"), QStringLiteral("a.art_name")},
        {QStringLiteral("cus_id"), QStringLiteral("a.def_supplier")},
        {QStringLiteral("def_sup"), QStringLiteral("a.def_supplier")},
        {QStringLiteral("art_menu_head_id"), QStringLiteral("null")},
        {QStringLiteral("replacement"), QStringLiteral("(select r.new_art from replace_art r where r.original_art = "
                                                       "a.art_number and r.new_art is not null)")},
        {QStringLiteral("replacement_id"), QStringLiteral("null")},
        {QStringLiteral("sup_ref"), QStringLiteral("' '")},
        {QStringLiteral("deleted"), QStringLiteral("a.deleted")},
        {QStringLiteral("change_group_id"), QStringLiteral("null")},
        {QStringLiteral("priority"), QStringLiteral("null")},
        {QStringLiteral("artgroup_code"), QStringLiteral("g.%1").arg(groupCode)},
        {QStringLiteral("unitname"), QStringLiteral("paramsname('ART_UNIT', 1, a.%1)").arg(unitColumn)},
        {QStringLiteral("sellprice"), QStringLiteral("(select p.price from sell_price p where p.art_id = a.art_id and "
                                                     "p.valid_from <= datetime('now') and (p.valid_to is null or "
                                                     "p.valid_to >= datetime('now')) order by p.valid_from desc limit "
                                                     "1)")},
        {QStringLiteral("buyer_order"), QStringLiteral("(select count(*) from buyer_order o where o.art_id = a.art_id)")},
        {QStringLiteral("supplier_order"), QStringLiteral("0")},
        {QStringLiteral("locator"), QStringLiteral("a.locator")},
        {QStringLiteral("ford_eurocode"), QStringLiteral("a.eurocode")},
        {QStringLiteral("ford_return_price"), QStringLiteral("a.ford_return_price")}};
    // The part's code in the factory's part groups.
    if (asked.contains(QStringLiteral("factory_statcode")))
        fields.append({QStringLiteral("factory_statcode"),
                       QStringLiteral("(select u.statcode from user_statcode u where u.statcode_id = "
                                      "get_art_statcode(a.art_id, (select t.statcodetype_id from statcode_type t "
                                      "where t.code = 'FACTORY')))")});
    // An asked column is worked out only when its name is in the set, which spares the query these
    // subselects and function calls for each row. Appending to fields also fixes the column's
    // place in every select of the union.
    if (asked.contains(QStringLiteral("free_store")))
        fields.append(
            {QStringLiteral("free_store"), QStringLiteral("freestore(a.art_id, null, null, :site)")});
    // ownStores still holds "%2" after its first arg call, because that call filled only "%1".
    // Each store column fills the rest with its own site condition, so both sum the same kinds of
    // place.
    if (asked.contains(QStringLiteral("full_store")))
        fields.append({QStringLiteral("full_store"), ownStores.arg(QStringLiteral("k.site_id = :site2"))});
    // A stock place without a site counts as site 0 here and so falls under the other sites of,
    // say, site 5. Without the coalesce, comparing null would give null and its quantity would be
    // missing from the sum.
    if (asked.contains(QStringLiteral("othersite_store")))
        fields.append({QStringLiteral("othersite_store"), ownStores.arg(QStringLiteral("coalesce(k.site_id, 0) <> :site3"))});
    if (asked.contains(QStringLiteral("service_min")))
        fields.append({QStringLiteral("service_min"), QStringLiteral("a.service_min")});
    // What partners offer of the part in their slow-moving stock lists.
    if (asked.contains(QStringLiteral("hospice_q")))
        fields.append({QStringLiteral("hospice_q"),
                       QStringLiteral("(select coalesce(sum(hi.quantity), 0) from hospice_items hi where "
                                      "upper(hi.zentho_code) = upper(a.art_number))")});
    if (asked.contains(QStringLiteral("memo")))
        fields.append({QStringLiteral("memo"), QStringLiteral("a.memo")});
    // The promotional price of the part valid today; the buyer's discounted price is
    // filled in after the query.
    if (asked.contains(QStringLiteral("action_price_b")))
        fields.append({QStringLiteral("action_price"), QStringLiteral("discount_price(a.art_id)")});
    const qint64 buyer = integer(get("cus_id"));
    const bool buyerPrices = asked.contains(QStringLiteral("discount_price_b")) && buyer > 0;
    // The columns are created empty so that they are in "cols" and every row has a cell for them.
    // psBuyerDiscounts finds them by these names; renaming one here alone would make it return
    // without doing anything.
    if (buyerPrices)
        for (const char *c : {"discount_price", "discount_percent_cus"})
            fields.append({QString::fromLatin1(c), QStringLiteral("null")});
    // Asking for either of the two margin columns brings both.
    if (asked.contains(QStringLiteral("margin_code")) || asked.contains(QStringLiteral("margin_name"))) {
        // The part's own margin group, else its part group's.
        const QString margin = QStringLiteral("(select m.%1 from margin m where m.margin_id = coalesce(a.margin_id, "
                                              "g.margin_id))");
        fields.append({QStringLiteral("margin_code"), margin.arg(QStringLiteral("code"))});
        fields.append({QStringLiteral("margin_name"), margin.arg(QStringLiteral("description"))});
    }
    if (asked.contains(QStringLiteral("min_order_quantity")))
        fields.append({QStringLiteral("min_order_quantity"), QStringLiteral("a.min_order_quantity")});
    if (asked.contains(QStringLiteral("part_foto_no")))
        fields.append({QStringLiteral("part_foto_no"), QStringLiteral("(select count(*) from attachment t join attachment_type y on "
                                                                      "y.attachment_type_id = t.attachment_type_id where "
                                                                      "t.art_id = a.art_id and t.deleted is null and "
                                                                      "y.attachment_type_code = 'part_photo')")});
    // The site is bound under three names, one for each store column that uses it, whether or not
    // the column was asked for.
    bind(QStringLiteral("site2"), site);
    bind(QStringLiteral("site3"), site);

    // Writes the column list of one select: each field in order, with the expression from exprs if
    // there is one for its alias, else its own. As all selects of the union go through here, they
    // have the same columns in the same order, as "union all" requires. It reads fields by
    // reference, so no field may be added after the first call.
    const auto selectOf = [&fields](const QHash<QString, QString> &exprs) {
        QStringList out;
        for (const auto &[alias, expr] : fields)
            out << exprs.value(alias, expr) + u' ' + alias;
        return out.join(QStringLiteral(", "));
    };
    QString sql = QStringLiteral("select ") + selectOf({}) +
                  QStringLiteral(" from article a left join artgroup g on g.artgroup_id = a.artgroup_id");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));

    // The part menus whose code or name matches, as rows of their own.
    if (psFlag(get("menu")) && partId <= 0) {
        // Every column starts as null and those a menu can fill are then overwritten, so a column
        // newly added to fields needs no change here to keep the union valid.
        QHash<QString, QString> menu;
        for (const auto &[alias, expr] : fields)
            menu.insert(alias, QStringLiteral("null"));
        // Id 0 marks the row as no part, and psBuyerDiscounts skips it for that reason. The menu
        // itself is identified by art_menu_head_id.
        menu.insert(QStringLiteral("art_id"), QStringLiteral("0"));
        menu.insert(QStringLiteral("art_number"), QStringLiteral("h.code"));
        menu.insert(QStringLiteral("artname"), QStringLiteral("h.description"));
        menu.insert(QStringLiteral("art_menu_head_id"), QStringLiteral("h.art_menu_head_id"));
        menu.insert(QStringLiteral("sup_ref"), QStringLiteral("' '"));
        menu.insert(QStringLiteral("sellprice"), QStringLiteral("art_menu_price_n(h.art_menu_head_id)"));
        if (asked.contains(QStringLiteral("free_store")))
            menu.insert(QStringLiteral("free_store"), QStringLiteral("free_art_menu(h.art_menu_head_id)"));
        if (asked.contains(QStringLiteral("full_store")))
            menu.insert(QStringLiteral("full_store"), QStringLiteral("full_store_art_menu(h.art_menu_head_id)"));
        QStringList menuWhere;
        QString number = text(get("art_number"));
        number.replace(QStringLiteral("''"), QStringLiteral("'"));
        if (!number.trimmed().isEmpty()) {
            // Menu codes are matched by their beginning even when art_number_eq asks for an exact
            // part number.
            menuWhere << QStringLiteral("upper(h.code) like :mnum || '%'");
            bind(QStringLiteral("mnum"), number.trimmed().toUpper());
        }
        if (!text(get("description")).trimmed().isEmpty()) {
            menuWhere << QStringLiteral("upper(h.description) like upper(:mdes) || '%'");
            bind(QStringLiteral("mdes"), text(get("description")).trimmed());
        }
        // Without a number or a name no menu is listed at all, rather than all of them. When both
        // are given, a menu must match both.
        if (!menuWhere.isEmpty())
            sql += QStringLiteral(" union all select ") + selectOf(menu) +
                   QStringLiteral(" from art_menu_head h where ") + menuWhere.join(QStringLiteral(" and "));
    }
    // The suppliers' price-list entries of the number that are no part records, marked
    // "*" (of the default supplier when one is given).
    QString plNumber = text(get("art_number"));
    plNumber.replace(QStringLiteral("''"), QStringLiteral("'"));
    plNumber = plNumber.trimmed();
    // The entries are looked up by number, so one must be given. A search by the buyer's own part
    // numbers or by barcode leaves them out, as the typed text is then not a supplier's number.
    if (partId <= 0 && !plNumber.isEmpty() && integer(get("cus_partnumber")) <= 0 && integer(get("searchtype")) != 3) {
        QHash<QString, QString> ref;
        for (const auto &[alias, expr] : fields)
            ref.insert(alias, QStringLiteral("null"));
        ref.insert(QStringLiteral("art_id"), QStringLiteral("0"));
        ref.insert(QStringLiteral("art_number"), QStringLiteral("r.artnumber"));
        ref.insert(QStringLiteral("artname"), QStringLiteral("r.art_descripion"));
        // The supplier goes into both supplier columns, just as a part row shows its default
        // supplier in both.
        ref.insert(QStringLiteral("cus_id"), QStringLiteral("r.cus_id"));
        ref.insert(QStringLiteral("def_sup"), QStringLiteral("r.cus_id"));
        ref.insert(QStringLiteral("sup_ref"), QStringLiteral("'*'"));
        ref.insert(QStringLiteral("sellprice"), QStringLiteral("r.price"));
        ref.insert(QStringLiteral("ford_eurocode"), QStringLiteral("r.ford_eurocode"));
        ref.insert(QStringLiteral("ford_return_price"), QStringLiteral("r.ford_return_price"));
        if (ref.contains(QStringLiteral("hospice_q")))
            ref.insert(QStringLiteral("hospice_q"), QStringLiteral("(select coalesce(sum(hi.quantity), 0) from "
                                                                   "hospice_items hi where upper(hi.zentho_code) = "
                                                                   "upper(r.artnumber))"));
        // A store column that was asked for shows 0 here instead of null. The contains test
        // matters for columns not asked for, which have no entry in the map.
        for (const char *zero : {"free_store", "full_store", "othersite_store"})
            if (ref.contains(QString::fromLatin1(zero)))
                ref.insert(QString::fromLatin1(zero), QStringLiteral("0"));
        QString cond = QStringLiteral("upper(r.artnumber) = :pnum");
        if (text(get("art_number_eq")) != QLatin1String("=")) {
            const PrefixMatch byReference =
                prefixMatch(QStringLiteral("upper(r.artnumber)"), QStringLiteral("r.artnumber"), QStringLiteral("pnum"), plNumber.toUpper());
            cond = byReference.condition;
            for (const auto &[name, value] : byReference.binds)
                bind(name, value);
        }
        // The bind is added for both kinds of match, after the prefix match has added the
        // parameters of its own.
        bind(QStringLiteral("pnum"), plNumber.toUpper());
        if (integer(get("def_supplier")) > 0) {
            cond += QStringLiteral(" and r.cus_id = :psup");
            bind(QStringLiteral("psup"), integer(get("def_supplier")));
        }
        sql += QStringLiteral(" union all select ") + selectOf(ref) +
               QStringLiteral(" from supplier_ref r where r.deleted is null and ") + cond;
    }
    // The promotion's share of the sell price.
    const QString actionPercent = asked.contains(QStringLiteral("action_price_b"))
                                      ? QStringLiteral(", case when x.sellprice > 0 and x.action_price is not null then "
                                                       "round((1 - x.action_price / x.sellprice) * 100, 2) end "
                                                       "discount_percent")
                                      : QString();
    // The union is wrapped so that the outer select can use the aliases and sort all rows
    // together. For equal numbers the blank in sup_ref sorts before "*", so parts and menus come
    // ahead of the price-list entries, and art_id 0 puts a menu ahead of a part.
    sql = QStringLiteral("select x.*") + actionPercent + QStringLiteral(" from (") + sql +
          QStringLiteral(") x order by x.art_number, x.sup_ref, x.art_id");
    QJsonObject result = db.executeQuery(sql, binds);
    // This has to wait for the query, since the discount is taken from each row's sellprice.
    if (buyerPrices)
        psBuyerDiscounts(db, userId, buyer, result);
    return result;
}

// write_lost_sale_item: a sale lost for want of stock; a quantity of 0 records an
// enquiry the part search saw without free stock.
QJsonObject psWriteLostSale(Database &db, const ProcedureCall &call)
{
    // Either the part id or the typed number is enough, so a sale can also be recorded for an
    // article that has no part record.
    const qint64 part = integer(call.value("part_id"));
    const QString number = text(call.value("part_number")).trimmed();
    if (part <= 0 && number.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó cikk"), -20900);
    // An id sent as 0 is stored as null for the part, brand, supplier and customer, so 0 never
    // stands as a reference in those columns. Without a date the present moment is taken as the
    // lost date, while cre_date is always the moment of writing.
    execute(db,
            QStringLiteral("insert into lost_sale_item (art_id, part_number, quantity, lost_date, lost_sale_type_id, "
                           "brand_id, def_sup, cus_id, memo, usr_id, cre_date) values (nullif(:a, 0), :n, :q, "
                           "coalesce(:d, datetime('now')), :t, nullif(:b, 0), nullif(:s, 0), nullif(:c, 0), :m, :u, "
                           "datetime('now'))"),
            {{"a", part},
             {"n", number},
             {"q", call.value("pquantyty")},
             {"d", call.value("plost_date")},
             {"t", integer(call.value("plost_sale_type_id"))},
             {"b", integer(call.value("pbrand_id"))},
             {"s", integer(call.value("pdef_sup"))},
             {"c", integer(call.value("pcus_id"))},
             {"m", call.value("pmemo")},
             {"u", call.userId}});
    return QJsonObject{};
}

// Connects the two entry points to the server. The search can be called by any user, while
// recording a lost sale needs one of the two named rights.
void setupPartSearch(AppServer &server)
{
    Database &db = server.database();
    // The handler keeps a reference to the server's database and not a copy, so it may run only
    // while that server exists. The user id is taken from the session, not from the parameters.
    server.registerMethod(QStringLiteral("stock.get_article_list"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(psArticleList(db, ctx.session.userId, p));
                          });
    db.registerProcedure(QStringLiteral("write_lost_sale_item"), anyRightOf({"part_inf", "lost_sale"}), &psWriteLostSale);
}

} // namespace

// Constructed during static initialisation, whose order between source files the language leaves
// open, so this line must not rely on another file's globals being ready.
const AreaRegistration partSearchArea("parts.part_search", &setupPartSearch);

} // namespace qiro::server
