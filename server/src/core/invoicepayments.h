#pragma once
// What cash and bank documents pay on the invoices their lines name. An invoice's amount
// to pay (`to_pay`) and what is paid on it (`paid_value`) are in the invoice's own
// currency; a line of another currency counts at the invoice's rate. On a sales invoice
// the money's direction decides: money taken in pays it, money paid out gives back what
// was paid on it (a credit note the other way round), so what is paid stays between
// nothing and the amount to pay. An incoming invoice is settled towards what it owes.

#include <QHash>
#include <QList>
#include <QString>

// What is paid is recorded on the invoice by its own routine.
#include "invoicemarks.h"

namespace qiro::server {

class Database;

struct InvoicePaymentLine
{
    qint64 invoiceId = 0; // 0: the line names no invoice
    QString kind;         // "J" money in, "T" money out
    qint64 currencyId = 0;
    double home = 0; // the line's amount in the home currency
    double curr = 0; // and in its own currency
};

// The amount the lines pay on each invoice they name, signed as `paid_value` moves; a
// line that would pay more than is left, or give back more than was paid, is refused
// (-20104) with the invoice's number and the amounts.
QHash<qint64, double> InvoicePayments(Database &db, const QList<InvoicePaymentLine> &lines);
// The same without the limits, for taking back what lines written before paid.
QHash<qint64, double> InvoicePaymentsUnchecked(Database &db, const QList<InvoicePaymentLine> &lines);

// An amount as a cashier reads it: thousands apart, two decimals.
QString PaymentAmountText(double amount);

} // namespace qiro::server
