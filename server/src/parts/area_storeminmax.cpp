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
#include <QStringList>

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

// The change log of a site's limits, under the site code followed by the part id (the
// history page of the limits dialog reads it so). Made at every start, as the server's
// other change-log triggers are (a schema load drops them all).
void smmInstallChangeLog(Database &db)
{
    static const char *const columns[][2] = {{"min_quantity", "MIN_STORE"},
                                             {"min_service_quantity", "SERVICE_MIN_STORE"},
                                             {"max_quantity", "MAX_STORE"},
                                             {"min_store_value", "MIN_STORE_VALUE"},
                                             {"max_store_value", "MAX_STORE_VALUE"}};
    QStringList watched, changes;
    for (const auto &[column, label] : columns) {
        watched << QLatin1String(column);
        changes << QStringLiteral("CASE WHEN OLD.%1 IS NOT NEW.%1 THEN '%2:' || coalesce(OLD.%1, '') || '<>' || "
                                  "coalesce(NEW.%1, '') || char(10) ELSE '' END")
                       .arg(QLatin1String(column), QLatin1String(label));
    }
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS mixlog_store_min_max_limits"));
    db.exec(QStringLiteral(
                "CREATE TRIGGER mixlog_store_min_max_limits AFTER UPDATE OF %1 ON store_min_max BEGIN "
                "INSERT INTO mixed_log (table_id, record_id, record_guid, mixlog_chgdata, mixlog_chgdate, "
                "mixlog_action, modify_user_name, modify_site_code, ugyint_kontakt_id, terminal_id) "
                "SELECT get_table_id('STORE_MIN_MAX'), NEW.store_min_max_id, (SELECT s.code FROM site s WHERE "
                "s.site_id = NEW.site_id) || NEW.art_id, x.chg, SYSDATE(), 'UPD', mixlog_actor('user'), "
                "mixlog_actor('site'), mixlog_actor('contact'), mixlog_actor('terminal') FROM (SELECT rtrim(%2, "
                "char(10)) AS chg) x WHERE x.chg <> '' AND mixlog_actor('logged') = 1; END")
                .arg(watched.join(QStringLiteral(", ")), changes.join(QStringLiteral(" || "))));
}

void setupStoreMinMax(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("update_store_min_max_numbeer"), anyRightOf({"store_min_max"}), &smmUpdateLimits);
    smmInstallChangeLog(server.database());
}

} // namespace

const AreaRegistration storeMinMaxArea("parts.store_min_max", &setupStoreMinMax);

} // namespace qiro::server
