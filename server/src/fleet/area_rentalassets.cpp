// The rental assets on the reference server: an asset is written with its name and group,
// a vehicle asset with its vehicle; it gets its own order number from the asset prefix when
// it is made; and its fleet period may not end before a lend of it that is still active
// starts. Its accessories are replaced as a whole.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

[[noreturn]] void raRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + message, -20900);
}

QJsonValue raValue(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    return text(v).trimmed().isEmpty() ? QJsonValue() : v;
}

QJsonObject raWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pname")).trimmed();
    if (name.isEmpty())
        raRefuse(QStringLiteral("A megnevezés megadása kötelező!"));
    const qint64 group = integer(call.value("passet_group_id"));
    if (group <= 0 ||
        firstRow(db, QStringLiteral("select 1 x from fa_asset_group where id = :g"), {{"g", group}})
            .isEmpty())
        raRefuse(QStringLiteral("Az állóeszköz csoport megadása kötelező!"));
    const qint64 kind = integer(call.value("passet_kind_id"));
    QJsonValue carGuid = raValue(call, "pcar_guid");
    if (kind == 0 &&
        (carGuid.isNull() ||
         firstRow(db, QStringLiteral("select 1 x from car where car_guid = :g"), {{"g", carGuid}}).isEmpty()))
        raRefuse(QStringLiteral("Gépjármű fajtájú eszközhöz jármű kötelező!"));
    if (kind != 0)
        carGuid = QJsonValue();
    qint64 id = integer(call.value("pid"));
    const QJsonValue validTo = raValue(call, "pValid_to");
    if (!insert && !validTo.isNull()) {
        const QJsonObject late =
            firstRow(db,
                     QStringLiteral(
                         "select l.lend_id from fa_lend l where l.fa_asset_id = :a and l.deleted is null and "
                         "coalesce(l.lend_state_id, 1) < 10 and coalesce(l.out_date, l.start_date) > :v"),
                     {{"a", id}, {"v", validTo}});
        if (!late.isEmpty())
            raRefuse(QStringLiteral("Az eszköz érvényessége nem érhet véget az aktív kölcsönzései előtt"));
    }
    if (insert) {
        const QString prefix =
            text(firstRow(db, QStringLiteral(
                                  "select str_value from system_params where code = 'rent_asset_prefix'"))
                     .value(QStringLiteral("str_value")))
                .trimmed();
        if (prefix.isEmpty())
            raRefuse(QStringLiteral("A rent_asset_prefix rendszerparaméter nincs beállítva"));
        id = nextKey(db, "fa_asset", "fa_asset_id");
        const qint64 serial = integer(firstRow(db,
                                               QStringLiteral("select count(*) + 1 n from fa_asset where "
                                                              "own_order_number like :p || '-%'"),
                                               {{"p", prefix}})
                                          .value(QStringLiteral("n")));
        // The new row with its number and home site; its data as an update writes them.
        execute(
            db,
            QStringLiteral("insert into fa_asset (fa_asset_id, own_order_number, site_id) values (:id, :o, "
                           "self_site())"),
            {{"id", id}, {"o", QStringLiteral("%1-%2").arg(prefix).arg(serial, 4, 10, QLatin1Char('0'))}});
    }
    if (firstRow(db, QStringLiteral("select 1 x from fa_asset where fa_asset_id = :id and deleted is null"),
                 {{"id", id}})
            .isEmpty())
        raRefuse(QStringLiteral("Nincs ilyen eszköz"));
    execute(db,
            QStringLiteral(
                "update fa_asset set name = :n, asset_kind_id = :k, car_guid = :c, asset_group_id = :g, "
                "max_damage = :md, max_damage_percent = :mp, advance = :ad, memo = :m, projectguid = :p, "
                "valid_from = :vf, valid_to = :vt, site_id = coalesce(:s, site_id), beszerz_date = :bd, "
                "beszerz_value = :bv, costcover_id = :cc where fa_asset_id = :id"),
            {{"n", text(call.value("pname"))},
             {"k", kind},
             {"c", carGuid},
             {"g", group},
             {"md", raValue(call, "pmax_damage")},
             {"mp", raValue(call, "pmax_damage_percent")},
             {"ad", raValue(call, "padvance")},
             {"m", raValue(call, "pmemo")},
             {"p", raValue(call, "pPROJECTGUID")},
             {"vf", raValue(call, "pValid_from")},
             {"vt", validTo},
             {"s", raValue(call, "pSITE_ID")},
             {"bd", raValue(call, "pBESZERZ_DATE")},
             {"bv", raValue(call, "pBESZERZ_VALUE")},
             {"cc", raValue(call, "pCOSTCOVER_ID")},
             {"id", id}});
    return insert ? QJsonObject{{QStringLiteral("pid"), id}} : QJsonObject{};
}

QJsonObject raDeleteAccessories(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from fa_asset_accesories where asset_id = :a"),
            {{"a", integer(call.value("pASSET_ID"))}});
    return {};
}

QJsonObject raInsertAccessory(Database &db, const ProcedureCall &call)
{
    const qint64 acc = integer(call.value("pACC_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from accessories where acc_id = :c"), {{"c", acc}}).isEmpty())
        raRefuse(QStringLiteral("Nincs ilyen tartozék"));
    execute(db, QStringLiteral("insert into fa_asset_accesories (asset_id, acc_id) values (:a, :c)"),
            {{"a", integer(call.value("pASSET_ID"))}, {"c", acc}});
    return {};
}

// The list is handed over to the sites by its key, by first-level support only; the
// stand-in keeps no other site, so it checks the user and that the list is there.
QJsonObject raSyncPriceList(Database &db, const ProcedureCall &call)
{
    noteRightAsked();
    if (firstRow(db,
                 QStringLiteral(
                     "select 1 x from usr_data where user_id = :u and is_user_support_level_1 is not null"),
                 {{"u", call.userId}})
            .isEmpty())
        throw SecurityError(
            QStringLiteral("Az árlista szinkronizálása csak első szintű támogatói szerepkörrel lehet"));
    if (firstRow(db, QStringLiteral("select 1 x from fa_price_list where price_list_guid = :g"),
                 {{"g", call.value("pGUID")}})
            .isEmpty())
        raRefuse(QStringLiteral("Nincs ilyen árlista"));
    return {};
}

// A lend's own days of a state that holds the asset (reserved, contracted: start to end;
// released: out to the expected return; received: out to in) inside the period ?2..?3; an
// open end of the period is the other end.
const char *const kLendDays =
    "select coalesce(sum(max(0, julianday(min(date(e), date(coalesce(?3, ?2)))) - julianday(max(date(b), "
    "date(coalesce(?2, ?3)))) + 1)), 0) from (select case when l.lend_state_id in (4, 5) then l.out_date else "
    "l.start_date end b, case l.lend_state_id when 4 then l.expected_date when 5 then l.in_date else l.end_date end "
    "e from fa_lend l where l.fa_asset_id = ?1 and l.lend_state_id in (2, 3, 4, 5)) where b is not null and e is "
    "not null";
// The period's days less those of the asset's temporary removals.
const char *const kDispDays =
    "select max(0, julianday(date(coalesce(?3, ?2))) - julianday(date(coalesce(?2, ?3))) + 1 - coalesce((select "
    "sum(max(0, julianday(min(date(d.date_to), date(coalesce(?3, ?2)))) - julianday(max(date(d.date_from), "
    "date(coalesce(?2, ?3)))) + 1)) from fa_asset_no_disposable d where d.asset_id = ?1), 0))";

void setupRentalAssets(AppServer &server)
{
    Database &db = server.database();
    // The search's day columns over a period (stand-ins of the server's own counts).
    RegisterStatementFunction(db, "GET_ASSET_LEND_DAYS", {3}, QString::fromLatin1(kLendDays));
    RegisterStatementFunction(db, "GET_ASSET_DISP_DAYS", {3}, QString::fromLatin1(kDispDays));
    RegisterStatementFunction(db, "GET_ASSET_USAGE_PERCENT", {3},
                              QStringLiteral("select case when (%1) > 0 then round(100.0 * (%2) / (%1), 2) else 0 "
                                             "end")
                                  .arg(QString::fromLatin1(kDispDays).mid(7), QString::fromLatin1(kLendDays)));
    db.registerProcedure(QStringLiteral("FA_INSERT_ASSET"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return raWrite(d, call, true); });
    db.registerProcedure(QStringLiteral("FA_UPDATE_ASSET"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return raWrite(d, call, false); });
    db.registerProcedure(QStringLiteral("FA_DELETE_ASSET_ACCS"), declaredWrites(), &raDeleteAccessories);
    db.registerProcedure(QStringLiteral("FA_INSERT_ASSET_ACCS"), declaredWrites(), &raInsertAccessory);
    db.registerProcedure(QStringLiteral("FA_SYNC_PRICELIST"),
                         byData("first-level support, checked in the handler"), &raSyncPriceList);
    requireRightsFor(
        db, {{"FA_INSERT_ASSET", {{QStringLiteral("rent_car_new")}}},
             {"FA_UPDATE_ASSET", {{QStringLiteral("rent_car_edit")}}},
             {"FA_DELETE_ASSET_ACCS", {{QStringLiteral("rent_car_new"), QStringLiteral("rent_car_edit")}}},
             {"FA_INSERT_ASSET_ACCS", {{QStringLiteral("rent_car_new"), QStringLiteral("rent_car_edit")}}}});
}

} // namespace
const qiro::server::AreaRegistration rentalAssetsArea("rentalassets", &setupRentalAssets);

} // namespace qiro::server
