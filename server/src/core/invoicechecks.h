#pragma once

// What writing an issued invoice again, cancelling it or correcting it asks of the user,
// whichever window or area does it: one check, so that no path asks less than another.

#include "calldoor.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace qiro::server {

class Database;

// The invoice (its row) is of one of the user's sites (one naming none is the first site's),
// else refused (SecurityError -20403) naming it; its site.
qint64 requireInvoiceOfUsersSite(Database &db, qint64 userId, const QJsonObject &invoice);

// The rights the sales invoice writer asks for an invoice of the kind: the sales window's
// for an invoice or an export invoice, the workshop's for a repair order's, the vehicle
// invoice's for a vehicle's, the vehicle deposit's or the rental deposit's for an advance,
// the opening invoices' window's for an opening one. A kind not listed is no invoice that
// writer issues (an incoming one, a purchase voucher).
std::optional<RightNeed> SalesInvoiceKindNeed(qint64 kind);

// The rights the window that writes an invoice of one amount asks for its kind (the
// purchase voucher, the opening invoices of customer and supplier accounts and of vehicle
// cost of goods sold), and the kind's record right, by which that window lists the kinds;
// refused (-20553) for a kind written elsewhere.
void RequireOneAmountInvoiceKind(Database &db, qint64 userId, qint64 kind);

// A credit note or correction is also the invoice search's reversal: there the reversal
// right stands for the sales window's.
RightNeed WithReversalRight(RightNeed need);

enum class IssuedInvoiceChange
{
    Rewrite,    // a draft written over the issued invoice, which it replaces
    Reversal,   // a cancellation or a correction: a credit note of it
    HeadChange, // its head's pay type, days, texts changed where it stands
    Removal,    // the invoice and its lines deleted
};

// The user may change the issued invoice `original` (its invoice row; empty when none was
// found) as `change` says: a reversal and a removal ask the reversal right; each asks the
// rights the writer of the original's kind asks (a received invoice's head and removal the
// supplier invoices' writer's), that the original's site is among the user's, and that the
// days the change is booked on (`perform`, `vatDay`: the original's own for a rewrite and a
// removal, the reversal's for a reversal, the new ones for a head change, whose caller asks
// the old ones too) are open. A rewrite names the buyer it is written for (`buyer`), which
// must be the original's. Each refusal says why in a sentence.
void RequireMayChangeIssuedInvoice(Database &db, qint64 userId, const QJsonObject &original,
                                   IssuedInvoiceChange change, const QJsonValue &perform,
                                   const QJsonValue &vatDay, qint64 buyer = 0);

// A credit line of a draft names a line of the issued invoice `original` (its row): the
// user may issue or reverse the original's kind (the reversal right standing for the
// writer's), at its site; the original is outgoing, neither a pro-forma nor cancelled, and
// is the draft's buyer's. Each refusal says why in a sentence.
void RequireMayCreditLineOf(Database &db, qint64 userId, const QJsonObject &original, qint64 buyer);

// The supplier invoice window writes the incoming kinds no other window writes (not a
// purchase voucher's or an opening item's): the draft's prefix numbers incoming invoices of
// such a kind, else it is refused (-20553) with a sentence naming the prefix.
void RequireSupplierInvoicePrefix(const QJsonObject &prefix, const QString &prefixValue);

// A draft of the supplier invoice window that names a stored invoice (`stored`, its row;
// empty when none was found) replaces its head and lines: only a received invoice of the
// window's own kinds that is neither cancelled nor a credit note, of one of the user's sites
// and kept at that site (`draftSite`), and not yet taken over by the accounting. Each
// refusal says why in a sentence; nothing is written.
void RequireMayRewriteSupplierInvoice(Database &db, qint64 userId, const QJsonObject &stored, qint64 draftSite);

// The door of a call that changes an issued invoice it names: by that invoice's data,
// naming every right the check above may ask.
CallDoor IssuedInvoiceChangeDoor(const char *why);

} // namespace qiro::server
