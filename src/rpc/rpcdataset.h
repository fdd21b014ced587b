#pragma once
// The components through which forms read and write the server's database: a query
// that runs SQL text on the server and keeps the rows it returns, a stored procedure
// call with its output parameters, and their common base that turns a dataset
// result into fields and records.
//
// Large results are kept as the parsed reply text: a value is made from it when it
// is read, and a row gets values of its own only when it is changed, so opening a
// query costs little more than parsing its reply.

#include "base/params.h"
#include "rpc/memtable.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QObject;
class TZRpcClientDBSession;
class TZRpcClientDBSessionLink;

class TZRpcClientDBDataset : public TZCustomMemTable
{
public:
    TZRpcClientDBDataset();
    ~TZRpcClientDBDataset() override;
    const char *ClassName() const override { return "TZRpcClientDBDataset"; }

    QString ZClientDBVersion() const { return QStringLiteral("3.0"); }
    QVariant dbparams() const { return QVariant(); }

    // The component that owns this one (a form or data module); error texts name it.
    QObject *Owner() const { return m_owner.data(); }
    void SetOwner(QObject *owner) { m_owner = owner; }

    // Replaces fields and records with a dataset result (`cols`, `rows`).
    void LoadJsonResult(const QVariant &result);
    // Whether a column name the result repeats keeps each column as a field of its own
    // (the later ones named NAME_1, NAME_2, ...); by default they are one field that
    // takes the later value.
    bool KeepRepeatedColumns() const { return m_keepRepeatedColumns; }
    void SetKeepRepeatedColumns(bool value) { m_keepRepeatedColumns = value; }
    // The same for the `result` of a reply text (UTF-8), read straight from the parsed
    // text: what opening a query does with the server's answer. A reply without an
    // `error` member opens the data set as it is; a non-null `error` raises its text.
    void LoadJsonReply(const QByteArray &reply);
    // Enables or disables the data sources that show this data set.
    void EnableDataSources(bool value);

protected:
    bool StoresFieldType(TFieldType type) const override;
    // "unknown", or the owner's class name and name.
    QString OwnerText() const;

    class Loader;

private:
    QPointer<QObject> m_owner;
    bool m_keepRepeatedColumns = false;
};

class TZRpcClientDBQuery : public TZRpcClientDBDataset
{
public:
    TZRpcClientDBQuery();
    ~TZRpcClientDBQuery() override;
    const char *ClassName() const override { return "TZRpcClientDBQuery"; }

    void SetActive(bool value) override;

    bool AutoUpdateProps() const { return m_autoUpdateProps; }
    void SetAutoUpdateProps(bool value);
    const QStringList &Sql() const { return m_sql; }
    // Closes the query; an empty text also clears fields, definitions and parameters.
    void SetSql(const QStringList &lines);
    qiro::Params &Params() { return m_params; }
    const qiro::Params &Params() const { return m_params; }
    void SetParams(const qiro::Params &params) { m_params = params; }
    TZRpcClientDBSession *Session() const;
    void SetSession(TZRpcClientDBSession *session);
    QString DatabaseName() const;
    void SetDatabaseName(const QString &name);
    QString BackendName() const { return m_backendName; }
    void SetBackendName(const QString &name) { m_backendName = name; }

    // Runs "db.execute_sql".
    void ExecSQL();
    // The parameter of that name (any case); with AutoUpdateProps the SQL text is
    // scanned again for a name not yet known, and a name still missing raises.
    qiro::Param *ParamByName(const QString &name);
    // The parameter names of the last scan.
    const QStringList &ParamNames() const { return m_paramNames; }
    // The bytes of the last reply.
    const QByteArray &LastReply() const { return m_lastReply; }

private:
    QString SqlText() const;
    void ParseSqlParams();
    void OpenQuery();
    const QByteArray &Send(const QString &method);

    bool m_autoUpdateProps = true;
    QStringList m_sql;
    qiro::Params m_params;
    QStringList m_paramNames;
    QString m_backendName = QStringLiteral("default");
    QString m_method;
    QByteArray m_lastReply;
    std::unique_ptr<TZRpcClientDBSessionLink> m_link;
};

class TZRpcClientDBStoredProc
{
public:
    TZRpcClientDBStoredProc();
    ~TZRpcClientDBStoredProc();
    TZRpcClientDBStoredProc(const TZRpcClientDBStoredProc &) = delete;
    TZRpcClientDBStoredProc &operator=(const TZRpcClientDBStoredProc &) = delete;
    const char *ClassName() const { return "TZRpcClientDBStoredProc"; }

    QString Name;
    QObject *Owner() const { return m_owner.data(); }
    void SetOwner(QObject *owner) { m_owner = owner; }

    const QString &JsonStr() const { return m_jsonStr; }
    void SetJsonStr(const QString &text) { m_jsonStr = text; }
    // The request document for the current name and parameters.
    QVariant JSONQuery() const;
    bool Active() const { return false; }
    qiro::Params &Params() { return m_params; }
    const qiro::Params &Params() const { return m_params; }
    void SetParams(const qiro::Params &params) { m_params = params; }
    const QString &StoredProcName() const { return m_storedProcName; }
    // A different name clears the parameters.
    void SetStoredProcName(const QString &name);
    TZRpcClientDBSession *Session() const;
    void SetSession(TZRpcClientDBSession *session);
    QString DatabaseName() const;
    void SetDatabaseName(const QString &name);
    QString BackendName() const { return m_backendName; }
    void SetBackendName(const QString &name) { m_backendName = name; }
    QString ZClientDBVersion() const { return QStringLiteral("3.0"); }

    // Runs "db.execute_procedure" and fills the output parameters.
    void ExecProc();
    // Runs the procedure once for each parameter set, all in one call: a refused set takes
    // back only its own work. One text per set, in their order: empty where the set ran,
    // the error as ExecProc would tell it where the server refused it. A failure of the
    // call itself is raised as ExecProc raises it.
    QStringList ExecProcLines(const QList<qiro::Params> &sets);
    void Prepare() {}
    // The parameter of that name (any case); a missing one is made.
    qiro::Param &ParamByName(const QString &name);
    // The last reply as a document (null before the first call).
    const QVariant &Reply() const { return m_reply; }

private:
    QString ParameterLines() const;

    QPointer<QObject> m_owner;
    QString m_jsonStr;
    qiro::Params m_params;
    QString m_storedProcName;
    QString m_backendName = QStringLiteral("default");
    QVariant m_reply;
    std::unique_ptr<TZRpcClientDBSessionLink> m_link;
};

namespace qiro {
// True for a parameter whose value must not appear in messages (names holding
// "pass", "pwd", "token", "secret", "session" or "cookie", any case): a session id or
// cookie opens the server session as a password does.
bool IsSecretParamName(const QString &name);
// The parameters with the values of secret ones replaced by "***".
Params MaskedParams(const Params &params);
} // namespace qiro
