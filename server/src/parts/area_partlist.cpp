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

qint64 plGroupOf(Database &db, const QString &number)
{
    return integer(firstRow(db, QStringLiteral("select change_group_id from artnumber_change_group where art_number = :n"),
                            {{"n", number}})
                       .value(QStringLiteral("change_group_id")));
}

// write_artnumber_change_group(psupplier, pprev_number, pnext_number, ppriority): links
// the previous number to the next one (the next one becomes the newer: it follows the
// previous number's group, or the previous number goes before the next one's group;
// two groups become one); without a next number the previous number's row takes the
// priority.
QJsonObject plWriteChangeGroup(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const QString prev = text(call.value("pprev_number")).trimmed().toUpper();
    const QString next = text(call.value("pnext_number")).trimmed().toUpper();
    const QJsonValue supplier = integer(call.value("psupplier")) > 0 ? call.value("psupplier") : QJsonValue();
    if (prev.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó cikkszám!"), -20900);
    if (next.isEmpty()) {
        const qint64 priority = integer(call.value("ppriority"));
        if (priority < 1)
            throw DatabaseError(QStringLiteral("ORA-20900: A sorrend legalább 1!"), -20900);
        if (plGroupOf(db, prev) == 0)
            throw DatabaseError(QStringLiteral("ORA-20900: A cikkszám nincs csere csoportban: %1").arg(prev), -20900);
        execute(db, QStringLiteral("update artnumber_change_group set priority = :p where art_number = :n"),
                {{"p", priority}, {"n", prev}});
        return QJsonObject{};
    }
    if (prev == next)
        throw DatabaseError(QStringLiteral("ORA-20900: A két cikkszám azonos!"), -20900);
    const qint64 prevGroup = plGroupOf(db, prev);
    const qint64 nextGroup = plGroupOf(db, next);
    if (prevGroup != 0 && prevGroup == nextGroup)
        return QJsonObject{};
    const auto top = [&db](qint64 group) {
        return integer(firstRow(db, QStringLiteral("select coalesce(max(priority), 0) p from artnumber_change_group where "
                                                   "change_group_id = :g"),
                                {{"g", group}})
                           .value(QStringLiteral("p")));
    };
    if (prevGroup == 0 && nextGroup == 0) {
        const qint64 group = nextKey(db, "artnumber_change_group", "change_group_id");
        execute(db, QStringLiteral("insert into artnumber_change_group (change_group_id, art_number, priority, "
                                   "supplier_id) values (:g, :a, 1, :s), (:g2, :b, 2, :s2)"),
                {{"g", group}, {"a", prev}, {"s", supplier}, {"g2", group}, {"b", next}, {"s2", supplier}});
    } else if (nextGroup == 0) {
        execute(db, QStringLiteral("insert into artnumber_change_group (change_group_id, art_number, priority, "
                                   "supplier_id) values (:g, :n, :p, :s)"),
                {{"g", prevGroup}, {"n", next}, {"p", top(prevGroup) + 1}, {"s", supplier}});
    } else if (prevGroup == 0) {
        execute(db, QStringLiteral("update artnumber_change_group set priority = priority + 1 where change_group_id = :g"),
                {{"g", nextGroup}});
        execute(db, QStringLiteral("insert into artnumber_change_group (change_group_id, art_number, priority, "
                                   "supplier_id) values (:g, :n, 1, :s)"),
                {{"g", nextGroup}, {"n", prev}, {"s", supplier}});
    } else {
        execute(db, QStringLiteral("update artnumber_change_group set change_group_id = :g, priority = priority + :p "
                                   "where change_group_id = :o"),
                {{"g", prevGroup}, {"p", top(prevGroup)}, {"o", nextGroup}});
    }
    return QJsonObject{};
}

// delete_artnumber_change_group(part_number): the number leaves its group; a group of
// one number is no group and goes too.
QJsonObject plDeleteChangeGroup(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("part_edit")});
    const QString number = text(call.value("part_number")).trimmed().toUpper();
    const qint64 group = plGroupOf(db, number);
    if (group == 0)
        return QJsonObject{};
    execute(db, QStringLiteral("delete from artnumber_change_group where art_number = :n"), {{"n", number}});
    execute(db,
            QStringLiteral("delete from artnumber_change_group where change_group_id = :g and (select count(*) from "
                           "artnumber_change_group where change_group_id = :g2) < 2"),
            {{"g", group}, {"g2", group}});
    return QJsonObject{};
}

void setupPartList(AppServer &server)
{
    Database &db = server.database();
    // get_last_partnumber(number): the newest number of the part's replacement chain;
    // a part in no chain is its own last number.
    plRegister(db, "GET_LAST_PARTNUMBER", 1,
               "SELECT coalesce((SELECT g2.art_number FROM artnumber_change_group g JOIN artnumber_change_group g2 ON "
               "g2.change_group_id = g.change_group_id WHERE g.art_number = ?1 ORDER BY g2.priority DESC LIMIT 1), ?1)");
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
    db.registerProcedure(QStringLiteral("write_artnumber_change_group"), anyRightOf({"part_edit"}), &plWriteChangeGroup);
    db.registerProcedure(QStringLiteral("delete_artnumber_change_group"), anyRightOf({"part_edit"}), &plDeleteChangeGroup);
    server.registerMethod(QStringLiteral("stock.get_parts_change_datas"), anyUser(AnyUser::Lookup),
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
