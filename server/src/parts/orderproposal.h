#pragma once
// The order proposal's write of chosen proposal items onto new numbered supplier or
// inter-site orders; WRITE_SUPPLIER_ORDER_ITEMS hands it every prefix that is not a
// subcontractor order's.

#include <QJsonObject>

namespace qiro::server {

class Database;
struct ProcedureCall;

QJsonObject WriteProposalOrderItems(Database &db, const ProcedureCall &call);

} // namespace qiro::server
