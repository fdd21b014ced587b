#pragma once
// The server's SQLite store: schema loading, the three db.* calls with parameters
// bound by name, result sets in the wire layout, stored procedures by name.

#include "compatfunctions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <map>

struct sqlite3;

namespace qiro::server {

struct ProcedureParam
{
    QString name;
    QString kind;  // NUMBER, DATE, BLOB, CHAR
    QString inout; // IN, OUT, INOUT
    QJsonValue value;
};

struct ProcedureCall
{
    QString name;
    QList<ProcedureParam> params;
    qint64 userId = 0;

    // The parameter of that name (case-insensitive), or null.
    const ProcedureParam *find(const QString &paramName) const;
};

class Database;
// Returns the output parameters by name.
using ProcedureHandler = std::function<QJsonObject(Database &, const ProcedureCall &)>;

class Database
{
public:
    // `file` may be ":memory:". Every *.sql file of `schemaDir` not applied yet is run,
    // in name order.
    Database(const QString &file, const QString &schemaDir, std::function<QDateTime()> clock);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // db.execute_query / db.execute_sql: the dataset result; execute_sql adds "rowcount"
    // when the statement returns rows, else gives the output parameters by name.
    QJsonObject executeQuery(const QString &sql, const QJsonArray &params);
    QJsonObject executeSql(const QString &sql, const QJsonArray &params);
    // db.execute_procedure: a registered handler, else the generic INSERT_<TABLE> and
    // UPDATE_<TABLE> of the master-data conventions.
    QJsonObject executeProcedure(const QString &name, const QJsonArray &params, qint64 userId);

    void registerProcedure(const QString &name, ProcedureHandler handler);

    // The user's id when the name and password match an enabled user, else 0.
    qint64 authenticate(const QString &user, const QString &password);
    static QString hashPassword(const QString &password, const QByteArray &salt, int iterations);
    // The user of a quick-login code when the PIN matches. Four characters are quickly
    // guessed: failures are counted and a code is locked after MaxQuickFailures of them
    // (then `locked` is set and 0 returned even for the right PIN).
    static constexpr int MaxQuickFailures = 5;
    // Stores a salted hash of the password for the user.
    void setPassword(qint64 userId, const QString &password);
    // A demo installation's own credentials: every user gets the password, and the
    // seeded tokens, quick codes and Kerberos names (known to anyone who reads the
    // seed files) stop working.
    void resetDemoCredentials(const QString &password);
    qint64 authenticateQuickCode(const QString &code, const QString &pin, bool *locked = nullptr);

    // Runs statements without parameters or results (schema files, housekeeping).
    void exec(const QString &sql);
    sqlite3 *handle() const { return m_db; }

    // Columns of a table in order (upper-case names), empty when there is no such table.
    QStringList tableColumns(const QString &table, QStringList *primaryKey = nullptr);

private:
    QJsonObject run(const QString &sql, const QJsonArray &params, bool forExecuteSql);
    QJsonObject genericMasterData(const ProcedureCall &call, bool insert, const QString &table);
    void applySchema(const QString &schemaDir);

    sqlite3 *m_db = nullptr;
    CompatState m_state;
    std::map<QString, ProcedureHandler> m_procedures; // upper-case names
};

} // namespace qiro::server
