// The workshop's catalogues: the labour codes (tree and flat) with their names, their
// per-site prices and their usability for a model and make; labour categories with
// their sites, skills and vehicle types; fluids and their articles; the quick-search
// lists; the fixed-price service menus with their items and prices; and a canned
// stand-in of the manufacturer's VIN-level service menu interface.
//
// The writing procedures refuse what would break the catalogues whoever calls them: a
// labour code or menu code that exists, a negative time, price or quantity, and a
// parent that is the node itself or one of its descendants.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

#include <cmath>

namespace qiro::server {

namespace {

// Tells whether the parameter was sent, not whether it has a value: one sent as null counts as
// present. The insert paths use it to see if the key parameter still has to be added.
bool wsHasParam(const ProcedureCall &call, const char *name)
{
    return call.find(QLatin1String(name)) != nullptr;
}

// Reads a number that may come as text with a decimal comma: "12,5" gives 12.5. Text that is no
// number gives 0, and so does one with a thousands separator such as "1.234,5", which turns into
// "1.234.5".
double wsNumber(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    return text(v).replace(u',', u'.').toDouble();
}

// The call without the named parameters, with others renamed (old, new).
ProcedureCall wsReshape(const ProcedureCall &call, const QStringList &dropped,
                        const QList<QPair<QString, QString>> &renamed = {})
{
    // The procedure name and the user go on unchanged. Parameters are copied one by one in their
    // order, so the caller's own call is not altered and can still be read afterwards.
    ProcedureCall out{call.name, {}, call.userId};
    for (const ProcedureParam &p : call.params) {
        // Names are compared without regard to case, here and in the renaming, since clients and
        // code spell the same parameter differently, as pCODE and pcode show.
        if (dropped.contains(p.name, Qt::CaseInsensitive))
            continue;
        ProcedureParam copy = p;
        // The comparison uses the original name and not the copy's, so one renaming cannot set off
        // the next.
        for (const auto &r : renamed)
            if (p.name.compare(r.first, Qt::CaseInsensitive) == 0)
                copy.name = r.second;
        out.params.append(copy);
    }
    return out;
}

// The code is negative and brings its own hyphen: -20910 gives "ORA-20910: ...". As the function
// does not return, callers need no else branch after it.
[[noreturn]] void wsRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// Lets an unset parameter pass, so optional amounts may be left out. The value is read with
// wsNumber, so "-0,5" is refused just like the number -0.5.
void wsNotNegative(const ProcedureCall &call, const char *name, const QString &what)
{
    const QJsonValue v = call.value(name);
    if (isSet(v) && wsNumber(v) < 0)
        wsRefuse(-20910, QStringLiteral("%1 nem lehet negatív!").arg(what));
}

// Whether `candidate` is `node` or lies below it in the table's tree.
bool wsInSubtree(Database &db, const QString &table, const QString &key, qint64 node, qint64 candidate)
{
    // A node without a key yet and a parent of 0, which means the top level, cannot form a loop,
    // so no query is run for them.
    if (node <= 0 || candidate <= 0)
        return false;
    // The walk starts with the node itself, so choosing it as its own parent is caught too. If 5
    // has the child 8 and 8 the child 9, the set for 5 is 5, 8, 9, and moving 5 below 9 is
    // refused. The plain union drops repeated ids, which ends the recursion even on a tree that
    // already holds a loop.
    return !firstRow(db,
                     QStringLiteral("with recursive sub(id) as (select :n union select t.%2 from %1 t, sub "
                                    "where t.ref_id = sub.id) select 1 f from sub where id = :c")
                         .arg(table, key),
                     {{"n", node}, {"c", candidate}})
                .isEmpty();
}

// --- SQL functions -------------------------------------------------------------------

void wsNamed(sqlite3_context *ctx, sqlite3_value **v, const char *table, const char *column)
{
    // The name in the language, else in the first language, else the table's own.
    const QString language = sqlite3_value_type(v[0]) == SQLITE_NULL ? QStringLiteral("1") : argText(v[0]);
    // Table and column names cannot be bound in SQL, so they are written into the text; they come
    // from the literals of the four wrappers below, while language and record are bound. A row
    // whose column is null in the asked language also falls back to language 1.
    const QByteArray sql = QStringLiteral("select coalesce((select %2 from params_name where table_id = '%1' and "
                                          "record_id = ?2 and lang_id = ?1), (select %2 from params_name where "
                                          "table_id = '%1' and record_id = ?2 and lang_id = 1))")
                               .arg(QLatin1String(table), QLatin1String(column))
                               .toUtf8();
    // ?1 is the language and ?2 the record, in the order of the SQL function's arguments.
    scalarResult(ctx, sql.constData(), {language, argText(v[1])});
}

// labourname(language, lab id): the labour's name; a null language reads language 1.
void wsLabourName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    wsNamed(ctx, v, "LABOUR_CODES", "description");
}
// labourmemo(language, lab id): the long text, kept in the same params_name row as the name.
void wsLabourMemo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    wsNamed(ctx, v, "LABOUR_CODES", "memo");
}
// fcjname(language, fcj id): the menu's name, looked up by the same fallback as labour names.
void wsFcjName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    wsNamed(ctx, v, "FCJ_HEAD", "description");
}
// fcjmemo(language, fcj id): the menu's long text.
void wsFcjMemo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    wsNamed(ctx, v, "FCJ_HEAD", "memo");
}

// labour_has_child(lab id, model filter, row model, row last level, empty flag, brand):
// the number of orderable items at or below the node usable for the model and make;
// with the empty flag "y" every node counts.
void wsLabourHasChild(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The answer is a plain 1 and not a count, given without walking the tree, so an empty heading
    // looks the same as a filled one.
    if (argText(v[4]) == QLatin1String("y")) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    // The subtree is collected first and only its last-level rows are counted. A labour without a
    // model fits every model, and a model without a make fits every make. With leaves for no
    // model, model 7 and model 8 below the node, the filter 7 gives 2. The make is the sixth
    // argument, bound as ?3.
    scalarResult(ctx,
                 "with recursive sub(id) as (select ?1 union select l.lab_id from labour_codes l, sub "
                 "where l.ref_id = sub.id) "
                 "select count(*) from labour_codes l, sub where l.lab_id = sub.id and l.last_level = 'y' "
                 "and (?2 is null or ?2 = '' or l.cartype_id is null or l.cartype_id = ?2) "
                 "and (?3 is null or ?3 = '' or l.cartype_id is null or exists (select 1 from car_type c "
                 "where c.cartype_id = l.cartype_id and (c.brand is null or c.brand = ?3)))",
                 {argText(v[0]), argText(v[1]), argText(v[5])});
}

// fcj_has_child(fcj id, model filter, row model, row last level, brand): the number of
// menus at or below the node for the model; without a model filter every node counts.
void wsFcjHasChild(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Null, an empty text and "0" all mean that no model was chosen; the fixed 1 then keeps the
    // node visible without a query.
    if (sqlite3_value_type(v[1]) == SQLITE_NULL || argText(v[1]).isEmpty() || argText(v[1]) == QLatin1String("0")) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    // Same walk as in labour_has_child: the node itself is part of the set, so a menu asked about
    // directly counts itself. A menu without car_id fits every model.
    scalarResult(ctx,
                 "with recursive sub(id) as (select ?1 union select h.fcj_id from fcj_head h, sub "
                 "where h.ref_id = sub.id) "
                 "select count(*) from fcj_head h, sub where h.fcj_id = sub.id and h.last_level = 'y' "
                 "and (h.car_id is null or h.car_id = ?2)",
                 {argText(v[0]), argText(v[1])});
}

// sellprice_n(article id, day): the article's selling price (the first price of its
// number in the demo's supplier prices).
void wsSellPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // An article number may have several price types; the lowest one wins. The outer coalesce
    // gives 0 and not null when there is no price, so sums over articles stay numbers.
    scalarResult(ctx,
                 "select coalesce((select p.price from sup_price p, article a where a.art_id = ?1 "
                 "and p.art_number = a.art_number order by p.price_type limit 1), 0)",
                 {argText(v[0])});
}

// labourprice_n(lab id, site id): the labour's current fixed price on the site, else
// its one fixed price; null when it has neither.
void wsLabourPrice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A row with an empty valid_to is the current one; wsSetSitePrice keeps that so by closing the
    // former row. With 9500 open for site 3 and a general price of 9000, site 3 gets 9500 and a
    // site without an open row gets 9000.
    scalarResult(ctx,
                 "select coalesce((select fix_price from labour_prices where lab_id = ?1 and site_id = ?2 "
                 "and valid_to is null), (select fix_price from labour_codes where lab_id = ?1))",
                 {argText(v[0]), argText(v[1])});
}

// lab_cat_sitenames(cat id): the names of the category's sites in one text. The inner select sorts
// them before they are joined; a category without sites gives null.
void wsLabCatSiteNames(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "select group_concat(name, ', ') from (select s.site_name name from labour_category_site l, "
                 "site s where s.site_id = l.site_id and l.cat_id = ?1 order by s.site_name)",
                 {argText(v[0])});
}

// is_labour_category_site(cat id): not null when the category applies to the own site.
void wsIsLabCatSite(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The own site is read from qiro_self_site at each call, so callers pass just the category.
    scalarResult(ctx,
                 "select 'y' from labour_category_site where cat_id = ?1 and site_id = "
                 "(select site_id from qiro_self_site)",
                 {argText(v[0])});
}

// menu_price(fcj id, decimals, flag, prefix): the gross price of a menu: its fixed price
// with VAT when it has one, else the sum of its priced items under the menu VAT (origins
// 1 and 2) or each item's own; null for a heading.
void wsMenuPriceFn(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Example without a fixed price: items of net 3900 and 8500 under 27 % become 4953 and 10795,
    // together 15748. Each item is rounded before the sum, so the total agrees with the rounded
    // lines. The menu's VAT counts for origins 1 and 2 when its tax code is found, else the item's
    // own. A menu without items costs 0, and null decimals mean 2.
    scalarResult(ctx,
                 "select case when h.last_level = 'y' then case when ifnull(h.fixed_price, 0) > 0 then "
                 "round(h.fixed_price + ifnull(h.tax_value, 0), ?2) else round(ifnull((select sum(round(p.netto * "
                 "(1 + ifnull(case when h.orign_id <= 2 and h.tax_id > 0 then (select tax_value from taxcode "
                 "where tax_id = h.tax_id) end, (select tax_value from taxcode where tax_id = p.own_tax_id)) / 100.0), "
                 "?2)) from fcj_item_priced p where p.fcj_id = h.fcj_id), 0), ?2) end end "
                 "from fcj_head h where h.fcj_id = ?1",
                 {argText(v[0]), sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("2") : argText(v[1])});
}

// ascii(text): the code of its first character (null for an empty text).
void wsAscii(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The code is the first UTF-16 unit of the text: "A" gives 65 and "é" gives 233, so accented
    // letters have codes above the ASCII range.
    const QString t = argText(v[0]);
    if (t.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, t.at(0).unicode());
}

// --- Labour codes ------------------------------------------------------------------

QJsonObject wsWriteLabour(Database &db, const ProcedureCall &call, bool insert)
{
    // Insert and update share this path: checks first, then the common master data write with the
    // parameters adapted to it. A code of blanks counts as missing.
    const QString code = text(call.value("pCODE")).trimmed();
    if (code.isEmpty())
        wsRefuse(-20911, QStringLiteral("Kód kötelező !"));
    wsNotNegative(call, "pHOURS", QStringLiteral("A normaidő"));
    wsNotNegative(call, "pfix_price", QStringLiteral("Az ár"));
    // On an update the id keeps the duplicate query below from finding the labour itself, so
    // saving it with an unchanged code is accepted.
    const qint64 id = integer(call.value("pLAB_ID"));
    const qint64 parent = integer(call.value("pREF_ID"));
    // Checked on updates only: a labour about to be created has nothing below it yet. Without the
    // check a branch could be cut off from the root and hang in a circle.
    if (!insert && wsInSubtree(db, QStringLiteral("labour_codes"), QStringLiteral("lab_id"), id, parent))
        wsRefuse(-20912, QStringLiteral("A munka nem kerülhet saját maga alá!"));
    // One code per model: the same code may stand for several models.
    if (!firstRow(db,
                  QStringLiteral("select lab_id from labour_codes where code = :c and lab_id <> :id and "
                                 "nvl(cartype_id, 0) = nvl(:m, 0)"),
                  {{"c", code}, {"id", id}, {"m", call.value("pCARTYPE_ID")}})
             .isEmpty())
        wsRefuse(-20001, QStringLiteral("Van már ilyen kód: %1").arg(code));
    // The two control parameters do not go on to the write, and the text sent as pQUALIFIER goes
    // on as pMEMO, the name under which labourmemo reads it.
    ProcedureCall reshaped = wsReshape(call, {QStringLiteral("pfrom_import"), QStringLiteral("pcommit")},
                                       {{QStringLiteral("pQUALIFIER"), QStringLiteral("pMEMO")}});
    // A client that did not declare the key still gets the new one back, through an output
    // parameter added here. A key parameter that was sent is left as it is.
    if (insert && !wsHasParam(call, "pLAB_ID"))
        reshaped.params.append({QStringLiteral("pLAB_ID"), QStringLiteral("NUMBER"), QStringLiteral("OUT"), QJsonValue()});
    QJsonObject out = db.writeMasterData(reshaped, insert, QStringLiteral("labour_codes"));
    // The name as the lists read it when the procedure was called without a language.
    return out;
}

// Answers 0 when the labour is gone and 1 when it is kept. A refusal is a result here and not an
// exception, so the caller has to look at the value.
QJsonObject wsDeleteLabour(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("plabid"));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select orign_id, (select count(*) from labour_codes c where c.ref_id = l.lab_id) "
                                    "children from labour_codes l where lab_id = :id"),
                 {{"id", id}});
    // An id that does not exist counts as done, so repeating a delete gives 0 again.
    if (row.isEmpty())
        return {{QStringLiteral("result"), 0}};
    // Kept are headings with anything below them, whose children would lose their parent, and
    // labours of origin 1, the ones the flat list shows under its "not_own" filter.
    if (integer(row.value(QStringLiteral("children"))) > 0 || integer(row.value(QStringLiteral("orign_id"))) == 1)
        return {{QStringLiteral("result"), 1}};
    // Prices and names are found by the labour's id, so they go before the labour itself. Left
    // behind, they would turn up under a later labour that got the same id.
    execute(db, QStringLiteral("delete from labour_prices where lab_id = :id"), {{"id", id}});
    execute(db, QStringLiteral("delete from params_name where table_id = 'LABOUR_CODES' and record_id = :id"),
            {{"id", id}});
    execute(db, QStringLiteral("delete from labour_codes where lab_id = :id"), {{"id", id}});
    return {{QStringLiteral("result"), 0}};
}

// Site 0 stands for all sites. Without history just the open rows come, those with an empty
// valid_to; with it the closed ones follow per site in the order they were created.
QJsonObject wsSitePrices(Database &db, qint64 lab, qint64 site, bool history)
{
    return db.executeQuery(
        QStringLiteral("select p.lab_id, p.site_id, s.short_name, p.fix_price, p.hour_price, p.self_cost, p.valid_to, "
                       "p.record_create_date, p.login_name, p.computer_name, p.ip_address from labour_prices p, site s "
                       "where s.site_id = p.site_id and p.lab_id = :l and (:s = 0 or p.site_id = :s) "
                       "and (:h = 'y' or p.valid_to is null) order by s.short_name, p.record_create_date"),
        bindList({{"l", lab}, {"s", site}, {"h", history ? QStringLiteral("y") : QString()}}));
}

// A new current price of the site: the former one closes.
void wsSetSitePrice(Database &db, qint64 lab, qint64 site, double price, const QString &who)
{
    // Checked before anything is changed, so a refused price leaves the current one open.
    if (price < 0)
        wsRefuse(-20910, QStringLiteral("Az ár nem lehet negatív!"));
    // Closing must come before the insert: the other way round this update would close the new row
    // as well. Changing 9000 to 9500 leaves the 9000 row with an end date and the 9500 row open,
    // so a site has one current price.
    execute(db, QStringLiteral("update labour_prices set valid_to = sysdate where lab_id = :l and site_id = :s and "
                               "valid_to is null"),
            {{"l", lab}, {"s", site}});
    execute(db, QStringLiteral("insert into labour_prices (lab_id, site_id, fix_price, valid_to, record_create_date, "
                               "login_name) values (:l, :s, :p, null, sysdate, :u)"),
            {{"l", lab}, {"s", site}, {"p", price}, {"u", who}});
}

// The price history stores the user's name and not the id, so the name is looked up once per call
// and handed to each row.
QString wsUserName(Database &db, qint64 user)
{
    return text(firstRow(db, QStringLiteral("select username from users where user_id = :u"), {{"u", user}})
                    .value(QStringLiteral("username")));
}

// The site number selects the mode: -1 switches the labour to prices per site, 0 switches it back
// to one general price, and another number sets the price of that site alone. The two switches
// leave just one kind of price in force.
QJsonObject wsWriteLabourPrice(Database &db, const ProcedureCall &call)
{
    const qint64 lab = integer(call.value("plab_id"));
    const qint64 site = integer(call.value("psite_id"));
    const double price = wsNumber(call.value("pfix_price"));
    // Repeated here although wsSetSitePrice checks too: the general price below is written without
    // it.
    if (price < 0)
        wsRefuse(-20910, QStringLiteral("Az ár nem lehet negatív!"));
    const QString who = wsUserName(db, call.userId);
    // Sites that already have an open price keep it. With 9000 sent and site 2 already at 9500,
    // site 1 starts at 9000 and site 2 stays at 9500. The list is read in full before the first
    // insert.
    if (site == -1) {
        // Per-site prices on: every site without a current price starts at the fixed one.
        for (const QJsonObject &s : select(db, QStringLiteral("select site_id from site where deleted is null and "
                                                              "site_id not in (select site_id from labour_prices "
                                                              "where lab_id = :l and valid_to is null)"),
                                           {{"l", lab}}))
            wsSetSitePrice(db, lab, integer(s.value(QStringLiteral("site_id"))), price, who);
        // Emptying the general price marks the labour as priced per site: the flat list then shows
        // the client's per-site text in the price column.
        execute(db, QStringLiteral("update labour_codes set fix_price = null where lab_id = :l"), {{"l", lab}});
    } else if (site == 0) {
        // The site prices have to be closed, because labourprice_n prefers an open site price and
        // would hide the general one set next. The rows stay as history.
        execute(db, QStringLiteral("update labour_prices set valid_to = sysdate where lab_id = :l and valid_to is null"),
                {{"l", lab}});
        execute(db, QStringLiteral("update labour_codes set fix_price = :p where lab_id = :l"), {{"l", lab}, {"p", price}});
    } else {
        // The general price is left alone; labourprice_n takes the site's price before it.
        wsSetSitePrice(db, lab, site, price, who);
    }
    return {};
}

// The search document of the flat labour list.
QJsonValue wsLabourCodes(Database &db, const QJsonObject &raw)
{
    // Keys are lowered once, so the lookups below work however the client spells them. Of two keys
    // that differ in case only, the later one in the document wins.
    QJsonObject doc;
    for (auto it = raw.begin(); it != raw.end(); ++it)
        doc.insert(it.key().toLower(), it.value());
    const QString code = text(doc.value(QStringLiteral("code")));
    const QString name = text(doc.value(QStringLiteral("name")));
    // Any non-empty text switches the substring search on; without it the name has to begin with
    // the words typed.
    const bool substring = !text(doc.value(QStringLiteral("substr"))).isEmpty();
    const bool manufacturer = text(doc.value(QStringLiteral("not_own"))) == QLatin1String("y");
    // The client's own wording for "priced per site"; the query returns it in the price column
    // where there is no single price to show.
    const QString perSite = text(doc.value(QStringLiteral("psite_string")));
    const QStringList parts = text(doc.value(QStringLiteral("partcode_list"))).split(u',', Qt::SkipEmptyParts);
    // The demo keeps no links between labour and parts: the part filter lists what
    // the other criteria give.
    Q_UNUSED(parts);
    // An empty criterion is bound as null, which turns its condition in the query off. The code is
    // a prefix search: "1210" becomes "1210%" and finds "12100201".
    QJsonArray binds = bindList({{"ct", doc.value(QStringLiteral("cartype_id"))},
                                 {"br", doc.value(QStringLiteral("brand_id"))},
                                 {"code", code.isEmpty() ? QJsonValue() : QJsonValue(code + u'%')},
                                 {"nm", name.isEmpty() ? QJsonValue() : QJsonValue(name)},
                                 {"sub", substring ? 1 : 0},
                                 {"ps", perSite},
                                 {"own", manufacturer ? 1 : 0}});
    // The make is tested only when no model was given, as a model already settles the make;
    // labours without a model pass both tests. Names are compared through hungstr on both sides.
    // For origin 1 the categories are cut from the code: "12100201" gives "12" and "1210". The
    // price column is text, because it may hold the per-site wording.
    return db.executeQuery(
        QStringLiteral(
            "select l.lab_id, l.code, labourname(1, l.lab_id) description, l.hours, "
            "case when l.fix_price is null and exists (select 1 from labour_prices p where p.lab_id = l.lab_id "
            "and p.valid_to is null) then :ps else to_char(l.fix_price) end fix_price, "
            "paramsname('CAR_TYPE', 1, l.cartype_id) cartype, l.hours_modify, l.cat_id, l.orign_id, c.brand brand_id, "
            "case when l.orign_id = 1 then substr(l.code, 1, 2) end main_category, "
            "case when l.orign_id = 1 then substr(l.code, 1, 4) end sub_category "
            "from labour_codes l left join car_type c on c.cartype_id = l.cartype_id "
            "where l.last_level = 'y' "
            "and (:ct is null or l.cartype_id is null or l.cartype_id = :ct) "
            "and (:ct is not null or :br is null or c.brand is null or c.brand = :br) "
            "and (:code is null or l.code like :code) "
            "and (:nm is null or hungstr(labourname(1, l.lab_id)) like (case when :sub = 1 then '%' else '' end) "
            "|| hungstr(:nm) || '%') "
            "and (:own = 0 or l.orign_id = 1) "
            "order by l.code"),
        binds);
}

// --- Service menus -------------------------------------------------------------------

QJsonObject wsWriteFcjHead(Database &db, const ProcedureCall &call, bool insert)
{
    // The checks run from the cheap ones on the call itself to those that query the tables; the
    // write comes last, so a refused menu changes nothing.
    const QString code = text(call.value("pCODE")).trimmed();
    // Menus of origin 4 may go without a code; the duplicate test below therefore skips empty
    // codes, or a second one of them could be refused.
    if (code.isEmpty() && integer(call.value("pORIGN_ID")) != 4)
        wsRefuse(-20911, QStringLiteral("Kód kötelező !"));
    // The copy function cuts its new codes to the same 20 characters; the two limits belong
    // together.
    if (code.size() > 20)
        wsRefuse(-20913, QStringLiteral("A kód legfeljebb 20 karakter!"));
    wsNotNegative(call, "pFIXED_PRICE", QStringLiteral("A fix ár"));
    const qint64 id = integer(call.value("pFCJ_ID"));
    const qint64 parent = integer(call.value("pREF_ID"));
    // As with labours, only an existing menu can have descendants, so an insert skips the test.
    if (!insert && wsInSubtree(db, QStringLiteral("fcj_head"), QStringLiteral("fcj_id"), id, parent))
        wsRefuse(-20912, QStringLiteral("A menü nem kerülhet saját maga alá!"));
    // A parent of 0 means the top level and is not looked up. Another parent has to exist, or the
    // menu would not show up in a walk from the root.
    if (parent > 0 && firstRow(db, QStringLiteral("select 1 f from fcj_head where fcj_id = :p"), {{"p", parent}}).isEmpty())
        wsRefuse(-20914, QStringLiteral("Nincs ilyen szülő menü!"));
    // Unlike labour codes, a menu code is unique over all models: the comparison leaves car_id
    // out.
    if (!code.isEmpty() &&
        !firstRow(db, QStringLiteral("select fcj_id from fcj_head where code = :c and fcj_id <> :id"),
                  {{"c", code}, {"id", id}})
             .isEmpty())
        wsRefuse(-20001, QStringLiteral("Van már ilyen kód: %1").arg(code));
    // Besides the two control parameters the tax rate is held back; the menu row keeps tax_id and
    // tax_value.
    ProcedureCall reshaped =
        wsReshape(call, {QStringLiteral("pfrom_import"), QStringLiteral("pcommit"), QStringLiteral("ptax_rate")},
                  {{QStringLiteral("pQUALIFIER"), QStringLiteral("pMEMO")}});
    // Lets the caller learn the new menu's key even when it did not declare the parameter.
    if (insert && !wsHasParam(call, "pFCJ_ID"))
        reshaped.params.append({QStringLiteral("pFCJ_ID"), QStringLiteral("NUMBER"), QStringLiteral("OUT"), QJsonValue()});
    return db.writeMasterData(reshaped, insert, QStringLiteral("fcj_head"));
}

// The client calls the item's key pITEM_ID while the table's key is id, so the name is translated
// on the way in and back again in the answer.
QJsonObject wsWriteFcjItem(Database &db, const ProcedureCall &call, bool insert)
{
    wsNotNegative(call, "pQUANTITY", QStringLiteral("A mennyiség"));
    const qint64 menu = integer(call.value("pFCJ_ID"));
    // Needed for updates as well as inserts: an item whose menu does not exist would be left out
    // of each menu's item list and price.
    if (firstRow(db, QStringLiteral("select 1 f from fcj_head where fcj_id = :m"), {{"m", menu}}).isEmpty())
        wsRefuse(-20914, QStringLiteral("Nincs ilyen menü!"));
    ProcedureCall reshaped = wsReshape(call, {QStringLiteral("pcommit")}, {{QStringLiteral("pITEM_ID"), QStringLiteral("pID")}});
    if (insert) {
        // A new item goes to the end of its menu: the first gets number 1, and after 1, 2 and 4
        // comes 5, so gaps are not filled.
        const qint64 next = integer(firstRow(db, QStringLiteral("select nvl(max(item_no), 0) + 1 n from fcj_item where fcj_id = :m"),
                                             {{"m", menu}})
                                        .value(QStringLiteral("n")));
        reshaped.params.append({QStringLiteral("pITEM_NO"), QStringLiteral("NUMBER"), QStringLiteral("IN"), next});
        // An id sent with an insert is thrown away and replaced by an output parameter. The
        // removal must come first, or it would take the new parameter out as well.
        reshaped.params.removeIf([](const ProcedureParam &p) { return p.name.compare(QLatin1String("pID"), Qt::CaseInsensitive) == 0; });
        reshaped.params.append({QStringLiteral("pID"), QStringLiteral("NUMBER"), QStringLiteral("OUT"), QJsonValue()});
    }
    QJsonObject out = db.writeMasterData(reshaped, insert, QStringLiteral("fcj_item"));
    // The answer carries the key under both names, so a client that knows only pITEM_ID finds it.
    if (out.contains(QStringLiteral("pID")))
        out.insert(QStringLiteral("pITEM_ID"), out.value(QStringLiteral("pID")));
    return out;
}

// Works as a switch: a live menu gets the deleted mark, a marked one gets it taken off. The row,
// its items and its names stay, which is what makes restoring possible. Result 0 means switched, 1
// means refused.
QJsonObject wsDeleteFcj(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pfcjid"));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select deleted, orign_id, (select count(*) from fcj_head c where c.ref_id = h.fcj_id and "
                       "c.deleted is null) children from fcj_head h where fcj_id = :id"),
        {{"id", id}});
    // Unlike the labour delete, an unknown id is reported as refused, the same as a menu of origin
    // 1.
    if (row.isEmpty() || integer(row.value(QStringLiteral("orign_id"))) == 1)
        return {{QStringLiteral("result"), 1}};
    // Restoring is decided before the children are looked at, so a heading can come back whatever
    // lies below it.
    if (isSet(row.value(QStringLiteral("deleted")))) {
        execute(db, QStringLiteral("update fcj_head set deleted = null where fcj_id = :id"), {{"id", id}});
        return {{QStringLiteral("result"), 0}};
    }
    // Children already marked as deleted do not count, so a branch can be removed step by step
    // from its leaves upwards.
    if (integer(row.value(QStringLiteral("children"))) > 0)
        return {{QStringLiteral("result"), 1}};
    execute(db, QStringLiteral("update fcj_head set deleted = 'y' where fcj_id = :id"), {{"id", id}});
    return {{QStringLiteral("result"), 0}};
}

// A copy of a menu beside it: its code gets the first free number after it.
QJsonObject wsCopyFcjMenu(Database &db, const ProcedureCall &call)
{
    // Headings are not copied: the query finds only last-level rows, and anything else is refused
    // as not found.
    const qint64 id = integer(call.value("pfcjid"));
    const QJsonObject head = firstRow(db, QStringLiteral("select code from fcj_head where fcj_id = :id and last_level = 'y'"),
                                      {{"id", id}});
    if (head.isEmpty())
        wsRefuse(-20914, QStringLiteral("Nincs ilyen menü!"));
    const QString code = text(head.value(QStringLiteral("code")));
    QString copy;
    // Tries 1, 2, 3 and so on: "SERV" becomes "SERV1", or "SERV2" when that is taken. Menus marked
    // as deleted hold their codes too, as the query does not leave them out.
    for (int n = 1; n < 1000; ++n) {
        const QString suffix = QString::number(n);
        // The suffix takes the place of the last characters when the code is long: a 20 character
        // code with suffix 12 keeps its first 18, so the result stays within the limit
        // wsWriteFcjHead sets.
        const QString candidate = code.left(20 - suffix.size()) + suffix;
        if (firstRow(db, QStringLiteral("select 1 f from fcj_head where code = :c"), {{"c", candidate}}).isEmpty()) {
            copy = candidate;
            break;
        }
    }
    const qint64 newId =
        nextKey(db, "fcj_head", "fcj_id");
    // Keeping ref_id puts the copy beside its source. Origin 1 turns into 2, and since DELETE_FCJ
    // refuses origin 1, the copy can be deleted where its source cannot. The deleted mark is not
    // among the copied columns.
    execute(db,
            QStringLiteral("insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, job_type_id, last_level, "
                           "car_id, from_date, to_date, fixed_price, tax_value, tax_id, instrument_id, note_flag, "
                           "hide_print_items, ksh_id, no_wkf_job, description, memo) select :n, ref_id, menu_level, :c, "
                           "case when orign_id = 1 then 2 else orign_id end, job_type_id, last_level, car_id, from_date, "
                           "to_date, fixed_price, tax_value, tax_id, instrument_id, note_flag, hide_print_items, ksh_id, "
                           "no_wkf_job, description, memo from fcj_head where fcj_id = :id"),
            {{"n", newId}, {"c", copy}, {"id", id}});
    // fcjname and fcjmemo read params_name, so the names have to be copied in all languages, or
    // the copy would show without a name.
    execute(db, QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) select "
                               "table_id, lang_id, :n, description, memo from params_name where table_id = 'FCJ_HEAD' "
                               "and record_id = :id"),
            {{"n", newId}, {"id", id}});
    // The item's id is left out of the column list, as it belongs to the source's row; item_no is
    // kept, so the copy has the same order of items.
    execute(db, QStringLiteral("insert into fcj_item (fcj_id, item_no, code, partnumber, fluid_code, labour_code, book_id, "
                               "quantity, art_unit_id, description) select :n, item_no, code, partnumber, fluid_code, "
                               "labour_code, book_id, quantity, art_unit_id, description from fcj_item where fcj_id = :id"),
            {{"n", newId}, {"id", id}});
    return {{QStringLiteral("pnew_id"), newId}};
}

// --- The manufacturer's VIN-level menus: a canned stand-in ---------------------------

QJsonArray wsCodeRows(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    // The literals hold accented letters, hence the conversion from UTF-8.
    QJsonArray out;
    for (const auto &r : rows)
        out.append(QJsonObject{{QStringLiteral("code"), QString::fromUtf8(r.first)},
                               {QStringLiteral("name"), QString::fromUtf8(r.second)}});
    return out;
}

// Builds the column and row form of a query result from code and name objects. Rows are plain
// arrays matched to the columns by position, so the two values must stay in the order of the
// column list.
QJsonObject wsDataSet(const QJsonArray &rows)
{
    const auto column = [](const char *name) {
        return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                           {QStringLiteral("kind"), QStringLiteral("CHAR")},
                           {QStringLiteral("size"), 60}};
    };
    QJsonArray cols{column("code"), column("name")};
    QJsonArray data;
    for (const QJsonValue &r : rows)
        data.append(QJsonArray{r.toObject().value(QStringLiteral("code")), r.toObject().value(QStringLiteral("name"))});
    return QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), data}};
}

// Trimmed and put in capitals, so that the length and prefix tests in wsCheckVin do not fail on
// blanks or small letters.
QString wsVin(const QJsonValue &request)
{
    return text(request.toObject().value(QStringLiteral("vin"))).trimmed().toUpper();
}

// A VIN the stand-in knows: a Ford of the demo data; another one is a data error.
void wsCheckVin(const QString &vin)
{
    // The length is tested first, so a short VIN is answered as invalid (400) and one of full
    // length with another beginning as not found (404). The JSON body travels inside the message
    // text, after a fixed word and a colon.
    if (vin.size() != 17)
        wsRefuse(-20920, QStringLiteral("FordVlmGeneralResponseError:{\"status\":\"400\",\"message\":\"Invalid VIN\","
                                        "\"error\":\"Bad Request\",\"path\":\"/hierarchy\"}"));
    if (!vin.startsWith(QLatin1String("WF0")))
        wsRefuse(-20920, QStringLiteral("FordVlmGeneralResponseError:{\"status\":\"404\",\"message\":\"VIN not found\","
                                        "\"error\":\"Not Found\",\"path\":\"/hierarchy\"}"));
}

// One call gives one level, and the length of the code sent says which: nothing, 2, 4, 5, then 8
// characters. A full path is SV, SV01, SV01A, SV01A001, and that last code is what the menu call
// expects.
QJsonValue wsVlmHierarchy(const QJsonValue &request)
{
    wsCheckVin(wsVin(request));
    const QString parent = text(request.toObject().value(QStringLiteral("hierarchyCode")));
    // Each component names the code it was asked under as its parent, so the client can hang it
    // into its tree.
    const auto component = [&](const QString &code, const QString &description) {
        return QJsonObject{{QStringLiteral("applicabilityInformation"), QStringLiteral("Focus 2018-")},
                           {QStringLiteral("componentCode"), code},
                           {QStringLiteral("description"), description},
                           {QStringLiteral("parentComponentCode"), parent}};
    };
    if (parent.isEmpty())
        return QJsonArray{component(QStringLiteral("SV"), QStringLiteral("Szerviz")),
                          component(QStringLiteral("BR"), QStringLiteral("Fékek"))};
    if (parent == QLatin1String("SV"))
        return QJsonArray{component(QStringLiteral("SV01"), QStringLiteral("Éves szerviz"))};
    if (parent == QLatin1String("BR"))
        return QJsonArray{component(QStringLiteral("BR01"), QStringLiteral("Fékbetétek"))};
    // From here on only the length counts, so the same answer serves both branches: SV01 gives
    // SV01A and BR01 gives BR01A.
    if (parent.size() == 4)
        return QJsonArray{component(parent + QStringLiteral("A"), QStringLiteral("Benzines"))};
    if (parent.size() == 5)
        return QJsonArray{component(parent + QStringLiteral("001"), parent + QStringLiteral("001 Alap csomag")),
                          component(parent + QStringLiteral("002"), parent + QStringLiteral("002 Bővített csomag"))};
    // An 8 character code has nothing below it; the empty list is the normal end of the tree and
    // not an error.
    return QJsonArray();
}

// Gives parts, labour and fluids of one package. The VIN is checked again because each call stands
// alone and nothing is kept from the hierarchy call.
QJsonValue wsVlmMenu(const QJsonValue &request)
{
    wsCheckVin(wsVin(request));
    const QString code = text(request.toObject().value(QStringLiteral("hierarchyCode")));
    // Package codes have 8 characters, as the last hierarchy level builds them; a heading such as
    // SV01 is answered as not found.
    if (code.size() != 8)
        wsRefuse(-20920, QStringLiteral("FordVlmGeneralResponseError:{\"status\":\"404\",\"message\":\"Menu not found\","
                                        "\"path\":\"/servicemenu\"}"));
    // Builds a line of one of the three kinds: the key under which the code stands differs, and a
    // labour line gives its amount as "time" where the others give "quantity". Numbers are sent as
    // text. The gross prices below are the net ones with 27 %: 3900 gives 4953.
    const auto line = [](const char *key, const char *value, const char *description, const char *quantity,
                         const char *net, const char *gross) {
        return QJsonObject{{QString::fromLatin1(key), QString::fromUtf8(value)},
                           {QStringLiteral("description"), QString::fromUtf8(description)},
                           {QString::fromLatin1(key) == QLatin1String("lon14") ? QStringLiteral("time")
                                                                                : QStringLiteral("quantity"),
                            QString::fromLatin1(quantity)},
                           {QStringLiteral("priceExclVat"), QString::fromLatin1(net)},
                           {QStringLiteral("priceInclVat"), QString::fromLatin1(gross)},
                           {QStringLiteral("taxCode"), QStringLiteral("27")},
                           {QStringLiteral("taxRate"), QStringLiteral("27")}};
    };
    QJsonArray parts{line("servicePartNumber", "1883037", "Olajszűrő", "1", "3900", "4953")};
    // The extended package, whose code ends in 002, has one part more than the basic one.
    if (code.endsWith(QLatin1String("2")))
        parts.append(line("servicePartNumber", "2304612", "Pollenszűrő", "1", "8500", "10795"));
    return QJsonObject{
        {QStringLiteral("part"), parts},
        {QStringLiteral("labourOperation"), QJsonArray{line("lon14", "12100201", "Motorolaj csere", "0.5", "9000", "11430")}},
        {QStringLiteral("fluids"), QJsonArray{line("fluidCode", "OL5W30", "Motorolaj 5W-30", "4.5", "18000", "22860")}}};
}

// Registers the SQL functions first, then the procedures, then the methods the client calls. The
// lambdas are stored and run long after this function has returned, which governs what they may
// capture.
void setupWorkshop(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // Apart from ASCII the functions registered here read tables, so their result can change
    // between calls with the same arguments; the flag for deterministic functions is therefore not
    // passed.
    const auto fn = [handle](const char *name, int args,
                             void (*f)(sqlite3_context *, int, sqlite3_value **)) {
        registerSqlFunction(handle, name, args, SQLITE_UTF8, nullptr, f);
    };
    // The number is the argument count SQLite enforces on a call. The functions index their
    // arguments without checking, so it must cover the highest index they read: labour_has_child
    // reads the sixth.
    fn("LABOURNAME", 2, wsLabourName);
    fn("LABOURMEMO", 2, wsLabourMemo);
    fn("FCJNAME", 2, wsFcjName);
    fn("FCJMEMO", 2, wsFcjMemo);
    fn("LABOUR_HAS_CHILD", 6, wsLabourHasChild);
    fn("FCJ_HAS_CHILD", 5, wsFcjHasChild);
    fn("SELLPRICE_N", 2, wsSellPrice);
    fn("LABOURPRICE_N", 2, wsLabourPrice);
    fn("LAB_CAT_SITENAMES", 1, wsLabCatSiteNames);
    fn("IS_LABOUR_CATEGORY_SITE", 1, wsIsLabCatSite);
    fn("MENU_PRICE", 4, wsMenuPriceFn);
    fn("ASCII", 1, wsAscii);

    // Insert and update are one function with a flag; the lambda fixes the flag, as a registered
    // procedure receives only the database and the call.
    db.registerProcedure(QStringLiteral("INSERT_LABOUR"), anyRightOf({"fcj_editor"}),
                         [](Database &d, const ProcedureCall &c) { return wsWriteLabour(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_LABOUR"), anyRightOf({"fcj_editor"}),
                         [](Database &d, const ProcedureCall &c) { return wsWriteLabour(d, c, false); });
    db.registerProcedure(QStringLiteral("DELETE_LABOUR"), anyRightOf({"fcj_editor"}), &wsDeleteLabour);
    db.registerProcedure(QStringLiteral("write_labour_price"), anyRightOf({"fcj_editor"}), &wsWriteLabourPrice);

    // Labour categories: the sites go with the category; the rest is the common write.
    const auto writeCategory = [](Database &d, const ProcedureCall &call, bool insert) {
        // Four amounts are checked under one common message; those not sent are skipped.
        for (const char *name : {"pselfcost", "phourprice", "pguar_cost", "pworker_salary"})
            wsNotNegative(call, name, QStringLiteral("Az összeg"));
        // The list of sites is held back from the category's own row and written to
        // labour_category_site below.
        QJsonObject out = d.writeMasterData(wsReshape(call, {QStringLiteral("psite_id_s")}), insert,
                                            QStringLiteral("labour_category"));
        // After an insert the key is known only from the write's answer; on an update the caller
        // sent it.
        const qint64 id = insert ? integer(out.value(QStringLiteral("pid"))) : integer(call.value("pid"));
        // The list sent replaces the former one completely, so a site left out loses the category,
        // and an empty or missing list leaves the category without sites.
        execute(d, QStringLiteral("delete from labour_category_site where cat_id = :c"), {{"c", id}});
        // Empty pieces are skipped and blanks trimmed: "1, 2," gives the sites 1 and 2.
        for (const QString &site : text(call.value("psite_id_s")).split(u',', Qt::SkipEmptyParts))
            execute(d, QStringLiteral("insert or ignore into labour_category_site (cat_id, site_id) values (:c, :s)"),
                    {{"c", id}, {"s", site.trimmed().toLongLong()}});
        return out;
    };
    // The helper is captured by value, because the local variable is gone when the procedure runs.
    db.registerProcedure(QStringLiteral("INSERT_LABOUR_CATEGORY"), declaredWrites(),
                         [writeCategory](Database &d, const ProcedureCall &c) { return writeCategory(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_LABOUR_CATEGORY"), declaredWrites(),
                         [writeCategory](Database &d, const ProcedureCall &c) { return writeCategory(d, c, false); });
    // A category that labour codes or skills name is kept; the reason's first letter
    // picks the client's message.
    db.registerProcedure(QStringLiteral("labour_category_may_delete"), anyUser(AnyUser::Lookup, "whether labour codes or skills name a labour category"), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pcat_id"));
        // The inner select stops at five codes, so the message stays short however many labours
        // use the category.
        const QJsonObject labour = firstRow(
            d, QStringLiteral("select group_concat(code, ', ') codes from (select code from labour_codes where cat_id = :c "
                              "order by code limit 5)"),
            {{"c", id}});
        // group_concat gives null over no rows, so a set value means a hit. Labour codes are
        // looked at first: a category used by both labours and skills is reported with "a" and the
        // labour codes.
        if (isSet(labour.value(QStringLiteral("codes"))))
            return QJsonObject{{QStringLiteral("result"), QStringLiteral("a;") + text(labour.value(QStringLiteral("codes")))}};
        const QJsonObject skill = firstRow(
            d, QStringLiteral("select group_concat(code, ', ') codes from labour_skill where def_cat = :c"), {{"c", id}});
        if (isSet(skill.value(QStringLiteral("codes"))))
            return QJsonObject{{QStringLiteral("result"), QStringLiteral("g;") + text(skill.value(QStringLiteral("codes")))}};
        // Null means that nothing stands in the way of deleting. This procedure only answers the
        // question and deletes nothing itself.
        return QJsonObject{{QStringLiteral("result"), QJsonValue()}};
    });
    // Shared by insert and update like the category's helper: code required, code unique, then the
    // common write.
    const auto writeFluid = [](Database &d, const ProcedureCall &call, bool insert) {
        const QString code = text(call.value("pcode")).trimmed();
        if (code.isEmpty())
            wsRefuse(-20911, QStringLiteral("Kód kötelező !"));
        // Codes that differ only in case count as the same: "ol5w30" is refused beside "OL5W30".
        // The id lets a fluid keep its own code on an update.
        if (!firstRow(d, QStringLiteral("select 1 f from fluids where upper(code) = upper(:c) and fluid_id <> :id"),
                      {{"c", code}, {"id", integer(call.value("pid"))}})
                 .isEmpty())
            wsRefuse(-20001, QStringLiteral("Van már ilyen kód: %1").arg(code));
        return d.writeMasterData(wsReshape(call, {}), insert, QStringLiteral("fluids"));
    };
    db.registerProcedure(QStringLiteral("INSERT_FLUIDS"), declaredWrites(),
                         [writeFluid](Database &d, const ProcedureCall &c) { return writeFluid(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_FLUIDS"), declaredWrites(),
                         [writeFluid](Database &d, const ProcedureCall &c) { return writeFluid(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_FLUID_ARTICLE"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // The new article goes to the end of the fluid's list. The aggregate gives one row even
        // for a fluid without articles, so the first gets priority 1 and the next 2. A row that
        // would break a uniqueness constraint is skipped silently.
        execute(d,
                QStringLiteral("insert or ignore into fluid_article (fluid_id, art_id, priority) select :f, :a, "
                               "nvl(max(priority), 0) + 1 from fluid_article where fluid_id = :f"),
                {{"f", integer(call.value("pfluidid"))}, {"a", integer(call.value("partid"))}});
        return QJsonObject();
    });
    // The labour categories and the fluids with their parts are edited in registers
    // that write with the workshop parameters' right.
    const RightNeed serviceParams{{QStringLiteral("service_params")}};
    // Covers the five procedures registered above with declaredWrites(); the names here have to
    // match those registrations.
    requireRightsFor(db, {{"INSERT_LABOUR_CATEGORY", serviceParams},
                          {"UPDATE_LABOUR_CATEGORY", serviceParams},
                          {"INSERT_FLUIDS", serviceParams},
                          {"UPDATE_FLUIDS", serviceParams},
                          {"INSERT_FLUID_ARTICLE", serviceParams}});
    db.registerProcedure(QStringLiteral("write_quick_search_memo"), anyRightOf({"fcj_editor", "service_params"}), [](Database &d, const ProcedureCall &call) {
        // Trimmed before the test for duplicates, so blanks around the text do not make it a new
        // entry.
        const QString description = text(call.value("pdescription")).trimmed();
        if (description.isEmpty())
            wsRefuse(-20915, QStringLiteral("Megnevezés kötelező !"));
        const qint64 kind = integer(call.value("pcode"));
        const qint64 record = integer(call.value("precord_id"));
        // A brand of 0 or none is stored as null and compared through nvl, so entries without a
        // brand collide with each other but not with the same text of a brand.
        const QJsonValue brand = integer(call.value("pbrand_id")) > 0 ? call.value("pbrand_id") : QJsonValue();
        // The same text, or the same record, of a kind is kept once.
        if (!firstRow(d,
                      QStringLiteral("select q_id from quick_search_memo where code = :k and (upper(description) = "
                                     "upper(:d) or (:r > 0 and record_id = :r)) and nvl(brand_id, 0) = nvl(:b, 0)"),
                      {{"k", kind}, {"d", description}, {"r", record}, {"b", brand}})
                 .isEmpty())
            return QJsonObject{{QStringLiteral("prowid"), QStringLiteral("DUPL")}};
        // The text is stored twice, as typed and in its hungstr form. The duplicate answer above
        // is an ordinary result with "DUPL" in place of the new id, so the caller must tell the
        // two apart.
        execute(d,
                QStringLiteral("insert into quick_search_memo (code, description, nls_description, table_id, record_id, "
                               "brand_id) values (:k, :d, hungstr(:d), :t, :r, :b)"),
                {{"k", kind}, {"d", description}, {"t", integer(call.value("ptable_id"))}, {"r", record}, {"b", brand}});
        return QJsonObject{{QStringLiteral("prowid"),
                            text(firstRow(d, QStringLiteral("select max(q_id) q from quick_search_memo")).value(QStringLiteral("q")))}};
    });

    db.registerProcedure(QStringLiteral("INSERT_FCJ_HEAD"), anyRightOf({"fcj_editor"}),
                         [](Database &d, const ProcedureCall &c) { return wsWriteFcjHead(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_FCJ_HEAD"), anyRightOf({"fcj_editor"}),
                         [](Database &d, const ProcedureCall &c) { return wsWriteFcjHead(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_FCJ_ITEM"), anyRightOf({"fcj_editor"}),
                         [](Database &d, const ProcedureCall &c) { return wsWriteFcjItem(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_FCJ_ITEM"), anyRightOf({"fcj_editor"}),
                         [](Database &d, const ProcedureCall &c) { return wsWriteFcjItem(d, c, false); });
    db.registerProcedure(QStringLiteral("delete_fcj_item"), anyRightOf({"fcj_editor"}), [](Database &d, const ProcedureCall &call) {
        // Menu and item must match together: an item id sent with another menu's id deletes
        // nothing.
        execute(d, QStringLiteral("delete from fcj_item where fcj_id = :m and id = :i"),
                {{"m", integer(call.value("pfcj_id"))}, {"i", integer(call.value("pitem_id"))}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("DELETE_FCJ"), anyRightOf({"fcj_editor"}), &wsDeleteFcj);
    db.registerProcedure(QStringLiteral("COPY_FCJ_MENU"), anyRightOf({"fcj_editor"}), &wsCopyFcjMenu);

    // Registers a reading method under the common lookup right and hands it the database. The
    // captured reference leads to the server's own database object, while f is copied since the
    // local is gone later. Indexing a QJsonArray past its end gives an undefined value, so
    // arguments left out are read as unset.
    const auto method = [&server, &db](const QString &name, std::function<QJsonValue(Database &, RpcContext &, const QJsonArray &)> f) {
        server.registerMethod(name, anyUser(AnyUser::Lookup, "reads the labour codes, prices and code lists the workshop windows show"), [&db, f](RpcContext &ctx, const QJsonArray &p) { return f(db, ctx, p); });
    };
    // Arguments: labour, site (0 for all) and "y" for the history.
    method(QStringLiteral("service.get_labour_site_prices"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(wsSitePrices(d, integer(p.at(0)), integer(p.at(1)), text(p.at(2)) == QLatin1String("y")));
    });
    // The labour editor writes prices only under its editing right.
    server.registerMethod(QStringLiteral("service.write_labour_site_prices"), anyRightOf({"fcj_editor"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        Database &d = db;
        const qint64 lab = integer(p.at(0));
        // The name comes from the session and not from the arguments, so the client cannot choose
        // whose name the price history shows.
        const QString who = wsUserName(d, ctx.session.userId);
        // The rows name their site by its short name, as the price list shows it, compared without
        // case and among sites not deleted.
        for (const QJsonValue &row : p.at(1).toArray()) {
            const QJsonObject o = row.toObject();
            const QJsonObject site =
                firstRow(d, QStringLiteral("select site_id from site where upper(short_name) = upper(:s) and deleted is null"),
                         {{"s", text(o.value(QStringLiteral("short_name"))).trimmed()}});
            // An unknown site stops the call with an error, so a mistyped name is not passed over
            // in silence.
            if (site.isEmpty())
                wsRefuse(-20916, QStringLiteral("Nincs ilyen telephely: %1").arg(text(o.value(QStringLiteral("short_name")))));
            // The former price is not compared: a row sent with an unchanged price still closes
            // the old entry and opens a new one, so senders should leave unchanged sites out.
            wsSetSitePrice(d, lab, integer(site.value(QStringLiteral("site_id"))), wsNumber(o.value(QStringLiteral("fix_price"))),
                           who);
        }
        // Answers with the current prices of all sites, not just those sent.
        return QJsonValue(wsSitePrices(d, lab, 0, false));
    });
    method(QStringLiteral("service.get_labour_codes"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return wsLabourCodes(d, p.at(0).toObject());
    });

    // The cached lists of the catalogues, read from their tables (id, code and
    // description as the code lists give them, and the catalogue's own columns).
    const QString cs = QStringLiteral("ClientSupportInterface.get_");
    // The key comes twice, as the common "id" and under its own name. Categories have no code of
    // their own here, so the number serves as code; keys of 0 and below are left out.
    method(cs + QStringLiteral("labour_category"), [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select cat_id id, cat_id, to_char(cat_id) code, paramsname('LABOUR_CATEGORY', 1, cat_id) "
                           "description, paramsname('LABOUR_CATEGORY', 1, cat_id) category_name, hourprice, tax_id, "
                           "currency_id, book_id from labour_category where deleted is null and cat_id > 0 "
                           "order by category_name"),
            QJsonArray()));
    });
    // Sorted by the name in language 1, not by the code. def_cat is the column
    // labour_category_may_delete looks at.
    method(cs + QStringLiteral("labour_skill"), [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select skill_id id, skill_id, code, paramsname('LABOUR_SKILL', 1, skill_id) description, "
                           "def_cat from labour_skill where deleted is null order by description"),
            QJsonArray()));
    });
    // A brand of 0 or none lists all models; with a brand, models that have none are listed too,
    // in line with labour_has_child.
    method(cs + QStringLiteral("car_type"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select cartype_id id, cartype_id, code, paramsname('CAR_TYPE', 1, cartype_id) description, "
                           "paramsname('CAR_TYPE', 1, cartype_id) cartypename, brand brand_id from car_type "
                           "where deleted is null and (:b is null or :b = 0 or brand is null or brand = :b) "
                           "order by description"),
            bindList({{"b", p.at(0)}})));
    });
    // Fluids marked as deleted are left out here, though their codes still count in the duplicate
    // test of writeFluid.
    method(cs + QStringLiteral("fluids"), [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select fluid_id id, fluid_id, code, paramsname('FLUIDS', 1, fluid_id) description, "
                           "paramsname('FLUIDS', 1, fluid_id) fluidname from fluids where deleted is null "
                           "order by fluidname"),
            QJsonArray()));
    });

    // Booking titles by (in/out side, + 10 for a dialog's list without deleted titles;
    // filter; booking category; 3 for the main titles of the breakdown only).
    method(cs + QStringLiteral("invbook"), [](Database &d, RpcContext &, const QJsonArray &p) {
        // One number carries two things: 12 means side 2 with the dialog's list, 2 the same side
        // with deleted titles, and 10 both sides without them.
        const qint64 side = integer(p.at(0));
        // The meaning depends on the category: for category 1 it is a comma list of witype_id
        // values, otherwise one value of vevo_szall. Empty or "0" filters nothing.
        const QString filter = text(p.at(1));
        const qint64 category = integer(p.at(2));
        // The commas put around both the list and the value make whole numbers match: in ",12,3,"
        // the search for ",2," finds nothing. A title without witype_id is looked up as 0. The
        // main titles are those whose number has three characters.
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select book_id id, booking_code code, nvl(paramsname('INV_BOOKING_CODES', 1, book_id), description) "
                "description, book_id, booking_code, nvl(k_jogc_id, booking_code) k_jogc_id, "
                "nvl(paramsname('INV_BOOKING_CODES', 1, book_id), description) k_jogc_megnevezes, "
                "booking_category_id k_jogc_tipus, deleted, 0 gyujto, in_out_flag, def_tax_id tax_id, witype_id, "
                "vevo_szall, szlat_valaszthat, utolagos_elszam, costcover_id, hatosagi_dij "
                "from inv_booking_codes where system_code is null "
                "and (:cat = 0 or booking_category_id = :cat) and (:io = 0 or in_out_flag = :io) "
                "and (:dlg = 0 or deleted is null) and (:main = 0 or length(nvl(k_jogc_id, booking_code)) = 3) "
                "and (nvl(:f, '0') in ('0', '') or (:cat = 1 and instr(',' || :f || ',', ',' || nvl(witype_id, 0) || ',') > 0) "
                "or (:cat <> 1 and nvl(vevo_szall, ' ') = :f)) "
                "order by nvl(k_jogc_id, booking_code), deleted desc"),
            bindList({{"cat", category}, {"io", side % 10}, {"dlg", side >= 10 ? 1 : 0},
                      {"main", integer(p.at(3)) == 3 ? 1 : 0}, {"f", filter}})));
    });

    // These methods answer with fixed data and do not touch the database, so they work on an empty
    // one as well.
    const QString vlm = QStringLiteral("ford_vlm_interface.");
    // The market and language given as defaults also appear in the code lists below, as does the
    // currency; a change here has to be made there too.
    method(vlm + QStringLiteral("get_env_data"), [](Database &, RpcContext &, const QJsonArray &) {
        return QJsonValue(QJsonObject{{QStringLiteral("default_market_code"), QStringLiteral("HU")},
                                      {QStringLiteral("default_language_code"), QStringLiteral("HU")},
                                      {QStringLiteral("default_currency_code"), QStringLiteral("HUF")}});
    });
    // The three code lists share the column and row form of wsDataSet, the same a client would
    // read from a query with code and name columns.
    method(vlm + QStringLiteral("get_market_codes"), [](Database &, RpcContext &, const QJsonArray &) {
        return QJsonValue(wsDataSet(wsCodeRows({{"HU", "Magyarország"}, {"AT", "Ausztria"}})));
    });
    method(vlm + QStringLiteral("get_language_codes"), [](Database &, RpcContext &, const QJsonArray &) {
        return QJsonValue(wsDataSet(wsCodeRows({{"HU", "Magyar"}, {"EN", "Angol"}})));
    });
    method(vlm + QStringLiteral("get_currency_codes"), [](Database &, RpcContext &, const QJsonArray &) {
        return QJsonValue(wsDataSet(wsCodeRows({{"HUF", "Forint"}, {"EUR", "Euró"}})));
    });
    // The request object carries the VIN and the hierarchyCode of the node being opened; without a
    // code the top level is returned.
    method(vlm + QStringLiteral("get_hierarchy"),
           [](Database &, RpcContext &, const QJsonArray &p) { return wsVlmHierarchy(p.at(0)); });
    // Takes the same request form, with a package code from the last hierarchy level as
    // hierarchyCode.
    method(vlm + QStringLiteral("get_servicemenu"),
           [](Database &, RpcContext &, const QJsonArray &p) { return wsVlmMenu(p.at(0)); });
}

} // namespace

// Hands the setup function, which is local to this file, to the server under the area's name;
// without it none of the functions, procedures and methods above would be registered.
const qiro::server::AreaRegistration workshopArea("workshop", &setupWorkshop);

} // namespace qiro::server
