#pragma once
// The environment that keeps objects in the tables of an SQL database. Each logical table is
// mapped to an SQL table and each logical field to a column; the environment writes the
// SELECT, INSERT, UPDATE and DELETE statements from these maps and logs every statement and
// its outcome. Running them is left to a descendant through a few small operations. Values
// reach the statements only through SQLLiteral, which quotes texts with their quotes doubled.

#include "plugins/pricelist/ade/adecore.h"

#include <QStringList>

namespace ade {

class TSQLEnv;

struct TSqlEnvTableDef
{
    int TableID = 0;
    const char *Name = "";
    const char *InsertProc = "";
    const char *UpdateProc = "";
    const char *DeleteProc = "";
};

struct TSqlEnvFieldDef
{
    int FieldIndex = 0;
    const char *Column = "";
    const char *Param = "";
};

class TSQLEnvTable
{
public:
    TSQLEnvTable(const TSqlEnvTableDef &def, const QList<TSqlEnvFieldDef> &fields) : m_def(def), m_fields(fields) {}
    const TSqlEnvTableDef &Def() const { return m_def; }
    QString Name() const { return QString::fromLatin1(m_def.Name); }
    // The column of a logical index; EADESqlError 2 when it is not mapped.
    QString Column(int fieldIndex) const;
    QString QualifiedName(int fieldIndex) const { return Alias + QLatin1Char('.') + Column(fieldIndex); }
    QString Alias;

private:
    TSqlEnvTableDef m_def;
    QList<TSqlEnvFieldDef> m_fields;
};

// The value of a field as it is written into a statement.
QString SQLLiteral(TCustomDataObject *data);
// A field that takes part in statements.
bool IsSqlField(const TCustomDataObject *data);
// A list joined as statements join them: every line followed by a line break.
QString ListText(const QStringList &lines);

class TSQLQuery
{
public:
    explicit TSQLQuery(TSQLEnv *env) : m_env(env) {}
    virtual ~TSQLQuery() = default;
    virtual void Build() {}
    QString Text() const { return ListText(Lines); }
    void SetText(const QString &text);
    QStringList Lines;

protected:
    TSQLEnv *m_env;
};

class TSQLSelectQuery : public TSQLQuery
{
public:
    using TSQLQuery::TSQLQuery;
    void Build() override;
    QStringList Columns, From, Where;
};

class TSQLStoreQuery : public TSQLQuery
{
public:
    using TSQLQuery::TSQLQuery;
    virtual QVariant GetReturnedKey() { return Key; }
    void SetKey(const QVariant &v) { Key = v; }
    // -1 when the field writes no value (the column is left out).
    virtual int AddColumn(const QString &column, TCustomDataObject *data);
    QString TableName;
    QStringList Values, ColumnNames;
    QVariant Key = 0;
    QString KeyColumn;
};

class TSQLInsertQuery : public TSQLStoreQuery
{
public:
    using TSQLStoreQuery::TSQLStoreQuery;
    void Build() override;
    QVariant GetReturnedKey() override;
};

class TSQLUpdateQuery : public TSQLStoreQuery
{
public:
    using TSQLStoreQuery::TSQLStoreQuery;
    void Build() override;
    int AddColumn(const QString &column, TCustomDataObject *data) override;
};

class TSQLEnv : public TADEnvironment
{
    ADE_CLASS(TSQLEnv)
public:
    static constexpr const char *ReturnedKeyParam = "PKEYFIELD";

    TSQLEnv();
    ~TSQLEnv() override;

    void Load(TADObject *obj) override;
    void LoadArray(TADArray *arr, TADObject *filter) override;
    void Store(TADObject *obj) override;
    void Remove(TADObject *obj) override;

    // What a descendant supplies. GetValue(-1) is the key the last insert returned.
    virtual QVariant GetValue(int) { return 0; }
    virtual int RowCount() { return 0; }
    virtual void Next() {}
    virtual void ExecSQL() {}
    virtual void Open() {}
    virtual void Prepare() {}
    virtual void Close() {}
    virtual void PrepareReturning() {}
    virtual void Log(const QString &) {}

    void AddTable(const TSqlEnvTableDef &def, const QList<TSqlEnvFieldDef> &fields);
    TSQLEnvTable *TableByID(int tableID) const; // EADESqlError 1
    const TSQLQuery &LastStatement() const { return m_last; }

protected:
    TSQLQuery m_last{this};

private:
    QString KeyColumn(TADObject *obj, TSQLEnvTable *table) const;
    void Run(TSQLQuery &query);
    std::vector<std::unique_ptr<TSQLEnvTable>> m_tables;
};

} // namespace ade
