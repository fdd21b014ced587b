#pragma once
// The states of supplier-order lines and their orders after goods were booked against
// them: a line that has all it ordered is fulfilled (80), one that has part of it partly
// received (40); an order is fulfilled when every live line is, partly received when any
// line has goods. Cancelled lines (90) keep their state.

#include <QList>

namespace qiro::server {

class Database;

void SettleSupplierOrderLines(Database &db, const QList<qint64> &lines);

// The supplier-order lines a stock voucher's receipt served (its moves into a store that name
// a line), reopened when the receipt is reversed: each line waits again for what the move
// brought, a fulfilled or partly received line is partly received again, or sent (30) with
// nothing received, and its order follows.
void ReopenSupplierOrderLinesOf(Database &db, qint64 voucherId);

} // namespace qiro::server
