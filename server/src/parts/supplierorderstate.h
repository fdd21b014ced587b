#pragma once
// The states of supplier-order lines and their orders after goods were booked against
// them: a line that has all it ordered is fulfilled (80), one that has part of it partly
// received (40); an order is fulfilled when every live line is, partly received when any
// line has goods. Cancelled lines (90) keep their state.

#include <QList>

namespace qiro::server {

class Database;

void SettleSupplierOrderLines(Database &db, const QList<qint64> &lines);

} // namespace qiro::server
