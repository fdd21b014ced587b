// The SQL functions the stock, parts and repair-order windows share in their queries:
// free and reserved stock, the minimum and maximum stock, the direction of a move, the
// names of places and units, unit conversion, locators, brand and margin lookups, sale
// prices with tax, margin percentages, tax rates, the current car of a car and the
// payer's export type. Each is an SQL statement over the function's arguments (?1, ?2…),
// run with the arguments' own types.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The function under each of the argument counts, all running the one statement.
void sfRegister(Database &db, const char *name, const QList<int> &argumentCounts, const QString &sql)
{
    RegisterStatementFunction(db, name, argumentCounts, sql);
}

bool sfHasTable(Database &db, const char *table)
{
    return !db.tableColumns(QString::fromLatin1(table)).isEmpty();
}

void setupStockFunctions(AppServer &server)
{
    Database &db = server.database();
    const QString storeType = QStringLiteral("storetype_id");
    const QString reserved = QStringLiteral("reserved_quantity");
    const QString unit =
        QStringLiteral("art_unit_id");
    // A reservation that names no site holds its part wherever the part is counted.
    const QString reservedSql =
        QStringLiteral(
            "(SELECT coalesce(sum(b.%1), 0) FROM buyer_order b WHERE b.art_id = ?1 AND (%2 IS NULL OR "
            "b.site_id = %2 OR b.site_id IS NULL))")
            .arg(reserved);
    // freestore(article[, store, -, site]): on hand in the own stores (of the store, of the
    // site) less what buyer orders hold there. The free stock a user is shown or refused by
    // is this for the user's site (the site of the store the line takes from).
    sfRegister(db, "FREESTORE", {1, 2, 3, 4},
               QStringLiteral("SELECT (SELECT coalesce(sum(s.quantyty), 0) FROM store s LEFT JOIN stock k ON "
                              "k.stock_id = s.stock_id WHERE s.art_id = ?1 AND s.%1 = 1 AND (?2 IS NULL OR "
                              "s.stock_id = ?2) AND (?4 IS NULL OR k.site_id = ?4)) - %2")
                   .arg(storeType, reservedSql.arg(QStringLiteral("?4"))));
    // reserved_store(article[, store, site, -]): what buyer orders hold of the article.
    sfRegister(db, "RESERVED_STORE", {1, 2, 3, 4},
               QStringLiteral("SELECT ") + reservedSql.arg(QStringLiteral("?3")));
    // minstore / maxstore / minservicestore(article[, site, -]): the stock limits of the
    // article over the stores (of the site).
    const auto limit = [&db](const char *name, const char *column) {
        sfRegister(
            db, name, {1, 2, 3},
            QStringLiteral("SELECT coalesce(sum(m.%1), 0) FROM store_min_max m JOIN stock k ON k.stock_id = "
                           "m.stock_id WHERE m.art_id = ?1 AND (?2 IS NULL OR k.site_id = ?2)")
                .arg(QLatin1String(column)));
    };
    limit("MINSTORE", "min_quantity");
    limit("MAXSTORE", "max_quantity");
    limit("MINSERVICESTORE", "min_service_quantity");
    // elojel(move type flag, from site, from place type, to site, to place type, move
    // type): 1 for a move into an own place of the own site, -1 for one out of it, 0 for
    // one inside it, outside it or of a move type that moves no stock (flag 0).
    const QString ownFrom =
        QStringLiteral("(?3 BETWEEN 1 AND %1 AND coalesce(?2, self_site()) = self_site())")
            .arg(LastOwnPlaceType);
    const QString ownTo = QStringLiteral("(?5 BETWEEN 1 AND %1 AND coalesce(?4, self_site()) = self_site())")
                              .arg(LastOwnPlaceType);
    sfRegister(db, "ELOJEL", {6},
               QStringLiteral(
                   "SELECT CASE WHEN coalesce(?1, 1) = 0 THEN 0 WHEN %2 AND NOT %1 THEN 1 WHEN %1 AND NOT "
                   "%2 THEN -1 ELSE 0 END")
                   .arg(ownFrom, ownTo));
    // placename(place type, store, worker, customer, language[, worker caption, customer
    // caption, site]): the store's name, the worker's or the customer's name.
    sfRegister(db, "PLACENAME", {5, 8},
               QStringLiteral(
                   "SELECT CASE WHEN ?1 = 1 THEN (SELECT name FROM stock WHERE stock_id = ?2) WHEN ?1 IN "
                   "(2, 4) THEN coalesce((SELECT coalesce(u.displayname, u.username) FROM users u WHERE "
                   "u.user_id = ?3), (SELECT cus_link_name FROM cus_link WHERE cus_link_id = ?3)) WHEN ?1 > "
                   "0 THEN (SELECT cus_name FROM customer WHERE cus_id = ?4) END"));
    // unitname(language, article): the code of the article's unit.
    sfRegister(
        db, "UNITNAME", {2},
        QStringLiteral("SELECT u.code FROM article a JOIN art_unit u ON u.unit_id = a.%1 WHERE a.art_id = ?2")
            .arg(unit));
    // quantity_artunit(article, unit, quantity): a quantity in the article's own unit
    // given in the unit (the way back of artunit_quantity).
    sfRegister(db, "QUANTITY_ARTUNIT", {3},
               QStringLiteral(
                   "SELECT ?3 * 1.0 / coalesce((SELECT nullif(c.multiplier, 0) FROM article a JOIN art_unit_conv "
                   "c ON c.art_id = a.art_id AND c.unit_id = a.%1 AND c.to_unit_id = ?2 WHERE a.art_id = "
                   "?1), 1)")
                   .arg(unit));
    // article_locator(article, store, site): where the article lies.
    sfRegister(db, "ARTICLE_LOCATOR", {1, 2, 3},
               QStringLiteral("SELECT locator FROM article WHERE art_id = ?1"));
    // is_artgroup_brand(group, make): not null for a group of the make or of every make.
    QString groupBrand = QStringLiteral("g.brand_id IS NULL OR g.brand_id = ?2");
    if (sfHasTable(db, "artgroup_brand"))
        groupBrand =
            QStringLiteral("(%1) AND NOT EXISTS (SELECT 1 FROM artgroup_brand b WHERE b.artgroup_id = "
                           "g.artgroup_id) OR EXISTS (SELECT 1 FROM artgroup_brand b WHERE b.artgroup_id = "
                           "g.artgroup_id AND b.brand_id = ?2)")
                .arg(groupBrand);
    sfRegister(
        db, "IS_ARTGROUP_BRAND", {2},
        QStringLiteral("SELECT 'y' FROM artgroup g WHERE g.artgroup_id = ?1 AND (%1)").arg(groupBrand));
    // get_artgroup_margin(group): the group's margin.
    sfRegister(db, "GET_ARTGROUP_MARGIN", {1},
               QStringLiteral("SELECT margin_id FROM artgroup WHERE artgroup_id = ?1"));
    // GET_MARGIN_DESCRIPTION(margin, language, code wanted): the margin's code when the
    // third argument is set, else its description.
    sfRegister(
        db, "GET_MARGIN_DESCRIPTION", {1, 2, 3},
        QStringLiteral("SELECT CASE WHEN ?3 IS NOT NULL AND ?3 <> '' THEN code ELSE description END FROM "
                       "margin WHERE margin_id = ?1"));
    // sellprice_b(article, date): the sale price on the day with the article's tax.
    sfRegister(
        db, "SELLPRICE_B", {2},
        QStringLiteral("SELECT sellprice_n(?1, ?2) * (1 + coalesce((SELECT t.tax_value FROM article a JOIN "
                       "taxcode t ON t.tax_id = a.tax_id WHERE a.art_id = ?1), 0) / 100.0)"));
    // percent(revenue, purchase): the margin in percent of the revenue.
    sfRegister(db, "PERCENT", {2}, QStringLiteral("SELECT rabbat_percent(?1, ?2)"));
    // GET_TAX_VALUE_FROM_ID(tax): the tax rate in percent.
    sfRegister(db, "GET_TAX_VALUE_FROM_ID", {1}, QStringLiteral("SELECT get_taxrate(?1)"));
    // GET_ACT_CAR_ID(car id or car guid): the current record of the car.
    sfRegister(db, "GET_ACT_CAR_ID", {1},
               QStringLiteral(
                   "SELECT coalesce(get_act_ref_car_id(?1), (SELECT max(car_id) FROM car WHERE car_guid = "
                   "?1))"));
    // get_default_export_type(payer): the payer's export type, 1 (domestic) by default.
    sfRegister(
        db, "GET_DEFAULT_EXPORT_TYPE", {1},
        QStringLiteral("SELECT coalesce((SELECT default_export_type FROM customer WHERE cus_id = ?1), 1)"));
    // get_discount_site_ids(discount): the sites of a discount rule, comma-separated.
    sfRegister(
        db, "GET_DISCOUNT_SITE_IDS", {1},
        QStringLiteral("SELECT group_concat(site_id, ',') FROM (SELECT site_id FROM discount_site WHERE "
                       "discount_id = ?1 ORDER BY site_id)"));
    // get_discount_site_codes(discount): the same sites by their codes, for the lists.
    sfRegister(db, "GET_DISCOUNT_SITE_CODES", {1},
               QStringLiteral("SELECT group_concat(code, ',') FROM (SELECT s.code FROM discount_site ds, site s WHERE "
                              "ds.discount_id = ?1 AND s.site_id = ds.site_id ORDER BY ds.site_id)"));
}

} // namespace

const AreaRegistration stockFunctionsArea("stockfunctions", &setupStockFunctions);

} // namespace qiro::server
