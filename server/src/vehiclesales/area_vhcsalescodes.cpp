// The code tables of vehicle sales kept by the common master-data writes: the reasons of
// the sales pipeline and the media and marketing action sources (car_params), the
// financing types and the storing positions (func_car_discount_edit), the vehicle groups
// (ncar_func_edit), the factory statuses (car_params) and the names of their categories
// (func_car_discount_edit). Their writes check
// on the server the right their windows check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// A vehicle group with its name and note in the caller's language; who changed it last is
// the responsible worker the dialog names, stamped with the time.
QJsonObject vscWriteGroup(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    // A language that is missing or not positive falls back to language 1.
    const QJsonValue language = integer(call.value("pLANG")) > 0 ? call.value("pLANG") : QJsonValue(1);
    qint64 id = integer(call.value("pID"));
    if (insert) {
        // The caller's pID is ignored for a new group. Only the key, name, guid and creation stamp
        // are set here; the update below fills the other columns for both paths, so a new editable
        // column needs adding only there.
        id = nextKey(db, "ncar_vehicle_group", "id");
        execute(db,
                QStringLiteral("insert into ncar_vehicle_group (id, name, ncar_vehicle_group_guid, "
                               "record_create_user_id, record_create_date) values (:id, :n, :g, :u, sysdate)"),
                {{"id", id},
                 {"n", call.value("pDESCRIPTION")},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"u", call.userId}});
    } else if (firstRow(db, QStringLiteral("select 1 x from ncar_vehicle_group where id = :id"), {{"id", id}}).isEmpty()) {
        // Refused before anything is written: the update would touch no row, but the insert into
        // params_name would leave a name for a group that does not exist.
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen gépkocsi csoport: {%1}").arg(id), -20900);
    }
    // The responsible worker comes from the caller's pRECORD_MODIFY_USER_ID, while the creator
    // above is the calling user. The group's own name and memo are overwritten whatever the
    // language, so they hold the last text written; the texts by language are in params_name.
    execute(db,
            QStringLiteral("update ncar_vehicle_group set name = :n, memo = :m, ncar_vehicle_group_status_id = :s, "
                           "brand_id = :b, record_modify_user_id = :r, record_modify_date = sysdate where id = :id"),
            {{"n", call.value("pDESCRIPTION")},
             {"m", call.value("pMEMO")},
             {"s", keyOrNull(call.value("pNCAR_VEHICLE_GROUP_STATUS_ID"))},
             {"b", keyOrNull(call.value("pBRAND_ID"))},
             {"r", keyOrNull(call.value("pRECORD_MODIFY_USER_ID"))},
             {"id", id}});
    // Delete and insert together replace the text, whether or not this language had one. The
    // delete must come first or it would remove the new row; other languages keep theirs.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'NCAR_VEHICLE_GROUP' and lang_id = :l and "
                           "record_id = :id"),
            {{"l", language}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "('NCAR_VEHICLE_GROUP', :l, :id, :n, :m)"),
            {{"l", language}, {"id", id}, {"n", call.value("pDESCRIPTION")}, {"m", call.value("pMEMO")}});
    return {{QStringLiteral("pid"), id}};
}

// The name and memo of a record in the caller's language.
void vscWriteNames(Database &db, const char *table, const ProcedureCall &call, qint64 id)
{
    // Checks no right itself, so each caller has to do that before calling. The same fallback to
    // language 1 applies as for groups.
    const QJsonValue language = integer(call.value("plang")) > 0 ? call.value("plang") : QJsonValue(1);
    const QString tableId = QString::fromLatin1(table);
    // The table id is part of the key because record ids repeat between tables: FACTORY_STATUS 3
    // and FACTORY_STATUS_CATEGORY 3 have separate names.
    execute(db, QStringLiteral("delete from params_name where table_id = :t and lang_id = :l and record_id = :id"),
            {{"t", tableId}, {"l", language}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values (:t, "
                           ":l, :id, :n, :m)"),
            {{"t", tableId}, {"l", language}, {"id", id}, {"n", call.value("pdescription")}, {"m", call.value("pmemo")}});
}

// A factory status: its days and deleted mark; the system's code is the server's own and
// no write changes it.
QJsonObject vscWriteFactoryStatus(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, {QStringLiteral("car_params")});
    qint64 id = integer(call.value("pid"));
    if (insert) {
        // A new status starts as a bare row holding its key, and the shared update below gives it
        // its values, so insert and update cannot drift apart in the fields they write.
        id = nextKey(db, "factory_status", "factory_status_id");
        execute(db, QStringLiteral("insert into factory_status (factory_status_id) values (:id)"), {{"id", id}});
    } else if (firstRow(db, QStringLiteral("select 1 x from factory_status where factory_status_id = :id"), {{"id", id}})
                   .isEmpty()) {
        // Stops an unknown id before vscWriteNames could store names for it.
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen gyári státusz: {%1}").arg(id), -20900);
    }
    // Deleting is only a mark: the row stays, with 'y' in deleted, and a pdeleted that isSet does
    // not accept puts null back. The category is not touched here; UPDATE_FACTORY_STATUS_CAT_LINK
    // changes it.
    execute(db,
            QStringLiteral("update factory_status set varhato_atadas = :d, deleted = :x where factory_status_id = :id"),
            {{"d", call.value("pvarhato_atadas")},
             {"x", isSet(call.value("pdeleted")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"id", id}});
    // Runs last, when the id is known to have a row, whether just inserted or found above.
    vscWriteNames(db, "FACTORY_STATUS", call, id);
    return {{QStringLiteral("pid"), id}};
}

void setupVhcSalesCodes(AppServer &server)
{
    Database &db = server.database();
    // Four tables with two verbs make eight procedures; vhc_delay_reason, for example, gets
    // INSERT_VHC_DELAY_REASON and UPDATE_VHC_DELAY_REASON. A further table of the same kind needs
    // only its name in this list.
    for (const char *table : {"vhc_delay_reason", "vhc_delete_reason", "vhc_cancellation_reason", "action_source"}) {
        const QString name = QString::fromLatin1(table).toUpper();
        for (const bool insert : {true, false})
            db.registerProcedure((insert ? QStringLiteral("INSERT_") : QStringLiteral("UPDATE_")) + name, anyRightOf({"car_params"}),
                                 [name, insert](Database &d, const ProcedureCall &call) {
                                     // The handler captures name and insert by value, since it
                                     // runs long after the loop variables are gone. The right is
                                     // named both at registration and here, so a change of right
                                     // has to be made in both places.
                                     requireOneRight(d, call.userId, {QStringLiteral("car_params")});
                                     return d.writeMasterData(call, insert, name);
                                 });
    }
    // The insert and update procedures share one writer and differ only in the flag fixed here.
    // The right is checked inside vscWriteFactoryStatus.
    db.registerProcedure(QStringLiteral("FACTORY_STATUS_INS"), byData("the vehicle parameters' right", {"car_params"}),
                         [](Database &d, const ProcedureCall &call) { return vscWriteFactoryStatus(d, call, true); });
    db.registerProcedure(QStringLiteral("FACTORY_STATUS_UPD"), byData("the vehicle parameters' right", {"car_params"}),
                         [](Database &d, const ProcedureCall &call) { return vscWriteFactoryStatus(d, call, false); });
    // Changes only the name and memo in the caller's language; the category's own record is not
    // written, and the answer is an empty object.
    db.registerProcedure(QStringLiteral("UPDATE_FACTORY_STATUS_CATEGORY"), anyRightOf({"func_car_discount_edit"}), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, {QStringLiteral("func_car_discount_edit")});
        vscWriteNames(d, "FACTORY_STATUS_CATEGORY", call, integer(call.value("pid")));
        return QJsonObject();
    });
    // A status belongs to one category at most: linking moves it, null takes it out.
    db.registerProcedure(
        QStringLiteral("UPDATE_FACTORY_STATUS_CAT_LINK"), anyRightOf({"func_car_discount_edit"}),
        [](Database &d, const ProcedureCall &call) {
            // GET_FACTORY_STATUS reads the category set here: moving a status from category 5 to 6
            // turns its answer from DEALER to SHOWROOM.
            execute(
                d,
                QStringLiteral(
                    "update factory_status set factory_status_category_id = :c where factory_status_id = :s"),
                {{"c", keyOrNull(call.value("pFACTORY_STATUS_CATEGORY_ID"))},
                 {"s", call.value("pFACTORY_STATUS_ID")}});
            return QJsonObject();
        });
    // Each pass registers one verb for three tables, six procedures in all, with insert captured
    // by value in every handler.
    for (const bool insert : {true, false}) {
        const QString verb = insert ? QStringLiteral("INSERT_") : QStringLiteral("UPDATE_");
        // The limit goes to its column, named limit_ as limit is a word of SQL.
        db.registerProcedure(verb + QStringLiteral("NCAR_FINANCE_TYPE"), anyRightOf({"func_car_discount_edit"}), [insert](Database &d, const ProcedureCall &call) {
            requireOneRight(d, call.userId, {QStringLiteral("func_car_discount_edit")});
            // The call is const, so the parameter is renamed in a copy. The match ignores case but
            // needs the whole name, leaving the other parameters as they came.
            ProcedureCall own = call;
            for (ProcedureParam &p : own.params)
                if (p.name.compare(QLatin1String("plimit"), Qt::CaseInsensitive) == 0)
                    p.name = QStringLiteral("plimit_");
            // Must pass the copy; the original call still carries the name plimit.
            return d.writeMasterData(own, insert, QStringLiteral("NCAR_FINANCE_TYPE"));
        });
        // Groups have their own writer instead of writeMasterData because they also keep a name by
        // language and a modification stamp; vscWriteGroup checks the right.
        db.registerProcedure(verb + QStringLiteral("NCAR_VEHICLE_GROUP"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                             [insert](Database &d, const ProcedureCall &call) { return vscWriteGroup(d, call, insert); });
        db.registerProcedure(verb + QStringLiteral("NCAR_STORING_POSITION"), anyRightOf({"func_car_discount_edit"}),
                             [insert](Database &d, const ProcedureCall &call) {
                                 requireOneRight(d, call.userId, {QStringLiteral("func_car_discount_edit")});
                                 return d.writeMasterData(call, insert, QStringLiteral("NCAR_STORING_POSITION"));
                             });
    }
}

} // namespace

// Built during static initialisation, so the setup function is handed over without any explicit
// call in this area.
const qiro::server::AreaRegistration vhcSalesCodesArea("vhcsalescodes", &setupVhcSalesCodes);

} // namespace qiro::server
