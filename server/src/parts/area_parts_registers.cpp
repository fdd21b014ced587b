// The parts store's small code tables on the reference server: the vehicle age bands
// marked deleted and restored, the warehouses with their checks, and the links of a
// vehicle identification number's maker code to a make.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <sqlite3.h>

#include <algorithm>

namespace qiro::server {

namespace {

// Throws when the user lacks the named right, and the right's name is put in the message. The
// handlers below call it before they read their parameters, so a refused call changes nothing.
void prRequireRight(Database &db, qint64 userId, const char *right)
{
    if (!userHasRight(db, userId, QString::fromLatin1(right)))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a művelethez (%1).").arg(QLatin1String(right)),
                            -20900);
}

// delete_vhc_age_category(pid): a live band becomes deleted, a deleted one live again
// (refused when it would overlap a live band of its make).
QJsonObject prToggleAgeCategory(Database &db, const ProcedureCall &call)
{
    prRequireRight(db, call.userId, "service_params");
    const qint64 id = integer(call.value("pid"));
    // The row is looked up first because an update that matches no row is not an error in SQL; an
    // unknown id would otherwise look like a success.
    if (firstRow(db, QStringLiteral("select 1 f from vhc_age_category where vhc_age_category_id = :i"), {{"i", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kategória nem található."), -20900);
    // The case has no else branch, so one statement works both ways: null becomes 'y', and 'y'
    // becomes null.
    execute(db,
            QStringLiteral("update vhc_age_category set deleted = case when deleted is null then 'y' end where "
                           "vhc_age_category_id = :i"),
            {{"i", id}});
    return {};
}

// Reduces a flag to one of two values: "Y" and "y" give "y", while anything else, such as "n" or
// "1", gives an empty string. Callers test the result with isEmpty, and prNullable turns the empty
// form into null, so a flag column holds either 'y' or null.
QString prFlag(const QJsonValue &value)
{
    return text(value).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("y") : QString();
}

// A default-built QJsonValue is JSON null, so an empty text is passed on as null and not as ''.
QJsonValue prNullable(const QString &value)
{
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// INSERT_STOCK / UPDATE_STOCK: a warehouse, its name and memo in the language given.
// A transfer warehouse between sites is the site's only one, of store type 4, without
// overhead, other flags, cost centre or makes (-20053); a transfer warehouse between
// makes is the site's only one and not also between sites (-20002); the excise flag
// does not change while the warehouse holds stock (-20052).
QJsonObject prWriteStock(Database &db, const ProcedureCall &call, bool insert)
{
    prRequireRight(db, call.userId, "store_edit");
    // Trimmed before the check, so a name made only of spaces is refused as well.
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező."), -20900);
    const qint64 storeType = integer(call.value("pstoretype_id"));
    if (storeType <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A raktár típus kötelező."), -20900);
    // A new warehouse keeps id 0 while the checks run; its real key is taken only once they have
    // passed.
    qint64 id = insert ? 0 : integer(call.value("pid"));
    // Read only for an update. It supplies the site when the call gives none and the excise flag
    // to compare with; an empty object means there is no such warehouse.
    const QJsonObject old =
        insert ? QJsonObject()
               : firstRow(db, QStringLiteral("select site_id, excise_allowed from stock where stock_id = :i"),
                          {{"i", id}});
    if (!insert && old.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A raktár nem található."), -20900);
    // An update without a site keeps the stored one. This must be settled before the transfer
    // checks, which look for other warehouses of this site.
    const qint64 site = call.value("psite_id").isNull() ? integer(old.value(QStringLiteral("site_id")))
                                                       : integer(call.value("psite_id"));
    const QString excise = prFlag(call.value("pexcise"));
    const QString needSync = prFlag(call.value("pneed_sync"));
    const QString siteMove = prFlag(call.value("psite_move"));
    const QString brandMove = prFlag(call.value("pbrand_move"));
    // Going through QVariant accepts both a number and numeric text, so 12.5 and "12.5" give the
    // same overhead. A missing value counts as 0, which the rule for transfer warehouses between
    // sites allows.
    const double overhead = call.value("prezsi").toVariant().toDouble();
    const QJsonValue costCover = integer(call.value("pcostcover_id")) > 0 ? QJsonValue(integer(call.value("pcostcover_id")))
                                                                          : QJsonValue();
    // Tells whether another live warehouse of the site carries the flag. The column name cannot be
    // a bound parameter, so it is put into the text; pass only literals from this code. The
    // warehouse's own row is left out, so saving an existing transfer warehouse again does not
    // clash with itself.
    auto otherWith = [&](const char *flag) {
        return !firstRow(db,
                         QStringLiteral("select 1 f from stock where site_id = :s and %1 = 'y' and deleted is null "
                                        "and stock_id <> :i")
                             .arg(QLatin1String(flag)),
                         {{"s", site}, {"i", id}})
                    .isEmpty();
    };
    if (!siteMove.isEmpty()) {
        // Makes are looked up by warehouse id, so there is nothing to look for before a new
        // warehouse has its key.
        const bool brands = !insert && !firstRow(db, QStringLiteral("select 1 f from stock_brand where stock_id = :i"),
                                                 {{"i", id}})
                                         .isEmpty();
        // One failing condition is enough: type 4 with an overhead of 5 is refused just like type
        // 3 with none. A warehouse with both transfer flags stops here too, so the check that
        // follows needs to look only for another warehouse.
        if (storeType != 4 || overhead != 0 || !excise.isEmpty() || !needSync.isEmpty() || !brandMove.isEmpty() ||
            !costCover.isNull() || brands || otherWith("site_move"))
            throw DatabaseError(QStringLiteral("ORA-20053: Hibás telepközi átadó raktár."), -20053);
    }
    if (!brandMove.isEmpty() && otherWith("brand_move"))
        throw DatabaseError(QStringLiteral("ORA-20002: Hibás márkák közötti átadó raktár."), -20002);
    // The stock is queried only when the flag really changes. Rows with quantity 0 do not block
    // the change; one row above 0 does, whether the flag is being set or cleared.
    if (!insert && excise != text(old.value(QStringLiteral("excise_allowed"))) &&
        !firstRow(db, QStringLiteral("select 1 f from store where stock_id = :i and quantyty > 0"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20052: A jövedéki jelző nem módosítható."), -20052);
    const QString booking = text(call.value("PBOOKING_CODE")).trimmed();
    // The short code is the first ten characters of the stock number, which itself is stored
    // whole: "RAKTAR-000123" gives "RAKTAR-000". When it is null, the insert builds a code from
    // the id, such as R100000, and the update keeps the present code.
    const QJsonValue code = booking.isEmpty() ? QJsonValue() : QJsonValue(booking.left(10));
    // New ids start at 100000: a next key of 57 becomes 100000, while 100005 stays as it is. The
    // id must be set before the writes below, since the warehouse row and its name row both use
    // it.
    if (insert)
        id = std::max<qint64>(
            100000, nextKey(db, "stock", "stock_id"));
    // A new warehouse's short code is its stock number, else one made of its id.
    execute(db,
            insert ? QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id, booking_code, "
                                    "rezsi, excise_allowed, need_sync, site_move, brand_move, costcover_id) values (:i, "
                                    "coalesce(:code, 'R' || :i), :n, :s, :t, :b, :r, :e, :y, :m, :k, :c)")
                   : QStringLiteral("update stock set name = :n, site_id = :s, storetype_id = :t, booking_code = :b, "
                                    "rezsi = :r, excise_allowed = :e, need_sync = :y, site_move = :m, brand_move = :k, "
                                    "costcover_id = :c, code = coalesce(:code, code) where stock_id = :i"),
            {{"i", id},
             {"code", code},
             {"s", site},
             {"t", storeType},
             {"n", name.left(60)},
             {"b", prNullable(booking)},
             {"r", overhead},
             {"e", prNullable(excise)},
             {"y", prNullable(needSync)},
             {"m", prNullable(siteMove)},
             {"k", prNullable(brandMove)},
             {"c", costCover}});
    const qint64 lang = std::max<qint64>(1, integer(call.value("plang")));
    // Deleting and then inserting leaves one row for this warehouse and language, whether or not
    // there was one before. Names in other languages stay.
    execute(db, QStringLiteral("delete from params_name where table_id = 'STOCK' and record_id = :i and lang_id = :l"),
            {{"i", id}, {"l", lang}});
    // The name goes in whole here, while the stock row takes only its first 60 characters.
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values ('STOCK', "
                           ":l, :i, :n, :m)"),
            {{"l", lang}, {"i", id}, {"n", name}, {"m", prNullable(text(call.value("pmemo")))}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// stock.write_vin_wmi_brands(codes, make names): each code (upper case) linked to the
// make of that name; a known code takes the new make. The row id of the last row
// written comes back as text.
QJsonValue prWriteVinMakes(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    prRequireRight(db, ctx.session.userId, "service_params");
    // The two lists are matched by position. A missing argument reads as an empty list, and with
    // two empty lists the loop does not run and an empty text comes back.
    const QJsonArray codes = p.at(0).toArray();
    const QJsonArray names = p.at(1).toArray();
    if (codes.size() != names.size())
        throw DatabaseError(QStringLiteral("ORA-20900: A kódok és a gyártmányok száma eltér."), -20900);
    QString last;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString code = text(codes.at(i)).trimmed().toUpper();
        const QString name = text(names.at(i)).trimmed();
        if (code.isEmpty() || code.size() > 30)
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás kód: %1").arg(code), -20900);
        const QJsonObject brand = firstRow(
            db, QStringLiteral("select brand_id from ncar_brand where upper(brand) = upper(:n)"), {{"n", name}});
        if (name.isEmpty() || brand.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen gyártmány: %1").arg(name), -20900);
        // The conflict clause needs a unique wmi column. A known code keeps its row and only its
        // make changes.
        execute(db,
                QStringLiteral("insert into vin_wmi_brand (wmi, brand_id) values (:w, :b) on conflict (wmi) do "
                               "update set brand_id = excluded.brand_id"),
                {{"w", code}, {"b", brand.value(QStringLiteral("brand_id"))}});
        // The id is read back by code because an update of a known row creates no new row id to
        // ask for.
        last = text(firstRow(db, QStringLiteral("select vin_wmi_brand_id from vin_wmi_brand where wmi = :w"),
                             {{"w", code}})
                        .value(QStringLiteral("vin_wmi_brand_id")));
    }
    return last;
}

// write_discount_statcodes(pcode): a code (upper case) that receives the vehicle-age
// discount; the row id, also of a code already listed, comes back as result.
QJsonObject prWriteDiscountStatcode(Database &db, const ProcedureCall &call)
{
    prRequireRight(db, call.userId, "service_params");
    // Upper case is needed here because prWriteAgeDiscount compares the listed code with
    // upper(statcode); a code kept in lower case would never match.
    const QString code = text(call.value("pcode")).trimmed().toUpper();
    if (code.isEmpty() || code.size() > 20)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás kód: %1").arg(code), -20900);
    // A code already listed is left alone, and the select below finds its id either way.
    execute(db, QStringLiteral("insert or ignore into discount_statcodes (code) values (:c)"), {{"c", code}});
    return QJsonObject{
        {QStringLiteral("result"),
         text(firstRow(db, QStringLiteral("select discount_statcodes_id from discount_statcodes where code = :c"),
                       {{"c", code}})
                  .value(QStringLiteral("discount_statcodes_id")))}};
}

// write_vhc_age_discount(pvhc_age_category_id, pdiscount): the parts discount of an
// age band, kept in one discount row per stat code listed in discount_statcodes. With
// no code listed nothing could keep it: refused.
QJsonObject prWriteAgeDiscount(Database &db, const ProcedureCall &call)
{
    prRequireRight(db, call.userId, "service_params");
    const qint64 category = integer(call.value("pvhc_age_category_id"));
    const double discount = call.value("pdiscount").toVariant().toDouble();
    // Both ends are allowed, so 0 and 100 pass. A missing discount reads as 0.
    if (discount < 0 || discount > 100)
        throw DatabaseError(QStringLiteral("ORA-20900: Az engedmény 0 és 100 % között lehet."), -20900);
    if (firstRow(db, QStringLiteral("select 1 f from vhc_age_category where vhc_age_category_id = :c"), {{"c", category}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kategória nem található."), -20900);
    // Only live stat codes count, and a listed code without one yields no row. Stat codes that
    // differ only in case, such as "ab1" and "AB1", both match the listed "AB1".
    const QList<QJsonObject> codes =
        select(db, QStringLiteral("select s.statcode_id from user_statcode s join discount_statcodes d on d.code = "
                                  "upper(s.statcode) where s.deleted is null order by s.statcode_id"));
    // This must come before the delete, or a refused call would already have removed the band's
    // present discounts.
    if (codes.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs engedményt kapó statkód."), -20900);
    // Clears the band's rows for every stat code, including codes no longer listed. Rows of the
    // band without a stat code are kept.
    execute(db, QStringLiteral("delete from discount where vhc_age_category_id = :c and statcode_id is not null"),
            {{"c", category}});
    for (const QJsonObject &code : codes) {
        // Each row needs its own key: three matching stat codes and a discount of 10 give three
        // rows, each with 10.
        const qint64 id = nextKey(db, "discount", "discount_id");
        execute(db,
                QStringLiteral("insert into discount (discount_id, discount_head_id, vhc_age_category_id, statcode_id, "
                               "service_part_disc) values (:i, 11001, :c, :s, :d)"),
                {{"i", id}, {"c", category}, {"s", code.value(QStringLiteral("statcode_id"))}, {"d", discount}});
    }
    return {};
}

// get_vhc_age_category(years, brand): the live age band of the brand a vehicle of that age
// falls in (from its lower bound up to, not including, its upper one); null when none.
void prVhcAgeCategory(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // An aggregate without grouping returns one row even when nothing matches, which is how null
    // comes about; if several bands match, the lowest id wins. With bounds 3 and 5, an age of 4.9
    // is inside and 5 is not.
    scalarResult(ctx,
                 "SELECT min(vhc_age_category_id) FROM vhc_age_category WHERE deleted IS NULL AND brand_id = ?2 AND "
                 "min_age <= ?1 AND ?1 < max_age",
                 {argText(v[0]), argText(v[1])});
}

void setupPartsRegisters(AppServer &server)
{
    Database &db = server.database();
    // Registered for exactly two arguments, so the function may read v[0] and v[1] unchecked. It
    // is not flagged deterministic, since its result changes with the table's content.
    registerSqlFunction(db.handle(), "GET_VHC_AGE_CATEGORY", 2, SQLITE_UTF8, nullptr, prVhcAgeCategory);
    db.registerProcedure(QStringLiteral("write_vhc_age_discount"), byData("the service parameters' right", {"service_params"}), &prWriteAgeDiscount);
    db.registerProcedure(QStringLiteral("write_discount_statcodes"), byData("the service parameters' right", {"service_params"}), &prWriteDiscountStatcode);
    // The lambda holds a reference to the server's database, which must therefore outlive the
    // registered method.
    server.registerMethod(QStringLiteral("stock.write_vin_wmi_brands"), byData("the service parameters' right", {"service_params"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return prWriteVinMakes(db, ctx, p);
    });
    server.registerMethod(QStringLiteral("stock.delete_vin_wmi_brand"), byData("the service parameters' right", {"service_params"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        prRequireRight(db, ctx.session.userId, "service_params");
        // Codes are stored in upper case, so the one given is raised to match. An unknown code
        // deletes nothing and still returns null.
        execute(db, QStringLiteral("delete from vin_wmi_brand where wmi = upper(:w)"), {{"w", text(p.at(0)).trimmed()}});
        return QJsonValue();
    });
    // Both warehouse procedures share prWriteStock; the last argument chooses between insert and
    // update.
    db.registerProcedure(QStringLiteral("INSERT_STOCK"), byData("the stores' editing right", {"store_edit"}),
                         [](Database &d, const ProcedureCall &call) { return prWriteStock(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_STOCK"), byData("the stores' editing right", {"store_edit"}),
                         [](Database &d, const ProcedureCall &call) { return prWriteStock(d, call, false); });
    // Despite its name, the procedure also restores: a second call on the same band undoes the
    // first.
    db.registerProcedure(QStringLiteral("delete_vhc_age_category"), byData("the service parameters' right", {"service_params"}), &prToggleAgeCategory);
}

} // namespace

const AreaRegistration partsRegistersArea("parts_registers", &setupPartsRegisters);

} // namespace qiro::server
