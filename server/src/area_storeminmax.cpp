// The minimum and maximum stock of a part at the installation's own site, as the part
// window's limits dialog writes them: update_store_min_max_numbeer changes the site's
// row (the first store row of the part at the site) with the quantities and their
// values. The right "store_min_max" is checked here as well as in the window, and a
// maximum below the minimum or the service minimum is refused, so no client can store
// limits the order proposal would misread.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

double smmNumber(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    return text(v).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QJsonObject smmUpdateLimits(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("store_min_max")});
    const qint64 part = integer(call.value("part_id"));
    const double minimum = smmNumber(call.value("pmin_store"));
    const double serviceMinimum = smmNumber(call.value("pservice_min_store"));
    const double maximum = smmNumber(call.value("pmax_store"));
    if (part <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Hiányzó cikk"), -20900);
    if (maximum < minimum || maximum < serviceMinimum)
        throw DatabaseError(QStringLiteral("ORA-20900: A maximum nem lehet kisebb a minimumnál"), -20900);
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select min(store_min_max_id) id from store_min_max "
                                                    "where art_id = :a and site_id = self_site()"),
                                     {{"a", part}});
    const qint64 id = integer(row.value(QStringLiteral("id")));
    if (id <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A telephelyen nincs minimum-maximum sor a cikkhez"), -20900);
    // pgroup_null asks that limits kept for the part's group give way to the part's
    // own; the reference server keeps limits per part only, so there is nothing to clear.
    execute(db,
            QStringLiteral("update store_min_max set min_quantity = :mn, min_service_quantity = :smn, "
                           "max_quantity = :mx, min_store_value = :mnv, max_store_value = :mxv "
                           "where store_min_max_id = :id"),
            {{"mn", minimum},
             {"smn", serviceMinimum},
             {"mx", maximum},
             {"mnv", smmNumber(call.value("pMIN_STORE_VALUE"))},
             {"mxv", smmNumber(call.value("pMAX_STORE_VALUE"))},
             {"id", id}});
    return QJsonObject{};
}

void setupStoreMinMax(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("update_store_min_max_numbeer"), &smmUpdateLimits);
}

} // namespace

const AreaRegistration storeMinMaxArea("parts.store_min_max", &setupStoreMinMax);

} // namespace qiro::server
