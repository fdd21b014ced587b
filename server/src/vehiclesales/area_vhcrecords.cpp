// The records that accompany a vehicle deal on the reference server: stock financing and
// complaints written and marked deleted or live. Each write checks the vehicle-edit right
// of the record's kind on the server; a new record gets its key and a GUID (stock
// financing also the site of its vehicle's order, a complaint its creation stamp), a
// changed complaint its modification stamp.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>
#include <QUuid>

namespace qiro::server {

namespace {

DatabaseError vrRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// The right of a new-vehicle record, else of a used-vehicle one.
void vrRequireEdit(Database &db, const ProcedureCall &call, bool newVehicle)
{
    requireOneRight(db, call.userId,
                    {newVehicle ? QStringLiteral("ncar_func_edit") : QStringLiteral("ucar_func_edit")});
}

// Whether the stored record of the table belongs to a new-vehicle deal; refused when there
// is no such record.
bool vrStoredOfNewVehicle(Database &db, const QString &table, qint64 id)
{
    const QJsonObject stored = firstRow(
        db, QStringLiteral("select ncar_basic_data_id from %1 where id = :id").arg(table), {{"id", id}});
    if (stored.isEmpty())
        throw vrRefusal(QStringLiteral("Nincs ilyen rekord: {%1}").arg(id));
    return !text(stored.value(QStringLiteral("ncar_basic_data_id"))).isEmpty();
}

QJsonObject vrStockFinancingWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID"));
    const QString ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    qint64 id = integer(call.value("pID"));
    bool newVehicle = !ncar.isEmpty();
    if (!insert)
        newVehicle = vrStoredOfNewVehicle(db, QStringLiteral("vhc_stock_financing"), id);
    vrRequireEdit(db, call, newVehicle);
    const QString order = newVehicle ? ncar : ucar;
    if (insert && order.isEmpty())
        throw vrRefusal(QStringLiteral("Rendelés szám kötelező!"));
    if (!isSet(call.value("pFINANCING_DATE_BEGIN")))
        throw vrRefusal(QStringLiteral("Fin. kezdete kötelező!"));
    const QJsonValue fin = keyOrNull(call.value("pFINANCIER_ID")), begin = call.value("pFINANCING_DATE_BEGIN"),
                     finish = call.value("pFINANCING_DATE_END"), user = keyOrNull(call.value("pUSR_ID")),
                     credit = call.value("pFINANCING_CREDIT_AMOUNT"), cost = call.value("pFINANCING_COST_AMOUNT"),
                     memo = call.value("pMEMO");
    if (insert) {
        id = nextKey(db, "vhc_stock_financing", "id");
        const QJsonObject site = firstRow(
            db, QStringLiteral("select site_id from vehicle_order where cast(basic_data_id as text) = :o"),
            {{"o", order}});
        execute(db,
                QStringLiteral("insert into vhc_stock_financing (id, guid, ncar_basic_data_id, ucar_basic_data_id, "
                               "financier_id, financing_date_begin, financing_date_end, usr_id, "
                               "financing_credit_amount, financing_cost_amount, memo, site_id) values (:id, :g, :n, "
                               ":uc, :fin, :b, :e, :u, :ca, :co, :m, :s)"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"n", newVehicle ? QJsonValue(ncar) : QJsonValue()},
                 {"uc", newVehicle ? QJsonValue() : QJsonValue(ucar)},
                 {"fin", fin},
                 {"b", begin},
                 {"e", finish},
                 {"u", user},
                 {"ca", credit},
                 {"co", cost},
                 {"m", memo},
                 {"s", site.value(QStringLiteral("site_id"))}});
    } else {
        execute(db,
                QStringLiteral("update vhc_stock_financing set financier_id = :fin, financing_date_begin = :b, "
                               "financing_date_end = :e, usr_id = :u, financing_credit_amount = :ca, "
                               "financing_cost_amount = :co, memo = :m where id = :id"),
                {{"fin", fin}, {"b", begin}, {"e", finish}, {"u", user}, {"ca", credit}, {"co", cost}, {"m", memo},
                 {"id", id}});
    }
    const QJsonObject row =
        firstRow(db, QStringLiteral("select id, guid from vhc_stock_financing where id = :id"), {{"id", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

QJsonObject vrComplaintWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID"));
    const QString ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    qint64 id = integer(call.value("pID"));
    bool newVehicle = !ncar.isEmpty();
    if (!insert)
        newVehicle = vrStoredOfNewVehicle(db, QStringLiteral("vhc_complaint"), id);
    vrRequireEdit(db, call, newVehicle);
    if (insert && ncar.isEmpty() && ucar.isEmpty())
        throw vrRefusal(QStringLiteral("Rendelés szám kötelező!"));
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty() || !isSet(call.value("pSTATUS_ID")) ||
        !isSet(call.value("pUSER_ID")))
        throw vrRefusal(QStringLiteral("Megnevezés, státusz és ügyintéző kötelező!"));
    const QString userName = displayNameOf(db, call.userId);
    if (insert) {
        id = nextKey(db, "vhc_complaint", "id");
        execute(db,
                QStringLiteral("insert into vhc_complaint (id, guid, ncar_basic_data_id, ucar_basic_data_id, "
                               "record_create_date, record_create_user_id, record_create_user_name) values (:id, :g, "
                               ":n, :uc, sysdate, :cu, :cn)"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
                 {"uc", ncar.isEmpty() ? QJsonValue(ucar) : QJsonValue()},
                 {"cu", call.userId},
                 {"cn", userName}});
    }
    execute(db,
            QStringLiteral("update vhc_complaint set description = :d, memo = :m, value = :v, status_id = :s, "
                           "user_id = :u, record_modify_date = sysdate, record_modify_user_id = :mu, "
                           "record_modify_user_name = :mn where id = :id"),
            {{"d", call.value("pDESCRIPTION")},
             {"m", call.value("pMEMO")},
             {"v", call.value("pVALUE")},
             {"s", call.value("pSTATUS_ID")},
             {"u", call.value("pUSER_ID")},
             {"mu", call.userId},
             {"mn", userName},
             {"id", id}});
    // The closing data change only when the call carries them.
    if (call.find(QStringLiteral("pRECORD_CLOSE_DATE")))
        execute(db,
                QStringLiteral("update vhc_complaint set record_close_date = :cd, record_close_site_id = :cs, "
                               "record_close_user_id = :cu, record_close_user_name = :cn where id = :id"),
                {{"cd", call.value("pRECORD_CLOSE_DATE")},
                 {"cs", keyOrNull(call.value("pRECORD_CLOSE_SITE_ID"))},
                 {"cu", keyOrNull(call.value("pRECORD_CLOSE_USER_ID"))},
                 {"cn", call.value("pRECORD_CLOSE_USER_NAME")},
                 {"id", id}});
    const QJsonObject row = firstRow(db, QStringLiteral("select id, guid from vhc_complaint where id = :id"), {{"id", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

// Marks a record of the table deleted ("y") or live again.
QJsonObject vrMarkDeleted(Database &db, const ProcedureCall &call, const QString &table)
{
    const qint64 id = integer(call.value("pID"));
    vrRequireEdit(db, call, vrStoredOfNewVehicle(db, table, id));
    const bool deleted = text(call.value("pDELETED")) == QLatin1String("y");
    execute(db, QStringLiteral("update %1 set deleted = :d where id = :id").arg(table),
            {{"d", deleted ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", id}});
    return {};
}

void setupVhcRecords(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_vhc_stock_financing"),
                         [](Database &d, const ProcedureCall &c) { return vrStockFinancingWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_vhc_stock_financing"),
                         [](Database &d, const ProcedureCall &c) { return vrStockFinancingWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("DELETE_vhc_stock_financing"), [](Database &d, const ProcedureCall &c) {
        return vrMarkDeleted(d, c, QStringLiteral("vhc_stock_financing"));
    });
    db.registerProcedure(QStringLiteral("INSERT_vhc_complaint"),
                         [](Database &d, const ProcedureCall &c) { return vrComplaintWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_vhc_complaint"),
                         [](Database &d, const ProcedureCall &c) { return vrComplaintWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("DELETE_VHC_COMPLAINT"), [](Database &d, const ProcedureCall &c) {
        return vrMarkDeleted(d, c, QStringLiteral("vhc_complaint"));
    });
}

} // namespace

const qiro::server::AreaRegistration vhcRecordsArea("vhcrecords", &setupVhcRecords);

} // namespace qiro::server
