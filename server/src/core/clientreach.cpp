#include "clientreach.h"

#include "arearows.h"
#include "database.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

const QHash<QString, TableReach> &tableReach()
{
    static const QHash<QString, TableReach> tables = [] {
        QHash<QString, TableReach> t;
        for (const char *name : {"qiro_session", "sessions", "zsm_auth_token", "zsm_quick_code"})
            t.insert(QLatin1String(name), TableReach::AuthState);
        // Secrets kept by row. A new area's table of keys and values that holds secrets
        // is added here.
        for (const char *name : {"qiro_secret_param", "nav_env_data", "nav_technical_user"})
            t.insert(QLatin1String(name), TableReach::SecretStore);
        t.insert(QStringLiteral("qiro_schema"), TableReach::ServerOwned);
        for (const char *name :
             {"users", "usr_data", "usr_site", "zsm_user_right", "zsm_record_right", "zsm_function",
              "zsm_kerberos_user", "zsm_user_functiongroup", "zsm_user_functiongroup_d", "zsm_user_function_d",
              "zsm_usergroup", "zsm_user_usergroup", "zsm_usergroup_function", "zsm_usergroup_function_d",
              "zsm_usergroup_functiongroup", "zsm_usergroup_functiongroup_d", "zsm_function_functiongroup",
              "zsm_function_function", "sm_functiongroup", "system_params", "system_params_brand",
              // The reception's displays: their addresses are where the program connects.
              "zcfm_display"})
            t.insert(QLatin1String(name), TableReach::RightHeld);
        return t;
    }();
    return tables;
}

void sqlIsSecretName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_int(ctx, isSecretName(argText(v[0])) ? 1 : 0);
}

// secret_masked(name, value): the value, or the mask when the name is a secret's.
void sqlSecretMasked(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) != SQLITE_NULL && isSecretName(argText(v[0]))) {
        const QByteArray mask = secretShown(argText(v[1])).toUtf8();
        sqlite3_result_text(ctx, mask.constData(), int(mask.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_value(ctx, v[1]);
}

} // namespace

TableReach reachOf(const QString &table)
{
    return tableReach().value(table, TableReach::Open);
}

QString rightToChange(const QString &table)
{
    if (reachOf(table) != TableReach::RightHeld)
        return {};
    // use_security and istestsys decide whether rights are checked at all.
    if (table == QLatin1String("system_params") || table == QLatin1String("system_params_brand"))
        return QStringLiteral("system_params");
    if (table == QLatin1String("zcfm_display"))
        return QStringLiteral("zcfm_func_settings");
    return QStringLiteral("rights");
}

bool isSecretName(const QString &name)
{
    static const QRegularExpression secret(
        QStringLiteral(
            "passw|secret|pwd|(^|_)pass(_|$)|(^|_)salt(_|$)|sign_key|exchange_key|private_key|api_key|"
            "pin_hash|ek_issuer"),
        QRegularExpression::CaseInsensitiveOption);
    // Named like a secret, holding none.
    static const QStringList notSecret{QStringLiteral("password_must_change")};
    return secret.match(name).hasMatch() && !notSecret.contains(name, Qt::CaseInsensitive);
}

QString secretShown(const QString &stored)
{
    return stored.isEmpty() ? QString() : SecretMask;
}

bool keepsSecret(const QString &sent)
{
    return sent.isEmpty() || sent == SecretMask;
}

QJsonValue maskSecrets(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(maskSecrets(v));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key().compare(QLatin1String("authentication_data"), Qt::CaseInsensitive) == 0 && it.value().isArray()) {
            // A log-in's [user, password, ...]: the user name stays, what proves it goes.
            QJsonArray data = it.value().toArray();
            for (qsizetype i = 1; i < data.size(); ++i)
                data[i] = secretShown(data.at(i).toVariant().toString());
            it.value() = data;
            continue;
        }
        it.value() = isSecretName(it.key()) && !it.value().isNull()
                         ? QJsonValue(secretShown(it.value().toVariant().toString()))
                         : maskSecrets(it.value());
    }
    return out;
}

QString systemParamText(Database &db, const QString &code)
{
    if (isSecretName(code))
        return text(firstRow(db, QStringLiteral("select value from qiro_secret_param where code = :c"), {{"c", code}})
                        .value(QStringLiteral("value")));
    return text(firstRow(db, QStringLiteral("select str_value from system_params where code = :c"), {{"c", code}})
                    .value(QStringLiteral("str_value")));
}

void registerSecretFunctions(sqlite3 *handle)
{
    registerSqlFunction(handle, "IS_SECRET_NAME", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        sqlIsSecretName);
    registerSqlFunction(handle, "SECRET_MASKED", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        sqlSecretMasked);
}

void sealSecrets(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS qiro_secret_param (code TEXT PRIMARY KEY, value TEXT)"));
    // A value written into a secret parameter moves into the store; the mask (or nothing,
    // for an empty value) stays. The mask written back means "unchanged".
    const QString seal = QStringLiteral(
        "INSERT OR REPLACE INTO qiro_secret_param (code, value) VALUES (NEW.code, nullif(NEW.str_value, '')); "
        "UPDATE system_params SET str_value = CASE WHEN coalesce(NEW.str_value, '') = '' THEN NULL ELSE '%1' END "
        "WHERE param_id = NEW.param_id;")
                             .arg(SecretMask);
    const QString when =
        QStringLiteral("WHEN is_secret_name(NEW.code) AND coalesce(NEW.str_value, '') <> '%1'").arg(SecretMask);
    const QString prefix = QString::fromLatin1(SecretTriggerPrefix);
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1system_params_ins; CREATE TRIGGER %1system_params_ins AFTER "
                           "INSERT ON system_params %2 BEGIN %3 END; "
                           "DROP TRIGGER IF EXISTS %1system_params_upd; CREATE TRIGGER %1system_params_upd AFTER "
                           "UPDATE OF str_value ON system_params %2 BEGIN %3 END;")
                .arg(prefix, when, seal));
    // Values put in clear before (seed data, an older server) are moved now.
    db.exec(QStringLiteral("INSERT OR REPLACE INTO qiro_secret_param (code, value) SELECT code, str_value FROM "
                           "system_params WHERE is_secret_name(code) AND coalesce(str_value, '') NOT IN ('', '%1'); "
                           "UPDATE system_params SET str_value = '%1' WHERE is_secret_name(code) AND "
                           "coalesce(str_value, '') NOT IN ('', '%1');")
                .arg(SecretMask));
}

} // namespace qiro::server
