// The dealer's description and remark of a status of the manufacturer's ordering system,
// in the caller's language. Codes and the manufacturer's names come with the interface and
// stay as they are. Needs car_params.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

QJsonObject vsUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("car_params")});
    const qint64 id = integer(call.value("pid"));
    const qint64 language = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    if (firstRow(db, QStringLiteral("select 1 x from vistastatus where vistastatus_id = :id"), {{"id", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen VISTA státusz: {%1}").arg(id), -20900);
    const QString description = text(call.value("pdescription")).trimmed();
    if (description.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Description required!"), -20900);
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'VISTASTATUS' and lang_id = :l and record_id = :id"),
            {{"l", language}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "('VISTASTATUS', :l, :id, :d, :m)"),
            {{"l", language}, {"id", id}, {"d", description.left(40)}, {"m", call.value("pmemo")}});
    return {{QStringLiteral("pid"), id}};
}

void setupVistaStatus(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("UPDATE_VISTASTATUS"), anyRightOf({"car_params"}), vsUpdate);
}

} // namespace

const qiro::server::AreaRegistration vistaStatusArea("vistastatus", &setupVistaStatus);

} // namespace qiro::server
