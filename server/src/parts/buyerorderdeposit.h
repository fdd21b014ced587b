#pragma once
// The deposit a buyer is asked for on his order: what rose above the order's deposit is
// invoiced to him on a deposit invoice, and the order keeps the new deposit.

#include "database.h"

namespace qiro::server {

// Raises the order's deposit from oldDeposit to deposit; the deposit invoice's id, 0 when
// the deposit did not rise.
qint64 raiseBuyerOrderDeposit(Database &db, qint64 customer, qint64 order, double oldDeposit, double deposit);

} // namespace qiro::server
