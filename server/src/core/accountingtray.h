#pragma once
// The hand-over of written documents to accounting: every module's writer calls one of
// these after its own write, in the same transaction, and the document waits on the
// staging trays (tmp_talca_*) with its head, its items (amount, net, VAT code, title) and
// the settlement links it records, until the accounting's pre-posting batch takes it over.
// Each reads the document back from its own tables, so a writer passes only its key. A
// document handed over again replaces its waiting copy; one already taken over is
// received again next to it ('T'), as the tray expects a corrected document.

#include <QJsonValue>
#include <QString>

namespace qiro::server {

class Database;

// The accounting site code of a site id: the site of that number, else the first live one.
QString AccountingSiteCode(Database &db, const QJsonValue &siteId);

// An issued or received invoice or credit note of any module (kind S); a pro-forma is
// no document of the books and stays off the tray.
void PlaceInvoiceOnTray(Database &db, qint64 invoiceId);
// A deleted invoice's waiting copy and its links taken off the tray; false (nothing
// removed) when the accounting has taken the invoice over already: the books keep it,
// so it is reversed, not deleted.
bool WithdrawInvoiceFromTray(Database &db, qint64 invoiceId);
// Whether the accounting has taken the invoice over from the tray: the books keep it as it
// was taken, so it is no longer changed in place.
bool InvoiceTakenByBooks(Database &db, qint64 invoiceId);
// Its tray document is booked (its ledger lines stand).
bool InvoiceBooked(Database &db, qint64 invoiceId);
// Whether a cash item of that invoice and booking title settles one of the invoice's
// lines booked apart from it (an authority fee) rather than the invoice.
bool IsSeparatelyBookedLine(Database &db, const QJsonValue &invoiceId, const QJsonValue &bookingTitleId);
// A cash document by its guid (kind P), with a link for each invoice it settles.
void PlaceCashDocumentOnTray(Database &db, const QString &documentGuid);
// A booked bank statement (kind B), with a link for each invoice an item settles.
void PlaceBankStatementOnTray(Database &db, qint64 bankDocumentId);
// An internal voucher (kind L).
void PlaceInternalVoucherOnTray(Database &db, qint64 voucherId);
// A miscellaneous account document (kind E).
void PlaceMiscDocumentOnTray(Database &db, qint64 miscDocumentId);

// The tray key of an invoice ("site.S<id>"): the settlement links name it by its part
// after the site.
QString InvoiceTrayKey(Database &db, qint64 invoiceId);

} // namespace qiro::server
