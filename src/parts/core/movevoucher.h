#pragma once
// The rules of the stock movement voucher viewer that need no window: which way a
// voucher moves seen from its site, what its partner field shows, which print layout
// kind its prefix group takes, the values the viewer computes per item row, the item
// order put into the item query, and the print head's address and excise texts.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

// Store types that lie outside the stock (none, worker, customer's consignment, other).
bool IsOutsideStoreType(int storeType);

// The direction of a voucher seen from its site: 1 into the site's stock, 2 out of it,
// 0 internal. Null sites are "no site".
int MoveVoucherDirection(int voucherSiteId, const QVariant &fromSiteId, const QVariant &toSiteId, int fromStoreType,
                         int toStoreType);

// A voucher is a storno when it moves against its own in/out flag.
bool IsStornoMoveVoucher(int direction, const QVariant &inOutFlag);

// What the partner field shows: 1 customer, 2 worker, 3 site (or store to store), 4 store.
enum TMovePartnerKind { mpCustomer = 1, mpWorker = 2, mpSite = 3, mpStore = 4 };
TMovePartnerKind MovePartnerKind(bool hasCustomer, int moveType, const QString &workerName);

// The layout kind a voucher prints with: 6 stock voucher, 5 delivery note, 0 none.
int MoveVoucherPrintKind(int prefixGroup, int moveType);

// The direction of one item row: 1 from outside in, 2 from inside out, else 0.
int MoveRowDirection(int fromStoreType, int toStoreType);

// The invoice column: the invoice number; for a receipt (type 2) without one the
// certified text when the whole quantity is certified; else empty.
QString MoveItemInvoiceText(const QString &invoiceNumber, int moveType, double quantity,
                            const QVariant &certifiedQuantity, const QString &certifiedText);

// The quantity shown: negative for a row that moves against the voucher's flag.
double MoveItemQuantity(double quantity, int rowDirection, const QVariant &inOutFlag);

// Whether the row shows its currency price rather than the home-currency price.
bool MoveItemShowsCurrencyPrice(bool ownCurrency, int moveType);

// Move types whose served reservations can be printed, and those with barcode labels.
bool MoveVoucherOffersReservations(int moveType);
bool MoveVoucherOffersBarcodeLabels(int moveType, int barcodeColumns);

// The item orders the callers use (by the locator the parts go to or come from, or by part
// number, then item number); anything else falls back to "item_no".
QString MoveVoucherItemOrder(const QString &requested);
// The query text with its order marker line replaced by "ORDER BY " + the order.
QStringList WithMoveVoucherItemOrder(const QStringList &sql, const QString &order);
// The marker line the item queries carry where their order goes.
QString MoveVoucherOrderMarker();

// The partner's address of the print head from the window's two address lines: the
// postcode up to the first blank of the first line, the city after it, the street.
struct TMovePartnerAddress
{
    QString postcode, city, street;
};
TMovePartnerAddress SplitMovePartnerAddress(const QString &firstLine, const QString &secondLine);

// The label printed before the excise (or business licence) number; empty without both.
QString MoveVoucherExciseLabel(const QVariant &inOutFlag, const QString &exciseNumber,
                               const QString &licenceNumber);

} // namespace qiro::parts
