#pragma once
// Who may see a printed document: a holder of one of the rights of the windows that show
// or print it, who works at the document's site. A print counter steps only for such a
// user, as does a number a print takes for the document: the count decides whether the
// next print is the original or a copy, so no one else may move it.

#include "calldoor.h"

#include <QJsonValue>
#include <QStringList>

namespace qiro::server {

class Database;

enum class PrintedDocument
{
    Invoice,
    StockVoucher,
    InternalVoucher,
    Shipment,
    BuyerOrder,
    SupplierOrder,
    Tender,
    SupplierTender,
    Reminder,
    CompensationLetter,
    RepairOrder,
};

// The rights of the windows that show or print the document kind.
QStringList documentReaderRights(PrintedDocument kind);
// The door of a call that counts a print (or takes a number) of a document of the kind.
CallDoor printedDocumentDoor(PrintedDocument kind, const char *what);
// Refuses (SecurityError -20403) unless the user holds one of the kind's rights and works at
// the document's site; a document that does not exist (not written yet, none, 0) is refused
// (-20001): nothing is counted or drawn for it.
void requireMaySeeDocument(Database &db, qint64 userId, PrintedDocument kind, const QJsonValue &id);

} // namespace qiro::server
