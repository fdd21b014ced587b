#pragma once
// Settling an issued invoice at a cash desk without the cashier's window: the automatic
// cash desk of a cash sale. The desk takes in (or pays out) what the invoice still asks
// for in a cash document of its own, numbered as the desk's documents are, under the
// same rules (the user's desk, enough money for a payment).

#include <QString>
#include <QtGlobal>

namespace qiro::server {

class Database;

// The user enters cash documents (the cashier's right) at the desk, which is one of his;
// refused (SecurityError) otherwise, before anything is written. A payment out of a desk asks
// it; a cash sale's payment in at the installation's automatic desk does not.
void RequireCashDeskEntry(Database &db, qint64 userId, qint64 deskId);

// The guid of the cash document written; empty when the invoice asks for nothing. A sales
// invoice's payable is taken in (a credited one paid out); with payOut, as for a received
// invoice, the payable is paid out (a credited one taken back).
// Raises (DatabaseError, SecurityError) with the reason when the desk cannot take it.
QString PostInvoiceAtCashDesk(Database &db, qint64 deskId, qint64 invoiceId, qint64 userId,
                              bool payOut = false);

// The money in a desk now: its opening amount plus its receipts minus its payments, in the
// desk's currency.
double CashDeskBalance(Database &db, qint64 deskId);

} // namespace qiro::server
