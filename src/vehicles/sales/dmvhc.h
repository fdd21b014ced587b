#pragma once
// The least of the vehicle-sales data module the vehicle windows stand on: it exists
// once per session, and its common stored procedure serves one-off calls.

#include <QObject>

#include <memory>

class TZRpcClientDBStoredProc;

class TdmVHC : public QObject
{
    Q_OBJECT
public:
    TdmVHC();
    ~TdmVHC() override;
    // The module of the session, null before EnsureDmVHC made it.
    static TdmVHC *Instance();
    // A fresh common stored procedure on the application session (parameters cleared).
    TZRpcClientDBStoredProc &stpCommon();

private:
    std::unique_ptr<TZRpcClientDBStoredProc> m_stpCommon;
};

// Makes the module on first use; true when it exists (a session is open).
bool EnsureDmVHC();
