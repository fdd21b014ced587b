#pragma once
// The least of the vehicle-sales data module the vehicle windows stand on: it exists
// once per session, and its common stored procedure serves one-off calls.

#include <QObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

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

// Sets the procedure's input parameters, each typed by its value.
void SetVhcProcInputs(TZRpcClientDBStoredProc &sp, const QList<QPair<QString, QVariant>> &params);
// Runs the procedure; a refusal of the server (-20900) is shown with what it carries and
// gives false; any other error passes on.
bool ExecVhcProc(TZRpcClientDBStoredProc &sp);

// A new consignment contract number of the used vehicle, dated now by the server (which
// records the session's user as its maker); a refusal of the server is shown and gives
// false.
bool MakeUcarConsignContract(const QString &basicDataId, QString &contractNumber);

// With the manufacturer's CRM interface on, a company partner needs a "CRM kapcsolat"
// relation before a transaction may go on; true when it may.
bool CheckMercedesCrmContact(int customerId, int contactId, const QString &prefix, const QString &brand);
// The newest car of a car guid, or of the deal whose basic data id is given; 0 for an
// empty or unknown guid.
int GetMaxCarIdByGuid(const QString &guid);
// The footer memo of a vehicle invoice; true with the text when confirmed.
bool EditInvoiceFooterMemo(QString &text, bool editable);
