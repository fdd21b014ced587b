#pragma once
// The customer account's items of the documents the server writes: a sales invoice stands
// on its customer's account as what the customer owes, and a cash document's or a bank
// statement's item paying it stands there as what was paid, linked to the invoice's item by
// the amount paid.

#include <QHash>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

class Database;

// Whether an invoice (:i) stands on its partner's account already: asked each time an
// invoice is written, so read through the items' index by invoice.
inline constexpr const char *InvoiceOnAccountSql =
    "select 1 x from customer_account where inv_id = :i and document_type_id = 1";

// The invoice's item on its customer's account, once; nothing for an invoice without a
// customer or a number, a pro forma or an incoming invoice.
void RecordInvoiceOnCustomerAccount(Database &db, qint64 invoiceId);
// The invoice's item taken off its partner's account with its links, as the invoice is
// deleted: what paid it stands open again.
void RemoveInvoiceFromCustomerAccount(Database &db, qint64 invoiceId);
// A document that pays invoices, as the customer account names it: its kind (3 a bank
// statement, 4 a cash document), its guid, number, day and memo.
struct PayingDocument
{
    int kind = 4;
    QString guid;
    QJsonValue number, day, memo;
};
// The forints a payment of `paid` (in the invoice's own currency) settles of the invoice:
// its part of what the invoice stands at on its partner's account (or, not there, of the
// forints the invoice gives), rounded as the invoice rounds; the whole invoice paid
// settles all it stands at. Unsigned.
double InvoiceHomeOfPaid(Database &db, qint64 invoiceId, double paid);
// The document's payments on invoices (as InvoicePayments gives them, signed as what is paid
// moves) as items of the partner's account on the invoice's side (a supplier's invoice on
// the supplier's), each linked to its invoice's item by the amount paid; the amount in the books' own currency rounded as the invoice and the document
// round it.
void RecordPaymentsOnCustomerAccount(Database &db, const PayingDocument &doc,
                                     const QHash<qint64, double> &payments, qint64 userId);
// A payment's own item on a partner's account (the customer's side or the supplier's), a
// credit or a debit of its forints and of its own currency's amount: its guid. Every
// payment item is written here, linked to an invoice or standing open.
struct PaymentItem
{
    QJsonValue customer;
    bool supplier = false, credit = true;
    double home = 0, curr = 0;
    QJsonValue currency, site;
    // The ledger line the item stands for, where the ledger's booking writes it: one item
    // per line.
    QJsonValue ledgerLine = {};
};
QString RecordPaymentItemOnAccount(Database &db, const PayingDocument &doc, const PaymentItem &item, qint64 userId);
// The same for a written cash document, read from its row.
void RecordCashPaymentsOnCustomerAccount(Database &db, const QString &documentGuid,
                                         const QHash<qint64, double> &payments, qint64 userId);
// The items a document's payments left on the customer account, with their links: a
// statement written again pays anew.
void RemovePaymentsFromCustomerAccount(Database &db, const PayingDocument &doc);

// The items of one customer's account go to another's: two ledger partners merged into one
// stand for one partner, whose account holds what the ledger holds of him.
void MoveAccountItemsToCustomer(Database &db, const QJsonValue &from, const QJsonValue &to);

} // namespace qiro::server
