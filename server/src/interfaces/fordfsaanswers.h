#pragma once
// The manufacturer's side of the FSA recall check as the reference server stands in for
// it: shared by the repair order's background write and the FSA windows' calls.

#include <QString>

namespace qiro::server {

class Database;

// Raises the error class the service answers the VIN with (interface way); nothing when
// the VIN has no such answer.
void raiseFsaServiceError(Database &db, const QString &vin);
// Keeps the recalls of the VIN as the campaigns of the request head; their number.
int recordFsaItems(Database &db, qint64 headId, const QString &vin);

} // namespace qiro::server
