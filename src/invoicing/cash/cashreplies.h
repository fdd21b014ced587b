#pragma once
// What the cash windows read of the server in the same way: the rows of a call's result
// (lower-case column names) and the cash desks of the own site as the desk list gives
// them (ptar_id, description, currency_id, print_typ, cashmachine, dec, brand_id,
// cassa_dir), and the messages of the server's refusals of a cash document write.

#include <QList>
#include <QVariant>
#include <QVariantMap>

class QDialog;

namespace qiro::invoicing {

QList<QVariantMap> CashReplyRows(const QVariant &reply);
QList<QVariantMap> CashDeskRows();
// The desk's row; empty when the list does not hold it.
QVariantMap CashDeskRow(int deskId);
// The message of a refusal of the cash document write (by the server's error code);
// false for an error that is not one of them (the caller passes it on).
bool ShowCashWriteRefusal(const QString &message);
// The quick login before a cash transaction: false when this user confirmed himself;
// for another user the transaction (kind "J", "T" or "N", the partner or invoice, the
// desk) is left for him, this user is logged out and the window closed.
bool LeftForAnotherUser(QDialog *window, int record, int cashDeskId, const QString &kind);

// The lines of invoices booked apart from them (authority fees) that a cash document
// settles with them. A line is collected with a receipt when its net is below 0 and paid
// out with a payment when it is above 0, always as its absolute amount; a line of the
// other sign cannot be settled on the document and is told and left.
struct TSeparateInvoice
{
    int invoiceId = 0;
    bool receipt = true;
};
enum class TSeparateAnswer { Left, Settled, Stopped };
// The question names each line to settle (invoice number, title, amount). Settled gives
// the lines (with "inv_id" and the absolute "amount"); Left when the cashier declined (or
// no line can be settled); Stopped when a line has no booking title (told).
TSeparateAnswer AskSeparatelyBookedLines(const QList<TSeparateInvoice> &invoices, QList<QVariantMap> &lines);

} // namespace qiro::invoicing
