// What the part window's list reads beyond the article itself: the last number of a
// part's replacement chain, the whole stock, what open buyer orders ask for, a part's
// promotional price, and the record of part number and name changes with the method
// that lists them for a period.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

void plRegister(Database &db, const char *name, int argc, const char *sql)
{
    RegisterStatementFunction(db, name, {argc}, QString::fromUtf8(sql));
}

// The changes of part numbers and names from the start day to the end day (both
// "yyyy.mm.dd"; no end: up to now), newest first.
QJsonValue plChanges(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const auto day = [](const QJsonValue &v) {
        return QDate::fromString(text(v).trimmed(), QStringLiteral("yyyy.MM.dd"));
    };
    const QDate from = day(doc.value(QStringLiteral("from_date")));
    const QDate to = day(doc.value(QStringLiteral("to_date")));
    if (!from.isValid())
        throw ServerError(QStringLiteral("Nincs kezdő dátum megadva!"), -20900);
    return db.executeQuery(
        QStringLiteral("select a.art_number akt_art_number, c.old_art_number, c.new_art_number, c.old_name, "
                       "c.new_name, c.mod_date, coalesce(u.displayname, u.username) username from article_name_change "
                       "c join article a on a.art_id = c.art_id left join users u on u.user_id = c.usr_id where "
                       "c.mod_date >= :f and (:t is null or c.mod_date < :t2) order by c.mod_date desc, "
                       "c.article_name_change_id desc"),
        bindList({{"f", from.toString(Qt::ISODate)},
                  {"t", to.isValid() ? QJsonValue(to.toString(Qt::ISODate)) : QJsonValue()},
                  {"t2", to.isValid() ? QJsonValue(to.addDays(1).toString(Qt::ISODate)) : QJsonValue()}}));
}

void setupPartList(AppServer &server)
{
    Database &db = server.database();
    // get_last_partnumber(number): the newest number of the part's replacement chain;
    // a part in no chain is its own last number.
    plRegister(db, "GET_LAST_PARTNUMBER", 1,
               "SELECT coalesce((SELECT n.art_number FROM article a JOIN artnumber_change_group g ON g.art_id = "
               "a.art_id JOIN artnumber_change_group g2 ON g2.change_group_id = g.change_group_id JOIN article n ON "
               "n.art_id = g2.art_id WHERE a.art_number = ?1 ORDER BY g2.seq DESC LIMIT 1), ?1)");
    // full_stock_store(part): on hand in every place.
    plRegister(db, "FULL_STOCK_STORE", 1, "SELECT coalesce(sum(quantyty), 0) FROM store WHERE art_id = ?1");
    // buyer_order_sum(part): what open buyer orders still ask for.
    plRegister(db, "BUYER_ORDER_SUM", 1,
               "SELECT coalesce(sum(coalesce(ordered_quantity, 0) - coalesce(complete_quantity, 0)), 0) FROM "
               "buyer_order WHERE art_id = ?1 AND coalesce(ordered_quantity, 0) > coalesce(complete_quantity, 0)");
    // discount_price(part[, customer type]): the lowest fixed promotional price of the
    // part valid today (of rules for that customer type when one is given).
    const char *discount =
        "SELECT min(d.fixed_price) FROM discount d LEFT JOIN discount_head h ON h.discount_head_id = "
        "d.discount_head_id WHERE d.art_id = ?1 AND d.deleted IS NULL AND h.deleted IS NULL AND d.fixed_price IS "
        "NOT NULL AND (h.valid_from IS NULL OR h.valid_from <= date('now')) AND (h.valid_to IS NULL OR "
        "h.valid_to >= date('now')) AND (?2 IS NULL OR d.custype_id = ?2)";
    plRegister(db, "DISCOUNT_PRICE", 1, discount);
    plRegister(db, "DISCOUNT_PRICE", 2, discount);
    server.registerMethod(QStringLiteral("stock.get_parts_change_datas"),
                          [&db](RpcContext &, const QJsonArray &p) { return plChanges(db, p); });
    // Every change of a part's number or name is kept with its day and user. Made at
    // every start: a schema load drops the server's triggers.
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS article_name_change_log"));
    db.exec(QStringLiteral(
        "CREATE TRIGGER article_name_change_log AFTER UPDATE OF art_number, art_name ON article WHEN OLD.art_number "
        "IS NOT NEW.art_number OR OLD.art_name IS NOT NEW.art_name BEGIN INSERT INTO article_name_change (art_id, "
        "old_art_number, new_art_number, old_name, new_name, mod_date, usr_id) VALUES (NEW.art_id, OLD.art_number, "
        "NEW.art_number, OLD.art_name, NEW.art_name, datetime('now', 'localtime'), nullif(GET_AKTUSR_ID(), 0)); END"));
}

} // namespace

const AreaRegistration partListArea("parts.part_list", &setupPartList);

} // namespace qiro::server
