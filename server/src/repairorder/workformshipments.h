#pragma once
// The repair order's delivery notes (the gatherer's documents) on the reference server:
// written from the gatherer's draft, listed and cancelled with the order's documents, and
// invoiced one by one from the order's document list.

#include <QJsonObject>

namespace qiro::server {

class Database;
struct ProcedureCall;

// The gatherer's draft written as a delivery note of the order; its id.
qint64 writeWorkformShipment(Database &db, const QJsonObject &draftHead, qint64 workOrderId, qint64 userId,
                             qint64 siteId, int amountDecimals);

// WRITE_SHIPMENT_TEMP for one delivery note of a repair order ("pwkf" set): a sales
// invoice draft of the note under the prefix `wkf_shipment_inv_prefix`. temphead: the
// draft; 0 no such note; -1 the note is cancelled or invoiced; -2 no prefix is set.
QJsonObject workformShipmentToTemp(Database &db, const ProcedureCall &call);

} // namespace qiro::server
