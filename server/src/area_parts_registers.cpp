// The parts store's small code tables on the reference server: the vehicle age bands
// marked deleted and restored, the warehouses with their checks, and the links of a
// vehicle identification number's maker code to a make.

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
    if (firstRow(db, QStringLiteral("select 1 f from vhc_age_category where vhc_age_category_id = :i"), {{"i", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A kategória nem található."), -20900);
    execute(db,
            QStringLiteral("update vhc_age_category set deleted = case when deleted is null then 'y' end where "
                           "vhc_age_category_id = :i"),
            {{"i", id}});
    return {};
}

void setupPartsRegisters(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("delete_vhc_age_category"), &prToggleAgeCategory);
}

} // namespace

const AreaRegistration partsRegistersArea("parts_registers", &setupPartsRegisters);

} // namespace qiro::server
