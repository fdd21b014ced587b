// The mobility module's settings and services on the reference server: the settings of a
// site (one row, keyed by the site), written whole; the services, one per category, a
// written service replacing the category's earlier one. Changes need "service_params".

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

const QStringList &vdSettingKeys()
{
    static const QStringList keys = [] {
        QStringList k{QStringLiteral("dtp_wt_start"),       QStringLiteral("dtp_wt_stop"),
                      QStringLiteral("time_employment"),    QStringLiteral("next_working_day"),
                      QStringLiteral("last_working_day"),   QStringLiteral("color_open_appointment"),
                      QStringLiteral("color_canceled_appointment"), QStringLiteral("color_classified_appointment"),
                      QStringLiteral("color_reopened_appointment"), QStringLiteral("differens_day")};
        for (const char *day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday"})
            k << QStringLiteral("%1_start").arg(QLatin1String(day)) << QStringLiteral("%1_stop").arg(QLatin1String(day));
        return k;
    }();
    return keys;
}

QJsonValue vdSettings(Database &db, const QJsonArray &p)
{
    return db.executeQuery(QStringLiteral("select id site_id, %1 from volm_default_settings where id = :s")
                               .arg(vdSettingKeys().join(QStringLiteral(", "))),
                           bindList({{"s", integer(p.at(0))}}));
}

void vdWrite(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("service_params")});
    const qint64 site = integer(memberOf(doc, QStringLiteral("site_id")));
    if (site <= 0 || firstRow(db, QStringLiteral("select site_id from site where site_id = :s"), {{"s", site}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen telephely: %1").arg(site), -20900);
    execute(db, QStringLiteral("insert or ignore into volm_default_settings (id) values (:s)"), {{"s", site}});
    // Column names come from the list above, never from the request.
    for (const QString &key : vdSettingKeys()) {
        const QJsonValue value = memberOf(doc, key);
        if (value.isUndefined())
            continue;
        execute(db, QStringLiteral("update volm_default_settings set %1 = :v where id = :s").arg(key),
                {{"v", key == QLatin1String("differens_day") ? QJsonValue(text(value).left(1)) : value}, {"s", site}});
    }
}

// The services in priority order; a service's id is its category.
QJsonValue vdMobilities(Database &db)
{
    return db.executeQuery(QStringLiteral("select category id, category, title, description, priority from "
                                          "volm_mobilities order by priority, category"),
                           QJsonArray());
}

// The priorities numbered 1, 2, ... in their order, so that a move always has a neighbour.
void vdRenumberMobilities(Database &db)
{
    const QList<QJsonObject> rows =
        select(db, QStringLiteral("select category c from volm_mobilities order by coalesce(priority, 0) <= 0, "
                                  "priority, category"));
    for (int i = 0; i < rows.size(); ++i)
        execute(db, QStringLiteral("update volm_mobilities set priority = :p where category = :c"),
                {{"p", i + 1}, {"c", rows.at(i).value(QStringLiteral("c"))}});
}

// Moves the service of the priority one place later ("increase" "y") or earlier; nothing
// at either end.
void vdMoveMobility(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("service_params")});
    inSavepoint(db, QStringLiteral("volm_move"), [&] {
        vdRenumberMobilities(db);
        const qint64 from = integer(memberOf(doc, QStringLiteral("priority")));
        const qint64 to = text(memberOf(doc, QStringLiteral("increase"))) == u"y" ? from + 1 : from - 1;
        const qint64 count =
            integer(firstRow(db, QStringLiteral("select count(*) n from volm_mobilities")).value(QStringLiteral("n")));
        if (from < 1 || from > count || to < 1 || to > count)
            return;
        execute(db,
                QStringLiteral("update volm_mobilities set priority = case priority when :f then :t else :f end where "
                               "priority in (:f, :t)"),
                {{"f", from}, {"t", to}});
    });
}

void vdDeleteMobility(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("service_params")});
    inSavepoint(db, QStringLiteral("volm_delete"), [&] {
        execute(db, QStringLiteral("delete from volm_mobilities where category = :c"),
                {{"c", text(memberOf(doc, QStringLiteral("guid")))}});
        vdRenumberMobilities(db);
    });
}

void vdWriteMobility(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("service_params")});
    const QString category = text(memberOf(doc, QStringLiteral("category"))).trimmed();
    if (category.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A típus kötelező."), -20900);
    execute(db,
            QStringLiteral("insert into volm_mobilities (category, title, description, priority) values (:c, :t, :d, :p) "
                           "on conflict(category) do update set title = excluded.title, description = "
                           "excluded.description, priority = excluded.priority"),
            {{"c", category},
             {"t", text(memberOf(doc, QStringLiteral("title"))).left(40)},
             {"d", text(memberOf(doc, QStringLiteral("description"))).left(40)},
             {"p", memberOf(doc, QStringLiteral("priority")).isUndefined() ? QJsonValue()
                                                                            : memberOf(doc, QStringLiteral("priority"))}});
    // A service without a priority of its own comes last.
    execute(db,
            QStringLiteral("update volm_mobilities set priority = (select coalesce(max(priority), 0) + 1 from "
                           "volm_mobilities) where category = :c and coalesce(priority, 0) <= 0"),
            {{"c", category}});
}

void setupServiceAdminVolm(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("VolmInterface.get_volm_default_settings"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return vdSettings(db, p); });
    server.registerMethod(QStringLiteral("VolmInterface.write_volm_default"), byData("the service parameters' right", {"service_params"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        vdWrite(db, ctx, p.at(0).toObject());
        return QJsonValue(true);
    });
    server.registerMethod(QStringLiteral("VolmInterface.get_volm_mobilities"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return vdMobilities(db); });
    server.registerMethod(QStringLiteral("VolmInterface.write_volm_mobilities_priorty"), byData("the service parameters' right", {"service_params"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              vdMoveMobility(db, ctx, p.at(0).toObject());
                              return QJsonValue(true);
                          });
    server.registerMethod(QStringLiteral("VolmInterface.delete_volm_mobilities"), byData("the service parameters' right", {"service_params"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              vdDeleteMobility(db, ctx, p.at(0).toObject());
                              return QJsonValue(true);
                          });
    server.registerMethod(QStringLiteral("VolmInterface.write_volm_mobilities"), byData("the service parameters' right", {"service_params"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              vdWriteMobility(db, ctx, p.at(0).toObject());
                              return QJsonValue(true);
                          });
}

const AreaRegistration serviceAdminVolmArea("serviceadmin_volm", &setupServiceAdminVolm);

} // namespace

} // namespace qiro::server
