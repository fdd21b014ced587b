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

// Answers part data requests with SQL that is fitted to the database's schema at run time.
// pdHasColumn finds out which of two column names exists, and the name chosen is pasted into the
// statement, while values from the request are always bound. pdGet reads the request's fields
// whatever the case of their keys. pdArticleDatas settles which part is meant, reads its record
// and appends the rows of pdStoreList, which the store list call uses alone. The locator update
// makes the same column choice as pdStoreList, so a locator is written where the list reads it.
bool pdHasColumn(Database &db, const QString &table, const QString &column)
{
    for (const QJsonObject &row : select(db, QStringLiteral("select name from pragma_table_info(:t)"), {{"t", table}}))
        if (text(row.value(QStringLiteral("name"))).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Walks the keys because QJsonObject's own lookup is case-sensitive: "artid" also finds "ArtId".
// If two keys differ only in case, the first in the object's order wins; a missing key gives null.
QJsonValue pdGet(const QJsonObject &doc, const char *key)
{
    const QString name = QString::fromLatin1(key);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue();
}

// The stock places of a part: own stores, workers and customers, with the stock price.
QJsonObject pdStoreList(Database &db, qint64 part, qint64 site)
{
    // Whichever column exists is selected as storetype_id, so the caller sees the same field names
    // under both schemas.
    const QString type = pdHasColumn(db, QStringLiteral("store"), QStringLiteral("storetype_id"))
                             ? QStringLiteral("s.storetype_id")
                             : QStringLiteral("s.store_type");
    // A place's own locator goes before the part's. coalesce passes over null only, so an empty
    // text in s.location still hides the part's locator.
    const QString location = pdHasColumn(db, QStringLiteral("store"), QStringLiteral("location"))
                                 ? QStringLiteral("coalesce(s.location, a.locator)")
                                 : QStringLiteral("a.locator");
    const QString unit = pdHasColumn(db, QStringLiteral("article"), QStringLiteral("art_unit_id"))
                             ? QStringLiteral("a.art_unit_id")
                             : QStringLiteral("a.unit_id");
    // The left joins keep places that have no stock row or no customer. Rows without a site, such
    // as those with no stock row, are listed for every site; the others only for the one asked
    // for. The selling price is the latest one with no end date, and value is quantity times the
    // part's storeprice: 4 pieces at 250 give 1000, a missing price gives 0.
    return db.executeQuery(
        QStringLiteral("select s.store_id, s.stock_id, %1 storetype_id, s.cus_link_id, s.cus_id, s.art_id, "
                       "coalesce(k.name, c.cus_name, '') placename, %2 location, s.quantyty quantity, "
                       "paramsname('ART_UNIT', 1, %3) unitname, (select p.price from sell_price p where p.art_id = "
                       "a.art_id and p.valid_to is null order by p.valid_from desc limit 1) sell_price, s.quantyty * "
                       "coalesce(a.storeprice, 0) value, %1 storetype, k.deleted from store s join article a on "
                       "a.art_id = s.art_id left join stock k on k.stock_id = s.stock_id left join customer c on "
                       "c.cus_id = s.cus_id where s.art_id = :a and (k.site_id is null or k.site_id = :s) order by "
                       "placename, location")
            .arg(type, location, unit),
        bindList({{"a", part}, {"s", site}}));
}

QJsonValue pdArticleDatas(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    qint64 part = integer(pdGet(doc, "artid"));
    const qint64 site = integer(pdGet(doc, "site_id"));
    // A positive id decides alone; the part number is looked up only without one, so a request
    // that carries both is answered by the id.
    if (part <= 0) {
        const QString number = text(pdGet(doc, "artnumber")).trimmed();
        part = integer(firstRow(db, QStringLiteral("select art_id from article where art_number = :n"), {{"n", number}})
                           .value(QStringLiteral("art_id")));
    }
    const QString type = pdHasColumn(db, QStringLiteral("store"), QStringLiteral("storetype_id"))
                             ? QStringLiteral("storetype_id")
                             : QStringLiteral("store_type");
    const QString unit = pdHasColumn(db, QStringLiteral("article"), QStringLiteral("art_unit_id"))
                             ? QStringLiteral("art_unit_id")
                             : QStringLiteral("unit_id");
    const QString reserved = pdHasColumn(db, QStringLiteral("buyer_order"), QStringLiteral("reserved_quantity"))
                                 ? QStringLiteral("reserved_quantity")
                                 : QStringLiteral("reserved_q");
    // A template filled in two steps: arg puts the type column into %1 here and leaves %2 for the
    // site condition, which is added where the text is used. Only places of type 1 and 4 count as
    // own stock.
    const QString own = QStringLiteral("(select coalesce(sum(s.quantyty), 0) from store s, stock k where s.art_id = "
                                       "a.art_id and k.stock_id = s.stock_id and s.%1 in (1, 4) and %2)")
                            .arg(type);
    // free_store is own_store less the reserved quantity of all the part's buyer orders: 10 on
    // hand with 3 reserved gives 7, and it can fall below 0. othersite_store takes a stock without
    // a site as site 0. full_store has no type filter, so it can exceed own and other sites
    // together: 10 and 5 plus 2 in a place of another type make 17. The four texts go into one arg
    // call, which replaces all markers in a single pass.
    const QJsonObject record = db.executeQuery(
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
                       "g.stored from article a left join artgroup g on g.artgroup_id = a.artgroup_id where a.art_id "
                       "= :a")
            .arg(unit, own.arg(QStringLiteral("k.site_id = :s1")), reserved,
                 own.arg(QStringLiteral("coalesce(k.site_id, 0) <> :s2"))),
        bindList({{"a", part}, {"s1", site}, {"s2", site}}));
    return QJsonObject{{QStringLiteral("art_datas"), record},
                       {QStringLiteral("store_list"), pdStoreList(db, part, site)}};
}

void setupPartData(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.get_article_datas"),
                          [&db](RpcContext &, const QJsonArray &p) { return pdArticleDatas(db, p); });
    // Without a positive site_id the session's site is used. stock.get_article_datas has no such
    // fallback and takes the site as it was sent.
    server.registerMethod(QStringLiteral("stock.get_article_storelist"), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        return QJsonValue(pdStoreList(db, integer(pdGet(doc, "part_id")), integer(pdGet(doc, "site_id")) > 0
                                                                                 ? integer(pdGet(doc, "site_id"))
                                                                                 : ctx.session.siteId));
    });
    // The locator of a stock place of the part; the store's own rows when the store keeps
    // locators per place, else the part's.
    server.registerMethod(QStringLiteral("stock.update_article_location"), [&db](RpcContext &ctx, const QJsonArray &p) {
        // Stands before any write. No result is looked at, so a refusal can stop the update only
        // by an exception.
        requireOneRight(db, ctx.session.userId, {QStringLiteral("part_edit")});
        const QJsonObject doc = p.at(0).toObject();
        // Upper-casing comes before the length test because it can lengthen a text: "ß" becomes
        // "SS". The limit thus applies to what is stored.
        const QString location = text(pdGet(doc, "location")).toUpper();
        if (location.size() > 20)
            throw DatabaseError(QStringLiteral("ORA-20900: A lokátor túl hosszú: %1").arg(location), -20900);
        const qint64 part = integer(pdGet(doc, "part_id"));
        // With a location column only the rows of this part in the given stock change. Otherwise
        // stock_id is ignored and the new locator shows at every place of the part, since
        // pdStoreList then reads it from the article.
        if (pdHasColumn(db, QStringLiteral("store"), QStringLiteral("location")))
            execute(db, QStringLiteral("update store set location = :l where art_id = :a and stock_id = :k"),
                    {{"l", location}, {"a", part}, {"k", integer(pdGet(doc, "stock_id"))}});
        else
            execute(db, QStringLiteral("update article set locator = :l where art_id = :a"),
                    {{"l", location}, {"a", part}});
        return QJsonValue(QJsonObject{});
    });
}

} // namespace

// Hands over the setup function during static initialisation; the handlers above exist for callers
// only once that function has run.
const AreaRegistration partDataArea("parts.part_data", &setupPartData);

} // namespace qiro::server
