// The parts statistics: issued quantities and values of a period (get_sale_sum,
// get_sale_sum_value, the latter at the moves' certified purchase price), the stock of a
// period from its store closings (get_close_value: the average over the closings dated in
// it), a supplier's price of a part, the plain part number of a brand-marked one, the
// earliest move date, and the article sales report for stock replenishment
// (stock.art_sell_report). Deleting a store closing deletes its rows.
//
// Moves that issue stock: types 4, 5, 6, 7, 14, 16 always, 18 and 26 (between sites) only
// when they leave the chosen site; for every site (-1) a move between own sites issues
// nothing.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The customer-type condition of get_sale_sum (" = 3" or " in(3,5)") as its type ids
// "3,5". The client builds it from chosen keys; anything else would reach the SQL as
// text and is refused.
void prCustypeKeys(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (argc != 1 || sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString condition =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v[0]))).trimmed();
    static const QRegularExpression one(QStringLiteral("^=\\s*(\\d+)$"));
    static const QRegularExpression many(QStringLiteral("^in\\s*\\(\\s*(\\d+(?:\\s*,\\s*\\d+)*)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString keys;
    if (const QRegularExpressionMatch m = one.match(condition); m.hasMatch())
        keys = m.captured(1);
    else if (const QRegularExpressionMatch m = many.match(condition); m.hasMatch())
        keys = m.captured(1).remove(QRegularExpression(QStringLiteral("\\s")));
    if (keys.isEmpty()) {
        const QByteArray message = QStringLiteral("get_sale_sum: the customer-type condition must be \"= id\" or "
                                                  "\"in(id,...)\", not: %1")
                                       .arg(condition)
                                       .toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
        return;
    }
    const QByteArray out = keys.toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The issue moves of an article in [?2, ?3] of site ?4 (-1 or null: every site), with the
// customer types ?8 of the moves' vouchers when given; %1 is what is summed.
QString prIssueSql(const QString &summed)
{
    return QStringLiteral(
               "SELECT coalesce(sum(%1), 0) FROM storemove m WHERE m.art_id = ?1 AND m.move_date >= ?2 AND "
               "m.move_date <= ?3 AND (m.movetype_id IN (4, 5, 6, 7, 14, 16) AND (coalesce(?4, -1) = -1 OR "
               "coalesce(m.from_site, ?4) = ?4) OR m.movetype_id IN (18, 26) AND coalesce(?4, -1) <> -1 AND "
               "m.from_site = ?4 AND coalesce(m.to_site, -1) <> ?4) AND (?8 IS NULL OR EXISTS (SELECT 1 FROM "
               "voucher v JOIN custype_link l ON l.cus_id = v.cus_id AND l.deleted IS NULL WHERE v.voucher_id = "
               "m.voucher_id AND instr(',' || custype_keys(?8) || ',', ',' || l.custype_id || ',') > 0))")
        .arg(summed);
}

const char kMinMoveDate[] = "1900-01-01 00:00:00";

// One article row of the sales report; the monthly columns come from prSellReport.
QString prSellColumns(const QStringList &months)
{
    const QString changeGroup = QStringLiteral(
        "(SELECT g2.art_number FROM artnumber_change_group g JOIN artnumber_change_group g2 ON "
        "g2.change_group_id = g.change_group_id WHERE g.art_number = a.art_number)");
    QString sql = QStringLiteral(
        "SELECT a.art_id, (SELECT g.code FROM artgroup g WHERE g.artgroup_id = a.artgroup_id) artgroup_code, "
        "(SELECT min(u.statcode) FROM article_statcode k JOIN user_statcode u ON u.statcode_id = k.statcode_id "
        "WHERE k.art_id = a.art_id AND u.statcodetype_id = :mli_type) mli, a.art_number, coalesce(artname(:lang, "
        "a.art_id), a.art_name) art_name, get_sale_sum(a.art_id, :pfrom, :pto, :site) sell_quantity, (SELECT "
        "count(*) FROM storemove m WHERE m.art_id = a.art_id AND m.move_date >= :pfrom AND m.move_date <= :pto AND "
        "get_sale_sum(a.art_id, m.move_date, m.move_date, :site) <> 0) sell_items, freestore(a.art_id, NULL, "
        "NULL, CASE WHEN :site = -1 THEN NULL ELSE :site END) free_store, full_stock_store(a.art_id) full_store, "
        "(SELECT coalesce(sum(freestore(c.art_id)), 0) FROM article c WHERE c.art_number IN %1) free_store_chg, "
        "CASE WHEN NOT EXISTS (SELECT 1 FROM artnumber_change_group g WHERE g.art_number = a.art_number) THEN NULL "
        "WHEN get_last_partnumber(a.art_number) = a.art_number THEN :last ELSE :notlast END change_g_status, "
        "minstore(a.art_id) min_store, maxstore(a.art_id) max_store, minservicestore(a.art_id) service_min_store, "
        "supplier_order_sum(a.art_id) supplier_order, (SELECT coalesce(sum(coalesce(o.ordered_quantity, 0) - "
        "coalesce(o.complete_quantity, 0)), 0) FROM supplier_order o WHERE o.art_id = a.art_id AND o.buyer_order_id "
        "IS NULL AND o.order_state_id < 90) supplier_order_stock, (SELECT coalesce(sum(supplier_order_sum(c.art_id)), "
        "0) FROM article c WHERE c.art_number IN %1 AND c.art_id <> a.art_id) supplier_order_open_chg")
                      .arg(changeGroup);
    for (int i = 0; i < months.size(); ++i)
        sql += QStringLiteral(", get_sale_sum(a.art_id, :from%1, :to%1, :site) %2").arg(i).arg(months.at(i));
    return sql;
}

QJsonValue prSellReport(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    // "yyyy.mm.dd HH:MM:SS" as the stand-in's date text; a missing end is open.
    const auto date = [&doc](const char *name, const char *open) {
        QString t = text(memberOf(doc, QString::fromLatin1(name))).trimmed();
        if (t.size() >= 10)
            return t.replace(4, 1, u'-').replace(7, 1, u'-');
        return QString::fromLatin1(open);
    };
    qint64 site = integer(memberOf(doc, QStringLiteral("psite_id")));
    if (site <= 0)
        site = -1;
    const qint64 lang = qMax<qint64>(1, integer(memberOf(doc, QStringLiteral("pLangId"))));
    const qint64 mliType =
        integer(firstRow(db, QStringLiteral("select num_value from system_params where code = 'factory_statcode'"), {})
                    .value(QStringLiteral("num_value")));
    // A to date at midnight stands for the whole of that day.
    QString to = date("pto", "9999-12-31 23:59:59");
    if (to.mid(11).isEmpty() || to.mid(11) == QLatin1String("00:00:00"))
        to = to.left(10) + QStringLiteral(" 23:59:59");
    QJsonArray binds = bindList({{"pfrom", date("pfrom", kMinMoveDate)},
                                 {"pto", to},
                                 {"site", site},
                                 {"lang", lang},
                                 {"mli_type", mliType > 0 ? mliType : 1},
                                 {"last", text(memberOf(doc, QStringLiteral("pLastChange")))},
                                 {"notlast", text(memberOf(doc, QStringLiteral("pNoLastChange")))}});
    // The months back from the server's today, then this year, last year and the one
    // before.
    const QDate today = ServerToday();
    const QDate month(today.year(), today.month(), 1);
    QStringList names;
    const auto period = [&](const QString &name, const QDate &from, const QDate &to) {
        const int i = int(names.size());
        names << name;
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("from%1").arg(i)},
                                 {QStringLiteral("value"), from.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")}});
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("to%1").arg(i)},
                                 {QStringLiteral("value"), to.toString(Qt::ISODate) + QStringLiteral(" 23:59:59")}});
    };
    for (int i = 0; i < 12; ++i)
        period(QStringLiteral("s%1").arg(i), month.addMonths(-i), i == 0 ? today : month.addMonths(1 - i).addDays(-1));
    for (int i = 0; i < 3; ++i)
        period(QStringLiteral("sy%1").arg(i), QDate(today.year() - i, 1, 1),
               i == 0 ? today : QDate(today.year() - i, 12, 31));
    // The articles sold in the period.
    const QString sql = QStringLiteral("SELECT * FROM (%1 FROM article a WHERE a.deleted IS NULL AND EXISTS (SELECT 1 "
                                       "FROM storemove m WHERE m.art_id = a.art_id AND m.move_date >= :pfrom AND "
                                       "m.move_date <= :pto)) x WHERE x.sell_quantity <> 0 ORDER BY x.art_number")
                            .arg(prSellColumns(names));
    return db.executeQuery(sql, binds);
}

// CONSIGNATION_LIST(pcus, puser, psite, pfrom, pto, pdec): the consignment settlements of
// a period. What left a consignment warehouse (store type 4) of the site in the period
// and has not been settled yet goes onto one settlement voucher (move type 15, prefix
// "BIZ") per consigning customer, or for the one customer given; each copied move names
// the move it settles, so a second run of the same period writes nothing again. The
// copies start unassigned (certified quantity 0).
QJsonObject prConsignationList(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("consign_account")});
    const QDate from = voucherDay(call.value("pfrom"));
    const QDate to = voucherDay(call.value("pto"));
    if (!from.isValid() || !to.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: Az elszámolási időszak mindkét dátuma kötelező."), -20900);
    const qint64 site = integer(call.value("psite"));
    if (site <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Az elszámolás telephelye kötelező."), -20900);
    const qint64 onlyCustomer = integer(call.value("pcus"));
    const qint64 user = integer(call.value("puser")) > 0 ? integer(call.value("puser")) : call.userId;
    const QString moves = QStringLiteral(
        "from storemove s left join voucher o on o.voucher_id = s.voucher_id where s.from_site = :site and "
        "(s.from_storetype_id = 4 or s.from_stock_id in (select k.stock_id from stock k where k.storetype_id = "
        "4)) and s.quantity > 0 and s.move_date >= :dfrom and s.move_date < :dto and coalesce(o.movetype, 0) "
        "<> 15 and coalesce(s.from_cus_id, o.cus_id) is not null and (:cus = 0 or coalesce(s.from_cus_id, "
        "o.cus_id) = :cus) and not exists (select 1 from storemove c where c.movetype_id = 15 and c.original_id "
        "= s.storemove_id)");
    const QJsonValue dayFrom = voucherDayText(from), dayAfter = voucherDayText(to.addDays(1));
    const QJsonObject prefix =
        firstRow(db, QStringLiteral("select prefix_id, prefix_value from prefix where prefix_value = 'BIZ'"));
    if (prefix.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs bizományosi elszámolás előtag (BIZ)."), -20900);
    const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
    const QString prefixValue = text(prefix.value(QStringLiteral("prefix_value")));
    const QString period = from.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") +
                           to.toString(QStringLiteral("yyyy.MM.dd"));
    const QList<QJsonObject> customers =
        select(db, QStringLiteral("select distinct coalesce(s.from_cus_id, o.cus_id) cus ") + moves +
                       QStringLiteral(" order by 1"),
               {{"site", site}, {"dfrom", dayFrom}, {"dto", dayAfter}, {"cus", onlyCustomer}});
    for (const QJsonObject &c : customers) {
        const qint64 customer = integer(c.value(QStringLiteral("cus")));
        const qint64 voucher = nextKey(db, "voucher", "voucher_id");
        const qint64 serial = takeFreeSerial(db, "voucher", prefixId, prefixValue, to.year());
        execute(db,
                QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                               "cus_id, movetype, voucher_date, site_id, usr_id, prefix_id, "
                               "supply_voucher_number, record_date) values (:id, :p, :y, :s, :cus, 15, :d, "
                               ":site, :usr, :pid, :period, SYSDATE)"),
                {{"id", voucher},
                 {"p", prefixValue},
                 {"y", to.year()},
                 {"s", serial},
                 {"cus", customer},
                 {"d", voucherDayText(to)},
                 {"site", site},
                 {"usr", user},
                 {"pid", prefixId},
                 {"period", period}});
        const QList<QJsonObject> lines =
            select(db,
                   QStringLiteral("select s.storemove_id ") + moves +
                       QStringLiteral(" and coalesce(s.from_cus_id, o.cus_id) = :one order by s.storemove_id"),
                   {{"site", site}, {"dfrom", dayFrom}, {"dto", dayAfter}, {"cus", onlyCustomer}, {"one", customer}});
        for (const QJsonObject &line : lines)
            execute(db,
                    QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                   "certified_quantity, certified_purchprice, movetype_id, move_date, from_site, "
                                   "from_cus_id, original_id) select :id, :v, s.art_id, s.quantity, 0, "
                                   "s.certified_purchprice, 15, :day, s.from_site, :one, s.storemove_id from "
                                   "storemove s where s.storemove_id = :src"),
                    {{"id", nextKey(db, "storemove", "storemove_id")},
                     {"v", voucher},
                     {"day", voucherDayText(to)},
                     {"one", customer},
                     {"src", line.value(QStringLiteral("storemove_id"))}});
    }
    return QJsonObject{};
}

void setupPartReports(AppServer &server)
{
    Database &db = server.database();
    db.registerFunction("CUSTYPE_KEYS", 1, SQLITE_UTF8, nullptr, prCustypeKeys);
    RegisterStatementFunction(db, "GET_SALE_SUM", {4, 8}, prIssueSql(QStringLiteral("m.quantity")));
    RegisterStatementFunction(
        db, "GET_SALE_SUM_VALUE", {4},
        prIssueSql(QStringLiteral("m.quantity * coalesce(m.certified_purchprice, m.storeprice, 0)")));
    // get_close_value(article, from, to, value flag, site): the stock of the closings dated
    // in the period, on average; quantities, or values with the flag.
    RegisterStatementFunction(
        db, "GET_CLOSE_VALUE", {5},
        QStringLiteral("SELECT avg(t.q) FROM (SELECT sum(CASE WHEN coalesce(?4, '') <> '' THEN c.quantity * "
                       "coalesce(c.price, 0) ELSE c.quantity END) q FROM store_close c JOIN store_close_head h ON "
                       "h.store_close_id = c.store_close_id WHERE c.art_id = ?1 AND h.close_date >= ?2 AND "
                       "h.close_date <= ?3 AND (coalesce(?5, -1) = -1 OR c.site_id = ?5) GROUP BY "
                       "h.store_close_id) t"));
    // get_supplier_price(article, number, supplier, price type, decimals, currency, -): the
    // supplier's lowest price of the type, rounded.
    RegisterStatementFunction(
        db, "GET_SUPPLIER_PRICE", {7},
        QStringLiteral("SELECT round(min(p.price), coalesce(?5, 2)) FROM sup_price p WHERE p.art_number = "
                       "coalesce(?2, (SELECT art_number FROM article WHERE art_id = ?1)) AND p.price_type = ?4 AND "
                       "(?3 IS NULL OR p.sup_id = ?3)"));
    // remove_brandcar_from_artnumber(number, brand letter, brand): a number kept with its
    // brand's letter and a dash in front ("V-30645") as the brand prints it.
    RegisterStatementFunction(db, "REMOVE_BRANDCAR_FROM_ARTNUMBER", {3},
                              QStringLiteral("SELECT CASE WHEN ?2 IS NOT NULL AND upper(substr(?1, 1, 2)) = "
                                             "upper(?2) || '-' THEN substr(?1, 3) ELSE ?1 END"));
    RegisterStatementFunction(db, "CACHEDRV__GET_MIN_MOVE_DATE", {0},
                              QStringLiteral("SELECT '%1'").arg(QLatin1String(kMinMoveDate)));
    // A store closing goes with its rows. Made at every start: a schema load drops the
    // server's triggers.
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS store_close_head_rows"));
    db.exec(QStringLiteral(
        "CREATE TRIGGER store_close_head_rows BEFORE DELETE ON store_close_head BEGIN DELETE FROM store_close WHERE "
        "store_close_id = OLD.store_close_id; DELETE FROM store_close_stock WHERE store_close_id = "
        "OLD.store_close_id; END"));
    db.registerProcedure(QStringLiteral("CONSIGNATION_LIST"), anyRightOf({"consign_account"}), &prConsignationList);
    server.registerMethod(QStringLiteral("stock.art_sell_report"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return prSellReport(db, p); });
}

} // namespace

const AreaRegistration partReportsArea("parts.part_reports", &setupPartReports);

} // namespace qiro::server
