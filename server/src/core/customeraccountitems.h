#pragma once
// The customer account's items of the documents the server writes: a sales invoice stands
// on its customer's account as what the customer owes, and a cash document's item paying
// it stands there as what was paid, linked to the invoice's item by the amount paid.

#include <QHash>
#include <QString>

namespace qiro::server {

class Database;

// The invoice's item on its customer's account, once; nothing for an invoice without a
// customer or a number, a pro forma or an incoming invoice.
void RecordInvoiceOnCustomerAccount(Database &db, qint64 invoiceId);
// The cash document's payments on invoices (as InvoicePayments gives them, signed as what
// is paid moves) as items of the customer account, each linked to its invoice's item.
void RecordCashPaymentsOnCustomerAccount(Database &db, const QString &documentGuid,
                                         const QHash<qint64, double> &payments, qint64 userId);

} // namespace qiro::server
