// The part data page of the part search on the reference server: one part's record with
// its stock figures and stock places (stock.get_article_datas), the stock places alone
// (stock.get_article_storelist), and the locator of an empty stock place
// (stock.update_article_location).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// A member the document lacks comes back as null and not as undefined, so the integer and text
// conversions of the callers meet one kind of missing value.
QJsonValue pdGet(const QJsonObject &doc, const char *key)
{
    const QJsonValue v = memberOf(doc, QString::fromLatin1(key));
    return v.isUndefined() ? QJsonValue() : v;
}

// The stock places of a part: own stores, workers and customers, with the stock price.
// What one store unit of the part is in the unit asked for (1 for the store unit or an
// unknown one): a purchase or package unit holds its multiplier of store units, or a
// store unit holds its divider of them.
double pdUnitFactor(Database &db, qint64 part, qint64 unit)
{
    if (unit <= 0)
        return 1;
    const QJsonObject a = firstRow(db,
                                   QStringLiteral("select purchase_unit_id, purchase_mp, purchase_unit_divider, "
                                                  "package_unit_id, package_mp, package_unit_divider from article "
                                                  "where art_id = :a"),
                                   {{"a", part}});
    // The purchase unit is tried before the package unit, so where both are the same unit the
    // purchase figures decide. If neither matches, or there is no such part, the loop ends and the
    // factor is 1.
    for (const char *kind : {"purchase", "package"}) {
        const QString k = QString::fromLatin1(kind);
        if (integer(a.value(k + QStringLiteral("_unit_id"))) != unit)
            continue;
        const double mp = a.value(k + QStringLiteral("_mp")).toDouble();
        const double div = a.value(k + QStringLiteral("_unit_divider")).toDouble();
        // The result is what a store quantity is multiplied by. A multiplier of 10 gives 0.1, so
        // 25 store units are 2.5 purchase units; a divider of 4 gives 4, so they are 100. The
        // multiplier goes first when both are filled, and the checks above zero also keep the
        // division from meeting a zero.
        return mp > 0 ? 1.0 / mp : (div > 0 ? div : 1.0);
    }
    return 1;
}

// Multiplies the named quantity columns of a dataset result by the factor.
void pdScale(QJsonObject &result, const QStringList &columns, double factor)
{
    // The exact comparison works because pdUnitFactor returns a plain 1 when there is nothing to
    // convert; the result is then left untouched.
    if (factor == 1)
        return;
    // Rows hold bare values in the order of cols, so the names are turned into positions once and
    // then used for each row. Header names are lowered before the comparison, so the caller's list
    // has to be in lower case. A name the result lacks is passed over.
    QList<int> at;
    const QJsonArray cols = result.value(QStringLiteral("cols")).toArray();
    for (int i = 0; i < cols.size(); ++i)
        if (columns.contains(cols.at(i).toObject().value(QStringLiteral("name")).toString().toLower()))
            at << i;
    QJsonArray rows = result.value(QStringLiteral("rows")).toArray();
    for (int r = 0; r < rows.size(); ++r) {
        QJsonArray row = rows.at(r).toArray();
        // Only JSON numbers are multiplied. A null stays null, so a figure that is not known does
        // not turn into 0.
        for (const int i : at)
            if (i < row.size() && row.at(i).isDouble())
                row[i] = row.at(i).toDouble() * factor;
        rows[r] = row;
    }
    // The arrays taken out of a QJsonObject are copies, so the changed row has to go back into
    // rows and rows back into the result, or the scaling would be lost.
    result.insert(QStringLiteral("rows"), rows);
}

// A quantity in the unit the page shows stock in (the store unit without one).
QString pdQuantityIn(Database &db, const QJsonObject &doc, const QString &expr)
{
    // Converts inside the SQL where pdScale converts a finished result; both take the factor from
    // pdUnitFactor, so figures from either way agree. The expression is put in parentheses so that
    // the factor applies to all of it. QString::number writes a decimal point whatever the locale,
    // which the statement needs, and 15 digits keep a factor such as 1/3 close.
    const double factor = pdUnitFactor(db, integer(pdGet(doc, "artid")), integer(pdGet(doc, "unit_id")));
    return factor == 1 ? expr : QStringLiteral("(%1) * %2").arg(expr, QString::number(factor, 'g', 15));
}

// Lists the store rows of the part at one site. Rows without a stock join to nothing and have no
// site, so they appear for every site asked for. The location falls back to the part's own
// locator, and the name goes from stock to customer to an empty text. The value column is money in
// store units and is not converted when callers scale the quantity.
QJsonObject pdStoreList(Database &db, qint64 part, qint64 site)
{
    return db.executeQuery(
        QStringLiteral("select s.store_id, s.stock_id, %1 storetype_id, s.cus_link_id, s.cus_id, s.art_id, "
                       "coalesce(k.name, c.cus_name, '') placename, %2 location, s.quantyty quantity, "
                       "paramsname('ART_UNIT', 1, %3) unitname, (select p.price from sell_price p where p.art_id = "
                       "a.art_id and p.valid_to is null order by p.valid_from desc limit 1) sell_price, s.quantyty * "
                       "coalesce(a.storeprice, 0) value, %1 storetype, k.deleted from store s join article a on "
                       "a.art_id = s.art_id left join stock k on k.stock_id = s.stock_id left join customer c on "
                       "c.cus_id = s.cus_id where s.art_id = :a and (k.site_id is null or k.site_id = :s) order by "
                       "placename, location")
            .arg(QStringLiteral("s.storetype_id"), QStringLiteral("coalesce(s.location, a.locator)"),
                 QStringLiteral("a.art_unit_id")),
        bindList({{"a", part}, {"s", site}}));
}

// Monthly sales history of a part: what left the own stores of each site in each of the
// last twelve months (S0 the current one) and in the last three years.
QJsonObject pdStoreHistory(Database &db, qint64 part)
{
    QStringList months;
    // The step to the start of the month has to come before the months are taken off. From 31
    // March, one month back would be 31 February, which strftime carries over into March, and
    // February's sales would go missing. The number fills both markers, so month 3 back becomes
    // column s3; the %Y and %m codes are no markers for arg and stay.
    for (int i = 0; i < 12; ++i)
        months << QStringLiteral("sum(case when strftime('%Y-%m', m.move_date) = strftime('%Y-%m', 'now', 'start of "
                                 "month', '-%1 months') then m.quantity else 0 end) s%1")
                      .arg(i);
    QStringList years;
    // These are calendar years and not spans of twelve months: the first sum covers the current
    // year so far, the other two the whole years before it. No step to the start of the year is
    // needed, as going back from 29 February lands on 1 March of the right year.
    for (const auto &[alias, back] : {std::pair{"s_akt_year", 0}, std::pair{"s_prev_year", 1}, std::pair{"s_prev2_year", 2}})
        years << QStringLiteral("sum(case when strftime('%Y', m.move_date) = strftime('%Y', 'now', '-%1 years') then "
                                "m.quantity else 0 end) %2")
                     .arg(back)
                     .arg(QString::fromLatin1(alias));
    // A move counts when it leaves store types 1 or 4 for something else; moves between those
    // types stay out, and a missing target type is read as 0 and counts. Sites come from the moves
    // themselves, so a site with no such move has no row rather than a row of zeros.
    return db.executeQuery(
        QStringLiteral("select coalesce(t.site_name, t.name) site_name, %1, %2 from storemove m join site t on "
                       "t.site_id = m.from_site where m.art_id = :a and m.from_storetype_id in (1, 4) and "
                       "coalesce(m.to_storetype_id, 0) not in (1, 4) group by t.site_id order by 1")
            .arg(years.join(QStringLiteral(", ")), months.join(QStringLiteral(", "))),
        bindList({{"a", part}}));
}

// Answers with three datasets: the part's record, its sales history and its stock places. The
// record is read first, and replaced from the supplier's list when the part has no record of its
// own. Conversion to the unit asked for comes last, on the finished results, so the statements
// work in store units throughout.
QJsonValue pdArticleDatas(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    qint64 part = integer(pdGet(doc, "artid"));
    const qint64 site = integer(pdGet(doc, "site_id"));
    // Without a key the part is looked up by its trimmed number, letter case included. A number
    // that is not found leaves the key without a positive value, which leads to the price-list
    // branch further down.
    if (part <= 0) {
        const QString number = text(pdGet(doc, "artnumber")).trimmed();
        part = integer(firstRow(db, QStringLiteral("select art_id from article where art_number = :n"), {{"n", number}})
                           .value(QStringLiteral("art_id")));
    }
    const QString type = QStringLiteral("storetype_id");
    const QString unit = QStringLiteral("art_unit_id");
    const QString reserved = QStringLiteral("reserved_quantity");
    // Filled in two steps: the first arg puts in the type column and leaves the second marker
    // open. The text is then used twice with different site conditions, once for the asked site
    // and once for the others, so both figures count the same store types.
    const QString own = QStringLiteral("(select coalesce(sum(s.quantyty), 0) from store s, stock k where s.art_id = "
                                       "a.art_id and k.stock_id = s.stock_id and s.%1 in (1, 4) and %2)")
                            .arg(type);
    // Each figure is a subselect of its own, because joining stores, orders and moves to the
    // article would multiply the rows and inflate the sums. Type 4 counts in own_store and in
    // service_store, so the two overlap and must not be added together. The minimum and maximum
    // sums have no coalesce: a part without limits at the site gives null, which can be told from
    // a limit of 0.
    QJsonObject record = db.executeQuery(
        QStringLiteral("select a.art_id, a.artgroup_id, a.art_booking_group_id, a.def_supplier, g.artgroup_type_code, "
                       "a.%1 store_unit_id, a.art_number, a.art_name artname, a.ksh_id, a.tax_id, a.purchase_unit_id, "
                       "a.package_unit_id, a.purchase_mp purchase_unit_multiplier, a.package_mp "
                       "package_unit_multiplier, a.purchase_unit_divider, a.package_unit_divider, a.storeprice, "
                       "a.price_valid, (select p.price from sell_price p where p.art_id = a.art_id and p.valid_to is "
                       "null order by p.valid_from desc limit 1) sellprice, a.margin_id, a.eurocode ford_eurocode, "
                       "a.ford_return_price, a.replacement_id, %2 own_store, %2 - (select coalesce(sum(o.%3), 0) "
                       "from buyer_order o where o.art_id = a.art_id) free_store, (select coalesce(sum(o.%3), 0) "
                       "from buyer_order o where o.art_id = a.art_id) reserved_for_order, %4 othersite_store, (select "
                       "coalesce(sum(s.quantyty), 0) from store s where s.art_id = a.art_id) full_store, "
                       "supplier_order_sum(a.art_id) supplier_order, a.permanent, a.memo, a.min_order_quantity, "
                       "g.stored, GET_KSH_DESCRIPTION(a.ksh_id, 1) kshnumber, a.last_modify_date last_modified, "
                       "(select coalesce(sum(o.ordered_quantity - coalesce(o.complete_quantity, 0)), 0) from "
                       "buyer_order o where o.art_id = a.art_id and coalesce(o.complete_quantity, 0) < "
                       "coalesce(o.ordered_quantity, 0)) buyer_order, (select coalesce(sum(s.quantyty), 0) from store "
                       "s where s.art_id = a.art_id and s.%5 in (2, 4)) service_store, (select "
                       "coalesce(sum(s.quantyty), 0) from store s where s.art_id = a.art_id and s.%5 = 6) "
                       "consignation_store, (select coalesce(sum(s.quantyty), 0) from store s where s.art_id = a.art_id and "
                       "s.%5 = 3) get_sale_store, (select coalesce(sum(i.quantity * coalesce(i.q_multiplayer, 1)), 0) from "
                       "move_temp_item i where i.art_id = a.art_id) tempq, (select sum(m.min_quantity) from "
                       "store_min_max m where m.art_id = a.art_id and m.site_id = :s3) min_store, (select "
                       "sum(m.max_quantity) from store_min_max m where m.art_id = a.art_id and m.site_id = :s4) "
                       "max_store, (select sum(m.min_service_quantity) from store_min_max m where m.art_id = a.art_id "
                       "and m.site_id = :s5) service_min_store, (select sum(m.min_store_value) from store_min_max m "
                       "where m.art_id = a.art_id and m.site_id = :s6) min_store_value, (select "
                       "sum(m.max_store_value) from store_min_max m where m.art_id = a.art_id and m.site_id = :s7) "
                       "max_store_value, (select max(m.move_date) from storemove m where m.art_id = a.art_id and "
                       "m.movetype_id = 2) lastsupplydate, (select max(m.move_date) from storemove m where m.art_id = "
                       "a.art_id and m.from_storetype_id in (1, 4) and coalesce(m.to_storetype_id, 0) not in (1, 4)) "
                       "lastsaledate, (select p.sell_price_1 from sell_price p where p.art_id = a.art_id and "
                       "p.valid_to is null order by p.valid_from desc limit 1) sellprice_1, (select r.price from "
                       "supplier_ref r where r.cus_id = :sup1 and r.artnumber = a.art_number and r.deleted is null) "
                       "supplier_price_slow, (select r.sell_price_1 from supplier_ref r where r.cus_id = :sup2 and "
                       "r.artnumber = a.art_number and r.deleted is null) supplier_price_fast, (select "
                       "coalesce(sum(hi.quantity), 0) from hospice_items hi where upper(hi.zentho_code) = "
                       "upper(a.art_number)) hospice_q from article a left join "
                       "artgroup g on g.artgroup_id = a.artgroup_id where a.art_id = :a")
            .arg(unit, own.arg(QStringLiteral("k.site_id = :s1")), reserved,
                 own.arg(QStringLiteral("coalesce(k.site_id, 0) <> :s2")), type),
        bindList({{"a", part}, {"s1", site}, {"s2", site}, {"s3", site}, {"s4", site}, {"s5", site}, {"s6", site},
                  {"s7", site}, {"sup1", integer(pdGet(doc, "supid"))}, {"sup2", integer(pdGet(doc, "supid"))}}));
    const QJsonObject history = pdStoreHistory(db, part);
    // A price-list row without a part record: what the supplier's list says of it.
    if (part <= 0) {
        // The key 0 in this record marks a part that exists only in a supplier's list. With a
        // supplier given only its rows are considered; without one the row with the lowest key
        // wins. Column names follow the first statement where the list has the figure, and the
        // stock columns are absent, which pdScale passes over.
        const qint64 supplier = integer(pdGet(doc, "supid"));
        record = db.executeQuery(
            QStringLiteral("select 0 art_id, r.artnumber art_number, r.art_descripion artname, r.artgroup_id, "
                           "r.tax_id, r.art_unit store_unit_id, r.price sellprice, r.sell_price_1 sellprice_1, "
                           "r.margin_id, r.min_order_quantity, r.last_modified, r.ford_eurocode, r.ford_return_price, "
                           "r.cus_id def_supplier, r.price supplier_price_slow, r.sell_price_1 supplier_price_fast, "
                           "(select coalesce(sum(hi.quantity), 0) from hospice_items hi where upper(hi.zentho_code) "
                           "= upper(r.artnumber)) hospice_q from supplier_ref r where r.artnumber = :n and r.deleted is null and (:s = 0 or r.cus_id = "
                           ":s2) order by case when r.cus_id = :s3 then 0 else 1 end, r.supplier_ref_id limit 1"),
            bindList({{"n", text(pdGet(doc, "artnumber")).trimmed()},
                      {"s", supplier},
                      {"s2", supplier},
                      {"s3", supplier}}));
    }
    // Stock figures in the unit the page asks for.
    const double factor = pdUnitFactor(db, part, integer(pdGet(doc, "unit_id")));
    // Only quantities are named here. Prices and the minimum and maximum store values are money
    // and stay as they are; a new quantity column in the statement above has to be added to this
    // list, or it would be shown in store units beside converted figures.
    pdScale(record,
            {QStringLiteral("own_store"), QStringLiteral("free_store"), QStringLiteral("reserved_for_order"),
             QStringLiteral("othersite_store"), QStringLiteral("full_store"), QStringLiteral("supplier_order"),
             QStringLiteral("buyer_order"), QStringLiteral("service_store"), QStringLiteral("consignation_store"),
             QStringLiteral("get_sale_store"),
             QStringLiteral("tempq"), QStringLiteral("min_store"), QStringLiteral("max_store"),
             QStringLiteral("service_min_store")},
            factor);
    QJsonObject stores = pdStoreList(db, part, site);
    pdScale(stores, {QStringLiteral("quantity")}, factor);
    return QJsonObject{{QStringLiteral("art_datas"), record},
                       {QStringLiteral("store_history"), history},
                       {QStringLiteral("store_list"), stores}};
}

// The name of one side of a move: a store, a worker or a customer.
QString pdPlace(const char *side)
{
    // The side is written into the column names, so it can only be from or to. The stock is tried
    // first, then the worker, then the customer, and a side with none of them gives an empty text,
    // which keeps the column from being null.
    return QStringLiteral("coalesce((select k.name from stock k where k.stock_id = m.%1_stock_id), (select "
                          "coalesce(u.displayname, u.username) from users u where u.user_id = m.%1_cus_link_id), "
                          "(select c.cus_name from customer c where c.cus_id = m.%1_cus_id), '')")
        .arg(QString::fromLatin1(side));
}

// The moves of a part since a date (all of them without one), of one stock place when
// the document names it, oldest first.
QJsonValue pdMoveList(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    // Both halves of the union add their parameters to this one list while their conditions are
    // built. The archive's parameters are added only when its half is wanted, so the list holds
    // just the names that stand in the statement.
    QJsonArray binds;
    // The conditions of one of the two move tables, each with its own parameter names.
    const auto conditions = [&doc, &binds](const QString &suffix, const QString &moveType) {
        // Records the value and returns the placeholder to write into the SQL, so a condition
        // cannot be added without its parameter. With the suffix "o" for the archive, :a becomes
        // :ao and the two halves do not clash.
        const auto bind = [&binds, &suffix](const QString &name, const QJsonValue &value) {
            binds.append(QJsonObject{{QStringLiteral("name"), name + suffix}, {QStringLiteral("value"), value}});
            return QLatin1Char(':') + name + suffix;
        };
        QStringList where{QStringLiteral("m.art_id = ") + bind(QStringLiteral("a"), integer(pdGet(doc, "artid")))};
        const QString from = text(pdGet(doc, "fromdate")).trimmed();
        // Dates are compared as text, so a date typed with points has to take the stored form:
        // 2024.03.05 becomes 2024-03-05. The comparison includes the day itself.
        if (!from.isEmpty())
            where << QStringLiteral("m.move_date >= ") + bind(QStringLiteral("d"), QString(from).replace(u'.', u'-'));
        // A place matches when the move left it or arrived there. The two sides need two
        // parameters, the second with a "b" after its name, as in :stock_id and :stock_idb. Places
        // given together all have to match, since the conditions are joined with and.
        for (const char *key : {"stock_id", "cus_link_id", "cus_id"}) {
            const qint64 value = integer(pdGet(doc, key));
            if (value > 0) {
                const QString k = QString::fromLatin1(key);
                where << QStringLiteral("(m.from_%1 = %2 or m.to_%1 = %3)").arg(k, bind(k, value), bind(k + u'b', value));
            }
        }
        // The type column is handed in because the two tables keep it in different places: live
        // moves carry it themselves, archived ones on their voucher.
        if (integer(pdGet(doc, "movetype_id")) > 0)
            where << moveType + QStringLiteral(" = ") + bind(QStringLiteral("t"), integer(pdGet(doc, "movetype_id")));
        return where.join(QStringLiteral(" and "));
    };
    const QString unit = QStringLiteral("a.art_unit_id");
    // Computed once and put into both halves, so live and archived quantities are in the same
    // unit.
    const QString quantity = pdQuantityIn(db, doc, QStringLiteral("m.quantity"));
    QString sql =
        QStringLiteral("select m.storemove_id, v.voucher_prefix || '/' || v.voucher_year || '/' || v.voucher_serial "
                       "voucher, m.move_date, (select c.cus_name from customer c where c.cus_id = v.cus_id) customer, "
                       "%1 from_placename, %2 to_placename, (select t.description from movetype t where "
                       "t.movetype_id = m.movetype_id) movetype, %5 quantity, paramsname('ART_UNIT', 1, %3) unitname, "
                       "(select coalesce(u.displayname, u.username) from users u where u.user_id = v.usr_id) "
                       "cus_link_name from storemove m join voucher v on v.voucher_id = m.voucher_id join article a on "
                       "a.art_id = m.art_id where %4")
            .arg(pdPlace("from"), pdPlace("to"), unit, conditions(QString(), QStringLiteral("m.movetype_id")), quantity);
    // The archived moves of closed years too, when asked: they have no details to show
    // (a key below zero).
    if (text(pdGet(doc, "old")) == QLatin1String("y"))
        sql += QStringLiteral(" union all select -m.old_storemove_id, v.voucher_prefix || '/' || v.voucher_year || '/' "
                              "|| v.voucher_serial, m.move_date, (select c.cus_name from customer c where c.cus_id = "
                              "v.cus_id), %1, %2, (select t.description from movetype t where t.movetype_id = "
                              "v.movetype_id), %5, paramsname('ART_UNIT', 1, %3), null from old_storemove m join "
                              "old_voucher v on v.v_id = m.v_id join article a on a.art_id = m.art_id where %4")
                   .arg(pdPlace("from"), pdPlace("to"), unit,
                        conditions(QStringLiteral("o"), QStringLiteral("v.movetype_id")), quantity);
    // The order goes by position, date and then key, because the halves of a union name their
    // columns differently. A column added before the date would shift it. Archived rows have
    // negative keys and so stand before the live moves of the same date.
    return db.executeQuery(sql + QStringLiteral(" order by 3, 1"), binds);
}

// The details of one move and the vouchers its certified price came from.
QJsonValue pdMoveDetails(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const qint64 move = integer(pdGet(doc, "srmid"));
    // The two reversal numbers are read by subselects, so a move whose voucher has none still
    // gives its row, with null in those columns. The value is the quantity at the certified price,
    // and 0 where there is no such price.
    const QJsonObject details = db.executeQuery(
        QStringLiteral("select m.book_id, (select b.description from art_booking_group b where b.artgroup_id = "
                       "m.book_id) booking, (select coalesce(u.displayname, u.username) from users u where u.user_id = "
                       "v.usr_id) cus_link_name, m.certified_purchprice, m.storeprice purchprice, m.quantity * "
                       "coalesce(m.certified_purchprice, 0) value, v.supply_voucher_number, v.memo vmemo, v.wkf_id, "
                       "v.vou_st_id, (select s.voucher_prefix || '/' || s.voucher_year || '/' || s.voucher_serial "
                       "from voucher s where s.voucher_id = v.vou_st_id) storno_number, v.vou_std_id, (select "
                       "s.voucher_prefix || '/' || s.voucher_year || '/' || s.voucher_serial from voucher s where "
                       "s.voucher_id = v.vou_std_id) storno_d_number, m.memo smemo, m.storno_quantity, "
                       "m.buyer_order_id, m.supplier_order_id, m.costcover_id, m.movetype_id from storemove m join "
                       "voucher v on v.voucher_id = m.voucher_id where m.storemove_id = :m"),
        bindList({{"m", move}}));
    return QJsonObject{{QStringLiteral("move_list"), details}, {QStringLiteral("ref_list"), QJsonValue()}};
}

// The open buyer orders of a part, of the sites asked for (all of them without a list),
// with what is ordered, completed and reserved.
QJsonValue pdBuyOrders(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    QJsonArray binds = bindList({{"a", integer(pdGet(doc, "artid"))}});
    // Open is decided by the quantities alone and not by the order's state, so a line with
    // anything left to complete is listed.
    QStringList where{QStringLiteral("b.art_id = :a"),
                      QStringLiteral("coalesce(b.complete_quantity, 0) < coalesce(b.ordered_quantity, 0)")};
    // The condition and its parameter are added together, so the statement has no placeholder
    // without a value. The type stands on the head, so lines without a head drop out once a type
    // is asked for.
    if (integer(pdGet(doc, "order_type_id")) > 0) {
        where << QStringLiteral("h.order_type_id = :t");
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("t")},
                                 {QStringLiteral("value"), integer(pdGet(doc, "order_type_id"))}});
    }
    QStringList sites;
    // Parts that are not positive whole numbers are dropped without an error: "3, x, 7" filters on
    // sites 3 and 7. If nothing usable is left, there is no site filter, just as with no list.
    for (const QString &part : text(pdGet(doc, "sites")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok && id > 0)
            sites << QString::number(id); // digits only: written into the statement
    }
    if (!sites.isEmpty())
        where << QStringLiteral("coalesce(h.site_id, b.site_id) in (%1)").arg(sites.join(u','));
    const QString oq = pdQuantityIn(db, doc, QStringLiteral("b.ordered_quantity"));
    const QString coq = pdQuantityIn(db, doc, QStringLiteral("b.complete_quantity"));
    const QString rq = pdQuantityIn(db, doc, QStringLiteral("b.reserved_quantity"));
    // The head's site, customer and date or the line's own are used, whichever is filled, so lines
    // without a head can be shown. For the date the line goes first, for site and customer the
    // head. The order at the end goes by position, the fifth column being the date.
    return db.executeQuery(
        QStringLiteral("select b.buyer_order_id, (select coalesce(t.site_name, t.name) from site t where t.site_id = "
                       "coalesce(h.site_id, b.site_id)) site_name, c.cus_name, prefix_str(h.order_prefix, "
                       "h.order_year, h.order_serial) order_prefix, coalesce(b.order_date, h.order_cre_date) "
                       "order_date, %1 oq, %2 coq, %3 rq, paramsname('ORDER_STATE', 1, b.order_state_id) statename, "
                       "null filing_prefix, (select v.lic_plate_num from car v where v.car_id = h.car_id) car, (select "
                       "prefix_str(o.order_prefix, o.order_year, o.order_serial) from supplier_order s join "
                       "supplier_order_head o on o.supplier_order_head_id = s.supplier_order_head_id where "
                       "s.supplier_order_id = b.supplier_order_id) suporder, (select coalesce(u.displayname, "
                       "u.username) from users u where u.user_id = h.cre_usr) cus_link_name, b.unit_multiplayer from "
                       "buyer_order b join article a on a.art_id = b.art_id left join buyer_order_head h on "
                       "h.buyer_order_head_id = b.buyer_order_head_id left join customer c on c.cus_id = "
                       "coalesce(h.cus_id, b.cus_id) where %4 order by 5, 1")
            .arg(oq, coq, rq, where.join(QStringLiteral(" and "))),
        binds);
}

// The open supplier orders of a part at the site.
QJsonValue pdSupOrders(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    QJsonArray binds = bindList({{"a", integer(pdGet(doc, "artid"))}});
    QStringList where{QStringLiteral("s.art_id = :a"),
                      QStringLiteral("coalesce(s.complete_quantity, 0) < coalesce(s.ordered_quantity, 0)")};
    if (integer(pdGet(doc, "order_type_id")) > 0) {
        where << QStringLiteral("h.order_type_id = :t");
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("t")},
                                 {QStringLiteral("value"), integer(pdGet(doc, "order_type_id"))}});
    }
    // A head without a site is shown at every site. Without a site in the document the orders of
    // all sites are listed.
    if (integer(pdGet(doc, "site_id")) > 0) {
        where << QStringLiteral("(h.site_id is null or h.site_id = :s)");
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("s")},
                                 {QStringLiteral("value"), integer(pdGet(doc, "site_id"))}});
    }
    const QString oq = pdQuantityIn(db, doc, QStringLiteral("s.ordered_quantity"));
    const QString coq = pdQuantityIn(db, doc, QStringLiteral("s.complete_quantity"));
    // A supplier order row has no reservation of its own here, so the figure is summed from the
    // buyer order lines that point at it. Two lines holding 2 and 3 give 5, and a row nobody
    // points at gives 0. The whole subselect goes to pdQuantityIn as one expression.
    const QString rq = pdQuantityIn(
        db, doc,
        QStringLiteral("(select coalesce(sum(b.reserved_quantity), 0) from buyer_order b where b.supplier_order_id = "
                       "s.supplier_order_id)"));
    return db.executeQuery(
        QStringLiteral("select s.supplier_order_id, null supply_date, c.cus_name, %1 oq, %2 coq, %3 rq, "
                       "prefix_str(h.order_prefix, h.order_year, h.order_serial) order_prefix, paramsname('ORDER_STATE', "
                       "1, s.order_state_id) statename, h.order_cre_date order_date, (select coalesce(u.displayname, "
                       "u.username) from users u where u.user_id = h.cre_usr) cus_link_name from supplier_order s join "
                       "article a on a.art_id = s.art_id join supplier_order_head h on h.supplier_order_head_id = "
                       "s.supplier_order_head_id left join customer c on c.cus_id = h.cus_id where %4 order by "
                       "h.order_cre_date, s.supplier_order_id")
            .arg(oq, coq, rq, where.join(QStringLiteral(" and "))),
        binds);
}

// What a part is found by: its statistical codes, special search values, substitutes
// both ways and its replacement group.
QJsonValue pdSearchDatas(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const QJsonArray binds = bindList({{"a", integer(pdGet(doc, "artid"))}});
    // The five statements share one parameter list, so each of them has to name the part as :a and
    // nothing else.
    const auto rows = [&db, &binds](const char *sql) { return db.executeQuery(QString::fromLatin1(sql), binds); };
    // Substitutes are stored in one direction per row, so they are read twice, with the part on
    // either side. The replacement group is reached by number: from the part's number to its
    // group, then to all members, the part itself among them. A part in no group compares with
    // null and gets no rows. A member without a part record is still listed, with a null name.
    return QJsonObject{
        {QStringLiteral("statcodes"),
         rows("select t.name rype_name, u.statcode || ' ' || u.name code_name, null required from article_statcode s "
              "join user_statcode u on u.statcode_id = s.statcode_id join statcode_type t on t.statcodetype_id = "
              "u.statcodetype_id where s.art_id = :a order by t.name")},
        {QStringLiteral("search"),
         rows("select nvl((select c.description from code_list c where c.list_name = 'searchtype' and "
              "to_char(c.item_id) = s.searchtype_code), s.searchtype_code) code_name, s.searchvalue from art_search s "
              "where s.art_id = :a order by 1, 2")},
        {QStringLiteral("synonym"),
         rows("select a.art_number, a.art_name artname from synonym_article s join article a on a.art_id = "
              "s.art_id1 where s.art_id = :a order by 1")},
        {QStringLiteral("synonym_d"),
         rows("select a.art_number, a.art_name artname from synonym_article s join article a on a.art_id = s.art_id "
              "where s.art_id1 = :a order by 1")},
        {QStringLiteral("change_group"),
         rows("select g.priority, g.art_number, (select x.art_name from article x where x.art_number = g.art_number "
              "limit 1) artname from artnumber_change_group g where g.change_group_id = (select c.change_group_id "
              "from artnumber_change_group c where c.art_number = (select x.art_number from article x where "
              "x.art_id = :a)) order by g.priority")}};
}

// The handlers hold the database by reference and not as a copy, so it has to live as long as the
// server can call them.
void setupPartData(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.get_article_buyorders"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return pdBuyOrders(db, p); });
    server.registerMethod(QStringLiteral("stock.get_article_suporders"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return pdSupOrders(db, p); });
    server.registerMethod(QStringLiteral("stock.get_article_search_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return pdSearchDatas(db, p); });
    server.serveOnReaders(QStringLiteral("stock.get_article_search_datas")); // a search: it reads alone
    server.registerMethod(QStringLiteral("stock.get_article_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return pdArticleDatas(db, p); });
    // The order proposal's history grid: the part's sales per site and month.
    server.registerMethod(QStringLiteral("stock.get_store_history"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Takes the bare part key as its first parameter, where most methods here take a document.
        return QJsonValue(pdStoreHistory(db, integer(p.at(0))));
    });
    server.registerMethod(QStringLiteral("stock.get_article_movelist"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return pdMoveList(db, p); });
    server.registerMethod(QStringLiteral("stock.get_article_move_details"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return pdMoveDetails(db, p); });
    server.registerMethod(QStringLiteral("stock.get_article_storelist"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const qint64 part = integer(pdGet(doc, "part_id"));
        // Without a site in the document the list is made for the site of the user's session.
        QJsonObject stores = pdStoreList(db, part, integer(pdGet(doc, "site_id")) > 0 ? integer(pdGet(doc, "site_id"))
                                                                                      : ctx.session.siteId);
        pdScale(stores, {QStringLiteral("quantity")}, pdUnitFactor(db, part, integer(pdGet(doc, "unit_id"))));
        return QJsonValue(stores);
    });
    // The locator of a stock place of the part.
    server.registerMethod(QStringLiteral("stock.update_article_location"), anyRightOf({"part_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("part_edit")});
        const QJsonObject doc = p.at(0).toObject();
        // Upper case is applied before the length is tested, so the limit of 20 characters holds
        // for the text that is stored. A longer one is refused and not cut, and the stock row
        // stays as it was.
        const QString location = text(pdGet(doc, "location")).toUpper();
        if (location.size() > 20)
            throw DatabaseError(QStringLiteral("ORA-20900: A lokátor túl hosszú: %1").arg(location), -20900);
        const qint64 part = integer(pdGet(doc, "part_id"));
        // Sets the location on every store row of the part in that stock, so several rows there
        // end up with the same one. If no row matches, nothing changes and the answer is the same
        // empty object.
        execute(db, QStringLiteral("update store set location = :l where art_id = :a and stock_id = :k"),
                {{"l", location}, {"a", part}, {"k", integer(pdGet(doc, "stock_id"))}});
        return QJsonValue(QJsonObject{});
    });
}

} // namespace

// Hands setupPartData over under the area's name; without this object none of the stock methods
// above would be registered.
const AreaRegistration partDataArea("parts.part_data", &setupPartData);

} // namespace qiro::server
