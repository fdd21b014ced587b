#pragma once
// The storage environment whose vehicle ranges live in the dealer database: the statements
// the SQL environment writes run on the application server through one query of the
// session. Taxes and KSH numbers are read only; a KSH number's description is its
// translation in the plug-in's language.

#include "plugins/pricelist/ade/adesqlenv.h"

#include <QStringList>
#include <memory>

class TZRpcClientDBQuery;
class TZRpcClientDBSession;

namespace nuxo {

class TCorbaEnv : public ade::TSQLEnv
{
    ADE_CLASS(TCorbaEnv)
public:
    TCorbaEnv();
    ~TCorbaEnv() override;

    void Load(ade::TADObject *obj) override;
    void Store(ade::TADObject *obj) override;

    QVariant GetValue(int index) override;
    int RowCount() override;
    void Next() override;
    void ExecSQL() override;
    void Open() override;
    void Prepare() override;
    void Close() override;
    void PrepareReturning() override;
    void Log(const QString &text) override;

    // The session the statements run in; none keeps the last one.
    void SetSession(TZRpcClientDBSession *session);
    TZRpcClientDBSession *Session() const { return m_session; }
    TZRpcClientDBQuery *Query() const { return m_query.get(); }

    // The statement log the debug options switch on.
    static bool &SqlLogOn();
    static QStringList &SqlLog();

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    TZRpcClientDBSession *m_session = nullptr;
};

} // namespace nuxo
