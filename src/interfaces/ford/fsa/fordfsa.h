#pragma once
// The FSA recall check of a Ford vehicle through the application server: the request
// (on a worker's own session without a word to the user, or in the foreground), the
// interactive check of the request window, the newest request of a VIN and the release
// of a pending request. Each call takes the interface way when the server offers the
// "ford_fsa" interface, else the FSA_PCK package that waits for the service itself.

#include <QDateTime>
#include <QString>

class TZMemTable;
class TZRpcClientDBSession;

namespace qiro::ford {

// Whether the server offers the "ford_fsa" interface (else the package is used).
bool FordFsaInterfaceWay();

// Asks for the VIN's recall campaigns; headId gets the server's request head (0 when it
// gave none). A blank VIN sends nothing and leaves headId as it was. With a session the
// call runs there and shows nothing; without one it runs on the application's session
// with the waiting window and tells its failure in a box. The reply's "result".
bool WriteFordFsa(TZRpcClientDBSession *session, const QString &vin, int &headId);

struct TFsaCheckResult
{
    QString code, value, message;
};

// The request window's check: items is emptied and refilled with the campaigns (columns
// CODE and DESCRIPTION in the package way, as the server sends them otherwise). False
// after a failure, which has been told; true with a message is the service's refusal.
bool checkFordFSA(const QString &vin, int timeoutSeconds, TZMemTable *items, TFsaCheckResult &result);

// The creation time of the VIN's newest request; invalid when it was never checked.
QDateTime GetFordFsaLatestRequestDate(const QString &vin);

// The server-side pipe of a request still pending; empty when none.
QString &FordFsaPendingPipe();
// Releases a pending request of the package way; nothing for an empty name.
void ClearFordFsaRequest(const QString &pipeName);

} // namespace qiro::ford
