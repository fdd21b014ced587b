#pragma once
// The xFI queue entries the repair order queues get the fields the queue windows read.

#include <QtGlobal>

namespace qiro::server {

class Database;

// Completes the entries queued since the last call (those without an xfi_queue_id).
void completeXfiQueueEntries(Database &db, qint64 siteId);

} // namespace qiro::server
