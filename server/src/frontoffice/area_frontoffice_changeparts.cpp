// Exchange parts on the reference server: the settings (the parts' article group, the
// return deadlines, the booking codes and the store of taken-back used parts of each
// site), and the monitor's figures read from the stock moves of that article group: what
// came in from suppliers, what was sold, what was taken back into the used-parts store and
// what went back from there to the supplier, with the nearest return deadline.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// Serves five stock RPC methods from one database: two read and write the exchange parts'
// settings, three read the figures. The figures are kept nowhere; the summary and both detail
// lists start from the same SQL prefix, which sorts the article group's moves into kinds and works
// out what is left of each take-back. The summary then totals per site and article, while the
// details list single moves. That prefix reads the current settings on each call, so a changed
// article group, deadline or store also regroups and re-dates past moves.
const char *const cpKeys[] = {"def_changepart_artgroup", "changepart_deadline_def_sup", "changepart_deadline_other_sup",
                              "book_sell_invoice",       "book_sell_stock",             "book_purchase_invoice",
                              "book_purchase_stock",     "book_return_invoice",         "book_return_stock"};

// A call without parameters, or with a first one that is not an object, yields an empty object, so
// the callers meet absent members and not an index out of range.
QJsonObject cpArg(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

QJsonValue cpGetParams(Database &db)
{
    // Without a stored settings row the document holds just def_stock.
    QJsonObject doc = firstRow(db, QStringLiteral("select * from changepart_params where params_id = 1"));
    doc.remove(QStringLiteral("params_id"));
    QJsonArray stocks;
    // The left joins keep a site that has no store yet; it comes with null stock_id and
    // stock_name.
    for (const QJsonObject &row :
         select(db, QStringLiteral("select s.site_id, s.site_name, c.stock_id, k.name stock_name from site s left "
                                   "join changepart_stock c on c.site_id = s.site_id left join stock k on k.stock_id "
                                   "= c.stock_id order by s.site_id")))
        stocks.append(row);
    doc.insert(QStringLiteral("def_stock"), stocks);
    return doc;
}

// The document is taken as the full set of settings: a key left out is stored as NULL. Sites
// differ, as those missing from def_stock keep the store they have.
QJsonValue cpSetParams(Database &db, const RpcContext &ctx, const QJsonObject &doc)
{
    // Checked before the savepoint is opened, so a refusal has nothing to undo.
    if (!userHasRight(db, ctx.session.userId, QStringLiteral("system_params")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a művelethez (system_params)."), -20900);
    // The settings and the stores are written all or nothing, and a savepoint also works inside a
    // transaction that is already open.
    db.exec(QStringLiteral("SAVEPOINT changepart_params"));
    try {
        // The updates below change nothing without row 1, so it is created on the first save and
        // left alone later.
        execute(db, QStringLiteral("insert or ignore into changepart_params (params_id) values (1)"));
        // A column name can't be bound, so it is put into the text; it comes from cpKeys alone,
        // never from the document. Zero or less is stored as NULL, and a NULL deadline later
        // counts as 0 days.
        for (const char *key : cpKeys)
            execute(db,
                    QStringLiteral("update changepart_params set %1 = :v where params_id = 1").arg(QLatin1String(key)),
                    {{"v", integer(doc.value(QLatin1String(key))) > 0 ? QJsonValue(integer(doc.value(QLatin1String(key))))
                                                                       : QJsonValue()}});
        for (const QJsonValue &v : doc.value(QStringLiteral("def_stock")).toArray()) {
            const QJsonObject row = v.toObject();
            const qint64 site = integer(row.value(QStringLiteral("site_id")));
            // Zero or less means no store: the check is skipped and NULL is stored. Any other
            // store must exist, be undeleted and belong to this site; otherwise the throw also
            // takes back the settings written above.
            const qint64 stock = integer(row.value(QStringLiteral("stock_id")));
            // A site keeps its used parts in a store of its own.
            if (stock > 0 && firstRow(db, QStringLiteral("select 1 x from stock where stock_id = :k and site_id = :s and "
                                                         "deleted is null"),
                                      {{"k", stock}, {"s", site}})
                                 .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 raktár nem a(z) %2 telephelyé.").arg(stock).arg(site),
                                    -20900);
            // With a NULL store neither used-store test in cpMoves can match, so that site's moves
            // are never of kind 3 or 4.
            execute(db, QStringLiteral("insert or replace into changepart_stock (site_id, stock_id) values (:s, :k)"),
                    {{"s", site}, {"k", stock > 0 ? QJsonValue(stock) : QJsonValue()}});
        }
        db.exec(QStringLiteral("RELEASE changepart_params"));
    } catch (...) {
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so the RELEASE after it is
        // needed to close it.
        db.exec(QStringLiteral("ROLLBACK TO changepart_params"));
        db.exec(QStringLiteral("RELEASE changepart_params"));
        throw;
    }
    return QJsonValue();
}

// The exchange parts' moves with what each is: 1 a receipt from a supplier, 2 a sale, 3 a
// take-back into the site's used-parts store, 4 a return from there.
const char *const cpMoves =
    "with p as (select * from changepart_params where params_id = 1), "
    "mv as (select m.*, v.site_id vsite, v.cus_id vcus, v.voucher_prefix, v.voucher_year, v.voucher_serial, "
    "a.art_number, a.def_supplier, u.stock_id used_stock, "
    "case when m.to_stock_id = u.stock_id then 3 when m.from_stock_id = u.stock_id then 4 "
    "when m.to_storetype_id = 1 and m.from_storetype_id is null then 1 "
    "when m.from_storetype_id = 1 and m.to_storetype_id is null then 2 else 0 end kind, "
    "case when a.def_supplier is not null then p.changepart_deadline_def_sup else p.changepart_deadline_other_sup "
    "end days "
    "from storemove m join voucher v on v.voucher_id = m.voucher_id join article a on a.art_id = m.art_id "
    "join p on a.artgroup_id = p.def_changepart_artgroup left join changepart_stock u on u.site_id = v.site_id), "
    // What of each take-back still waits to go back: the returns use up the oldest first.
    "tb as (select x.storemove_id tb_id, case when x.cum - x.ret <= 0 then 0 when x.cum - x.ret >= x.quantity "
    "then x.quantity else x.cum - x.ret end remaining from (select mv.storemove_id, mv.quantity, "
    "(select sum(t.quantity) from mv t where t.kind = 3 and t.vsite = mv.vsite and t.art_id = mv.art_id and "
    "(t.move_date < mv.move_date or (t.move_date = mv.move_date and t.storemove_id <= mv.storemove_id))) cum, "
    "nvl((select sum(r.quantity) from mv r where r.kind = 4 and r.vsite = mv.vsite and r.art_id = mv.art_id), 0) ret "
    "from mv where mv.kind = 3) x) ";

// The deadline looks only at take-backs with something left. With take-backs of 5 and then 3 and
// returns of 6, the running sums 5 and 8 leave 0 and 2, so the second one alone sets min_deadline:
// moved on the 1st with 14 days, it gives the 15th. If nothing is left, it is null. The days
// depend on whether the article has a default supplier, not on who delivered.
QJsonValue cpSummary(Database &db, const QJsonObject &doc)
{
    // The used-store tests come first in cpMoves, so a receipt straight into that store counts as
    // a take-back, not as kind 1. The text ends in a where clause, which lets each filter below
    // start with "and".
    QString sql = QString::fromLatin1(cpMoves) +
                  QStringLiteral(
                      "select mv.vsite site_id, s.site_name, mv.art_id, mv.art_number, "
                      "sum(case when kind = 1 then quantity else 0 end) available_q, "
                      "sum(case when kind = 1 and vcus = def_supplier then quantity else 0 end) received_from_def_sup, "
                      "sum(case when kind = 1 and nvl(vcus, 0) <> nvl(def_supplier, 0) then quantity else 0 end) "
                      "received_from_other_sup, "
                      "sum(case when kind = 2 then quantity else 0 end) sell_q, "
                      "sum(case when kind = 3 then quantity else 0 end) return_q, "
                      "min(case when tb.remaining > 0 then date(move_date, '+' || nvl(days, 0) || ' days') end) "
                      "min_deadline "
                      "from mv left join site s on s.site_id = mv.vsite left join tb on tb.tb_id = mv.storemove_id "
                      "where kind > 0");
    QJsonArray binds;
    // Adds a value along with its placeholder, so the list holds just the names present in the
    // text.
    const auto bind = [&binds](const char *name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    };
    // Without a site the summary covers all of them. The filters act on the outer select only;
    // what is left of a take-back is still computed from all moves.
    if (integer(doc.value(QStringLiteral("site"))) > 0) {
        sql += QStringLiteral(" and mv.vsite = :site");
        bind("site", integer(doc.value(QStringLiteral("site"))));
    }
    // An article id takes precedence, and the number is then ignored.
    if (integer(doc.value(QStringLiteral("art_id"))) > 0) {
        sql += QStringLiteral(" and mv.art_id = :art");
        bind("art", integer(doc.value(QStringLiteral("art_id"))));
    } else if (!text(doc.value(QStringLiteral("art_number"))).trimmed().isEmpty()) {
        // Matches the start of the number regardless of case: "ab1" finds AB123.
        sql += QStringLiteral(" and upper(mv.art_number) like upper(:num) || '%'");
        bind("num", text(doc.value(QStringLiteral("art_number"))).trimmed());
    }
    sql += QStringLiteral(" group by mv.vsite, s.site_name, mv.art_id, mv.art_number order by s.site_name, mv.art_number");
    return db.executeQuery(sql, binds);
}

// Has to follow cpMoves directly, since it reads mv and tb, and ends in a blank for the where
// clause. For a take-back avaible_quantity is what is left, for example 2 of 3; other kinds show
// the full quantity. The deadline is filled for every take-back, even one fully returned, unlike
// in the summary.
QString cpDetailColumns()
{
    return QStringLiteral(
        "select mv.record_create_date, t.description movetype, mv.movetype_id, prefix_str(mv.voucher_prefix, "
        "mv.voucher_year, mv.voucher_serial) voucher_number, mv.voucher_id, nvl((select i.inv_id from inv_item i "
        "where i.invitem_id = mv.invitem_id), 0) inv_id, c.cus_name, sup.cus_name suplier_name, mv.quantity, "
        "case when kind = 3 then tb.remaining else mv.quantity end avaible_quantity, "
        "coalesce(fs.name, fc.cus_name) from_placename, coalesce(ts.name, tc.cus_name) to_placename, "
        "null receive_voucher_number, null receive_date, "
        "case when kind = 3 then date(mv.move_date, '+' || nvl(days, 0) || ' days') end deadline "
        "from mv left join movetype t on t.movetype_id = mv.movetype_id left join customer c on c.cus_id = mv.vcus "
        "left join customer sup on sup.cus_id = mv.def_supplier left join stock fs on fs.stock_id = mv.from_stock_id "
        "left join customer fc on fc.cus_id = mv.from_cus_id left join stock ts on ts.stock_id = mv.to_stock_id "
        "left join customer tc on tc.cus_id = mv.to_cus_id left join tb on tb.tb_id = mv.storemove_id ");
}

QJsonValue cpDetail(Database &db, const QJsonObject &doc, bool returnStore)
{
    // The return store list ignores the document's function and is fixed to take-backs.
    const int function = returnStore ? 3 : int(integer(doc.value(QStringLiteral("function"))));
    if (function < 0 || function > 4)
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen mozgás csoport: %1.").arg(function), -20900);
    // Function 0 lists kinds 1 to 4 together; moves of kind 0 are never shown.
    QString sql = QString::fromLatin1(cpMoves) + cpDetailColumns() +
                  QStringLiteral("where mv.vsite = :site and mv.art_id = :art and ") +
                  (function == 0 ? QStringLiteral("kind > 0") : QStringLiteral("kind = %1").arg(function));
    // Drops take-backs that the returns have already used up.
    if (returnStore)
        sql += QStringLiteral(" and tb.remaining > 0");
    sql += QStringLiteral(" order by mv.record_create_date, mv.storemove_id");
    // Both values are always compared, so zero does not stand for all sites or articles as it does
    // in the summary.
    return db.executeQuery(sql, bindList({{"site", integer(doc.value(QStringLiteral("site_id")))},
                                          {"art", integer(doc.value(QStringLiteral("art_id")))}}));
}

void setupChangeParts(AppServer &server)
{
    Database &db = server.database();
    // Gives the read methods one common access rule; the setter is registered apart because it
    // needs the system_params right.
    const auto method = [&server](const char *name, RpcHandler handler) {
        server.registerMethod(QString::fromLatin1(name), anyUser(AnyUser::Lookup, "the exchange parts' settings and stock"),
                              std::move(handler));
    };
    // The handlers keep a reference to the database after this function returns, so it must
    // outlive them.
    method("stock.get_changepart_params", [&db](RpcContext &, const QJsonArray &) { return cpGetParams(db); });
    server.registerMethod(QStringLiteral("stock.set_changepart_params"), anyRightOf({"system_params"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return cpSetParams(db, ctx, cpArg(p)); });
    method("stock.get_changepart_summary",
           [&db](RpcContext &, const QJsonArray &p) { return cpSummary(db, cpArg(p)); });
    method("stock.get_changepart_detail",
           [&db](RpcContext &, const QJsonArray &p) { return cpDetail(db, cpArg(p), false); });
    method("stock.get_changepart_return_store",
           [&db](RpcContext &, const QJsonArray &p) { return cpDetail(db, cpArg(p), true); });
}

} // namespace

// Constructed during static initialisation, handing over the setup function by pointer; nothing
// here calls it directly.
const AreaRegistration changePartsArea("frontoffice_changeparts", &setupChangeParts);

} // namespace qiro::server
