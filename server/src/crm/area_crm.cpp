// CRM foundations on the server: the task type list, the values of the editable
// lists, the CSI and data-protection lists of the partner card, and the SQL functions
// the CRM queries use (system_str_value, def_language).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

QJsonValue crmFlag(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

// system_num_value(code[, brand]): the number value of the system parameter; with a make,
// the make's own value when it has one.
void crmSystemNumValue(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    if (argc < 2 || sqlite3_value_type(v[1]) == SQLITE_NULL) {
        scalarResult(ctx, "SELECT num_value FROM system_params WHERE code = ?1", {argText(v[0])});
        return;
    }
    scalarResult(ctx,
                 "SELECT coalesce((SELECT pb.num_value FROM system_params_brand pb WHERE pb.param_id = p.param_id "
                 "AND pb.brand_id = ?2 AND pb.site_id = 0), p.num_value) FROM system_params p WHERE p.code = ?1",
                 {argText(v[0]), argText(v[1])});
}

void crmDefLanguage(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, 1);
}

QJsonObject crmInsertUserData(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("puser_data_type_id"));
    if (integer(firstRow(db, QStringLiteral("select count(*) n from user_data_type where user_data_type_id = :t"),
                         {{"t", type}})
                    .value(QStringLiteral("n"))) == 0)
        throw DatabaseError(QStringLiteral("insert_user_data: unknown list type"), -20001);
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select USER_DATA_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    execute(db,
            QStringLiteral("insert into user_data (user_data_id, user_data_type_id, data_str, memo, deleted) "
                           "values (:i, :t, :s, :m, :d)"),
            {{"i", id},
             {"t", type},
             {"s", call.value("pdata_str")},
             {"m", call.value("pmemo")},
             {"d", crmFlag(call.value("pdeleted"))}});
    return {{QStringLiteral("pid"), id}};
}

QJsonObject crmUpdateUserData(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select user_data_id from user_data where user_data_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("update_user_data: no such value"), -20001);
    // The memo and the deleted flag change only when the call names them.
    execute(db,
            QStringLiteral("update user_data set data_str = :s, memo = case when :hm = 1 then :m else memo end, "
                           "deleted = case when :hd = 1 then :d else deleted end where user_data_id = :i"),
            {{"i", id},
             {"s", call.value("pdata_str")},
             {"hm", call.find(QStringLiteral("pmemo")) ? 1 : 0},
             {"m", call.value("pmemo")},
             {"hd", call.find(QStringLiteral("pdeleted")) ? 1 : 0},
             {"d", crmFlag(call.value("pdeleted"))}});
    return {{QStringLiteral("pid"), id}};
}

QJsonValue crmTaskTypes(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    QString sql = QStringLiteral(
        "select t.task_type_id, coalesce(paramsname('TASK_TYPE', 1, t.task_type_id), t.description) DESCRIPTION, "
        "t.null_type, t.color, t.tasktype_type_id, t.cat_color, c.color category_color, t.deleted, t.system_type, t.memo "
        "from task_type t left join tasktype_type c on c.tasktype_type_id = t.tasktype_type_id where 1 = 1");
    QJsonArray binds;
    QJsonValue id;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key().compare(QLatin1String("pid"), Qt::CaseInsensitive) == 0)
            id = it.value();
    }
    const bool onlyLive = doc.contains(QStringLiteral("deleted"));
    if (!id.isNull() && !id.isUndefined()) {
        sql += QStringLiteral(" and t.task_type_id = :id");
        binds = bindList({{"id", integer(id)}});
    } else if (onlyLive) {
        sql += QStringLiteral(" and t.deleted is null");
    }
    sql += QStringLiteral(" order by 2");
    return db.executeQuery(sql, binds);
}

void setupCrm(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    for (const int arguments : {1, 2})
        registerSqlFunction(handle, "SYSTEM_NUM_VALUE", arguments, SQLITE_UTF8, nullptr, crmSystemNumValue);
    registerSqlFunction(handle, "DEF_LANGUAGE", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        crmDefLanguage);
    db.registerProcedure(QStringLiteral("insert_user_data"), anyRightOf({"cus_params"}), &crmInsertUserData);
    db.registerProcedure(QStringLiteral("update_user_data"), anyRightOf({"cus_params"}), &crmUpdateUserData);
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_tasktype"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return crmTaskTypes(db, p); });
    const std::pair<const char *, const char *> lists[] = {
        {"PartyInterface.get_customer_csi_category", "customer_csi_category"},
        {"PartyInterface.get_customer_csi_branch", "customer_csi_branch"},
        {"PartyInterface.get_customer_gdpr_channel", "customer_gdpr_channel"}};
    for (const auto &[method, table] : lists) {
        const QString sql = QStringLiteral("select id, description as name from %1 order by id").arg(QLatin1String(table));
        server.registerMethod(QString::fromLatin1(method), anyUser(AnyUser::Lookup),
                              [&db, sql](RpcContext &, const QJsonArray &) { return QJsonValue(db.executeQuery(sql, {})); });
    }
    server.registerMethod(QStringLiteral("PartyInterface.get_customer_csi_data"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        QJsonValue partner;
        QString deletedFlag;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key().compare(QLatin1String("partner_id"), Qt::CaseInsensitive) == 0 ||
                it.key().compare(QLatin1String("customer_id"), Qt::CaseInsensitive) == 0)
                partner = it.value();
            if (it.key().compare(QLatin1String("deleted_flag"), Qt::CaseInsensitive) == 0)
                deletedFlag = it.value().toString();
        }
        if (integer(partner) <= 0)
            throw RpcError(QStringLiteral("get_customer_csi_data: partner_id is missing"));
        // Deleted surveys only on request ("Y": all of them).
        return QJsonValue(db.executeQuery(
            QStringLiteral("select d.id, d.guid, d.partner_id, d.partner_id customer_id, cu.cus_name customer_name, "
                           "d.category_id, c.description category, d.branch_id, b.description branch, d.channel_id, "
                           "d.csi_date, d.memo, d.user_id, l.cus_link_name user_name, "
                           "d.channel_id customer_gdpr_channel_id, g.description customer_gdpr_channel_name, "
                           "d.category_id customer_csi_category_id, c.description customer_csi_category_name, "
                           "d.branch_id customer_csi_branch_id, b.description customer_csi_branch_name, "
                           "d.csi_date customer_csi_date, d.satisfied customer_csi_satisfied, "
                           "d.rate customer_csi_rate, d.deleted, case when d.deleted is null then 'N' else 'Y' end "
                           "deleted_flag from customer_csi_data d "
                           "left join customer_csi_category c on c.id = d.category_id "
                           "left join customer_csi_branch b on b.id = d.branch_id "
                           "left join customer_gdpr_channel g on g.id = d.channel_id "
                           "left join customer cu on cu.cus_id = d.partner_id "
                           "left join cus_link l on l.cus_link_id = d.user_id "
                           "where d.partner_id = :p and (d.deleted is null or :f = 'Y') order by d.csi_date desc"),
            bindList({{"p", integer(partner)}, {"f", deletedFlag}})));
    });
}

const AreaRegistration crmArea("crm", &setupCrm);

} // namespace

} // namespace qiro::server
