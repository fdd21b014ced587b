// The used-vehicle equipment catalogue on the reference server: its items written by
// name and code, and an item added to a used vehicle's equipment list.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// The trimmed name, refused when empty or already the name of another item (any case).
QString uoName(Database &db, const ProcedureCall &call, qint64 ownId)
{
    const QString name = text(call.value("poptions_name")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező."), -20900);
    const QJsonObject other = firstRow(db,
                                       QStringLiteral("select id from ucar_options_def where name_key = :k and id <> :id"),
                                       {{"k", name.toUpper()}, {"id", ownId}});
    if (!other.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ilyen felszereltség már van: %1").arg(name), -20900);
    return name;
}

// UCAR_OPTIONS_DEF_INS: a new catalogue item; its id in pid.
QJsonObject uoInsert(Database &db, const ProcedureCall &call)
{
    const QString name = uoName(db, call, 0);
    const qint64 id = nextKey(db, "ucar_options_def", "id");
    execute(db,
            QStringLiteral("insert into ucar_options_def (id, options_name, options_code, name_key) "
                           "values (:id, :n, :c, :k)"),
            {{"id", id}, {"n", name}, {"c", text(call.value("poptions_code")).trimmed()}, {"k", name.toUpper()}});
    return {{QStringLiteral("pid"), id}};
}

// UCAR_OPTIONS_DEF_UPD: an item's name and code.
QJsonObject uoUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    const QString name = uoName(db, call, id);
    execute(db,
            QStringLiteral("update ucar_options_def set options_name = :n, options_code = :c, name_key = :k "
                           "where id = :id"),
            {{"id", id}, {"n", name}, {"c", text(call.value("poptions_code")).trimmed()}, {"k", name.toUpper()}});
    return {};
}

// UCAR_OPTIONS_INS: the item as the next equipment line of the used vehicle.
QJsonObject uoAddToVehicle(Database &db, const ProcedureCall &call)
{
    const QString card = text(call.value("pbasic_data_id"));
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where basic_data_id = :b and new_used_flag = 'used'"),
                 {{"b", card}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen használt jármű karton: %1").arg(card), -20900);
    const QString name = text(call.value("poptions_name")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező."), -20900);
    const qint64 line = integer(firstRow(db,
                                         QStringLiteral("select coalesce(max(line_no), 0) + 1 n from ucar_equipment "
                                                        "where basic_data_id = :b"),
                                         {{"b", card}})
                                    .value(QStringLiteral("n")));
    execute(db, QStringLiteral("insert into ucar_equipment (basic_data_id, line_no, extra_string) values (:b, :l, :n)"),
            {{"b", card}, {"l", line}, {"n", name}});
    return {};
}

// UCAR_OPTIONS_DEF_DEL: the catalogue item removed (items are not kept as deleted).
QJsonObject uoDelete(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from ucar_options_def where id = :id"), {{"id", integer(call.value("pID"))}});
    return {};
}

void setupUcarOptions(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("UCAR_OPTIONS_DEF_INS"), anyRightOf({"car_params"}), &uoInsert);
    db.registerProcedure(QStringLiteral("UCAR_OPTIONS_DEF_UPD"), anyRightOf({"car_params"}), &uoUpdate);
    db.registerProcedure(QStringLiteral("UCAR_OPTIONS_INS"), anyRightOf({"ucar_func_edit"}), &uoAddToVehicle);
    db.registerProcedure(QStringLiteral("UCAR_OPTIONS_DEF_DEL"), anyRightOf({"car_params"}), &uoDelete);
}

} // namespace

const qiro::server::AreaRegistration ucarOptionsArea("ucaroptions", &setupUcarOptions);

} // namespace qiro::server
