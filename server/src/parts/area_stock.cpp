// The parts store's share of the reference server: the per-article functions the stock
// browser's query names (article number, last move dates, old numbers, a warehouse's
// brand, brand equality, exchange-part groups, the supplier's list price, the minimum and
// maximum stock values, statistical codes, the binary sort key), a voucher's values and
// cost cover, the dead-stock status of articles, the barcode labels and the history of a
// closing's stock.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace qiro::server {

namespace {

void stNull(sqlite3_context *ctx)
{
    sqlite3_result_null(ctx);
}

// artnumber(article): the article's number.
void stArtNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT art_number FROM article WHERE art_id = ?1", {argText(v[0])});
}

// lastsaledate(article, site, 1, seven move types [, supply flag [, own flag [, row
// site]]]): the day of the article's latest move of those types at the site (0: any
// site; a row site given and not 0 wins). In a condition (ten or eleven arguments) an
// article that never moved counts as moved long ago, so it is dead stock for any date;
// the shown column (twelve or thirteen) stays empty for it.
void stLastSaleDate(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    QStringList types;
    for (int i = 3; i < 10 && i < argc; ++i) {
        const qint64 t = sqlite3_value_int64(v[i]);
        if (t > 0)
            types << QString::number(t);
    }
    qint64 site = sqlite3_value_int64(v[1]);
    if (argc >= 13 && sqlite3_value_int64(v[12]) != 0)
        site = sqlite3_value_int64(v[12]);
    if (types.isEmpty()) {
        stNull(ctx);
        return;
    }
    const bool condition = argc <= 11;
    const QByteArray sql =
        (QStringLiteral("SELECT ") +
         (condition ? QStringLiteral("coalesce(max(sm.move_date), '1900-01-01 00:00:00')")
                    : QStringLiteral("max(sm.move_date)")) +
         QStringLiteral(" FROM storemove sm WHERE sm.art_id = ?1 AND sm.movetype_id IN (") +
         types.join(u',') + QStringLiteral(") AND (?2 = 0 OR sm.from_site = ?2 OR sm.to_site = ?2)"))
            .toUtf8();
    scalarResult(ctx, sql.constData(), {argText(v[0]), QString::number(site)});
}

// article_old_artnumbers(article [, kind]): the numbers the article replaced, joined by
// ", "; kind 2 gives only the first of them (the factory's own number).
void stOldArtNumbers(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (argc >= 2 && sqlite3_value_int64(v[1]) == 2) {
        scalarResult(
            ctx,
            "SELECT min(r.old_art) FROM article a, replace_art r WHERE a.art_id = ?1 AND r.original_art = "
            "original_artnumber(a.art_number) AND r.old_art IS NOT NULL",
            {argText(v[0])});
        return;
    }
    scalarResult(
        ctx,
        "SELECT group_concat(old_art, ', ') FROM (SELECT DISTINCT r.old_art FROM article a, replace_art r "
        "WHERE a.art_id = ?1 AND r.original_art = original_artnumber(a.art_number) AND r.old_art IS NOT "
        "NULL ORDER BY r.old_art)",
        {argText(v[0])});
}

// get_stock_brand(warehouse): the brand the warehouse serves (the lowest when several).
void stStockBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT min(brand_id) FROM stock_brand WHERE stock_id = ?1", {argText(v[0])});
}

// is_brand_equ(brand, brand): 1 when both are the same brand, else null.
void stBrandEqu(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) != SQLITE_NULL && sqlite3_value_int64(v[0]) == sqlite3_value_int64(v[1]))
        sqlite3_result_int(ctx, 1);
    else
        stNull(ctx);
}

// is_artgroup_changepart(group): not null for a group of exchange parts.
void stChangePartGroup(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT 1 FROM artgroup WHERE artgroup_id = ?1 AND changepart = 'y'", {argText(v[0])});
}

// list_supplier_price(article, supplier, currency, kind, decimals): the default
// supplier's list price of the article, rounded; the article's list price without one.
void stListSupplierPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT round(coalesce((SELECT min(sr.list_price) FROM supplier_ref sr WHERE sr.art_id = a.art_id "
        "AND sr.cus_id = a.def_supplier), a.list_price, 0), coalesce(?2, 2)) FROM article a WHERE "
        "a.art_id = ?1",
        {argText(v[0]), argText(v[4])});
}

// minstore_value / maxstore_value(article, site): the minimum or maximum stock of the
// article at the site's warehouses (every site for 0) at its registered price.
void stMinMaxValue(sqlite3_context *ctx, sqlite3_value **v, const char *column)
{
    const QByteArray sql =
        (QStringLiteral("SELECT sum(mm.") + QLatin1String(column) +
         QStringLiteral(
             ") * coalesce((SELECT a.storeprice FROM article a WHERE a.art_id = ?1), 0) FROM "
             "store_min_max mm, stock s WHERE mm.art_id = ?1 AND s.stock_id = mm.stock_id AND (?2 = 0 "
             "OR s.site_id = ?2)"))
            .toUtf8();
    scalarResult(ctx, sql.constData(), {argText(v[0]), QString::number(sqlite3_value_int64(v[1]))});
}

void stMinValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    stMinMaxValue(ctx, v, "min_quantity");
}

void stMaxValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    stMinMaxValue(ctx, v, "max_quantity");
}

// get_art_statcode(article, type, type code): the article's code of the type, given by
// its id or, without one, by its code name.
void stArtStatcode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT min(ac.statcode_id) FROM article_statcode ac, user_statcode u, statcode_type t WHERE "
        "ac.art_id = ?1 AND u.statcode_id = ac.statcode_id AND u.deleted IS NULL AND t.statcodetype_id = "
        "u.statcodetype_id AND (t.statcodetype_id = ?2 OR (?2 IS NULL AND upper(t.code) = upper(?3)))",
        {argText(v[0]), argText(v[1]), argText(v[2])});
}

// voucher_value / voucher_curr_value / voucher_vat_value / voucher_curr_vat_value
// (voucher): the voucher's lines at their certified purchase price, net or their tax,
// in the home currency or divided by the voucher's rate.
void stVoucherValue(sqlite3_context *ctx, sqlite3_value **v, bool tax, bool currency)
{
    const QString amount = tax ? QStringLiteral("abs(sm.quantity) * coalesce(sm.certified_purchprice, 0) * "
                                                "coalesce(sm.tax_rate, 0) / 100")
                               : QStringLiteral("abs(sm.quantity) * coalesce(sm.certified_purchprice, 0)");
    const QString rate =
        currency ? QStringLiteral(" / (SELECT CASE WHEN coalesce(vv.rate, 0) > 0 THEN vv.rate ELSE 1 "
                                  "END FROM voucher vv WHERE vv.voucher_id = ?1)")
                 : QString();
    const QByteArray sql =
        (QStringLiteral("SELECT round(coalesce(sum(") + amount + QStringLiteral("), 0)") + rate +
         QStringLiteral(", 2) FROM storemove sm WHERE sm.voucher_id = ?1 AND sm.ref_id IS NULL"))
            .toUtf8();
    scalarResult(ctx, sql.constData(), {argText(v[0])});
}

void stVoucherNet(sqlite3_context *ctx, int, sqlite3_value **v)
{
    stVoucherValue(ctx, v, false, false);
}

void stVoucherCurrNet(sqlite3_context *ctx, int, sqlite3_value **v)
{
    stVoucherValue(ctx, v, false, true);
}

void stVoucherVat(sqlite3_context *ctx, int, sqlite3_value **v)
{
    stVoucherValue(ctx, v, true, false);
}

void stVoucherCurrVat(sqlite3_context *ctx, int, sqlite3_value **v)
{
    stVoucherValue(ctx, v, true, true);
}

// certifiedpurchprice_curr(movement, currency price): the line's certified price in the
// voucher's currency: its own currency price, else the certified price at the rate.
void stCertifiedCurr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) != SQLITE_NULL) {
        sqlite3_result_value(ctx, v[1]);
        return;
    }
    scalarResult(
        ctx,
        "SELECT sm.certified_purchprice / CASE WHEN coalesce(vv.rate, 0) > 0 THEN vv.rate ELSE 1 END FROM "
        "storemove sm JOIN voucher vv ON vv.voucher_id = sm.voucher_id WHERE sm.storemove_id = ?1",
        {argText(v[0])});
}

// vou_costcovername(voucher, language): the cost cover of the voucher's lines.
void stVoucherCostcover(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "SELECT min(c.name) FROM storemove sm, costcover c WHERE sm.voucher_id = ?1 AND c.costcover_id = "
        "sm.costcover_id",
        {argText(v[0])});
}

// nlssort(text, 'nls_sort = …'): the text itself; the stand-in sorts binary.
void stNlsSort(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, v[0]);
}

// write_article_statcodes(partid_s, pstatcodetype_id, pstatcode_id): gives every listed
// article the code, replacing its code of the code's type; without a code, the listed
// articles lose their codes of the type (the part window clears the slow-moving status
// so). The list holds article ids separated by commas; anything else in it is refused.
QJsonObject stWriteArticleStatcodes(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("store_inf"), QStringLiteral("part_edit")});
    const qint64 code = integer(call.value("pstatcode_id"));
    qint64 typeId = 0;
    if (code > 0) {
        const QJsonObject type = firstRow(db,
                                          QStringLiteral("select statcodetype_id from user_statcode where "
                                                         "statcode_id = :c and deleted is null"),
                                          {{"c", code}});
        if (type.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen statisztikai kód: %1").arg(code), -20900);
        typeId = integer(type.value(QStringLiteral("statcodetype_id")));
    } else {
        typeId = integer(call.value("pstatcodetype_id"));
        if (typeId <= 0 || firstRow(db, QStringLiteral("select 1 x from statcode_type where statcodetype_id = :t"),
                                    {{"t", typeId}})
                               .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen statisztikai kód típus: %1").arg(typeId),
                                -20900);
    }
    QList<qint64> ids;
    for (const QString &part : text(call.value("partid_s")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás cikk azonosító: %1").arg(part.trimmed()),
                                -20900);
        ids << id;
    }
    for (qint64 id : ids) {
        execute(db,
                QStringLiteral("delete from article_statcode where art_id = :a and statcode_id in (select "
                               "statcode_id from user_statcode where statcodetype_id = :t)"),
                {{"a", id}, {"t", typeId}});
        if (code > 0)
            execute(db, QStringLiteral("insert into article_statcode (art_id, statcode_id) values (:a, :c)"),
                    {{"a", id}, {"c", code}});
    }
    return QJsonObject{};
}

// stock.create_print_article_barcode_list {artlist, quantitylist, stockidlist,
// voucher_id, only_qiro_code}: one row per label (barcode, art_number, artname,
// location). The lists are comma texts of integers matched by position (a missing
// quantity is 1); a voucher gives its incoming lines instead, one label per unit.
QJsonValue stBarcodeLabels(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
    const auto numbers = [](const QJsonValue &v) {
        QList<qint64> out;
        for (const QString &part : text(v).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 n = part.trimmed().toLongLong(&ok);
            if (!ok)
                throw DatabaseError(
                    QStringLiteral("ORA-20900: Hibás szám a listában: %1").arg(part.trimmed()), -20900);
            out << n;
        }
        return out;
    };
    struct Wanted
    {
        qint64 art = 0, quantity = 1, stock = 0;
    };
    QList<Wanted> wanted;
    const qint64 voucher = integer(args.value(QStringLiteral("voucher_id")));
    if (voucher > 0) {
        for (const QJsonObject &row :
             select(db,
                    QStringLiteral("select art_id, to_id, quantity from storemove where voucher_id = :v and "
                                   "to_storetype_id is not null and ref_id is null order by storemove_id"),
                    {{"v", voucher}}))
            wanted.append({integer(row.value(QStringLiteral("art_id"))),
                           qint64(std::ceil(std::abs(row.value(QStringLiteral("quantity")).toDouble()))),
                           integer(row.value(QStringLiteral("to_id")))});
    } else {
        const QList<qint64> arts = numbers(args.value(QStringLiteral("artlist")));
        const QList<qint64> quantities = numbers(args.value(QStringLiteral("quantitylist")));
        const QList<qint64> stocks = numbers(args.value(QStringLiteral("stockidlist")));
        for (int i = 0; i < arts.size(); ++i)
            wanted.append({arts.at(i), i < quantities.size() ? quantities.at(i) : 1,
                           i < stocks.size() ? stocks.at(i) : 0});
    }
    // The ids are integers checked above, so they are written into the text as numbers.
    QStringList values;
    for (int i = 0; i < wanted.size(); ++i)
        values << QStringLiteral("(%1, %2, %3, %4)")
                      .arg(i + 1)
                      .arg(wanted.at(i).art)
                      .arg(std::clamp<qint64>(wanted.at(i).quantity, 0, 500))
                      .arg(wanted.at(i).stock);
    if (values.isEmpty())
        values << QStringLiteral("(0, 0, 0, 0)");
    // At most 500 labels per article and line: a mistyped quantity never floods the printer.
    const QString sql =
        QStringLiteral("with w(seq, art, qty, stock) as (values ") + values.join(u',') +
        QStringLiteral(
            "), n(i) as (select 1 union all select i + 1 from n where i < 500) "
            "select a.art_number barcode, a.art_number, nvl(a.art_name, a.art_number) artname, "
            "nvl((select min(m.location) from store m where m.art_id = a.art_id and (w.stock = 0 or "
            "m.stock_id = w.stock)), a.locator) location from w join article a on a.art_id = w.art "
            "join n on n.i <= w.qty order by w.seq, n.i");
    const QJsonValue rows = db.executeQuery(sql, QJsonArray());
    return QJsonObject{{QStringLiteral("labels"), rows}};
}

// stock.get_store_close_history {close_id [, art_id]}: the later changes of the closing's
// rows, of one article when given, newest last.
QJsonValue stCloseHistory(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
    const qint64 article = integer(args.value(QStringLiteral("art_id")));
    QJsonArray binds;
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("c")},
                             {QStringLiteral("value"), integer(args.value(QStringLiteral("close_id")))}});
    binds.append(
        QJsonObject{{QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("value"), article}});
    return QJsonObject{
        {QStringLiteral("rows"),
         db.executeQuery(
             QStringLiteral("select a.art_number, nvl(a.art_name, a.art_number) artname, h.ch_date, "
                            "h.old_price, h.new_price, h.old_q, h.new_q, h.memo, h.valid from "
                            "storeclose_history h join article a on a.art_id = h.art_id where "
                            "h.store_close_id = :c and (:a = 0 or h.art_id = :a) order by a.art_number, "
                            "h.ch_date"),
             binds)}};
}

void setupStock(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    const auto fn = [handle](const char *name, int args,
                             void (*f)(sqlite3_context *, int, sqlite3_value **)) {
        registerSqlFunction(handle, name, args, SQLITE_UTF8, nullptr, f);
    };
    fn("ARTNUMBER", 1, stArtNumber);
    for (int args = 10; args <= 13; ++args)
        fn("LASTSALEDATE", args, stLastSaleDate);
    fn("ARTICLE_OLD_ARTNUMBERS", 1, stOldArtNumbers);
    fn("ARTICLE_OLD_ARTNUMBERS", 2, stOldArtNumbers);
    fn("GET_STOCK_BRAND", 1, stStockBrand);
    fn("IS_BRAND_EQU", 2, stBrandEqu);
    fn("IS_ARTGROUP_CHANGEPART", 1, stChangePartGroup);
    fn("LIST_SUPPLIER_PRICE", 5, stListSupplierPrice);
    fn("MINSTORE_VALUE", 2, stMinValue);
    fn("MAXSTORE_VALUE", 2, stMaxValue);
    fn("NLSSORT", 2, stNlsSort);
    fn("GET_ART_STATCODE", 3, stArtStatcode);
    fn("VOUCHER_VALUE", 1, stVoucherNet);
    fn("VOUCHER_CURR_VALUE", 1, stVoucherCurrNet);
    fn("VOUCHER_VAT_VALUE", 1, stVoucherVat);
    fn("VOUCHER_CURR_VAT_VALUE", 1, stVoucherCurrVat);
    fn("VOU_COSTCOVERNAME", 2, stVoucherCostcover);
    fn("CERTIFIEDPURCHPRICE_CURR", 2, stCertifiedCurr);
    db.registerProcedure(QStringLiteral("write_article_statcodes"), anyRightOf({"store_inf", "part_edit"}), &stWriteArticleStatcodes);
    // write_article_stat_code(part_id, pstatcodetype_id, pstatcode_id): the same for one part.
    db.registerProcedure(QStringLiteral("write_article_stat_code"), byData("the parts editing right or the stock information right", {"part_edit", "store_inf"}), [](Database &d, const ProcedureCall &call) {
        ProcedureCall one = call;
        one.params.append(ProcedureParam{QStringLiteral("partid_s"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                                         QString::number(integer(call.value("part_id")))});
        return stWriteArticleStatcodes(d, one);
    });
    server.registerMethod(QStringLiteral("stock.get_store_close_history"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return stCloseHistory(db, p); });
    server.registerMethod(QStringLiteral("stock.create_print_article_barcode_list"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return stBarcodeLabels(db, p); });
}

} // namespace

const AreaRegistration stockArea("parts.stock", &setupStock);

} // namespace qiro::server
