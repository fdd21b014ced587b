// IntrastatCZInterface: the Czech Intrastat statements (heads and items), the items a
// period's EU invoices propose, the customs administration's code lists (kept in the
// database instead of fetched from its portal) and an article's net weight.
//
// The statement is the accounting's declaration of the period's EU invoices beside the VAT
// list: it is written by whoever may run the VAT list.
//
// An item is stored only with a direction, a country and a goods code; a refused item
// answers 0, and its window then removes a new head that kept none.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Registers the RPC methods that propose, store, list and delete Intrastat statements, together
// with their code lists. A statement starts as a head row; its key must exist before an item is
// accepted. Proposals are read from the invoice lines and stored nowhere until each comes back
// through the item write. Stored items are later joined to those lines again, so what is displayed
// mixes saved values with invoice values. Reading is open to lookup users, while writing and
// deleting need one of two accounting rights. The small helpers first pull the request document,
// its days and its texts out of the parameters.
QJsonObject isDoc(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

// A day of a document ("yyyy-MM-dd" with or without a time), or null.
QJsonValue isDay(const QJsonObject &doc, const char *key)
{
    // Only the first ten characters count, so "2024-03-05 10:20" gives "2024-03-05". An impossible
    // day such as "2024-02-30" gives null just like a missing one; callers take that null either
    // as an open bound or as a reason to refuse.
    const QString t = text(memberOf(doc, QLatin1String(key))).left(10);
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid() ? QJsonValue(t) : QJsonValue();
}

QString isText(const QJsonObject &doc, const char *key)
{
    return text(memberOf(doc, QLatin1String(key)));
}

// The columns an item shows: the stored values with the invoice line they came from.
const char *kItemColumns =
    "i.item_id, 's' editing, l.filing_prefix, null internal_no, l.inv_type, l.cus_name, i.tax_number cus_vat, "
    "l.finis, i.item_desc, i.order_no, l.model, l.engine_cylinder_capacity, l.fuel, i.weight, l.quantity, "
    "l.netto, l.currency, i.smer, i.zeme, i.origin_region, i.origin_country, i.trans, i.drudo, i.dodp, i.pohyb, "
    "i.kn, i.stazna, i.mj, i.ext_weight, i.ext_quantity, i.ext_value, i.internal_memo1, i.internal_memo2, i.inv_id, "
    "l.inv_type_id INV_TYPE_ID, i.car_id, i.art_id, i.item_date, i.statistic_value, h.reporting_unit tax_number, "
    "strftime('%Y', h.period_from) year, strftime('%m', h.period_from) month";

void setupIntrastat(AppServer &server)
{
    Database &db = server.database();
    // A bound that is missing or no valid day leaves its side of the filter open. With both given,
    // a statement must lie wholly inside them: for 2024-02-01 to 2024-03-31 a February statement
    // is listed, but one from 2024-01-15 to 2024-02-14 is not.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.get_report_head"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = isDoc(p);
        // The items' ext_value is text and may carry a decimal comma, so it is changed to a point
        // before the cast: "12,5" counts as 12.5, where the bare cast would stop at 12. A
        // statement without items shows the sum 0, not null.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select h.head_id, strftime('%Y-%m-%d %H:%M', h.create_date) create_date, h.reporting_unit, "
                "strftime('%Y/%m', h.period_from) period, h.period_from, h.period_to, "
                "(select count(*) from intrastat_item i where i.head_id = h.head_id) cnt_items, "
                "(select nvl(sum(cast(replace(i.ext_value, ',', '.') as real)), 0) from intrastat_item i "
                "where i.head_id = h.head_id) sum_items, nvl(u.displayname, u.username) create_user_name, "
                "strftime('%Y-%m-%d', h.export_date) export_date, h.export_path "
                "from intrastat_head h left join users u on u.user_id = h.create_user "
                "where (:f is null or substr(h.period_from, 1, 10) >= :f) and (:t is null or substr(h.period_to, 1, 10) <= :t) "
                "order by h.period_from desc, h.head_id desc"),
            bindList({{"f", isDay(doc, "intrastat_date_from")}, {"t", isDay(doc, "intrastat_date_to")}})));
    });
    // Each item is joined to at most one invoice line, the lowest line_id with the same invoice
    // and goods code, because a plain join would repeat the item for every matching line. Two
    // missing goods codes count as equal through the blank. An item without a matching line is
    // still listed, with its invoice columns null. The shared column list relies on the aliases i,
    // l and h used here.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.get_report_items"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select ") + QLatin1String(kItemColumns) +
                QStringLiteral(" from intrastat_item i join intrastat_head h on h.head_id = i.head_id "
                               "left join intrastat_invoice_line l on l.line_id = (select min(x.line_id) from "
                               "intrastat_invoice_line x where x.inv_id = i.inv_id and nvl(x.kn, ' ') = nvl(i.kn, ' ')) "
                               "where i.head_id = :h order by i.item_id"),
            bindList({{"h", integer(p.at(0))}})));
    });
    // Proposes items from the invoice lines without storing anything. The columns carry the same
    // names in the same order as kItemColumns, with null for what only a stored item has, so a
    // column added in one place belongs in the other too. "editing" tells the two apart: 'n' for a
    // proposal, 's' for a stored item.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.get_invoice_datas"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx,
                                                                                          const QJsonArray &p) {
        const QJsonObject doc = isDoc(p);
        const QJsonValue from = isDay(doc, "perform_date_from"), to = isDay(doc, "perform_date_to");
        // Both days are required here, unlike in the statement list, where a null bound is simply
        // open.
        if (from.isNull() || to.isNull())
            throw DatabaseError(QStringLiteral("ORA-20900: Chybí období hlášení"), -20900);
        // With 0 the lines of both directions are proposed; with another value, only the lines
        // whose in_out equals it.
        const qint64 inOut = integer(memberOf(doc, QStringLiteral("in_out")));
        // Both end days belong to the period. Year and month are cut out of the first day by
        // position, so 2024-03-01 gives "2024" and "03" for every line, whatever the line's own
        // date. The tax number is that of the session's site, whereas stored items show the
        // reporting unit of their head.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select null item_id, 'n' editing, l.filing_prefix, null internal_no, l.inv_type, l.cus_name, l.cus_vat, "
                "l.finis, l.item_desc, l.order_no, l.model, l.engine_cylinder_capacity, l.fuel, l.weight, l.quantity, "
                "l.netto, l.currency, l.smer, l.zeme, null origin_region, l.origin_country, l.trans, l.drudo, l.dodp, "
                "'ST' pohyb, l.kn, null stazna, l.mj, null ext_weight, null ext_quantity, null ext_value, "
                "null internal_memo1, null internal_memo2, l.inv_id, l.inv_type_id INV_TYPE_ID, l.car_id, l.art_id, "
                "l.item_date, to_char(l.netto) statistic_value, (select s.tax_number from site s where s.site_id = :s) "
                "tax_number, substr(:f, 1, 4) year, substr(:f, 6, 2) month "
                "from intrastat_invoice_line l where substr(l.item_date, 1, 10) between :f and :t "
                "and (:io = 0 or l.in_out = :io) order by l.filing_prefix, l.line_id"),
            bindList({{"f", from}, {"t", to}, {"io", inOut}, {"s", sessionSiteOf(ctx.session)}})));
    });
    // Creates a head when pHEAD_ID is zero or less and changes the existing one otherwise. The key
    // is answered in both cases, and the item write needs it as its pHEAD_ID.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.write_intra_head"), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &ctx,
                                                                                         const QJsonArray &p) {
        const QJsonObject doc = isDoc(p);
        const QJsonValue from = isDay(doc, "pPERIOD_FROM"), to = isDay(doc, "pPERIOD_TO");
        if (from.isNull() || to.isNull())
            throw DatabaseError(QStringLiteral("ORA-20900: Chybí období hlášení"), -20900);
        qint64 id = integer(memberOf(doc, QStringLiteral("pHEAD_ID")));
        // Without this check an unknown key would run an update that matches no row and still be
        // answered as if it had been saved.
        if (id > 0 && firstRow(db, QStringLiteral("select head_id from intrastat_head where head_id = :h"),
                                {{"h", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20901: Hlášení neexistuje"), -20901);
        if (id <= 0) {
            id = nextKey(db, "intrastat_head", "head_id");
            execute(db,
                    QStringLiteral("insert into intrastat_head (head_id, create_date, reporting_unit, period_from, "
                                   "period_to, create_user) values (:h, :now, :u, :f, :t, :c)"),
                    {{"h", id},
                     {"now", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                     {"u", isText(doc, "pREPORTING_UNIT")},
                     {"f", from},
                     {"t", to},
                     {"c", ctx.session.userId}});
        } else {
            // Creation time and creator are left out on purpose of the change: they keep telling
            // who first made the statement, not who last edited it.
            execute(db, QStringLiteral("update intrastat_head set reporting_unit = :u, period_from = :f, period_to = :t "
                                       "where head_id = :h"),
                    {{"h", id}, {"u", isText(doc, "pREPORTING_UNIT")}, {"f", from}, {"t", to}});
        }
        // The export mark is written only when a valid export day comes along. Saving a head
        // without one therefore leaves an earlier export date and path as they were.
        const QJsonValue exported = isDay(doc, "pEXPORT_DATE");
        if (!exported.isNull())
            execute(db, QStringLiteral("update intrastat_head set export_date = :d, export_path = :p where head_id = :h"),
                    {{"h", id}, {"d", exported}, {"p", isText(doc, "pEXPORT_PATH")}});
        return QJsonValue(id);
    });
    // Stores one item, new or changed, and answers its key. Unlike the head write, it answers 0
    // for a refused item instead of throwing, so the caller must test the result.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.write_intra_item"), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &,
                                                                                         const QJsonArray &p) {
        const QJsonObject doc = isDoc(p);
        const qint64 head = integer(memberOf(doc, QStringLiteral("pHEAD_ID")));
        // All conditions are tested before a key is drawn or a row inserted, so a refused item
        // leaves no trace in the table.
        if (firstRow(db, QStringLiteral("select head_id from intrastat_head where head_id = :h"), {{"h", head}})
                .isEmpty() ||
            isText(doc, "pSMER").isEmpty() || isText(doc, "pZEME").isEmpty() || isText(doc, "pKN").isEmpty())
            return QJsonValue(0);
        qint64 id = integer(memberOf(doc, QStringLiteral("pITEM_ID")));
        // A new item is first inserted with its keys alone; the update below then fills it. New
        // and existing items thus share one list of columns, and a new column has to be added only
        // there.
        if (id <= 0) {
            id = nextKey(db, "intrastat_item", "item_id");
            execute(db, QStringLiteral("insert into intrastat_item (item_id, head_id) values (:i, :h)"),
                    {{"i", id}, {"h", head}});
        }
        // An empty date is stored as null. A given one is kept as it came, without the check or
        // the cut to ten characters that isDay makes.
        const QString date = isText(doc, "pITEM_DATE");
        // Every listed column is overwritten, so the document must carry the whole item: a field
        // left out replaces the stored value instead of keeping it. The description is cut to 80
        // characters and each memo to 40. The ext_ values stay text as typed, which is why the
        // statement list converts their comma when it sums them. The head key in the condition
        // keeps an item from being changed through another statement.
        execute(db,
                QStringLiteral(
                    "update intrastat_item set inv_id = :inv, car_id = :car, art_id = :art, order_no = :ord, "
                    "tax_number = :tax, item_date = :dt, smer = :smer, zeme = :zeme, origin_region = :reg, "
                    "origin_country = :oc, trans = :trans, drudo = :drudo, dodp = :dodp, pohyb = :pohyb, kn = :kn, "
                    "stazna = :stazna, mj = :mj, item_desc = substr(:descr, 1, 80), weight = :w, ext_weight = :ew, "
                    "ext_quantity = :eq, ext_value = :ev, statistic_value = :sv, internal_memo1 = substr(:m1, 1, 40), "
                    "internal_memo2 = substr(:m2, 1, 40) where item_id = :i and head_id = :h"),
                {{"i", id},
                 {"h", head},
                 {"inv", keyOrNull(memberOf(doc, QStringLiteral("pINV_ID")))},
                 {"car", keyOrNull(memberOf(doc, QStringLiteral("pCAR_ID")))},
                 {"art", keyOrNull(memberOf(doc, QStringLiteral("pART_ID")))},
                 {"ord", isText(doc, "pORDER_NO")},
                 {"tax", isText(doc, "pTAX_NUMBER")},
                 {"dt", date.isEmpty() ? QJsonValue() : QJsonValue(date)},
                 {"smer", isText(doc, "pSMER")},
                 {"zeme", isText(doc, "pZEME")},
                 {"reg", isText(doc, "pORIGIN_REGION")},
                 {"oc", isText(doc, "pORIGIN_COUNTRY")},
                 {"trans", isText(doc, "pTRANS")},
                 {"drudo", isText(doc, "pDRUDO")},
                 {"dodp", isText(doc, "pDODP")},
                 {"pohyb", isText(doc, "pPOHYB")},
                 {"kn", isText(doc, "pKN")},
                 {"stazna", isText(doc, "pSTAZNA")},
                 {"mj", isText(doc, "pMJ")},
                 {"descr", isText(doc, "pITEM_DESC")},
                 {"w", decimalNumber(memberOf(doc, QStringLiteral("pWEIGHT")))},
                 {"ew", isText(doc, "pEXT_WEIGHT")},
                 {"eq", isText(doc, "pEXT_QUANTITY")},
                 {"ev", isText(doc, "pEXT_VALUE")},
                 {"sv", isText(doc, "pSTATISTIC_VALUE")},
                 {"m1", isText(doc, "pINTERNAL_MEMO1")},
                 {"m2", isText(doc, "pINTERNAL_MEMO2")}});
        return QJsonValue(id);
    });
    // Removes a statement together with its items. The number of rows deleted is not looked at.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.del_intra_head"), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 id = integer(p.at(0));
        // The items go first, since they refer to the head, and the savepoint keeps a failure on
        // the head from leaving it stripped of its items.
        inSavepoint(db, QStringLiteral("del_intra_head"), [&] {
            execute(db, QStringLiteral("delete from intrastat_item where head_id = :h"), {{"h", id}});
            execute(db, QStringLiteral("delete from intrastat_head where head_id = :h"), {{"h", id}});
        });
        return QJsonValue(true);
    });
    // The head stays even when its last item goes; the statement list then shows it with a count
    // and a sum of 0.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.del_intra_item"), anyRightOf({"konyvfunc_afalista_fut", "konyvfunc_afalista_zarassal"}), [&db](RpcContext &, const QJsonArray &p) {
        execute(db, QStringLiteral("delete from intrastat_item where item_id = :i"), {{"i", integer(p.at(0))}});
        return QJsonValue(true);
    });
    // Lists the code lists themselves, without their rows. On success the "error" member holds
    // "ok", so its mere presence does not mean a failure.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.get_dials"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(QJsonObject{
            {QStringLiteral("error"), QStringLiteral("ok")},
            {QStringLiteral("dials"),
             db.executeQuery(QStringLiteral("select kod, name, platnostod, platnostdo, datumzmenydat, 'n' ch_load, url, "
                                            "urldata from intrastat_dial order by kod"),
                             QJsonArray())}});
    });
    // Answers one code list with its display name and its rows in code order.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.get_one_dial"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = isDoc(p);
        const QString dial = isText(doc, "dial");
        const QJsonObject head =
            firstRow(db, QStringLiteral("select name from intrastat_dial where kod = :d"), {{"d", dial}});
        // An unknown list is not thrown: the answer repeats the requested code as the name and has
        // no "dial" member.
        if (head.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("error"), QString()}, {QStringLiteral("dial_name"), dial}});
        // Two lists have columns of their own: "kn_i" adds mj_i, trida and tridarim, "stazna_i"
        // adds kn, and any other list gets just the four common ones. The added SQL is picked from
        // fixed literals, while the requested code itself reaches the query only as a bound value.
        const QString columns = dial == QLatin1String("kn_i")
                                    ? QStringLiteral(", mj_i MJ_I, trida, tridarim")
                                    : (dial == QLatin1String("stazna_i") ? QStringLiteral(", kn") : QString());
        return QJsonValue(QJsonObject{
            {QStringLiteral("error"), QStringLiteral("ok")},
            {QStringLiteral("dial_name"), head.value(QStringLiteral("name"))},
            {QStringLiteral("dial"),
             db.executeQuery(QStringLiteral("select kod, name, platnostod, platnostdo") + columns +
                                 QStringLiteral(" from intrastat_dial_row where dial = :d order by kod"),
                             bindList({{"d", dial}}))}});
    });
    // An article without a net weight answers one row with 0, while an unknown article answers no
    // row at all, so the two can be told apart.
    server.registerMethod(QStringLiteral("IntrastatCZInterface.get_article_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &,
                                                                                         const QJsonArray &p) {
        return QJsonValue(db.executeQuery(QStringLiteral("select nvl(a.net_weight, 0) net_weight from article a "
                                                         "where a.art_id = :a"),
                                          bindList({{"a", integer(p.at(0))}})));
    });
}

// A namespace-level constant, so its constructor receives the area's name and setup function
// during static initialization, before any server object can be passed to that function.
const AreaRegistration intrastatArea("intrastat", &setupIntrastat);

} // namespace

} // namespace qiro::server
