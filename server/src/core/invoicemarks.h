#pragma once
// What is marked on a written invoice beside its head and lines: its prints, its way to the
// buyer, what is paid on it and by which cash document, whether a supplier's invoice may be
// paid, which end invoice deducted an advance, which credit note cancelled it, and the
// calculation currency of a vehicle deposit. Each is one routine that asks who may mark it,
// the state the invoice must be in and that the values are values, then writes the mark
// once; the callers give values, never statements.

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace qiro::server {

class Database;

// One print of the invoice by a user who may see it (its readers' rights, its site); the
// layout printed, where the print names it, is remembered with the count.
void CountInvoicePrint(Database &db, qint64 userId, qint64 invoiceId,
                       std::optional<qint64> layout = std::nullopt);

// The buyer took the printed invoice over: for a user who may see it, an issued invoice (not
// a pro-forma) not delivered by the document exchange (its state none, not sent or already
// received); the first take-over's day stays the day it was received.
void MarkInvoiceReceivedByBuyer(Database &db, qint64 userId, qint64 invoiceId);
// The invoice was handed to the document exchange: for a user who may see it, it stands as
// sent unless its delivery is already under way or done.
void MarkInvoiceHandedToExchange(Database &db, qint64 userId, qint64 invoiceId);

// What is paid on each invoice, signed as `paid_value` moves: what is paid stays between
// nothing and the amount to pay, read towards the invoice's sign, and a cancelled invoice is
// only paid back. A payment beyond is refused (-20104) with the invoice's number and the
// amounts; nothing is written then. With takeBack, what lines written before paid is taken
// back (negated) ahead of the document's new lines, which the limits then hold.
void RecordInvoicePayments(Database &db, const QHash<qint64, double> &payments, bool takeBack = false);
// The same limits asked of payments about to be recorded.
void RequireInvoicePaymentsWithinTotals(Database &db, const QHash<qint64, double> &payments);
// What is paid on each of the invoices, as they now stand, lies between nothing and the
// amount to pay (-20104 otherwise): a document that took back what it paid before asks it
// once its new lines are recorded.
void RequireInvoicesPaidWithinTotals(Database &db, const QList<qint64> &invoiceIds);
// The cash document that paid the invoices.
void MarkInvoicesPaidByCashDocument(Database &db, const QString &documentGuid,
                                    const QList<qint64> &invoiceIds);

// Whether a received invoice may be paid, and why (at most 500 characters): by a user who
// may change received invoices at the invoice's site; the invoice is named by its id or,
// without one, its guid. Refused with a sentence for an unknown, an issued or another site's
// invoice.
void SetSupplierInvoicePayable(Database &db, qint64 userId, const QJsonValue &invoiceId,
                               const QJsonValue &guid, bool payable, const QString &memo);

// The advance names the end invoice that deducted it; a credit note of that end invoice
// gives it back, so that it may be deducted anew.
void LinkAdvanceToEndInvoice(Database &db, qint64 advanceId, qint64 endInvoiceId);
void ReleaseAdvanceOfEndInvoice(Database &db, qint64 advanceId, qint64 creditNoteId);

// The invoice is cancelled by the credit note, once, whichever writer cancels it: it names the
// note; a pro-forma is refused (-20444), one cancelled already (-20101).
void MarkInvoiceCancelledBy(Database &db, qint64 invoiceId, qint64 creditNoteId);

// The calculation currency of a vehicle deposit invoice the order's deal may offset: a deposit
// invoice (kinds 85, 5, 13) of that order, or of its buyer or financier naming no order, of
// the user's site, not cancelled; the currency one
// that exists (none for none), the rate a finite positive number and the gross a finite
// amount. Each refusal says why; nothing is written then.
struct DepositCalculation
{
    QJsonValue currency, rate, gross;
};
void SetDepositCalculationCurrency(Database &db, qint64 userId, qint64 invoiceId, const QString &orderNo,
                                   const DepositCalculation &calculation);

} // namespace qiro::server
