#pragma once
// A written invoice changed where it stands: its head's pay type, texts and days, or the
// invoice deleted with its lines. Each is one routine whose steps ask what a cancellation
// asks (the rights of the kind's writer, the cancelling right for a deletion, the user's
// site, days that are days and lie in open periods) and that the books have not taken the
// invoice over, before anything is written.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

namespace qiro::server {

class Database;

// The head's columns a change gives: those not named stay as they are. The days
// (`create_date`, `perform_date`, `vat_date`, `deadline_date`) go through the day rule, the
// performance day required on an invoice of the books; the others (`paytype_id`, `memo1`,
// `memo2`, `delegat`, `order_no`, `bank_id`) are stored as given.
struct InvoiceHeadChange
{
    QJsonObject columns;
    // The booking title the invoice's first line takes (a deposit's), null for none.
    QJsonValue firstLineBooking;
};

// Changes the head of the invoice as `change` says, for the user: a cancelled invoice keeps
// its head (-20004), a booked one too (-20005); the days before and after lie in open
// periods. An invoice of the books waits on the staging tray again, as it now stands.
void changeInvoiceHead(Database &db, qint64 userId, qint64 invoiceId, const InvoiceHeadChange &change);

// An invoice of one amount (a purchase voucher, an opening item or balance) written again
// where it stands: the head's columns and its single line's that the change gives (a column
// not given stays as it is; the partner's version follows the partner). The user may write
// the kind and works at the invoice's site; a cancelled invoice or a credit note stays as it
// is (-20121), as does one booked (-20005) or one of a period closed since (-20100). An
// invoice of the books waits on the staging tray again, as it now stands.
struct OneAmountInvoiceChange
{
    QJsonObject head, line;
};
// `derive` gives the change from the invoice's row once the checks on the stored invoice
// hold (it checks the values it derives).
void changeOneAmountInvoice(Database &db, qint64 userId, qint64 invoiceId,
                            const std::function<OneAmountInvoiceChange(const QJsonObject &inv)> &derive);

// What is deleted.
enum class InvoiceRemoval
{
    Marked,   // an opening invoice, or one marked for deletion ("*")
    Proforma, // the user's own pro-forma
    Received, // a received invoice given back to its supplier
};

// Deletes the invoice and its lines for the user, once its kind's rules and the checks of a
// cancellation hold, no other invoice refers to it, and the books have not taken it over
// (its waiting tray copy is withdrawn). `stage` runs after the checks and before the rows
// go (the received invoice's stock given back); `inv` is the invoice's row.
void removeInvoice(Database &db, qint64 userId, qint64 invoiceId, InvoiceRemoval kind,
                   const std::function<void(const QJsonObject &inv)> &stage = {});

} // namespace qiro::server
